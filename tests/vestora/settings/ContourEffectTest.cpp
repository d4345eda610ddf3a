// The contour carried by the curves effect in art styles, and editor contour defaults in
// the preference store.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "FakeEditor.h"
#include "HostSuiteFixture.h"
#include "plugin_base/PMemory.h"
#include "plugin_base/ProductSuites.h"
#include "qxhost/LiveEffects.h"
#include "vestora/settings/ContourEffect.h"
#include "vestora/settings/Favorites.h"
#include "vestora/settings/VestoraPreferences.h"

namespace vestora {
namespace {

// Checks that a contour put on an art as a post-effect of the curves effect can be found,
// rewritten, read back and removed, and that damaged curves from documents or preferences are
// repaired on reading. This do-nothing handler lets the fixture register the curves effect with
// the host. The fixture's current art is shared state: its helpers act on whichever art the member
// holds, so a test that assigns a new square redirects them. One helper builds a new style through
// a parser and sets it on the art, and another parses the style back, so the checks look at what
// the host stored.
HostErr passThrough(HostLiveEffectGoMessage&) { return 0; }

class ContourEffect : public qxtest::HostSuiteTest {
 protected:
  void SetUp() override {
    acquire(sAIArt);
    acquire(sAIArtStyle);
    acquire(sAIArtStyleParser);
    acquire(sAIDictionary);
    acquire(sAICountedObject);
    acquire(sAIPreference, kHostPreferenceSuite, kHostPreferenceSuiteVersion);
    // The effect has to be registered before the lookups below, because the handle found here is
    // what the tests pass on to create contour effects.
    qxhost::fx::EffectInfo info;
    info.name = kCurvesEffectName;
    info.title = "Curves";
    info.flags = liveeffect::kPostEffect;
    ASSERT_EQ(qxhost::fx::addHostEffect(info, passThrough), 0);
    curves = qxhost::fx::findEffect(kCurvesEffectName);
    roughen = qxhost::fx::findEffect("Adobe Roughen");
    ASSERT_NE(curves, nullptr);
    openDocument();
    art = newSquare(10, 10, 50);
  }

  // The parameters of the art's post-effects, in order, with their names.
  struct Post {
    std::string name;
    // Stays usable after the parser is gone, because the fixture keeps the reference until
    // TearDown.
    HostDictionaryRef params;
  };
  std::vector<Post> posts() {
    std::vector<Post> out;
    HostArtStyleHandle style = nullptr;
    HostStyleParser parser = nullptr;
    EXPECT_EQ(sAIArtStyle->GetArtStyle(art, &style), 0);
    EXPECT_EQ(sAIArtStyleParser->NewParser(&parser), 0);
    EXPECT_EQ(sAIArtStyleParser->ParseStyle(parser, style), 0);
    // Effects are read in style order, so an index in the result can be compared with what
    // findContourEffectIndex returns.
    for (int32_t i = 0; i < sAIArtStyleParser->CountPostEffects(parser); ++i) {
      HostParserLiveEffect e = nullptr;
      EXPECT_EQ(sAIArtStyleParser->GetNthPostEffect(parser, i, &e), 0);
      const char* name = nullptr;
      int32_t major = 0, minor = 0;
      sAIArtStyleParser->GetLiveEffectNameAndVersion(e, &name, &major, &minor);
      HostDictionaryRef params = nullptr;
      sAIArtStyleParser->GetLiveEffectParams(e, &params);
      // The name is copied into a string here, so the result does not depend on the parser that is
      // disposed below.
      out.push_back({name, params});
      held_.push_back(params);
    }
    sAIArtStyleParser->DisposeParser(parser);
    return out;
  }
  void TearDown() override {
    // The references go first, while the counted-object suite acquired in SetUp is still there to
    // release them.
    for (HostDictionaryRef d : held_) sAICountedObject->Release(d);
    qxtest::HostSuiteTest::TearDown();
  }
  // Asks for the size alone by passing no buffer. A missing entry gives 0, which is how the tests
  // check that an entry is absent.
  size_t binarySize(HostDictionaryRef d, const char* k) {
    size_t size = 0;
    return sAIDictionary->GetBinaryEntry(d, sAIDictionary->Key(k), nullptr, &size) == 0 ? size : 0;
  }
  // A missing entry reads the same as one stored as false.
  bool flag(HostDictionaryRef d, const char* k) {
    HostBool on = 0;
    return sAIDictionary->GetBooleanEntry(d, sAIDictionary->Key(k), &on) == 0 && on;
  }
  // Adds a post-effect of `effect` with the given parameters.
  void addPost(HostLiveEffectHandle effect, HostDictionaryRef params) {
    // A style is not edited in place: it is parsed, the effect is inserted in the parser, and a
    // new style made from the parser is set on the art. A failed ASSERT leaves only this helper,
    // and the calling test goes on.
    HostArtStyleHandle style = nullptr;
    HostStyleParser parser = nullptr;
    ASSERT_EQ(sAIArtStyle->GetArtStyle(art, &style), 0);
    ASSERT_EQ(sAIArtStyleParser->NewParser(&parser), 0);
    ASSERT_EQ(sAIArtStyleParser->ParseStyle(parser, style), 0);
    HostParserLiveEffect e = nullptr;
    ASSERT_EQ(sAIArtStyleParser->NewParserLiveEffect(effect, params, &e), 0);
    // Index -1 appends, so repeated calls build up the post-effects in call order.
    ASSERT_EQ(sAIArtStyleParser->InsertNthPostEffect(parser, -1, e), 0);
    HostArtStyleHandle made = nullptr;
    ASSERT_EQ(sAIArtStyleParser->CreateNewStyle(parser, &made), 0);
    ASSERT_EQ(sAIArtStyle->SetArtStyle(art, made), 0);
    sAIArtStyleParser->DisposeParser(parser);
  }

