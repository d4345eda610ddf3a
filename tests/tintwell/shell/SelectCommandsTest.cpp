// The seven Select commands and Swap Fill and Stroke of TintwellNeo.aip in the headless
// host, chosen from the menus as a user would: what each selects (read back from the
// document model), the Undo texts, the recorded action and its replay.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "MenuCommandFixture.h"
#include "host/ArtSuites.h"
#include "host/CanvasSuites.h"
#include "host/CanvasSuites.h"
#include "host/HostAppSuites.h"
#include "host/PaintSuites.h"
#include "host/RasterSuites.h"
#include "host/StyleSuites.h"
#include "qxhost/Actions.h"
#include "qxhost/App.h"
#include "qxhost/Document.h"
#include "qxhost/Host.h"
#include "qxhost/LiveEffects.h"
#include "qxhost/Undo.h"

namespace {

// Lays out art of known colours, effects and attributes in a headless document, chooses a Select
// menu item by its name and compares the art left selected with a set of handles. The fixture adds
// an image builder and a selection reader to the menu-command base. The tests that choose a
// command first select art it should not take, so a selection left over from the setup cannot pass
// for the command's result.
class TintwellSelect : public tintwelltest::MenuCommandTest {
 protected:
  void SetUp() override {
    MenuCommandTest::SetUp();
    raster = acquire<HostRasterSuite>();
  }
  void TearDown() override {
    MenuCommandTest::TearDown();
    // Recording state belongs to the host's action module, not to this object, so it would carry
    // over into the next test. It is reset here as well because a failed assertion can leave a
    // test before it turns recording off.
    qxhost::actions::clearRecorded();
    qxhost::actions::setRecording(false);
  }
  HostArtHandle image(int16_t space, int16_t bits, uint16_t flags = 0,
                      HostArtHandle inside = nullptr) {
    HostArtHandle r = newArt(hostart::kRaster, inside);
    // The colour model goes into the record twice, in the fourth and the last place. The N-channel
    // image further down puts -1 last instead and gets its inks from a separate colour space.
    const HostRasterRecord record{flags, {0, 0, 8, 4}, 8, space, bits, space};
    // EXPECT, not ASSERT: gtest's fatal assertions return without a value, so they do not compile
    // in a function that returns a handle.
    EXPECT_EQ(raster->SetRasterInfo(r, &record), 0);
    return r;
  }
  // The art of the document that is selected, among the given.
  std::set<HostArtHandle> selectedAmong(const std::vector<HostArtHandle>& all) {
    // Only the handles passed in are looked at. Art missing from the list could be selected
    // without failing a test, so each caller lists its decoys too.
    std::set<HostArtHandle> s;
    for (HostArtHandle a : all)
      if (selected(a)) s.insert(a);
    return s;
  }

  const HostRasterSuite* raster = nullptr;
};

// The item name is the key for finding the menu item and also the name of its action event. It can
// differ from what the user reads: "Tintwell Select RGB Bitmaps" appears as "RGB Images" in the
// menu.
struct CommandRow {
  const char* item;
  const char* menuText;
  const char* actionTitle;
};

TEST_F(TintwellSelect, SevenItemsInTheSelectMenuWithActionsAndAutomaticEnabling) {
  const CommandRow rows[] = {
      {"Tintwell Select Spot Colors", "Spot Colors", "Tintwell Select Spot Colors"},
      {"Tintwell Select RGB Bitmaps", "RGB Images", "Tintwell Select RGB Images"},
      {"Tintwell Select CMYK Bitmaps", "CMYK Images", "Tintwell Select CMYK Images"},
      {"Tintwell Select Gray Bitmaps", "Gray Images", "Tintwell Select Gray Images"},
      {"Tintwell Select Colorized Bitmaps", "Colorized Images", "Tintwell Select Colorized Images"},
      {"Tintwell Select NChannel Bitmaps", "NChannel Images", "Tintwell Select NChannel Images"},
      {"Tintwell Select Effects", "Tintwell Effects", "Tintwell Select Effects"},
  };
  const auto events = qxhost::actions::registeredEvents();
  for (const CommandRow& row : rows) {
    SCOPED_TRACE(row.item);
    const auto* item = qxhost::app::menuItem(qxhost::app::findMenuItem(row.item));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->owner, module->ref);
    EXPECT_EQ(item->group, qxhost::app::findMenuGroup("SelectExternal"));
    EXPECT_EQ(std::string(item->text.begin(), item->text.end()), row.menuText);
    EXPECT_EQ(item->autoUpdate.action, 1);
    EXPECT_EQ(item->autoUpdate.inArtwork, -1);
    EXPECT_EQ(item->autoUpdate.ifTrue, 0x40);
    EXPECT_EQ(item->autoUpdate.selected, 0);
    // Without this flag, a command that registered no event would pass unnoticed, since the checks
    // inside the loop would not run.
    bool found = false;
    for (const auto& e : events)
      if (e.name == row.item) {
        found = true;
        EXPECT_EQ(e.localized, row.actionTitle);
        EXPECT_TRUE(e.keys.empty());
      }
    EXPECT_TRUE(found);
  }
}

