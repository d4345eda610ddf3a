// The plug-in base's calls into the dialog manager, gathered in one place.
//
// The plug-in base starts the dialog manager at start-up, shuts it down at shut-down,
// hands it its three notifiers, and uses three operations of its basic suite: the
// string-list lookup (error messages and About texts), the error alert and the about
// box. These functions are a link seam: the plug-in base only declares them. A product
// links the dialog manager's bridge (library qxdm_pbdm, QXDM/src/PluginBaseBridge.cpp)
// next to its plug-in base; the plug-in base's tests link a fake
// (tests/plugin_base/FakeDialogManager.h). A module that links neither fails to link.
#pragma once

#include <cstdint>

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
[[nodiscard]] HostErr getIndexString(HostPluginRef plugin, int32_t listId, int32_t index,
                                     char* buffer, int32_t capacity);
// The host's error alert with the text.
void errorAlert(const char* text);
// The plug-in's about box.
void aboutBox(HostPluginRef plugin, const char* text1, const char* text2);

}  // namespace pbdm
