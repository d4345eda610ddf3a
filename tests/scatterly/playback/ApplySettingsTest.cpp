// The playback of a recorded apply-settings action on the headless host's drawing: the
// saved setting found by kind and name (and nothing done when it is not), the file's kind
// applied, one reseed from the seed source, the walk into groups with Ignore Grouping, the
// stacking order kept within groups, the undo text and the Text As Characters option given
// back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "plugin_base/QXFile.h"
#include "plugin_base/TextEngineImports.h"
#include "products/shared/SettingsFolders.h"
#include "qxhost/Document.h"
#include "qxhost/Text.h"
#include "qxhost/Undo.h"
#include "qxwin_test.h"
#include "scatterly/playback/ApplySettings.h"
#include "scatterly/settings/SettingsFile.h"
#include "scatterly/settings/SettingsFolders.h"
#include "TempFolder.h"

namespace {

namespace fs = std::filesystem;
using namespace scatterly;

class ApplySettings : public enginetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    acquire(sAIFilePath, kHostFilePathSuite, kHostFilePathSuiteVersion);
    acquire(sAIUndo);
    appDataText = appData.path().u16string();
    qxwinSetAppDataFolder(appDataText.c_str());
    fs::create_directories(userSettings());
  }
  void TearDown() override {
    qxwinSetAppDataFolder(nullptr);
    EngineTest::TearDown();
  }
  fs::path userSettings() const {
    return appData.path() / "Brivel Graphics" / "Scatterly" / "UserSettings";
  }
  // Saves the record under the file name a setting of `kind` named `name` has.
  void save(const KindSettings& record, int32_t kind, const std::string& name) {
    qxshared::OwnedFilePath file;
    ASSERT_TRUE(userSettingsFile(kind, name, file.get()));
    QXFile stream;
    ASSERT_TRUE(stream.openForWrite(file.get()));
    writeSettingsFile(record, stream);
    ASSERT_TRUE(stream.commitWrite());
  }
  void target(HostArtHandle art) {
    ASSERT_EQ(sAIArt->SetArtUserAttr(art, hostart::kTargeted, hostart::kTargeted), 0);
  }
  bool play(int32_t kind, const std::string& name, bool ignoreGrouping = false,
            bool textAsCharacters = false) {
    PlaybackContext context{draws, seeds, shuffle, textOption};
    // As the host sends the action: in an undo context of its own.
    qxhost::undo::beginContext();
    const bool played = applySettingsAction(context, kind, name, ignoreGrouping, textAsCharacters);
    qxhost::undo::endContext();
    return played;
  }
  // An opacity setting that leaves no art at full opacity.
  static KindSettings faded() {
    KindSettings r;
    r.kind = kOpacity;
    r.opacity_val_low = 0.2;
    r.opacity_val_centre = 0.3;
    r.opacity_val_high = 0.4;
    return r;
  }
  static bool changed(HostArtHandle art) { return scatterly::sAIBlendStyle->GetOpacity(art) < 1; }

  qxtest::TempFolder appData{"scatterly-playback"};
  std::u16string appDataText;
  ShuffleGenerator shuffle{kDefaultEngineSeed};
  bool textOption = false;
};

// A setting that is not there, or a name that would leave the folder, plays nothing: the
// seed source and the plug-in's Twister are as they were.
TEST_F(ApplySettings, ASettingThatCannotBeReadChangesNothing) {
  HostArtHandle square = newSquare(10, 10, 20);
  target(square);
  save(faded(), kOpacity, "Faded");
  const SeedState seedsBefore = seeds.state();
  const boost::random::mt19937 engineBefore = draws.randomEngine;
  for (const char* name : {"Missing", "..", "../UserSettings/OPC_Faded", ""}) {
    EXPECT_FALSE(play(kOpacity, name)) << name;
    EXPECT_EQ(seeds.state(), seedsBefore) << name;
    EXPECT_TRUE(draws.randomEngine == engineBefore) << name;
    EXPECT_FALSE(changed(square)) << name;
  }
  // The kind picks the prefix: the opacity setting is not a rotation setting.
  EXPECT_FALSE(play(kRotation, "Faded"));
}

