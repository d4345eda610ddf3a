// Text randomised character by character: as characters of a frame, and the text being
// edited, which a run randomises once whatever art it is handed.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "plugin_base/TextEngineImports.h"
#include "qxhost/Text.h"
#include "scatterly/engine/ColorRandomizer.h"

namespace scatterly {
namespace {

namespace doc = qxhost::doc;
namespace text = qxhost::text;

class TextCharacters : public enginetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    acquireEngine<HostATETextRangeSuite>();
    acquireEngine<HostATETextRangesSuite>();
    acquireEngine<HostATEStorySuite>();
    acquireEngine<HostATECharFeaturesSuite>();
    acquireEngine<HostTextEnginePaintSuite>();
    acquireEngine<HostATEApplicationPaintSuite>();
  }
  template <class Suite>
  void acquireEngine() {
    gTextEngineSuite<Suite> = acquire<Suite>();
  }
  HostArtHandle pointText(const std::u32string& chars) {
    doc::Model& m = doc::Model::current();
    doc::ArtRef frame;
    EXPECT_EQ(text::newPointText(m, doc::PaintOrder::AboveAll, {}, 0, {20, 100}, frame), 0);
    text::Story s;
    s.chars = chars;
    EXPECT_EQ(text::setStory(m, frame, s), 0);
    return reinterpret_cast<HostArtHandle>(frame.bits());
  }
  text::Story storyOf(HostArtHandle frame) {
    text::Story s;
    EXPECT_EQ(text::story(doc::Model::current(),
                          doc::ArtRef::fromBits(reinterpret_cast<uintptr_t>(frame)), s),
              0);
    return s;
  }
};

TEST_F(TextCharacters, EachCharacterDrawsAfreshInTextOrder) {
  HostArtHandle frame = pointText(U"abcd");
  KindSettings s;
  s.kind = kRotation;
  context.textAsCharacters = true;
  ASSERT_TRUE(applyRandomization(frame, s, context));
  const text::Story story = storyOf(frame);
  ASSERT_EQ(story.features.size(), 4u);
  for (const text::CharFeatures& f : story.features)
    EXPECT_DOUBLE_EQ(f.rotation, peerRange(-45, 45));

  KindSettings move;
  move.kind = kOffsetXY;
  context.documentScale = 2;
  ASSERT_TRUE(applyRandomization(frame, move, context));
  const text::Story moved = storyOf(frame);
  for (const text::CharFeatures& f : moved.features) {
    peerRange(-72, 72);  // dx: drawn, not used by characters
    EXPECT_DOUBLE_EQ(f.baselineShift, peerRange(-72, 72) / 2);
  }
}

// A move by distance and angle lifts a character by the rise of the move only: along the
// baseline (0, 180 degrees and whole turns) it stays exactly where it was, straight up or
// down it moves by the whole distance.
TEST_F(TextCharacters, AMoveAlongTheBaselineLeavesTheCharacterWhereItWas) {
  struct Case {
    double angle, shift;
  };
  const Case cases[] = {{0, 0},   {180, 0}, {-180, 0},  {360, 0},
                        {540, 0}, {90, 12}, {-90, -12}, {270, -12}};
  for (const Case& c : cases) {
    HostArtHandle frame = pointText(U"a");
    KindSettings s;
    s.kind = kOffsetDA;
    s.offsetDA_method = 1;
    s.offsetD_set_values = {12};
    s.offsetA_set_values = {c.angle};
    context.textAsCharacters = true;
    ASSERT_TRUE(applyRandomization(frame, s, context));
    const text::Story story = storyOf(frame);
    ASSERT_EQ(story.features.size(), 1u);
    EXPECT_EQ(story.features[0].baselineShift, c.shift) << c.angle;
  }
}

