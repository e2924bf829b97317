/*
 * Drives a modem line through a serial device named by its path. The constructor turns the speed
 * text into a port speed, opens the device and sets its modes; reads then go through the
 * read-ahead buffer, and writes go straight to the descriptor. An ended read or a failed write
 * marks the line lost for good. The carrier test and RaiseDtr work after Close because they can
 * open the device again by path.
 */
#include "platform/line_serial.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/failure.h"
#include "platform/fd_io.h"
#include "platform/hangup.h"

namespace platform {
namespace {

enum TrapSite {
  kOpenFailed = 100,
  kNotATerminal = 101,
  kSetupFailed = 102,
  kNoSuchSpeed = 103,
};

struct Speed {
  std::string_view text;
  speed_t value;
};

constexpr std::array<Speed, 10> kSpeeds{{
    {"300", B300}, {"600", B600}, {"1200", B1200}, {"2400", B2400}, {"4800", B4800},
    {"9600", B9600}, {"19200", B19200}, {"38400", B38400}, {"57600", B57600}, {"115200", B115200},
}};

constexpr std::array<std::pair<int, int>, 4> kStatusBits{{
    {TIOCM_CTS, 0x10}, {TIOCM_DSR, 0x20}, {TIOCM_RNG, 0x40}, {TIOCM_CAR, 0x80},
}};

// O_NONBLOCK keeps the open from waiting for carrier, and O_NOCTTY keeps the device from becoming
// the process's controlling terminal.
int OpenDevice(const std::string& path) {
  return open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
}

void Configure(int fd, speed_t speed) {
  termios t{};
  if (tcgetattr(fd, &t) != 0) throw Failure(errno, kNotATerminal, "not a terminal device");
  cfmakeraw(&t);
  t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | CSTOPB | CRTSCTS | HUPCL);
  t.c_cflag |= CS8 | CLOCAL | CREAD;
  t.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
  // With both at zero a read returns at once, even when no byte has come.
  t.c_cc[VMIN] = 0;
  t.c_cc[VTIME] = 0;
  cfsetispeed(&t, speed);
  cfsetospeed(&t, speed);
  if (tcsetattr(fd, TCSANOW, &t) != 0) throw Failure(errno, kSetupFailed, std::string("cannot set it up: ") + std::strerror(errno));
}

// The device's modem status register value, or -1 when it has none to give.
int ReadModemStatus(int fd, bool& failed) {
  int bits = 0;
  if (ioctl(fd, TIOCMGET, &bits) == 0) return ModemStatusFromLines(bits);
  // These two errors mean the device has no modem lines to report; others count as a failure.
  // Success leaves `failed` untouched, so the caller must start it at false.
  failed = errno != ENOTTY && errno != EINVAL;
  return -1;
}

}  // namespace

speed_t SerialSpeed(std::string_view baud_text) {
  std::string text;
  for (char ch : baud_text) {
    if (ch != ' ') text += ch;
  }
  // At most nine digits keeps std::stol in range even where long has 32 bits.
  bool digits = !text.empty() && text.size() <= 9 &&
                text.find_first_not_of("0123456789") == std::string::npos && text != std::string(text.size(), '0');
  if (!digits) throw Failure(error::kBadValue, kNoSuchSpeed, "no such speed \"" + text + "\"");
  // A connect rate between the port's rates (14400, 28800, 33600 ...) runs
  // the port at the next rate up, as such modems expect of the computer.
  long rate = std::stol(text);
  // Speeds rise through the table, so the first one not below the rate wins: 14400 passes 9600 and
  // stops at 19200.
  for (const Speed& speed : kSpeeds) {
    if (std::stol(std::string(speed.text)) >= rate) return speed.value;
  }
  return kSpeeds.back().value;
}

int ModemStatusFromLines(int tiocm_bits) {
  int status = 0;
  for (auto [line, bit] : kStatusBits) {
    if (tiocm_bits & line) status |= bit;
  }
  return status;
}

bool CarrierInModemStatus(int modem_status) { return (modem_status & 0x80) != 0; }

SerialLine::SerialLine(const std::string& path, std::string_view baud_text) : path_(path) {
  // Parsed before the open, so a bad speed leaves no descriptor behind.
  speed_t speed = SerialSpeed(baud_text);
  fd_ = OpenDevice(path);
  if (fd_ < 0) throw Failure(errno, kOpenFailed, std::strerror(errno));
  // The destructor does not run when a constructor throws, so the descriptor is closed here.
  try {
    Configure(fd_, speed);
  } catch (...) {
    close(fd_);
    fd_ = -1;
    throw;
  }
  InstallHangupHandlers();
}

SerialLine::~SerialLine() { Close(); }

bool SerialLine::ByteWaiting() {
  // Bytes already buffered are still handed out after the line is lost or closed.
  if (read_ahead_.Waiting()) return true;
  if (fd_ < 0 || lost_) return false;
  if (read_ahead_.ReadMore(fd_) == ReadOutcome::kEnded) lost_ = true;  // the device went away
  return read_ahead_.Waiting();
}

int SerialLine::ReadByte() { return ByteWaiting() ? read_ahead_.Take() : -1; }

void SerialLine::Write(std::string_view bytes) {
  if (fd_ < 0 || lost_) return;
  if (!WriteWhole(fd_, bytes, kWriteStallMs, false, true)) lost_ = true;
}

bool SerialLine::CarrierPresent() {
  if (HangupSignalled() || lost_) return false;
  int fd = fd_ >= 0 ? fd_ : OpenDevice(path_);
  if (fd < 0) return false;
  bool failed = false;
  int status = ReadModemStatus(fd, failed);
  if (fd != fd_) close(fd);
  if (failed) return false;
  return status < 0 || CarrierInModemStatus(status);
}

void SerialLine::RaiseDtr() {
  int fd = OpenDevice(path_);
  if (fd < 0) return;
  termios t{};
  if (tcgetattr(fd, &t) == 0) {
    // Must be cleared before the close below, or that close could drop DTR again.
    t.c_cflag &= ~static_cast<tcflag_t>(HUPCL);
    t.c_cflag |= CLOCAL;
    tcsetattr(fd, TCSANOW, &t);
  }
  int dtr = TIOCM_DTR;
  ioctl(fd, TIOCMBIS, &dtr);
  close(fd);
}

void SerialLine::Close() {
  if (fd_ < 0) return;
  close(fd_);
  fd_ = -1;
}

}  // namespace platform
