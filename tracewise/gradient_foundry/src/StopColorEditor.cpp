/*
 * Carries the colour of the selected gradient stops into an editor of up to four sliders and back
 * again, as grey, RGB, HSB, HSLuv, CMYK or a spot tint. loadStopColorEditor fills the
 * StopColorEditor from the stops, chooseColorModel restates its colour in another model, the
 * slider functions change componentValues, and applyEditorToStops writes the result to the stops.
 * Component values run from 0 to 1, hue included. A linked drag needs a press first, which records
 * the start values and ratios. Loading and choosing set editorModel while dragging and applying
 * read shownModel, so the two must agree before a drag or an apply.
 */
#include "tracewise/gradient_foundry/StopColorEditor.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "host/ColorSuites.h"
#include "host/PaintRecords.h"
#include "products/shared/Hsluv.h"
#include "tracewise/gradients/ColorModels.h"
#include "tracewise/gradients/ColorOps.h"

namespace tracewise {

namespace cm = colormodel;

// The table is indexed by model number, so its order has to match the model constants, as do the
// tables in componentLabel and componentInfoText. An unknown model has no components, which makes
// row checks against this count fail for it.
int32_t componentCount(int32_t model) {
  static constexpr int32_t kCounts[] = {1, 3, 3, 3, 4, 1};
  return model >= 0 && model <= 5 ? kCounts[model] : 0;
}

namespace {

// Builds a fresh record instead of changing an old one, so no custom colour or tint is carried
// over from the colour it replaces. `values` needs one entry for grey, three for kThree and four
// for any other kind.
ColorRecord processColor(int32_t kind, const double* values) {
  ColorRecord c;
  c.kind = kind;
  const int32_t n = kind == colorkind::kGray ? 1 : kind == colorkind::kThree ? 3 : 4;
  for (int32_t i = 0; i < n; ++i) c.setComponent(i, values[i]);
  c.markNotComputed();
  updateIntegerLabel(c);
  return c;
}

int32_t spaceOf(int32_t kind) {
  return kind == colorkind::kGray    ? hostcolor::kGrey
         : kind == colorkind::kThree ? hostcolor::kRGB
                                     : hostcolor::kCMYK;
}

// The colour's process components converted into `kind`; false (out untouched) when the
// host cannot convert it.
bool convertedComponents(const ColorRecord& colour, int32_t kind, double* out) {
  // Patterns, gradients and empty colours have no components to convert and are turned away here.
  // A custom colour passes, since its record carries process components under its kind as well.
  const int32_t from = colour.kind;
  if (from != colorkind::kGray && from != colorkind::kThree && from != colorkind::kFour)
    return false;
  double in[4] = {colour.component(0), colour.component(1), colour.component(2),
                  colour.component(3)};
  // The same kind is a plain copy of four values, so `out` needs room for four even when the kind
  // uses fewer.
  if (from == kind) {
    std::copy(in, in + 4, out);
    return true;
  }
  if (kind == colorkind::kGray) {
    // The host's grey space holds ink, as the editor's K does (white 0, black 1).
    double grey[4] = {};
    if (pluginbase::convertColorSpace(spaceOf(from), in, hostcolor::kGrey, grey,
                                      hostcolor::kPurposeExport, nullptr) != 0)
      return false;
    out[0] = grey[0];
    return true;
  }
  ColorRecord target;
  target.kind = kind;
  if (colour.convertTo(target) != 0) return false;
  for (int32_t i = 0; i < 4; ++i) out[i] = target.component(i);
  return true;
}

// Red, green and blue as the values of HSB or HSLuv.
std::array<double, 4> hueValues(int32_t model, double r, double g, double b) {
  // Both models come back scaled to 0 to 1 like the process components, so the sliders can treat
  // all models alike: an HSLuv hue of 180 becomes 0.5 and a saturation of 40 becomes 0.4.
  if (model == cm::kHSB) {
    const auto hsb = hsbValues(r, g, b);
    return {hsb[0], hsb[1], hsb[2], 0};
  }
  const qxshared::Hsluv h = qxshared::rgbToHsluv(r, g, b);
  return {std::clamp(h.hue, 0.0, 360.0) / 360, std::clamp(h.saturation, 0.0, 100.0) / 100,
          std::clamp(h.lightness, 0.0, 100.0) / 100, 0};
}

// The record and its display colour have to change together; a stop given only the record would
// still be drawn in its old colour.
void giveStop(GradientStop& s, const ColorRecord& colour) {
  s.color = colour;
  toDisplayRGB16(s.color, s.displayColor);
}

}  // namespace

std::array<double, 3> hsbValues(double r, double g, double b) {
  const double mx = std::max({r, g, b}), mn = std::min({r, g, b}), d = mx - mn;
  double hue = 0;
  if (d != 0) {
    if (mx == r) hue = std::fmod((g - b) / d, 6.0);
    else if (mx == g) hue = (b - r) / d + 2;
    else hue = (r - g) / d + 4;
    hue *= 60;
    // When red leads and blue exceeds green the sixths are negative: 1, 0, 0.5 gives -30, which
    // wraps to 330.
    if (hue < 0) hue += 360;
  }
  return {hue / 360, mx == 0 ? 0 : d / mx, mx};
}

void loadStopColorEditor(StopColorEditor& e, const GradientModel& g, bool (*spotValid)(uint64_t),
                         int32_t documentColorModel) {
  std::vector<size_t> sel;
  g.selectedStopIndices(sel);
  // With nothing selected the editor keeps its last colour and values, and just returns to the
  // remembered model with the popup disabled.
  if (sel.empty()) {
    e.editorModel = e.previousModel;
    e.popupEnabled = false;
    return;
  }
  e.mixedKinds = !g.selectedStopsShareColorKind();
  e.mixedSpots = false;
  // Stops of one kind are shown through the first selected one; the others serve to find out which
  // components differ.
  if (!e.mixedKinds) {
    e.spotColor = 0;
    const ColorRecord& first = g.stops[sel[0]].color;
    e.editorColor = first;
    if (first.hasCustomColor()) {
      for (size_t k = 1; k < sel.size(); ++k)
        if (g.stops[sel[k]].color.customColor != first.customColor) e.mixedSpots = true;
      e.spotColor = first.customColor;
      e.editorModel = cm::kTint;
      e.componentValues[0] = first.tint;
    } else if (first.kind == colorkind::kGray) {
      e.editorModel = cm::kGray;
      e.componentValues[0] = first.component(0);
    } else if (first.kind == colorkind::kThree) {
      e.editorModel = cm::kRGB;
      for (int32_t i = 0; i < 3; ++i) e.componentValues[i] = first.component(i);
    } else {
      e.editorModel = cm::kCMYK;
      for (int32_t i = 0; i < 4; ++i) e.componentValues[i] = first.component(i);
    }
    // A process colour stays in the hue model the user chose for the stops before.
    double rgb[4] = {};
    // The remembered hue model survives a change of selection only while the first stop is a
    // three- or four-component process colour. A grey or spot stop replaces previousModel below,
    // so the next RGB stop is shown as RGB again.
    if (!first.hasCustomColor() && first.kind != colorkind::kGray &&
        (e.previousModel == cm::kHSB || e.previousModel == cm::kHSLuv) &&
        convertedComponents(first, colorkind::kThree, rgb)) {
      e.editorModel = e.previousModel;
      e.componentValues = hueValues(e.editorModel, rgb[0], rgb[1], rgb[2]);
    }
    e.previousModel = e.editorModel;
    e.componentDiffers = {};
    // The count follows the kind of the stored colour and not the model shown, because the
    // comparison below reads stored components: a four-component colour shown as HSB is still
    // compared on all four.
    const int32_t n = first.kind == colorkind::kGray ? 1 : first.kind == colorkind::kThree ? 3 : 4;
    for (size_t k = 1; k < sel.size(); ++k) {
      const ColorRecord& c = g.stops[sel[k]].color;
      if (e.editorModel == cm::kTint) {
        if (c.tint != first.tint) e.componentDiffers[0] = true;
        continue;
      }
      for (int32_t i = 0; i < n; ++i)
        if (c.component(i) != first.component(i)) e.componentDiffers[i] = true;
    }
    const bool differs = std::find(e.componentDiffers.begin(), e.componentDiffers.end(), true) !=
                         e.componentDiffers.end();
    // Hue models mix the process components: one differing blanks them all.
    if (differs && (e.editorModel == cm::kHSB || e.editorModel == cm::kHSLuv))
      e.componentDiffers = {true, true, true, false};
    e.popupEnabled = !differs && !e.mixedSpots;
    return;
  }
  // Stops of different kinds have no common values, so all four components are marked as
  // differing, while the remembered model and the editor's last colour stay.
  e.editorModel = e.previousModel;
  e.componentDiffers = {true, true, true, true};
  e.popupEnabled = false;
  // The remembered spot colour may no longer be usable. A missing validator counts as a refusal,
  // and the editor then falls back to the document's own model: RGB for document model 1,
  // otherwise CMYK.
  if (e.spotColor != 0 && (spotValid == nullptr || !spotValid(e.spotColor))) {
    e.spotColor = 0;
    e.editorModel = e.previousModel = documentColorModel == 1 ? cm::kRGB : cm::kCMYK;
  }
}

// Answers whether the model was switched. Tint lies outside the accepted range, so it cannot be
// chosen here. If the host cannot convert the colour, the answer is still true: the model has
// changed, but the colour and the values stay as they were.
bool chooseColorModel(StopColorEditor& e, int32_t model) {
  if (model == e.shownModel || model < cm::kGray || model > cm::kCMYK) return false;
  e.editorModel = e.previousModel = model;
  ColorRecord& c = e.editorColor;
  double v[4] = {};
  if (model == cm::kGray) {
    if (c.kind == colorkind::kGray && !c.hasCustomColor()) {
      e.componentValues[0] = c.component(0);
    } else if (convertedComponents(c, colorkind::kGray, v)) {
      c = processColor(colorkind::kGray, v);
      e.spotColor = 0;
      e.componentValues[0] = v[0];
    }
    return true;
  }
  if (model == cm::kCMYK) {
    if (c.kind == colorkind::kFour && !c.hasCustomColor()) {
      for (int32_t i = 0; i < 4; ++i) e.componentValues[i] = c.component(i);
    } else if (convertedComponents(c, colorkind::kFour, v)) {
      c = processColor(colorkind::kFour, v);
      for (int32_t i = 0; i < 4; ++i) e.componentValues[i] = v[i];
    }
    return true;
  }
  // RGB, HSB and HSLuv all rest on an RGB record, so the colour is first brought to that kind, and
  // the hue values are then worked from its components.
  if (c.kind != colorkind::kThree || c.hasCustomColor()) {
    if (!convertedComponents(c, colorkind::kThree, v)) return true;
    c = processColor(colorkind::kThree, v);
  }
  const double r = c.component(0), gr = c.component(1), b = c.component(2);
  if (model == cm::kRGB) e.componentValues = {r, gr, b, 0};
  else e.componentValues = hueValues(model, r, gr, b);
  return true;
}

std::array<EditorRow, 4> componentRows(int32_t model, bool adjustMode, bool panelBanners,
                                       bool expandedPockets) {
  std::array<EditorRow, 4> rows{};
  const int32_t n = componentCount(model);
  // Each collapsed part of the panel pulls the rows up by its height: with both shown the base is
  // 68, with neither it is 0. A CMYK row 2 with both shown has an offset of 48, so its label
  // starts at 68 + 343 + 48 = 459.
  const int32_t base = 68 - (panelBanners ? 0 : 16) - (expandedPockets ? 0 : 52);
  for (int32_t j = 0; j < 4; ++j) {
    const int32_t offset = j * (n == 4 ? 24 : 31);
    EditorRow& r = rows[j];
    // Hidden rows still receive coordinates, so visibility has to be read before the positions are
    // used.
    r.visible = j < n && !adjustMode;
    r.labelTop = base + 343 + offset;
    r.labelBottom = r.labelTop + 12;
    r.sliderTop = base + 345 + offset;
    r.sliderBottom = r.sliderTop + 13;
    r.fieldTop = base + 339 + offset;
    r.fieldBottom = r.sliderBottom;
  }
  return rows;
}

const char* componentLabel(int32_t model, int32_t row) {
  static const char* const kLabels[6][4] = {{"K"},           {"R", "G", "B"},      {"H", "S", "B"},
                                            {"H", "S", "L"}, {"C", "M", "Y", "K"}, {"T"}};
  // The row check also keeps the null entries of the shorter label lists from being returned;
  // callers get an empty string instead.
  if (model < 0 || model > 5 || row < 0 || row >= componentCount(model)) return "";
  return kLabels[model][row];
}

const char* componentUnit(int32_t model, int32_t row) {
  if (model < 0 || model > 5 || row < 0 || row >= componentCount(model) || model == cm::kRGB)
    return "";
  if ((model == cm::kHSB || model == cm::kHSLuv) && row == 0) return "\xC2\xB0";
  return "%";
}

// The factor between a stored 0 to 1 value and the number in the field: a hue of 0.5 stands for
// 180 and a cyan of 0.5 for 50. Neither argument is range-checked, and an unknown model gets 100.
double componentFieldScale(int32_t model, int32_t row) {
  if (model == cm::kRGB) return 255;
  if ((model == cm::kHSB || model == cm::kHSLuv) && row == 0) return 360;
  return 100;
}

// Prepares a linked drag, in which the other components follow in proportion. RGB ratios compare
// distances from 1, CMYK ratios compare the values themselves. Pressing red on 0.5, 0.75, 1 gives
// ratios 1, 0.5 and 0, and a drag to 25 percent then yields 0.25, 0.625, 1.
void pressComponentSlider(StopColorEditor& e, int32_t c) {
  e.linkedDrag = false;
  const int32_t m = e.shownModel;
  if (c < 0 || c > 3) return;
  const double start = e.componentValues[c];
  // These starts would make the divisor of the ratios zero: red at 1 has no distance from white,
  // and an ink at 0 has no amount to scale.
  if (!((m == cm::kRGB && start != 1) || (m == cm::kCMYK && start != 0))) return;
  e.startValues = e.componentValues;
  const int32_t n = componentCount(m);
  for (int32_t i = 0; i < n; ++i)
    e.linkRatios[i] =
        m == cm::kRGB ? (1 - e.startValues[i]) / (1 - start) : e.startValues[i] / start;
  // Linking needs one common starting colour, so it stays off when any shown component differs
  // among the selected stops.
  bool differs = false;
  for (int32_t i = 0; i < n; ++i) differs = differs || e.componentDiffers[i];
  e.linkedDrag = !differs;
}

// Sets component c from a slider position and answers true only when the linked branch has
// rewritten the other components too. Hue snaps to whole degrees: 50.1 percent is 180.36, rounds
// to 180 and is stored as 0.5.
bool dragComponentSlider(StopColorEditor& e, int32_t c, double percent, bool linked) {
  const int32_t m = e.shownModel;
  if (c < 0 || c > 3) return false;
  const double p = std::clamp(percent, 0.0, 100.0);
  e.componentDiffers[c] = false;
  e.componentValues[c] =
      (m == cm::kHSB || m == cm::kHSLuv) && c == 0 ? std::round(p * 3.6) / 360 : p / 100;
  if (!e.linkedDrag || !linked || (m != cm::kRGB && m != cm::kCMYK)) return false;
  const int32_t n = componentCount(m);
  double d = e.componentValues[c] - e.startValues[c];
  // The component nearest its end bounds the move so that none passes it.
  int32_t k = 0;
  for (int32_t i = 1; i < n; ++i)
    if (m == cm::kRGB ? e.startValues[i] < e.startValues[k] : e.startValues[i] > e.startValues[k])
      k = i;
  // Only moves away from the common end need a bound. With RGB 0.5, 0.75, 1 and green dragged to
  // 0, d is -0.75 but is limited to -0.5 / 2 = -0.25, so red stops exactly at 0. Green itself
  // keeps the position it was dragged to.
  if (e.linkRatios[k] > 0) {
    if (m == cm::kRGB) d = std::max(d, -e.startValues[k] / e.linkRatios[k]);
    else d = std::min(d, (1 - e.startValues[k]) / e.linkRatios[k]);
  }
  for (int32_t i = 0; i < n; ++i)
    if (i != c) e.componentValues[i] = std::clamp(e.startValues[i] + d * e.linkRatios[i], 0.0, 1.0);
  return true;
}

size_t applyEditorToStops(StopColorEditor& e, GradientModel& g, int32_t component,
                          int32_t documentColorModel) {
  // A single component cannot be merged into stops of different kinds, so mixed stops take the
  // whole colour; 99 stands for all components.
  if (e.mixedKinds) component = 99;
  const bool all = component == 99;
  std::vector<size_t> sel;
  g.selectedStopIndices(sel);
  const auto& v = e.componentValues;
  const int32_t m = e.shownModel;
  // A colour the editor gives every stop alike, worked once.
  auto converted = [&](int32_t fromKind, const double* values, int32_t toKind) {
    ColorRecord from = processColor(fromKind, values);
    double out[4] = {};
    // If the conversion fails the colour is applied in the kind it was entered in, so the stops
    // still receive the edit.
    if (convertedComponents(from, toKind, out)) return processColor(toKind, out);
    return from;
  };
  switch (m) {
    case cm::kGray: {
      const ColorRecord grey = processColor(colorkind::kGray, v.data());
      for (size_t i : sel) giveStop(g.stops[i], grey);
      e.mixedKinds = false;
      e.componentDiffers[0] = false;
      e.editorColor = grey;
      break;
    }
    case cm::kRGB:
    case cm::kCMYK: {
      const int32_t own = m == cm::kRGB ? colorkind::kThree : colorkind::kFour;
      const int32_t n = componentCount(m);
      const bool foreign = m == cm::kRGB ? documentColorModel == 2 : documentColorModel == 1;
      // A colour foreign to the document's model is converted as a whole and given to all selected
      // stops; `component` plays no part, since one changed component can alter all the converted
      // ones.
      if (foreign) {
        const ColorRecord c =
            converted(own, v.data(), m == cm::kRGB ? colorkind::kFour : colorkind::kThree);
        for (size_t i : sel) giveStop(g.stops[i], c);
      } else {
        for (size_t i : sel) {
          GradientStop& s = g.stops[i];
          double values[4] = {};
          const bool same = s.color.kind == own && !s.color.hasCustomColor();
          // Editing one component leaves the others as each stop has them. Setting green to 0.6 on
          // 0.2, 0.5, 0.9 and 0.8, 0.1, 0.3 gives 0.2, 0.6, 0.9 and 0.8, 0.6, 0.3. A stop of
          // another kind, or with a custom colour, takes all the values.
          for (int32_t k = 0; k < n; ++k)
            values[k] = all || !same || k == component ? v[k] : s.color.component(k);
          giveStop(s, processColor(own, values));
        }
      }
      e.mixedKinds = e.mixedSpots = false;
      for (int32_t k = 0; k < n; ++k) e.componentDiffers[k] = false;
      e.editorColor = processColor(own, v.data());
      break;
    }
    case cm::kTint: {
      e.editorColor.tint = v[0];
      for (size_t i : sel) {
        GradientStop& s = g.stops[i];
        // Stops that already have a custom colour keep it and change only their tint, so a
        // selection of several spot colours stays several. The others, and every stop of a mixed
        // selection, take the editor's whole colour.
        if (!s.color.hasCustomColor() || e.mixedKinds) {
          giveStop(s, e.editorColor);
        } else {
          s.color.tint = v[0];
          s.color.markNotComputed();
          toDisplayRGB16(s.color, s.displayColor);
        }
      }
      if (e.mixedKinds) {
        e.mixedKinds = e.mixedSpots = false;
        e.popupEnabled = true;
      }
      e.componentDiffers[0] = false;
      break;
    }
    case cm::kHSB:
    case cm::kHSLuv: {
      double rgb[3] = {};
      if (m == cm::kHSB) {
        hsbToRgb(v[0] * 360, v[1], v[2], rgb);
      } else {
        qxshared::hsluvToRgb({v[0] * 360, v[1] * 100, v[2] * 100}, rgb);
      }
      for (double& x : rgb) x = std::clamp(x, 0.0, 1.0);
      // Hue models are not stored: the stops receive RGB in a document of model 1 and otherwise a
      // four-component colour, and editorColor takes that same result.
      const ColorRecord c = documentColorModel == 1
                                ? processColor(colorkind::kThree, rgb)
                                : converted(colorkind::kThree, rgb, colorkind::kFour);
      e.editorColor = c;
      for (size_t i : sel) giveStop(g.stops[i], c);
      e.mixedKinds = e.mixedSpots = false;
      for (int32_t k = 0; k < 3; ++k) e.componentDiffers[k] = false;
      break;
    }
    default: return 0;
  }
  return sel.size();
}

std::string stopColorUndoText(size_t selectedStops, bool globalEditing) {
  std::string text = globalEditing ? "Set Global Gradient Stop Color" : "Set Gradient Stop Color";
  if (selectedStops != 1) text += "s";
  return text;
}

const char* componentInfoText(int32_t itemId, int32_t model) {
  // Items come in fours from 57, of which the first two belong to a row: 57 and 58 are row 0, 61
  // and 62 row 1, up to 69 and 70 for row 3. Row 3 is answered before the model is looked at,
  // because black is the only fourth component.
  if (itemId < 57 || itemId > 70 || (itemId - 57) % 4 > 1) return nullptr;
  const int32_t row = (itemId - 57) / 4;
  if (row == 3) return "Changes the black component of the color of the selected stop(s).";
  static const char* const kTexts[3][6] = {
      {"Changes the gray color of the selected stop(s).",
       "Changes the red component of the color of the selected stop(s).",
       "Changes the hue of the color of the selected stop(s).",
       "Changes the hue of the color of the selected stop(s).",
       "Changes the cyan component of the color of the selected stop(s).",
       "Changes the tint of the color of the selected stop(s)."},
      {nullptr, "Changes the green component of the color of the selected stop(s).",
       "Changes the saturation of the color of the selected stop(s).",
       "Changes the saturation of the color of the selected stop(s).",
       "Changes the magenta component of the color of the selected stop(s).", nullptr},
      {nullptr, "Changes the blue component of the color of the selected stop(s).",
       "Changes the brightness of the color of the selected stop(s).",
       "Changes the lightness of the color of the selected stop(s).",
       "Changes the yellow component of the color of the selected stop(s).", nullptr},
  };
  if (model < 0 || model > 5) return nullptr;
  return kTexts[row][model];
}

}  // namespace tracewise
