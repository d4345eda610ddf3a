// Block Shadow instances on art in the headless host: reading, adding, the conversions
// between the standard and the vanishing-point type, detaching and selecting.
#include <gtest/gtest.h>

#include <cmath>

#include "OffsetFixture.h"
#include "plugin_base/ArtQueries.h"
#include "vestora/offset/effect/BlockShadowEffect.h"
#include "vestora/offset/effect/BlockShadowInstances.h"

namespace vestora {
namespace {

namespace fx = qxhost::fx;

// Exercises Block Shadow instances on real art: reading, adding, overwriting, converting,
// detaching and selecting them, and mapping points to and from ruler coordinates. The panel in
// state() is the source of parameters: applying the effect, adding an instance or writing one
// copies what the panel holds at that moment, so tests set the panel first and call afterwards.
// Results are read back from the art through the instance helper, not from the panel. Vanishing
// points are stored hard, hence the soft and hard helpers around expected values.
class BlockShadowInstances : public OffsetHost {
 protected:
  // A square centred on (cx, cy) with a Block Shadow of the panel's parameters.
  HostArtHandle shadowedSquare(double cx, double cy) {
    // The square is 40 points wide, so its lower left corner lies 20 before the centre on both
    // axes.
    HostArtHandle a = paintedSquare(cx - 20, cy - 20, 40, cmyk(0, 1, 0, 0));
    EXPECT_EQ(fx::applyEffect(ref(a), "BRVGQXLongShadow"), 0);
    return a;
  }
  // Reads one instance by its position on the art. A missing one is reported as a test failure and
  // yields default parameters, so the caller can go on without touching an empty vector.
  BlockShadowParams instance(HostArtHandle art, int32_t index) {
    std::vector<BlockShadowParams> found;
    readBlockShadowInstances(state(), art, found, index);
    EXPECT_EQ(found.size(), 1u);
    return found.empty() ? BlockShadowParams() : found.front();
  }
  // Stored points are the host's hard coordinates.
  static HostRealPoint soft(double x, double y) {
    const HostRealPoint hard{x, y};
    HostRealPoint out{};
    sAIHardSoft->SoftenPoint(&hard, &out);
    return out;
  }
  static HostRealPoint hard(double x, double y) {
    const HostRealPoint softPoint{x, y};
    HostRealPoint out{};
    sAIHardSoft->HardenPoint(&softPoint, &out);
    return out;
  }
  // The attribute mask asks for the selected bit alone, so a non-zero result means selected. attrs
  // starts at 0, so a call that writes nothing counts as unselected.
  bool selected(HostArtHandle art) {
    int32_t attrs = 0;
    sAIArt->GetArtUserAttr(art, hostart::kSelected, &attrs);
    return attrs != 0;
  }
};

TEST_F(BlockShadowInstances, ReadAndAdd) {
  state().shadowPanel().length = 30;
  HostArtHandle art = shadowedSquare(100, 100);
  // Changing the panel does not touch the shadow already applied: instance 0 keeps 30 and the
  // added one takes 45.
  state().shadowPanel().length = 45;
  ASSERT_TRUE(addBlockShadowInstance(state(), art));
  std::vector<BlockShadowParams> all;
  // An index of -1 reads all instances, in the order they were applied.
  readBlockShadowInstances(state(), art, all, -1);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].length, 30);
  EXPECT_EQ(all[1].length, 45);
  EXPECT_EQ(instance(art, 1).length, 45);
  all.clear();
  // Index 3 is past the two instances, which gives an empty result and no error.
  readBlockShadowInstances(state(), art, all, 3);
  EXPECT_TRUE(all.empty());
  state().shadowPanel().length = 60;
  // Writing replaces instance 0 in place with the panel's 60, so the count below is still 2.
  EXPECT_TRUE(writeBlockShadowInstance(state(), art, 0));
  EXPECT_EQ(instance(art, 0).length, 60);
  EXPECT_EQ(countBlockShadowInstances(state(), art), 2);
}

TEST_F(BlockShadowInstances, StandardToVanishingPointAndBack) {
  // This is a reference into the state, so the later changes of scale reach
  // writeBlockShadowInstance too.
  BlockShadowParams& panel = state().shadowPanel();
  panel.length = 50;
  panel.angle = 30;
  panel.scale = 0.5;
  HostArtHandle art = shadowedSquare(100, 100);
  ASSERT_EQ(convertBlockShadowToVanishingPoint(state(), art, 0),
            VanishingPointConversion::converted);
  const BlockShadowParams vp = instance(art, 0);
  EXPECT_TRUE(vp.fixedVP);
  // length / (1 - scale) from the centre along the angle.
  const double a = 30 * std::acos(-1.0) / 180;
  // Here 50 / (1 - 0.5) = 100, so the point lies 100 from the centre at 30 degrees, about (186.6,
  // 150). It is softened before the comparison because the art stores it hard.
  const HostRealPoint v = soft(vp.vpX, vp.vpY);
  EXPECT_NEAR(v.h, 100 + 100 * std::cos(a), 1e-4);
  EXPECT_NEAR(v.v, 100 + 100 * std::sin(a), 1e-4);
  EXPECT_EQ(convertBlockShadowToVanishingPoint(state(), art, 0),
            VanishingPointConversion::nothingToConvert);
  // The way back multiplies instead: a distance of 100 times (1 - 0.5) gives the length 50 again.
  ASSERT_TRUE(convertBlockShadowToStandard(state(), art, 0));
  const BlockShadowParams back = instance(art, 0);
  EXPECT_FALSE(back.fixedVP);
  EXPECT_NEAR(back.length, 50, 1e-4);
  EXPECT_NEAR(back.angle, 30, 1e-4);
  // An instance that is already standard is refused, and below an index with no instance counts as
  // nothing to convert.
  EXPECT_FALSE(convertBlockShadowToStandard(state(), art, 0));
  EXPECT_EQ(convertBlockShadowToVanishingPoint(state(), art, 3),
            VanishingPointConversion::nothingToConvert);
  // A parallel extrusion has no vanishing point; 0.999 is far enough from 1.
  panel.scale = 1.0005;
  EXPECT_TRUE(writeBlockShadowInstance(state(), art, 0));
  EXPECT_EQ(convertBlockShadowToVanishingPoint(state(), art, 0),
            VanishingPointConversion::notPossible);
  panel.scale = 0.999;
  EXPECT_TRUE(writeBlockShadowInstance(state(), art, 0));
  EXPECT_EQ(convertBlockShadowToVanishingPoint(state(), art, 0),
            VanishingPointConversion::converted);
}

