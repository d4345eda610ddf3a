// The Block Shadow tool driven by gestures: the readout, scale and gap steps, the drag of a
// standard shadow, Escape, the vanishing-point handles with Shift+Alt gathering and linked
// vanishing points, and detaching.
#include <gtest/gtest.h>

#include <map>

#include "ToolFixture.h"
#include "plugin_base/ArtQueries.h"
#include "vestora/offset/tools/BlockShadowTool.h"

namespace vestora {
namespace {

// Plays mouse and key gestures to the tool and checks the panel record, the stored shadows, the
// labels and the undo text. The effect's storage is replaced by the map from art to shadow
// records, which the tool reaches only through the functions in links. A gesture runs as select,
// trackCursor, mouseDown, mouseDrag and release; the press takes up the target that the tracking
// found, and the release writes the result. The tool works on the fixture's panel record, so the
// tests read a drag's outcome there. Where a test replaces a function in links, it builds the tool
// anew.
class BlockShadowToolTest : public qxtest::ToolTest {
 protected:
  void SetUp() override {
    ToolTest::SetUp();
    // The map is asked with count before it is indexed, because operator[] would insert an empty
    // list and the detach test takes an entry as proof that the effect is still there.
    links.countInstances = [this](HostArtHandle a) {
      return static_cast<int32_t>(instances.count(a) ? instances[a].size() : 0);
    };
    links.readInstances = [this](HostArtHandle a) {
      return instances.count(a) ? instances[a] : std::vector<BlockShadowParams>{};
    };
    // An index outside the list throws from at(), so a write to a shadow that does not exist fails
    // the test instead of growing the list.
    links.writeInstance = [this](HostArtHandle a, int32_t i, const BlockShadowParams& p) {
      instances[a].at(static_cast<size_t>(i)) = p;
      touch(a);
    };
    links.addInstance = [this](HostArtHandle a, const BlockShadowParams& p) {
      instances[a].push_back(p);
      touch(a);
    };
    // The key VPX sets the horizontal value and any other key the vertical one. The art's note is
    // left alone here, unlike in the two functions that store a whole record.
    links.setRealParam = [this](HostArtHandle a, int32_t i, const char* key, double v) {
      BlockShadowParams& p = instances[a].at(static_cast<size_t>(i));
      (std::string(key) == "VPX" ? p.vpX : p.vpY) = v;
    };
    // Removing the effect drops the whole entry, however many shadows the art had.
    links.removeEffect = [this](HostArtHandle a) { instances.erase(a); };
    links.refreshPanel = [] {};
    links.resetPanelToDefaults = [this] { panel = BlockShadowParams(); };
    tool = std::make_unique<BlockShadowTool>(context, panel, prefs, links);
    prefs.previewType = 2;  // the fast outline: only moves the art's outline
  }
  // The map is not part of the document, so a note is written on the art to give the undo context
  // a real change to record. The string made here is disposed here.
  void touch(HostArtHandle a) {
    HostUnicodeString s = nullptr;
    sAIUnicodeString->NewFromUTF8("shadow", -1, &s);
    sAIArt->SetNote(a, s);
    sAIUnicodeString->Dispose(s);
  }
  void target(HostArtHandle a) {
    // The same bits are given as mask and as value, so both attributes are switched on and the
    // others stay as they were.
    sAIArt->SetArtUserAttr(a, hostart::kSelected | hostart::kTargeted,
                           hostart::kSelected | hostart::kTargeted);
  }
  BlockShadowParams fixedAt(double x, double y) {
    BlockShadowParams p;
    p.fixedVP = 1;
    p.vpX = x;
    p.vpY = y;
    return p;
  }
  // The mouse-up runs inside its own undo context, so that undoText afterwards names what this
  // release did.
  void release(double x, double y, int32_t modifiers = 0) {
    qxhost::undo::beginContext();
    tool->mouseUp(at(x, y, modifiers));
    qxhost::undo::endContext();
  }
  // Converts a document point to the form in which shadow records keep it, for comparison with
  // stored vanishing points.
  GeomPoint stored(double x, double y) {
    HostRealPoint soft{x, y}, hard{};
    context.suites.hardSoft->HardenPoint(&soft, &hard);
    return {hard.h, hard.v};
  }
  size_t pathCount() {
    HostArtSet set = nullptr;
    size_t count = 0;
    pluginbase::collectAllPaths(set, count);
    sAIArtSet->DisposeArtSet(&set);
    return count;
  }

