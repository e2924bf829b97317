#include "daily/plan_frames.h"

#include <charconv>
#include <cstring>

namespace daily {
namespace {

// Three kinds of items may be made at once, each in a frame of its own.
constexpr size_t kFrameBytes = 32 * 1024;
// "99 items player 4294967295\n" fits.
constexpr size_t kHeaderRoom = 32;

const char* KindWord(ItemKind kind) {
  switch (kind) {
    case ItemKind::kPlayer: return "player";
    case ItemKind::kHouse: return "house";
    case ItemKind::kStory: return "story";
    case ItemKind::kLog: break;
  }
  return "log";
}

// `at` has room for the field's length and bytes.
char* PutField(char* at, std::string_view field) {
  at = PutFrameNumber(at, static_cast<std::uint32_t>(field.size()));
  if (!field.empty()) std::memcpy(at, field.data(), field.size());
  return at + field.size();
}

void AddNumber(std::string& bytes, std::uint32_t n) {
  char b[4];
  PutFrameNumber(b, n);
  bytes.append(b, 4);
}

void AddField(std::string& bytes, std::string_view field) {
  AddNumber(bytes, static_cast<std::uint32_t>(field.size()));
  bytes += field;
}

}  // namespace

char* PutFrameNumber(char* at, std::uint32_t n) {
  at[0] = static_cast<char>(n & 0xff);
  at[1] = static_cast<char>((n >> 8) & 0xff);
  at[2] = static_cast<char>((n >> 16) & 0xff);
  at[3] = static_cast<char>((n >> 24) & 0xff);
  return at + 4;
}

ItemFrame::ItemFrame(int task, ItemKind kind)
    : header_start_(std::to_string(task) + " items " + KindWord(kind) + " ") {}

std::string& ItemFrame::Items() {
  // Room for a full frame and its last item, so that it never grows by
  // doubling; taken when the first item comes.
  if (bytes_.empty()) {
    bytes_.reserve(kHeaderRoom + kFrameBytes + 8 * 1024);
    bytes_.assign(kHeaderRoom, ' ');
  }
  return bytes_;
}

void ItemFrame::AddChange(const RecordChange& change) {
  std::string& items = Items();
  // A change of two player records is put together whole and added in one
  // piece; longer ones field by field.
  char item[4 + 4 + 80 + 4 + 80];
  if (change.before.size() > 80 || change.after.size() > 80) {
    AddNumber(items, static_cast<std::uint32_t>(change.number));
    AddField(items, change.before);
    AddField(items, change.after);
    return;
  }
  char* at = PutField(PutField(PutFrameNumber(item, static_cast<std::uint32_t>(change.number)), change.before), change.after);
  items.append(item, static_cast<size_t>(at - item));
}

void ItemFrame::AddStory(std::string_view story) { AddField(Items(), story); }

void ItemFrame::AddLog(std::string_view entries) { Items() += entries; }

bool ItemFrame::Full() const { return bytes_.size() >= kHeaderRoom + kFrameBytes; }

void ItemFrame::Flush(const Put& put) {
  if (bytes_.size() <= kHeaderRoom) return;
  const size_t items = bytes_.size() - kHeaderRoom;
  // The header goes just before the items, in the room left for it.
  std::string header = header_start_ + std::to_string(items) + "\n";
  const size_t at = kHeaderRoom - header.size();
  bytes_.replace(at, header.size(), header);
  bytes_ += '\n';
  put(std::string_view(bytes_).substr(at));
  bytes_.resize(kHeaderRoom);
}

std::optional<ItemFrameHeader> ReadItemFrameHeader(const std::vector<std::string_view>& t) {
  if (t.size() != 4 || t[1] != "items") return std::nullopt;
  ItemFrameHeader header{ItemKind::kLog, 0};
  if (t[2] == "player") header.kind = ItemKind::kPlayer;
  else if (t[2] == "house") header.kind = ItemKind::kHouse;
  else if (t[2] == "story") header.kind = ItemKind::kStory;
  else if (t[2] != "log") return std::nullopt;
  const char* end = t[3].data() + t[3].size();
  auto [stop, error] = std::from_chars(t[3].data(), end, header.bytes);
  if (error != std::errc() || stop != end || header.bytes == 0) return std::nullopt;
  return header;
}

bool ReadStories(std::string_view bytes, const std::function<void(std::string_view story)>& story) {
  FrameItems items(bytes);
  while (!items.empty()) {
    std::string_view text;
    if (!items.Field(text)) return false;
    story(text);
  }
  return true;
}

}  // namespace daily
