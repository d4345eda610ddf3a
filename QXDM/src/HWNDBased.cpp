// The native window base.
#include "QXDM/HWNDBased.h"

#include <windowsx.h>

#include <algorithm>
#include <cstdio>

#include "QXDM/ADMSuites.h"
#include "QXDM/Drawer.h"
#include "QXDM/Paint.h"
#include "QXDM/Startup.h"
#include "src/Internal.h"
#include "QXDM/WideText.h"

namespace QXDM {

namespace {

ATOM gClassAtom = 0;
char16_t gClassName[64] = {};
const char gClassAnchor = 0;  // its address names this module's class

std::vector<HWNDBased*>& registry() {
  static std::vector<HWNDBased*> r;
  return r;
}

void enlist(HWNDBased* object) {
  auto& r = registry();
  if (std::find(r.begin(), r.end(), object) == r.end()) r.push_back(object);
}

void delist(HWNDBased* object) {
  auto& r = registry();
  r.erase(std::remove(r.begin(), r.end(), object), r.end());
}

// Item timers take native ids from here up; 1 is the list view's and edit field's own.
constexpr UINT_PTR kFirstTimerID = 100;

}  // namespace

void reportCaughtException(const char* where, const std::exception* e) {
  std::fprintf(stderr, "QXDM: exception in %s: %s\n", where, e ? e->what() : "unknown exception");
}

// ---------------------------------------------------------------- Timer

Timer::~Timer() {
  if (owner && owner->hwnd && nativeID) KillTimer(owner->hwnd, nativeID);
}

// ---------------------------------------------------------------- class and thunk

const char16_t* windowClassName() { return gClassName; }

ATOM registerWindowClass() {
  if (gClassAtom) return gClassAtom;
  if (!moduleHandle) return 0;
  wsprintfW(wide(gClassName), wide(u"QXDMStdClass%p"), static_cast<const void*>(&gClassAnchor));
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
  wc.lpfnWndProc = windowProcThunk;
  wc.cbClsExtra = 0;
  wc.cbWndExtra = 30;
  wc.hInstance = moduleHandle;
  wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // the system arrow
  wc.lpszClassName = wide(gClassName);
  gClassAtom = RegisterClassExW(&wc);
  return gClassAtom;
}

HWNDBased* objectFromWindow(HWND window) {
  if (!window) return nullptr;
  return reinterpret_cast<HWNDBased*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

LRESULT CALLBACK windowProcThunk(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  HWNDBased* object = nullptr;
  if (message == WM_CREATE) {
    auto* cs = reinterpret_cast<CREATESTRUCTW*>(lParam);
    object = cs ? static_cast<HWNDBased*>(cs->lpCreateParams) : nullptr;
    if (object) {
      SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(object));
      object->hwnd = window;
      enlist(object);
    }
  } else {
    object = objectFromWindow(window);
  }
  if (!object) return DefWindowProcW(window, message, wParam, lParam);
  // No exception may unwind into the system's message dispatch.
  try {
    return object->windowProc(message, wParam, lParam);
  } catch (const std::exception& e) {
    reportCaughtException("window procedure", &e);
  } catch (...) {
    reportCaughtException("window procedure", nullptr);
  }
  if (IsWindow(window) && objectFromWindow(window) == object)
    return object->callDefaultWindowProc(message, wParam, lParam);
  return DefWindowProcW(window, message, wParam, lParam);
}

// ---------------------------------------------------------------- HWNDBased

HWNDBased::HWNDBased(bool dialog) : isDialog(dialog) {}

HWNDBased::~HWNDBased() {
  delist(this);
  timers.clear();  // kills every native timer still running
}

LRESULT HWNDBased::callDefaultWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (previousWindowProc) return CallWindowProcW(previousWindowProc, hwnd, message, wParam, lParam);
  return CallWindowProcW(isDialog ? DefDlgProcW : DefWindowProcW, hwnd, message, wParam, lParam);
}

void HWNDBased::abandonWindow() {
  HWND w = hwnd;
  if (previousWindowProc)
    SetWindowLongPtrW(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previousWindowProc));
  SetWindowLongPtrW(w, GWLP_USERDATA, 0);
  hwnd = nullptr;
  DestroyWindow(w);
}

