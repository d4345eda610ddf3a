// Which effect instances of a targeted art's style become editors: the tool's recognition
// over the host's own parser, in this process; and what the tool's press and release find
// under the pointer among the targeted art's editors.
#include <gtest/gtest.h>

#include <algorithm>

#include "HostSuiteFixture.h"
#include "InProcessTool.h"
#include "qxhost/LiveEffects.h"
#include "vestora/editors/DropShadowEditor.h"
#include "vestora/editors/EditorKinds.h"

namespace vestora {
namespace {

using namespace qxhost::doc;

class Recognition : public qxtest::HostSuiteTest, protected InProcessTool {
 protected:
  void SetUp() override {
    openDocument("recognition", 400, 400);
    ASSERT_TRUE(startTool(host));
    acquire(sAIEntry);
    acquire(sAICustomColor);
    acquire(sAILiveEffect);
    acquire(sAIPreference, kHostPreferenceSuite, kHostPreferenceSuiteVersion);
    for (int k = 0; k < editorkind::kCount; ++k)
      panels.editorPrototypes[static_cast<size_t>(k)] = makePrototype(k);
  }
  static ArtRef ref(HostArtHandle a) { return ArtRef::fromBits(reinterpret_cast<uintptr_t>(a)); }
  static qxhost::fx::Instance instance(const char* name, int32_t field) {
    qxhost::fx::Instance in;
    in.name = name;
    in.field = field;
    in.params = Model::current().newDictionary();
    return in;
  }
};

TEST_F(Recognition, InstancesBecomeEditorsByExactNameInStyleOrder) {
  HostArtHandle card = newSquare(50, 50, 100);
  // A path's fields: 0 its stroke, 1 its fill; -1 after the paint fields.
  ASSERT_EQ(qxhost::fx::setInstances(
                ref(card), {instance("Adobe Drop Shadow", -1), instance("adobe drop shadow", -1),
                            instance("Adobe Drop Shadow", 1), instance("Adobe Drop Shadow", 1),
                            instance("Adobe PSL Gaussian Blur", 0)}),
            0);
  TargetEditors entry;
  tool->collectEditableEffects(card, entry);
  struct Want {
    int kind, position, index;
  };
  // Style order: the stroke's effects, the fill's, then those after the paint fields; the
  // name differing only in case makes none (but keeps its index).
  const Want want[] = {{editorkind::kGaussianBlur, effectpos::kStroke, 0},
                       {editorkind::kDropShadow, effectpos::kFill, 1},
                       {editorkind::kDropShadow, effectpos::kFill, 2},
                       {editorkind::kDropShadow, effectpos::kPost, 3}};
  ASSERT_EQ(entry.editors.size(), std::size(want));
  for (size_t i = 0; i < std::size(want); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(entry.editors[i]->kind(), want[i].kind);
    EXPECT_EQ(entry.editors[i]->effectPosition(), want[i].position);
    EXPECT_EQ(entry.editors[i]->effectIndex, want[i].index);
    EXPECT_EQ(entry.editors[i]->art, card);
  }
  // The fill's shadows carry the fill's paint; the one after the paint fields none.
  EXPECT_NE(entry.editors[1]->paint().kind, colorkind::kNone);
  EXPECT_EQ(entry.editors[3]->paint().kind, colorkind::kNone);
}

TEST_F(Recognition, ASyncWritesTheValuesAndTheContourFollows) {
  HostArtHandle card = newSquare(50, 50, 100), tile = newSquare(250, 50, 100);
  for (HostArtHandle a : {card, tile}) {
    ASSERT_EQ(qxhost::fx::setInstances(ref(a), {instance("Adobe Drop Shadow", -1)}), 0);
    acquire<HostArtSuite>()->SetArtUserAttr(a, hostart::kTargeted, hostart::kTargeted);
  }
  struct Applied {
    HostArtHandle art;
    bool rasterize;
    int16_t points;
  };
  std::vector<Applied> applied;
  panels.services.applyContourEffect = [&](HostArtHandle art, bool rasterize, const Contour& c) {
    applied.push_back({art, rasterize, c.curve.pointCount});
  };
  panels.services.collectEditableEffects = [this](HostArtHandle art, TargetEditors& entry) {
    tool->collectEditableEffects(art, entry);
  };
  setCurrentPanels(&panels);
  rebuildTargetEditors(panels);
  ASSERT_EQ(panels.targetEditors.size(), 2u);
  const size_t other = panels.targetEditors[0].art == card ? 1 : 0;
  panels.currentTarget = static_cast<int32_t>(1 - other);
  EditableLE& source = *panels.targetEditors[1 - other].current();
  source.readParameters(nullptr, false);
  // A shadow of its own values, and a contour through a third point.
  static_cast<ELEDropShadow&>(source).horizontal = -3;
  source.contour()->curve.pointCount = 3;
  source.contour()->curve.points[1] = {100, 180};
  source.contour()->curve.points[2] = {255, 255};
  tool->syncEditorToArt(other);
  setCurrentPanels(nullptr);
  const auto list = qxhost::fx::instances(ref(panels.targetEditors[other].art));
  ASSERT_EQ(list.size(), 1u);
  const Value* h = Model::current().get(list[0].params, "horz");
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(std::get<double>(*h), -3);
  ASSERT_EQ(applied.size(), 1u);
  EXPECT_EQ(applied[0].art, panels.targetEditors[other].art);
  EXPECT_EQ(applied[0].points, 3);
  EXPECT_FALSE(applied[0].rasterize);  // a shadow's contour needs no rasterising
}


// Two targeted squares, the card's editor active: the card centred at (100, 100), the
// tile at (300, 100), each with one effect of its own.
class PressAndRelease : public Recognition {
 protected:
  void targets(const char* cardEffect, const char* tileEffect) {
    openDocument("press and release", 400, 400);
    card = newSquare(50, 50, 100);
    tile = newSquare(250, 50, 100);
    for (auto [a, name] : {std::pair{card, cardEffect}, std::pair{tile, tileEffect}}) {
      ASSERT_EQ(qxhost::fx::setInstances(ref(a), {instance(name, -1)}), 0);
      acquire<HostArtSuite>()->SetArtUserAttr(a, hostart::kTargeted, hostart::kTargeted);
    }
    panels.services.collectEditableEffects = [this](HostArtHandle art, TargetEditors& entry) {
      tool->collectEditableEffects(art, entry);
    };
    setCurrentPanels(&panels);
    rebuildTargetEditors(panels);
    ASSERT_EQ(panels.targetEditors.size(), 2u);
    cardEntry = panels.targetEditors[0].art == card ? 0 : 1;
    panels.currentTarget = cardEntry;
    panels.currentTargetArt = card;
  }
  void TearDown() override {
    setCurrentPanels(nullptr);
    Recognition::TearDown();
  }
  static HostToolMessage at(double x, double y) {
    HostToolMessage m{};
    m.cursor = {x, y};
    return m;
  }
  size_t redraws() const {
    return static_cast<size_t>(
        std::count_if(host.log().begin(), host.log().end(), [](const std::string& line) {
          return line.find("RedrawDocument") != std::string::npos;
        }));
  }

