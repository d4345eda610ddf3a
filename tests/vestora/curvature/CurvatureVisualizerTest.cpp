// The Curvature Visualizer in the headless host: its dictionary read with clamps and the
// panel state's values, its instances in style order, the edit message, and its rendering
// run by the host as the effect's render (what the appearance holds).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "HostSuiteFixture.h"
#include "OffsetEffectProbe.h"
#include "plugin_base/ParamColor.h"
#include "plugin_base/TextHelpers.h"
#include "qxhost/LiveEffects.h"
#include "vestora/curvature/effect/CurvatureVisualizerEffect.h"
#include "vestora/curvature/effect/CurvatureVisualizerNames.h"

namespace vestora {
namespace {

namespace doc = qxhost::doc;
namespace fx = qxhost::fx;

// Shared by the host callback and the tests, which call the effect's functions on it directly.
// What a test puts in its panel state therefore also decides how a later render reads keys missing
// from the dictionary.
CurvatureVisualizerState gState;

// The host calls an effect with the message alone, so this wrapper supplies the state. It is the
// callback registered in SetUp.
HostErr render(HostLiveEffectGoMessage& m) { return runCurvatureVisualizerEffect(gState, m); }

class CurvatureHost : public qxtest::HostSuiteTest {
 protected:
  doc::Model& m = doc::Model::current();

  // Order matters: the suites are acquired before anything uses them, and gState is replaced
  // before its effect handle is filled in, since a later reset would wipe the handle. The fresh
  // state also keeps one test's panel values and instance index out of the next.
  void SetUp() override {
    gBasicSuite = host.basicSuite();
    ASSERT_EQ(qxtest::acquireOffsetEffectSuiteRows(), 0);
    gState = CurvatureVisualizerState();
    fx::EffectInfo info;
    info.name = kCurvatureVisualizerEffect;
    info.title = "QX Curvature Visualizer";
    info.flags = liveeffect::kPostEffect;
    info.inputMask =
        liveeffect::inputBit(hostart::kPath) | liveeffect::inputBit(hostart::kCompoundPath);
    ASSERT_EQ(fx::addHostEffect(info, render), 0);
    // Looked up after registration, because the edit message must carry the same handle the state
    // holds.
    gState.effect = fx::findEffect(kCurvatureVisualizerEffect);
    ASSERT_NE(gState.effect, nullptr);
    pluginbase::colorEnvironment().documentColorModel = 1;  // RGB: stop colours as they are
    openDocument("curvature", 400, 400);
  }
  // Drops the host's effect state while the base fixture is still up; the next SetUp registers the
  // effect again and expects that to succeed.
  void TearDown() override {
    fx::reset();
    HostSuiteTest::TearDown();
  }

