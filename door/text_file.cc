#include "door/text_file.h"

#include <cerrno>
#include <cstring>
#include <span>
#include <string>

#include "door/input.h"
#include "door/output.h"
#include "door/pager.h"
#include "platform/data_io.h"
#include "platform/failure.h"
#include "platform/find_file.h"
#include "platform/printable.h"
#include "platform/text_line_reader.h"

namespace door {
namespace {

enum TrapSite {
  kTextFileMissing = 1601,
};

// Sends the lines of a text file as they are read, so a file of any length
// costs the same memory; a DOS end-of-file mark (Ctrl-Z) ends the text.
// False when the caller stopped the display.
bool SendFileLines(Session& s, const std::string& name, Pager& pager, bool plain) {
  platform::DataFile file(*s.io, platform::FindDoorFile(name), platform::OpenMode::kRead);
  if (!file.open()) throw platform::Failure(ENOENT, kTextFileMissing, name + ": " + std::strerror(ENOENT));
  platform::TextLineReader lines(*s.io, file.handle());
  auto send = [&](std::span<char> line) {
    if (plain) platform::BlankControlBytes(line);
    return pager.SendLine(std::string_view(line.data(), line.size()));
  };
  for (std::span<char> line; lines.Next(line);) {
    size_t mark = std::string_view(line.data(), line.size()).find('\x1a');
    if (mark != std::string_view::npos) {
      if (mark == 0) break;  // the text ended with the line before
      line = line.first(mark);
      if (line.back() == '\r') line = line.first(mark - 1);
      return send(line);
    }
    if (!send(line)) return false;
  }
  file.Close();
  return true;
}

void Show(Session& s, const std::string& name, bool end_pause, bool plain) {
  Pager pager(s);
  if (!SendFileLines(s, name, pager, plain)) {
    PauseForEnter(s);
    return;
  }
  if (end_pause) PauseForEnter(s);
}

}  // namespace

void ShowFile(Session& s, const std::string& name, bool end_pause) { Show(s, name, end_pause, false); }
void ShowPlainFile(Session& s, const std::string& name, bool end_pause) { Show(s, name, end_pause, true); }

}  // namespace door
