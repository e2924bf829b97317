#pragma once

#include <string>
#include <string_view>

#include "platform/data_io.h"

namespace daily {

constexpr char kHallOfFameName[] = "TOPSKUL";
constexpr int kHallOfFameRecordLength = 32;
constexpr int kHallOfFameNameLength = 30;
constexpr char kNobody[] = "No_one";

struct Reign {
  std::string name = kNobody;
  int days = 0;
};

// TOPSKUL: record 1 the longest reign ever, record 2 the current one.
struct HallOfFame {
  Reign all_time;
  Reign current;
};

// Decodes the file's bytes. Names are cut at their first pair of spaces. A
// file too short for both records reads as nobody with 0 days in both.
HallOfFame DecodeHallOfFame(std::string_view bytes);
// The two 32-byte records.
std::string EncodeHallOfFame(const HallOfFame& hall);

// The hall after one more daily run that found `crime_lord` ("" for none):
// the same lord reigns a day longer, another starts at 1, none resets the
// current reign to nobody; the all-time reign takes over a longer current one.
HallOfFame NextDay(HallOfFame hall, const std::string& crime_lord);

// TOPSKUL after one more day: read (missing reads as nobody) and moved on
// by a day; its two records replaced, any bytes beyond them kept.
struct HallOfFameUpdate {
  HallOfFame hall;
  std::string bytes;  // the whole new file
};
HallOfFameUpdate UpdateHallOfFame(platform::DataIo& io, const std::string& crime_lord);

}  // namespace daily
