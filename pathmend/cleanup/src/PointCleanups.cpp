// Stray points, unneeded and redundant anchors, closings, unpainted paths and empty text.
#include "pathmend/cleanup/PointCleanups.h"

#include <cmath>

#include "pathmend/cleanup/ArtChecks.h"
#include "pathmend/cleanup/ArtTests.h"
#include "pathmend/cleanup/StrayArt.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/HostUIHelpers.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/artkit/ArtWalks.h"

namespace pathmend {

namespace {

constexpr double kSlack = 0.001;
// Directions are folded into the range from 0 to two pi, so a step within five degrees of the
// chord lies either at or below this value or at or above the next one.
constexpr double kFiveDegrees = 0.08726646259971647;
constexpr double kThreeFiftyFiveDegrees = 6.19591884457987;
constexpr double kTwoPi = 6.283185307179586;
// Handles this close to opposite make a smooth anchor.
constexpr double kOppositeLow = 3.141582653589793;
constexpr double kOppositeHigh = 3.141602653589793;

// Yields 0 for art that is not a path and for a failed count, so the callers' checks for a minimum
// number of anchors also turn away the wrong kind of art.
int16_t anchorCountOf(HostArtHandle path) {
  int16_t n = 0;
  if (pluginbase::artType(path) != hostart::kPath || sAIPath->GetPathSegmentCount(path, &n) != 0)
    return 0;
  return n;
}

bool isPathOrCompound(HostArtHandle art) {
  const int16_t type = pluginbase::artType(art);
  return type == hostart::kPath || type == hostart::kCompoundPath;
}

bool samePoint(const HostRealPoint& a, const HostRealPoint& b) { return a.h == b.h && a.v == b.v; }

double distance(const HostRealPoint& a, const HostRealPoint& b) {
  return std::hypot(b.h - a.h, b.v - a.v);
}

// The handles of an anchor point (nearly) opposite ways.
bool handlesOpposite(const HostRealPoint& anchor, const HostRealPoint& in,
                     const HostRealPoint& out) {
  const double turn = std::fabs(std::atan2(in.v - anchor.v, in.h - anchor.h) -
                                std::atan2(out.v - anchor.v, out.h - anchor.h));
  return turn > kOppositeLow && turn < kOppositeHigh;
}

// Open, with two anchors or more, and not a straight line of two anchors.
bool isCandidateOpenPath(HostArtHandle path, int16_t& n) {
  n = anchorCountOf(path);
  if (n < 2 || pluginbase::isClosedPath(path)) return false;
  // Closing a bare line between two anchors would enclose no area. Only the first anchor's out
  // handle and the second one's in handle shape that segment, so the other two are not looked at.
  if (n == 2) {
    HostPathSegment s[2]{};
    if (sAIPath->GetPathSegments(path, 0, 2, s) != 0) return false;
    if (samePoint(s[0].out, s[0].p) && samePoint(s[1].in, s[1].p)) return false;
  }
  return true;
}

bool readAll(HostArtHandle path, int16_t n, HostPathSegment* into) {
  return n > 0 && sAIPath->GetPathSegments(path, 0, n, into) == 0;
}

// The art's dictionary names `key`.
bool dictionaryHolds(HostArtHandle art, const char* key) {
  if (sAIDictionary == nullptr || sAIArt->HasDictionary(art) == 0) return false;
  HostDictionaryRef dictionary = nullptr;
  if (sAIArt->GetDictionary(art, &dictionary) != 0 || dictionary == nullptr) return false;
  const bool known = sAIDictionary->IsKnown(dictionary, sAIDictionary->Key(key)) != 0;
  if (sAICountedObject != nullptr) sAICountedObject->Release(dictionary);
  return known;
}

CheckupIssue issueOf(HostArtHandle art, int16_t anchors = 0) {
  CheckupIssue issue;
  issue.art = art;
  issue.anchorCount = anchors;
  return issue;
}

// Shared loop of the removals that take whole art objects; the test decides for each one and may
// fill in its anchor count. A count fills the issues and changes no art. A removal leaves the
// issues empty, counts only what the host agreed to dispose of, and names the undo step only if
// something went.
template <class Test>
int32_t removeEach(HostArtSet set, IssueList& issues, bool countOnly, const char* undoName,
                   Test test) {
  issues.clear();
  int32_t count = 0;
  for (HostArtHandle art : artSetMembers(set)) {
    int16_t anchors = 0;
    if (!test(art, anchors)) continue;
    if (countOnly) {
      issues.push_back(issueOf(art, anchors));
      ++count;
    } else if (sAIArt->DisposeArt(art) == 0) {
      ++count;
    }
  }
  if (!countOnly && count > 0) pluginbase::setUndoRedoNames(undoName);
  return count;
}

// One path of Remove Redundant Points.
int32_t redundantPointsOfPath(HostArtHandle path, double tolerance, std::vector<HostPathSegment>& s,
                              IssueList& issues, bool countOnly) {
  if (dictionaryHolds(path, "NodecraftDC")) return 0;
  const int16_t n = anchorCountOf(path);
  if (n < 3) return 0;
  s.resize(static_cast<size_t>(n));
  if (!readAll(path, n, s.data())) return 0;
  const bool closed = pluginbase::isClosedPath(path);
  int32_t remaining = n;  // the anchors a closed path keeps
  CheckupIssue issue = issueOf(path, n);
  int32_t found = 0;
  // Walks from the last anchor down, merging anchor e into its predecessor g, so an erased entry
  // does not shift the indices still to come. On an open path the walk ends at 1, since the first
  // anchor has no predecessor; on a closed path anchor 0 is compared with the last one.
  for (int32_t e = n - 1; e >= (closed ? 0 : 1); --e) {
    const int32_t last = countOnly ? n - 1 : remaining - 1;
    const int32_t g = e > 0 ? e - 1 : last;
    if (g == e) break;
    const HostPathSegment& se = s[static_cast<size_t>(e)];
    const HostPathSegment& sg = s[static_cast<size_t>(g)];
    // Being close is not enough: the handles on the segment between the two anchors must both be
    // retracted, or the merge would throw away a small curve.
    if (sAIRealMath->PointClose(&se.p, &sg.p, tolerance) == 0 ||
        sAIRealMath->PointEqual(&se.in, &se.p) == 0 || sAIRealMath->PointEqual(&sg.out, &sg.p) == 0)
      continue;
    // A closed path keeps at least two anchors. With three coincident ones the first merge leaves
    // two, and the next would leave one, so it is skipped.
    if (closed && remaining - 1 < 2) continue;
    --remaining;
    ++found;
    if (countOnly) {
      issue.anchors.push_back(static_cast<int16_t>(e));
      continue;
    }
    int16_t selected = 0;
    static_cast<void>(sAIPath->GetPathSegmentSelected(path, static_cast<int16_t>(g), &selected));
    HostPathSegment merged = sg;
    // The outgoing handle keeps its length and direction but moves with its anchor: an anchor at
    // (10, 0) with its out handle at (15, 0), merged into one at (9, 0), gives an out handle at
    // (14, 0).
    merged.out = {sg.p.h + (se.out.h - se.p.h), sg.p.v + (se.out.v - se.p.v)};
    merged.corner = handlesOpposite(merged.p, merged.in, merged.out) ? 0 : 1;
    // The first anchor of a closed path goes by dropping the last one and writing it first.
    const int32_t drop = e == 0 ? g : e;
    const int32_t at = e == 0 ? 0 : g;
    if (sAIPath->DeletePathSegments(path, static_cast<int16_t>(drop), 1) != 0) continue;
    s.erase(s.begin() + drop);
    s[static_cast<size_t>(at)] = merged;
    static_cast<void>(sAIPath->SetPathSegments(path, static_cast<int16_t>(at), 1, &merged));
    static_cast<void>(sAIPath->SetPathSegmentSelected(path, static_cast<int16_t>(at), selected));
  }
  if (found > 0 && countOnly) issues.push_back(issue);
  return found;
}

}  // namespace

int32_t maxSegmentCount(HostArtSet set) {
  int32_t most = 0;
  for (HostArtHandle art : artSetMembers(set)) most = (std::max)(most, int32_t{anchorCountOf(art)});
  return most;
}

// Walks the anchors and handles from s to e in drawing order and checks each against the chord
// between the two ends, in a frame where that chord runs level to the right. Both indices must be
// valid, with s not above e. Ends that coincide give no chord and are refused.
bool isStraightRun(const HostPathSegment* segments, int32_t s, int32_t e, double tolerance) {
  const HostRealPoint a = segments[s].p, end = segments[e].p;
  const double f = distance(a, end);
  if (!(f > 0)) return false;
  const double g = tolerance * f;
  const bool level = a.v == end.v;
  const bool mirror = level && end.h < a.h;
  struct Frame {
    double along, across;
  };
  const auto map = [&](const HostRealPoint& p) -> Frame {
    // Projects onto the chord and its normal, then adds the start point back. For a start at (0,
    // 0) and an end at (3, 4), f is 5 and the end maps to along (9 + 16) / 5 = 5 and across (-12 +
    // 12) / 5 = 0.
    if (!level) {
      const double dx = p.h - a.h, dy = p.v - a.v;
      const double ex = end.h - a.h, ey = end.v - a.v;
      return {(dx * ex + dy * ey) / f + a.h, (dx * -ey + dy * ex) / f + a.v};
    }
    // A level chord that runs leftwards is given a half turn about its start: with the start at 10
    // and the end at 4, a point at 7 maps to 13 and the chord ends at 16.
    if (mirror) return {2 * a.h - p.h, 2 * a.v - p.v};
    return {p.h, p.v};
  };
  const double chordEnd = level ? (mirror ? 2 * a.h - end.h : end.h) : a.h + f;
  Frame previous = map(a);
  const auto follows = [&](const HostRealPoint& p) {
    const Frame q = map(p);
    if (!(q.along >= previous.along - kSlack) || !(q.along <= chordEnd + kSlack)) return false;
    if (!(std::fabs(q.across - a.v) <= g)) return false;
    // A point equal to the previous one gives atan2(0, 0), which is 0, so retracted handles pass.
    // A step three degrees below the chord comes to about 6.23 after the fold and passes as well.
    double direction = std::atan2(q.across - previous.across, q.along - previous.along);
    if (direction < 0) direction += kTwoPi;
    if (!(direction <= kFiveDegrees || direction >= kThreeFiftyFiveDegrees)) return false;
    previous = q;
    return true;
  };
  // The in handle of the first anchor and the out handle of the last belong to the neighbouring
  // segments, so they play no part.
  for (int32_t i = s; i <= e; ++i) {
    if (i != s && !follows(segments[i].in)) return false;
    if (!follows(segments[i].p)) return false;
    if (i != e && !follows(segments[i].out)) return false;
  }
  return true;
}

int32_t removeStrayPoints(HostArtSet set, IssueList& issues, bool countOnly) {
  return removeEach(
      set, issues, countOnly, "Remove Stray Points", [](HostArtHandle art, int16_t& anchors) {
        if (isPathOrCompound(art) && pluginbase::hasUserAttribute(art, hostart::kClipMask))
          return false;
        // A closed one-anchor path is kept, as the replay keeps it.
        if (isGuideArt(art) || anchorCountOf(art) != 1 || pluginbase::isClosedPath(art) ||
            isMakerTransformArt(art))
          return false;
        anchors = 1;
        return true;
      });
}

int32_t removeUnneededPoints(bool ignoreBlends, double tolerance, HostArtSet set, IssueList& issues,
                             bool countOnly) {
  issues.clear();
  const std::vector<HostArtHandle> paths = artSetMembers(set);
  // Both buffers are sized once for the longest path; the input one holds the copy of the
  // first anchor that closes a closed path.
  const auto most = static_cast<size_t>(maxSegmentCount(set));
  std::vector<HostPathSegment> input(most + 1), kept(most + 1);
  int32_t count = 0;
  for (HostArtHandle path : paths) {
    const int16_t n = anchorCountOf(path);
    if (n < 3 || (ignoreBlends && isInsideBlend(path))) continue;
    const bool closed = pluginbase::isClosedPath(path);
    if (closed && n < 4) continue;
    if (!readAll(path, n, input.data())) continue;
    // The repeated first anchor lets the closing segment be tested like the others. As the walk
    // starts at anchor 0, that anchor is kept even if it lies in the middle of a straight edge.
    if (closed) input[static_cast<size_t>(n)] = input[0];
    const int32_t last = closed ? n : n - 1;
    CheckupIssue issue = issueOf(path, n);
    size_t keptCount = 0;
    int32_t removed = 0;
    for (int32_t o = 0;;) {
      int32_t l = o;
      // Each longer run is tested anew from its start, because its chord differs and anchors that
      // lay close to the shorter chord may be too far from the new one.
      for (int32_t j = o + 1; j <= last && isStraightRun(input.data(), o, j, tolerance); ++j) l = j;
      kept[keptCount++] = input[static_cast<size_t>(o)];
      int32_t next = o + 1;
      // With an open path whose anchors 0 to 3 lie on one line and anchor 4 off it, the first
      // round keeps 0, drops 1 and 2 and goes on from 3. The second keeps 3, and anchor 4 is added
      // after the loop: three kept and two removed.
      if (l - o >= 2) {
        for (int32_t i = o + 1; i < l; ++i) issue.anchors.push_back(static_cast<int16_t>(i));
        removed += l - o - 1;
        next = l;
      }
      if (next >= last) break;
      o = next;
    }
    // On a closed path the last entry is the copy of the first anchor, which is already kept, so
    // it must not be written a second time.
    if (!closed) kept[keptCount++] = input[static_cast<size_t>(last)];
    if (keptCount >= static_cast<size_t>(n)) continue;
    if (countOnly) {
      issues.push_back(issue);
      count += removed;
      continue;
    }
    const auto length = static_cast<int16_t>(keptCount);
    if (sAIPath->SetPathSegmentCount(path, length) == 0 &&
        sAIPath->SetPathSegments(path, 0, length, kept.data()) == 0)
      count += removed;
  }
  if (!countOnly && count > 0) pluginbase::setUndoRedoNames("Remove Unneeded Points");
  return count;
}

int32_t removeRedundantPoints(double tolerance, HostArtSet set, IssueList& issues, bool countOnly) {
  issues.clear();
  std::vector<HostPathSegment> segments;
  int32_t count = 0;
  for (HostArtHandle path : artSetMembers(set)) {
    if (dictionaryHolds(path, "NodecraftDS")) continue;
    count += redundantPointsOfPath(path, tolerance, segments, issues, countOnly);
  }
  if (!countOnly && count > 0) pluginbase::setUndoRedoNames("Remove Redundant Points");
  return count;
}

int32_t closeFilledUnstrokedPaths(HostArtSet set, IssueList& issues, bool countOnly) {
  issues.clear();
  int32_t count = 0;
  for (HostArtHandle path : artSetMembers(set)) {
    int16_t n = 0;
    if (!isCandidateOpenPath(path, n) || !hasPlainTransparency(path, true)) continue;
    const pluginbase::ArtPaint paint = pluginbase::artPaint(path);
    if (!paint.fill && !paint.advanced) continue;
    if (countOnly) {
      issues.push_back(issueOf(path));
      ++count;
    } else if (sAIPath->SetPathClosed(path, 1) == 0) {
      ++count;
    }
  }
  return count;
}

int32_t closeBarelyOpenPaths(double tolerance, double redundantTolerance, HostArtSet set,
                             IssueList& issues, bool countOnly) {
  issues.clear();
  int32_t count = 0;
  for (HostArtHandle path : artSetMembers(set)) {
    int16_t n = 0;
    if (!isCandidateOpenPath(path, n)) continue;
    HostPathSegment first{}, last{};
    if (sAIPath->GetPathSegments(path, 0, 1, &first) != 0 ||
        sAIPath->GetPathSegments(path, static_cast<int16_t>(n - 1), 1, &last) != 0)
      continue;
    const double d = distance(first.p, last.p);
    // The comparison is strict, so a tolerance of 0 closes nothing, not even ends that coincide.
    if (!(tolerance > d)) continue;
    if (countOnly) {
      CheckupIssue issue = issueOf(path, n);
      issue.anchors.push_back(0);
      issue.markers.push_back(first.p);
      issues.push_back(issue);
      ++count;
      continue;
    }
    // An open path does not draw with these two handles, but once it is closed they would bend the
    // joining segment. Retracting them makes that segment straight.
    first.in = first.p;
    last.out = last.p;
    bool written = false;
    // With a tolerance of 1 and a redundant tolerance of 0.1, a gap of 0.5 is bridged by a new
    // straight segment, while a gap of 0.05 merges the two ends.
    if (redundantTolerance > d) {
      // The two ends become one anchor that keeps the last one's incoming handle.
      if (distance(last.in, last.p) > kSlack) first.in = last.in;
      if (distance(first.in, first.p) > kSlack && distance(first.out, first.p) > kSlack)
        first.corner = handlesOpposite(first.p, first.in, first.out) ? 0 : 1;
      written = sAIPath->SetPathSegmentCount(path, static_cast<int16_t>(n - 1)) == 0 &&
                sAIPath->SetPathSegments(path, 0, 1, &first) == 0;
    } else {
      written = sAIPath->SetPathSegments(path, static_cast<int16_t>(n - 1), 1, &last) == 0 &&
                sAIPath->SetPathSegments(path, 0, 1, &first) == 0;
    }
    if (written && sAIPath->SetPathClosed(path, 1) == 0) ++count;
  }
  return count;
}

int32_t removeUnpaintedPaths(HostArtSet set, bool ignoreBlends, IssueList& issues, bool countOnly) {
  return removeEach(set, issues, countOnly, "Remove Unpainted Paths",
                    [ignoreBlends](HostArtHandle art, int16_t&) {
                      if (isPathOrCompound(art)) {
                        // A clipping mask often carries no paint yet still cuts the art it clips,
                        // so it must not be taken for an unpainted leftover.
                        if (pluginbase::hasUserAttribute(art, hostart::kClipMask)) return false;
                        if (pluginbase::artType(pluginbase::artParent(art)) ==
                            qxartkit::arttype::kTextFrame)
                          return false;
                      }
                      if (isGuideArt(art) || (ignoreBlends && isInsideBlend(art))) return false;
                      if (isInsidePluginArt(art) || isTextWrapObject(art)) return false;
                      if (!hasNoVisiblePaint(art) || hasPaintedAncestorGroup(art)) return false;
                      return !isMakerTransformArt(art);
                    });
}

int32_t removeEmptyTextPaths(HostArtSet set, IssueList& issues, bool countOnly) {
  return removeEach(set, issues, countOnly, "Remove Empty Text Paths",
                    [](HostArtHandle art, int16_t&) { return isEmptyTextPath(art); });
}

}  // namespace pathmend
