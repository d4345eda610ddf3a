// Scale Justify in the headless host: the lines are measured by the host's own outlines
// and placed glyphs (qxhost's layout as the second measure), the reductions worked by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "HostLog.h"
#include "ToolbaseHost.h"
#include "host/AIError.h"
#include "host/DictionarySuites.h"
#include "host/PlumbingSuites.h"
#include "host/TextEngineSuites.h"
#include "qxhost/ColorResources.h"
#include "qxhost/Document.h"
#include "plugin_base/ArtQueries.h"
#include "qxhost/Text.h"
#include "tracewise/snapacts/ScaleJustify.h"

namespace {

using namespace tracewise;
using namespace tracewise::snapacts;
constexpr double kPi = std::numbers::pi;

class ScaleJustify : public qxtest::ToolbaseHostTest {
 protected:
  void SetUp() override {
    ToolbaseHostTest::SetUp();
    frames = acquire<HostTextFrameSuite>();
    ranges = acquire<HostATETextRangeSuite>();
    chars = acquire<HostATECharFeaturesSuite>();
    engine = acquire<HostATETextFrameSuite>();
    held = {{kTextFrameSlot, frames},
            {kATETextFrameSlot, engine},
            {kATETextLineSlot, acquire<HostATETextLineSuite>()},
            {kATETextLinesIteratorSlot, acquire<HostATETextLinesIteratorSuite>()},
            {42, acquire<HostATEGlyphRunSuite>()},
            {43, acquire<HostATEGlyphRunsIteratorSuite>()},
            {91, chars},
            {103, acquire<HostATEParaFeaturesSuite>()},
            {104, acquire<HostATEParagraphSuite>()},
            {105, acquire<HostATEParagraphsIteratorSuite>()},
            {112, acquire<HostATEStorySuite>()},
            {116, ranges},
            {119, acquire<HostATETextRunsIteratorSuite>()},
            {26, acquire<HostTransformArtSuite>()}};
    for (auto [slot, suite] : held) gHeldSuites[slot] = suite;
    sAIRealMath = acquire<HostRealMathSuite>();
    sAIDictionary = acquire<HostDictionarySuite>();
    sAICountedObject = acquire<HostCountedObjectSuite>();
    const void* p = nullptr;
    ASSERT_EQ(host.basicSuite()->AcquireSuite(kHostUnicodeStringSuite,
                                              kHostUnicodeStringSuiteVersion, &p),
              0);
    sAIUnicodeString = static_cast<const HostUnicodeStringSuite*>(p);
  }
  void TearDown() override {
    for (auto [slot, suite] : held) gHeldSuites[slot] = nullptr;
    EXPECT_EQ(qxtest::logCount(host, "-> 'UNIM'"), 0) << "no operation the host lacks";
    ToolbaseHostTest::TearDown();
  }

