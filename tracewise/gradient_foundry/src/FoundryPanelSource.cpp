// The Gradient Foundry panel following its source: the selection's or the swatch's
// gradient read into the panel, and the edited gradient written back to the document.
#include "FoundryPanel_p.h"

namespace tracewise::foundrypanel {

// Reads the gradient of the selected art or swatch into edited_ and writes edits back.
// syncPanelToSource picks the source, refills the controls and keeps the stop selection while the
// gradient handle still equals lastSynced_. applyGradientToDocument writes the other way, and
// commit joins the two: write, name the undo step, rescan the art, sync again. previewInDocument
// uses the same write but undoes it at once. writing_ is true while the document is being changed.
void Panel::reapplySelection() {
  for (GradientStop& s : edited_.stops) {
    s.selected = s.wasSelected = false;
    s.midPointSelected = s.midPointWasSelected = false;
  }
  // Midpoints and stops are not selected together: saved midpoints win, and the stops are used
  // when there are none. The bounds checks matter because the gradient may have fewer stops than
  // when the indices were saved.
  if (sel_.selectedMidpoints.empty()) {
    for (size_t i : sel_.selectedStops)
      if (i < edited_.stops.size()) edited_.stops[i].wasSelected = edited_.stops[i].selected = true;
  } else {
    for (size_t i : sel_.selectedMidpoints)
      if (i < edited_.stops.size())
        edited_.stops[i].midPointWasSelected = edited_.stops[i].midPointSelected = true;
  }
}

void Panel::placeSourceText(bool swatch) {
  const int32_t top = p_.suiteSettings.panelBanners ? 34 : 18;
  const ADMRect r{92, top, swatch ? 296 : 152, top + 12};
  if (ADMItemRef i = itemOf(dialog_, item::kSourceText)) admItemSuite->SetLocalRect(i, &r);
}

// For a swatch the type label and popup move 132 to the right, clear of the wider source text,
// which ends at 296 while the label starts at 300. Banners push both down by 16.
void Panel::layoutSourceItems(bool swatch) {
  const int32_t b = p_.suiteSettings.panelBanners ? 16 : 0;
  const ADMRect label{swatch ? 300 : 168, b + 18, swatch ? 333 : 201, b + 30};
  const ADMRect popup{swatch ? 333 : 201, b + 13, swatch ? 399 : 267, b + 34};
  if (ADMItemRef i = itemOf(dialog_, item::kTypeLabel)) admItemSuite->SetLocalRect(i, &label);
  if (ADMItemRef i = itemOf(dialog_, item::kTypePopup)) admItemSuite->SetLocalRect(i, &popup);
  invalidate(item::kTypeLabel);
  invalidate(item::kTypePopup);
}

// name is filled when the whole text lookup succeeds and is otherwise left as it was; a failed
// lookup does not stop the gradient from being returned.
HostGradientHandle Panel::selectedSwatchGradient(std::string& name) {
  const HostSwatchLibrariesSuite* lib = swatchLibraries();
  HostSwatchRef swatch = nullptr;
  if (lib == nullptr || sAISwatchList == nullptr || lib->GetSelectedSwatch(&swatch) != 0)
    return nullptr;
  HostColor colour{};
  if (sAISwatchList->GetAIColor(swatch, &colour) != 0 || colour.kind != colorkind::kGradient)
    return nullptr;
  HostUnicodeString text = nullptr;
  if (sAIUnicodeString != nullptr && sAIUnicodeString->NewFromPlatform("", 0, &text) == 0) {
    char buffer[256] = {};
    size_t length = 0;
    if (sAISwatchList->GetSwatchName(swatch, text) == 0 &&
        sAIUnicodeString->GetPlatform(text, buffer, sizeof buffer, &length) == 0)
      name = buffer;
    sAIUnicodeString->Dispose(text);
  }
  return colour.c.gradient.gradient;
}

bool Panel::someArtSelected() const {
  return sAIMatchingArt != nullptr && sAIMatchingArt->IsSomeArtSelected() != 0;
}

void Panel::syncPanelToSource() {
  TracewisePreferences& s = p_.preferences;
  const bool fills = scan_.fillGradient.gradient != nullptr;
  const bool strokes = scan_.strokeGradient.gradient != nullptr;
  HostGradientHandle swatchGradient = nullptr;
  if (scan_.gradientArt.empty()) {
    show(item::kSourcePopup, false);
    show(item::kSourceText, true);
    std::string name;
    // A swatch counts as the source when no art is selected at all; selected art without gradients
    // leads to "None".
    if (!someArtSelected()) swatchGradient = selectedSwatchGradient(name);
    if (swatchGradient == nullptr) {
      // This path returns without touching lastSynced_, so coming back to the same gradient later
      // can still restore the selection.
      source_ = 0;
      setText(item::kSourceText, "None");
      edited_ = GradientModel();
      layoutSourceItems(false);
      enable(item::kTypeLabel, false);
      enable(item::kTypePopup, false);
      show(item::kEditingLabel, true);
      show(item::kEditingPopup, true);
      applyControlStates();
      syncStopColorEditor();
      renderRamp();
      invalidate(item::kPockets);
      invalidate(item::kRamp);
      return;
    }
    source_ = 3;
    readFromGradient(edited_, swatchGradient);
    setText(item::kSourceText, "Swatch (" + name + ")");
    placeSourceText(true);
  } else {
    placeSourceText(false);
    const bool both = fills && strokes;
    show(item::kSourcePopup, both);
    show(item::kSourceText, !both);
    bool fill;
    // The preferred side is used if it has a gradient, otherwise the other side. The preference
    // follows when just one side has one, because applyGradientToDocument reads it to choose
    // between fill and stroke: stroke-only art with fill preferred gives source_ 2 and turns it
    // off.
    if (s.GFPreferFillSource && fills) {
      fill = true;
    } else if (!strokes) {
      fill = true;
      s.GFPreferFillSource = true;
    } else {
      fill = false;
      if (!fills) s.GFPreferFillSource = false;
    }
    source_ = fill ? 1 : 2;
    const GradientModel& chosen = fill ? scan_.fillGradient : scan_.strokeGradient;
    const bool mixed = fill ? scan_.fillGradientsMixed : scan_.strokeGradientsMixed;
    // Differing gradients give an empty model, which disables the type controls and makes
    // applyGradientToDocument return early.
    edited_ = mixed ? GradientModel() : chosen;
    setText(item::kSourceText, fill ? "Fill" : "Stroke");
    if (both) pi::selectEntryById(itemOf(dialog_, item::kSourcePopup), fill ? 1 : 2);
  }
  layoutSourceItems(source_ == 3);
  const bool hasStops = !edited_.stops.empty();
  enable(item::kTypeLabel, hasStops);
  enable(item::kTypePopup, hasStops);
  // Popup ids start at 1 while type starts at 0.
  if (hasStops) pi::selectEntryById(itemOf(dialog_, item::kTypePopup), edited_.type + 1);
  show(item::kEditingLabel, source_ != 3);
  show(item::kEditingPopup, source_ != 3);
  // A null handle is excluded, so an empty model does not pass for the gradient synced before.
  if (edited_.gradient != nullptr && edited_.gradient == lastSynced_) {
    reapplySelection();
  } else {
    sel_.remembered = sel_.selectedStops;
    sel_.selectedStops.clear();
    sel_.selectedMidpoints.clear();
  }
  lastSynced_ = edited_.gradient;
  undo_ = edited_;
  edited_.layoutStopRows();
  applyControlStates();
  syncStopColorEditor();
  renderRamp();
  invalidate(item::kPockets);
  invalidate(item::kRamp);
  // The tip comes last because it is modal: the panel behind it is already up to date. The swatch
  // is noted first, so syncing again to the same one does not repeat the tip.
  if (source_ == 3 && swatchGradient != lastTipSwatch_) {
    lastTipSwatch_ = swatchGradient;
    if (!s.GFSwatchEditingTipDisabled) {
      const bool off = runTip(kSwatchTipLayout, "GFSwatchEditingTipDLOG");
      if (off) s.GFSwatchEditingTipDisabled = true;
    }
  }
}

bool Panel::runTip(int32_t layout, const char* name) {
  // Static because the procs are lambdas without captures and cannot reach a normal local. It is
  // reset on each run, so leaving the dialog without OK gives false.
  static bool ticked = false;
  ticked = false;
  Eve::runModalLayout(p_.pluginRef, name, layout, [](ADMDialogRef d) -> ADMErr {
    if (ADMItemRef ok = admDialogSuite->GetItem(d, 1))
      admItemSuite->SetNotifyProc(ok, [](ADMItemRef i, ADMNotifierRef n) {
        ADMItemRef box = admDialogSuite->GetItem(admItemSuite->GetDialog(i), 3);
        // The box is read before DefaultNotify, which may close the dialog.
        ticked = box != nullptr && admItemSuite->GetBooleanValue(box) != 0;
        admItemSuite->DefaultNotify(i, n);
      });
    return 0;
  });
  return ticked;
}

void Panel::applyControlStates() {
  states_ = updatePanelControlStates(edited_, states_);
  // Covers 11 to 15 and 20 to 48 except 26, 33 and 35; 16 to 19 are skipped as well.
  for (int32_t id = 11; id <= 48; ++id)
    if (id != 19 && id != 26 && id != 33 && id != 35 &&
        (id <= 15 || (id >= 20 && id <= 38) || id >= 39))
      enable(id, states_.enabled[static_cast<size_t>(id)]);
  if (edited_.stops.empty()) return;
  if (ADMItemRef i = itemOf(dialog_, item::kLocation)) {
    pi::setNumeric(i, states_.locationMin, states_.locationMax, pi::kUnitPercent, true, 4);
    if (ADMListRef list = admItemSuite->GetList(i)) {
      while (admListSuite->NumberOfEntries(list) > 0) admListSuite->RemoveEntry(list, 0);
      if (states_.locationMenu == 705) pi::fillEntries(list, kMidpointLocations, 1);
      else pi::fillEntries(list, kStopLocations, 1);
    }
    // Set after the range and the menu entries, so that the field ends up with this text.
    admItemSuite->SetText(i, states_.locationText.c_str());
  }
  setText(item::kOpacity, states_.opacityText);
}

void Panel::applyGradientToDocument() {
  if (edited_.stops.empty() || sAIGradient == nullptr) return;
  // Global editing and swatches change the existing gradient itself, so other art that uses it
  // changes too. Otherwise a new gradient is made and given to the selected art alone.
  if (p_.preferences.GFGlobalEditing || source_ == 3) {
    writing_ = true;
    writeToGradient(edited_, static_cast<HostGradientHandle>(edited_.gradient));
    writing_ = false;
    return;
  }
  HostGradientHandle fresh = nullptr;
  if (sAIGradient->NewGradient(&fresh) != 0 || !writeToGradient(edited_, fresh)) return;
  const bool fill = p_.preferences.GFPreferFillSource;
  // The host may tell of each change at once: the panel follows after the last one.
  writing_ = true;
  // A copy, so the loop does not depend on scan_ staying the same while the host reacts to the
  // changes.
  const std::vector<HostArtHandle> sources = scan_.gradientArt;
  for (HostArtHandle art : sources) {
    HostPathStyle style{};
    HostBool advanced = 0;
    if (sAIPathStyle->GetPathStyle(art, &style, &advanced) != 0) continue;
    // Art whose fill is not a gradient gets the new one on its stroke if that is a gradient; art
    // with neither is not written.
    if (fill && style.fill.color.kind == colorkind::kGradient)
      style.fill.color.c.gradient.gradient = fresh;
    else if (style.stroke.color.kind == colorkind::kGradient)
      style.stroke.color.c.gradient.gradient = fresh;
    else continue;
    sAIPathStyle->SetPathStyle(art, &style);
  }
  writing_ = false;
  // Noting the new handle lets the next sync recognise it and keep the stop selection.
  previousGradient_ = lastSynced_;
  lastSynced_ = fresh;
}

void Panel::previewInDocument() {
  if (sAIUndo == nullptr) return;
  previewInProgress_ = true;
  // Saved because applyGradientToDocument may replace both with handles that the undo below takes
  // away.
  void* const synced = lastSynced_;
  void* const previous = previousGradient_;
  {
    AppContextScope context(p_.pluginRef);
    // The destructor undoes the changes after the redraw has shown them. Declared after context,
    // it runs while the application context is still in place.
    struct DropPreview {
      ~DropPreview() { sAIUndo->UndoChanges(); }
    } drop;
    applyGradientToDocument();
    if (sAIDocument != nullptr) sAIDocument->RedrawDocument();
  }
  // The gradient made for the preview went with it.
  lastSynced_ = synced;
  previousGradient_ = previous;
}

// An empty text means nothing is written. The rescan has to come before the sync, since the art
// may now use a new gradient that scan_ does not know yet.
void Panel::commit(const std::string& text) {
  if (text.empty()) return;
  applyGradientToDocument();
  pluginbase::setUndoRedoNames(undoTextFor(text, p_.preferences.GFGlobalEditing).c_str());
  collectSelectedGradientArt(scan_);
  syncPanelToSource();
}

// Saved midpoints are dropped because reapplySelection would prefer them to the stops just chosen.
void Panel::afterSelectionChange() {
  sel_.refreshStops(edited_);
  sel_.selectedMidpoints.clear();
  invalidate(item::kRamp);
  applyControlStates();
  syncStopColorEditor();
}

void Panel::showColorSection() {
  const TracewisePreferences& s = p_.preferences;
  ColorSectionState state;
  state.adjustMode = s.GFAdjustingColorMode;
  // A shownModel of 0 or more overrides the editor's own model; a negative one means no override.
  state.model = editor_.shownModel >= 0 ? editor_.shownModel : editor_.editorModel;
  state.stopSelected = edited_.countSelectedStops(false) > 0;
  state.colorToSet = state.stopSelected;
  state.spotAffected = adjustmentTouchesSpot(edited_);
  state.useHsluv = s.GFUseHSLuv;
  const ColorSectionItems items = colorSectionItems(state);
  for (int32_t id = 36; id <= 74; ++id) {
    if (id == 54 || id == 55 || id == 73) continue;  // the scroll arrows and the indicator
    show(id, items.visible[static_cast<size_t>(id)]);
    // In adjust mode the enabled states from 56 up are left alone, although visibility is still
    // set.
    if (!state.adjustMode && id >= 56) enable(id, items.enabled[static_cast<size_t>(id)]);
  }
  show(73, !state.adjustMode && state.model == colormodel::kHSLuv);
}

}  // namespace tracewise::foundrypanel
