// A document in the headless host with every suite the clean-ups and the checkup call, and
// the paint and anchor helpers their tests share.
#pragma once

#include <initializer_list>
#include <vector>

#include "HostSuiteFixture.h"
#include "host/TextEngineSuites.h"
#include "pathmend/cleanup/ArtTests.h"
#include "pathmend/cleanup/LockedLayers.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/artkit/Outlines.h"

namespace pathmend {

class PathmendCleanupTest : public qxtest::HostSuiteTest {
 protected:
  void SetUp() override {
    openDocument("cleanup", 400, 400);
    acquire(sAIArt);
    acquire(sAIArtSet);
    acquire(sAIMatchingArt);
    acquire(sAIPath);
    acquire(sAIPathStyle);
    acquire(sAIArtStyle);
    acquire(sAIArtStyleParser);
    acquire(sAIGroup);
    acquire(sAIRealMath);
    acquire(sAIDictionary);
    acquire(sAICountedObject);
    acquire(sAIUndo);
    acquire(sAIBlendStyle);
    acquire(sAIPluginGroup);
    acquire(sAILayer);
    acquire(sAIMask);
    acquire(sAIArtboard);
    acquire(qxartkit::sAITextFrame);
    acquire(sAIUnicodeString, kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion);
  }
  void TearDown() override {
    for (HostArtSet& s : sets) sAIArtSet->DisposeArtSet(&s);
    sets.clear();
    qxtest::HostSuiteTest::TearDown();
  }
  // A set of the art, disposed of after the test.
  HostArtSet setOf(std::initializer_list<HostArtHandle> art) {
    HostArtSet s = nullptr;
    EXPECT_EQ(sAIArtSet->NewArtSet(&s), 0);
    for (HostArtHandle a : art) EXPECT_EQ(sAIArtSet->AddArtToArtSet(s, a), 0);
    sets.push_back(s);
    return s;
  }
  // A grey fill and a grey stroke of width 1, each on or off ("none").
  void paint(HostArtHandle a, bool fill, bool stroke) {
    HostPathStyle style{};
    HostBool advanced = 0;
    ASSERT_EQ(sAIPathStyle->GetPathStyle(a, &style, &advanced), 0);
    style.fillPaint = fill;
    style.strokePaint = stroke;
    style.fill.color = HostColor{};
    style.fill.color.kind = fill ? colorkind::kGray : colorkind::kNone;
    style.stroke.color = HostColor{};
    style.stroke.color.kind = stroke ? colorkind::kGray : colorkind::kNone;
    style.stroke.width = 1;
    ASSERT_EQ(sAIPathStyle->SetPathStyle(a, &style), 0);
  }
  int16_t anchorCount(HostArtHandle a) {
    int16_t n = 0;
    EXPECT_EQ(sAIPath->GetPathSegmentCount(a, &n), 0);
    return n;
  }

  std::vector<HostArtSet> sets;
};

}  // namespace pathmend
