// The three seeded live effects given to the plug-in object: the Opacity Randomizer's and
// the Color Randomizer's custom defaults, dialogs and goes, Perturb's panel values and go.

#include <windows.h>

#include "host/PaintSuites.h"
#include "host/PluginGroupSuites.h"
#include "host/RasterSuites.h"
#include "host/StyleSuites.h"
#include "plugin_base/HostNames.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/SuiteSet.h"
#include "plugin_base/TextEngineImports.h"
#include "products/shared/artkit/Outlines.h"
#include "products/shared/artkit/PngiResources.h"
#include "scatterly/effects/EffectInterpolation.h"
#include "scatterly/effects/ImageRecolor.h"
#include "scatterly/effects/ColorRandomizer.h"
#include "scatterly/effects/ColorRandomizerDialog.h"
#include "scatterly/effects/OpacityRandomizer.h"
#include "scatterly/effects/Perturb.h"
#include "scatterly/effects/PerturbPanel.h"
#include "scatterly/effects/OpacityRandomizerDialog.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/HelpLinks.h"
#include "products/shared/PanelChrome.h"
#include "scatterly/engine/ColorRandomizer.h"
#include "scatterly/engine/Randomize.h"

#include "scatterly/Scatterly.h"
#include "scatterly/engine/RandomEngine.h"
#include "scatterly/engine/StackingShuffle.h"
#include "scatterly/panel/ColorSection.h"
#include "scatterly/panel/ScatterlyPanel.h"
#include "scatterly/playback/ApplySettings.h"
#include "scatterly/settings/SettingsFolders.h"
#include "scatterly/tools/HintLabels.h"
#include "scatterly/tools/ReferencePointSetter.h"
#include "scatterly/tools/Scatterlet.h"
#include "scatterly/tools/ScatterletDialogs.h"
#include "products/shared/ViewState.h"

#include "PartLinks.h"