TEST_F(TintwellSelect, ImagesOfOneColourModel) {
  // Alpha is combined with the RGB model here, so the RGB command has to match the model with the
  // alpha bit present.
  const HostArtHandle rgbAlpha = image(hostraster::kRGB | hostraster::kAlpha, 32);
  const HostArtHandle cmyk = image(hostraster::kCMYK, 32);
  const HostArtHandle grey = image(hostraster::kGrey, 8);
  const HostArtHandle colourised = image(hostraster::kGrey, 8);
  // The two one-bit images differ only in the flag 0x2. Both are given a fill below, yet only the
  // flagged one is expected among the colorized images, while the 8-bit one counts without the
  // flag.
  const HostArtHandle oneBitFlagged = image(hostraster::kGrey, 1, 0x2);
  const HostArtHandle oneBitPlain = image(hostraster::kGrey, 1, 0);
  // The fill that colours the grey images; the plain grey one has none.
  for (HostArtHandle a : {grey, colourised, oneBitFlagged, oneBitPlain}) {
    HostPathStyle style{};
    ASSERT_EQ(pathStyle->GetPathStyle(a, &style, nullptr), 0);
    // All four get the same red, and only this switch differs: the plain grey image carries the
    // colour but does not paint it, so it must not count as colorized.
    style.fillPaint = a != grey;
    style.fill.color.kind = colorkind::kThree;
    style.fill.color.c.three = {0.8, 0.1, 0.1};
    ASSERT_EQ(pathStyle->SetPathStyle(a, &style), 0);
  }
  const HostArtHandle path = newArt(hostart::kPath);
  const std::vector<HostArtHandle> all = {rgbAlpha,      cmyk,        grey, colourised,
                                          oneBitFlagged, oneBitPlain, path};
  struct Row {
    const char* item;
    std::set<HostArtHandle> expected;
    const char* undo;
  };
  const Row rows[] = {
      {"Tintwell Select RGB Bitmaps", {rgbAlpha}, "Undo Select RGB Images"},
      {"Tintwell Select CMYK Bitmaps", {cmyk}, "Undo Select CMYK Images"},
      {"Tintwell Select Gray Bitmaps",
       {grey, colourised, oneBitFlagged, oneBitPlain},
       "Undo Select Gray Images"},
      {"Tintwell Select Colorized Bitmaps",
       {colourised, oneBitFlagged},
       "Undo Select Colorized Images"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.item);
    select(path);  // the selection is replaced
    ASSERT_EQ(choose(row.item), 0);
    EXPECT_EQ(selectedAmong(all), row.expected);
    EXPECT_EQ(qxhost::undo::lastUndoText(), row.undo);
    // Adding 4 skips the word "Undo" and keeps the space: "Undo Select RGB Images" gives " Select
    // RGB Images", and so "Redo Select RGB Images".
    EXPECT_EQ(qxhost::undo::lastRedoText(), std::string("Redo") + (row.undo + 4));
  }
  // No N-channel image: the selection is cleared.
  select(path);
  ASSERT_EQ(choose("Tintwell Select NChannel Bitmaps"), 0);
  EXPECT_TRUE(selectedAmong(all).empty());

  // An image of cyan and black inks with alpha is the one N-channel image.
  const auto* spaces = acquire<HostColorSpaceSuite>();
  // The second value is the ink's place within CMYK, counted from 0: 0 is cyan and 3 is black.
  const HostColorant inks[] = {{hostraster::kCMYK, 0, nullptr}, {hostraster::kCMYK, 3, nullptr}};
  HostColorSpaceRef space = nullptr;
  ASSERT_EQ(spaces->NewNChannelSpace(inks, 2, 1, &space), 0);
  const HostArtHandle inked = newArt(hostart::kRaster);
  // Two inks and alpha at 8 bits each make 24 bits a pixel, so a row 8 pixels wide takes 8 * 3 =
  // 24 bytes.
  const HostRasterRecord record{
      0, {0, 0, 8, 4}, 8 * 3, static_cast<int16_t>(hostraster::kNChannel | hostraster::kAlpha), 24,
      -1};
  ASSERT_EQ(raster->SetRasterInfo(inked, &record), 0);
  ASSERT_EQ(raster->SetRasterColorSpace(inked, space), 0);
  std::vector<HostArtHandle> withInks = all;
  withInks.push_back(inked);
  ASSERT_EQ(choose("Tintwell Select NChannel Bitmaps"), 0);
  EXPECT_EQ(selectedAmong(withInks), (std::set<HostArtHandle>{inked}));
  EXPECT_EQ(qxhost::undo::lastUndoText(), "Undo Select NChannel Images");
  // ... and no other command takes it.
  ASSERT_EQ(choose("Tintwell Select RGB Bitmaps"), 0);
  EXPECT_EQ(selectedAmong(withInks), (std::set<HostArtHandle>{rgbAlpha}));
}

