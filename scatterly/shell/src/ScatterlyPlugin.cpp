// The plug-in object's life: its rows (effects, menus, notifiers, annotators, tools, the
// actions and the panels' items), its generators' seeding, its steps around the shell's
// start-up and shut-down, and the playback of its recorded actions.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "host/AIError.h"
#include "host/Notifiers.h"
#include "plugin_base/HelpLinks.h"
#include "plugin_base/HostNames.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/HostUIHelpers.h"
#include "plugin_base/ParamColor.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/TextHelpers.h"
#include "products/shared/AnnotationScale.h"
#include "products/shared/Jkiss.h"
#include "products/shared/makerhelpers/WebPages.h"
#include "scatterly/Scatterly.h"

namespace scatterly {

namespace {

using pluginbase::ActionKey;
using pluginbase::ActionNames;

constexpr const char* kNotifierOwner = "ScatterlyPlugin";
constexpr const char* kEffectCategory = "Scatterly";

// The live effects: Perturb on paths, the Opacity Randomizer on any art, the Color
// Randomizer on any art but plug-in art, rasterised by the host after its render.
// Their Effect-menu items are keyed by names of their own, not by their texts.
constexpr pluginbase::LiveEffectNames kEffects[] = {
    {"BRVGPerturb", "Perturb", "Perturb...", 6, 0x20002, nullptr, "BRVGSYPerturb"},
    {"BRVGOpacityRandomizer", "Opacity Randomizer", "Opacity Randomizer...", 0xFFFF, 0x2, nullptr,
     "BRVGSYOpacityRandomizer"},
    {"BRVGColorRandomizer", "Color Randomizer", "Color Randomizer...", 0xFDFF, 0x40002, nullptr,
     "BRVGSYColorRandomizer"},
};

// The notifiers, in registration order (the suite-wide ones are among them).
constexpr const char* kNotifiers[] = {
    "AI Preference Changed Notifier",
    "AI Document Opened Notifier",
    "AI Document Closed Notifier",
    "AI Document Changed Notifier",
    "AI Document View Changed Notifier",
    "AI Document View Style Active View Changed Notifier",
    "AI Art Selection Changed Notifier",
    "AI Layer Options Notifier",
    "AI Command Notifier: After Undo",
    "AI Command Notifier: After Redo",
    "AI Command Notifier: After Show/Hide Guides",
    "AI Command Notifier: After Lock/Unlock Guides",
    "AI Current Coordinate System Changed Notifier",
    "AI Document Ruler Origin Changed Notifier",
    "AI Document Color Model Changed Notifier",
    "AI Art Custom Color Changed Notifier",
    "AI Document Ruler Unit Changed Notifier",
    "AI UI Brightness Changed Notifier",
    "AI Art Symbol Set Changed Notifier",
    "Brivel Show All Panels Notifier",
    "Brivel NCVersionReply v2 Notifier",
    "AI All Plug-ins Started Notifier",
    "AI Doc Swatches Selection Changed Notifier",
    "AI Effective Tool Changed Notifier",
    "AI Application Shutdown Notifier",
    "AI Document Scale Converted Notifier",
};

// The two tools: the Reference Point Setter (tracks the cursor, icon type 2) and the
// Scatterlet (tracks the cursor and takes the bracket keys), each in a group and toolset of
// its own.
constexpr pluginbase::ToolNames kTools[] = {
    {"Reference Point Setter Tool", 8180, 8180, 0x81},
    {"ScatterletTool", 8166, 9166, 0x21, pluginbase::kToolOpensNew, pluginbase::kToolOpensNew,
     nullptr, nullptr, "Scatterlet Tool"},
};
constexpr const char* kAnnotators[] = {"BrivelRandomizeAnnotator", "Brivel SL Annotator"};

// The panel's message timer: made at start-up, its ticks (every 6 host ticks) drive the
// panel's progress animation once the panel runs it.
constexpr const char* kMessageTimer = "QXSYMessageTimer";
constexpr int32_t kMessageTimerPeriod = 6;

// The panels, made by their issue's builders; until then only their Window-menu items.
constexpr pluginbase::PanelNames kPanels[] = {
    {"Scatterly", 16100, 0, 8664, 8164, "Scatterly Panel Menu Item", "Scatterly"},
    {"Perturb", 16101, 0, 8668, 8168, "Perturb Panel Menu Item", "Perturb"},
};

constexpr uint32_t kCommandKey = hostActionCode("cmnd"), kCodeKey = hostActionCode("code"),
                   kKindKey = hostActionCode("kind"), kKindNameKey = hostActionCode("knds"),
                   kSettingKey = hostActionCode("sttg"),
                   kIgnoreGroupingKey = hostActionCode("igrp"),
                   kTextAsCharactersKey = hostActionCode("tasc");

const ActionNames kActions[] = {
    {kSelectPerturbsAction,
     "Scatterly",
     {{kCommandKey, "Select Perturb Effects", kHostActionString, true},
      {kCodeKey, "", kHostActionInteger, false}}},
    {kApplySettingsAction,
     "Scatterly",
     {{kCodeKey, "", kHostActionInteger, false},
      {kKindKey, "", kHostActionInteger, false},
      {kKindNameKey, "Kind: ", kHostActionString, true},
      {kSettingKey, "Setting: ", kHostActionString, true},
      {kIgnoreGroupingKey, "Ignore Grouping: ", kHostActionBoolean, true},
      {kTextAsCharactersKey, "Text As Characters: ", kHostActionBoolean, true}}},
};

constexpr const char* kSupportItem = "com.brivelgraphics.helpnew";
constexpr const char* kSelectGroup = "SelectExternal";

pluginbase::ProductRows scatterlyRows() {
  static const pluginbase::AboutProduct kAbout{
      "Scatterly", "1.0.0", kLearnTopic,
      "https://www.brivelgraphics.com/products/d5446eb0-19e6-401a-b797-dcbc6fe36c17"};
  pluginbase::ProductRows rows;
  rows.about = kAbout;
  rows.effectCategory = kEffectCategory;
  rows.notifierOwner = kNotifierOwner;
  rows.aboutKey = "Scatterly About Item";
  rows.learnKey = "Scatterly Learn Item";
  rows.aboutText = "Scatterly...";
  rows.learnText = "Learn Scatterly...";
  rows.learnPage = "https://www.brivelgraphics.com/learn/d5446eb0-19e6-401a-b797-dcbc6fe36c17";
  rows.companionHandler = handleEnvoyMessage;
  return rows;
}

bool readBool(HostActionParamValue params, uint32_t key) {
  HostBool value = 0;
  return sAIActionManager->GetBoolean(params, key, &value) == 0 && value != 0;
}

// The host's error alert with narrow text.
void errorAlert(const std::string& text) {
  if (sAIUser == nullptr) return;
  const std::u16string wide(text.begin(), text.end());
  sAIUser->ErrorAlert(wide.c_str());
}

}  // namespace

std::string lastUsedFileName(int32_t kind) {
  char name[32];
  std::snprintf(name, sizeof name, "%s%02d", kLastUsedFilePrefix, kind);
  return name;
}

KissSeed makeKissSeed(uint32_t seed) {
  std::srand(seed);
  const qxshared::JkissState s =
      qxshared::jkissFromDraws([] { return static_cast<uint32_t>(std::rand()); });
  return {s.x, s.y, s.z, s.c};
}

ScatterlyPlugin* scatterlyPlugin() { return static_cast<ScatterlyPlugin*>(gPlugin); }

ScatterlyPlugin::ScatterlyPlugin(HostPluginRef plugin) : ProductShell(plugin, scatterlyRows()) {
  for (int32_t i = 0; i < kKindCount; ++i) lastUsedSettings[static_cast<size_t>(i)].kind = i;
  const auto clockBits = static_cast<uint32_t>(std::clock());
  const auto timeBits = static_cast<uint32_t>(std::time(nullptr));
  kissState = makeKissSeed(clockBits ^ timeBits);
  addRows();
}

ScatterlyPlugin::~ScatterlyPlugin() = default;

void ScatterlyPlugin::setGlobal(Plugin* plugin) { gPlugin = plugin; }

uint32_t ScatterlyPlugin::nextRandomSeed() {
  return hooks.nextRandomSeed ? hooks.nextRandomSeed() : 0;
}

void ScatterlyPlugin::reloadFixup() {
  panelSettings = KindSettings();
  for (int32_t i = 0; i < kKindCount; ++i) {
    lastUsedSettings[static_cast<size_t>(i)] = KindSettings();
    lastUsedSettings[static_cast<size_t>(i)].kind = i;
  }
  preferences.color.resetToBlack();
  if (hooks.reloaded) hooks.reloaded();
}

void ScatterlyPlugin::startMessageTimer() {
  for (pluginbase::TimerRow& row : timers)
    if (std::strcmp(row.name, kMessageTimer) == 0) startTimer(row);
}

void ScatterlyPlugin::addRows() {
  for (const pluginbase::LiveEffectNames& names : kEffects) liveEffects.push_back({names});
  for (const char* type : kNotifiers) notifierRows.push_back({type});
  for (const char* name : kAnnotators) annotators.push_back({name});
  for (const pluginbase::ToolNames& names : kTools) tools.push_back({names});
  for (const pluginbase::PanelNames& names : kPanels) panels.push_back({names});
  // Every event plays back by its code.
  for (const ActionNames& row : kActions)
    actions.push_back({row, [this](HostDoActionMessage& m) { return playAction(m); }});
  // The panel starts the timer when its preview strip's animation begins; each tick moves
  // the strip on, and the timer runs again while the animation goes on.
  timers.push_back({kMessageTimer, kMessageTimerPeriod,
                    [this]() -> HostErr {
                      if (!hooks.animatePreviewStrip) return hosterr::kNotHandled;
                      if (hooks.animatePreviewStrip()) startMessageTimer();
                      return 0;
                    },
                    true});
  menuRows.push_back({kSelectGroup, "Scatterly Select Perturb", "Perturb Effects", 0, 0, nullptr,
                      -1, [this]() -> HostErr {
                        if (!hooks.selectPerturbs) return hosterr::kNotHandled;
                        return hooks.selectPerturbs();
                      }});

  // What the notifiers change in the object.
  auto react = [this](const char* type, std::function<void(const HostNotifierMessage&)> f) {
    for (pluginbase::NotifierRow& row : notifierRows)
      if (pluginbase::sameName(row.type, type)) row.react = std::move(f);
  };
  react(host::notifier::kAllPlugInsStarted, [this](const HostNotifierMessage&) {
    // The interface's scale; the annotations draw at a third or half of it on screens of
    // three or two times.
    uiScale = sAIUser != nullptr ? sAIUser->GetUIScaleFactor() : 1.0;
    annotationScale = qxshared::annotationScaleOf(uiScale);
  });
  react("AI Preference Changed Notifier", [this](const HostNotifierMessage&) {
    preferences.constrainAngle = 0;
    double angle = 0;
    if (sAIPreference != nullptr &&
        sAIPreference->GetRealPreference(nullptr, "constrain/angle", &angle) == 0)
      preferences.constrainAngle = angle;
  });
  auto readScale = [this](const HostNotifierMessage&) {
    double scale = 1;
    if (sAIDocument != nullptr && sAIDocument->GetDocumentScale(&scale) == 0 && scale > 0)
      documentScale = scale;
  };
  auto readColorModel = [this](const HostNotifierMessage&) {
    int16_t model = 0;
    if (sAIDocument == nullptr || sAIDocument->GetDocumentColorModel(&model) != 0) return;
    docColorModel = model;
    // The colour routines write colours in this model.
    pluginbase::colorEnvironment().documentColorModel = model;
  };
  react("AI Document Opened Notifier", [readScale, readColorModel](const HostNotifierMessage& m) {
    readScale(m);
    readColorModel(m);
  });
  react("AI Document Scale Converted Notifier", readScale);
  react("AI Document Changed Notifier", readColorModel);
  react("AI Document Color Model Changed Notifier", readColorModel);

  // Registered with nothing to do: the guides, layers, symbols, undo and redo, a closed
  // document and the version reply change nothing here; the tools read the current view and
  // its zoom when they draw, so a view change has nothing to refresh ahead of them.
  struct Quiet {
    const char* type;
    const char* because;
  };
  constexpr const char* kChangesNothing = "changes nothing this product keeps";
  constexpr const char* kReadWhenDrawn = "the tools read the current view when they draw";
  constexpr Quiet kQuiet[] = {
      {"AI Document Closed Notifier", kChangesNothing},
      {"AI Document View Changed Notifier", kReadWhenDrawn},
      {"AI Document View Style Active View Changed Notifier", kReadWhenDrawn},
      {"AI Layer Options Notifier", kChangesNothing},
      {"AI Command Notifier: After Undo", kChangesNothing},
      {"AI Command Notifier: After Redo", kChangesNothing},
      {"AI Command Notifier: After Show/Hide Guides", kChangesNothing},
      {"AI Command Notifier: After Lock/Unlock Guides", kChangesNothing},
      {"AI Art Symbol Set Changed Notifier", kChangesNothing},
      {"Brivel NCVersionReply v2 Notifier", kChangesNothing},
  };
  for (const Quiet& q : kQuiet)
    for (pluginbase::NotifierRow& row : notifierRows)
      if (pluginbase::sameName(row.type, q.type)) row.noReactionBecause = q.because;
}

void ScatterlyPlugin::beforeRegistration() {
  pluginbase::colorEnvironment().decimalSeparator = decimalSeparator();
  preferences.read(documentScale);
  setPanelBanners(preferences.panelBanners);
  // The support item belongs to the first product of the suite that makes it; it comes
  // between the maker's Window and Learn groups.
  bool exists = false;
  if (pluginbase::isMenuItemRegistered(kSupportItem, exists) == 0 && !exists)
    menuRows.insert(menuRows.begin(),
                    {"Help Menu", kSupportItem, "Brivel Graphics Support...", 0, -1, nullptr, -1,
                     []() -> HostErr {
                       qxmaker::openSupportPage();
                       return 0;
                     },
                     pluginbase::kWindowGroup});
}

void ScatterlyPlugin::afterRegistration() {
  for (pluginbase::MenuRow& row : menuRows) {
    if (pluginbase::sameName(row.key, kSupportItem)) supportItem = row.handle;
    if (pluginbase::sameName(row.key, "Scatterly Select Perturb")) selectPerturbItem = row.handle;
  }
}

void ScatterlyPlugin::applicationStarted() {
  // The view and drawer suites the shell holds from now on (the tools' canvas work).
  using pluginbase::ApplicationSuite;
  if (const void* view = applicationSuite(ApplicationSuite::DocumentView))
    sAIDocumentView = static_cast<const HostDocumentViewSuite*>(view);
  if (const void* drawer = applicationSuite(ApplicationSuite::AnnotatorDrawer))
    sAIAnnotatorDrawer = static_cast<const HostAnnotatorDrawerSuite*>(drawer);
  if (hooks.loadLastUsed) {
    hooks.loadLastUsed(panelSettings, kPanelSettingsFile);
    for (int32_t i = 0; i < kKindCount; ++i) {
      KindSettings& record = lastUsedSettings[static_cast<size_t>(i)];
      hooks.loadLastUsed(record, lastUsedFileName(i));
      record.kind = i;  // whatever the file held
    }
  }
}

void ScatterlyPlugin::panelsDestroyed() {
  if (hooks.panelsDestroyed) hooks.panelsDestroyed();
}

HostErr ScatterlyPlugin::stopping() {
  if (hooks.keepPanelValues) hooks.keepPanelValues();
  preferences.write(documentScale);
  bool saved = true;
  if (hooks.saveLastUsed) {
    saved = hooks.saveLastUsed(panelSettings, kPanelSettingsFile) && saved;
    for (int32_t i = 0; i < kKindCount; ++i)
      saved = hooks.saveLastUsed(lastUsedSettings[static_cast<size_t>(i)], lastUsedFileName(i)) &&
              saved;
  }
  // Remembered settings that could not be saved are lost work: the host hears of it.
  return saved ? 0 : hosterr::kFileError;
}

HostErr ScatterlyPlugin::playAction(const HostDoActionMessage& m) {
  if (sAIActionManager == nullptr) return hosterr::kNotHandled;
  int32_t code = 0;
  const HostErr read = sAIActionManager->GetInteger(m.params, kCodeKey, &code);
  if (read != 0) return read;
  if (code == kSelectPerturbsCode) {
    if (hooks.selectPerturbs) static_cast<void>(hooks.selectPerturbs());
  } else if (code == kApplySettingsCode) {
    int32_t kind = 0;
    sAIActionManager->GetInteger(m.params, kKindKey, &kind);
    kind = kind < 0 ? 0 : kind >= kKindCount ? kKindCount - 1 : kind;
    const char* setting = nullptr;
    std::string name;
    if (sAIActionManager->GetString(m.params, kSettingKey, &setting) == 0 && setting != nullptr)
      name = setting;
    const bool ignoreGrouping = readBool(m.params, kIgnoreGroupingKey);
    const bool textAsCharacters = readBool(m.params, kTextAsCharactersKey);
    if (!hooks.applySettings || !hooks.applySettings(kind, name, ignoreGrouping, textAsCharacters))
      errorAlert("The settings file '" + name + "' could not be read.");
  }
  return read;
}

}  // namespace scatterly
