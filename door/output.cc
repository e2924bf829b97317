#include "door/output.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <string>
#include <utility>

#include "door/status_bar.h"
#include "platform/pc_colors.h"

namespace door {
namespace {

// The PC colour of each Color, in its order.
constexpr int kConsoleColors[] = {
    platform::kBrightGreen, platform::kBrightBlue,    platform::kBrightRed, platform::kYellow,    platform::kWhite,
    platform::kBrightCyan,  platform::kBrightMagenta, platform::kDimBlue,   platform::kLightGrey,
};

int ConsoleColor(Color color) { return kConsoleColors[static_cast<int>(color)]; }

// What a caller with graphics is sent for each Color: platform::AnsiSequence
// of its PC colour, written out so that it needs no making (a listing asks
// for one at every piece, and other files' constants may ask before main).
// kReset sets every attribute back rather than choosing light grey.
constexpr std::string_view kSequences[] = {
    "\x1b[1;32m", "\x1b[1;34m", "\x1b[1;31m", "\x1b[1;33m", "\x1b[1;37m",
    "\x1b[1;36m", "\x1b[1;35m", "\x1b[0;34m", "\x1b[0m",
};
static_assert(std::size(kSequences) == std::size(kConsoleColors));

// The Enter key as a caller with graphics sees it: an arrow in the PC's
// line-drawing characters.
constexpr std::string_view kGraphicsEnterSymbol = " <\xC4\xC4\xD9 ";

std::string_view Sequence(Color color) { return kSequences[static_cast<size_t>(color)]; }

// One buffer for a line shown locally, kept between lines: a listing sends
// thousands and should not allocate for each.
std::string& Piece() {
  static std::string piece;
  piece.clear();
  return piece;
}

// What follows every piece sent, `sent` its bytes to the caller: green
// again, and at a line's end the line so far cleared and, once 16 KB have
// gone since they last looked, the supervisor's checks.
void AfterPiece(Session& s, size_t sent, bool line_end) {
  s.screen.SentSinceLook += sent;
  SetColor(s, Color::kGreen);
  if (!line_end) return;
  s.screen.LineSoFar.Clear();
  s.screen.LineSoFarLocal.Clear();
  if (s.screen.LookDue()) LookIn(s);
}

// `to_caller` is what the caller is sent of `text`; the local screen shows
// `text` itself.
void Send(Session& s, std::string_view text, bool line_end, std::string_view to_caller) {
  bool bell = false;
  if (line_end) {
    if (ShowsLocally(s)) UpdateClock(s);
    bell = s.screen.BellNext;
    s.screen.BellNext = false;
  }
  if (!s.caller.LocalMode && s.caller.PortOpen) {
    if (s.screen.LookDue()) ReachCheckpoint(s, Checkpoint::kCarrier);
    using namespace std::string_view_literals;
    s.caller.line->WriteJoined(s.screen.ColorCode, to_caller, !line_end ? ""sv : bell ? "\a\r\n"sv : "\r\n"sv);
  }
  if (ShowsLocally(s)) {
    if (line_end) {
      std::string& shown = Piece();
      shown += text;
      shown += "\r\n";
      s.console->Print(shown);
    } else {
      s.console->Print(text);
    }
  }
  if (!line_end) {
    s.screen.LineSoFar.Add(s.screen.ColorCode, text);
    if (!s.HeadlessConsole) s.screen.LineSoFarLocal.Add("", text);
  }
  AfterPiece(s, s.screen.ColorCode.size() + to_caller.size() + (line_end ? 2 : 0), line_end);
}

}  // namespace

std::string_view ColorSequence(Color color) { return Sequence(color); }

void SetColor(Session& s, Color color) {
  // A console nobody sees needs no colours.
  if (!s.HeadlessConsole) {
    s.console->SetColor(s.caller.Graphics ? ConsoleColor(color) : platform::kLightGrey, platform::kBlack);
  }
  s.screen.ColorCode = s.caller.Graphics ? Sequence(color) : std::string_view();
}

void SendToCaller(Session& s, std::string_view bytes) {
  if (s.caller.LocalMode || !s.caller.PortOpen) return;
  ReachCheckpoint(s, Checkpoint::kCarrier);
  s.caller.line->Write(bytes);
}

void FlushOutput(Session& s) {
  if (s.caller.line != nullptr) s.caller.line->Flush();
  if (s.console != nullptr) s.console->Flush();
}

void Delay(Session& s, int milliseconds) {
  FlushOutput(s);
  s.clock->Sleep(milliseconds);
  s.screen.LookAtNextLineEnd();
}


void ShowLocally(Session& s, std::string_view text) {
  if (ShowsLocally(s)) s.console->Print(text);
}

void LookIn(Session& s) {
  s.screen.SentSinceLook = 0;
  if (!s.caller.LocalMode && s.caller.PortOpen) ReachCheckpoint(s, Checkpoint::kCarrier);
  ReachCheckpoint(s, Checkpoint::kLineEnd);
}

void SendLine(Session& s, std::string_view text) { Send(s, text, true, text); }
void SendText(Session& s, std::string_view text) { Send(s, text, false, text); }

namespace {

// A line made in place where the caller's line lends no room.
std::string& OwnRoom() {
  static std::string room;
  return room;
}

// One line to the caller where SendsMadeLines: `first`, `second`, then its
// end, with the checks the first of its pieces would have met.
void SendWholeLine(Session& s, std::string_view first, std::string_view second) {
  SendMadeLine(s, first.size() + second.size(), [&](char* at) {
    if (!first.empty()) std::memcpy(at, first.data(), first.size());
    if (!second.empty()) std::memcpy(at + first.size(), second.data(), second.size());
    return first.size() + second.size();
  });
}

}  // namespace

MadeLine BeginMadeLine(Session& s, std::size_t most) {
  bool bell = std::exchange(s.screen.BellNext, false);
  if (s.screen.LookDue()) ReachCheckpoint(s, Checkpoint::kCarrier);
  char* at = s.caller.line->Room(most + kLineEndMost);
  if (at != nullptr) return {at, bell, true};
  OwnRoom().resize(most + kLineEndMost);
  return {OwnRoom().data(), bell, false};
}

void EndMadeLine(Session& s, const MadeLine& line, std::size_t size) {
  size_t sent = size;
  if (line.bell) line.at[sent++] = '\a';
  line.at[sent++] = '\r';
  line.at[sent++] = '\n';
  if (line.lent) {
    s.caller.line->Made(sent);
  } else {
    s.caller.line->Write(std::string_view(line.at, sent));
  }
  AfterPiece(s, size + 2, true);
}

void SendMadeLine(Session& s, std::string_view bytes) { SendWholeLine(s, bytes, {}); }

char* MadeLines::BeginAfterChecks(std::size_t most) {
  bell_ = std::exchange(s_.screen.BellNext, false);
  if (s_.screen.LookDue()) {
    Send();
    ReachCheckpoint(s_, Checkpoint::kCarrier);
  }
  if (room_ == nullptr || room_size_ - made_ < most + kLineEndMost) {
    Send();
    // Room for a run of lines at once; the buffer sends at 16 KB anyway.
    room_size_ = std::max<std::size_t>(most + kLineEndMost, 4096);
    room_ = s_.caller.line->Room(room_size_);
    lent_ = room_ != nullptr;
    if (!lent_) {
      OwnRoom().resize(room_size_);
      room_ = OwnRoom().data();
    }
  }
  return room_ + made_;
}

void MadeLines::Send() {
  if (room_ == nullptr) return;
  if (made_ > 0) {
    if (lent_) {
      s_.caller.line->Made(made_);
    } else {
      s_.caller.line->Write(std::string_view(room_, made_));
    }
    // As after every line sent.
    SetColor(s_, Color::kGreen);
    s_.screen.LineSoFar.Clear();
    s_.screen.LineSoFarLocal.Clear();
  }
  room_ = nullptr;
  made_ = 0;
}

void SendColoredLine(Session& s, std::initializer_list<ColoredText> pieces) {
  if (!SendsMadeLines(s)) {
    const ColoredText* last = pieces.end() - 1;
    for (const ColoredText* piece = pieces.begin(); piece != last; ++piece) SendText(s, piece->color, piece->text);
    SendLine(s, last->color, last->text);
    return;
  }
  // Nobody sees the local screen: the pieces go to the caller as one.
  if (pieces.size() == 1) {
    SendWholeLine(s, s.caller.Graphics ? Sequence(pieces.begin()->color) : std::string_view(), pieces.begin()->text);
    return;
  }
  std::string& bytes = Piece();
  for (const ColoredText& piece : pieces) {
    if (s.caller.Graphics) bytes += Sequence(piece.color);
    bytes += piece.text;
  }
  SendWholeLine(s, bytes, {});
}

void SendColoredText(Session& s, std::span<const ColoredText> pieces) {
  if (!SendsMadeLines(s)) {
    for (const ColoredText& piece : pieces) SendText(s, piece.color, piece.text);
    return;
  }
  // What each SendText would do, with the bytes handed over and the colour
  // chosen only where the supervisor may look at them, or where they would
  // outgrow the few hundred bytes a prompt's pieces take.
  char bytes[512];
  size_t held = 0;
  auto hand_over = [&] {
    if (held > 0) s.caller.line->Write(std::string_view(bytes, held));
    held = 0;
  };
  for (const ColoredText& piece : pieces) {
    std::string_view code = s.caller.Graphics ? Sequence(piece.color) : std::string_view();
    if (s.screen.LookDue()) {
      hand_over();
      SetColor(s, piece.color);
      ReachCheckpoint(s, Checkpoint::kCarrier);
    }
    if (held + code.size() + piece.text.size() > sizeof bytes) hand_over();
    if (code.size() + piece.text.size() > sizeof bytes) {
      s.caller.line->WriteJoined(code, piece.text, {});
    } else {
      if (!code.empty()) std::memcpy(bytes + held, code.data(), code.size());
      held += code.size();
      if (!piece.text.empty()) std::memcpy(bytes + held, piece.text.data(), piece.text.size());
      held += piece.text.size();
    }
    s.screen.LineSoFar.Add(code, piece.text);
    s.screen.SentSinceLook += code.size() + piece.text.size();
  }
  hand_over();
  SetColor(s, Color::kGreen);
}

void SendTextRepeated(Session& s, Color color, std::string_view text, int times) {
  if (times <= 0) return;
  if (!SendsMadeLines(s)) {
    for (int i = 0; i < times; ++i) SendText(s, color, text);
    return;
  }
  // What each SendText would do, with the colour chosen and the line so far
  // told only where the supervisor or the next text may look at them.
  SetColor(s, color);
  std::string_view code = s.screen.ColorCode;
  std::string piece = std::string(code) + std::string(text);
  size_t told = 0;
  for (size_t i = 0; i < static_cast<size_t>(times); ++i) {
    if (s.screen.LookDue()) {
      s.screen.LineSoFar.AddRepeated(code, text, i - told);
      told = i;
      ReachCheckpoint(s, Checkpoint::kCarrier);
    }
    // Made in the line's own buffer where it lends it.
    if (char* at = s.caller.line->Room(piece.size()); at != nullptr) {
      std::memcpy(at, piece.data(), piece.size());
      s.caller.line->Made(piece.size());
    } else {
      s.caller.line->Write(piece);
    }
    s.screen.SentSinceLook += piece.size();
  }
  s.screen.LineSoFar.AddRepeated(code, text, static_cast<size_t>(times) - told);
  SetColor(s, Color::kGreen);
}

void SendRule(Session& s) { SendLine(s, Color::kDimBlue, std::string(79, '_')); }

void SendLine(Session& s, Color color, std::string_view text) {
  SetColor(s, color);
  SendLine(s, text);
}

void SendText(Session& s, Color color, std::string_view text) {
  SetColor(s, color);
  SendText(s, text);
}

void SendCentered(Session& s, Color color, std::string_view text) {
  SetColor(s, color);
  SendLine(s, CenterBlanks(text) + std::string(text));
}

void SendEmptyLine(Session& s) { SendLine(s); }

std::string CenterBlanks(std::string_view text) {
  if (text.size() >= 79) return "";
  return std::string((80 - text.size()) / 2, ' ');
}

void NewScreen(Session& s, Screen::Mode mode) {
  // Only real blanks move: a field padded otherwise goes back as read.
  std::string speed = s.Drop.RawField(field::kConnectSpeed);
  if (std::erase(speed, ' ') > 0) s.Drop.SetField(field::kConnectSpeed, speed);

  bool keep = mode == Screen::kKeep;
  s.screen.LookAtNextLineEnd();
  if (!keep) {
    // A form feed clears the screen of a BBS terminal; the xterm-style
    // terminals most callers use now only scroll on it, but all of them
    // take the ANSI erase that a caller with graphics is sent instead.
    Send(s, "\f", true, s.caller.Graphics ? "\x1b[2J\x1b[H" : "\f");
  }
  s.keys.BarRestored();
  platform::Console& console = *s.console;
  int row = keep ? console.Row() : 1, column = keep ? console.Column() : 1;
  console.SetWindow(1, 25);
  if (!ShowsLocally(s)) return;
  DrawStatusBar(s);
  console.SetWindow(1, 23);
  SetColor(s, Color::kGreen);
  console.MoveTo(1, 1);
  if (keep) {
    console.MoveTo(row, column);
    console.SetColor(platform::kBrightMagenta, platform::kBlack);
  }
}

void ChooseGraphics(Session& s, bool graphics) {
  s.caller.Graphics = graphics;
  s.screen.ColorCode = graphics ? Sequence(Color::kGreen) : std::string_view();
  s.screen.EchoColor = graphics ? std::string(Sequence(Color::kMagenta)) : "";
  s.screen.EnterSymbol = graphics ? kGraphicsEnterSymbol : " Enter ";
}

}  // namespace door
