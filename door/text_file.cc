#include "door/text_file.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "door/input.h"
#include "door/output.h"
#include "door/time_check.h"
#include "platform/data_io.h"
#include "platform/failure.h"
#include "platform/find_file.h"
#include "platform/text_line_reader.h"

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
    if (ShowsLocally(s)) {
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

// Sends the lines of a text file as they are read, so a file of any length
// costs the same memory; a DOS end-of-file mark (Ctrl-Z) ends the text.
// False when the caller stopped the display.
bool SendFileLines(Session& s, const std::string& name) {
  platform::DataFile file(*s.io, platform::FindDoorFile(name), platform::OpenMode::kRead);
  if (!file.open()) throw platform::Failure(ENOENT, kTextFileMissing, name + ": " + std::strerror(ENOENT));
  platform::TextLineReader lines(*s.io, file.handle());
  for (std::string line; lines.Next(line);) {
    size_t mark = line.find('\x1a');
    if (mark != std::string::npos) {
      if (mark == 0) break;  // the text ended with the line before
      line.erase(mark);
      if (line.back() == '\r') line.pop_back();
      return SendPagedLine(s, line);
    }
    if (!SendPagedLine(s, line)) return false;
  }
  file.Close();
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
  if (!SendFileLines(s, name)) {
    s.StopDisplay = false;
    PauseForEnter(s);
    return;
  }
  if (end_pause) PauseForEnter(s);
}

}  // namespace door
