/*
 * Gives a test its own working directory and small helpers to write, read and list files in it.
 * The working directory belongs to the whole process, so nested objects must end in reverse order.
 */
#include "tests/temp_dir.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace testing_support {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "skulkton.XXXXXX").string();
  // mkdtemp replaces the X's in place, so `pattern` afterwards holds the real name.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
  old_cwd_ = std::filesystem::current_path().string();
  std::filesystem::current_path(path_);
}

TempDir::~TempDir() {
  std::error_code ignored;
  // Leave the directory before removing it; the error code overloads keep these calls from
  // throwing filesystem errors out of a destructor.
  std::filesystem::current_path(old_cwd_, ignored);
  std::filesystem::remove_all(path_, ignored);
}

void TempDir::Write(const std::string& name, const std::string& bytes) const {
  std::ofstream(path_ + "/" + name, std::ios::binary) << bytes;
}

std::string TempDir::Read(const std::string& name) const {
  std::ifstream file(path_ + "/" + name, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

bool TempDir::Exists(const std::string& name) const { return std::filesystem::exists(path_ + "/" + name); }

std::set<std::string> TempDir::Files() const {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(path_)) names.insert(entry.path().filename().string());
  return names;
}

}  // namespace testing_support
