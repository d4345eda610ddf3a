// The ADM Item suite.
#include "QXDM/ADMSuites.h"
#include "QXDM/QXDMExceptions.h"
#include "SuiteEntries_p.h"

#include <cmath>
#include <string>

#include "QXDM/Dialog.h"
#include "QXDM/Item.h"
#include "QXDM/ItemTypes.h"
#include "QXDM/Picture.h"
#include "QXDM/Startup.h"
#include "QXDM/Units.h"
#include "QXDM/WideText.h"


namespace {

// ---- positions not offered
[[noreturn]] void GetChildItem() {
  // Positions such as this one take no arguments and never return, since [[noreturn]] promises the
  // compiler that control stops in the macro. The matching member of the suite struct must accept
  // a plain void() function, so offering the operation later means settling that member's
  // signature as well as writing a body.
  QXDM_NOT_IMPLEMENTED(GetChildItem, "QXDM/ImplWin/ADMItemSuite");
}
[[noreturn]] void SetPluginRef() {
  QXDM_NOT_IMPLEMENTED(SetPluginRef, "QXDM/ImplWin/ADMItemSuite");
}
[[noreturn]] void SetItemType() { QXDM_NOT_IMPLEMENTED(SetItemType, "QXDM/ImplWin/ADMItemSuite"); }
[[noreturn]] void Move() { QXDM_NOT_IMPLEMENTED(Move, "QXDM/ImplWin/ADMItemSuite"); }
[[noreturn]] void Size() { QXDM_NOT_IMPLEMENTED(Size, "QXDM/ImplWin/ADMItemSuite"); }
[[noreturn]] void LocalToScreenPoint() {
  QXDM_NOT_IMPLEMENTED(LocalToScreenPoint, "QXDM/ImplWin/ADMItemSuite");
}
[[noreturn]] void ScreenToLocalPoint() {
  QXDM_NOT_IMPLEMENTED(ScreenToLocalPoint, "QXDM/ImplWin/ADMItemSuite");
}
[[noreturn]] void ScreenToLocalRect() {
  QXDM_NOT_IMPLEMENTED(ScreenToLocalRect, "QXDM/ImplWin/ADMItemSuite");
}
[[noreturn]] void GetTipString() {
  QXDM_NOT_IMPLEMENTED(GetTipString, "QXDM/ImplWin/ADMItemSuite");
}
[[noreturn]] void GetTipStringW() {
  QXDM_NOT_IMPLEMENTED(GetTipStringW, "QXDM/ImplWin/ADMItemSuite");
}
[[noreturn]] void GetTipStringLength() {
  QXDM_NOT_IMPLEMENTED(GetTipStringLength, "QXDM/ImplWin/ADMItemSuite");
}
[[noreturn]] void GetTipStringLengthW() {
  QXDM_NOT_IMPLEMENTED(GetTipStringLengthW, "QXDM/ImplWin/ADMItemSuite");
}
[[noreturn]] void ShowToolTip() { QXDM_NOT_IMPLEMENTED(ShowToolTip, "QXDM/ImplWin/ADMItemSuite"); }
[[noreturn]] void HideToolTip() { QXDM_NOT_IMPLEMENTED(HideToolTip, "QXDM/ImplWin/ADMItemSuite"); }
[[noreturn]] void SetSelectionRange() {
  QXDM_NOT_IMPLEMENTED(SetSelectionRange, "QXDM/ImplWin/ADMItemSuite");
}
[[noreturn]] void GetSelectionRange() {
  QXDM_NOT_IMPLEMENTED(GetSelectionRange, "QXDM/ImplWin/ADMItemSuite");
}
[[noreturn]] void SetFixedValue() {
  QXDM_NOT_IMPLEMENTED(SetFixedValue, "QXDM/ImplWin/ADMItemSuite");
}
[[noreturn]] void GetFixedValue() {
  QXDM_NOT_IMPLEMENTED(GetFixedValue, "QXDM/ImplWin/ADMItemSuite");
}
[[noreturn]] void SetMinFixedValue() {
  QXDM_NOT_IMPLEMENTED(SetMinFixedValue, "QXDM/ImplWin/ADMItemSuite");
}
[[noreturn]] void GetMinFixedValue() {
  QXDM_NOT_IMPLEMENTED(GetMinFixedValue, "QXDM/ImplWin/ADMItemSuite");
}
[[noreturn]] void SetMaxFixedValue() {
  QXDM_NOT_IMPLEMENTED(SetMaxFixedValue, "QXDM/ImplWin/ADMItemSuite");
}
[[noreturn]] void GetMaxFixedValue() {
  QXDM_NOT_IMPLEMENTED(GetMaxFixedValue, "QXDM/ImplWin/ADMItemSuite");
}
[[noreturn]] void WasPercentageChange() {
  QXDM_NOT_IMPLEMENTED(WasPercentageChange, "QXDM/ImplWin/ADMItemSuite");
}
[[noreturn]] void GetHierarchyList() {
  QXDM_NOT_IMPLEMENTED(GetHierarchyList, "QXDM/ImplWin/ADMItemSuite");
}
[[noreturn]] void SetPopupDialog() {
  QXDM_NOT_IMPLEMENTED(SetPopupDialog, "QXDM/ImplWin/ADMItemSuite");
}
[[noreturn]] void GetPopupDialog() {
  QXDM_NOT_IMPLEMENTED(GetPopupDialog, "QXDM/ImplWin/ADMItemSuite");
}
[[noreturn]] void SetForeColor() {
  QXDM_NOT_IMPLEMENTED(SetForeColor, "QXDM/ImplWin/ADMItemSuite");
}
[[noreturn]] void GetForeColor() {
  QXDM_NOT_IMPLEMENTED(GetForeColor, "QXDM/ImplWin/ADMItemSuite");
}
[[noreturn]] void SetBackColor() {
  QXDM_NOT_IMPLEMENTED(SetBackColor, "QXDM/ImplWin/ADMItemSuite");
}
[[noreturn]] void GetBackColor() {
  QXDM_NOT_IMPLEMENTED(GetBackColor, "QXDM/ImplWin/ADMItemSuite");
}
[[noreturn]] void SetInRollOverState() {
  QXDM_NOT_IMPLEMENTED(SetInRollOverState, "QXDM/ImplWin/ADMItemSuite");
}
[[noreturn]] void IsInRollOverState() {
  QXDM_NOT_IMPLEMENTED(IsInRollOverState, "QXDM/ImplWin/ADMItemSuite");
}
[[noreturn]] void IgnoreForceRoman() {
  QXDM_NOT_IMPLEMENTED(IgnoreForceRoman, "QXDM/ImplWin/ADMItemSuite");
}
[[noreturn]] void SetWantsFocus() {
  QXDM_NOT_IMPLEMENTED(SetWantsFocus, "QXDM/ImplWin/ADMItemSuite");
}
[[noreturn]] void GetWantsFocus() {
  QXDM_NOT_IMPLEMENTED(GetWantsFocus, "QXDM/ImplWin/ADMItemSuite");
}
[[noreturn]] void SetNextFocus() {
  QXDM_NOT_IMPLEMENTED(SetNextFocus, "QXDM/ImplWin/ADMItemSuite");
}
[[noreturn]] void SetFirstFocus() {
  QXDM_NOT_IMPLEMENTED(SetFirstFocus, "QXDM/ImplWin/ADMItemSuite");
}
[[noreturn]] void MoveFocusItem() {
  QXDM_NOT_IMPLEMENTED(MoveFocusItem, "QXDM/ImplWin/ADMItemSuite");
}


// ---- implemented positions

using QXDM::call;
using QXDM::CoADMItem;
using QXDM::fromDeviceRect;
using QXDM::getField;
using QXDM::setField;
using QXDM::toDeviceRect;

// Makes an item from its type name and answers it already visible. The bounds arrive in ADM units
// and are turned into device pixels first, because the item classes work in device coordinates.
// When no item is made, the null is handed back to the caller as it is.
ADMItemRef Create(ADMDialogRef dialog, int32_t id, const char* type, const ADMRect* bounds,
                  ADMItemInitProc init, intptr_t data, int32_t options) {
  // Null bounds are allowed and become an empty rectangle at the origin, so the caller is expected
  // to place the item afterwards.
  const RECT device = bounds ? toDeviceRect(*bounds) : RECT{0, 0, 0, 0};
  QXDM::CoADMItem* item = QXDM::createItemByType(dialog, id, type, device, init, data, options);
  if (item) item->show(true);
  return item;
}
// The tracker is handed on by reference, so a null one has to be turned away here along with a
// null item. Both cases answer 0, the same as an event the item did not handle.
ADMBoolean DefaultTrack(ADMItemRef i, ADMTrackerRef t) {
  return i && t && i->defaultTrack(*t) ? 1 : 0;
}
// The abort callback and the options are accepted to fit the slot's signature but are not used: a
// timer made here reports only through proc. A null item gets a null timer.
ADMTimerRef CreateTimer(ADMItemRef i, uint32_t ms, uint32_t abortMask, ADMItemTimerProc proc,
                        ADMItemTimerAbortProc, int32_t) {
  return i ? i->createItemTimer(ms, abortMask, proc) : nullptr;
}
// Stops a timer only if this item owns it. The reference is compared by address with the entries
// of the item's own list, so a timer of another item, or one that has already left the list, is
// ignored without being dereferenced.
void AbortTimer(ADMItemRef i, ADMTimerRef t) {
  if (!i || !t) return;
  for (auto& owned : i->timers) {
    if (owned.get() == t) {
      // The callback entry is keyed by the timer's address, so it goes first, while the timer
      // still exists and the key still denotes it.
      i->itemTimerProcs.erase(t);
      i->abortTimer(t);
      // Leaving at once matters: abortTimer works on the same item, and the loop's iterator must
      // not be advanced after the list may have changed.
      return;
    }
  }
}
// The item must not be null here, as the call goes straight to the object.
HostPluginRef GetPluginRef(ADMItemRef i) { return i->getPluginRef(); }
// The pointer leads into the item's own string. It stays valid only while the item lives and its
// type string is unchanged, so a caller that needs it longer must copy it.
const char* GetItemType(ADMItemRef i) { return i ? i->itemType.c_str() : nullptr; }
// The flag is ignored: passing 0 activates the item just as 1 does.
void Activate(ADMItemRef i, ADMBoolean) {
  if (i) i->activate();
}
// The rectangle entries convert at this boundary, ADM units outside and device pixels inside. A
// null rectangle leaves the item where it is.
void SetLocalRect(ADMItemRef i, const ADMRect* r) {
  if (i && r) i->setLocalRect(toDeviceRect(*r));
}
void GetLocalRect(ADMItemRef i, ADMRect* r) {
  // The output is written even for a null item, so a caller never reads an uninitialized
  // rectangle.
  if (r) *r = i ? fromDeviceRect(i->getLocalRect()) : ADMRect{0, 0, 0, 0};
}
void SetBoundsRect(ADMItemRef i, const ADMRect* r) {
  if (i && r) i->setBoundsRect(toDeviceRect(*r));
}
void GetBoundsRect(ADMItemRef i, ADMRect* r) {
  if (r) *r = i ? fromDeviceRect(i->getBoundsRect()) : ADMRect{0, 0, 0, 0};
}
// Answers the size the item would like to have, in ADM units. Each direction is decided on its
// own: if the item can calculate an extent, that is used, otherwise its present local size stands
// in. With a null item or a null size nothing is written.
void GetBestSize(ADMItemRef i, ADMPoint* size) {
  if (!i || !size) return;
  QXDM::ItemExtents extents;
  // Both calculations fill the same extents object, one the width and the other the height, and
  // each answer tells whether its part may be read.
  const bool hasWidth = i->calculateHorizontalExtents(&extents, nullptr);
  const bool hasHeight = i->calculateVerticalExtents(&extents);
  // From a display scale of 150 percent on, one unit is added to a calculated extent. If
  // toDevice(100) is 150 and the converted width is 50, the answer is 51; if it is 125, the answer
  // stays 50.
  const int32_t extra = QXDM::toDevice(100) >= 150 ? 1 : 0;
  const ADMRect local = fromDeviceRect(i->getLocalRect());
  // The extra unit applies only to calculated extents. An item without one, whose local rectangle
  // runs from 10 to 90, answers exactly 80.
  size->h = hasWidth ? QXDM::fromDevice(extents.width) + extra : local.right - local.left;
  size->v = hasHeight ? QXDM::fromDevice(extents.height) + extra : local.bottom - local.top;
}
void LocalToScreenRect(ADMItemRef i, ADMRect* r) {
  // The rectangle is both input and output: it is read in local coordinates and overwritten with
  // the screen ones. With a null item it keeps its local values.
  if (i && r) *r = fromDeviceRect(i->localToScreenRect(toDeviceRect(*r)));
}
void Invalidate(ADMItemRef i) {
  if (i) i->invalidate(nullptr);
}
void InvalidateRect(ADMItemRef i, const ADMRect* r) {
  if (!i) return;
  // A null rectangle means the whole item, so this entry then acts exactly as Invalidate does.
  if (!r) {
    i->invalidate(nullptr);
    return;
  }
  const RECT device = toDeviceRect(*r);
  i->invalidate(&device);
}
// Redraws the item now: whatever waits to be painted in it (its whole area) is painted
// before the call returns, as it would be on screen, instead of at the next pass of the loop.
void Update(ADMItemRef i) {
  if (!i) return;
  // UpdateWindow paints only a window that has a pending update region, so the invalidation has to
  // come first. Without it an item with nothing pending would not be redrawn.
  i->invalidate(nullptr);
  UpdateWindow(i->hwnd);
}
ADMBoolean SetCursorID(ADMItemRef i, HostPluginRef plugin, int32_t id) {
  if (i) i->setCursorID(plugin, id);
  // The answer is 1 in every case, a null item included, so it does not tell whether a cursor was
  // set.
  return 1;
}

// Pictures.
int32_t pictureID(const QXDM::PictureRecord* p) { return p ? p->resourceID : 0; }
// Shared by the picture getters below. Either output may be null when the caller does not want it.
// The name points to a string literal, so the caller must neither free it nor write to it; a
// picture is identified by its number alone.
void answerPictureID(const QXDM::PictureRecord* p, int32_t* id, const char** name) {
  if (id) *id = pictureID(p);
  if (name) *name = "";
}
// Looks the picture up among the resources of the plugin that the item belongs to, so the same
// number can mean different pictures for items of different plugins. The item must not be null;
// the setters check it before they call.
QXDM::PictureRecord* loadPicture(ADMItemRef i, int32_t id) {
  return QXDM::pictureFromResource(i->getPluginRef(), id);
}
// The name is ignored and only the number selects the resource. This ends in the same setPicture
// that slot 136 reaches directly with a ready picture, so both ways replace one another's picture.
void SetPictureID(ADMItemRef i, int32_t id, const char*) {
  if (i) i->setPicture(loadPicture(i, id));
}
void GetPictureID(ADMItemRef i, int32_t* id, const char** name) {
  // A null item is passed on as a null record, so it answers the number 0, just like an item that
  // has no picture.
  answerPictureID(i ? i->picture : nullptr, id, name);
}
void SetSelectedPictureID(ADMItemRef i, int32_t id, const char*) {
  // Whatever the lookup answers is stored without a check, so a number that yields no picture is
  // left to the item's setter to deal with.
  if (i) i->setSelectedPicture(loadPicture(i, id));
}
void GetSelectedPictureID(ADMItemRef i, int32_t* id, const char** name) {
  answerPictureID(i ? i->selectedPicture : nullptr, id, name);
}
void SetDisabledPictureID(ADMItemRef i, int32_t id, const char*) {
  // The item check has to enclose the lookup too, because loadPicture reads the plugin from the
  // item.
  if (i) i->setDisabledPicture(loadPicture(i, id));
}
void GetDisabledPictureID(ADMItemRef i, int32_t* id, const char** name) {
  answerPictureID(i ? i->disabledPicture : nullptr, id, name);
}
void SetRolloverPictureID(ADMItemRef i, int32_t id, const char*) {
  if (i) i->setRolloverPicture(loadPicture(i, id));
}
void GetRolloverPictureID(ADMItemRef i, int32_t* id, const char** name) {
  // Reads the field directly and does not fall back on the normal picture, so 0 means that no
  // rollover picture of its own is set.
  answerPictureID(i ? i->rolloverPicture : nullptr, id, name);
}

// Tooltips.
void SetTipString(ADMItemRef i, const char* text) {
  // Tooltips are kept by the dialog and not by the item, so an item without a dialog has nowhere
  // to store one. Null text leaves the present tip alone.
  if (!i || !i->dialog || !text) return;
  // The first call only measures. With a length of -1 the count includes the terminator, so "Save"
  // in a single-byte code page gives 5; a failed conversion gives 0.
  const int n = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
  if (n < 1) return;
  // The buffer has room for the terminator, which makes size() one more than the visible text.
  // That is why the tip is passed on through c_str() and not by its length.
  std::u16string wide(static_cast<size_t>(n), u'\0');
  if (MultiByteToWideChar(CP_ACP, 0, text, -1, QXDM::wide(wide.data()), n) < 1) return;
  i->dialog->setToolTip(i, wide.c_str());
}
void SetTipStringW(ADMItemRef i, const char16_t* text) {
  // Unlike the narrow entry, this one hands null text on to the dialog instead of returning early.
  if (i && i->dialog) i->dialog->setToolTip(i, text);
}
void EnableTip(ADMItemRef i, ADMBoolean on) {
  if (i && i->dialog) i->dialog->enableToolTip(i, on != 0);
}
ADMBoolean IsTipEnabled(ADMItemRef i) {
  // Without a dialog there can be no tip, so the answer is 0.
  return i && i->dialog && i->dialog->isToolTipEnabled(i) ? 1 : 0;
}

// Font and text.
int32_t GetFont(ADMItemRef i) { return i ? i->getFont() : 1; }
void SetText(ADMItemRef i, const char* t) {
  // Null text is not filtered here; it reaches the item's setter as it is.
  if (i) i->setTextA(t);
}
void SetTextW(ADMItemRef i, const char16_t* t) {
  if (i) i->setTextW(t);
}
void GetText(ADMItemRef i, char* t, int32_t capacity) {
  // The buffer is terminated before the item is looked at, so a null item leaves an empty string
  // and not stale contents. A null buffer or a capacity below 1 is not written here.
  if (t && capacity > 0) t[0] = 0;
  if (i) i->getTextA(t, capacity);
}
void GetTextW(ADMItemRef i, char16_t* t, int32_t capacity) {
  // Same early termination as in GetText; the capacity counts char16_t units, not bytes.
  if (t && capacity > 0) t[0] = 0;
  if (i) i->getTextW(t, capacity);
}
// The narrow and the wide entry answer the same count from the item, and 0 for a null item.
int32_t GetTextLength(ADMItemRef i) { return i ? static_cast<int32_t>(i->getTextLength()) : 0; }
int32_t GetTextLengthW(ADMItemRef i) { return i ? static_cast<int32_t>(i->getTextLength()) : 0; }

// Values and limits.
void SetIntValue(ADMItemRef i, int32_t v) {
  // Integer, float and real values share one double inside the item. Every int32_t fits a double
  // exactly, so nothing is lost on the way in.
  if (i) i->setRealValue(static_cast<double>(v));
}
int32_t GetIntValue(ADMItemRef i) {
  // Rounds down, but forgives a value that lies just under a whole number: 2.995 becomes
  // floor(3.005), which is 3, while 2.98 becomes floor(2.99), which is 2. Negative values go down
  // as well, so -1.5 answers -2 and not -1.
  return i ? static_cast<int32_t>(std::floor(i->getRealValue() + 0.01)) : 0;
}
float GetFloatValue(ADMItemRef i) { return i ? i->getFloatValue() : 0.0f; }
// The two real-value entries use the item without a null check, so the caller must hold a valid
// one.
void SetRealValue(ADMItemRef i, double v) { i->setRealValue(v); }
double GetRealValue(ADMItemRef i) { return i->getRealValue(); }
void SetMinIntValue(ADMItemRef i, int32_t v) {
  // The integer and float limits are one and the same double, so a later SetMinFloatValue replaces
  // this. Only the field is stored: the current value is not adjusted to the new limit here.
  if (i) i->minValue = static_cast<double>(v);
}
// The cast cuts toward zero, so a minimum of -0.5 set through the float entry reads as 0 here.
// This differs from GetIntValue, which rounds down.
int32_t GetMinIntValue(ADMItemRef i) { return i ? static_cast<int32_t>(i->minValue) : 0; }
void SetMaxIntValue(ADMItemRef i, int32_t v) {
  if (i) i->maxValue = static_cast<double>(v);
}
// A maximum of 99.9 set as a float reads as 99 through this entry.
int32_t GetMaxIntValue(ADMItemRef i) { return i ? static_cast<int32_t>(i->maxValue) : 0; }
void SetMinFloatValue(ADMItemRef i, float v) {
  if (i) i->minValue = static_cast<double>(v);
}
// The limit is narrowed from double to float, so a large integer limit may come back rounded:
// 16777217 reads as 16777216.
float GetMinFloatValue(ADMItemRef i) { return i ? static_cast<float>(i->minValue) : 0.0f; }
void SetMaxFloatValue(ADMItemRef i, float v) {
  if (i) i->maxValue = static_cast<double>(v);
}
float GetMaxFloatValue(ADMItemRef i) { return i ? static_cast<float>(i->maxValue) : 0.0f; }
float GetSmallIncrement(ADMItemRef i) { return i ? i->smallIncrement : 0.0f; }
float GetLargeIncrement(ADMItemRef i) { return i ? i->largeIncrement : 0.0f; }
// Units are permanently allowed: the setter drops the flag and the getter answers 1 whatever was
// passed before. Math entry below behaves the same way.
void SetAllowUnits(ADMItemRef, ADMBoolean) {}
ADMBoolean GetAllowUnits(ADMItemRef) { return 1; }
void SetAllowMath(ADMItemRef, ADMBoolean) {}
ADMBoolean GetAllowMath(ADMItemRef) { return 1; }
// Formats a value as the item itself is set up, using its units, precision and unit display. The
// value comes from the argument, so the item's own value is neither read nor changed.
ADMBoolean DefaultFloatToText(ADMItemRef i, float v, char* t, int32_t capacity) {
  if (!i) return 0;
  // A missing buffer or one without room skips the formatting, yet the answer is still 1. Only a
  // null item answers 0.
  if (t && capacity >= 1)
    admBasicSuite->RealValueToString(static_cast<double>(v), t, capacity, i->units, i->precision,
                                     i->showUnits ? 1 : 0);
  return 1;
}
ADMBoolean DefaultFloatToTextW(ADMItemRef i, float v, char16_t* t, int32_t capacity) {
  if (!i) return 0;
  // The capacity counts char16_t units. The conditions and the answer match those of the narrow
  // entry.
  if (t && capacity >= 1)
    admBasicSuite->RealValueToStringW(static_cast<double>(v), t, capacity, i->units, i->precision,
                                      i->showUnits ? 1 : 0);
  return 1;
}
// Reads a typed number using the item's units. All three references are required; if one is null
// the answer is 0 and nothing is written.
ADMBoolean DefaultTextToFloat(ADMItemRef i, const char* t, float* v) {
  if (!i || !t || !v) return 0;
  double d = 0.0;
  // The output is assigned from d even when parsing fails, so the caller must go by the answer and
  // not by the value. If the parser leaves d alone, the output becomes 0.
  const bool ok = QXDM::parseNumericEntry(t, i->units, &d);
  *v = static_cast<float>(d);
  return ok ? 1 : 0;
}
ADMBoolean DefaultTextToFloatW(ADMItemRef i, const char16_t* t, float* v) {
  if (!i || !t || !v) return 0;
  double d = 0.0;
  // The wide text goes to the parser directly, without passing through the code page.
  const bool ok = QXDM::parseNumericEntry(t, i->units, &d);
  *v = static_cast<float>(d);
  return ok ? 1 : 0;
}
void ShowUnits(ADMItemRef i, ADMBoolean on) {
  if (!i) return;
  i->showUnits = on != 0;
  // The flag has to be stored before this call, so that whatever the item does on a changed value
  // sees the new setting.
  i->valueChanged();
}
ADMBoolean GetShowUnits(ADMItemRef i) { return i && i->showUnits ? 1 : 0; }
void AddItem(ADMItemRef group, ADMItemRef item) {
  // Both references are needed; if either is null the group stays as it is.
  if (group && item) group->addChildItem(item);
}
void RemoveItem(ADMItemRef group, ADMItemRef item) {
  if (group && item) group->removeChildItem(item);
}
// The flag is dropped and the getter below answers 1 for every item, a null one included.
void SetRolloverFlag(ADMItemRef, ADMBoolean) {}
ADMBoolean GetRolloverFlag(ADMItemRef) { return 1; }
void PlaceAfter(ADMItemRef i, ADMItemRef other) {
  // A null neighbour does not mean first or last; the item then keeps its place.
  if (i && other) i->placeAfter(other);
}

// The table is filled by position, so the order must match the members of ADMItemSuite and the
// numbers serve to check that. Two entries of the same signature, such as the integer limit
// getters, could be swapped without a compiler error. Entries that only forward use the templates;
// named functions are for those that convert units, ignore arguments or answer something else than
// zero for a null item, as GetFont does with 1.
ADMItemSuite sTable = {
    Create,  // 0
    call<CoADMItem, &CoADMItem::destroyWindow>,  // 1
    setField<CoADMItem, &CoADMItem::drawProc>,  // 2
    getField<CoADMItem, &CoADMItem::drawProc>,  // 3
    call<CoADMItem, &CoADMItem::defaultDraw>,  // 4
    setField<CoADMItem, &CoADMItem::trackProc>,  // 5
    getField<CoADMItem, &CoADMItem::trackProc>,  // 6
    DefaultTrack,  // 7
    setField<CoADMItem, &CoADMItem::trackerMask>,  // 8
    getField<CoADMItem, &CoADMItem::trackerMask>,  // 9
    setField<CoADMItem, &CoADMItem::notifyProc>,  // 10
    getField<CoADMItem, &CoADMItem::notifyProc>,  // 11
    call<CoADMItem, &CoADMItem::defaultNotify>,  // 12
    call<CoADMItem, &CoADMItem::sendNotify>,  // 13
    setField<CoADMItem, &CoADMItem::notifierData>,  // 14
    getField<CoADMItem, &CoADMItem::notifierData>,  // 15
    setField<CoADMItem, &CoADMItem::destroyProc>,  // 16
    getField<CoADMItem, &CoADMItem::destroyProc>,  // 17
    CreateTimer,  // 18
    AbortTimer,  // 19
    setField<CoADMItem, &CoADMItem::itemUserData>,  // 20
    getField<CoADMItem, &CoADMItem::itemUserData>,  // 21
    call<CoADMItem, &CoADMItem::getItemID>,  // 22
    getField<CoADMItem, &CoADMItem::dialog>,  // 23
    getField<CoADMItem, &CoADMItem::hwnd>,  // 24
    call<CoADMItem, &CoADMItem::getList>,  // 25
    GetChildItem,  // 26
    SetPluginRef,  // 27
    GetPluginRef,  // 28
    SetItemType,  // 29
    GetItemType,  // 30
    call<CoADMItem, &CoADMItem::setItemStyle>,  // 31
    call<CoADMItem, &CoADMItem::getItemStyle>,  // 32
    call<CoADMItem, &CoADMItem::show>,  // 33
    call<CoADMItem, &CoADMItem::isVisible>,  // 34
    call<CoADMItem, &CoADMItem::enable>,  // 35
    call<CoADMItem, &CoADMItem::isEnabled>,  // 36
    Activate,  // 37
    call<CoADMItem, &CoADMItem::isActive>,  // 38
    call<CoADMItem, &CoADMItem::setKnown>,  // 39
    call<CoADMItem, &CoADMItem::isKnown>,  // 40
    SetLocalRect,  // 41
    GetLocalRect,  // 42
    SetBoundsRect,  // 43
    GetBoundsRect,  // 44
    GetBestSize,  // 45
    Move,  // 46
    Size,  // 47
    LocalToScreenPoint,  // 48
    ScreenToLocalPoint,  // 49
    LocalToScreenRect,  // 50
    ScreenToLocalRect,  // 51
    Invalidate,  // 52
    InvalidateRect,  // 53
    Update,  // 54
    SetCursorID,  // 55
    call<CoADMItem, &CoADMItem::getCursorID>,  // 56
    SetPictureID,  // 57
    GetPictureID,  // 58
    SetSelectedPictureID,  // 59
    GetSelectedPictureID,  // 60
    SetDisabledPictureID,  // 61
    GetDisabledPictureID,  // 62
    SetTipString,  // 63
    SetTipStringW,  // 64
    GetTipString,  // 65
    GetTipStringW,  // 66
    GetTipStringLength,  // 67
    GetTipStringLengthW,  // 68
    EnableTip,  // 69
    IsTipEnabled,  // 70
    ShowToolTip,  // 71
    HideToolTip,  // 72
    call<CoADMItem, &CoADMItem::setFont>,  // 73
    GetFont,  // 74
    SetText,  // 75
    SetTextW,  // 76
    GetText,  // 77
    GetTextW,  // 78
    GetTextLength,  // 79
    GetTextLengthW,  // 80
    call<CoADMItem, &CoADMItem::setMaxTextLength>,  // 81
    call<CoADMItem, &CoADMItem::getMaxTextLength>,  // 82
    call<CoADMItem, &CoADMItem::selectAll>,  // 83
    SetSelectionRange,  // 84
    GetSelectionRange,  // 85
    call<CoADMItem, &CoADMItem::setJustify>,  // 86
    call<CoADMItem, &CoADMItem::getJustify>,  // 87
    call<CoADMItem, &CoADMItem::setUnits>,  // 88
    call<CoADMItem, &CoADMItem::getUnits>,  // 89
    call<CoADMItem, &CoADMItem::setPrecision>,  // 90
    call<CoADMItem, &CoADMItem::getPrecision>,  // 91
    call<CoADMItem, &CoADMItem::setBooleanValue>,  // 92
    call<CoADMItem, &CoADMItem::getBooleanValue>,  // 93
    SetIntValue,  // 94
    GetIntValue,  // 95
    SetFixedValue,  // 96
    GetFixedValue,  // 97
    call<CoADMItem, &CoADMItem::setFloatValue>,  // 98
    GetFloatValue,  // 99
    SetRealValue,  // 100
    GetRealValue,  // 101
    SetMinIntValue,  // 102
    GetMinIntValue,  // 103
    SetMinFixedValue,  // 104
    GetMinFixedValue,  // 105
    SetMaxIntValue,  // 106
    GetMaxIntValue,  // 107
    SetMinFloatValue,  // 108
    GetMinFloatValue,  // 109
    SetMaxFixedValue,  // 110
    GetMaxFixedValue,  // 111
    SetMaxFloatValue,  // 112
    GetMaxFloatValue,  // 113
    setField<CoADMItem, &CoADMItem::smallIncrement>,  // 114
    GetSmallIncrement,  // 115
    setField<CoADMItem, &CoADMItem::largeIncrement>,  // 116
    GetLargeIncrement,  // 117
    SetAllowUnits,  // 118
    GetAllowUnits,  // 119
    SetAllowMath,  // 120
    GetAllowMath,  // 121
    setField<CoADMItem, &CoADMItem::valueToTextProc>,  // 122
    getField<CoADMItem, &CoADMItem::valueToTextProc>,  // 123
    DefaultFloatToText,  // 124
    DefaultFloatToTextW,  // 125
    setField<CoADMItem, &CoADMItem::textToValueProc>,  // 126
    getField<CoADMItem, &CoADMItem::textToValueProc>,  // 127
    DefaultTextToFloat,  // 128
    DefaultTextToFloatW,  // 129
    ShowUnits,  // 130
    GetShowUnits,  // 131
    WasPercentageChange,  // 132
    GetHierarchyList,  // 133
    AddItem,  // 134
    RemoveItem,  // 135
    call<CoADMItem, &CoADMItem::setPicture>,  // 136
    call<CoADMItem, &CoADMItem::getPicture>,  // 137
    call<CoADMItem, &CoADMItem::setSelectedPicture>,  // 138
    call<CoADMItem, &CoADMItem::getSelectedPicture>,  // 139
    call<CoADMItem, &CoADMItem::setDisabledPicture>,  // 140
    call<CoADMItem, &CoADMItem::getDisabledPicture>,  // 141
    SetPopupDialog,  // 142
    GetPopupDialog,  // 143
    SetForeColor,  // 144
    GetForeColor,  // 145
    SetBackColor,  // 146
    GetBackColor,  // 147
    SetRolloverPictureID,  // 148
    GetRolloverPictureID,  // 149
    call<CoADMItem, &CoADMItem::setRolloverPicture>,  // 150
    call<CoADMItem, &CoADMItem::getRolloverPicture>,  // 151
    SetRolloverFlag,  // 152
    GetRolloverFlag,  // 153
    SetInRollOverState,  // 154
    IsInRollOverState,  // 155
    IgnoreForceRoman,  // 156
    SetWantsFocus,  // 157
    GetWantsFocus,  // 158
    SetNextFocus,  // 159
    SetFirstFocus,  // 160
    MoveFocusItem,  // 161
    PlaceAfter,  // 162
};

}  // namespace

// The table has internal linkage and is reached from outside through this pointer. Both have
// static storage, and the address is a constant, so the pointer is set before any dynamic
// initializer runs.
ADMItemSuite* admItemSuite = &sTable;
