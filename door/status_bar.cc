/*
 * Draws the two status rows under the game's window on the local console and keeps their clock
 * current. DrawStatusBar paints both rows and stores the column where the caller line starts;
 * UpdateClock relies on that column to overwrite just the time.
 */
#include "door/status_bar.h"

#include <algorithm>
#include <string>

#include "door/program.h"
#include "platform/clock.h"
#include "platform/pc_colors.h"

namespace door {
namespace {

constexpr int kBarForeground = platform::kBrightCyan, kBarBackground = platform::kDimBlue;

}  // namespace

// Leaves the cursor behind the text and the new colours set; a caller that interrupts other output
// must save and restore them, as UpdateClock does.
void PrintAt(Session& s, int row, int column, int foreground, int background, std::string_view text) {
  platform::Console& console = *s.console;
  console.MoveTo(row, column);
  console.SetColor(foreground, background);
  console.Print(text);
}

void DrawStatusBar(Session& s) {
  s.keys.StatusRowsCovered = false;
  const std::string blanks(79, ' ');
  PrintAt(s, 24, 1, kBarForeground, kBarBackground, blanks);
  std::string now = platform::TimeText(s.clock->Now());
  std::string speed = s.Drop.Field(field::kConnectSpeed);
  std::erase(speed, ' ');
  std::string caller_line = s.Drop.Field(field::kLogonTime) + "  " + now.substr(0, 5) + " - " + s.CallerName +
                            " - " + "Baud: " + speed;
  // The clock follows a five-character log-on time and two blanks, hence the + 7 in UpdateClock: a
  // line of 49 characters starts at column 15, its clock at 22.
  s.keys.StatusColumn = (79 - static_cast<int>(caller_line.size())) / 2;
  PrintAt(s, 25, 1, kBarForeground, kBarBackground, blanks);
  PrintAt(s, 25, std::max(s.keys.StatusColumn, 1), kBarForeground, kBarBackground, caller_line);
  PrintAt(s, 24, 68, platform::kWhite, kBarBackground, "(F8)=User?");
  std::string title = std::string(ProgramTitle) + "  " + std::string(ProgramVersion);
  int title_start = (79 - static_cast<int>(title.size())) / 2;
  PrintAt(s, 24, 1, platform::kWhite, kBarBackground, "  (F3)=Help?");
  s.console->SetColor(platform::kYellow, kBarBackground);
  // Continues at the cursor left by the 12-character help label, so that label must be printed
  // last before it. A title of 18 characters gives title_start 30 and 18 blanks. The title may
  // have at most 55 characters, or the count of blanks would drop below zero.
  s.console->Print(std::string(title_start - 12, ' ') + title);
}

void UpdateClock(Session& s) {
  if (!ShowsLocally(s)) return;
  platform::TimeOfDay now = s.clock->Now();
  // Asked at every line sent: the minutes are compared before any text is
  // made of them.
  if (s.keys.ClockText.size() == 5 && (s.keys.ClockText[3] - '0') * 10 + (s.keys.ClockText[4] - '0') == now.minute) return;
  platform::Console& console = *s.console;
  // The clock changes in the middle of the game's output, which must go on at the same place in
  // the same colours.
  int row = console.Row(), column = console.Column();
  int foreground = console.Foreground(), background = console.Background();
  // Stored even while other rows cover the bar, so the check above stays quiet until the next
  // minute; DrawStatusBar reads the time afresh when the bar returns.
  s.keys.ClockText = platform::TimeText(now).substr(0, 5);
  if (!s.keys.StatusRowsCovered) PrintAt(s, 25, s.keys.StatusColumn + 7, kBarForeground, kBarBackground, s.keys.ClockText);
  console.MoveTo(row, column);
  console.SetColor(foreground, background);
}

}  // namespace door
