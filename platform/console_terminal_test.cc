/*
 * Checks the byte stream a terminal console sends and the keys it decodes by running it on a
 * pseudo-terminal inside the test process. The fixture makes the pair and saves the terminal's
 * modes; a test then drives the console, flushes it and compares what reaches the master end, byte
 * for byte. Output is read in order, so a test must drain the start text and other bytes it does
 * not care about before its next comparison. Cases where the process dies or exits run through
 * InChild, and the parent inspects the screen and modes left behind.
 */
#include "platform/console_terminal.h"

#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/failure.h"
#include "platform/hangup.h"
#include "platform/terminal_guard.h"
#include "platform/test_descriptors.h"
#include "tests/temp_dir.h"

namespace platform {
namespace {

using testing::FdPair;
using testing::InChild;

// What a console sends on opening a 25-row terminal: grey on black, the whole screen as scrolling
// region, cursor home, clear. The colour comes before the clear, because many terminals erase with
// the current background.
constexpr std::string_view kStartText = "\033[0;37;40m\033[1;25r\033[1;1H\033[2J";

// Takes rows of the terminal, not of the model; the two agree only at 25 rows. On 24 rows the
// model's row 5 is Cup(4, ...).
std::string Cup(int row, int column) {
  return "\033[" + std::to_string(row) + ";" + std::to_string(column) + "H";
}

// The console on a pseudo-terminal's slave; the test reads the master as
// the sysop's screen and types into it as the sysop's keyboard.
class TerminalConsoleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(MakePty(pty, &device));
    // Saved before any console exists, so tests can compare the modes left behind with the true
    // starting ones.
    ASSERT_EQ(tcgetattr(pty.b, &normal), 0);
  }
  std::unique_ptr<TerminalConsole> Open() {
    auto console = std::make_unique<TerminalConsole>(pty.b, pty.b);
    // Drains the start text, so the next read begins with the test's own output.
    EXPECT_EQ(testing::ReadCount(pty.a, kStartText.size()), kStartText);
    opened = console.get();
    return console;
  }
  // What the screen received for the bytes the test expects, once the
  // console opened has sent what it held back.
  std::string Screen(std::string_view expected) {
    // Consoles built without Open() leave `opened` null; those tests see only what the console
    // wrote by itself or at their own Flush().
    if (opened != nullptr) opened->Flush();
    // Asks for no more bytes than expected, so surplus output is not noticed here. Tests that must
    // rule it out use ReadWritten instead.
    return testing::ReadCount(pty.a, expected.size());
  }
  std::string Key(TerminalConsole& console, std::string_view typed) {
    testing::WriteAll(pty.a, typed);
    // In raw mode a read returns at once even with nothing there, so without this wait ReadKey()
    // could run before the bytes cross the pseudo-terminal and give an empty key.
    testing::AwaitInput(pty.b);
    return console.ReadKey();
  }

  // `a` is the master end (screen and keyboard), `b` the slave the console runs on.
  FdPair pty;
  std::string device;
  termios normal{};
  // Not owning: a test that destroys its console must null this before calling Screen(), which
  // would otherwise flush a dead object.
  TerminalConsole* opened = nullptr;
};

TEST_F(TerminalConsoleTest, PutsTheKeyboardInRawModeAndBackAtTheEnd) {
  auto console = Open();
  termios raw{};
  ASSERT_EQ(tcgetattr(pty.b, &raw), 0);
  EXPECT_EQ(raw.c_lflag & (ICANON | ECHO | ISIG), 0u);
  EXPECT_EQ(raw.c_iflag & (ICRNL | IXON), 0u);
  EXPECT_EQ(raw.c_oflag & OPOST, 0u);
  // VMIN and VTIME both 0 make read() return immediately, with no bytes when no key is waiting.
  EXPECT_EQ(raw.c_cc[VMIN], 0);
  EXPECT_EQ(raw.c_cc[VTIME], 0);
  EXPECT_EQ(console->PollFd(), pty.b);
  console.reset();
  opened = nullptr;
  EXPECT_EQ(Screen(kTerminalRestoreText), kTerminalRestoreText);
  termios after{};
  ASSERT_EQ(tcgetattr(pty.b, &after), 0);
  EXPECT_EQ(after.c_lflag, normal.c_lflag);
  EXPECT_EQ(after.c_iflag, normal.c_iflag);
  EXPECT_EQ(after.c_oflag, normal.c_oflag);
  EXPECT_EQ(after.c_cc[VMIN], normal.c_cc[VMIN]);
}

