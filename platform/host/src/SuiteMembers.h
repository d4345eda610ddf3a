// The member name of every position of a suite table, read at compile time: the table is
// bound member by member to a declared (never defined) object, and the compiler's own
// spelling of a template argument that points at one member names it. Only addresses and
// sizes are taken, nothing is read, so nothing of it is left at run time but the names.
//
//   qxhost::detail::suitePositionNames<HostArtSuite>()[0].member == "NewArt"
//
// A member that is an array of positions (reserved or unbuilt runs) names each of them,
// with the position's index in it (qxhost::PositionName). Tables of up to
// kMaxSuiteMembers members are covered.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <type_traits>
#include <utility>

#include "qxhost/Host.h"

namespace qxhost::detail {

// Upper limit for the member search and for the binding rows in withMembers. Raising it needs a
// further row for every added count, because a count within the limit but without a row would
// reach the final `return f()` and lose all its members.
inline constexpr size_t kMaxSuiteMembers = 96;

namespace members {

// An address inside an object with static storage is a constant expression even though the object
// has no definition here. Reading a value from it would not be constant, and using it in code that
// runs would leave the linker looking for a definition, so it belongs in compile-time evaluation
// only.
template <class T>
extern const T kUnbuiltObject;  // declared only: its members' addresses are all that is used

// Stands in for an initialiser of whatever type a member has. The target type P is deduced from
// the member being initialised, so the counting needs no knowledge of the members' signatures.
struct AnyPointer {
  template <class P>
  constexpr operator P() const noexcept {
    // A null pointer converts to each function pointer type. The counting uses the conversion only
    // inside requires-expressions, which are checked but not evaluated.
    return nullptr;
  }
};

// Counts the members: each braced argument initialises one whole member (an array member
// too, without brace elision), so T{{p}, ..., {p}} holds with up to as many arguments as T
// has elements.
template <class T, size_t... I>
constexpr bool initialisesElements(std::index_sequence<I...>) {
  // The comma expression drops the index and leaves one AnyPointer for each I, so the pack's
  // length alone sets the number of arguments. Because T is a template parameter, a list that does
  // not fit makes the expression false instead of stopping the compilation.
  return requires { T{{(static_cast<void>(I), AnyPointer{})}...}; };
}
// The same one level down, for the members of T's first element when it is a class.
template <class T, size_t... I>
constexpr bool initialisesFirstElement(std::index_sequence<I...>) {
  // The additional pair of braces opens T's first element, so the arguments are spread over that
  // element's members and not over T's own.
  return requires { T{{{(static_cast<void>(I), AnyPointer{})}...}}; };
}
// Finds the greatest number of initialisers that still fits by trying N = 1, 2, 3 and so on. Fewer
// arguments than members are allowed in aggregate initialisation, so every N up to the member
// count holds and the first failure lies just past it. FirstElement chooses whether T itself or
// its first element is counted.
template <class T, bool FirstElement, size_t N = 1>
consteval size_t elementCount() {
  // The sequence holds the indices 0 to N - 1, so exactly N initialisers are tried in this step.
  constexpr bool holds = FirstElement ? initialisesFirstElement<T>(std::make_index_sequence<N>{})
                                      : initialisesElements<T>(std::make_index_sequence<N>{});
  // For a table of three function pointers N = 1, 2 and 3 hold, N = 4 does not, and the answer is
  // 3. The recursion has to sit in the discarded branch of an `if constexpr`; with a plain `if`
  // the next N would be instantiated without end. A type with more than 96 members is counted as
  // 96, and the binding to 96 names then does not compile.
  if constexpr (N > kMaxSuiteMembers || !holds) return N - 1;
  else return elementCount<T, FirstElement, N + 1>();
}
// Converts to a class only: T{AnyClass{}} holds when T's first element is a base, not
// when it is a function pointer or an array of them.
struct AnyClass {
  // The constraint takes part in choosing the conversion: for a pointer or an array there is no
  // candidate at all, so the initialisation is ill-formed and the test in memberCount turns false.
  template <class C>
  requires std::is_class_v<C>
  constexpr operator C() const noexcept { return {}; }
};
// The members a structured binding of T names: T's own, or, when T's single element is a
// base (tables of several versions share one), the base's.
template <class T>
consteval size_t memberCount() {
  // This counts T's own elements, and a base class is one element whatever it contains. A table
  // that only derives from a shared base therefore gives 1 here, just like a table with one
  // function pointer.
  constexpr size_t elements = elementCount<T, false>();
  // Tells the two cases of a single element apart. For a table derived from a base with 12
  // function pointers, AnyClass converts to the base and the second count gives 12; for a table
  // with one function pointer the conversion fails and the count stays 1. The result has to equal
  // the number of names a structured binding of T takes, or the binding does not compile.
  if constexpr (elements == 1 && requires { T{AnyClass{}}; }) return elementCount<T, true>();
  else return elements;
}

// Where one member lies and how large it is. The address is what its name is found by, and the
// size tells how many table positions it fills.
struct MemberAt {
  // Kept as const void* so that members of different signatures fit into one array. In constant
  // evaluation the compiler still knows which member the pointer refers to, and spelling depends
  // on that.
  const void* address = nullptr;
  // Size of the whole member, so for an array it covers all of its elements.
  size_t bytes = 0;
};

// Takes the members by reference for two reasons: the addresses must be those of the table's own
// members and not of copies, and an array passed by reference keeps its type and does not decay to
// a pointer to its first element.
template <class... M>
constexpr auto membersOf(const M&... member) {
  // `sizeof` does not evaluate its operand, and taking an address reads no value, so this also
  // works on the object that is only declared. The order of the arguments is the order of the
  // result.
  return std::array<MemberAt, sizeof...(M)>{
      MemberAt{static_cast<const void*>(&member), sizeof member}...};
}

// Calls f with the N members of t in order, as one structured binding names them; one
// binding per count of members. At compile time it reads the members' places (membersAt),
// at run time the table's slots (the unbuilt stubs, SuiteTable.h).
template <size_t N, class T, class F>
constexpr decltype(auto) withMembers(T& t, F&& f) {
  // Without this check a larger N would match no row, and f would silently be called with no
  // members at all.
  static_assert(N <= kMaxSuiteMembers, "a suite table longer than the structured bindings below");
  // clang-format off
#define QX_SUITE_MEMBERS(n, ...) \
  if constexpr (N == n) { auto& [__VA_ARGS__] = t; return f(__VA_ARGS__); } else
  // Each row ends in `else`, so the rows form one chain of `if constexpr` whose last branch is the
  // `return f()` at the end, used for N = 0. Only the matching row is instantiated; the others
  // would not compile for T, since a binding must name exactly as many members as there are.
  // `auto&` binds to the table itself, so f receives its actual members, const ones if t is const.
  // A row's number and its count of names must agree, for example 3 with m0, m1, m2.
  QX_SUITE_MEMBERS(1, m0)
  QX_SUITE_MEMBERS(2, m0, m1)
  QX_SUITE_MEMBERS(3, m0, m1, m2)
  QX_SUITE_MEMBERS(4, m0, m1, m2, m3)
  QX_SUITE_MEMBERS(5, m0, m1, m2, m3, m4)
  QX_SUITE_MEMBERS(6, m0, m1, m2, m3, m4, m5)
  QX_SUITE_MEMBERS(7, m0, m1, m2, m3, m4, m5, m6)
  QX_SUITE_MEMBERS(8, m0, m1, m2, m3, m4, m5, m6, m7)
  QX_SUITE_MEMBERS(9, m0, m1, m2, m3, m4, m5, m6, m7, m8)
  QX_SUITE_MEMBERS(10, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9)
  QX_SUITE_MEMBERS(11, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10)
  QX_SUITE_MEMBERS(12, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11)
  QX_SUITE_MEMBERS(13, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12)
  QX_SUITE_MEMBERS(14, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13)
  QX_SUITE_MEMBERS(15, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14)
  QX_SUITE_MEMBERS(16, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15)
  QX_SUITE_MEMBERS(17, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16)
  QX_SUITE_MEMBERS(18, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17)
  QX_SUITE_MEMBERS(19, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18)
  QX_SUITE_MEMBERS(20, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19)
  QX_SUITE_MEMBERS(21, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20)
  QX_SUITE_MEMBERS(22, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21)
  QX_SUITE_MEMBERS(23, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22)
  QX_SUITE_MEMBERS(24, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23)
  QX_SUITE_MEMBERS(25, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24)
  QX_SUITE_MEMBERS(26, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25)
  QX_SUITE_MEMBERS(27, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26)
  QX_SUITE_MEMBERS(28, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27)
  QX_SUITE_MEMBERS(29, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28)
  QX_SUITE_MEMBERS(30, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29)
  QX_SUITE_MEMBERS(31, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30)
  QX_SUITE_MEMBERS(32, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31)
  QX_SUITE_MEMBERS(33, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32)
  QX_SUITE_MEMBERS(34, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33)
  QX_SUITE_MEMBERS(35, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34)
  QX_SUITE_MEMBERS(36, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34, m35)
  QX_SUITE_MEMBERS(37, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34, m35, m36)
  QX_SUITE_MEMBERS(38, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34, m35, m36, m37)
  QX_SUITE_MEMBERS(39, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34, m35, m36, m37, m38)
  QX_SUITE_MEMBERS(40, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34, m35, m36, m37, m38, m39)
  QX_SUITE_MEMBERS(41, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34, m35, m36, m37, m38, m39, m40)
  QX_SUITE_MEMBERS(42, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34, m35, m36, m37, m38, m39, m40, m41)
  QX_SUITE_MEMBERS(43, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34, m35, m36, m37, m38, m39, m40, m41, m42)
  QX_SUITE_MEMBERS(44, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34, m35, m36, m37, m38, m39, m40, m41, m42, m43)
  QX_SUITE_MEMBERS(45, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34, m35, m36, m37, m38, m39, m40, m41, m42, m43, m44)
  QX_SUITE_MEMBERS(46, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34, m35, m36, m37, m38, m39, m40, m41, m42, m43, m44, m45)
  QX_SUITE_MEMBERS(47, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34, m35, m36, m37, m38, m39, m40, m41, m42, m43, m44, m45, m46)
  QX_SUITE_MEMBERS(48, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34, m35, m36, m37, m38, m39, m40, m41, m42, m43, m44, m45, m46, m47)
  QX_SUITE_MEMBERS(49, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34, m35, m36, m37, m38, m39, m40, m41, m42, m43, m44, m45, m46, m47, m48)
  QX_SUITE_MEMBERS(50, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34, m35, m36, m37, m38, m39, m40, m41, m42, m43, m44, m45, m46, m47, m48, m49)
  QX_SUITE_MEMBERS(51, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34, m35, m36, m37, m38, m39, m40, m41, m42, m43, m44, m45, m46, m47, m48, m49, m50)
  QX_SUITE_MEMBERS(52, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34, m35, m36, m37, m38, m39, m40, m41, m42, m43, m44, m45, m46, m47, m48, m49, m50, m51)
  QX_SUITE_MEMBERS(53, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34, m35, m36, m37, m38, m39, m40, m41, m42, m43, m44, m45, m46, m47, m48, m49, m50, m51, m52)
  QX_SUITE_MEMBERS(54, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34, m35, m36, m37, m38, m39, m40, m41, m42, m43, m44, m45, m46, m47, m48, m49, m50, m51, m52, m53)
  QX_SUITE_MEMBERS(55, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34, m35, m36, m37, m38, m39, m40, m41, m42, m43, m44, m45, m46, m47, m48, m49, m50, m51, m52, m53, m54)
  QX_SUITE_MEMBERS(56, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34, m35, m36, m37, m38, m39, m40, m41, m42, m43, m44, m45, m46, m47, m48, m49, m50, m51, m52, m53, m54, m55)
  QX_SUITE_MEMBERS(57, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34, m35, m36, m37, m38, m39, m40, m41, m42, m43, m44, m45, m46, m47, m48, m49, m50, m51, m52, m53, m54, m55, m56)
  QX_SUITE_MEMBERS(58, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34, m35, m36, m37, m38, m39, m40, m41, m42, m43, m44, m45, m46, m47, m48, m49, m50, m51, m52, m53, m54, m55, m56, m57)
  QX_SUITE_MEMBERS(59, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34, m35, m36, m37, m38, m39, m40, m41, m42, m43, m44, m45, m46, m47, m48, m49, m50, m51, m52, m53, m54, m55, m56, m57, m58)
  QX_SUITE_MEMBERS(60, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34, m35, m36, m37, m38, m39, m40, m41, m42, m43, m44, m45, m46, m47, m48, m49, m50, m51, m52, m53, m54, m55, m56, m57, m58, m59)
  QX_SUITE_MEMBERS(61, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34, m35, m36, m37, m38, m39, m40, m41, m42, m43, m44, m45, m46, m47, m48, m49, m50, m51, m52, m53, m54, m55, m56, m57, m58, m59, m60)
  QX_SUITE_MEMBERS(62, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34, m35, m36, m37, m38, m39, m40, m41, m42, m43, m44, m45, m46, m47, m48, m49, m50, m51, m52, m53, m54, m55, m56, m57, m58, m59, m60, m61)
  QX_SUITE_MEMBERS(63, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34, m35, m36, m37, m38, m39, m40, m41, m42, m43, m44, m45, m46, m47, m48, m49, m50, m51, m52, m53, m54, m55, m56, m57, m58, m59, m60, m61, m62)
  QX_SUITE_MEMBERS(64, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34, m35, m36, m37, m38, m39, m40, m41, m42, m43, m44, m45, m46, m47, m48, m49, m50, m51, m52, m53, m54, m55, m56, m57, m58, m59, m60, m61, m62, m63)
  QX_SUITE_MEMBERS(65, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34, m35, m36, m37, m38, m39, m40, m41, m42, m43, m44, m45, m46, m47, m48, m49, m50, m51, m52, m53, m54, m55, m56, m57, m58, m59, m60, m61, m62, m63, m64)
  QX_SUITE_MEMBERS(66, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34, m35, m36, m37, m38, m39, m40, m41, m42, m43, m44, m45, m46, m47, m48, m49, m50, m51, m52, m53, m54, m55, m56, m57, m58, m59, m60, m61, m62, m63, m64, m65)
  QX_SUITE_MEMBERS(67, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34, m35, m36, m37, m38, m39, m40, m41, m42, m43, m44, m45, m46, m47, m48, m49, m50, m51, m52, m53, m54, m55, m56, m57, m58, m59, m60, m61, m62, m63, m64, m65, m66)
  QX_SUITE_MEMBERS(68, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34, m35, m36, m37, m38, m39, m40, m41, m42, m43, m44, m45, m46, m47, m48, m49, m50, m51, m52, m53, m54, m55, m56, m57, m58, m59, m60, m61, m62, m63, m64, m65, m66, m67)
  QX_SUITE_MEMBERS(69, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34, m35, m36, m37, m38, m39, m40, m41, m42, m43, m44, m45, m46, m47, m48, m49, m50, m51, m52, m53, m54, m55, m56, m57, m58, m59, m60, m61, m62, m63, m64, m65, m66, m67, m68)
  QX_SUITE_MEMBERS(70, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34, m35, m36, m37, m38, m39, m40, m41, m42, m43, m44, m45, m46, m47, m48, m49, m50, m51, m52, m53, m54, m55, m56, m57, m58, m59, m60, m61, m62, m63, m64, m65, m66, m67, m68, m69)
  QX_SUITE_MEMBERS(71, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34, m35, m36, m37, m38, m39, m40, m41, m42, m43, m44, m45, m46, m47, m48, m49, m50, m51, m52, m53, m54, m55, m56, m57, m58, m59, m60, m61, m62, m63, m64, m65, m66, m67, m68, m69, m70)
  QX_SUITE_MEMBERS(72, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34, m35, m36, m37, m38, m39, m40, m41, m42, m43, m44, m45, m46, m47, m48, m49, m50, m51, m52, m53, m54, m55, m56, m57, m58, m59, m60, m61, m62, m63, m64, m65, m66, m67, m68, m69, m70, m71)
  QX_SUITE_MEMBERS(73, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34, m35, m36, m37, m38, m39, m40, m41, m42, m43, m44, m45, m46, m47, m48, m49, m50, m51, m52, m53, m54, m55, m56, m57, m58, m59, m60, m61, m62, m63, m64, m65, m66, m67, m68, m69, m70, m71, m72)
  QX_SUITE_MEMBERS(74, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34, m35, m36, m37, m38, m39, m40, m41, m42, m43, m44, m45, m46, m47, m48, m49, m50, m51, m52, m53, m54, m55, m56, m57, m58, m59, m60, m61, m62, m63, m64, m65, m66, m67, m68, m69, m70, m71, m72, m73)
  QX_SUITE_MEMBERS(75, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34, m35, m36, m37, m38, m39, m40, m41, m42, m43, m44, m45, m46, m47, m48, m49, m50, m51, m52, m53, m54, m55, m56, m57, m58, m59, m60, m61, m62, m63, m64, m65, m66, m67, m68, m69, m70, m71, m72, m73, m74)
  QX_SUITE_MEMBERS(76, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34, m35, m36, m37, m38, m39, m40, m41, m42, m43, m44, m45, m46, m47, m48, m49, m50, m51, m52, m53, m54, m55, m56, m57, m58, m59, m60, m61, m62, m63, m64, m65, m66, m67, m68, m69, m70, m71, m72, m73, m74, m75)
  QX_SUITE_MEMBERS(77, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34, m35, m36, m37, m38, m39, m40, m41, m42, m43, m44, m45, m46, m47, m48, m49, m50, m51, m52, m53, m54, m55, m56, m57, m58, m59, m60, m61, m62, m63, m64, m65, m66, m67, m68, m69, m70, m71, m72, m73, m74, m75, m76)
  QX_SUITE_MEMBERS(78, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34, m35, m36, m37, m38, m39, m40, m41, m42, m43, m44, m45, m46, m47, m48, m49, m50, m51, m52, m53, m54, m55, m56, m57, m58, m59, m60, m61, m62, m63, m64, m65, m66, m67, m68, m69, m70, m71, m72, m73, m74, m75, m76, m77)
  QX_SUITE_MEMBERS(79, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34, m35, m36, m37, m38, m39, m40, m41, m42, m43, m44, m45, m46, m47, m48, m49, m50, m51, m52, m53, m54, m55, m56, m57, m58, m59, m60, m61, m62, m63, m64, m65, m66, m67, m68, m69, m70, m71, m72, m73, m74, m75, m76, m77, m78)
  QX_SUITE_MEMBERS(80, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34, m35, m36, m37, m38, m39, m40, m41, m42, m43, m44, m45, m46, m47, m48, m49, m50, m51, m52, m53, m54, m55, m56, m57, m58, m59, m60, m61, m62, m63, m64, m65, m66, m67, m68, m69, m70, m71, m72, m73, m74, m75, m76, m77, m78, m79)
  QX_SUITE_MEMBERS(81, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34, m35, m36, m37, m38, m39, m40, m41, m42, m43, m44, m45, m46, m47, m48, m49, m50, m51, m52, m53, m54, m55, m56, m57, m58, m59, m60, m61, m62, m63, m64, m65, m66, m67, m68, m69, m70, m71, m72, m73, m74, m75, m76, m77, m78, m79, m80)
  QX_SUITE_MEMBERS(82, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34, m35, m36, m37, m38, m39, m40, m41, m42, m43, m44, m45, m46, m47, m48, m49, m50, m51, m52, m53, m54, m55, m56, m57, m58, m59, m60, m61, m62, m63, m64, m65, m66, m67, m68, m69, m70, m71, m72, m73, m74, m75, m76, m77, m78, m79, m80, m81)
  QX_SUITE_MEMBERS(83, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34, m35, m36, m37, m38, m39, m40, m41, m42, m43, m44, m45, m46, m47, m48, m49, m50, m51, m52, m53, m54, m55, m56, m57, m58, m59, m60, m61, m62, m63, m64, m65, m66, m67, m68, m69, m70, m71, m72, m73, m74, m75, m76, m77, m78, m79, m80, m81, m82)
  QX_SUITE_MEMBERS(84, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34, m35, m36, m37, m38, m39, m40, m41, m42, m43, m44, m45, m46, m47, m48, m49, m50, m51, m52, m53, m54, m55, m56, m57, m58, m59, m60, m61, m62, m63, m64, m65, m66, m67, m68, m69, m70, m71, m72, m73, m74, m75, m76, m77, m78, m79, m80, m81, m82, m83)
  QX_SUITE_MEMBERS(85, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34, m35, m36, m37, m38, m39, m40, m41, m42, m43, m44, m45, m46, m47, m48, m49, m50, m51, m52, m53, m54, m55, m56, m57, m58, m59, m60, m61, m62, m63, m64, m65, m66, m67, m68, m69, m70, m71, m72, m73, m74, m75, m76, m77, m78, m79, m80, m81, m82, m83, m84)
  QX_SUITE_MEMBERS(86, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34, m35, m36, m37, m38, m39, m40, m41, m42, m43, m44, m45, m46, m47, m48, m49, m50, m51, m52, m53, m54, m55, m56, m57, m58, m59, m60, m61, m62, m63, m64, m65, m66, m67, m68, m69, m70, m71, m72, m73, m74, m75, m76, m77, m78, m79, m80, m81, m82, m83, m84, m85)
  QX_SUITE_MEMBERS(87, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34, m35, m36, m37, m38, m39, m40, m41, m42, m43, m44, m45, m46, m47, m48, m49, m50, m51, m52, m53, m54, m55, m56, m57, m58, m59, m60, m61, m62, m63, m64, m65, m66, m67, m68, m69, m70, m71, m72, m73, m74, m75, m76, m77, m78, m79, m80, m81, m82, m83, m84, m85, m86)
  QX_SUITE_MEMBERS(88, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34, m35, m36, m37, m38, m39, m40, m41, m42, m43, m44, m45, m46, m47, m48, m49, m50, m51, m52, m53, m54, m55, m56, m57, m58, m59, m60, m61, m62, m63, m64, m65, m66, m67, m68, m69, m70, m71, m72, m73, m74, m75, m76, m77, m78, m79, m80, m81, m82, m83, m84, m85, m86, m87)
  QX_SUITE_MEMBERS(89, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34, m35, m36, m37, m38, m39, m40, m41, m42, m43, m44, m45, m46, m47, m48, m49, m50, m51, m52, m53, m54, m55, m56, m57, m58, m59, m60, m61, m62, m63, m64, m65, m66, m67, m68, m69, m70, m71, m72, m73, m74, m75, m76, m77, m78, m79, m80, m81, m82, m83, m84, m85, m86, m87, m88)
  QX_SUITE_MEMBERS(90, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34, m35, m36, m37, m38, m39, m40, m41, m42, m43, m44, m45, m46, m47, m48, m49, m50, m51, m52, m53, m54, m55, m56, m57, m58, m59, m60, m61, m62, m63, m64, m65, m66, m67, m68, m69, m70, m71, m72, m73, m74, m75, m76, m77, m78, m79, m80, m81, m82, m83, m84, m85, m86, m87, m88, m89)
  QX_SUITE_MEMBERS(91, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34, m35, m36, m37, m38, m39, m40, m41, m42, m43, m44, m45, m46, m47, m48, m49, m50, m51, m52, m53, m54, m55, m56, m57, m58, m59, m60, m61, m62, m63, m64, m65, m66, m67, m68, m69, m70, m71, m72, m73, m74, m75, m76, m77, m78, m79, m80, m81, m82, m83, m84, m85, m86, m87, m88, m89, m90)
  QX_SUITE_MEMBERS(92, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34, m35, m36, m37, m38, m39, m40, m41, m42, m43, m44, m45, m46, m47, m48, m49, m50, m51, m52, m53, m54, m55, m56, m57, m58, m59, m60, m61, m62, m63, m64, m65, m66, m67, m68, m69, m70, m71, m72, m73, m74, m75, m76, m77, m78, m79, m80, m81, m82, m83, m84, m85, m86, m87, m88, m89, m90, m91)
  QX_SUITE_MEMBERS(93, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34, m35, m36, m37, m38, m39, m40, m41, m42, m43, m44, m45, m46, m47, m48, m49, m50, m51, m52, m53, m54, m55, m56, m57, m58, m59, m60, m61, m62, m63, m64, m65, m66, m67, m68, m69, m70, m71, m72, m73, m74, m75, m76, m77, m78, m79, m80, m81, m82, m83, m84, m85, m86, m87, m88, m89, m90, m91, m92)
  QX_SUITE_MEMBERS(94, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34, m35, m36, m37, m38, m39, m40, m41, m42, m43, m44, m45, m46, m47, m48, m49, m50, m51, m52, m53, m54, m55, m56, m57, m58, m59, m60, m61, m62, m63, m64, m65, m66, m67, m68, m69, m70, m71, m72, m73, m74, m75, m76, m77, m78, m79, m80, m81, m82, m83, m84, m85, m86, m87, m88, m89, m90, m91, m92, m93)
  QX_SUITE_MEMBERS(95, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34, m35, m36, m37, m38, m39, m40, m41, m42, m43, m44, m45, m46, m47, m48, m49, m50, m51, m52, m53, m54, m55, m56, m57, m58, m59, m60, m61, m62, m63, m64, m65, m66, m67, m68, m69, m70, m71, m72, m73, m74, m75, m76, m77, m78, m79, m80, m81, m82, m83, m84, m85, m86, m87, m88, m89, m90, m91, m92, m93, m94)
  QX_SUITE_MEMBERS(96, m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34, m35, m36, m37, m38, m39, m40, m41, m42, m43, m44, m45, m46, m47, m48, m49, m50, m51, m52, m53, m54, m55, m56, m57, m58, m59, m60, m61, m62, m63, m64, m65, m66, m67, m68, m69, m70, m71, m72, m73, m74, m75, m76, m77, m78, m79, m80, m81, m82, m83, m84, m85, m86, m87, m88, m89, m90, m91, m92, m93, m94, m95)
  // clang-format on
#undef QX_SUITE_MEMBERS
  return f();
}

// The members of T in order.
template <class T, size_t N>
consteval std::array<MemberAt, N> membersAt() {
  // N is given explicitly, while the table type is deduced from the object as const T, so the
  // bound members are const too. The lambda is there because membersOf is a template and cannot be
  // passed by its name alone. N has to be T's count from memberCount.
  return withMembers<N>(kUnbuiltObject<T>,
                        [](const auto&... member) { return membersOf(member...); });
}

// Each address given as the argument makes its own instantiation, and so its own text with that
// member's name in it. memberOf searches that text for the parameter name, so renaming `Member`
// here means changing the search there as well.
template <auto Member>
consteval std::string_view spelling() {
  // The text is a static array belonging to this instantiation, so the view, and each part cut
  // from it, stays valid for the whole run of the program.
  return __PRETTY_FUNCTION__;
}

// The last identifier of the template argument in `spelling`, which GCC writes as
// "[with auto Member = (const void*)(& kUnbuiltObject<S>.S::Name); ...]".
consteval std::string_view memberOf(std::string_view spelling) {
  // Written out because the functions of <cctype> are not constexpr and cannot be called during
  // compile-time evaluation.
  auto isName = [](char c) {
    // The characters of a plain identifier. A colon is not among them, which is what ends the
    // backward walk at the `::` before the member's name.
    return c == '_' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  };
  // Skips the function's signature, which comes before the list of template arguments in the text.
  size_t at = spelling.find("Member = ");
  // An unexpected form of the text gives an empty name, not a compile error, so a change in how
  // the compiler writes it would show as missing names.
  if (at == std::string_view::npos) return {};
  // The argument ends at the semicolon when further entries follow in the brackets, or at the
  // closing bracket when it is the last one. The search starts at the argument, so earlier
  // punctuation does not count.
  size_t end = spelling.find_first_of(";]", at);
  // The loop after this steps back over closing parentheses, because the cast and the address
  // expression are bracketed. From "(& kUnbuiltObject<S>.S::Name)" the end moves to just after the
  // "e" of Name.
  if (end == std::string_view::npos) return {};
  while (end > at && spelling[end - 1] == ')') --end;
  // Walks backward from the end of the name to its first character: in "S::Name" it passes e, m, a
  // and N and stops at the colon. Both loops are bounded by `at`, so they cannot run off the front
  // of the text.
  size_t begin = end;
  while (begin > at && isName(spelling[begin - 1])) --begin;
  // The view is a piece from the middle of a longer text and is not null-terminated at its end;
  // use it with its length and not as a C string. It is empty when no identifier stands before the
  // end.
  return spelling.substr(begin, end - begin);
}

#if defined(__clang__)
// clang 14 takes no pointer to a member of an object as a template argument, so its builds
// (the fuzzing build) list the positions without their member names.
template <class T, size_t Positions>
consteval std::array<PositionName, Positions> positionNames() {
  // The array keeps its full length with value-initialised entries, so code that goes through the
  // positions compiles and counts the same under both compilers.
  return {};
}
#else
template <class T, size_t... I>
consteval std::array<std::string_view, sizeof...(I)> memberNames(std::index_sequence<I...>) {
  // The array has to be a constexpr variable, because the addresses in it are used as template
  // arguments on the next line. A function parameter would not do, even in a consteval function.
  constexpr std::array<MemberAt, sizeof...(I)> at = membersAt<T, sizeof...(I)>();
  return {memberOf(spelling<at[I].address>())...};
}

// Goes from members to positions: a member holding a single function pointer gives one entry, an
// array member one for each of its elements. The entries follow the order of the table in memory,
// so an entry's index is the position of its slot.
template <class T, size_t Positions>
consteval std::array<PositionName, Positions> positionNames() {
  // The count is needed as a constant first, because it is the length of both arrays below and the
  // number of names in the binding.
  constexpr size_t n = memberCount<T>();
  // Taken a second time, beside the one inside memberNames, because the sizes are needed here and
  // memberNames gives back only the names.
  constexpr std::array<MemberAt, n> at = membersAt<T, n>();
  // The index sequence 0 to n - 1 supplies the pack that lets every address be a template
  // argument; an ordinary loop variable could not be used for that.
  constexpr std::array<std::string_view, n> names = memberNames<T>(std::make_index_sequence<n>{});
  // Value-initialised at the start, since constant evaluation must not leave elements without a
  // value in the result.
  std::array<PositionName, Positions> out{};
  // Counts slots over the whole table, apart from `i`, which counts members. The two drift apart
  // as soon as an array member has been passed: after a single pointer and an array of five, `i`
  // is 2 and `position` is 6.
  size_t position = 0;
  for (size_t i = 0; i < n; ++i) {
    // Uses the size of a function pointer as the size of one slot. Where that is 8 bytes, an
    // 8-byte member gives 1 and a 40-byte array gives 5; a member smaller than a slot gives 0 and
    // adds no entry.
    const size_t count = at[i].bytes / sizeof(void (*)());
    // `k` is the index within the member, 0 for a single pointer. The entry also holds `count`, so
    // a reader can tell a single slot from one in an array. The second condition keeps the write
    // inside `out`, and it also allows a caller to ask for fewer positions than the table has and
    // get just the first ones.
    for (size_t k = 0; k < count && position < Positions; ++k)
      out[position++] = {names[i], k, count};
  }
  // Members that are not function pointers or arrays of them would leave positions out.
  if (position != Positions) throw "the members do not cover the table's positions";
  // The entries hold views of the spelling texts and plain numbers, with no pointer into the
  // undefined object, so the result can be kept for use at run time.
  return out;
}
#endif

// The names are worked out during compilation for each pair of T and Positions. Being inline, the
// variable is one object in the whole program even when several sources include this header.
template <class T, size_t Positions>
inline constexpr std::array<PositionName, Positions> kPositionNames = positionNames<T, Positions>();

}  // namespace members

// The name of each of T's positions, in order.
template <class T, size_t Positions = sizeof(T) / sizeof(void (*)())>
constexpr const std::array<PositionName, Positions>& suitePositionNames() {
  // Returns a reference to that constant, so nothing is copied or computed at run time and callers
  // may keep the reference. Positions defaults to the table's size divided by the size of a
  // function pointer: with 8-byte pointers a table of 240 bytes has 30 positions.
  return members::kPositionNames<T, Positions>;
}

}  // namespace qxhost::detail
