// Rejoin Paths: the joining on entries in memory, and the host's side.
#include "pathmend/pathops/PathRejoin.h"

#include <algorithm>
#include <cmath>

#include "host/MeshSuites.h"
#include "host/StyleSuites.h"
#include "pathmend/cleanup/ArtSets.h"
#include "pathmend/cleanup/PointCleanups.h"
#include "pathmend/pathops/PathTidying.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/HostUIHelpers.h"
#include "plugin_base/ProductSuites.h"

namespace pathmend {

// While this pointer is null, hasVariableWidthStroke answers false, so no path is held back for
// its stroke.
const HostBeautifulStrokesSuite* sAIBeautifulStrokes = nullptr;

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;

// Brings an angle into 0..2π. std::fmod keeps the sign of its argument, so a negative remainder
// gets one more turn: -π/2 becomes 3π/2.
double normalized(double a) {
  a = std::fmod(a, kTwoPi);
  if (a < 0) a += kTwoPi;
  return a;
}

double directionOf(double fromX, double fromY, double toX, double toY) {
  return normalized(std::atan2(toY - fromY, toX - fromX));
}

// The comparison is exact on purpose of the rule it serves: a handle counts as retracted when its
// coordinates equal the anchor's, however short it is otherwise.
bool sameXY(double ax, double ay, double bx, double by) { return ax == bx && ay == by; }

TidyBox boxOf(const RejoinEntry& e) { return anchorBox(e.segments); }

// Reversed in place: order reversed, in and out handles swapped, corner flags kept.
void reverseSegments(std::vector<SegmentRecord>& s) {
  // Both steps belong together: after the order turns, the handle that led out of an anchor is the
  // one that leads into it.
  std::reverse(s.begin(), s.end());
  for (SegmentRecord& r : s) {
    std::swap(r.inX, r.outX);
    std::swap(r.inY, r.outY);
  }
}

}  // namespace

// The direction of travel at an end, in the order of the segments: leaving at anchor 0, arriving
// at the last anchor of an open path. A retracted handle gives no direction, so the neighbour's
// facing handle is used, which is the neighbour's anchor when that handle is retracted too. Fewer
// than two anchors give 0.
double endTangentAngle(const std::vector<SegmentRecord>& s, bool closed, int32_t end) {
  const int32_t n = static_cast<int32_t>(s.size());
  if (n < 2) return 0;
  const SegmentRecord& a = s[static_cast<std::size_t>(end)];
  if (end == 0 || closed) {
    if (!sameXY(a.outX, a.outY, a.x, a.y)) return directionOf(a.x, a.y, a.outX, a.outY);
    // The remainder takes a closed path's last anchor on to its first.
    const SegmentRecord& next = s[static_cast<std::size_t>((end + 1) % n)];
    return directionOf(a.x, a.y, next.inX, next.inY);
  }
  if (!sameXY(a.inX, a.inY, a.x, a.y)) return directionOf(a.inX, a.inY, a.x, a.y);
  const SegmentRecord& prev = s[static_cast<std::size_t>(end - 1)];
  return directionOf(prev.outX, prev.outY, a.x, a.y);
}

