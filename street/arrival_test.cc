/*
 * Plays whole calls through ArrivePlayer and compares what the caller receives and what the player
 * file holds afterwards. A Call sets up a door directory, feeds in a script of keys and gives back
 * the output from the search line on, while the helpers build the expected screens byte by byte.
 * The AskPlayerSettings tests use the street fixture instead and call the function directly. In
 * the scripts each \r is an Enter, and their number has to match the pauses and questions exactly,
 * or later keys answer the wrong prompt.
 */
#include "street/arrival.h"

#include <gtest/gtest.h>

#include "records/event_log.h"
#include "records/player_record.h"
#include "street/street_fixture.h"
#include "tests/door_harness.h"
#include "tests/faulty_data_io.h"

namespace street {
namespace {

using testing_support::DoorHarness;
using testing_support::DropFileFields;
using testing_support::ListRandom;

std::string Rule() { return std::string(79, '_') + "\r\n"; }

// The right column starts after 40 characters. A longer left text would wrap the unsigned
// subtraction and make the string constructor throw.
std::string TwoColumns(const std::string& left, const std::string& right) {
  return left + std::string(40 - left.size(), ' ') + right + "\r\n";
}

// The text must not be longer than the width, for the same reason as in TwoColumns.
std::string Padded(const std::string& text, size_t width) { return text + std::string(width - text.size(), ' '); }

// A call on a door directory with small display files of our own, so the
// caller's bytes can be written out in full.
struct Call {
  DoorHarness door;
  ListRandom never_mugged{{0.9999}};

  // Writes the files before the door runs. The session gets a pointer to never_mugged, a member of
  // this object, so a copied Call would still point into the one it was copied from.
  Call() {
    door.WriteDropFile(DropFileFields{});
    door.dir.Write("SKULBRAG", "brag\r\n");
    door.dir.Write("NEWPLAY.1", "one\r\n");
    door.dir.Write("NEWPLAY.2", "two\r\n");
    door.dir.Write("NEWPLAY.3", "three\r\n");
    door.session.random = &never_mugged;
  }

  // Plays the call: the three opening pauses, then `keys`. With `hang_up`
  // the caller is gone once the keys run out.
  void Play(const std::string& keys, bool hang_up = false) {
    // The three Enters pass the pauses that come before the search line, so a test's keys begin
    // with the first prompt after it.
    door.script = "\r\r\r" + keys;
    door.hang_up_when_done = hang_up;
    // ArrivePlayer ends by throwing, and Run has to take that in for the test to go on and look at
    // the results.
    door.Run([](door::Session& s) { ArrivePlayer(s, platform::SystemDataIo(), PlaceTable{}); });
  }

  // What the caller got from the search line on.
  std::string Game() const {
    const std::string& sent = door.Sent();
    size_t at = sent.find("Searching for you, JOHN ...");
    // Without a search line everything sent is returned, so a failed comparison shows how far the
    // call came.
    return at == std::string::npos ? sent : sent.substr(at);
  }

