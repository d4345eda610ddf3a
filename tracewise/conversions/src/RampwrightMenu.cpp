// The Rampwright menu's conversion entries, their recorded actions and playback, the
// Gradient to Flat Color dialog, and the part's link into the module.
#include "tracewise/conversions/RampwrightMenu.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include "QXDM/ADMSuites.h"
#include "eve/Layout.h"
#include "host/ArtSuites.h"
#include "host/HostUISuites.h"
#include "host/PaintSuites.h"
#include "host/PluginGroupSuites.h"
#include "host/StyleSuites.h"
#include "plugin_base/AppContextScope.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/HelpLinks.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/HostUIHelpers.h"
#include "plugin_base/ParamColor.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/QXFile.h"
#include "products/shared/ParsedStyle.h"
#include "products/shared/SettingsFolders.h"
#include "products/shared/artkit/ArtWalks.h"
#include "tracewise/conversions/FctgDialog.h"
#include "tracewise/conversions/GradientConversions.h"
#include "tracewise/shell/ImportTable.h"
#include "tracewise/shell/TracewiseNeoPlugin.h"
#include "tracewise/toolbase/ArtStyles.h"
#include "tracewise/toolbase/PanelOperations.h"

namespace tracewise {

namespace {

constexpr const char* kProductIdentifier = "com.brivelgraphics.tracewise";
constexpr const char* kSection = "Tracewise";
constexpr const char* kGtfcPositionKey = "GRGTFCDlgPos";
constexpr int32_t kGtfcDialog = 16111;
// A stored position of none.
constexpr double kNoPosition = 99999;
constexpr uint32_t kUnitPercent = hostActionCode("#Prc"), kUnitAngle = hostActionCode("#Ang");
// The swatch kind of gradients, as the swatch groups name kinds.
constexpr int32_t kGradientSwatchKind = 5;

constexpr const char* kTopicFctg = "twcd3:708a610e-a4ed-459d-862f-67e0af746dc8";
constexpr const char* kTopicGtfc = "twcd3:4dbb55d0-1464-4fb4-ac45-e689ed2b4419";
constexpr const char* kTopicLines = "twcd3:bc7aca10-5842-4ca8-afa1-d733498cbbb5";
constexpr const char* kTopicSwatches = "twcd3:8521803e-de83-4d8e-a832-cc09d9b7ae2d";
constexpr const char* kTopicGtfcHelp = "twcd3:4ca1ff0f-86a7-4ec8-80d1-5cbef8be0082";

// The parameter is an array of five characters, the last being the terminator, so a code that is
// not four characters long does not compile.
constexpr uint32_t key(const char (&code)[5]) { return hostActionCode(code); }

const HostActionManagerSuite* actions() { return sAIActionManager; }

// A missing suite or a failed query counts as not recording.
bool recording() {
  HostBool on = 0;
  return actions() != nullptr && actions()->InRecordMode(&on) == 0 && on != 0;
}

// Builds a parameter block with the action's code, lets the caller's function add the settings,
// records the event and deletes the block again. The function is not called at all unless the host
// is recording.
template <typename Fill>
void record(const char* event, int32_t code, Fill fill) {
  if (!recording()) return;
  HostActionParamValue v = nullptr;
  if (actions()->NewActionParamValue(&v) != 0 || v == nullptr) return;
  actions()->SetInteger(v, key("code"), code);
  fill(v);
  actions()->RecordActionEvent(event, 0, v);
  actions()->DeleteActionParamValue(v);
}

std::string formatTrimmed(const char* format, double value, char separator) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  std::string s = text;
  // The separator is swapped before trimming, and the trimming is told which one is in use: 12.5
  // with "%.2f" and a comma is "12,50" at this point.
  if (separator != '.') std::replace(s.begin(), s.end(), '.', separator);
  trimTrailingZeros(s, separator);
  return s;
}

// Gives the sign in the system's ANSI code page. One unit is converted without its terminator, so
// the returned byte count sets the string's length; a failed conversion yields an empty string.
std::string degreeSign() {
  const WCHAR degree[2] = {0x00B0, 0};
  char out[8] = {};
  const int n = WideCharToMultiByte(CP_ACP, 0, degree, 1, out, sizeof out - 1, nullptr, nullptr);
  return n > 0 ? std::string(out, static_cast<size_t>(n)) : std::string();
}

FctgPresets presetsOf(const TracewisePreferences& p) {
  FctgPresets out;
  out.lighten = p.GRFCTGLightenVal;
  out.darken = p.GRFCTGDarkenVal;
  out.saturate = p.GRFCTGSaturateVal;
  out.desaturate = p.GRFCTGDesaturateVal;
  out.lightenHSLuv = p.GRFCTGLightenUseHSLuv;
  out.darkenHSLuv = p.GRFCTGDarkenUseHSLuv;
  out.saturateHSLuv = p.GRFCTGSaturateUseHSLuv;
  out.desaturateHSLuv = p.GRFCTGDesaturateUseHSLuv;
  return out;
}

// The last-used file's path in the Rampwright folder; false when the folder cannot be made.
bool lastUsedPath(const qxshared::OwnedFilePath& path) {
  // The steps run in order and stop at the first failure: the folder path has to be in place
  // before the file name is added to it.
  return sAIFilePath != nullptr && rampwrightSettingsFolder(path.get()) &&
         sAIFilePath->AddComponent(path.get(), kFctgLastUsedName) == 0;
}

}  // namespace

// ---------------------------------------------------------------- descriptions

