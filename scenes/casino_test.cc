/*
 * Runs whole casino visits on scripted keys and scripted random draws, then compares the text
 * sent, the stored records and the event log with what the rules give. The helpers rebuild each
 * screen from its variable parts, so an expected text is a chain of screens in the order the
 * caller meets them. Keys and draws are used up in order: one too many or too few shifts whatever
 * follows it. The fixture's tests start at the casino as player 1; the last two run a full call,
 * so that it can end at the table.
 */
#include "scenes/casino.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/crafted_files.h"
#include "records/name_tables.h"
#include "street/arrival.h"
#include "street/street_fixture.h"
#include "tests/door_harness.h"

namespace scenes {
namespace {

namespace crafted = testing_support::crafted;
using street::Centre;
using street::kPause;
using testing_support::ListRandom;

using testing_support::Draw;

// The draws of one card.
std::vector<double> CardDraws(int face, int suit) { return {Draw(face, 14), Draw(suit, 3)}; }

// The order matters, because one list feeds the whole visit: the Dealer's trait if he is chosen,
// three cards for the caller, three for the opponent, then the remark when the caller wins. Within
// a card the face is drawn before the suit.
std::vector<double> Concat(std::initializer_list<std::vector<double>> parts) {
  std::vector<double> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

std::string Padded(const std::string& text, size_t width) {
  std::string r = text;
  r.resize(width, ' ');
  return r;
}

// The caller's record as stored, the game's player as loaded from it.
crafted::Player Caller() { return street::StoredTestPlayer(); }

// With no cash and a loan limit of 1000 she borrows on sitting down: she plays with 1000, and her
// record then shows 1500 owed and '7' in days. The list still gives $0, as it is drawn before the
// loan. She is MARYANN in the list and in the round's total, but MARY Jones elsewhere at the
// table.
crafted::Player Mary() {
  return {.first = "MARY ANN", .last = "Jones", .cash = 0, .stop_card = '5', .trait = '1', .max_loan = 1000,
          .caught = 3, .location = 9};
}

crafted::Player Bob() { return {.first = "Bob", .last = "Lee", .cash = 300}; }

// The caller's record as leaving the casino saves it.
crafted::Player CallerSaved(float cash) {
  crafted::Player p = Caller();
  p.cash = cash;
  return p;
}

// Writes the files a visit reads and seats the caller as player 1. Player and PlayerBase both
// start from the first record; a test that changes only g.Player.Cash has him play with that
// amount while the stored record keeps the old one.
struct CasinoFixture : street::StreetFixture {
  explicit CasinoFixture(std::vector<crafted::Player> players = {Caller(), Mary(), Bob()}, bool graphics = false)
      : StreetFixture(graphics) {
    remote.dir.Write("Casino.TXT", "The casino.\r\n");
    remote.dir.Write("Anger", Padded("Deal again, punk!", 75) + Padded("Lucky.", 75));
    remote.dir.Write("SKULUSER", crafted::Bytes(players));
    // Ten dots at 200 ms move the clock on by two seconds, which are part of the 14:05:35 in the
    // log entries.
    s.site.DotDelayMs = 200;
    g.PlayerNo = 1;
    g.Player = g.PlayerBase = records::DecodePlayer(crafted::Bytes(players[0]));
  }
  // Players count from 1 and a record is 70 bytes, so record 2 is bytes 70 to 139.
  std::string Record(int n) const { return remote.dir.Read("SKULUSER").substr((n - 1) * 70, 70); }
  std::string Log() const { return remote.dir.Read("SKULKTON.LOG"); }
};

// The text up to the pause after the shuffle. That pause takes the first Enter of the fixture's
// scripts, before an opponent is asked for.
std::string Greeting() {
  std::string welcome = "Welcome to Marrowick Software's Casino, JOHN!";
  return "\f\r\n" + Centre(welcome.size()) + welcome + "\r\nThe casino.\r\n" + "Shuffling the six decks of cards " +
         std::string(10, '.') + "\r\n" + kPause;
}

const std::string kListTop = "\f\r\n User number, name and score.            User number, name and score.\r\n" +
                             std::string(39, '-') + "+" + std::string(39, '-') + "\r\n";

std::string ChoicePrompt(const std::string& typed) {
  return "{ 45 min. left } Choose your opponent's number ( Enter )=0? " + typed + "\r\n";
}

// The three-player list seen by player 1.
std::string ThreeList(const std::string& bank) {
  // The caller's own number is left out, so 2 follows 0. Three entries leave the last row half
  // full, and it ends at the bar. The bank depends on the caller's cash: 2500 against 250, and
  // 1000 against 100 or nothing.
  return kListTop + Padded("  0. The Dealer  $" + bank, 39) + "|" + Padded("  2. MARYANN Jones  $0", 39) + "\r\n" +
         Padded("  3. Bob Lee  $300", 39) + "|\r\n\r\n";
}

// Amounts here have no blank after the dollar sign, because the screen strips it; the log entries
// keep it, as in "$ 100".
std::string BetScreen(const std::string& cash, const std::string& name, const std::string& money,
                      const std::string& typed) {
  return "\f\r\n{ 45 min. left } You currently have $" + cash + " to bet with.\r\nYour opponent, " + name + ", has $" +
         money + " left to play with.\r\nPlace your bet now ( Enter )=leave? $" + typed + "\r\n";
}

std::string LeaveQuestion(const std::string& typed) {
  return "\r\nLeave the Marrowick Software casino now ( Enter )=no? " + typed + "\r\n";
}

std::string LogEntry(const std::string& event) { return "\r\nOn 12-19-1990 at 14:05:35 -\r\nJOHN Smith" + event + "\r\n"; }

// The keys in order: Enter past the shuffle, 2 for Mary, a bet of 100, no third card, Enter after
// the round, an empty bet, and y to leave. The caller's 8 + 9 = 17 counts as 7 and beats Mary's 3
// + 2 = 5, so 100 moves from her 1000 to his 250.
TEST(VisitCasinoTest, AGameAgainstAStoredPlayerWritesBothRecordsAndTheLog) {
  CasinoFixture f;
  // Three cards are drawn for each side even when the third is refused. The King and the Ace do
  // not show on the screen but must stand in the list, or the remark would use up a card's draw.
  ListRandom draws(Concat({CardDraws(8, 1), CardDraws(9, 0), CardDraws(13, 3),  // the caller's
                           CardDraws(3, 2), CardDraws(2, 3), CardDraws(14, 0),  // Mary's
                           {Draw(1, 2)}}));                                      // her remark
  f.s.random = &draws;
  f.Type("\r2\r100\rn\r\r\ry\r");
  EXPECT_EQ(VisitCasino(f.g), street::Next::kStreetTop);

  std::string remark = "\"Deal again, punk!\"";
  EXPECT_EQ(f.Sent(), Greeting() + ThreeList("2500") + ChoicePrompt("2") + BetScreen("250", "MARY Jones", "1000", "100") +
                          "\r\nYour first card is an eight of Hearts.\r\n"
                          "Your second card is a nine of Spades.\r\n"
                          "The total for your two cards is 7.\r\n\r\n"
                          "{ 45 min. left } Take another (third) card ( Enter )=no? n\r\n"
                          "The final total this round for you is 7.\r\n\r\n"
                          "MARY Jones's first card is a three of Diamonds.\r\n"
                          "MARY Jones's second card is a two of Clubs.\r\n"
                          "MARY Jones declines to take a third card.\r\n"
                          "The total after this round for MARYANN is 5.\r\n\r\n"
                          "The winner this round is ... you!\r\n\r\n" +
                          Centre(remark.size()) + remark + "\r\n" + kPause +
                          BetScreen("350", "MARY Jones", "900", "") + LeaveQuestion("y"));
  // Each shuffle dot waited its delay on the session's clock.
  EXPECT_EQ(platform::TimeText(f.remote.clock.Now()), "14:05:35");

  crafted::Player mary = Mary();
  mary.cash = 900;
  mary.owed = 1500;
  mary.days = '7';
  EXPECT_EQ(f.Record(2), crafted::Bytes(mary));
  EXPECT_EQ(f.Record(1), crafted::Bytes(CallerSaved(350)));
  EXPECT_EQ(f.Record(3), crafted::Bytes(Bob()));
  EXPECT_EQ(f.Log(), LogEntry(" played MARY Jones at baccarat and won $ 100."));
  EXPECT_EQ(f.g.Player.Cash, 350);
}


// Round one: 3 + 4 = 7 and the Ace makes 8; the Dealer's two zeros and an eight make 8 as well, so
// no money moves. Round two: 1 + 2 = 3 loses 50 to the Dealer's 2 + 4 = 6. The eight-digit bet is
// then cut to its first seven characters, 1234567, still far above 200, and is refused.
TEST(VisitCasinoTest, TiesAndLostRoundsShowNoRemarkAndALossIsLoggedWithoutItsSign) {
  CasinoFixture f;
  // The Dealer's trait is drawn when he is chosen, so it comes ahead of the cards. Against a
  // stored player the list starts with the cards.
  ListRandom draws(Concat({{Draw(3, 5)},                                          // the Dealer's trait
                           CardDraws(3, 2), CardDraws(4, 3), CardDraws(14, 0),  // 3 + 4, then an Ace
                           CardDraws(10, 1), CardDraws(13, 2), CardDraws(8, 1), // 0 + 0, then an eight
                           CardDraws(1, 0), CardDraws(0, 0), CardDraws(5, 0),   // 1 + 2
                           CardDraws(2, 1), CardDraws(4, 1), CardDraws(5, 1)}));  // 2 + 4
  f.s.random = &draws;
  // After the refused bet come its pause, an empty bet with an empty answer that keeps him at the
  // table, and a second empty bet answered with y.
  f.Type("\r\r100\ry\r\r50\r\r\r12345678\r\r\r\r\ry\r");
  EXPECT_EQ(VisitCasino(f.g), street::Next::kStreetTop);
  EXPECT_EQ(f.Sent(), Greeting() + ThreeList("2500") + ChoicePrompt("") +
                          BetScreen("250", "The Dealer", "2500", "100") +
                          "\r\nYour first card is a three of Diamonds.\r\n"
                          "Your second card is a four of Clubs.\r\n"
                          "The total for your two cards is 7.\r\n\r\n"
                          "{ 45 min. left } Take another (third) card ( Enter )=no? y\r\n"
                          "You take a third card, it's an Ace of Spades.\r\n"
                          "The final total this round for you is 8.\r\n\r\n"
                          "The Dealer's first card is a ten of Hearts.\r\n"
                          "The Dealer's second card is a King of Diamonds.\r\n"
                          "The Dealer takes another card!\r\n"
                          "It is an eight of Hearts.\r\n"
                          "The total after this round for him is 8.\r\n\r\n"
                          "The winner this round is ... no one, it's a tie!\r\n" +
                          kPause + BetScreen("250", "The Dealer", "2500", "50") +
                          "\r\nYour first card is a one of Spades.\r\n"
                          "Your second card is a deuce of Spades.\r\n"
                          "The total for your two cards is 3.\r\n\r\n"
                          "{ 45 min. left } Take another (third) card ( Enter )=no? \r\n"
                          "The final total this round for you is 3.\r\n\r\n"
                          "The Dealer's first card is a two of Hearts.\r\n"
                          "The Dealer's second card is a four of Hearts.\r\n"
                          "The Dealer declines to take a third card.\r\n"
                          "The total after this round for him is 6.\r\n\r\n"
                          "The winner this round is ... The Dealer!\r\n" +
                          kPause + BetScreen("200", "The Dealer", "2550", "12345678") +
                          "I'm sorry, you don't have enough to place that bet!\r\n" + kPause +
                          BetScreen("200", "The Dealer", "2550", "") + LeaveQuestion("") +
                          BetScreen("200", "The Dealer", "2550", "") + LeaveQuestion("y"));
  // The entry compares the cash on leaving with the cash at the start, 200 - 250 = -50, so the
  // tied round leaves no trace in it.
  EXPECT_EQ(f.Log(), LogEntry(" played The Dealer at baccarat and lost $ 50."));
  // The Dealer has no record, and the caller's waits for the street's save.
  EXPECT_EQ(f.remote.dir.Read("SKULUSER"), crafted::Bytes({Caller(), Mary(), Bob()}));
  EXPECT_EQ(f.g.Player.Cash, 200);
}

// The caller's two tens count 0, while the Dealer's nine and deuce make 11, which counts as 1; a
// third card, another deuce, would make it 3, so he wins either way. Typing -3 at the opponent
// prompt brings the Dealer, just as Enter does.
TEST(VisitCasinoTest, ThePlayerWithNothingLeftIsThrownOut) {
  CasinoFixture f;
  f.g.Player.Cash = 100;
  ListRandom draws(Concat({{Draw(0, 5)}, CardDraws(10, 0), CardDraws(10, 1), CardDraws(10, 2),
                           CardDraws(9, 0), CardDraws(0, 0), CardDraws(0, 0)}));
  f.s.random = &draws;
  f.Type("\r-3\r100\r\r\r\r");
  EXPECT_EQ(VisitCasino(f.g), street::Next::kStreetTop);
  std::string out = "Sorry, buster! You're out of money!";
  std::string bouncers = "The Marrowick Software casino's bouncers come and throw you out!";
  EXPECT_NE(f.Sent().find(ThreeList("1000") + ChoicePrompt("-3") + BetScreen("100", "The Dealer", "1000", "100")),
            std::string::npos);
  EXPECT_TRUE(f.Sent().ends_with("The winner this round is ... The Dealer!\r\n" + kPause + "\f\r\n" +
                                 Centre(out.size()) + out + "\r\n\r\n" + Centre(bouncers.size()) + bouncers +
                                 "\r\n" + kPause))
      << f.Sent();
  EXPECT_EQ(f.Log(), LogEntry(" was cleaned out at baccarat by The Dealer (losing $ 100)"));
  EXPECT_EQ(f.g.Player.Cash, 0);
}

// Play looks at both purses before it asks for a bet, so the three keys are the shuffle pause, the
// empty opponent number and the bouncers' pause. The game is logged as a loss of $ 0 because
// LogGame tests for an empty purse before it looks for a difference.
TEST(VisitCasinoTest, WithoutCashThePlayerIsThrownOutAtOnceAndTheDealerBanksAThousand) {
  CasinoFixture f;
  f.g.Player.Cash = 0;
  f.Type("\r\r\r");
  VisitCasino(f.g);
  EXPECT_NE(f.Sent().find(ThreeList("1000") + ChoicePrompt("") + "\f\r\n" + Centre(35) +
                          "Sorry, buster! You're out of money!"),
            std::string::npos)
      << f.Sent();
  EXPECT_EQ(f.Log(), LogEntry(" was cleaned out at baccarat by The Dealer (losing $ 0)"));
}

// Bob's 4 + 3 = 7 loses to 9 + 0 = 9, and his 300 are gone. The loop notices at its next turn,
// after the round's own pause, so two Enters follow the empty answer about the third card.
TEST(VisitCasinoTest, AnOpponentCleanedOutEndsTheGame) {
  crafted::Player rich = Caller();
  rich.cash = 300;
  CasinoFixture f({rich, Mary(), Bob()});
  ListRandom draws(Concat({CardDraws(9, 0), CardDraws(10, 0), CardDraws(0, 0),  // 9
                           CardDraws(4, 0), CardDraws(3, 0), CardDraws(1, 0)}));  // 7, stops at 5
  f.s.random = &draws;
  f.Type("\r3\r300\r\r\r\r");
  VisitCasino(f.g);
  std::string won = "Congratulations! You have just cleaned out your opponent!";
  std::string again = "Enter the casino again if you wish to play someone else!";
  EXPECT_TRUE(f.Sent().ends_with("The winner this round is ... you!\r\n" + kPause + "\f\r\n" + Centre(won.size()) +
                                 won + "\r\n\r\n" + Centre(again.size()) + again + "\r\n" + kPause))
      << f.Sent();
  // Bob has no remark file for his trait: he loses without a word.
  EXPECT_EQ(f.Sent().find("\""), std::string::npos);
  EXPECT_EQ(f.Log(), LogEntry(" cleaned out Bob Lee at baccarat (winning $ 300)"));
  crafted::Player bob = Bob();
  bob.cash = 0;
  EXPECT_EQ(f.Record(3), crafted::Bytes(bob));
  EXPECT_EQ(f.Record(1), crafted::Bytes(CallerSaved(600)));
}

// With no loan to be had she sits down with 0, and the first look at her purse ends the game
// before a bet. Her record still gets its '7' in days, while her cash and what she owes stay as
// they were.
TEST(VisitCasinoTest, AnOpponentWithNothingToBorrowIsCleanedOutAtOnce) {
  crafted::Player broke = Mary();
  broke.max_loan = 0;
  CasinoFixture f({Caller(), broke});
  f.Type("\r2\r\r");
  VisitCasino(f.g);
  // 57 is the length of the whole sentence; the search stops after its first word.
  EXPECT_NE(f.Sent().find(ChoicePrompt("2") + "\f\r\n" + Centre(57) + "Congratulations!"), std::string::npos);
  EXPECT_EQ(f.Log(), LogEntry(" cleaned out MARY Jones at baccarat (winning $ 0)"));
  broke.days = '7';
  EXPECT_EQ(f.Record(2), crafted::Bytes(broke));
}

// The caller must hold more than the 500 he bets, or his own purse would refuse it first with
// another message. Bob's 300 cannot match it, and PlayRound returns before it draws a card.
TEST(VisitCasinoTest, BetsTheOpponentCannotMatchDealNoCards) {
  crafted::Player rich = Caller();
  rich.cash = 1000;
  CasinoFixture f({rich, Mary(), Bob()});
  ListRandom draws({0.0});
  f.s.random = &draws;
  f.Type("\r3\r500\r\r\ry\r");
  VisitCasino(f.g);
  EXPECT_TRUE(f.Sent().ends_with(BetScreen("1000", "Bob Lee", "300", "500") +
                                 "Sorry, your opponent doesn't have enough to match your bet!\r\n" + kPause +
                                 BetScreen("1000", "Bob Lee", "300", "") + LeaveQuestion("y")))
      << f.Sent();
  // The same cash as on arrival: no entry; both records are written all the same.
  EXPECT_FALSE(f.remote.dir.Exists("SKULKTON.LOG"));
  EXPECT_EQ(f.Record(3), crafted::Bytes(Bob()));
  EXPECT_EQ(f.Record(1), crafted::Bytes(CallerSaved(1000)));
}

// The numbers tried are his own, the first one past the last record, and one of eight digits. Each
// refusal has its own pause, so it takes an extra Enter before the list is drawn again.
TEST(VisitCasinoTest, RefusedNumbersShowTheListAgain) {
  CasinoFixture f;
  f.Type("\r1\r\r4\r\r12345678\r\r3\r\ry\r");
  VisitCasino(f.g);
  std::string list = ThreeList("2500");
  EXPECT_NE(f.Sent().find(list + ChoicePrompt("1") + "You can't play against yourself! Choose another player.\r\n" +
                          kPause + list + ChoicePrompt("4") + "That is not a valid opponent's number!\r\n" + kPause +
                          list + ChoicePrompt("12345678") + "That is not a valid opponent's number!\r\n" + kPause +
                          list + ChoicePrompt("3") + BetScreen("250", "Bob Lee", "300", "")),
            std::string::npos)
      << f.Sent();
}

// Record 1 is the caller, so the loop starts at 2 and each name carries its player number: P40 is
// player 40.
std::vector<crafted::Player> ManyPlayers(int count) {
  std::vector<crafted::Player> players = {Caller()};
  for (int n = 2; n <= count; ++n) {
    crafted::Player p;
    p.first = "P" + std::to_string(n);
    p.last = "X";
    p.cash = 0;
    players.push_back(p);
  }
  return players;
}

// Players 2 to 40 and the Dealer make 40 entries, or 20 full rows of two, so number 40 ends a row
// on the right and the pause follows it. The answer n drops the rest of the list and goes on to
// the opponent prompt.
TEST(VisitCasinoTest, TheListPausesAfterTheThirtyNinthStoredPlayer) {
  CasinoFixture f(ManyPlayers(45));
  f.Type("\rn\r\r\ry\r");
  VisitCasino(f.g);
  const std::string& sent = f.Sent();
  size_t more = sent.find(Padded(" 40. P40 X  $0", 39) + "\r\n\r\n{ 45 min. left } More: (H)elp? n");
  ASSERT_NE(more, std::string::npos) << sent;
  size_t choice = sent.find("{ 45 min. left } Choose your opponent's number", more + 40);
  ASSERT_NE(choice, std::string::npos);
  EXPECT_EQ(sent.find(" 41. ", more), std::string::npos);
  EXPECT_GT(sent.find("More:"), more);  // no earlier pause
}

// The answer ns lists the rest in one go, though 102 entries would fill more than two pages of 40.
// Numbers of one, two and three digits must end in the same column. Even numbers stand on the
// right, so 102 completes its row.
TEST(VisitCasinoTest, NonStopListsEveryPlayerRightAligned) {
  CasinoFixture f(ManyPlayers(102));
  f.Type("\rns\r\r\ry\r");
  VisitCasino(f.g);
  const std::string& sent = f.Sent();
  EXPECT_NE(sent.find(Padded("  9. P9 X  $0", 39) + "|" + Padded(" 10. P10 X  $0", 39) + "\r\n"), std::string::npos);
  EXPECT_NE(sent.find(Padded("101. P101 X  $0", 39) + "|" + Padded("102. P102 X  $0", 39) + "\r\n\r\n" +
                      ChoicePrompt("")),
            std::string::npos)
      << sent;
  EXPECT_EQ(sent.find("More:", sent.find("More:") + 1), std::string::npos);
}

// Goes through the street's command instead of calling VisitCasino, because the turn is taken
// there: a direct visit leaves the turns in the record as they were.
TEST(VisitCasinoTest, EnteringTheCasinoTakesATurnAndEndsAtTheStreetTop) {
  CasinoFixture f;
  f.g.places[records::kCasino] = VisitCasino;
  f.Type("\r\r\ry\r");
  EXPECT_EQ(street::StreetCommand(f.g, "e"), street::Next::kStreetTop);
  EXPECT_EQ(f.g.Player.TurnsLeft, 34);
  EXPECT_TRUE(f.Sent().ends_with(LeaveQuestion("y"))) << f.Sent();
}

// The loan is taken on choosing her, so leaving without a bet still changes her record. The
// caller's cash has not moved, so the game gets no log entry.
TEST(VisitCasinoTest, ABookedLoanIsWrittenBackEvenWithoutARound) {
  CasinoFixture f;
  f.Type("\r2\r\ry\r");
  VisitCasino(f.g);
  crafted::Player mary = Mary();
  mary.cash = 1000;
  mary.owed = 1500;
  mary.days = '7';
  EXPECT_EQ(f.Record(2), crafted::Bytes(mary));
  EXPECT_FALSE(f.remote.dir.Exists("SKULKTON.LOG"));
}

// She holds 500 of her own, so no loan mixes into the sums. The expected 200 is the stored 300
// with the table's change of -100 applied; writing the table's own figure over it could lose the
// other game.
TEST(VisitCasinoTest, AnotherNodesChangesToTheOpponentDuringTheGameSurvive) {
  crafted::Player flush = Mary();
  flush.cash = 500;
  CasinoFixture f({Caller(), flush, Bob()});
  ListRandom draws(Concat({CardDraws(8, 1), CardDraws(9, 0), CardDraws(13, 3), CardDraws(3, 2), CardDraws(2, 3),
                           CardDraws(14, 0), {Draw(1, 2)}}));
  f.s.random = &draws;
  f.Type("\r2\r");
  bool changed = false;
  f.remote.waiter.on_wait = [&] {
    // The flag lets the hook act once: a second run would write the file again and type the keys
    // twice.
    if (changed) return;
    changed = true;
    // Meanwhile a game on another node won 200 from her, and she moved on
    // and bought a house.
    crafted::Player theirs = flush;
    theirs.cash = 300;
    theirs.house = '3';
    theirs.location = 14;
    f.remote.dir.Write("SKULUSER", crafted::Bytes({Caller(), theirs, Bob()}));
    f.Type("100\rn\r\r\ry\r");
  };
  VisitCasino(f.g);
  ASSERT_TRUE(changed);
  // Both games land: 500 - 200 - 100.
  crafted::Player mary = flush;
  mary.cash = 200;
  mary.house = '3';
  mary.location = 14;
  EXPECT_EQ(f.Record(2), crafted::Bytes(mary));
  EXPECT_EQ(f.Record(1), crafted::Bytes(CallerSaved(350)));
  EXPECT_EQ(f.Log(), LogEntry(" played MARY Jones at baccarat and won $ 100."));
}

// Another node robs the caller of $150 while he sits at the bet prompt: the
// bet is held to what his record holds, the screens show that, and the
// game's log entry counts only what changed hands at the table.
TEST(VisitCasinoTest, ABetIsHeldToTheCashHisRecordHoldsWhenHeBets) {
  struct Case {
    const char* what;
    std::string keys;  // typed once he has been robbed
    std::string after_bet;
    float cash;  // as his record then holds it
    std::string log;
  } cases[] = {
      {"a bet of the cash he no longer has", "200\r\r\ry\r",
       "I'm sorry, you don't have enough to place that bet!\r\n" + kPause +
           BetScreen("100", "MARY Jones", "1000", "") + LeaveQuestion("y"),
       100, ""},
      {"a bet he still covers, won", "100\rn\r\r\ry\r",
       "\r\nYour first card is an eight of Hearts.\r\n", 200,
       LogEntry(" played MARY Jones at baccarat and won $ 100.")},
  };
  // Both cases start from the same robbery, 250 down to 100. The table's starting cash drops by
  // the same 150, so the refused bet leaves a difference of 0 and no entry, and the won bet gives
  // 200 - 100 = 100.
  for (const Case& c : cases) {
    CasinoFixture f;
    ListRandom draws(Concat({CardDraws(8, 1), CardDraws(9, 0), CardDraws(13, 3), CardDraws(3, 2), CardDraws(2, 3),
                             CardDraws(14, 0), {Draw(1, 2)}}));
    f.s.random = &draws;
    f.Type("\r2\r");
    f.Meanwhile([&] {
      crafted::Player robbed = Caller();
      robbed.cash = 100;
      f.remote.dir.Write("SKULUSER", crafted::Bytes({robbed, Mary(), Bob()}));
      f.Type(c.keys);
    });
    VisitCasino(f.g);
    std::string bet = c.keys.substr(0, 3);
    // The screen on which he types the bet still shows 250, because it was drawn before the
    // robbery.
    EXPECT_NE(f.Sent().find(BetScreen("250", "MARY Jones", "1000", bet) + c.after_bet), std::string::npos)
        << c.what << ": " << f.Sent();
    EXPECT_EQ(records::DecodePlayer(f.Record(1)).Cash, c.cash) << c.what;
    EXPECT_EQ(f.g.Player.Cash, c.cash) << c.what;
    EXPECT_EQ(f.Log(), c.log) << c.what;
  }
}

TEST(VisitCasinoTest, EveryPieceInItsColour) {
  CasinoFixture f({Caller(), Mary(), Bob()}, true);
  ListRandom draws(Concat({CardDraws(8, 1), CardDraws(9, 0), CardDraws(13, 3), CardDraws(3, 2), CardDraws(2, 3),
                           CardDraws(14, 0), {Draw(1, 2)}}));
  f.s.random = &draws;
  f.Type("\r2\r100\rn\r\r\ry\r");
  VisitCasino(f.g);
  // Bright ANSI colours, named by their first letters. The code is sent with each piece even when
  // the colour stays the same, so the expected texts hold codes that change nothing on the screen.
  const std::string G = "\x1b[1;32m", B = "\x1b[1;34m", R = "\x1b[1;31m", Y = "\x1b[1;33m", W = "\x1b[1;37m",
                    C = "\x1b[1;36m", M = "\x1b[1;35m";
  std::string enter = C + "(" + R + " <\xC4\xC4\xD9 " + C + ")";
  std::string minutes = W + "{" + G + " 45 min." + W + " left } ";
  // Without its codes an entry fills 39 columns: for Mary 5 for the number, 13 for the name and 21
  // for the amount. The Dealer's two blanks belong to his red name, a stored player's to the
  // yellow amount.
  std::string list = C + " User number, name and score.            User number, name and score.\r\n" + M +
                     std::string(39, '-') + "+" + std::string(39, '-') + "\r\n" + W + "  0. " + R + "The Dealer  " + Y +
                     Padded("$2500", 22) + M + "|" + W + "  2. " + R + "MARYANN Jones" + Y + Padded("  $0", 21) +
                     "\r\n" + W + "  3. " + R + "Bob Lee" + Y + Padded("  $300", 27) + M + "|" + G + "\r\n" + G +
                     "\r\n" + minutes + B + "Choose your opponent's number " + enter + B + "=0? ";
  // Typed keys are echoed one by one, each with its own colour code, so 100 is three pieces. Empty
  // lines are sent in green. Centre(19) counts the remark's 17 characters and its two quotation
  // marks.
  std::string round =
      minutes + R + "You currently have $" + Y + "250" + R + " to bet with.\r\n" + R +
      "Your opponent, MARY Jones, has $" + W + "1000" + R + " left to play with.\r\n" + Y + "Place your bet now " +
      enter + Y + "=leave? " + M + "$" + M + "1" + M + "0" + M + "0" + M + "\r\n" + G + "\r\n" + B +
      "Your first card is " + W + "an eight of Hearts" + B + ".\r\n" + B + "Your second card is " + W +
      "a nine of Spades" + B + ".\r\n" + C + "The total for your two cards is" + R + " 7" + C + ".\r\n" + G + "\r\n" +
      minutes + Y + "Take another (third) card " + enter + Y + "=no? " + M + "n" + M + "\r\n" + C +
      "The final total this round for you is" + R + " 7" + C + ".\r\n" + G + "\r\n" + W +
      "MARY Jones's first card is " + G + "a three of Diamonds" + W + ".\r\n" + W + "MARY Jones's second card is " + G +
      "a two of Clubs" + W + ".\r\n" + R + "MARY Jones declines to take a third card.\r\n" + B +
      "The total after this round for MARYANN is" + C + " 5" + B + ".\r\n" + G + "\r\n" + W +
      "The winner this round is ... " + M + "you" + W + "!\r\n" + G + "\r\n" + C + Centre(19) +
      "\"Deal again, punk!\"\r\n";
  std::string leave = W + "Leave the " + B + "Marrowick Software" + W + " casino now " + enter + W + "=no? ";
  EXPECT_NE(f.Sent().find(R + "Shuffling the six decks of cards " + R + "." + R + "."), std::string::npos);
  EXPECT_NE(f.Sent().find(list), std::string::npos) << f.Sent();
  EXPECT_NE(f.Sent().find(round), std::string::npos) << f.Sent();
  EXPECT_NE(f.Sent().find(leave), std::string::npos) << f.Sent();
}

// The whole call of a returning caller who walks into the casino, sits at
// the table of `opponent` (the second stored player) and bets `stake`;
// the call then ends with the script, by a hang-up or by the keyboard
// time-out.
void PlayAtTheTableOf(testing_support::DoorHarness& door, const crafted::Player& opponent, ListRandom& draws,
                      const std::string& stake, bool hang_up) {
  door.WriteDropFile(testing_support::DropFileFields{});
  door.dir.Write("SKULBRAG", "brag\r\n");
  door.dir.Write("Casino.TXT", "The casino.\r\n");
  crafted::Player caller = Caller();
  caller.date = "12-19-1990";
  door.dir.Write("SKULUSER", crafted::Bytes({caller, opponent}));
  door.session.random = &draws;
  // The leading Enters pass the arrival, e enters the casino, the next Enter ends the shuffle
  // pause and 2 picks the opponent. The keys run out after the stake, so the first prompt left
  // without an answer is the one about the third card.
  door.script = "\r\r\r\re\r\r2\r" + stake + "\r";
  door.hang_up_when_done = hang_up;
  street::PlaceTable places;
  places[records::kCasino] = VisitCasino;
  door.Run([&places](door::Session& s) { street::ArrivePlayer(s, platform::SystemDataIo(), places); });
}

// A caller who is gone after his cards are dealt, by a hang-up or a
// time-out, has the round played out as if he had said no to a third card
// and left: the money moves, the game is logged and both records are saved.
TEST(VisitCasinoTest, ARoundDealtIsSettledWhenTheCallEndsAtTheThirdCardQuestion) {
  const std::string question = "{ 45 min. left } Take another (third) card ( Enter )=no? ";
  // After a hang-up the text must stop at the question. The time-out first warns and asks again,
  // and there only the beginning of the text is checked.
  struct Case {
    const char* ending;
    bool hang_up;
    std::string after_question;  // what the caller gets after it, "" for nothing
  } cases[] = {
      {"hang-up", true, ""},
      {"keyboard time-out", false,
       "\r\nYou have 60 seconds to press a key, or the city sends you home.\r\n" + question +
           "\r\n\r\nKeyboard timeout!\a\r\n\r\n"},
  };
  for (const Case& c : cases) {
    testing_support::DoorHarness door;
    // Mary's cards come from the list although the caller never sees them: Settle deals them when
    // the call ends. No remark draw follows, since PlayRound asks for one only after it has shown
    // the winner.
    ListRandom draws(Concat({CardDraws(8, 1), CardDraws(9, 0), CardDraws(13, 3),    // the caller's 7
                             CardDraws(3, 2), CardDraws(2, 3), CardDraws(14, 0)}));  // Mary's 5, she stands
    PlayAtTheTableOf(door, Mary(), draws, "100", c.hang_up);

    const std::string& sent = door.Sent();
    const std::string total = "The total for your two cards is 7.\r\n\r\n" + question;
    size_t asked = sent.find(total);
    ASSERT_NE(asked, std::string::npos) << c.ending << ": " << sent;
    std::string after = sent.substr(asked + total.size());
    if (c.after_question.empty()) {
      EXPECT_EQ(after, "") << c.ending;
    } else {
      EXPECT_TRUE(after.starts_with(c.after_question)) << c.ending << ": " << after;
    }
    std::string users = door.dir.Read("SKULUSER");
    records::PlayerRecord saved = records::DecodePlayer(users.substr(0, 70));
    EXPECT_EQ(saved.Cash, 350) << c.ending;
    EXPECT_EQ(saved.TurnsLeft, 34) << c.ending;
    crafted::Player mary = Mary();
    mary.cash = 900;
    mary.owed = 1500;
    mary.days = '7';
    EXPECT_EQ(users.substr(70), crafted::Bytes(mary)) << c.ending;
    EXPECT_TRUE(door.dir.Read("SKULKTON.LOG").ends_with("JOHN Smith played MARY Jones at baccarat and won $ 100.\r\n"))
        << c.ending << ": " << door.dir.Read("SKULKTON.LOG");
  }
}

// Cleaned out by the round the caller never saw: the log says so.
TEST(VisitCasinoTest, ARoundThatCleansTheCallerOutWhileHeIsGoneIsLoggedSo) {
  testing_support::DoorHarness door;
  // A one and a ten count 1 against Bob's nine and ten for 9. The stake is the caller's whole 250,
  // so he ends with 0 and Bob with 300 + 250 = 550.
  ListRandom draws(Concat({CardDraws(1, 1), CardDraws(10, 0), CardDraws(13, 3),   // the caller's 1
                           CardDraws(9, 2), CardDraws(10, 3), CardDraws(14, 0)}));  // Bob's 9
  PlayAtTheTableOf(door, Bob(), draws, "250", true);
  std::string users = door.dir.Read("SKULUSER");
  EXPECT_EQ(records::DecodePlayer(users.substr(0, 70)).Cash, 0);
  crafted::Player bob = Bob();
  bob.cash = 550;
  EXPECT_EQ(users.substr(70), crafted::Bytes(bob));
  EXPECT_TRUE(door.dir.Read("SKULKTON.LOG").ends_with("JOHN Smith was cleaned out at baccarat by Bob Lee (losing $ 250)\r\n"))
      << door.dir.Read("SKULKTON.LOG");
}

}  // namespace
}  // namespace scenes
