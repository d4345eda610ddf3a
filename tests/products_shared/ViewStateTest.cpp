// Units, rulers, zoom-step rounding, readout slots, the scratch block and the random
// numbers, against the headless host's documents, views and preferences.
#include <gtest/gtest.h>

#include <set>

#include "host/HostUISuites.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include <cairo.h>

#include "HostSuiteFixture.h"
#include "qxhost/Annotation.h"
#include "qxhost/Views.h"
#include "products/shared/ViewState.h"

namespace qxshared {
namespace {

// Sets up documents, preferences, zoom and artboards through the host suites and checks what the
// view state functions make of them. The document model is shared by the whole process, so it is
// emptied before each test, and a test that needs a document opens one itself. Each test makes its
// own ViewState, so cached zoom, readout slots and scratch memory never pass from one test to
// another.
class ViewStateTest : public qxtest::HostSuiteTest {
 protected:
  void SetUp() override {
    qxhost::doc::Model::current().clear();
    acquire(sAIDocument);
    acquire(sAIDocumentList);
    acquire(sAIDocumentView);
    acquire(sAIArtboard);
    acquire(sAIPreference, kHostPreferenceSuite, kHostPreferenceSuiteVersion);
    acquire(sAIBlock);
    acquire(sAIAnnotator);
  }
  // The qualified name is needed because this function hides the base's one of the same name.
  void openDocument() { HostSuiteTest::openDocument("view", 300, 400); }
};

TEST_F(ViewStateTest, UnitsAndZoomSteps) {
  // Two inches are 2 * 72 = 144 points; below, 72 / 2.54 = 28.3464... points make one centimetre.
  EXPECT_DOUBLE_EQ(toPointsByUnit(2, unit::kInches), 144);
  EXPECT_DOUBLE_EQ(fromPointsByUnit(28.346456692913385, unit::kCentimeters), 1);
  EXPECT_EQ(toPointsByUnit(7, unit::kPicas), 7);  // other units stay in points

  // No document: the host's "rulerType" preference (2 is points).
  ASSERT_EQ(sAIPreference->PutIntegerPreference(nullptr, "rulerType", 2), 0);
  EXPECT_EQ(getRulerUnits(), unit::kPoints);
  ASSERT_EQ(sAIPreference->PutIntegerPreference(nullptr, "rulerType", 1), 0);
  EXPECT_EQ(getRulerUnits(), unit::kMillimeters);

  openDocument();
  // An open document's unit wins over the preference, which still says millimetres here. The two
  // use different codes: points are 0 for the document and 2 for the preference, millimetres 5 and
  // 1.
  ASSERT_EQ(sAIDocument->SetDocumentRulerUnits(7), 0);
  EXPECT_EQ(getRulerUnits(), unit::kQ);
  ASSERT_EQ(sAIDocument->SetDocumentRulerUnits(0), 0);  // points

  ViewState state;
  struct Case {
    double zoom, value, rounded;
  };
  // At zoom 1, 12.6 goes to 15, the nearest multiple of 5; at zoom 8 the step is finer and gives
  // 12.5; at the extreme zoom the value comes back unrounded. One ViewState serves all three, so a
  // zoom cached by an earlier round must not decide the step.
  for (const Case& c : {Case{1, 12.6, 15}, Case{8, 12.6, 12.5}, Case{0.0001, 12.6, 12.6}}) {
    ASSERT_EQ(sAIDocumentView->SetDocumentViewZoom(nullptr, c.zoom), 0);
    EXPECT_DOUBLE_EQ(roundToViewStep(state, c.value), c.rounded) << c.zoom;
  }
  // Millimetres: rounded in millimetres, answered in points.
  ASSERT_EQ(sAIDocument->SetDocumentRulerUnits(5), 0);
  ASSERT_EQ(sAIDocumentView->SetDocumentViewZoom(nullptr, 1), 0);  // d = 0.7 mm: steps of 1 mm
  EXPECT_NEAR(roundToViewStep(state, toPointsByUnit(3.4, unit::kMillimeters)),
              toPointsByUnit(3, unit::kMillimeters), 1e-12);

  ViewState noDocument;
  // A marker value: with no document there is no view to ask, and the cached zoom must stay as it
  // was.
  noDocument.cachedViewZoom = 3;
  qxhost::doc::Model::current().clear();
  updateCachedViewZoom(noDocument);
  EXPECT_EQ(noDocument.cachedViewZoom, 3);
}

TEST_F(ViewStateTest, RulerCoordinatesRoundTrip) {
  openDocument();
  HostArtboardList list = nullptr;
  ASSERT_EQ(sAIArtboard->GetArtboardList(&list), 0);
  HostArtboardProperties props = nullptr;
  ASSERT_EQ(sAIArtboard->Init(&props), 0);
  ASSERT_EQ(sAIArtboard->GetArtboardProperties(list, 0, &props), 0);
  // Both offsets are nonzero and differ, so a dropped or swapped axis shows. The properties are
  // read from the artboard first, so that Update changes nothing but the origin.
  HostRealPoint origin{13, -7};
  ASSERT_EQ(sAIArtboard->SetRulerOrigin(props, &origin), 0);
  ASSERT_EQ(sAIArtboard->Update(list, 0, props), 0);
  sAIArtboard->Dispose(props);
  sAIArtboard->ReleaseArtboardList(list);

  for (int onArtboard : {0, 1}) {
    for (int fourth : {0, 1}) {
      ViewState s;
      s.rulersOnArtboard = onArtboard;
      s.rulerIn4thQuad = fourth;
      double x = 55.5, y = 120.25;
      toRulerCoordinates(s, x, y);
      // The artboard's left edge is 0 and the ruler origin 13, so 55.5 becomes 42.5.
      if (onArtboard) EXPECT_DOUBLE_EQ(x, 55.5 - 0 - 13);
      if (!onArtboard && fourth) EXPECT_EQ(y, -120.25);
      fromRulerCoordinates(s, x, y);
      EXPECT_DOUBLE_EQ(x, 55.5);
      EXPECT_DOUBLE_EQ(y, 120.25);
    }
  }
}

TEST_F(ViewStateTest, SlotsBlocksAndRandomNumbers) {
  ViewState s;
  // A readout lives for less than 1250 ticks from its start: at 10000 + 1249 it is still active,
  // at 10000 + 1250 it is dropped.
  setFeedbackSlot(s, 7, false, 10000);
  invalidateFeedbackPoints(s, {0, 0}, {1, 1}, 10000 + 1249);
  EXPECT_TRUE(s.readoutSlots[0].active);
  invalidateFeedbackPoints(s, {0, 0}, {1, 1}, 10000 + 1250);
  EXPECT_FALSE(s.readoutSlots[0].active);
  // With the flag true the second slot is the one checked. It is expired by hand, so it goes at
  // time 500 although its age is zero.
  setFeedbackSlot(s, 8, true, 500);
  expireFeedbackSlot(s, true);
  invalidateFeedbackPoints(s, {0, 0}, {1, 1}, 500);
  EXPECT_FALSE(s.readoutSlots[1].active);

  // Sizes grow in steps of 64: 1280 is 20 * 64 and stays, 1300 becomes 21 * 64 = 1344. A smaller
  // request gets the same block back, but after growth the first pointer must not be used.
  void* first = getScratchBlock(s, 1280);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(s.scratchSize, 1280u);
  EXPECT_EQ(getScratchBlock(s, 1000), first);
  ASSERT_NE(getScratchBlock(s, 1300), nullptr);
  EXPECT_EQ(s.scratchSize, 1344u);
  releaseScratchBlock(s);

  // The same seed gives the same numbers; they are spread over the whole range.
  ViewState a, b;
  std::set<uint32_t> seen;
  uint32_t high = 0;
  for (int i = 0; i < 1000; ++i) {
    uint32_t v = nextRandom32(a);
    EXPECT_EQ(v, nextRandom32(b));
    seen.insert(v);
    high = std::max(high, v);
  }
  EXPECT_EQ(seen.size(), 1000u);
  // At least one of the thousand numbers has to fall in the top sixteenth of the range, which
  // fails if the high bits are never set.
  EXPECT_GT(high, 0xF0000000u);

  EXPECT_EQ(distanceToRect({5, 5}, {0, 10, 10, 0}), 0);
  // The rectangle is left, top, right, bottom with y pointing up. The point lies 3 to the right
  // and 4 above, so the distance is 5.
  EXPECT_EQ(distanceToRect({13, 14}, {0, 10, 10, 0}), 5);
  EXPECT_TRUE(hostUsesNewerViewSuites(25, 3));
  EXPECT_FALSE(hostUsesNewerViewSuites(25, 2));
  // The expected values fit a division by the whole part of the scale: 3.5 / 3, 2 / 2 and 1.5 / 1.
  EXPECT_EQ(imageScaleFactorOf(3.5), 3.5 / 3);
  EXPECT_EQ(imageScaleFactorOf(2), 1);
  EXPECT_EQ(imageScaleFactorOf(1.5), 1.5);
}

TEST_F(ViewStateTest, ReadoutLabelIsARoundedBarWithItsText) {
  openDocument();
  acquire(sAIAnnotatorDrawer);
  acquire(sAIUnicodeString, kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion);
  qxhost::views::View* view = qxhost::views::frontView();
  ASSERT_NE(view, nullptr);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 200, 60);
  cairo_t* cr = cairo_create(surface);
  HostAnnotatorDrawer drawer = qxhost::annotation::beginDrawer(*view, cr);
  ViewState s;
  s.labelFillColor = {0, 0, 0xFFFF};
  s.labelOpacity = 1;
  drawAnnotationLabel(s, drawer, {10, 20}, "12.5 pt");
  qxhost::annotation::endDrawer(drawer);
  // Cairo may hold back drawing, so the surface is flushed before its bytes are read directly.
  cairo_surface_flush(surface);
  const unsigned char* px = cairo_image_surface_get_data(surface);
  int stride = cairo_image_surface_get_stride(surface);
  // The stride counts bytes, so the row offset is added before the cast to 32-bit pixels; each
  // pixel then reads as alpha, red, green, blue from the top byte down.
  auto at = [&](int x, int y) { return reinterpret_cast<const uint32_t*>(px + y * stride)[x]; };
  // The bar spans y 22..36 (anchor + 9 ± 7) from x 13 on; its end is round.
  uint32_t fill = at(16, 29);  // the bar's middle height: blue
  EXPECT_GT(fill & 0xFF, 200u);
  EXPECT_LT((fill >> 8) & 0xFF, 40u);
  EXPECT_EQ(at(16, 40) >> 24, 0u);  // nothing below it
  EXPECT_EQ(at(13, 22) >> 24, 0u);  // the rounded corner is left out
  bool text = false;  // white text pixels inside the bar
  for (int x = 20; x < 80; ++x)
    for (int y = 24; y < 35; ++y) text = text || (at(x, y) & 0x00FFFFFF) == 0xFFFFFFu;
  EXPECT_TRUE(text);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}

}  // namespace
}  // namespace qxshared