  std::string Users() const { return door.dir.Read("SKULUSER"); }
};

// The defaults are the settings a new player gets by pressing Enter. The remaining values are
// fixed, so this fits only a level 0 player without debts, car, house, business or weapons.
std::string StatusScreen(const std::string& cash, const std::string& place, const std::string& date,
                         const std::string& loan = "$1000", const std::string& stop = "9",
                         const std::string& trait = "Whine") {
  return TwoColumns("Name: JOHN Smith", "Level: Thug (0)") + Rule() + "\r\n" +
         TwoColumns("Liquid money: $" + cash, "High card to stop taking: " + stop) +
         TwoColumns("Char.  Trait: " + trait, "Max loan w/ playing bac.: " + loan) +
         TwoColumns("$ owed to LS: $0", "# days left to  pay loan: Nothing due!") +
         TwoColumns("Current Loc.: " + place, "# of times caught by cop: 0") +
         TwoColumns("Type  of car: No car!", "Type of  furniture owned: No furniture!") +
         TwoColumns("Type of bus.: No business!", "Type of  house currently: No house!") +
         TwoColumns("Last date on: " + date, "Burgler alarm  installed: N") +
         TwoColumns("# of bullets: 0", "Number of  grenades left: 0") + Rule() + "\r\n";
}

// The 45 minutes are fixed here; a test with another time limit has to build its own prompt.
std::string Prompt(const std::string& place, int turns, const std::string& typed) {
  return "\r\nCurrent location: In front of the " + place + ".\r\n      Turns left: " + std::to_string(turns) +
         ".\r\n\r\n{ 45 min. left } In The Street Command? " + typed + "\r\n";
}

// Each number given to Centre is the length of the text after it, such as 17 for the program's
// name and version, and must change along with that text.
std::string Goodbye() {
  return "\f\r\n" + Centre(17) + "Skulkton Door 2.0\r\n" + Centre(38) + "Multi-player Thievin' & Deceivin' Door\r\n" +
         Centre(37) + "Brought to you by  Marrowick Software\r\n\r\n\r\n" + Centre(55) +
         "Be sure to play again soon, when you're feeling BAD ...\r\n\r\n\r\n\r\n\r\n" + std::string(15, ' ') +
         "Have a good afternoon, JOHN. Returning to the BBS ...\r\n";
}

TEST(ArrivalTest, ANewPlayerAnswersTheQuestionsAndIsAppended) {
  Call call;
  // Six Enters: the pause after "not found!", the three questions, the pause after "done!" and the
  // one after the status screen. Then q leaves the street.
  call.Play("\r\r\r\r\r\rq\r");
  std::string welcome = "Welcome to Marrowick Software's Skulkton Door, JOHN!";
  std::string expected =
      "Searching for you, JOHN ... not found!\r\n" + kPause + "\f\r\n" + Centre(welcome.size()) + welcome +
      "\r\none\r\n\r\n{ 45 min. left } Score to stop taking cards when played against ( Enter )=9? \r\n"
      "two\r\n{ 45 min. left } Amt to borrow from loan sharks ( Enter )=1000? $\r\n"
      "three\r\n{ 45 min. left } Which trait best suits your character ( Enter )=3. Whine? \r\n"
      "\r\nWriting down your info, JOHN ... done!\r\n" +
      kPause + "\f\r\n" + StatusScreen("250", "Casino", "12-19-1990") + kPause + "\f\r\n" + Prompt("Casino", 35, "q") +
      Goodbye();
  EXPECT_EQ(call.Game(), expected);

  // The record as the layout has it, byte by byte.
  std::string record = Padded("JOHN", 15) + Padded("Smith", 15) + std::string("\x00\x00\x7a\x43", 4) + "93" +
                       std::string("\x00\x00\x7a\x44", 4) + "0000" + std::string(4, '\0') + "0" + "12-19-1990" +
                       std::string(2, '\0') + "N" + std::string("\x01\x00", 2) + std::string(4, '\0') + "Y" + "\x23";
  ASSERT_EQ(record.size(), 70u);
  EXPECT_EQ(call.Users(), record);
  // The failed append further down does leave this file, so its absence shows that the call ended
  // without reaching the error trap.
  EXPECT_FALSE(call.door.dir.Exists("DoorErro.rs!"));
}

TEST(ArrivalTest, AReturningPlayerGetsTodaysTurnsTravelsAndIsSavedInPlace) {
  Call call;
  std::string others;
  // Four players ahead of him make JOHN the fifth record, which brings one progress dot after the
  // three of the search line. They also give the save neighbors that it must not touch.
  for (int n = 1; n <= 4; ++n) others += StoredPlayer("CROOK" + std::to_string(n), "Jones", n == 3 ? 5 : 0);
  records::PlayerRecord john = TestPlayer();
  john.Cash = 1000;
  // A last call on the day before, with no turns left, shows that the 35 turns come from the new
  // day and not from the file.
  john.LastDateOn = "12-18-1990";
  john.TurnsLeft = 0;
  std::string stored = records::EncodePlayer(john);
  call.door.dir.Write("SKULUSER", others + stored);

  // The first Enter leaves the status screen, the command carries its two answers on the same
  // line, and the next Enter passes the pause after the trip.
  call.Play("\rg 3 2\r\rq\r");
  // The status screen still shows the date of the previous call, although the record saved at the
  // end carries today's.
  std::string expected = "Searching for you, JOHN .... found!\r\n\r\n" + StatusScreen("1000", "Casino", "12-18-1990") +
                         kPause + "\f\r\n" + Prompt("Casino", 35, "g 3 2") + "\r\nTraveling ..." +
                         std::string(10, '.') + "\r\n" + kPause + "\f\r\n" + Prompt("Suburbs", 34, "q") + Goodbye();
  EXPECT_EQ(call.Game(), expected);

  // Starts from the stored bytes and changes only cash, date, location and turns, so a save that
  // touches another field fails. The trip takes 15 dollars, from 1000 to 985, and one turn, from
  // 35 to 34.
  std::string saved = stored;
  saved.replace(30, 4, std::string("\x00\x40\x76\x44", 4));  // $985
  saved.replace(49, 10, "12-19-1990");
  saved.replace(62, 2, std::string("\x03\x00", 2));
  saved[69] = 34;
  EXPECT_EQ(call.Users(), others + saved);
}

// The save merges against the record as stored, not as loaded: a new day's
// 35 turns differ from the stored count even when the caller spends none.
TEST(ArrivalTest, ANewDaysTurnsAreSavedWhenTheCallerQuitsAtOnce) {
  Call call;
  records::PlayerRecord john{.FirstName = "JOHN", .LastName = "Smith", .Cash = 100, .LastDateOn = "12-18-1990"};
  call.door.dir.Write("SKULUSER", records::EncodePlayer(john));
  call.Play("\rq\r");
  // Checked first, so that a failure tells whether the turns were not granted at all or were
  // granted and then lost in the save.
  ASSERT_NE(call.Game().find(Prompt("Casino", 35, "q")), std::string::npos) << call.Game();
  records::PlayerRecord saved = records::DecodePlayer(call.Users());
  EXPECT_EQ(saved.TurnsLeft, 35);
  EXPECT_EQ(saved.LastDateOn, "12-19-1990");
}

TEST(ArrivalTest, NoCashMeansAWarningAndACarrierLostInTheStreetStillSaves) {
  Call call;
  // The last call was today, so the 12 turns have to stay as they are instead of going back to 35.
  records::PlayerRecord john{.FirstName = "JOHN", .LastName = "Smith", .Cash = 0, .LastDateOn = "12-19-1990", .TurnsLeft = 12};
  call.door.dir.Write("SKULUSER", records::EncodePlayer(john));
  // The Enters pass the pause after the warning and the one after the status screen. The keys then
  // run out at the street prompt, and the caller is gone there.
  call.Play("\r\r", true);
  std::string warning = "Uh-oh! You don't have any liquid money, better go to the loan sharks!";
  EXPECT_TRUE(call.Game().starts_with("Searching for you, JOHN ... found!\r\n\r\n" + Centre(warning.size()) + warning +
                                      "\r\n" + kPause + "\r\nName: JOHN Smith"))
      << call.Game();
  records::PlayerRecord saved = records::DecodePlayer(call.Users());
  EXPECT_EQ(saved.TurnsLeft, 12);
  EXPECT_EQ(saved.LastDateOn, "12-19-1990");
}

TEST(ArrivalTest, ANewPlayerWhoHangsUpDuringTheQuestionsLeavesNoRecord) {
  Call call;
  // One Enter for the pause, then 5 as the stop card; the line drops at the loan question. The
  // record is appended only after the third answer, so the file stays empty.
  call.Play("\r5\r", true);
  EXPECT_NE(call.Game().find("Amt to borrow"), std::string::npos);
  EXPECT_EQ(call.Users(), "");
}

TEST(ArrivalTest, SettingsTwiceRewriteTheSameRecordAndNeverAppend) {
  Call call;
  records::PlayerRecord john{.FirstName = "JOHN", .LastName = "Smith", .Cash = 90, .LastDateOn = "12-10-1990"};
  std::string other = StoredPlayer("MARY", "Jones");
  call.door.dir.Write("SKULUSER", records::EncodePlayer(john) + other);
  // Each round is u, three answers and two Enters, for the pause after "done!" and the one after
  // the status screen.
  call.Play("\ru\r5\r800\r4\r\r\ru\r7\r600\r2\r\r\rq\r");
  std::string users = call.Users();
  // Two records of 70 bytes; a single append would make it 210.
  ASSERT_EQ(users.size(), 140u);
  records::PlayerRecord saved = records::DecodePlayer(users.substr(0, 70));
  EXPECT_EQ(saved.StopCard, 7);
  EXPECT_EQ(saved.MaxLoan, 600);
  EXPECT_EQ(saved.Trait, 2);
  // The cash shows that changing the settings leaves the rest of the record alone.
  EXPECT_EQ(saved.Cash, 90);
  EXPECT_EQ(users.substr(70), other);
  // No welcome and no first text the second time round.
  EXPECT_EQ(call.Game().find("one\r\n"), std::string::npos);
  // The second time the first answers are offered.
  EXPECT_NE(call.Game().find("=5? 7\r\n"), std::string::npos);
  EXPECT_NE(call.Game().find("=800? $600\r\nthree\r\n"), std::string::npos);
}

// Both time-outs keep what the call did, as a hang-up does: the walk to the
// suburbs and its turn are in the record afterwards.
TEST(ArrivalTest, BothTimeOutsSaveThePlayerAndTheIdleCallerIsWarnedOnce) {
  struct Case {
    const char* label;
    int minutes_left;
    std::string ending;  // what the caller gets after the street prompt
  } cases[] = {
      {"keyboard", 45,
       "\r\nYou have 60 seconds to press a key, or the city sends you home.\r\n"
       "{ 45 min. left } In The Street Command? \r\n\r\nKeyboard timeout!\a\r\n"},
      {"time limit", 1, "\r\nCAUTION: Auto return to BBS in (0) min.!\a\r\n"},
  };
  for (const Case& c : cases) {
    Call call;
    DropFileFields drop;
    drop.minutes_left = c.minutes_left;
    call.door.WriteDropFile(drop);
    records::PlayerRecord john = TestPlayer();
    // Dated today, so the 34 turns below are his stored count less the trip and not a new day's
    // allowance.
    john.LastDateOn = "12-19-1990";
    call.door.dir.Write("SKULUSER", records::EncodePlayer(john));
    // The script ends at the street prompt without a hang-up: the caller stays on the line and
    // sends nothing, which leaves the ending to the clock.
    call.Play("\rg 3 2\r\r");
    const std::string& game = call.Game();
    // The match includes the turns left, so it finds the prompt after the trip and not the one
    // before it.
    std::string prompt = "Turns left: 34.\r\n\r\n{ " + std::to_string(c.minutes_left) + " min. left } In The Street Command? ";
    size_t at = game.find(prompt);
    ASSERT_NE(at, std::string::npos) << c.label << ": " << game;
    std::string after = game.substr(at + prompt.size());
    EXPECT_TRUE(after.starts_with(c.ending)) << c.label << ": " << after;
    EXPECT_NE(after.find("Returning to the BBS ...\r\n"), std::string::npos) << c.label;
    records::PlayerRecord saved = records::DecodePlayer(call.Users());
    EXPECT_EQ(saved.Location, records::kSuburbs) << c.label;
    EXPECT_EQ(saved.TurnsLeft, 34) << c.label;
    // The same 15 dollar trip as in the test of the returning player, here taken from 250.
    EXPECT_EQ(saved.Cash, 235) << c.label;
  }
}

TEST(ArrivalTest, AFailedAppendReachesTheErrorTrapAndLeavesNoPartialRecord) {
  Call call;
  testing_support::FaultyDataIo faulty(platform::SystemDataIo());
  // The first write made through this object fails. Play uses the system's own data access, so
  // this test sets the script and runs the door itself.
  faulty.FailCall(testing_support::FaultyDataIo::Call::kWrite, 1, testing_support::FaultyDataIo::Fault::kNoSpace);
  // Three opening pauses, the pause after "not found!" and three questions: seven Enters lead
  // exactly to the append.
  call.door.script = "\r\r\r\r\r\r\r";
  call.door.hang_up_when_done = false;
  call.door.Run([&](door::Session& s) { ArrivePlayer(s, faulty, PlaceTable{}); });
  // The error text follows the dots directly, because the append fails before " done!" is sent.
  EXPECT_NE(call.Game().find("Writing down your info, JOHN ...Tell the SysOp: Skulkton Door error.\r\n"
                             "Number 28 occurred, line 2099.\r\n"),
            std::string::npos)
      << call.Game();
  EXPECT_EQ(call.Users(), "");
  EXPECT_TRUE(call.door.dir.Exists("DoorErro.rs!"));
  // HookSave comes after the append and is not reached, and SaveHook clears the hook on the way
  // out in any case.
  EXPECT_FALSE(call.door.session.SavePlayer);
}

TEST(AskPlayerSettingsTest, AnswersOutOfRangeTakeTheDefaultsWithAMessage) {
  const std::string stop_low = "Sorry, amount specified is too low! Defaulting to 9.";
  const std::string loan_low = "Sorry, amount specified is too low! Defaulting to $500.";
  const std::string loan_high = "Sorry, amount specified is too high! Defaulting to $1000.";
  const std::string trait_bad = "Sorry, that's not an option. Defaulting to 3. Whine!";
  struct Case {
    const char *stop, *loan, *trait;
    double stop_card;
    float max_loan;
    double trait_value;
    std::vector<std::string> messages;
  } cases[] = {
      {"", "", "", 9, 1000, 3, {}},
      {"10", "750", "4", 1, 750, 4, {}},
      {"x", "2500", "7", 9, 1000, 3, {stop_low, loan_high, trait_bad}},
      {"0", "123456789", "0", 9, 1000, 3, {stop_low, loan_high, trait_bad}},
      {"5", "-5", "5", 5, 500, 5, {loan_low}},
      {"2", "650.9", "1", 2, 650, 1, {}},
  };
  for (const Case& c : cases) {
    StreetFixture f;
    f.remote.dir.Write("NEWPLAY.2", "two\r\n");
    f.remote.dir.Write("NEWPLAY.3", "three\r\n");
    f.StoreCaller();
    // Makes the save rewrite the record that StoreCaller put in the file; otherwise a second one
    // would be appended.
    f.g.UpdateMode = true;
    // The Enters after the trait end that answer and pass the two pauses that follow it.
    f.Type(std::string(c.stop) + "\r" + c.loan + "\r" + c.trait + "\r\r\r");
    EXPECT_EQ(AskPlayerSettings(f.g), Next::kStreetTop);
    std::string label = std::string(c.stop) + "/" + c.loan + "/" + c.trait;
    EXPECT_EQ(f.g.Player.StopCard, c.stop_card) << label;
    EXPECT_EQ(f.g.Player.MaxLoan, c.max_loan) << label;
    EXPECT_EQ(f.g.Player.Trait, c.trait_value) << label;
    size_t sorry = 0;
    // Counts every refusal, so one that the row does not list fails too; the loop below only
    // proves that the listed ones were sent.
    for (size_t at = f.Sent().find("Sorry"); at != std::string::npos; at = f.Sent().find("Sorry", at + 1)) ++sorry;
    EXPECT_EQ(sorry, c.messages.size()) << label;
    for (const std::string& message : c.messages) {
      EXPECT_NE(f.Sent().find("\r\n" + message + "\r\n"), std::string::npos) << label << ": " << message;
    }
    records::PlayerRecord saved = records::DecodePlayer(f.remote.dir.Read("SKULUSER"));
    EXPECT_EQ(saved.MaxLoan, c.max_loan) << label;
  }
}

// A player changing his settings is offered his own, and keeps them on
// Enter or after a refused answer.
TEST(AskPlayerSettingsTest, APlayerChangingHisSettingsIsOfferedHisOwn) {
  struct Case {
    const char* keys;
    std::vector<std::string> messages;
  } cases[] = {
      {"\r\r\r", {}},
      {"x\r\r8\r",
       {"Sorry, amount specified is too low! Defaulting to 4.", "Sorry, that's not an option. Defaulting to 1. Anger!"}},
  };
  for (const Case& c : cases) {
    StreetFixture f;
    f.remote.dir.Write("NEWPLAY.2", "two\r\n");
    f.remote.dir.Write("NEWPLAY.3", "three\r\n");
    // Set before StoreCaller, so that the file and the player in memory agree when the questions
    // start. All three differ from a new player's values, which tells the two sets of defaults
    // apart.
    f.g.Player.StopCard = 4;
    f.g.Player.MaxLoan = 600;
    f.g.Player.Trait = 1;
    f.StoreCaller();
    f.g.UpdateMode = true;
    f.Type(std::string(c.keys) + "\r\r");
    AskPlayerSettings(f.g);
    std::string sent = f.Sent();
    EXPECT_TRUE(sent.starts_with("\r\n{ 45 min. left } Score to stop taking cards when played against ( Enter )=4? "))
        << sent;
    EXPECT_NE(sent.find("two\r\n{ 45 min. left } Amt to borrow from loan sharks ( Enter )=600? $\r\n"),
              std::string::npos);
    EXPECT_NE(sent.find("three\r\n{ 45 min. left } Which trait best suits your character ( Enter )=1. Anger? "),
              std::string::npos);
    for (const std::string& message : c.messages) {
      EXPECT_NE(sent.find("\r\n" + message + "\r\n"), std::string::npos) << message;
    }
    // Accepting the offered values has to pass without any refusal.
    if (c.messages.empty()) {
      EXPECT_EQ(sent.find("Sorry"), std::string::npos);
    }
    records::PlayerRecord saved = records::DecodePlayer(f.remote.dir.Read("SKULUSER"));
    EXPECT_EQ(saved.StopCard, 4) << c.keys;
    EXPECT_EQ(saved.MaxLoan, 600) << c.keys;
    EXPECT_EQ(saved.Trait, 1) << c.keys;
  }
}

}  // namespace
}  // namespace street

