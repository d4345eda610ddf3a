// The sampling line's gestures played as the host sends them (cursor moves, a press, drags and
// a release), checked against the nodes, undo texts, cursors and key hints worked out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tracewise/gradient_from_art/SamplingLineTool.h"

namespace {

using tracewise::LinePoint;
using tracewise::LineToolEffects;
using tracewise::LineToolInput;
using tracewise::SamplingLineTool;

struct Keys {
  bool alt = false, shift = false, escape = false;
};

// Plays gestures and keeps what the last events asked of the host.
struct Player {
  SamplingLineTool tool;
  LineToolEffects last;
  std::vector<std::string> undoTexts;
  int recalculations = 0, clears = 0, removes = 0;

  LineToolInput at(double x, double y, Keys k) const {
    LineToolInput in;
    in.point = in.snapped = {x, y};
    in.alt = k.alt, in.shift = k.shift, in.escape = k.escape;
    return in;
  }
  void take(const LineToolEffects& fx) {
    last = fx;
    if (fx.writeRecord) undoTexts.push_back(fx.writeRecord);
    if (fx.removeRecord) undoTexts.push_back(tracewise::kRemoveSamplingLineUndo), ++removes;
    recalculations += fx.recalculate;
    clears += fx.clearSamples;
  }
  void hover(double x, double y, Keys k = {}) { take(tool.trackCursor(at(x, y, k))); }
  void press(double x, double y, Keys k = {}) { take(tool.mouseDown(at(x, y, k))); }
  void drag(double x, double y, Keys k = {}) { take(tool.mouseDrag(at(x, y, k))); }
  void release(double x, double y, Keys k = {}) { take(tool.mouseUp(at(x, y, k))); }
  void click(double x, double y, Keys k = {}) {
    hover(x, y, k);
    press(x, y, k);
    release(x, y, k);
  }
  void dragLine(double x0, double y0, double x1, double y1, Keys k = {}) {
    hover(x0, y0, k);
    press(x0, y0, k);
    drag((x0 + x1) / 2, (y0 + y1) / 2, k);
    drag(x1, y1, k);
    release(x1, y1, k);
  }
  // A finished line through the points (a dragged first segment, then clicks, Alt-click last).
  void finishedLine(const std::vector<LinePoint>& points) {
    tool.settings.dragCreatesTwoNodeLine = points.size() == 2;
    dragLine(points[0].x, points[0].y, points[1].x, points[1].y);
    for (size_t i = 2; i < points.size(); ++i)
      click(points[i].x, points[i].y, Keys{i + 1 == points.size(), false, false});
    tool.settings.dragCreatesTwoNodeLine = true;
    undoTexts.clear();
    recalculations = clears = removes = 0;
  }
  std::vector<LinePoint> nodes() const { return tool.line(); }
};

void expectNodes(const std::vector<LinePoint>& got, const std::vector<LinePoint>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_DOUBLE_EQ(got[i].x, want[i].x) << "node " << i;
    EXPECT_DOUBLE_EQ(got[i].y, want[i].y) << "node " << i;
  }
}

TEST(SamplingLineTool, ADraggedLineIsCreatedAndClicksExtendIt) {
  Player p;
  p.dragLine(10, 10, 110, 10);
  expectNodes(p.nodes(), {{10, 10}, {110, 10}});
  EXPECT_FALSE(p.tool.constructing());
  EXPECT_EQ(p.undoTexts, std::vector<std::string>{tracewise::kCreateSamplingLineUndo});
  EXPECT_EQ(p.recalculations, 1);
  EXPECT_EQ(p.last.cursor, tracewise::kLineHoverCursor);
  EXPECT_EQ(p.last.keyHint, 7);  // over an end node of a finished line

  // Clicks: the first starts a line (hint 6 over its node), the second makes it two nodes
  // ("Create"), the third extends it, and Alt with the fourth ends it.
  Player c;
  c.click(0, 0);
  EXPECT_TRUE(c.tool.constructing());
  EXPECT_EQ(c.last.keyHint, 6);
  EXPECT_TRUE(c.undoTexts.empty());
  c.hover(50, 0);
  EXPECT_EQ(c.last.keyHint, 5);  // over nothing while drawing, drags start new lines
  c.click(50, 0);
  c.click(50, 50);
  c.click(0, 50, Keys{true});
  expectNodes(c.nodes(), {{0, 0}, {50, 0}, {50, 50}, {0, 50}});
  EXPECT_FALSE(c.tool.constructing());
  EXPECT_EQ(c.undoTexts, (std::vector<std::string>{tracewise::kCreateSamplingLineUndo,
                                                   tracewise::kExtendSamplingLineUndo,
                                                   tracewise::kExtendSamplingLineUndo}));
  EXPECT_EQ(c.recalculations, 3);
}

