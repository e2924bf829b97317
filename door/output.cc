#include "door/output.h"

#include "door/carrier.h"
#include "door/input.h"
#include "door/status_bar.h"

namespace door {
namespace {

struct ColorEntry {
  int console;
  std::string_view sequence;
};

constexpr ColorEntry kColors[] = {
    {10, "\x1b[1;32m"}, {9, "\x1b[1;34m"},  {12, "\x1b[1;31m"}, {14, "\x1b[1;33m"}, {15, "\x1b[1;37m"},
    {11, "\x1b[1;36m"}, {13, "\x1b[1;35m"}, {1, "\x1b[0;34m"},  {7, "\x1b[0m"},
};

bool ShowsLocally(const Session& s) { return s.DisplayOn || s.LocalMode; }

void Send(Session& s, std::string_view text, bool line_end) {
  std::string bell;
  if (line_end) {
    UpdateClock(s);
    if (s.BellNext) {
      bell = "\a";
      s.BellNext = false;
    }
  }
  std::string ending = line_end ? "\r\n" : "";
  SendToCaller(s, s.ColorCode + std::string(text) + bell + ending);
  ShowLocally(s, std::string(text) + ending);
  if (line_end) {
    s.LineSoFar.clear();
    s.LineSoFarLocal.clear();
  } else {
    s.LineSoFar += s.ColorCode;
    s.LineSoFar += text;
    s.LineSoFarLocal += text;
  }
  s.ColorCode.clear();
  SetColor(s, Color::kGreen);
  if (line_end) ServeSysopKeysBetweenLines(s);
}

}  // namespace

std::string_view ColorSequence(Color color) { return kColors[static_cast<int>(color)].sequence; }

void SetColor(Session& s, Color color) {
  const ColorEntry& entry = kColors[static_cast<int>(color)];
  s.console->SetColor(s.Graphics ? entry.console : 7, 0);
  s.ColorCode = s.Graphics ? std::string(entry.sequence) : "";
}

void SendToCaller(Session& s, std::string_view bytes) {
  if (s.LocalMode || !s.PortOpen) return;
  CheckCarrier(s);
  s.line->Write(bytes);
}

void ShowLocally(Session& s, std::string_view text) {
  if (ShowsLocally(s)) s.console->Print(text);
}

void SendLine(Session& s, std::string_view text) { Send(s, text, true); }
void SendText(Session& s, std::string_view text) { Send(s, text, false); }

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

void NewScreen(Session& s) {
  // Only real blanks move: a field padded otherwise goes back as read.
  std::string speed = s.Drop.RawField(field::kConnectSpeed);
  if (std::erase(speed, ' ') > 0) s.Drop.SetField(field::kConnectSpeed, speed);

  if (!s.KeepScreen) {
    SendLine(s, "\f");
  }
  s.UserKeyEnabled = false;
  s.HelpKeyEnabled = true;
  s.StatsKeyEnabled = true;
  platform::Console& console = *s.console;
  if (s.KeepScreen) {
    s.SavedRow = console.Row();
    s.SavedColumn = console.Column();
  }
  console.SetWindow(1, 25);
  if (!ShowsLocally(s)) return;
  DrawStatusBar(s);
  console.SetWindow(1, 23);
  SetColor(s, Color::kGreen);
  console.MoveTo(1, 1);
  if (s.KeepScreen) {
    console.MoveTo(s.SavedRow, s.SavedColumn);
    console.SetColor(13, 0);
  }
  s.KeepScreen = false;
}

}  // namespace door
