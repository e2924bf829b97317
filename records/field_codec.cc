/*
 * Reads and writes single fields at byte offsets inside a fixed-length record held in a string.
 * The Put functions overwrite bytes in place and leave the record's length alone, so the caller
 * must pass a record already long enough for the offset. Numbers that do not fit a word or byte
 * field throw instead of wrapping. PutNumberField and GetNumberField pick the function for a
 * field's codec and refuse money, name and text.
 */
#include "records/field_codec.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/failure.h"
#include "platform/printable.h"
#include "records/number_text.h"

namespace records {
namespace {

enum TrapSite {
  kWordOutOfRange = 2201,
  kByteOutOfRange = 2202,
  kNotANumber = 2203,
};

// Without the cast a byte such as 0xe8 could be sign-extended where char is signed, and spoil the
// bits it is combined with.
unsigned char ByteAt(std::string_view record, size_t offset) { return static_cast<unsigned char>(record[offset]); }

}  // namespace

// Text that is too long is cut and short text is padded with spaces: "Roe" in a width of 5 is
// stored as "Roe" and two spaces, so the fields behind it do not move.
void PutText(std::string& record, size_t offset, size_t width, std::string_view text) {
  std::string field(text.substr(0, width));
  field.resize(width, ' ');
  record.replace(offset, width, field);
}

std::string GetText(std::string_view record, size_t offset, size_t width) {
  return std::string(record.substr(offset, width));
}

void PutDigit(std::string& record, size_t offset, double value) {
  // A whole 0 to 9, what the field nearly always holds, is its own last
  // character; anything else takes the last of its number text.
  if (value >= 0 && value <= 9 && value == std::floor(value)) {
    record[offset] = static_cast<char>('0' + static_cast<int>(value));
    return;
  }
  record[offset] = NumberText(value).back();
}

// Money is stored lowest byte first: on such a machine, as it is in memory.
void PutMoney(std::string& record, size_t offset, float value) {
  // The float's bit pattern is stored, not a converted number, so GetMoney returns exactly the
  // value put in. memcpy also works at offsets that are not aligned for a float.
  auto bits = std::bit_cast<std::uint32_t>(value);
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(record.data() + offset, &bits, sizeof bits);
  } else {
    for (size_t i = 0; i < 4; ++i) record[offset + i] = static_cast<char>((bits >> (8 * i)) & 0xff);
  }
}

float GetMoney(std::string_view record, size_t offset) {
  std::uint32_t bits = 0;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(&bits, record.data() + offset, sizeof bits);
  } else {
    for (size_t i = 0; i < 4; ++i) bits |= static_cast<std::uint32_t>(ByteAt(record, offset + i)) << (8 * i);
  }
  return std::bit_cast<float>(bits);
}

void PutWord(std::string& record, size_t offset, double value) {
  // Rounding comes before the range check: 32767.4 becomes 32767 and is stored, while 32768
  // throws.
  double rounded = std::nearbyint(value);
  // Written as a negated test so that NaN, for which both comparisons are false, throws too. The
  // check must stay ahead of the cast, which is undefined for a value out of range.
  if (!(rounded >= -32768 && rounded <= 32767))
    throw platform::Failure(platform::error::kBadValue, kWordOutOfRange,
                            "a 16-bit field cannot hold" + NumberText(value));
  auto bits = static_cast<std::uint16_t>(static_cast<std::int16_t>(rounded));
  record[offset] = static_cast<char>(bits & 0xff);
  record[offset + 1] = static_cast<char>(bits >> 8);
}

double GetWord(std::string_view record, size_t offset) {
  // The way back through a signed 16-bit type restores negative numbers: -2 is stored as fe ff,
  // read as 65534 and returned as -2.
  auto bits = static_cast<std::uint16_t>(ByteAt(record, offset) | (ByteAt(record, offset + 1) << 8));
  return static_cast<std::int16_t>(bits);
}

void PutByte(std::string& record, size_t offset, double value) {
  double rounded = std::nearbyint(value);
  // NaN is refused here as well. -0.3 rounds to negative zero, which passes and is stored as 0.
  if (!(rounded >= 0 && rounded <= 255))
    throw platform::Failure(platform::error::kBadValue, kByteOutOfRange,
                            "a one-byte field cannot hold" + NumberText(value));
  record[offset] = static_cast<char>(static_cast<unsigned char>(rounded));
}

double GetByte(std::string_view record, size_t offset) { return ByteAt(record, offset); }

std::string GetTextField(std::string_view record, Codec codec, size_t offset, size_t width) {
  std::string text = GetText(record, offset, width);
  // Only the returned copy of a name is filtered; the record keeps its bytes.
  return codec == Codec::kName ? platform::WithoutControlBytes(text) : text;
}

void PutNumberField(std::string& record, Codec codec, size_t offset, double value) {
  switch (codec) {
    case Codec::kDigit: PutDigit(record, offset, value); return;
    case Codec::kWord: PutWord(record, offset, value); return;
    case Codec::kByte: PutByte(record, offset, value); return;
    // Money is refused along with text: it has its own float functions and does not pass through
    // this double interface.
    case Codec::kMoney:
    case Codec::kName:
    case Codec::kText: break;
  }
  throw platform::Failure(platform::error::kBadValue, kNotANumber, "a number put in a text or money field");
}

double GetNumberField(std::string_view record, Codec codec, size_t offset) {
  switch (codec) {
    case Codec::kDigit: return GetDigit(record, offset);
    case Codec::kWord: return GetWord(record, offset);
    case Codec::kByte: return GetByte(record, offset);
    case Codec::kMoney:
    case Codec::kName:
    case Codec::kText: break;
  }
  throw platform::Failure(platform::error::kBadValue, kNotANumber, "a number read from a text or money field");
}

}  // namespace records
