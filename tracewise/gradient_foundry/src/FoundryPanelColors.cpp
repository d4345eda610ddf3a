// The Gradient Foundry panel's stop colour editor: the component sliders and fields and
// the colour model popup.
#include "FoundryPanel_p.h"

namespace tracewise::foundrypanel {

// Gives the 16-bit RGB of slider j's track at value v: v replaces component j, the others keep the
// editor's values, and the result is converted from the shown model. Components are stored as
// 0..1, so hue is multiplied by 360 first and HSLuv's other two by 100.
void Panel::sliderColour(int32_t j, double v, uint16_t rgb[3]) const {
  std::array<double, 4> c = editor_.componentValues;
  c[static_cast<size_t>(j)] = v;
  double r = 0, g = 0, b = 0;
  switch (editor_.shownModel) {
    case colormodel::kGray:
    case colormodel::kTint: r = g = b = 1 - c[0]; break;
    case colormodel::kRGB:
      r = c[0];
      g = c[1];
      b = c[2];
      break;
    case colormodel::kHSB: {
      double out[3];
      hsbToRgb(c[0] * 360, c[1], c[2], out);
      r = out[0];
      g = out[1];
      b = out[2];
      break;
    }
    case colormodel::kHSLuv: {
      double out[3];
      qxshared::hsluvToRgb({c[0] * 360, c[1] * 100, c[2] * 100}, out);
      r = out[0];
      g = out[1];
      b = out[2];
      break;
    }
    default:  // CMYK shown as ink on paper
      // Cyan 0.5 with black 0.5 gives red 0.5 * 0.5 = 0.25, an approximation that uses no colour
      // profile.
      r = (1 - c[0]) * (1 - c[3]);
      g = (1 - c[1]) * (1 - c[3]);
      b = (1 - c[2]) * (1 - c[3]);
      break;
  }
  // A conversion can land slightly outside 0..1, and casting a negative double to uint16_t is
  // undefined, hence the clamp. The cast cuts the fraction: 0.5 becomes 32767.
  auto w = [](double x) { return static_cast<uint16_t>(std::clamp(x, 0.0, 1.0) * 65535); };
  rgb[0] = w(r);
  rgb[1] = w(g);
  rgb[2] = w(b);
}

void Panel::drawComponentSlider(ADMItemRef i, ADMDrawerRef drawer) {
  auto* self = reinterpret_cast<Panel*>(admItemSuite->GetUserData(i));
  ADMRect r{};
  admItemSuite->GetLocalRect(i, &r);
  const int32_t width = r.right - r.left, height = r.bottom - r.top;
  const ADMRect all{0, 0, width, height};
  admDrawerSuite->ClearRect(drawer, &all);
  if (self == nullptr) return;
  const int32_t j = (admItemSuite->GetID(i) - 57) / 4;
  const StopColorEditor& e = self->editor_;
  // Outside the tint model one differing component greys every track, because a track's colour can
  // depend on the other components as well.
  bool differs = false;
  for (bool d : e.componentDiffers) differs = differs || d;
  const bool neutral = !admItemSuite->IsEnabled(i) ||
                       (e.shownModel == colormodel::kTint ? differs != e.mixedSpots : differs);
  // Four pixels are kept free at each end: a slider 107 wide has a span of 99 columns, drawn from
  // x = 4 to 102. trackComponentSlider uses the same margins, so both must change together.
  const int32_t span = std::max(1, width - 8);
  for (int32_t x = 0; x < span; ++x) {
    uint16_t rgb[3] = {0xC0C0, 0xC0C0, 0xC0C0};
    if (!neutral) self->sliderColour(j, (x + 0.5) / span, rgb);
    const ADMRGBColor c{rgb[0], rgb[1], rgb[2]};
    admDrawerSuite->SetRGBColor(drawer, &c);
    const ADMRect column{4 + x, 0, 5 + x, 5};
    admDrawerSuite->FillRect(drawer, &column);
  }
  if (e.componentDiffers[static_cast<size_t>(j)] || !admItemSuite->IsEnabled(i)) return;
  const double v = e.componentValues[static_cast<size_t>(j)];
  const ADMPoint at{static_cast<int32_t>(std::lround(v * 100)) * span / 100, 5};
  admDrawerSuite->DrawResPicture(drawer, self->p_.pluginRef, 2818, &at);
}

// A press and the moves after it change the edited stops and, with live preview on, the document;
// the action -2 ends the drag and commits the change. Enter and leave only switch the information
// text, and other actions go to the host's default tracking, as does everything in adjust mode or
// on a disabled slider.
ADMBoolean Panel::trackComponentSlider(ADMItemRef i, ADMTrackerRef tracker) {
  auto* self = reinterpret_cast<Panel*>(admItemSuite->GetUserData(i));
  if (self == nullptr || self->p_.preferences.GFAdjustingColorMode || !admItemSuite->IsEnabled(i))
    return admItemSuite->DefaultTrack(i, tracker);
  const int32_t id = admItemSuite->GetID(i);
  const int32_t j = (id - 57) / 4;
  const int32_t action = admTrackerSuite->GetAction(tracker);
  if (action == kPointerEnter) {
    if (const char* text = componentInfoText(id, self->editor_.shownModel)) self->infoText_ = text;
    self->showInfoText(true);
    return false;
  }
  if (action == kPointerLeave) {
    self->showInfoText(false);
    return false;
  }
  if (action != kButtonDown && action != 1 && action != -2)
    return admItemSuite->DefaultTrack(i, tracker);
  ADMRect r{};
  admItemSuite->GetLocalRect(i, &r);
  ADMPoint pt{};
  admTrackerSuite->GetPoint(tracker, &pt);
  const uint32_t mods = admTrackerSuite->GetModifiers(tracker);
  const bool linked = (mods & 0x60) != 0;
  const int32_t span = std::max(1, (r.right - r.left) - 8);
  // x = 4 is 0 and, with a span of 99, x = 103 is 100; a pointer dragged past either end is held
  // there.
  const double percent = std::clamp((pt.h - 4) * 100.0 / span, 0.0, 100.0);
  AppContextScope context(self->p_.pluginRef);
  StopColorEditor& e = self->editor_;
  if (action == kButtonDown) pressComponentSlider(e, j);
  const bool all = dragComponentSlider(e, j, percent, linked);
  const bool live = self->livePreview();
  if (action != -2) {
    // 99 in place of a component index stands for all the components, used when the drag moves
    // them together.
    applyEditorToStops(e, self->edited_, all ? 99 : j, documentColorModel());
    if (live) self->previewInDocument();
    for (int32_t k = 0; k < componentCount(e.shownModel); ++k) {
      self->updateComponentField(k);
      self->invalidate(57 + 4 * k);
    }
    self->renderRamp();
    self->invalidate(item::kRamp);
    return true;
  }
  // Cleared before the commit, since follow ignores the document's notifiers while it is set.
  self->previewInProgress_ = false;
  pluginbase::showHelpTopic(kColorModelTopic);
  const size_t n =
      applyEditorToStops(e, self->edited_, e.linkedDrag && linked ? 99 : j, documentColorModel());
  e.linkedDrag = false;
  self->commit(stopColorUndoText(n, false));
  return true;
}

// Asks for the name only to learn whether the host still knows the handle; the name itself is
// dropped.
bool Panel::spotStillHeld(uint64_t colour) {
  char16_t name[64] = {};
  return pluginbase::getCustomColorName(reinterpret_cast<HostCustomColorHandle>(colour), name);
}

void Panel::syncStopColorEditor() {
  loadStopColorEditor(editor_, edited_, &spotStillHeld, documentColorModel());
  const int32_t highlight = findSwatchForSelection(swatchColors_, edited_);
  // A changed highlight skips the scroll call in this condition, so it is made again inside. When
  // the scroll call itself made the condition true, repeating it moves nothing.
  if (highlight != highlightedSwatch_ || scrollToHighlightedSwatch(highlight, scrollRow_)) {
    highlightedSwatch_ = highlight;
    scrollToHighlightedSwatch(highlightedSwatch_, scrollRow_);
    invalidate(52);
  }
  enableColorModelEntries(itemOf(dialog_, 72), editor_.popupEnabled);
  checkColorModelEntry(editor_.editorModel);
  editor_.shownModel = -1;  // labels and ranges set again
  setColorModel(editor_.editorModel);
}

// The name stays blank with mixed stops, no spot colour or no open document, and it is still
// written to the item so that an earlier name does not linger.
void Panel::refreshSpotColorName() {
  char16_t name[64] = {};
  if (documentOpen() && !editor_.mixedKinds && !editor_.mixedSpots && editor_.spotColor != 0)
    pluginbase::getCustomColorName(
        reinterpret_cast<HostCustomColorHandle>(static_cast<uintptr_t>(editor_.spotColor)), name);
  if (ADMItemRef i = itemOf(dialog_, 74)) {
    admItemSuite->SetTextW(i, name);
    const bool shown =
        !p_.preferences.GFAdjustingColorMode && editor_.shownModel == colormodel::kTint;
    admItemSuite->Show(i, shown);
    admItemSuite->Invalidate(i);
  }
}

// Shows the rows of the given model, or disables them when no stop is selected. Labels, units and
// ranges are set only when the model differs from shownModel; the path without a selection records
// the model but does not set them, so a later call needs shownModel reset first, as
// syncStopColorEditor does.
void Panel::setColorModel(int32_t model) {
  const bool adjust = p_.preferences.GFAdjustingColorMode;
  if (edited_.stops.empty() || edited_.countSelectedStops(false) == 0) {
    for (int32_t id = 56; id <= 71; ++id) enable(id, false);
    show(74, false);
    editor_.shownModel = model;
    return;
  }
  for (int32_t id = 56; id <= 71; ++id) enable(id, true);
  if (model != editor_.shownModel) {
    editor_.shownModel = model;
    for (int32_t j = 0; j < componentCount(model); ++j) {
      setText(56 + 4 * j, componentLabel(model, j));
      setText(59 + 4 * j, componentUnit(model, j));
      if (ADMItemRef f = itemOf(dialog_, 58 + 4 * j)) {
        const double scale = componentFieldScale(model, j);
        pi::setNumeric(f, 0, scale, pi::kUnitNone, false, scale == 255 ? 0 : 2);
      }
    }
  }
  const auto rows = componentRows(model, adjust, p_.suiteSettings.panelBanners,
                                  p_.preferences.GFExpandedPocketArea);
  // All four rows are visited, not just the model's, so that rows a smaller model does not use can
  // be hidden.
  for (int32_t j = 0; j < 4; ++j) {
    const EditorRow& r = rows[static_cast<size_t>(j)];
    const ADMRect rects[4] = {{313, r.labelTop, 326, r.labelBottom},
                              {327, r.sliderTop, 434, r.sliderBottom},
                              {442, r.fieldTop, 496, r.fieldBottom},
                              {496, r.labelTop, 509, r.labelBottom}};
    for (int32_t k = 0; k < 4; ++k) {
      if (ADMItemRef i = itemOf(dialog_, 56 + 4 * j + k)) {
        admItemSuite->SetLocalRect(i, &rects[k]);
        admItemSuite->Show(i, r.visible);
      }
    }
  }
  show(73, !adjust && model == colormodel::kHSLuv);
  refreshSpotColorName();
  for (int32_t j = 0; j < componentCount(model); ++j) updateComponentField(j);
}

void Panel::updateComponentField(int32_t j) {
  ADMItemRef f = itemOf(dialog_, 58 + 4 * j);
  if (f == nullptr) return;
  if (editor_.componentDiffers[static_cast<size_t>(j)]) {
    admItemSuite->SetText(f, "");
    return;
  }
  const double scale = componentFieldScale(editor_.shownModel, j);
  const double v = editor_.componentValues[static_cast<size_t>(j)] * scale;
  // The 255 scale shows whole numbers, so 0.5 gives 127.5 and appears as 128; the other scales
  // keep their fraction.
  if (scale == 255) admItemSuite->SetIntValue(f, static_cast<int32_t>(std::lround(v)));
  else admItemSuite->SetFloatValue(f, static_cast<float>(v));
  admItemSuite->Invalidate(f);
}

// A typed value is brought back to 0..1 by the field's scale, 51 of 255 becoming 0.2, then given
// to the selected stops for this component alone and committed at once.
void Panel::componentFieldChanged(ADMItemRef f, int32_t j) {
  if (edited_.countSelectedStops(false) == 0) return;
  const int32_t model = editor_.shownModel;
  const double scale = componentFieldScale(model, j);
  double v = static_cast<double>(admItemSuite->GetFloatValue(f));
  // std::clamp does not stop a NaN, so it is turned away before it can reach the stops.
  if (!std::isfinite(v)) return;
  v = std::clamp(v, 0.0, scale);
  if (scale == 360) v = std::round(v);
  editor_.componentDiffers[static_cast<size_t>(j)] = false;
  editor_.componentValues[static_cast<size_t>(j)] = v / scale;
  const size_t n = applyEditorToStops(editor_, edited_, j, documentColorModel());
  commit(stopColorUndoText(n, false));
}

void Panel::checkColorModelEntry(int32_t model) {
  ADMItemRef popup = itemOf(dialog_, 72);
  ADMListRef list = popup != nullptr ? admItemSuite->GetList(popup) : nullptr;
  if (list == nullptr) return;
  pi::selectEntryById(popup, model + 1);
  // Qualified because this member hides the free function of the same name.
  tracewise::checkColorModelEntry(popup, model);
}

// With no stop selected only the popup and the rows change; otherwise the selected stops get all
// the components in the new model, and that is committed.
void Panel::colorModelChosen(ADMItemRef popup) {
  ADMListRef list = admItemSuite->GetList(popup);
  ADMEntryRef entry = list != nullptr ? admListSuite->GetActiveEntry(list) : nullptr;
  const int32_t model = entry != nullptr ? admEntrySuite->GetIndex(entry) : -1;
  if (model < 0 || !chooseColorModel(editor_, model)) return;
  pluginbase::showHelpTopic(kColorModelTopic);
  checkColorModelEntry(model);
  setColorModel(model);
  if (edited_.countSelectedStops(false) == 0) return;
  const size_t n = applyEditorToStops(editor_, edited_, 99, documentColorModel());
  commit(stopColorUndoText(n, false));
}

}  // namespace tracewise::foundrypanel
