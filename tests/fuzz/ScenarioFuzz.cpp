// The scenario language of the headless host: splitting a script into commands and the
// result codes as written in scripts. Nothing is run.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "qxhost/Scenario.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const qxhost::Scenario scenario;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> errors;
  const auto commands = scenario.parse(text, errors);
  int lastLine = 0;
  for (const auto& c : commands) {
    if (c.line <= lastLine || !scenario.hasCommand(c.name)) std::abort();
    lastLine = c.line;
    HostErr code = 0;
    if (qxhost::parseHostCode(c.args, code)) qxhost::hostCodeText(code);
  }
  HostErr code = 0;
  if (qxhost::parseHostCode(text, code)) {
    // A code written back reads as the same code.
    HostErr again = 1;
    if (!qxhost::parseHostCode(qxhost::hostCodeText(code), again) || again != code) std::abort();
  }
  return 0;
}