std::string fctgRecipeDescription(const FctgSettings& s, int stop, char separator) {
  char text[96];
  switch (s.mode(stop)) {
    case fctgmode::kRetain: return "Retain";
    case fctgmode::kLighten: return "Lighten";
    case fctgmode::kDarken: return "Darken";
    case fctgmode::kAlterBlack: {
      const double change = s.alterBlackChange(stop);
      // A positive change gets its plus sign here; a negative one brings its own minus from the
      // number format.
      return std::string("Alter Black (") + (change > 0 ? "+" : "") +
             formatTrimmed("%.2f", change, separator) + "%)";
    }
    case fctgmode::kSaturate: return "Saturate";
    case fctgmode::kDesaturate: return "Desaturate";
    default:
      std::snprintf(text, sizeof text, "Custom (H: %d  S: %d  L: %d%s", s.hueChange(stop),
                    s.saturationChange(stop), s.lightnessChange(stop),
                    s.useHSLuv ? " in HSLuv)" : ")");
      return text;
  }
}

std::string fctgAngleDescription(const FctgSettings& s, char separator) {
  char text[96];
  switch (s.angleMode) {
    case fctgangle::kRelative:
      std::snprintf(text, sizeof text, "Relative, point %d to point %d",
                    s.angleRelativeFromAnchorIndex, s.angleRelativeToAnchorIndex);
      return text;
    case fctgangle::kRandom: return "Random";
    default:
      // The degree sign is added after the number has been trimmed, so trimming sees digits at the
      // end.
      return "Absolute, " + formatTrimmed("%.3f", s.angleAbsoluteVal, separator) + degreeSign();
  }
}

const char* affectDescription(bool fills, bool strokes) {
  if (fills && strokes) return "Fills & Strokes";
  return fills ? "Fills Only" : "Strokes Only";
}

// ---------------------------------------------------------------- action blocks

void writeFctgAction(HostActionParamValue v, const FctgSettings& s) {
  // The separator affects just the descriptive texts. Playback reads the numeric and boolean
  // values, so an action recorded with a comma plays the same where a point is used.
  const char separator = pluginbase::colorEnvironment().decimalSeparator;
  const auto* m = actions();
  const char* const prefixes[2] = {"fs", "ss"};
  for (int stop = 0; stop < 2; ++stop) {
    // Joins the stop's prefix with two letters, so 'm' and 'c' give "fsmc" for the first stop and
    // "ssmc" for the second. fctgSettingsFromAction spells out the same keys, and a change here
    // has to be made there as well.
    const auto k = [&](char a, char b) {
      const char code[5] = {prefixes[stop][0], prefixes[stop][1], a, b, 0};
      return hostActionCode(code);
    };
    m->SetString(v, k('m', 'e'), fctgRecipeDescription(s, stop, separator).c_str());
    m->SetInteger(v, k('m', 'c'), s.mode(stop));
    m->SetInteger(v, k('c', 'h'), s.hueChange(stop));
    m->SetInteger(v, k('c', 's'), s.saturationChange(stop));
    m->SetInteger(v, k('c', 'l'), s.lightnessChange(stop));
    m->SetReal(v, k('a', 'b'), s.alterBlackChange(stop));
    // Opacity is held as 0 to 1 and recorded in percent: 0.5 is written as 50 and multiplied by
    // 0.01 when read back.
    m->SetUnitReal(v, k('o', 'p'), kUnitPercent, s.opacity(stop) * 100);
  }
  m->SetBoolean(v, key("sluv"), s.useHSLuv);
  // The midpoint is held in thousandths of the ramp and recorded in percent, so 500 is written as
  // 50; reading multiplies by 10.
  m->SetUnitReal(v, key("midp"), kUnitPercent, s.midPoint / 10);
  m->SetInteger(v, key("angc"), s.angleMode);
  m->SetString(v, key("angl"), fctgAngleDescription(s, separator).c_str());
  m->SetUnitReal(v, key("aang"), kUnitAngle, s.angleAbsoluteVal);
  m->SetInteger(v, key("pfri"), s.angleRelativeFromAnchorIndex);
  m->SetInteger(v, key("ptoi"), s.angleRelativeToAnchorIndex);
  m->SetString(v, key("afct"), affectDescription(s.affectFills, s.affectStrokes));
  m->SetBoolean(v, key("afff"), s.affectFills);
  m->SetBoolean(v, key("affs"), s.affectStrokes);
  m->SetBoolean(v, key("cnvs"), s.convertSpotColors);
}

FctgSettings fctgSettingsFromAction(HostActionParamValue v) {
  // Starts from default settings and replaces what the block holds. A key that is absent or cannot
  // be read leaves its default in place.
  FctgSettings s;
  const auto* m = actions();
  const auto integer = [&](uint32_t k, int32_t& out) {
    int32_t x = 0;
    if (m->GetInteger(v, k, &x) == 0) out = x;
  };
  const auto real = [&](uint32_t k, double& out, double scale) {
    double x = 0;
    // Infinite and not-a-number values are dropped before scaling, as a comparison with NaN is
    // false and a range check could let it through.
    if (m->GetReal(v, k, &x) == 0 && std::isfinite(x)) out = x * scale;
  };
  const auto flag = [&](uint32_t k, bool& out) {
    HostBool x = 0;
    if (m->GetBoolean(v, k, &x) == 0) out = x != 0;
  };
  integer(key("fsmc"), s.mode0);
  integer(key("ssmc"), s.mode1);
  integer(key("fsch"), s.hueChange0);
  integer(key("ssch"), s.hueChange1);
  integer(key("fscs"), s.saturationChange0);
  integer(key("sscs"), s.saturationChange1);
  integer(key("fscl"), s.lightnessChange0);
  integer(key("sscl"), s.lightnessChange1);
  real(key("fsab"), s.alterBlackChange0, 1);
  real(key("ssab"), s.alterBlackChange1, 1);
  real(key("fsop"), s.opacity0, 0.01);
  real(key("ssop"), s.opacity1, 0.01);
  flag(key("sluv"), s.useHSLuv);
  real(key("midp"), s.midPoint, 10);
  integer(key("angc"), s.angleMode);
  real(key("aang"), s.angleAbsoluteVal, 1);
  integer(key("pfri"), s.angleRelativeFromAnchorIndex);
  integer(key("ptoi"), s.angleRelativeToAnchorIndex);
  flag(key("afff"), s.affectFills);
  flag(key("affs"), s.affectStrokes);
  flag(key("cnvs"), s.convertSpotColors);
  // Played values may come from an edited or foreign action, so ranges are enforced once after
  // everything has been read.
  s.clamp();
  return s;
}

