/*
 * Reads the settings file into a SiteConfig, line by line, through a table that pairs each key
 * with a setter. A setter checks the value and stores it, or returns false and leaves the field as
 * it was. Bad lines become warnings and parsing goes on, so one mistake does not cost the other
 * settings. A file that cannot be read gives the defaults and the reason in FileProblem.
 */
#include "platform/site_config.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <functional>

#include "platform/failure.h"
#include "platform/find_file.h"
#include "platform/text_case.h"

namespace platform {
namespace {

// The whole value must be the number: "12x" stops at the x and is refused. `out` is written only
// on success, so a refused value changes nothing.
template <typename Number>
bool ParseNumber(const std::string& value, Number& out) {
  Number parsed{};
  auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), parsed);
  if (error != std::errc() || end != value.data() + value.size()) return false;
  out = parsed;
  return true;
}

std::string Where(int line) { return "SKULKTON.CFG line " + std::to_string(line) + ": "; }

using Setter = std::function<bool(SiteConfig&, const std::string&)>;

// The pointer to member lets one function serve every plain text field; it accepts any value, an
// empty one too.
Setter Text(std::string SiteConfig::*field) {
  return [field](SiteConfig& config, const std::string& value) {
    config.*field = value;
    return true;
  };
}

// Letters and digits only, at most `longest`: such a value goes into file
// and folder names. Empty is allowed (the setting is off).
Setter Word(std::string SiteConfig::*field, size_t longest) {
  return [field, longest](SiteConfig& config, const std::string& value) {
    if (value.size() > longest) return false;
    // Unsigned, because isalnum is undefined for a negative char.
    for (unsigned char c : value)
      if (!std::isalnum(c)) return false;
    config.*field = value;
    return true;
  };
}

// One of `words`, in any case, kept in lower case.
Setter Choice(std::string SiteConfig::*field, std::vector<std::string> words) {
  return [field, words](SiteConfig& config, const std::string& value) {
    std::string word = Lower(value);
    if (std::find(words.begin(), words.end(), word) == words.end()) return false;
    config.*field = word;
    return true;
  };
}

// A key, how it is set, and what it takes when it can refuse a value (for
// the sysop's warning).
struct Key {
  // Must be in lower case, as the key read from the file is lowered before the two are compared.
  const char* name;
  Setter set;
  const char* allowed = "";
};

const Key kKeys[] = {
    {"boardname", Text(&SiteConfig::BoardName)},
    {"sysopfirstname", Text(&SiteConfig::SysopFirstName)},
    {"sysoplastname", Text(&SiteConfig::SysopLastName)},
    {"com1", Text(&SiteConfig::Com1)},
    {"com2", Text(&SiteConfig::Com2)},
    {"localconsole", Text(&SiteConfig::LocalConsole)},
    {"webdir", Text(&SiteConfig::WebDir)},
    {"namefrom", Choice(&SiteConfig::NameFrom, {"alias", "real"}), "alias or real"},
    {"callercharset",
     [](SiteConfig& c, const std::string& v) {
       std::string word = Lower(v);
       // Both spellings are accepted but only "utf8" is stored, so readers of the field have one
       // form to test.
       if (word == "utf-8") word = "utf8";
       if (word != "cp437" && word != "utf8") return false;
       c.CallerCharset = word;
       return true;
     }, "cp437 or utf8"},
    {"league", Word(&SiteConfig::League, 16), "up to 16 letters and digits"},
    {"leagueboard", Word(&SiteConfig::LeagueBoard, 8), "up to 8 letters and digits"},
    {"leaguekey", Text(&SiteConfig::LeagueKey)},
    {"leaguemembers", Text(&SiteConfig::LeagueMembers)},
    {"leagueoutbound", Text(&SiteConfig::LeagueOutbound)},
    {"leagueinbound", Text(&SiteConfig::LeagueInbound)},
    {"door32socket", Choice(&SiteConfig::Door32Socket, {"telnet", "raw"}), "telnet or raw"},
    {"dailyrun", Choice(&SiteConfig::DailyRun, {"auto", "cron"}), "auto or cron"},
    {"bulletin", Word(&SiteConfig::Bulletin, 12), "up to 12 letters and digits"},
    {"randomseed", [](SiteConfig& c, const std::string& v) { return ParseNumber(v, c.RandomSeed); },
     "a whole number, 0 for the clock"},
    {"dotdelayms",
     [](SiteConfig& c, const std::string& v) {
       int delay = 0;
       // Parsed into a local first, so that a negative number is refused before it reaches the
       // config.
       if (!ParseNumber(v, delay) || delay < 0) return false;
       c.DotDelayMs = delay;
       return true;
     }, "a whole number of milliseconds, 0 or more"},
};

}  // namespace

