#include "input_check.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <numeric>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "charset.h"
#include "component_links.h"
#include "hash_seed.h"
#include "line_forms.h"
#include "port.h"
#include "quote.h"

namespace lossless {
namespace {

// What a byte tells of the name that holds it.
enum ByteClass : std::uint8_t {
  kBracket = 1,      // { } ( ) ;
  kHigh = 2,         // 0x80 and up: not ASCII
  kNotCapital = 4,   // anything but A to Z
  kSchemaMark = 8,   // ( or =, as in R(A,B) and R = AB
  kCommentMark = 16  // # % /, which may start a comment line
};

constexpr std::array<std::uint8_t, 256> MakeClasses() {
  std::array<std::uint8_t, 256> classes{};
  for (int byte = 0; byte < 256; ++byte) {
    std::uint8_t c = 0;
    if (byte < 'A' || byte > 'Z') c |= kNotCapital;
    if (byte >= 0x80) c |= kHigh;
    if (byte == '{' || byte == '}' || byte == '(' || byte == ')' || byte == ';')
      c |= kBracket;
    if (byte == '(' || byte == '=') c |= kSchemaMark;
    if (byte == '#' || byte == '%' || byte == '/') c |= kCommentMark;
    classes[static_cast<std::size_t>(byte)] = c;
  }
  return classes;
}

constexpr std::array<std::uint8_t, 256> kClasses = MakeClasses();

std::uint8_t ClassesOf(std::string_view name) {
  return std::accumulate(
      name.begin(), name.end(), std::uint8_t{0},
      [](std::uint8_t classes, char byte) {
        return static_cast<std::uint8_t>(
            classes | kClasses[static_cast<unsigned char>(byte)]);
      });
}

bool IsBlank(char byte) { return byte == ' ' || byte == '\t'; }

bool IsCapitalRun(std::string_view name, std::uint8_t classes) {
  return name.size() >= 2 && (classes & kNotCapital) == 0;
}

// IsCapitalRun(name, ClassesOf(name)), which stops at the first byte that
// is not a capital; most names are told by their second byte.
bool IsCapitalRunName(std::string_view name) {
  const auto capital = [](char c) { return c >= 'A' && c <= 'Z'; };
  if (name.size() < 2 || !capital(name[1]) || !capital(name[0])) return false;
  for (std::size_t k = 2; k < name.size(); ++k) {
    if (!capital(name[k])) return false;
  }
  return true;
}

constexpr std::uint64_t Lanes(std::uint8_t byte) {
  return 0x0101010101010101ULL * byte;
}

// Bit 7 of a byte is set for a byte below "0", from ":" to "@" or above
// "z" (the bytes that some check below looks for) in the 8 bytes of `w`.
// For a byte below 0x80, adding 0x80 - b sets bit 7 exactly for the bytes
// from b on, and carries into no other byte; a byte of 0x80 and up is odd
// in itself.
inline std::uint64_t OddLanes(std::uint64_t w) {
  return w | ~(w + Lanes(0x80 - '0')) |
         ((w + Lanes(0x80 - ':')) & ~(w + Lanes(0x80 - 'A'))) |
         (w + Lanes(0x80 - '{'));
}

// Bit 7 of some byte is set for a name that holds an odd byte (OddLanes).
// Looks at eight bytes at a time, some of them twice; a short name is
// filled up with "0", and only the name's own bytes are loaded.
inline std::uint64_t OddBytes(std::string_view name) {
  const char* at = name.data();
  const std::size_t size = name.size();
  std::uint32_t low = 0x30303030U;
  std::uint32_t high = 0x30303030U;
  if (size >= 4 && size <= 8) {
    std::memcpy(&low, at, 4);
    std::memcpy(&high, at + size - 4, 4);
  } else if (size > 8) {
    std::uint64_t odd = OddLanes(LoadUnaligned64(at + size - 8));
    for (std::size_t k = 0; k + 8 < size; k += 8)
      odd |= OddLanes(LoadUnaligned64(at + k));
    return odd;
  } else if (size >= 2) {
    std::uint16_t first = 0;
    std::uint16_t last = 0;
    std::memcpy(&first, at, 2);
    std::memcpy(&last, at + size - 2, 2);
    low = first | 0x30300000U;
    high = last | 0x30300000U;
  } else if (size == 1) {
    low = 0x30303000U | static_cast<unsigned char>(at[0]);
  }
  return OddLanes(std::uint64_t{low} | std::uint64_t{high} << 32);
}

// The bytes [at, at + 4) and [at + size - 4, at + size) of a name of 4 to 8
// bytes, or [at, at + 2) and [at + size - 2, at + size) of one of 2 or 3,
// as one number: the name's bytes, some of them twice, and only its own.
std::uint64_t Ends(const char* at, std::size_t size) {
  if (size >= 4) {
    std::uint32_t low = 0;
    std::uint32_t high = 0;
    std::memcpy(&low, at, 4);
    std::memcpy(&high, at + size - 4, 4);
    return std::uint64_t{low} | std::uint64_t{high} << 32;
  }
  std::uint16_t low = 0;
  std::uint16_t high = 0;
  std::memcpy(&low, at, 2);
  std::memcpy(&high, at + size - 2, 2);
  return std::uint64_t{low} | std::uint64_t{high} << 16;
}

// a == b, without a look at the bytes where both are the same bytes; a
// name of up to 8 bytes is compared without a call.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  if (a.data() == b.data()) return true;
  const std::size_t size = a.size();
  if (size > 8) return a == b;
  if (size >= 2) return Ends(a.data(), size) == Ends(b.data(), size);
  return size == 0 || a[0] == b[0];
}

bool HasOddByte(std::string_view name) {
  return (OddBytes(name) & Lanes(0x80)) != 0;
}

// True when none of the names [first, last) has an odd byte; a plain loop
// for the few names of a dependency.
bool NoneOdd(const std::string_view* first, const std::string_view* last) {
  for (; first != last; ++first) {
    if (HasOddByte(*first)) return false;
  }
  return true;
}

// True for a name that some check below has to look at.
bool NeedsALook(std::string_view name, std::uint8_t classes) {
  return (classes & (kBracket | kHigh | kSchemaMark | kCommentMark)) != 0 ||
         (!name.empty() && (IsBlank(name.front()) || IsBlank(name.back()))) ||
         IsCapitalRun(name, classes);
}

// The run's seeded hash of a name (see hash_seed.h).
struct ViewHash {
  std::size_t operator()(std::string_view name) const {
    return static_cast<std::size_t>(HashBytes(name));
  }
};

std::string Quoted(std::string_view name) {
  return QuoteName(std::string(name));
}

// "B,C" for "BC": the letters of a run joined by ",".
std::string Separated(std::string_view run) {
  std::string letters;
  for (const char letter : run) {
    if (!letters.empty()) letters += ',';
    letters += letter;
  }
  return letters;
}

// A count of letters in the warning `message`, in words up to ten.
void PutCount(std::size_t count, Message* message) {
  static const Msg kWords[] = {Msg::count_2, Msg::count_3, Msg::count_4,
                               Msg::count_5, Msg::count_6, Msg::count_7,
                               Msg::count_8, Msg::count_9, Msg::count_10};
  if (count >= 2 && count <= 10) {
    message->words.emplace_back("count", kWords[count - 2]);
  } else {
    message->fills.emplace_back("count", std::to_string(count));
  }
}

// The warning about the capital run `run` beside its one-letter names.
Message LetterRun(std::string_view run) {
  Message message{Msg::letter_run,
                  {{"run", Quoted(run)}, {"separated", Separated(run)}},
                  {}};
  PutCount(run.size(), &message);
  return message;
}

// The name warnings, each once per name and kind.
enum class NameKind { kBlank, kBracket, kLetterRun, kNotHeld };

// A warning before its text is made: what its text needs. Only the warnings
// that are shown are made into messages, so that an input with a warning
// for each of its many names costs little more than a quiet run.
struct Pending {
  Pending(std::size_t at, Msg message_key) : line(at), key(message_key) {}

