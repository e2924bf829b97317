#pragma once

#include <string_view>

#include "street/game.h"

namespace street {

// True when a line of the event log is an entry's header ("On mm-dd-yyyy
// at hh:mm:ss -", the only kind of line with a colon) dated on or after
// `filter`. Both dates are read loosely as month (first two characters),
// day (characters 4 and 5) and year (last four characters), each the
// number it begins with, so "A" reads as year 0 and "12-25-91" as year 5.
bool HappeningMatches(std::string_view line, std::string_view filter);

// The same test with the filter's date read once, for a whole log.
class HappeningFilter {
 public:
  explicit HappeningFilter(std::string_view filter);
  bool Matches(std::string_view line) const;

 private:
  double month_, day_, year_;
  // The filter's date as yyyymmdd, where it is a date as the door writes
  // it (whole numbers, none negative), for a header's date as the door
  // writes it; -1 where it is not.
  int key_ = -1;
};

// The happenings viewer: asks for a date (Enter for the day of the last
// visit, "a" for the whole log) and lists the log from the first entry of
// that date or later, paged. Ends at the street top.
Next HappeningsViewer(Game& g);

}  // namespace street