void writeGtfcAction(HostActionParamValue v, const GtfcSettings& s) {
  static const char* const kMethods[] = {"Single Stop", "Average Stops", "Average Pixels"};
  const auto* m = actions();
  // The clamp keeps the index inside the three names, while the next line records the method as it
  // stands.
  m->SetString(v, key("mthd"), kMethods[std::clamp(s.method, 0, 2)]);
  m->SetInteger(v, key("mthc"), s.method);
  m->SetInteger(v, key("stpi"), s.stopIndex);
  // The stop index is recorded for the other methods too, but is made visible just for the single
  // stop, where it has an effect.
  m->SetValueVisible(v, key("stpi"), s.method == gtfcmethod::kSingleStop);
  m->SetString(v, key("afct"), affectDescription(s.affectFills, s.affectStrokes));
  m->SetBoolean(v, key("afff"), s.affectFills);
  m->SetBoolean(v, key("affs"), s.affectStrokes);
}

// The caller passes its present preferences as defaults, so values missing from the block keep the
// user's choice rather than a fixed one.
GtfcSettings gtfcSettingsFromAction(HostActionParamValue v, const GtfcSettings& defaults) {
  GtfcSettings s = defaults;
  const auto* m = actions();
  int32_t x = 0;
  if (m->GetInteger(v, key("mthc"), &x) == 0) s.method = std::clamp(x, 0, 2);
  if (m->GetInteger(v, key("stpi"), &x) == 0) s.stopIndex = std::clamp(x, 0, 99999);
  HostBool b = 0;
  if (m->GetBoolean(v, key("afff"), &b) == 0) s.affectFills = b != 0;
  if (m->GetBoolean(v, key("affs"), &b) == 0) s.affectStrokes = b != 0;
  // With neither part chosen the conversion would do nothing, so fills are switched on, as in the
  // dialog.
  if (!s.affectFills && !s.affectStrokes) s.affectFills = true;
  return s;
}

// ---------------------------------------------------------------- gradients of the art

void collectArtGradients(HostArtHandle art, std::vector<HostGradientHandle>& list) {
  // The art's type decides where its paints are looked for: a symbol instance leads to its
  // definition, a plugin group to its result art, and other art to its own parsed style.
  const int16_t type = pluginbase::artType(art);
  // Calls the outer function again for each leaf, so symbols inside plugin groups, and the
  // reverse, are followed to any depth. A root without children is taken as a leaf itself.
  const auto leaves = [&list](HostArtHandle root) {
    if (root == nullptr) return;
    qxartkit::ArtList found;
    if (pluginbase::hasFirstChild(root)) qxartkit::collectLeafArt(root, found);
    else found.push_back(root);
    for (HostArtHandle leaf : found) collectArtGradients(leaf, list);
  };
  if (type == hostart::kSymbol) {
    const auto* symbols = static_cast<const HostSymbolSuite*>(gHeldSuites[kSymbolSlot]);
    HostPatternHandle symbol = nullptr;
    HostArtHandle definition = nullptr;
    if (symbols != nullptr && symbols->GetSymbolOfInstance(art, &symbol) == 0 &&
        symbols->GetSymbolDefinition(symbol, &definition) == 0)
      leaves(definition);
    // Returns even when a lookup failed: a symbol instance is not searched for paint fields of its
    // own. The plugin group branch does likewise.
    return;
  }
  if (type == hostart::kPluginGroup) {
    const auto* groups = static_cast<const HostPluginGroupSuite*>(gHeldSuites[kPluginGroupSlot]);
    HostArtHandle result = nullptr;
    if (groups != nullptr && groups->GetPluginArtResultArt(art, &result) == 0) leaves(result);
    return;
  }
  qxshared::ParsedStyle parsed(art, qxshared::ParsedStyle::Of::ArtOnly);
  if (!parsed.parsed()) return;
  const int32_t n = sAIArtStyleParser->CountPaintFields(parsed.parser());
  for (int32_t i = 0; i < n; ++i) {
    HostParserPaintField field = nullptr;
    // A field that cannot be read is skipped and the remaining ones are still looked at.
    if (sAIArtStyleParser->GetNthPaintField(parsed.parser(), i, &field) != 0) continue;
    HostColor colour{};
    if (sAIArtStyleParser->IsFill(field)) {
      HostFillStyle fill{};
      if (sAIArtStyleParser->GetFill(field, &fill, nullptr) != 0) continue;
      colour = fill.color;
    } else if (sAIArtStyleParser->IsStroke(field)) {
      HostStrokeStyle stroke{};
      if (sAIArtStyleParser->GetStroke(field, &stroke, nullptr) != 0) continue;
      colour = stroke.color;
    } else {
      continue;
    }
    const HostGradientHandle g = colour.c.gradient.gradient;
    // Each gradient enters the list once, at the place where it was first met, however many
    // objects share it.
    if (colour.kind == colorkind::kGradient && g != nullptr &&
        std::find(list.begin(), list.end(), g) == list.end())
      list.push_back(g);
  }
}

void collectSelectedArtGradients(std::vector<HostGradientHandle>& list) {
  // The list is emptied first, whereas collectArtGradients adds to what is there; that is how the
  // gradients of several objects come together in one list.
  list.clear();
  HostArtSet set = nullptr;
  size_t count = 0;
  pluginbase::getSelectedArtSet(set, count);
  for (size_t i = 0; i < count; ++i) {
    HostArtHandle art = nullptr;
    if (sAIArtSet->IndexArtSet(set, i, &art) == 0 && art != nullptr) collectArtGradients(art, list);
  }
  if (set != nullptr) sAIArtSet->DisposeArtSet(&set);
}

