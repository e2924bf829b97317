/*
 * Checks the sysop's console keys against a simulated call, comparing the local screen grid with
 * the bytes sent to the caller, since much of what a key draws must stay local. Most tests build a
 * Playing, a caller in mid-game, and hand keys straight to ServeSysopKey. Others queue keys on the
 * console, so that they pass through the input code and the hook set by InstallSysopKeys.
 * SysopCall goes further and runs a whole door, then reads back the drop file it left. Time moves
 * by a fake clock, so the expected seconds are exact.
 */
#include "door/sysop_keys.h"

#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <vector>

#include "door/exit_path.h"
#include "door/input.h"
#include "door/output.h"
#include "door/sysop_notice.h"
#include "door/time_check.h"
#include "tests/door_harness.h"

namespace door {
namespace {

using testing_support::DoorHarness;
using testing_support::DropFileFields;
using testing_support::RemoteSession;

// The braces build the string from two characters, so the leading NUL counts as one of them. Built
// from a C string literal, it would end at the NUL and come out empty.
std::string Key(char code) { return std::string{'\0', code}; }

const std::string kF1 = Key(platform::key::kF1), kF2 = Key(platform::key::kF2), kF3 = Key(platform::key::kF3),
                  kF4 = Key(platform::key::kF4), kF5 = Key(platform::key::kF5), kF6 = Key(platform::key::kF6),
                  kF7 = Key(platform::key::kF7), kF8 = Key(platform::key::kF8), kF9 = Key(platform::key::kF9),
                  kAlt1 = Key(platform::key::kAlt1);

// The full bytes of one warning. Tests compare them for equality, so a second warning sent in the
// same pass would fail them too.
const std::string kWarned3 = "\r\nCAUTION: Auto return to BBS in (3) min.!\a\r\n";
const std::string kWarned5 = "\r\nCAUTION: Auto return to BBS in (5) min.!\a\r\n";

// The help rows are 78 and 77 characters long, while ExpectRowColors checks 79 columns, so the
// blank tail of each row must be coloured as well.
const std::string kHelp24 = " (F1)=Add Time  (F2)=Sub Time  (F4)=Printer Toggle  (F5)=Page Bell  (F6)=Shell";
const std::string kHelp25 = "  (F7)=PCBoard  (F8)=User Stats  (F9)=Display  (F10)=Chat    (Alt-!) returns?";

// A remote caller in mid-game: some text on the screen, a prompt waiting
// and the status bar drawn.
struct Playing : RemoteSession {
  // Leaves the cursor at row 2, column 15, just after the 14 characters of the prompt, with
  // magenta (13 on the console) as the current colour. Many tests expect exactly this state to
  // survive a key. What was sent so far is dropped at the end, so line.sent holds only what a test
  // causes.
  explicit Playing(bool graphics = false) : RemoteSession(graphics) {
    // Must come before the drop file is written, or the file on disk would disagree with the
    // session about graphics.
    if (graphics) s.Drop.SetField(field::kGraphics, "Y");
    dir.Write("PCBOARD.SYS", s.Drop.Bytes());
    s.keys.DisplayKeyEnabled = true;
    NewScreen(s);
    SendLine(s, Color::kCyan, "You are on the street.");
    SendText(s, Color::kYellow, "Your command? ");
    SetColor(s, Color::kMagenta);
    line.sent.clear();
  }
  // Bypasses the input code and the installed hook, so the result tells directly whether the key
  // was served.
  bool Press(const std::string& key) { return ServeSysopKey(s, key); }
  // What the caller is shown of the time warnings now due.
  std::string Warned() {
    // Earlier output is thrown away first, so the result holds warnings alone. Calling this has an
    // effect: a warning it returns counts as given and does not come again until the warnings are
    // reset.
    line.sent.clear();
    CheckTime(s);
    ShowPendingWarning(s);
    return line.sent;
  }
  // The assertions leave only this helper on failure; the calling test goes on with its next line.
  void ExpectRowColors(int row, int foreground, int background) {
    for (int column = 1; column <= 79; ++column) {
      ASSERT_EQ(console.At(row, column).foreground, foreground) << row << "," << column;
      ASSERT_EQ(console.At(row, column).background, background) << row << "," << column;
    }
  }
};

TEST(SysopKeysTest, AddTimeShowsTheMinutesAtTheTopAndResetsTheWarningsFromFiveMinutes) {
  Playing game;
  game.s.time.Grant(180);
  // At 180 seconds the five-minute mark has passed too, yet only the three-minute text is sent.
  ASSERT_EQ(game.Warned(), kWarned3);
  game.line.sent.clear();
  // The minutes are written on row 1, so the cursor has to be put back where the caller's input
  // stands.
  int row = game.console.Row(), column = game.console.Column();
  ASSERT_TRUE(game.Press(kF1));
  EXPECT_EQ(game.s.time.SecondsLeft(), 240);
  EXPECT_EQ(game.s.time.CreditMinutes(), 1);
  EXPECT_EQ(game.console.RowText(1), "Temp time remaining: 4 min.");
  EXPECT_EQ(game.console.At(1, 1).foreground, 14);
  EXPECT_EQ(game.console.At(1, 1).background, 1);
  EXPECT_EQ(game.console.Row(), row);
  EXPECT_EQ(game.console.Column(), column);
  EXPECT_EQ(game.console.Foreground(), 13);
  EXPECT_EQ(game.console.Background(), 0);

  EXPECT_EQ(game.line.sent, "");
  EXPECT_EQ(game.Warned(), "");  // below five minutes the warnings stay given

  // The second press goes from 240 to 300 seconds. Reaching five minutes is what resets the
  // warnings, and as 300 is also the five-minute mark, that warning is due at once.
  ASSERT_TRUE(game.Press(kF1));
  EXPECT_EQ(game.s.time.SecondsLeft(), 300);
  EXPECT_EQ(game.console.RowText(1), "Temp time remaining: 5 min.");
  EXPECT_EQ(game.line.sent, "");
  EXPECT_EQ(game.Warned(), kWarned5);
}

TEST(SysopKeysTest, FiveMinutesAddedAtTwoLeftStartTheWarningsAgain) {
  Playing game;
  game.s.time.Grant(120);
  // The result is not needed, but the call is: it marks the warnings as given, so the presses
  // below have something to reset.
  game.Warned();
  for (int i = 0; i < 5; ++i) game.Press(kF1);
  EXPECT_EQ(game.s.time.SecondsLeft(), 420);
  EXPECT_EQ(game.s.time.CreditMinutes(), 5);
  EXPECT_EQ(game.Warned(), "");
  // 120 + 5 * 60 = 420 seconds, less 121 leaves 299, just under five minutes. The warning appears
  // only because the added time crossed 300 and reset it.
  game.clock.Advance(121);
  EXPECT_EQ(game.Warned(), kWarned5);
}

TEST(SysopKeysTest, TakeTimeHasNoFloorAndNeverResetsTheWarnings) {
  Playing game;
  game.s.time.Grant(300);
  ASSERT_EQ(game.Warned(), kWarned5);
  // The new grant lifts the time well above five minutes, and F2 then lands on 540. Unlike F1,
  // neither resets the warnings, which the silent check at 300 seconds proves.
  game.s.time.Grant(600);
  ASSERT_TRUE(game.Press(kF2));
  EXPECT_EQ(game.s.time.SecondsLeft(), 540);
  EXPECT_EQ(game.s.time.CreditMinutes(), -1);
  EXPECT_EQ(game.console.RowText(1), "Temp time remaining: 9 min.");
  game.s.time.Grant(300);
  EXPECT_EQ(game.Warned(), "");  // the five-minute warning was given once

  game.s.time.Grant(30);
  // 30 - 60 = -30 seconds, or -0.5 minutes, which shows as 0. Rounding down would show -1.
  game.Press(kF2);
  EXPECT_EQ(game.s.time.SecondsLeft(), -30);
  EXPECT_EQ(game.console.RowText(1), "Temp time remaining: 0 min.");
  // Now -90 seconds, or -1.5 minutes, shows as -2, where cutting off the fraction would give -1.
  // Together with the 0 above, this fits rounding halves to the even number. The minus sign takes
  // the place of the blank before a positive number.
  game.Press(kF2);
  EXPECT_EQ(game.console.RowText(1), "Temp time remaining:-2 min.");
  EXPECT_EQ(game.line.sent, "");
  // Time below zero is allowed to stand until the next check, which ends the call and still sends
  // a warning naming 0 minutes.
  EXPECT_TRUE(game.Ends([&] { CheckTime(game.s); }));
  EXPECT_NE(game.line.sent.find("CAUTION: Auto return to BBS in (0) min.!"), std::string::npos);
}

TEST(SysopKeysTest, HelpLineCoversTheStatusRowsUntilAltOnePutsTheBarBack) {
  Playing game;
  // Read before F3 overwrites these rows; Alt+1 must bring back exactly this text.
  std::string bar24 = game.console.RowText(24), bar25 = game.console.RowText(25);
  ASSERT_TRUE(game.Press(kF3));
  EXPECT_EQ(game.console.RowText(24), kHelp24);
  EXPECT_EQ(game.console.RowText(25), kHelp25);
  game.ExpectRowColors(24, 15, 1);
  game.ExpectRowColors(25, 15, 1);
  EXPECT_EQ(game.console.Row(), 2);
  EXPECT_EQ(game.console.Column(), 15);
  EXPECT_EQ(game.console.Foreground(), 7);  // the drop file says no graphics
  // The text window still ends at row 23, so scrolling game output cannot move the help rows.
  EXPECT_EQ(game.console.WindowBottom(), 23);

  EXPECT_FALSE(game.Press(kF3));  // not while its own rows are shown
  ASSERT_TRUE(game.Press(kAlt1));
  EXPECT_EQ(game.console.RowText(24), bar24);
  EXPECT_EQ(game.console.RowText(25), bar25);
  EXPECT_EQ(game.console.RowText(1), "You are on the street.");
  EXPECT_EQ(game.console.RowText(2), "Your command?");
  EXPECT_EQ(game.console.Row(), 2);
  EXPECT_EQ(game.console.Column(), 15);
  EXPECT_EQ(game.console.Foreground(), 13);
  EXPECT_FALSE(game.Press(kAlt1));
  EXPECT_EQ(game.line.sent, "");  // the caller sees nothing of it
  EXPECT_TRUE(game.Press(kF3));   // the help line may come again
}

TEST(SysopKeysTest, HelpRowsLeaveTheCallersScreensAndTheClockAlone) {
  Playing game;
  // Needed here because F3 is queued on the console below and reaches its handler through the
  // hook, not through Press.
  InstallSysopKeys(game.s);
  ASSERT_TRUE(game.Press(kF3));
  game.clock.Advance(120);
  SendLine(game.s, Color::kGreen, "the game goes on");
  EXPECT_EQ(game.console.RowText(25), kHelp25);  // no clock written over the help line
  // The order matters. NewScreen makes F3 valid again, so a key merely left in the queue would be
  // served by Ask and draw the help rows over the bar. It must be used up while it is still
  // disabled.
  game.console.QueueKey(kF3);                     // disabled while the help line is up
  NewScreen(game.s);                              // the game's own new screen
  EXPECT_EQ(game.line.sent, "the game goes on\r\n\f\r\n");
  EXPECT_NE(game.console.RowText(24), kHelp24);
  game.console.QueueKey("\r");
  Ask(game.s, Color::kGreen, "");
  EXPECT_NE(game.console.RowText(24), kHelp24);  // the disabled F3 did not act later
}

TEST(SysopKeysTest, StatisticsMaskThePasswordAndShowTheDownloadBytes) {
  // Bytes are kilobytes times 1024: 64 gives 65536. 32767, the largest 16-bit value, gives
  // 33553408, so the product needs more than 16 bits.
  const std::pair<int, std::string> cases[] = {{64, " 65536"}, {32767, " 33553408"}, {0, " 0"}};
  for (const auto& [kilobytes, bytes] : cases) {
    Playing game(true);
    game.s.Drop.SetNumber(field::kDownloadKilobytes, static_cast<std::int16_t>(kilobytes));
    // 150 seconds is 2.5 minutes, shown below as 2.
    game.s.time.Grant(150);
    ASSERT_TRUE(game.Press(kF8));
    EXPECT_EQ(game.console.RowText(24), "  User's name: JOHN Smith    Record number: 7    Password: ************");
    EXPECT_EQ(game.console.RowText(25), "  Allowed download bytes:" + bytes + "  Time left: 2 min.  (Alt-!) returns?");
    game.ExpectRowColors(24, 15, 1);
    EXPECT_EQ(game.console.Foreground(), 13);  // graphics: the echo colour again
    EXPECT_EQ(game.line.sent, "");
    EXPECT_FALSE(game.Press(kF8));
    EXPECT_TRUE(game.Press(kF3));
    EXPECT_TRUE(game.Press(kAlt1));
  }
}

TEST(SysopKeysTest, HelpAndStatisticsReplaceEachOther) {
  Playing game;
  game.Press(kF3);
  ASSERT_TRUE(game.Press(kF8));
  EXPECT_EQ(game.console.RowText(24).substr(0, 15), "  User's name: ");
  // Each of the two keys is refused only while its own rows are up; either may replace the
  // other's.
  EXPECT_FALSE(game.Press(kF8));
  ASSERT_TRUE(game.Press(kF3));
  EXPECT_EQ(game.console.RowText(24), kHelp24);
  EXPECT_FALSE(game.Press(kF3));
  NewScreen(game.s);  // any new screen ends them too
  EXPECT_FALSE(game.Press(kAlt1));
  EXPECT_TRUE(game.Press(kF3));
}

TEST(SysopKeysTest, LongNameStopsAtTheEndOfItsRow) {
  Playing game;
  // The name is 40 characters, so the row is filled to column 75 after the record number. Four
  // blanks reach column 79, and the password label would start at column 80, so none of it
  // appears. Text running on would spill into row 25.
  game.s.CallerName = std::string(15, 'F') + " " + std::string(24, 'L');
  game.Press(kF8);
  EXPECT_EQ(game.console.RowText(24), "  User's name: " + game.s.CallerName + "    Record number: 7");
  EXPECT_EQ(game.console.RowText(25).substr(0, 25), "  Allowed download bytes:");
  EXPECT_EQ(game.console.Row(), 2);
}

TEST(SysopKeysTest, PrinterAndPageBellToggleTheirFieldsAndSaySoLocally) {
  struct Case {
    std::string key;
    int number;
    std::string on, off;
  };
  // The expected beep count further down depends on the field number, as only the page bell makes
  // a sound.
  const Case cases[] = {{kF4, field::kPrinter, "(Printer is on)", "(Printer is off)"},
                        {kF5, field::kPageBell, "(Page bell on)", "(Page bell off)"}};
  for (const Case& c : cases) {
    Playing game;
    ASSERT_TRUE(game.Press(c.key));
    EXPECT_EQ(game.s.Drop.Field(c.number), "-1");
    // The message starts on a fresh line below the prompt on row 2 and ends with a line break,
    // leaving the cursor on row 4. The next message therefore lands on row 5, and a third would be
    // on row 7.
    EXPECT_EQ(game.console.RowText(3), c.on);
    EXPECT_EQ(game.console.At(3, 1).foreground, 15);
    EXPECT_EQ(game.console.Foreground(), 7);  // the input's colour again
    ASSERT_TRUE(game.Press(c.key));
    EXPECT_EQ(game.s.Drop.Field(c.number), " 0");
    EXPECT_EQ(game.console.RowText(5), c.off);
    // Counted after both presses, so just one of the two page bell presses beeps.
    EXPECT_EQ(game.console.beeps(), c.number == field::kPageBell ? 1 : 0);

    // The toggle knows "-1" and " 0". Two blanks match neither, so the field stays as it is and no
    // message appears on row 7.
    game.s.Drop.SetField(c.number, "  ");
    game.Press(c.key);
    EXPECT_EQ(game.s.Drop.Field(c.number), "  ");
    EXPECT_EQ(game.console.RowText(7), "");
    EXPECT_EQ(game.line.sent, "");
  }
}

TEST(SysopKeysTest, DisplayOffBlanksTheScreenAndOnBringsItBack) {
  Playing game;
  ASSERT_TRUE(game.Press(kF9));
  // The window grows to the full 25 rows, since the status rows must go blank too.
  EXPECT_EQ(game.console.WindowTop(), 1);
  EXPECT_EQ(game.console.WindowBottom(), 25);
  for (int row = 1; row <= 25; ++row) ASSERT_EQ(game.console.RowText(row), "") << row;
  EXPECT_EQ(game.line.sent, "");

  SendLine(game.s, Color::kRed, "Not shown here.");
  NewScreen(game.s);
  for (int row = 1; row <= 25; ++row) ASSERT_EQ(game.console.RowText(row), "") << row;
  EXPECT_EQ(game.line.sent, "Not shown here.\r\n\f\r\n");  // the caller still gets it all
  // The display switch holds back the door's output but not the echo of input, so the answer
  // appears on the otherwise blank screen.
  game.line.Type("ok\r");
  Ask(game.s, Color::kGreen, "");
  EXPECT_EQ(game.console.RowText(1), "ok");  // typed keys still show
  game.line.sent.clear();

  ASSERT_TRUE(game.Press(kF9));
  // Turning the display on starts a new screen for both sides, so the caller's is cleared as well.
  // The notice itself stays local.
  EXPECT_EQ(game.line.sent, "\f\r\n");
  EXPECT_EQ(game.console.RowText(1), "(Screen Display On)");
  EXPECT_EQ(game.console.RowText(2), "");
  EXPECT_EQ(game.console.Row(), 3);
  EXPECT_NE(game.console.RowText(24).find("(F3)=Help?"), std::string::npos);
  EXPECT_EQ(game.console.WindowBottom(), 23);
  SendLine(game.s, Color::kRed, "Shown here again.");
  EXPECT_EQ(game.console.RowText(3), "Shown here again.");
}

TEST(SysopKeysTest, DisplayKeyWaitsUntilItIsEnabled) {
  Playing game;
  game.s.keys.DisplayKeyEnabled = false;
  EXPECT_FALSE(game.Press(kF9));
  EXPECT_EQ(game.console.RowText(1), "You are on the street.");
  SendLine(game.s, Color::kRed, "still shown");
  EXPECT_EQ(game.console.RowText(2), "Your command? still shown");
}

TEST(SysopKeysTest, StatusRowKeysRestWhileTheDisplayIsOff) {
  Playing game;
  // Help is up when the display goes off. Alt+1 would normally end it, but drawing the bar now
  // would spoil the blank screen.
  game.Press(kF3);
  game.Press(kF9);
  EXPECT_FALSE(game.Press(kAlt1));
  EXPECT_FALSE(game.Press(kF3));
  EXPECT_FALSE(game.Press(kF8));
  for (int row = 1; row <= 25; ++row) ASSERT_EQ(game.console.RowText(row), "") << row;
  NewScreen(game.s);  // the caller's screens still clear
  EXPECT_EQ(game.line.sent, "\f\r\n");
}

// A console whose shell takes a while, and which notes what the sysop saw
// when it started.
class ShellConsole : public platform::GridConsole {
 public:
  explicit ShellConsole(testing_support::FakeClock& clock) : clock_(clock) {}
  // The screen is noted before returning, because the key's handler redraws it afterwards. The
  // base call keeps the shells() count right, and the clock moves 400 seconds to stand for the
  // sysop's stay in the shell.
  bool RunShell() override {
    GridConsole::RunShell();
    row24 = RowText(24);
    row25 = RowText(25);
    foreground24 = At(24, 1).foreground;
    bottom = WindowBottom();
    clock_.Advance(400);
    return true;
  }
  std::string row24, row25;
  int foreground24 = 0, bottom = 0;

