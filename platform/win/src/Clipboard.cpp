// The process-wide clipboard: CF_UNICODETEXT and CF_TEXT, each converted into the other on
// demand.
#include <cstring>
#include <map>
#include <mutex>
#include <string>

#include "CoreState.h"

using namespace qxwin;

namespace {
std::mutex gClipMutex;
bool gClipOpen = false;
DWORD gClipThread = 0;
HWND gClipOpener = nullptr;  // the window given to OpenClipboard
// EmptyClipboard gives the clipboard to the window that opened it; opened with no window,
// the clipboard then has no owner and SetClipboardData fails until it is opened again.
bool gClipOwnerless = false;
std::map<UINT, HANDLE>& gClipData = *new std::map<UINT, HANDLE>();  // lives to the end

bool clipOpenedHere() { return gClipOpen && gClipThread == GetCurrentThreadId(); }
// Whether this thread holds the clipboard open; if not, the call fails as on Windows.
bool openedHereOrFail() {
  if (clipOpenedHere()) return true;
  SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
  return false;
}
}  // namespace

QXWIN_FN BOOL OpenClipboard(HWND window) {
  std::lock_guard<std::mutex> lk(gClipMutex);
  if (gClipOpen && gClipThread != GetCurrentThreadId()) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  gClipOpen = true;
  gClipThread = GetCurrentThreadId();
  gClipOpener = window;
  gClipOwnerless = false;
  return TRUE;
}

QXWIN_FN BOOL CloseClipboard(void) {
  std::lock_guard<std::mutex> lk(gClipMutex);
  if (!openedHereOrFail()) return FALSE;
  gClipOpen = false;
  return TRUE;
}

QXWIN_FN BOOL EmptyClipboard(void) {
  std::lock_guard<std::mutex> lk(gClipMutex);
  if (!openedHereOrFail()) return FALSE;
  for (auto& [f, h] : gClipData) GlobalFree(h);
  gClipData.clear();
  gClipOwnerless = gClipOpener == nullptr;
  return TRUE;
}

QXWIN_FN HANDLE SetClipboardData(UINT format, HANDLE data) {
  std::lock_guard<std::mutex> lk(gClipMutex);
  if (!clipOpenedHere() || gClipOwnerless) {
    SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
    return nullptr;
  }
  if (!data) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto it = gClipData.find(format);
  if (it != gClipData.end() && it->second != data) GlobalFree(it->second);
  gClipData[format] = data;  // the clipboard owns the block from now on
  return data;
}

QXWIN_FN HANDLE GetClipboardData(UINT format) {
  std::lock_guard<std::mutex> lk(gClipMutex);
  if (!openedHereOrFail()) return nullptr;
  auto it = gClipData.find(format);
  if (it != gClipData.end()) return it->second;
  // the text formats are converted into each other on demand
  if (format == CF_TEXT || format == CF_UNICODETEXT) {
    auto other = gClipData.find(format == CF_TEXT ? CF_UNICODETEXT : CF_TEXT);
    if (other == gClipData.end()) return nullptr;
    const void* src = GlobalLock(other->second);
    HGLOBAL made;
    if (format == CF_TEXT) {
      std::string s = toNarrow(static_cast<const WCHAR*>(src), CP_ACP);
      made = GlobalAlloc(GMEM_MOVEABLE, s.size() + 1);
      std::memcpy(GlobalLock(made), s.c_str(), s.size() + 1);
    } else {
      std::u16string s = toWide(static_cast<const char*>(src), -1, CP_ACP);
      made = GlobalAlloc(GMEM_MOVEABLE, (s.size() + 1) * sizeof(WCHAR));
      std::memcpy(GlobalLock(made), s.c_str(), (s.size() + 1) * sizeof(WCHAR));
    }
    GlobalUnlock(made);
    GlobalUnlock(other->second);
    gClipData[format] = made;
    return made;
  }
  return nullptr;
}

QXWIN_FN BOOL IsClipboardFormatAvailable(UINT format) {
  std::lock_guard<std::mutex> lk(gClipMutex);
  if (gClipData.count(format)) return TRUE;
  if (format == CF_TEXT) return gClipData.count(CF_UNICODETEXT) ? TRUE : FALSE;
  if (format == CF_UNICODETEXT) return gClipData.count(CF_TEXT) ? TRUE : FALSE;
  return FALSE;
}