  std::size_t line;
  Msg key;
  std::string_view name;    // the name or the run the warning is about
  std::string_view marker;  // a marker, or the input's encoding
  int dependency = -1;      // the dependency whose echo it shows
  Msg kind{};               // the kind of the marker, a word
  char mark = 0;            // the mark in the name
  bool textbook = false;    // a form that the textbook notation reads
  std::size_t order = 0;    // the number of warnings added before it
};

// True for the warnings whose forms the textbook notation reads.
bool IsTextbookForm(Msg key) {
  switch (key) {
    case Msg::comment_component:
    case Msg::comment_dependency:
    case Msg::schema_component:
    case Msg::name_begins_blank:
    case Msg::name_begins_tab:
    case Msg::name_holds_mark:
    case Msg::letter_run:
    case Msg::title_component:
    case Msg::title_dependency:
    case Msg::marker_component:
    case Msg::marker_dependency:
      return true;
    default:
      return false;
  }
}

Msg KindWord(MarkerKind kind) {
  switch (kind) {
    case MarkerKind::kBullet:
      return Msg::marker_bullet;
    case MarkerKind::kNumber:
      return Msg::marker_number;
    default:
      return Msg::marker_label;
  }
}

class Checker {
 public:
  Checker(const InputFacts& facts, const dekompozicio& d, const fuggosegek& f,
          const Resolution& resolution, Encoding encoding)
      : facts_(facts),
        d_(d),
        f_(f),
        resolution_(resolution),
        encoding_(encoding) {}

