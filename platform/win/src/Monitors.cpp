// Monitors, system settings and metrics, and rectangle arithmetic.
#include <algorithm>
#include <cstring>

#include "CoreState.h"
#include "qxwin_test.h"

using namespace qxwin;

// ====================================================================== the default theme
namespace {
// Windows 10's non-client metrics at 96 dpi: the caption is its height plus one line, a
// sizing frame the border, a padding and the two-pixel outer edge, a dialog frame that
// edge and one line.
constexpr int kBorderWidth = 1, kPaddedBorder = 4, kCaptionHeight = 22, kMenuHeight = 19;
}  // namespace

// Returns how far the client area lies inside the window on each side. A sizable window with a
// caption gets 2 + (1 + 4) + 1 = 8 pixels all round, and 8 + 22 + 1 = 31 at the top; a menu makes
// that 51. GetSystemMetrics reports the same parts one by one, so both must change together.
RECT qxwin::frameInsets(DWORD style, DWORD exStyle, bool menu) {
  int side = 0;
  if ((exStyle & (WS_EX_STATICEDGE | WS_EX_DLGMODALFRAME)) == WS_EX_STATICEDGE) side = 1;
  else if ((exStyle & WS_EX_DLGMODALFRAME) || (style & (WS_THICKFRAME | WS_DLGFRAME))) side = 2;
  if (style & WS_THICKFRAME) side += kBorderWidth + kPaddedBorder;
  if ((style & (WS_BORDER | WS_DLGFRAME)) || (exStyle & WS_EX_DLGMODALFRAME)) side += 1;
  RECT r{side, side, side, side};
  // WS_CAPTION consists of two bits, WS_BORDER and WS_DLGFRAME, so both must be set; a nonzero
  // test would give a caption to windows with a mere border.
  if ((style & WS_CAPTION) == WS_CAPTION) r.top += kCaptionHeight + 1;
  if (menu) r.top += kMenuHeight + 1;
  if (exStyle & WS_EX_CLIENTEDGE) {
    r.left += 2;
    r.top += 2;
    r.right += 2;
    r.bottom += 2;
  }
  return r;
}

// ====================================================================== monitors
namespace {
// Handles are the index plus a fixed offset, so the first monitor's handle is not null.
// GetMonitorInfoW reverses this and must use the same offset.
HMONITOR monitorHandle(size_t i) { return reinterpret_cast<HMONITOR>(uintptr_t(0x30001 + i)); }

long overlap(const RECT& a, const RECT& b) {
  RECT r = rectIntersect(a, b);
  return rectEmpty(r) ? 0 : long(r.right - r.left) * (r.bottom - r.top);
}

// Chooses the monitor that shares the largest area with r; on a tie the lower index wins. The
// flags matter only if nothing overlaps. Index 0 is the primary monitor.
HMONITOR monitorForRect(const RECT& r, DWORD flags) {
  Lock lk(S().m);
  auto& m = S().monitors;
  long best = 0;
  int bi = -1;
  for (size_t i = 0; i < m.size(); ++i)
    if (long o = overlap(r, m[i].rc); o > best) {
      best = o;
      bi = int(i);
    }
  // A point has no area and so never overlaps. It is tested by containment, with right and bottom
  // edges outside, so that a point on the border of two monitors side by side belongs to the right
  // one.
  if (bi < 0 && r.left == r.right && r.top == r.bottom)
    for (size_t i = 0; i < m.size(); ++i)
      if (r.left >= m[i].rc.left && r.left < m[i].rc.right && r.top >= m[i].rc.top &&
          r.top < m[i].rc.bottom)
        bi = int(i);
  if (bi >= 0) return monitorHandle(size_t(bi));
  if (flags == MONITOR_DEFAULTTOPRIMARY) return monitorHandle(0);
  if (flags == MONITOR_DEFAULTTONEAREST) {
    long bestD = -1;
    for (size_t i = 0; i < m.size(); ++i) {
      // The gap along each axis, 0 where the extents overlap or touch. Squares suffice for
      // comparing: the point (2000, 1100) is 80 and 20 away from a 1920 by 1080 monitor at the
      // origin, giving 6400 + 400 = 6800.
      long dx = std::max<long>({0, m[i].rc.left - r.right, r.left - m[i].rc.right});
      long dy = std::max<long>({0, m[i].rc.top - r.bottom, r.top - m[i].rc.bottom});
      long d = dx * dx + dy * dy;
      if (bestD < 0 || d < bestD) {
        bestD = d;
        bi = int(i);
      }
    }
    return monitorHandle(size_t(bi));
  }
  return nullptr;
}
}  // namespace

QXWIN_FN HMONITOR MonitorFromWindow(HWND hwnd, DWORD flags) {
  RECT r;
  // Without a window rectangle there is nothing to be nearest to, so every flag but
  // MONITOR_DEFAULTTONULL gives the primary monitor.
  if (!GetWindowRect(hwnd, &r)) return flags == MONITOR_DEFAULTTONULL ? nullptr : monitorHandle(0);
  // An empty window is reduced to its top left corner, since monitorForRect tests containment only
  // for a rectangle that is a point.
  if (rectEmpty(r)) r = RECT{r.left, r.top, r.left, r.top};
  return monitorForRect(r, flags);
}

