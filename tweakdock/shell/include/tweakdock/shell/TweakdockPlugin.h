// The Tweakdock plug-in object on the suite's product shell: the product state (its
// preferences, the document scale, whether the host rotates views, the disabled state
// when the core plug-in is missing), its notifiers with what each does, its six recorded
// actions, its menu items and the companion application's messages.
//
// The panel is a part of the module (tweakdock/panel): it fills the panel row and the
// hooks below, through which the shell asks it to lay itself out or redraw.
#pragma once

#include <functional>
#include <vector>

#include "QXDM/ADMTypes.h"
#include "host/ArtSuites.h"
#include "plugin_base/HostNames.h"
#include "plugin_base/Hooks.h"
#include "plugin_base/ProductShell.h"
#include "tweakdock/helpers/TweakdockPreferences.h"

namespace tweakdock {

class TweakdockPlugin;

// What the panel part gives the shell.
struct PanelHooks : pluginbase::HookSet {
  pluginbase::Hook<void()> refreshPanel{
      this, "refreshPanel"};  // lay the rows out again (a switch changed)
  pluginbase::Hook<void()> refreshValues{
      this, "refreshValues"};  // redraw the displays and relabel the buttons
  pluginbase::Hook<void()> updateGuideGridButtons{this, "updateGuideGridButtons"};
  pluginbase::Hook<void()> applyDisabledState{this, "applyDisabledState"};
  pluginbase::Hook<void()> redrawIncrement{this,
                                           "redrawIncrement"};  // the keyboard-increment display
};

// One part of the module: it adds its rows and hooks to the plug-in object.
using InstallPart = void (*)(TweakdockPlugin&);

// The notifiers the product registers, in order, under its owner name.
inline constexpr const char* kNotifierOwner = "TweakdockPlugin";
inline constexpr const char* kWKUpdateNotifier = "Brivel BrivelWKUpdate Notifier";
inline constexpr const char* kWarningShownNotifier = pluginbase::suitenotifier::kWarningShown;
inline constexpr const char* kDocumentScaleConvertedNotifier =
    "AI Document Scale Converted Notifier";

// The companion application's names of the product and of itself.
inline constexpr const char* kProductIdentifier = "com.brivelgraphics.tweakdock";
inline constexpr const char* kCompanionIdentifier = "com.brivelgraphics.brivelmanager";
// The panel's reference in the companion's messages and its banner's help topic.
inline constexpr const char* kPanelTopic = "pbrdx:8cf6e584-8bca-4992-a04c-3f05662ef4e6";

// Below this magnitude a view rotation is taken as none (degrees).
inline constexpr double kRotationZeroBelow = 1e-9;

class TweakdockPlugin : public pluginbase::ProductShell {
 public:
  TweakdockPlugin(HostPluginRef plugin, const std::vector<InstallPart>& parts);

  // --- product state
  TweakdockPreferences prefs;
  double documentScale = 1.0;
  double uiScale = 1.0;
  bool rotationSupported = false;
  bool panelDisabled = true;  // cleared at start-up; set when the core plug-in is missing
  bool warningAlreadyShown = false;  // another product announced the core-missing warning
  int customTarget = 0;  // the preset a custom-value dialog edits
  PanelHooks panelHooks;

  // The panel's dialog, or null.
  ADMDialogRef panelDialog() const;
  // The view suites (version 14 always once the application started; 15 only with
  // rotation support).
  const HostDocumentViewSuiteBase* views() const;
  const HostDocumentViewSuiteBase* rotatingViews() const;
  HostDocumentView currentView() const;

  // The angle is locked to the view's rotation: rotation supported, the angle row and its
  // lock shown, locking on.
  bool angleLocked() const;
  // Sets the constrain angle to the current view's rotation and writes it when it differs
  // from the host's; answers the angle.
  double enforceLock();
  // The view's rotation, 0 below kRotationZeroBelow (0 without a view).
  double currentRotation() const;

  void readDocumentScale();
  void refreshValues();

  // The host changed a preference: reads the constrain angle and, when locked, snaps it
  // back to the view with the alert.
  void preferencesChanged();

  // Recorded actions (TweakdockActions.cpp): every event plays back by its code.
  HostErr playAction(const HostDoActionMessage& m);
  // Rotates the current view by `delta` degrees about the view's centre.
  void rotateViewBy(double delta);
  // Records an event while the host records; `code` 1 to 6, `value` for 1 to 4.
  void recordAction(int code, double value = 0);

  // The process-wide pointer through which the panel's procedures reach the object.
  void setGlobal(Plugin* plugin) override;
  HostErr goTimer(HostMessageData* message) override;

 protected:
  void beforeRegistration() override;
  void listHooks(pluginbase::BindingCheck& check) override {
    check.hooks("panelHooks", panelHooks);
  }
  void afterRegistration() override;
  HostErr stopping() override;
  void applicationStarted() override;
  bool coreMissing() override;

 private:
  void addNotifierRows();
  void addSharedItems();
  void allPluginsStarted();

  bool enforcing_ = false;  // the lock's own writes notify the preference change again
  HostTimerHandle warningTimer_ = nullptr;
  HostMenuItemHandle supportItem_ = nullptr, accountItem_ = nullptr;
};

// The plug-in object while the module is started; null otherwise.
TweakdockPlugin* plugin();

// The companion application's messages (registered with the envoy suite).
int handleCompanionMessage(const char* source, const char* message);

// The six recorded actions, in registration order.
const std::vector<pluginbase::ActionRow>& actionRows();

}  // namespace tweakdock
