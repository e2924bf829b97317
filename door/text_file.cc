#include "door/text_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "door/input.h"
#include "door/output.h"
#include "door/time_check.h"
#include "platform/failure.h"
#include "platform/find_file.h"

namespace door {
namespace {

constexpr int kPageLines = 22;
constexpr int kLocationTextFile = 1601;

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

// Reads a line up to LF, dropping the CR of a CR LF ending. A DOS end-of-file
// mark (Ctrl-Z) ends the text.
bool ReadTextLine(std::ifstream& file, std::string& line) {
  if (!std::getline(file, line)) return false;
  if (size_t mark = line.find('\x1a'); mark != std::string::npos) {
    line.erase(mark);
    file.setstate(std::ios::eofbit);
    if (line.empty()) return false;
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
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
  std::ifstream file(platform::FindDoorFile(name), std::ios::binary);
  if (!file) throw platform::Failure(ENOENT, kLocationTextFile, name + ": " + std::strerror(ENOENT));
  std::string line;
  while (ReadTextLine(file, line)) {
    if (!SendPagedLine(s, line)) {
      s.StopDisplay = false;
      PauseForEnter(s);
      return;
    }
  }
  if (end_pause) PauseForEnter(s);
}

}  // namespace door
