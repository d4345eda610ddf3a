// The shared selection scan in the headless host: what the targeted art turns into (each
// case built by hand, its expected lists written out), the first fill and stroke gradient
// and the mixed flags, and the empty swatch frame.
#include <gtest/gtest.h>

#include <vector>

#include "HostSuiteFixture.h"
#include "host/PluginGroupSuites.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "tracewise/gradient_foundry/SelectionScan.h"
#include "host/CanvasSuites.h"
#include "tracewise/shell/ImportTable.h"

namespace {

using tracewise::RampwrightState;
using List = std::vector<HostArtHandle>;

// Builds small pieces of art in a headless document, paints and targets them, and compares what
// collectSelectedGradientArt writes into a RampwrightState with lists written by hand. SetUp fills
// the global suite pointers that the helpers use, and TearDown clears them again. A usual case
// makes art, calls paint, then target, then scan, in that order, because the scan reads the
// document as it stands at the call. The paint helper sets a single fill and stroke, so cases
// about groups or stacked fills build their style with the style parser instead. The last test
// checks defaults and a range and needs no host.
class SelectionScan : public qxtest::HostSuiteTest {
 protected:
  void SetUp() override {
    openDocument("scan", 400, 400);
    acquire(sAIArt);
    acquire(sAIArtSet);
    acquire(sAIArtStyle);
    acquire(sAIArtStyleParser);
    acquire(sAIPathStyle);
    acquire(sAIGradient);
    acquire(sAIDictionary);
    acquire(sAICountedObject);
    acquire(sAICustomColor);
    acquire(sAIColorConversion);
    groups = acquire<HostPluginGroupSuite>();
    // The plugin group suite is shared through a slot of the import table, not through a named
    // global; the member of the same value serves pluginGroup below.
    tracewise::gHeldSuites[tracewise::kPluginGroupSlot] = groups;
  }
  void TearDown() override {
    // These pointers outlive the fixture, so they are cleared before the base teardown; a later
    // test that acquires too little then meets null, not a leftover pointer.
    tracewise::gHeldSuites[tracewise::kPluginGroupSlot] = nullptr;
    sAIArt = nullptr;
    sAIArtSet = nullptr;
    sAIArtStyle = nullptr;
    sAIArtStyleParser = nullptr;
    sAIPathStyle = nullptr;
    sAIGradient = nullptr;
    sAIDictionary = nullptr;
    sAICountedObject = nullptr;
    sAICustomColor = nullptr;
    sAIColorConversion = nullptr;
    HostSuiteTest::TearDown();
  }
  // Each call makes a separate gradient, so comparing handles is enough to tell which one the scan
  // found.
  HostGradientHandle gradient() {
    HostGradientHandle g = nullptr;
    EXPECT_EQ(sAIGradient->NewGradient(&g), 0);
    return g;
  }
  // Paints the art's fill and stroke: a gradient, a flat grey (gradient null and flat) or
  // nothing.
  void paint(HostArtHandle art, HostGradientHandle fill, bool flatFill, HostGradientHandle stroke,
             bool flatStroke = false) {
    // The style is read first so that the fields not set below keep the values the art already
    // had.
    HostPathStyle s{};
    HostBool adv = 0;
    ASSERT_EQ(sAIPathStyle->GetPathStyle(art, &s, &adv), 0);
    auto colour = [](HostColor& c, HostGradientHandle g, bool flat) {
      c = HostColor{};
      // A gradient takes precedence over the flat flag when both are given.
      if (g != nullptr) {
        c.kind = colorkind::kGradient;
        c.c.gradient.gradient = g;
        c.c.gradient.length = 100;
        c.c.gradient.matrix = {1, 0, 0, 1, 0, 0};
      } else if (flat) {
        c.kind = colorkind::kGray;
        c.c.gray = 0.5;
      } else {
        c.kind = colorkind::kNone;
      }
    };
    s.fillPaint = fill != nullptr || flatFill;
    colour(s.fill.color, fill, flatFill);
    s.strokePaint = stroke != nullptr || flatStroke;
    colour(s.stroke.color, stroke, flatStroke);
    s.stroke.width = 1;
    ASSERT_EQ(sAIPathStyle->SetPathStyle(art, &s), 0);
  }
  void target(List list) {
    // The call replaces the earlier targets. The order of the list passed in does not decide the
    // order of the result, so expected lists follow the stacking and not the argument.
    ASSERT_EQ(sAIArt->ModifyTargetedArtSet(list.data(), static_cast<int32_t>(list.size()),
                                           hostart::kTargetReplace),
              0);
  }
  // The scan, checked against its plain form (the "already listed" tests as list scans):
  // both give the same lists, flags and first gradients in every case.
  RampwrightState scan() {
    RampwrightState st, plain;
    tracewise::collectSelectedGradientArt(st);
    tracewise::collectSelectedGradientArt(plain, true);
    EXPECT_EQ(st.targets, plain.targets);
    EXPECT_EQ(st.gradientArt, plain.gradientArt);
    EXPECT_EQ(st.fillGradientsMixed, plain.fillGradientsMixed);
    EXPECT_EQ(st.strokeGradientsMixed, plain.strokeGradientsMixed);
    // Of the gradients, the handles alone are compared; stops and swatch images of the two states
    // are not.
    EXPECT_EQ(st.fillGradient.gradient, plain.fillGradient.gradient);
    EXPECT_EQ(st.strokeGradient.gradient, plain.strokeGradient.gradient);
    return st;
  }
  HostArtHandle pluginGroup(const char* name, HostArtHandle& edit) {
    HostPluginGroupHandle entry = nullptr;
    // The order matters: the entry must exist before the art can be tied to it, and the edit art
    // is asked for once the art is a group of that kind.
    EXPECT_EQ(groups->AddAIPluginGroup(nullptr, name, nullptr, 0, &entry), 0);
    HostArtHandle art = newArt(hostart::kPluginGroup);
    EXPECT_EQ(groups->UseAIPluginGroup(art, entry), 0);
    EXPECT_EQ(groups->GetPluginArtEditArt(art, &edit), 0);
    return art;
  }
  const HostPluginGroupSuite* groups = nullptr;
};

bool isEmptyFrame(const tracewise::GradientSwatchImage& image) {
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 70; ++x) {
      // A row is 70 pixels of 4 bytes, 280 in all, so pixel (69, 15) starts at 15 * 280 + 69 * 4 =
      // 4476. Edge pixels differ from inner ones in the fourth byte alone.
      const uint8_t* p = &image.pixels[static_cast<size_t>(y * 280 + x * 4)];
      const bool edge = y == 0 || y == 15 || x == 0 || x == 69;
      if (p[0] != 0 || p[1] != 0 || p[2] != 0 || p[3] != (edge ? 0x4C : 0)) return false;
    }
  return true;
}

