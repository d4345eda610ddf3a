// The Pathmend plug-in object on the product shell: its rows (menus, the 26 notifiers, the
// annotator, the timers) and the state the notifiers keep current.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>

#include "QXDM/ADMSuites.h"
#include "QXDM/Startup.h"
#include "host/AIError.h"
#include "host/Notifiers.h"
#include "pathmend/shell/IssueRects.h"
#include "pathmend/shell/Pathmend.h"
#include "plugin_base/HelpLinks.h"
#include "plugin_base/HostNames.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/HostUIHelpers.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/MakerMenus.h"
#include "products/shared/ViewState.h"
#include "products/shared/makerhelpers/WebPages.h"

namespace pathmend {

namespace {

namespace notifier = host::notifier;

// Set through setGlobal and null until then, so callers of pathmendPlugin must test the result.
Plugin* gPathmend = nullptr;

constexpr int32_t kAboutLayout = 16600;
constexpr int32_t kPanelLayout = 16003;
constexpr int32_t kPanelOptions = 3;
constexpr int32_t kBannerIcon = 8503, kPlainIcon = 8003;
constexpr int32_t kAutoCheckupPeriod = 60;  // one second of host ticks
constexpr int32_t kPanelTimerPeriod = 120;
constexpr const char* kLearnTopic = "pmdd3:3b0f6f52-7d8e-4a52-9f7c-2f7e4c1d9a61";
constexpr const char* kLearnPage = "https://www.brivelgraphics.com/learn/pathmend";

void openMakerPage(const char* path, const char* medium, const char* content) {
  qxmaker::openWebPage(path, medium, content);
}

}  // namespace

// The cast is unchecked: the stored object must be a PathmendPlugin.
PathmendPlugin* pathmendPlugin() { return static_cast<PathmendPlugin*>(gPathmend); }

// Fills the row lists and default names; the stored preferences are not read until
// beforeRegistration. Many of the row callbacks capture this, so the object must stay at its
// address for as long as the rows can be called.
PathmendPlugin::PathmendPlugin(HostPluginRef plugin)
    : ProductShell(plugin, {.about = {"Pathmend", "1.0.0", kLearnTopic, kLearnPage, kAboutLayout,
                                      "https://www.brivelgraphics.com/myaccount"},
                            .notifierOwner = kNotifierOwner,
                            .aboutKey = "Pathmend About Menu Item",
                            .learnKey = "Pathmend Learn Menu Item",
                            .aboutText = "Pathmend...",
                            .learnText = "Learn Pathmend...",
                            .learnPage = kLearnPage,
                            .companionHandler = handleCompanionMessage}) {
  storeName(prefs.autoCheckupProfileName, kCheckAllIssues);
  storeName(prefs.manualCheckupProfileName, kCheckAllIssues);
  storeName(prefs.unoutlineSetName, kAllSets);
  addNotifierRows();
  // The invalidate callback returns nothing, so the error from invalidateIssueMarkers is dropped
  // on purpose.
  annotators.push_back(
      {.name = kAnnotatorName,
       .activeAtStart = true,
       .draw = [](HostAnnotatorMessage&) -> HostErr { return 0; },
       .invalidate =
           [this](HostAnnotatorMessage& m) { static_cast<void>(invalidateIssueMarkers(m.view)); }});
  // The automatic checkup decides every second whether to run; the checkup itself comes
  // with the checkup part.
  timers.push_back({.name = kAutoCheckupTimerName,
                    .period = kAutoCheckupPeriod,
                    .go = [this]() -> HostErr {
                      // The timer starts itself again on each run. It finds its row by name
                      // because the push_back calls below may move the vector's elements, which
                      // would leave a captured reference or pointer dangling.
                      for (pluginbase::TimerRow& row : timers)
                        if (std::strcmp(row.name, kAutoCheckupTimerName) == 0) startTimer(row);
                      return 0;
                    },
                    .madeAtStartup = true});
  // Setting panelShown keeps applicationStarted from starting this timer on later launches, once
  // stopping has written the preference.
  timers.push_back(
      {.name = kShowPanelTimerName, .period = kPanelTimerPeriod, .go = [this]() -> HostErr {
         prefs.panelShown = true;
         return 0;
       }});
  // Clearing the flag stops documents opened later from starting this timer again.
  timers.push_back(
      {.name = kFirstRunTimerName, .period = kPanelTimerPeriod, .go = [this]() -> HostErr {
         firstRunPending = false;
         return 0;
       }});
  menuRows.push_back({.group = "Type Utilities",
                      .key = "QX PMD Remove Line Breaks",
                      .text = "Remove Line Breaks",
                      .autoObjectMask = 0,
                      .go = [this]() -> HostErr { return disabled ? 0 : hosterr::kNotHandled; }});
  menuRows.push_back({.group = "Type Utilities",
                      .key = "QX PMD Remove Paragraph Breaks",
                      .text = "Remove Paragraph Breaks",
                      .autoObjectMask = 0,
                      .go = [this]() -> HostErr { return disabled ? 0 : hosterr::kNotHandled; }});
  // The panel's builder comes with the panel; until then the row makes no panel.
  panels.push_back({{"Pathmend", kPanelLayout, kPanelOptions, kBannerIcon, kPlainIcon,
                     "Pathmend Panel Menu Item", "Pathmend"}});
}

void PathmendPlugin::setGlobal(Plugin* plugin) { gPathmend = plugin; }

void PathmendPlugin::addNotifierRows() {
  const auto nothing = [](const HostNotifierMessage&) {};
  // Passing false lets refreshView return early when the first view is still the current one.
  const auto viewChanged = [this](const HostNotifierMessage&) {
    if (!disabled) refreshView(false);
  };
  // An opened document or newly active view forces a full refresh, even if the view handle equals
  // the one held.
  const auto opened = [this](const HostNotifierMessage&) {
    if (disabled) return;
    if (firstRunPending) startFirstRunTimer();
    refreshView(true);
  };
  notifierRows = {
      {notifier::kPreferenceChanged,
       [this](const HostNotifierMessage&) {
         if (disabled || sAIPreference == nullptr) return;
         double angle = 0;
         // A failed read or a non-finite angle keeps the previous constraint angle.
         if (sAIPreference->GetRealPreference(nullptr, "constrain/angle", &angle) == 0 &&
             std::isfinite(angle))
           prefs.suite.constrainAngle = angle;
       }},
      {"AI Font List Changed Notifier", nothing},
      {notifier::kDocumentOpened,
       [this, opened](const HostNotifierMessage& m) {
         // The shared lambdas are captured by value, since the locals are gone by the time a
         // notifier arrives. The scale is read separately because opened does not touch it.
         opened(m);
         if (!disabled) readDocumentScale();
       }},
      {"AI Document Closed Notifier", viewChanged},
      {notifier::kDocumentChanged,
       [this, viewChanged](const HostNotifierMessage& m) {
         viewChanged(m);
         if (!disabled) readDocumentScale();
       }},
      {notifier::kDocumentViewChanged, viewChanged},
      {"AI Document View Style Active View Changed Notifier", opened},
      {"AI Document Write Preprocess Notifier", nothing},
      {notifier::kArtSelectionChanged, nothing},
      {"AI Command Notifier: After Select All", nothing},
      {"AI Command Notifier: After Undo", nothing},
      {"AI Command Notifier: After Redo", nothing},
      {"AI Document Ruler Unit Changed Notifier", nothing},
      {"AI Tool Suspended by Cmd Key Notifier", nothing},
      {"AI Tool Resumed by Cmd Key Notifier", nothing},
      {"AI Tool Suspended by Spacebar Notifier", nothing},
      {"AI Tool Resumed by Spacebar Notifier", nothing},
      {"AI Document About To Close Notifier", nothing},
      {"AI Current Coordinate System Changed Notifier", nothing},
      {"AI Document Ruler Origin Changed Notifier", nothing},
      // The shell sets the panel's icon from the banner setting.
      {notifier::kUIBrightnessChanged, nothing},
      // The shell shows or hides the panel.
      {pluginbase::suitenotifier::kShowAllPanels, nothing},
      {kVersionReplyNotifier,
       [this](const HostNotifierMessage& m) {
         // Once a reply of 300 or more has been accepted, later replies are ignored.
         if (disabled || ncReplyHandled) return;
         // Any plug-in may broadcast this notifier: a text not of the form "M.m.p" is
         // ignored rather than read past its end.
         const int32_t version = parseVersionReply(static_cast<const char*>(m.notifyData));
         if (version < 0) return;
         ncVersion = version;
         // A lower version is recorded but leaves ncReplyHandled false, so a later reply can still
         // replace it. For example, 299 sets only ncVersion, while 300 also sets both flags and
         // calls the panel's hook.
         if (version >= 300) {
           ncVersionAtLeast3 = true;
           ncReplyHandled = true;
           if (panelHooks.versionReplied) panelHooks.versionReplied();
         }
       }},
      {notifier::kAllPlugInsStarted,
       [this](const HostNotifierMessage&) {
         // annotationScale is derived from uiScale, so the order matters. The version query goes
         // out only now, when the other plug-ins have started and can answer; the answer arrives
         // at the kVersionReplyNotifier row above.
         uiScale = QXDM::uiScaleFactor();
         annotationScale = annotationScaleOf(uiScale);
         if (sAINotifier) sAINotifier->Notify(kVersionQueryNotifier, nullptr);
       }},
      {"AI Document Scale Converted Notifier",
       [this](const HostNotifierMessage&) {
         if (!disabled) readDocumentScale();
       }},
      // Heard by the shell: another product announced the core-missing warning.
      {"Brivel Unified Plugin Warning Shown Notifier", nothing},
  };
}

// Runs before the rows are registered. The preferences must be read first, because the first-run
// flag, the built-in profile and the banner setting all come from them. Resetting disabled undoes
// an earlier coreMissing.
void PathmendPlugin::beforeRegistration() {
  disabled = false;
  prefs.read();
  // A panel that has been shown before means this is not a first run, so opening a document starts
  // no first-run timer.
  if (prefs.panelShown) firstRunPending = false;
  // Clearing first keeps a repeated start from adding the profiles twice. The built-in profile is
  // put in before the files are loaded, so it is in the list even when no loader is set.
  profiles.clear();
  profiles.push_back(checkAllIssuesProfile(prefs));
  if (loadProfileFiles) loadProfileFiles();
  setPanelBanners(prefs.suite.panelBanners);
  qxshared::addMakerHelpItems(menuRows, openMakerPage);
}

void PathmendPlugin::afterRegistration() {
  // The images are made only when absent, and stopping sets both to null, so a later start makes
  // them anew without leaking the old ones.
  if (lightStripe == nullptr) lightStripe = makeStripeImage(255);
  if (darkStripe == nullptr) darkStripe = makeStripeImage(0);
  // Only a timer that already has a handle is started here; from then on its callback keeps it
  // going.
  for (pluginbase::TimerRow& row : timers)
    if (row.handle != nullptr && std::strcmp(row.name, kAutoCheckupTimerName) == 0) startTimer(row);
}

// Writes the preferences, then releases the stripe images.
HostErr PathmendPlugin::stopping() {
  prefs.write();
  // The loop goes over the addresses of the members so that the members themselves become null;
  // copies of the pointers would leave them dangling after Destroy.
  for (ADMImageRef* image : {&lightStripe, &darkStripe}) {
    if (*image != nullptr && admImageSuite != nullptr) admImageSuite->Destroy(*image);
    *image = nullptr;
  }
  return 0;
}

// Chooses the view interface for issueRectToViewRect and, if the panel has never been shown,
// starts the timer for it.
void PathmendPlugin::applicationStarted() {
  int32_t major = 0, minor = 0;
  if (sAIRuntime != nullptr) {
    sAIRuntime->GetAppMajorVersion(&major);
    sAIRuntime->GetAppMinorVersion(&minor);
  }
  // True from 25.3 on: 25.2 gives false, 25.3 and 26.0 give true. Without the runtime suite both
  // numbers stay 0 and the older interface is used. This is set before the return below, so it
  // holds even when the view suite is missing.
  newerViewSuite = major > 25 || (major == 25 && minor >= 3);
  if (applicationSuite(pluginbase::ApplicationSuite::DocumentView) == nullptr) return;
  if (!prefs.panelShown && !disabled) {
    for (pluginbase::TimerRow& row : timers)
      if (std::strcmp(row.name, kShowPanelTimerName) == 0) startTimer(row);
  }
}

void PathmendPlugin::notified(const char* type) {
  if (!disabled && panelHooks.notified) panelHooks.notified(type);
}

// Without the core plug-in the module stays disabled and its panel says so; the shell
// shows the warning once for the suite.
bool PathmendPlugin::coreMissing() {
  disabled = true;
  if (panelHooks.disabledChanged) panelHooks.disabledChanged();
  return true;
}

// The shell makes a timer once and activates it again on later starts: a second opened
// document does not stack another first-run timer.
void PathmendPlugin::startFirstRunTimer() {
  for (pluginbase::TimerRow& row : timers)
    if (std::strcmp(row.name, kFirstRunTimerName) == 0) startTimer(row);
}

// Keeps documentScale finite and above zero, so other code can multiply or divide by it.
void PathmendPlugin::readDocumentScale() {
  double scale = 1.0;
  // The value is set to 1.0 again in the body because the call may already have written an
  // unusable one; a reported scale of 0, for instance, ends as 1.0.
  if (!qxshared::documentOpen() || sAIDocument == nullptr ||
      sAIDocument->GetDocumentScale(&scale) != 0 || !std::isfinite(scale) || scale <= 0)
    scale = 1.0;
  documentScale = scale;
}

// Brings currentView and viewRect up to date with the document's first view. With no document,
// suite or view, currentView becomes null and viewRect keeps its old value, so test currentView
// before using viewRect.
void PathmendPlugin::refreshView(bool always) {
  const auto* views = static_cast<const HostDocumentViewSuiteBase*>(
      applicationSuite(pluginbase::ApplicationSuite::DocumentView));
  if (!qxshared::documentOpen() || views == nullptr) {
    currentView = nullptr;
    return;
  }
  HostDocumentView view = nullptr;
  if (views->GetNthDocumentView(0, &view) != 0 || view == nullptr) {
    currentView = nullptr;
    return;
  }
  if (!always && view == currentView) return;
  currentView = view;
  HostRealRect bounds{};
  views->GetDocumentViewBounds(view, &bounds);
  HostViewPoint corner{};
  // The view rectangle starts at 0, 0, so only the bottom right corner needs converting: a corner
  // at 800, 600 gives {0, 0, 800, 600}.
  const HostRealPoint bottomRight{bounds.right, bounds.bottom};
  views->ArtworkPointToViewPoint(view, &bottomRight, &corner);
  viewRect = {0, 0, corner.h, corner.v};
}

// Having no markers, no annotator suite or no convertible rectangle counts as success, since there
// is nothing to redraw. Otherwise a single rectangle around all the markers is invalidated.
HostErr PathmendPlugin::invalidateIssueMarkers(HostDocumentView view) {
  if (issueMarkers.empty() || sAIAnnotator == nullptr) return 0;
  HostViewRect v{};
  if (!issueRectToViewRect(view, uniteIssueRects(issueMarkers), v, newerViewSuite)) return 0;
  const int32_t m = annotationMargin(annotationScale);
  // View coordinates grow downward, so the margin is taken from left and top and added to right
  // and bottom. With a margin of 4, {10, 20, 50, 60} becomes {6, 16, 54, 64}.
  v = {v.left - m, v.top - m, v.right + m, v.bottom + m};
  return sAIAnnotator->InvalAnnotationRect(view, &v);
}

HostErr PathmendPlugin::invalidateIssueAnnotation() {
  if (!qxshared::documentOpen()) return 0;
  // The forced refresh makes sure the view used below belongs to the document open now, not to one
  // seen at an earlier notifier.
  refreshView(true);
  return currentView != nullptr ? invalidateIssueMarkers(currentView) : 0;
}

// The cast is unchecked, so callers may pass only messages that really are HostScriptMessage. With
// no runScript set, the message is reported as not handled.
HostErr PathmendPlugin::scriptMessage(const char* selector, HostMessageData* message) {
  return runScript ? runScript(selector, reinterpret_cast<HostScriptMessage*>(message))
                   : hosterr::kNotHandled;
}

}  // namespace pathmend
