// Small steps the Output Preview dialog's items share: items by number, lists and popups,
// the front view and its repaint, colour records as components.
#include "OutputPreviewDialog_p.h"

#include <string>

namespace huefinder::opdialog {

// Relies on the dialog's user data holding the SOutputPreview pointer. A null dialog gives null
// instead of a suite call.
SOutputPreview* ownerOf(ADMDialogRef dialog) {
  return dialog != nullptr ? reinterpret_cast<SOutputPreview*>(admDialogSuite->GetUserData(dialog))
                           : nullptr;
}

ADMItemRef itemOf(ADMDialogRef dialog, int32_t id) { return admDialogSuite->GetItem(dialog, id); }

// An id without an item in this dialog is passed over, so callers can toggle items without testing
// for them first.
void showItem(ADMDialogRef dialog, int32_t id, bool shown) {
  if (ADMItemRef i = itemOf(dialog, id)) admItemSuite->Show(i, shown ? 1 : 0);
}

// An absent item yields the zero rectangle, so layout arithmetic on its edges works with 0 rather
// than unset values.
ADMRect boundsOf(ADMDialogRef dialog, int32_t id) {
  ADMRect r{};
  if (ADMItemRef i = itemOf(dialog, id)) admItemSuite->GetBoundsRect(i, &r);
  return r;
}

void redraw() {
  if (sAIDocument != nullptr) sAIDocument->RedrawDocument();
}

// Widens byte by byte without decoding: ASCII keeps its meaning, while a multi-byte character
// becomes several units.
std::u16string widen(const std::string& s) { return std::u16string(s.begin(), s.end()); }

std::u16string singleString(int32_t id) { return widen(resourceString(id, 0, 256)); }

double documentScale() {
  double scale = 1;
  // Written as a negated comparison so that NaN fails as well as zero and negatives; callers
  // divide by the result.
  if (sAIDocument == nullptr || sAIDocument->GetDocumentScale(&scale) != 0 || !(scale > 0))
    return 1;
  return scale;
}

ADMListRef listOf(ADMDialogRef dialog, int32_t id) {
  ADMItemRef i = itemOf(dialog, id);
  return i != nullptr ? admItemSuite->GetList(i) : nullptr;
}

// Removing the front entry moves the rest up, so index 0 stays valid until the list is empty. A
// null list ends the loop at once.
void clearList(ADMListRef list) {
  while (list != nullptr && admListSuite->NumberOfEntries(list) > 0)
    admListSuite->RemoveEntry(list, 0);
}

// The list must not be null here, unlike in clearList. Inserting at the current count puts the
// entry last.
ADMEntryRef appendEntry(ADMListRef list, const std::u16string& text, intptr_t userData,
                        int32_t id) {
  ADMEntryRef e = admListSuite->InsertEntry(list, admListSuite->NumberOfEntries(list));
  if (e == nullptr) return nullptr;
  admEntrySuite->SetTextW(e, text.c_str());
  admEntrySuite->SetUserData(e, userData);
  admEntrySuite->SetID(e, id);
  return e;
}

// Gives -1 for a missing popup, a missing list or no active entry, and coverageChanged depends on
// that value to reject an empty choice.
int32_t chosenIndex(ADMItemRef popup) {
  ADMListRef list = popup != nullptr ? admItemSuite->GetList(popup) : nullptr;
  ADMEntryRef chosen = list != nullptr ? admListSuite->GetActiveEntry(list) : nullptr;
  return chosen != nullptr ? admEntrySuite->GetIndex(chosen) : -1;
}

void selectIndex(ADMItemRef popup, int32_t index) {
  ADMListRef list = popup != nullptr ? admItemSuite->GetList(popup) : nullptr;
  if (list == nullptr) return;
  if (ADMEntryRef e = admListSuite->IndexEntry(list, index)) admEntrySuite->Select(e, 1);
}

HostDocumentView frontView() {
  HostDocumentView view = nullptr;
  if (sAIDocumentView == nullptr || sAIDocumentView->GetNthDocumentView(0, &view) != 0)
    return nullptr;
  return view;
}

// The view's bounds invalidated; a view that does not repaint on that alone is scrolled by
// half its width and back first.
void repaintView() {
  if (sAIDocumentView == nullptr) return;
  HostDocumentView view = frontView();
  HostRealRect bounds{};
  // Without bounds there is nothing to invalidate or to measure the scroll by, so the view is left
  // as it is.
  if (sAIDocumentView->GetDocumentViewBounds(view, &bounds) != 0) return;
  if (sAIDocumentView->IsGPURenderingOn != nullptr && sAIDocumentView->IsGPURenderingOn(view)) {
    sAIDocumentView->SetDocumentViewInvalidRect(view, &bounds);
    redraw();
    return;
  }
  // The two scrolls cancel out: a view 800 wide moves by 400, then by -400, and ends where it
  // began.
  const double half = (bounds.right - bounds.left) / 2;
  const HostRealPoint there{half, 0}, back{-half, 0};
  sAIDocumentView->DocumentViewScrollDelta(view, &there);
  sAIDocumentView->DocumentViewScrollDelta(view, &back);
  sAIDocumentView->SetDocumentViewInvalidRect(view, &bounds);
}

// The colour of a record as four CMYK components (a record without four-colour values
// keeps `fallback`).
void recordToComponents(const qxadjust::AdjustmentColorRecord& r, double (&out)[4]) {
  // Gray goes to black alone, so gray 0.4 becomes 0, 0, 0, 0.4. Other kinds leave `out` untouched,
  // so callers must pass it already holding the colour to keep.
  if (r.color.kind != colorkind::kFour) {
    if (r.color.kind == colorkind::kGray) {
      out[0] = out[1] = out[2] = 0;
      out[3] = r.color.c.gray;
    }
    return;
  }
  out[0] = r.color.c.four.cyan;
  out[1] = r.color.c.four.magenta;
  out[2] = r.color.c.four.yellow;
  out[3] = r.color.c.four.black;
}

// The whole record is reset first, so no name or custom colour from an earlier use survives beside
// the new components.
void componentsToRecord(const double (&v)[4], qxadjust::AdjustmentColorRecord& r) {
  r = {};
  r.color.kind = colorkind::kFour;
  r.color.c.four = {v[0], v[1], v[2], v[3]};
  r.flags = qxadjust::kSwatchProcessOnly;
}

// Returns a reference into the settings, so writing through it edits them directly. A negative ink
// means the composite; all single inks share the one perInk set.
InkLevelSet& shownSet(SOutputPreview& p) {
  return p.selectedInk() < 0 ? p.settings().inkLevels.composite : p.settings().inkLevels.perInk;
}

}  // namespace huefinder::opdialog