void HWNDBased::subclassNativeWindow() {
  if (previousWindowProc || !hwnd) return;
  SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  enlist(this);
  previousWindowProc = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(hwnd, GWLP_WNDPROC));
  SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&windowProcThunk));
}

LRESULT HWNDBased::setTextA(const char* text) {
  if (!hwnd) return 0;
  settingText = true;
  LRESULT r = SendMessageA(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
  settingText = false;
  return r;
}

LRESULT HWNDBased::setTextW(const char16_t* text) {
  if (!hwnd) return 0;
  settingText = true;
  LRESULT r = SendMessageW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
  settingText = false;
  return r;
}

LRESULT HWNDBased::getTextLength() { return SendMessageW(hwnd, WM_GETTEXTLENGTH, 0, 0); }

LRESULT HWNDBased::getTextA(char* buffer, int32_t capacity) {
  return SendMessageA(hwnd, WM_GETTEXT, static_cast<WPARAM>(capacity),
                      reinterpret_cast<LPARAM>(buffer));
}

LRESULT HWNDBased::getTextW(char16_t* buffer, int32_t capacity) {
  return SendMessageW(hwnd, WM_GETTEXT, static_cast<WPARAM>(capacity),
                      reinterpret_cast<LPARAM>(buffer));
}

bool HWNDBased::isVisible() { return hwnd && (GetWindowLongW(hwnd, GWL_STYLE) & WS_VISIBLE) != 0; }

void HWNDBased::show(bool visible) {
  if (hwnd) ShowWindow(hwnd, visible ? SW_SHOW : SW_HIDE);
}

RECT HWNDBased::getLocalRect() {
  RECT r{};
  GetClientRect(hwnd, &r);
  return r;
}

void HWNDBased::setLocalRect(const RECT& rect) {
  settingBounds = true;
  SetWindowPos(hwnd, nullptr, 0, 0, rect.right - rect.left, rect.bottom - rect.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
  settingBounds = false;
}

RECT HWNDBased::getBoundsRect() {
  RECT r{};
  GetWindowRect(hwnd, &r);
  if (GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD) {
    if (HWND parent = GetAncestor(hwnd, GA_PARENT))
      MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
  }
  return r;
}

void HWNDBased::setBoundsRect(const RECT& rect) {
  settingBounds = true;
  SetWindowPos(hwnd, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
               SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
  settingBounds = false;
}

int32_t HWNDBased::getFont() { return fontID; }

void HWNDBased::setFont(int32_t font) {
  fontID = font;
  RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE);
}

bool HWNDBased::isActive() { return hwnd && GetFocus() == hwnd; }
void HWNDBased::activate() { SetFocus(hwnd); }
bool HWNDBased::isEnabled() { return IsWindowEnabled(hwnd) != 0; }

void HWNDBased::enable(bool on) {
  EnableWindow(hwnd, on ? TRUE : FALSE);
  invalidate(nullptr);
}

void HWNDBased::invalidate(const RECT* rect) {
  if (rect) {
    RECT copy = *rect;
    RedrawWindow(hwnd, &copy, nullptr, RDW_INVALIDATE);
  } else {
    RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE);
  }
}

bool HWNDBased::isPushButton() { return false; }
void HWNDBased::refresh() { invalidate(nullptr); }

RECT HWNDBased::localToScreenRect(const RECT& rect) {
  RECT r = rect;
  MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

bool HWNDBased::wantsCustomPaint() { return false; }

void HWNDBased::defaultDraw(CoADMDrawer* drawer) {
  if (!drawer) return;
  if (drawer->message == WM_PAINT) {
    if (previousWindowProc) CallWindowProcW(previousWindowProc, hwnd, WM_PAINT, 0, 0);
    else callDefaultWindowProc(WM_PAINT, 0, 0);
  } else if (drawer->message == WM_PRINTCLIENT) {
    callDefaultWindowProc(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(drawer->dc), PRF_CLIENT);
  }
}
bool HWNDBased::isDrawnByParent() { return false; }

LRESULT HWNDBased::onPaint(WPARAM, LPARAM) {
  PAINTSTRUCT ps{};
  HDC dc = BeginPaint(hwnd, &ps);
  if (dc) {
    RECT client = getLocalRect();
    try {
      paintWindowBuffered(dc, client, this);
    } catch (...) {
      EndPaint(hwnd, &ps);
      throw;
    }
  }
  EndPaint(hwnd, &ps);
  return 0;
}

LRESULT HWNDBased::onPrintClient(WPARAM wParam, LPARAM) {
  RECT client = getLocalRect();
  printWindowBuffered(reinterpret_cast<HDC>(wParam), client, this);
  return 0;
}

LRESULT HWNDBased::onSize(WPARAM wParam, LPARAM lParam) {
  sendNotify("ADM Bounds Changed Notifier");
  return callDefaultWindowProc(WM_SIZE, wParam, lParam);
}

#define QXDM_DEFAULT_HANDLER(name, message)                \
  LRESULT HWNDBased::name(WPARAM wParam, LPARAM lParam) {  \
    return callDefaultWindowProc(message, wParam, lParam); \
  }
QXDM_DEFAULT_HANDLER(onKeyDown, WM_KEYDOWN)
QXDM_DEFAULT_HANDLER(onKeyUp, WM_KEYUP)
QXDM_DEFAULT_HANDLER(onChar, WM_CHAR)
QXDM_DEFAULT_HANDLER(onEnable, WM_ENABLE)
QXDM_DEFAULT_HANDLER(onLButtonDown, WM_LBUTTONDOWN)
QXDM_DEFAULT_HANDLER(onLButtonUp, WM_LBUTTONUP)
QXDM_DEFAULT_HANDLER(onMouseMove, WM_MOUSEMOVE)
QXDM_DEFAULT_HANDLER(onCaptureChanged, WM_CAPTURECHANGED)
QXDM_DEFAULT_HANDLER(onMouseLeave, WM_MOUSELEAVE)
QXDM_DEFAULT_HANDLER(onMouseWheel, WM_MOUSEWHEEL)
QXDM_DEFAULT_HANDLER(onGetDlgCode, WM_GETDLGCODE)
QXDM_DEFAULT_HANDLER(onNcCalcSize, WM_NCCALCSIZE)
QXDM_DEFAULT_HANDLER(onNcPaint, WM_NCPAINT)
QXDM_DEFAULT_HANDLER(onNcMouseMove, WM_NCMOUSEMOVE)
QXDM_DEFAULT_HANDLER(onNcHitTest, WM_NCHITTEST)
QXDM_DEFAULT_HANDLER(onNcMouseLeave, WM_NCMOUSELEAVE)
QXDM_DEFAULT_HANDLER(onNcLButtonDown, WM_NCLBUTTONDOWN)
QXDM_DEFAULT_HANDLER(onUpdateUIState, WM_UPDATEUISTATE)
#undef QXDM_DEFAULT_HANDLER

LRESULT HWNDBased::onNcDestroy(WPARAM, LPARAM) {
  hwnd = nullptr;
  delete this;
  return 0;
}

void HWNDBased::onHoverEnter(POINT) {}
void HWNDBased::onHoverLeave(POINT) {}

HWND HWNDBased::childFromPoint(POINT point) { return ChildWindowFromPoint(hwnd, point); }

void HWNDBased::enterHover(POINT pt) {
  mouseInside = true;
  // Ask for a leave notice, keeping whatever else is already being tracked.
  TRACKMOUSEEVENT tme{};
  tme.cbSize = sizeof tme;
  tme.dwFlags = TME_QUERY;
  tme.hwndTrack = hwnd;
  TrackMouseEvent(&tme);
  tme.cbSize = sizeof tme;
  tme.dwFlags = (tme.dwFlags & ~static_cast<DWORD>(TME_QUERY)) | TME_LEAVE;
  tme.hwndTrack = hwnd;
  TrackMouseEvent(&tme);
  if (cursorID != 0) admBasicSuite->SetPlatformCursor(cursorPluginRef, cursorID);
  onHoverEnter(pt);
}

void HWNDBased::trackHover(LPARAM lParam) {
  POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  RECT client = getLocalRect();
  const bool inside =
      pt.x >= client.left && pt.x < client.right && pt.y >= client.top && pt.y < client.bottom;
  if (inside && !mouseInside) {
    enterHover(pt);
    return;
  }
  if (mouseInside && hoverChild && childFromPoint(pt) != hoverChild) {
    onHoverLeave(pt);
    onHoverEnter(pt);
  }
}

LRESULT HWNDBased::windowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND: return 1;
    case WM_PAINT:
      return wantsCustomPaint() ? onPaint(wParam, lParam)
                                : callDefaultWindowProc(message, wParam, lParam);
    case WM_PRINTCLIENT:
      return wantsCustomPaint() ? onPrintClient(wParam, lParam)
                                : callDefaultWindowProc(message, wParam, lParam);
    case WM_SIZE: return onSize(wParam, lParam);
    case WM_KEYDOWN: return onKeyDown(wParam, lParam);
    case WM_KEYUP: return onKeyUp(wParam, lParam);
    case WM_CHAR: return onChar(wParam, lParam);
    case WM_ENABLE: return onEnable(wParam, lParam);
    case WM_MOUSEMOVE: trackHover(lParam); return onMouseMove(wParam, lParam);
    case WM_LBUTTONDOWN: return onLButtonDown(wParam, lParam);
    case WM_LBUTTONUP: return onLButtonUp(wParam, lParam);
    case WM_MOUSEWHEEL: return onMouseWheel(wParam, lParam);
    case WM_CAPTURECHANGED: return onCaptureChanged(wParam, lParam);
    case WM_MOUSELEAVE:
      mouseInside = false;
      onHoverLeave(POINT{0, 0});
      return onMouseLeave(wParam, lParam);
    case WM_GETDLGCODE: return onGetDlgCode(wParam, lParam);
    case WM_NCDESTROY: return onNcDestroy(wParam, lParam);
    case WM_NCCALCSIZE: return onNcCalcSize(wParam, lParam);
    case WM_NCPAINT: return onNcPaint(wParam, lParam);
    case WM_NCHITTEST: return onNcHitTest(wParam, lParam);
    case WM_NCMOUSEMOVE: return onNcMouseMove(wParam, lParam);
    case WM_NCMOUSELEAVE: return onNcMouseLeave(wParam, lParam);
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK: return onNcLButtonDown(wParam, lParam);
    case WM_UPDATEUISTATE: return onUpdateUIState(wParam, lParam);
    default: return callDefaultWindowProc(message, wParam, lParam);
  }
}

