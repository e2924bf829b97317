/*
 * Brings a caller into the game and hands him to the street loop. ArrivePlayer builds the Game and
 * Arrive looks the caller up: a stored player is claimed, loaded and shown his news and status,
 * while an unknown one gets starting values, answers the settings questions and is appended. Both
 * ways yield the Next that RunStreet starts from. HookSave runs once the player has a record in
 * the file, so a call that breaks off later can still be saved, and a new player who leaves before
 * that adds nothing.
 */
#include "street/arrival.h"

#include <cmath>

#include "door/exit_path.h"
#include "door/input.h"
#include "door/output.h"
#include "door/program.h"
#include "door/text_file.h"
#include "door/time_check.h"
#include "platform/failure.h"
#include "records/number_text.h"
#include "records/player_fields.h"
#include "records/player_merge.h"
#include "street/away_news.h"
#include "street/standings.h"
#include "street/street_loop.h"
#include "street/unfinished_act.h"

namespace street {
namespace {

using door::Color;

// The door's hook points at the game on this function's stack; it must not
// outlive it.
class SaveHook {
 public:
  explicit SaveHook(door::Session& s) : s_(s) {}
  // Clears the hook whichever way the call ends, an exception included. Setting it is left to
  // HookSave, since at construction there is no player to save yet.
  ~SaveHook() { s_.SavePlayer = nullptr; }
  SaveHook(const SaveHook&) = delete;
  SaveHook& operator=(const SaveHook&) = delete;