TEST(SamplingLineTool, TheTwoHundredFiftySixthNodeEndsTheLineAndAFullLineTakesNoInsertion) {
  Player p;
  p.click(0, 0);
  for (int i = 1; i < 256; ++i) p.click(20.0 * i, (i % 2) * 20.0);
  ASSERT_EQ(p.nodes().size(), 256u);
  EXPECT_FALSE(p.tool.constructing());
  // Alt over the middle of the first segment: the plain hover cursor, and a click inserts
  // nothing and writes nothing.
  p.undoTexts.clear();
  p.hover(10, 10, Keys{true});
  EXPECT_EQ(p.tool.hover().kind, 2);
  EXPECT_EQ(p.last.cursor, tracewise::kLineHoverCursor);
  p.press(10, 10, Keys{true});
  p.release(10, 10, Keys{true});
  EXPECT_EQ(p.nodes().size(), 256u);
  EXPECT_TRUE(p.undoTexts.empty());

  // One node fewer: Alt shows the insert cursor and the click inserts the segment's point.
  Player q;
  q.finishedLine({{0, 0}, {100, 0}, {100, 100}});
  q.hover(40, 3, Keys{true});
  EXPECT_EQ(q.last.cursor, tracewise::kLineInsertCursor);
  EXPECT_EQ(q.last.keyHint, 8);
  q.press(40, 3, Keys{true});
  q.release(40, 3, Keys{true});
  expectNodes(q.nodes(), {{0, 0}, {40, 0}, {100, 0}, {100, 100}});
  EXPECT_EQ(q.undoTexts, std::vector<std::string>{tracewise::kModifySamplingLineUndo});
}

TEST(SamplingLineTool, ClickingNodeZeroReversesTheLineAndContinuesFromThere) {
  Player p;
  p.finishedLine({{0, 0}, {100, 0}, {100, 100}});
  p.click(1, 1);  // node 0
  expectNodes(p.nodes(), {{100, 100}, {100, 0}, {0, 0}});
  EXPECT_TRUE(p.tool.constructing());
  EXPECT_EQ(p.undoTexts, std::vector<std::string>{tracewise::kModifySamplingLineUndo});
  EXPECT_EQ(p.recalculations, 1);
  p.hover(-50, 0);
  p.click(-50, 0);  // the line goes on from the old start
  expectNodes(p.nodes(), {{100, 100}, {100, 0}, {0, 0}, {-50, 0}});
  EXPECT_EQ(p.undoTexts.back(), tracewise::kExtendSamplingLineUndo);
}

TEST(SamplingLineTool, AltOnEmptyCanvasRemovesTheLineAndItsRecord) {
  Player p;
  p.finishedLine({{0, 0}, {100, 0}});
  p.click(50, 80, Keys{true});
  EXPECT_TRUE(p.nodes().empty());
  EXPECT_FALSE(p.tool.constructing());
  EXPECT_EQ(p.removes, 1);
  EXPECT_EQ(p.clears, 1);
  EXPECT_EQ(p.recalculations, 0);
}

