// Distribute to Grid from the SnapActs panel: its dialog with the preview, the recorded
// event and its playback.
#include "SnapActsPanel_p.h"

namespace tracewise::snapactspanel {

// The run comes before the recording because it settles grid_: the dialog's values after OK, or
// the stored preferences with the two carried-over switches after Cancel.
void SnapActs::runAndRecordDistributeToGrid() {
  runDistributeToGrid(true);
  // Recorded whenever the host records, also after Cancel or with too few objects.
  record(kGridEvent, kGridCode, [this](HostActionParamValue v) { recordGrid(v, grid_); });
}

// Orientation and stacking are written twice, as text and as a number. playGrid reads the numbers,
// so the wording can change without affecting playback, but the keys and numbers cannot.
void SnapActs::recordGrid(HostActionParamValue v, const DistributeToGridSettings& s) {
  static constexpr const char* kStacking[] = {"Upwards by Row", "Upwards by Column",
                                              "Downwards by Row", "Downwards by Column"};
  const auto* a = sAIActionManager;
  a->SetBoolean(v, hostActionCode("fxsp"), s.fixedSpacing != 0);
  a->SetBoolean(v, hostActionCode("pbds"), s.usePreviewBounds != 0);
  a->SetInteger(v, hostActionCode("cols"), s.columnCount);
  a->SetInteger(v, hostActionCode("rows"), s.rowCount);
  // One key serves both distances. Which one it means depends on "fxsp", so playback has to read
  // that flag first.
  a->SetUnitReal(v, hostActionCode("spac"), kUnitPixels,
                 s.fixedSpacing != 0 ? s.fixedDistance : s.gapDistance);
  a->SetString(v, hostActionCode("ornt"), orientationName(s.orientation));
  a->SetInteger(v, hostActionCode("ortv"), s.orientation);
  a->SetString(v, hostActionCode("stck"), kStacking[std::clamp(s.stackingOrder, 0, 3)]);
  a->SetInteger(v, hostActionCode("stkv"), s.stackingOrder);
  // Lines shown just while previewing (1) are recorded as false, since they are not part of the
  // result.
  a->SetBoolean(v, hostActionCode("gdln"), s.gridLines == 2);
  char16_t name[256] = {};
  pluginbase::formatTintSuffix(s.gridLinesColor, name);
  char text[512] = {};
  pluginbase::toPlatformText(name, text, sizeof text);
  a->SetString(v, hostActionCode("colr"), text);
  // The colour is stored as the raw bytes of the structure, so a change to its layout affects
  // events that were recorded earlier.
  a->SetRawData(v, hostActionCode("scol"), sizeof s.gridLinesColor, &s.gridLinesColor);
  a->SetUnitReal(v, hostActionCode("wght"), kUnitPixels, s.gridLinesWeight);
  a->SetBoolean(v, hostActionCode("occo"), s.occupiedCellsOnly != 0);
  a->SetBoolean(v, hostActionCode("grup"), s.groupGridLines != 0);
  // The line details are still recorded without grid lines, but are hidden from the displayed
  // parameters.
  for (uint32_t key : {hostActionCode("colr"), hostActionCode("wght"), hostActionCode("occo"),
                       hostActionCode("grup")})
    a->SetValueVisible(v, key, s.gridLines == 2);
}

// Replays an event by overwriting grid_ for the length of the run and restoring it afterwards, so
// playback leaves the panel's settings unchanged. A key that is missing or cannot be read keeps
// the value grid_ already had.
void SnapActs::playGrid(HostActionParamValue v) {
  const auto* a = sAIActionManager;
  const DistributeToGridSettings kept = grid_;
  DistributeToGridSettings& s = grid_;
  HostBool b = 0;
  int32_t i = 0;
  double x = 0;
  uint32_t unit = 0, size = 0;
  if (a->GetBoolean(v, hostActionCode("fxsp"), &b) == 0) s.fixedSpacing = b != 0;
  if (a->GetBoolean(v, hostActionCode("pbds"), &b) == 0) s.usePreviewBounds = b != 0;
  if (a->GetInteger(v, hostActionCode("cols"), &i) == 0) s.columnCount = i;
  if (a->GetInteger(v, hostActionCode("rows"), &i) == 0) s.rowCount = i;
  if (a->GetUnitReal(v, hostActionCode("spac"), &unit, &x) == 0)
    (s.fixedSpacing != 0 ? s.fixedDistance : s.gapDistance) = x;
  if (a->GetInteger(v, hostActionCode("ortv"), &i) == 0) s.orientation = i;
  if (a->GetInteger(v, hostActionCode("stkv"), &i) == 0) s.stackingOrder = i;
  if (a->GetBoolean(v, hostActionCode("gdln"), &b) == 0) s.gridLines = b != 0 ? 2 : 0;
  // The size must match before the bytes are read into the structure; otherwise the current colour
  // stays. The read goes to a local variable, so a failed one cannot leave half a colour in the
  // settings.
  if (a->GetRawDataSize(v, hostActionCode("scol"), &size) == 0 && size == sizeof s.gridLinesColor) {
    ParamColor colour;
    if (a->GetRawData(v, hostActionCode("scol"), size, &colour) == 0)
      s.gridLinesColor = playedBackColor(colour);
  }
  if (a->GetUnitReal(v, hostActionCode("wght"), &unit, &x) == 0) s.gridLinesWeight = x;
  if (a->GetBoolean(v, hostActionCode("occo"), &b) == 0) s.occupiedCellsOnly = b != 0;
  if (a->GetBoolean(v, hostActionCode("grup"), &b) == 0) s.groupGridLines = b != 0;
  // Recorded numbers can lie outside the ranges, and the run without a dialog does not clamp them
  // itself.
  s.clamp();
  runDistributeToGrid(false);
  grid_ = kept;
}

// Serves both the dialog and playback. The interactive path edits gridWorking_ and copies it to
// grid_ after OK, while playback uses grid_ as playGrid filled it. Both finish with one real
// application of the settings.
void SnapActs::runDistributeToGrid(bool interactive) {
  // The stored settings follow the preferences; the two switches without one are ours.
  const int32_t occupied = grid_.occupiedCellsOnly, group = grid_.groupGridLines;
  if (interactive) {
    grid_ = gridSettingsFromPreferences(p_.preferences);
    grid_.occupiedCellsOnly = occupied;
    grid_.groupGridLines = group;
  }
  gridObjects_ = collectGridObjects();
  // Too few objects end the run before the dialog opens, though grid_ has already been refreshed
  // from the preferences.
  if (gridObjects_.size() < 2) return;
  if (interactive) {
    gridWorking_ = grid_;
    // A plain colour is converted to the document's colour model before editing, while a custom
    // colour is left as it is. This touches the working copy, so Cancel drops the conversion.
    if (!gridWorking_.gridLinesColor.hasCustomColor()) {
      if (pluginbase::colorEnvironment().documentColorModel == 1)
        gridWorking_.gridLinesColor.toRGB();
      else gridWorking_.gridLinesColor.toCMYK();
    }
    // Must be cleared before the dialog opens, because initGrid shows a preview at once and that
    // begins by undoing an earlier one.
    gridPreviewShown_ = false;
    const int32_t answer =
        Eve::runModalLayout(p_.pluginRef, "UTDistributeToGridDLOG", 16128, &SnapActs::initGrid,
                            reinterpret_cast<intptr_t>(this));
    // The preview is undone however the dialog closed.
    undoGridPreview();
    // Ends the silent state that initGrid switched on, after the preview has been undone and
    // before the real change is made.
    if (sAIUndo != nullptr) sAIUndo->SetSilent(0);
    // An answer other than 1 leaves both grid_ and the stored preferences without the dialog's
    // edits.
    if (answer != 1) return;
    grid_ = gridWorking_;
    storeGridSettings(grid_, p_.preferences);
  }
  if (sAIUndo != nullptr) sAIUndo->SetSilent(0);
  // A copy is changed here, so grid_ and the preferences keep the preview setting for the next
  // time.
  DistributeToGridSettings final = grid_;
  // Lines only while previewing never reach the result.
  if (final.gridLines == 1) final.gridLines = 0;
  applyDistributeToGrid(final, gridObjects_, gridBounds_);
  pluginbase::showHelpTopic("twcd3:e0c629d1-67eb-401d-bc0a-6ee0d1f5b0d0");
  pluginbase::setUndoRedoNames("Distribute to Grid");
}

// The flag makes repeated calls harmless: without a preview on show, UndoChanges is not called and
// no other change is taken back.
void SnapActs::undoGridPreview() {
  if (!gridPreviewShown_) return;
  if (sAIUndo != nullptr) sAIUndo->UndoChanges();
  gridPreviewShown_ = false;
  redraw();
}

// The old preview goes first, so that the objects are measured at their original places and not
// where the last preview put them. That also holds when previews are switched off, which leaves
// the art as it was.
void SnapActs::showGridPreview() {
  undoGridPreview();
  if (!p_.preferences.UTDTGPreview) return;
  applyDistributeToGrid(gridWorking_, gridObjects_, gridBounds_);
  gridPreviewShown_ = true;
  if (sAIDocument != nullptr) sAIDocument->SyncDocument();
  redraw();
}

// Updates the items that depend on other values. The grid is too small when it has fewer cells
// than objects, as with 2 by 2 for 5; then item 99 is shown and item 11, which fits the grid, is
// enabled.
void SnapActs::showGridItems(ADMDialogRef d, const DistributeToGridSettings& s, size_t objects) {
  const bool small =
      static_cast<int64_t>(s.columnCount) * s.rowCount < static_cast<int64_t>(objects);
  if (ADMItemRef i = itemOf(d, 99)) admItemSuite->Show(i, small);
  if (ADMItemRef i = itemOf(d, 11)) admItemSuite->Enable(i, small);
  for (int32_t id : {20, 21, 22, 23, 24})
    if (ADMItemRef i = itemOf(d, id)) admItemSuite->Show(i, s.gridLines != 0);
  // Grouping applies to lines that remain in the result, so its box needs the value 2, while the
  // other line items also appear for 1.
  if (ADMItemRef i = itemOf(d, 25)) admItemSuite->Show(i, s.gridLines == 2);
}

// One field shows either distance, so its value and tip have to be renewed whenever the spacing
// mode changes. Values are multiplied by the document scale for display: a stored 36 at scale 2
// shows as 72, and notifyGrid divides by the scale again.
void SnapActs::showGridDistance(ADMDialogRef d) {
  ADMItemRef i = itemOf(d, 13);
  if (i == nullptr) return;
  const bool fixed = gridWorking_.fixedSpacing != 0;
  admItemSuite->SetRealValue(i, (fixed ? gridWorking_.fixedDistance : gridWorking_.gapDistance) *
                                    p_.documentScale);
  admItemSuite->SetTipString(
      i, fixed ? "The distance which separates each grid cell center (i.e., cell size)"
               : "The extra distance between rows and columns after they have been set to "
                 "their minimum size");
}

// The dialog's user data is the panel object that runDistributeToGrid passed in. The items are
// filled from gridWorking_, the handlers are attached next, and the first preview comes last.
ADMErr SnapActs::initGrid(ADMDialogRef d) {
  auto* self = reinterpret_cast<SnapActs*>(admDialogSuite->GetUserData(d));
  if (self == nullptr) return 0;
  const DistributeToGridSettings& s = self->gridWorking_;
  const double scale = self->p_.documentScale;
  const auto tip = [d](int32_t id, const char* text) {
    if (ADMItemRef i = itemOf(d, id)) admItemSuite->SetTipString(i, text);
  };
  const auto boolean = [d](int32_t id, bool on) {
    if (ADMItemRef i = itemOf(d, id)) admItemSuite->SetBooleanValue(i, on);
  };
  const auto popup = [d](int32_t id, int32_t index) {
    if (ADMItemRef i = itemOf(d, id))
      if (ADMEntryRef e = admListSuite->IndexEntry(admItemSuite->GetList(i), index))
        admEntrySuite->Select(e, 1);
  };
  boolean(4, s.fixedSpacing != 0);
  boolean(5, s.fixedSpacing == 0);
  tip(4, "Grid cells will be square and remain a fixed distance apart");
  tip(5,
      "Grid cells will be the minimum size necessary to fit all artwork plus an additional "
      "distance apart");
  boolean(6, s.usePreviewBounds != 0);
  tip(6, "Overrides the general Illustrator preference of the same name");
  for (const auto& [id, value] : {std::pair{8, s.columnCount}, std::pair{10, s.rowCount}})
    if (ADMItemRef i = itemOf(d, id)) {
      admItemSuite->SetMinIntValue(i, 1);
      admItemSuite->SetMaxIntValue(i, 1000);
      admItemSuite->SetIntValue(i, value);
    }
  tip(8, "The number of columns in the grid");
  tip(10, "The number of rows in the grid");
  tip(11, "Auto-size the grid to accommodate all selected objects");
  if (ADMItemRef i = itemOf(d, 13)) {
    configureUnitItem(i, 1);
    admItemSuite->SetPrecision(i, 4);
    admItemSuite->SetMinFloatValue(i, 0);
    // The limit is scaled like the value, so the stored distance keeps its range of 0 to 4000 at
    // every document scale.
    admItemSuite->SetMaxFloatValue(i, static_cast<float>(4000 * scale));
  }
  self->showGridDistance(d);
  if (ADMItemRef i = itemOf(d, 15)) {
    // The nine pictures have consecutive IDs in orientation order, and trackOrientation relies on
    // the same numbering.
    admItemSuite->SetPictureID(i, kOrientationPicture + std::clamp(s.orientation, 0, 8), nullptr);
    admItemSuite->SetTrackProc(i, &SnapActs::trackOrientation);
  }
  tip(15, "The positioning of each art object within its grid cell");
  popup(17, s.stackingOrder);
  tip(17, "How the grid is filled with the art objects");
  popup(19, s.gridLines);
  tip(19, "Whether to show lines between each grid cell or not");
  if (ADMItemRef i = itemOf(d, 21)) {
    // The swatch item receives the address of the working colour, so gridWorking_ has to stay in
    // place for as long as the dialog is open.
    installColorSwatchItem(i, &self->gridWorking_.gridLinesColor);
    char16_t name[256] = {};
    pluginbase::formatTintSuffix(s.gridLinesColor, name);
    char text[512] = {};
    pluginbase::toPlatformText(name, text, sizeof text);
    admItemSuite->SetTipString(i, text);
  }
  if (ADMItemRef i = itemOf(d, 23)) {
    configureStrokeUnitItem(i, weightIncrementScale(s.gridLinesWeight));
    admItemSuite->SetMinFloatValue(i, 0.000999f);
    admItemSuite->SetMaxFloatValue(i, 1000);
    admItemSuite->SetRealValue(i, s.gridLinesWeight * scale);
  }
  tip(23, "The stroke weight of the grid lines");
  boolean(24, s.occupiedCellsOnly != 0);
  tip(24, "When enabled, only cells which have art in them will include grtid lines");
  boolean(25, s.groupGridLines != 0);
  tip(25, "When enabled, all grid lines will be grouped together");
  boolean(98, self->p_.preferences.UTDTGPreview);
  // Attached after the starting values are set, so filling the items above cannot reach notifyGrid
  // and build previews too early.
  for (int32_t id : {1, 4, 5, 6, 8, 10, 11, 13, 15, 17, 19, 21, 23, 24, 25, 98})
    if (ADMItemRef i = itemOf(d, id)) admItemSuite->SetNotifyProc(i, &SnapActs::notifyGrid);
  showGridItems(d, s, self->gridObjects_.size());
  restoreDialogPosition(d, kGridPositionKey);
  // Silent mode is switched on before the first preview; runDistributeToGrid switches it off again
  // after the dialog.
  if (sAIUndo != nullptr) sAIUndo->SetSilent(1);
  self->showGridPreview();
  return 0;
}

// A press picks one of nine fields in the picture. In an item 48 by 48, each third is 16, so a
// press at (20, 40) gives column 1, row 2 and orientation 2 * 3 + 1 = 7, "Bottom Middle".
ADMBoolean SnapActs::trackOrientation(ADMItemRef item, ADMTrackerRef tracker) {
  constexpr int32_t kMouseDown = 1;
  if (admItemSuite->IsEnabled(item) && admTrackerSuite->GetAction(tracker) == kMouseDown) {
    ADMPoint at{};
    admTrackerSuite->GetPoint(tracker, &at);
    ADMRect r{};
    admItemSuite->GetLocalRect(item, &r);
    // At least 1, so that a very small item does not lead to a division by zero.
    const int32_t w = std::max(1, (r.right - r.left) / 3), h = std::max(1, (r.bottom - r.top) / 3);
    // The clamp catches the pixels left over by the division: in a width of 50, position 49 gives
    // 49 / 16 = 3, which becomes 2.
    const int32_t column = std::clamp(at.h / w, 0, 2), row = std::clamp(at.v / h, 0, 2);
    admItemSuite->SetPictureID(item, kOrientationPicture + row * 3 + column, nullptr);
    if (auto* self = reinterpret_cast<SnapActs*>(
            admDialogSuite->GetUserData(admItemSuite->GetDialog(item)))) {
      self->gridWorking_.orientation = row * 3 + column;
      self->showGridPreview();
    }
  }
  return admItemSuite->DefaultTrack(item, tracker);
}

// Carries a changed item into gridWorking_, updates the items that depend on it and renews the
// preview. Nothing here writes to grid_, so the edits take effect after OK.
void SnapActs::notifyGrid(ADMItemRef item, ADMNotifierRef n) {
  admItemSuite->DefaultNotify(item, n);
  ADMDialogRef d = admItemSuite->GetDialog(item);
  auto* self = reinterpret_cast<SnapActs*>(admDialogSuite->GetUserData(d));
  if (self == nullptr) return;
  DistributeToGridSettings& s = self->gridWorking_;
  const double scale = self->p_.documentScale;
  const size_t objects = self->gridObjects_.size();
  if (admNotifierSuite->IsNotifierType(n, pi::kUserChanged)) {
    // A missing item counts as 1, the smallest valid number of columns or rows.
    const auto count = [d](int32_t id) {
      ADMItemRef i = itemOf(d, id);
      return i != nullptr ? admItemSuite->GetIntValue(i) : 1;
    };
    switch (admItemSuite->GetID(item)) {
      // OK stores the dialog's position and returns without a new preview, which would be undone
      // right after closing.
      case 1: storeDialogPosition(d, kGridPositionKey); return;
      case 4:
      case 5:
        // Both radio buttons are handled by reading item 4, whichever of them was pressed.
        if (ADMItemRef i = itemOf(d, 4)) s.fixedSpacing = admItemSuite->GetBooleanValue(i) ? 1 : 0;
        self->showGridDistance(d);
        break;
      case 6: s.usePreviewBounds = admItemSuite->GetBooleanValue(item) ? 1 : 0; break;
      case 8:
      case 10:
        s.columnCount = std::clamp(count(8), 1, 1000);
        s.rowCount = std::clamp(count(10), 1, 1000);
        showGridItems(d, s, objects);
        break;
      case 11:
        // fitGrid changes both counts in place. They are then written back to their fields, and
        // the warning is brought up to date.
        fitGrid(static_cast<int32_t>(objects), qxshared::keyDown(VK_SHIFT),
                qxshared::keyDown(VK_MENU), s.columnCount, s.rowCount);
        if (ADMItemRef i = itemOf(d, 8)) admItemSuite->SetIntValue(i, s.columnCount);
        if (ADMItemRef i = itemOf(d, 10)) admItemSuite->SetIntValue(i, s.rowCount);
        showGridItems(d, s, objects);
        break;
      case 13:
        (s.fixedSpacing != 0 ? s.fixedDistance : s.gapDistance) =
            admItemSuite->GetRealValue(item) / scale;
        break;
      case 17: s.stackingOrder = std::clamp(getSelectedPopupIndex(item), 0, 3); break;
      case 19:
        s.gridLines = std::clamp(getSelectedPopupIndex(item), 0, 2);
        showGridItems(d, s, objects);
        break;
      case 23:
        s.gridLinesWeight = admItemSuite->GetRealValue(item) / scale;
        admItemSuite->SetSmallIncrement(item, weightIncrementScale(s.gridLinesWeight));
        break;
      case 24: s.occupiedCellsOnly = admItemSuite->GetBooleanValue(item) ? 1 : 0; break;
      case 25: s.groupGridLines = admItemSuite->GetBooleanValue(item) ? 1 : 0; break;
      case 98:
        // The preview switch goes straight to the preferences and not to the working copy, so it
        // persists even after Cancel.
        self->p_.preferences.UTDTGPreview = admItemSuite->GetBooleanValue(item) != 0;
        if (!self->p_.preferences.UTDTGPreview) {
          self->undoGridPreview();
          return;
        }
        break;
      default: break;
    }
  }
  // This lies outside the test for user changes, so other notifications from the attached items,
  // apart from item 1, renew the preview as well.
  if (admItemSuite->GetID(item) != 1) self->showGridPreview();
}

}  // namespace tracewise::snapactspanel
