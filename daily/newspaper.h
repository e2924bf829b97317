#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"
#include "platform/data_io.h"
#include "platform/random.h"

namespace daily {

constexpr char kNewsName[] = "SKULNEWS";
constexpr int kCannedStoryCount = 11;

// The six lines that open every day's paper.
std::vector<std::string> NewspaperHeader(const platform::Date& today);

// The lines of canned story 0 to 10.
const std::vector<std::string>& CannedStory(int index);
// Which canned story a day without events gets.
int DrawCannedStory(platform::Random& random);

// `owner` is "First Last"; `word` what was taken ("car", "money", ...).
std::string RepossessionStory(const std::string& owner, std::string_view word);
// `amount` is what was drawn, not what the victim could pay.
std::string TheftStory(const std::string& hirer, int amount, const std::string& victim);

// The day's paper: the first stories of a day replace yesterday's paper
// with a fresh header; later ones follow in the order they happen.
class Newspaper {
 public:
  Newspaper(platform::DataIo& io, const platform::Clock& clock, std::string file = kNewsName)
      : io_(io), clock_(clock), file_(std::move(file)) {}

  // True once the day's paper has been started.
  bool NewsStarted() const { return started_; }
  // An earlier run of the day started it.
  void MarkStarted() { started_ = true; }
  // Where the next stories go: the paper's length, or -1 when they start
  // the day's paper; past the stories of a plan not yet put (Planned).
  long long NextAt();
  // Stories of `bytes` (their line ends counted) are planned at `at` and
  // not put yet: the next stories follow them.
  void Planned(long long at, long long bytes);
  // Puts `lines` at `at` (as NextAt gave it): a fresh paper for -1, else
  // after the first `at` bytes, so that doing it again gives the same paper.
  void Put(long long at, const std::vector<std::string>& lines);
  // Hands its lines, in order, to `take`.
  using Lines = std::function<void(const std::function<void(std::string_view line)>& take)>;
  // The same for lines too many to hold at once.
  void Put(long long at, const Lines& lines);

 private:
  platform::DataIo& io_;
  const platform::Clock& clock_;
  std::string file_;
  bool started_ = false;
  long long planned_end_ = -1;
};

}  // namespace daily
