// Scenario commands for undo:
//   undo                  undoes the last step (fails when there is none)
//   redo                  redoes the last step undone (fails when there is none)
//   expect-undo-steps N   N steps can be undone
#include <string>

#include "qxhost/Host.h"
#include "qxhost/Scenario.h"
#include "qxhost/Undo.h"

namespace qxhost::undo {

void addUndoCommands(Scenario& sc) {
  sc.addCommand("undo", [](Scenario&, Host& host, const ScenarioCommand&, std::string& e) {
    if (!undo()) {
      e = "nothing to undo";
      return false;
    }
    host.logLine("host: undo (" + std::to_string(pastSteps()) + " left)");
    return true;
  });
  sc.addCommand("redo", [](Scenario&, Host& host, const ScenarioCommand&, std::string& e) {
    if (!redo()) {
      e = "nothing to redo";
      return false;
    }
    host.logLine("host: redo (" + std::to_string(futureSteps()) + " left)");
    return true;
  });
  sc.addCommand("expect-undo-steps",
                [](Scenario&, Host&, const ScenarioCommand& c, std::string& e) {
                  const std::string want = std::to_string(pastSteps());
                  if (c.args == want) return true;
                  e = "expected " + c.args + " undo steps, there are " + want;
                  return false;
                });
}

}  // namespace qxhost::undo
