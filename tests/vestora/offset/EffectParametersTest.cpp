// The parameter dictionaries of both effects against the host's dictionaries: versioning,
// clamps in plain and scaled documents, Block Shadow's interpolation and the re-binding of
// stored gradients.
#include <gtest/gtest.h>

#include <cmath>

#include "OffsetFixture.h"
#include "plugin_base/TextHelpers.h"
#include "vestora/offset/effect/EffectParameters.h"
#include "vestora/offset/effect/InstallOffsetEffect.h"

namespace vestora {
namespace {

// Checks how both effects read, clamp, write and blend their parameter dictionaries, calling that
// code directly instead of rendering art. The helpers put typed entries under plain string keys
// into host dictionaries, and the versioning and clamp tests read those into a parameter struct.
// The panel inside `fx` matters as much as the dictionary, because a key that is not stored may
// take its value from there. The install test stands apart: it works on the state that
// offsetEffectState() returns, not on `fx`.
class EffectParameters : public OffsetHost {
 protected:
  HostDictKey key(const char* k) { return sAIDictionary->Key(k); }
  void setReal(HostDictionaryRef d, const char* k, double v) {
    sAIDictionary->SetRealEntry(d, key(k), v);
  }
  void setInt(HostDictionaryRef d, const char* k, int32_t v) {
    sAIDictionary->SetIntegerEntry(d, key(k), v);
  }
  // The start value -1 comes back if the host writes nothing. No test here expects -1, so a key
  // missing from the output shows up as a mismatch.
  double real(HostDictionaryRef d, const char* k) {
    double v = -1;
    sAIDictionary->GetRealEntry(d, key(k), &v);
    return v;
  }
  // The message refers to s and e, so entries changed after this call are seen when the same
  // message is interpolated again. The output dictionary is then reused as well.
  HostLiveEffectInterpParamMessage interpolation(HostDictionaryRef s, HostDictionaryRef e,
                                                 double percent) {
    HostLiveEffectInterpParamMessage m{};
    m.startParameters = s;
    m.endParameters = e;
    m.outputParameters = newDictionary();
    m.percent = percent;
    return m;
  }
  // Built anew with the fixture object for each test and separate from the module's state(), so
  // changes to its panels or scale need no undoing.
  OffsetEffectState fx;
};

TEST_F(EffectParameters, OffsetVersioning) {
  fx.offsetPanel().bothSides = 1;
  fx.offsetPanel().knockoutGroup = 1;
  fx.offsetPanel().strokeColorFromGradient = 1;
  fx.offsetPanel().cornerType = 2;
  fx.offsetPanel().stepCount = 5;
  OffsetParams r;
  // A new instance's empty dictionary takes every key from the panel.
  readOffsetParameters(fx, r, newDictionary());
  EXPECT_TRUE(r == fx.offsetPanel());
  EXPECT_EQ(r.bothSides, 1);
  // With "distance" the flags default to false; other keys still take the panel's values.
  HostDictionaryRef d = newDictionary();
  setReal(d, "distance", 30);
  // r still holds the flags as 1 from the first read, so the zeros below show that this read
  // writes the defaults and does not merely skip absent keys.
  readOffsetParameters(fx, r, d);
  EXPECT_EQ(r.distance, 30);
  EXPECT_EQ(r.bothSides, 0);
  EXPECT_EQ(r.knockoutGroup, 0);
  EXPECT_EQ(r.groupsAsCompound, 0);
  EXPECT_EQ(r.strokeColorFromGradient, 0);
  EXPECT_EQ(r.cornerType, 2);
  EXPECT_EQ(r.stepCount, 5);
  EXPECT_EQ(r.strokeGradient.kind, colorkind::kGradient);
  EXPECT_EQ(r.strokeGradient.reference(), 0u);
}

TEST_F(EffectParameters, OffsetClamps) {
  using Field = double (*)(const OffsetParams&);
  struct Case {
    const char* key;
    bool integerKey;
    double stored, documentScale, expected;
    Field field;
  };
  const Field steps = [](const OffsetParams& r) { return double(r.stepCount); };
  const Field distance = [](const OffsetParams& r) { return r.distance; };
  const Field weight = [](const OffsetParams& r) { return r.strokeWeight; };
  // The distance limit shrinks with the document scale: 2000 at scale 10 becomes 16000 / 10 =
  // 1600, while -20000 at scale 1 becomes -16000, so the sign survives the clamp.
  const Case cases[] = {
      {"stepcount", true, 0, 1, 1, steps},
      {"stepcount", true, 5000, 1, 999, steps},
      {"easingvalue", false, 1.0, 1, 0.99, [](const OffsetParams& r) { return r.easingValue; }},
      {"randomizationvalue", true, 0, 1, 1,
       [](const OffsetParams& r) { return double(r.randomizationValue); }},
      {"strokeop", true, 9, 1, 5, [](const OffsetParams& r) { return double(r.strokeOp); }},
      {"fillop", true, 4, 1, 3, [](const OffsetParams& r) { return double(r.fillOp); }},
      {"miterlimit", true, 900, 1, 500, [](const OffsetParams& r) { return double(r.miterLimit); }},
      {"cornertype", true, -3, 1, 0, [](const OffsetParams& r) { return double(r.cornerType); }},
      {"opacityvalue", false, -1, 1, 0, [](const OffsetParams& r) { return r.opacityValue; }},
      {"distance", false, 2000, 10, 1600, distance},
      {"distance", false, -20000, 1, -16000, distance},
      {"strokeweight", false, 150, 10, 100, weight},
  };
  for (const Case& c : cases) {
    HostDictionaryRef d = newDictionary();
    // Marks the dictionary as a stored one, so absent flags take their defaults. In the distance
    // rows the next write replaces this 1.
    setReal(d, "distance", 1);
    if (c.integerKey) setInt(d, c.key, static_cast<int32_t>(c.stored));
    else setReal(d, c.key, c.stored);
    // The scale takes part in the clamp, so it has to be set before the read. All rows share `fx`,
    // hence every row sets it.
    fx.documentScale = c.documentScale;
    OffsetParams r;
    readOffsetParameters(fx, r, d);
    EXPECT_EQ(c.field(r), c.expected) << c.key << " " << c.stored;
  }
}

TEST_F(EffectParameters, OffsetWritesThePanelAndReadsItBack) {
  OffsetParams& p = fx.offsetPanel();
  p.distance = -7.25;
  p.stepCount = 9;
  p.bothSides = 1;
  p.useEasing = 1;
  p.easingValue = 0.3;
  p.randomSeed = -42;
  p.strokeOp = 4;
  p.fillOp = 2;
  p.fillColor.resetToBlack();
  p.fillColor.setComponent(1, 0.5);
  HostDictionaryRef d = newDictionary();
  writeOffsetParameters(fx, d);
  int32_t size = 0;
  sAIDictionary->Size(d, &size);
  EXPECT_EQ(size, 26);  // the gradients too, by reference
  OffsetEffectState other;  // panel values that differ everywhere
  other.offsetPanel().bothSides = 0;
  other.offsetPanel().stepCount = 1;
  OffsetParams r;
  // A key the write had left out would come from the other panel or a default here: the step count
  // would read 1 instead of 9 and the comparison would fail.
  readOffsetParameters(other, r, d);
  EXPECT_TRUE(r == p);
  EXPECT_EQ(r.fillColor.component(1), 0.5);
}

TEST_F(EffectParameters, BlockShadowVersioningAndClamps) {
  BlockShadowParams& panel = fx.shadowPanel();
  panel.scale = 0.5;
  panel.gapValue = 0.9;
  panel.opacity = 0.3;
  panel.vpX = 77;
  panel.shadowStrokes = 0;
  panel.angle = 10;
  BlockShadowParams r;
  readBlockShadowParameters(fx, r, newDictionary());
  EXPECT_TRUE(r == panel);
  HostDictionaryRef d = newDictionary();
  // One entry does two jobs: its presence makes the dictionary a stored one, and its negative
  // value must be raised to 0.
  setReal(d, "length", -5);
  readBlockShadowParameters(fx, r, d);
  EXPECT_EQ(r.length, 0);
  // The panel's 0.5, 0.9, 0.3 and 77 must not leak into a stored instance that lacks these keys;
  // they take fixed defaults, unlike the angle and the stroke flag below.
  EXPECT_EQ(r.scale, 1);
  EXPECT_EQ(r.gapValue, 0.25);
  EXPECT_EQ(r.opacity, 1);
  EXPECT_EQ(r.vpX, 0);
  EXPECT_EQ(r.shadowStrokes, 0);  // from the panel
  EXPECT_EQ(r.angle, 10);
  setReal(d, "length", 5000);
  setReal(d, "angle", 400);
  setInt(d, "blendmode", 20);
  setReal(d, "VPX", 2000000);
  // At scale 10 the length limit is 1600, yet the vanishing point is still cut at 999999: its
  // limit is not divided by the scale.
  fx.documentScale = 10;
  readBlockShadowParameters(fx, r, d);
  EXPECT_EQ(r.length, 1600);
  EXPECT_EQ(r.angle, 360);
  EXPECT_EQ(r.blendMode, 15);
  EXPECT_EQ(r.vpX, 999999);
  // One limit for what is stored: the panel shows 16000 for 1600 points at scale 10.
  EXPECT_EQ(fx.lengthLimit() * fx.documentScale, 16000);
}


TEST_F(EffectParameters, BlockShadowInterpolation) {
  HostDictionaryRef s = newDictionary(), e = newDictionary();
  setReal(s, "length", 72);
  setReal(e, "length", 72);
  setReal(s, "angle", 0);
  setReal(e, "angle", 90);
  HostLiveEffectInterpParamMessage m = interpolation(s, e, 0.5);
  interpolateBlockShadowParameters(m);
  // Length and angle blend as one vector: halfway between (72, 0) and (0, 72) lies (36, 36), about
  // 50.9 long at 45 degrees. Blending the lengths alone would give 72.
  EXPECT_NEAR(real(m.outputParameters, "length"), 72 * std::sqrt(0.5), 1e-9);
  EXPECT_NEAR(real(m.outputParameters, "angle"), 45, 1e-9);
  // Equal vectors: only the other keys blend.
  setReal(e, "angle", 0);
  setReal(s, "opacity", 1);
  setReal(e, "opacity", 0.5);
  interpolateBlockShadowParameters(m);
  EXPECT_EQ(real(m.outputParameters, "length"), 72);
  EXPECT_EQ(real(m.outputParameters, "opacity"), 0.75);
}


TEST_F(EffectParameters, StoredGradientsAreFoundAgainByName) {
  HostGradientHandle gradient = nullptr;
  ASSERT_EQ(sAIGradient->NewGradient(&gradient), 0);
  const pluginbase::HostString name = pluginbase::HostString::fromPlatform("Sunset");
  ASSERT_EQ(sAIGradient->SetGradientName(gradient, name.get()), 0);
  ParamColor g;
  clearGradient(g);
  g.setLabel(u"Sunset");
  // A reference from another session is never followed: the name decides.
  g.setReference(0xdead0000);
  EXPECT_TRUE(revalidateGradientReference(g));
  EXPECT_EQ(g.reference(), reinterpret_cast<uint64_t>(gradient));
  // True means the reference was changed. The call above already stored the matching handle, so a
  // second one has nothing to do.
  EXPECT_FALSE(revalidateGradientReference(g));
  g.setLabel(u"Gone");
  EXPECT_TRUE(revalidateGradientReference(g));
  EXPECT_EQ(g.reference(), 0u);
  EXPECT_FALSE(revalidateGradientReference(g));  // a null reference stays
}

TEST_F(EffectParameters, InstallAddsTheEffectsRowsAndFillsTheirHooks) {
  OwnedPartContext part;
  EffectHooks& hooks = part.hooks;
  // Creates the state that offsetEffectState() returns and the hooks act on; the stopping hooks at
  // the end take it away again.
  installOffsetEffect(part.context);
  ASSERT_NE(offsetEffectState(), nullptr);
  // The two rows, in registration order, with the effects' own messages.
  ASSERT_EQ(part.effects.size(), 2u);
  const pluginbase::LiveEffectRow& offset = part.effects[0];
  const pluginbase::LiveEffectRow& shadow = part.effects[1];
  EXPECT_STREQ(offset.name, "BRVGQXOffset");
  EXPECT_STREQ(shadow.name, "BRVGQXLongShadow");
  EXPECT_TRUE(offset.edit && offset.render);
  EXPECT_TRUE(shadow.edit && shadow.render && shadow.interpolate);
  // Offset's keys are blended by its key table, Block Shadow's by the effect itself; both
  // scale their lengths and adjust their colours.
  EXPECT_TRUE(offset.interpolate && offset.scale && offset.adjustColors);
  EXPECT_TRUE(shadow.scale && shadow.adjustColors);
  EXPECT_TRUE(hooks.effectSelect("BRVGQXLongShadow").select);
  ASSERT_EQ(hooks.started.size(), 1u);
  // The hooks act on the installed state.
  offsetEffectState()->offsetPanel().strokeGradient.setLabel(u"Nowhere");
  // The label matches no gradient in the document, so the hook has to replace this made-up
  // reference with null.
  offsetEffectState()->offsetPanel().strokeGradient.setReference(0x1234);
  EXPECT_TRUE(hooks.offsetGradients.revalidateGradientReference(true));
  EXPECT_EQ(offsetEffectState()->offsetPanel().strokeGradient.reference(), 0u);
  for (auto& stop : hooks.stopping) stop();
  EXPECT_EQ(offsetEffectState(), nullptr);
}

}  // namespace
}  // namespace vestora
