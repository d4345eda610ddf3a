// The Lock Unlock tool in TracewiseNeo.aip, driven by gestures in the headless host: a press
// locks the object under the cursor or unlocks (and selects) a locked one, locked objects
// first; Alt takes the outermost group, Shift the layer; a compound path's member stands for
// the compound path; hovering leaves the document, its history and the selection as they
// were; template layers are left out; locked art is outlined in the view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostLog.h"
#include "ToolFixture.h"
#include "qxhost/UI.h"

namespace {

class LockUnlock : public qxtest::TracewiseToolTest {
 protected:
  bool run(const std::string& gestures) {
    return TracewiseToolTest::run("Lock Unlock Tool", gestures);
  }
  void TearDown() override {
    EXPECT_EQ(qxtest::logCount(host, "-> 'UNIM'"), 0) << "no operation the host lacks";
    TracewiseToolTest::TearDown();
  }
  bool attr(HostArtHandle a, int32_t which) {
    int32_t v = 0;
    EXPECT_EQ(art()->GetArtUserAttr(a, which, &v), 0);
    return (v & which) != 0;
  }
  bool locked(HostArtHandle a) { return attr(a, hostart::kLocked); }
  bool selected(HostArtHandle a) { return attr(a, hostart::kSelected); }
  void lock(HostArtHandle a) {
    ASSERT_EQ(art()->SetArtUserAttr(a, hostart::kLocked, hostart::kLocked), 0);
  }
  const HostLayerSuite* layers() { return acquire<HostLayerSuite>(); }
  HostLayerHandle currentLayer() {
    HostLayerHandle layer = nullptr;
    EXPECT_EQ(layers()->GetCurrentLayer(&layer), 0);
    return layer;
  }
  bool editable(HostLayerHandle layer) {
    HostBool on = 0;
    EXPECT_EQ(layers()->GetLayerEditable(layer, &on), 0);
    return on != 0;
  }
  // Pixels of the view's picture that are exactly this colour.
  int pixelsOf(uint32_t rgb) {
    return countViewPixels("Lock Unlock Tool", "", [rgb](int r, int g, int b) {
      return static_cast<uint32_t>((r << 16) | (g << 8) | b) == rgb;
    });
  }
};

std::string at(double x, double y, const std::string& keys = "") {
  return std::to_string(x) + " " + std::to_string(y) + (keys.empty() ? "" : " " + keys);
}
std::string clickAt(double x, double y, const std::string& keys = "") {
  return "hover " + at(x, y, keys) + "\npress " + at(x, y, keys) + "\nrelease " + at(x, y, keys) +
         "\n";
}

TEST_F(LockUnlock, APressLocksAndTheNextUnlocksAndSelects) {
  start();
  const HostArtHandle square = newSquare(100, 100, 100);
  ASSERT_TRUE(run(clickAt(100, 150) + "expect-undo-text Undo Lock Object\n")) << failures;
  EXPECT_TRUE(locked(square));
  EXPECT_FALSE(selected(square));
  // The release finds it again, now as an unlockable target.
  EXPECT_EQ(qxhost::ui::currentCursor().id, 16027);
  ASSERT_TRUE(run(clickAt(100, 150) + "expect-undo-text Undo Unlock Object\n")) << failures;
  EXPECT_FALSE(locked(square));
  EXPECT_TRUE(selected(square));
  ASSERT_TRUE(run("expect-undo-steps 2\nhover 20 380\n")) << failures;
  EXPECT_EQ(qxhost::ui::currentCursor().id, 16026) << "nothing under the cursor";
}

TEST_F(LockUnlock, ALockedObjectUnderAnUnlockedOneIsFoundFirst) {
  start();
  const HostArtHandle below = newSquare(100, 100, 100);
  lock(below);
  const HostArtHandle above = newSquare(100, 100, 100);
  ASSERT_TRUE(run(clickAt(100, 150))) << failures;
  EXPECT_FALSE(locked(below));
  EXPECT_FALSE(locked(above));
}

TEST_F(LockUnlock, AltUnlocksTheOutermostLockedGroupAndTheLeavesBelowIt) {
  start();
  const HostArtHandle outer = newArt(hostart::kGroup);
  const HostArtHandle inner = newArt(hostart::kGroup, outer);
  const HostArtHandle leaf = newSquare(100, 100, 100, inner);
  lock(outer);
  lock(inner);
  lock(leaf);
  ASSERT_TRUE(run(clickAt(100, 150, "alt") + "expect-undo-text Undo Unlock Object and Children\n"))
      << failures;
  EXPECT_FALSE(locked(outer));
  EXPECT_FALSE(locked(leaf));
  EXPECT_TRUE(locked(inner)) << "a group below keeps its own lock";
  EXPECT_TRUE(selected(outer));
}

TEST_F(LockUnlock, AltLocksTheGroupRightBelowTheLayerAndShiftTheLayer) {
  start();
  const HostArtHandle top = newArt(hostart::kGroup);
  const HostArtHandle middle = newArt(hostart::kGroup, top);
  const HostArtHandle bottom = newArt(hostart::kGroup, middle);
  const HostArtHandle leaf = newSquare(100, 100, 100, bottom);
  ASSERT_TRUE(run(clickAt(100, 150, "alt"))) << failures;
  EXPECT_TRUE(locked(top));
  EXPECT_FALSE(locked(middle));
  EXPECT_FALSE(locked(leaf));
  ASSERT_TRUE(run(clickAt(100, 150) + "expect-undo-text Undo Unlock Object\n")) << failures;
  EXPECT_FALSE(locked(top));
  // Shift over an unlocked object locks its layer; a press over it again unlocks the layer.
  const HostLayerHandle layer = currentLayer();
  ASSERT_TRUE(run(clickAt(100, 150, "shift") + "expect-undo-text Undo Lock Layer\n")) << failures;
  EXPECT_FALSE(editable(layer));
  EXPECT_FALSE(locked(top));
  ASSERT_TRUE(run(clickAt(100, 150) + "expect-undo-text Undo Unlock Layer\n")) << failures;
  EXPECT_TRUE(editable(layer));
}

TEST_F(LockUnlock, AMemberOfACompoundPathLocksTheCompoundPath) {
  start();
  const HostArtHandle compound = newArt(hostart::kCompoundPath);
  const HostArtHandle outerRing = newSquare(100, 100, 200, compound);
  newSquare(150, 150, 100, compound);
  ASSERT_TRUE(run(clickAt(100, 200))) << failures;
  EXPECT_TRUE(locked(compound));
  EXPECT_FALSE(locked(outerRing));
}

// Hovering over locked art makes it hittable for the search only: afterwards every lock,
// the history and the selection are as they were.
TEST_F(LockUnlock, HoveringLeavesLocksHistoryAndSelectionAlone) {
  start();
  const HostArtHandle a = newSquare(100, 100, 100), b = newSquare(250, 250, 100);
  lock(a);
  ASSERT_EQ(art()->SetArtUserAttr(b, hostart::kSelected, hostart::kSelected), 0);
  qxhost::undo::reset();
  ASSERT_TRUE(run("hover " + at(100, 150) + "\nhover " + at(150, 150) + "\nhover " + at(250, 300) +
                  "\nhover " + at(100, 150) + "\nexpect-undo-steps 0\n"))
      << failures;
  EXPECT_EQ(qxhost::ui::currentCursor().id, 16027) << "over the locked square";
  EXPECT_TRUE(locked(a));
  EXPECT_FALSE(locked(b));
  EXPECT_TRUE(selected(b));
  EXPECT_FALSE(selected(a));
}

TEST_F(LockUnlock, ArtOnATemplateLayerIsLeftOutUnlessTheDialogSaysOtherwise) {
  start();
  const HostArtHandle square = newSquare(100, 100, 100);
  ASSERT_EQ(layers()->SetLayerIsTemplate(currentLayer(), 1), 0);
  ASSERT_TRUE(run(clickAt(100, 150) + "expect-undo-steps 0\n")) << failures;
  EXPECT_FALSE(locked(square));
  ASSERT_TRUE(
      run("dialog-answer Lock Unlock Preferences | 8 | click\n"
          "dialog-answer Lock Unlock Preferences | 1 | click\ntool-options\n" +
          clickAt(100, 150)))
      << failures;
  EXPECT_TRUE(locked(square));
}

// Listed art outlined in red; the target in blue, under red when a press would unlock it.
TEST_F(LockUnlock, LockedArtIsOutlinedAndTheTargetToo) {
  start();
  const HostArtHandle a = newSquare(100, 100, 100);
  newSquare(250, 250, 100);
  constexpr uint32_t kRed = 0xFF0000, kBlue = 0x0080FF;
  ASSERT_TRUE(run("hover 20 380\n")) << failures;
  EXPECT_EQ(pixelsOf(kRed), 0);
  lock(a);
  ASSERT_TRUE(run("tool Curvature Circle Tool\nhover 20 380\n")) << failures;  // picked anew
  const int listed = pixelsOf(kRed);
  EXPECT_GT(listed, 0);
  EXPECT_EQ(pixelsOf(kBlue), 0);
  ASSERT_TRUE(run("hover " + at(250, 300) + "\n")) << failures;  // over the unlocked one
  EXPECT_GT(pixelsOf(kBlue), 0);
  ASSERT_TRUE(run("hover " + at(100, 150) + "\n")) << failures;  // over the locked one
  EXPECT_GT(pixelsOf(kBlue), 0) << "the wide blue outline under the red one";
  EXPECT_GT(pixelsOf(kRed), 0);
}

}  // namespace

namespace {

// Art locked while the tool is selected joins the outlined list when a document opens or
// another view becomes active.
TEST_F(LockUnlock, AnOpenedDocumentOrAnActiveViewListsTheLockedArtAgain) {
  constexpr uint32_t kRed = 0xFF0000;
  start();
  const HostArtHandle squares[] = {newSquare(100, 100, 100), newSquare(250, 250, 100)};
  const char* const notifiers[] = {"AI Document Opened Notifier",
                                   "AI Document View Style Active View Changed Notifier"};
  ASSERT_TRUE(run("hover 20 380\n")) << failures;
  int listed = pixelsOf(kRed);
  EXPECT_EQ(listed, 0);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(notifiers[i]);
    lock(squares[i]);
    EXPECT_EQ(pixelsOf(kRed), listed) << "not listed before the notice";
    ASSERT_TRUE(run(std::string("broadcast ") + notifiers[i] + "\nhover 20 380\n")) << failures;
    EXPECT_GT(pixelsOf(kRed), listed);
    listed = pixelsOf(kRed);
  }
}

}  // namespace
