// The host's commands (see "AI Command Manager Suite") and Transform Again, for the host,
// tests and scenarios:
//   command NAME        runs a host command or a module's menu item by name
//   transform-again     "AI Transform Again"/"AI Go" to the module that asked for it
#pragma once

#include <string>

#include "host/ToolSuites.h"

namespace qxhost {
class Host;
class Scenario;

namespace commands {

// kNotHandled when no running module asked for Transform Again.
HostErr transformAgain();
// kNotFound for an unknown name; else the command's result.
HostErr invoke(const std::string& name);
bool boundingBoxShown();  // "AI Bounding Box Toggle" flips it; shown at start

void installCommandSuites(Host& host);
void addCommandCommands(Scenario& scenario);

}  // namespace commands
}  // namespace qxhost
