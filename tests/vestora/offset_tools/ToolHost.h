// The host suites of Vestora's tools, acquired from a headless host into the product's
// suite pointers and a tool context (tests and benchmarks).
#pragma once

#include "host/HostUISuites.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "qxhost/Host.h"
#include "vestora/offset/tools/ToolContext.h"

namespace qxtest {

// Answers false when a suite is missing.
inline bool acquireToolSuites(qxhost::Host& host, vestora::ToolContext& context) {
  // Stays true only while the host answers 0 for each suite asked for.
  bool ok = true;
  auto get = [&](auto& pointer, const char* name, int32_t version) {
    const void* p = nullptr;
    // The call stands before `&& ok`, so a failure doesn't short-circuit the later requests: if
    // the second suite fails, the third is still acquired and the answer stays false.
    ok = host.basicSuite()->AcquireSuite(name, version, &p) == 0 && ok;
    pointer = static_cast<std::remove_reference_t<decltype(pointer)>>(p);
  };
  // Takes name and version from the suite type itself, found by stripping the reference, pointer
  // and const from the argument. Suites without kName and kVersion go through `get` directly.
  auto named = [&](auto& pointer) {
    using Suite =
        std::remove_cv_t<std::remove_pointer_t<std::remove_reference_t<decltype(pointer)>>>;
    get(pointer, Suite::kName, Suite::kVersion);
  };
  named(sAIArt);
  named(sAIArtSet);
  named(sAIGroup);
  named(sAIPath);
  named(sAIPathStyle);
  named(sAIArtStyle);
  named(sAIArtStyleParser);
  named(sAIDictionary);
  named(sAICountedObject);
  named(sAIMatchingArt);
  named(sAIDocument);
  named(sAIDocumentList);
  named(sAIDocumentView);
  named(sAIArtboard);
  named(sAIAnnotator);
  named(sAIAnnotatorDrawer);
  named(sAICursorSnap);
  named(sAIPattern);
  named(sAIUndo);
  named(sAIRealMath);
  get(sAIUnicodeString, kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion);
  get(sAIPreference, kHostPreferenceSuite, kHostPreferenceSuiteVersion);
  get(sAINotifier, kHostNotifierSuite, kHostNotifierSuiteVersion);
  // From here the pointers go into the caller's context, not into globals, so a second context
  // needs its own call.
  named(context.suites.hitTest);
  named(context.suites.hardSoft);
  named(context.suites.layer);
  named(context.suites.expand);
  named(context.suites.textFrame);
  named(context.suites.symbol);
  named(context.suites.textRange);
  return ok;
}

}  // namespace qxtest
