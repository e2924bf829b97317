/*
 * Writes and reads league packets: lines of tab-separated fields, closed by an Ed25519 signature
 * over every byte before the signature line. ReadPacket finds that line, picks the key by the
 * board's id and verifies the signature; only then does ReadSigned walk the lines through a
 * LineReader, in the order WritePacket puts them. League, sending board and day are compared with
 * the caller's rules last. Day numbers are turned into dates in both directions, so that a
 * packet's date can be checked against its day.
 */
#include "records/league_packet.h"

#include <sodium.h>

#include <charconv>
#include <stdexcept>

#include "platform/printable.h"
#include "records/name_tables.h"

namespace records {
namespace {

constexpr std::string_view kVersionLine = "SKULKTON LEAGUE PACKET 1";
constexpr std::string_view kSignatureTag = "signature\t";
constexpr int kLastDay = 2932896;  // 12-31-9999
constexpr int kLongestReign = 32767;
constexpr char kDigits[] = "0123456789abcdef";

// May run before every operation: sodium_init returns 1 when the library is already started, and
// only a negative result is a failure.
void InitSodium() {
  if (sodium_init() < 0) throw std::runtime_error("libsodium could not be started");
}

bool HasControlByte(std::string_view text) {
  // Read as unsigned, so that bytes from 128 up do not turn negative and count as less than 32.
  for (unsigned char c : text)
    if (c < 32 || c == 127) return true;
  return false;
}

// Empty parts are kept: a text that ends with the mark gives an empty last part, and an empty text
// gives one empty part. The parts are views into `text`, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char mark) {
  std::vector<std::string_view> parts;
  for (size_t start = 0;;) {
    size_t end = text.find(mark, start);
    // When no mark is left, `end - start` is larger than what remains, and substr stops at the end
    // of the text.
    parts.push_back(text.substr(start, end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

// A whole number written plainly: digits only, no sign, no leading zero.
std::optional<int> PlainNumber(std::string_view text, int largest) {
  // Nine digits at most keep the value, up to 999999999, within an int before it is compared with
  // `largest`. "0" passes, "07" does not.
  if (text.empty() || text.size() > 9 || (text.size() > 1 && text[0] == '0')) return std::nullopt;
  for (char c : text)
    if (c < '0' || c > '9') return std::nullopt;
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value > largest) return std::nullopt;
  return value;
}

// Reads the signed lines once the signature holds; every problem is
// reported with the line it is on.
class LineReader {
 public:
  explicit LineReader(std::vector<std::string_view> lines) : lines_(std::move(lines)) {}

  bool AtEnd() const { return at_ >= lines_.size(); }
  // The fields of the next line when it starts with `tag`; a problem (and
  // nothing) when it has another number of fields.
  std::optional<std::vector<std::string_view>> Next(std::string_view tag, size_t fields) {
    // Set before the tests, so that a problem names the line that was looked at, even one past the
    // end.
    line_ = at_ + 1;
    if (AtEnd()) return Fail("the packet ends before its " + std::string(tag) + " line");
    std::vector<std::string_view> f = Split(lines_[at_], '\t');
    if (f[0] != tag) return Fail("expected a " + std::string(tag) + " line");
    if (f.size() != fields + 1) return Fail("a " + std::string(tag) + " line of " + std::to_string(f.size() - 1) + " fields");
    // Moves on only when tag and field count both fit.
    ++at_;
    return std::vector<std::string_view>(f.begin() + 1, f.end());
  }
  bool NextIs(std::string_view tag) {
    // Looks without moving on. The line number is set all the same, so a refusal right after the
    // look, such as one for too many places, names this line.
    line_ = at_ + 1;
    return !AtEnd() && Split(lines_[at_], '\t')[0] == tag;
  }
  // A text field of the line just read.
  std::optional<std::string> Text(std::string_view field, size_t longest, const char* what) {
    if (field.empty()) return Fail(std::string("an empty ") + what);
    if (HasControlByte(field)) return Fail(std::string("a control byte in a ") + what);
    if (field.size() > longest) return Fail(std::string("a ") + what + " longer than " + std::to_string(longest));
    return std::string(field);
  }
  std::optional<int> Number(std::string_view field, int largest, const char* what) {
    std::optional<int> value = PlainNumber(field, largest);
    if (!value) return Fail(std::string("a bad ") + what);
    return value;
  }
  std::nullopt_t Fail(const std::string& problem) {
    // Only the first problem is kept. Callers may therefore add a general one after a failed read
    // without hiding the more exact message.
    if (problem_.empty()) problem_ = "line " + std::to_string(line_) + ": " + problem;
    return std::nullopt;
  }
  const std::string& problem() const { return problem_; }

 private:
  std::vector<std::string_view> lines_;
  size_t at_ = 0;
  size_t line_ = 1;  // the line being read, counted from 1
  std::string problem_;
};

std::optional<LeaguePlace> ReadPlace(LineReader& r, int place) {
  auto f = r.Next("top", 5);
  if (!f) return std::nullopt;
  // Compared as text, so the places must run 1, 2, 3 without gaps and be written plainly.
  if ((*f)[0] != std::to_string(place)) return r.Fail("place " + std::to_string(place) + " expected");
  LeaguePlace p;
  auto name = r.Text((*f)[1], kPacketNameLength, "name");
  auto rank = r.Text((*f)[2], 20, "rank");
  auto level = r.Number((*f)[3], 9, "level");
  auto score = r.Number((*f)[4], 99, "score");
  if (!name || !rank || !level || !score) return std::nullopt;
  // Rank and level follow from the score, here as in WritePacket, so a packet whose three values
  // disagree is refused.
  Rank expected = RankFor(*score);
  if (*rank != expected.RankName || *level != expected.Level) return r.Fail("a rank that is not the score's");
  return LeaguePlace{*name, *rank, *level, *score};
}

// Everything after the signature held: the lines in their order and form.
std::optional<LeaguePacket> ReadSigned(std::string_view text, std::string& problem) {
  std::vector<std::string_view> lines = Split(text, '\n');
  // Split leaves an empty part after the last line end; left in, it would count as one more line.
  lines.pop_back();  // the signed part ends with a line end
  LineReader r(lines);
  LeaguePacket p;
  auto fail = [&]() -> std::optional<LeaguePacket> {
    problem = r.problem();
    return std::nullopt;
  };
  // Adds a reason of its own to the reader, which supplies the line number, and then ends the
  // reading as `fail` does.
  auto refuse = [&](const std::string& why) {
    r.Fail(why);
    return fail();
  };
  if (lines.empty() || lines[0] != kVersionLine) {
    problem = "line 1: not a packet of this version";
    return std::nullopt;
  }
  // Steps over the line just compared. It has no tab, so it is its own tag with 0 fields, and the
  // reader's count stays in step with the packet's lines.
  r.Next(kVersionLine, 0);
  auto league = r.Next("league", 1);
  if (!league) return fail();
  if (!IsLeagueWord((*league)[0], kLeagueNameLength)) return refuse("a bad league name");
  p.league = std::string((*league)[0]);
  auto board = r.Next("board", 1);
  if (!board) return fail();
  // Needs no test here, as ReadPacket has already put this same third line through IsLeagueWord.
  p.board = std::string((*board)[0]);
  auto day = r.Next("day", 2);
  if (!day) return fail();
  auto number = r.Number((*day)[0], kLastDay, "day number");
  if (!number || *number < 1) return refuse("a bad day number");
  // The date repeats the day number in another form and must match it exactly as WritePacket would
  // write it.
  if ((*day)[1] != platform::DateText(DateOfDay(*number))) return refuse("a date that is not the day's");
  p.day = *number;
  while (r.NextIs("top")) {
    if (p.top.size() == kPacketPlaces) return refuse("more than ten places");
    auto place = ReadPlace(r, static_cast<int>(p.top.size()) + 1);
    if (!place) return fail();
    p.top.push_back(*place);
  }
  auto lord = r.Next("lord", 2);
  if (!lord) return fail();
  auto lord_name = r.Text((*lord)[0], kPacketLordLength, "name");
  auto reign = r.Number((*lord)[1], kLongestReign, "reign");
  if (!lord_name || !reign) return fail();
  p.lord = *lord_name;
  p.reign = *reign;
  while (r.NextIs("story")) {
    if (p.stories.size() == kPacketStories) return refuse("more than 20 stories");
    auto story = r.Next("story", 1);
    auto story_text = story ? r.Text((*story)[0], kPacketStoryLength, "story") : std::nullopt;
    if (!story_text) return fail();
    p.stories.push_back(*story_text);
  }
  // Whatever is left is out of order or unknown, for example a "top" line after the "lord" line.
  if (!r.AtEnd()) return refuse("a line of no known kind");
  return p;
}

PacketVerdict Refused(std::string reason) {
  PacketVerdict verdict;
  verdict.reason = std::move(reason);
  return verdict;
}

}  // namespace

int DayNumber(const platform::Date& date) {
  // Days from the civil calendar (proleptic Gregorian), counted from 1970.
  int y = date.year - (date.month <= 2 ? 1 : 0);
  // Years start in March here, which puts the leap day at their end, and 400 of them make an era
  // of 146097 days. The negative case is shifted by 399 because integer division rounds toward
  // zero.
  int era = (y >= 0 ? y : y - 399) / 400;
  int year_of_era = y - era * 400;
  // With March as month 0, (153 * m + 2) / 5 is the number of days before month m. January is
  // month 10: 1532 / 5 = 306.
  int day_of_year = (153 * (date.month + (date.month > 2 ? -3 : 9)) + 2) / 5 + date.day - 1;
  int day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  // January 1, 1970 is day 135080 of era 4: 4 * 146097 + 135080 - 719468 = 0, so January 2 is day
  // 1.
  return era * 146097 + day_of_era - 719468;
}

// The inverse of DayNumber, by the same eras and March years. Day 0 gives z = 719468, era 4 and
// day_of_era 135080.
platform::Date DateOfDay(int day) {
  int z = day + 719468;
  int era = (z >= 0 ? z : z - 146096) / 146097;
  int day_of_era = z - era * 146097;
  // Takes the leap days out before dividing, so the year comes out as 0 to 399: (135080 - 92 + 3 -
  // 0) / 365 = 369.
  int year_of_era = (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
  int day_of_year = day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  int mp = (5 * day_of_year + 2) / 153;
  platform::Date date;
  date.day = day_of_year - (153 * mp + 2) / 5 + 1;
  // Month 10 of the March year becomes 10 - 9 = 1, January. January and February belong to the
  // next calendar year, hence the 1 added below: 369 + 1600 + 1 = 1970.
  date.month = mp < 10 ? mp + 3 : mp - 9;
  date.year = year_of_era + era * 400 + (date.month <= 2 ? 1 : 0);
  return date;
}

bool IsLeagueWord(std::string_view word, size_t longest) {
  if (word.empty() || word.size() > longest) return false;
  for (char c : word)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
  return true;
}

std::string PacketText(std::string_view text, size_t longest) {
  std::string clean = platform::WithoutControlBytes(text.substr(0, longest));
  // For a text of blanks alone the search gives npos, and npos + 1 is 0, so everything is erased.
  clean.erase(clean.find_last_not_of(' ') + 1);
  return clean;
}

std::string PacketFileName(const std::string& board, int day) { return board + std::to_string(day) + ".SKL"; }

// League and board are written as given, so the caller must pass words that IsLeagueWord accepts,
// or ReadPacket refuses the packet.
std::string WritePacket(const LeaguePacket& packet, const SecretKey& key) {
  InitSodium();
  // A field left empty by the clean-up gets a fixed word, because the reader refuses empty texts.
  auto text = [](std::string_view value, size_t longest, std::string_view empty) {
    std::string clean = PacketText(value, longest);
    return clean.empty() ? std::string(empty) : clean;
  };
  std::string out;
  out += std::string(kVersionLine) + "\n";
  out += "league\t" + packet.league + "\n";
  out += "board\t" + packet.board + "\n";
  out += "day\t" + std::to_string(packet.day) + "\t" + platform::DateText(DateOfDay(packet.day)) + "\n";
  for (size_t k = 0; k < packet.top.size() && k < kPacketPlaces; ++k) {
    const LeaguePlace& p = packet.top[k];
    Rank rank = RankFor(p.score);
    out += "top\t" + std::to_string(k + 1) + "\t" + text(p.name, kPacketNameLength, "?") + "\t" + rank.RankName +
           "\t" + std::to_string(rank.Level) + "\t" + std::to_string(p.score) + "\n";
  }
  out += "lord\t" + text(packet.lord, kPacketLordLength, "No_one") + "\t" + std::to_string(packet.reign) + "\n";
  size_t stories = 0;
  for (const std::string& story : packet.stories) {
    std::string line = PacketText(story, kPacketStoryLength);
    if (line.empty()) continue;
    // Counted after the blank ones are passed over, so those use up none of the places.
    if (stories++ == kPacketStories) break;
    out += "story\t" + line + "\n";
  }
  unsigned char signature[crypto_sign_BYTES];
  // Signs all lines so far, the last line end included; a byte changed after this would break the
  // signature.
  crypto_sign_detached(signature, nullptr, reinterpret_cast<const unsigned char*>(out.data()), out.size(),
                       key.data());
  out += std::string(kSignatureTag) + Hex(signature, sizeof signature) + "\n";
  return out;
}

PacketVerdict ReadPacket(std::string_view bytes, const PacketRules& rules) {
  InitSodium();
  if (bytes.size() > kPacketLimit) return Refused("larger than 64 KB");
  if (bytes.empty() || bytes.back() != '\n') return Refused("not a whole packet: no line end at its end");
  // Starts before the closing line end, to find the end of the line before it. For a packet of a
  // single line end the position wraps to npos, the signature line comes out empty, and the packet
  // is refused below.
  size_t last = bytes.rfind('\n', bytes.size() - 2);
  size_t sig_at = last == std::string_view::npos ? 0 : last + 1;
  std::string_view sig_line = bytes.substr(sig_at, bytes.size() - 1 - sig_at);
  unsigned char signature[crypto_sign_BYTES];
  if (sig_line.substr(0, kSignatureTag.size()) != kSignatureTag ||
      !FromHex(sig_line.substr(kSignatureTag.size()), signature, sizeof signature))
    return Refused("no signature line at its end");
  std::string_view signed_part = bytes.substr(0, sig_at);

  // Only the board's id is read before the signature holds, and only to
  // choose the key it must hold for.
  std::vector<std::string_view> head = Split(signed_part.substr(0, 256), '\n');
  // Four parts mean three line ends within the first 256 bytes, so the third line is whole and not
  // cut by that limit.
  if (head.size() < 4 || head[2].substr(0, 6) != "board\t" || !IsLeagueWord(head[2].substr(6), kBoardIdLength))
    return Refused("line 3: no board id");
  std::string board(head[2].substr(6));
  std::optional<PublicKey> key = rules.key_of(board);
  if (!key) return Refused("from " + board + ", which is no member of the league");
  if (crypto_sign_verify_detached(signature, reinterpret_cast<const unsigned char*>(signed_part.data()),
                                  signed_part.size(), key->data()) != 0)
    return Refused("the signature is not " + board + "'s");

  std::string problem;
  std::optional<LeaguePacket> packet = ReadSigned(signed_part, problem);
  if (!packet) return Refused(problem);
  if (packet->league != rules.league) return Refused("for the league " + packet->league + ", not " + rules.league);
  if (packet->board == rules.board) return Refused("from this board itself");
  int last_day = rules.last_day(packet->board);
  // An equal day is refused too, so the same packet is not accepted twice once last_day reports
  // its day.
  if (packet->day <= last_day)
    return Refused("day " + std::to_string(packet->day) + " is not newer than day " + std::to_string(last_day) +
                   ", the last accepted from " + packet->board);
  PacketVerdict verdict;
  verdict.accepted = true;
  verdict.packet = std::move(*packet);
  return verdict;
}

SecretKey NewSecretKey() {
  InitSodium();
  PublicKey pk;
  SecretKey sk;
  crypto_sign_keypair(pk.data(), sk.data());
  // Only the secret key is returned; it contains the public one, which PublicKeyOf copies out when
  // needed.
  sodium_memzero(pk.data(), pk.size());
  return sk;
}

PublicKey PublicKeyOf(const SecretKey& key) {
  InitSodium();
  PublicKey pk;
  crypto_sign_ed25519_sk_to_pk(pk.data(), key.data());
  return pk;
}

std::string Hex(const unsigned char* bytes, size_t size) {
  std::string text;
  text.reserve(2 * size);
  for (size_t i = 0; i < size; ++i) {
    text += kDigits[bytes[i] >> 4];
    text += kDigits[bytes[i] & 15];
  }
  return text;
}

// Takes digits of either case, high half first: "1f" is 1 * 16 + 15 = 31. `out` counts only when
// the result is true, since bytes before a bad digit are already written.
bool FromHex(std::string_view text, unsigned char* out, size_t size) {
  if (text.size() != 2 * size) return false;
  auto value = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  for (size_t i = 0; i < size; ++i) {
    int high = value(text[2 * i]), low = value(text[2 * i + 1]);
    if (high < 0 || low < 0) return false;
    out[i] = static_cast<unsigned char>(high * 16 + low);
  }
  return true;
}

}  // namespace records
