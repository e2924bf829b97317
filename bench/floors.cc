// The floors the benchmarks compare with: the least a program can do for
// the same result on this machine, each timed as a whole process.
//
//   floors empty                   starts and ends
//   floors read FILE...            reads each file whole, in one read
//   floors listing RECORDS BYTES   reads RECORDS through one 64 KB buffer, then
//                                  copies BYTES (a listing as the door sent it)
//                                  to standard output 64 KB at a time, as cat does
//   floors daily-least             in a door directory: the daily run's output
//                                  with the least work (one streaming pass over
//                                  HOUSES and one over SKULUSER, each changed
//                                  record written once, the news, the log's
//                                  last lines read from its end, the five
//                                  top-list files)
//   floors daily-safe              the same, crash-safe: a journal of the
//                                  changes flushed before they are applied,
//                                  each file written flushed once, the
//                                  directory flushed once after the renames,
//                                  and the journal's end mark flushed

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr size_t kPiece = 65536;
constexpr size_t kPlayerLength = 70, kHouseLength = 782, kContractLength = 5;
constexpr size_t kPlayersPerPiece = kPiece / kPlayerLength;

void Fail(const char* what) {
  std::perror(what);
  _exit(1);
}

size_t ReadAt(int fd, char* into, size_t size, off_t at) {
  size_t done = 0;
  while (done < size) {
    ssize_t n = pread(fd, into + done, size - done, at + static_cast<off_t>(done));
    if (n < 0) Fail("floors: pread");
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  return done;
}

void WriteAt(int fd, const char* bytes, size_t size, off_t at) {
  if (pwrite(fd, bytes, size, at) != static_cast<ssize_t>(size)) Fail("floors: pwrite");
}

void WriteOut(int fd, const char* bytes, size_t size) {
  while (size > 0) {
    ssize_t n = write(fd, bytes, size);
    if (n <= 0) Fail("floors: write");
    bytes += n;
    size -= static_cast<size_t>(n);
  }
}

void Flush(int fd) {
  if (fsync(fd) != 0) Fail("floors: fsync");
}

std::string ReadFile(const char* name) {
  std::string bytes;
  int fd = open(name, O_RDONLY);
  if (fd < 0) return bytes;
  struct stat st {};
  fstat(fd, &st);
  bytes.resize(static_cast<size_t>(st.st_size));
  bytes.resize(ReadAt(fd, bytes.data(), bytes.size(), 0));
  close(fd);
  return bytes;
}

int Listing(const char* records, const char* shown) {
  static char buffer[kPiece];
  int in = open(records, O_RDONLY);
  if (in < 0) Fail(records);
  size_t total = 0;
  for (ssize_t n; (n = read(in, buffer, sizeof buffer)) > 0;) total += static_cast<size_t>(n);
  close(in);
  int bytes = open(shown, O_RDONLY);
  if (bytes < 0) Fail(shown);
  for (ssize_t n; (n = read(bytes, buffer, sizeof buffer)) > 0;) WriteOut(STDOUT_FILENO, buffer, static_cast<size_t>(n));
  close(bytes);
  return total == static_cast<size_t>(-1);
}

// ---- The daily run -------------------------------------------------------

int Word(const char* at) { return static_cast<int16_t>(static_cast<unsigned char>(at[0]) | static_cast<unsigned char>(at[1]) << 8); }
void PutWord(char* at, int value) {
  at[0] = static_cast<char>(value & 0xff);
  at[1] = static_cast<char>((value >> 8) & 0xff);
}
float Money(const char* at) {
  float value;
  std::memcpy(&value, at, 4);
  return value;
}
int Digit(char c) { return c >= '0' && c <= '9' ? c - '0' : 0; }
std::string Name(const char* record) {
  std::string name;
  for (size_t i = 0; i < 30; ++i) {
    if (i == 15) name += ' ';
    if (record[i] != ' ') name += record[i];
  }
  return name;
}

// What the crash-safe floor writes before it changes anything: after-images
// with their place, 64 KB at a time, read back to be applied.
class Journal {
 public:
  explicit Journal(bool on) : on_(on) {
    if (on_ && (fd_ = open("FLOOR.JNL", O_RDWR | O_CREAT | O_TRUNC, 0644)) < 0) Fail("floors: journal");
  }
  bool on() const { return on_; }
  void Put(char file, uint32_t number, const char* image, size_t size) {
    if (!on_) return;
    if (text_.size() + 5 + size > kPiece) Spill();
    text_ += file;
    text_.append(reinterpret_cast<const char*>(&number), 4);
    text_.append(image, size);
  }
  void Seal() {
    Spill();
    Flush(fd_);
  }
  // Every after-image in turn, read back 64 KB at a time.
  template <typename Visit>
  void Replay(Visit visit) {
    static char buffer[kPiece + kHouseLength + 5];
    off_t at = 0;
    size_t held = 0;
    for (;;) {
      size_t got = ReadAt(fd_, buffer + held, kPiece, at);
      at += static_cast<off_t>(got);
      held += got;
      size_t used = 0;
      while (used < held) {
        size_t size = buffer[used] == 'P' ? kPlayerLength : kHouseLength;
        if (used + 5 + size > held) break;
        uint32_t number;
        std::memcpy(&number, buffer + used + 1, 4);
        visit(buffer[used], number, buffer + used + 5);
        used += 5 + size;
      }
      std::memmove(buffer, buffer + used, held - used);
      held -= used;
      if (got == 0) return;
    }
  }
  void End() {
    if (!on_) return;
    WriteAt(fd_, "E", 1, lseek(fd_, 0, SEEK_END));
    Flush(fd_);
    close(fd_);
  }

 private:
  void Spill() {
    WriteAt(fd_, text_.data(), text_.size(), written_);
    written_ += static_cast<off_t>(text_.size());
    text_.clear();
  }
  bool on_;
  int fd_ = -1;
  off_t written_ = 0;
  std::string text_;
};

struct Theft {
  int victim, hirer, amount;
};

// The top ten by score, the first of equal scores first.
struct TopTen {
  std::array<int, 10> score{}, number{};
  int held = 0;
  void Offer(int s, int n) {
    int at = held;
    while (at > 0 && score[at - 1] < s) --at;
    if (at >= 10) return;
    for (int k = std::min(held, 9); k > at; --k) score[k] = score[k - 1], number[k] = number[k - 1];
    score[at] = s;
    number[at] = n;
    if (held < 10) ++held;
  }
};

// A whole file replaced: written, and when safe flushed, under a name of its
// own, then renamed into place.
void Replace(const std::string& name, const std::string& bytes, bool safe) {
  std::string temporary = name + ".floor";
  int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) Fail("floors: create");
  for (size_t at = 0; at < bytes.size(); at += kPiece)
    WriteAt(fd, bytes.data() + at, std::min(kPiece, bytes.size() - at), static_cast<off_t>(at));
  if (safe) Flush(fd);
  close(fd);
  if (rename(temporary.c_str(), name.c_str()) != 0) Fail("floors: rename");
}

