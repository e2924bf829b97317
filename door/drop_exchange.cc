/*
 * Carries a call's data between the BBS's drop file and the session. Reading loads the file's
 * bytes, picks a row by path and content, and lets that row's reader fill a DroppedCall, which is
 * copied into the session after it succeeds. PCBOARD.SYS is a binary record whose values are
 * derived here; the two text formats share ReadTextDrop and leave the derivation to
 * TakeDropCaller. Writing back goes the other way, for kinds that allow it: the changed fields are
 * set in the record kept from reading, and the whole record goes over the old one.
 */
#include "door/drop_exchange.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>

#include "door/door32_sys.h"
#include "door/door_sys.h"
#include "door/drop_caller.h"
#include "door/numbers.h"
#include "door/output.h"
#include "platform/data_io.h"
#include "platform/failure.h"
#include "platform/printable.h"
#include "platform/display_name.h"
#include "platform/text_case.h"

namespace door {
namespace {

using platform::TrimRight;

enum TrapSite {
  kDropWrite = 1201,
};

// The record holds these numbers in 16 bits. Clamping before the cast keeps a large value at the
// limit, so 40000 becomes 32767 and does not wrap to a negative number.
std::int16_t ToInt16(double value) {
  long whole = RoundHalfEven(value);
  whole = std::clamp<long>(whole, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max());
  return static_cast<std::int16_t>(whole);
}

// The numeric value of a text's leading number, 0 when it has none.
long LeadingNumber(const std::string& text) { return std::strtol(text.c_str(), nullptr, 10); }

// A text drop file is a few hundred bytes; this bounds what a wrong path
// can make the door read.
constexpr size_t kLargestDropFile = 64 * 1024;

bool ReadWholeFile(platform::DataIo& io, const std::string& path, std::string& bytes, std::string& problem) {
  try {
    platform::DataFile file(io, path, platform::OpenMode::kRead);
    // A missing file shows up as a handle that is not open, without an exception, so the error
    // number has to be supplied here. Other failures arrive in the catch below.
    if (!file.open()) {
      problem = "cannot open " + path + ": " + std::strerror(ENOENT);
      return false;
    }
    bytes = platform::ReadUpTo(io, file.handle(), kLargestDropFile, 0);
    file.Close();
  } catch (const platform::Failure& failure) {
    problem = "cannot open " + path + ": " +
              (failure.number() == platform::error::kNotRegularFile ? "not a regular file (a FIFO, device or directory)"
                                                                     : std::strerror(failure.number()));
    return false;
  }
  return true;
}

// The line reader knows nothing of the path, so it is put in front of the reason here. `call` is
// not filled until the lines have parsed and at least one name is there.
bool ReadTextDrop(const DropReading& reading, const std::string& bytes, DroppedCall& call, std::string& problem,
                  bool (*read_lines)(std::string_view, DropCaller&, std::string&)) {
  DropCaller caller;
  if (!read_lines(bytes, caller, problem)) {
    problem = std::string(reading.path) + ": " + problem;
    return false;
  }
  if (caller.real_name.empty() && caller.alias.empty()) {
    problem = std::string(reading.path) + ": " + std::string(reading.kind_name) + " gives no name for the caller";
    return false;
  }
  TakeDropCaller(reading, caller, call);
  return true;
}

}  // namespace

bool ReadPcBoard(const DropReading& reading, const std::string& bytes, DroppedCall& call, std::string& problem) {
  // A longer file is accepted: the record is cut from its front and the rest is ignored.
  if (bytes.size() < DropFileInfo::kSize) {
    problem = std::string(reading.path) + " is " + std::to_string(bytes.size()) + " bytes long; a drop file holds 128";
    return false;
  }
  // Must come first, as the values below are taken from the record.
  call.record = DropFileInfo(bytes.substr(0, DropFileInfo::kSize));
  call.credit_minutes = call.record.Number(field::kCreditMinutes);
  call.seconds_left = call.record.Number(field::kMinutesLeft) * 60.0;
  call.port_name = "COM" + call.record.Field(field::kPortNumber) + ":";
  call.baud_text = DeriveBaudText(call.record.Field(field::kPortSpeed), call.record.Field(field::kConnectSpeed));
  call.display_on = call.record.Field(field::kDisplay) == "-1";
  call.graphics = call.record.Field(field::kGraphics) == "Y";
  DeriveNames(call.record, call);
  return true;
}

bool ReadDoor32Drop(const DropReading& reading, const std::string& bytes, DroppedCall& call, std::string& problem) {
  return ReadTextDrop(reading, bytes, call, problem, ReadDoor32);
}

bool ReadDoorSysDrop(const DropReading& reading, const std::string& bytes, DroppedCall& call, std::string& problem) {
  return ReadTextDrop(reading, bytes, call, problem, ReadDoorSys);
}

std::string DeriveBaudText(const std::string& port_speed, const std::string& connect_speed) {
  // The locked port rate wins whatever the connect speed says. This test needs no trimming, since
  // 19200 fills the five columns of the field.
  if (port_speed == "19200") return "19200";
  std::string port = port_speed;
  std::erase(port, ' ');
  // "9600 " has lost its blank by now. The connect speed must start with a number above 0, so a
  // local game, "Local", keeps that word and is not shown as 9600. A port speed such as 38400
  // falls through to the connect speed.
  if (port == "9600" && LeadingNumber(connect_speed) > 0) return "9600";
  return connect_speed;
}

void DeriveNames(const DropFileInfo& record, DroppedCall& call) {
  // The field itself stays as read, so it goes back byte for byte. The
  // names are shown to other callers and stored: no control byte goes with
  // them.
  call.first_name = TrimRight(platform::WithoutControlBytes(record.Field(field::kFirstName)));
  std::string full = platform::WithoutControlBytes(record.Field(field::kFullName));
  // A full name that starts with SYSOP keeps its case, and the display name is then the first name
  // alone.
  bool sysop = full.compare(0, 5, "SYSOP") == 0;
  size_t blank = full.find(' ');
  // The field is padded with blanks, so a name of one word, "CHER", splits at the padding and
  // leaves an empty last name. Without any blank the name fills the whole field and is taken as it
  // is.
  std::string last = TrimRight(blank == std::string::npos ? full : full.substr(blank + 1));
  if (!sysop) {
    // "VAN DYKE" becomes "van dyke" and then "Van dyke": the first letter of the whole rest is
    // raised, not that of each word. The unsigned char parameter matters, because tolower is
    // undefined for negative values, which bytes above 127 can be as plain char.
    std::transform(last.begin(), last.end(), last.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (!last.empty() && last[0] >= 'a' && last[0] <= 'z') last[0] = static_cast<char>(last[0] - 'a' + 'A');
  }
  call.last_name = last;
  call.name = sysop ? call.first_name : platform::DisplayName(call.first_name, call.last_name);
}

bool ReadDropFile(platform::DataIo& io, const std::string& path, const platform::SiteConfig& site,
                  const platform::Clock* clock, DroppedCall& call, std::string& problem) {
  std::string bytes;
  if (!ReadWholeFile(io, path, bytes, problem)) return false;
  const DropKindRow& kind = DetectDropRow(path, bytes);
  // Clears what an earlier read left in `call`, so a reader need not set the members its format
  // has nothing for.
  call = DroppedCall{};
  call.kind = kind.kind;
  return kind.read(DropReading{path, kind.name, site, clock}, bytes, call, problem);
}

bool ReadDropFile(Session& s, std::string& problem) {
  // Read into a local first: when reading fails, the session keeps the values it had.
  DroppedCall call;
  if (!ReadDropFile(*s.io, s.DropFilePath, s.site, s.clock, call, problem)) return false;
  s.Drop = call.record;
  s.CallerFirstName = call.first_name;
  s.CallerLastName = call.last_name;
  s.CallerName = call.name;
  s.caller.PortName = call.port_name;
  s.caller.BaudText = call.baud_text;
  s.time.Grant(call.seconds_left, call.credit_minutes);
  s.caller.DisplayOn = call.display_on;
  s.caller.Graphics = call.graphics;
  // Has to be last, since the lines above still read from `call`.
  s.Dropped = std::move(call);
  return true;
}

void WriteDropFile(Session& s) {
  // The BBS packages that write the text drop files never read them back.
  if (!DropKindRowOf(s.Dropped.kind).written_back || !s.DropAccepted) return;
  // The other fields go back as they stand in s.Drop. Minutes are rounded, so 2080 seconds, 34.67
  // minutes, are written as 35.
  s.Drop.SetNumber(field::kMinutesLeft, ToInt16(s.time.SecondsLeft() / 60));
  s.Drop.SetNumber(field::kCreditMinutes, ToInt16(s.time.CreditMinutes()));
  s.Drop.SetField(field::kGraphics, s.caller.Graphics ? "Y" : "N");
  // The BBS's own file is rewritten in place, never made anew.
  platform::DataIo& io = *s.io;
  // Outlives the first try block, so that failing to open and failing to write can be reported
  // with different texts.
  std::optional<platform::DataFile> file;
  try {
    // Opened for reading first, so a file that has gone is an error here, before anything asks for
    // write access.
    file.emplace(io, s.DropFilePath, platform::OpenMode::kRead);
    if (!file->open()) throw platform::Failure(ENOENT, kDropWrite, "");
    file->Reopen(platform::OpenMode::kReadWrite);
  } catch (const platform::Failure& failure) {
    // The error number is kept, and the path is added for whoever shows the message.
    throw platform::Failure(failure.number(), kDropWrite,
                            s.DropFilePath + ": " + std::strerror(failure.number()));
  }
  try {
    platform::WriteAll(io, file->handle(), s.Drop.Bytes(), 0);
    file->Close();
  } catch (const platform::Failure& failure) {
    throw platform::Failure(failure.number(), kDropWrite,
                            s.DropFilePath + ": cannot write back: " + std::strerror(failure.number()));
  }
}

}  // namespace door
