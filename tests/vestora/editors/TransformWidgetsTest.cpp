// The stepper, the reference-point grid and the letter toggle, against rectangles worked
// out by hand, and what the Transform editor does with them: the reference point, the
// copies (Shift by ten, Alt keeping the last copy where it was), the random and
// scale-strokes flags. Without a host view, artwork (x, y) shows at view (x, -y).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "vestora/editors/EditorParts.h"
#include "vestora/editors/TransformEditor.h"
#include "vestora/editors/Widgets.h"
#include "EditorGestures.h"

namespace vestora {
namespace {

// The artwork point that shows at view (x, y).
HostRealPoint atView(double x, double y) { return {x, -y}; }

TEST(StepperGridToggle, HitsAtTwoScales) {
  struct Case {
    double scale;
    // The stepper's rectangle about view (0, 0), and the grid's, both worked out from the
    // box sizes and gaps: stepper left -b/2, top -g/2 - b - 1, b + 1 wide, 2b + g high.
    HostViewRect stepper, grid;
  };
  const Case cases[] = {{1, {-7, -16, 8, 15}, {-14, -14, 13, 13}},
                        {1.5, {-11, -25, 12, 23}, {-20, -20, 21, 21}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scale);
    EffectEditState e;
    e.annotationScale = c.scale;
    ELEAnnoStepper st;
    st.place({0, 0}, 0, 0);
    const HostViewRect r = st.rect(e);
    EXPECT_EQ(r.left, c.stepper.left);
    EXPECT_EQ(r.top, c.stepper.top);
    EXPECT_EQ(r.right, c.stepper.right);
    EXPECT_EQ(r.bottom, c.stepper.bottom);
    const int32_t reach = static_cast<int32_t>(std::lround(3 * c.scale));
    const int32_t middle = (r.top + r.bottom) / 2;
    EXPECT_EQ(st.hitTest(atView(0, r.top - reach), e), 1);
    EXPECT_EQ(st.hitTest(atView(0, middle), e), 1);
    EXPECT_EQ(st.hitTest(atView(0, middle + 1), e), 0);
    EXPECT_EQ(st.hitTest(atView(r.right + reach, r.bottom), e), 0);
    EXPECT_EQ(st.hitTest(atView(r.right + reach + 1, 0), e), -1);
    EXPECT_EQ(st.hitTest(atView(0, r.bottom + reach + 1), e), -1);

    ELEAnnoPointGrid g;
    g.place({0, 0}, 0, 0);
    const HostViewRect gr = g.rect(e);
    EXPECT_EQ(gr.left, c.grid.left);
    EXPECT_EQ(gr.right, c.grid.right);
    // The grown rectangle reaches 2 pixels left and up, 1 right and down (exclusive).
    EXPECT_EQ(g.hitTest(atView(gr.left - 1, gr.top - 1), e), 0);
    EXPECT_EQ(g.hitTest(atView(gr.right, gr.bottom), e), 8);  // never above 8
    EXPECT_EQ(g.hitTest(atView(gr.right + 1, gr.bottom), e), -1);
    EXPECT_EQ(g.hitTest(atView(gr.left - 2, 0), e), -1);
    // The middle cell, a pitch of 10 pixels in from the grown left and top.
    const double pitch = 10 * c.scale;
    EXPECT_EQ(g.hitTest(atView(gr.left - 2 + pitch * 1.5, gr.top - 2 + pitch * 1.5), e), 4);

    ELEAnnoLetterToggle t;
    t.place({0, 0}, 0, 0);
    e.viewZoom = 2;
    // 11 pixels of the annotation scale over the zoom, in artwork units.
    EXPECT_TRUE(t.hitTest({11 * c.scale / 2, 0}, e));
    EXPECT_FALSE(t.hitTest({11 * c.scale / 2 + 1e-9, 0}, e));
  }
}

class TransformWidgets : public testing::Test {
 protected:
  void SetUp() override {
    editorEnvironment().alert = [this](const char* text) { alerts.emplace_back(text); };
    t = ELETransform::makeDefault();
    t->edit = e;
  }
  void TearDown() override { editorEnvironment() = {}; }
  void box() { t->setArtBox({0, 100, 100, 0}); }  // centre (50, 50)
  HostRealPoint plus() const {
    const HostViewRect r = t->stepper.rect(*e);
    return atView((r.left + r.right) / 2.0, r.top + 2);
  }
  HostRealPoint minus() const {
    const HostViewRect r = t->stepper.rect(*e);
    return atView((r.left + r.right) / 2.0, r.bottom - 2);
  }
  bool click(const HostRealPoint& p) { return gesture(*t, *e, p, nullptr, p); }

