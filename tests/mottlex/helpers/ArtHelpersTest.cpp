// Art walks and bounds on art built through the headless host's suites.
#include <gtest/gtest.h>

#include <vector>

#include "SharedFixture.h"
#include "mottlex/helpers/ArtHelpers.h"
#include "plugin_base/ProductSuites.h"

namespace mottlex {
namespace {

// Builds small trees of groups, paths and compound paths in a headless document and checks how the
// helpers list art and join bounds. The fixture asks for extra suites, opens a document and makes
// squares; the tests nest these and compare the results.
class MottlexArtHelpers : public sharedtest::SharedTest {
 protected:
  std::vector<HostSuiteRow> rows() const override {
    std::vector<HostSuiteRow> r = SharedTest::rows();
    // The group and path suites come on top of the base rows; without them sAIGroup and sAIPath
    // would not be requested here.
    r.push_back({HostGroupSuite::kName, HostGroupSuite::kVersion, hostSuiteSlot(&sAIGroup)});
    r.push_back({HostPathSuite::kName, HostPathSuite::kVersion, hostSuiteSlot(&sAIPath)});
    return r;
  }
  void SetUp() override {
    // The base set-up comes first, then the document that the new art goes into.
    SharedTest::SetUp();
    openDocument();
  }
  // The point x, y is the lower left corner, as y grows upward.
  HostArtHandle square(double x, double y, double side, HostArtHandle inside) {
    return newPath({{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}}, true, inside);
  }
};

TEST_F(MottlexArtHelpers, LeafArtListsContainersButNotCompoundMembers) {
  HostArtHandle outer = newArt(hostart::kGroup);
  HostArtHandle inner = newArt(hostart::kGroup, outer);
  HostArtHandle a = square(0, 0, 10, inner);
  HostArtHandle b = square(20, 20, 5, inner);
  std::vector<HostArtHandle> list;
  collectLeafArt(outer, list);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0], inner);
  EXPECT_NE(std::find(list.begin(), list.end(), a), list.end());
  EXPECT_NE(std::find(list.begin(), list.end(), b), list.end());

  HostArtHandle compound = newArt(hostart::kCompoundPath, outer);
  square(40, 40, 2, compound);
  std::vector<HostArtHandle> again = list;
  // The list starts with three handles and ends with four, not seven, so a second walk does not
  // double earlier entries.
  collectLeafArt(outer, again);
  EXPECT_EQ(again.size(), 4u) << "the compound path once, its member not";

  std::vector<HostArtHandle> none;
  collectLeafArt(a, none);
  EXPECT_TRUE(none.empty()) << "art without children adds nothing";
}

TEST_F(MottlexArtHelpers, BoundsUnionOfAGroup) {
  HostArtHandle outer = newArt(hostart::kGroup);
  HostArtHandle inner = newArt(hostart::kGroup, outer);
  square(0, 0, 10, inner);
  square(20, 30, 5, outer);
  HostRealRect r{};
  getArtBoundsUnion(outer, r);
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.bottom, 0);
  // The far square sets these edges: 20 + 5 = 25 and 30 + 5 = 35.
  EXPECT_EQ(r.right, 25);
  EXPECT_EQ(r.top, 35);

  HostArtHandle empty = newArt(hostart::kGroup);
  // An empty group must leave the caller's rectangle as it was.
  HostRealRect kept{1, 2, 3, 4};
  getArtBoundsUnion(empty, kept);
  EXPECT_EQ(kept.left, 1);
  EXPECT_EQ(kept.bottom, 4);
}

}  // namespace
}  // namespace mottlex
