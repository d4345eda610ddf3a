// Plays scenario texts in a test's headless host, with the document and recorded-action
// commands of qxhost's own runs, and hands back every failing line for the assertion's
// message.
#pragma once

#include <string>

#include "qxhost/Actions.h"
#include "qxhost/DocumentCommands.h"
#include "qxhost/Host.h"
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

}  // namespace qxtest
