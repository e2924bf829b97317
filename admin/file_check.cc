/*
 * Reads the door's fixed-record files whole into memory, notes what is wrong with them and builds
 * mended copies there, writing nothing back. CheckDataFiles walks kShapes, cuts off a trailing
 * part record, then hands the bytes to CheckPlayers, CheckHouses or CheckContracts according to
 * the file's name. Those three change the bytes in place, add lines to the shared report and
 * return true when the result belongs among the mended copies. The player file has to come first,
 * because its record count is the upper bound for the owner, victim and hirer numbers in the files
 * after it.
 */
#include "admin/file_check.h"

#include "records/contract_record.h"
#include "records/house_record.h"
#include "records/player_record.h"
#include "admin/player_fields.h"

namespace admin {
namespace {

struct DataFileShape {
  const char* name;
  size_t record_length;
};

// The fixed-record files; TOPSKUL holds exactly two records.
constexpr DataFileShape kShapes[] = {
    {records::kPlayerFileName, records::kPlayerRecordLength},
    {records::kHousesFileName, records::kHouseRecordLength},
    {records::kContractsFileName, records::kContractRecordLength},
    {"SKULKMON", 111},
    {"SKULITEM", 34},
    {"TOPSKUL", 32},
};

// An absent file and an empty one both give an empty string, so `there` is what tells them apart.
std::string ReadIfThere(platform::DataIo& io, const std::string& name, bool& there) {
  platform::DataFile file(io, name, platform::OpenMode::kRead);
  there = file.open();
  return there ? platform::ReadWhole(io, file.handle()) : "";
}

std::string Where(const std::string& file, size_t n) { return file + " record " + std::to_string(n) + ": "; }

// Player records with every field the game could not have written mended,
// one field's bytes at a time, so every other byte stays as stored.
bool CheckPlayers(std::string& bytes, CheckReport& report) {
  bool damaged = false;
  // Records are numbered from 1, as in the reports. With two records stored, n = 3 asks for more
  // bytes than there are and the loop ends, so substr never starts past the end.
  for (size_t n = 1; n * records::kPlayerRecordLength <= bytes.size(); ++n) {
    size_t start = (n - 1) * records::kPlayerRecordLength;
    std::string raw = bytes.substr(start, records::kPlayerRecordLength);
    records::PlayerRecord player = records::DecodePlayer(raw);
    std::string who = Where(records::kPlayerFileName, n) + records::SpaceFreeName(player) + ": ";
    for (const PlayerField& field : PlayerFields()) {
      if (InRange(field, player)) continue;
      report.problems.push_back(who + std::string(field.name) + " \"" + ShownValue(field, player) +
                                "\" is outside what the game gives it");
      Mend(field, player);
      std::string mended = records::EncodePlayer(player);
      // The whole record is encoded again, but just this field's slice is copied back. The slice
      // has the field's own width, so no later offset moves.
      bytes.replace(start + field.offset, field.width, mended.substr(field.offset, field.width));
      damaged = true;
    }
  }
  return damaged;
}

bool CheckHouses(std::string& bytes, int players, CheckReport& report) {
  bool damaged = false;
  for (size_t n = 1; n * records::kHouseRecordLength <= bytes.size(); ++n) {
    size_t start = (n - 1) * records::kHouseRecordLength;
    records::HouseRecord house = records::DecodeHouse(std::string_view(bytes).substr(start, records::kHouseRecordLength));
    // A free lot is passed over before its owner number is looked at.
    if (records::IsFreeLot(house)) continue;
    bool no_one = house.Owner < 1 || house.Owner > players;
    if (!no_one) continue;
    // A name of blanks alone gives npos, and npos + 1 wraps to 0, which leaves an empty name.
    std::string name = house.Name.substr(0, house.Name.find_last_not_of(' ') + 1);
    report.problems.push_back(Where(records::kHousesFileName, n) + "\"" + name + "\" is owned by no player (owner " +
                              std::to_string(static_cast<long>(house.Owner)) + "); mended as an empty lot");
    // The empty lot fills the old record's place instead of being cut out, so the houses after it
    // keep their record numbers.
    bytes.replace(start, records::kHouseRecordLength, records::EncodeHouse(records::FreeLot()));
    damaged = true;
  }
  return damaged;
}

// Contracts naming no player are left out of the mended copy.
bool CheckContracts(std::string& bytes, int players, CheckReport& report) {
  std::string kept;
  bool damaged = false;
  for (size_t n = 1; n * records::kContractRecordLength <= bytes.size(); ++n) {
    std::string_view raw = std::string_view(bytes).substr((n - 1) * records::kContractRecordLength,
                                                          records::kContractRecordLength);
    records::Contract contract = records::DecodeContract(raw);
    // The mercenary is a character from '1' to '5', not a number, while victim and hirer are
    // record numbers from 1 to `players`.
    bool known = contract.victim >= 1 && contract.victim <= players && contract.hirer >= 1 &&
                 contract.hirer <= players && contract.mercenary >= '1' && contract.mercenary <= '5';
    if (known) {
      kept.append(raw);
      continue;
    }
    report.problems.push_back(Where(records::kContractsFileName, n) + "victim " + std::to_string(contract.victim) +
                              ", hirer " + std::to_string(contract.hirer) + ", mercenary '" + contract.mercenary +
                              "' names no player or mercenary; left out");
    damaged = true;
  }
  // The kept records are gathered in a string of their own because `raw` points into `bytes`
  // during the loop. With record 2 of 3 refused, the copy holds records 1 and 3, and the old
  // record 3 becomes record 2.
  bytes = kept;
  return damaged;
}

}  // namespace

CheckReport CheckDataFiles(platform::DataIo& io) {
  CheckReport report;
  // Stays 0 when the player file is absent or empty; then each house that is not a free lot and
  // each contract counts as naming nobody.
  int players = 0;
  for (const DataFileShape& shape : kShapes) {
    bool there = false;
    std::string bytes = ReadIfThere(io, shape.name, there);
    if (!there) continue;
    std::string name = shape.name;
    bool damaged = false;
    // Integer division drops the part record: 70 bytes of SKULITEM at 34 each give 70 / 34 * 34 =
    // 68, so 2 bytes are cut off.
    size_t whole = bytes.size() / shape.record_length * shape.record_length;
    if (whole != bytes.size()) {
      report.problems.push_back(name + ": " + std::to_string(bytes.size()) + " bytes, " +
                                std::to_string(bytes.size() - whole) + " more than its " +
                                std::to_string(bytes.size() / shape.record_length) + " records of " +
                                std::to_string(shape.record_length) + "; the part record is cut off");
      bytes.resize(whole);
      damaged = true;
    }
    // Counted after the cut: 100 bytes become 96, which is 3 records and is reported here as well.
    // A wrong count alone does not set `damaged`, so it brings no mended copy.
    if (name == "TOPSKUL" && !bytes.empty() && bytes.size() != 2 * shape.record_length) {
      report.problems.push_back(name + ": " + std::to_string(bytes.size() / shape.record_length) +
                                " records; the hall of fame holds 2 (the next daily run writes it again)");
    }
    if (name == records::kPlayerFileName) {
      players = static_cast<int>(bytes.size() / shape.record_length);
      // The check stands left of the || so that it runs even when the cut has already set
      // `damaged`; the other way round it would be skipped.
      damaged = CheckPlayers(bytes, report) || damaged;
    } else if (name == records::kHousesFileName) {
      damaged = CheckHouses(bytes, players, report) || damaged;
    } else if (name == records::kContractsFileName) {
      damaged = CheckContracts(bytes, players, report) || damaged;
    }
    if (damaged) report.mended.emplace_back(name, bytes);
  }
  return report;
}

}  // namespace admin