  void setSize(HostArtHandle frame, int32_t start, int32_t end, double size) {
    HostATETextRangeRef r = nullptr;
    ASSERT_EQ(frames->GetATETextRange(frame, &r), 0);
    ASSERT_EQ(ranges->SetRange(r, start, end), 0);
    HostATECharFeaturesRef f = nullptr;
    ASSERT_EQ(chars->Initialize(&f), 0);
    ASSERT_EQ(chars->SetFontSize(f, size), 0);
    ASSERT_EQ(ranges->ReplaceOrAddLocalCharFeatures(r, f), 0);
    chars->Release(f);
    ranges->Release(r);
  }
  void fill(HostArtHandle frame, const std::u16string& text, double size) {
    HostATETextRangeRef r = nullptr;
    ASSERT_EQ(frames->GetATETextRange(frame, &r), 0);
    ASSERT_EQ(ranges->InsertAfter(r, text.data(), static_cast<int32_t>(text.size())), 0);
    ranges->Release(r);
    setSize(frame, 0, static_cast<int32_t>(text.size()), size);
    sAIArt->SetArtUserAttr(frame, hostart::kSelected, hostart::kSelected);
  }
  HostArtHandle pointText(double x, double y, const std::u16string& text, double size) {
    HostArtHandle frame = nullptr;
    EXPECT_EQ(frames->NewPointText(hostart::kPlaceAboveAll, nullptr, 0, {x, y}, &frame), 0);
    fill(frame, text, size);
    return frame;
  }
  HostArtHandle areaText(double left, double bottom, double width, double height,
                         const std::u16string& text, double size) {
    HostArtHandle box = newPath({{left, bottom},
                                 {left + width, bottom},
                                 {left + width, bottom + height},
                                 {left, bottom + height}},
                                true);
    HostArtHandle frame = nullptr;
    EXPECT_EQ(frames->NewInPathText(hostart::kPlaceAboveAll, nullptr, 0, box, &frame), 0);
    sAIArt->DisposeArt(box);
    fill(frame, text, size);
    return frame;
  }
  // The host's own outlines of the text, measured and disposed of.
  HostRealRect inkBounds(HostArtHandle frame) {
    HostArtHandle outline = nullptr;
    EXPECT_EQ(frames->CreateOutline(frame, &outline), 0);
    HostRealRect r{};
    const HostRealMatrix identity{1, 0, 0, 1, 0, 0};
    sAIArt->GetArtTransformBounds(outline, &identity, 2, &r);
    sAIArt->DisposeArt(outline);
    return r;
  }
  // The laid-out glyphs of a frame, from the host's model.
  std::vector<qxhost::text::PlacedGlyph> glyphs(HostArtHandle frame) {
    return qxhost::text::layout(qxhost::doc::Model::current(),
                                qxhost::color::refOf<qxhost::doc::ArtRef>(frame));
  }
  double angleOf(HostArtHandle frame) {
    qxhost::doc::Matrix m;
    EXPECT_EQ(qxhost::text::frameMatrix(qxhost::doc::Model::current(),
                                        qxhost::color::refOf<qxhost::doc::ArtRef>(frame), m),
              0);
    return std::atan2(m.b, m.a);
  }
  void turn(HostArtHandle frame, double degrees, HostRealPoint about) {
    const double a = degrees * kPi / 180, c = std::cos(a), s = std::sin(a);
    const HostRealMatrix m{
        c, s, -s, c, about.h - c * about.h + s * about.v, about.v - s * about.h - c * about.v};
    ASSERT_EQ(acquire<HostTransformArtSuite>()->TransformArt(frame, &m, 1, 1), 0);
  }
  bool selected(HostArtHandle art) {
    int32_t attrs = 0;
    return sAIArt->GetArtUserAttr(art, hostart::kSelected, &attrs) == 0 &&
           (attrs & hostart::kSelected) != 0;
  }
  size_t textFrameCount() {
    HostArtSet set = nullptr;
    size_t n = 0;
    pluginbase::collectMatchingArt(set, n, {HostMatchingArtSpec{12, 0, 0}});
    if (set != nullptr) sAIArtSet->DisposeArtSet(&set);
    return n;
  }

