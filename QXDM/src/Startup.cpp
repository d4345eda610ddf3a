// Start-up, shut-down, notifier steps and the UI scale.
#include "QXDM/Startup.h"

#include <cmath>
#include <cstdio>
#include <exception>

#include "QXDM/HWNDBased.h"
#include "QXDM/ImageTable.h"
#include "QXDM/ThemeColors.h"
#include "host/Notifiers.h"
#include "host/SuiteRow.h"
#include "src/Internal.h"

namespace QXDM {

bool started = false;
ULONG_PTR gdiplusToken = 0;
HostNotifierHandle uiBrightnessNotifier = nullptr;
HostNotifierHandle appShutdownNotifier = nullptr;
HostNotifierHandle allPluginsStartedNotifier = nullptr;
HostAccessRef pluginAccess = nullptr;
HINSTANCE moduleHandle = nullptr;
HostCursorManagerRef cursorResourceManager = nullptr;

namespace {

int32_t gScalePercent = 1;  // P
int32_t gScaleRounding = 0;  // R
int32_t gScaleDivisor = 1;  // D

DialogManagerSuites gSuites;
const HostBasicSuite* gBasic = nullptr;

// The ten host suites, all optional: a refused one stays null and the parts that use it
// do without.
const HostSuiteRow kSuiteRows[] = {
    {kHostUserSuite, kHostUserSuiteVersion, hostSuiteSlot(&gSuites.user), true},
    {kHostPanelSuite, kHostPanelSuiteVersion, hostSuiteSlot(&gSuites.panel), true},
    {kHostRuntimeSuite, kHostRuntimeSuiteVersion, hostSuiteSlot(&gSuites.runtime), true},
    {kHostThemeSuite, kHostThemeSuiteVersion, hostSuiteSlot(&gSuites.theme), true},
    {kHostFlyoutMenuSuite, kHostFlyoutMenuSuiteVersion, hostSuiteSlot(&gSuites.flyoutMenu), true},
    {kHostAccessSuite, kHostAccessSuiteVersion, hostSuiteSlot(&gSuites.access), true},
    {kHostNotifierSuite, kHostNotifierSuiteVersion, hostSuiteSlot(&gSuites.notifier), true},
    {kHostContextSuite, kHostContextSuiteVersion, hostSuiteSlot(&gSuites.context), true},
    {kHostPreferenceSuite, kHostPreferenceSuiteVersion, hostSuiteSlot(&gSuites.preference), true},
    {kHostModalParentSuite, kHostModalParentSuiteVersion, hostSuiteSlot(&gSuites.modalParent),
     true},
};

const double kLadder[] = {1.0, 1.25, 1.5, 1.75, 2.0, 2.25, 2.5, 2.75, 3.0, 3.25, 3.5, 3.75, 4.0};

void computeUIScale() {
  HDC screen = GetDC(nullptr);
  if (!screen) return;  // the scale stays the identity
  const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
  ReleaseDC(nullptr, screen);
  double f =
      gSuites.user && gSuites.user->GetUIScaleFactor ? gSuites.user->GetUIScaleFactor() : 1.0;
  if (!(f >= 1.0)) f = 1.0;
  const double x = f * (dpi / 96.0) + 0.05;
  const double s = snapUIScale(x);
  gScaleRounding = 50;
  gScaleDivisor = 100;
  gScalePercent = static_cast<int32_t>(s * 100 + 0.5);
}

}  // namespace

const DialogManagerSuites& hostSuites() { return gSuites; }

void startup(const HostMessageData* message) {
  if (started || !message) return;
  started = true;
  gBasic = message->basic;
  const HostPluginRef self = message->self;

  // 1. The ten host suites; a refused one stays null.
  acquireSuiteRows(gBasic, kSuiteRows);

  // 2. GDI+.
  startGdiplus();

  // 3. The three notifiers.
  if (gSuites.notifier) {
    gSuites.notifier->AddNotifier(self, "QXDMUIUpdate", host::notifier::kUIBrightnessChanged,
                                  &uiBrightnessNotifier);
    gSuites.notifier->AddNotifier(self, "QXDMAppShutdown", host::notifier::kApplicationShutdown,
                                  &appShutdownNotifier);
    gSuites.notifier->AddNotifier(self, "QXDMAllPluginsStarted", host::notifier::kAllPlugInsStarted,
                                  &allPluginsStartedNotifier);
  }

  // 4. The plug-in's access record and its module handle.
  if (gSuites.access) {
    gSuites.access->AcquirePlugin(self, &pluginAccess);
    HostAccessRef access = nullptr;
    void* handle = nullptr;
    if (gSuites.access->GetPluginAccess(self, &access) == 0 &&
        gSuites.access->GetPlatformAccess(access, &handle) == 0)
      moduleHandle = static_cast<HINSTANCE>(handle);
  }

  // 5. The UI scale.
  computeUIScale();

  // 6. The theme colours as they are now, so that nothing paints in zeroed colours
  //    before the host first reports a brightness change.
  readUIThemeColors(0, uiContext(0));
  readUIThemeColors(1, uiContext(1));

  // 7. The image-id table. A malformed table leaves it empty (images fall back to their
  //    numbered resources); start-up itself succeeds.
  try {
    readIDToFileTable(self);
  } catch (const std::exception&) {
    clearIDToFileMap();
    std::fprintf(stderr, "QXDM: the image-id table is malformed and was not loaded\n");
  }
}

void shutdown() {
  if (!started) return;
  // Windows first: they may still paint or hold drawers while GDI+ runs.
  destroyAllWindows();
  clearImageCache();
  // Normally given back at the application's shut-down notice; a module shut down
  // without one gives it back here.
  onApplicationShutdown();
  if (pluginAccess && gSuites.access) gSuites.access->ReleasePlugin(pluginAccess);
  pluginAccess = nullptr;
  releaseSuiteRows(gBasic, kSuiteRows);
  releaseOffscreenBuffer();
  stopGdiplus();
  uiBrightnessNotifier = appShutdownNotifier = allPluginsStartedNotifier = nullptr;
  moduleHandle = nullptr;
  started = false;
}

void onUIBrightnessChanged() {
  readUIThemeColors(0, uiContext(0));
  readUIThemeColors(1, uiContext(1));
  refreshAllDialogs();
}

void onApplicationShutdown() {
  if (gSuites.user && cursorResourceManager)
    gSuites.user->DisposeCursorResourceMgr(cursorResourceManager);
  cursorResourceManager = nullptr;
}

void onAllPluginsStarted(HostPluginRef plugin) {
  // One cursor resource manager per module: a repeated notice keeps the one it has
  // (making another would lose the first).
  if (gSuites.user && !cursorResourceManager)
    gSuites.user->CreateCursorResourceMgr(plugin, &cursorResourceManager);
}

void handleNotifier(const HostNotifierMessage* message) {
  if (!started || !message || !message->notifier) return;
  if (message->notifier == uiBrightnessNotifier) onUIBrightnessChanged();
  else if (message->notifier == appShutdownNotifier) onApplicationShutdown();
  else if (message->notifier == allPluginsStartedNotifier) onAllPluginsStarted(message->d.self);
}

// Negative values convert as the mirror image of their magnitude, so that the identity
// scale keeps every value and a conversion does not move a coordinate toward zero.
int32_t toDevice(int32_t v) {
  const int64_t m = v < 0 ? -static_cast<int64_t>(v) : v;
  const int64_t r = (m * gScalePercent + gScaleRounding) / gScaleDivisor;
  return static_cast<int32_t>(v < 0 ? -r : r);
}

int32_t fromDevice(int32_t v) {
  const int64_t m = v < 0 ? -static_cast<int64_t>(v) : v;
  const int64_t r = (m * gScaleDivisor + gScalePercent - 1) / gScalePercent;
  return static_cast<int32_t>(v < 0 ? -r : r);
}

RECT toDeviceRect(const ADMRect& r) {
  return RECT{toDevice(r.left), toDevice(r.top), toDevice(r.right), toDevice(r.bottom)};
}

ADMRect fromDeviceRect(const RECT& r) {
  return ADMRect{fromDevice(r.left), fromDevice(r.top), fromDevice(r.right), fromDevice(r.bottom)};
}

double uiScaleFactor() { return static_cast<double>(gScalePercent) / gScaleDivisor; }
int32_t uiScalePercent() { return gScalePercent * 100 / gScaleDivisor; }

void setUIScalePercent(int32_t percent) {
  gScalePercent = percent;
  gScaleRounding = 50;
  gScaleDivisor = 100;
}

double snapUIScale(double scale, const double* ladder, int count) {
  double best = ladder[0];
  double bestDiff = std::fabs(scale - ladder[0]);
  for (int i = 1; i < count; ++i) {
    double d = std::fabs(scale - ladder[i]);
    if (d < bestDiff) {
      best = ladder[i];
      bestDiff = d;
    }
  }
  return best;
}

double snapUIScale(double scale) { return snapUIScale(scale, kLadder, 13); }

}  // namespace QXDM