  HostLiveEffectHandle curves = nullptr, roughen = nullptr;
  HostArtHandle art = nullptr;

 private:
  std::vector<HostDictionaryRef> held_;
};

TEST_F(ContourEffect, AContourIsAddedRewrittenReadAndRemoved) {
  EXPECT_EQ(findContourEffectIndex(art), -1);
  Contour none;
  // Set to 0 so that the check after the failed read proves the contour was reset to point mode,
  // not merely left alone.
  none.usesPoints = 0;
  EXPECT_FALSE(readContourFromArt(art, none));
  EXPECT_EQ(none.usesPoints, 1);
  applyContourEffect(nullptr, art, true, test::bentContour());  // no curves effect: nothing
  EXPECT_EQ(findContourEffectIndex(art), -1);

  applyContourEffect(curves, art, true, test::bentContour());
  ASSERT_EQ(findContourEffectIndex(art), 0);
  std::vector<Post> p = posts();
  ASSERT_EQ(p.size(), 1u);
  // Five identity channels of two points each: 4 + 5 * (2 + 2 * 4) = 54 bytes. The contour's own
  // curve is kept apart in CrvA, with 4 bytes of header, 2 for the count and 3 points of 4 bytes.
  EXPECT_EQ(binarySize(p[0].params, "Crvs"), 54u);
  EXPECT_EQ(binarySize(p[0].params, "CrvA"), 4u + 2 + 12);
  EXPECT_TRUE(flag(p[0].params, "autoRasterize"));
  EXPECT_TRUE(flag(p[0].params, "adjustBitmap"));
  int32_t stops = 0;
  EXPECT_EQ(sAIDictionary->GetIntegerEntry(p[0].params, sAIDictionary->Key("accurateGradientStops"),
                                           &stops),
            0);
  EXPECT_EQ(stops, 50);
  Contour read;
  ASSERT_TRUE(readContourFromArt(art, read));
  EXPECT_EQ(read.usesPoints, 1);
  EXPECT_EQ(read.curve.pointCount, 3);
  EXPECT_EQ(std::memcmp(read.map, test::bentContour().map, 256), 0);

  // Rewritten in map mode: the curve entries go, the one effect stays, and the option
  // already on is not cleared by a false flag.
  Contour drawn;
  drawn.usesPoints = 0;
  drawn.map[5] = 77;
  applyContourEffect(curves, art, false, drawn);
  p = posts();
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(binarySize(p[0].params, "CrvA"), 0u);
  // Five channels of 256 bytes each, 5 * 256 = 1280.
  EXPECT_EQ(binarySize(p[0].params, "Maps"), 1280u);
  EXPECT_TRUE(flag(p[0].params, "autoRasterize"));
  ASSERT_TRUE(readContourFromArt(art, read));
  EXPECT_EQ(read.usesPoints, 0);
  EXPECT_EQ(read.map[5], 77);

  removeContourEffect(art);
  EXPECT_TRUE(posts().empty());
}

TEST_F(ContourEffect, AUsersOwnCurvesAreNeverTakenForAContour) {
  // A curves effect whose first channel is bent.
  HostDictionaryRef own = nullptr;
  ASSERT_EQ(sAIDictionary->CreateDictionary(&own), 0);
  ContourCurve channels[5];
  for (ContourCurve& c : channels) setDefaultCurve(c);
  // One bent channel is enough to tell this from a contour, whose Crvs channels are all identity;
  // there is no CrvA entry either.
  channels[1].points[1] = {255, 200};
  uint8_t buffer[128];
  PMemory m;
  m.setBuffer(buffer, sizeof buffer);
  ASSERT_TRUE(writeCurvesBlock(channels, m, 5));
  // The position after writing is the block's length, so only the bytes written are stored and not
  // the whole buffer.
  ASSERT_EQ(sAIDictionary->SetBinaryEntry(own, sAIDictionary->Key("Crvs"), buffer, m.position()),
            0);
  EXPECT_FALSE(isContourCurvesParams(own));
  addPost(curves, own);
  // A cut block is damage, not a contour either.
  HostDictionaryRef cut = nullptr;
  ASSERT_EQ(sAIDictionary->CreateDictionary(&cut), 0);
  // Only 20 of the 54 bytes are stored, so the five channels cannot all be read.
  ASSERT_EQ(sAIDictionary->SetBinaryEntry(cut, sAIDictionary->Key("Crvs"), buffer, 20), 0);
  EXPECT_FALSE(isContourCurvesParams(cut));
  sAICountedObject->Release(own);
  sAICountedObject->Release(cut);

  EXPECT_EQ(findContourEffectIndex(art), -1);
  applyContourEffect(curves, art, false, test::bentContour());
  // The user's effect keeps index 0 and the contour becomes a second curves effect behind it,
  // instead of overwriting it.
  EXPECT_EQ(findContourEffectIndex(art), 1);
  removeContourEffect(art);
  std::vector<Post> p = posts();
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(binarySize(p[0].params, "CrvA"), 0u);  // the user's effect is left
}

TEST_F(ContourEffect, ContoursOfDocumentsComeBackInShape) {
  // A contour effect whose curve has one point, and one whose inputs run backwards.
  struct Case {
    std::vector<ContourPoint16> points;
    std::vector<int16_t> inputs;  // expected
  };
  // A single point is too few for a curve and gives the default ends 0 and 255. In the second case
  // 200 stays, 100 is raised to 200 + 4 = 204, and 50 to 204 + 4 = 208.
  const Case cases[] = {{{{0, 40}}, {0, 255}},
                        {{{200, 10}, {100, 90}, {50, 200}}, {200, 204, 208}}};
  for (const Case& c : cases) {
    art = newSquare(10, 10, 20);
    HostDictionaryRef params = nullptr;
    ASSERT_EQ(sAIDictionary->CreateDictionary(&params), 0);
    Contour identity;
    // Written first so that the effect is still recognised as a contour; only its CrvA entry is
    // then replaced by the damaged curve.
    ASSERT_TRUE(writeContourBlocks(params, identity));  // identity channels
    ContourCurve curve{};
    curve.pointCount = static_cast<int16_t>(c.points.size());
    std::copy(c.points.begin(), c.points.end(), curve.points);
    uint8_t buffer[80];
    PMemory m;
    m.setBuffer(buffer, sizeof buffer);
    ASSERT_TRUE(writeCurvesBlock(&curve, m, 1));
    ASSERT_EQ(
        sAIDictionary->SetBinaryEntry(params, sAIDictionary->Key("CrvA"), buffer, m.position()), 0);
    addPost(curves, params);
    sAICountedObject->Release(params);
    Contour read;
    ASSERT_TRUE(readContourFromArt(art, read));
    ASSERT_EQ(read.curve.pointCount, static_cast<int16_t>(c.inputs.size()));
    for (size_t i = 0; i < c.inputs.size(); ++i) EXPECT_EQ(read.curve.points[i].input, c.inputs[i]);
  }
}

TEST_F(ContourEffect, EditorKindEffectsAreRemovedOneCopyOrAll) {
  // Three copies and the contour make four effects. Removing one copy leaves three, and removing
  // the rest leaves the contour alone.
  for (int i = 0; i < 3; ++i) addPost(roughen, nullptr);
  applyContourEffect(curves, art, false, test::bentContour());
  removeEditorKindEffects(art, "Adobe Roughen", true);
  EXPECT_EQ(posts().size(), 3u);
  removeEditorKindEffects(art, "Adobe Roughen", false);
  std::vector<Post> p = posts();
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(p[0].name, kCurvesEffectName);
}

TEST_F(ContourEffect, FavouritesTakeTheArtsEffectsAndAddOnlyWhatItLacks) {
  HostLiveEffectHandle shadow = qxhost::fx::findEffect("Adobe Drop Shadow");
  ASSERT_NE(shadow, nullptr);
  FavoriteEditorKinds kinds;
  // Kinds without a name return null. The curves effect matches neither name, which is why the
  // favourite passes over it.
  kinds.effectName = [](int32_t kind) -> const char* {
    return kind == 0 ? "Adobe Drop Shadow" : kind == 6 ? "Adobe Roughen" : nullptr;
  };
  int made = 0;
  kinds.fromEffect = [&](int32_t kind, HostArtHandle, HostParserLiveEffect) {
    return std::make_shared<test::FakeEditor>(kind, made++);
  };
  // addPost works on the fixture's art, so the target must be that same art or the effect would
  // land elsewhere.
  kinds.addToArt = [&](HostArtHandle target, const FavoriteEditor& editor) {
    ASSERT_EQ(target, art);
    addPost(editor.kind() == 0 ? shadow : roughen, nullptr);
  };
  addPost(shadow, nullptr);
  addPost(curves, nullptr);  // no editor kind: passed over
  addPost(shadow, nullptr);
  addPost(roughen, nullptr);
  UserFavorite favorite;
  favorite.setFromArt(art, kinds);
  ASSERT_EQ(favorite.editors.size(), 3u);
  EXPECT_EQ(favorite.editors[0]->kind(), 0);
  EXPECT_EQ(favorite.editors[2]->kind(), 6);
  EXPECT_EQ(posts().size(), 4u);  // the art is not changed

  // Applied to an art with one Drop Shadow: one more Drop Shadow and the Roughen.
  art = newSquare(70, 10, 20);
  addPost(shadow, nullptr);
  // The favourite holds two Drop Shadows and one Roughen. The art already has one Drop Shadow, so
  // one of each is added, giving counts of 2 and 1; a second application finds nothing lacking.
  favorite.applyToArt(art, kinds);
  std::array<int32_t, kEditorKindCount> counts = countEditorEffects(art, 3, kinds);
  EXPECT_EQ(counts[0], 2);
  EXPECT_EQ(counts[6], 1);
  favorite.applyToArt(art, kinds);  // twice adds nothing more
  EXPECT_EQ(countEditorEffects(art, 3, kinds), counts);
  // With 0 as the second argument nothing is counted, although the art still has its Drop Shadows.
  EXPECT_EQ(countEditorEffects(art, 0, kinds)[0], 0);
}

TEST_F(ContourEffect, PreferenceCurvesAreClampedWhenRead) {
  Contour written = test::bentContour();
  // The second argument is the prefix of the preference keys, as in the FE/contour/c entry written
  // directly further down.
  writeContourPreferences(written, "DS");
  Contour read;
  readContourPreferences(read, "DS");
  EXPECT_EQ(read.curve.pointCount, 3);
  EXPECT_EQ(std::memcmp(read.map, written.map, 256), 0);

  struct Case {
    int16_t count;
    std::vector<int16_t> inputs;
    std::vector<int16_t> expected;
  };
  const Case cases[] = {
      {1, {40}, {0, 255}},  // one point: the default points
      {0, {}, {0, 255}},
      {3, {200, 10, 100}, {200, 204, 208}},  // unsorted: pushed up 4 apart
      {2, {-5, 300}, {0, 255}},
  };
  for (const Case& c : cases) {
    ContourCurve curve{};
    curve.pointCount = c.count;
    for (size_t i = 0; i < c.inputs.size(); ++i) curve.points[i] = {c.inputs[i], 100};
    // The raw struct is stored without going through writeContourPreferences, so bad counts and
    // inputs reach the reader unchanged.
    ASSERT_EQ(
        sAIPreference->PutBlockPreference(kPreferenceSection, "FE/contour/c", &curve, sizeof curve),
        0);
    Contour loaded;
    readContourPreferences(loaded, "FE");
    ASSERT_EQ(loaded.curve.pointCount, static_cast<int16_t>(c.expected.size()));
    for (size_t i = 0; i < c.expected.size(); ++i)
      EXPECT_EQ(loaded.curve.points[i].input, c.expected[i]) << c.count << " " << i;
  }
  // Thirty points: sixteen, at least 4 apart, the last at most 255.
  ContourCurve many{};
  many.pointCount = 30;
  // Every input is 250, so pushing up alone would end at 250 + 15 * 4 = 310. To keep the gaps and
  // end at 255, the earlier points have to move down, the first to 195 or less.
  for (int i = 0; i < 16; ++i) many.points[i] = {static_cast<int16_t>(250), 9};
  ASSERT_EQ(
      sAIPreference->PutBlockPreference(kPreferenceSection, "FE/contour/c", &many, sizeof many), 0);
  Contour loaded;
  readContourPreferences(loaded, "FE");
  ASSERT_EQ(loaded.curve.pointCount, 16);
  for (int i = 1; i < 16; ++i)
    EXPECT_GE(loaded.curve.points[i].input - loaded.curve.points[i - 1].input, 4);
  EXPECT_EQ(loaded.curve.points[15].input, 255);
}

}  // namespace
}  // namespace vestora
