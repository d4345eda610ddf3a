// The panel's work on the selected gradients in the headless host: the shown values and
// their blanks, the enabling rules, Capture, Apply and Reset, the source item's switches
// and the typed angle, each against values worked out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "RampwrightHostTest.h"
#include "tracewise/rampwright/RampwrightEdits.h"

namespace {

namespace item = tracewise::rampwrightitem;
using tracewise::Rampwright;
using tracewise::RampwrightShown;

constexpr HostRealMatrix kIdentity{1, 0, 0, 1, 0, 0};
constexpr double kUnset = tracewise::RampwrightState::kUnsetValue;

class RampwrightEdits : public rampwrighttest::RampwrightHostTest {
 protected:
  static HostColor grey() {
    HostColor c{};
    c.kind = colorkind::kGray;
    c.c.gray = 0.25;
    return c;
  }
  // Targets the art and scans the selection as the panel does.
  void select(std::vector<HostArtHandle> list) {
    ASSERT_EQ(sAIArt->ModifyTargetedArtSet(list.data(), static_cast<int32_t>(list.size()),
                                           hostart::kTargetReplace),
              0);
    tracewise::collectSelectedGradientArt(r.state);
  }
  RampwrightShown gather() { return tracewise::gatherRampwrightValues(r.state); }
  Rampwright r;
  std::mt19937 random{5489};
};

TEST_F(RampwrightEdits, SharedOriginsShowAndDifferingLengthsBlank) {
  const HostColor a = paint(gradient(0), kIdentity, 100, 0, {5, 6});
  const HostColor b = paint(gradient(0), kIdentity, 50, 0, {5, 6});
  select({painted(&a, nullptr), painted(&b, nullptr)});
  const RampwrightShown shown = gather();
  EXPECT_TRUE(shown.somethingToEdit);
  EXPECT_FALSE(shown.matrixPresent);
  EXPECT_EQ(r.state.originX, 5);
  EXPECT_EQ(r.state.originY, 6);
  EXPECT_FALSE(r.state.originXMixed || r.state.originYMixed || r.state.angleMixed);
  EXPECT_TRUE(r.state.lengthMixed);
  EXPECT_FALSE(r.state.radialPresent);
  EXPECT_EQ(r.state.aspectRatio, kUnset);
  EXPECT_FALSE(tracewise::rampwrightItemEnabled(r, shown, item::kAspect));
  EXPECT_FALSE(tracewise::rampwrightItemEnabled(r, shown, item::kCapture));  // two objects
  EXPECT_TRUE(tracewise::rampwrightItemEnabled(r, shown, item::kLength));
  EXPECT_FALSE(tracewise::rampwrightItemEnabled(r, shown, item::kApply));  // nothing captured
}

TEST_F(RampwrightEdits, RadialsMatricesAndAnglesAsShown) {
  // Aspect 0.5 kept in the matrix: shown as 0.5, the apparent matrix the identity.
  const HostColor ring = paint(gradient(1), {1, 0, 0, 0.5, 0, 0});
  select({painted(&ring, nullptr)});
  RampwrightShown shown = gather();
  EXPECT_TRUE(r.state.radialPresent);
  EXPECT_NEAR(r.state.aspectRatio, 0.5, 1e-12);
  EXPECT_FALSE(shown.matrixPresent);
  EXPECT_TRUE(tracewise::rampwrightItemEnabled(r, shown, item::kAspect));
  EXPECT_TRUE(tracewise::rampwrightItemEnabled(r, shown, item::kCapture));
  EXPECT_FALSE(tracewise::rampwrightItemEnabled(r, shown, item::kReset));
  // A quarter turn only: the matrix icon and Reset; the gradient runs up, shown as 90.
  const HostColor turned = paint(gradient(0), {0, 1, -1, 0, 0, 0});
  select({painted(&turned, nullptr)});
  shown = gather();
  EXPECT_TRUE(shown.matrixPresent);
  EXPECT_TRUE(tracewise::rampwrightItemEnabled(r, shown, item::kReset));
  EXPECT_NEAR(r.state.angle, 90, 1e-9);
  // 270 is shown as -90.
  const HostColor down = paint(gradient(0), kIdentity, 100, 270);
  select({painted(&down, nullptr)});
  gather();
  EXPECT_NEAR(r.state.angle, -90, 1e-9);
}

TEST_F(RampwrightEdits, NothingToEditAndTheSwitches) {
  const HostColor stroke = paint(gradient(0), kIdentity);
  const HostColor flat = grey();
  const HostArtHandle art = painted(&flat, &stroke);
  select({art});
  RampwrightShown shown = gather();  // fills only: the stroke's gradient is not edited
  EXPECT_FALSE(shown.somethingToEdit);
  EXPECT_EQ(r.state.originX, kUnset);
  for (int32_t id = 2; id <= 28; ++id) {
    if (id == item::kApply) continue;
    EXPECT_FALSE(tracewise::rampwrightItemEnabled(r, shown, id)) << id;
  }
  // Clicking "Fill:" with only the fill on switches to the stroke; the gap does nothing.
  EXPECT_FALSE(tracewise::toggleGradientSource(r.state, 112));
  EXPECT_TRUE(tracewise::toggleGradientSource(r.state, 20));
  EXPECT_FALSE(r.state.editFill);
  EXPECT_TRUE(r.state.editStroke);
  shown = gather();
  EXPECT_TRUE(shown.somethingToEdit);
  EXPECT_EQ(r.state.length, 100);
  EXPECT_TRUE(tracewise::toggleGradientSource(r.state, 200));  // stroke off: fill back on
  EXPECT_TRUE(r.state.editFill);
  EXPECT_FALSE(r.state.editStroke);
  // One object with two gradients and both switches on: no Capture.
  const HostColor fill = paint(gradient(0), kIdentity);
  select({painted(&fill, &stroke)});
  r.state.editStroke = true;
  shown = gather();
  EXPECT_FALSE(tracewise::rampwrightItemEnabled(r, shown, item::kCapture));
}

TEST_F(RampwrightEdits, CaptureAndApplyOntoAFlatRectangle) {
  const HostColor ring = paint(gradient(1), {2, 0, 0, 1, 3, 4}, 40, 0, {10, 20});
  const HostArtHandle source = painted(&ring, nullptr);
  const HostColor flat = grey();
  const HostArtHandle rectangle = painted(&flat, nullptr);
  EXPECT_FALSE(tracewise::applyCapturedGradient(r, random, false, nullptr));  // none captured
  EXPECT_EQ(styleOf(rectangle).fill.color.kind, colorkind::kGray);
  select({source});
  const RampwrightShown shown = gather();
  EXPECT_TRUE(tracewise::captureRampwrightGradient(r, shown.matrixPresent));
  EXPECT_NEAR(r.state.capturedAspect, 0.5, 1e-12);
  EXPECT_TRUE(r.state.capturedHasMatrix);
  EXPECT_EQ(r.state.capturedOrigin[0], 2 * 10 + 3);
  EXPECT_EQ(r.state.capturedLength, 80);
  select({rectangle});
  bool asked = false;
  EXPECT_TRUE(tracewise::applyCapturedGradient(r, random, false, [&] { return asked = true; }));
  EXPECT_FALSE(asked);  // one fill: no shared-matrix question
  const HostPathStyle s = styleOf(rectangle);
  ASSERT_EQ(s.fill.color.kind, colorkind::kGradient);
  EXPECT_EQ(s.fill.color.c.gradient.gradient, ring.c.gradient.gradient);
  EXPECT_EQ(s.fill.color.c.gradient.origin.h, 10);
  EXPECT_EQ(s.fill.color.c.gradient.length, 40);
  EXPECT_EQ(s.fill.color.c.gradient.matrix.a, 2);
  // Scanned again, shown the same way as the source.
  select({rectangle});
  gather();
  EXPECT_NEAR(r.state.aspectRatio, 0.5, 1e-12);
  EXPECT_NEAR(r.state.length, 80, 1e-12);
}

// Apply of a gradient captured with a matrix onto objects of two gradient fills asks the
// shared-matrix question once for all of them; declined, nothing changes.
TEST_F(RampwrightEdits, ApplyOntoTwoGradientFillsAsksTheSharedMatrixQuestionOnce) {
  // A square painted with `top`, and a second fill painted with `below` under it.
  const auto twoFills = [&](const HostColor& top, const HostColor& below) {
    const HostArtHandle art = painted(&top, nullptr);
    HostArtStyleHandle style = nullptr;
    EXPECT_EQ(sAIArtStyle->GetArtStyle(art, &style), 0);
    HostStyleParser p = nullptr, other = nullptr;
    EXPECT_EQ(sAIArtStyleParser->NewParser(&p), 0);
    EXPECT_EQ(sAIArtStyleParser->NewParser(&other), 0);
    EXPECT_EQ(sAIArtStyleParser->ParseStyle(p, style), 0);
    EXPECT_EQ(sAIArtStyleParser->ParseStyle(other, style), 0);
    HostParserPaintField second = nullptr;
    EXPECT_EQ(sAIArtStyleParser->GetFocusFill(other, &second), 0);
    EXPECT_EQ(sAIArtStyleParser->RemovePaintField(other, second, 0), 0);
    HostFillStyle f{};
    f.color = below;
    EXPECT_EQ(sAIArtStyleParser->SetFill(second, &f), 0);
    EXPECT_EQ(sAIArtStyleParser->InsertNthPaintField(p, -1, second), 0);
    HostArtStyleHandle made = nullptr;
    EXPECT_EQ(sAIArtStyleParser->CreateNewStyle(p, &made), 0);
    EXPECT_EQ(sAIArtStyle->SetArtStyle(art, made), 0);
    sAIArtStyleParser->DisposeParser(p);
    sAIArtStyleParser->DisposeParser(other);
    return art;
  };
  const HostColor ring = paint(gradient(1), {2, 0, 0, 1, 3, 4}, 40, 0, {10, 20});
  select({painted(&ring, nullptr)});
  ASSERT_TRUE(tracewise::captureRampwrightGradient(r, gather().matrixPresent));
  ASSERT_TRUE(r.state.capturedHasMatrix);
  const HostColor a = paint(gradient(0), kIdentity, 30), b = paint(gradient(0), kIdentity, 60);
  const HostArtHandle first = twoFills(a, b), second = twoFills(b, a);
  const HostColor flat = grey();
  const HostArtHandle plain = painted(&a, nullptr), flatOne = painted(&flat, nullptr);
  // One gradient fill each: no question.
  select({plain, flatOne});
  int asked = 0;
  EXPECT_TRUE(tracewise::applyCapturedGradient(r, random, false, [&] { return ++asked, true; }));
  EXPECT_EQ(asked, 0);
  // Two objects of two gradient fills: asked once; declined, both keep their fills.
  select({first, second, flatOne});
  EXPECT_FALSE(tracewise::applyCapturedGradient(r, random, false, [&] { return ++asked, false; }));
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(styleOf(first).fill.color.c.gradient.gradient, a.c.gradient.gradient);
  EXPECT_EQ(styleOf(second).fill.color.c.gradient.gradient, b.c.gradient.gradient);
  EXPECT_EQ(styleOf(first).fill.color.c.gradient.length, 30);
  // Confirmed: asked once more, and the captured gradient is applied.
  EXPECT_TRUE(tracewise::applyCapturedGradient(r, random, false, [&] { return ++asked, true; }));
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(styleOf(first).fill.color.c.gradient.gradient, ring.c.gradient.gradient);
  EXPECT_EQ(styleOf(second).fill.color.c.gradient.gradient, ring.c.gradient.gradient);
  // Strokes only edited: the two fills are no question.
  const HostArtHandle third = twoFills(a, b);
  select({third});
  r.state.editFill = false;
  r.state.editStroke = true;
  tracewise::applyCapturedGradient(r, random, false, [&] { return ++asked, true; });
  EXPECT_EQ(asked, 2);
}

TEST_F(RampwrightEdits, ApplyWithShiftMovesOriginsAndLengths) {
  const HostColor source = paint(gradient(0), kIdentity, 100, 0, {10, 20});
  select({painted(&source, nullptr)});
  gather();
  ASSERT_TRUE(tracewise::captureRampwrightGradient(r, false));
  const HostColor other = paint(gradient(0), {2, 0, 0, 2, 0, 0}, 10, 30, {0, 0});
  const HostArtHandle target = painted(&other, nullptr);
  select({target});
  EXPECT_TRUE(tracewise::applyCapturedGradient(r, random, true, nullptr));
  const HostGradientStyle g = styleOf(target).fill.color.c.gradient;
  // Through the doubled matrix: the stored origin (5, 10) and length 50 show (10, 20) and 100.
  EXPECT_NEAR(g.origin.h, 5, 1e-12);
  EXPECT_NEAR(g.origin.v, 10, 1e-12);
  EXPECT_NEAR(g.length, 50, 1e-12);
  EXPECT_EQ(g.gradient, other.c.gradient.gradient);  // the gradient itself stays
}

TEST_F(RampwrightEdits, ResetKeepsTheApparentGradient) {
  // Turned a quarter and doubled, moved by (5, 5): shown from (5, 5) up, 200 long.
  const HostColor turned = paint(gradient(0), {0, 2, -2, 0, 5, 5});
  const HostArtHandle a = painted(&turned, nullptr), b = painted(&turned, nullptr);
  select({a});
  tracewise::resetGradientTransforms(r, false);
  HostGradientStyle g = styleOf(a).fill.color.c.gradient;
  EXPECT_NEAR(g.origin.h, 5, 1e-12);
  EXPECT_NEAR(g.origin.v, 5, 1e-12);
  EXPECT_NEAR(g.length, 200, 1e-12);
  EXPECT_NEAR(g.angle, 90, 1e-9);
  EXPECT_EQ(g.matrix.a, 1);
  EXPECT_EQ(g.matrix.c, 0);
  select({b});
  tracewise::resetGradientTransforms(r, true);
  EXPECT_EQ(styleOf(b).fill.color.c.gradient.angle, 0);
  // A radial of aspect 0.5, turned: the matrix keeps only its aspect.
  const HostColor ring = paint(gradient(1), {0, 1, -0.5, 0, 0, 0});
  const HostArtHandle c = painted(&ring, nullptr);
  select({c});
  tracewise::resetGradientTransforms(r, false);
  g = styleOf(c).fill.color.c.gradient;
  EXPECT_EQ(g.matrix.a, 1);
  EXPECT_EQ(g.matrix.b, 0);
  EXPECT_EQ(g.matrix.c, 0);
  EXPECT_NEAR(g.matrix.d, 0.5, 1e-12);
  gather();
  EXPECT_NEAR(r.state.aspectRatio, 0.5, 1e-12);
}

TEST(RampwrightFields, TypedValuesAndTheCommandTable) {
  EXPECT_EQ(tracewise::typedAngle(725), 5);
  EXPECT_EQ(tracewise::typedAngle(-400), -40);
  EXPECT_EQ(tracewise::typedAngle(360), 360);
  EXPECT_FALSE(tracewise::typedAngle(std::nan("")).has_value());
  EXPECT_FALSE(tracewise::typedAngle(HUGE_VAL).has_value());
  const double big = *tracewise::typedAngle(1e300);
  EXPECT_LT(std::fabs(big), 360);
  // Scale 10: artwork 12.5 is shown as 125; a downward ruler shows -Y.
  EXPECT_EQ(tracewise::shownFieldValue(12.5, 10, false), 125);
  EXPECT_EQ(tracewise::shownFieldValue(12.5, 10, true), -125);
  EXPECT_EQ(tracewise::typedFieldValue(-125, 10, true), 12.5);
  namespace gc = tracewise::gradientcommand;
  const auto change = tracewise::rampwrightItemCommand(item::kChange, true);
  ASSERT_TRUE(change.has_value());
  EXPECT_EQ(change->command, gc::kDecreaseAngle);
  EXPECT_STREQ(change->undoName, "Change Gradient Angle");
  EXPECT_EQ(change->code, 9);
  const auto distribute = tracewise::rampwrightItemCommand(item::kDistribute, true);
  EXPECT_EQ(distribute->command, gc::kDistributeStopsKeepMidpoints);
  EXPECT_STREQ(distribute->undoName, "Distribute Gradient Stops (Retain Midpoints)");
  EXPECT_EQ(tracewise::rampwrightItemCommand(item::kOriginX, false)->action, nullptr);
  EXPECT_FALSE(tracewise::rampwrightItemCommand(item::kCapture, false).has_value());
}

// A recorded item's block, read back through the host's own getters: the keys each action
// holds, their units, and the easing shown only off 50.
TEST_F(RampwrightEdits, RecordedBlocksHoldEachCommandsKeys) {
  const auto* am = sAIActionManager;
  const uint32_t kEase = hostActionCode("ease"), kAngr = hostActionCode("angr");
  struct Case {
    int32_t item;
    bool shift;
    bool fill, stroke;
    double easing, amount;
    const char* affect;
    int32_t code;
    uint32_t unit;  // of the command's real, 0 for none
    uint32_t real;  // its key, 0 for none
    double value;
    bool shown;
    int rtmp;  // -1 for no key
  };
  const Case cases[] = {
      {item::kDistribute, false, true, false, 50, 45, "Fills Only", 3, kHostUnitPercent, kEase, 50,
       false, 0},
      {item::kDistribute, true, true, true, 80, 45, "Fills & Strokes", 3, kHostUnitPercent, kEase,
       20, true, 1},
      {item::kChange, false, false, true, 50, 30, "Strokes Only", 9, kHostUnitDegrees, kAngr, 30,
       true, -1},
      {item::kChange, true, true, false, 50, 45, "Fills Only", 9, kHostUnitDegrees, kAngr, -45,
       true, -1},
      {item::kFitToArt, false, true, false, 50, 45, "Fills Only", 8, 0, 0, 0, true, -1},
      {item::kReverse, false, true, false, 50, 45, "Fills Only", 4, 0, 0, 0, true, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "item " << c.item << (c.shift ? " shift" : ""));
    tracewise::RampwrightState state;
    state.editFill = c.fill, state.editStroke = c.stroke;
    state.distributeEasing = c.easing, state.angleChange = c.amount;
    const auto command = tracewise::rampwrightItemCommand(c.item, c.shift);
    ASSERT_TRUE(command.has_value());
    HostActionParamValue v = nullptr;
    ASSERT_EQ(am->NewActionParamValue(&v), 0);
    ASSERT_TRUE(tracewise::writeRampwrightAction(v, *command, state));
    int32_t code = 0;
    EXPECT_EQ(am->GetInteger(v, hostActionCode("code"), &code), 0);
    EXPECT_EQ(code, c.code);
    const char* affect = nullptr;
    EXPECT_EQ(am->GetString(v, hostActionCode("afct"), &affect), 0);
    EXPECT_STREQ(affect, c.affect);
    HostBool b = 0;
    EXPECT_EQ(am->GetBoolean(v, hostActionCode("afff"), &b), 0);
    EXPECT_EQ(b != 0, c.fill);
    EXPECT_EQ(am->GetBoolean(v, hostActionCode("affs"), &b), 0);
    EXPECT_EQ(b != 0, c.stroke);
    uint32_t type = 0;
    for (uint32_t key : {kEase, kAngr}) {
      EXPECT_EQ(am->GetValueType(v, key, &type), 0);
      EXPECT_EQ(type, key == c.real ? kHostActionUnitReal : 0u) << key;
    }
    if (c.real != 0) {
      const uint32_t key = c.real;
      uint32_t unit = 0;
      double value = 0;
      EXPECT_EQ(am->GetUnitReal(v, key, &unit, &value), 0);
      EXPECT_EQ(unit, c.unit);
      EXPECT_EQ(value, c.value);
      HostBool visible = 0;
      EXPECT_EQ(am->GetValueVisible(v, key, &visible), 0);
      EXPECT_EQ(visible != 0, c.shown);
    }
    EXPECT_EQ(am->GetValueType(v, hostActionCode("rtmp"), &type), 0);
    EXPECT_EQ(type, c.rtmp < 0 ? 0u : kHostActionBoolean);
    if (c.rtmp >= 0) {
      EXPECT_EQ(am->GetBoolean(v, hostActionCode("rtmp"), &b), 0);
      EXPECT_EQ(b != 0, c.rtmp == 1);
    }
    ASSERT_EQ(am->DeleteActionParamValue(v), 0);
  }
  // Items without an action write nothing.
  HostActionParamValue v = nullptr;
  ASSERT_EQ(am->NewActionParamValue(&v), 0);
  EXPECT_FALSE(tracewise::writeRampwrightAction(
      v, *tracewise::rampwrightItemCommand(item::kAngle, false), {}));
  uint32_t type = 7;
  EXPECT_EQ(am->GetValueType(v, hostActionCode("code"), &type), 0);
  EXPECT_EQ(type, 0u);
  ASSERT_EQ(am->DeleteActionParamValue(v), 0);
}

// Blocks as a saved action set may hold them: missing keys take their defaults ('rtmp' and
// both switches on, easing 50, amount 0), the easing value is limited to 13..87.
TEST_F(RampwrightEdits, PlayedBlocksGiveTheCommandAndItsSettings) {
  namespace gc = tracewise::gradientcommand;
  const auto* am = sAIActionManager;
  struct Case {
    int32_t code;
    double ease;  // < 0: no key
    int rtmp;  // -1: no key
    double angr;  // NaN: no key
    int fill;  // -1: no key
    int32_t command;
    const char* undo;
    double easing, amount;
    bool fillOn;
  };
  const double none = std::nan("");
  const Case cases[] = {
      {3, -1, -1, none, -1, gc::kDistributeStopsKeepMidpoints,
       "Distribute Gradient Stops (Retain Midpoints)", 50, 0, true},
      {3, 20, 0, none, 0, gc::kDistributeStops, "Distribute Gradient Stops", 80, 0, false},
      {3, 5, 0, none, 1, gc::kDistributeStops, "Distribute Gradient Stops", 87, 0, true},
      {3, 95, 1, none, 1, gc::kDistributeStopsKeepMidpoints,
       "Distribute Gradient Stops (Retain Midpoints)", 13, 0, true},
      {4, -1, -1, none, -1, gc::kReverseStops, "Reverse Gradient", 50, 0, true},
      {5, -1, -1, none, -1, gc::kRotateColorsLeft, "Rotate Gradient Stop Colors Left", 50, 0, true},
      {6, -1, -1, none, -1, gc::kRotateColorsRight, "Rotate Gradient Stop Colors Right", 50, 0,
       true},
      {7, -1, -1, none, -1, gc::kRandomizeColors, "Randomize Gradient Stop Colors", 50, 0, true},
      {8, -1, -1, none, -1, gc::kFitToArt, "Fit Gradient to Path", 50, 0, true},
      {9, -1, -1, -45, -1, gc::kIncreaseAngle, "Change Gradient Angle", 50, -45, true},
      {9, -1, -1, none, -1, gc::kIncreaseAngle, "Change Gradient Angle", 50, 0, true},
      {9, -1, -1, 725, -1, gc::kIncreaseAngle, "Change Gradient Angle", 50, 5, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "code " << c.code << " ease " << c.ease << " angr " << c.angr);
    HostActionParamValue v = nullptr;
    ASSERT_EQ(am->NewActionParamValue(&v), 0);
    if (c.ease >= 0) am->SetUnitReal(v, hostActionCode("ease"), kHostUnitPercent, c.ease);
    if (c.rtmp >= 0) am->SetBoolean(v, hostActionCode("rtmp"), c.rtmp);
    if (!std::isnan(c.angr)) am->SetUnitReal(v, hostActionCode("angr"), kHostUnitDegrees, c.angr);
    if (c.fill >= 0) am->SetBoolean(v, hostActionCode("afff"), c.fill);
    const auto p = tracewise::rampwrightPlaybackFromAction(c.code, v);
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->command, c.command);
    EXPECT_STREQ(p->undoName, c.undo);
    EXPECT_EQ(p->distributeEasing, c.easing);
    EXPECT_EQ(p->angleChange, c.amount);
    EXPECT_EQ(p->fill, c.fillOn);
    EXPECT_TRUE(p->stroke);
    ASSERT_EQ(am->DeleteActionParamValue(v), 0);
  }
  for (int32_t code : {1, 2, 10, 0, 25})
    EXPECT_FALSE(tracewise::rampwrightPlaybackFromAction(code, nullptr).has_value()) << code;
}

