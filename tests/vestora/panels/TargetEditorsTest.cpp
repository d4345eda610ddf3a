// The targeted objects and their editors: counting the editor kinds of a style, the
// current object and editor across rebuilds, the insertion of new instances and the
// binding of an editor's spot colour, against the headless host's styles.
#include <gtest/gtest.h>

#include "PanelFixture.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/TextHelpers.h"
#include "qxhost/LiveEffects.h"

namespace vestora::paneltest {
namespace {

using Counts = std::array<int32_t, editorkind::kCount>;

qxhost::doc::ArtRef refOf(HostArtHandle art) {
  return qxhost::doc::ArtRef::fromBits(reinterpret_cast<uintptr_t>(art));
}

std::vector<std::string> instanceNames(HostArtHandle art) {
  std::vector<std::string> names;
  for (const auto& in : qxhost::fx::instances(refOf(art))) names.push_back(in.name);
  return names;
}

class TargetEditorList : public PanelTest {};

TEST_F(TargetEditorList, CountsKindsAndPositionsOfAStyle) {
  HostArtHandle art =
      squareWith(0, {"Adobe Drop Shadow", "Adobe Drop Shadow", "Adobe Fuzzy Mask", "Adobe Roughen"},
                 liveeffect::kPreEffect);
  const struct {
    int scope;
    int32_t shadows, shadowPosition, feathers;
  } cases[] = {{-1, 2, effectpos::kPost, 1},
               {effectpos::kPre, 1, effectpos::kPre, 0},
               {effectpos::kPost, 1, effectpos::kPost, 1},
               {effectpos::kStroke, 0, -1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scope);
    const EditorKindCounts kinds = editorKindsOf(art, c.scope);
    EXPECT_EQ(kinds.counts[editorkind::kDropShadow], c.shadows);
    EXPECT_EQ(kinds.positions[editorkind::kDropShadow], c.shadowPosition);
    EXPECT_EQ(kinds.counts[editorkind::kFeather], c.feathers);
    EXPECT_EQ(kinds.counts[editorkind::kGaussianBlur], 0)
        << "effects of no editor kind are skipped";
  }
  EXPECT_TRUE(artNeedsContourRasterize(panels, art));
  EXPECT_FALSE(artNeedsContourRasterize(panels, squareWith(20, {"Adobe Drop Shadow"})));
  EXPECT_FALSE(artNeedsContourRasterize(panels, squareWith(40, {})));
}

TEST_F(TargetEditorList, ParsedEffectsKeepStyleOrderPositionsAndPaints) {
  HostArtHandle art = squareWith(0, {"Adobe Drop Shadow", "Adobe Fuzzy Mask", "Adobe Transform"},
                                 liveeffect::kPreEffect);
  auto list = qxhost::fx::instances(refOf(art));
  ASSERT_EQ(list.size(), 3u);
  list[1].field = 0;  // the Feather moves into the stroke field
  ASSERT_EQ(qxhost::fx::setInstances(refOf(art), list), 0);
  HostArtStyleHandle style = nullptr;
  HostStyleParser parser = nullptr;
  ASSERT_EQ(sAIArtStyle->GetArtStyle(art, &style), 0);
  ASSERT_EQ(sAIArtStyleParser->NewParser(&parser), 0);
  ASSERT_EQ(sAIArtStyleParser->ParseStyle(parser, style), 0);
  ParsedEffects parsed;
  parseArtStyleEffects(parser, parsed);
  sAIArtStyleParser->DisposeParser(parser);
  ASSERT_EQ(parsed.effects.size(), 3u);
  ASSERT_EQ(parsed.paints.size(), 3u);
  EXPECT_EQ(parsed.positions,
            (std::vector<int32_t>{effectpos::kPre, effectpos::kStroke, effectpos::kPost}));
  EXPECT_EQ(parsed.paints[0].kind, colorkind::kNone);
  EXPECT_EQ(parsed.paints[2].kind, colorkind::kNone);
}

TEST_F(TargetEditorList, NothingTargeted) {
  useFakeEditors();
  squareWith(0, {"Adobe Drop Shadow"});
  panels.targetKindCounts.fill(7);
  EXPECT_EQ(countTargetsPerEditorKind(panels), 0);
  EXPECT_EQ(panels.targetKindCounts, Counts{});
  panels.currentTargetArt = reinterpret_cast<HostArtHandle>(1);
  rebuildTargetEditors(panels);
  EXPECT_TRUE(panels.targetEditors.empty());
  EXPECT_EQ(panels.currentTarget, -1);
  EXPECT_EQ(panels.currentTargetArt, nullptr);
}

TEST_F(TargetEditorList, CurrentObjectAndEditorAcrossRebuilds) {
  useFakeEditors();
  HostArtHandle a = squareWith(0, {"Adobe Drop Shadow", "Adobe Outer Glow"});
  HostArtHandle plain = squareWith(20, {});
  setTargeted(a, true);
  setTargeted(plain, true);
  rebuildTargetEditors(panels);
  ASSERT_EQ(panels.targetEditors.size(), 1u) << "objects without editors get no record";
  EXPECT_EQ(panels.currentTargetArt, a);
  EXPECT_EQ(countTargetsPerEditorKind(panels), 2);
  EXPECT_EQ(panels.targetKindCounts[editorkind::kDropShadow], 1);

  // The Outer Glow is made current; a new target before it does not take its place.
  panels.targetEditors[0].currentEditor = 1;
  panels.currentEditorKind = editorkind::kOuterGlow;
  HostArtHandle b = squareWith(40, {"Adobe Outer Glow", "Adobe Drop Shadow"});
  setTargeted(b, true);
  rebuildTargetEditors(panels);
  ASSERT_EQ(panels.targetEditors.size(), 2u);
  EXPECT_EQ(panels.currentTargetArt, a);
  EXPECT_EQ(panels.targetEditors[static_cast<size_t>(panels.currentTarget)].art, a);
  EXPECT_EQ(panels.targetEditors[static_cast<size_t>(panels.currentTarget)].current()->kind(),
            editorkind::kOuterGlow);
  for (const TargetEditors& record : panels.targetEditors)
    EXPECT_EQ(record.current()->kind(), editorkind::kOuterGlow) << "every target follows";

  // The current editor's instance goes: the index stays within the editors left.
  const auto ref = qxhost::doc::ArtRef::fromBits(reinterpret_cast<uintptr_t>(a));
  ASSERT_EQ(qxhost::fx::removeInstance(ref, 1), 0);
  rebuildTargetEditors(panels);
  const TargetEditors& current = panels.targetEditors[static_cast<size_t>(panels.currentTarget)];
  EXPECT_EQ(current.art, a);
  EXPECT_EQ(current.currentEditor, 0);

  // The current object is no longer targeted: the first record becomes current.
  setTargeted(a, false);
  rebuildTargetEditors(panels);
  ASSERT_EQ(panels.targetEditors.size(), 1u);
  EXPECT_EQ(panels.currentTarget, 0);
  EXPECT_EQ(panels.currentTargetArt, b);
}

TEST_F(TargetEditorList, SelectsEditorsByKindAndPosition) {
  TargetEditors record;
  for (auto [kind, position] : {std::pair{0, 0}, {1, 3}, {0, 3}, {1, 1}, {0, 1}})
    record.editors.push_back(std::make_shared<FakeEditor>(kind, position));
  const struct {
    int kind, position, start, before, expected;
  } cases[] = {
      {0, 3, 2, 0, 2},  // the start itself matches
      {0, 3, -1, 0, 2},  // kind and position, backwards
      {0, 0, 1, 3, 0},  // kind and position, forwards
      {1, 0, -1, 0, 3},  // kind alone, from the end
      {1, 0, 0, 4, 1},  // kind alone, from the first
      {5, 0, -1, 4, 4},  // nothing matches: unchanged
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << "/" << c.position << " from " << c.start);
    record.currentEditor = c.before;
    record.selectEditorEntry(c.kind, c.position, c.start);
    EXPECT_EQ(record.currentEditor, c.expected);
  }
}

TEST_F(TargetEditorList, NewInstancesGoWhereTheirPositionSays) {
  // The second post-effect stands for the contour effect.
  panels.services.findContourEffectIndex = [](HostArtHandle) { return 1; };
  FakeEditor stroke(editorkind::kFeather, effectpos::kStroke);

  // A group has no paint fields: a stroke editor's instance goes among the post-effects,
  // before the contour effect.
  HostArtHandle group = nullptr;
  ASSERT_EQ(sAIArt->NewArt(hostart::kGroup, hostart::kPlaceAboveAll, nullptr, &group), 0);
  std::vector<qxhost::fx::Instance> list(2);
  list[0].name = "Adobe Drop Shadow";
  list[1].name = "Adobe Roughen";
  ASSERT_EQ(qxhost::fx::setInstances(refOf(group), list), 0);
  addEffectInstance(panels, group, stroke);
  EXPECT_EQ(instanceNames(group),
            (std::vector<std::string>{"Adobe Drop Shadow", "Adobe Fuzzy Mask", "Adobe Roughen"}));

  // A path: into its stroke field, or as the last pre-effect.
  HostArtHandle path = squareWith(0, {"Adobe Drop Shadow"});
  addEffectInstance(panels, path, stroke);
  FakeEditor pre(editorkind::kTransform, effectpos::kPre);
  addEffectInstance(panels, path, pre);
  std::vector<std::pair<std::string, int32_t>> placed;
  for (const auto& in : qxhost::fx::instances(refOf(path)))
    placed.emplace_back(in.name, in.field >= 0 ? 100 + in.field : in.kind);
  const int32_t strokeField = 100 + 0;  // the stroke field lies above the fill field
  EXPECT_EQ(placed, (std::vector<std::pair<std::string, int32_t>>{
                        {"Adobe Transform", liveeffect::kPreEffect},
                        {"Adobe Fuzzy Mask", strokeField},
                        {"Adobe Drop Shadow", liveeffect::kPostEffect}}));

  // The host lacks the kind's effect: the art stays as it was.
  panels.editorEffectHandles[editorkind::kGaussianBlur] = nullptr;
  FakeEditor blur(editorkind::kGaussianBlur, effectpos::kPost);
  addEffectInstance(panels, path, blur);
  EXPECT_EQ(qxhost::fx::instances(refOf(path)).size(), 3u);
}

TEST_F(TargetEditorList, SpotColourIsCreatedOnceThenFoundByName) {
  auto swatches = [] {
    HostSwatchListRef list = nullptr;
    int32_t n = 0;
    EXPECT_EQ(sAISwatchList->GetSwatchList(nullptr, &list), 0);
    EXPECT_EQ(sAISwatchList->CountSwatches(list, &n), 0);
    return n;
  };
  const int32_t before = swatches();
  FakeEditor first(editorkind::kDropShadow, effectpos::kPost), second = first;
  for (FakeEditor* e : {&first, &second}) {
    e->hasSpot = true;
    e->spot.name = u"Gold";
    e->spot.definition.kind = hostpaint::kCustomFourColor;
    e->spot.definition.c[1] = 0.3;
    e->spot.definition.c[2] = 0.9;
    e->spot.definition.flags = hostpaint::kSpotColor;
  }
  bindEditorSpotColor(first);
  ASSERT_NE(first.spot.handle, nullptr);
  EXPECT_TRUE(sAICustomColor->ValidateCustomColor(first.spot.handle));
  EXPECT_EQ(swatches(), before + 1);
  bindEditorSpotColor(second);
  EXPECT_EQ(second.spot.handle, first.spot.handle) << "the colour is found by its name";
  EXPECT_EQ(swatches(), before + 1);
  bindEditorSpotColor(second);  // a live colour: nothing changes
  EXPECT_EQ(swatches(), before + 1);

  FakeEditor unnamed(editorkind::kDropShadow, effectpos::kPost);
  unnamed.hasSpot = true;
  bindEditorSpotColor(unnamed);
  EXPECT_FALSE(unnamed.hasSpot) << "a colour without name is reset";
}

}  // namespace
}  // namespace vestora::paneltest