TEST(SamplingLineTool, ShortDragsCountAsClicksOnlyWhenIgnored) {
  struct Case {
    bool ignore;
    size_t nodes;  // after the release
    bool constructing;
    double lastX;
  };
  // A 4-pixel drag of the last node at zoom 2 (2 document units): a click continuing the line
  // when short drags are ignored, a move otherwise.
  for (const Case& c : {Case{true, 2, true, 100}, Case{false, 2, false, 102}}) {
    Player p;
    p.finishedLine({{0, 0}, {100, 0}});
    p.tool.settings.zoom = 2;
    p.tool.settings.ignoreShortDrags = c.ignore;
    p.hover(100, 0);
    p.press(100, 0);
    p.drag(102, 0);
    p.release(102, 0);
    EXPECT_EQ(p.nodes().size(), c.nodes);
    EXPECT_EQ(p.tool.constructing(), c.constructing) << c.ignore;
    EXPECT_DOUBLE_EQ(p.nodes().back().x, c.lastX) << c.ignore;
    EXPECT_EQ(p.undoTexts.size(), c.ignore ? 0u : 1u);
  }
}

TEST(SamplingLineTool, AnInsertionRecalculatesOnlyWithNodeOnlySampling) {
  for (bool nodeOnly : {false, true}) {
    Player p;
    p.finishedLine({{0, 0}, {100, 0}});
    p.tool.settings.nodeOnlySampling = nodeOnly;
    p.hover(30, 2, Keys{true});
    p.press(30, 2, Keys{true});
    p.release(30, 2, Keys{true});
    expectNodes(p.nodes(), {{0, 0}, {30, 0}, {100, 0}});
    EXPECT_EQ(p.recalculations, nodeOnly ? 1 : 0);
  }
}

TEST(SamplingLineTool, DeletingOneOfTwoNodesLeavesALineInConstruction) {
  Player p;
  p.finishedLine({{0, 0}, {100, 0}});
  p.hover(100, 0, Keys{true});
  EXPECT_EQ(p.last.cursor, tracewise::kLineDeleteCursor);
  p.press(100, 0, Keys{true});
  p.release(100, 0, Keys{true});
  expectNodes(p.nodes(), {{0, 0}});
  EXPECT_TRUE(p.tool.constructing());
  EXPECT_TRUE(p.undoTexts.empty());
  // Of three nodes, the middle one goes and the record is written.
  Player q;
  q.finishedLine({{0, 0}, {50, 50}, {100, 0}});
  q.hover(50, 50, Keys{true});
  q.press(50, 50, Keys{true});
  q.release(50, 50, Keys{true});
  expectNodes(q.nodes(), {{0, 0}, {100, 0}});
  EXPECT_EQ(q.undoTexts, std::vector<std::string>{tracewise::kModifySamplingLineUndo});
  EXPECT_EQ(q.recalculations, 1);
}

TEST(SamplingLineTool, EscapeRestoresAMovedNodeAndIgnoresTheRestOfTheGesture) {
  Player p;
  p.finishedLine({{0, 0}, {100, 0}});
  p.hover(100, 0);
  p.press(100, 0);
  p.drag(150, 40);
  expectNodes(p.nodes(), {{0, 0}, {150, 40}});
  EXPECT_EQ(p.last.keyHint, 1);
  p.drag(160, 40, Keys{false, false, true});
  expectNodes(p.nodes(), {{0, 0}, {100, 0}});
  EXPECT_EQ(p.last.keyHint, 0);
  EXPECT_TRUE(p.last.hideCursorTip);
  p.drag(170, 40);
  p.release(170, 40);
  expectNodes(p.nodes(), {{0, 0}, {100, 0}});
  EXPECT_TRUE(p.undoTexts.empty());
  EXPECT_EQ(p.recalculations, 1);  // the line is sampled again as it was
}

