// The Offset and Block Shadow effects rendered by the headless host from the test module:
// what the appearance holds, and pictures of the documents in the test output.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "OffsetFixture.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/TextHelpers.h"
#include "qxgeom/Boolean.h"
#include "qxgeom/Subpath.h"
#include "qxhost/Services.h"
#include "vestora/helpers/PathConversion.h"
#include "vestora/offset/effect/BlockShadowEffect.h"
#include "vestora/offset/effect/EffectKeySetters.h"
#include "vestora/offset/effect/OffsetEffect.h"

namespace vestora {
namespace {

namespace doc = qxhost::doc;
namespace fx = qxhost::fx;
using qxgeom::CompoundPath;

// Applies the effects to small pieces of art, then inspects the appearance the host built. A test
// usually sets the module's panel first, because applying an effect stores the panel's values in
// the new instance; later panel changes do not reach it. The helpers search the appearance tree by
// name or note and read bounds, style and opacity from the art found. A few tests skip the host's
// rendering and call the effects' geometry functions directly with parameters of their own.
class EffectRender : public OffsetHost {
 protected:
  // Bound when the fixture object is built, before SetUp opens the document, so it relies on the
  // model object staying the same while documents come and go.
  doc::Model& m = doc::Model::current();

  // A default name is returned as empty text, so that searching for the steps' group matches only
  // a name that was really given.
  std::string nameOf(doc::ArtRef a) {
    std::string name;
    bool isDefault = false;
    m.artName(a, name, &isDefault);
    return isDefault ? std::string() : name;
  }
  std::string noteOf(doc::ArtRef a) {
    std::string note;
    m.note(a, note);
    return note;
  }
  // The first art of the tree (depth first, front to back) that passes the test.
  doc::ArtRef find(doc::ArtRef root, const std::function<bool(doc::ArtRef)>& test) {
    if (test(root)) return root;
    for (doc::ArtRef c : m.children(root))
      if (doc::ArtRef f = find(c, test)) return f;
    return {};
  }
  // Bounds leave the stroke out, so the edges compared in the tests are those of the path itself.
  doc::Rect bounds(doc::ArtRef a) {
    doc::Rect r;
    EXPECT_EQ(m.artBounds(a, doc::bounds::kNoStroke, r), 0);
    return r;
  }
  HostPathStyle styleOf(doc::ArtRef a) {
    HostPathStyle s{};
    HostBool advanced = 0;
    sAIPathStyle->GetPathStyle(handle(a), &s, &advanced);
    return s;
  }
  double opacityOf(doc::ArtRef a) { return sAIBlendStyle->GetOpacity(handle(a)); }
  // A new document gradient of that name, its first and last stops given.
  HostGradientHandle namedGradient(const char* name, const HostColor& first, const HostColor& last,
                                   double lastOpacity = 1) {
    HostGradientHandle g = nullptr;
    EXPECT_EQ(sAIGradient->NewGradient(&g), 0);
    int16_t count = 0;
    sAIGradient->GetGradientStopCount(g, &count);
    EXPECT_GE(count, 2);
    // Visits the first and the last stop; with fewer than two stops both indices would not name
    // different ones, hence the check above. Stops in between keep their values.
    for (int16_t i : {int16_t{0}, static_cast<int16_t>(count - 1)}) {
      HostGradientStop stop{};
      // The stop is read before it is changed, so the fields not set here are written back as they
      // were.
      sAIGradient->GetNthGradientStop(g, i, &stop);
      stop.color = i == 0 ? first : last;
      if (i > 0) stop.opacity = lastOpacity;
      EXPECT_EQ(sAIGradient->SetNthGradientStop(g, i, &stop), 0);
    }
    const pluginbase::HostString text = pluginbase::HostString::fromPlatform(name);
    EXPECT_EQ(sAIGradient->SetGradientName(g, text.get()), 0);
    return g;
  }
  int count(doc::ArtRef root, const std::function<bool(doc::ArtRef)>& test) {
    int n = test(root) ? 1 : 0;
    for (doc::ArtRef c : m.children(root)) n += count(c, test);
    return n;
  }
  // Signed areas are summed before the absolute value is taken, so a hole wound against its
  // outline is subtracted. The total is meaningful only if the outer outlines all wind the same
  // way.
  static double area(const CompoundPath& p) {
    double sum = 0;
    for (const auto& s : p.subpaths) sum += qxgeom::subpathSignedArea(s);
    return std::fabs(sum);
  }
};

TEST_F(EffectRender, OffsetStepsOfASquare) {
  OffsetParams& p = state().offsetPanel();
  p.distance = 10;
  // Makes 10 the outset of the last step. Without it the distance applies per step, as in the
  // group test further down, where 5 gives outsets of 5 and 10.
  p.distanceIsTotal = 1;
  p.stepCount = 4;
  p.useEasing = 1;
  p.easingValue = 0.75;
  p.fillOp = 2;  // Alter Color
  p.fillColor.resetToBlack();
  p.fillColor.setComponent(1, 1);  // towards magenta
  // resetToBlack leaves black in the colour; clearing it makes the target pure magenta, so the
  // checks on cyan and magenta describe the whole blend.
  p.fillColor.setComponent(3, 0);
  p.useOpacity = 1;
  p.opacityValue = 0.2;
  HostArtHandle square = paintedSquare(100, 100, 100, cmyk(1, 0, 0, 0));
  ASSERT_EQ(fx::applyEffect(ref(square), "BRVGQXOffset"), 0);
  const doc::ArtRef shown = fx::appearance(ref(square));
  ASSERT_TRUE(shown);
  const doc::ArtRef group =
      find(shown, [&](doc::ArtRef a) { return nameOf(a) == kOffsetGroupName; });
  ASSERT_TRUE(group) << doc::dumpTree(m, m.currentDocument());
  const std::vector<doc::ArtRef> stepArt = m.children(group);
  ASSERT_EQ(stepArt.size(), 4u);
  // Below the source; front to back the nearest step first.
  const double g = 1 / std::sqrt(3.0), first = 10 / (1 + g + g * g + g * g * g);
  // Successive gaps shrink by g, about 0.577. The easing value 0.75 fixes it: two of four steps
  // must cover 0.75 of the distance, and (1 + g) / (1 + g + g² + g³) = 1 / (1 + g²) = 0.75. The
  // first gap is about 4.75, so the outsets are 4.75, 7.5, 9.08 and 10.
  const double distances[] = {first, 7.5, 7.5 + g * g * first, 10};
  // Opacity falls evenly from the source's 1 to 0.2 at the last step, by 0.8 / 4 = 0.2 each time.
  const double opacities[] = {0.8, 0.6, 0.4, 0.2};
  for (size_t k = 0; k < 4; ++k) {
    const doc::ArtRef step = stepArt[k];
    EXPECT_EQ(noteOf(step), kOffsetStepNote);
    const doc::Rect r = bounds(step);
    EXPECT_NEAR(r.left, 100 - distances[k], 1e-3) << k;
    EXPECT_NEAR(r.top, 200 + distances[k], 1e-3) << k;
    const HostPathStyle s = styleOf(step);
    ASSERT_EQ(s.fill.color.kind, colorkind::kFour);
    // The first step is already a quarter of the way to the target colour and the last one reaches
    // it: cyan runs 0.75, 0.5, 0.25, 0.
    const double t = (k + 1) / 4.0;
    EXPECT_NEAR(s.fill.color.c.four.cyan, 1 - t, 1e-9) << k;
    EXPECT_NEAR(s.fill.color.c.four.magenta, t, 1e-9) << k;
    EXPECT_NEAR(opacityOf(step), opacities[k], 1e-9) << k;
  }
  // The source stays in front of its steps.
  const std::vector<doc::ArtRef> top = m.children(shown);
  ASSERT_EQ(top.size(), 2u);
  // Children are listed front to back, so index 1 of two is the art behind the source.
  EXPECT_EQ(top[1], group);
  savePicture("offset-square.png");
}

TEST_F(EffectRender, SingleStepAboveWithoutGroup) {
  OffsetParams& p = state().offsetPanel();
  p.distance = 5;
  p.positioning = 0;
  HostArtHandle square = paintedSquare(50, 50, 40, cmyk(0, 0, 1, 0));
  ASSERT_EQ(fx::applyEffect(ref(square), "BRVGQXOffset"), 0);
  const doc::ArtRef shown = fx::appearance(ref(square));
  EXPECT_FALSE(find(shown, [&](doc::ArtRef a) { return nameOf(a) == kOffsetGroupName; }));
  const std::vector<doc::ArtRef> top = m.children(shown);
  ASSERT_EQ(top.size(), 2u);
  EXPECT_EQ(noteOf(top[0]), kOffsetStepNote);  // in front of the source
  // The square's right edge is at 50 + 40 = 90, and the single step adds its distance of 5.
  EXPECT_NEAR(bounds(top[0]).right, 95, 1e-3);
}

TEST_F(EffectRender, GradientStepsFallBackToAGreyRamp) {
  // The panel's gradient names no gradient: the steps run from white to black.
  OffsetParams& p = state().offsetPanel();
  p.stepCount = 3;
  p.fillOp = 3;  // Force
  p.fillColorFromGradient = 1;
  HostArtHandle square = paintedSquare(100, 100, 50, cmyk(1, 0, 0, 0));
  HostArtHandle plain = paintedSquare(10, 10, 20, cmyk(1, 0, 0, 0));
  ASSERT_EQ(fx::applyEffect(ref(square), "BRVGQXOffset"), 0);
  // The flag changes between the two applications, so the instances differ. The query below must
  // answer true for the first square although the panel now says otherwise, which shows that it
  // reads the art's own instance.
  p.fillColorFromGradient = 0;
  ASSERT_EQ(fx::applyEffect(ref(plain), "BRVGQXOffset"), 0);
  EXPECT_TRUE(offsetTakesColorFromGradient(state(), square));
  EXPECT_FALSE(offsetTakesColorFromGradient(state(), plain));
  const doc::ArtRef group = find(fx::appearance(ref(square)),
                                 [&](doc::ArtRef a) { return nameOf(a) == kOffsetGroupName; });
  ASSERT_TRUE(group);
  const std::vector<doc::ArtRef> steps = m.children(group);
  ASSERT_EQ(steps.size(), 3u);
  // Gradient steps are spread from one end of the ramp to the other, so three of them sample it at
  // 0, 0.5 and 1. Altered colours differ: there the first step has already moved by one share.
  for (size_t k = 0; k < 3; ++k)
    EXPECT_NEAR(styleOf(steps[k]).fill.color.c.four.black, k / 2.0, 1e-12) << k;
}

TEST_F(EffectRender, PickedGradientIsFoundAgainInTheSavedDrawing) {
  // A yellow to magenta gradient picked for the fills.
  HostGradientHandle ramp = namedGradient("Sunset", cmyk(0, 0, 1, 0), cmyk(0, 1, 0, 0));
  OffsetParams& p = state().offsetPanel();
  clearGradient(p.fillGradient);
  p.fillGradient.setLabel(u"Sunset");
  p.fillGradient.setReference(reinterpret_cast<uint64_t>(ramp));
  p.stepCount = 3;
  p.fillOp = 3;  // Force
  p.fillColorFromGradient = 1;
  HostArtHandle square = paintedSquare(100, 100, 50, cmyk(1, 0, 0, 0));
  ASSERT_EQ(fx::applyEffect(ref(square), "BRVGQXOffset"), 0);
  clearGradient(p.fillGradient);  // the panel forgets it: only the instance knows it

  // Collects the CMYK fills of the steps, front to back. A lambda that returns a value cannot use
  // the ASSERT macros, so a missing group is reported and yields an empty list.
  auto stepFills = [&](doc::ArtRef art) {
    std::vector<std::array<double, 4>> out;
    const doc::ArtRef group =
        find(fx::appearance(art), [&](doc::ArtRef a) { return nameOf(a) == kOffsetGroupName; });
    EXPECT_TRUE(group);
    for (doc::ArtRef step : group ? m.children(group) : std::vector<doc::ArtRef>()) {
      const HostColor c = styleOf(step).fill.color;
      EXPECT_EQ(c.kind, colorkind::kFour);
      out.push_back({c.c.four.cyan, c.c.four.magenta, c.c.four.yellow, c.c.four.black});
    }
    return out;
  };
  const auto before = stepFills(ref(square));
  ASSERT_EQ(before.size(), 3u);
  // Yellow to magenta (through the gradient's colour space), not the grey ramp.
  EXPECT_GT(before.front()[2], 0.9);
  EXPECT_LT(before.front()[1], 0.1);
  EXPECT_GT(before.back()[1], 0.9);
  EXPECT_LT(before.back()[2], 0.1);
  // The middle step tells the two ramps apart most clearly: on the grey fallback its black would
  // be 0.5.
  EXPECT_LT(before[1][3], 0.1);

  // The id is taken before saving because the art of the reopened document has references of its
  // own; the uuid is what links the two.
  uint64_t id = 0;
  ASSERT_EQ(m.uuid(ref(square), id), 0);
  std::vector<std::string> warnings;
  std::string error;
  const doc::DocRef again =
      doc::openSvgText(m, doc::svgText(m, m.currentDocument()), "again", warnings, error);
  ASSERT_TRUE(again) << error;
  ASSERT_EQ(m.setCurrentDocument(again), 0);
  const doc::ArtRef reread = m.artByUuid(again, id);
  ASSERT_TRUE(reread);
  // Renders from the parameters read back from the text. The panel was cleared earlier, so the
  // colours can come only from the stored gradient, found again in the reopened document.
  ASSERT_EQ(fx::render(reread), 0);
  EXPECT_EQ(stepFills(reread), before);
}

TEST_F(EffectRender, KeySettersWriteOneKeyOfTheEditedInstance) {
  HostArtHandle square = paintedSquare(100, 100, 50, cmyk(1, 0, 0, 0));
  // Two Offsets go on the same square with step counts 1 and 2, followed by a Block Shadow, so a
  // setter that picks the wrong instance becomes visible.
  ASSERT_EQ(fx::applyEffect(ref(square), "BRVGQXOffset"), 0);
  state().offsetPanel().stepCount = 2;
  ASSERT_EQ(fx::applyEffect(ref(square), "BRVGQXOffset"), 0);
  ASSERT_EQ(fx::applyEffect(ref(square), "BRVGQXLongShadow"), 0);
  HostGradientHandle ramp = nullptr;
  ASSERT_EQ(sAIGradient->NewGradient(&ramp), 0);
  ParamColor gradient;
  clearGradient(gradient);
  gradient.setReference(reinterpret_cast<uint64_t>(ramp));
  // Finds the nth instance with the given effect name. The counter advances only on a matching
  // name, because && skips the increment otherwise, so instances of other effects do not shift the
  // index.
  auto params = [&](const char* effect, int n) {
    int seen = 0;
    for (const fx::Instance& i : fx::instances(ref(square)))
      if (i.name == effect && seen++ == n) return i.params;
    return doc::DictRef();
  };
  OffsetEffectState& fxState = state();
  fxState.offsetInstance = 1;  // the second Offset
  EXPECT_TRUE(setOffsetParam(fxState, square, offsetkey::kStepCount, 7));
  // The setter returns true only when it changed the stored value, so repeating the same write
  // gives false. The gradient below follows the same rule.
  EXPECT_FALSE(setOffsetParam(fxState, square, offsetkey::kStepCount, 7));  // unchanged
  EXPECT_TRUE(setOffsetParam(fxState, square, offsetkey::kFillGradient, gradient));
  EXPECT_FALSE(setOffsetParam(fxState, square, offsetkey::kFillGradient, gradient));
  EXPECT_TRUE(setOffsetParam(fxState, square, offsetkey::kUseOpacity, true));
  EXPECT_TRUE(setBlockShadowParam(fxState, square, shadowkey::kLength, 30));
  EXPECT_TRUE(setBlockShadowParam(fxState, square, shadowkey::kBlendMode, 2));
  EXPECT_EQ(*m.get(params("BRVGQXOffset", 1), "stepcount"), doc::Value(int32_t{7}));
  EXPECT_EQ(*m.get(params("BRVGQXOffset", 0), "stepcount"), doc::Value(int32_t{1}));
  EXPECT_EQ(*m.get(params("BRVGQXOffset", 1), "useopacity"), doc::Value(true));
  // The caller passed the integer 30, but the entry must hold a real: the key decides the stored
  // type, not the argument. The blend mode stays an integer.
  EXPECT_EQ(*m.get(params("BRVGQXLongShadow", 0), "length"), doc::Value(30.0));
  EXPECT_EQ(*m.get(params("BRVGQXLongShadow", 0), "blendmode"), doc::Value(int32_t{2}));
  const auto* stored =
      std::get_if<doc::ColorObject>(m.get(params("BRVGQXOffset", 1), "fillgradient"));
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->object, reinterpret_cast<uint64_t>(ramp));
  // An instance the art does not have: nothing written.
  fxState.offsetInstance = 2;
  EXPECT_FALSE(setOffsetParam(fxState, square, offsetkey::kStepCount, 3));
  // The module's state outlives the test and SetUp does not reset this index, so it is put back by
  // hand; otherwise later tests would start with an instance that their art lacks.
  fxState.offsetInstance = 0;
}

TEST_F(EffectRender, StrokeOutlinesComeFromTheHostsConverterOrTheGeometry) {
  // An unfilled L stroked 10 wide with a miter join and butt ends covers 900 units.
  BlockShadowParams p;
  p.shadowStrokes = 1;
  // The horizontal bar with its mitred corner covers x 60 to 95 and y 15 to 25, which is 350. The
  // rest of the upright covers x 85 to 95 and y 25 to 80, which is 550. Together they make the 900
  // checked below.
  HostArtHandle l = newPath({{60, 20}, {90, 20}, {90, 80}}, false);
  HostPathStyle s{};
  HostBool advanced = 0;
  sAIPathStyle->GetPathStyle(l, &s, &advanced);
  s.fillPaint = 0;
  s.strokePaint = 1;
  s.stroke.color = cmyk(0, 0, 0, 1);
  s.stroke.width = 10;
  s.stroke.join = 0;
  s.stroke.cap = 0;
  s.stroke.miterLimit = 4;
  ASSERT_EQ(sAIPathStyle->SetPathStyle(l, &s), 0);
  // Counts the converter calls in the host's log. The log keeps earlier lines, so the loop
  // compares the count before and after instead of expecting a total.
  auto conversions = [&] {
    return std::count_if(host.log().begin(), host.log().end(), [](const std::string& line) {
      return line.find("ConvertToOutline") != std::string::npos;
    });
  };
  const size_t artBefore = m.children(m.layerGroup(m.currentLayer(m.currentDocument()))).size();
  for (bool converter : {true, false}) {
    SCOPED_TRACE(converter);
    // With the suite pointer set to null, the region has to come from the effect's own geometry.
    // Both ways must give the same area and bounds.
    if (converter) acquire(sAIArtConverter);
    else sAIArtConverter = nullptr;
    const auto calls = conversions();
    CompoundPath region;
    readPaintedPathRegion(l, false, p, region);
    EXPECT_EQ(conversions() - calls, converter ? 1 : 0);
    EXPECT_NEAR(area(region), 900, 1e-6);
    const qxgeom::GeomBounds b = qxgeom::pathBounds(region);
    EXPECT_NEAR(b.minX, 60, 1e-9);
    EXPECT_NEAR(b.maxX, 95, 1e-9);
    EXPECT_NEAR(b.minY, 15, 1e-9);
    EXPECT_NEAR(b.maxY, 80, 1e-9);
    // The temporary duplicate, group and converted art are gone.
    EXPECT_EQ(m.children(m.layerGroup(m.currentLayer(m.currentDocument()))).size(), artBefore);
  }
}

TEST_F(EffectRender, TransparentGradientsSplitEveryStep) {
  // Run in this process with a real document gradient: stroke and fill from a gradient
  // that fades out.
  HostGradientHandle fade = namedGradient("Fade", cmyk(0, 0, 0, 0), cmyk(0, 0, 0, 1), 0);
  ParamColor gradient;
  clearGradient(gradient);
  gradient.setLabel(u"Fade");
  gradient.setReference(reinterpret_cast<uint64_t>(fade));

  OffsetEffectState fx;
  OffsetParams p;
  p.stepCount = 2;
  p.strokeOp = 2;
  p.fillOp = 2;
  p.strokeColorFromGradient = p.fillColorFromGradient = 1;
  p.strokeGradient = p.fillGradient = gradient;
  // The last argument adds a stroke to the fill. Both paints are needed, as each step is expected
  // to split into a stroke copy and a fill copy.
  HostArtHandle art = paintedSquare(100, 100, 50, cmyk(1, 0, 0, 0), true);
  CompoundPath geometry;
  readArtIntoCompoundPath(art, geometry, false);
  HostLiveEffectGoMessage message{};
  message.art = art;
  // Called without the host's effect machinery, so the message is filled by hand. It is also an
  // output: afterwards its art is no longer the path but the art that holds it, as the last check
  // relies on.
  const HostArtHandle group = offsetArt(fx, p, message, art, geometry, art, true);
  ASSERT_NE(group, nullptr);
  const std::vector<HostArtHandle> made = pluginbase::artChildren(group);
  ASSERT_EQ(made.size(), 4u);  // per step a stroke copy above a fill copy
  for (size_t k = 0; k < 2; ++k) {
    const HostPathStyle stroke = styleOf(ref(made[2 * k])), fill = styleOf(ref(made[2 * k + 1]));
    EXPECT_TRUE(stroke.strokePaint && !stroke.fillPaint) << k;
    EXPECT_TRUE(fill.fillPaint && !fill.strokePaint) << k;
    // Two steps sample the gradient at its ends, where the opacity is 1 and 0. The fade therefore
    // shows as the opacity of whole copies.
    const double opacity = k == 0 ? 1 : 0;  // the first step at 0, the last at 1
    EXPECT_EQ(sAIBlendStyle->GetOpacity(made[2 * k]), opacity) << k;
    EXPECT_EQ(sAIBlendStyle->GetOpacity(made[2 * k + 1]), opacity) << k;
  }
  EXPECT_EQ(pluginbase::artChildren(message.art).front(), art);  // the source on top
}

TEST_F(EffectRender, BlockShadowOfASquareMatchesTheExtrusion) {
  BlockShadowParams& p = state().shadowPanel();
  p.length = 72;
  p.angle = -45;
  HostArtHandle square = paintedSquare(50, 150, 100, cmyk(0, 1, 1, 0));
  ASSERT_EQ(fx::applyEffect(ref(square), "BRVGQXLongShadow"), 0);
  const doc::ArtRef shown = fx::appearance(ref(square));
  const doc::ArtRef shadow =
      find(shown, [&](doc::ArtRef a) { return noteOf(a) == kBlockShadowNote; });
  ASSERT_TRUE(shadow) << doc::dumpTree(m, m.currentDocument());
  // A scale of 1 extrudes in parallel: the vanishing point goes 1e6 points away against
  // the angle and the far copy grows by 72 / 1e6. The reference is the hexagon hull of the
  // square and that copy.
  const double d = 72 / std::sqrt(2.0);
  // Scaling about a point 1e6 away by this factor moves the square by 1e6 * 72 / 1e6 = 72 along
  // the angle, while its size changes by less than a hundredth of a point.
  const double k = 1 + 72 / 1e6;
  const qxgeom::GeomPoint c{100, 200};
  const qxgeom::GeomPoint v = c - 1e6 * qxgeom::GeomPoint{std::sqrt(0.5), -std::sqrt(0.5)};
  auto far = [&](double x, double y) { return v + k * (qxgeom::GeomPoint{x, y} - v); };
  // The corners run around the outline: three from the square, three from the far copy. The
  // square's (150, 150) and the copy's upper left corner lie inside the hull and are left out.
  const qxgeom::GeomPoint hexagon[] = {{50, 250},     {150, 250},   far(150, 250),
                                       far(150, 150), far(50, 150), {50, 150}};
  double reference = 0;
  // Half the sum of the cross products of neighbouring corners is the polygon's area. Here that is
  // roughly 100 * 100 for the square plus 2 * 100 * 50.9 for the sweep, about 20180.
  for (size_t i = 0; i < 6; ++i) reference += qxgeom::cross(hexagon[i], hexagon[(i + 1) % 6]);
  reference = std::fabs(reference) / 2;
  const doc::Rect r = bounds(shadow);
  EXPECT_NEAR(r.left, 50, 0.05);
  EXPECT_NEAR(r.right, 150 + d, 0.05);
  EXPECT_NEAR(r.top, 250, 0.05);
  EXPECT_NEAR(r.bottom, 150 - d, 0.05);
  CompoundPath cast, source, hull;
  readArtIntoCompoundPath(handle(shadow), cast, false);
  readArtIntoCompoundPath(square, source, false);
  // The hexagon includes the square itself, so the shadow is united with the source before the
  // areas are compared.
  ASSERT_EQ(qxgeom::booleanPaths(hull, cast, source, qxgeom::BooleanOperation::unite, 0),
            qxgeom::BooleanStatus::ok);
  EXPECT_NEAR(area(hull), reference, 0.01);
  // Filled with the shadow colour (black), no stroke, below the source.
  const HostPathStyle s = styleOf(shadow);
  EXPECT_TRUE(s.fillPaint);
  EXPECT_FALSE(s.strokePaint);
  EXPECT_EQ(s.fill.color.c.four.black, 1);
  EXPECT_EQ(m.children(shown).back(), shadow);
  savePicture("block-shadow-square.png");
}

// The host's answers the effects ask for: equal paths (the host compares segments), the
// styled art holding an appearance, and the attributes carried from source to copy.
TEST_F(EffectRender, PathsEqualToTheGroupsKeyPathEachCastTheirOwnSteps) {
  OffsetParams& p = state().offsetPanel();
  p.distance = 5;
  p.stepCount = 2;
  HostArtHandle group = newArt(hostart::kGroup);
  HostArtHandle a = paintedSquare(50, 50, 40, cmyk(0, 0, 1, 0));
  HostArtHandle b = paintedSquare(50, 50, 40, cmyk(1, 0, 0, 0));  // the same path
  HostArtHandle c = paintedSquare(110, 50, 20, cmyk(0, 1, 0, 0));  // another path
  // Placing each path at the bottom in turn keeps a in front, and that makes it the key path.
  // Reversing the loop would make c the key and change the expected count.
  for (HostArtHandle x : {a, b, c}) sAIArt->ReorderArt(x, hostart::kPlaceInsideOnBottom, group);
  ASSERT_EQ(fx::applyEffect(ref(group), "BRVGQXOffset"), 0);
  const doc::ArtRef shown = fx::appearance(ref(group));
  ASSERT_TRUE(shown);
  // The key path is the front painted one; of the others only its equal casts steps.
  EXPECT_EQ(count(shown, [&](doc::ArtRef x) { return nameOf(x) == kOffsetGroupName; }), 2)
      << doc::dumpTree(m, m.currentDocument());
}

TEST_F(EffectRender, EqualPathsInAGroupCastOneBlockShadow) {
  BlockShadowParams& p = state().shadowPanel();
  p.length = 30;
  // Counts the shadows inside one group's own appearance, so groups made earlier in the document
  // do not add to the result. The -1 for a missing appearance cannot pass for a real count.
  auto shadows = [&](std::initializer_list<HostArtHandle> members) {
    HostArtHandle group = newArt(hostart::kGroup);
    for (HostArtHandle x : members) sAIArt->ReorderArt(x, hostart::kPlaceInsideOnBottom, group);
    EXPECT_EQ(fx::applyEffect(ref(group), "BRVGQXLongShadow"), 0);
    const doc::ArtRef shown = fx::appearance(ref(group));
    EXPECT_TRUE(shown);
    return shown ? count(shown, [&](doc::ArtRef x) { return noteOf(x) == kBlockShadowNote; }) : -1;
  };
  // The group with one square supplies the expected count, so the test does not depend on how many
  // pieces a shadow is made of.
  const int alone = shadows({paintedSquare(50, 150, 60, cmyk(0, 1, 0, 0))});
  const int twice = shadows(
      {paintedSquare(50, 150, 60, cmyk(0, 1, 0, 0)), paintedSquare(50, 150, 60, cmyk(1, 0, 0, 0))});
  EXPECT_GE(alone, 1);
  EXPECT_EQ(twice, alone);
}

TEST_F(EffectRender, TheEffectsInputLiesInStyledArtAndCopiesCarryTheSourcesAttributes) {
  OffsetParams& p = state().offsetPanel();
  p.distance = 6;
  p.stepCount = 2;
  HostArtHandle square = paintedSquare(100, 100, 50, cmyk(0, 1, 0, 0));
  HostDictionaryRef dict = nullptr;
  ASSERT_EQ(sAIArt->GetDictionary(square, &dict), 0);
  // The mark has to be on the source before the effect runs, since the step copies take over the
  // attributes the source has at that moment.
  ASSERT_EQ(sAIDictionary->SetIntegerEntry(dict, sAIDictionary->Key("QXTestMark"), 7), 0);
  sAICountedObject->Release(dict);
  ASSERT_EQ(fx::applyEffect(ref(square), "BRVGQXOffset"), 0);
  const doc::ArtRef shown = fx::appearance(ref(square));
  ASSERT_TRUE(shown);
  // The appearance's holder is the host's styled art: art in it is inside no group.
  const doc::ArtRef holder = m.parent(shown);
  EXPECT_TRUE(pluginbase::isStyledArt(handle(holder)));
  EXPECT_FALSE(pluginbase::isStyledArt(square));
  EXPECT_FALSE(pluginbase::isInsideGroup(handle(shown)));
  const doc::ArtRef steps =
      find(shown, [&](doc::ArtRef x) { return nameOf(x) == kOffsetGroupName; });
  ASSERT_TRUE(steps) << doc::dumpTree(m, m.currentDocument());
  EXPECT_TRUE(pluginbase::isInsideGroup(handle(m.children(steps).front())));
  for (doc::ArtRef step : m.children(steps)) {
    HostDictionaryRef d = nullptr;
    ASSERT_EQ(sAIArt->GetDictionary(handle(step), &d), 0);
    // Starts at 0, so a 7 can only have been read from the copy's dictionary.
    int32_t mark = 0;
    EXPECT_EQ(sAIDictionary->GetIntegerEntry(d, sAIDictionary->Key("QXTestMark"), &mark), 0);
    EXPECT_EQ(mark, 7);  // carried by the host's attribute transfer
    sAICountedObject->Release(d);
  }
}

// Needs no host or document, hence a plain TEST that works on geometry alone and brings its own
// area function.
TEST(UniteRegions, OneSweepCoversWhatTheRunningUnionCovers) {
  // Squares in a row, each overlapping the next by 5, some drawn clockwise.
  std::vector<CompoundPath> squares;
  for (int i = 0; i < 6; ++i) {
    CompoundPath c;
    // Squares start 15 apart and are 20 wide; odd ones sit 3 higher and are reversed below. The
    // union must therefore cope with mixed directions, not just add up signed areas.
    qxgeom::BezierSubpath s = qxgeom::makeRectangleSubpath(i * 15.0, (i % 2) * 3.0, 20, 20);
    c.subpaths.push_back(i % 2 ? qxgeom::reverseSubpath(s) : s);
    squares.push_back(c);
  }
  auto area = [](const CompoundPath& p) {
    double sum = 0;
    for (const auto& s : p.subpaths) sum += qxgeom::subpathSignedArea(s);
    return std::fabs(sum);
  };
  const CompoundPath swept = uniteRegions(squares, 6), inOrder = uniteRegionsInOrder(squares, 6);
  EXPECT_NEAR(area(swept), area(inOrder), 1e-6);
  // Neighbours overlap in a strip 5 wide and 20 - 3 = 17 high, and squares two apart do not touch,
  // so nothing is subtracted twice: 2400 - 5 * 85 = 1975.
  EXPECT_NEAR(area(swept), 6 * 400 - 5 * (5 * 17), 1e-6);
  // A callback that returns false stops the work, and the result is then empty rather than a
  // partial union.
  EXPECT_TRUE(uniteRegions(squares, 6, [](size_t) { return false; }).subpaths.empty());
  // A region with a hole takes the running union.
  squares[2].subpaths.push_back(qxgeom::makeRectangleSubpath(35, 5, 5, 5));
  // The added rectangle spans x 35 to 40, while the neighbouring squares end at 35 and begin at
  // 45, so neither of them covers it and both methods have to treat it alike.
  EXPECT_NEAR(area(uniteRegions(squares, 6)), area(uniteRegionsInOrder(squares, 6)), 1e-6);
}

TEST_F(EffectRender, BlockShadowGapAndConsumedFill) {
  const CompoundPath square = [] {
    CompoundPath c;
    c.subpaths.push_back(qxgeom::makeRectangleSubpath(0, 0, 100, 100));
    return c;
  }();
  BlockShadowParams p;
  p.useGap = 1;
  p.gapValue = 1;
  // A gap of 1 takes the whole shadow and leaves an empty region, while a gap of 0 must equal a
  // shadow with the gap switched off, path for path.
  EXPECT_TRUE(shadowRegion(square, p, nullptr).subpaths.empty());
  p.gapValue = 0;
  const CompoundPath full = shadowRegion(square, p, nullptr);
  p.useGap = 0;
  EXPECT_TRUE(full.equals(shadowRegion(square, p, nullptr)));
  p.useGap = 1;
  p.gapValue = 0.5;
  p.scale = 0.5;
  const CompoundPath gapped = shadowRegion(square, p, nullptr);
  EXPECT_GT(area(gapped), 0);
  EXPECT_LT(area(gapped), area(shadowRegion(square, BlockShadowParams(), nullptr)));

  // Consume fill with the art's colour: the result holds only the shadow, in the fill.
  BlockShadowParams& panel = state().shadowPanel();
  panel.consumeFill = 1;
  // The art's magenta of 0.5 then tells its colour apart from the panel's black shadow colour in
  // the last check.
  panel.useArtworkColor = 1;
  HostArtHandle art = paintedSquare(50, 150, 60, cmyk(0, 0.5, 1, 0));
  ASSERT_EQ(fx::applyEffect(ref(art), "BRVGQXLongShadow"), 0);
  const doc::ArtRef shown = fx::appearance(ref(art));
  const std::vector<doc::ArtRef> kids = m.children(shown);
  // A single child shows that the source is gone from the appearance; an ordinary shadow would lie
  // behind it as a second one.
  ASSERT_EQ(kids.size(), 1u) << doc::dumpTree(m, m.currentDocument());
  EXPECT_EQ(noteOf(kids[0]), kConsumingShadowNote);
  EXPECT_EQ(styleOf(kids[0]).fill.color.c.four.magenta, 0.5);
}

TEST_F(EffectRender, OffsetOfAGroupAsOneShape) {
  OffsetParams& p = state().offsetPanel();
  p.distance = 5;
  p.stepCount = 2;
  HostArtHandle group = newArt(hostart::kGroup);
  HostArtHandle a = paintedSquare(50, 50, 40, cmyk(0, 0, 1, 0));
  HostArtHandle b = paintedSquare(70, 70, 40, cmyk(0, 0, 1, 0));
  sAIArt->ReorderArt(a, hostart::kPlaceInsideOnBottom, group);
  sAIArt->ReorderArt(b, hostart::kPlaceInsideOnBottom, group);
  ASSERT_EQ(fx::applyEffect(ref(group), "BRVGQXOffset"), 0);
  const doc::ArtRef shown = fx::appearance(ref(group));
  const doc::ArtRef steps =
      find(shown, [&](doc::ArtRef x) { return nameOf(x) == kOffsetGroupName; });
  ASSERT_TRUE(steps) << doc::dumpTree(m, m.currentDocument());
  // One outline around both squares per step: the union offset by 5 and by 10.
  const std::vector<doc::ArtRef> kids = m.children(steps);
  ASSERT_EQ(kids.size(), 2u);
  // Together the squares span 50 to 110 both ways. The first step reaches 50 - 5 = 45 and 110 + 5
  // = 115, the second 110 + 10 = 120.
  EXPECT_NEAR(bounds(kids[0]).left, 45, 1e-3);
  EXPECT_NEAR(bounds(kids[0]).top, 115, 1e-3);
  EXPECT_NEAR(bounds(kids[1]).right, 120, 1e-3);
}

TEST_F(EffectRender, CancellingTheProgressEndsTheSteps) {
  OffsetParams& p = state().offsetPanel();
  p.stepCount = 3;
  HostArtHandle square = paintedSquare(100, 100, 50, cmyk(1, 0, 0, 0));
  ASSERT_EQ(fx::applyEffect(ref(square), "BRVGQXOffset"), 0);
  auto steps = [&] {
    const doc::ArtRef group = find(fx::appearance(ref(square)),
                                   [&](doc::ArtRef a) { return nameOf(a) == kOffsetGroupName; });
    // The 99 stands for a missing group, which keeps that case apart from a group that exists but
    // holds no steps, as expected after the cancel.
    return group ? m.children(group).size() : size_t{99};
  };
  EXPECT_EQ(steps(), 3u);
  // One request cancels one render: the next render still returns 0 but makes no steps, and the
  // one after it is complete again without the request being withdrawn.
  qxhost::services::requestCancel(true);  // closing the progress ends the request
  ASSERT_EQ(fx::render(ref(square)), 0);
  EXPECT_EQ(steps(), 0u);
  ASSERT_EQ(fx::render(ref(square)), 0);
  EXPECT_EQ(steps(), 3u);
}

TEST_F(EffectRender, LongBlockShadowRendersAskFirst) {
  // More paths than the threshold (the lowest, 10) ask before the render.
  int asked = 0;
  bool proceed = false;
  state().timeWarningThreshold = 10;
  // The callback refers to local variables of this test, while the module's state lives on after
  // it. SetUp clears the callback before the next test, so it is not called once those variables
  // are gone.
  state().confirmLongRender = [&](OffsetEffectState&) {
    ++asked;
    return proceed;
  };
  HostArtHandle group = newArt(hostart::kGroup);
  for (int i = 0; i < 11; ++i) {
    // A grid of four columns at intervals of 12 leaves 2 between squares of side 10. No two are
    // equal, so all 11 count as paths of their own and exceed the threshold of 10.
    HostArtHandle a = paintedSquare(10 + (i % 4) * 12, 10 + (i / 4) * 12, 10, cmyk(1, 0, 0, 0));
    sAIArt->ReorderArt(a, hostart::kPlaceInsideOnBottom, group);
  }
  // Searches the current appearance on every call, because each render may replace the art found
  // before.
  auto shadowOf = [&] {
    return find(fx::appearance(ref(group)),
                [&](doc::ArtRef x) { return noteOf(x) == kBlockShadowNote; });
  };
  ASSERT_EQ(fx::applyEffect(ref(group), "BRVGQXLongShadow"), 0);
  // Applying the effect may ask more than once, so no exact number is expected here. The explicit
  // render below must ask exactly once.
  EXPECT_GT(asked, 0);
  EXPECT_FALSE(shadowOf());  // aborted: nothing made
  proceed = true;
  int before = asked;
  ASSERT_EQ(fx::render(ref(group)), 0);
  EXPECT_EQ(asked, before + 1);
  EXPECT_TRUE(shadowOf());
  // Switched off, the warning is not shown and the shadow is made.
  proceed = false;
  // The callback would still refuse, as proceed is false again, so the shadow found below shows
  // that it was not consulted.
  state().showTimeWarning = false;
  before = asked;
  ASSERT_EQ(fx::render(ref(group)), 0);
  EXPECT_EQ(asked, before);
  EXPECT_TRUE(shadowOf());
  savePicture("block-shadow-group.png");
}

}  // namespace
}  // namespace vestora