TEST_F(SelectionScan, NothingTargetedLeavesEverythingEmpty) {
  // Painted with a gradient but not targeted, so an empty result shows that the scan goes by the
  // targets and not by all art in the document.
  paint(newSquare(0, 0, 10), gradient(), false, nullptr);
  RampwrightState st;
  // The state starts dirty to prove that the scan resets it; this is why the case calls the
  // function directly and not through scan(), which begins with fresh states. Byte 300 lies inside
  // the frame, at pixel (5, 1), and byte 0 at its corner.
  st.fillGradientsMixed = st.strokeGradientsMixed = true;
  st.fillSwatchImage.pixels[300] = 7;
  st.strokeSwatchImage.pixels[0] = 9;
  tracewise::collectSelectedGradientArt(st);
  EXPECT_TRUE(st.targets.empty());
  EXPECT_TRUE(st.gradientArt.empty());
  EXPECT_TRUE(st.fillGradient.stops.empty());
  EXPECT_TRUE(st.strokeGradient.stops.empty());
  EXPECT_FALSE(st.fillGradientsMixed);
  EXPECT_FALSE(st.strokeGradientsMixed);
  EXPECT_TRUE(isEmptyFrame(st.fillSwatchImage));
  EXPECT_TRUE(isEmptyFrame(st.strokeSwatchImage));
}

TEST_F(SelectionScan, ASharedFillWithTwoStrokes) {
  const HostGradientHandle shared = gradient(), s1 = gradient(), s2 = gradient();
  const HostArtHandle a = newSquare(0, 0, 10), b = newSquare(20, 0, 10);
  paint(a, shared, false, s1);
  paint(b, shared, false, s2);
  target({a, b});
  const RampwrightState st = scan();
  // The host's set runs from the top of the stacking order: b, then a.
  EXPECT_EQ(st.targets, (List{b, a}));
  EXPECT_EQ(st.gradientArt, (List{b, a}));
  EXPECT_FALSE(st.fillGradientsMixed);
  EXPECT_TRUE(st.strokeGradientsMixed);
  EXPECT_EQ(st.fillGradient.gradient, shared);
  // The first gradient comes from the first art in the list. That is b, so its stroke s2 is
  // expected, although a was painted first.
  EXPECT_EQ(st.strokeGradient.gradient, s2);
  EXPECT_EQ(st.fillGradient.stops.size(), 2u);
}

