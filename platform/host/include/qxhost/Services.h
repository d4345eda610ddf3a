// Services of the headless host around the documents: the progress of long operations
// (with a cancel a scenario sets), locale number formatting, scripted alert answers,
// scenario control of the web-address gate, and workspaces ("AI Workspace Suite" and the "Workspace
// Manager" messages). Scenario commands:
//   cancel-progress [on|off]       the user cancels (or not) the running operation
//   locale SEPARATOR               the decimal separator of number formatting ("." or ",")
//   web-access on|off              whether modules may open web addresses
//   expect-url URL                 a module opened that address (AI URL Suite, see
//                                  qxhost/Plumbing.h)
//   workspace write|restore|default DIALOG [| NAME]
//                                  "Workspace Manager" messages for the dialog to every
//                                  running module (workspace "Default" without a name)
//   alert-answers N...             the answers of the next question alerts
#pragma once

#include <map>
#include <string>
#include <vector>

#include "host/CanvasSuites.h"
#include "host/HostUISuites.h"
#include "host/ToolSuites.h"

namespace qxhost {
class Host;
class Scenario;

namespace services {

// Progress.
struct Progress {
  bool shown = false;
  std::string text;
  int32_t current = 0, max = 0;
  bool cancelRequested = false;
};
const Progress& progress();
void requestCancel(bool on);

// Locale formatting (default separator '.').
void setDecimalSeparator(char16_t c);
std::u16string formatNumber(double value, int precision);

// Workspaces: integer, real and boolean values by workspace, dialog and key.
HostErr sendWorkspace(Host& host, const char* selector, const std::string& dialog,
                      const std::string& workspace);

void installServiceSuites(Host& host);
void addServiceCommands(Scenario& scenario);

}  // namespace services
}  // namespace qxhost
