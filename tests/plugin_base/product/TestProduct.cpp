// QXTestProduct: a product module for the plug-in base's tests. Its plug-in class
// overrides every operation that a host message can reach and records each call
// through the test recorder suite, so that a test sees which operation a message
// reached. Unless the test sets an answer for an operation, the operation answers what
// the base class answers.
#include <cstdio>
#include <stdexcept>
#include <string>

#include "FakeDialogManager.h"
#include "TestRecorderSuite.h"
#include "host/AIError.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/Plugin.h"
#include "plugin_base/SuiteSet.h"

namespace {

const HostSuitesSuite* sSPSuites = nullptr;
const void* sOptionalA = nullptr;
const void* sOptionalB = nullptr;

// Calls the recorder suite (acquired for the one call) when the test offers it.
template <class F>
void withRecorder(F&& f) {
  if (gBasicSuite == nullptr) return;
  const void* procs = nullptr;
  if (gBasicSuite->AcquireSuite(kTestRecorderSuite, kTestRecorderSuiteVersion, &procs) != 0) return;
  f(*static_cast<const TestRecorderSuite*>(procs));
  gBasicSuite->ReleaseSuite(kTestRecorderSuite, kTestRecorderSuiteVersion);
}

void record(const std::string& text) {
  withRecorder([&](const TestRecorderSuite& r) { r.Record(text.c_str()); });
}

bool answerFor(const char* operation, HostErr& code) {
  bool found = false;
  withRecorder([&](const TestRecorderSuite& r) { found = r.Answer(operation, &code) != 0; });
  return found;
}

HostErr answerOrThrow(HostErr code) {
  if (code == kThrowHostError) throw ai::Error(kThrownHostCode);
  if (code == kThrowOther) throw std::runtime_error("test product failure");
  return code;
}

// Records the operation; answers the test's answer or else the base result.
template <class Base>
HostErr recorded(const char* operation, Base&& base) {
  record(operation);
  HostErr code = 0;
  if (answerFor(operation, code)) return answerOrThrow(code);
  return base();
}

// The dialog manager stand-in: records its calls, registers its three notifiers and
// reads string lists from the recorder suite.
fakedm::Hooks gDialogManager;

void registerDialogManagerNotifiers(HostPluginRef self) {
  const void* procs = nullptr;
  if (gBasicSuite->AcquireSuite(kHostNotifierSuite, kHostNotifierSuiteVersion, &procs) != 0) return;
  const auto* notifiers = static_cast<const HostNotifierSuite*>(procs);
  notifiers->AddNotifier(self, "QXDMUIUpdate", "AI UI Brightness Changed Notifier",
                         &gDialogManager.uiBrightnessNotifier);
  notifiers->AddNotifier(self, "QXDMAppShutdown", hostmsg::kApplicationShutdownNotifier,
                         &gDialogManager.appShutdownNotifier);
  notifiers->AddNotifier(self, "QXDMAllPluginsStarted", hostmsg::kAllPluginsStartedNotifier,
                         &gDialogManager.allPluginsStartedNotifier);
  gBasicSuite->ReleaseSuite(kHostNotifierSuite, kHostNotifierSuiteVersion);
}

struct DialogManagerInstaller {
  DialogManagerInstaller() {
    gDialogManager.startup = [](const HostMessageData* message) {
      // Registered at every start-up: the tests start the module in one host after
      // another while the library stays loaded.
      record("dm startup");
      registerDialogManagerNotifiers(message->self);
    };
    gDialogManager.shutdown = [] { record("dm shutdown"); };
    gDialogManager.onUIBrightnessChanged = [] { record("dm ui brightness"); };
    gDialogManager.onApplicationShutdown = [] { record("dm app shutdown"); };
    gDialogManager.onAllPluginsStarted = [](HostPluginRef) { record("dm all plug-ins started"); };
    gDialogManager.getIndexString = [](HostPluginRef, int32_t list, int32_t index, char* buffer,
                                       int32_t capacity) {
      HostErr err = hosterr::kBadParameter;
      withRecorder(
          [&](const TestRecorderSuite& r) { err = r.GetString(list, index, buffer, capacity); });
      return err;
    };
    gDialogManager.errorAlert = [](const char* text) { record(std::string("alert: ") + text); };
    gDialogManager.aboutBox = [](HostPluginRef, const char* a, const char* b) {
      record(std::string("about: ") + a + " | " + b);
    };
    fakedm::setHooks(&gDialogManager);
  }
} gDialogManagerInstaller;

#define QX_RECORDED_OPERATION(op)                              \
  HostErr op(HostMessageData* message) override {              \
    return recorded(#op, [&] { return Plugin::op(message); }); \
  }

class TestProduct : public Plugin {
 public:
  explicit TestProduct(HostPluginRef plugin) : Plugin(plugin) {
    std::snprintf(pluginName, sizeof pluginName, "%s", "QXTestProduct");
  }
  ~TestProduct() override { record("destroyed"); }

  HostErr startup(HostMessageData* message) override {
    HostErr err = Plugin::startup(message);
    char text[32];
    std::snprintf(text, sizeof text, "startup -> %d", static_cast<int>(err));
    record(text);
    return err;
  }
  HostErr postStartup() override {
    return recorded("postStartup", [] { return 0; });
  }
  HostErr shutdown(HostMessageData* message) override {
    return recorded("shutdown", [&] { return Plugin::shutdown(message); });
  }
  HostErr unload(HostMessageData* message) override {
    return recorded("unload", [&] { return Plugin::unload(message); });
  }
  HostErr reload(HostMessageData* message) override {
    return recorded("reload", [&] { return Plugin::reload(message); });
  }
  QX_RECORDED_OPERATION(acquireProperty)
  QX_RECORDED_OPERATION(releaseProperty)
  QX_RECORDED_OPERATION(about)
  bool purgeCache() override {
    return recorded("purgeCache", [] { return 0; }) != 0;
  }
  void setGlobal(Plugin* plugin) override {
    gPlugin = plugin;
    record(plugin != nullptr ? "setGlobal object" : "setGlobal null");
  }
  HostErr addFeatures() override {
    return recorded("addFeatures", [] { return 0; });
  }
  HostErr afterStartup() override {
    return recorded("afterStartup", [] { return 0; });
  }
  HostErr unloadHook(HostMessageData*) override {
    return recorded("unloadHook", [] { return 0; });
  }
  HostErr preMessage(const char* caller, const char* selector, HostMessageData* message) override {
    record("preMessage");
    return Plugin::preMessage(caller, selector, message);
  }
  QX_RECORDED_OPERATION(notify)
  QX_RECORDED_OPERATION(doAction)
  QX_RECORDED_OPERATION(goMenuItem)
  QX_RECORDED_OPERATION(updateMenuItem)
  QX_RECORDED_OPERATION(getFilterParameters)
  QX_RECORDED_OPERATION(goFilter)
  QX_RECORDED_OPERATION(notifyPluginGroupEdits)
  QX_RECORDED_OPERATION(updatePluginGroup)
  QX_RECORDED_OPERATION(getFileFormatParameters)
  QX_RECORDED_OPERATION(goFileFormat)
  QX_RECORDED_OPERATION(checkFileFormat)
  QX_RECORDED_OPERATION(updateFileFormat)
  QX_RECORDED_OPERATION(fileFormatDoAction)
  QX_RECORDED_OPERATION(editTool)
  QX_RECORDED_OPERATION(trackToolCursor)
  QX_RECORDED_OPERATION(toolMouseDown)
  QX_RECORDED_OPERATION(toolMouseDrag)
  QX_RECORDED_OPERATION(toolMouseUp)
  QX_RECORDED_OPERATION(selectTool)
  QX_RECORDED_OPERATION(deselectTool)
  QX_RECORDED_OPERATION(reselectTool)
  QX_RECORDED_OPERATION(decreaseDiameter)
  QX_RECORDED_OPERATION(increaseDiameter)
  QX_RECORDED_OPERATION(drawAnnotation)
  QX_RECORDED_OPERATION(invalidateAnnotation)
  QX_RECORDED_OPERATION(editLiveEffectParameters)
  QX_RECORDED_OPERATION(goLiveEffect)
  QX_RECORDED_OPERATION(interpolateLiveEffectParameters)
  QX_RECORDED_OPERATION(getLiveEffectInputType)
  QX_RECORDED_OPERATION(convertLiveEffectColorSpace)
  QX_RECORDED_OPERATION(scaleLiveEffectParameters)
  QX_RECORDED_OPERATION(adjustLiveEffectColors)
  QX_RECORDED_OPERATION(mergeLiveEffect)
  QX_RECORDED_OPERATION(goTimer)
  QX_RECORDED_OPERATION(goClipboard)
  QX_RECORDED_OPERATION(canCopyClipboard)
  QX_RECORDED_OPERATION(cloneClipboard)
  QX_RECORDED_OPERATION(disposeClipboard)
  QX_RECORDED_OPERATION(writeWorkspace)
  QX_RECORDED_OPERATION(restoreWorkspace)
  QX_RECORDED_OPERATION(defaultWorkspace)
};

}  // namespace

const ImportSuite gImportSuites[] = {
    QX_IMPORT_SUITE(kHostFilePathSuite, kHostFilePathSuiteVersion, sAIFilePath),
    QX_IMPORT_SUITE(kHostSuitesSuite, kHostSuitesSuiteVersion, sSPSuites),
    QX_IMPORT_OPTIONAL,
    QX_IMPORT_SUITE(kTestOptionalSuiteA, kTestSuiteVersion, sOptionalA),
    QX_IMPORT_SUITE(kTestOptionalSuiteB, kTestSuiteVersion, sOptionalB),
    QX_IMPORT_END,
};

Plugin* createPlugin(HostPluginRef plugin) {
  HostErr code = 0;
  if (answerFor("createPlugin", code)) return nullptr;  // allocation failure
  record("createPlugin");
  return new (std::nothrow) TestProduct(plugin);
}

void reloadFixup(Plugin* plugin) {
  record("reloadFixup");
  reinstallPlugin<TestProduct>(plugin, plugin->pluginRef);
}

QX_DEFINE_PLUGIN_MAIN()
