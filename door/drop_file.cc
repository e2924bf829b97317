/*
 * Reads and writes the fields of a fixed 128-byte record kept in one string. Each accessor gets a
 * field's offset from Span, which also rejects a bad number, and touches just that field's bytes,
 * so the record keeps its length and the other fields their contents. Text and 16-bit numbers have
 * separate methods over the same bytes, and the caller picks the fitting one.
 */
#include "door/drop_file.h"

#include <algorithm>
#include <stdexcept>

namespace door {
namespace {

struct FieldSpan {
  size_t offset, width;
};

// Offsets and widths of the 33 fields; they add up to 128 with no gap.
constexpr FieldSpan kFields[] = {
    {0, 2},   {2, 2},   {4, 2},   {6, 2},   {8, 1},   {9, 2},   {11, 1},  {12, 1},  {13, 5},
    {18, 5},  {23, 2},  {25, 15}, {40, 12}, {52, 2},  {54, 2},  {56, 5},  {61, 2},  {63, 2},
    {65, 1},  {66, 5},  {71, 5},  {76, 2},  {78, 2},  {80, 4},  {84, 25}, {109, 2}, {111, 1},
    {112, 5}, {117, 2}, {119, 2}, {121, 4}, {125, 1}, {126, 2},
};

// The fields that hold a 16-bit number, low byte first.
constexpr int kNumberFields[] = {11, 14, 15, 17, 18, 22, 23, 26};

const FieldSpan& Span(int number) {
  if (number < 1 || number > 33) throw std::out_of_range("drop file field");
  return kFields[number - 1];
}

}  // namespace

DropFileInfo::DropFileInfo() : bytes_(kSize, ' ') {}

// A longer input is cut at 128 bytes and a shorter one filled up with blanks, so the offsets in
// kFields lie inside the string.
DropFileInfo::DropFileInfo(std::string_view raw) : bytes_(raw.substr(0, kSize)) { bytes_.resize(kSize, ' '); }

std::string DropFileInfo::Field(int number) const {
  std::string text = RawField(number);
  std::replace(text.begin(), text.end(), '\0', ' ');
  return text;
}

std::string DropFileInfo::RawField(int number) const {
  const FieldSpan& span = Span(number);
  return bytes_.substr(span.offset, span.width);
}

void DropFileInfo::SetField(int number, std::string_view text) {
  const FieldSpan& span = Span(number);
  std::string padded(text.substr(0, span.width));
  padded.resize(span.width, ' ');
  bytes_.replace(span.offset, span.width, padded);
}

bool DropFileInfo::IsNumber(int number) {
  return std::find(std::begin(kNumberFields), std::end(kNumberFields), number) != std::end(kNumberFields);
}

std::int16_t DropFileInfo::Number(int number) const {
  const FieldSpan& span = Span(number);
  // The field must be two bytes wide, as the width is not looked at. Without unsigned char a byte
  // such as 0xFF could turn negative and spill into the other half. 0x2D 0x00 gives 45, and 0xFF
  // 0xFF gives -1.
  auto low = static_cast<unsigned char>(bytes_[span.offset]);
  auto high = static_cast<unsigned char>(bytes_[span.offset + 1]);
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(low | high << 8));
}

void DropFileInfo::SetNumber(int number, std::int16_t value) {
  const FieldSpan& span = Span(number);
  auto bits = static_cast<std::uint16_t>(value);
  bytes_[span.offset] = static_cast<char>(bits & 0xFF);
  bytes_[span.offset + 1] = static_cast<char>(bits >> 8);
}

}  // namespace door
