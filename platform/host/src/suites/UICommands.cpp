// Scenario commands that act on the host's user interface.
#include "qxhost/Scenario.h"
#include "qxhost/UI.h"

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
}

}  // namespace qxhost::ui
