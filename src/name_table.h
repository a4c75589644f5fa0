// Numbers names in the order they are added and finds a name's number again:
// an open-addressing hash table whose slots hold short names inline, so that
// most look-ups touch one cache line.
#ifndef LOSSLESS_NAME_TABLE_H_
#define LOSSLESS_NAME_TABLE_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lossless {

class NameTable {
 public:
  static constexpr std::uint32_t kMissing = UINT32_MAX;

  /// Makes room for `count` names in all without growing.
  void Reserve(std::size_t count);

  /// The number of `name` (its position among the added names, from 0), or
  /// kMissing.
  std::uint32_t Find(std::string_view name) const;

  /// The number of `name`, added first if it is new; `.second` tells
  /// whether it was added.
  std::pair<std::uint32_t, bool> FindOrAdd(std::string_view name);

  std::size_t size() const { return offsets_.size() - 1; }

 private:
  static constexpr std::size_t kInline = 11;
  static constexpr std::uint8_t kLong = 0xFF;

  // A name of at most kInline bytes is held whole in its slot; a longer one
  // by its first kInline bytes there and whole in text_.
  struct Slot {
    std::uint32_t number = kMissing;
    std::uint8_t length = 0;  // the name's length, or kLong
    char bytes[kInline] = {};
  };

  static Slot MakeKey(std::string_view name);
  bool Matches(const Slot& slot, const Slot& key, std::string_view name) const;
  std::size_t Probe(const Slot& key, std::string_view name,
                    std::size_t hash) const;
  void Grow(std::size_t slot_count);

  // The long names, one after another: name i, when long, is
  // text_[offsets_[i], offsets_[i + 1]).
  std::string text_;
  std::vector<std::size_t> offsets_{0};
  std::vector<std::size_t> hashes_;  // per name
  std::vector<Slot> slots_;
};

}  // namespace lossless

#endif  // LOSSLESS_NAME_TABLE_H_
