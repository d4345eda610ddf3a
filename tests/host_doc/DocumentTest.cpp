// The art tree: placement by paint order, duplication, attributes, time stamps, handles,
// segments, bounds and transforms.
#include <random>

#include "DocFixture.h"

namespace qxtest {
namespace {

// What a match answers, found by a walk of the whole tree: each art in document order that
// any of the specs takes (its type, and its attributes under the spec's mask).
std::vector<ArtRef> walkedMatches(Model& m, DocRef doc, const std::vector<MatchSpec>& specs) {
  std::vector<ArtRef> out;
  m.forEachArt(doc, [&](ArtRef a, int) {
    ArtType t{};
    uint32_t bits = 0;
    m.artType(a, t);
    m.userAttrs(a, ~0u, bits);
    for (const MatchSpec& s : specs)
      if ((s.type == -1 || s.type == static_cast<int16_t>(t)) &&
          (bits & s.whichAttr) == (s.attr & s.whichAttr)) {
        out.push_back(a);
        return;
      }
  });
  return out;
}

TEST_F(DocTest, NewArtLandsWhereThePaintOrderSaysAndWalksSeeIt) {
  ArtRef a = square(0, 0, 10);
  named(a, "a");
  ArtRef b = square(20, 0, 10);  // above all: in front of a
  named(b, "b");
  ArtRef g = group(PaintOrder::Below, a);  // behind a
  named(g, "g");
  ArtRef c = square(40, 0, 10, PaintOrder::InsideOnTop, g);
  named(c, "c");
  ArtRef d = square(60, 0, 10, PaintOrder::InsideOnBottom, g);
  named(d, "d");
  ArtRef e = square(80, 0, 10, PaintOrder::Above, d);
  named(e, "e");
  ArtRef f = square(0, 50, 10, PaintOrder::BelowAll);
  named(f, "f");

  EXPECT_EQ(walk(), "b a g .c .e .d f ");
  EXPECT_EQ(m.firstChild(m.layerGroup(m.currentLayer(doc))), b);  // first child = frontmost
  EXPECT_EQ(m.parent(c), g);
  EXPECT_EQ(m.parent(b), ArtRef{}.index ? ArtRef{} : m.layerGroup(m.currentLayer(doc)));

  Rect r;
  ASSERT_EQ(m.artBounds(g, 0, r), 0);
  EXPECT_EQ(r, (Rect{40, 10, 90, 0}));

  // Matching sets: document order, nested art included.
  m.setUserAttrs(d, attr::kSelected, attr::kSelected);
  m.setUserAttrs(b, attr::kSelected, attr::kSelected);
  auto sel = m.matching(doc, {{-1, attr::kSelected, attr::kSelected}});
  ASSERT_EQ(sel.size(), 2u);
  EXPECT_EQ(sel[0], b);
  EXPECT_EQ(sel[1], d);
  EXPECT_EQ(m.matching(doc, {{static_cast<int16_t>(ArtType::Group), 0, 0}}).size(), 1u);
  EXPECT_EQ(m.matching(doc, {{static_cast<int16_t>(ArtType::Path), 0, 0}}).size(), 6u);
}

// The selection asked for again and again answers what a walk of the tree finds after
// every kind of change in between: selected, reordered, deleted, undone by a restore; for
// a table of queries on the selection's bits alone and beside a type.
TEST_F(DocTest, SelectionMatchingFollowsEveryChange) {
  const std::vector<MatchSpec> selected = {{-1, attr::kSelected, attr::kSelected},
                                           {-1, attr::kTargeted, attr::kTargeted}};
  constexpr auto kPath = static_cast<int16_t>(ArtType::Path);
  constexpr auto kGroup = static_cast<int16_t>(ArtType::Group);
  constexpr uint32_t kWhole = attr::kSelected | attr::kFullySelected;
  const std::vector<std::vector<MatchSpec>> queries = {
      selected,
      {{kPath, attr::kSelected, attr::kSelected}},
      {{-1, kWhole, kWhole}},
      {{kPath, kWhole, attr::kSelected}},  // selected, not fully
      {{kGroup, attr::kTargeted, attr::kTargeted}},
      {{kGroup, attr::kSelected, attr::kSelected}, {kPath, attr::kFullySelected, 0}},
  };
  auto walked = [&](const std::vector<MatchSpec>& specs) { return walkedMatches(m, doc, specs); };
  auto expectWalked = [&](int line) {
    for (size_t q = 0; q < queries.size(); ++q)
      EXPECT_EQ(m.matching(doc, queries[q]), walked(queries[q]))
          << "query " << q << " line " << line;
    EXPECT_EQ(m.anySelected(doc), !walked({{-1, attr::kSelected, attr::kSelected}}).empty())
        << "line " << line;
  };
  std::vector<ArtRef> art;
  for (int i = 0; i < 6; ++i) art.push_back(square(10.0 * i, 0, 5));
  ArtRef g = group(PaintOrder::AboveAll, {});
  EXPECT_TRUE(m.matching(doc, selected).empty());
  m.setUserAttrs(art[1], attr::kSelected, attr::kSelected);
  m.setUserAttrs(art[4], attr::kTargeted, attr::kTargeted);
  expectWalked(__LINE__);
  EXPECT_EQ(m.matching(doc, selected).size(), 2u);
  ASSERT_EQ(m.reorderArt(art[1], PaintOrder::InsideOnTop, g), 0);
  expectWalked(__LINE__);
  const auto saved = m.snapshot();
  ASSERT_EQ(m.disposeArt(art[4]), 0);
  expectWalked(__LINE__);
  EXPECT_EQ(m.matching(doc, selected).size(), 1u);
  m.restore(*saved);
  expectWalked(__LINE__);
  EXPECT_EQ(m.matching(doc, selected).size(), 2u);
  const auto beforeSelecting = m.snapshot();
  m.setUserAttrs(art[0], attr::kSelected, attr::kSelected);
  EXPECT_EQ(m.matching(doc, selected).size(), 3u);
  m.restore(*beforeSelecting);  // only the selection comes back
  expectWalked(__LINE__);
  EXPECT_EQ(m.matching(doc, selected).size(), 2u);
  Style st;
  st.strokeWidth = 3;
  ASSERT_EQ(m.setStyle(art[4], st), 0);  // changes neither the order nor the selection
  ArtRef copy;
  ASSERT_EQ(m.duplicateArt(art[4], PaintOrder::AboveAll, {}, copy), 0);
  expectWalked(__LINE__);
  EXPECT_EQ(m.matching(doc, selected).size(), 3u);
  ASSERT_EQ(m.setSegmentSelected(art[2], 0, true), 0);  // one anchor: selected, not fully
  m.setUserAttrs(g, attr::kSelected | attr::kTargeted, attr::kSelected | attr::kTargeted);
  m.setUserAttrs(art[3], kWhole, kWhole);
  expectWalked(__LINE__);
  m.deselectAll(doc);
  expectWalked(__LINE__);
  EXPECT_EQ(m.matching(doc, {{-1, attr::kSelected, attr::kSelected}}).size(), 0u);
}

// Matches on bits few art carry (a module's own bit, one no art has carried yet) answer
// what a walk finds after each change: the bit set, copied with its art, put back by a
// restore, cleared; alone, beside the selection and beside a type.
TEST_F(DocTest, MatchingOnRareBitsFollowsEveryChange) {
  constexpr uint32_t kOwn = 0x20000, kNever = 0x4000000;
  const std::vector<std::vector<MatchSpec>> queries = {
      {{static_cast<int16_t>(ArtType::Path), kOwn, kOwn}},
      {{-1, attr::kSelected, attr::kSelected}, {static_cast<int16_t>(ArtType::Path), kOwn, kOwn}},
      {{-1, kNever, kNever}},
      {{-1, kNever, kNever}, {static_cast<int16_t>(ArtType::Group), 0, 0}},
  };
  auto walked = [&](const std::vector<MatchSpec>& specs) { return walkedMatches(m, doc, specs); };
  std::vector<ArtRef> art;
  for (int i = 0; i < 4; ++i) art.push_back(square(10.0 * i, 0, 5));
  group(PaintOrder::AboveAll, {});
  std::shared_ptr<const Model::Snapshot> marked;
  const std::vector<std::pair<const char*, std::function<void()>>> steps = {
      {"nothing marked", [] {}},
      {"one path marked", [&] { m.setUserAttrs(art[2], kOwn, kOwn); }},
      {"another selected", [&] { m.setUserAttrs(art[0], attr::kSelected, attr::kSelected); }},
      {"the marked path copied",
       [&] {
         ArtRef copy;
         ASSERT_EQ(m.duplicateArt(art[2], PaintOrder::AboveAll, {}, copy), 0);
         marked = m.snapshot();
       }},
      {"the marks cleared",
       [&] { m.forEachArt(doc, [&](ArtRef a, int) { m.setUserAttrs(a, kOwn, 0); }); }},
      {"the marks put back", [&] { m.restore(*marked); }},
  };
  for (const auto& [what, step] : steps) {
    step();
    for (const auto& specs : queries) EXPECT_EQ(m.matching(doc, specs), walked(specs)) << what;
  }
  EXPECT_EQ(m.matching(doc, queries[0]).size(), 2u);
}

TEST_F(DocTest, PlacesThatCannotTakeTheArtAreRefused) {
  ArtRef cp;
  ASSERT_EQ(m.newArtIn(doc, ArtType::CompoundPath, PaintOrder::AboveAll, {}, cp), 0);
  ArtRef p = square(0, 0, 5, PaintOrder::InsideOnTop, cp);
  uint32_t at = 0;
  m.userAttrs(p, attr::kPartOfCompound, at);
  EXPECT_EQ(at, attr::kPartOfCompound);

  ArtRef g = group();
  ArtRef out;
  EXPECT_EQ(m.newArtIn(doc, ArtType::Group, PaintOrder::InsideOnTop, cp, out), err::kCantPlace);
  EXPECT_EQ(m.duplicateArt(g, PaintOrder::InsideOnTop, cp, out), err::kCantPlace);
  EXPECT_EQ(m.newArtIn(doc, ArtType::Path, PaintOrder::InsideOnTop, p, out), err::kCantPlace);
  EXPECT_EQ(m.reorderArt(g, PaintOrder::InsideOnTop, g), err::kCantPlace);  // into itself

  // Leaving the compound path drops the member flag.
  ASSERT_EQ(m.reorderArt(p, PaintOrder::Above, cp), 0);
  m.userAttrs(p, attr::kPartOfCompound, at);
  EXPECT_EQ(at, 0u);

  // Nesting: the deepest group takes no further level.
  ArtRef deep = g;
  for (int i = 1; i < kMaxDepth; ++i) deep = group(PaintOrder::InsideOnTop, deep);
  EXPECT_EQ(m.newArtIn(doc, ArtType::Path, PaintOrder::InsideOnTop, deep, out), err::kTooDeep);
  ArtRef pair = group();
  square(0, 0, 1, PaintOrder::InsideOnTop, pair);
  EXPECT_EQ(m.duplicateArt(pair, PaintOrder::InsideOnTop, m.parent(deep), out), err::kTooDeep);
}

TEST_F(DocTest, DuplicateCopiesTheWholeArtAndPlacesIt) {
  ArtRef g = group();
  named(g, "g");
  ArtRef p = square(0, 0, 10, PaintOrder::InsideOnTop, g);
  named(p, "p");
  m.setNote(p, "a note");
  m.setUserAttrs(p, attr::kLocked, attr::kLocked);
  DictRef dict;
  m.artDictionary(p, dict);
  m.set(dict, "k", int32_t{7});
  m.release(dict);
  ArtRef other = square(50, 50, 5);
  named(other, "o");

  ArtRef copy;
  ASSERT_EQ(m.duplicateArt(g, PaintOrder::Below, other, copy), 0);
  EXPECT_EQ(walk(), "o g .p g .p ");
  ArtRef pc = m.firstChild(copy);
  std::string note;
  EXPECT_EQ(m.note(pc, note), 0);
  EXPECT_EQ(note, "a note");
  uint32_t at = 0;
  m.userAttrs(pc, attr::kLocked, at);
  EXPECT_EQ(at, attr::kLocked);
  uint64_t u1, u2;
  m.uuid(p, u1);
  m.uuid(pc, u2);
  EXPECT_NE(u1, u2);
  // The copy's dictionary is its own.
  DictRef cd;
  m.artDictionary(pc, cd);
  m.set(cd, "k", int32_t{8});
  m.artDictionary(p, dict);
  EXPECT_EQ(std::get<int32_t>(*m.get(dict, "k")), 7);
  m.release(cd);
  m.release(dict);
  // Geometry equal, bounds equal.
  EXPECT_EQ(*m.pathSegments(p), *m.pathSegments(pc));
}

TEST_F(DocTest, AttributesStayPerArtAndLayersDoNotPassThemOn) {
  LayerRef l = m.currentLayer(doc);
  ArtRef a = square(0, 0, 10);
  m.setLayerFlag(l, attr::kHidden, true);
  m.setLayerFlag(l, attr::kLocked, true);
  uint32_t at = 99;
  m.userAttrs(a, ~0u, at);
  EXPECT_EQ(at, 0u);
  bool on = false;
  m.layerFlag(l, attr::kHidden, on);
  EXPECT_TRUE(on);
  m.setUserAttrs(a, attr::kHidden | attr::kLocked, attr::kHidden);
  m.userAttrs(a, attr::kHidden | attr::kLocked, at);
  EXPECT_EQ(at, attr::kHidden);
  // Hidden art is left out of bounds that ask for it.
  ArtRef g = group();
  square(0, 0, 10, PaintOrder::InsideOnTop, g);
  ArtRef hid = square(50, 50, 10, PaintOrder::InsideOnTop, g);
  m.setUserAttrs(hid, attr::kHidden, attr::kHidden);
  Rect r;
  m.artBounds(g, bounds::kNoHidden, r);
  EXPECT_EQ(r, (Rect{0, 10, 10, 0}));
  m.artBounds(g, 0, r);
  EXPECT_EQ(r, (Rect{0, 60, 60, 0}));
}

TEST_F(DocTest, TimeStampsMoveForTheArtAndEveryAncestor) {
  ArtRef outer = group();
  ArtRef inner = group(PaintOrder::InsideOnTop, outer);
  ArtRef p = square(0, 0, 10, PaintOrder::InsideOnTop, inner);
  ArtRef sibling = square(20, 0, 10, PaintOrder::InsideOnTop, outer);
  auto stamp = [&](ArtRef a, int kind) {
    uint64_t s = 0;
    EXPECT_EQ(m.timeStamp(a, kind, s), 0);
    return s;
  };
  uint64_t outer4 = stamp(outer, 4), inner4 = stamp(inner, 4), sib4 = stamp(sibling, 4);
  uint64_t outerOwn = stamp(outer, 1);

  Segment s{{1, 1}, {1, 1}, {1, 1}, true};
  ASSERT_EQ(m.setSegments(p, 0, 1, &s), 0);
  EXPECT_GT(stamp(inner, 4), inner4);
  EXPECT_GT(stamp(outer, 4), outer4);
  EXPECT_GT(stamp(m.layerGroup(m.currentLayer(doc)), 4), outer4);
  EXPECT_EQ(stamp(sibling, 4), sib4);
  EXPECT_EQ(stamp(outer, 1), outerOwn);  // the group itself did not change

  // Each change gives a new, larger stamp; an attribute change counts.
  uint64_t before = stamp(p, 4);
  m.setUserAttrs(p, attr::kLocked, attr::kLocked);
  uint64_t after = stamp(p, 4);
  EXPECT_GT(after, before);
  m.setUserAttrs(p, attr::kLocked, attr::kLocked);  // no change, no new stamp
  EXPECT_EQ(stamp(p, 4), after);
  // Selecting, targeting or selecting an anchor modifies nothing: the art's own stamp
  // stays; the tree's (of it and its ancestors) shows the selection changed inside.
  constexpr uint32_t kAll = attr::kSelected | attr::kFullySelected | attr::kTargeted;
  m.setUserAttrs(p, kAll, kAll);
  ASSERT_EQ(m.setSegmentSelected(p, 0, false), 0);  // selected, not fully any more
  EXPECT_EQ(stamp(p, 1), after);
  EXPECT_GT(stamp(p, 4), after);
  EXPECT_EQ(stamp(outer, 4), stamp(p, 4));
  EXPECT_EQ(stamp(sibling, 4), sib4);
  uint32_t bits = 0;
  ASSERT_EQ(m.userAttrs(p, ~0u, bits), 0);
  EXPECT_EQ(bits & (attr::kSelected | attr::kTargeted | attr::kLocked),
            attr::kSelected | attr::kTargeted | attr::kLocked);
  // A removed child changes its parent.
  uint64_t o = stamp(outer, 4);
  m.disposeArt(sibling);
  EXPECT_GT(stamp(outer, 4), o);
}

TEST_F(DocTest, DisposedHandlesAnswerAnErrorAndStayDead) {
  ArtRef g = group();
  ArtRef p = square(0, 0, 10, PaintOrder::InsideOnTop, g);
  ASSERT_EQ(m.disposeArt(g), 0);
  // The slots are reused by new art; the old handles must not reach it.
  ArtRef n1 = square(0, 0, 1), n2 = square(0, 0, 1);
  EXPECT_TRUE(n1.index == g.index || n1.index == p.index || n2.index == g.index ||
              n2.index == p.index);
  for (ArtRef dead : {g, p}) {
    ArtType t;
    uint32_t at;
    Rect r;
    int n;
    uint64_t s;
    EXPECT_EQ(m.artType(dead, t), err::kBadRef);
    EXPECT_EQ(m.userAttrs(dead, ~0u, at), err::kBadRef);
    EXPECT_EQ(m.artBounds(dead, 0, r), err::kBadRef);
    EXPECT_EQ(m.segmentCount(dead, n), err::kBadRef);
    EXPECT_EQ(m.timeStamp(dead, 4, s), err::kBadRef);
    EXPECT_EQ(m.disposeArt(dead), err::kBadRef);
    EXPECT_FALSE(m.firstChild(dead));
  }
  ArtRef out;
  EXPECT_EQ(m.duplicateArt(p, PaintOrder::AboveAll, {}, out), err::kBadRef);
  EXPECT_EQ(m.newArtIn(doc, ArtType::Path, PaintOrder::Above, g, out), err::kBadRef);
  // A closed document takes its art with it.
  ArtRef inDoc = square(0, 0, 3);
  m.closeDocument(doc);
  ArtType t;
  EXPECT_EQ(m.artType(inDoc, t), err::kBadRef);
  EXPECT_TRUE(m.documents().empty());
  // Clearing the model kills every handle; new ones never equal the old.
  DictRef old = m.newDictionary();
  m.clear();
  EXPECT_FALSE(m.valid(old));
  DictRef fresh = m.newDictionary();
  EXPECT_NE(fresh, old);
  EXPECT_FALSE(m.valid(old));
}

// A mask's art disposed of leaves the art it masked without a mask, whether the mask was
// set or came with a copy; other detached art disposed of leaves every mask alone.
TEST_F(DocTest, DisposingOfAMasksArtClearsOnlyThatMask) {
  ArtRef a = square(0, 0, 10), g;
  ASSERT_EQ(m.newDetachedArt(doc, ArtType::Group, g), 0);
  square(0, 0, 5, PaintOrder::InsideOnTop, g);
  ASSERT_EQ(m.setMask(a, g), 0);
  ArtRef b;
  ASSERT_EQ(m.duplicateArt(a, PaintOrder::AboveAll, {}, b), 0);
  const ArtRef copied = m.maskOf(b);
  ASSERT_TRUE(m.valid(copied));
  ASSERT_NE(copied, g);
  ArtRef loose;
  ASSERT_EQ(m.newDetachedArt(doc, ArtType::Group, loose), 0);
  ASSERT_EQ(m.disposeArt(loose), 0);
  EXPECT_EQ(m.maskOf(a), g);
  EXPECT_EQ(m.maskOf(b), copied);
  ASSERT_EQ(m.disposeArt(copied), 0);
  EXPECT_FALSE(m.maskOf(b));
  EXPECT_EQ(m.maskOf(a), g);
  ASSERT_EQ(m.disposeArt(g), 0);
  EXPECT_FALSE(m.maskOf(a));
}

TEST_F(DocTest, SegmentsComeBackExactly) {
  std::mt19937_64 rng(11);
  std::uniform_real_distribution<double> u(-1e4, 1e4);
  std::vector<Segment> segs;
  for (int i = 0; i < 50; ++i)
    segs.push_back({{u(rng), u(rng)}, {u(rng), u(rng)}, {u(rng), u(rng)}, i % 3 == 0});
  ArtRef p = path(segs);
  std::vector<Segment> back(segs.size());
  ASSERT_EQ(m.segments(p, 0, 50, back.data()), 0);
  EXPECT_EQ(back, segs);
  Point bz[4];
  ASSERT_EQ(m.bezier(p, 49, bz), 0);  // closed: the last piece runs back to the first anchor
  EXPECT_EQ(bz[3], segs[0].p);
  EXPECT_EQ(m.bezier(p, 50, bz), hosterr::kBadParameter);
  EXPECT_EQ(m.segments(p, 40, 11, back.data()), hosterr::kBadParameter);
  // Insert and delete keep the others untouched.
  Segment extra{{1, 2}, {3, 4}, {5, 6}, false};
  ASSERT_EQ(m.insertSegments(p, 9, 1, &extra), 0);
  ASSERT_EQ(m.segments(p, 10, 1, back.data()), 0);
  EXPECT_EQ(back[0], extra);
  ASSERT_EQ(m.deleteSegments(p, 10, 1), 0);
  back.resize(50);
  m.segments(p, 0, 50, back.data());
  EXPECT_EQ(back, segs);
  // A group is not a path.
  int n;
  EXPECT_EQ(m.segmentCount(group(), n), err::kWrongType);
}

TEST_F(DocTest, BoundsFollowCurvesAndStrokesOnlyWhenAsked) {
  // A cubic bulging to y = 7.5 between anchors at y = 0.
  ArtRef p = path({{{0, 0}, {0, 0}, {0, 10}, false}, {{10, 0}, {10, 10}, {10, 0}, false}},
                  PaintOrder::AboveAll, {}, false);
  Rect r;
  m.artBounds(p, 0, r);
  EXPECT_EQ(r, (Rect{0, 7.5, 10, 0}));
  m.artBounds(p, bounds::kControl, r);
  EXPECT_EQ(r, (Rect{0, 10, 10, 0}));
  Style s;
  m.style(p, s);
  s.stroke.kind = Paint::Kind::Color;
  s.strokeWidth = 4;
  m.setStyle(p, s);
  m.artBounds(p, bounds::kStrokeByPreference, r);
  EXPECT_EQ(r, (Rect{0, 7.5, 10, 0}));  // setting off: geometry only
  m.setIncludeStrokeInBounds(doc, true);
  m.artBounds(p, bounds::kStrokeByPreference, r);
  EXPECT_EQ(r, (Rect{-2, 9.5, 12, -2}));
  m.artBounds(p, 0, r);
  EXPECT_EQ(r, (Rect{0, 7.5, 10, 0}));
}

TEST_F(DocTest, TransformsReachEveryKindOfArtWithTheirOptions) {
  ArtRef g = group();
  ArtRef p = square(0, 0, 10, PaintOrder::InsideOnTop, g);
  ArtRef placed;
  ASSERT_EQ(m.newArtIn(doc, ArtType::Placed, PaintOrder::InsideOnTop, g, placed), 0);
  Model::Record rec;
  rec.source = "photo.png";
  rec.extent = {0, 5, 5, 0};
  m.setRecord(placed, rec);
  ArtRef cp;
  m.newArtIn(doc, ArtType::CompoundPath, PaintOrder::InsideOnTop, g, cp);
  ArtRef member = square(100, 100, 1, PaintOrder::InsideOnTop, cp);
  Style s;
  m.style(p, s);
  s.strokeWidth = 2;
  m.setStyle(p, s);

  Matrix shift{2, 0, 0, 2, 10, 20};
  Rect predicted;
  m.transformBounds(g, &shift, 0, predicted);

  // Without the objects bit the geometry stays.
  ASSERT_EQ(m.transformArt(g, shift, 3, xform::kChildren), 0);
  Rect r;
  m.artBounds(g, 0, r);
  EXPECT_EQ(r, (Rect{0, 101, 101, 0}));

  ASSERT_EQ(m.transformArt(g, shift, 3, xform::kObjects | xform::kChildren | xform::kScaleLines),
            0);
  m.artBounds(g, 0, r);
  EXPECT_EQ(r, predicted);
  EXPECT_EQ((*m.pathSegments(p))[2].p, (Point{30, 40}));
  EXPECT_EQ((*m.pathSegments(member))[0].p, (Point{210, 220}));
  m.record(placed, rec);
  EXPECT_EQ(rec.matrix, shift);
  m.style(p, s);
  EXPECT_EQ(s.strokeWidth, 6);
}

TEST_F(DocTest, ArtPlacedBelowTheArtItFollowsStaysInPlace) {
  ArtRef g = group();
  ArtRef a = square(0, 0, 5, PaintOrder::InsideOnBottom, g);
  ArtRef b = square(10, 0, 5, PaintOrder::InsideOnBottom, g);
  ArtRef c = square(20, 0, 5, PaintOrder::InsideOnBottom, g);
  ASSERT_EQ(m.reorderArt(b, PaintOrder::Below, a), 0);  // b already follows a
  EXPECT_EQ(m.children(g), (std::vector<ArtRef>{a, b, c}));
  ASSERT_EQ(m.reorderArt(c, PaintOrder::Above, b), 0);
  EXPECT_EQ(m.children(g), (std::vector<ArtRef>{a, c, b}));
}

}  // namespace
}  // namespace qxtest
