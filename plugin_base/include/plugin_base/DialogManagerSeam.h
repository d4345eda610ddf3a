// The plug-in base's calls into the dialog manager, gathered in one place.
//
// The plug-in base starts the dialog manager at start-up, shuts it down at shut-down,
// hands it its three notifiers, and uses three operations of its basic suite: the
// string-list lookup (error messages and About texts), the error alert and the about
// box. The dialog manager serves these functions (QXDM/src/PluginBaseBridge.cpp). The
// hooks below let tests stand in for it: a hook that is set replaces the real call.
#pragma once

#include <cstdint>
#include <functional>

#include "host/HostMessages.h"

namespace pbdm {

// Starts the dialog manager with the start-up message (once per loaded module).
void startup(const HostMessageData* message);
// Shuts the dialog manager down.
void shutdown();

// The three notifiers that the dialog manager registers at its start-up; null when it
// did not register them.
HostNotifierHandle uiBrightnessNotifier();
HostNotifierHandle appShutdownNotifier();
HostNotifierHandle allPluginsStartedNotifier();

// The three notifier steps.
void onUIBrightnessChanged();
void onApplicationShutdown();
void onAllPluginsStarted(HostPluginRef plugin);

// String-list lookup: entry `index` (from 1) of string list `listId` of the plug-in's
// resources into `buffer` (capacity in characters, terminator included). Answers 0
// when at least one character was copied, else an error code ('PARM').
HostErr getIndexString(HostPluginRef plugin, int32_t listId, int32_t index, char* buffer,
                       int32_t capacity);
// The host's error alert with the text.
void errorAlert(const char* text);
// The plug-in's about box.
void aboutBox(HostPluginRef plugin, const char* text1, const char* text2);

// Stand-ins for tests. Every hook that is set replaces the default of its operation.
struct Hooks {
  std::function<void(const HostMessageData*)> startup;
  std::function<void()> shutdown;
  HostNotifierHandle uiBrightnessNotifier = nullptr;
  HostNotifierHandle appShutdownNotifier = nullptr;
  HostNotifierHandle allPluginsStartedNotifier = nullptr;
  std::function<void()> onUIBrightnessChanged;
  std::function<void()> onApplicationShutdown;
  std::function<void(HostPluginRef)> onAllPluginsStarted;
  std::function<HostErr(HostPluginRef, int32_t, int32_t, char*, int32_t)> getIndexString;
  std::function<void(const char*)> errorAlert;
  std::function<void(HostPluginRef, const char*, const char*)> aboutBox;
};

// Installs hooks (kept by pointer, not copied); null returns to the defaults.
void setHooks(Hooks* hooks);

}  // namespace pbdm
