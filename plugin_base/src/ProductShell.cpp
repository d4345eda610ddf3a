#include "plugin_base/ProductShell.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "QXDM/ADMSuites.h"
#include "eve/Layout.h"
#include "host/AIError.h"
#include "host/MeshSuites.h"
#include "host/Notifiers.h"
#include "plugin_base/Envoy.h"
#include "plugin_base/HelpLinks.h"
#include "plugin_base/HostNames.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/HostUIHelpers.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/TextHelpers.h"

namespace pluginbase {

namespace {

// A host string for a fixed text; the host's refusal is thrown.
HostString hostText(const char* text) { return HostString::fromPlatform(text); }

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

// Runs an entry when it is filled; "not handled" otherwise.
template <class F, class... Args>
HostErr callEntry(const F& entry, Args&&... args) {
  if (!entry) return hosterr::kNotHandled;
  return entry(std::forward<Args>(args)...);
}

struct SharedGroupRow {
  const char* hostGroup;
  const char* group;
  const char* text;
};
constexpr SharedGroupRow kSharedGroupRows[] = {
    {"About", kAboutGroup, "About Brivel Graphics Plugins"},
    {"Tool Palettes", kWindowGroup, "Brivel Graphics"},
    {"Help Menu", kLearnGroup, "Brivel Graphics Learn"},
};
// The shared groups are sub-menus of the host's groups (group options 1); an item's own
// sub-menu has options 0.
constexpr int32_t kSharedGroupOptions = 1, kItemSubGroupOptions = 0;

// The Window-menu items that show and hide every panel of the suite.
constexpr const char* kShowAllItem = "QX Window Menu Show All Item";
constexpr const char* kHideAllItem = "QX Window Menu Hide All Item";
constexpr const char* kWindowSeparatorItem = "QX Window Menu Separator";

constexpr int32_t kAnnotatorOptions = 4;
constexpr int32_t kPanelStyle = 3;  // floating tabbed panel hosted by the host

constexpr std::pair<const char*, int32_t> kApplicationSuites[] = {
    {HostPaintStyleSuite::kName, HostPaintStyleSuite::kVersion},
    {HostArtConverterSuite::kName, HostArtConverterSuite::kVersion},
    {HostDocumentViewSuite::kName, HostDocumentViewSuite::kVersion},
    {HostAnnotatorDrawerSuite::kName, HostAnnotatorDrawerSuite::kVersion},
    {HostDocumentViewSuite15::kName, HostDocumentViewSuite15::kVersion},
    {HostAnnotatorDrawerSuite8::kName, HostAnnotatorDrawerSuite8::kVersion},
};
static_assert(std::size(kApplicationSuites) == static_cast<size_t>(ApplicationSuite::Count));

// Whether another product's core-missing warning waits in a timer of the host already
// (the products that do not hear the announcement see it there).
bool warningPendingElsewhere() {
  int32_t count = 0;
  if (sAITimer == nullptr || sAITimer->CountTimers(&count) != 0) return false;
  for (int32_t i = 0; i < count; ++i) {
    HostTimerHandle timer = nullptr;
    const char* name = nullptr;
    if (sAITimer->GetNthTimer(i, &timer) == 0 && sAITimer->GetTimerName(timer, &name) == 0 &&
        (sameName(name, kHubWarningTimerName) || sameName(name, kUnifiedWarningTimerName)))
      return true;
  }
  return false;
}

// The user's decimal separator: the second character of 1.75 as the host writes it.
char readDecimalSeparator() {
  if (sAIUser == nullptr || sAIUnicodeString == nullptr) return '.';
  try {
    HostString text = hostText("");
    if (sAIUser->RealToString(1.75, 2, text.get()) != 0) return '.';
    const char16_t* units = nullptr;
    int32_t length = 0;
    if (sAIUnicodeString->GetUTF16(text.get(), &units, &length) != 0 || length < 2) return '.';
    char platform[8] = {};
    if (toPlatformText(units, platform, sizeof platform) < 2) return '.';
    return platform[1];
  } catch (const ai::Error&) {
    return '.';
  }
}

// The panels' initialisation procedure: the dialog manager calls a plain function, which
// finds the panel's row through the dialog's user data.
ADMErr buildPanel(ADMDialogRef dialog) {
  const auto* row = reinterpret_cast<const PanelRow*>(admDialogSuite->GetUserData(dialog));
  return row != nullptr && row->build ? row->build(dialog) : hosterr::kNotHandled;
}

template <class Row, class Handle>
Row* rowOf(std::vector<Row>& rows, Handle Row::*member, Handle handle) {
  if (handle == nullptr) return nullptr;
  for (Row& row : rows)
    if (row.*member == handle) return &row;
  return nullptr;
}

}  // namespace

ProductShell* productShell() { return static_cast<ProductShell*>(gPlugin); }

ProductShell::ProductShell(HostPluginRef plugin, ProductRows product)
    : Plugin(plugin), product_(product) {
  std::snprintf(pluginName, sizeof pluginName, "%s", product_.about.name);
  hubWarning_ = {kHubWarningTimerName, kWarningTimerPeriod, [this]() -> HostErr {
                   if (hubWarningShown_) return 0;
                   hubWarningShown_ = true;
                   return runModal("QXHubWarningDLOG", kHubWarningLayout, nullptr);
                 }};
}

ProductShell::~ProductShell() = default;

// ---------------------------------------------------------------- life

HostErr ProductShell::startup(HostMessageData* message) {
  // The dialog manager, the process-wide pointer, the suite set, the name, the
  // application-started notifier and the base's feature steps.
  if (HostErr err = Plugin::startup(message)) return err;
  decimalSeparator_ = readDecimalSeparator();
  beforeRegistration();
  if (HostErr err = checkBindings(message)) return err;
  static_cast<void>(registerRows());  // a failed registration leaves the rest unmade
  afterRegistration();
  return 0;
}

// ---------------------------------------------------------------- the bindings

void BindingCheck::hooks(const std::string& where, const HookSet& set) {
  for (std::string& name : set.unboundHooks(where + ".")) unbound_.push_back(std::move(name));
}

std::vector<std::string> ProductShell::unboundHandlers() {
  BindingCheck check;
  const auto need = [&check](bool bound, const char* kind, const char* name) {
    if (!bound) check.unbound(std::string(kind) + " " + (name != nullptr ? name : "(unnamed)"));
  };
  for (const LiveEffectRow& row : liveEffects) {
    need(static_cast<bool>(row.edit), "live effect edit", row.name);
    need(static_cast<bool>(row.render), "live effect render", row.name);
  }
  for (const MenuRow& row : menuRows)
    need(row.subGroup != nullptr || (row.options & kMenuSeparator) != 0 ||
             static_cast<bool>(row.go),
         "menu item", row.key);
  // The shell answers its own notifiers (notify); a product's `notified` step hears the rest.
  constexpr const char* kShellNotifiers[] = {
      suitenotifier::kShowAllPanels, host::notifier::kUIBrightnessChanged,
      host::notifier::kAllPlugInsStarted, suitenotifier::kWarningShown,
      host::notifier::kApplicationShutdown};
  for (const NotifierRow& row : notifierRows) {
    bool shells = false;
    for (const char* type : kShellNotifiers) shells = shells || sameName(row.type, type);
    need(shells || hearsEveryNotifier() || row.noReactionBecause != nullptr ||
             static_cast<bool>(row.react),
         "notifier", row.type);
  }
  for (const AnnotatorRow& row : annotators)
    need(static_cast<bool>(row.draw), "annotator", row.name);
  for (const ToolRow& row : tools)
    need(row.mouseDown || row.mouseDrag || row.mouseUp || row.trackCursor, "tool", row.name);
  for (const PanelRow& row : panels) need(static_cast<bool>(row.build), "panel", row.name);
  for (const TimerRow& row : timers) need(static_cast<bool>(row.go), "timer", row.name);
  for (const ActionRow& row : actions) need(static_cast<bool>(row.play), "action", row.event);
  listHooks(check);
  return check.unbound();
}

namespace {

// A debug build, or a build run with QX_STRICT_BINDINGS=1, refuses to start unbound.
bool strictBindings() {
#ifndef NDEBUG
  return true;
#else
  const char* value = std::getenv("QX_STRICT_BINDINGS");
  return value != nullptr && std::strcmp(value, "1") == 0;
#endif
}

}  // namespace

HostErr ProductShell::checkBindings(HostMessageData* message) {
  const std::vector<std::string> unbound = unboundHandlers();
  if (unbound.empty()) return 0;
  std::string text = std::string(product_.about.name) + ": unbound at start-up:";
  for (const std::string& name : unbound) text += " " + name + ";";
  text.pop_back();
  std::fprintf(stderr, "%s\n", text.c_str());
  if (!strictBindings()) return 0;
  if (sAIUser != nullptr) {
    std::u16string wide;
    for (unsigned char c : text) wide.push_back(c < 0x80 ? char16_t(c) : u'?');
    static_cast<void>(sAIUser->ErrorAlert(wide.c_str()));
  }
  static_cast<void>(Plugin::shutdown(message));
  return hosterr::kCantHappen;
}

HostErr ProductShell::shutdown(HostMessageData* message) {
  const HostErr stopped = stopping();
  for (PanelRow& panel : panels) {
    if (panel.dialog != nullptr) admDialogSuite->Destroy(panel.dialog);
    panel.dialog = nullptr;
  }
  panelsDestroyed();
  if (cursorManager_ != nullptr && sAIUser != nullptr)
    sAIUser->DisposeCursorResourceMgr(cursorManager_);
  cursorManager_ = nullptr;
  for (size_t i = 0; i < applicationSuites_.size(); ++i) {
    if (applicationSuites_[i] == nullptr) continue;
    gBasicSuite->ReleaseSuite(kApplicationSuites[i].first, kApplicationSuites[i].second);
    applicationSuites_[i] = nullptr;
  }
  if (envoy::envoySuite() != nullptr) {
    if (product_.companionHandler != nullptr)
      envoy::envoySuite()->RemoveHandler(reinterpret_cast<const void*>(product_.companionHandler));
    gBasicSuite->ReleaseSuite(kEnvoySuiteName, kEnvoySuiteVersion);
    envoy::setEnvoySuite(nullptr);
  }
  // The suite set, the process-wide pointer and the dialog manager, last.
  static_cast<void>(Plugin::shutdown(message));
  return stopped;
}

void ProductShell::startApplication() {
  // The core plug-in publishes the envoy suite; without it the warning is shown once,
  // from a timer.
  const void* envoy = nullptr;
  if (gBasicSuite->AcquireSuite(kEnvoySuiteName, kEnvoySuiteVersion, &envoy) == 0 && envoy) {
    envoy::setEnvoySuite(static_cast<const EnvoyCommunicationSuite*>(envoy));
  } else {
    if (envoy == nullptr) envoy::setEnvoySuite(nullptr);
    if (coreMissing() && !hubWarningShown_ && !warningAnnounced_ && !warningPendingElsewhere()) {
      announcing_ = true;
      sAINotifier->Notify(suitenotifier::kWarningShown, nullptr);
      announcing_ = false;
      startTimer(hubWarning_);
    }
  }
  for (size_t i = 0; i < applicationSuites_.size(); ++i) {
    if (applicationSuites_[i] != nullptr) continue;
    const void* procs = nullptr;
    if (gBasicSuite->AcquireSuite(kApplicationSuites[i].first, kApplicationSuites[i].second,
                                  &procs) == 0)
      applicationSuites_[i] = procs;
  }
  if (sAIUser != nullptr && cursorManager_ == nullptr)
    sAIUser->CreateCursorResourceMgr(pluginRef, &cursorManager_);
}

HostLiveEffectHandle ProductShell::findLiveEffect(const char* name) {
  int32_t count = 0;
  if (sAILiveEffect == nullptr || sAILiveEffect->CountLiveEffects(&count) != 0) return nullptr;
  for (int32_t i = 0; i < count; ++i) {
    HostLiveEffectHandle effect = nullptr;
    const char* effectName = nullptr;
    if (sAILiveEffect->GetNthLiveEffect(i, &effect) == 0 &&
        sAILiveEffect->GetLiveEffectName(effect, &effectName) == 0 && sameName(effectName, name))
      return effect;
  }
  return nullptr;
}

void ProductShell::startTimer(TimerRow& row) {
  if (sAITimer == nullptr) return;
  // A pending timer is used again: a second start adds no timer of its own.
  if (row.handle != nullptr) {
    sAITimer->SetTimerActive(row.handle, 1);
    return;
  }
  sAITimer->AddTimer(pluginRef, row.name, row.period, &row.handle);
}

HostErr ProductShell::runModal(const char* name, int32_t layout,
                               const std::function<ADMErr(ADMDialogRef)>& init) {
  const int32_t result = Eve::runModalLayout(pluginRef, name, layout, init);
  return result < 0 ? hosterr::kCantHappen : 0;
}


// ---------------------------------------------------------------- registrations

// A kind of row the product has none of needs no suite of its own.
HostErr ProductShell::registerRows() {
  using Step = HostErr (ProductShell::*)();
  if (product_.effectsAfterNotifiers) {
    for (Step step :
         {&ProductShell::addMenuItems, &ProductShell::addNotifiers, &ProductShell::addLiveEffects})
      if (HostErr err = (this->*step)()) return err;
  } else {
    static_cast<void>(addLiveEffects());  // an effect the host refuses is left out
    if (HostErr err = addMenuItems()) return err;
    if (HostErr err = addNotifiers()) return err;
  }
  // Each step needs the ones before it: the first failure ends the registration.
  for (Step step : {&ProductShell::addAnnotators, &ProductShell::addTimers, &ProductShell::addTools,
                    &ProductShell::addActions, &ProductShell::addPanels})
    if (HostErr err = (this->*step)()) return err;
  return 0;
}

HostErr ProductShell::addLiveEffects() {
  if (liveEffects.empty()) return 0;
  if (sAILiveEffect == nullptr) return hosterr::kSuiteNotFound;
  for (LiveEffectRow& row : liveEffects) {
    const HostLiveEffectData data{pluginRef, row.name, row.title, 1, 0, row.inputMask, row.flags};
    if (HostErr err = sAILiveEffect->AddLiveEffect(&data, &row.handle)) return err;
    const char* key = row.menuKey != nullptr ? row.menuKey : row.menuText;
    if (HostErr err = sAILiveEffect->AddLiveEffectMenuItem(row.handle, key, product_.effectCategory,
                                                           row.menuText, &row.menuItem))
      return err;
    // Enabled while a document is open. The headless host keeps its Effect-menu items apart
    // from the menu suite's and refuses this; the effect stays registered.
    sAIMenu->UpdateMenuItemAutomatically(row.menuItem, kHostAutoEnable, 0, 0, 0, 0,
                                         kHostIfDocumentOpen, 0);
  }
  return 0;
}

HostErr ProductShell::addMenuItems() {
  if (sAIMenu == nullptr) return hosterr::kSuiteNotFound;
  return guarded([&] {
    auto add = [&](const char* group, const char* key, const char* text, int32_t options) {
      HostMenuItemHandle item = nullptr;
      throwIf(sAIMenu->AddMenuItem(pluginRef, key, group, hostText(text).get(), options, &item));
      return item;
    };
    auto addRow = [&](MenuRow& row) {
      if (row.ownGroupOptions >= 0) {
        HostMenuGroup group = nullptr;
        throwIf(sAIMenu->AddMenuGroup(row.group, row.ownGroupOptions, &group));
      }
      row.handle = add(row.group, row.key, row.text, row.options);
      if (row.autoEnable)
        throwIf(sAIMenu->UpdateMenuItemAutomatically(
            row.handle, kHostAutoEnable, 0, 0, row.autoEnable->selected,
            row.autoEnable->notSelected, row.autoEnable->ifTrue, 0));
      else if (row.autoObjectMask >= 0)
        throwIf(sAIMenu->UpdateMenuItemAutomatically(
            row.handle, kHostAutoEnable, 0, 0, row.autoObjectMask, 0, kHostIfDocumentOpen, 0));
      if (row.subGroup != nullptr) {
        HostMenuGroup group = nullptr;
        throwIf(
            sAIMenu->AddMenuGroupAsSubMenu(row.subGroup, kItemSubGroupOptions, row.handle, &group));
      }
    };
    // The maker's shared groups: made by the first product of the suite that starts.
    for (const SharedGroupRow& shared : kSharedGroupRows) {
      bool exists = false;
      throwIf(isMenuGroupRegistered(shared.group, exists));
      if (!exists) {
        HostMenuItemHandle item = nullptr;
        throwIf(sAIMenu->AddMenuItem(pluginRef, shared.group, shared.hostGroup,
                                     hostText(shared.text).get(), 0, &item));
        HostMenuGroup group = nullptr;
        throwIf(sAIMenu->AddMenuGroupAsSubMenu(shared.group, kSharedGroupOptions, item, &group));
      }
      for (MenuRow& row : menuRows)
        if (row.afterSharedGroup != nullptr && sameName(row.afterSharedGroup, shared.group))
          addRow(row);
    }
    if (product_.aboutKey != nullptr)
      aboutItem_ = add(kAboutGroup, product_.aboutKey, product_.aboutText, 0);
    if (product_.learnKey != nullptr)
      learnItem_ = add(kLearnGroup, product_.learnKey, product_.learnText, 0);
    for (PanelRow& panel : panels)
      panel.menuItem = add(kWindowGroup, panel.menuKey, panel.menuText, kMenuWantsUpdate);
    for (MenuRow& row : menuRows)
      if (row.afterSharedGroup == nullptr) addRow(row);
  });
}

HostErr ProductShell::addNotifiers() {
  // The suite-wide reactions need their notifiers even where the product has none of its
  // own on them.
  for (const char* shared :
       {suitenotifier::kShowAllPanels, host::notifier::kUIBrightnessChanged,
        host::notifier::kAllPlugInsStarted, host::notifier::kApplicationShutdown}) {
    bool listed = false;
    for (const NotifierRow& row : notifierRows) listed = listed || sameName(row.type, shared);
    if (!listed) notifierRows.push_back({shared, nullptr});
  }
  for (NotifierRow& row : notifierRows)
    if (HostErr err = sAINotifier->AddNotifier(
            pluginRef, row.owner != nullptr ? row.owner : product_.notifierOwner, row.type,
            &row.handle))
      return err;
  return 0;
}

HostErr ProductShell::addAnnotators() {
  if (annotators.empty()) return 0;
  if (sAIAnnotator == nullptr) return hosterr::kSuiteNotFound;
  return guarded([&] {
    for (AnnotatorRow& row : annotators) {
      throwIf(sAIAnnotator->AddAnnotator(pluginRef, row.name, &row.handle));
      throwIf(sAIAnnotator->SetAnnotatorOptions(row.handle, kAnnotatorOptions));
      throwIf(sAIAnnotator->SetAnnotatorActive(row.handle, row.activeAtStart));
    }
  });
}

HostErr ProductShell::addTimers() {
  for (TimerRow& row : timers) {
    if (!row.madeAtStartup) continue;
    if (sAITimer == nullptr) return hosterr::kSuiteNotFound;
    if (HostErr err = sAITimer->AddTimer(pluginRef, row.name, row.period, &row.handle)) return err;
    // Its first start activates it.
    if (HostErr err = sAITimer->SetTimerActive(row.handle, 0)) return err;
  }
  return 0;
}

HostErr ProductShell::addTools() {
  if (tools.empty()) return 0;
  if (sAITool == nullptr) return hosterr::kSuiteNotFound;
  return guarded([&] {
    // By default the first tool opens a group of the toolbox and the others join it; a row
    // may name an earlier row's group or toolset, or open its own.
    // Only the tools that others join are asked for their number.
    std::vector<bool> joined(tools.size(), false);
    joined.front() = true;
    for (const ToolRow& row : tools)
      for (int32_t where : {row.group, row.toolset})
        if (where >= 0) joined.at(static_cast<size_t>(where)) = true;
    std::vector<int32_t> numbers(tools.size(), kHostNewToolGroup);
    auto place = [&](size_t index, int32_t where) {
      if (where == kToolOpensNew || index == 0) return kHostNewToolGroup;
      return numbers.at(where == kToolJoinsFirst ? 0 : static_cast<size_t>(where));
    };
    for (size_t i = 0; i < tools.size(); ++i) {
      ToolRow& row = tools[i];
      const char* title = row.title != nullptr ? row.title : row.name;
      const HostAddToolData data{title,
                                 row.tooltip != nullptr ? row.tooltip : title,
                                 row.icon,
                                 row.darkIcon,
                                 place(i, row.group),
                                 place(i, row.toolset)};
      throwIf(sAITool->AddTool(pluginRef, row.name, &data, row.options, &row.handle));
      if (joined[i]) throwIf(sAITool->GetToolNumberFromHandle(row.handle, &numbers[i]));
      if (row.infoVars != nullptr) throwIf(sAITool->SetToolInfoVars(row.handle, row.infoVars));
    }
  });
}

HostErr ProductShell::addActions() {
  if (sAIActionManager == nullptr || pluginRef == nullptr) return 0;
  HostErr last = 0;
  for (const ActionRow& row : actions) {
    HostActionParamType type = nullptr;
    HostErr err = sAIActionManager->NewActionParamType(&type);
    for (const ActionKey& key : row.keys) {
      if (err != 0 || key.key == 0) break;
      err = sAIActionManager->SetTypeKey(type, key.key, key.label, key.type, key.shown);
    }
    if (err == 0)
      err = sAIActionManager->RegisterActionEvent(row.event, row.localized, 1, 0, nullptr,
                                                  pluginRef, nullptr, type);
    if (type != nullptr) sAIActionManager->DeleteActionParamType(type);
    if (err != 0 && !product_.registerEveryAction) return err;
    last = err;
  }
  return last;
}

HostErr ProductShell::addPanels() {
  bool failed = false;
  for (PanelRow& row : panels) {
    // A panel whose part is not in the module is not made.
    row.dialog =
        row.build ? admDialogSuite->Create(pluginRef, row.name, row.layout, kPanelStyle, buildPanel,
                                           reinterpret_cast<intptr_t>(&row), row.options)
                  : nullptr;
    if (row.dialog == nullptr) {
      if (row.stopsOnFailure) return hosterr::kCantHappen;
      failed = true;
    }
  }
  return failed ? hosterr::kCantHappen : 0;
}

// ---------------------------------------------------------------- lookup

LiveEffectRow* ProductShell::liveEffectOf(HostLiveEffectHandle handle) {
  return rowOf(liveEffects, &LiveEffectRow::handle, handle);
}
ToolRow* ProductShell::toolOf(HostToolHandle handle) {
  return rowOf(tools, &ToolRow::handle, handle);
}
AnnotatorRow* ProductShell::annotatorOf(HostAnnotatorHandle handle) {
  return rowOf(annotators, &AnnotatorRow::handle, handle);
}
NotifierRow* ProductShell::notifierOf(HostNotifierHandle handle) {
  return rowOf(notifierRows, &NotifierRow::handle, handle);
}
PanelRow* ProductShell::panelNamed(const char* name) {
  for (PanelRow& row : panels)
    if (sameName(row.name, name)) return &row;
  return nullptr;
}

// ---------------------------------------------------------------- notifications

void ProductShell::showAllPanels(const HostNotifierMessage& m) {
  int32_t show = 0;
  if (m.notifyData != nullptr) std::memcpy(&show, m.notifyData, sizeof show);
  for (PanelRow& panel : panels)
    if (panel.dialog != nullptr && !panel.apartFromShowAll)
      admDialogSuite->Show(panel.dialog, show != 0);
}

void ProductShell::refreshPanelIcons() {
  for (PanelRow& panel : panels) {
    if (panel.dialog == nullptr) continue;
    const int32_t id = banners_ ? panel.bannerPicture : panel.plainPicture;
    // The host panel keeps the icon's ids; the picture is ours.
    if (ADMIconRef icon = admIconSuite->GetFromResource(pluginRef, nullptr, id, 0)) {
      admDialogSuite->SetPanelIcon(panel.dialog, 0, icon, 0);
      admImageSuite->Destroy(icon);
    }
  }
}

void ProductShell::allPluginsStarted() {
  if (const EnvoyCommunicationSuite* envoy = envoy::envoySuite();
      envoy != nullptr && product_.companionHandler != nullptr)
    envoy->AddMessageHandler(product_.companionHandler);

  // The Window-menu items that show and hide every panel of the suite: made once, by the
  // first product that gets here. They sort last by their made-up texts, then show their
  // own.
  bool exists = false;
  if (!product_.makesShowHideItems) return;
  if (isMenuItemRegistered(kShowAllItem, exists) != 0 || exists) return;
  auto add = [&](const char* key, const char* text, int32_t options) {
    HostMenuItemHandle item = nullptr;
    throwIf(
        sAIMenu->AddMenuItem(pluginRef, key, kWindowGroup, hostText(text).get(), options, &item));
    return item;
  };
  add(kWindowSeparatorItem, "", kMenuSeparator);
  showAllItem_ = add(kShowAllItem, "ZZZShow All", 0);
  throwIf(sAIMenu->SetItemText(showAllItem_, hostText("Show All").get()));
  hideAllItem_ = add(kHideAllItem, "ZZZZHide All", 0);
  throwIf(sAIMenu->SetItemText(hideAllItem_, hostText("Hide All").get()));
}

HostErr ProductShell::notify(HostMessageData* message) {
  const auto& m = *reinterpret_cast<const HostNotifierMessage*>(message);
  if (sameName(m.type, host::notifier::kApplicationStarted)) {
    startApplication();
    applicationStarted();
  } else {
    NotifierRow* row = notifierOf(m.notifier);
    if (row == nullptr) return 0;
    // The product's reaction first, then what the whole suite does on the notifier.
    if (row->react) row->react(m);
    if (sameName(row->type, suitenotifier::kShowAllPanels)) showAllPanels(m);
    else if (sameName(row->type, host::notifier::kUIBrightnessChanged)) refreshPanelIcons();
    else if (sameName(row->type, host::notifier::kAllPlugInsStarted)) allPluginsStarted();
    else if (sameName(row->type, suitenotifier::kWarningShown))
      warningAnnounced_ = warningAnnounced_ || !announcing_;
    else if (sameName(row->type, host::notifier::kApplicationShutdown) &&
             cursorManager_ != nullptr && sAIUser != nullptr) {
      sAIUser->DisposeCursorResourceMgr(cursorManager_);
      cursorManager_ = nullptr;
    }
  }
  notified(m.type);
  return 0;
}

// ---------------------------------------------------------------- menus

HostErr ProductShell::goMenuItem(HostMessageData* message) {
  const HostMenuItemHandle item = reinterpret_cast<HostMenuItemMessage*>(message)->menuItem;
  if (item == nullptr) return 0;
  // A panel's item shows the panel, or hides it while it shows.
  for (PanelRow& panel : panels)
    if (panel.menuItem == item) {
      if (panel.dialog == nullptr) return hosterr::kNotHandled;
      if (admDialogSuite->IsVisible(panel.dialog)) admDialogSuite->Show(panel.dialog, 0);
      else showPanel(panel);
      return 0;
    }
  if (item == aboutItem_) {
    showAboutBox(pluginRef, product_.about);
    return 0;
  }
  if (item == learnItem_) {
    showHelpTopic(product_.about.learnTopic);
    if (product_.learnPage != nullptr) openUrl(product_.learnPage);
    return 0;
  }
  if (item == showAllItem_ || item == hideAllItem_) {
    int32_t show = 1;
    sAINotifier->Notify(suitenotifier::kShowAllPanels, item == showAllItem_ ? &show : nullptr);
    return 0;
  }
  for (MenuRow& row : menuRows)
    if (row.handle == item) return row.go ? row.go() : 0;
  return 0;
}

HostErr ProductShell::updateMenuItem(HostMessageData*) {
  for (PanelRow& panel : panels)
    if (panel.menuItem != nullptr)
      sAIMenu->CheckItem(panel.menuItem,
                         panel.dialog != nullptr && admDialogSuite->IsVisible(panel.dialog));
  return 0;
}

// ---------------------------------------------------------------- tools and annotators

template <class Entry>
HostErr ProductShell::toolEvent(HostMessageData* message, Entry entry) {
  auto& m = *reinterpret_cast<HostToolMessage*>(message);
  ToolRow* row = toolOf(m.tool);
  return row != nullptr ? entry(*row, m) : 0;
}

HostErr ProductShell::editTool(HostMessageData* message) {
  return toolEvent(message, [](ToolRow& r, HostToolMessage&) { return callEntry(r.editOptions); });
}
HostErr ProductShell::trackToolCursor(HostMessageData* message) {
  return toolEvent(message,
                   [](ToolRow& r, HostToolMessage& m) { return callEntry(r.trackCursor, m); });
}
HostErr ProductShell::toolMouseDown(HostMessageData* message) {
  return toolEvent(message,
                   [](ToolRow& r, HostToolMessage& m) { return callEntry(r.mouseDown, m); });
}
HostErr ProductShell::toolMouseDrag(HostMessageData* message) {
  return toolEvent(message,
                   [](ToolRow& r, HostToolMessage& m) { return callEntry(r.mouseDrag, m); });
}
HostErr ProductShell::toolMouseUp(HostMessageData* message) {
  return toolEvent(message, [](ToolRow& r, HostToolMessage& m) { return callEntry(r.mouseUp, m); });
}
HostErr ProductShell::selectTool(HostMessageData* message) {
  return toolEvent(message, [](ToolRow& r, HostToolMessage&) {
    r.isSelected = true;
    if (r.selected) r.selected();
    return HostErr{0};
  });
}
HostErr ProductShell::deselectTool(HostMessageData* message) {
  return toolEvent(message, [](ToolRow& r, HostToolMessage&) {
    r.isSelected = false;
    if (r.deselected) r.deselected();
    return HostErr{0};
  });
}
HostErr ProductShell::decreaseDiameter(HostMessageData* message) {
  return toolEvent(message, [](ToolRow& r, HostToolMessage&) { return callEntry(r.step, false); });
}
HostErr ProductShell::increaseDiameter(HostMessageData* message) {
  return toolEvent(message, [](ToolRow& r, HostToolMessage&) { return callEntry(r.step, true); });
}

HostErr ProductShell::drawAnnotation(HostMessageData* message) {
  auto& m = *reinterpret_cast<HostAnnotatorMessage*>(message);
  AnnotatorRow* row = annotatorOf(m.annotator);
  return row != nullptr ? callEntry(row->draw, m) : 0;
}

HostErr ProductShell::invalidateAnnotation(HostMessageData* message) {
  auto& m = *reinterpret_cast<HostAnnotatorMessage*>(message);
  AnnotatorRow* row = annotatorOf(m.annotator);
  if (row != nullptr && row->invalidate) row->invalidate(m);
  return 0;
}

// ---------------------------------------------------------------- live effects

HostErr ProductShell::editLiveEffectParameters(HostMessageData* message) {
  auto& m = *reinterpret_cast<HostLiveEffectEditParamMessage*>(message);
  LiveEffectRow* row = liveEffectOf(m.effect);
  if (row == nullptr) return 0;
  if (m.isNewInstance && row->newInstanceTopic != nullptr) showHelpTopic(row->newInstanceTopic);
  return callEntry(row->edit, m);
}

HostErr ProductShell::goLiveEffect(HostMessageData* message) {
  auto& m = *reinterpret_cast<HostLiveEffectGoMessage*>(message);
  LiveEffectRow* row = liveEffectOf(m.effect);
  if (row == nullptr) return 0;
  if (!row->render) return hosterr::kNotHandled;
  static_cast<void>(row->render(m));  // the render's own outcome is not the message's
  return 0;
}

template <class Message>
HostErr ProductShell::effectEvent(HostMessageData* message,
                                  std::function<HostErr(Message&)> LiveEffectRow::*entry) {
  auto& m = *reinterpret_cast<Message*>(message);
  LiveEffectRow* row = liveEffectOf(m.effect);
  return row != nullptr ? callEntry(row->*entry, m) : 0;
}

HostErr ProductShell::interpolateLiveEffectParameters(HostMessageData* message) {
  return effectEvent(message, &LiveEffectRow::interpolate);
}

HostErr ProductShell::scaleLiveEffectParameters(HostMessageData* message) {
  return effectEvent(message, &LiveEffectRow::scale);
}

HostErr ProductShell::adjustLiveEffectColors(HostMessageData* message) {
  auto& m = *reinterpret_cast<HostLiveEffectAdjustColorsMessage*>(message);
  LiveEffectRow* row = liveEffectOf(m.effect);
  // An effect without colours has nothing to adjust.
  if (row == nullptr || m.adjust == nullptr || !row->adjustColors) return 0;
  return row->adjustColors(m);
}

// ---------------------------------------------------------------- timers and workspaces

HostErr ProductShell::goTimer(HostMessageData* message) {
  const HostTimerHandle timer = reinterpret_cast<HostTimerMessage*>(message)->timer;
  if (timer == nullptr) return 0;
  auto fire = [](TimerRow& row) {
    sAITimer->SetTimerActive(row.handle, 0);
    return row.go ? row.go() : 0;
  };
  if (timer == hubWarning_.handle) return fire(hubWarning_);
  for (TimerRow& row : timers)
    if (row.handle == timer) return fire(row);
  return 0;
}

// The row of the event the host plays back; a message for no event of the product's is
// answered as the plug-in base answers it.
HostErr ProductShell::doAction(HostMessageData* message) {
  auto* m = reinterpret_cast<HostDoActionMessage*>(message);
  if (m != nullptr)
    for (ActionRow& row : actions)
      if (sameName(row.event, m->eventName)) return row.play ? row.play(*m) : hosterr::kNotHandled;
  return Plugin::doAction(message);
}

HostErr ProductShell::workspaceEvent(
    HostMessageData* message,
    std::function<HostErr(const HostWorkspaceMessage&)> PanelRow::*entry) {
  const auto& m = *reinterpret_cast<HostWorkspaceMessage*>(message);
  PanelRow* row = panelNamed(m.dialogName);
  return row != nullptr && row->*entry ? (row->*entry)(m) : 0;
}

HostErr ProductShell::writeWorkspace(HostMessageData* message) {
  return workspaceEvent(message, &PanelRow::writeWorkspace);
}
HostErr ProductShell::restoreWorkspace(HostMessageData* message) {
  return workspaceEvent(message, &PanelRow::restoreWorkspace);
}
HostErr ProductShell::defaultWorkspace(HostMessageData* message) {
  return workspaceEvent(message, &PanelRow::defaultWorkspace);
}

}  // namespace pluginbase
