/*
 * Writes the day's newspaper: a fixed header, then stories at byte positions the caller keeps. A
 * caller asks NextAt for a position, may announce stories with Planned, and then passes that
 * position to Put. Since Put cuts the paper back to the position first, repeating it after a crash
 * adds nothing twice. The started flag and the planned end decide what NextAt answers, and a Put
 * that succeeds updates both.
 */
#include "daily/newspaper.h"

#include <initializer_list>

#include "daily/door_files.h"
#include "platform/replace_file.h"
#include "records/number_text.h"

namespace daily {
namespace {

// The parentheses matter: braces would make a string of two characters.
const std::string kDashes(79, '-');

// The line breaks and double spaces are part of the stories as printed. The array takes its size
// from kCannedStoryCount, which also bounds the draw, so a new story needs a higher count.
const std::vector<std::string> kCannedStories[kCannedStoryCount] = {
    {"No news is good news, especially around this town!"},
    {" An unseen person forced his way into a home on Crime Alley and",
     "alledgedly stole a box of Binkies cakes. Must have been hungry!"},
    {" C-Mart's  having their annual  yellow light special sale,  so be",
     "sure to hurry down and take advantage before everything's stolen!"},
    {" For all your money borrowing needs, call me, The Boss! I'll give",
     "you what you need and in return,  you'll just give me  more back!"},
    {" The mayor announces plans  to clean up this town!  'I am a  man of",
     "action!', he boldly states, 'the sweepers will go into effect soon'"},
    {" A Torch 486 convertible was stolen just moments after it was bought.",
     "The driver didn't even have a chance to drive it home,  actually, the",
     "driver's still in the car! So we also have a missing person's story!!"},
    {" The mayor is videotaped smoking marijuana with a woman, who isn't his",
     "wife, in a hotel room. We at the paper are shocked! I thought he would",
     "have moved up to cocaine by now. That's what we  get for conservatism!"},
    {" The Berlin Wall has finally come down. I don't see anything so special",
     "about that. People in this town knock walls  (especially not their own)",
     "down all the time! Most of the  time they're celebrating a  good heist."},
    {"The mayor proposes to enforce the law in this town. 'This town should be",
     "clean by the year 3000.' I'm not holding my breath ... will I be around?"},
    {" The Frozen Barr show was voted #1 of the city!  The crime rate was said",
     "to have gone up during the show.  Everyone was trying to  steal their TV",
     "back so they could watch it."},
    {" The local police are now accepting bribes. This is a limited time offer",
     "and part of the proceeds go to the secret policeman's ball. (A paid ad)."},
};

}  // namespace

std::vector<std::string> NewspaperHeader(const platform::Date& today) {
  return {"",
          "           T H E    D A I L E Y    C R I M E    S C E N E    P O S T",
          kDashes,
          "Final edition for: " + platform::DateText(today) + "           $1.00 (you'll probably steal it anyway)",
          kDashes,
          ""};
}

// `index` is not checked. The reference stays valid for the whole run.
const std::vector<std::string>& CannedStory(int index) { return kCannedStories[index]; }

// WholeUpTo takes the highest result wanted, not the number of results, hence the - 1.
int DrawCannedStory(platform::Random& random) { return random.WholeUpTo(kCannedStoryCount - 1); }

namespace {

// Adds up the sizes first so that the text is allocated once. The pieces are only viewed, so
// temporaries such as a number's text need to last just until the call returns.
std::string Story(std::initializer_list<std::string_view> pieces) {
  size_t size = 0;
  for (std::string_view piece : pieces) size += piece.size();
  std::string story;
  story.reserve(size);
  for (std::string_view piece : pieces) story += piece;
  return story;
}

}  // namespace

std::string RepossessionStory(const std::string& owner, std::string_view word) {
  return Story({"The Boss' boys were seen re-possessing ", owner, "'s ", word, "!"});
}

// The number's text begins with a space, so 25000 prints as "$ 25000".
std::string TheftStory(const std::string& hirer, int amount, const std::string& victim) {
  return Story({"A guild member, hired by ", hirer, ", stole $", records::NumberText(amount), " from ", victim, "!"});
}

// A plan comes before the file, whose length does not include the planned stories yet. Until the
// paper is started the answer is -1 even if a file exists, because that is yesterday's. A started
// paper whose file is missing also gives -1, so the next Put makes it anew.
long long Newspaper::NextAt() {
  if (planned_end_ >= 0) return planned_end_;
  if (!started_) return -1;
  platform::DataFile paper(io_, file_, platform::OpenMode::kRead);
  if (!paper.open()) return -1;
  return static_cast<long long>(paper.Length());
}

// For -1 the header has to be counted, as Put will write it before the stories. A 7-byte story
// planned at -1 ends at the header's size plus 7.
void Newspaper::Planned(long long at, long long bytes) {
  if (at < 0) at = static_cast<long long>(JoinLines(NewspaperHeader(clock_.Today())).size());
  planned_end_ = at + bytes;
}

// `lines` is captured by reference, which holds because the other Put runs the function before it
// returns.
void Newspaper::Put(long long at, const std::vector<std::string>& lines) {
  Put(at, [&lines](const std::function<void(std::string_view line)>& take) {
    for (const std::string& line : lines) take(line);
  });
}

void Newspaper::Put(long long at, const Lines& lines) {
  // Many contracts make megabytes of stories: written 64 KB at a time.
  constexpr size_t kPiece = 64 * 1024;
  // Filled and emptied by the two functions below, with `offset` as the place of the next write.
  // `piece` may already hold text when the lines start.
  std::string piece;
  off_t offset = 0;
  auto write_lines = [&](const platform::DataHandle& file) {
    auto write = [&] {
      platform::WriteAll(io_, file, piece, offset);
      offset += static_cast<off_t>(piece.size());
      piece.clear();
    };
    // The size is checked after a whole line, so a line is never split between writes and a piece
    // can run somewhat over 64 KB.
    lines([&](std::string_view line) {
      piece += line;
      piece += "\r\n";
      if (piece.size() >= kPiece) write();
    });
    if (!piece.empty()) write();
  };
  if (at < 0) {
    // The day's paper is made whole before it replaces yesterday's.
    platform::TemporaryFile paper(io_, file_);
    // The header goes into the buffer first and leaves with the first stories, at offset 0.
    piece = JoinLines(NewspaperHeader(clock_.Today()));
    write_lines(paper.handle());
    paper.Keep(file_);
  } else {
    platform::DataFile paper(io_, file_, platform::OpenMode::kReadWrite);
    // Stories a run that died had put there already are written again.
    if (paper.Length() != static_cast<off_t>(at)) io_.Truncate(paper.handle(), static_cast<off_t>(at));
    offset = static_cast<off_t>(at);
    write_lines(paper.handle());
    io_.Sync(paper.handle());
    paper.Close();
  }
  // Reached only when nothing above threw, so after a failure NextAt answers as before. With the
  // stories in the file, its length counts again and the plan is dropped.
  started_ = true;
  planned_end_ = -1;
}

}  // namespace daily
