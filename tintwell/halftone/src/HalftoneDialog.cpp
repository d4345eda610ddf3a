// Halftone's dialog: its items to and from the parameters, the items shown and enabled by
// the screen and the dot type, and the question before a complex run.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "QXDM/ADMSuites.h"
#include "QXDM/TrackerEvent.h"
#include "eve/Layout.h"
#include "host/FontSuites.h"
#include "products/shared/artkit/ItemUnits.h"
#include "products/shared/ViewState.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/adjust/SAdjustmentDlg.h"
#include "products/shared/adjust/AdjustSuites.h"
#include "products/shared/adjust/SettingsManager.h"
#include "plugin_base/TextHelpers.h"
#include "tintwell/adjusters/CurveEditing.h"
#include "tintwell/adjusters/CurveGraphPicture.h"
#include "tintwell/adjusters/ToneGraphLook.h"
#include "tintwell/halftone/Halftone.h"
#include "tintwell/halftone/HalftoneSettingsManager.h"

namespace tintwell {

namespace {

using namespace halftone;
using qxadjust::adjusterDialogOf;
using qxadjust::SAdjustmentDlg;

// Every helper below reaches its item through this lookup, so a dialog layout without an item, or
// a null dialog, yields null and the helper does nothing or gives back its fallback.
ADMItemRef itemOf(ADMDialogRef dialog, int32_t number) {
  return dialog != nullptr ? admDialogSuite->GetItem(dialog, number) : nullptr;
}
void show(ADMDialogRef dialog, int32_t number, bool on) {
  if (ADMItemRef i = itemOf(dialog, number)) admItemSuite->Show(i, on ? 1 : 0);
}
void enable(ADMDialogRef dialog, int32_t number, bool on) {
  if (ADMItemRef i = itemOf(dialog, number)) admItemSuite->Enable(i, on ? 1 : 0);
}
// Gives the zero-based index of the popup's chosen entry, or -1 when the popup, its list or a
// choice is absent. readDialog relies on the -1 to leave the parameter as it was.
int32_t activeEntry(ADMDialogRef dialog, int32_t number) {
  ADMItemRef popup = itemOf(dialog, number);
  ADMListRef list = popup != nullptr ? admItemSuite->GetList(popup) : nullptr;
  ADMEntryRef entry = list != nullptr ? admListSuite->GetActiveEntry(list) : nullptr;
  return entry != nullptr ? admEntrySuite->GetIndex(entry) : -1;
}
// An index outside the list leaves the present choice alone. Callers can therefore pass the result
// of a search or a subtraction untested, such as -1 for a font that was not found.
void selectEntry(ADMDialogRef dialog, int32_t number, int32_t index) {
  ADMItemRef popup = itemOf(dialog, number);
  ADMListRef list = popup != nullptr ? admItemSuite->GetList(popup) : nullptr;
  if (list == nullptr || index < 0 || index >= admListSuite->NumberOfEntries(list)) return;
  admEntrySuite->Select(admListSuite->IndexEntry(list, index), 1);
}
// Rebuilds the popup from nothing: entry 0 is removed until the list is empty, then the names go
// in from index 0. The former choice goes with the old entries, so a caller has to select an entry
// afterwards.
void setEntries(ADMDialogRef dialog, int32_t number, std::initializer_list<const char*> names) {
  ADMItemRef popup = itemOf(dialog, number);
  ADMListRef list = popup != nullptr ? admItemSuite->GetList(popup) : nullptr;
  if (list == nullptr) return;
  while (admListSuite->NumberOfEntries(list) > 0) admListSuite->RemoveEntry(list, 0);
  int32_t at = 0;
  for (const char* n : names)
    if (ADMEntryRef e = admListSuite->InsertEntry(list, at++)) admEntrySuite->SetText(e, n);
}
// A number field with its limits and decimals.
void setNumber(ADMDialogRef dialog, int32_t number, double v, double low, double high,
               int32_t precision) {
  // The precision and both limits are set before the value, because showCurvePoint calls this
  // again for the same fields with limits that change from point to point.
  ADMItemRef i = itemOf(dialog, number);
  if (i == nullptr) return;
  admItemSuite->SetPrecision(i, precision);
  admItemSuite->SetMinFloatValue(i, static_cast<float>(low));
  admItemSuite->SetMaxFloatValue(i, static_cast<float>(high));
  admItemSuite->SetRealValue(i, v);
}
// Callers in readDialog pass the parameter's present value as the fallback, so an item that the
// dialog lacks leaves its parameter unchanged.
double getReal(ADMDialogRef dialog, int32_t number, double fallback) {
  ADMItemRef i = itemOf(dialog, number);
  return i != nullptr ? admItemSuite->GetRealValue(i) : fallback;
}
void setBool(ADMDialogRef dialog, int32_t number, bool v) {
  if (ADMItemRef i = itemOf(dialog, number)) admItemSuite->SetBooleanValue(i, v ? 1 : 0);
}
// A ticked box comes back as exactly 1 and a clear one as 0, whatever nonzero value the item
// reports. The fallback is returned as given.
int32_t getBool(ADMDialogRef dialog, int32_t number, int32_t fallback) {
  ADMItemRef i = itemOf(dialog, number);
  return i != nullptr ? (admItemSuite->GetBooleanValue(i) != 0 ? 1 : 0) : fallback;
}

// The document's symbols that are not variants, after the five dot types: "Symbol: " and
// the name (cut to 71 characters).
std::vector<HostPatternHandle> appendSymbolEntries(ADMDialogRef dialog) {
  // The returned handles run parallel to the entries added to the popup: the handle at position n
  // belongs to popup entry 5 + n. fillDialog and readDialog convert between the two with that
  // offset, so both sides must grow together.
  std::vector<HostPatternHandle> listed;
  ADMItemRef popup = itemOf(dialog, htitem::kDotType);
  ADMListRef list = popup != nullptr ? admItemSuite->GetList(popup) : nullptr;
  int32_t count = 0;
  // CountSymbols stands last in the test because it needs the suite pointer checked before it. It
  // fills the count for the loop, and any failure returns an empty list, which leaves just the
  // built-in dot types to choose from.
  if (list == nullptr || sAdjustSymbol == nullptr || sAdjustSymbol->CountSymbols(&count) != 0)
    return listed;
  for (int32_t n = 0; n < count; ++n) {
    HostPatternHandle symbol = nullptr;
    pluginbase::HostString name = pluginbase::HostString::fromUTF16(u"");
    const char16_t* units = nullptr;
    int32_t length = 0;
    // A symbol whose handle, name or text cannot be had is passed over without ending the loop, so
    // one unreadable symbol does not hide those after it.
    if (sAdjustSymbol->GetNthSymbol(n, &symbol) != 0 || symbol == nullptr ||
        sAdjustSymbol->GetSymbolName(symbol, name.get()) != 0 ||
        sAIUnicodeString->GetUTF16(name.get(), &units, &length) != 0)
      continue;
    std::u16string text(units, static_cast<size_t>((std::max)(length, 0)));
    // Variants are recognised by this marker anywhere in the name and are skipped before an entry
    // is made, so they take up no index in the popup or in the returned list.
    if (text.find(u"_var_") != std::u16string::npos) continue;
    if (text.size() > 71) text.resize(71);
    const std::u16string label = u"Symbol: " + text;
    if (ADMEntryRef e = admListSuite->InsertEntry(list, admListSuite->NumberOfEntries(list))) {
      admEntrySuite->SetTextW(e, label.c_str());
      // The size is read before the handle is appended, so it is the position this symbol is about
      // to take: the first symbol gets ID 5, the second 6.
      admEntrySuite->SetID(e, 5 + static_cast<int32_t>(listed.size()));
      admEntrySuite->SetUserData(e, reinterpret_cast<intptr_t>(symbol));
      // The handle is kept only once its entry exists. Appending it after a failed insertion would
      // shift every later symbol by one against the popup.
      listed.push_back(symbol);
    }
  }
  return listed;
}

// The method popup's entries follow the pattern (Radial's count from 5 spokes).
void fillMethods(ADMDialogRef dialog, int32_t pattern) {
  // Rewrites the method names and leaves no method chosen, so both callers select an entry next. A
  // pattern that is neither FM nor Radial, including the -1 of an empty popup, gets the Regular
  // and Alternating pair.
  if (pattern == kFM) setEntries(dialog, htitem::kMethod, {"Floyd-Steinberg", "Bayer Dither"});
  else if (pattern == kRadial)
    setEntries(dialog, htitem::kMethod, {"5 Spoke", "6 Spoke", "7 Spoke"});
  else setEntries(dialog, htitem::kMethod, {"Regular", "Alternating"});
}

// Null means that the dialog belongs to no adjuster or that its adjustment is of another class.
// The drawing and tracking procedures use this to find their data, as the dialog hands them no
// object.
SHalftone* halftoneOf(ADMDialogRef dialog) {
  SAdjustmentDlg* dlg = adjusterDialogOf(dialog);
  return dlg != nullptr ? dynamic_cast<SHalftone*>(&dlg->adjustment) : nullptr;
}
void redrawItem(ADMDialogRef dialog, int32_t number) {
  if (ADMItemRef i = itemOf(dialog, number)) admItemSuite->Invalidate(i);
}

// A length field in the document's ruler units with the plug-in's nudge steps.
void setLength(ADMDialogRef dialog, int32_t number, double points, int32_t precision) {
  // The value and the limits are given in points, whichever unit the ruler shows. The unit is
  // applied to the item first, before the precision, limits and value.
  ADMItemRef i = itemOf(dialog, number);
  if (i == nullptr) return;
  qxartkit::applyRulerUnitsToItem(i, kPreferenceSection);
  admItemSuite->SetPrecision(i, precision);
  admItemSuite->SetMinFloatValue(i, -16384.0f);
  admItemSuite->SetMaxFloatValue(i, 16384.0f);
  admItemSuite->SetRealValue(i, points);
}

// The origin grid: the picture of the anchor its user data holds; a press picks the cell
// under it.
htdialog::OriginAnchor* originAnchorOf(ADMItemRef item) {
  // The user data is the address of the SHalftone's own anchor member, set in fillDialog, and its
  // two pointers lead into the parameters. A press therefore changes the alignment in the
  // parameters at once, and the SHalftone has to stay in place while the dialog is open.
  auto* anchor = reinterpret_cast<htdialog::OriginAnchor*>(admItemSuite->GetUserData(item));
  return anchor != nullptr && anchor->across != nullptr && anchor->down != nullptr ? anchor
                                                                                   : nullptr;
}
void drawOriginGrid(ADMItemRef item, ADMDrawerRef drawer) {
  const htdialog::OriginAnchor* anchor = originAnchorOf(item);
  if (anchor == nullptr) return;
  ADMRect r{};
  admDrawerSuite->GetBoundsRect(drawer, &r);
  const ADMPoint corner{r.left, r.top};
  admDrawerSuite->DrawResPicture(drawer, admItemSuite->GetPluginRef(item),
                                 htdialog::originPicture(*anchor->across, *anchor->down), &corner);
}
ADMBoolean trackOriginGrid(ADMItemRef item, ADMTrackerRef tracker) {
  htdialog::OriginAnchor* anchor = originAnchorOf(item);
  // Anything but a press goes straight to the default tracking, so moving or releasing the pointer
  // over the grid does not change the cell.
  if (anchor == nullptr || admTrackerSuite->GetAction(tracker) != QXDM::kActionButtonDown) {
    admItemSuite->DefaultTrack(item, tracker);
    return false;
  }
  ADMPoint p{};
  admTrackerSuite->GetPoint(tracker, &p);
  ADMRect local{};
  admItemSuite->GetLocalRect(item, &local);
  *anchor->across = htdialog::originCell(p.h - local.left, local.right - local.left);
  *anchor->down = htdialog::originCell(p.v - local.top, local.bottom - local.top);
  admItemSuite->Invalidate(item);
  admItemSuite->DefaultTrack(item, tracker);
  return true;
}

// The dot gain graph: the shared curve graph in ink percentages (ink grows to the right and
// upward). A press picks the point under it or adds one on the curve, a drag moves it (an
// inner point dragged off the graph or past a neighbour is hidden, and dropped when the
// button comes up there); Alt with a press switches the fine grid.
constexpr int32_t kGraphMouseUp = -QXDM::kActionButtonDown, kGraphMouseLeave = -11;
// Besides presses, drags and releases the graph hears moves without the button and keys
// (which it hands on to the dialog).
constexpr uint32_t kGraphMask = 0x40006u | (1u << 17) | (1u << 27) | (1u << 31);
// The picture borrows pointers to the curve, its map and the selection for the length of this
// call. The map is not computed here: code that changes the curve must call buildCurveMap before
// it invalidates the graph, or the old line is drawn.
void drawCurveGraph(ADMItemRef item, ADMDrawerRef drawer) {
  const SHalftone* h = halftoneOf(admItemSuite->GetDialog(item));
  CurveGraphPicture picture;
  picture.percent = true;
  if (h != nullptr) {
    picture.map = &h->curveDisplay;
    picture.curve = &h->params.dotGainCurve;
    picture.selected = h->curvePoint;
  }
  drawCurveGraphPicture(drawer, admItemSuite->GetPluginRef(item), picture);
}
// The pointer's place in ink percentages, or nothing (an invalid place or none).
void showCurveReadouts(ADMDialogRef dialog, const GraphPosition* at) {
  // Both texts start empty, so a null or invalid place clears the readouts instead of leaving the
  // last percentages standing.
  char in[16] = "", out[16] = "";
  if (at != nullptr && at->valid) {
    std::snprintf(in, sizeof in, "%d%%", levelToPercent(at->input));
    std::snprintf(out, sizeof out, "%d%%", levelToPercent(at->output));
  }
  if (ADMItemRef i = itemOf(dialog, htitem::kCurveInputReadout)) admItemSuite->SetText(i, in);
  if (ADMItemRef i = itemOf(dialog, htitem::kCurveOutputReadout)) admItemSuite->SetText(i, out);
}
// Delete removes the chosen inner point of the dot gain curve (the end points stay) unless a
// point field is being typed in; either way the choice is dropped and the preview follows.
constexpr uint32_t kKeyDownBit = 1u << 31;
constexpr uint8_t kDeleteKey = 127;
// Called by the dialog's tracker for the Delete key. It follows the same order as the other curve
// edits: change the points, drop or show the selection, rebuild the map, then redraw the graph.
void deleteCurvePoint(ADMDialogRef d, SHalftone& h) {
  ADMItemRef graph = itemOf(d, htitem::kCurveGraph);
  if (graph == nullptr || h.curvePoint < 0) return;
  // While one of the point's fields has the focus, Delete belongs to the text in it. Without this
  // test, correcting a number would remove the point being edited.
  for (int32_t id : {htitem::kCurveInput, htitem::kCurveOutput})
    if (ADMItemRef field = itemOf(d, id); field != nullptr && admItemSuite->IsActive(field) != 0)
      return;
  CurveRecord& curve = h.params.dotGainCurve;
  // The first and last points are excluded: with three points only index 1 can be removed. For an
  // end point the code below still clears the selection and sends the notification.
  if (h.curvePoint > 0 && h.curvePoint < curve.count - 1) {
    // Setting a point to {0, 0} marks it as deleted, and removeDeletedPoints then closes the gap.
    // trackDotGain uses the same mark for a point dragged away.
    curve.points[static_cast<size_t>(h.curvePoint)] = {0, 0};
    removeDeletedPoints(curve, h.curvePoint);
  }
  h.curvePoint = -1;
  // The selection is already -1 here, so this call hides the two number fields and brings back the
  // readouts in their place.
  h.showCurvePoint(d);
  buildCurveMap(curve, h.curveDisplay, h.params.dotGainCurveLinear != 0);
  admItemSuite->Invalidate(graph);
  // A key press is not a change of the graph item in itself, so the notification is sent by hand,
  // as for a change made by the user.
  admItemSuite->SendNotify(graph, "ADM User Changed Notifier");
}
// This procedure takes the place of the dialog's tracker, so every event, the Delete key included,
// is still passed to updateResetCancelButton and its result returned. Leaving that out would stop
// the Reset and Cancel button from being updated.
ADMBoolean trackHalftoneDialog(ADMDialogRef d, ADMTrackerRef tracker) {
  SHalftone* h = halftoneOf(d);
  if (h != nullptr && admTrackerSuite->GetAction(tracker) == QXDM::kActionOtherKeyDown &&
      admTrackerSuite->GetVirtualKey(tracker) == kDeleteKey)
    deleteCurvePoint(d, *h);
  return qxadjust::updateResetCancelButton(d, tracker);
}

// The input ramp below the graph: white to black, as the graph counts ink.
void drawCurveInputRamp(ADMItemRef, ADMDrawerRef drawer) {
  ADMRect r{};
  admDrawerSuite->GetBoundsRect(drawer, &r);
  admDrawerSuite->DrawSunkenRect(drawer, &r);
  // The ramp is drawn one pixel inside the bounds on each side, which keeps the sunken border just
  // drawn from being painted over.
  drawCurveRampSteps(drawer, {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, true, true);
}
// The graph's own events on the curve; whether the curve changed.
bool trackDotGain(SHalftone& h, int32_t action, const GraphPosition& at, bool drag) {
  // The result speaks of the curve alone. A press may change the selection and still return false,
  // for which reason trackCurveGraph refreshes the fields on every press and not only after a
  // change.
  CurveRecord& curve = h.params.dotGainCurve;
  int& selected = h.curvePoint;
  if (action == QXDM::kActionButtonDown) {
    bool nearCurve = false;
    const int hit = hitCurvePoint(curve, h.curveDisplay, at.input, at.output, nearCurve);
    int input = at.input, output = at.output;
    // A press on an existing point selects it before trying to move it to the pressed place, so
    // the point stays selected for a drag even if the curve refuses that place.
    if (hit >= 0) {
      selected = hit;
      return setCurvePoint(curve, hit, input, output);
    }
    // A new point needs both a press near the drawn curve and a valid place on the graph. Any
    // other press on empty ground clears the selection, and the -1 then reports that nothing
    // changed.
    selected = nearCurve && at.valid ? insertCurvePoint(curve, at.input, at.output) : -1;
    return selected >= 0;
  }
  if (drag && selected >= 0) {
    int input = at.input, output = at.output;
    // The move is tried first on every drag event. A hidden point keeps its index while the button
    // is held, so dragging it back to an allowed place puts it on the curve again.
    if (setCurvePoint(curve, selected, input, output)) return true;
    // Only an inner point that still counts as valid is hidden. The end points stay where they
    // were when a move is refused, and a point already hidden is not reported as changed again.
    if (selected > 0 && selected < curve.count - 1 && isValidCurvePoint(curve, selected)) {
      curve.points[static_cast<size_t>(selected)] = {0, 0};
      return true;
    }
    return false;
  }
  // The hidden points leave the array only on release. Removing them during the drag would shift
  // the indices and make the selection refer to a different point.
  if (action == kGraphMouseUp) return removeDeletedPoints(curve, selected);
  return false;
}
ADMBoolean trackCurveGraph(ADMItemRef item, ADMTrackerRef tracker) {
  const ADMDialogRef d = admItemSuite->GetDialog(item);
  SHalftone* h = halftoneOf(d);
  const int32_t action = admTrackerSuite->GetAction(tracker);
  const uint32_t modifiers = admTrackerSuite->GetModifiers(tracker);
  // Keys are handed to the default tracking before any pointer code runs, so a Delete pressed over
  // the graph can reach trackHalftoneDialog.
  if (h == nullptr || action == QXDM::kActionOtherKeyDown) {
    admItemSuite->DefaultTrack(item, tracker);
    return false;
  }
  // Alt with a press is dealt with ahead of the curve code, which keeps the same press from also
  // adding, moving or deselecting a point.
  if (action == QXDM::kActionButtonDown && (modifiers & QXDM::kModAlt) != 0) {
    toggleFineGrid();
    admItemSuite->Invalidate(item);
    admItemSuite->DefaultTrack(item, tracker);
    return false;
  }
  ADMPoint p{};
  admTrackerSuite->GetPoint(tracker, &p);
  ADMRect local{};
  admItemSuite->GetLocalRect(item, &local);
  // The plotted square is narrower than the item by the inset on both sides. graphPosition gets
  // that inner width together with the place measured from the item's own corner.
  const int32_t inner = (local.right - local.left) - 2 * kCurveGraphInset;
  const GraphPosition at = graphPosition(p.h - local.left, p.v - local.top, inner, true);
  // Mouse-moved events also arrive with the button up, so a drag needs the button bit as well.
  // Without it, a selected point would follow the pointer after release.
  const bool drag = action == QXDM::kActionMouseMoved && (modifiers & QXDM::kModButtonDown) != 0;
  const bool changed = trackDotGain(*h, action, at, drag);
  // The map has to be rebuilt before the redraw and before the hit test further down, since both
  // read it.
  if (changed) {
    buildCurveMap(h->params.dotGainCurve, h->curveDisplay, h->params.dotGainCurveLinear != 0);
    admItemSuite->Invalidate(item);
  }
  if (changed || action == QXDM::kActionButtonDown || action == kGraphMouseUp) h->showCurvePoint(d);
  // The readouts share their place with the number fields, so they are updated only while no point
  // is selected. When the pointer leaves the graph they are emptied.
  if (h->curvePoint < 0) showCurveReadouts(d, action == kGraphMouseLeave ? nullptr : &at);
  bool nearCurve = false;
  // During a press or drag the selected point decides the cursor, as the pointer may have run
  // ahead of the point or off the graph. Otherwise the place is tested afresh; a point gives the
  // move cursor, the bare curve the cross.
  const int over =
      h->curvePoint >= 0 && (drag || action == QXDM::kActionButtonDown)
          ? h->curvePoint
          : hitCurvePoint(h->params.dotGainCurve, h->curveDisplay, at.input, at.output, nearCurve);
  setToneGraphCursor(over >= 0   ? graphcursor::kMove
                     : nearCurve ? graphcursor::kCross
                                 : graphcursor::kArrow);
  admItemSuite->DefaultTrack(item, tracker);
  return action == kGraphMouseUp;
}

// The complexity question's buttons keep the "Don't show again" box in the int32_t of the
// dialog's user data, whichever ends it.
void complexityButton(ADMItemRef button, ADMNotifierRef notifier) {
  // The box is read before the default notification, which may end the dialog and take its items
  // with it. The user data is the address of the local variable in askComplexity.
  const ADMDialogRef d = admItemSuite->GetDialog(button);
  if (auto* state = reinterpret_cast<int32_t*>(admDialogSuite->GetUserData(d)))
    *state = admItemSuite->GetBooleanValue(admDialogSuite->GetItem(d, kComplexityDontShow)) ? 1 : 0;
  admItemSuite->DefaultNotify(button, notifier);
}
ADMErr initComplexityQuestion(ADMDialogRef d) {
  // Both buttons get the same procedure, so ticking the box counts whether the run is continued or
  // abandoned.
  for (int32_t b : {1, 2})
    if (ADMItemRef i = admDialogSuite->GetItem(d, b))
      admItemSuite->SetNotifyProc(i, complexityButton);
  if (ADMItemRef box = admDialogSuite->GetItem(d, kComplexityDontShow))
    admItemSuite->SetTipString(box, "Reset warnings using the button on the parameters dialog");
  return 0;
}

// ---------------------------------------------------------------- the separation list

struct SeparationList {
  // One of these lives on the stack of runSeparationsDialog and is reached through the dialog's
  // user data. It holds no copy of the records: presses, moves and edits act directly on the
  // SHalftone's parameters, and optionsDialog puts the old records back after Cancel.
  SHalftone* halftone = nullptr;
  SAdjustmentDlg* main = nullptr;  // the Halftone dialog the list was opened from
  bool rgbDocument = false;
  int32_t selected = -1;
  // A press on an entry's values: the row edited once the press is over.
  int32_t pendingEdit = -1;
};
SeparationList* separationListOf(ADMDialogRef d) {
  return reinterpret_cast<SeparationList*>(admDialogSuite->GetUserData(d));
}

// A live effect whose preview is on shows a changed separation at once: the parameters go
// into the effect's dictionary and the document is drawn again. A filter's preview waits
// for the list to close.
void refreshLivePreview(const SeparationList& list) {
  SAdjustmentDlg* m = list.main;
  if (m == nullptr || !m->isEffectDialog() || !m->previewAllowed || sAILiveEffect == nullptr)
    return;
  bool on = false;
  m->getItemBoolean(qxadjust::dlgitem::kPreview, on);
  // The conditions run in order: the parameters are written to the dictionary first and the effect
  // is updated from it second. If either step fails, the preview is not marked as current and the
  // document is not redrawn here.
  if (!on || list.halftone->writeDictionary(m->effectMessage->parameters) != 0 ||
      sAILiveEffect->UpdateParameters(m->effectMessage->context) != 0)
    return;
  m->previewCurrent = true;
  if (sAIDocument != nullptr) sAIDocument->RedrawDocument();
}

void updateMoveButtons(ADMDialogRef d, const SeparationList& list) {
  // With no valid selection the buttons keep their state, which is disabled from the start. With
  // three rows, row 0 can only move down, row 2 only up, and row 1 both ways. A single row can do
  // neither.
  const auto count = static_cast<int32_t>(list.halftone->params.separations.size());
  if (list.selected < 0 || list.selected >= count) return;
  enable(d, htdialog::kMoveUp, list.selected != 0);
  enable(d, htdialog::kMoveDown, list.selected != count - 1);
}

// The swatch colour of a separation's ink on the 16-bit scale: the process inks in fixed
// colours, a spot ink in its own colour.
ADMRGBColor inkDisplayColor(const HalftoneSeparation& s, bool rgbDocument, uint32_t& flags) {
  // Inks 1 to 4 are process inks, and any other nonzero value is a custom colour's handle stored
  // as a number. The flags are cleared first, so a process ink or a failed lookup shows no
  // registration or spot mark.
  flags = 0;
  static constexpr ADMRGBColor kCmyk[4] = {
      {0, 43434, 60910}, {58596, 0, 36398}, {65535, 63994, 0}, {0, 0, 0}};
  static constexpr ADMRGBColor kRgb[3] = {{65535, 0, 0}, {0, 65535, 0}, {0, 0, 65535}};
  // An RGB document has three process colours, so ink 4 is painted black there. In the other
  // documents the ink number less one picks the row of the four-colour table.
  if (s.ink >= 1 && s.ink <= 4)
    return rgbDocument ? (s.ink <= 3 ? kRgb[s.ink - 1] : ADMRGBColor{0, 0, 0}) : kCmyk[s.ink - 1];
  HostCustomColor custom{};
  const auto handle = reinterpret_cast<HostCustomColorHandle>(static_cast<uintptr_t>(s.ink));
  // An ink of 0 or a handle that cannot be read gives mid grey, so the row still shows a swatch.
  if (s.ink == 0 || sAICustomColor == nullptr ||
      sAICustomColor->GetCustomColor(handle, &custom) != 0)
    return {32768, 32768, 32768};
  // Clamping comes before scaling because the result is cast to 16 bits: a component of 1.2
  // becomes 65535 instead of wrapping round. A component of 0.5 becomes 32768.
  const auto to16 = [](double v) {
    return static_cast<uint16_t>(std::lround(std::clamp(v, 0.0, 1.0) * 65535));
  };
  flags = custom.flags;
  const double* c = custom.c;
  if (custom.kind == hostpaint::kCustomThreeColor) return {to16(c[0]), to16(c[1]), to16(c[2])};
  if (custom.kind != hostpaint::kCustomFourColor) return {32768, 32768, 32768};
  // Each of the first three components is reduced by the fourth. With a first component of 0.2 and
  // a fourth of 0.5, red is 0.8 * 0.5 = 0.4, or 26214 on the 16-bit scale.
  return {to16((1 - c[0]) * (1 - c[3])), to16((1 - c[1]) * (1 - c[3])),
          to16((1 - c[2]) * (1 - c[3]))};
}

// The buffer starts zeroed, so without the basic suite the text is empty and the column stays
// blank.
std::string rulerText(double points, int32_t units) {
  char text[64] = {};
  if (admBasicSuite != nullptr)
    admBasicSuite->RealValueToString(points, text, sizeof text, units, 4, 1);
  return text;
}

// Draws everything from the parameters each time it is called, so a change to a record needs only
// an invalidated item. The background and frame come before the null test, which leaves an empty
// list box when there is no list.
void drawSeparationList(ADMItemRef item, ADMDrawerRef drawer) {
  const ADMDialogRef d = admItemSuite->GetDialog(item);
  const SeparationList* list = separationListOf(d);
  ADMRect r{};
  admDrawerSuite->GetBoundsRect(drawer, &r);
  admDrawerSuite->SetADMColor(drawer, 1);
  admDrawerSuite->FillRect(drawer, &r);
  admDrawerSuite->DrawSunkenRect(drawer, &r);
  if (list == nullptr) return;
  const SHalftone& h = *list->halftone;
  const bool rgb = list->rgbDocument;
  const HostPluginRef plugin = admItemSuite->GetPluginRef(item);
  const int32_t units = qxshared::getRulerUnits();
  const int32_t width = r.right - r.left;
  int32_t top = r.top;
  // Row n begins n * kRowHeight below the top, without any scroll offset. trackSeparationList
  // divides by the same height to find the row, so the two must change together.
  for (size_t n = 0; n < h.params.separations.size(); ++n, top += htdialog::kRowHeight) {
    const HalftoneSeparation& s = h.params.separations[n];
    const ADMRect row{r.left, top, r.right, top + htdialog::kRowHeight};
    // The selection colour fills the row before its contents are drawn; later it would cover the
    // box, swatch and texts.
    if (static_cast<int32_t>(n) == list->selected) {
      admDrawerSuite->SetADMColor(drawer, 2);
      admDrawerSuite->FillRect(drawer, &row);
    }
    const ADMPoint box{r.left + htdialog::kActiveBoxLeft, top + 2};
    admDrawerSuite->DrawResPicture(drawer, plugin,
                                   s.active() ? htdialog::kActiveOn : htdialog::kActiveOff, &box);
    const ADMRect swatch{r.left + 26, top + 3, r.left + 46, top + htdialog::kRowHeight - 3};
    uint32_t inkFlags = 0;
    const ADMRGBColor colour = inkDisplayColor(s, rgb, inkFlags);
    admDrawerSuite->SetRGBColor(drawer, &colour);
    admDrawerSuite->FillRect(drawer, &swatch);
    admDrawerSuite->SetADMColor(drawer, 0);
    admDrawerSuite->DrawRect(drawer, &swatch);
    // The mark is laid over the swatch, so it follows the swatch's fill and outline. An ink with
    // both flags gets the registration mark.
    if ((inkFlags & (hostpaint::kRegistrationColor | hostpaint::kSpotColor)) != 0) {
      const ADMPoint mark{swatch.left, swatch.top};
      admDrawerSuite->DrawResPicture(drawer, plugin,
                                     (inkFlags & hostpaint::kRegistrationColor) != 0
                                         ? htdialog::kRegistrationMark
                                         : htdialog::kSpotMark,
                                     &mark);
    }
    admDrawerSuite->SetADMColor(drawer, 15);
    const ADMRect name{r.left + 52, top, r.left + width - htdialog::kValueColumns, row.bottom};
    admDrawerSuite->DrawTextLeftW(drawer, s.name.c_str(), &name);
    char angle[32];
    // Four significant digits keep the angle short in its column: 22.5 stays 22.5 and 123.456
    // shows as 123.5. The stored angle keeps its full precision.
    std::snprintf(angle, sizeof angle, "%.4g", s.angle);
    const std::string values[5] = {angle, rulerText(s.originX, units), rulerText(s.originY, units),
                                   rulerText(s.offsetX, units), rulerText(s.offsetY, units)};
    constexpr int32_t kColumn = htdialog::kValueColumns / 5;
    for (int32_t c = 0; c < 5; ++c) {
      // The five value columns are counted back from the right edge, and the name's rectangle ends
      // where they start. trackSeparationList uses the same boundary to tell a press on the values
      // from one on the name.
      const int32_t left = r.left + width - htdialog::kValueColumns + c * kColumn;
      const ADMRect cell{left, top, left + kColumn - 4, row.bottom};
      std::u16string text(values[c].begin(), values[c].end());
      if (c == 0) text += u'\u00b0';
      admDrawerSuite->DrawTextRightW(drawer, text.c_str(), &cell);
    }
  }
}

// The edit of one separation's angle, origin and offset (a copy, kept only on OK).
struct SeparationValues {
  // The order is fixed: angle, origin across and down, then offset across and down. Index k
  // belongs to dialog item 3 + k in both the filling and the reading code.
  double v[5] = {0, 0, 0, 0, 0};
};
void readSeparationValues(ADMItemRef button, ADMNotifierRef notifier) {
  const ADMDialogRef d = admItemSuite->GetDialog(button);
  // The fields are read while the dialog still exists, before the default notification. A field
  // that is absent leaves its value as it was.
  if (auto* values = reinterpret_cast<SeparationValues*>(admDialogSuite->GetUserData(d)))
    for (int32_t k = 0; k < 5; ++k) values->v[k] = getReal(d, 3 + k, values->v[k]);
  admItemSuite->DefaultNotify(button, notifier);
}
bool editSeparation(HostPluginRef plugin, HalftoneSeparation& s) {
  SeparationValues values;
  values.v[0] = s.angle;
  values.v[1] = s.originX;
  values.v[2] = s.originY;
  values.v[3] = s.offsetX;
  values.v[4] = s.offsetY;
  // Only item 1 gets the reading procedure, so ending the dialog another way never touches the
  // values. The lambda and the user data both refer to the local copy, which outlives the modal
  // run.
  const auto init = [&values](ADMDialogRef d) -> ADMErr {
    setNumber(d, 3, values.v[0], -360, 360, 4);
    for (int32_t k = 1; k < 5; ++k) setLength(d, 3 + k, values.v[k], 4);
    if (ADMItemRef ok = itemOf(d, 1)) admItemSuite->SetNotifyProc(ok, readSeparationValues);
    return 0;
  };
  // Any result but 1 returns before the record is written, and the false tells
  // separationListNotify that no preview refresh is needed.
  if (Eve::runModalLayout(plugin, htdialog::kEditSeparationName, htdialog::kEditSeparationLayout,
                          init, reinterpret_cast<intptr_t>(&values)) != 1)
    return false;
  s.angle = values.v[0];
  s.originX = values.v[1];
  s.originY = values.v[2];
  s.offsetX = values.v[3];
  s.offsetY = values.v[4];
  return true;
}

// The cursor follows the pointer over the entries: the hand over an active box, the edit
// pointer over the values, the arrow elsewhere.
void showListCursor(ADMItemRef item, const SeparationList& list, ADMPoint p) {
  // The place is made relative to the item before listCursor judges it, since that function knows
  // only the list's width and its number of rows.
  ADMRect local{};
  admItemSuite->GetLocalRect(item, &local);
  const auto rows = static_cast<int32_t>(list.halftone->params.separations.size());
  const htdialog::ListCursor c =
      htdialog::listCursor(p.h - local.left, p.v - local.top, local.right - local.left, rows);
  admItemSuite->SetCursorID(item, nullptr, c.standard);
  setToneGraphCursor(c.own);
}

ADMBoolean trackSeparationList(ADMItemRef item, ADMTrackerRef tracker) {
  const ADMDialogRef d = admItemSuite->GetDialog(item);
  SeparationList* list = separationListOf(d);
  const int32_t action = admTrackerSuite->GetAction(tracker);
  // The pointer moving, with the button up (-1) or held.
  if (list != nullptr &&
      (action == -QXDM::kActionMouseMoved || action == QXDM::kActionMouseMoved)) {
    ADMPoint at{};
    admTrackerSuite->GetPoint(tracker, &at);
    showListCursor(item, *list, at);
  }
  // Every event that is not a press is left to the default tracking, and the move buttons are
  // brought into line with the selection in passing.
  if (list == nullptr || action != QXDM::kActionButtonDown) {
    admItemSuite->DefaultTrack(item, tracker);
    if (list != nullptr) updateMoveButtons(d, *list);
    return false;
  }
  ADMPoint p{};
  admTrackerSuite->GetPoint(tracker, &p);
  ADMRect local{};
  admItemSuite->GetLocalRect(item, &local);
  auto& separations = list->halftone->params.separations;
  // Integer division truncates towards zero, so a place slightly above the list would also come
  // out as row 0. The separate test of the pointer against the top edge below rules that out.
  const int32_t row = (p.v - local.top) / htdialog::kRowHeight;
  const int32_t x = p.h - local.left;
  admItemSuite->DefaultTrack(item, tracker);
  if (p.v < local.top || row >= static_cast<int32_t>(separations.size())) return false;
  if (x >= htdialog::kActiveBoxLeft && x < htdialog::kActiveBoxRight) {
    // The active box switches the ink on or off; the selection stays.
    separations[static_cast<size_t>(row)].flags ^= kSeparationActive;
    // The switch has already been written to the record, so a live preview can show it while the
    // list stays open. The selection and the move buttons are not affected.
    refreshLivePreview(*list);
  } else if (x >= (local.right - local.left) - htdialog::kValueColumns) {
    list->selected = row;
    // The edit dialog is not opened from inside the tracking. The row is noted here and
    // separationListNotify opens the dialog once the press has been handled.
    list->pendingEdit = row;
    updateMoveButtons(d, *list);
  } else {
    list->selected = row;
    updateMoveButtons(d, *list);
  }
  admItemSuite->Invalidate(item);
  return true;
}

// The list's notification after a press: the edit of the values pressed on.
void separationListNotify(ADMItemRef item, ADMNotifierRef notifier) {
  const ADMDialogRef d = admItemSuite->GetDialog(item);
  SeparationList* list = separationListOf(d);
  admItemSuite->DefaultNotify(item, notifier);
  if (list == nullptr || list->pendingEdit < 0) return;
  auto& separations = list->halftone->params.separations;
  const auto row = static_cast<size_t>(list->pendingEdit);
  // The pending row is cleared before the modal dialog opens, so a notification that arrives
  // during or after the edit does not open it a second time.
  list->pendingEdit = -1;
  // The row is checked against the present number of records before it is used. The preview is
  // refreshed only if the edit ended with OK, whereas the list is redrawn either way.
  if (row < separations.size() &&
      editSeparation(admItemSuite->GetPluginRef(item), separations[row]))
    refreshLivePreview(*list);
  admItemSuite->Invalidate(item);
}

// The move buttons: the selected record changes places with its neighbour above or below;
// the selection follows it.
void moveSeparation(ADMItemRef button, ADMNotifierRef) {
  const ADMDialogRef d = admItemSuite->GetDialog(button);
  SeparationList* list = separationListOf(d);
  if (list == nullptr) return;
  auto& separations = list->halftone->params.separations;
  const int32_t i = list->selected;
  const auto count = static_cast<int32_t>(separations.size());
  const bool up = admItemSuite->GetID(button) == htdialog::kMoveUp;
  const int32_t other = up ? i - 1 : i + 1;
  // The neighbour is tested as well as the selection, so moving the first row up or the last one
  // down does nothing. With row 2 selected, up exchanges rows 2 and 1 and leaves row 1 selected.
  if (i < 0 || i >= count || other < 0 || other >= count) return;
  std::swap(separations[static_cast<size_t>(i)], separations[static_cast<size_t>(other)]);
  list->selected = other;
  updateMoveButtons(d, *list);
  refreshLivePreview(*list);
  redrawItem(d, htdialog::kSeparationList);
}

// ---------------------------------------------------------------- the character options

struct CharacterChoice {
  // Popup entry n has to stand for the name at position n, as the chosen index is used to look up
  // the name afterwards. A font of -1 means no choice and keeps the former font.
  std::vector<std::string> fonts;  // PostScript names by popup entry
  std::u16string characters;
  int32_t selection = 0;
  int32_t font = -1;
};
void readCharacterChoice(ADMItemRef button, ADMNotifierRef notifier) {
  const ADMDialogRef d = admItemSuite->GetDialog(button);
  if (auto* choice = reinterpret_cast<CharacterChoice*>(admDialogSuite->GetUserData(d))) {
    if (ADMItemRef edit = itemOf(d, 3)) {
      // The buffer holds the 2047 characters that the edit field accepts plus the terminating
      // zero, and it is zeroed so that a failed read gives an empty text.
      char16_t text[2048] = {};
      admItemSuite->GetTextW(edit, text, 2048);
      choice->characters = text;
    }
    // Items 10 and 11 are the two halves of one choice, so reading item 10 is enough: on means 0,
    // off means 1.
    choice->selection = getBool(d, 10, 1) != 0 ? 0 : 1;
    choice->font = activeEntry(d, 4);
  }
  admItemSuite->DefaultNotify(button, notifier);
}

}  // namespace

namespace htdialog {
ListCursor listCursor(int32_t x, int32_t y, int32_t width, int32_t rows) {
  // The vertical place is tested for being negative before the division, which would otherwise
  // turn a place just above the list into row 0. Places below the last row count as empty and get
  // the arrow.
  const bool onEntry = x >= 0 && x < width && y >= 0 && y / kRowHeight < rows;
  if (onEntry && x >= kActiveBoxLeft && x < kActiveBoxRight)
    return {kPointingCursor, kToggleCursor};
  if (onEntry && x >= width - kValueColumns) return {kArrowCursor, kEditCursor};
  return {kArrowCursor, kPlainCursor};
}
// Divides the extent into thirds and returns -1, 0 or 1. With an extent of 30, place 12 gives 12 /
// 10 = 1.2, cell 1 and so 0. Place 30 would be cell 3 and is held at 2, which gives 1. An empty
// extent gives the middle, 0.
int32_t originCell(int32_t at, int32_t extent) {
  if (extent <= 0) return 0;
  const auto cell = static_cast<int32_t>(std::floor(at / (extent / 3.0)));
  return std::clamp(cell, 0, 2) - 1;
}
}  // namespace htdialog

// The caller must keep a copy of the separations, because the dialog changes them as it runs and
// this function undoes nothing. It returns the modal result, in which 1 means accepted.
int32_t SHalftone::runSeparationsDialog(qxadjust::SAdjustmentDlg* from) {
  SeparationList list;
  list.halftone = this;
  list.main = from;
  list.rgbDocument = model() == DocumentColorModel::Rgb;
  const auto init = [](ADMDialogRef d) -> ADMErr {
    if (ADMItemRef l = itemOf(d, htdialog::kSeparationList)) {
      admItemSuite->SetDrawProc(l, drawSeparationList);
      admItemSuite->SetTrackProc(l, trackSeparationList);
      admItemSuite->SetNotifyProc(l, separationListNotify);
      admItemSuite->SetMask(l, 0x40006u | (1u << 17));
    }
    static constexpr std::pair<int32_t, const char*> kMoves[] = {
        {htdialog::kMoveUp, "Moves the separation up in the stacking order"},
        {htdialog::kMoveDown, "Moves the separation down in the stacking order"}};
    for (const auto& [id, tip] : kMoves)
      if (ADMItemRef b = itemOf(d, id)) {
        admItemSuite->SetTipString(b, tip);
        admItemSuite->SetNotifyProc(b, moveSeparation);
        // No row is selected at the start, so both buttons begin disabled. updateMoveButtons
        // enables them once a row has been chosen.
        admItemSuite->Enable(b, 0);
      }
    return 0;
  };
  return Eve::runModalLayout(context().self, htdialog::kSeparationsName,
                             htdialog::kSeparationsLayout, init, reinterpret_cast<intptr_t>(&list));
}

int32_t SHalftone::runCharacterOptionsDialog() {
  CharacterChoice choice;
  // The dialog works on a local copy, and the parameters are written only after it ends with 1.
  // Cancel therefore needs no restoring here, unlike in the separations list.
  choice.characters = params.characters;
  choice.selection = params.characterSelection;
  int32_t selectedFont = -1;
  int32_t count = 0;
  if (sAdjustFont != nullptr && sAdjustFont->CountFonts(&count) == 0)
    for (int32_t n = 0; n < count; ++n) {
      HostFontKey font = nullptr;
      char name[256] = {};
      HostBool missing = 0;
      // A font whose names cannot be read, or that the machine lacks, is not offered.
      if (sAdjustFont->GetNthFont(n, &font) != 0 || font == nullptr ||
          sAdjustFont->GetPostScriptName(font, name, sizeof name) != 0 ||
          (sAdjustFont->IsFontMissing(font, &missing) == 0 && missing != 0))
        continue;
      // The position is that within the offered fonts, not the machine's font number. If font 2 of
      // the machine is skipped, font 3 becomes entry 2. The size is read before the name is
      // appended and so is already the right index.
      if (params.characterFont == name) selectedFont = static_cast<int32_t>(choice.fonts.size());
      choice.fonts.emplace_back(name);
    }
  const auto init = [&choice, selectedFont](ADMDialogRef d) -> ADMErr {
    ADMItemRef popup = itemOf(d, 4);
    ADMListRef fonts = popup != nullptr ? admItemSuite->GetList(popup) : nullptr;
    if (fonts != nullptr)
      for (size_t n = 0; n < choice.fonts.size(); ++n) {
        std::string label = choice.fonts[n];
        HostFontKey font = nullptr;
        // The font is looked up again by its PostScript name to get the full name for the label.
        // If any of these steps fails, the PostScript name itself is shown, so that the font still
        // has an entry.
        if (sAdjustFont->FindFont(label.c_str(), &font) == 0 && font != nullptr) {
          pluginbase::HostString full = pluginbase::HostString::fromUTF16(u"");
          const char16_t* units = nullptr;
          int32_t length = 0;
          if (sAdjustFont->GetFullFontName(font, full.get()) == 0 &&
              sAIUnicodeString->GetUTF16(full.get(), &units, &length) == 0 && length > 0) {
            std::u16string text(units, static_cast<size_t>(length));
            if (text.size() > 64) text.resize(64);
            if (ADMEntryRef e = admListSuite->InsertEntry(fonts, static_cast<int32_t>(n)))
              admEntrySuite->SetTextW(e, text.c_str());
            continue;
          }
        }
        // Only the label's copy is shortened. The list keeps the whole PostScript name, which is
        // what goes into the parameters.
        if (label.size() > 64) label.resize(64);
        if (ADMEntryRef e = admListSuite->InsertEntry(fonts, static_cast<int32_t>(n)))
          admEntrySuite->SetText(e, label.c_str());
      }
    // A font that is not on offer leaves the position at -1. Nothing is then selected, and OK
    // keeps the stored font name.
    selectEntry(d, 4, selectedFont);
    setBool(d, 10, choice.selection == 0);
    setBool(d, 11, choice.selection != 0);
    if (ADMItemRef edit = itemOf(d, 3)) {
      admItemSuite->SetMaxTextLength(edit, 2047);
      std::u16string text = choice.characters.substr(0, 2047);
      admItemSuite->SetTextW(edit, text.c_str());
    }
    if (ADMItemRef ok = itemOf(d, 1)) admItemSuite->SetNotifyProc(ok, readCharacterChoice);
    return 0;
  };
  const int32_t ended = Eve::runModalLayout(context().self, htdialog::kCharacterOptionsName,
                                            htdialog::kCharacterOptionsLayout, init,
                                            reinterpret_cast<intptr_t>(&choice));
  if (ended != 1) return ended;
  params.characters = choice.characters.substr(0, 2047);
  params.characterSelection = choice.selection;
  // The index is tested at both ends because -1 stands for no choice, in which case the parameters
  // keep the font they had.
  if (choice.font >= 0 && static_cast<size_t>(choice.font) < choice.fonts.size())
    params.characterFont = choice.fonts[static_cast<size_t>(choice.font)];
  return ended;
}

// Gives each spot colour used by the art a record of its own, unless one exists already. New
// records go to the end, so the order and settings of the existing ones stay as they were.
void SHalftone::addSpotSeparations() {
  for (HostCustomColorHandle spot : context().usedSpotColors) {
    const auto ink = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(spot));
    // The handle's numeric value serves as the ink's identity. As each new record is appended at
    // once, a spot colour that occurs twice among the used colours is found here the second time
    // and added only once.
    if (spot == nullptr || std::any_of(params.separations.begin(), params.separations.end(),
                                       [ink](const HalftoneSeparation& s) { return s.ink == ink; }))
      continue;
    HalftoneSeparation s;
    s.ink = ink;
    pluginbase::HostString name = pluginbase::HostString::fromUTF16(u"");
    const char16_t* units = nullptr;
    int32_t length = 0;
    // A name that cannot be read leaves the record with an empty name; the separation is added all
    // the same.
    if (sAICustomColor != nullptr && sAICustomColor->GetCustomColorName(spot, name.get()) == 0 &&
        sAIUnicodeString->GetUTF16(name.get(), &units, &length) == 0)
      s.name.assign(units, static_cast<size_t>((std::max)(length, 0)));
    if (s.name.size() > kSeparationNameUnits) s.name.resize(kSeparationNameUnits);
    s.flags = kSeparationActive;
    params.separations.push_back(std::move(s));
  }
}

void SHalftone::showCurvePoint(AdjusterDialog dialog) {
  const CurveRecord& curve = params.dotGainCurve;
  // Testing against the count as well as for -1 covers a selection left over from a curve with
  // more points, as can happen after the dialog is filled again.
  const bool chosen = curvePoint >= 0 && curvePoint < curve.count;
  // The fields while a point is chosen, else the pointer's readouts in their place.
  show(dialog, htitem::kCurveInput, chosen);
  show(dialog, htitem::kCurveOutput, chosen);
  show(dialog, htitem::kCurveInputReadout, !chosen);
  show(dialog, htitem::kCurveOutputReadout, !chosen);
  if (!chosen) return;
  const auto& point = curve.points[static_cast<size_t>(curvePoint)];
  int low = 0, high = 255;
  curvePointLimits(curve, curvePoint, low, high);
  // The limits change places because the percentage falls as the level rises: the highest level
  // allowed gives the field's minimum and the lowest gives its maximum. The limits come from the
  // curve, so they depend on the selected point.
  setNumber(dialog, htitem::kCurveInput, levelToPercent(point[0]), levelToPercent(high),
            levelToPercent(low), 0);
  setNumber(dialog, htitem::kCurveOutput, levelToPercent(point[1]), 0, 100, 0);
}

// The preference records that the question is hidden, not shown. When it cannot be read the
// question is shown.
bool showComplexityWarning() {
  HostBool hidden = 0;
  if (sAIPreference == nullptr ||
      sAIPreference->GetBooleanPreference(kPreferenceSection, kComplexityHiddenKey, &hidden) != 0)
    return true;
  return hidden == 0;
}

// The value is stored inverted to match the key, so showing the warning writes 0.
void setComplexityWarningShown(bool shown) {
  if (sAIPreference != nullptr)
    sAIPreference->PutBooleanPreference(kPreferenceSection, kComplexityHiddenKey, shown ? 0 : 1);
}

bool SHalftone::askComplexity(double) {
  // A question that the user has switched off counts as a yes, so the run goes ahead without a
  // dialog.
  if (!showComplexityWarning()) return true;
  int32_t dontShow = 0;
  const int32_t ended =
      Eve::runModalLayout(context().self, kComplexityDialogName, kComplexityLayout,
                          initComplexityQuestion, reinterpret_cast<intptr_t>(&dontShow));
  // Either button stores the choice. After a tick with the cancelling button this run is
  // abandoned, but later ones proceed unasked until the warnings are reset.
  if (dontShow != 0 && ended > 0) setComplexityWarningShown(false);
  // Only Proceed goes on: a question that could not be asked abandons the run.
  return ended == 1;
}

// Works from the parameters alone and never looks at the items. After a change in the dialog,
// readDialog has to run first, or the items are shown and enabled by the old settings.
void SHalftone::refreshDialogItems(AdjusterDialog dialog) {
  const auto& p = params;
  show(dialog, htitem::kColorLabel, p.type == kMonochrome);
  show(dialog, htitem::kDotColor, p.type == kMonochrome);
  enable(dialog, htitem::kDotColor, p.type == kMonochrome);
  show(dialog, htitem::kSampleTint, p.type == kSeparations);
  enable(dialog, htitem::kSeparations, p.type == kSeparations);
  show(dialog, htitem::kCharacterOptions, p.dotType == kCharacter);
  show(dialog, htitem::kColorize, p.dotType == kSymbol);
  show(dialog, htitem::kVariantTips, p.dotType == kSymbol);
  show(dialog, htitem::kIncludeVariants, p.dotType != kCircle);
  show(dialog, htitem::kVariantMode, p.dotType != kCircle);
  // The variant controls are visible for every dot type except the circle, but usable only for
  // symbols. The mode also needs the variants to be included.
  enable(dialog, htitem::kIncludeVariants, p.dotType == kSymbol);
  enable(dialog, htitem::kVariantMode, p.dotType == kSymbol && p.includeVariants != 0);
  // There is something to reset only while the question is switched off, so the button is enabled
  // just then.
  enable(dialog, htitem::kResetWarnings, !showComplexityWarning());
  enable(dialog, htitem::kGridAngle, p.pattern != kFM);
  enable(dialog, htitem::kLegacy, p.pattern != kFM);
  // The roundness row takes the place of the variant controls, labels included.
  for (int32_t i :
       {htitem::kRoundnessLabel, htitem::kRoundness, htitem::kDetailLabel, htitem::kDetail})
    show(dialog, i, p.dotType == kCircle);
  // At a roundness of exactly 100 the detail setting is greyed out together with its label.
  enable(dialog, htitem::kDetailLabel, p.dotRoundness != 100);
  enable(dialog, htitem::kDetail, p.dotRoundness != 100);
  // Pseudo-Euclidean dots have one size: the size fields go grey with their labels.
  const bool scaled = p.dotType != kPseudoEuclidean;
  for (int32_t i : {htitem::kScaleWidthLabel, htitem::kScaleWidth, htitem::kScaleHeightLabel,
                    htitem::kScaleHeight, htitem::kTintAdjustsLabel, htitem::kTintAdjusts,
                    htitem::kExceptEdges, htitem::kScaleLinked})
    enable(dialog, i, scaled);
  // Visibility is decided here by the algorithm, pattern, type and tint adjustment, separately
  // from the enabling above. The box can therefore be visible but grey.
  show(dialog, htitem::kExceptEdges,
       p.newAlgorithm != 0 && p.pattern != kFM && p.type != kSeparations &&
           p.dotTintAdjustment == 0);
}

// Copies the parameters into the items. The first call also adds the symbols and installs the
// procedures and tips; later calls only refresh the values, so anything that would pile up if
// repeated belongs in the first-time parts.
int32_t SHalftone::fillDialog(AdjusterDialog dialog, bool firstTime) {
  const int32_t result = restoreDialogPosition(dialog, firstTime);
  SAdjustmentDlg* dlg = adjusterDialogOf(dialog);
  ADMDialogRef d = dlg != nullptr ? dlg->dialog : nullptr;
  if (d == nullptr) return result;
  const auto& p = params;
  // The names are replaced before the selection because setEntries loses it. The list keeps three
  // entries in the same order, so the stored type is still a valid index.
  if (model() == DocumentColorModel::Rgb)
    setEntries(d, htitem::kType, {"Monochrome", "RGB", "Sampled"});
  selectEntry(d, htitem::kType, p.type);
  selectEntry(d, htitem::kPattern, p.pattern);
  // The method list depends on the pattern and is rebuilt before a method is selected. Radial
  // methods are stored as spoke counts, so a method of 6 selects entry 1.
  fillMethods(d, p.pattern);
  selectEntry(d, htitem::kMethod, p.pattern == kRadial ? p.method - 5 : p.method);
  setNumber(d, htitem::kDpi, p.dpi, 0.01, 600, 3);
  setNumber(d, htitem::kGridAngle, p.globalAngle, -360, 360, 3);
  setBool(d, htitem::kSampleTint, p.sampleTint != 0);
  setBool(d, htitem::kLegacy, p.newAlgorithm == 0);
  selectEntry(d, htitem::kRelative, p.relative);
  setLength(d, htitem::kOriginX, p.globalOriginX, 4);
  setLength(d, htitem::kOriginY, p.globalOriginY, 4);
  dlg->installCustomItem(htitem::kDotColor, params.dotColor);
  dlg->installCustomItem(htitem::kUndercoatColor, params.undercoatColor);
  // Symbols are appended, not replaced, so doing this on every call would list them again each
  // time. The handles are kept to translate between entries and symbols later.
  if (firstTime) dialogSymbols = appendSymbolEntries(d);
  {
    // A stored symbol that the list does not hold falls back to an entry no higher than the last
    // built-in type, instead of pointing at some other symbol.
    const auto at = std::find(dialogSymbols.begin(), dialogSymbols.end(), p.dotSymbol);
    selectEntry(d, htitem::kDotType,
                p.dotType == kSymbol && at != dialogSymbols.end()
                    ? 5 + static_cast<int32_t>(at - dialogSymbols.begin())
                    : (std::min)(p.dotType, kCharacter));
  }
  setBool(d, htitem::kColorize, p.symbolColorize != 0);
  setBool(d, htitem::kIncludeVariants, p.includeVariants != 0);
  selectEntry(d, htitem::kVariantMode, p.variantMode);
  setBool(d, htitem::kUndercoat, p.undercoat != 0);
  setBool(d, htitem::kClip, p.clipToObject != 0);
  setBool(d, htitem::kScaleLinked, p.scaleLinked != 0);
  setNumber(d, htitem::kRoundness, p.dotRoundness, 0, 100, 0);
  selectEntry(d, htitem::kDetail, p.dotRoundnessDetail);
  // Scales are stored as factors and shown as percentages: 1.25 appears as 125. readDialog divides
  // by 100 again.
  setNumber(d, htitem::kScaleWidth, p.dotScaleWidth * 100, 1, 1000, 3);
  setNumber(d, htitem::kScaleHeight, p.dotScaleHeight * 100, 1, 1000, 3);
  selectEntry(d, htitem::kTintAdjusts, p.dotTintAdjustment);
  setBool(d, htitem::kExceptEdges, p.exceptEdges != 0);
  setNumber(d, htitem::kDotAngle, p.dotAngle, -360, 360, 3);
  setBool(d, htitem::kDotAngleRelative, p.dotAngleRelative != 0);
  if (model() == DocumentColorModel::Rgb) setEntries(d, htitem::kBlend, {"Normal", "Transparency"});
  selectEntry(d, htitem::kBlend, p.dotBlend);
  if (firstTime) {
    if (ADMItemRef grid = itemOf(d, htitem::kOriginGrid)) {
      // The anchor is a member and not a local variable because the item keeps its address for as
      // long as the dialog is open.
      originAnchor = {&params.alignmentH, &params.alignmentV};
      admItemSuite->SetUserData(grid, reinterpret_cast<intptr_t>(&originAnchor));
      admItemSuite->SetDrawProc(grid, drawOriginGrid);
      admItemSuite->SetTrackProc(grid, trackOriginGrid);
      admItemSuite->SetMask(grid, 0x40006u | (1u << 17));
    }
    static constexpr std::pair<int32_t, const char*> kTips[] = {
        {htitem::kClip, "Clips the halftone dots to the edge of the object"},
        {htitem::kLegacy,
         "Uses the algorithm present in version 3 and earlier for the placement of halftone "
         "dots"},
        {htitem::kExceptEdges, "Dots on the outer edge may still anti-alias, becoming smaller"}};
    for (const auto& [id, tip] : kTips)
      if (ADMItemRef i = itemOf(d, id)) admItemSuite->SetTipString(i, tip);
    // Opening the dialog may thus lengthen the parameters' list of separations, even before the
    // user touches anything.
    addSpotSeparations();
    settingsFiles = listHalftoneSettings();
    if (ADMItemRef manager = itemOf(d, kHalftoneSettingsManagerItem))
      qxadjust::fillSettingsPopup(admItemSuite->GetList(manager), settingsFiles,
                                  htsettings::kFirstFile);
  }
  setBool(d, htitem::kCurveSmooth, p.dotGainCurveLinear == 0);
  setBool(d, htitem::kCurveLinear, p.dotGainCurveLinear != 0);
  // The map is built before the graph gets its drawing procedure and before the redraw further
  // down, so the first picture already matches the curve.
  buildCurveMap(p.dotGainCurve, curveDisplay, p.dotGainCurveLinear != 0);
  if (firstTime) {
    if (ADMItemRef graph = itemOf(d, htitem::kCurveGraph)) {
      admItemSuite->SetDrawProc(graph, drawCurveGraph);
      admItemSuite->SetTrackProc(graph, trackCurveGraph);
      admItemSuite->SetMask(graph, kGraphMask);
    }
    if (ADMItemRef ramp = itemOf(d, htitem::kCurveInputRamp))
      admItemSuite->SetDrawProc(ramp, drawCurveInputRamp);
    // Each readout stands where its field stands while the field is hidden.
    for (const auto& [field, readout] :
         {std::pair{htitem::kCurveInput, htitem::kCurveInputReadout},
          std::pair{htitem::kCurveOutput, htitem::kCurveOutputReadout}}) {
      ADMItemRef f = itemOf(d, field), r = itemOf(d, readout);
      if (f == nullptr || r == nullptr) continue;
      ADMRect bounds{};
      admItemSuite->GetBoundsRect(f, &bounds);
      admItemSuite->SetBoundsRect(r, &bounds);
    }
    showCurveReadouts(d, nullptr);
    // The key bit is added to the dialog's mask so that trackHalftoneDialog hears Delete; the bits
    // already set are kept.
    admDialogSuite->SetMask(d, admDialogSuite->GetMask(d) | kKeyDownBit);
    admDialogSuite->SetTrackProc(d, trackHalftoneDialog);
    for (const auto& [id, tip] :
         {std::pair<int32_t, const char*>{htitem::kCurveSmooth,
                                          "Graph points are connected by a smooth curve"},
          std::pair<int32_t, const char*>{htitem::kCurveLinear,
                                          "Graph points are connected by linear segments"}})
      if (ADMItemRef i = itemOf(d, id)) admItemSuite->SetTipString(i, tip);
  }
  // A refill keeps the selected point, while a fresh dialog starts with none. showCurvePoint copes
  // with an index that the new curve no longer has.
  curvePoint = firstTime ? -1 : curvePoint;
  showCurvePoint(d);
  // These two items draw from the parameters and hold no value of their own, so setting values in
  // the dialog would not make them redraw.
  if (!firstTime) {
    redrawItem(d, htitem::kOriginGrid);
    redrawItem(d, htitem::kCurveGraph);
  }
  refreshDialogItems(d);
  return result;
}

// Reads the ordinary items back into the parameters. The curve, separations, characters and origin
// cell are not read here, because their own handlers write them directly.
int32_t SHalftone::readDialog(AdjusterDialog dialog) {
  SAdjustmentDlg* dlg = adjusterDialogOf(dialog);
  ADMDialogRef d = dlg != nullptr ? dlg->dialog : nullptr;
  if (d == nullptr) return 0;
  auto& p = params;
  // A popup without a choice gives -1 and leaves the member alone. The offset turns an entry into
  // a stored value that does not count from 0.
  const auto entry = [&](int32_t item, int32_t& member, int32_t offset = 0) {
    if (const int32_t i = activeEntry(d, item); i >= 0) member = i + offset;
  };
  entry(htitem::kType, p.type);
  entry(htitem::kPattern, p.pattern);
  // The pattern has to be read first, since it decides the offset: entry 1 means method 6 for
  // Radial and method 1 for the other patterns.
  entry(htitem::kMethod, p.method, p.pattern == kRadial ? 5 : 0);
  p.dpi = getReal(d, htitem::kDpi, p.dpi);
  p.globalAngle = getReal(d, htitem::kGridAngle, p.globalAngle);
  p.sampleTint = getBool(d, htitem::kSampleTint, p.sampleTint);
  // The box says the opposite of the parameter, so both the fallback and the result are inverted.
  // Without the item, a stored 1 gives a fallback of 0, which turns back into 1.
  p.newAlgorithm = getBool(d, htitem::kLegacy, p.newAlgorithm == 0 ? 1 : 0) != 0 ? 0 : 1;
  entry(htitem::kRelative, p.relative);
  p.globalOriginX = getReal(d, htitem::kOriginX, p.globalOriginX);
  p.globalOriginY = getReal(d, htitem::kOriginY, p.globalOriginY);
  // Entries after the built-in types are symbols: entry 7 is the symbol at position 2. An entry
  // beyond the known symbols changes neither the type nor the symbol.
  if (const int32_t i = activeEntry(d, htitem::kDotType); i > kCharacter) {
    if (static_cast<size_t>(i - 5) < dialogSymbols.size()) {
      p.dotType = kSymbol;
      p.dotSymbol = dialogSymbols[static_cast<size_t>(i - 5)];
    }
  } else if (i >= 0) {
    p.dotType = i;
  }
  p.symbolColorize = getBool(d, htitem::kColorize, p.symbolColorize);
  p.includeVariants = getBool(d, htitem::kIncludeVariants, p.includeVariants);
  entry(htitem::kVariantMode, p.variantMode);
  p.undercoat = getBool(d, htitem::kUndercoat, p.undercoat);
  p.clipToObject = getBool(d, htitem::kClip, p.clipToObject);
  p.scaleLinked = getBool(d, htitem::kScaleLinked, p.scaleLinked);
  p.dotRoundness = static_cast<int32_t>(getReal(d, htitem::kRoundness, p.dotRoundness));
  entry(htitem::kDetail, p.dotRoundnessDetail);
  p.dotScaleWidth = getReal(d, htitem::kScaleWidth, p.dotScaleWidth * 100) / 100;
  p.dotScaleHeight = getReal(d, htitem::kScaleHeight, p.dotScaleHeight * 100) / 100;
  entry(htitem::kTintAdjusts, p.dotTintAdjustment);
  p.exceptEdges = getBool(d, htitem::kExceptEdges, p.exceptEdges);
  p.dotAngle = getReal(d, htitem::kDotAngle, p.dotAngle);
  p.dotAngleRelative = getBool(d, htitem::kDotAngleRelative, p.dotAngleRelative);
  entry(htitem::kBlend, p.dotBlend);
  return validateParameters();
}

// Called with the item that changed. A branch makes the dependent changes, then the common end
// reads all items, refreshes their state and marks the preview as out of date. Branches that
// return early skip that end.
void SHalftone::optionsDialog(AdjusterDialog dialog, int32_t item, void*, bool intermediate) {
  SAdjustmentDlg* dlg = adjusterDialogOf(dialog);
  ADMDialogRef d = dlg != nullptr ? dlg->dialog : nullptr;
  if (d == nullptr || intermediate) return;
  if (item == kHalftoneSettingsManagerItem) {
    // A saved file loaded into the dialog marks the preview out of date itself.
    chooseHalftoneSettingsEntry(*this, d, activeEntry(d, kHalftoneSettingsManagerItem));
    return;
  }
  if (item == htitem::kPattern) {
    // The method list follows the pattern; the first method of the new list is taken.
    const int32_t pattern = activeEntry(d, htitem::kPattern);
    // The new list loses its selection, so entry 0 is chosen explicitly. The readDialog call at
    // the end then stores it, as 5 for Radial and 0 for the others.
    fillMethods(d, pattern);
    selectEntry(d, htitem::kMethod, 0);
  } else if (item == htitem::kResetWarnings) {
    setComplexityWarningShown(true);
    enable(d, htitem::kResetWarnings, false);
    // Resetting the warnings changes a preference and no parameter, so the preview remains valid.
    return;
  } else if (item == htitem::kSeparations) {
    // Cancel in the list puts back the records as they were: moves, switches and edits.
    const std::vector<HalftoneSeparation> kept = params.separations;
    // The list writes to the parameters while it is open, so the copy is the only way back. Both
    // outcomes go on to the common end, because a live preview may have shown changes that are now
    // undone.
    if (runSeparationsDialog(dlg) != 1) params.separations = kept;
  } else if (item == htitem::kCharacterOptions) {
    // After Cancel nothing in the parameters has changed, so the preview need not be made again.
    if (runCharacterOptionsDialog() != 1) return;
  } else if (item == htitem::kVariantTips) {
    Eve::runModalLayout(context().self, htdialog::kVariantTipsName, htdialog::kVariantTipsLayout,
                        {});
    return;
  } else if (item == htitem::kCurveSmooth || item == htitem::kCurveLinear) {
    // The two boxes act as one choice. Both are set from the parameter, so pressing the one that
    // is already on leaves it on.
    params.dotGainCurveLinear = item == htitem::kCurveLinear ? 1 : 0;
    setBool(d, htitem::kCurveSmooth, params.dotGainCurveLinear == 0);
    setBool(d, htitem::kCurveLinear, params.dotGainCurveLinear != 0);
    buildCurveMap(params.dotGainCurve, curveDisplay, params.dotGainCurveLinear != 0);
    redrawItem(d, htitem::kCurveGraph);
  } else if ((item == htitem::kCurveInput || item == htitem::kCurveOutput) && curvePoint >= 0 &&
             curvePoint < params.dotGainCurve.count) {
    // The typed percent moves the selected point; a move the curve refuses is shown back.
    auto& point = params.dotGainCurve.points[static_cast<size_t>(curvePoint)];
    // Both coordinates start from the point's present place and only the typed one is replaced, so
    // the other does not move.
    int input = point[0], output = point[1];
    const int typed =
        percentToLevel(static_cast<int>(std::lround(std::clamp(getReal(d, item, 0), 0.0, 100.0))));
    (item == htitem::kCurveInput ? input : output) = typed;
    // The result is not needed: showCurvePoint below writes the stored place into the fields,
    // whether or not the curve took the move.
    setCurvePoint(params.dotGainCurve, curvePoint, input, output);
    buildCurveMap(params.dotGainCurve, curveDisplay, params.dotGainCurveLinear != 0);
    showCurvePoint(d);
    redrawItem(d, htitem::kCurveGraph);
  } else if (item == htitem::kType) {
    // Separations blend their inks by transparency; the other types paint normally.
    const int32_t type = activeEntry(d, htitem::kType);
    // Only the popup is changed here; the readDialog call at the end carries the blend into the
    // parameters. The user can still choose another blend afterwards.
    if (type >= 0) selectEntry(d, htitem::kBlend, type == kSeparations ? 1 : 0);
    redrawItem(d, htitem::kDotColor);
  } else if ((item == htitem::kScaleWidth || item == htitem::kScaleHeight) &&
             params.scaleLinked != 0) {
    // Linked scales keep their ratio: the other one follows the typed percent.
    const bool width = item == htitem::kScaleWidth;
    // The parameter still holds the scale from before the typing, because readDialog has not run
    // yet. That old value is needed to work out the ratio.
    const double own = width ? params.dotScaleWidth : params.dotScaleHeight;
    double& other = width ? params.dotScaleHeight : params.dotScaleWidth;
    const double typed = getReal(d, item, own * 100);
    // With a width of 1.0 and a height of 0.5, typing 150 for the width gives 0.5 * 150 / 100 =
    // 0.75, shown as 75. A scale of 0 has no ratio, so the other one is then left alone.
    if (own > 0) other *= typed / (own * 100);
    setNumber(d, width ? htitem::kScaleHeight : htitem::kScaleWidth, other * 100, 1, 1000, 3);
  } else if (item == htitem::kDotType && activeEntry(d, htitem::kDotType) == kPseudoEuclidean) {
    params.dotAngleRelative = 1;
    // The box has to be set along with the parameter, since readDialog reads the box just after
    // and would otherwise put the old value back.
    setBool(d, htitem::kDotAngleRelative, true);
  }
  static_cast<void>(readDialog(dialog));
  // The refresh follows the reading because it decides by the parameters, which hold the new
  // settings only now.
  refreshDialogItems(d);
  dlg->previewCurrent = false;
}

}  // namespace tintwell
