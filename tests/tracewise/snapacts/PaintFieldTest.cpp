// A path's focus stroke opened, edited and written back in the headless host: the stroke
// style and widths read afterwards through the host's own path style and width queries.
#include <gtest/gtest.h>

#include <vector>

#include "HostLog.h"
#include "ToolbaseHost.h"
#include "host/AIError.h"
#include "host/DictionarySuites.h"
#include "host/EffectSuites.h"
#include "host/MeshSuites.h"
#include "host/PlumbingSuites.h"
#include "host/StyleSuites.h"
#include "tracewise/snapacts/PaintField.h"

namespace {

using tracewise::snapacts::CPaintField;

// Drives CPaintField on real paths and checks the result through the host's path style and width
// queries, so a value the field merely holds cannot pass for one written back. Tests build a path
// with strokedLine, add a stroke effect with widthProfile where one is needed, change the field
// and call apply.
class PaintField : public qxtest::ToolbaseHostTest {
 protected:
  void SetUp() override {
    ToolbaseHostTest::SetUp();
    sAIArtStyleParser = acquire<HostArtStyleParserSuite>();
    sAIDictionary = acquire<HostDictionarySuite>();
    sAIEntry = acquire<HostEntrySuite>();
    sAICountedObject = acquire<HostCountedObjectSuite>();
    strokes = acquire<HostBeautifulStrokesSuite>();
    arrays = acquire<HostArraySuite>();
  }
  void TearDown() override {
    // Runs after each test, so a test whose own checks all held still fails if the log shows such
    // a call.
    EXPECT_EQ(qxtest::logCount(host, "-> 'UNIM'"), 0) << "no operation the host lacks";
    ToolbaseHostTest::TearDown();
  }
  HostStrokeStyle strokeOf(HostArtHandle a) {
    HostPathStyle s{};
    HostBool advanced = 0;
    acquire<HostPathStyleSuite>()->GetPathStyle(a, &s, &advanced);
    return s.stroke;
  }
  // The cap and the 4, 2 dash are there to be recognised later: a test that changes the width
  // alone can see whether the rest of the stroke survived.
  HostArtHandle strokedLine(double width) {
    HostArtHandle a = newPath({{0, 0}, {100, 0}}, false);
    HostPathStyle s{};
    HostBool advanced = 0;
    // The current style is read first, so whatever is not set below keeps the host's value.
    acquire<HostPathStyleSuite>()->GetPathStyle(a, &s, &advanced);
    s.strokePaint = 1;
    s.stroke.color.kind = colorkind::kGray;
    s.stroke.color.c.gray = 1;
    s.stroke.width = width;
    s.stroke.cap = 1;
    s.stroke.dash.length = 2;
    s.stroke.dash.array[0] = 4;
    s.stroke.dash.array[1] = 2;
    EXPECT_EQ(acquire<HostPathStyleSuite>()->SetPathStyle(a, &s), 0);
    return a;
  }
  // The caller owns the returned array and has to release it.
  HostArrayRef reals(const std::vector<double>& v) {
    HostArrayRef a = nullptr;
    arrays->CreateArray(&a);
    for (size_t i = 0; i < v.size(); ++i) arrays->SetRealEntry(a, static_cast<int32_t>(i), v[i]);
    return a;
  }
  // A centred profile (widths relative to the weight) in a stroke effect of the path's own.
  void widthProfile(HostArtHandle a, const std::vector<double>& at, const std::vector<double>& w) {
    HostLiveEffectHandle effect = nullptr;
    ASSERT_EQ(acquire<HostLiveEffectSuite>()->GetNthLiveEffect(0, &effect), 0);
    HostDictionaryRef params = nullptr, stroke = nullptr;
    ASSERT_EQ(sAIDictionary->CreateDictionary(&params), 0);
    ASSERT_EQ(sAIDictionary->CreateDictionary(&stroke), 0);
    HostArrayRef pos = reals(at), widths = reals(w);
    // The stroke dictionary gets both the profile as its width source and the profile itself.
    // Tests that edit the profile later replace only the second, since the source is already set.
    ASSERT_EQ(strokes->SetWidthSource(stroke, hoststroke::kWidthProfile), 0);
    ASSERT_EQ(strokes->SetCenteredWidthProfile(stroke, pos, widths), 0);
    ASSERT_EQ(
        sAIDictionary->SetDictionaryEntry(params, sAIDictionary->Key(kHostStrokeParamsKey), stroke),
        0);
    HostArtStyleHandle style = nullptr;
    ASSERT_EQ(sAIArtStyle->GetArtStyle(a, &style), 0);
    HostStyleParser parser = nullptr;
    ASSERT_EQ(sAIArtStyleParser->NewParser(&parser), 0);
    // The parser works on the path's present style. Inserting the effect changes only the parser's
    // content; the path follows once a new style is created from it and set on the art.
    ASSERT_EQ(sAIArtStyleParser->ParseStyle(parser, style), 0);
    HostParserPaintField field = nullptr;
    ASSERT_EQ(sAIArtStyleParser->GetFocusStroke(parser, &field), 0);
    HostParserLiveEffect entry = nullptr;
    ASSERT_EQ(sAIArtStyleParser->NewParserLiveEffect(effect, params, &entry), 0);
    ASSERT_EQ(sAIArtStyleParser->InsertNthEffectOfPaintField(field, 0, entry), 0);
    HostArtStyleHandle made = nullptr;
    ASSERT_EQ(sAIArtStyleParser->CreateNewStyle(parser, &made), 0);
    ASSERT_EQ(sAIArtStyle->SetArtStyle(a, made), 0);
    sAIArtStyleParser->DisposeParser(parser);
    // These four references were created in this helper, so they are given back here.
    for (void* r : {static_cast<void*>(pos), static_cast<void*>(widths), static_cast<void*>(stroke),
                    static_cast<void*>(params)})
      sAICountedObject->Release(r);
  }
  // The fraction runs from 0 at the path's start to 1 at its end. The result is in absolute units,
  // weight times relative width: weight 4 with a profile of 1 gives 4.
  double totalWidthAt(HostArtHandle a, double fraction) {
    double total = 0, left = 0, right = 0;
    EXPECT_EQ(strokes->GetWidthsAtDistance(a, fraction, 1e-6, &total, &left, &right), 0);
    return total;
  }

