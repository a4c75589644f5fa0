// Generated inputs of known shape, shared by the tests (at small sizes,
// against the reference chase) and the benchmark (at growing sizes). Each
// takes its size and gives the whole input text; the same arguments give
// the same text on every run and machine. Attribute names are "A" and a
// number unless a shape says otherwise.
#ifndef LOSSLESS_FAMILIES_H_
#define LOSSLESS_FAMILIES_H_

#include <random>
#include <string>

namespace lossless::families {

/// A random small input drawn from `rng`: up to 12 components over a few
/// attribute names (so that rows often agree), some names that no
/// component holds, empty names, repeated components and empty sides.
std::string SmallRandom(std::mt19937& rng);

/// N components of 3 random attributes out of N; N/50 dependencies, one
/// name on the left and two on the right.
std::string Wide(int n);

/// N components of 2 to 6 attributes out of N; N/20 dependencies with 1 to
/// 3 names a side.
std::string Random(int n);

/// Components {K, A(i)} for i < M and the one dependency
/// K->A(0),...,A(M-1).
std::string Star(int m);

/// Components {A(i), A(i+1)} for i < M and A(i)->A(i+1), last to first.
std::string Chain(int m);

/// Chain(M) without its middle link unless `closing`: no row ever holds
/// distinguished symbols everywhere, so the chase runs to the end, and row
/// i takes distinguished symbols in every column from its own on to the
/// gap or the chain's end: about M * M / 4 cells change.
std::string GapChain(int m, bool closing = false);

/// Components {Z, K} and {Z, A(i)} for i < M; Z->K, then M dependencies
/// K,Y(d)->W(d) whose Y(d) no component holds (one is held by a component
/// {Y0, W} of its own when `y_held`). Every row joins K's class; none of
/// the M dependencies can ever apply. With `live`, two rows {Q, P1} and
/// {Q, P2} and Q->Y(0),...,Y(M-1) make every Y(d) a column in which two
/// rows can agree, so that no dependency is dropped before the chase. With
/// `closing`, ->Z and K->(every name) make the decomposition lossless.
std::string KeyJoin(int m, bool y_held = false, bool live = false,
                    bool closing = false);

/// As KeyJoin, but Y(d) is held by one component {Y(d), W} of its own and
/// the dependency's right side is W and A(d), so every column is known and
/// yet the other left cell of each dependency stays a class of one row.
std::string SingleKey(int m);

/// M one-name components and M dependencies ->Z with an empty left side;
/// with `closing`, also ->A(0),...,A(M-1).
std::string EmptyLeft(int m, bool closing = false);

/// Components {A, B}, {B, C}, {C, D} and {D, E(i)} for i < M, with M times
/// B->C and C,B->A: repeated dependencies and left sides that only match
/// after merges; `closing` adds ->D and D->(every name).
std::string Repeats(int m, bool closing = false);

/// {A0, P} and {A0, Q}; A0->X1,...,XL and X1,...,XL->Y: the X cells of the
/// two rows become shared one after another. With `closing`, Y->P,Q names Y
/// on a left side, so that the pair of a row and the long dependency waits
/// on each X cell in turn (without it, Y is a column that cannot change the
/// verdict and the long dependency is left out).
std::string Ascend(int l, bool closing = false);

/// Rows {C, Z} and {C, Z2, F1,...,FL} that C->X1,...,XL make agree on L
/// new classes, which X1,...,XL->Z groups; then F(i)->X(i) merges each
/// class, one at a time, into the larger class of X(i)'s three holders
/// {E(i), X(i)} (one of which also holds F(i)), so the two rows' group key
/// changes L times. `closing` adds ->(every name but C and Z).
std::string Regroup(int l, bool closing = false);

/// N rows, each a random half of 20 names N0..N19 and a name U(i) of its
/// own; N/4 dependencies from a random 10 of the 20 names to some U(j).
/// The rows that hold a dependency's watched name are many, but few hold
/// its whole left side, and the cells they lack can never be shared.
std::string WatchMiss(int n);

/// N one-name components A(i) and N dependencies ->Z(j) whose Z(j) no
/// component holds and no left side names: columns that cannot change the
/// verdict, each of which would take every row.
std::string EmptyLeftMany(int n);

/// Components {A, B} and {B, C} and the one dependency A->Y0,...,Y(M-1),
/// whose M names no component holds: a warning for each of them.
std::string LongRight(int m);

/// N components of one name each, of seven letters and digits, chosen so
/// that the name table's multiplicative hash without a seed would put them
/// all in one bucket of any table of up to 2^16 buckets. Slow to make (a
/// brute-force search, some seconds for N in the tens of thousands).
std::string Collide(int n);

/// Components {K, A(i)} for i < M and {A(M)} alone, with K->A(i) for every
/// i <= M: no row ever holds every distinguished symbol, and each star row
/// takes every leaf's.
std::string StarLoneLeaf(int m);

/// Chain(M) without the component of its middle link, with every link's
/// dependency A(i)->A(i+1).
std::string ChainMissingLink(int m);

/// Star(M), lossy by a leaf held alone as in StarLoneLeaf, plus one
/// component of P names P(0)..P(P-1) that also holds K, and the chain
/// P(i)->P(i+1) over them.
std::string StarWideChain(int m, int p);

/// StarLoneLeaf(M) with a name L that no component holds and K->L, and
/// L->A(i) for every i <= M: each leaf's column has two parents, K and L,
/// one above the other.
std::string StarTwoParentsOnePath(int m);

/// Components {K, A(i)} for i < M, {K, L} and {A(M)} alone, with K->A(i)
/// and L->A(i) for every i <= M: each leaf's column has two parents, K and
/// L, neither above the other; no row ever holds every distinguished
/// symbol, and each star row takes every leaf's.
std::string StarTwoParentsApart(int m);

/// N components {X, Y, Z, A(i)} and N dependencies from X, Y and Z (in
/// varying order) to A(j): one left side of three names that every
/// component holds.
std::string SameThreeLeft(int n);

/// Random(N) with one left side in eight empty.
std::string RandomEmptyLeft(int n);

/// N rows, each a random half of 20 names N0..N19 and a name U(i) of its
/// own; N/4 dependencies from a random 3 of the 20 names to a random 2 of
/// them and some U(j): every one of the 20 names is on some right side.
std::string Halves(int n);

/// N components and N dependencies whose sides are random halves of 80
/// shared names V0..V79 (left sides of 40 names, right sides of 2 and a
/// name W(i) of the dependency's own), as in an orthogonal-vectors
/// instance.
std::string OrthogonalVectors(int n);

/// N components whose names are random halves of 80 shared names V0..V79,
/// one more {Z} alone, N dependencies from a random 3 of the 80 names to a
/// random 2 of them, and V0,X->Z, whose X no component holds: about one
/// row in eight holds each left side, and the classes of the 80 columns
/// grow until most rows agree on most left sides, each row with each
/// dependency; no row ever holds Z's distinguished symbol but Z's own.
/// With `closed`, {Z} twice and Z->V0,...,V79 besides: the closure of
/// {Z}, the only component that holds the one column no dependency that
/// can apply gives, then holds every name, so that no check without the
/// chase decides it.
std::string OrthogonalVectorsShortLeft(int n, bool closed = false);

}  // namespace lossless::families

#endif  // LOSSLESS_FAMILIES_H_
