// Scatterly's shared declarations: the property kinds with their tables, the reference
// point, the live-effect parameter entry and the per-kind settings record that the
// panel, the settings files and the randomiser share; then the plug-in object on the
// product shell with its preferences and the hooks its parts fill.
//
// Sections: the settings record; the plug-in object.
//
// Field names that match a key of the settings files are that key, so a file and the
// record read alike.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "plugin_base/ParamColor.h"
#include "plugin_base/Hooks.h"
#include "plugin_base/ProductShell.h"

namespace scatterly {

// The element of a colour list: the suite's colour record.
using ColorEntry = pluginbase::ParamColor;

// The nine properties the randomiser can randomise, in the settings files' order.
enum PropertyKind : int32_t {
  kRotation = 0,
  kScaling = 1,
  kOffsetXY = 2,
  kOffsetDA = 3,
  kStrokeWeight = 4,
  kOpacity = 5,
  kColor = 6,
  kStackingOrder = 7,
  kLiveEffect = 8,
};
inline constexpr int32_t kKindCount = 9;

// The value of the "kind" key, the panel's name and the saved files' name prefix, by kind;
// the kinds in the order of the panel's kind menu (alphabetical by name).
extern const std::array<std::string_view, kKindCount> kindKeywords;
extern const std::array<std::string_view, kKindCount> kindNames;
extern const std::array<std::string_view, kKindCount> kindFilePrefixes;
extern const std::array<int32_t, kKindCount> kindMenuOrder;

// Live-effect parameter types with a slot of their own; the two positions (12, 21) have
// fields of their own and the types above 21 are seeds.
inline constexpr int32_t kLiveEffectSlotCount = 20;
inline constexpr int32_t kScalarLiveEffectTypes = 22;  // types 0..21
inline constexpr int32_t kBlockShadowPositionType = 12;
inline constexpr int32_t kDropShadowPositionType = 21;
inline constexpr int32_t kLiveEffectTypeCount = 46;  // 0..45
inline constexpr int32_t kNoSlot = -1;
// The slot of types 0..21 (kNoSlot for the positions); seeds and other types have none.
int32_t liveEffectParamSlot(int32_t type);
// The value of "leparam_type" for a type; empty for the types offered by no name.
std::string_view liveEffectTypeName(int32_t type);
// The limits of a parameter type, which clamp values read from settings files; both 0 for
// the positions and the seeds.
double leParamMinimum(int32_t type);
double leParamMaximum(int32_t type);

// The reference point of rotation and scaling.
struct RelativePoint {
  int32_t relative = 1;  // 1 relative to each art, 0 the absolute point
  int32_t relative_type = 0;  // 0 bounds, 1 first anchor, 2 last anchor, 3 artboard
  int32_t orientation = 4;  // 3x3 grid, row-major from the top left; 4 the centre
  double absolute_x = 0;
  double absolute_y = 0;
  bool operator==(const RelativePoint&) const = default;
};

// One scalar live-effect parameter.
struct LiveEffectParam {
  int32_t method = 0;
  int32_t distribution = 0;
  std::vector<double> set_values;
  int32_t set_values_allowDups = 0;
  double val_low = 0;
  double val_centre = 0;
  double val_high = 0;
  int32_t step = 0;
  double step_val = 10;
  bool operator==(const LiveEffectParam&) const = default;
};

// Everything the randomiser needs for all nine kinds, plus the kind the record is about.
// Copies are deep (the lists are values).
struct KindSettings {
  KindSettings();

  int32_t kind = kRotation;

  int32_t rotation_method = 0;
  int32_t rotation_distribution = 0;
  std::vector<double> rotation_set_values;
  int32_t rotation_set_values_allowDups = 0;
  double rotation_val_low = -45;
  double rotation_val_centre = 0;
  double rotation_val_high = 45;
  int32_t rotation_step = 0;
  double rotation_step_val = 15;
  RelativePoint rotation_tpoint;
  int32_t rotation_affect_objects = 1;
  int32_t rotation_affect_gradients = 1;
  int32_t rotation_affect_patterns = 1;

