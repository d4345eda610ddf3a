// Vestora's art walks and tests over documents built through the host's C tables.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "host/HostAppSuites.h"
#include "plugin_base/ProductSuites.h"
#include "HostSuiteFixture.h"
#include "qxhost/LiveEffects.h"
#include "vestora/helpers/ArtCollection.h"

namespace vestora {
namespace {

// Builds small art trees through the host's suites and checks the functions that walk them, the
// yes-or-no tests on art, the hit test over an art set and the test for brush effects. SetUp opens
// the document and fills the suite pointers that the helpers and test bodies call through. The
// tests then make art with the helpers and compare returned handles, mostly as ordered lists, so
// the order of a walk's results is checked along with its contents. The styling tests go further
// and change the paints or the parsed style of the art before asking about it.
class ArtCollection : public qxtest::HostSuiteTest {
 protected:
  void SetUp() override {
    openDocument("walks");
    acquire(sAIArt);
    acquire(sAIArtSet);
    acquire(sAIGroup);
    acquire(sAIPath);
    acquire(sAIPathStyle);
    acquire(sAIArtStyle);
    acquire(sAIArtStyleParser);
    acquire(sAIDictionary);
    acquire(sAICountedObject);
    acquire(sAIUnicodeString, kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion);
  }
  HostArtHandle art(int16_t type, HostArtHandle inside = nullptr) { return newArt(type, inside); }
  HostArtHandle line(std::vector<HostRealPoint> pts, HostArtHandle inside = nullptr,
                     bool closed = false) {
    return newPath(pts, closed, inside);
  }
  HostArtHandle square(double x, HostArtHandle inside = nullptr) {
    return newSquare(x, 0, 10, inside);
  }
  // A failed ASSERT leaves only this helper, which must return void for the macro to compile; the
  // calling test records the failure and goes on.
  void name(HostArtHandle a, const char* text) {
    HostUnicodeString s = nullptr;
    ASSERT_EQ(sAIUnicodeString->NewFromUTF8(text, -1, &s), 0);
    ASSERT_EQ(sAIArt->SetArtName(a, s), 0);
    sAIUnicodeString->Dispose(s);
  }
  // Returns the group, not the mask inside it, so tests recognise a mask by its parent. The checks
  // are EXPECT because ASSERT cannot be used in a function that returns a value.
  HostArtHandle clipGroup(HostArtHandle inside, const char* clipName = nullptr) {
    HostArtHandle g = art(hostart::kGroup, inside);
    HostArtHandle clip = square(0, g);
    EXPECT_EQ(sAIArt->SetArtUserAttr(clip, hostart::kClipMask, hostart::kClipMask), 0);
    if (clipName) name(clip, clipName);
    EXPECT_EQ(sAIGroup->SetGroupClipped(g, 1), 0);
    return g;
  }

