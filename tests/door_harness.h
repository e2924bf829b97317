#pragma once

// A whole call in-process: a scripted caller on a fake line, the grid
// console, a hand-set clock and fixed draws.

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "door/drop_exchange.h"
#include "door/output.h"
#include "door/session.h"
#include "door/startup.h"
#include "door/supervisor.h"
#include "platform/console_grid.h"
#include "platform/seeded_random.h"
#include "tests/fakes.h"
#include "tests/temp_dir.h"

namespace testing_support {

// PCBOARD.SYS as the BBS writes it, with the fields tests care about.
struct DropFileFields {
  std::string display = "-1";
  std::string graphics = "N";
  std::string port_speed = "2400 ";
  std::string connect_speed = "2400 ";
  std::string first_name = "JOHN";
  std::string password = "SECRET";
  std::string logon_time = "14:05";
  std::string full_name = "JOHN SMITH";
  int minutes_left = 45;
  int credit_minutes = 0;
  int user_record = 7;
  int download_kilobytes = 64;
  char port = '1';

  std::string Bytes() const {
    door::DropFileInfo info;
    for (int number = 1; number <= 33; ++number) info.SetField(number, "");
    info.SetField(door::field::kDisplay, display);
    info.SetField(door::field::kPrinter, " 0");
    info.SetField(door::field::kPageBell, " 0");
    info.SetField(door::field::kGraphics, graphics);
    info.SetField(door::field::kPortSpeed, port_speed);
    info.SetField(door::field::kConnectSpeed, connect_speed);
    info.SetNumber(door::field::kUserRecord, static_cast<std::int16_t>(user_record));
    info.SetField(door::field::kFirstName, first_name);
    info.SetField(door::field::kPassword, password);
    info.SetField(door::field::kLogonTime, logon_time);
    info.SetNumber(door::field::kDownloadKilobytes, static_cast<std::int16_t>(download_kilobytes));
    info.SetNumber(door::field::kCreditMinutes, static_cast<std::int16_t>(credit_minutes));
    info.SetField(door::field::kFullName, full_name);
    info.SetNumber(door::field::kMinutesLeft, static_cast<std::int16_t>(minutes_left));
    info.SetField(door::field::kPortNumber, std::string(1, port));
    return info.Bytes();
  }
};

class DoorHarness {
 public:
  DoorHarness() : waiter(clock), random(1) {
    session.console = &console;
    session.clock = &clock;
    session.random = &random;
    session.waiter = &waiter;
    session.site.DotDelayMs = 0;
    session.SysopErrors = &errors;
    session.SystemLog = [this](const std::string& text) { system_log.push_back(text); };
    session.caller.OpenLine = [this](const std::string& setting, const std::string& baud) {
      opened_setting = setting;
      opened_baud = baud;
      auto fake = std::make_unique<FakeLine>();
      fake->Type(script);
      if (hang_up_when_done) fake->HangUpWhenDone();
      line = fake.get();
      return fake;
    };
  }

  void WriteDropFile(const DropFileFields& drop) { dir.Write("PCBOARD.SYS", drop.Bytes()); }

  // Runs the whole call; `arrive` stands for the game after the search line.
  int Run(const std::function<void(door::Session&)>& arrive, const std::string& command_line = "PCBOARD.SYS") {
    return door::RunDoor(session, command_line, arrive);
  }

  // What the caller received.
  const std::string& Sent() const { return line->sent; }

  TempDir dir;
  FakeClock clock;
  FakeWaiter waiter;
  platform::SeededRandom random;
  platform::GridConsole console;
  door::Session session;
  std::string script;  // what the caller types, read once the line opens
  bool hang_up_when_done = true;
  FakeLine* line = nullptr;
  std::string opened_setting, opened_baud;
  std::ostringstream errors;  // what the sysop is told on stderr
  std::vector<std::string> system_log;
};

}  // namespace testing_support

namespace testing_support {

// A session already past start-up with a remote caller on a fake line, for
// tests of single operations.
class RemoteSession {
 public:
  explicit RemoteSession(bool graphics = false) : waiter(clock), random(1) {
    s.console = &console;
    s.clock = &clock;
    s.random = &random;
    s.waiter = &waiter;
    s.caller.line = &line;
    s.caller.PortOpen = true;
    door::InstallSupervisor(s);
    door::ChooseGraphics(s, graphics);
    s.CallerFirstName = "JOHN";
    s.CallerName = "JOHN Smith";
    s.time.Grant(45 * 60);
    s.time.StartCharging(platform::SecondsSinceMidnight(clock.Now()));
    s.time.KeyTyped(platform::SecondsSinceMidnight(clock.Now()));
    s.Drop = door::DropFileInfo(DropFileFields{}.Bytes());
    s.DropFilePath = "PCBOARD.SYS";
    s.DropAccepted = true;
    s.console->SetWindow(1, 23);
    s.SysopErrors = &errors;
    s.SystemLog = [this](const std::string& text) { system_log.push_back(text); };
  }

  // Runs an operation that may end the door; true when it did.
  template <typename Operation>
  bool Ends(Operation operation) {
    try {
      operation();
    } catch (const door::DoorExit&) {
      return true;
    }
    return false;
  }

  // Puts `text` in the drop file `name` and reads it as start-up does;
  // false, with the reason in `problem`, when the door cannot use it.
  bool ReadDrop(const std::string& name, const std::string& text, std::string& problem) {
    s.DropFilePath = name;
    dir.Write(name, text);
    return door::ReadDropFile(s, problem);
  }

  TempDir dir;
  FakeClock clock;
  FakeWaiter waiter;
  platform::SeededRandom random;
  platform::GridConsole console;
  FakeLine line;
  std::ostringstream errors;
  std::vector<std::string> system_log;
  door::Session s;
};

}  // namespace testing_support
