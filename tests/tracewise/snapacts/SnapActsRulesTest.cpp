// The SnapActs rules without a host: the stored button configuration and the rows it
// gives, the panel's geometry and enable rules, the configuration dialog's moves, the
// stroke weight rules, the guide lines through two points and the pixel geometry of
// Pixels To Vector. Expected values are worked out by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "tracewise/snapacts/BoundingBoxAngle.h"
#include "tracewise/snapacts/ButtonConfig.h"
#include "tracewise/snapacts/DistributeToGrid.h"
#include "tracewise/snapacts/GuideThroughPoints.h"
#include "tracewise/snapacts/PixelsToVector.h"
#include "tracewise/snapacts/RectangleAtBounds.h"
#include "tracewise/snapacts/ScaleStrokes.h"
#include "tracewise/snapacts/StoredColor.h"

namespace {

using namespace tracewise::snapacts;
using tracewise::fourColorBlack;
using tracewise::ParamColor;

// Rows as a text of letters from the top row down ("CBA").
std::string order(const ButtonRows& rows) {
  std::string out;
  for (int32_t r = 0; r < kLetterCount; ++r)
    for (int k = 0; k < kLetterCount; ++k)
      if (rows[k] == r) out += static_cast<char>('A' + k);
  return out;
}

TEST(SnapActsConfig, StoredTextsGiveTheirRows) {
  const std::u16string hidden(13, u'@');
  struct Row {
    std::u16string text;
    bool throughReader;  // completed as the preference reader does first
    const char* expected;
  };
  const Row rows[] = {
      {u"ABCDEFGHIJKLM", false, "ABCDEFGHIJKLM"},
      {hidden, false, "A"},
      {std::u16string(13, u'A'), false, "ABCDEFGHIJKLM"},
      {u"MLKJIHGFEDCBA", false, "MLKJIHGFEDCBA"},
      // Z, C, B then hidden: A asks 25, B 2, C 1.
      {u"ZCB" + std::u16string(10, u'@'), false, "CBA"},
      {u"BA", true, "BACDEFGHIJKLM"},
      {u"BA", false, "BA"},
      {u"", false, "A"},
      {u"", true, "ABCDEFGHIJKLM"},
      // Digits, blanks and bytes of 128 and above hide their letters; a long text is cut.
      {u"A1 \u00C1EFGHIJKLMNOP", false, "AEFGHIJKLM"},
  };
  for (const Row& r : rows) {
    const std::u16string text = r.throughReader ? completeButtonConfig(r.text) : r.text;
    EXPECT_EQ(order(parseButtonConfig(text)), r.expected)
        << std::string(r.text.begin(), r.text.end());
  }
  // Written back: 'A' + row, '@' hidden, always thirteen characters.
  EXPECT_EQ(writeButtonConfig(parseButtonConfig(u"ZCB" + std::u16string(10, u'@'))),
            u"CBA@@@@@@@@@@");
  EXPECT_EQ(writeButtonConfig(defaultButtonRows()), u"ABCDEFGHIJKLM");
}

TEST(SnapActsConfig, PanelGeometryAndEnableRules) {
  EXPECT_EQ(pushButtonRect(0, 0).top, 16) << "banners off";
  EXPECT_EQ(pushButtonRect(0, 16).top, 32) << "banners on";
  const ItemRect third = pushButtonRect(2, 16);
  EXPECT_EQ(third.left, 42);
  EXPECT_EQ(third.top, 2 * 27 + 32);
  EXPECT_EQ(third.right, 198);
  EXPECT_EQ(third.bottom, third.top + 19);
  const ItemRect prefs = preferencesButtonRect(2, 16);
  EXPECT_EQ(prefs.left, 205);
  EXPECT_EQ(prefs.right, 226);
  EXPECT_EQ(prefs.top, third.top);
  EXPECT_EQ(panelHeight(defaultButtonRows(), true), 390);
  EXPECT_EQ(panelHeight(defaultButtonRows(), false), 374);
  ButtonRows onlyM;
  onlyM.fill(kHidden);
  onlyM[12] = 0;
  EXPECT_EQ(panelHeight(onlyM, true), 66);

  SelectionFacts none, one, two, text;
  one.targeted = 1;
  two.targeted = 2;
  text.text = true;
  EXPECT_FALSE(letterEnabled(0, none));
  EXPECT_TRUE(letterEnabled(0, one));
  EXPECT_TRUE(letterEnabled(11, one));
  EXPECT_FALSE(letterEnabled(6, one)) << "Distribute to Grid needs two";
  EXPECT_TRUE(letterEnabled(6, two));
  EXPECT_TRUE(letterEnabled(8, text));
  EXPECT_FALSE(letterEnabled(8, one));
  SelectionFacts stroked;
  stroked.stroked = true;
  EXPECT_TRUE(letterEnabled(12, stroked));
  EXPECT_FALSE(letterEnabled(12, one));

  struct Step {
    double value, expected;
  };
  for (const Step s : {Step{0.1, 0.01}, Step{0.5, 0.05}, Step{1, 0.05}, Step{2, 0.1}, Step{5, 0.25},
                       Step{10, 0.5}, Step{10.5, 1}})
    EXPECT_EQ(weightIncrementScale(s.value), s.expected) << s.value;
}

TEST(SnapActsConfig, DialogMovesKeepOneAndMoveBlocks) {
  // Panel A, B, C, ..., with D, E hidden.
  ButtonRows rows = parseButtonConfig(u"ABC@@DEFGHIJK");
  PanelConfiguration c(rows);
  EXPECT_EQ(c.available(), (std::vector<int>{3, 4}));
  EXPECT_TRUE(c.marked(3)) << "the first available entry starts selected";
  // Add with nothing selected on the panel: D goes to the end; E is selected next.
  c.add();
  EXPECT_EQ(order(c.rows()), "ABCFGHIJKLMD");
  EXPECT_TRUE(c.marked(4));
  // Add with I (Text-Aware Reflect) selected on the panel: E goes right below it.
  c.setMark(3, false);
  c.setMark(8, true);
  c.add();
  EXPECT_EQ(order(c.rows()), "ABCFGHIEJKLMD");
  EXPECT_FALSE(c.canAdd());
  // Up is refused while the first entry is selected; a selected block moves as one.
  for (int k = 0; k < kLetterCount; ++k) c.setMark(k, false);
  c.setMark(0, true);
  EXPECT_FALSE(c.canMoveUp());
  c.up();
  EXPECT_EQ(order(c.rows()), "ABCFGHIEJKLMD");
  c.setMark(0, false);
  c.setMark(8, true);  // I and E together
  c.setMark(4, true);
  c.up();
  EXPECT_EQ(order(c.rows()), "ABCFGIEHJKLMD");
  c.down();
  c.down();
  EXPECT_EQ(order(c.rows()), "ABCFGHJIEKLMD");
  EXPECT_TRUE(c.canMoveDown());
  // Remove with everything selected keeps the first entry.
  for (int k = 0; k < kLetterCount; ++k) c.setMark(k, true);
  EXPECT_FALSE(c.canRemove());
  c.remove();
  EXPECT_EQ(order(c.rows()), "A");
  EXPECT_EQ(c.available().size(), 12u);
  EXPECT_EQ(c.available().front(), 1) << "sorted back into letter order";
}

TEST(SnapActsStrokes, WeightRules) {
  constexpr int32_t kPoints = 1, kMillimetres = 3;
  constexpr double kMm = 2.834645669291339;
  ScaleStrokesSettings relative200;
  ScaleStrokesSettings neutral;
  neutral.relativeAmount = 100;
  ScaleStrokesSettings minus2;
  minus2.method = 0;
  minus2.absoluteAmount = -2;
  ScaleStrokesSettings minus2Min = minus2;
  minus2Min.useMinimum = true;
  ScaleStrokesSettings huge;
  huge.relativeAmount = 10000;
  ScaleStrokesSettings roundMm;
  roundMm.relativeAmount = 100;
  roundMm.roundWeight = true;
  roundMm.precision = 1;  // 0.5
  ScaleStrokesSettings threeHalves;
  threeHalves.relativeAmount = 150;
  struct Row {
    const char* name;
    ScaleStrokesSettings s;
    double weight;
    int32_t unit;
    double expected;
  };
  const Row rows[] = {
      {"200 %", relative200, 1, kPoints, 2},
      {"neutral", neutral, 1, kPoints, 1},
      {"-2 without minimum", minus2, 1, kPoints, 0},
      {"-2 with minimum", minus2Min, 1, kPoints, 0.25},
      {"-2 with minimum, thinner already", minus2Min, 0.1, kPoints, 0.1},
      {"the cap", huge, 50, kPoints, 1000},
      {"mm rounding", roundMm, 1, kMillimetres, 0.5 * kMm},
      {"mm rounding raised from 0", roundMm, 0.4, kMillimetres, 0.5 * kMm},
      {"1.5 x 2", threeHalves, 2, kPoints, 3},
  };
  for (const Row& r : rows)
    EXPECT_NEAR(scaledStrokeWeight(r.weight, r.s, r.unit), r.expected, 1e-12) << r.name;
  EXPECT_TRUE(neutral.neutral());
  EXPECT_FALSE(roundMm.neutral()) << "rounding alone still changes weights";
  ScaleStrokesSettings wild;
  wild.method = 7;
  wild.relativeAmount = 0;
  wild.minimum = 900;
  wild.precision = -3;
  wild.clamp();
  EXPECT_EQ(wild.method, 1);
  EXPECT_EQ(wild.relativeAmount, 0.01);
  EXPECT_EQ(wild.minimum, 500);
  EXPECT_EQ(wild.precision, 0);
  EXPECT_TRUE(isBrushEffectName("Adobe Calligraphic Brush Tool"));
  EXPECT_FALSE(isBrushEffectName("Adobe Offset Path"));
}

// A played-back real that is no finite number takes the setting's default; a clamp would
// put an infinity on a limit, and a limit is no default (Scale Strokes: -1000 pt).
TEST(SnapActsSettings, RealsThatAreNoFiniteNumberTakeTheirDefaults) {
  const double inf = std::numeric_limits<double>::infinity();
  for (double v : {inf, -inf, std::numeric_limits<double>::quiet_NaN()}) {
    SCOPED_TRACE(v);
    ScaleStrokesSettings strokes;
    strokes.absoluteAmount = strokes.relativeAmount = strokes.minimum = v;
    strokes.clamp();
    EXPECT_EQ(strokes.absoluteAmount, 1);
    EXPECT_EQ(strokes.relativeAmount, 200);
    EXPECT_EQ(strokes.minimum, 0.25);
    DistributeToGridSettings grid;
    grid.fixedDistance = grid.gapDistance = grid.gridLinesWeight = v;
    grid.clamp();
    EXPECT_EQ(grid.fixedDistance, 144);
    EXPECT_EQ(grid.gapDistance, 12);
    EXPECT_EQ(grid.gridLinesWeight, 1);
    BoundsRectangleSettings rectangle;
    rectangle.strokeWeight = v;
    clampRectangleSettings(rectangle);
    EXPECT_EQ(rectangle.strokeWeight, 1);
  }
}

// A stroke colour kept in the settings or read back from an action's bytes: its label ends
// within its field, components and tint within 0..1, a value that is no finite number gives
// the default black, and a custom colour's reference from the recording session is not used
// (it is looked up by name again when the colour is used).
TEST(SnapActsSettings, StoredColoursAreKeptUsable) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  ParamColor unterminated = fourColorBlack();
  std::fill(std::begin(unterminated.label), std::end(unterminated.label), u'x');
  ParamColor bright = fourColorBlack();
  bright.kind = colorkind::kThree;
  bright.setComponent(0, 1.5), bright.setComponent(1, -0.25), bright.setComponent(2, 0.5);
  ParamColor noNumber = fourColorBlack();
  noNumber.setComponent(2, nan);
  ParamColor spot = fourColorBlack();
  spot.customColor = 0xDEAD0;  // a reference of another session
  spot.tint = 3;
  tracewise::snapacts::BoundsRectangleSettings rectangle;
  rectangle.strokeColor = unterminated;
  clampRectangleSettings(rectangle);
  EXPECT_EQ(rectangle.strokeColor.label[pluginbase::kLabelUnits - 1], u'\0');
  DistributeToGridSettings grid;
  grid.gridLinesColor = bright;
  grid.clamp();
  EXPECT_EQ(grid.gridLinesColor.kind, colorkind::kThree);
  EXPECT_EQ(grid.gridLinesColor.component(0), 1);
  EXPECT_EQ(grid.gridLinesColor.component(1), 0);
  EXPECT_EQ(grid.gridLinesColor.component(2), 0.5);
  grid.gridLinesColor = noNumber;
  grid.clamp();
  EXPECT_EQ(grid.gridLinesColor.component(2), 0) << "four-colour black";
  EXPECT_EQ(grid.gridLinesColor.component(3), 1);
  const ParamColor played = playedBackColor(spot);
  EXPECT_EQ(played.customColor, pluginbase::kUnresolvedCustomColor);
  EXPECT_EQ(played.tint, 1);
}

