/*
 * Adds error and warning entries to the end of DoorErro.rs!, each a stamped headline with the
 * reason indented below it. LogError takes the error from the session, so the trap must have
 * stored it there first, while LogWarning is given its text. Both write through AppendToLog and
 * catch its failure: an error then goes to the sysop and the system log, while after a warning the
 * sysop hears why the log failed.
 */
#include "door/error_log.h"

#include <cerrno>
#include <cstring>

#include "door/numbers.h"
#include "door/program.h"
#include "door/sysop_notice.h"
#include "platform/data_io.h"
#include "platform/failure.h"
#include "platform/system_log.h"
#include "platform/text_lines.h"

namespace door {
namespace {

enum TrapSite {
  kErrorLog = 1901,
};
constexpr const char* kErrorLogName = "DoorErro.rs!";

// SignedText puts a blank or a minus in front, so the words before it end without a blank: 53
// gives "error 53 on" and -1 gives "error-1 on".
std::string NumberField(long value) { return SignedText(value) + " "; }

}  // namespace

std::string ErrorLogLine(int number, int location, const std::string& time_text, const std::string& date_text) {
  return std::string(ProgramTitle) + " error" + NumberField(number) + "on line" + NumberField(location) + "at " +
         time_text + " on " + date_text + "\r\n";
}

namespace {

// Two blanks in front of each line of a reason, CR LF after each.
std::string Indented(const std::string& text) {
  std::string lines;
  for (const std::string& line : platform::SplitLines(text)) lines += "  " + line + "\r\n";
  return lines;
}

void AppendToLog(platform::DataIo& io, const std::string& lines) {
  size_t written = 0;
  try {
    platform::DataFile log(io, kErrorLogName, platform::OpenMode::kAppend);
    written = io.AppendSome(log.handle(), lines);
    log.Close();
  } catch (const platform::Failure& failure) {
    // Thrown again under the log's own location and name, so that it can be told from the error
    // being logged.
    throw platform::Failure(failure.number(), kErrorLog,
                            std::string(kErrorLogName) + ": " + std::strerror(failure.number()));
  }
  // The count can fall short without an exception; EIO then stands in for the missing error
  // number.
  if (written != lines.size()) {
    throw platform::Failure(EIO, kErrorLog, std::string(kErrorLogName) + ": " + std::strerror(EIO));
  }
}

std::string Stamp(Session& s) {
  return "at " + platform::TimeText(s.clock->Now()) + " on " + platform::DateText(s.clock->Today());
}

}  // namespace

void LogError(Session& s) {
  std::string line = ErrorLogLine(s.error.ErrorNumber, s.error.ErrorLocation, platform::TimeText(s.clock->Now()),
                                  platform::DateText(s.clock->Today()));
  try {
    // One write, so that two nodes' entries never interleave.
    AppendToLog(*s.io, line + Indented(s.error.ErrorReason));
  } catch (const platform::Failure& failure) {
    // A full disk takes the log too: the sysop must still learn of the
    // error, from standard error and from the system log.
    line.resize(line.size() - 2);
    // The system log gets one line, so the reason's lines are joined with blanks and the log's own
    // failure follows in brackets.
    std::string text = line + ":";
    for (const std::string& reason_line : platform::SplitLines(s.error.ErrorReason)) text += " " + reason_line;
    text += " (" + std::string(failure.what()) + ")";
    TellSysop(s, text);
    if (s.SystemLog) {
      s.SystemLog(text);
    } else {
      platform::WriteSystemLog(text);
    }
  }
}

void LogWarning(Session& s, const std::string& text) {
  try {
    AppendToLog(*s.io, std::string(ProgramTitle) + " warning " + Stamp(s) + "\r\n" + Indented(text));
  } catch (const platform::Failure& failure) {
    TellSysop(s, failure.what());
  }
}

void ReportProblem(Session& s, const std::string& text) {
  // The sysop is told first, so the text is out before the log is tried.
  TellSysop(s, text);
  LogWarning(s, text);
}

}  // namespace door
