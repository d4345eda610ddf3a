// Plays scenario texts in a test's headless host, with the document and recorded-action
// commands of qxhost's own runs, and hands back every failing line for the assertion's
// message.
#pragma once

#include <string>
#include <vector>

#include "qxhost/Actions.h"
#include "qxhost/Commands.h"
#include "qxhost/DocumentCommands.h"
#include "qxhost/Gestures.h"
#include "qxhost/Host.h"
#include "qxhost/LiveEffects.h"
#include "qxhost/Scenario.h"
#include "qxhost/UI.h"

namespace qxtest {

// True when every line of `script` did what it says; `failures` gets the failing lines,
// one a line (empty when none failed).
// With `panels`, the panel and dialog commands too (panel-item, flyout, dialog-answer...).
inline bool playScenario(qxhost::Host& host, const std::string& script, std::string& failures,
                         bool panels = false) {
  qxhost::Scenario sc;
  qxhost::addDocumentCommands(sc);
  qxhost::actions::addActionCommands(sc);
  if (panels) qxhost::ui::addUICommands(sc);
  const bool ok = sc.run(host, script);
  failures.clear();
  for (const auto& f : sc.failures()) failures += f + "\n";
  return ok;
}

// Plays scenario lines as a module's tests do: panels and dialogs, documents, menu commands
// and live effects (with `tools`, tool gestures too). Answers the failing lines and the
// failures the scripted dialogs reported, none when every line did what it says.
inline std::vector<std::string> playModuleScenario(qxhost::Host& host, const std::string& lines,
                                                   bool tools = false) {
  qxhost::Scenario sc;
  qxhost::ui::addUICommands(sc);
  qxhost::addDocumentCommands(sc);
  qxhost::commands::addCommandCommands(sc);
  qxhost::fx::addEffectCommands(sc);
  if (tools) qxhost::gestures::addToolCommands(sc);
  sc.run(host, lines);
  std::vector<std::string> failures = sc.failures();
  for (const std::string& f : qxhost::ui::takeModalFailures()) failures.push_back(f);
  return failures;
}

}  // namespace qxtest