TEST_F(TextCharacters, TheTextBeingEditedIsRandomisedOncePerRun) {
  HostArtHandle frame = pointText(U"abcdef");
  HostArtHandle other = newSquare(0, 0, 10);
  doc::Model& m = doc::Model::current();
  ASSERT_EQ(
      text::setTextSelection(m, m.currentDocument(),
                             {{doc::ArtRef::fromBits(reinterpret_cast<uintptr_t>(frame)), 1, 3}}),
      0);
  KindSettings s;
  s.kind = kOpacity;
  ASSERT_TRUE(applyRandomization(frame, s, context));
  ASSERT_TRUE(applyRandomization(other, s, context)) << "a second art of the same run";
  const text::Story story = storyOf(frame);
  EXPECT_EQ(story.features[0].opacity, 1);
  EXPECT_DOUBLE_EQ(story.features[1].opacity, peerRange(0, 1));
  EXPECT_DOUBLE_EQ(story.features[2].opacity, peerRange(0, 1));
  EXPECT_EQ(story.features[3].opacity, 1);
  EXPECT_EQ(draws.uniform(), peerUniform()) << "the second art drew nothing";
  EXPECT_EQ(segments(other)[0].p.h, 0) << "and the art itself is left alone";
}

TEST_F(TextCharacters, SelectionColoursAreWhatAColourRunWouldChange) {
  KindSettings s;
  s.kind = kColor;
  HostArtHandle square = newSquare(0, 0, 10);
  HostPathStyle style{};
  HostBool adv = false;
  ASSERT_EQ(sAIPathStyle->GetPathStyle(square, &style, &adv), 0);
  style.fillPaint = style.strokePaint = true;
  style.fill.color.kind = style.stroke.color.kind = colorkind::kThree;
  style.fill.color.c.three = {1, 0, 0};
  style.stroke.color.c.three = {0, 0, 1};
  ASSERT_EQ(sAIPathStyle->SetPathStyle(square, &style), 0);
  ASSERT_EQ(sAIArt->SetArtUserAttr(square, hostart::kSelected, hostart::kSelected), 0);
  HostArtHandle frame = pointText(U"abc");
  ASSERT_EQ(sAIArt->SetArtUserAttr(frame, hostart::kSelected, hostart::kSelected), 0);

  struct Case {
    bool fills, strokes, asCharacters;
    size_t squareColours, frameColours;
  };
  for (const Case& c : {Case{true, true, false, 2, 0}, Case{true, false, false, 1, 0},
                        Case{false, true, false, 1, 0}, Case{true, true, true, 2, 3}}) {
    s.color_affect_fills = c.fills;
    s.color_affect_strokes = c.strokes;
    context.textAsCharacters = c.asCharacters;
    std::vector<HostColor> colours;
    collectSelectionColors(s, context, colours);
    EXPECT_GE(colours.size(), c.squareColours + c.frameColours) << c.fills << c.strokes;
    const size_t blacks = std::count_if(colours.begin(), colours.end(), [](const HostColor& k) {
      return k.kind == colorkind::kThree && k.c.three.red == 0 && k.c.three.blue == 0;
    });
    if (c.asCharacters) EXPECT_EQ(blacks, c.frameColours) << "each character's black fill";
    const bool red = std::any_of(colours.begin(), colours.end(), [](const HostColor& k) {
      return k.kind == colorkind::kThree && k.c.three.red == 1;
    });
    EXPECT_EQ(red, c.fills);
  }
  EXPECT_EQ(draws.uniform(), peerUniform()) << "collecting draws nothing";

  // The text being edited: only its selected characters.
  doc::Model& m = doc::Model::current();
  ASSERT_EQ(
      text::setTextSelection(m, m.currentDocument(),
                             {{doc::ArtRef::fromBits(reinterpret_cast<uintptr_t>(frame)), 0, 2}}),
      0);
  std::vector<HostColor> edited;
  collectSelectionColors(s, context, edited);
  EXPECT_EQ(edited.size(), 2u);
}

TEST(ScopedValue, GivesTheValueBackAlsoOnAnError) {
  bool option = false;
  try {
    ScopedValue<bool> on(option, true);
    EXPECT_TRUE(option);
    throw 1;
  } catch (int) {
  }
  EXPECT_FALSE(option);
}

}  // namespace
}  // namespace scatterly
