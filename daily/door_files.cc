#include "daily/door_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/failure.h"

namespace daily {
namespace {

[[noreturn]] void Fail(int location, const std::string& what, const std::string& name) {
  int number = errno;
  throw platform::Failure(number, location, what + " " + name);
}

void WriteAll(int fd, const std::string& bytes, const std::string& name) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t wrote = write(fd, bytes.data() + done, bytes.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) {
      if (wrote == 0) errno = ENOSPC;
      int number = errno;
      close(fd);
      errno = number;
      Fail(6011, "cannot write", name);
    }
    done += static_cast<size_t>(wrote);
  }
}

void WriteWith(const std::string& name, int flags, const std::vector<std::string>& lines) {
  int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | flags, 0666);
  if (fd < 0) Fail(6012, "cannot open", name);
  WriteAll(fd, JoinLines(lines), name);
  if (close(fd) != 0) Fail(6013, "cannot close", name);
}

}  // namespace

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    size_t stop = end > start && text[end - 1] == '\r' ? end - 1 : end;
    lines.push_back(text.substr(start, stop - start));
    start = end + 1;
  }
  return lines;
}

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

std::optional<std::string> ReadFileBytes(const std::string& name) {
  int fd = open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return std::nullopt;
    Fail(6014, "cannot open", name);
  }
  std::string text;
  char buffer[65536];
  for (;;) {
    ssize_t got = read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      int number = errno;
      close(fd);
      errno = number;
      Fail(6015, "cannot read", name);
    }
    if (got == 0) break;
    text.append(buffer, static_cast<size_t>(got));
  }
  close(fd);
  return text;
}

std::optional<std::vector<std::string>> ReadTextLines(const std::string& name) {
  std::optional<std::string> text = ReadFileBytes(name);
  if (!text) return std::nullopt;
  return SplitLines(*text);
}

void WriteFileBytesAt(const std::string& name, long offset, const std::string& bytes) {
  int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) Fail(6012, "cannot open", name);
  if (lseek(fd, offset, SEEK_SET) < 0) {
    int number = errno;
    close(fd);
    errno = number;
    Fail(6016, "cannot seek in", name);
  }
  WriteAll(fd, bytes, name);
  if (close(fd) != 0) Fail(6013, "cannot close", name);
}

void WriteTextFile(const std::string& name, const std::vector<std::string>& lines) {
  WriteWith(name, O_TRUNC, lines);
}

void AppendTextLines(const std::string& name, const std::vector<std::string>& lines) {
  WriteWith(name, O_APPEND, lines);
}

}  // namespace daily
