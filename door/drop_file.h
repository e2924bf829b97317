#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace door {

// PCBOARD.SYS: one 128-byte record of 33 fixed-width fields. The record is
// kept as read, so fields the door does not interpret go back unchanged.
class DropFileInfo {
 public:
  static constexpr size_t kSize = 128;

  DropFileInfo();
  explicit DropFileInfo(std::string_view raw);  // exactly kSize bytes

  // The text of field 1 to 33 at its full width, as the door reads it: a
  // NUL counts as a blank (some packages pad names with NULs).
  std::string Field(int number) const;
  // The field's bytes as stored.
  std::string RawField(int number) const;
  // Writes text left-aligned into the field, blank-padded or cut to its width.
  void SetField(int number, std::string_view text);
  // Whether field `number` is a 16-bit number rather than text.
  static bool IsNumber(int number);
  std::int16_t Number(int number) const;  // a 16-bit field
  void SetNumber(int number, std::int16_t value);

  const std::string& Bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

// Field numbers the door uses by name.
namespace field {
constexpr int kDisplay = 1, kPrinter = 2, kPageBell = 3, kGraphics = 7, kPortSpeed = 9,
              kConnectSpeed = 10, kUserRecord = 11, kFirstName = 12, kPassword = 13,
              kLogonTime = 16, kDownloadKilobytes = 18, kCreditMinutes = 23, kFullName = 25,
              kMinutesLeft = 26, kNode = 27, kPortNumber = 32;
}  // namespace field

}  // namespace door
