/*
 * Runs the player listing, single-player view, field change and file check against small data
 * files built in a temporary directory, and compares their exit status, printed text and resulting
 * file bytes with exact expectations. A fixture writes two encoded players to SKULUSER and keeps
 * the same bytes in memory, so a test can patch that copy and compare it with the file. The
 * commands find their files through the current directory, so the temporary directory must exist
 * before a command runs. Byte offsets in the tests count from 70-byte player records.
 */
#include "admin/tool_commands.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

#include "records/contract_record.h"
#include "records/house_record.h"
#include "records/player_record.h"
#include "tests/temp_dir.h"

namespace admin {
namespace {

using testing_support::TempDir;

// The values lie within the ranges the checker accepts, so a record that a test leaves alone adds
// no problem line to an expected report.
records::PlayerRecord Player(const std::string& first, const std::string& last, float cash) {
  return {.FirstName = first, .LastName = last, .Cash = cash, .StopCard = 6, .Trait = 2, .MaxLoan = 700,
          .HouseType = 2, .CarType = 3, .LastDateOn = "12-19-2026", .Location = 4, .TurnsLeft = 12};
}

// Cash is stored as the raw four bytes of a float; 500 becomes 00 00 FA 43 in hexadecimal.
std::string FloatBytes(float value) {
  std::string bytes(4, '\0');
  std::memcpy(bytes.data(), &value, 4);  // little-endian hosts only, as the files are
  return bytes;
}

struct DoorDirectory {
  TempDir dir;
  platform::DataIo& io = platform::SystemDataIo();
  // Stays as first written whatever a command does to the file. The space in "Van Dyke" is
  // deliberate: it is stored, but listings and name lookup go without it.
  std::string players = records::EncodePlayer(Player("JOHN", "Smith", 1200)) +
                        records::EncodePlayer(Player("MARY", "Van Dyke", 55.5f));
  DoorDirectory() { dir.Write("SKULUSER", players); }

  struct Ran {
    int status;
    std::string out, err;
  };
  // Takes a callable so that commands with different parameters share one capture path; those
  // without an error stream simply ignore the second argument.
  template <typename Command>
  Ran Run(Command command) {
    std::ostringstream out, err;
    int status = command(out, err);
    return {status, out.str(), err.str()};
  }
};

TEST(ToolCommandsTest, ListAndShow) {
  DoorDirectory door;
  auto listed = door.Run([&](std::ostream& out, std::ostream& err) { return ListPlayers(door.io, out, err); });
  EXPECT_EQ(listed.out,
            " No.  Name                            Level  Rank                  Cash  Last on\n"
            "   1  JOHN Smith                          1  Robber                1200  12-19-2026\n"
            "   2  MARY VanDyke                        1  Robber               55.50  12-19-2026\n"
            "2 players\n");
  // The lookup ignores case and the space in the stored name, while the LastName line still shows
  // "Van Dyke" as stored.
  auto shown = door.Run([&](std::ostream& out, std::ostream& err) { return ShowPlayer(door.io, "mary vandyke", out, err); });
  EXPECT_EQ(shown.status, 0);
  EXPECT_TRUE(shown.out.starts_with("Player 2: MARY VanDyke, level 1 Robber\n  FirstName      MARY\n  LastName       Van Dyke\n"
                                    "  Cash           55.50\n  StopCard       6\n"))
      << shown.out;
  EXPECT_NE(shown.out.find("  TurnsLeft      12\n"), std::string::npos);
  // One past the last of two records: a wrong answer gives status 2, unlike the absent file below,
  // which gives 1.
  auto missing = door.Run([&](std::ostream& out, std::ostream& err) { return ShowPlayer(door.io, "3", out, err); });
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.err, "skultool: no player 3\n");