  // An art handle and an ArtRef carry the same bits, so this and handle() are inverse casts. They
  // let a test mix suite calls, which take handles, with calls on the document model.
  static doc::ArtRef ref(HostArtHandle a) {
    return doc::ArtRef::fromBits(reinterpret_cast<uint64_t>(a));
  }
  static HostArtHandle handle(doc::ArtRef a) {
    return reinterpret_cast<HostArtHandle>(static_cast<uintptr_t>(a.bits()));
  }
  // EXPECT rather than ASSERT, because a fatal assertion returns without a value and so cannot
  // stand in a function that returns one.
  HostDictionaryRef newDict() {
    HostDictionaryRef d = nullptr;
    EXPECT_EQ(sAIDictionary->CreateDictionary(&d), 0);
    return d;
  }
  // A quarter circle of radius 100 about (200, 200), one cubic.
  HostArtHandle quarterCircle(HostArtHandle inside = nullptr) {
    const double h = 0.5522847498 * 100;
    // Each entry is the anchor, its incoming handle, its outgoing handle and a flag. The handles
    // facing each other are h, about 55.23, long: (300, 255.23) and (255.23, 300). The outer two
    // sit on their anchors.
    return newPathOfSegments(
        {{{300, 200}, {300, 200}, {300, 200 + h}, 0}, {{200, 300}, {200 + h, 300}, {200, 300}, 0}},
        false, inside);
  }
  // An S of three curved segments.
  HostArtHandle threeArcs() {
    // Each segment is antisymmetric about its middle, for example (30, 60) against (70, -60) about
    // (50, 0). Every one therefore has an inflection there and its comb changes sides.
    return newPathOfSegments({{{0, 0}, {0, 0}, {30, 60}, 0},
                              {{100, 0}, {70, -60}, {130, 60}, 0},
                              {{200, 0}, {170, -60}, {230, 60}, 0},
                              {{300, 0}, {270, -60}, {300, 0}, 0}},
                             false);
  }
  // Applies one instance with the given parameters and answers what the rendering made.
  doc::ArtRef applyAndRender(HostArtHandle art, const std::function<void(doc::DictRef)>& set) {
    // Keys that the callback leaves out are read from gState.panel, so a test that sets nothing
    // renders with the defaults SetUp put there.
    doc::DictRef d = m.newDictionary();
    set(d);
    EXPECT_EQ(fx::applyEffect(ref(art), kCurvatureVisualizerEffect, d, false), 0);
    return fx::appearance(ref(art));
  }
  std::string noteOf(doc::ArtRef a) {
    std::string note;
    m.note(a, note);
    return note;
  }
  // Depth first, the root itself included and a parent before its children, so matches come out in
  // the art's own child order. It goes on below a match, so nested art with the same note is found
  // too.
  void collect(doc::ArtRef root, const std::string& note, std::vector<doc::ArtRef>& out) {
    if (noteOf(root) == note) out.push_back(root);
    for (doc::ArtRef c : m.children(root)) collect(c, note, out);
  }
  std::vector<doc::ArtRef> withNote(doc::ArtRef root, const char* note) {
    std::vector<doc::ArtRef> out;
    collect(root, note, out);
    return out;
  }
  HostPathStyle styleOf(doc::ArtRef a) {
    HostPathStyle s{};
    HostBool advanced = 0;
    sAIPathStyle->GetPathStyle(handle(a), &s, &advanced);
    return s;
  }
  void setReal(HostDictionaryRef d, const char* k, double v) {
    sAIDictionary->SetRealEntry(d, sAIDictionary->Key(k), v);
  }
  void setInteger(HostDictionaryRef d, const char* k, int32_t v) {
    sAIDictionary->SetIntegerEntry(d, sAIDictionary->Key(k), v);
  }
};

TEST_F(CurvatureHost, ReadsClampAndFillFromThePanelState) {
  // Values other than the defaults, so that a read falling back to the defaults instead of the
  // panel state would fail the comparison.
  gState.panel.scale = 777;
  gState.panel.quality = 3;
  CurvatureVisualizerParams empty;
  readCurvatureVisualizerParameters(gState, empty, newDict());
  EXPECT_TRUE(curvatureVisualizerParamsEqual(empty, gState.panel));

  // The field getter returns double for integer and real parameters alike, so one table serves
  // both; small integers convert exactly and can be compared with EXPECT_EQ.
  struct Case {
    const char* key;
    double stored;
    bool integer;
    std::function<double(const CurvatureVisualizerParams&)> field;
    double read;
  };
  const Case cases[] = {
      {"quality", 0, true, [](const auto& p) { return p.quality; }, 1},
      {"positioning", 5, true, [](const auto& p) { return p.positioning; }, 2},
      {"grouping", -3, true, [](const auto& p) { return p.grouping; }, 0},
      {"opacity", 1.5, false, [](const auto& p) { return p.opacity; }, 1},
      {"scale", 0.5, false, [](const auto& p) { return p.scale; }, 1},
      {"scale", 20000, false, [](const auto& p) { return p.scale; }, 10000},
      {"limitlengthval", 0, false, [](const auto& p) { return p.limitLengthVal; }, 1},
      {"colorabsoluteval", 50000, false, [](const auto& p) { return p.colorAbsoluteVal; }, 10000},
  };
  for (const Case& c : cases) {
    HostDictionaryRef d = newDict();
    // Integer and real entries are written by different suite calls, so each key is stored with
    // the type its parameter has.
    if (c.integer) setInteger(d, c.key, static_cast<int32_t>(c.stored));
    else setReal(d, c.key, c.stored);
    CurvatureVisualizerParams p;
    readCurvatureVisualizerParameters(gState, p, d);
    EXPECT_EQ(c.field(p), c.read) << c.key << " " << c.stored;
    if (std::string(c.key) != "quality") EXPECT_EQ(p.quality, 3);  // the panel state's
  }
}

TEST_F(CurvatureHost, BrokenColourSchemesReadAsTheDefault) {
  const GradientRamp standard;
  GradientRamp nine = standard;
  nine.count = 9;
  GradientRamp grey = standard;
  grey.stops[1].kind = colorkind::kGray;
  // A valid ramp of two stops: the standard third stop moves into slot 1 at position 100, so the
  // shortened ramp still ends there.
  GradientRamp fine = standard;
  fine.count = 2;
  fine.positions[1] = 100;
  fine.stops[1] = standard.stops[2];
  fine.midpoints[0] = 5;  // clamped to 13
  struct Case {
    const GradientRamp* ramp;
    size_t size;
    bool isDefault;
  };
  // A stop count of 9, a gray stop and an entry 8 bytes short are each rejected whole. The last
  // case has the same ramp as the third at full size, which shows that the size alone made the
  // difference.
  for (const Case& c :
       {Case{&nine, sizeof(GradientRamp), true}, Case{&grey, sizeof(GradientRamp), true},
        Case{&fine, sizeof(GradientRamp) - 8, true}, Case{&fine, sizeof(GradientRamp), false}}) {
    HostDictionaryRef d = newDict();
    sAIDictionary->SetBinaryEntry(d, sAIDictionary->Key("colorscheme"), c.ramp, c.size);
    gState.panel.colorScheme = fine;  // not the default: a fallback to it would show
    CurvatureVisualizerParams p;
    readCurvatureVisualizerParameters(gState, p, d);
    EXPECT_EQ(!p.colorScheme.differs(standard), c.isDefault);
    if (!c.isDefault) {
      EXPECT_EQ(p.colorScheme.count, 2);
      EXPECT_EQ(p.colorScheme.midpoints[0], 13);
    }
  }
}

TEST_F(CurvatureHost, InstancesInStyleOrderByIndex) {
  HostArtHandle art = quarterCircle();
  std::vector<fx::Instance> list;
  for (double scale : {10.0, 20.0, 30.0}) {
    fx::Instance i;
    i.name = kCurvatureVisualizerEffect;
    // The first instance is a pre effect and the others are post effects, so the index has to run
    // across both kinds.
    i.kind = scale == 10 ? liveeffect::kPreEffect : liveeffect::kPostEffect;
    i.params = m.newDictionary();
    m.set(i.params, "scale", scale);
    list.push_back(i);
  }
  ASSERT_EQ(fx::setInstances(ref(art), list), 0);
  struct Case {
    int32_t index;
    std::vector<double> scales;
  };
  // Index 2 gives the third instance, 3 is past the end and gives none, and -1 gives all of them
  // in order.
  for (const Case& c : {Case{2, {30}}, Case{3, {}}, Case{-1, {10, 20, 30}}, Case{0, {10}}}) {
    std::vector<CurvatureVisualizerParams> records;
    readCurvatureVisualizerInstances(gState, art, records, c.index);
    ASSERT_EQ(records.size(), c.scales.size()) << c.index;
    for (size_t i = 0; i < records.size(); ++i) EXPECT_EQ(records[i].scale, c.scales[i]);
  }
}

TEST_F(CurvatureHost, EditPicksTheFirstEqualInstance) {
  HostArtHandle art = quarterCircle();
  std::vector<fx::Instance> list;
  // The last two are equal, so parameters alone cannot tell them apart and the first match, index
  // 1, is expected.
  for (double scale : {500.0, 40.0, 40.0}) {
    fx::Instance i;
    i.name = kCurvatureVisualizerEffect;
    i.params = m.newDictionary();
    m.set(i.params, "scale", scale);
    list.push_back(i);
  }
  ASSERT_EQ(fx::setInstances(ref(art), list), 0);
  // The instances store a scale and nothing else. Their missing keys come from the panel state,
  // which must hold the defaults for them to equal the edited record.
  gState.panel = CurvatureVisualizerParams();
  ASSERT_EQ(sAIArt->ModifyTargetedArtSet(&art, 1, hostart::kTargetReplace), 0);
  // Starts on the other equal instance, so the result of 1 shows that the edit searched again and
  // did not keep the old index.
  gState.instanceIndex = 2;
  int loads = 0;
  gState.updatePanelFromSelection = [&] { ++loads; };
  HostLiveEffectEditParamMessage edit{};
  edit.effect = gState.effect;
  // The edited instance's parameters: the defaults with the third instance's scale.
  CurvatureVisualizerParams edited;
  edited.scale = 40;
  HostDictionaryRef parameters = newDict();
  writeCurvatureVisualizerParameters(edited, parameters);
  edit.parameters = parameters;
  edit.isNewInstance = 0;
  ASSERT_EQ(editCurvatureVisualizerParameters(gState, edit), 0);
  EXPECT_EQ(gState.instanceIndex, 1);
  // Counts every instance on the art, not just the two that match.
  EXPECT_EQ(gState.largestInstanceCount, 3);
  EXPECT_EQ(gState.panel.scale, 40);
  EXPECT_EQ(loads, 1);
}

TEST_F(CurvatureHost, RenderedCombAndItsPlacement) {
  struct Case {
    int32_t positioning;
    size_t children;  // of the wrapping group
    size_t groupAt;  // where the visualisation group is, from the front
  };
  // Positioning 0 puts the comb in front of a second child, 2 puts it behind, and 1 leaves the
  // comb as the sole child.
  for (const Case& c : {Case{0, 2, 0}, Case{1, 1, 0}, Case{2, 2, 1}}) {
    HostArtHandle art = quarterCircle();
    const doc::ArtRef shown = applyAndRender(art, [&](doc::DictRef d) {
      m.set(d, "positioning", c.positioning);
      m.set(d, "opacity", 0.5);
    });
    ASSERT_TRUE(shown) << c.positioning;
    const std::vector<doc::ArtRef> children = m.children(shown);
    ASSERT_EQ(children.size(), c.children) << c.positioning;
    const doc::ArtRef group = children[c.groupAt];
    EXPECT_EQ(noteOf(group), kCurvatureGroupNote);
    EXPECT_DOUBLE_EQ(sAIBlendStyle->GetOpacity(handle(group)), 0.5);
    const std::vector<doc::ArtRef> polygons = withNote(group, kCurvaturePolygonNote);
    // The same count as the sampling gives for a quarter circle of radius 100; moving the centre
    // to (200, 200) does not change it.
    EXPECT_EQ(polygons.size(), 242u);  // quality 5, scale 1000
    const HostPathStyle s = styleOf(polygons.front());
    EXPECT_TRUE(s.fillPaint);
    EXPECT_FALSE(s.strokePaint);
  }
}

TEST_F(CurvatureHost, AbsoluteColoursFromTheScheme) {
  struct Case {
    double absoluteValue;  // the scaled curvature of the quarter circle is 1000 / 100 = 10
    double red, green;
  };
  // The absolute value and more is the end colour (red), twice the value the middle
  // (yellow); the curvature of the cubic differs from the circle's by about 1%.
  for (const Case& c : {Case{9, 1, 0}, Case{5, 1, 0}, Case{20, 1, 1}}) {
    const doc::ArtRef shown = applyAndRender(
        quarterCircle(), [&](doc::DictRef d) { m.set(d, "colorabsoluteval", c.absoluteValue); });
    const std::vector<doc::ArtRef> polygons = withNote(shown, kCurvaturePolygonNote);
    ASSERT_FALSE(polygons.empty());
    for (doc::ArtRef p : polygons) {
      const HostPathStyle s = styleOf(p);
      ASSERT_EQ(s.fill.color.kind, colorkind::kThree);
      EXPECT_NEAR(s.fill.color.c.three.red, c.red, 0.05);
      EXPECT_NEAR(s.fill.color.c.three.green, c.green, 0.05);
      EXPECT_NEAR(s.fill.color.c.three.blue, 0, 1e-9);
    }
  }
}

TEST_F(CurvatureHost, SubgroupsBySegment) {
  const doc::ArtRef shown = applyAndRender(threeArcs(), [&](doc::DictRef d) {
    m.set(d, "grouping", int32_t{1});
    m.set(d, "opacity", 0.25);
  });
  const std::vector<doc::ArtRef> groups = withNote(shown, kCurvatureGroupNote);
  ASSERT_EQ(groups.size(), 1u);
  // With subgroups the opacity moves down to them and the outer group stays opaque; setting both
  // would multiply to 0.0625.
  EXPECT_DOUBLE_EQ(sAIBlendStyle->GetOpacity(handle(groups[0])), 1);
  const std::vector<doc::ArtRef> subgroups = m.children(groups[0]);
  // Three, not six: the two pieces either side of a segment's inflection share that segment's
  // subgroup.
  ASSERT_EQ(subgroups.size(), 3u);
  for (doc::ArtRef sub : subgroups) {
    EXPECT_DOUBLE_EQ(sAIBlendStyle->GetOpacity(handle(sub)), 0.25);
    EXPECT_FALSE(withNote(sub, kCurvaturePolygonNote).empty());
  }
}

TEST_F(CurvatureHost, GroupSkipsEarlierCombsAndDuplicatePaths) {
  HostArtHandle group = newArt(hostart::kGroup);
  quarterCircle(group);
  quarterCircle(group);  // the same geometry again
  // Carries the polygon note, which marks it as part of an earlier comb, although it is an
  // ordinary closed path that could be visualized.
  HostArtHandle earlier = newPath({{0, 0}, {10, 10}, {0, 20}}, true, group);
  const pluginbase::HostString text = pluginbase::HostString::fromPlatform(kCurvaturePolygonNote);
  sAIArt->SetNote(earlier, text.get());
  HostArtHandle straight = newPath({{0, 50}, {100, 50}}, false, group);
  static_cast<void>(straight);
  newPath({{-0.0, 50}, {100, 50}}, false, group);  // equal to it: a zero's sign aside
  const doc::ArtRef shown = applyAndRender(group, [](doc::DictRef) {});
  // The comb of the circle, and an empty one of the straight path; none of the triangle.
  const std::vector<doc::ArtRef> groups = withNote(shown, kCurvatureGroupNote);
  ASSERT_EQ(groups.size(), 2u);
  size_t polygons = 0;
  // Without subgroups the polygons are direct children of the comb's group. A total of 242 rather
  // than 484 shows that the repeated circle was dropped and the straight path added nothing.
  for (doc::ArtRef g : groups) polygons += m.children(g).size();
  EXPECT_EQ(polygons, 242u);
}

TEST_F(CurvatureHost, ArtItCannotVisualizeStaysAsItIs) {
  // A single anchor has no segment to sample. The effect is called directly here, and must report
  // success and leave the message's art handle unchanged.
  HostArtHandle dot = newPath({{5, 5}}, false);
  HostLiveEffectGoMessage go{};
  go.parameters = newDict();
  go.art = dot;
  EXPECT_EQ(runCurvatureVisualizerEffect(gState, go), 0);
  EXPECT_EQ(go.art, dot);
}

}  // namespace
}  // namespace vestora
