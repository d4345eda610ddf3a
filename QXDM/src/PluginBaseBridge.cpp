// The plug-in base's calls into the dialog manager (plugin_base/DialogManagerSeam.h),
// served by the dialog manager itself. Products link this bridge; the plug-in base's
// tests link a fake in its place.
#include "plugin_base/DialogManagerSeam.h"

#include "QXDM/ADMSuites.h"
#include "QXDM/Startup.h"

namespace pbdm {

void startup(const HostMessageData* message) { QXDM::startup(message); }

void shutdown() { QXDM::shutdown(); }

HostNotifierHandle uiBrightnessNotifier() { return QXDM::uiBrightnessNotifier; }
HostNotifierHandle appShutdownNotifier() { return QXDM::appShutdownNotifier; }
HostNotifierHandle allPluginsStartedNotifier() { return QXDM::allPluginsStartedNotifier; }

void onUIBrightnessChanged() { QXDM::onUIBrightnessChanged(); }

void onApplicationShutdown() { QXDM::onApplicationShutdown(); }

void onAllPluginsStarted(HostPluginRef plugin) { QXDM::onAllPluginsStarted(plugin); }

HostErr getIndexString(HostPluginRef plugin, int32_t listId, int32_t index, char* buffer,
                       int32_t capacity) {
  return admBasicSuite->GetIndexString(plugin, listId, index, buffer, capacity);
}

void errorAlert(const char* text) { admBasicSuite->ErrorAlert(text); }

// The dialog manager offers no about box: the Basic suite's position throws QXDMNotImpl,
// which the product's message dispatch turns into an error code.
void aboutBox(HostPluginRef, const char*, const char*) { admBasicSuite->AboutBox(); }

}  // namespace pbdm
