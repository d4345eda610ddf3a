// The Duotone dialog's tone graph (the selected ink's curve over the others' areas, its
// points dragged up and down, Delete removing a middle point) and its ink list (the Active
// and Text switches, the colour swatch through the host's picker, rows dragged into a new
// order).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "QXDM/ADMSuites.h"
#include "eve/Layout.h"
#include "QXDM/TrackerEvent.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/adjust/AdjustSuites.h"
#include "products/shared/adjust/PaintColors.h"
#include "products/shared/adjust/SAdjustmentDlg.h"
#include "tintwell/adjusters/Duotone.h"
#include "tintwell/adjusters/DuotoneDialog.h"
#include "tintwell/adjusters/ToneGraphLook.h"

namespace tintwell {

namespace {

namespace di {
// Draws the tone graph and the ink list and turns mouse and key events on them into changes of the
// inks. installDialogItems attaches the free procedures, which find the adjuster through the
// dialog and pass tracking on to its methods. Those methods change params and the selection and
// drag state, and the drawing procedures only read that state, so a change shows once the item is
// invalidated. Points run from 0 to 1000, with -1 for undefined. Colours and names are edited
// through modal dialogs started from the list.
constexpr int32_t kGraph = 153, kOriginalTint = 155, kNewTint = 157, kInks = 158;
}

// Button up is reported as the negated button-down action.
constexpr int32_t kMouseUp = -QXDM::kActionButtonDown;
constexpr uint32_t kTrackMask = 0x40006u | (1u << 17);
// Kept apart from kTrackMask because the graph and the dialog ask for key events while the ink
// list does not.
constexpr uint32_t kKeyDownBit = 1u << 31;
constexpr uint8_t kDeleteKey = 127;
constexpr const char* kUserChanged = "ADM User Changed Notifier";
constexpr int32_t kGrid = 2984, kGridDark = 2986, kCheckOff = 2965, kCheckOn = 2967;
constexpr uint16_t kPointGray = 8929;
// The dialog manager's colours: black, white, highlight, text.
constexpr int32_t kBlack = 0, kWhite = 1, kHighlight = 2, kText = 15;
constexpr int32_t kArrowCursor = -4, kPointingCursor = -6;

SDuotone* duotoneOf(ADMDialogRef dialog) {
  SAdjustmentDlg* dlg = adjusterDialogOf(dialog);
  // Null if there is no dialog record or if its adjustment is of another type, so callers have to
  // test the result before using it.
  return dlg != nullptr ? dynamic_cast<SDuotone*>(&dlg->adjustment) : nullptr;
}

ADMRect inset(const ADMRect& r, int by) {
  return {r.left + by, r.top + by, r.right - by, r.bottom - by};
}

// The ink's screen colour: its custom colour, or its own values.
bool inkScreenColor(const DuotoneInk& ink, ADMRGBColor& rgb) {
  HostColor shown = ink.color.color;
  if (ink.color.customColor != nullptr) {
    shown = HostColor{colorkind::kCustom, {}};
    shown.c.custom = {ink.color.customColor, 0.0};
  }
  // False means that there is nothing to show: the ink has no colour or the colour could not be
  // resolved. The graph then paints the ink's area black.
  return shown.kind != colorkind::kNone && resolveCustomColorToProcess(shown, &rgb);
}

// Paints in layers: frame and background, grid, the areas under the curves, then the selected
// ink's points. Background and grid are drawn even when no adjuster is found.
void drawToneGraph(ADMItemRef item, ADMDrawerRef drawer) {
  SDuotone* a = duotoneOf(admItemSuite->GetDialog(item));
  ADMRect r{};
  admDrawerSuite->GetBoundsRect(drawer, &r);
  admDrawerSuite->DrawSunkenRect(drawer, &r);
  const bool dark = toneGraphsDark();
  const ADMRect area = inset(r, 1);
  const ADMRGBColor back = toneGraphBackground(dark);
  if (dark) {
    // In the dark look a ring one pixel wide, 12 percent darker than the background, is left
    // around the graph by filling the whole area first and the inner part over it.
    const ADMRGBColor ring{static_cast<uint16_t>(back.red * 0.88),
                           static_cast<uint16_t>(back.green * 0.88),
                           static_cast<uint16_t>(back.blue * 0.88)};
    admDrawerSuite->SetRGBColor(drawer, &ring);
    admDrawerSuite->FillRect(drawer, &area);
    const ADMRect inner = inset(area, 1);
    admDrawerSuite->SetRGBColor(drawer, &back);
    admDrawerSuite->FillRect(drawer, &inner);
  } else {
    admDrawerSuite->SetRGBColor(drawer, &back);
    admDrawerSuite->FillRect(drawer, &area);
  }
  admDrawerSuite->SetClipRect(drawer, &area);
  const ADMPoint corner{area.left, area.top};
  admDrawerSuite->DrawResPicture(drawer, admItemSuite->GetPluginRef(item), dark ? kGridDark : kGrid,
                                 &corner);
  if (a == nullptr) return;
  const int width = area.right - area.left, height = area.bottom - area.top;
  // An area this small has no room for the points, whose positions are scaled by width - 3.
  if (width <= 3 || height <= 0) return;
  // Back to front: the other enabled inks from the last, then the selected one.
  auto fillInk = [&](const DuotoneInk& ink) {
    if (!ink.enabled || ink.color.color.kind == colorkind::kNone) return;
    ADMRGBColor rgb{};
    if (inkScreenColor(ink, rgb)) admDrawerSuite->SetRGBColor(drawer, &rgb);
    else admDrawerSuite->SetADMColor(drawer, kBlack);
    // A count of width - 1 gives exactly width entries, one for each pixel column, with values
    // from 0 to width - 1.
    const std::vector<int32_t> table = duotoneCurveTable(ink.curve, width - 1);
    for (int c = 0; c < width; ++c) {
      // Rescales from the table's range to the height. With a width of 201 and a height of 100, an
      // entry of 100 gives 100 * 100 / 200 = 50 pixels, and the top entry of 200 gives the full
      // 100.
      const int up = table[static_cast<size_t>(c)] * height / (std::max)(1, width - 1);
      const ADMRect column{area.left + c, area.bottom - up, area.left + c + 1, area.bottom};
      if (up > 0) admDrawerSuite->FillRect(drawer, &column);
    }
  };
  const auto selected = static_cast<size_t>(std::clamp(a->selectedInk, 0, 3));
  // k is unsigned, so it is tested before it is lowered; counting down with k >= 0 would never
  // end. The selected ink is left out here and painted last, over the others.
  for (size_t k = kDuotoneInks; k-- > 0;)
    if (k != selected) fillInk(a->params.inks[k]);
  const DuotoneInk& ink = a->params.inks[selected];
  fillInk(ink);
  // A disabled ink shows no points, in keeping with trackToneGraph, which refuses to edit one.
  if (!ink.enabled) return;
  const ADMRGBColor gray{kPointGray, kPointGray, kPointGray};
  if (dark) admDrawerSuite->SetADMColor(drawer, kText);
  else admDrawerSuite->SetRGBColor(drawer, &gray);
  for (size_t p = 0; p < ink.curve.size(); ++p) {
    if (ink.curve[p] < 0) continue;
    // With a width of 203 a point at 50 percent lies 100 pixels from the left. The vertical
    // position is scaled by the width too, so the graph is treated as a square.
    const int x = area.left + (width - 3) * kDuotoneCurvePositions[p] / 100;
    const int y = area.bottom - (width - 3) * ink.curve[p] / 1000;
    const ADMRect box{x - 2, y - 2, x + 3, y + 3};
    // The selected point is a filled box of five pixels, the others are outlines. Undefined points
    // were skipped above and have no box.
    if (static_cast<int32_t>(p) == a->selectedPoint) admDrawerSuite->FillRect(drawer, &box);
    else admDrawerSuite->DrawRect(drawer, &box);
  }
}

ADMBoolean trackToneGraph(ADMItemRef item, ADMTrackerRef tracker) {
  ADMDialogRef dialog = admItemSuite->GetDialog(item);
  SDuotone* a = duotoneOf(dialog);
  const int32_t action = admTrackerSuite->GetAction(tracker);
  // Key presses go to the default tracking and count as no change here; Delete is dealt with in
  // trackDuotoneDialog. Without an adjuster there is nothing to edit either.
  if (a == nullptr || action == QXDM::kActionOtherKeyDown) {
    admItemSuite->DefaultTrack(item, tracker);
    return false;
  }
  ADMPoint p{};
  admTrackerSuite->GetPoint(tracker, &p);
  ADMRect local{};
  admItemSuite->GetLocalRect(item, &local);
  setToneGraphCursor(graphcursor::kCross);
  // The item's width alone is passed as the side, for both directions. The returned flag tells the
  // dialog manager whether the curve changed.
  const bool changed = a->trackToneGraph(dialog, action, p.h, p.v, local.right - local.left);
  admItemSuite->DefaultTrack(item, tracker);
  return changed;
}

// Draws the header and a row for each ink, then the drag marks on top. The positions used here are
// repeated as numbers in SDuotone::trackInkList, so moving a switch or swatch means changing both.
void drawInkList(ADMItemRef item, ADMDrawerRef drawer) {
  SDuotone* a = duotoneOf(admItemSuite->GetDialog(item));
  ADMRect r{};
  admDrawerSuite->GetBoundsRect(drawer, &r);
  admDrawerSuite->DrawSunkenRect(drawer, &r);
  const ADMRect header{r.left, r.top, r.right, r.top + kInkListHeader};
  const ADMRect rows{r.left, header.bottom, r.right, r.bottom};
  for (const ADMRect& part : {header, rows}) {
    admDrawerSuite->DrawSunkenRect(drawer, &part);
    const ADMRect inside = inset(part, 1);
    admDrawerSuite->ClearRect(drawer, &inside);
  }
  const int width = r.right - r.left;
  admDrawerSuite->SetADMColor(drawer, kText);
  const ADMRect active{r.left, r.top, r.left + 44, header.bottom};
  const ADMRect tone{r.left + 45, r.top, r.right - 40, header.bottom};
  const ADMRect text{r.right - 40, r.top, r.right, header.bottom};
  admDrawerSuite->DrawTextCentered(drawer, "Active", &active);
  admDrawerSuite->DrawTextLeft(drawer, "Color Tone", &tone);
  admDrawerSuite->DrawTextCentered(drawer, "Text", &text);
  if (a == nullptr) return;
  const HostPluginRef plugin = admItemSuite->GetPluginRef(item);
  for (size_t k = 0; k < kDuotoneInks; ++k) {
    const DuotoneInk& ink = a->params.inks[k];
    const int top = header.bottom + kInkRowHeight * static_cast<int>(k);
    const ADMRect row{r.left + 1, top, r.right - 1, top + kInkRowHeight};
    if (static_cast<int32_t>(k) == a->selectedInk) {
      admDrawerSuite->SetADMColor(drawer, kHighlight);
      admDrawerSuite->FillRect(drawer, &row);
    }
    // The switches start 14 pixels from the left and 28 from the right edge, 9 below the row's
    // top. The hit test takes 16 by 16 pixels from these same corners.
    const ADMPoint on{r.left + 14, top + 9}, onText{r.left + width - 28, top + 9};
    admDrawerSuite->DrawResPicture(drawer, plugin, ink.enabled ? kCheckOn : kCheckOff, &on);
    admDrawerSuite->DrawResPicture(drawer, plugin, ink.applyToText ? kCheckOn : kCheckOff, &onText);
    const ADMRect swatch{r.left + 44, top + 2, r.left + 74, top + kInkRowHeight - 2};
    drawColorSwatch(drawer, swatch, ink.color);
    std::string name;
    for (char16_t c : ink.color.name) {
      if (c == 0) break;
      // The drawing call takes narrow text, so a unit outside ASCII shows as a question mark; the
      // stored name is not affected. The loop stops at the terminating zero or at the end of the
      // buffer.
      name += c < 0x80 ? static_cast<char>(c) : '?';
    }
    admDrawerSuite->SetADMColor(drawer, kText);
    const ADMRect label{swatch.right + 6, top, r.right - 28, top + kInkRowHeight};
    admDrawerSuite->DrawTextLeft(drawer, name.c_str(), &label);
  }
  if (a->inkDragY >= 0) {
    // The row under the mouse, and the boundary it would drop at.
    const int y = r.top + a->inkDragY;
    // Two inverted lines, 17 pixels above and below the mouse, stand for the row being carried.
    for (int line : {y - 17, y + 17}) {
      const ADMRect l{r.left + 1, line, r.right - 1, line + 1};
      admDrawerSuite->InvertRect(drawer, &l);
    }
    // Computed by the same function that the release uses, so the mark shows the place where the
    // ink will really land.
    const int drop = duotoneDropIndex(a->inkDragY);
    const int at = header.bottom + kInkRowHeight * drop;
    const ADMRect mark{r.left + 1, at - 1, r.right - 1, at + 1};
    admDrawerSuite->SetADMColor(drawer, kBlack);
    admDrawerSuite->FillRect(drawer, &mark);
  }
}

ADMBoolean trackInkList(ADMItemRef item, ADMTrackerRef tracker) {
  ADMDialogRef dialog = admItemSuite->GetDialog(item);
  SDuotone* a = duotoneOf(dialog);
  if (a == nullptr) return admItemSuite->DefaultTrack(item, tracker);
  ADMPoint p{};
  admTrackerSuite->GetPoint(tracker, &p);
  ADMRect local{};
  admItemSuite->GetLocalRect(item, &local);
  const bool twice = (admTrackerSuite->GetModifiers(tracker) & QXDM::kModDoubleClick) != 0;
  // The method handles the event and gives back the cursor for the place under the mouse. False is
  // returned below in any case, as the method sends the change notices for picked colours and new
  // names itself.
  const int32_t cursor = a->trackInkList(dialog, admTrackerSuite->GetAction(tracker), p.h, p.v,
                                         local.right - local.left, twice);
  admItemSuite->SetCursorID(item, nullptr, cursor);
  admItemSuite->DefaultTrack(item, tracker);
  return false;
}

// Catches Delete for the dialog as a whole, so that it works without the graph having the focus.
// Whether a point may really be removed is decided in deleteSelectedTonePoint, and the button
// update runs for each event.
ADMBoolean trackDuotoneDialog(ADMDialogRef dialog, ADMTrackerRef tracker) {
  SDuotone* a = duotoneOf(dialog);
  if (a != nullptr && admTrackerSuite->GetAction(tracker) == QXDM::kActionOtherKeyDown &&
      admTrackerSuite->GetVirtualKey(tracker) == kDeleteKey)
    a->deleteSelectedTonePoint(dialog);
  return updateResetCancelButton(dialog, tracker);
}

void redraw(SAdjustmentDlg& dlg, int32_t id) {
  if (ADMItemRef i = dlg.item(id)) admItemSuite->Invalidate(i);
}

}  // namespace

// Turns a mouse height into a curve value, with a margin of 3 pixels at both ends. For a side of
// 206, y = 3 gives 1000, y = 103 gives 500 and y = 203 gives 0. Beyond the margins the result
// leaves the range, y = 213 giving -50, and setTonePointValue relies on that to remove points.
int32_t toneGraphValue(int y, int side) {
  const int e = side - 6;
  if (e <= 0) return 0;
  return 1000 - static_cast<int32_t>(std::lround((y - 3) * 1000.0 / e));
}

// Finds the curve point whose position is closest to the mouse, whether or not it is defined. For
// a side of 206, x = 103 is 50 percent. The strict comparison keeps the lower point when two are
// equally near.
int32_t nearestTonePoint(int x, int side) {
  const int e = side - 6;
  const double at = e > 0 ? (x - 3) * 100.0 / e : 0;
  int32_t best = 0;
  for (size_t p = 1; p < kDuotoneCurvePositions.size(); ++p)
    if (std::abs(kDuotoneCurvePositions[p] - at) <
        std::abs(kDuotoneCurvePositions[static_cast<size_t>(best)] - at))
      best = static_cast<int32_t>(p);
  return best;
}

// The rule of setDuotoneCurvePoint for values already in thousandths: out of range, a middle point
// becomes undefined and an end point stops at 0 or 1000. The index is not checked, so it must be
// valid.
void setTonePointValue(DuotoneCurve& curve, size_t point, int32_t v) {
  if (v < 0 || v > 1000) {
    const bool end = point == 0 || point + 1 == curve.size();
    v = end ? (v < 0 ? 0 : 1000) : -1;
  }
  curve[point] = static_cast<int16_t>(v);
}

// Gives a boundary between rows, not a row: 0 is above the first ink and kDuotoneInks is below the
// last. Adding half a row rounds to the nearest boundary, so the upper half of row 1 gives 1 and
// its lower half gives 2.
int duotoneDropIndex(int y) {
  return std::clamp((y - kInkListHeader + kInkRowHeight / 2) / kInkRowHeight, 0,
                    static_cast<int>(kDuotoneInks));
}

// Moves an ink to a boundary from duotoneDropIndex, shifts those in between by one and returns its
// new index. A from outside the list is returned unchanged.
int32_t moveDuotoneInk(DuotoneParams& params, int32_t from, int drop) {
  if (from < 0 || from >= static_cast<int32_t>(kDuotoneInks)) return from;
  // Taking the ink out moves the boundaries below it up by one. Ink 0 dropped at 3 lands at index
  // 2, with inks 1 and 2 moving to 0 and 1. The two boundaries next to the ink itself both mean no
  // move.
  const int32_t to = drop > from ? drop - 1 : drop;
  if (to == from) return from;
  // Copied before the shifting starts, because the first shift overwrites its slot.
  const DuotoneInk moved = params.inks[static_cast<size_t>(from)];
  if (to > from)
    for (int32_t k = from; k < to; ++k)
      params.inks[static_cast<size_t>(k)] = params.inks[static_cast<size_t>(k + 1)];
  else
    for (int32_t k = from; k > to; --k)
      params.inks[static_cast<size_t>(k)] = params.inks[static_cast<size_t>(k - 1)];
  params.inks[static_cast<size_t>(to)] = moved;
  return to;
}

void SDuotone::installDialogItems(AdjusterDialog dialog) {
  SAdjustmentDlg* dlg = adjusterDialogOf(dialog);
  if (dlg == nullptr) return;
  static constexpr std::pair<int32_t, const char*> kTips[] = {
      {170, "Flip graph vertically"},
      {171, "Flip graph horizontally"},
      {175, "Set graph to default linear (0 to 100)"},
      {176, "Set graph to inverse linear (100 to 0)"},
      {177, "Set graph to full-strength (100 to 100)"},
  };
  for (const auto& [id, tip] : kTips)
    if (ADMItemRef b = dlg->item(id)) admItemSuite->SetTipString(b, tip);
  if (ADMItemRef g = dlg->item(di::kGraph)) {
    admItemSuite->SetDrawProc(g, drawToneGraph);
    // The qualified name is needed: inside this class a bare trackToneGraph would mean the member
    // function, not the free procedure.
    admItemSuite->SetTrackProc(g, ::tintwell::trackToneGraph);
    admItemSuite->SetMask(g, kTrackMask | kKeyDownBit);
  }
  if (ADMItemRef list = dlg->item(di::kInks)) {
    admItemSuite->SetDrawProc(list, drawInkList);
    admItemSuite->SetTrackProc(list, ::tintwell::trackInkList);
    admItemSuite->SetMask(list, kTrackMask);
  }
  // The key bit is added to the mask the dialog already has, so events it received before still
  // arrive.
  admDialogSuite->SetMask(dlg->dialog, admDialogSuite->GetMask(dlg->dialog) | kKeyDownBit);
  admDialogSuite->SetTrackProc(dlg->dialog, trackDuotoneDialog);
}

void SDuotone::redrawDialogItems(AdjusterDialog dialog) {
  if (SAdjustmentDlg* dlg = adjusterDialogOf(dialog)) {
    redraw(*dlg, di::kGraph);
    redraw(*dlg, di::kInks);
  }
}

// Lets the mouse edit the selected ink's curve. A press picks the nearest point and moves it at
// once to the mouse height, which also defines a point that was undefined. The result is true if
// something changed; a disabled ink is left alone.
bool SDuotone::trackToneGraph(AdjusterDialog dialog, int action, int x, int y, int side) {
  DuotoneInk& ink = params.inks[static_cast<size_t>(std::clamp(selectedInk, 0, 3))];
  if (!ink.enabled) return false;
  bool changed = false;
  const int32_t v = toneGraphValue(y, side);
  if (action == QXDM::kActionButtonDown) {
    selectedPoint = nearestTonePoint(x, side);
    setTonePointValue(ink.curve, static_cast<size_t>(selectedPoint), v);
    changed = true;
  } else if (action == QXDM::kActionMouseMoved && selectedPoint >= 0) {
    // A middle point dragged out of the graph becomes undefined but stays selected, so dragging it
    // back in defines it again.
    setTonePointValue(ink.curve, static_cast<size_t>(selectedPoint), v);
    changed = true;
  } else if (action == kMouseUp && selectedPoint > 0 &&
             selectedPoint + 1 < static_cast<int32_t>(ink.curve.size()) &&
             ink.curve[static_cast<size_t>(selectedPoint)] < 0) {
    // Only on release is a point that was left outside given up for good. End points are excluded,
    // as they are held within the range and never become undefined this way.
    selectedPoint = -1;
    changed = true;
  }
  if (changed) {
    showSelectedPoint(dialog);
    if (SAdjustmentDlg* dlg = adjusterDialogOf(dialog)) redraw(*dlg, di::kGraph);
  }
  return changed;
}

bool SDuotone::deleteSelectedTonePoint(AdjusterDialog dialog) {
  SAdjustmentDlg* dlg = adjusterDialogOf(dialog);
  if (dlg == nullptr || selectedPoint < 0) return false;
  // While the value field is being edited, Delete belongs to its text and must not take the point
  // away.
  if (ADMItemRef field = dlg->item(di::kNewTint); field != nullptr && admItemSuite->IsActive(field))
    return false;
  DuotoneCurve& curve = params.inks[static_cast<size_t>(std::clamp(selectedInk, 0, 3))].curve;
  // The curve needs its two ends, so only middle points can be removed. The selection is cleared
  // with the point, since its value is gone.
  if (selectedPoint == 0 || selectedPoint + 1 == static_cast<int32_t>(curve.size())) return false;
  curve[static_cast<size_t>(selectedPoint)] = -1;
  selectedPoint = -1;
  redraw(*dlg, di::kGraph);
  showSelectedPoint(dialog);
  // The key came through the dialog's tracker, so no return value from the graph's own tracker
  // reports the change; the notice does that instead.
  if (ADMItemRef g = dlg->item(di::kGraph)) admItemSuite->SendNotify(g, kUserChanged);
  return true;
}

// Handles the mouse in the ink list. A press works a switch, opens the picker or name dialog, or
// selects the row; moving starts and follows a drag; release carries out the move. The cursor for
// the current place is returned in each case.
int32_t SDuotone::trackInkList(AdjusterDialog dialog, int action, int x, int y, int width,
                               bool doubleClick) {
  SAdjustmentDlg* dlg = adjusterDialogOf(dialog);
  const int row = (y - kInkListHeader) / kInkRowHeight;
  const int inRow = (y - kInkListHeader) % kInkRowHeight;
  // The test on y is needed beside the one on row: division cuts toward zero, so a place in the
  // header just above the list would also come out as row 0.
  const bool onRow = y >= kInkListHeader && row >= 0 && row < static_cast<int>(kDuotoneInks);
  const bool onActive = x >= 14 && x < 30 && inRow >= 9 && inRow < 25;
  const bool onText = x >= width - 28 && x < width - 12 && inRow >= 9 && inRow < 25;
  const bool onSwatch = x >= 44 && x < 74;
  bool spotName = false;
  if (onRow) {
    const DuotoneInk& ink = params.inks[static_cast<size_t>(row)];
    spotName = (ink.color.flags & colorflag::kSpot) != 0;
  }
  // The name of a spot ink cannot be edited here, because refreshing takes it from the custom
  // colour again. A double click on it just selects the row.
  const bool onName = x >= 74 && x < width - 28 && !spotName;
  const int32_t cursor =
      onRow && (onActive || onText || onSwatch || onName) ? kPointingCursor : kArrowCursor;
  if (action == QXDM::kActionButtonDown) {
    inkPressRow = onRow ? row : -1;
    inkDragY = -1;
    if (!onRow) return cursor;
    DuotoneInk& ink = params.inks[static_cast<size_t>(row)];
    if (onActive) {
      // The switches act on the pressed row without selecting it, so another ink can be turned off
      // while the present one stays in the graph.
      ink.enabled = ink.enabled ? 0 : 1;
    } else if (onText) {
      ink.applyToText = ink.applyToText ? 0 : 1;
    } else if (onSwatch) {
      pickInkColor(dialog, row);
    } else if (doubleClick && onName) {
      if (editInkName(dialog, row) && dlg != nullptr)
        if (ADMItemRef list = dlg->item(di::kInks)) admItemSuite->SendNotify(list, kUserChanged);
    } else {
      selectedInk = row;
      // The point is dropped with the change of ink, since it referred to the former ink's curve.
      selectedPoint = -1;
      showSelectedPoint(dialog);
    }
    redrawDialogItems(dialog);
  } else if (action == QXDM::kActionMouseMoved && inkPressRow >= 0) {
    // A drag starts only when the mouse reaches another row or goes above the list, so small
    // movements during a click do nothing. Once started it follows the mouse anywhere, back over
    // its own row too.
    if (inkDragY >= 0 || (onRow && row != inkPressRow) || y < kInkListHeader) {
      inkDragY = y;
      if (dlg != nullptr) redraw(*dlg, di::kInks);
    }
  } else if (action == kMouseUp) {
    if (inkDragY >= 0 && inkPressRow >= 0) {
      // The pressed row's ink moves, and stays selected.
      selectedInk = moveDuotoneInk(params, inkPressRow, duotoneDropIndex(inkDragY));
      selectedPoint = -1;
      showSelectedPoint(dialog);
      redrawDialogItems(dialog);
    }
    // Cleared after any release, drag or not, so that later mouse movement is not taken for a
    // drag. The list is redrawn to remove the drag marks.
    inkPressRow = -1;
    inkDragY = -1;
    if (dlg != nullptr) redraw(*dlg, di::kInks);
  }
  return cursor;
}

// Lets the user choose an ink's colour with the host's picker. The ink changes only if the picker
// is confirmed; it is then also switched on and selected, so the new colour shows in the graph.
bool SDuotone::pickInkColor(AdjusterDialog dialog, int32_t ink) {
  if (sAdjustPaintStyle == nullptr) return false;
  DuotoneInk& target = params.inks[static_cast<size_t>(ink)];
  const DocumentColorModel model = context().documentColorModel;
  // The picker works on a copy in the document's colour model, so cancelling leaves the ink as it
  // was.
  HostColor picked = colorInDocumentModel(target.color, model);
  if (sAdjustPaintStyle->DisplayColorPicker(&picked) != 1) return false;
  if (picked.kind == colorkind::kCustom) {
    colorRecordFromPaint(target.color, picked, model);
  } else {
    // Read before the flags are cleared. A spot colour's name no longer fits a colour mixed by
    // hand, so it is replaced, as is an empty name; a process ink keeps the name it has.
    const bool fromSpot = (target.color.flags & colorflag::kSpot) != 0;
    if (target.color.name[0] == 0 || fromSpot) autoNameDuotoneInk(params, static_cast<size_t>(ink));
    target.color.color = picked;
    // Flags and link have to go as well, or the next refresh would put the old custom colour back
    // over the picked one.
    target.color.flags = 0;
    target.color.customColor = nullptr;
  }
  target.enabled = 1;
  selectedInk = ink;
  selectedPoint = -1;
  showSelectedPoint(dialog);
  redrawDialogItems(dialog);
  if (SAdjustmentDlg* dlg = adjusterDialogOf(dialog))
    if (ADMItemRef list = dlg->item(di::kInks)) admItemSuite->SendNotify(list, kUserChanged);
  return true;
}

namespace {

constexpr int32_t kNameLayout = 16112;
constexpr const char* kNameDialog = "Tintwell ColorOptionsDLOG";
constexpr int32_t kNameField = 3, kNameWarningIcon = 6, kNameWarning = 7;
constexpr const char* kNameNeeded = "Color names must include at least one non-space character.";

struct NameEdit {
  // Points at the live name, which is written only when OK is pressed.
  char16_t* name;  // the ink's buffer of kColorNameUnits units
};

// True for an empty string as well. The no-break space counts as white space, while other Unicode
// spaces count as characters.
bool spaceOnly(const char16_t* text) {
  for (const char16_t* c = text; *c != 0; ++c)
    if (*c != u' ' && *c != u'\t' && *c != u'\n' && *c != u'\r' && *c != 0x00A0) return false;
  return true;
}

// The warning shows, and OK is off, while the name has no character but white space.
void checkName(ADMDialogRef dialog) {
  // One unit longer than the length asked for and zeroed, so spaceOnly finds an end even if the
  // field fills it.
  char16_t typed[kColorNameUnits + 1] = {};
  if (ADMItemRef field = admDialogSuite->GetItem(dialog, kNameField))
    admItemSuite->GetTextW(field, typed, static_cast<int32_t>(kColorNameUnits));
  const bool empty = spaceOnly(typed);
  if (ADMItemRef w = admDialogSuite->GetItem(dialog, kNameWarning)) {
    admItemSuite->SetText(w, empty ? kNameNeeded : "");
    admItemSuite->Show(w, empty ? 1 : 0);
  }
  if (ADMItemRef icon = admDialogSuite->GetItem(dialog, kNameWarningIcon))
    admItemSuite->Show(icon, empty ? 1 : 0);
  if (ADMItemRef ok = admDialogSuite->GetItem(dialog, 1)) admItemSuite->Enable(ok, empty ? 0 : 1);
}

void nameFieldNotify(ADMItemRef item, ADMNotifierRef notifier) {
  // The default handling comes first, then the field is read and the warning and OK button are
  // brought up to date.
  admItemSuite->DefaultNotify(item, notifier);
  checkName(admItemSuite->GetDialog(item));
}

void nameOkNotify(ADMItemRef item, ADMNotifierRef notifier) {
  ADMDialogRef dialog = admItemSuite->GetDialog(item);
  auto* edit = reinterpret_cast<NameEdit*>(admDialogSuite->GetUserData(dialog));
  if (edit != nullptr)
    if (ADMItemRef field = admDialogSuite->GetItem(dialog, kNameField)) {
      char16_t typed[kColorNameUnits] = {};
      admItemSuite->GetTextW(field, typed, static_cast<int32_t>(kColorNameUnits));
      // The name is copied before the default handling of OK. The whole buffer is copied, so no
      // part of a longer old name remains, and the last unit is forced to zero to keep the name
      // terminated.
      std::copy(std::begin(typed), std::end(typed), edit->name);
      edit->name[kColorNameUnits - 1] = 0;
    }
  admItemSuite->DefaultNotify(item, notifier);
}

ADMErr initNameDialog(ADMDialogRef dialog) {
  auto* edit = reinterpret_cast<NameEdit*>(admDialogSuite->GetUserData(dialog));
  if (ADMItemRef field = admDialogSuite->GetItem(dialog, kNameField)) {
    // One unit fewer than the buffer holds, which leaves room for the terminating zero.
    admItemSuite->SetMaxTextLength(field, static_cast<int32_t>(kColorNameUnits - 1));
    if (edit != nullptr) admItemSuite->SetTextW(field, edit->name);
    admItemSuite->Activate(field, 1);
    admItemSuite->SelectAll(field);
    admItemSuite->SetNotifyProc(field, nameFieldNotify);
  }
  if (ADMItemRef ok = admDialogSuite->GetItem(dialog, 1))
    admItemSuite->SetNotifyProc(ok, nameOkNotify);
  // Checked once at the start too, so an ink without a name opens with the warning shown and OK
  // disabled.
  checkName(dialog);
  return 0;
}

}  // namespace

bool SDuotone::editInkName(AdjusterDialog, int32_t ink) {
  // edit lives on the stack, which is enough because the call returns only after the modal dialog
  // has closed. True means that it was closed with item 1, the OK button; otherwise the name is
  // unchanged.
  NameEdit edit{params.inks[static_cast<size_t>(ink)].color.name};
  return Eve::runModalLayout(context().self, kNameDialog, kNameLayout, initNameDialog,
                             reinterpret_cast<intptr_t>(&edit)) == 1;
}

}  // namespace tintwell
