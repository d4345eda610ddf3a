// The fake dialog manager: every call of plugin_base/DialogManagerSeam.h, served by the
// test's hooks. One source file, so that any call the plug-in base makes brings in all.
#include "FakeDialogManager.h"

#include "plugin_base/DialogManagerSeam.h"

namespace fakedm {
namespace {
Hooks* gHooks = nullptr;
}  // namespace

void setHooks(Hooks* hooks) { gHooks = hooks; }

}  // namespace fakedm

namespace pbdm {

using fakedm::gHooks;

void startup(const HostMessageData* message) {
  if (gHooks && gHooks->startup) gHooks->startup(message);
}

void shutdown() {
  if (gHooks && gHooks->shutdown) gHooks->shutdown();
}

HostNotifierHandle uiBrightnessNotifier() {
  return gHooks ? gHooks->uiBrightnessNotifier : nullptr;
}
HostNotifierHandle appShutdownNotifier() { return gHooks ? gHooks->appShutdownNotifier : nullptr; }
HostNotifierHandle allPluginsStartedNotifier() {
  return gHooks ? gHooks->allPluginsStartedNotifier : nullptr;
}

void onUIBrightnessChanged() {
  if (gHooks && gHooks->onUIBrightnessChanged) gHooks->onUIBrightnessChanged();
}

void onApplicationShutdown() {
  if (gHooks && gHooks->onApplicationShutdown) gHooks->onApplicationShutdown();
}

void onAllPluginsStarted(HostPluginRef plugin) {
  if (gHooks && gHooks->onAllPluginsStarted) gHooks->onAllPluginsStarted(plugin);
}

HostErr getIndexString(HostPluginRef plugin, int32_t listId, int32_t index, char* buffer,
                       int32_t capacity) {
  if (gHooks && gHooks->getIndexString)
    return gHooks->getIndexString(plugin, listId, index, buffer, capacity);
  return hosterr::kBadParameter;
}

void errorAlert(const char* text) {
  if (gHooks && gHooks->errorAlert) gHooks->errorAlert(text);
}

void aboutBox(HostPluginRef plugin, const char* text1, const char* text2) {
  if (gHooks && gHooks->aboutBox) gHooks->aboutBox(plugin, text1, text2);
}

}  // namespace pbdm
