#pragma once

#include <deque>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "door/drop_file.h"
#include "door/drop_kind.h"
#include "door/sent_line.h"
#include "door/time_budget.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/data_io.h"
#include "platform/line.h"
#include "platform/random.h"
#include "platform/site_config.h"
#include "platform/waiter.h"

namespace door {

// The door's one state record, alive for the whole call. The platform
// pieces are borrowed: whoever builds the Session owns them.
struct Session {
  platform::Line* line = nullptr;  // null until the port is opened
  std::unique_ptr<platform::Line> OwnedLine;
  // Opens the caller's line from its site setting and speed text.
  std::function<std::unique_ptr<platform::Line>(const std::string& setting, const std::string& baud)> OpenLine;
  platform::Console* console = nullptr;  // an invisible one when there is no local screen
  bool HeadlessConsole = false;
  platform::Clock* clock = nullptr;
  platform::Random* random = nullptr;
  platform::Waiter* waiter = nullptr;
  // Every game file the door reads or writes (text display, drop file,
  // error log); the real files unless a test injects others.
  platform::DataIo* io = &platform::SystemDataIo();
  platform::SiteConfig site;

  bool LocalMode = false;
  bool DisplayOn = true;
  bool Graphics = false;
  bool NetworkMode = false;
  std::string DropFilePath;
  // PCBOARD.SYS is kept in Drop as read; the text drop files are read into
  // a record of the same shape, and never written back.
  DropKind DropFileKind = DropKind::kPcBoard;
  DropFileInfo Drop;
  // Set once start-up has accepted the drop file: a file the door refused
  // may be anybody's, and is never written.
  bool DropAccepted = false;
  // The caller's line named by the drop file itself ("telnet:5", a
  // device); empty when the site's setting for PortName names it.
  std::string DropLineSetting;
  // The socket handle a DOOR32.SYS names for a telnet caller, as written
  // (0 or less when the BBS has none to give).
  std::optional<long> DropSocketHandle;
  // Turns that handle into the line to open: see
  // platform::SocketHandleSetting. Unset, the drop file's word stands.
  std::function<std::string(long handle, bool telnet, std::string& warning)> ChooseSocketLine;
  // The caller's line given on the command line (--line), over the drop
  // file's and the site's.
  std::string LineOverride;
  std::string CallerFirstName, CallerLastName, CallerName;
  std::string PortName, BaudText;
  bool PortOpen = false;

  TimeBudget time;
  bool InTimeCheck = false;  // CheckTime is running (its own lines check nothing)
  bool Leaving = false;      // the way out has begun: the time no longer runs out

  bool BellNext = false;
  std::string InText;  // the line being typed, the input module's own
  // The colour sequence sent in front of the next text: a view of one of
  // the door's own sequences, which last as long as the program.
  std::string_view ColorCode;
  std::string EchoColor;
  std::string EnterSymbol = " Enter ";
  bool KeepScreen = false;
  bool LineByteAfterCr = false;  // the caller's last byte was a CR
  // What has been sent of the current line, to the caller and locally.
  SentLine LineSoFar, LineSoFarLocal;
  // The line of the input now waiting, up to its prompt, so that it can be
  // sent again after the sysop's chat.
  bool InputWaiting = false;
  std::string PromptLine, PromptLineLocal;
  int PromptForeground = 7, PromptBackground = 0;
  bool SysopReturned = false;
  bool PlayerArrived = false;
  bool ExitStarted = false;

  // Status bar.
  bool StatusRowsCovered = false;  // the help line or the statistics are up
  int StatusColumn = 1;
  std::string ClockText;
  int SavedRow = 1, SavedColumn = 1;

  // Console keys enabled at this moment.
  bool HelpKeyEnabled = true;      // F3
  bool StatsKeyEnabled = true;     // F8
  bool DisplayKeyEnabled = false;  // F9, from start-up step 11
  bool UserKeyEnabled = false;     // Alt+1

  // The error trap's record of a trapped failure.
  bool ErrorTrapped = false;
  bool ErrorLogged = false;
  int ErrorNumber = 0, ErrorLocation = 0;
  std::string ErrorReason;  // what failed, for the sysop only
  // Where the sysop's messages go; null: standard error, unless that is
  // the caller's own line.
  std::ostream* SysopErrors = nullptr;
  // Problems found before the call began (the site settings), one a line,
  // reported once start-up knows where they may go.
  std::vector<std::string> StartProblems;
  // Why the folder the door runs in is no door directory, for the sysop;
  // empty in a door directory. The caller is then only told so.
  std::string NoDoorDirectory;

  // Set by the game once a player is loaded: writes the player record with
  // today's date. The door's endings call it where they must save.
  std::function<void()> SavePlayer;
  // Served between the door's steps: a console key that is a sysop key.
  // Returns true when it handled the key.
  std::function<bool(const std::string& key)> SysopKey;
  bool InSysopKey = false;  // a sysop key's handler is running
  // True once the BBS or the system asked the door to end (a hang-up or
  // termination signal); a local game has no carrier to tell it so.
  std::function<bool()> HangupRequested;
  // Keys the sysop typed while output ran, waiting for the next input.
  std::deque<std::string> PendingLocalKeys;
};

// Ends the door: thrown once the exit path has done its work, caught at the
// top of the program, which then ends with exit code 0.
struct DoorExit {};

}  // namespace door
