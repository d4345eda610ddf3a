// The Pathmend plug-in object on the product shell: its menu items, twenty-six notifiers,
// the issue annotator and the automatic-checkup timer; the preferences it keeps; the view
// state the annotator needs. The recorded actions' rows and their replay come from a part.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "QXDM/ADMProcs.h"
#include "host/ArtSuites.h"
#include "host/CanvasSuites.h"
#include "pathmend/shell/CheckupProfile.h"
#include "pathmend/helpers/Routines.h"
#include "plugin_base/Hooks.h"
#include "plugin_base/ProductShell.h"
#include "products/shared/PreferenceTable.h"

namespace pathmend {

inline constexpr const char* kNotifierOwner = "PathmendPlugin";
inline constexpr const char* kAnnotatorName = "Pathmend Annotator";
inline constexpr const char* kAutoCheckupTimerName = "QXPMDAutoCheckupTimer";
inline constexpr const char* kShowPanelTimerName = "QXPMShowPanelTimer";
inline constexpr const char* kFirstRunTimerName = "QXPMFirstRunTimer";
inline constexpr const char* kVersionQueryNotifier = "Brivel NCVersionQuery v2 Notifier";
inline constexpr const char* kVersionReplyNotifier = "Brivel NCVersionReply v2 Notifier";
inline constexpr const char* kProductIdentity = "com.brivelgraphics.pathmend";
// The panel's reference in the companion application and in help requests.
inline constexpr const char* kPanelTopic = "pmdd3:ae5a4d99-6db5-4faf-bf2d-290dd11b1a47";
inline constexpr const char16_t* kCheckAllIssues = u"[Check All Issues]";
inline constexpr const char16_t* kAllSets = u"[All]";
// Stored profile and set names keep 64 units (and a terminator); a stored text is cut to
// its first 63.
inline constexpr size_t kStoredNameUnits = 64;
inline constexpr size_t kKeptNameUnits = 63;
using StoredName = std::array<char16_t, kStoredNameUnits + 1>;

// `text`'s first units, at most kKeptNameUnits, never half a surrogate pair.
void storeName(StoredName& buffer, std::u16string_view text);
// What storeName keeps of `text`: a profile or set of 64 units is stored as its first 63,
// and that stored form still names it.
std::u16string_view keptName(std::u16string_view text);

// The preferences of section "Pathmend", in reading order (angles in radians).
struct PathmendPreferences {
  qxshared::SuitePreferences suite;
  bool panelShown = false;  // "PMPanelShown"
  double smallIncrementPercent = 1, largeIncrementPercent = 10;
  double smallIncrementDegrees = 1, largeIncrementDegrees = 10;
  bool showTextButtons = true, showExplanationText = true;
  bool profilesWritten = false;
  std::u16string replacementFontName;  // "ReplacementFont"
  bool autoCheckupPaused = false, autoCheckupOnDocOpen = false, autoCheckupOnDelay = false;
  double autoCheckupDelay = 5;  // minutes
  bool autoCheckupOnChange = false;
  int32_t autoCheckupChangeCount = 100;
  bool autoCheckupShowMessage = true, autoCheckupCenterViewOnShow = true;
  bool affectLockedItems = false;
  bool rerunChecksAfterFixAll = false, rerunningChecksAutofixes = false;
  int32_t rerunChecksRepeatLimit = 3;
  bool textBoundsByOutline = true;
  bool unneededIgnoreBlends = true, unpaintedIgnoreBlends = true;
  bool duplicateArtPathGeometryOnly = false, unusedArtboardsIncludeDup = false;
  double axisAlignTol = 0.008726646259971648;
  double coincidentPointTol = 0.01, shortHandleTol = 0.01, openPathTol = 0.1;
  double unneededPointTol = 0.005, redundantPointTol = 0.01;
  double smoothPointTol = 0.05235987755982988;
  double unnecessaryHandleTol = 0.0017453292519943296;
  double superSmartRemoveTol = 20;
  bool superSmartProtectCorners = false;
  double rejoinPathsTol = 0.1;
  bool rejoinDifferentStyles = false, rejoinDifferentDirections = true, rejoinVSWPaths = false;
  bool combineRetainsSpacing = true;
  bool unoutlineCombinesGlyphs = true, unoutlineIgnoresClipping = true;
  bool cUngroupIncludeClip = false, cUngroupRemoveClipping = true, cUngroupWarn = true;
  // "AutoCheckupProfile", "ManualCheckupProfile", "UnoutlineSet": a stored empty text keeps
  // the default.
  StoredName autoCheckupProfileName{}, manualCheckupProfileName{}, unoutlineSetName{};

