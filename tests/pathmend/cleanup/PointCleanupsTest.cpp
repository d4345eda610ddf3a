// The point and path clean-ups on paths built through the host's tables: each counted run
// leaves the document as it was and names what the fix then changes; the geometry after a
// fix is checked against the expected anchors written out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "CleanupFixture.h"
#include "host/TextEngineSuites.h"
#include "pathmend/cleanup/ArtTests.h"
#include "pathmend/cleanup/DocumentHelpers.h"
#include "pathmend/cleanup/PointCleanups.h"
#include "pathmend/cleanup/StrayArt.h"
#include "plugin_base/ProductSuites.h"
#include "pathmend/cleanup/LockedLayers.h"
#include "products/shared/artkit/Outlines.h"
#include "qxhost/ColorResources.h"
#include "qxhost/Document.h"
#include "qxhost/Text.h"

namespace pathmend {
namespace {

// Both handles sit on the anchor, so segments next to it are straight. The members run anchor,
// incoming handle, outgoing handle, corner flag, and the literals below use the same order.
HostPathSegment corner(double x, double y) { return {{x, y}, {x, y}, {x, y}, 1}; }

// The helpers read paths back through the host's suites, so the expectations see the document
// itself and not just the numbers a clean-up returns.
class PathmendPointCleanups : public PathmendCleanupTest {
 protected:
  // EXPECT is used because ASSERT cannot leave a function that returns a value. A path without
  // segments skips the second call and gives an empty vector.
  std::vector<HostPathSegment> segments(HostArtHandle a) {
    int16_t n = 0;
    EXPECT_EQ(sAIPath->GetPathSegmentCount(a, &n), 0);
    std::vector<HostPathSegment> s(static_cast<size_t>(n));
    if (n > 0) EXPECT_EQ(sAIPath->GetPathSegments(a, 0, n, s.data()), 0);
    return s;
  }
  std::vector<HostRealPoint> anchors(HostArtHandle a) {
    std::vector<HostRealPoint> out;
    for (const HostPathSegment& s : segments(a)) out.push_back(s.p);
    return out;
  }
  bool closed(HostArtHandle a) {
    HostBool c = 0;
    EXPECT_EQ(sAIPath->GetPathClosed(a, &c), 0);
    return c != 0;
  }
  // Takes handles a fix may already have disposed of, which is why it asks the host about the
  // handle and reads nothing from the art.
  bool exists(HostArtHandle a) { return sAIArt->ValidArt(a, 1) != 0; }
};

// Order counts as well as position: a closed path listed from a different starting anchor does not
// match. Each coordinate may differ by 1e-9.
bool samePoints(const std::vector<HostRealPoint>& a, const std::vector<HostRealPoint>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::fabs(a[i].h - b[i].h) > 1e-9 || std::fabs(a[i].v - b[i].v) > 1e-9) return false;
  return true;
}

// isStraightRun works on a plain array of segments, so these cases need no fixture and no
// document.
TEST(PathmendStraightRun, ControlPointsAlongTheChord) {
  struct Case {
    const char* name;
    std::vector<HostPathSegment> s;
    double tolerance;
    bool straight;
  };
  // The tolerance is a fraction of the chord. In the diagonal case (5, 5.05) lies 0.05 / sqrt(2),
  // about 0.035, off a chord of 14.14, which is 0.25% and passes at 1%. Distance alone does not
  // decide: the points must also advance from one end to the other, and a chord of no length is
  // refused even at tolerance 1.
  const std::vector<Case> cases = {
      {"level, tolerance 0", {corner(0, 0), corner(5, 0), corner(10, 0)}, 0, true},
      {"level, right to left", {corner(10, 3), corner(5, 3), corner(0, 3)}, 0, true},
      {"diagonal within 1%", {corner(0, 0), corner(5, 5.05), corner(10, 10)}, 0.01, true},
      // 0.2 off a chord of 10 is 2% of it.
      {"off the chord by more than tolerance",
       {corner(0, 0), corner(5, 0.2), corner(10, 0)},
       0.01,
       false},
      {"off the chord within tolerance", {corner(0, 0), corner(5, 0.2), corner(10, 0)}, 0.03, true},
      {"an anchor behind the previous one",
       {corner(0, 0), corner(6, 0), corner(4, 0), corner(10, 0)},
       0.1,
       false},
      {"past the chord's end", {corner(0, 0), corner(12, 0), corner(10, 0)}, 0.1, false},
      {"ends on one spot", {corner(3, 3), corner(5, 3), corner(3, 3)}, 1, false},
      // The handle turns 45 degrees off the chord although it stays close to it.
      {"a handle turning away", {{{0, 0}, {0, 0}, {0.01, 0.01}, 0}, corner(10, 0)}, 0.01, false},
  };
  // The two indexes name the first and last anchor of the run, both included, hence size - 1.
  for (const Case& c : cases)
    EXPECT_EQ(isStraightRun(c.s.data(), 0, static_cast<int32_t>(c.s.size()) - 1, c.tolerance),
              c.straight)
        << c.name;
}

TEST_F(PathmendPointCleanups, UnneededPointsOnOpenAndClosedPaths) {
  const HostArtHandle line = newPath({{0, 0}, {5, 0}, {10, 0}}, false);
  const HostArtHandle bent = newPath({{0, 50}, {5, 50.3}, {10, 50}}, false);
  const HostArtHandle triangle = newPath({{0, 100}, {10, 100}, {5, 110}}, true);
  // A rectangle with a midpoint on its bottom side.
  const HostArtHandle box = newPath({{0, 200}, {10, 200}, {20, 200}, {20, 210}, {0, 210}}, true);
  // The issues come back in the order of this list, which the checks by index below depend on.
  const HostArtSet set = setOf({line, bent, triangle, box});

  IssueList issues;
  // At tolerance 0 only exactly straight runs count: the middle of the line and the midpoint of
  // the box. The bend and the triangle's corners add nothing.
  EXPECT_EQ(removeUnneededPoints(false, 0, set, issues, true), 2);
  ASSERT_EQ(issues.size(), 2u);
  EXPECT_EQ(issues[0].art, line);
  EXPECT_EQ(issues[0].anchorCount, 3);
  EXPECT_EQ(issues[0].anchors, std::vector<int16_t>{1});
  EXPECT_EQ(issues[1].art, box);
  EXPECT_EQ(issues[1].anchors, std::vector<int16_t>{1});
  EXPECT_EQ(anchors(box).size(), 5u);  // counting changed nothing

  // The list still holds the two issues of the count when it goes in, and the fix has to leave it
  // empty while returning the same number.
  EXPECT_EQ(removeUnneededPoints(false, 0, set, issues, false), 2);
  EXPECT_TRUE(issues.empty());
  // Just the anchor between the ends goes; an open path keeps its two end anchors, and the box
  // stays closed with its four corners.
  EXPECT_TRUE(samePoints(anchors(line), {{0, 0}, {10, 0}}));
  EXPECT_TRUE(samePoints(anchors(box), {{0, 200}, {20, 200}, {20, 210}, {0, 210}}));
  EXPECT_TRUE(closed(box));
  EXPECT_EQ(anchors(bent).size(), 3u);
  EXPECT_EQ(anchors(triangle).size(), 3u);
  // The bend is 0.3 off a chord of 10 (turning by 3.4 degrees): 2% of the chord does not
  // take it, 5% does.
  EXPECT_EQ(removeUnneededPoints(false, 0.02, setOf({bent}), issues, false), 0);
  // 0.3 / 10 is 3%, between the two tolerances. The 2% run before must leave the path alone, or
  // this one would find nothing to remove.
  EXPECT_EQ(removeUnneededPoints(false, 0.05, setOf({bent}), issues, false), 1);
}

TEST_F(PathmendPointCleanups, RedundantPoints) {
  // An open path with a doubled anchor: the one going keeps its outgoing handle, moved
  // onto the anchor before it.
  const HostArtHandle doubled = newPathOfSegments({corner(0, 0),
                                                   {{10, 0}, {10, 0}, {10, 0}, 1},
                                                   {{10.2, 0}, {10.2, 0}, {14.2, 3}, 1},
                                                   corner(20, 10)},
                                                  false);
  // A closed path whose anchors all lie on one spot keeps two of them.
  const HostArtHandle dot = newPath({{50, 50}, {50, 50}, {50, 50}, {50, 50}}, true);
  // The marker another product puts on its art keeps its anchors.
  const HostArtHandle marked = newPath({{0, 100}, {0, 100}, {10, 100}}, false);
  // GetDictionary hands out a counted reference, so it is released once the entry is set. The
  // entry has to exist before the first run, since the marker is what exempts this path.
  HostDictionaryRef dictionary = nullptr;
  ASSERT_EQ(sAIArt->GetDictionary(marked, &dictionary), 0);
  ASSERT_EQ(sAIDictionary->SetBooleanEntry(dictionary, sAIDictionary->Key("NodecraftDS"), 1), 0);
  sAICountedObject->Release(dictionary);
  const HostArtSet set = setOf({doubled, dot, marked});

  IssueList issues;
  // One anchor of the first path (0.2 from its neighbour, within 0.5) and two of the four on one
  // spot make 3. The marked path has a doubled anchor too but yields no issue, so two issues
  // remain.
  EXPECT_EQ(removeRedundantPoints(0.5, set, issues, true), 3);
  ASSERT_EQ(issues.size(), 2u);
  EXPECT_EQ(issues[0].anchors, std::vector<int16_t>{2});
  EXPECT_EQ(issues[1].art, dot);
  // The indexes run from high to low: taking out 3 first leaves 2 pointing at the same anchor.
  // Anchors 0 and 1 are the pair that stays.
  EXPECT_EQ(issues[1].anchors, (std::vector<int16_t>{3, 2}));
  EXPECT_EQ(anchors(dot).size(), 4u);

  EXPECT_EQ(removeRedundantPoints(0.5, set, issues, false), 3);
  const std::vector<HostPathSegment> s = segments(doubled);
  ASSERT_EQ(s.size(), 3u);
  EXPECT_EQ(s[1].p.h, 10);
  // The removed anchor's handle lay (4, 3) from it, at (14.2, 3) seen from (10.2, 0). The same
  // offset from the kept anchor (10, 0) gives (14, 3).
  EXPECT_EQ(s[1].out.h, 14);
  EXPECT_EQ(s[1].out.v, 3);
  EXPECT_EQ(anchors(dot).size(), 2u);
  EXPECT_EQ(anchors(marked).size(), 3u);
}

TEST_F(PathmendPointCleanups, BarelyOpenPathsCloseByAStrictComparison) {
  // The first anchor's incoming and the last anchor's outgoing handle shape nothing while the path
  // is open. Once it closes they would bend the new segment, so the checks below look at what
  // becomes of them.
  const auto open = [&](double gap) {
    return newPathOfSegments({{{0, 0}, {-3, -3}, {0, 0}, 1},
                              corner(10, 0),
                              corner(10, 10),
                              {{gap, 0}, {3, 5}, {gap + 2, 0}, 1}},
                             false);
  };
  const HostArtHandle half = open(0.5);
  IssueList issues;
  // The gap is exactly 0.5, and a gap equal to the limit stays open; the next call, with a limit
  // of 1, takes it.
  EXPECT_EQ(closeBarelyOpenPaths(0.5, 0, setOf({half}), issues, true), 0);
  EXPECT_EQ(closeBarelyOpenPaths(1, 0, setOf({half}), issues, true), 1);
  ASSERT_EQ(issues.size(), 1u);
  // The issue points at the first anchor, and its marker lies on that anchor's position at the
  // origin.
  EXPECT_EQ(issues[0].anchors, std::vector<int16_t>{0});
  ASSERT_EQ(issues[0].markers.size(), 1u);
  EXPECT_EQ(issues[0].markers[0].h, 0);
  EXPECT_FALSE(closed(half));

  // Ends farther apart than the redundant-point tolerance: a straight closing segment.
  EXPECT_EQ(closeBarelyOpenPaths(1, 0.1, setOf({half}), issues, false), 1);
  std::vector<HostPathSegment> s = segments(half);
  ASSERT_EQ(s.size(), 4u);
  EXPECT_TRUE(closed(half));
  EXPECT_EQ(s[0].in.h, 0);
  EXPECT_EQ(s[0].in.v, 0);
  EXPECT_EQ(s[3].out.h, 0.5);

  // Closer than it: the ends merge, the first anchor taking the last one's incoming handle.
  const HostArtHandle merged = open(0.5);
  EXPECT_EQ(closeBarelyOpenPaths(1, 0.6, setOf({merged}), issues, false), 1);
  s = segments(merged);
  ASSERT_EQ(s.size(), 3u);
  EXPECT_TRUE(closed(merged));
  // The handle keeps its absolute place at (3, 5). It is not shifted by the gap, unlike the handle
  // of a removed redundant point, which moves along with its anchor.
  EXPECT_EQ(s[0].in.h, 3);
  EXPECT_EQ(s[0].in.v, 5);
}

TEST_F(PathmendPointCleanups, FilledUnstrokedOpenPathsOnlyWhenPlain) {
  // Three anchors in an L, open, moved up by y so that the paths do not overlap.
  const auto open = [&](double y) { return newPath({{0, y}, {10, y}, {10, y + 10}}, false); };
  // Each path after the first misses one condition: one has a stroke, one is half transparent, one
  // has no fill. The line further down has just two anchors and would enclose no area when closed.
  const HostArtHandle plain = open(0), stroked = open(50), faded = open(100), bare = open(150);
  paint(plain, true, false);
  paint(stroked, true, true);
  paint(faded, true, false);
  ASSERT_EQ(sAIBlendStyle->SetOpacity(faded, 0.5), 0);
  paint(bare, false, false);
  const HostArtHandle line = newPath({{0, 200}, {10, 200}}, false);
  paint(line, true, false);
  // With true as the second argument a stroke rules the art out, with false it is ignored. Reduced
  // opacity rules it out even with false.
  EXPECT_TRUE(hasPlainTransparency(plain, true));
  EXPECT_FALSE(hasPlainTransparency(stroked, true));
  EXPECT_TRUE(hasPlainTransparency(stroked, false));
  EXPECT_FALSE(hasPlainTransparency(faded, false));

  const HostArtSet set = setOf({plain, stroked, faded, bare, line});
  IssueList issues;
  EXPECT_EQ(closeFilledUnstrokedPaths(set, issues, true), 1);
  ASSERT_EQ(issues.size(), 1u);
  EXPECT_EQ(issues[0].art, plain);
  EXPECT_FALSE(closed(plain));
  EXPECT_EQ(closeFilledUnstrokedPaths(set, issues, false), 1);
  EXPECT_TRUE(closed(plain));
  // Closing adds no anchor; the path still has its three and gains only the closing segment.
  EXPECT_EQ(anchors(plain).size(), 3u);
  for (HostArtHandle a : {stroked, faded, bare, line}) EXPECT_FALSE(closed(a));
}

TEST_F(PathmendPointCleanups, StrayPointsAndUnpaintedPaths) {
  // All three are paths of a single anchor. A guide and a clipping path have a purpose without
  // paint or length, so one stray point is counted, not three.
  const HostArtHandle stray = newPath({{5, 5}}, false);
  const HostArtHandle guide = newPath({{6, 6}}, false);
  ASSERT_EQ(sAIPath->SetPathGuide(guide, 1), 0);
  const HostArtHandle clipDot = newPath({{7, 7}}, false);
  // The first constant selects the attribute bits to change and the second gives their new values,
  // so passing the same one twice switches it on.
  ASSERT_EQ(sAIArt->SetArtUserAttr(clipDot, hostart::kClipMask, hostart::kClipMask), 0);
  const HostArtSet strays = setOf({stray, guide, clipDot});
  IssueList issues;
  EXPECT_EQ(removeStrayPoints(strays, issues, true), 1);
  ASSERT_EQ(issues.size(), 1u);
  EXPECT_EQ(issues[0].anchorCount, 1);
  EXPECT_TRUE(exists(stray));
  EXPECT_EQ(removeStrayPoints(strays, issues, false), 1);
  // The fix disposes of the art object itself, so the handle stops being valid.
  EXPECT_FALSE(exists(stray));
  EXPECT_TRUE(exists(guide));
  EXPECT_TRUE(exists(clipDot));

  const HostArtHandle unpainted = newSquare(0, 100, 10);
  const HostArtHandle filled = newSquare(20, 100, 10);
  const HostArtHandle wrap = newSquare(40, 100, 10);
  paint(unpainted, false, false);
  paint(filled, true, false);
  paint(wrap, false, false);
  ASSERT_EQ(sAIArt->SetArtUserAttr(wrap, hostart::kTextWrap, hostart::kTextWrap), 0);
  EXPECT_TRUE(isTextWrapObject(wrap));
  // An unpainted path in a group that paints nothing goes as well.
  const HostArtHandle group = newArt(hostart::kGroup);
  const HostArtHandle inGroup = newSquare(60, 100, 10, group);
  paint(inGroup, false, false);
  // Art lying directly on the layer is not nested; a parent group makes the difference.
  EXPECT_TRUE(isNestedArt(inGroup));
  EXPECT_FALSE(isNestedArt(unpainted));
  const HostArtSet set = setOf({unpainted, filled, wrap, inGroup});
  // The two are the unpainted square on the layer and the one in the group. The filled square
  // stays for its paint, and the text wrap object stays although it has none.
  EXPECT_EQ(removeUnpaintedPaths(set, false, issues, true), 2);
  EXPECT_EQ(removeUnpaintedPaths(set, false, issues, false), 2);
  EXPECT_FALSE(exists(unpainted));
  EXPECT_FALSE(exists(inGroup));
  EXPECT_TRUE(exists(filled));
  EXPECT_TRUE(exists(wrap));
}

TEST_F(PathmendPointCleanups, ClipGroupsAndTheirClippingPath) {
  // The tree is a clip group holding its clipping path, a plain square and a second clip group,
  // which in turn holds nothing but its own clipping path. One more square lies outside both.
  const HostArtHandle outer = newArt(hostart::kGroup);
  ASSERT_EQ(sAIGroup->SetGroupClipped(outer, 1), 0);
  const HostArtHandle clip = newSquare(0, 0, 50, outer);
  ASSERT_EQ(sAIArt->SetArtUserAttr(clip, hostart::kClipMask, hostart::kClipMask), 0);
  const HostArtHandle content = newSquare(10, 10, 10, outer);
  const HostArtHandle inner = newArt(hostart::kGroup, outer);
  ASSERT_EQ(sAIGroup->SetGroupClipped(inner, 1), 0);
  const HostArtHandle innerClip = newSquare(12, 12, 5, inner);
  ASSERT_EQ(sAIArt->SetArtUserAttr(innerClip, hostart::kClipMask, hostart::kClipMask), 0);
  const HostArtHandle loose = newSquare(100, 100, 10);

  EXPECT_FALSE(isClippedContent(clip));  // the outermost clipping path
  EXPECT_TRUE(isClippedContent(content));
  EXPECT_TRUE(isClippedContent(innerClip));  // it lies in another clip group
  EXPECT_FALSE(isClippedContent(loose));
  // Starts as a valid handle so that a result left unwritten shows: a failed lookup must set it to
  // null, as the inner group then proves.
  HostArtHandle found = loose;
  EXPECT_TRUE(singleClippingPathOf(outer, found));
  EXPECT_EQ(found, clip);
  EXPECT_FALSE(singleClippingPathOf(inner, found));  // one child only
  EXPECT_EQ(found, nullptr);
  EXPECT_FALSE(singleClippingPathOf(loose, found));

  // The clip group is measured by its clipping path, other art by its own bounds.
  HostRealRect r{}, clipBounds{};
  bool outlines = false;
  ASSERT_EQ(sAIArt->GetArtBounds(clip, &clipBounds), 0);
  EXPECT_TRUE(artboardTestBounds(outer, true, r, outlines));
  EXPECT_EQ(r.left, clipBounds.left);
  EXPECT_EQ(r.right, clipBounds.right);
  EXPECT_TRUE(artboardTestBounds(loose, true, r, outlines));
  EXPECT_EQ(r.left, 100);
  EXPECT_FALSE(outlines);
}

TEST_F(PathmendPointCleanups, TextOnALockedLayerIsMeasuredByItsOutlines) {
  HostArtHandle frame = nullptr;
  // The frame and its comparison outlines are made while the layer can still be edited. Locking
  // comes last, so the measuring call is the first to meet the locked layer.
  ASSERT_EQ(
      qxartkit::sAITextFrame->NewPointText(hostart::kPlaceAboveAll, nullptr, 0, {50, 50}, &frame),
      0);
  qxhost::text::Story story;
  story.chars = U"Wide";
  story.defaults.size = 40;
  auto& m = qxhost::doc::Model::current();
  ASSERT_EQ(qxhost::text::setStory(m, qxhost::color::refOf<qxhost::doc::ArtRef>(frame), story), 0);
  // The outlines as made directly, for comparison (and removed again).
  HostArtHandle direct = nullptr;
  ASSERT_EQ(qxartkit::sAITextFrame->CreateOutline(frame, &direct), 0);
  HostRealRect expected{};
  ASSERT_EQ(sAIArt->GetArtBounds(direct, &expected), 0);
  ASSERT_EQ(sAIArt->DisposeArt(direct), 0);
  HostLayerHandle layer = nullptr;
  ASSERT_EQ(sAILayer->GetCurrentLayer(&layer), 0);
  ASSERT_EQ(sAILayer->SetLayerEditable(layer, 0), 0);
  const auto artCount = [&] { return m.matching(m.currentDocument(), {{-1, 0, 0}}).size(); };
  // Taken after the comparison outlines are disposed of; otherwise the count at the end would be
  // compared with one that includes them.
  const size_t before = artCount();

  HostRealRect r{};
  bool outlines = false;
  ASSERT_TRUE(artboardTestBounds(frame, true, r, outlines));
  EXPECT_TRUE(outlines);
  EXPECT_EQ(r.left, expected.left);
  EXPECT_EQ(r.top, expected.top);
  EXPECT_EQ(r.right, expected.right);
  EXPECT_EQ(r.bottom, expected.bottom);
  EXPECT_EQ(artCount(), before);  // copy and outlines are gone
  // Preset to the opposite of the expected value, so a call that wrote nothing would fail the
  // check. Measuring has to leave the layer locked as it found it.
  HostBool editable = 1;
  ASSERT_EQ(sAILayer->GetLayerEditable(layer, &editable), 0);
  EXPECT_FALSE(editable);
  // Without outlines: the frame's own bounds.
  HostRealRect own{};
  ASSERT_EQ(sAIArt->GetArtBounds(frame, &own), 0);
  // Cleared because the measurement above left it true, and the check below must see the result of
  // this call.
  outlines = false;
  ASSERT_TRUE(artboardTestBounds(frame, false, r, outlines));
  EXPECT_EQ(r.top, own.top);
  EXPECT_FALSE(outlines);
}

TEST_F(PathmendPointCleanups, FontsByTheirFullName) {
  acquire(sAIFont);
  HostFontKey bold = nullptr, fallback = nullptr;
  // The host looks a font up by its PostScript name, while findFontByName takes the full name with
  // spaces. Both have to arrive at the same key.
  ASSERT_EQ(sAIFont->FindFont("DejaVuSans-Bold", &bold), 0);
  ASSERT_EQ(sAIFont->FindFont("", &fallback), 0);
  EXPECT_EQ(findFontByName(u"DejaVu Sans Bold"), bold);
  EXPECT_EQ(findFontByName(u"DejaVu Sans Bol"), fallback);  // whole names only
  EXPECT_EQ(findFontByName(u""), fallback);
}

TEST(PathmendBlankText, OnlySpacesTabsBreaksAndEndMarks) {
  struct Case {
    std::u16string text;
    bool blank;
  };
  // Blank are the empty text, space, tab, carriage return, the en, em and thin spaces and the end
  // mark U+0003. The no-break space, the line feed and the ideographic space count as content, and
  // so does one letter among spaces.
  const std::vector<Case> cases = {
      {u"", true},       {u"\t\t\r", true},  {u" \u2002\u2003\u2009", true},
      {u"\u0003", true}, {u"\u00A0", false}, {u"\n", false},
      {u"  x ", false},  {u"\u3000", false},
  };
  // The message gives the first character as a number because most of these would not show in a
  // log; empty text has no first character and prints 0.
  for (const Case& c : cases)
    EXPECT_EQ(textIsBlank(c.text.data(), static_cast<int32_t>(c.text.size())), c.blank)
        << static_cast<int>(c.text.empty() ? 0 : c.text[0]);
}

}  // namespace
}  // namespace pathmend
