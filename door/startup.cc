/*
 * Takes a call from the command line to the moment the game gets the caller. RunDoor lets Prepare
 * read the drop file, settle graphics and line and open the port; only if that succeeds does
 * Opening show its screens and call `arrive`. Started outside a door directory, Prepare goes to
 * TurnAway instead, which tells sysop and caller and ends the call. State passes between the steps
 * in the Session, so their order matters. Failures and early endings travel as exceptions and stop
 * in RunDoor.
 */
#include "door/startup.h"

#include <cerrno>
#include <exception>

#include "door/carrier.h"
#include "door/command_line.h"
#include "door/drop_exchange.h"
#include "door/error_log.h"
#include "door/exit_path.h"
#include "door/input.h"
#include "door/output.h"
#include "door/program.h"
#include "door/supervisor.h"
#include "door/sysop_keys.h"
#include "door/sysop_notice.h"
#include "door/text_file.h"
#include "platform/failure.h"

namespace door {
namespace {

// Location numbers handed to TrapError for exceptions that carry none of their own.
enum TrapSite {
  kUnexpected = 1001,
};


void ShowProblem(Session& s, const std::string& problem) {
  ReportProblem(s, problem);
  s.console->Print(problem + "\r\n");
}

constexpr double kTurnAwaySeconds = 10;

// Until the caller presses Enter, hangs up or kTurnAwaySeconds pass.
void AwaitEnterBriefly(Session& s) {
  double start = platform::SecondsSinceMidnight(s.clock->Now());
  while (platform::SecondsSinceMidnight(s.clock->Now()) - start < kTurnAwaySeconds) {
    if (s.caller.LocalMode) {
      std::string key = ReadConsoleKey(s);
      if (key == "\r") return;
      // Another key is dropped and the next one read without idling, so keys typed ahead do not
      // delay an Enter behind them.
      if (!key.empty()) continue;
    } else {
      // Asked before any byte is read, so a hang-up ends the wait even with input left over.
      if (!s.caller.line->CarrierPresent()) return;
      int byte = s.caller.line->ByteWaiting() ? s.caller.line->ReadByte() : -1;
      if (byte == '\r' || byte == '\n') return;
      if (byte >= 0) continue;
    }
    IdleBriefly(s);
  }
}

// Started outside a door directory: the sysop is told on standard error
// and the console only (an error log here would land in a stranger's
// folder), the caller in one sentence; the drop file stays as it was.
void TurnAway(Session& s) {
  std::string problem;
  // Without a path nothing is read and `problem` stays empty, so the sysop then hears only about
  // the directory.
  bool read = !s.DropFilePath.empty() && ReadDropFile(s, problem);
  TellSysop(s, s.NoDoorDirectory);
  s.console->Print(s.NoDoorDirectory + "\r\n");
  if (!read) {
    if (!problem.empty()) TellSysop(s, problem);
    return;
  }
  // Settled before anything is sent: the port choice below and AwaitEnterBriefly both go by it.
  s.caller.LocalMode = IsLocalSpeed(s.Drop.Field(field::kConnectSpeed));
  // A local caller without a visible console has nowhere to read the sentence.
  if (s.caller.LocalMode && s.HeadlessConsole) return;
  if (!s.caller.LocalMode) {
    if (CallerLineSetting(s).empty()) return;
    try {
      OpenPort(s);
    } catch (const platform::Failure& failure) {
      TellSysop(s, failure.what());
      return;
    }
  }
  SendLine(s, "This door is not set up here: tell the SysOp.");
  AwaitEnterBriefly(s);
  CloseAndEnd(s);
}

// Start-up up to the title screens; returns false when the door cannot run.
bool Prepare(Session& s, const std::string& command_line) {
  InstallSupervisor(s);
  // Rows 24 and 25 stay outside the scrolling window, for the status bar.
  s.console->SetWindow(1, 23);
  s.time.StartCharging(platform::SecondsSinceMidnight(s.clock->Now()));
  s.caller.PortOpen = false;
  InstallSysopKeys(s);
  CommandLine parsed = ParseCommandLine(command_line);
  s.caller.NetworkMode = parsed.NetworkMode;
  s.DropFilePath = parsed.DropFilePath;
  // Comes before the first ReportProblem and before a faulty command line is looked at, so
  // TurnAway alone decides what is said and where.
  if (!s.NoDoorDirectory.empty()) {
    TurnAway(s);
    return false;
  }
  for (const std::string& problem : s.StartProblems) ReportProblem(s, problem);
  s.caller.LineOverride = parsed.LineSetting;
  // Checked before the empty path, so a faulty command line gets its own message and not the usage
  // text.
  if (!parsed.Problem.empty()) {
    ShowProblem(s, parsed.Problem);
    return false;
  }
  if (s.DropFilePath.empty()) {
    ShowProblem(s, "usage: skulkton [--dir DIR] [--line SETTING] PCBOARD.SYS [/N]");
    return false;
  }
  std::string problem;
  if (!ReadDropFile(s, problem)) {
    ShowProblem(s, problem);
    return false;
  }
  ChooseGraphics(s, s.caller.Graphics);
  SelectLine(s);
  SettleSocketHandle(s);
  s.DropAccepted = true;
  // Waits until the drop file is read and the line selected, since LocalMode is not settled
  // earlier.
  if (s.caller.LocalMode && s.HeadlessConsole) {
    ShowProblem(s, "a local game needs the sysop's console (LocalConsole in SKULKTON.CFG)");
    return false;
  }
  // From here on F9 may switch the display; the key table ignores it while this is false.
  s.keys.DisplayKeyEnabled = true;
  if (!s.caller.LocalMode) OpenPort(s);
  return true;
}

void Opening(Session& s, const std::function<void(Session&)>& arrive) {
  // The hook is optional; calling an empty std::function would throw.
  if (s.BeforeOpening) s.BeforeOpening(s);
  ShowCredits(s);
  ShowTitle(s);
  NewScreen(s);
  ShowFile(s, "SKULBRAG", true);
  NewScreen(s);
  SendEmptyLine(s);
  // The line is left open, so whatever `arrive` sends first continues on it.
  SendText(s, Color::kWhite, "Searching for you, " + s.CallerFirstName + " ...");
  arrive(s);
}

}  // namespace

void ShowCredits(Session& s) {
  NewScreen(s);
  std::string maker = std::string(MakerName) + " Software - ";
  // Centred on maker and title together, although they go out in two colours: blanks for the first
  // part alone would push the line to the right.
  SendText(s, Color::kWhite, CenterBlanks(maker + std::string(ProgramTitle)) + maker);
  SendLine(s, Color::kGreen, ProgramTitle);
  // Measured once with the Enter symbol in place and used by both versions below.
  std::string blanks = CenterBlanks("Please press (" + s.screen.EnterSymbol + ") to continue?");
  if (s.caller.Graphics) {
    SendText(s, Color::kWhite, blanks + "Please press (");
    SendText(s, Color::kMagenta, s.screen.EnterSymbol);
    Ask(s, Color::kWhite, ") to continue? ");
  } else {
    Ask(s, Color::kWhite, blanks + "Please press (Enter)  to continue? ");
  }
}

void ShowTitle(Session& s) {
  NewScreen(s);
  SendEmptyLine(s);
  SendCentered(s, Color::kCyan, "S K U L K");
  SendEmptyLine(s);
  SendCentered(s, Color::kRed, "T O N");
  SendEmptyLine(s);
  SendCentered(s, Color::kYellow, "D O O R");
  SendEmptyLine(s);
  // The blanks count the number as well: "Version: 2.0" has 12 characters and gets 34 blanks on an
  // 80-column screen.
  SendText(s, Color::kBlue, CenterBlanks("Version: " + std::string(ProgramVersion)) + "Version:");
  SendLine(s, Color::kGreen, " " + std::string(ProgramVersion));
  SendEmptyLine(s);
  SendCentered(s, Color::kWhite, "Play the bad guy. There ARE no good guys here!");
  for (int i = 0; i < 4; ++i) SendEmptyLine(s);
  std::string whole = "Look for more " + std::string(MakerName) + " Software coming soon!";
  SendText(s, Color::kWhite, CenterBlanks(whole) + "Look for more ");
  SendText(s, Color::kGreen, MakerName);
  SendLine(s, Color::kWhite, " Software coming soon!");
  SendEmptyLine(s);
  SendEmptyLine(s);
  PauseForEnter(s);
}

// The outer try is there for DoorExit, which may come from the call itself or from inside one of
// the inner handlers; handlers of the same try would not catch the latter. DoorExit must not
// derive from std::exception, or an ordinary ending would be trapped as an error.
int RunDoor(Session& s, const std::string& command_line, const std::function<void(Session&)>& arrive) {
  try {
    try {
      if (Prepare(s, command_line)) Opening(s, arrive);
    } catch (const platform::Failure& failure) {
      TrapError(s, failure.number(), failure.location(), failure.what());
    } catch (const std::exception& unexpected) {
      // A plain exception has no error number or location, so EFAULT and kUnexpected fill those
      // places.
      TrapError(s, EFAULT, kUnexpected, unexpected.what());
    }
  } catch (const DoorExit&) {
  }
  return 0;
}

}  // namespace door