// The 'kind' of the action only picks the file; the file's own kind is applied and names
// the undo step. One JKISS step reseeds the Twister before anything is drawn.
TEST_F(ApplySettings, TheFilesKindIsAppliedAfterOneReseed) {
  std::vector<HostArtHandle> squares = fiveRectangles();
  for (HostArtHandle s : squares) target(s);
  std::ofstream(userSettings() / "ROT_Misnamed", std::ios::binary) << [] {
    struct Text : QXFile {
      std::string text;
      void write(const void* b, size_t n) override { text.append(static_cast<const char*>(b), n); }
    } out;
    writeSettingsFile(faded(), out);
    return out.text;
  }();
  SeedGenerator expected = seeds;
  const uint32_t seed = static_cast<uint32_t>(expected.nextRandomSeed());
  ASSERT_TRUE(play(kRotation, "Misnamed"));
  EXPECT_EQ(seeds.state(), expected.state()) << "one step of the seed source";
  boost::random::mt19937 peerEngine(seed);
  // The targeted art in the host's set order: front to back, the last square made first.
  for (auto it = squares.rbegin(); it != squares.rend(); ++it) {
    HostArtHandle s = *it;
    // The opacity's uniform draw from the reseeded Twister: one output times 2^-32.
    const double u = static_cast<double>(peerEngine()) * 0x1p-32;
    EXPECT_DOUBLE_EQ(scatterly::sAIBlendStyle->GetOpacity(s), u * (0.4 - 0.2) + 0.2);
  }
  EXPECT_EQ(qxhost::undo::lastUndoText(), "Undo Scatterly Opacity");
  EXPECT_EQ(qxhost::undo::lastRedoText(), "Redo Scatterly Opacity");
}

// With Ignore Grouping a selected group's members go one by one: a compound path as one
// object (not its member paths), a nested group's members (not the nested group). Without
// it the group goes as a whole.
TEST_F(ApplySettings, IgnoreGroupingWalksIntoGroupsButNotIntoCompoundPaths) {
  save(faded(), kOpacity, "Faded");
  for (bool ignore : {true, false}) {
    SCOPED_TRACE(ignore);
    openDocument("playback", 400, 400);
    HostArtHandle group = newArt(hostart::kGroup);
    HostArtHandle compound = newArt(hostart::kCompoundPath, group);
    HostArtHandle member = newSquare(10, 10, 20, compound);
    HostArtHandle nested = newArt(hostart::kGroup, group);
    HostArtHandle inner = newSquare(60, 10, 20, nested);
    HostArtHandle loose = newSquare(110, 10, 20, group);
    target(group);
    ASSERT_TRUE(play(kOpacity, "Faded", ignore));
    EXPECT_EQ(changed(group), !ignore);
    EXPECT_EQ(changed(compound), ignore);
    EXPECT_FALSE(changed(member));
    EXPECT_FALSE(changed(nested));
    EXPECT_EQ(changed(inner), ignore);
    EXPECT_EQ(changed(loose), ignore);
  }
}

// Stacking order: one object is left alone; two objects of two groups each have a group
// of their own, so neither moves; the undo step is named in every case.
TEST_F(ApplySettings, StackingOrderShufflesOnlyWithinOneContainer) {
  KindSettings stacking;
  stacking.kind = kStackingOrder;
  save(stacking, kStackingOrder, "Mix");
  HostArtHandle alone = newSquare(10, 10, 20);
  target(alone);
  ASSERT_TRUE(play(kStackingOrder, "Mix"));
  EXPECT_EQ(qxhost::undo::lastUndoText(), "Undo Scatterly Stacking Order");

  openDocument("stacking", 400, 400);
  HostArtHandle a = newArt(hostart::kGroup), b = newArt(hostart::kGroup);
  HostArtHandle inA = newSquare(10, 10, 20, a), inB = newSquare(60, 10, 20, b);
  newSquare(10, 60, 20, a);
  newSquare(60, 60, 20, b);
  target(inA);
  target(inB);
  for (int run = 0; run < 8; ++run) {
    ASSERT_TRUE(play(kStackingOrder, "Mix"));
    HostArtHandle parent = nullptr;
    sAIArt->GetArtParent(inA, &parent);
    EXPECT_EQ(parent, a);
    sAIArt->GetArtParent(inB, &parent);
    EXPECT_EQ(parent, b);
  }
}