  // Creating a second temporary directory makes it the current one, so the listing now finds no
  // SKULUSER. The last expectation makes sure that looking for the file did not create it.
  TempDir elsewhere;
  auto stray = door.Run([&](std::ostream& out, std::ostream& err) { return ListPlayers(door.io, out, err); });
  EXPECT_EQ(stray.status, 1);
  EXPECT_EQ(stray.err, "skultool: the game here has no players yet (no SKULUSER); they come with the first call\n");
  EXPECT_FALSE(elsewhere.Exists("SKULUSER"));
}

TEST(ToolCommandsTest, ChangingAFieldRewritesOnlyItsBytes) {
  DoorDirectory door;
  auto changed = door.Run(
      [&](std::ostream& out, std::ostream& err) { return ChangeField(door.io, "JOHN SMITH", "cash", "500", out, err); });
  EXPECT_EQ(changed.status, 0) << changed.err;
  EXPECT_EQ(changed.out, "Player 1 (JOHN Smith): Cash 1200 -> 500\n");
  std::string expected = door.players;
  // Cash starts at byte 30 of the record; comparing the whole file proves that no neighbouring
  // byte moved.
  expected.replace(30, 4, FloatBytes(500));
  EXPECT_EQ(door.dir.Read("SKULUSER"), expected);

  ASSERT_EQ(door.Run([&](std::ostream& out, std::ostream& err) {
              return ChangeField(door.io, "2", "HasAlarm", "Y", out, err);
            }).status,
            0);
  // HasAlarm is byte 61 of a record, so for player 2 it is byte 70 + 61 = 131. The expected bytes
  // still carry the first change, which the second must not undo.
  expected[70 + 61] = 'Y';
  EXPECT_EQ(door.dir.Read("SKULUSER"), expected);
}

TEST(ToolCommandsTest, ChangesTheGameCouldNotMakeAreRefused) {
  // Each row holds player, field, value and message. The values sit just outside a rule: 12 is
  // above 9, and the first name has 16 letters where 15 fit.
  const std::vector<std::string> cases[] = {
      {"1", "StopCard", "12", "skultool: StopCard is a whole number from 1 to 9\n"},
      {"1", "Bullets", "2.5", "skultool: Bullets is a whole number from 0 to 32000\n"},
      {"1", "LastDateOn", "2026-12-19", "skultool: LastDateOn is a date mm-dd-yyyy\n"},
      {"1", "FirstName", "ABCDEFGHIJKLMNOP", "skultool: FirstName holds 1 to 15 characters\n"},
      {"1", "HasAlarm", "yes", "skultool: HasAlarm is Y or N\n"},
      {"7", "Cash", "1", "skultool: no player 7\n"},
  };
  // A fresh directory for each row keeps one refusal from affecting the next.
  for (const auto& c : cases) {
    DoorDirectory door;
    auto refused = door.Run([&](std::ostream& out, std::ostream& err) { return ChangeField(door.io, c[0], c[1], c[2], out, err); });
    EXPECT_EQ(refused.status, 2) << c[1];
    EXPECT_EQ(refused.err, c[3]);
    EXPECT_EQ(door.dir.Read("SKULUSER"), door.players);
  }
  DoorDirectory door;
  auto unknown = door.Run([&](std::ostream& out, std::ostream& err) { return ChangeField(door.io, "1", "Money", "1", out, err); });
  EXPECT_EQ(unknown.status, 2);
  EXPECT_TRUE(unknown.err.starts_with("skultool: no field Money; the fields are FirstName LastName Cash")) << unknown.err;
}

TEST(ToolCommandsTest, CheckFindsTheDamageAndRepairWritesOnlyMendedCopies) {
  DoorDirectory door;
  std::string players = door.players;
  // StopCard is stored as a digit character but Location as a plain byte value, hence '0' here and
  // the number 20 below.
  players[34] = '0';                     // StopCard 0
  players[62] = 20;                      // Location 20
  players[70 + 61] = 'X';                // HasAlarm X
  // Makes the file 2 * 70 + 7 = 147 bytes long, the figure the report must give.
  players += "partial";                  // 7 bytes of a third record
  door.dir.Write("SKULUSER", players);
  // Owner 2 is a stored player; owner 9 is not, as there are only two.
  records::HouseRecord owned{"Villa Rosa", 2, {}};
  records::HouseRecord nobodys{"Shack", 9, {}};
  std::string houses = records::EncodeHouse(owned) + records::EncodeHouse(nobodys) + records::EncodeHouse(records::FreeLot());
  door.dir.Write("HOUSES", houses);
  std::string contracts = records::EncodeContract({1, 2, '3'}) + records::EncodeContract({7, 1, '2'});
  door.dir.Write("JUMPLIST", contracts);

  // Six problems are expected: the part record, three field values, one house and one contract.
  // The empty lot, third in HOUSES, must not be counted.
  auto checked = door.Run([&](std::ostream& out, std::ostream&) { return CheckFiles(door.io, false, out); });
  EXPECT_EQ(checked.status, 1);
  EXPECT_EQ(checked.out,
            "SKULUSER: 147 bytes, 7 more than its 2 records of 70; the part record is cut off\n"
            "SKULUSER record 1: JOHN Smith: StopCard \"0\" is outside what the game gives it\n"
            "SKULUSER record 1: JOHN Smith: Location \"20\" is outside what the game gives it\n"
            "SKULUSER record 2: MARY VanDyke: HasAlarm \"X\" is outside what the game gives it\n"
            "HOUSES record 2: \"Shack\" is owned by no player (owner 9); mended as an empty lot\n"
            "JUMPLIST record 2: victim 7, hirer 1, mercenary '2' names no player or mercenary; left out\n"
            "6 problems found.\n"
            "skultool check --repair writes mended copies beside the files.\n");
  EXPECT_FALSE(door.dir.Exists("SKULUSER.NEW"));

  auto repaired = door.Run([&](std::ostream& out, std::ostream&) { return CheckFiles(door.io, true, out); });
  EXPECT_NE(repaired.out.find("Wrote SKULUSER.NEW. Look it over; with no caller in the door and no daily run, put it "
                              "in place: mv SKULUSER.NEW SKULUSER\n"),
            std::string::npos);
  // Starts from the undamaged bytes, so the seven stray bytes must be gone as well.
  std::string mended = door.players;
  mended[34] = '1';
  mended[62] = 14;  // the nearest place there is
  mended[70 + 61] = 'N';
  EXPECT_EQ(door.dir.Read("SKULUSER.NEW"), mended);
  // A bad house is overwritten in place with an empty 782-byte lot, so the third lot keeps its
  // position; a bad contract is dropped and JUMPLIST shrinks to its first 5 bytes.
  EXPECT_EQ(door.dir.Read("HOUSES.NEW"), houses.substr(0, 782) + records::EncodeHouse(records::FreeLot()) +
                                            houses.substr(2 * 782));
  EXPECT_EQ(door.dir.Read("JUMPLIST.NEW"), contracts.substr(0, 5));
  EXPECT_EQ(door.dir.Read("SKULUSER"), players);
  EXPECT_EQ(door.dir.Read("HOUSES"), houses);
  EXPECT_EQ(door.dir.Read("JUMPLIST"), contracts);

  // With only sound records left, the same check must return 0, which shows that the earlier
  // status came from the damage.
  door.dir.Write("SKULUSER", door.players);
  door.dir.Write("HOUSES", houses.substr(0, 782));
  door.dir.Write("JUMPLIST", contracts.substr(0, 5));
  auto clean = door.Run([&](std::ostream& out, std::ostream&) { return CheckFiles(door.io, false, out); });
  EXPECT_EQ(clean.status, 0);
  EXPECT_EQ(clean.out, "No damage found.\n");
}

}  // namespace
}  // namespace admin
