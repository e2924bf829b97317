#include "daily/hall_of_fame.h"

#include <algorithm>
#include <optional>

#include "daily/door_files.h"
#include "records/field_codec.h"

namespace daily {
namespace {

constexpr int kMostDays = 32767;

std::string WithoutSpaces(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
  return text;
}

// The name as the field stores it: cut to the field, read back cut at the
// first pair of spaces and without the padding.
std::string FieldName(std::string_view text) {
  text = text.substr(0, std::min<size_t>(text.size(), kHallOfFameNameLength));
  text = text.substr(0, std::min(text.size(), text.find("  ")));
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return std::string(text);
}

Reign DecodeReign(std::string_view record) {
  return Reign{FieldName(record), static_cast<int>(records::GetWord(record, kHallOfFameNameLength))};
}

std::string EncodeReign(const Reign& reign) {
  std::string record(kHallOfFameRecordLength, ' ');
  records::PutText(record, 0, kHallOfFameNameLength, reign.name);
  records::PutWord(record, kHallOfFameNameLength, std::clamp(reign.days, -32768, kMostDays));
  return record;
}

}  // namespace

HallOfFame DecodeHallOfFame(std::string_view bytes) {
  if (bytes.size() < 2 * kHallOfFameRecordLength) return HallOfFame{};
  return HallOfFame{DecodeReign(bytes.substr(0, kHallOfFameRecordLength)),
                    DecodeReign(bytes.substr(kHallOfFameRecordLength, kHallOfFameRecordLength))};
}

std::string EncodeHallOfFame(const HallOfFame& hall) { return EncodeReign(hall.all_time) + EncodeReign(hall.current); }

HallOfFame NextDay(HallOfFame hall, const std::string& crime_lord) {
  // Compare with the lord as his name will be stored, so that a name longer
  // than the field still counts as the same lord on the next run.
  std::string lord = FieldName(crime_lord);
  Reign& current = hall.current;
  if (lord.empty()) {
    current = Reign{};
  } else if (current.name == lord) {
    current.days = std::min(current.days + 1, kMostDays);
  } else if (WithoutSpaces(current.name) != WithoutSpaces(lord)) {
    current = Reign{lord, 1};
  }
  if (current.days > hall.all_time.days) hall.all_time = current;
  return hall;
}

HallOfFameUpdate UpdateHallOfFame(platform::DataIo& io, const std::string& crime_lord) {
  std::string bytes = ReadFileBytes(io, kHallOfFameName).value_or("");
  HallOfFameUpdate update;
  update.hall = NextDay(DecodeHallOfFame(bytes), crime_lord);
  update.bytes = EncodeHallOfFame(update.hall);
  if (bytes.size() > update.bytes.size()) update.bytes += bytes.substr(update.bytes.size());
  return update;
}

}  // namespace daily
