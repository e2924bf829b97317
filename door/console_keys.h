#pragma once

#include <functional>
#include <string>

namespace door {

// The sysop's console keys and the status bar at the foot of his screen.
struct ConsoleKeys {
  // Enabled at this moment.
  bool HelpKeyEnabled = true;      // F3
  bool StatsKeyEnabled = true;     // F8
  bool DisplayKeyEnabled = false;  // F9, once start-up has read the drop file
  bool UserKeyEnabled = false;     // Alt+1

  bool StatusRowsCovered = false;  // the help line or the statistics are up
  int StatusColumn = 1;            // where the caller line of the bar starts
  std::string ClockText;           // the bar's time, hh:mm

  // Served between the door's steps: a console key that is a sysop key.
  // Returns true when it handled the key.
  std::function<bool(const std::string& key)> SysopKey;
  bool InSysopKey = false;  // a sysop key's handler is running

  // A new screen puts the bar back: the help line and statistics are gone.
  void BarRestored() {
    UserKeyEnabled = false;
    HelpKeyEnabled = true;
    StatsKeyEnabled = true;
  }
};

}  // namespace door
