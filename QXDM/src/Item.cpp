// Dialog items.
#include "QXDM/Item.h"
#include "QXDM/StaticItems.h"

#include <windows.h>
#include <gdiplus.h>
#include <windowsx.h>

#include <algorithm>
#include <cmath>

#include "QXDM/ADMSuites.h"
#include "QXDM/Dialog.h"
#include "QXDM/Drawer.h"
#include "QXDM/List.h"
#include "QXDM/Picture.h"
#include "QXDM/Startup.h"
#include "QXDM/ThemeColors.h"
#include "QXDM/Units.h"
#include "QXDM/WideText.h"

namespace QXDM {

namespace {

// Gives dialog items their common behaviour: a child window, a numeric value with its text form,
// pictures, timers and notifications. Messages enter windowProc(), which turns them into a
// TrackerEvent and sends it through filterButtonMessage() and track(); from there it goes to the
// item's trackProc or to defaultTrack(), and unhandled events other than mouse ones go on to the
// dialog. Notifications climb in a similar way, from the item's notifyProc to the dialog. Button
// presses are kept in one map shared by the items. Trackers may destroy the item, so windowProc()
// tests the window after them before it touches members.
int32_t pointFromDevice(int32_t v) {
  const int32_t p = uiScalePercent();
  // Rounds positive values up: at 150 percent 10 gives (1000 + 149) / 150 = 7, where plain
  // division would give 6.
  return (v * 100 + p - 1) / p;
}

// Item timers share this one callback. The proc the caller asked for is looked up by timer pointer
// in itemTimerProcs; a missing or null entry gives 0.
ADMBoolean itemTimerTrampoline(HWNDBased* owner, Timer* timer) {
  auto* item = dynamic_cast<CoADMItem*>(owner);
  if (!item) return 0;
  auto it = item->itemTimerProcs.find(timer);
  if (it == item->itemTimerProcs.end() || !it->second) return 0;
  return it->second(item, timer);
}

}  // namespace

// Maps a window to the index of the button last pressed in it. filterButtonMessage() pairs presses
// with releases through it, so it has to be one map for all items and not a member.
std::map<HWND, int>& pressedButtons() {
  static std::map<HWND, int> m;
  return m;
}

// Press and release of one button must give the same index, because filterButtonMessage() compares
// the two. 127 is the answer for messages not listed here.
int mouseButtonOfMessageIndex(UINT message) {
  switch (message) {
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP: return 0;
    case WM_NCRBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP: return 1;
    case WM_NCMBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP: return 2;
    default: return 127;
  }
}

// ---------------------------------------------------------------- construction

void CoADMItem::initFields(const char* type) {
  itemType = type ? type : "";
  trackerMask = 0x40006;
  // Font 2 is for panel-style dialogs; other dialogs, and items without a dialog, get font 1.
  fontID = dialog && isPanelStyle(dialog->style) ? 2 : 1;
}

HWND CoADMItem::parentOr(HWND parent) const {
  return parent ? parent : (dialog ? dialog->hwnd : nullptr);
}

// Builds an item on the manager's own window class. `this` travels as the creation parameter and
// hwnd is not assigned here: it has to be set while CreateWindowExW runs, which is what the test
// after it checks. The fields are filled in first because messages already arrive during creation.
CoADMItem::CoADMItem(CoADMDialog* owner, HWND parent, const char* type, const RECT& bounds,
                     int32_t itemID, ADMItemInitProc init, intptr_t data, int32_t opts)
    : HWNDBased(false), itemUserData(data), options(opts), initProc(init), dialog(owner) {
  initFields(type);
  registerWindowClass();
  CreateWindowExW(WS_EX_NOPARENTNOTIFY, wide(windowClassName()), wide(u""), WS_CHILD, bounds.left,
                  bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top,
                  parentOr(parent), reinterpret_cast<HMENU>(static_cast<intptr_t>(itemID)),
                  moduleHandle, this);
  if (!hwnd) throw QXDMParameterException();
  SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  runInitProc();
}

// Wraps a window of an existing class instead. Such a class knows nothing of this object, so no
// creation parameter is passed and hwnd is taken from the return value. The handle and user data
// are in place before the window is subclassed.
CoADMItem::CoADMItem(CoADMDialog* owner, HWND parent, const char* type, const char16_t* windowClass,
                     const RECT& bounds, int32_t itemID, ADMItemInitProc init, intptr_t data,
                     int32_t opts, DWORD extraStyle)
    : HWNDBased(false), itemUserData(data), options(opts), initProc(init), dialog(owner) {
  initFields(type);
  HWND w = CreateWindowExW(WS_EX_NOPARENTNOTIFY, wide(windowClass), wide(u""),
                           extraStyle | WS_CHILD | WS_VISIBLE, bounds.left, bounds.top,
                           bounds.right - bounds.left, bounds.bottom - bounds.top, parentOr(parent),
                           reinterpret_cast<HMENU>(static_cast<intptr_t>(itemID)), moduleHandle,
                           nullptr);
  if (!w) throw QXDMParameterException();
  hwnd = w;
  SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  subclassNativeWindow();
  runInitProc();
}

// Runs as the last step of both constructors, when the derived class is not built yet: virtual
// calls made by the init proc reach the CoADMItem versions. An exception that leaves a constructor
// skips ~CoADMItem, so the window is let go here before the exception goes on.
void CoADMItem::runInitProc() {
  if (!initProc) return;
  try {
    initProc(this);
  } catch (...) {
    // The object dies with the exception.
    abandonWindow();
    throw;
  }
}

CoADMItem::~CoADMItem() {
  leaveItemGroups(this);
  destroyPicture(disabledPicture);
  destroyPicture(selectedPicture);
  destroyPicture(rolloverPicture);
  destroyPicture(picture);
  disabledPicture = selectedPicture = rolloverPicture = picture = nullptr;
  // Windows can reuse a handle value, so a press left in the map could be taken for one in a later
  // window.
  if (hwnd) pressedButtons().erase(hwnd);
}

void CoADMItem::destroyWindow() {
  if (hwnd) DestroyWindow(hwnd);
  else delete this;
}

// ---------------------------------------------------------------- notification

void CoADMItem::sendNotify(const char* type) {
  // Bounds set by code are not a change to report, so the item stays silent while they are
  // applied.
  if (settingBounds) return;
  // The record lives on the stack for this call; a receiver must not keep its address.
  NotifierRecord record{dialog, this, type};
  if (notifyProc) notifyProc(this, &record);
  else defaultNotify(&record);
}

// Passes a notification up to the dialog. Intermediate changes stop here, so a dialog hears of the
// changed value but not of the steps on the way; the item's own notifyProc still gets them from
// sendNotify().
void CoADMItem::defaultNotify(NotifierRecord* record) {
  if (!record) return;
  if (admNotifierSuite->IsNotifierType(record, "ADM Intermediate Changed Notifier")) return;
  if (!dialog) return;
  if (dialog->notifyProc) dialog->notifyProc(dialog, record);
  else dialog->defaultNotify(record);
}

UIContext* CoADMItem::getUIContext() { return dialog ? dialog->getUIContext() : &uiContext(0); }

void CoADMItem::draw(CoADMDrawer* drawer) {
  if (drawer && drawer->graphics) {
    const UIContext* ctx = getUIContext();
    // The background is painted before drawProc or defaultDraw(), so neither has to clear the
    // item.
    Gdiplus::SolidBrush brush(Gdiplus::Color(packRGBA(ctx->colors[0])));
    const RECT& b = drawer->bounds;
    drawer->graphics->FillRectangle(
        &brush, Gdiplus::Rect(b.left, b.top, b.right - b.left, b.bottom - b.top));
  }
  if (drawProc) drawProc(this, drawer);
  else defaultDraw(drawer);
}

void CoADMItem::printInto(Gdiplus::Graphics*, const RECT&) {}

// ---------------------------------------------------------------- values

bool CoADMItem::getBooleanValue() { return value != 0; }
void CoADMItem::setBooleanValue(bool v) {
  known = true;
  value = v ? 1.0 : 0.0;
  valueChanged();
}
float CoADMItem::getFloatValue() { return static_cast<float>(value); }
void CoADMItem::setFloatValue(float x) {
  known = true;
  // Rounding leftovers become a true zero: 1e-9 is stored as 0 while 1e-7 is kept. The range is
  // not applied here; clampToRange() is a separate step.
  if (std::fabs(static_cast<double>(x)) < 1e-8) x = 0;
  value = static_cast<double>(x);
  valueChanged();
}
double CoADMItem::getRealValue() { return value; }
void CoADMItem::setRealValue(double x) {
  known = true;
  if (std::fabs(x) < 1e-8) x = 0;
  value = x;
  valueChanged();
}
bool CoADMItem::isKnown() { return known; }
void CoADMItem::setKnown(bool k) {
  known = k;
  valueChanged();
}
void CoADMItem::selectAll() {}
int32_t CoADMItem::getItemStyle() { return style; }
void CoADMItem::setItemStyle(int32_t s) {
  style = s;
  valueChanged();
}
int32_t CoADMItem::getUnits() { return units; }
void CoADMItem::setUnits(int32_t u) {
  // The stored value is not converted: units change how text is read and written, not the number.
  units = u;
  textFormatChanged();
}
int32_t CoADMItem::getPrecision() { return precision; }
void CoADMItem::setPrecision(int32_t digits) {
  precision = digits;
  textFormatChanged();
}
int32_t CoADMItem::getMaxTextLength() { return 16384; }
void CoADMItem::setMaxTextLength(int32_t) {}
IQXDMList* CoADMItem::getList() { return nullptr; }
void CoADMItem::addChildItem(CoADMItem*) {}
void CoADMItem::removeChildItem(CoADMItem*) {}
bool CoADMItem::calculateHorizontalExtents(ItemExtents*, void*) { return false; }
bool CoADMItem::calculateVerticalExtents(ItemExtents*) { return false; }
int32_t CoADMItem::getFocusPolicy() { return 0; }
// Policy 2 takes the focus in any dialog, policy 1 just in modal-kind dialogs, and other values
// refuse it. The factories use the answer to mark tab stops.
bool CoADMItem::acceptsFocus() {
  const int32_t policy = getFocusPolicy();
  if (policy == 2) return true;
  if (policy == 1) return dialog && isModalKindStyle(dialog->style);
  return false;
}
bool CoADMItem::acceptsFocus2() { return acceptsFocus(); }
LRESULT CoADMItem::onCommand(WPARAM, LPARAM) { return 0; }
LRESULT CoADMItem::onCtlColorEdit(WPARAM, LPARAM) { return 0; }
LRESULT CoADMItem::onCtlColorStatic(WPARAM, LPARAM) { return 0; }
void CoADMItem::valueChanged() { refresh(); }
// Gives 2 when the window hides its accelerator cues and 1 when it shows them; without a window
// the state counts as 0, which gives 1.
int32_t CoADMItem::getFocusCueState() {
  const LRESULT state = hwnd ? SendMessageW(hwnd, WM_QUERYUISTATE, 0, 0) : 0;
  return (state & UISF_HIDEACCEL) ? 2 : 1;
}
LRESULT CoADMItem::onSetFocus(WPARAM wParam, LPARAM lParam) {
  HWNDBased::windowProc(WM_SETFOCUS, wParam, lParam);
  invalidate(nullptr);
  return 0;
}
LRESULT CoADMItem::onKillFocus(WPARAM wParam, LPARAM lParam) {
  HWNDBased::windowProc(WM_KILLFOCUS, wParam, lParam);
  invalidate(nullptr);
  return 0;
}
void CoADMItem::textFormatChanged() {}

// ---------------------------------------------------------------- value and text

bool CoADMItem::parseValueText(const char16_t* text, double* out) {
  if (!text || !out) return false;
  if (textToValueProc) {
    char buffer[1024];
    // The length -1 includes the terminator, so at most 1023 characters fit. Longer text makes the
    // conversion return 0, and the parse fails rather than reading a cut number.
    const int n =
        WideCharToMultiByte(1252, 0, wide(text), -1, buffer, sizeof buffer, nullptr, nullptr);
    if (n <= 0) return false;
    float f = 0;
    if (!textToValueProc(this, buffer, &f)) return false;
    *out = static_cast<double>(f);
    return true;
  }
  return parseNumericEntry(text, units, out);
}

// The caller's buffer must hold 512 characters, since no capacity is passed. A valueToTextProc
// takes precedence over units and precision and works in float and code page 1252.
bool CoADMItem::formatValue(double x, char16_t* out) {
  if (!out) return false;
  if (valueToTextProc) {
    char buffer[512] = {};
    if (!valueToTextProc(this, static_cast<float>(x), buffer, 512)) return false;
    buffer[511] = 0;
    return MultiByteToWideChar(1252, 0, buffer, -1, wide(out), 512) > 0;
  }
  formatValueWithUnits(x, out, 512, units, precision, showUnits);
  return true;
}

// This and the next three use the built-in number format even when the item has its own text
// procs.
bool CoADMItem::parseTextW(const char16_t* text, double* out) {
  return text && out && parseNumericEntry(text, units, out);
}
bool CoADMItem::parseTextA(const char* text, double* out) {
  return text && out && parseNumericEntry(text, units, out);
}
bool CoADMItem::formatTextW(double x, char16_t* out, int32_t capacity) {
  if (out && capacity >= 1) formatValueWithUnits(x, out, capacity, units, precision, showUnits);
  return true;
}
bool CoADMItem::formatTextA(double x, char* out, int32_t capacity) {
  if (out && capacity >= 1) formatValueWithUnits(x, out, capacity, units, precision, showUnits);
  return true;
}

// With a range of 0 to 10, 12 gives 10 and -3 gives 0.
double CoADMItem::clampToRange(double x) const {
  if (x > maxValue) return maxValue;
  return std::max(minValue, x);
}

// ---------------------------------------------------------------- pictures and small state

void CoADMItem::replacePicture(PictureRecord*& slot, PictureRecord* p) {
  // Setting the same record again must not destroy it. For a new one the slot is changed before
  // the old record goes, so it never points at a destroyed picture.
  if (slot != p) {
    PictureRecord* old = slot;
    slot = p;
    destroyPicture(old);
  }
  invalidate(nullptr);
}
void CoADMItem::setPicture(PictureRecord* p) { replacePicture(picture, p); }
void CoADMItem::setRolloverPicture(PictureRecord* p) { replacePicture(rolloverPicture, p); }
void CoADMItem::setSelectedPicture(PictureRecord* p) { replacePicture(selectedPicture, p); }
void CoADMItem::setDisabledPicture(PictureRecord* p) { replacePicture(disabledPicture, p); }

void CoADMItem::setJustify(int32_t n) {
  justify = n;
  invalidate(nullptr);
}

HostPluginRef CoADMItem::getPluginRef() const { return dialog ? dialog->pluginRef : nullptr; }

void CoADMItem::setToolTip(const char16_t* text) {
  if (dialog) dialog->setToolTip(this, text);
  else toolTipText = text ? text : u"";
}

// ---------------------------------------------------------------- timers

Timer* CoADMItem::createItemTimer(uint32_t milliseconds, uint32_t abortMask,
                                  ADMItemTimerProc proc) {
  Timer* t = createTimer(milliseconds, abortMask, itemTimerTrampoline);
  if (t) itemTimerProcs[t] = proc;
  return t;
}

void CoADMItem::abortTimersOnEvent(const TrackerEvent& event) {
  for (size_t i = 0; i < timers.size();) {
    Timer* t = timers[i].get();
    if (actionInMask(event.action, t->abortMask)) {
      // The map is keyed by address, and a later timer may get the same one, so the proc is
      // dropped together with its timer.
      itemTimerProcs.erase(t);
      // The next timer moves into position i, so i does not advance here; stepping on would skip
      // it.
      timers.erase(timers.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
}

// ---------------------------------------------------------------- tracking

bool CoADMItem::track(TrackerEvent& event) {
  // Timers that this action aborts are gone before a tracker sees the event.
  abortTimersOnEvent(event);
  if (trackProc && event.matchesMask(trackerMask))
    return callTrackProc(trackProc, this, event, pointFromDevice);
  return defaultTrack(event);
}

bool CoADMItem::defaultTrack(TrackerEvent& event) {
  if (event.action == kActionTab && dialog && isPanelStyle(dialog->style)) {
    if (event.modifiers & kModShift) dialog->focusPreviousItem();
    else dialog->focusNextItem();
    return true;
  }
  // What is not a Tab in a panel goes to the window's default handling and counts as handled, so
  // it does not travel on to the dialog.
  event.result = HWNDBased::windowProc(event.message, event.wParam, event.lParam);
  return true;
}

void CoADMItem::onHoverEnter(POINT point) {
  TrackerEvent e;
  e.action = 11;
  e.mouseState = 2;
  e.point = point;
  e.time = static_cast<uint32_t>(GetMessageTime());
  e.window = hwnd;
  track(e);
}

void CoADMItem::onHoverLeave(POINT point) {
  TrackerEvent e;
  e.action = -11;
  e.mouseState = 2;
  e.point = point;
  e.time = static_cast<uint32_t>(GetMessageTime());
  e.window = hwnd;
  track(e);
}

// Lets a release through only when the same button was pressed in the same window. With the left
// button pressed in A and released over B, the release is refused. A's press is forgotten too,
// because the release clears that button for every window; the match must therefore be read before
// the loop erases entries.
bool CoADMItem::filterButtonMessage(const TrackerEvent& event) {
  if (event.isButtonDown()) {
    pressedButtons()[event.window] = mouseButtonOfMessageIndex(event.message);
    return true;
  }
  if (event.isButtonUp()) {
    const int button = mouseButtonOfMessageIndex(event.message);
    auto& pressed = pressedButtons();
    auto it = pressed.find(event.window);
    const bool matched = it != pressed.end() && it->second == button;
    for (auto i = pressed.begin(); i != pressed.end();)
      i = i->second == button ? pressed.erase(i) : std::next(i);
    return matched;
  }
  return true;
}

bool CoADMItem::runCaptureLoop(TrackerEvent& first) {
  HWND self = hwnd;
  if (GetCapture() != self) SetCapture(self);
  return QXDM::runCaptureLoop(self, first.abort != 0, [this](TrackerEvent& e) { track(e); });
}

LRESULT CoADMItem::windowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // An item that holds a list answers for its rows as a combo box does.
  if (message == CB_GETCOUNT || message == CB_GETLBTEXTLEN || message == CB_GETLBTEXT) {
    IQXDMList* list = getList();
    if (list == nullptr) return CB_ERR;
    if (message == CB_GETCOUNT) return list->numberOfEntries();
    const int32_t count = list->numberOfEntries();
    // wParam is unsigned, so an index of -1 arrives as a huge number and this one test rejects it
    // too.
    if (wParam >= static_cast<WPARAM>(count)) return CB_ERR;
    IQXDMEntry* entry = list->indexEntry(static_cast<int32_t>(wParam));
    if (entry == nullptr) return CB_ERR;
    const std::u16string& text = entry->getText();
    if (message == CB_GETLBTEXT) {
      if (lParam == 0) return CB_ERR;
      auto* out = reinterpret_cast<char16_t*>(lParam);
      std::copy(text.begin(), text.end(), out);
      // The caller's buffer needs text.size() + 1 characters; the length returned leaves out the
      // terminator.
      out[text.size()] = u'\0';
    }
    return static_cast<LRESULT>(text.size());
  }
  if (message == WM_SETFOCUS) return onSetFocus(wParam, lParam);
  if (message == WM_KILLFOCUS) return onKillFocus(wParam, lParam);
  TrackerEvent e(hwnd, message, wParam, lParam);
  e.result = 0;
  e.abort = 0;
  // Recorded before the action test below, which may return early, so that the release that
  // follows finds its press.
  if (message == WM_NCLBUTTONDOWN || message == WM_NCLBUTTONDBLCLK) pressedButtons()[hwnd] = 0;
  if (e.action == 0) return HWNDBased::windowProc(message, wParam, lParam);
  if (message == WM_MOUSEMOVE && !mouseInside) {
    POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    RECT client{};
    GetClientRect(hwnd, &client);
    if (PtInRect(&client, pt)) {
      enterHover(pt);
      // Entering hover runs the tracker, which may destroy the window.
      if (!IsWindow(e.window)) return 0;
    }
  }
  HWND self = hwnd;
  // A key pressed with Control held is a shortcut of the dialog as well: its tracker sees
  // it first, then the focused item takes it as usual (an edit field still copies its
  // own selection).
  const bool key = message == WM_KEYDOWN || message == WM_KEYUP || message == WM_SYSKEYDOWN ||
                   message == WM_SYSKEYUP;
  const bool shortcut = key && (GetKeyState(VK_CONTROL) & 0x8000) != 0 && wParam != VK_CONTROL;
  if (shortcut && dialog && dialog->hwnd) {
    // The dialog gets a copy, so its changes to the point or the result do not reach the event the
    // item tracks next.
    TrackerEvent d = e;
    POINT p = d.point;
    ClientToScreen(hwnd, &p);
    ScreenToClient(dialog->hwnd, &p);
    d.point = p;
    dialog->trackLoop(d);
    // The second test catches a handle that now belongs to another object. `self` is a local copy
    // because hwnd can't be read once this object is gone.
    if (!IsWindow(self) || objectFromWindow(self) != this) return d.result;
  }
  bool handled = filterButtonMessage(e);
  if (handled) handled = track(e);
  // The tracker may have destroyed the item (and this object).
  if (!IsWindow(self) || objectFromWindow(self) != this) return e.result;
  // Unhandled mouse moves and clicks stay with the item. Other events go to the dialog, with the
  // point moved into its client coordinates.
  if (!handled && !(message >= WM_MOUSEMOVE && message <= WM_MBUTTONUP)) {
    if (e.abort || shortcut) return e.result;  // a shortcut went to the dialog already
    if (dialog && dialog->hwnd) {
      POINT p = e.point;
      ClientToScreen(hwnd, &p);
      ScreenToClient(dialog->hwnd, &p);
      e.point = p;
      dialog->trackLoop(e);
    }
    return e.result;
  }
  if (message != WM_LBUTTONDOWN) return e.result;
  if (!handled || e.abort) return 0;
  // The tracker may have run until the button was released; the capture loop is then not started.
  if (!GetAsyncKeyState(VK_LBUTTON) && !GetAsyncKeyState(VK_RBUTTON)) return e.result;
  const LRESULT result = e.result;
  runCaptureLoop(e);
  return result;
}

}  // namespace QXDM
