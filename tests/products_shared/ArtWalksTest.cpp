// The art walks and art-type tests over the headless host's art tree, and live effects
// found by their registered name.
#include <algorithm>
#include <functional>
#include <random>
#include <vector>

#include "ArtKitFixture.h"
#include "plugin_base/ArtQueries.h"
#include "products/shared/artkit/ArtWalks.h"
#include "qxhost/LiveEffects.h"

namespace qxartkit {
namespace {

// Each test builds its art in a document opened here, after the base fixture's own set-up has run.
class ArtWalks : public artkittest::ArtKitTest {
 protected:
  void SetUp() override {
    ArtKitTest::SetUp();
    openDocument();
  }
};

// An independent walk of the same order: a recursive pre-order over an explicit model of
// the pop order (children pushed first to last, popped last-in first-out).
void expectedOrder(HostArtHandle root, ArtList& out) {
  // The root itself is never listed. Children go into out when their parent is popped, so siblings
  // stay next to each other and the last sibling's subtree comes first. With root holding A and B,
  // A holding a1 and B holding b1, the result is A, B, b1, a1.
  std::vector<HostArtHandle> stack{root};
  while (!stack.empty()) {
    HostArtHandle a = stack.back();
    stack.pop_back();
    std::vector<HostArtHandle> kids;
    HostArtHandle c = nullptr;
    sAIArt->GetArtFirstChild(a, &c);
    while (c) {
      kids.push_back(c);
      // Starting from null ends the loop if the sibling call writes nothing; a leftover handle
      // would make it run on.
      HostArtHandle next = nullptr;
      sAIArt->GetArtSibling(c, &next);
      c = next;
    }
    // This second pass over the collected children both lists and pushes them, so listing order
    // and stack order cannot drift apart.
    for (HostArtHandle k : kids) {
      out.push_back(k);
      stack.push_back(k);
    }
  }
}

TEST_F(ArtWalks, LeafArtListsContainersAndContentsOnceInTheStackOrder) {
  HostArtHandle single = newSquare(0, 0, 10);
  // The list is shared by the next two calls. The first must leave it empty, or the count of three
  // further down would include its entries.
  ArtList list;
  collectLeafArt(single, list);
  EXPECT_TRUE(list.empty()) << "a path has nothing below it";

  HostArtHandle outer = newGroup();
  HostArtHandle inner = newGroup(outer);
  HostArtHandle a = newSquare(0, 0, 5, inner);
  HostArtHandle b = newSquare(10, 0, 5, inner);
  collectLeafArt(outer, list);
  // The three entries are inner, a and b: a group below the root counts as an entry itself, while
  // outer, the starting art, does not.
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0], inner);
  EXPECT_TRUE(std::find(list.begin(), list.end(), a) != list.end());
  EXPECT_TRUE(std::find(list.begin(), list.end(), b) != list.end());

  // A wider tree, both membership forms against an independent model of the order.
  std::mt19937 pick(7);
  // Parents are drawn only from this list, which starts with outer, so every object made below
  // ends up under outer. The fixed generator seed gives the same draws on each run, and roughly
  // one draw in three adds a group, which deepens the tree.
  std::vector<HostArtHandle> groups{outer};
  for (int i = 0; i < 60; ++i) {
    HostArtHandle parent = groups[pick() % groups.size()];
    if (pick() % 3 == 0) groups.push_back(newGroup(parent));
    else newSquare(i, i, 2, parent);
  }
  ArtList hashed, linear, model;
  collectLeafArt(outer, hashed);
  collectLeafArtLinearSearch(outer, linear);
  expectedOrder(outer, model);
  // Comparing whole vectors checks order and duplicates as well as membership. An object listed
  // twice by either collector would fail here.
  EXPECT_EQ(hashed, model);
  EXPECT_EQ(linear, model);
}