TEST_F(SelectionScan, StrokeOnlyAndFlatArt) {
  const HostArtHandle strokeOnly = newSquare(0, 0, 10), flat = newSquare(20, 0, 10);
  const HostGradientHandle g = gradient();
  // A flat fill beside a gradient stroke: one gradient is enough to enter gradientArt, while the
  // fill side stays empty.
  paint(strokeOnly, nullptr, true, g);
  paint(flat, nullptr, true, nullptr, true);
  target({flat, strokeOnly});
  const RampwrightState st = scan();
  EXPECT_EQ(st.targets, (List{flat, strokeOnly}));  // flat was made last: on top
  EXPECT_EQ(st.gradientArt, (List{strokeOnly}));
  EXPECT_TRUE(st.fillGradient.stops.empty());
  EXPECT_EQ(st.strokeGradient.gradient, g);
}

TEST_F(SelectionScan, ACompoundPathIsListedOnceForItsMembers) {
  const HostArtHandle compound = newArt(hostart::kCompoundPath);
  const HostArtHandle m1 = newSquare(0, 0, 10, compound), m2 = newSquare(2, 2, 4, compound);
  const HostArtHandle other = newSquare(50, 0, 10);
  // The members are targeted, not the compound path, yet the scan must climb to the parent and
  // list it a single time.
  target({m1, m2, other});
  const RampwrightState st = scan();
  EXPECT_EQ(st.targets, (List{other, compound}));
}

TEST_F(SelectionScan, AnUnpaintedGroupGivesItsLeaves) {
  // Nested groups with children are passed through to their leaves; a compound path among
  // them counts once.
  const HostArtHandle plain = newArt(hostart::kGroup);
  const HostArtHandle leaf = newSquare(0, 0, 10, plain);
  const HostArtHandle nested = newArt(hostart::kGroup, plain);
  const HostArtHandle inner = newSquare(20, 0, 10, nested);
  const HostArtHandle compound = newArt(hostart::kCompoundPath, nested);
  newSquare(40, 0, 10, compound);
  newSquare(42, 2, 4, compound);
  paint(inner, gradient(), false, nullptr);
  target({plain});
  const RampwrightState st = scan();
  // Inside a group the expected order is the order of making, unlike top-level art, where the last
  // made comes first. Neither group appears itself.
  EXPECT_EQ(st.targets, (List{leaf, inner, compound}));
  EXPECT_EQ(st.gradientArt, (List{inner}));
}

TEST_F(SelectionScan, APaintedGroupIsOneTargetWithItsOwnGradient) {
  // The group's own fill (a gradient) comes from a donor's style; its members are painted
  // with another gradient, which the scan does not see.
  const HostGradientHandle own = gradient(), inner = gradient();
  const HostArtHandle donor = newSquare(100, 0, 10);
  paint(donor, own, false, nullptr);
  const HostArtHandle group = newArt(hostart::kGroup);
  paint(newSquare(0, 0, 10, group), inner, false, nullptr);
  paint(newSquare(20, 0, 10, group), inner, false, nullptr);
  HostArtStyleHandle donorStyle = nullptr, groupStyle = nullptr, made = nullptr;
  ASSERT_EQ(sAIArtStyle->GetArtStyle(donor, &donorStyle), 0);
  ASSERT_EQ(sAIArtStyle->GetArtStyle(group, &groupStyle), 0);
  HostStyleParser from = nullptr, into = nullptr;
  ASSERT_EQ(sAIArtStyleParser->NewParser(&from), 0);
  ASSERT_EQ(sAIArtStyleParser->NewParser(&into), 0);
  ASSERT_EQ(sAIArtStyleParser->ParseStyle(from, donorStyle), 0);
  ASSERT_EQ(sAIArtStyleParser->ParseStyle(into, groupStyle), 0);
  HostParserPaintField fill = nullptr;
  ASSERT_EQ(sAIArtStyleParser->GetFocusFill(from, &fill), 0);
  // The field is moved, not copied: the last argument 0 takes it out of the donor's parser without
  // destroying it, so it can be inserted into the other one.
  ASSERT_EQ(sAIArtStyleParser->RemovePaintField(from, fill, 0), 0);
  ASSERT_EQ(sAIArtStyleParser->InsertNthPaintField(into, 0, fill), 0);
  ASSERT_EQ(sAIArtStyleParser->CreateNewStyle(into, &made), 0);
  sAIArtStyleParser->DisposeParser(from);
  sAIArtStyleParser->DisposeParser(into);
  ASSERT_EQ(sAIArtStyle->SetArtStyle(group, made), 0);
  target({group});
  const RampwrightState st = scan();
  EXPECT_EQ(st.targets, (List{group}));
  EXPECT_EQ(st.gradientArt, (List{group}));
  EXPECT_EQ(st.fillGradient.gradient, own);
  // Had the members been read as well, own and inner would differ and this flag would be set.
  EXPECT_FALSE(st.fillGradientsMixed);
}

