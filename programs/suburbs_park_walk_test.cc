// The real door on a copy of the supplied game directory, with a fixed
// seed: a caller walks to the suburbs, looks into a neighbour's house,
// reads and sprays its graffiti and takes her money, then walks to the city
// park, waits for somebody, looks him over, robs him and counts the loot.
// The keys come on standard input, closed after the last one, so each key
// must have been acted on.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "records/name_tables.h"
#include "records/number_text.h"
#include "records/player_record.h"
#include "tests/caller_script.h"
#include "tests/crafted_files.h"
#include "tests/door_harness.h"
#include "tests/game_directory.h"
#include "tests/local_date.h"
#include "tests/paths.h"
#include "tests/run_program.h"
#include "tests/temp_dir.h"

namespace programs {
namespace {

using testing_support::FindInOrder;
using testing_support::Keys;
using testing_support::LocalDate;
using testing_support::TempDir;
namespace crafted = testing_support::crafted;

// A player whose last call was days ago: today brings him a full day's
// turns.
crafted::Player Crook(const std::string& first, const std::string& last, float cash, int location) {
  return {.first = first, .last = last, .cash = cash, .stop_card = '9', .max_loan = 1000, .date = "12-18-1990",
          .caught = 0, .location = location, .bullets = 0, .grenades = 0, .turns = 0};
}

size_t Count(const std::string& text, const std::string& piece) {
  size_t count = 0;
  for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + piece.size())) ++count;
  return count;
}

// Five names of the park's items file, as a list shows them.
std::string Loot() {
  std::string lines;
  for (const char* item : {"Vinyl Wallet", "Custom Skateboard", "Purple Amethyst", "Denim Jacket", "Digital Watch"})
    lines += crafted::Padded(item, 30) + "\r\n";
  return lines;
}

TEST(SuburbsParkWalkTest, EveryKeyOfAWalkThroughTheSuburbsAndTheParkIsActedOn) {
  TempDir dir;
  testing_support::CopyGameDirectory(dir, 28);
  crafted::Player jane = Crook("Jane", "Roe", 30000, records::kSuburbs);
  jane.house = '1';
  jane.furniture = '1';
  dir.Write("SKULUSER", crafted::Bytes({Crook("JOHN", "Smith", 1000, records::kCasino), jane}));
  dir.Write("HOUSES", crafted::House("Rose Villa", 2, {"Jane was here"}));

  // Three pauses of the start-up and the status screen's, a pause after
  // each walk and after each place's greeting.
  std::string keys = Keys({"", "", "", "",
                           "g 3 1", "", "e", "", "1", "p", "r", "v", "tagged", "t", "l",  // suburbs
                           "g 14 1", "", "e", "", "w", "v", "t", "i", "l",                // park
                           "s", "q"});
  std::string date_before = LocalDate();
  auto call = testing_support::RunProgram(testing_support::BuildDir() + "/skulkton", {"PCBOARD.SYS"}, keys);
  std::string date_after = LocalDate();
  ASSERT_EQ(call.status, 0) << call.out;
  const std::string& out = call.out;

  const std::string stolen = "13865";
  FindInOrder(out, {
      "Searching for you, JOHN ... found!\r\n",
      "In The Street Command? g 3 1\r\n", "You were mugged!  They took $170! ",
      "Current location: In front of the Suburbs.\r\n      Turns left: 34.\r\n",
      "In The Street Command? e\r\n", "Welcome to Marrowick Software's Suburbs, JOHN!",
      "   1. Jane Roe who owns a Shack called Rose Villa", "Enter which house ( Enter )=none? 1\r\n",
      "You're standing in front of a Shack owned by Jane Roe called: \r\nRose Villa\r\n",
      "In The Yard Command? p\r\n",
      "As you look into Jane Roe's Shack, you see:\r\n\r\nLawn Chair\r\nApproximately $30000\r\n",
      "In The Yard Command? r\r\n", "Graffiti Writings on a Shack called Rose Villa\r\n", "Jane was here\r\n",
      "In The Yard Command? v\r\n", "write what you want to say on the house!\r\n", "? tagged\r\n",
      "In The Yard Command? t\r\n", "Did you know that you're attempting to steal from a Thug?\r\n",
      "Good work! You were able to steal $ " + stolen + " from Jane Roe!\r\n",
      "In The Yard Command? l\r\n",
      "Current location: In front of the Suburbs.\r\n      Turns left: 32.\r\n",
      "In The Street Command? g 14 1\r\n", "You were mugged!  They took $2498! ",
      "Current location: In front of the City Park.\r\n      Turns left: 31.\r\n",
      "In The Street Command? e\r\n", "Welcome to Marrowick Software's Park, JOHN!",
      "There is currently no one here.\r\n", "In the Park Command? w\r\n",
      "There is currently a skateboarder here.\r\n", "In the Park Command? v\r\n", "and is carrying:\r\n\r\n" + Loot(),
      "In the Park Command? t\r\n", "Congratulations! You managed to steal:\r\n\r\n" + Loot(),
      "You can't carry any more things, go pawn them!\r\n",
      "In the Park Command? i\r\n", "The current items you have are:\r\n\r\n" + Loot(),
      "In the Park Command? l\r\n",
      "Current location: In front of the City Park.\r\n      Turns left: 30.\r\n",
      "In The Street Command? s\r\n", "Liquid money: $12197 ", "Current Loc.: City Park ",
      "In The Street Command? q\r\n", "Be sure to play again soon, when you're feeling BAD ...",
  });
  EXPECT_TRUE(out.ends_with("Returning to the BBS ...\r\n")) << out.substr(out.size() > 400 ? out.size() - 400 : 0);
  // Every pause took its Enter, and no command prompt went unanswered.
  EXPECT_EQ(Count(out, " to continue? \r\n"), 8u);
  EXPECT_EQ(Count(out, "Command? "), 16u);
  EXPECT_FALSE(dir.Exists("DoorErro.rs!"));

  std::string users = dir.Read("SKULUSER");
  ASSERT_EQ(users.size(), 140u);
  records::PlayerRecord john = records::DecodePlayer(users.substr(0, 70));
  EXPECT_EQ(john.Cash, 1000 + 13865 - 170 - 2498);
  EXPECT_EQ(john.Location, records::kPark);
  EXPECT_EQ(john.TurnsLeft, 30);
  EXPECT_EQ(john.TimesCaught, 0);
  EXPECT_TRUE(john.LastDateOn == date_before || john.LastDateOn == date_after) << john.LastDateOn;
  jane.cash = 30000 - 13865;
  EXPECT_EQ(users.substr(70), crafted::Bytes(jane));
  EXPECT_EQ(dir.Read("HOUSES"), crafted::House("Rose Villa", 2, {"tagged", "Jane was here"}));
  FindInOrder(dir.Read("SKULKTON.LOG"), {" -\r\nJOHN Smith was spotted stealing approximately $ " + stolen +
                                           " from Jane Roe\r\n"});
}

}  // namespace
}  // namespace programs