  int32_t scaling_method = 0;
  int32_t scalingH_distribution = 0;
  int32_t scalingV_distribution = 0;
  int32_t scaling_uniform = 1;
  std::vector<double> scalingH_set_values;
  std::vector<double> scalingV_set_values;
  int32_t scalingH_set_values_allowDups = 0;
  int32_t scalingV_set_values_allowDups = 0;
  int32_t scalingH_rangeEnable = 1;
  double scalingH_val_low = 0.8;
  double scalingH_val_centre = 1.0;
  double scalingH_val_high = 1.25;
  int32_t scalingV_rangeEnable = 1;
  double scalingV_val_low = 0.8;
  double scalingV_val_centre = 1.0;
  double scalingV_val_high = 1.25;
  int32_t scaling_step = 0;
  double scaling_step_val = 0.1;
  RelativePoint scaling_tpoint;
  int32_t scaling_affect_objects = 1;
  int32_t scaling_affect_patterns = 1;
  int32_t scaling_affect_corners = 1;
  int32_t scaling_affect_strokesAndEffects = 1;

  int32_t offsetXY_method = 0;
  int32_t offsetX_distribution = 0;
  int32_t offsetY_distribution = 0;
  std::vector<double> offsetX_set_values;
  std::vector<double> offsetY_set_values;
  int32_t offsetX_set_values_allowDups = 0;
  int32_t offsetY_set_values_allowDups = 0;
  int32_t offsetX_rangeEnable = 1;
  double offsetX_val_low = -72;
  double offsetX_val_centre = 0;
  double offsetX_val_high = 72;
  int32_t offsetY_rangeEnable = 1;
  double offsetY_val_low = -72;
  double offsetY_val_centre = 0;
  double offsetY_val_high = 72;
  int32_t offsetXY_step = 0;
  double offsetXY_step_val = 12;
  int32_t offsetXY_affect_objects = 1;
  int32_t offsetXY_affect_patterns = 1;

  int32_t offsetDA_method = 0;
  int32_t offsetD_distribution = 0;
  int32_t offsetA_distribution = 0;
  std::vector<double> offsetD_set_values;
  std::vector<double> offsetA_set_values;
  int32_t offsetD_set_values_allowDups = 0;
  int32_t offsetA_set_values_allowDups = 0;
  double offsetD_val_low = 0;
  double offsetD_val_centre = 36;
  double offsetD_val_high = 72;
  int32_t offsetD_step = 0;
  double offsetD_step_val = 12;
  double offsetA_val_low = -180;
  double offsetA_val_centre = 0;
  double offsetA_val_high = 180;
  int32_t offsetA_step = 0;
  double offsetA_step_val = 45;
  int32_t offsetA_relative = 0;
  double offsetA_relative_startX = 0;
  double offsetA_relative_startY = 0;
  int32_t offsetA_relative_endpoint_type = 0;
  int32_t offsetDA_affect_objects = 1;
  int32_t offsetDA_affect_patterns = 1;

  int32_t strokeweight_method = 0;
  int32_t strokeweight_distribution = 0;
  std::vector<double> strokeweight_set_values;
  int32_t strokeweight_set_values_allowDups = 0;
  double strokeweight_val_low = 1;
  double strokeweight_val_centre = 3;
  double strokeweight_val_high = 5;
  int32_t strokeweight_step = 0;
  double strokeweight_step_val = 1;

  int32_t opacity_method = 0;
  int32_t opacity_distribution = 0;
  std::vector<double> opacity_set_values;
  int32_t opacity_set_values_allowDups = 0;
  double opacity_val_low = 0;
  double opacity_val_centre = 0.5;
  double opacity_val_high = 1;
  int32_t opacity_step = 0;
  double opacity_step_val = 0.05;