std::string LastLines(size_t keep) {
  static char buffer[kPiece];
  int fd = open("SKULKTON.LOG", O_RDONLY);
  if (fd < 0) return {};
  off_t end = lseek(fd, 0, SEEK_END), at = end;
  size_t seen = 0;
  off_t start = 0;
  while (at > 0 && start == 0) {
    size_t size = static_cast<size_t>(std::min<off_t>(at, kPiece));
    at -= static_cast<off_t>(size);
    ReadAt(fd, buffer, size, at);
    for (size_t i = size; i-- > 0;)
      if (buffer[i] == '\n' && ++seen == keep + 1) {
        start = at + static_cast<off_t>(i) + 1;
        break;
      }
  }
  std::string text(static_cast<size_t>(end - start), '\0');
  ReadAt(fd, text.data(), text.size(), start);
  close(fd);
  return text;
}

int Daily(bool safe) {
  static char piece[kPiece];
  Journal journal(safe);
  int users = open("SKULUSER", O_RDWR), houses = open("HOUSES", O_RDWR);
  if (users < 0 || houses < 0) Fail("floors: open");
  size_t count = static_cast<size_t>(lseek(users, 0, SEEK_END)) / kPlayerLength;

  // The owners, from one pass over HOUSES.
  std::vector<int> first_house(count + 1, 0);
  off_t house_at = 0;
  for (int number = 1;;) {
    size_t got = ReadAt(houses, piece, kPiece / kHouseLength * kHouseLength, house_at);
    if (got < kHouseLength) break;
    house_at += static_cast<off_t>(got);
    for (size_t at = 0; at + kHouseLength <= got; at += kHouseLength, ++number) {
      int owner = Word(piece + at + 30);
      if (owner > 0 && static_cast<size_t>(owner) <= count && first_house[static_cast<size_t>(owner)] == 0)
        first_house[static_cast<size_t>(owner)] = number;
    }
  }

  // The contracts, by victim.
  std::string jumps = ReadFile("JUMPLIST");
  std::vector<Theft> thefts;
  std::vector<std::vector<int>> against(count + 1);
  uint32_t draw = 12345;
  for (size_t c = 0; c + kContractLength <= jumps.size(); c += kContractLength) {
    int victim = Word(&jumps[c]), hirer = Word(&jumps[c + 2]);
    if (victim < 1 || hirer < 1 || static_cast<size_t>(victim) > count || static_cast<size_t>(hirer) > count) continue;
    draw = draw * 1103515245 + 12345;
    against[static_cast<size_t>(victim)].push_back(static_cast<int>(thefts.size()));
    thefts.push_back({victim, hirer, static_cast<int>(draw >> 16) % 5000 + 1});
  }
  std::vector<std::string> names(count + 1);  // of hirers and victims only
  for (const Theft& t : thefts) names[static_cast<size_t>(t.hirer)] = " ";

  // One pass over SKULUSER: loans counted down, contracts carried out,
  // the top ten kept.
  std::vector<std::string> stories;
  std::vector<int> freed;
  TopTen top;
  for (size_t first = 0; first < count; first += kPlayersPerPiece) {
    size_t in_piece = std::min(kPlayersPerPiece, count - first);
    ReadAt(users, piece, in_piece * kPlayerLength, static_cast<off_t>(first * kPlayerLength));
    bool changed = false;
    for (size_t k = 0; k < in_piece; ++k) {
      char* record = piece + k * kPlayerLength;
      size_t number = first + k + 1;
      bool touched = false;
      if (record[48] >= '1' && record[48] <= '9' && Money(record + 44) > 0) {
        touched = true;
        if (--record[48] == '0') {
          float zero = 0;
          if (record[40] > '0') {
            record[40] = '0';
            if (int house = first_house[number]) freed.push_back(house);
          } else {
            std::memcpy(record + 30, &zero, 4);
          }
          std::memcpy(record + 44, &zero, 4);
          PutWord(record + 62, 9);
          stories.push_back("The Boss' boys were seen re-possessing " + Name(record) + "'s house!");
        }
      }
      for (int t : against[number]) {
        touched = true;
        float cash = std::max(Money(record + 30) - static_cast<float>(thefts[static_cast<size_t>(t)].amount), 0.0f);
        std::memcpy(record + 30, &cash, 4);
      }
      if (!against[number].empty() || !names[number].empty()) names[number] = Name(record);
      top.Offer(Digit(record[40]) + Digit(record[41]) + Digit(record[42]) + Digit(record[43]), static_cast<int>(number));
      if (touched) {
        changed = true;
        journal.Put('P', static_cast<uint32_t>(number), record, kPlayerLength);
      }
    }
    if (changed && !safe) WriteAt(users, piece, in_piece * kPlayerLength, static_cast<off_t>(first * kPlayerLength));
  }
  std::string lot(kHouseLength, ' ');
  std::memcpy(lot.data(), "Empty Lot", 9);
  lot[30] = lot[31] = 0;
  for (int house : freed) {
    journal.Put('H', static_cast<uint32_t>(house), lot.data(), kHouseLength);
    if (!safe) WriteAt(houses, lot.data(), kHouseLength, static_cast<off_t>(house - 1) * static_cast<off_t>(kHouseLength));
  }
  for (const Theft& t : thefts)
    stories.push_back("A guild member, hired by " + names[static_cast<size_t>(t.hirer)] + ", stole $ " +
                      std::to_string(t.amount) + " from " + names[static_cast<size_t>(t.victim)] + "!");

  if (safe) {
    // Applied by reading the journal back: each piece of records read,
    // changed and written once.
    journal.Seal();
    off_t held_at = -1;
    size_t held_size = 0;
    auto put_back = [&] {
      if (held_at >= 0) WriteAt(users, piece, held_size, held_at);
    };
    journal.Replay([&](char file, uint32_t number, const char* image) {
      if (file == 'H') {
        WriteAt(houses, image, kHouseLength, static_cast<off_t>(number - 1) * static_cast<off_t>(kHouseLength));
        return;
      }
      size_t first = (number - 1) / kPlayersPerPiece * kPlayersPerPiece;
      auto at = static_cast<off_t>(first * kPlayerLength);
      if (at != held_at) {
        put_back();
        held_at = at;
        held_size = std::min(kPlayersPerPiece, count - first) * kPlayerLength;
        ReadAt(users, piece, held_size, at);
      }
      std::memcpy(piece + (number - 1 - first) * kPlayerLength, image, kPlayerLength);
    });
    put_back();
    Flush(users);
    if (!freed.empty()) Flush(houses);
  }
  close(users);
  close(houses);

  // The news, 64 KB at a time.
  std::string news;
  int news_fd = open("SKULNEWS", O_WRONLY | O_CREAT | O_APPEND, 0644);
  if (news_fd < 0) Fail("floors: news");
  for (const std::string& story : stories) {
    news += story;
    news += "\r\n";
    if (news.size() >= kPiece) {
      WriteOut(news_fd, news.data(), news.size());
      news.clear();
    }
  }
  WriteOut(news_fd, news.data(), news.size());
  if (safe) Flush(news_fd);
  close(news_fd);

  Replace("SKULKTON.LOG", LastLines(500), safe);

  // The five top-list files.
  std::string list = "\r\n                         The Top Ten Most Wanted List\r\n";
  int users_again = open("SKULUSER", O_RDONLY);
  char record[kPlayerLength];
  for (int k = 0; k < top.held; ++k) {
    ReadAt(users_again, record, kPlayerLength, static_cast<off_t>(top.number[k] - 1) * static_cast<off_t>(kPlayerLength));
    list += "           " + std::to_string(k + 1) + ".  " + Name(record) + "  .... Thug (" +
            std::to_string(top.score[k]) + ")\r\n";
  }
  close(users_again);
  std::string hall = ReadFile("TOPSKUL");
  hall.resize(64, ' ');
  Replace("TENMOST", list, safe);
  Replace("TOPSKUL", hall, safe);
  Replace("SKULBLT", list + "                   The Most Feared Criminal Of All Time Is:\r\n", safe);
  Replace("SKULBLTG", "\x1b[2J\x1b[1;32m" + list + "\x1b[0m", safe);
  Replace("SKULBRAG", "--- Skulkton Update ---\r\n\r\n" + ReadFile("SKULPERM") + list, safe);
  unlink("JUMPLIST");
  if (safe) {
    int dir = open(".", O_RDONLY | O_DIRECTORY);
    Flush(dir);
    close(dir);
  }
  journal.End();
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
  if (what == "listing" && argc > 3) return Listing(argv[2], argv[3]);
  if (what == "daily-least") return Daily(false);
  if (what == "daily-safe") return Daily(true);
  std::fprintf(stderr, "usage: floors empty | read FILE... | listing RECORDS BYTES | daily-least | daily-safe\n");
  return 2;
}
