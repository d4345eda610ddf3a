#include "guidlet/shell/GuidletPlugin.h"

#include <cstring>

#include "QXDM/ADMSuites.h"
#include "guidlet/shell/ShellSuites.h"
#include "host/AIError.h"
#include "host/Notifiers.h"
#include "plugin_base/HelpLinks.h"
#include "plugin_base/HostNames.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/HostUIHelpers.h"
#include "products/shared/CompanionMessages.h"
#include "products/shared/makerhelpers/WebPages.h"

namespace guidlet {

namespace {

namespace notifier = host::notifier;

constexpr int32_t kAboutLayout = 16100;
constexpr const char* kVersion = "2.0.1";

// The maker's Support item, made by the first product that does not find it.
constexpr const char* kSupportItem = "com.brivelgraphics.helpnew";

}  // namespace

GuidletPlugin* plugin() { return static_cast<GuidletPlugin*>(pluginbase::productShell()); }

void sendDocsRequest(const std::string& topic) {
  qxshared::sendDocsRequest(kProductIdentifier, topic, qxshared::CommandForm::Array);
}

GuidletPlugin::GuidletPlugin(HostPluginRef plugin, const std::vector<InstallPart>& parts)
    : ProductShell(plugin, {.about = {"Guidlet", kVersion, kProductTopic, kLearnPage, kAboutLayout},
                            .notifierOwner = kNotifierOwner,
                            .learnKey = "Guidlet Learn Menu Item",
                            .learnText = "Learn Guidlet...",
                            .learnPage = kLearnPage,
                            .companionHandler = handleCompanionMessage,
                            .makesShowHideItems = false}) {
  addNotifierRows();
  // The About item comes right after the maker's Learn group is there, before the Learn
  // item and the panel's item; its box is the dialogs part's (picture and version of its
  // own).
  menuRows.push_back({.group = pluginbase::kAboutGroup,
                      .key = "Guidlet About Menu Item",
                      .text = "Guidlet...",
                      .go = [this]() -> HostErr {
                        if (hooks.showAbout) hooks.showAbout();
                        return 0;
                      },
                      .afterSharedGroup = pluginbase::kLearnGroup});
  for (InstallPart install : parts) install(*this);
}

ADMDialogRef GuidletPlugin::panelDialog() const {
  return panels.empty() ? nullptr : panels.front().dialog;
}

bool GuidletPlugin::darkInterface() const { return sAITheme != nullptr && sAITheme->IsDarkUI(); }

bool GuidletPlugin::panelShown() const {
  return panelDialog() != nullptr && admDialogSuite->IsVisible(panelDialog());
}

void GuidletPlugin::showPanel(bool show) {
  if (panelDialog() == nullptr) return;
  if (show) pluginbase::showPanel(panels.front());
  else admDialogSuite->Show(panelDialog(), 0);
}

void GuidletPlugin::toolAnnounced(const void* record) {
  // Any module may broadcast the notifier: without a record there is nothing to read.
  if (record == nullptr) return;
  uint8_t bytes[2];
  std::memcpy(bytes, record, sizeof bytes);
  view.tool = bytes[0];
  view.state = bytes[1];
  // Auto show decides whether announcements move the panel at all; tool 0 hides it only
  // when auto hide is on and the sender did not ask to keep it.
  if (panelDialog() != nullptr && view.prefs.autoShow != 0) {
    if (view.tool != 0) showPanel(true);
    else if (view.state != kKeepPanelState && view.prefs.autoHide != 0) showPanel(false);
  }
  if (hooks.updatePanelLayout) hooks.updatePanelLayout();
}

void GuidletPlugin::addNotifierRows() {
  // In registration order. The document, view and tool-changed notifiers are registered
  // and change nothing; the shell answers all plug-ins started (the companion handler),
  // the brightness change (the panel's icon) and the show-all notifier.
  constexpr const char* kRegisteredOnly =
      "registered as the product always was; the panel follows the tool announcements";
  notifierRows = {
      {notifier::kAllPlugInsStarted},
      {.type = notifier::kDocumentOpened, .noReactionBecause = kRegisteredOnly},
      {.type = notifier::kDocumentClosed, .noReactionBecause = kRegisteredOnly},
      {.type = notifier::kDocumentChanged, .noReactionBecause = kRegisteredOnly},
      {.type = notifier::kDocumentViewChanged, .noReactionBecause = kRegisteredOnly},
      {.type = notifier::kDocumentViewStyleActiveViewChanged, .noReactionBecause = kRegisteredOnly},
      {notifier::kUIBrightnessChanged},
      {pluginbase::suitenotifier::kShowAllPanels},
      {.type = notifier::kToolChanged, .noReactionBecause = kRegisteredOnly},
      {pluginbase::suitenotifier::kToolKeysShow,
       [this](const HostNotifierMessage& m) { toolAnnounced(m.notifyData); }},
  };
}

void GuidletPlugin::beforeRegistration() {
  readPreferences(view.prefs);
  setPanelBanners(view.prefs.panelBanners != 0);
  // The Support item belongs to the first product of the suite that makes it; it comes
  // between the maker's Window and Learn groups.
  bool exists = false;
  if (pluginbase::isMenuItemRegistered(kSupportItem, exists) == 0 && !exists)
    menuRows.insert(menuRows.begin(), {.group = "Help Menu",
                                       .key = kSupportItem,
                                       .text = "Brivel Graphics Support...",
                                       .go = []() -> HostErr {
                                         qxmaker::openSupportPage();
                                         return 0;
                                       },
                                       .afterSharedGroup = pluginbase::kWindowGroup});
}

HostErr GuidletPlugin::stopping() {
  writePreferences(view.prefs);
  return 0;
}

void GuidletPlugin::setGlobal(Plugin* plugin) { gPlugin = plugin; }

}  // namespace guidlet
