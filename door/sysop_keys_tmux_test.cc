// The real program in local mode on a real terminal: tmux gives it an 80 by
// 25 pane, types the sysop's function keys and shows what the screen holds.

#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>
#include <vector>

#include "door/drop_file.h"
#include "tests/door_harness.h"
#include "tests/paths.h"
#include "tests/run_program.h"

namespace door {
namespace {

using testing_support::DropFileFields;
using testing_support::RunProgram;
using testing_support::TempDir;
using Screen = std::vector<std::string>;

const std::string kHelp24 = " (F1)=Add Time  (F2)=Sub Time  (F4)=Printer Toggle  (F5)=Page Bell  (F6)=Shell";
const std::string kHelp25 = "  (F7)=PCBoard  (F8)=User Stats  (F9)=Display  (F10)=Chat    (Alt-!) returns?";
const std::string kStats24 = "  User's name: JOHN Smith    Record number: 7    Password: ************";

std::string FindOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path != nullptr ? path : "");
  for (std::string dir; std::getline(dirs, dir, ':');) {
    std::string candidate = (dir.empty() ? "." : dir) + "/" + name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return "";
}

bool Contains(const Screen& screen, const std::string& text) {
  for (const std::string& row : screen) {
    if (row.find(text) != std::string::npos) return true;
  }
  return false;
}

// A word for sh -c.
std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (char ch : text) quoted += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
  return quoted + "'";
}

// The screen as text, for failure messages.
std::string Shown(const Screen& screen) {
  std::string text = "\n";
  for (const std::string& row : screen) text += "|" + row + "\n";
  return text;
}

// The door in a detached tmux session on a server of its own.
class TmuxDoor {
 public:
  // `dir` is the door directory, holding tmux.conf.
  TmuxDoor(std::string tmux, const std::string& dir) : tmux_(std::move(tmux)), dir_(dir) {
    // Named after the temporary directory, so that no two runs share a server.
    socket_ = "skulkton-test-" + std::filesystem::path(dir).filename().string();
    // The exit code goes to a file: tmux's own record of it is not always
    // there when the pane has died.
    std::string command = Quoted(testing_support::BuildDir() + "/skulkton") + " PCBOARD.SYS; echo $? > exit.code.tmp" +
                          " && mv exit.code.tmp exit.code";
    started_ = Tmux({"-f", dir + "/tmux.conf", "new-session", "-d", "-s", "door", "-x", "80", "-y", "25", "-c", dir,
                     "/bin/sh", "-c", command})
                   .status == 0;
  }
  ~TmuxDoor() { Tmux({"kill-server"}); }

  bool started() const { return started_; }

  void Keys(const std::vector<std::string>& keys) {
    std::vector<std::string> args{"send-keys", "-t", "door"};
    args.insert(args.end(), keys.begin(), keys.end());
    Tmux(args);
  }

  // The pane's 25 rows, trailing blanks removed.
  Screen Capture() {
    Screen rows;
    std::stringstream text(Tmux({"capture-pane", "-p", "-t", "door"}).out);
    for (std::string row; std::getline(text, row);) {
      row.erase(row.find_last_not_of(' ') + 1);
      rows.push_back(row);
    }
    rows.resize(25);
    return rows;
  }

  // Waits until the screen shows what `ready` looks for; returns the last
  // screen seen either way. The limit, a minute, only keeps a screen that
  // never comes from hanging the run: a loaded machine may take seconds.
  Screen WaitFor(const std::function<bool(const Screen&)>& ready) {
    Screen screen;
    for (int tries = 0; tries < 2400; ++tries) {
      screen = Capture();
      if (ready(screen)) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    return screen;
  }

  // The program's exit code, once it has ended; "" before.
  std::string ExitCode() const {
    std::ifstream file(dir_ + "/exit.code");
    std::string code;
    std::getline(file, code);
    return code;
  }

 private:
  testing_support::ProgramResult Tmux(std::vector<std::string> args) {
    args.insert(args.begin(), {"-L", socket_});
    return RunProgram(tmux_, args);
  }

  std::string tmux_;
  std::string dir_;
  std::string socket_;
  bool started_ = false;
};

class SysopKeysTmuxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tmux = FindOnPath("tmux");
    if (tmux.empty()) GTEST_SKIP() << "tmux is not installed";
    ASSERT_EQ(access((testing_support::BuildDir() + "/skulkton").c_str(), X_OK), 0) << "build skulkton first";
    std::filesystem::copy(testing_support::SourceDir() + "/game", dir.path(),
                          std::filesystem::copy_options::overwrite_existing);
    dir.Write("SKULKTON.CFG", "LocalConsole = auto\nDotDelayMs = 0\n");
    // The pane's SHELL is tmux's default shell, the one F6 starts.
    dir.Write("tmux.conf", "set -g status off\nset -g remain-on-exit on\nset -g default-shell /bin/sh\n");
    DropFileFields drop;
    drop.connect_speed = "Local";
    drop.port = '0';
    dir.Write("PCBOARD.SYS", drop.Bytes());
  }

  std::string tmux;
  TempDir dir;
};

