// The ADM Dialog suite.
#include "QXDM/ADMSuites.h"
#include "QXDM/QXDMExceptions.h"

#include "QXDM/Dialog.h"
#include "QXDM/Item.h"
#include "QXDM/Startup.h"


namespace {

// ---- positions not offered
[[noreturn]] void PopupModal() { QXDM_NOT_IMPLEMENTED(PopupModal, "QXDM/ImplWin/ADMDialogSuite"); }
// As a [[noreturn]] function this must never reach its end, so the macro has to leave by some
// other way than returning. The same holds for each stub in this group.
[[noreturn]] void DisplayAsModal() {
  QXDM_NOT_IMPLEMENTED(DisplayAsModal, "QXDM/ImplWin/ADMDialogSuite");
}
[[noreturn]] void CreateTimer() {
  QXDM_NOT_IMPLEMENTED(CreateTimer, "QXDM/ImplWin/ADMDialogSuite");
}
[[noreturn]] void AbortTimer() { QXDM_NOT_IMPLEMENTED(AbortTimer, "QXDM/ImplWin/ADMDialogSuite"); }
[[noreturn]] void GetDialogName() {
  QXDM_NOT_IMPLEMENTED(GetDialogName, "QXDM/ImplWin/ADMDialogSuite");
}
[[noreturn]] void GetID() { QXDM_NOT_IMPLEMENTED(GetID, "QXDM/ImplWin/ADMDialogSuite"); }
[[noreturn]] void SetDialogStyle() {
  QXDM_NOT_IMPLEMENTED(SetDialogStyle, "QXDM/ImplWin/ADMDialogSuite");
}
[[noreturn]] void IsDialogTabHidden() {
  QXDM_NOT_IMPLEMENTED(IsDialogTabHidden, "QXDM/ImplWin/ADMDialogSuite");
}
[[noreturn]] void GetMainViewRect() {
  QXDM_NOT_IMPLEMENTED(GetMainViewRect, "QXDM/ImplWin/ADMDialogSuite");
}
[[noreturn]] void Size() { QXDM_NOT_IMPLEMENTED(Size, "QXDM/ImplWin/ADMDialogSuite"); }
[[noreturn]] void SetPreferredSizes() {
  QXDM_NOT_IMPLEMENTED(SetPreferredSizes, "QXDM/ImplWin/ADMDialogSuite");
}
[[noreturn]] void GetPreferredSizes() {
  QXDM_NOT_IMPLEMENTED(GetPreferredSizes, "QXDM/ImplWin/ADMDialogSuite");
}
[[noreturn]] void SetToolbarSizeForMode() {
  QXDM_NOT_IMPLEMENTED(SetToolbarSizeForMode, "QXDM/ImplWin/ADMDialogSuite");
}
[[noreturn]] void GetToolbarSizeForMode() {
  QXDM_NOT_IMPLEMENTED(GetToolbarSizeForMode, "QXDM/ImplWin/ADMDialogSuite");
}
[[noreturn]] void LocalToScreenPoint() {
  QXDM_NOT_IMPLEMENTED(LocalToScreenPoint, "QXDM/ImplWin/ADMDialogSuite");
}
[[noreturn]] void ScreenToLocalPoint() {
  QXDM_NOT_IMPLEMENTED(ScreenToLocalPoint, "QXDM/ImplWin/ADMDialogSuite");
}
[[noreturn]] void LocalToScreenRect() {
  QXDM_NOT_IMPLEMENTED(LocalToScreenRect, "QXDM/ImplWin/ADMDialogSuite");
}
[[noreturn]] void ScreenToLocalRect() {
  QXDM_NOT_IMPLEMENTED(ScreenToLocalRect, "QXDM/ImplWin/ADMDialogSuite");
}
[[noreturn]] void SetHorizontalIncrement() {
  QXDM_NOT_IMPLEMENTED(SetHorizontalIncrement, "QXDM/ImplWin/ADMDialogSuite");
}
[[noreturn]] void GetHorizontalIncrement() {
  QXDM_NOT_IMPLEMENTED(GetHorizontalIncrement, "QXDM/ImplWin/ADMDialogSuite");
}
[[noreturn]] void GetPreviousItem() {
  QXDM_NOT_IMPLEMENTED(GetPreviousItem, "QXDM/ImplWin/ADMDialogSuite");
}
[[noreturn]] void RegisterItemType() {
  QXDM_NOT_IMPLEMENTED(RegisterItemType, "QXDM/ImplWin/ADMDialogSuite");
}
[[noreturn]] void UnregisterItemType() {
  QXDM_NOT_IMPLEMENTED(UnregisterItemType, "QXDM/ImplWin/ADMDialogSuite");
}
[[noreturn]] void LoadToolTips() {
  QXDM_NOT_IMPLEMENTED(LoadToolTips, "QXDM/ImplWin/ADMDialogSuite");
}
[[noreturn]] void IsCollapsed() {
  QXDM_NOT_IMPLEMENTED(IsCollapsed, "QXDM/ImplWin/ADMDialogSuite");
}
[[noreturn]] void CreateGroupInDialog() {
  QXDM_NOT_IMPLEMENTED(CreateGroupInDialog, "QXDM/ImplWin/ADMDialogSuite");
}
[[noreturn]] void SetWindowRef() {
  QXDM_NOT_IMPLEMENTED(SetWindowRef, "QXDM/ImplWin/ADMDialogSuite");
}
[[noreturn]] void SetDialogName() {
  QXDM_NOT_IMPLEMENTED(SetDialogName, "QXDM/ImplWin/ADMDialogSuite");
}
[[noreturn]] void IsDialogContextHidden() {
  QXDM_NOT_IMPLEMENTED(IsDialogContextHidden, "QXDM/ImplWin/ADMDialogSuite");
}
[[noreturn]] void SetForcedOnScreen() {
  QXDM_NOT_IMPLEMENTED(SetForcedOnScreen, "QXDM/ImplWin/ADMDialogSuite");
}
[[noreturn]] void IsForcedOnScreen() {
  QXDM_NOT_IMPLEMENTED(IsForcedOnScreen, "QXDM/ImplWin/ADMDialogSuite");
}
[[noreturn]] void DoneAdjustingFocusOrder() {
  QXDM_NOT_IMPLEMENTED(DoneAdjustingFocusOrder, "QXDM/ImplWin/ADMDialogSuite");
}
[[noreturn]] void BeginAdjustingFocusOrder() {
  QXDM_NOT_IMPLEMENTED(BeginAdjustingFocusOrder, "QXDM/ImplWin/ADMDialogSuite");
}
[[noreturn]] void FirstItem() { QXDM_NOT_IMPLEMENTED(FirstItem, "QXDM/ImplWin/ADMDialogSuite"); }
[[noreturn]] void LastItem() { QXDM_NOT_IMPLEMENTED(LastItem, "QXDM/ImplWin/ADMDialogSuite"); }
[[noreturn]] void SetToolbarIcon() {
  QXDM_NOT_IMPLEMENTED(SetToolbarIcon, "QXDM/ImplWin/ADMDialogSuite");
}
[[noreturn]] void SetToolbarMode() {
  QXDM_NOT_IMPLEMENTED(SetToolbarMode, "QXDM/ImplWin/ADMDialogSuite");
}
[[noreturn]] void GetToolbarMode() {
  QXDM_NOT_IMPLEMENTED(GetToolbarMode, "QXDM/ImplWin/ADMDialogSuite");
}


// ---- implemented positions

using QXDM::fromDeviceRect;
using QXDM::toDeviceRect;
// Fetches the pointer afresh on each call instead of keeping a copy. The operations below look at
// d->panel before they follow it, so a dialog outside a host panel never touches the panel suite.
const HostPanelSuite* panels() { return QXDM::hostSuites().panel; }

// Makes a dialog that lives until Destroy is called or its window goes away. A null result means
// that construction failed.
ADMDialogRef Create(HostPluginRef plugin, const char* name, int32_t dialogID, int32_t style,
                    ADMDialogInitProc initProc, intptr_t userData, int32_t options) {
  // Keeps C++ exceptions from passing through the suite's function table into the caller. If the
  // constructor throws, new releases the memory by itself, so there is nothing to clean up here.
  // Exceptions not derived from std::exception are not caught.
  try {
    return new QXDM::CoADMDialog(plugin, name, dialogID, style, initProc, userData, options);
  } catch (const std::exception&) {
    return nullptr;
  }
}

void Destroy(ADMDialogRef d) {
  if (!d) return;
  // Has to be read before destroyWindow: with a window, the dialog object is gone once that call
  // returns, and looking at d->hwnd afterwards would read freed memory. With a window the object
  // is deleted once, by the window; without one, by the delete below.
  const bool hasWindow = d->hwnd != nullptr;
  d->destroyWindow();
  // A dialog whose window could not be made has no window to take it along.
  if (!hasWindow) delete d;
}
// Creates a dialog, runs it to its end and destroys it, so the caller never owns it. The result is
// what runModalLoop returns, or -1 when the dialog can't be made or the loop throws. A handler may
// also end with -1, and the caller sees no difference.
int32_t Modal(HostPluginRef plugin, const char* name, int32_t dialogID, int32_t style,
              ADMDialogInitProc initProc, intptr_t userData, int32_t options) {
  QXDM::CoADMDialog* dialog = nullptr;
  try {
    dialog = new QXDM::CoADMDialog(plugin, name, dialogID, style, initProc, userData, options);
  } catch (const std::exception&) {
    return -1;
  }
  // Copied before the loop because dialog may point to freed memory after it. The test at the end
  // can then work from the handle and compare the pointer without following it. Comparing matters
  // because Windows may reuse a handle: IsWindow alone could say yes to a different window.
  HWND window = dialog->hwnd;
  int32_t result = -1;
  // The exception is turned into a result here, not passed on, so that the cleanup below runs in
  // this case too.
  try {
    result = dialog->runModalLoop();
  } catch (const std::exception&) {
    result = -1;
  }
  // A handler that destroyed the dialog during its loop took the object along.
  if (!window || (IsWindow(window) && QXDM::objectFromWindow(window) == dialog)) Destroy(dialog);
  return result;
}

// A null dialog is ignored by the setters that test for it, and their getters then answer null or
// 0, as if nothing had been set. Null for the procedure is stored like any other value.
void SetDrawProc(ADMDialogRef d, ADMDialogDrawProc p) {
  if (d) d->drawProc = p;
}
ADMDialogDrawProc GetDrawProc(ADMDialogRef d) { return d ? d->drawProc : nullptr; }
void DefaultDraw(ADMDialogRef d, ADMDrawerRef drawer) {
  if (d) d->defaultDraw(drawer);
}
void SetTrackProc(ADMDialogRef d, ADMDialogTrackProc p) {
  if (d) d->trackProc = p;
}
ADMDialogTrackProc GetTrackProc(ADMDialogRef d) { return d ? d->trackProc : nullptr; }
// The tracker is passed on by reference, so it must be known not to be null before it is
// dereferenced; the order of the && operands sees to that. Any missing argument reads as "not
// handled", 0.
ADMBoolean DefaultTrack(ADMDialogRef d, ADMTrackerRef t) {
  return d && t && d->defaultTrack(*t) ? 1 : 0;
}
void SetMask(ADMDialogRef d, uint32_t mask) {
  if (d) d->trackerMask = mask;
}
uint32_t GetMask(ADMDialogRef d) { return d ? d->trackerMask : 0; }
// From here the notify, destroy and user data entries and GetPluginRef follow the reference
// without a test. Callers must pass a live dialog, unlike with SendNotify, the notifier data and
// the entries that check for null.
void SetNotifyProc(ADMDialogRef d, ADMDialogNotifyProc p) { d->notifyProc = p; }
ADMDialogNotifyProc GetNotifyProc(ADMDialogRef d) { return d->notifyProc; }
void DefaultNotify(ADMDialogRef d, ADMNotifierRef n) { d->defaultNotify(n); }
void SendNotify(ADMDialogRef d, const char* type) {
  if (d) d->sendNotify(type);
}
void SetNotifierData(ADMDialogRef d, intptr_t data) {
  if (d) d->notifierData = data;
}
intptr_t GetNotifierData(ADMDialogRef d) { return d ? d->notifierData : 0; }
void SetDestroyProc(ADMDialogRef d, ADMDialogDestroyProc p) { d->destroyProc = p; }
ADMDialogDestroyProc GetDestroyProc(ADMDialogRef d) { return d->destroyProc; }
void SetUserData(ADMDialogRef d, intptr_t data) { d->userData = data; }
intptr_t GetUserData(ADMDialogRef d) { return d->userData; }
HostPluginRef GetPluginRef(ADMDialogRef d) { return d->pluginRef; }
// Null has two meanings here: there is no dialog, or there is one whose window wasn't made.
HWND GetWindowRef(ADMDialogRef d) { return d ? d->hwnd : nullptr; }
int32_t GetDialogStyle(ADMDialogRef d) { return d ? d->style : 0; }
// Any nonzero ADMBoolean counts as true on the way in. On the way out the query functions give
// exactly 0 or 1, so callers may compare their results with 1.
void Show(ADMDialogRef d, ADMBoolean on) {
  if (d) d->show(on != 0);
}
ADMBoolean IsVisible(ADMDialogRef d) { return d && d->isVisible() ? 1 : 0; }
void Enable(ADMDialogRef d, ADMBoolean on) {
  if (d) d->enable(on != 0);
}
ADMBoolean IsEnabled(ADMDialogRef d) { return d && d->isEnabled() ? 1 : 0; }
void Activate(ADMDialogRef d, ADMBoolean on) {
  if (d) d->activateWindow(on != 0);
}
ADMBoolean IsActive(ADMDialogRef d) { return d && d->isActiveWindow() ? 1 : 0; }
// Callers speak in layout units and the dialog keeps device pixels. The rectangle setters convert
// with toDeviceRect and the getters go back with fromDeviceRect, so the dialog's own methods
// should never be given an unconverted rectangle.
void SetLocalRect(ADMDialogRef d, const ADMRect* r) {
  if (d && r) d->setLocalRect(toDeviceRect(*r));
}
// With a null dialog the output is still written, as an empty rectangle at the origin, so the
// caller never reads an uninitialised one.
void GetLocalRect(ADMDialogRef d, ADMRect* r) {
  if (!r) return;
  *r = d ? fromDeviceRect(d->getLocalRect()) : ADMRect{0, 0, 0, 0};
}
void SetBoundsRect(ADMDialogRef d, const ADMRect* r) {
  if (d && r) d->setBoundsRect(toDeviceRect(*r));
}
void GetBoundsRect(ADMDialogRef d, ADMRect* r) {
  if (!r) return;
  *r = d ? fromDeviceRect(d->getBoundsRect()) : ADMRect{0, 0, 0, 0};
}
// Changes the position and keeps the size. Only h and v are converted; width and height are taken
// in device pixels from the current bounds, so repeated moves can't make the dialog grow or shrink
// through rounding.
void Move(ADMDialogRef d, int32_t h, int32_t v) {
  if (!d) return;
  const int32_t x = QXDM::toDevice(h), y = QXDM::toDevice(v);
  const RECT b = d->getBoundsRect();
  // If toDevice turns h = 100 into 150 and the dialog is 300 pixels wide, the left edge becomes
  // 150 and the right edge 450.
  d->setBoundsRect(RECT{x, y, x + (b.right - b.left), y + (b.bottom - b.top)});
}
void Invalidate(ADMDialogRef d) {
  if (d) d->invalidate(nullptr);
}
void InvalidateRect(ADMDialogRef d, const ADMRect* r) {
  if (!d) return;
  // A null rectangle stands for the whole dialog, the same as calling Invalidate.
  if (!r) {
    d->invalidate(nullptr);
    return;
  }
  // Layout units to device pixels, whether or not the dialog lives in a host panel.
  const RECT device = toDeviceRect(*r);
  d->invalidate(&device);
}
// Redraws the dialog now, and the items waiting to be painted, before the call returns.
void Update(ADMDialogRef d) {
  if (!d) return;
  // Must come before UpdateWindow, which sends a paint message only if some part of the window is
  // marked for redrawing. Without this line a dialog with nothing pending wouldn't be redrawn at
  // all.
  d->invalidate(nullptr);
  UpdateWindow(d->hwnd);
}
// Answers 1 even when there is no dialog, so the result says nothing about whether a cursor was
// set.
ADMBoolean SetCursorID(ADMDialogRef d, HostPluginRef plugin, int32_t id) {
  if (d) d->setCursorID(plugin, id);
  return 1;
}
// With a null dialog neither output is written; callers who may pass one should preset both.
void GetCursorID(ADMDialogRef d, HostPluginRef* plugin, int32_t* id) {
  if (d) d->getCursorID(plugin, id);
}
void SetFont(ADMDialogRef d, int32_t font) {
  if (d) d->setFont(font);
}
int32_t GetFont(ADMDialogRef d) { return d ? d->getFont() : 1; }
void SetText(ADMDialogRef d, const char* text) {
  if (d) d->setTextA(text);
}
void SetTextW(ADMDialogRef d, const char16_t* text) {
  if (d) d->setTextW(text);
}
// The buffer is emptied first, so a null dialog leaves an empty string there and not whatever the
// caller's memory held. A missing or zero-sized buffer is not written by this step.
void GetText(ADMDialogRef d, char* text, int32_t capacity) {
  if (text && capacity > 0) text[0] = 0;
  if (d) d->getTextA(text, capacity);
}
void GetTextW(ADMDialogRef d, char16_t* text, int32_t capacity) {
  if (text && capacity > 0) text[0] = 0;
  if (d) d->getTextW(text, capacity);
}
int32_t GetTextLength(ADMDialogRef d) { return d ? static_cast<int32_t>(d->getTextLength()) : 0; }
int32_t GetTextLengthW(ADMDialogRef d) { return d ? static_cast<int32_t>(d->getTextLength()) : 0; }

// Host panel minimum and maximum sizes, unconverted.
using PanelSizeGet = HostErr (*)(HostPanelRef, double*, double*);
using PanelSizeSet = HostErr (*)(HostPanelRef, double, double);
// Changes one side of a size that the host only takes as a pair: read both, replace one, write
// both. With a minimum of 200 by 100, setting the height to 150 writes 200 by 150. The same
// routine serves minimum and maximum, depending on the two functions passed in.
void setPanelDimension(ADMDialogRef d, PanelSizeGet get, PanelSizeSet set, bool width, int32_t v) {
  if (!d || !d->panel || !get || !set) return;
  // Both start at 0 so that they hold defined values whatever the host's getter does. The
  // conditional below yields the variable itself, not a copy, and so can be assigned to.
  double w = 0, h = 0;
  get(d->panel, &w, &h);
  (width ? w : h) = static_cast<double>(v);
  set(d->panel, w, h);
}
// Answers 1 when the dialog isn't in a host panel, the same value the public getters give in that
// case.
int32_t getPanelDimension(ADMDialogRef d, PanelSizeGet get, bool width) {
  if (!d || !d->panel || !get) return 1;
  double w = 0, h = 0;
  get(d->panel, &w, &h);
  // The fraction is dropped, not rounded: a host size of 199.9 is reported as 199.
  return static_cast<int32_t>(width ? w : h);
}
void SetMinWidth(ADMDialogRef d, int32_t v) {
  // The panel test looks repeated, as setPanelDimension makes it again, but it is needed here: the
  // arguments panels()->GetMinSize and panels()->SetMinSize are evaluated before that function is
  // entered.
  if (d && d->panel) setPanelDimension(d, panels()->GetMinSize, panels()->SetMinSize, true, v);
}
int32_t GetMinWidth(ADMDialogRef d) {
  return d && d->panel ? getPanelDimension(d, panels()->GetMinSize, true) : 1;
}
void SetMinHeight(ADMDialogRef d, int32_t v) {
  if (d && d->panel) setPanelDimension(d, panels()->GetMinSize, panels()->SetMinSize, false, v);
}
int32_t GetMinHeight(ADMDialogRef d) {
  return d && d->panel ? getPanelDimension(d, panels()->GetMinSize, false) : 1;
}
void SetMaxWidth(ADMDialogRef d, int32_t v) {
  // Uses the host's maximum pair, so the maximum height is read and written back along with the
  // new width. Nothing here compares the value with the minimum.
  if (d && d->panel) setPanelDimension(d, panels()->GetMaxSize, panels()->SetMaxSize, true, v);
}
int32_t GetMaxWidth(ADMDialogRef d) {
  return d && d->panel ? getPanelDimension(d, panels()->GetMaxSize, true) : 1;
}
void SetMaxHeight(ADMDialogRef d, int32_t v) {
  if (d && d->panel) setPanelDimension(d, panels()->GetMaxSize, panels()->SetMaxSize, false, v);
}
int32_t GetMaxHeight(ADMDialogRef d) {
  return d && d->panel ? getPanelDimension(d, panels()->GetMaxSize, false) : 1;
}
void SetVerticalIncrement(ADMDialogRef d, int32_t v) {
  // The host's entry for the increment is tested before the call, so a host that leaves it null
  // simply has the request ignored.
  if (d && d->panel && panels()->SetVerticalResizeIncrement)
    panels()->SetVerticalResizeIncrement(d->panel, static_cast<double>(v));
}
int32_t GetVerticalIncrement(ADMDialogRef d) {
  if (!d || !d->panel || !panels()->GetVerticalResizeIncrement) return 1;
  // Starts at 1 so that a host call that leaves v alone gives the same answer as a dialog without
  // a panel.
  double v = 1.0;
  panels()->GetVerticalResizeIncrement(d->panel, &v);
  return static_cast<int32_t>(v);
}

ADMItemRef GetItem(ADMDialogRef d, int32_t id) { return d ? d->getItemByID(id) : nullptr; }
// A convenience over the item suite, which does the real work. admItemSuite is read at the time of
// the call, so it must be set by then but needn't be when this table is built.
ADMItemRef CreateItem(ADMDialogRef d, int32_t id, const char* type, const ADMRect* bounds,
                      ADMItemInitProc init, intptr_t data, int32_t options) {
  return admItemSuite->Create(d, id, type, bounds, init, data, options);
}
// The dialog argument is ignored; the item alone decides what is destroyed.
void DestroyItem(ADMDialogRef, ADMItemRef item) { admItemSuite->Destroy(item); }
// A null item gives null, not the dialog's first item, so a walk through the items has to start
// from one already at hand.
ADMItemRef GetNextItem(ADMDialogRef d, ADMItemRef item) {
  return d && item ? d->getNextItem(item) : nullptr;
}
void SetDefaultItemID(ADMDialogRef d, int32_t id) {
  if (d) d->setDefaultItemID(id);
}
int32_t GetDefaultItemID(ADMDialogRef d) { return d ? d->getDefaultItemID() : 0; }
void SetCancelItemID(ADMDialogRef d, int32_t id) {
  if (d) d->setCancelItemID(id);
}
int32_t GetCancelItemID(ADMDialogRef d) { return d ? d->getCancelItemID() : 0; }
// Only records that the modal state is over and with what result; nothing is destroyed, so the
// dialog is still there when this returns. In a dialog started by Modal, the cleanup follows after
// runModalLoop has come back. The last argument is ignored, and the answer is 1 even without a
// dialog.
ADMBoolean EndModal(ADMDialogRef d, int32_t result, ADMBoolean) {
  if (d) {
    d->modalRunning = false;
    d->modalResult = result;
  }
  return 1;
}
// Updating can't be switched off: the request is dropped, and IsUpdateEnabled answers 1 whatever
// was asked for, so the two agree.
void SetUpdateEnabled(ADMDialogRef, ADMBoolean) {}
ADMBoolean IsUpdateEnabled(ADMDialogRef) { return 1; }
// Runs a dialog that already exists and, unlike Modal, doesn't destroy it afterwards here. -1 is
// the answer for a null dialog.
int32_t DisplayAsPopupModal(ADMDialogRef d) { return d ? d->runPopupModalLoop() : -1; }
// Works in two steps: the item is first created in the dialog like any other, then added to its
// parent. If creation fails the parent is left untouched and the caller gets null.
ADMItemRef CreateNestedItem(ADMDialogRef d, ADMItemRef parent, int32_t id, const char* type,
                            const ADMRect* bounds, ADMItemInitProc init, intptr_t data,
                            int32_t options) {
  ADMItemRef item = admItemSuite->Create(d, id, type, bounds, init, data, options);
  if (item) admItemSuite->AddItem(parent, item);
  return item;
}
void SetPanelIcon(ADMDialogRef d, ADMBoolean which, ADMIconRef icon, intptr_t extra) {
  // A null icon is ignored, so this can't be used to take an icon away.
  if (d && icon) d->setPanelIcon(which != 0, icon, extra);
}
void SetPanelValueB(ADMDialogRef d, int16_t v) {
  // Tested from left to right: the dialog, its panel, then whether the host fills this entry. The
  // value is dropped quietly if any of them is missing, and an error from the host isn't reported
  // either.
  if (d && d->panel && panels()->SetValueB) panels()->SetValueB(d->panel, v);
}
int16_t GetPanelValueB(ADMDialogRef d) {
  if (!d || !d->panel || !panels()->GetValueB) return 0;
  int16_t v = 0;
  // The value counts only if the host reports success, which is 0; after an error v is disregarded
  // even if the host wrote to it. An answer of 0 can therefore be a real value or mean that none
  // was available.
  return panels()->GetValueB(d->panel, &v) == 0 ? v : 0;
}
void SetPanelValueA(ADMDialogRef d, int16_t v) {
  if (d && d->panel && panels()->SetValueA) panels()->SetValueA(d->panel, v);
}
int16_t GetPanelValueA(ADMDialogRef d) {
  if (!d || !d->panel || !panels()->GetValueA) return 0;
  int16_t v = 0;
  return panels()->GetValueA(d->panel, &v) == 0 ? v : 0;
}
ADMErr SetPanelVisibilityProc(ADMDialogRef d, ADMDialogVisibilityProc p) {
  // The one setter of a procedure here that reports back, since the dialog's own method can
  // refuse; its result is passed on unchanged.
  return d ? d->setVisibilityProc(p) : kADMBadParameterErr;
}
HostFlyoutMenuRef GetPanelFlyoutMenu(ADMDialogRef d) { return d ? d->getFlyoutMenu() : nullptr; }
// This getter and the setter below don't test the dialog, though GetPanelFlyoutMenu above does.
// Both need a live one.
ADMDialogFlyoutMenuProc GetFlyoutMenuProc(ADMDialogRef d) { return d->flyoutMenuProc; }
void SetFlyoutMenuProc(ADMDialogRef d, ADMDialogFlyoutMenuProc p) { d->flyoutMenuProc = p; }

// Callers reach the operations through the fields of this table, and the fields are filled in the
// order written. A new operation has to go where ADMDialogSuite declares it; the numbers on the
// right help to check the two against each other.
ADMDialogSuite sTable = {
    Create,  // 0
    Modal,  // 1
    PopupModal,  // 2
    DisplayAsModal,  // 3
    Destroy,  // 4
    SetDrawProc,  // 5
    GetDrawProc,  // 6
    DefaultDraw,  // 7
    SetTrackProc,  // 8
    GetTrackProc,  // 9
    DefaultTrack,  // 10
    SetMask,  // 11
    GetMask,  // 12
    SetNotifyProc,  // 13
    GetNotifyProc,  // 14
    DefaultNotify,  // 15
    SendNotify,  // 16
    SetNotifierData,  // 17
    GetNotifierData,  // 18
    SetDestroyProc,  // 19
    GetDestroyProc,  // 20
    CreateTimer,  // 21
    AbortTimer,  // 22
    SetUserData,  // 23
    GetUserData,  // 24
    GetDialogName,  // 25
    GetID,  // 26
    GetPluginRef,  // 27
    GetWindowRef,  // 28
    SetDialogStyle,  // 29
    GetDialogStyle,  // 30
    Show,  // 31
    IsVisible,  // 32
    IsDialogTabHidden,  // 33
    Enable,  // 34
    IsEnabled,  // 35
    Activate,  // 36
    IsActive,  // 37
    SetLocalRect,  // 38
    GetLocalRect,  // 39
    SetBoundsRect,  // 40
    GetBoundsRect,  // 41
    GetMainViewRect,  // 42
    Move,  // 43
    Size,  // 44
    SetPreferredSizes,  // 45
    GetPreferredSizes,  // 46
    SetToolbarSizeForMode,  // 47
    GetToolbarSizeForMode,  // 48
    LocalToScreenPoint,  // 49
    ScreenToLocalPoint,  // 50
    LocalToScreenRect,  // 51
    ScreenToLocalRect,  // 52
    Invalidate,  // 53
    InvalidateRect,  // 54
    Update,  // 55
    SetCursorID,  // 56
    GetCursorID,  // 57
    SetFont,  // 58
    GetFont,  // 59
    SetText,  // 60
    SetTextW,  // 61
    GetText,  // 62
    GetTextW,  // 63
    GetTextLength,  // 64
    GetTextLengthW,  // 65
    SetMinWidth,  // 66
    GetMinWidth,  // 67
    SetMinHeight,  // 68
    GetMinHeight,  // 69
    SetMaxWidth,  // 70
    GetMaxWidth,  // 71
    SetMaxHeight,  // 72
    GetMaxHeight,  // 73
    SetHorizontalIncrement,  // 74
    GetHorizontalIncrement,  // 75
    SetVerticalIncrement,  // 76
    GetVerticalIncrement,  // 77
    GetItem,  // 78
    CreateItem,  // 79
    DestroyItem,  // 80
    GetNextItem,  // 81
    GetPreviousItem,  // 82
    SetDefaultItemID,  // 83
    GetDefaultItemID,  // 84
    SetCancelItemID,  // 85
    GetCancelItemID,  // 86
    EndModal,  // 87
    RegisterItemType,  // 88
    UnregisterItemType,  // 89
    LoadToolTips,  // 90
    IsCollapsed,  // 91
    CreateGroupInDialog,  // 92
    SetWindowRef,  // 93
    SetDialogName,  // 94
    IsDialogContextHidden,  // 95
    SetUpdateEnabled,  // 96
    IsUpdateEnabled,  // 97
    SetForcedOnScreen,  // 98
    IsForcedOnScreen,  // 99
    DisplayAsPopupModal,  // 100
    CreateNestedItem,  // 101
    DoneAdjustingFocusOrder,  // 102
    BeginAdjustingFocusOrder,  // 103
    FirstItem,  // 104
    LastItem,  // 105
    SetPanelIcon,  // 106
    SetToolbarIcon,  // 107
    SetToolbarMode,  // 108
    GetToolbarMode,  // 109
    SetPanelValueB,  // 110
    GetPanelValueB,  // 111
    SetPanelValueA,  // 112
    GetPanelValueA,  // 113
    SetPanelVisibilityProc,  // 114
    GetPanelFlyoutMenu,  // 115
    GetFlyoutMenuProc,  // 116
    SetFlyoutMenuProc,  // 117
};

}  // namespace

// Everything else in this file sits in the unnamed namespace, so other files reach the dialog
// operations through this pointer. It points to a static table, so there is nothing to release.
ADMDialogSuite* admDialogSuite = &sTable;