TEST_F(SelectionScan, TheCompoundShapeStaysOtherPluginGroupsGiveTheirEditArt) {
  HostArtHandle shapeEdit = nullptr, blendEdit = nullptr;
  const HostArtHandle shape = pluginGroup("Pathfinder Suite", shapeEdit);
  const HostArtHandle blend = pluginGroup("QX Test Blend", blendEdit);
  // The squares below need the edit art as their parent, so the case stops here without it. The
  // shape's edit art is not used, because the shape is expected whole.
  ASSERT_NE(blendEdit, nullptr);
  const HostArtHandle a = newSquare(0, 0, 10, blendEdit), b = newSquare(20, 0, 10, blendEdit);
  target({shape, blend});
  const RampwrightState st = scan();
  // For the blend, neither the plugin group nor its edit art is listed, just the two squares
  // inside.
  EXPECT_EQ(st.targets, (List{a, b, shape}));  // the blend lies above the shape
}

TEST_F(SelectionScan, OnlyTheFocusFillCounts) {
  // A flat top fill with a gradient fill below it.
  const HostArtHandle art = newSquare(0, 0, 10), donor = newSquare(20, 0, 10);
  paint(art, nullptr, true, nullptr);
  paint(donor, gradient(), false, nullptr);
  HostArtStyleHandle artStyle = nullptr, donorStyle = nullptr, made = nullptr;
  ASSERT_EQ(sAIArtStyle->GetArtStyle(art, &artStyle), 0);
  ASSERT_EQ(sAIArtStyle->GetArtStyle(donor, &donorStyle), 0);
  HostStyleParser p = nullptr, q = nullptr;
  ASSERT_EQ(sAIArtStyleParser->NewParser(&p), 0);
  ASSERT_EQ(sAIArtStyleParser->NewParser(&q), 0);
  ASSERT_EQ(sAIArtStyleParser->ParseStyle(p, artStyle), 0);
  ASSERT_EQ(sAIArtStyleParser->ParseStyle(q, donorStyle), 0);
  HostParserPaintField second = nullptr;
  ASSERT_EQ(sAIArtStyleParser->GetFocusFill(q, &second), 0);
  ASSERT_EQ(sAIArtStyleParser->RemovePaintField(q, second, 0), 0);
  // Index -1 puts the field beneath the existing fill, so the flat one keeps the focus. The
  // painted-group case passes 0 to put its gradient on top.
  ASSERT_EQ(sAIArtStyleParser->InsertNthPaintField(p, -1, second), 0);
  ASSERT_EQ(sAIArtStyleParser->CreateNewStyle(p, &made), 0);
  ASSERT_EQ(sAIArtStyle->SetArtStyle(art, made), 0);
  sAIArtStyleParser->DisposeParser(p);
  sAIArtStyleParser->DisposeParser(q);
  target({art});
  const RampwrightState st = scan();
  EXPECT_EQ(st.targets, (List{art}));
  // The art is still a target; the hidden gradient just does not make it gradient art.
  EXPECT_TRUE(st.gradientArt.empty());
  EXPECT_TRUE(st.fillGradient.stops.empty());
}

TEST(RampwrightSettings, TheChangeAmountHasItsOwnDefaultAndRange) {
  RampwrightState st;
  EXPECT_EQ(st.angleChange, 45);
  EXPECT_EQ(st.distributeEasing, 50);
  EXPECT_EQ(st.gtfcMethod, 2);
  EXPECT_EQ(st.originX, 999999);
  // With false the second argument is ignored, so 10 gives the default 45. With true, -400 is
  // raised to the lower limit -360 and 30 passes unchanged.
  EXPECT_EQ(tracewise::readAngleChange(false, 10), 45);
  EXPECT_EQ(tracewise::readAngleChange(true, -400), -360);
  EXPECT_EQ(tracewise::readAngleChange(true, 30), 30);
}

}  // namespace
