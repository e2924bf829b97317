#pragma once

#include <string>
#include <string_view>
#include <termios.h>

#include "platform/line.h"
#include "platform/read_ahead.h"

namespace platform {

// The speed constant for a speed text such as "2400" or "9600 " (blanks
// are ignored). Throws Failure for a speed the port cannot be set to.
speed_t SerialSpeed(std::string_view baud_text);

// The modem status register of a PC serial port, built from the modem line
// bits of TIOCMGET: CTS bit 4, DSR bit 5, RI bit 6, DCD bit 7.
int ModemStatusFromLines(int tiocm_bits);
// The carrier rule of the modem status register: DCD is bit 7, so 128-255
// mean carrier present and 0-127 carrier lost.
bool CarrierInModemStatus(int modem_status);

// A modem on a serial device, 8 data bits, no parity, 1 stop bit, raw, with
// no flow-control waits. The open does not wait for carrier, and closing
// leaves DTR up so the modem keeps the call for the BBS. Carrier is the DCD
// line; a device that cannot report its modem lines (a pseudo-terminal)
// counts as always connected.
class SerialLine : public Line {
 public:
  // Opens and sets up the device; throws Failure when it cannot be opened or
  // set to `baud_text`.
  SerialLine(const std::string& path, std::string_view baud_text);
  ~SerialLine() override;
  SerialLine(const SerialLine&) = delete;
  SerialLine& operator=(const SerialLine&) = delete;

  bool ByteWaiting() override;
  bool ByteReadAhead() const override { return read_ahead_.Waiting(); }
  int ReadByte() override;
  // A write that finds no room for kWriteStallMs counts as lost carrier.
  void Write(std::string_view bytes) override;
  // Still answers after Close(), by opening the device for a moment.
  bool CarrierPresent() override;
  // Reopens the device, raises DTR, and closes it again with the hang-up on
  // close switched off. Failures are ignored: there is no one left to tell.
  void RaiseDtr() override;
  void Close() override;
  int PollFd() const override { return fd_; }

 private:
  std::string path_;
  int fd_ = -1;
  bool lost_ = false;
  ReadAhead read_ahead_;
};

}  // namespace platform
