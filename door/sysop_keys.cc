#include "door/sysop_keys.h"

#include <string_view>

#include "door/chat.h"
#include "door/exit_path.h"
#include "door/numbers.h"
#include "door/output.h"
#include "door/program.h"
#include "door/status_bar.h"
#include "door/sysop_notice.h"
#include "platform/clock.h"
#include "platform/pc_colors.h"

namespace door {
namespace {

constexpr int kRowsForeground = platform::kWhite, kRowsBackground = platform::kDimBlue;
// The time message asks for background 9, light blue; the console has only
// the eight dark backgrounds, of which blue is the nearest.
constexpr int kTimeForeground = platform::kYellow, kTimeBackground = platform::kDimBlue;
constexpr int kRowWidth = 79;
// Lets the notice reach the caller before the shell takes the console.
constexpr int kShellPauseMs = 250;

double Now(const Session& s) { return platform::SecondsSinceMidnight(s.clock->Now()); }

// The local display is off: the screen is blank and the status rows unused.
bool DisplayOff(const Session& s) { return !s.caller.DisplayOn && !s.caller.LocalMode; }

// The colour the interrupted input goes on in after a status-row key.
int ResumeForeground(const Session& s) {
  return s.Drop.Field(field::kGraphics) == "Y" ? platform::kBrightMagenta : platform::kLightGrey;
}

void ShowTempTime(Session& s, double seconds_change) {
  platform::Console& console = *s.console;
  int row = console.Row(), column = console.Column();
  console.MoveTo(1, 1);
  s.time.Adjust(seconds_change);
  long minutes = s.time.MinutesLeft();
  console.SetColor(kTimeForeground, kTimeBackground);
  console.Print("Temp time remaining:" + SignedText(minutes) + " min.\r\n");
  console.SetColor(platform::kBrightMagenta, platform::kBlack);
  console.MoveTo(row, column);
}

void AddTime(Session& s) { ShowTempTime(s, 60); }
void TakeTime(Session& s) { ShowTempTime(s, -60); }

// Puts two rows of text over the status bar, local console only; Alt+1 or
// the next NewScreen puts the bar back without touching the text above it.
void ShowStatusRows(Session& s, const std::string& row24, const std::string& row25) {
  platform::Console& console = *s.console;
  int row = console.Row(), column = console.Column();
  console.SetWindow(1, 25);
  const std::string blanks(kRowWidth, ' ');
  PrintAt(s, 24, 1, kRowsForeground, kRowsBackground, blanks);
  PrintAt(s, 25, 1, kRowsForeground, kRowsBackground, blanks);
  // A long name must not run on into the next row.
  PrintAt(s, 24, 1, kRowsForeground, kRowsBackground, row24.substr(0, kRowWidth));
  PrintAt(s, 25, 1, kRowsForeground, kRowsBackground, row25.substr(0, kRowWidth));
  console.SetWindow(1, 23);
  s.keys.UserKeyEnabled = true;
  console.MoveTo(row, column);
  console.SetColor(ResumeForeground(s), platform::kBlack);
  // Only the status rows are covered: the game's own next screen still
  // clears the caller's screen.
  s.keys.StatusRowsCovered = true;
}

void ShowHelpLine(Session& s) {
  s.keys.StatsKeyEnabled = true;
  s.keys.HelpKeyEnabled = false;
  ShowStatusRows(s, " (F1)=Add Time  (F2)=Sub Time  (F4)=Printer Toggle  (F5)=Page Bell  (F6)=Shell",
                 "  (F7)=PCBoard  (F8)=User Stats  (F9)=Display  (F10)=Chat    (Alt-!) returns?");
}

void ShowUserStats(Session& s) {
  s.keys.HelpKeyEnabled = true;
  s.keys.StatsKeyEnabled = false;
  long bytes = static_cast<long>(s.Drop.Number(field::kDownloadKilobytes)) * 1024;
  ShowStatusRows(s,
                 "  User's name: " + s.CallerName + "    " + "Record number:" +
                     SignedText(s.Drop.Number(field::kUserRecord)) + "    Password: " + std::string(12, '*'),
                 "  Allowed download bytes:" + SignedText(bytes) + "  " + "Time left:" +
                     SignedText(s.time.MinutesLeft()) + " min.  (Alt-!) returns?");
}

// Puts the bar back and leaves both screens' text and the cursor alone.
void RestoreStatusBar(Session& s) {
  NewScreen(s, Screen::kKeep);
}

// Switches a "-1"/" 0" field of the drop file and says so locally; any
// other value stays as it is.
void Toggle(Session& s, int number, std::string_view on_text, std::string_view off_text) {
  std::string value = s.Drop.Field(number);
  if (value != " 0" && value != "-1") return;
  bool on = value == " 0";
  s.Drop.SetField(number, on ? "-1" : " 0");
  platform::Console& console = *s.console;
  int foreground = console.Foreground(), background = console.Background();
  console.SetColor(platform::kWhite, background);
  console.Print("\r\n" + std::string(on ? on_text : off_text) + "\r\n");
  console.SetColor(foreground, background);
  if (on && number == field::kPageBell) console.Beep();
}

void TogglePrinter(Session& s) { Toggle(s, field::kPrinter, "(Printer is on)", "(Printer is off)"); }
void TogglePageBell(Session& s) { Toggle(s, field::kPageBell, "(Page bell on)", "(Page bell off)"); }

void DropToShell(Session& s) {
  // Without a screen of the sysop's own there is nobody to run a shell for.
  if (s.HeadlessConsole) return;
  SendLine(s);
  SendLine(s, Color::kGreen, s.site.SysopFirstName + " has dropped to DOS, please wait ... ");
  Delay(s, kShellPauseMs);

  platform::Console& console = *s.console;
  console.SetWindow(1, 25);
  const std::string blanks(kRowWidth, ' ');
  PrintAt(s, 24, 1, platform::kLightGrey, platform::kBlack, blanks);
  PrintAt(s, 25, 1, platform::kLightGrey, platform::kBlack, blanks);
  console.MoveTo(24, 1);
  console.Print("\r\n");
  console.SetColor(platform::kWhite, platform::kBlack);
  console.Print("Just type EXIT to return to " + std::string(ProgramTitle) + ".\r\n");
  console.RunShell();

  // With the display off the status rows are not redrawn: blank them too.
  console.SetWindow(1, DisplayOff(s) ? 25 : 23);
  console.SetColor(platform::kLightGrey, platform::kBlack);
  console.ClearWindow();
  s.time.KeyTyped(Now(s));
  NewScreen(s, Screen::kKeep);
  SetColor(s, Color::kWhite);
  console.SetColor(platform::kWhite, platform::kBlack);
  SendLine(s, "I'm back! Thanks for waiting, " + s.CallerFirstName + "!");
  console.SetColor(ResumeForeground(s), platform::kBlack);
}

[[noreturn]] void ReturnCaller(Session& s) {
  s.screen.ColorCode = {};
  SendEmptyLine(s);
  SendEmptyLine(s);
  s.call.SysopReturned = true;
  SendText(s, Color::kRed, SysopDisplayName(s));
  SendText(s, Color::kWhite, " has returned you to ");
  SendText(s, Color::kCyan, s.site.BoardName);
  SendLine(s, Color::kWhite, " ...");
  if (s.call.PlayerArrived && s.SavePlayer) s.SavePlayer();
  ReturnToBoard(s);
}

void ToggleDisplay(Session& s) {
  platform::Console& console = *s.console;
  if (s.caller.DisplayOn) {
    s.caller.DisplayOn = false;
    console.SetWindow(1, 25);
    console.SetColor(platform::kLightGrey, platform::kBlack);
    console.ClearWindow();
    // The help or statistics rows went with the rest of the screen.
    s.keys.StatusRowsCovered = false;
    s.keys.UserKeyEnabled = false;
    s.keys.HelpKeyEnabled = s.keys.StatsKeyEnabled = true;
    return;
  }
  s.caller.DisplayOn = true;
  NewScreen(s);
  console.Print("(Screen Display On)\r\n\r\n");
}

struct KeyBinding {
  char code;
  bool (*enabled)(const Session&);
  void (*run)(Session&);
};

bool Always(const Session&) { return true; }
bool HelpEnabled(const Session& s) { return s.keys.HelpKeyEnabled && !DisplayOff(s); }
bool StatsEnabled(const Session& s) { return s.keys.StatsKeyEnabled && !DisplayOff(s); }
bool DisplayEnabled(const Session& s) { return s.keys.DisplayKeyEnabled; }
bool UserEnabled(const Session& s) { return s.keys.UserKeyEnabled; }

constexpr KeyBinding kBindings[] = {
    {platform::key::kF1, Always, AddTime},
    {platform::key::kF2, Always, TakeTime},
    {platform::key::kF3, HelpEnabled, ShowHelpLine},
    {platform::key::kF4, Always, TogglePrinter},
    {platform::key::kF5, Always, TogglePageBell},
    {platform::key::kF6, Always, DropToShell},
    {platform::key::kF7, Always, ReturnCaller},
    {platform::key::kF8, StatsEnabled, ShowUserStats},
    {platform::key::kF9, DisplayEnabled, ToggleDisplay},
    {platform::key::kF10, Always, RunChat},
    {platform::key::kAlt1, UserEnabled, RestoreStatusBar},
};

}  // namespace

bool ServeSysopKey(Session& s, const std::string& key) {
  if (key.size() != 2 || key[0] != '\0') return false;
  for (const KeyBinding& binding : kBindings) {
    if (binding.code != key[1]) continue;
    if (!binding.enabled(s)) return false;
    binding.run(s);
    return true;
  }
  return false;
}

void InstallSysopKeys(Session& s) {
  s.keys.SysopKey = [&s](const std::string& key) { return ServeSysopKey(s, key); };
}

}  // namespace door
