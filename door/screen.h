#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "door/sent_line.h"

namespace door {

// What the door has sent to the two screens: the colours it sends now and
// what stands on the current line.
struct Screen {
  // How NewScreen begins a screen: cleared, or with both screens' text and
  // the cursor kept (the status bar is redrawn either way).
  enum Mode { kClear, kKeep };

  // The colour sequence sent in front of the next text: a view of one of
  // the door's own sequences, which last as long as the program.
  std::string_view ColorCode;
  std::string EchoColor;
  std::string EnterSymbol = " Enter ";
  bool BellNext = false;  // the next line end rings the caller's bell
  // What has been sent of the current line, to the caller and locally.
  SentLine LineSoFar, LineSoFarLocal;

  // The supervisor looks in (the carrier, the time, the sysop's keys) as
  // the first piece after a key, a pause or a new screen is sent, and at a
  // line's end once a further 16 KB have been sent (as often as the line
  // itself sends): in between the door has only added bytes to a buffer,
  // and a listing sends tens of thousands of lines.
  static constexpr std::size_t kLookEvery = 16384;
  std::size_t SentSinceLook = kLookEvery;
  void LookAtNextLineEnd() { SentSinceLook = kLookEvery; }
  bool LookDue() const { return SentSinceLook >= kLookEvery; }
};

}  // namespace door