TEST(SamplingLineTool, ShiftHoldsTheRubberBandToTheConstrainAngleAndInfoFollowsIt) {
  Player p;
  p.tool.settings.constrainAngle = 30;
  p.click(0, 0);
  p.hover(10, 3, Keys{false, true});
  // Oracle: (10, 3) projected onto the unit direction of 30 degrees by the dot product.
  const double ux = std::sqrt(3.0) / 2, uy = 0.5, along = 10 * ux + 3 * uy;
  EXPECT_NEAR(p.tool.rubberPoint().x, along * ux, 1e-12);
  EXPECT_NEAR(p.tool.rubberPoint().y, along * uy, 1e-12);
  const std::vector<double> info = p.tool.infoValues();
  ASSERT_EQ(info.size(), 6u);
  EXPECT_NEAR(info[4], 30, 1e-12);
  EXPECT_NEAR(info[5], along, 1e-12);

  // Without Shift: a 5-12-13 offset; not drawing: the cursor alone.
  Player q;
  q.click(1, 1);
  q.hover(6, 13);
  const std::vector<double> plain = q.tool.infoValues();
  ASSERT_EQ(plain.size(), 6u);
  EXPECT_DOUBLE_EQ(plain[2], 5);
  EXPECT_DOUBLE_EQ(plain[3], 12);
  EXPECT_NEAR(plain[4], std::atan2(12.0, 5.0) * 180 / 3.14159265358979323846, 1e-12);
  EXPECT_DOUBLE_EQ(plain[5], 13);
  Player r;
  r.hover(7, 8);
  EXPECT_EQ(r.tool.infoValues(), (std::vector<double>{7, 8}));
}

TEST(SamplingLineTool, MovingASegmentMovesBothNodes) {
  Player p;
  p.finishedLine({{0, 0}, {100, 0}, {100, 100}});
  p.hover(50, 1);
  ASSERT_EQ(p.tool.hover().kind, 2);
  p.press(50, 1);
  p.drag(60, 21);
  EXPECT_EQ(p.last.keyHint, 2);
  p.release(60, 21);
  // The hovered point was (50, 0); the segment moves by (10, 21).
  expectNodes(p.nodes(), {{10, 21}, {110, 21}, {100, 100}});
  EXPECT_EQ(p.undoTexts, std::vector<std::string>{tracewise::kModifySamplingLineUndo});
}

TEST(SamplingLineEmblem, OnlyFourOrangeNodeStopsOnAFinishedFourNodeLineStartIt) {
  auto orange = [](double g) {
    tracewise::GradientStop s;
    s.color.kind = colorkind::kThree;
    s.color.cachedRGB[0] = 1.0, s.color.cachedRGB[1] = g, s.color.cachedRGB[2] = 0.0;
    return s;
  };
  const double g = 83.0 / 255;
  const std::vector<LinePoint> four = {{0, 0}, {1, 0}, {2, 0}, {3, 0}};
  const std::vector<tracewise::GradientStop> stops(4, orange(g));
  struct Case {
    size_t nodes;
    bool constructing, nodeOnly;
    size_t stops;
    double green;
    uint64_t counter;
    bool active;
  };
  const Case cases[] = {
      {4, false, true, 4, g, 0, true},           {4, false, true, 4, g + 0.00009, 899, true},
      {4, false, true, 4, g + 0.0002, 0, false}, {4, false, true, 4, g, 900, false},
      {3, false, true, 4, g, 0, false},          {4, true, true, 4, g, 0, false},
      {4, false, false, 4, g, 0, false},         {4, false, true, 3, g, 0, false},
  };
  for (const Case& c : cases) {
    const std::vector<LinePoint> line(four.begin(), four.begin() + c.nodes);
    std::vector<tracewise::GradientStop> s(c.stops, orange(c.green));
    EXPECT_EQ(tracewise::emblemSequenceActive(line, c.constructing, c.nodeOnly, s, c.counter),
              c.active)
        << c.nodes << " nodes, green " << c.green << ", counter " << c.counter;
  }
  // The outline closes at its origin and its anchors lie on the disc.
  const std::vector<LinePoint>& outline = tracewise::emblemOutline();
  ASSERT_EQ(outline.size(), 3u * tracewise::kEmblemSegments);
  EXPECT_EQ(outline.back().x, 0);
  EXPECT_EQ(outline.back().y, 0);
  for (size_t i = 2; i < outline.size(); i += 3)
    EXPECT_NEAR(std::hypot(outline[i].x, outline[i].y - tracewise::kEmblemDiscRadius),
                tracewise::kEmblemDiscRadius, 1e-9);
}

}  // namespace