// Picks the reference's partner by matching all ends in reach with one another, straightest
// continuation first. The reference can lose an end to a better pair: if X and Y meet at 5° and
// the reference and X at 20°, X goes to Y, and the reference gets nothing unless another free end
// remains for it.
std::optional<RejoinItem> chooseRejoinPartner(const RejoinItem& reference,
                                              const std::vector<RejoinItem>& items,
                                              const std::vector<RejoinEntry>& entries,
                                              bool differentDirections) {
  std::vector<RejoinItem> list;
  list.reserve(items.size() + 1);
  // The reference has to be number 0: the loop below recognizes it by p.a == 0, and since a < b in
  // every pair it can't turn up as b.
  list.push_back(reference);
  list.insert(list.end(), items.begin(), items.end());
  struct Pair {
    std::size_t a, b;
    double angle;
  };
  std::vector<Pair> pairs;
  auto tangent = [&](const RejoinItem& it) {
    return endTangentAngle(entries[static_cast<std::size_t>(it.entry)].segments, false, it.end);
  };
  for (std::size_t a = 0; a < list.size(); ++a) {
    for (std::size_t b = a + 1; b < list.size(); ++b) {
      const RejoinItem& x = list[a];
      const RejoinItem& y = list[b];
      if (x.anchorCount + y.anchorCount > kMaxRejoinedAnchors) continue;
      // Without differentDirections a start pairs with an end, so that neither path has to be
      // reversed.
      if (!differentDirections && x.isStart() == y.isStart()) continue;
      // c is the direction leaving x through its end, e the direction going on into y. An end's
      // tangent already points out of its path and a start's into it, so the other two cases are
      // turned by π. A path arriving at angle 0 and another starting at 0.1 differ by 0.1; two
      // ends arriving at 0 and π differ by 0.
      const double c = normalized(tangent(x) + (x.isStart() ? kPi : 0));
      const double e = normalized(tangent(y) + (y.isStart() ? 0 : kPi));
      double angle = std::fabs(e - c);
      // The shorter way round: 0.1 and 6.2 differ by 6.1, which folds to about 0.18.
      if (angle > kPi) angle = kTwoPi - angle;
      pairs.push_back({a, b, angle});
    }
  }
  // Equal angles keep the order the pairs were made in.
  std::stable_sort(pairs.begin(), pairs.end(),
                   [](const Pair& l, const Pair& r) { return l.angle < r.angle; });
  std::vector<bool> used(list.size(), false);
  for (const Pair& p : pairs) {
    if (used[p.a] || used[p.b]) continue;
    if (p.a == 0) return list[p.b];
    used[p.a] = used[p.b] = true;
  }
  return std::nullopt;
}

