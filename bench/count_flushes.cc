// Loaded into a command the benchmarks run (LD_PRELOAD), to count the
// flushes it asks of the disk: fsync and fdatasync. At its exit the counts
// go to the file named by BENCH_FLUSHES as "fsync fdatasync".

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace {

std::atomic<int> fsyncs{0}, fdatasyncs{0};

template <typename Call>
Call Next(const char* name) {
  return reinterpret_cast<Call>(dlsym(RTLD_NEXT, name));
}

struct Report {
  ~Report() {
    const char* name = std::getenv("BENCH_FLUSHES");
    if (name == nullptr) return;
    int fd = open(name, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return;
    char text[64];
    int n = std::snprintf(text, sizeof text, "%d %d\n", fsyncs.load(), fdatasyncs.load());
    if (write(fd, text, static_cast<size_t>(n)) != n) std::perror("count_flushes");
    close(fd);
  }
} report;

}  // namespace

extern "C" int fsync(int fd) {
  static auto next = Next<int (*)(int)>("fsync");
  ++fsyncs;
  return next(fd);
}

extern "C" int fdatasync(int fd) {
  static auto next = Next<int (*)(int)>("fdatasync");
  ++fdatasyncs;
  return next(fd);
}
