// Shared internals of the qxwin library.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qxwin {

// ---- text (text.cpp)
std::u16string toWide(const char* s, int len, UINT codePage);
std::u16string toWide(std::string_view s, UINT codePage);
// bestFit: characters of no narrow form become a look-alike where there is one ("Ā" "A",
// "∞" "8", fullwidth forms their ASCII), as WideCharToMultiByte does unless asked not to.
std::string toNarrow(std::u16string_view s, UINT codePage, bool bestFit = false);
std::string toUtf8(std::u16string_view s);
std::u16string fromUtf8(std::string_view s);
size_t wideLen(const WCHAR* s);
char16_t foldCase(char16_t c);
bool equalNoCase(std::u16string_view a, std::u16string_view b);

// ---- clock (window_state.cpp)
uint64_t nowMs();

// ---- rectangles: a region as a list of disjoint rectangles (gdi_surfaces.cpp)
struct Region {
  std::vector<RECT> rects;
  static Region fromRect(const RECT& r);
  bool empty() const { return rects.empty(); }
  RECT bounds() const;
  void intersect(const RECT& r);
  void intersect(const Region& other);
  void subtract(const RECT& r);
  void add(const RECT& r);
  void offset(int dx, int dy);
};
bool rectEmpty(const RECT& r);
RECT rectIntersect(const RECT& a, const RECT& b);

// ---- window painting support (paint_requests.cpp, used by GDI)
struct PaintTarget {
  // gdi Surface of the top-level window, with a reference of its own that createWindowDC
  // takes over or surfaceRelease gives back
  void* surface = nullptr;
  POINT origin{};  // client origin of the window on that surface
  Region clip;  // visible part of the client area, surface coordinates
  bool valid = false;
};
// Surface and visible region of a window's client area (for GetDC/BeginPaint); with
// onlyShown, a window that is not shown (itself or an ancestor hidden) has nothing visible.
PaintTarget windowPaintTarget(HWND hwnd, bool clipToUpdate, bool wholeWindow,
                              bool onlyShown = false);
// gdi_surfaces.cpp and gdi_objects.cpp: surfaces owned by top-level windows and their DCs
void* surfaceCreate(int width, int height);  // with one reference, the caller's
void surfaceRetain(void* surface);
void surfaceRelease(void* surface);  // deletes the surface with its last reference
void surfaceSize(void* surface, int* width, int* height);
bool surfaceWritePNG(void* surface, const RECT& area, const char* path);
// Takes over the target's reference. A DC that follows its window (GetDC, GetWindowDC) takes
// the window's place, size and visible region anew for every drawing, as on Windows.
HDC createWindowDC(HWND hwnd, const PaintTarget& target, bool followsWindow = false,
                   bool wholeWindow = false);
void fillRectWithBrush(HDC hdc, const RECT& r, HBRUSH brush);

// ---- system controls and dialogs (Controls.cpp, Dialogs.cpp)
void registerSystemClasses();
bool dialogDefId(HWND dialog, UINT msg, WPARAM w, LRESULT* result);
// Drops what DefDlgProcW keeps of a dialog (default button, saved focus); the window's
// freeing calls it, also for a procedure that answers WM_NCDESTROY itself.
void forgetDialog(HWND dialog);
// Hands a mouse message of a window that tooltips subclass (TTF_SUBCLASS) to them.
void relayToTooltips(const MSG* msg);

// ---- events (events.cpp) and waking message loops (messages.cpp)
// -2: a handle is not an event; -1: not ready; otherwise the index of the signalled event
// (0 when all are signalled with waitAll). Ready auto-reset events are reset.
int eventsReady(DWORD count, const HANDLE* handles, bool waitAll);

// ---- file handles (files.cpp): CloseHandle of a handle that is no event. False, with
// ERROR_INVALID_HANDLE, when the handle is no open file either.
bool closeFileHandle(HANDLE handle);
void wakeAllQueues();

// ---- module resources (module.cpp)
HMODULE mainModule();

}  // namespace qxwin
