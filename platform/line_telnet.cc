#include "platform/line_telnet.h"

namespace platform {
namespace {

constexpr unsigned char kIac = 255, kDont = 254, kWill = 251, kSb = 250, kSe = 240;

}  // namespace

TelnetLine::TelnetLine(int fd, bool owns) : StreamLine(fd, fd, owns) { WriteRaw(kNegotiation); }

void TelnetLine::Write(std::string_view bytes) {
  std::string escaped;
  escaped.reserve(bytes.size());
  for (char ch : bytes) {
    escaped += ch;
    if (static_cast<unsigned char>(ch) == kIac) escaped += ch;
  }
  WriteRaw(escaped);
}

void TelnetLine::Data(char ch, std::string& bytes) {
  bytes += ch;
  state_ = ch == '\r' ? State::kAfterCr : State::kData;
}

// The state lives in the line, so a command or a CR pair split between two
// reads is still taken whole.
void TelnetLine::Received(std::string_view raw, std::string& bytes) {
  for (char ch : raw) {
    auto byte = static_cast<unsigned char>(ch);
    switch (state_) {
      case State::kAfterCr:
        state_ = State::kData;
        if (byte == 0 || byte == '\n') break;  // CR NUL and CR LF are one Enter
        [[fallthrough]];
      case State::kData:
        if (byte == kIac) {
          state_ = State::kCommand;
        } else {
          Data(ch, bytes);
        }
        break;
      case State::kSubCommand:
        if (byte == kSe) {
          state_ = State::kData;
          break;
        }
        if (byte == kIac) {  // a doubled 255 inside the subnegotiation
          state_ = State::kSub;
          break;
        }
        // Any other command ends a subnegotiation that lacked its SE; it is
        // taken as a command of its own, or every later key would be lost.
        [[fallthrough]];
      case State::kCommand:
        if (byte == kIac) {
          Data(ch, bytes);
        } else if (byte == kSb) {
          state_ = State::kSub;
        } else if (byte >= kWill && byte <= kDont) {
          state_ = State::kOption;
        } else {
          state_ = State::kData;  // a two-byte command: NOP, AYT, GA, ...
        }
        break;
      case State::kOption:
        state_ = State::kData;
        break;
      case State::kSub:
        if (byte == kIac) state_ = State::kSubCommand;
        break;
    }
  }
}

}  // namespace platform