QXWIN_FN HMONITOR MonitorFromPoint(POINT p, DWORD flags) {
  return monitorForRect(RECT{p.x, p.y, p.x, p.y}, flags);
}
QXWIN_FN HMONITOR MonitorFromRect(LPCRECT r, DWORD flags) {
  if (!r) return nullptr;
  return monitorForRect(*r, flags);
}

QXWIN_FN BOOL GetMonitorInfoW(HMONITOR monitor, LPMONITORINFO info) {
  // cbSize tells which of the two records the caller passed, and so whether there is room for the
  // device name.
  if (!info || (info->cbSize != sizeof(MONITORINFO) && info->cbSize != sizeof(MONITORINFOEXW))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  Lock lk(S().m);
  // The index is unsigned: a null or too small handle wraps to a huge number, so the single
  // comparison below refuses it as well.
  size_t i = reinterpret_cast<uintptr_t>(monitor) - 0x30001;
  if (i >= S().monitors.size()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  info->rcMonitor = S().monitors[i].rc;
  info->rcWork = S().monitors[i].work;
  info->dwFlags = i == 0 ? MONITORINFOF_PRIMARY : 0;
  if (info->cbSize == sizeof(MONITORINFOEXW)) {
    auto* ex = reinterpret_cast<MONITORINFOEXW*>(info);
    // Device names count from 1, so index 0 is \\.\DISPLAY1.
    std::u16string name = u"\\\\.\\DISPLAY" + toWide(std::to_string(i + 1), CP_ACP);
    // Clearing the whole field first supplies the terminating zero that the copy leaves out.
    std::memset(ex->szDevice, 0, sizeof ex->szDevice);
    std::memcpy(ex->szDevice, name.data(), name.size() * sizeof(WCHAR));
  }
  return TRUE;
}
QXWIN_FN BOOL GetMonitorInfoA(HMONITOR monitor, LPMONITORINFO info) {
  // The record with a device name is refused, because the wide version would fill in wide
  // characters.
  if (info && info->cbSize != sizeof(MONITORINFO)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return GetMonitorInfoW(monitor, info);
}

// Unknown actions, a null value and a record of the wrong size all leave the switch and end in
// ERROR_INVALID_PARAMETER.
QXWIN_FN BOOL SystemParametersInfoW(UINT action, UINT, PVOID value, UINT) {
  switch (action) {
    case SPI_GETWORKAREA: {
      if (!value) break;
      Lock lk(S().m);
      *static_cast<RECT*>(value) = S().monitors[0].work;
      return TRUE;
    }
    case SPI_GETWHEELSCROLLLINES:
      if (!value) break;
      *static_cast<UINT*>(value) = 3;
      return TRUE;
    case SPI_GETNONCLIENTMETRICS: {
      auto* m = static_cast<NONCLIENTMETRICSW*>(value);
      if (!m || m->cbSize != sizeof(NONCLIENTMETRICSW)) break;
      // The size is saved because clearing the record wipes it too, and the caller should find it
      // unchanged.
      UINT size = m->cbSize;
      std::memset(m, 0, sizeof *m);
      m->cbSize = size;
      m->iBorderWidth = kBorderWidth;
      m->iScrollWidth = m->iScrollHeight = 17;
      m->iCaptionWidth = 36;
      m->iCaptionHeight = kCaptionHeight;
      m->iSmCaptionWidth = m->iSmCaptionHeight = kCaptionHeight;
      m->iMenuWidth = m->iMenuHeight = kMenuHeight;
      m->iPaddedBorderWidth = kPaddedBorder;
      LOGFONTW lf{};
      // A negative height gives the size of the characters rather than the line: 12 pixels are 9
      // points at 96 dpi.
      lf.lfHeight = -12;
      lf.lfWeight = FW_NORMAL;
      lf.lfCharSet = DEFAULT_CHARSET;
      std::u16string face = u"Segoe UI";
      std::memcpy(lf.lfFaceName, face.data(), face.size() * sizeof(WCHAR));
      m->lfCaptionFont = m->lfSmCaptionFont = m->lfMenuFont = m->lfStatusFont = m->lfMessageFont =
          lf;
      return TRUE;
    }
    default: break;
  }
  SetLastError(ERROR_INVALID_PARAMETER);
  return FALSE;
}
QXWIN_FN BOOL SystemParametersInfoA(UINT action, UINT param, PVOID value, UINT winIni) {
  if (action == SPI_GETNONCLIENTMETRICS) {  // the narrow record differs; not offered
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return SystemParametersInfoW(action, param, value, winIni);
}

// Unknown indexes return 0 without setting an error. The list must hold at least one monitor, as
// the first is read before the index is looked at.
QXWIN_FN int GetSystemMetrics(int index) {
  Lock lk(S().m);
  const auto& m = S().monitors;
  // The bounds of all monitors, starting from the primary one. Coordinates may be negative: with a
  // 1280 wide monitor to the left of a 1920 wide primary, left is -1280 and the width 3200.
  RECT v = m[0].rc;
  for (auto& x : m) {
    v.left = std::min(v.left, x.rc.left);
    v.top = std::min(v.top, x.rc.top);
    v.right = std::max(v.right, x.rc.right);
    v.bottom = std::max(v.bottom, x.rc.bottom);
  }
  switch (index) {
    case SM_CXSCREEN: return m[0].rc.right - m[0].rc.left;
    case SM_CYSCREEN: return m[0].rc.bottom - m[0].rc.top;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL: return 17;
    case SM_CYCAPTION:
    case SM_CYSMCAPTION: return kCaptionHeight + 1;
    case SM_CXBORDER:
    case SM_CYBORDER: return kBorderWidth;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return 3;
    case SM_CXFRAME:
    // The sizing frame without its padding, which SM_CXPADDEDBORDER reports: 4 + 4 gives the 8
    // pixels of frameInsets.
    case SM_CYFRAME: return 3 + kBorderWidth;
    case SM_CXPADDEDBORDER: return kPaddedBorder;
    case SM_CXEDGE:
    case SM_CYEDGE: return 2;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    case SM_CXSMICON:
    case SM_CYSMICON: return 16;
    case SM_CYMENU: return kMenuHeight + 1;
    case SM_SWAPBUTTON: return 0;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK: return 4;
    case SM_CXDRAG:
    case SM_CYDRAG: return 4;
    case SM_XVIRTUALSCREEN: return v.left;
    case SM_YVIRTUALSCREEN: return v.top;
    case SM_CXVIRTUALSCREEN: return v.right - v.left;
    case SM_CYVIRTUALSCREEN: return v.bottom - v.top;
    case SM_CMONITORS: return int(m.size());
    default: return 0;
  }
}

// One value serves all windows; 0 says that the handle is no window.
QXWIN_FN UINT GetDpiForWindow(HWND hwnd) {
  if (!IsWindow(hwnd)) return 0;
  Lock lk(S().m);
  return UINT(S().dpi);
}

// ====================================================================== rectangles
QXWIN_FN BOOL SetRect(LPRECT r, int l, int t, int rr, int b) {
  if (!r) return FALSE;
  *r = RECT{l, t, rr, b};
  return TRUE;
}
QXWIN_FN BOOL SetRectEmpty(LPRECT r) { return SetRect(r, 0, 0, 0, 0); }
QXWIN_FN BOOL CopyRect(LPRECT d, const RECT* s) {
  if (!d || !s) return FALSE;
  *d = *s;
  return TRUE;
}
// A missing rectangle counts as empty.
QXWIN_FN BOOL IsRectEmpty(const RECT* r) { return !r || rectEmpty(*r) ? TRUE : FALSE; }
// Right and bottom edges are outside, so a point on the common edge of two adjoining rectangles is
// in just one of them.
QXWIN_FN BOOL PtInRect(const RECT* r, POINT p) {
  return r && p.x >= r->left && p.x < r->right && p.y >= r->top && p.y < r->bottom ? TRUE : FALSE;
}
QXWIN_FN BOOL OffsetRect(LPRECT r, int dx, int dy) {
  if (!r) return FALSE;
  r->left += dx;
  r->right += dx;
  r->top += dy;
  r->bottom += dy;
  return TRUE;
}
// Each side moves by the full amount: dx = 2 makes the rectangle 4 wider. Negative values shrink
// it and may turn it inside out, as nothing is clamped.
QXWIN_FN BOOL InflateRect(LPRECT r, int dx, int dy) {
  if (!r) return FALSE;
  r->left -= dx;
  r->right += dx;
  r->top -= dy;
  r->bottom += dy;
  return TRUE;
}
QXWIN_FN BOOL IntersectRect(LPRECT d, const RECT* a, const RECT* b) {
  if (!d || !a || !b) return FALSE;
  // Computed into a local first, so d may be the same rectangle as a or b.
  RECT r = rectIntersect(*a, *b);
  if (rectEmpty(r)) {
    *d = RECT{0, 0, 0, 0};
    return FALSE;
  }
  *d = r;
  return TRUE;
}
// An empty rectangle adds nothing, wherever it lies; otherwise its position would stretch the
// result. Two empty ones give a zeroed rectangle and FALSE.
QXWIN_FN BOOL UnionRect(LPRECT d, const RECT* a, const RECT* b) {
  if (!d || !a || !b) return FALSE;
  if (rectEmpty(*a)) *d = *b;
  else if (rectEmpty(*b)) *d = *a;
  else
    *d = RECT{std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
              std::max(a->bottom, b->bottom)};
  if (rectEmpty(*d)) {
    *d = RECT{0, 0, 0, 0};
    return FALSE;
  }
  return TRUE;
}
// Compares coordinates only, so two empty rectangles at different places are unequal. A null on
// either side gives FALSE.
QXWIN_FN BOOL EqualRect(const RECT* a, const RECT* b) {
  return a && b && a->left == b->left && a->top == b->top && a->right == b->right &&
         a->bottom == b->bottom;
}
