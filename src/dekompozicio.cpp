#include "dekompozicio.h"

#include <algorithm>
#include <numeric>

#include "line_reader.h"

namespace lossless {
namespace {

constexpr std::string_view kLineEnd = "\n";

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

void dekompozicio::AppendEcho(std::string_view piece) {
  if (piece.empty()) return;
  if (!echo_.empty() &&
      echo_.back().data() + echo_.back().size() == piece.data()) {
    echo_.back() = std::string_view(echo_.back().data(),
                                    echo_.back().size() + piece.size());
  } else {
    echo_.push_back(piece);
  }
}

void dekompozicio::AppendLine(std::string_view line, std::string_view raw) {
  const Line one{line, raw};
  AppendLines(&one, 1);
}

void dekompozicio::AppendLines(const Line* lines, std::size_t count) {
  // First the names of all the lines and their keys, then their look-ups,
  // each slot fetched some look-ups ahead, so that the misses of the cache
  // overlap (within one line there are too few names for that).
  NameIndex& index = MutableNames();
  ComponentList& list = MutableComponents();
  batch_names_.clear();
  batch_keys_.clear();
  auto add = [this](std::string_view name) {
    batch_names_.push_back(name);
    batch_keys_.push_back(NameIndex::Key(name));
  };
  const std::size_t first = list.ids.size();
  for (std::size_t k = 0; k < count; ++k) {
    const std::string_view line = lines[k].line;
    const std::string_view raw = lines[k].raw;
    SplitNames(line, add);
    list.begins.push_back(
        static_cast<std::uint32_t>(first + batch_names_.size()));
    const std::string_view echo = WithoutTrailingComma(line);
    if (raw.size() == echo.size() + 1 && raw.back() == '\n') {
      AppendEcho(raw);
    } else {
      AppendEcho(echo);
      AppendEcho(kLineEnd);
    }
  }
  const std::size_t names = batch_names_.size();
  index.Reserve(names);
  list.ids.resize(first + names);
  constexpr std::size_t kAhead = 16;
  for (std::size_t k = 0; k < std::min(kAhead, names); ++k)
    index.Prefetch(batch_keys_[k]);
  for (std::size_t k = 0; k < names; ++k) {
    if (k + kAhead < names) index.Prefetch(batch_keys_[k + kAhead]);
    list.ids[first + k] = index.FindOrAdd(batch_names_[k], batch_keys_[k]);
  }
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
