// The Gradient Foundry panel's pocket area: storing, inserting and deleting pockets, and
// its drawing.
#include "FoundryPanel_p.h"

namespace tracewise::foundrypanel {

// Opacity is a fraction here, with 1.0 meaning opaque. A model without stops counts as opaque, so
// an empty pocket gets no backdrop.
bool Panel::hasTransparency(const GradientModel& g) {
  return std::any_of(g.stops.begin(), g.stops.end(),
                     [](const GradientStop& s) { return s.opacity != 1.0; });
}

void Panel::drawPocketBackdrop(ADMDrawerRef drawer, const ADMPoint& at) {
  // Fills a box of 106 by 22 with squares of 4 pixels, alternating white and grey. Neither side
  // divides by 4, so the last column and row are cut to 2 pixels: the column at 104 ends at 106.
  for (int32_t y = 0; y < 22; y += 4)
    for (int32_t x = 0; x < 106; x += 4) {
      const uint16_t grey = ((x / 4 + y / 4) % 2 == 0) ? 0xFFFF : 0xCCCC;
      const ADMRGBColor c{grey, grey, grey};
      admDrawerSuite->SetRGBColor(drawer, &c);
      const ADMRect square{at.h + x, at.v + y, at.h + std::min(x + 4, 106),
                           at.v + std::min(y + 4, 22)};
      admDrawerSuite->FillRect(drawer, &square);
    }
}

void Panel::drawPocketArea(ADMItemRef i, ADMDrawerRef drawer) {
  auto* self = reinterpret_cast<Panel*>(admItemSuite->GetUserData(i));
  ADMRect r{};
  admItemSuite->GetLocalRect(i, &r);
  const ADMRect all{0, 0, r.right - r.left, r.bottom - r.top};
  admDrawerSuite->ClearRect(drawer, &all);
  if (self != nullptr) self->pocketDraw(drawer, r.right - r.left);
}

// Draws in layers: the frame, then for each pocket the backdrop, thumbnail and hover image, then
// the buttons. A later picture covers an earlier one, so the order matters.
void Panel::pocketDraw(ADMDrawerRef drawer, int32_t width) {
  const int32_t rows = pocketRows();
  const ADMPoint border{9, 2};
  admDrawerSuite->DrawResPicture(drawer, p_.pluginRef, rows == 4 ? 2050 : 2048, &border);
  GradientPockets* held = heldPockets_ != nullptr ? heldPockets_() : nullptr;
  for (int32_t r = 0; r < rows; ++r)
    for (int32_t c = 0; c < 3; ++c) {
      // Pockets are numbered row by row, three to a row, from the first row in view. With scroll
      // row 2, the third column of the second visible row is 3 * (2 + 1) + 2 = 11.
      const int32_t k = 3 * (static_cast<int32_t>(pocketScrollRow_) + r) + c;
      if (k < 0 || k >= kPocketAreaPockets) continue;
      const auto at_k = static_cast<size_t>(k);
      // Columns are 173 pixels apart and rows 26, so column 1 of row 1 starts at 209, 40.
      // hitPocketArea and pocketHoverBox must agree with these positions.
      const ADMPoint at{36 + 173 * c, 14 + 26 * r};
      const GradientPocket* pocket = held != nullptr ? &held->pockets[at_k] : nullptr;
      const bool filled = pocket != nullptr && pocket->filled;
      // Goes under the thumbnail so that the pattern shows through transparent stops.
      if (pocket != nullptr && hasTransparency(pocket->model)) drawPocketBackdrop(drawer, at);
      if (at_k < p_.images.pockets.size()) {
        if (ADMImageRef thumb = p_.images.pockets[at_k][0])
          admDrawerSuite->DrawADMImage(drawer, thumb, &at);
        if (filled && k == hoverPocket_)
          if (ADMImageRef hover = p_.images.pockets[at_k][1])
            admDrawerSuite->DrawADMImage(drawer, hover, &at);
      }
      // The store button lies 19 pixels to the left of the thumbnail. The insert button starts 109
      // to its right, which leaves 3 pixels after the 106 of the thumbnail.
      const ADMPoint store{at.h - 19, at.v - 1}, insert{at.h + 109, at.v - 1};
      admDrawerSuite->DrawResPicture(drawer, p_.pluginRef, edited_.stops.empty() ? 2042 : 2040,
                                     &store);
      admDrawerSuite->DrawResPicture(drawer, p_.pluginRef,
                                     pocketInsertEnabled(edited_, filled) ? 2044 : 2046, &insert);
    }
  // The down arrow moves from 48 to 100 with four rows, the same 52 pixels by which the pocket
  // item grows. Each arrow changes its picture when the scroll position reaches its end.
  const ADMPoint up{width - 27, 4}, down{width - 27, rows == 4 ? 100 : 48};
  admDrawerSuite->DrawResPicture(drawer, p_.pluginRef, pocketScrollRow_ > 0 ? 2810 : 2812, &up);
  admDrawerSuite->DrawResPicture(drawer, p_.pluginRef,
                                 pocketScrollRow_ == maxPocketScrollRow(rows) ? 2816 : 2814, &down);
}

ADMBoolean Panel::trackPocketArea(ADMItemRef i, ADMTrackerRef tracker) {
  auto* self = reinterpret_cast<Panel*>(admItemSuite->GetUserData(i));
  if (self == nullptr) return admItemSuite->DefaultTrack(i, tracker);
  // A false result ends tracking here without the default handling; it comes from an insert that
  // was ignored or refused.
  if (!self->pocketTrack(tracker)) return 0;
  return admItemSuite->DefaultTrack(i, tracker);
}

bool Panel::pocketTrack(ADMTrackerRef tracker) {
  const int32_t action = admTrackerSuite->GetAction(tracker);
  const uint32_t mods = admTrackerSuite->GetModifiers(tracker);
  ADMPoint pt{};
  admTrackerSuite->GetPoint(tracker, &pt);
  const int32_t rows = pocketRows();
  const PocketHit hit = hitPocketArea(pt.h, pt.v, pocketScrollRow_, rows);
  // The hovered pocket is cleared on each event and set again below if the pointer is still over
  // one. Comparing it with the previous value limits redrawing to real changes.
  previousHoverPocket_ = hoverPocket_;
  hoverPocket_ = -1;
  const bool move = action == 1 || action == -1;
  const bool inGrid = hit.pocket >= 0 && hit.pocket < kPocketAreaPockets;
  if ((move || action == kButtonDown) && !inGrid) {
    infoTextId_ = -1;
    showInfoText(false);
  }
  if (action == kPointerEnter) infoTextId_ = -1;
  if (action == kPointerLeave && previousHoverPocket_ != hoverPocket_) {
    invalidate(item::kPockets);
    infoTextId_ = -1;
    showInfoText(false);
  }
  GradientPockets* held = heldPockets_ != nullptr ? heldPockets_() : nullptr;
  // Answers false for missing pockets and for an index outside the area, so it can be called with
  // hit.pocket before that has been checked.
  const auto filledAt = [held](int32_t k) {
    return held != nullptr && k >= 0 && k < kPocketAreaPockets &&
           held->pockets[static_cast<size_t>(k)].filled;
  };
  if (move) {
    if (inGrid && hit.part != PocketPart::None && pocketHoverBox(pt, rows))
      hoverPocket_ = hit.pocket;
    if (hoverPocket_ != previousHoverPocket_) invalidate(item::kPockets);
    if (p_.preferences.GFDisplayInfoText) choosePocketTip(hit, inGrid, filledAt(hit.pocket));
    return true;
  }
  if (action != kButtonDown) return true;
  const bool shift = (mods & 0x20) != 0, alt = (mods & kAltHeld) != 0;
  std::array<bool, kPocketAreaPockets> filled{};
  for (int32_t k = 0; k < kPocketAreaPockets; ++k) filled[static_cast<size_t>(k)] = filledAt(k);
  // The arrows come before the test for held pockets, because scrolling works without them: every
  // pocket then counts as empty.
  if (hit.up || hit.down) {
    pocketScrollRow_ = hit.up ? scrollPocketsUp(pocketScrollRow_, rows, shift, alt, filled)
                              : scrollPocketsDown(pocketScrollRow_, rows, shift, alt, filled);
    invalidate(item::kPockets);
    return true;
  }
  if (!inGrid || held == nullptr) return true;
  return pocketPress(*held, hit, shift, alt);
}

bool Panel::pocketHoverBox(const ADMPoint& pt, int32_t rows) {
  // The column is held to 0 to 2 and the row to the last one in view. The point 200, 45 gives
  // column 1 and row 1, with offsets 27 and 7, and is inside. Offsets 26 and 27 can occur in the
  // last row alone, where the clamp stops a further row from beginning.
  const int32_t c = std::min(std::max(pt.h / 173, 0), 2);
  const int32_t r = std::min((pt.v - 12) / 26, rows - 1);
  const int32_t h = pt.h - 173 * c, o = pt.v - 12 - 26 * r;
  return h >= 16 && h <= 161 && o >= 1 && o <= 27;
}

void Panel::choosePocketTip(const PocketHit& hit, bool inGrid, bool filled) {
  static const char* const kPocketTips[] = {
      "Copies the active gradient to the pocket area (Alt-click to bypass the warning "
      "message when overwriting an existing gradient).",
      "Inserts the pocket gradient into the selected stops of the active gradient "
      "(Shift-click to save the pocket gradient to a gradient swatch).",
      "Shift-click to delete this pocket gradient.",
      "Scrolls the pocket list upwards (Alt-click to scroll to the first occupied pocket).",
      "Scrolls the pocket list downwards (Alt-click to scroll to the last occupied pocket).",
  };
  // The id is also the index into the tips, so the two must be kept in step. The arrows are tested
  // first because they lie outside the grid.
  int32_t id = -1;
  if (hit.up) id = 3;
  else if (hit.down) id = 4;
  else if (!inGrid) return;
  else if (hit.part == PocketPart::Store) id = 0;
  else if (hit.part == PocketPart::Insert) id = 1;
  else if (hit.part == PocketPart::Thumbnail && filled) id = 2;
  if (id < 0) {
    infoTextId_ = -1;
    showInfoText(false);
    return;
  }
  // The tip already on show is left alone, so moving within one button does not set the text
  // again.
  if (id == infoTextId_) return;
  infoTextId_ = id;
  infoText_ = kPocketTips[id];
  showInfoText(true);
}

// Carries out a press on one pocket: store, insert, save as a swatch or delete. False comes back
// from insertFromPocket alone; a press that does nothing gives true.
bool Panel::pocketPress(GradientPockets& held, const PocketHit& hit, bool shift, bool alt) {
  GradientPocket& pocket = held.pockets[static_cast<size_t>(hit.pocket)];
  if (hit.part == PocketPart::Store && !edited_.stops.empty()) {
    pluginbase::showHelpTopic("twcd3:eafbc211-a27a-469c-a06a-5df78795c958");
    // An occupied pocket is overwritten after a confirmation, and any result but 1 keeps it. Alt
    // skips the question, and an empty pocket needs none.
    if (pocket.filled && !alt && runOverwritePocket() != 1) return true;
    pocket.model = edited_;
    // A pocket outlives the document: it keeps no reference to the document's gradient.
    pocket.model.gradient = nullptr;
    // The copy brings the panel's selection marks with it. They are cleared so that a stored
    // gradient does not come back with stops already selected.
    for (GradientStop& s : pocket.model.stops) {
      s.selected = s.wasSelected = false;
      s.midPointSelected = s.midPointWasSelected = false;
    }
    pocket.filled = true;
    pocketsChanged(held);
    return true;
  }
  if (hit.part == PocketPart::Insert && pocket.filled &&
      (!edited_.stops.empty() || (shift && documentOpen()))) {
    if (shift) {
      savePocketAsSwatch(pocket.model);
      return true;
    }
    return insertFromPocket(pocket.model);
  }
  if (hit.part == PocketPart::Thumbnail && pocket.filled && shift) {
    pocket.model = GradientModel();
    pocket.filled = false;
    pocketsChanged(held);
  }
  return true;
}

// The thumbnails are redrawn before the area is invalidated, so that the repaint shows the new
// images. The pockets are marked as changed before they are saved.
void Panel::pocketsChanged(GradientPockets& held) {
  if (held.redraw) held.redraw();
  invalidate(item::kPockets);
  held.markChanged();
  held.save();
}

void Panel::savePocketAsSwatch(const GradientModel& pocketModel) {
  if (sAIGradient == nullptr || sAISwatchList == nullptr) return;
  AppContextScope context(p_.pluginRef);
  readDocumentColorModel();
  // Works on a copy, so converting the colours to the document's model leaves the pocket as it was
  // stored. The model is read again just before, because the conversion depends on it.
  GradientModel copy = pocketModel;
  copy.gradient = nullptr;
  bringPocketColorsToModel(copy, documentColorModel());
  HostSwatchRef swatch = nullptr;
  if (saveGradientAsSwatch(swatchSuites(), copy, swatch, swatchSaveLayoutDialogs(p_.pluginRef)) ==
      1)
    pluginbase::setUndoRedoNames("Create Gradient Swatch");
}

int32_t Panel::runOverwritePocket() {
  return Eve::runModalLayout(p_.pluginRef, "GF Overwrite Pocket", kOverwritePocketLayout,
                             [](ADMDialogRef d) -> ADMErr {
                               if (ADMItemRef t = admDialogSuite->GetItem(d, 4))
                                 admItemSuite->SetText(t, "Alt-click to bypass this dialog.");
                               return 0;
                             });
}

// Inserts into the active gradient and commits the change. An ignored insert is silent, while one
// with too many stops shows an alert; both return false before anything is redrawn or committed.
bool Panel::insertFromPocket(const GradientModel& pocketModel) {
  const PocketInsert result = insertPocketGradient(edited_, pocketModel, sel_);
  if (result == PocketInsert::Ignored) return false;
  if (result == PocketInsert::TooManyStops) {
    admBasicSuite->MessageAlert(kPocketInsertLimitAlert);
    return false;
  }
  AppContextScope context(p_.pluginRef);
  // Shared custom colours are resolved first, since the display colours in the next line are
  // computed from them.
  shareNamedCustomColors(edited_, [](ColorRecord& c) { c.resolveCustomColor(); });
  for (GradientStop& s : edited_.stops) toDisplayRGB16(s.color, s.displayColor);
  sel_.selectedMidpoints.clear();
  edited_.layoutStopRows();
  renderRamp();
  invalidate(item::kRamp);
  syncStopColorEditor();
  applyControlStates();
  commit("Modify Gradient");
  return true;
}

void Panel::reloadColors() {
  // Does nothing while the panel is hidden or a preview is running. Code that shows the panel has
  // to bring the colours up to date itself.
  if (!shown() || previewInProgress_) return;
  AppContextScope context(p_.pluginRef);
  readDocumentColorModel();
  rebuildSwatchGrid();
  updateSwatchScrollButtons();
  syncStopColorEditor();
  invalidate(52);
}

void Panel::showPanel(bool on) {
  if (dialog_ != nullptr) admDialogSuite->Show(dialog_, on);
}

void Panel::refreshGradientFoundryImages() {
  if (dialog_ == nullptr) return;
  pi::setPanelIconPicture(dialog_,
                          p_.suiteSettings.panelBanners ? kIconWithBanner : kIconWithoutBanner);
  // Resetting the step to -1 means that no tick step counts as drawn, so refreshSnapTicks does not
  // take the old ticks for current.
  drawnTickStep_ = -1;
  refreshSnapTicks();
  if (GradientPockets* held = heldPockets_ != nullptr ? heldPockets_() : nullptr)
    if (held->redraw) held->redraw();
  invalidate(item::kPockets);
  renderRamp();
  invalidate(item::kRamp);
  invalidate(52);
}

// Tries to match custom colours to swatches and, with reconvert, turns the other colours into the
// document's model. Pockets without stops are skipped. The pockets are redrawn here but not saved.
void Panel::refreshPocketColors(bool reconvert) {
  GradientPockets* held = heldPockets_ != nullptr ? heldPockets_() : nullptr;
  if (held == nullptr) return;
  readDocumentColorModel();
  // Model 1 is treated as RGB, and every other value takes the CMYK branch.
  const bool rgb = pluginbase::colorEnvironment().documentColorModel == 1;
  bool changed = false;
  for (GradientPocket& pocket : held->pockets) {
    if (pocket.model.stops.empty()) continue;
    for (GradientStop& s : pocket.model.stops) {
      if (s.color.hasCustomColor() && s.color.findMatchingSwatch()) changed = true;
      // Custom colours are left out of the conversion, so they keep their link to a swatch. The
      // label is updated after the conversion because the components have changed.
      if (reconvert && !s.color.hasCustomColor()) {
        if (rgb) s.color.toRGB();
        else s.color.toCMYK();
        s.color.updateLabel();
      }
      // Comes last for each stop, so that the display colour reflects a conversion or match made
      // just above.
      toDisplayRGB16(s.color, s.displayColor);
    }
  }
  if (changed || reconvert) {
    if (held->redraw) held->redraw();
    if (dialog_ != nullptr) invalidate(item::kPockets);
  }
}

void Panel::documentMaybeChanged() {
  int16_t model = 0;
  if (sAIDocument == nullptr || sAIDocument->GetDocumentColorModel(&model) != 0) return;
  // The last model seen is remembered, so repeated calls cost one query and the pockets are
  // converted just when the model differs. A failed query leaves the remembered model untouched.
  if (model == pocketColorModel_) return;
  pocketColorModel_ = model;
  refreshPocketColors(true);
}

void Panel::revealPocket(int32_t k) {
  // The scroll position is updated even without a dialog, so the pocket is in view when the panel
  // is next drawn.
  pocketScrollRow_ = ensurePocketVisible(k, pocketScrollRow_, pocketRows());
  if (dialog_ != nullptr) invalidate(item::kPockets);
}

}  // namespace tracewise::foundrypanel
