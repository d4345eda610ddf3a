// The two sixty-one-operation forms whose extra message is tested after the
// "Workspace Manager" caller; built once per form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeDialogManager.h"
#include "FakeHost.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/Plugin.h"

static_assert(QX_PLUGIN_EXTRA_OP == QX_PLUGIN_EXTRA_TRANSFORM_AGAIN ||
              QX_PLUGIN_EXTRA_OP == QX_PLUGIN_EXTRA_SCRIPT_MESSAGE);

#if QX_PLUGIN_EXTRA_OP == QX_PLUGIN_EXTRA_TRANSFORM_AGAIN
#define QX_VARIANT_TEST TransformAgainVariantTest
#else
#define QX_VARIANT_TEST ScriptMessageVariantTest
#endif

namespace {

std::vector<std::string> gCalls;
HostErr gAnswer = 0;
bool gUseBase = true;

class VariantProduct : public Plugin {
 public:
  using Plugin::Plugin;
  void setGlobal(Plugin* p) override { gPlugin = p; }
  HostErr defaultWorkspace(HostMessageData* m) override {
    gCalls.push_back("defaultWorkspace");
    return Plugin::defaultWorkspace(m);
  }
#if QX_PLUGIN_EXTRA_OP == QX_PLUGIN_EXTRA_TRANSFORM_AGAIN
  HostErr transformAgain(HostMessageData* m) override {
    gCalls.push_back("transformAgain");
    return gUseBase ? Plugin::transformAgain(m) : gAnswer;
  }
#else
  HostErr scriptMessage(const char* selector, HostMessageData* m) override {
    gCalls.push_back(std::string("scriptMessage ") + selector);
    return gUseBase ? Plugin::scriptMessage(selector, m) : gAnswer;
  }
#endif
};

}  // namespace

const ImportSuite gImportSuites[] = {QX_IMPORT_END};
Plugin* createPlugin(HostPluginRef ref) { return new (std::nothrow) VariantProduct(ref); }
void reloadFixup(Plugin* plugin) { reinstallPlugin<VariantProduct>(plugin, plugin->pluginRef); }

namespace {

TEST(QX_VARIANT_TEST, ExtraOperationIsReachedAfterTheWorkspaceCaller) {
  FakeHost host;
  // The fake host serves only what the plug-in base uses: the dialog manager stays out.
  fakedm::Hooks hooks;
  hooks.startup = [](const HostMessageData*) {};
  hooks.shutdown = [] {};
  fakedm::setHooks(&hooks);
  SuiteSet::setUseCount(0);
  void* globals = nullptr;
  auto send = [&](const char* caller, const char* selector) {
    FakeMessage msg(host, globals);
    HostErr r = runPluginMain(caller, selector, msg.data());
    globals = msg.data()->globals;
    return r;
  };
  ASSERT_EQ(send("SP Interface", "Startup"), 0);
  Plugin& plugin = *static_cast<Plugin*>(globals);
  HostMessageData header{};

  EXPECT_EQ(send("Workspace Manager", "Default Workspace"), 0);
  EXPECT_EQ(send("AI Tool", "AI Alternate Selection Tool Query"), 0);
#if QX_PLUGIN_EXTRA_OP == QX_PLUGIN_EXTRA_TRANSFORM_AGAIN
  EXPECT_EQ(plugin.message("AI Transform Again", "AI Go", &header), hosterr::kNotHandled);
  EXPECT_EQ(plugin.message("AI Transform Again", "AI Other", &header), hosterr::kNotHandled);
  EXPECT_EQ(plugin.message("AI Script Message Caller", "Run", &header), hosterr::kNotHandled);
  gUseBase = false;
  gAnswer = hostCode("TRAG");
  EXPECT_EQ(send("AI Transform Again", "AI Go"), hostCode("TRAG"));
  EXPECT_EQ(gCalls,
            (std::vector<std::string>{"defaultWorkspace", "transformAgain", "transformAgain"}));
#else
  EXPECT_EQ(plugin.message("AI Script Message Caller", "Run", &header), 0);
  EXPECT_EQ(plugin.message("AI Transform Again", "AI Go", &header), hosterr::kNotHandled);
  gUseBase = false;
  gAnswer = hostCode("SCRP");
  EXPECT_EQ(send("AI Script Message Caller", "Any Selector"), hostCode("SCRP"));
  EXPECT_EQ(gCalls, (std::vector<std::string>{"defaultWorkspace", "scriptMessage Run",
                                              "scriptMessage Any Selector"}));
#endif
  EXPECT_EQ(send("SP Interface", "Shutdown"), 0);
  EXPECT_EQ(host.heldTotal(), 0);
  fakedm::setHooks(nullptr);
}

}  // namespace
