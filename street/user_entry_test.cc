#include "street/user_entry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "records/player_fields.h"
#include "street/street_fixture.h"

namespace street {
namespace {

// Entries at the edges of their layout, expected bytes written out by hand:
// numbers of one to six digits, names that fill their fields (no dots left,
// or none at all), a second word and control bytes cut a name, goods at the
// top of the scale and a goods byte that is no digit.
TEST(UserEntryTest, EntriesAtTheEdgesOfTheirLayout) {
  std::string crime_lord = StoredPlayer("ABCDEFGHIJKLMNO", "PQRSTUVWXYZABCD", 9, 9, 9, 9);
  std::string blank_goods = StoredPlayer("Al", "Bo", 4, 4, 4, 4);
  blank_goods[records::player_field::kCarType] = ' ';
  std::string cut = StoredPlayer("Ann Lee", "Ray", 4, 4, 4, 4);
  cut[records::player_field::kLastName + 1] = '\x01';
  struct Case {
    int n;
    std::string record;
    std::string expected;  // red, green, white, cyan
  } cases[] = {
      {7, StoredPlayer("Al", "Bo"), "    7. |Al Bo |" + std::string(27, '.') + "| Level: Thug (0)"},
      {42, blank_goods, "   42. |Al Bo |" + std::string(27, '.') + "| Level: Prowler (3)"},
      {999, cut, "  999. |Ann R |" + std::string(27, '.') + "| Level: Master Thief (4)"},
      {9999, crime_lord, " 9999. |ABCDEFGHIJKLMNO PQRSTUVWXYZABCD |.| Level: Crime Lord (5)"},
      {32767, crime_lord, " 32767. |ABCDEFGHIJKLMNO PQRSTUVWXYZABCD ||" " Level: Crime Lord (5)"},
      {123456, crime_lord, " 123456. |ABCDEFGHIJKLMNO PQRSTUVWXYZABCD ||" " Level: Crime Lord (5)"},
  };
  for (bool graphics : {false, true}) {
    UserEntry entry(graphics);
    for (const Case& c : cases) {
      entry.Make(c.n, c.record);
      std::string pieces, bytes;
      const char* codes[] = {"\x1b[1;31m", "\x1b[1;32m", "\x1b[1;37m", "\x1b[1;36m"};
      for (const door::ColoredText& piece : entry.Pieces()) pieces += (pieces.empty() ? "" : "|") + std::string(piece.text);
      size_t from = 0;
      for (int i = 0; i < 4; ++i) {
        size_t bar = c.expected.find('|', from);
        if (graphics) bytes += codes[i];
        bytes += c.expected.substr(from, bar == std::string::npos ? std::string::npos : bar - from);
        from = bar + 1;
      }
      EXPECT_EQ(pieces, c.expected) << c.n;
      EXPECT_EQ(entry.Bytes(), bytes) << c.n << " " << graphics;
    }
  }
}

// Entries numbered one after another count on past every carry (9, 99,
// 99999), and a number out of turn starts the count again.
TEST(UserEntryTest, NumbersCountOnOneAfterAnother) {
  UserEntry entry(false);
  std::string record = StoredPlayer("Al", "Bo");
  auto number = [](int n) { return std::string(n < 10 ? 4 : n < 100 ? 3 : n < 1000 ? 2 : 1, ' ') + std::to_string(n) + ". "; };
  std::vector<int> order;
  for (int n = 1; n <= 100010; ++n) order.push_back(n);
  for (int n : {5, 6, 999, 1000, 1}) order.push_back(n);
  for (int n : order) {
    entry.Make(n, record);
    ASSERT_EQ(entry.Pieces()[0].text, number(n)) << n;
  }
}

}  // namespace
}  // namespace street
