// Tools: scripted gestures reach the selected tool as the right messages with their keys;
// the toolbox, tools by name and the Info panel; hit tests and cursor snapping through
// their suites.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ToolProbe.h"
#include "host/ActionSuites.h"
#include "host/CanvasSuites.h"
#include "host/HostUISuites.h"
#include "host/ToolSuites.h"
#include "qxhost/Actions.h"
#include "qxhost/App.h"
#include "qxhost/Commands.h"
#include "qxhost/Document.h"
#include "qxhost/DocumentCommands.h"
#include "qxhost/Host.h"
#include "qxhost/Scenario.h"
#include "qxhost/Services.h"
#include "qxhost/Snap.h"
#include "qxhost/Undo.h"
#include "qxhost/Views.h"

namespace qxtest {
namespace {

using namespace qxhost::doc;
namespace views = qxhost::views;

struct Heard {
  std::string selector;
  HostRealPoint cursor;
  HostEvent event;
  bool shiftDown, altDown;  // the keyboard state while the message ran
  HostPenValues pen;
};
std::vector<Heard> gHeard;
void heard(const char* selector, const HostToolMessage* m) {
  if (!m) return gHeard.push_back({selector, {}, {}, false, false, {}});
  gHeard.push_back(
      {selector, m->cursor, m->event, GetKeyState(VK_SHIFT) < 0, GetKeyState(VK_MENU) < 0, m->pen});
}
constexpr ToolProbeSuite kProbe = {&heard};

class Tools : public ::testing::Test {
 protected:
  void SetUp() override {
    Model::current().clear();
    qxhost::undo::reset();
    views::reset();
    gHeard.clear();
    host.addSuite(kToolProbeSuite, kToolProbeSuiteVersion, &kProbe, 1);
    ASSERT_NE(host.load(std::string(QX_VIEWS_PROBE_DIR) + "/ToolProbe.aip"), nullptr);
    ASSERT_EQ(host.startAll(), 0);
    doc = Model::current().newDocument("tools", {0, 600, 800, 0});
    // A filled square 100..200 with a corner at (100, 100).
    Model& m = Model::current();
    ASSERT_EQ(m.newArtIn(doc, ArtType::Path, PaintOrder::AboveAll, {}, square), 0);
    Segment s[4] = {};
    const Point corners[4] = {{100, 100}, {200, 100}, {200, 200}, {100, 200}};
    for (int i = 0; i < 4; ++i) s[i].p = s[i].in = s[i].out = corners[i];
    ASSERT_EQ(m.setSegmentCount(square, 4), 0);
    ASSERT_EQ(m.setSegments(square, 0, 4, s), 0);
    ASSERT_EQ(m.setClosed(square, true), 0);
    views::frontView()->center = {400, 300};
    acquire(HostHitTestSuite::kName, HostHitTestSuite::kVersion, hits);
    acquire(HostCursorSnapSuite::kName, HostCursorSnapSuite::kVersion, snaps);
    acquire(HostToolboxSuite::kName, HostToolboxSuite::kVersion, toolbox);
    acquire(kHostToolSuite, kHostToolSuiteVersion, tools);
  }
  void TearDown() override {
    host.shutdownAll();
    Model::current().clear();
  }
  template <class T>
  void acquire(const char* name, int32_t version, const T*& out) {
    const void* p = nullptr;
    ASSERT_EQ(host.basicSuite()->AcquireSuite(name, version, &p), 0) << name;
    out = static_cast<const T*>(p);
  }
  // Tracks each cursor through the snap suite: the point it snaps to, within `within`
  // points, and the kind of the feedback.
  struct SnapCase {
    const char* control;
    HostRealPoint at, snapped;
    char kind;
  };
  template <size_t N>
  void expectSnaps(const SnapCase (&cases)[N], double within) {
    for (const SnapCase& c : cases) {
      SCOPED_TRACE(c.control);
      HostRealPoint r{};
      ASSERT_EQ(snaps->Track(nullptr, &c.at, nullptr, c.control, &r), 0);
      EXPECT_NEAR(r.h, c.snapped.h, within);
      EXPECT_NEAR(r.v, c.snapped.v, within);
      EXPECT_EQ(qxhost::snap::feedback().kind, c.kind);
    }
  }
  bool run(const std::string& script) {
    qxhost::Scenario sc;
    qxhost::addDocumentCommands(sc);
    bool ok = sc.run(host, script);
    failures.clear();
    for (const auto& f : sc.failures()) failures += f + "\n";
    return ok;
  }

