// The plug-in object's life: construction, start-up, the work done when the application
// has started, shut-down, and the registrations with the host.
#include "vestora/VestoraPlugin.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "QXDM/ADMSuites.h"
#include "host/AIError.h"
#include "plugin_base/Envoy.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/HostUIHelpers.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/TextHelpers.h"
#include "vestora/EnvoyHandler.h"
#include "vestora/ShellSuites.h"
#include "ShellTables_p.h"

namespace vestora {


namespace {

// A host string for a fixed text; the host's refusal is thrown.
pluginbase::HostString hostText(const char* text) {
  return pluginbase::HostString::fromPlatform(text);
}

void throwIf(HostErr err) {
  if (err != 0) throw ai::Error(err);
}

// Runs a registration routine whose failing host calls throw; answers the code.
template <class F>
HostErr guarded(F&& f) {
  try {
    f();
    return 0;
  } catch (...) {
    return codeOfCurrentException();
  }
}

// The host's live effects whose handles the editors and the contour control need.
constexpr const char* kEditorEffectNames[8] = {
    "Adobe Drop Shadow", "Adobe Fuzzy Mask",   "Adobe Inner Glow",  "Adobe Outer Glow",
    "Adobe Transform",   "Adobe Free Distort", "Adobe Offset Path", "Adobe PSL Gaussian Blur",
};
constexpr const char* kCurvesEffectName = "Tintwell CS Curves";

// The suites of the application-started step, in the slots of applicationSuites.
constexpr size_t kArtConverterSlot = 1;
constexpr std::pair<const char*, int32_t> kApplicationSuites[6] = {
    {HostPaintStyleSuite::kName, HostPaintStyleSuite::kVersion},
    {HostArtConverterSuite::kName, HostArtConverterSuite::kVersion},
    {HostDocumentViewSuite::kName, HostDocumentViewSuite::kVersion},
    {HostAnnotatorDrawerSuite::kName, HostAnnotatorDrawerSuite::kVersion},
    {HostDocumentViewSuite15::kName, HostDocumentViewSuite15::kVersion},
    {HostAnnotatorDrawerSuite8::kName, HostAnnotatorDrawerSuite8::kVersion},
};

// The panels' initialisation procedures: the dialog manager calls a plain function, which
// finds the panel's hook on the plug-in object.
template <Panel P>
ADMErr buildPanel(ADMDialogRef dialog) {
  VestoraPlugin* p = plugin();
  if (p == nullptr) return hosterr::kNotHandled;
  const auto& hook = panelBuildHook(p->hooks, P);
  return hook ? hook(dialog) : hosterr::kNotHandled;
}

constexpr ADMDialogInitProc kPanelBuilders[kPanelCount] = {
    buildPanel<Panel::Main>,
    buildPanel<Panel::Offset>,
    buildPanel<Panel::BlockShadow>,
    buildPanel<Panel::Architect>,
    buildPanel<Panel::Splatter>,
    buildPanel<Panel::CurvatureVisualizer>,
    buildPanel<Panel::ParameterEditor>,
};

// Where a menu row's handle is kept; null for a row whose handle is not needed.
HostMenuItemHandle* menuItemSlot(VestoraPlugin& p, MenuTarget target) {
  switch (target) {
    case MenuTarget::None: return nullptr;
    case MenuTarget::About: return &p.aboutItem;
    case MenuTarget::Learn: return &p.learnItem;
    case MenuTarget::SelectArchitect: return &p.selectArchitectItem;
    case MenuTarget::SelectBlockShadow: return &p.selectBlockShadowGroupItem;
    case MenuTarget::SelectBlockShadowAll: return &p.selectBlockShadowItems[0];
    case MenuTarget::SelectBlockShadowStandard: return &p.selectBlockShadowItems[1];
    case MenuTarget::SelectBlockShadowVanishingPoint: return &p.selectBlockShadowItems[2];
    case MenuTarget::SelectOffset: return &p.selectOffsetItem;
    case MenuTarget::SelectSplatter: return &p.selectSplatterItem;
    default: break;
  }
  return &p.panels[static_cast<int>(target) - static_cast<int>(MenuTarget::PanelMain)].menuItem;
}

// The user's decimal separator: the second character of 1.75 as the host writes it.
char readDecimalSeparator() {
  if (sAIUser == nullptr || sAIUnicodeString == nullptr) return '.';
  try {
    pluginbase::HostString text = hostText("");
    if (sAIUser->RealToString(1.75, 2, text.get()) != 0) return '.';
    const char16_t* units = nullptr;
    int32_t length = 0;
    if (sAIUnicodeString->GetUTF16(text.get(), &units, &length) != 0 || length < 2) return '.';
    char platform[8] = {};
    if (pluginbase::toPlatformText(units, platform, sizeof platform) < 2) return '.';
    return platform[1];
  } catch (const ai::Error&) {
    return '.';
  }
}

}  // namespace

// ---------------------------------------------------------------- life

VestoraPlugin::VestoraPlugin(HostPluginRef plugin) : Plugin(plugin) {
  std::snprintf(pluginName, sizeof pluginName, "%s", "Vestora");
}

VestoraPlugin::~VestoraPlugin() {
  // What the parts own goes in reverse order of adding.
  while (!hooks.owned.empty()) hooks.owned.pop_back();
}

void VestoraPlugin::setGlobal(Plugin* plugin) { gPlugin = plugin; }

void VestoraPlugin::reloadFixup() { rerenderedArt.clear(); }

HostErr VestoraPlugin::startup(HostMessageData* message) {
  // The dialog manager, the process-wide pointer, the suite set, the name, the
  // application-started notifier and the base's feature steps.
  if (HostErr err = Plugin::startup(message)) return err;
  addMenus();
  editorEffectHandles.fill(nullptr);
  curvesEffectHandle = nullptr;
  if (hooks.files.loadFavoritesAndContourPresets) hooks.files.loadFavoritesAndContourPresets();
  for (const auto& started : hooks.started) started();
  return 0;
}

HostErr VestoraPlugin::shutdown(HostMessageData* message) {
  if (hooks.files.writePreferences) hooks.files.writePreferences();
  if (hooks.files.saveFavoritesAndContourPresets) hooks.files.saveFavoritesAndContourPresets();
  for (auto it = hooks.stopping.rbegin(); it != hooks.stopping.rend(); ++it) (*it)();
  for (PanelSlot& panel : panels) {
    if (panel.dialog != nullptr) admDialogSuite->Destroy(panel.dialog);
    panel.dialog = nullptr;
  }
  while (!hooks.owned.empty()) hooks.owned.pop_back();
  releaseScratchBlock(view);
  if (cursorManager != nullptr && sAIUser != nullptr)
    sAIUser->DisposeCursorResourceMgr(cursorManager);
  cursorManager = nullptr;
  for (size_t i = 0; i < applicationSuites.size(); ++i) {
    if (applicationSuites[i] == nullptr) continue;
    gBasicSuite->ReleaseSuite(kApplicationSuites[i].first, kApplicationSuites[i].second);
    applicationSuites[i] = nullptr;
  }
  sAIArtConverter = nullptr;
  if (envoy::envoySuite() != nullptr) {
    envoy::envoySuite()->RemoveHandler(reinterpret_cast<const void*>(&handleEnvoyMessage));
    gBasicSuite->ReleaseSuite(kEnvoySuiteName, kEnvoySuiteVersion);
    envoy::setEnvoySuite(nullptr);
  }
  // The suite set, the process-wide pointer and the dialog manager, last.
  Plugin::shutdown(message);
  return 0;
}

void VestoraPlugin::applicationStarted() {
  // The host's effects that the editors and the contour control work with.
  int32_t count = 0;
  if (sAILiveEffect != nullptr && sAILiveEffect->CountLiveEffects(&count) == 0) {
    for (size_t kind = 0; kind < editorEffectHandles.size(); ++kind)
      editorEffectHandles[kind] = findLiveEffect(kEditorEffectNames[kind]);
    curvesEffectHandle = findLiveEffect(kCurvesEffectName);
  }

  // The core plug-in publishes the envoy suite; without it the warning is shown once,
  // from a timer.
  const void* envoy = nullptr;
  if (gBasicSuite->AcquireSuite(kEnvoySuiteName, kEnvoySuiteVersion, &envoy) == 0 && envoy) {
    envoy::setEnvoySuite(static_cast<const EnvoyCommunicationSuite*>(envoy));
  } else {
    if (envoy == nullptr) envoy::setEnvoySuite(nullptr);
    startHubWarningTimer();
  }

  for (size_t i = 0; i < applicationSuites.size(); ++i) {
    if (applicationSuites[i] != nullptr) continue;
    const void* procs = nullptr;
    if (gBasicSuite->AcquireSuite(kApplicationSuites[i].first, kApplicationSuites[i].second,
                                  &procs) == 0)
      applicationSuites[i] = procs;
  }
  // Without the host's art converter, Block Shadow outlines strokes with its own geometry.
  sAIArtConverter = static_cast<const HostArtConverterSuite*>(applicationSuites[kArtConverterSlot]);
  int32_t major = 0, minor = 0;
  if (sAIRuntime != nullptr && sAIRuntime->GetAppMajorVersion(&major) == 0 &&
      sAIRuntime->GetAppMinorVersion(&minor) == 0)
    view.usesNewerViewSuites = qxshared::hostUsesNewerViewSuites(major, minor);

  if (sAIUser != nullptr && cursorManager == nullptr)
    sAIUser->CreateCursorResourceMgr(pluginRef, &cursorManager);
}

HostLiveEffectHandle VestoraPlugin::findLiveEffect(const char* name) const {
  int32_t count = 0;
  if (sAILiveEffect == nullptr || sAILiveEffect->CountLiveEffects(&count) != 0) return nullptr;
  for (int32_t i = 0; i < count; ++i) {
    HostLiveEffectHandle effect = nullptr;
    const char* effectName = nullptr;
    if (sAILiveEffect->GetNthLiveEffect(i, &effect) == 0 &&
        sAILiveEffect->GetLiveEffectName(effect, &effectName) == 0 && effectName &&
        std::strcmp(effectName, name) == 0)
      return effect;
  }
  return nullptr;
}

void VestoraPlugin::startHubWarningTimer() {
  if (sAITimer == nullptr || hubWarningShown) return;
  // A pending timer is used again: a second start adds no timer of its own.
  if (hubWarningTimer != nullptr) {
    sAITimer->SetTimerActive(hubWarningTimer, 1);
    return;
  }
  sAITimer->AddTimer(pluginRef, kHubWarningTimerName, kWarningTimerPeriod, &hubWarningTimer);
}

// ---------------------------------------------------------------- registrations

void VestoraPlugin::addMenus() {
  if (hooks.files.readPreferences) hooks.files.readPreferences();
  // The panels made below read the banner setting from the plug-in object.
  if (hooks.preferences.panelBanners) showPanelBanners = hooks.preferences.panelBanners();
  addLiveEffects();
  view.decimalSeparator = readDecimalSeparator();
  if (addMenuItems() != 0) return;
  if (addNotifiers() != 0) return;
  if (addAnnotators() != 0) return;
  if (addTools() != 0) return;
  if (addActions() != 0) return;
  addPanels();
}

HostErr VestoraPlugin::addLiveEffects() {
  if (sAILiveEffect == nullptr) return hosterr::kSuiteNotFound;
  for (int i = 0; i < kEffectCount; ++i) {
    const LiveEffectRow& row = kLiveEffectRows[i];
    const HostLiveEffectData data{pluginRef, row.name, row.title, 1, 0, row.inputMask, row.flags};
    HostLiveEffectHandle effect = nullptr;
    if (HostErr err = sAILiveEffect->AddLiveEffect(&data, &effect)) return err;
    effects[i] = effect;
    HostMenuItemHandle item = nullptr;
    if (HostErr err = sAILiveEffect->AddLiveEffectMenuItem(effect, row.menuText, kEffectCategory,
                                                           row.menuText, &item))
      return err;
    effectMenuItems[i] = item;
    // Enabled while a document is open. The headless host keeps its Effect-menu items apart
    // from the menu suite's and refuses this; the effect stays registered.
    sAIMenu->UpdateMenuItemAutomatically(item, kHostAutoEnable, 0, 0, 0, 0, kHostIfDocumentOpen, 0);
  }
  return 0;
}

HostErr VestoraPlugin::addMenuItems() {
  if (sAIMenu == nullptr) return hosterr::kSuiteNotFound;
  return guarded([&] {
    // The maker's shared groups: made by the first product of the suite that starts.
    for (const SharedGroupRow& row : kSharedGroupRows) {
      bool exists = false;
      throwIf(pluginbase::isMenuGroupRegistered(row.group, exists));
      if (exists) continue;
      HostMenuItemHandle item = nullptr;
      throwIf(sAIMenu->AddMenuItem(pluginRef, row.group, row.hostGroup, hostText(row.text).get(), 0,
                                   &item));
      HostMenuGroup group = nullptr;
      throwIf(sAIMenu->AddMenuGroupAsSubMenu(row.group, 1, item, &group));
    }
    for (const MenuRow& row : kMenuRows) {
      HostMenuItemHandle item = nullptr;
      throwIf(sAIMenu->AddMenuItem(pluginRef, row.key, row.group, hostText(row.text).get(),
                                   row.options, &item));
      if (row.autoObjectMask >= 0)
        throwIf(sAIMenu->UpdateMenuItemAutomatically(
            item, kHostAutoEnable, 0, 0, row.autoObjectMask, 0, kHostIfDocumentOpen, 0));
      if (row.subGroup != nullptr) {
        HostMenuGroup group = nullptr;
        throwIf(sAIMenu->AddMenuGroupAsSubMenu(row.subGroup, 0, item, &group));
      }
      if (HostMenuItemHandle* slot = menuItemSlot(*this, row.target)) *slot = item;
    }
    HostMenuGroup explorerGroup = nullptr;
    throwIf(sAIMenu->AddMenuGroup(kExplorerGroup, kExplorerGroupOptions, &explorerGroup));
    throwIf(sAIMenu->AddMenuItem(pluginRef, kExplorerItem, kExplorerGroup,
                                 hostText("Live Effect Explorer...").get(), 0, &explorerItem));
    throwIf(sAIMenu->UpdateMenuItemAutomatically(explorerItem, kHostAutoEnable, 0, 0, 0, 0,
                                                 kHostIfDocumentOpen, 0));
  });
}

HostErr VestoraPlugin::addNotifiers() {
  for (int i = 0; i < kNoticeCount; ++i)
    if (HostErr err =
            sAINotifier->AddNotifier(pluginRef, kNotifierOwner, kNoticeTypes[i], &notifiers[i]))
      return err;
  return 0;
}

HostErr VestoraPlugin::addAnnotators() {
  if (sAIAnnotator == nullptr) return hosterr::kSuiteNotFound;
  return guarded([&] {
    for (int i = 0; i < kAnnotatorCount; ++i) {
      throwIf(sAIAnnotator->AddAnnotator(pluginRef, kAnnotatorNames[i], &annotators[i]));
      throwIf(sAIAnnotator->SetAnnotatorOptions(annotators[i], kAnnotatorOptions));
      throwIf(sAIAnnotator->SetAnnotatorActive(annotators[i],
                                               i == static_cast<int>(Annotator::EffectEditors)));
    }
  });
}

HostErr VestoraPlugin::addTools() {
  if (sAITool == nullptr) return hosterr::kSuiteNotFound;
  return guarded([&] {
    int32_t firstTool = kHostNewToolGroup;
    for (int i = 0; i < kToolCount; ++i) {
      const ToolRow& row = kToolRows[i];
      const HostAddToolData data{row.name, row.name, row.icon, row.darkIcon, firstTool, firstTool};
      throwIf(sAITool->AddTool(pluginRef, row.name, &data, row.options, &tools[i]));
      if (i == 0) throwIf(sAITool->GetToolNumberFromHandle(tools[0], &firstTool));
    }
  });
}

HostErr VestoraPlugin::addActions() {
  if (sAIActionManager == nullptr || pluginRef == nullptr) return 0;
  for (const ActionRow& row : kActionRows) {
    HostActionParamType type = nullptr;
    if (HostErr err = sAIActionManager->NewActionParamType(&type)) return err;
    HostErr err = 0;
    for (const ActionKey& key : row.keys) {
      if (key.key == 0) break;
      err = sAIActionManager->SetTypeKey(type, key.key, key.label, key.type, key.shown);
      if (err != 0) break;
    }
    if (err == 0)
      err = sAIActionManager->RegisterActionEvent(row.event, row.localized, 1, 0, nullptr,
                                                  pluginRef, nullptr, type);
    sAIActionManager->DeleteActionParamType(type);
    if (err != 0) return err;
  }
  return 0;
}

HostErr VestoraPlugin::addPanels() {
  bool failed = false;
  for (int i = 0; i < kPanelCount; ++i) {
    const PanelRow& row = kPanelRows[i];
    const auto& build = panelBuildHook(hooks, static_cast<Panel>(i));
    // A panel whose part is not in the module is not made.
    ADMDialogRef dialog = build
                              ? admDialogSuite->Create(pluginRef, row.name, row.layout, kPanelStyle,
                                                       kPanelBuilders[i], 0, row.options)
                              : nullptr;
    panels[i].dialog = dialog;
    if (dialog == nullptr) {
      // The main and Offset panels are tested one by one, the others together.
      if (i <= static_cast<int>(Panel::Offset)) return -1;
      failed = true;
    }
  }
  return failed ? -1 : 0;
}

}  // namespace vestora
