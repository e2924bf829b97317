#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "daily/task_plan.h"

namespace daily {

// The kinds of a plan's items that go to the journal in frames, as they
// are: no hex for megabytes of records, stories and log entries.
enum class ItemKind { kPlayer, kHouse, kStory, kLog };

// A frame of items: a header line "T items KIND BYTES", the BYTES of its
// items, and a line end. A change is its number, and its record before and
// after, each its length and its bytes; a story its length and its bytes;
// log entries are their bytes, joined. Numbers and lengths take 4 bytes,
// lowest first.
class ItemFrame {
 public:
  using Put = std::function<void(std::string_view piece)>;
  ItemFrame(int task, ItemKind kind);

  void AddChange(const RecordChange& change);
  void AddStory(std::string_view story);
  void AddLog(std::string_view entries);
  // Whether it has reached the size it goes to the journal at.
  bool Full() const;
  // Hands it, header and all, to `put` in one piece, and starts afresh;
  // nothing when it holds no item.
  void Flush(const Put& put);

 private:
  std::string& Items();

  std::string header_start_;
  std::string bytes_;  // room for the header, then the items; empty before the first
};

// The kind and byte count a frame's header line names; nullopt when its
// words `t` are no such header.
struct ItemFrameHeader {
  ItemKind kind;
  size_t bytes;
};
std::optional<ItemFrameHeader> ReadItemFrameHeader(const std::vector<std::string_view>& t);

// A number in a frame: 4 bytes, lowest first, put at `at` (which moves on
// past them) or read from there.
char* PutFrameNumber(char* at, std::uint32_t n);
inline std::uint32_t FrameNumberAt(const char* at) {
  const auto* b = reinterpret_cast<const unsigned char*>(at);
  return b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
}

// Reads the items of a frame's bytes, front to back.
class FrameItems {
 public:
  explicit FrameItems(std::string_view bytes) : rest_(bytes) {}
  bool empty() const { return rest_.empty(); }
  bool Number(std::uint32_t& n) {
    if (rest_.size() < 4) return false;
    n = FrameNumberAt(rest_.data());
    rest_.remove_prefix(4);
    return true;
  }
  bool Field(std::string_view& field) {
    std::uint32_t size = 0;
    if (!Number(size) || rest_.size() < size) return false;
    field = rest_.substr(0, size);
    rest_.remove_prefix(size);
    return true;
  }

 private:
  std::string_view rest_;
};

// Hands the items of a frame's `bytes` to the one of `change` or `story`
// its kind takes (the log's bytes are their own item); false when they do
// not read whole. `change(number, before, after)` is a template's, called
// for every record a plan changes.
template <class Change>
bool ReadChanges(std::string_view bytes, Change&& change) {
  FrameItems items(bytes);
  while (!items.empty()) {
    std::uint32_t number = 0;
    std::string_view before, after;
    if (!items.Number(number) || !items.Field(before) || !items.Field(after)) return false;
    change(static_cast<int>(number), before, after);
  }
  return true;
}
bool ReadStories(std::string_view bytes, const std::function<void(std::string_view story)>& story);

}  // namespace daily
