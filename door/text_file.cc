#include "door/text_file.h"

#include <algorithm>
#include <bit>
#include <cstdint>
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
#include "platform/line_marks.h"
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
      // As the first line after a key, a pause or a new screen goes; the
      // look then comes at its end.
      size_t to_look = 1;
      if (s.screen.LookDue()) {
        Flush(s);
        ReachCheckpoint(s, Checkpoint::kCarrier);
      } else {
        to_look = Screen::kLookEvery - s.screen.SentSinceLook;
      }
      int count = 0;
      s.screen.SentSinceLook += plain ? Append<true>(lines, code, to_look, count) : Append<false>(lines, code, to_look, count);
      pager.CountedNonStop(count);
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
  // Adds the lines of `lines` with `code` before each and CR LF after it,
  // up to the line that takes what is added to `enough` bytes, or to the
  // end; takes them from `lines`, which may be read kReadPast bytes past
  // their end. Gives the bytes added; `count` the lines. Where `plain`,
  // control bytes are blanked in `lines` first.
  template <bool plain>
  size_t Append(std::span<char>& lines, std::string_view code, size_t enough, int& count) {
    char* line = lines.data();
    char* const end = line + lines.size();
    // The colour's sequence (seven bytes or none) as one store; the byte
    // after it is written over by the line.
    uint64_t code_bytes = 0;
    std::memcpy(&code_bytes, code.data(), std::min(code.size(), sizeof code_bytes));
    const size_t code_size = code.size();
    // Kept in locals: the compiler cannot know the bytes copied leave the
    // members alone.
    char* out = bytes_.get() + size_;
    char* limit = bytes_.get() + capacity_;
    size_t added = 0;
    platform::LineMarks marked[kBlocksMarked];
    size_t blocks = 0, next = 0;
    for (char* block = line; block < end; block += 64, ++next) {
      auto left = static_cast<size_t>(end - block);
      if (next == blocks) {
        // As many blocks as the bytes still to be added may need, at most
        // kBlocksMarked: a look's end comes before most of them are read.
        size_t wanted = std::min({left, enough - added, kBlocksMarked * 64});
        size_t size = std::min(left, (wanted + 63) / 64 * 64);
        platform::MarkLines(block, size, marked);
        blocks = (size + 63) / 64;
        next = 0;
      }
      const platform::LineMarks& marks = marked[next];
      if (plain) {
        // A CR right before an LF is part of the line end; the next
        // block's first byte may be that LF.
        uint64_t before_end = marks.ends >> 1;
        if (left > 64 && block[64] == '\n') before_end |= uint64_t{1} << 63;
        if ((marks.controls & ~marks.ends & ~(marks.returns & before_end)) != 0) {
          platform::BlankControlBytesInLines(std::span<char>(block, std::min(left, size_t{65})));
        }
      }
      for (uint64_t ends = marks.ends; ends != 0; ends &= ends - 1) {
        char* line_end = block + std::countr_zero(ends);
        auto length = static_cast<size_t>(line_end - line);
        bool cr = length > 0 && line_end[-1] == '\r';
        size_t size = code_size + length + 2 - cr;
        if (static_cast<size_t>(limit - out) < size + kCopyPiece) {
          size_ = static_cast<size_t>(out - bytes_.get());
          out = Room(size + kCopyPiece);
          limit = bytes_.get() + capacity_;
        }
        std::memcpy(out, &code_bytes, sizeof code_bytes);
        // The line with its LF (and its CR, if it has one), then CR LF in
        // place of an LF alone.
        CopyPieces(out + code_size, line, length + 1);
        if (!cr) std::memcpy(out + code_size + length, "\r\n", 2);
        out += size;
        added += size;
        line = line_end + 1;
        ++count;
        if (added >= enough) {
          size_ = static_cast<size_t>(out - bytes_.get());
          lines = lines.subspan(static_cast<size_t>(line - lines.data()));
          return added;
        }
      }
    }
    size_ = static_cast<size_t>(out - bytes_.get());
    // The file's last line, which has no line end.
    if (line < end) {
      size_t length = static_cast<size_t>(end - line);
      if (end[-1] == '\r') --length;
      size_t size = code_size + length + 2;
      char* at = Room(size);
      if (code_size > 0) std::memcpy(at, code.data(), code_size);
      std::memcpy(at + code_size, line, length);
      std::memcpy(at + code_size + length, "\r\n", 2);
      size_ += size;
      added += size;
      ++count;
    }
    lines = {};
    return added;
  }

  static constexpr size_t kBlocksMarked = 16;
  // `length` bytes from `from` to `to`, in pieces of kCopyPiece, of which
  // the last may run over by less than a piece on both sides.
  static constexpr size_t kCopyPiece = platform::TextLineReader::kReadPast;
  static void CopyPieces(char* to, const char* from, size_t length) {
    std::memcpy(to, from, kCopyPiece);
    for (size_t i = kCopyPiece; i < length; i += kCopyPiece) std::memcpy(to + i, from + i, kCopyPiece);
  }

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
