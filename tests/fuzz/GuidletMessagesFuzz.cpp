// Guidlet.aip in the headless host, fed what comes from outside it: a companion message (the
// input up to its first NUL byte, handed to the handler the module gave the envoy suite),
// then tool announcements as other modules' tools broadcast them (the rest, two bytes an
// announcement: the tool number and its state), the companion message again after each. Nothing
// may crash, every handler answers 0, each message the module sends is the activation's
// answer (parsed JSON to the ui pipe, at most one per message handed to it), and the module
// shuts down cleanly.
#include <dlfcn.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include <nlohmann/json.hpp>

#include "EnvoyStandIn.h"
#include "plugin_base/Envoy.h"
#include "qxhost/Document.h"
#include "qxhost/Host.h"
#include "qxhost/UI.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

using Envoy = qxtest::EnvoyStandIn;

struct Session {
  qxhost::Host host;
  qxhost::Module* module = nullptr;
  size_t handed = 0;  // messages handed to the module

  Session() {
    Envoy::reset();
    qxhost::ui::setAppVersion(26, 0);
    host.addSuite(kEnvoySuiteName, kEnvoySuiteVersion, &qxtest::kEnvoyStandIn, 7);
    module = host.load(GUIDLET_MODULE);
    check(module != nullptr && host.startAll() == 0 && Envoy::handler != nullptr);
    qxhost::doc::Model::current().newDocument("fuzz", {0, 400, 600, 0});
    host.broadcast("AI Document Opened Notifier");
  }

  ~Session() {
    check(host.shutdownAll() == 0);
    qxhost::doc::Model::current().clear();  // the documents outlive the host
  }

  void hand(const std::string& text) {
    check(Envoy::handler("ui", text.c_str()) == 0);
    ++handed;
    check(Envoy::sent.size() <= handed);
    for (const std::string& sent : Envoy::sent) {
      const nlohmann::json message = nlohmann::json::parse(sent, nullptr, false);
      check(!message.is_discarded() && message["header"]["recipient"] == "ui");
      check(message["body"]["command"][0]["name"] == "activate_ui_element_result");
    }
  }

  void announce(uint8_t tool, uint8_t state) {
    uint8_t record[2] = {tool, state};
    host.broadcast("Brivel ToolKeysShow Notifier", record);
  }
};

// libFuzzer keeps the loaded module's coverage counters for the whole run and clears them
// before every input: the module stays mapped from the first input on (each host's own
// load and close then only count references), or the next input writes into freed pages.
void* const gKeptModule = dlopen(GUIDLET_MODULE, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A host of its own for each input, the module started and shut down in it.
  Session session;
  const auto* end = static_cast<const uint8_t*>(std::memchr(data, 0, size));
  const size_t textSize = end ? static_cast<size_t>(end - data) : size;
  const std::string text(reinterpret_cast<const char*>(data), textSize);
  session.hand(text);
  for (size_t at = textSize + 1; at + 2 <= size; at += 2) {
    session.announce(data[at], data[at + 1]);
    session.hand(text);
  }
  return 0;
}