// ---------------------------------------------------------------- timers

UINT_PTR HWNDBased::unusedTimerID() const {
  // Every timer of a window gets its own native id, so that timers neither re-arm nor
  // kill one another; ids of timers that stopped are used again.
  UINT_PTR id = kFirstTimerID;
  for (;;) {
    bool taken = std::any_of(timers.begin(), timers.end(),
                             [id](const std::unique_ptr<Timer>& t) { return t->nativeID == id; });
    if (!taken) return id;
    ++id;
  }
}

Timer* HWNDBased::createTimer(uint32_t milliseconds, uint32_t abortMask, ADMTimerProc proc) {
  if (!hwnd) return nullptr;
  UINT_PTR id = SetTimer(hwnd, unusedTimerID(), milliseconds, timerProc);
  if (!id) return nullptr;
  auto timer = std::make_unique<Timer>();
  timer->nativeID = id;
  timer->owner = this;
  timer->proc = proc;
  timer->abortMask = abortMask;
  Timer* raw = timer.get();
  timers.push_back(std::move(timer));  // a failed append destroys the record, killing its timer
  return raw;
}

void HWNDBased::abortTimer(Timer* timer) {
  auto it = std::find_if(timers.begin(), timers.end(),
                         [timer](const std::unique_ptr<Timer>& t) { return t.get() == timer; });
  if (it != timers.end()) timers.erase(it);
}

