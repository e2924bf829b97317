/*
 * Drives the chat through a scripted console and a scripted caller, usually from inside Ask,
 * because the chat is entered when a waiting prompt serves the sysop's F10. Keys are queued before
 * Ask starts and one is handed out per pass, so the queue is the timetable of a test: empty
 * entries give the caller's bytes time to be read. The bytes sent to the caller and the rows of
 * the console grid are then compared, which checks both screens from one run.
 */
#include "door/chat.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "door/input.h"
#include "door/output.h"
#include "door/sysop_keys.h"
#include "door/time_check.h"
#include "tests/door_harness.h"

namespace door {
namespace {

using testing_support::RemoteSession;

// Console keys without a character are two chars, a NUL and a key code. The brace form keeps the
// NUL, where a plain literal would end at it.
const std::string kF1{'\0', platform::key::kF1};
const std::string kF10{'\0', platform::key::kF10};
const std::string kEsc = "\x1b";
// The leading CR LF leaves the line of the interrupted prompt, so the greeting starts on a row of
// its own.
const std::string kOpen = "\r\nChat with The SysOp - go ahead and type, JOHN!\r\n";
const std::string kClose = "End of chat - back to the game ...\r\n";

// The sysop's keyboard; when it hands out a key it may act, for instance
// make the caller type, as a caller does while the chat is open.
class ChatConsole : public platform::GridConsole {
 public:
  std::string ReadKey() override {
    // The key is taken first and the hook runs before the chat sees it. Passes without a key do
    // not reach the hook.
    std::string key = GridConsole::ReadKey();
    if (!key.empty() && on_key) on_key(key);
    return key;
  }
  // Keys for one pass of the chat each; "" is a pass without a key.
  void Queue(const std::vector<std::string>& keys) {
    for (const std::string& key : keys) QueueKey(key);
  }
  std::function<void(const std::string&)> on_key;
};

struct Chatting : RemoteSession {
  explicit Chatting(bool graphics = false) : RemoteSession(graphics) {
    // The session keeps a pointer to the member below, so a Chatting must stay where it was built.
    s.console = &keyboard;
    dir.Write("PCBOARD.SYS", s.Drop.Bytes());
    keyboard.SetWindow(1, 23);
    InstallSysopKeys(s);
  }
  // The caller types `text` once the sysop opens the chat.
  void CallerTypesInChat(const std::string& text) {
    // The text is captured by value because the hook runs long after this call has returned.
    // `opened` makes the hook fire once; otherwise the F10 that closes the chat would type the
    // text again.
    keyboard.on_key = [this, text](const std::string& key) {
      if (key == kF10 && !opened) {
        opened = true;
        line.Type(text);
      }
    };
  }
  ChatConsole keyboard;
  bool opened = false;
};

TEST(ChatTest, BothSidesTypeAndTheWaitingPromptComesBackWithTheCallersText) {
  Chatting chat;
  chat.line.Type("ab");
  chat.CallerTypesInChat("yo!\r");
  // Four empty passes let the caller's y, o, ! and Enter through before the sysop's H and i. After
  // the second F10 the same Ask goes on: "c" joins the earlier "ab", and Enter returns "abc".
  chat.keyboard.Queue({kF10, "", "", "", "", "H", "i", kF10, "c", "\r"});
  EXPECT_EQ(Ask(chat.s, Color::kGreen, "Your command? "), "abc");
  EXPECT_EQ(chat.line.sent, "Your command? ab" + kOpen + "yo!\r\nHi\r\n" + kClose + "Your command? abc\r\n");
  EXPECT_EQ(chat.keyboard.RowText(1), "Your command? ab");
  EXPECT_EQ(chat.keyboard.RowText(2), "Chat with The SysOp - go ahead and type, JOHN!");
  EXPECT_EQ(chat.keyboard.RowText(3), "yo!");
  EXPECT_EQ(chat.keyboard.RowText(4), "Hi");
  EXPECT_EQ(chat.keyboard.RowText(5), "End of chat - back to the game ...");
  EXPECT_EQ(chat.keyboard.RowText(6), "Your command? abc");
}

TEST(ChatTest, WithGraphicsEachSideHasItsColourOnBothScreens) {
  Chatting chat(true);
  chat.CallerTypesInChat("ab");
  // A pass takes the caller's byte before the sysop's key, so a, X, b, Y alternate and the colour
  // has to change at each character.
  chat.keyboard.Queue({kF10, "X", "Y", kF10, "\r"});
  Ask(chat.s, Color::kYellow, "? ");
  const std::string yellow = "\x1b[1;33m", magenta = "\x1b[1;35m", white = "\x1b[1;37m";
  // A colour code goes out when the colour changes: the closing text carries none of its own, as
  // white is already set by the line end before it.
  EXPECT_EQ(chat.line.sent, yellow + "? " + white + kOpen + magenta + "a" + yellow + "X" + magenta + "b" + yellow +
                                "Y" + white + "\r\n" + kClose + yellow + "? " + magenta + "\r\n");
  EXPECT_EQ(chat.keyboard.RowText(3), "aXbY");
  // 13 and 14 are bright magenta and bright yellow in the PC text palette, matching the codes 1;35
  // and 1;33 sent to the caller.
  const int colours[] = {13, 14, 13, 14};
  for (int column = 1; column <= 4; ++column) EXPECT_EQ(chat.keyboard.At(3, column).foreground, colours[column - 1]);
  EXPECT_EQ(chat.keyboard.At(5, 1).foreground, 14);  // the prompt in its own colour again
}

TEST(ChatTest, APromptSentInPiecesComesBackWhole) {
  Chatting chat(true);
  // The first two pieces are sent before Ask is called, so sending the prompt again must reach
  // back past Ask's own text and keep the colour of each piece.
  SendText(chat.s, Color::kYellow, "More: (");
  SendText(chat.s, Color::kRed, "H");
  chat.keyboard.Queue({kF10, kF10, "\r"});
  Ask(chat.s, Color::kYellow, ")elp? ");
  const std::string yellow = "\x1b[1;33m", red = "\x1b[1;31m", magenta = "\x1b[1;35m";
  const std::string prompt = yellow + "More: (" + red + "H" + yellow + ")elp? ";
  EXPECT_TRUE(chat.line.sent.starts_with(prompt));
  EXPECT_TRUE(chat.line.sent.ends_with(kClose + prompt + magenta + "\r\n")) << chat.line.sent;
  // Prompt, greeting and closing text take rows 1 to 3. Nothing was typed, so no extra line end
  // comes before the closing text and the prompt returns on row 4.
  EXPECT_EQ(chat.keyboard.RowText(4), "More: (H)elp?");
}

TEST(ChatTest, BackspaceErasesOnTheLineOnlyAndOtherKeysAreNoText) {
  Chatting chat;
  chat.CallerTypesInChat("ab\b\x7f\b\x1b\x01\xe9\t");
  // Nine empty passes match the caller's nine bytes. Two erasures empty the line and the third
  // finds nothing to erase, so it sends nothing. The caller's Esc is ignored, while the sysop's
  // Esc closes the chat.
  chat.keyboard.Queue({kF10, "", "", "", "", "", "", "", "", "", "x", "\b", "z", kEsc, "\r"});
  Ask(chat.s, Color::kGreen, "");
  EXPECT_EQ(chat.line.sent, kOpen + "ab\b \b\b \bx\b \bz\r\n" + kClose + "\r\n");
  EXPECT_EQ(chat.keyboard.RowText(3), "z");
}

TEST(ChatTest, TheCallersBareLfStartsANewLineAndALfAfterCrDoesNot) {
  Chatting chat;
  // The LF after "a" breaks the line by itself, the one after CR is swallowed. The line end behind
  // "c" comes from closing the chat on an unfinished line.
  chat.CallerTypesInChat("a\nb\r\nc");
  chat.keyboard.Queue({kF10, "", "", "", "", "", "", "", kEsc, "\r"});
  Ask(chat.s, Color::kGreen, "");
  EXPECT_EQ(chat.line.sent, kOpen + "a\r\nb\r\nc\r\n" + kClose + "\r\n");
}

TEST(ChatTest, LongLinesBreakBeforeTheLastColumn) {
  Chatting chat;
  chat.CallerTypesInChat(std::string(80, 'w'));
  // Of the 81 entries the first becomes F10, which leaves 80 passes for 80 letters. The 80th goes
  // to a new line, so column 80 stays unused.
  std::vector<std::string> passes(81, "");
  passes.front() = kF10;
  passes.push_back(kF10);
  passes.push_back("\r");
  chat.keyboard.Queue(passes);
  Ask(chat.s, Color::kGreen, "");
  EXPECT_EQ(chat.line.sent, kOpen + std::string(79, 'w') + "\r\nw\r\n" + kClose + "\r\n");
}

TEST(ChatTest, OtherSysopKeysStillWorkWhileChatting) {
  Chatting chat;
  chat.keyboard.Queue({kF10, kF1, "k", kF10, "\r"});
  Ask(chat.s, Color::kGreen, "");
  // F1 was served inside the chat: it credits a minute and shows the time on the console, and the
  // caller's bytes below hold no trace of it.
  EXPECT_EQ(chat.s.time.CreditMinutes(), 1);
  EXPECT_GT(chat.s.time.SecondsLeft(), 45 * 60);
  EXPECT_EQ(chat.keyboard.RowText(1).substr(0, 20), "Temp time remaining:");
  EXPECT_EQ(chat.line.sent, kOpen + "k\r\n" + kClose + "\r\n");
}

TEST(ChatTest, TimeRunsOnButALongChatIsNoKeyboardIdleness) {
  Chatting chat;
  chat.keyboard.on_key = [&](const std::string& key) {
    if (key == kF10 && !chat.opened) {
      chat.opened = true;
      // The clock jumps 400 seconds as the chat opens. The door must not end for idleness, yet at
      // most 2700 - 400 = 2300 seconds may remain.
      chat.clock.Advance(400);
    }
  };
  chat.keyboard.Queue({kF10, kF10, "\r"});
  EXPECT_FALSE(chat.Ends([&] { Ask(chat.s, Color::kGreen, ""); }));
  EXPECT_LE(chat.s.time.SecondsLeft(), 45 * 60 - 400);
}

TEST(ChatTest, LostCarrierEndsTheDoor) {
  Chatting chat;
  chat.keyboard.on_key = [&](const std::string& key) {
    if (key == kF10) chat.line.DropCarrier();
  };
  // No Enter is queued, so Ask has no answer to return and the lost carrier is what ends it.
  chat.keyboard.Queue({kF10});
  EXPECT_TRUE(chat.Ends([&] { Ask(chat.s, Color::kGreen, ""); }));
}

TEST(ChatTest, NobodyToChatWithInLocalMode) {
  Chatting chat;
  chat.s.caller.LocalMode = true;
  chat.keyboard.Queue({kF10, "x", "\r"});
  EXPECT_EQ(Ask(chat.s, Color::kGreen, ""), "x");
  // The answer stands on row 1, which shows that no greeting moved the cursor down.
  EXPECT_EQ(chat.keyboard.RowText(1), "x");
}

TEST(ChatTest, NoPromptToSendAgainOutsideAnInput) {
  Chatting chat;
  // The keys must be queued first, because the whole chat runs inside the ServeSysopKey call. With
  // no Ask waiting, the output stops at the closing text.
  chat.keyboard.Queue({"h", kEsc});
  ASSERT_TRUE(ServeSysopKey(chat.s, kF10));
  EXPECT_EQ(chat.line.sent, kOpen + "h\r\n" + kClose);
}

}  // namespace
}  // namespace door