  std::vector<Warning> Run(std::size_t limit, std::size_t* more) {
    limit_ = limit;
    if (CheckWholeInput()) {
      CheckUnread();
      CheckComponents();
      CheckDependencies();
      CheckLetterRuns();
      if (utf8_line_ != 0 && encoding_ == Encoding::kLatin1) {
        Add({utf8_line_, Msg::names_utf8});
      }
      SuggestTextbook();
    }
    std::sort(kept_.begin(), kept_.end(), Earlier);
    std::vector<Warning> warnings;
    warnings.reserve(kept_.size());
    std::transform(kept_.begin(), kept_.end(), std::back_inserter(warnings),
                   [this](const Pending& warning) {
                     return Warning{warning.line, Make(warning)};
                   });
    if (more != nullptr) *more = added_ - kept_.size();
    return warnings;
  }

 private:
  // True when `a` comes before `b`: by line, then in the order added.
  static bool Earlier(const Pending& a, const Pending& b) {
    return a.line < b.line || (a.line == b.line && a.order < b.order);
  }

  // Counts `warning` and keeps it while it is among the first `limit_`
  // (kept_ is a heap whose top is the last of those kept).
  // True when a warning on `line` would be kept; otherwise counts it, as
  // Add() would one that is not a textbook form.
  bool Kept(std::size_t line) {
    if (WouldKeep(line)) return true;
    ++added_;
    return false;
  }

  // True when a warning on `line` would be kept.
  bool WouldKeep(std::size_t line) const {
    return kept_.size() < limit_ || kept_.empty() || line < kept_.front().line;
  }

  void Add(const Pending& warning) {
    const std::size_t order = added_++;
    if (warning.textbook || IsTextbookForm(warning.key)) {
      if (textbook_line_ == 0 || warning.line < textbook_line_)
        textbook_line_ = warning.line;
    }
    if (kept_.size() < limit_) {
      kept_.push_back(warning);
      kept_.back().order = order;
      std::push_heap(kept_.begin(), kept_.end(), Earlier);
    } else if (!kept_.empty() && warning.line < kept_.front().line) {
      // A warning added later comes after every kept one of its line.
      std::pop_heap(kept_.begin(), kept_.end(), Earlier);
      kept_.back() = warning;
      kept_.back().order = order;
      std::push_heap(kept_.begin(), kept_.end(), Earlier);
    }
  }

  // The text of `warning`.
  Message Make(const Pending& warning) const {
    const Msg key = warning.key;
    switch (key) {
      case Msg::input_wide_text:
        return {key, {{"encoding", std::string(warning.marker)}}};
      case Msg::name_begins_blank:
      case Msg::name_begins_tab:
      case Msg::name_ends_blank:
      case Msg::name_ends_tab:
      case Msg::name_not_held:
      case Msg::title_component:
        return {key, {{"name", Quoted(warning.name)}}};
      case Msg::name_holds_mark:
        return {key,
                {{"name", Quoted(warning.name)},
                 {"mark", std::string(1, warning.mark)}}};
      case Msg::letter_run:
        return LetterRun(warning.name);
      case Msg::no_arrow:
      case Msg::title_dependency:
        return {key,
                {{"dependency", Quoted(DependencyText(warning.dependency))}}};
      case Msg::marker_component:
        return {key,
                {{"marker", Quoted(warning.marker)},
                 {"name", Quoted(warning.name)}},
                {{"kind", warning.kind}}};
      case Msg::marker_dependency:
        return {key,
                {{"marker", Quoted(warning.marker)},
                 {"dependency", Quoted(DependencyText(warning.dependency))}},
                {{"kind", warning.kind}}};
      default:
        return {key};
    }
  }

  // The problems of the input as a whole. @return false when the rest is
  // not worth a look (an empty input, or text in UTF-16 or UTF-32).
  bool CheckWholeInput() {
    const std::string& head = facts_.head;
    if (!facts_.any_byte) {
      Add({1, Msg::input_empty});
      return false;
    }
    bool by_mark = false;
    const WideText wide = DetectWideText(head, &by_mark);
    if (wide != WideText::kNone) {
      Pending warning{1, Msg::input_wide_text};
      warning.marker = WideTextName(wide);
      Add(warning);
      return false;
    }
    if (head.rfind("\xEF\xBB\xBF", 0) == 0) {
      Add({1, Msg::input_byte_order_mark});
    }
    if (facts_.lone_return) Add({1, Msg::input_lone_returns});
    if (d_.size() == 0) {
      Add({1, Msg::input_no_component});
    }
    return true;
  }

  // Text after the empty line that ends the dependencies, which is not
  // read: said on the empty line where it ends them before any is read.
  void CheckUnread() {
    if (facts_.unread_line == 0) return;
    if (f_.db() == 0) {
      Add({DependencyLine(static_cast<std::size_t>(d_.size()), 0),
           Msg::second_empty_line});
    } else {
      Add({facts_.unread_line, Msg::unread_lines});
    }
  }

  // Once, on the line of the first form that the textbook notation reads.
  void SuggestTextbook() {
    if (textbook_line_ != 0) Add({textbook_line_, Msg::textbook_notation});
  }

  void NoteLetters(std::string_view name) {
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z')
      one_letter_ |= std::uint32_t{1} << (name[0] - 'A');
  }

