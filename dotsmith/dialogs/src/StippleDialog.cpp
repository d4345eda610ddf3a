#include "dotsmith/dialogs/StippleDialog.h"

#include <cstdio>
#include <iterator>

#include "QXDM/TrackerEvent.h"
#include "dotsmith/dialogs/DialogItems.h"
#include "dotsmith/dialogs/DialogSteps.h"
#include "dotsmith/shell/DotsmithMenus.h"
#include "dotsmith/shell/DotsmithPlugin.h"
#include "eve/Layout.h"
#include "host/PaintSuites.h"
#include "plugin_base/ProductSuites.h"

namespace dotsmith {

namespace {

using namespace dialogitems;

namespace item {
inline constexpr int32_t kOK = 1, kDensity = 4, kQuality = 6, kToneDensity = 7, kDotSize = 9,
                         kScaleByTone = 10, kCurveMax = 11, kScaleLabel = 12, kCurveMin = 13,
                         kGraph = 14, kFooter = 15, kRoundness = 17, kDetailLabel = 18,
                         kDetail = 19, kFixedColor = 21, kSampled = 22, kSwatch = 23,
                         kOverprint = 24, kIgnoreWarning = 25, kResetWarning = 26, kPreview = 27,
                         kDotCount = 28, kClip = 29, kHelp = 30;
}  // namespace item

// Items whose changes the dialog follows (OK has its own procedure).
constexpr int32_t kNotifiedItems[] = {
    item::kDensity,     item::kQuality,   item::kToneDensity,   item::kDotSize,
    item::kScaleByTone, item::kCurveMax,  item::kCurveMin,      item::kGraph,
    item::kRoundness,   item::kDetail,    item::kFixedColor,    item::kSampled,
    item::kSwatch,      item::kOverprint, item::kIgnoreWarning, item::kResetWarning,
    item::kPreview,     item::kClip,      item::kHelp,
};

struct Tip {
  int32_t id;
  const char* text;
};
constexpr Tip kTips[] = {
    {item::kDensity, "Overall density of the stipple in relation to its full-strength value"},
    {item::kQuality, "Quality of the stipple (higher is slower)"},
    {item::kToneDensity,
     "The underlying tone of the art controls the density of the stipple dots; when disabled, "
     "'Scale Dots By Tone' is automatically enabled"},
    {item::kClip, "Clips the stipple dots to the edge of the object"},
    {item::kDotSize, "Base size of each stippling dot"},
    {item::kScaleByTone,
     "Stippling dots are scaled according to the underlying tone using the curve below"},
    {item::kCurveMax, "Maximum scale value"},
    {item::kCurveMin, "Minimum scale value"},
    {item::kRoundness, "Roundness of each stippling dot"},
    {item::kPreview, "Alt-click to keep preview enabled"},
    {item::kHelp, "Click for help (opens in Brivel Manager)"},
};

StippleDialogData* dataOf(ADMDialogRef dialog) {
  return reinterpret_cast<StippleDialogData*>(admDialogSuite->GetUserData(dialog));
}

void showCurveScales(ADMDialogRef dialog, bool on) {
  for (int32_t id : {item::kCurveMax, item::kScaleLabel, item::kCurveMin}) enable(dialog, id, on);
}

void showDetail(ADMDialogRef dialog, int32_t roundness) {
  for (int32_t id : {item::kDetailLabel, item::kDetail}) enable(dialog, id, roundness != 100);
}

void showDotCount(ADMDialogRef dialog, int32_t count) {
  ADMItemRef i = itemOf(dialog, item::kDotCount);
  if (!i) return;
  char text[32];
  std::snprintf(text, sizeof text, "   %d dots", count);
  admItemSuite->SetText(i, text);
  admItemSuite->Invalidate(i);
}

void blankDotCount(ADMDialogRef dialog) {
  if (ADMItemRef i = itemOf(dialog, item::kDotCount)) {
    admItemSuite->SetText(i, " ");
    admItemSuite->Invalidate(i);
  }
}

// The run's estimate was beyond what one run draws: the art stays as it was.
void showTooMany(ADMDialogRef dialog) {
  if (ADMItemRef i = itemOf(dialog, item::kDotCount)) {
    admItemSuite->SetText(i, "   too many dots");
    admItemSuite->Invalidate(i);
  }
}

// The host renders the instance with the parameters in its dictionary; the generator
// counts the dots it makes (-1: the run was declined at the slow-processing warning).
void renderPreview(ADMDialogRef dialog, StippleDialogData& d) {
  d.plugin->dotCount = 0;
  if (sAILiveEffect) sAILiveEffect->UpdateParameters(d.message->context);
  if (d.plugin->dotCount >= 0) showDotCount(dialog, d.plugin->dotCount);
  if (d.plugin->dotCount == ShellState::kDotCountTooLarge) showTooMany(dialog);
}

void commonTail(ADMItemRef i, ADMNotifierRef notifier, StippleDialogData& d) {
  const ADMDialogRef dialog = admItemSuite->GetDialog(i);
  if (d.plugin->inGoLive) return;
  if (d.plugin->stipplePreview) {
    writeStippleParameters(*d.params, d.message->parameters);
    renderPreview(dialog, d);
  }
  if (!d.plugin->prefs.stippleShowWarnings) enable(dialog, item::kResetWarning, true);
  admItemSuite->DefaultNotify(i, notifier);
}

}  // namespace

void setUpUnitField(ADMItemRef i, double factor) {
  const int32_t unit = getRulerUnitCode();
  const UnitSteps steps = rulerUnitSteps(unit);
  admItemSuite->SetUnits(i, unit);
  admItemSuite->SetSmallIncrement(i, static_cast<float>(steps.small * factor));
  admItemSuite->SetLargeIncrement(i, static_cast<float>(steps.large * factor));
  admItemSuite->ShowUnits(i, 1);
}

int32_t runStippleDialog(DotsmithPlugin& plugin, StippleParams& params,
                         HostLiveEffectEditParamMessage& message) {
  StippleDialogData data;
  data.curve = {&params.scalebytone, &params.dotsizecurve, &params.dotSizeTable, &plugin,
                plugin.cursorManager()};
  data.plugin = &plugin;
  data.params = &params;
  data.message = &message;
  return Eve::runModalLayout(plugin.pluginRef, kStippleDialogName, kStippleDialogLayout,
                             initStippleDialog, reinterpret_cast<intptr_t>(&data));
}

ADMErr initStippleDialog(ADMDialogRef dialog) {
  StippleDialogData* d = dataOf(dialog);
  if (!d || !d->params || !d->plugin || !d->message) return 0;
  StippleParams& p = *d->params;
  DotsmithPlugin& plugin = *d->plugin;
  if (ADMItemRef i = itemOf(dialog, item::kDensity)) {
    setNumber(i, kPercentUnits, 2, 0.009999, 1000, p.density);
    admItemSuite->ShowUnits(i, 1);
    setDensitySteps(i, p.density);
  }
  if (ADMItemRef i = itemOf(dialog, item::kQuality)) setNumber(i, kNoUnits, 1, 1, 11, p.quality);
  setBool(dialog, item::kToneDensity, p.tonecontrolsdensity);
  setBool(dialog, item::kClip, p.cliptoobject);
  if (ADMItemRef i = itemOf(dialog, item::kDotSize)) {
    setUpUnitField(i, dotSizeIncrementFactor(p.dotsize, plugin.documentScale));
    admItemSuite->SetPrecision(i, 3);
    admItemSuite->SetMinFloatValue(i, 0.099999f);
    admItemSuite->SetMaxFloatValue(i, 1000);
    admItemSuite->SetRealValue(i, p.dotsize * plugin.documentScale);
  }
  setBool(dialog, item::kScaleByTone, p.scalebytone);
  if (ADMItemRef i = itemOf(dialog, item::kCurveMax))
    admItemSuite->SetRealValue(i, p.dotsizecurve.max * 100);
  if (ADMItemRef i = itemOf(dialog, item::kCurveMin))
    admItemSuite->SetRealValue(i, p.dotsizecurve.min * 100);
  showCurveScales(dialog, p.scalebytone);
  attachCurveGraph(dialog, item::kGraph, item::kFooter);
  if (ADMItemRef i = itemOf(dialog, item::kRoundness)) {
    setNumber(i, kNoUnits, 1, 0, 100, p.dotround);
    admItemSuite->SetIntValue(i, p.dotround);
  }
  if (ADMItemRef i = itemOf(dialog, item::kDetail)) selectEntry(i, p.dotdetail);
  showDetail(dialog, p.dotround);
  setBool(dialog, item::kFixedColor, !p.colorsampled);
  setBool(dialog, item::kSampled, p.colorsampled);
  if (ADMItemRef i = itemOf(dialog, item::kSwatch)) {
    admItemSuite->SetDrawProc(i, drawColorSwatch);
    admItemSuite->SetTrackProc(i, trackColorSwatch);
    admItemSuite->SetMask(i, admItemSuite->GetMask(i) | kPressMask);
  }
  setBool(dialog, item::kOverprint, p.color.fill.overprint);
  setBool(dialog, item::kIgnoreWarning, p.ignorewarn);
  enable(dialog, item::kResetWarning, !plugin.prefs.stippleShowWarnings);
  setBool(dialog, item::kPreview, plugin.stipplePreview);
  if (ADMItemRef i = itemOf(dialog, item::kDotCount)) admItemSuite->SetText(i, " ");
  for (const Tip& t : kTips)
    if (ADMItemRef i = itemOf(dialog, t.id)) admItemSuite->SetTipString(i, t.text);
  for (int32_t id : kNotifiedItems)
    if (ADMItemRef i = itemOf(dialog, id)) admItemSuite->SetNotifyProc(i, onStippleDialogItem);
  if (ADMItemRef ok = itemOf(dialog, item::kOK)) admItemSuite->SetNotifyProc(ok, onStippleDialogOK);

  if (plugin.stipplePreview) renderPreview(dialog, *d);
  restorePosition(dialog, kStippleDialogPosKey);
  return 0;
}

void onStippleDialogItem(ADMItemRef i, ADMNotifierRef notifier) {
  const ADMDialogRef dialog = admItemSuite->GetDialog(i);
  StippleDialogData* d = dataOf(dialog);
  if (!d || !admNotifierSuite->IsNotifierType(notifier, kUserChanged)) {
    admItemSuite->DefaultNotify(i, notifier);
    return;
  }
  StippleParams& p = *d->params;
  DotsmithPlugin& plugin = *d->plugin;
  const auto scaleByToneChanged = [&] {
    p.scalebytone = boolOf(dialog, item::kScaleByTone);
    if (!p.scalebytone && !p.tonecontrolsdensity) {
      // One of the two always stays on: without either every dot would be alike.
      p.tonecontrolsdensity = 1;
      setBool(dialog, item::kToneDensity, true);
    }
    showCurveScales(dialog, p.scalebytone);
    for (int32_t id : {item::kGraph, item::kFooter})
      if (ADMItemRef g = itemOf(dialog, id)) admItemSuite->Invalidate(g);
  };
  switch (admItemSuite->GetID(i)) {
    case item::kDensity:
      p.density = admItemSuite->GetRealValue(i);
      setDensitySteps(i, p.density);
      break;
    case item::kQuality: p.quality = admItemSuite->GetRealValue(i); break;
    case item::kToneDensity:
      p.tonecontrolsdensity = boolOf(dialog, item::kToneDensity);
      if (!p.tonecontrolsdensity) setBool(dialog, item::kScaleByTone, true);
      scaleByToneChanged();
      break;
    case item::kScaleByTone: scaleByToneChanged(); break;
    case item::kDotSize:
      p.dotsize = admItemSuite->GetRealValue(i) / plugin.documentScale;
      setUpUnitField(i, dotSizeIncrementFactor(p.dotsize, plugin.documentScale));
      break;
    case item::kCurveMax: p.dotsizecurve.max = admItemSuite->GetFloatValue(i) / 100.0; break;
    case item::kCurveMin: p.dotsizecurve.min = admItemSuite->GetFloatValue(i) / 100.0; break;
    case item::kGraph:
      if (!p.scalebytone) return;
      break;
    case item::kRoundness:
      p.dotround = admItemSuite->GetIntValue(i);
      showDetail(dialog, p.dotround);
      break;
    case item::kDetail: p.dotdetail = chosenEntry(i, p.dotdetail); break;
    case item::kFixedColor:
    case item::kSampled: p.colorsampled = boolOf(dialog, item::kSampled); break;
    case item::kOverprint: p.color.fill.overprint = boolOf(dialog, item::kOverprint); break;
    case item::kClip: p.cliptoobject = boolOf(dialog, item::kClip); break;
    case item::kSwatch: break;  // the swatch's tracker changed the colour already
    case item::kIgnoreWarning:
      p.ignorewarn = boolOf(dialog, item::kIgnoreWarning);
      admItemSuite->DefaultNotify(i, notifier);
      return;
    case item::kResetWarning:
      plugin.prefs.stippleShowWarnings = 1;
      enable(dialog, item::kResetWarning, false);
      admItemSuite->DefaultNotify(i, notifier);
      return;
    case item::kPreview:
      if (!previewClicked(dialog, item::kPreview, plugin.stipplePreview,
                          plugin.prefs.stippleStickyPreview)) {
        blankDotCount(dialog);
        return;
      }
      break;
    case item::kHelp: openHelpTopic(); break;
    default: break;
  }
  commonTail(i, notifier, *d);
}

void onStippleDialogOK(ADMItemRef i, ADMNotifierRef notifier) {
  const ADMDialogRef dialog = admItemSuite->GetDialog(i);
  if (StippleDialogData* d = dataOf(dialog)) {
    d->plugin->stipplePreview = boolOf(dialog, item::kPreview);
    storePosition(dialog, kStippleDialogPosKey);
  }
  admItemSuite->DefaultNotify(i, notifier);
}

void drawColorSwatch(ADMItemRef i, ADMDrawerRef drawer) {
  const StippleDialogData* d = dataOf(admItemSuite->GetDialog(i));
  drawSwatch(i, drawer, d && d->params ? &d->params->color : nullptr);
}

void drawSwatch(ADMItemRef i, ADMDrawerRef drawer, const StippleColor* colour) {
  ADMRect r{};
  admItemSuite->GetLocalRect(i, &r);
  auto shrink = [&r] {
    ++r.left;
    ++r.top;
    --r.right;
    --r.bottom;
  };
  shrink();
  const ADMRGBColor frame{25 * 257, 25 * 257, 25 * 257};
  admDrawerSuite->SetRGBColor(drawer, &frame);
  admDrawerSuite->FillRect(drawer, &r);
  shrink();
  const ADMRGBColor white{65535, 65535, 65535};
  admDrawerSuite->SetRGBColor(drawer, &white);
  admDrawerSuite->FillRect(drawer, &r);
  shrink();
  uint16_t rgb[3] = {0, 0, 0};
  if (!colour || !colour->toRGB16(rgb)) return;
  const ADMRGBColor shown{rgb[0], rgb[1], rgb[2]};
  admDrawerSuite->SetRGBColor(drawer, &shown);
  admDrawerSuite->FillRect(drawer, &r);
}

ADMBoolean trackColorSwatch(ADMItemRef i, ADMTrackerRef tracker) {
  if (admTrackerSuite->GetAction(tracker) != QXDM::kActionButtonDown) return false;
  admTrackerSuite->Abort(tracker);
  StippleDialogData* d = dataOf(admItemSuite->GetDialog(i));
  if (!d || !d->params || !d->plugin) return false;
  pickSwatchColor(i, *d->plugin, d->params->color);
  return false;
}

void pickSwatchColor(ADMItemRef i, DotsmithPlugin& plugin, StippleColor& colour) {
  const auto* picker = static_cast<const HostPaintStyleSuite*>(
      plugin.applicationSuite(pluginbase::ApplicationSuite::PaintStyle));
  if (!picker) return;
  const HostBool overprint = colour.fill.overprint;
  if (picker->DisplayColorPicker(&colour.fill.color)) {
    colour.customName[0] = 0;
    colour.refreshCustomColor();
    colour.fill.overprint = overprint;
    admItemSuite->SendNotify(i, kUserChanged);
    admItemSuite->Invalidate(i);
  }
}

}  // namespace dotsmith
