#include "keyed_catalogue.h"

#include <gtest/gtest.h>

#include <cstddef>

namespace lossless {
namespace {

// A small catalogue of three keys, and translations of it that a slip in a
// .def file would make.
enum class Key { kRow, kCount, kPlain };

constexpr CatalogueEntry<Key> kModel[] = {
    {Key::kRow, "row {row} of {table}"},
    {Key::kCount, "{count} rows"},
    {Key::kPlain, "no places"},
};
// Right, in another order, with the places in another order and an
// article's place.
constexpr CatalogueEntry<Key> kReordered[] = {
    {Key::kPlain, "nincs hely"},
    {Key::kRow, "{table.az} {table} {row}. sora"},
    {Key::kCount, "{count} sor"},
};
// Two texts swapped between their keys.
constexpr CatalogueEntry<Key> kSwapped[] = {
    {Key::kRow, "{count} sor"},
    {Key::kCount, "{table} {row}. sora"},
    {Key::kPlain, "nincs hely"},
};
// A key given twice and another left out.
constexpr CatalogueEntry<Key> kTwice[] = {
    {Key::kRow, "{table} {row}. sora"},
    {Key::kRow, "{table} {row}. sora"},
    {Key::kPlain, "nincs hely"},
};
// A key left out.
constexpr CatalogueEntry<Key> kShort[] = {
    {Key::kRow, "{table} {row}. sora"},
    {Key::kCount, "{count} sor"},
};
// A place renamed, and a place dropped.
constexpr CatalogueEntry<Key> kRenamed[] = {
    {Key::kRow, "{table} {sor}. sora"},
    {Key::kCount, "{count} sor"},
    {Key::kPlain, "nincs hely"},
};
constexpr CatalogueEntry<Key> kDropped[] = {
    {Key::kRow, "{row}. sor"},
    {Key::kCount, "{count} sor"},
    {Key::kPlain, "nincs hely"},
};

// The check runs where the build runs it: at compile time.
static_assert(SameKeysAndPlaces(kModel, kReordered));
static_assert(!SameKeysAndPlaces(kModel, kSwapped));
static_assert(TextsByKey(kReordered)[static_cast<std::size_t>(Key::kCount)] ==
              "{count} sor");

TEST(KeyedCatalogueTest, CatchesEverySlipOfATranslation) {
  EXPECT_TRUE(SameKeysAndPlaces(kModel, kModel));
  EXPECT_TRUE(SameKeysAndPlaces(kModel, kReordered)) << "reordered";
  EXPECT_FALSE(SameKeysAndPlaces(kModel, kSwapped)) << "swapped pair";
  EXPECT_FALSE(SameKeysAndPlaces(kModel, kTwice)) << "a key twice";
  EXPECT_FALSE(SameKeysAndPlaces(kModel, kShort)) << "a key left out";
  EXPECT_FALSE(SameKeysAndPlaces(kModel, kRenamed)) << "a place renamed";
  EXPECT_FALSE(SameKeysAndPlaces(kModel, kDropped)) << "a place dropped";
}

TEST(KeyedCatalogueTest, TextsAreFoundByKeyWhateverTheOrder) {
  const auto texts = TextsByKey(kReordered);
  EXPECT_EQ(texts[static_cast<std::size_t>(Key::kRow)],
            "{table.az} {table} {row}. sora");
  EXPECT_EQ(texts[static_cast<std::size_t>(Key::kCount)], "{count} sor");
  EXPECT_EQ(texts[static_cast<std::size_t>(Key::kPlain)], "nincs hely");
}

}  // namespace
}  // namespace lossless
