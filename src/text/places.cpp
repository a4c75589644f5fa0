#include "places.h"

#include <algorithm>
#include <string>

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
      std::string article(ArticleOf(fill->value));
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

}  // namespace lossless
