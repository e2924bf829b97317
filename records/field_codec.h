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
// The value of a digit character; any other character is 0.
double GetDigit(std::string_view record, size_t offset);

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

}  // namespace records
