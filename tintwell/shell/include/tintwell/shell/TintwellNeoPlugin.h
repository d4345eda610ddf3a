// The TintwellNeo plug-in object: it owns the adjustment framework's run context and two
// instances of each adjuster, and routes the host's filter and live-effect messages to
// them. The dialog instance of a pair serves the filter run, interpolation and colour-space
// conversion; the render instance is the one "Go Live" runs, so that a render the host runs
// while a dialog is open leaves the dialog's parameters alone. Both carry the same handles.
//
// Adjusters are given by the composition root (the shell does not know their classes); a
// slot no adjuster filled stays null, and a message for it finds none and answers 0.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "host/PlumbingSuites.h"
#include "host/MeshSuites.h"
#include "host/StyleSuites.h"
#include "plugin_base/Hooks.h"
#include "plugin_base/ProductShell.h"
#include "products/shared/adjust/AdjustContext.h"
#include "products/shared/adjust/AdjusterNames.h"
#include "products/shared/adjust/SAdjustment.h"
#include "products/shared/adjust/SAdjustmentDlg.h"
#include "tintwell/shell/SelectCommands.h"
#include "tintwell/shell/TintwellPreferences.h"

// The filters' parameter blocks; filled by the module's import table (and by tests).
extern const HostMdMemorySuite* sTintwellMdMemory;
// Swap Fill and Stroke with Effects exchanges blending attributes through it (optional).
extern const HostBlendStyleSuite* sTintwellBlendStyle;
// The panel asks it whether art is painted with a freeform gradient (optional).
extern const HostSmoothShadingStyleSuite* sTintwellSmoothShading;

namespace tintwell {

// TintwellNeo's adjusters and plug-in object are built on the shared adjustment framework.
using namespace qxadjust;

using AdjusterTable = std::array<SAdjustmentCore*, kAdjusterCount>;

class TintwellNeoPlugin;

// Makes the module's adjusters and gives them to the plug-in object in pairs (the
// composition root's list; also run again on reload).
using AdjusterInstaller = std::function<void(TintwellNeoPlugin&)>;

class TintwellNeoPlugin : public pluginbase::ProductShell {
 public:
  explicit TintwellNeoPlugin(HostPluginRef plugin, AdjusterInstaller install = {});
  ~TintwellNeoPlugin() override;

  // The module was loaded again: the adjusters are made anew by the installer (their
  // code is the newly loaded one) and take the registered handles of the old ones; the
  // run context forgets the last run. Preferences, menus and notifiers stay as they are.
  void reloaded();

  // Takes a pair of one adjuster into the slot of its effectIndex; a second pair for a
  // filled slot, or an index outside the table, is refused (false).
  bool addAdjusterPair(std::unique_ptr<SAdjustmentCore> dialog,
                       std::unique_ptr<SAdjustmentCore> render);

  // The first instance of the table whose handle is the message's; null: not ours.
  static SAdjustmentCore* byFilter(const AdjusterTable& table, HostFilter filter);
  static SAdjustmentCore* byEffect(const AdjusterTable& table, HostLiveEffectHandle effect);

  // Reads the host's colour model of the current document into the context; a host that
  // cannot tell leaves the last one.
  void refreshDocumentColorModel();
  // Reads the current document's scale factor (1 for a normal canvas); a host that cannot
  // tell leaves the last one.
  void refreshDocumentScale();
  // After the document's scale was converted: every art carrying the Halftone effect is
  // rendered again, its dots at the new scale.
  void rerenderHalftoneArt();
  // Runs an adjuster dialog with the remembered Preview and Advanced settings, which it
  // may change; the filter and effect messages and the panel's several-object edit use it.
  int32_t runDialog(SAdjustmentDlg& dlg);

