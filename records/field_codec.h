#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace records {

// Encodings of single fields inside a raw record, at a byte offset. The
// Put functions change only the bytes of their field; `record` must be long
// enough for it.

// Left-justified into `width` bytes: padded with spaces, or cut.
void PutText(std::string& record, size_t offset, size_t width, std::string_view text);
std::string GetText(std::string_view record, size_t offset, size_t width);

// One character: the last character of the value's decimal text, so 7 is
// "7" and 12 is "2".
void PutDigit(std::string& record, size_t offset, double value);
// The value of a digit character; any other character is 0. Inline: a
// pass over the player file reads four of them from every record.
inline double GetDigit(std::string_view record, size_t offset) {
  char c = record[offset];
  return c >= '0' && c <= '9' ? c - '0' : 0;
}

// IEEE single precision, little-endian, on every host.
void PutMoney(std::string& record, size_t offset, float value);
float GetMoney(std::string_view record, size_t offset);

// Signed 16-bit little-endian, from the value rounded to the nearest whole
// number (a half to the even one). A value outside -32768..32767 is a
// failure (kBadValue), as it would overflow the field.
void PutWord(std::string& record, size_t offset, double value);
double GetWord(std::string_view record, size_t offset);

// One byte whose code is the value rounded (0 to 255; else a failure).
void PutByte(std::string& record, size_t offset, double value);
double GetByte(std::string_view record, size_t offset);

// How a field of a record table is stored: a text, or one of the numbers
// above. A name is a text shown to every caller, so its control bytes are
// dropped when it is read.
enum class Codec { kName, kText, kDigit, kMoney, kWord, kByte };

// The width a number codec always has; 0 for the texts, whose width is
// their field's own.
constexpr size_t CodecWidth(Codec codec) {
  switch (codec) {
    case Codec::kDigit:
    case Codec::kByte:
      return 1;
    case Codec::kWord:
      return 2;
    case Codec::kMoney:
      return 4;
    case Codec::kName:
    case Codec::kText:
      break;
  }
  return 0;
}
constexpr bool IsText(Codec codec) { return codec == Codec::kName || codec == Codec::kText; }

// A text field as `codec` reads it.
std::string GetTextField(std::string_view record, Codec codec, size_t offset, size_t width);
// A number field by its codec; not money, which is kept in single
// precision so that every bit pattern comes back as stored.
void PutNumberField(std::string& record, Codec codec, size_t offset, double value);
double GetNumberField(std::string_view record, Codec codec, size_t offset);

}  // namespace records
