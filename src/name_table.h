// Numbers names in the order they are added and finds a name's number again:
// a compact open-addressing hash table over one buffer of all the names.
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

  std::size_t size() const { return hashes_.size(); }

 private:
  std::string_view NameAt(std::uint32_t number) const {
    return std::string_view(text_).substr(
        offsets_[number], offsets_[number + 1] - offsets_[number]);
  }
  void Grow(std::size_t slot_count);

  std::string text_;  // every name, one after the other
  std::vector<std::size_t> offsets_{
      0};  // name i: text_[offsets_[i], offsets_[i+1])
  std::vector<std::size_t> hashes_;   // per name
  std::vector<std::uint32_t> slots_;  // name number, or kMissing
};

}  // namespace lossless

#endif  // LOSSLESS_NAME_TABLE_H_
