#include "places.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "charset.h"

namespace lossless {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The place's name without an article's mark: "row" for "row.az".
std::string_view BaseName(std::string_view place) {
  return place.substr(0, place.find('.'));
}

}  // namespace

std::vector<std::string> PlacesOf(std::string_view text) {
  std::vector<std::string> places;
  std::size_t at = 0;
  while ((at = text.find('{', at)) != std::string_view::npos) {
    const std::size_t end = text.find('}', at);
    if (end == std::string_view::npos) break;
    std::string name(BaseName(text.substr(at + 1, end - at - 1)));
    if (std::find(places.begin(), places.end(), name) == places.end())
      places.push_back(std::move(name));
    at = end + 1;
  }
  return places;
}

std::string FillPlaces(
    std::string_view text, const std::vector<Fill>& fills,
    const std::function<std::string(std::string_view)>& literal) {
  std::string filled;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t open = text.find('{', at);
    const std::size_t close = open == std::string_view::npos
                                  ? std::string_view::npos
                                  : text.find('}', open);
    if (close == std::string_view::npos) {
      filled += literal(text.substr(at));
      break;
    }
    filled += literal(text.substr(at, open - at));
    const std::string_view place = text.substr(open + 1, close - open - 1);
    const std::string_view name = BaseName(place);
    const auto fill =
        std::find_if(fills.begin(), fills.end(),
                     [name](const Fill& f) { return f.name == name; });
    if (fill == fills.end()) {
      filled += literal(text.substr(open, close - open + 1));
    } else if (place.size() == name.size()) {
      filled += fill->value;
    } else {
      // An article, capitalised as its mark is.
      std::string article(fill->article.empty() ? ArticleOf(fill->value)
                                                : fill->article);
      if (place.size() > name.size() + 1 && place[name.size() + 1] == 'A')
        article[0] = 'A';
      filled += literal(article);
    }
    at = close + 1;
  }
  return filled;
}

std::string_view ArticleOf(std::string_view number) {
  std::size_t at = 0;
  while (at < number.size() && !IsDigit(number[at])) ++at;
  if (at == number.size()) return "a";
  // The digits of the number, across the marks that group them (a comma,
  // a blank, a no-break space, LaTeX's ~ and HTML's &nbsp;).
  std::string digits;
  while (at < number.size()) {
    if (IsDigit(number[at])) {
      digits += number[at++];
      continue;
    }
    const std::string_view rest = number.substr(at);
    std::size_t mark = 0;
    for (const std::string_view known :
         {",", " ", "~", "\xC2\xA0", "&nbsp;", "\\,", "{,}"}) {
      if (rest.substr(0, known.size()) == known) mark = known.size();
    }
    if (mark == 0 || mark == rest.size() || !IsDigit(rest[mark])) break;
    at += mark;
  }
  // Its reading begins with that of its leading group of up to three
  // digits (1000 is "ezer", 1000000 "egymillió": both a vowel), and that
  // with the group's first digit: 1 "egy" and 5 "öt" as units, only 5
  // ("ötven", "ötszáz") as tens and hundreds ("tíz", "száz").
  const std::size_t lead = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
  const int group = std::stoi(digits.substr(0, lead));
  const int first_digit = group >= 100  ? group / 100
                          : group >= 10 ? group / 10
                                        : group;
  const bool vowel = first_digit == 5 || (group == 1);
  return vowel ? "az" : "a";
}

namespace {

// The accented vowels of Hungarian (and of its neighbours' names), lower
// and upper case, in UTF-8; and õ, û, Õ, Û, as ő and ű read in Windows-1252
// show.
bool IsAccentedVowel(std::string_view letter) {
  static constexpr std::string_view kVowels[] = {
      "\xC3\xA1", "\xC3\xA9", "\xC3\xAD", "\xC3\xB3", "\xC3\xB6", "\xC5\x91",
      "\xC3\xBA", "\xC3\xBC", "\xC5\xB1", "\xC3\x81", "\xC3\x89", "\xC3\x8D",
      "\xC3\x93", "\xC3\x96", "\xC5\x90", "\xC3\x9A", "\xC3\x9C", "\xC5\xB0",
      "\xC3\xA4", "\xC3\x84", "\xC3\xB5", "\xC3\xBB", "\xC3\x95", "\xC3\x9B"};
  return std::find(std::begin(kVowels), std::end(kVowels), letter) !=
         std::end(kVowels);
}

// The bytes of the UTF-8 character that `text` begins with (its first
// byte alone where none begins there).
std::string_view FirstCharacter(std::string_view text) {
  if (text.empty()) return text;
  char32_t code = 0;
  std::size_t length = 1;
  if (!NextUtf8(text, 0, &code, &length)) length = 1;
  return text.substr(0, length);
}

bool IsLower(std::string_view character) {
  if (character.size() == 1) return character[0] >= 'a' && character[0] <= 'z';
  // The accented letters of Latin-1 and Latin Extended-A: lower case from
  // U+00DF to U+00FF, and every odd code point from U+0100 on.
  if (character.size() != 2) return false;
  const auto lead = static_cast<unsigned char>(character[0]);
  const auto next = static_cast<unsigned char>(character[1]);
  if (lead == 0xC3) return next >= 0x9F;
  return (lead == 0xC4 || lead == 0xC5) && (next & 1U) != 0;
}

}  // namespace

std::string_view ArticleOfName(std::string_view name) {
  const std::string_view first = FirstCharacter(name);
  if (first.empty()) return "a";
  if (IsDigit(first[0])) return ArticleOf(name);
  if (IsAccentedVowel(first)) return "az";
  if (first.size() != 1) return "a";
  const char letter = static_cast<char>(first[0] | 0x20);
  if (std::string_view("aeiou").find(letter) != std::string_view::npos)
    return "az";
  const std::string_view second = FirstCharacter(name.substr(first.size()));
  const bool spelt = second.empty() || !IsLower(second);
  // Read letter by letter: ef, el, em, en, er, es, iksz, ipszilon.
  return spelt && std::string_view("flmnrsxy").find(letter) !=
                      std::string_view::npos
             ? "az"
             : "a";
}

}  // namespace lossless
