// The real door program on a copy of the supplied game directory: a new
// player answers the questions, travels once, looks at his status and quits.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <ctime>
#include <thread>

#include "door/drop_file.h"
#include "records/name_tables.h"
#include "records/number_text.h"
#include "records/player_record.h"
#include "tests/door_harness.h"
#include "tests/game_directory.h"
#include "tests/local_date.h"
#include "tests/paths.h"
#include "tests/run_program.h"

namespace street {
namespace {

using testing_support::LocalDate;
using testing_support::DropFileFields;
using testing_support::TempDir;

// Runs the door with `keys` on a pipe that stays open until the door has
// ended by itself: a caller who quits is still on the line, so the good-bye
// reaches him (a closed input would read as a dropped carrier). Should the
// door not end within a minute the pipe is closed, which ends it as a lost
// carrier, and the missing good-bye fails the test.
testing_support::ProgramResult RunDoorOnPipe(const std::string& keys) {
  std::string program = testing_support::BuildDir() + "/skulkton";
  char out_name[] = "/tmp/skulkton_e2e_XXXXXX";
  int out = mkstemp(out_name);
  unlink(out_name);
  int pipe_fds[2];
  if (out < 0 || pipe(pipe_fds) != 0) return {};
  pid_t child = fork();
  if (child == 0) {
    dup2(pipe_fds[0], STDIN_FILENO);
    dup2(out, STDOUT_FILENO);
    dup2(out, STDERR_FILENO);
    close(pipe_fds[1]);
    execl(program.c_str(), program.c_str(), "PCBOARD.SYS", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(pipe_fds[0]);
  ssize_t written = write(pipe_fds[1], keys.data(), keys.size());
  EXPECT_EQ(written, static_cast<ssize_t>(keys.size()));
  int status = 0;
  bool ended = false;
  for (int waited = 0; waited < 6000 && !ended; ++waited) {
    pid_t done = waitpid(child, &status, WNOHANG);
    ended = done == child || (done < 0 && errno != EINTR);
    if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  close(pipe_fds[1]);
  if (!ended) {
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
  }
  testing_support::ProgramResult result;
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  lseek(out, 0, SEEK_SET);
  char buffer[4096];
  for (ssize_t n; (n = read(out, buffer, sizeof buffer)) > 0;) result.out.append(buffer, static_cast<size_t>(n));
  close(out);
  return result;
}

std::string Centre(const std::string& text) { return std::string((80 - text.size()) / 2, ' ') + text + "\r\n"; }

TEST(EndToEndTest, ANewPlayerTravelsLooksAtHisStatusAndQuits) {
  TempDir dir;
  DropFileFields drop;
  testing_support::CopyGameDirectory(dir, 7, drop);

  // Three opening pauses, "not found", three answers, "done", the status
  // screen, a walk to the suburbs and its pause, the status again, quit.
  std::string keys = "\r\r\r\r5\r800\r4\r\r\rg 3 1\r\rs\rq\r";
  std::string date_before = LocalDate();
  auto result = RunDoorOnPipe(keys);
  std::string date_after = LocalDate();
  ASSERT_EQ(result.status, 0) << result.out;
  const std::string& out = result.out;

  EXPECT_NE(out.find("Searching for you, JOHN ... not found!\r\n"), std::string::npos) << out;
  EXPECT_NE(out.find("Writing down your info, JOHN ... done!\r\n"), std::string::npos);
  EXPECT_NE(out.find("In The Street Command? g 3 1\r\n\r\nTraveling ..."), std::string::npos);
  EXPECT_NE(out.find("Current location: In front of the Suburbs.\r\n      Turns left: 34.\r\n"), std::string::npos);

  // What a mugger took on the way, if there was one.
  float taken = 0;
  if (size_t mugged = out.find("You were mugged!  They took $"); mugged != std::string::npos)
    taken = static_cast<float>(records::LeadingNumber(out.substr(mugged + 29)));
  std::string cash = "$" + records::NoSpaces(records::NumberText(250 - taken));
  size_t status = out.find("In The Street Command? s\r\n\f\r\nName: JOHN Smith ");
  ASSERT_NE(status, std::string::npos);
  EXPECT_NE(out.find("Liquid money: " + cash + " ", status), std::string::npos);
  EXPECT_NE(out.find("Char.  Trait: Excuse ", status), std::string::npos);
  EXPECT_NE(out.find("Current Loc.: Suburbs ", status), std::string::npos);

  std::string goodbye = "In The Street Command? q\r\n\f\r\n" + Centre("Skulkton Door 2.0") +
                        Centre("Multi-player Thievin' & Deceivin' Door") +
                        Centre("Brought to you by  Marrowick Software") + "\r\n\r\n" +
                        Centre("Be sure to play again soon, when you're feeling BAD ...") + "\r\n\r\n\r\n\r\n";
  size_t end = out.find(goodbye);
  ASSERT_NE(end, std::string::npos) << out.substr(out.size() > 800 ? out.size() - 800 : 0);
  std::string farewell = out.substr(end + goodbye.size());
  bool one_of_the_three = false;
  for (std::string word : {"morning", "afternoon", "evening"}) {
    std::string centred_as = "Have a good " + word + ", JOHN. Returning to the BBS!";
    std::string line = "Have a good " + word + ", JOHN. Returning to the BBS ...\r\n";
    one_of_the_three = one_of_the_three || farewell == std::string((80 - centred_as.size()) / 2, ' ') + line;
  }
  EXPECT_TRUE(one_of_the_three) << farewell;

  std::string users = dir.Read("SKULUSER");
  ASSERT_EQ(users.size(), 70u);
  EXPECT_EQ(users.substr(0, 30), "JOHN           Smith          ");
  records::PlayerRecord saved = records::DecodePlayer(users);
  EXPECT_EQ(saved.Cash, 250 - taken);
  EXPECT_EQ(saved.StopCard, 5);
  EXPECT_EQ(saved.MaxLoan, 800);
  EXPECT_EQ(saved.Trait, 4);
  EXPECT_EQ(saved.Location, records::kSuburbs);
  EXPECT_EQ(saved.TurnsLeft, 34);
  EXPECT_TRUE(saved.LastDateOn == date_before || saved.LastDateOn == date_after) << saved.LastDateOn;
  EXPECT_EQ(users.substr(61, 1), "N");
  EXPECT_EQ(users.substr(68, 1), "Y");

  door::DropFileInfo written(dir.Read("PCBOARD.SYS"));
  EXPECT_EQ(written.Number(door::field::kMinutesLeft), 45);
  EXPECT_EQ(written.Field(door::field::kGraphics), "N");
  EXPECT_EQ(written.Bytes().substr(25, 84), drop.Bytes().substr(25, 84));
  EXPECT_FALSE(dir.Exists("DoorErro.rs!"));
}

}  // namespace
}  // namespace street
