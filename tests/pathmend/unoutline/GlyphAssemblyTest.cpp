// The grouping of placed glyphs into rotation groups, lines and merged lines, and the spaces
// and tracking of a line, on glyphs placed by hand (positions, gaps and shifts worked out on
// paper).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "pathmend/unoutline/GlyphAssembly.h"

namespace pathmend {
namespace {

constexpr double kUpright = std::numbers::pi / 2;

PlacedGlyph glyphAt(double x, double y, double size = 10, double advance = 5, double angle = 0) {
  PlacedGlyph g;
  g.anchor = {x, y};
  g.advance = advance;
  g.match.angle = angle;
  g.match.fontSize = size;
  g.match.horizontalScale = 1;
  g.match.slantAngle = kUpright;
  const double c = std::cos(angle), s = std::sin(angle);
  g.match.textMatrix = {c, -s, s, c, x, y};  // the size is in the characters
  g.spaceWidthEm = 250;
  g.spaceWidth = 2.5 * size / 10;
  return g;
}

// Glyphs along a baseline turned by `angle` from (x0, y0), `step` apart along it.
std::vector<PlacedGlyph> turnedRow(int count, double angle, double x0, double y0, double step) {
  std::vector<PlacedGlyph> out;
  for (int i = 0; i < count; ++i)
    out.push_back(
        glyphAt(x0 + i * step * std::cos(angle), y0 + i * step * std::sin(angle), 10, 5, angle));
  return out;
}

TEST(GlyphAssemblyGroups, ThreeTurnedGlyphsShareAGroupTwoDoNot) {
  const double turn = std::numbers::pi / 6;
  struct Case {
    int turned;
    size_t groupsWithMoreThanOne;
  };
  for (const Case& c : {Case{2, 1}, Case{3, 2}, Case{5, 2}}) {
    std::vector<PlacedGlyph> glyphs = turnedRow(c.turned, turn, 100, 100, 8);
    for (int i = 0; i < 4; ++i) glyphs.push_back(glyphAt(i * 6.0, 0));
    const std::vector<AngleGroup> groups = formAngleGroups(glyphs);
    size_t combined = 0, total = 0;
    for (const AngleGroup& g : groups) {
      if (g.glyphs.size() > 1) ++combined;
      total += g.glyphs.size();
    }
    EXPECT_EQ(combined, c.groupsWithMoreThanOne) << c.turned;
    ASSERT_FALSE(groups.empty());
    EXPECT_EQ(groups.front().angle, 0.0);
    EXPECT_EQ(groups.front().glyphs.size(), 4u);
    // Two turned glyphs: the first makes a group of one, the other belongs to none.
    EXPECT_EQ(total, c.turned == 2 ? 5u : 4u + c.turned) << c.turned;
  }
}

TEST(GlyphAssemblyGroups, TurnedGlyphsLieOnOneHorizontalBaselineAboutTheirCentre) {
  const double turn = std::numbers::pi / 6;
  std::vector<AngleGroup> groups = formAngleGroups(turnedRow(3, turn, 40, 20, 8));
  ASSERT_EQ(groups.size(), 1u);
  AngleGroup& g = groups.front();
  // The centre is the middle glyph's anchor; turned back, the glyphs sit 8 pt apart on the
  // centre's height.
  EXPECT_NEAR(g.centre.h, 40 + 8 * std::cos(turn), 1e-12);
  EXPECT_NEAR(g.centre.v, 20 + 8 * std::sin(turn), 1e-12);
  std::vector<double> xs;
  for (const PlacedGlyph& p : g.glyphs) {
    EXPECT_NEAR(p.lineAnchor.v, g.centre.v, 1e-12);
    xs.push_back(p.lineAnchor.h - g.centre.h);
  }
  std::sort(xs.begin(), xs.end());
  EXPECT_NEAR(xs[0], -8, 1e-12);
  EXPECT_NEAR(xs[1], 0, 1e-12);
  EXPECT_NEAR(xs[2], 8, 1e-12);
  formLines(g);
  ASSERT_EQ(g.lines.size(), 1u);
  EXPECT_EQ(g.lines.front().glyphs.size(), 3u);
}

TEST(GlyphAssemblyLines, BaselinesApartByATenthShareALineByTwoTenthsDoNot) {
  struct Case {
    double apart;
    size_t lines;
  };
  for (const Case& c : {Case{0.1, 1}, Case{0.2, 2}}) {
    std::vector<PlacedGlyph> glyphs = {glyphAt(0, 0), glyphAt(6, c.apart), glyphAt(12, 0)};
    std::vector<AngleGroup> groups = formAngleGroups(glyphs);
    ASSERT_EQ(groups.size(), 1u);
    formLines(groups.front());
    const std::vector<GlyphLine>& lines = groups.front().lines;
    ASSERT_EQ(lines.size(), c.lines) << c.apart;
    if (c.lines == 1) {
      EXPECT_NEAR(lines[0].baseline, c.apart / 3, 1e-12);
      EXPECT_EQ(lines[0].left, 0);
      EXPECT_EQ(lines[0].right, 17);
      EXPECT_EQ(lines[0].glyphs[1].lineX, 6);
    } else {
      // The top line first.
      EXPECT_EQ(lines[0].baseline, c.apart);
      EXPECT_EQ(lines[1].glyphs.size(), 2u);
    }
  }
}

TEST(GlyphAssemblyLines, ASmallerRaisedGlyphMergesWithItsShiftAnEqualOneDoesNot) {
  struct Case {
    double size;
    bool merges;
  };
  for (const Case& c : {Case{7, true}, Case{12, false}}) {
    // "x" of 12 pt, 6 pt wide; the "2" starts at its right edge, 4 pt higher.
    std::vector<PlacedGlyph> glyphs = {glyphAt(0, 0, 12, 6), glyphAt(6, 4, c.size, 4)};
    std::vector<AngleGroup> groups = formAngleGroups(glyphs);
    AngleGroup& g = groups.front();
    formLines(g);
    ASSERT_EQ(g.lines.size(), 2u);
    // The raised line is the top one; the "x" line is 4 pt (within 0.7 x 12) below it.
    EXPECT_EQ(canMergeLineInto(g.lines[1], g.lines[0], 8.4), c.merges) << c.size;
    mergeLines(g);
    const GlyphLine& xLine = g.lines[1];
    EXPECT_EQ(g.lines[0].merged, c.merges) << c.size;
    if (c.merges) {
      ASSERT_EQ(xLine.glyphs.size(), 2u);
      EXPECT_EQ(xLine.glyphs[1].baselineShift, 4);
      EXPECT_EQ(xLine.glyphs[1].lineX, 6);
      EXPECT_EQ(xLine.right, 10);
    } else {
      EXPECT_EQ(xLine.glyphs.size(), 1u);
    }
  }
}

TEST(GlyphAssemblyLines, AGlyphOverlappingSeveralShiftedOnesIsNotMerged) {
  // Three glyphs of the receiving line already raised lie under one wide lowered glyph.
  GlyphLine a, b;
  for (int i = 0; i < 3; ++i) {
    PlacedGlyph g = glyphAt(i * 2.0, 0, 12, 2);
    g.baselineShift = -1;
    a.glyphs.push_back(g);
  }
  a.left = 0, a.right = 6, a.baseline = 0, a.slantAngle = kUpright, a.meanFontSize = 12;
  b.glyphs.push_back(glyphAt(0, -3, 6, 6));
  b.glyphs.front().lineAnchor = {0, -3};
  for (PlacedGlyph& g : a.glyphs) g.lineAnchor = g.anchor;
  b.baseline = -3, b.slantAngle = kUpright, b.meanFontSize = 6;
  EXPECT_FALSE(canMergeLineInto(a, b, 8.4));
  a.glyphs[2].baselineShift = 1;  // raised: against the direction of b, so it does not count
  EXPECT_TRUE(canMergeLineInto(a, b, 8.4));
  EXPECT_FALSE(canMergeLineInto(a, b, 2.9));  // too far
}

// Six 10-pt glyphs 5 pt wide, 0.5 pt apart (50/1000 em) but for one gap 0.5 + `wide` pt.
GlyphLine spacedLine(double wide) {
  GlyphLine line;
  double x = 0;
  for (int i = 0; i < 6; ++i) {
    PlacedGlyph g = glyphAt(x, 0);
    g.lineX = x;
    line.glyphs.push_back(g);
    x += 5.5 + (i == 2 ? wide : 0);
  }
  return line;
}

TEST(GlyphAssemblySpacing, AWideGapGivesSpacesAndTheCommonGapIsTheTracking) {
  // A space is 250/1000 em: a gap of tracking + n x (tracking + space) holds n spaces.
  struct Case {
    double wide;
    int32_t spaces;
  };
  for (const Case& c : {Case{0, 0}, Case{3, 1}, Case{6, 2}, Case{1, 0}, Case{2, 1}}) {
    GlyphLine line = spacedLine(c.wide);
    measureLineSpacing(line);
    EXPECT_EQ(line.tracking, 50) << c.wide;
    ASSERT_EQ(line.gapsEm.size(), 5u);
    EXPECT_DOUBLE_EQ(line.gapsEm[2], 50 + 100 * c.wide) << c.wide;
    for (size_t k = 0; k < 6; ++k) {
      EXPECT_EQ(line.glyphs[k].spacesAfter, k == 2 ? c.spaces : 0) << c.wide << " " << k;
      EXPECT_EQ(line.glyphs[k].spacesBefore, 0) << c.wide << " " << k;
    }
  }
}

TEST(GlyphAssemblySpacing, TrackingWithoutAClearModeIsTheTrimmedMean) {
  // Gaps of 10, 20, 30, 40, 50 and 60/1000 em: no value repeats, so the mean of the middle
  // four (one dropped at each end of five or more) is 35.
  GlyphLine line;
  double x = 0;
  for (int i = 0; i < 7; ++i) {
    PlacedGlyph g = glyphAt(x, 0);
    g.lineX = x;
    g.spaceWidthEm = 5000;  // no gap here is a space
    line.glyphs.push_back(g);
    x += 5 + 0.1 * (i + 1);
  }
  measureLineSpacing(line);
  EXPECT_EQ(line.tracking, 35);
}

TEST(GlyphAssemblyParagraphs, EdgeAndCentreTestsFollowTheSlant) {
  auto line = [](double left, double right, double baseline, double slant) {
    GlyphLine l;
    l.left = left, l.right = right, l.baseline = baseline, l.slantAngle = slant;
    return l;
  };
  const GlyphLine k = line(0, 100, 0, kUpright);
  EXPECT_TRUE(bothEdgesAligned(k, line(0.2, 99.8, -14, kUpright)));
  EXPECT_FALSE(bothEdgesAligned(k, line(12, 100, -14, kUpright)));
  EXPECT_TRUE(rightEdgesAligned(k, line(12, 100, -14, kUpright)));
  EXPECT_TRUE(centresAligned(k, line(20, 80, -14, kUpright)));
  EXPECT_FALSE(centresAligned(k, line(20.6, 80, -14, kUpright)));
  EXPECT_FALSE(extentsOverlap(k, line(101, 150, -14, kUpright)));
  // Slanted by 45 degrees the vertical leans right by one point per point of height: a line
  // 14 pt lower starting 14 pt further left is aligned with K.
  const GlyphLine slanted = line(0, 100, 0, std::numbers::pi / 4);
  EXPECT_TRUE(bothEdgesAligned(slanted, line(-14, 86, -14, kUpright)));
  EXPECT_FALSE(bothEdgesAligned(slanted, line(0, 100, -14, kUpright)));
}

// A group of lines, each given by its left end, width and baseline (glyphs of 10 pt, 5 pt
// wide, placed end to end), formed as the assembly forms them.
AngleGroup stackedLines(const std::vector<std::array<double, 3>>& lines) {
  std::vector<PlacedGlyph> glyphs;
  for (const auto& [left, width, baseline] : lines)
    for (double x = left; x + 5 <= left + width + 1e-9; x += 5)
      glyphs.push_back(glyphAt(x, baseline));
  std::vector<AngleGroup> groups = formAngleGroups(glyphs);
  EXPECT_EQ(groups.size(), 1u);
  formLines(groups.front());
  return groups.front();
}

TEST(GlyphAssemblyParagraphs, LinesBelowJoinByTheirAlignment) {
  using L = std::array<double, 3>;
  struct Case {
    const char* what;
    std::vector<L> lines;
    std::vector<size_t> members;
    ParagraphAlignment alignment;
    std::vector<double> indents, leadings;
    double offset;
  };
  const Case cases[] = {
      {"equal left ends",
       {{0, 40, 0}, {0, 60, -12}, {0, 30, -24}},
       {0, 1, 2},
       ParagraphAlignment::Left,
       {0, 0, 0},
       {12, 12, 12},
       0},
      // Neither edge nor centre nor right end agrees: left, the first line's indent kept as
      // its own and the text moved back by it.
      {"a first line indented by 12",
       {{12, 40, 0}, {0, 60, -12}, {0, 30, -24}},
       {0, 1, 2},
       ParagraphAlignment::Left,
       {12, 0, 0},
       {12, 12, 12},
       -12},
      {"centred",
       {{10, 40, 0}, {0, 60, -12}, {20, 20, -30}},
       {0, 1, 2},
       ParagraphAlignment::Centre,
       {0, 0, 0},
       {12, 18, 18},
       20},
      // A line that is not right-aligned with the first is left out.
      {"right ends",
       {{20, 40, 0}, {0, 60, -12}, {5, 30, -24}, {30, 30, -36}},
       {0, 1, 3},
       ParagraphAlignment::Right,
       {0, 0, 0},
       {12, 24, 24},
       40},
      {"only 0.3 x the size below",
       {{0, 40, 0}, {0, 40, -3}},
       {},
       ParagraphAlignment::Left,
       {},
       {},
       0},
      {"side by side", {{0, 40, 0}, {50, 40, -12}}, {}, ParagraphAlignment::Left, {}, {}, 0},
      // Double spacing still joins; a line far below the last member is text of its own.
      {"double spaced",
       {{0, 40, 0}, {0, 60, -24}},
       {0, 1},
       ParagraphAlignment::Left,
       {0, 0},
       {24, 24},
       0},
      {"far below",
       {{0, 40, 0}, {0, 60, -12}, {0, 40, -50}},
       {0, 1},
       ParagraphAlignment::Left,
       {0, 0},
       {12, 12},
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const AngleGroup group = stackedLines(c.lines);
    const ParagraphPlan plan = planParagraph(group, 0);
    EXPECT_EQ(plan.members, c.members);
    if (c.members.empty()) continue;
    EXPECT_EQ(plan.alignment, c.alignment);
    ASSERT_EQ(plan.indents.size(), c.indents.size());
    ASSERT_EQ(plan.leadings.size(), c.leadings.size());
    for (size_t i = 0; i < c.indents.size(); ++i) {
      EXPECT_NEAR(plan.indents[i], c.indents[i], 1e-12) << i;
      EXPECT_NEAR(plan.leadings[i], c.leadings[i], 1e-12) << i;
    }
    EXPECT_EQ(plan.indented,
              std::count_if(c.indents.begin(), c.indents.end(), [](double v) { return v > 0; }));
    EXPECT_NEAR(plan.offset, c.offset, 1e-12);
  }
}

TEST(GlyphAssemblyLines, TheHeightIndexFormsTheLinesTheScanForms) {
  // Baselines 0.07 pt apart (so that a glyph joins only lines near it), a fifth of the glyphs
  // slanted (another orientation), in a shuffled order; the scan over every later glyph is
  // the reference.
  std::mt19937 random(7);
  for (int round = 0; round < 20; ++round) {
    std::vector<PlacedGlyph> glyphs;
    for (int i = 0; i < 300; ++i) {
      PlacedGlyph g =
          glyphAt(static_cast<double>(random() % 400), 0.07 * static_cast<double>(random() % 40));
      if (random() % 5 == 0) g.match.textMatrix[2] = 0.2;
      glyphs.push_back(g);
    }
    std::vector<AngleGroup> a = formAngleGroups(glyphs), b = formAngleGroups(glyphs);
    ASSERT_EQ(a.size(), 1u);
    formLines(a.front());
    formLinesByScan(b.front());
    const std::vector<GlyphLine>&x = a.front().lines, &y = b.front().lines;
    ASSERT_EQ(x.size(), y.size()) << round;
    for (size_t l = 0; l < x.size(); ++l) {
      EXPECT_EQ(x[l].baseline, y[l].baseline);
      EXPECT_EQ(x[l].left, y[l].left);
      EXPECT_EQ(x[l].right, y[l].right);
      ASSERT_EQ(x[l].glyphs.size(), y[l].glyphs.size());
      for (size_t k = 0; k < x[l].glyphs.size(); ++k) {
        EXPECT_EQ(x[l].glyphs[k].anchor.h, y[l].glyphs[k].anchor.h);
        EXPECT_EQ(x[l].glyphs[k].anchor.v, y[l].glyphs[k].anchor.v);
        EXPECT_EQ(x[l].glyphs[k].match.textMatrix, y[l].glyphs[k].match.textMatrix);
      }
    }
  }
}

}  // namespace
}  // namespace pathmend
