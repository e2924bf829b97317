// skulkton: the door, started by the BBS once per caller and node.

#include <time.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

#include "daily/finishing_io.h"
#include "door/carrier.h"
#include "door/command_line.h"
#include "door/drop_exchange.h"
#include "door/session.h"
#include "door/startup.h"
#include "door/sysop_options.h"
#include "platform/clock_system.h"
#include "platform/console_grid.h"
#include "platform/data_io.h"
#include "platform/door_directory.h"
#include "platform/failure.h"
#include "platform/fd_io.h"
#include "platform/folders.h"
#include "platform/hangup.h"
#include "platform/open_line.h"
#include "platform/poll_waiter.h"
#include "platform/seeded_random.h"
#include "platform/site_config.h"
#include "programs/city_places.h"
#include "programs/night_shift.h"
#include "street/arrival.h"

namespace {

// Stands in for the sysop's screen when the door runs without one.
class HeadlessConsole : public platform::GridConsole {
 public:
  bool RunShell() override { return false; }
};

// Sleeps on whatever the call has open at the moment: the line appears
// only once the port is opened. The waiter is kept while the descriptors
// stay the same, so one that hung up stays left out.
class CallWaiter : public platform::Waiter {
 public:
  explicit CallWaiter(door::Session& s) : s_(s) {}
  void WaitForInput(int milliseconds) override {
    std::vector<int> fds{s_.caller.line != nullptr ? s_.caller.line->PollFd() : -1, s_.console->PollFd()};
    if (!waiter_ || fds != fds_) {
      fds_ = fds;
      waiter_.emplace(fds);
    }
    waiter_->WaitForInput(milliseconds);
  }

 private:
  door::Session& s_;
  std::vector<int> fds_;
  std::optional<platform::PollWaiter> waiter_;
};

std::string JoinArguments(const std::vector<std::string>& args) {
  std::string text;
  for (const std::string& arg : args) text += (text.empty() ? "" : " ") + arg;
  return text;
}

// With --dir, the files named on the command line are still those of the
// folder the door was started in: the drop file, or the sysop option's FILE
// or DIR. A line setting is no file, but the path of a unix: line is.
void NameFromStartFolder(std::vector<std::string>& args, const std::string& start, bool sysop_option) {
  for (size_t i = sysop_option ? 1 : 0; i < args.size() && (!sysop_option || i < 2); ++i) {
    if (!sysop_option && door::IsCallOption(args[i])) {
      if (args[i].find('=') == std::string::npos) ++i;
      if (i < args.size()) {
        std::string& setting = args[i];
        size_t unix_path = setting.find("unix:");
        if (unix_path != std::string::npos && setting.size() > unix_path + 5 && setting[unix_path + 5] != '/') {
          setting = setting.substr(0, unix_path + 5) + platform::FromStartFolder(start, setting.substr(unix_path + 5));
        }
      }
      continue;
    }
    if (!args[i].starts_with("-") && !args[i].starts_with("/")) args[i] = platform::FromStartFolder(start, args[i]);
  }
}

// Whether the caller named by the drop file talks on our standard input and
// output, which the sysop's console must then leave alone.
bool CallerOnStdio(const platform::SiteConfig& site, const std::string& command_line) {
  door::CommandLine parsed = door::ParseCommandLine(command_line);
  door::DroppedCall call;
  std::string problem;
  if (parsed.DropFilePath.empty() ||
      !door::ReadDropFile(platform::SystemDataIo(), parsed.DropFilePath, site, nullptr, call, problem)) {
    return false;
  }
  if (door::IsLocalSpeed(call.record.Field(door::field::kConnectSpeed))) return false;
  if (!parsed.LineSetting.empty()) return parsed.LineSetting == "stdio";
  if (call.socket_handle) {
    try {
      return platform::SocketHandleSetting(*call.socket_handle, true, problem) == "stdio";
    } catch (const platform::Failure&) {
      return false;
    }
  }
  return door::CallerLineSetting(site, call) == "stdio";
}

// The game files and the daily program beside this program: installed,
// share/skulkton/game under the prefix; in a build tree, the source's game/.
door::SetupSources SourcesBesideProgram() {
  namespace fs = std::filesystem;
  std::error_code error;
  fs::path bin = fs::read_symlink("/proc/self/exe", error).parent_path();
  fs::path installed = bin.parent_path() / "share" / "skulkton" / "game";
  fs::path game = fs::is_directory(installed, error) ? installed : bin.parent_path() / "game";
  return {game.string(), (bin / "skuleven").string(), (bin / "skulkton").string()};
}

// The sysop's options print through this in place of std::cout and
// std::cerr, unbuffered: <iostream> would set up the standard streams, and
// with them the C++ locale, in every call (half a megabyte of the C++
// runtime's pages).
class DescriptorBuffer : public std::streambuf {
 public:
  explicit DescriptorBuffer(int fd) : fd_(fd) {}

