// A headless host with a fresh document and the suites the Architect effect calls,
// acquired in the test's own process; the effect runs on go messages the tests make.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "EffectArtSupport.h"
#include "HostSuiteFixture.h"
#include "OffsetEffectProbe.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "vestora/architect/effect/ArchitectEffect.h"
#include "vestora/architect/effect/ArchitectParameters.h"

namespace vestora {

class ArchitectHost : public qxtest::HostSuiteTest {
 protected:
  void SetUp() override {
    openDocument("architect", 400, 400);
    gBasicSuite = host.basicSuite();
    ASSERT_EQ(qxtest::acquireOffsetEffectSuiteRows(), 0);
  }

  HostDictionaryRef newDictionary() {
    HostDictionaryRef d = nullptr;
    EXPECT_EQ(sAIDictionary->CreateDictionary(&d), 0);
    return d;
  }
  void paint(HostArtHandle a, bool stroke, bool fill = false, double width = 1) {
    qxtest::paintBlack(a, stroke, fill, width);
  }

  // Runs the effect on `art` with the parameters written into a fresh dictionary; answers
  // the art the message ends with.
  HostArtHandle run(HostArtHandle art, const ArchitectParams& p) {
    HostDictionaryRef d = newDictionary();
    writeArchitectRecord(p, d);
    HostLiveEffectGoMessage m{};
    m.parameters = d;
    m.art = art;
    EXPECT_EQ(runArchitectEffect(state, m), 0);
    sAICountedObject->Release(d);
    return m.art;
  }

  struct Extension {
    std::vector<HostPathSegment> segments;
    bool closed = false;
    HostPathStyle style{};
  };
  static bool hasArchitectNote(HostArtHandle a) { return qxtest::hasNote(a, kArchitectNote); }
  // The paths the effect made under `root`, depth first, back to front.
  static std::vector<Extension> extensions(HostArtHandle root) {
    std::vector<Extension> out;
    std::function<void(HostArtHandle)> walk = [&](HostArtHandle a) {
      if (pluginbase::artType(a) == hostart::kPath && hasArchitectNote(a)) {
        Extension e;
        int16_t n = 0;
        sAIPath->GetPathSegmentCount(a, &n);
        e.segments.resize(static_cast<size_t>(n));
        sAIPath->GetPathSegments(a, 0, n, e.segments.data());
        HostBool closed = 0;
        sAIPath->GetPathClosed(a, &closed);
        e.closed = closed;
        HostBool advanced = 0;
        sAIPathStyle->GetPathStyle(a, &e.style, &advanced);
        out.push_back(std::move(e));
      }
      for (HostArtHandle c : pluginbase::artChildren(a)) walk(c);
    };
    walk(root);
    return out;
  }
  static double span(const Extension& e) {
    const HostRealPoint a = e.segments.front().p, b = e.segments.back().p;
    return std::hypot(b.h - a.h, b.v - a.v);
  }

  ArchitectEffectState state;
};

}  // namespace vestora
