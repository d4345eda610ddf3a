#include "dotsmith/effects/StippleEffect.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "EffectSteps_p.h"
#include "dotsmith/dialogs/StippleDialog.h"
#include "dotsmith/effects/SlowWarning.h"
#include "dotsmith/shell/ModuleSuites.h"
#include "dotsmith/stipple/Scatter.h"
#include "dotsmith/stipple/StipplePlan.h"
#include "eve/Layout.h"
#include "host/MeshSuites.h"
#include "host/RasterSuites.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ParamColor.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/TextHelpers.h"

namespace dotsmith {

namespace {

using namespace detail;
using pluginbase::HostString;

// Every input art type but plug-in art; a post effect whose parameters scale and whose
// colours it adjusts itself.
constexpr int32_t kInputMask = 0xFDFF;
constexpr int32_t kEffectFlags = 0x00120002;
constexpr const char* kNewInstanceTopic = "dsmd2:773a0589-4b1c-4c83-8e71-de6214634c35";
// The slow-run warning: its layout and the item that goes on.
constexpr const char* kWarningDialog = "StippleLEWarningDLOG";
constexpr int32_t kWarningLayout = 16003;
// Adjust Colors leaves the instance alone when the host asks with this bit.
constexpr int32_t kSkipEffectColors = 0x20;

HostDictKey key(const char* k) { return sAIDictionary->Key(k); }

ParamContext contextOf(const DotsmithPlugin& plugin) {
  return {getRulerUnitCode(), plugin.documentScale, plugin.defaultFill};
}

}  // namespace

void executeStipple(DotsmithPlugin& plugin, const StippleParams& params,
                    HostLiveEffectGoMessage& message) {
  HostArtHandle input = message.art;
  HostPathStyle style = plugin.dotPathStyle;
  style.fill = params.color.fill;
  if (isWhiteInk(style.fill.color)) style.fill.overprint = 0;

  const bool sampled = params.colorsampled != 0;
  const double resolution = stippleResolution(params.dotsize, sampled);
  InputRasters in;
  if (!rasterizeInput(input, resolution, sampled, !params.tonecontrolsdensity || sampled, in))
    return;
  const ToneRaster raster = in.density();
  const bool haveColours = in.haveColours;
  HostProgress progress;
  setProgressText("Stipple (Preparation)");
  StippleHooks hooks;
  hooks.progress = &progress;
  hooks.showWarnings = plugin.prefs.stippleShowWarnings != 0;
  hooks.proceedWhenSlow = [&plugin](double cost) {
    return proceedWhenSlow(plugin.pluginRef, kWarningDialog, kWarningLayout,
                           plugin.prefs.stippleShowWarnings, "Stipple", cost);
  };
  const StipplePlan plan = planStipple(params, raster, in.sizes(), plugin.random, hooks);
  if (sAIUser) sAIUser->CloseProgress();
  if (plan.outcome != StipplePlan::Outcome::kDrawn) {
    in.drop();
    plugin.dotCount = -1;
    if (plan.outcome == StipplePlan::Outcome::kTooLarge) {
      plugin.dotCount = ShellState::kDotCountTooLarge;
      reportTooLarge("Stipple", plan.count, plan.cost);
    }
    return;
  }

  HostArtHandle group = nullptr;
  if (sAIArt->NewArt(hostart::kGroup, hostart::kPlaceAbove, in.grey, &group) != 0 || !group) {
    in.drop();
    return;
  }
  in.drop();
  for (const PlannedDot& dot : plan.dots) {
    HostArtHandle path = nullptr;
    if (sAIArt->NewArt(hostart::kPath, hostart::kPlaceInsideOnBottom, group, &path) != 0 || !path)
      continue;
    const auto n = static_cast<int16_t>(dot.segments.size());
    sAIPath->SetPathSegmentCount(path, n);
    sAIPath->SetPathSegments(path, 0, n, dot.segments.data());
    sAIPath->SetPathClosed(path, 1);
    ++plugin.dotCount;
    HostPathStyle own = style;
    if (haveColours) {
      own.fill.overprint = params.color.fill.overprint;
      own.fill = in.colourAt(static_cast<size_t>(dot.pixel), own.fill);
      if (in.model != kRGBDocument && isWhiteInk(own.fill.color)) own.fill.overprint = 0;
    }
    sAIPathStyle->SetPathStyle(path, &own);
  }
  HostArtHandle result = group;
  const auto* converter = static_cast<const HostArtConverterSuite*>(
      plugin.applicationSuite(pluginbase::ApplicationSuite::ArtConverter));
  if (params.cliptoobject && converter) result = clipToObject(*converter, input, group);
  sAIArt->DisposeArt(input);
  message.art = result;
}

HostErr editStippleInstance(DotsmithPlugin& plugin, HostLiveEffectEditParamMessage& message) {
  plugin.inGoLive = false;
  StippleParams params;
  readStippleParameters(params, message.parameters, contextOf(plugin));
  if (!plugin.prefs.stippleStickyPreview) plugin.stipplePreview = 0;
  plugin.dotCount = 0;
  if (runStippleDialog(plugin, params, message) != 1) return liveeffect::kCanceled;
  writeStippleParameters(params, message.parameters);
  if (sAILiveEffect) sAILiveEffect->UpdateParameters(message.context);
  return 0;
}

HostErr goStipple(DotsmithPlugin& plugin, HostLiveEffectGoMessage& message) {
  plugin.inGoLive = true;
  StippleParams params;
  readStippleParameters(params, message.parameters, contextOf(plugin));
  int32_t seed = 0;
  if (message.instanceInfo && sAIDictionary->IsKnown(message.instanceInfo, key("seed")) &&
      sAIDictionary->GetIntegerEntry(message.instanceInfo, key("seed"), &seed) == 0) {
    params.seed = static_cast<uint32_t>(seed);
  } else {
    params.seed = static_cast<uint32_t>(std::time(nullptr)) ^ static_cast<uint32_t>(std::clock());
    if (message.instanceInfo)
      sAIDictionary->SetIntegerEntry(message.instanceInfo, key("seed"),
                                     static_cast<int32_t>(params.seed));
  }
  executeStipple(plugin, params, message);
  plugin.inGoLive = false;
  return 0;
}

HostErr scaleStipple(HostLiveEffectScaleParamMessage& message) {
  if (!sAIDictionary->IsKnown(message.parameters, key("dotsize"))) return 0;
  double size = 0;
  sAIDictionary->GetRealEntry(message.parameters, key("dotsize"), &size);
  sAIDictionary->SetRealEntry(message.parameters, key("dotsize"), size * message.scaleFactor);
  message.scaledParams = 1;
  return 0;
}

void blendStippleEntries(HostLiveEffectInterpParamMessage& message,
                         std::initializer_list<const char*> reals,
                         std::initializer_list<const char*> integers) {
  sAIDictionary->Copy(message.outputParameters, message.startParameters);
  auto both = [&](const char* k) {
    return sAIDictionary->IsKnown(message.startParameters, key(k)) &&
           sAIDictionary->IsKnown(message.endParameters, key(k));
  };
  // A fraction of 1 gives the start.
  const double toward = 1 - message.percent;
  for (const char* k : reals) {
    if (!both(k)) continue;
    double a = 0, b = 0;
    sAIDictionary->GetRealEntry(message.startParameters, key(k), &a);
    sAIDictionary->GetRealEntry(message.endParameters, key(k), &b);
    sAIDictionary->SetRealEntry(message.outputParameters, key(k), a + toward * (b - a));
  }
  for (const char* k : integers) {
    if (!both(k)) continue;
    int32_t a = 0, b = 0;
    sAIDictionary->GetIntegerEntry(message.startParameters, key(k), &a);
    sAIDictionary->GetIntegerEntry(message.endParameters, key(k), &b);
    sAIDictionary->SetIntegerEntry(message.outputParameters, key(k),
                                   static_cast<int32_t>(a + toward * (b - a)));
  }
  if (both("color")) {
    // The colour stays a fill-style entry, the overprint flag the start's.
    HostFillStyle a{}, b{};
    if (readFillEntry(message.startParameters, "color", a) &&
        readFillEntry(message.endParameters, "color", b)) {
      HostFillStyle out = a;
      pluginbase::interpolateHostColor(a.color, b.color, toward, out.color);
      writeFillEntry(message.outputParameters, "color", out);
    }
  }
}

HostErr interpolateStipple(HostLiveEffectInterpParamMessage& message) {
  // "quality" is a real like every reader expects.
  blendStippleEntries(message, {"density", "quality", "dotsize"}, {"dotround"});
  return 0;
}

HostErr adjustStippleColors(HostLiveEffectAdjustColorsMessage& message) {
  if (message.visitFlags & kSkipEffectColors) return 0;
  if (!sAIDictionary->IsKnown(message.parameters, key("color"))) return 0;
  HostEntryRef entry = nullptr;
  if (HostErr err = sAIDictionary->Get(message.parameters, key("color"), &entry)) return err;
  HostFillStyle fill{};
  // A colour that is no fill style answers the host's code (reported by the shell).
  const HostErr err = sAIEntry->ToFillStyle(entry, &fill);
  sAIEntry->Release(entry);
  if (err) return err;
  HostErr visitError = 0;
  HostBool altered = 0;
  message.adjust(&fill.color, message.userData, &visitError, &altered);
  if (!altered) return 0;
  writeFillEntry(message.parameters, "color", fill);
  message.modifiedSomething = 1;
  return 0;
}

void installStippleEffect(DotsmithPlugin& plugin) {
  pluginbase::LiveEffectRow row{};
  static_cast<pluginbase::LiveEffectNames&>(row) = {
      kStippleEffectName, "Stipple", "Stipple...", kInputMask, kEffectFlags, kNewInstanceTopic};
  DotsmithPlugin* p = &plugin;
  row.edit = [p](HostLiveEffectEditParamMessage& m) { return editStippleInstance(*p, m); };
  row.render = [p](HostLiveEffectGoMessage& m) { return goStipple(*p, m); };
  row.scale = scaleStipple;
  row.interpolate = interpolateStipple;
  row.adjustColors = adjustStippleColors;
  plugin.liveEffects.push_back(std::move(row));
}

}  // namespace dotsmith