// The action's Text As Characters holds for the run only; the plug-in's option is its own
// again afterwards.
TEST_F(ApplySettings, TextAsCharactersHoldsForTheRunOnly) {
  save(faded(), kOpacity, "Faded");
  target(newSquare(10, 10, 20));
  textOption = false;
  ASSERT_TRUE(play(kOpacity, "Faded", false, true));
  EXPECT_FALSE(textOption);
  textOption = true;
  ASSERT_TRUE(play(kOpacity, "Faded", false, false));
  EXPECT_TRUE(textOption);
}

// With the action's Text As Characters a text frame's characters each draw their own
// rotation, in text order, from the reseeded Twister; without it the frame turns whole and
// its characters keep theirs.
TEST_F(ApplySettings, TextAsCharactersRandomisesEachCharacterOfAFrame) {
  gTextEngineSuite<HostATETextRangeSuite> = acquire<HostATETextRangeSuite>();
  gTextEngineSuite<HostATETextRangesSuite> = acquire<HostATETextRangesSuite>();
  gTextEngineSuite<HostATEStorySuite> = acquire<HostATEStorySuite>();
  gTextEngineSuite<HostATECharFeaturesSuite> = acquire<HostATECharFeaturesSuite>();
  KindSettings turn;
  turn.kind = kRotation;  // uniform over -45 .. 45 degrees
  save(turn, kRotation, "Turn");
  for (bool characters : {true, false}) {
    SCOPED_TRACE(characters);
    openDocument("characters", 400, 400);
    qxhost::doc::Model& m = qxhost::doc::Model::current();
    qxhost::doc::ArtRef frame;
    ASSERT_EQ(
        qxhost::text::newPointText(m, qxhost::doc::PaintOrder::AboveAll, {}, 0, {20, 100}, frame),
        0);
    qxhost::text::Story story;
    story.chars = U"abcd";
    ASSERT_EQ(qxhost::text::setStory(m, frame, story), 0);
    target(reinterpret_cast<HostArtHandle>(frame.bits()));
    SeedGenerator expected = seeds;
    boost::random::mt19937 peerEngine(static_cast<uint32_t>(expected.nextRandomSeed()));
    ASSERT_TRUE(play(kRotation, "Turn", false, characters));
    EXPECT_FALSE(textOption);
    qxhost::text::Story played;
    ASSERT_EQ(qxhost::text::story(m, frame, played), 0);
    ASSERT_EQ(played.features.size(), 4u);
    for (const qxhost::text::CharFeatures& f : played.features) {
      const double u = static_cast<double>(peerEngine()) * 0x1p-32;
      EXPECT_DOUBLE_EQ(f.rotation, characters ? u * 90 - 45 : 0);
    }
  }
}

// A live-effect setting whose effect no selected art carries changes nothing and is no
// failure.
TEST_F(ApplySettings, ALiveEffectNoArtCarriesIsNoFailure) {
  KindSettings effect;
  effect.kind = kLiveEffect;
  save(effect, kLiveEffect, "Wavy");
  HostArtHandle square = newSquare(10, 10, 20);
  target(square);
  const std::vector<HostPathSegment> before = segments(square);
  EXPECT_TRUE(play(kLiveEffect, "Wavy"));
  EXPECT_EQ(segments(square).size(), before.size());
}

}  // namespace
