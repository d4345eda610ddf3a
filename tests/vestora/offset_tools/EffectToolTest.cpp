// The effect-tool base on its own: a third tool type that gives only what differs (its key
// hints, dialogs and what it forgets on a cancel) gets the shared press, drag, Escape,
// release, keys and target resolution, checked on a headless document.
#include <gtest/gtest.h>

#include <set>

#include "ToolFixture.h"
#include "plugin_base/ArtQueries.h"
#include "vestora/offset/tools/EffectTool.h"

namespace vestora {
namespace {

// Builds a minimal tool on the effect-tool base and drives it through press, drag and release, to
// test what the base does for a derived tool. StampTool turns the drag distance into the record's
// length and passes the rest to the base: saving and restoring the record, key latches, the drag
// state and the choice of target. The fixture supplies the effect's answers through links and
// counts the calls that come back. A press must come before a drag, because the drag measures from
// the point and the art that the press kept.
struct StampParams {
  double length = 10;
  bool operator==(const StampParams&) const = default;
};
struct StampPreferences {
  bool showReadout = true;
  int32_t previewType = 0;
  int32_t annotationColor = 0;
  bool patternEditingWarningDisabled = true;
  bool editExistingMembers = false;
};
// The fixture fills in three of these. The other two stay empty, and calling an empty
// std::function throws std::bad_function_call.
struct StampLinks {
  std::function<int32_t(HostArtHandle)> countInstances;
  std::function<void(HostArtHandle, ArtList&)> effectTargets;
  std::function<void()> refreshPanel;
  std::function<void()> resetPanelToDefaults;
  std::function<void()> showPanel;
};

ADMErr noInit(ADMDialogRef) { return 0; }

// Sets the length to the distance dragged from the press; the release commits on the art
// under the press.
class StampTool : public EffectTool<StampTool, StampParams, StampPreferences, StampLinks> {
 public:
  // The links are taken by value, so changing the fixture's copy later does not reach a tool
  // already built; the lambdas themselves still see the fixture's current fields.
  StampTool(ToolContext& context, StampParams& panel, StampPreferences& preferences,
            StampLinks links)
      : EffectTool(context, panel, preferences, std::move(links)) {}
  static constexpr uint8_t kKeyHints = 77;
  static const qxshared::EffectToolDialogText kDialogText;
  static const ToolDialogLayout kPreferencesDialog, kPatternWarningDialog;

  void select() {
    beginSelect();
    endSelect();
  }
  // The art under the press is handed in by the test, so no hit test is involved. It serves as the
  // hovered art until a cancel forgets it.
  void press(const HostToolMessage& m, HostArtHandle under) {
    beginPress();
    from_ = m.cursor;
    hovered_ = under;
  }
  // The keys are handled first, so they act even when the cursor has not moved. Escape is checked
  // before the length is written; in the other order the drag would overwrite the record just
  // restored.
  void drag(const HostToolMessage& m) {
    latches_.pressed('X');  // a key of the tool's own, latched beside the shared ones
    readoutKey();
    colourKey();
    if (defaultsKey()) ++resets;
    // The base is told whether the cursor has left the press point and whether there is art below
    // it, which decides between no drag, a drag on a target and a drag over nothing.
    startDrag(m.cursor.h != from_.h || m.cursor.v != from_.v, hovered_ != nullptr);
    if (cancelOnEscape() || cancelled_ || !dragging_) return;
    panel_.length = std::hypot(m.cursor.h - from_.h, m.cursor.v - from_.v);
  }
  // The base decides whether anything is committed. endRelease runs in either case, as it brings
  // the tool back to idle after a commit, an empty drag or a cancel.
  void release() {
    if (releaseCommits(hovered_)) {
      committed.push_back(hovered_);
      selectCommitted("Apply Stamp", hovered_, false);
    }
    endRelease();
  }
  EffectTarget targetOf(HostArtHandle hit) const { return resolveEffectTarget(hit); }
  const HostRGBColor& colour() const { return annotationColour(); }

  std::vector<HostArtHandle> committed;
  int forgotten = 0, resets = 0;