 private:
  door::Session& s_;
};

void HookSave(Game& g) {
  g.session.SavePlayer = [&g] {
    // Open acts are finished first because they may still change the player; saved the other way
    // round, the record would miss what they do.
    FinishOpenActs(g);
    SavePlayer(g);
  };
}

// The typed answer, or `empty_answer` for an empty line.
std::string OrDefault(std::string typed, const std::string& empty_answer) {
  return typed.empty() ? empty_answer : typed;
}

// Rounds down, so 650.9 counts as 650. Text without a leading number comes out as 0, which the
// callers' range checks then refuse.
double WholePart(std::string_view answer) { return std::floor(records::LeadingNumber(answer)); }

std::string Whole(float amount) { return std::to_string(static_cast<int>(amount)); }

constexpr records::Valid kStopRange = records::ValidRange("StopCard");
constexpr records::Valid kLoanRange = records::ValidRange("MaxLoan");
constexpr records::Valid kTraitRange = records::ValidRange("Trait");

bool InRange(double value, const records::Valid& range) { return value >= range.low && value <= range.high; }

// The settings offered at each question and taken on Enter or after a
// refused answer: a new player's are the game's; a player changing his
// keeps what he has, unless his record holds something out of range.
struct Defaults {
  int stop = 9;
  int loan = 1000;
  int trait = 3;
};

// Each setting is checked by itself: a stored stop card of 0 is offered as 9, while a valid loan
// of 600 beside it is still offered as 600.
Defaults DefaultsFor(const Game& g) {
  Defaults d;
  if (!g.UpdateMode) return d;
  const records::PlayerRecord& p = g.Player;
  if (InRange(p.StopCard, kStopRange)) d.stop = static_cast<int>(p.StopCard);
  if (InRange(p.MaxLoan, kLoanRange)) d.loan = static_cast<int>(p.MaxLoan);
  if (InRange(p.Trait, kTraitRange)) d.trait = static_cast<int>(p.Trait);
  return d;
}

void AskStopCard(Game& g, const Defaults& d) {
  door::Session& s = g.session;
  std::string shown = std::to_string(d.stop);
  double& stop = g.Player.StopCard;
  // Only the first character of the answer counts, so 10 is taken as 1 and accepted. An empty line
  // becomes the shown default before it is parsed, and so passes through the same checks as a
  // typed one.
  stop = WholePart(OrDefault(door::FirstLetter(door::AskWithDefault(
                                 s, Color::kYellow, "Score to stop taking cards when played against ", "=" + shown + "? ")),
                             shown));
  if (stop > kStopRange.high) {
    door::SendLine(s, Color::kBlue, "Sorry, amount specified is too high! Defaulting to " + shown + ".");
    stop = d.stop;
  } else if (stop < kStopRange.low) {
    door::SendLine(s, Color::kBlue, "Sorry, amount specified is too low! Defaulting to " + shown + ".");
    stop = d.stop;
  }
}

void AskMaxLoan(Game& g, const Defaults& d) {
  door::Session& s = g.session;
  std::string shown = std::to_string(d.loan);
  std::string answer =
      OrDefault(door::AskWithDefault(s, Color::kYellow, "Amt to borrow from loan sharks ", "=" + shown + "? $"), shown);
  float& loan = g.Player.MaxLoan;
  constexpr auto kLow = static_cast<float>(kLoanRange.low), kHigh = static_cast<float>(kLoanRange.high);
  // A refused amount becomes the limit it overstepped, not the default offered: with limits of 500
  // and 1000, -5 gives 500 and 2500 gives 1000.
  loan = static_cast<float>(WholePart(records::CutAmountAnswer(answer)));
  if (loan < kLow) {
    door::SendLine(s, Color::kBlue, "Sorry, amount specified is too low! Defaulting to $" + Whole(kLow) + ".");
    loan = kLow;
  }
  if (loan > kHigh) {
    door::SendLine(s, Color::kBlue, "Sorry, amount specified is too high! Defaulting to $" + Whole(kHigh) + ".");
    loan = kHigh;
  }
}

void AskTrait(Game& g, const Defaults& d) {
  door::Session& s = g.session;
  std::string shown = std::to_string(d.trait) + ". " + records::TraitName(d.trait);
  double& trait = g.Player.Trait;
  trait = WholePart(OrDefault(door::FirstLetter(door::AskWithDefault(
                                  s, Color::kYellow, "Which trait best suits your character ", "=" + shown + "? ")),
                              std::to_string(d.trait)));
  if (!InRange(trait, kTraitRange)) {
    door::SendLine(s, Color::kBlue, "Sorry, that's not an option. Defaulting to " + shown + "!");
    trait = d.trait;
  }
}

// Appends a new player, or rewrites the record of one already in the file.
void WriteDown(Game& g) {
  if (g.UpdateMode) {
    SavePlayerKeepDate(g);
    return;
  }
  records::RecordFile file = records::OpenPlayerFile(g.io, g.NetworkMode);
  // The record lands wherever the end of the file is at this moment, which
  // is past PlayerCount when another node has added a player meanwhile.
  g.PlayerNo = records::AppendPlayer(file, g.Player, g.session.CallerFirstName, g.session.CallerLastName);
  // Read back so that the player in memory and the base that later saves are merged against both
  // start from what the file really holds.
  g.Player = g.PlayerBase = records::ReadPlayer(file, g.PlayerNo);
  file.Close();
  // With 4 players counted and one added by another node since, this record is number 6: the
  // larger of 5 and 6 keeps the count from falling below the player's own number.
  g.PlayerCount = std::max(g.PlayerCount + 1, g.PlayerNo);
  g.OnLine.Take(g.io, g.PlayerNo);  // a record new this moment is nobody else's
  // Comes last, because a save needs PlayerNo and PlayerBase. A caller lost during the questions
  // has no hook yet and leaves no record.
  HookSave(g);
}

void StartNewPlayer(Game& g) {
  records::PlayerRecord& p = g.Player;
  // Starts from a blank record, so that nothing left in the Game reaches the new player; fields
  // not set below keep the record's own defaults.
  p = records::PlayerRecord{};
  p.FirstName = g.session.CallerFirstName;
  p.LastName = g.session.CallerLastName;
  p.Cash = 250;
  p.SpareFlag = "Y";
  p.LastDateOn = Today(g);
  p.HasAlarm = "N";
  p.Location = records::kCasino;
  p.TurnsLeft = records::kDailyTurns;
  g.Level = 0;
}

void SendWelcome(door::Session& s) {
  std::string maker = std::string(door::MakerName) + " Software";
  std::string rest = "'s " + std::string(door::ProgramTitle) + ", ";
  // The line goes out in five pieces for its colors, so the whole is put together only to measure
  // the blanks that center it. It must match the pieces sent below.
  std::string whole = "Welcome to " + maker + rest + s.CallerFirstName + "!";
  door::SendText(s, Color::kWhite, door::CenterBlanks(whole) + "Welcome to ");
  door::SendText(s, Color::kGreen, maker);
  door::SendText(s, Color::kWhite, rest);
  door::SendText(s, Color::kRed, s.CallerFirstName);
  door::SendLine(s, Color::kWhite, "!");
}

Next NewPlayer(Game& g) {
  door::Session& s = g.session;
  door::SendLine(s, Color::kRed, " not found!");
  door::PauseForEnter(s);
  door::NewScreen(s);
  StartNewPlayer(g);
  SendWelcome(s);
  door::ShowFile(s, "NEWPLAY.1", false);
  return AskPlayerSettings(g);
}

Next FoundPlayer(Game& g) {
  door::Session& s = g.session;
  // Set before anything is sent, so a caller who hangs up during the news or the status screen is
  // saved as well.
  HookSave(g);
  ComputeRank(g);
  door::SendLine(s, Color::kCyan, " found!");
  ShowWhileAway(g);
  if (g.Player.Cash <= 0) {
    door::SendEmptyLine(s);
    door::SendCentered(s, Color::kMagenta, "Uh-oh! You don't have any liquid money, better go to the loan sharks!");
    door::PauseForEnter(s);
  }
  door::SendEmptyLine(s);
  StatusScreen(g, true, true);
  return Next::kStreetTop;
}

Next Arrive(Game& g) {
  door::Session& s = g.session;
  records::RecordFile file = records::OpenPlayerFile(g.io, g.NetworkMode);
  records::FoundPlayer found = records::FindPlayer(file, s.CallerFirstName, s.CallerLastName, Today(g),
                                                   [&s](int dots) { door::SendTextRepeated(s, Color::kWhite, ".", dots); });
  file.Close();
  g.PlayerCount = found.PlayerCount;
  g.CrimeLordName = found.CrimeLordName;
  if (!found.found) return NewPlayer(g);
  g.PlayerNo = found.PlayerNo;
  if (!g.OnLine.Take(g.io, g.PlayerNo)) {
    // Two calls on one player would each spend his day on its own copy.
    door::SendLine(s, Color::kCyan, " found!");
    door::SendEmptyLine(s);
    door::SendLine(s, Color::kRed, "You are already in the city on another node!");
    door::ReturnToBoard(s);
  }
  // The player may already differ from the stored record, by a new day's turns for instance.
  // Keeping the stored form as the base lets the save see that difference and write it.
  g.Player = found.player;
  g.PlayerBase = found.stored;
  return FoundPlayer(g);
}

}  // namespace

void ArrivePlayer(door::Session& s, platform::DataIo& io, const PlaceTable& places) {
  // The Game is declared before the hook and therefore destroyed after it, so SavePlayer is
  // cleared while the Game it refers to still exists.
  Game g(s, io, places);
  SaveHook hook(s);
  try {
    RunStreet(g, Arrive(g));
  } catch (const platform::Failure& failure) {
    // Trapped here rather than by the door, so that the game is still
    // alive should the way out save the player.
    door::TrapError(s, failure.number(), failure.location(), failure.what());
  }
}

Next AskPlayerSettings(Game& g) {
  door::Session& s = g.session;
  // Taken before the first question, because the questions write their answers straight into
  // g.Player.
  Defaults defaults = DefaultsFor(g);
  door::SendEmptyLine(s);
  door::ShowTimeLeft(s);
  AskStopCard(g, defaults);
  door::ShowFile(s, "NEWPLAY.2", false);
  door::ShowTimeLeft(s);
  AskMaxLoan(g, defaults);
  door::ShowFile(s, "NEWPLAY.3", false);
  door::ShowTimeLeft(s);
  AskTrait(g, defaults);
  door::SendEmptyLine(s);
  door::SendText(s, Color::kWhite, "Writing down your info, " + s.CallerFirstName + " ...");
  // Stands between the two halves of the message, so " done!" is sent only after the record has
  // been written.
  WriteDown(g);
  door::SendLine(s, Color::kRed, " done!");
  door::PauseForEnter(s);
  StatusScreen(g, false, true);
  return Next::kStreetTop;
}

}  // namespace street
