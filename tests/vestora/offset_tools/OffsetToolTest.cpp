// The Offset tool driven by gestures on a headless document: hover, press, drag with keys,
// release; the distances, sides, steps, key hints, readouts and undo texts it gives.
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "ToolFixture.h"
#include "plugin_base/ArtQueries.h"
#include "vestora/offset/tools/OffsetTool.h"

namespace vestora {
namespace {

// Plays hover, press, drag and release to the Offset tool and checks the panel record and what the
// release stores. The map from art to record stands in for the effect, and the tool reads and
// writes it through links. The tool works on the fixture's panel and preferences, so tests set
// values before a gesture and read them after it. Hovering has to come before the press, since it
// finds the target that the press takes up. The later tests call the target, outline and hit-test
// functions directly, without a gesture.
class OffsetToolTest : public qxtest::ToolTest {
 protected:
  void SetUp() override {
    ToolTest::SetUp();
    links.countInstances = [this](HostArtHandle a) { return instances.count(a) ? 1 : 0; };
    // When the art has no record, false is returned and the caller's record is left untouched.
    links.readFirstInstance = [this](HostArtHandle a, OffsetParams& p) {
      auto it = instances.find(a);
      if (it == instances.end()) return false;
      p = it->second;
      return true;
    };
    links.writeFirstInstance = [this](HostArtHandle a, const OffsetParams& p) { store(a, p); };
    // A new effect takes the panel's record as it is at the release, and the flag keeps whether it
    // was asked to go above.
    links.applyEffect = [this](HostArtHandle a, bool above) {
      store(a, panel);
      appliedAbove = above;
    };
    // With a distance of 12 and three steps this gives 12, 24, 36, or 4, 8, 12 when the distance
    // is the total.
    links.stepDistances = [](const OffsetParams& p) {
      std::vector<double> d;
      for (int k = 1; k <= p.stepCount; ++k)
        d.push_back(p.distanceIsTotal ? p.distance * k / p.stepCount : p.distance * k);
      return d;
    };
    links.refreshPanel = [this] { ++panelRefreshes; };
    links.resetPanelToDefaults = [this] { panel = OffsetParams(); };
    tool = std::make_unique<OffsetTool>(context, panel, prefs, links);
    // The square spans 50 to 150 both ways, so the tests' (150, y) points lie on its right edge.
    square = newSquare(50, 50, 100);
    tool->select(at(0, 0));
  }
  // Stands for the effect's dictionary: the record, and a note so that the document changes.
  void store(HostArtHandle a, const OffsetParams& p) {
    instances[a] = p;
    HostUnicodeString s = nullptr;
    sAIUnicodeString->NewFromUTF8("offset", -1, &s);
    sAIArt->SetNote(a, s);
    sAIUnicodeString->Dispose(s);
  }
  // The undo context is opened around the mouse-up alone, so the undo text is that of the release
  // and not of the drag.
  void release(double x, double y, int32_t modifiers = 0) {
    qxhost::undo::beginContext();
    tool->mouseUp(at(x, y, modifiers));
    qxhost::undo::endContext();
  }
  uint8_t hint() const { return view.keyHints.state; }

