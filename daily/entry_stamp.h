#pragma once

#include <string>

#include "platform/clock.h"

namespace daily {

// The date and time a city log entry is stamped with, as the clock reads
// them. A run stamps thousands of entries within a few seconds, so their
// texts are made again only when the clock has moved on.
class EntryStamp {
 public:
  explicit EntryStamp(const platform::Clock& clock) : clock_(clock) {}
  // Reads the clock: the day and the time of day, each once.
  void Read();
  // "mm-dd-yyyy" and "hh:mm:ss" as last read; valid until the next Read.
  const std::string& date() const { return date_; }
  const std::string& time() const { return time_; }

 private:
  const platform::Clock& clock_;
  bool read_ = false;
  platform::Date day_;
  platform::TimeOfDay second_;
  std::string date_, time_;
};

}  // namespace daily