  int32_t color_method = 0;
  int32_t color_distribution = 0;
  std::vector<ColorEntry> color_set_values;
  int32_t color_set_values_allowDups = 0;
  int32_t colorH_rangeEnable = 1;
  double colorH_val_low = 0;
  double colorH_val_centre = 180;
  double colorH_val_high = 360;
  int32_t colorH_step = 0;
  double colorH_step_val = 15;
  int32_t colorS_rangeEnable = 1;
  double colorS_val_low = 0;
  double colorS_val_centre = 0.5;
  double colorS_val_high = 1;
  int32_t colorS_step = 0;
  double colorS_step_val = 0.1;
  int32_t colorB_rangeEnable = 1;
  double colorB_val_low = 0;
  double colorB_val_centre = 0.5;
  double colorB_val_high = 1;
  int32_t colorB_step = 0;
  double colorB_step_val = 0.1;
  int32_t color_affect_fills = 1;
  int32_t color_affect_strokes = 1;
  int32_t color_affect_whites = 1;

  int32_t stacking_respect_layers = 1;

  int32_t leparam_type = 2;
  std::array<LiveEffectParam, kLiveEffectSlotCount> leparam_entries;

  int32_t leparam_qxblockshadowposition_method = 0;
  int32_t leparam_qxblockshadowpositionD_distribution = 0;
  int32_t leparam_qxblockshadowpositionA_distribution = 0;
  std::vector<double> leparam_qxblockshadowpositionD_set_values;
  std::vector<double> leparam_qxblockshadowpositionA_set_values;
  int32_t leparam_qxblockshadowpositionD_set_values_allowDups = 0;
  int32_t leparam_qxblockshadowpositionA_set_values_allowDups = 0;
  int32_t leparam_qxblockshadowpositionD_rangeEnable = 1;
  double leparam_qxblockshadowpositionD_val_low = 12;
  double leparam_qxblockshadowpositionD_val_centre = 18;
  double leparam_qxblockshadowpositionD_val_high = 24;
  int32_t leparam_qxblockshadowpositionD_step = 0;
  double leparam_qxblockshadowpositionD_step_val = 1;
  int32_t leparam_qxblockshadowpositionA_rangeEnable = 1;
  double leparam_qxblockshadowpositionA_val_low = -180;
  double leparam_qxblockshadowpositionA_val_centre = 0;
  double leparam_qxblockshadowpositionA_val_high = 180;
  int32_t leparam_qxblockshadowpositionA_step = 0;
  double leparam_qxblockshadowpositionA_step_val = 1;

  int32_t leparam_dropshadowposition_method = 0;
  int32_t leparam_dropshadowpositionD_distribution = 0;
  int32_t leparam_dropshadowpositionA_distribution = 0;
  std::vector<double> leparam_dropshadowpositionD_set_values;
  std::vector<double> leparam_dropshadowpositionA_set_values;
  int32_t leparam_dropshadowpositionD_set_values_allowDups = 0;
  int32_t leparam_dropshadowpositionA_set_values_allowDups = 0;
  int32_t leparam_dropshadowpositionD_rangeEnable = 1;
  double leparam_dropshadowpositionD_val_low = 6;
  double leparam_dropshadowpositionD_val_centre = 9;
  double leparam_dropshadowpositionD_val_high = 12;
  int32_t leparam_dropshadowpositionD_step = 0;
  double leparam_dropshadowpositionD_step_val = 1;
  int32_t leparam_dropshadowpositionA_rangeEnable = 1;
  // Low above high as the factory has it; reading a settings file puts them in order.
  double leparam_dropshadowpositionA_val_low = -35;
  double leparam_dropshadowpositionA_val_centre = -45;
  double leparam_dropshadowpositionA_val_high = -55;
  int32_t leparam_dropshadowpositionA_step = 0;
  double leparam_dropshadowpositionA_step_val = 1;
};

// 10 to the exponent (the panel's logarithmic sliders).
double pow10(double exponent);
// The middle of a hue arc that may wrap through 360.
double hueRangeCentre(double low, double high);

// ---------------------------------------------------------------- the plug-in object

// The product's name in the companion's messages and the companion's own.
inline constexpr const char* kProductIdentifier = "com.brivelgraphics.scatterly";
inline constexpr const char* kCompanionIdentifier = "com.brivelgraphics.brivelmanager";
// The interface elements the companion may ask to show, and the product's learn topic.
// The hint of Scatterly's preferences dialogs while the pointer is over none of their items.
inline constexpr const char* kScatterlyPreferenceHint =
    "Hold the cursor over a preference for additional information.";
inline constexpr const char16_t* kScatterlyPreferenceHintText =
    u"Hold the cursor over a preference for additional information.";
inline constexpr const char* kScatterlyPanelElement = "scy1:74e27b62-e1a9-4d5d-99d2-4750002c86fb";
inline constexpr const char* kPerturbPanelElement = "scy1:92e51c16-2979-4cbf-a242-d015e134a298";
inline constexpr const char* kLearnTopic = "scy1:9a05f6ca-fee5-47f3-a6c7-ba020280451d";

// The recorded actions and their values of "code".
inline constexpr const char* kSelectPerturbsAction = "brivel_scatterly_selectperturbs";
inline constexpr const char* kApplySettingsAction = "brivel_scatterly_applysettings";
inline constexpr int32_t kSelectPerturbsCode = 1, kApplySettingsCode = 2;

// The LastUsed files: the panel's record and one remembered record per kind ("%02d").
inline constexpr const char* kPanelSettingsFile = "SYPanel";
inline constexpr const char* kLastUsedFilePrefix = "SYLastUsed";
std::string lastUsedFileName(int32_t kind);

// The four words of the JKISS state the module starts from (x, y, z and the first carry),
// made from the C run-time generator seeded with `seed` (clock() XOR time(NULL)); y is
// never 0.
struct KissSeed {
  uint32_t x = 0, y = 0, z = 0, c = 0;
};
KissSeed makeKissSeed(uint32_t seed);

// Everything the module keeps in the host's preference store ("Scatterly" section).
struct ScatterlyPreferences {
  // Read, never written (outside the section).
  bool panelBanners = true, helpButtons = true, autoshowPanels = true, rulerIn4thQuad = true;
  double constrainAngle = 0;

