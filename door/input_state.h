#pragma once

#include <deque>
#include <string>

namespace door {

// The input module's own: the line being typed and the prompt it waits at.
struct InputState {
  std::string InText;  // the line being typed
  // The line of the input now waiting, up to its prompt, so that it can be
  // sent again after the sysop's chat.
  bool InputWaiting = false;
  std::string PromptLine, PromptLineLocal;
  int PromptForeground = 7, PromptBackground = 0;
  bool LineByteAfterCr = false;  // the caller's last byte was a CR
  // Keys the sysop typed while output ran, waiting for the next input.
  std::deque<std::string> PendingLocalKeys;
};

}  // namespace door
