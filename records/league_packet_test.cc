/*
 * Exercises packet writing and reading against fixed keys and one fixed packet text. A sample
 * packet is written and compared byte for byte with the expected body and its signature, then read
 * back by a second board whose rules are built in memory. Refusals are checked by altering the
 * body and signing it again, so that the reader gets past the signature and reaches the altered
 * field; edits made after signing test the signature itself. The expected reasons carry line
 * numbers, so they depend on the layout of the shared body.
 */
#include "records/league_packet.h"

#include <gtest/gtest.h>
#include <sodium.h>

#include <map>
#include <string>

#include "records/league_fixture.h"

namespace records {
namespace {

// Two members and an outsider: the rules below hand out public keys for the first two, while the
// third signs well-formed packets that no member made.
const SecretKey kAlphaKey = SeededKey(1);
const SecretKey kBetaKey = SeededKey(2);
const SecretKey kStrangerKey = SeededKey(3);

// Must stay in step with kAlphaBody, which is this packet written out. Ranks and levels here are
// the ones that belong to the scores, otherwise the round trip would not compare equal.
LeaguePacket AlphaPacket() {
  LeaguePacket p;
  p.league = "Dark";
  p.board = "ALPHA";
  p.day = DayNumber({2026, 12, 21});
  p.top = {{"Joe Crook", "Crime Lord", 5, 20}, {"Ann Dodger", "Prowler", 3, 13}, {"Bo Pick", "Thug", 0, 0}};
  p.lord = "Joe Crook";
  p.reign = 12;
  p.stories = {"The Boss' boys were seen re-possessing Bo Pick's car!"};
  return p;
}

const std::string kAlphaBody =
    "SKULKTON LEAGUE PACKET 1\n"
    "league\tDark\n"
    "board\tALPHA\n"
    "day\t20808\t12-21-2026\n"
    "top\t1\tJoe Crook\tCrime Lord\t5\t20\n"
    "top\t2\tAnn Dodger\tProwler\t3\t13\n"
    "top\t3\tBo Pick\tThug\t0\t0\n"
    "lord\tJoe Crook\t12\n"
    "story\tThe Boss' boys were seen re-possessing Bo Pick's car!\n";

// The receiving side: BETA, in the same league, knowing both members' keys. The default of 0 means
// nothing was accepted from ALPHA yet, so day 20808 counts as new.
PacketRules BetaRules(int last_alpha_day = 0) {
  PacketRules rules;
  rules.league = "Dark";
  rules.board = "BETA";
  rules.key_of = [](const std::string& board) -> std::optional<PublicKey> {
    if (board == "ALPHA") return PublicKeyOf(kAlphaKey);
    if (board == "BETA") return PublicKeyOf(kBetaKey);
    return std::nullopt;
  };
  // Captured by value, because the function object outlives this call.
  rules.last_day = [last_alpha_day](const std::string& board) { return board == "ALPHA" ? last_alpha_day : 0; };
  return rules;
}

// Changes the first match only. A missing `from` fails the test, so a case cannot go on with text
// it never altered; the guard also keeps replace() from throwing on npos.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

TEST(LeaguePacketTest, DayNumbersCountFrom1970BothWays) {
  struct Case {
    platform::Date date;
    int day;
  };
  // The dates sit around leap days: 1 March 1970 is 31 + 28 = 59, 2000 has a 29 February, and 2100
  // has none, which a plain every-fourth-year rule would get wrong by one.
  for (const Case& c : {Case{{1970, 1, 1}, 0}, Case{{1970, 3, 1}, 59}, Case{{2000, 2, 29}, 11016},
                        Case{{2026, 12, 21}, 20808}, Case{{2100, 3, 1}, 47541}}) {
    EXPECT_EQ(DayNumber(c.date), c.day) << platform::DateText(c.date);
    EXPECT_EQ(platform::DateText(DateOfDay(c.day)), platform::DateText(c.date));
  }
}

TEST(LeaguePacketTest, TheWriterGivesTheseLinesSignedByTheBoard) {
  std::string packet = WritePacket(AlphaPacket(), kAlphaKey);
  // Fatal on mismatch, since the substr below needs a packet at least as long as the body.
  ASSERT_EQ(packet.substr(0, kAlphaBody.size()), kAlphaBody);
  std::string sig_line = packet.substr(kAlphaBody.size());
  // Ten characters of "signature" and tab, 64 signature bytes as 128 hex digits, and the line end.
  // The fixed slices below rely on this size.
  ASSERT_EQ(sig_line.size(), 10 + 128 + 1u);
  EXPECT_EQ(sig_line.substr(0, 10), "signature\t");
  EXPECT_EQ(sig_line.back(), '\n');
  unsigned char signature[crypto_sign_BYTES];
  ASSERT_TRUE(FromHex(sig_line.substr(10, 128), signature, sizeof signature));
  PublicKey pk = PublicKeyOf(kAlphaKey);
  // The signature covers the body up to and including its last line end, not the signature line; 0
  // means it verifies.
  EXPECT_EQ(crypto_sign_verify_detached(signature, reinterpret_cast<const unsigned char*>(kAlphaBody.data()),
                                        kAlphaBody.size(), pk.data()),
            0);
  // Ed25519 signs the same bytes the same way: the whole file is fixed.
  EXPECT_EQ(packet, SignedWith(kAlphaBody, kAlphaKey));
}

TEST(LeaguePacketTest, TheReaderGivesBackWhatWasWritten) {
  PacketVerdict verdict = ReadPacket(WritePacket(AlphaPacket(), kAlphaKey), BetaRules());
  ASSERT_TRUE(verdict.accepted) << verdict.reason;
  EXPECT_EQ(verdict.packet, AlphaPacket());
  // A board without players or news still sends a valid packet: top and story lines may be missing
  // altogether, but the lord line stays, with "No_one" and a reign of 0.
  LeaguePacket empty = AlphaPacket();
  empty.top.clear();
  empty.stories.clear();
  empty.lord = "No_one";
  empty.reign = 0;
  verdict = ReadPacket(WritePacket(empty, kAlphaKey), BetaRules());
  ASSERT_TRUE(verdict.accepted) << verdict.reason;
  EXPECT_EQ(verdict.packet, empty);
}

TEST(LeaguePacketTest, TheWriterCleansAndCutsWhatItsOwnRecordsHold) {
  LeaguePacket p = AlphaPacket();
  // Rank and level are deliberately wrong: the writer takes both from the score, so 20 gives Crime
  // Lord 5 and 4 gives Robber 1. Escape and tab each become one blank, and the 40-byte name is cut
  // to 31.
  p.top = {{"Joe\x1b[2J\tCrook", "any", 9, 20}, {std::string(40, 'n'), "", 0, 4}};
  // The control byte turns into a blank at the end, which is then dropped, leaving "Lord".
  p.lord = "Lord\x07";
  // Five more than a packet carries; the surplus is left out, and 20 are read back.
  p.stories.assign(25, "x\ry");
  p.stories[0] = std::string(200, 's');
  std::string packet = WritePacket(p, kAlphaKey);
  EXPECT_NE(packet.find("top\t1\tJoe [2J Crook\tCrime Lord\t5\t20\n"), std::string::npos);
  EXPECT_NE(packet.find("top\t2\t" + std::string(31, 'n') + "\tRobber\t1\t4\n"), std::string::npos);
  EXPECT_NE(packet.find("lord\tLord\t12\n"), std::string::npos);
  EXPECT_NE(packet.find("story\t" + std::string(160, 's') + "\n"), std::string::npos);
  PacketVerdict verdict = ReadPacket(packet, BetaRules());
  ASSERT_TRUE(verdict.accepted) << verdict.reason;
  EXPECT_EQ(verdict.packet.stories.size(), 20u);
  EXPECT_EQ(verdict.packet.stories[1], "x y");
}

TEST(LeaguePacketTest, BadPacketsAreRefusedWithTheirReason) {
  const std::string good = SignedWith(kAlphaBody, kAlphaKey);
  std::string eleven = kAlphaBody, many_stories = kAlphaBody;
  for (int k = 4; k <= 11; ++k) {
    eleven = Replaced(eleven, "lord\t", "top\t" + std::to_string(k) + "\tBo Pick\tThug\t0\t0\nlord\t");
  }
  for (int k = 0; k < 20; ++k) many_stories += "story\tmore\n";
  struct Case {
    const char* what;
    std::string bytes;
    std::string reason;
    int last_alpha_day = 0;
  };
  // Cases signed again with ALPHA's key get past the signature and fail on the altered field.
  // Those edited after signing, or signed with another key, stop at the signature. Size, line end,
  // signature line, board id and membership are refused before that, so their reasons do not
  // mention the signature.
  const Case cases[] = {
      {"over 64 KB", good + std::string(kPacketLimit, '#'), "larger than 64 KB"},
      {"cut short", good.substr(0, good.size() - 1), "not a whole packet: no line end at its end"},
      {"unsigned", kAlphaBody, "no signature line at its end"},
      {"signature not hex", Replaced(good, "signature\t", "signature\tzz"), "no signature line at its end"},
      {"no board line", SignedWith(Replaced(kAlphaBody, "board\tALPHA", "boards\tALPHA"), kAlphaKey),
       "line 3: no board id"},
      {"a board id with a path", SignedWith(Replaced(kAlphaBody, "board\tALPHA", "board\t../x"), kAlphaKey),
       "line 3: no board id"},
      {"an unknown board", SignedWith(Replaced(kAlphaBody, "board\tALPHA", "board\tGAMMA"), kStrangerKey),
       "from GAMMA, which is no member of the league"},
      {"signed by another key", SignedWith(kAlphaBody, kStrangerKey), "the signature is not ALPHA's"},
      {"signed by another member", SignedWith(kAlphaBody, kBetaKey), "the signature is not ALPHA's"},
      {"a byte changed after signing", Replaced(good, "\t13\n", "\t14\n"), "the signature is not ALPHA's"},
      {"a story added after signing", Replaced(good, "signature", "story\tfake\nsignature"),
       "the signature is not ALPHA's"},
      {"another version", SignedWith(Replaced(kAlphaBody, "PACKET 1", "PACKET 2"), kAlphaKey),
       "line 1: not a packet of this version"},
      {"CR LF line ends", SignedWith(Replaced(kAlphaBody, "PACKET 1\n", "PACKET 1\r\n"), kAlphaKey),
       "line 1: not a packet of this version"},
      {"no league line", SignedWith(Replaced(kAlphaBody, "league\t", "legion\t"), kAlphaKey),
       "line 2: expected a league line"},
      {"a bad league name", SignedWith(Replaced(kAlphaBody, "league\tDark", "league\tDa rk"), kAlphaKey),
       "line 2: a bad league name"},
      {"a wrong league", SignedWith(Replaced(kAlphaBody, "league\tDark", "league\tLight"), kAlphaKey),
       "for the league Light, not Dark"},
      {"a day with a leading zero", SignedWith(Replaced(kAlphaBody, "\t20808\t", "\t020808\t"), kAlphaKey),
       "line 4: a bad day number"},
      {"a date not the day's", SignedWith(Replaced(kAlphaBody, "12-21-2026", "12-22-2026"), kAlphaKey),
       "line 4: a date that is not the day's"},
      {"a day line of three fields", SignedWith(Replaced(kAlphaBody, "12-21-2026", "12-21-2026\tx"), kAlphaKey),
       "line 4: a day line of 3 fields"},
      {"places out of order", SignedWith(Replaced(kAlphaBody, "top\t2\t", "top\t3\t"), kAlphaKey),
       "line 6: place 2 expected"},
      {"a rank not the score's", SignedWith(Replaced(kAlphaBody, "Prowler\t3\t13", "Prowler\t3\t20"), kAlphaKey),
       "line 6: a rank that is not the score's"},
      {"a negative score", SignedWith(Replaced(kAlphaBody, "\t0\t0\n", "\t0\t-1\n"), kAlphaKey),
       "line 7: a bad score"},
      {"control bytes in a name", SignedWith(Replaced(kAlphaBody, "Joe Crook\tCrime", "Joe\x1b[5mCrook\tCrime"), kAlphaKey),
       "line 5: a control byte in a name"},
      {"a tab inside a name", SignedWith(Replaced(kAlphaBody, "Joe Crook\tCrime", "Joe\tCrook\tCrime"), kAlphaKey),
       "line 5: a top line of 6 fields"},
      {"a name too long", SignedWith(Replaced(kAlphaBody, "Bo Pick", std::string(32, 'B')), kAlphaKey),
       "line 7: a name longer than 31"},
      {"an empty name", SignedWith(Replaced(kAlphaBody, "Bo Pick", ""), kAlphaKey), "line 7: an empty name"},
      {"eleven places", SignedWith(eleven, kAlphaKey), "line 15: more than ten places"},
      {"no lord line", SignedWith(Replaced(kAlphaBody, "lord\tJoe Crook\t12\n", ""), kAlphaKey),
       "line 8: expected a lord line"},
      {"a reign out of range", SignedWith(Replaced(kAlphaBody, "Crook\t12\n", "Crook\t99999\n"), kAlphaKey),
       "line 8: a bad reign"},
      {"control bytes in a story", SignedWith(Replaced(kAlphaBody, "Pick's car", "Pick's\x07 car"), kAlphaKey),
       "line 9: a control byte in a story"},
      {"21 stories", SignedWith(many_stories, kAlphaKey), "line 29: more than 20 stories"},
      {"a line of no known kind", SignedWith(kAlphaBody + "comment\thello\n", kAlphaKey),
       "line 10: a line of no known kind"},
      {"a replayed day", good, "day 20808 is not newer than day 20808, the last accepted from ALPHA", 20808},
      {"an old day", good, "day 20808 is not newer than day 20815, the last accepted from ALPHA", 20815},
  };
  for (const Case& c : cases) {
    PacketVerdict verdict = ReadPacket(c.bytes, BetaRules(c.last_alpha_day));
    EXPECT_FALSE(verdict.accepted) << c.what;
    EXPECT_EQ(verdict.reason, c.reason) << c.what;
  }
  // The same packet on the board that sent it.
  PacketRules own = BetaRules();
  // Key, signature and league all hold here, so only the sender's being the reader itself can
  // refuse it.
  own.board = "ALPHA";
  EXPECT_EQ(ReadPacket(good, own).reason, "from this board itself");
  // The lower edge of the day rule: 20808 after 20807 is accepted, while the table shows 20808
  // after 20808 refused.
  EXPECT_TRUE(ReadPacket(good, BetaRules(20807)).accepted);
}

TEST(LeaguePacketTest, LeagueWordsAreLettersAndDigits) {
  EXPECT_TRUE(IsLeagueWord("Ab12", 8));
  EXPECT_FALSE(IsLeagueWord("", 8));
  EXPECT_FALSE(IsLeagueWord("ABCDEFGHI", 8));
  // Ids become part of packet file names, so separators, dots and blanks must fail, and so must a
  // byte outside ASCII.
  for (const char* bad : {"a/b", "..", "a b", "a.b", "\xc4"}) EXPECT_FALSE(IsLeagueWord(bad, 8)) << bad;
  EXPECT_EQ(PacketFileName("ALPHA", 20808), "ALPHA20808.SKL");
}

}  // namespace
}  // namespace records