void timerProc(HWND window, UINT, UINT_PTR id, DWORD) {
  if (!window || !IsWindow(window)) return;
  HWNDBased* object = objectFromWindow(window);
  if (!object) return;
  auto it = std::find_if(
      object->timers.begin(), object->timers.end(),
      [&](const std::unique_ptr<Timer>& t) { return t->owner == object && t->nativeID == id; });
  if (it == object->timers.end()) return;
  Timer* timer = it->get();
  bool keep = false;
  if (timer->proc) {
    try {
      keep = timer->proc(object, timer) != 0;
    } catch (const std::exception& e) {
      reportCaughtException("timer procedure", &e);
    } catch (...) {
      reportCaughtException("timer procedure", nullptr);
    }
  }
  if (keep) return;
  // The procedure may have destroyed the window (and the object) or aborted the timer.
  if (!IsWindow(window) || objectFromWindow(window) != object) return;
  object->abortTimer(timer);
}

// ---------------------------------------------------------------- small operations

int32_t HWNDBased::getItemID() {
  return hwnd ? static_cast<int32_t>(GetWindowLongW(hwnd, GWL_ID)) : 0;
}

void HWNDBased::placeAfter(HWNDBased* other) {
  if (!hwnd || !other || !other->hwnd) return;
  SetWindowPos(hwnd, other->hwnd, 0, 0, 0, 0, SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE);
}

