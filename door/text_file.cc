#include "door/text_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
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

enum class Sent { kGoOn, kEnded, kStopped };

// One line the general way.
Sent SendOne(std::span<char> line, Pager& pager, bool plain, bool dos_end) {
  if (dos_end) {
    size_t mark = std::string_view(line.data(), line.size()).find('\x1a');
    if (mark != std::string_view::npos) {
      if (mark == 0) return Sent::kEnded;  // the text ended with the line before
      line = line.first(mark);
      if (line.back() == '\r') line = line.first(mark - 1);
      if (plain) platform::BlankControlBytes(line);
      return pager.SendLine(std::string_view(line.data(), line.size())) ? Sent::kEnded : Sent::kStopped;
    }
  }
  if (plain) platform::BlankControlBytes(line);
  return pager.SendLine(std::string_view(line.data(), line.size())) ? Sent::kGoOn : Sent::kStopped;
}

// The next line of a run of whole lines, its line end dropped.
std::span<char> TakeLine(std::span<char>& lines) {
  auto* end = static_cast<char*>(std::memchr(lines.data(), '\n', lines.size()));
  size_t length = end != nullptr ? static_cast<size_t>(end - lines.data()) : lines.size();
  std::span<char> line = lines.first(length);
  lines = lines.subspan(std::min(length + 1, lines.size()));
  if (!line.empty() && line.back() == '\r') line = line.first(length - 1);
  return line;
}

// Whether lines may go as a block: the caller chose non-stop, nobody sees
// the local screen, and no bell waits for a line's end.
bool SendsInBlocks(const Session& s, const Pager& pager) {
  return pager.NonStopChosen() && s.HeadlessConsole && !s.caller.LocalMode && s.caller.PortOpen && !s.screen.BellNext;
}

// Lines sent non-stop to a caller nobody watches locally, collected and
// sent a block at a time. The caller gets the bytes the lines would get one
// by one, and the supervisor looks in at the same lines.
class LineBlock {
 public:
  // Sends `lines` (whole lines with their line ends) while the lines may go
  // as a block; returns what is left of them when they no longer may.
  std::span<char> Send(Session& s, std::span<char> lines, Pager& pager, bool plain) {
    std::string_view code = s.caller.Graphics ? ColorSequence(Color::kCyan) : std::string_view();
    s.screen.LineSoFar.Clear();
    s.screen.LineSoFarLocal.Clear();
    while (!lines.empty()) {
      if (s.screen.LookDue()) {
        Flush(s);
        ReachCheckpoint(s, Checkpoint::kCarrier);
      }
      std::span<char> line = TakeLine(lines);
      char* at = Room(code.size() + line.size() + 2);
      // Every colour's sequence is seven bytes: a copy of a size known here.
      if (code.size() == 7) {
        std::memcpy(at, code.data(), 7);
      } else if (!code.empty()) {
        std::memcpy(at, code.data(), code.size());
      }
      if (plain) {
        platform::CopyBlankingControlBytes(at + code.size(), std::string_view(line.data(), line.size()));
      } else if (!line.empty()) {
        std::memcpy(at + code.size(), line.data(), line.size());
      }
      std::memcpy(at + code.size() + line.size(), "\r\n", 2);
      size_ += code.size() + line.size() + 2;
      s.screen.SentSinceLook += code.size() + line.size() + 2;
      pager.Counted();
      if (s.screen.LookDue()) {
        Flush(s);
        LookIn(s);
        if (!SendsInBlocks(s, pager)) {
          Flush(s);
          return lines;
        }
      }
    }
    return lines;
  }

  // What is collected goes to the caller's line, and the colour is green
  // again, as after every line sent.
  void Flush(Session& s) {
    if (size_ > 0) s.caller.line->Write(std::string_view(bytes_.get(), size_));
    size_ = 0;
    SetColor(s, Color::kGreen);
  }

 private:
  char* Room(size_t more) {
    if (capacity_ - size_ < more) {
      size_t capacity = std::max(2 * capacity_, size_ + more);
      auto larger = std::make_unique_for_overwrite<char[]>(capacity);
      if (size_ > 0) std::memcpy(larger.get(), bytes_.get(), size_);
      bytes_ = std::move(larger);
      capacity_ = capacity;
    }
    return bytes_.get() + size_;
  }
  std::unique_ptr<char[]> bytes_;
  size_t size_ = 0, capacity_ = 0;
};

}  // namespace

bool SendTextLines(Session& s, platform::TextLineReader& lines, Pager& pager, bool plain, bool dos_end) {
  // A block may hold lines of several runs; it is sent before any line
  // that goes the general way, and at the end.
  LineBlock block;
  for (std::span<char> run; lines.NextLines(run);) {
    // A run with an end mark goes the general way, which stops there.
    bool marked = dos_end && std::memchr(run.data(), '\x1a', run.size()) != nullptr;
    if (!marked && SendsInBlocks(s, pager)) run = block.Send(s, run, pager, plain);
    while (!run.empty()) {
      block.Flush(s);
      Sent sent = SendOne(TakeLine(run), pager, plain, dos_end);
      if (sent == Sent::kEnded) return true;
      if (sent == Sent::kStopped) return false;
      if (!marked && SendsInBlocks(s, pager)) run = block.Send(s, run, pager, plain);
    }
  }
  block.Flush(s);
  return true;
}

namespace {

// Sends the lines of a text file as they are read, so a file of any length
// costs the same memory; a DOS end-of-file mark (Ctrl-Z) ends the text.
// False when the caller stopped the display.
bool SendFileLines(Session& s, const std::string& name, Pager& pager, bool plain) {
  platform::DataFile file(*s.io, platform::FindDoorFile(name), platform::OpenMode::kRead);
  if (!file.open()) throw platform::Failure(ENOENT, kTextFileMissing, name + ": " + std::strerror(ENOENT));
  platform::TextLineReader lines(*s.io, file.handle());
  if (!SendTextLines(s, lines, pager, plain, true)) return false;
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
