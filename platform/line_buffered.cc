#include "platform/line_buffered.h"

#include <algorithm>
#include <cstring>

namespace platform {

BufferedLine::BufferedLine(std::unique_ptr<Line> inner)
    : inner_(std::move(inner)), pending_(std::make_unique_for_overwrite<char[]>(2 * kFlushAt)), capacity_(2 * kFlushAt) {}

BufferedLine::~BufferedLine() {
  if (!closed_) Flush();
}

// A look for a key is where the door starts to wait for the caller, who
// must have everything by then; and a stream line that finds its input
// ended counts as lost from that look on, so the answer to the last key
// has to be out before it. A key typed ahead is neither: the caller has
// answered already, and what is collected goes at the next look that has
// to go to the caller's side (or at 16 KB).
bool BufferedLine::ByteWaiting() {
  if (!inner_->ByteReadAhead()) Flush();
  carrier_known_ = false;
  return inner_->ByteWaiting();
}

int BufferedLine::ReadByte() {
  carrier_known_ = false;
  return inner_->ReadByte();
}

void BufferedLine::Reserve(std::size_t more) {
  if (capacity_ - pending_size_ >= more) return;
  std::size_t capacity = std::max(2 * capacity_, pending_size_ + more);
  auto larger = std::make_unique_for_overwrite<char[]>(capacity);
  std::memcpy(larger.get(), pending_.get(), pending_size_);
  pending_ = std::move(larger);
  capacity_ = capacity;
}

void BufferedLine::Write(std::string_view bytes) {
  // A piece that would be sent at once anyway goes without its copy.
  if (pending_size_ == 0 && bytes.size() >= kFlushAt && !closed_) {
    inner_->Write(bytes);
    carrier_known_ = false;
    return;
  }
  WriteJoined(bytes, {}, {});
}

void BufferedLine::WriteJoined(std::string_view first, std::string_view second, std::string_view third) {
  if (closed_) return;
  Reserve(first.size() + second.size() + third.size());
  char* at = pending_.get() + pending_size_;
  auto put = [&](std::string_view bytes) {
    if (bytes.empty()) return;
    std::memcpy(at, bytes.data(), bytes.size());
    at += bytes.size();
  };
  put(first);
  put(second);
  put(third);
  pending_size_ = static_cast<std::size_t>(at - pending_.get());
  if (pending_size_ >= kFlushAt) Flush();
}

char* BufferedLine::Room(std::size_t most) {
  if (closed_) return nullptr;
  Reserve(most);
  return pending_.get() + pending_size_;
}

void BufferedLine::Made(std::size_t size) {
  pending_size_ += size;
  if (pending_size_ >= kFlushAt) Flush();
}

void BufferedLine::Flush() {
  if (pending_size_ == 0 || closed_) return;
  inner_->Write(std::string_view(pending_.get(), pending_size_));
  pending_size_ = 0;
  carrier_known_ = false;
}

bool BufferedLine::CarrierPresent() {
  if (!carrier_known_) {
    carrier_ = inner_->CarrierPresent();
    carrier_known_ = true;
  }
  return carrier_;
}

void BufferedLine::Close() {
  if (closed_) return;
  Flush();
  closed_ = true;
  inner_->Close();
}

}  // namespace platform