  void NoteUtf8(std::size_t line, std::string_view name, std::uint8_t classes) {
    if ((classes & kHigh) == 0 || !IsUtf8Text(name)) return;
    if (utf8_line_ == 0 || line < utf8_line_) utf8_line_ = line;
  }

  // The warnings of one name, once per name and kind; a capital run is
  // kept for CheckLetterRuns.
  void CheckName(std::size_t line, std::string_view name, std::uint8_t classes,
                 bool brackets) {
    if (!name.empty() && (IsBlank(name.front()) || IsBlank(name.back())) &&
        First(NameKind::kBlank, name)) {
      const bool front = IsBlank(name.front());
      const char blank = front ? name.front() : name.back();
      const bool space = blank == ' ';
      const Msg key =
          front ? (space ? Msg::name_begins_blank : Msg::name_begins_tab)
                : (space ? Msg::name_ends_blank : Msg::name_ends_tab);
      Pending warning{line, key};
      warning.name = name;
      Add(warning);
    }
    if (brackets && (classes & kBracket) != 0 &&
        First(NameKind::kBracket, name)) {
      Pending warning{line, Msg::name_holds_mark};
      warning.name = name;
      warning.mark = *std::find_if(name.begin(), name.end(), [](char c) {
        return (kClasses[static_cast<unsigned char>(c)] & kBracket) != 0;
      });
      Add(warning);
    }
    if (IsCapitalRun(name, classes)) runs_.emplace_back(line, name);
    NoteUtf8(line, name, classes);
  }

  bool First(NameKind kind, std::string_view name) {
    return reported_.emplace(kind, name).second;
  }

  void CheckComponents() {
    const NameIndex& index = *d_.names();
    // Most names need no look; those that do are looked at on the line
    // where they first stand.
    std::vector<std::uint32_t> flagged;
    const auto flag = [&](std::uint32_t id) {
      const std::string_view name = index.name(id);
      const std::uint8_t classes = ClassesOf(name);
      if (!NeedsALook(name, classes)) return;
      flagged.push_back(id);
    };
    // The names that may make their line look like something other than
    // data: those that hold an arrow, and those that may start a line of
    // another form (a title, a marker, a comment, a schema line); all of
    // them hold an odd byte.
    std::vector<std::uint32_t> arrows;
    std::vector<std::uint32_t> starts;
    const auto note_form = [&](std::uint32_t id, std::string_view name) {
      if (HoldsArrow(name)) arrows.push_back(id);
      if ((ClassesOf(name) & (kSchemaMark | kCommentMark)) != 0 ||
          EndsWithColon(name) || IsDecoration(name) || ReadsAsWords(name) ||
          MarkerAtStart(name).kind != MarkerKind::kNone) {
        starts.push_back(id);
      }
    };
    // The names in groups: a group with no odd byte and no one-letter name
    // (most of them) is passed over as a whole.
    constexpr std::uint32_t kGroup = 64;
    const auto count = static_cast<std::uint32_t>(index.size());
    for (std::uint32_t group = 0; group < count; group += kGroup) {
      const std::uint32_t end = std::min(count, group + kGroup);
      std::uint64_t odd = 0;
      for (std::uint32_t id = group; id < end; ++id) {
        const std::string_view name = index.name(id);
        odd |= OddBytes(name) | (name.size() == 1 ? Lanes(0x80) : 0);
      }
      if ((odd & Lanes(0x80)) == 0) continue;
      for (std::uint32_t id = group; id < end; ++id) {
        const std::string_view name = index.name(id);
        if (name.size() == 1) NoteLetters(name);
        if (!HasOddByte(name)) continue;
        flag(id);
        note_form(id, name);
      }
    }
    // A run of capitals is one attribute that may be meant as several only
    // where one-letter names stand beside it.
    if (!resolution_.unknown.empty()) {
      if (settled_.empty()) ListUnknown();
      for (const std::string_view name : unknown_names_) NoteLetters(name);
    }
    if (one_letter_ != 0) {
      for (std::uint32_t id = 0; id < index.size(); ++id) {
        if (IsCapitalRunName(index.name(id))) flag(id);
      }
    }
    CheckComponentLines(starts, arrows);
    if (!flagged.empty()) CheckComponentNames(flagged);
  }

