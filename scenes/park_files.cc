/*
 * Reads fixed-length records from the park's files by number and decodes them into persons and
 * items. ParkFile::Read gives one record's raw bytes, and a decoder turns them into fields,
 * checking the length first so that no field is taken from beyond the end. Failures are thrown as
 * platform::Failure with a location number that tells the checks apart.
 */
#include "scenes/park_files.h"

#include "platform/failure.h"
#include "records/field_codec.h"

namespace scenes {
namespace {

enum TrapSite {
  kWrongPersonLength = 4501,
  kWrongItemLength = 4502,
  kNoSuchRecord = 4503,
};

void CheckLength(std::string_view raw, int length, int location, const char* what) {
  if (raw.size() != static_cast<std::size_t>(length))
    throw platform::Failure(platform::error::kShortFile, location,
                            std::string(what) + " of " + std::to_string(raw.size()) + " bytes");
}

}  // namespace

ParkPerson DecodeParkPerson(std::string_view raw) {
  CheckLength(raw, kParkPersonLength, kWrongPersonLength, "a park person");
  ParkPerson person;
  person.Name = records::GetText(raw, park_field::kName, kParkNameWidth);
  person.Description = records::GetText(raw, park_field::kDescription, kParkDescriptionWidth);
  // Each category is one byte, so a record number lies between 0 and 255; whether the items file
  // holds it is not checked here.
  for (int c = 0; c < kItemCategories; ++c)
    person.Items[c] = static_cast<int>(records::GetByte(raw, park_field::kItems + c));
  person.Level = static_cast<int>(records::GetByte(raw, park_field::kLevel));
  return person;
}

ParkItem DecodeParkItem(std::string_view raw) {
  CheckLength(raw, kParkItemLength, kWrongItemLength, "a park item");
  return {records::GetText(raw, park_field::kItemName, kParkNameWidth),
          records::GetMoney(raw, park_field::kItemValue)};
}

ParkFile::ParkFile(platform::DataIo& io, const std::string& name, int record_length)
    : file_(io, name, platform::OpenMode::kRead), length_(record_length) {}

// Whole-number division drops a partial record at the end: 70 bytes in records of 34 make 2.
int ParkFile::Count() { return file_.open() ? static_cast<int>(file_.Length() / length_) : 0; }

std::string ParkFile::Read(int n) {
  if (n < 1 || n > Count())
    throw platform::Failure(platform::error::kBadValue, kNoSuchRecord,
                            "record " + std::to_string(n) + " of " + file_.handle().name);
  // Records are numbered from 1, so record 2 of the items starts at byte 34.
  return platform::ReadUpTo(file_.io(), file_.handle(), static_cast<std::size_t>(length_),
                            static_cast<off_t>(n - 1) * length_);
}

}  // namespace scenes
