#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/data_io.h"

namespace scenes {

// The park's two data files, supplied with the game and only read: the
// people who pass by and the goods they carry.
inline constexpr char kParkPeopleFileName[] = "SKULKMON";
inline constexpr char kParkItemsFileName[] = "SKULITEM";
inline constexpr int kParkPersonLength = 111;
inline constexpr int kParkItemLength = 34;
inline constexpr int kItemCategories = 5;

namespace park_field {
inline constexpr std::size_t kName = 0;          // text, 30
inline constexpr std::size_t kDescription = 30;  // text, 75
inline constexpr std::size_t kItems = 105;       // five bytes: item record numbers by category
inline constexpr std::size_t kLevel = 110;       // byte
inline constexpr std::size_t kItemName = 0;      // text, 30
inline constexpr std::size_t kItemValue = 30;    // money
}  // namespace park_field
inline constexpr std::size_t kParkNameWidth = 30;
inline constexpr std::size_t kParkDescriptionWidth = 75;

// One person as stored, texts with their padding.
struct ParkPerson {
  std::string Name, Description;
  std::array<int, kItemCategories> Items{};  // item record numbers, category 1 first
  int Level = 0;
};
// `raw` must be 111 bytes.
ParkPerson DecodeParkPerson(std::string_view raw);

struct ParkItem {
  std::string Name;  // 30 characters as stored
  float Value = 0;
};
// `raw` must be 34 bytes.
ParkItem DecodeParkItem(std::string_view raw);

// One of the two files, opened for reading; a missing file holds no records.
class ParkFile {
 public:
  ParkFile(platform::DataIo& io, const std::string& name, int record_length);
  // The whole records it holds.
  int Count();
  // Record n (1 to Count()).
  std::string Read(int n);

 private:
  platform::DataFile file_;
  int length_;
};

}  // namespace scenes
