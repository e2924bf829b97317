#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "platform/data_io.h"

namespace records {

inline constexpr char kLogFileName[] = "SKULKTON.LOG";
// Never renamed or removed, so every process locks the same file.
inline constexpr char kLogLockName[] = "SKULKTON.LCK";

// The event log's lock, held while in scope (waiting for it first). Every
// entry is written under it, and the daily run holds it while it cuts the
// log, so no entry goes into a log that is about to be replaced.
class LogLock {
 public:
  explicit LogLock(platform::DataIo& io);
  LogLock(const LogLock&) = delete;
  LogLock& operator=(const LogLock&) = delete;

 private:
  platform::DataFile file_;
  platform::RangeLock lock_;
};

// The three lines of an entry, each ended by CR LF: an empty line,
// "On " + date + " at " + time + " -", and the event line.
std::string LogEntry(std::string_view event_line, std::string_view date_text, std::string_view time_text);
// The same entry, its event line given in pieces, added to the end of
// `entries`: for a run that gathers many.
void AddLogEntry(std::string& entries, std::initializer_list<std::string_view> event_line, std::string_view date_text,
                 std::string_view time_text);

// Appends one entry to "SKULKTON.LOG" (created when missing) under the log
// lock, in one write. Should the write fail, the log is cut back to where
// it was, so no part of an entry stays behind.
void AppendLogEntry(platform::DataIo& io, std::string_view event_line, std::string_view date_text,
                    std::string_view time_text);
// Appends `entries` (whole entries as LogEntry makes them, one after the
// other) under the log lock, unless the log already holds them from byte
// `from` on (from the start when the log is shorter than that): a writer
// that may be run again over the same work writes them once.
void AppendLogEntriesOnce(platform::DataIo& io, std::string_view entries, long long from);
// Hands its pieces of entries, in order, to `take` until `take` returns
// false; it may be asked more than once and gives the same pieces each time.
using EntryPieces = std::function<void(const std::function<bool(std::string_view piece)>& take)>;
// The same for entries too many to hold at once: the pieces joined are
// the entries.
void AppendLogEntriesOnce(platform::DataIo& io, const EntryPieces& entries, long long from);
// The log's length now (0 while there is none).
long long LogLength(platform::DataIo& io);
// The same, dated now.
void AppendLogEntry(platform::DataIo& io, const platform::Clock& clock, std::string_view event_line);

}  // namespace records