  // The components' lines that look like something other than data, with
  // those that nothing ties to the rest and the one that holds every name.
  // Looked at: the first line, the lines whose first name is one of
  // `starts`, those that hold one of `arrows`, the unlinked ones and the
  // covering one.
  void CheckComponentLines(const std::vector<std::uint32_t>& starts,
                           const std::vector<std::uint32_t>& arrows) {
    const auto components = static_cast<std::uint32_t>(d_.size());
    if (components == 0) return;
    const ComponentLinks links = LinkComponents(d_, resolution_);
    // Lines of unlinked components are reported only where some line is
    // linked: where none is, the names do not fit together at all (another
    // notation, or a decomposition that is lossy on purpose).
    const bool some_linked = links.unlinked.size() < components;
    const std::vector<bool> arrow_lines = LinesHolding(arrows);
    bool arrow_said = false;
    std::size_t next_unlinked = 0;
    const auto look = [&](std::uint32_t i) {
      bool unlinked = false;
      while (next_unlinked < links.unlinked.size() &&
             links.unlinked[next_unlinked] <= i) {
        unlinked = links.unlinked[next_unlinked++] == i;
      }
      const std::size_t line = ComponentLine(i);
      const dekompozicio::Component names = d_.component(static_cast<int>(i));
      const LineReading reading = LookOfComponentLine(
          names.front(), names.back(), names.size(), unlinked, i == 0);
      if (reading.look == LineLook::kComment) {
        Add({line, Msg::comment_component});
      } else if (reading.look == LineLook::kSchema) {
        form_lines_.insert(line);
        Add({line, Msg::schema_component});
      } else if (!arrow_lines.empty() && arrow_lines[i]) {
        if (!arrow_said) Add({line, Msg::arrow_component});
        arrow_said = true;
      } else if (reading.look == LineLook::kTitle) {
        form_lines_.insert(line);
        Pending warning{line, Msg::title_component};
        warning.name = names.front();
        Add(warning);
      } else if (reading.look == LineLook::kMarked) {
        form_lines_.insert(line);
        Pending warning{line, Msg::marker_component};
        warning.marker = reading.start.marker;
        warning.kind = KindWord(reading.start.kind);
        warning.name = names.front();
        Add(warning);
      } else if (i == links.covering) {
        Add({line, Msg::covering_component});
      } else if (unlinked && some_linked) {
        Add({line, Msg::unlinked_component});
      }
    };
    if (!starts.empty() || !arrows.empty()) {
      std::vector<bool> starting(d_.names()->size(), false);
      for (const std::uint32_t id : starts) starting[id] = true;
      const std::shared_ptr<const ComponentList> list = d_.components();
      std::size_t unlinked = 0;
      for (std::uint32_t i = 0; i < components; ++i) {
        while (unlinked < links.unlinked.size() && links.unlinked[unlinked] < i)
          ++unlinked;
        const bool empty = list->begins[i] == list->begins[i + 1];
        if (i == 0 || (!empty && starting[list->ids[list->begins[i]]]) ||
            (!arrow_lines.empty() && arrow_lines[i]) || i == links.covering ||
            (some_linked && unlinked < links.unlinked.size() &&
             links.unlinked[unlinked] == i)) {
          look(i);
        }
      }
      return;
    }
    std::vector<std::uint32_t> lines;
    if (some_linked) lines = links.unlinked;
    lines.push_back(0);
    if (links.covering != ComponentLinks::kNone) {
      lines.push_back(links.covering);
    }
    std::sort(lines.begin(), lines.end());
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    for (const std::uint32_t i : lines) look(i);
  }

  // Whether each component holds one of `ids`; empty when `ids` is.
  std::vector<bool> LinesHolding(const std::vector<std::uint32_t>& ids) const {
    if (ids.empty()) return {};
    std::vector<bool> wanted(d_.names()->size(), false);
    for (const std::uint32_t id : ids) wanted[id] = true;
    std::vector<bool> holding(static_cast<std::size_t>(d_.size()), false);
    for (int i = 0; i < d_.size(); ++i) {
      holding[static_cast<std::size_t>(i)] =
          std::any_of(d_.ids_begin(i), d_.ids_end(i),
                      [&wanted](std::uint32_t id) { return wanted[id]; });
    }
    return holding;
  }

  // The warnings of the `flagged` names, each on the line where it first
  // stands.
  void CheckComponentNames(const std::vector<std::uint32_t>& flagged) {
    const NameIndex& index = *d_.names();
    const auto components = static_cast<std::size_t>(d_.size());
    std::vector<std::size_t> first_line(index.size(), 0);
    std::vector<bool> wanted(index.size(), false);
    for (const std::uint32_t id : flagged) wanted[id] = true;
    std::size_t left = flagged.size();
    for (std::size_t i = 0; i < components && left != 0; ++i) {
      const int row = static_cast<int>(i);
      for (const std::uint32_t* id = d_.ids_begin(row); id != d_.ids_end(row);
           ++id) {
        if (!wanted[*id] || first_line[*id] != 0) continue;
        first_line[*id] = ComponentLine(i);
        --left;
      }
    }
    for (const std::uint32_t id : flagged) {
      const std::string_view name = index.name(id);
      const std::size_t line = first_line[id];
      const std::uint8_t classes = ClassesOf(name);
      const bool brackets = form_lines_.count(line) == 0;
      if (!brackets && (classes & kBracket) != 0) bracket_left_ = true;
      CheckName(line, name, classes, brackets);
    }
  }

