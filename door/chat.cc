#include "door/chat.h"

#include "door/carrier.h"
#include "door/input.h"
#include "door/output.h"
#include "door/status_bar.h"
#include "door/sysop_notice.h"
#include "platform/clock.h"

namespace door {
namespace {

constexpr int kChatWidth = 79;
constexpr char kEscape = 27;

enum class Side { kNobody, kSysop, kCaller };

struct Chat {
  Side speaking = Side::kNobody;  // whose colour the screens show now
  int length = 0;                 // characters on the current line
};

// Bytes on both screens; the local screen shows the chat even while the
// display is off, as it does typed keys.
void Show(Session& s, std::string_view text) {
  SendToCaller(s, std::string(s.screen.ColorCode) + std::string(text));
  s.screen.ColorCode = {};
  s.console->Print(text);
}

void Speak(Session& s, Chat& chat, Side side) {
  if (chat.speaking == side) return;
  chat.speaking = side;
  SetColor(s, side == Side::kSysop ? Color::kYellow : Color::kMagenta);
}

void NewLine(Session& s, Chat& chat) {
  Show(s, "\r\n");
  chat.length = 0;
}

// One key from either side; keys that are no text are passed over.
void ChatKey(Session& s, Chat& chat, Side side, char key) {
  auto code = static_cast<unsigned char>(key);
  if (key == '\r') {
    NewLine(s, chat);
  } else if (code == 8 || code == 127) {
    if (chat.length == 0) return;
    Show(s, "\b \b");
    --chat.length;
  } else if (code >= 32 && code < 127) {
    if (chat.length == kChatWidth) NewLine(s, chat);
    Speak(s, chat, side);
    Show(s, std::string(1, key));
    ++chat.length;
  }
}

// A line of the door's own in white, after a line end when `fresh_line`.
void Announce(Session& s, Chat& chat, bool fresh_line, const std::string& text) {
  SetColor(s, Color::kWhite);
  Show(s, (fresh_line ? "\r\n" : "") + text + "\r\n");
  chat.speaking = Side::kNobody;
  chat.length = 0;
}

// Serves the caller's next byte, if one is waiting; true when there was one.
bool CallerTurn(Session& s, Chat& chat) {
  CheckCarrier(s);
  if (!s.caller.line->ByteWaiting()) return false;
  int byte = s.caller.line->ReadByte();
  if (byte >= 0) ChatKey(s, chat, Side::kCaller, CallerKey(s, byte));
  return true;
}

enum class Turn { kIdle, kTyped, kClose };

Turn SysopTurn(Session& s, Chat& chat) {
  std::string key = ReadConsoleKey(s);
  if (key.empty()) return Turn::kIdle;
  if (key == std::string{'\0', platform::key::kF10} || key == std::string(1, kEscape)) return Turn::kClose;
  if (key.size() == 2) {
    // The other sysop keys work as ever; the screens then show their colours.
    if (s.keys.SysopKey && s.keys.SysopKey(key)) chat.speaking = Side::kNobody;
  } else {
    ChatKey(s, chat, Side::kSysop, key[0]);
  }
  return Turn::kTyped;
}

}  // namespace

void RunChat(Session& s) {
  if (s.caller.LocalMode || s.caller.line == nullptr) return;
  Chat chat;
  Announce(s, chat, true, "Chat with " + SysopDisplayName(s) + " - go ahead and type, " + s.CallerFirstName + "!");
  for (;;) {
    UpdateClock(s);
    bool typed = CallerTurn(s, chat);
    Turn turn = SysopTurn(s, chat);
    if (turn == Turn::kClose) break;
    if (!typed && turn == Turn::kIdle) IdleBriefly(s);
  }
  Announce(s, chat, chat.length > 0, "End of chat - back to the game ...");
  SetColor(s, Color::kGreen);
  s.time.KeyTyped(platform::SecondsSinceMidnight(s.clock->Now()));
  ResendPrompt(s);
}

}  // namespace door
