// A module that listens to the document notifiers and reports each notice to its test,
// and selects art itself when asked (it hears of its own change too).
#include <cstring>

#include "ChangeProbe.h"
#include "ProbeBasics.h"
#include "host/ArtSuites.h"
#include "host/CanvasSuites.h"
#include "host/HostMessages.h"
#include "host/HostSuites.h"
#include "host/HostTypes.h"

namespace {

// Each string serves as both the name and the type of its notifier in startup.
const char* const kTypes[] = {kSelectionNotice, kPropertiesNotice, kDocumentNotice,
                              "AI Command Notifier: After Undo"};

// The first error is kept in r and skips the registrations after it, while the suites already
// acquired are still released.
HostErr startup(HostMessageData* d) {
  auto* notifier = acquire<HostNotifierSuite>(kHostNotifierSuite, kHostNotifierSuiteVersion);
  if (!notifier) return hosterr::kCantHappen;
  HostErr r = 0;
  for (const char* type : kTypes)
    if (!r) r = notifier->AddNotifier(d->self, type, type, nullptr);
  // Without the test's suite only kTypes are registered, and that is no error.
  if (auto* probe = acquire<ChangeProbeSuite>(kChangeProbeSuite, kChangeProbeSuiteVersion)) {
    // A null extraTypes and a list holding just the null terminator both add nothing.
    for (const char* const* t = probe->extraTypes; t && *t && !r; ++t)
      r = notifier->AddNotifier(d->self, *t, *t, nullptr);
    gBasic->ReleaseSuite(kChangeProbeSuite, kChangeProbeSuiteVersion);
  }
  gBasic->ReleaseSuite(kHostNotifierSuite, kHostNotifierSuiteVersion);
  // A missing annotator suite leaves r as it is, unlike a missing notifier suite, which fails the
  // start-up.
  if (auto* annotator =
          acquire<HostAnnotatorSuite>(HostAnnotatorSuite::kName, HostAnnotatorSuite::kVersion)) {
    HostAnnotatorHandle a = nullptr;
    if (!r) r = annotator->AddAnnotator(d->self, "Change Probe Annotator", &a);
    gBasic->ReleaseSuite(HostAnnotatorSuite::kName, HostAnnotatorSuite::kVersion);
  }
  return r;
}

// Needs both suites; if either is missing nothing is selected and kCantHappen is returned.
// Target() is asked on each call, so the test can change its answer between calls.
HostErr selectTarget() {
  auto* probe = acquire<ChangeProbeSuite>(kChangeProbeSuite, kChangeProbeSuiteVersion);
  auto* art = acquire<HostArtSuite>(HostArtSuite::kName, HostArtSuite::kVersion);
  HostErr r = probe && art
                  ? art->SetArtUserAttr(probe->Target(), hostart::kSelected, hostart::kSelected)
                  : hosterr::kCantHappen;
  // Either pointer may be null here, so each suite is released only if it was acquired.
  if (probe) gBasic->ReleaseSuite(kChangeProbeSuite, kChangeProbeSuiteVersion);
  if (art) gBasic->ReleaseSuite(HostArtSuite::kName, HostArtSuite::kVersion);
  return r;
}

// Returns 0 even when the test's suite is absent; the notice is then dropped.
HostErr notify(HostNotifierMessage* m) {
  auto* probe = acquire<ChangeProbeSuite>(kChangeProbeSuite, kChangeProbeSuiteVersion);
  if (!probe) return 0;
  probe->Heard(m->type, m->notifyData);
  gBasic->ReleaseSuite(kChangeProbeSuite, kChangeProbeSuiteVersion);
  return 0;
}

}  // namespace

QX_EXPORT HostErr PluginMain(const char* caller, const char* selector, void* message) {
  // Must come before any acquire, which calls through the gBasic pointer that this sets.
  HostMessageData* d = received(message);
  if (isStartup(caller, selector)) return startup(d);
  if (std::strcmp(caller, hostmsg::kNotifier) == 0)
    return notify(reinterpret_cast<HostNotifierMessage*>(d));
  if (std::strcmp(caller, kHostAnnotationCaller) == 0 &&
      (std::strcmp(selector, kHostAnnotationDraw) == 0 ||
       std::strcmp(selector, kHostAnnotationInvalidate) == 0)) {
    auto* probe = acquire<ChangeProbeSuite>(kChangeProbeSuite, kChangeProbeSuiteVersion);
    // Heard gets the selector in place of a notifier type, so the test can tell these calls from
    // notices.
    if (probe) probe->Heard(selector, d);  // the whole annotator message
    if (probe) gBasic->ReleaseSuite(kChangeProbeSuite, kChangeProbeSuiteVersion);
    return 0;
  }
  if (std::strcmp(caller, kChangeProbeCaller) == 0 &&
      std::strcmp(selector, kChangeProbeSelect) == 0)
    return selectTarget();
  // Any other caller or selector is answered with 0 and not reported.
  return 0;
}
