#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/line.h"

namespace platform {

// A caller on a UTF-8 terminal, over another line. The door speaks the PC
// character set: every byte above 127 it writes goes out as the UTF-8 text
// of its glyph, and a character the caller types in UTF-8 arrives as one
// byte, its PC character ('?' when the PC set has none). Bytes below 128
// pass unchanged both ways, and so do bytes that are no UTF-8 (a terminal
// sending the PC set after all).
class Utf8Line : public Line {
 public:
  explicit Utf8Line(std::unique_ptr<Line> inner) : inner_(std::move(inner)) {}

  bool ByteWaiting() override;
  // Only a whole character held: bytes the inner line holds may be the
  // start of one that needs a look at the caller's side.
  bool ByteReadAhead() const override { return ByteReady(); }
  int ReadByte() override;
  void Write(std::string_view bytes) override;
  bool CarrierPresent() override { return ByteReady() || inner_->CarrierPresent(); }
  void RaiseDtr() override { inner_->RaiseDtr(); }
  void Close() override { inner_->Close(); }
  int PollFd() const override { return inner_->PollFd(); }

 private:
  void Fill();
  // True when the bytes held make a whole character, or cannot become one.
  bool ByteReady() const;

  std::unique_ptr<Line> inner_;
  std::string held_;  // bytes read from the inner line, not yet handed on
};

}  // namespace platform