namespace scatterly {

namespace {

// The Opacity Randomizer: an instance's dictionary is read over the custom defaults (a new
// instance's empty one takes them all); blending draws fresh seeds from the seed source.
// While a seeded effect's go runs, the effect dialogs only store what changes.
bool& goInProgress() {
  // One flag shared by the three effects. It is returned by reference because the goes write it,
  // while the Opacity and Color dialogs are given its address and so see it change while they are
  // open.
  static bool running = false;
  return running;
}

constexpr const char* kOpacityTopic = "scy1:af59f856-355f-475b-a40a-0cec0c408018";

// Answers false when the art set suite is absent or a set cannot be made. The set made here
// belongs to this function, so it is disposed of before the count is judged.
bool anyArtSelected() {
  HostArtSet set = nullptr;
  if (!sAIArtSet || sAIArtSet->NewArtSet(&set) != 0) return false;
  // Starting at 0 makes a query that leaves the count untouched read as nothing selected.
  size_t count = 0;
  pluginbase::getSelectedArtSet(set, count);
  sAIArtSet->DisposeArtSet(&set);
  return count > 0;
}

// Read over the factory values from "ORCustomDefaults" at the first use, once the host's
// suites are there.
effects::OpacityRandomizerParams& opacityCustomDefaults() {
  // The reference leads to the one stored copy. The dialog gets its address as customDefaults, so
  // whatever is written there is what later goes and dialogs start from.
  static effects::OpacityRandomizerParams defaults;
  static bool read = false;
  // While the file path suite is missing the factory values are returned and the flag stays down,
  // so a later call tries again. Once the suite is there the flag goes up before the load, which
  // is therefore attempted a single time, whatever its outcome.
  if (!read && sAIFilePath) {
    read = true;
    effects::loadOpacityRandomizerCustomDefaults(defaults);
  }
  return defaults;
}

}  // namespace

void installOpacityRandomizer(ScatterlyPlugin& p) {
  // The row is taken by reference because the handlers are stored in it; a copy would lose them.
  // With no row of this name nothing is installed.
  for (pluginbase::LiveEffectRow& effect : p.liveEffects)
    if (pluginbase::sameName(effect.name, "BRVGOpacityRandomizer")) {
      effect.render = [](HostLiveEffectGoMessage& m) -> HostErr {
        // A copy, so that reading one instance's dictionary cannot alter the defaults the next
        // instance starts from.
        effects::OpacityRandomizerParams params = opacityCustomDefaults();
        effects::readOpacityRandomizerParams(m.parameters, params);
        Generators& g = generators();
        // The flag must enclose the whole go and be lowered before the return, since the dialogs
        // read it to decide whether a change is merely stored.
        goInProgress() = true;
        effects::opacityRandomizerGo(m.art, params, g.opacity, g.opacityFilter);
        goInProgress() = false;
        return 0;
      };
      effect.edit = [&p](HostLiveEffectEditParamMessage& m) -> HostErr {
        if (m.isNewInstance) pluginbase::showHelpTopic(kOpacityTopic);
        // A flag still raised from an earlier go would have the dialog merely store its changes
        // from the moment it opens.
        goInProgress() = false;
        effects::OpacityDialogContext context;
        context.plugin = p.pluginRef;
        // These are addresses of storage that outlives the dialog, so a value written through them
        // is still there when the next dialog opens.
        context.customDefaults = &opacityCustomDefaults();
        context.previewOn = &p.preferences.opacityPreview;
        context.showEdges = &p.preferences.opacityShowEdges;
        context.goInProgress = &goInProgress();
        // Asked once, before the dialog opens. A failed query also counts as no art selected,
        // because anyArtSelected answers false then.
        context.noArtSelected = !anyArtSelected();
        context.nextSeed = [] { return generators().seeds.nextRandomSeed(); };
        context.showHelp = [](const std::string& topic) {
          qxshared::showHelpPage(kProductIdentifier, topic);
        };
        return effects::editOpacityRandomizerParams(m, context);
      };
      effect.interpolate = [](HostLiveEffectInterpParamMessage& m) -> HostErr {
        // The seeds come from the same source as the dialogs' and the playback's, so blending
        // moves that shared sequence on.
        return effects::interpolateOpacityRandomizerParams(
            m, [] { return generators().seeds.nextRandomSeed(); });
      };
    }
}

namespace {

constexpr const char* kColorTopic = "scy1:c4608845-7527-4dae-acad-7381e16fced0";

// Read over the factory values from "CRCustomDefaults" at the first use.
effects::ColorRandomizerParams& colorCustomDefaults() {
  static effects::ColorRandomizerParams defaults;
  static bool read = false;
  // This flag is separate from the Opacity Randomizer's, so either effect's defaults can be read
  // first without holding back the other's.
  if (!read && sAIFilePath) {
    read = true;
    effects::loadColorRandomizerCustomDefaults(defaults);
  }
  return defaults;
}

}  // namespace

void installColorRandomizer(ScatterlyPlugin& p) {
  for (pluginbase::LiveEffectRow& effect : p.liveEffects)
    if (pluginbase::sameName(effect.name, "BRVGColorRandomizer")) {
      effect.render = [](HostLiveEffectGoMessage& m) -> HostErr {
        // Copied for the same reason as in the Opacity Randomizer: the instance's values must stay
        // out of the shared defaults.
        effects::ColorRandomizerParams params = colorCustomDefaults();
        effects::readColorRandomizerParams(m.parameters, params);
        goInProgress() = true;
        effects::colorRandomizerGo(m.art, params, generators().color);
        goInProgress() = false;
        return 0;
      };
      effect.edit = [&p](HostLiveEffectEditParamMessage& m) -> HostErr {
        if (m.isNewInstance) pluginbase::showHelpTopic(kColorTopic);
        goInProgress() = false;
        effects::ColorDialogContext context;
        context.plugin = p.pluginRef;
        context.customDefaults = &colorCustomDefaults();
        context.previewOn = &p.preferences.colorPreview;
        context.showEdges = &p.preferences.colorShowEdges;
        // The address and not the present value, so a go that starts while the dialog is up is
        // noticed.
        context.goInProgress = &goInProgress();
        context.noArtSelected = !anyArtSelected();
        context.nextSeed = [] { return generators().seeds.nextRandomSeed(); };
        context.showHelp = [](const std::string& topic) {
          qxshared::showHelpPage(kProductIdentifier, topic);
        };
        return effects::editColorRandomizerParams(m, context);
      };
      effect.interpolate = [](HostLiveEffectInterpParamMessage& m) -> HostErr {
        return effects::interpolateColorRandomizerParams(
            m, [] { return generators().seeds.nextRandomSeed(); });
      };
    }
}

namespace {

// Perturb: the values new instances take (and a dictionary lacks) are the Perturb panel's,
// kept in the preferences; the seed starts at 0 with every start of the plug-in.
int32_t& perturbPanelSeed() {
  static int32_t seed = 0;
  return seed;
}
effects::PerturbParams perturbPanelParams(const ScatterlyPreferences& prefs) {
  // The values go in by position, so their order must match the fields of PerturbParams. The seed,
  // fifth here, is the one value that does not come from the preferences.
  return {prefs.perturbDistance, prefs.perturbDistanceMode, prefs.perturbRelative,
          prefs.perturbCrinkle,  perturbPanelSeed(),        prefs.perturbIgnoreGrouping};
}
// The inverse of perturbPanelParams. A field handled in one but not the other would be lost on the
// next trip between panel and preferences.
void setPerturbPanelParams(ScatterlyPreferences& prefs, const effects::PerturbParams& v) {
  prefs.perturbDistance = v.distance;
  prefs.perturbDistanceMode = v.distancemode;
  prefs.perturbRelative = v.distancerelative;
  prefs.perturbCrinkle = v.crinkle;
  prefs.perturbIgnoreGrouping = v.ignoregrouping;
  perturbPanelSeed() = v.seed;
}

constexpr const char* kPerturbTopic = "scy1:ac187c0f-5ab3-4521-b2f1-5ba729b97ac3";

// Once the panel is made it holds the values (read from the preferences then); they go
// back to the preferences whenever an instance reads them.
effects::PerturbParams& perturbPanelValues() {
  static effects::PerturbParams values;
  return values;
}
bool& perturbPanelBuilt() {
  static bool built = false;
  return built;
}
effects::PerturbParams currentPerturbValues(ScatterlyPreferences& prefs) {
  // Before the panel is built its values are mere defaults, and copying them would wipe the stored
  // preferences. With a preference of 5 and a panel value of 8 for the distance, the result is 5
  // before the build; afterwards 8 is stored and returned.
  if (perturbPanelBuilt()) setPerturbPanelParams(prefs, perturbPanelValues());
  return perturbPanelParams(prefs);
}

}  // namespace

void installPerturb(ScatterlyPlugin& p) {
  // Static because its address is handed out below and the panel's handlers use it after this
  // function has returned.
  static effects::PerturbPanelModel model;
  model.params = &perturbPanelValues();
  model.documentScale = &p.documentScale;
  model.nextSeed = [] { return generators().seeds.nextRandomSeed(); };
  model.announce = [] { pluginbase::showHelpTopic(kPerturbTopic); };
  model.changed = [&p] { setPerturbPanelParams(p.preferences, perturbPanelValues()); };
  effects::bindPerturbPanelModel(&model);
  // The row is looked up at each call, since its dialog may not exist yet at installation. The
  // result can be null, and the handlers below pass it on as it is.
  const auto panelDialog = [&p]() -> ADMDialogRef {
    pluginbase::PanelRow* row = p.panelNamed("Perturb");
    return row ? row->dialog : nullptr;
  };
  if (pluginbase::PanelRow* row = p.panelNamed("Perturb"))
    row->build = [&p](ADMDialogRef dialog) {
      // The values are filled before the flag goes up, because from then on currentPerturbValues
      // copies them back over the preferences.
      perturbPanelValues() = perturbPanelParams(p.preferences);
      perturbPanelBuilt() = true;
      model.banners = p.preferences.panelBanners;
      model.helpButtons = p.preferences.helpButtons;
      return effects::buildPerturbPanel(dialog);
    };
  for (pluginbase::NotifierRow& n : p.notifierRows)
    if (pluginbase::sameName(n.type, "AI Art Selection Changed Notifier"))
      n.react = [&p, panelDialog, before = std::move(n.react)](const HostNotifierMessage& m) {
        // The earlier reaction was moved into this handler and runs first. As installMainPanel
        // comes before installPerturb in kParts, its wrapper is the inner one: the object reacts,
        // then the main panel, then Perturb.
        if (before) before(m);
        effects::refreshPerturbPanel(panelDialog());
      };
    else if (pluginbase::sameName(n.type, "AI Document Ruler Unit Changed Notifier"))
      n.react = [panelDialog, before = std::move(n.react)](const HostNotifierMessage& m) {
        if (before) before(m);
        effects::updatePerturbDistanceUnits(panelDialog());
      };
  for (pluginbase::LiveEffectRow& effect : p.liveEffects)
    if (pluginbase::sameName(effect.name, "BRVGPerturb")) {
      // The model and the hook below keep references into the row, so p.liveEffects must not be
      // refilled or moved after installation.
      model.effect = &effect.handle;
      p.hooks.selectPerturbs = [&effect]() -> HostErr {
        // The outcome is dropped on purpose of the cast, and the hook reports success in either
        // case.
        static_cast<void>(effects::selectPerturbEffects(effect.handle));
        return 0;
      };
      effect.render = [&p](HostLiveEffectGoMessage& m) -> HostErr {
        // Values missing from the dictionary come from the panel, or from the preferences while no
        // panel is built. This call may therefore write the preferences as well.
        const effects::PerturbParams params = effects::readPerturbParams(
            m.parameters, currentPerturbValues(p.preferences), p.documentScale);
        goInProgress() = true;
        effects::perturbGo(m.art, params, generators().draws.randomEngine);
        goInProgress() = false;
        return 0;
      };
      // Perturb has no dialog: the instance takes the panel's values (a new one all of
      // them), and the panel shows the instance's.
      effect.edit = [&p, panelDialog](HostLiveEffectEditParamMessage& m) -> HostErr {
        if (m.isNewInstance) pluginbase::showHelpTopic(kPerturbTopic);
        goInProgress() = false;
        // Read before anything is stored: the current values are the fallback, and the lines below
        // replace them.
        const effects::PerturbParams read = effects::readPerturbParams(
            m.parameters, currentPerturbValues(p.preferences), p.documentScale);
        setPerturbPanelParams(p.preferences, read);
        // Both places must be set. With the panel built, the next currentPerturbValues copies the
        // panel's values over the preferences and would undo a change made there alone.
        perturbPanelValues() = read;
        effects::showPerturbInstance(panelDialog(), m.isNewInstance != 0);
        // The full set is written back, so a new instance keeps its values when the panel changes
        // later. This has to come before UpdateParameters, which tells the host that the
        // parameters changed.
        effects::writePerturbParams(read, m.parameters);
        if (sAILiveEffect) sAILiveEffect->UpdateParameters(m.context);
        return 0;
      };
      effect.interpolate = [](HostLiveEffectInterpParamMessage& m) -> HostErr {
        return effects::interpolatePerturbParams(
            m, [] { return generators().seeds.nextRandomSeed(); });
      };
      effect.scale = [&p](HostLiveEffectScaleParamMessage& m) -> HostErr {
        // The document scale goes along here as it does when the parameters are read, taken at the
        // time of the call.
        return effects::scalePerturbParams(m, p.documentScale);
      };
    }
}

}  // namespace scatterly
