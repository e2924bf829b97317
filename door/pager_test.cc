/*
 * Checks paging from the caller's side, by typing answers into a remote session and reading back
 * the bytes sent. The first test reduces those bytes to a short row of entries and prompts with
 * Shape; the second counts the erasures that end a single prompt.
 */
#include "door/pager.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/door_harness.h"

namespace door {
namespace {

using testing_support::RemoteSession;

// The listing as the caller saw it, one word a line: the entry's number,
// or "M" for a More prompt.
std::string Shape(const std::string& sent) {
  std::string shape;
  for (size_t at = 0; at < sent.size();) {
    size_t end = sent.find("\r\n", at);
    if (end == std::string::npos) end = sent.size();
    std::string line = sent.substr(at, end - at);
    if (line.find("More: (H)elp? ") != std::string::npos) {
      shape += "M ";
      // The entry after a prompt shares its line, since the erasures bring the cursor back without
      // a line end. Cutting after the last erasure leaves that entry at the front, where the check
      // below finds it.
      line.erase(0, line.rfind("\b \b") + 3);  // written over the erased prompt
    }
    if (line.starts_with("entry ")) shape += line.substr(6) + " ";
    at = end + 2;
  }
  return shape;
}

// With two heading lines and pages of three, entry 1 fills the first page (2 + 1 = 3), then
// entries 4 and 7 fill the next ones.
TEST(PagerTest, PagesCountTheHeadingAndHonourNonStopOnlyWhereTold) {
  const struct {
    Pager::NonStop non_stop;
    int lines_before, page_lines;
    std::string typed, shape;
    bool stopped;
  } kCases[] = {
      {Pager::kHonoured, 0, 3, "\r\r", "1 2 3 M 4 5 6 M 7 ", false},
      {Pager::kHonoured, 2, 3, "\r\r\r", "1 M 2 3 4 M 5 6 7 M ", false},
      {Pager::kHonoured, 0, 3, "ns\r", "1 2 3 M 4 5 6 7 ", false},
      {Pager::kIgnored, 0, 3, "ns\rns\r", "1 2 3 M 4 5 6 M 7 ", false},
      {Pager::kIgnored, 0, 3, "n\r", "1 2 3 M ", true},
      {Pager::kHonoured, 0, 3, "\rN\r", "1 2 3 M 4 5 6 M ", true},
  };
  for (const auto& c : kCases) {
    RemoteSession remote;
    remote.line.Type(c.typed);
    Pager pager(remote.s, c.non_stop, c.lines_before, c.page_lines);
    // Sending happens in the loop's condition, so a stop at a prompt ends the listing before the
    // next entry.
    for (int n = 1; n <= 7 && pager.SendLine("entry " + std::to_string(n)); ++n) {
    }
    EXPECT_EQ(Shape(remote.line.sent), c.shape) << c.typed;
    EXPECT_EQ(pager.Stopped(), c.stopped) << c.typed;
  }
}

// The prompt's own text takes 14 columns, which leaves 17 of the 31 for the time in front of it at
// two-digit minutes. One digit less or more gives 30 or 32, and typing "ns" adds two.
TEST(PagerTest, MorePromptErasesExactlyWhatItsLineHolds) {
  const struct {
    int minutes;
    std::string typed;
    size_t erased;
  } kCases[] = {
      {45, "", 31},
      {5, "", 30},
      {125, "", 32},
      {45, "ns", 33},
  };
  for (const auto& c : kCases) {
    RemoteSession remote;
    remote.s.time.Grant(c.minutes * 60);
    remote.line.Type(c.typed + "\r");
    MorePrompt(remote.s);
    std::string erase;
    for (size_t i = 0; i < c.erased; ++i) erase += "\b \b";
    EXPECT_TRUE(remote.line.sent.ends_with(c.typed + erase)) << c.minutes << " " << c.typed;
    // One erasure more than expected would also pass the check above when nothing was typed, so it
    // is ruled out here.
    EXPECT_FALSE(remote.line.sent.ends_with("\b \b" + erase)) << c.minutes << " " << c.typed;
  }
}

}  // namespace
}  // namespace door