  BlockShadowParams panel;
  BlockShadowToolPreferences prefs;
  BlockShadowEffectLinks links;
  // Declared after the records it works on, so it is destroyed before them.
  std::unique_ptr<BlockShadowTool> tool;
  std::map<HostArtHandle, std::vector<BlockShadowParams>> instances;
};

TEST_F(BlockShadowToolTest, ReadoutTexts) {
  struct Case {
    double length, angle, scale;
    const char* text;
  };
  // The scale is left out at 100 percent and shown to a fraction otherwise: 1.255 gives 125.5%.
  // The space after \xB0 matters, since a hex escape swallows the hex digits that follow it.
  const Case cases[] = {
      {72, -45, 0.8, "L: 72 pt  A: -45\xB0  S: 80%"},
      {72, -45, 1, "L: 72 pt  A: -45\xB0"},
      {10.5, 12.25, 1.255, "L: 10.5 pt  A: 12.25\xB0  S: 125.5%"},
  };
  for (const Case& c : cases) {
    BlockShadowParams p;
    p.length = c.length;
    p.angle = c.angle;
    p.scale = c.scale;
    tool->buildReadout(p);
    EXPECT_EQ(labelText(view, Label::readout), c.text);
  }
  // A fixed vanishing point shows its ruler coordinates.
  links.documentToRulerPoint = [](double x, double y, double& rx, double& ry) {
    // The conversion is made up so that the text must come from it: 200 becomes 100 and -30
    // becomes 30.
    rx = x / 2;
    ry = -y;
  };
  tool = std::make_unique<BlockShadowTool>(context, panel, prefs, links);
  tool->buildReadout(fixedAt(200, -30));
  EXPECT_EQ(labelText(view, Label::readout), "VP: 100 pt, 30 pt");
}

TEST_F(BlockShadowToolTest, ScaleAndGapStepToMultiplesOfTheStep) {
  panel.scale = 0.975;
  // The first step goes from 0.975 to 0.98, the next multiple of 0.01, and not to 0.985; from
  // there on each step is a full 0.01.
  for (double want : {0.98, 0.99, 1.0, 1.01, 1.02}) {
    tool->stepScale(true);
    EXPECT_NEAR(panel.scale, want, 1e-12);
  }
  struct Case {
    double from;
    int32_t step;
    bool up;
    double low, high, to;
  };
  // The step is in hundredths, so 10 means 0.1. A value between multiples goes to the next one,
  // 0.25 to 0.3, while a value on a multiple moves a whole step, 0.5 down to 0.25 with step 25.
  // The limits cut the result: 1 stays 1 instead of reaching 1.1.
  const Case cases[] = {
      {0.25, 10, true, 0, 1, 0.3},  {0.3, 10, true, 0, 1, 0.4},   {0.95, 10, true, 0, 1, 1},
      {1, 10, true, 0, 1, 1},       {0.03, 5, false, 0, 1, 0},    {99.995, 1, true, 0, 100, 100},
      {0.5, 25, false, 0, 1, 0.25}, {0.51, 25, false, 0, 1, 0.5},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(stepFraction(c.from, c.step, c.up, c.low, c.high), c.to, 1e-12) << c.from;
}

TEST_F(BlockShadowToolTest, ClickAddsAShadowAndADragSetsLengthAndAngle) {
  // The square spans 50 to 150 both ways, so (150, 100) is the middle of its right edge.
  HostArtHandle square = newSquare(50, 50, 100);
  tool->select(at(0, 0));
  tool->trackCursor(at(150, 100));
  ASSERT_EQ(tool->hit().target, square);
  EXPECT_EQ(view.keyHints.state, 2);  // over a target, no handles
  EXPECT_EQ(labelText(view, Label::readout), "L: 72 pt  A: -45\xB0");
  tool->mouseDown(at(150, 100));
  // The cursor moves 30 right and 40 down from the press: the length is 50 and the angle
  // atan2(-40, 30), about -53.13 degrees.
  tool->mouseDrag(at(180, 60));
  EXPECT_EQ(view.keyHints.state, 1);  // dragging a standard shadow
  // The hit point lies on the edge within the curve search's precision.
  EXPECT_NEAR(panel.length, 50, 1e-3);
  EXPECT_NEAR(panel.angle, -53.13010235415598, 1e-3);
  // Shift: the direction snaps to a multiple of 45 degrees and the length is projected on it.
  tool->mouseDrag(at(180, 60, kHostShiftKey));
  EXPECT_NEAR(panel.angle, 315, 1e-9);
  EXPECT_NEAR(panel.length, 35 * std::sqrt(2.0), 1e-3);
  // Alt: the length is rounded to the view's step (5 points at zoom 1).
  tool->mouseDrag(at(183, 58, kHostAltKey));
  EXPECT_NEAR(panel.length, 55, 1e-9);
  // A drag without modifiers brings back the free length and angle, which are what the release
  // should store.
  tool->mouseDrag(at(180, 60));
  EXPECT_FALSE(tool->targets().front().preview.empty());
  release(180, 60);
  ASSERT_EQ(instances[square].size(), 1u);
  EXPECT_NEAR(instances[square][0].angle, -53.13010235415598, 1e-3);
  EXPECT_EQ(undoText(), "Undo Apply QX Block Shadow");

  // Pressing on it loads its shadow; Escape restores the record of the press.
  panel.length = 5;
  tool->trackCursor(at(150, 120));
  EXPECT_TRUE(tool->hit().hasInstance);
  tool->mouseDown(at(150, 120));
  EXPECT_NEAR(panel.length, 50, 1e-3);
  tool->mouseDrag(at(160, 120));
  withKeys({']'}, [] {});
  withKeys({VK_ESCAPE}, [&] { tool->mouseDrag(at(170, 120)); });
  EXPECT_EQ(tool->state(), shadowstate::kCancelled);
  EXPECT_NEAR(panel.length, 5, 1e-12);
  // The release after a cancel writes nothing, so the stored angle is still that of the first
  // drag, and the tool returns to idle.
  release(170, 120);
  EXPECT_NEAR(instances[square][0].angle, -53.13010235415598, 1e-3);
  EXPECT_EQ(tool->state(), shadowstate::kIdle);
}

TEST_F(BlockShadowToolTest, HandlesOfTargetedArtWithAFixedFirstShadow) {
  HostArtHandle a = newSquare(10, 10, 20), b = newSquare(50, 10, 20), c = newSquare(90, 10, 20);
  instances[a] = {fixedAt(100, -300)};
  // Only the second shadow of b has a fixed vanishing point. Handles go by the first shadow, so b
  // gets none.
  instances[b] = {BlockShadowParams(), fixedAt(100, -300)};
  instances[c] = {fixedAt(50, -350)};
  for (HostArtHandle x : {a, b, c}) target(x);
  tool->select(at(0, 0));
  // In the order of the targeted art (the top first).
  ASSERT_EQ(tool->handles().size(), 2u);
  EXPECT_EQ(tool->handles()[0].art, c);
  EXPECT_EQ(tool->handles()[1].art, a);
  EXPECT_EQ(view.keyHints.state, 6);
  // The art already has the handle at index 1, so that handle is updated and its index returned;
  // no third handle appears.
  EXPECT_EQ(tool->updateHandle(a, fixedAt(0, 0)), 1);
  EXPECT_EQ(tool->handles().size(), 2u);
}

// Shift+Alt gathers the handles of the targeted shadows: the release rewrites those
// shadows (and, with linked vanishing points, those that shared a gathered point), never
// every fixed vanishing point of the document.
TEST_F(BlockShadowToolTest, GatheredHandlesRewriteOnlyTheirShadows) {
  for (bool link : {false, true}) {
    // Each pass starts with a new document. The old handles are keys of the map, so the map is
    // emptied with it, and the tool is built again further down.
    qxhost::doc::Model::current().clear();
    openDocument("gather", 400, 400);
    qxshared::invalidateView(view);
    instances.clear();
    prefs.linkVanishingPoints = link;
    HostArtHandle a = newSquare(10, 10, 20), b = newSquare(50, 10, 20);
    HostArtHandle shared = newSquare(90, 10, 20), other = newSquare(130, 10, 20);
    const GeomPoint va = stored(300, 300), vb = stored(320, 250), vo = stored(20, 380);
    instances[a] = {fixedAt(va.x, va.y)};
    instances[b] = {fixedAt(vb.x, vb.y)};
    // The shared point is the second shadow of its art and lies 0.0005 from a's point on each
    // axis. The art is not targeted, so it has no handle and can move only through the link.
    instances[shared] = {BlockShadowParams(), fixedAt(va.x + 0.0005, va.y - 0.0005)};
    instances[other] = {fixedAt(vo.x, vo.y)};
    target(a);
    target(b);
    tool = std::make_unique<BlockShadowTool>(context, panel, prefs, links);
    tool->select(at(0, 0));
    ASSERT_EQ(tool->handles().size(), 2u);
    tool->trackCursor(at(200, 200));
    // Both modifiers at the press move the two handles together, though the press itself is on
    // neither of them.
    tool->mouseDown(at(200, 200, kHostShiftKey | kHostAltKey));
    EXPECT_TRUE(tool->handlesGathered());
    tool->mouseDrag(at(210, 190));
    EXPECT_EQ(view.keyHints.state, 4);  // dragging a handle
    for (const VanishingPointHandle& h : tool->handles()) {
      EXPECT_NEAR(h.point.x, 210, 1e-9);
      EXPECT_NEAR(h.point.y, 190, 1e-9);
    }
    release(210, 190);
    const GeomPoint want = stored(210, 190);
    for (HostArtHandle x : {a, b}) {
      EXPECT_NEAR(instances[x][0].vpX, want.x, 1e-9);
      EXPECT_NEAR(instances[x][0].vpY, want.y, 1e-9);
    }
    // The comparison is exact: with the link the shared point takes the very value written to the
    // gathered ones, and without it the point keeps its own.
    EXPECT_EQ(instances[shared][1].vpX == want.x, link) << link;
    EXPECT_NEAR(instances[other][0].vpX, vo.x, 1e-12);  // untouched
    EXPECT_NEAR(instances[other][0].vpY, vo.y, 1e-12);
    EXPECT_EQ(undoText(), "Undo Edit QX Block Shadow");
  }
}

TEST_F(BlockShadowToolTest, LinkedVanishingPointsMoveWithTheDraggedShadow) {
  HostArtHandle a = newSquare(10, 10, 40), near = newSquare(70, 10, 20),
                far = newSquare(110, 10, 20);
  instances[a] = {fixedAt(300, -300)};
  // An offset of 0.0009 on each axis still counts as the same vanishing point, while the 0.002 of
  // the next one does not.
  instances[near] = {fixedAt(300.0009, -299.9991)};
  instances[far] = {fixedAt(300.002, -300)};
  tool->select(at(0, 0));
  tool->trackCursor(at(50, 30));
  ASSERT_EQ(tool->hit().target, a);
  tool->mouseDown(at(50, 30));
  // The cursor moves by (10, 5) and the vanishing point by the same amount, from 300 to 310 across
  // and from -300 to -305 in the stored form.
  tool->mouseDrag(at(60, 35));
  EXPECT_EQ(view.keyHints.state, 3);  // dragging a fixed vanishing point
  // The stored form runs y the other way.
  EXPECT_NEAR(panel.vpX, 310, 1e-3);
  EXPECT_NEAR(panel.vpY, -305, 1e-3);
  release(60, 35);
  EXPECT_NEAR(instances[a][0].vpX, panel.vpX, 1e-12);
  EXPECT_NEAR(instances[near][0].vpX, panel.vpX, 1e-12);
  EXPECT_NEAR(instances[near][0].vpY, panel.vpY, 1e-12);
  EXPECT_NEAR(instances[far][0].vpX, 300.002, 1e-12);
}

// Detach: the shadow becomes art below the object and the effect goes only when shadow art
// was produced; a failed expansion leaves the effect and no duplicate behind.
TEST_F(BlockShadowToolTest, DetachRemovesTheEffectOnlyWithShadowArt) {
  HostArtHandle square = newSquare(50, 50, 100);
  instances[square] = {BlockShadowParams()};
  struct Case {
    bool expands;
    bool noted;
    bool effectKept;
    size_t paths;
  };
  // The three cases are no expansion, an expansion without marked shadow art, and one with it. The
  // last leaves a second path in the document, which is not cleared between cases, so it has to
  // come last.
  const Case cases[] = {{false, false, true, 1}, {true, false, true, 1}, {true, true, false, 2}};
  for (const Case& c : cases) {
    // Stands for the host's expansion: it puts a group above the duplicate, fills it with a shadow
    // path and disposes of the duplicate, so the returned group takes its place. The case is
    // captured by value.
    links.expandAppearance = [this, c](HostArtHandle dup) -> HostArtHandle {
      if (!c.expands) return nullptr;
      HostArtHandle group = newArt(hostart::kGroup, dup, hostart::kPlaceAbove);
      HostArtHandle shadow = newSquare(60, 40, 100, group);
      // The note marks which of the expanded art is the shadow; without it the tool finds none and
      // keeps the effect.
      if (c.noted) {
        HostUnicodeString s = nullptr;
        sAIUnicodeString->NewFromUTF8("QXVE1BlockShadow", -1, &s);
        sAIArt->SetNote(shadow, s);
        sAIUnicodeString->Dispose(s);
      }
      sAIArt->DisposeArt(dup);
      return group;
    };
    tool = std::make_unique<BlockShadowTool>(context, panel, prefs, links);
    tool->select(at(0, 0));
    tool->trackCursor(at(150, 100));
    tool->mouseDown(at(150, 100));
    tool->mouseDrag(at(160, 90));
    // The X key switches detaching on during the drag, and the release carries it out.
    withKeys({'X'}, [&] { tool->mouseDrag(at(170, 80)); });
    EXPECT_TRUE(tool->detach());
    EXPECT_EQ(labelText(view, Label::message), "Detach Enabled");
    release(170, 80);
    EXPECT_EQ(instances.count(square) == 1, c.effectKept);
    EXPECT_EQ(pathCount(), c.paths);
    if (!c.effectKept) {
      // The next sibling is the art directly below the square. It must be the shadow, with the
      // marking note taken off again.
      HostArtHandle below = nullptr;
      ASSERT_EQ(sAIArt->GetArtSibling(square, &below), 0);
      ASSERT_NE(below, nullptr);
      EXPECT_FALSE(sAIArt->HasNote(below));
    }
    // Gives the effect back for the next case, whether or not this one removed it.
    instances[square] = {BlockShadowParams()};
  }
}

}  // namespace
}  // namespace vestora

namespace vestora {
namespace {

// A grey fill is a colour like any other: the lookups tell it from "not computed".
TEST_F(BlockShadowToolTest, TextAndSymbolsCastFromTheirOutlinesAndLeaveNoCopies) {
  const auto [text, instance] = newTextAndSymbol();
  const size_t before = artCount();
  // The text outlines to two contours and the symbol's square to one, yet each makes a single
  // casting shape.
  for (auto [art, contours] : {std::pair{text, size_t{2}}, std::pair{instance, size_t{1}}}) {
    BlockShadowHit h;
    h.art = h.target = art;
    const auto index = static_cast<size_t>(tool->buildOutline(h));
    // Building the geometry returns the index of the entry that the outline made, so one piece of
    // art does not get two entries.
    EXPECT_EQ(tool->buildGeometry(h, false), static_cast<int32_t>(index));
    const BlockShadowToolTarget& t = tool->targets()[index];
    EXPECT_EQ(t.outline.size(), contours);
    ASSERT_EQ(t.casting.size(), 1u);
    EXPECT_EQ(t.unionOutline.subpaths.size(), contours);
  }
  // The square's centre, moved with the instance.
  EXPECT_EQ(tool->targets().back().centre.x, 310);
  EXPECT_EQ(tool->targets().back().centre.y, 310);
  // The artwork colour of the Full preview: the characters' fill, the symbol's grey.
  HostColor colour{};
  // The suites are passed here because text and symbols have to be turned into paths before a fill
  // can be read; the plain square of the next test is looked up without them.
  findArtworkShadowColor(text, colour, &context.suites);
  EXPECT_NE(colour.kind, kColorNone);
  findArtworkShadowColor(instance, colour, &context.suites);
  EXPECT_EQ(colour.kind, colorkind::kGray);
  EXPECT_FLOAT_EQ(colour.c.gray, 0.25f);
  EXPECT_EQ(artCount(), before) << "the outlined and expanded copies are gone";
}

TEST_F(BlockShadowToolTest, ArtworkColourOfAGreyFill) {
  HostArtHandle square = newSquare(50, 50, 100);
  HostPathStyle style{};
  HostBool advanced = 0;
  ASSERT_EQ(sAIPathStyle->GetPathStyle(square, &style, &advanced), 0);
  style.fillPaint = 1;
  style.fill.color.kind = colorkind::kGray;
  style.fill.color.c.gray = 0.25;
  ASSERT_EQ(sAIPathStyle->SetPathStyle(square, &style), 0);
  HostColor colour{};
  findArtworkShadowColor(square, colour);
  EXPECT_EQ(colour.kind, colorkind::kGray);
  EXPECT_FLOAT_EQ(colour.c.gray, 0.25f);
  // Without a Block Shadow in its style nothing carries the effect.
  findBlockShadowFillColor(square, nullptr, colour);
  EXPECT_EQ(colour.kind, kColorNotComputed);
  HostArtHandle empty = newPath({{0, 0}, {10, 0}}, false);
  ASSERT_EQ(sAIPathStyle->GetPathStyle(empty, &style, &advanced), 0);
  style.fillPaint = 0;
  style.fill.color.kind = colorkind::kNone;
  ASSERT_EQ(sAIPathStyle->SetPathStyle(empty, &style), 0);
  // A path with no fill was looked at and has no colour, which gives kColorNone; kColorNotComputed
  // is kept for a lookup that found no effect.
  findArtworkShadowColor(empty, colour);
  EXPECT_EQ(colour.kind, kColorNone);
}

}  // namespace
}  // namespace vestora
