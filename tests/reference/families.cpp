/*
 * Writes test inputs as plain text: one component a line, an empty line, then one dependency a
 * line as left->right. Each generator appends to a local string in that order, since the empty
 * line is what parts the two sections, and an empty component line would part them too early.
 * SmallRandom draws from the caller's generator and moves it on; the other random shapes seed one
 * of their own with a fixed number, so no state passes between calls. Small helpers number and
 * join the names, and those defined further down also draw distinct numbers for the shapes after
 * them.
 */
#include "families.h"

#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace lossless::families {
namespace {

std::string Name(int i) { return "A" + std::to_string(i); }

// `prefix` and the numbers from `first` to `last` - 1, joined by ",".
std::string Names(const std::string& prefix, int first, int last) {
  // Names("A", 0, 3) is "A0,A1,A2"; an empty range gives empty text, so a size of 0 leaves a side
  // with no names.
  std::string text;
  for (int i = first; i < last; ++i)
    text += (i > first ? "," : "") + prefix + std::to_string(i);
  return text;
}

}  // namespace

std::string SmallRandom(std::mt19937& rng) {
  // Components draw from the first 2 to 6 entries, so the empty name and Z can turn up only in
  // dependencies, which draw from all eight.
  const char* const names[] = {"A", "B", "C", "D", "E", "F", "", "Z"};
  auto pick = [&rng](int bound) {
    return std::uniform_int_distribution<int>(0, bound - 1)(rng);
  };
  // Draws 0 to `max_names` names with repetition, so a name may stand twice on one side, and a
  // single empty name gives empty text.
  auto side = [&](int max_names, int pool) {
    std::string text;
    const int count = pick(max_names + 1);
    for (int k = 0; k < count; ++k) {
      if (k > 0) text += ",";
      text += names[pick(pool)];
    }
    return text;
  };
  std::string text;
  const int attributes = 2 + pick(5);
  const int components = 1 + pick(12);
  for (int i = 0; i < components; ++i) {
    std::string line = side(3, attributes);
    // An empty line would end the components here; the one name drawn instead is never the empty
    // one, because `attributes` is at most 6.
    if (line.empty()) line = names[pick(attributes)];
    text += line + "\n";
    if (pick(6) == 0) text += line + "\n";  // the same component again
  }
  text += "\n";
  const int dependencies = pick(10);
  for (int k = 0; k < dependencies; ++k) {
    // Both sides may be empty: the arrow alone still keeps the line from ending the section.
    text += side(3, 8) + "->" + side(3, 8) + "\n";
  }
  return text;
}

std::string Wide(int n) {
  std::mt19937 rng(1);
  // Needs n >= 1, as the bounds of the distribution must not cross. Draws repeat, so a component
  // may have fewer than three different names.
  std::uniform_int_distribution<int> attr(0, n - 1);
  std::string text;
  for (int i = 0; i < n; ++i) {
    text +=
        Name(attr(rng)) + "," + Name(attr(rng)) + "," + Name(attr(rng)) + "\n";
  }
  text += "\n";
  // Integer division: n = 120 gives two dependencies, n below 50 none.
  for (int k = 0; k < n / 50; ++k) {
    text +=
        Name(attr(rng)) + "->" + Name(attr(rng)) + "," + Name(attr(rng)) + "\n";
  }
  return text;
}

std::string Random(int n) {
  std::mt19937 rng(2);
  std::uniform_int_distribution<int> attr(0, n - 1);
  // Both callers pass a `low` of at least 1, so no component line comes out empty.
  auto names = [&](int low, int high) {
    std::string text;
    const int count = std::uniform_int_distribution<int>(low, high)(rng);
    for (int k = 0; k < count; ++k)
      text += (k > 0 ? "," : "") + Name(attr(rng));
    return text;
  };
  std::string text;
  for (int i = 0; i < n; ++i) text += names(2, 6) + "\n";
  text += "\n";
  for (int k = 0; k < n / 20; ++k)
    text += names(1, 3) + "->" + names(1, 3) + "\n";
  return text;
}

std::string Star(int m) {
  std::string text;
  for (int i = 0; i < m; ++i) text += "K," + Name(i) + "\n";
  // Every row holds K, so all rows agree on the left side from the start and one application fills
  // every A column.
  return text + "\nK->" + Names("A", 0, m) + "\n";
}

std::string Chain(int m) {
  std::string text;
  for (int i = 0; i < m; ++i) text += Name(i) + "," + Name(i + 1) + "\n";
  text += "\n";
  // In this order a pass of the reference chase extends a row by one name only. Chain(3) needs two
  // passes to fill row 0 and a third that finds no change; listed first to last, one pass would
  // fill it.
  for (int i = m - 1; i >= 0; --i) text += Name(i) + "->" + Name(i + 1) + "\n";
  return text;
}