  const HostTextFrameSuite* frames = nullptr;
  const HostATETextRangeSuite* ranges = nullptr;
  const HostATECharFeaturesSuite* chars = nullptr;
  const HostATETextFrameSuite* engine = nullptr;
  std::vector<std::pair<int32_t, const void*>> held;
};

TEST(ScaleJustifyRules, TheSizeReductionIsTheSmallestHundredthThatFits) {
  const struct {
    double scaled, expected;
  } cases[] = {{2000, 1.55},  // 2000 / 1296 = 1.5432...
               {1296, 1},    {1296.5, 1.01}, {2592, 2}, {100, 1}, {0, 1}, {NAN, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scaled);
    const double w = fontSizeReduction(c.scaled);
    EXPECT_DOUBLE_EQ(w, c.expected);
    if (std::isfinite(c.scaled)) EXPECT_LE(c.scaled / w, kLargestFontSize + 1e-9);
  }
}

// Three lines of area text at 300 points, 5 apart: three selected point texts each 300
// wide in ink, centred on the source's centre, the first line's baseline where it was and
// each next one 5 points below the one above; the area text is gone.
TEST_F(ScaleJustify, ThreeLinesOfAreaTextBecomeOneBlock) {
  HostArtHandle area = areaText(20, 100, 260, 200, u"Alpha\nBe\nGamma ray", 12);
  const HostRealRect source = inkBounds(area);
  const double axis = (source.left + source.right) / 2;
  const auto before = glyphs(area);
  ASSERT_FALSE(before.empty());
  const double firstBaseline = before.front().toPage.ty;

  const std::vector<HostArtHandle> texts = collectScaleJustifyText();
  ASSERT_EQ(texts.size(), 1u);
  ScaleJustifyLines made;
  applyScaleJustify(texts, {300, 5}, made);
  ASSERT_EQ(made.lines.size(), 3u);
  ASSERT_EQ(made.hidden.size(), 1u);
  EXPECT_EQ(made.hidden.front(), area);
  finishScaleJustify(made);
  EXPECT_EQ(textFrameCount(), 3u) << "the area text is deleted";

  std::vector<HostRealRect> ink;
  for (HostArtHandle line : made.lines) {
    EXPECT_TRUE(selected(line));
    ink.push_back(inkBounds(line));
    EXPECT_NEAR(ink.back().right - ink.back().left, 300, 1e-6);
    EXPECT_NEAR((ink.back().left + ink.back().right) / 2, axis, 1e-6);
  }
  // Made in the source's order, which is also top to bottom here.
  EXPECT_NEAR(glyphs(made.lines[0]).front().toPage.ty, firstBaseline, 1e-6);
  for (size_t i = 0; i + 1 < ink.size(); ++i)
    EXPECT_NEAR(ink[i].bottom - ink[i + 1].top, 5, 1e-6) << "below line " << i;
}

// A single line of point text is not split: it is scaled and centred in place, and stays.
// Two texts: the stack follows the heights of their anchors, not the selection's order.
TEST_F(ScaleJustify, PointTextIsScaledInPlaceAndStackedByHeight) {
  HostArtHandle low = pointText(50, 100, u"lower", 10);
  HostArtHandle high = pointText(150, 250, u"upper text", 10);
  const HostRealRect a = inkBounds(low), b = inkBounds(high);
  const double axis = ((a.left + a.right) / 2 + (b.left + b.right) / 2) / 2;
  const std::vector<HostArtHandle> texts = collectScaleJustifyText();
  ASSERT_EQ(texts.size(), 2u);
  ScaleJustifyLines made;
  applyScaleJustify(texts, {120, -3}, made);
  ASSERT_EQ(made.lines.size(), 2u);
  EXPECT_TRUE(made.hidden.empty());
  EXPECT_EQ(made.lines[0], texts[0]);
  EXPECT_EQ(made.lines[1], texts[1]);
  finishScaleJustify(made);
  EXPECT_EQ(textFrameCount(), 2u);
  const HostRealRect top = inkBounds(high), bottom = inkBounds(low);
  for (const HostRealRect& r : {top, bottom}) {
    EXPECT_NEAR(r.right - r.left, 120, 1e-6);
    EXPECT_NEAR((r.left + r.right) / 2, axis, 1e-6);
  }
  // The upper one keeps its height; a negative spacing overlaps.
  EXPECT_NEAR(glyphs(high).front().toPage.ty, 250, 1e-9);
  EXPECT_NEAR(top.bottom - bottom.top, -3, 1e-6);
  EXPECT_TRUE(selected(low) && selected(high));
}

// Turned lines become upright; one upside down (180) stays so, and one at 200 degrees
// turns by -20 to read upside down.
TEST_F(ScaleJustify, LinesAreStraightenedUnlessTheyReadUpsideDown) {
  const struct { double degrees, expected; } cases[] = {{30, 0}, {180, kPi}, {200, kPi}, {-30, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.degrees);
    HostArtHandle frame = pointText(200, 200, u"Turned", 12);
    turn(frame, c.degrees, {200, 200});
    ScaleJustifyLines made;
    applyScaleJustify({frame}, {90, 5}, made);
    ASSERT_EQ(made.lines.size(), 1u);
    const double angle = angleOf(frame);
    EXPECT_NEAR(std::remainder(angle - c.expected, 2 * kPi), 0, 1e-6) << angle;
    const HostRealRect r = inkBounds(frame);
    EXPECT_NEAR(r.right - r.left, 90, 1e-5);
    sAIArt->DisposeArt(frame);
  }
}

// A line whose scaled largest size would be 2000 points: its characters are set at
// size / 1.55 with scales x 1.55, so the line looks the same and no size passes 1296.
TEST_F(ScaleJustify, HugeLinesTradeSizeForScale) {
  HostArtHandle frame = pointText(10, 10, u"Wide", 100);
  const HostRealRect r = inkBounds(frame);
  const double width = (r.right - r.left) * 20;  // u = 20, v = 2000
  ScaleJustifyLines made;
  applyScaleJustify({frame}, {width, 0}, made);
  ASSERT_EQ(made.lines.size(), 1u);
  HostATETextRangeRef all = nullptr;
  ASSERT_EQ(frames->GetATETextRange(frame, &all), 0);
  HostATECharFeaturesRef f = nullptr;
  ASSERT_EQ(ranges->GetUniqueCharFeatures(all, &f), 0);
  HostBool assigned = 0;
  double size = 0, h = 0, v = 0;
  ASSERT_EQ(chars->GetFontSize(f, &assigned, &size), 0);
  EXPECT_TRUE(assigned) << "every character alike";
  EXPECT_DOUBLE_EQ(size, 100 / 1.55);
  ASSERT_EQ(chars->GetHorizontalScale(f, &assigned, &h), 0);
  ASSERT_EQ(chars->GetVerticalScale(f, &assigned, &v), 0);
  EXPECT_DOUBLE_EQ(h, 1.55);
  EXPECT_DOUBLE_EQ(v, 1.55);
  chars->Release(f);
  ranges->Release(all);
  const HostRealRect after = inkBounds(frame);
  EXPECT_NEAR(after.right - after.left, width, width * 1e-9);
  // The host sets the smaller size a hair differently (sizes reach the font in 64ths).
  EXPECT_NEAR((after.top - after.bottom) / (r.top - r.bottom), 20, 20 * 1e-3) << "the look is kept";
}

// Text of forced line breaks alone is hidden and deleted with nothing in its place; a line
// too narrow to scale stays where the split put it and out of the stack.
TEST_F(ScaleJustify, EmptyAndNarrowLinesDropOutOfTheStack) {
  HostArtHandle breaks = areaText(20, 20, 100, 100, u"\u0003\u0003", 12);
  ScaleJustifyLines made;
  applyScaleJustify({breaks}, {200, 5}, made);
  EXPECT_TRUE(made.lines.empty());
  ASSERT_EQ(made.hidden.size(), 1u);
  finishScaleJustify(made);
  EXPECT_EQ(textFrameCount(), 0u);

  // A line of a space alone has no ink to measure.
  HostArtHandle area = areaText(20, 100, 260, 200, u"Broad line\n ", 12);
  const auto before = glyphs(area);
  ASSERT_EQ(before.size(), 11u) << "ten glyphs and the space";
  const qxhost::doc::Point dot{before.back().toPage.tx, before.back().toPage.ty};
  const HostRealRect source = inkBounds(area);
  applyScaleJustify({area}, {200, 5}, made);
  ASSERT_EQ(made.lines.size(), 2u);
  const auto tiny = glyphs(made.lines[1]);
  ASSERT_EQ(tiny.size(), 1u);
  EXPECT_NEAR(tiny.front().toPage.tx, dot.x, 1e-3);
  EXPECT_NEAR(tiny.front().toPage.ty, dot.y, 1e-3);
  const HostRealRect broad = inkBounds(made.lines[0]);
  EXPECT_NEAR(broad.right - broad.left, 200, 1e-6);
  EXPECT_NEAR((broad.left + broad.right) / 2, (source.left + source.right) / 2, 1e-6);
}

// A host call that fails ends the split with the host's code.
TEST_F(ScaleJustify, ArtThatIsNotTextThrowsTheHostsCode) {
  HostArtHandle square = newSquare(10, 10, 20);
  ScaleJustifyLines made;
  try {
    splitTextIntoLines(square, made);
    ADD_FAILURE() << "a path has no lines";
  } catch (const ai::Error& e) {
    EXPECT_EQ(e.code(), hosterr::kBadParameter);
  }
  EXPECT_TRUE(made.lines.empty() && made.hidden.empty());
}

}  // namespace
