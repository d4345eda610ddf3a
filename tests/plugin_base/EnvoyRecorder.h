// What the help links send and open, as the tests see it: an envoy suite whose Send
// records each message, and the shell requests of the Windows stand-in.
#pragma once

#include <qxwin_test.h>

#include <string>
#include <vector>

#include "plugin_base/Envoy.h"

namespace pluginbase::testsupport {

inline std::vector<std::string>& sentMessages() {
  static std::vector<std::string> sent;
  return sent;
}

inline HostErr recordSend(const char* message) {
  sentMessages().emplace_back(message);
  return 0;
}

// An envoy suite that records; sentMessages() is emptied.
inline EnvoyCommunicationSuite recordingEnvoySuite() {
  sentMessages().clear();
  EnvoyCommunicationSuite suite{};
  suite.Send = recordSend;
  return suite;
}

// The shell requests made since the last call ("verb\tfile\tparameters\tshow\n" each).
inline std::string takeShellRequests() {
  char buffer[4096];
  qxwinTakeShellRequests(buffer, sizeof buffer);
  return buffer;
}

}  // namespace pluginbase::testsupport