  // The dependencies' lines and the names that no component holds. A name
  // that a component holds was looked at on the component's line, which
  // comes first; only the lines that hold another name are looked at name
  // by name (all of them where a name's bracket was let pass on a line of
  // form_lines_, as a dependency reports it).
  void CheckDependencies() {
    if (f_.db() == 0) return;
    const auto components = static_cast<std::size_t>(d_.size());
    const bool lines_known =
        facts_.dependency_lines.size() == static_cast<std::size_t>(f_.db());
    const bool any_unknown = !resolution_.unknown.empty();
    for (int k = 0; k < f_.db(); ++k) {
      const std::size_t line =
          DependencyLine(components, static_cast<std::size_t>(k));
      bool arrow = true;
      // The first name was found to hold no odd byte (StartsPlain).
      bool first_plain = false;
      const char* form_start = nullptr;
      const std::string_view* const left = f_.left_begin(k);
      if (lines_known) {
        const std::string_view text =
            facts_.dependency_lines[static_cast<std::size_t>(k)];
        const std::string_view* const right = f_.right_begin(k);
        bool plain = false;
        if (text.size() >= 2 && text[0] == '-' && text[1] == '>') {
          plain = true;  // an arrow, which starts the line plainly
        } else if (left != right) {
          arrow = ArrowAfter(text, *(right - 1));
          plain = arrow && StartsPlain(*left, text, &first_plain);
        } else {
          arrow = text.find("->") != std::string_view::npos;
        }
        if (!plain && CheckDependencyLine(k, line, text, arrow)) {
          form_start = text.data();
        }
      }
      // The columns are needed only where some name is in no component.
      Resolution::Dependency columns;
      bool unsettled = false;
      if (any_unknown) {
        columns = resolution_.dependencies[static_cast<std::size_t>(k)];
        unsettled = HoldsUnsettled(columns);
      }
      if (bracket_left_ || unsettled) {
        CheckDependencyNames(k, left, columns, line, arrow, first_plain,
                             components, form_start);
      }
    }
  }

  // The warning of dependency k's line `text` as a whole, if any.
  // @return true when the line looks like a title or has a marker, which
  // its first name holds.
  bool CheckDependencyLine(int k, std::size_t line, std::string_view text,
                           bool arrow) {
    const LineReading reading = LookOfDependencyLine(text, arrow);
    Pending warning{line, Msg::comment_dependency};
    warning.dependency = k;
    switch (reading.look) {
      case LineLook::kComment:
        break;
      case LineLook::kTitle:
        warning.key = Msg::title_dependency;
        break;
      case LineLook::kNoArrow:
        warning.key = Msg::no_arrow;
        // Another arrow is the textbook notation's.
        warning.textbook = HoldsArrow(text);
        break;
      case LineLook::kMarked:
        warning.key = Msg::marker_dependency;
        warning.marker = reading.start.marker;
        warning.kind = KindWord(reading.start.kind);
        break;
      default:
        return false;
    }
    Add(warning);
    return reading.look == LineLook::kTitle ||
           reading.look == LineLook::kMarked;
  }

  // True when `text`, a dependency line that holds "->" and whose first
  // name is `first`, starts with that name, which holds no odd byte
  // (OddBytes) and which a "," or the arrow's "-" ends: such a line is no
  // comment and has no marker (LookOfDependencyLine finds nothing), so most
  // lines need no look at their start. A comment starts with "#", "%" or
  // "/"; a bullet with "-", "*", "+", a byte of 0x80 or more, or "\item",
  // which a blank has to follow; a number or a label is ended by ".", ")",
  // ":" or "=", maybe after blanks. Each of those bytes is odd, and a name
  // without one is neither followed by a blank nor by such an end. (A line
  // that starts with its arrow is plain too.) Sets `*first_plain` where the
  // first name was found to hold no odd byte.
  static bool StartsPlain(std::string_view first, std::string_view text,
                          bool* first_plain) {
    *first_plain = !first.empty() && first.data() == text.data() &&
                   first.size() < text.size() && !HasOddByte(first);
    return *first_plain;
  }

  // True when `text`, a dependency line whose left side ends with the name
  // `last`, holds "->". The left side ends at the line's first "-", so the
  // arrow is mostly right after its last name.
  static bool ArrowAfter(std::string_view text, std::string_view last) {
    std::size_t from = 0;
    if (last.data() >= text.data() &&
        last.data() <= text.data() + text.size()) {
      from = static_cast<std::size_t>(last.data() - text.data()) + last.size();
      if (from + 1 < text.size() && text[from] == '-' &&
          text[from + 1] == '>') {
        return true;
      }
    }
    return text.find("->", from) != std::string_view::npos;
  }

  // The names that no component holds by their numbers (their column
  // minus the attribute columns), and whether each has been dealt with
  // (reported, or not to be reported).
  void ListUnknown() {
    const std::size_t count =
        resolution_.columns - resolution_.attribute_columns;
    settled_.assign(count, 0);
    unknown_names_.assign(count, std::string_view());
    for (const auto& [name, column] : resolution_.unknown)
      unknown_names_[column] = name;
  }

