#pragma once

#include <set>
#include <string>

namespace testing_support {

// A fresh directory that the test works in; the old working directory is
// restored and the directory removed when it goes out of scope.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  void Write(const std::string& name, const std::string& bytes) const;
  std::string Read(const std::string& name) const;  // "" when missing
  bool Exists(const std::string& name) const;
  // The names of the files in the directory.
  std::set<std::string> Files() const;

 private:
  std::string path_;
  std::string old_cwd_;
};

}  // namespace testing_support
