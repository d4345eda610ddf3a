// The ADM Entry suite.
#include "QXDM/ADMSuites.h"
#include "QXDM/QXDMExceptions.h"
#include "SuiteEntries_p.h"

#include <algorithm>
#include <string>

#include "QXDM/List.h"
#include "QXDM/PlatformText.h"
#include "QXDM/Startup.h"
#include "QXDM/WideText.h"


namespace {

// ---- positions not offered
[[noreturn]] void Create() { QXDM_NOT_IMPLEMENTED(Create, "QXDM/ImplWin/ADMEntrySuite"); }
// The conversions to and from screen coordinates are not offered. Geometry is available through
// GetLocalRect and GetBoundsRect further down.
[[noreturn]] void LocalToScreenPoint() {
  QXDM_NOT_IMPLEMENTED(LocalToScreenPoint, "QXDM/ImplWin/ADMEntrySuite");
}
[[noreturn]] void ScreenToLocalPoint() {
  QXDM_NOT_IMPLEMENTED(ScreenToLocalPoint, "QXDM/ImplWin/ADMEntrySuite");
}
[[noreturn]] void LocalToScreenRect() {
  QXDM_NOT_IMPLEMENTED(LocalToScreenRect, "QXDM/ImplWin/ADMEntrySuite");
}
[[noreturn]] void ScreenToLocalRect() {
  QXDM_NOT_IMPLEMENTED(ScreenToLocalRect, "QXDM/ImplWin/ADMEntrySuite");
}
[[noreturn]] void InvalidateRect() {
  QXDM_NOT_IMPLEMENTED(InvalidateRect, "QXDM/ImplWin/ADMEntrySuite");
}
[[noreturn]] void Update() { QXDM_NOT_IMPLEMENTED(Update, "QXDM/ImplWin/ADMEntrySuite"); }
// None of the picture positions is offered, neither by number nor by handle, so an entry's content
// is set through its text here.
[[noreturn]] void SetPictureID() {
  QXDM_NOT_IMPLEMENTED(SetPictureID, "QXDM/ImplWin/ADMEntrySuite");
}
[[noreturn]] void GetPictureID() {
  QXDM_NOT_IMPLEMENTED(GetPictureID, "QXDM/ImplWin/ADMEntrySuite");
}
[[noreturn]] void SetSelectedPictureID() {
  QXDM_NOT_IMPLEMENTED(SetSelectedPictureID, "QXDM/ImplWin/ADMEntrySuite");
}
[[noreturn]] void GetSelectedPictureID() {
  QXDM_NOT_IMPLEMENTED(GetSelectedPictureID, "QXDM/ImplWin/ADMEntrySuite");
}
[[noreturn]] void SetDisabledPictureID() {
  QXDM_NOT_IMPLEMENTED(SetDisabledPictureID, "QXDM/ImplWin/ADMEntrySuite");
}
[[noreturn]] void GetDisabledPictureID() {
  QXDM_NOT_IMPLEMENTED(GetDisabledPictureID, "QXDM/ImplWin/ADMEntrySuite");
}
[[noreturn]] void SetPicture() { QXDM_NOT_IMPLEMENTED(SetPicture, "QXDM/ImplWin/ADMEntrySuite"); }
[[noreturn]] void GetPicture() { QXDM_NOT_IMPLEMENTED(GetPicture, "QXDM/ImplWin/ADMEntrySuite"); }
[[noreturn]] void SetSelectedPicture() {
  QXDM_NOT_IMPLEMENTED(SetSelectedPicture, "QXDM/ImplWin/ADMEntrySuite");
}
[[noreturn]] void GetSelectedPicture() {
  QXDM_NOT_IMPLEMENTED(GetSelectedPicture, "QXDM/ImplWin/ADMEntrySuite");
}
[[noreturn]] void SetDisabledPicture() {
  QXDM_NOT_IMPLEMENTED(SetDisabledPicture, "QXDM/ImplWin/ADMEntrySuite");
}
[[noreturn]] void GetDisabledPicture() {
  QXDM_NOT_IMPLEMENTED(GetDisabledPicture, "QXDM/ImplWin/ADMEntrySuite");
}
[[noreturn]] void CreateTimer() { QXDM_NOT_IMPLEMENTED(CreateTimer, "QXDM/ImplWin/ADMEntrySuite"); }
[[noreturn]] void AbortTimer() { QXDM_NOT_IMPLEMENTED(AbortTimer, "QXDM/ImplWin/ADMEntrySuite"); }
[[noreturn]] void GetHelpID_DEPRECATED() {
  QXDM_NOT_IMPLEMENTED(GetHelpID_DEPRECATED, "QXDM/ImplWin/ADMEntrySuite");
}
[[noreturn]] void SetHelpID_DEPRECATED() {
  QXDM_NOT_IMPLEMENTED(SetHelpID_DEPRECATED, "QXDM/ImplWin/ADMEntrySuite");
}
[[noreturn]] void Help_DEPRECATED() {
  QXDM_NOT_IMPLEMENTED(Help_DEPRECATED, "QXDM/ImplWin/ADMEntrySuite");
}
[[noreturn]] void SetCheckGlyph() {
  QXDM_NOT_IMPLEMENTED(SetCheckGlyph, "QXDM/ImplWin/ADMEntrySuite");
}
[[noreturn]] void GetCheckGlyph() {
  QXDM_NOT_IMPLEMENTED(GetCheckGlyph, "QXDM/ImplWin/ADMEntrySuite");
}
[[noreturn]] void SetScript() { QXDM_NOT_IMPLEMENTED(SetScript, "QXDM/ImplWin/ADMEntrySuite"); }
[[noreturn]] void GetScript() { QXDM_NOT_IMPLEMENTED(GetScript, "QXDM/ImplWin/ADMEntrySuite"); }


// ---- implemented positions

using QXDM::call;
using QXDM::IQXDMEntry;
using QXDM::widenPlatformText;

// Gives the list that holds the entry, or null for a null entry or one without a list. The calls
// that need the list go through here, so they need a single check and otherwise do nothing or
// return a neutral value.
QXDM::IQXDMList* listOf(ADMEntryRef e) { return e ? e->getList() : nullptr; }


// The list does the removal. An entry that has no list is left as it is.
void Destroy(ADMEntryRef e) {
  if (auto* l = listOf(e)) l->removeEntry(e);
}
// The default drawing, tracking and notifying live in the list and not in the entry, so these
// calls hand the entry back to its owner.
void DefaultDraw(ADMEntryRef e, ADMDrawerRef d) {
  if (auto* l = listOf(e)) l->defaultDrawEntry(e, d);
}
ADMBoolean DefaultTrack(ADMEntryRef e, ADMTrackerRef t) {
  auto* l = listOf(e);
  // The conditional covers the whole && expression: no list and a refusal by the list both give 0.
  return l && l->defaultTrackEntry(e, t) ? 1 : 0;
}
void DefaultNotify(ADMEntryRef e, ADMNotifierRef n) {
  if (auto* l = listOf(e)) l->defaultNotifyEntry(e, n);
}
// The type string is passed on unchecked and uncopied.
void SendNotify(ADMEntryRef e, const char* type) {
  if (auto* l = listOf(e)) l->sendEntryNotify(e, type);
}
int32_t GetIndex(ADMEntryRef e) {
  auto* l = listOf(e);
  // -1 marks an entry without a list, since 0 is the index of a first entry.
  return l ? l->getEntryIndex(e) : -1;
}
ADMListRef GetList(ADMEntryRef e) { return listOf(e); }
void MakeInBounds(ADMEntryRef e) {
  if (auto* l = listOf(e)) l->makeEntryInBounds(e);
}
ADMBoolean IsInBounds(ADMEntryRef e) {
  auto* l = listOf(e);
  return l && l->isEntryInBounds(e) ? 1 : 0;
}
// Selects the entry directly, without its list. Position 19 in the table reads isSelected, so
// active and selected are one and the same state here.
void Activate(ADMEntryRef e) {
  if (e) e->select(true);
}
void GetLocalRect(ADMEntryRef e, ADMRect* r) {
  if (!e || !r) return;
  // The size is taken in pixels and converted once: bounds from 30 to 130 give 100 pixels, which
  // is 50 units at 200 percent. GetBoundsRect converts each edge, so at a fractional scale its
  // width may differ by rounding.
  const RECT b = e->getBoundsRect();
  *r = ADMRect{0, 0, QXDM::fromDevice(b.right - b.left), QXDM::fromDevice(b.bottom - b.top)};
}
void GetBoundsRect(ADMEntryRef e, ADMRect* r) {
  if (!e || !r) return;
  // Read from the entry itself, so it works without a list. The caller's rectangle is not written
  // when the entry is null.
  const RECT b = e->getBoundsRect();
  *r = QXDM::fromDeviceRect(b);
}
void Invalidate(ADMEntryRef e) {
  if (auto* l = listOf(e)) l->invalidateEntry(e);
}
void SetText(ADMEntryRef e, const char* text) {
  // Null text is ignored and keeps the old text; an empty string is what clears it.
  if (!e || !text) return;
  e->setText(widenPlatformText(text));
}
void SetTextW(ADMEntryRef e, const char16_t* text) {
  if (!e || !text) return;
  // Copies up to the terminator, so the caller's buffer is not needed for building the string.
  e->setText(std::u16string(text));
}
void GetText(ADMEntryRef e, char* buffer, int32_t size) {
  if (!e || !buffer || size <= 0) return;
  const std::u16string& t = e->getText();
  // A dry run with no output buffer. It counts bytes including the terminator, and in a
  // double-byte code page one character can take two.
  const int need =
      WideCharToMultiByte(CP_ACP, 0, QXDM::wide(t.c_str()), -1, nullptr, 0, nullptr, nullptr);
  // All or nothing: "abcd" needs 5 bytes, so with a size of 4 the buffer stays exactly as it was.
  // Callers should not read it without having checked GetTextLength.
  if (need <= 0 || need > size) return;  // does not fit with its terminator
  WideCharToMultiByte(CP_ACP, 0, QXDM::wide(t.c_str()), -1, buffer, size, nullptr, nullptr);
}
// Unlike the narrow version this shortens text that does not fit: "abcd" with a size of 4 arrives
// as "abc".
void GetTextW(ADMEntryRef e, char16_t* buffer, int32_t size) {
  if (!e || !buffer || size <= 0) return;
  const std::u16string& t = e->getText();
  // One unit is reserved for the terminator. The check above guarantees a size of at least 1, so
  // size - 1 cannot become negative before the cast; a size of 1 yields an empty string.
  const size_t n = std::min(t.size(), static_cast<size_t>(size - 1));
  std::copy_n(t.begin(), n, buffer);
  buffer[n] = 0;
}
// Bytes in the system code page without the terminator, so GetText needs a buffer of this value
// plus 1.
int32_t GetTextLength(ADMEntryRef e) {
  if (!e) return 0;
  const std::u16string& t = e->getText();
  if (t.empty()) return 0;
  const int need =
      WideCharToMultiByte(CP_ACP, 0, QXDM::wide(t.c_str()), -1, nullptr, 0, nullptr, nullptr);
  // A failed conversion counts as length 0 and never as -1.
  return need > 0 ? need - 1 : 0;
}
// Counts UTF-16 units and not characters: a surrogate pair counts as 2.
int32_t GetTextLengthW(ADMEntryRef e) { return e ? static_cast<int32_t>(e->getText().size()) : 0; }

// Positions are fixed, as callers use the index. The call<> entries bind a slot directly to an
// IQXDMEntry method, while the named functions are those that need the list, convert units or
// text, or fix an argument. Positions 13 and 19 share isSelected on purpose of the single state
// described at Activate.
ADMEntrySuite sTable = {
    Create,  // 0
    Destroy,  // 1
    DefaultDraw,  // 2
    DefaultTrack,  // 3
    DefaultNotify,  // 4
    SendNotify,  // 5
    GetIndex,  // 6
    GetList,  // 7
    call<IQXDMEntry, &IQXDMEntry::setID>,  // 8
    call<IQXDMEntry, &IQXDMEntry::getID>,  // 9
    call<IQXDMEntry, &IQXDMEntry::setUserData>,  // 10
    call<IQXDMEntry, &IQXDMEntry::getUserData>,  // 11
    call<IQXDMEntry, &IQXDMEntry::select>,  // 12
    call<IQXDMEntry, &IQXDMEntry::isSelected>,  // 13
    MakeInBounds,  // 14
    IsInBounds,  // 15
    call<IQXDMEntry, &IQXDMEntry::enable>,  // 16
    call<IQXDMEntry, &IQXDMEntry::isEnabled>,  // 17
    Activate,  // 18
    call<IQXDMEntry, &IQXDMEntry::isSelected>,  // 19
    call<IQXDMEntry, &IQXDMEntry::check>,  // 20
    call<IQXDMEntry, &IQXDMEntry::isChecked>,  // 21
    call<IQXDMEntry, &IQXDMEntry::makeSeparator>,  // 22
    call<IQXDMEntry, &IQXDMEntry::isSeparator>,  // 23
    GetLocalRect,  // 24
    GetBoundsRect,  // 25
    LocalToScreenPoint,  // 26
    ScreenToLocalPoint,  // 27
    LocalToScreenRect,  // 28
    ScreenToLocalRect,  // 29
    Invalidate,  // 30
    InvalidateRect,  // 31
    Update,  // 32
    SetPictureID,  // 33
    GetPictureID,  // 34
    SetSelectedPictureID,  // 35
    GetSelectedPictureID,  // 36
    SetDisabledPictureID,  // 37
    GetDisabledPictureID,  // 38
    SetPicture,  // 39
    GetPicture,  // 40
    SetSelectedPicture,  // 41
    GetSelectedPicture,  // 42
    SetDisabledPicture,  // 43
    GetDisabledPicture,  // 44
    SetText,  // 45
    SetTextW,  // 46
    GetText,  // 47
    GetTextW,  // 48
    GetTextLength,  // 49
    GetTextLengthW,  // 50
    CreateTimer,  // 51
    AbortTimer,  // 52
    GetHelpID_DEPRECATED,  // 53
    SetHelpID_DEPRECATED,  // 54
    Help_DEPRECATED,  // 55
    SetCheckGlyph,  // 56
    GetCheckGlyph,  // 57
    SetScript,  // 58
    GetScript,  // 59
};

}  // namespace

// The suite's only name visible outside; the functions are reached through the table behind it.
ADMEntrySuite* admEntrySuite = &sTable;
