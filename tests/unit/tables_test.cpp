#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "flat_map.h"
#include "name_table.h"

namespace lossless {
namespace {

TEST(NameTableTest, NumbersNamesInOrderAroundTheInlineLength) {
  // Names that differ only past the inline bytes, by length, or by a NUL.
  const std::vector<std::string> names = {
      "",
      "A",
      "ABCDEFGHIJ",
      "ABCDEFGHIJK",
      "ABCDEFGHIJKL",
      "ABCDEFGHIJKM",
      "ABCDEFGHIJKLMNOPQRSTUVWXYZ",
      std::string("A\0", 2),
      std::string("ABCDEFGHIJK\0", 12),
      "\xE9\xFF",
  };
  NameTable table;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const auto added = table.FindOrAdd(names[i]);
    EXPECT_TRUE(added.second) << i;
    EXPECT_EQ(added.first, i);
  }
  for (std::size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(table.Find(names[i]), i) << i;
    EXPECT_FALSE(table.FindOrAdd(names[i]).second) << i;
  }
  EXPECT_EQ(table.Find("ABCDEFGHIJKLM"), NameTable::kMissing);
  EXPECT_EQ(table.Find("B"), NameTable::kMissing);
  EXPECT_EQ(table.size(), names.size());
}

TEST(NameTableTest, KeepsEveryNameThroughGrowth) {
  NameTable table;
  table.Reserve(10);
  for (std::uint32_t i = 0; i < 100000; ++i) {
    ASSERT_EQ(table.FindOrAdd("name number " + std::to_string(i)).first, i);
  }
  for (std::uint32_t i = 0; i < 100000; i += 7) {
    ASSERT_EQ(table.Find("name number " + std::to_string(i)), i);
  }
  EXPECT_EQ(table.Find("name number 100000"), NameTable::kMissing);
}

TEST(FlatMapTest, StoresReplacesAndKeepsEveryKeyThroughGrowth) {
  FlatMap map;
  EXPECT_EQ(map.Find(0), FlatMap::kMissing);
  for (std::uint64_t i = 0; i < 100000; ++i)
    map.Put(i << 32 | (i * 7), static_cast<std::uint32_t>(i));
  map.Put(5ULL << 32 | 35, 12345);
  EXPECT_EQ(map.size(), 100000U);
  for (std::uint64_t i = 0; i < 100000; ++i) {
    const std::uint32_t expected =
        i == 5 ? 12345 : static_cast<std::uint32_t>(i);
    ASSERT_EQ(map.Find(i << 32 | (i * 7)), expected) << i;
  }
  EXPECT_EQ(map.Find(1), FlatMap::kMissing);
}

}  // namespace
}  // namespace lossless