TEST_F(BlockShadowInstances, StandardFromAStoredPoint) {
  struct Case {
    double vpX, vpY, length, angle;
  };
  // The square is centred on the origin, so a point 100 away at scale 0.5 gives length 50.
  // Straight down comes out as 270 and not -90.
  for (Case c : {Case{100, 0, 50, 0}, Case{0, -100, 50, 270}}) {
    BlockShadowParams& panel = state().shadowPanel();
    panel.fixedVP = 1;
    // The point must be hardened and in the panel before the square is made, because applying the
    // effect copies it.
    const HostRealPoint stored = hard(c.vpX, c.vpY);
    panel.vpX = stored.h;
    panel.vpY = stored.v;
    panel.scale = 0.5;
    HostArtHandle art = shadowedSquare(0, 0);
    ASSERT_TRUE(convertBlockShadowToStandard(state(), art, 0));
    const BlockShadowParams r = instance(art, 0);
    EXPECT_NEAR(r.length, c.length, 1e-9);
    EXPECT_NEAR(r.angle, c.angle, 1e-9);
    EXPECT_EQ(r.vpY, stored.v);  // the stored point stays
  }
}

TEST_F(BlockShadowInstances, DetachKeepsTheEffectUnlessShadowsCameOut) {
  HostArtHandle art = shadowedSquare(100, 100);
  std::vector<HostArtHandle> out;
  ASSERT_TRUE(detachBlockShadows(state(), art, out));
  ASSERT_EQ(out.size(), 1u);
  // A shadow inside the appearance carries a note, but the detached art is plain art without one,
  // placed directly below its source.
  EXPECT_FALSE(sAIArt->HasNote(out[0]));
  HostArtHandle below = nullptr;
  sAIArt->GetArtSibling(art, &below);
  EXPECT_EQ(below, out[0]);
  EXPECT_EQ(countBlockShadowInstances(state(), art), 0);
  // Art without a shadow: nothing detached, and no duplicate left behind.
  const size_t before = pluginbase::artChildren(pluginbase::artParent(art)).size();
  out.clear();
  EXPECT_FALSE(detachBlockShadows(state(), art, out));
  EXPECT_TRUE(out.empty());
  EXPECT_EQ(pluginbase::artChildren(pluginbase::artParent(art)).size(), before);
}

TEST_F(BlockShadowInstances, SelectByKind) {
  HostArtHandle standard = shadowedSquare(60, 60);
  // Only the square made after this line gets a vanishing point; the first was applied with the
  // panel still standard.
  state().shadowPanel().fixedVP = 1;
  HostArtHandle vanishing = shadowedSquare(200, 200);
  HostArtHandle plain = paintedSquare(10, 250, 20, cmyk(0, 0, 0, 1));
  ASSERT_TRUE(selectBlockShadows(state(), kSelectStandardShadows));
  EXPECT_TRUE(selected(standard));
  EXPECT_FALSE(selected(vanishing));
  ASSERT_TRUE(selectBlockShadows(state(), kSelectAllShadows));
  EXPECT_TRUE(selected(standard) && selected(vanishing));
  EXPECT_FALSE(selected(plain));
  // With the only standard shadow gone nothing matches and the call returns false, yet it still
  // clears the selection left by the previous call.
  sAIArt->DisposeArt(standard);
  EXPECT_FALSE(selectBlockShadows(state(), kSelectStandardShadows));
  EXPECT_FALSE(selected(vanishing));  // everything was deselected
}

TEST_F(BlockShadowInstances, RulerPoints) {
  OffsetEffectState& s = state();
  s.yAxisDown = true;
  // Without artboard rulers the ruler point is the softened one, y negated when it points
  // down.
  double x = 0, y = 0;
  const HostRealPoint zero = hard(15, 0), twenty = hard(15, 20);
  documentToRulerPoint(s, zero.h, zero.v, x, y);
  EXPECT_EQ(x, 15);
  EXPECT_EQ(y, 0);
  // The comparison with 0 also accepts -0, so the sign needs a check of its own.
  EXPECT_FALSE(std::signbit(y));  // never -0
  documentToRulerPoint(s, twenty.h, twenty.v, x, y);
  EXPECT_EQ(y, -20);
  // The same variables serve as input and output, and the round trip must return the exact hard
  // coordinates.
  rulerToDocumentPoint(s, x, y, x, y);
  EXPECT_EQ(x, twenty.h);
  EXPECT_EQ(y, twenty.v);
  s.yAxisDown = false;
}

}  // namespace
}  // namespace vestora
