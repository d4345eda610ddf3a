// The editors' second clicks that open a dialog, driven through the edit state as the tool
// drives them, with a stand-in for the dialog that records what it was asked and answers as
// a user would. The expected values come from the effect's own transform (the editor's
// forward model) or from the geometry worked out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "vestora/editors/DropShadowEditor.h"
#include "vestora/editors/EditorParts.h"
#include "vestora/editors/TransformEditor.h"
#include "EditorGestures.h"

namespace vestora {
namespace {

// Answers every dialog with OK and the two values given (or leaves them, OK unchanged;
// or Cancel), and keeps the requests and the values it was shown; alerts are kept too.
class ScriptedDialogs {
 public:
  ScriptedDialogs() {
    EditorEnvironment& env = editorEnvironment();
    env.runDialog = [this](const ValueDialogRequest& r, EffectEditState& e) {
      requests.push_back(r);
      shown.emplace_back(e.dialogValue, e.dialogValue2);
      if (cancel) return 2;
      if (answer) {
        e.dialogValue = answer->first;
        e.dialogValue2 = answer->second;
      }
      return 1;
    };
    env.alert = [this](const char* text) { alerts.emplace_back(text); };
  }
  ~ScriptedDialogs() { editorEnvironment() = {}; }

  std::optional<std::pair<double, double>> answer;
  bool cancel = false;
  std::vector<ValueDialogRequest> requests;
  std::vector<std::pair<double, double>> shown;
  std::vector<std::string> alerts;
};

std::shared_ptr<ELETransform> transformOn(const HostRealRect& box,
                                          const std::shared_ptr<EffectEditState>& e) {
  auto t = ELETransform::makeDefault();
  t->edit = e;
  t->setArtBox(box);
  return t;
}

TEST(OffsetDialogs, TheShadowHandleEntersItsOffsetInShownUnits) {
  ScriptedDialogs dialogs;
  auto e = std::make_shared<EffectEditState>();
  e->documentScale = 2;
  auto shadow = ELEDropShadow::makeDefault();
  shadow->edit = e;
  shadow->horizontal = 3;
  shadow->vertical = 4;
  // Shown times the document scale; entered values come back divided by it.
  dialogs.answer = {{10, -6}};
  ASSERT_TRUE(secondClick(*shadow, *e, shadow->handlePoint()));
  ASSERT_EQ(dialogs.requests.size(), 1u);
  const ValueDialogRequest& r = dialogs.requests[0];
  EXPECT_EQ(r.layout, editordialog::kDropShadowOffset);
  EXPECT_EQ(r.kind, ValueDialogRequest::Kind::offset);
  EXPECT_STREQ(r.title, "Drop Shadow");
  EXPECT_EQ(r.maximum, 1000);
  EXPECT_EQ(dialogs.shown[0], (std::pair<double, double>{6, 8}));
  EXPECT_EQ(shadow->horizontal, 5);
  EXPECT_EQ(shadow->vertical, -3);
  EXPECT_EQ(e->undoName, "Change Drop Shadow Position");
  // The shadow now points up and right: the widgets turn with it.
  EXPECT_NEAR(e->rememberedShadowAngle, std::atan2(3.0, 5.0), 1e-15);
  // OK with the values as shown, and Cancel, change nothing and name nothing.
  dialogs.answer.reset();
  EXPECT_FALSE(secondClick(*shadow, *e, shadow->handlePoint()));
  dialogs.cancel = true;
  EXPECT_FALSE(secondClick(*shadow, *e, shadow->handlePoint()));
  EXPECT_EQ(shadow->horizontal, 5);
  EXPECT_TRUE(e->undoName.empty());
}

TEST(TransformDialogs, BodyAndCornersEnterTheMoveAndTheScales) {
  ScriptedDialogs dialogs;
  auto e = std::make_shared<EffectEditState>();
  e->documentScale = 2;
  auto t = transformOn({0, 100, 100, 0}, e);
  t->moveH = 10;
  t->moveV = -20;
  t->updateCorners();
  t->finalCentre = t->finalCopyCentre();
  // The body, away from the final copy handle at the box's centre (60, 30): the move shown
  // times the scale, y downward as the rulers have it.
  dialogs.answer = {{30, -10}};
  ASSERT_TRUE(secondClick(*t, *e, {40, 20}));
  ASSERT_EQ(dialogs.requests.size(), 1u);
  EXPECT_EQ(dialogs.requests[0].layout, editordialog::kDropShadowOffset);
  EXPECT_STREQ(dialogs.requests[0].title, "Transform");
  EXPECT_EQ(dialogs.requests[0].maximum, 4000);
  EXPECT_EQ(dialogs.requests[0].precision, 4);
  EXPECT_EQ(dialogs.requests[0].anglePrecision, 3);
  EXPECT_EQ(dialogs.shown[0], (std::pair<double, double>{20, 40}));
  EXPECT_EQ(t->moveH, 15);
  EXPECT_EQ(t->moveV, 5);
  EXPECT_EQ(e->undoName, "Change Transform Offset");
  // The corners are the effect's transform of the art box.
  const HostRealPoint c0 = t->transformPoint({0, 100});
  EXPECT_EQ(t->corners[0].h, c0.h);
  EXPECT_EQ(t->corners[0].v, c0.v);
  EXPECT_EQ(c0.h, 15);
  EXPECT_EQ(c0.v, 105);
  // Corner 2 (bottom right, now at (115, 5)): the scaling dialog in percent.
  dialogs.answer = {{150, -50}};
  ASSERT_TRUE(secondClick(*t, *e, t->corners[2]));
  EXPECT_EQ(dialogs.requests[1].layout, editordialog::kTransformScaling);
  EXPECT_EQ(dialogs.requests[1].kind, ValueDialogRequest::Kind::scaling);
  EXPECT_EQ(dialogs.shown[1], (std::pair<double, double>{100, 100}));
  EXPECT_EQ(t->scaleH, 1.5);
  EXPECT_EQ(t->scaleV, -0.5);
  EXPECT_EQ(e->undoName, "Change Transform Scaling");
  const HostRealPoint c2 = t->transformPoint({100, 0});
  EXPECT_EQ(t->corners[2].h, c2.h);
  EXPECT_EQ(t->corners[2].v, c2.v);
  // Unchanged, the scaling writes nothing.
  dialogs.answer.reset();
  EXPECT_FALSE(secondClick(*t, *e, t->corners[2]));
}

TEST(TransformDialogs, TheLastCopyLandsWhereItIsEntered) {
  struct Case {
    const char* what;
    double scaleH, scaleV, moveH, moveV;
    int32_t copies;
    HostRealPoint by;  // entered: the last copy's centre moved by this
    HostRealPoint lands;  // where the last copy's centre moves by
  };
  // A model with an inverse puts the last copy exactly there. Mirrored one way, half the
  // size the other, two copies: the horizontal move no longer moves the last copy (the
  // model has no inverse), so the move follows its own direction (up) as far as the
  // entered point's height.
  const Case cases[] = {{"inverse", 1, 1, 10, 0, 3, {6, -9}, {6, -9}},
                        {"scaled", 0.5, 2, 10, 5, 2, {4, 3}, {4, 3}},
                        {"no inverse", -1, 0.5, 0, 10, 2, {5, 3}, {0, 3}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedDialogs dialogs;
    auto e = std::make_shared<EffectEditState>();
    auto t = ELETransform::makeDefault();
    t->edit = e;
    t->scaleH = c.scaleH;
    t->scaleV = c.scaleV;
    t->moveH = c.moveH;
    t->moveV = c.moveV;
    t->copies = c.copies;
    t->setArtBox({0, 100, 100, 0});
    const HostRealPoint f = t->finalCentre;
    dialogs.answer = {{f.h + c.by.h, f.v + c.by.v}};
    ASSERT_TRUE(secondClick(*t, *e, f, true));
    ASSERT_EQ(dialogs.requests.size(), 1u);
    EXPECT_EQ(dialogs.requests[0].layout, editordialog::kCornerPosition);
    EXPECT_EQ(dialogs.shown[0], (std::pair<double, double>{f.h, f.v}));
    EXPECT_EQ(e->undoName, "Change Transform Offset");
    const HostRealPoint now = t->finalCopyCentre();
    EXPECT_NEAR(now.h, f.h + c.lands.h, 1e-9);
    EXPECT_NEAR(now.v, f.v + c.lands.v, 1e-9);
    EXPECT_TRUE(dialogs.alerts.empty());
  }
}

TEST(TransformDialogs, AnUnscaledMirrorWithEvenCopiesRefusesTheEntry) {
  struct Case {
    double scaleH, scaleV;
    bool reflectX;
    int32_t copies;
    bool refused;
  };
  // Flipped one way only (a scale of -1, or a reflection) with an even number of copies:
  // the last copy cannot move. A scale of -1 reflected back, or an odd count, can.
  const Case cases[] = {{-1, 1, false, 2, true},
                        {1, 1, true, 4, true},
                        {-1, 1, true, 2, false},
                        {-1, 1, false, 3, false},
                        {-1, -1, false, 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.scaleH << " " << c.reflectX << " " << c.copies);
    ScriptedDialogs dialogs;
    auto e = std::make_shared<EffectEditState>();
    auto t = ELETransform::makeDefault();
    t->edit = e;
    t->scaleH = c.scaleH;
    t->scaleV = c.scaleV;
    t->reflectX = c.reflectX;
    t->moveH = 30;
    t->copies = c.copies;
    t->setArtBox({0, 100, 100, 0});
    const double moveH = t->moveH;
    dialogs.answer = {{t->finalCentre.h + 5, t->finalCentre.v}};
    const bool changed = secondClick(*t, *e, t->finalCentre, true);
    if (c.refused) {
      EXPECT_FALSE(changed);
      EXPECT_TRUE(dialogs.requests.empty());
      ASSERT_EQ(dialogs.alerts.size(), 1u);
      EXPECT_NE(dialogs.alerts[0].find("cannot be numerically set"), std::string::npos);
      EXPECT_EQ(t->moveH, moveH);
    } else {
      EXPECT_TRUE(dialogs.alerts.empty());
      EXPECT_EQ(dialogs.requests.size(), 1u);
    }
  }
}

}  // namespace
}  // namespace vestora
