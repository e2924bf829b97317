// The floors the benchmarks compare with: what the least a program can do
// for the same result costs on this machine.
//
//   floors empty                   starts and ends
//   floors read FILE...            reads each file whole, in one read
//   floors write FILE              writes the file to standard output in one write
//   floors daily                   in a door directory: reads every input of the
//                                  daily run once and writes every record the
//                                  run changes once, the log's last 500 lines
//                                  and the news

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::string ReadFile(const char* name) {
  std::string bytes;
  int fd = open(name, O_RDONLY);
  if (fd < 0) return bytes;
  struct stat st {};
  fstat(fd, &st);
  bytes.resize(static_cast<size_t>(st.st_size));
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = read(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  bytes.resize(done);
  close(fd);
  return bytes;
}

void WriteAt(int fd, const char* bytes, size_t size, off_t at) {
  if (pwrite(fd, bytes, size, at) != static_cast<ssize_t>(size)) std::perror("floors: pwrite");
}

int Daily() {
  std::string players = ReadFile("SKULUSER");
  std::string houses = ReadFile("HOUSES");
  std::string contracts = ReadFile("JUMPLIST");
  std::string log = ReadFile("SKULKTON.LOG");
  int user_fd = open("SKULUSER", O_RDWR);
  int house_fd = open("HOUSES", O_RDWR);
  size_t count = players.size() / 70, house_count = houses.size() / 782;
  std::vector<int> first_house(count + 1, 0);
  for (size_t h = house_count; h-- > 0;) {
    int owner = static_cast<unsigned char>(houses[h * 782 + 30]) | static_cast<unsigned char>(houses[h * 782 + 31]) << 8;
    if (owner > 0 && static_cast<size_t>(owner) <= count) first_house[static_cast<size_t>(owner)] = static_cast<int>(h + 1);
  }
  std::string news;
  for (size_t n = 0; n < count; ++n) {
    char* record = players.data() + n * 70;
    float owed;
    std::memcpy(&owed, record + 44, 4);
    if (record[48] < '1' || record[48] > '9' || owed <= 0) continue;
    if (--record[48] == '0' && record[40] > '0' && first_house[n + 1] > 0) {
      std::string lot(782, ' ');
      std::memcpy(lot.data(), "Empty Lot", 9);
      lot[30] = lot[31] = 0;
      WriteAt(house_fd, lot.data(), lot.size(), static_cast<off_t>(first_house[n + 1] - 1) * 782);
      news += "The Boss' boys were seen re-possessing someone's house!\r\n";
    }
    WriteAt(user_fd, record, 70, static_cast<off_t>(n * 70));
  }
  for (size_t c = 0; c + 5 <= contracts.size(); c += 5) {
    int victim = static_cast<unsigned char>(contracts[c]) | static_cast<unsigned char>(contracts[c + 1]) << 8;
    if (victim < 1 || static_cast<size_t>(victim) > count) continue;
    WriteAt(user_fd, players.data() + (victim - 1) * 70, 70, static_cast<off_t>(victim - 1) * 70);
    news += "A guild member stole from someone!\r\n";
  }
  size_t cut = log.size(), lines = 0;
  while (cut > 0 && lines <= 500) {
    if (log[--cut] == '\n' && ++lines > 500) ++cut;
  }
  int copy = open("SKUL____.QQQ", O_WRONLY | O_CREAT | O_TRUNC, 0644);
  WriteAt(copy, log.data() + cut, log.size() - cut, 0);
  close(copy);
  rename("SKUL____.QQQ", "SKULKTON.LOG");
  int news_fd = open("SKULNEWS", O_WRONLY | O_CREAT | O_TRUNC, 0644);
  WriteAt(news_fd, news.data(), news.size(), 0);
  close(news_fd);
  unlink("JUMPLIST");
  close(user_fd);
  close(house_fd);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string what = argc > 1 ? argv[1] : "";
  if (what == "empty") return 0;
  if (what == "read") {
    size_t total = 0;
    for (int i = 2; i < argc; ++i) total += ReadFile(argv[i]).size();
    return total == static_cast<size_t>(-1);
  }
  if (what == "write" && argc > 2) {
    std::string bytes = ReadFile(argv[2]);
    size_t done = 0;
    while (done < bytes.size()) {
      ssize_t n = write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
      if (n <= 0) return 1;
      done += static_cast<size_t>(n);
    }
    return 0;
  }
  if (what == "daily") return Daily();
  std::fprintf(stderr, "usage: floors empty | read FILE... | write FILE | daily\n");
  return 2;
}
