#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <random>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "families.h"
#include "flat_map.h"
#include "large_array.h"
#include "name_index.h"
#include "resolve.h"
#include "test_support.h"

namespace lossless {
namespace {

// Names that no component holds, as dependencies name them: numbered after
// the decomposition's names in the order they first come, each once.
TEST(ResolveTest, NumbersUnknownNamesAfterTheDecompositionsInOrder) {
  const std::vector<std::string> unknown = {
      "",
      "B",
      "ABCDEFGHIJ",
      "ABCDEFGHIJK",
      "ABCDEFGHIJKLMNOPQRSTUVWXYZ",
      std::string("A\0", 2),
      std::string("ABCDEFGHIJK\0", 12),
      "\xE9\xFF",
  };
  std::string text = "A,C\nC,D\n\n";
  for (const std::string& name : unknown)
    text.append(name).append(",A->").append(name).append(",D\n");
  dekompozicio d;
  fuggosegek f;
  ReadText(text, d, f);
  const Resolution r = Resolve(d, f);
  ASSERT_EQ(r.attribute_columns, 3U);
  EXPECT_EQ(r.columns, 3U + unknown.size());
  for (std::size_t i = 0; i < unknown.size(); ++i) {
    const std::uint32_t column = r.ColumnOf(unknown[i]);
    EXPECT_EQ(column, 3U + i) << i;
    EXPECT_TRUE(r.IsUnknown(column)) << i;
    // Both sides name it; on the right it changes nothing.
    const Resolution::Dependency dep = r.dependencies[i];
    EXPECT_EQ(std::vector<std::uint32_t>(dep.left.begin(), dep.left.end()),
              (std::vector<std::uint32_t>{0, column}))
        << i;
    EXPECT_EQ(std::vector<std::uint32_t>(dep.right.begin(), dep.right.end()),
              (std::vector<std::uint32_t>{2}))
        << i;
  }
  EXPECT_EQ(r.ColumnOf("C"), 1U);
  EXPECT_EQ(r.ColumnOf("ABCDEFGHIJKL"), Resolution::kMissing);
  // The same once the decomposition's table is released.
  d.ReleaseNameTable();
  EXPECT_EQ(r.ColumnOf("D"), 2U);
  EXPECT_EQ(r.ColumnOf("E"), Resolution::kMissing);
}

// Names as views into one kept block of text.
struct IndexedNames {
  NameIndex index;
  std::vector<std::string_view> views;

