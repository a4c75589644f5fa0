#include "dekompozicio.h"

#include <algorithm>
#include <cstring>
#include <numeric>

#include "line_reader.h"
#include "port.h"

namespace lossless {
namespace {

// The `avail` bytes (at most 8) from `at` on as a number, byte k in bits 8k
// to 8k + 7 and the bytes past them 0. The bytes from `begin` up to
// at + avail may be read.
inline std::uint64_t LoadUpTo8(const char* at, std::size_t avail,
                               const char* begin) {
  if (kLittleEndian) {
    if (avail == 8) return LoadUnaligned64(at);
    // The 8 bytes that end where these do, when the line has them: the end
    // of a line costs one load too.
    if (at + avail - begin >= 8) {
      return LoadUnaligned64(at + avail - 8) >> (8 * (8 - avail));
    }
  }
  std::uint64_t gathered = 0;
  for (std::size_t k = 0; k < avail; ++k) {
    gathered |= std::uint64_t{static_cast<unsigned char>(at[k])} << (8 * k);
  }
  return gathered;
}

// The place of the first "," among the 8 bytes of `bytes` (byte k in bits
// 8k to 8k + 7), or 8 when there is none. A 0 byte is no ",".
inline std::size_t FirstComma(std::uint64_t bytes) {
  // The lowest byte whose xor with "," is 0 (a borrow only marks bytes
  // above a zero byte).
  const std::uint64_t x = bytes ^ 0x2C2C2C2C2C2C2C2CULL;
  const std::uint64_t zero =
      (x - 0x0101010101010101ULL) & ~x & 0x8080808080808080ULL;
  if (zero == 0) return 8;
  return LowestBit(zero) / 8;
}

// The places that `list` keeps, or none.
NameIndex::Places* PlacesOf(ComponentList& list) {
  return list.placed ? &list.places : nullptr;
}

// A name added otherwise than by the reader: the places are not kept.
void StopPlacing(ComponentList& list) {
  list.placed = false;
  list.places = NameIndex::Places();
}

}  // namespace

NameIndex& dekompozicio::MutableNames() {
  // The tableau may hold the index; a change goes to a copy of its own.
  if (names_.use_count() > 1) names_ = std::make_shared<NameIndex>(*names_);
  rel_.reset();
  return *names_;
}

ComponentList& dekompozicio::MutableComponents() {
  if (components_.use_count() > 1)
    components_ = std::make_shared<ComponentList>(*components_);
  return *components_;
}

const dekompozicio::NameSet& dekompozicio::rel() const {
  if (rel_ == nullptr) {
    auto set = std::make_shared<NameSet>();
    for (const std::uint32_t id : names_->Sorted())
      set->emplace_hint(set->end(), names_->name(id));
    rel_ = std::move(set);
  }
  return *rel_;
}

bool dekompozicio::e(int i, std::string a) const {
  const Component held = component(i);
  return std::find(held.begin(), held.end(), std::string_view(a)) != held.end();
}

void dekompozicio::Keep(const TextBlock& block) { MutableNames().Keep(block); }

void dekompozicio::DropPlaces() { StopPlacing(MutableComponents()); }

void dekompozicio::AppendEcho(std::string_view piece) {
  AppendRun(echo_, piece);
}

// SplitNames(line), each name with its NameIndex::Key(), in one pass over
// the bytes, eight at a time: the key of a short name is gathered while its
// end is looked for. The batch's places and count are kept in locals while
// the line is split (through the batch itself, each name's count would be
// stored and loaded again: names' bytes may alias anything).
void dekompozicio::SplitAndKey(std::string_view line, LookUps& look_ups) {
  NameBatch* batch = &look_ups.batch();
  std::string_view* batch_names = batch->names.get();
  std::uint64_t* batch_keys = batch->keys.get();
  std::size_t count = batch->size;
  const auto add = [&](std::string_view name, std::uint64_t key) {
    batch_names[count] = name;
    batch_keys[count] = key;
    if (++count != batch->capacity) return;
    batch->size = count;
    look_ups.Submit();
    batch = &look_ups.batch();
    batch_names = batch->names.get();
    batch_keys = batch->keys.get();
    count = batch->size;
  };
  const char* at = line.data();
  const char* const end = at + line.size();
  while (at != end) {
    const char* const start = at;
    const std::size_t avail =
        std::min(static_cast<std::size_t>(end - at), std::size_t{8});
    const std::uint64_t bytes = LoadUpTo8(at, avail, line.data());
    const std::size_t first_comma = FirstComma(bytes);
    if (first_comma < avail || avail < 8) {
      // A name of at most 7 bytes, ended by a "," or by the line.
      const std::size_t length = std::min(first_comma, avail);
      const std::uint64_t mask = (std::uint64_t{1} << (8 * length)) - 1;
      add(std::string_view(start, length),
          NameIndex::ShortKey(bytes & mask, length));
      at += length;
    } else {
      // A long name.
      const auto* found = static_cast<const char*>(
          std::memchr(at + 8, ',', static_cast<std::size_t>(end - at - 8)));
      at = found == nullptr ? end : found;
      const std::string_view name(start, static_cast<std::size_t>(at - start));
      add(name, NameIndex::Key(name));
    }
    if (at == end) break;
    ++at;  // the ","; nothing after a last one is no name
  }
  batch->size = count;
}

void dekompozicio::AppendLine(std::string_view line, std::string_view raw) {
  NameIndex& index = MutableNames();
  ComponentList& list = MutableComponents();
  const std::size_t base = list.ids.size();
  // A line of n bytes holds at most n + 1 names.
  LookUps look_ups(index, list.ids, line.size() + 1, PlacesOf(list));
  SplitAndKey(line, look_ups);
  list.begins.push_back(static_cast<std::uint32_t>(base + look_ups.names()));
  AppendEchoLine(echo_, raw, {WithoutTrailingComma(line)});
  look_ups.Finish();
}

std::size_t dekompozicio::AppendCompleteLines(std::string_view lines) {
  NameIndex& index = MutableNames();
  ComponentList& list = MutableComponents();
  const std::size_t base = list.ids.size();
  LookUps look_ups(index, list.ids, lines.size() + 1, PlacesOf(list));
  const char* const begin = lines.data();
  const char* const end = begin + lines.size();
  const char* at = begin;
  // The lines from `own` on are their own echo so far, and go to it in one
  // piece.
  const char* own = begin;
  while (at != end) {
    const auto* feed = static_cast<const char*>(
        std::memchr(at, '\n', static_cast<std::size_t>(end - at)));
    const std::string_view raw(at, static_cast<std::size_t>(feed + 1 - at));
    const std::string_view line = LineOf(raw);
    if (EndsSection(line)) break;
    SplitAndKey(line, look_ups);
    list.begins.push_back(static_cast<std::uint32_t>(base + look_ups.names()));
    const std::string_view echo = WithoutTrailingComma(line);
    if (!IsOwnEchoStart(raw, echo)) {
      AppendEcho(std::string_view(own, static_cast<std::size_t>(at - own)));
      AppendEchoLine(echo_, raw, {echo});
      own = feed + 1;
    }
    at = feed + 1;
  }
  AppendEcho(std::string_view(own, static_cast<std::size_t>(at - own)));
  look_ups.Finish();
  return static_cast<std::size_t>(at - begin);
}

void dekompozicio::add_component(const std::vector<std::string>& names) {
  // The names joined by "," and a line end, in a block of their own; the
  // names are taken at their places, as a name may hold a ",".
  const std::size_t bytes =
      std::accumulate(names.begin(), names.end(), std::size_t{1},
                      [](std::size_t sum, const std::string& name) {
                        return sum + name.size() + 1;
                      });
  const TextBlock block = NewTextBlock(bytes);
  char* at = block.get();
  NameIndex& index = MutableNames();
  ComponentList& list = MutableComponents();
  StopPlacing(list);
  index.Keep(block);
  for (std::size_t k = 0; k < names.size(); ++k) {
    if (k > 0) *at++ = ',';
    names[k].copy(at, names[k].size());
    list.ids.push_back(index.FindOrAdd(std::string_view(at, names[k].size())));
    at += names[k].size();
  }
  *at++ = '\n';
  list.begins.push_back(static_cast<std::uint32_t>(list.ids.size()));
  AppendEcho(std::string_view(block.get(),
                              static_cast<std::size_t>(at - block.get())));
}

void dekompozicio::add_attribute(const std::string& name) {
  const TextBlock block = NewTextBlock(name.size() + 1);
  name.copy(block.get(), name.size());
  NameIndex& index = MutableNames();
  StopPlacing(MutableComponents());
  index.Keep(block);
  index.FindOrAdd(std::string_view(block.get(), name.size()));
}

// The text is taken by value, as the class has always published it.
// cppcheck-suppress passedByValue
int dekompozicio::comma(std::string s) const { return CountCommas(s); }

std::istream& operator>>(std::istream& in, dekompozicio& d) {
  ReadSection(
      in, [&d](const TextBlock& block) { d.Keep(block); },
      [&d](std::string_view line, std::string_view raw) {
        d.AppendLine(line, raw);
        return true;
      });
  return in;
}

std::ostream& operator<<(std::ostream& out, const dekompozicio& d) {
  for (const std::string_view run : d.echo_)
    out.write(run.data(), static_cast<std::streamsize>(run.size()));
  out << '\n';
  return out;
}

}  // namespace lossless
