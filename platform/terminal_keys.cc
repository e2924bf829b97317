#include "platform/terminal_keys.h"

#include <algorithm>
#include <vector>

#include "platform/console.h"
#include "platform/cp437.h"

namespace platform {
namespace {

constexpr char kEsc = 27;
constexpr std::size_t kLongestSequence = 32;
constexpr int kNumberBound = 10000;

std::string Extended(char code) { return std::string{'\0', code}; }

KeyScan Key(std::string key, std::size_t used) { return {std::move(key), used, false}; }
KeyScan Dropped(std::size_t used) { return {"", used, false}; }
KeyScan More() { return {"", 0, true}; }

bool IsFinal(unsigned char b) { return b >= 0x40 && b <= 0x7E; }

// Function keys in the CSI number form: ESC [ 11 ~ to ESC [ 21 ~.
std::string TildeKey(int number) {
  if (number >= 11 && number <= 15) return Extended(static_cast<char>(key::kF1 + number - 11));
  if (number >= 17 && number <= 21) return Extended(static_cast<char>(key::kF6 + number - 17));
  return "";
}

std::string LetterKey(unsigned char final) {
  if (final >= 'P' && final <= 'S') return Extended(static_cast<char>(key::kF1 + final - 'P'));
  return "";
}

// The numbers of a parameter text such as "1;2"; false when it holds other
// characters (private forms such as "?1").
bool Numbers(std::string_view text, std::vector<int>& numbers) {
  numbers.assign(1, 0);
  for (char ch : text) {
    if (ch == ';') {
      numbers.push_back(0);
    } else if (ch >= '0' && ch <= '9') {
      // Held below a bound that no key's number reaches, so that a long run
      // of digits cannot overflow.
      numbers.back() = std::min(numbers.back() * 10 + (ch - '0'), kNumberBound);
    } else {
      return false;
    }
  }
  if (text.empty()) numbers.clear();
  return true;
}

// A modifier parameter of 1 means none.
bool Unmodified(const std::vector<int>& numbers, std::size_t modifier_at) {
  return numbers.size() <= modifier_at || (numbers.size() == modifier_at + 1 && numbers[modifier_at] == 1);
}

// ESC [ [ A to ESC [ [ E: the Linux console's F1-F5.
KeyScan ScanLinuxConsole(std::string_view bytes, bool complete) {
  if (bytes.size() < 4) return complete ? Dropped(bytes.size()) : More();
  auto letter = static_cast<unsigned char>(bytes[3]);
  if (!IsFinal(letter)) return Dropped(3);  // broken off: the odd byte is a key of its own
  if (letter >= 'A' && letter <= 'E') return Key(Extended(static_cast<char>(key::kF1 + letter - 'A')), 4);
  return Dropped(4);
}

KeyScan ScanCsi(std::string_view bytes, bool complete) {
  if (bytes.size() > 2 && bytes[2] == '[') return ScanLinuxConsole(bytes, complete);
  std::size_t i = 2;
  while (i < bytes.size() && bytes[i] >= 0x30 && bytes[i] <= 0x3F) ++i;
  std::size_t parameters_end = i;
  while (i < bytes.size() && bytes[i] >= 0x20 && bytes[i] <= 0x2F) ++i;
  if (i == bytes.size()) return complete || i > kLongestSequence ? Dropped(i) : More();
  auto final = static_cast<unsigned char>(bytes[i]);
  if (!IsFinal(final)) return Dropped(i);  // broken off: the odd byte is a key of its own
  std::vector<int> numbers;
  bool plain = parameters_end == i && Numbers(bytes.substr(2, parameters_end - 2), numbers);
  std::string key;
  if (plain && final == '~' && !numbers.empty() && Unmodified(numbers, 1)) key = TildeKey(numbers[0]);
  if (plain && (numbers.empty() || numbers[0] == 1) && Unmodified(numbers, 1)) {
    if (final != '~') key = LetterKey(final);
  }
  return Key(key, i + 1);
}

// ESC O P to ESC O S; ESC O with digits before the letter carries a modifier.
KeyScan ScanSs3(std::string_view bytes, bool complete) {
  std::size_t i = 2;
  while (i < bytes.size() && ((bytes[i] >= '0' && bytes[i] <= '9') || bytes[i] == ';')) ++i;
  if (i == bytes.size()) return complete || i > kLongestSequence ? Dropped(i) : More();
  auto final = static_cast<unsigned char>(bytes[i]);
  if (!IsFinal(final)) return Dropped(i);
  return Key(i == 2 ? LetterKey(final) : "", i + 1);
}

KeyScan ScanEscape(std::string_view bytes, bool complete) {
  if (bytes.size() == 1) return complete ? Key(std::string(1, kEsc), 1) : More();
  auto next = static_cast<unsigned char>(bytes[1]);
  if (next == '[') return ScanCsi(bytes, complete);
  if (next == 'O') return ScanSs3(bytes, complete);
  if (next == '1' || next == '!') return Key(Extended(key::kAlt1), 2);
  if (next > ' ' && next < 0x7F) return Dropped(2);  // Alt with some other key
  return Key(std::string(1, kEsc), 1);               // ESC, then a key of its own
}

std::size_t Utf8Length(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

KeyScan ScanHigh(std::string_view bytes, bool complete) {
  auto lead = static_cast<unsigned char>(bytes[0]);
  if (lead == 0x80 + '1') return Key(Extended(key::kAlt1), 1);  // the meta bit on 1
  std::size_t length = Utf8Length(lead);
  if (length == 0) return Key(std::string(1, bytes[0]), 1);
  char32_t code = lead & (0x3F >> (length - 1));
  for (std::size_t i = 1; i < length; ++i) {
    if (i == bytes.size()) return complete ? Key(std::string(1, bytes[0]), 1) : More();
    auto b = static_cast<unsigned char>(bytes[i]);
    if ((b & 0xC0) != 0x80) return Key(std::string(1, bytes[0]), 1);  // not UTF-8: a PC byte
    code = (code << 6) | (b & 0x3F);
  }
  if (code == 0xB1) return Key(Extended(key::kAlt1), length);  // meta 1 on a UTF-8 terminal
  int pc = Cp437FromUnicode(code);
  return pc < 0 ? Dropped(length) : Key(std::string(1, static_cast<char>(pc)), length);
}

}  // namespace

KeyScan ScanKey(std::string_view bytes, bool complete) {
  auto first = static_cast<unsigned char>(bytes[0]);
  if (first == kEsc) return ScanEscape(bytes, complete);
  if (first == 0) return Dropped(1);  // would read as the start of a two-character key
  if (first >= 0x80) return ScanHigh(bytes, complete);
  return Key(std::string(1, bytes[0]), 1);
}

}  // namespace platform