std::string GapChain(int m, bool closing) {
  std::string text;
  for (int i = 0; i < m; ++i) text += Name(i) + "," + Name(i + 1) + "\n";
  text += "\n";
  for (int i = m - 1; i >= 0; --i) {
    // Only the dependency goes, its component stays: for m = 4 it is A2->A3, so row 0 gets as far
    // as A2. With `closing` the text equals Chain(m).
    if (closing || i != m / 2) text += Name(i) + "->" + Name(i + 1) + "\n";
  }
  return text;
}

std::string KeyJoin(int m, bool y_held, bool live, bool closing) {
  std::string text = live ? "Z,K\nQ,P1\nQ,P2\n" : "Z,K\n";
  for (int i = 0; i < m; ++i) text += "Z," + Name(i) + "\n";
  if (y_held) text += "Y0,W\n";
  text += "\nZ->K\n";
  if (live) text += "Q->" + Names("Y", 0, m) + "\n";
  // Two rows can agree on K or on Y(d) but not on both: the rows that share K have different Y(d)
  // cells, and the two Q rows that `live` adds share Y(d) but not K.
  for (int d = 0; d < m; ++d) {
    text += "K,Y" + std::to_string(d) + "->W" + std::to_string(d) + "\n";
  }
  // ->Z makes all rows agree on Z, Z->K then carries K to all of them, and K gives the remaining
  // names.
  if (closing) text += "->Z\nK->W,Y0,P1,P2,Q," + Names("A", 0, m) + "\n";
  return text;
}

std::string SingleKey(int m) {
  std::string text = "Z,K\n";
  for (int i = 0; i < m; ++i) text += "Z," + Name(i) + "\n";
  // These rows hold no Z, so Z->K does not reach them, and no right side names a Y(d), so its
  // column never changes.
  for (int d = 0; d < m; ++d) text += "Y" + std::to_string(d) + ",W\n";
  text += "\nZ->K\n";
  for (int d = 0; d < m; ++d) {
    text += "K,Y" + std::to_string(d) + "->W," + Name(d) + "\n";
  }
  return text;
}

std::string EmptyLeft(int m, bool closing) {
  std::string text;
  for (int i = 0; i < m; ++i) text += Name(i) + "\n";
  text += "\n";
  // Every pair of rows agrees on an empty left side, so the first of these merges the whole Z
  // column and the repeats find nothing to do.
  for (int d = 0; d < m; ++d) text += "->Z\n";
  if (closing) text += "->" + Names("A", 0, m) + "\n";
  return text;
}

std::string Repeats(int m, bool closing) {
  std::string text = "A,B\nB,C\nC,D\n";
  for (int i = 0; i < m; ++i) text += "D,E" + std::to_string(i) + "\n";
  text += "\n";
  // B->C gives row {A, B} its C; only then does it agree with {B, C} on both C and B, which passes
  // A to the second row.
  for (int d = 0; d < m; ++d) text += "B->C\nC,B->A\n";
  if (closing) text += "->D\nD->A,B,C," + Names("E", 0, m) + "\n";
  return text;
}

std::string Ascend(int l, bool closing) {
  std::string text = "A0,P\nA0,Q\n\nA0->" + Names("X", 1, l + 1) + "\n";
  text += Names("X", 1, l + 1) + "->Y\n";
  // Y's cells are merged but not distinguished; agreeing on them is enough for each row to take P
  // or Q from the other.
  if (closing) text += "Y->P,Q\n";
  return text;
}

std::string Regroup(int l, bool closing) {
  std::string text = "C,Z\nC,Z2," + Names("F", 1, l + 1) + "\n";
  for (int i = 1; i <= l; ++i) {
    // Three holders of X(i), the first of which also holds F(i).
    const std::string row = "E" + std::to_string(i) + ",X" + std::to_string(i);
    text.append(row).append(",F").append(std::to_string(i)).append("\n");
    text.append(row).append("\n").append(row).append("\n");
  }
  text += "\n";
  // The merges are taken last in first out: C's merge, listed last, comes
  // first and makes the two rows' classes; each F(i)'s then merges them.
  for (int i = 1; i <= l; ++i)
    text += "F" + std::to_string(i) + "->X" + std::to_string(i) + "\n";
  text += Names("X", 1, l + 1) + "->Z\n";
  text += "C->" + Names("X", 1, l + 1) + "\n";
  if (closing) {
    // Once all rows share every X, X1,...,XL->Z gives them Z as well. C is on no right side, so
    // only the two rows that hold it end all distinguished.
    text += "->Z2," + Names("F", 1, l + 1) + "," + Names("E", 1, l + 1) + "," +
            Names("X", 1, l + 1) + "\n";
  }
  return text;
}

