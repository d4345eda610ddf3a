// Tweakdock.aip in the headless host, fed what comes from outside it: a companion message
// (the input up to its first NUL byte, handed to the handler the module gave the envoy
// suite) and recorded blocks played back (the rest, ten bytes a block: the event's code,
// how its value is stored, the value's eight bytes). Nothing may crash, every handler
// answers 0, the module shuts down cleanly, and the preferences (the host's and its own
// section's) and the view it writes stay finite numbers.
#include <dlfcn.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "EnvoyStandIn.h"
#include "host/ActionSuites.h"
#include "host/ArtSuites.h"
#include "host/HostUISuites.h"
#include "host/ServiceSuites.h"
#include "plugin_base/Envoy.h"
#include "qxhost/Document.h"
#include "qxhost/Host.h"
#include "qxhost/UI.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

using Envoy = qxtest::EnvoyStandIn;

// The keys a block's value may go under (the events' own and one they do not read).
constexpr uint32_t kValueKeys[] = {hostActionCode("angl"), hostActionCode("incr"),
                                   hostActionCode("opac"), hostActionCode("none")};
// The reals of the module's own section that the playback changes.
constexpr const char* kSectionReals[] = {"WKIsolationModeOpacity", "WKViewRotationIncrement"};
// The host preferences the playback writes.
constexpr const char* kWritten[] = {"constrain/angle", "constrain/sin", "constrain/cos",
                                    "cursorKeyLength"};

struct Session {
  qxhost::Host host;
  qxhost::Module* module = nullptr;
  const HostPreferenceSuite* prefs = nullptr;
  const HostActionManagerSuite* actions = nullptr;
  const HostIsolationModeSuite* isolation = nullptr;
  const HostDocumentViewSuite15* views = nullptr;

  template <class T>
  const T* suite(const char* name, int32_t version) {
    const void* p = nullptr;
    check(host.basicSuite()->AcquireSuite(name, version, &p) == 0);
    return static_cast<const T*>(p);
  }

  Session() {
    Envoy::reset();
    qxhost::ui::setAppVersion(26, 0);
    host.addSuite(kEnvoySuiteName, kEnvoySuiteVersion, &qxtest::kEnvoyStandIn, 7);
    module = host.load(TWEAKDOCK_MODULE);
    check(module != nullptr && host.startAll() == 0 && Envoy::handler != nullptr);
    prefs = suite<HostPreferenceSuite>(kHostPreferenceSuite, kHostPreferenceSuiteVersion);
    actions = suite<HostActionManagerSuite>(HostActionManagerSuite::kName,
                                            HostActionManagerSuite::kVersion);
    isolation = suite<HostIsolationModeSuite>(HostIsolationModeSuite::kName,
                                              HostIsolationModeSuite::kVersion);
    views = suite<HostDocumentViewSuite15>(HostDocumentViewSuite15::kName,
                                           HostDocumentViewSuite15::kVersion);
    qxhost::doc::Model::current().newDocument("fuzz", {0, 400, 600, 0});
    host.broadcast("AI Document Opened Notifier");
  }

  ~Session() {
    check(host.shutdownAll() == 0);
    // What the module wrote into its section as it shut down.
    for (const char* key : kSectionReals) {
      double v = 0;
      if (prefs->GetRealPreference("Tweakdock", key, &v) == 0) check(std::isfinite(v));
    }
    qxhost::doc::Model::current().clear();  // the documents outlive the host
  }

  void play(int32_t code, uint8_t storage, double value) {
    HostActionParamValue params = nullptr;
    check(actions->NewActionParamValue(&params) == 0);
    actions->SetInteger(params, hostActionCode("code"), code);
    const uint32_t key = kValueKeys[(storage >> 2) % std::size(kValueKeys)];
    switch (storage & 3) {
      case 0: break;  // no value
      case 1: actions->SetUnitReal(params, key, kHostUnitNone, value); break;
      case 2: actions->SetReal(params, key, value); break;
      default: actions->SetInteger(params, key, static_cast<int32_t>(storage)); break;
    }
    HostDoActionMessage m{};
    m.eventName = "brivel_tweakdock_constrainangle";
    m.params = params;
    check(host.send(*module, kHostActionCaller, kHostDoAction, &m.d) == 0);
    actions->DeleteActionParamValue(params);
  }

  void checkWritten() {
    for (const char* key : kWritten) {
      double v = 0;
      if (prefs->GetRealPreference(nullptr, key, &v) == 0) check(std::isfinite(v));
    }
    double opacity = 0;
    if (isolation->GetIsolationModeOpacity(&opacity) == 0) check(std::isfinite(opacity));
    HostDocumentView view = nullptr;
    double rotation = 0;
    if (views->GetNthDocumentView(0, &view) == 0 &&
        views->GetDocumentViewRotation(view, &rotation) == 0)
      check(std::isfinite(rotation));
  }
};

constexpr size_t kBlockSize = 10;

// libFuzzer keeps the loaded module's coverage counters for the whole run and clears them
// before every input: the module stays mapped from the first input on (each host's own
// load and close then only count references), or the next input writes into freed pages.
void* const gKeptModule = dlopen(TWEAKDOCK_MODULE, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A host of its own for each input, the module started and shut down in it: nothing is
  // left for the end of the run (the window stand-in's per-thread state goes before
  // static objects would).
  Session session;
  const auto* end = static_cast<const uint8_t*>(std::memchr(data, 0, size));
  const size_t textSize = end ? static_cast<size_t>(end - data) : size;
  const std::string text(reinterpret_cast<const char*>(data), textSize);
  check(Envoy::handler("ui", text.c_str()) == 0);
  for (size_t at = textSize + 1; at + kBlockSize <= size; at += kBlockSize) {
    double value = 0;
    std::memcpy(&value, data + at + 2, sizeof value);
    session.play(static_cast<int8_t>(data[at]), data[at + 1], value);
    session.checkWritten();
  }
  return 0;
}