// Adds the gradients that no swatch holds yet and returns how many were added. A selected swatch
// group that can take gradients is tried first, then the general swatch list.
size_t addGradientsToSwatches(const std::vector<HostGradientHandle>& gradients) {
  HostSwatchListRef swatches = nullptr;
  if (sAISwatchList == nullptr || sAISwatchList->GetSwatchList(nullptr, &swatches) != 0) return 0;
  // Gradients already among the swatches are gathered up front, so that each candidate can be
  // checked without asking the host again.
  std::vector<HostGradientHandle> existing;
  int32_t n = 0;
  if (sAISwatchList->CountSwatches(swatches, &n) == 0)
    for (int32_t i = 0; i < n; ++i) {
      HostSwatchRef s = nullptr;
      HostColor c{};
      if (sAISwatchList->GetNthSwatch(swatches, i, &s) == 0 && s != nullptr &&
          sAISwatchList->GetAIColor(s, &c) == 0 && c.kind == colorkind::kGradient)
        existing.push_back(c.c.gradient.gradient);
    }
  const auto* libraries =
      static_cast<const HostSwatchLibrariesSuite*>(gHeldSuites[kSwatchLibrariesSlot]);
  const auto* groupSuite = static_cast<const HostSwatchGroupSuite*>(gHeldSuites[kSwatchGroupSlot]);
  std::vector<HostSwatchGroupRef> groups;
  if (libraries != nullptr && groupSuite != nullptr) {
    const int32_t count = libraries->CountSelectedSwatchGroups();
    if (count > 0) {
      groups.resize(static_cast<size_t>(count));
      // If the groups cannot be fetched the list is emptied, and the gradients then go to the
      // general swatch list.
      if (libraries->GetSelectedSwatchGroups(groups.data(), count) != 0) groups.clear();
    }
  }
  size_t added = 0;
  for (HostGradientHandle g : gradients) {
    if (std::find(existing.begin(), existing.end(), g) != existing.end()) continue;
    HostColor colour{};
    colour.kind = colorkind::kGradient;
    colour.c.gradient.gradient = g;
    // The identity matrix gives the swatch the gradient itself, without the placement it had in
    // the art.
    colour.c.gradient.matrix = {1, 0, 0, 1, 0, 0};
    bool done = false;
    for (HostSwatchGroupRef group : groups) {
      if (!groupSuite->CanContainKind(group, kGradientSwatchKind)) continue;
      HostSwatchRef swatch = nullptr;
      done = groupSuite->InsertNthSwatch(group, &colour, -1, &swatch) == 0 && swatch != nullptr;
      // Just the first group able to hold gradients is tried. If inserting there fails, done stays
      // false and the general list below gets the gradient.
      break;
    }
    if (!done) {
      HostSwatchRef swatch = nullptr;
      done = sAISwatchList->InsertNthSwatch(swatches, -1, &swatch) == 0 && swatch != nullptr &&
             sAISwatchList->SetAIColor(swatch, &colour) == 0;
    }
    if (done) {
      ++added;
      // Remembered at once, so a gradient that occurs twice in the input is added a single time.
      existing.push_back(g);
    }
  }
  return added;
}

// ---------------------------------------------------------------- the conversions

RampwrightConversions::RampwrightConversions(TracewisePreferences& preferences,
                                             const int16_t& documentColorModel,
                                             std::function<double()> uniform)
    : preferences_(preferences),
      documentColorModel_(documentColorModel),
      uniform_(std::move(uniform)) {}

// Built anew for a run, so it carries the presets and the colour model of that moment. The HSLuv
// switch is a pointer into the preferences, so the context must not outlive them.
ConversionContext RampwrightConversions::context() {
  ConversionContext c;
  c.documentColorModel = documentColorModel_;
  c.presets = presetsOf(preferences_);
  c.hsluvSwitch = &preferences_.GFUseHSLuv;
  c.uniform = uniform_;
  c.uniformBlock = uniformBlock;
  return c;
}

void RampwrightConversions::show(const char* text) const {
  // A callback, if set, takes the place of the host's message box; with neither available the
  // message is dropped.
  if (alert) alert(text);
  else if (admBasicSuite != nullptr) admBasicSuite->MessageAlert(text);
}

GtfcSettings RampwrightConversions::gtfcSettings() const {
  return {preferences_.GRGTFCMode, preferences_.GRGTFCSingleStopIndex,
          preferences_.GRGTFCAffectFills, preferences_.GRGTFCAffectStrokes};
}

RampwrightMenuState RampwrightConversions::prepareMenu(bool shift, bool documentOpen) {
  // Kept for onMenu, which uses it to skip a dialog or to keep the original object. This function
  // therefore has to run before an entry is chosen.
  menuShiftHeld = shift;
  RampwrightMenuState state;
  // The arrays are indexed by entry number, and entries 1 to 5 are filled here. The three dots are
  // dropped while Shift is held, because no dialog will open then.
  state.texts[1] = shift ? "Flat Color to Gradient" : "Flat Color to Gradient...";
  state.texts[2] = shift ? "Gradient to Flat Color" : "Gradient to Flat Color...";
  state.texts[3] = shift ? "Gradient Fill to Lines (Keep Original)" : "Gradient Fill to Lines";
  state.texts[4] = "Add Gradients in Selected Art to Swatches";
  state.texts[5] = "Reset Tip Dialogs";
  // The first four entries depend on art and are worked out just with a document open; the fifth
  // depends on preferences alone.
  if (documentOpen) {
    std::optional<AppContextScope> scope;
    if (pluginRef != nullptr) scope.emplace(pluginRef);
    // Fills the lists that decide what is enabled and that onMenu later converts, so the chosen
    // command works on the art found at this moment.
    collectConvertibleArt(lists);
    state.enabled[1] = !lists.flatColors.empty();
    state.enabled[2] = !lists.gradients.empty();
    state.enabled[3] = !lists.gradientFills.empty();
    HostArtSet set = nullptr;
    size_t count = 0;
    pluginbase::getSelectedArtSet(set, count);
    if (set != nullptr) sAIArtSet->DisposeArtSet(&set);
    // Any selected art enables this entry. Whether it holds gradients is found out when the
    // command runs, which then shows a message if there are none.
    state.enabled[4] = count > 0;
  }
  // Resetting is offered when at least one of the three tips has been turned off.
  state.enabled[5] = preferences_.GRLinearOriginTipDisabled ||
                     preferences_.GRLengthLimitWarningDisabled ||
                     preferences_.GRSharedMatrixWarningDisabled;
  return state;
}

