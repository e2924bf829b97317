#include "street/away_news.h"

#include <gtest/gtest.h>

#include "street/street_fixture.h"

namespace street {
namespace {

std::string WithLineEnds(std::string text, bool crlf) {
  if (crlf) return text;
  for (size_t at; (at = text.find("\r\n")) != std::string::npos;) text.erase(at, 1);
  return text;
}

// The log is searched a piece at a time: an entry that names him is found
// wherever a piece ends in it (in its header, in its line, at either line
// end), after a line longer than a piece, and as the log's last line
// without a line end; an entry dated before his last call is not.
TEST(EntriesNamingTest, EntriesAreFoundWhereverThePiecesOfTheLogEnd) {
  const std::string named = "BOB Lee was seen stealing a Water Bed from JOHN Smith";
  const std::string last = "MARY Jones cleaned out JOHN Smith at baccarat";
  const std::string entry = "On 12-19-1990 at 10:00:00 -\r\n" + named + "\r\n";
  for (bool crlf : {true, false}) {
    const std::string old = WithLineEnds("\r\nOn 12-17-1990 at 10:00:00 -\r\nBOB Lee robbed JOHN Smith\r\n", crlf);
    const std::string shown = WithLineEnds(entry, crlf);
    for (size_t into = 0; into <= shown.size(); ++into) {
      SCOPED_TRACE(testing::Message() << "crlf " << crlf << ", piece ends " << into << " bytes into the entry");
      const size_t filler = 65536 - old.size() - WithLineEnds("\r\n", crlf).size() - into;
      std::string log = old + std::string(filler, 'x') + WithLineEnds("\r\n", crlf) + shown +
                        std::string(70000, 'y') + WithLineEnds("\r\nOn 12-20-1990 at 10:00:00 -\r\n", crlf) + last;
      StreetFixture f;
      f.remote.dir.Write("SKULKTON.LOG", log);
      EXPECT_EQ(EntriesNaming(f.g.io, "12-18-1990", "JOHN Smith", "JOHN Smith"),
                (std::vector<std::string>{named, last}));
    }
  }
}

// The log is read back from its end to the last entry dated before his last
// call, wherever a piece of it ends in that entry's first line; what stands
// before that entry is not searched, so an entry out of time order there is
// not shown.
TEST(EntriesNamingTest, TheSearchStartsAfterTheLastEntryOlderThanHisLastCall) {
  const std::string out_of_order = "On 12-19-1990 at 09:00:00 -\r\nBOB Lee robbed JOHN Smith\r\n";
  const std::string older = "On 12-17-1990 at 10:00:00 -\r\nBOB Lee was seen stealing a Water Bed from JOHN Smith\r\n";
  const std::string named = "MARY Jones cleaned out JOHN Smith at baccarat";
  const std::string newer = "\r\nOn 12-19-1990 at 10:00:00 -\r\n" + named + "\r\n";
  for (size_t into = 0; into <= 27; ++into) {
    SCOPED_TRACE(testing::Message() << "the last piece begins " << into << " bytes into the older entry");
    const size_t filler = 65536 + into - older.size() - 2 - newer.size();
    StreetFixture f;
    f.remote.dir.Write("SKULKTON.LOG", out_of_order + older + std::string(filler, 'y') + "\r\n" + newer);
    EXPECT_EQ(EntriesNaming(f.g.io, "12-18-1990", "JOHN Smith", "JOHN Smith"), (std::vector<std::string>{named}));
  }
}

}  // namespace
}  // namespace street