TEST_F(TerminalConsoleTest, WindowCursorColourAndBellSequences) {
  auto console = Open();
  console->MoveTo(5, 10);
  EXPECT_EQ(Screen(Cup(5, 10)), Cup(5, 10));
  console->SetWindow(1, 23);  // the region homes the terminal's cursor: put it back
  EXPECT_EQ(Screen("\033[1;23r" + Cup(5, 10)), "\033[1;23r" + Cup(5, 10));
  // PC and SGR colours number red and blue the other way round: PC 1 is blue, SGR 34, and PC 4 as
  // background is red, SGR 41. Foregrounds from 8 use the bright range, so 12 is 8 + 4 and gives
  // 91. Background 9 keeps only its low three bits, 1, and gives 44.
  const std::pair<std::pair<int, int>, std::string> colours[] = {
      {{10, 0}, "\033[0;92;40m"}, {{1, 0}, "\033[0;34;40m"}, {{6, 1}, "\033[0;33;44m"},
      {{12, 4}, "\033[0;91;41m"}, {{15, 7}, "\033[0;97;47m"}, {{11, 9}, "\033[0;96;44m"},
      {{3, 6}, "\033[0;36;43m"},  {{8, 0}, "\033[0;90;40m"},
  };
  for (const auto& [colour, sequence] : colours) {
    console->SetColor(colour.first, colour.second);
    EXPECT_EQ(Screen(sequence), sequence);
  }
  console->Beep();
  EXPECT_EQ(Screen("\a"), "\a");
}

TEST_F(TerminalConsoleTest, PrintsPcCharactersAsUtf8AtTheGridsCursor) {
  auto console = Open();
  console->MoveTo(2, 1);
  Screen(Cup(2, 1));
  console->Print("A\xC4\xD9\x01");
  // Each PC character becomes three UTF-8 bytes here but takes one column, so the cursor ends in
  // column 5 and the next text needs no positioning.
  EXPECT_EQ(Screen("A\u2500\u2518\u263A"), "A\u2500\u2518\u263A");
  console->Print("ab\r\ncd\b");
  // CR and LF together cost one cursor move, and the backspace only moves: row 3 still holds "cd"
  // afterwards.
  std::string expected = "ab" + Cup(3, 1) + "cd" + Cup(3, 2);
  EXPECT_EQ(Screen(expected), expected);
  EXPECT_EQ(console->RowText(3), "cd");
  EXPECT_EQ(console->At(2, 2).ch, '\xC4');
}

// A listing draws several pieces a line: they are written when the door
// sends them (before it waits) and at the end.
TEST_F(TerminalConsoleTest, DrawingIsHeldBackUntilSent) {
  auto console = Open();
  console->SetColor(14, 0);
  console->Print("held");
  // Read without Screen(), whose Flush() would defeat the check.
  EXPECT_EQ(testing::ReadWritten(pty.a, pty.b), "");
  std::string expected = TerminalConsole::ColorSequence(14, 0) + "held";
  EXPECT_EQ(Screen(expected), expected);
  console->Print("last");
  console.reset();
  opened = nullptr;
  EXPECT_EQ(testing::ReadWritten(pty.a, pty.b), "last" + std::string(kTerminalRestoreText));
}

TEST_F(TerminalConsoleTest, WrapsByPositioningNotByTheTerminalsOwnWrap) {
  auto console = Open();
  console->MoveTo(3, 79);
  Screen(Cup(3, 79));
  console->Print("xy");
  EXPECT_EQ(Screen("xy"), "xy");  // the cursor rests past the end, as the grid's does
  console->Print("z");
  // The wrap is carried out only when a further character arrives: x and y fill columns 79 and 80,
  // and z forces the move to row 4.
  std::string expected = Cup(4, 1) + "z";
  EXPECT_EQ(Screen(expected), expected);
  EXPECT_EQ(console->RowText(4), "z");
}

