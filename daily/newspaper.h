#pragma once

#include <memory>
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

// `owner` is "First Last"; `word` what was taken ("car", "money", ...).
std::string RepossessionStory(const std::string& owner, std::string_view word);
// `amount` is what was drawn, not what the victim could pay.
std::string TheftStory(const std::string& hirer, int amount, const std::string& victim);

// The day's paper: the first story of a run replaces yesterday's paper with
// a fresh header; later stories are appended in the order they happen. The
// paper stays open from its first story to Close(), so a run with many
// stories opens it once.
class Newspaper {
 public:
  Newspaper(platform::DataIo& io, const platform::Clock& clock, std::string file = kNewsName)
      : io_(io), clock_(clock), file_(std::move(file)) {}

  void AddStory(const std::vector<std::string>& lines);
  // True once this run has started the paper.
  bool NewsStarted() const { return started_; }
  // Starts the paper with one canned story drawn from `random`, for a day
  // without events.
  void AddCannedStory(platform::Random& random);
  // Closes the paper, reporting a failure to close; otherwise the
  // destructor closes it.
  void Close();

 private:
  // Replaces yesterday's paper with today's header.
  void StartNewspaper();

  platform::DataIo& io_;
  const platform::Clock& clock_;
  std::string file_;
  bool started_ = false;
  std::unique_ptr<platform::DataFile> open_;  // for appending, once started
};

}  // namespace daily
