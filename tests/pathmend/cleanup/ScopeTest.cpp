// The scope a clean-up works on (selection or document, locked art by the option) and the
// locked layers unlocked for a fix and locked again, also when the fix fails.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "HostSuiteFixture.h"
#include "pathmend/cleanup/ArtChecks.h"
#include "pathmend/cleanup/LockedLayers.h"
#include "pathmend/cleanup/StrayArt.h"
#include "plugin_base/ProductSuites.h"

namespace pathmend {
namespace {

// Builds a document with three layers holding four one-point paths: two on `current`, one on
// `other` and one on `sublayer` inside it. Tests lock layers or select art, run the stray point
// removal between unlocking and relocking, then read back which paths survive and which layers are
// editable. The member `list` carries the unlocked layers from the unlock to the relock, and is
// expected to be empty once they are locked again.
class PathmendScope : public qxtest::HostSuiteTest {
 protected:
  void SetUp() override {
    openDocument("scope");
    acquire(sAIArt);
    acquire(sAIArtSet);
    acquire(sAIPath);
    acquire(sAIUndo);
    acquire(sAIUnicodeString, kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion);
    acquire(sAILayer);
    ASSERT_EQ(sAILayer->GetCurrentLayer(&current), 0);
    ASSERT_EQ(sAILayer->AddLayer(nullptr, hostart::kPlaceAboveAll, &other), 0);
    ASSERT_EQ(sAILayer->InsertLayer(other, hostart::kPlaceInsideOnTop, &sublayer), 0);
    // New paths land on the current layer, so each switch must come before the path meant for that
    // layer.
    ASSERT_EQ(sAILayer->SetCurrentLayer(other), 0);
    strayOther = newPath({{50, 50}}, false);
    ASSERT_EQ(sAILayer->SetCurrentLayer(sublayer), 0);
    straySub = newPath({{60, 60}}, false);
    ASSERT_EQ(sAILayer->SetCurrentLayer(current), 0);
    strayHere = newPath({{5, 5}}, false);
    strayHere2 = newPath({{6, 6}}, false);
  }
  bool exists(HostArtHandle a) { return sAIArt->ValidArt(a, 1) != 0; }
  bool editable(HostLayerHandle l) {
    HostBool e = 0;
    EXPECT_EQ(sAILayer->GetLayerEditable(l, &e), 0);
    return e != 0;
  }
  // Stray points removed as a fix runs them: between unlocking and relocking.
  int32_t fixStrays(bool selection, bool affectLocked) {
    // Must stand before the removal, which needs the layers already editable. If the removal
    // throws, `finish` is skipped and the destructor does the relocking.
    UnlockedLayersScope unlocked(affectLocked, list);
    const int32_t count = removeStrayPoints({selection, affectLocked});
    unlocked.finish(count);
    return count;
  }

  HostLayerHandle current = nullptr, other = nullptr, sublayer = nullptr;
  HostArtHandle strayOther = nullptr, straySub = nullptr, strayHere = nullptr;
  HostArtHandle strayHere2 = nullptr;
  std::vector<HostLayerHandle> list;
};

TEST_F(PathmendScope, SublayersAtAnyDepth) {
  HostLayerHandle deeper = nullptr;
  ASSERT_EQ(sAILayer->InsertLayer(sublayer, hostart::kPlaceInsideOnTop, &deeper), 0);
  std::vector<HostLayerHandle> found;
  collectSublayers(other, found);
  // The vector comparison also fixes the order, parent before child, and shows that the starting
  // layer is not part of its own result.
  EXPECT_EQ(found, (std::vector<HostLayerHandle>{sublayer, deeper}));
  found.clear();
  collectSublayers(current, found);
  EXPECT_TRUE(found.empty());
}

TEST_F(PathmendScope, DocumentScopeTakesLockedArtOnlyByTheOption) {
  ASSERT_EQ(sAILayer->SetLayerEditable(other, 0), 0);
  ASSERT_EQ(sAILayer->SetLayerEditable(sublayer, 0), 0);
  // Option off: the locked layers' strays stay and nothing is unlocked.
  EXPECT_EQ(fixStrays(false, false), 2);
  EXPECT_FALSE(exists(strayHere));
  EXPECT_TRUE(exists(strayOther));
  EXPECT_TRUE(exists(straySub));
  // Option on: both go and both layers are locked again afterwards.
  EXPECT_EQ(fixStrays(false, true), 2);
  // The count is 2 and not 4 because the first run already removed both strays on `current`.
  EXPECT_FALSE(exists(strayOther));
  EXPECT_FALSE(exists(straySub));
  EXPECT_FALSE(editable(other));
  EXPECT_FALSE(editable(sublayer));
  EXPECT_TRUE(editable(current));
  EXPECT_TRUE(list.empty());
}

TEST_F(PathmendScope, ASelectionOnAnotherLayerIsTheWholeScope) {
  ASSERT_EQ(sAIArt->SetArtUserAttr(strayOther, hostart::kSelected, hostart::kSelected), 0);
  ASSERT_TRUE(documentHasSelectedArt());
  // The selection is queried before the fix runs, so the argument is true and just one of the four
  // strays is in scope.
  EXPECT_EQ(fixStrays(documentHasSelectedArt(), false), 1);
  EXPECT_FALSE(exists(strayOther));
  EXPECT_TRUE(exists(strayHere));
  EXPECT_TRUE(exists(straySub));
  EXPECT_FALSE(documentHasSelectedArt());
}

TEST_F(PathmendScope, LayersAreLockedAgainWhenTheFixFails) {
  ASSERT_EQ(sAILayer->SetLayerEditable(other, 0), 0);
  // The check inside the block proves the layer really was unlocked; without it, the locked state
  // afterwards would prove nothing.
  EXPECT_THROW(
      {
        UnlockedLayersScope unlocked(true, list);
        EXPECT_TRUE(editable(other));
        throw std::runtime_error("host error inside the worker");
      },
      std::runtime_error);
  EXPECT_FALSE(editable(other));
  EXPECT_TRUE(list.empty());
}

TEST_F(PathmendScope, AFixThatChangedNothingLeavesASilentUndoStep) {
  ASSERT_EQ(sAILayer->SetLayerEditable(other, 0), 0);
  struct Case {
    int32_t count;
    bool silent;
  };
  for (const Case c : {Case{0, true}, Case{3, false}}) {
    SCOPED_TRACE(c.count);
    // Clears the flag left by the previous case: count 0 sets it, and count 3 would otherwise
    // start out silent.
    ASSERT_EQ(sAIUndo->SetSilent(0), 0);
    unlockLockedLayers(true, list);
    // `sublayer` is absent although its parent is locked, since its own flag was never cleared.
    ASSERT_EQ(list, (std::vector<HostLayerHandle>{other}));
    relockLayers(list, c.count);
    HostBool silent = 0;
    ASSERT_EQ(sAIUndo->IsSilent(&silent), 0);
    EXPECT_EQ(silent != 0, c.silent);
  }
  // Nothing unlocked: relocking touches nothing.
  ASSERT_EQ(sAIUndo->SetSilent(0), 0);
  // Count 0 made the step silent when `other` was listed, so it is the telling value for an empty
  // list.
  relockLayers(list, 0);
  // Starts at 1 so that the final check passes only if the call writes 0.
  HostBool silent = 1;
  ASSERT_EQ(sAIUndo->IsSilent(&silent), 0);
  EXPECT_EQ(silent, 0);
}

}  // namespace
}  // namespace pathmend
