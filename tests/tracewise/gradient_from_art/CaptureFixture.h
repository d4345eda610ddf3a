// What the capture and colour-stamp tests share: a document in the headless host with the
// suites the module holds, paths filled in RGB, and the host's log checked for positions it
// lacks.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "HostLog.h"
#include "HostSuiteFixture.h"
#include "host/DocumentTypes.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "tracewise/gradient_from_art/ColorStamp.h"

namespace qxtest {

// The suite pointers are globals shared with the module under test, so SetUp fills them for each
// test and TearDown clears them again.
class CaptureTest : public qxtest::HostSuiteTest {
 protected:
  void SetUp() override {
    openDocument("capture", 400, 400);
    acquire(sAIArt);
    acquire(sAIArtSet);
    acquire(sAIPath);
    acquire(sAIPathStyle);
    acquire(sAIRaster);
    acquire(sAIUndo);
    acquire(sAIColorConversion);
    sAIUnicodeString =
        acquire<HostUnicodeStringSuite>(kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion);
    suites.layer = acquire<HostLayerSuite>();
    suites.flattener = acquire<HostMaskFlattenerSuite>();
    suites.rasterize = acquire<HostRasterizeSuite>();
    suites.blendStyle = acquire<HostBlendStyleSuite>();
    pluginbase::colorEnvironment().documentColorModel = 1;
  }
  void TearDown() override {
    // The log is read before the base TearDown, while the host is still there to ask.
    EXPECT_EQ(qxtest::logCount(host, "-> 'UNIM'"), 0) << "no operation the host lacks";
    sAIUnicodeString = nullptr;
    sAIArt = nullptr, sAIArtSet = nullptr, sAIPath = nullptr, sAIPathStyle = nullptr;
    sAIRaster = nullptr, sAIUndo = nullptr, sAIColorConversion = nullptr;
    HostSuiteTest::TearDown();
  }
  // The current style is read first, so fields not set here keep their values. A failed ASSERT
  // leaves only this helper, and the calling test runs on.
  void fill(HostArtHandle art, double r, double g, double b) {
    HostPathStyle s{};
    HostBool advanced = 0;
    ASSERT_EQ(sAIPathStyle->GetPathStyle(art, &s, &advanced), 0);
    s.fillPaint = 1;
    s.fill.color.kind = colorkind::kThree;
    s.fill.color.c.three = {r, g, b};
    s.strokePaint = 0;
    ASSERT_EQ(sAIPathStyle->SetPathStyle(art, &s), 0);
  }
  // EXPECT is used because ASSERT needs a function returning void; after a failure the returned
  // numbers mean nothing.
  std::array<double, 3> fillOf(HostArtHandle art) {
    HostPathStyle s{};
    HostBool advanced = 0;
    EXPECT_EQ(sAIPathStyle->GetPathStyle(art, &s, &advanced), 0);
    EXPECT_EQ(s.fill.color.kind, colorkind::kThree);
    return {s.fill.color.c.three.red, s.fill.color.c.three.green, s.fill.color.c.three.blue};
  }
  // Arguments run left, bottom, right, top with y pointing up, so top must exceed bottom: (0, 0,
  // 100, 50) is 100 wide and 50 high.
  HostArtHandle rectangle(double l, double b, double r, double t, HostArtHandle inside = nullptr) {
    return newPath({{l, b}, {r, b}, {r, t}, {l, t}}, true, inside);
  }

 public:
  // SetUp fills the layer, flattener, rasterize and blendStyle members; tests pass the whole set
  // to the capture, so use it only after SetUp has run.
  tracewise::RasterCaptureSuites suites;
};

}  // namespace qxtest
