// Reading a test host's call log: how many lines name a text, and the whole log for a
// failure message.
#pragma once

#include <algorithm>
#include <string>

#include "qxhost/Host.h"

namespace qxtest {

// Turns the suite-call lines of a host on from the start, for a test that reads them:
// declared right after the host it logs.
struct CallLog {
  explicit CallLog(qxhost::Host& host) { host.setCallLogging(true); }
};

inline int logCount(const qxhost::Host& host, const std::string& text) {
  return static_cast<int>(std::count_if(host.log().begin(), host.log().end(), [&](auto& l) {
    return l.find(text) != std::string::npos;
  }));
}

inline std::string logText(const qxhost::Host& host) {
  std::string all;
  for (const auto& l : host.log()) all += l + "\n";
  return all;
}

}  // namespace qxtest