TEST_F(TintwellSelect, SpotColoursSkipHiddenAndLockedArtAndTheirContents) {
  const auto* custom = acquire<HostCustomColorSuite>();
  const HostCustomColor def{0, 0x0001, {0, 1, 0.5, 0}};  // CMYK, spot
  HostUnicodeString name = nullptr;
  const void* stringSuite = nullptr;
  ASSERT_EQ(host.basicSuite()->AcquireSuite(kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion,
                                            &stringSuite),
            0);
  const auto* strings = static_cast<const HostUnicodeStringSuite*>(stringSuite);
  ASSERT_EQ(strings->NewFromPlatform("Spot Red", -1, &name), 0);
  HostCustomColorHandle spot = nullptr;
  ASSERT_EQ(custom->NewCustomColor(&def, name, &spot), 0);
  strings->Dispose(name);
  // A failed ASSERT in this lambda leaves only the lambda. The test is marked failed but runs on
  // with the art unpainted, so later mismatches may stem from here.
  auto paintSpot = [&](HostArtHandle a) {
    HostPathStyle style{};
    ASSERT_EQ(pathStyle->GetPathStyle(a, &style, nullptr), 0);
    style.fillPaint = 1;
    style.fill.color.kind = colorkind::kCustom;
    style.fill.color.c.custom = {spot, 0};
    ASSERT_EQ(pathStyle->SetPathStyle(a, &style), 0);
  };
  const HostArtHandle plain = newArt(hostart::kPath);
  const HostArtHandle spotted = newArt(hostart::kPath);
  paintSpot(spotted);
  const HostArtHandle hidden = newArt(hostart::kPath);
  paintSpot(hidden);
  // The second argument names the attribute to change and the third its new value; passing the
  // same bit twice sets it, and 0 as the third would clear it.
  art->SetArtUserAttr(hidden, hostart::kHidden, hostart::kHidden);
  const HostArtHandle lockedGroup = newArt(hostart::kGroup);
  // The path itself is not locked, only its parent is, so leaving it out shows that the lock holds
  // for the contents of a group.
  const HostArtHandle inLocked = newArt(hostart::kPath, lockedGroup);
  paintSpot(inLocked);
  art->SetArtUserAttr(lockedGroup, hostart::kLocked, hostart::kLocked);
  const HostArtHandle group = newArt(hostart::kGroup);
  // This path has no spot colour and is expected only because its sibling has one, which brings in
  // the whole group.
  const HostArtHandle inGroup = newArt(hostart::kPath, group);
  const HostArtHandle spottedInGroup = newArt(hostart::kPath, group);
  paintSpot(spottedInGroup);

  select(plain);
  ASSERT_EQ(choose("Tintwell Select Spot Colors"), 0);
  // The group holds spot colour: it is selected with all it holds.
  EXPECT_EQ(selectedAmong(
                {plain, spotted, hidden, lockedGroup, inLocked, group, inGroup, spottedInGroup}),
            (std::set<HostArtHandle>{spotted, group, inGroup, spottedInGroup}));
  EXPECT_EQ(qxhost::undo::lastUndoText(), "Undo Select Spot Colors");
}