bool RampwrightConversions::runFlatColorToGradient(const FctgSettings& settings) {
  ConversionContext c = context();
  bool changed = false;
  // The |= calls the conversion for every object, even after one has changed. One context serves
  // the whole run.
  for (HostArtHandle art : lists.flatColors) changed |= convertArtFlatColors(art, settings, c);
  // The undo name is set just when something changed; otherwise the user gets a message instead.
  if (changed) pluginbase::setUndoRedoNames("Flat Color to Gradient");
  else show(rampwrightmessage::kNoFlatColors);
  return changed;
}

bool RampwrightConversions::runGradientToFlatColor(const GtfcSettings& s) {
  if (lists.gradients.empty()) {
    show(rampwrightmessage::kNoGradients);
    return false;
  }
  bool changed = false;
  for (HostArtHandle art : lists.gradients)
    changed |= convertArtGradients(art, s.method, s.stopIndex, s.affectFills, s.affectStrokes,
                                   documentColorModel_);
  if (changed) pluginbase::setUndoRedoNames("Gradient to Flat Color");
  else show(rampwrightmessage::kNoGradients);
  return changed;
}

// The flag comes from the Shift key in onMenu: true keeps the converted object beside its lines,
// false removes it.
bool RampwrightConversions::runGradientFillToLines(bool keepObject) {
  bool changed = false;
  for (HostArtHandle art : lists.gradientFills)
    changed |= gradientFillToLines(art, keepObject, documentColorModel_);
  if (changed) pluginbase::setUndoRedoNames("Gradient Fill to Lines");
  else show(rampwrightmessage::kNoGradients);
  return changed;
}

size_t RampwrightConversions::runAddGradientsToSwatches() {
  std::vector<HostGradientHandle> gradients;
  collectSelectedArtGradients(gradients);
  // Two outcomes leave the swatches unchanged, and each has its own message: no gradients in the
  // selection here, and nothing added below.
  if (gradients.empty()) {
    show(rampwrightmessage::kNoSelectedGradients);
    return 0;
  }
  const size_t added = addGradientsToSwatches(gradients);
  if (added > 0) pluginbase::setUndoRedoNames("Add Gradients in Selected Art to Swatches");
  else show(rampwrightmessage::kAllAlreadySwatches);
  return added;
}

void RampwrightConversions::onMenu(int entry) {
  // Declared before the switch so that it covers the dialogs, the conversion and the recording
  // until the function returns. It is left empty when no plugin reference is known.
  std::optional<AppContextScope> scope;
  if (pluginRef != nullptr) scope.emplace(pluginRef);
  switch (entry) {
    case rampwrightentry::kFlatColorToGradient:
      if (lists.flatColors.empty()) return;
      pluginbase::showHelpTopic(kTopicFctg);
      // Shift runs with the current settings straight away. Without it the dialog must be
      // confirmed, and a dialog callback that is not set counts as cancelled.
      if (!menuShiftHeld && !(runFlatColorDialog && runFlatColorDialog())) return;
      runFlatColorToGradient(current);
      // Recorded whether or not the run changed something; a cancelled dialog returns earlier and
      // records nothing.
      record(kFlatColorToGradientEvent, kFlatColorToGradientCode,
             [this](HostActionParamValue v) { writeFctgAction(v, current); });
      return;
    case rampwrightentry::kGradientToFlatColor: {
      pluginbase::showHelpTopic(kTopicGtfc);
      if (!menuShiftHeld && !runGradientToFlatColorDialog()) return;
      // Read after the dialog, because its OK handler stores the choices in the preferences. The
      // same copy is then used for the run and the recording.
      const GtfcSettings s = gtfcSettings();
      runGradientToFlatColor(s);
      record(kGradientToFlatColorEvent, kGradientToFlatColorCode,
             [&s](HostActionParamValue v) { writeGtfcAction(v, s); });
      return;
    }
    case rampwrightentry::kGradientFillToLines:
      pluginbase::showHelpTopic(kTopicLines);
      // This command has no dialog and records no action; Shift decides whether the original
      // stays.
      runGradientFillToLines(menuShiftHeld);
      return;
    case rampwrightentry::kAddGradientsToSwatches:
      pluginbase::showHelpTopic(kTopicSwatches);
      runAddGradientsToSwatches();
      return;
    case rampwrightentry::kResetTipDialogs:
      preferences_.GRLinearOriginTipDisabled = false;
      preferences_.GRLengthLimitWarningDisabled = false;
      preferences_.GRSharedMatrixWarningDisabled = false;
      return;
    default: return;
  }
}

