// The single-object tests: straight lines, upright rectangles, the maker's transform art
// and colours in fill gradients, on paths built through the host's tables.
#include <gtest/gtest.h>

#include <vector>

#include "HostSuiteFixture.h"
#include "host/HostAppSuites.h"
#include "host/PaintSuites.h"
#include "pathmend/cleanup/ArtChecks.h"
#include "pathmend/cleanup/LockedLayers.h"
#include "plugin_base/ProductSuites.h"

namespace pathmend {
namespace {

// Value-initialising zeroes the rest of the colour, so two calls with the same three numbers give
// equal colours.
HostColor rgb(double r, double g, double b) {
  HostColor c{};
  c.kind = colorkind::kThree;
  c.c.three.red = r;
  c.c.three.green = g;
  c.c.three.blue = b;
  return c;
}

// The helpers here write through the global suite pointers that SetUp acquires, so none of them
// may run before it. Paths and groups come from the base fixture; these helpers add what it is not
// used for here, a note and gradient paint.
class PathmendArtChecks : public qxtest::HostSuiteTest {
 protected:
  void SetUp() override {
    openDocument("checks");
    acquire(sAIArt);
    acquire(sAIArtSet);
    acquire(sAIPath);
    acquire(sAILayer);
    acquire(sAIPathStyle);
    acquire(sAIArtStyle);
    acquire(sAIArtStyleParser);
    acquire(sAIGradient);
    acquire(sAICountedObject);
    acquire(sAIUnicodeString, kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion);
  }
  // The length -1 takes the text up to its terminating zero. An ASSERT in a helper leaves only the
  // helper, so after a failure here the calling test still runs on.
  void note(HostArtHandle a, const char* text) {
    HostUnicodeString s = nullptr;
    ASSERT_EQ(sAIUnicodeString->NewFromUTF8(text, -1, &s), 0);
    ASSERT_EQ(sAIArt->SetNote(a, s), 0);
    sAIUnicodeString->Dispose(s);
  }
  // A gradient whose first stop is `color`.
  HostGradientHandle gradientWith(const HostColor& color) {
    // The new gradient's stop 0 is read first and only its colour replaced, which keeps the stop's
    // other fields as the host made them. EXPECT is used because ASSERT cannot stand in a function
    // that returns a value.
    HostGradientHandle g = nullptr;
    EXPECT_EQ(sAIGradient->NewGradient(&g), 0);
    HostGradientStop stop{};
    EXPECT_EQ(sAIGradient->GetNthGradientStop(g, 0, &stop), 0);
    stop.color = color;
    EXPECT_EQ(sAIGradient->SetNthGradientStop(g, 0, &stop), 0);
    return g;
  }
  // A null handle means no paint on that side: the paint flag goes off and the colour kind becomes
  // "none". The current style is read first so that fields not set here go back unchanged.
  void paintGradients(HostArtHandle a, HostGradientHandle fill, HostGradientHandle stroke) {
    HostPathStyle style{};
    HostBool advanced = 0;
    ASSERT_EQ(sAIPathStyle->GetPathStyle(a, &style, &advanced), 0);
    style.fillPaint = fill != nullptr;
    style.strokePaint = stroke != nullptr;
    style.fill.color.kind = fill ? colorkind::kGradient : colorkind::kNone;
    style.fill.color.c.gradient.gradient = fill;
    style.stroke.color.kind = stroke ? colorkind::kGradient : colorkind::kNone;
    style.stroke.color.c.gradient.gradient = stroke;
    style.stroke.width = 1;
    ASSERT_EQ(sAIPathStyle->SetPathStyle(a, &style), 0);
  }
};

TEST_F(PathmendArtChecks, StraightTwoPointPaths) {
  // Both ends lie at y = 0, but one control point is at (9, 1), off the anchor (10, 0), so the
  // segment is curved and must not count as straight.
  const HostPathSegment handle{{10, 0}, {9, 1}, {10, 0}, 0};
  struct Case {
    const char* name;
    std::vector<HostPathSegment> segments;
    bool straight, horizontal;
  };
  // All three points of the segment coincide, so a side between two such corners has no curve.
  auto corner = [](double x, double y) { return HostPathSegment{{x, y}, {x, y}, {x, y}, 1}; };
  // The tolerance is strict: a difference of 5e-7 still counts as straight, while exactly 1e-6
  // does not. Three anchors on one vertical line fail as well, since the path must have just two.
  const std::vector<Case> cases = {
      {"vertical within 1e-6", {corner(0, 0), corner(5e-7, 10)}, true, false},
      {"horizontal within 1e-6", {corner(0, 0), corner(10, 5e-7)}, true, true},
      {"off by 1e-6", {corner(0, 0), corner(1e-6, 10)}, false, false},
      {"slanted", {corner(0, 0), corner(10, 10)}, false, false},
      {"a handle", {corner(0, 0), handle}, false, false},
      {"three anchors", {corner(0, 0), corner(0, 5), corner(0, 10)}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts as the opposite of the expected answer, so a call that leaves the flag untouched
    // fails the row. When the path is not straight the flag is not checked.
    bool horizontal = !c.horizontal;
    EXPECT_EQ(isStraightTwoPointPath(newPathOfSegments(c.segments, false), horizontal), c.straight);
    if (c.straight) {
      EXPECT_EQ(horizontal, c.horizontal);
    }
  }
}

TEST_F(PathmendArtChecks, UprightRectangles) {
  struct Case {
    const char* name;
    std::vector<HostRealPoint> anchors;
    bool rectangle;
  };
  // Either direction of travel is accepted, and a side may be off by 5e-7. The rhombus has four
  // equal sides but none along an axis, so it shows that the directions matter and not only the
  // number of corners.
  const std::vector<Case> cases = {
      {"turning left", {{0, 0}, {10, 0}, {10, 5}, {0, 5}}, true},
      {"turning right", {{0, 0}, {0, 5}, {10, 5}, {10, 0}}, true},
      {"within 1e-6", {{0, 0}, {10, 5e-7}, {10, 5}, {0, 5}}, true},
      {"rhombus", {{5, 0}, {10, 5}, {5, 10}, {0, 5}}, false},
      {"three corners", {{0, 0}, {10, 0}, {10, 5}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(isAxisAlignedRectangle(newPath(c.anchors, true)), c.rectangle);
  }
  // Curved handles on the corners do not matter.
  EXPECT_TRUE(isAxisAlignedRectangle(newPathOfSegments({{{0, 0}, {-3, 2}, {3, -2}, 0},
                                                        {{10, 0}, {10, 0}, {10, 0}, 1},
                                                        {{10, 5}, {12, 7}, {8, 3}, 0},
                                                        {{0, 5}, {0, 5}, {0, 5}, 1}},
                                                       true)));
}

// Two conditions must hold together: the art lies in a group and its note contains one of the
// known keys. The same note fails on the path that sits directly on the layer.
TEST_F(PathmendArtChecks, MakerTransformArtLiesInAGroup) {
  HostArtHandle group = newArt(hostart::kGroup);
  HostArtHandle inGroup = newPath({{0, 0}, {10, 0}}, false, group);
  HostArtHandle onLayer = newPath({{0, 0}, {10, 0}}, false);
  HostArtHandle otherNote = newPath({{0, 0}, {10, 0}}, false, group);
  note(inGroup, "QXTransformScalePath kept for the next step");
  note(onLayer, "QXTransformScalePath kept for the next step");
  note(otherNote, "QXTransformMovePath");
  EXPECT_TRUE(isMakerTransformArt(inGroup));
  EXPECT_FALSE(isMakerTransformArt(onLayer));
  EXPECT_FALSE(isMakerTransformArt(otherNote));
  EXPECT_FALSE(isMakerTransformArt(group));
  // The same path now passes with only its note changed. The leading "x " shows that the key is
  // searched for inside the note and need not start it.
  note(otherNote, "x QXTransformStartEndPath");
  EXPECT_TRUE(isMakerTransformArt(otherNote));
}

TEST_F(PathmendArtChecks, ColoursOfFillGradientsOnly) {
  const HostColor red = rgb(1, 0, 0), blue = rgb(0, 0, 1);
  HostArtHandle filled = newSquare(0, 0, 10);
  paintGradients(filled, gradientWith(red), gradientWith(blue));
  EXPECT_TRUE(artGradientUsesColor(filled, red));
  EXPECT_FALSE(artGradientUsesColor(filled, blue));  // only in the stroke
  // Colours are compared exactly: 1e-9 in one channel is enough for a different colour.
  EXPECT_FALSE(artGradientUsesColor(filled, rgb(1, 0, 1e-9)));
  HostArtHandle compound = newArt(hostart::kCompoundPath);
  newSquare(20, 0, 10, compound);
  // The gradient is set on the compound path itself, and the question is put to it rather than to
  // its member.
  paintGradients(compound, gradientWith(blue), nullptr);
  EXPECT_TRUE(artGradientUsesColor(compound, blue));
  HostArtHandle group = newArt(hostart::kGroup);
  EXPECT_FALSE(artGradientUsesColor(group, blue));
}

// Mirror of the fill test: here the stroke's gradient stops count and the fill's do not. The group
// answers false although the path inside it has the green stroke, so a caller has to ask about
// each path itself.
TEST_F(PathmendArtChecks, ColoursOfStrokeGradients) {
  const HostColor red = rgb(1, 0, 0), blue = rgb(0, 0, 1), green = rgb(0, 1, 0);
  HostArtHandle both = newSquare(0, 0, 10);
  paintGradients(both, gradientWith(red), gradientWith(blue));
  HostArtHandle compound = newArt(hostart::kCompoundPath);
  newSquare(20, 0, 10, compound);
  paintGradients(compound, nullptr, gradientWith(green));
  HostArtHandle group = newArt(hostart::kGroup);
  HostArtHandle inside = newSquare(40, 0, 10, group);
  paintGradients(inside, nullptr, gradientWith(green));
  const struct {
    HostArtHandle art;
    HostColor color;
    bool used;
  } cases[] = {
      {both, blue, true},
      {both, red, false},  // the fill's stop is not a stroke's
      {both, rgb(0, 0, 1 - 1e-9), false},
      {compound, green, true},
      {group, green, false},  // a group answers false
      {inside, green, true},
  };
  // Iterating by reference makes the pointer difference the row's index, which names the failing
  // case.
  for (const auto& c : cases)
    EXPECT_EQ(collectUsedColors(c.art, c.color), c.used) << static_cast<int>(&c - cases);
}

TEST_F(PathmendArtChecks, ColourEquality) {
  HostColor gray{}, gray2{}, none1{}, none2{}, four{}, four2{};
  gray.kind = gray2.kind = colorkind::kGray;
  gray.c.gray = 0.5;
  gray2.c.gray = 0.5000001;
  none1.kind = none2.kind = colorkind::kNone;
  none1.c.gray = 1;  // values of "none" are not looked at
  four.kind = four2.kind = colorkind::kFour;
  four.c.four = {0.1, 0.2, 0.3, 0.4};
  four2.c.four = {0.1, 0.2, 0.3, 0.5};
  EXPECT_TRUE(colorsEqual(gray, gray));
  EXPECT_FALSE(colorsEqual(gray, gray2));
  EXPECT_TRUE(colorsEqual(none1, none2));
  EXPECT_FALSE(colorsEqual(four, four2));
  EXPECT_FALSE(colorsEqual(gray, none1));
  EXPECT_TRUE(colorsEqual(rgb(0.2, 0.4, 0.6), rgb(0.2, 0.4, 0.6)));
  HostColor custom{}, tinted{}, other{};
  custom.kind = tinted.kind = other.kind = colorkind::kCustom;
  // These handles are bare numbers and no real custom colours, so the comparison has to work on
  // the handle values alone. The tint of 0.5 against 0 does not make the colours differ.
  custom.c.custom.color = tinted.c.custom.color = reinterpret_cast<HostCustomColorHandle>(0x10);
  other.c.custom.color = reinterpret_cast<HostCustomColorHandle>(0x20);
  tinted.c.custom.tint = 0.5;
  EXPECT_TRUE(colorsEqual(custom, tinted));
  EXPECT_FALSE(colorsEqual(custom, other));
}

TEST_F(PathmendArtChecks, SelectionOnAnyLayer) {
  HostArtHandle a = newSquare(0, 0, 10);
  EXPECT_FALSE(documentHasSelectedArt());
  HostLayerHandle current = nullptr, other = nullptr;
  ASSERT_EQ(sAILayer->GetCurrentLayer(&current), 0);
  ASSERT_EQ(sAILayer->AddLayer(nullptr, hostart::kPlaceAboveAll, &other), 0);
  // The square stays on the layer it was made on while another becomes current, so a search of the
  // current layer alone would miss the selection.
  ASSERT_EQ(sAILayer->SetCurrentLayer(other), 0);
  ASSERT_EQ(sAIArt->SetArtUserAttr(a, hostart::kSelected, hostart::kSelected), 0);
  EXPECT_TRUE(documentHasSelectedArt());
}

}  // namespace
}  // namespace pathmend