// Grows each unconsumed entry in turn at its end and its start, absorbing later entries until both
// sides have failed. The grown entry ends with joins > 0 and consumed set; an absorbed one is
// consumed and names its absorber in absorbedBy. An unconsumed entry must have segments, since its
// front and back are read unchecked. The result is the number of joins.
int32_t rejoinEntries(std::vector<RejoinEntry>& entries, const RejoinOptions& o,
                      CandidateSearch search) {
  // A scale that is zero, negative, huge or not a number counts as 1. Distances are multiplied by
  // the scale before they meet the tolerance, so the search box grows by tolerance / scale:
  // tolerance 2 at scale 2 reaches 1 unit.
  const double scale = o.scale > 0 && o.scale < 1e300 ? o.scale : 1.0;
  std::vector<TidyBox> boxes;
  std::vector<bool> present;
  for (const RejoinEntry& e : entries) {
    boxes.push_back(boxOf(e));
    present.push_back(!e.consumed && isValidBox(boxes.back()));
  }
  SetBoundsIndex index(std::move(boxes), present, search);
  const double grow = o.tolerance / scale;
  int32_t result = 0;
  std::vector<int32_t> near;
  // The start and end items of the later, unconsumed entries within reach of the point.
  auto findRejoinCandidates = [&](int32_t j, double x, double y, std::vector<RejoinItem>& out) {
    out.clear();
    // Starting at j + 1 keeps an entry from joining itself and leaves out the entries whose turn
    // is over.
    index.query({x - grow, y - grow, x + grow, y + grow}, j + 1, near);
    const int32_t style = entries[static_cast<std::size_t>(j)].style;
    for (const int32_t k : near) {
      const RejoinEntry& e = entries[static_cast<std::size_t>(k)];
      if (e.consumed) continue;
      if (!o.differentStyles && e.style != style) continue;
      const int32_t n = static_cast<int32_t>(e.segments.size());
      const SegmentRecord& first = e.segments.front();
      const SegmentRecord& last = e.segments.back();
      // The index compares boxes, so the exact distance of each end is tested here. The test is
      // strict, so a tolerance of 0 finds nothing. One entry can give two items, its start and its
      // end.
      if (o.tolerance > std::hypot(first.x - x, first.y - y) * scale) out.push_back({k, n, 0});
      if (o.tolerance > std::hypot(last.x - x, last.y - y) * scale) out.push_back({k, n, n - 1});
    }
  };
  std::vector<RejoinItem> items;
  for (int32_t j = 0; j < static_cast<int32_t>(entries.size()); ++j) {
    if (entries[static_cast<std::size_t>(j)].consumed) continue;
    bool endFailed = false, startFailed = false;
    // Takes entry w out of play for later searches. Partners come after j and have not had their
    // turn, so they have absorbed nothing themselves and absorbedBy doesn't form chains.
    auto absorb = [&](int32_t w) {
      RejoinEntry& partner = entries[static_cast<std::size_t>(w)];
      partner.consumed = true;
      partner.absorbedBy = j;
      index.update(w, boxOf(partner), false);
      ++entries[static_cast<std::size_t>(j)].joins;
      ++result;
    };
    // The partner among `items`, or none; the join's anchor count is checked for every
    // partner, not only those chosen among several.
    auto pick = [&](const RejoinItem& reference, bool oneTakenWhen) -> std::optional<RejoinItem> {
      std::optional<RejoinItem> chosen;
      if (items.size() == 1) {
        // A single candidate is taken without looking at its angle; what counts is that it faces
        // the right way, or that reversing is allowed.
        if (oneTakenWhen || o.differentDirections) chosen = items.front();
      } else if (items.size() > 1) {
        chosen = chooseRejoinPartner(reference, items, entries, o.differentDirections);
      }
      if (chosen && chosen->anchorCount + reference.anchorCount > kMaxRejoinedAnchors)
        chosen.reset();
      return chosen;
    };
    // The two flags are not cleared again, and both sides are tried in every pass. The loop ends
    // once each side has failed at least once, which need not be in the same pass.
    while (!(endFailed && startFailed)) {
      {
        std::vector<SegmentRecord>& s = entries[static_cast<std::size_t>(j)].segments;
        const int32_t n = static_cast<int32_t>(s.size());
        findRejoinCandidates(j, s.back().x, s.back().y, items);
        const std::optional<RejoinItem> w =
            pick({j, n, n - 1}, items.size() == 1 && items.front().isStart());
        if (!w) {
          endFailed = true;
        } else {
          // Worked on as a copy, so the partner's own segments stay as they were. After the
          // possible reversal the copy begins at the joint.
          std::vector<SegmentRecord> ws = entries[static_cast<std::size_t>(w->entry)].segments;
          if (!w->isStart()) reverseSegments(ws);
          SegmentRecord& joint = s.back();
          // The joint keeps this entry's anchor and in handle and takes the partner's out handle,
          // shifted with the anchor. With the joint at (10, 0) and a partner starting at (12, 0)
          // with its handle at (15, 3), the handle lands at (13, 3). This comes before the insert,
          // which can invalidate the reference.
          joint.outX = ws.front().outX + (joint.x - ws.front().x);
          joint.outY = ws.front().outY + (joint.y - ws.front().y);
          // The partner's first anchor has merged into the joint and is left out: 3 and 4 anchors
          // give 6.
          s.insert(s.end(), ws.begin() + 1, ws.end());
          absorb(w->entry);
        }
      }
      {
        std::vector<SegmentRecord>& s = entries[static_cast<std::size_t>(j)].segments;
        const int32_t n = static_cast<int32_t>(s.size());
        findRejoinCandidates(j, s.front().x, s.front().y, items);
        // The mirror image of the step above: at the start a partner fits with its end, and one
        // taken by its start is reversed.
        const std::optional<RejoinItem> m =
            pick({j, n, 0}, items.size() == 1 && !items.front().isStart());
        if (!m) {
          startFailed = true;
        } else {
          std::vector<SegmentRecord> ms = entries[static_cast<std::size_t>(m->entry)].segments;
          if (m->isStart()) reverseSegments(ms);
          SegmentRecord& joint = s.front();
          joint.inX = ms.back().inX + (joint.x - ms.back().x);
          joint.inY = ms.back().inY + (joint.y - ms.back().y);
          // The partner goes in front without its last anchor, whose in handle the joint has just
          // taken over.
          s.insert(s.begin(), ms.begin(), ms.end() - 1);
          absorb(m->entry);
        }
      }
    }
    RejoinEntry& e = entries[static_cast<std::size_t>(j)];
    // Entries that joined nothing stay unconsumed, which tells them from the results.
    if (e.joins > 0) e.consumed = true;
    index.update(j, boxOf(e), !e.consumed);
  }
  return result;
}

// ---- the host's side

