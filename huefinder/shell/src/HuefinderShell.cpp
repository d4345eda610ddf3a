// The entry, the four lifecycle messages, the notifiers and the routing of the host's
// messages to the module's commands and adjustments.
#include <cstring>
#include <exception>

#include "QXDM/Startup.h"
#include "host/ActionSuites.h"
#include "huefinder/shell/Huefinder.h"
#include "plugin_base/Envoy.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/adjust/AdjustSuites.h"

namespace huefinder {

namespace {

ModuleTables gTables;
HuefinderContext gContext;

// Every comparison of caller and selector goes through the host's basic suite.
bool same(const char* a, const char* b) {
  return gBasicSuite != nullptr && a != nullptr && b != nullptr && gBasicSuite->IsEqual(a, b) != 0;
}

bool acquire(const char* name, int32_t version, const void** slot) {
  if (*slot != nullptr) return true;
  return acquireSuiteRow(gBasicSuite, {name, version, slot}) == 0;
}

template <class Suite>
bool acquireTyped(const char* name, int32_t version, Suite** slot) {
  return acquire(name, version, hostSuiteSlot(slot));
}

void freeBlock(void*& block) {
  if (block != nullptr && sAIBlock != nullptr) sAIBlock->DisposeBlock(block);
  block = nullptr;
}

void freeList(BlockList& list) {
  freeBlock(list.data);
  list.capacity = 0;
  list.count = 0;
}

void forEachAdjuster(void (*op)(qxadjust::SAdjustmentCore&)) {
  if (op == nullptr) return;
  if (gTables.runAdjuster != nullptr) op(*gTables.runAdjuster);
  if (gTables.filterAdjuster != nullptr) op(*gTables.filterAdjuster);
}

void setHandles(qxadjust::SAdjustmentCore* adjuster, const qxadjust::SAdjustmentCore& from) {
  if (adjuster != nullptr) adjuster->takeHandles(from);
}

HostErr colorSpaceStep(HostLiveEffectConvertColorMessage* m) {
  qxadjust::SAdjustmentCore* adjuster = nullptr;
  if (gTables.filterAdjuster != nullptr && m->effect != nullptr &&
      m->effect == gTables.filterAdjuster->liveEffectHandle())
    adjuster = gTables.filterAdjuster;
  else if (m->effect != nullptr && m->effect == legacyEffect()) adjuster = gTables.runAdjuster;
  if (adjuster == nullptr) return 0;
  if (sAIDictionary == nullptr || sAIColorConversion == nullptr) return hosterr::kSuiteNotFound;
  return adjuster->convertColorSpace(m->parameters, m->colorSpace);
}

// The live effect under the legacy name, registered when no module has one.
void registerLegacyEffect() {
  if (sAILiveEffect == nullptr || gContext.globals == nullptr) return;
  int32_t count = 0;
  if (sAILiveEffect->CountLiveEffects(&count) == 0) {
    for (int32_t i = 0; i < count; ++i) {
      HostLiveEffectHandle effect = nullptr;
      const char* name = nullptr;
      if (sAILiveEffect->GetNthLiveEffect(i, &effect) == 0 && effect != nullptr &&
          sAILiveEffect->GetLiveEffectName(effect, &name) == 0 && name != nullptr &&
          std::strcmp(name, kLegacySwapEffect) == 0)
        return;
    }
  }
  const HostLiveEffectData data{gContext.self,      kLegacySwapEffect, kLegacySwapEffect, 1, 0,
                                kLegacyEffectInput, kLegacyEffectFlags};
  HostLiveEffectHandle effect = nullptr;
  if (sAILiveEffect->AddLiveEffect(&data, &effect) != 0) effect = nullptr;
  gContext.globals->legacyEffect = effect;
}

void addNotifier(const char* name, const char* type, HostNotifierHandle& handle) {
  if (sAINotifier == nullptr) return;
  HostNotifierHandle added = nullptr;
  if (sAINotifier->AddNotifier(gContext.self, name, type, &added) == 0) handle = added;
}

void readPreferences(PluginGlobals& g) {
  if (sAIPreference == nullptr) return;
  HostBool value = 0;
  if (sAIPreference->GetBooleanPreference(kPreferenceSection, "moreOptions", &value) == 0)
    g.moreOptions = value != 0;
  if (sAIPreference->GetBooleanPreference(kPreferenceSection, "Preview", &value) == 0)
    g.preview = value != 0;
}

}  // namespace

size_t pluginGlobalsSize(uint32_t items) {
  return offsetof(PluginGlobals, commandItems) + sizeof(HostMenuItemHandle) * items;
}

HuefinderContext& context() { return gContext; }
void setModuleTables(const ModuleTables& tables) { gTables = tables; }
const ModuleTables& moduleTables() { return gTables; }
HostLiveEffectHandle legacyEffect() {
  return gContext.globals != nullptr ? gContext.globals->legacyEffect : nullptr;
}

void SMenuAction::removeMenuItems() {
  for (HostMenuItemHandle& item : items_) {
    if (item == nullptr) continue;
    if (sAIMenu != nullptr) sAIMenu->RemoveMenuItem(item);
    item = nullptr;
  }
}

HostMenuItemHandle SMenuAction::menuItem(int index) const {
  return index >= 0 && index < menuItemCount() ? items_[static_cast<size_t>(index)] : nullptr;
}

void SMenuAction::setMenuItem(int index, HostMenuItemHandle item) {
  if (index >= 0 && index < menuItemCount()) items_[static_cast<size_t>(index)] = item;
}

bool SMenuAction::ownsMenuItem(HostMenuItemHandle item) {
  if (item == nullptr) return false;
  for (size_t i = 0; i < items_.size(); ++i) {
    if (items_[i] == item) {
      current_ = static_cast<int>(i);
      return true;
    }
  }
  return false;
}

SMenuAction* findMenuCommand(HostMenuItemHandle item) {
  for (SMenuAction* command : gTables.commands)
    if (command != nullptr && command->ownsMenuItem(item)) return command;
  return nullptr;
}

void readDocumentColorModel() {
  int16_t model = -1;
  if (sAIDocument != nullptr && sAIDocument->GetDocumentColorModel(&model) == 0)
    gContext.colorModel = model;
  if (gContext.colorModel >= 0 && gContext.colorModel <= 2)
    gContext.adjust.documentColorModel =
        static_cast<qxadjust::DocumentColorModel>(gContext.colorModel);
}

HostErr reloadPlugin(HostMessageData* message) {
  gContext.self = message->self;
  gContext.adjust.self = message->self;
  gBasicSuite = message->basic;
  for (const HostSuiteRow& row : suiteRows()) {
    if (*row.slot != nullptr) continue;  // a held pointer is not taken again
    static_cast<void>(acquireSuiteRow(gBasicSuite, row));
  }
  shareTextSuites();
  gContext.placed = nullptr;
  auto* g = static_cast<PluginGlobals*>(message->globals);
  gContext.globals = g;
  if (g == nullptr) return 0;
  gContext.placed = sAIPlaced;
  qxadjust::SAdjustmentCore* first = gTables.filterAdjuster;
  if (first != nullptr) first->restoreHandles(g->filter, g->liveEffect);
  uint32_t slot = 0;
  for (SMenuAction* command : gTables.commands) {
    if (command == nullptr) continue;
    for (int i = 0; i < command->menuItemCount(); ++i, ++slot)
      if (slot < g->commandItemCount && g->commandItems[slot] != nullptr)
        command->setMenuItem(i, g->commandItems[slot]);
  }
  if (first != nullptr) {
    setHandles(gTables.runAdjuster, *first);
    if (first->filterHandle() != nullptr || first->liveEffectHandle() != nullptr)
      forEachAdjuster(gTables.initLists);
  }
  return 0;
}

namespace {
// Every held suite of the table, in Unload's order.
void releaseSuites() {
  unshareTextSuites();
  const auto rows = suiteRows();
  for (int index : releaseOrder())
    static_cast<void>(releaseSuiteRow(gBasicSuite, rows[static_cast<size_t>(index)]));
}
}  // namespace

HostErr unloadPlugin(HostMessageData* message) {
  if (message->globals != nullptr) forEachAdjuster(gTables.freeLists);
  releaseSuites();
  return 0;
}

HostErr startupPlugin(HostMessageData* message) {
  gContext.self = message->self;
  gContext.adjust.self = message->self;
  // 1. The plug-in's name.
  const HostPluginsSuite* plugins = nullptr;
  if (acquireTyped(kHostPluginsSuite, kHostPluginsSuiteVersion, &plugins)) {
    plugins->SetPluginName(message->self, kProductName);
    static_cast<void>(releaseSuiteRow(
        gBasicSuite, {kHostPluginsSuite, kHostPluginsSuiteVersion, hostSuiteSlot(&plugins)}));
  }
  // 2, 3. The state block, with one handle per command menu item.
  if (!acquireTyped("AI Block Suite", 4, &sAIBlock)) return hosterr::kSuiteNotFound;
  uint32_t items = 0;
  for (SMenuAction* command : gTables.commands)
    if (command != nullptr) items += static_cast<uint32_t>(command->menuItemCount());
  void* block = nullptr;
  if (const HostErr err = sAIBlock->AllocateBlock(pluginGlobalsSize(items), &block);
      err != 0 || block == nullptr) {
    static_cast<void>(
        releaseSuiteRow(gBasicSuite, {"AI Block Suite", 4, hostSuiteSlot(&sAIBlock)}));
    return err != 0 ? err : hosterr::kOutOfMemory;
  }
  // 4. Zeroed, stored, initial values.
  std::memset(block, 0, pluginGlobalsSize(items));
  auto* g = static_cast<PluginGlobals*>(block);
  message->globals = g;
  gContext.globals = g;
  g->preview = 1;
  g->dialogValues[2] = 1;
  g->commandItemCount = items;
  // 5. Preferences.
  readPreferences(*g);
  // 6. The dialog manager.
  QXDM::startup(message);
  g->frameworkState = 1;
  // 7. The suites the registrations need.
  static_cast<void>(acquireTyped("AI Action Manager Suite", 5, &sAIActionManager));
  if (!QXDM::started) return hosterr::kSuiteNotFound;
  static_cast<void>(acquireTyped("AI Filter Suite", 4, &sAIFilter));
  static_cast<void>(acquireTyped("AI Menu Suite", 11, &sAIMenu));
  static_cast<void>(acquireTyped("AI Live Effect Suite", 7, &sAILiveEffect));
  // 8. Notifiers.
  addNotifier(kAllStartedName, hostmsg::kAllPluginsStartedNotifier, g->allStartedNotifier);
  addNotifier(kDocumentOpenedName, kDocumentOpenedNotifier, g->documentOpenedNotifier);
  if (g->appStartedNotifier == nullptr)
    addNotifier(kAppStartedName, hostmsg::kApplicationStartedNotifier, g->appStartedNotifier);
  // 9. Menus, filter and live effect.
  registerMenus();
  // 10. The Separations panel, with the plug-in reference its drawing uses.
  if (gTables.createPanel != nullptr) gTables.createPanel(message->self);
  return 0;
}

HostErr shutdownPlugin(HostMessageData* message) {
  if (const EnvoyCommunicationSuite* envoy = envoy::envoySuite(); envoy != nullptr) {
    envoy->RemoveHandler(reinterpret_cast<const void*>(&handleCompanionMessage));
    gBasicSuite->ReleaseSuite(kEnvoySuiteName, kEnvoySuiteVersion);
    envoy::setEnvoySuite(nullptr);
  }
  if (gTables.destroyPanel != nullptr) gTables.destroyPanel();
  auto* g = static_cast<PluginGlobals*>(message->globals);
  if (g == nullptr) {
    QXDM::shutdown();
    releaseSuites();
    return 0;
  }
  static_cast<void>(acquireTyped("AI Preference Suite", 7, &sAIPreference));
  if (sAIPreference != nullptr) {
    sAIPreference->PutBooleanPreference(kPreferenceSection, "moreOptions", g->moreOptions != 0);
    sAIPreference->PutBooleanPreference(kPreferenceSection, "Preview", g->preview != 0);
  }
  if (!acquireTyped("AI Block Suite", 4, &sAIBlock)) {
    message->globals = nullptr;
    gContext.globals = nullptr;
    QXDM::shutdown();
    return hosterr::kSuiteNotFound;
  }
  forEachAdjuster(gTables.freeLists);
  for (BlockList* list :
       {&g->gradientCache, &g->secondPaintCache, &g->spotInks, &g->optionNames, &g->presetNames})
    freeList(*list);
  for (ScratchSlot& slot : g->scratch) {
    freeBlock(slot.block);
    slot.size = 0;
  }
  void* block = g;
  freeBlock(block);
  message->globals = nullptr;
  gContext.globals = nullptr;
  QXDM::shutdown();
  // The host takes the module's suites back when it stops.
  releaseSuites();
  return 0;
}

HostErr handleNotify(HostNotifierMessage* message) {
  PluginGlobals* g = gContext.globals;
  const HostNotifierHandle n = message->notifier;
  if (g != nullptr && n != nullptr) {
    // 1. Show all panels: the Separations panel shown or hidden by the data word.
    if (n == g->showAllNotifier) {
      if (gTables.showPanel != nullptr) gTables.showPanel(message->notifyData != nullptr);
      return 0;
    }
    // 2. Application started: the core plug-in's envoy, or the features withdrawn.
    if (n == g->appStartedNotifier) {
      const void* envoy = nullptr;
      if (gBasicSuite->AcquireSuite(kEnvoySuiteName, kEnvoySuiteVersion, &envoy) == 0 &&
          envoy != nullptr) {
        envoy::setEnvoySuite(static_cast<const EnvoyCommunicationSuite*>(envoy));
      } else {
        envoy::setEnvoySuite(nullptr);
        withdrawFeatures();
      }
    }
    // 3. All plug-ins started: the legacy effect and the companion's handler.
    if (n == g->allStartedNotifier) {
      registerLegacyEffect();
      if (const EnvoyCommunicationSuite* envoy = envoy::envoySuite(); envoy != nullptr)
        envoy->AddMessageHandler(&handleCompanionMessage);
    }
  }
  // 4. The dialog manager's own notifiers.
  QXDM::handleNotifier(message);
  // 5. The commands.
  for (SMenuAction* command : gTables.commands) {
    if (command == nullptr) continue;
    if (const HostErr r = command->notify(message); r != 0) return r;
  }
  return 0;
}

void withdrawFeatures() {
  for (SMenuAction* command : gTables.commands)
    if (command != nullptr) command->removeMenuItems();
  if (PluginGlobals* g = gContext.globals; g != nullptr) {
    g->filter = nullptr;
    if (sAILiveEffect != nullptr) g->liveEffect = nullptr;
  }
  for (qxadjust::SAdjustmentCore* adjuster : {gTables.filterAdjuster, gTables.runAdjuster})
    if (adjuster != nullptr) adjuster->restoreHandles(nullptr, nullptr);
  gContext.placed = nullptr;
}

HostErr pluginMain(const char* caller, const char* selector, void* message) noexcept {
  if (message == nullptr) return hosterr::kBadParameter;
  auto* data = static_cast<HostMessageData*>(message);
  gBasicSuite = data->basic;
  HostErr result = 0;
  try {
    if (same(caller, hostmsg::kAccess) && same(selector, hostmsg::kUnload))
      result = unloadPlugin(data);
    else if (same(caller, hostmsg::kAccess) && same(selector, hostmsg::kReload))
      result = reloadPlugin(data);
    else if (same(caller, hostmsg::kInterface) && same(selector, hostmsg::kStartup))
      result = startupPlugin(data);
    else if (same(caller, hostmsg::kInterface) && same(selector, hostmsg::kShutdown))
      result = shutdownPlugin(data);
    else if (same(caller, hostmsg::kInterface) && same(selector, hostmsg::kAbout))
      static_cast<void>(showHuefinderAbout());
    else if (same(caller, hostmsg::kFilter) && same(selector, hostmsg::kGetFilterParameters)) {
      gContext.filterMode = true;
      gContext.adjust.run.runningAsFilter = true;
      if (gTables.filterParameters != nullptr)
        result = gTables.filterParameters(static_cast<HostFilterMessage*>(message));
    } else if (same(caller, hostmsg::kFilter) && same(selector, hostmsg::kGoFilter)) {
      gContext.filterMode = true;
      gContext.adjust.run.runningAsFilter = true;
      if (gTables.filterGo != nullptr)
        result = gTables.filterGo(static_cast<HostFilterMessage*>(message));
    } else if (same(caller, hostmsg::kLiveEffect) && same(selector, hostmsg::kEditParameters)) {
      gContext.filterMode = false;
      gContext.adjust.run.runningAsFilter = false;
      if (gTables.editParameters != nullptr)
        result = gTables.editParameters(static_cast<HostLiveEffectEditParamMessage*>(message));
    } else if (same(caller, hostmsg::kLiveEffect) && same(selector, hostmsg::kGoLive)) {
      gContext.filterMode = false;
      gContext.adjust.run.runningAsFilter = false;
      if (gTables.goLive != nullptr)
        result = gTables.goLive(static_cast<HostLiveEffectGoMessage*>(message));
    } else if (same(caller, hostmsg::kLiveEffect) && same(selector, hostmsg::kConvertColorSpace)) {
      gContext.filterMode = false;
      gContext.adjust.run.runningAsFilter = false;
      result = colorSpaceStep(static_cast<HostLiveEffectConvertColorMessage*>(message));
    } else if (same(caller, kHostActionCaller) && same(selector, kHostDoAction)) {
      if (gTables.doAction != nullptr)
        result = gTables.doAction(static_cast<HostDoActionMessage*>(message));
    } else if (same(caller, hostmsg::kMenu) && same(selector, hostmsg::kGo)) {
      result = handleMenuGo(static_cast<HostMenuItemMessage*>(message));
    } else if (same(caller, hostmsg::kMenu) && same(selector, hostmsg::kUpdate)) {
      if (SMenuAction* command =
              findMenuCommand(static_cast<HostMenuItemMessage*>(message)->menuItem))
        static_cast<void>(command->updateMenuItems());
    } else if (same(caller, hostmsg::kNotifier) && same(selector, hostmsg::kNotify)) {
      result = handleNotify(static_cast<HostNotifierMessage*>(message));
    }
  } catch (...) {
    result = hosterr::kCantHappen;
  }
  return result == hosterr::kNotHandled ? 0 : result;
}

}  // namespace huefinder
