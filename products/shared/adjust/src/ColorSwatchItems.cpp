// The adjuster dialogs' colour swatches: an item that shows a colour record and changes it
// through the host's colour picker.
#include <algorithm>
#include <array>

#include "host/ColorSuites.h"
#include "plugin_base/AppContextScope.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/adjust/AdjustSuites.h"
#include "products/shared/adjust/PaintColors.h"
#include "products/shared/adjust/SAdjustmentDlg.h"

namespace qxadjust {

namespace {

constexpr const char* kUserChanged = "ADM User Changed Notifier";
// The tracker's action when the mouse button goes up.
constexpr int32_t kMouseUp = -2;
// The dialog manager's colours 0 and 1.
constexpr int32_t kBlack = 0, kWhite = 1;

AdjustmentColorRecord* recordOf(ADMItemRef item) {
  return reinterpret_cast<AdjustmentColorRecord*>(admItemSuite->GetUserData(item));
}

// The document's colour model as the swatch's dialog knows it; a swatch outside an
// adjuster dialog paints in CMYK.
DocumentColorModel modelFor(ADMItemRef item) {
  SAdjustmentDlg* dlg = adjusterDialogOf(admItemSuite->GetDialog(item));
  return dlg != nullptr ? dlg->adjustment.context().documentColorModel : DocumentColorModel::Cmyk;
}

void inset(ADMRect& r) {
  ++r.left;
  ++r.top;
  --r.right;
  --r.bottom;
}

// Light values from a conversion to RGB, 16 bits each.
bool toRgb16(int32_t space, const double* values, double strength, bool towardWhite,
             ADMRGBColor* out) {
  std::array<double, 4> in{values[0], values[1], values[2], values[3]};
  if (!towardWhite)
    for (double& v : in) v *= strength;
  std::array<double, 3> rgb{};
  if (space == hostcolor::kRGB) {
    rgb = {in[0], in[1], in[2]};
  } else if (convertSampleColor(space, in.data(), hostcolor::kRGB, rgb.data(),
                                hostcolor::kPurposeDisplay) != 0) {
    return false;
  }
  if (towardWhite && strength != 1)
    for (double& c : rgb) c = 1 - (1 - c) * strength;
  // A conversion may step a little outside 0..1.
  auto unit = [](double c) { return static_cast<uint16_t>((std::clamp)(c, 0.0, 1.0) * 65535); };
  if (out != nullptr) *out = {unit(rgb[0]), unit(rgb[1]), unit(rgb[2])};
  return true;
}

void drawSwatch(ADMDrawerRef drawer, ADMRect r, const HostColor* color, bool enabled) {
  admDrawerSuite->DrawSunkenRect(drawer, &r);
  inset(r);
  ADMRGBColor rgb{};
  if (enabled && color != nullptr && resolveCustomColorToProcess(*color, &rgb)) {
    admDrawerSuite->SetADMColor(drawer, kBlack);
    admDrawerSuite->DrawRect(drawer, &r);
    inset(r);
    admDrawerSuite->SetADMColor(drawer, kWhite);
    admDrawerSuite->DrawRect(drawer, &r);
    inset(r);
    admDrawerSuite->SetRGBColor(drawer, &rgb);
    admDrawerSuite->FillRect(drawer, &r);
    return;
  }
  admDrawerSuite->DrawRaisedRect(drawer, &r);
  inset(r);
  admDrawerSuite->ClearRect(drawer, &r);
}

// The colour a record shows: its custom colour, or its own values.
HostColor shownColor(const AdjustmentColorRecord& record) {
  if (record.customColor == nullptr) return record.color;
  HostColor c{colorkind::kCustom, {}};
  c.c.custom = {record.customColor, 0.0};
  return c;
}

}  // namespace

bool resolveCustomColorToProcess(const HostColor& color, ADMRGBColor* rgb) {
  const double none[4] = {0, 0, 0, 0};
  switch (color.kind) {
    case colorkind::kThree: {
      const double v[4] = {color.c.three.red, color.c.three.green, color.c.three.blue, 0};
      return toRgb16(hostcolor::kRGB, v, 1, true, rgb);
    }
    case colorkind::kGray: {
      const double light = 1 - color.c.gray;
      const double v[4] = {light, light, light, 0};
      return toRgb16(hostcolor::kRGB, v, 1, true, rgb);
    }
    case colorkind::kFour: {
      const double v[4] = {color.c.four.cyan, color.c.four.magenta, color.c.four.yellow,
                           color.c.four.black};
      return toRgb16(hostcolor::kCMYK, v, 1, false, rgb);
    }
    case colorkind::kCustom: {
      HostCustomColor d{};
      if (sAICustomColor == nullptr ||
          sAICustomColor->GetCustomColor(color.c.custom.color, &d) != 0)
        return false;
      const double strength = 1 - color.c.custom.tint;
      if (d.kind == hostpaint::kCustomFourColor)
        return toRgb16(hostcolor::kCMYK, d.c, strength, false, rgb);
      if (d.kind == hostpaint::kCustomThreeColor)
        return toRgb16(hostcolor::kRGB, d.c, strength, true, rgb);
      if (d.kind == hostpaint::kCustomLab)
        return toRgb16(hostcolor::kLab, d.c, strength, true, rgb);
      return false;
    }
    case colorkind::kPattern:
    case colorkind::kGradient: return toRgb16(hostcolor::kNone, none, 1, false, rgb);
    default: return false;
  }
}

void drawColorSwatch(ADMDrawerRef drawer, const ADMRect& rect,
                     const AdjustmentColorRecord& record) {
  const HostColor shown = shownColor(record);
  drawSwatch(drawer, rect, &shown, true);
}

void drawColorSwatchItem(ADMItemRef item, ADMDrawerRef drawer) {
  if (!admItemSuite->IsVisible(item)) return;
  ADMRect r{};
  admDrawerSuite->GetBoundsRect(drawer, &r);
  const AdjustmentColorRecord* record = recordOf(item);
  const HostColor shown = record != nullptr ? shownColor(*record) : HostColor{colorkind::kNone, {}};
  drawSwatch(drawer, r, &shown, admItemSuite->IsEnabled(item) != 0);
}

ADMBoolean trackColorSwatch(ADMItemRef item, ADMTrackerRef tracker) {
  admItemSuite->DefaultTrack(item, tracker);
  AdjustmentColorRecord* record = recordOf(item);
  if (record == nullptr || !admItemSuite->IsEnabled(item) ||
      admTrackerSuite->GetAction(tracker) != kMouseUp)
    return false;
  admTrackerSuite->Abort(tracker);
  AppContextScope context(admItemSuite->GetPluginRef(item));
  if (sAdjustPaintStyle == nullptr) return false;
  const DocumentColorModel model = modelFor(item);
  HostColor picked = colorInDocumentModel(*record, model);
  if (sAdjustPaintStyle->DisplayColorPicker(&picked) != 1) return false;
  if (picked.kind == colorkind::kCustom) {
    colorRecordFromPaint(*record, picked, model);
    const bool spotLike = (record->flags & (colorflag::kSpot | colorflag::kRegistration)) != 0;
    if ((record->flags & kSwatchProcessOnly) && spotLike) {
      record->flags &= ~(colorflag::kSpot | colorflag::kRegistration | colorflag::kNamedCustom);
      record->customColor = nullptr;
    } else if ((record->flags & kSwatchSpotOnly) && !spotLike) {
      record->flags &= ~colorflag::kNamedCustom;
      record->customColor = nullptr;
    }
  } else {
    record->color = picked;
    record->flags &= colorflag::kOwnerBits;
    record->customColor = nullptr;
  }
  admItemSuite->Invalidate(item);
  admItemSuite->SendNotify(item, kUserChanged);
  return false;
}

void SAdjustmentDlg::installCustomItem(int32_t number, AdjustmentColorRecord& record) const {
  ADMItemRef swatch = item(number);
  if (swatch == nullptr) return;
  admItemSuite->SetUserData(swatch, reinterpret_cast<intptr_t>(&record));
  admItemSuite->SetMask(swatch, admItemSuite->GetMask(swatch) | kButtonUpAction);
  admItemSuite->SetDrawProc(swatch, drawColorSwatchItem);
  admItemSuite->SetTrackProc(swatch, trackColorSwatch);
  admItemSuite->Invalidate(swatch);
}

}  // namespace qxadjust
