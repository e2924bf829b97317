#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// The caller's side of the door: a serial port, a stream, or a telnet socket.
// Every call returns at once; none blocks waiting for the caller.
class Line {
 public:
  virtual ~Line() = default;

  // How long a write to the caller may go with no byte taken before the
  // caller counts as gone, the same in every kind of line: one who stops reading
  // cannot hold the node.
  static constexpr int kWriteStallMs = 30000;

  // True when at least one byte can be read without waiting.
  virtual bool ByteWaiting() = 0;
  // True when a byte is already read ahead, so that ByteWaiting would find
  // it without looking at the caller's side at all.
  virtual bool ByteReadAhead() const { return false; }
  // The next byte (0 to 255), or -1 when none is waiting.
  virtual int ReadByte() = 0;
  // Sends the bytes unchanged, as one write where the line allows it.
  virtual void Write(std::string_view bytes) = 0;
  // Sends the three one after the other, as Write would their joined bytes
  // (a text between its colour and its line end); a line that collects
  // what it sends takes them without joining them first.
  virtual void WriteJoined(std::string_view first, std::string_view second, std::string_view third) {
    std::string joined;
    joined.reserve(first.size() + second.size() + third.size());
    joined.append(first).append(second).append(third);
    Write(joined);
  }
  // Room for up to `most` bytes after what the line has collected, to make
  // them in place and then hand them over with Made(size) as Write would:
  // a line that collects what it sends lends the end of its buffer, so a
  // listing's line needs no copy. Null where the line has no buffer to lend.
  virtual char* Room(std::size_t most) {
    (void)most;
    return nullptr;
  }
  // The first `size` bytes of the last Room are written.
  virtual void Made(std::size_t size) { (void)size; }
  // False once the caller is gone (DCD low, end of input, hang-up signal).
  virtual bool CarrierPresent() = 0;
  // Called after Close(): leaves DTR raised so the modem holds the call.
  virtual void RaiseDtr() = 0;
  virtual void Close() = 0;
  // Descriptor to sleep on in poll() while waiting for a key; -1 for none.
  virtual int PollFd() const { return -1; }
  // Sends whatever Write has collected and not yet sent; a line that sends
  // at once has nothing to do.
  virtual void Flush() {}
};

}  // namespace platform