  AdjustContext context;
  // The dialog of an open "Edit Parameters" while its information render runs; else null.
  SAdjustmentDlg* currentEditDialog = nullptr;
  // Set from construction until the registrations begin, and again when the core plug-in
  // is missing: dialogs answer "STOP".
  bool suspended = true;
  // The current document's scale factor, read when a document opens or changes and when
  // its scale is converted.
  double documentScale = 1.0;
  TintwellPreferences prefs;
  AdjusterTable dialogAdjusters{};
  AdjusterTable renderAdjusters{};

  HostErr message(const char* caller, const char* selector, HostMessageData* message) override;
  void setGlobal(Plugin* plugin) override;

  // The filter dialog over the selection, its parameters kept in the filter's block.
  HostErr getFilterParameters(HostMessageData* message) override;
  // The filter run over the selected art (or the text selection) with the parameters of
  // the filter's block, recorded as the adjuster's action while the host records.
  HostErr goFilter(HostMessageData* message) override;
  // The effect's dialog; before it opens, a render of the effect's art tells the dialog
  // what the art holds ("LiveEffectInfo" in the parameters for that render only).
  HostErr editLiveEffectParameters(HostMessageData* message) override;
  HostErr goLiveEffect(HostMessageData* message) override;
  HostErr interpolateLiveEffectParameters(HostMessageData* message) override;
  HostErr convertLiveEffectColorSpace(HostMessageData* message) override;
  HostErr scaleLiveEffectParameters(HostMessageData* message) override;

  // The select commands' items (unless suspended) before the shell's own items; the
  // command is recorded as its action while the host records.
  HostErr goMenuItem(HostMessageData* message) override;
  // A replayed select command runs as its menu item; a replayed adjustment runs as its
  // filter over the action's parameters, its dialog first when the action asks for it.
  HostErr doAction(HostMessageData* message) override;
  // Exchanges the fill and stroke colours of the selected paths (and, unless plain, their
  // live effects and blending attributes).
  void swapFillAndStroke(bool plain);

  // The seven Select-menu commands, in the order of their items.
  SelectCommands selectCommands;
  // The first of them, in that order, that owns the menu item; none for another item.
  SMenuAction* findSelectCommand(HostMenuItemHandle item) const;
  // The number of objects the last Swap Fill and Stroke looked at.
  int32_t panelTargetCount = 0;
  // Another product showed the core-missing warning since the host started.
  bool warningShownElsewhere = false;

  // The panel's reactions, given by the panel with its builder: every notification the
  // product hears (unless suspended), and the panel shown from its Window-menu item.
  struct PanelHooks : pluginbase::HookSet {
    pluginbase::Hook<void(const char* type, const HostNotifierMessage& message)> notified{
        this, "notified"};
    pluginbase::Hook<void()> shown{this, "shown"};
    // The auto-rasterize question (its warning, or the answer the user chose to keep):
    // true when the adjustment is to switch auto-rasterize on.
    pluginbase::Hook<bool()> askAutoRasterize{this, "askAutoRasterize"};
  };
  PanelHooks panelHooks;

 protected:
  // Reads the preferences, then registers every adjuster as a filter (with its action)
  // and as a live effect, in table order, before the shell adds the menus and notifiers.
  void beforeRegistration() override;
  void listHooks(pluginbase::BindingCheck& check) override {
    check.hooks("panelHooks", panelHooks);
  }
  // Adds the select commands' items and actions.
  void afterRegistration() override;
  // Installs the built-in presets into a new Options folder.
  void applicationStarted() override;
  // Without the core plug-in the product is suspended (its dialogs answer "STOP") and,
  // unless another product announced it, shows the warning from its own timer.
  bool coreMissing() override;
  // Writes the preferences back and releases the adjusters' resources.
  HostErr stopping() override;

 private:
  void registerAdjusters();

  AdjusterInstaller install_;
  bool announcingWarning_ = false;
  std::vector<std::unique_ptr<SAdjustmentCore>> owned_;
};

// The plug-in object while the module is started; null otherwise.
TintwellNeoPlugin* plugin();

}  // namespace tintwell
