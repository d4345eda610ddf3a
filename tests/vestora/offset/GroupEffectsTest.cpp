// Offset and Block Shadow on art made of several pieces, rendered by the headless host from
// the test module (which registers the effects as the Vestora module does, paths and
// compound paths preferred): groups, compound paths and text reach the effects whole, a
// Block Shadow after an Offset shadows its copies, and a group's own effect shows its
// members' effects. Each result is checked against the same effect run on the pieces one
// by one, their areas united by Clipper (the geometry oracle), not by the effects' code.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Oracles.h"
#include "OffsetFixture.h"
#include "qxhost/Text.h"
#include "vestora/helpers/PathConversion.h"
#include "vestora/offset/effect/BlockShadowEffect.h"
#include "vestora/offset/effect/OffsetEffect.h"

namespace vestora {
namespace {

namespace doc = qxhost::doc;
namespace fx = qxhost::fx;
using qxgeom::CompoundPath;

// Clipper works on the paths flattened: areas of a few thousand square points agree with
// the exact ones to about 1e-4 of themselves; 1e-3 leaves room and still catches a missing
// piece (the smallest piece here is a tenth of the whole).
constexpr double kAreaShare = 1e-3;

class GroupEffects : public OffsetHost {
 protected:
  void SetUp() override {
    OffsetHost::SetUp();
    OffsetParams& o = state().offsetPanel();
    o.distance = 6;
    o.stepCount = 2;
    BlockShadowParams& s = state().shadowPanel();
    s.length = 40;
    s.angle = -30;
  }

  doc::Model& m = doc::Model::current();

