#pragma once

// PCBOARD.SYS for a benchmark's or the campaign's caller: 600 minutes on
// COM1 (which their SKULKTON.CFG sets to standard input and output).

#include <cstdint>
#include <string>

#include "door/drop_file.h"

namespace bench {

inline std::string CallerDropFile(const std::string& first, const std::string& last, bool graphics,
                                  std::int16_t user_record) {
  door::DropFileInfo info;
  for (int number = 1; number <= 33; ++number) info.SetField(number, "");
  info.SetField(door::field::kDisplay, "-1");
  info.SetField(door::field::kPrinter, " 0");
  info.SetField(door::field::kPageBell, " 0");
  info.SetField(door::field::kGraphics, graphics ? "Y" : "N");
  info.SetField(door::field::kPortSpeed, "38400");
  info.SetField(door::field::kConnectSpeed, "38400");
  info.SetNumber(door::field::kUserRecord, user_record);
  info.SetField(door::field::kFirstName, first);
  info.SetField(door::field::kPassword, "SECRET");
  info.SetField(door::field::kLogonTime, "14:05");
  info.SetField(door::field::kFullName, first + " " + last);
  info.SetNumber(door::field::kMinutesLeft, 600);
  info.SetField(door::field::kPortNumber, "1");
  return info.Bytes();
}

}  // namespace bench
