// A value or an error: std::expected where the compiler's library has it, else the same
// class from tl::expected (Debian's libexpected-dev), so that the core module builds with
// clang 14 too (whose concepts are too old for the standard library's <expected>).
#pragma once

#include <utility>
#include <version>

#if defined(__cpp_lib_expected)
#include <expected>
#else
#include <tl/expected.hpp>
#endif

namespace envoy {

#if defined(__cpp_lib_expected)
template <class T, class E>
using expected = std::expected<T, E>;
template <class E>
using bad_expected_access = std::bad_expected_access<E>;
template <class E>
std::unexpected<E> unexpected(E error) {
  return std::unexpected<E>(std::move(error));
}
#else
template <class T, class E>
using expected = tl::expected<T, E>;
template <class E>
using bad_expected_access = tl::bad_expected_access<E>;
template <class E>
tl::unexpected<E> unexpected(E error) {
  return tl::unexpected<E>(std::move(error));
}
#endif

}  // namespace envoy
