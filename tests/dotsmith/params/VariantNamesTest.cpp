// Symbol variant names: the marker, the flags and the weight tokens as one table of
// names, and the weight lists of a base and its variants.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dotsmith/params/VariantNames.h"

namespace {

using namespace dotsmith;

// Feeds symbol names to the variant-name functions and compares what they find with tables of
// expected results; no host or shared state is involved. The first test takes names one at a time:
// the marker, then the weight and flags that count only after it, then whether a name belongs to a
// given base. The second passes whole lists, in which the base comes first and its variants
// follow.
TEST(VariantNames, MarkersFlagsAndWeightsOfNames) {
  struct Case {
    std::u16string name;
    bool marker;
    // Index just past the marker: in "Star_var_001" the base takes 4 units and "_var_" 5, giving
    // 9.
    size_t suffix;
    bool hasWeight;
    // The two digits are a percentage, so "=25" gives 0.25.
    double weight;
    bool unique, noScale, noRotate;
  };
  const Case cases[] = {
      {u"Star_var_001", true, 9, false, 0, false, false, false},
      {u"_var_Star", false, 0, false, 0, false, false, false},
      {u"A_var_B_var_C", false, 0, false, 0, false, false, false},
      {u"A_var_", true, 6, false, 0, false, false, false},
      {u"_var_", false, 0, false, 0, false, false, false},
      {u"Star_var_01=25", true, 9, true, 0.25, false, false, false},
      {u"Star_var_=25=big", true, 9, true, 0.25, false, false, false},
      {u"Star_var_=25=3=40", true, 9, false, 0, false, false, false},
      {u"Star_var_=5", true, 9, false, 0, false, false, false},
      {u"Star_var_=5x", true, 9, true, 0.05, false, false, false},
      {u"Star_var_=00", true, 9, false, 0, false, false, false},
      {u"Star_var_=99", true, 9, true, 0.99, false, false, false},
      {u"Star_var_=30=u", true, 9, false, 0, true, false, false},
      {u"Star_var_=ns=nr", true, 9, false, 0, false, true, true},
      {u"Star=40_var_x", true, 12, false, 0, false, false, false},  // "=" before the marker
      {u"Star=u_var_1", true, 11, false, 0, false, false, false},
  };
  for (const Case& c : cases) {
    // Narrows unit by unit, which loses nothing as long as the names in the table are plain ASCII.
    const std::string label(c.name.begin(), c.name.end());
    size_t suffix = 0;
    EXPECT_EQ(findVariantMarker(c.name, suffix), c.marker) << label;
    // The position is compared only when a marker is expected, so its value after a failed search
    // is left open.
    if (c.marker) EXPECT_EQ(suffix, c.suffix) << label;
    // Starts at -1 so that the rows without a weight prove that the parser itself writes 0.
    double w = -1;
    EXPECT_EQ(parseVariantWeight(c.name, w), c.hasWeight) << label;
    EXPECT_DOUBLE_EQ(w, c.weight) << label;
    EXPECT_EQ(variantHasFlag(c.name, u"=u"), c.unique) << label;
    EXPECT_EQ(variantHasFlag(c.name, u"=ns"), c.noScale) << label;
    EXPECT_EQ(variantHasFlag(c.name, u"=nr"), c.noRotate) << label;
  }
  // The whole text before the marker must equal the base; a shared beginning is not enough, and a
  // base is no variant of itself.
  EXPECT_TRUE(isVariantOf(u"Star_var_001", u"Star"));
  EXPECT_FALSE(isVariantOf(u"Starry_var_001", u"Star"));
  EXPECT_FALSE(isVariantOf(u"Star_var_001", u"Sta"));
  EXPECT_FALSE(isVariantOf(u"Star", u"Star"));
}

TEST(VariantNames, WeightListsAndUniqueVariants) {
  struct Case {
    std::vector<std::u16string> names;
    // One entry per name, base included, with 0 for a name without a weight; the list is empty
    // when no variant has one.
    std::vector<double> weights;
    bool unique;
  };
  const Case cases[] = {
      {{u"Leaf"}, {}, false},
      {{u"Leaf", u"Leaf_var_001", u"Leaf_var_002", u"Leaf_var_003"}, {}, false},
      {{u"Leaf", u"Leaf_var_001", u"Leaf_var_002=40", u"Leaf_var_003"}, {0, 0, 0.40, 0}, false},
      {{u"Leaf", u"Leaf_var_a=25", u"Leaf_var_b=u"}, {0, 0.25, 0}, true},
      // The base's own marks count for nothing.
      {{u"Leaf_var_=u=50", u"Leaf_var_001"}, {}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(collectVariantWeights(c.names), c.weights) << c.names.size();
    EXPECT_EQ(anyVariantIsUnique(c.names), c.unique) << c.names.size();
  }
}

}  // namespace
