// applyRandomization on the headless host's drawing: a fixed seed, one record per kind,
// five rectangles. Every expected value is drawn from a second Twister at the same seed
// (u = output x 2^-32) and carried through the geometry and colour formulas written out
// here, not through the engine's own code.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "EngineFixture.h"
#include "HsvOracle.h"
#include "plugin_base/ArtQueries.h"
#include "host/MeshSuites.h"
#include "products/shared/artkit/ArtRelations.h"
#include "products/shared/artkit/Outlines.h"
#include "qxhost/Document.h"
#include "scatterly/engine/ColorRandomizer.h"

namespace scatterly {
namespace {

// Checks the engine by keeping two random streams in step. The fixture seeds the engine's draws
// and the peer alike. A typical test calls the engine, then takes the same number of values from
// the peer in the same order and compares the art with formulas worked out here. One draw too many
// or too few on either side would shift the expectations that follow it in the same test. Tests
// that fix the outcome, such as equal range ends or a list with one entry, leave the peer alone.
// The last tests also cover collecting colours without changing them.
constexpr double kDeg = std::numbers::pi / 180;

// Adds only helpers; the host, the suites and both random streams come from the base fixture. The
// helpers are void or return plain values, so a failed ASSERT inside one ends that helper and not
// the test calling it.
class ApplyRandomization : public enginetest::EngineTest {
 protected:
  // All fields except the kind keep their KindSettings defaults, so tests that state no range
  // depend on those defaults; changing a default means changing the ranges given to the peer.
  KindSettings record(int32_t kind) {
    KindSettings s;
    s.kind = kind;
    return s;
  }
  // The corners of a square after p' = c + A (p - c) for the 2x2 matrix A.
  void expectCorners(HostArtHandle art, double x, double y, double a, double b, double c, double d,
                     double tx = 0, double ty = 0) {
    // The centre is fixed at 10 from the lower left corner, so this helper fits only squares with
    // a side of 20. The matrix is given by columns: (a, b) is where the x axis goes and (c, d)
    // where the y axis goes. A turn is therefore passed as cos, sin, -sin, cos.
    const double cx = x + 10, cy = y + 10;
    const double corners[4][2] = {{x, y}, {x + 20, y}, {x + 20, y + 20}, {x, y + 20}};
    const std::vector<HostPathSegment> s = segments(art);
    ASSERT_EQ(s.size(), 4u);
    // Corners are compared by index, so the path must still start at its lower left corner and run
    // lower right, upper right, upper left. For a quarter turn (0, 1, -1, 0) the first corner, at
    // (-10, -10) from the centre, is expected at (10, -10).
    for (int k = 0; k < 4; ++k) {
      const double px = corners[k][0] - cx, py = corners[k][1] - cy;
      EXPECT_NEAR(s[k].p.h, cx + a * px + c * py + tx, 1e-9) << k;
      EXPECT_NEAR(s[k].p.v, cy + b * px + d * py + ty, 1e-9) << k;
    }
  }
  void paint(HostArtHandle art, double r, double g, double b) {
    HostPathStyle style{};
    HostBool adv = false;
    // The style is read first and written back whole, so whatever is not set below survives. The
    // stroke's colour components are among those: only its kind and width are given here.
    ASSERT_EQ(sAIPathStyle->GetPathStyle(art, &style, &adv), 0);
    style.fillPaint = true;
    style.fill.color.kind = colorkind::kThree;
    style.fill.color.c.three = {r, g, b};
    style.strokePaint = true;
    style.stroke.color.kind = colorkind::kThree;
    style.stroke.width = 1;
    ASSERT_EQ(sAIPathStyle->SetPathStyle(art, &style), 0);
  }
  HostPathStyle pathStyle(HostArtHandle art) {
    HostPathStyle style{};
    HostBool adv = false;
    EXPECT_EQ(sAIPathStyle->GetPathStyle(art, &style, &adv), 0);
    return style;
  }
};

TEST_F(ApplyRandomization, RotationTurnsEachAboutItsCentre) {
  const KindSettings s = record(kRotation);  // -45..45, uniform, about the bounds' centre
  const auto squares = fiveRectangles();
  for (size_t i = 0; i < squares.size(); ++i) {
    ASSERT_TRUE(applyRandomization(squares[i], s, context));
    // One draw per square: u = 0.25 gives 0.25 x 90 - 45 = -22.5 degrees. The peer is asked after
    // the engine call, but only the order within each stream matters.
    const double angle = peerRange(-45, 45) * kDeg;
    expectCorners(squares[i], 10 + 40 * i, 10, std::cos(angle), std::sin(angle), -std::sin(angle),
                  std::cos(angle));
    // The turn is also recorded on the art. The stored value is compared after the same reduction
    // the toolkit applies, since it need not equal the raw angle.
    double stored = 0;
    ASSERT_TRUE(qxartkit::readAccumRotation(squares[i], stored));
    EXPECT_NEAR(stored, qxartkit::reduceAccumRotation(angle), 1e-14);
  }
}

// Each of the nine reference points of the bounds (left, centre, right by top, middle,
// bottom; y grows upwards, so the top is the larger y) is the one point the turn keeps.
TEST_F(ApplyRandomization, EveryOrientationOfTheGridTurnsAboutItsPoint) {
  for (int32_t orientation = 0; orientation < 9; ++orientation) {
    KindSettings s = record(kRotation);
    // With low, centre and high all at 30 the angle is 30 whatever is drawn, so the peer is not
    // needed and only the fixed point varies.
    s.rotation_val_low = s.rotation_val_centre = s.rotation_val_high = 30;
    s.rotation_tpoint.relative = 1;
    s.rotation_tpoint.relative_type = 0;  // the art's bounds
    s.rotation_tpoint.orientation = orientation;
    const double x = 10 + 40 * orientation, y = 10;
    HostArtHandle square = newSquare(x, y, 20, nullptr);
    ASSERT_TRUE(applyRandomization(square, s, context));
    // Column is orientation % 3 and row is orientation / 3, counted from the top. Orientation 5
    // gives column 2, row 1: the square starts at x = 210, so the fixed point is (230, 20), the
    // middle of the right side.
    const double px = x + 10 * (orientation % 3), py = y + 20 - 10 * (orientation / 3);
    const double a = 30 * kDeg, cosA = std::cos(a), sinA = std::sin(a);
    const double corners[4][2] = {{x, y}, {x + 20, y}, {x + 20, y + 20}, {x, y + 20}};
    const std::vector<HostPathSegment> got = segments(square);
    ASSERT_EQ(got.size(), 4u);
    for (int k = 0; k < 4; ++k) {
      const double dx = corners[k][0] - px, dy = corners[k][1] - py;
      EXPECT_NEAR(got[k].p.h, px + cosA * dx - sinA * dy, 1e-9) << orientation << " " << k;
      EXPECT_NEAR(got[k].p.v, py + sinA * dx + cosA * dy, 1e-9) << orientation << " " << k;
    }
  }
}

TEST_F(ApplyRandomization, ARotatedGroupGrowsTheRotationOfItsPathsOnly) {
  HostArtHandle group = newArt(hostart::kGroup);
  const auto paths = fiveRectangles(group);
  // Only the first path starts with a stored rotation. It should end at 1.0 plus the angle, and
  // the other four, which have none, at the angle alone.
  qxartkit::writeAccumRotation(paths[0], 1.0);
  ASSERT_TRUE(applyRandomization(group, record(kRotation), context));
  // A single draw serves the whole group: the five paths share one angle, unlike the separate
  // squares above, which each take their own.
  const double angle = peerRange(-45, 45) * kDeg;
  for (size_t i = 0; i < paths.size(); ++i) {
    double stored = 0;
    ASSERT_TRUE(qxartkit::readAccumRotation(paths[i], stored)) << i;
    EXPECT_NEAR(stored, qxartkit::reduceAccumRotation((i == 0 ? 1.0 : 0.0) + angle), 1e-14);
  }
  // The group was turned as a unit but must carry no record of its own, so reading it has to fail.
  double none = 0;
  EXPECT_FALSE(qxartkit::readAccumRotation(group, none));
}

TEST_F(ApplyRandomization, ScalingDrawsInLogSpaceAndGivesTheCornerPolicyBack) {
  // The preference starts at 2 and must read 2 after each call, with scaling_affect_corners at 0
  // and at 1 in turn. A call that left its own setting behind would affect later scaling in the
  // host.
  ASSERT_EQ(sAIPreference->PutIntegerPreference(nullptr, kCornerPolicyPreference, 2), 0);
  KindSettings s = record(kScaling);  // uniform, 0.8..1.25
  const auto squares = fiveRectangles();
  for (size_t i = 0; i < squares.size(); ++i) {
    s.scaling_affect_corners = static_cast<int32_t>(i % 2);
    ASSERT_TRUE(applyRandomization(squares[i], s, context));
    // Drawing between logarithms makes shrinking and growing equally likely: the limits are about
    // -0.0969 and 0.0969, so u = 0.5 gives a factor of 1. A plain linear draw would give 1.025
    // there.
    const double l = std::log10(0.8), u = std::log10(1.25);
    const double f = std::pow(10.0, peerUniform() * (u - l) + l);
    expectCorners(squares[i], 10 + 40 * i, 10, f, 0, 0, f);
    int32_t policy = 0;
    ASSERT_EQ(sAIPreference->GetIntegerPreference(nullptr, kCornerPolicyPreference, &policy), 0);
    EXPECT_EQ(policy, 2) << "the preference is given back";
  }
}

TEST_F(ApplyRandomization, MovesReachTheHostDividedByTheDocumentScale) {
  context.documentScale = 2;
  const auto squares = fiveRectangles();
  for (size_t i = 0; i < squares.size(); ++i) {
    ASSERT_TRUE(applyRandomization(squares[i], record(kOffsetXY), context));
    // The x move is drawn before the y move; the two declarators are evaluated left to right,
    // which keeps the peer in that order. With a scale of 2, a drawn dx of 30 moves the square by
    // 15.
    const double dx = peerRange(-72, 72), dy = peerRange(-72, 72);
    expectCorners(squares[i], 10 + 40 * i, 10, 1, 0, 0, 1, dx / 2, dy / 2);
  }
  KindSettings da = record(kOffsetDA);  // distance 0..72, angle -180..180
  HostArtHandle extra = newSquare(100, 200, 20);
  ASSERT_TRUE(applyRandomization(extra, da, context));
  // Distance comes first, then angle. A distance of 36 at 90 degrees moves the square by (0, 18)
  // once divided by the scale. The draws continue from those of the five squares, as nothing is
  // reseeded in between.
  const double d = peerRange(0, 72), a = peerRange(-180, 180) * kDeg;
  expectCorners(extra, 100, 200, 1, 0, 0, 1, std::cos(a) * d / 2, std::sin(a) * d / 2);
}

TEST_F(ApplyRandomization, StrokeWeightsAndOpacities) {
  const auto squares = fiveRectangles();
  // Painting gives each square a stroke of weight 1, so there is a stroke whose weight can be
  // changed.
  for (HostArtHandle a : squares) paint(a, 0.2, 0.4, 0.6);
  for (size_t i = 0; i < squares.size(); ++i) {
    ASSERT_TRUE(applyRandomization(squares[i], record(kStrokeWeight), context));
    EXPECT_DOUBLE_EQ(pathStyle(squares[i]).stroke.width, peerRange(1, 5)) << i;
  }
  // All five weights are drawn before the first opacity, so the opacities use draws six to ten.
  // Merging the two loops would need the engine calls and peer calls interleaved alike.
  for (size_t i = 0; i < squares.size(); ++i) {
    ASSERT_TRUE(applyRandomization(squares[i], record(kOpacity), context));
    EXPECT_DOUBLE_EQ(sAIBlendStyle->GetOpacity(squares[i]), peerRange(0, 1)) << i;
  }
  // The list method is chosen but no values are added. The call must report false, and nothing
  // after it consults the peer, so the streams need not agree from here on.
  KindSettings empty = record(kOpacity);
  empty.opacity_method = 1;
  EXPECT_FALSE(applyRandomization(squares[0], empty, context)) << "an empty chosen list";
  KindSettings unpaint = record(kStrokeWeight);
  unpaint.strokeweight_method = 1;
  // With one entry in the list the choice is certain, whatever is drawn.
  unpaint.strokeweight_set_values = {0};
  ASSERT_TRUE(applyRandomization(squares[1], unpaint, context));
  EXPECT_FALSE(pathStyle(squares[1]).strokePaint) << "a weight of 0 unpaints the stroke";
}

using qxtest::hsvToRgbOracle;

TEST_F(ApplyRandomization, ColoursFromTheRanges) {
  KindSettings s = record(kColor);  // H 0..360, S and B 0..1, uniform
  // The squares have painted strokes too. Leaving strokes out keeps it at three draws per square;
  // a randomised stroke would use up three more and put the peer out of step.
  s.color_affect_strokes = 0;
  const auto squares = fiveRectangles();
  for (HostArtHandle a : squares) paint(a, 0.2, 0.4, 0.6);
  for (size_t i = 0; i < squares.size(); ++i) {
    ASSERT_TRUE(applyRandomization(squares[i], s, context));
    // Hue, saturation and brightness are drawn in this order. Reading them in another order would
    // pair the right numbers with the wrong components.
    const double h = peerRange(0, 360), sat = peerUniform(), b = peerUniform();
    double want[3];
    hsvToRgbOracle(h, sat, b, want);
    const HostColor got = pathStyle(squares[i]).fill.color;
    ASSERT_EQ(got.kind, colorkind::kThree);
    EXPECT_NEAR(got.c.three.red, want[0], 1e-12) << i;
    EXPECT_NEAR(got.c.three.green, want[1], 1e-12) << i;
    EXPECT_NEAR(got.c.three.blue, want[2], 1e-12) << i;
  }
}

TEST_F(ApplyRandomization, AWrappingHueArcStaysInItsArc) {
  KindSettings s = record(kColor);
  // Low is larger than high, so the arc runs from 300 up through 0 to 60. Its centre comes from
  // hueRangeCentre because the plain mean, 180, lies on the opposite side of the circle.
  s.colorH_val_low = 300;
  s.colorH_val_high = 60;
  s.colorH_val_centre = hueRangeCentre(300, 60);
  // Saturation and brightness stay those of the starting colour, (0.9 - 0.3) / 0.9 = 2/3 and 0.9.
  // The result is then never grey, and a hue can be read back from it.
  s.colorS_rangeEnable = 0;
  s.colorB_rangeEnable = 0;
  // Each of the distributions 0 to 3 is tried 500 times. Only membership of the arc is checked, so
  // the peer is not used and the number of draws per colour does not matter.
  for (int32_t d = 0; d < 4; ++d) {
    s.color_distribution = d;
    for (int k = 0; k < 500; ++k) {
      HostColor c{};
      c.kind = colorkind::kThree;
      c.c.three = {0.9, 0.3, 0.3};
      randomizeColor(c, s, context);
      const double rgb[3] = {c.c.three.red, c.c.three.green, c.c.three.blue};
      const double hue = hsbOf(rgb).hue;
      // The two halves are joined by "or" because the arc crosses 0: hues of 350 and 20 pass, 180
      // fails.
      EXPECT_TRUE(hue >= 300 - 1e-9 || hue <= 60 + 1e-9) << d << " " << hue;
    }
  }
}

TEST_F(ApplyRandomization, AGradientKeepsItsStopsAndItsWhiteMiddle) {
  HostGradientHandle g = nullptr;
  ASSERT_EQ(sAIGradient->NewGradient(&g), 0);
  auto stopOf = [](double ramp, double r, double gr, double b) {
    HostGradientStop s{};
    s.midPoint = 50;
    s.rampPoint = ramp;
    s.color.kind = colorkind::kThree;
    s.color.c.three = {r, gr, b};
    s.opacity = 1;
    return s;
  };
  const HostGradientStop first = stopOf(0, 0.2, 0.3, 0.4), middle = stopOf(50, 1, 1, 1),
                         last = stopOf(100, 0.5, 0.1, 0.1);
  ASSERT_EQ(sAIGradient->SetNthGradientStop(g, 0, &first), 0);
  ASSERT_EQ(sAIGradient->SetNthGradientStop(g, 1, &last), 0);
  // Inserting at index 1 pushes the last stop to index 2, giving the ramp order 0, 50, 100 that is
  // checked below.
  ASSERT_EQ(sAIGradient->InsertGradientStop(g, 1, &middle), 0);
  HostColor colour{};
  colour.kind = colorkind::kGradient;
  colour.c.gradient.gradient = g;
  colour.c.gradient.angle = 30;
  KindSettings s = record(kColor);
  s.color_affect_whites = 0;
  // The colour is changed in place: it must come back holding a different gradient handle, while
  // its other placement values, such as the angle, are kept.
  randomizeColor(colour, s, context);
  ASSERT_EQ(colour.kind, colorkind::kGradient);
  EXPECT_NE(colour.c.gradient.gradient, g) << "a new gradient";
  EXPECT_EQ(colour.c.gradient.angle, 30) << "placed as before";
  int16_t count = 0;
  ASSERT_EQ(sAIGradient->GetGradientStopCount(colour.c.gradient.gradient, &count), 0);
  ASSERT_EQ(count, 3);
  const double expectedRamp[3] = {0, 50, 100};
  for (int16_t i = 0; i < 3; ++i) {
    HostGradientStop got{};
    ASSERT_EQ(sAIGradient->GetNthGradientStop(colour.c.gradient.gradient, i, &got), 0);
    EXPECT_EQ(got.rampPoint, expectedRamp[i]);
    // The white stop is skipped before the peer is asked, because it must use no draws. The last
    // stop therefore takes draws four to six, not seven to nine.
    if (i == 1) {
      EXPECT_EQ(got.color.c.three.red, 1) << "the white middle stays";
      continue;
    }
    const double h = peerRange(0, 360), sat = peerUniform(), b = peerUniform();
    double want[3];
    hsvToRgbOracle(h, sat, b, want);
    EXPECT_NEAR(got.color.c.three.red, want[0], 1e-12) << i;
    EXPECT_NEAR(got.color.c.three.green, want[1], 1e-12) << i;
    EXPECT_NEAR(got.color.c.three.blue, want[2], 1e-12) << i;
  }
}

TEST_F(ApplyRandomization, AMeshsSelectedVerticesTakeNewColours) {
  HostArtHandle mesh = newArt(11);
  const HostRealRect r{0, 30, 40, 0};
  HostColor start{};
  start.kind = colorkind::kThree;
  start.c.three = {0.2, 0.4, 0.6};
  ASSERT_EQ(qxartkit::sAIMesh->InitCartesian(mesh, 2, 2, &r, &start), 0);
  // The mesh art as a whole is marked selected, and the loop below expects a new colour on each of
  // its vertices.
  ASSERT_EQ(sAIArt->SetArtUserAttr(mesh, hostart::kSelected, hostart::kSelected), 0);
  KindSettings s = record(kColor);
  ASSERT_TRUE(applyRandomization(mesh, s, context));
  HostMeshIterator it = nullptr;
  ASSERT_EQ(qxartkit::sAIMesh->NewVertexIterator(mesh, &it), 0);
  int vertices = 0;
  // Vertices are compared in the iterator's order, three draws each, so the engine has to visit
  // them in that same order.
  for (; !qxartkit::sAIMesh->AtEnd(it); qxartkit::sAIMesh->Next(it), ++vertices) {
    HostMeshVertex v = nullptr;
    ASSERT_EQ(qxartkit::sAIMesh->GetIteratorVertex(it, &v), 0);
    HostColor got{};
    ASSERT_EQ(qxartkit::sAIMeshVertex->GetColor(v, &got), 0);
    const double h = peerRange(0, 360), sat = peerUniform(), b = peerUniform();
    double want[3];
    hsvToRgbOracle(h, sat, b, want);
    EXPECT_NEAR(got.c.three.red, want[0], 1e-12) << vertices;
    EXPECT_NEAR(got.c.three.blue, want[2], 1e-12) << vertices;
  }
  qxartkit::sAIMesh->ReleaseIterator(it);
  // Without this an iterator that was at its end from the start would let the test pass with no
  // vertex compared.
  EXPECT_GT(vertices, 0);
  s.color_affect_fills = 0;
  ASSERT_TRUE(applyRandomization(mesh, s, context));
  // Taking the next value from both streams shows they are still level. Had the call drawn
  // anything, the engine's stream would be ahead and the values would differ. The call still
  // returns true.
  EXPECT_EQ(draws.uniform(), peerUniform()) << "no fills affected: nothing drawn";
}

TEST_F(ApplyRandomization, CollectionsBelowAnArt) {
  HostArtHandle outer = newArt(hostart::kGroup);
  HostArtHandle first = newSquare(0, 0, 5, outer);
  HostArtHandle inner = newArt(hostart::kGroup, outer);
  HostArtHandle deep = newSquare(10, 0, 5, inner);
  HostArtHandle compound = newArt(hostart::kCompoundPath, outer);
  HostArtHandle member = newSquare(20, 0, 5, compound);
  ASSERT_EQ(sAIArt->SetArtUserAttr(member, hostart::kPartOfCompound, hostart::kPartOfCompound), 0);
  // Of the five arts below the outer group, only the inner group is left out of the first list,
  // which leaves four. The path list drops the compound as well, since it holds paths but is not
  // one. Its order follows from the walk: the compound is pushed after the inner group and so
  // opened first, which puts its member before the deep square.
  std::vector<HostArtHandle> all, outerOnly, paths;
  collectNonGroupDescendants(outer, all, false);
  collectNonGroupDescendants(outer, outerOnly, true);
  collectPathsBelow(outer, paths);
  auto has = [](const std::vector<HostArtHandle>& v, HostArtHandle a) {
    return std::find(v.begin(), v.end(), a) != v.end();
  };
  EXPECT_EQ(all.size(), 4u);
  EXPECT_FALSE(has(all, inner)) << "no groups";
  EXPECT_TRUE(has(all, member));
  EXPECT_FALSE(has(outerOnly, member)) << "compound members left out";
  EXPECT_TRUE(has(outerOnly, compound));
  EXPECT_EQ(paths, (std::vector<HostArtHandle>{first, member, deep}))
      << "children in order, containers after their siblings (last pushed first)";
}

// From a list of three colours each randomised colour is the entry at floor(2u + 0.5), u
// the next uniform draw: the ends half as often as the middle.
TEST_F(ApplyRandomization, AListColourIsTheEntryAtTheRoundedIndex) {
  KindSettings s = record(kColor);
  s.color_method = 1;
  s.color_set_values = {ColorEntry{}, ColorEntry{}, ColorEntry{}};
  // Four-colour entries: the document's own model, taken as they are.
  const double cyans[3] = {0.1, 0.5, 0.9};
  // The three cyans differ, so the cyan of a result tells which entry was taken.
  for (int k = 0; k < 3; ++k) {
    s.color_set_values[size_t(k)].kind = colorkind::kFour;
    s.color_set_values[size_t(k)].setComponent(0, cyans[k]);
  }
  for (int n = 0; n < 60; ++n) {
    HostColor c{};
    c.kind = colorkind::kThree;
    c.c.three = {0.3, 0.3, 0.6};
    randomizeColor(c, s, context);
    // Each colour costs one draw. A u below 0.25 gives index 0, from 0.25 up to 0.75 index 1, and
    // from 0.75 index 2; u = 0.7 gives floor(1.9) = 1. As u stays below 1, the index cannot reach
    // 3.
    const auto at = size_t(std::floor(2 * peerUniform() + 0.5));
    ASSERT_EQ(c.kind, colorkind::kFour);
    EXPECT_EQ(c.c.four.cyan, cyans[at]) << n;
  }
}

TEST_F(ApplyRandomization, ACMYKColourWithEveryRangeOffComesBackAsItsRGB) {
  KindSettings s = record(kColor);
  // With all three ranges off no component is replaced, yet the colour still changes its kind from
  // four components to three.
  s.colorH_rangeEnable = s.colorS_rangeEnable = s.colorB_rangeEnable = 0;
  HostColor colour{};
  colour.kind = colorkind::kFour;
  colour.c.four = {0.1, 0.6, 0.3, 0.05};
  // The host's own conversion of the same components.
  const double in[4] = {0.1, 0.6, 0.3, 0.05};
  double want[3] = {};
  ASSERT_EQ(pluginbase::convertColorSpace(hostcolor::kCMYK, in, hostcolor::kRGB, want,
                                          hostcolor::kPurposeExport, nullptr),
            0);
  randomizeColor(colour, s, context);
  ASSERT_EQ(colour.kind, colorkind::kThree);
  EXPECT_NEAR(colour.c.three.red, want[0], 1e-12);
  EXPECT_NEAR(colour.c.three.green, want[1], 1e-12);
  EXPECT_NEAR(colour.c.three.blue, want[2], 1e-12);
}

TEST_F(ApplyRandomization, AnRGBColourIsNotRoundedThroughTheDocumentsCMYK) {
  // The check is a precondition: in a document with colour model 1 the test would not exercise the
  // case it is named for.
  ASSERT_NE(pluginbase::colorEnvironment().documentColorModel, 1) << "a CMYK document";
  KindSettings s = record(kColor);
  s.colorH_rangeEnable = s.colorS_rangeEnable = 0;  // only the brightness drawn
  HostColor colour{};
  colour.kind = colorkind::kThree;
  colour.c.three = {0.9, 0.2, 0.4};
  randomizeColor(colour, s, context);
  // Hue and saturation of the colour as it was, brightness drawn.
  const double v = peerUniform();
  double want[3];
  // Red is the largest component and green the smallest, 0.7 apart, so the saturation is 0.7 /
  // 0.9. Blue exceeds green by 0.2, which puts the hue just below the full circle, at about 342.9
  // degrees.
  hsvToRgbOracle(60 * (6 - 0.2 / 0.7), 0.7 / 0.9, v, want);
  EXPECT_NEAR(colour.c.three.red, want[0], 1e-12);
  EXPECT_NEAR(colour.c.three.green, want[1], 1e-12);
  EXPECT_NEAR(colour.c.three.blue, want[2], 1e-12);
}

TEST_F(ApplyRandomization, WhitesPatternsAndNoneStayUnlessAsked) {
  KindSettings s = record(kColor);
  s.color_affect_whites = 0;
  HostColor white{};
  white.kind = colorkind::kThree;
  white.c.three = {1, 1, 1};
  randomizeColor(white, s, context);
  EXPECT_EQ(white.c.three.green, 1);
  HostColor none{};
  none.kind = colorkind::kNone;
  randomizeColor(none, s, context);
  EXPECT_EQ(none.kind, colorkind::kNone);
  s.color_affect_whites = 1;
  randomizeColor(white, s, context);
  // One component away from 1 is enough. Pure white would need a brightness of 1, and a uniform
  // draw stays below 1.
  EXPECT_FALSE(white.c.three.red == 1 && white.c.three.green == 1 && white.c.three.blue == 1);
}

// Plug-in art: the host's colour visitor hands over each paint of the art below it, fill
// before stroke; with both switches off both are randomised, in that order.
TEST_F(ApplyRandomization, PluginArtIsRandomisedThroughTheHostsColourVisitor) {
  qxhost::doc::Model& m = qxhost::doc::Model::current();
  qxhost::doc::ArtRef made;
  ASSERT_EQ(m.newArtIn(m.currentDocument(), qxhost::doc::ArtType::PluginGroup,
                       qxhost::doc::PaintOrder::AboveAll, {}, made),
            0);
  // The model returns a reference while the suites take handles; the reference's bits are
  // reinterpreted as the handle, so both name the same art.
  const auto plugin = reinterpret_cast<HostArtHandle>(static_cast<uintptr_t>(made.bits()));
  const HostArtHandle square = newSquare(10, 10, 20, plugin);
  paint(square, 0.2, 0.4, 0.6);
  KindSettings s = record(kColor);
  s.color_affect_fills = s.color_affect_strokes = 0;

  std::vector<HostColor> seen;
  // Passing a list turns the call into a read. It must use no draws either: the peer values taken
  // further down are the first of the stream.
  randomizeArtColors(plugin, s, context, &seen);
  ASSERT_EQ(seen.size(), 2u) << "the fill and the stroke, collected";
  EXPECT_EQ(seen[0].c.three.blue, 0.6);
  EXPECT_EQ(pathStyle(square).fill.color.c.three.blue, 0.6) << "collecting changes nothing";

  randomizeArtColors(plugin, s, context);
  const HostPathStyle style = pathStyle(square);
  // The fill takes draws one to three and the stroke four to six, so the order of this list
  // matters.
  for (const HostColor* got : {&style.fill.color, &style.stroke.color}) {
    const double h = peerRange(0, 360), sat = peerUniform(), b = peerUniform();
    double want[3];
    hsvToRgbOracle(h, sat, b, want);
    ASSERT_EQ(got->kind, colorkind::kThree);
    EXPECT_NEAR(got->c.three.red, want[0], 1e-12);
    EXPECT_NEAR(got->c.three.green, want[1], 1e-12);
    EXPECT_NEAR(got->c.three.blue, want[2], 1e-12);
  }

  // Strokes only: the fill keeps what it has.
  s.color_affect_strokes = 1;
  randomizeArtColors(plugin, s, context);
  EXPECT_EQ(pathStyle(square).fill.color.c.three.red, style.fill.color.c.three.red);
  EXPECT_NE(pathStyle(square).stroke.color.c.three.red, style.stroke.color.c.three.red);
}

// A fill painted by a free-form gradient: each of its colour points takes a new colour,
// points in order, while collecting reads them and changes nothing; with fills off the
// points stay.
TEST_F(ApplyRandomization, AFreeFormGradientsPointsAreRandomisedInOrder) {
  const void* suite = nullptr;
  ASSERT_EQ(host.basicSuite()->AcquireSuite(HostSmoothShadingStyleSuite::kName,
                                            HostSmoothShadingStyleSuite::kVersion, &suite),
            0);
  const auto* shading = static_cast<const HostSmoothShadingStyleSuite*>(suite);
  const HostArtHandle square = newSquare(10, 10, 40);
  paint(square, 0.5, 0.5, 0.5);
  HostSmoothShadingPoint points[3] = {};
  const double at[3][2] = {{10, 10}, {50, 10}, {30, 50}},
               colours[3][3] = {{0.9, 0.1, 0.1}, {0.1, 0.8, 0.2}, {0.2, 0.3, 0.7}};
  for (int k = 0; k < 3; ++k) {
    points[k].at = {at[k][0], at[k][1]};
    points[k].color.kind = colorkind::kThree;
    points[k].color.c.three = {colours[k][0], colours[k][1], colours[k][2]};
  }
  // The points take the place of the plain grey fill from paint(): the collected list below holds
  // three colours and no fourth for the grey.
  ASSERT_EQ(shading->SetSmoothShading(square, points, 3), 0);
  KindSettings s = record(kColor);
  s.color_affect_strokes = 0;

  std::vector<HostColor> seen;
  randomizeArtColors(square, s, context, &seen);
  ASSERT_EQ(seen.size(), 3u) << "the three points, collected";
  for (int k = 0; k < 3; ++k) EXPECT_EQ(seen[size_t(k)].c.three.green, colours[k][1]) << k;

  randomizeArtColors(square, s, context);
  for (int32_t k = 0; k < 3; ++k) {
    const double h = peerRange(0, 360), sat = peerUniform(), b = peerUniform();
    double want[3];
    hsvToRgbOracle(h, sat, b, want);
    HostSmoothShadingPoint got{};
    ASSERT_EQ(shading->GetSmoothShadingPoint(square, k, &got), 0);
    EXPECT_EQ(got.at.h, at[k][0]) << "the point stays where it is";
    ASSERT_EQ(got.color.kind, colorkind::kThree);
    EXPECT_NEAR(got.color.c.three.red, want[0], 1e-12) << k;
    EXPECT_NEAR(got.color.c.three.green, want[1], 1e-12) << k;
    EXPECT_NEAR(got.color.c.three.blue, want[2], 1e-12) << k;
  }
  // The stroke still has the red of 0 it had before, since paint() sets no stroke components.
  EXPECT_EQ(pathStyle(square).stroke.color.c.three.red, 0) << "strokes are not affected";

  s.color_affect_fills = 0;
  // Strokes are switched on as fills go off, because both switches off is a case of its own, as
  // the plug-in art test shows.
  s.color_affect_strokes = 1;
  HostSmoothShadingPoint before{}, after{};
  ASSERT_EQ(shading->GetSmoothShadingPoint(square, 1, &before), 0);
  randomizeArtColors(square, s, context);
  ASSERT_EQ(shading->GetSmoothShadingPoint(square, 1, &after), 0);
  EXPECT_EQ(after.color.c.three.green, before.color.c.three.green) << "fills off: points stay";
}

}  // namespace
}  // namespace scatterly
