// Copying a text out to a caller's buffer, as every suite that answers a text into a
// buffer of the caller's does.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>

#include "host/SuiteCommon.h"

namespace qxhost::detail {

// Copies text into a caller's buffer of `capacity` units with a terminator. `len`
// receives the full length. A null buffer (or capacity 0) only asks for the length; a
// buffer too small receives what fits and the call answers kBadParameter. With
// `keepSequences` a UTF-8 or UTF-16 sequence is never cut in half; single-byte text
// (the platform encoding) is cut anywhere.
template <class Ch>
HostErr copyOut(const std::basic_string<Ch>& text, Ch* buffer, size_t capacity, size_t* len,
                bool keepSequences = true) {
  if (len) *len = text.size();
  if (!buffer || capacity == 0) return len ? hosterr::kNoError : hosterr::kBadParameter;
  size_t n = std::min(text.size(), capacity - 1);
  if (keepSequences && n < text.size()) {
    if constexpr (sizeof(Ch) == 1) {
      while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
    } else {
      if (n > 0 && text[n] >= 0xDC00 && text[n] <= 0xDFFF) --n;
    }
  }
  std::copy_n(text.begin(), n, buffer);
  buffer[n] = Ch{};
  return n == text.size() ? hosterr::kNoError : hosterr::kBadParameter;
}

}  // namespace qxhost::detail