TEST(SnapActsAngles, StoredAnglesRevertIntoOneTurn) {
  struct Row {
    const char* text;
    double expected;
  };
  const Row rows[] = {
      {"0.500000000000000", 0.5},
      {"-0.500000000000000", 5.783185307179586},
      {"not a number", 0},
      // Stepping by whole turns would never end for these: they are reduced in one go.
      {"1e300", std::fmod(1e300, 6.283185307179586)},
      {"inf", 0},
      {"nan", 0},
  };
  for (const Row& r : rows) EXPECT_EQ(revertedAngle(r.text), r.expected) << r.text;
}

TEST(SnapActsGuides, LinesThroughTwoPointsReachTheCanvasEdges) {
  const HostRealRect canvas{0, 100, 200, 0};  // left, top, right, bottom (y up)
  // A horizontal pair: the guide runs from the left edge to the right edge.
  std::optional<GuideLine> g = makeGuideThroughPoints({50, 40}, {60, 40}, canvas);
  ASSERT_TRUE(g);
  EXPECT_NEAR(g->start.h, 0, 1e-9);
  EXPECT_NEAR(g->start.v, 40, 1e-9);
  EXPECT_NEAR(g->end.h, 200, 1e-9);
  EXPECT_NEAR(g->end.v, 40, 1e-9);
  // A diagonal y = x: from the bottom left corner to the top edge at x = 100.
  g = makeGuideThroughPoints({10, 10}, {20, 20}, canvas);
  ASSERT_TRUE(g);
  EXPECT_NEAR(g->start.h, 0, 1e-9);
  EXPECT_NEAR(g->start.v, 0, 1e-9);
  EXPECT_NEAR(g->end.h, 100, 1e-9);
  EXPECT_NEAR(g->end.v, 100, 1e-9);
  // Reversed points give the same line the other way round: it exists already.
  const std::optional<GuideLine> back = makeGuideThroughPoints({20, 20}, {10, 10}, canvas);
  ASSERT_TRUE(back);
  EXPECT_TRUE(guideExists(*back, {*g}));
  // Another pair on the same line reaches the same edge points.
  const std::optional<GuideLine> same = makeGuideThroughPoints({30, 30}, {70, 70}, canvas);
  ASSERT_TRUE(same);
  EXPECT_TRUE(guideExists(*same, {*g}));
  EXPECT_FALSE(guideExists(*makeGuideThroughPoints({10, 11}, {20, 21}, canvas), {*g}));
  EXPECT_FALSE(makeGuideThroughPoints({5, 5}, {5, 5}, canvas)) << "coincident points";
  EXPECT_FALSE(makeGuideThroughPoints({-50, 300}, {-40, 310}, canvas)) << "misses the canvas";
}