std::string WatchMiss(int n) {
  std::mt19937 rng(3);
  std::string text;
  for (int i = 0; i < n; ++i) {
    for (int k = 0; k < 20; ++k) {
      // A coin flip for each name, about ten a row; U(i) always follows, so no comma is left at
      // the end.
      if ((rng() & 1) != 0) text += "N" + std::to_string(k) + ",";
    }
    text += "U" + std::to_string(i) + "\n";
  }
  text += "\n";
  for (int d = 0; d < n / 4; ++d) {
    // A random 10 of the 20 names: a partial shuffle.
    int order[20];
    for (int k = 0; k < 20; ++k) order[k] = k;
    for (int k = 0; k < 10; ++k) {
      // The pick lies in k..19, so places before k stay as drawn and the ten names are distinct.
      const int pick =
          k + static_cast<int>(rng() % static_cast<unsigned>(20 - k));
      std::swap(order[k], order[pick]);
    }
    for (int k = 0; k < 10; ++k)
      text += (k > 0 ? ",N" : "N") + std::to_string(order[k]);
    text += "->U" + std::to_string(rng() % static_cast<unsigned>(n)) + "\n";
  }
  return text;
}

std::string EmptyLeftMany(int n) {
  std::string text;
  for (int i = 0; i < n; ++i) text += Name(i) + "\n";
  text += "\n";
  for (int d = 0; d < n; ++d) text += "->Z" + std::to_string(d) + "\n";
  return text;
}

std::string LongRight(int m) {
  std::string text = "A,B\nB,C\n\nA->";
  for (int i = 0; i < m; ++i) text += (i > 0 ? ",Y" : "Y") + std::to_string(i);
  return text + "\n";
}

// Example: for n = 100, 400 > 15 * 16 but not 15 * 32, so `bits` ends at 5.
std::string Collide(int n) {
  // The table grows twofold to 2^16 buckets of five names, filled to 3/4:
  // names whose hash has its top `bits` bits zero share the first bucket
  // of every table up to the one for n names.
  unsigned bits = 4;
  while (4.0 * n > 15.0 * static_cast<double>(1U << bits) && bits < 16) ++bits;
  const char alphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::string text;
  int found = 0;
  // The counter's base-62 digits, lowest first, spell the name: 0 is "AAAAAAA", 63 is "BBAAAAA".
  // Different counters therefore give different names.
  for (std::uint64_t counter = 0; found < n; ++counter) {
    // The name's bytes fill the low 56 bits, first character lowest, below a top byte of 7.
    std::uint64_t key = std::uint64_t{7} << 56;
    std::string name(7, 'A');
    std::uint64_t rest = counter;
    for (int k = 0; k < 7; ++k) {
      name[static_cast<std::size_t>(k)] = alphabet[rest % 62];
      rest /= 62;
      key |= std::uint64_t{static_cast<unsigned char>(
                 name[static_cast<std::size_t>(k)])}
             << (8 * k);
    }
    // The product wraps at 64 bits. About one candidate in 2^bits passes, which is where the time
    // goes.
    if (((key * 0x9E3779B97F4A7C15ULL) >> (64 - bits)) != 0) continue;
    text += name + "\n";
    ++found;
  }
  return text;
}

std::string StarLoneLeaf(int m) {
  std::string text;
  for (int i = 0; i < m; ++i) text += "K," + Name(i) + "\n";
  // This row lacks K, so it never agrees with the star rows; their A(m) cells merge with each
  // other but stay undistinguished.
  text += Name(m) + "\n\n";
  for (int i = 0; i <= m; ++i) text += "K->" + Name(i) + "\n";
  return text;
}

std::string ChainMissingLink(int m) {
  std::string text;
  for (int i = 0; i < m; ++i) {
    if (i != m / 2) text += Name(i) + "," + Name(i + 1) + "\n";
  }
  text += "\n";
  for (int i = m - 1; i >= 0; --i) text += Name(i) + "->" + Name(i + 1) + "\n";
  return text;
}

std::string StarTwoParentsOnePath(int m) {
  // StarLoneLeaf's text ends inside the dependencies, so lines added here are dependencies too.
  std::string text = StarLoneLeaf(m) + "K->L\n";
  for (int i = 0; i <= m; ++i) text += "L->" + Name(i) + "\n";
  return text;
}

std::string StarTwoParentsApart(int m) {
  std::string text;
  for (int i = 0; i < m; ++i) text += "K," + Name(i) + "\n";
  text += "K,L\n" + Name(m) + "\n\n";
  for (int i = 0; i <= m; ++i) {
    text += "K->" + Name(i) + "\n";
    text += "L->" + Name(i) + "\n";
  }
  return text;
}

