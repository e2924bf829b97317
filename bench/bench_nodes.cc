// What a node costs in memory: 1, 8 and 32 doors started on one door
// directory and brought to the street prompt together; then the unique set
// (USS: pages no other process maps) and the proportional set (PSS: shared
// pages divided among the processes that map them) of each, from
// /proc/PID/smaps_rollup, while they all wait there. Each node plays a
// player of its own (the last ones of the file), since a player is in the
// city on one node only.
//
//   bench_nodes DOOR_DIR [DOOR_PROGRAM]

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench/caller_drop.h"
#include "bench/door_paths.h"
#include "bench/measure.h"
#include "records/player_record.h"

namespace {

struct Node {
  pid_t pid = -1;
  int to = -1, from = -1;
  std::string seen;
};

void Send(const Node& node, const std::string& keys) {
  if (write(node.to, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) std::perror("bench_nodes: write");
}

// Reads the door's output until `text` appears after `from`; where it ends.
size_t Await(Node& node, const std::string& text, size_t from) {
  char buffer[4096];
  for (;;) {
    size_t at = node.seen.find(text, from);
    if (at != std::string::npos) return at + text.size();
    ssize_t n = read(node.from, buffer, sizeof buffer);
    if (n <= 0) {
      std::fprintf(stderr, "bench_nodes: the door ended before \"%s\"\n", text.c_str());
      std::exit(1);
    }
    node.seen.append(buffer, static_cast<size_t>(n));
  }
}

// Brings a node to the street prompt, answering every pause on the way
// (the news of his time away, the status screen).
void ToStreetPrompt(Node& node) {
  const std::string pause = "to continue? ";
  size_t answered = Await(node, " found!", 0);
  for (;;) {
    size_t prompt = node.seen.find("Command? ", answered);
    size_t next_pause = node.seen.find(pause, answered);
    if (prompt != std::string::npos && (next_pause == std::string::npos || prompt < next_pause)) return;
    if (next_pause != std::string::npos) {
      Send(node, "\r");
      answered = next_pause + pause.size();
      continue;
    }
    Await(node, "?", node.seen.size());
  }
}

Node Start(const std::string& program, const std::string& dir, const std::string& drop) {
  int in[2], out[2];
  if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) std::exit(1);
  Node node;
  node.pid = fork();
  if (node.pid == 0) {
    if (chdir(dir.c_str()) != 0) _exit(126);
    dup2(in[0], STDIN_FILENO);
    dup2(out[1], STDOUT_FILENO);
    int null = open("/dev/null", O_WRONLY);
    if (null >= 0) dup2(null, STDERR_FILENO);
    execl(program.c_str(), program.c_str(), drop.c_str(), "/N", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(in[0]);
  close(out[1]);
  node.to = in[1];
  node.from = out[0];
  Send(node, bench::kStartKeys);
  ToStreetPrompt(node);
  return node;
}

// A drop file of its own for each of the last `count` players of the file,
// each in a folder of its own under `dir`.
std::vector<std::string> NodeDropFiles(const std::string& dir, int count) {
  std::ifstream in(dir + "/SKULUSER", std::ios::binary);
  std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  int players = static_cast<int>(file.size() / records::kPlayerRecordLength);
  if (players < count) {
    std::fprintf(stderr, "bench_nodes: %d players for %d nodes\n", players, count);
    std::exit(1);
  }
  std::vector<std::string> drops;
  for (int n = players; n > players - count; --n) {
    records::PlayerRecord p = records::DecodePlayer(std::string_view(file).substr(
        static_cast<size_t>(n - 1) * records::kPlayerRecordLength, records::kPlayerRecordLength));
    std::string folder = dir + "/bench-node" + std::to_string(players - n + 1);
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "/PCBOARD.SYS", std::ios::binary)
        << bench::CallerDropFile(records::SpaceFree(p.FirstName), records::SpaceFree(p.LastName), true, 7);
    drops.push_back(folder + "/PCBOARD.SYS");
  }
  return drops;
}

// A figure of /proc/PID/smaps_rollup in kB.
long Figure(const std::string& rollup, const std::string& name) {
  size_t at = rollup.find("\n" + name + ":");
  return at == std::string::npos ? 0 : std::atol(rollup.c_str() + at + name.size() + 2);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  std::string build = bench::BuildDir(argv[0]);
  std::string dir = std::filesystem::absolute(argv[1]).lexically_normal().string();
  std::string program = argc > 2 ? argv[2] : build + "/skulkton";
  signal(SIGPIPE, SIG_IGN);
  std::printf("Door memory per node at the street prompt, %d players (%s, %s)\n", bench::PlayersIn(dir), dir.c_str(),
              program.c_str());
  std::vector<std::string> drops = NodeDropFiles(dir, 32);
  for (int count : {1, 8, 32}) {
    std::vector<Node> nodes;
    for (int i = 0; i < count; ++i) nodes.push_back(Start(program, dir, drops[static_cast<size_t>(i)]));
    std::vector<double> uss, pss, rss;
    for (const Node& node : nodes) {
      std::ifstream in("/proc/" + std::to_string(node.pid) + "/smaps_rollup");
      std::string rollup((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      rollup.insert(0, "\n");
      uss.push_back(static_cast<double>(Figure(rollup, "Private_Clean") + Figure(rollup, "Private_Dirty")) / 1024.0);
      pss.push_back(static_cast<double>(Figure(rollup, "Pss")) / 1024.0);
      rss.push_back(static_cast<double>(Figure(rollup, "Rss")) / 1024.0);
    }
    for (Node& node : nodes) {
      close(node.to);
      close(node.from);
    }
    for (const Node& node : nodes) waitpid(node.pid, nullptr, 0);
    bench::Spread u = bench::SpreadOf(uss), p = bench::SpreadOf(pss), r = bench::SpreadOf(rss);
    std::printf("  %2d doors: USS median %.2f MB (%.2f to %.2f), PSS median %.2f MB (%.2f to %.2f), RSS %.2f MB\n",
                count, u.median, u.min, u.max, p.median, p.min, p.max, r.median);
    std::fflush(stdout);
  }
  for (const std::string& drop : drops) std::filesystem::remove_all(std::filesystem::path(drop).parent_path());
  return 0;
}
