// The stacking shuffle: the slot set kept, no placeholder left, both orders of two art about
// equally often, and art of two layers exchanging layers.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "EngineFixture.h"
#include "plugin_base/ArtQueries.h"
#include "scatterly/engine/StackingShuffle.h"

namespace scatterly {
namespace {

class StackingShuffle : public enginetest::EngineTest {
 protected:
  std::vector<HostArtHandle> childrenOf(HostArtHandle container) {
    return pluginbase::artChildren(container);
  }
  HostArtHandle layerGroup() { return pluginbase::artParent(newSquare(0, 0, 1)); }
  ShuffleGenerator generator{7};
};

TEST_F(StackingShuffle, KeepsTheSlotsAndLeavesNoPlaceholder) {
  HostArtHandle layer = layerGroup();
  const auto squares = fiveRectangles();
  const std::vector<HostArtHandle> before = childrenOf(layer);
  // Positions of the five in the layer: the slots they hold.
  auto slots = [&](const std::vector<HostArtHandle>& order) {
    std::vector<size_t> out;
    for (size_t i = 0; i < order.size(); ++i)
      if (std::find(squares.begin(), squares.end(), order[i]) != squares.end()) out.push_back(i);
    return out;
  };
  bool moved = false;
  for (int run = 0; run < 10; ++run) {
    shuffleStackingOrder(squares, generator);
    const std::vector<HostArtHandle> after = childrenOf(layer);
    ASSERT_EQ(after.size(), before.size()) << "no empty group stays";
    EXPECT_EQ(slots(after), slots(before));
    std::vector<HostArtHandle> a = after, b = before;
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    EXPECT_EQ(a, b);
    moved = moved || after != before;
  }
  EXPECT_TRUE(moved);
  shuffleStackingOrder({squares[0]}, generator);
  EXPECT_EQ(childrenOf(layer).size(), before.size());
}

TEST_F(StackingShuffle, TwoArtSwapAboutHalfTheTime) {
  HostArtHandle layer = layerGroup();
  HostArtHandle a = newSquare(0, 0, 5), b = newSquare(10, 0, 5);
  constexpr int kRuns = 2000;
  int swapped = 0;
  for (int i = 0; i < kRuns; ++i) {
    const auto order = childrenOf(layer);
    const bool aFirst =
        std::find(order.begin(), order.end(), a) < std::find(order.begin(), order.end(), b);
    shuffleStackingOrder({a, b}, generator);
    const auto now = childrenOf(layer);
    swapped +=
        aFirst != (std::find(now.begin(), now.end(), a) < std::find(now.begin(), now.end(), b));
  }
  // Binomial(2000, 1/2): four standard deviations are about 89.
  EXPECT_NEAR(swapped, kRuns / 2, 89);
}

TEST_F(StackingShuffle, ArtOfTwoLayersMixesWithoutRespectingLayers) {
  namespace doc = qxhost::doc;
  doc::Model& m = doc::Model::current();
  doc::LayerRef second;
  ASSERT_EQ(m.newLayer(m.currentDocument(), doc::PaintOrder::Below,
                       m.currentLayer(m.currentDocument()), second),
            0);
  HostArtHandle secondGroup = reinterpret_cast<HostArtHandle>(m.layerGroup(second).bits());
  const auto top = fiveRectangles();
  const auto bottom = fiveRectangles(secondGroup);
  std::vector<HostArtHandle> all = top;
  all.insert(all.end(), bottom.begin(), bottom.end());
  bool mixed = false;
  for (int run = 0; run < 10 && !mixed; ++run) {
    shuffleStackingOrder(all, generator);
    for (HostArtHandle a : top) mixed = mixed || pluginbase::artParent(a) == secondGroup;
  }
  EXPECT_TRUE(mixed) << "art takes the slots, containers and all";
  EXPECT_EQ(childrenOf(secondGroup).size(), 5u);
}

}  // namespace
}  // namespace scatterly
