// One code point appended to UTF-16 text, as a surrogate pair above the basic plane. Shared
// by the text conversions and the resource compiler.
#pragma once

#include <cstdint>
#include <string>

namespace qxwin {

inline void appendUtf16(std::u16string& out, uint32_t cp) {
  if (cp >= 0x10000) {
    cp -= 0x10000;
    out.push_back(char16_t(0xD800 + (cp >> 10)));
    out.push_back(char16_t(0xDC00 + (cp & 0x3FF)));
  } else {
    out.push_back(char16_t(cp));
  }
}

}  // namespace qxwin