// The grid answers what the list answers, for lines on both sides of 0.004 from a guide,
// either way round, near cell borders and at negative coordinates.
TEST(SnapActsGuides, TheGridAnswersAsTheList) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> place(-500, 500), near(-0.006, 0.006);
  std::vector<GuideLine> list;
  GuideIndex grid;
  for (int i = 0; i < 300; ++i) {
    const GuideLine g{{place(random), place(random)}, {place(random), place(random)}};
    list.push_back(g);
    grid.add(g);
  }
  int found = 0;
  for (int i = 0; i < 20000; ++i) {
    const GuideLine& a = list[static_cast<size_t>(i) % list.size()];
    const bool flip = i % 2 == 1;
    GuideLine q{flip ? a.end : a.start, flip ? a.start : a.end};
    q.start.h += near(random);
    q.start.v += near(random);
    q.end.h += near(random) / 3;
    q.end.v += near(random) / 3;
    const bool expected = guideExists(q, list);
    found += expected;
    ASSERT_EQ(grid.exists(q), expected) << i;
  }
  EXPECT_GT(found, 1000) << "both answers are exercised";
  EXPECT_LT(found, 19000);
}

TEST(SnapActsPixels, CornersBuffersAndColours) {
  // A 2 x 2 image turned 90 degrees: TL (0, 0), TR (0, -2), BR (2, -2), BL (2, 0).
  const PlacedCorners c{{0, -2}, {2, -2}, {2, 0}, {0, 0}};
  HostRealPoint q[4];
  pixelQuad(c, 1, 0, 2, 2, q);  // row 0, last column
  EXPECT_EQ(q[0].h, 0);
  EXPECT_EQ(q[0].v, -1);
  EXPECT_EQ(q[1].h, 0);
  EXPECT_EQ(q[1].v, -2);
  EXPECT_EQ(q[2].h, 1);
  EXPECT_EQ(q[2].v, -2);
  EXPECT_EQ(q[3].h, 1);
  EXPECT_EQ(q[3].v, -1);

  // Rows at the byte width when it is the larger, in 64 bits.
  HostRasterRecord r{};
  r.bounds = {0, 0, 3, 2};
  r.bitsPerPixel = 24;
  r.byteWidth = 12;  // padded rows
  EXPECT_EQ(pixelBufferBytes(r), 24u);
  r.bounds = {0, 0, 70000, 70000};
  r.byteWidth = 70000 * 4;
  r.bitsPerPixel = 32;
  EXPECT_EQ(pixelBufferBytes(r), 70000ull * 70000ull * 4ull);
  r.bitsPerPixel = 1;
  EXPECT_EQ(componentsOf(r), 1);

  const uint8_t grey[] = {64};
  std::optional<PixelPaint> p = pixelPaint(hostraster::kGrey, grey);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->color.kind, colorkind::kGray);
  EXPECT_DOUBLE_EQ(p->color.c.gray, 64 / 255.0) << "grey pixels are ink in this host";
  const uint8_t argb[] = {0, 255, 0, 51};
  p = pixelPaint(hostraster::kRGB | hostraster::kAlpha, argb);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->alpha, 0);
  EXPECT_EQ(p->color.c.three.red, 1);
  EXPECT_EQ(p->color.c.three.blue, 0.2);
  EXPECT_FALSE(pixelPaint(hostraster::kNChannel, argb)) << "spaces not read here";
}