std::string StarWideChain(int m, int p) {
  std::string text;
  for (int i = 0; i < m; ++i) text += "K," + Name(i) + "\n";
  text += Name(m) + "\nK," + Names("P", 0, p) + "\n\n";
  text += "K->" + Names("A", 0, m + 1) + "\n";
  // Only one row holds P0 and no right side names it, so no link of this chain ever applies.
  for (int i = 0; i + 1 < p; ++i) {
    text += "P" + std::to_string(i) + "->P" + std::to_string(i + 1) + "\n";
  }
  return text;
}

std::string SameThreeLeft(int n) {
  const char* const orders[] = {"X,Y,Z", "Z,Y,X", "Y,X,Z"};
  std::string text;
  for (int i = 0; i < n; ++i) text += "X,Y,Z," + Name(i) + "\n";
  text += "\n";
  // The orders take turns, so j = 4 gives Z,Y,X->A4: the texts differ, the set of names does not.
  for (int j = 0; j < n; ++j)
    text += std::string(orders[j % 3]) + "->" + Name(j) + "\n";
  return text;
}

std::string RandomEmptyLeft(int n) {
  std::mt19937 rng(4);
  std::uniform_int_distribution<int> attr(0, n - 1);
  auto names = [&](int low, int high) {
    std::string text;
    const int count = std::uniform_int_distribution<int>(low, high)(rng);
    for (int k = 0; k < count; ++k)
      text += (k > 0 ? "," : "") + Name(attr(rng));
    return text;
  };
  std::string text;
  for (int i = 0; i < n; ++i) text += names(2, 6) + "\n";
  text += "\n";
  for (int k = 0; k < n / 20; ++k)
    text += (k % 8 == 0 ? "" : names(1, 3)) + "->" + names(1, 3) + "\n";
  return text;
}

namespace {

// `count` distinct numbers below `of`, drawn from `rng`.
std::vector<int> Pick(std::mt19937& rng, int count, int of) {
  // Needs `count` <= `of`, or the remainder below would be taken by zero.
  std::vector<int> order(static_cast<std::size_t>(of));
  for (int k = 0; k < of; ++k) order[static_cast<std::size_t>(k)] = k;
  for (int k = 0; k < count; ++k) {
    const int pick =
        k + static_cast<int>(rng() % static_cast<unsigned>(of - k));
    std::swap(order[static_cast<std::size_t>(k)],
              order[static_cast<std::size_t>(pick)]);
  }
  order.resize(static_cast<std::size_t>(count));
  return order;
}

std::string Joined(const std::string& prefix, const std::vector<int>& numbers) {
  std::string text;
  for (std::size_t k = 0; k < numbers.size(); ++k)
    text += (k > 0 ? "," : "") + prefix + std::to_string(numbers[k]);
  return text;
}

}  // namespace

std::string Halves(int n) {
  std::mt19937 rng(5);
  std::string text;
  for (int i = 0; i < n; ++i) {
    for (int k = 0; k < 20; ++k) {
      if ((rng() & 1) != 0) text += "N" + std::to_string(k) + ",";
    }
    text += "U" + std::to_string(i) + "\n";
  }
  text += "\n";
  // At least ten dependencies even for small n: 8 gives 10, 100 gives 25. As the loop runs for n =
  // 0 too, n must be at least 1 for the remainder.
  for (int d = 0; d < n / 4 || d < 10; ++d) {
    text += Joined("N", Pick(rng, 3, 20)) + "->" +
            Joined("N", Pick(rng, 2, 20)) + ",U" +
            std::to_string(rng() % static_cast<unsigned>(n)) + "\n";
  }
  return text;
}

std::string OrthogonalVectors(int n) {
  std::mt19937 rng(6);
  std::string text;
  for (int i = 0; i < n; ++i) text += Joined("V", Pick(rng, 40, 80)) + "\n";
  text += "\n";
  for (int d = 0; d < n; ++d) {
    // A row and a left side have 40 names each, so a row holds the whole left side at the start
    // only when the two sets are equal.
    text += Joined("V", Pick(rng, 40, 80)) + "->" +
            Joined("V", Pick(rng, 2, 80)) + ",W" + std::to_string(d) + "\n";
  }
  return text;
}

std::string OrthogonalVectorsShortLeft(int n, bool closed) {
  std::mt19937 rng(7);
  std::string text;
  for (int i = 0; i < n; ++i) text += Joined("V", Pick(rng, 40, 80)) + "\n";
  // A dependency needs two rows that agree: the second {Z} is what lets Z->V0,...,V79 apply at
  // all.
  text += closed ? "Z\nZ\n\n" : "Z\n\n";
  for (int d = 0; d < n; ++d) {
    text += Joined("V", Pick(rng, 3, 80)) + "->" +
            Joined("V", Pick(rng, 2, 80)) + "\n";
  }
  if (closed) text += "Z->" + Names("V", 0, 80) + "\n";
  // No right side names X, so its cells stay different in every row and this dependency never
  // applies.
  return text + "V0,X->Z\n";
}

}  // namespace lossless::families