TEST_F(TerminalConsoleTest, ScrollsTheWindowWithALineFeedOnItsBottomRow) {
  auto console = Open();
  console->SetWindow(1, 23);
  console->MoveTo(23, 5);
  // Setting the region homes the terminal's cursor, so it is put back at 1,1 before the move to
  // 23,5.
  Screen("\033[1;23r" + Cup(1, 1) + Cup(23, 5));
  console->Print("end\n");
  // The line feed on the region's bottom row does the scrolling; the column stays at 8, after
  // "end" in columns 5 to 7.
  std::string expected = "end\n" + Cup(23, 8);
  EXPECT_EQ(Screen(expected), expected);
  EXPECT_EQ(console->RowText(22), "    end");
  // Past the last column at the bottom: wrap, scroll, go on at column 1.
  console->MoveTo(23, 80);
  console->Print("pq");
  expected = Cup(23, 80) + "p\n\rq";
  EXPECT_EQ(Screen(expected), expected);
}

TEST_F(TerminalConsoleTest, FormFeedAndClearBlankTheWindowRows) {
  auto console = Open();
  console->SetWindow(1, 3);
  console->MoveTo(2, 7);
  Screen("\033[1;3r" + Cup(1, 1) + Cup(2, 7));
  // Rows are erased one by one, since clearing the whole screen would also wipe the rows below the
  // window.
  std::string blank = Cup(1, 1) + "\033[K" + Cup(2, 1) + "\033[K" + Cup(3, 1) + "\033[K" + Cup(1, 1);
  console->Print("\f");
  EXPECT_EQ(Screen(blank), blank);
  console->MoveTo(3, 3);
  Screen(Cup(3, 3));
  console->ClearWindow();
  EXPECT_EQ(Screen(blank), blank);
  EXPECT_EQ(console->Row(), 1);
}

void SetRows(FdPair& pty, int rows) {
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = 80;
  // A failed ASSERT leaves only this helper, not the test that called it.
  ASSERT_EQ(ioctl(pty.a, TIOCSWINSZ, &size), 0);
}

// On 24 rows the status bar's two rows stay apart, the terminal's last two;
// the window loses its top row instead.
TEST_F(TerminalConsoleTest, StatusRowsAreTheLastTwoOfAShortTerminal) {
  SetRows(pty, 24);
  TerminalConsole console(pty.b, pty.b);
  // Row 1 maps to 1 + 24 - 25 = 0, which is off the screen, so no cursor move is sent.
  std::string start = "\033[0;37;40m\033[1;24r\033[2J";  // the model's row 1 is above the top
  EXPECT_EQ(Screen(start), start);
  console.SetWindow(1, 23);
  console.MoveTo(24, 1);
  console.Print("help");
  console.MoveTo(25, 1);
  console.Print("clock");
  console.MoveTo(1, 1);
  console.Print("unseen");
  console.MoveTo(23, 1);
  console.Flush();
  // Each model row lands one higher: 24 on 23, 25 on 24, 23 on 22. "unseen" sends nothing at all.
  std::string expected = "\033[1;22r" + Cup(23, 1) + "help" + Cup(24, 1) + "clock" + Cup(22, 1);
  EXPECT_EQ(testing::ReadWritten(pty.a, pty.b), expected);
  EXPECT_EQ(console.RowText(1), "unseen");  // the model keeps it
}

TEST_F(TerminalConsoleTest, ATallTerminalsWindowReachesItsTopAndClearsThere) {
  SetRows(pty, 30);
  TerminalConsole console(pty.b, pty.b);
  // Five extra rows shift the model down, so its row 1 is the terminal's row 6.
  std::string start = "\033[0;37;40m\033[1;30r" + Cup(6, 1) + "\033[2J";
  EXPECT_EQ(Screen(start), start);
  console.SetWindow(1, 23);
  console.MoveTo(25, 3);
  console.Print("x");
  console.MoveTo(1, 1);
  console.Print("\f");
  console.Flush();
  std::string expected = "\033[1;28r" + Cup(6, 1) + Cup(30, 3) + "x" + Cup(6, 1);
  // The window's bottom is 23 + 5 = 28, and the five rows above the model are cleared too.
  for (int row = 1; row <= 28; ++row) expected += Cup(row, 1) + "\033[K";
  expected += Cup(6, 1);
  EXPECT_EQ(testing::ReadWritten(pty.a, pty.b), expected);
}

