#pragma once

// Door files built byte by byte from their documented layouts, for tests.
// Nothing here uses the program's own encoders, so a test that compares the
// program's output with these bytes checks the layouts themselves.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace testing_support::crafted {

// IEEE single, little-endian.
inline std::string Single(float value) {
  std::uint32_t bits;
  std::memcpy(&bits, &value, 4);
  std::string bytes;
  for (int i = 0; i < 4; ++i) bytes += static_cast<char>((bits >> (8 * i)) & 0xff);
  return bytes;
}

// Signed 16-bit, little-endian.
inline std::string Word(int value) {
  auto bits = static_cast<std::uint16_t>(value);
  return {static_cast<char>(bits & 0xff), static_cast<char>(bits >> 8)};
}

inline std::string Padded(const std::string& text, size_t width) {
  std::string field = text.substr(0, width);
  field.resize(width, ' ');
  return field;
}

// One SKULUSER record's fields as stored, digit fields as their characters.
struct Player {
  std::string first = "John", last = "Doe";
  float cash = 1000;
  char stop_card = '5', trait = '2';
  float max_loan = 750;
  char house = '0', car = '0', business = '0', furniture = '0';
  float owed = 0;
  char days = '0';
  std::string date = "12-23-1990";
  int caught = 3;
  char alarm = 'N';
  int location = 4;
  int bullets = 10, grenades = 2;
  char spare = 'Y';
  unsigned char turns = 17;
};

inline std::string Bytes(const Player& p) {
  std::string r = Padded(p.first, 15) + Padded(p.last, 15) + Single(p.cash) + p.stop_card + p.trait +
                  Single(p.max_loan) + p.house + p.car + p.business + p.furniture + Single(p.owed) + p.days +
                  Padded(p.date, 10) + Word(p.caught) + p.alarm + Word(p.location) + Word(p.bullets) +
                  Word(p.grenades) + p.spare + static_cast<char>(p.turns);
  return r;
}

inline std::string Bytes(const std::vector<Player>& players) {
  std::string file;
  for (const Player& p : players) file += Bytes(p);
  return file;
}

// One JUMPLIST record.
inline std::string Contract(int victim, int hirer, char mercenary) {
  return Word(victim) + Word(hirer) + mercenary;
}

// One HOUSES record: name, owner, ten graffiti lines.
inline std::string House(const std::string& name, int owner, const std::vector<std::string>& graffiti = {}) {
  std::string r = Padded(name, 30) + Word(owner);
  for (size_t i = 0; i < 10; ++i) r += Padded(i < graffiti.size() ? graffiti[i] : "", 75);
  return r;
}

inline std::string FreeLot() { return House("Empty Lot", 0); }

// One TOPSKUL record.
inline std::string Reign(const std::string& name, int days) { return Padded(name, 30) + Word(days); }

// Text lines, each ended by CR LF.
inline std::string Text(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

}  // namespace testing_support::crafted