  // True when a dependency of these `columns` holds a name that no
  // component holds and that is not settled yet.
  bool HoldsUnsettled(const Resolution::Dependency& columns) {
    if (settled_.empty()) ListUnknown();
    const auto unsettled = [this](const Resolution::Columns& side) {
      // The columns are sorted: the unknown ones come last.
      for (const std::uint32_t* column = side.end();
           column != side.begin() && resolution_.IsUnknown(column[-1]);) {
        --column;
        if (settled_[*column - resolution_.attribute_columns] == 0) return true;
      }
      return false;
    };
    return unsettled(columns.left) || unsettled(columns.right);
  }

  // The number of `name`, one of dependency k's names in their order, when
  // no component holds it; otherwise npos. `*fresh` tells whether this is
  // the first time the name is asked for. Resolve numbers such names in the
  // order in which the dependencies first name them, and a dependency that
  // holds a first one is always looked at (the name is not settled yet), so
  // a new name is the next number's: a comparison, no look-up. A name asked
  // for before is looked up only while some such name waits unsettled.
  std::size_t UnknownNumber(std::string_view name, bool* fresh) {
    *fresh = next_unknown_ < unknown_names_.size() &&
             SameName(unknown_names_[next_unknown_], name);
    if (*fresh) return next_unknown_++;
    if (waiting_ == 0) return std::string_view::npos;
    if (unknown_numbers_.empty()) {
      unknown_numbers_.reserve(resolution_.unknown.size());
      for (const auto& [known, column] : resolution_.unknown)
        unknown_numbers_.emplace(known, column);
    }
    const auto found = unknown_numbers_.find(name);
    return found == unknown_numbers_.end() ? std::string_view::npos
                                           : found->second;
  }

  // The names of dependency k. The name that starts at `form_start`, where
  // given, holds the title or the marker of its line, which was reported.
  // `first_plain`: the first name is known to hold no odd byte.
  // `first`: its first name, f_.left_begin(k); `columns`: its columns,
  // where some name is in no component (otherwise none).
  void CheckDependencyNames(int k, const std::string_view* first,
                            const Resolution::Dependency& columns,
                            std::size_t line, bool arrow, bool first_plain,
                            std::size_t components, const char* form_start) {
    // Where no name has an odd byte (so none has a warning of its own), the
    // line has its arrow and no form, no name waits, and no warning of the
    // line is kept any more, the warnings of the names that no component
    // holds are only counted: those named first here, told by their
    // columns.
    const std::string_view* const last = f_.right_end(k);
    if (arrow && form_start == nullptr && components != 0 && waiting_ == 0 &&
        !WouldKeep(line) && NoneOdd(first + (first_plain ? 1 : 0), last)) {
      // A run of capitals that a component holds was kept on the
      // component's line, which comes first; one that no component holds is
      // kept where it is first named. Past the kept warnings, their order
      // on the line does not matter: they are only counted.
      CountFirstUnknown(columns, line);
      return;
    }
    for (const std::string_view* name = first; name != last; ++name) {
      const bool form = name->data() == form_start;
      // Only a name with an odd byte can have a warning of its own; one
      // without may still be a run of capitals.
      const bool odd = HasOddByte(*name);
      if (odd) {
        CheckName(line, *name, ClassesOf(*name), !form);
      } else if (one_letter_ != 0 && IsCapitalRunName(*name)) {
        runs_.emplace_back(line, *name);
      }
      bool fresh = false;
      const std::size_t u = UnknownNumber(*name, &fresh);
      if (u == std::string_view::npos || settled_[u] != 0) continue;
      // A name that is wrong in itself or holds its line's marker, or where
      // nothing is a component, has been reported enough; on a line
      // without an arrow it waits for a line with one.
      const bool enough =
          components == 0 || form ||
          (odd && (reported_.count({NameKind::kBlank, *name}) != 0 ||
                   reported_.count({NameKind::kBracket, *name}) != 0));
      if (!enough && !arrow) {
        if (fresh) ++waiting_;
        continue;
      }
      settled_[u] = 1;
      if (!fresh) --waiting_;
      if (enough) continue;
      if (!Kept(line)) continue;  // counted: not a textbook form
      Pending warning{
          line, name->empty() ? Msg::empty_name_not_held : Msg::name_not_held};
      warning.name = *name;
      Add(warning);
    }
  }

  // Settles the names of the dependency of these `columns` that no
  // component holds and that no dependency before it names, and counts a
  // warning for each: Resolve
  // numbered them in the order that the dependencies first name them, so
  // they are those from next_unknown_ on. Those that are runs of capitals
  // (where one-letter names exist) are kept for CheckLetterRuns, on `line`.
  void CountFirstUnknown(const Resolution::Dependency& columns,
                         std::size_t line) {
    std::size_t count = 0;
    const auto settle = [&](const Resolution::Columns& side) {
      // The columns are sorted: the unknown ones come last.
      for (const std::uint32_t* column = side.end();
           column != side.begin() && resolution_.IsUnknown(column[-1]);) {
        --column;
        const std::size_t u = *column - resolution_.attribute_columns;
        if (u < next_unknown_) continue;
        settled_[u] = 1;
        ++count;
        if (one_letter_ != 0 && IsCapitalRunName(unknown_names_[u]))
          runs_.emplace_back(line, unknown_names_[u]);
      }
    };
    settle(columns.left);
    settle(columns.right);
    next_unknown_ += count;
    added_ += count;
  }

