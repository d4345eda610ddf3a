// The separations document's state, the black switch of a plate and the release of the
// plates, on a document built by hand as the generation builds it; expected inks worked
// out by hand.
#include <gtest/gtest.h>

#include <cmath>

#include <functional>

#include "SeparationsFixture.h"
#include "huefinder/separations/SeparationAdjusters.h"
#include "huefinder/preview/OutputPreview.h"

namespace {

using namespace huefinder;

class SeparationsDocumentTest : public huefindertest::SeparationsTest {
 protected:
  HostArtHandle plateArt(HostLayerHandle plate) { return children(group(plate)).front(); }
  std::array<double, 4> inkOf(HostArtHandle a) {
    const HostColor c = fillOf(a);
    EXPECT_EQ(c.kind, colorkind::kFour);
    return {c.c.four.cyan, c.c.four.magenta, c.c.four.yellow, c.c.four.black};
  }
  HostCustomColor definition(HostCustomColorHandle c) {
    HostCustomColor d{};
    EXPECT_EQ(sAICustomColor->GetCustomColor(c, &d), 0);
    return d;
  }
  std::vector<HostLayerHandle> topLayers() {
    std::vector<HostLayerHandle> out;
    HostLayerHandle l = nullptr;
    for (sHuefinderLayer->GetFirstLayer(&l); l != nullptr; sHuefinderLayer->GetNextLayer(l, &l))
      out.push_back(l);
    return out;
  }
};

TEST_F(SeparationsDocumentTest, TheStateFollowsModelMarkerAndIsolation) {
  EXPECT_EQ(readSeparationsDocumentState(), 1);
  buildSeparations(0);
  EXPECT_EQ(readSeparationsDocumentState(), 0);
  EXPECT_EQ(separationsDocumentState(), 0);
  HostArtHandle art = plateArt(plates[0]);
  ASSERT_EQ(sHuefinderIsolationMode->EnterIsolationMode(art), 0);
  EXPECT_EQ(readSeparationsDocumentState(), 3);
  ASSERT_EQ(sHuefinderIsolationMode->ExitIsolationMode(), 0);
  HostDictionaryRef doc = nullptr;
  ASSERT_EQ(sAIDocument->GetDictionary(&doc), 0);
  sAIDictionary->SetBooleanEntry(doc, key(kSeparationsKey), 1);
  sAICountedObject->Release(doc);
  EXPECT_EQ(readSeparationsDocumentState(), 2);
  ASSERT_EQ(sAIDocument->SetDocumentColorModel(1), 0);
  EXPECT_EQ(readSeparationsDocumentState(), -1);
}

TEST_F(SeparationsDocumentTest, APlateTurnsBlackAndBackExactly) {
  buildSeparations(1);
  setSeparationBlack(plates[1], true);
  EXPECT_EQ(inkOf(plateArt(plates[1])), (std::array<double, 4>{0, 0, 0, 0.5}));
  EXPECT_FALSE(editable(top));  // locked again
  setSeparationBlack(plates[1], true);  // already black: nothing moves
  EXPECT_EQ(inkOf(plateArt(plates[1])), (std::array<double, 4>{0, 0, 0, 0.5}));
  setSeparationBlack(plates[1], false);
  EXPECT_EQ(inkOf(plateArt(plates[1])), (std::array<double, 4>{0, 0.5, 0, 0}));

  const HostCustomColor before = definition(spotColours[0]);
  setSeparationBlack(plates[4], true);
  const HostCustomColor black = definition(spotColours[0]);
  EXPECT_EQ(black.kind, hostpaint::kCustomFourColor);
  EXPECT_EQ(black.c[0] + black.c[1] + black.c[2], 0);
  EXPECT_EQ(black.c[3], 1.0);
  EXPECT_TRUE(black.flags & hostpaint::kSpotColor);
  setSeparationBlack(plates[4], false);
  const HostCustomColor after = definition(spotColours[0]);
  EXPECT_EQ(after.kind, before.kind);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(after.c[i], before.c[i]);
}

// Definitions from the plate's keys that no colour could have are not written: an unknown
// kind, a value out of range, a non-finite value, a value of the wrong type.
TEST_F(SeparationsDocumentTest, BadDefinitionKeysLeaveTheSpotAsItIs) {
  buildSeparations(1);
  using Spoil = std::function<void(HostDictionaryRef)>;
  const Spoil spoils[] = {
      [&](HostDictionaryRef d) { sAIDictionary->SetIntegerEntry(d, key(kSeparationKindKey), 7); },
      [&](HostDictionaryRef d) {
        sAIDictionary->SetRealEntry(d, key(kSeparationValueKeys[1]), 1.5);
      },
      [&](HostDictionaryRef d) {
        sAIDictionary->SetRealEntry(d, key(kSeparationValueKeys[2]), NAN);
      },
      [&](HostDictionaryRef d) {
        sAIDictionary->SetIntegerEntry(d, key(kSeparationValueKeys[0]), 1);
      },
      [&](HostDictionaryRef d) { sAIDictionary->DeleteEntry(d, key(kSeparationKindKey)); }};
  for (const Spoil& spoil : spoils) {
    setSeparationBlack(plates[4], true);
    HostDictionaryRef d = dictionaryOf(plates[4]);
    HostDictionaryRef saved = nullptr;
    ASSERT_EQ(sAIDictionary->CreateDictionaryClone(d, &saved), 0);
    spoil(d);
    setSeparationBlack(plates[4], false);
    const HostCustomColor kept = definition(spotColours[0]);
    EXPECT_EQ(kept.c[3], 1.0);  // still the black definition
    EXPECT_EQ(kept.c[1], 0);
    sAIDictionary->Copy(d, saved);
    sAIDictionary->SetBooleanEntry(d, key(kSeparationBlackKey), 0);
    setSeparationBlack(plates[4], true);
    setSeparationBlack(plates[4], false);
    EXPECT_EQ(definition(spotColours[0]).c[1], 0.7);
    sAICountedObject->Release(saved);
    sAICountedObject->Release(d);
  }
}

TEST_F(SeparationsDocumentTest, ReleaseAsBlackLeavesOrdinaryLayersInBlackInk) {
  buildSeparations(2);
  // A spot used outside the plates stays in the swatches; the other one goes.
  HostLayerHandle other = nullptr;
  ASSERT_EQ(sHuefinderLayer->InsertLayer(top, hostart::kPlaceBelow, &other), 0);
  HostColor used{colorkind::kCustom, {}};
  used.c.custom = {spotColours[1], 0};
  square(group(other), 0, 0, 10, used);
  ASSERT_EQ(sHuefinderLayer->SetLayerVisible(plates[2], 0), 0);  // Yellow hidden: dropped
  setSeparationBlack(plates[0], true);
  drawPrintersMarks(0, -1, true, 1);

  releaseSeparations(true);
  const auto layers = topLayers();
  // The other layer, the marks, then Cyan, Magenta, Black and the two spots.
  ASSERT_EQ(layers.size(), 1u + 1 + 5);
  EXPECT_EQ(layers[0], other);
  EXPECT_EQ(title(layers[1]), "Printer's Marks");
  const char* titles[] = {"Cyan", "Magenta", "Black", "Spot", "Spot"};
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(title(layers[2 + i]), titles[i]);
    EXPECT_EQ(visible(layers[2 + i]), i == 0) << i;
  }
  // Every plate in black: cyan (shown black already), magenta moved into black.
  auto firstPath = [&](HostLayerHandle l) {
    std::vector<HostArtHandle> all;
    pathsBelow(group(l), all);
    return all.back();  // the plate's own square lies below its colour bars
  };
  EXPECT_EQ(inkOf(firstPath(layers[2])), (std::array<double, 4>{0, 0, 0, 0.5}));
  EXPECT_EQ(inkOf(firstPath(layers[3])), (std::array<double, 4>{0, 0, 0, 0.5}));
  EXPECT_EQ(inkOf(firstPath(layers[5])), (std::array<double, 4>{0, 0, 0, 1}));
  // Each plate has its own colour bars at the document's scale (patches 15 points wide),
  // reduced to the plate's ink in black: cyan's "C" patch is black 1.
  const auto bars = children(group(layers[2])).front();
  const auto patches = children(bars);
  ASSERT_EQ(patches.size(), 26u);
  const auto side = segments(patches.front());
  EXPECT_DOUBLE_EQ(side[1].p.h - side[0].p.h, 15);
  EXPECT_EQ(inkOf(patches.front()), (std::array<double, 4>{0, 0, 0, 1}));
  EXPECT_FALSE(sAICustomColor->ValidateCustomColor(spotColours[0]));
  EXPECT_TRUE(sAICustomColor->ValidateCustomColor(spotColours[1]));
  EXPECT_EQ(readSeparationsDocumentState(), 2);
}

