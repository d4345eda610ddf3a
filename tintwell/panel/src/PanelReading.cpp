// One style read into the panel's record, and the adjusters the panel makes for new
// effects and for reading and rewriting the parameters of existing ones.
#include <memory>
#include <unordered_map>
#include <vector>

#include "plugin_base/ProductSuites.h"
#include "products/shared/ParsedStyle.h"
#include "tintwell/adjusters/BrightnessContrast.h"
#include "tintwell/adjusters/ColorShift.h"
#include "tintwell/adjusters/Curves.h"
#include "tintwell/adjusters/Exposure.h"
#include "tintwell/adjusters/HueSaturation.h"
#include "tintwell/adjusters/Levels.h"
#include "tintwell/adjusters/PrepressCorrect.h"
#include "tintwell/adjusters/SwitchAdjusters.h"
#include "tintwell/adjusters/TemperatureTint.h"
#include "tintwell/panel/PanelAdjusters.h"
#include "tintwell/panel/PanelEffects.h"

namespace tintwell {

// Gives an adjuster whose parameters are not set up yet: newPanelAdjuster follows with defaults,
// readPanelAdjuster with the values of an existing entry.
std::unique_ptr<SAdjustment> makePanelAdjuster(TintwellNeoPlugin& plugin, int32_t type) {
  std::unique_ptr<SAdjustment> a;
  AdjustContext& c = plugin.context;
  switch (static_cast<EffectIndex>(type)) {
    case EffectIndex::Invert: a = std::make_unique<SInvert>(c); break;
    case EffectIndex::BrightnessContrast: a = std::make_unique<SBrightnessContrast>(c); break;
    case EffectIndex::Desaturate: a = std::make_unique<SDesaturate>(c); break;
    case EffectIndex::Curves: a = std::make_unique<SCurves>(c); break;
    case EffectIndex::HueSaturation: a = std::make_unique<SHueSaturation>(c); break;
    case EffectIndex::Levels: a = std::make_unique<SLevels>(c); break;
    case EffectIndex::ColorShift: a = std::make_unique<SColorShift>(c); break;
    case EffectIndex::TemperatureTint: a = std::make_unique<STemperatureTint>(c); break;
    case EffectIndex::Exposure: a = std::make_unique<SExposure>(c); break;
    case EffectIndex::PrepressCorrect: a = std::make_unique<SPrepressCorrect>(c); break;
    default: return nullptr;  // Duotone and Halftone are edited in their dialogs only
  }
  // Types the switch does not know have already returned, so type is a valid index here. The
  // handles matter for new effects, since appendAdjusterEffect turns down an adjuster without a
  // live effect handle.
  if (SAdjustmentCore* registered = plugin.renderAdjusters[type]) a->takeHandles(*registered);
  return a;
}

// Null for the types makePanelAdjuster does not build. The types reach their starting values by
// two different calls, so a new type has to be put in the right group.
std::unique_ptr<SAdjustment> newPanelAdjuster(TintwellNeoPlugin& plugin, int32_t type) {
  std::unique_ptr<SAdjustment> a = makePanelAdjuster(plugin, type);
  if (a == nullptr) return a;
  switch (static_cast<EffectIndex>(type)) {
    // Levels and Curves get their channel records here; a fresh one holds none.
    case EffectIndex::Levels:
    case EffectIndex::Curves:
    case EffectIndex::HueSaturation:
    case EffectIndex::ColorShift:
    case EffectIndex::PrepressCorrect: a->parametersChanged(true); break;
    // Of the types that can get here, this leaves Invert, Brightness/Contrast, Desaturate,
    // Temperature/Tint and Exposure.
    default: a->loadDefaultOptions(); break;
  }
  return a;
}

// The order matters: the reset comes first, so that Levels and Curves have channel records before
// the dictionary is read, and validation last, so that it sees the values read. After false the
// adjuster may be half filled and has not been validated; both callers here drop it.
bool readPanelAdjuster(SAdjustment& adjuster, HostDictionaryRef params) {
  adjuster.parametersChanged(true);
  if (adjuster.readDictionary(params) != 0) return false;
  adjuster.validateParameters();
  return true;
}

// The entry's parameters make a full round trip: read into a fresh adjuster, changed by the
// callback and written back whole. When reading fails or the callback returns false, nothing is
// written and the art keeps its style.
bool rewritePanelEffect(TintwellNeoPlugin& plugin, HostArtHandle art, int32_t type,
                        const std::function<bool(SAdjustment&)>& change) {
  return editEffectParameters(plugin.renderAdjusters, art, type, [&](HostDictionaryRef params) {
    std::unique_ptr<SAdjustment> a = makePanelAdjuster(plugin, type);
    if (a == nullptr || !readPanelAdjuster(*a, params) || !change(*a)) return false;
    return a->writeDictionary(params) == 0;
  });
}

// Walks the entries from the last, and the first one met of each type supplies the values. A
// failed parameter fetch does not stop the walk; the code of the latest such failure is returned,
// while an adjuster that cannot read its dictionary is skipped without an error code.
int32_t readPanelEffectState(TintwellNeoPlugin& plugin,
                             const std::vector<StyleEffectEntry>& entries,
                             PanelEffectState& state) {
  int32_t result = 0;
  bool seen[kAdjusterCount] = {};
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
    const int32_t n = effectIndexOf(plugin.renderAdjusters, it->entry);
    if (n < 0 || seen[n]) continue;
    // Marked before anything can fail, so an unreadable entry is not replaced by an earlier one of
    // the same type.
    seen[n] = true;
    // Set before the parameters are read, so a type can end up hidden without being present, for
    // example when its dictionary cannot be read.
    if (sAIArtStyleParser->IsEffectVisible(it->entry) == 0) state.setHidden(n, true);
    // Duotone and Halftone count by their presence alone.
    if (n == static_cast<int32_t>(EffectIndex::Duotone) ||
        n == static_cast<int32_t>(EffectIndex::Halftone)) {
      state.setPresent(n, true);
      continue;
    }
    HostDictionaryRef params = nullptr;
    const HostErr err = sAIArtStyleParser->GetLiveEffectParams(it->entry, &params);
    if (err != 0 || params == nullptr) {
      result = err != 0 ? err : result;
      continue;
    }
    std::unique_ptr<SAdjustment> a = makePanelAdjuster(plugin, n);
    const bool read = a != nullptr && readPanelAdjuster(*a, params);
    // The values are in the adjuster by now, so one release serves both outcomes and has to come
    // before the continue below.
    if (sAICountedObject != nullptr) sAICountedObject->Release(params);
    if (!read) continue;
    switch (static_cast<EffectIndex>(n)) {
      case EffectIndex::BrightnessContrast: {
        auto& bc = static_cast<SBrightnessContrast&>(*a);
        state.brightness = bc.brightness;
        state.contrast = bc.contrast;
        break;
      }
      case EffectIndex::HueSaturation: {
        auto& hs = static_cast<SHueSaturation&>(*a);
        // A colorizing Hue/Saturation is not the panel's to show.
        if (hs.colorize != 0) continue;
        state.hue = hs.masterHue;
        state.saturation = hs.masterSaturation;
        state.lightness = hs.masterLightness;
        break;
      }
      case EffectIndex::Exposure: state.exposure = static_cast<SExposure&>(*a).exposure; break;
      case EffectIndex::TemperatureTint: {
        auto& tt = static_cast<STemperatureTint&>(*a);
        state.temperature = tt.temperature;
        state.tint = tt.tint;
        break;
      }
      case EffectIndex::ColorShift: {
        auto& cs = static_cast<SColorShift&>(*a);
        state.shiftAmount = cs.shift;
        state.shiftColor = cs.target;
        break;
      }
      case EffectIndex::Invert:
        // The sense is turned round: channels 0 gives 1, and any other value gives 0.
        state.invertAppearance = static_cast<SInvert&>(*a).channels == 0 ? 1 : 0;
        break;
      case EffectIndex::Desaturate: state.grayTone = static_cast<SDesaturate&>(*a).toblack; break;
      case EffectIndex::PrepressCorrect:
        // Only the value 2 ticks the box; 0 and 1 both read as off.
        state.removeOverprintWhite = a->options.Overprint == 2;
        state.overprintPureBlack = a->options.overprintPureBlack != 0;
        state.overprintPureBlackValue = a->options.overprintPureBlackValue;
        state.overprintPureBlackText = a->options.overprintPureBlackText != 0;
        break;
      default: break;
    }
    // Reached only by entries whose values were taken. The colorizing Hue/Saturation case uses
    // continue, which skips to the next entry and not just out of the switch, so it is neither
    // marked present nor counted below.
    state.setPresent(n, true);
    // The three lists grow together, one element per effect read, in the order of the walk.
    // Duotone and Halftone add nothing to them.
    state.applyToFills.push_back(a->options.adjustFill);
    state.applyToStrokes.push_back(a->options.adjustStroke);
    state.applyToTexts.push_back(a->options.adjustText);
  }
  // The four effect buttons share one indicator.
  state.topRowHidden = state.levelsHidden || (seen[3] && state.curvesHidden) ||
                       (seen[9] && state.duotoneHidden) || (seen[10] && state.halftoneHidden);
  return result;
}

