// The native window base: every dialog-manager window is a native window owned by one
// object of a class derived from QXDM::HWNDBased. The base registers the window class,
// routes each message to one virtual handler, tracks hover, paints through the buffered
// painter, and runs the window's timers.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "QXDM/ADMTypes.h"
#include "QXDM/QXDMExceptions.h"

namespace QXDM {

struct UIContext;
class HWNDBased;

// What an ADM notifier reference points to while one notification is delivered.
struct NotifierRecord {
  CoADMDialog* dialog = nullptr;
  CoADMItem* item = nullptr;
  const char* type = nullptr;
};

// ADM timer procedure: called on every tick; 0 stops the timer.
using ADMTimerProc = int32_t (*)(HWNDBased* owner, struct Timer* timer);

// One running timer of a window. Destroying it kills its native timer.
struct Timer {
  UINT_PTR nativeID = 0;
  HWNDBased* owner = nullptr;
  ADMTimerProc proc = nullptr;
  uint32_t abortMask = 0;
  ~Timer();
};

class HWNDBased {
 public:
  explicit HWNDBased(bool isDialog);
  HWNDBased(const HWNDBased&) = delete;
  HWNDBased& operator=(const HWNDBased&) = delete;
  virtual ~HWNDBased();

  virtual void destroyWindow() = 0;
  virtual void sendNotify(const char* type) = 0;
  virtual LRESULT setTextA(const char* text);
  virtual LRESULT setTextW(const char16_t* text);
  virtual LRESULT getTextLength();
  virtual LRESULT getTextA(char* buffer, int32_t capacity);
  virtual LRESULT getTextW(char16_t* buffer, int32_t capacity);
  virtual bool isVisible();
  virtual void show(bool show);
  virtual RECT getLocalRect();
  virtual void setLocalRect(const RECT& rect);
  virtual RECT getBoundsRect();
  virtual void setBoundsRect(const RECT& rect);
  virtual int32_t getFont();
  virtual void setFont(int32_t font);
  virtual bool isActive();
  virtual void activate();
  virtual bool isEnabled();
  virtual void enable(bool enable);
  virtual void invalidate(const RECT* rect);
  virtual bool isPushButton();
  virtual void refresh();
  virtual UIContext* getUIContext() = 0;
  virtual RECT localToScreenRect(const RECT& rect);
  virtual bool wantsCustomPaint();
  virtual void draw(CoADMDrawer* drawer) = 0;
  virtual void defaultDraw(CoADMDrawer* drawer);
  virtual bool isDrawnByParent();
  virtual LRESULT onPaint(WPARAM wParam, LPARAM lParam);
  virtual LRESULT onPrintClient(WPARAM wParam, LPARAM lParam);
  virtual LRESULT onSize(WPARAM wParam, LPARAM lParam);
  virtual LRESULT onKeyDown(WPARAM wParam, LPARAM lParam);
  virtual LRESULT onKeyUp(WPARAM wParam, LPARAM lParam);
  virtual LRESULT onChar(WPARAM wParam, LPARAM lParam);
  virtual LRESULT onEnable(WPARAM wParam, LPARAM lParam);
  virtual LRESULT onLButtonDown(WPARAM wParam, LPARAM lParam);
  virtual LRESULT onLButtonUp(WPARAM wParam, LPARAM lParam);
  virtual LRESULT onMouseMove(WPARAM wParam, LPARAM lParam);
  virtual LRESULT onCaptureChanged(WPARAM wParam, LPARAM lParam);
  virtual LRESULT onMouseLeave(WPARAM wParam, LPARAM lParam);
  virtual LRESULT onMouseWheel(WPARAM wParam, LPARAM lParam);
  virtual LRESULT onGetDlgCode(WPARAM wParam, LPARAM lParam);
  virtual LRESULT onNcDestroy(WPARAM wParam, LPARAM lParam);
  virtual LRESULT onNcCalcSize(WPARAM wParam, LPARAM lParam);
  virtual LRESULT onNcPaint(WPARAM wParam, LPARAM lParam);
  virtual LRESULT onNcMouseMove(WPARAM wParam, LPARAM lParam);
  virtual LRESULT onNcHitTest(WPARAM wParam, LPARAM lParam);
  virtual LRESULT onNcMouseLeave(WPARAM wParam, LPARAM lParam);
  virtual LRESULT onNcLButtonDown(WPARAM wParam, LPARAM lParam);
  virtual LRESULT onUpdateUIState(WPARAM wParam, LPARAM lParam);
  virtual void onHoverEnter(POINT point);
  virtual void onHoverLeave(POINT point);
  virtual LRESULT windowProc(UINT message, WPARAM wParam, LPARAM lParam);
  virtual HWND childFromPoint(POINT point);

  LRESULT callDefaultWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // Binds an existing native window to this object (user data) and subclasses it.
  void subclassNativeWindow();
  Timer* createTimer(uint32_t milliseconds, uint32_t abortMask, ADMTimerProc proc);
  void abortTimer(Timer* timer);
  int32_t getItemID();
  void placeAfter(HWNDBased* other);
  void setCursorID(HostPluginRef plugin, int32_t cursorID);
  void getCursorID(HostPluginRef* plugin, int32_t* cursorID) const;

  // Fields, in the order of the window base's record.
  intptr_t userData = 0;
  intptr_t notifierData = 0;
  uint32_t trackerMask = 0;
  HWND hwnd = nullptr;
  bool mouseInside = false;
  int32_t fontID = 1;
  HostPluginRef cursorPluginRef = nullptr;
  int32_t cursorID = 0;
  bool isDialog;
  bool modalRunning = false;
  int32_t modalResult = 0;
  bool settingText = false;
  bool settingBounds = false;
  HWND hoverChild = nullptr;
  WNDPROC previousWindowProc = nullptr;
  std::vector<std::unique_ptr<Timer>> timers;

 protected:
  // The pointer came in: leave tracking, the window's cursor, then onHoverEnter.
  void enterHover(POINT pt);
  // For an object that dies while it is being made: unbinds its subclassed window, so
  // that the window's destruction does not delete the object a second time, and
  // destroys the window.
  void abandonWindow();

 private:
  friend LRESULT CALLBACK windowProcThunk(HWND, UINT, WPARAM, LPARAM);
  friend void timerProc(HWND, UINT, UINT_PTR, DWORD);
  void trackHover(LPARAM lParam);
  UINT_PTR unusedTimerID() const;
};

ATOM registerWindowClass();
const char16_t* windowClassName();
LRESULT CALLBACK windowProcThunk(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
HWNDBased* objectFromWindow(HWND window);
void timerProc(HWND window, UINT message, UINT_PTR id, DWORD time);

// Every live window object, in the order their windows were bound.
const std::vector<HWNDBased*>& liveWindows();
// Refreshes every live dialog window (isDialog), in that order.
void refreshAllDialogs();

RECT rectFromOriginAndSize(int32_t left, int32_t top, int32_t width, int32_t height);
void rectToOriginAndSize(const RECT& rect, int32_t* left, int32_t* top, int32_t* width,
                         int32_t* height);
// Where a popup of that size goes next to an anchor rectangle (layout units).
ADMRect placePopupRect(const ADMRect& anchor, int32_t width, int32_t height);

// Reports an exception that a window, timer or panel handler caught at its boundary.
void reportCaughtException(const char* where, const std::exception* e);

}  // namespace QXDM
