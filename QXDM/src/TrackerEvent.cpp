// Tracker records from window messages.
#include "QXDM/TrackerEvent.h"

#include <windowsx.h>

namespace QXDM {

namespace {
bool keyDown(int vk) { return GetKeyState(vk) < 0; }
bool keyToggled(int vk) { return (GetKeyState(vk) & 1) != 0; }

struct KeyMap {
  WPARAM vk;
  uint8_t adm;
};
const KeyMap kKeys[] = {
    {VK_UP, 30},   {VK_RIGHT, 29}, {VK_DOWN, 31}, {VK_LEFT, 28}, {VK_HOME, 4},
    {VK_END, 5},   {VK_PRIOR, 6},  {VK_NEXT, 7},  {VK_F1, 14},   {VK_F2, 15},
    {VK_F3, 16},   {VK_F4, 17},    {VK_F5, 18},   {VK_F6, 19},   {VK_F7, 20},
    {VK_F8, 21},   {VK_F9, 22},    {VK_F10, 23},  {VK_F11, 24},  {VK_F12, 25},
    {VK_F13, 245}, {VK_F14, 246},  {VK_F15, 247}, {VK_F16, 248}, {VK_DELETE, 127},
};
}  // namespace

int32_t mouseMessageAction(UINT message, WPARAM wParam) {
  switch (message) {
    case WM_MOUSEMOVE: return (wParam & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) ? 1 : -1;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: return 2;
    case WM_LBUTTONUP: return -2;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK: return 3;
    case WM_MBUTTONUP: return -3;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK: return 4;
    case WM_RBUTTONUP: return -4;
    default: return 0;
  }
}

int32_t keyMessageAction(UINT message, WPARAM vk, uint32_t repeatCount) {
  if (message != WM_KEYDOWN && message != WM_KEYUP && message != WM_SYSKEYDOWN &&
      message != WM_SYSKEYUP)
    return 0;
  const bool down = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
  switch (vk) {
    case VK_TAB: return down ? 10 : -10;
    case VK_SHIFT: return down ? 5 : -5;
    case VK_CONTROL: return down ? 6 : -6;
    case VK_MENU: return repeatCount <= 1 ? (down ? 7 : -7) : 0;
    case VK_SPACE: return down ? 9 : -9;
    default: return message == WM_KEYDOWN ? -15 : 0;
  }
}

uint8_t mapVirtualKey(WPARAM vk) {
  for (const KeyMap& k : kKeys)
    if (k.vk == vk) return k.adm;
  return static_cast<uint8_t>(vk & 0xFF);
}

int mouseButtonOfMessage(UINT message) {
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK: return 0;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK: return 1;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK: return 2;
    default: return -1;
  }
}

void mouseMessageToTrackerEvent(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                TrackerEvent& r) {
  if (message < WM_MOUSEMOVE || message > WM_MBUTTONDBLCLK) return;
  r.action = mouseMessageAction(message, wParam);
  r.point = POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  uint32_t m = 0;
  if (wParam & MK_CONTROL) m |= kModControl;
  if (wParam & MK_SHIFT) m |= kModShift;
  if (wParam & MK_LBUTTON) m |= kModButtonDown;
  if (wParam & MK_RBUTTON) m |= kModRightButton;
  if (wParam & MK_MBUTTON) m |= kModMiddleButton;
  if (keyDown(VK_MENU)) m |= kModAlt;
  if (keyToggled(VK_CAPITAL)) m |= kModCapsLock;
  if (keyDown(VK_SPACE)) m |= kModSpace;
  if (keyDown(VK_TAB)) m |= kModTab;
  if (message == WM_LBUTTONDBLCLK || message == WM_RBUTTONDBLCLK || message == WM_MBUTTONDBLCLK)
    m |= kModDoubleClick;
  r.modifiers = m;
  r.mouseState = (window && GetCapture() == window) ? 1 : 2;
}

void keyMessageToTrackerEvent(UINT message, WPARAM wParam, LPARAM lParam, TrackerEvent& r) {
  const int32_t action = keyMessageAction(message, wParam, static_cast<uint32_t>(lParam & 0xFFFF));
  if (action == 0) return;
  r.action = action;
  uint32_t m = 0;
  if (keyDown(VK_LBUTTON)) m |= kModButtonDown;
  if (keyDown(VK_RBUTTON)) m |= kModRightButton;
  if (keyDown(VK_MBUTTON)) m |= kModMiddleButton;
  if (keyDown(VK_SHIFT)) m |= kModShift;
  if (keyDown(VK_CONTROL)) m |= kModControl;
  if (keyDown(VK_MENU)) m |= kModAlt;
  if (keyDown(VK_SPACE)) m |= kModSpace;
  if (keyDown(VK_TAB)) m |= kModTab;
  if (keyToggled(VK_CAPITAL)) m |= kModCapsLock;
  r.modifiers = m;
  if (message == WM_KEYDOWN || message == WM_KEYUP) r.virtualKey = mapVirtualKey(wParam);
}

TrackerEvent::TrackerEvent(HWND w, UINT msg, WPARAM wp, LPARAM lp)
    : time(static_cast<uint32_t>(GetMessageTime())),
      window(w),
      message(msg),
      wParam(wp),
      lParam(lp) {
  mouseMessageToTrackerEvent(w, msg, wp, lp, *this);
  keyMessageToTrackerEvent(msg, wp, lp, *this);
}

bool actionInMask(int32_t action, uint32_t mask) {
  int bit = -1;
  if (action == 8 || action == -8) bit = -1;  // no action has that code
  else if (action >= 1 && action <= 11) bit = action;
  else if (action >= -11 && action <= -1) bit = 16 - action;
  else if (action == -15) bit = 31;
  return bit >= 0 && (mask >> bit & 1u) != 0;
}

bool TrackerEvent::matchesMask(uint32_t mask) const { return actionInMask(action, mask); }

bool TrackerEvent::isButtonDown() const {
  return message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN;
}

bool TrackerEvent::isButtonUp() const {
  return message == WM_LBUTTONUP || message == WM_RBUTTONUP || message == WM_MBUTTONUP;
}

int TrackerEvent::mouseButton() const { return mouseButtonOfMessage(message); }

void TrackerEvent::mapPointTo(HWND other) {
  POINT p = point;
  ClientToScreen(window, &p);
  ScreenToClient(other, &p);
  point = p;
}

bool runCaptureLoop(HWND self, bool aborted, const std::function<void(TrackerEvent&)>& track) {
  MSG msg;
  while (IsWindow(self) && GetCapture() == self) {
    const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got == 0) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    if (got < 0) break;
    if (msg.message == WM_KEYDOWN || msg.message == WM_KEYUP) msg.hwnd = self;
    if (msg.message == WM_PAINT || msg.message == WM_ERASEBKGND || msg.message == WM_TIMER ||
        msg.hwnd != self) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
      continue;
    }
    if (msg.message == WM_CAPTURECHANGED) break;
    if (aborted) {
      if (msg.message == WM_LBUTTONUP) break;
      continue;
    }
    TrackerEvent e(msg.hwnd, msg.message, msg.wParam, msg.lParam);
    track(e);
    if (e.abort) aborted = true;
    if (msg.message == WM_LBUTTONUP) break;
  }
  const bool alive = IsWindow(self) != 0;
  if (alive && GetCapture() == self) ReleaseCapture();
  return alive;
}

}  // namespace QXDM