void HWNDBased::setCursorID(HostPluginRef plugin, int32_t id) {
  cursorPluginRef = plugin;
  cursorID = id;
  if (!hwnd) return;
  POINT pt{};
  if (!GetCursorPos(&pt) || !ScreenToClient(hwnd, &pt)) return;
  RECT client{};
  GetClientRect(hwnd, &client);
  if (PtInRect(&client, pt)) admBasicSuite->SetPlatformCursor(cursorPluginRef, cursorID);
}

void HWNDBased::getCursorID(HostPluginRef* plugin, int32_t* id) const {
  if (plugin) *plugin = cursorPluginRef;
  if (id) *id = cursorID;
}

const std::vector<HWNDBased*>& liveWindows() { return registry(); }

void refreshAllDialogs() {
  std::vector<HWNDBased*> dialogs;
  for (HWNDBased* w : registry())
    if (w->isDialog) dialogs.push_back(w);
  for (HWNDBased* w : dialogs)
    if (std::find(registry().begin(), registry().end(), w) != registry().end()) w->refresh();
}

void destroyAllWindows() {
  // Top-level windows first: destroying one takes its children (and their objects) along.
  for (int guard = 0; guard < 100000 && !registry().empty(); ++guard) {
    HWNDBased* target = registry().front();
    for (HWNDBased* w : registry()) {
      HWND parent = w->hwnd ? GetAncestor(w->hwnd, GA_PARENT) : nullptr;
      if (!objectFromWindow(parent)) {
        target = w;
        break;
      }
    }
    if (target->hwnd && IsWindow(target->hwnd)) {
      DestroyWindow(target->hwnd);
    } else {
      delist(target);
    }
    if (std::find(registry().begin(), registry().end(), target) != registry().end() &&
        (!target->hwnd || !IsWindow(target->hwnd)))
      delist(target);
  }
}

RECT rectFromOriginAndSize(int32_t left, int32_t top, int32_t width, int32_t height) {
  return RECT{left, top, left + width, top + height};
}

void rectToOriginAndSize(const RECT& rect, int32_t* left, int32_t* top, int32_t* width,
                         int32_t* height) {
  if (left) *left = rect.left;
  if (top) *top = rect.top;
  if (width) *width = rect.right - rect.left;
  if (height) *height = rect.bottom - rect.top;
}

ADMRect placePopupRect(const ADMRect& anchor, int32_t width, int32_t height) {
  POINT corner{anchor.right, anchor.bottom};
  HMONITOR monitor = MonitorFromPoint(corner, MONITOR_DEFAULTTOPRIMARY);
  MONITORINFO info{};
  info.cbSize = sizeof info;
  GetMonitorInfoW(monitor, &info);
  const int32_t workTop = fromDevice(info.rcWork.top);
  const int32_t workBottom = fromDevice(info.rcWork.bottom);
  ADMRect r{anchor.right - width, 0, anchor.right, 0};
  if (anchor.bottom + height <= workBottom) {
    r.top = anchor.bottom;
    r.bottom = anchor.bottom + height;
  } else if (anchor.top - height >= workTop) {
    r.top = anchor.top - height;
    r.bottom = anchor.top;
  } else if (workBottom - anchor.bottom >= anchor.top - workTop) {
    r.top = anchor.bottom;
    r.bottom = workBottom;
  } else {
    r.top = workTop;
    r.bottom = anchor.top;
  }
  return r;
}

}  // namespace QXDM