  // Sets the art's fill and stroke paint flags (black paints).
  void paint(HostArtHandle a, bool fill, bool stroke) {
    // The current style is read first so that fields not set below keep their values when it is
    // written back.
    HostPathStyle style{};
    HostBool advanced = 0;
    ASSERT_EQ(sAIPathStyle->GetPathStyle(a, &style, &advanced), 0);
    style.fillPaint = fill;
    style.strokePaint = stroke;
    style.fill.color.kind = style.stroke.color.kind = colorkind::kGray;
    style.fill.color.c.gray = style.stroke.color.c.gray = 1;
    style.stroke.width = 1;
    ASSERT_EQ(sAIPathStyle->SetPathStyle(a, &style), 0);
  }
  HostArtHandle parentOfForTest(HostArtHandle a) {
    HostArtHandle p = nullptr;
    sAIArt->GetArtParent(a, &p);
    return p;
  }
};

TEST_F(ArtCollection, WalksOverATree) {
  HostArtHandle g = art(hostart::kGroup);
  HostArtHandle a = square(0, g);
  HostArtHandle b = square(20, g);
  HostArtHandle nested = art(hostart::kGroup, g);
  HostArtHandle c = square(40, nested);
  HostArtHandle compound = art(hostart::kCompoundPath, g);
  HostArtHandle m1 = square(60, compound);
  HostArtHandle m2 = square(80, compound);

  // The tree is g { a, b, nested { c }, compound { m1, m2 } }. The lists below differ in whether
  // compound itself appears, whether its members do, and where c falls.
  ArtList out;
  collectNonGroupDescendants(g, out);
  EXPECT_EQ(out, (ArtList{a, b, compound, m1, m2, c}));  // later siblings' contents first
  out.clear();
  // With true the compound path itself drops out while its members stay.
  collectDescendants(g, out, true);
  EXPECT_EQ(out, (ArtList{a, b, m1, m2, c}));
  out.clear();
  collectShadowSourceArt(a, out, false);
  EXPECT_TRUE(out.empty());  // a single path: nothing below it
  collectShadowSourceArt(compound, out, false);
  EXPECT_EQ(out, (ArtList{m1, m2}));
  out.clear();
  collectShadowSourceArt(g, out, false);
  EXPECT_EQ(out, (ArtList{a, b, compound, c}));  // compound paths taken whole
  out.clear();
  collectCompoundMemberPaths(g, out);
  EXPECT_EQ(out, (ArtList{m2, m1}));  // last child first
  out.clear();
  // A compound path counts as one leaf here, so m1 and m2 are absent, and c comes at its group's
  // place in the tree rather than after the siblings.
  collectLeafArt(g, out);
  EXPECT_EQ(out, (ArtList{a, b, c, compound}));
  out.clear();
  // The starting group is part of the result.
  collectGroupsRecursive(g, out);
  EXPECT_EQ(out, (ArtList{g, nested}));
  out.clear();
  collectPathArt(g, out, false, false);
  EXPECT_EQ(out, (ArtList{a, b, c, compound}));
  // From c the climb passes nested and stops at g, the outermost art under the layer.
  EXPECT_EQ(findTopArtBelowLayer(c), g);
  EXPECT_EQ(findCompoundAncestor(m1), compound);
  EXPECT_EQ(findCompoundAncestor(a), nullptr);
}

TEST_F(ArtCollection, ClipPathsOfEnclosingClipGroupsInnerFirst) {
  HostArtHandle outer = clipGroup(nullptr, "outer");
  HostArtHandle ignored = square(5, outer);
  // A second mask in the outer group would make three results if its name did not exclude it.
  ASSERT_EQ(sAIArt->SetArtUserAttr(ignored, hostart::kClipMask, hostart::kClipMask), 0);
  // The marker sits in the middle of a longer name, so a comparison with the whole name would not
  // find it.
  name(ignored, "keep QXIgnore out");
  HostArtHandle inner = clipGroup(outer, "inner");
  HostArtHandle target = square(50, inner);
  ArtList out;
  collectAncestorClipPaths(target, out);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(parentOfForTest(out[0]), inner);
  EXPECT_EQ(parentOfForTest(out[1]), outer);
}

TEST_F(ArtCollection, ArtTests) {
  HostArtHandle g = art(hostart::kGroup);
  // The only child carries the marker name. With true such a child is passed over, so nothing is
  // found; with false the name does not matter.
  name(square(0, g), kOffsetPathName);
  EXPECT_FALSE(hasUnmarkedPathChild(g, true));
  EXPECT_TRUE(hasUnmarkedPathChild(g, false));
  square(20, g);
  EXPECT_TRUE(hasUnmarkedPathChild(g, true));
  EXPECT_TRUE(groupChildrenArePaths(g));
  // An empty group fails both tests: having no children does not count as all of them being paths,
  // nor as being unpainted.
  EXPECT_FALSE(groupChildrenArePaths(art(hostart::kGroup)));
  EXPECT_FALSE(isUnpaintedArt(art(hostart::kGroup)));  // an empty group

  struct Case {
    bool fill, stroke;
    bool hasF, hasS, fillOnly, strokeOnly, unpainted;
  };
  // Art with both paints is neither fill-only nor stroke-only, and art with no paint passes the
  // unpainted test alone.
  for (const Case& c : {Case{true, false, true, false, true, false, false},
                        Case{false, true, false, true, false, true, false},
                        Case{true, true, true, true, false, false, false},
                        Case{false, false, false, false, false, false, true}}) {
    HostArtHandle p = square(60);
    paint(p, c.fill, c.stroke);
    EXPECT_EQ(hasFill(p), c.hasF);
    EXPECT_EQ(hasStroke(p), c.hasS);
    EXPECT_EQ(hasFillOnly(p), c.fillOnly);
    EXPECT_EQ(hasStrokeOnly(p), c.strokeOnly);
    EXPECT_EQ(isUnpaintedArt(p), c.unpainted);
  }
  // A group is unpainted when all its children are; the filled third square is enough to turn the
  // answer.
  HostArtHandle bare = art(hostart::kGroup);
  paint(square(0, bare), false, false);
  paint(square(20, bare), false, false);
  EXPECT_TRUE(isUnpaintedArt(bare));
  EXPECT_TRUE(groupChildrenUnpainted(bare));
  paint(square(40, bare), true, false);
  EXPECT_FALSE(isUnpaintedArt(bare));

  // Zero or one anchor makes a path degenerate; two anchors already do not.
  EXPECT_TRUE(isDegeneratePath(line({{1, 1}})));
  EXPECT_TRUE(isDegeneratePath(line({})));
  EXPECT_FALSE(isDegeneratePath(line({{0, 0}, {5, 5}})));
  HostArtHandle lines = art(hostart::kCompoundPath);
  line({{0, 0}, {5, 5}}, lines);
  EXPECT_TRUE(isCompoundOfLines(lines));
  // One member with three anchors is enough to stop the compound path counting as lines.
  line({{0, 0}, {5, 5}, {9, 0}}, lines);
  EXPECT_FALSE(isCompoundOfLines(lines));
  EXPECT_FALSE(isDegeneratePath(lines));
}

TEST_F(ArtCollection, HitTestPrefersTheCloserAnchor) {
  HostArtHandle first = line({{0, 0}, {100, 0}});
  HostArtHandle second = line({{50, 0.5}, {50, 50}});  // its anchor lies near the first's curve
  HostArtSet set = nullptr;
  ASSERT_EQ(sAIArtSet->NewArtSet(&set), 0);
  sAIArtSet->AddArtToArtSet(set, first);
  sAIArtSet->AddArtToArtSet(set, second);
  BezierScratch scratch;
  ArtSetHit hit;
  // Both paths are within the tolerance of 2: the point is 0.6 from the first path's line but 0.1
  // from the second's anchor at (50, 0.5). The hit reports that anchor as the start of segment 0.
  ASSERT_TRUE(hitTestArtSetPaths(scratch, set, {50, 0.6}, 2, hit));
  EXPECT_EQ(hit.art, second);
  EXPECT_EQ(hit.segment, 0);
  EXPECT_EQ(hit.t, 0);
  // Here the first path is 1 away and the second about 25, so only the first can be hit. At (25,
  // 5) below, the distance of 5 exceeds the tolerance and nothing is.
  ASSERT_TRUE(hitTestArtSetPaths(scratch, set, {25, 1}, 2, hit));
  EXPECT_EQ(hit.art, first);
  EXPECT_NEAR(hit.point.x, 25, 1e-3);  // retracted handles: t is not proportional to x
  EXPECT_NEAR(hit.point.y, 0, 1e-9);
  EXPECT_FALSE(hitTestArtSetPaths(scratch, set, {25, 5}, 2, hit));
  sAIArtSet->DisposeArtSet(&set);

  // All three points of an anchor count toward the box: -5, 10 and 14 come from outer points and
  // -4 from a middle one. Top is the larger y.
  std::vector<std::vector<qxgeom::BezierAnchor>> lists = {{{{-5, 0}, {0, 0}, {5, 3}, true}},
                                                          {{{10, 10}, {12, -4}, {14, 0}, true}}};
  HostRealRect r{};
  boundsOfAnchorLists(lists, r);
  EXPECT_EQ(r.left, -5);
  EXPECT_EQ(r.right, 14);
  EXPECT_EQ(r.top, 10);
  EXPECT_EQ(r.bottom, -4);
}

TEST_F(ArtCollection, BrushEffectInstances) {
  qxhost::fx::EffectInfo info;
  // The effect does nothing when run; it is registered so that findEffect yields a handle the
  // style entries below can refer to.
  info.name = kNibwaveEffectName;
  info.title = "Brush";
  ASSERT_EQ(qxhost::fx::addHostEffect(info, [](HostLiveEffectGoMessage&) -> HostErr { return 0; }),
            0);
  HostLiveEffectHandle brush = qxhost::fx::findEffect(kNibwaveEffectName);
  ASSERT_NE(brush, nullptr);
  // Puts one brush instance with the given parameters after the art's paints.
  auto brushed = [&](std::function<void(HostDictionaryRef)> fill) {
    HostArtHandle a = square(0);
    HostDictionaryRef params = nullptr;
    EXPECT_EQ(sAIDictionary->CreateDictionary(&params), 0);
    // The parameters are written before the dictionary goes into the parser entry.
    fill(params);
    HostArtStyleHandle style = nullptr, styled = nullptr;
    HostStyleParser parser = nullptr;
    HostParserLiveEffect entry = nullptr;
    EXPECT_EQ(sAIArtStyle->GetArtStyle(a, &style), 0);
    EXPECT_EQ(sAIArtStyleParser->NewParser(&parser), 0);
    // Parsing the art's present style keeps its own paints in the new one. Edits to the parser
    // reach the art only once a new style is created from it and set.
    EXPECT_EQ(sAIArtStyleParser->ParseStyle(parser, style), 0);
    EXPECT_EQ(sAIArtStyleParser->NewParserLiveEffect(brush, params, &entry), 0);
    EXPECT_EQ(sAIArtStyleParser->InsertNthPostEffect(parser, -1, entry), 0);
    EXPECT_EQ(sAIArtStyleParser->CreateNewStyle(parser, &styled), 0);
    EXPECT_EQ(sAIArtStyle->SetArtStyle(a, styled), 0);
    sAIArtStyleParser->DisposeParser(parser);
    // This gives up the test's own reference. The parameters are still read through the art's
    // style afterwards, so the style must hold them itself.
    sAICountedObject->Release(params);
    return a;
  };
  auto setBool = [&](HostDictionaryRef d, const char* k, bool v) {
    sAIDictionary->SetBooleanEntry(d, sAIDictionary->Key(k), v);
  };
  auto setReal = [&](HostDictionaryRef d, const char* k, double v) {
    sAIDictionary->SetRealEntry(d, sAIDictionary->Key(k), v);
  };
  // With true any instance of the brush is enough; with false its parameters decide, and an empty
  // dictionary does not qualify.
  HostArtHandle plain = brushed([](HostDictionaryRef) {});
  EXPECT_TRUE(isNibwaveArt(plain, true));
  EXPECT_FALSE(isNibwaveArt(plain, false));
  HostArtHandle feathered = brushed([&](HostDictionaryRef d) {
    setBool(d, "FeatheringOn", true);
    setReal(d, "FeatheringValue", 0.5);
  });
  EXPECT_TRUE(isNibwaveArt(feathered, false));
  // Splatter that is switched on but only at 5 is too weak to qualify, unlike the fallback of 99
  // in the next case.
  HostArtHandle lightSplatter = brushed([&](HostDictionaryRef d) {
    setBool(d, "SplatterOn", true);
    setReal(d, "SplatterValue", 5);
  });
  EXPECT_FALSE(isNibwaveArt(lightSplatter, false));
  HostArtHandle unreadable = brushed([&](HostDictionaryRef d) {
    setBool(d, "SplatterOn", true);
    sAIDictionary->SetIntegerEntry(d, sAIDictionary->Key("SplatterValue"), 1);  // not a real: 99
  });
  EXPECT_TRUE(isNibwaveArt(unreadable, false));
  EXPECT_FALSE(isNibwaveArt(square(40), true));  // no effects
  // Clears the effect registration so that it does not carry over into other tests.
  qxhost::fx::reset();
}

}  // namespace
}  // namespace vestora
