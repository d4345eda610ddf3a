// The stroke records of an art's style and the complex-stroke test, on art of the headless
// host whose stroke fields carry the effects and stroke parameters that make a stroke
// complex; and the Nibwave test through a group's members.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "HostSuiteFixture.h"
#include "plugin_base/ProductSuites.h"
#include "qxhost/LiveEffects.h"
#include "vestora/helpers/ArtCollection.h"
#include "vestora/offset/panels/ComplexStrokes.h"

namespace vestora {
namespace {

// Squares are given styles that carry stroke effects, and the code under test reads those styles
// back as stroke records or yes-or-no answers. The fixture first acquires the host suites and
// registers the effects by name, because building a style looks them up by that name. Parameters
// travel in a dictionary that a callback fills before the effect entry is made from it. One test
// compares a record per kind of stroke, the other nests art in groups and searches the members. No
// effect has to draw, so they share a renderer that does nothing.
HostErr renderNothing(HostLiveEffectGoMessage&) { return 0; }

class ComplexStrokes : public qxtest::HostSuiteTest {
 protected:
  void SetUp() override {
    openDocument("strokes");
    acquire(sAIArt);
    acquire(sAIPathStyle);
    acquire(sAIArtStyle);
    acquire(sAIArtStyleParser);
    acquire(sAIDictionary);
    acquire(sAICountedObject);
    acquire(strokes);
    // The names have to match those given to stroked(), whose lookup of the effect depends on this
    // registration.
    for (const char* name :
         {"Adobe Stroke Offset", "Adobe Calligraphic Brush Tool", kNibwaveEffectName}) {
      qxhost::fx::EffectInfo info;
      info.name = name;
      info.title = name;
      ASSERT_EQ(qxhost::fx::addHostEffect(info, renderNothing), 0);
    }
  }
  // SetUp registers the same names for each test and expects success, so the registrations are
  // cleared in between.
  void TearDown() override { qxhost::fx::reset(); }

  // A square with a black fill and stroke whose stroke field (or, with `post`, the style's
  // end) gets one instance of the effect with the parameters `fill` writes.
  HostArtHandle stroked(const char* effect, std::function<void(HostDictionaryRef)> fill = {},
                        bool post = false) {
    HostArtHandle a = newSquare(0, 0, 10);
    HostPathStyle style{};
    HostBool advanced = 0;
    EXPECT_EQ(sAIPathStyle->GetPathStyle(a, &style, &advanced), 0);
    // The style is read first and then changed in a few fields, which leaves its other values as
    // the host made them. The width of 2 is what the records are later compared with.
    style.fillPaint = style.strokePaint = 1;
    style.stroke.color.kind = colorkind::kGray;
    style.stroke.width = 2;
    EXPECT_EQ(sAIPathStyle->SetPathStyle(a, &style), 0);
    if (!effect) return a;
    HostDictionaryRef params = nullptr;
    EXPECT_EQ(sAIDictionary->CreateDictionary(&params), 0);
    // Without a callback the dictionary stays empty, which tests how the readers treat absent
    // keys.
    if (fill) fill(params);
    HostArtStyleHandle current = nullptr, made = nullptr;
    HostStyleParser parser = nullptr;
    HostParserLiveEffect entry = nullptr;
    HostParserPaintField field = nullptr;
    // The art style is fetched after the path style was set, so the parsed style already has the
    // stroke whose field receives the effect.
    EXPECT_EQ(sAIArtStyle->GetArtStyle(a, &current), 0);
    EXPECT_EQ(sAIArtStyleParser->NewParser(&parser), 0);
    EXPECT_EQ(sAIArtStyleParser->ParseStyle(parser, current), 0);
    EXPECT_EQ(
        sAIArtStyleParser->NewParserLiveEffect(qxhost::fx::findEffect(effect), params, &entry), 0);
    if (post) {
      EXPECT_EQ(sAIArtStyleParser->InsertNthPostEffect(parser, -1, entry), 0);
    } else {
      EXPECT_EQ(sAIArtStyleParser->GetFocusStroke(parser, &field), 0);
      EXPECT_EQ(sAIArtStyleParser->InsertNthEffectOfPaintField(field, 0, entry), 0);
    }
    // The parser works on a parsed copy: the art changes only when a new style is made from it and
    // set.
    EXPECT_EQ(sAIArtStyleParser->CreateNewStyle(parser, &made), 0);
    EXPECT_EQ(sAIArtStyle->SetArtStyle(a, made), 0);
    // The parser and the dictionary were created here and are given up here, once the art has its
    // new style.
    sAIArtStyleParser->DisposeParser(parser);
    sAICountedObject->Release(params);
    return a;
  }
  // Stroke parameters of the kind a stroke field's effect carries.
  static std::function<void(HostDictionaryRef)> strokeParams(
      std::function<void(HostDictionaryRef)> fill) {
    // The callback is captured by value because the returned function runs after this one has
    // returned.
    return [fill](HostDictionaryRef params) {
      HostDictionaryRef inner = nullptr;
      sAIDictionary->CreateDictionary(&inner);
      fill(inner);
      // The stroke parameters sit one level down, in a dictionary of their own under this key,
      // unlike "StrokeOffsetInside", which is a direct entry of the effect's parameters. The local
      // reference is released once the outer dictionary has the entry.
      sAIDictionary->SetDictionaryEntry(params, sAIDictionary->Key(kHostStrokeParamsKey), inner);
      sAICountedObject->Release(inner);
    };
  }

