// The Gradient Foundry panel's ramp: its drawing, overlays and the editing of stops and
// midpoints on it.
#include "FoundryPanel_p.h"

namespace tracewise::foundrypanel {

// Turns pointer and key events on the ramp into gradient edits and paints the result. rampTrack
// passes events to ramp_ and gets a RampFeedback back, which applyRampFeedback carries to the
// cursor, info text, fields, preview and overlays. A release then goes on to finishRampGesture,
// which commits or just redraws. drawRamp paints colours that renderRamp worked out earlier, so
// renderRamp has to run after edited_ changes and before the item is redrawn.
ADMBoolean Panel::trackRamp(ADMItemRef i, ADMTrackerRef tracker) {
  auto* self = reinterpret_cast<Panel*>(admItemSuite->GetUserData(i));
  // An open gesture keeps getting its events even when the stops are gone, so that its release can
  // still close it.
  if (self == nullptr || (self->edited_.stops.empty() && self->ramp_.mode() == 0))
    return admItemSuite->DefaultTrack(i, tracker);
  AppContextScope context(self->p_.pluginRef);
  self->rampTrack(i, tracker);
  return 1;
}

uint32_t Panel::rampKeys(uint32_t mods) {
  uint32_t keys = 0;
  if ((mods & 0x20) != 0) keys |= rampkey::kShift;
  if ((mods & 0x40) != 0) keys |= rampkey::kCtrl;
  if ((mods & kAltHeld) != 0) keys |= rampkey::kAlt;
  if ((mods & 0x200) != 0) keys |= rampkey::kSpace;
  return keys;
}

// The preferences are copied in anew on each call, so a changed one counts from the next event on,
// even in the middle of a gesture.
void Panel::rampTrack(ADMItemRef ramp, ADMTrackerRef tracker) {
  const TracewisePreferences& s = p_.preferences;
  rampSettings_.altToAddStop = s.GFOptionToAddStop;
  rampSettings_.snapLocations = s.GFSnapLocations;
  rampSettings_.snapLocationValue = s.GFSnapLocationValue;
  rampSettings_.snapToCenters = s.GFSnapToCenters;
  rampSettings_.livePreview = livePreview();
  const int32_t action = admTrackerSuite->GetAction(tracker);
  uint32_t keys = rampKeys(admTrackerSuite->GetModifiers(tracker));
  ADMPoint pt{};
  admTrackerSuite->GetPoint(tracker, &pt);
  const RampPoint at{pt.h, pt.v};
  RampFeedback f;
  switch (action) {
    case kPointerEnter: f = ramp_.enter(); break;
    case kPointerLeave: f = ramp_.leave(); break;
    case -1: f = ramp_.hover(at, keys); break;
    case 1: f = ramp_.drag(at, keys); break;
    case kButtonDown:
      // A press while a gesture is still open: the open one never saw its release.
      if (ramp_.mode() != 0) applyRampFeedback(ramp, ramp_.abort());
      f = ramp_.press(at, keys, [](const GradientModel& g, double percent, ColorRecord& out) {
        HostColor colour{};
        if (!hostColorAt(g, percent, colour)) return false;
        out.assignFromAIColor(colour);
        return true;
      });
      break;
    case -2: f = ramp_.release(at, keys, [this](ColorRecord& c) { return pickColor(c); }); break;
    default: {
      const int32_t k = action < 0 ? -action : action;
      const uint32_t bit = k == 5   ? rampkey::kShift
                           : k == 6 ? rampkey::kCtrl
                           : k == 7 ? rampkey::kAlt
                           : k == 9 ? rampkey::kSpace
                                    : 0;
      if (bit == 0) break;
      // The bit is forced to match the action, whatever the modifiers read above say. The old
      // state is the new one with that bit flipped: action 5 with Ctrl held gives
      // keysChanged(kCtrl, kShift | kCtrl), and -5 gives the reverse.
      keys = action > 0 ? keys | bit : keys & ~bit;
      f = ramp_.keysChanged(keys ^ bit, keys);
      break;
    }
  }
  applyRampFeedback(ramp, f);
  // This must follow the feedback: a preview made there is undone before it returns, and the
  // commit then writes the real edit.
  if (action == -2) finishRampGesture(f);
}

// ramp may be null, as when visibility aborts a gesture; the cursor is then left alone. The steps
// run in order, so a feedback with both a tip and hideTip ends with the text hidden.
void Panel::applyRampFeedback(ADMItemRef ramp, const RampFeedback& f) {
  if (f.cursor != 0 && ramp != nullptr) admItemSuite->SetCursorID(ramp, p_.pluginRef, f.cursor);
  if (const char* tip = f.tip != infoTextId_ ? tracewise::ramp::rampTipText(f.tip) : nullptr) {
    infoTextId_ = f.tip;
    infoText_ = tip;
  }
  if (f.tip >= 0) showInfoText(true);
  if (f.hideTip) {
    infoTextId_ = -1;
    showInfoText(false);
  }
  if (!f.helpTopic.empty()) pluginbase::showHelpTopic(f.helpTopic.c_str());
  // 0 disables and empties the fields, 1 enables and fills them, and another value leaves them as
  // they are.
  if (f.fieldsEnabled == 0) {
    for (int32_t id : {item::kLocationLabel, item::kLocation, item::kOpacityLabel, item::kOpacity})
      enable(id, false);
    setText(item::kLocation, "");
    setText(item::kOpacity, "");
  } else if (f.fieldsEnabled == 1) {
    enable(item::kLocationLabel, true);
    enable(item::kLocation, true);
    if (ADMItemRef i = itemOf(dialog_, item::kLocation))
      admItemSuite->SetFloatValue(i, static_cast<float>(f.location));
    // A negative opacity means there is none to show, so that field is disabled while the location
    // stays editable.
    if (f.opacity >= 0) {
      enable(item::kOpacityLabel, true);
      enable(item::kOpacity, true);
      if (ADMItemRef i = itemOf(dialog_, item::kOpacity))
        admItemSuite->SetFloatValue(i, static_cast<float>(f.opacity));
    } else {
      enable(item::kOpacityLabel, false);
      enable(item::kOpacity, false);
    }
  }
  if (f.changed) {
    renderRamp();
    invalidate(item::kRamp);
  }
  if (f.preview) previewInDocument();
  // The panel follows the document again as soon as the gesture is over.
  previewInProgress_ = ramp_.previewInProgress();
  refreshRampOverlays();
}

// Gives null for an index past the loaded images, so callers test the result before drawing.
ADMImageRef Panel::panelImage(size_t index) const {
  return index < p_.images.foundry.size() ? p_.images.foundry[index] : nullptr;
}

bool Panel::darkInterface() {
  const auto* theme = static_cast<const HostThemeSuite*>(gHeldSuites[kThemeSlot]);
  return theme != nullptr && theme->IsDarkUI() != 0;
}

void Panel::refreshRampOverlays() {
  ramp::SnapState snap;
  for (const RampGap& gap : ramp_.allStopCentres())
    snap.allGaps.push_back({gap.left, gap.centre, gap.right});
  for (const RampGap& gap : ramp_.snapCentres())
    snap.unselectedGaps.push_back({gap.left, gap.centre, gap.right});
  snap.allSnapped = ramp_.mode() != 0 ? ramp_.snappedAllStopCentre() : -1;
  snap.unselectedSnapped = ramp_.mode() != 0 ? ramp_.snappedCentre() : -1;
  // Packs both snap results into one number to compare with the last one drawn. A snap among all
  // gaps wins: gap 2 gives 2. Otherwise unselected gap 2 gives 1002, and no snap gives 999, so the
  // end of a snapped gesture causes one more redraw.
  const int snapped = snap.allSnapped >= 0 ? snap.allSnapped : 1000 + snap.unselectedSnapped;
  if (snapped != drawnSnap_) {
    drawnSnap_ = snapped;
    drawIntoImage(kSnapGuideImage,
                  [&snap](const ImagePixels& px) { ramp::drawSnapIndicator(px, snap); });
    invalidate(item::kRamp);
  }
  if (ramp_.mode() == 6) {
    const RampRect& m = ramp_.marquee();
    // Shifts the marquee by the ramp's origin in the item, so a corner at 0, 0 lands at 20, 23.
    // drawRamp places the finished image at 0, 0.
    const ramp::Rect rect{m.left + 20, m.top + 23, m.right + 20, m.bottom + 23};
    const bool dark = darkInterface();
    drawIntoImage(kMarqueeImage,
                  [rect, dark](const ImagePixels& px) { ramp::drawMarqueeImage(px, rect, dark); });
    invalidate(item::kRamp);
  }
}

// Redraws the ticks when the step or the theme differs from the last drawing, which keeps the call
// in each drawRamp cheap. Nothing is invalidated because drawRamp draws the image right after.
void Panel::refreshSnapTicks() {
  const auto step = static_cast<int32_t>(p_.preferences.GFSnapLocationValue / 10);
  const bool dark = darkInterface();
  if (step == drawnTickStep_ && dark == drawnTicksDark_) return;
  drawnTickStep_ = step;
  drawnTicksDark_ = dark;
  drawIntoImage(kSnapTicksImage,
                [step, dark](const ImagePixels& px) { ramp::drawSnapTicks(px, step, dark); });
}

// The selection goes into sel_ before the commit, because commit rereads the gradient from the
// document and syncPanelToSource restores the selection from sel_.
void Panel::finishRampGesture(const RampFeedback& f) {
  previewInProgress_ = false;
  sel_.refreshStops(edited_);
  edited_.selectedMidPointIndices(sel_.selectedMidpoints);
  if (f.commit) {
    commit("Modify Gradient");
  } else {
    renderRamp();
    invalidate(item::kPockets);
    invalidate(item::kRamp);
  }
  applyControlStates();
  syncStopColorEditor();
  // Comes after applyControlStates so that the states sent with the release have the last word.
  if (f.releaseStates) {
    enable(item::kReverse, f.reverseEnabled);
    enable(item::kRotateLeft, f.rotateEnabled);
    enable(item::kRotateRight, f.rotateEnabled);
  }
}

// Returns false without assigning colour when the paint suite is missing or the picker reports no
// choice.
bool Panel::pickColor(ColorRecord& colour) {
  PaintStyle paint;
  if (!paint) return false;
  HostColor shown{};
  colour.toAIColor(shown, false);
  if (paint->DisplayColorPicker(&shown) == 0) return false;
  ColorRecord picked;
  picked.assignFromAIColor(shown);
  if (picked.isRGB()) {
    // Moves each RGB component to a whole 8-bit step: 0.5 becomes 127.5, rounds to 128 and is
    // stored as 128 / 255, about 0.502.
    for (int k = 0; k < 3; ++k) picked.setComponent(k, std::round(picked.component(k) * 255) / 255);
    picked.markNotComputed();
  }
  colour = picked;
  return true;
}

// Samples one colour and opacity for each of the ramp's 500 pixel columns. Both vectors must keep
// the same length, since drawing uses one index for the two; without stops both are empty.
void Panel::renderRamp() {
  rampColumns_.assign(edited_.stops.empty() ? 0 : 500, {});
  rampOpacity_.assign(rampColumns_.size(), 1.0);
  for (size_t x = 0; x < rampColumns_.size(); ++x) {
    uint16_t rgb[3];
    // Takes the middle of the pixel: column 0 samples at 0.001 and column 499 at 0.999.
    const double t = (static_cast<double>(x) + 0.5) / 500;
    edited_.displayColorAt(t, rgb);
    rampColumns_[x] = {rgb[0], rgb[1], rgb[2]};
    rampOpacity_[x] = std::clamp(edited_.opacityAt(t), 0.0, 1.0);
  }
}

// Cells are 4 pixels wide and high: (0, 0) is white, (4, 0) is grey and (4, 4) is white again.
uint16_t Panel::rampCheckerGrey(int32_t x, int32_t y) {
  return ((x / 4 + y / 4) % 2 == 0) ? 0xFFFF : 0xCCCC;
}

// Splits each column into five pieces 4 pixels high, because the grey under it is constant within
// a cell. Black at opacity 0.5 over a white cell gives 32767.5, rounded to 32768.
void Panel::drawRampOverCheckerboard(ADMDrawerRef drawer) const {
  for (size_t col = 0; col < rampColumns_.size(); ++col) {
    const auto x = static_cast<int32_t>(col);
    const double a = rampOpacity_[col];
    for (int32_t y = 0; y < 20; y += 4) {
      const double under = rampCheckerGrey(x, y);
      const auto over = [&](uint16_t c) {
        return static_cast<uint16_t>(std::lround(a * c + (1 - a) * under));
      };
      const auto& c = rampColumns_[col];
      const ADMRGBColor colour{over(c[0]), over(c[1]), over(c[2])};
      admDrawerSuite->SetRGBColor(drawer, &colour);
      const ADMRect piece{20 + x, 23 + y, 21 + x, 23 + std::min(y + 4, 20)};
      admDrawerSuite->FillRect(drawer, &piece);
    }
  }
}

// Paints from back to front, so the stops cover the ticks and the guide, and the marquee or
// dragged chip covers everything else.
void Panel::drawRamp(ADMItemRef i, ADMDrawerRef drawer) {
  auto* self = reinterpret_cast<Panel*>(admItemSuite->GetUserData(i));
  ADMRect r{};
  admItemSuite->GetLocalRect(i, &r);
  const ADMRect all{0, 0, r.right - r.left, r.bottom - r.top};
  admDrawerSuite->ClearRect(drawer, &all);
  if (self == nullptr) return;
  const GradientModel& g = self->edited_;
  if (g.stops.empty()) {
    // Gradients were found but edited_ is empty, as when syncPanelToSource meets mixed ones: a
    // picture takes the ramp's place. With none found the item stays blank.
    if (!self->scan_.fillGradient.stops.empty() || !self->scan_.strokeGradient.stops.empty()) {
      const ADMPoint at{174, 45};
      admDrawerSuite->DrawResPicture(drawer, self->p_.pluginRef, 2052, &at);
    }
    return;
  }
  const ADMRGBColor frame{0x1A1A, 0x1A1A, 0x1A1A};
  admDrawerSuite->SetRGBColor(drawer, &frame);
  // One pixel larger than the ramp on each side, so a thin frame remains once the ramp is painted
  // over it.
  const ADMRect frameRect{19, 22, 521, 44};
  admDrawerSuite->FillRect(drawer, &frameRect);
  // Stops that are not opaque show the checkerboard through the ramp.
  if (hasTransparency(g)) {
    self->drawRampOverCheckerboard(drawer);
  } else {
    for (size_t x = 0; x < self->rampColumns_.size(); ++x) {
      const auto& c = self->rampColumns_[x];
      const ADMRGBColor colour{c[0], c[1], c[2]};
      admDrawerSuite->SetRGBColor(drawer, &colour);
      const ADMRect column{20 + static_cast<int32_t>(x), 23, 21 + static_cast<int32_t>(x), 43};
      admDrawerSuite->FillRect(drawer, &column);
    }
  }
  for (size_t j = 0; j + 1 < g.stops.size(); ++j) {
    const double a = g.stops[j].rampPoint, bb = g.stops[j + 1].rampPoint;
    // midPoint is a share, in thousandths, of the gap to the next stop. Stops at 250 and 750 with
    // midPoint 250 give 0.375 of the ramp, so 16 + 187.5, cut to 203.
    const auto x = static_cast<int32_t>(
        16 + ((bb / 1000 - a / 1000) * (g.stops[j].midPoint / 1000) + a / 1000) * 500);
    const ADMPoint at{x, 15};
    admDrawerSuite->DrawResPicture(drawer, self->p_.pluginRef,
                                   g.stops[j].midPointSelected ? 2778 : 2776, &at);
  }
  if (self->p_.preferences.GFSnapLocations) {
    self->refreshSnapTicks();
    if (ADMImageRef ticks = self->panelImage(kSnapTicksImage)) {
      const ADMPoint at{19, 44};
      admDrawerSuite->DrawADMImage(drawer, ticks, &at);
    }
  }
  if (ADMImageRef guide = self->panelImage(kSnapGuideImage)) {
    const ADMPoint at{19, 55};
    admDrawerSuite->DrawADMImage(drawer, guide, &at);
  }
  for (const GradientStop& s : g.stops) {
    // Rounds to the nearest pixel and steps back 7 to the marker's left edge: rampPoint 500 gives
    // 20 + 250 - 7 = 263.
    const auto x = static_cast<int32_t>(20 + std::floor(s.rampPoint / 1000 * 500 + 0.5) - 7);
    const int32_t y = 44 + s.rowOffset;
    const ADMRGBColor edge =
        s.selected ? ADMRGBColor{0, 0, 0} : ADMRGBColor{0x8080, 0x8080, 0x8080};
    admDrawerSuite->SetRGBColor(drawer, &edge);
    const ADMRect outer{x, y, x + 13, y + 21};
    admDrawerSuite->FillRect(drawer, &outer);
    const ADMRGBColor fillColour{s.displayColor[0], s.displayColor[1], s.displayColor[2]};
    admDrawerSuite->SetRGBColor(drawer, &fillColour);
    const ADMRect inner{x + 2, y + 8, x + 11, y + 19};
    admDrawerSuite->FillRect(drawer, &inner);
  }
  if (self->ramp_.mode() == 6) {
    if (ADMImageRef marquee = self->panelImage(kMarqueeImage)) {
      const ADMPoint at{0, 0};
      admDrawerSuite->DrawADMImage(drawer, marquee, &at);
    }
  } else if (self->dragChipShown_) {
    self->drawDragChip(drawer);
  }
}

void Panel::drawInfoText(ADMItemRef i, ADMDrawerRef drawer) {
  auto* self = reinterpret_cast<Panel*>(admItemSuite->GetUserData(i));
  ADMRect r{};
  admItemSuite->GetLocalRect(i, &r);
  const ADMRect all{0, 0, r.right - r.left, r.bottom - r.top};
  admDrawerSuite->ClearRect(drawer, &all);
  if (self == nullptr) return;
  ADMRGBColor c{};
  infoTextColour(c);
  admDrawerSuite->SetRGBColor(drawer, &c);
  admDrawerSuite->DrawTextInABox(drawer, &all, self->infoText_.c_str());  // wrapped
}

void Panel::infoTextColour(ADMRGBColor& out) {
  const auto* theme = static_cast<const HostThemeSuite*>(gHeldSuites[kThemeSlot]);
  HostThemeColor text{1, 0, 0, 0};
  bool light = true;
  if (theme != nullptr) {
    theme->GetUIComponentColor(1, 1, &text);
    light = theme->IsDarkUI() == 0;
  }
  // Pulls the text colour towards the middle: in a light interface 0 becomes 0.2, in a dark one 1
  // becomes 0.8. The clamp keeps the result within 16 bits.
  auto component = [light](double v) {
    double w = v * static_cast<double>(0.8f) + (light ? static_cast<double>(0.2f) : 0.0);
    w = std::clamp(w, 0.0, 1.0);
    return static_cast<uint16_t>(w * 65535);
  };
  out = {component(text.red), component(text.green), component(text.blue)};
}

// Hiding the dialog aborts an open gesture, since its release may not arrive. No commit is made on
// this path.
void Panel::visibility(ADMDialogRef d, ADMBoolean shownNow) {
  auto* self = reinterpret_cast<Panel*>(admDialogSuite->GetUserData(d));
  if (self == nullptr) return;
  if (shownNow) self->follow();
  else if (self->ramp_.mode() != 0) self->applyRampFeedback(nullptr, self->ramp_.abort());
}

// The text is set even while the preference hides it, so the item already holds the current words
// when it is shown.
void Panel::showInfoText(bool on) {
  const bool display = p_.preferences.GFDisplayInfoText;
  setText(item::kInfoText, infoText_);
  show(item::kInfoIcon, display && on);
  show(item::kInfoText, display && on);
  invalidate(item::kInfoText);
}

}  // namespace tracewise::foundrypanel
