#pragma once

#include <string>
#include <string_view>

#include "platform/line.h"
#include "platform/line_modes.h"
#include "platform/read_ahead.h"

namespace platform {

// A caller reached through descriptors the door inherited: standard input
// and output, or a connected socket. Bytes pass unchanged. The carrier is
// lost once a look for a key finds the input ended (the other end hung up
// or errored) after every byte sent before that was read, when a write
// fails or stalls, and at once on SIGHUP/SIGTERM. Making one ignores SIGPIPE
// for the whole process and installs the hang-up handlers. A caller on a
// terminal is read in raw mode until Close().
class StreamLine : public Line {
 public:
  // Reads `read_fd` and writes `write_fd` (the same socket for both, or 0
  // and 1). `owns` closes them on Close(). Throws Failure when either is not
  // an open descriptor.
  StreamLine(int read_fd, int write_fd, bool owns);
  ~StreamLine() override;
  StreamLine(const StreamLine&) = delete;
  StreamLine& operator=(const StreamLine&) = delete;

  bool ByteWaiting() override;
  bool ByteReadAhead() const override;
  int ReadByte() override;
  void Write(std::string_view bytes) override;
  // Reads ahead what is waiting; keys still unread keep the carrier.
  bool CarrierPresent() override;
  void RaiseDtr() override {}
  void Close() override;
  int PollFd() const override { return read_fd_; }

  // For tests: a shorter wait for room than kWriteStallMs.
  void SetWriteStall(int ms) { write_stall_ms_ = ms; }

 protected:
  // Turns bytes as read into the caller's bytes; a telnet line overrides it.
  virtual void Received(std::string_view raw, std::string& bytes) { bytes.append(raw); }
  // Sends bytes as they are; marks the carrier lost when that fails.
  void WriteRaw(std::string_view bytes);

 private:
  bool Fill();
  void NoticeEnd();

  int read_fd_;
  int write_fd_;
  // The door's own open of a pipe or terminal it writes to, not blocking,
  // so the BBS's descriptor keeps its flags; -1 when it writes write_fd_.
  int writer_ = -1;
  int write_stall_ms_ = kWriteStallMs;
  bool owns_;
  bool socket_;
  bool ended_ = false;  // the input has ended; bytes may still be pending
  bool lost_ = false;
  bool answering_ = false;  // a key was read and the door has not looked for the next
  bool closed_ = false;
  LineModes modes_;
  ReadAhead read_ahead_;
};

}  // namespace platform
