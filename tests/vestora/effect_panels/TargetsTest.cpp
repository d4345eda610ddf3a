// The panels' targets: the art carrying the effect among the selected editable paths,
// counted once per style met, answer as counting every art on its own does.
#include <gtest/gtest.h>

#include <vector>

#include "HostSuiteFixture.h"
#include "OffsetEffectProbe.h"
#include "qxhost/LiveEffects.h"
#include "vestora/effect_panels/PanelTargets.h"

namespace vestora {
namespace {

namespace fx = qxhost::fx;

constexpr const char* kEffect = "QXTestTargets";

qxhost::doc::ArtRef refOf(HostArtHandle art) {
  return qxhost::doc::ArtRef::fromBits(reinterpret_cast<uint64_t>(art));
}

struct Params {};

class PanelTargets : public qxtest::HostSuiteTest {
 protected:
  void SetUp() override {
    gBasicSuite = host.basicSuite();
    ASSERT_EQ(qxtest::acquireOffsetEffectSuiteRows(), 0);
    fx::EffectInfo info;
    info.name = kEffect;
    info.title = "Targets";
    info.flags = liveeffect::kPostEffect;
    info.inputMask = liveeffect::inputBit(hostart::kPath);
    ASSERT_EQ(fx::addHostEffect(info, [](HostLiveEffectGoMessage&) -> HostErr { return 0; }), 0);
    openDocument("targets", 400, 400);
  }
  void TearDown() override {
    fx::reset();
    HostSuiteTest::TearDown();
  }
  // A selected square carrying `n` instances of the effect.
  HostArtHandle square(int n, HostArtHandle inside = nullptr) {
    const HostArtHandle a = newSquare(10.0 * static_cast<double>(squares_++), 10, 5, inside);
    std::vector<fx::Instance> list;
    for (int i = 0; i < n; ++i) {
      fx::Instance instance;
      instance.name = kEffect;
      instance.params = qxhost::doc::Model::current().newDictionary();
      list.push_back(instance);
    }
    if (n > 0) EXPECT_EQ(fx::setInstances(refOf(a), list), 0);
    EXPECT_EQ(sAIArt->SetArtUserAttr(a, hostart::kSelected, hostart::kSelected), 0);
    return a;
  }
  static int32_t perArt(HostArtHandle art) {
    return static_cast<int32_t>(fx::instances(refOf(art)).size());
  }
  int squares_ = 0;
};

// Squares of none, one and two instances, one inside a locked group (no editable path):
// the targets, their order, the largest count and "anything targeted" are those of the
// count asked art by art, and those the fixture made.
TEST_F(PanelTargets, CountedOncePerStyleAsArtByArt) {
  const HostArtHandle one = square(1);
  square(0);
  const HostArtHandle two = square(2);
  const HostArtHandle again = square(1);
  const HostArtHandle locked = newArt(hostart::kGroup);
  square(2, locked);
  ASSERT_EQ(sAIArt->SetArtUserAttr(locked, hostart::kLocked, hostart::kLocked), 0);

  EffectInstanceAccess<Params> byArt;
  byArt.count = perArt;
  EffectInstanceAccess<Params> byStyle = byArt;
  int styleCalls = 0;
  // Art of one style hold the same instances: the first art met of the style answers.
  byStyle.countInStyle = [&styleCalls](HostArtStyleHandle style) {
    ++styleCalls;
    std::vector<HostArtHandle> art = takeArtSet([] {
      HostArtSet set = nullptr;
      size_t count = 0;
      pluginbase::collectSelectedEditablePaths(set, count);
      return set;
    }());
    for (HostArtHandle a : art) {
      HostArtStyleHandle s = nullptr;
      if (sAIArtStyle->GetArtStyle(a, &s) == 0 && s == style) return perArt(a);
    }
    return 0;
  };

  std::vector<HostArtHandle> expected = {one, two, again}, a, b;
  std::sort(expected.begin(), expected.end());
  int32_t maxA = -1, maxB = -1;
  EXPECT_TRUE(collectInstanceTargets(byArt, a, maxA));
  EXPECT_TRUE(collectInstanceTargets(byStyle, b, maxB));
  EXPECT_EQ(b, a);
  EXPECT_EQ(maxB, maxA);
  EXPECT_EQ(maxA, 2);
  std::sort(a.begin(), a.end());
  EXPECT_EQ(a, expected);
  EXPECT_GT(styleCalls, 0);

  // Nothing selected: nothing targeted either way.
  for (HostArtHandle art : {one, two, again})
    ASSERT_EQ(sAIArt->SetArtUserAttr(art, hostart::kSelected, 0), 0);
  std::vector<HostArtHandle> none;
  EXPECT_TRUE(collectInstanceTargets(byStyle, none, maxB));  // the plain square is left
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(maxB, 0);
}

}  // namespace
}  // namespace vestora
