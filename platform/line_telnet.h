#pragma once

#include <string>
#include <string_view>

#include "platform/line_stream.h"

namespace platform {

// A raw telnet connection the door inherited, on which it speaks telnet
// itself: it offers to echo and to suppress go-ahead (character mode), strips
// the caller's telnet commands from the input, and doubles the byte 255 on
// output. Otherwise it behaves as a StreamLine on that socket.
class TelnetLine : public StreamLine {
 public:
  // Sends the negotiation at once. `owns` as for StreamLine.
  TelnetLine(int fd, bool owns);

  void Write(std::string_view bytes) override;

  // IAC WILL ECHO, IAC WILL SUPPRESS-GO-AHEAD, IAC DO SUPPRESS-GO-AHEAD.
  static constexpr std::string_view kNegotiation{"\xFF\xFB\x01\xFF\xFB\x03\xFF\xFD\x03", 9};

 protected:
  void Received(std::string_view raw, std::string& bytes) override;

 private:
  enum class State { kData, kAfterCr, kCommand, kOption, kSub, kSubCommand };
  void Data(char ch, std::string& bytes);

  State state_ = State::kData;
};

}  // namespace platform
