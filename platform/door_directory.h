#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The files `skulkton --setup` puts in a new door directory.
std::span<const std::string_view> SuppliedGameFiles();

// Empty when `folder` is a door directory: it holds SKULKTON.CFG or one of
// the supplied game files, in any case. Otherwise one line for the sysop
// naming the folder, what it lacks and what to do.
std::string DoorDirectoryProblem(const std::string& folder);

// Takes "--dir DIR" or "-d DIR", wherever it stands, out of `args` into
// `dir` (left alone when neither is given). False, with the reason, for
// the option without a folder or given twice.
bool TakeDirOption(std::vector<std::string>& args, std::string& dir, std::string& problem);

// Makes `dir` the working folder; false, with the reason, when it cannot.
bool EnterFolder(const std::string& dir, std::string& problem);

// TakeDirOption, then EnterFolder when the option was given.
bool EnterDirOption(std::vector<std::string>& args, std::string& problem);

// `path` as seen from the folder the program started in, `start`: a
// relative path gets `start` in front, so that it still names the same
// file after EnterFolder.
std::string FromStartFolder(const std::string& start, const std::string& path);

// The working folder's absolute path.
std::string WorkingFolder();

}  // namespace platform