TEST_F(ArtWalks, TypeTestsLookOnlyBelowTheArt) {
  HostArtHandle path = newSquare(0, 0, 10);
  EXPECT_FALSE(artContainsPaths(path)) << "the art itself does not count";
  HostArtHandle group = newGroup();
  // This one square turns the path test true for the group, while the four other type tests must
  // stay false, so a test that merely reported "has children" would be caught.
  newSquare(0, 0, 10, group);
  EXPECT_TRUE(artContainsPaths(group));
  EXPECT_FALSE(artContainsSymbols(group));
  EXPECT_FALSE(artContainsText(group));
  EXPECT_FALSE(artContainsImages(group));
  EXPECT_FALSE(artContainsMeshes(group));
  EXPECT_TRUE(isPathArt(path));
  EXPECT_FALSE(isPathArt(group));
}

TEST_F(ArtWalks, PathCollectorsEnterGroupsButNotCompoundPaths) {
  HostArtHandle group = newGroup();
  HostArtHandle clip = newSquare(0, 0, 10, group);
  // The clip flag has to be set before collecting, because it is the only thing that sets this
  // square apart from the plain one.
  ASSERT_EQ(sAIPath->SetPathIsClip(clip, true), 0);
  HostArtHandle plain = newSquare(2, 2, 4, group);
  HostArtHandle compound = newArt(hostart::kCompoundPath, group);
  HostArtHandle member = newSquare(3, 3, 1, compound);
  // The constant is passed as both mask and value, which switches that one attribute on and leaves
  // the others as they are. The compound's member carries it before collectLeafArtWithAttribute
  // runs.
  ASSERT_EQ(sAIArt->SetArtUserAttr(member, hostart::kPartOfCompound, hostart::kPartOfCompound), 0);

  struct Case {
    bool skipClipping;
    ArtList expected;
  };
  // Neither case expects the member: the compound path is listed as one piece of path art and not
  // entered. Skipping clipping paths drops the clip and keeps the order of the rest.
  for (const Case& c : {Case{false, {clip, plain, compound}}, Case{true, {plain, compound}}}) {
    ArtList list;
    collectPathArt(group, list, c.skipClipping);
    EXPECT_EQ(list, c.expected) << c.skipClipping;
  }
  ArtList members;
  collectLeafArtWithAttribute(compound, members);
  EXPECT_EQ(members, ArtList{member});
  // Direct children only, clipping path included; the compound's member is one level too deep to
  // appear.
  ArtList children;
  collectChildArt(group, children);
  EXPECT_EQ(children, (ArtList{clip, plain, compound}));
}

TEST_F(ArtWalks, GroupStylesAndTheTargetedArt) {
  HostArtHandle group = newGroup();
  HostArtHandle path = newSquare(0, 0, 10, group);
  EXPECT_FALSE(groupHasArtStyle(path)) << "not a group";
  EXPECT_FALSE(groupHasArtStyle(group)) << "its path paints";
  HostPathStyle none{};
  // The same group answers false before this style is set and true after it, so the change in the
  // path's paint alone decides the result.
  pluginbase::initNoPaintPathStyle(none);
  ASSERT_EQ(sAIPathStyle->SetPathStyle(path, &none), 0);
  EXPECT_TRUE(groupHasArtStyle(group)) << "only unpainted paths below: the group's own paint";

  EXPECT_FALSE(hasSelectedArt());
  // Despite the name hasSelectedArt, the targeted attribute on a single path is what turns the
  // answer from false to true.
  ASSERT_EQ(sAIArt->SetArtUserAttr(path, hostart::kTargeted, hostart::kTargeted), 0);
  EXPECT_TRUE(hasSelectedArt());
}