 protected:
  std::streamsize xsputn(const char* text, std::streamsize count) override {
    std::string_view bytes(text, static_cast<size_t>(count));
    return platform::WriteWhole(fd_, bytes, platform::kSysopWriteStallMs, false) ? count : 0;
  }
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    char byte = traits_type::to_char_type(c);
    return xsputn(&byte, 1) == 1 ? c : traits_type::eof();
  }

 private:
  int fd_;
};

int RunSysopOption(const std::vector<std::string>& args, const platform::Clock& clock) {
  DescriptorBuffer out_buffer(STDOUT_FILENO);
  DescriptorBuffer err_buffer(STDERR_FILENO);
  std::ostream out(&out_buffer);
  std::ostream err(&err_buffer);
  return door::RunSysopOption(args, SourcesBesideProgram(), clock, out, err).value_or(0);
}

std::uint64_t ClockSeed() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return static_cast<std::uint64_t>(now.tv_sec) * 1000000007ull ^ static_cast<std::uint64_t>(now.tv_nsec) ^
         static_cast<std::uint64_t>(getpid()) << 32;
}

}  // namespace

int main(int argc, char** argv) {
  platform::SystemClock clock;
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string start = platform::WorkingFolder();
  std::string dir, dir_problem;
  bool dir_taken = platform::TakeDirOption(args, dir, dir_problem);
  bool sysop_option = door::NamesSysopOption(args);
  if (dir_taken && !dir.empty()) {
    NameFromStartFolder(args, start, sysop_option);
    dir_taken = platform::EnterFolder(dir, dir_problem);
  }
  if (sysop_option && !dir_taken) {
    platform::WriteWhole(STDERR_FILENO, "skulkton: " + dir_problem + "\n", platform::kSysopWriteStallMs, false);
    return 2;
  }
  if (sysop_option) return RunSysopOption(args, clock);
  platform::InstallHangupHandlers();
  std::string command_line = JoinArguments(args);
  door::Session session;
  session.NoDoorDirectory = dir_taken ? platform::DoorDirectoryProblem(platform::WorkingFolder()) : dir_problem;
  session.site = platform::LoadSiteConfig(*session.io, session.StartProblems);
  // The door never reads the league's key, but it takes no part in a
  // league whose key is left open to others.
  if (!session.site.League.empty() && platform::OpenToOthers(*session.io, session.site.LeagueKey)) {
    session.StartProblems.push_back("SKULKTON.CFG: the league key " + session.site.LeagueKey +
                                    " can be read by others; the league is off until chmod 600 " +
                                    session.site.LeagueKey);
    session.site.League.clear();
  }
  if (!session.site.FileProblem.empty()) {
    session.StartProblems.push_back("SKULKTON.CFG: " + session.site.FileProblem + "; taking COM1 = " +
                                    session.site.Com1 + " and the other defaults");
  }

  std::unique_ptr<platform::Console> console;
  try {
    console = platform::OpenLocalConsole(session.site.LocalConsole, CallerOnStdio(session.site, command_line));
  } catch (const platform::Failure& failure) {
    int line = session.site.LineOf("LocalConsole");
    std::string where = line > 0 ? "SKULKTON.CFG line " + std::to_string(line) + ": " : "";
    session.StartProblems.push_back(where + "no local console: " + failure.what());
  }
  if (!console) {
    console = std::make_unique<HeadlessConsole>();
    session.HeadlessConsole = true;
  }
  platform::SeededRandom random(session.site.RandomSeed != 0 ? session.site.RandomSeed : ClockSeed());
  CallWaiter waiter(session);
  session.console = console.get();
  session.clock = &clock;
  session.random = &random;
  session.waiter = &waiter;
  session.caller.OpenLine = platform::OpenCallerLine;
  session.caller.ChooseSocketLine = platform::SocketHandleSetting;
  session.HangupRequested = platform::HangupSignalled;
  session.BeforeOpening = programs::CatchUpTheNight;
  const street::PlaceTable places = programs::CityPlaces();
  // The game's records wait for what a killed daily run left half-written;
  // the night shift is a daily run itself, on the plain files.
  daily::FinishingDataIo game_files(platform::SystemDataIo());
  return door::RunDoor(session, command_line, [&places, &game_files](door::Session& s) {
    street::ArrivePlayer(s, game_files, places);
  });
}