 private:
  // The base calls this on a cancel. With the hovered art gone, the release that follows has
  // nothing to commit on.
  void forgetHover() override {
    ++forgotten;
    hovered_ = nullptr;
  }
  HostRealPoint from_{};
  HostArtHandle hovered_ = nullptr;
};

const qxshared::EffectToolDialogText StampTool::kDialogText{"Stamp", nullptr, 0, {}};
const ToolDialogLayout StampTool::kPreferencesDialog{"StampPreferences", 1, noInit};
const ToolDialogLayout StampTool::kPatternWarningDialog{"StampPatternWarning", 2, noInit};

class EffectToolTest : public qxtest::ToolTest {
 protected:
  void SetUp() override {
    ToolTest::SetUp();
    links.countInstances = [this](HostArtHandle a) { return carrying.count(a) ? 1 : 0; };
    links.refreshPanel = [this] { ++refreshes; };
    links.resetPanelToDefaults = [this] {
      panel = StampParams{};
      ++defaults;
    };
    tool = std::make_unique<StampTool>(context, panel, prefs, links);
    square = newSquare(50, 50, 100);
    tool->select();
  }
  // The tool is destroyed before the base fixture is torn down, while what it was built on is
  // still in place.
  void TearDown() override {
    tool.reset();
    ToolTest::TearDown();
  }