TEST_F(SysopKeysTmuxTest, FunctionKeysDrawTheirRowsAndTheReturnKeyEndsTheGame) {
  TmuxDoor door(tmux, dir.path());
  ASSERT_TRUE(door.started());
  auto bar = [](const Screen& s) { return s[23].find("(F3)=Help?") != std::string::npos; };
  Screen screen = door.WaitFor(bar);
  ASSERT_TRUE(bar(screen)) << Shown(screen);
  EXPECT_NE(screen[23].find("Skulkton Door  2.0"), std::string::npos);
  EXPECT_NE(screen[23].find("(F8)=User?"), std::string::npos);
  EXPECT_TRUE(screen[24].ends_with(" - JOHN Smith - Baud: Local")) << Shown(screen);
  EXPECT_TRUE(Contains(screen, "Marrowick Software - Skulkton Door"));

  door.Keys({"F3"});
  screen = door.WaitFor([](const Screen& s) { return s[23] == kHelp24; });
  EXPECT_EQ(screen[23], kHelp24);
  EXPECT_EQ(screen[24], kHelp25);

  door.Keys({"M-1"});
  screen = door.WaitFor(bar);
  EXPECT_TRUE(bar(screen)) << Shown(screen);
  EXPECT_TRUE(Contains(screen, "Marrowick Software - Skulkton Door"));  // the text above stays

  door.Keys({"F8"});
  screen = door.WaitFor([](const Screen& s) { return s[23] == kStats24; });
  EXPECT_EQ(screen[23], kStats24);
  EXPECT_EQ(screen[24], "  Allowed download bytes: 65536  Time left: 45 min.  (Alt-!) returns?");
  door.Keys({"M-1"});
  EXPECT_TRUE(bar(door.WaitFor(bar)));

  door.Keys({"F9"});
  auto blank = [](const Screen& s) {
    for (const std::string& row : s) {
      if (!row.empty()) return false;
    }
    return true;
  };
  screen = door.WaitFor(blank);
  EXPECT_TRUE(blank(screen)) << Shown(screen);
  door.Keys({"F9"});
  screen = door.WaitFor([](const Screen& s) { return s[0] == "(Screen Display On)"; });
  EXPECT_EQ(screen[0], "(Screen Display On)");
  EXPECT_TRUE(bar(screen)) << Shown(screen);

  door.Keys({"F1", "F4"});
  screen = door.WaitFor([](const Screen& s) { return Contains(s, "(Printer is on)"); });
  EXPECT_TRUE(screen[0].starts_with("Temp time remaining: 46 min.")) << Shown(screen);
  EXPECT_TRUE(Contains(screen, "(Printer is on)"));

  door.Keys({"F7"});
  screen = door.WaitFor([&](const Screen&) { return !door.ExitCode().empty(); });
  EXPECT_EQ(door.ExitCode(), "0");
  EXPECT_TRUE(Contains(screen, "The SysOp has returned you to the BBS ..."));
  DropFileInfo written(dir.Read("PCBOARD.SYS"));
  EXPECT_EQ(written.Field(field::kPrinter), "-1");
  EXPECT_EQ(written.Number(field::kMinutesLeft), 46);
  EXPECT_EQ(written.Number(field::kCreditMinutes), 1);
}

TEST_F(SysopKeysTmuxTest, ShellRunsOnTheTerminalAndTheKeysWorkAfterIt) {
  TmuxDoor door(tmux, dir.path());
  ASSERT_TRUE(door.started());
  auto bar = [](const Screen& s) { return s[23].find("(F3)=Help?") != std::string::npos; };
  ASSERT_TRUE(bar(door.WaitFor(bar)));

  door.Keys({"F6"});
  // The shell's prompt comes up on the row below the notice.
  auto prompt = [](const Screen& s) { return s[23] == "Just type EXIT to return to Skulkton Door." && !s[24].empty(); };
  Screen screen = door.WaitFor(prompt);
  ASSERT_TRUE(prompt(screen)) << Shown(screen);
  EXPECT_TRUE(Contains(screen, "The has dropped to DOS, please wait ..."));
  door.Keys({"echo shell-$((6*7))", "Enter"});
  screen = door.WaitFor([](const Screen& s) { return Contains(s, "shell-42"); });
  EXPECT_TRUE(Contains(screen, "shell-42"));  // the shell reads cooked lines
  door.Keys({"exit", "Enter"});

  screen = door.WaitFor([](const Screen& s) { return s[0] == "I'm back! Thanks for waiting, JOHN!"; });
  EXPECT_EQ(screen[0], "I'm back! Thanks for waiting, JOHN!");
  EXPECT_TRUE(bar(screen)) << Shown(screen);

  door.Keys({"F3"});  // the door's raw keyboard is back
  screen = door.WaitFor([](const Screen& s) { return s[23] == kHelp24; });
  EXPECT_EQ(screen[23], kHelp24);
  door.Keys({"F7"});
  door.WaitFor([&](const Screen&) { return !door.ExitCode().empty(); });
  EXPECT_EQ(door.ExitCode(), "0");
}

}  // namespace
}  // namespace door
