/*
 * Keeps a day's tasks in an append-only text file, so that a run that dies can be carried on by
 * the next. Every addition goes through Append at sound_length_, the end of the last whole step,
 * and the maps in memory change after it; Load rebuilds the same maps from the file. A task goes
 * from its plan, through the record images of its steps and their "wrote" lines, to "applied" and
 * "done". Bulky items stay in the file, and memory holds only where they stand. Begin must come
 * first, and a task's plan before its images.
 */
#include "daily/journal.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "daily/journal_reader.h"
#include "daily/plan_frames.h"
#include "platform/failure.h"
#include "platform/replace_file.h"
#include "records/house_record.h"
#include "records/player_record.h"
#include "records/record_pass.h"

namespace daily {
namespace {

enum TrapSite {
  kImageUnreadable = 6020,
  kPlanItemUnreadable = 6021,
};

constexpr char kDigits[] = "0123456789abcdef";

// The journal of a large run is megabytes: it is written and read this
// much at a time.
constexpr size_t kPiece = 64 * 1024;

// Hands a step's pieces to the journal: small ones gathered into one
// write, a frame written as it is, not copied.
class Spool {
 public:
  // `put` is kept by reference and must outlive the spool; `at` is the journal offset at which the
  // first piece will land.
  Spool(const std::function<void(std::string_view piece)>& put, long long at) : put_(put), at_(at) {}
  // Where the next piece goes in the journal.
  long long at() const { return at_; }
  // The offset moves on as soon as a piece is handed in, so at() is right even while bytes are
  // still gathered. When the total reaches 16384 the gathered text is written first and the piece
  // after it, which keeps their order: 10000 bytes gathered and a piece of 7000 make two writes.
  void operator()(std::string_view piece) {
    at_ += static_cast<long long>(piece.size());
    constexpr size_t kGathered = 16 * 1024;
    if (text_.size() + piece.size() < kGathered) {
      text_ += piece;
      return;
    }
    if (!text_.empty()) put_(text_);
    text_.clear();
    put_(piece);
  }
  // Must be the last call: nothing else writes out the bytes still gathered at the end.
  void Finish() {
    if (!text_.empty()) put_(text_);
    text_.clear();
  }