// A style that cannot be parsed gives the default record, with no effect present, and the error
// code of the reading is dropped, so callers cannot tell a failure from plain art.
PanelEffectState readArtPanelState(TintwellNeoPlugin& plugin, HostArtHandle art) {
  PanelEffectState state;
  qxshared::ParsedStyle style(art);
  if (style.parseable()) readPanelEffectState(plugin, styleEffectEntries(style.parser()), state);
  return state;
}

namespace {
PanelEffectState readStylePanelState(TintwellNeoPlugin& plugin, HostArtHandle art,
                                     HostArtStyleHandle handle) {
  PanelEffectState state;
  qxshared::ParsedStyle style(art, handle);
  if (style.parseable()) readPanelEffectState(plugin, styleEffectEntries(style.parser()), state);
  return state;
}
}  // namespace

// Art that is null or cannot be fetched from the set is left out, so the result may be shorter
// than count and a record's index need not be its position in the set.
std::vector<PanelEffectState> readTargetsPanelStates(TintwellNeoPlugin& plugin, HostArtSet set,
                                                     size_t count) {
  std::vector<PanelEffectState> records;
  records.reserve(count);
  // Maps a style to the index of its record. For arts with styles A, B, A it holds A at 0 and B at
  // 1, and the third art copies record 0 without parsing.
  std::unordered_map<HostArtStyleHandle, size_t> read;
  for (size_t k = 0; k < count; ++k) {
    HostArtHandle a = nullptr;
    if (sAIArtSet->IndexArtSet(set, k, &a) != 0 || a == nullptr) continue;
    HostArtStyleHandle style = nullptr;
    if (sAIArtStyle->GetArtStyle(a, &style) == 0 && style != nullptr) {
      if (auto it = read.find(style); it != read.end()) {
        records.push_back(records[it->second]);
        continue;
      }
      // Must come before the push_back, while size() is still the index the new record will get.
      read.emplace(style, records.size());
      records.push_back(readStylePanelState(plugin, a, style));
      continue;
    }
    // Without a style handle there is no key to share by, so such art is read on its own each
    // time.
    records.push_back(readArtPanelState(plugin, a));
  }
  return records;
}

}  // namespace tintwell
