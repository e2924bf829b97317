#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "door/call_ending.h"
#include "door/caller_line.h"
#include "door/console_keys.h"
#include "door/drop_file.h"
#include "door/drop_kind.h"
#include "door/input_state.h"
#include "door/screen.h"
#include "door/time_budget.h"
#include "door/trapped_error.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/data_io.h"
#include "platform/line.h"
#include "platform/random.h"
#include "platform/site_config.h"
#include "platform/waiter.h"

namespace door {

// Where output and input hand over to the supervisor above them.
enum class Checkpoint {
  kCarrier,   // the caller's line is used (as kLineEnd): is he still there?
  kLineEnd,   // a line has been sent (the first after a key, a pause or a new screen, then one each 16 KB)
  kKeyReady,  // a key waits on the caller's line
  kKeyWait,   // an input waits and nothing has been typed
};

// The door's one state record, alive for the whole call. The platform
// pieces are borrowed: whoever builds the Session owns them.
struct Session {
  CallerLine caller;
  platform::Console* console = nullptr;  // an invisible one when there is no local screen
  bool HeadlessConsole = false;
  platform::Clock* clock = nullptr;
  platform::Random* random = nullptr;
  platform::Waiter* waiter = nullptr;
  // Every game file the door reads or writes (text display, drop file,
  // error log); the real files unless a test injects others.
  platform::DataIo* io = &platform::SystemDataIo();
  platform::SiteConfig site;

  std::string DropFilePath;
  // The drop file as read at start-up; Drop is its record as the call
  // changes it, for the status bar, the sysop's keys and the write-back.
  DroppedCall Dropped;
  DropFileInfo Drop;
  // Set once start-up has accepted the drop file: a file the door refused
  // may be anybody's, and is never written.
  bool DropAccepted = false;
  std::string CallerFirstName, CallerLastName, CallerName;

  TimeBudget time;

  Screen screen;
  InputState input;
  ConsoleKeys keys;
  TrappedError error;
  CallEnding call;

  // Where the sysop's messages go; null: standard error, unless that is
  // the caller's own line.
  std::ostream* SysopErrors = nullptr;
  // Where an error goes that the error log cannot take; null: the system
  // log (platform::WriteSystemLog).
  std::function<void(const std::string&)> SystemLog;
  // Problems found before the call began (the site settings), one a line,
  // reported once start-up knows where they may go.
  std::vector<std::string> StartProblems;
  // Why the folder the door runs in is no door directory, for the sysop;
  // empty in a door directory. The caller is then only told so.
  std::string NoDoorDirectory;

  // Runs once the line is open, before the opening screens: work the
  // program that builds the session does for the call's start.
  std::function<void(Session&)> BeforeOpening;
  // Set by the game once a player is loaded: writes the player record with
  // today's date. The door's endings call it where they must save.
  std::function<void()> SavePlayer;
  // True once the BBS or the system asked the door to end (a hang-up or
  // termination signal); a local game has no carrier to tell it so.
  std::function<bool()> HangupRequested;
  // The supervisor above input and output (the carrier, the time, the
  // sysop's keys, the way out), reached at every checkpoint; it may end
  // the call by throwing DoorExit. Installed by InstallSupervisor.
  void (*Supervisor)(Session& s, Checkpoint at) = nullptr;
};

// Hands over to the supervisor, when one is installed.
inline void ReachCheckpoint(Session& s, Checkpoint at) {
  if (s.Supervisor != nullptr) s.Supervisor(s, at);
}

// Whether text sent is also shown on the sysop's screen: the display is on
// (or the game is local) and there is a screen to show it on.
inline bool ShowsLocally(const Session& s) { return (s.caller.DisplayOn || s.caller.LocalMode) && !s.HeadlessConsole; }

// Ends the door: thrown once the exit path has done its work, caught at the
// top of the program, which then ends with exit code 0.
struct DoorExit {};

}  // namespace door
