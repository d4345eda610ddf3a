// A headless host with a fresh document and the suites the Splatter effect calls,
// acquired in the test's own process; the effect runs on go messages the tests make.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EffectArtSupport.h"
#include "HostSuiteFixture.h"
#include "OffsetEffectProbe.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "qxhost/Services.h"
#include "vestora/splatter/effect/SplatterEffect.h"
#include "vestora/splatter/effect/SplatterParameters.h"

namespace vestora {

class SplatterHost : public qxtest::HostSuiteTest {
 protected:
  void SetUp() override {
    openDocument("splatter", 400, 400);
    gBasicSuite = host.basicSuite();
    ASSERT_EQ(qxtest::acquireOffsetEffectSuiteRows(), 0);
  }
  // The cancel request is kept outside the fixture, so it is cleared here lest a test that raised
  // it cancel the next one's render.
  void TearDown() override {
    qxhost::services::requestCancel(false);
    HostSuiteTest::TearDown();
  }

  // The caller owns the returned reference and must release it, as run() does.
  HostDictionaryRef newDictionary() {
    HostDictionaryRef d = nullptr;
    EXPECT_EQ(sAIDictionary->CreateDictionary(&d), 0);
    return d;
  }
  void paint(HostArtHandle a, bool stroke, bool fill) { qxtest::paintBlack(a, stroke, fill); }
  // Calls the effect directly with a new dictionary holding p. The result is read from the
  // message, not from the argument, because the effect can put other art there. A failing effect
  // is only recorded, so the dictionary is still released.
  HostArtHandle run(HostArtHandle art, const SplatterParams& p) {
    HostDictionaryRef d = newDictionary();
    writeSplatterRecord(p, d);
    HostLiveEffectGoMessage m{};
    m.parameters = d;
    m.art = art;
    EXPECT_EQ(runSplatterEffect(state, m), 0);
    sAICountedObject->Release(d);
    return m.art;
  }
  static bool hasSplatterNote(HostArtHandle a) { return qxtest::hasNote(a, kSplatterNote); }
  // Counts the root too and descends below every art, noted or not: a group holding two noted
  // paths and a plain one gives 2.
  static size_t countDrops(HostArtHandle root) {
    size_t count = 0;
    std::function<void(HostArtHandle)> walk = [&](HostArtHandle a) {
      if (pluginbase::artType(a) == hostart::kPath && hasSplatterNote(a)) ++count;
      for (HostArtHandle c : pluginbase::artChildren(a)) walk(c);
    };
    walk(root);
    return count;
  }

  // Carried over between run() calls of one test; each test gets a new fixture and so a new state.
  SplatterEffectState state;
};

}  // namespace vestora
