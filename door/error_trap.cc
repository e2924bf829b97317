/*
 * Ends the door on a trapped error and writes that error to the log. TrapError stores the number
 * and location in the session, tells the caller and leaves through ReturnToBoard. LogError reads
 * those two fields back, so its line means something only after the trap has run.
 */
#include "door/error_trap.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "door/exit_path.h"
#include "door/numbers.h"
#include "door/output.h"
#include "door/program.h"
#include "platform/failure.h"

namespace door {
namespace {

constexpr int kLocationErrorLog = 1901;

void SendErrorText(Session& s, const std::string& text) {
  if (s.PortOpen) {
    SendLine(s, text);
  } else {
    s.console->Print(text + "\r\n");
  }
}

std::string NumberField(long value) { return SignedText(value) + " "; }

}  // namespace

std::string ErrorLogLine(int number, int location, const std::string& time_text, const std::string& date_text) {
  return std::string(ProgramTitle) + " error" + NumberField(number) + "on line" + NumberField(location) + "at " +
         time_text + " on " + date_text + "\r\n";
}

void TrapError(Session& s, int number, int location) {
  s.ErrorTrapped = true;
  s.ErrorNumber = number;
  s.ErrorLocation = location;
  SendErrorText(s, "Tell the SysOp: " + std::string(ProgramTitle) + " error.");
  SendErrorText(s, "Number" + SignedText(number) + " occurred, line" + SignedText(location) + ".");
  ReturnToBoard(s);
}

void LogError(Session& s) {
  std::string line = ErrorLogLine(s.ErrorNumber, s.ErrorLocation, platform::TimeText(s.clock->Now()),
                                  platform::DateText(s.clock->Today()));
  // O_APPEND puts each entry at the end of the file, even when another node has added to it since.
  int fd = open("DoorErro.rs!", O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) throw platform::Failure(errno, kLocationErrorLog, "cannot open DoorErro.rs!");
  ssize_t written = write(fd, line.data(), line.size());
  // close may change errno, so it is kept for the failure thrown below. A short write sets no
  // errno, which is why EIO is used for it.
  int saved = errno;
  close(fd);
  if (written != static_cast<ssize_t>(line.size())) {
    throw platform::Failure(written < 0 ? saved : EIO, kLocationErrorLog, "cannot write DoorErro.rs!");
  }
}

}  // namespace door