  HostArtHandle card = nullptr, tile = nullptr;
  int32_t cardEntry = 0;
};

TEST_F(PressAndRelease, APressOnAnotherArtsHandleOffersASyncOnlyWhenAnotherHasItsKind) {
  struct Case {
    const char* cardEffect;
    bool offered;
  };
  // The tile's shadow pressed: the card's shadow could take its values, its blur not.
  const Case cases[] = {{"Adobe Drop Shadow", true}, {"Adobe PSL Gaussian Blur", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cardEffect);
    targets(c.cardEffect, "Adobe Drop Shadow");
    edit->readoutVisible = false;
    const size_t before = redraws();
    tool->mouseDown(at(300, 100));
    EXPECT_TRUE(edit->pressedOnOtherHandle);
    EXPECT_NE(panels.currentTarget, cardEntry);  // the tile's entry is the active one
    EXPECT_EQ(edit->readoutVisible && edit->readoutKind == readoutkind::kDragToSync, c.offered);
    // The press redraws the document once.
    EXPECT_EQ(redraws(), before + 1);
    tool->mouseUp(at(300, 100));
  }
}

TEST_F(PressAndRelease, AReleaseOverAnotherArtsEditorMakesItActive) {
  targets("Adobe Drop Shadow", "Adobe Drop Shadow");
  // The tile's shadow knob: its offset (7, 7) out from the centre, beyond the handle's gap.
  const EditableLE& tileShadow = *panels.targetEditors[1 - cardEntry].current();
  int32_t cursor = 0;
  const HostRealPoint knob = static_cast<const ELEDropShadow&>(tileShadow).handlePoint();
  ASSERT_TRUE(panels.targetEditors[1 - cardEntry].current()->hitTest(knob, cursor));
  // Pressed on nothing, let go over the tile's knob.
  tool->mouseDown(at(200, 300));
  EXPECT_EQ(panels.currentTarget, cardEntry);
  tool->mouseUp(at(knob.h, knob.v));
  EXPECT_EQ(panels.currentTarget, 1 - cardEntry);
  EXPECT_EQ(panels.currentTargetArt, tile);
}

}  // namespace
}  // namespace vestora