  // The panel's set-values.
  double rotation = 0, angle = 0;  // both from "SYRotationASV"
  double scaleH = 1, scaleV = 1, offsetX = 0, offsetY = 0, distance = 0;
  double strokeWeight = 1, opacity = 1;
  pluginbase::ParamColor color{};  // CMYK black named "C=0 M=0 Y=0 K=100"
  int32_t tintwellChoice = 0, roughenChoice = 0, innerGlowChoice = 0, outerGlowChoice = 0;
  double tnBrightness = 0, tnContrast = 0, tnHue = 0, tnHueC = 0, tnSaturation = 0,
         tnSaturationC = 0, tnLightness = 0;
  double offsetDistance = 6, puckerBloat = 5, roughenSizeA = 5, roughenSizeR = 5, roughenDetail = 5,
         nibwaveSize = 10, featherRadius = 5, innerGlowBlur = 5, innerGlowOpacity = 0.7,
         outerGlowBlur = 5, outerGlowOpacity = 0.7;
  double blockShadowDistance = 12, blockShadowAngle = -45, dropShadowDistance = 12,
         dropShadowAngle = -45;
  // The drop shadow's blur and opacity set-values have no key: they last for the run.
  double dropShadowBlur = 5, dropShadowOpacity = 0.7;
  bool ignoreGrouping = false, textAsCharacters = false, applyImmediately = false;
  // The Scatterlet tool.
  int32_t annotationColor = 0;
  bool toolIgnoreGrouping = false;
  double sliderScale = 1, sliderOffset = 0, sliderRotation = 0;
  // New Perturb effects (the distance in document units, stored at scale 1).
  double perturbDistance = 6;
  int32_t perturbDistanceMode = 1;
  double perturbRelative = 3;
  int32_t perturbCrinkle = 3;
  bool perturbIgnoreGrouping = false;
  // The randomizer dialogs.
  bool opacityPreview = true, opacityShowEdges = false, colorPreview = true, colorShowEdges = false;

