/*
 * Builds dated log entries and appends them to the log, cutting it back to its old length when a
 * write fails. Writers take LogLock, a lock on a separate file, before they open the log, because
 * the log itself may be replaced while another process holds that lock. The once-only form scans
 * the log under the same lock and writes only if the entries are not found in one unbroken run.
 */
#include "records/event_log.h"

#include <cerrno>

#include "platform/failure.h"

namespace records {
namespace {

enum TrapSite {
  kAppendStalled = 2401,
};

// Carries a short write on from where it stopped; a write of nothing throws, since retrying it
// could loop forever.
void AppendAll(platform::DataIo& io, const platform::DataHandle& log, std::string_view bytes) {
  while (!bytes.empty()) {
    size_t put = io.AppendSome(log, bytes);
    if (put == 0) throw platform::Failure(ENOSPC, kAppendStalled, log.name + ": append wrote nothing");
    bytes.remove_prefix(put);
  }
}

}  // namespace

// file_ is declared before lock_, so the handle exists when the lock is taken and outlives it.
LogLock::LogLock(platform::DataIo& io)
    : file_(io, kLogLockName, platform::OpenMode::kReadWrite), lock_(io, file_.handle(), 0, 0) {}

void AddLogEntry(std::string& entries, std::initializer_list<std::string_view> event_line, std::string_view date_text,
                 std::string_view time_text) {
  entries += "\r\nOn ";
  entries += date_text;
  entries += " at ";
  entries += time_text;
  entries += " -\r\n";
  for (std::string_view piece : event_line) entries += piece;
  entries += "\r\n";
}

std::string LogEntry(std::string_view event_line, std::string_view date_text, std::string_view time_text) {
  std::string entry;
  entry.reserve(event_line.size() + date_text.size() + time_text.size() + 16);
  AddLogEntry(entry, {event_line}, date_text, time_text);
  return entry;
}

static EntryPieces OnePiece(std::string_view entries) {
  return [entries](const std::function<bool(std::string_view piece)>& take) { take(entries); };
}

// Appends the pieces, joined in writes of up to 64 KB (one for an entry);
// the caller holds the log lock. A failed write leaves none of them.
static void AppendLocked(platform::DataIo& io, const EntryPieces& pieces) {
  constexpr size_t kPiece = 64 * 1024;
  platform::DataFile log(io, kLogFileName, platform::OpenMode::kAppend);
  off_t old_length = log.Length();
  std::string batch;
  try {
    pieces([&](std::string_view piece) {
      // Also keeps the order for a piece of 64 KB or more: text still waiting in the batch is
      // written first, then the piece goes out directly.
      if (!batch.empty() && batch.size() + piece.size() > kPiece) {
        AppendAll(io, log.handle(), batch);
        batch.clear();
      }
      if (piece.size() >= kPiece) AppendAll(io, log.handle(), piece);
      else batch += piece;
      return true;
    });
    AppendAll(io, log.handle(), batch);
  } catch (const platform::Failure&) {
    try {
      // old_length was read under the log lock, so the cut removes only what this call appended.
      io.Truncate(log.handle(), old_length);
    } catch (const platform::Failure&) {
      // The write's failure is the one the trap reports.
    }
    throw;
  }
  log.Close();
}

void AppendLogEntry(platform::DataIo& io, std::string_view event_line, std::string_view date_text,
                    std::string_view time_text) {
  std::string entry = LogEntry(event_line, date_text, time_text);
  LogLock lock(io);
  AppendLocked(io, OnePiece(entry));
}

long long LogLength(platform::DataIo& io) {
  platform::DataFile log(io, kLogFileName, platform::OpenMode::kRead);
  return log.open() ? static_cast<long long>(log.Length()) : 0;
}

void AppendLogEntriesOnce(platform::DataIo& io, std::string_view entries, long long from) {
  AppendLogEntriesOnce(io, OnePiece(entries), from);
}

// Runs `entries` once for the lead, once for each candidate place and once more to write, so it
// must give the same pieces each time.
void AppendLogEntriesOnce(platform::DataIo& io, const EntryPieces& entries, long long from) {
  // Where they may stand is found by their first bytes, then checked whole.
  constexpr size_t kLead = 4096;
  std::string first;
  entries([&](std::string_view piece) {
    first = piece.substr(0, kLead);
    // True only for an empty piece: the search needs some text, and the first piece that has any
    // ends the pass.
    return piece.empty();
  });
  if (first.empty()) return;
  LogLock lock(io);
  {
    platform::DataFile log(io, kLogFileName, platform::OpenMode::kRead);
    if (log.open()) {
      const long long length = log.Length();
      // With `from` 4000 and a log since cut to 900 bytes, the whole log is searched; the length
      // below would otherwise be negative.
      if (from < 0 || from > length) from = 0;
      // Only a run done again finds much past `from`: a first run reads
      // there no more than what doors wrote while it planned.
      std::string since =
          platform::ReadUpTo(io, log.handle(), static_cast<size_t>(length - from), static_cast<off_t>(from));
      for (size_t at = since.find(first); at != std::string::npos; at = since.find(first, at + 1)) {
        size_t next = at;
        bool same = true;
        entries([&](std::string_view piece) {
          // The bound comes first because compare throws when its start lies past the end of the
          // string.
          same = next <= since.size() && since.compare(next, piece.size(), piece) == 0;
          next += piece.size();
          return same;
        });
        if (same) return;
      }
    }
  }
  // Still under the lock taken before the search, so no other holder of it can add these entries
  // in between.
  AppendLocked(io, entries);
}

void AppendLogEntry(platform::DataIo& io, const platform::Clock& clock, std::string_view event_line) {
  AppendLogEntry(io, event_line, platform::DateText(clock.Today()), platform::TimeText(clock.Now()));
}

}  // namespace records