TEST_F(TerminalConsoleTest, AResizeDrawsTheScreenAgainWithTheBarOnTheNewLastRows) {
  SetRows(pty, 25);
  TerminalConsole console(pty.b, pty.b);
  console.SetWindow(1, 23);
  console.MoveTo(25, 1);
  console.Print("bar");
  console.MoveTo(5, 2);
  console.Flush();
  testing::ReadWritten(pty.a, pty.b);
  EXPECT_EQ(console.ReadKey(), "");
  EXPECT_EQ(testing::ReadWritten(pty.a, pty.b), "") << "no resize, nothing drawn";

  SetRows(pty, 24);
  // The test raises the signal itself rather than count on the size change to deliver it; drawing
  // waits for the next ReadKey().
  std::raise(SIGWINCH);
  EXPECT_EQ(console.ReadKey(), "");
  std::string screen = testing::ReadWritten(pty.a, pty.b);
  EXPECT_TRUE(screen.starts_with("\033[r\033[0m\033[2J" + Cup(1, 1))) << screen;
  // The bar's row is sent at its full 80 columns, 3 letters and 77 blanks.
  EXPECT_NE(screen.find(Cup(24, 1) + "bar" + std::string(77, ' ')), std::string::npos) << screen;
  EXPECT_EQ(screen.find(Cup(25, 1)), std::string::npos);
  // Region, colour and cursor come last because drawing disturbs them; model row 5 is now the
  // terminal's row 4.
  EXPECT_TRUE(screen.ends_with("\033[1;22r" + TerminalConsole::ColorSequence(7, 0) + Cup(4, 2))) << screen;

  SetRows(pty, 26);
  std::raise(SIGWINCH);
  console.ReadKey();
  screen = testing::ReadWritten(pty.a, pty.b);
  EXPECT_NE(screen.find(Cup(26, 1) + "bar"), std::string::npos) << screen;
  EXPECT_TRUE(screen.ends_with("\033[1;24r" + TerminalConsole::ColorSequence(7, 0) + Cup(6, 2))) << screen;
}

TEST_F(TerminalConsoleTest, DecodesKeysFromTheKeyboard) {
  auto console = Open();
  EXPECT_EQ(console->ReadKey(), "");
  // F1 to F10 give consecutive codes, from ';' (59) to 'D' (68). The length is passed because the
  // leading NUL would otherwise end the string.
  EXPECT_EQ(Key(*console, "\033OP"), std::string("\0;", 2));
  EXPECT_EQ(Key(*console, "\033[21~"), std::string("\0D", 2));
  // Alt+1 arrives as '1' (0x31) with the high bit set, 0xB1.
  EXPECT_EQ(Key(*console, "\xB1"), std::string("\0x", 2));
  EXPECT_EQ(Key(*console, "\r"), "\r");
  EXPECT_EQ(Key(*console, "\033[Ak"), "k");  // the arrow is dropped whole
  EXPECT_EQ(Key(*console, "\033"), "\033");   // alone: after a short wait, the ESC key
  EXPECT_EQ(Key(*console, "ab"), "a");
  // No typing here: "b" was kept from the previous read, as each call returns one key.
  EXPECT_EQ(console->ReadKey(), "b");
  EXPECT_EQ(console->ReadKey(), "");
}

TEST_F(TerminalConsoleTest, OpensATerminalByPathAndRefusesOtherFiles) {
  {
    TerminalConsole console(device);
    EXPECT_EQ(Screen(kStartText), kStartText);
    // Opening by path gives the console a descriptor of its own.
    EXPECT_NE(console.PollFd(), pty.b);
  }
  termios after{};
  ASSERT_EQ(tcgetattr(pty.b, &after), 0);
  EXPECT_EQ(after.c_lflag, normal.c_lflag);
  try {
    // It opens without trouble but is no terminal, which tests the second check and not the open.
    TerminalConsole console("/dev/null");
    ADD_FAILURE() << "took /dev/null for a terminal";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.number(), ENOTTY);
    EXPECT_EQ(failure.location(), 301);
  }
  EXPECT_THROW(TerminalConsole("/nonexistent/tty"), Failure);
}