  std::string noteOf(doc::ArtRef a) {
    std::string note;
    m.note(a, note);
    return note;
  }
  std::string nameOf(doc::ArtRef a) {
    std::string name;
    bool isDefault = false;
    m.artName(a, name, &isDefault);
    return isDefault ? std::string() : name;
  }
  void collect(doc::ArtRef root, const std::function<bool(doc::ArtRef)>& test,
               std::vector<doc::ArtRef>& out) {
    if (test(root)) out.push_back(root);
    for (doc::ArtRef c : m.children(root)) collect(c, test, out);
  }
  std::vector<doc::ArtRef> withNote(doc::ArtRef root, const char* note) {
    std::vector<doc::ArtRef> out;
    collect(
        root, [&](doc::ArtRef a) { return noteOf(a) == note; }, out);
    return out;
  }
  CompoundPath geometry(doc::ArtRef a) {
    CompoundPath c;
    readArtIntoCompoundPath(handle(a), c, false);
    return c;
  }
  // The shadow the appearance of `art` holds (one art), or nothing.
  CompoundPath shadowIn(doc::ArtRef shown) {
    const std::vector<doc::ArtRef> found = withNote(shown, kBlockShadowNote);
    EXPECT_EQ(found.size(), 1u) << doc::dumpTree(m, m.currentDocument());
    return found.empty() ? CompoundPath{} : geometry(found[0]);
  }
  CompoundPath shadowOf(HostArtHandle art) {
    EXPECT_EQ(fx::applyEffect(ref(art), "BRVGQXLongShadow"), 0);
    return shadowIn(fx::appearance(ref(art)));
  }
  // The step copies of an Offset appearance, farthest last.
  std::vector<CompoundPath> stepsOf(HostArtHandle art) {
    EXPECT_EQ(fx::applyEffect(ref(art), "BRVGQXOffset"), 0);
    std::vector<CompoundPath> out;
    for (doc::ArtRef a : withNote(fx::appearance(ref(art)), kOffsetStepNote))
      out.push_back(geometry(a));
    return out;
  }
  HostArtHandle copyOf(HostArtHandle a) {
    HostArtHandle c = nullptr;
    EXPECT_EQ(sAIArt->DuplicateArt(a, hostart::kPlaceAboveAll, nullptr, &c), 0);
    return c;
  }
  HostArtHandle inside(int16_t type, std::vector<HostArtHandle> members) {
    HostArtHandle holder = newArt(type);
    for (HostArtHandle a : members)
      EXPECT_EQ(sAIArt->ReorderArt(a, hostart::kPlaceInsideOnBottom, holder), 0);
    return holder;
  }
  // Point text in the default font with its baseline from (x, y), on top of the layer.
  HostArtHandle pointText(double x, double y, double size, const std::u32string& chars) {
    doc::ArtRef frame;
    EXPECT_EQ(qxhost::text::newPointText(m, doc::PaintOrder::AboveAll, {}, 0, {x, y}, frame), 0);
    qxhost::text::Story story;
    story.chars = chars;
    story.defaults.size = size;
    story.features.assign(chars.size(), story.defaults);
    EXPECT_EQ(qxhost::text::setStory(m, frame, story), 0);
    return handle(frame);
  }
  static void expectArea(const CompoundPath& got, double expected, const std::string& what) {
    const double area = qxoracle::regionArea(got);
    EXPECT_GT(expected, 0) << what;
    EXPECT_NEAR(area, expected, kAreaShare * expected) << what;
  }
};

// Two squares apart, as a group and as one compound path: the shadow is the union of the squares'
// own shadows, and each Offset step the union of their own steps (an outward offset of a union is
// the union of the offsets).
TEST_F(GroupEffects, GroupsAndCompoundPathsReachTheEffectsWhole) {
  struct Row {
    const char* what;
    int16_t holder;
  };
  const Row rows[] = {{"group", hostart::kGroup}, {"compound path", hostart::kCompoundPath}};
  for (const Row& row : rows) {
    HostArtHandle a = paintedSquare(40, 80, 40, cmyk(0, 0, 1, 0));
    HostArtHandle b = paintedSquare(160, 200, 30, cmyk(0, 0, 1, 0));
    const CompoundPath shadowA = shadowOf(copyOf(a)), shadowB = shadowOf(copyOf(b));
    const std::vector<CompoundPath> stepsA = stepsOf(copyOf(a)), stepsB = stepsOf(copyOf(b));
    ASSERT_EQ(stepsA.size(), 2u);
    ASSERT_EQ(stepsB.size(), 2u);

    HostArtHandle whole = inside(row.holder, {a, b});
    expectArea(shadowOf(whole),
               qxoracle::booleanArea(shadowA, shadowB, qxgeom::BooleanOperation::unite),
               std::string(row.what) + ": shadow");
    ASSERT_EQ(fx::removeInstance(ref(whole), 0), 0);
    const std::vector<CompoundPath> steps = stepsOf(whole);
    ASSERT_EQ(steps.size(), 2u) << row.what << "\n" << doc::dumpTree(m, m.currentDocument());
    for (size_t i = 0; i < steps.size(); ++i)
      expectArea(steps[i],
                 qxoracle::booleanArea(stepsA[i], stepsB[i], qxgeom::BooleanOperation::unite),
                 std::string(row.what) + ": step " + std::to_string(i));
    for (const std::string& line : host.log())
      EXPECT_EQ(line.find("takes no"), std::string::npos) << line;
  }
}

// Text reaches effects that take paths as its glyphs' outlines (the host's own outlines
// of the same text are the reference), and the frame in the document stays text.
TEST_F(GroupEffects, TextReachesTheEffectsAsItsOutlines) {
  HostArtHandle text = pointText(60, 200, 120, U"IL");
  doc::ArtRef outlines;
  ASSERT_EQ(qxhost::text::createOutline(m, ref(text), outlines), 0);
  const std::vector<doc::ArtRef> glyphs = m.children(outlines);
  ASSERT_EQ(glyphs.size(), 2u);
  const CompoundPath shadowI = shadowOf(copyOf(handle(glyphs[0])));
  const CompoundPath shadowL = shadowOf(copyOf(handle(glyphs[1])));
  const std::vector<CompoundPath> stepsI = stepsOf(copyOf(handle(glyphs[0])));
  const std::vector<CompoundPath> stepsL = stepsOf(copyOf(handle(glyphs[1])));

  const double textShadow =
      qxoracle::booleanArea(shadowI, shadowL, qxgeom::BooleanOperation::unite);
  expectArea(shadowOf(text), textShadow, "shadow of the text");
  ASSERT_EQ(fx::removeInstance(ref(text), 0), 0);
  const std::vector<CompoundPath> steps = stepsOf(text);
  ASSERT_EQ(steps.size(), 2u) << doc::dumpTree(m, m.currentDocument());
  for (size_t i = 0; i < steps.size(); ++i)
    expectArea(steps[i],
               qxoracle::booleanArea(stepsI[i], stepsL[i], qxgeom::BooleanOperation::unite),
               "step " + std::to_string(i) + " of the text");
  doc::ArtType type = doc::ArtType::Unknown;
  ASSERT_EQ(m.artType(ref(text), type), 0);
  EXPECT_EQ(type, doc::ArtType::TextFrame);

  // Text inside a group is outlined the same way, beside the group's other art (a square
  // far enough away that the two shadows do not meet).
  HostArtHandle square = paintedSquare(250, 60, 30, cmyk(0, 0, 1, 0));
  const double squareShadow = qxoracle::regionArea(shadowOf(copyOf(square)));
  HostArtHandle group = inside(hostart::kGroup, {pointText(60, 200, 120, U"IL"), square});
  expectArea(shadowOf(group), textShadow + squareShadow, "shadow of a group with text");
}

// A Block Shadow after an Offset in one appearance shadows the Offset's copies: the same
// shadow as that of the Offset's output expanded into art. And a group's Block Shadow
// shows its member's Offset rings and shadows them too.
TEST_F(GroupEffects, AnEffectGetsWhatTheEffectsBeforeItMade) {
  const double side = 50;
  HostArtHandle reference = paintedSquare(60, 150, side, cmyk(1, 0, 0, 0));
  ASSERT_EQ(fx::applyEffect(ref(reference), "BRVGQXOffset"), 0);
  doc::ArtRef expanded;
  ASSERT_EQ(fx::expandAppearance(ref(reference), expanded), 0);
  const CompoundPath oracle = shadowOf(handle(expanded));
  const double squareShadow =
      qxoracle::regionArea(shadowOf(paintedSquare(60, 150, side, cmyk(1, 0, 0, 0))));
  ASSERT_GT(qxoracle::regionArea(oracle), squareShadow);  // the copies reach past the square

  struct Row {
    const char* what;
    bool memberCarriesTheOffset;
  };
  for (const Row& row : {Row{"stacked on one square", false}, Row{"member and group", true}}) {
    HostArtHandle square = paintedSquare(60, 150, side, cmyk(1, 0, 0, 0));
    ASSERT_EQ(fx::applyEffect(ref(square), "BRVGQXOffset"), 0);
    HostArtHandle styled = row.memberCarriesTheOffset ? inside(hostart::kGroup, {square}) : square;
    ASSERT_EQ(fx::applyEffect(ref(styled), "BRVGQXLongShadow"), 0);
    const doc::ArtRef shown = fx::appearance(ref(styled));
    EXPECT_EQ(withNote(shown, kOffsetStepNote).size(), 2u) << row.what << "\n"
                                                           << doc::dumpTree(m, m.currentDocument());
    expectArea(shadowIn(shown), qxoracle::regionArea(oracle), row.what);
    if (!row.memberCarriesTheOffset) continue;
    // The member's parameters change (in its instance's own dictionary, which leaves the
    // art's stamps alone) and it renders again: the group shows the new rings.
    ASSERT_EQ(m.set(fx::instances(ref(square)).at(0).params, "stepcount", int32_t{3}), 0);
    ASSERT_EQ(fx::render(ref(square)), 0);
    EXPECT_EQ(withNote(fx::appearance(ref(styled)), kOffsetStepNote).size(), 3u);
  }
}

// What an effect cannot work on is said, never passed over in silence: art of a type it
// does not take beside art it takes in a group, art it made nothing of, and a group with
// nothing it takes.
TEST_F(GroupEffects, ArtTheEffectCannotTakeIsSaid) {
  HostArtHandle placed = newArt(hostart::kPlaced);
  HostArtHandle mixed =
      inside(hostart::kGroup, {paintedSquare(40, 80, 40, cmyk(0, 0, 1, 0)), placed});
  host.clearLog();
  EXPECT_EQ(stepsOf(mixed).size(), 2u);
  auto said = [&](const std::string& text) {
    for (const std::string& line : host.log())
      if (line.find(text) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(said("'BRVGQXOffset' takes no placed: the placed inside the group stays as it is"));

  // An effect that runs and makes nothing is heard too: a Block Shadow whose gap takes
  // all of it.
  BlockShadowParams& shadow = state().shadowPanel();
  shadow.useGap = 1;
  shadow.gapValue = 1;
  host.clearLog();
  EXPECT_EQ(fx::applyEffect(ref(paintedSquare(40, 80, 40, cmyk(0, 0, 1, 0))), "BRVGQXLongShadow"),
            0);
  EXPECT_TRUE(said("'BRVGQXLongShadow' made nothing of the path: the instance shows its input"));

  HostArtHandle onlyPlaced = inside(hostart::kGroup, {newArt(hostart::kPlaced)});
  host.clearLog();
  EXPECT_TRUE(stepsOf(onlyPlaced).empty());
  EXPECT_TRUE(
      said("'BRVGQXOffset' takes none of the art inside the group: the instance shows its input"));
}

}  // namespace
}  // namespace vestora