bool hasVariableWidthStroke(HostArtHandle path) {
  // Answers whether any stroke of the path's style takes its width from a width profile. A missing
  // suite or a failed call counts as no. Once the parser exists, control runs through to
  // DisposeParser without an early return.
  if (sAIArtStyle == nullptr || sAIArtStyleParser == nullptr || sAIBeautifulStrokes == nullptr)
    return false;
  HostArtStyleHandle style = nullptr;
  if (sAIArtStyle->GetArtStyle(path, &style) != 0 || style == nullptr) return false;
  HostStyleParser parser = nullptr;
  if (sAIArtStyleParser->NewParser(&parser) != 0) return false;
  bool variable = false;
  if (sAIArtStyleParser->ParseStyle(parser, style) == 0 &&
      sAIArtStyleParser->IsStyleParseable(parser)) {
    HostParserPaintField focus = nullptr;
    // The loop moves the parser's focus from stroke to stroke before reading the parameters, so
    // the focus found here is kept and put back afterwards.
    const bool hadFocus = sAIArtStyleParser->GetFocusStroke(parser, &focus) == 0 && focus;
    const int32_t fields = sAIArtStyleParser->CountPaintFields(parser);
    for (int32_t i = 0; i < fields && !variable; ++i) {
      HostParserPaintField field = nullptr;
      if (sAIArtStyleParser->GetNthPaintField(parser, i, &field) != 0 ||
          !sAIArtStyleParser->IsStroke(field) || sAIArtStyleParser->SetFocus(parser, field) != 0)
        continue;
      HostDictionaryRef params = nullptr;
      double weight = 0;
      HostBool accepts = 0;
      if (sAIBeautifulStrokes->GetArtStrokeParams(path, &params, &weight, &accepts) != 0) continue;
      int32_t source = 0;
      if (accepts && params != nullptr &&
          sAIBeautifulStrokes->GetWidthSource(params, &source) == 0 &&
          source == hoststroke::kWidthProfile)
        variable = true;
      // Released after the width source has been read from it, and whether or not that was a
      // profile.
      if (params != nullptr && sAICountedObject != nullptr) sAICountedObject->Release(params);
    }
    if (hadFocus) sAIArtStyleParser->SetFocus(parser, focus);
  }
  sAIArtStyleParser->DisposeParser(parser);
  return variable;
}

namespace {

// What the host side remembers about an entry. It has the same index as its entry, so the two
// lists must be filled together.
struct Taking {
  HostArtHandle art = nullptr;  // the path, or the source of a copy
  bool copy = false;
  bool selected = false;
};

HostArtStyleHandle styleOf(HostArtHandle art) {
  HostArtStyleHandle style = nullptr;
  if (sAIArtStyle != nullptr) sAIArtStyle->GetArtStyle(art, &style);
  return style;
}

bool isSelected(HostArtHandle art) {
  int32_t attr = 0;
  return sAIArt->GetArtUserAttr(art, hostart::kSelected, &attr) == 0 &&
         (attr & hostart::kSelected) != 0;
}

// The host's path for an entry that absorbed others: the path itself, or for a copy a
// duplicate of its source above it (open; its segments follow).
HostArtHandle baseArt(const Taking& t) {
  // Null means the host refused and nothing is left behind: a duplicate that can't be opened is
  // disposed of here. From a successful return on, the caller has to dispose of an unused
  // duplicate.
  if (!t.copy) return t.art;
  HostArtHandle copy = nullptr;
  if (sAIArt->DuplicateArt(t.art, hostart::kPlaceAbove, t.art, &copy) != 0 || copy == nullptr)
    return nullptr;
  if (sAIPath->SetPathClosed(copy, 0) != 0) {
    sAIArt->DisposeArt(copy);
    return nullptr;
  }
  return copy;
}

}  // namespace