 private:
  testing_support::FakeClock& clock_;
};

TEST(SysopKeysTest, ShellTellsTheCallerAndComesBackWithTheScreenRedrawn) {
  Playing game;
  ShellConsole shell(game.clock);
  game.s.console = &shell;
  // The replacement console starts without the window that NewScreen set on the first one, so it
  // is set here by hand.
  shell.SetWindow(1, 23);
  game.s.site.SysopFirstName = "Bob";
  double left = game.s.time.SecondsLeft();
  ASSERT_TRUE(game.Press(kF6));
  EXPECT_EQ(shell.shells(), 1);
  EXPECT_EQ(shell.row24, "Just type EXIT to return to Skulkton Door.");
  EXPECT_EQ(shell.row25, "");
  EXPECT_EQ(shell.foreground24, 15);
  // The shell gets the whole screen, not just the 23 rows of the game's window.
  EXPECT_EQ(shell.bottom, 25);

  // There is no form feed here: only the local screen is cleared on return, while the caller keeps
  // the text already shown.
  EXPECT_EQ(game.line.sent,
            "\r\nBob has dropped to DOS, please wait ... \r\nI'm back! Thanks for waiting, JOHN!\r\n");
  EXPECT_EQ(shell.RowText(1), "I'm back! Thanks for waiting, JOHN!");
  for (int row = 2; row <= 23; ++row) ASSERT_EQ(shell.RowText(row), "") << row;
  EXPECT_NE(shell.RowText(24).find("(F3)=Help?"), std::string::npos);
  EXPECT_EQ(shell.WindowBottom(), 23);
  EXPECT_EQ(shell.Foreground(), 7);

  // The shell's time is charged, but it is no keyboard idleness.
  EXPECT_FALSE(game.Ends([&] { CheckTime(game.s); }));
  // At least the 400 seconds spent in the shell must be gone from the caller's time.
  EXPECT_LE(game.s.time.SecondsLeft(), left - 400);
  game.line.sent.clear();
  NewScreen(game.s);  // the game's next screen still clears the caller's
  EXPECT_EQ(game.line.sent, "\f\r\n");
}

TEST(SysopKeysTest, ShellWithTheDisplayOffLeavesTheScreenBlankAndTheCallersScreensClearing) {
  Playing game;
  game.Press(kF9);
  ASSERT_TRUE(game.Press(kF6));
  EXPECT_EQ(game.console.shells(), 1);
  for (int row = 1; row <= 25; ++row) ASSERT_EQ(game.console.RowText(row), "") << row;
  // The shell notice uses the first name alone, so the default pair gives "The has dropped",
  // whereas the F7 message shows "The SysOp".
  EXPECT_EQ(game.line.sent, "\r\nThe has dropped to DOS, please wait ... \r\nI'm back! Thanks for waiting, JOHN!\r\n");
  game.line.sent.clear();
  NewScreen(game.s);
  EXPECT_EQ(game.line.sent, "\f\r\n");
}

TEST(SysopKeysTest, NoShellWithoutTheSysopsOwnScreen) {
  Playing game;
  game.s.HeadlessConsole = true;
  // The key still counts as served, although no shell starts and the caller is told nothing.
  EXPECT_TRUE(game.Press(kF6));
  EXPECT_EQ(game.console.shells(), 0);
  EXPECT_EQ(game.line.sent, "");
}

TEST(SysopKeysTest, DisplayNameIsTheDefaultPairOrTheFirstName) {
  // Both names must match the default pair exactly, case included; otherwise the first name stands
  // alone, even when it is "The".
  const std::array<std::array<std::string, 3>, 4> cases{{{"The", "SysOp", "The SysOp"},
                                                         {"Bob", "Smith", "Bob"},
                                                         {"The", "Boss", "The"},
                                                         {"the", "sysop", "the"}}};
  for (const auto& [first, last, shown] : cases) {
    Session s;
    s.site.SysopFirstName = first;
    s.site.SysopLastName = last;
    EXPECT_EQ(SysopDisplayName(s), shown) << first << " " << last;
  }
}

TEST(SysopKeysTest, ReturnWithGraphicsSendsTheColouredLineAndNoGoodbye) {
  Playing game(true);
  // F7 saves the player only once this is set; the hook below counts the saves.
  game.s.call.PlayerArrived = true;
  int saves = 0;
  game.s.SavePlayer = [&] { ++saves; };
  EXPECT_TRUE(game.Ends([&] { game.Press(kF7); }));
  // Equality with the full output also proves that no goodbye follows.
  EXPECT_EQ(game.line.sent, "\r\n\x1b[1;32m\r\n\x1b[1;31mThe SysOp\x1b[1;37m has returned you to \x1b[1;36mthe BBS"
                            "\x1b[1;37m ...\r\n");
  EXPECT_EQ(saves, 1);
}

// A whole call driven from the sysop's keyboard, one key each time the
// door waits; the caller types nothing.
struct SysopCall {
  explicit SysopCall(const std::vector<std::string>& pressed) : keys(pressed.begin(), pressed.end()) {
    door.WriteDropFile(DropFileFields{});
    door.dir.Write("SKULBRAG", "Hall of fame\r\n");
    door.hang_up_when_done = false;
    door.session.SavePlayer = [this] { ++saves; };
    // One key per wait, so each is read at the prompt or pause it is meant for. With the list used
    // up nothing more is queued, and the call has to end by other means.
    door.waiter.on_wait = [this] {
      if (this->keys.empty()) return;
      door.console.QueueKey(this->keys.front());
      this->keys.pop_front();
    };
  }
  // Declared before the door, so it is destroyed after the harness whose wait callback takes keys
  // from it.
  std::deque<std::string> keys;
  // Parses the file anew on each call, so it shows the door's changes only after they are written
  // back.
  DropFileInfo Written() const { return DropFileInfo(door.dir.Read("PCBOARD.SYS")); }
  DoorHarness door;
  int saves = 0;
};

TEST(SysopKeysTest, PrinterPageBellAndDisplayGoBackInTheDropFile) {
  // F4 is pressed once and stays on, F5 twice and ends off, F9 once and leaves the display off.
  // Each Enter answers a pause, moving the call on between keys.
  SysopCall call({kF4, kF5, "\r", kF5, "\r", kF9, "\r"});
  bool arrived = false;
  call.door.Run([&](Session& s) {
    arrived = true;
    ReturnToBoard(s);
  });
  ASSERT_TRUE(arrived);
  EXPECT_EQ(call.Written().Field(field::kPrinter), "-1");
  EXPECT_EQ(call.Written().Field(field::kPageBell), " 0");
  EXPECT_EQ(call.Written().Field(field::kDisplay), " 0");
  EXPECT_EQ(call.door.Sent().find("Printer"), std::string::npos);
}

TEST(SysopKeysTest, ReturnBeforeTheStreetSavesNothingButWritesTheDropFileBack) {
  SysopCall call({kF1, kF7});
  call.door.Run([](Session&) { FAIL() << "the sysop returned the caller at the first pause"; });
  std::string sent = call.door.Sent();
  EXPECT_TRUE(sent.ends_with("to continue? \r\n\r\nThe SysOp has returned you to the BBS ...\r\n")) << sent;
  EXPECT_EQ(sent.find("Have a good"), std::string::npos);
  EXPECT_EQ(call.saves, 0);
  // F1 adds one minute to the 45 in the drop file, and the same minute is recorded as credit.
  EXPECT_EQ(call.Written().Number(field::kMinutesLeft), 46);
  EXPECT_EQ(call.Written().Number(field::kCreditMinutes), 1);
  // The line stays up, since dropping DTR would hang up on a caller who is going back to the
  // board.
  EXPECT_TRUE(call.door.line->dtr_raised);
}

TEST(SysopKeysTest, ReturnFromTheStreetSavesThePlayerOnce) {
  // The three Enters answer the pauses before the street, so F7 arrives while Ask is waiting.
  SysopCall call({"\r", "\r", "\r", kF7});
  call.door.Run([](Session& s) {
    s.call.PlayerArrived = true;
    Ask(s, Color::kGreen, "Your command? ");
    FAIL() << "the sysop's return ends the call";
  });
  std::string sent = call.door.Sent();
  EXPECT_TRUE(sent.ends_with("Your command? \r\n\r\nThe SysOp has returned you to the BBS ...\r\n")) << sent;
  EXPECT_EQ(call.saves, 1);
  EXPECT_TRUE(call.door.line->closed);
}

TEST(SysopKeysTest, CallerSendingFunctionKeySequencesGetsNoShellAndNoReturn) {
  RemoteSession remote;
  InstallSysopKeys(remote.s);
  int served = 0;
  // Copied before the hook is replaced, so the counting wrapper calls the real handler and not
  // itself.
  auto serve = remote.s.keys.SysopKey;
  remote.s.keys.SysopKey = [&](const std::string& key) {
    ++served;
    return serve(key);
  };
  // The terminal's forms of F6 and F7, then the console's own key codes.
  std::string typed = "\x1b[17~\x1b[18~";
  typed += std::string{'\0', platform::key::kF6, '\0', platform::key::kF7, '\r'};
  remote.line.Type(typed);
  std::string answer;
  EXPECT_FALSE(remote.Ends([&] { answer = Ask(remote.s, Color::kGreen, ""); }));
  // ESC and NUL are dropped and the rest is taken as ordinary text; the key codes of F6 and F7 are
  // the characters @ and A.
  EXPECT_EQ(answer, "[17~[18~@A");
  // Stays 0 because bytes from the caller's line do not reach the hook, even when they match a
  // console key exactly.
  EXPECT_EQ(served, 0);
  EXPECT_EQ(remote.console.shells(), 0);
  EXPECT_EQ(remote.line.sent.find("has returned you"), std::string::npos);
}

}  // namespace
}  // namespace door
