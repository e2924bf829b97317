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
  return pager.NonStopChosen() && SendsMadeLines(s) && !s.screen.BellNext;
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
    if (!code.empty()) std::memcpy(&code_bytes, code.data(), std::min(code.size(), sizeof code_bytes));
    const size_t code_size = code.size();
    // Lines shorter than this go the quick way: every one, unless the
    // colour does not fit its store.
    const size_t short_line = code_size <= sizeof code_bytes ? 2 * kCopyPiece : 0;
    int lines_added = 0;
    // Room for every line up to the one that takes the block to `enough`,
    // but for a long one, which makes room for itself. Kept in locals: the
    // compiler cannot know the bytes copied leave the members alone.
    const size_t first = size_;
    Reserve(first + enough + kMargin);
    char* out = bytes_.get() + first;
    char* stop = out + enough;
    platform::LineMarks marked[kBlocksMarked];
    size_t blocks = 0, next = 0;
    uint64_t return_before = 0;  // the block before ended in a CR
    for (char* block = line; block < end; block += 64, ++next) {
      auto left = static_cast<size_t>(end - block);
      if (next == blocks) {
        // As many blocks as the bytes still to be added may need, at most
        // kBlocksMarked: a look's end comes before most of them are read.
        size_t wanted = std::min({left, static_cast<size_t>(stop - out), kBlocksMarked * 64});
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
      // The LFs of CR LFs.
      uint64_t crlfs = marks.ends & (marks.returns << 1 | return_before);
      return_before = marks.returns >> 63;
      for (uint64_t ends = marks.ends; ends != 0; ends &= ends - 1) {
        int at = std::countr_zero(ends);
        char* line_end = block + at;
        auto length = static_cast<size_t>(line_end - line);
        size_t cr = (crlfs >> at) & 1;
        if (length < short_line) [[likely]] {
          // The colour, then the line with its LF (and its CR, if it has
          // one) in one piece or two, then CR LF in place of an LF alone.
          std::memcpy(out, &code_bytes, sizeof code_bytes);
          std::memcpy(out + code_size, line, kCopyPiece);
          if (length >= kCopyPiece) std::memcpy(out + code_size + kCopyPiece, line + kCopyPiece, kCopyPiece);
          if (cr == 0) std::memcpy(out + code_size + length, "\r\n", 2);
          out += code_size + length + 2 - cr;
        } else {
          out = PutLong(out, line, length - cr, code, first + enough);
          stop = bytes_.get() + first + enough;
        }
        line = line_end + 1;
        ++lines_added;
        if (out >= stop) {
          count += lines_added;
          size_ = static_cast<size_t>(out - bytes_.get());
          lines = lines.subspan(static_cast<size_t>(line - lines.data()));
          return size_ - first;
        }
      }
    }
    size_ = static_cast<size_t>(out - bytes_.get());
    // The file's last line, which has no line end.
    if (line < end) {
      size_t length = static_cast<size_t>(end - line);
      if (end[-1] == '\r') --length;
      size_ = static_cast<size_t>(PutLong(bytes_.get() + size_, line, length, code, 0) - bytes_.get());
      ++lines_added;
    }
    count += lines_added;
    lines = {};
    return size_ - first;
  }

  // A line of `length` bytes from `from` at `at` with `code` before it and
  // CR LF after it, in a buffer kept with room up to `reserved` as well.
  char* PutLong(char* at, const char* from, size_t length, std::string_view code, size_t reserved) {
    auto offset = static_cast<size_t>(at - bytes_.get());
    size_ = offset;
    Reserve(std::max(offset + code.size() + length + 2, reserved) + kMargin);
    at = bytes_.get() + offset;
    if (!code.empty()) std::memcpy(at, code.data(), code.size());
    at += code.size();
    std::memcpy(at, from, length);
    std::memcpy(at + length, "\r\n", 2);
    return at + length + 2;
  }

  static constexpr size_t kBlocksMarked = 16;
  // A line shorter than two of these goes in one or two copies of this
  // many bytes, which may read past the lines given as far as the text
  // reader lets them.
  static constexpr size_t kCopyPiece = 64;
  static_assert(2 * kCopyPiece <= platform::TextLineReader::kReadPast);
  // What a short line may write past the end of what is added: its copies
  // and the store of its colour.
  static constexpr size_t kMargin = 2 * kCopyPiece + 16;

  void Reserve(size_t capacity) {
    if (capacity_ >= capacity) return;
    capacity = std::max(2 * capacity_, capacity);
    auto larger = std::make_unique_for_overwrite<char[]>(capacity);
    if (size_ > 0) std::memcpy(larger.get(), bytes_.get(), size_);
    bytes_ = std::move(larger);
    capacity_ = capacity;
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
