// QXShellTestProduct: a second product on the product shell, for the shell's tests with
// Vestora beside it. Its rows are one Select-menu item, which starts its timer, the timer,
// and two action events; they record through the test recorder suite when the test offers
// it. With QX_SHELL_PRODUCT_UNBOUND_ACTION=1 in the environment the second event is
// registered without its playback.
#include <cstdlib>
#include <cstring>
#include <string>

#include "TestRecorderSuite.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductShell.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/SuiteSet.h"

namespace {

const TestRecorderSuite* recorder() {
  const void* procs = nullptr;
  if (gBasicSuite == nullptr ||
      gBasicSuite->AcquireSuite(kTestRecorderSuite, kTestRecorderSuiteVersion, &procs) != 0)
    return nullptr;
  return static_cast<const TestRecorderSuite*>(procs);
}

void record(const char* text) {
  if (const TestRecorderSuite* r = recorder()) {
    r->Record(text);
    gBasicSuite->ReleaseSuite(kTestRecorderSuite, kTestRecorderSuiteVersion);
  }
}

// The test's answer for the product's own shut-down step (a save that failed), 0 without.
HostErr stoppingAnswer() {
  HostErr code = 0;
  if (const TestRecorderSuite* r = recorder()) {
    if (!r->Answer("stopping", &code)) code = 0;
    gBasicSuite->ReleaseSuite(kTestRecorderSuite, kTestRecorderSuiteVersion);
  }
  return code;
}

pluginbase::ProductRows shellProductRows() {
  pluginbase::ProductRows rows;
  rows.about = {"QX Shell Product", "1.0", "qxsh:3f7c2b1e-0d4a-4c59-9e21-6b8d0f4a7c13",
                "https://www.brivelgraphics.example/products/qx-shell-product"};
  rows.effectCategory = "QX Shell";
  rows.notifierOwner = "QXShellProduct";
  rows.aboutKey = "QX Shell About Item";
  rows.learnKey = "QX Shell Learn Item";
  rows.aboutText = "QX Shell Product...";
  rows.learnText = "Learn QX Shell Product...";
  return rows;
}

class ShellProduct : public pluginbase::ProductShell {
 public:
  explicit ShellProduct(HostPluginRef plugin) : ProductShell(plugin, shellProductRows()) {
    timers.push_back({"QX Shell Timer", 5, []() -> HostErr {
                        record("timer");
                        return 0;
                      }});
    menuRows.push_back({.group = "SelectExternal",
                        .key = "QX Shell Start Timer",
                        .text = "Start Timer",
                        .go = [this]() -> HostErr {
                          record("menu");
                          startTimer(timers.front());
                          return 0;
                        }});
    const char* unbound = std::getenv("QX_SHELL_PRODUCT_UNBOUND_ACTION");
    for (const char* event : {"qx_shell_first", "qx_shell_second"}) {
      pluginbase::ActionRow row{{event, "QX Shell", {}}};
      row.keys[0] = {hostActionCode("code"), "", kHostActionInteger, false};
      const bool bound =
          std::strcmp(event, "qx_shell_second") != 0 || unbound == nullptr || *unbound != '1';
      if (bound)
        row.play = [event](HostDoActionMessage&) -> HostErr {
          record((std::string("action ") + event).c_str());
          return 0;
        };
      actions.push_back(row);
    }
  }
  void setGlobal(Plugin* plugin) override { gPlugin = plugin; }
  HostErr stopping() override { return stoppingAnswer(); }
};

}  // namespace

const ImportSuite gImportSuites[] = {
    QX_IMPORT_SUITE(kHostMenuSuite, kHostMenuSuiteVersion, sAIMenu),
    QX_IMPORT_SUITE(kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion, sAIUnicodeString),
    QX_IMPORT_SUITE(HostCharacterEncodingSuite::kName, HostCharacterEncodingSuite::kVersion,
                    sAICharacterEncoding),
    QX_IMPORT_SUITE(kHostTimerSuite, kHostTimerSuiteVersion, sAITimer),
    QX_IMPORT_SUITE(kHostUserSuite, kHostUserSuiteVersion, sAIUser),
    QX_IMPORT_SUITE(HostActionManagerSuite::kName, HostActionManagerSuite::kVersion,
                    sAIActionManager),
    QX_IMPORT_END,
};

Plugin* createPlugin(HostPluginRef plugin) { return new (std::nothrow) ShellProduct(plugin); }
void reloadFixup(Plugin*) {}

QX_DEFINE_PLUGIN_MAIN()
