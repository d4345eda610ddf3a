// Outlines of text frames, symbol instances and meshes, the text-outline rectangle test and
// custom colour names, on the headless host.
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "ArtKitFixture.h"
#include "plugin_base/TextEngineImports.h"
#include "plugin_base/TextHelpers.h"
#include "products/shared/artkit/Outlines.h"
#include "qxhost/Text.h"

namespace qxartkit {
namespace {

namespace doc = qxhost::doc;

// Fixture for the outline tests. It extends the base fixture's suite list through rows(), adds the
// text frame suite by hand, and then opens a 400 by 400 document for the art.
class Outlines : public artkittest::ArtKitTest {
 protected:
  void SetUp() override {
    ArtKitTest::SetUp();
    gTextEngineSuite<HostATETextFrameSuite> = acquire<HostATETextFrameSuite>();
    openDocument("outlines", 400, 400);
  }
  // Each row pairs a suite's name and version with the global pointer it fills. The outline code
  // calls through those globals, so the artkit rows and the real math suite are appended to the
  // base list.
  std::vector<HostSuiteRow> rows() const override {
    std::vector<HostSuiteRow> r = ArtKitTest::rows();
    for (const HostSuiteRow& row : artkitSuiteRows()) r.push_back(row);
    r.push_back(
        {HostRealMathSuite::kName, HostRealMathSuite::kVersion, hostSuiteSlot(&sAIRealMath)});
    return r;
  }
  // Builds a point text frame at (50, 100) directly in the document model, then gives it its
  // characters. The model reference and the host's art handle share the same bits, so the cast at
  // the end is enough to pass the frame to suite calls.
  HostArtHandle pointText(const std::u32string& chars) {
    doc::Model& m = doc::Model::current();
    doc::ArtRef frame;
    EXPECT_EQ(qxhost::text::newPointText(m, doc::PaintOrder::AboveAll, {}, 0, {50, 100}, frame), 0);
    qxhost::text::Story s;
    s.chars = chars;
    EXPECT_EQ(qxhost::text::setStory(m, frame, s), 0);
    return reinterpret_cast<HostArtHandle>(frame.bits());
  }
};

TEST_F(Outlines, ATurnedTextFrameGivesAQuadAlongItsBaseline) {
  HostArtHandle frame = pointText(U"Baseline");
  Quad flat{};
  ASSERT_TRUE(textFrameQuad(frame, flat));
  // Taken before the frame is turned. The width is used again below as the expected length of the
  // turned baseline, since the bounds of turned art would be wider or narrower than the text
  // itself.
  HostRealRect bounds{};
  ASSERT_EQ(sAIArt->GetArtBounds(frame, &bounds), 0);
  // Corner 0 is the bottom left and corner 2 the top right, so these two fix the whole upright
  // quad.
  EXPECT_NEAR(flat[0].h, bounds.left, 1e-6);
  EXPECT_NEAR(flat[0].v, bounds.bottom, 1e-6);
  EXPECT_NEAR(flat[2].h, bounds.right, 1e-6);
  EXPECT_NEAR(flat[2].v, bounds.top, 1e-6);

  const double a = 30 * std::numbers::pi / 180;
  // A rotation by 30 degrees about the origin with no shift. It changes neither lengths nor the
  // angle between sides, so the checks below need only the direction and length of one side.
  const HostRealMatrix turn{std::cos(a), std::sin(a), -std::sin(a), std::cos(a), 0, 0};
  const HostTransformArtSuite* transform = acquire<HostTransformArtSuite>();
  ASSERT_EQ(transform->TransformArt(frame, &turn, 1, 1 | 64), 0);
  Quad turned{};
  ASSERT_TRUE(textFrameQuad(frame, turned));
  // The side from the first corner to the fourth runs along the baseline.
  const double dx = turned[3].h - turned[0].h, dy = turned[3].v - turned[0].v;
  EXPECT_NEAR(std::atan2(dy, dx), a, 1e-6);
  EXPECT_NEAR(std::hypot(dx, dy), bounds.right - bounds.left, 1e-6) << "the same length";
}

TEST_F(Outlines, AMirroredSymbolInstanceGivesTheMirroredQuad) {
  HostArtHandle square = newSquare(0, 0, 10);
  pluginbase::HostString name = pluginbase::HostString::fromPlatform("Box");
  HostPatternHandle symbol = nullptr;
  ASSERT_EQ(sAISymbol->NewSymbol(square, name.get(), &symbol), 0);
  HostArtHandle definition = nullptr;
  ASSERT_EQ(sAISymbol->GetSymbolDefinition(symbol, &definition), 0);
  // Maps (h, v) to (100 - h, 2v + 50): a corner at (10, 10) goes to (90, 70). The different scales
  // and the shift make a swapped axis or a dropped translation visible.
  const HostRealMatrix mirror{-1, 0, 0, 2, 100, 50};
  HostArtHandle instance = nullptr;
  ASSERT_EQ(sAISymbol->PlaceSymbol(symbol, &mirror, &instance), 0);
  Quad q{};
  ASSERT_TRUE(symbolQuad(instance, q));
  // The expected corners come from the definition's own bounds and not from the square drawn
  // above, because the instance places the definition.
  HostRealRect d{};
  ASSERT_EQ(sAIArt->GetArtBounds(definition, &d), 0);
  // Bottom left, top left, top right, bottom right. The order follows the definition even when
  // mirrored, so corner 0 ends up on the right side of the instance.
  const double corners[4][2] = {
      {d.left, d.bottom}, {d.left, d.top}, {d.right, d.top}, {d.right, d.bottom}};
  for (int k = 0; k < 4; ++k) {
    EXPECT_NEAR(q[k].h, -corners[k][0] + 100, 1e-9) << k;
    EXPECT_NEAR(q[k].v, 2 * corners[k][1] + 50, 1e-9) << k;
  }
  EXPECT_FALSE(symbolQuad(square, q)) << "not an instance";
}

TEST_F(Outlines, AMeshBoundaryIsOneChain) {
  HostArtHandle mesh = newArt(11);
  // Left, top, right, bottom: the mesh covers h from 0 to 40 and v from 0 to 30.
  const HostRealRect r{0, 30, 40, 0};
  HostColor grey{};
  grey.kind = colorkind::kGray;
  ASSERT_EQ(sAIMesh->InitCartesian(mesh, 3, 2, &r, &grey), 0);
  std::vector<HostRealBezier> chain;
  meshBoundary(mesh, chain);
  // Stops the test on a short chain, because front() and back() below must not be called on an
  // empty vector.
  ASSERT_GE(chain.size(), 4u);
  for (size_t i = 0; i + 1 < chain.size(); ++i) {
    // Exact equality, not a tolerance: neighbouring segments must share the very same point, or
    // the chain has a gap.
    EXPECT_EQ(chain[i].p3.h, chain[i + 1].p0.h) << i;
    EXPECT_EQ(chain[i].p3.v, chain[i + 1].p0.v) << i;
  }
  EXPECT_EQ(chain.back().p3.h, chain.front().p0.h) << "closed";
  EXPECT_EQ(chain.back().p3.v, chain.front().p0.v);
  for (const HostRealBezier& c : chain) {
    // A segment that starts at a point inside the mesh would touch none of the four sides, so this
    // shows that inner grid lines are left out.
    const bool onEdge = c.p0.h == 0 || c.p0.h == 40 || c.p0.v == 0 || c.p0.v == 30;
    EXPECT_TRUE(onEdge) << c.p0.h << "," << c.p0.v;
  }
}

TEST_F(Outlines, OnlyCompoundPathsOfAGroupAreTested) {
  HostArtHandle plain = newGroup();
  newSquare(0, 0, 10, plain);
  HostRealRect hit{4, 6, 6, 4};
  // The same rectangle is tried on both groups, which hold equal squares. The compound path around
  // the second square is the only difference, and it turns the answer from false to true.
  HostRealRect edge{-1, 5, 1, 4};
  EXPECT_FALSE(outlineTouchesRect(plain, edge, 1)) << "plain paths are not looked at";
  HostArtHandle outline = newGroup();
  HostArtHandle compound = newArt(hostart::kCompoundPath, outline);
  newSquare(0, 0, 10, compound);
  EXPECT_TRUE(outlineTouchesRect(outline, edge, 1));
  HostRealRect away{50, 60, 60, 50};
  EXPECT_FALSE(outlineTouchesRect(outline, away, 1));
  EXPECT_FALSE(outlineTouchesRect(compound, hit, 1)) << "not a group";
}

TEST_F(Outlines, CustomColourNamesAreCutAt62Units) {
  struct Case {
    size_t length;
    size_t kept;
  };
  for (const Case& c : {Case{70, 62}, Case{62, 62}, Case{5, 5}}) {
    std::string text(c.length, 'x');
    // Gives each case a name of its own: lengths 70, 62 and 5 start with S, K and F.
    text[0] = static_cast<char>('A' + c.length % 26);
    pluginbase::HostString name = pluginbase::HostString::fromPlatform(text.c_str());
    HostCustomColor definition{hostpaint::kCustomFourColor, 0, {0, 1, 0, 0}};
    HostCustomColorHandle colour = nullptr;
    ASSERT_EQ(sAICustomColor->NewCustomColor(&definition, name.get(), &colour), 0);
    // Four units longer than the limit and filled with a marker, so a write past the limit lands
    // in the array, where the check below can see it.
    char16_t out[kCustomColorNameUnits + 4];
    std::fill(std::begin(out), std::end(out), u'#');
    ASSERT_TRUE(customColorName(colour, out));
    // Building the string reads up to the terminator, so this also proves that a cut name is still
    // terminated.
    EXPECT_EQ(std::u16string(out).size(), c.kept);
    EXPECT_EQ(out[kCustomColorNameUnits], u'#') << "nothing written past the buffer";
  }
}

}  // namespace
}  // namespace qxartkit
