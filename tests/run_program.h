#pragma once

#include <string>
#include <vector>

namespace testing_support {

struct ProgramResult {
  int status = -1;  // the exit code, or -1 when the program did not exit
  std::string out, err;
};

// Runs `program` in the current directory with `input` as its standard
// input and waits for it. Output is collected through files, so neither
// stream can block the other.
ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::string& input = "");

// The same with standard error on the file of standard output, as a BBS
// that hands the caller over on descriptors 0, 1 and 2 runs it; `err` is
// then empty.
ProgramResult RunProgramOneOutput(const std::string& program, const std::vector<std::string>& args,
                                  const std::string& input = "");

}  // namespace testing_support
