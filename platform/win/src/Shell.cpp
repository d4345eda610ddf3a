// ShellExecuteW and ShellExecuteA without a desktop: requests are kept, not launched.
#include <shellapi.h>

#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "WinInternal.h"
#include "qxwin_test.h"

namespace {

// Records shell launch requests as UTF-8 text in one string, which a later call hands over and
// empties. The narrow entry point converts its arguments and calls the wide one, so requests are
// written in a single place. The mutex guards that string for both adding and taking.
std::mutex gShellMutex;
std::string gShellRequests;

std::string utf8OrEmpty(LPCWSTR text) {
  return text ? qxwin::toUtf8(std::u16string_view(text, qxwin::wideLen(text))) : std::string();
}

// A code-page text as UTF-16; empty stays empty so that the request keeps its null.
std::vector<WCHAR> wideOrEmpty(LPCSTR text) {
  // Null gives no elements, while "" gives one element, the terminator, because the length of -1
  // counts it; orNull relies on that difference. A failed conversion yields an empty string, not
  // null.
  if (!text) return {};
  const int n = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
  std::vector<WCHAR> wide(n > 0 ? static_cast<size_t>(n) : 1, 0);
  if (n > 0) MultiByteToWideChar(CP_ACP, 0, text, -1, wide.data(), n);
  return wide;
}

const WCHAR* orNull(const std::vector<WCHAR>& text) { return text.empty() ? nullptr : text.data(); }

}  // namespace

HINSTANCE ShellExecuteW(HWND, LPCWSTR operation, LPCWSTR file, LPCWSTR parameters, LPCWSTR,
                        INT showCommand) {
  if (!file || !*file) return reinterpret_cast<HINSTANCE>(static_cast<intptr_t>(2));  // not found
  std::lock_guard lock(gShellMutex);
  // One line per request: file a.txt with a null operation and show command 1 is kept as open,
  // a.txt, an empty field and 1, separated by tabs.
  gShellRequests += utf8OrEmpty(operation ? operation : u"open") + "\t" + utf8OrEmpty(file) + "\t" +
                    utf8OrEmpty(parameters) + "\t" + std::to_string(showCommand) + "\n";
  // Callers of this API take a result above 32 as success.
  return reinterpret_cast<HINSTANCE>(static_cast<intptr_t>(42));
}

HINSTANCE ShellExecuteA(HWND window, LPCSTR operation, LPCSTR file, LPCSTR parameters,
                        LPCSTR directory, INT showCommand) {
  const auto wideOperation = wideOrEmpty(operation), wideFile = wideOrEmpty(file),
             wideParameters = wideOrEmpty(parameters), wideDirectory = wideOrEmpty(directory);
  return ShellExecuteW(window, orNull(wideOperation), orNull(wideFile), orNull(wideParameters),
                       orNull(wideDirectory), showCommand);
}

size_t qxwinTakeShellRequests(char* buffer, size_t capacity) {
  std::lock_guard lock(gShellMutex);
  size_t length = gShellRequests.size();
  if (buffer && capacity > 0) {
    // One byte is reserved for the terminator: with 25 bytes kept and a capacity of 10, 9 are
    // copied and 25 is returned.
    size_t n = std::min(length, capacity - 1);
    std::memcpy(buffer, gShellRequests.data(), n);
    buffer[n] = '\0';
  }
  gShellRequests.clear();
  return length;
}
