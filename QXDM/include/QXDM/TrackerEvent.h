// Tracker records: one mouse or key message as the ADM tracker interface sees it.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>

namespace QXDM {

enum : int32_t {
  kActionMouseMoved = 1,
  kActionButtonDown = 2,
  kActionMiddleDown = 3,
  kActionRightDown = 4,
  kActionShift = 5,
  kActionControl = 6,
  kActionAlt = 7,
  kActionSpace = 9,
  kActionTab = 10,
  kActionEnter = 11,
  kActionOtherKeyDown = -15,
};

enum : uint32_t {
  kModButtonDown = 0x4,
  kModMiddleButton = 0x8,
  kModRightButton = 0x10,
  kModShift = 0x20,
  kModControl = 0x40,
  kModAlt = 0x80,
  kModSpace = 0x200,
  kModTab = 0x400,
  kModDoubleClick = 0x800,
  kModCapsLock = 0x1000,
};

class TrackerEvent {
 public:
  TrackerEvent() = default;
  TrackerEvent(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  bool matchesMask(uint32_t mask) const;
  bool isMouseMessage() const { return message >= 0x200 && message <= 0x208; }
  bool isButtonDown() const;
  bool isButtonUp() const;
  int mouseButton() const;
  void mapPointTo(HWND other);

  int32_t action = 0;
  uint32_t modifiers = 0;
  int32_t mouseState = 2;
  POINT point{0, 0};
  uint32_t time = 0;
  uint8_t virtualKey = 0;
  uint8_t abort = 0;
  HWND window = nullptr;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  LRESULT result = 0;
};

void mouseMessageToTrackerEvent(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                TrackerEvent& record);
void keyMessageToTrackerEvent(UINT message, WPARAM wParam, LPARAM lParam, TrackerEvent& record);
bool actionInMask(int32_t action, uint32_t mask);
int32_t mouseMessageAction(UINT message, WPARAM wParam);
int32_t keyMessageAction(UINT message, WPARAM virtualKey, uint32_t repeatCount);
uint8_t mapVirtualKey(WPARAM virtualKey);
// 0 left, 1 right, 2 middle, -1 for a message of no button.
int mouseButtonOfMessage(UINT message);

// Runs a product's track procedure with the event's point converted by `toLayout` (device
// pixels to the procedure's units); the device point is put back afterwards, also when the
// procedure throws. Answers whether the procedure accepted the event.
template <class Proc, class Ref, class ToLayout>
bool callTrackProc(Proc proc, Ref object, TrackerEvent& event, ToLayout toLayout) {
  const POINT saved = event.point;
  event.point = POINT{toLayout(saved.x), toLayout(saved.y)};
  int r = 0;
  try {
    r = proc(object, &event);
  } catch (...) {
    event.point = saved;
    throw;
  }
  event.point = saved;
  return r != 0;
}

// Pumps the messages of a mouse capture held by `self` until the left button goes up,
// the capture is lost or the thread is asked to quit (the quit request is posted again
// for the loop outside). Painting, timers and messages meant for other windows are
// dispatched as usual; the window's own mouse and key messages become tracker events for
// `track`, until one of them aborts (then only the button-up ends the loop). `aborted`:
// the event that started the capture already aborted. Releases the capture when the
// window still holds it and answers whether the window still exists.
bool runCaptureLoop(HWND self, bool aborted, const std::function<void(TrackerEvent&)>& track);

}  // namespace QXDM
