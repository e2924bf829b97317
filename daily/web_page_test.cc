/*
 * Compares the rendered page and JSON document with expected text, and checks the two text
 * converters on awkward characters. SmallCity gives a plain city outside any league for the exact
 * comparisons, and a second, hand-built city covers the empty lists and the league. No files or
 * clock are involved, since the renderers work from the CityPage alone.
 */
#include "daily/web_page.h"

#include <gtest/gtest.h>

#include "daily/web_text.h"

namespace daily {
namespace {

// Only two of the ten places are filled, so the exact texts also prove that the rest are left out.
// The news has a blank line and apostrophes, which the two formats treat differently.
CityPage SmallCity() {
  CityPage page;
  page.board = "Night Owl BBS";
  page.stamp = {"12-24-1990", "06:05:09"};
  page.top[0] = {"Vera Cole", "Crime Lord", 5};
  page.top[1] = {"Ivy Stone", "Thug", 0};
  page.all_time = {"Dale Finch", 12};
  page.news = {"A guild member, hired by Ivy Stone, stole $ 500 from Vera Cole!", "",
               "The Boss' boys were seen re-possessing Dale Finch's car!"};
  return page;
}

// The page with its style sheet taken out, and the style sheet.
std::pair<std::string, std::string> SplitStyle(const std::string& html) {
  // Both tags stay in the page and only the text between them is taken out: "ab<style>X</style>"
  // gives "ab<style></style>" and "X". If a tag is missing the whole page comes back, and the
  // comparison then shows it.
  size_t open = html.find("<style>"), close = html.find("</style>");
  if (open == std::string::npos || close == std::string::npos) return {html, ""};
  // The length of "<style>", which moves `open` to the first character of the style sheet.
  open += 7;
  return {html.substr(0, open) + html.substr(close), html.substr(open, close - open)};
}

// The style sheet is left out of the exact comparison, so a change of colours does not break it.
TEST(WebPage, SmallCityByteForByte) {
  auto [html, style] = SplitStyle(WebPageHtml(SmallCity()));
  EXPECT_EQ(html,
            "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
            "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
            "<title>Skulkton Door at Night Owl BBS</title>\n<style></style>\n</head>\n<body>\n"
            "<h1>Skulkton Door</h1>\n<p class=\"board\">Night Owl BBS</p>\n"
            "<p class=\"asof\">As of 12-24-1990 at 06:05:09</p>\n"
            "<h2>The Top Ten Most Wanted List</h2>\n<ol>\n"
            "<li><span class=\"name\">Vera Cole</span> <span class=\"l5\">Crime Lord (5)</span></li>\n"
            "<li><span class=\"name\">Ivy Stone</span> <span class=\"l0\">Thug (0)</span></li>\n"
            "</ol>\n"
            "<h2>The Most Feared Criminal Of All Time</h2>\n"
            "<p><span class=\"lord\">Dale Finch</span> who reigned<span class=\"days\"> 12</span> days as Crime "
            "Lord!</p>\n"
            "<h2>The Dailey Crime Scene Post</h2>\n"
            "<pre>A guild member, hired by Ivy Stone, stole $ 500 from Vera Cole!\n\n"
            "The Boss&#39; boys were seen re-possessing Dale Finch&#39;s car!\n</pre>\n"
            "</body>\n</html>\n");
  // Self-contained and no wider than the game's own screen.
  EXPECT_NE(style.find("max-width:80ch"), std::string::npos);
  // Each of these would mean that the style sheet loads something from elsewhere.
  for (const char* outside : {"url(", "@import", "http"}) EXPECT_EQ(style.find(outside), std::string::npos);
}

// The apostrophes stand as they are in JSON, where the page has &#39;, and the blank line of news
// stays as an empty string.
TEST(WebPage, SmallCityJsonByteForByte) {
  EXPECT_EQ(WebPageJson(SmallCity()),
            "{\"version\":1,\"board\":\"Night Owl BBS\",\"as_of\":\"1990-12-24T06:05:09\",\n"
            "\"most_wanted\":[\n"
            "{\"place\":1,\"name\":\"Vera Cole\",\"rank\":\"Crime Lord\",\"level\":5},\n"
            "{\"place\":2,\"name\":\"Ivy Stone\",\"rank\":\"Thug\",\"level\":0}],\n"
            "\"all_time\":{\"name\":\"Dale Finch\",\"days\":12},\n"
            "\"news\":[\n"
            "\"A guild member, hired by Ivy Stone, stole $ 500 from Vera Cole!\",\n"
            "\"\",\n"
            "\"The Boss' boys were seen re-possessing Dale Finch's car!\"],\n"
            "\"league\":null}\n");
}

// Has no players, no all-time reign and no news, so each of those sections shows its empty form
// while the league's is filled.
TEST(WebPage, AnEmptyCityInALeague) {
  CityPage page;
  page.stamp = {"01-02-1991", "00:00:00"};
  // Against this day the owl board, heard from at 7670, is one day behind and not silent, while
  // the bat board at 7660 is 11 days behind and is.
  page.today = 7671;
  records::LeagueStanding owl, bat;
  // The angle brackets must be escaped in HTML and left alone in JSON.
  owl.id = "OWL", owl.name = "Owl <1>", owl.day = 7670, owl.date = "01-01-1991", owl.lord = "Vera Cole";
  owl.reign = 3;
  // No lord is set, so this board shows "none yet" on the page and null in JSON.
  bat.id = "BAT", bat.name = "Bat", bat.day = 7660, bat.date = "12-22-1990";
  page.league = {owl, bat};
  // Both the id and the name of the board are given because the JSON shows "BAT" and the page
  // "Bat".
  page.league_wanted = {{{"Ivy Stone", "Thief", 2, 9}, "BAT", "Bat"}};
  std::string html = WebPageHtml(page);
  EXPECT_NE(html.find("<ol>\n</ol>\n"), std::string::npos);
  EXPECT_NE(html.find("<p>This town is not bad enough ... yet!</p>"), std::string::npos);
  EXPECT_NE(html.find("<h2>The League's Most Wanted</h2>\n<ol>\n"
                      "<li><span class=\"name\">Ivy Stone</span> of <span class=\"board\">Bat</span> "
                      "<span class=\"l2\">Thief (2)</span></li>\n</ol>\n"),
            std::string::npos)
      << html;
  EXPECT_NE(html.find("<tr><td>Owl &lt;1&gt;</td><td>Vera Cole, 3 days</td><td>01-01-1991</td></tr>\n"
                      "<tr class=\"silent\"><td>Bat</td><td>none yet</td><td>12-22-1990 (silent 11 days)</td>"
                      "</tr>\n</table>\n"),
            std::string::npos)
      << html;
  EXPECT_NE(WebPageJson(page).find(
                "\"most_wanted\":[],\n\"all_time\":null,\n\"news\":[],\n\"league\":{\"boards\":[\n"
                "{\"id\":\"OWL\",\"name\":\"Owl <1>\",\"crime_lord\":\"Vera Cole\",\"reign\":3,"
                "\"last_packet\":\"01-01-1991\",\"silent_days\":0},\n"
                "{\"id\":\"BAT\",\"name\":\"Bat\",\"crime_lord\":null,\"reign\":0,"
                "\"last_packet\":\"12-22-1990\",\"silent_days\":11}],\n"
                "\"most_wanted\":[\n{\"place\":1,\"name\":\"Ivy Stone\",\"board\":\"BAT\",\"rank\":\"Thief\","
                "\"level\":2}]}}\n"),
            std::string::npos)
      << WebPageJson(page);
}

TEST(WebText, PlayersTextsAreOnlyEverText) {
  struct Case {
    std::string pc, html, json;
  };
  // The third text needs its length of 12, as a plain literal would end at the zero byte. In the
  // last one the literal is split after \xe1 because the "e" of "eta" would be read as a further
  // hex digit. There 0x82 and 0xe1 are PC codes that become two UTF-8 bytes each, and 0x7f turns
  // into a sign in HTML but stays one byte in JSON.
  const Case kCases[] = {
      {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;", "\"<script>alert(1)</script>\""},
      {"Tom & \"Jerry\" O'Neil", "Tom &amp; &quot;Jerry&quot; O&#39;Neil", "\"Tom & \\\"Jerry\\\" O'Neil\""},
      {std::string("Esc\x1b[2Jape\0d", 12), "Esc\xe2\x86\x90[2Jape d", "\"Esc\\u001b[2Jape\\u0000d\""},
      {"back\\slash\ttab", "back\\slash\xe2\x97\x8btab", "\"back\\\\slash\\u0009tab\""},
      {"Jos\x82 \xe1" "eta \x7f", "Jos\xc3\xa9 \xc3\x9f" "eta \xe2\x8c\x82", "\"Jos\xc3\xa9 \xc3\x9f" "eta \x7f\""},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(HtmlText(c.pc), c.html) << c.pc;
    EXPECT_EQ(JsonString(c.pc), c.json) << c.pc;
  }
}

}  // namespace
}  // namespace daily
