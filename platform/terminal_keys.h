#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// The first key in bytes read from a terminal's keyboard.
struct KeyScan {
  // The key as Console::ReadKey gives it; "" for a sequence that is no key
  // of the door's (arrows, Alt with letters, ...), which is dropped whole.
  std::string key;
  // How many bytes it took.
  std::size_t used = 0;
  // The bytes may be the start of a longer sequence: wait a moment for more
  // and scan again, with `complete` set when none came.
  bool incomplete = false;
};

// Recognises F1-F10 in the xterm, VT220, Linux console, rxvt, tmux and
// screen forms, Alt+1 as ESC 1, ESC ! (Alt-!) or the meta byte 177, a lone
// ESC, and UTF-8 characters of the PC set (as their PC byte). Function keys
// with Shift, Ctrl or Alt are not the door's keys and are dropped.
// `bytes` must not be empty.
KeyScan ScanKey(std::string_view bytes, bool complete);

}  // namespace platform