  const HostBeautifulStrokesSuite* strokes = nullptr;
};

TEST_F(ComplexStrokes, RecordsAndTheTestPerKindOfStroke) {
  auto setBool = [](const char* key, bool v) {
    return
        [=](HostDictionaryRef d) { sAIDictionary->SetBooleanEntry(d, sAIDictionary->Key(key), v); };
  };
  struct Case {
    const char* what;
    HostArtHandle art;
    bool complex;
    // The defaults describe a centred, plain stroke, so a case names only what departs from that.
    int32_t alignment = strokealign::kCentred, brush = brushkind::kPlain;
  };
  // The offset effect without its "StrokeOffsetInside" entry counts as outside, so the absent flag
  // reads as false. Nibwave is a post effect of the style, not part of the stroke field, so its
  // record looks like a plain centred stroke and yet the test calls it complex.
  const Case cases[] = {
      {"plain stroke", stroked(nullptr), false},
      {"inside", stroked("Adobe Stroke Offset", setBool("StrokeOffsetInside", true)), true,
       strokealign::kInside},
      {"outside", stroked("Adobe Stroke Offset"), true, strokealign::kOutside},
      {"calligraphic brush", stroked("Adobe Calligraphic Brush Tool"), true, strokealign::kCentred,
       brushkind::kCalligraphic},
      {"variable width",
       stroked("Adobe Calligraphic Brush Tool", strokeParams([](HostDictionaryRef d) {
                 sAIDictionary->SetIntegerEntry(d, sAIDictionary->Key("WidthSource"), 2);
               })),
       true, strokealign::kCentred, brushkind::kCalligraphic},
      {"Nibwave, even without feathering", stroked(kNibwaveEffectName, {}, true), true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(hasComplexStroke(c.art, strokes), c.complex) << c.what;
    std::vector<StrokeRecord> records;
    collectStrokeInfo(c.art, records, strokes);
    // This has to stop the test on failure, since the lines below index the first record.
    ASSERT_EQ(records.size(), 1u) << c.what;
    EXPECT_EQ(records[0].alignment, c.alignment) << c.what;
    EXPECT_EQ(records[0].brushKind, c.brush) << c.what;
    EXPECT_EQ(records[0].style.width, 2) << c.what;
    EXPECT_EQ(records[0].opacity, 100) << c.what;
  }
  // Width and arrowheads are read through the stroke parameters' suite.
  HostArtHandle variable = cases[4].art;
  std::vector<StrokeRecord> records;
  collectStrokeInfo(variable, records, strokes);
  EXPECT_TRUE(records.at(0).variableWidth);
  // The arrowhead's name is stored as a Unicode string, so the suite has to be there before the
  // callback below runs.
  acquire(sAIUnicodeString, kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion);
  HostArtHandle arrow =
      stroked("Adobe Stroke Offset", strokeParams([](HostDictionaryRef d) {
                HostUnicodeString name = nullptr;
                sAIUnicodeString->NewFromUTF8("Arrow 3", -1, &name);
                sAIDictionary->SetUnicodeStringEntry(d, sAIDictionary->Key("EndArrowhead"), name);
                sAIUnicodeString->Dispose(name);
              }));
  // Emptying the list makes sure that the first record read next belongs to the arrow art and not
  // to the art before it.
  records.clear();
  collectStrokeInfo(arrow, records, strokes);
  // Only the end arrowhead was written, which shows that the two ends are read separately.
  EXPECT_FALSE(records.at(0).startArrowhead);
  EXPECT_TRUE(records.at(0).endArrowhead);
  records.clear();
  // The art is the one that gave a variable width above; the missing suite alone makes the
  // difference.
  collectStrokeInfo(variable, records, nullptr);
  EXPECT_FALSE(records.at(0).variableWidth) << "nothing is read without the suite";
}

TEST_F(ComplexStrokes, NibwaveStrokesOfAGroupsMembers) {
  acquire(sAIGroup);
  HostArtHandle group = newArt(hostart::kGroup);
  // The outer group holds the inner group and one plain square. The feathered square starts
  // outside both, so the group has no Nibwave stroke until the move.
  HostArtHandle inner = newArt(hostart::kGroup, group);
  newSquare(0, 0, 5, group);
  HostArtHandle feathered = stroked(
      kNibwaveEffectName,
      [](HostDictionaryRef d) {
        sAIDictionary->SetBooleanEntry(d, sAIDictionary->Key("FeatheringOn"), 1);
        sAIDictionary->SetRealEntry(d, sAIDictionary->Key("FeatheringValue"), 0.5);
      },
      true);
  EXPECT_TRUE(holdsNibwaveArt(feathered));
  EXPECT_FALSE(holdsNibwaveArt(group));
  ASSERT_EQ(sAIArt->ReorderArt(feathered, hostart::kPlaceInsideOnTop, inner), 0);
  EXPECT_TRUE(holdsNibwaveArt(group)) << "a member two levels down";
  ArtList leaves, below;
  // The leaves are the plain and the feathered square, two in all; with groups included the inner
  // one makes three. The outer group is not counted in either list.
  collectEffectTargets(group, leaves, false);
  collectEffectTargets(group, below, true);
  EXPECT_EQ(leaves.size(), 2u);
  EXPECT_EQ(below.size(), 3u) << "the inner group too";
  // The list is passed in still holding two entries, so an unchanged size shows that nothing was
  // added.
  collectEffectTargets(feathered, leaves, false);
  EXPECT_EQ(leaves.size(), 2u) << "nothing for art that is not a group";
}

}  // namespace
}  // namespace vestora
