// The ink-level edits of the shown set, their swatches and the heat-map ramp (item 128).
#include "OutputPreviewDialog_p.h"

#include <algorithm>
#include <cmath>

namespace huefinder {

// Holds each level 0.1 percent away from its neighbours so the set keeps rising: with levels 3.35,
// 3.5, 3.6 and 4.0, edit 2 has value 350 and bounds 335.1 and 359.9.
LevelEditRange levelEditRange(const InkLevelSet& set, int i) {
  const int k = std::clamp(i, 1, 4);
  LevelEditRange r{};
  r.value = set.levels[k - 1] * 100;
  r.min = k == 1 ? 0.1 : set.levels[k - 2] * 100 + 0.1;
  r.max = k < 4 ? set.levels[k] * 100 - 0.1 : -1;
  return r;
}

// The percent is stored as given; the bounds are put on the edits by showInkLevelSet. Since a
// level also bounds its neighbours, their ranges change with it. A wrong edit number or a value
// that is not finite leaves the set alone.
void setLevelFromEdit(InkLevelSet& set, int i, double percent) {
  if (i < 1 || i > 4 || !std::isfinite(percent)) return;
  set.levels[i - 1] = static_cast<double>(static_cast<float>(percent * 0.01));
}

}  // namespace huefinder

namespace huefinder::opdialog {

void showInkLevelSet(ADMDialogRef dialog, SOutputPreview& p) {
  InkLevelSet& set = shownSet(p);
  const bool composite = p.selectedInk() < 0;
  const auto& profile = p.levelsOfProfile();
  for (int i = 1; i <= 4; ++i) {
    if (ADMItemRef edit = itemOf(dialog, opitem::levelEdit(i))) {
      const LevelEditRange r = levelEditRange(set, i);
      admItemSuite->SetPrecision(edit, 1);
      admItemSuite->SetUnits(edit, 0);
      admItemSuite->SetMinFloatValue(edit, static_cast<float>(r.min));
      admItemSuite->SetMaxFloatValue(edit, r.max >= 0 ? static_cast<float>(r.max) : 1e9f);
      admItemSuite->SetFloatValue(edit, static_cast<float>(r.value));
    }
    // Warns when a composite level lies more than 0.001, a tenth of a percent, above the
    // profile's: 3.6 against 3.5 warns, 3.5005 does not.
    showItem(dialog, opitem::levelWarning(i),
             p.dialog.shownMode == 2 && composite &&
                 profile[static_cast<size_t>(i - 1)] < set.levels[i - 1] - 0.001);
  }
  // Four levels part five colours, so the swatches start at 0, one more than there are edits.
  for (int i = 0; i <= 4; ++i) {
    componentsToRecord(set.colours[i], p.dialog.levelSwatches[static_cast<size_t>(i)]);
    if (ADMItemRef s = itemOf(dialog, opitem::levelSwatch(i))) admItemSuite->Invalidate(s);
  }
  if (ADMItemRef b = itemOf(dialog, opitem::kBlend))
    admItemSuite->SetBooleanValue(b, p.settings().inkLevels.blend != 0 ? 1 : 0);
  if (ADMItemRef ramp = itemOf(dialog, opitem::kRamp)) admItemSuite->Invalidate(ramp);
}

namespace {

// 16-bit RGB of a heat-map colour for the ramp.
ADMRGBColor rampColour(const double (&c)[4]) {
  qxadjust::AdjustmentColorRecord r;
  componentsToRecord(c, r);
  ADMRGBColor rgb{65535, 65535, 65535};
  // A colour that cannot be resolved is shown as white.
  if (!qxadjust::resolveCustomColorToProcess(r.color, &rgb)) return {65535, 65535, 65535};
  return rgb;
}

}  // namespace

// Draws the four bands from top to bottom with the blend rule of heatMapTable, so that the ramp
// matches the heat map: the first band always grades, the others only with blend on.
void drawInkRamp(ADMItemRef item, ADMDrawerRef drawer) {
  admItemSuite->DefaultDraw(item, drawer);
  SOutputPreview* p = dialogOwner(item);
  if (p == nullptr || !admItemSuite->IsVisible(item)) return;
  ADMRect r{};
  admItemSuite->GetLocalRect(item, &r);
  r.top += 15;
  r.bottom -= 15;
  // The 2 leaves room for the frame's top and bottom lines, and the height is then cut to whole
  // bands: 100 gives bands of 24 and a ramp of 98.
  const int32_t band = (r.bottom - r.top - 2) / 4;
  if (band <= 0) return;
  r.bottom = r.top + band * 4 + 2;
  const InkLevelSet& set = shownSet(*p);
  const bool blend = p->settings().inkLevels.blend != 0;
  ADMRGBColor colours[5];
  for (int i = 0; i < 5; ++i) colours[i] = rampColour(set.colours[i]);
  for (int b = 0; b < 4; ++b) {
    const ADMRGBColor from = colours[b], to = colours[b + 1];
    for (int32_t y = 0; y < band; ++y) {
      ADMRGBColor c = to;
      if (b == 0 || blend) {
        const auto mix = [&](uint16_t a, uint16_t z) {
          return static_cast<uint16_t>(a + (static_cast<int32_t>(z) - a) * y / band);
        };
        c = {mix(from.red, to.red), mix(from.green, to.green), mix(from.blue, to.blue)};
      }
      admDrawerSuite->SetRGBColor(drawer, &c);
      const ADMRect line{r.left + 1, r.top + 1 + b * band + y, r.right - 1,
                         r.top + 2 + b * band + y};
      admDrawerSuite->FillRect(drawer, &line);
    }
  }
  // The frame comes after the fill, around the lines drawn one unit inside it.
  admDrawerSuite->SetADMColor(drawer, kFrameColour);
  admDrawerSuite->DrawRect(drawer, &r);
  // Marks to the left of the frame where two bands meet, at the first three levels; with bands of
  // 24 they lie 25, 49 and 73 below the ramp's top.
  for (int b = 1; b < 4; ++b) {
    const ADMPoint from{r.left - 4, r.top + 1 + b * band}, to{r.left, r.top + 1 + b * band};
    admDrawerSuite->DrawLine(drawer, &from, &to);
  }
}

}  // namespace huefinder::opdialog
