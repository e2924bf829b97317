/*
 * Builds, as text only, the setup files with which a BBS package starts the door. BbsEntries looks
 * the package up in kPackages and calls that row's function with the door directory and the two
 * programs' paths, which the function puts into a fixed template. BbsPackages takes its names from
 * the same table, so the list and the lookup cannot drift apart. The test looks for each text word
 * for word in docs/SYSOP.md, so a change here needs the same change there.
 */
#include "door/bbs_entries.h"

namespace door {
namespace {

// A word for sh: in single quotes, a quote inside closed, escaped and
// opened again, so no path can become a command.
std::string ShellWord(const std::string& word) {
  std::string quoted = "'";
  // For example, it's becomes 'it'\''s': the first part ends at the quote, \' adds a bare quote,
  // and the next quote opens the rest.
  for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// A value for the quoted strings of hjson: backslashes and quotes escaped.
std::string Quoted(const std::string& text) {
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + "\"";
}

// Only this entry uses `daily`, for an event that runs the daily program at 00:05. The startup_dir
// lines name the door directory, so neither command passes --dir.
std::vector<BbsEntry> Synchronet(const std::string& dir, const std::string& door, const std::string& daily) {
  return {{"install-xtrn.ini",
           "; Skulkton Door for Synchronet: jsexec install-xtrn.js " + dir + "/bbs\n"
           "[prog:SKULKTON]\n"
           "name = Skulkton Door\n"
           "cmd = " + door + " --line stdio %f /N\n"
           "startup_dir = " + dir + "\n"
           "type = XTRN_DOOR32\n"
           "settings = XTRN_MULTIUSER | XTRN_NATIVE | XTRN_STDIO\n"
           "\n"
           "[event:SKULEVEN]\n"
           "cmd = " + daily + " -q SKULBLT\n"
           "startup_dir = " + dir + "\n"
           "time = 00:05\n"
           "settings = EVENT_EXCL\n"}};
}

std::vector<BbsEntry> Enigma(const std::string& dir, const std::string& door, const std::string&) {
  // The two entries differ only in name, io and the --line value; words in braces such as
  // {srvPort} stay as they are, for ENiGMA to fill in.
  auto entry = [&](const std::string& name, const std::string& io, const std::string& line) {
    return "    " + name + ": {\n"
           "        desc: Skulkton Door\n"
           "        module: abracadabra\n"
           "        config: {\n"
           "            name: Skulkton Door\n"
           "            dropFileType: DOOR32\n"
           "            cmd: " + Quoted(door) + "\n"
           "            args: [ \"--line\", " + Quoted(line) + ", \"{dropFilePath}\", \"/N\" ]\n"
           "            cwd: " + Quoted(dir) + "\n"
           "            io: " + io + "\n"
           "        }\n"
           "    }\n";
  };
  return {{"enigma-menu.hjson", "# Skulkton Door for ENiGMA: one of these in the menus of your menu file.\n" +
                                    entry("doorSkulkton", "stdio", "stdio") +
                                    entry("doorSkulktonSocket", "socket", "tcp:127.0.0.1:{srvPort}")}};
}

std::vector<BbsEntry> Mystic(const std::string& dir, const std::string& door, const std::string&) {
  return {{"mystic-menu.txt",
           "# Skulkton Door for Mystic: a menu command of type DD (DOOR32.SYS door)\n"
           "Command: DD\n"
           "Data: " + door + " --dir " + dir + " --line stdio %Pdoor32.sys /N\n"}};
}

std::vector<BbsEntry> Wwiv(const std::string& dir, const std::string& door, const std::string&) {
  return {{"wwiv-chain.txt",
           "# Skulkton Door for WWIV: a chain in wwivconfig, Chains\n"
           "Description: Skulkton Door\n"
           "Filename: " + door + " --dir " + dir + " --line stdio %E /N\n"
           "Exec Mode: STDIO\n"
           "# or, with Exec Mode sock_port, the door connecting to the address in %Z:\n"
           "Filename: " + door + " --dir " + dir + " --line tcp:%Z %E /N\n"}};
}

// exec puts the door in the shell's place, so the door's exit status is the script's. "$@" keeps
// each argument a word of its own, even with blanks in it.
std::vector<BbsEntry> Generic(const std::string& dir, const std::string& door, const std::string&) {
  return {{"skulkton.sh",
           "#!/bin/sh\n"
           "# Skulkton Door for any BBS: run this with the drop file's path (and /N\n"
           "# for more than one node), the caller on standard input and output.\n"
           "exec " + ShellWord(door) + " --dir " + ShellWord(dir) + " --line stdio \"$@\"\n",
           true}};
}

struct Package {
  std::string_view name;
  // One signature for all packages lets a single table hold them; functions with no use for the
  // daily program leave that parameter unnamed.
  std::vector<BbsEntry> (*entries)(const std::string& dir, const std::string& door, const std::string& daily);
};

constexpr Package kPackages[] = {
    {"synchronet", Synchronet}, {"mystic", Mystic}, {"enigma", Enigma}, {"wwiv", Wwiv}, {"generic", Generic},
};

}  // namespace

const std::vector<std::string_view>& BbsPackages() {
  // Built once, on the first call; the views stay valid because they point at the string literals
  // in kPackages.
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> all;
    for (const Package& p : kPackages) all.push_back(p.name);
    return all;
  }();
  return names;
}

std::vector<BbsEntry> BbsEntries(std::string_view package, const std::string& door_dir,
                                 const std::string& door_program, const std::string& daily_program) {
  for (const Package& p : kPackages) {
    // The match is exact, so "Mystic" with a capital finds no row and gets the empty list.
    if (p.name == package) return p.entries(door_dir, door_program, daily_program);
  }
  return {};
}

}  // namespace door
