// Live-effect parameters: each effect type writes its keys (values from a second Twister at
// the same seed through the type's scaling), the positions, the seeds, and the "HStr" block
// decoded by hand from its bytes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <variant>
#include <vector>

#include "EngineFixture.h"
#include "qxhost/LiveEffects.h"
#include "scatterly/engine/LiveEffectParams.h"

namespace scatterly {
namespace {

namespace doc = qxhost::doc;
namespace fx = qxhost::fx;

constexpr double kScale = 2;

class LiveEffectParams : public enginetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    context.documentScale = kScale;
    // The effects of the suite's other products and of this one, as their modules would
    // register them (the host's own are there already).
    for (int32_t type = 0; type < kLiveEffectTypeCount; ++type) {
      const char* name = liveEffectNameOf(type);
      if (!name || fx::findEffect(name)) continue;
      fx::EffectInfo info;
      info.name = info.title = name;
      ASSERT_EQ(fx::addHostEffect(info, [](HostLiveEffectGoMessage&) -> HostErr { return 0; }), 0);
    }
  }
  doc::ArtRef ref(HostArtHandle a) { return doc::ArtRef::fromBits(reinterpret_cast<uintptr_t>(a)); }
  // The art with instances of one effect, as pre-effect and inside its first paint field.
  HostArtHandle withEffect(const char* name, int count = 1) {
    HostArtHandle art = newSquare(10, 10, 20);
    std::vector<fx::Instance> list;
    for (int i = 0; i < count; ++i) {
      fx::Instance in;
      in.name = name;
      in.kind = i == 0 ? liveeffect::kPreEffect : liveeffect::kFillEffect;
      in.field = i == 0 ? -1 : 0;
      in.params = doc::Model::current().newDictionary();
      doc::Model::current().set(in.params, "horz", 3.0);
      doc::Model::current().set(in.params, "vert", -4.0);
      list.push_back(in);
    }
    EXPECT_EQ(fx::setInstances(ref(art), list), 0);
    return art;
  }
  const doc::Value* param(HostArtHandle art, size_t instance, const char* key) {
    return doc::Model::current().get(fx::instances(ref(art))[instance].params, key);
  }
  double real(HostArtHandle art, size_t instance, const char* key) {
    const doc::Value* v = param(art, instance, key);
    return v && std::holds_alternative<double>(*v) ? std::get<double>(*v) : -999;
  }
  KindSettings forType(int32_t type) {
    KindSettings s;
    s.kind = kLiveEffect;
    s.leparam_type = type;
    const int32_t slot = liveEffectParamSlot(type);
    if (slot >= 0) {
      s.leparam_entries[slot].val_low = 10;
      s.leparam_entries[slot].val_high = 20;
    }
    return s;
  }
};

TEST_F(LiveEffectParams, EachScalarTypeWritesItsKeysScaled) {
  struct Case {
    int32_t type;
    std::vector<const char*> keys;
    double divisor;
  };
  const Case cases[] = {
      {0, {"brightness"}, 255}, {1, {"contrast"}, 100},   {7, {"distance"}, kScale},
      {8, {"d_factor"}, 1},     {9, {"asiz", "size"}, 1}, {10, {"asiz", "size"}, 1},
      {11, {"dtal"}, 1},        {13, {"Size"}, kScale},   {14, {"Radius"}, kScale},
      {15, {"blur"}, kScale},   {16, {"opac"}, 100},      {17, {"blur"}, kScale},
      {18, {"opac"}, 100},      {19, {"blur"}, kScale},   {20, {"opac"}, 100},
  };
  for (const Case& c : cases) {
    HostArtHandle art = withEffect(liveEffectNameOf(c.type), 2);
    ASSERT_TRUE(randomizeLiveEffectParams(art, forType(c.type), context)) << c.type;
    for (size_t i = 0; i < 2; ++i) {
      const double v = peerRange(10, 20) / c.divisor;
      for (const char* key : c.keys) EXPECT_DOUBLE_EQ(real(art, i, key), v) << c.type << key << i;
    }
  }
  HostArtHandle plain = newSquare(0, 0, 5);
  EXPECT_FALSE(randomizeLiveEffectParams(plain, forType(8), context)) << "no such effect";
  KindSettings emptyList = forType(8);
  emptyList.leparam_entries[liveEffectParamSlot(8)].method = 1;
  HostArtHandle art = withEffect("Adobe Punk and Bloat");
  EXPECT_TRUE(randomizeLiveEffectParams(art, emptyList, context)) << "handled, nothing drawn";
  EXPECT_EQ(param(art, 0, "d_factor"), nullptr);
}

