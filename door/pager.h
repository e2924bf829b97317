#pragma once

#include <string_view>

#include "door/session.h"

namespace door {

// The lines of a page, the heading's included.
constexpr int kPageLines = 22;

// "More: (H)elp?" in place, erased again once answered; (H)elp shows the
// answers and asks again.
enum class MoreAnswer { kGoOn, kNonStop, kStop };
MoreAnswer MorePrompt(Session& s);

// One listing shown a page at a time: it counts what the listing sends and
// asks More once a page is full. Its state lasts as long as the listing.
class Pager {
 public:
  // Whether "NS" at a More prompt lets the rest of the listing run on, or
  // the listing pauses at every page whatever the answer.
  enum NonStop { kHonoured, kIgnored };

  // `lines_before`: the lines already on the first page (a heading). A
  // listing of two entries a line counts entries and pages twice as many.
  explicit Pager(Session& s, NonStop non_stop = kHonoured, int lines_before = 0, int page_lines = kPageLines);

  // One more line, or entry, of the listing has been sent. False once the
  // caller chose to stop.
  bool Counted() {
    if (stopped_) return false;
    if (++lines_ < page_lines_ || non_stop_) return true;
    return PageFull();
  }
  // `lines` more lines sent after the caller chose non-stop, where no More
  // prompt comes.
  void CountedNonStop(int lines) { lines_ += lines; }
  // Whether the next Counted asks More: a listing that collects its lines
  // sends them first.
  bool AsksNext() const { return !stopped_ && !non_stop_ && lines_ + 1 >= page_lines_; }
  // Sends `line` in cyan and counts it.
  bool SendLine(std::string_view line);
  bool Stopped() const { return stopped_; }
  // Whether the caller chose non-stop: no More prompt comes again.
  bool NonStopChosen() const { return non_stop_ && !stopped_; }

 private:
  // The More prompt at a full page; false once the caller chose to stop.
  bool PageFull();

  Session& s_;
  int page_lines_;
  bool honours_non_stop_;
  int lines_;
  bool non_stop_ = false;
  bool stopped_ = false;
};

}  // namespace door