TEST_F(SeparationsDocumentTest, ReleaseInInksPutsABlackPlateBack) {
  buildSeparations(1);
  setSeparationBlack(plates[2], true);
  setSeparationBlack(plates[4], true);
  releaseSeparations(false);
  const auto layers = topLayers();
  ASSERT_EQ(layers.size(), 5u);  // no marks were drawn: the hidden tree went with the top
  EXPECT_EQ(title(layers[2]), "Yellow");
  std::vector<HostArtHandle> all;
  pathsBelow(group(layers[2]), all);
  EXPECT_EQ(inkOf(all.back()), (std::array<double, 4>{0, 0, 0.5, 0}));
  EXPECT_EQ(definition(spotColours[0]).c[1], 0.7);
  EXPECT_TRUE(sAICustomColor->ValidateCustomColor(spotColours[0]));
}

TEST_F(SeparationsDocumentTest, ColourBarsFollowThePlatesShown) {
  buildSeparations(0);
  drawPrintersMarks(0, -1, true, 1);
  std::vector<SeparationRow> rows{{0, nullptr}};
  for (int i = 0; i < 4; ++i) rows.push_back({i + 1, plates[static_cast<size_t>(i)]});
  for (int i : {0, 2, 3}) ASSERT_EQ(sHuefinderLayer->SetLayerVisible(plates[i], 0), 0);
  updateColorMarks(rows);  // magenta alone
  // The patch "CM" of the right column is the fourth from the top.
  const auto patches = children(children(group(colourMarks)).front());
  const HostColor cm = fillOf(patches[3]);
  ASSERT_EQ(cm.kind, colorkind::kFour);
  EXPECT_EQ(cm.c.four.cyan, kHiddenPatchInk);
  EXPECT_EQ(cm.c.four.magenta, kHiddenPatchInk);
  EXPECT_EQ(cm.c.four.black, 1);
  const HostColor cmy = fillOf(patches[6]);
  EXPECT_EQ(cmy.c.four.black, 1);
  EXPECT_FALSE(editable(top));
}

}  // namespace
