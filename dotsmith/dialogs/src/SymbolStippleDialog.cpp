#include "dotsmith/dialogs/SymbolStippleDialog.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "QXDM/TrackerEvent.h"
#include "dotsmith/dialogs/DialogItems.h"
#include "dotsmith/dialogs/StippleDialog.h"
#include "dotsmith/dialogs/SymbolStippleControls.h"
#include "dotsmith/params/VariantNames.h"
#include "dotsmith/shell/DotsmithMenus.h"
#include "dotsmith/shell/DotsmithPlugin.h"
#include "eve/Layout.h"
#include "dotsmith/shell/ModuleSuites.h"
#include "plugin_base/TextHelpers.h"
#include "plugin_base/ProductSuites.h"

namespace dotsmith {

namespace {

using namespace dialogitems;

namespace item {
inline constexpr int32_t kOK = 1, kSeed = 4, kRandomize = 5, kStore = 6, kRecall = 7, kPrevious = 8,
                         kNext = 9, kSlider = 11, kDensity = 12, kQuality = 14, kToneDensity = 15,
                         kSymbol = 17, kIncludeVariants = 18, kVariantCount = 19, kRegPoint = 20,
                         kScale = 22, kVaryScale = 23, kVaryScaleValue = 24, kVaryScaleUnit = 25,
                         kRotation = 27, kVaryRotation = 28, kVaryRotationValue = 29,
                         kFollowPaths = 30, kFollowIgnore = 31, kFollowIgnoreType = 32,
                         kColorize = 33, kFixedColor = 34, kSampled = 35, kSwatch = 36,
                         kDepthSort = 37, kDepthSortType = 38, kDepthPoint = 39,
                         kStrengthLabel = 40, kStrength = 41, kReverse = 42, kScaleByTone = 43,
                         kCurveMax = 44, kScaleLabel = 45, kCurveMin = 46, kGraph = 47,
                         kFooter = 48, kIgnoreWarning = 49, kResetWarning = 50, kPreview = 51,
                         kDotCount = 52, kClip = 53, kTips = 54, kHelp = 55;
}  // namespace item

constexpr int32_t kNotifiedItems[] = {
    item::kSeed,
    item::kRandomize,
    item::kStore,
    item::kRecall,
    item::kPrevious,
    item::kNext,
    item::kSlider,
    item::kDensity,
    item::kQuality,
    item::kToneDensity,
    item::kSymbol,
    item::kIncludeVariants,
    item::kRegPoint,
    item::kScale,
    item::kVaryScale,
    item::kVaryScaleValue,
    item::kRotation,
    item::kVaryRotation,
    item::kVaryRotationValue,
    item::kFollowPaths,
    item::kFollowIgnore,
    item::kFollowIgnoreType,
    item::kColorize,
    item::kFixedColor,
    item::kSampled,
    item::kSwatch,
    item::kDepthSort,
    item::kDepthSortType,
    item::kDepthPoint,
    item::kStrength,
    item::kReverse,
    item::kScaleByTone,
    item::kCurveMax,
    item::kCurveMin,
    item::kGraph,
    item::kIgnoreWarning,
    item::kResetWarning,
    item::kPreview,
    item::kClip,
    item::kTips,
    item::kHelp,
};

struct Tip {
  int32_t id;
  const char* text;
};
constexpr Tip kTips[] = {
    {item::kSeed, "Seed used to create the random positioning, scaling, etc."},
    {item::kRandomize, "Randomly choose a new seed"},
    {item::kStore, "Temporarily store the current seed"},
    {item::kRecall, "Recall the stored seed"},
    {item::kPrevious, "Move to the previous seed in the sequence of those tried"},
    {item::kNext, "Move to the next seed in the sequence of those tried"},
    {item::kDensity,
     "Overall density of the Symbol Stipple in relation to its full-strength value (when the "
     "filled area of the symbols roughly equals the filled area of the source art)"},
    {item::kQuality, "Quality of the Symbol Stipple (higher is slower)"},
    {item::kToneDensity,
     "The underlying tone of the art controls the density of the symbol dots; when disabled, "
     "'Scale Dots By Tone' is automatically enabled"},
    {item::kClip, "Clips the symbol stipple dots to the edge of the object"},
    {item::kSymbol, "The symbol to use as the stipple dot"},
    {item::kRegPoint,
     "The symbol's registration point (rather than its bounding box center) will be used when "
     "positioning, scaling and rotating it"},
    {item::kScale, "Scaling to apply to each symbol dot"},
    {item::kVaryScale,
     "After overall scaling (if any), each symbol dot is randomly scaled up or down by the "
     "specified factor"},
    {item::kRotation, "Rotation to apply to each symbol dot"},
    {item::kVaryRotation,
     "After overall rotation (if any), each symbol dot is randomly rotated by up to the "
     "specified amount"},
    {item::kFollowPaths,
     "The base angle of the symbol dot is made equal to the tangent angle of the nearest path "
     "in the source art, if applicable"},
    {item::kFollowIgnore,
     "When determining the nearest path for rotation following, the specified path type(s) "
     "will be ignored"},
    {item::kDepthSort,
     "The stacking order of the symbol dots are determined by their coordinates or distance "
     "from a point"},
    {item::kStrength, "Lower strength means more randomness in the stacking order"},
    {item::kReverse, "Reverses the normal stacking order"},
    {item::kScaleByTone,
     "Symbol dots are scaled according to the underlying tone using the curve below"},
    {item::kCurveMax, "Maximum scale value"},
    {item::kCurveMin, "Minimum scale value"},
    {item::kFooter, "Shift-click to make curve linear"},
    {item::kPreview, "Alt-click to keep preview enabled"},
    {item::kHelp, "Click for help (opens in Brivel Manager)"},
};

SymbolStippleDialogData* dataOf(ADMDialogRef dialog) {
  return reinterpret_cast<SymbolStippleDialogData*>(admDialogSuite->GetUserData(dialog));
}

void showSymbolCount(ADMDialogRef dialog, int32_t count) {
  ADMItemRef i = itemOf(dialog, item::kDotCount);
  if (!i) return;
  char text[40];
  std::snprintf(text, sizeof text, "   %d symbol dots", count);
  admItemSuite->SetText(i, text);
  admItemSuite->Invalidate(i);
}

void blankSymbolCount(ADMDialogRef dialog) {
  if (ADMItemRef i = itemOf(dialog, item::kDotCount)) {
    admItemSuite->SetText(i, " ");
    admItemSuite->Invalidate(i);
  }
}

ADMListRef listOf(ADMDialogRef dialog, int32_t id) {
  ADMItemRef popup = itemOf(dialog, id);
  return popup ? admItemSuite->GetList(popup) : nullptr;
}

// No symbol of the document to place: the art stays as it was.
void showNoSymbol(ADMDialogRef dialog) {
  if (ADMItemRef i = itemOf(dialog, item::kDotCount)) {
    const ADMListRef list = listOf(dialog, item::kSymbol);
    const bool none = list == nullptr || admListSuite->NumberOfEntries(list) == 0;
    admItemSuite->SetText(i, none ? "   no symbols in this document" : "   no symbol chosen");
    admItemSuite->Invalidate(i);
  }
}

// The run's estimate was beyond what one run draws: the art stays as it was.
void showTooMany(ADMDialogRef dialog) {
  if (ADMItemRef i = itemOf(dialog, item::kDotCount)) {
    admItemSuite->SetText(i, "   too many symbol dots");
    admItemSuite->Invalidate(i);
  }
}

// The host renders the instance with the parameters in its dictionary; the placement counts
// the symbols it places (-1: the run was declined at the slow-processing warning).
void renderPreview(ADMDialogRef dialog, SymbolStippleDialogData& d) {
  d.plugin->dotCount = 0;
  if (sAILiveEffect) sAILiveEffect->UpdateParameters(d.message->context);
  if (d.plugin->dotCount >= 0) showSymbolCount(dialog, d.plugin->dotCount);
  if (d.plugin->dotCount == ShellState::kDotCountTooLarge) showTooMany(dialog);
  if (d.plugin->dotCount == ShellState::kDotCountNoSymbol) showNoSymbol(dialog);
}

void updateVariantCount(ADMDialogRef dialog, SymbolStippleDialogData& d) {
  size_t n = 0;
  for (const std::u16string& name : documentSymbolNames())
    if (isVariantOf(name, d.params->symbolname)) ++n;
  d.baseVariantCount = n;
  enable(dialog, item::kIncludeVariants, n >= 1);
  if (ADMItemRef c = itemOf(dialog, item::kVariantCount)) {
    char text[32] = "";
    if (n != 0) std::snprintf(text, sizeof text, "(%zu)", n);
    admItemSuite->SetText(c, text);
    admItemSuite->Invalidate(c);
  }
}

void drawVariantCount(ADMItemRef i, ADMDrawerRef drawer) {
  admDrawerSuite->Clear(drawer);
  const SymbolStippleDialogData* d = dataOf(admItemSuite->GetDialog(i));
  if (!d || d->baseVariantCount == 0) return;
  char text[32];
  std::snprintf(text, sizeof text, "(%zu)", d->baseVariantCount);
  admItemSuite->SetText(i, text);
  ADMRect r{};
  admItemSuite->GetLocalRect(i, &r);
  constexpr int32_t kTextColor = 15;
  admDrawerSuite->SetADMColor(drawer, kTextColor);
  const ADMPoint at{r.left, r.bottom - 2};
  const std::u16string wide(text, text + std::strlen(text));
  admDrawerSuite->DrawTextW(drawer, wide.c_str(), &at);
}

void drawSymbolSwatch(ADMItemRef i, ADMDrawerRef drawer) {
  if (!admItemSuite->IsEnabled(i)) {
    ADMRect r{};
    admItemSuite->GetLocalRect(i, &r);
    r = {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    const ADMRGBColor outline{25 * 257, 25 * 257, 25 * 257};
    admDrawerSuite->SetRGBColor(drawer, &outline);
    admDrawerSuite->DrawRect(drawer, &r);
    return;
  }
  const SymbolStippleDialogData* d = dataOf(admItemSuite->GetDialog(i));
  drawSwatch(i, drawer, d && d->params ? &d->params->color : nullptr);
}

ADMBoolean trackSymbolSwatch(ADMItemRef i, ADMTrackerRef tracker) {
  if (admTrackerSuite->GetAction(tracker) != QXDM::kActionButtonDown) return false;
  admTrackerSuite->Abort(tracker);
  SymbolStippleDialogData* d = dataOf(admItemSuite->GetDialog(i));
  if (d && d->params && d->plugin) pickSwatchColor(i, *d->plugin, d->params->color);
  return false;
}

void drawDepthSortPoint(ADMItemRef i, ADMDrawerRef drawer) {
  admDrawerSuite->Clear(drawer);
  const SymbolStippleDialogData* d = dataOf(admItemSuite->GetDialog(i));
  if (!d || !d->params) return;
  const ADMPoint at{1, 0};
  admDrawerSuite->DrawResPicture(drawer, d->plugin->pluginRef,
                                 kDepthSortPointPicture + d->params->depthsortptorientation, &at);
}

ADMBoolean trackDepthSortPoint(ADMItemRef i, ADMTrackerRef tracker) {
  SymbolStippleDialogData* d = dataOf(admItemSuite->GetDialog(i));
  if (d && d->params && admTrackerSuite->GetAction(tracker) == QXDM::kActionButtonDown) {
    admTrackerSuite->Abort(tracker);
    ADMPoint at{};
    admTrackerSuite->GetPoint(tracker, &at);
    ADMRect r{};
    admItemSuite->GetLocalRect(i, &r);
    d->params->depthsortptorientation =
        depthSortPointCell(at.h - r.left, at.v - r.top, r.right - r.left, r.bottom - r.top);
    admItemSuite->SetPictureID(i, kDepthSortPointPicture + d->params->depthsortptorientation,
                               nullptr);
    admItemSuite->Invalidate(i);
    admItemSuite->SendNotify(i, kUserChanged);
  }
  return admItemSuite->DefaultTrack(i, tracker);
}

void showCurveScales(ADMDialogRef dialog, bool on) {
  for (int32_t id : {item::kCurveMax, item::kScaleLabel, item::kCurveMin}) enable(dialog, id, on);
}

void showFollowOptions(ADMDialogRef dialog, const SymbolStippleParams& p) {
  enable(dialog, item::kFollowIgnore, p.followpaths);
  enable(dialog, item::kFollowIgnoreType, p.followpaths && p.followpathsignore);
}

void showColorOptions(ADMDialogRef dialog, bool on) {
  for (int32_t id : {item::kFixedColor, item::kSampled, item::kSwatch}) enable(dialog, id, on);
}

void showDepthOptions(ADMDialogRef dialog, const SymbolStippleParams& p) {
  for (int32_t id : {item::kDepthSortType, item::kStrengthLabel, item::kStrength, item::kReverse})
    enable(dialog, id, p.depthsort);
  if (ADMItemRef i = itemOf(dialog, item::kDepthPoint))
    admItemSuite->Show(i, p.depthsort && p.depthsorttype == 2);
}

void showSeed(ADMDialogRef dialog, uint32_t seed) {
  if (ADMItemRef i = itemOf(dialog, item::kSeed))
    admItemSuite->SetIntValue(i, static_cast<int32_t>(seed));
}

// Symbols of the document that are no variants, by their first 63 units; the entry of
// the instance's symbol is chosen, else the first one when the instance names none.
bool fillSymbolPopup(ADMDialogRef dialog, SymbolStippleParams& p) {
  ADMItemRef popup = itemOf(dialog, item::kSymbol);
  ADMListRef list = popup ? admItemSuite->GetList(popup) : nullptr;
  if (!list) return false;
  while (admListSuite->NumberOfEntries(list) > 0) admListSuite->RemoveEntry(list, 0);
  int32_t next = 0, chosen = -1;
  std::u16string text;
  for (const std::u16string& name : documentSymbolNames()) {
    if (name.empty() || !symbolPopupText(name, text)) continue;
    if (ADMEntryRef e = admListSuite->InsertEntry(list, next)) {
      admEntrySuite->SetID(e, next);
      admEntrySuite->SetTextW(e, text.c_str());
    }
    if (text == p.symbolname) chosen = next;
    ++next;
  }
  if (chosen >= 0 && symbolExists(p.symbolname)) {
    selectEntry(popup, chosen);
    return true;
  }
  if (!p.symbolname[0] && next > 0) {
    selectEntry(popup, 0);
    if (ADMEntryRef e = admListSuite->IndexEntry(list, 0)) {
      char16_t first[SymbolStippleParams::kNameUnits] = {};
      admEntrySuite->GetTextW(e, first, SymbolStippleParams::kNameUnits);
      setSymbolName(p, first, -1);
    }
    return true;
  }
  return false;
}

void commonTail(ADMItemRef i, ADMNotifierRef notifier, SymbolStippleDialogData& d) {
  const ADMDialogRef dialog = admItemSuite->GetDialog(i);
  if (d.plugin->inGoLive) return;
  if (d.plugin->symbolStipplePreview) {
    writeSymbolStippleParameters(*d.params, d.message->parameters);
    renderPreview(dialog, d);
  }
  if (!d.plugin->prefs.symbolStippleShowWarnings) enable(dialog, item::kResetWarning, true);
  admItemSuite->DefaultNotify(i, notifier);
}

void newSeed(ADMItemRef i, ADMNotifierRef notifier, SymbolStippleDialogData& d, uint32_t seed) {
  const ADMDialogRef dialog = admItemSuite->GetDialog(i);
  d.params->seed = static_cast<int32_t>(seed);
  showSeed(dialog, seed);
  SeedHistory(d.plugin->seedHistory, d.plugin->seedIndex).push(seed);
  enable(dialog, item::kPrevious, true);
  enable(dialog, item::kNext, false);
  commonTail(i, notifier, d);
}

void setUpFields(ADMDialogRef dialog, const SymbolStippleParams& p) {
  if (ADMItemRef i = itemOf(dialog, item::kSeed)) {
    setNumber(i, kNoUnits, 0, 0, 2147483647.0, p.seed);
    admItemSuite->SetMinIntValue(i, 0);
    admItemSuite->SetMaxIntValue(i, 2147483647);
    admItemSuite->SetIntValue(i, p.seed);
  }
  if (ADMItemRef i = itemOf(dialog, item::kSlider)) {
    admItemSuite->SetMinIntValue(i, 0);
    admItemSuite->SetMaxIntValue(i, 100);
    admItemSuite->SetFloatValue(i, static_cast<float>(densityToSliderPosition(p.density)));
  }
  if (ADMItemRef i = itemOf(dialog, item::kDensity)) {
    setNumber(i, kPercentUnits, 3, 0.0099999, 10000, p.density);
    admItemSuite->ShowUnits(i, 1);
    setDensitySteps(i, p.density);
  }
  if (ADMItemRef i = itemOf(dialog, item::kQuality)) setNumber(i, kNoUnits, 1, 1, 11, p.quality);
  if (ADMItemRef i = itemOf(dialog, item::kScale)) {
    setNumber(i, kPercentUnits, 4, 0.099999, 10000, p.scale * 100);
    admItemSuite->ShowUnits(i, 1);
  }
  if (ADMItemRef i = itemOf(dialog, item::kVaryScaleValue)) {
    setNumber(i, kNoUnits, 3, 1, 20, p.varyscaleval);
    admItemSuite->SetSmallIncrement(i, 0.1f);
    admItemSuite->SetLargeIncrement(i, 1);
  }
  if (ADMItemRef i = itemOf(dialog, item::kRotation)) {
    setNumber(i, kDegreeUnits, 3, -360, 360, p.rotation);
    admItemSuite->ShowUnits(i, 1);
  }
  if (ADMItemRef i = itemOf(dialog, item::kVaryRotationValue)) {
    setNumber(i, kDegreeUnits, 3, 0, 360, p.varyrotationval);
    admItemSuite->ShowUnits(i, 1);
  }
  if (ADMItemRef i = itemOf(dialog, item::kStrength)) {
    setNumber(i, kPercentUnits, 2, 0, 100, p.depthsortstrength);
    admItemSuite->ShowUnits(i, 1);
  }
  if (ADMItemRef i = itemOf(dialog, item::kCurveMax))
    admItemSuite->SetRealValue(i, p.dotsizecurve.max * 100);
  if (ADMItemRef i = itemOf(dialog, item::kCurveMin))
    admItemSuite->SetRealValue(i, p.dotsizecurve.min * 100);
  if (ADMItemRef i = itemOf(dialog, item::kFollowIgnoreType))
    selectEntry(i, p.followpathsignoretype);
  if (ADMItemRef i = itemOf(dialog, item::kDepthSortType)) selectEntry(i, p.depthsorttype);
}

void setUpBoxes(ADMDialogRef dialog, const SymbolStippleParams& p) {
  const struct {
    int32_t id;
    int32_t on;
  } boxes[] = {
      {item::kToneDensity, p.tonecontrolsdensity},
      {item::kClip, p.cliptoobject},
      {item::kIncludeVariants, p.includevariants},
      {item::kRegPoint, p.useregpoint},
      {item::kVaryScale, p.varyscale},
      {item::kVaryRotation, p.varyrotation},
      {item::kFollowPaths, p.followpaths},
      {item::kFollowIgnore, p.followpathsignore},
      {item::kColorize, p.colorize},
      {item::kFixedColor, !p.colorsampled},
      {item::kSampled, p.colorsampled},
      {item::kDepthSort, p.depthsort},
      {item::kReverse, p.depthsortreverse},
      {item::kScaleByTone, p.scalebytone},
      {item::kIgnoreWarning, p.ignorewarn},
  };
  for (const auto& b : boxes) setBool(dialog, b.id, b.on != 0);
  for (int32_t id : {item::kVaryScaleValue, item::kVaryScaleUnit}) enable(dialog, id, p.varyscale);
  enable(dialog, item::kVaryRotationValue, p.varyrotation);
  showFollowOptions(dialog, p);
  showColorOptions(dialog, p.colorize);
  showDepthOptions(dialog, p);
  showCurveScales(dialog, p.scalebytone);
}

}  // namespace

int32_t runSymbolStippleDialog(DotsmithPlugin& plugin, SymbolStippleParams& params,
                               HostLiveEffectEditParamMessage& message) {
  SymbolStippleDialogData data;
  data.curve = {&params.scalebytone, &params.dotsizecurve, &params.dotSizeTable, &plugin,
                plugin.cursorManager()};
  data.plugin = &plugin;
  data.params = &params;
  data.message = &message;
  return Eve::runModalLayout(plugin.pluginRef, kSymbolStippleDialogName, kSymbolStippleDialogLayout,
                             initSymbolStippleDialog, reinterpret_cast<intptr_t>(&data));
}

ADMErr initSymbolStippleDialog(ADMDialogRef dialog) {
  SymbolStippleDialogData* d = dataOf(dialog);
  if (!d || !d->params || !d->plugin || !d->message) return 0;
  SymbolStippleParams& p = *d->params;
  DotsmithPlugin& plugin = *d->plugin;
  d->baseVariantCount = 0;
  d->storedSeed = static_cast<uint32_t>(p.seed);
  SeedHistory(plugin.seedHistory, plugin.seedIndex).start(static_cast<uint32_t>(p.seed));
  enable(dialog, item::kPrevious, false);
  enable(dialog, item::kNext, false);

  setUpFields(dialog, p);
  setUpBoxes(dialog, p);
  attachCurveGraph(dialog, item::kGraph, item::kFooter);
  if (ADMItemRef i = itemOf(dialog, item::kVariantCount))
    admItemSuite->SetDrawProc(i, drawVariantCount);
  if (ADMItemRef i = itemOf(dialog, item::kSwatch)) {
    admItemSuite->SetDrawProc(i, drawSymbolSwatch);
    admItemSuite->SetTrackProc(i, trackSymbolSwatch);
    admItemSuite->SetMask(i, admItemSuite->GetMask(i) | kPressMask);
  }
  if (ADMItemRef i = itemOf(dialog, item::kDepthPoint)) {
    admItemSuite->SetDrawProc(i, drawDepthSortPoint);
    admItemSuite->SetTrackProc(i, trackDepthSortPoint);
    admItemSuite->SetMask(i, admItemSuite->GetMask(i) | kPressMask);
    admItemSuite->SetPictureID(i, kDepthSortPointPicture + p.depthsortptorientation, nullptr);
  }
  enable(dialog, item::kResetWarning, !plugin.prefs.symbolStippleShowWarnings);
  setBool(dialog, item::kPreview, plugin.symbolStipplePreview);
  for (const Tip& t : kTips)
    if (ADMItemRef i = itemOf(dialog, t.id)) admItemSuite->SetTipString(i, t.text);
  if (ADMItemRef i = itemOf(dialog, item::kIncludeVariants)) {
    char tip[400];
    std::snprintf(tip, sizeof tip,
                  "In addition to the base symbol specified at left, variant forms of the "
                  "symbol will be used. Variant forms are symbols with names equal to the "
                  "base symbol name  plus the string '%s' plus additional characters.",
                  "_var_");
    admItemSuite->SetTipString(i, tip);
  }
  const bool named = fillSymbolPopup(dialog, p);
  if (named) updateVariantCount(dialog, *d);
  else enable(dialog, item::kIncludeVariants, false);
  for (int32_t id : kNotifiedItems)
    if (ADMItemRef i = itemOf(dialog, id))
      admItemSuite->SetNotifyProc(i, onSymbolStippleDialogItem);
  if (ADMItemRef ok = itemOf(dialog, item::kOK))
    admItemSuite->SetNotifyProc(ok, onSymbolStippleDialogOK);

  blankSymbolCount(dialog);
  if (plugin.symbolStipplePreview) renderPreview(dialog, *d);
  // Without a symbol OK would leave the art as it is: the count's place says why.
  if (!named) showNoSymbol(dialog);
  restorePosition(dialog, kSymbolStippleDialogPosKey);
  return 0;
}

void onSymbolStippleDialogItem(ADMItemRef i, ADMNotifierRef notifier) {
  const ADMDialogRef dialog = admItemSuite->GetDialog(i);
  SymbolStippleDialogData* d = dataOf(dialog);
  if (!d) {
    admItemSuite->DefaultNotify(i, notifier);
    return;
  }
  SymbolStippleParams& p = *d->params;
  DotsmithPlugin& plugin = *d->plugin;
  const int32_t id = admItemSuite->GetID(i);
  if (id == item::kSlider) {
    // Every notification of the slider, dragging too, shows the density it stands for.
    const double density =
        roundSliderDensity(sliderPositionToDensity(admItemSuite->GetFloatValue(i)));
    p.density = density;
    if (ADMItemRef f = itemOf(dialog, item::kDensity)) {
      admItemSuite->SetRealValue(f, density);
      setDensitySteps(f, density);
    }
  }
  if (!admNotifierSuite->IsNotifierType(notifier, kUserChanged)) {
    admItemSuite->DefaultNotify(i, notifier);
    return;
  }
  SeedHistory history(plugin.seedHistory, plugin.seedIndex);
  const auto scaleByToneChanged = [&] {
    p.scalebytone = boolOf(dialog, item::kScaleByTone);
    if (!p.scalebytone && !p.tonecontrolsdensity) {
      p.tonecontrolsdensity = 1;
      setBool(dialog, item::kToneDensity, true);
    }
    showCurveScales(dialog, p.scalebytone);
    for (int32_t g : {item::kGraph, item::kFooter})
      if (ADMItemRef gi = itemOf(dialog, g)) admItemSuite->Invalidate(gi);
  };
  switch (id) {
    case item::kSeed:
      newSeed(i, notifier, *d, static_cast<uint32_t>(admItemSuite->GetIntValue(i)));
      return;
    case item::kRandomize:
      newSeed(i, notifier, *d, static_cast<uint32_t>(seedFromRandom(plugin.nextJkissRandom())));
      return;
    case item::kStore:
      d->storedSeed = static_cast<uint32_t>(p.seed);
      admItemSuite->DefaultNotify(i, notifier);
      return;
    case item::kRecall:
      if (d->storedSeed == static_cast<uint32_t>(p.seed)) {
        admItemSuite->DefaultNotify(i, notifier);
        return;
      }
      newSeed(i, notifier, *d, d->storedSeed);
      return;
    case item::kPrevious:
    case item::kNext:
      p.seed = static_cast<int32_t>(id == item::kPrevious ? history.back() : history.forward());
      enable(dialog, item::kPrevious, history.canGoBack());
      enable(dialog, item::kNext, history.canGoForward());
      showSeed(dialog, static_cast<uint32_t>(p.seed));
      break;
    case item::kDensity:
      p.density = admItemSuite->GetRealValue(i);
      setDensitySteps(i, p.density);
      if (ADMItemRef s = itemOf(dialog, item::kSlider))
        admItemSuite->SetFloatValue(s, static_cast<float>(densityToSliderPosition(p.density)));
      break;
    case item::kQuality: p.quality = admItemSuite->GetRealValue(i); break;
    case item::kClip: p.cliptoobject = boolOf(dialog, item::kClip); break;
    case item::kTips:
      Eve::runModalLayout(plugin.pluginRef, kSymbolTipsDialogName, kSymbolTipsDialogLayout, {});
      break;
    case item::kToneDensity:
      p.tonecontrolsdensity = boolOf(dialog, item::kToneDensity);
      if (!p.tonecontrolsdensity) setBool(dialog, item::kScaleByTone, true);
      scaleByToneChanged();
      break;
    case item::kScaleByTone: scaleByToneChanged(); break;
    case item::kSymbol:
      if (ADMListRef list = admItemSuite->GetList(i))
        if (ADMEntryRef e = admListSuite->GetActiveEntry(list)) {
          char16_t text[SymbolStippleParams::kNameUnits] = {};
          admEntrySuite->GetTextW(e, text, SymbolStippleParams::kNameUnits);
          setSymbolName(p, text, -1);
        }
      if (p.symbolname[0]) updateVariantCount(dialog, *d);
      break;
    case item::kIncludeVariants: p.includevariants = boolOf(dialog, id); break;
    case item::kRegPoint: p.useregpoint = boolOf(dialog, id); break;
    case item::kScale: p.scale = admItemSuite->GetRealValue(i) / 100; break;
    case item::kVaryScale:
      p.varyscale = boolOf(dialog, id);
      for (int32_t v : {item::kVaryScaleValue, item::kVaryScaleUnit})
        enable(dialog, v, p.varyscale);
      break;
    case item::kVaryScaleValue: p.varyscaleval = admItemSuite->GetRealValue(i); break;
    case item::kRotation: p.rotation = admItemSuite->GetRealValue(i); break;
    case item::kVaryRotation:
      p.varyrotation = boolOf(dialog, id);
      enable(dialog, item::kVaryRotationValue, p.varyrotation);
      break;
    case item::kVaryRotationValue: p.varyrotationval = admItemSuite->GetRealValue(i); break;
    case item::kFollowPaths:
      p.followpaths = boolOf(dialog, id);
      showFollowOptions(dialog, p);
      break;
    case item::kFollowIgnore:
      p.followpathsignore = boolOf(dialog, id);
      showFollowOptions(dialog, p);
      break;
    case item::kFollowIgnoreType:
      p.followpathsignoretype = chosenEntry(i, p.followpathsignoretype);
      break;
    case item::kColorize:
      p.colorize = boolOf(dialog, id);
      showColorOptions(dialog, p.colorize);
      break;
    case item::kFixedColor:
    case item::kSampled: p.colorsampled = boolOf(dialog, item::kSampled); break;
    case item::kDepthSort:
      p.depthsort = boolOf(dialog, id);
      showDepthOptions(dialog, p);
      break;
    case item::kDepthSortType:
      p.depthsorttype = chosenEntry(i, p.depthsorttype);
      showDepthOptions(dialog, p);
      break;
    case item::kStrength: p.depthsortstrength = admItemSuite->GetRealValue(i); break;
    case item::kReverse: p.depthsortreverse = boolOf(dialog, id); break;
    case item::kCurveMax: p.dotsizecurve.max = admItemSuite->GetFloatValue(i) / 100.0; break;
    case item::kCurveMin: p.dotsizecurve.min = admItemSuite->GetFloatValue(i) / 100.0; break;
    case item::kGraph:
      if (!p.scalebytone) return;
      break;
    case item::kIgnoreWarning: p.ignorewarn = boolOf(dialog, id); break;
    case item::kResetWarning:
      plugin.prefs.symbolStippleShowWarnings = 1;
      enable(dialog, item::kResetWarning, false);
      admItemSuite->DefaultNotify(i, notifier);
      return;
    case item::kPreview:
      if (!previewClicked(dialog, item::kPreview, plugin.symbolStipplePreview,
                          plugin.prefs.symbolStippleStickyPreview)) {
        blankSymbolCount(dialog);
        return;
      }
      break;
    case item::kHelp: openHelpTopic(); break;
    default: break;
  }
  commonTail(i, notifier, *d);
}

void onSymbolStippleDialogOK(ADMItemRef i, ADMNotifierRef notifier) {
  const ADMDialogRef dialog = admItemSuite->GetDialog(i);
  if (SymbolStippleDialogData* d = dataOf(dialog)) {
    d->plugin->symbolStipplePreview = boolOf(dialog, item::kPreview);
    storePosition(dialog, kSymbolStippleDialogPosKey);
  }
  admItemSuite->DefaultNotify(i, notifier);
}

}  // namespace dotsmith
