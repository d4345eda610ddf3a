// Scenario commands that act on the host's user interface.
#include <windows.h>

#include <filesystem>
#include <string>

#include "qxhost/Scenario.h"
#include "qxhost/UI.h"
#include "qxwin_test.h"

namespace qxhost::ui {

void addUICommands(Scenario& sc) {
  sc.addCommand("theme", [](Scenario&, Host& host, const ScenarioCommand& c, std::string& e) {
    if (c.args != "light" && c.args != "dark") {
      e = "theme needs light or dark";
      return false;
    }
    useTheme(c.args == "dark" ? Theme::Dark : Theme::Light);
    host.logLine("host ui: theme " + c.args);
    host.broadcast(kUIBrightnessNotifier);
    return true;
  });
  sc.addCommand("file-dialog", [](Scenario&, Host& host, const ScenarioCommand& c, std::string& e) {
    if (c.args.empty()) {
      e = "file-dialog needs: <full path> | cancel";
      return false;
    }
    if (c.args == "cancel") {
      qxwinQueueFileDialogAnswer(nullptr);
    } else {
      const std::u16string path = std::filesystem::u8path(c.args).u16string();
      qxwinQueueFileDialogAnswer(path.c_str());
    }
    host.logLine("host ui: the next file dialog answers " + c.args);
    return true;
  });
  sc.addCommand("preference", [](Scenario&, Host& host, const ScenarioCommand& c, std::string& e) {
    const size_t space = c.args.rfind(' ');
    const std::string key = space == std::string::npos ? "" : c.args.substr(0, space);
    const std::string value = space == std::string::npos ? "" : c.args.substr(space + 1);
    if (key.empty() || (value != "true" && value != "false")) {
      e = "preference needs a key and true or false";
      return false;
    }
    const void* procs = nullptr;
    if (host.basicSuite()->AcquireSuite(kHostPreferenceSuite, kHostPreferenceSuiteVersion, &procs))
      return false;
    static_cast<const HostPreferenceSuite*>(procs)->PutBooleanPreference(nullptr, key.c_str(),
                                                                         value == "true");
    host.basicSuite()->ReleaseSuite(kHostPreferenceSuite, kHostPreferenceSuiteVersion);
    host.logLine("host ui: preference " + key + " " + value);
    return true;
  });
}

}  // namespace qxhost::ui
