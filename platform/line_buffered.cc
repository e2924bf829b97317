#include "platform/line_buffered.h"

namespace platform {

BufferedLine::BufferedLine(std::unique_ptr<Line> inner) : inner_(std::move(inner)) {
  pending_.reserve(kFlushAt);
}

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

void BufferedLine::Write(std::string_view bytes) {
  if (closed_) return;
  pending_.append(bytes);
  if (pending_.size() >= kFlushAt) Flush();
}

void BufferedLine::Flush() {
  if (pending_.empty() || closed_) return;
  inner_->Write(pending_);
  pending_.clear();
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