SiteConfig ParseSiteConfig(const std::string& text, std::vector<std::string>& warnings) {
  SiteConfig config;
  int number = 0;
  for (size_t start = 0; start < text.size();) {
    // The last line may lack its LF; find then gives npos, and the size of the text stands in for
    // it.
    size_t end = std::min(text.find('\n', start), text.size());
    // Cuts the line at its first '#', wherever it stands, so a value cannot contain one. In "a=1 #
    // x" the '#' is at 4 and "a=1" is left. A '#' on a later line lies beyond `end` and has no
    // effect.
    std::string line = Trim(text.substr(start, std::min(end, text.find('#', start)) - start));
    start = end + 1;
    // Counted before empty lines are skipped, so that warnings give the line an editor shows.
    ++number;
    if (line.empty()) continue;
    size_t equals = line.find('=');
    // A line without '=' and one with nothing before it both give an empty key, and so the same
    // warning.
    std::string key = equals == std::string::npos ? "" : Lower(Trim(line.substr(0, equals)));
    if (key.empty()) {
      warnings.push_back(Where(number) + "expected Key = Value");
      continue;
    }
    // Split at the first '=', so a value may hold more of them.
    std::string value = Trim(line.substr(equals + 1));
    auto known = std::find_if(std::begin(kKeys), std::end(kKeys), [&](const Key& entry) { return key == entry.name; });
    if (known == std::end(kKeys)) {
      // Shows the key as it was typed, not lowered, so the sysop can find it.
      warnings.push_back(Where(number) + "unknown key " + Trim(line.substr(0, equals)));
    } else if (!known->set(config, value)) {
      std::string allowed = *known->allowed ? std::string(": use ") + known->allowed : "";
      warnings.push_back(Where(number) + "bad value for " + Trim(line.substr(0, equals)) + allowed);
    } else {
      config.KeyLines.emplace_back(key, number);
    }
  }
  return config;
}

int SiteConfig::LineOf(std::string_view key) const {
  std::string wanted = Lower(std::string(key));
  // Stays 0 for a key that was never set; real lines count from 1.
  int line = 0;
  for (const auto& [name, number] : KeyLines) {
    // No break here: a later setting has overwritten the value, so its line must win too.
    if (name == wanted) line = number;  // the last setting counts
  }
  return line;
}

SiteConfig LoadSiteConfig(DataIo& io, std::vector<std::string>& warnings) {
  std::string text;
  int problem = 0;
  try {
    DataFile file(io, FindDoorFile(kSiteConfigName), OpenMode::kRead);
    if (file.open()) {
      text = ReadWhole(io, file.handle());
      file.Close();
    } else {
      // A file that is not open although nothing was thrown is reported as missing.
      problem = ENOENT;
    }
  } catch (const Failure& failure) {
    problem = failure.number();
  }
  // Text read before a failure is not parsed: the site gets all the defaults rather than part of
  // its settings.
  if (problem != 0) {
    SiteConfig defaults;
    defaults.FileProblem = std::strerror(problem);
    return defaults;
  }
  return ParseSiteConfig(text, warnings);
}

}  // namespace platform
