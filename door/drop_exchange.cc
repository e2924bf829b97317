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

bool ReadPcBoard(Session& s, const std::string& bytes, std::string& problem) {
  if (bytes.size() < DropFileInfo::kSize) {
    problem = s.DropFilePath + " is " + std::to_string(bytes.size()) + " bytes long; a drop file holds 128";
    return false;
  }
  s.Drop = DropFileInfo(bytes.substr(0, DropFileInfo::kSize));
  s.time.Grant(s.Drop.Number(field::kMinutesLeft) * 60.0, s.Drop.Number(field::kCreditMinutes));
  s.PortName = "COM" + s.Drop.Field(field::kPortNumber) + ":";
  s.BaudText = DeriveBaudText(s.Drop.Field(field::kPortSpeed), s.Drop.Field(field::kConnectSpeed));
  s.DisplayOn = s.Drop.Field(field::kDisplay) == "-1";
  s.Graphics = s.Drop.Field(field::kGraphics) == "Y";
  DeriveNames(s);
  return true;
}

bool ReadTextDrop(Session& s, const std::string& bytes, std::string& problem) {
  DropCaller caller;
  bool read = s.DropFileKind == DropKind::kDoor32 ? ReadDoor32(bytes, caller, problem)
                                                  : ReadDoorSys(bytes, caller, problem);
  if (!read) {
    problem = s.DropFilePath + ": " + problem;
    return false;
  }
  if (caller.real_name.empty() && caller.alias.empty()) {
    problem = s.DropFilePath + ": " + std::string(DropKindName(s.DropFileKind)) + " gives no name for the caller";
    return false;
  }
  TakeDropCaller(s, caller);
  return true;
}

}  // namespace

std::string DeriveBaudText(const std::string& port_speed, const std::string& connect_speed) {
  if (port_speed == "19200") return "19200";
  std::string port = port_speed;
  std::erase(port, ' ');
  if (port == "9600" && LeadingNumber(connect_speed) > 0) return "9600";
  return connect_speed;
}

void DeriveNames(Session& s) {
  // The field itself stays as read, so it goes back byte for byte. The
  // names are shown to other callers and stored: no control byte goes with
  // them.
  s.CallerFirstName = TrimRight(platform::WithoutControlBytes(s.Drop.Field(field::kFirstName)));
  std::string full = platform::WithoutControlBytes(s.Drop.Field(field::kFullName));
  bool sysop = full.compare(0, 5, "SYSOP") == 0;
  size_t blank = full.find(' ');
  std::string last = TrimRight(blank == std::string::npos ? full : full.substr(blank + 1));
  if (!sysop) {
    std::transform(last.begin(), last.end(), last.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (!last.empty() && last[0] >= 'a' && last[0] <= 'z') last[0] = static_cast<char>(last[0] - 'a' + 'A');
  }
  s.CallerLastName = last;
  s.CallerName = sysop ? s.CallerFirstName : platform::DisplayName(s.CallerFirstName, s.CallerLastName);
}

bool ReadDropFile(Session& s, std::string& problem) {
  std::string bytes;
  if (!ReadWholeFile(*s.io, s.DropFilePath, bytes, problem)) return false;
  s.DropFileKind = DetectDropKind(s.DropFilePath, bytes);
  s.DropLineSetting.clear();
  s.DropSocketHandle.reset();
  return s.DropFileKind == DropKind::kPcBoard ? ReadPcBoard(s, bytes, problem) : ReadTextDrop(s, bytes, problem);
}

void WriteDropFile(Session& s) {
  // The BBS packages that write the text drop files never read them back.
  if (s.DropFileKind != DropKind::kPcBoard || !s.DropAccepted) return;
  s.Drop.SetNumber(field::kMinutesLeft, ToInt16(s.time.SecondsLeft() / 60));
  s.Drop.SetNumber(field::kCreditMinutes, ToInt16(s.time.CreditMinutes()));
  s.Drop.SetField(field::kGraphics, s.Graphics ? "Y" : "N");
  // The BBS's own file is rewritten in place, never made anew.
  platform::DataIo& io = *s.io;
  std::optional<platform::DataFile> file;
  try {
    file.emplace(io, s.DropFilePath, platform::OpenMode::kRead);
    if (!file->open()) throw platform::Failure(ENOENT, kDropWrite, "");
    file->Reopen(platform::OpenMode::kReadWrite);
  } catch (const platform::Failure& failure) {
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
