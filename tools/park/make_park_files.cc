// Writes the park's data files SKULKMON and SKULITEM into the directory
// named on the command line (the supplied game directory, game/).

#include <cstdio>
#include <fstream>
#include <string>

#include "tools/park/park_table.h"

namespace {

bool WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  out.close();
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_park_files GAME_DIRECTORY\n");
    return 2;
  }
  std::string dir = argv[1];
  parkdata::Files files = parkdata::BuildFiles();
  if (!WriteFile(dir + "/SKULKMON", files.people) || !WriteFile(dir + "/SKULITEM", files.items)) {
    std::perror(dir.c_str());
    return 1;
  }
  return 0;
}
