// The select action's playback on the headless host's drawing: the kinds and scopes it
// looks in, what it never selects, the random fraction against a second Twister, and the
// selection change that leaves no undo step.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "HostSuiteFixture.h"
#include "SharedTierSuiteRows.h"
#include "host/SuiteRow.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "seekswap/Seekswap.h"
#include "seekswap/SeekswapSuites.h"
#include "seekswap/select/SelectAction.h"

namespace seekswap {
namespace {

class SelectActionTest : public qxtest::HostSuiteTest {
 protected:
  void SetUp() override {
    gBasicSuite = host.basicSuite();
    ASSERT_EQ(acquireSuiteRows(gBasicSuite, rows()), 0);
    openDocument("select", 400, 400);
  }
  void TearDown() override {
    for (HostActionParamValue p : owned) sAIActionManager->DeleteActionParamValue(p);
    releaseSuiteRows(gBasicSuite, rows());
    qxtest::HostSuiteTest::TearDown();
  }
  static std::vector<HostSuiteRow> rows() {
    std::vector<HostSuiteRow> r = qxtest::sharedTierSuiteRows();
    const auto add = [&](const char* name, int32_t version, auto* slot) {
      r.push_back({name, version, hostSuiteSlot(slot)});
    };
    add(HostPathSuite::kName, HostPathSuite::kVersion, &sAIPath);
    add(HostPathStyleSuite::kName, HostPathStyleSuite::kVersion, &sAIPathStyle);
    add(HostMatchingArtSuite::kName, HostMatchingArtSuite::kVersion, &sAIMatchingArt);
    add(HostBlockSuite::kName, HostBlockSuite::kVersion, &sAIBlock);
    add(HostArtboardSuite::kName, HostArtboardSuite::kVersion, &sAIArtboard);
    add(HostUndoSuite::kName, HostUndoSuite::kVersion, &sAIUndo);
    add(HostActionManagerSuite::kName, HostActionManagerSuite::kVersion, &sAIActionManager);
    add(HostHardSoftSuite::kName, HostHardSoftSuite::kVersion, &sAIHardSoft);
    add(HostPluginGroupSuite::kName, HostPluginGroupSuite::kVersion, &sAIPluginGroup);
    add(HostLayerSuite::kName, HostLayerSuite::kVersion, &sAILayer);
    return r;
  }
  bool selected(HostArtHandle art) {
    int32_t attr = 0;
    sAIArt->GetArtUserAttr(art, hostart::kSelected, &attr);
    return attr != 0;
  }
  HostActionParamValue params(int32_t code, int32_t kind, int32_t scope, double percent) {
    HostActionParamValue p = nullptr;
    sAIActionManager->NewActionParamValue(&p);
    sAIActionManager->SetInteger(p, hostActionCode("code"), code);
    sAIActionManager->SetInteger(p, hostActionCode("kndc"), kind);
    sAIActionManager->SetInteger(p, hostActionCode("scha"), scope);
    sAIActionManager->SetUnitReal(p, hostActionCode("rndf"), kHostUnitPercent, percent);
    owned.push_back(p);
    return p;
  }
  std::vector<HostActionParamValue> owned;
  SeekswapRandom random{1};
};

TEST_F(SelectActionTest, KindsAndScopesAndWhatIsNeverSelected) {
  HostArtHandle a = newSquare(10, 10, 20);
  HostArtHandle b = newSquare(500, 500, 20);  // off the 400 x 400 artboard
  HostArtHandle hidden = newSquare(40, 10, 20);
  sAIArt->SetArtUserAttr(hidden, hostart::kHidden, hostart::kHidden);
  HostArtHandle lockedGroup = newArt(hostart::kGroup);
  HostArtHandle inLocked = newSquare(80, 10, 20, lockedGroup);
  sAIArt->SetArtUserAttr(lockedGroup, hostart::kLocked, hostart::kLocked);
  HostArtHandle guide = newSquare(120, 10, 20);
  sAIPath->SetPathGuide(guide, 1);
  HostArtHandle group = newArt(hostart::kGroup);
  newSquare(200, 10, 10, group);

  struct Case {
    const char* what;
    SelectRequest request;
    std::vector<HostArtHandle> chosen;
  };
  const Case cases[] = {
      {"paths in the document", {kPathKind, kScopeDocument, 1.0}, {a, b}},
      {"paths on the artboard", {kPathKind, kScopeArtboard, 1.0}, {a}},
      {"guides", {kGuideKind, kScopeDocument, 1.0}, {guide}},
      {"groups", {kGroupKind, kScopeDocument, 1.0}, {group}},
  };
  for (const Case& c : cases) {
    std::vector<HostArtHandle> found = selectCandidates(c.request);
    // The group's own square is a path of the document too.
    std::erase_if(found, [&](HostArtHandle h) { return pluginbase::artParent(h) == group; });
    std::vector<HostArtHandle> chosen = c.chosen;
    std::sort(found.begin(), found.end());
    std::sort(chosen.begin(), chosen.end());
    EXPECT_EQ(found, chosen) << c.what;
  }
  EXPECT_FALSE(selected(inLocked));

  // Guides are not selected while guides cannot be edited.
  ASSERT_EQ(sAIPreference->PutBooleanPreference(nullptr, "editableGuides", 0), 0);
  EXPECT_TRUE(selectCandidates({kGuideKind, kScopeDocument, 1.0}).empty());
  ASSERT_EQ(sAIPreference->PutBooleanPreference(nullptr, "editableGuides", 1), 0);
}

// The states inherited from groups and layers, each ancestor asked once, agree with the
// plain climb for every art of a drawing of nested, hidden and locked groups and layers.
TEST_F(SelectActionTest, InheritedStatesAgreeWithTheClimb) {
  qxhost::doc::Model& m = qxhost::doc::Model::current();
  const qxhost::doc::DocRef d = m.currentDocument();
  qxhost::doc::LayerRef second, third;
  ASSERT_EQ(m.newLayer(d, qxhost::doc::PaintOrder::Below, m.layers(d).front(), second), 0);
  ASSERT_EQ(m.newSublayer(second, third), 0);
  ASSERT_EQ(m.setLayerFlag(second, qxhost::doc::attr::kLocked, true), 0);
  std::vector<HostArtHandle> all;
  for (qxhost::doc::LayerRef l : {m.layers(d).front(), second, third}) {
    HostArtHandle top =
        reinterpret_cast<HostArtHandle>(static_cast<uintptr_t>(m.layerGroup(l).bits()));
    HostArtHandle outer = newArt(hostart::kGroup, top);
    HostArtHandle inner = newArt(hostart::kGroup, outer);
    all.insert(all.end(), {outer, inner, newSquare(0, 0, 5, inner), newSquare(9, 0, 5, outer)});
  }
  sAIArt->SetArtUserAttr(all[1], hostart::kHidden, hostart::kHidden);  // an inner group
  sAIArt->SetArtUserAttr(all[8], hostart::kLocked, hostart::kLocked);  // a sublayer's group
  sAIArt->SetArtUserAttr(all[11], hostart::kHidden, hostart::kHidden);  // a leaf
  InheritedStates states;
  int hidden = 0, locked = 0;
  for (HostArtHandle a : all) {  // asked twice: the second answers come from what is known
    for (int pass = 0; pass < 2; ++pass) {
      EXPECT_EQ(states.hidden(a), pluginbase::isArtOrAncestorHidden(a));
      EXPECT_EQ(states.locked(a), pluginbase::isArtOrAncestorLocked(a));
    }
    hidden += states.hidden(a);
    locked += states.locked(a);
  }
  EXPECT_EQ(hidden, 3);  // the inner group with its square, and the leaf
  EXPECT_EQ(locked, 8);  // everything in the locked layer and its sublayer
  // Out of document order (children before their parents, layers interleaved), and with
  // the layer groups themselves, a fresh table still agrees.
  InheritedStates backwards;
  std::vector<HostArtHandle> order(all.rbegin(), all.rend());
  for (size_t i = 0; i + 4 < order.size(); i += 5) std::swap(order[i], order[i + 4]);
  for (qxhost::doc::LayerRef l : {third, m.layers(d).front(), second})
    order.insert(order.begin() + 3,
                 reinterpret_cast<HostArtHandle>(static_cast<uintptr_t>(m.layerGroup(l).bits())));
  for (HostArtHandle a : order) {
    EXPECT_EQ(backwards.hidden(a), pluginbase::isArtOrAncestorHidden(a));
    EXPECT_EQ(backwards.locked(a), pluginbase::isArtOrAncestorLocked(a));
  }
}

TEST_F(SelectActionTest, TheFractionAgainstASecondTwister) {
  std::vector<HostArtHandle> squares;
  for (int i = 0; i < 20; ++i) squares.push_back(newSquare(10 + 15 * i, 10, 10));
  // All of them: no number is drawn.
  selectFraction(squares, 1.0, random);
  for (HostArtHandle s : squares) EXPECT_TRUE(selected(s));
  std::mt19937 peer(kDefaultTwisterSeed);
  EXPECT_EQ(random.uniformDraw(), static_cast<double>(peer()) * 0x1p-32);

  // A third: each kept when its draw does not exceed the fraction.
  selectFraction(squares, 0.3, random);
  for (HostArtHandle s : squares) {
    const double u = static_cast<double>(peer()) * 0x1p-32;
    EXPECT_EQ(selected(s), !(0.3 < u));
  }
  // None at 0 (no draw is exactly 0 here), one draw each.
  selectFraction(squares, 0.0, random);
  for (HostArtHandle s : squares) {
    EXPECT_FALSE(selected(s));
    peer();
  }
  EXPECT_EQ(random.uniformDraw(), static_cast<double>(peer()) * 0x1p-32);
  HostBool silent = 0;
  sAIUndo->IsSilent(&silent);
  EXPECT_TRUE(silent) << "the selection leaves no undo step";
}

TEST_F(SelectActionTest, PlaybackReadsItsKeysAndTheSelectionScope) {
  HostArtHandle a = newSquare(10, 10, 20);
  HostArtHandle b = newSquare(50, 10, 20);
  // Another operation code does nothing.
  EXPECT_EQ(playSelectAction(params(2, kPathKind, kScopeDocument, 100), random), 0);
  EXPECT_FALSE(selected(a));
  EXPECT_EQ(playSelectAction(params(1, kPathKind, kScopeDocument, 100), random), 0);
  EXPECT_TRUE(selected(a) && selected(b));
  // The selection as scope: with b alone selected, only b stays.
  sAIMatchingArt->DeselectAll();
  sAIArt->SetArtUserAttr(b, hostart::kSelected, hostart::kSelected);
  EXPECT_EQ(playSelectAction(params(1, kPathKind, kScopeSelection, 100), random), 0);
  EXPECT_FALSE(selected(a));
  EXPECT_TRUE(selected(b));
  // With nothing selected the selection scope leaves everything as it was.
  sAIMatchingArt->DeselectAll();
  EXPECT_EQ(playSelectAction(params(1, kPathKind, kScopeSelection, 100), random), 0);
  EXPECT_FALSE(selected(a) || selected(b));
  // Kinds out of range are clamped: 0 reads as Group, which finds none here.
  EXPECT_EQ(playSelectAction(params(1, 0, kScopeDocument, 100), random), 0);
  EXPECT_FALSE(selected(a) || selected(b));
}

}  // namespace
}  // namespace seekswap