// Plays a recorded action. It gathers the art itself, as no menu was prepared, and shows no
// message when nothing changes; that case returns 0 like a success. Codes it does not know give
// kNotHandled, which lets the caller pass them on.
HostErr RampwrightConversions::play(int32_t code, HostActionParamValue params) {
  if (code == kFlatColorToGradientCode) {
    const FctgSettings s = fctgSettingsFromAction(params);
    collectConvertibleArt(lists);
    ConversionContext c = context();
    bool changed = false;
    for (HostArtHandle art : lists.flatColors) changed |= convertArtFlatColors(art, s, c);
    if (changed) pluginbase::setUndoRedoNames("Flat Color to Gradient");
    // The played record becomes the current settings; the file is not marked for writing.
    current = s;
    return 0;
  }
  if (code == kGradientToFlatColorCode) {
    // The played values stay local to this call: the preferences supply the defaults but are not
    // changed.
    const GtfcSettings s = gtfcSettingsFromAction(params, gtfcSettings());
    collectConvertibleArt(lists);
    bool changed = false;
    for (HostArtHandle art : lists.gradients)
      changed |= convertArtGradients(art, s.method, s.stopIndex, s.affectFills, s.affectStrokes,
                                     documentColorModel_);
    if (changed) pluginbase::setUndoRedoNames("Gradient to Flat Color");
    return 0;
  }
  return hosterr::kNotHandled;
}

// ---------------------------------------------------------------- Gradient to Flat Color dialog

namespace {

// The callbacks of the Gradient to Flat Color dialog, all static, with the preferences reached
// through the dialog's user data. Items 5 to 7 choose the method, 8 holds the stop index, 9 and 10
// tick fills and strokes, 11 is help and 4 shows the tip.
struct GtfcDialog {
  static TracewisePreferences* of(ADMDialogRef d) {
    return reinterpret_cast<TracewisePreferences*>(admDialogSuite->GetUserData(d));
  }
  static ADMItemRef item(ADMDialogRef d, int32_t id) { return admDialogSuite->GetItem(d, id); }

  static void ok(ADMItemRef i, ADMNotifierRef n) {
    // The items are read and stored before the default handling at the end, which may dismiss the
    // dialog.
    ADMDialogRef d = admItemSuite->GetDialog(i);
    if (TracewisePreferences* p = of(d)) {
      const auto on = [d](int32_t id) {
        ADMItemRef it = item(d, id);
        return it != nullptr && admItemSuite->GetBooleanValue(it);
      };
      // Items 5, 6 and 7 stand for methods 0, 1 and 2, the reverse of the id - 5 used in init.
      // With neither 5 nor 6 ticked the method is 2.
      p->GRGTFCMode = on(5) ? 0 : on(6) ? 1 : 2;
      if (ADMItemRef index = item(d, 8))
        p->GRGTFCSingleStopIndex = std::clamp(admItemSuite->GetIntValue(index), 0, 99999);
      p->GRGTFCAffectFills = on(9);
      p->GRGTFCAffectStrokes = on(10);
      if (!p->GRGTFCAffectFills && !p->GRGTFCAffectStrokes) p->GRGTFCAffectFills = true;
      // The position is stored by this OK handler alone, so closing the dialog another way keeps
      // the former one.
      ADMRect r{};
      admDialogSuite->GetBoundsRect(d, &r);
      if (sAIPreference != nullptr)
        sAIPreference->PutPointPreference(
            kSection, kGtfcPositionKey,
            HostPrefPoint{static_cast<double>(r.left), static_cast<double>(r.top)});
    }
    admItemSuite->DefaultNotify(i, n);
  }
  static void affect(ADMItemRef i, ADMNotifierRef n) {
    // The default handling comes first, so that the value read below is the one after the click.
    admItemSuite->DefaultNotify(i, n);
    ADMDialogRef d = admItemSuite->GetDialog(i);
    // At least one of the two stays ticked.
    if (!admItemSuite->GetBooleanValue(i))
      if (ADMItemRef other = item(d, admItemSuite->GetID(i) == 9 ? 10 : 9))
        admItemSuite->SetBooleanValue(other, true);
  }
  // The tip of the item under the pointer, written into item 4 (which draws it); the
  // default one once the pointer leaves.
  static const char* tipOf(int32_t id) {
    switch (id) {
      case 5: return "The color will be taken from the single stop with the indicated index.";
      case 6:
        return "The color will be calculated by averaging the colors of all of the stops in the "
               "gradient.";
      case 7:
        return "The color will be calculated by averaging the colors actually visible in the art "
               "object (i.e., hidden parts of the gradient are ignored).";
      case 8:
        return "The index of the stop from which to obtain the color (starting from 0, the first "
               "stop).";
      case 9: return "Gradients in fills will be replaced by flat colors.";
      case 10: return "Gradients in strokes will be replaced by flat colors.";
      case 11: return "Click for help (opens in Brivel Manager)";
      default: return kDefaultTip;
    }
  }
  static constexpr const char* kDefaultTip =
      "Hold the cursor over a preference for additional information.";
  static constexpr int32_t kEnter = 11, kLeave = -11;
  static constexpr uint32_t kEnterLeaveMask = 0x8000800;

  static void showTip(ADMDialogRef d, const char* text) {
    if (ADMItemRef box = item(d, 4)) {
      admItemSuite->SetText(box, text);
      // The box is painted by drawTip, so new text needs an explicit repaint to appear.
      admItemSuite->Invalidate(box);
    }
  }
  static ADMBoolean trackTip(ADMItemRef i, ADMTrackerRef tracker) {
    // Entering an item shows its tip and leaving it brings the default one back. The event is then
    // passed on in every case, so the item still reacts to clicks.
    const int32_t action = admTrackerSuite->GetAction(tracker);
    if (action == kEnter) showTip(admItemSuite->GetDialog(i), tipOf(admItemSuite->GetID(i)));
    else if (action == kLeave) showTip(admItemSuite->GetDialog(i), kDefaultTip);
    return admItemSuite->DefaultTrack(i, tracker);
  }
  static void drawTip(ADMItemRef i, ADMDrawerRef drawer) {
    // The extra byte is for the terminator, and the maximum keeps a negative length from turning
    // into a huge size.
    std::string text(static_cast<size_t>(std::max(0, admItemSuite->GetTextLength(i))) + 1, '\0');
    admItemSuite->GetText(i, text.data(), static_cast<int32_t>(text.size()));
    ADMRect r{};
    admItemSuite->GetLocalRect(i, &r);
    admDrawerSuite->DrawTextInABox(drawer, &r, text.c_str());
  }