// The source item's text: the theme colour times 0.8, lifted by 0.2 on a light interface
// (values worked by hand).
TEST_F(RampwrightEdits, SourceTextColourFollowsTheTheme) {
  const HostThemeColor theme{1, 1, 0.5, 0.25};
  const HostThemeColor light = tracewise::rampwrightSourceTextColor(theme, false);
  const HostThemeColor dark = tracewise::rampwrightSourceTextColor(theme, true);
  EXPECT_DOUBLE_EQ(light.red, 1.0);
  EXPECT_DOUBLE_EQ(light.green, 0.6);
  EXPECT_DOUBLE_EQ(light.blue, 0.4);
  EXPECT_DOUBLE_EQ(dark.red, 0.8);
  EXPECT_DOUBLE_EQ(dark.green, 0.4);
  EXPECT_DOUBLE_EQ(dark.blue, 0.2);
  EXPECT_EQ(dark.alpha, 1);
}

// The checkerboard under a translucent swatch, pixel values worked by hand: cells of two
// pixels from (1, 1), grey 203 first, the second cell row starting white; red at alpha 51
// over grey gives 0.2 * 255 + 0.8 * 203 = 213.4 -> 213 and 0.8 * 203 = 162.4 -> 162; the
// frame at x 0 and row 15 keeps its pixels. The swatch's pixels are blue, green, red, alpha.
TEST_F(RampwrightEdits, TranslucentSwatchesLieOverTheCheckerboard) {
  tracewise::GradientSwatchImage swatch;
  for (size_t i = 0; i < swatch.pixels.size(); i += 4) {
    swatch.pixels[i + 2] = 255;
    swatch.pixels[i + 3] = 51;
  }
  const tracewise::GradientSwatchImage out = tracewise::swatchOverCheckerboard(swatch);
  // As red, green, blue, alpha.
  const auto px = [&](int x, int y) {
    const uint8_t* p = &out.pixels[static_cast<size_t>(y) * 280 + x * 4];
    return std::vector<int>{p[2], p[1], p[0], p[3]};
  };
  EXPECT_EQ(px(1, 1), (std::vector<int>{213, 162, 162, 255}));  // grey cell
  EXPECT_EQ(px(2, 2), (std::vector<int>{213, 162, 162, 255}));
  EXPECT_EQ(px(3, 1), (std::vector<int>{255, 204, 204, 255}));  // white: 0.8 * 255 = 204
  EXPECT_EQ(px(1, 3), (std::vector<int>{255, 204, 204, 255}));  // the next row starts white
  EXPECT_EQ(px(68, 14), (std::vector<int>{255, 204, 204, 255}));  // cell 33 of row 6: white
  EXPECT_EQ(px(0, 5), (std::vector<int>{255, 0, 0, 51}));
  EXPECT_EQ(px(69, 5), (std::vector<int>{255, 0, 0, 51}));
  EXPECT_EQ(px(10, 15), (std::vector<int>{255, 0, 0, 51}));
  tracewise::GradientModel model;
  model.stops.resize(2);
  EXPECT_FALSE(tracewise::swatchNeedsCheckerboard(model, false));
  model.stops[1].opacity = 0.5;
  EXPECT_TRUE(tracewise::swatchNeedsCheckerboard(model, false));
  EXPECT_FALSE(tracewise::swatchNeedsCheckerboard(model, true)) << "mixed: no swatch";
}

}  // namespace