  const HostBeautifulStrokesSuite* strokes = nullptr;
  const HostArraySuite* arrays = nullptr;
};

TEST_F(PaintField, APlainStrokeIsHeldAsItsStrokeStyleAndWrittenBack) {
  HostArtHandle line = strokedLine(3);
  CPaintField field(line);
  // A null fieldInfo tells a plain stroke from one with an effect; effectParams and strokeParams
  // exist in both cases.
  EXPECT_EQ(field.fieldInfo, nullptr) << "no stroke effect";
  ASSERT_NE(field.effectParams, nullptr);
  ASSERT_NE(field.strokeParams, nullptr) << "a new, empty set of stroke parameters";
  int32_t held = -1;
  ASSERT_EQ(sAIDictionary->Size(field.strokeParams, &held), 0);
  EXPECT_EQ(held, 0);
  HostEntryRef entry = nullptr;
  ASSERT_EQ(sAIDictionary->Get(field.effectParams, sAIDictionary->Key("StrokeStyle"), &entry), 0);
  HostStrokeStyle s{};
  ASSERT_EQ(sAIEntry->ToStrokeStyle(entry, &s), 0);
  sAIEntry->Release(entry);
  const HostStrokeStyle path = strokeOf(line);
  EXPECT_EQ(s.width, path.width);
  EXPECT_EQ(s.width, 3);
  EXPECT_EQ(s.cap, 1);
  // Stops the test here on a mismatch, since the two entries below mean something only in a dash
  // of two.
  ASSERT_EQ(s.dash.length, 2);
  EXPECT_EQ(s.dash.array[0], 4);
  EXPECT_EQ(s.dash.array[1], 2);

  // A changed style goes back to the path.
  s.width = 5;
  entry = sAIEntry->FromStrokeStyle(&s);
  // apply works from the dictionary, so the changed s has to replace the entry under the same key;
  // altering the local copy alone would do nothing.
  ASSERT_EQ(sAIDictionary->Set(field.effectParams, sAIDictionary->Key("StrokeStyle"), entry), 0);
  sAIEntry->Release(entry);
  field.apply();
  EXPECT_EQ(strokeOf(line).width, 5);
  EXPECT_EQ(strokeOf(line).dash.array[0], 4);

  // Stroke parameters need a stroke effect here: refused, and the path keeps its stroke.
  ASSERT_EQ(strokes->SetWidthSource(field.strokeParams, hoststroke::kWidthProfile), 0);
  // The first apply passed because strokeParams was empty. Now it holds an entry while fieldInfo
  // is still null, so apply has to throw, and the catch checks the code as well.
  try {
    field.apply();
    ADD_FAILURE() << "the parameters had nowhere to go";
  } catch (const ai::Error& e) {
    EXPECT_EQ(e.code(), hosterr::kNotHandled);
  }
  // 5 comes from the earlier apply, so the refused one left the path untouched.
  EXPECT_EQ(strokeOf(line).width, 5);
}

TEST_F(PaintField, AWidthProfileIsEditedInPlaceOfTheStrokeEffectsOwn) {
  HostArtHandle line = strokedLine(4);
  widthProfile(line, {0, 1}, {1, 1});
  // The flat profile gives the full weight, 4 x 1, a baseline that the edit below has to move.
  EXPECT_DOUBLE_EQ(totalWidthAt(line, 0.5), 4);
  {
    CPaintField field(line);
    ASSERT_NE(field.fieldInfo, nullptr);
    ASSERT_NE(field.strokeParams, nullptr);
    // From full width at the start to a quarter at the end, straight between the markers:
    // halfway 4 x (1 + 0.25) / 2 = 2.5, at a quarter 4 x (1 - 0.75 / 4) = 3.25, at the end 1.
    HostArrayRef pos = reals({0, 1}), w = reals({1, 0.25});
    ASSERT_EQ(strokes->SetCenteredWidthProfile(field.strokeParams, pos, w), 0);
    // Released before apply, so the edit must not depend on the test's own references to the
    // arrays.
    sAICountedObject->Release(pos);
    sAICountedObject->Release(w);
    EXPECT_DOUBLE_EQ(totalWidthAt(line, 0.5), 4) << "nothing changes before apply";
    field.apply();
  }
  EXPECT_DOUBLE_EQ(totalWidthAt(line, 0.5), 2.5);
  EXPECT_DOUBLE_EQ(totalWidthAt(line, 0.25), 3.25);
  EXPECT_DOUBLE_EQ(totalWidthAt(line, 1), 1);
  EXPECT_EQ(strokeOf(line).width, 4) << "the weight stays";
}

TEST_F(PaintField, ArtWithoutAStrokeToOpenThrows) {
  HostArtHandle group = nullptr;
  ASSERT_EQ(sAIArt->NewArt(hostart::kGroup, hostart::kPlaceAboveAll, nullptr, &group), 0);
  // A group carries no path stroke, and the constructor itself throws, so no half-opened field is
  // left to apply.
  EXPECT_THROW(CPaintField{group}, ai::Error);
}

// The weight goes back with the rest: into the plain stroke's style, or into the stroke
// beside its effect, where the profile's relative widths follow it.
TEST_F(PaintField, TheWeightIsWrittenWithTheParameters) {
  HostArtHandle plain = strokedLine(3);
  {
    CPaintField field(plain);
    field.setStrokeWeight(7);
    EXPECT_EQ(strokeOf(plain).width, 3) << "nothing changes before apply";
    field.apply();
  }
  // Read after the field's scope has ended, so the new weight has to outlast the object that wrote
  // it.
  EXPECT_EQ(strokeOf(plain).width, 7);
  EXPECT_EQ(strokeOf(plain).dash.array[0], 4) << "the rest of the stroke stays";

  HostArtHandle profiled = strokedLine(4);
  // At weight 4 this profile is 4 x 0.75 = 3 wide halfway, so the 6 expected at the end shows that
  // the widths followed the new weight.
  widthProfile(profiled, {0, 1}, {1, 0.5});
  {
    CPaintField field(profiled);
    ASSERT_NE(field.fieldInfo, nullptr);
    field.setStrokeWeight(8);
    field.apply();
  }
  EXPECT_EQ(strokeOf(profiled).width, 8);
  // Halfway between 1 and 0.5 of the new weight: 8 x 0.75.
  EXPECT_DOUBLE_EQ(totalWidthAt(profiled, 0.5), 6);
}

}  // namespace
