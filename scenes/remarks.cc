/*
 * Turns the trait into a file name, the file's length into a record count and a random draw into
 * the offset of one remark; a step that finds nothing returns an empty string before any draw is
 * made.
 */
#include "scenes/remarks.h"

#include "records/name_tables.h"
#include "records/number_text.h"

namespace scenes {
namespace {

constexpr int kRemarkLength = 75;

}  // namespace

std::string DrawRemark(platform::DataIo& io, platform::Random& random, double trait) {
  std::string name = records::TraitName(trait);
  if (name.empty()) return "";
  platform::DataFile file(io, name, platform::OpenMode::kRead);
  if (!file.open()) return "";
  // Whole division drops a partial last record: 82 bytes count as 1.
  int count = static_cast<int>(file.Length() / kRemarkLength);
  if (count == 0) return "";
  // 0 stands for the last record, which so comes up twice as often.
  int k = random.WholeUpTo(count);
  if (k == 0) k = count;
  // Records count from 1, so k = 2 reads from byte 75.
  std::string record =
      platform::ReadUpTo(io, file.handle(), kRemarkLength, static_cast<off_t>(k - 1) * kRemarkLength);
  file.Close();
  return "\"" + records::CutAt(record, "  ") + "\"";
}

}  // namespace scenes
