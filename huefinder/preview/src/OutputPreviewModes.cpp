// The three modes that share the dialog's area: a mode laid out and switched to, and the
// changes of the Overprint and Ink Coverage items.
#include "OutputPreviewDialog_p.h"

#include <algorithm>
#include <vector>

namespace huefinder::opdialog {

namespace {

std::vector<PlacedItem>& placedItems(SOutputPreview& p) { return p.dialog.placed; }

// Offsets the rectangle recorded in `at`, not the item's current bounds, so switching modes
// repeatedly never adds up the shifts.
void moveTo(ADMDialogRef dialog, int32_t id, int32_t dy, const ADMRect& at) {
  if (ADMItemRef i = itemOf(dialog, id)) {
    const ADMRect r{at.left, at.top + dy, at.right, at.bottom + dy};
    admItemSuite->SetBoundsRect(i, &r);
  }
}

// The copy menu is kept out because placeOptionButton positions it from its cluster, and
// modeChanged names it separately when showing items.
bool inCoveragePane(int32_t id) { return id >= 101 && id <= 142 && id != opitem::kCopyMenu; }

bool inSeparationsPane(int32_t id) { return id == opitem::kInkList || id == opitem::kGenerate; }

bool inOverprintPane(int32_t id) { return id >= 151 && id <= 157; }

// The option button at the top right of a cluster.
void placeOptionButton(ADMDialogRef dialog, int32_t id, int32_t cluster) {
  // A cluster with right edge 300 and top 50 puts the button at left 270, top 48, right 292,
  // bottom 69.
  const ADMRect c = boundsOf(dialog, cluster);
  const ADMRect r{c.right - 8 - 22, c.top - 2, c.right - 8, c.top - 2 + 21};
  if (ADMItemRef i = itemOf(dialog, id)) admItemSuite->SetBoundsRect(i, &r);
}

// Works from top to bottom, since each step reads bounds set by the one before: separations items,
// mode cluster, coverage items, option buttons, then the dialog's height. Item visibility must be
// settled first, because a visible warning text counts towards the height.
void layOutMode(ADMDialogRef dialog, SOutputPreview& p, int m) {
  const ADMRect overprintTop = boundsOf(dialog, 151);
  const int32_t paneTop = overprintTop.top;
  // INT32_MAX loses to any real top. If a pane has no items it stays, but then no item is moved by
  // it either, as both loops use the same test.
  int32_t separationsTop = INT32_MAX, coverageTop = INT32_MAX;
  for (const PlacedItem& pl : placedItems(p)) {
    if (inSeparationsPane(pl.id)) separationsTop = (std::min)(separationsTop, pl.at.top);
    if (inCoveragePane(pl.id)) coverageTop = (std::min)(coverageTop, pl.at.top);
  }
  // Quick Separations in the overprint controls' place.
  for (const PlacedItem& pl : placedItems(p))
    if (inSeparationsPane(pl.id)) moveTo(dialog, pl.id, paneTop - separationsTop, pl.at);
  // The mode's lowest item decides how far down the mode cluster reaches. It is measured after the
  // separations items have moved, as in mode 0 it is one of them.
  const int32_t last = m == 0 ? opitem::kGenerate : m == 1 ? opitem::kDim : opitem::kZoom;
  const ADMRect lastRect = boundsOf(dialog, last);
  ADMRect cluster = boundsOf(dialog, opitem::kModeCluster);
  cluster.bottom = lastRect.bottom + 12;
  if (ADMItemRef c = itemOf(dialog, opitem::kModeCluster)) admItemSuite->SetBoundsRect(c, &cluster);
  // Ink Coverage below the mode cluster.
  for (const PlacedItem& pl : placedItems(p))
    if (inCoveragePane(pl.id)) moveTo(dialog, pl.id, cluster.bottom + 12 - coverageTop, pl.at);
  // Both buttons hang on their cluster's current bounds, so they are placed only after the moves
  // above.
  placeOptionButton(dialog, opitem::kPresetsMenu, opitem::kInksCluster);
  placeOptionButton(dialog, opitem::kCopyMenu, opitem::kCoverageCluster);
  // The height must cover the lowest of several things: the coverage cluster in mode 2 or the mode
  // cluster otherwise, the Done item, and the warning text when it is visible.
  int32_t bottom = m == 2 ? boundsOf(dialog, opitem::kCoverageCluster).bottom : cluster.bottom;
  bottom = (std::max)(bottom, boundsOf(dialog, opitem::kDone).bottom);
  if (ADMItemRef w = itemOf(dialog, opitem::kWarningText);
      w != nullptr && admItemSuite->IsVisible(w))
    bottom = (std::max)(bottom, boundsOf(dialog, opitem::kWarningText).bottom);
  ADMRect d{};
  admDialogSuite->GetLocalRect(dialog, &d);
  d.bottom = d.top + bottom + 12;
  admDialogSuite->SetLocalRect(dialog, &d);
}

}  // namespace

// Sets visibility before calling layOutMode, which asks whether the warning text is visible, and
// builds the preview only once the items are in place. Mode 0 is Quick Separations, 1 the
// overprint controls and 2 Ink Coverage.
void modeChanged(ADMDialogRef dialog, SOutputPreview& p, int m) {
  p.dialog.shownMode = m;
  for (const PlacedItem& pl : placedItems(p)) {
    if (inOverprintPane(pl.id)) showItem(dialog, pl.id, m == 1);
    if (inSeparationsPane(pl.id)) showItem(dialog, pl.id, m == 0);
    if (inCoveragePane(pl.id) || pl.id == opitem::kPresetsMenu || pl.id == opitem::kCopyMenu)
      showItem(dialog, pl.id, m == 2);
  }
  // Only composite levels are held against the profile. The 0.001 absorbs rounding: with a profile
  // level of 3.35, 3.3505 raises no warning but 3.36 does.
  const bool composite = p.selectedInk() < 0;
  for (int i = 1; i <= 4; ++i)
    showItem(dialog, opitem::levelWarning(i),
             m == 2 && composite &&
                 shownSet(p).levels[i - 1] - 0.001 >
                     p.levelsOfProfile()[static_cast<size_t>(i - 1)]);
  // Quick Separations needs the view's overprint preview.
  int16_t style = 0;
  // A style that cannot be read counts as no reason to warn, so the warning appears only when the
  // host reports overprint preview as off.
  const bool previewOff = m == 0 && sAIDocumentView != nullptr &&
                          sAIDocumentView->GetDocumentViewStyle(frontView(), &style) == 0 &&
                          (style & kOverprintPreviewStyle) == 0;
  if (ADMItemRef w = itemOf(dialog, opitem::kWarningText)) {
    if (previewOff) {
      admItemSuite->SetTextW(w, singleString(kWarningString).c_str());
      ADMRect r{};
      admItemSuite->GetBoundsRect(w, &r);
      // The text gets a fixed height of 300 below its top, and layOutMode then stretches the
      // dialog to hold it.
      r.bottom = r.top + 300;
      admItemSuite->SetBoundsRect(w, &r);
    }
    admItemSuite->Show(w, previewOff ? 1 : 0);
  }
  showItem(dialog, opitem::kWarningImage, previewOff);
  showItem(dialog, opitem::kWarningMore, false);
  layOutMode(dialog, p, m);
  p.buildModePreview(static_cast<OutputPreviewMode>(m));
  // With no channels measured yet the table is left alone, and the next mode change tests again.
  if (!p.dialog.coverageTableFilled && !p.measurement().channels.empty())
    fillCoverageTable(dialog, p);
  if (m == 0) fillInkList(dialog, p);
  if (m == 2) showInkLevelSet(dialog, p);
}

// The heat map drawn again for the shown set.
void refreshHeatMap(ADMDialogRef dialog, SOutputPreview& p, bool revert) {
  // Undoing first keeps a new map from being drawn over the previous one. `revert` is false when
  // coverageChanged has already undone it, which avoids a second undo. Without coverage data the
  // document is only redrawn.
  if (ADMItemRef ramp = itemOf(dialog, opitem::kRamp)) admItemSuite->Invalidate(ramp);
  if (revert && sAIUndo != nullptr) sAIUndo->UndoChanges();
  if (!p.measurement().coverage.empty())
    drawCoverageHeatMap(p, shownSet(p), p.settings().inkLevels.blend != 0);
  redraw();
}

void overprintChanged(ADMDialogRef dialog, SOutputPreview& p, int32_t id) {
  // The current preview is undone before any setting changes, so the one built at the end starts
  // from the unmarked document.
  if (sAIUndo != nullptr) sAIUndo->UndoChanges();
  redraw();
  OutputPreviewSettings& s = p.settings();
  if (id == opitem::kDim) {
    // The field holds a percentage and the setting a fraction: 25 is stored as 0.25.
    if (ADMItemRef dim = itemOf(dialog, opitem::kDim))
      s.dim = static_cast<double>(admItemSuite->GetFloatValue(dim)) * 0.01;
  }
  // Loaded with the present colour because recordToComponents may write nothing; a swatch of
  // another colour kind then leaves the setting unchanged. The white overprint colour below works
  // the same way.
  double v[4] = {s.overprintColor[0], s.overprintColor[1], s.overprintColor[2],
                 s.overprintColor[3]};
  recordToComponents(p.dialog.overprintSwatches[0], v);
  s.overprintColor = {v[0], v[1], v[2], v[3]};
  double w[4] = {s.overprintWhiteColor[0], s.overprintWhiteColor[1], s.overprintWhiteColor[2],
                 s.overprintWhiteColor[3]};
  recordToComponents(p.dialog.overprintSwatches[1], w);
  s.overprintWhiteColor = {w[0], w[1], w[2], w[3]};
  p.buildModePreview(OutputPreviewMode::Overprint);
}

// Ink Coverage items: true when the heat map is to be drawn again (`revert` false when the
// change already reverted).
bool coverageChanged(ADMDialogRef dialog, SOutputPreview& p, int32_t id, bool& revert) {
  // Only the inks popup sets this to false, as it alone undoes the drawn map itself.
  revert = true;
  InkLevelSet& set = shownSet(p);
  for (int i = 1; i <= 4; ++i) {
    if (id != opitem::levelEdit(i)) continue;
    ADMItemRef edit = itemOf(dialog, id);
    if (edit == nullptr) return false;
    setLevelFromEdit(set, i, admItemSuite->GetFloatValue(edit));
    // The neighbouring fields' limits follow the new value, which keeps the levels rising: a value
    // of 300 caps the field before at 299.9 and starts the field after at 300.1.
    const LevelEditRange r = levelEditRange(set, i);
    if (i > 1)
      if (ADMItemRef before = itemOf(dialog, opitem::levelEdit(i - 1)))
        admItemSuite->SetMaxFloatValue(before, static_cast<float>(r.value - 0.1));
    if (i < 4)
      if (ADMItemRef after = itemOf(dialog, opitem::levelEdit(i + 1)))
        admItemSuite->SetMinFloatValue(after, static_cast<float>(r.value + 0.1));
    if (p.selectedInk() < 0)
      showItem(dialog, opitem::levelWarning(i),
               set.levels[i - 1] - 0.001 > p.levelsOfProfile()[static_cast<size_t>(i - 1)]);
    return true;
  }
  // There are five swatches to four level fields, since four levels divide the range into five
  // bands; hence the start at 0.
  for (int i = 0; i <= 4; ++i) {
    if (id != opitem::levelSwatch(i)) continue;
    recordToComponents(p.dialog.levelSwatches[static_cast<size_t>(i)], set.colours[i]);
    return true;
  }
  switch (id) {
    case opitem::kBlend:
      if (ADMItemRef b = itemOf(dialog, id))
        p.settings().inkLevels.blend = admItemSuite->GetBooleanValue(b) != 0 ? 1 : 0;
      return true;
    // Always writes the composite set. The warnings can be cleared without a comparison, because
    // each level now equals the profile's.
    case opitem::kBaseOnProfile: {
      InkLevelSet& composite = p.settings().inkLevels.composite;
      for (int i = 0; i < 4; ++i) composite.levels[i] = p.levelsOfProfile()[static_cast<size_t>(i)];
      showInkLevelSet(dialog, p);
      for (int i = 1; i <= 4; ++i) showItem(dialog, opitem::levelWarning(i), false);
      return true;
    }
    case opitem::kUnitsPopup: {
      const int32_t index = chosenIndex(itemOf(dialog, id));
      // An index out of range leaves the unit and the stored preference alone, yet still asks for
      // a redraw.
      if (index < 0 || index > 4) return true;
      p.dialog.unitIndex = index;
      setUnitSuffix(p);
      if (sAIPreference != nullptr)
        sAIPreference->PutIntegerPreference(kCoverageSection, kUnitsKey, areaUnit(index).code);
      showTotals(dialog, p);
      return true;
    }
    case opitem::kInksPopup: {
      // Entry 0 is the composite (-1) and entry 1 is ink 0. With nothing chosen the result is -2,
      // which the next test rejects.
      const int32_t ink = chosenIndex(itemOf(dialog, id)) - 1;
      if (ink == p.selectedInk() || ink < -1) return false;
      // The level fields need refilling only when crossing between composite and single ink, as
      // going from one ink to another keeps the same set.
      const bool kindChanged = (ink < 0) != (p.selectedInk() < 0);
      p.setSelectedInk(ink);
      if (kindChanged) showInkLevelSet(dialog, p);
      // The drawn map is taken out of the document before the new measurement is made.
      if (sAIUndo != nullptr) sAIUndo->UndoChanges();
      redraw();
      measureInkCoverage(p, ink, false);
      if (ADMItemRef b = itemOf(dialog, opitem::kBaseOnProfile))
        admItemSuite->Enable(b, ink < 0 ? 1 : 0);
      revert = false;
      return true;
    }
    case opitem::kPresetsMenu: {
      // Entries 0 and 1 are commands; those from kPresetEntries on are presets, counted from 0
      // after subtracting it. Only a loaded preset can ask for a redraw.
      const int32_t entry = chosenIndex(itemOf(dialog, id));
      if (entry == 0) savePreset(dialog, p);
      if (entry == 1) managePresets(dialog, p);
      if (entry < kPresetEntries) return false;
      return loadPreset(dialog, p, static_cast<size_t>(entry - kPresetEntries));
    }
    case opitem::kCopyMenu: {
      // The three flags choose percentages, areas and units. Entry 3 gives true, false, false:
      // percentages without units; entry 4 gives false, true, true: areas with units.
      const int32_t entry = chosenIndex(itemOf(dialog, id));
      // Copy All, All (no Units), Percentage, Percentage (no Units), Area, Area (no Units).
      if (entry >= 0 && entry < 6)
        copyInkCoverageToClipboard(dialog, p, entry < 4, entry < 2 || entry >= 4, entry % 2 == 0);
      return false;
    }
    default: return false;
  }
}

// Only the top left corner is stored, since layOutMode works out the height anew for each mode.
void storeDialogPosition(ADMDialogRef dialog, SOutputPreview& p) {
  if (sAIPreference == nullptr) return;
  ADMRect r{};
  admDialogSuite->GetBoundsRect(dialog, &r);
  sAIPreference->PutPointPreference(
      p.commandName(), "dlgPos",
      HostPrefPoint{static_cast<double>(r.left), static_cast<double>(r.top)});
}

}  // namespace huefinder::opdialog
