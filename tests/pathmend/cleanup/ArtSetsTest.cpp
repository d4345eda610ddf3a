// The collectors' scope rules on one document: locked and hidden layers and groups, a
// compound path, selected art inside a locked group.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "HostSuiteFixture.h"
#include "pathmend/cleanup/ArtSets.h"
#include "pathmend/cleanup/ArtTests.h"
#include "pathmend/cleanup/LockedLayers.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/artkit/Outlines.h"

namespace pathmend {
namespace {

using Collector = void (*)(HostArtSet&, uint64_t&);

// One document serves all the tests. The first layer holds a free square, a locked and a hidden
// group with a square each, and a compound path of two squares; the second layer is locked and the
// third hidden, with one square each. The squares carry no lock or hidden flag of their own, so a
// collector gets them right only by looking at their groups and layers.
class PathmendArtSets : public qxtest::HostSuiteTest {
 protected:
  void SetUp() override {
    openDocument("sets");
    acquire(sAIArt);
    acquire(sAIArtSet);
    acquire(sAIPath);
    acquire(layers);
    ASSERT_EQ(layers->GetCurrentLayer(&first), 0);
    free = newSquare(0, 0, 10);
    lockedGroup = newArt(hostart::kGroup);
    inLockedGroup = newSquare(20, 0, 10, lockedGroup);
    hiddenGroup = newArt(hostart::kGroup);
    inHiddenGroup = newSquare(40, 0, 10, hiddenGroup);
    compound = newArt(hostart::kCompoundPath);
    member1 = newSquare(60, 0, 10, compound);
    member2 = newSquare(62, 2, 4, compound);
    ASSERT_EQ(layers->AddLayer(nullptr, hostart::kPlaceAboveAll, &second), 0);
    ASSERT_EQ(layers->SetCurrentLayer(second), 0);
    inLockedLayer = newSquare(80, 0, 10);
    ASSERT_EQ(layers->AddLayer(nullptr, hostart::kPlaceAboveAll, &third), 0);
    ASSERT_EQ(layers->SetCurrentLayer(third), 0);
    inHiddenLayer = newSquare(90, 0, 5);
    // Back to the first layer, so that art a test adds later lands there. Locks and hiding follow
    // only now, when everything is in place, so the building steps above work on visible, unlocked
    // art.
    ASSERT_EQ(layers->SetCurrentLayer(first), 0);
    setAttr(lockedGroup, hostart::kLocked);
    setAttr(hiddenGroup, hostart::kHidden);
    ASSERT_EQ(layers->SetLayerEditable(second, 0), 0);
    ASSERT_EQ(layers->SetLayerVisible(third, 0), 0);
  }
  // The same bits serve as mask and as value, so the named attributes are switched on and the
  // others keep their state.
  void setAttr(HostArtHandle a, int32_t which) {
    ASSERT_EQ(sAIArt->SetArtUserAttr(a, which, which), 0);
  }
  // The set's members, sorted, and the set disposed of.
  static std::vector<HostArtHandle> members(HostArtSet set, uint64_t count) {
    // Takes over the set: it is disposed of below, and the caller's handle must not be used
    // afterwards. The count the collector reported is checked against the host's own. Sorting by
    // handle makes the comparison independent of order but keeps duplicates, so an object
    // collected twice still fails.
    std::vector<HostArtHandle> out;
    size_t n = 0;
    EXPECT_EQ(sAIArtSet->CountArtSet(set, &n), 0);
    EXPECT_EQ(n, count);
    for (size_t i = 0; i < n; ++i) {
      HostArtHandle a = nullptr;
      EXPECT_EQ(sAIArtSet->IndexArtSet(set, i, &a), 0);
      out.push_back(a);
    }
    EXPECT_EQ(sAIArtSet->DisposeArtSet(&set), 0);
    std::sort(out.begin(), out.end());
    return out;
  }
  // Lets the expected lists be written in reading order, then puts them in the same handle order
  // as members().
  static std::vector<HostArtHandle> sorted(std::vector<HostArtHandle> v) {
    std::sort(v.begin(), v.end());
    return v;
  }

