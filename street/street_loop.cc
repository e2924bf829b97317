/*
 * Runs the street: shows the prompt, turns what the caller types into a command or a direct trip,
 * and carries it out. Each command returns a Next, which tells RunStreet whether to clear the
 * screen before the next prompt or to go on below what was just shown. StreetPrompt tries the line
 * as fast travel first and hands only its first letter to StreetCommand otherwise. Both paths
 * check the turns left before anything that costs one. The loop has no exit of its own; the call
 * ends from inside a command or a prompt.
 */
#include "street/street_loop.h"

#include <cmath>

#include "door/exit_path.h"
#include "door/input.h"
#include "door/output.h"
#include "door/program.h"
#include "door/text_file.h"
#include "door/time_check.h"
#include "platform/failure.h"
#include "records/name_tables.h"
#include "records/number_text.h"
#include "street/arrival.h"
#include "street/command_table.h"
#include "street/happenings.h"
#include "street/league_list.h"
#include "street/place_greeting.h"
#include "street/standings.h"
#include "street/travel.h"

namespace street {
namespace {

enum TrapSite {
  kNoPlaceHandler = 3201,
};

using door::Color;

// Going back to the prompt without clearing leaves the refusal readable.
Next OutOfTurns(Game& g) {
  door::SendLine(g.session, Color::kRed, "Sorry, you're out of turns for today!");
  return Next::kStreetPrompt;
}

Next ShowMenu(Game& g) {
  door::ShowFile(g.session, "SKULMENU.STR", false);
  if (InLeague(g)) SendLeagueMenuLine(g);
  return Next::kStreetPrompt;
}

// The order differs by direction. Going off, the first lines are sent while Graphics is still set,
// so the reset sequence reaches the caller; going on, the flag comes first, or the cyan message
// would go out uncoloured. EchoColor follows the flag, otherwise typed keys would still be echoed
// in colour.
Next ToggleColor(Game& g) {
  door::Session& s = g.session;
  if (s.caller.Graphics) {
    door::SendEmptyLine(s);
    door::SendLine(s, Color::kReset, "Graphics mode off.");
    s.caller.Graphics = false;
    s.screen.EchoColor.clear();
    door::SetColor(s, Color::kGreen);
  } else {
    s.caller.Graphics = true;
    s.screen.EchoColor = door::ColorSequence(Color::kMagenta);
    door::SendEmptyLine(s);
    door::SendLine(s, Color::kCyan, "Graphics mode on.");
  }
  return Next::kStreetPrompt;
}

Next ShowStatus(Game& g) {
  StatusScreen(g, false, false);
  return Next::kStreetPrompt;
}

Next UpdateSettings(Game& g) {
  // Has to be set before the questions start, as AskPlayerSettings receives nothing but the game.
  g.UpdateMode = true;
  return AskPlayerSettings(g);
}

Next EnterPlace(Game& g) {
  double location = g.Player.Location;
  // A damaged record can leave the player in front of no place at all;
  // there is nothing to enter then, and no turn is taken.
  if (!KnownPlace(location)) return Next::kStreetPrompt;
  // The turn is spent before the handler runs, so a place entered with 35 turns sees 34.
  // StreetCommand has already refused a caller with none left.
  g.Player.TurnsLeft -= 1;
  // The location is stored as a double and serves as an index here, which is why KnownPlace is
  // asked first.
  const PlaceHandler& handler = g.places[static_cast<size_t>(location)];
  // Every place has its own handler; a table without one is built wrong.
  if (!handler)
    throw platform::Failure(platform::error::kBadValue, kNoPlaceHandler,
                            "no handler for place " + std::to_string(static_cast<int>(location)));
  return handler(g);
}

// The list fills the screen, so the street starts again from its top.
Next ListUsers(Game& g) {
  UserList(g, false);
  return Next::kStreetTop;
}

Next Instructions(Game& g) {
  door::Session& s = g.session;
  door::NewScreen(s);
  door::ShowTimeLeft(s);
  std::string answer = door::FirstLetter(door::AskWithDefault(s, Color::kYellow, "Would you like instructions ", "=no? "));
  door::NewScreen(s);
  // Only an answer beginning with y shows the text; Enter and every other letter mean no.
  if (answer == "y") {
    door::ShowFile(s, "SKULKTON.INS", true);
    door::NewScreen(s);
  }
  return Next::kStreetTop;
}

Next News(Game& g) {
  door::ShowFile(g.session, "SKULNEWS", true);
  return Next::kStreetTop;
}

Next Version(Game& g) {
  door::Session& s = g.session;
  door::SendEmptyLine(s);
  door::SendCentered(s, Color::kRed, door::ProgramTitle);
  door::SendCentered(s, Color::kYellow, "From " + std::string(door::MakerName) + " Software");
  door::SendCentered(s, Color::kCyan, std::string(30, '_'));
  door::SendEmptyLine(s);
  door::SendCentered(s, Color::kGreen, "Version: " + std::string(door::ProgramVersion));
  door::SendCentered(s, Color::kWhite, "Compiled on: 11-23-1990");
  return Next::kStreetPrompt;
}

// Returns no value because SayGoodbye ends the call and does not come back.
Next Quit(Game& g) { door::SayGoodbye(g.session); }

// Each character of `letters` is a name for the same command, as "?" and "h" are for the menu.
struct Command {
  std::string_view letters;
  Next (*run)(Game&);
};

// The league's "l" is not listed, since it works only in a league; StreetCommand handles it before
// looking here, and StreetCommandLetters does not report it.
constexpr Command kCommands[] = {
    {"?h", ShowMenu},    {"m", ToggleColor}, {"s", ShowStatus}, {"u", UpdateSettings},
    {"e", EnterPlace},   {"g", TravelMenu},  {"o", ListUsers},  {"n", HappeningsViewer},
    {"i", Instructions}, {"r", News},        {"v", Version},    {"q", Quit},
};

}  // namespace

// Reads fixed positions counted from 0, so any separator will do: in "g,14,1" the place is at 2
// and 3 and the way at 5. Anything that does not fit returns the trip still marked invalid.
FastTravel ParseFastTravel(std::string_view line, double location) {
  FastTravel trip;
  if (line.empty() || (line[0] != 'g' && line[0] != 'G')) return trip;
  // Only whole places count: ".5" in the place's two characters names none.
  double destination = std::floor(records::LeadingNumber(records::Mid(line, 2, 2)));
  if (!(destination >= 1 && destination <= records::kPlaceCount)) return trip;
  // A two-digit place pushes the way one position on: 4 in "g 3 2", 5 in "g 12 5". Only one
  // character is read.
  double way = records::LeadingNumber(records::Mid(line, destination < 10 ? 4 : 5, 1));
  if (way <= 0 || way > kWayCount || destination == location) return trip;
  trip.valid = true;
  trip.destination = static_cast<int>(destination);
  trip.way = static_cast<int>(way);
  return trip;
}

std::string StreetCommandLetters() {
  std::string letters;
  for (const Command& command : kCommands) letters += command.letters;
  return letters;
}

// Only kStreetTop is told apart; every other value leads straight to the prompt.
void RunStreet(Game& g, Next next) {
  for (;;) {
    if (next == Next::kStreetTop) StreetTop(g);
    next = StreetPrompt(g);
  }
}

void StreetTop(Game& g) {
  g.session.call.PlayerArrived = true;
  door::NewScreen(g.session);
}

Next StreetPrompt(Game& g) {
  door::Session& s = g.session;
  door::SendEmptyLine(s);
  door::SendText(s, Color::kMagenta, "Current location: ");
  door::SendLine(s, Color::kWhite, "In front of the " + records::PlaceName(g.Player.Location) + ".");
  door::SendText(s, Color::kYellow, "      Turns left:");
  door::SendLine(s, Color::kRed, records::NumberText(g.Player.TurnsLeft) + ".");
  door::SendEmptyLine(s);
  door::ShowTimeLeft(s);
  std::string typed = door::Ask(s, Color::kBlue, "In The Street Command? ");
  // A line that is no valid trip still counts by its first letter, so "g 1 2" typed at place 1
  // opens the travel menu.
  FastTravel trip = ParseFastTravel(typed, g.Player.Location);
  if (trip.valid) {
    // A direct trip does not pass through StreetCommand, so it needs its own check of the turns.
    if (g.Player.TurnsLeft <= 0) return OutOfTurns(g);
    return MakeTrip(g, trip.destination, trip.way);
  }
  return StreetCommand(g, door::FirstLetter(typed));
}

Next StreetCommand(Game& g, const std::string& letter) {
  // Entering and travelling are the only letters refused without turns; the rest stay open to a
  // caller who has used up his day.
  if ((letter == "e" || letter == "g") && g.Player.TurnsLeft <= 0) return OutOfTurns(g);
  if (letter.empty()) return Next::kStreetPrompt;
  // Outside a league "l" falls through to the hint below like any unknown letter.
  if (letter == "l" && InLeague(g)) return LeagueList(g);
  if (const Command* command = FindCommand<Command>(kCommands, letter)) return command->run(g);
  door::SendLine(g.session, Color::kCyan, "Type (H) or (?) if you need a list of commands.");
  return Next::kStreetPrompt;
}

}  // namespace street