  StampParams panel;
  StampPreferences prefs;
  StampLinks links;
  std::set<HostArtHandle> carrying;
  int refreshes = 0, defaults = 0;
  HostArtHandle square = nullptr;
  std::unique_ptr<StampTool> tool;
};

TEST_F(EffectToolTest, ADragSetsTheRecordAndTheReleaseCommitsItOnce) {
  EXPECT_TRUE(tool->active());
  EXPECT_EQ(tool->state(), toolstate::kIdle);
  EXPECT_EQ(view.keyHints.tool, 77) << "the tool's own key-hint number";
  tool->press(at(100, 100), square);
  EXPECT_EQ(tool->phase(), toolphase::kPressed);
  tool->drag(at(100, 100));  // not moved: no drag yet
  EXPECT_EQ(tool->phase(), toolphase::kPressed);
  // The offset of (3, 4) gives a length of exactly 5, and the first real movement turns the press
  // into a drag.
  tool->drag(at(103, 104));
  EXPECT_EQ(tool->state(), toolstate::kDragTarget);
  EXPECT_EQ(tool->phase(), toolphase::kDragging);
  EXPECT_DOUBLE_EQ(panel.length, 5);  // a 3-4-5 triangle
  qxhost::undo::beginContext();
  tool->release();
  qxhost::undo::endContext();
  EXPECT_EQ(tool->committed, std::vector<HostArtHandle>{square});
  EXPECT_EQ(undoText(), "Undo Apply Stamp");
  EXPECT_TRUE(pluginbase::hasUserAttribute(square, hostart::kSelected));
  EXPECT_EQ(tool->phase(), toolphase::kReleased);

  // A drag over nothing commits nothing.
  tool->press(at(300, 300), nullptr);
  tool->drag(at(310, 300));
  EXPECT_EQ(tool->state(), toolstate::kDragEmpty);
  tool->release();
  EXPECT_EQ(tool->committed.size(), 1u);
  EXPECT_EQ(tool->state(), toolstate::kIdle);
}

TEST_F(EffectToolTest, EscapeRestoresTheRecordOfThePressAndForgetsTheHover) {
  // The length differs from the default of 10, so the check tells restoring the pressed record
  // from resetting to defaults.
  panel.length = 42;
  tool->press(at(100, 100), square);
  tool->drag(at(130, 140));
  EXPECT_DOUBLE_EQ(panel.length, 50);
  const int before = refreshes;
  withKeys({VK_ESCAPE}, [&] { tool->drag(at(150, 140)); });
  EXPECT_EQ(tool->state(), toolstate::kCancelled);
  EXPECT_TRUE(tool->cancelled());
  EXPECT_DOUBLE_EQ(panel.length, 42) << "the record as it was at the press";
  EXPECT_EQ(refreshes, before + 1) << "the panel shows the record again";
  EXPECT_EQ(tool->forgotten, 1);
  EXPECT_EQ(tool->cursor(), cursor::kCrosshair);
  // Escape held on: the cancel happens once; the drag changes nothing more.
  withKeys({VK_ESCAPE}, [&] { tool->drag(at(190, 100)); });
  EXPECT_EQ(tool->forgotten, 1);
  EXPECT_DOUBLE_EQ(panel.length, 42);
  tool->release();
  EXPECT_TRUE(tool->committed.empty());
  EXPECT_EQ(tool->state(), toolstate::kIdle);
  EXPECT_FALSE(tool->cancelled());
}

TEST_F(EffectToolTest, TheSharedKeysActOncePerPress) {
  tool->press(at(100, 100), square);
  // 'C' steps through the six preview colours and back to the first; a key acts again
  // once it was seen up.
  for (int press = 1; press <= 7; ++press) {
    // Both drags happen while C is down, and only the first may step the colour.
    withKeys({'C'}, [&] {
      tool->drag(at(100 + press, 100));
      tool->drag(at(100 + press, 101));  // held: no second step
    });
    // A drag with no key down lets the latch go; without it the next C would count as held.
    tool->drag(at(100 + press, 102));
    // The seven presses give 1, 2, 3, 4, 5, 0, 1, so the wrap is passed and one step beyond it is
    // seen.
    EXPECT_EQ(prefs.annotationColor, press % 6);
    EXPECT_EQ(&tool->colour(), &kAnnotationPalette[press % 6]);
  }
  withKeys({'A'}, [&] { tool->drag(at(120, 100)); });
  EXPECT_FALSE(prefs.showReadout);
  // D comes down twice, but no drag runs between the two to see it up, so the base takes it as one
  // long press.
  withKeys({'D'}, [&] { tool->drag(at(121, 100)); });
  withKeys({'D'}, [&] { tool->drag(at(122, 100)); });
  EXPECT_EQ(tool->resets, 1);
  EXPECT_EQ(defaults, 1) << "the panel's defaults, once";
}

TEST_F(EffectToolTest, AHitActsOnTheArtThatCarriesTheEffect) {
  // A group holding a compound path (two squares) and a loose square, below the layer.
  HostArtHandle group = newArt(hostart::kGroup);
  HostArtHandle compound = newArt(hostart::kCompoundPath, group);
  HostArtHandle inner = newSquare(10, 10, 20, compound);
  newSquare(40, 10, 20, compound);
  HostArtHandle member = newSquare(80, 10, 20, group);
  HostArtHandle layer = pluginbase::artParent(group);
  ASSERT_NE(layer, nullptr);

  // Here art is the object that was hit, with a path inside a compound raised to the compound, and
  // target is the object the effect acts on. The member flag says that the target lies below the
  // top art, and carried that an effect exists already.
  struct Row {
    const char* what;
    HostArtHandle hit;
    std::set<HostArtHandle> carrying;
    bool editMembers;
    HostArtHandle art, target;
    bool member, carried;
  };
  // Art further out wins: when both the layer and the compound carry the effect, the layer is the
  // target even with member editing on. A member that carries it alone is the target only with
  // that preference, and otherwise the group is, still reported as carried.
  const Row rows[] = {
      {"nothing carries: the top art", member, {}, true, member, group, false, false},
      {"the group carries", member, {group}, false, member, group, false, true},
      {"only the member, members edited", member, {member}, true, member, member, true, true},
      {"only the member, members not edited", member, {member}, false, member, group, false, true},
      {"a compound's path is the compound",
       inner,
       {compound},
       true,
       compound,
       compound,
       true,
       true},
      {"the layer carries", inner, {layer, compound}, true, compound, layer, false, true},
      {"loose art is its own top art", square, {square}, false, square, square, false, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // The fixture's countInstances reads this set at each call, so one tool serves for the whole
    // table.
    carrying = row.carrying;
    prefs.editExistingMembers = row.editMembers;
    const EffectTarget t = tool->targetOf(row.hit);
    EXPECT_EQ(t.art, row.art);
    EXPECT_EQ(t.target, row.target);
    EXPECT_EQ(t.member, row.member);
    EXPECT_EQ(t.carried, row.carried);
  }
}

}  // namespace
}  // namespace vestora
