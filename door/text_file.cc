#include "door/text_file.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "door/input.h"
#include "door/output.h"
#include "door/time_check.h"
#include "platform/data_io.h"
#include "platform/failure.h"
#include "platform/find_file.h"
#include "platform/text_lines.h"

namespace door {
namespace {

constexpr int kPageLines = 22;
enum TrapSite {
  kTextFileMissing = 1601,
};

std::string Lower(const std::string& text) {
  std::string lower;
  for (char ch : text) {
    if (ch != ' ') lower += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  }
  return lower;
}

void EraseBack(Session& s, size_t count) {
  std::string erase;
  for (size_t i = 0; i < count; ++i) {
    if (s.DisplayOn || s.LocalMode) {
      platform::Console& console = *s.console;
      console.MoveTo(console.Row(), console.Column() - 1);
      console.Print(" ");
      console.MoveTo(console.Row(), console.Column() - 1);
    }
    erase += "\b \b";
  }
  SendToCaller(s, erase);
}

void ShowMoreHelp(Session& s) {
  SendEmptyLine(s);
  SendLine(s, Color::kWhite, "\"N\" will end the text display.");
  SendLine(s, Color::kWhite, "\"NS\" will display text in non-stop mode.");
  SendLine(s, Color::kWhite, "(Enter) or \"Y\" will display another 22 lines of text before a pause.");
}

// The lines of a text file; a DOS end-of-file mark (Ctrl-Z) ends the text.
std::vector<std::string> TextLines(Session& s, const std::string& name) {
  platform::DataFile file(*s.io, platform::FindDoorFile(name), platform::OpenMode::kRead);
  if (!file.open()) throw platform::Failure(ENOENT, kTextFileMissing, name + ": " + std::strerror(ENOENT));
  std::string text = platform::ReadWhole(*s.io, file.handle());
  file.Close();
  return platform::SplitLines(std::string_view(text).substr(0, text.find('\x1a')));
}

}  // namespace

void MorePrompt(Session& s) {
  for (;;) {
    SendEmptyLine(s);
    s.MorePromptMode = true;
    ShowTimeLeft(s);
    SendText(s, Color::kYellow, "More: (");
    SendText(s, Color::kRed, "H");
    std::string typed = Ask(s, Color::kYellow, ")elp? ");
    EraseBack(s, ("{" + s.MinutesText + " min. left } More: (H)elp? " + typed).size());
    std::string answer = Lower(typed);
    if (answer == "n") {
      s.StopDisplay = true;
      return;
    }
    if (answer == "ns") s.NonStop = true;
    if (answer != "h") return;
    ShowMoreHelp(s);
  }
}

bool SendPagedLine(Session& s, const std::string& line) {
  ++s.LineCount;
  SendLine(s, Color::kCyan, line);
  if (s.LineCount >= kPageLines && !s.NonStop) {
    MorePrompt(s);
    s.LineCount = 0;
  }
  return !s.StopDisplay;
}

void ShowFile(Session& s, const std::string& name, bool end_pause) {
  s.NonStop = false;
  s.LineCount = 0;
  s.StopDisplay = false;
  for (const std::string& line : TextLines(s, name)) {
    if (!SendPagedLine(s, line)) {
      s.StopDisplay = false;
      PauseForEnter(s);
      return;
    }
  }
  if (end_pause) PauseForEnter(s);
}

}  // namespace door
