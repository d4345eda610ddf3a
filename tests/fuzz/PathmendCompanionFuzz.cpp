// Pathmend.aip in the headless host, fed a companion message (the whole input, cut at its
// first NUL byte) through the handler the module gave the envoy suite: a request to show the
// panel, a notice that profiles changed, or anything else. Nothing may crash or throw back,
// the handler answers 0, whatever it sends is one "activate_ui_element_result" for the ui
// window that says it succeeded, and a reload leaves the module able to shut down cleanly.
// The module writes its built-in profiles into a roaming folder of the target's own.
#include <dlfcn.h>
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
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

// The profiles folder hangs below APPDATA: a folder made for this run, left for the next.
const bool gAppData = [] {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                       ("pathmend-companion-fuzz-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  return setenv("APPDATA", folder.c_str(), 1) == 0;
}();

struct Session {
  qxhost::Host host;
  Session() {
    check(gAppData);
    Envoy::reset();
    qxhost::ui::setAppVersion(27, 3);
    host.addSuite(kEnvoySuiteName, kEnvoySuiteVersion, &qxtest::kEnvoyStandIn, 7);
    check(host.load(PATHMEND_MODULE) != nullptr && host.startAll() == 0);
    host.broadcast("AI Application Started Notifier");
    host.broadcast("AI All Plug-ins Started Notifier");
    check(Envoy::handler != nullptr);
  }
  ~Session() {
    check(host.shutdownAll() == 0);
    qxhost::doc::Model::current().clear();
    Envoy::reset();
  }
};

// The module stays mapped from the first input on (libFuzzer keeps its counters).
void* const gKeptModule = dlopen(PATHMEND_MODULE, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Session session;
  const auto* end = static_cast<const uint8_t*>(std::memchr(data, 0, size));
  const std::string text(reinterpret_cast<const char*>(data),
                         end ? static_cast<size_t>(end - data) : size);
  check(Envoy::handler("ui", text.c_str()) == 0);
  check(Envoy::sent.size() <= 1);
  for (const std::string& sent : Envoy::sent) {
    const nlohmann::json j = nlohmann::json::parse(sent);
    check(j.at("header").at("recipient") == "ui");
    check(j.at("body").at("command").at("name") == "activate_ui_element_result");
    check(j.at("body").at("command").at("success") == true);
  }
  static_cast<void>(gKeptModule);
  return 0;
}
