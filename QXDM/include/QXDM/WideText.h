// The one place where the dialog manager's text (UTF-16 in char16_t) meets the wide
// Windows calls, which take WCHAR: wchar_t on Windows, char16_t in the stand-in. Both are
// two-byte UTF-16 code units, so a pointer converts without copying (in the stand-in the
// conversions change nothing).
#pragma once

#include <windows.h>

#include <climits>
#include <cstddef>
#include <string>
#include "QXDM/WideText.h"

namespace QXDM {

static_assert(sizeof(WCHAR) == sizeof(char16_t) && alignof(WCHAR) == alignof(char16_t),
              "WCHAR must be a UTF-16 code unit");

// char16_t text for a wide Windows call.
inline const WCHAR* wide(const char16_t* text) noexcept {
  return reinterpret_cast<const WCHAR*>(text);
}
inline WCHAR* wide(char16_t* text) noexcept { return reinterpret_cast<WCHAR*>(text); }
inline const WCHAR* wide(const std::u16string& text) noexcept { return wide(text.c_str()); }

// Text a wide Windows call wrote or answered, as char16_t.
inline const char16_t* utf16(const WCHAR* text) noexcept {
  return reinterpret_cast<const char16_t*>(text);
}
inline char16_t* utf16(WCHAR* text) noexcept { return reinterpret_cast<char16_t*>(text); }

// A buffer or text length for a Windows call's int count: never more than the call can
// take, so a huge buffer is offered as INT_MAX units instead of a wrapped negative count.
constexpr int wideCount(std::size_t units) noexcept {
  return units > static_cast<std::size_t>(INT_MAX) ? INT_MAX : static_cast<int>(units);
}

// A window's text; empty for no window.
inline std::u16string windowText(HWND w) {
  const int n = w ? GetWindowTextLengthW(w) : 0;
  if (n <= 0) return {};
  std::u16string text(static_cast<size_t>(n) + 1, u'\0');
  const int got = GetWindowTextW(w, wide(text.data()), n + 1);
  text.resize(got > 0 ? static_cast<size_t>(got) : 0);
  return text;
}

}  // namespace QXDM