  explicit IndexedNames(const std::vector<std::string>& names) {
    const std::size_t bytes =
        std::accumulate(names.begin(), names.end(), std::size_t{1},
                        [](std::size_t sum, const std::string& name) {
                          return sum + name.size();
                        });
    const TextBlock block = NewTextBlock(bytes);
    index.Keep(block);
    char* at = block.get();
    for (const std::string& name : names) {
      name.copy(at, name.size());
      views.emplace_back(at, name.size());
      at += name.size();
    }
  }
};

TEST(NameIndexTest, NumbersNamesAroundTheExactKeyLength) {
  // Names that differ only in their 8th byte or later, by length, or by a
  // NUL, on both sides of the 7 bytes that make an exact key.
  const std::vector<std::string> names = {
      "",
      "A",
      "ABCDEFG",
      "ABCDEFGH",
      "ABCDEFGI",
      "ABCDEFGHIJKLMNOP",
      std::string("A\0", 2),
      std::string("ABCDEFG\0", 8),
      "\xE9\xFF",
  };
  IndexedNames indexed(names);
  for (std::size_t i = 0; i < names.size(); ++i)
    EXPECT_EQ(indexed.index.FindOrAdd(indexed.views[i]), i) << i;
  for (std::size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(indexed.index.Find(names[i]), i) << i;
    EXPECT_EQ(indexed.index.FindOrAdd(indexed.views[i]), i) << i;
    EXPECT_EQ(indexed.index.name(static_cast<std::uint32_t>(i)), names[i]);
  }
  EXPECT_EQ(indexed.index.Find("ABCDEF"), NameIndex::kMissing);
  EXPECT_EQ(indexed.index.Find("ABCDEFGHIJKLMNOQ"), NameIndex::kMissing);
  EXPECT_EQ(indexed.index.size(), names.size());
}

TEST(NameIndexTest, ReleasedTableIsBuiltAgainOnTheNextLookUp) {
  std::vector<std::string> names;
  names.reserve(3000);
  for (int i = 0; i < 3000; ++i)
    names.push_back(i % 2 == 0 ? "N" + std::to_string(i)
                               : "a longer name number " + std::to_string(i));
  IndexedNames indexed(names);
  for (std::size_t i = 0; i < 2000; ++i)
    ASSERT_EQ(indexed.index.FindOrAdd(indexed.views[i]), i) << i;
  indexed.index.ReleaseTable();
  EXPECT_EQ(indexed.index.Find(names[1999]), 1999U);
  EXPECT_EQ(indexed.index.Find(names[2000]), NameIndex::kMissing);
  indexed.index.ReleaseTable();
  // Adding goes on with the next numbers, and finds the old names again.
  for (std::size_t i = 0; i < names.size(); ++i)
    ASSERT_EQ(indexed.index.FindOrAdd(indexed.views[i]), i) << i;
  EXPECT_EQ(indexed.index.size(), names.size());
}

TEST(NameIndexTest, RanksFollowUnsignedBytesThroughGrowth) {
  // Many names sharing long prefixes, with NUL and high bytes, so that the
  // radix sort of the first 8 bytes leaves runs to be sorted in full.
  std::mt19937 rng(11);
  const char alphabet[] = {'\0', 'A', 'B', 'a', '\x7F', '\x80', '\xE9', '\xFF'};
  std::vector<std::string> names;
  for (int i = 0; i < 20000; ++i) {
    std::string name = i % 3 == 0 ? "PREFIXPREFIX" : "";
    const int length = std::uniform_int_distribution<int>(0, 12)(rng);
    for (int k = 0; k < length; ++k)
      name += alphabet[std::uniform_int_distribution<int>(0, 7)(rng)];
    names.push_back(name);
  }
  IndexedNames indexed(names);
  for (const std::string_view view : indexed.views)
    indexed.index.FindOrAdd(view);
  std::vector<std::string> distinct = names;
  std::sort(distinct.begin(), distinct.end());
  distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
  ASSERT_EQ(indexed.index.size(), distinct.size());
  const std::vector<std::uint32_t> sorted = indexed.index.Sorted();
  for (std::size_t k = 0; k < distinct.size(); ++k) {
    ASSERT_EQ(indexed.index.name(sorted[k]), distinct[k]) << k;
    ASSERT_EQ(indexed.index.Ranks()[sorted[k]], k) << k;
  }
}

// Random operations on a LargeArray and on a std::vector side by side,
// through sizes on both sides of the mapped blocks (which start out zero
// and grow without copying): the arrays must always hold the same values,
// also where a zero fill is skipped on memory that was written before.
TEST(LargeArrayTest, KeepsTheValuesOfAVectorThroughGrowthAndReuse) {
  std::mt19937 rng(5);
  LargeArray<std::uint32_t> array;
  std::vector<std::uint32_t> model;
  auto pick = [&rng](std::size_t bound) {
    return std::uniform_int_distribution<std::size_t>(0, bound)(rng);
  };
  for (int step = 0; step < 400; ++step) {
    switch (pick(6)) {
      case 0: {  // many pushes, across the mapped size now and then
        const std::size_t count = pick(1) == 0 ? pick(100) : pick(400000);
        for (std::size_t k = 0; k < count; ++k) {
          const auto value = static_cast<std::uint32_t>(rng());
          array.push_back(value);
          model.push_back(value);
        }
        break;
      }
      case 1: {  // grow or shrink with zeros
        const std::size_t count = pick(600000);
        array.resize(count);
        model.resize(count);
        break;
      }
      case 2: {  // grow or shrink with a value
        const std::size_t count = pick(600000);
        array.resize(count, 7);
        model.resize(count, 7);
        break;
      }
      case 3: {  // start again, with zeros or not
        const std::size_t count = pick(600000);
        const std::uint32_t value = pick(1) == 0 ? 0 : 9;
        array.assign(count, value);
        model.assign(count, value);
        break;
      }
      case 4:
        array.clear();
        model.clear();
        break;
      case 5: {  // a copy, kept, and the old array swapped away
        LargeArray<std::uint32_t> copy(array);
        LargeArray<std::uint32_t>(pick(1000), 3).swap(array);
        array = copy;
        break;
      }
      default:
        array.reserve(pick(800000));
        break;
    }
    ASSERT_EQ(array.size(), model.size()) << step;
    ASSERT_TRUE(std::equal(model.begin(), model.end(), array.begin())) << step;
  }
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

// Keys that all land in one slot under a multiplicative hash with the
// golden-ratio multiplier: the map must trade it for the run's own and keep
// every key.
TEST(FlatMapTest, KeysChosenToMeetAreAllKept) {
  // The inverse of the multiplier modulo 2^64, by Newton's iteration.
  const std::uint64_t multiplier = 0x9E3779B97F4A7C15ULL;
  std::uint64_t inverse = multiplier;
  for (int k = 0; k < 6; ++k) inverse *= 2 - multiplier * inverse;
  ASSERT_EQ(inverse * multiplier, 1U);
  FlatMap map;
  for (std::uint32_t i = 1; i <= 5000; ++i) map.Put(inverse * i, i);
  for (std::uint32_t i = 1; i <= 5000; i += 2) map.Erase(inverse * i);
  EXPECT_EQ(map.size(), 2500U);
  for (std::uint32_t i = 1; i <= 5000; ++i)
    ASSERT_EQ(map.Find(inverse * i), i % 2 == 0 ? i : FlatMap::kMissing) << i;
}

// Names chosen to share a bucket under the golden-ratio multiplier get
// their numbers in order and are found again, as the table trades the
// multiplier for the run's own.
TEST(NameIndexTest, NamesChosenToMeetAreAllFound) {
  std::vector<std::string> names;
  std::istringstream lines(families::Collide(3000));
  for (std::string line; std::getline(lines, line);) names.push_back(line);
  ASSERT_EQ(names.size(), 3000U);
  IndexedNames indexed(names);
  for (std::size_t i = 0; i < names.size(); ++i)
    ASSERT_EQ(indexed.index.FindOrAdd(indexed.views[i]), i) << i;
  for (std::size_t i = 0; i < names.size(); ++i)
    ASSERT_EQ(indexed.index.Find(names[i]), i) << i;
}

// Keys put and taken out at random, many of them in long runs of slots,
// against a model.
TEST(FlatMapTest, EraseKeepsTheOtherKeysFindable) {
  std::mt19937_64 rng(7);
  FlatMap map;
  std::unordered_map<std::uint64_t, std::uint32_t> model;
  for (std::uint32_t step = 0; step < 200000; ++step) {
    const std::uint64_t key = rng() % 3000;
    if (rng() % 3 == 0) {
      map.Erase(key);
      model.erase(key);
    } else {
      map.Put(key, step);
      model[key] = step;
    }
    if (step % 1000 != 0) continue;
    ASSERT_EQ(map.size(), model.size()) << step;
    for (std::uint64_t k = 0; k < 3000; ++k) {
      const auto found = model.find(k);
      ASSERT_EQ(map.Find(k),
                found == model.end() ? FlatMap::kMissing : found->second)
          << step << " " << k;
    }
  }
}

}  // namespace
}  // namespace lossless
