// The Gradient Foundry panel's menu and its commands.
#include "FoundryPanel_p.h"

namespace tracewise::foundrypanel {

// Widens char by char without decoding, which is right for ASCII. Menu texts passed through here
// should therefore stay within ASCII.
std::u16string Panel::widened(const std::string& text) {
  return std::u16string(text.begin(), text.end());
}

// A missing suite or a failed count reads as no open document.
bool Panel::documentOpen() {
  int32_t count = 0;
  return sAIDocumentList != nullptr && sAIDocumentList->Count(&count) == 0 && count > 0;
}

// The panel is taken from the dialog's user data, not the item's. The menu is updated before
// default tracking receives the press, so its texts and states are current when it opens.
ADMBoolean Panel::trackMenuButton(ADMItemRef i, ADMTrackerRef tracker) {
  auto* self = reinterpret_cast<Panel*>(admDialogSuite->GetUserData(admItemSuite->GetDialog(i)));
  if (self != nullptr && admTrackerSuite->GetAction(tracker) == kButtonDown)
    self->updatePanelMenu();
  return admItemSuite->DefaultTrack(i, tracker);
}

// Gathers the facts that decide each entry's text and state, then applies them to ids 1 to 8. It
// also leaves two results for the command that follows: the fill art found and the state of Shift.
void Panel::updatePanelMenu() {
  HostFlyoutMenuRef menu = dialog_ ? admDialogSuite->GetPanelFlyoutMenu(dialog_) : nullptr;
  if (menu == nullptr || flyoutMenus() == nullptr) return;
  const TracewisePreferences& s = p_.preferences;
  PanelMenuFacts facts;
  facts.documentOpen = documentOpen();
  facts.shift = qxshared::keyDown(VK_SHIFT);
  facts.expandedPockets = s.GFExpandedPocketArea;
  facts.tipDialogSwitchedOff = s.GFGlobalEditingTipDisabled || s.GFSwatchEditingTipDisabled;
  if (facts.documentOpen) {
    std::vector<HostColor> colours;
    const SwatchSuites suites = swatchSuites();
    collectSelectedSwatchColors(suites.libraries, suites.groups, suites.list, colours);
    facts.swatchColors = colours.size();
    // The art is kept in fillArt_, and artworkFillsToGradient reads it from there without
    // collecting again. Without a document the list is emptied, so no art from an earlier one is
    // left in it.
    collectFillArt(fillArt_);
    facts.fillArt = !fillArt_.empty();
  } else {
    fillArt_.clear();
  }
  // Shift is remembered from this moment because the user may have let go of it by the time an
  // entry is chosen. Stacking then follows the text the menu showed.
  stackAlignLeft_ = facts.shift;
  const PanelMenuEntries entries = panelMenuEntries(edited_, facts);
  for (uint32_t id = 1; id <= 8; ++id) {
    const std::u16string text = widened(entries.texts[id]);
    flyoutMenus()->SetItemText(menu, id, text.c_str());
    flyoutMenus()->SetItemEnabled(menu, id, entries.enabled[id] ? 1 : 0);
  }
}

// The chosen position counts from 1 and the suite's from 0, so choice 3 looks up position 2. The
// commands go by the id found there, not by position. The enabled state is checked again, so a
// disabled entry does nothing.
void Panel::menuChosen(ADMDialogRef d, int32_t chosen) {
  auto* self = reinterpret_cast<Panel*>(admDialogSuite->GetUserData(d));
  HostFlyoutMenuRef menu = admDialogSuite->GetPanelFlyoutMenu(d);
  uint32_t id = 0;
  if (self == nullptr || chosen < 1 || !menu || !flyoutMenus() ||
      flyoutMenus()->GetItemIDAt(menu, static_cast<uint32_t>(chosen - 1), &id) != 0)
    return;
  HostBool enabled = 0;
  if (flyoutMenus()->GetItemEnabled(menu, id, &enabled) != 0 || !enabled) return;
  AppContextScope context(self->p_.pluginRef);
  self->handlePanelMenu(id);
}

// Just ids 1 and 2 can fill text and reach the commit below. Ids 3 to 5 go through runToGradient,
// which names its own undo step, and 6 to 8 change settings or the layout.
void Panel::handlePanelMenu(uint32_t id) {
  TracewisePreferences& s = p_.preferences;
  std::string text;
  if (id == 1)
    text = combineSelectedStops(edited_, sel_, pluginbase::colorEnvironment().documentColorModel);
  else if (id == 2) text = stackSelectedStops(edited_, sel_, stackAlignLeft_);
  else if (id == 3) swatchesToGradient();
  else if (id == 4) artworkFillsToGradient();
  else if (id == 5) buildGradientFromLines();
  else if (id == 6) showAdditionalPocketRows(!s.GFExpandedPocketArea);
  else if (id == 7) s.GFGlobalEditingTipDisabled = s.GFSwatchEditingTipDisabled = false;
  else if (id == 8) runPreferences();
  if (text.empty()) return;
  // Combining and stacking change the set of stops, so the recorded midpoints are dropped before
  // the commit and the refreshes that follow.
  sel_.selectedMidpoints.clear();
  commit(text);
  applyControlStates();
  syncStopColorEditor();
  renderRamp();
  invalidate(item::kRamp);
}

SwatchSuites Panel::swatchSuites() {
  SwatchSuites suites;
  suites.list = sAISwatchList;
  suites.groups = static_cast<const HostSwatchGroupSuite*>(gHeldSuites[kSwatchGroupSlot]);
  suites.libraries = swatchLibraries();
  return suites;
}

void Panel::deselectAllArt() {
  if (sAIMatchingArt != nullptr) sAIMatchingArt->DeselectAll();
}

void Panel::swatchesToGradient() {
  pluginbase::showHelpTopic("twcd3:ea553f7f-f0ae-48d9-95a7-af0d120f77ac");
  // The art is deselected before the swatches are read, so this path does not ask runToGradient to
  // do it after saving. The other two need the art while collecting and deselect it once the
  // result is saved.
  deselectAllArt();
  const SwatchSuites suites = swatchSuites();
  std::vector<HostColor> colours;
  collectSelectedSwatchColors(suites.libraries, suites.groups, suites.list, colours);
  if (colours.empty()) return;
  ToGradientSource source;
  source.source = 1;
  source.groups = swatchColorGroups(colours);
  runToGradient(source, "Swatches to Gradient");
}

void Panel::artworkFillsToGradient() {
  pluginbase::showHelpTopic("twcd3:abbdf059-e03d-4864-b371-daa34fb4b3be");
  ToGradientSource source;
  source.source = 2;
  source.groups = artworkFillGroups(
      fillArt_, static_cast<const HostBlendStyleSuite*>(gHeldSuites[kBlendStyleSlot]));
  if (source.groups.empty()) return;
  runToGradient(source, "Artwork Fills to Gradient", true);
}

void Panel::buildGradientFromLines() {
  ToGradientSource source;
  source.source = 3;
  collectGradientLines(static_cast<const HostBlendStyleSuite*>(gHeldSuites[kBlendStyleSlot]),
                       source.lines);
  // A lone line is listed twice by the collection: it is still one line.
  const bool fewer = source.lines.size() < 2 ||
                     (source.lines.size() == 2 && source.lines[0].path == source.lines[1].path);
  // Explains the command instead of running it when there are not two different lines. The help
  // topic comes after this check, so it accompanies a real build.
  if (fewer) {
    Eve::runModalLayout(p_.pluginRef, "GFBuildGradientHelpDLOG", kBuildFromLinesHelpLayout,
                        [](ADMDialogRef) -> ADMErr { return 0; });
    return;
  }
  pluginbase::showHelpTopic("twcd3:96047159-4279-43c3-b6d1-a577dd8116b1");
  GradientSourceGroup group;
  // All lines go into one group, in the order collected, each giving its stroke colour and
  // opacity.
  for (const GradientLine& l : source.lines) group.push_back({l.stroke, l.opacity});
  source.groups.push_back(std::move(group));
  runToGradient(source, "Build Gradient From Lines", true);
}

// Runs the dialog on the collected colours and, once it is saved, makes the result the panel's
// active gradient. The stops are replaced before the selection is refreshed, and the rows are laid
// out before the ramp is rendered.
void Panel::runToGradient(const ToGradientSource& source, const char* undoText,
                          bool deselectOnSave) {
  if (sAIGradient == nullptr || sAISwatchList == nullptr) return;
  GradientModel result;
  TracewisePreferences& s = p_.preferences;
  bool reverse = s.GFToGradientReverseOrder, linear = s.GFToGradientLinear;
  auto random = [this] { return std::uniform_real_distribution<double>(0.0, 1.0)(random_); };
  HostSwatchRef swatch = nullptr;
  // The notice count is taken before the dialog, so a later comparison tells whether the swatch
  // list changed while it was open.
  const uint64_t notices = p_.swatchListNotices;
  const bool saved =
      runToGradientSwatchDialog(swatchSuites(), source, result, swatch, reverse, linear,
                                toGradientLayoutDialogs(p_.pluginRef, source.source), random);
  // The two options are kept even when the dialog is cancelled, so it opens the next time as the
  // user left it.
  s.GFToGradientReverseOrder = reverse;
  s.GFToGradientLinear = linear;
  if (!saved) return;
  if (deselectOnSave) deselectAllArt();
  edited_.gradient = result.gradient;
  edited_.type = result.type;
  edited_.stops = result.stops;
  for (GradientStop& st : edited_.stops) toDisplayRGB16(st.color, st.displayColor);
  sel_.refreshStops(edited_);
  sel_.selectedMidpoints.clear();
  edited_.layoutStopRows();
  renderRamp();
  invalidate(item::kRamp);
  pluginbase::setUndoRedoNames(undoText);
  p_.pendingNewSwatch = swatch;
  // If a notice already arrived during the dialog, the new swatch is selected now and nothing
  // stays pending. Otherwise it remains in pendingNewSwatch.
  if (swatch != nullptr && p_.swatchListNotices != notices) {
    if (const HostSwatchLibrariesSuite* libraries = swatchLibraries())
      libraries->SelectSwatch(swatch, 0);
    p_.pendingNewSwatch = nullptr;
  }
}

void Panel::runPreferences() {
  TracewisePreferences& s = p_.preferences;
  FoundryPreferenceValues values{s.GFDisplayInfoText, s.GFOptionToAddStop};
  if (runFoundryPreferencesDialog(p_.pluginRef, values) != 1) return;
  s.GFDisplayInfoText = values.displayInfoText;
  s.GFOptionToAddStop = values.altToAddStop;
  // The ramp works from its own copy of this setting, so the copy has to be updated together with
  // the preference.
  rampSettings_.altToAddStop = s.GFOptionToAddStop;
  // Tooltips and the info text stand in for each other: turning one off turns the other on.
  setItemTooltips(!s.GFDisplayInfoText);
  if (!s.GFDisplayInfoText) showInfoText(false);
}

void Panel::showAdditionalPocketRows(bool on) {
  p_.preferences.GFExpandedPocketArea = on;
  // With four rows in view the last possible first row is smaller, so a scroll position that was
  // valid for fewer rows is pulled back.
  if (on && pocketScrollRow_ > maxPocketScrollRow(4)) pocketScrollRow_ = maxPocketScrollRow(4);
  // The preference is stored even without a dialog. The test against expandedRows_ keeps the same
  // shift from being applied twice.
  if (dialog_ == nullptr || on == expandedRows_) return;
  expandedRows_ = on;
  // 52 is two pocket rows of 26 pixels each. The pocket item grows at its bottom edge, while items
  // 10 to 79 move whole: one from 200 to 220 goes to 252 to 272.
  const int32_t delta = on ? 52 : -52;
  for (const Row& row : kRows) {
    ADMItemRef i = itemOf(dialog_, row.id);
    if (i == nullptr || (row.id != item::kPockets && (row.id < 10 || row.id > 79))) continue;
    ADMRect r{};
    admItemSuite->GetBoundsRect(i, &r);
    if (row.id != item::kPockets) r.top += delta;
    r.bottom += delta;
    admItemSuite->SetBoundsRect(i, &r);
  }
  ADMRect size{};
  admDialogSuite->GetLocalRect(dialog_, &size);
  size.bottom += delta;
  admDialogSuite->SetLocalRect(dialog_, &size);
  admDialogSuite->Invalidate(dialog_);
}

}  // namespace tracewise::foundrypanel
