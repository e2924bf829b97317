#pragma once

#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "door/session.h"

namespace door {

enum class Color { kGreen, kBlue, kRed, kYellow, kWhite, kCyan, kMagenta, kDimBlue, kReset };

// The ANSI sequence sent to a caller with graphics for the colour.
std::string_view ColorSequence(Color color);

// Chooses the colour of the next text: the local console's colour, and the
// sequence sent in front of the next text to the caller (none without
// graphics, where the console shows light grey).
void SetColor(Session& s, Color color);

// At a line's end once the supervisor's look is due (Screen::LookDue): the
// carrier, then the time and the sysop's keys, and the count begins again.
void LookIn(Session& s);

// Each sends `text` in the colour chosen last, then selects green again;
// SendLine ends the line.
void SendLine(Session& s, std::string_view text = {});
void SendText(Session& s, std::string_view text);
// One piece of a line in its colour.
struct ColoredText {
  Color color;
  std::string_view text;
};
// The pieces (at least one) in their colours, then the line's end: the bytes, checks and
// colour after of SendText for each but the last and SendLine for the last,
// sent at once where no local screen is shown (a listing's entries).
void SendColoredLine(Session& s, std::initializer_list<ColoredText> pieces);
// The pieces in their colours: the bytes, checks and colour after of
// SendText for each, in one write to the caller where no local screen is
// shown (the time left and a More prompt at every page of a listing).
void SendColoredText(Session& s, std::span<const ColoredText> pieces);
// Whether a listing may make a line's bytes whole itself (SendMadeLine):
// the port is open and nobody sees the local screen.
inline bool SendsMadeLines(const Session& s) { return s.HeadlessConsole && !s.caller.LocalMode && s.caller.PortOpen; }
// A line's bytes, its colour sequences in them, then the line's end: what
// SendColoredLine sends where SendsMadeLines, with its checks and colour
// after. `bytes` must hold what the caller is sent of those pieces.
void SendMadeLine(Session& s, std::string_view bytes);
// The same for a line made in place: `make(char* at)` writes at most `most`
// bytes at `at` and returns how many it wrote. Where the caller's line
// lends the end of its buffer (platform::Line::Room) the line is made there,
// with no copy.
template <typename Make>
void SendMadeLine(Session& s, std::size_t most, Make&& make);

// The most a made line's end takes past its bytes: the bell, then CR LF.
inline constexpr std::size_t kLineEndMost = 3;

// Lines a listing makes in place one after another where SendsMadeLines,
// handed to the caller's line together: the caller gets the bytes
// SendMadeLine would send line by line, and the supervisor looks in at the
// same lines. Send() hands over what is made; it must come before anything
// else is sent and before anything that may fail (a file read), and the
// lines made go before the supervisor's looks on their own.
class MadeLines {
 public:
  explicit MadeLines(Session& s) : s_(s) {}
  MadeLines(const MadeLines&) = delete;
  MadeLines& operator=(const MadeLines&) = delete;

  // Room for a line of up to `most` bytes, its end not counted.
  char* Begin(std::size_t most) {
    if (s_.screen.BellNext || s_.screen.LookDue() || room_ == nullptr || room_size_ - made_ < most + kLineEndMost)
      return BeginAfterChecks(most);
    bell_ = false;
    return room_ + made_;
  }
  // The line made in Begin's room is `size` bytes long.
  void End(std::size_t size) {
    char* at = room_ + made_ + size;
    if (bell_) *at++ = '\a';
    *at++ = '\r';
    *at++ = '\n';
    made_ = static_cast<std::size_t>(at - room_);
    s_.screen.SentSinceLook += size + 2;
    if (s_.screen.LookDue()) {
      Send();
      LookIn(s_);
    }
  }
  void Send();

 private:
  // Begin where the line rings the bell, the supervisor's look is due or
  // the room is used up.
  char* BeginAfterChecks(std::size_t most);

  Session& s_;
  char* room_ = nullptr;   // where the lines made begin
  std::size_t room_size_ = 0, made_ = 0;
  bool lent_ = false;      // the room is the line's own buffer
  bool bell_ = false;      // the line being made ends with the bell
};

// What SendMadeLine's template is made of.
struct MadeLine {
  char* at;
  bool bell;  // the line ends with the caller's bell
  bool lent;  // `at` is the line's own buffer
};
// The checks before the line, and the room to make it in.
MadeLine BeginMadeLine(Session& s, std::size_t most);
// The line of `size` bytes made at `line.at` is sent, with its end.
void EndMadeLine(Session& s, const MadeLine& line, std::size_t size);

template <typename Make>
void SendMadeLine(Session& s, std::size_t most, Make&& make) {
  MadeLine line = BeginMadeLine(s, most);
  EndMadeLine(s, line, make(line.at));
}
// A rule of 79 underscores in dim blue.
void SendRule(Session& s);

// SendText(s, color, text) `times` times over, with the same bytes and
// checks, in one go where nobody sees the local screen (a search's
// progress dots).
void SendTextRepeated(Session& s, Color color, std::string_view text, int times);

// Shorthands for the common "colour, text, send".
void SendLine(Session& s, Color color, std::string_view text);
void SendText(Session& s, Color color, std::string_view text);
void SendCentered(Session& s, Color color, std::string_view text);
// An empty line.
void SendEmptyLine(Session& s);

// The blanks that centre `text` on an 80-column line.
std::string CenterBlanks(std::string_view text);

// Clears the caller's screen and the local window, or keeps both and the
// cursor, and redraws the status bar.
void NewScreen(Session& s, Screen::Mode mode = Screen::kClear);

// The caller's choice of graphics as the call begins: the colour sequences
// sent, the echo's colour and the Enter symbol.
void ChooseGraphics(Session& s, bool graphics);

// Bytes to the caller only, with the carrier checked first; nothing before
// the port is open or in local mode.
void SendToCaller(Session& s, std::string_view bytes);
// Text on the local screen only, when the display is on or in local mode.
void ShowLocally(Session& s, std::string_view text);

// The caller's line and the sysop's console collect what is sent; this
// sends it now. The door does so before it waits for a key (IdleBriefly)
// and before it sleeps, so that both have seen everything before anyone is
// asked anything.
void FlushOutput(Session& s);
// Sends what is collected, then pauses the door (the travel dots' delay,
// the moment before the sysop's shell). Every pause goes through here.
void Delay(Session& s, int milliseconds);

}  // namespace door