TEST_F(TintwellSelect, EffectsSelectsArtWithATintwellEffectAndAllItHolds) {
  const auto* styles = acquire<HostArtStyleSuite>();
  const auto* parsers = acquire<HostArtStyleParserSuite>();
  HostLiveEffectHandle invert = nullptr, other = nullptr;
  // Invert is matched by its full name. The other effect is the first whose name does not start
  // with "Tintwell"; further Tintwell effects are passed over, so they cannot be mistaken for a
  // foreign one.
  for (HostLiveEffectHandle e : qxhost::fx::effects()) {
    const std::string& n = qxhost::fx::effectInfo(e)->name;
    if (n == "Tintwell CS Invert") invert = e;
    else if (n.rfind("Tintwell", 0) != 0 && other == nullptr) other = e;
  }
  ASSERT_NE(invert, nullptr);
  // Effects are attached through the art's style: the current style is parsed, the effect is
  // inserted as the first post effect, a new style is built from the parser and set on the art.
  // The parser can go once the new style exists.
  auto withEffect = [&](HostArtHandle a, HostLiveEffectHandle effect) {
    HostArtStyleHandle style = nullptr;
    ASSERT_EQ(styles->GetArtStyle(a, &style), 0);
    HostStyleParser p = nullptr;
    ASSERT_EQ(parsers->NewParser(&p), 0);
    ASSERT_EQ(parsers->ParseStyle(p, style), 0);
    HostParserLiveEffect e = nullptr;
    ASSERT_EQ(parsers->NewParserLiveEffect(effect, nullptr, &e), 0);
    ASSERT_EQ(parsers->InsertNthPostEffect(p, 0, e), 0);
    HostArtStyleHandle made = nullptr;
    ASSERT_EQ(parsers->CreateNewStyle(p, &made), 0);
    parsers->DisposeParser(p);
    ASSERT_EQ(styles->SetArtStyle(a, made), 0);
  };
  const HostArtHandle group = newArt(hostart::kGroup);
  const HostArtHandle inside = newArt(hostart::kPath, group);
  // Only the group gets the effect. The path inside has none of its own and must be selected
  // through its parent.
  withEffect(group, invert);
  const HostArtHandle bare = newArt(hostart::kPath);
  std::vector<HostArtHandle> all = {group, inside, bare};
  HostArtHandle foreign = nullptr;
  // Which effects exist depends on what the host has loaded, so this part is skipped when there is
  // no foreign one, whereas a missing Invert fails the test.
  if (other != nullptr) {  // another product's effect is not selected
    foreign = newArt(hostart::kPath);
    withEffect(foreign, other);
    all.push_back(foreign);
  }
  select(bare);
  ASSERT_EQ(choose("Tintwell Select Effects"), 0);
  EXPECT_EQ(selectedAmong(all), (std::set<HostArtHandle>{group, inside}));
  EXPECT_EQ(qxhost::undo::lastUndoText(), "Undo Select Tintwell Effects");
}

TEST_F(TintwellSelect, RecordedCommandReplaysThroughItsMenuItem) {
  const HostArtHandle rgb = image(hostraster::kRGB, 24);
  const HostArtHandle path = newArt(hostart::kPath);
  // Recording is on for this one command only, which is why exactly one entry is expected
  // afterwards.
  qxhost::actions::setRecording(true);
  ASSERT_EQ(choose("Tintwell Select RGB Bitmaps"), 0);
  qxhost::actions::setRecording(false);
  const auto recorded = qxhost::actions::recorded();
  ASSERT_EQ(recorded.size(), 1u);
  // The record holds the menu item's name, not the localized title "Tintwell Select RGB Images".
  EXPECT_EQ(recorded[0].event, "Tintwell Select RGB Bitmaps");
  EXPECT_EQ(recorded[0].dialogStatus, 0);
  // Played back on another selection: the image is selected again, the path not.
  art->SetArtUserAttr(rgb, hostart::kSelected, 0);
  select(path);
  ASSERT_EQ(qxhost::actions::playRecorded(), 0);
  EXPECT_TRUE(selected(rgb));
  EXPECT_FALSE(selected(path));
}

}  // namespace
