// Start-up and shut-down of the dialog manager, its three host notifiers, the host suites
// it holds, and the UI scale that converts layout units to device pixels.
#pragma once

#include <windows.h>

#include <cstdint>

#include "QXDM/ADMTypes.h"
#include "host/HostMessages.h"
#include "host/HostSuites.h"
#include "host/HostUISuites.h"

namespace QXDM {

// The ten host suites the dialog manager holds, in the order of acquisition and release. A suite
// that the host refused stays null, and whatever needs it fails as its operation says.
struct DialogManagerSuites {
  const HostUserSuite* user = nullptr;
  const HostPanelSuite* panel = nullptr;
  const HostRuntimeSuite* runtime = nullptr;
  const HostThemeSuite* theme = nullptr;
  const HostFlyoutMenuSuite* flyoutMenu = nullptr;
  const HostAccessSuite* access = nullptr;
  const HostNotifierSuite* notifier = nullptr;
  const HostContextSuite* context = nullptr;
  const HostPreferenceSuite* preference = nullptr;
  const HostModalParentSuite* modalParent = nullptr;
};
const DialogManagerSuites& hostSuites();

extern bool started;
extern ULONG_PTR gdiplusToken;
extern HostNotifierHandle uiBrightnessNotifier;
extern HostNotifierHandle appShutdownNotifier;
extern HostNotifierHandle allPluginsStartedNotifier;
extern HostAccessRef pluginAccess;
extern HINSTANCE moduleHandle;
extern HostCursorManagerRef cursorResourceManager;

// Start-up with the host's "Startup" message (only its plug-in reference and basic suite
// are read); once until the next shut-down.
void startup(const HostMessageData* message);
// Shut-down: destroys the remaining dialog-manager windows, empties the image cache,
// releases the host suites, the offscreen buffer and GDI+.
void shutdown();

void onUIBrightnessChanged();
void onApplicationShutdown();
void onAllPluginsStarted(HostPluginRef plugin);
// Runs the step of the dialog manager's notifier that fired; nothing for other notifiers.
void handleNotifier(const HostNotifierMessage* message);

// UI scale. Before start-up (P, R, D) = (1, 0, 1): both conversions are the identity.
int32_t toDevice(int32_t v);
int32_t fromDevice(int32_t v);
// The same for rectangles, coordinate by coordinate.
RECT toDeviceRect(const ADMRect& r);
ADMRect fromDeviceRect(const RECT& r);
double uiScaleFactor();
int32_t uiScalePercent();
// The ladder entry nearest to `scale`; a tie goes to the smaller entry.
double snapUIScale(double scale, const double* ladder, int count);
double snapUIScale(double scale);  // the 13-entry ladder 1.0, 1.25, ..., 4.0
// Sets P directly (R = 50, D = 100); for tests of painting at a given scale.
void setUIScalePercent(int32_t percent);

}  // namespace QXDM