namespace street {
namespace {

// The time is the same for every entry, so only the date and the order in the log can make a
// difference.
std::string Entry(const std::string& date, const std::string& event) {
  return records::LogEntry(event, date, "10:15:00");
}

// One log and the news expected from it. An empty log means that no file is written, and an empty
// news text also means that there is no pause to answer.
struct AwayCase {
  std::string what;
  std::string log;
  std::string shown;  // between "found!" and the status screen
};

TEST(ArrivalTest, APlayerActedUponSinceHisLastCallIsToldWhatHappened) {
  const std::string heading = "\r\nWhile you were away:\r\n\r\n";
  std::string many, many_shown;
  // 23 entries are three over the limit: the first 20 are expected in full and the others only as
  // a count. The amounts number them, so a wrong choice or order shows.
  for (int n = 1; n <= 23; ++n) {
    std::string line = "BOB Lee was spotted stealing approximately $ " + std::to_string(n) + " from JOHN Smith";
    many += Entry("12-19-1990", line);
    if (n <= 20) many_shown += line + "\r\n";
  }
  const AwayCase cases[] = {
      {"every kind of entry that names him, oldest first",
       Entry("12-18-1990", "BOB Lee was spotted stealing approximately $ 120 from JOHN Smith") +
           Entry("12-18-1990", "Someone was seen stealing a Water Bed from JOHN Smith") +
           Entry("12-18-1990", "BOB Lee played JOHN Smith at baccarat and won $ 50.") +
           Entry("12-19-1990", "MARY Jones cleaned out JOHN Smith at baccarat (winning $ 300)") +
           Entry("12-19-1990", "MARY Jones was cleaned out at baccarat by JOHN Smith (losing $ 80)") +
           Entry("12-19-1990", "BOB Lee was seen destroying a Shack owned by JOHN Smith") +
           Entry("12-19-1990", "BOB Lee hired a guild member, who was seen stealing $ 500 from JOHN Smith") +
           Entry("12-19-1990", "The Boss' boys were seen re-possessing JOHN Smith's car"),
       heading + "BOB Lee was spotted stealing approximately $ 120 from JOHN Smith\r\n" +
           "Someone was seen stealing a Water Bed from JOHN Smith\r\n" +
           "BOB Lee played JOHN Smith at baccarat and won $ 50.\r\n" +
           "MARY Jones cleaned out JOHN Smith at baccarat (winning $ 300)\r\n" +
           "MARY Jones was cleaned out at baccarat by JOHN Smith (losing $ 80)\r\n" +
           "BOB Lee was seen destroying a Shack owned by JOHN Smith\r\n" +
           "BOB Lee hired a guild member, who was seen stealing $ 500 from JOHN Smith\r\n" +
           "The Boss' boys were seen re-possessing JOHN Smith's car\r\n" + kPause},
      {"more than twenty: the first twenty and a count of the rest", many,
       heading + many_shown + "... and 3 more: see the news (N)\r\n" + kPause},
      {"nothing that counts: before his last call, his own doing, another's name",
       Entry("12-17-1990", "BOB Lee was spotted stealing approximately $ 120 from JOHN Smith") +
           Entry("12-18-1990", "JOHN Smith played BOB Lee at baccarat and won $ 50.") +
           Entry("12-18-1990", "JOHN Smith bought a Water Bed from the furniture store.") +
           Entry("12-19-1990", "JOHN Smith hired a guild member, who was seen stealing $ 500 from BOB Lee") +
           Entry("12-19-1990", "BOB Lee was seen destroying a Shack owned by JOHN Smithers"),
       ""},
      {"no log at all", "", ""},
  };
  for (const AwayCase& c : cases) {
    SCOPED_TRACE(c.what);
    Call call;
    records::PlayerRecord john = TestPlayer();
    john.Cash = 1000;
    // Yesterday's date sets where the news begins and also brings the new day's 35 turns expected
    // below.
    john.LastDateOn = "12-18-1990";
    call.door.dir.Write("SKULUSER", records::EncodePlayer(john));
    if (!c.log.empty()) call.door.dir.Write("SKULKTON.LOG", c.log);
    // The news ends in a pause of its own, which needs one more Enter; without news that Enter
    // would be taken by the status screen.
    call.Play(std::string(c.shown.empty() ? "" : "\r") + "\rq\r");
    EXPECT_EQ(call.Game(), "Searching for you, JOHN ... found!\r\n" + c.shown + "\r\n" +
                               StatusScreen("1000", "Casino", "12-18-1990") + kPause + "\f\r\n" +
                               Prompt("Casino", 35, "q") + Goodbye());
  }
}

}  // namespace
}  // namespace street