  // Dependency k as the echo writes it.
  std::string DependencyText(int k) const {
    std::string text;
    for (int m = 0; m < f_.bal_h(k); ++m)
      text += (m > 0 ? "," : "") + f_.bal(k, m);
    text += "->";
    for (int m = 0; m < f_.jobb_h(k); ++m)
      text += (m > 0 ? "," : "") + f_.jobb(k, m);
    return text;
  }

  void CheckLetterRuns() {
    for (const auto& [line, run] : runs_) {
      const bool all_letters =
          std::all_of(run.begin(), run.end(), [this](char letter) {
            return (one_letter_ >> (letter - 'A') & 1U) != 0;
          });
      if (!all_letters || !First(NameKind::kLetterRun, run)) continue;
      Pending warning{line, Msg::letter_run};
      warning.name = run;
      Add(warning);
    }
  }

  const InputFacts& facts_;
  const dekompozicio& d_;
  const fuggosegek& f_;
  const Resolution& resolution_;
  const Encoding encoding_;
  // The warnings kept (see Add), how many were added, how many are to be
  // kept, and the first line of a form that the textbook notation reads.
  std::vector<Pending> kept_;
  std::size_t added_ = 0;
  std::size_t limit_ = SIZE_MAX;
  std::size_t textbook_line_ = 0;
  // The component lines that look like a schema line, a title or a marked
  // line, whose brackets are the form's.
  std::set<std::size_t> form_lines_;
  std::set<std::pair<NameKind, std::string_view>> reported_;
  std::vector<std::pair<std::size_t, std::string_view>> runs_;
  // bit k: 'A' + k is a name of a component or a dependency
  std::uint32_t one_letter_ = 0;
  std::size_t utf8_line_ = 0;  // the first line of a UTF-8 name, or 0
  // A name's bracket went unreported on a line of form_lines_.
  bool bracket_left_ = false;
  // The names that no component holds by their numbers (their column
  // minus the attribute columns), and whether each is dealt with; the next
  // number not asked for yet (UnknownNumber), the names asked for and not
  // settled, and the numbers by name, made only when such names wait.
  std::vector<std::string_view> unknown_names_;
  std::vector<std::uint8_t> settled_;  // a byte each: read without a shift
  std::size_t next_unknown_ = 0;
  std::size_t waiting_ = 0;
  std::unordered_map<std::string_view, std::uint32_t, ViewHash>
      unknown_numbers_;
};

}  // namespace

std::vector<Warning> CheckInput(const InputFacts& facts, const dekompozicio& d,
                                const fuggosegek& f,
                                const Resolution& resolution, Encoding encoding,
                                std::size_t limit, std::size_t* more) {
  return Checker(facts, d, f, resolution, encoding).Run(limit, more);
}

std::vector<Warning> CheckReadNames(
    const dekompozicio& d, const fuggosegek& f,
    const std::vector<std::size_t>& component_lines,
    const std::vector<std::size_t>& dependency_lines, Encoding encoding) {
  // Every name with its line, in the order of the lines.
  std::vector<std::pair<std::size_t, std::string_view>> names;
  for (int i = 0; i < d.size(); ++i) {
    const dekompozicio::Component component = d.component(i);
    const std::size_t line = component_lines[static_cast<std::size_t>(i)];
    std::transform(
        component.begin(), component.end(), std::back_inserter(names),
        [line](std::string_view name) { return std::make_pair(line, name); });
  }
  for (int k = 0; k < f.db(); ++k) {
    for (const std::string_view* name = f.left_begin(k); name != f.right_end(k);
         ++name) {
      names.emplace_back(dependency_lines[static_cast<std::size_t>(k)], *name);
    }
  }
  const auto is_capital = [](char c) { return c >= 'A' && c <= 'Z'; };
  std::set<char> one_letter;
  for (const auto& entry : names) {
    const std::string_view name = entry.second;
    if (name.size() == 1 && is_capital(name[0])) one_letter.insert(name[0]);
  }
  std::vector<Warning> warnings;
  std::set<std::string_view> reported;
  bool utf8 = false;
  for (const auto& [line, name] : names) {
    if (name.size() >= 2 &&
        std::all_of(name.begin(), name.end(),
                    [&](char c) { return one_letter.count(c) != 0; }) &&
        reported.insert(name).second) {
      warnings.push_back({line, LetterRun(name)});
    }
    if (!utf8 && encoding == Encoding::kLatin1 &&
        (ClassesOf(name) & kHigh) != 0 && IsUtf8Text(name)) {
      utf8 = true;
      warnings.push_back({line, {Msg::names_utf8, {}}});
    }
  }
  return warnings;
}

}  // namespace lossless
