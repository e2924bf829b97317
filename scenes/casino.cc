#include "scenes/casino.h"

#include <cmath>
#include <string>

#include "door/input.h"
#include "door/output.h"
#include "door/program.h"
#include "door/time_check.h"
#include "records/event_log.h"
#include "records/number_text.h"
#include "scenes/baccarat.h"
#include "scenes/cards.h"
#include "scenes/opponent.h"
#include "scenes/opponent_list.h"
#include "scenes/remarks.h"
#include "street/place_greeting.h"
#include "street/unfinished_act.h"

namespace scenes {
namespace {

using door::Color;

constexpr int kShuffleDots = 10;

// One visit's table: the opponent and what both sides started with.
struct Table {
  Opponent opponent;
  float StartCash = 0;
  float StartMoney = 0;
};

std::string Money(float amount) { return records::NoSpaces(records::NumberText(amount)); }

std::string Software() { return std::string(door::MakerName) + " Software"; }

void Shuffle(door::Session& s) {
  door::SendText(s, Color::kRed, "Shuffling the six decks of cards ");
  for (int i = 0; i < kShuffleDots; ++i) {
    door::Delay(s, s.site.DotDelayMs);
    door::SendText(s, Color::kRed, ".");
  }
  door::SendEmptyLine(s);
  door::PauseForEnter(s);
}

void SendCard(door::Session& s, Color color, const std::string& before, const Card& card, Color card_color) {
  door::SendText(s, color, before);
  door::SendText(s, card_color, card.Name);
  door::SendLine(s, color, ".");
}

void SendTotal(door::Session& s, Color color, const std::string& text, int total, Color number_color) {
  door::SendText(s, color, text);
  door::SendText(s, number_color, records::NumberText(total));
  door::SendLine(s, color, ".");
  door::SendEmptyLine(s);
}

// One round: the bet, the cards dealt so far and whether the money moved.
struct Round {
  float bet = 0;
  int player_total = 0;  // his two cards, then with the third if he takes it
  bool opponent_dealt = false;
  Hand opponent;
  bool settled = false;
};

// The opponent's final total with `hand` against the player's; `third`
// says whether it took its third card.
int OpponentTotal(const Hand& hand, int player_total, int stop_card, ThirdCard& third) {
  int total = AddCard(hand[0].Value, hand[1].Value);
  third = OpponentThirdCard(total, player_total, stop_card);
  return third == ThirdCard::kTakes ? AddCard(total, hand[2].Value) : total;
}

void DealOpponent(door::Session& s, Round& r) {
  if (r.opponent_dealt) return;
  r.opponent = DealThreeCards(*s.random);
  r.opponent_dealt = true;
}

// Deals the opponent's cards if they are not yet dealt, moves the bet and
// returns the winner.
std::string Settle(street::Game& g, Opponent& o, Round& r) {
  DealOpponent(g.session, r);
  ThirdCard third;
  int opponent_total = OpponentTotal(r.opponent, r.player_total, o.StopCard, third);
  Stakes stakes{g.Player.Cash, o.Money};
  std::string winner = SettleRound(r.player_total, opponent_total, r.bet, o.DisplayName, stakes);
  g.Player.Cash = stakes.Cash;
  o.Money = stakes.Money;
  r.settled = true;
  return winner;
}

// The player's cards, up to his final total.
void PlayerHand(door::Session& s, Round& r) {
  Hand hand = DealThreeCards(*s.random);
  door::SendEmptyLine(s);
  SendCard(s, Color::kBlue, "Your first card is ", hand[0], Color::kWhite);
  SendCard(s, Color::kBlue, "Your second card is ", hand[1], Color::kWhite);
  r.player_total = AddCard(hand[0].Value, hand[1].Value);
  SendTotal(s, Color::kCyan, "The total for your two cards is", r.player_total, Color::kRed);
  door::ShowTimeLeft(s);
  if (door::FirstLetter(door::AskWithDefault(s, Color::kYellow, "Take another (third) card ", "=no? ")) == "y") {
    r.player_total = AddCard(r.player_total, hand[2].Value);
    SendCard(s, Color::kBlue, "You take a third card, it's ", hand[2], Color::kWhite);
  }
  SendTotal(s, Color::kCyan, "The final total this round for you is", r.player_total, Color::kRed);
}

// The opponent's cards against the player's final total.
void OpponentHand(door::Session& s, const Opponent& o, Round& r) {
  DealOpponent(s, r);
  const Hand& hand = r.opponent;
  ThirdCard third;
  int total = OpponentTotal(hand, r.player_total, o.StopCard, third);
  SendCard(s, Color::kWhite, o.DisplayName + "'s first card is ", hand[0], Color::kGreen);
  SendCard(s, Color::kWhite, o.DisplayName + "'s second card is ", hand[1], Color::kGreen);
  if (third == ThirdCard::kDeclines) {
    door::SendLine(s, Color::kRed, o.DisplayName + " declines to take a third card.");
  } else {
    door::SendLine(s, Color::kRed, o.DisplayName + " takes another card!");
    SendCard(s, Color::kWhite, "It is ", hand[2], Color::kGreen);
  }
  SendTotal(s, Color::kBlue, "The total after this round for " + o.FirstWord + " is", total, Color::kCyan);
}

void PlayRound(street::Game& g, Opponent& o, float bet) {
  door::Session& s = g.session;
  if (bet > o.Money) {
    door::SendLine(s, Color::kWhite, "Sorry, your opponent doesn't have enough to match your bet!");
    door::PauseForEnter(s);
    return;
  }
  Round r;
  r.bet = bet;
  // Once the cards are dealt the round is played out, even by a caller who
  // is gone: a third card he was asked about and never answered is a no.
  street::UnfinishedAct finish(g, [&g, &o, &r] {
    if (!r.settled) Settle(g, o, r);
  });
  PlayerHand(s, r);
  OpponentHand(s, o, r);
  std::string winner = Settle(g, o, r);
  finish.Close();
  door::SendText(s, Color::kWhite, "The winner this round is ... ");
  door::SendText(s, Color::kMagenta, winner);
  door::SendLine(s, Color::kWhite, "!");
  if (winner == "you") {
    // A remark file that is missing or empty leaves the loser speechless.
    std::string remark = DrawRemark(g.io, *s.random, o.Trait);
    if (!remark.empty()) {
      door::SendEmptyLine(s);
      door::SendCentered(s, Color::kCyan, remark);
    }
  }
  door::PauseForEnter(s);
}

// The bet typed at the prompt: its first seven characters, rounded down.
float AskBet(door::Session& s) {
  // The default and the dollar sign the answer follows are in two colours.
  door::SendText(s, Color::kYellow, "Place your bet now ");
  door::SendText(s, Color::kCyan, "(");
  door::SendText(s, Color::kRed, s.screen.EnterSymbol);
  door::SendText(s, Color::kCyan, ")");
  door::SendText(s, Color::kYellow, "=leave? ");
  std::string typed = door::Ask(s, Color::kMagenta, "$");
  return static_cast<float>(std::floor(records::LeadingNumber(records::CutAmountAnswer(typed))));
}

bool AsksToLeave(door::Session& s) {
  door::SendEmptyLine(s);
  door::SendText(s, Color::kWhite, "Leave the ");
  door::SendText(s, Color::kBlue, Software());
  return door::FirstLetter(door::AskWithDefault(s, Color::kWhite, " casino now ", "=no? ")) == "y";
}

void Log(street::Game& g, const std::string& event_line) {
  records::AppendLogEntry(g.io, *g.session.clock, g.session.CallerName + event_line);
}

void CleanedOutOpponent(door::Session& s) {
  door::SendCentered(s, Color::kWhite, "Congratulations! You have just cleaned out your opponent!");
  door::SendEmptyLine(s);
  door::SendCentered(s, Color::kRed, "Enter the casino again if you wish to play someone else!");
  door::PauseForEnter(s);
}

void ThrownOut(door::Session& s) {
  door::SendCentered(s, Color::kWhite, "Sorry, buster! You're out of money!");
  door::SendEmptyLine(s);
  door::SendCentered(s, Color::kRed, "The " + Software() + " casino's bouncers come and throw you out!");
  door::PauseForEnter(s);
}

// The log entry of the game as the table stands: the opponent cleaned out,
// the caller cleaned out, or what he won or lost (nothing when even).
void LogGame(street::Game& g, const Table& t) {
  const std::string& name = t.opponent.DisplayName;
  if (t.opponent.Money <= 0) {
    return Log(g, " cleaned out " + name + " at baccarat (winning $" + records::NumberText(t.StartMoney) + ")");
  }
  if (g.Player.Cash <= 0) {
    return Log(g, " was cleaned out at baccarat by " + name + " (losing $" + records::NumberText(t.StartCash) + ")");
  }
  float difference = g.Player.Cash - t.StartCash;
  if (difference == 0) return;
  // The amount goes without its sign: "lost" says which way it went.
  Log(g, " played " + name + " at baccarat and " + (difference > 0 ? "won" : "lost") + " $" +
             records::NumberText(std::fabs(difference)) + ".");
}

// Leaving the table: the game's log entry and the stored opponent's record.
void LeaveTable(street::Game& g, const Table& t) {
  LogGame(g, t);
  SaveOpponent(g, t.opponent);
}

// The cash shown and bet with is the cash as it stands: another node may
// have robbed him at the table. What it took is no part of the game.
void BringInCash(street::Game& g, Table& t) {
  float before = g.Player.Cash;
  street::BringInRecord(g);
  t.StartCash += g.Player.Cash - before;
}

// The betting loop, until one of its three endings.
void Play(street::Game& g, Table& t) {
  door::Session& s = g.session;
  Opponent& o = t.opponent;
  for (;;) {
    BringInCash(g, t);
    door::NewScreen(s);
    if (o.Money <= 0) return CleanedOutOpponent(s);
    if (g.Player.Cash <= 0) return ThrownOut(s);
    door::ShowTimeLeft(s);
    door::SendText(s, Color::kRed, "You currently have $");
    door::SendText(s, Color::kYellow, Money(g.Player.Cash));
    door::SendLine(s, Color::kRed, " to bet with.");
    door::SendText(s, Color::kRed, "Your opponent, " + o.DisplayName + ", has $");
    door::SendText(s, Color::kWhite, Money(o.Money));
    door::SendLine(s, Color::kRed, " left to play with.");
    float bet = AskBet(s);
    BringInCash(g, t);
    if (bet > g.Player.Cash) {
      door::SendLine(s, Color::kWhite, "I'm sorry, you don't have enough to place that bet!");
      door::PauseForEnter(s);
    } else if (bet > 0) {
      PlayRound(g, o, bet);
    } else if (AsksToLeave(s)) {
      return;
    }
  }
}

}  // namespace

street::Next VisitCasino(street::Game& g) {
  door::Session& s = g.session;
  street::PlaceGreeting(g, false);
  Shuffle(s);
  // The Dealer's bank goes by the cash he holds now.
  street::BringInRecord(g);
  Table t{ChooseOpponent(g)};
  t.StartCash = g.Player.Cash;
  t.StartMoney = t.opponent.Money;
  {
    // A call that ends at the table leaves it as the caller would have.
    street::UnfinishedAct leave(g, [&g, &t] { LeaveTable(g, t); });
    Play(g, t);
  }
  LeaveTable(g, t);
  // Both sides of the game land together.
  if (t.opponent.Number != 0) street::SavePlayer(g);
  return street::Next::kStreetTop;
}

}  // namespace scenes
