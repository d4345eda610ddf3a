// The detach of the style-instance panels' base: the art an effect makes, expanded from a
// copy, leaves its noted paths beside the art and the art without the effect. The base holds
// the host's expand suite for the call alone; a host that has none leaves the art as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostSuiteFixture.h"
#include "OffsetEffectProbe.h"
#include "qxhost/LiveEffects.h"
#include "vestora/effect_panels/StyleInstancePanel.h"
#include "vestora/helpers/ArtNotes.h"

namespace vestora {
namespace {

namespace fx = qxhost::fx;

constexpr const char* kEffect = "QXTestNotedCopies";
constexpr const char* kNote = "QXTestNoted";

// The effect's result: a group of the art (not noted) and two noted copies above it.
HostErr renderNotedCopies(HostLiveEffectGoMessage& m) {
  HostArtHandle group = nullptr;
  if (HostErr err = sAIArt->NewArt(hostart::kGroup, hostart::kPlaceAbove, m.art, &group))
    return err;
  sAIArt->ReorderArt(m.art, hostart::kPlaceInsideOnBottom, group);
  for (int i = 0; i < 2; ++i) {
    HostArtHandle copy = nullptr;
    if (HostErr err = sAIArt->DuplicateArt(m.art, hostart::kPlaceInsideOnTop, group, &copy))
      return err;
    setArtNote(copy, kNote);
  }
  m.art = group;
  return 0;
}

class StyleInstanceDetach : public qxtest::HostSuiteTest {
 protected:
  void SetUp() override {
    gBasicSuite = host.basicSuite();
    // The suites the base calls; nothing of any effect's own.
    ASSERT_EQ(qxtest::acquireOffsetEffectSuiteRows(), 0);
    fx::EffectInfo info;
    info.name = kEffect;
    info.title = "Noted Copies";
    info.flags = liveeffect::kPostEffect;
    info.inputMask = liveeffect::inputBit(hostart::kPath);
    ASSERT_EQ(fx::addHostEffect(info, renderNotedCopies), 0);
    effect = fx::findEffect(kEffect);
    ASSERT_NE(effect, nullptr);
    openDocument("detach", 400, 400);
  }
  void TearDown() override {
    fx::reset();
    HostSuiteTest::TearDown();
  }
  // A square carrying one instance of the effect.
  HostArtHandle carrier() {
    const HostArtHandle square = newSquare(100, 100, 50);
    fx::Instance instance;
    instance.name = kEffect;
    instance.params = qxhost::doc::Model::current().newDictionary();
    EXPECT_EQ(fx::setInstances(qxhost::doc::ArtRef::fromBits(reinterpret_cast<uint64_t>(square)),
                               {instance}),
              0);
    return square;
  }
  static size_t instances(HostArtHandle art) {
    return fx::instances(qxhost::doc::ArtRef::fromBits(reinterpret_cast<uint64_t>(art))).size();
  }
  HostLiveEffectHandle effect = nullptr;
};

// The two noted copies stand beside the art on the side asked for, without their note; the
// art no longer carries the effect, and the expand suite is not held after the call.
TEST_F(StyleInstanceDetach, TheNotedPathsStandBesideTheArtWhichLosesTheEffect) {
  for (const bool above : {true, false}) {
    SCOPED_TRACE(above ? "above" : "below");
    openDocument("detach", 400, 400);
    const HostArtHandle square = carrier();
    std::vector<HostArtHandle> detached;
    ASSERT_TRUE(styleinstances::detachNotedArt(effect, square, kNote, above, false, detached));
    ASSERT_EQ(detached.size(), 2u);
    EXPECT_EQ(instances(square), 0u);
    for (HostArtHandle path : detached) {
      EXPECT_FALSE(artNoteIs(path, kNote));
      // Walking from the path towards the art reaches it.
      HostArtHandle walk = path, next = nullptr;
      bool reached = false;
      while ((above ? sAIArt->GetArtSibling(walk, &next)
                    : sAIArt->GetArtPriorSibling(walk, &next)) == 0 &&
             next) {
        if (next == square) reached = true;
        walk = next;
      }
      EXPECT_TRUE(reached);
    }
    EXPECT_EQ(host.acquireCount("AI Expand Suite"), 0);
  }
}

// Without the host's expand suite the detach answers false and the art keeps its effect;
// the copy it made is gone again.
TEST_F(StyleInstanceDetach, WithoutTheExpandSuiteTheArtKeepsItsEffect) {
  host.refuseSuite("AI Expand Suite");
  const HostArtHandle square = carrier();
  std::vector<HostArtHandle> detached;
  EXPECT_FALSE(styleinstances::detachNotedArt(effect, square, kNote, true, false, detached));
  EXPECT_TRUE(detached.empty());
  EXPECT_EQ(instances(square), 1u);
  HostArtHandle other = nullptr;
  EXPECT_TRUE(sAIArt->GetArtSibling(square, &other) != 0 || other == nullptr);
  EXPECT_TRUE(sAIArt->GetArtPriorSibling(square, &other) != 0 || other == nullptr);
}

}  // namespace
}  // namespace vestora