// Colorized grey ink in the image's colour, worked by hand: RGB channels move from white
// towards the colour, CMYK and grey scale with the ink, a custom colour takes tint 1 - ink.
TEST(PixelsToVector, ColorizedGreysTakeTheImagesColour) {
  HostColor rgb{};
  rgb.kind = colorkind::kThree;
  rgb.c.three = {1, 0.5, 0};
  std::optional<HostColor> c = colorizedInk(rgb, 0.4);
  ASSERT_TRUE(c);
  EXPECT_DOUBLE_EQ(c->c.three.red, 1);
  EXPECT_DOUBLE_EQ(c->c.three.green, 0.8);
  EXPECT_DOUBLE_EQ(c->c.three.blue, 0.6);
  HostColor cmyk{};
  cmyk.kind = colorkind::kFour;
  cmyk.c.four = {0.5, 1, 0, 0.2};
  c = colorizedInk(cmyk, 0.5);
  ASSERT_TRUE(c);
  EXPECT_DOUBLE_EQ(c->c.four.cyan, 0.25);
  EXPECT_DOUBLE_EQ(c->c.four.magenta, 0.5);
  EXPECT_DOUBLE_EQ(c->c.four.yellow, 0);
  EXPECT_DOUBLE_EQ(c->c.four.black, 0.1);
  HostColor grey{};
  grey.kind = colorkind::kGray;
  grey.c.gray = 0.8;
  c = colorizedInk(grey, 0.25);
  ASSERT_TRUE(c);
  EXPECT_DOUBLE_EQ(c->c.gray, 0.2);
  HostColor spot{};
  spot.kind = colorkind::kCustom;
  spot.c.custom.tint = 0.9;
  for (const double ink : {0.0, 0.75, 1.0}) {
    c = colorizedInk(spot, ink);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->kind, colorkind::kCustom);
    EXPECT_DOUBLE_EQ(c->c.custom.tint, 1 - ink) << "full ink is the full colour";
  }
  for (const int32_t kind : {colorkind::kPattern, colorkind::kGradient, colorkind::kNone}) {
    HostColor other{};
    other.kind = kind;
    EXPECT_FALSE(colorizedInk(other, 0.5)) << kind;
  }
}

}  // namespace