  static void help(ADMItemRef i, ADMNotifierRef n) {
    pluginbase::showHelpTopic(kTopicGtfcHelp);
    pluginbase::sendDocsRequest({kProductIdentifier}, kTopicGtfcHelp);
    admItemSuite->DefaultNotify(i, n);
  }
  // Copies the preferences into the items and attaches the callbacks. Items missing from the
  // layout are skipped one by one, and without preferences the dialog is left as it is.
  static ADMErr init(ADMDialogRef d) {
    TracewisePreferences* p = of(d);
    if (p == nullptr) return 0;
    if (ADMItemRef i = item(d, 1)) admItemSuite->SetNotifyProc(i, &GtfcDialog::ok);
    for (int32_t id = 5; id <= 7; ++id)
      if (ADMItemRef i = item(d, id)) {
        // Method 1 ticks item 6 and clears 5 and 7; the ticked button is made active as well.
        admItemSuite->SetBooleanValue(i, p->GRGTFCMode == id - 5);
        if (p->GRGTFCMode == id - 5) admItemSuite->Activate(i, true);
      }
    if (ADMItemRef i = item(d, 8)) admItemSuite->SetIntValue(i, p->GRGTFCSingleStopIndex);
    for (int32_t id : {9, 10})
      if (ADMItemRef i = item(d, id)) {
        admItemSuite->SetBooleanValue(i, id == 9 ? p->GRGTFCAffectFills : p->GRGTFCAffectStrokes);
        admItemSuite->SetNotifyProc(i, &GtfcDialog::affect);
      }
    if (ADMItemRef i = item(d, 11)) admItemSuite->SetNotifyProc(i, &GtfcDialog::help);
    if (ADMItemRef box = item(d, 4)) {
      // The draw callback is attached before the first text is set, so that text is already
      // painted by it.
      admItemSuite->SetDrawProc(box, &GtfcDialog::drawTip);
      showTip(d, kDefaultTip);
    }
    for (int32_t id = 5; id <= 11; ++id)
      if (ADMItemRef i = item(d, id)) {
        // The bits are added to the mask the item already has, which keeps its other events
        // coming.
        admItemSuite->SetMask(i, admItemSuite->GetMask(i) | kEnterLeaveMask);
        admItemSuite->SetTrackProc(i, &GtfcDialog::trackTip);
      }
    HostPrefPoint at{kNoPosition, kNoPosition};
    if (sAIPreference != nullptr &&
        sAIPreference->GetPointPreference(kSection, kGtfcPositionKey, &at) != 0)
      at = {kNoPosition, kNoPosition};
    if (at.h >= 0 && at.h != kNoPosition && at.v >= 0)
      admDialogSuite->Move(d, static_cast<int32_t>(at.h), static_cast<int32_t>(at.v));
    return 0;
  }
};

}  // namespace

ADMErr initGradientToFlatColorDialog(ADMDialogRef dialog) { return GtfcDialog::init(dialog); }

namespace {

// The presets dialog's rows: amount field, HSLuv box, their range, and the preferences.
struct PresetRow {
  int32_t field, box, low, high;
  // Pointers to members let one loop serve the four presets, for loading and for saving, without
  // naming the preferences each time.
  int32_t TracewisePreferences::*amount;
  bool TracewisePreferences::*hsluv;
};
// Lighten and saturate take 0 to 100, darken and desaturate -100 to 0, so the stored sign already
// gives the direction of the change.
constexpr PresetRow kPresetRows[] = {
    {4, 5, 0, 100, &TracewisePreferences::GRFCTGLightenVal,
     &TracewisePreferences::GRFCTGLightenUseHSLuv},
    {7, 8, -100, 0, &TracewisePreferences::GRFCTGDarkenVal,
     &TracewisePreferences::GRFCTGDarkenUseHSLuv},
    {10, 11, 0, 100, &TracewisePreferences::GRFCTGSaturateVal,
     &TracewisePreferences::GRFCTGSaturateUseHSLuv},
    {13, 14, -100, 0, &TracewisePreferences::GRFCTGDesaturateVal,
     &TracewisePreferences::GRFCTGDesaturateUseHSLuv},
};

void savePresets(ADMItemRef i, ADMNotifierRef n) {
  ADMDialogRef d = admItemSuite->GetDialog(i);
  // Runs before the default handling, while the fields can still be read. Amounts are limited to
  // the row's range: 20 typed for darken is stored as 0, and -150 as -100.
  if (auto* p = reinterpret_cast<TracewisePreferences*>(admDialogSuite->GetUserData(d)))
    for (const PresetRow& r : kPresetRows) {
      if (ADMItemRef f = admDialogSuite->GetItem(d, r.field))
        p->*r.amount = std::clamp(admItemSuite->GetIntValue(f), r.low, r.high);
      if (ADMItemRef b = admDialogSuite->GetItem(d, r.box))
        p->*r.hsluv = admItemSuite->GetBooleanValue(b) != 0;
    }
  admItemSuite->DefaultNotify(i, n);
}

}  // namespace

ADMErr initEditPresetsDialog(ADMDialogRef d) {
  // The user data is the preferences address that runEditPresetsDialog passes in; savePresets
  // reads the same pointer when the dialog is confirmed.
  auto* p = reinterpret_cast<TracewisePreferences*>(admDialogSuite->GetUserData(d));
  if (p == nullptr) return 0;
  for (const PresetRow& r : kPresetRows) {
    if (ADMItemRef f = admDialogSuite->GetItem(d, r.field))
      admItemSuite->SetIntValue(f, p->*r.amount);
    if (ADMItemRef b = admDialogSuite->GetItem(d, r.box))
      admItemSuite->SetBooleanValue(b, p->*r.hsluv);
  }
  if (ADMItemRef save = admDialogSuite->GetItem(d, 1))
    admItemSuite->SetNotifyProc(save, &savePresets);
  return 0;
}

