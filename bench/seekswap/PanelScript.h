// Driving the "Seekswap Art" panel in a bench's headless host: a panel-item line, and a
// script played through the scenario commands a user's session has, any failure ending
// the bench with its reasons.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#include "qxhost/Actions.h"
#include "qxhost/DocumentCommands.h"
#include "qxhost/Host.h"
#include "qxhost/Scenario.h"
#include "qxhost/UI.h"

namespace seekswapbench {

inline std::string work(int id, const std::string& action) {
  return "panel-item Seekswap Art | " + std::to_string(id) + " | " + action + "\n";
}

[[noreturn]] inline void fail(const char* bench, const std::string& why) {
  std::fprintf(stderr, "%s: %s\n", bench, why.c_str());
  std::exit(1);
}

inline void play(qxhost::Host& host, const std::string& script, const char* bench) {
  qxhost::Scenario sc;
  qxhost::addDocumentCommands(sc);
  qxhost::ui::addUICommands(sc);
  qxhost::actions::addActionCommands(sc);
  if (!sc.run(host, script)) {
    std::string why;
    for (const auto& f : sc.failures()) why += f + "\n";
    fail(bench, why);
  }
}

}  // namespace seekswapbench
