// A headless host with the test module that registers the Offset and Block Shadow
// effects, a fresh document, and the host suites acquired in the test's own process so
// that the effects' code and the helpers can also be called directly.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "HostSuiteFixture.h"
#include "OffsetEffectProbe.h"
#include "OffsetProbe.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/SuiteSet.h"
#include "vestora/shell/ShellSuites.h"
#include "qxhost/Document.h"
#include "qxhost/LiveEffects.h"
#include "vestora/offset/effect/OffsetEffectState.h"

namespace vestora {

class OffsetHost : public qxtest::HostSuiteTest {
 protected:
  void SetUp() override {
    module_ = host.load(std::filesystem::path(QX_OFFSET_PROBE_DIR) / "OffsetProbe.aip");
    ASSERT_NE(module_, nullptr);
    ASSERT_EQ(host.startAll(), 0);
    openDocument("offset", 300, 300);
    gBasicSuite = host.basicSuite();
    // The suites the module imports for the effects, in this process too.
    ASSERT_EQ(qxtest::acquireOffsetEffectSuiteRows(), 0);
    ASSERT_EQ(acquireOffsetEffectSuites(), 0);
    // The module stays loaded from one test to the next: start from fresh panel values.
    OffsetEffectState& s = state();
    s.offsetPanel() = OffsetParams();
    s.shadowPanel() = BlockShadowParams();
    s.showTimeWarning = true;
    s.timeWarningThreshold = 300;
    s.confirmLongRender = nullptr;
  }
  void TearDown() override {
    qxhost::fx::reset();
    HostSuiteTest::TearDown();
  }

  // The module's effect state (the module runs in this process).
  OffsetEffectState& state() {
    OffsetProbeStateMessage m{};
    EXPECT_EQ(host.send(*module_, kOffsetProbeCaller, kOffsetProbeState, &m.d), 0);
    return *m.state;
  }
  static qxhost::doc::ArtRef ref(HostArtHandle a) {
    return qxhost::doc::ArtRef::fromBits(reinterpret_cast<uint64_t>(a));
  }
  static HostArtHandle handle(qxhost::doc::ArtRef a) {
    return reinterpret_cast<HostArtHandle>(static_cast<uintptr_t>(a.bits()));
  }
  HostDictionaryRef newDictionary() {
    HostDictionaryRef d = nullptr;
    EXPECT_EQ(sAIDictionary->CreateDictionary(&d), 0);
    return d;
  }
  // A square with a fill and no stroke (or the reverse).
  HostArtHandle paintedSquare(double x, double y, double side, const HostColor& fill,
                              bool stroke = false) {
    HostArtHandle a = newSquare(x, y, side);
    HostPathStyle s{};
    HostBool advanced = 0;
    sAIPathStyle->GetPathStyle(a, &s, &advanced);
    s.fillPaint = 1;
    s.fill.color = fill;
    s.strokePaint = stroke ? 1 : 0;
    s.stroke.color = fill;
    s.stroke.width = 2;
    EXPECT_EQ(sAIPathStyle->SetPathStyle(a, &s), 0);
    return a;
  }
  static HostColor cmyk(double c, double m, double y, double k) {
    HostColor colour{};
    colour.kind = colorkind::kFour;
    colour.c.four = {c, m, y, k};
    return colour;
  }
  // Renders the document into the test output folder.
  void savePicture(const std::string& name) {
    std::filesystem::create_directories(QX_OFFSET_OUTPUT_DIR);
    auto& m = qxhost::doc::Model::current();
    qxhost::fx::renderDocument(m.currentDocument());
    std::string error;
    EXPECT_TRUE(qxhost::doc::renderPng(
        m, m.currentDocument(), std::filesystem::path(QX_OFFSET_OUTPUT_DIR) / name, 2, error))
        << error;
  }

  qxhost::Module* module_ = nullptr;
};

}  // namespace vestora