// True only when the dialog ended with 1. The preferences are handed over as an address, so they
// must stay in place while it is open.
bool runEditPresetsDialog(HostPluginRef plugin, TracewisePreferences& preferences) {
  return plugin != nullptr &&
         Eve::runModalLayout(plugin, "GRFCTGEditPresetsDLOG", 16112, &initEditPresetsDialog,
                             reinterpret_cast<intptr_t>(&preferences)) == 1;
}

bool RampwrightConversions::runGradientToFlatColorDialog() {
  // Without a plugin reference no dialog can be run, and onMenu treats the false as a cancel.
  if (pluginRef == nullptr) return false;
  return Eve::runModalLayout(pluginRef, "GRGradientToFlatColorDLOG", kGtfcDialog,
                             &initGradientToFlatColorDialog,
                             reinterpret_cast<intptr_t>(&preferences_)) == 1;
}

// ---------------------------------------------------------------- last-used settings

void RampwrightConversions::readLastUsed() {
  qxshared::OwnedFilePath path;
  if (!lastUsedPath(path)) return;
  QXFile file;
  // A file that cannot be opened, as on a first run, leaves the current settings as they are and
  // raises no alert.
  if (!file.openForRead(path.get())) return;
  // Remembered for writeLastUsed, which moves a damaged file aside before it writes a new one.
  lastUsedDamaged_ = !current.read(file);
  if (lastUsedDamaged_) show(kDamagedLastUsedAlert);
}

namespace {

// Moves a damaged file aside to "<name> (damaged)", or "(damaged 2)" and on when that name
// is taken; true when nothing is left to be written over.
bool keepDamagedFile(HostFilePath path) {
  namespace fs = std::filesystem;
  const fs::path file = hostPathToFsPath(path);
  std::error_code ec;
  // A missing file needs no keeping, so this is a success unless the check itself failed.
  if (!fs::exists(file, ec)) return !ec;
  for (int n = 1; n <= 99; ++n) {
    const std::string suffix = n == 1 ? " (damaged)" : " (damaged " + std::to_string(n) + ")";
    const fs::path aside = file.parent_path() / (file.filename().string() + suffix);
    // A name that exists, or whose check fails, is passed over. The first free one is used: with
    // "(damaged)" taken, the next try is "(damaged 2)".
    if (fs::exists(aside, ec) || ec) continue;
    fs::rename(file, aside, ec);
    return !ec;
  }
  // With the 99 names used up the file stays where it is, and the false keeps the caller from
  // overwriting it.
  return false;
}

}  // namespace

void RampwrightConversions::writeLastUsed() {
  // Settings that were not changed are not written, so a damaged file also stays in place until
  // there is something new to save.
  if (!changed) return;
  qxshared::OwnedFilePath path;
  if (!lastUsedPath(path)) return;
  // If the damaged file cannot be moved aside, the write is given up rather than losing its
  // contents.
  if (lastUsedDamaged_ && !keepDamagedFile(path.get())) return;
  // Cleared once the old file is out of the way, so that a later write does not move the good file
  // aside as well.
  lastUsedDamaged_ = false;
  QXFile file;
  if (!file.openForWrite(path.get())) return;
  current.write(file);
  // A commit that fails is followed by discarding the unfinished write.
  if (!file.commitWrite()) file.discardWrite();
}

// ---------------------------------------------------------------- the part's link

void installConversions(TracewiseNeoPlugin& plugin) {
  // Shared by the callbacks stored below, which keep the object alive as long as one of them
  // exists. They also hold the plugin by reference, so it must outlive them.
  auto conversions =
      std::make_shared<RampwrightConversions>(plugin.preferences, plugin.docColorModel, [&plugin] {
        return plugin.twisterReals(plugin.twister);
      });
  // Draws from the same generator as the single-number function passed above, so both advance one
  // random sequence.
  conversions->uniformBlock = drawsFrom(plugin.twister, plugin.twisterReals);
  plugin.owners.fctgChanged = [conversions] { return conversions->changed; };
  // This callback is stored inside the object it uses, so it takes a plain pointer; a shared one
  // would make the object own itself and keep it from being freed.
  conversions->runFlatColorDialog = [c = conversions.get(), &plugin] {
    return runFctgDialog(*c, plugin.pluginRef) == 1;
  };
  plugin.owners.readFlatColorSettings = [conversions, &plugin] {
    // The plugin reference is copied when settings are read and again when the menu is prepared,
    // so it need not be known yet at installation.
    conversions->pluginRef = plugin.pluginRef;
    conversions->readLastUsed();
  };
  plugin.owners.writeFlatColorSettings = [conversions] { conversions->writeLastUsed(); };
  plugin.owners.prepareRampwrightMenu = [conversions, &plugin](bool shift, bool documentOpen,
                                                               std::array<std::string, 6>& texts,
                                                               std::array<bool, 6>& enabled) {
    conversions->pluginRef = plugin.pluginRef;
    const RampwrightMenuState state = conversions->prepareMenu(shift, documentOpen);
    texts = state.texts;
    enabled = state.enabled;
  };
  plugin.owners.chooseRampwrightMenu = [conversions](int entry) { conversions->onMenu(entry); };
  // The handler installed earlier is moved into the new one before being replaced, which forms a
  // chain: codes that play does not know go on to the earlier handler, if there is one.
  plugin.owners.playAction = [before = std::move(plugin.owners.playAction),
                              conversions](int32_t code, HostActionParamValue params) -> HostErr {
    const HostErr handled = conversions->play(code, params);
    if (handled != hosterr::kNotHandled) return handled;
    return before ? before(code, params) : hosterr::kNotHandled;
  };
}

}  // namespace tracewise
