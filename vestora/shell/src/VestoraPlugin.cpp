#include "vestora/VestoraPlugin.h"

#include <cstdio>

namespace vestora {

const std::array<const char*, kNoticeCount> kNoticeTypes = {
    "AI Preference Changed Notifier",
    "AI Document Opened Notifier",
    "AI Document Closed Notifier",
    "AI Document Changed Notifier",
    "AI Document View Changed Notifier",
    "AI Document View Style Active View Changed Notifier",
    "AI Document Write Preprocess Notifier",
    "AI Art Selection Changed Notifier",
    "AI Art Properties Changed Notifier",
    "AI Current Layer Notifier",
    "AI Layer Set Notifier",
    "AI Layer Options Notifier",
    "AI Command Notifier: After Undo",
    "AI Command Notifier: After Redo",
    "AI Command Notifier: After Lock",
    "AI Command Notifier: After Unlock All",
    "AI Document Ruler Unit Changed Notifier",
    "AI Document Color Model Changed Notifier",
    "AI Tool Suspend Notifier",
    "AI Tool Resume Notifier",
    "AI Tool Suspended by Cmd Key Notifier",
    "AI Tool Resumed by Cmd Key Notifier",
    "AI Tool Suspended by Spacebar Notifier",
    "AI Tool Resumed by Spacebar Notifier",
    "AI Current Coordinate System Changed Notifier",
    "AI Document Ruler Origin Changed Notifier",
    "AI UI Brightness Changed Notifier",
    "Brivel Show All Panels Notifier",
    "Brivel Refresh Panel Graphs Notifier",
    "AI All Plug-ins Started Notifier",
    "AI Command Notifier: After Expand Style",
    "AI Swatch List Changed Notifier",
    "AI Alignment Key Art Changed Notifier",
    "AI Art Objects Changed Notifier",
    "AI Application Shutdown Notifier",
    "AI Document Scale Converted Notifier",
};

VestoraPlugin* plugin() { return static_cast<VestoraPlugin*>(gPlugin); }

VestoraPlugin::VestoraPlugin(HostPluginRef plugin) : Plugin(plugin) {
  std::snprintf(pluginName, sizeof pluginName, "%s", "Vestora");
}

VestoraPlugin::~VestoraPlugin() = default;

void VestoraPlugin::setGlobal(Plugin* plugin) { gPlugin = plugin; }

HostErr VestoraPlugin::startup(HostMessageData* message) { return Plugin::startup(message); }

HostErr VestoraPlugin::shutdown(HostMessageData* message) { return Plugin::shutdown(message); }

HostErr VestoraPlugin::notify(HostMessageData* message) { return Plugin::notify(message); }
HostErr VestoraPlugin::doAction(HostMessageData* message) { return Plugin::doAction(message); }
HostErr VestoraPlugin::goMenuItem(HostMessageData* message) { return Plugin::goMenuItem(message); }
HostErr VestoraPlugin::updateMenuItem(HostMessageData* message) {
  return Plugin::updateMenuItem(message);
}
HostErr VestoraPlugin::editTool(HostMessageData* message) { return Plugin::editTool(message); }
HostErr VestoraPlugin::trackToolCursor(HostMessageData* message) {
  return Plugin::trackToolCursor(message);
}
HostErr VestoraPlugin::toolMouseDown(HostMessageData* message) {
  return Plugin::toolMouseDown(message);
}
HostErr VestoraPlugin::toolMouseDrag(HostMessageData* message) {
  return Plugin::toolMouseDrag(message);
}
HostErr VestoraPlugin::toolMouseUp(HostMessageData* message) {
  return Plugin::toolMouseUp(message);
}
HostErr VestoraPlugin::selectTool(HostMessageData* message) { return Plugin::selectTool(message); }
HostErr VestoraPlugin::deselectTool(HostMessageData* message) {
  return Plugin::deselectTool(message);
}
HostErr VestoraPlugin::decreaseDiameter(HostMessageData* message) {
  return Plugin::decreaseDiameter(message);
}
HostErr VestoraPlugin::increaseDiameter(HostMessageData* message) {
  return Plugin::increaseDiameter(message);
}
HostErr VestoraPlugin::drawAnnotation(HostMessageData* message) {
  return Plugin::drawAnnotation(message);
}
HostErr VestoraPlugin::invalidateAnnotation(HostMessageData* message) {
  return Plugin::invalidateAnnotation(message);
}
HostErr VestoraPlugin::editLiveEffectParameters(HostMessageData* message) {
  return Plugin::editLiveEffectParameters(message);
}
HostErr VestoraPlugin::goLiveEffect(HostMessageData* message) {
  return Plugin::goLiveEffect(message);
}
HostErr VestoraPlugin::interpolateLiveEffectParameters(HostMessageData* message) {
  return Plugin::interpolateLiveEffectParameters(message);
}
HostErr VestoraPlugin::scaleLiveEffectParameters(HostMessageData* message) {
  return Plugin::scaleLiveEffectParameters(message);
}
HostErr VestoraPlugin::adjustLiveEffectColors(HostMessageData* message) {
  return Plugin::adjustLiveEffectColors(message);
}
HostErr VestoraPlugin::goTimer(HostMessageData* message) { return Plugin::goTimer(message); }
HostErr VestoraPlugin::writeWorkspace(HostMessageData* message) {
  return Plugin::writeWorkspace(message);
}
HostErr VestoraPlugin::restoreWorkspace(HostMessageData* message) {
  return Plugin::restoreWorkspace(message);
}
HostErr VestoraPlugin::defaultWorkspace(HostMessageData* message) {
  return Plugin::defaultWorkspace(message);
}

void VestoraPlugin::addMenus() {}
HostErr VestoraPlugin::addLiveEffects() { return 0; }
HostErr VestoraPlugin::addNotifiers() { return 0; }
HostErr VestoraPlugin::addAnnotators() { return 0; }
HostErr VestoraPlugin::addTools() { return 0; }
HostErr VestoraPlugin::addActions() { return 0; }
HostErr VestoraPlugin::addPanels() { return 0; }

}  // namespace vestora