 private:
  const std::function<void(std::string_view piece)>& put_;
  long long at_;
  std::string text_;
};

// The two hex digits of every byte value, made once: a large run's journal
// holds megabytes of them.
struct HexPairs {
  char digits[256][2];
  constexpr HexPairs() : digits() {
    for (int b = 0; b < 256; ++b) {
      digits[b][0] = kDigits[b >> 4];
      digits[b][1] = kDigits[b & 15];
    }
  }
};
constexpr HexPairs kHexPairs;

// Bytes as "x" and two hex digits each: a token that is never empty and
// holds no blank or line end.
void AddHex(std::string& text, std::string_view bytes) {
  // The text grows once and is then filled in place. The bytes 0x41 0x0a become "x410a", and no
  // bytes at all become "x".
  size_t at = text.size();
  text.resize(at + 1 + 2 * bytes.size());
  char* out = text.data() + at;
  *out++ = 'x';
  for (unsigned char c : bytes) {
    std::memcpy(out, kHexPairs.digits[c], 2);
    out += 2;
  }
}

// The value of every hex digit, -1 for any other byte: a large run's plan
// is megabytes of them to read back.
struct HexValues {
  signed char value[256];
  constexpr HexValues() : value() {
    // Capital letters stay at -1 too, since AddHex writes only small ones.
    for (int b = 0; b < 256; ++b) value[b] = -1;
    for (int d = 0; d < 16; ++d) value[static_cast<unsigned char>(kDigits[d])] = static_cast<signed char>(d);
  }
};
constexpr HexValues kHexValues;

// The inverse of AddHex. A good token has an odd length, the "x" and then whole pairs; "x" alone
// gives an empty string, which is not the same as the nullopt for a token that does not read.
std::optional<std::string> Unhex(std::string_view token) {
  if (token.empty() || token[0] != 'x' || token.size() % 2 != 1) return std::nullopt;
  std::string bytes(token.size() / 2, '\0');
  const auto* in = reinterpret_cast<const unsigned char*>(token.data()) + 1;
  int bad = 0;
  for (size_t i = 0; i < bytes.size(); ++i) {
    int high = kHexValues.value[in[2 * i]], low = kHexValues.value[in[2 * i + 1]];
    // A bad digit is -1, with all bits set, so one of them anywhere turns `bad` negative for good.
    // The loop needs no branch, and the single check after it throws the bytes away.
    bad |= high | low;
    bytes[i] = static_cast<char>(high * 16 + low);
  }
  if (bad < 0) return std::nullopt;
  return bytes;
}

platform::Failure Unreadable(const std::string& journal) {
  return platform::Failure(platform::error::kShortFile, kPlanItemUnreadable, journal + ": a plan's item does not read");
}

// The tokens are views into `line` and last only as long as its bytes do. Two blanks in a row give
// an empty token, and an empty line gives one empty token, so the result never has size 0.
std::vector<std::string_view> Tokens(std::string_view line) {
  std::vector<std::string_view> tokens;
  size_t start = 0;
  for (;;) {
    size_t blank = line.find(' ', start);
    // Without a further blank the count is far too large, and substr cuts it to the rest of the
    // line.
    tokens.push_back(line.substr(start, blank - start));
    if (blank == std::string_view::npos) return tokens;
    start = blank + 1;
  }
}

// At most 18 characters always fit a long long, so strtoll cannot overflow. The token must be read
// to its end: "12a" is refused. A minus sign is accepted, so callers that need a range check it
// themselves.
std::optional<long long> Number(std::string_view token) {
  if (token.empty() || token.size() > 18) return std::nullopt;
  std::string text(token);
  char* end = nullptr;
  long long value = std::strtoll(text.c_str(), &end, 10);
  if (*end != '\0') return std::nullopt;
  return value;
}

void AddText(std::string& text, int task, const char* kind, std::string_view value) {
  text += std::to_string(task) + " " + kind + " ";
  AddHex(text, value);
  text += '\n';
}

const char* FileWord(Records file) { return file == Records::kPlayers ? "player" : "house"; }

std::optional<Records> FileOfWord(std::string_view word) {
  if (word == "player") return Records::kPlayers;
  if (word == "house") return Records::kHouses;
  return std::nullopt;
}

// For house 2 of task 1 this gives "1 images house 782 782". Both Load and BegunRecordsAtEnd take
// this line as proof that all images before it are in the journal.
std::string StepEnd(int task, Records file, long long start, long long length) {
  return std::to_string(task) + " images " + FileWord(file) + " " + std::to_string(start) + " " +
         std::to_string(length) + "\n";
}

// The span a step's end line names, when `t` is one.
std::optional<std::pair<long long, long long>> StepSpan(const std::vector<std::string_view>& t) {
  if (t.size() != 5 || t[1] != "images" || !FileOfWord(t[2])) return std::nullopt;
  std::optional<long long> start = Number(t[3]), length = Number(t[4]);
  if (!start || !length || *start < 0 || *length < 1) return std::nullopt;
  return std::pair{*start, *length};
}

// A frame of images: its header line "T frame F COUNT LENGTH" is followed
// by COUNT images as they are stored, each its number (4 bytes, lowest
// first) and its LENGTH bytes, and a line end: no hex for megabytes of
// records. The bytes after the header, when `t` is one.
std::optional<long long> FrameBytes(const std::vector<std::string_view>& t) {
  // Three images of 782 bytes take 3 * (4 + 782) + 1 = 2359 bytes, the last one being the line
  // end.
  if (t.size() != 5 || t[1] != "frame" || !FileOfWord(t[2])) return std::nullopt;
  std::optional<long long> count = Number(t[3]), length = Number(t[4]);
  if (!count || !length || *count < 1 || *length < 1 || *length > 4096) return std::nullopt;
  return *count * (4 + *length) + 1;
}

const char* StateWord(TaskState state) {
  switch (state) {
    case TaskState::kPlanned: return "planned";
    case TaskState::kApplied: return "applied";
    case TaskState::kDone: return "done";
    case TaskState::kNone: break;
  }
  return "none";
}

// Takes one item line into `plan`; false when it does not read as one.
bool ReadItem(const std::vector<std::string_view>& t, TaskPlan& plan) {
  // The caller has made sure of at least two tokens. A known kind with the wrong number of tokens
  // falls through to the end and is refused there.
  const std::string_view kind = t[1];
  if ((kind == "player" || kind == "house") && t.size() == 5) {
    std::optional<long long> number = Number(t[2]);
    std::optional<std::string> before = Unhex(t[3]), after = Unhex(t[4]);
    if (!number || !before || !after) return false;
    (kind == "player" ? plan.players : plan.houses).push_back({static_cast<int>(*number), std::move(*before), std::move(*after)});
    return true;
  }
  if (kind == "paper" && t.size() == 3) {
    std::optional<long long> at = Number(t[2]);
    if (!at) return false;
    plan.paper_at = *at;
    return true;
  }
  if (kind == "file" && t.size() == 4) {
    // Both values are decoded before either is moved, so a line that does not read leaves the plan
    // as it was.
    std::optional<std::string> name = Unhex(t[2]), bytes = Unhex(t[3]);
    if (!name || !bytes) return false;
    plan.files.push_back({std::move(*name), std::move(*bytes)});
    return true;
  }
  if (kind == "send" && t.size() == 6) {
    std::optional<std::string> stage = Unhex(t[2]), box = Unhex(t[3]), name = Unhex(t[4]), bytes = Unhex(t[5]);
    if (!stage || !box || !name || !bytes) return false;
    plan.deliveries.push_back({std::move(*stage), std::move(*box), std::move(*name), std::move(*bytes)});
    return true;
  }
  if (kind == "move" && t.size() == 4) {
    std::optional<std::string> from = Unhex(t[2]), to = Unhex(t[3]);
    if (!from || !to) return false;
    plan.moves.push_back({std::move(*from), std::move(*to)});
    return true;
  }
  if (kind == "logat" && t.size() == 3) {
    std::optional<long long> at = Number(t[2]);
    if (!at) return false;
    plan.log_at = *at;
    return true;
  }
  if (kind == "cut" && t.size() == 2) {
    plan.cut_log = true;
    return true;
  }
  if (kind == "carry" && t.size() == 3) {
    std::optional<long long> carried = Number(t[2]);
    // The same range as Load allows for task numbers; 0 is left to mean that nothing is carried.
    if (!carried || *carried < 1 || *carried > 99) return false;
    plan.carries_players_of = static_cast<int>(*carried);
    return true;
  }
  // The kinds left all carry a single hex value.
  if (t.size() != 3) return false;
  std::optional<std::string> value = Unhex(t[2]);
  if (!value) return false;
  if (kind == "story") plan.stories.push_back(std::move(*value));
  else if (kind == "log") plan.log_entries += *value;
  else if (kind == "remove") plan.removals.push_back(std::move(*value));
  else if (kind == "note") plan.notes.push_back(std::move(*value));
  else if (kind == "lord") plan.has_crime_lord = true, plan.crime_lord = std::move(*value);
  else return false;
  return true;
}

// Counts one frame of a plan's items, which stay where they stand; false
// when its bytes do not read.
bool TakeFrame(ItemKind kind, std::string_view bytes, StreamedItems& items) {
  switch (kind) {
    case ItemKind::kHouse:
      return ReadChanges(bytes, [&](int number, std::string_view, std::string_view) {
        // Record numbers start at 1, so 0 can stand for none seen yet. Houses are framed in number
        // order, which makes the first and last seen the lowest and highest.
        if (items.first_house == 0) items.first_house = number;
        items.last_house = number;
      });
    case ItemKind::kPlayer:
      return ReadChanges(bytes, [&](int number, std::string_view, std::string_view) {
        if (items.first_player == 0) items.first_player = number;
        items.last_player = number;
      });
    case ItemKind::kStory:
      return ReadStories(bytes, [&](std::string_view) { ++items.stories; });
    case ItemKind::kLog:
      // A log frame is plain text with no inner structure, so there is nothing in it to check.
      items.log_bytes += static_cast<long long>(bytes.size());
      return true;
  }
  return false;
}

}  // namespace

const char* RecordFileName(Records file) {
  return file == Records::kPlayers ? records::kPlayerFileName : records::kHousesFileName;
}

// Looks for a step that is the very last thing recorded, reading only the end of the file and not
// loading the journal. A missing file means no step.
std::optional<BegunRecords> BegunRecordsAtEnd(platform::DataIo& io, const std::string& name) {
  // A step's end line is shorter than this.
  constexpr long long kTail = 128;
  platform::DataFile file(io, name, platform::OpenMode::kRead);
  if (!file.open()) return std::nullopt;
  long long length = file.Length();
  long long from = std::max(0LL, length - kTail);
  std::string tail = platform::ReadUpTo(io, file.handle(), static_cast<size_t>(length - from), static_cast<off_t>(from));
  file.Close();
  // What follows the last line end is a step cut short: no step. Before a
  // step's end line stand the raw bytes of its images, which may hold line
  // ends of their own, and then always a line end: the line is found from
  // its own words, back from its end.
  size_t end = tail.rfind('\n');
  if (end == std::string::npos || end == 0) return std::nullopt;
  size_t words = tail.rfind(" images ", end);
  if (words == std::string::npos) return std::nullopt;
  // Goes back over the digits of the task number, which stands before the words.
  size_t start = words;
  while (start > 0 && tail[start - 1] >= '0' && tail[start - 1] <= '9') --start;
  // The number must be there and must begin a line. When it reaches the start of a tail taken from
  // the middle of the file, its first digits may be cut off, so that is refused as well.
  if (start == words || (start == 0 ? from > 0 : tail[start - 1] != '\n')) return std::nullopt;
  // Everything up to the last line end is split, not just one line. With "1 wrote house" after the
  // step's line there are seven tokens instead of five, StepSpan refuses them, and the step no
  // longer counts as begun.
  std::vector<std::string_view> t = Tokens(std::string_view(tail).substr(start, end - start));
  std::optional<std::pair<long long, long long>> span = StepSpan(t);
  if (!span) return std::nullopt;
  return BegunRecords{RecordFileName(*FileOfWord(t[2])), span->first, span->second, length};
}

// Pieces go to `put` in file order, gathered until they reach kPiece. `log_streamed` tells that
// log entries were framed earlier, so their "logat" line is needed although plan.log_entries may
// be empty.
void EncodePlan(int task, const TaskPlan& plan, const std::function<void(std::string_view piece)>& put,
                bool log_streamed) {
  std::string text;
  auto spill = [&] {
    if (text.size() < kPiece) return;
    put(text);
    text.clear();
  };
  const ItemFrame::Put add = [&](std::string_view frame) {
    text += frame;
    spill();
  };
  auto frames = [&](ItemKind kind, const auto& items, const auto& each) {
    ItemFrame frame(task, kind);
    for (const auto& item : items) {
      each(frame, item);
      if (frame.Full()) frame.Flush(add);
    }
    frame.Flush(add);
  };
  // In number order, as a rerun reads them back.
  auto changes = [&](ItemKind kind, const std::vector<RecordChange>& all) {
    // Only pointers are sorted: the plan itself keeps its order and no record is copied.
    frames(kind, InNumberOrder(all), [](ItemFrame& f, const RecordChange* c) { f.AddChange(*c); });
  };
  changes(ItemKind::kPlayer, plan.players);
  changes(ItemKind::kHouse, plan.houses);
  frames(ItemKind::kStory, plan.stories, [](ItemFrame& f, const std::string& story) { f.AddStory(story); });
  text += std::to_string(task) + " paper " + std::to_string(plan.paper_at) + "\n";
  for (const FileImage& f : plan.files) {
    text += std::to_string(task) + " file ";
    AddHex(text, f.name);
    text += ' ';
    AddHex(text, f.bytes);
    text += '\n';
    spill();
  }
  for (const Delivery& d : plan.deliveries) {
    text += std::to_string(task) + " send";
    for (const std::string* part : {&d.stage, &d.box, &d.name, &d.bytes}) {
      text += ' ';
      AddHex(text, *part);
    }
    text += '\n';
    spill();
  }
  if (!plan.log_entries.empty() || log_streamed) {
    std::string_view entries = plan.log_entries;
    std::vector<std::string_view> pieces;
    // 150000 bytes make pieces of 65536, 65536 and 18928.
    for (size_t at = 0; at < entries.size(); at += kPiece) pieces.push_back(entries.substr(at, kPiece));
    frames(ItemKind::kLog, pieces, [](ItemFrame& f, std::string_view piece) { f.AddLog(piece); });
    text += std::to_string(task) + " logat " + std::to_string(plan.log_at) + "\n";
    spill();
  }
  if (plan.cut_log) text += std::to_string(task) + " cut\n";
  if (plan.carries_players_of != 0)
    text += std::to_string(task) + " carry " + std::to_string(plan.carries_players_of) + "\n";
  for (const std::string& name : plan.removals) AddText(text, task, "remove", name);
  for (const FileMove& m : plan.moves) {
    text += std::to_string(task) + " move ";
    AddHex(text, m.from);
    text += ' ';
    AddHex(text, m.to);
    text += '\n';
  }
  for (const std::string& note : plan.notes) AddText(text, task, "note", note);
  if (plan.has_crime_lord) AddText(text, task, "lord", plan.crime_lord);
  // This line must be the last: Load keeps the items aside until it comes, so a plan cut short
  // before it is no plan at all.
  text += std::to_string(task) + " planned\n";
  put(text);
}

// Rebuilds everything in memory from the file. A missing file leaves no day and no tasks. Reading
// ends at the first line that does not fit, and whatever stands behind it is ignored even if it
// would read.
void Journal::Load() {
  day_.clear();
  states_.clear();
  plans_.clear();
  steps_.clear();
  streamed_.clear();
  carried_.clear();
  sound_length_ = 0;
  plan_unflushed_ = false;
  platform::DataFile file(io_, name_, platform::OpenMode::kRead);
  if (!file.open()) return;
  JournalReader reader(io_, file.handle(), 0, file.Length());
  std::map<int, TaskPlan> pending;
  // Where a plan's framed items stand: they stay in the journal, read
  // back when the plan is carried out.
  std::map<int, StreamedItems> framed;
  std::map<std::pair<int, Records>, long long> images_at;  // where a step's first image line starts
  // Stops at the first line that is cut short or does not read: a step
  // that was being written when the run died.
  for (;;) {
    // Taken before the line is read, because spans are kept by the offset where their first line
    // starts.
    const long long here = reader.at();
    std::optional<std::string_view> line = reader.Line();
    if (!line) break;
    std::vector<std::string_view> t = Tokens(*line);
    bool step = false;
    // The day counts only as the first line of the file, and only once.
    if (t.size() == 2 && t[0] == "day" && day_.empty() && here == 0) {
      day_ = std::string(t[1]);
      step = true;
    } else if (day_.empty() || t.size() < 2) {
      // Nothing counts without a day, and the branches below rely on a second token.
      break;
    } else {
      std::optional<long long> task = Number(t[0]);
      if (!task || *task < 1 || *task > 99) break;
      int n = static_cast<int>(*task);
      if (t.size() == 2 && t[1] == "planned") {
        // A "planned" line without items before it is valid: pending[n] then makes an empty plan.
        if (int carried = pending[n].carries_players_of) carried_[carried] = n;
        plans_[n] = std::move(pending[n]);
        pending.erase(n);
        auto items = framed.find(n);
        if (items != framed.end()) {
          // The span ends where the "planned" line starts, so it covers all the plan's frames.
          items->second.end = here;
          streamed_[n] = items->second;
          framed.erase(items);
        }
        states_[n] = TaskState::kPlanned;
        step = true;
      } else if (std::optional<ItemFrameHeader> header = ReadItemFrameHeader(t)) {
        // `t` is gone once the frame is read.
        std::optional<std::string_view> bytes = reader.Bytes(header->bytes + 1);
        // The extra byte has to be the line end that closes the frame; anything else means that
        // the frame is cut short or its size is wrong.
        if (!bytes || bytes->back() != '\n') break;
        StreamedItems& items = framed[n];
        // Offset 0 always holds the day line, so 0 can mean that no frame has been seen.
        if (items.at == 0) items.at = here;
        if (!TakeFrame(header->kind, bytes->substr(0, header->bytes), items)) break;
      } else if (std::optional<long long> frame = FrameBytes(t)) {
        // Images belong to a plan still to be carried out, so for a task in any other state the
        // journal does not read from here on.
        if (State(n) != TaskState::kPlanned) break;
        // A step may have several frames; try_emplace keeps the offset of the first.
        images_at.try_emplace({n, *FileOfWord(t[2])}, here);
        // Its images are read back when they are written, not here.
        if (!reader.Skip(*frame)) break;
      } else if (t.size() == 5 && t[1] == "image" && FileOfWord(t[2])) {
        // A version before the frames wrote each image as a line of hex.
        if (!Number(t[3]) || !Unhex(t[4]) || State(n) != TaskState::kPlanned) break;
        images_at.try_emplace({n, *FileOfWord(t[2])}, here);
      } else if (std::optional<std::pair<long long, long long>> span = StepSpan(t)) {
        if (State(n) != TaskState::kPlanned) break;
        std::pair<int, Records> key{n, *FileOfWord(t[2])};
        auto first = images_at.find(key);
        // The images run from the first frame to this end line. A step without images gets an
        // empty span, with both offsets here.
        steps_[key] = RecordStep{span->first, span->second, first == images_at.end() ? here : first->second, here, false};
        // Forgotten so that a later step of the same task and file starts its own span.
        if (first != images_at.end()) images_at.erase(first);
        step = true;
      } else if (t.size() == 3 && t[1] == "wrote" && FileOfWord(t[2])) {
        auto found = steps_.find({n, *FileOfWord(t[2])});
        // A "wrote" line needs the step it speaks of; a step already dropped by "done" does not
        // count.
        if (found == steps_.end()) break;
        found->second.written = true;
        step = true;
      } else if (t.size() == 2 && (t[1] == "applied" || t[1] == "done")) {
        if (State(n) == TaskState::kNone) break;
        SetState(n, t[1] == "applied" ? TaskState::kApplied : TaskState::kDone);
        step = true;
      } else if (!ReadItem(t, pending[n])) {
        break;
      }
    }
    // Items and images leave the sound length alone. If the last step ends at 20 and a
    // half-written plan follows up to 5000, it stays at 20, and the next Append cuts the file back
    // to there.
    if (step) sound_length_ = reader.at();
  }
  file.Close();
}

TaskState Journal::State(int task) const {
  auto found = states_.find(task);
  return found == states_.end() ? TaskState::kNone : found->second;
}

// An unknown task gives a shared empty plan, never a failure. The reference to a known one ends
// when the task is recorded again, or at the next Begin or Load.
const TaskPlan& Journal::Plan(int task) const {
  static const TaskPlan kNothing;
  auto found = plans_.find(task);
  return found == plans_.end() ? kNothing : found->second;
}

int Journal::CarriedBy(int task) const {
  auto found = carried_.find(task);
  return found == carried_.end() ? 0 : found->second;
}

// The pointer is into steps_ and dies when the task is done or planned again, and at Begin or
// Load.
const RecordStep* Journal::Step(int task, Records file) const {
  auto found = steps_.find({task, file});
  return found == steps_.end() ? nullptr : &found->second;
}

// The unwritten step of the lowest task number. Tasks start at 1, so a 0 in the result means there
// is none.
std::pair<int, Records> Journal::BegunStep() const {
  for (const auto& [key, step] : steps_)
    if (!step.written) return key;
  return {0, Records::kPlayers};
}

// The lowest task number that is planned or applied but not done, or 0.
int Journal::Unfinished() const {
  for (const auto& [task, state] : states_)
    if (state != TaskState::kDone) return task;
  return 0;
}

void Journal::Begin(const std::string& day) {
  // The old journal goes only once the directory holds what was done under
  // it: else a crash could leave the day begun and an earlier day's rename
  // or removal undone.
  if (renamed_ != nullptr) renamed_->FlushChanged();
  std::string first = "day " + day + "\n";
  // The day line is complete in the temporary file before that file takes the journal's name.
  platform::TemporaryFile journal(io_, name_);
  platform::WriteAll(io_, journal.handle(), first, 0);
  journal.KeepUnflushed(name_);
  day_ = day;
  states_.clear();
  plans_.clear();
  steps_.clear();
  streamed_.clear();
  carried_.clear();
  // "day 12-20-2026" and its line end are 15 bytes, and the first plan goes right behind them.
  sound_length_ = static_cast<long long>(first.size());
  // The new file has not been synced, so the next flush must not be skipped.
  plan_unflushed_ = true;
}

// Memory is changed only after Append has returned, so a write that throws leaves the task in its
// former state.
void Journal::Record(int task, const TaskPlan& plan, bool flush) {
  Append([&](const Put& put) { EncodePlan(task, plan, put); }, flush);
  plan_unflushed_ = plan_unflushed_ || !flush;
  if (plan.carries_players_of != 0) carried_[plan.carries_players_of] = task;
  // No copy of the new plan is kept: until the next Load, Plan(task) gives the empty plan, and the
  // caller works from its own.
  plans_.erase(task);
  streamed_.erase(task);
  // Steps of the former plan hold images that no longer belong to the task.
  std::erase_if(steps_, [task](const auto& entry) { return entry.first.first == task; });
  states_[task] = TaskState::kPlanned;
}

// Writes the plan while it is being made. `make` hands stories, log pieces and player changes to
// the stream one at a time, and frames go out as they fill, so these items are never all in
// memory. `plan` is read only after `make` returns, which lets `make` still fill it in; its houses
// are emptied here.
void Journal::Record(int task, TaskPlan& plan, const std::function<void(const PlanStream& stream)>& make,
                     bool flush) {
  StreamedItems streamed;
  // Append starts writing at the sound length, so this is where the first frame will stand.
  streamed.at = sound_length_;
  Append([&](const Put& put) {
    Spool spool(put, streamed.at);
    const ItemFrame::Put out = [&](std::string_view piece) { spool(piece); };
    // Each kind in frames of its own, each put in the journal as it fills.
    ItemFrame players(task, ItemKind::kPlayer), stories(task, ItemKind::kStory), log(task, ItemKind::kLog);
    auto spill = [&](ItemFrame& frame) {
      if (frame.Full()) frame.Flush(out);
    };
    // Frames of different kinds may alternate in the journal; the order of items is kept only
    // within a kind.
    PlanStream stream{[&](std::string_view story) {
                        stories.AddStory(story);
                        ++streamed.stories;
                        spill(stories);
                      },
                      [&](std::string_view piece) {
                        log.AddLog(piece);
                        streamed.log_bytes += static_cast<long long>(piece.size());
                        spill(log);
                      },
                      [&](const RecordChange& change) {
                        if (streamed.first_player == 0) streamed.first_player = change.number;
                        streamed.last_player = change.number;
                        players.AddChange(change);
                        spill(players);
                      }};
    make(stream);
    // Writes out the frames that were left partly filled.
    players.Flush(out);
    stories.Flush(out);
    log.Flush(out);
    // The lots freed stay in the journal too, in number order, read back
    // when they are written.
    std::vector<const RecordChange*> houses = InNumberOrder(plan.houses);
    ItemFrame lots(task, ItemKind::kHouse);
    for (const RecordChange* c : houses) {
      if (streamed.first_house == 0) streamed.first_house = c->number;
      streamed.last_house = c->number;
      lots.AddChange(*c);
      spill(lots);
    }
    lots.Flush(out);
    // Emptied so that EncodePlan does not write the same houses a second time.
    plan.houses = {};
    // Taken before the rest of the plan is encoded; at() already counts the bytes the spool still
    // holds.
    streamed.end = spool.at();
    EncodePlan(task, plan, out, streamed.log_bytes > 0);
    // Has to happen inside this callback: Append moves the sound length only past bytes that were
    // really put.
    spool.Finish();
  }, flush);
  plan_unflushed_ = plan_unflushed_ || !flush;
  if (plan.carries_players_of != 0) carried_[plan.carries_players_of] = task;
  plans_.erase(task);
  std::erase_if(steps_, [task](const auto& entry) { return entry.first.first == task; });
  streamed_[task] = streamed;
  states_[task] = TaskState::kPlanned;
}

// Walks the task's span in the journal and hands over the contents of each frame of one kind, in
// file order. A task without streamed items gets no call at all. `take` returns false to stop
// early, and a frame that is cut short throws.
void Journal::ReadFrames(int task, ItemKind kind, const std::function<bool(std::string_view bytes)>& take) const {
  auto found = streamed_.find(task);
  if (found == streamed_.end()) return;
  const StreamedItems& s = found->second;
  platform::DataFile file(io_, name_, platform::OpenMode::kRead);
  JournalReader reader(io_, file.handle(), s.at, s.end);
  while (std::optional<std::string_view> line = reader.Line()) {
    std::optional<ItemFrameHeader> header = ReadItemFrameHeader(Tokens(*line));
    // The plan's other lines, and its frames of other kinds, are passed over.
    if (!header) continue;
    if (header->kind != kind) {
      // The one byte more is the line end after the frame.
      if (!reader.Skip(static_cast<long long>(header->bytes) + 1)) throw Unreadable(name_);
      continue;
    }
    std::optional<std::string_view> bytes = reader.Bytes(header->bytes + 1);
    if (!bytes || bytes->back() != '\n') throw Unreadable(name_);
    if (!take(bytes->substr(0, header->bytes))) break;
  }
  file.Close();
}

void Journal::ReadStreamedStories(int task, const std::function<void(std::string_view story)>& take) const {
  ReadFrames(task, ItemKind::kStory, [&](std::string_view bytes) {
    if (!ReadStories(bytes, take)) throw Unreadable(name_);
    return true;
  });
}

void Journal::ReadStreamedLog(int task, const std::function<bool(std::string_view piece)>& take) const {
  ReadFrames(task, ItemKind::kLog, take);
}

void Journal::ReadChangeFrames(int task, ItemKind kind, const std::function<void(const RecordChange& change)>& take) const {
  // One change is used again for every record, so `take` must copy whatever it wants to keep.
  RecordChange change;
  ReadFrames(task, kind, [&](std::string_view bytes) {
    bool whole = ReadChanges(bytes, [&](int number, std::string_view before, std::string_view after) {
      change.number = number;
      records::CopyRecord(change.before, before);
      records::CopyRecord(change.after, after);
      take(change);
    });
    if (!whole) throw Unreadable(name_);
    return true;
  });
}

void Journal::ReadStreamedPlayers(int task, const std::function<void(const RecordChange& change)>& take) const {
  ReadChangeFrames(task, ItemKind::kPlayer, take);
}

void Journal::ReadStreamedHouses(int task, const std::function<void(const RecordChange& change)>& take) const {
  ReadChangeFrames(task, ItemKind::kHouse, take);
}

// Returns {0, 0} both for a task without streamed items and for one whose items include no houses.
std::pair<int, int> Journal::StreamedHouses(int task) const {
  auto found = streamed_.find(task);
  if (found == streamed_.end()) return {0, 0};
  return {found->second.first_house, found->second.last_house};
}

std::pair<int, int> Journal::StreamedPlayers(int task) const {
  auto found = streamed_.find(task);
  if (found == streamed_.end()) return {0, 0};
  return {found->second.first_player, found->second.last_player};
}

bool Journal::HasStreamedStories(int task) const {
  auto found = streamed_.find(task);
  return found != streamed_.end() && found->second.stories > 0;
}

bool Journal::HasStreamedLog(int task) const {
  auto found = streamed_.find(task);
  return found != streamed_.end() && found->second.log_bytes > 0;
}

// `each` is called once and puts the images one by one; they are packed into frames of about
// kPiece. The task must be planned already, or a later Load stops at the first frame.
void Journal::RecordImages(int task, Records file, long long start, long long length,
                           const std::function<void(const ImageSink& put)>& each) {
  long long images_at = sound_length_;
  long long images_end = 0;
  const std::string header = std::to_string(task) + " frame " + FileWord(file) + " ";
  Append([&](const Put& put) {
    Spool spool(put, images_at);
    // Room for the frame's header before its images, written once they
    // are counted.
    constexpr size_t kRoom = 48;
    std::string frame;
    // Enough for the room, a frame just below kPiece, one more image of up to 4096 bytes with its
    // number, and the line end, so the buffer need not grow.
    frame.reserve(kRoom + kPiece + 4 + 4096 + 1);
    frame.assign(kRoom, ' ');
    int count = 0;
    size_t record_length = 0;
    auto flush = [&] {
      // An empty frame would not read back: FrameBytes wants a count of at least 1.
      if (count == 0) return;
      const std::string line = header + std::to_string(count) + " " + std::to_string(record_length) + "\n";
      // The header is set flush against the images. "1 frame house 3 782" with its line end is 20
      // bytes, so it starts at 48 - 20 = 28, and the 28 bytes before it are not written.
      const size_t at = kRoom - line.size();
      frame.replace(at, line.size(), line);
      frame += '\n';
      spool(std::string_view(frame).substr(at));
      frame.resize(kRoom);
      count = 0;
    };
    each([&](int number, std::string_view bytes) {
      // A frame states a single length for all its images, so another length needs a new frame.
      if (count > 0 && bytes.size() != record_length) flush();
      record_length = bytes.size();
      char b[4];
      PutFrameNumber(b, static_cast<std::uint32_t>(number));
      frame.append(b, 4);
      frame += bytes;
      ++count;
      // House images take 786 bytes each with their number: 83 of them are 65238 bytes, still
      // below 65536, so the frame goes out after the 84th.
      if (frame.size() - kRoom >= kPiece) flush();
    });
    flush();
    // Taken before the end line is added, so that ReadImages stops in front of it.
    images_end = spool.at();
    // The end line comes last, as only it turns the images into a step.
    spool(StepEnd(task, file, start, length));
    spool.Finish();
  });
  steps_[{task, file}] = RecordStep{start, length, images_at, images_end, false};
}

// Hands each image to `take` in the order it was recorded. Within the step's span only frames and
// hex image lines may stand, and anything else throws. Images taken before the failure have
// already been handed over.
void Journal::ReadImages(const RecordStep& step, const ImageSink& take) const {
  platform::DataFile file(io_, name_, platform::OpenMode::kRead);
  JournalReader reader(io_, file.handle(), step.images_at, step.images_end);
  auto unreadable = [&] {
    return platform::Failure(platform::error::kShortFile, kImageUnreadable, name_ + ": a record image does not read");
  };
  while (std::optional<std::string_view> line = reader.Line()) {
    std::vector<std::string_view> t = Tokens(*line);
    if (std::optional<long long> frame = FrameBytes(t)) {
      // Both numbers are read before the images, because the tokens point into the reader's line.
      const auto count = static_cast<size_t>(*Number(t[3])), length = static_cast<size_t>(*Number(t[4]));
      std::optional<std::string_view> images = reader.Bytes(static_cast<size_t>(*frame));
      if (!images || images->back() != '\n') throw unreadable();
      for (size_t i = 0; i < count; ++i) {
        // With 782-byte records the third image starts at 2 * 786 = 1572.
        const char* image = images->data() + i * (4 + length);
        take(static_cast<int>(FrameNumberAt(image)), std::string_view(image + 4, length));
      }
      continue;
    }
    std::optional<long long> number = t.size() == 5 && t[1] == "image" ? Number(t[3]) : std::nullopt;
    std::optional<std::string> bytes = number ? Unhex(t[4]) : std::nullopt;
    if (!number || !bytes) throw unreadable();
    take(static_cast<int>(*number), *bytes);
  }
  file.Close();
}

// The line is not synced. If a crash loses it, the step still reads as begun and its whole-record
// images can be written once more with the same result.
void Journal::MarkWritten(int task, Records file) {
  std::string line = std::to_string(task) + " wrote " + FileWord(file) + "\n";
  Append([&](const Put& put) { put(line); }, false);
  steps_[{task, file}].written = true;
}

// Pending renames and removals are flushed first, so that the journal is not forced to disk ahead
// of work its lines say is done.
void Journal::SyncJournal(const platform::DataHandle& h) {
  if (renamed_ != nullptr) renamed_->FlushChanged();
  io_.Sync(h);
}

void Journal::Flush() {
  platform::DataFile file(io_, name_, platform::OpenMode::kReadWrite);
  SyncJournal(file.handle());
  file.Close();
  plan_unflushed_ = false;
}

// Costs nothing when every plan has already been synced.
void Journal::FlushPlans() {
  if (plan_unflushed_) Flush();
}

// Meant for kApplied and kDone. A "planned" line written here would load as a new, empty plan, and
// a "none" line would end the load.
void Journal::Mark(int task, TaskState state) {
  std::string line = std::to_string(task) + " " + StateWord(state) + "\n";
  Append([&](const Put& put) { put(line); }, false);
  SetState(task, state);
}

// Used by both Mark and Load, so a task ends up the same in memory whether it was finished now or
// read back.
void Journal::SetState(int task, TaskState state) {
  states_[task] = state;
  if (state != TaskState::kDone) return;
  std::erase_if(steps_, [task](const auto& entry) { return entry.first.first == task; });
  // A task done is never carried out again: of its plan only what it
  // leaves the later tasks is kept.
  auto found = plans_.find(task);
  // A plan recorded since the last Load is not in plans_, so there is nothing to trim.
  if (found == plans_.end()) return;
  found->second.players = {};
  found->second.houses = {};
  found->second.files = {};
  found->second.deliveries = {};
}

// Runs `step` with a `put` that writes each piece right behind the one before. The sound length
// moves only after the pieces are written, synced if asked for, and the file is closed. If
// anything throws before that, it keeps its old value and the next Append cuts the partial step
// away.
void Journal::Append(const std::function<void(const Put& put)>& step, bool flush) {
  platform::DataFile file(io_, name_, platform::OpenMode::kReadWrite);
  // What a run that died was writing is no step; it goes before the next.
  if (file.Length() != sound_length_) io_.Truncate(file.handle(), static_cast<off_t>(sound_length_));
  auto at = static_cast<off_t>(sound_length_);
  step([&](std::string_view piece) {
    platform::WriteAll(io_, file.handle(), piece, at);
    at += static_cast<off_t>(piece.size());
  });
  if (flush) SyncJournal(file.handle());
  file.Close();
  sound_length_ = static_cast<long long>(at);
  if (flush) plan_unflushed_ = false;
}

}  // namespace daily