TEST_F(LiveEffectParams, PositionsAndSeeds) {
  // Drop shadow: distance 6..12 and angle -35..-55 ordered as the file reader leaves them.
  KindSettings s = forType(kDropShadowPositionType);
  s.leparam_dropshadowpositionA_val_low = -55;
  s.leparam_dropshadowpositionA_val_high = -35;
  HostArtHandle shadow = withEffect("Adobe Drop Shadow");
  ASSERT_TRUE(randomizeLiveEffectParams(shadow, s, context));
  const double d = peerRange(6, 12), a = peerRange(-55, -35);
  EXPECT_NEAR(real(shadow, 0, "horz"), std::cos(-a * std::numbers::pi / 180) * d / kScale, 1e-12);
  EXPECT_NEAR(real(shadow, 0, "vert"), std::sin(-a * std::numbers::pi / 180) * d / kScale, 1e-12);
  // Only the angle: the shadow keeps its distance (5 from horz 3, vert -4).
  s.leparam_dropshadowpositionD_rangeEnable = 0;
  HostArtHandle turned = withEffect("Adobe Drop Shadow");
  ASSERT_TRUE(randomizeLiveEffectParams(turned, s, context));
  const double a2 = peerRange(-55, -35);
  EXPECT_NEAR(std::hypot(real(turned, 0, "horz"), real(turned, 0, "vert")), 5, 1e-12);
  EXPECT_NEAR(real(turned, 0, "horz"), std::cos(-a2 * std::numbers::pi / 180) * 5, 1e-12);

  KindSettings block = forType(kBlockShadowPositionType);
  block.leparam_qxblockshadowposition_method = 1;
  block.leparam_qxblockshadowpositionD_set_values = {30};
  HostArtHandle longShadow = withEffect("BRVGQXLongShadow");
  ASSERT_TRUE(randomizeLiveEffectParams(longShadow, block, context));
  peerUniform();
  EXPECT_EQ(real(longShadow, 0, "length"), 30 / kScale);
  EXPECT_EQ(param(longShadow, 0, "angle"), nullptr) << "an empty angle list writes none";

  SeedGenerator expected = seeds;
  HostArtHandle seeded = withEffect("BRVGColorRandomizer", 2);
  ASSERT_TRUE(randomizeLiveEffectParams(seeded, forType(30), context));
  for (size_t i = 0; i < 2; ++i) {
    const doc::Value* v = param(seeded, i, "hueseed");
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(std::get<int32_t>(*v), expected.nextRandomSeed()) << "each instance its own";
  }
}

// A block as the effect stores it: version, colorize byte, spare, six values, 42 ranges.
std::vector<uint8_t> hueSatBytes(uint16_t version, const int16_t six[6]) {
  std::vector<uint8_t> b(kHueSaturationBlockBytes, 0);
  b[0] = static_cast<uint8_t>(version >> 8);
  b[1] = static_cast<uint8_t>(version);
  b[2] = 1;
  for (int i = 0; i < 6; ++i) {
    b[4 + 2 * i] = static_cast<uint8_t>(static_cast<uint16_t>(six[i]) >> 8);
    b[5 + 2 * i] = static_cast<uint8_t>(six[i]);
  }
  for (int i = 0; i < 42; ++i) b[17 + 2 * i] = static_cast<uint8_t>(i + 1);
  return b;
}