  void read();
  void write() const;
  // The host's ruler orientation ("isRulerIn4thQuad", read at start-up, never written):
  // true when the rulers' y grows downwards.
  bool rulerInFourthQuadrant() const { return suite.rulerIn4thQuad; }
  // The host's constrain angle in degrees ("constrain/angle", read again whenever the
  // host's preferences change).
  double constrainAngle() const { return suite.constrainAngle; }
};

// The lists' row stripes: 524 x 20 pixels of one grey at alpha 10 (white over dark themes,
// black over light ones), four bytes a pixel, blue, green, red, alpha. Null when the
// dialog manager cannot make the image.
inline constexpr int32_t kStripeWidth = 524, kStripeHeight = 20;
inline constexpr uint8_t kStripeAlpha = 10;
ADMImageRef makeStripeImage(uint8_t grey);

class PathmendPlugin : public pluginbase::ProductShell, public pluginbase::HookSet {
 public:
  explicit PathmendPlugin(HostPluginRef plugin);

  PathmendPreferences prefs;
  // A script's command ("AI Script Message Caller"); "not handled" without the part.
  pluginbase::Hook<HostErr(const char* command, HostScriptMessage* message)> runScript{this,
                                                                                       "runScript"};

  // What the panel, once made, does when the plug-in's state changes; empty without it.
  struct PanelHooks : pluginbase::HookSet {
    pluginbase::Hook<void()> versionReplied{
        this, "versionReplied"};  // the core product's version 3 or later
    pluginbase::Hook<void()> disabledChanged{this, "disabledChanged"};
    // After every notifier (its type): the document may have changed.
    pluginbase::Hook<void(const char* type)> notified{this, "notified"};
    pluginbase::Hook<void(const std::string&)> showResult{this, "showResult"};
    pluginbase::Hook<void()> profilesChanged{this,
                                             "profilesChanged"};  // the profile list was read again
  };
  PanelHooks panelHooks;

  bool disabled = true;
  bool ncVersionAtLeast3 = false;
  int32_t ncVersion = 0;
  bool ncReplyHandled = false;
  bool newerViewSuite = false;
  bool firstRunPending = true;
  double documentScale = 1.0;
  // The last choices of the Break Text Apart dialog (0 lines, 1 words, 2 glyphs,
  // 3 paragraphs) and of Change Point Text Alignment (0 left, 1 right, 2 centre), kept
  // while the module runs.
  int32_t breakTextMode = 0;
  int32_t alignmentChoice = 0;
  double uiScale = 1.0, annotationScale = 1.0;
  HostDocumentView currentView = nullptr;
  HostViewRect viewRect{};
  std::string resultText;  // the last operation's result
  ADMImageRef lightStripe = nullptr, darkStripe = nullptr;
  std::vector<HostRealRect> issueMarkers;  // artwork rectangles of the checkup's issues
  // The locked layers a running clean-up made editable, locked again when it ends.
  std::vector<HostLayerHandle> unlockedLayers;
  // The reserved "[Check All Issues]" first, built when the preferences are read.
  std::vector<CheckupProfile> profiles;
  // Appends the profiles kept as files to `profiles` at start-up; empty without the part.
  pluginbase::Hook<void()> loadProfileFiles{this, "loadProfileFiles"};
  // Reads the profile files again after "[Check All Issues]"; empty without the part.
  pluginbase::Hook<void()> reloadProfileFiles{this, "reloadProfileFiles"};
  // Super Smart Remove's worker threads: their lock and how many at most (0: the
  // processor's hardware concurrency).
  std::mutex smartRemoveMutex;
  unsigned smartRemoveThreadCount = 0;

  // The issue markers' union in view pixels of `view`, grown by the annotation margin, is
  // invalidated; nothing without markers.
  HostErr invalidateIssueMarkers(HostDocumentView view);
  // With a document open: the first view of the document becomes the current one (its
  // rectangle computed again) and the markers are invalidated in it; nothing otherwise.
  HostErr invalidateIssueAnnotation();

  HostErr scriptMessage(const char* selector, HostMessageData* message) override;

 protected:
  void setGlobal(Plugin* plugin) override;
  void beforeRegistration() override;
  void listHooks(pluginbase::BindingCheck& check) override {
    check.hooks("plugin", *this);
    check.hooks("panelHooks", panelHooks);
  }
  void afterRegistration() override;
  HostErr stopping() override;
  void applicationStarted() override;
  void notified(const char* type) override;
  bool hearsEveryNotifier() const override { return true; }
  bool coreMissing() override;

 private:
  void addNotifierRows();
  void refreshView(bool always);
  void readDocumentScale();
  void startFirstRunTimer();
};

// The companion application's messages: "activate_ui_element" for this product (the panel
// shown when it names it, answered either way) and the notice that profiles changed.
int handleCompanionMessage(const char* source, const char* message);
// Asks the companion application to show a documentation topic.
void sendPathmendDocsRequest(const char* reference);

// The plug-in object while the module is started; null otherwise.
PathmendPlugin* pathmendPlugin();

}  // namespace pathmend
