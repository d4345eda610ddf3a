// How art is painted, in a headless host: the flat-colour and gradient tests over a table
// of fills and strokes (each answer worked out from the table's kinds, not the code's own
// rule), the parsed style's paints, the focus fill's and stroke's opacity written and read
// back through a fresh parse (the other field untouched), the rotation key and number texts.
#include <gtest/gtest.h>

#include <string>

#include "ToolbaseHost.h"
#include "host/DictionarySuites.h"
#include "host/PaintRecords.h"
#include "host/PaintSuites.h"
#include "host/StyleSuites.h"
#include "products/shared/artkit/ArtRelations.h"
#include "tracewise/toolbase/ArtStyles.h"

namespace {

using namespace tracewise;

class ArtStyles : public qxtest::ToolbaseHostTest {
 protected:
  void SetUp() override {
    ToolbaseHostTest::SetUp();
    sAIPathStyle = acquire<HostPathStyleSuite>();
    sAIArtStyleParser = acquire<HostArtStyleParserSuite>();
    sAIDictionary = acquire<HostDictionarySuite>();
    sAICountedObject = acquire<HostCountedObjectSuite>();
    sAIUnicodeString =
        acquire<HostUnicodeStringSuite>(kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion);
    ASSERT_EQ(acquire<HostGradientSuite>()->NewGradient(&gradient_), 0);
  }
  HostColor color(int32_t kind) {
    HostColor c{};
    c.kind = kind;
    if (kind == colorkind::kGray) c.c.gray = 0.5;
    if (kind == colorkind::kThree) c.c.three = {0.2, 0.4, 0.6};
    if (kind == colorkind::kFour) c.c.four = {0.1, 0.2, 0.3, 0.4};
    if (kind == colorkind::kGradient) {
      c.c.gradient.gradient = gradient_;
      c.c.gradient.matrix = {1, 0, 0, 1, 0, 0};
      c.c.gradient.length = 10;
    }
    return c;
  }
  HostArtHandle painted(bool fillPaint, int32_t fill, bool strokePaint, int32_t stroke) {
    HostArtHandle art = newSquare(10, 10, 40);
    HostPathStyle s{};
    HostBool advanced = 0;
    EXPECT_EQ(sAIPathStyle->GetPathStyle(art, &s, &advanced), 0);
    s.fillPaint = fillPaint;
    s.fill.color = color(fill);
    s.strokePaint = strokePaint;
    s.stroke.color = color(stroke);
    s.stroke.width = 1;
    EXPECT_EQ(sAIPathStyle->SetPathStyle(art, &s), 0);
    return art;
  }
  HostGradientHandle gradient_ = nullptr;
};

using namespace colorkind;

TEST_F(ArtStyles, FlatAndGradientPaintsAsTheTableSays) {
  struct Case {
    bool fillPaint;
    int32_t fill;
    bool strokePaint;
    int32_t stroke;
  };
  const Case cases[] = {{true, kGray, false, kNone},     {true, kThree, true, kFour},
                        {false, kNone, true, kFour},     {false, kGradient, true, kGray},
                        {true, kGradient, false, kNone}, {false, kNone, true, kGradient},
                        {false, kThree, false, kFour},   {true, kNone, true, kNone}};
  for (const Case& k : cases) {
    HostArtHandle art = painted(k.fillPaint, k.fill, k.strokePaint, k.stroke);
    // What a reader of the table sees: a painted field of a kind.
    const bool fillFlat = k.fillPaint && (k.fill == kGray || k.fill == kThree || k.fill == kFour);
    const bool strokeFlat =
        k.strokePaint && (k.stroke == kGray || k.stroke == kThree || k.stroke == kFour);
    const bool fillGradient = k.fillPaint && k.fill == kGradient;
    const bool strokeGradient = k.strokePaint && k.stroke == kGradient;
    const std::string at = std::to_string(k.fill) + "/" + std::to_string(k.stroke);
    EXPECT_EQ(fillIsFlatColor(art), fillFlat) << at;
    EXPECT_EQ(strokeIsFlatColor(art), strokeFlat) << at;
    EXPECT_EQ(fillOrStrokeIsFlatColor(art), fillFlat || strokeFlat) << at;
    EXPECT_EQ(fillIsGradient(art), fillGradient) << at;
    EXPECT_EQ(fillOrStrokeIsGradient(art), fillGradient || strokeGradient) << at;
    // An unpainted gradient fill can still take a gradient.
    EXPECT_EQ(hasGradientCapableFill(art), fillFlat || k.fill == kGradient) << at;
    // The parsed style's fields carry their colours alone; this host keeps the colour of an
    // unpainted field, so only fields painted exactly when they have a colour are asked.
    if (k.fillPaint != (k.fill != kNone) || k.strokePaint != (k.stroke != kNone)) continue;
    EXPECT_EQ(artStyleHasStroke(art), k.strokePaint) << at;
    EXPECT_EQ(artStyleHasPaint(art), k.fillPaint || k.strokePaint) << at;
  }
  // No art: every answer no.
  EXPECT_FALSE(fillIsFlatColor(nullptr));
  EXPECT_FALSE(artStyleHasPaint(nullptr));
}

TEST_F(ArtStyles, FocusOpacitiesAreWrittenIntoTheStyleAndReadBack) {
  HostArtHandle art = painted(true, kGray, true, kThree);
  EXPECT_EQ(getFillOpacity(art), 1);
  EXPECT_EQ(getStrokeOpacity(art), 1);
  setArtStyleOpacity(art, 0.4);
  EXPECT_EQ(getFillOpacity(art), 0.4);
  EXPECT_EQ(getStrokeOpacity(art), 1);
  setStrokeOpacity(art, 0.25);
  EXPECT_EQ(getStrokeOpacity(art), 0.25);
  EXPECT_EQ(getFillOpacity(art), 0.4);
  // The paints themselves stay.
  EXPECT_TRUE(fillIsFlatColor(art));
  EXPECT_TRUE(strokeIsFlatColor(art));
  EXPECT_EQ(getFillOpacity(nullptr), 1);
}

TEST_F(ArtStyles, RotationKeyAndNumberTexts) {
  HostArtHandle art = newSquare(0, 0, 5);
  setBBAccumRotation(art, 1.25);
  double back = 0;
  ASSERT_TRUE(qxartkit::readAccumRotation(art, back));
  EXPECT_EQ(back, 1.25);
  struct Case {
    const char *in, *out;
    char separator;
  };
  const Case cases[] = {{"12.500", "12.5", '.'}, {"3.000", "3", '.'},     {"100", "100", '.'},
                        {"0,250", "0,25", ','},  {"7.000", "7.000", ','}, {"", "", '.'}};
  for (const Case& k : cases) {
    std::string t = k.in;
    trimTrailingZeros(t, k.separator);
    EXPECT_EQ(t, k.out) << k.in;
  }
}

}  // namespace
