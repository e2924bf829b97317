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

// Hands the items of a frame's `bytes` to the one of `change` or `story`
// its kind takes (the log's bytes are their own item); false when they do
// not read whole.
bool ReadChanges(std::string_view bytes, const std::function<void(int number, std::string_view before, std::string_view after)>& change);
bool ReadStories(std::string_view bytes, const std::function<void(std::string_view story)>& story);

}  // namespace daily
