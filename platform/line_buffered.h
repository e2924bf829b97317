#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/line.h"

namespace platform {

// Collects what the door writes and sends it in large pieces: on Flush(),
// at every look for a key (ByteWaiting), once kFlushAt bytes are waiting,
// and on Close(). The door also flushes before it sleeps, so the caller has
// seen everything before being asked anything.
//
// The carrier is asked of the inner line again only once something has
// been sent or a key looked for since the last answer: between two flushes
// the door only adds bytes to the buffer, which a lost caller never gets
// either way, and each look costs a system call.
class BufferedLine : public Line {
 public:
  explicit BufferedLine(std::unique_ptr<Line> inner);
  ~BufferedLine() override;
  BufferedLine(const BufferedLine&) = delete;
  BufferedLine& operator=(const BufferedLine&) = delete;

  bool ByteWaiting() override;
  int ReadByte() override;
  void Write(std::string_view bytes) override;
  void WriteJoined(std::string_view first, std::string_view second, std::string_view third) override;
  char* Room(std::size_t most) override;
  void Made(std::size_t size) override;
  bool CarrierPresent() override;
  void RaiseDtr() override { inner_->RaiseDtr(); }
  void Close() override;
  int PollFd() const override { return inner_->PollFd(); }
  void Flush() override;

  // What has been written and not yet sent.
  std::size_t Pending() const { return pending_size_; }

  static constexpr std::size_t kFlushAt = 16384;

 private:
  // Room for `more` bytes after what is collected.
  void Reserve(std::size_t more);

  std::unique_ptr<Line> inner_;
  // What is collected: a buffer of its own, so that adding to it costs a
  // copy and no more.
  std::unique_ptr<char[]> pending_;
  std::size_t pending_size_ = 0, capacity_ = 0;
  bool closed_ = false;
  bool carrier_known_ = false;  // the last answer still holds
  bool carrier_ = true;
};

}  // namespace platform