TEST_F(TerminalConsoleTest, ShellRunsInTheTerminalsNormalModes) {
  testing_support::TempDir dir;
  // The modes go to a file, so the script adds nothing to the screen output compared below.
  dir.Write("shell.sh", "#!/bin/sh\nstty -a > \"$STTY_OUT\"\n");
  ASSERT_EQ(chmod((dir.path() + "/shell.sh").c_str(), 0755), 0);
  std::string out = dir.path() + "/stty.txt";
  setenv("SHELL", (dir.path() + "/shell.sh").c_str(), 1);
  setenv("STTY_OUT", out.c_str(), 1);
  auto console = Open();
  console->SetColor(14, 1);
  console->MoveTo(24, 1);
  console->Flush();
  testing::ReadWritten(pty.a, pty.b);
  EXPECT_TRUE(console->RunShell());
  unsetenv("SHELL");

  std::ifstream file(out);
  std::stringstream modes;
  modes << file.rdbuf();
  // The leading blank matters: stty prints a mode that is off as "-icanon".
  EXPECT_NE(modes.str().find(" icanon"), std::string::npos) << modes.str();
  EXPECT_NE(modes.str().find(" echo "), std::string::npos) << modes.str();
  termios raw{};
  ASSERT_EQ(tcgetattr(pty.b, &raw), 0);
  EXPECT_EQ(raw.c_lflag & (ICANON | ECHO), 0u);
  // First the plain state for the shell, then the door's colour, region and cursor again. The
  // cursor is placed twice because each region change homes it.
  std::string expected = "\033[0m\033[r\033[?25h" + Cup(24, 1) + "\033[0;93;44m\033[1;25r" + Cup(24, 1);
  EXPECT_EQ(Screen(expected), expected);
  EXPECT_EQ(console->shells(), 1);
}

TEST_F(TerminalConsoleTest, FatalSignalsAndExitRestoreTheTerminal) {
  std::vector<int> signals = {SIGINT, SIGQUIT, SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL};
  // Without a caller's line (local play) these end the door like the rest.
  // A test earlier in this process may have installed the hang-up handlers.
  if (!HangupHandlersInstalled()) signals.insert(signals.end(), {SIGTERM, SIGHUP});
  for (int signal : signals) {
    // Static, so the lambda can read it without a capture.
    static int raised;
    raised = signal;
    int status = InChild(pty, [](int fd) {
      // Never deleted, so no destructor runs and the restore text can come only from the signal or
      // exit handling.
      new TerminalConsole(fd, fd);
      std::raise(raised);
    });
    // The process must still die of the same signal, so its parent sees the true cause.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << signal << " status " << status;
    std::string screen = testing::ReadWritten(pty.a, pty.b);
    EXPECT_TRUE(screen.ends_with(kTerminalRestoreText)) << signal;
    termios after{};
    ASSERT_EQ(tcgetattr(pty.b, &after), 0);
    EXPECT_EQ(after.c_lflag, normal.c_lflag) << signal;
  }
  int status = InChild(pty, [](int fd) {
    new TerminalConsole(fd, fd);
    std::exit(3);
  });
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3);
  EXPECT_TRUE(testing::ReadWritten(pty.a, pty.b).ends_with(kTerminalRestoreText));
  termios after{};
  ASSERT_EQ(tcgetattr(pty.b, &after), 0);
  EXPECT_EQ(after.c_lflag, normal.c_lflag);
}

// With a caller's line watching for hang-ups, SIGHUP and SIGTERM end the
// call through the carrier test; the console is restored on the way out.
TEST_F(TerminalConsoleTest, HangupSignalsLeaveTheDoorRunningToItsEnd) {
  for (int signal : {SIGTERM, SIGHUP}) {
    static int raised;
    raised = signal;
    int status = InChild(pty, [](int fd) {
      // Done in the child, before the console exists, so that the hang-up handlers are already in
      // place when it starts.
      InstallHangupHandlers();
      {
        TerminalConsole console(fd, fd);
        std::raise(raised);
        console.Print("bye");
        if (!HangupSignalled()) _exit(1);
      }
      // _exit() skips exit handlers, so the restore text must come from the destructor at the end
      // of the inner block.
      _exit(0);
    });
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << signal << " status " << status;
    // "bye" was still held back when the console was destroyed; it has to go out before the
    // restore text.
    EXPECT_TRUE(testing::ReadWritten(pty.a, pty.b).ends_with("bye" + std::string(kTerminalRestoreText)));
  }
}

}  // namespace
}  // namespace platform
