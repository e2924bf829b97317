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

// The player's cards; returns his final total.
int PlayerHand(door::Session& s) {
  Hand hand = DealThreeCards(*s.random);
  door::SendEmptyLine(s);
  SendCard(s, Color::kBlue, "Your first card is ", hand[0], Color::kWhite);
  SendCard(s, Color::kBlue, "Your second card is ", hand[1], Color::kWhite);
  int total = AddCard(hand[0].Value, hand[1].Value);
  SendTotal(s, Color::kCyan, "The total for your two cards is", total, Color::kRed);
  door::ShowTimeLeft(s);
  if (door::FirstLetter(door::AskWithDefault(s, Color::kYellow, "Take another (third) card ", "=no? ")) == "y") {
    SendCard(s, Color::kBlue, "You take a third card, it's ", hand[2], Color::kWhite);
    total = AddCard(total, hand[2].Value);
  }
  SendTotal(s, Color::kCyan, "The final total this round for you is", total, Color::kRed);
  return total;
}

// The opponent's cards against the player's `player_total`; returns its
// final total.
int OpponentHand(door::Session& s, const Opponent& o, int player_total) {
  Hand hand = DealThreeCards(*s.random);
  SendCard(s, Color::kWhite, o.DisplayName + "'s first card is ", hand[0], Color::kGreen);
  SendCard(s, Color::kWhite, o.DisplayName + "'s second card is ", hand[1], Color::kGreen);
  int total = AddCard(hand[0].Value, hand[1].Value);
  if (OpponentThirdCard(total, player_total, o.StopCard) == ThirdCard::kDeclines) {
    door::SendLine(s, Color::kRed, o.DisplayName + " declines to take a third card.");
  } else {
    door::SendLine(s, Color::kRed, o.DisplayName + " takes another card!");
    SendCard(s, Color::kWhite, "It is ", hand[2], Color::kGreen);
    total = AddCard(total, hand[2].Value);
  }
  SendTotal(s, Color::kBlue, "The total after this round for " + o.FirstWord + " is", total, Color::kCyan);
  return total;
}

void PlayRound(street::Game& g, Opponent& o, float bet) {
  door::Session& s = g.session;
  if (bet > o.Money) {
    door::SendLine(s, Color::kWhite, "Sorry, your opponent doesn't have enough to match your bet!");
    door::PauseForEnter(s);
    return;
  }
  int player_total = PlayerHand(s);
  int opponent_total = OpponentHand(s, o, player_total);
  Stakes stakes{g.Player.Cash, o.Money};
  std::string winner = SettleRound(player_total, opponent_total, bet, o.DisplayName, stakes);
  g.Player.Cash = stakes.Cash;
  o.Money = stakes.Money;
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

void CleanedOutOpponent(street::Game& g, const Table& t) {
  door::Session& s = g.session;
  door::SendCentered(s, Color::kWhite, "Congratulations! You have just cleaned out your opponent!");
  door::SendEmptyLine(s);
  door::SendCentered(s, Color::kRed, "Enter the casino again if you wish to play someone else!");
  door::PauseForEnter(s);
  Log(g, " cleaned out " + t.opponent.DisplayName + " at baccarat (winning $" + records::NumberText(t.StartMoney) +
             ")");
}

void ThrownOut(street::Game& g, const Table& t) {
  door::Session& s = g.session;
  door::SendCentered(s, Color::kWhite, "Sorry, buster! You're out of money!");
  door::SendEmptyLine(s);
  door::SendCentered(s, Color::kRed, "The " + Software() + " casino's bouncers come and throw you out!");
  door::PauseForEnter(s);
  Log(g, " was cleaned out at baccarat by " + t.opponent.DisplayName + " (losing $" +
             records::NumberText(t.StartCash) + ")");
}

void LogPlayed(street::Game& g, const Table& t) {
  float difference = g.Player.Cash - t.StartCash;
  if (difference == 0) return;
  // The amount goes without its sign: "lost" says which way it went.
  Log(g, " played " + t.opponent.DisplayName + " at baccarat and " + (difference > 0 ? "won" : "lost") + " $" +
             records::NumberText(std::fabs(difference)) + ".");
}

// The betting loop, until one of its three endings.
void Play(street::Game& g, Table& t) {
  door::Session& s = g.session;
  Opponent& o = t.opponent;
  for (;;) {
    door::NewScreen(s);
    if (o.Money <= 0) return CleanedOutOpponent(g, t);
    if (g.Player.Cash <= 0) return ThrownOut(g, t);
    door::ShowTimeLeft(s);
    door::SendText(s, Color::kRed, "You currently have $");
    door::SendText(s, Color::kYellow, Money(g.Player.Cash));
    door::SendLine(s, Color::kRed, " to bet with.");
    door::SendText(s, Color::kRed, "Your opponent, " + o.DisplayName + ", has $");
    door::SendText(s, Color::kWhite, Money(o.Money));
    door::SendLine(s, Color::kRed, " left to play with.");
    float bet = AskBet(s);
    if (bet > g.Player.Cash) {
      door::SendLine(s, Color::kWhite, "I'm sorry, you don't have enough to place that bet!");
      door::PauseForEnter(s);
    } else if (bet > 0) {
      PlayRound(g, o, bet);
    } else if (AsksToLeave(s)) {
      return LogPlayed(g, t);
    }
  }
}

}  // namespace

street::Next VisitCasino(street::Game& g) {
  door::Session& s = g.session;
  street::PlaceGreeting(g, false);
  Shuffle(s);
  Table t{ChooseOpponent(g)};
  t.StartCash = g.Player.Cash;
  t.StartMoney = t.opponent.Money;
  Play(g, t);
  if (t.opponent.Number != 0) {
    // Both sides of the game land together.
    SaveOpponent(g, t.opponent);
    street::SavePlayer(g);
  }
  return street::Next::kStreetTop;
}

}  // namespace scenes