// Works in three stages: the set's paths become entries, rejoinEntries joins those in memory, and
// the results go back to the host one absorber at a time. Joins are counted as their path is
// written, so the result can be lower than what was joined in memory.
int32_t rejoinPaths(HostArtSet set, const RejoinRun& run) {
  size_t count = 0;
  if (set == nullptr || sAIArtSet->CountArtSet(set, &count) != 0) return 0;
  std::vector<RejoinEntry> entries;
  std::vector<Taking> takings;
  std::vector<HostArtStyleHandle> styles;
  auto styleNumber = [&](HostArtHandle art) {
    const HostArtStyleHandle s = styleOf(art);
    // The host hands out one handle per style value.
    auto it = std::find(styles.begin(), styles.end(), s);
    if (it == styles.end()) {
      // A style's number is its place in this list: the first style met is 0, and a path sharing
      // it gets 0 again.
      styles.push_back(s);
      return static_cast<int32_t>(styles.size() - 1);
    }
    return static_cast<int32_t>(it - styles.begin());
  };
  for (size_t i = 0; i < count; ++i) {
    HostArtHandle art = nullptr;
    if (sAIArtSet->IndexArtSet(set, i, &art) != 0 || art == nullptr ||
        pluginbase::artType(art) != hostart::kPath)
      continue;
    int16_t n = 0;
    if (sAIPath->GetPathSegmentCount(art, &n) != 0 || n <= 1) continue;
    if (!run.variableWidth && hasVariableWidthStroke(art)) continue;
    HostRealPoint a{}, b{};
    bool openTwoPoint = false;
    RejoinEntry entry;
    Taking taking{art, false, isSelected(art)};
    if (checkRejoinEndpoint(art, a, b, openTwoPoint)) {
      if (openTwoPoint) {
        readPathSegments(art, entry.segments, false);
      } else {
        // The two places as an open line; it stands for the path.
        entry.segments = {{a.h, a.v, a.h, a.v, a.h, a.v, true},
                          {b.h, b.v, b.h, b.v, b.h, b.v, true}};
        taking.copy = true;
      }
    } else {
      // A closed path takes part only when checkRejoinEndpoint has accepted it above.
      if (pluginbase::isClosedPath(art)) continue;
      readPathSegments(art, entry.segments, false);
    }
    // rejoinEntries reads both ends of every entry, and a tangent needs two anchors.
    if (entry.segments.size() < 2) continue;
    entry.style = styleNumber(art);
    entries.push_back(std::move(entry));
    takings.push_back(taking);
  }
  if (entries.empty()) return 0;
  rejoinEntries(entries, run.options);

  int32_t joins = 0;
  for (size_t j = 0; j < entries.size(); ++j) {
    const RejoinEntry& e = entries[j];
    // Paths that absorbed nothing are not written at all; absorbed ones are dealt with under their
    // absorber.
    if (e.joins == 0) continue;
    HostArtHandle base = baseArt(takings[j]);
    if (base == nullptr) continue;
    // On a refused write every path stays as it was.
    if (writePathSegments(base, e.segments) != WriteResult::Written) {
      if (takings[j].copy) sAIArt->DisposeArt(base);
      continue;
    }
    joins += e.joins;
    // The absorbed paths go only after the joined one is written, since until then they hold the
    // sole copy of their shape in the document.
    for (size_t k = 0; k < entries.size(); ++k)
      if (entries[k].absorbedBy == static_cast<int32_t>(j)) sAIArt->DisposeArt(takings[k].art);
    // The duplicate has taken its source's place, so the source goes as well.
    if (takings[j].copy) sAIArt->DisposeArt(takings[j].art);
    HostArtSet one = nullptr;
    // The joined path is passed on in a set of its own, which keeps the closing step away from the
    // other paths.
    if (sAIArtSet->NewArtSet(&one) == 0) {
      IssueList none;
      sAIArtSet->AddArtToArtSet(one, base);
      closeBarelyOpenPaths(run.openPathTolerance, run.redundantTolerance, one, none, false);
      sAIArtSet->DisposeArtSet(&one);
    }
    if (takings[j].selected) {
      int16_t n = 0;
      // The count is asked of the host again because closeBarelyOpenPaths has run on the path
      // since it was written.
      sAIPath->GetPathSegmentCount(base, &n);
      for (int16_t s = 0; s < n; ++s) sAIPath->SetPathSegmentSelected(base, s, 1);
    }
  }
  return joins;
}

// Collects the paths, joins them and frees the set. affectLocked has a say only when the whole
// document is collected, and the undo name is set only if something was joined.
int32_t runRejoinPaths(bool selection, bool affectLocked, const RejoinRun& run) {
  HostArtSet set = nullptr;
  uint64_t count = 0;
  if (selection) collectSelectedPaths(set, count);
  else collectDocumentPaths(set, count, affectLocked);
  const int32_t joins = set != nullptr ? rejoinPaths(set, run) : 0;
  if (set != nullptr) sAIArtSet->DisposeArtSet(&set);
  if (joins > 0) pluginbase::setUndoRedoNames("Rejoin Paths");
  return joins;
}

}  // namespace pathmend