  ScatterlyPreferences() { color.resetToBlack(); }
  // Reads every key (clamped) at the document scale; the suite's keys first.
  void read(double documentScale);
  // Writes every key of the section in table order.
  void write(double documentScale) const;
  // The Scatterlet sliders' three handles: at the rotation and a third and two thirds of a
  // turn on.
  std::array<double, 3> sliderHandles() const;
};

// What the module's parts give the plug-in object (the composition root fills them).
struct ScatterlyHooks : pluginbase::HookSet {
  // The LastUsed files of a record, by file name; reading's result is not looked at.
  pluginbase::Hook<void(KindSettings&, const std::string&)> loadLastUsed{this, "loadLastUsed"};
  // The panel's own values that are preferences (the swatch's colour, the parameters last
  // chosen in the effects' popups) go back to them before they are written.
  pluginbase::Hook<void()> keepPanelValues{this, "keepPanelValues"};
  pluginbase::Hook<bool(const KindSettings&, const std::string&)> saveLastUsed{this,
                                                                               "saveLastUsed"};
  // Plays a recorded apply-settings action: kind, setting name, ignore grouping, text as
  // characters; false when the settings file could not be read.
  pluginbase::Hook<bool(int32_t, const std::string&, bool, bool)> applySettings{this,
                                                                                "applySettings"};
  // Selects every art whose style holds a Perturb effect.
  pluginbase::Hook<HostErr()> selectPerturbs{this, "selectPerturbs"};
  // The saved settings files changed (the companion says so): the panel lists them again.
  pluginbase::Hook<void()> refreshSavedSettings{this, "refreshSavedSettings"};
  // One step of the module's seed source (the engine's JKISS generator, which starts from
  // the object's kissState and whose first step seeds the plug-in's Twister).
  pluginbase::Hook<uint32_t()> nextRandomSeed{this, "nextRandomSeed"};
  // The object is kept over an unload: the plug-in's Twister starts again at its default
  // seed (not reseeded); the seed source goes on.
  pluginbase::Hook<void()> reloaded{this, "reloaded"};
  // One tick of the message timer: the colour preview strip's animation moves on; true
  // while it goes on.
  pluginbase::Hook<bool()> animatePreviewStrip{this, "animatePreviewStrip"};
  // The panels' dialogs are gone: what the panel kept beside them goes too.
  pluginbase::Hook<void()> panelsDestroyed{this, "panelsDestroyed"};
};

class ScatterlyPlugin : public pluginbase::ProductShell {
 public:
  explicit ScatterlyPlugin(HostPluginRef plugin);
  ~ScatterlyPlugin() override;

  void setGlobal(Plugin* plugin) override;
  // A recorded event played back (every event of the product's by its code).
  HostErr playAction(const HostDoActionMessage& m);

  // The object kept over an unload: the records, the Twister and the lists start again,
  // the JKISS state, the preferences and the handles keep their values.
  void reloadFixup();

  // One step of the seed source: x + y + z of the new JKISS state (new live-effect seeds);
  // 0 before the engine is installed.
  uint32_t nextRandomSeed();

  ScatterlyHooks hooks;
  // Runs the panel's message timer (the preview strip's animation began).
  void startMessageTimer();
  ScatterlyPreferences preferences;
  KindSettings panelSettings;
  std::array<KindSettings, kKindCount> lastUsedSettings;
  KissSeed kissState;  // where this run's seed source starts
  double documentScale = 1.0;
  int16_t docColorModel = 1;  // 1 RGB, else CMYK
  double uiScale = 1.0, annotationScale = 1.0;
  std::array<uint8_t, 2> keyHint{};
  std::u16string helpLine;

  // The Window-menu and the select items of the rows, once registered.
  HostMenuItemHandle supportItem = nullptr, selectPerturbItem = nullptr;

 protected:
  void beforeRegistration() override;
  void listHooks(pluginbase::BindingCheck& check) override { check.hooks("hooks", hooks); }
  void afterRegistration() override;
  HostErr stopping() override;
  void panelsDestroyed() override;
  void applicationStarted() override;

 private:
  void addRows();
};

// The module's plug-in object while it is started; null otherwise.
ScatterlyPlugin* scatterlyPlugin();

// Fills the object's hooks with the module's parts (the composition root, Module.cpp).
void installParts(ScatterlyPlugin& plugin);

// The companion application's messages (registered when all plug-ins started).
int handleEnvoyMessage(const char* source, const char* message);

}  // namespace scatterly
