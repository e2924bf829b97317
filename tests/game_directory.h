#pragma once

#include <filesystem>
#include <string>

#include "tests/door_harness.h"
#include "tests/paths.h"
#include "tests/temp_dir.h"

namespace testing_support {

// The supplied game directory copied into `dir`, set for the real door with
// its caller on a pipe: the caller on standard input and output, no local
// screen, the draws seeded with `seed`, no delay between the dots; and the
// drop file `drop` makes.
inline void CopyGameDirectory(const TempDir& dir, int seed, const DropFileFields& drop = {}) {
  std::filesystem::copy(SourceDir() + "/game", dir.path(),
                        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  dir.Write("SKULKTON.CFG", "COM1 = stdio\nLocalConsole = none\nRandomSeed = " + std::to_string(seed) +
                                "\nDotDelayMs = 0\n");
  dir.Write("PCBOARD.SYS", drop.Bytes());
}

}  // namespace testing_support
