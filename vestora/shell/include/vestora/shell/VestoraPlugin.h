// VestoraPlugin: the one plug-in object of the Vestora module, on the suite's product
// shell (plugin_base/ProductShell.h), and the process-wide pointer to it
// (vestora::plugin()). The shell registers the rows and routes the host's messages; this
// object gives Vestora's rows, what it does on each notifier, its tools' and menus' work,
// and keeps the state its parts share (VestoraState, handed to the parts in their
// context, EffectHooks.h).
//
// Sections: names and numbers; the plug-in object.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "plugin_base/ProductShell.h"
#include "vestora/shell/EffectHooks.h"

namespace vestora {

// ---------------------------------------------------------------- names and numbers

// Notifiers the products of the suite broadcast to each other.
inline constexpr const char* kShowAllPanelsNotifier = pluginbase::suitenotifier::kShowAllPanels;
inline constexpr const char* kRefreshPanelGraphsNotifier =
    pluginbase::suitenotifier::kRefreshPanelGraphs;

// Layout resource of the tool warning (the core-module warning is the product shell's).
inline constexpr int32_t kToolWarningLayout = 16600;

// Heights of the main panel for its two expansion states (panel banners add 16).
inline constexpr int32_t kMainPanelHeights[2] = {388, 207};

// The product's About box.
const pluginbase::AboutProduct& vestoraAboutProduct();

// ---------------------------------------------------------------- the plug-in object

class AfterPass;

class VestoraPlugin : public pluginbase::ProductShell {
 public:
  // Makes the rows of the shell, installs `parts` in order, each with the object's
  // context, and makes the rows of the parts' entries.
  VestoraPlugin(HostPluginRef plugin, std::span<const PartInstall> parts = {});
  ~VestoraPlugin() override;

  void setGlobal(Plugin* plugin) override;
  // A recorded event played back (every event of the product's by its code).
  HostErr playAction(const HostDoActionMessage& m);

  // The host gives back the object it kept over an unload: the handles, flags and values
  // keep what they held, the lists of art the shell keeps start empty, and the parts keep
  // their state (their panels still show it).
  void reloadFixup();

  // The rows of the parts' tools, annotators and panels (the entries' positions).
  pluginbase::ToolRow& tool(ToolId t) { return tools[static_cast<size_t>(t)]; }
  pluginbase::AnnotatorRow& annotator(AnnotatorId a) { return annotators[static_cast<size_t>(a)]; }
  pluginbase::PanelRow& panel(PanelId p) { return panels[static_cast<size_t>(p)]; }
  bool toolSelected(ToolId t) const { return tools[static_cast<size_t>(t)].isSelected; }
  // Makes the rows of the entries the parts added since the last call (the constructor
  // calls it after the parts; a test that adds entries itself calls it again).
  void addEntryRows();
  // The row of a notifier type; null for a type the module does not register.
  pluginbase::NotifierRow* notifierRow(const char* type);

  // The operations of the module's parts; filled by their install functions.
  EffectHooks hooks;
  // The state the parts share, and the context each part was installed with.
  VestoraState state;
  PartContext context;

  // --- tools
  bool toolSuspended = false;
  int32_t snappingTolerance = 0;
  bool showToolGuidesBefore = false;  // "smartGuides/showToolGuides" while the Vestora tool is out
  // The Vestora tool holds the tool guides on (its value before is showToolGuidesBefore).
  bool holdsToolGuides = false;
  void restoreToolGuides();

  // The settings refresh the companion's messages ask for, run once a pass (made by the
  // first message that asks, EnvoyHandler.cpp).
  std::shared_ptr<AfterPass> settingsRefresh;

 protected:
  void beforeRegistration() override;
  void afterRegistration() override;
  HostErr stopping() override;
  void panelsDestroyed() override;
  void applicationStarted() override;
  void notified(const char* type) override;
  bool hearsEveryNotifier() const override { return true; }
  void listHooks(pluginbase::BindingCheck& check) override;

 private:
  void addRows();
  void addNotifierRows();
  void addToolRow(ToolId id);
  void addAnnotatorRow(AnnotatorId id);
  void addPanelRow(PanelId id);
  void addMenuRows();
};

// Shows a made panel; a picture of it goes to the folder that QX_PICTURE_DIR names.
void showPanel(VestoraPlugin& p, PanelId panel);

// The module's plug-in object while it is started; null otherwise.
VestoraPlugin* plugin();

}  // namespace vestora
