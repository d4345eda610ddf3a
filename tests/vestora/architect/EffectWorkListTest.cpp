// The work list of an effect on a group: bucketed by shape key it is the list of asking
// the host about every pair.
#include <gtest/gtest.h>

#include "ArchitectFixture.h"
#include "vestora/helpers/EffectWorkList.h"

namespace vestora {
namespace {

class EffectWorkList : public ArchitectHost {};

bool preferFilled(HostArtHandle candidate, HostArtHandle listed) {
  return hasFill(candidate) && !hasFill(listed);
}

TEST_F(EffectWorkList, BucketsGiveThePairwiseList) {
  HostArtHandle group = newArt(hostart::kGroup);
  ArtList candidates;
  // Shapes of three, four and five anchors at a few places, each twice or three times
  // with different paints, in an interleaved order; a compound path and its twin too.
  for (int round = 0; round < 3; ++round)
    for (int k = 0; k < 12; ++k) {
      const double x = 10.0 * (k % 4);
      std::vector<HostRealPoint> points;
      for (int i = 0; i < 3 + k / 4; ++i) points.push_back({x + i, static_cast<double>(i * i)});
      HostArtHandle a = newPath(points, (k + round) % 2 == 0, group);
      paint(a, round != 1, round == 2);
      candidates.push_back(a);
    }
  for (int twin = 0; twin < 2; ++twin) {
    HostArtHandle compound = newArt(hostart::kCompoundPath, group);
    newSquare(0, 0, 5, compound);
    newSquare(1, 1, 2, compound);
    paint(compound, twin == 0, twin == 1);
    candidates.push_back(compound);
  }
  HostArtHandle bare = newSquare(50, 50, 5, group);
  paint(bare, false, false);
  candidates.push_back(bare);

  WorkListRules rules;
  rules.preferred = preferFilled;
  ArtList bucketed, pairwise;
  EXPECT_TRUE(buildEffectWorkList(candidates, rules, bucketed));
  EXPECT_TRUE(buildEffectWorkListPairwise(candidates, rules, pairwise));
  EXPECT_EQ(bucketed, pairwise);
  EXPECT_FALSE(bucketed.empty());
  EXPECT_LT(bucketed.size(), candidates.size());
  // The filled twin of the compound path took its place; the unpainted square is out.
  EXPECT_EQ(std::count(bucketed.begin(), bucketed.end(), candidates[36]), 0);
  EXPECT_EQ(std::count(bucketed.begin(), bucketed.end(), candidates[37]), 1);
  EXPECT_EQ(std::count(bucketed.begin(), bucketed.end(), bare), 0);

  // A step that cancels after the fifth candidate stops the walk there.
  rules.step = [](size_t done, size_t) { return done < 5; };
  ArtList partial;
  EXPECT_FALSE(buildEffectWorkList(candidates, rules, partial));
  EXPECT_LE(partial.size(), 5u);
}

}  // namespace
}  // namespace vestora