TEST_F(ArtWalks, NamedEffectsAreCountedAndWrittenByOccurrence) {
  namespace doc = qxhost::doc;
  namespace fx = qxhost::fx;
  HostArtHandle art = newSquare(10, 10, 20);
  const doc::ArtRef ref = doc::ArtRef::fromBits(reinterpret_cast<uintptr_t>(art));
  // Field -1 is used for effects outside any fill or stroke, and 0 for the one inside a fill.
  // Every instance starts with size 2.5, so a later write to one of them shows up against the
  // others.
  auto instance = [](const char* name, int32_t kind, int32_t field) {
    fx::Instance in = effectInstance(name, kind, field);
    doc::Model::current().set(in.params, "size", 2.5);
    return in;
  };
  ASSERT_EQ(fx::setInstances(ref, {instance("Adobe Roughen", liveeffect::kPreEffect, -1),
                                   instance("Adobe Drop Shadow", liveeffect::kPostEffect, -1),
                                   instance("Adobe Roughen", liveeffect::kFillEffect, 0)}),
            0);
  int32_t count = -1;
  EXPECT_TRUE(countNamedEffects(art, "Adobe Roughen", count));
  EXPECT_EQ(count, 2) << "a pre-effect and one in a fill";
  // A failed search still writes the count: it falls from the 2 of the call before to 0, so
  // callers never see a stale number.
  EXPECT_FALSE(countNamedEffects(art, "Adobe Roughe", count)) << "names compare exactly";
  EXPECT_EQ(count, 0);

  // Occurrences count only effects of the given name, from 0. Index 1 is therefore the Roughen in
  // the fill, with the Drop Shadow in between passed over.
  EXPECT_TRUE(setNamedEffectRealParam(art, "Adobe Roughen", 1, "size", 7));
  EXPECT_EQ(namedEffectRealParam(art, "Adobe Roughen", 0, "size"), 2.5) << "the first stays";
  EXPECT_EQ(namedEffectRealParam(art, "Adobe Roughen", 1, "size"), 7);
  // A missing parameter reads as 0, the same as a stored 0, so this reader alone cannot tell the
  // two apart.
  EXPECT_EQ(namedEffectRealParam(art, "Adobe Roughen", 1, "missing"), 0);
  EXPECT_FALSE(setNamedEffectRealParam(art, "Adobe Roughen", 2, "size", 7)) << "no third";
  EXPECT_TRUE(setNamedEffectIntegerParam(art, "Adobe Drop Shadow", 0, "seed", -5));
}

TEST_F(ArtWalks, DifferingSeedsGiveAFreshSeedWhenInterpolated) {
  // The caller owns the reference that comes back; the loop at the end of each case releases all
  // three dictionaries.
  auto dictionary = [](std::initializer_list<std::pair<const char*, int32_t>> entries) {
    HostDictionaryRef d = nullptr;
    EXPECT_EQ(sAIDictionary->CreateDictionary(&d), 0);
    for (const auto& [k, v] : entries) sAIDictionary->SetIntegerEntry(d, sAIDictionary->Key(k), v);
    return d;
  };
  struct Case {
    int32_t start, end, drawn;
    bool startHasKey;
    bool written;
    int32_t expected;
  };
  // Seeds 1 and 2 differ, so the drawn -77 is stored as 77. Equal seeds write nothing. INT32_MIN
  // has no positive counterpart in 32 bits and is stored unchanged. A start dictionary without the
  // key writes nothing either, even though the end has one.
  for (const Case& c :
       {Case{1, 2, -77, true, true, 77}, Case{5, 5, -77, true, false, 0},
        Case{1, 2, INT32_MIN, true, true, INT32_MIN}, Case{1, 2, 9, false, false, 0}}) {
    HostDictionaryRef start = c.startHasKey ? dictionary({{"seed", c.start}}) : dictionary({});
    HostDictionaryRef end = dictionary({{"seed", c.end}});
    HostDictionaryRef out = dictionary({});
    int draws = 0;
    // The generator is a callback so that the test can count its calls: a draw that is then thrown
    // away would still advance a real generator.
    refreshSeedOnMismatch(start, end, out, "seed", [&] {
      ++draws;
      return c.drawn;
    });
    int32_t got = 0;
    // Presence is judged by the error code, not by the value, because got would be 0 for an absent
    // key too.
    const bool present = sAIDictionary->GetIntegerEntry(out, sAIDictionary->Key("seed"), &got) == 0;
    EXPECT_EQ(present, c.written) << c.start << " " << c.end;
    EXPECT_EQ(draws, c.written ? 1 : 0) << "no draw when nothing is written";
    if (c.written) EXPECT_EQ(got, c.expected);
    for (HostDictionaryRef d : {start, end, out}) sAICountedObject->Release(d);
  }
}

}  // namespace
}  // namespace qxartkit
