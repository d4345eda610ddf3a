// Scenario commands that act on the host's user interface.
#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "qxhost/Scenario.h"
#include "qxhost/UI.h"
#include "qxwin_test.h"

namespace qxhost::ui {
namespace {

// The panel with that title; null when none.
HostPanelRef panelTitled(const std::string& title) {
  for (HostPanelRef panel : panels()) {
    const PanelState* state = panelState(panel);
    if (state && std::string(state->title.begin(), state->title.end()) == title) return panel;
  }
  return nullptr;
}

// The panel title and the number after the bar of "<title> | <number>".
bool panelAndNumber(const std::string& args, std::string& title, int& number) {
  const size_t bar = args.find('|');
  if (bar == std::string::npos) return false;
  title = args.substr(0, bar);
  while (!title.empty() && title.back() == ' ') title.pop_back();
  return std::sscanf(args.c_str() + bar + 1, "%d", &number) == 1;
}

}  // namespace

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
  // flyout <panel title> | <number>: the user chooses entry <number> (from 1) of a panel's
  // flyout menu.
  sc.addCommand("flyout", [](Scenario&, Host& host, const ScenarioCommand& c, std::string& e) {
    std::string title;
    int number = 0;
    HostPanelRef panel = panelAndNumber(c.args, title, number) ? panelTitled(title) : nullptr;
    if (!panel || number < 1) {
      e = "flyout needs: <panel title> | <entry number from 1>, of a panel that exists";
      return false;
    }
    host.logLine("host ui: flyout '" + title + "' entry " + std::to_string(number));
    chooseFlyoutItem(panel, static_cast<uint32_t>(number));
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
