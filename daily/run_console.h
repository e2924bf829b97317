#pragma once

#include <ostream>
#include <string_view>

namespace daily {

// The run's report on standard output. Colours are the PC console's numbers
// 0 to 15; they become ANSI sequences only when `colour` is set (standard
// output is a terminal), so a log file from cron stays plain text.
class RunConsole {
 public:
  RunConsole(std::ostream& out, bool colour) : out_(out), colour_(colour) {}
  ~RunConsole();

  void Clear();
  void Color(int pc_colour);
  void Text(std::string_view text);
  void Line(std::string_view text = "");

 private:
  std::ostream& out_;
  bool colour_;
  bool coloured_ = false;
};

}  // namespace daily