  std::shared_ptr<EffectEditState> e = std::make_shared<EffectEditState>();
  std::shared_ptr<ELETransform> t;
  std::vector<std::string> alerts;
};

TEST_F(TransformWidgets, TheGridMovesTheReferencePoint) {
  t->scaleH = t->scaleV = 2;
  box();
  // Scaled about the centre: corner 0 at (-50, 150). About the top left (cell 0), the
  // box grows right and down from (0, 100).
  const HostViewRect r = t->grid.rect(*e);
  const HostRealPoint topLeft = atView(r.left + 1, r.top + 1);
  ASSERT_TRUE(click(topLeft));
  EXPECT_EQ(t->referencePoint, 0);
  EXPECT_EQ(t->grid.selected, 0);
  EXPECT_EQ(e->undoName, "Change Transform Reference Point");
  EXPECT_EQ(t->corners[0].h, 0);
  EXPECT_EQ(t->corners[0].v, 100);
  EXPECT_EQ(t->corners[2].h, 200);
  EXPECT_EQ(t->corners[2].v, -100);
  t->updateReadout();
  EXPECT_EQ(e->readout, "Reference Point: NW");
  // The same cell again changes nothing.
  EXPECT_FALSE(click(topLeft));
}

TEST_F(TransformWidgets, TheStepperCountsByOneOrTenWithinItsLimits) {
  struct Case {
    int32_t copies;
    bool plus, shift;
    int32_t after;
    bool changed;
  };
  const Case cases[] = {{3, true, false, 4, true},        {995, true, true, 1000, true},
                        {1000, true, false, 1000, false}, {3, false, true, 0, true},
                        {0, false, false, 0, false},      {12, false, true, 2, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.copies << (c.plus ? " +" : " -") << c.shift);
    t->copies = c.copies;
    box();
    e->shift = c.shift;
    EXPECT_EQ(click(c.plus ? plus() : minus()), c.changed);
    EXPECT_EQ(t->copies, c.after);
    if (c.changed) EXPECT_EQ(e->undoName, "Change Transform Copies");
  }
}

TEST_F(TransformWidgets, AltKeepsTheLastCopyWhereItWas) {
  struct Case {
    const char* what;
    double scale, rotation;
    int32_t copies;
    double scaleAfter, rotationAfter;
  };
  const double pi = std::acos(-1.0);
  // From one copy to two: each copy takes the square root of the scale and half the turn;
  // a turn past a half turn is shared on the other side of the circle. From three down to
  // two: the cube root squared.
  const Case cases[] = {{"scale", 0.5, 0, 1, std::sqrt(0.5), 0},
                        {"turn", 1, pi / 3, 1, 1, pi / 6},
                        {"turn back", 1, 3 * pi / 2, 1, 1, 7 * pi / 4},
                        {"fewer", 0.8, 0, 3, std::pow(std::pow(0.8, 3), 0.5), 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    t->scaleH = t->scaleV = c.scale;
    t->rotation = c.rotation;
    t->moveH = 30;
    t->moveV = 10;
    t->copies = c.copies;
    box();
    const HostRealPoint last = t->finalCentre;
    e->shift = false;
    e->alt = true;
    ASSERT_TRUE(click(c.copies == 1 ? plus() : minus()));
    e->alt = false;
    EXPECT_NEAR(t->scaleH, c.scaleAfter, 1e-12);
    EXPECT_NEAR(t->scaleV, c.scaleAfter, 1e-12);
    EXPECT_NEAR(t->rotation, c.rotationAfter, 1e-12);
    // The effect's own transform, applied as many times as there are copies now, puts
    // the last copy's centre where it was.
    const HostRealPoint now = t->finalCopyCentre();
    EXPECT_NEAR(now.h, last.h, 1e-9);
    EXPECT_NEAR(now.v, last.v, 1e-9);
  }
  EXPECT_TRUE(alerts.empty());
  // Mirrored one way, unscaled, to an even count: the alert, the new count kept as it is.
  t->scaleH = -1;
  t->scaleV = 1;
  t->rotation = 0;
  t->copies = 1;
  box();
  e->alt = true;
  ASSERT_TRUE(click(plus()));
  e->alt = false;
  EXPECT_EQ(t->copies, 2);
  EXPECT_EQ(t->scaleH, -1);
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_NE(alerts[0].find("cannot be retained"), std::string::npos);
}

TEST_F(TransformWidgets, TogglesFlipOnAReleaseOverThem) {
  box();
  const HostRealPoint random = t->randomToggle.position(*e);
  ASSERT_TRUE(click(random));
  EXPECT_TRUE(t->random);
  EXPECT_TRUE(t->randomToggle.on);
  EXPECT_EQ(e->undoName, "Make Transform Random");
  ASSERT_TRUE(click(random));
  EXPECT_EQ(e->undoName, "Make Transform Nonrandom");
  // The scale-strokes toggle 44 pixels above the centre; dragged off before the release it
  // does nothing.
  const HostRealPoint strokes{50, 94};
  ASSERT_TRUE(click(strokes));
  EXPECT_TRUE(t->scaleLines);
  EXPECT_EQ(e->undoName, "Change Transform Scale Strokes");
  t->updateReadout();
  EXPECT_EQ(e->readout, "Scale Strokes & Effects");
  const HostRealPoint off{50, 150};
  EXPECT_FALSE(gesture(*t, *e, strokes, &off, off));
  EXPECT_EQ(e->activePart, transformpart::kScaleStrokesOff);
  EXPECT_TRUE(t->scaleLines);
}

}  // namespace
}  // namespace vestora
