// The plug-in base's calls into the dialog manager (plugin_base/DialogManagerSeam.h),
// served by the dialog manager itself. A hook that a test sets replaces the default of
// its operation.
#include "plugin_base/DialogManagerSeam.h"

#include "QXDM/ADMSuites.h"
#include "QXDM/Startup.h"

namespace pbdm {
namespace {
Hooks* gHooks = nullptr;
}  // namespace

void setHooks(Hooks* hooks) { gHooks = hooks; }

void startup(const HostMessageData* message) {
  if (gHooks && gHooks->startup)
    gHooks->startup(message);
  else
    QXDM::startup(message);
}

void shutdown() {
  if (gHooks && gHooks->shutdown)
    gHooks->shutdown();
  else
    QXDM::shutdown();
}

HostNotifierHandle uiBrightnessNotifier() {
  return gHooks && gHooks->uiBrightnessNotifier ? gHooks->uiBrightnessNotifier
                                                : QXDM::uiBrightnessNotifier;
}
HostNotifierHandle appShutdownNotifier() {
  return gHooks && gHooks->appShutdownNotifier ? gHooks->appShutdownNotifier
                                               : QXDM::appShutdownNotifier;
}
HostNotifierHandle allPluginsStartedNotifier() {
  return gHooks && gHooks->allPluginsStartedNotifier ? gHooks->allPluginsStartedNotifier
                                                     : QXDM::allPluginsStartedNotifier;
}

void onUIBrightnessChanged() {
  if (gHooks && gHooks->onUIBrightnessChanged)
    gHooks->onUIBrightnessChanged();
  else
    QXDM::onUIBrightnessChanged();
}

void onApplicationShutdown() {
  if (gHooks && gHooks->onApplicationShutdown)
    gHooks->onApplicationShutdown();
  else
    QXDM::onApplicationShutdown();
}

void onAllPluginsStarted(HostPluginRef plugin) {
  if (gHooks && gHooks->onAllPluginsStarted)
    gHooks->onAllPluginsStarted(plugin);
  else
    QXDM::onAllPluginsStarted(plugin);
}

HostErr getIndexString(HostPluginRef plugin, int32_t listId, int32_t index, char* buffer,
                       int32_t capacity) {
  if (gHooks && gHooks->getIndexString)
    return gHooks->getIndexString(plugin, listId, index, buffer, capacity);
  return admBasicSuite->GetIndexString(plugin, listId, index, buffer, capacity);
}

void errorAlert(const char* text) {
  if (gHooks && gHooks->errorAlert)
    gHooks->errorAlert(text);
  else
    admBasicSuite->ErrorAlert(text);
}

// The dialog manager offers no about box: the Basic suite's position throws QXDMNotImpl,
// which the product's message dispatch turns into an error code.
void aboutBox(HostPluginRef plugin, const char* text1, const char* text2) {
  if (gHooks && gHooks->aboutBox)
    gHooks->aboutBox(plugin, text1, text2);
  else
    admBasicSuite->AboutBox();
}

}  // namespace pbdm