int16_t fieldAt(const std::vector<uint8_t>& b, size_t offset) {
  return static_cast<int16_t>((b[offset] << 8) | b[offset + 1]);
}

TEST_F(LiveEffectParams, HueSaturationBlockFieldsThroughTheMemoryStream) {
  const int16_t six[6] = {11, 12, 13, 14, 15, 16};  // colorize H S L, master H S L
  auto withBlock = [&](uint16_t version) {
    HostArtHandle art = withEffect("Tintwell CS Hue Saturation");
    const std::vector<uint8_t> bytes = hueSatBytes(version, six);
    doc::Model::current().set(fx::instances(ref(art))[0].params, "HStr", doc::Binary{bytes});
    return art;
  };
  auto stored = [&](HostArtHandle art) {
    const doc::Value* v = param(art, 0, "HStr");
    return std::get<doc::Binary>(*v).bytes;
  };
  struct Case {
    int32_t type;
    std::vector<size_t> offsets;  // the fields the value goes to
  };
  for (const Case& c :
       {Case{2, {10}}, Case{3, {4}}, Case{4, {12}}, Case{5, {6}}, Case{6, {8, 14}}}) {
    HostArtHandle art = withBlock(2);
    ASSERT_TRUE(randomizeLiveEffectParams(art, forType(c.type), context));
    const auto v = static_cast<int16_t>(std::round(peerRange(10, 20)));
    const std::vector<uint8_t> b = stored(art);
    ASSERT_EQ(b.size(), kHueSaturationBlockBytes);
    for (size_t off = 4; off < 16; off += 2) {
      const bool written = std::find(c.offsets.begin(), c.offsets.end(), off) != c.offsets.end();
      EXPECT_EQ(fieldAt(b, off), written ? v : six[(off - 4) / 2]) << c.type << " " << off;
    }
    EXPECT_EQ(fieldAt(b, 0), 2);
    EXPECT_EQ(b[2], 1) << "colorize kept";
    EXPECT_EQ(b[99], 42) << "the ranges carried over";
  }
  HostArtHandle old = withBlock(1);
  ASSERT_TRUE(randomizeLiveEffectParams(old, forType(2), context));
  EXPECT_EQ(stored(old), hueSatBytes(1, six)) << "another version is left alone";

  HueSaturationBlock block;
  std::vector<uint8_t> versionOne = hueSatBytes(1, six);
  qxartkit::PMemory oldStream;
  oldStream.attach(versionOne.data(), versionOne.size());
  EXPECT_EQ(readHueSaturationBlock(block, oldStream), kBlockVersionError);
  std::vector<uint8_t> current = hueSatBytes(2, six);
  qxartkit::PMemory currentStream;
  currentStream.attach(current.data(), current.size());
  ASSERT_EQ(readHueSaturationBlock(block, currentStream), 0);
  EXPECT_TRUE(block.colorize);
  EXPECT_EQ(block.masterHue, 14);
  EXPECT_EQ(block.colorizeLightness, 13);
  EXPECT_EQ(block.ranges[41], 42);
  qxartkit::PMemory shortStream;
  uint8_t three[3] = {0, 2, 1};
  shortStream.attach(three, 3);
  EXPECT_EQ(readHueSaturationBlock(block, shortStream), kBlockInvalid);
  uint8_t small[10] = {};
  qxartkit::PMemory tooSmall;
  tooSmall.attach(small, sizeof small);
  EXPECT_EQ(writeHueSaturationBlock(block, tooSmall), kBlockInvalid);
  qxartkit::PMemory counting;
  counting.attach(nullptr, 0);
  EXPECT_EQ(writeHueSaturationBlock(block, counting), 0);
  EXPECT_EQ(counting.position(), kHueSaturationBlockBytes);
}

}  // namespace
}  // namespace scatterly
