/*
 * Fills the tables of menu items, notifications, tools, annotators, actions, panels and timers
 * that the shell registers with the host, and supplies the behaviour behind them. The constructor
 * adds the rows first and runs the module's parts last, so that parts can complete rows and fill
 * hooks; an empty hook stands for a feature that is absent. Preferences are read before
 * registration and written when the plug-in stops. Tool selection, notifications and cursor
 * tracking work on shared state: the active tools, the current brush, the last cursor point and
 * the first view's bounds.
 */
#include "mottlex/shell/MottlexPlugin.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include <windows.h>

#include "QXDM/ADMSuites.h"
#include "QXDM/Startup.h"
#include "host/AIError.h"
#include "host/Notifiers.h"
#include "host/ToolSuites.h"
#include "mottlex/helpers/ModuleSuites.h"
#include "mottlex/helpers/PanelImages.h"
#include "mottlex/helpers/ReportThrottle.h"
#include "mottlex/shell/BrushPreferences.h"
#include "plugin_base/HelpLinks.h"
#include "plugin_base/HostNames.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ErrorReport.h"
#include "plugin_base/HostUIHelpers.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/AnnotationScale.h"
#include "products/shared/makerhelpers/WebPages.h"

namespace mottlex {

namespace {

namespace notifier = host::notifier;
namespace suitenotifier = pluginbase::suitenotifier;
using pluginbase::MenuRow;

constexpr const char* kVersion = "1.0.0";
constexpr int32_t kAboutLayout = 16000, kAboutPicture = 5100;
constexpr const char* kLearnPage =
    "https://www.brivelgraphics.com/learn/f6be1921-9228-4fa7-a9e9-560dea429fb9";

// The timers: the core-missing warning (about four seconds) and the tool warning.
constexpr const char* kUnifiedWarningTimer = "QX VT UnifiedPluginWarningTimer";
constexpr int32_t kUnifiedWarningPeriod = 255;
constexpr const char* kToolWarningTimer = "QXToolWarningTimer";
// Counted in the same unit as the 255 above: if that is about four seconds, 100 is about a second
// and a half.
constexpr int32_t kToolWarningPeriod = 100;
// Positions in the timers vector, so they must follow the order in which addRows pushes the two
// timers.
constexpr size_t kUnifiedWarningRow = 0, kToolWarningRow = 1;
constexpr int32_t kHubWarningLayout = 16201, kToolWarningLayout = 16600;
constexpr const char* kToolWarningShownKey = "BrivelToolWarningShown";

// The tools' options: cursor tracking, the bracket keys and (brushes) the alternate
// selection query; the Info panel's x and y.
constexpr int32_t kBrushToolOptions = 0x123, kTextureToolOptions = 0x21;
// The entries pair with the values array in trackBrushCursor: 15 takes x and 16 takes y. The -1
// ends the list and has no value.
constexpr int32_t kBrushInfoVars[] = {15, 16, -1};

// The actions: 'cmnd' shown with the action's title, 'code' not shown.
constexpr uint32_t kCommandKey = hostActionCode("cmnd"), kCodeKey = hostActionCode("code");
struct ActionName {
  const char* event;
  const char* title;
};
// The order is tied to the codes below: recordCommand finds the event at code minus one, so code 3
// records entry 2, the show event. A new action needs its code, its place here and a case in
// playAction.
constexpr ActionName kActions[] = {
    {"brivel_mottlex_selecteffects", "Select Texture Effects"},
    {"brivel_mottlex_hideeffects", "Hide Texture Effects"},
    {"brivel_mottlex_showeffects", "Show Texture Effects"},
    {"brivel_mottlex_removeeffects", "Remove Texture Effects"},
};
constexpr int32_t kSelectCode = 1, kHideCode = 2, kShowCode = 3, kRemoveCode = 4;

constexpr const char* kSupportItem = "com.brivelgraphics.helpnew";
constexpr const char* kSelectItem = "Mottlex SelectLE";

// The fallback is stored in the variable before the call, so it is also the answer when the
// preference suite has not been acquired.
bool readFlag(const char* key, bool fallback) {
  HostBool v = fallback ? 1 : 0;
  if (sAIPreference != nullptr) sAIPreference->GetBooleanPreference(nullptr, key, &v);
  return v != 0;
}

// Calling an empty std::function throws, and a hook stays empty until some part fills it, so hooks
// are run through this test or one like it.
void runHook(const std::function<void()>& hook) {
  if (hook) hook();
}

}  // namespace

// The result can be null, and callers such as the companion handler test it. The cast relies on
// the module's one product shell being a MottlexPlugin.
MottlexPlugin* plugin() { return static_cast<MottlexPlugin*>(pluginbase::productShell()); }

MottlexPlugin::MottlexPlugin(HostPluginRef plugin, const std::vector<InstallPart>& parts)
    : ProductShell(plugin, {.about = {"Mottlex", kVersion, kLearnTopic, kLearnPage, kAboutLayout,
                                      nullptr, kAboutPicture},
                            .effectCategory = "Mottlex",
                            .notifierOwner = kNotifierOwner,
                            .aboutKey = "Mottlex About Menu Item",
                            .learnKey = "Mottlex Learn Menu Item",
                            .aboutText = "Mottlex...",
                            .learnText = "Learn Mottlex...",
                            .learnPage = kLearnPage,
                            .companionHandler = handleActivateUiElement,
                            .effectsAfterNotifiers = true}) {
  const char16_t* const specials[] = {u"Noise", u"All", u"Favorites", u"Recently Used"};
  // The destination's size sets the number of turns, so categoryNames may not have more entries
  // than the four names above, and the order of the names fixes the index of each category.
  for (size_t i = 0; i < categoryNames.size(); ++i)
    storePreferenceText(specials[i], categoryNames[i]);
  seedRandom();
  addRows();
  // Parts run after addRows because they complete rows that must already exist, such as a panel's
  // build function. Run earlier, they would find the tables empty.
  for (InstallPart install : parts) install(*this);
}

MottlexPlugin::~MottlexPlugin() = default;

void MottlexPlugin::seedRandom() {
  // The C library's generator, seeded by the clock and the processor time, gives the
  // starting words; tests set the state directly.
  std::srand(static_cast<unsigned>(std::time(nullptr)) ^ static_cast<unsigned>(std::clock()));
  random = qxshared::jkissFromDraws([] { return static_cast<uint32_t>(std::rand()); });
}

// The rows hold closures over this object, so they stay valid and are not built again. The brush
// pointer is dropped with the other tool state and is set again when a brush is next selected.
void MottlexPlugin::reloaded() {
  // The preference mirrors and the plug-in part are kept; the shared tool state starts
  // over as it does after construction.
  toolActive = {};
  toolSuspended = toolSuspendedByKey = false;
  diameterKeys = {};
  activeBrush = nullptr;
  viewValues = {};
}

void MottlexPlugin::setGlobal(Plugin* object) { gPlugin = object; }

bool MottlexPlugin::takeReport(HostErr code) {
  // Success, an unhandled message and silent errors leave before the throttle, so they neither
  // count as a report nor disturb the last code and time it compares with.
  if (code == 0 || code == hosterr::kNotHandled || isSilentError(code)) return false;
  // The namespace is needed: a plain takeReport would find this member function, which hides the
  // free one.
  return mottlex::takeReport(
      {lastErrorCode, lastErrorTime, throttleRepeats != 0, repeatWindowSeconds}, code, clock());
}

void MottlexPlugin::reportError(HostErr code, const char*, const char*, HostMessageData*) {
  if (takeReport(code)) reportHostError(pluginRef, code);
}

// ---------------------------------------------------------------- rows

void MottlexPlugin::addRows() {
  // The select item: enabled by the host while a document is open.
  menuRows.push_back({.group = "SelectExternal",
                      .key = kSelectItem,
                      .text = "Texture Effects",
                      .go = [this]() -> HostErr {
                        // The work is done before the command is recorded. recordCommand does
                        // nothing unless the host is recording an action, so the menu item can
                        // call it each time.
                        runHook(hooks.selectTextureEffects);
                        recordCommand(kSelectCode);
                        return 0;
                      },
                      .autoEnable = MenuRow::AutoEnable{0, 0, kHostIfDocumentOpen}});
  addNotifierRows();

  pluginbase::LiveEffectRow effect{};
  // Only the names part of the row is assigned through the base reference; the other members keep
  // the empty values given by the braces above. The tool and panel rows below are filled in the
  // same way.
  static_cast<pluginbase::LiveEffectNames&>(effect) = {
      kTextureEffectName, "Texture", "Texture...", 15, 0x20002, nullptr, nullptr};
  liveEffects.push_back(effect);

  // The annotators, inactive until their tool is selected.
  // The host asks them to invalidate what they drew: the view's bounds are read again and
  // its whole rectangle is invalidated in the message's view.
  auto invalidate = [this](HostAnnotatorMessage& m) {
    takeFirstView();
    if (sAIAnnotator != nullptr) sAIAnnotator->InvalAnnotationRect(m.view, &viewValues.viewRect);
  };
  // The order is relied on by kAnnotatorOf in addToolRows, which picks an annotator by position.
  for (const char* name : {"Brivel TB Annotator", "Brivel OB Annotator", "Brivel MX Annotator"})
    annotators.push_back({.name = name, .invalidate = invalidate});
  addToolRows();

  for (const ActionName& a : kActions) {
    pluginbase::ActionRow row{{a.event, "Mottlex", {}}};
    // The two keys are the ones recordCommand writes, so a recorded action and this declaration
    // must stay in step. Playback reads the integer code and not the event name.
    row.keys[0] = {kCommandKey, a.title, kHostActionString, true};
    row.keys[1] = {kCodeKey, "", kHostActionInteger, false};
    // Every event plays back by its code.
    row.play = [this](HostDoActionMessage& m) { return playAction(m); };
    actions.push_back(row);
  }

  // The panels; each part that builds one fills its build (a panel without it is not made).
  const pluginbase::PanelNames panelNames[] = {
      {"Opacity Brush", 16001, 1, 8599, 8099, "OB Panel Menu Item", "Opacity Brush"},
      {"Texture Brush", 16002, 1, 8597, 8097, "TB Panel Menu Item", "Texture Brush"},
      {"Texture", 16003, 0, 8603, 8103, "MX Panel Menu Item", "Texture"},
  };
  for (const pluginbase::PanelNames& names : panelNames) {
    pluginbase::PanelRow row{};
    static_cast<pluginbase::PanelNames&>(row) = names;
    // A panel whose part is not in the module yet is not made; that must not keep the
    // others from being made.
    row.stopsOnFailure = false;
    // The row goes in even while its build is empty, so that the vector reaches the size of 3 that
    // other code checks before it calls panel(). Whether a panel was really made is told by its
    // dialog pointer.
    panels.push_back(row);
  }

  timers.push_back({kUnifiedWarningTimer, kUnifiedWarningPeriod, [this]() -> HostErr {
                      return runModal("QXHubWarningDLOG", kHubWarningLayout, nullptr);
                    }});
  // The shared preference is read again when the timer fires, because time has passed since
  // startToolWarning looked at it.
  timers.push_back({kToolWarningTimer, kToolWarningPeriod, [this]() -> HostErr {
                      // Another module of the suite may have shown it since.
                      if (readFlag(kToolWarningShownKey, false)) {
                        suitePrefs.toolWarningShown = true;
                        return 0;
                      }
                      // Both marks are set before the dialog opens. Should the timer fire again
                      // while the dialog is up, the stored preference sends it through the early
                      // return above.
                      suitePrefs.toolWarningShown = true;
                      if (sAIPreference != nullptr)
                        sAIPreference->PutBooleanPreference(nullptr, kToolWarningShownKey, 1);
                      return runModal("QXCSToolWarning", kToolWarningLayout, nullptr);
                    }});
}

void MottlexPlugin::addNotifierRows() {
  auto none = [](const HostNotifierMessage&) {};
  // Serves two notifications, a document opening and a change of the active view. Both refresh the
  // view and may start the tool warning, but the scale is read and the documentOpened hook run
  // just for the opening.
  auto viewOpened = [this](const HostNotifierMessage& m) {
    const bool opened = pluginbase::sameName(m.type, notifier::kDocumentOpened);
    onDocumentView(opened);
    if (opened) runHook(hooks.documentOpened);
  };
  // Serves closing, changing document and changing view. The view is taken again for each, and the
  // scale is read again only when the document itself has changed.
  auto countChanged = [this](const HostNotifierMessage& m) {
    onDocumentCountChanged(pluginbase::sameName(m.type, notifier::kDocumentChanged));
  };
  // While a key borrows the tool, the other modules are told that tool 0 is in use, with the
  // suspended hint. toolActive is left alone, and that is how resumedByKey knows which number to
  // announce afterwards.
  auto suspendedByKey = [this](const HostNotifierMessage&) {
    toolSuspendedByKey = true;
    if (toolActive[0] || toolActive[1] || toolActive[2]) broadcastToolKeys(0, kSuspendedHint);
  };
  auto resumedByKey = [this](const HostNotifierMessage&) {
    toolSuspendedByKey = false;
    if (toolActive[static_cast<size_t>(ToolId::Texture)]) broadcastToolKeys(kTextureToolNumber, 0);
    else if (toolActive[static_cast<size_t>(ToolId::TextureBrush)])
      broadcastToolKeys(kTextureBrushToolNumber, 0);
    else if (toolActive[static_cast<size_t>(ToolId::OpacityBrush)])
      broadcastToolKeys(kOpacityBrushToolNumber, 0);
  };
  auto rescale = [this](const HostNotifierMessage&) { readDocumentScale(); };
  // Each expected notification uses up one skip. With two skips set, the next two notifications
  // handled here or in propertiesChanged are swallowed and the third refreshes as usual. The count
  // is tested before the suspended flag, so it also runs down while notifications are suspended.
  auto selectionChanged = [this](const HostNotifierMessage&) {
    // The module's own write-back of an effect: the notifications it causes refresh nothing.
    if (notificationSkips > 0) {
      --notificationSkips;
      return;
    }
    if (notificationsSuspended) return;
    if (hooks.selectionChanged) hooks.selectionChanged();
  };
  auto artSelectionChanged = [this, selectionChanged](const HostNotifierMessage& m) {
    selectionChanged(m);
    // A skipped notification returns from selectionChanged alone, so the selection markers are
    // still updated after the module's own write-back. Only the suspended flag holds them back.
    if (!notificationsSuspended && hooks.selectionMarkers) hooks.selectionMarkers();
  };
  // Also used after locking and unlocking. The properties hook runs before the selection hook, and
  // a single skip covers both.
  auto propertiesChanged = [this](const HostNotifierMessage&) {
    if (notificationSkips > 0) {
      --notificationSkips;
      return;
    }
    if (notificationsSuspended) return;
    if (hooks.artPropertiesChanged) hooks.artPropertiesChanged();
    if (hooks.selectionChanged) hooks.selectionChanged();
  };
  notifierRows = {
      {notifier::kPreferenceChanged, [this](const HostNotifierMessage&) { readHostPreferences(); }},
      {notifier::kDocumentRulerUnitChanged, none},
      {notifier::kDocumentOpened, viewOpened},
      {notifier::kDocumentClosed, countChanged},
      {notifier::kDocumentChanged, countChanged},
      {notifier::kDocumentViewChanged, countChanged},
      {notifier::kDocumentViewStyleActiveViewChanged, viewOpened},
      {notifier::kArtSelectionChanged, artSelectionChanged},
      {notifier::kArtPropertiesChanged, propertiesChanged},
      {notifier::kCommandAfterUndo, none},
      {notifier::kCommandAfterRedo, none},
      {notifier::kCommandAfterLock, propertiesChanged},
      {notifier::kCommandAfterUnlockAll, propertiesChanged},
      {notifier::kCommandAfterSelectAll, none},
      {notifier::kToolSuspend, [this](const HostNotifierMessage&) { toolSuspended = true; }},
      {notifier::kToolResume, [this](const HostNotifierMessage&) { toolSuspended = false; }},
      {notifier::kToolSuspendedByCmdKey, suspendedByKey},
      {notifier::kToolResumedByCmdKey, resumedByKey},
      {notifier::kToolSuspendedBySpacebar, suspendedByKey},
      {notifier::kToolResumedBySpacebar, resumedByKey},
      {notifier::kCurrentCoordinateSystemChanged, none},
      {notifier::kTabletPointerTypeChanged,
       [this](const HostNotifierMessage& m) {
         // Two bytes are copied from the host's data into tabletPointerType, which
         // trackBrushCursor reads to choose the cursor. With no data the last known type stays.
         if (m.notifyData != nullptr) std::memcpy(&tabletPointerType, m.notifyData, 2);
       }},
      {notifier::kUIBrightnessChanged, none},
      {suitenotifier::kShowAllPanels, none},
      {notifier::kAllPlugInsStarted,
       [this](const HostNotifierMessage&) {
         uiScale = QXDM::uiScaleFactor();
         annotationScale = qxshared::annotationScaleOf(uiScale);
       }},
      {notifier::kApplicationShutdown, none},
      {notifier::kDocumentScaleConverted, rescale},
      {suitenotifier::kWarningShown,
       [this](const HostNotifierMessage&) {
         // coreMissing sends this same notification, and it comes back to this row. announcing_ is
         // set during that call, so the module does not take its own announcement for another's.
         if (!announcing_) warningShownElsewhere = true;
       }},
  };
}

void MottlexPlugin::addToolRows() {
  // Selecting a brush starts it afresh: the cursor point goes to the far point, so no earlier
  // position counts as the previous one, and the key acceleration and feedback label are cleared.
  // activeBrush points into prefs, so size changes made by the keys reach the values that
  // stopping() writes.
  auto brushSelected = [this](ToolId id, BrushSettings& brush, uint8_t number) {
    broadcastToolKeys(number, 0);
    toolActive[static_cast<size_t>(id)] = true;
    cursorPoint = {kHostSnapFarPoint, kHostSnapFarPoint};
    diameterKeys = {};
    feedbackLabel.on = false;
    activeBrush = &brush;
  };
  auto deselected = [this](ToolId id) {
    toolActive[static_cast<size_t>(id)] = false;
    broadcastToolKeys(0, 0);
  };
  // Both brush tools share this step; activeBrush tells it whose size to change. With no brush
  // chosen since start-up or a reload, the key press does nothing and still reports success.
  auto brushStep = [this](bool up) -> HostErr {
    if (activeBrush != nullptr) pressDiameterKey(diameterKeys, activeBrush->size, up);
    return 0;
  };
  auto brushTrack = [this](HostToolMessage& m) -> HostErr {
    trackBrushCursor(m);
    return 0;
  };
  pluginbase::ToolRow opacity{};
  static_cast<pluginbase::ToolNames&>(opacity) = {"OpacityBrushTool",
                                                  8095,
                                                  9095,
                                                  kBrushToolOptions,
                                                  pluginbase::kToolOpensNew,
                                                  pluginbase::kToolOpensNew,
                                                  kBrushInfoVars,
                                                  "Opacity Brush Tool"};
  // The helper closures are captured by copy because the row outlives this function. A capture by
  // reference would be left dangling once addToolRows returns.
  opacity.selected = [=, this] {
    brushSelected(ToolId::OpacityBrush, prefs.opacityBrush, kOpacityBrushToolNumber);
  };
  opacity.deselected = [=] { deselected(ToolId::OpacityBrush); };
  opacity.step = brushStep;
  opacity.trackCursor = brushTrack;
  opacity.editOptions = [this]() -> HostErr {
    openBrushPreferences(*this, true);
    return 0;
  };

  pluginbase::ToolRow texture{};
  static_cast<pluginbase::ToolNames&>(texture) = {"TextureTool",
                                                  8101,
                                                  9101,
                                                  kTextureToolOptions,
                                                  static_cast<int32_t>(ToolId::OpacityBrush),
                                                  pluginbase::kToolOpensNew,
                                                  nullptr,
                                                  "Texture Tool"};
  texture.selected = [this] {
    broadcastToolKeys(kTextureToolNumber, 0);
    toolActive[static_cast<size_t>(ToolId::Texture)] = true;
    // Its targets, the panel's effect list and the current texture follow the selection.
    runHook(hooks.rebuildTextureToolTargets);
    runHook(hooks.textureToolChanged);
    invalidateToolAnnotation();
    // The tool shows its guides while it is selected; the user's setting comes back after.
    savedToolGuides_ = readFlag("smartGuides/showToolGuides", false);
    if (sAIPreference != nullptr)
      sAIPreference->PutBooleanPreference(nullptr, "smartGuides/showToolGuides", 1);
  };
  texture.deselected = [=, this] {
    deselected(ToolId::Texture);
    invalidateToolAnnotation();
    runHook(hooks.textureToolChanged);
    if (sAIPreference != nullptr)
      sAIPreference->PutBooleanPreference(nullptr, "smartGuides/showToolGuides",
                                          savedToolGuides_ ? 1 : 0);
  };

  pluginbase::ToolRow brush{};
  static_cast<pluginbase::ToolNames&>(brush) = {"TextureBrushTool",
                                                8093,
                                                9093,
                                                kBrushToolOptions,
                                                static_cast<int32_t>(ToolId::OpacityBrush),
                                                static_cast<int32_t>(ToolId::Texture),
                                                kBrushInfoVars,
                                                "Texture Brush Tool"};
  brush.selected = [=, this] {
    brushSelected(ToolId::TextureBrush, prefs.textureBrush, kTextureBrushToolNumber);
  };
  brush.deselected = [=] { deselected(ToolId::TextureBrush); };
  brush.step = brushStep;
  brush.trackCursor = brushTrack;
  brush.editOptions = [this]() -> HostErr {
    openBrushPreferences(*this, false);
    return 0;
  };

  // Both tables below are indexed by position in this vector: 0 is the opacity brush, 1 the
  // texture tool and 2 the texture brush. Reordering the tools without them would switch the wrong
  // annotator and open the wrong panel.
  tools = {opacity, texture, brush};
  // Each tool's annotator draws only while the tool is selected (annotators in the order
  // Texture Brush, Opacity Brush, Texture tool). Selecting a tool shows its panel while the
  // suite's auto-show switch is on (read each time: another product may change it).
  static constexpr size_t kAnnotatorOf[] = {1, 2, 0};
  for (size_t i = 0; i < tools.size(); ++i) {
    // The callbacks are copied out before they are replaced. A wrapper that called
    // tools[i].selected directly would call itself without end.
    std::function<void()> select = tools[i].selected, deselect = tools[i].deselected;
    // The handle is looked up at each call and not captured, because the annotators have no
    // handles yet when this closure is made in the constructor.
    auto activate = [this, i](bool on) {
      if (sAIAnnotator != nullptr && annotators.size() == 3 &&
          annotators[kAnnotatorOf[i]].handle != nullptr)
        sAIAnnotator->SetAnnotatorActive(annotators[kAnnotatorOf[i]].handle, on ? 1 : 0);
    };
    // The annotator is switched off before the tool's own clean-up and, on selection, switched on
    // after its set-up, so it is not active while that state is changing.
    tools[i].deselected = [deselect, activate] {
      activate(false);
      deselect();
    };
    tools[i].selected = [this, select, activate, i] {
      select();
      activate(true);
      static const PanelId kPanelOf[] = {PanelId::OpacityBrush, PanelId::Texture,
                                         PanelId::TextureBrush};
      if (readFlag("BrivelAutoshowPanels", true) && panels.size() == 3) {
        pluginbase::PanelRow& row = panel(kPanelOf[i]);
        if (row.dialog != nullptr) pluginbase::showPanel(row);
      }
    };
  }
}

// ---------------------------------------------------------------- life

void MottlexPlugin::beforeRegistration() {
  // The default is set before the read, so the tolerance is 6 when the preference suite is
  // missing.
  selectionTolerance = 6;
  if (sAIPreference != nullptr)
    sAIPreference->GetIntegerPreference(nullptr, "selectionTolerance", &selectionTolerance);
  // The suite preferences must be read before the next steps, since setPanelBanners takes its
  // value from them.
  qxshared::suitePreferenceTable().read(suitePrefs);
  readMottlexPreferences(prefs);
  setPanelBanners(suitePrefs.panelBanners);
  // The maker's support item belongs to the first product that makes it.
  bool exists = false;
  // If the query itself fails, the item is not added, which avoids a possible duplicate. It is
  // inserted ahead of the select item, and this has to happen before registration because the
  // host's menu is built from these rows.
  if (pluginbase::isMenuItemRegistered(kSupportItem, exists) == 0 && !exists)
    menuRows.insert(menuRows.begin(), {.group = "Help Menu",
                                       .key = kSupportItem,
                                       .text = "Brivel Graphics Support...",
                                       .go = []() -> HostErr {
                                         qxmaker::openWebPage("/support", "help", "support");
                                         return 0;
                                       },
                                       .afterSharedGroup = pluginbase::kWindowGroup});
}

// Runs once registration has had its chance to make the panels, because the test below depends on
// the Texture panel's dialog.
void MottlexPlugin::afterRegistration() {
  makePanelImages();
  // Without the Texture panel nothing shows or picks library textures.
  if (panel(PanelId::Texture).dialog != nullptr) runHook(hooks.loadTextureLibrary);
}

HostErr MottlexPlugin::stopping() {
  // Shut down with the Texture tool selected: the user's guides setting comes back as for a
  // deselection.
  if (toolActive[static_cast<size_t>(ToolId::Texture)] && sAIPreference != nullptr)
    sAIPreference->PutBooleanPreference(nullptr, "smartGuides/showToolGuides",
                                        savedToolGuides_ ? 1 : 0);
  writeMottlexPreferences(prefs);
  return 0;
}

// The parts are told first, then the images are destroyed. Images are released after the dialogs
// are gone, so no panel is left to draw one that no longer exists.
void MottlexPlugin::panelsDestroyed() {
  runHook(hooks.panelsDestroyed);
  releasePanelImages();
  runHook(hooks.flushTextureLibrary);
}

void MottlexPlugin::makePanelImages() {
  if (admImageSuite == nullptr) return;
  struct Image {
    int32_t width, height;
    int kind;  // 0 checkerboard, 1 light strip, 2 dark strip, 3 unfilled
  } const images[] = {{kSwatchSide, kSwatchSide, 0},
                      {kStripWidth, kStripHeight, 1},
                      {kStripWidth, kStripHeight, 2},
                      {kSwatchSide, kSwatchSide, 3}};
  // The sizes and kinds are matched to panelImages by position, so that array may not be longer
  // than the four entries above. An image that could not be created stays null and is passed over,
  // without stopping the others.
  for (size_t i = 0; i < panelImages.size(); ++i) {
    const Image& im = images[i];
    // Four bytes a pixel (option 1).
    ADMImageRef image = admImageSuite->Create(im.width, im.height, 1);
    panelImages[i] = image;
    // The unfilled image is still created and kept; only the filling is left out.
    if (image == nullptr || im.kind == 3) continue;
    auto* pixels = static_cast<uint8_t*>(admImageSuite->BeginPixelAccess(image));
    if (pixels != nullptr) {
      if (im.kind == 0) fillCheckerboard(pixels, im.width, im.height);
      else fillStrip(pixels, im.width, im.height, im.kind == 1 ? 255 : 0, 10);
    }
    admImageSuite->EndPixelAccess(image);
  }
}

void MottlexPlugin::releasePanelImages() {
  for (ADMImageRef& image : panelImages) {
    if (image != nullptr && admImageSuite != nullptr) admImageSuite->Destroy(image);
    // Clearing the reference lets this function run twice without destroying an image a second
    // time.
    image = nullptr;
  }
}

void MottlexPlugin::applicationStarted() {
  int32_t major = 0, minor = 0;
  if (sAIRuntime != nullptr) {
    sAIRuntime->GetAppMajorVersion(&major);
    sAIRuntime->GetAppMinorVersion(&minor);
  }
  // Examples: 25.2 gives false, 25.3 and 26.0 give true. Without the runtime suite both numbers
  // stay 0 and the host counts as the older kind.
  hostNewerThan252 = major > 25 || (major == 25 && minor > 2);
}

// Turns the module off and lets the parts react before any warning is considered. The timer's
// handle must be null, so a repeated call does not announce or start the warning again once the
// timer exists.
bool MottlexPlugin::coreMissing() {
  pluginDisabled = true;
  if (hooks.pluginDisabledChanged) hooks.pluginDisabledChanged();
  // The warning is this module's own timer, announced to the others first; a module that
  // announced it already keeps it for itself.
  if (!warningShownElsewhere && sAINotifier != nullptr &&
      timers[kUnifiedWarningRow].handle == nullptr) {
    // The flag has to surround the call closely: it marks the notification as this module's own
    // for the kWarningShown row.
    announcing_ = true;
    sAINotifier->Notify(suitenotifier::kWarningShown, nullptr);
    announcing_ = false;
    startTimer(timers[kUnifiedWarningRow]);
  }
  return false;
}

// ---------------------------------------------------------------- notifications

void MottlexPlugin::readHostPreferences() {
  suitePrefs.constrainAngle = 0;
  if (sAIPreference != nullptr)
    sAIPreference->GetRealPreference(nullptr, "constrain/angle", &suitePrefs.constrainAngle);
  selectionTolerance = 6;
  if (sAIPreference != nullptr)
    sAIPreference->GetIntegerPreference(nullptr, "selectionTolerance", &selectionTolerance);
}

// A failed read, a zero, a negative or a non-finite value leaves the previous scale in use, so
// code that divides by documentScale does not receive such a value from here.
void MottlexPlugin::readDocumentScale() {
  double scale = 0;
  if (sAIDocument != nullptr && sAIDocument->GetDocumentScale(&scale) == 0 &&
      std::isfinite(scale) && scale > 0)
    documentScale = scale;
}

// Reads the view at index 0 and converts the top left and bottom right corners of its artwork
// bounds to view coordinates. The view is cleared first, so it is null when no document is open;
// the rectangles are not cleared and may then still describe an earlier view. Callers that need a
// view must therefore test the pointer.
void MottlexPlugin::takeFirstView() {
  viewValues.view = nullptr;
  int32_t count = 0;
  if (sAIDocumentList == nullptr || sAIDocumentList->Count(&count) != 0 || count == 0) return;
  // The view suite is one of the application's (the module's own pointer stays empty).
  const HostDocumentViewSuite* views = viewSuites().v14;
  if (views == nullptr || views->GetNthDocumentView(0, &viewValues.view) != 0) {
    viewValues.view = nullptr;
    return;
  }
  if (views->GetDocumentViewBounds(viewValues.view, &viewValues.artworkBounds) != 0) return;
  const HostRealRect& b = viewValues.artworkBounds;
  HostRealPoint topLeft{b.left, b.top}, bottomRight{b.right, b.bottom};
  HostViewPoint a{}, c{};
  if (views->ArtworkPointToViewPoint(viewValues.view, &topLeft, &a) == 0 &&
      views->ArtworkPointToViewPoint(viewValues.view, &bottomRight, &c) == 0)
    viewValues.viewRect = {a.h, a.v, c.h, c.v};
}

// The application's own suite is preferred, with the module's pointer as a fallback. The last
// member is true only when the host is newer than 25.2 and the version 15 suite was really
// acquired, so v15 can be non-null while that flag is false.
ViewSuites MottlexPlugin::viewSuites() const {
  const auto* v15 = static_cast<const HostDocumentViewSuite15*>(
      applicationSuite(pluginbase::ApplicationSuite::DocumentView15));
  const auto* v14 = static_cast<const HostDocumentViewSuite*>(
      applicationSuite(pluginbase::ApplicationSuite::DocumentView));
  return {v14 != nullptr ? v14 : sAIDocumentView, v15, hostNewerThan252 && v15 != nullptr};
}

void MottlexPlugin::trackBrushCursor(const HostToolMessage& m) {
  takeFirstView();
  // The old point must be saved before the new one replaces it, since the feedback line is drawn
  // between the two. On the first move after selecting a brush, the old point is the far point.
  previousCursorPoint = cursorPoint;
  cursorPoint = m.cursor;
  // Moving the cursor between presses starts the acceleration over.
  diameterKeys.reset();
  toolSuspended = false;
  const bool shift = isKeyDown(VK_SHIFT), alt = isKeyDown(VK_MENU);
  drawTimedFeedbackLine(feedbackLabel, viewSuites(), viewValues.view, previousCursorPoint,
                        cursorPoint, annotationScale, milliseconds());
  // The Info panel shows where the cursor is.
  if (sAITool != nullptr) {
    const double x = m.cursor.h, y = m.cursor.v;
    const void* const values[] = {&x, &y};
    sAITool->SetToolInfoVarValues(kBrushInfoVars, values);
  }
  // Pointer type 3 erases whatever keys are down. With other types, Alt alone erases, while Alt
  // with Shift keeps the paint cursor.
  const bool erasing = tabletPointerType == 3 || (alt && !shift);
  setToolCursor(cursorManager(), erasing ? kEraseCursor : kPaintCursor);
  // A view drawn by the graphics card shows the cursor's marks only after a redraw.
  const ViewSuites views = viewSuites();
  // (A null view is the front view.)
  if (views.v14 != nullptr && views.v14->IsGPURenderingOn != nullptr &&
      views.v14->IsGPURenderingOn(viewValues.view) && sAIDocument != nullptr)
    sAIDocument->RedrawDocument();
}

void MottlexPlugin::invalidateToolAnnotation() {
  takeFirstView();
  if (viewValues.view != nullptr && sAIAnnotator != nullptr)
    sAIAnnotator->InvalAnnotationRect(viewValues.view, &viewValues.viewRect);
}

void MottlexPlugin::startToolWarning() {
  // The key is shared: another product of the suite may have shown the warning since
  // start-up. One timer for the run: a later document activates it again instead of
  // adding another.
  if (!suitePrefs.toolWarningShown)
    suitePrefs.toolWarningShown = readFlag(kToolWarningShownKey, false);
  // The timer is started only if neither the cached mark nor the shared preference says the
  // warning was shown. Once the cached mark is true, later documents skip the preference read as
  // well.
  if (!suitePrefs.toolWarningShown) startTimer(timers[kToolWarningRow]);
}

void MottlexPlugin::onDocumentView(bool opened) {
  takeFirstView();
  startToolWarning();
  if (opened) readDocumentScale();
}

void MottlexPlugin::onDocumentCountChanged(bool readScale) {
  takeFirstView();
  if (readScale) readDocumentScale();
}

// The pair is kept in a member because the notification passes its address and not a copy. Tool 0
// means that none of the module's tools is in use.
void MottlexPlugin::broadcastToolKeys(uint8_t tool, uint8_t state) {
  toolKeys[0] = tool;
  toolKeys[1] = state;
  if (sAINotifier != nullptr) sAINotifier->Notify(suitenotifier::kToolKeysShow, toolKeys);
}

void MottlexPlugin::recordCommand(int32_t code) {
  HostBool recording = 0;
  // The range is tested first because the code is used as an index further down. After the
  // parameter block is created there is no early return, so it reaches DeleteActionParamValue.
  if (code < kSelectCode || code > kRemoveCode || sAIActionManager == nullptr ||
      sAIActionManager->InRecordMode(&recording) != 0 || !recording)
    return;
  HostActionParamValue params = nullptr;
  if (sAIActionManager->NewActionParamValue(&params) != 0) return;
  sAIActionManager->SetString(params, kCommandKey, "");
  sAIActionManager->SetInteger(params, kCodeKey, code);
  sAIActionManager->RecordActionEvent(kActions[code - kSelectCode].event, 0, params);
  sAIActionManager->DeleteActionParamValue(params);
}

void MottlexPlugin::requestLibraryRefresh() {
  if (hooks.libraryBusy && hooks.libraryBusy()) {
    // Requests made while the library is busy are merged into one flag, so several of them leave a
    // single refresh pending.
    libraryRefreshPending = true;
    return;
  }
  runHook(hooks.refreshTextureLibrary);
}

// ---------------------------------------------------------------- actions and tools

HostErr MottlexPlugin::playAction(const HostDoActionMessage& m) {
  if (sAIActionManager == nullptr) return hosterr::kNotHandled;
  int32_t code = 0;
  const HostErr read = sAIActionManager->GetInteger(m.params, kCodeKey, &code);
  // A command whose part is not in the module yet is not handled.
  auto play = [](const std::function<void()>& hook) -> HostErr {
    if (!hook) return hosterr::kNotHandled;
    hook();
    return 0;
  };
  switch (code) {
    case kSelectCode: return play(hooks.selectTextureEffects);
    case kHideCode: return play(hooks.hideTextureEffects);
    case kShowCode: return play(hooks.showTextureEffects);
    case kRemoveCode: return play(hooks.removeTextureEffects);
    // An unknown code returns the result of reading it. If the code parameter is missing, code
    // stays 0, no case matches and the host's read error is passed on.
    default: return read;
  }
}

#if QX_PLUGIN_EXTRA_OP == QX_PLUGIN_EXTRA_TOOL_QUERY
HostErr MottlexPlugin::alternateSelectionToolQuery(HostMessageData* message) {
  const auto& m = *reinterpret_cast<const HostToolMessage*>(message);
  const pluginbase::ToolRow* row = toolOf(m.tool);
  // The answer is given for the two brushes; the texture tool and tools that are not the module's
  // get 0. The size is tested before tool() is used, because that lookup needs all three rows.
  if (row == nullptr || tools.size() != 3 || row == &tool(ToolId::Texture)) return 0;
  return hostCode("ASTR");
}
#endif

}  // namespace mottlex