  OffsetParams panel;
  OffsetToolPreferences prefs;
  OffsetEffectLinks links;
  std::unique_ptr<OffsetTool> tool;
  std::map<HostArtHandle, OffsetParams> instances;
  bool appliedAbove = false;
  int panelRefreshes = 0;
  HostArtHandle square = nullptr;
};

TEST_F(OffsetToolTest, DragOutwardFromAClosedPathAppliesANewOffset) {
  // Hovering shows the panel's default of 12 points, as the square has no record of its own yet.
  tool->trackCursor(at(150, 100));
  ASSERT_EQ(tool->hover().targetArt, square);
  EXPECT_FALSE(tool->hover().ownParameters);
  EXPECT_EQ(hint(), 1);  // over art without an Offset
  EXPECT_EQ(tool->cursor(), cursor::kOffsetDefine);
  EXPECT_EQ(labelText(view, Label::readout), "D: 12 pt");

  tool->mouseDown(at(150, 100));
  EXPECT_EQ(hint(), 3);  // one step, automatic easing
  tool->mouseDrag(at(160, 100));
  EXPECT_EQ(tool->state(), offsetstate::kDragTarget);
  tool->mouseDrag(at(170, 100));
  // The distance is measured from the path to the cursor: 170 - 150 = 20.
  EXPECT_NEAR(panel.distance, 20, 1e-6);
  EXPECT_NEAR(tool->dragAnchor().x, 150, 1e-3);
  EXPECT_NEAR(tool->dragAnchor().y, 100, 1e-3);
  EXPECT_NEAR(tool->dragAngle(), 0, 1e-3);  // outward normal of the right edge
  EXPECT_EQ(labelText(view, Label::readout), "D: 20 pt");
  EXPECT_FALSE(tool->targets().front().preview.empty());

  // ']' held for two drag messages: two more steps, the hint once the count passes 1.
  withKeys({VK_OEM_6}, [&] {
    tool->mouseDrag(at(170, 100));
    EXPECT_EQ(hint(), 4);
    tool->mouseDrag(at(170, 100));
  });
  EXPECT_EQ(panel.stepCount, 3);
  EXPECT_EQ(labelText(view, Label::message), "3 steps");
  EXPECT_EQ(labelText(view, Label::readout), "D: 20 pt  Steps: 3");

  release(170, 100);
  ASSERT_EQ(instances.count(square), 1u);
  EXPECT_NEAR(instances[square].distance, 20, 1e-6);
  EXPECT_EQ(instances[square].stepCount, 3);
  EXPECT_FALSE(appliedAbove);
  EXPECT_EQ(undoText(), "Undo Apply QX Offset");
  EXPECT_EQ(tool->state(), offsetstate::kIdle);
  EXPECT_EQ(hint(), 0);
  // After the commit the art is selected and its entry is marked to be kept.
  EXPECT_TRUE(pluginbase::hasUserAttribute(square, hostart::kSelected));
  EXPECT_TRUE(tool->targets().front().keep);

  // The next press on it edits the instance: its record becomes the panel's.
  panel.distance = 5;
  tool->trackCursor(at(150, 120));
  EXPECT_TRUE(tool->hover().ownParameters);
  EXPECT_EQ(hint(), 2);
  tool->mouseDown(at(150, 120));
  EXPECT_NEAR(panel.distance, 20, 1e-6);
  // The cursor is 30 points inside the right edge, and inside a closed path the distance is
  // negative.
  tool->mouseDrag(at(120, 120));  // inside: inwards
  EXPECT_NEAR(panel.distance, -30, 1e-6);
  release(120, 120);
  EXPECT_NEAR(instances[square].distance, -30, 1e-6);
  EXPECT_EQ(undoText(), "Undo Edit QX Offset");
}

TEST_F(OffsetToolTest, CrossingThePathFlipsTheSideAndTheAnchorSlides) {
  tool->trackCursor(at(150, 100));
  tool->mouseDown(at(150, 100));
  // The sign follows the side the cursor is on: 10 inside gives -10, and 8 outside, in the next
  // drag, gives 8.
  tool->mouseDrag(at(140, 100));
  EXPECT_NEAR(panel.distance, -10, 1e-6);
  tool->mouseDrag(at(158, 130));
  EXPECT_NEAR(panel.distance, 8, 1e-6);
  EXPECT_NEAR(tool->dragAnchor().y, 130, 1e-3);
  // Bottom edge: the outward normal points down.
  tool->mouseDrag(at(100, 40));
  EXPECT_NEAR(panel.distance, 10, 1e-6);
  EXPECT_NEAR(tool->dragAngle(), 1.5 * std::numbers::pi, 1e-3);
}

// The Fast preview's handle runs from the hit point along the outward normal to the last
// step distance, inwards with Shift; the drag moves its end with the cursor.
TEST_F(OffsetToolTest, FastPreviewHandle) {
  prefs.previewType = 1;
  panel.stepCount = 3;
  tool->trackCursor(at(150, 100));
  ASSERT_EQ(tool->hover().targetArt, square);
  // Three steps of 12 points end 36 points out, at x = 186; with Shift the handle ends at 114
  // instead.
  EXPECT_NEAR(tool->hover().b.x, 150 + 36, 1e-3);
  EXPECT_NEAR(tool->hover().b.y, 100, 1e-3);
  tool->trackCursor(at(150, 101, kHostShiftKey));
  EXPECT_NEAR(tool->hover().b.x, 150 - 36, 1e-3);
  EXPECT_EQ(labelText(view, Label::readout), "D: -12 pt  Steps: 3");
  tool->trackCursor(at(150, 100));
  tool->mouseDown(at(150, 100));
  tool->mouseDrag(at(155, 100));
  EXPECT_NEAR(panel.distance, 5, 1e-6);
  EXPECT_NEAR(tool->hover().b.x, 150 + 15, 1e-3);  // the last of the three steps
}

TEST_F(OffsetToolTest, EscapeRestoresTheRecordAndTheReleaseAppliesNothing) {
  // Two steps are needed because T does nothing with a single one.
  panel.stepCount = 2;
  const OffsetParams before = panel;
  tool->trackCursor(at(150, 100));
  tool->mouseDown(at(150, 100));
  tool->mouseDrag(at(175, 100));
  withKeys({'B'}, [&] { tool->mouseDrag(at(175, 100)); });
  withKeys({'T'}, [&] { tool->mouseDrag(at(176, 100)); });
  EXPECT_TRUE(panel.bothSides);
  EXPECT_TRUE(panel.distanceIsTotal);
  // The drag goes on as the keys act: the cursor at 176 gives 26, whether the distance counts as
  // first or as total.
  EXPECT_NEAR(panel.distance, 26, 1e-6);
  withKeys({VK_ESCAPE}, [&] { tool->mouseDrag(at(180, 100)); });
  EXPECT_EQ(tool->state(), offsetstate::kCancelled);
  // Escape takes back the toggles as well as the distance, since the whole record of the press is
  // restored.
  EXPECT_TRUE(panel == before);
  EXPECT_EQ(panel.distance, before.distance);
  EXPECT_EQ(tool->cursor(), cursor::kCrosshair);
  // Keys still toggle after Escape; the drag changes nothing more.
  withKeys({'L'}, [&] { tool->mouseDrag(at(190, 100)); });
  EXPECT_EQ(panel.loopsInvert, 0);
  EXPECT_EQ(panel.distance, before.distance);
  release(190, 100);
  EXPECT_TRUE(instances.empty());
  EXPECT_EQ(tool->state(), offsetstate::kIdle);
  EXPECT_FALSE(tool->cancelled());
}

TEST_F(OffsetToolTest, KeysToggleOncePerPressWithTheirMessages) {
  struct Key {
    int vk;
    // A pointer to member lets one loop toggle and check a different field for each key.
    int32_t OffsetParams::*field;
    const char* on;
    const char* off;
  };
  const Key keys[] = {
      {'B', &OffsetParams::bothSides, "Both Sides: Enabled", "Both Sides: Disabled"},
      {'E', &OffsetParams::useEasing, "Easing: Enabled", "Easing: Disabled"},
      {'G', &OffsetParams::groupsAsCompound, "Groups as Compound: Enabled",
       "Groups as Compound: Disabled"},
      {'L', &OffsetParams::loopsInvert, "Loops Invert", "Loops Cut"},
      {'T', &OffsetParams::distanceIsTotal, "Distance is Total", "Distance is First"},
      {'R', &OffsetParams::useRandomization, "Randomization: Enabled", "Randomization: Disabled"},
  };
  // More than one step, or T and R would fail the loop below.
  panel.stepCount = 4;
  tool->trackCursor(at(150, 100));
  tool->mouseDown(at(150, 100));
  tool->mouseDrag(at(160, 100));
  for (const Key& k : keys) {
    // The starting value is read instead of assumed, so a field may begin on or off; the message
    // must match the value it ends with.
    const int32_t start = panel.*k.field;
    withKeys({k.vk}, [&] {
      tool->mouseDrag(at(160, 100));
      tool->mouseDrag(at(160, 100));  // held: no second toggle
    });
    EXPECT_NE(panel.*k.field, start) << char(k.vk);
    EXPECT_EQ(labelText(view, Label::message), panel.*k.field ? k.on : k.off) << char(k.vk);
  }
  // T and R do nothing with one step.
  panel.stepCount = 1;
  const int32_t total = panel.distanceIsTotal;
  // The drags for R have since seen T up, so this is a fresh press and only the step count holds
  // it back.
  withKeys({'T'}, [&] { tool->mouseDrag(at(160, 100)); });
  EXPECT_EQ(panel.distanceIsTotal, total);
  // C six times: back to red; Q: Fast and back to Full.
  for (int i = 0; i < 6; ++i) {
    withKeys({'C'}, [&] { tool->mouseDrag(at(160, 100)); });
    tool->mouseDrag(at(160, 100));  // the key seen up releases its latch
  }
  EXPECT_EQ(prefs.annotationColor, 0);
  withKeys({'Q'}, [&] { tool->mouseDrag(at(160, 100)); });
  EXPECT_EQ(prefs.previewType, 1);
  // Digits set the easing, arrows move it by one percent.
  withKeys({'3', '7'}, [&] { tool->mouseDrag(at(160, 100)); });
  EXPECT_DOUBLE_EQ(panel.easingValue, 0.3);
  EXPECT_EQ(labelText(view, Label::message), "Easing: 30%");
  // The arrow works from the value the digit left: 0.3 plus 0.01 gives 0.31.
  withKeys({VK_RIGHT}, [&] { tool->mouseDrag(at(160, 100)); });
  EXPECT_DOUBLE_EQ(panel.easingValue, 0.31);
}

TEST_F(OffsetToolTest, ShiftClickAppliesInwardsAndComplexStrokesAsk) {
  tool->trackCursor(at(150, 100));
  // No drag follows: a click applies the panel's distance of 12, and Shift turns it to -12.
  tool->mouseDown(at(150, 100, kHostShiftKey));
  release(150, 100, kHostShiftKey);
  EXPECT_NEAR(instances[square].distance, -12, 1e-6);

  // A new target with complex strokes: the tip decides.
  HostArtHandle other = newSquare(250, 250, 50);
  // The function is replaced in links and the tool is then built again with it.
  links.hasComplexStroke = [](HostArtHandle) { return true; };
  tool = std::make_unique<OffsetTool>(context, panel, prefs, links);
  // The answer 2 applies nothing and 3 applies the effect above. Neither the map nor the flag is
  // reset between the passes, so 2 has to come first.
  for (int32_t answer : {2, 3}) {
    answers["LOComplexStrokeTipDLOG"] = answer;
    tool->trackCursor(at(300, 275));
    ASSERT_EQ(tool->hover().targetArt, other);
    tool->mouseDown(at(300, 275));
    release(300, 275);
    EXPECT_EQ(instances.count(other), answer == 3 ? 1u : 0u);
    EXPECT_EQ(appliedAbove, answer == 3);
  }
}

TEST_F(OffsetToolTest, DistanceReadoutTexts) {
  struct Case {
    double distance;
    int32_t steps, easing, total;
    double easingValue;
    bool negate;
    const char* text;
  };
  // The note about easing needs more than one step, easing switched on and a value other than 0.5,
  // which would give even steps. DT stands in the text when the distance is the total, and the
  // negate argument only changes the sign shown.
  const Case cases[] = {
      {12, 10, 1, 0, 0.75, false, "D: 12 pt  Steps: 10 (eased)"},
      {12, 10, 1, 1, 0.75, false, "DT: 12 pt  Steps: 10 (eased)"},
      {12, 10, 1, 0, 0.5, false, "D: 12 pt  Steps: 10"},
      {12, 1, 1, 0, 0.75, false, "D: 12 pt"},
      {2.5, 1, 0, 0, 0.75, true, "D: -2.5 pt"},
  };
  for (const Case& c : cases) {
    OffsetParams p;
    p.distance = c.distance;
    p.stepCount = c.steps;
    p.useEasing = c.easing;
    p.distanceIsTotal = c.total;
    p.easingValue = c.easingValue;
    tool->showDistanceReadout(p, c.negate);
    EXPECT_EQ(labelText(view, Label::readout), c.text);
    EXPECT_TRUE(labelShown(view, Label::readout));
  }
  // Inches: up to four decimals.
  ASSERT_EQ(sAIDocument->SetDocumentRulerUnits(0 + 1), 0);
  OffsetParams p;
  p.distance = 10;
  tool->showDistanceReadout(p, false);
  EXPECT_EQ(labelText(view, Label::readout), "D: 0.1389 in");
}

TEST_F(OffsetToolTest, TargetsOfCompoundsGroupsAndMembers) {
  HostArtHandle compound = newArt(hostart::kCompoundPath);
  HostArtHandle inner = newSquare(200, 200, 40, compound);
  HostArtHandle group = newArt(hostart::kGroup);
  HostArtHandle member = newSquare(300, 50, 40, group);
  struct Case {
    GeomPoint p;
    bool editMembers;
    bool memberHasOffset;
    HostArtHandle target;
    bool hollow;
  };
  // A path in a compound leads to the compound and one in a group to the group. Only a member that
  // has its own offset, with member editing on, is the target itself, and that is the one hollow
  // case.
  const Case cases[] = {
      {{240, 220}, false, false, compound, false},
      {{340, 70}, false, false, group, false},
      {{340, 70}, false, true, group, false},
      {{340, 70}, true, true, member, true},
  };
  for (const Case& c : cases) {
    instances.clear();
    if (c.memberHasOffset) instances[member] = OffsetParams();
    prefs.editExistingMembers = c.editMembers;
    OffsetHoverTarget h;
    tool->findTarget(c.p, h);
    EXPECT_EQ(h.targetArt, c.target);
    EXPECT_EQ(h.hollow, c.hollow);
  }
  (void)inner;
}

TEST_F(OffsetToolTest, TextAndSymbolTargetsTakeTheirOutlinesAndLeaveNoCopies) {
  const auto [text, instance] = newTextAndSymbol();
  const size_t before = artCount();
  // Both contours of the text go into one segment list, as they come from one source; the symbol
  // gives a single contour.
  for (auto [art, contours] : {std::pair{text, size_t{2}}, std::pair{instance, size_t{1}}}) {
    OffsetHoverTarget h;
    h.targetArt = art;
    const OffsetTargetEntry& e = tool->targets()[static_cast<size_t>(tool->ensureTargetEntry(h))];
    ASSERT_EQ(e.segmentLists.size(), 1u);
    EXPECT_EQ(e.segmentLists[0].size(), contours);
    EXPECT_EQ(e.sources.size(), 1u);
  }
  // The local name hides the fixture's square, which is why the last check of this test writes
  // this->square.
  const BezierList& square = tool->targets().back().segmentLists[0][0];
  ASSERT_EQ(square.cubics.size(), 4u);
  // The outline is in document coordinates, with the instance's placement applied, so the first
  // corner is at (300, 300).
  EXPECT_EQ(square.cubics[0].p0.x, 300);
  EXPECT_EQ(square.cubics[0].p0.y, 300);
  EXPECT_EQ(artCount(), before) << "the outlined and expanded copies are gone";

  // The lengthy-text warning counts the characters of the text.
  EXPECT_EQ(textFrameLength(context.suites, text), 1);
  EXPECT_EQ(textFrameLength(context.suites, newPointText(0, 380, 12, std::u32string(150, U'x'))),
            150);
  EXPECT_EQ(textFrameLength(context.suites, this->square), 0) << "not text";
}

TEST_F(OffsetToolTest, LongTextAsksBeforeItsFullPreview) {
  // 150 characters: over the limit of 100 with groups as compound, under that of 200.
  const std::u32string chars(150, U'I');
  struct Case {
    bool groupsAsCompound;
    double baseline;
    bool asks;
  };
  // The two texts stand on different baselines, so the second hover does not meet the first text.
  for (const Case c : {Case{true, 300, true}, Case{false, 180, false}}) {
    HostArtHandle text = newPointText(20, c.baseline, 100, chars);
    HostRealRect b{};
    ASSERT_EQ(sAIArt->GetArtBounds(text, &b), 0);
    panel.groupsAsCompound = c.groupsAsCompound;
    // The list is emptied in each pass, so its size tells whether this hover asked.
    dialogs.clear();
    answers["LOTextObjectWarning"] = 2;  // Cancel
    // The point is taken from the measured bounds, two points in from the left at half height, so
    // it does not depend on the font's metrics.
    tool->trackCursor(at(b.left + 2, (b.top + b.bottom) / 2));
    EXPECT_EQ(dialogs.size(), c.asks ? 1u : 0u);
    // Cancelling leaves no target and puts the text among the excluded art, whereas the short
    // enough text becomes the target with no question.
    EXPECT_EQ(tool->hover().targetArt, c.asks ? nullptr : text);
    EXPECT_EQ(inList(tool->excluded(), text), c.asks);
  }
}

TEST_F(OffsetToolTest, CornerTangentComesFromTheNearerSide) {
  // Anchor 1 of the square is the corner (150, 50): the bottom edge runs along +x, the
  // right edge along +y.
  GeomPoint point;
  double t = 0;
  int16_t segment = 1;
  // The input names anchor 1 as the start of segment 1. The point lies left of the corner, nearer
  // the bottom edge, so the answer moves to segment 0 with that edge's direction.
  double angle = pathPointAndTangent(square, {149, 40}, t, segment, point);
  EXPECT_NEAR(angle, 0, 1e-6);
  EXPECT_EQ(segment, 0);
  // Both are changed by the call, so they are set to the anchor again before the second point,
  // which lies nearer the right edge.
  t = 0, segment = 1;
  angle = pathPointAndTangent(square, {160, 51}, t, segment, point);
  EXPECT_NEAR(angle, std::numbers::pi / 2, 1e-6);
  EXPECT_EQ(segment, 1);
  // The last anchor of an open path is reported as the end of the segment before it.
  HostArtHandle open = newPath({{0, 300}, {50, 300}, {100, 320}}, false);
  OffsetHoverTarget h;
  tool->findTarget({100, 320}, h);
  EXPECT_EQ(h.hitArt, open);
  // Three anchors of an open path make two segments. The last anchor starts none, so it is given
  // as t = 1 on segment 1.
  EXPECT_EQ(h.segment, 1);
  EXPECT_EQ(h.t, 1);
}

// The index answers what the walk over the selected, then the unselected visible paths
// answers, on a random document with hidden, locked, guide, selected and open paths.
TEST_F(OffsetToolTest, IndexedHitTestMatchesTheWalk) {
  // The fixed seed gives the same raw numbers in each run. The distributions may still differ
  // between standard libraries, so the number of hits is only checked against a low limit.
  std::mt19937 random(7);
  std::uniform_real_distribution<double> coord(0, 400), size(2, 60);
  HostArtHandle group = newArt(hostart::kGroup);
  for (int i = 0; i < 250; ++i) {
    const double x = coord(random), y = coord(random), w = size(random), h = size(random);
    const bool closed = random() % 3 != 0;
    HostArtHandle inside = random() % 4 == 0 ? group : nullptr;
    // The first segment is a curve, with handles pulled out by parts of the width and height; the
    // other sides are straight. The search is thus tested on both kinds.
    HostArtHandle a = newPathOfSegments({{{x, y}, {x, y}, {x + w / 3, y - h / 2}, 1},
                                         {{x + w, y}, {x + w, y + h / 3}, {x + w, y}, 1},
                                         {{x + w, y + h}, {x + w, y + h}, {x + w, y + h}, 1}},
                                        closed, inside);
    // Four of the eight outcomes give one special state each, so about half the paths stay plain.
    switch (random() % 8) {
      case 0: sAIArt->SetArtUserAttr(a, hostart::kSelected, hostart::kSelected); break;
      case 1: sAIArt->SetArtUserAttr(a, hostart::kHidden, hostart::kHidden); break;
      case 2: sAIArt->SetArtUserAttr(a, hostart::kLocked, hostart::kLocked); break;
      case 3: sAIPath->SetPathGuide(a, 1); break;
      default: break;
    }
  }
  PathHitIndex index;
  const ArtList excluded;
  int hits = 0;
  for (int i = 0; i < 300; ++i) {
    const GeomPoint p{coord(random), coord(random)};
    for (bool selectedOnly : {false, true}) {
      PathHit walked, indexed;
      // The walk is the reference, and both searches get the same point, radius of 6 and empty
      // exclusion list.
      const bool a = hitTestDocumentPaths(scratch, p, 6, excluded, selectedOnly, walked);
      const bool b = index.hitTest(context, p, 6, excluded, selectedOnly, indexed);
      ASSERT_EQ(a, b) << p.x << " " << p.y;
      // Without a hit there is nothing further to compare, since agreeing that nothing was found
      // is the whole answer.
      if (!a) continue;
      ++hits;
      EXPECT_EQ(walked.art, indexed.art);
      EXPECT_EQ(walked.segment, indexed.segment);
      // The position is compared exactly, not within a tolerance: the index may only narrow down
      // the candidates, and must find the same point on the one it picks.
      EXPECT_EQ(walked.t, indexed.t);
      EXPECT_EQ(walked.anchor, indexed.anchor);
      EXPECT_EQ(walked.point, indexed.point);
    }
  }
  // Guards against a run in which both searches agree merely because they hardly ever hit.
  EXPECT_GT(hits, 50);
  // A change of the document rebuilds the index: a new path is found at once.
  HostArtHandle late = newPath({{500, 500}, {520, 500}}, false);
  PathHit hit;
  // The new path lies beyond the random ones, whose coordinates end at 460, so only a rebuilt
  // index can answer. The point is one unit above it, well within the radius.
  ASSERT_TRUE(index.hitTest(context, {510, 501}, 6, excluded, false, hit));
  EXPECT_EQ(hit.art, late);
}

}  // namespace
}  // namespace vestora
