// Two boards of one league in temporary folders, each with its game
// directory and its own binkd on a loopback port: one board's daily run,
// its mailer calling the other once, the other's daily run.

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "records/league_table.h"
#include "tests/crafted_files.h"
#include "tests/free_port.h"
#include "tests/paths.h"
#include "tests/run_program.h"
#include "tests/temp_dir.h"

namespace programs {
namespace {

namespace crafted = testing_support::crafted;
namespace fs = std::filesystem;

std::string Binkd() {
  for (const char* path : {"/usr/sbin/binkd", "/usr/bin/binkd", "/usr/local/sbin/binkd"})
    if (access(path, X_OK) == 0) return path;
  return "";
}

bool Accepts(int port) {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bool connected = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  close(fd);
  return connected;
}

pid_t Start(const std::vector<std::string>& words) {
  pid_t pid = fork();
  if (pid == 0) {
    // What binkd has to say goes to its log.
    int quiet = open("/dev/null", O_RDWR);
    dup2(quiet, STDOUT_FILENO);
    dup2(quiet, STDERR_FILENO);
    std::vector<char*> argv;
    for (const std::string& w : words) argv.push_back(const_cast<char*>(w.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  return pid;
}

// Waits for `pid` up to `seconds`; kills it when it takes longer. The
// exit status, or -1 when it had to be killed.
int WaitAtMost(pid_t pid, int seconds) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  for (;;) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

// One board: its door directory, its league folders, its binkd.
struct Board {
  std::string id, name, address, root;
  int port = 0;
  std::string door() const { return root + "/door"; }
  std::string config() const { return root + "/binkd.cfg"; }
};

// Runs `program` in `folder`.
testing_support::ProgramResult RunIn(const std::string& folder, const std::string& program,
                                     const std::vector<std::string>& args) {
  std::string back = fs::current_path().string();
  fs::current_path(folder);
  testing_support::ProgramResult result = testing_support::RunProgram(testing_support::BuildDir() + "/" + program, args);
  fs::current_path(back);
  return result;
}

class TwoBoardsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (Binkd().empty()) GTEST_SKIP() << "binkd is not installed (apt-get install binkd)";
    a = {"ALPHA", "Alpha Board", "1:1/1@fidonet", dir.path() + "/a", testing_support::FreePort()};
    b = {"BETA", "Beta Board", "1:1/2@fidonet", dir.path() + "/b", testing_support::FreePort()};
    std::string members;
    for (Board* board : {&a, &b}) members += MakeBoard(*board);
    // binkd wants each file box there before it starts.
    fs::create_directories(a.root + "/out/" + b.id);
    fs::create_directories(b.root + "/out/" + a.id);
    dir.Write("members.txt", members);
    WriteMailer(a, b);
    WriteMailer(b, a);
  }
  void TearDown() override {
    for (pid_t pid : servers) {
      kill(pid, SIGTERM);
      if (WaitAtMost(pid, 10) == -1) ADD_FAILURE() << "a binkd did not stop when told";
    }
  }

  // The board's game directory, settings and key; its member line.
  std::string MakeBoard(const Board& board) {
    for (const char* sub : {"/door", "/out", "/in", "/bso", "/tmp", "/in-unsecure"})
      fs::create_directories(board.root + sub);
    fs::copy(testing_support::SourceDir() + "/game", board.door(), fs::copy_options::recursive);
    std::ofstream(board.door() + "/SKULKTON.CFG")
        << "BoardName = " << board.name << "\nLeague = Dark\nLeagueBoard = " << board.id
        << "\nLeagueKey = " << board.root << "/league.key\nLeagueMembers = " << dir.path()
        << "/members.txt\nLeagueOutbound = " << board.root << "/out\nLeagueInbound = " << board.root << "/in\n";
    // A crook of the board's own, and a loan due today for a story.
    crafted::Player boss;
    boss.first = board.id == "ALPHA" ? "Al" : "Bea";
    boss.last = board.id == "ALPHA" ? "Capone" : "Dodge";
    boss.house = boss.car = boss.business = boss.furniture = '5';
    crafted::Player owing;
    owing.first = board.id == "ALPHA" ? "Owen" : "Olga";
    owing.last = "Late";
    owing.car = '2';
    owing.owed = 500;
    owing.days = '1';
    std::ofstream(board.door() + "/SKULUSER", std::ios::binary) << crafted::Bytes({boss, owing});
    testing_support::ProgramResult key = RunIn(board.door(), "skultool", {"league-key", board.root + "/league.key"});
    EXPECT_EQ(key.status, 0) << key.err;
    return key.out;
  }

  // binkd's settings: this board's address and port, the other as a node
  // with a session password and this board's box for it.
  void WriteMailer(const Board& self, const Board& other) {
    std::ofstream(self.config()) << "domain fidonet " << self.root << "/bso 1\n"
                                 << "address " << self.address << "\n"
                                 << "sysname \"" << self.name << "\"\nsysop \"Test Sysop\"\nlocation \"Loopback\"\n"
                                 << "nodeinfo 115200,TCP,BINKP\n"
                                 << "bindaddr 127.0.0.1\niport " << self.port << "\n"
                                 << "inbound " << self.root << "/in\n"
                                 << "inbound-nonsecure " << self.root << "/in-unsecure\n"
                                 << "temp-inbound " << self.root << "/tmp\n"
                                 << "log " << self.root << "/binkd.log\nloglevel 6\nconlog 0\n"
                                 << "pid-file " << self.root << "/binkd.pid\n"
                                 << "node " << other.address << " 127.0.0.1:" << other.port << " LeagueSecret - "
                                 << self.root << "/out/" << other.id << " -\n";
  }

  void StartServer(const Board& board) {
    servers.push_back(Start({Binkd(), "-s", board.config()}));
    for (int tries = 0; tries < 250 && !Accepts(board.port); ++tries)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(Accepts(board.port)) << "binkd of " << board.name << " is not listening";
  }

  void DailyRun(const Board& board) {
    testing_support::ProgramResult run = RunIn(board.door(), "skuleven", {"SKULBLT"});
    ASSERT_EQ(run.status, 0) << run.out << run.err;
  }

  // `from` calls `to` once, bounded in time.
  void Call(const Board& from, const Board& to) {
    int status = WaitAtMost(Start({Binkd(), "-p", "-P", to.address, from.config()}), 60);
    ASSERT_EQ(status, 0) << "binkd of " << from.name << " calling " << to.name << ": " << Read(from.root + "/binkd.log");
  }

  std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }

  // `from` runs, calls `to`, and `to` runs: `to`'s league list, bulletin and
  // paper hold `from`'s crooks and story.
  void SendsTo(const Board& from, const Board& to, const std::string& crook, const std::string& owner) {
    StartServer(to);
    DailyRun(from);
    Call(from, to);
    DailyRun(to);
    std::vector<std::string> received;
    for (const auto& entry : fs::directory_iterator(to.root + "/in/done")) received.push_back(entry.path().filename());
    ASSERT_EQ(received.size(), 1u);
    EXPECT_TRUE(received[0].starts_with(from.id));
    EXPECT_TRUE(fs::is_empty(from.root + "/out/" + to.id));  // the mailer took what it sent
    std::string bulletin = Read(to.door() + "/SKULBLTL");
    EXPECT_NE(bulletin.find(crook + "  .... Crime Lord (5)  of " + from.name), std::string::npos) << bulletin;
    EXPECT_NE(bulletin.find(from.name + ": " + crook + ", who reigned 1 day  (last packet"), std::string::npos) << bulletin;
    std::string paper = Read(to.door() + "/SKULNEWS");
    EXPECT_NE(paper.find("From around the league:\r\n" + from.name + ": The Boss' boys were seen re-possessing " +
                         owner + "'s car!\r\n"),
              std::string::npos)
        << paper;
  }

  testing_support::TempDir dir;
  Board a, b;
  std::vector<pid_t> servers;
};

TEST_F(TwoBoardsTest, AlphasCrooksAndNewsReachBetaOverTheMailer) { SendsTo(a, b, "Al Capone", "Owen Late"); }

TEST_F(TwoBoardsTest, BetasCrooksAndNewsReachAlphaOverTheMailer) { SendsTo(b, a, "Bea Dodge", "Olga Late"); }

}  // namespace
}  // namespace programs