  // The fixture's own layer suite pointer, used for building. The global sAILayer is a separate
  // pointer and is acquired by the test that needs it.
  const HostLayerSuite* layers = nullptr;
  HostLayerHandle first = nullptr, second = nullptr, third = nullptr;
  HostArtHandle free = nullptr, lockedGroup = nullptr, inLockedGroup = nullptr;
  HostArtHandle hiddenGroup = nullptr, inHiddenGroup = nullptr, compound = nullptr;
  HostArtHandle member1 = nullptr, member2 = nullptr, inLockedLayer = nullptr;
  HostArtHandle inHiddenLayer = nullptr;
};

TEST_F(PathmendArtSets, DocumentCollectorsDropHiddenAndLockedUnlessAsked) {
  using DocCollector = void (*)(HostArtSet&, uint64_t&, bool);
  struct Case {
    const char* name;
    DocCollector collect;
    bool includeLocked;
    std::vector<HostArtHandle> expected;
  };
  // Asking for locked art brings back the locked group, its square and the locked layer's square,
  // but never hidden art. The path collector lists the two members and leaves out the compound
  // path; the path object collector does the reverse, taking the compound path as one object.
  const std::vector<Case> cases = {
      {"art", collectDocumentArt, false, {free, compound, member1, member2}},
      {"art+locked",
       collectDocumentArt,
       true,
       {free, lockedGroup, inLockedGroup, compound, member1, member2, inLockedLayer}},
      {"groups", collectDocumentGroups, false, {}},
      {"groups+locked", collectDocumentGroups, true, {lockedGroup}},
      {"paths", collectDocumentPaths, false, {free, member1, member2}},
      {"paths+locked",
       collectDocumentPaths,
       true,
       {free, inLockedGroup, member1, member2, inLockedLayer}},
      {"objects", collectDocumentPathObjects, false, {free, compound}},
      {"objects+locked",
       collectDocumentPathObjects,
       true,
       {free, inLockedGroup, compound, inLockedLayer}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HostArtSet set = reinterpret_cast<HostArtSet>(0x1);  // not read by the collector
    // A wrong count to start with, so the rows that expect nothing show that the collector writes
    // 0 itself.
    uint64_t count = 99;
    c.collect(set, count, c.includeLocked);
    // Even an empty result is a real set, which the caller has to dispose of.
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(members(set, count), sorted(c.expected));
  }
}

TEST_F(PathmendArtSets, SelectionCollectorsDropLockedButNotHidden) {
  // The square in the locked group is selected too, so its absence below comes from the lock and
  // not from a missing selection.
  for (HostArtHandle a : {free, inLockedGroup, inHiddenGroup, compound, member1, member2})
    setAttr(a, hostart::kSelected);
  struct Case {
    const char* name;
    Collector collect;
    std::vector<HostArtHandle> expected;
  };
  // No group is selected itself, and the selected square in the hidden group does not bring its
  // parent in. The document has no text frames, so that row checks the empty result.
  const std::vector<Case> cases = {
      {"art", collectSelectedArt, {free, inHiddenGroup, compound, member1, member2}},
      {"groups", collectSelectedGroups, {}},
      {"text frames", collectSelectedTextFrames, {}},
      {"paths", collectSelectedPaths, {free, inHiddenGroup, member1, member2}},
      {"objects", collectSelectedPathObjects, {free, inHiddenGroup, compound}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HostArtSet set = nullptr;
    uint64_t count = 99;
    c.collect(set, count);
    EXPECT_EQ(members(set, count), sorted(c.expected));
  }
}

TEST(PathmendOperationArtSets, EachCheckableOperationTakesItsKindOfSet) {
  using K = OperationArtSet;
  // Every number from 0 to 21 appears once; -1 and 22 are the first values outside that range on
  // either side. Adding an operation means adding it here, or it stays untested.
  const std::vector<std::pair<std::vector<int32_t>, K>> kinds = {
      {{0, 1, 2, 7, 14, 15, 16, 17, 18, 20, 21}, K::Paths},
      {{3, 6, 8, 9, 19}, K::ArtObjects},
      {{4, 5}, K::OwnSet},
      {{10, 11, 12, 13}, K::DocumentResources},
      {{-1, 22, 29, 1000}, K::None}};
  for (const auto& [operations, kind] : kinds)
    for (int32_t n : operations) EXPECT_EQ(operationArtSet(n), kind) << n;
}

TEST_F(PathmendArtSets, OperationSetsFollowTheScope) {
  setAttr(free, hostart::kSelected);
  setAttr(inLockedGroup, hostart::kSelected);
  struct Case {
    int32_t operation;
    bool selection, affectLocked;
    std::vector<HostArtHandle> expected;
  };
  // With the selection as scope, the flag for locked art changes nothing: the last row sets it and
  // still leaves out the selected square in the locked group. Without the selection it widens the
  // set, as the row for operation 21 shows. Operation 3 takes art objects, so the compound path
  // comes along with its members.
  const std::vector<Case> cases = {
      {0, false, false, {free, member1, member2}},
      {21, false, true, {free, inLockedGroup, member1, member2, inLockedLayer}},
      {3, false, false, {free, compound, member1, member2}},
      {17, true, false, {free}},
      {19, true, true, {free}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.operation);
    HostArtSet set = nullptr;
    uint64_t count = 99;
    ASSERT_TRUE(collectOperationArt(c.operation, c.selection, c.affectLocked, set, count));
    EXPECT_EQ(members(set, count), sorted(c.expected));
  }
  // Collected once while a reuse lives: each kind and scope twice, every set a new one of
  // the same members (the first disposed of before the second is asked for).
  {
    // Reuse is tied to this object's lifetime, hence the extra braces: the calls after them run
    // with no reuse alive.
    const OperationSetReuse reuse;
    const OperationSetReuse inner;  // adds nothing
    for (int round = 0; round < 2; ++round)
      for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        HostArtSet set = nullptr;
        uint64_t count = 99;
        // members() disposes of each set it gets, so if the reuse handed out a handle it keeps,
        // the second round would work on a set that is gone.
        ASSERT_TRUE(collectOperationArt(c.operation, c.selection, c.affectLocked, set, count));
        EXPECT_EQ(members(set, count), sorted(c.expected));
      }
  }
  // Operations that work on their own set or on document resources, and numbers outside the range,
  // get no art set. The call returns false and still resets both outputs, null and 0 in place of
  // 99, so there is nothing to dispose of.
  for (int32_t n : {4, 10, 13, 22}) {
    HostArtSet set = nullptr;
    uint64_t count = 99;
    EXPECT_FALSE(collectOperationArt(n, false, false, set, count)) << n;
    EXPECT_EQ(set, nullptr);
    EXPECT_EQ(count, 0u);
  }
}

// A reuse's slots: none while no reuse lives, one per name while one does (an inner reuse
// shares the outer's), emptied with the reuse.
TEST(PathmendOperationReuse, SlotsLiveWithTheOuterReuse) {
  // Callers must check for null: without a living reuse there is nowhere to keep a value.
  EXPECT_EQ(operationReuseSlot("a"), nullptr);
  {
    const OperationSetReuse reuse;
    // The caller gets the address of the slot, so it can both read what is kept and store
    // something new. A fresh slot holds an empty pointer.
    std::shared_ptr<void>* a = operationReuseSlot("a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(*a, nullptr);
    *a = std::make_shared<int>(7);
    // Asking for a second name must not move the first slot, since the checks below still compare
    // with the address held in a.
    EXPECT_NE(operationReuseSlot("b"), a);
    {
      const OperationSetReuse inner;
      EXPECT_EQ(operationReuseSlot("a"), a);
    }
    // The end of the inner reuse must not empty the slots; they belong to the outer one.
    ASSERT_EQ(operationReuseSlot("a"), a);
    // The slot does not record the type of its value, so the reader has to cast to the type that
    // was stored under that name.
    EXPECT_EQ(*std::static_pointer_cast<int>(*a), 7);
  }
  EXPECT_EQ(operationReuseSlot("a"), nullptr);
  // A later reuse starts empty: the 7 stored earlier is not carried over.
  const OperationSetReuse again;
  EXPECT_EQ(*operationReuseSlot("a"), nullptr);
}

TEST_F(PathmendArtSets, FillWithAllArtFillsTheCallersSet) {
  HostArtSet set = nullptr;
  // Unlike the collectors above, this routine adds to a set the caller has made, so the set has to
  // exist before the call. Locked and hidden art is taken without asking, ten objects in all.
  ASSERT_EQ(sAIArtSet->NewArtSet(&set), 0);
  uint64_t count = 0;
  fillWithAllArt(set, count);
  EXPECT_EQ(members(set, count),
            sorted({free, lockedGroup, inLockedGroup, hiddenGroup, inHiddenGroup, compound, member1,
                    member2, inLockedLayer, inHiddenLayer}));
}

TEST_F(PathmendArtSets, TreeWalksAndMembership) {
  // Starts with an unrelated entry to show that the walk appends to the list and does not clear
  // it.
  std::vector<HostArtHandle> walked{member1};
  HostArtHandle outer = newArt(hostart::kGroup);
  HostArtHandle inner = newArt(hostart::kGroup, outer);
  HostArtHandle leaf = newSquare(0, 20, 5, inner);
  HostArtHandle nestedCompound = newArt(hostart::kCompoundPath, outer);
  HostArtHandle a = newSquare(0, 40, 5, nestedCompound);
  HostArtHandle b = newSquare(1, 41, 2, nestedCompound);
  walkArtTree(outer, walked);
  walkArtTree(outer, walked);  // a second walk adds nothing
  // The root itself is not listed, and the nested compound path appears as one object: its members
  // a and b are missing because the walk does not enter it.
  EXPECT_EQ(sorted(walked), sorted({member1, inner, leaf, nestedCompound}));

  std::vector<HostArtHandle> compoundMembers;
  // The result is compared unsorted, so this call's order is part of what is tested.
  collectCompoundMemberPaths(outer, compoundMembers);
  // The last child first: the compound path's members come before the inner group's
  // leaf, which is no compound member.
  EXPECT_EQ(compoundMembers, (std::vector<HostArtHandle>{b, a}));

  HostArtSet set = nullptr;
  ASSERT_EQ(sAIArtSet->NewArtSet(&set), 0);
  ASSERT_EQ(sAIArtSet->AddArtToArtSet(set, free), 0);
  ASSERT_EQ(sAIArtSet->AddArtToArtSet(set, leaf), 0);
  // The last argument is how many entries to search. The leaf was added second, so it is found
  // with 2 and missed with 1; a count that is too small hides members.
  EXPECT_TRUE(isArtInSet(leaf, set, 2));
  EXPECT_FALSE(isArtInSet(leaf, set, 1));
  EXPECT_FALSE(isArtInSet(a, set, 2));
  sAIArtSet->DisposeArtSet(&set);

  EXPECT_TRUE(isCompoundMember(a));
  EXPECT_FALSE(isCompoundMember(leaf));
  // The square has no lock of its own; the answer comes from its layer. The hidden layer's square
  // below is not locked, so the two states are kept apart.
  EXPECT_TRUE(isLockedInHierarchy(inLockedLayer));
  EXPECT_TRUE(isHiddenInHierarchy(inHiddenLayer));
  EXPECT_FALSE(isLockedInHierarchy(inHiddenLayer));
}

TEST_F(PathmendArtSets, StackedArtInPaintingOrder) {
  acquire(sAILayer);
  acquire(sAIUnicodeString, kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion);
  HostArtHandle outer = newArt(hostart::kGroup);
  HostArtHandle leafA = newSquare(0, 50, 5, outer);
  HostArtHandle inner = newArt(hostart::kGroup, outer);
  HostArtHandle leafB = newSquare(0, 60, 5, inner);
  HostArtHandle leafC = newSquare(0, 70, 5, inner);
  HostArtHandle emptyGroup = newArt(hostart::kGroup);
  HostLayerHandle nonEditable = nullptr, empty = nullptr;
  ASSERT_EQ(layers->AddLayer(nullptr, hostart::kPlaceAboveAll, &nonEditable), 0);
  // The title is what sets this layer apart, as it is neither locked nor hidden. The square made
  // on it is expected nowhere in the result.
  HostUnicodeString title = nullptr;
  ASSERT_EQ(sAIUnicodeString->NewFromUTF8("Non Editable Art", -1, &title), 0);
  ASSERT_EQ(layers->SetLayerTitle(nonEditable, title), 0);
  sAIUnicodeString->Dispose(title);
  ASSERT_EQ(layers->SetCurrentLayer(nonEditable), 0);
  newSquare(0, 90, 5);
  // A layer without art adds no entry, whereas the empty group on the first layer is listed
  // itself.
  ASSERT_EQ(layers->AddLayer(nullptr, hostart::kPlaceAboveAll, &empty), 0);

  // The list runs from the bottom up. Groups are replaced by their contents, and the compound path
  // stays whole. In the outer group leafA lies above the inner group and leafB above leafC, which
  // gives leafC, leafB, leafA. Locked and hidden art is included.
  std::vector<HostArtHandle> stacked;
  collectStackedArt(stacked);
  // Worked out from how the fixture stacked them: new layers and top-level art above the
  // rest, art made inside a container below its earlier children.
  EXPECT_EQ(stacked,
            (std::vector<HostArtHandle>{free, inLockedGroup, inHiddenGroup, compound, leafC, leafB,
                                        leafA, emptyGroup, inLockedLayer, inHiddenLayer}));
  // The host's document order (topmost first) agrees: each object comes after the next.
  for (size_t i = 0; i + 1 < stacked.size(); ++i) {
    int16_t order = 0;
    ASSERT_EQ(sAIArt->GetArtOrder(stacked[i], stacked[i + 1], &order), 0);
    EXPECT_EQ(order, 2) << i;  // the first after the second
  }
}

TEST_F(PathmendArtSets, UsageArtTakesSymbolsAndMasks) {
  acquire(sAIMask);
  acquire(qxartkit::sAISymbol);
  HostPatternHandle kept = nullptr, removed = nullptr;
  HostArtHandle source = newArt(hostart::kGroup);
  newSquare(0, 100, 5, source);
  ASSERT_EQ(qxartkit::sAISymbol->NewSymbol(source, nullptr, &kept), 0);
  // Nothing is deleted here: this symbol is only passed to the collector as one to leave out. The
  // square it was made from stays in use as ordinary art of the document.
  ASSERT_EQ(qxartkit::sAISymbol->NewSymbol(free, nullptr, &removed), 0);
  HostArtHandle keptDefinition = nullptr, removedDefinition = nullptr;
  ASSERT_EQ(qxartkit::sAISymbol->GetSymbolDefinition(kept, &keptDefinition), 0);
  ASSERT_EQ(qxartkit::sAISymbol->GetSymbolDefinition(removed, &removedDefinition), 0);
  HostArtHandle inDefinition = nullptr;
  ASSERT_EQ(sAIArt->GetArtFirstChild(keptDefinition, &inDefinition), 0);
  // The mask hangs on the free square and its art is reached through the mask, so the square
  // placed in it shows that the collector follows masks as well as symbol definitions.
  ASSERT_EQ(sAIMask->CreateMask(free), 0);
  HostMaskRef mask = nullptr;
  ASSERT_EQ(sAIMask->GetMask(free, &mask), 0);
  HostArtHandle maskArt = sAIMask->GetArt(mask);
  ASSERT_NE(maskArt, nullptr);
  HostArtHandle inMask = newSquare(0, 0, 400, maskArt);

  std::vector<HostArtHandle> used;
  collectUsageArt(used, {removed});
  // Only presence is checked; the order of the collected art is left open.
  const auto has = [&used](HostArtHandle a) {
    return std::find(used.begin(), used.end(), a) != used.end();
  };
  for (HostArtHandle a :
       {free, lockedGroup, inLockedGroup, hiddenGroup, inHiddenGroup, compound, member1, member2,
        inLockedLayer, inHiddenLayer, source, keptDefinition, inDefinition, maskArt, inMask})
    EXPECT_TRUE(has(a));
  EXPECT_FALSE(has(removedDefinition));
}

TEST_F(PathmendArtSets, GuideArt) {
  EXPECT_FALSE(isGuideArt(compound));
  // Only the first-made member is flagged, and that is enough for the compound path to answer true
  // while the other member still answers false. An empty compound path and a group are no guides.
  ASSERT_EQ(sAIPath->SetPathGuide(member1, 1), 0);
  EXPECT_TRUE(isGuideArt(compound));
  EXPECT_TRUE(isGuideArt(member1));
  EXPECT_FALSE(isGuideArt(member2));
  EXPECT_FALSE(isGuideArt(newArt(hostart::kCompoundPath)));
  EXPECT_FALSE(isGuideArt(lockedGroup));
}

// The lookup that keeps what it found for each ancestor and layer answers as the walk that
// asks the host for every object does, whatever order the objects come in.
TEST_F(PathmendArtSets, AncestorLookupAnswersAsTheWalk) {
  // Deeper nesting: a plain group in the locked one, a locked one in a plain one.
  const HostArtHandle inner = newArt(hostart::kGroup, lockedGroup);
  const HostArtHandle deep = newSquare(24, 2, 2, inner);
  const HostArtHandle plain = newArt(hostart::kGroup);
  const HostArtHandle lockedInner = newArt(hostart::kGroup, plain);
  const HostArtHandle deepLocked = newSquare(30, 2, 2, lockedInner);
  // Shares the plain group with the locked inner one but has no locked ancestor, so a lock found
  // on one branch must not be kept as the answer for their common parent.
  const HostArtHandle besideLocked = newSquare(34, 2, 2, plain);
  setAttr(lockedInner, hostart::kLocked);
  std::vector<HostArtHandle> all = {free,          lockedGroup,   inLockedGroup, hiddenGroup,
                                    inHiddenGroup, compound,      member1,       member2,
                                    inLockedLayer, inHiddenLayer, inner,         deep,
                                    plain,         lockedInner,   deepLocked,    besideLocked};
  // The reference answer, computed anew for every object. With both bits asked, either state is
  // enough.
  const auto walk = [](HostArtHandle a, int32_t which) {
    return ((which & hostart::kHidden) != 0 && pluginbase::isArtOrAncestorHidden(a)) ||
           ((which & hostart::kLocked) != 0 && pluginbase::isArtOrAncestorLocked(a));
  };
  for (const int32_t which :
       {hostart::kHidden, hostart::kLocked, hostart::kHidden | hostart::kLocked}) {
    // Children first, then parents first: the kept answers must not leak between them.
    for (const bool reversed : {false, true}) {
      std::vector<HostArtHandle> order = all;
      if (reversed) std::reverse(order.begin(), order.end());
      // A new lookup for each order, so that nothing kept from the first pass can help the second.
      pluginbase::AncestorAttributeLookup lookup(which);
      int found = 0;
      for (HostArtHandle a : order) {
        EXPECT_EQ(lookup(a), walk(a, which)) << which << " " << reversed;
        found += walk(a, which) ? 1 : 0;
      }
      // Guards against a comparison that holds trivially, with the same answer everywhere. Of the
      // 16 objects 3 are hidden and 7 locked, so asking for both finds 10.
      EXPECT_GT(found, 0);
      EXPECT_LT(found, static_cast<int>(all.size()));
    }
  }
  EXPECT_TRUE(pluginbase::isArtOrAncestorHiddenOrLocked(deepLocked));
  EXPECT_FALSE(pluginbase::isArtOrAncestorHiddenOrLocked(besideLocked));
  EXPECT_TRUE(pluginbase::isArtOrAncestorHiddenOrLocked(inHiddenLayer));
  EXPECT_TRUE(pluginbase::isArtOrAncestorHiddenOrLocked(inLockedLayer));
}

}  // namespace
}  // namespace pathmend
