// The Live Effect Explorer's rows in the headless host, over selected art carrying the
// host's own effects: counts by location and by kind of art, the enabling of Hide and Show,
// and Remove, Hide and Show on the document (read back from the art's instances).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostSuiteFixture.h"
#include "OffsetEffectProbe.h"
#include "qxhost/LiveEffects.h"
#include "vestora/explorer/dialog/LiveEffectExplorer.h"

namespace vestora {
namespace {

namespace doc = qxhost::doc;
namespace fx = qxhost::fx;

class Explorer : public qxtest::HostSuiteTest {
 protected:
  void SetUp() override {
    gBasicSuite = host.basicSuite();
    ASSERT_EQ(qxtest::acquireOffsetEffectSuiteRows(), 0);
    openDocument("explorer", 400, 400);
  }
  static doc::ArtRef ref(HostArtHandle a) {
    return doc::ArtRef::fromBits(reinterpret_cast<uint64_t>(a));
  }
  struct Effect {
    const char* name;
    int32_t field = -1;  // a paint field's effect, else a post-effect
    bool visible = true;
  };
  HostArtHandle carrying(std::vector<Effect> effects, HostArtHandle inside = nullptr) {
    HostArtHandle art = newSquare(10, 10, 10, inside);
    std::vector<fx::Instance> list;
    for (const Effect& e : effects) {
      fx::Instance i;
      i.name = e.name;
      i.params = doc::Model::current().newDictionary();
      i.field = e.field;
      i.visible = e.visible;
      list.push_back(i);
    }
    EXPECT_EQ(fx::setInstances(ref(art), list), 0);
    sAIArt->SetArtUserAttr(art, hostart::kSelected, hostart::kSelected);
    return art;
  }
  std::vector<std::pair<std::string, bool>> effectsOf(HostArtHandle art) {
    std::vector<std::pair<std::string, bool>> out;
    for (const fx::Instance& i : fx::instances(ref(art))) out.emplace_back(i.name, i.visible);
    return out;
  }
  const ExplorerEffectRow& row(const char* title) {
    for (const ExplorerEffectRow& r : explorer.rows)
      if (r.title == title) return r;
    ADD_FAILURE() << title;
    return explorer.rows.front();
  }
  void choose(std::vector<const char*> titles) {
    for (ExplorerEffectRow& r : explorer.rows) {
      r.selected = false;
      for (const char* t : titles) r.selected |= r.title == t;
    }
  }

  LiveEffectExplorer explorer;
};

TEST_F(Explorer, RowsCountLocationsInstancesAndArt) {
  HostArtHandle a = carrying({{"Adobe Drop Shadow"}, {"Adobe Drop Shadow", -1, false}});
  HostArtHandle group = newArt(hostart::kGroup);
  sAIArt->SetArtUserAttr(group, hostart::kSelected, hostart::kSelected);
  std::vector<fx::Instance> onGroup(1);
  onGroup[0].name = "Adobe Drop Shadow";
  onGroup[0].params = doc::Model::current().newDictionary();
  ASSERT_EQ(fx::setInstances(ref(group), onGroup), 0);
  carrying({{"Adobe Fuzzy Mask"}});
  static_cast<void>(a);
  EXPECT_FALSE(explorer.populate());
  EXPECT_EQ(explorer.objectCount, 2);
  EXPECT_EQ(explorer.groupCount, 1);
  ASSERT_EQ(explorer.rows.size(), 2u);
  EXPECT_EQ(explorer.rows[0].title, "Drop Shadow");  // sorted by title
  const ExplorerEffectRow& shadow = row("Drop Shadow");
  EXPECT_EQ(shadow.postCount, 3);
  EXPECT_EQ(shadow.hiddenCount, 1);
  EXPECT_EQ(shadow.arts.size(), 2u);  // the square once, for its two shadows
  EXPECT_EQ(shadow.objectCount, 1);
  EXPECT_EQ(shadow.groupCount, 1);
  EXPECT_EQ(shadow.locations(), "Post");

  ExplorerEffectRow both;
  both.fillCount = 1;
  both.postCount = 2;
  EXPECT_EQ(both.locations(), "Fill, Post");
}

TEST_F(Explorer, HideAndShowFollowTheChosenRows) {
  HostArtHandle a = carrying({{"Adobe Drop Shadow", -1, false}});
  HostArtHandle b = carrying({{"Adobe Fuzzy Mask"}});
  explorer.populate();
  choose({"Drop Shadow"});  // all hidden
  EXPECT_FALSE(explorer.canHide());
  EXPECT_TRUE(explorer.canShow());
  choose({"Feather"});  // none hidden
  EXPECT_TRUE(explorer.canHide());
  EXPECT_FALSE(explorer.canShow());
  choose({"Drop Shadow", "Feather"});
  EXPECT_TRUE(explorer.canHide());
  EXPECT_TRUE(explorer.canShow());
  choose({});
  EXPECT_FALSE(explorer.anySelected());

  choose({"Feather"});
  explorer.setSelectedVisible(false);
  EXPECT_EQ(effectsOf(b), (std::vector<std::pair<std::string, bool>>{{"Adobe Fuzzy Mask", false}}));
  EXPECT_EQ(row("Feather").hiddenCount, 1);
  choose({"Drop Shadow"});
  explorer.setSelectedVisible(true);
  EXPECT_EQ(effectsOf(a), (std::vector<std::pair<std::string, bool>>{{"Adobe Drop Shadow", true}}));
}

TEST_F(Explorer, RemoveTakesEveryInstanceOfTheKinds) {
  HostArtHandle a = carrying({{"Adobe Drop Shadow"}, {"Adobe Fuzzy Mask"}, {"Adobe Drop Shadow"}});
  HostArtHandle b = carrying({{"Adobe Fuzzy Mask"}});
  explorer.populate();
  choose({"Drop Shadow"});
  explorer.removeSelected();
  EXPECT_TRUE(row("Drop Shadow").removed);
  EXPECT_FALSE(row("Drop Shadow").selected);
  EXPECT_EQ(effectsOf(a), (std::vector<std::pair<std::string, bool>>{{"Adobe Fuzzy Mask", true}}));
  choose({"Feather"});
  explorer.removeSelected();
  EXPECT_TRUE(effectsOf(a).empty());
  EXPECT_TRUE(effectsOf(b).empty());
}

TEST_F(Explorer, HighlightHoldsTheChosenArtsBounds) {
  carrying({{"Adobe Drop Shadow"}});
  explorer.populate();
  choose({"Drop Shadow"});
  int invalidated = 0;
  explorer.invalidateView = [&] { ++invalidated; };
  explorer.highlight(false);
  ASSERT_EQ(explorer.highlightRects.size(), 1u);
  EXPECT_EQ(explorer.highlightRects[0].left, 10);
  EXPECT_EQ(explorer.highlightRects[0].right, 20);
  explorer.clearHighlight();
  EXPECT_TRUE(explorer.highlightRects.empty());
  EXPECT_EQ(invalidated, 2);
}

}  // namespace
}  // namespace vestora
