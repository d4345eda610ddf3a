// The Gradient Foundry panel's swatch strip: its chips, scrolling, labels, and the
// clicks and drags that colour stops or add them.
#include "FoundryPanel_p.h"

#include <cstring>

namespace tracewise::foundrypanel {

namespace {

// The swatch grid image: 14 chip cells of 14 pixels across, three rows.
constexpr int32_t kSwatchGridWidth = 198, kSwatchGridHeight = 44;

// An image's pixels (blue, green, red, alpha; rows of width x 4 bytes) drawn with their top
// left at `at`; fully transparent pixels leave what is below. A run of equal pixels in a row
// is one rectangle.
void drawImagePixels(ADMDrawerRef drawer, const uint8_t* pixels, int32_t width, int32_t height,
                     ADMPoint at) {
  for (int32_t y = 0; y < height; ++y) {
    // The size_t casts keep the byte offset from being worked out in 32 bits.
    const uint8_t* row = &pixels[static_cast<size_t>(y) * static_cast<size_t>(width) * 4];
    for (int32_t x = 0; x < width;) {
      const uint8_t* px = &row[static_cast<size_t>(x) * 4];
      // `end` is exclusive. The comparison takes all four bytes, so two pixels of one colour but
      // different alpha end the run.
      int32_t end = x + 1;
      while (end < width && std::memcmp(&row[static_cast<size_t>(end) * 4], px, 4) == 0) ++end;
      // Alpha is only tested, not blended: a pixel with alpha 1 is painted as solid as one with
      // alpha 255. Translucent layers have to be blended into the image beforehand, as
      // drawSwatchGrid does with its cover.
      if (px[3] != 0) {
        // Times 257 stretches 8 bits over the full 16-bit range: 0 stays 0, 128 becomes 32896 and
        // 255 becomes 65535.
        const ADMRGBColor c{static_cast<uint16_t>(px[2] * 257), static_cast<uint16_t>(px[1] * 257),
                            static_cast<uint16_t>(px[0] * 257)};
        admDrawerSuite->SetRGBColor(drawer, &c);
        const ADMRect r{at.h + x, at.v + y, at.h + end, at.v + y + 1};
        admDrawerSuite->FillRect(drawer, &r);
      }
      x = end;
    }
  }
}

// A chip's 13 x 13 pixels drawn with their top left at `at`.
void drawChipPixels(ADMDrawerRef drawer, const uint8_t* pixels, ADMPoint at) {
  drawImagePixels(drawer, pixels, kDragChipSize, kDragChipSize, at);
}

// The chip of a swatch: its colour, a custom colour with the white corner, a spot colour
// with the dot in it.
SwatchChip chipOf(const ColorRecord& swatch) {
  SwatchChip chip;
  toDisplayRGB16(swatch, chip.rgb16);
  chip.custom = swatch.hasCustomColor();
  chip.spot = swatch.isSpot();
  return chip;
}

}  // namespace

// Returns an empty string when the suite is absent or a call fails; showSwatchLabel then describes
// the colour instead.
std::string Panel::swatchName(HostSwatchRef swatch) {
  std::string name;
  HostUnicodeString text = nullptr;
  if (sAIUnicodeString == nullptr || sAIUnicodeString->NewFromPlatform("", 0, &text) != 0)
    return name;
  char buffer[256] = {};
  size_t length = 0;
  if (sAISwatchList->GetSwatchName(swatch, text) == 0 &&
      sAIUnicodeString->GetPlatform(text, buffer, sizeof buffer, &length) == 0)
    name = buffer;
  // Reached whether or not the name could be read, so the host string is released on each path
  // that created it.
  sAIUnicodeString->Dispose(text);
  return name;
}

void Panel::rebuildSwatchGrid() {
  highlightedSwatch_ = -1;
  GridSwatches grid = readGridSwatches();
  // The two vectors run in parallel: entry k of the grid has its colour in swatchColors_ and its
  // position in the host's swatch list in swatchIndices_. Replace them together.
  swatchColors_ = std::move(grid.colors);
  swatchIndices_ = std::move(grid.indices);
  // The new list may be shorter than the old one, which would leave the strip scrolled past its
  // last row.
  if (scrollRow_ > maxScrollRow(swatchColors_.size()))
    scrollRow_ = maxScrollRow(swatchColors_.size());
  highlightedSwatch_ = findSwatchForSelection(swatchColors_, edited_);
  scrollToHighlightedSwatch(highlightedSwatch_, scrollRow_);
  // The arrows depend on the scroll row, so they are updated only once it has been clamped and
  // moved to the highlight.
  updateSwatchScrollButtons();
  invalidate(52);
}

void Panel::drawSwatchGrid(ADMItemRef i, ADMDrawerRef drawer) {
  auto* self = reinterpret_cast<Panel*>(admItemSuite->GetUserData(i));
  ADMRect r{};
  admItemSuite->GetLocalRect(i, &r);
  const ADMRect all{0, 0, r.right - r.left, r.bottom - r.top};
  // Cleared before the early return, so an empty swatch list leaves a blank item and not the old
  // chips.
  admDrawerSuite->ClearRect(drawer, &all);
  if (self == nullptr || self->swatchColors_.empty()) return;
  // The grid image at the item's origin; without stops the disabled image covers it.
  std::vector<uint8_t> grid(static_cast<size_t>(kSwatchGridWidth * kSwatchGridHeight) * 4);
  std::vector<uint8_t> cover(grid.size());
  const ImagePixels gridImage{grid.data(), kSwatchGridWidth * 4, kSwatchGridWidth,
                              kSwatchGridHeight};
  const ImagePixels coverImage{cover.data(), kSwatchGridWidth * 4, kSwatchGridWidth,
                               kSwatchGridHeight};
  // The chips of the three visible rows only, the first of them at the grid's top.
  std::vector<SwatchChip> chips;
  // scrollRow_ counts rows, so this is the index of the first visible chip; the loop stops at the
  // end of the list or after the visible rows, whichever comes first.
  const size_t first = static_cast<size_t>(self->scrollRow_) * kSwatchColumns;
  for (size_t k = first; k < self->swatchColors_.size() && k < first + kSwatchColumns * kSwatchRows;
       ++k)
    chips.push_back(chipOf(self->swatchColors_[k]));
  renderSwatchGrid(gridImage, coverImage, chips, 0, darkInterface());
  const bool disabled = self->edited_.stops.empty();
  // Pixels are stored blue first, so red is at k + 2 and blue at k. The cover is blended in memory
  // because drawImagePixels cannot mix colours.
  if (disabled)
    for (size_t k = 0; k < grid.size(); k += 4)
      if (cover[k + 3] != 0)
        blendPixel(&grid[k], cover[k + 2], cover[k + 1], cover[k], cover[k + 3]);
  drawImagePixels(drawer, grid.data(), kSwatchGridWidth, kSwatchGridHeight, {0, 0});
  if (disabled) return;
  const int32_t h = self->highlightedSwatch_;
  if (h < 0 || static_cast<size_t>(h) >= self->swatchColors_.size()) return;
  // scrollRow_ is unsigned; the signed cast lets a highlight above the visible rows come out
  // negative and be rejected below. With 14 columns of 14-pixel cells, entry 30 at scroll row 1
  // gives row 2 - 1 = 1 and column 2, so the frame goes to {29, 14}.
  const int64_t row = h / kSwatchColumns - static_cast<int64_t>(self->scrollRow_);
  if (row < 0 || row >= kSwatchRows) return;
  const ADMPoint at{(h % kSwatchColumns) * kSwatchChip + 1,
                    static_cast<int32_t>(row) * kSwatchChip};
  admDrawerSuite->DrawResPicture(
      drawer, self->p_.pluginRef,
      self->swatchColors_[static_cast<size_t>(h)].hasCustomColor() ? 2854 : 2852, &at);
}

// An entry outside the grid, such as -1 when the pointer leaves, empties the label.
void Panel::showSwatchLabel(int32_t entry) {
  std::string text;
  if (entry >= 0 && static_cast<size_t>(entry) < swatchColors_.size()) {
    HostSwatchListRef list = nullptr;
    HostSwatchRef swatch = nullptr;
    if (sAISwatchList->GetSwatchList(nullptr, &list) == 0 &&
        sAISwatchList->GetNthSwatch(list, swatchIndices_[static_cast<size_t>(entry)], &swatch) ==
            0 &&
        swatch != nullptr)
      text = swatchName(swatch);
    if (text.empty()) text = describeSwatchColor(swatchColors_[static_cast<size_t>(entry)]);
  }
  setText(53, text.substr(0, 63));
  invalidate(53);
}

// Rendered once at the press; drawDragChip then paints the kept pixels each time the ramp is
// redrawn.
void Panel::renderDragChipOf(const ColorRecord& swatch) {
  renderDragChip(ImagePixels{dragChip_.data(), kDragChipSize * 4, kDragChipSize, kDragChipSize},
                 chipOf(swatch));
}

void Panel::hideDragChip() {
  if (!dragChipShown_) return;
  dragChipShown_ = false;
  invalidate(item::kRamp);
}

void Panel::drawDragChip(ADMDrawerRef drawer) const {
  drawChipPixels(drawer, dragChip_.data(), dragChipAt_);
}

ADMBoolean Panel::trackSwatchGrid(ADMItemRef i, ADMTrackerRef tracker) {
  auto* self = reinterpret_cast<Panel*>(admItemSuite->GetUserData(i));
  // Past this point there is at least one chip and one stop.
  if (self == nullptr || self->swatchColors_.empty() || self->edited_.stops.empty())
    return admItemSuite->DefaultTrack(i, tracker);
  AppContextScope context(self->p_.pluginRef);
  const bool handled = self->swatchGridTrack(tracker);
  // Over a chip, and while one is dragged, the pointer carries a swatch.
  if (self->hoveredSwatch_ >= 0 || self->draggedSwatch_ >= 0)
    setToolCursor(self->p_, kSwatchDragCursor);
  // Only drag steps outside the grid and releases count as handled; other events still get the
  // default tracking.
  return handled ? 1 : admItemSuite->DefaultTrack(i, tracker);
}

// dropTarget_ carries the drag from one event to the next: 0 or more is the stop being recoloured,
// -1 a stop being added, -2 near the ramp item but on neither, -3 farther away, -9999 no drop
// pending. So -1 and above means edited_ differs from undo_ by a pending drop.
bool Panel::swatchGridTrack(ADMTrackerRef tracker) {
  const int32_t action = admTrackerSuite->GetAction(tracker);
  const uint32_t mods = admTrackerSuite->GetModifiers(tracker);
  ADMPoint pt{};
  admTrackerSuite->GetPoint(tracker, &pt);
  const int32_t previousHover = hoveredSwatch_;
  hoveredSwatch_ = -1;
  const bool inside = pt.h >= 0 && pt.v >= 0 && pt.h < kSwatchColumns * kSwatchChip &&
                      pt.v < kSwatchRows * kSwatchChip;
  const size_t n = swatchColors_.size();
  const bool keepTint = !editor_.mixedKinds && !editor_.mixedSpots;
  if (inside && (action == 2 || action == 1 || action == -2 || action == -1)) {
    // Back over the grid, a drag leaves the gradient as the press found it.
    if (draggedSwatch_ >= 0 && dropTarget_ >= -1) {
      edited_ = undo_;
      renderRamp();
      invalidate(item::kRamp);
    }
    // A release over the grid passes here first, so it can end as a click but not as a drop.
    dropTarget_ = -9999;
    hideDragChip();
    hoveredSwatch_ = swatchAtPoint(pt.h, pt.v, scrollRow_, n);
    if (action == 2) {
      // A press on an empty cell stores a negative index, which starts no drag.
      draggedSwatch_ = hoveredSwatch_;
      if (hoveredSwatch_ >= 0) {
        // The baseline for the whole gesture: each later drag step and a cancelled drag go back to
        // it.
        undo_ = edited_;
        renderDragChipOf(swatchColors_[static_cast<size_t>(hoveredSwatch_)]);
      }
    }
  }
  if (action == 1 && !inside && draggedSwatch_ >= 0) {
    // Kept so that leaving a target also redraws the ramp, not just reaching one.
    const int32_t before = dropTarget_;
    dropTarget_ = -3;
    // Starting afresh at each step keeps a drag across several stops from recolouring them all or
    // adding a stop per move.
    edited_ = undo_;
    // From grid to ramp item coordinates: the grid's left is 313 against the ramp's 0, and its top
    // is e + 274 against e + 107, a difference of 167. A pointer at (10, -100) becomes (323, 67).
    // These offsets must follow the layout in kRows.
    const int32_t rx = pt.h + 313, ry = pt.v + 167;
    if (rx >= -7 && rx <= kPanelWidth + 7 && ry >= -7 && ry <= 103 + 7) {
      dropTarget_ = -2;
      const ColorRecord& swatch = swatchColors_[static_cast<size_t>(draggedSwatch_)];
      const int hit = hitStopMarker(edited_, rx, ry);
      // The gradient bar starts 20 right and 23 down inside the ramp item, hence 313 - 20 and 167
      // - 23. Stop markers are tested first and win where they overlap the bar.
      const int32_t bx = pt.h + 293, by = pt.v + 144;
      if (hit >= 0) {
        dropTarget_ = hit;
        giveStopSwatchColor(edited_.stops[static_cast<size_t>(hit)], swatch, keepTint);
        // The stop under the pointer becomes the only selected one, which the release then carries
        // into sel_.
        edited_.clearMidPointSelection();
        edited_.clearStopSelection();
        edited_.stops[static_cast<size_t>(hit)].selected = true;
      } else if (bx >= 0 && bx <= 500 && by >= 0 && by <= 39) {
        dropTarget_ = -1;
        const TracewisePreferences& s = p_.preferences;
        int gap = -1;
        const double at = swatchDropLocation(bx, edited_, s.GFSnapToCenters, s.GFSnapLocations,
                                             s.GFSnapLocationValue, (mods & 0x40) != 0, gap);
        addDroppedStop(edited_, swatch, at);
      }
    }
    // Over the ramp and not over a stop, the chip follows the pointer.
    const bool chipWasShown = dragChipShown_;
    dragChipShown_ = dropTarget_ == -1 || dropTarget_ == -2;
    // Sets the 13-pixel chip around the pointer, from 7 left to 5 right of it.
    dragChipAt_ = {rx - 7, ry - 8};
    // Moving off stop 2 onto bare panel gives before = 2 and target -2: the ramp must still be
    // rendered again to lose the recolouring. When neither step touched the gradient, repainting
    // for the chip is enough.
    if (dropTarget_ >= -1 || before >= -1) {
      renderRamp();
      if (livePreview()) previewInDocument();
      invalidate(item::kRamp);
    } else if (dragChipShown_ || chipWasShown) {
      invalidate(item::kRamp);
    }
    return true;
  }
  if (action == 11) {
    infoText_ =
        "Click to change the selected stop(s) to the swatch color; drag swatch up to the main "
        "gradient to recolor or add stops.";
    showInfoText(true);
    return false;
  }
  if (action == -11) {
    showSwatchLabel(-1);
    showInfoText(false);
    return false;
  }
  if (action == -2) {
    // Cleared before commit, since the panel does not follow the document while a preview is in
    // progress.
    previewInProgress_ = false;
    hideDragChip();
    // Copied out because the fields are reset before the outcome is decided.
    const int32_t dragged = draggedSwatch_;
    const int32_t target = dropTarget_;
    draggedSwatch_ = -1;
    dropTarget_ = -9999;
    // A click means released on the chip that was pressed, even if the pointer wandered off in
    // between, and at least one stop selected.
    if (inside && hoveredSwatch_ >= 0 && hoveredSwatch_ == dragged &&
        edited_.countSelectedStops(false) > 0) {
      pluginbase::showHelpTopic("twcd3:cc5e3358-f32a-4c32-852f-26a81ab0f86e");
      const ColorRecord& swatch = swatchColors_[static_cast<size_t>(dragged)];
      for (GradientStop& st : edited_.stops)
        if (st.selected) giveStopSwatchColor(st, swatch, keepTint);
      // Worded before the Alt step below, which moves the selection and could change the count.
      const std::string text = stopColorUndoText(edited_.countSelectedStops(false), false);
      if ((mods & kAltHeld) != 0) stepStopSelection(edited_, (mods & 0x20) != 0);
      sel_.refreshStops(edited_);
      sel_.selectedMidpoints.clear();
      commit(text);
    } else if (target >= -1) {
      pluginbase::showHelpTopic("twcd3:d652131c-f1de-47c9-b0d5-b7af29660403");
      // The last drag step already left the dropped colour in edited_, so only the selection is
      // brought over before committing.
      sel_.refreshStops(edited_);
      edited_.selectedMidPointIndices(sel_.selectedMidpoints);
      commit(swatchDropUndoText(false));
    } else if (dragged >= 0) {
      // Also reached by a click with no stop selected; nothing is committed.
      edited_ = undo_;
      renderRamp();
    }
    invalidate(item::kRamp);
    return true;
  }
  // Refreshed only when the chip under the pointer changes; moving onto an empty cell gives -1 and
  // clears the label.
  if (action == -1 && inside && hoveredSwatch_ != previousHover) showSwatchLabel(hoveredSwatch_);
  return false;
}

void Panel::updateSwatchScrollButtons() {
  const SwatchScrollButtons b =
      swatchScrollButtons(swatchColors_.size(), scrollRow_, p_.preferences.GFAdjustingColorMode,
                          !edited_.stops.empty());
  show(54, b.shown);
  show(55, b.shown);
  enable(54, b.upEnabled);
  enable(55, b.downEnabled);
}

ADMBoolean Panel::trackSwatchScroll(ADMItemRef i, ADMTrackerRef tracker) {
  auto* self = reinterpret_cast<Panel*>(admItemSuite->GetUserData(i));
  if (self == nullptr) return admItemSuite->DefaultTrack(i, tracker);
  const bool down = admItemSuite->GetID(i) == 55;
  const int32_t action = admTrackerSuite->GetAction(tracker);
  if (action == kPointerEnter) {
    self->infoText_ =
        down ? "Scrolls the swatches list downwards." : "Scrolls the swatches list upwards.";
    self->showInfoText(true);
  } else if (action == kPointerLeave) {
    self->showInfoText(false);
  } else if (action == kButtonDown && admItemSuite->IsEnabled(i)) {
    // The arrows and grid are refreshed only when the call reports a scroll. Disabled arrows still
    // show their information text but ignore the press.
    if (scrollSwatchGrid(down, self->swatchColors_.size(), self->scrollRow_)) {
      self->updateSwatchScrollButtons();
      self->invalidate(52);
    }
  }
  return admItemSuite->DefaultTrack(i, tracker);
}

}  // namespace tracewise::foundrypanel
