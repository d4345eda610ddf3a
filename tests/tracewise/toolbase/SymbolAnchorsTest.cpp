// The anchors inside placed symbol instances, in-process on the headless host's suites:
// each definition anchor carried through the instance's matrix (worked out by hand here),
// nested instances first and through both matrices, nothing for an empty definition.
#include <gtest/gtest.h>

#include <vector>

#include "ToolbaseHost.h"
#include "host/PaintSuites.h"
#include "plugin_base/TextHelpers.h"
#include "tracewise/toolbase/SymbolAnchors.h"

namespace {

using namespace tracewise;

// Builds definition art, registers it as a symbol, places an instance under a known matrix and
// checks the anchors that collectSymbolInstanceArt appends to the caller's list. The expected
// points come from the same matrices applied by hand, and their order is compared too. The fixture
// adds the symbol, real-math and Unicode string suites to the base ones, which must be in place
// before a symbol is made.
constexpr HostRealMatrix kIdentity{1, 0, 0, 1, 0, 0};

// With the matrix {0, 1, -1, 0, 5, 0}, the point (4, 2) goes to (-2 + 5, 4 + 0) = (3, 4).
HostRealPoint apply(const HostRealMatrix& m, const HostRealPoint& p) {
  return {m.a * p.h + m.c * p.v + m.tx, m.b * p.h + m.d * p.v + m.ty};
}

class SymbolAnchors : public qxtest::ToolbaseHostTest {
 protected:
  void SetUp() override {
    ToolbaseHostTest::SetUp();
    symbols = acquire<HostSymbolSuite>();
    gHeldSuites[kSymbolSlot] = symbols;
    sAIRealMath = acquire<HostRealMathSuite>();
    sAIUnicodeString =
        acquire<HostUnicodeStringSuite>(kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion);
  }
  void TearDown() override {
    // These pointers are global and outlive the test, so they are cleared before the base fixture
    // shuts down.
    gHeldSuites[kSymbolSlot] = nullptr;
    sAIRealMath = nullptr;
    sAIUnicodeString = nullptr;
    ToolbaseHostTest::TearDown();
  }
  HostPatternHandle symbolOf(HostArtHandle art, const char* name) {
    const pluginbase::HostString text = pluginbase::HostString::fromPlatform(name);
    HostPatternHandle s = nullptr;
    // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value;
    // after a failure the test goes on.
    EXPECT_EQ(symbols->NewSymbol(art, text.get(), &s), 0);
    return s;
  }
  HostArtHandle place(HostPatternHandle s, const HostRealMatrix& m) {
    HostArtHandle instance = nullptr;
    EXPECT_EQ(symbols->PlaceSymbol(s, &m, &instance), 0);
    return instance;
  }
  const HostSymbolSuite* symbols = nullptr;
};

void expectPoints(const std::vector<HostRealPoint>& got, const std::vector<HostRealPoint>& want) {
  // Stops here on a size mismatch, since the loop indexes both lists by the first one's size.
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_NEAR(got[i].h, want[i].h, 1e-9) << i;
    EXPECT_NEAR(got[i].v, want[i].v, 1e-9) << i;
  }
}

TEST_F(SymbolAnchors, AnInstanceAtScaleTwoGivesItsDefinitionsAnchorsDoubledAndMoved) {
  const std::vector<HostRealPoint> corners{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  const HostArtHandle square = newPath(corners, true);
  const HostPatternHandle box = symbolOf(square, "Box");
  const HostRealMatrix scale2{2, 0, 0, 2, 100, 50};
  const HostArtHandle instance = place(box, scale2);
  // A point already in the list has to survive, which shows that the collector appends and does
  // not clear.
  std::vector<HostRealPoint> points{{-1, -1}};  // kept
  collectSymbolInstanceArt(instance, points, kIdentity);
  std::vector<HostRealPoint> want{{-1, -1}};
  for (const HostRealPoint& p : corners) want.push_back({2 * p.h + 100, 2 * p.v + 50});
  expectPoints(points, want);
}

TEST_F(SymbolAnchors, ANestedInstanceComesFirstThroughBothMatrices) {
  const HostArtHandle tick = newPath({{0, 0}, {4, 2}}, false);
  const HostPatternHandle inner = symbolOf(tick, "Tick");
  const HostRealMatrix innerMatrix{0, 1, -1, 0, 5, 0};  // a quarter turn, then 5 along x
  const HostArtHandle group = newArt(hostart::kGroup);
  const HostArtHandle nested = place(inner, innerMatrix);
  // The instance has to be inside the group before the group becomes a definition, or there would
  // be no nesting to follow.
  ASSERT_EQ(sAIArt->ReorderArt(nested, hostart::kPlaceInsideOnTop, group), 0);
  newPath({{20, 20}, {30, 20}, {30, 25}}, false, group);
  const HostPatternHandle outer = symbolOf(group, "Ticks");
  const HostRealMatrix outerMatrix{3, 0, 0, 1, -7, 11};
  const HostArtHandle instance = place(outer, outerMatrix);
  std::vector<HostRealPoint> points;
  collectSymbolInstanceArt(instance, points, kIdentity);
  // The inner matrix applies first: (4, 2) goes to (3, 4) and then to (2, 15). In the opposite
  // order it would end at (-8, 5), so a swapped product fails.
  std::vector<HostRealPoint> want;
  for (const HostRealPoint& p : {HostRealPoint{0, 0}, HostRealPoint{4, 2}})
    want.push_back(apply(outerMatrix, apply(innerMatrix, p)));
  for (const HostRealPoint& p :
       {HostRealPoint{20, 20}, HostRealPoint{30, 20}, HostRealPoint{30, 25}})
    want.push_back(apply(outerMatrix, p));
  expectPoints(points, want);
}

TEST_F(SymbolAnchors, AnEmptyDefinitionOrArtThatIsNoInstanceAppendsNothing) {
  const HostPatternHandle empty = symbolOf(newArt(hostart::kGroup), "Empty");
  std::vector<HostRealPoint> points;
  // Both calls share one list, so a point from either the empty group or the plain path would show
  // up in the final check.
  collectSymbolInstanceArt(place(empty, kIdentity), points, kIdentity);
  collectSymbolInstanceArt(newPath({{0, 0}, {1, 1}}, false), points, kIdentity);
  EXPECT_TRUE(points.empty());
}

}  // namespace
