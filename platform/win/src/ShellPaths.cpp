// The shell's path-text helpers (shlwapi): PathAppendW.
#include <cstring>
#include <string>
#include <vector>

#include "WinInternal.h"
#include "shlwapi.h"

namespace {

bool isSeparator(WCHAR c) { return c == u'\\' || c == u'/'; }

// One part of a path with the separator written before it (empty for the first part).
struct Part {
  std::u16string separator;
  std::u16string name;
};

// Drops "." parts and lets ".." remove the part before it. The root (the leading
// separators, or a drive "X:" as the first part) is never removed: ".." at the root stays
// at the root, as Windows has it.
std::u16string canonical(const std::u16string& text) {
  size_t at = 0;
  while (at < text.size() && isSeparator(text[at])) ++at;
  const std::u16string root = text.substr(0, at);
  std::vector<Part> parts;
  bool driveFirst = false;
  while (at < text.size()) {
    const size_t from = at;
    while (at < text.size() && isSeparator(text[at])) ++at;
    std::u16string separator = text.substr(from, at - from);
    const size_t start = at;
    while (at < text.size() && !isSeparator(text[at])) ++at;
    std::u16string name = text.substr(start, at - start);
    if (name.empty()) {  // a trailing separator
      if (!parts.empty()) parts.back().name += separator;
      break;
    }
    if (parts.empty() && root.empty() && name.size() == 2 && name[1] == u':') driveFirst = true;
    if (name == u".") continue;
    if (name == u"..") {
      if (parts.size() > (driveFirst ? 1u : 0u)) parts.pop_back();
      continue;
    }
    if (parts.empty()) separator.clear();
    parts.push_back({std::move(separator), std::move(name)});
  }
  std::u16string out = root;
  for (const Part& p : parts) out += p.separator + p.name;
  if (driveFirst && parts.size() == 1) out += u'\\';
  return out;
}

}  // namespace

QXWIN_FN BOOL PathAppendW(LPWSTR path, LPCWSTR more) {
  if (!path || !more) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::u16string joined(path, qxwin::wideLen(path));
  const WCHAR* tail = more;
  while (isSeparator(*tail)) ++tail;
  if (*tail) {
    if (!joined.empty() && !isSeparator(joined.back())) joined += u'\\';
    joined.append(tail, qxwin::wideLen(tail));
  }
  const std::u16string result = canonical(joined);
  if (result.size() + 1 > MAX_PATH) {
    SetLastError(ERROR_FILENAME_EXCED_RANGE);
    return FALSE;
  }
  std::memcpy(path, result.c_str(), (result.size() + 1) * sizeof(WCHAR));
  return TRUE;
}