  qxhost::Host host;
  DocRef doc;
  ArtRef square;
  const HostHitTestSuite* hits = nullptr;
  const HostCursorSnapSuite* snaps = nullptr;
  const HostToolboxSuite* toolbox = nullptr;
  const HostToolSuite* tools = nullptr;
  std::string failures;  // of the last run
};

TEST_F(Tools, AScriptedGestureReachesTheToolAsItsMessagesWithTheKeysHeld) {
  ASSERT_TRUE(
      run("tool Probe Tool\n"
          "hover 10 20\n"
          "press 10 20 shift\n"
          "drag view 400 300 alt pressure 0.5\n"
          "release 30 40\n"
          "key ]\n"
          "key [\n"
          "expect-info 0 10\n"
          "expect-info 1 20\n"))
      << failures;
  std::vector<std::string> selectors;
  for (const auto& h : gHeard) selectors.push_back(h.selector);
  EXPECT_EQ(selectors, (std::vector<std::string>{"AI Select", "AI Track Cursor", "AI Mouse Down",
                                                 "AI Mouse Drag", "AI Mouse Up",
                                                 "AI Increase Diameter", "AI Decrease Diameter"}));
  ASSERT_EQ(gHeard.size(), 7u);
  const Heard& down = gHeard[2];
  EXPECT_EQ(down.cursor.h, 10);
  EXPECT_EQ(down.cursor.v, 20);
  EXPECT_EQ(down.event.modifiers, kHostShiftKey);
  EXPECT_TRUE(down.shiftDown);
  EXPECT_FALSE(down.altDown);
  EXPECT_EQ(down.event.pressure, 1);
  // The view centre in view pixels is the centre of the view in artwork coordinates.
  const Heard& drag = gHeard[3];
  EXPECT_EQ(drag.cursor.h, 400);
  EXPECT_EQ(drag.cursor.v, 300);
  EXPECT_EQ(drag.event.where.h, 400);
  EXPECT_EQ(drag.event.modifiers, kHostAltKey);
  EXPECT_TRUE(drag.altDown);
  EXPECT_FALSE(drag.shiftDown);
  EXPECT_EQ(drag.event.pressure, 0.5);
  EXPECT_EQ(gHeard[4].event.modifiers, 0);
  EXPECT_FALSE(gHeard[4].shiftDown);
  EXPECT_GE(GetKeyState(VK_SHIFT), 0);  // released after the event
  EXPECT_FALSE(run("press 1\n"));
  EXPECT_FALSE(run("press 1 2 hyper\n"));
}

TEST_F(Tools, NamedKeysAreHeldThroughTheKeyboardState) {
  // A key held down stays down for the gestures after it until it is let up.
  for (const auto& [name, vk] : {std::pair{"backspace", VK_BACK}, std::pair{"escape", VK_ESCAPE},
                                 std::pair{"a", static_cast<int>('A')}}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(run(std::string("key ") + name + " down\n"));
    EXPECT_LT(GetKeyState(vk), 0);
    ASSERT_TRUE(run(std::string("key ") + name + " up\n"));
    EXPECT_GE(GetKeyState(vk), 0);
  }
  EXPECT_FALSE(run("key delete-all down\n"));
}

TEST_F(Tools, PenWordsOfAGestureReachTheToolInItsMessage) {
  // Each gesture line and the pen values the probe tool reads from its message.
  const struct {
    const char* line;
    HostPenValues pen;
    double pressure;
  } kCases[] = {
      {"press 10 20", {255, 255, 0, 0, 0}, 1},  // a mouse
      {"drag 11 20 pressure 0.5 wheel 0.25", {128, 64, 0, 0, 0}, 0.5},
      {"drag 12 20 tilt 90 bearing -180 rotation 359", {255, 255, 90, -180, 359}, 1},
      {"drag 13 20 pressure 0 wheel 1 tilt 30.4 bearing 45 rotation 0 shift",
       {0, 255, 30, 45, 0},
       0},
      {"release 14 20 bearing 180", {255, 255, 0, 180, 0}, 1},
      {"drag-to 20 20 steps 2 tilt 10", {255, 255, 10, 0, 0}, 1},
  };
  ASSERT_TRUE(run("tool Probe Tool\n")) << failures;
  for (const auto& c : kCases) {
    gHeard.clear();
    ASSERT_TRUE(run(std::string(c.line) + "\n")) << c.line << ": " << failures;
    ASSERT_FALSE(gHeard.empty()) << c.line;
    for (const Heard& h : gHeard) {
      if (h.selector == hostmsg::kTrackCursor) continue;
      const HostPenValues& p = h.pen;
      EXPECT_EQ((std::vector<int>{p.pressure, p.stylusWheel, p.tilt, p.bearing, p.rotation}),
                (std::vector<int>{c.pen.pressure, c.pen.stylusWheel, c.pen.tilt, c.pen.bearing,
                                  c.pen.rotation}))
          << c.line;
      EXPECT_EQ(h.event.pressure, c.pressure) << c.line;
    }
  }
  // Values beyond their ranges and a word without its value are refused.
  for (const char* bad : {"drag 1 2 pressure 1.5", "drag 1 2 wheel -0.1", "drag 1 2 tilt 91",
                          "drag 1 2 bearing 181", "drag 1 2 rotation 360", "drag 1 2 tilt"})
    EXPECT_FALSE(run(std::string(bad) + "\n")) << bad;
}

TEST_F(Tools, ADragAlongALineTheToolsOptionsAndTheUndoTextOfAGesture) {
  ASSERT_TRUE(
      run("tool Probe Tool\n"
          "press 100 150\n"
          "drag-to 120 150 steps 4 shift\n"
          "drag-to 120 110\n"
          "release 120 110\n"
          "tool-options\n"))
      << failures;
  std::vector<HostRealPoint> drags;
  for (const auto& h : gHeard)
    if (h.selector == hostmsg::kMouseDrag) {
      drags.push_back(h.cursor);
      EXPECT_EQ(h.event.modifiers, drags.size() <= 4 ? kHostShiftKey : 0);
    }
  ASSERT_EQ(drags.size(), 5u);
  const double xs[] = {105, 110, 115, 120, 120}, ys[] = {150, 150, 150, 150, 110};
  for (size_t i = 0; i < drags.size(); ++i) {
    EXPECT_EQ(drags[i].h, xs[i]);
    EXPECT_EQ(drags[i].v, ys[i]);
  }
  EXPECT_EQ(gHeard.back().selector, hostmsg::kEditOptions);
  // The probe's release names no undo step.
  EXPECT_FALSE(run("expect-undo-text Undo Apply QX Offset\n"));
  EXPECT_FALSE(run("drag-to 1\n"));
  EXPECT_FALSE(run("drag-to 1 2 steps 0\n"));
}

TEST_F(Tools, ToolboxNumbersHostToolsByNameAndTheInfoPanel) {
  int32_t n = 0;
  ASSERT_EQ(toolbox->GetCurrentToolNumber(&n), 0);
  EXPECT_EQ(n, -1);
  HostToolHandle pen = nullptr, probe = nullptr;
  ASSERT_EQ(tools->GetToolHandleFromName("Pen Tool", &pen), 0);
  ASSERT_EQ(tools->GetToolHandleFromName(kToolProbeTool, &probe), 0);
  EXPECT_EQ(tools->GetToolHandleFromName("No Such Tool", &pen), hosterr::kNotFound);
  ASSERT_EQ(tools->SetSelectedToolByName(kToolProbeTool), 0);
  ASSERT_EQ(toolbox->GetCurrentToolNumber(&n), 0);
  EXPECT_EQ(n, 0);
  // Undeclared variables are refused; declared ones show.
  const int32_t bad[] = {kHostInfoAngle, -1};
  const double v = 7;
  const void* values[] = {&v, &v};
  EXPECT_EQ(tools->SetToolInfoVarValues(bad, values), hosterr::kBadParameter);
  const int32_t good[] = {kHostInfoDocY, -1};
  ASSERT_EQ(tools->SetToolInfoVarValues(good, values), 0);
  EXPECT_EQ(qxhost::app::infoPanel().at(kHostInfoDocY), 7);
  // The host's own selection tool by number: the probe is told it is deselected.
  gHeard.clear();
  ASSERT_EQ(toolbox->SetCurrentToolByNumber(kHostOwnToolNumber), 0);
  ASSERT_EQ(gHeard.size(), 1u);
  EXPECT_EQ(gHeard[0].selector, "AI Deselect");
  EXPECT_TRUE(qxhost::app::infoPanel().empty());
  ASSERT_EQ(toolbox->GetCurrentToolNumber(&n), 0);
  EXPECT_EQ(n, kHostOwnToolNumber);
  const char* name = nullptr;
  ASSERT_EQ(tools->GetToolTitle(qxhost::app::selectedTool(), &name), 0);
  EXPECT_STREQ(name, "Selection Tool");
  EXPECT_EQ(toolbox->SetCurrentToolByNumber(57), hosterr::kBadParameter);
  // Gestures with a host tool reach no module.
  gHeard.clear();
  EXPECT_TRUE(run("press 1 2\nexpect-result '!MSG'\n"));
  EXPECT_TRUE(gHeard.empty());
  ASSERT_EQ(toolbox->CountToolboxTools(&n), 0);
  EXPECT_EQ(n, 1);
}

TEST_F(Tools, TheHostsSelectionToolsAreSelectedByTheirNames) {
  ASSERT_EQ(tools->SetSelectedToolByName(kToolProbeTool), 0);
  // Each name a module selects and the toolbox number and title it leads to.
  const struct {
    const char* name;
    int32_t number;
    const char* title;
  } kCases[] = {{"Adobe Direct Select Tool", kHostOwnToolNumber + 1, "Direct Selection Tool"},
                {"Adobe Select Tool", kHostOwnToolNumber, "Selection Tool"},
                {"Direct Selection Tool", kHostOwnToolNumber + 1, "Direct Selection Tool"}};
  for (const auto& c : kCases) {
    gHeard.clear();
    ASSERT_EQ(tools->SetSelectedToolByName(c.name), 0) << c.name;
    int32_t n = -1;
    ASSERT_EQ(toolbox->GetCurrentToolNumber(&n), 0);
    EXPECT_EQ(n, c.number) << c.name;
    HostToolHandle selected = nullptr, byName = nullptr;
    ASSERT_EQ(tools->GetSelectedTool(&selected), 0);
    ASSERT_EQ(tools->GetToolHandleFromName(c.name, &byName), 0);
    EXPECT_EQ(selected, byName);
    const char* title = nullptr;
    ASSERT_EQ(tools->GetToolTitle(selected, &title), 0);
    EXPECT_STREQ(title, c.title);
    const char* name = nullptr;
    ASSERT_EQ(tools->GetToolName(selected, &name), 0);
    EXPECT_EQ(std::string(name).rfind("Adobe ", 0), 0u) << name;
  }
  // Only the first change left the probe's tool, and the probe was told.
  ASSERT_EQ(tools->SetSelectedToolByName(kToolProbeTool), 0);
  gHeard.clear();
  ASSERT_EQ(tools->SetSelectedToolByName("Adobe Select Tool"), 0);
  ASSERT_EQ(gHeard.size(), 1u);
  EXPECT_EQ(gHeard[0].selector, "AI Deselect");
  EXPECT_EQ(tools->SetSelectedToolByName("Adobe Lasso Tool"), hosterr::kNotFound);
}

TEST_F(Tools, HitTestsThroughTheSuite) {
  const struct {
    HostRealPoint at;
    int32_t request;
    int32_t type;
    int32_t segment;
    HostRealPoint point;
  } cases[] = {
      {{101, 101}, kHostHitAll, kHostHitAnchor, 0, {100, 100}},
      {{150, 99}, kHostHitPathParts, kHostHitSegment, 1, {150, 100}},
      {{99, 150}, kHostHitAny, kHostHitSegment, 0, {100, 150}},  // the closing segment
      {{150, 150}, kHostHitAll, kHostHitFill, 0, {150, 150}},
      {{150, 150}, kHostHitPathParts, kHostHitNothing, 0, {0, 0}},  // no fills asked
      {{300, 300}, kHostHitAll, kHostHitNothing, 0, {0, 0}},
  };
  for (const auto& c : cases) {
    HostHitRef h = nullptr;
    ASSERT_EQ(hits->HitTest(nullptr, &c.at, c.request, &h), 0);
    HostBool isHit = 0;
    int32_t type = 0;
    ASSERT_EQ(hits->IsHit(h, &isHit), 0);
    ASSERT_EQ(hits->GetType(h, &type), 0);
    EXPECT_EQ(type, c.type) << c.at.h << " " << c.at.v;
    EXPECT_EQ(isHit != 0, c.type != kHostHitNothing);
    if (isHit) {
      HostArtHandle art = nullptr;
      HostRealPoint p{};
      int32_t seg = -1;
      ASSERT_EQ(hits->GetArt(h, &art), 0);
      EXPECT_EQ(reinterpret_cast<uintptr_t>(art), square.bits());
      ASSERT_EQ(hits->GetPoint(h, &p), 0);
      EXPECT_NEAR(p.h, c.point.h, 1e-6);
      EXPECT_NEAR(p.v, c.point.v, 1e-6);
      ASSERT_EQ(hits->GetSegment(h, &seg), 0);
      EXPECT_EQ(seg, c.segment);
    }
    ASSERT_EQ(hits->Release(h), 0);
    EXPECT_EQ(hits->Release(h), hosterr::kBadParameter);  // released already
  }
  // The tolerance is in view pixels: at zoom 4, one point is four pixels.
  views::frontView()->zoom = 4;
  HostHitRef h = nullptr;
  const HostRealPoint near{101, 101};
  ASSERT_EQ(hits->HitTestEx(nullptr, &near, 3, kHostHitAll, &h), 0);
  int32_t type = 0;
  ASSERT_EQ(hits->GetType(h, &type), 0);
  EXPECT_EQ(type, kHostHitFill);  // 5.6 pixels from the anchor
  hits->Release(h);
  EXPECT_EQ(hits->HitTest(nullptr, &near, 5, &h), hosterr::kBadParameter);
}

TEST_F(Tools, SnappingOnAndOffGuidesConstraintsAndTheFarPoint) {
  HostBool on = 0;
  ASSERT_EQ(snaps->UseSmartGuides(&on), 0);
  EXPECT_TRUE(on);
  HostRealPoint r{};
  const HostRealPoint nearAnchor{102, 98}, nearEdge{150, 103}, open{300, 300};
  ASSERT_EQ(snaps->Track(nullptr, &nearAnchor, nullptr, "AP v i o", &r), 0);
  EXPECT_EQ(r.h, 100);
  EXPECT_EQ(r.v, 100);
  EXPECT_EQ(qxhost::snap::feedback().kind, 'A');
  ASSERT_EQ(snaps->Track(nullptr, &nearEdge, nullptr, "AP v i o", &r), 0);
  EXPECT_NEAR(r.v, 100, 1e-9);
  ASSERT_EQ(snaps->Track(nullptr, &nearAnchor, nullptr, "P", &r), 0);  // no anchors asked
  EXPECT_NEAR(r.v, 100, 1e-9);
  EXPECT_EQ(qxhost::snap::feedback().kind, 'P');
  HostEvent ctrl{kHostCtrlKey, {0, 0}, 0, 1};
  ASSERT_EQ(snaps->Track(nullptr, &nearAnchor, &ctrl, "AP", &r), 0);
  EXPECT_EQ(r.h, 102);
  // A custom constraint: the 45-degree line through the origin.
  const HostSnapConstraint diag{{0, 0}, 3.14159265358979323846 / 4};
  ASSERT_EQ(snaps->SetCustom(&diag, 1), 0);
  const HostRealPoint nearDiag{301, 299};
  ASSERT_EQ(snaps->Track(nullptr, &nearDiag, nullptr, "A", &r), 0);
  EXPECT_NEAR(r.h, 300, 1e-9);
  EXPECT_NEAR(r.v, 300, 1e-9);
  EXPECT_EQ(qxhost::snap::feedback().kind, 'C');
  ASSERT_EQ(snaps->ClearCustom(), 0);
  // The far point clears the feedback.
  const HostRealPoint far{kHostSnapFarPoint, kHostSnapFarPoint};
  ASSERT_EQ(snaps->Track(nullptr, &far, nullptr, "AP", &r), 0);
  EXPECT_EQ(r.h, kHostSnapFarPoint);
  EXPECT_EQ(qxhost::snap::feedback().kind, 0);
  // Guides and smart guides off, from a scenario.
  EXPECT_TRUE(
      run("guide v 300\nexpect-snap 302 250 300 250\nexpect-snap 102 98 100 100\n"
          "smart-guides off\nexpect-snap 102 98 102 98\n"));
  ASSERT_EQ(snaps->Track(nullptr, &open, nullptr, "APG", &r), 0);
  EXPECT_EQ(r.h, 300);
  EXPECT_EQ(snaps->Track(nullptr, &open, nullptr, "APG", nullptr), hosterr::kBadParameter);
}

TEST_F(Tools, SnappingFollowsTheHostsToleranceConstrainAngleAndTheKindsAsked) {
  const HostPreferenceSuite* prefs = nullptr;
  acquire(kHostPreferenceSuite, kHostPreferenceSuiteVersion, prefs);
  // (103, 104) is 5 points from the square's corner (100, 100): 5 x zoom view pixels.
  const HostRealPoint offCorner{103, 104};
  struct ToleranceCase {
    int32_t pixels;
    double zoom;
    bool snaps;  // 5 x zoom <= pixels
  };
  const ToleranceCase tolerances[] = {{3, 1, false}, {5, 1, true},  {8, 1, true},
                                      {8, 2, false}, {10, 2, true}, {3, 0.5, true}};
  for (const ToleranceCase& c : tolerances) {
    SCOPED_TRACE(testing::Message() << c.pixels << " px at zoom " << c.zoom);
    ASSERT_EQ(prefs->PutIntegerPreference(nullptr, "snappingTolerance", c.pixels), 0);
    views::frontView()->zoom = c.zoom;
    HostRealPoint r{};
    ASSERT_EQ(snaps->Track(nullptr, &offCorner, nullptr, "A", &r), 0);
    EXPECT_EQ(r.h, c.snaps ? 100 : offCorner.h);
    EXPECT_EQ(r.v, c.snaps ? 100 : offCorner.v);
  }
  views::frontView()->zoom = 1;
  ASSERT_EQ(prefs->PutIntegerPreference(nullptr, "snappingTolerance", 4), 0);

  // The kinds: the square's centre is a bounds point ('B'), (150, 100) the middle of its
  // bottom segment ('M'); a middle wins over the outline through it, anchors over both.
  const SnapCase kinds[] = {
      {"B v i o", {152, 151}, {150, 150}, 'B'},
      {"A v i o", {152, 151}, {152, 151}, 0},
      {"M", {151, 102}, {150, 100}, 'M'},
      {"P", {151, 102}, {151, 100}, 'P'},
      {"PM", {151, 102}, {150, 100}, 'M'},
      {"B", {201, 198}, {200, 200}, 'B'},  // a corner of the bounds
      {"ABM", {102, 101}, {100, 100}, 'A'},
  };
  // An outline's foot is found by iteration: within a millionth of a point.
  expectSnaps(kinds, 1e-6);

  // A custom constraint's angle counts from the constrain angle: the line at 0 through the
  // origin lies at 45 degrees when the constrain angle is 45.
  const HostSnapConstraint level{{0, 0}, 0};
  ASSERT_EQ(snaps->SetCustom(&level, 1), 0);
  const HostRealPoint nearDiagonal{401, 399};
  HostRealPoint r{};
  ASSERT_EQ(snaps->Track(nullptr, &nearDiagonal, nullptr, "", &r), 0);
  EXPECT_EQ(r.v, nearDiagonal.v);  // 399 points from the level line
  ASSERT_EQ(prefs->PutRealPreference(nullptr, "constrain/angle", 45), 0);
  ASSERT_EQ(snaps->Track(nullptr, &nearDiagonal, nullptr, "", &r), 0);
  EXPECT_NEAR(r.h, 400, 1e-9);
  EXPECT_NEAR(r.v, 400, 1e-9);
  EXPECT_EQ(qxhost::snap::feedback().kind, 'C');
}

TEST_F(Tools, SnappingToTangentPointsTheArtboardAlignmentLinesAndTheirCrossings) {
  // Beside the square, an arch from (300, 300) to (400, 300) whose handles rise 100 points
  // straight up: symmetric, so its top is its middle, (300 + 3·300 + 3·400 + 400) / 8 =
  // 350 across and (300 + 3·400 + 3·400 + 300) / 8 = 375 high, where its tangent is level.
  Model& m = Model::current();
  ArtRef arch;
  ASSERT_EQ(m.newArtIn(doc, ArtType::Path, PaintOrder::AboveAll, {}, arch), 0);
  const Segment ends[2] = {{{300, 300}, {300, 300}, {300, 400}, false},
                           {{400, 300}, {400, 400}, {400, 300}, false}};
  ASSERT_EQ(m.setSegmentCount(arch, 2), 0);
  ASSERT_EQ(m.setSegments(arch, 0, 2, ends), 0);
  // The tolerance is 3 view pixels at zoom 1: each cursor is within 3 points of its answer
  // and farther from every other candidate of the kinds asked.
  const SnapCase kinds[] = {
      {"T", {351, 373}, {350, 375}, 'T'},
      {"X v i o", {300, 102}, {300, 100}, 'X'},  // level with the square's bottom anchors
      {"Y", {202, 250}, {200, 250}, 'Y'},  // upright with its right anchors
      {"L", {251, 249}, {250, 250}, 'L'},  // the 45-degree line through (200, 200)
      {"Z", {202, 298}, {200, 300}, 'Z'},  // x of the square's, y of the arch's anchors
      {"XZ", {202, 298}, {200, 300}, 'Z'},  // a crossing wins over the nearer line
      {"F", {398, 302}, {400, 300}, 'F'},  // the artboard's centre
      {"F", {2, 598}, {0, 600}, 'F'},  // and its top left corner
      {"AF", {199, 101}, {200, 100}, 'A'},  // art before the artboard
      {"TXYLZF", {150, 140}, {150, 140}, 0},  // inside the square, off its diagonals
  };
  expectSnaps(kinds, 1e-9);
  // The angle lines turn with the constrain angle. At 30 degrees the line through (100, 100)
  // runs through (100 + 60 cos 30, 100 + 60 sin 30) = (100 + 30√3, 130); the cursor stands
  // 2 points off it along its normal (-sin 30, cos 30), and 7 or more from every line of
  // the angle 0.
  const double root3 = std::sqrt(3.0);
  const HostRealPoint onTheSlope{100 + 30 * root3, 130}, offTheSlope{99 + 30 * root3, 130 + root3};
  HostRealPoint r{};
  ASSERT_EQ(snaps->Track(nullptr, &offTheSlope, nullptr, "L", &r), 0);
  EXPECT_EQ(qxhost::snap::feedback().kind, 0);
  const HostPreferenceSuite* prefs = nullptr;
  acquire(kHostPreferenceSuite, kHostPreferenceSuiteVersion, prefs);
  ASSERT_EQ(prefs->PutRealPreference(nullptr, "constrain/angle", 30), 0);
  ASSERT_EQ(snaps->Track(nullptr, &offTheSlope, nullptr, "L", &r), 0);
  EXPECT_NEAR(r.h, onTheSlope.h, 1e-9);
  EXPECT_NEAR(r.v, onTheSlope.v, 1e-9);
  EXPECT_EQ(qxhost::snap::feedback().kind, 'L');
}

TEST_F(Tools, MenusFollowTheSelectionCommandsRunByNameAndTransformAgainReachesItsModule) {
  // Nothing selected: the host disables the item by itself, without a message to it.
  gHeard.clear();
  EXPECT_TRUE(run("menus\nexpect-menu Probe Auto Item disabled\n")) << failures;
  ASSERT_EQ(gHeard.size(), 1u);  // the item that asked for it
  EXPECT_EQ(gHeard[0].selector, "AI Menu/AI Update");
  // "Select All" by its command number through the menu suite: the item follows.
  const HostCommandManagerSuite* commands = nullptr;
  acquire(HostCommandManagerSuite::kName, HostCommandManagerSuite::kVersion, commands);
  int32_t id = 0;
  ASSERT_EQ(commands->GetCommandIDFromName("Select All", &id), 0);
  const char* name = nullptr;
  ASSERT_EQ(commands->GetCommandName(id, &name), 0);
  EXPECT_STREQ(name, "Select All");
  ASSERT_EQ(qxhost::app::menuSuite().InvokeMenuAction(id), 0);
  uint32_t selected = 0;
  Model::current().userAttrs(square, attr::kSelected, selected);
  EXPECT_TRUE(selected);
  EXPECT_TRUE(run("menus\nexpect-menu Probe Auto Item enabled\n")) << failures;
  EXPECT_TRUE(run("command Deselect All\nmenus\nexpect-menu Probe Auto Item disabled\n"))
      << failures;
  EXPECT_EQ(commands->GetCommandIDFromName("No Such Command", &id), hosterr::kNotFound);
  EXPECT_FALSE(run("command No Such Command\n"));
  // A module's item is a command too.
  ASSERT_EQ(commands->GetCommandIDFromName(kToolProbeUpdateItem, &id), 0);
  gHeard.clear();
  ASSERT_EQ(qxhost::app::menuSuite().InvokeMenuAction(id), 0);
  ASSERT_FALSE(gHeard.empty());
  EXPECT_EQ(gHeard.back().selector, "AI Menu/AI Go");
  EXPECT_TRUE(qxhost::commands::boundingBoxShown());
  EXPECT_TRUE(run("command AI Bounding Box Toggle\n"));
  EXPECT_FALSE(qxhost::commands::boundingBoxShown());
  // Transform Again: nobody asked yet; after the tool's release it goes to its module.
  EXPECT_TRUE(run("transform-again\nexpect-result '!MSG'\n")) << failures;
  gHeard.clear();
  EXPECT_TRUE(run("tool Probe Tool\npress 1 1\nrelease 2 2\ncommand Transform Again\n"))
      << failures;
  ASSERT_FALSE(gHeard.empty());
  EXPECT_EQ(gHeard.back().selector, "AI Transform Again/AI Go");
}

TEST_F(Tools, AnActionRecordedAndPlayedBackReachesItsModuleWithTheSameBlock) {
  EXPECT_TRUE(
      run("menu Probe Update Item\nexpect-actions 0\n"  // not recording
          "actions record\nmenu Probe Update Item\nactions stop\n"
          "menu Probe Update Item\nexpect-actions 1\n"))
      << failures;
  gHeard.clear();
  EXPECT_TRUE(run("actions play\nexpect-result 0\n")) << failures;
  ASSERT_EQ(gHeard.size(), 1u);
  EXPECT_EQ(gHeard[0].selector, "Do Action code=7 name=seven");
  // Played by a module with a block that lacks 'code': the action manager's error.
  const HostActionManagerSuite* act = nullptr;
  acquire(HostActionManagerSuite::kName, HostActionManagerSuite::kVersion, act);
  HostActionParamValue block = nullptr;
  ASSERT_EQ(act->NewActionParamValue(&block), 0);
  gHeard.clear();
  EXPECT_EQ(act->PlayActionEvent(kToolProbeAction, 0, block), kHostActionNoKey);
  ASSERT_EQ(gHeard.size(), 1u);
  EXPECT_EQ(gHeard[0].selector, "Do Action error=" + std::to_string(kHostActionNoKey));
  // Keys the event does not declare, or of another type, are not recorded.
  ASSERT_EQ(act->SetReal(block, hostActionCode("code"), 1.5), 0);
  EXPECT_TRUE(run("actions record\n"));
  EXPECT_EQ(act->RecordActionEvent(kToolProbeAction, 0, block), hosterr::kBadParameter);
  EXPECT_EQ(act->RecordActionEvent("no_such_action", 0, nullptr), hosterr::kBadParameter);
  int32_t n = 0;
  EXPECT_EQ(act->GetInteger(block, hostActionCode("code"), &n), hosterr::kBadParameter);
  ASSERT_EQ(act->DeleteActionParamValue(block), 0);
  EXPECT_EQ(act->DeleteActionParamValue(block), hosterr::kBadParameter);
}

// A value is shown in the recorded step until it is hidden, setting it again keeps its
// visibility, and the recording keeps the hidden keys.
TEST_F(Tools, AValueHiddenInABlockStaysHiddenThroughSettingAndRecording) {
  const HostActionManagerSuite* act = nullptr;
  acquire(HostActionManagerSuite::kName, HostActionManagerSuite::kVersion, act);
  HostActionParamValue block = nullptr;
  ASSERT_EQ(act->NewActionParamValue(&block), 0);
  const uint32_t frac = hostActionCode("frac"), mode = hostActionCode("mode"),
                 none = hostActionCode("none");
  ASSERT_EQ(act->SetUnitReal(block, frac, kHostUnitPercent, 25), 0);
  ASSERT_EQ(act->SetInteger(block, mode, 3), 0);
  HostBool shown = 7;
  ASSERT_EQ(act->GetValueVisible(block, frac, &shown), 0);
  EXPECT_EQ(shown, 1);
  ASSERT_EQ(act->SetValueVisible(block, frac, 0), 0);
  ASSERT_EQ(act->SetUnitReal(block, frac, kHostUnitPercent, 50), 0);
  ASSERT_EQ(act->GetValueVisible(block, frac, &shown), 0);
  EXPECT_EQ(shown, 0);
  ASSERT_EQ(act->GetValueVisible(block, mode, &shown), 0);
  EXPECT_EQ(shown, 1);
  // A key the block lacks, no output or no block: refused, nothing changes.
  shown = 7;
  EXPECT_EQ(act->SetValueVisible(block, none, 0), kHostActionNoKey);
  EXPECT_EQ(act->GetValueVisible(block, none, &shown), kHostActionNoKey);
  EXPECT_EQ(shown, 7);
  EXPECT_EQ(act->GetValueVisible(block, frac, nullptr), hosterr::kBadParameter);
  EXPECT_EQ(act->SetValueVisible(nullptr, frac, 1), hosterr::kBadParameter);
  ASSERT_TRUE(run("actions clear\nactions record\n"));
  ASSERT_EQ(act->RecordActionEvent(kHostLockGuideEvent, 0, block), 0);
  ASSERT_EQ(act->SetValueVisible(block, frac, 1), 0);  // the recorded copy keeps its own
  ASSERT_EQ(act->SetValueVisible(block, mode, 0), 0);
  ASSERT_EQ(act->RecordActionEvent(kHostLockGuideEvent, 0, block), 0);
  ASSERT_TRUE(run("actions stop\n"));
  const auto rec = qxhost::actions::recorded();
  ASSERT_EQ(rec.size(), 2u);
  EXPECT_EQ(rec[0].hiddenKeys, std::vector<uint32_t>{frac});
  EXPECT_EQ(rec[1].hiddenKeys, std::vector<uint32_t>{mode});
  ASSERT_TRUE(run("actions clear\n"));
  ASSERT_EQ(act->DeleteActionParamValue(block), 0);
}

// An event of the user's saved action set joins the recorded ones with its values read
// as the keys' declared types, and plays back like a recorded one; keys the event does not
// declare, values of the wrong form and unknown events are refused.
TEST_F(Tools, ASavedActionJoinsTheRecordedOnesAndPlaysBack) {
  ASSERT_TRUE(
      run("actions clear\nactions add probe_action | code=12 | name=twelve and more\n"
          "expect-actions 1\n"))
      << failures;
  gHeard.clear();
  EXPECT_TRUE(run("actions play\nexpect-result 0\n")) << failures;
  ASSERT_EQ(gHeard.size(), 1u);
  EXPECT_EQ(gHeard[0].selector, "Do Action code=12 name=twelve and more");
  for (const char* bad :
       {"actions add no_such_action | code=1", "actions add probe_action | code=x",
        "actions add probe_action | cods=1", "actions add probe_action | code"}) {
    failures.clear();
    EXPECT_FALSE(run(std::string(bad) + "\n")) << bad;
  }
  EXPECT_TRUE(run("expect-actions 1\n")) << failures;
}

// A unit real of a saved action is a number with its unit ("%", "px", "deg" or none);
// anything else is refused.
TEST_F(Tools, ASavedActionTakesUnitRealsWithTheirUnits) {
  const HostActionManagerSuite* act = nullptr;
  acquire(HostActionManagerSuite::kName, HostActionManagerSuite::kVersion, act);
  HostActionParamType type = nullptr;
  ASSERT_EQ(act->NewActionParamType(&type), 0);
  ASSERT_EQ(act->SetTypeKey(type, hostActionCode("frac"), "Fraction: ", kHostActionUnitReal, 1), 0);
  const qxhost::Module* probe = host.modules().front();
  ASSERT_EQ(act->RegisterActionEvent("unit_probe", "Unit Probe", 1, 0, nullptr, probe->ref, nullptr,
                                     type),
            0);
  act->DeleteActionParamType(type);
  ASSERT_TRUE(run("actions clear\n")) << failures;
  for (const char* good : {"50%", "12.5px", "-45deg", "3"}) {
    failures.clear();
    EXPECT_TRUE(run(std::string("actions add unit_probe | frac=") + good + "\n"))
        << good << failures;
  }
  for (const char* bad : {"50 %", "12pt", "px", ""}) {
    failures.clear();
    EXPECT_FALSE(run(std::string("actions add unit_probe | frac=") + bad + "\n")) << bad;
  }
  EXPECT_TRUE(run("expect-actions 4\nactions clear\n")) << failures;
}

// Raw bytes of a saved action are hexadecimal pairs; a played step hands them over as they
// were written.
TEST_F(Tools, ASavedActionTakesRawBytesAsHexadecimalPairs) {
  const HostActionManagerSuite* act = nullptr;
  acquire(HostActionManagerSuite::kName, HostActionManagerSuite::kVersion, act);
  HostActionParamType type = nullptr;
  ASSERT_EQ(act->NewActionParamType(&type), 0);
  ASSERT_EQ(act->SetTypeKey(type, hostActionCode("blob"), "Bytes: ", kHostActionRawData, 1), 0);
  const qxhost::Module* probe = host.modules().front();
  ASSERT_EQ(
      act->RegisterActionEvent("raw_probe", "Raw Probe", 1, 0, nullptr, probe->ref, nullptr, type),
      0);
  act->DeleteActionParamType(type);
  ASSERT_TRUE(run("actions clear\nactions add raw_probe | blob=00ff7A10\n")) << failures;
  gHeard.clear();
  EXPECT_TRUE(run("actions play\n")) << failures;
  ASSERT_EQ(gHeard.size(), 1u);
  EXPECT_EQ(gHeard[0].selector,
            "Do Action error=" + std::to_string(kHostActionNoKey) + " blob=00ff7a10");
  for (const char* bad : {"0", "0g", "abc", "zz00"}) {
    failures.clear();
    EXPECT_FALSE(run(std::string("actions add raw_probe | blob=") + bad + "\n")) << bad;
  }
  EXPECT_TRUE(run("expect-actions 1\nactions clear\n")) << failures;
}

TEST_F(Tools, ParameterBlocksHoldUnitRealsChoicesAndRawBytesWithTheirTypes) {
  const HostActionManagerSuite* act = nullptr;
  acquire(HostActionManagerSuite::kName, HostActionManagerSuite::kVersion, act);
  HostActionParamValue block = nullptr;
  ASSERT_EQ(act->NewActionParamValue(&block), 0);
  const uint32_t dist = hostActionCode("dist"), mode = hostActionCode("mode"),
                 blob = hostActionCode("blob"), real = hostActionCode("real"),
                 none = hostActionCode("none");
  ASSERT_EQ(act->SetUnitReal(block, dist, kHostUnitPixels, 12.5), 0);
  ASSERT_EQ(act->SetEnumerated(block, mode, "Outside", 2), 0);
  const uint8_t bytes[5] = {0, 1, 254, 255, 7};
  ASSERT_EQ(act->SetRawData(block, blob, sizeof bytes, bytes), 0);
  ASSERT_EQ(act->SetReal(block, real, 0.25), 0);
  // Each key's type, and 0 for a key the block lacks.
  const struct {
    uint32_t key, type;
  } kTypes[] = {{dist, kHostActionUnitReal},
                {mode, kHostActionEnumerated},
                {blob, kHostActionRawData},
                {real, kHostActionReal},
                {none, 0}};
  for (const auto& t : kTypes) {
    uint32_t type = 1;
    ASSERT_EQ(act->GetValueType(block, t.key, &type), 0);
    EXPECT_EQ(type, t.type);
  }
  uint32_t unit = 0;
  double v = 0;
  ASSERT_EQ(act->GetUnitReal(block, dist, &unit, &v), 0);
  EXPECT_EQ(unit, kHostUnitPixels);
  EXPECT_EQ(v, 12.5);
  ASSERT_EQ(act->GetReal(block, dist, &v), 0);  // the value without its unit
  EXPECT_EQ(v, 12.5);
  ASSERT_EQ(act->GetUnitReal(block, real, &unit, &v), 0);  // a plain real has no unit
  EXPECT_EQ(unit, kHostUnitNone);
  EXPECT_EQ(v, 0.25);
  const char* name = nullptr;
  int32_t n = 0;
  ASSERT_EQ(act->GetEnumerated(block, mode, &name, &n), 0);
  EXPECT_STREQ(name, "Outside");
  EXPECT_EQ(n, 2);
  uint32_t size = 0;
  ASSERT_EQ(act->GetRawDataSize(block, blob, &size), 0);
  EXPECT_EQ(size, sizeof bytes);
  uint8_t back[8] = {};
  ASSERT_EQ(act->GetRawData(block, blob, sizeof back, back), 0);
  EXPECT_TRUE(std::equal(bytes, bytes + sizeof bytes, back));
  EXPECT_EQ(act->GetRawData(block, blob, 4, back), hosterr::kBadParameter);  // too small
  // Another kind under the key, or no key: refused, the output untouched.
  n = 99;
  EXPECT_EQ(act->GetEnumerated(block, dist, &name, &n), hosterr::kBadParameter);
  EXPECT_EQ(act->GetInteger(block, mode, &n), hosterr::kBadParameter);
  EXPECT_EQ(act->GetRawDataSize(block, mode, &size), hosterr::kBadParameter);
  EXPECT_EQ(act->GetUnitReal(block, blob, &unit, &v), hosterr::kBadParameter);
  EXPECT_EQ(act->GetRawDataSize(block, none, &size), kHostActionNoKey);
  EXPECT_EQ(act->GetEnumerated(block, none, &name, &n), kHostActionNoKey);
  EXPECT_EQ(n, 99);
  // An empty block of bytes is a value too.
  ASSERT_EQ(act->SetRawData(block, blob, 0, nullptr), 0);
  ASSERT_EQ(act->GetRawDataSize(block, blob, &size), 0);
  EXPECT_EQ(size, 0u);
  ASSERT_EQ(act->DeleteActionParamValue(block), 0);
  uint32_t type = 0;
  EXPECT_EQ(act->GetValueType(block, dist, &type), hosterr::kBadParameter);  // gone
  // A module's event may declare keys of the new types.
  HostActionParamType ptype = nullptr;
  ASSERT_EQ(act->NewActionParamType(&ptype), 0);
  for (uint32_t t : {kHostActionUnitReal, kHostActionEnumerated, kHostActionRawData})
    EXPECT_EQ(act->SetTypeKey(ptype, t, nullptr, t, 0), 0);
  EXPECT_EQ(act->SetTypeKey(ptype, dist, nullptr, hostActionCode("what"), 0),
            hosterr::kBadParameter);
  ASSERT_EQ(act->DeleteActionParamType(ptype), 0);
}

TEST_F(Tools, TheHostsLockGuideEventPlayedThroughTheActionManagerLocksTheGuides) {
  const HostActionManagerSuite* act = nullptr;
  const HostPreferenceSuite* prefs = nullptr;
  acquire(HostActionManagerSuite::kName, HostActionManagerSuite::kVersion, act);
  acquire(kHostPreferenceSuite, kHostPreferenceSuiteVersion, prefs);
  auto editable = [&] {
    HostBool on = 2;
    EXPECT_EQ(prefs->GetBooleanPreference(nullptr, "editableGuides", &on), 0);
    return on;
  };
  ASSERT_EQ(editable(), 1);  // the host starts with guides unlocked
  HostActionParamValue block = nullptr;
  ASSERT_EQ(act->NewActionParamValue(&block), 0);
  // Each 'lock' value played and whether the guides can be edited after it.
  const struct {
    int lock;  // -1: the key left out
    HostBool editable;
  } kCases[] = {{1, 0}, {0, 1}, {-1, 0}, {0, 1}};
  for (const auto& c : kCases) {
    ASSERT_EQ(act->DeleteActionParamValue(block), 0);
    ASSERT_EQ(act->NewActionParamValue(&block), 0);
    if (c.lock >= 0) ASSERT_EQ(act->SetBoolean(block, kHostLockGuideKey, c.lock), 0);
    ASSERT_EQ(act->PlayActionEvent(kHostLockGuideEvent, 0, block), 0) << c.lock;
    EXPECT_EQ(editable(), c.editable) << c.lock;
  }
  // 'lock' of another type changes nothing.
  ASSERT_EQ(act->SetInteger(block, kHostLockGuideKey, 1), 0);
  EXPECT_EQ(act->PlayActionEvent(kHostLockGuideEvent, 0, block), hosterr::kBadParameter);
  EXPECT_EQ(editable(), 1);
  // Recorded by a module and played back with the recording: locked again.
  ASSERT_EQ(act->SetBoolean(block, kHostLockGuideKey, 1), 0);
  ASSERT_TRUE(run("actions clear\nactions record\n"));
  ASSERT_EQ(act->RecordActionEvent(kHostLockGuideEvent, 0, block), 0);
  ASSERT_TRUE(run("actions stop\nexpect-actions 1\nactions play\nexpect-result 0\n")) << failures;
  EXPECT_EQ(editable(), 0);
  ASSERT_EQ(act->DeleteActionParamValue(block), 0);
  // No module may register an event of the host's name.
  EXPECT_EQ(act->RegisterActionEvent(kHostLockGuideEvent, "Lock", 1, 0, nullptr,
                                     host.modules().front()->ref, nullptr, nullptr),
            hosterr::kBadParameter);
}

TEST_F(Tools, WorkspacesProgressLocaleAlertsAndTheWebGate) {
  gHeard.clear();
  EXPECT_TRUE(
      run("workspace restore Probe Panel\n"
          "workspace write Probe Panel\nworkspace restore Probe Panel\n"
          "workspace restore Probe Panel | Other\n"))
      << failures;
  std::vector<std::string> restored;
  for (const auto& h : gHeard) restored.push_back(h.selector);
  EXPECT_EQ(restored,
            (std::vector<std::string>{"Restore error=" + std::to_string(hosterr::kNotFound),
                                      "Restore Expansion=5",
                                      "Restore error=" + std::to_string(hosterr::kNotFound)}));

  const HostUserSuite* user = nullptr;
  acquire(kHostUserSuite, kHostUserSuiteVersion, user);
  const HostUnicodeStringSuite* strings = nullptr;
  acquire(kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion, strings);
  HostUnicodeString text = nullptr;
  ASSERT_EQ(strings->NewFromUTF8("Working", -1, &text), 0);
  user->SetProgressText(text);
  user->UpdateProgress(3, 10);
  EXPECT_EQ(qxhost::services::progress().text, "Working");
  EXPECT_EQ(qxhost::services::progress().current, 3);
  EXPECT_FALSE(user->Cancel());
  EXPECT_TRUE(run("cancel-progress\n"));
  EXPECT_TRUE(user->Cancel());
  user->CloseProgress();
  EXPECT_FALSE(user->Cancel());
  EXPECT_FALSE(qxhost::services::progress().shown);

  // Numbers as the locale writes them, with the precision asked for.
  const struct {
    const char* separator;
    double value;
    int16_t precision;
    std::u16string text;
  } numbers[] = {{".", 1.75, 2, u"1.75"},
                 {",", 1.75, 2, u"1,75"},
                 {",", -0.001, 2, u"0,00"},
                 {".", 2.5, 0, u"2"},
                 {".", 1234.5678, 3, u"1234.568"}};
  for (const auto& n : numbers) {
    ASSERT_TRUE(run(std::string("locale ") + n.separator + "\n"));
    ASSERT_EQ(user->RealToString(n.value, n.precision, text), 0);
    EXPECT_EQ(qxhost::app::unicodeText(text), n.text) << n.value;
  }
  ASSERT_EQ(user->RealToDistance(72, 1, text), 0);
  EXPECT_EQ(qxhost::app::unicodeText(text), u"72.0 pt");
  EXPECT_EQ(user->RealToString(1, 11, text), hosterr::kBadParameter);
  strings->Dispose(text);

  // Question alerts answer as scripted, then the default.
  EXPECT_TRUE(run("alert-answers 2 0\n"));
  EXPECT_EQ(user->QuestionAlert(u"Replace?"), 2);
  EXPECT_EQ(user->QuestionAlert(u"Replace?"), 0);
  EXPECT_EQ(user->QuestionAlert(u"Replace?"), 1);

  // The web gate: closed, only web addresses, open from a scenario.
  const HostURLSuite* url = nullptr;
  acquire(HostURLSuite::kName, HostURLSuite::kVersion, url);
  EXPECT_EQ(url->OpenURL("https://example.invalid/"), kHostWebAccessDenied);
  EXPECT_TRUE(run("web-access on\n"));
  EXPECT_EQ(url->IsWebAccessAllowed(), 1);
  EXPECT_EQ(url->OpenURL("file:///etc/passwd"), hosterr::kBadParameter);
  EXPECT_EQ(url->OpenURL("HTTPS://example.invalid/"), 0);
  EXPECT_TRUE(run("expect-url HTTPS://example.invalid/\n")) << failures;
  EXPECT_FALSE(run("expect-url file:///etc/passwd\n"));
}

}  // namespace
}  // namespace qxtest
