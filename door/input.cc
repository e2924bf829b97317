#include "door/input.h"

#include <algorithm>
#include <cctype>

#include "door/output.h"
#include "door/time_shown.h"

namespace door {
namespace {

constexpr size_t kMaxLine = 254;
constexpr int kIdleMilliseconds = 200;
constexpr char kEnter = '\r';

double Now(const Session& s) { return platform::SecondsSinceMidnight(s.clock->Now()); }

// Runs the sysop key's handler, unless one is running already: a handler
// runs to its end before another key is served.
bool RunSysopKey(Session& s, const std::string& key) {
  if (key.size() != 2 || key[0] != '\0' || !s.keys.SysopKey || s.keys.InSysopKey) return false;
  s.keys.InSysopKey = true;
  struct Done {
    Session& s;
    ~Done() { s.keys.InSysopKey = false; }
  } done{s};
  return s.keys.SysopKey(key);
}

// A key from the sysop's keyboard, after the sysop keys have had their turn.
std::string LocalKey(Session& s) {
  std::string key = ReadConsoleKey(s);
  return RunSysopKey(s, key) ? "" : key;
}

void Backspace(Session& s) {
  if (s.input.InText.empty()) return;
  s.input.InText.pop_back();
  if (ShowsLocally(s)) {
    platform::Console& console = *s.console;
    console.MoveTo(console.Row(), console.Column() - 1);
    console.Print(" ");
    console.MoveTo(console.Row(), console.Column() - 1);
  }
  SendToCaller(s, "\b \b");
  s.time.KeyTyped(Now(s));
}

// How the Enter that ends an input is echoed.
enum class EnterEcho { kNewLine, kStays };

// Returns true when the key ends the input.
bool AcceptKey(Session& s, char key, EnterEcho echo) {
  s.time.KeyTyped(Now(s));
  if (key == kEnter) {
    bool stays = echo == EnterEcho::kStays;
    if (stays) {
      SendToCaller(s, s.screen.EchoColor);
    } else {
      SendToCaller(s, s.screen.EchoColor + "\r\n");
    }
    if (!(stays && s.caller.DisplayOn)) s.console->Print("\r\n");
    return true;
  }
  SendToCaller(s, s.screen.EchoColor + key);
  s.console->Print(std::string_view(&key, 1));
  if (s.input.InText.size() >= kMaxLine) {
    SendLine(s);
    return true;
  }
  s.input.InText += key;
  return false;
}

// Returns true when the key ends the input.
bool ProcessKey(Session& s, std::string_view key, EnterEcho echo) {
  auto code = static_cast<unsigned char>(key[0]);
  if (code == 127 || code == 8) {
    Backspace(s);
    return false;
  }
  if (key.size() > 1 || (code < 32 && code != kEnter) || code > 127) return false;
  return AcceptKey(s, key[0], echo);
}

// One key, from the keyboard (`key`) or, when that is empty, from the line.
bool HandleKey(Session& s, std::string_view key, EnterEcho echo) {
  if (s.input.InText.empty() && s.time.WarningPending()) ShowPendingWarning(s);
  char from_line;
  if (key.empty()) {
    if (s.caller.LocalMode || s.caller.line == nullptr) return false;
    ReachCheckpoint(s, Checkpoint::kCarrier);
    if (!s.caller.line->ByteWaiting()) return false;
    int byte = s.caller.line->ReadByte();
    if (byte < 0) return false;
    from_line = CallerKey(s, byte);
    key = std::string_view(&from_line, 1);
  }
  return ProcessKey(s, key, echo);
}

bool LineHasByte(Session& s) { return !s.caller.LocalMode && s.caller.line != nullptr && s.caller.line->ByteWaiting(); }

void KeyLoop(Session& s, EnterEcho echo) {
  for (;;) {
    if (LineHasByte(s)) {
      ReachCheckpoint(s, Checkpoint::kKeyReady);
      if (HandleKey(s, "", echo)) return;
      continue;
    }
    ReachCheckpoint(s, Checkpoint::kKeyWait);
    std::string key = LocalKey(s);
    if (!key.empty()) {
      if (HandleKey(s, key, echo)) return;
    } else {
      IdleBriefly(s);
    }
  }
}

// Sends the prompt in the colour chosen last and reads the line into InText.
// Returns the columns the line held once the prompt was sent.
size_t InputLine(Session& s, std::string_view prompt, EnterEcho echo) {
  s.input.InText.clear();
  s.input.PromptForeground = s.console->Foreground();
  s.input.PromptBackground = s.console->Background();
  SendText(s, prompt);
  s.screen.LineSoFar.TextInto(s.input.PromptLine);
  s.screen.LineSoFarLocal.TextInto(s.input.PromptLineLocal);
  size_t columns = s.screen.LineSoFar.Columns();
  SetColor(s, Color::kMagenta);
  s.time.KeyTyped(Now(s));
  s.input.InputWaiting = true;
  KeyLoop(s, echo);
  s.input.InputWaiting = false;
  ShowPendingWarning(s);
  SetColor(s, Color::kGreen);
  return columns;
}

}  // namespace

char CallerKey(Session& s, int byte) {
  bool after_cr = s.input.LineByteAfterCr;
  s.input.LineByteAfterCr = byte == kEnter;
  if (byte != '\n') return static_cast<char>(byte);
  return after_cr ? '\0' : kEnter;
}

std::string ReadConsoleKey(Session& s) {
  if (s.input.PendingLocalKeys.empty()) return s.console->ReadKey();
  std::string key = std::move(s.input.PendingLocalKeys.front());
  s.input.PendingLocalKeys.pop_front();
  return key;
}

void ServeSysopKeysBetweenLines(Session& s) {
  if (s.keys.InSysopKey || !s.keys.SysopKey) return;
  for (std::string key = s.console->ReadKey(); !key.empty(); key = s.console->ReadKey()) {
    // A function key that is not enabled now does nothing, now or later.
    bool function_key = key.size() == 2 && key[0] == '\0';
    if (function_key) {
      RunSysopKey(s, key);
    } else {
      s.input.PendingLocalKeys.push_back(key);
    }
  }
}

void IdleBriefly(Session& s) {
  FlushOutput(s);
  // The carrier check may have read a key into the line's own buffer since
  // the loop last looked; the descriptor would then stay quiet all the wait.
  if (LineHasByte(s)) return;
  s.waiter->WaitForInput(kIdleMilliseconds);
}

void ResendPrompt(Session& s) {
  if (!s.input.InputWaiting) return;
  s.console->SetColor(s.input.PromptForeground, s.input.PromptBackground);
  SendToCaller(s, s.input.PromptLine);
  ShowLocally(s, s.input.PromptLineLocal);
  SetColor(s, Color::kMagenta);
  if (s.input.InText.empty()) return;
  SendToCaller(s, s.screen.EchoColor + s.input.InText);
  // Typed keys show locally whether or not the display is on.
  s.console->Print(s.input.InText);
}

void PauseForEnter(Session& s) {
  SendLine(s);
  std::string blanks = CenterBlanks("Please press (" + s.screen.EnterSymbol + ") to continue?");
  SendText(s, Color::kYellow, blanks + "Please press (");
  SendText(s, Color::kRed, s.screen.EnterSymbol);
  Ask(s, Color::kYellow, ") to continue? ");
}

std::string Ask(Session& s, Color color, std::string_view prompt) {
  SetColor(s, color);
  InputLine(s, prompt, EnterEcho::kNewLine);
  return s.input.InText;
}

InPlaceAnswer AskInPlace(Session& s, Color color, std::string_view prompt) {
  SetColor(s, color);
  size_t columns = InputLine(s, prompt, EnterEcho::kStays);
  return {s.input.InText, columns + s.input.InText.size()};
}

std::string AskLetter(Session& s, Color color, std::string_view prompt) {
  return FirstLetter(Ask(s, color, prompt));
}

std::string AskWithDefault(Session& s, Color color, std::string_view question, std::string_view shown_default) {
  return AskWithDefault(s, color, question, color, shown_default);
}

std::string AskWithDefault(Session& s, Color question_color, std::string_view question, Color default_color,
                           std::string_view shown_default) {
  SendText(s, question_color, question);
  SendText(s, Color::kCyan, "(");
  SendText(s, Color::kRed, s.screen.EnterSymbol);
  SendText(s, Color::kCyan, ")");
  return Ask(s, default_color, shown_default);
}

std::string FirstLetter(std::string_view typed) {
  std::string letters;
  for (char ch : typed) {
    if (ch != ' ') letters += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  }
  return letters.substr(0, 1);
}

}  // namespace door
