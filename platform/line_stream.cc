#include "platform/line_stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "platform/failure.h"
#include "platform/fd_io.h"
#include "platform/hangup.h"

namespace platform {
namespace {

enum TrapSite {
  kDescriptorNotOpen = 150,
  kReadOnly = 151,
};

void RequireOpen(int fd) {
  if (fd < 0 || fcntl(fd, F_GETFD) < 0) {
    throw Failure(EBADF, kDescriptorNotOpen, "descriptor " + std::to_string(fd) + " is not open");
  }
}

// Never the read end of a pipe: reopened for writing it would give the
// pipe's own write end, and the door would read back what it sends.
void RequireWritable(int fd) {
  int flags = fcntl(fd, F_GETFL);
  if (flags >= 0 && (flags & O_ACCMODE) == O_RDONLY) {
    throw Failure(EBADF, kReadOnly, "descriptor " + std::to_string(fd) + " is open for reading only");
  }
}

// A pipe or terminal opened anew by the door, not blocking: its own file
// description, so O_NONBLOCK there leaves the one shared with the BBS as it
// was. -1 for anything else (a socket is written with MSG_DONTWAIT; a file
// never blocks) or when the system cannot reopen it.
int OwnWriter(int fd) {
  struct stat st {};
  if (fstat(fd, &st) != 0 || !(S_ISFIFO(st.st_mode) || S_ISCHR(st.st_mode))) return -1;
  std::string path = "/proc/self/fd/" + std::to_string(fd);
  return open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
}

}  // namespace

StreamLine::StreamLine(int read_fd, int write_fd, bool owns)
    : read_fd_(read_fd), write_fd_(write_fd), owns_(owns), modes_((RequireOpen(read_fd), read_fd)) {
  RequireOpen(write_fd);
  RequireWritable(write_fd);
  socket_ = IsSocket(write_fd);
  if (!socket_) writer_ = OwnWriter(write_fd);
  // The door's own copy of the caller's connection: the sysop's shell, and
  // whatever it leaves running, must not hold the call open.
  if (owns_) {
    fcntl(read_fd, F_SETFD, FD_CLOEXEC);
    fcntl(write_fd, F_SETFD, FD_CLOEXEC);
  }
  // A caller who hangs up while the door writes must end the call through
  // the carrier test, not kill the process.
  std::signal(SIGPIPE, SIG_IGN);
  InstallHangupHandlers();
}

StreamLine::~StreamLine() { Close(); }

bool StreamLine::Fill() {
  auto receive = [this](std::string_view raw, std::string& bytes) { Received(raw, bytes); };
  // A telnet command read alone gives no byte: look again.
  while (!read_ahead_.Waiting() && !closed_ && !lost_ && !ended_) {
    ReadOutcome outcome = read_ahead_.ReadMore(read_fd_, receive);
    if (outcome == ReadOutcome::kNothing) break;
    if (outcome == ReadOutcome::kEnded) ended_ = true;
  }
  return read_ahead_.Waiting();
}

// Once the input has ended, the caller counts as gone when nothing is left
// to read and no key read is still waiting for its answer: every key sent
// before hanging up is acted on, and the answer to the last one goes out.
void StreamLine::NoticeEnd() {
  if (!Fill() && ended_ && !answering_) lost_ = true;
}

bool StreamLine::ByteWaiting() {
  if (Fill()) return true;
  answering_ = false;  // the door looks for its next key
  // Not NoticeEnd(): its second look could read a key that has just come,
  // and the door, told there is none, would sleep with it in the buffer.
  if (ended_) lost_ = true;
  return false;
}

bool StreamLine::ByteReadAhead() const { return read_ahead_.Waiting(); }

int StreamLine::ReadByte() {
  if (!ByteWaiting()) return -1;
  answering_ = true;
  return read_ahead_.Take();
}

void StreamLine::Write(std::string_view bytes) { WriteRaw(bytes); }

void StreamLine::WriteRaw(std::string_view bytes) {
  if (closed_ || lost_) return;
  bool sent = writer_ >= 0 ? WriteWhole(writer_, bytes, write_stall_ms_, false, true)
                           : WriteWhole(write_fd_, bytes, write_stall_ms_, socket_, true);
  if (!sent) lost_ = true;
}

bool StreamLine::CarrierPresent() {
  if (HangupSignalled()) return false;
  NoticeEnd();
  return !lost_;
}

void StreamLine::Close() {
  if (closed_) return;
  closed_ = true;
  if (writer_ >= 0) close(writer_);
  writer_ = -1;
  modes_.Restore();
  if (!owns_) return;
  close(read_fd_);
  if (write_fd_ != read_fd_) close(write_fd_);
}

}  // namespace platform
