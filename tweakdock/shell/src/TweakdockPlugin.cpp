/*
 * Runs the Tweakdock plug-in between the host and its panel: it answers notifications, keeps the
 * preferences and document scale current, and redraws the panel through hooks that may be unset.
 * Preferences are read before registration and written when the plug-in stops; whether views can
 * rotate is settled at application start. While the constrain lock is on, document, view and
 * preference changes all lead to enforceLock, which copies the view's rotation into the host's
 * constrain angle. If the core plug-in is missing, the panel is disabled and a timer shows one
 * warning dialog.
 */
#include "products/shared/makerhelpers/WebPages.h"
#include "tweakdock/shell/TweakdockPlugin.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "QXDM/ADMSuites.h"
#include "QXDM/Startup.h"
#include "eve/Layout.h"
#include "host/AIError.h"
#include "host/Notifiers.h"
#include "plugin_base/Envoy.h"
#include "plugin_base/HelpLinks.h"
#include "plugin_base/HostNames.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/HostUIHelpers.h"
#include "plugin_base/TextHelpers.h"
#include "products/shared/MakerMenus.h"
#include "products/shared/ViewState.h"
#include "tweakdock/helpers/HostSettings.h"
#include "tweakdock/shell/ShellSuites.h"

namespace tweakdock {

namespace {

using pluginbase::sameName;
namespace notifier = host::notifier;

constexpr const char* kLockAlert =
    "You must disable constrain locking to manually set the constrain angle (click the "
    "constrain locking button on the Tweakdock panel).";

// The core-missing warning: announced to the other products, then shown from a timer
// once the host is done with the application-started message.
constexpr const char* kWarningTimerName = pluginbase::kUnifiedWarningTimerName;
constexpr int32_t kWarningTimerPeriod = 255;  // host clock ticks
constexpr const char* kWarningDialog = "QXHubWarningDLOG";
constexpr int32_t kWarningLayout = 16201;

constexpr int32_t kAboutLayout = 16018;

// The host's version from which document views rotate (above 25.2).
bool rotatesViews() {
  // Asked once, at application start; the answer is kept in rotationSupported, which rotatingViews
  // and angleLocked go by.
  int32_t major = 0, minor = 0;
  if (sAIRuntime == nullptr) return false;
  sAIRuntime->GetAppMajorVersion(&major);
  sAIRuntime->GetAppMinorVersion(&minor);
  return qxshared::hostUsesNewerViewSuites(major, minor);
}

// The maker's web page of a path; opened only while the host lets plug-ins go online.
void openWebPage(const char* path, const char* medium, const char* content) {
  if (sAIURL != nullptr) qxmaker::openWebPage(path, medium, content, sAIURL);
}

// The warning's link line (user item 99): a link text that opens the maker's page about
// installing the core plug-in.
constexpr int32_t kWarningLinkItem = 99;
constexpr const char* kWarningLinkText = "How to install QX Hub";
constexpr const char* kWarningLinkPage = "https://www.brivelgraphics.com/support/install-qx-hub";
constexpr ADMRGBColor kLinkColour{0x1E1E, 0x5A5A, 0xC8C8};  // a link's blue
constexpr int32_t kLinkCursor = -6;  // the dialog manager's hand

// Replaces the item's own drawing, so it clears the old content before it writes the text in the
// link colour.
void drawWarningLink(ADMItemRef item, ADMDrawerRef drawer) {
  admDrawerSuite->Clear(drawer);
  ADMRect r{};
  admItemSuite->GetLocalRect(item, &r);
  admDrawerSuite->SetRGBColor(drawer, &kLinkColour);
  admDrawerSuite->DrawTextLeft(drawer, kWarningLinkText, &r);
}

void openWarningLink(ADMItemRef item, ADMNotifierRef notifier) {
  admItemSuite->DefaultNotify(item, notifier);
  // The item sends other notifications too; without this test each of them would open the page.
  if (admNotifierSuite->IsNotifierType(notifier, "ADM User Changed Notifier"))
    static_cast<void>(pluginbase::openUrl(kWarningLinkPage));
}

ADMErr initWarningDialog(ADMDialogRef dialog) {
  // A layout without this item still gives a working warning, just without the link.
  if (ADMItemRef link = admDialogSuite->GetItem(dialog, kWarningLinkItem)) {
    admItemSuite->SetDrawProc(link, drawWarningLink);
    admItemSuite->SetNotifyProc(link, openWarningLink);
    admItemSuite->SetCursorID(link, admDialogSuite->GetPluginRef(dialog), kLinkCursor);
  }
  return 0;
}

}  // namespace

// The cast is unchecked: it relies on the module's shell being the TweakdockPlugin that
// createPlugin makes.
TweakdockPlugin* plugin() { return static_cast<TweakdockPlugin*>(pluginbase::productShell()); }

TweakdockPlugin::TweakdockPlugin(HostPluginRef plugin, const std::vector<InstallPart>& parts)
    : ProductShell(plugin,
                   {.about = {"Tweakdock", "1.0.0", "pbrdx:e593a89a-98c0-41e4-a417-ce9000e56170",
                              "https://www.brivelgraphics.com/learn/"
                              "0d94bafb-a94d-411e-9a38-977cbf2e551f",
                              kAboutLayout, "https://www.brivelgraphics.com/myaccount"},
                    .notifierOwner = kNotifierOwner,
                    .aboutKey = "Tweakdock About Menu Item",
                    .learnKey = "Tweakdock Learn Menu Item",
                    .aboutText = "Tweakdock...",
                    .learnText = "Learn Tweakdock...",
                    .learnPage = "https://www.brivelgraphics.com/learn/"
                                 "0d94bafb-a94d-411e-9a38-977cbf2e551f",
                    .companionHandler = handleCompanionMessage,
                    .registerEveryAction = true}) {
  // This assigns the whole notifier list, so it must run before the parts install: rows added
  // earlier would be lost.
  addNotifierRows();
  actions = actionRows();
  for (pluginbase::ActionRow& row : actions)
    row.play = [this](HostDoActionMessage& m) { return playAction(m); };
  for (InstallPart install : parts) install(*this);
}

// ---------------------------------------------------------------- state

ADMDialogRef TweakdockPlugin::panelDialog() const {
  // The first panel entry stands for the Tweakdock panel. Null means there is no dialog to draw
  // in, and callers skip their panel work.
  return panels.empty() ? nullptr : panels.front().dialog;
}

const HostDocumentViewSuiteBase* TweakdockPlugin::views() const {
  return static_cast<const HostDocumentViewSuiteBase*>(
      applicationSuite(pluginbase::ApplicationSuite::DocumentView));
}

const HostDocumentViewSuiteBase* TweakdockPlugin::rotatingViews() const {
  // Callers take null as "no rotation": currentRotation answers 0 and rotateViewBy does nothing.
  if (!rotationSupported) return nullptr;
  return static_cast<const HostDocumentViewSuiteBase*>(
      applicationSuite(pluginbase::ApplicationSuite::DocumentView15));
}

HostDocumentView TweakdockPlugin::currentView() const {
  const HostDocumentViewSuiteBase* v = views();
  HostDocumentView view = nullptr;
  // View 0 is taken as the current one. The open-document test comes first, so the host is not
  // asked for a view when there is no document.
  if (v == nullptr || !qxshared::documentOpen() || v->GetNthDocumentView(0, &view) != 0)
    return nullptr;
  return view;
}

// All four conditions must hold. Hiding the constrain section or its lock button therefore
// releases the lock, though constrainLocking itself stays set.
bool TweakdockPlugin::angleLocked() const {
  return rotationSupported && prefs.showConstrain != 0 && prefs.showConstrainLock != 0 &&
         prefs.constrainLocking != 0;
}

double TweakdockPlugin::currentRotation() const {
  const HostDocumentViewSuiteBase* v = rotatingViews();
  HostDocumentView view = currentView();
  double angle = 0;
  if (v == nullptr || view == nullptr || v->GetDocumentViewRotation(view, &angle) != 0) return 0;
  // Tiny rotations count as exactly 0, so rounding noise does not become a constrain angle. NaN
  // needs its own test, since any comparison with it is false.
  return std::fabs(angle) < kRotationZeroBelow || !std::isfinite(angle) ? 0 : angle;
}

// Makes the constrain angle equal to the view's rotation, both in prefs and in the host, and
// returns that angle so the caller can compare it with what was set before.
double TweakdockPlugin::enforceLock() {
  const double angle = currentRotation();
  prefs.constrainAngle = angle;
  // The host notifies every preference write: write only a change, and not again from
  // the notification this write causes.
  double stored = 0;
  // A preference that can't be read counts as different, so the angle is then written.
  const bool same =
      sAIPreference != nullptr &&
      sAIPreference->GetRealPreference(nullptr, hostpref::kConstrainAngle, &stored) == 0 &&
      stored == angle;
  if (!same && !enforcing_) {
    // While this is set, preferencesChanged returns at once; otherwise the write below would lead
    // back here through the host's notification.
    enforcing_ = true;
    writeConstrainAngle(angle, views());
    enforcing_ = false;
  }
  return angle;
}

void TweakdockPlugin::readDocumentScale() {
  double scale = 1;
  // With no document open, or when the host fails to answer, the scale falls back to 1 instead of
  // keeping the last document's.
  if (!qxshared::documentOpen() || sAIDocument == nullptr ||
      sAIDocument->GetDocumentScale(&scale) != 0)
    scale = 1;
  documentScale = usableDocumentScale(scale);
}

void TweakdockPlugin::refreshValues() {
  // Safe to call at any time: it does nothing before the panel has a dialog, while the panel is
  // disabled or when no hook is set.
  if (panelDialog() == nullptr || panelDisabled || !panelHooks.refreshValues) return;
  panelHooks.refreshValues();
}

void TweakdockPlugin::preferencesChanged() {
  if (enforcing_) return;
  double angle = 0;
  if (sAIPreference == nullptr ||
      sAIPreference->GetRealPreference(nullptr, hostpref::kConstrainAngle, &angle) != 0 ||
      !std::isfinite(angle))
    angle = 0;
  prefs.constrainAngle = angle;
  if (angleLocked()) {
    const double locked = enforceLock();
    // The alert appears only if the lock had to overrule the new angle. With the view at 30
    // degrees and 45 entered, enforceLock writes back 30, and 45 differs from 30. An angle that
    // already matches passes silently.
    if (angle != locked) admBasicSuite->MessageAlert(kLockAlert);
  }
  refreshValues();
}

// ---------------------------------------------------------------- rows

void TweakdockPlugin::addNotifierRows() {
  auto refresh = [this](const HostNotifierMessage&) { refreshValues(); };
  auto guideGrid = [this](const HostNotifierMessage&) {
    // Hooks are tested when the notification arrives, not when the row is built, because the rows
    // are made before the parts install.
    if (panelHooks.updateGuideGridButtons && panelDialog() != nullptr)
      panelHooks.updateGuideGridButtons();
  };
  notifierRows = {
      {notifier::kAllPlugInsStarted, [this](const HostNotifierMessage&) { allPluginsStarted(); }},
      {notifier::kPreferenceChanged, [this](const HostNotifierMessage&) { preferencesChanged(); }},
      {notifier::kDocumentOpened,
       [this](const HostNotifierMessage&) {
         // The scale must be read before the limit below, which depends on it; the increment is
         // redrawn last, once it has been limited.
         readDocumentScale();
         refreshValues();
         limitKeyboardIncrement(documentScale);
         if (panelHooks.redrawIncrement && panelDialog() != nullptr) panelHooks.redrawIncrement();
       }},
      {notifier::kDocumentClosed, refresh},
      {notifier::kDocumentChanged,
       [this](const HostNotifierMessage&) {
         // The newly current document may be rotated differently, so a locked angle is brought
         // into line before the values are shown.
         if (angleLocked()) enforceLock();
         readDocumentScale();
         limitKeyboardIncrement(documentScale);
         if (panelHooks.redrawIncrement && panelDialog() != nullptr) panelHooks.redrawIncrement();
         refreshValues();
       }},
      {notifier::kDocumentViewChanged,
       [this](const HostNotifierMessage&) {
         if (angleLocked()) enforceLock();
         refreshValues();
       }},
      {"AI Document View Style Active View Changed Notifier", refresh},
      {"AI Command Notifier: After Show/Hide Guides", guideGrid},
      {"AI Command Notifier: After Lock/Unlock Guides", guideGrid},
      {"AI Command Notifier: After Show/Hide Grid", guideGrid},
      {"AI Command Notifier: After Enable/Disable Grid Snap", guideGrid},
      {"AI Document Ruler Unit Changed Notifier", refresh},
      // The shell sets the panel's icon again from the banner setting.
      {notifier::kUIBrightnessChanged, nullptr},
      {kWKUpdateNotifier,
       [this](const HostNotifierMessage& m) {
         // Another module's data: a record of two doubles {kind, value}; anything else is
         // ignored.
         if (m.notifyData == nullptr) return;
         double record[2] = {};
         // Copying the bytes makes no demand on the alignment of the sender's data.
         std::memcpy(record, m.notifyData, sizeof record);
         // A kind other than 0 is ignored: {0, 30} sets the angle to 30, {1, 30} changes nothing.
         if (record[0] != 0 || !std::isfinite(record[1])) return;
         // Updates the cached angle for the panel; the host's preference is not written from here.
         prefs.constrainAngle = record[1];
         refreshValues();
       }},
      // The shell shows or hides the panel.
      {pluginbase::suitenotifier::kShowAllPanels, nullptr},
      {kDocumentScaleConvertedNotifier,
       [this](const HostNotifierMessage&) {
         readDocumentScale();
         refreshValues();
       }},
      {kWarningShownNotifier, [this](const HostNotifierMessage&) { warningAlreadyShown = true; }},
  };
}

void TweakdockPlugin::addSharedItems() { qxshared::addMakerHelpItems(menuRows, openWebPage); }

// ---------------------------------------------------------------- life

void TweakdockPlugin::beforeRegistration() {
  panelDisabled = false;
  static_cast<void>(readPreferences(prefs));
  // Depends on the preferences read just above, so the two can't be swapped.
  setPanelBanners(prefs.shared.panelBanners != 0);
  // The help items must be in menuRows before registration, which gives them the handles
  // afterRegistration looks up.
  addSharedItems();
}

void TweakdockPlugin::afterRegistration() {
  for (const pluginbase::MenuRow& row : menuRows) {
    if (sameName(row.key, qxshared::kSupportItem)) supportItem_ = row.handle;
    if (sameName(row.key, qxshared::kAccountItem)) accountItem_ = row.handle;
  }
}

HostErr TweakdockPlugin::stopping() {
  // Saves prefs as the session left them, including opacity and rotation increment set by played
  // actions.
  writePreferences(prefs);
  return 0;
}

void TweakdockPlugin::applicationStarted() {
  // Set before the panel is refreshed, because the lock state and the rotation both depend on it.
  rotationSupported = rotatesViews();
  if (panelHooks.refreshPanel && panelDialog() != nullptr) panelHooks.refreshPanel();
  refreshValues();
}

bool TweakdockPlugin::coreMissing() {
  // Set before the hook runs; from here on refreshValues does nothing until beforeRegistration
  // clears the flag.
  panelDisabled = true;
  if (panelHooks.applyDisabledState && panelDialog() != nullptr) panelHooks.applyDisabledState();
  if (!warningAlreadyShown && sAITimer != nullptr) {
    // The others stay silent once they hear this.
    sAINotifier->Notify(kWarningShownNotifier, nullptr);
    // The timer is created once and reused. If creation fails the handle stays null, and the test
    // below leaves the warning out.
    if (warningTimer_ == nullptr)
      sAITimer->AddTimer(pluginRef, kWarningTimerName, kWarningTimerPeriod, &warningTimer_);
    if (warningTimer_ != nullptr) sAITimer->SetTimerActive(warningTimer_, 1);
  }
  return false;
}

void TweakdockPlugin::allPluginsStarted() {
  if (sAIIsolationMode != nullptr)
    sAIIsolationMode->SetIsolationModeOpacity(usableIsolationOpacity(prefs.isolationOpacity) / 100);
  uiScale = QXDM::uiScaleFactor();
}

// ---------------------------------------------------------------- messages

HostErr TweakdockPlugin::goTimer(HostMessageData* message) {
  const HostTimerHandle timer = reinterpret_cast<HostTimerMessage*>(message)->timer;
  // The null test matters: before the warning timer exists warningTimer_ is null too, and a null
  // handle would match it. Timers that are not ours go to the base class.
  if (timer == nullptr || timer != warningTimer_) return ProductShell::goTimer(message);
  // Stopped before the modal dialog opens, so the timer can't fire again and stack a second
  // warning while the first is up.
  sAITimer->SetTimerActive(warningTimer_, 0);
  return Eve::runModalLayout(pluginRef, kWarningDialog, kWarningLayout, initWarningDialog) < 0
             ? hosterr::kCantHappen
             : 0;
}

void TweakdockPlugin::setGlobal(Plugin* plugin) { gPlugin = plugin; }

}  // namespace tweakdock
