// The Guidlet plug-in object on the suite's product shell: the announced tool and state
// with the product's preferences (guidlet/helpers), its notifiers, its menu items, the
// tool announcements that show and hide the panel, and the companion's messages.
//
// The panel and the dialogs are parts of the module (guidlet/panel, guidlet/dialogs):
// they fill the panel row and the hooks below.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "QXDM/ADMTypes.h"
#include "guidlet/helpers/GuidletState.h"
#include "plugin_base/Hooks.h"
#include "plugin_base/ProductShell.h"

namespace guidlet {

class GuidletPlugin;

// What the parts give the shell.
struct PartHooks : pluginbase::HookSet {
  pluginbase::Hook<void()> updatePanelLayout{
      this, "updatePanelLayout"};  // place the items for the current tool
  pluginbase::Hook<void()> showPreferences{
      this, "showPreferences"};  // the panel's flyout menu chose its one entry
  pluginbase::Hook<void()> showAbout{this, "showAbout"};  // the About box
};

// One part of the module: it adds its rows and hooks to the plug-in object.
using InstallPart = void (*)(GuidletPlugin&);

inline constexpr const char* kNotifierOwner = "GuidletPlugin";
inline constexpr const char* kProductIdentifier = "com.brivelgraphics.guidlet";
// The panel's reference in the companion's messages, also its banner's help topic.
inline constexpr const char* kPanelTopic = "gdlt:50b701d3-12e6-40be-ba81-e64d671faaeb";
// The product's topic (Learn, and "Learn" of the About box).
inline constexpr const char* kProductTopic = "gdlt:3986a6e0-1524-465f-b03a-4dd51eddb36d";
inline constexpr const char* kLearnPage =
    "https://www.brivelgraphics.com/learn/3986a6e0-1524-465f-b03a-4dd51eddb36d";

// "Brivel ToolKeysShow Notifier": {tool number, hint state}; with tool 0 this state asks
// that the panel stay as it is.
inline constexpr uint8_t kKeepPanelState = 0xFF;

// The tip area's text in the preferences dialog, in UTF-16 units with its terminator.
inline constexpr size_t kTipCapacity = 512;

class GuidletPlugin : public pluginbase::ProductShell {
 public:
  GuidletPlugin(HostPluginRef plugin, const std::vector<InstallPart>& parts);

  GuidletState view;
  std::array<char16_t, kTipCapacity> tipText{};
  PartHooks hooks;

  // The panel's dialog, or null.
  ADMDialogRef panelDialog() const;
  // The host's interface is dark (its theme suite says so).
  bool darkInterface() const;
  uint32_t keyColour() const { return darkInterface() ? view.darkKeyColour : view.lightKeyColour; }

  // "Brivel ToolKeysShow Notifier" with its record (another module's data; null ignored).
  void toolAnnounced(const void* record);
  // Shows or hides the panel (nothing without one).
  void showPanel(bool show);
  bool panelShown() const;

  // The process-wide pointer through which the panel's procedures reach the object.
  void setGlobal(Plugin* plugin) override;

 protected:
  void beforeRegistration() override;
  void listHooks(pluginbase::BindingCheck& check) override { check.hooks("hooks", hooks); }
  HostErr stopping() override;

 private:
  void addNotifierRows();
};

// The plug-in object while the module is started; null otherwise.
GuidletPlugin* plugin();

// Asks the companion's window for the documentation of a topic ("command" as an array).
void sendDocsRequest(const std::string& topic);

// The companion application's messages (registered when all plug-ins started).
int handleCompanionMessage(const char* source, const char* message);

}  // namespace guidlet
