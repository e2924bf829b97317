// The supplied price lists show the prices the shops charge.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "commerce/goods.h"
#include "tests/paths.h"

namespace commerce {
namespace {

// 60000 as "$60,000".
std::string DollarText(float price) {
  // The cast drops any cents.
  std::string digits = std::to_string(static_cast<long>(price));
  // Works from the right, so that a comma put in does not shift the places still to come: 1250000
  // becomes 1250,000 and then 1,250,000. Stopping above 0 keeps 100000 from getting a leading
  // comma.
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<size_t>(at), ",");
  return "$" + digits;
}

std::string SuppliedFile(const std::string& name) {
  // Binary mode keeps the CR LF line ends that the test searches for.
  std::ifstream file(testing_support::SourceDir() + "/game/" + name, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

TEST(PriceFilesTest, EveryLevelIsListedWithItsNameAndPrice) {
  for (Goods kind : {Goods::kBusiness, Goods::kFurniture, Goods::kCar, Goods::kHouse}) {
    const GoodsShop& shop = ShopOf(kind);
    std::string text = SuppliedFile(shop.price_file);
    // A file that could not be opened also reads as empty and stops the test here.
    ASSERT_FALSE(text.empty()) << shop.price_file;
    for (int level = 1; level <= kTopLevel; ++level) {
      std::string entry = std::to_string(level) + ".  " + ItemName(kind, level) + " ";
      size_t line_start = text.find(entry);
      ASSERT_NE(line_start, std::string::npos) << shop.price_file << " " << entry;
      std::string line = text.substr(line_start, text.find("\r\n", line_start) - line_start);
      // The spaces on both sides keep $1,000 from matching inside $1,000,000.
      EXPECT_NE(line.find(" " + DollarText(shop.prices[static_cast<size_t>(level - 1)]) + " "), std::string::npos)
          << shop.price_file << ": " << line;
    }
  }
}

}  // namespace
}  // namespace commerce
