// The arc's construction, the anchor search of its ends and its joins to existing paths.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "plugin_base/ArtQueries.h"
#include "plugin_base/DialogManagerSeam.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "tracewise/toolbase/PathQueries.h"
#include "tracewise/toolbase/ToolCircle.h"
#include "tracewise/tools/ArcByPoints.h"

namespace tracewise {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2 * std::numbers::pi;
// Two lines whose determinant is below this meet nowhere (the centre is at infinity).
constexpr double kParallelTolerance = 1e-10;
// The sweep above which an arc is cut into four pieces (three halves of pi).
constexpr double kThreeQuarterTurn = 4.71238898038469;
// A distance that stands for "not a candidate" (an anchor outside the document).
constexpr double kNoDistance = 999999;
// Also below the int16_t maximum of 32767, so a count that has passed tooMany survives the cast in
// writePath.
constexpr int32_t kMaxAnchors = 32000;

bool same(const HostRealPoint& a, const HostRealPoint& b) { return a.h == b.h && a.v == b.v; }

// buildArc subtracts such angles and wraps the result again; its sweep arithmetic needs wrapAngle
// to give values from zero up to a full turn.
double angleTo(const HostRealPoint& from, const HostRealPoint& to) {
  return wrapAngle(std::atan2(to.v - from.v, to.h - from.h));
}

// A straight cubic with its handles at the thirds: from (0,0) to (9,0) they lie at (3,0) and
// (6,0). The two outer handles sit on their anchors, so the line can later be joined like an arc.
void straightLine(const HostRealPoint& s, const HostRealPoint& e,
                  std::vector<HostPathSegment>& out) {
  const HostRealPoint d{e.h - s.h, e.v - s.v};
  out.push_back({s, s, {s.h + d.h / 3, s.v + d.v / 3}, 1});
  out.push_back({e, {s.h + 2 * d.h / 3, s.v + 2 * d.v / 3}, e, 1});
}

// The anchor at `angle` about the centre with handles h long (signed: + leaves clockwise).
HostPathSegment arcAnchor(const HostRealPoint& c, double r, double h, double angle) {
  // The template anchor is at (0, r), that is at 90 degrees, so the turn is the wanted angle less
  // a quarter turn. For angle 0 the anchor lands at (r, 0) from the centre.
  const double t = angle - kPi / 2, k = std::cos(t), s = std::sin(t);
  auto turned = [&](double x, double y) {  // (x, y) relative to the centre, turned by t
    return HostRealPoint{c.h + x * k - y * s, c.v + x * s + y * k};
  };
  return {turned(0, r), turned(-h, r), turned(h, r), 0};
}

std::vector<HostPathSegment> readPath(HostArtHandle path) {
  std::vector<HostPathSegment> s;
  appendPathSegments(path, s);
  return s;
}

// The count is set before the segments so that the path has room for all n of them. Either call
// failing gives false.
bool writePath(HostArtHandle path, const std::vector<HostPathSegment>& s) {
  const auto n = static_cast<int16_t>(s.size());
  return sAIPath->SetPathSegmentCount(path, n) == 0 &&
         sAIPath->SetPathSegments(path, 0, n, s.data()) == 0;
}

// Shows the alert itself, so callers just return false. joinArc asks before it changes a path,
// which leaves the artwork as it was on refusal; exactly 32000 anchors still pass.
bool tooMany(int32_t count) {
  if (count <= kMaxAnchors) return false;
  pbdm::errorAlert(kArcTooManyPoints);
  return true;
}

void selectPath(HostArtHandle path) {
  sAIArt->SetArtUserAttr(path, hostart::kSelected, hostart::kSelected);
}

// A failed query counts as "not a candidate", as do closed paths, single anchors and degenerate
// paths.
bool isOpenCandidate(HostArtHandle path) {
  HostBool closed = 0;
  if (pluginbase::isClosedPath(path) || sAIPath->GetPathClosed(path, &closed) != 0 || closed)
    return false;
  int16_t n = 0;
  return sAIPath->GetPathSegmentCount(path, &n) == 0 && n >= 2 && !pathIsDegenerate(path);
}

// The nearest qualifying anchor of the set within the tolerance (an earlier one wins a tie).
bool nearestOpenPathAnchor(HostArtSet set, size_t count, double tolerance,
                           const HostRealPoint& point, const HostRealRect& board, bool haveBoard,
                           ArcHit& hit) {
  double best = kNoDistance;
  bool found = false;
  // The minimum and maximum make the test independent of which way the vertical axis runs. Without
  // artboard bounds every point counts as inside.
  auto inBoard = [&](const HostRealPoint& q) {
    return !haveBoard || (q.h >= (std::min)(board.left, board.right) &&
                          q.h <= (std::max)(board.left, board.right) &&
                          q.v >= (std::min)(board.top, board.bottom) &&
                          q.v <= (std::max)(board.top, board.bottom));
  };
  for (size_t i = 0; i < count; ++i) {
    HostArtHandle path = nullptr;
    if (sAIArtSet->IndexArtSet(set, i, &path) != 0 || path == nullptr) continue;
    if (!isOpenCandidate(path)) continue;
    HostRealRect b{};
    if (sAIArt->GetArtBounds(path, &b) != 0) continue;
    // A cheap rejection by the bounds, widened by the tolerance, before the segments are read.
    if (point.h < (std::min)(b.left, b.right) - tolerance ||
        point.h > (std::max)(b.left, b.right) + tolerance ||
        point.v < (std::min)(b.top, b.bottom) - tolerance ||
        point.v > (std::max)(b.top, b.bottom) + tolerance)
      continue;
    const std::vector<HostPathSegment> s = readPath(path);
    const auto n = static_cast<int16_t>(s.size());
    for (int16_t j = 0; j < n; ++j) {
      const HostRealPoint q = s[static_cast<size_t>(j)].p;
      // An anchor outside the artboards gets the same distance that `best` starts with, so the
      // strict comparison below can never choose it.
      const double d = inBoard(q) ? std::hypot(q.h - point.h, q.v - point.v) : kNoDistance;
      if (d < tolerance && d < best) {
        hit = {path, n, j == 0, j == n - 1, j, q};
        best = d;
        found = true;
      }
    }
  }
  return found;
}

}  // namespace

// Finds the circle first, then the direction of travel, then cuts the sweep into cubic pieces. An
// empty `segments` is a valid result and means that there is nothing to draw. With `direction`
// set, C gives the tangent at one end (B if `secondEnd`, else A) and need not lie on the arc.
ArcShape buildArc(const ArcInput& in) {
  ArcShape r;
  const HostRealPoint &A = in.a, &B = in.b, &C = in.c;
  double delta = 0;
  // With C on an end there is neither a third point nor a tangent direction, so the shape falls
  // back to a line.
  bool straight = same(C, A) || same(C, B);
  if (!straight) {
    ToolCircle circle;
    if (!in.direction) {
      setThreePointCircle(circle, A, B, C);
    } else {
      // The centre is where the normal to the tangent at P0 crosses the perpendicular bisector of
      // AB. For A (0,0), B (2,0) and C (0,1): d1 is (-1,0), d2 is (0,1), det is -1 and t is -1,
      // which puts the centre at (1,0) with radius 1.
      const HostRealPoint P0 = in.secondEnd ? B : A, P1 = in.secondEnd ? A : B;
      const HostRealPoint M{(A.h + B.h) / 2, (A.v + B.v) / 2};
      // Line 1 through P0 along d1, line 2 through M along d2.
      const HostRealPoint d1{-(C.v - P0.v), C.h - P0.h}, d2{-(P1.v - M.v), P1.h - M.h};
      const double det = d1.h * d2.v - d1.v * d2.h;
      if (std::fabs(det) < kParallelTolerance) {
        // A negative radius is the signal for "no circle" that is tested further down.
        circle.radius = -1;
      } else {
        const double t = ((M.h - P0.h) * d2.v - (M.v - P0.v) * d2.h) / det;
        circle.centre = {P0.h + t * d1.h, P0.v + t * d1.v};
        circle.radius = std::hypot(P0.h - circle.centre.h, P0.v - circle.centre.v);
      }
      // The angle between the chord and the tangent, measured in opposite senses at the two ends
      // so that mirrored input gives the same delta. Beyond a quarter turn either way, C points
      // away from the other end and the arc takes the long way round.
      delta = in.secondEnd ? wrapAngle(angleTo(B, A) - angleTo(B, C))
                           : wrapAngle(angleTo(A, C) - angleTo(A, B));
      r.longWay = delta > kPi / 2 && delta <= 3 * kPi / 2;
    }
    r.centre = circle.centre;
    r.radius = circle.radius;
    if (circle.radius < 0) {
      straight = true;
      if (!in.direction) {
        // Collinear: straight when C lies between the ends, nothing otherwise.
        const double ab2 = (B.h - A.h) * (B.h - A.h) + (B.v - A.v) * (B.v - A.v);
        // Position of C projected on AB: 0.5 is the middle and gives a line, 2 lies beyond B and
        // gives nothing. Should A equal B here, 0/0 fails both comparisons and the negation again
        // gives nothing.
        const double t = ((C.h - A.h) * (B.h - A.h) + (C.v - A.v) * (B.v - A.v)) / ab2;
        r.longWay = !(t > 0 && t < 1);
      }
    }
  } else {
    r.longWay = false;
  }
  r.straight = straight;
  if (straight) {
    // When the long way round has no finite circle, `segments` stays empty.
    if (!r.longWay) {
      r.radius = -1;
      if (in.direction && same(C, A)) straightLine(B, A, r.segments);
      else straightLine(A, B, r.segments);
    }
    return r;
  }
  // With a tangent at the second end the arc is built from B to A, so a caller must not assume
  // that the first segment lies at A.
  const HostRealPoint S = in.direction && in.secondEnd ? B : A;
  const HostRealPoint E = in.direction && in.secondEnd ? A : B;
  const HostRealPoint& o = r.centre;
  const double aS = angleTo(o, S), aE = angleTo(o, E);
  // The clockwise turn from S to E; the counter-clockwise one is the rest of the full turn.
  const double sigma = wrapAngle(aS - aE);
  bool clockwise = false;
  // Through three points, the arc runs clockwise if that way meets C before E: with S at 180, C at
  // 90 and E at 0 degrees, 180 exceeds 90. With a direction, a delta up to half a turn means that
  // C lies left of the chord at A, so the arc must bend back clockwise; at B the sense is
  // mirrored.
  if (!in.direction) clockwise = sigma > wrapAngle(aS - angleTo(o, C));
  else clockwise = (delta <= kPi) != in.secondEnd;
  const double sign = clockwise ? 1 : -1;
  const double sweep = clockwise ? sigma : kTwoPi - sigma;
  if (!in.direction) r.longWay = sweep > kPi;
  // A long arc of too large a radius is given up: centre, radius and longWay are filled in, but no
  // segments.
  if (r.radius >= kMaxLongArcRadius && r.longWay) return r;
  // Pieces of at most a quarter turn, since one cubic follows a longer arc poorly. A sweep of 200
  // degrees gives three pieces and therefore four anchors.
  const int n = sweep <= kPi / 2 ? 1 : sweep <= kPi ? 2 : sweep <= kThreeQuarterTurn ? 3 : 4;
  const double beta = sweep / n;
  // The usual handle length for a circular piece, equal to 4/3 tan(beta/4) times the radius; for a
  // quarter turn about 0.5523 of the radius. A negative sign swaps the sides of both handles for
  // counter-clockwise travel.
  const double h = 4.0 / 3 * (1 - std::cos(beta / 2)) / std::sin(beta / 2) * r.radius * sign;
  for (int k = 0; k <= n; ++k)
    r.segments.push_back(arcAnchor(o, r.radius, h, clockwise ? aS - k * beta : aS + k * beta));
  // The arc's own ends are exactly the picked points.
  r.segments.front().p = S;
  r.segments.back().p = E;
  return r;
}

// Swapping the handles is as necessary as reversing the order, because the incoming side of an
// anchor becomes its outgoing one.
void reverseSegments(std::vector<HostPathSegment>& segments) {
  std::reverse(segments.begin(), segments.end());
  for (HostPathSegment& s : segments) std::swap(s.in, s.out);
}

// Selected paths are searched first, and a hit among them wins even if another visible path has a
// nearer anchor. On failure `hit` is left empty, so callers may test `hit.path` instead of the
// result.
bool findArcAnchorHit(const HostRealPoint& point, double tolerance, ArcHit& hit) {
  hit = {};
  HostRealRect board{};
  const bool haveBoard =
      sAIDocument != nullptr && sAIDocument->GetDocumentMaxArtboardBounds(&board) == 0;
  for (int pass = 0; pass < 2; ++pass) {
    HostArtSet set = nullptr;
    size_t count = 0;
    if (pass == 0) pluginbase::getSelectedPathArtSet(set, count);
    else pluginbase::collectVisiblePaths(set, count);
    const bool found = set != nullptr &&
                       nearestOpenPathAnchor(set, count, tolerance, point, board, haveBoard, hit);
    // Disposed of on success and failure alike; the hit holds copies and a path handle, nothing
    // that refers to the set.
    if (set != nullptr) sAIArtSet->DisposeArtSet(&set);
    if (found) return true;
  }
  hit = {};
  return false;
}

// Looks up the paths under the arc's two ends and then closes one path, replaces a segment,
// extends one path or merges two. The arc is taken by value because it may have to be reversed.
// The lookup needs near-exact positions, which buildArc supplies by writing the picked points over
// the computed end anchors. True is returned only after the result is written and selected.
bool joinArc(std::vector<HostPathSegment> arc, bool replaceSegments) {
  if (arc.size() < 2 || sAIPath == nullptr) return false;
  ArcHit start, end;
  findArcAnchorHit(arc.front().p, kExactAnchorTolerance, start);
  findArcAnchorHit(arc.back().p, kExactAnchorTolerance, end);
  auto atEnd = [](const ArcHit& h) { return h.isFirst || h.isLast; };
  // If one arc end meets an end of a path and the other an inner anchor of a different path, the
  // inner hit is dropped and the join goes on with one path.
  if (start.path != nullptr && end.path != nullptr && start.path != end.path &&
      atEnd(start) != atEnd(end)) {
    if (atEnd(start)) end = {};
    else start = {};
  }
  if (start.path == nullptr && end.path == nullptr) return false;
  const auto n = static_cast<int32_t>(arc.size());
  // The arc's anchors without its two ends, which coincide with anchors the paths already have.
  const int32_t t = n - 2;
  auto inner = [&arc]() { return std::vector<HostPathSegment>(arc.begin() + 1, arc.end() - 1); };
  HostArtHandle joined = nullptr;
  if (start.path != nullptr && start.path == end.path) {
    HostArtHandle path = start.path;
    std::vector<HostPathSegment> s = readPath(path);
    const auto c = static_cast<int32_t>(s.size());
    const bool ends = (start.isFirst && end.isLast) || (start.isLast && end.isFirst);
    if (ends) {
      if (tooMany(c + t)) return false;
      // The closing piece has to run from the path's last anchor to its first. A path of 4 anchors
      // and an arc of 3 give a closed path of 5.
      if (start.isFirst) reverseSegments(arc);
      s.front().in = arc.back().in;
      smoothOrCornerAnchor(s.front(), false);
      s.back().out = arc.front().out;
      smoothOrCornerAnchor(s.back(), true);
      const std::vector<HostPathSegment> mid = inner();
      s.insert(s.end(), mid.begin(), mid.end());
      if (!writePath(path, s) || sAIPath->SetPathClosed(path, 1) != 0) return false;
    } else {
      const int32_t i = start.index, j = end.index;
      const bool neighbours =
          std::abs(i - j) == 1 || ((std::min)(i, j) == 0 && (std::max)(i, j) == c - 1);
      // An arc between other anchors of one path needs the replace option and adjacent anchors.
      // Both arc ends on the same anchor fail here too, as their index difference is 0.
      if (!replaceSegments || !neighbours) return false;
      if (tooMany(c + t)) return false;
      int32_t from = i, to = j;
      // The arc is turned to follow the path's order: for a start at 3 and an end at 2 it is
      // reversed, giving from 2 and to 3.
      if (i == j + 1 || (i == 0 && j == c - 1)) {
        reverseSegments(arc);
        std::swap(from, to);
      }
      HostPathSegment first = arc.front(), last = arc.back();
      // The handles facing away from the replaced segment are kept, so the neighbouring segments
      // do not change shape. Both anchors become corners, as the arc may meet those segments at
      // any angle.
      first.in = s[static_cast<size_t>(from)].in;
      first.corner = 1;
      last.out = s[static_cast<size_t>(to)].out;
      last.corner = 1;
      s[static_cast<size_t>(from)] = first;
      s[static_cast<size_t>(to)] = last;
      const std::vector<HostPathSegment> mid = inner();
      const size_t at = to == 0 ? s.size() : static_cast<size_t>(from) + 1;
      // Done after both end anchors are stored, because the insertion shifts the index of `to`.
      s.insert(s.begin() + static_cast<std::ptrdiff_t>(at), mid.begin(), mid.end());
      if (!writePath(path, s)) return false;
    }
    joined = path;
  } else if (start.path == nullptr || end.path == nullptr) {
    const ArcHit& hit = start.path != nullptr ? start : end;
    if (!atEnd(hit)) return false;
    std::vector<HostPathSegment> s = readPath(hit.path);
    // The shared anchor counts once: 4 path anchors and 3 arc anchors make 6.
    if (tooMany(static_cast<int32_t>(s.size()) + n - 1)) return false;
    const bool isStart = start.path != nullptr;
    // The arc is turned so that it leaves the path's last anchor or arrives at its first.
    const bool atFirst = hit.isFirst;
    if (isStart == atFirst) reverseSegments(arc);
    if (atFirst) {
      // The path keeps its own anchor at the junction and takes over just the arc's handle; that
      // is why the arc's matching anchor is left out of the insertion.
      s.front().in = arc.back().in;
      smoothOrCornerAnchor(s.front(), false);
      s.insert(s.begin(), arc.begin(), arc.end() - 1);
    } else {
      s.back().out = arc.front().out;
      smoothOrCornerAnchor(s.back(), true);
      s.insert(s.end(), arc.begin() + 1, arc.end());
    }
    if (!writePath(hit.path, s)) return false;
    joined = hit.path;
  } else {
    if (!atEnd(start) || !atEnd(end)) return false;
    const int32_t c1 = start.count, c2 = end.count;
    if (tooMany(c1 + c2 + t)) return false;
    HostArtHandle h1 = start.path, h2 = end.path;
    bool startFirst = start.isFirst, endFirst = end.isFirst;
    // The merge needs H1's last anchor at the arc's start and H2's first at its end. Two first or
    // two last anchors are settled by reversing one path; a first and a last need no reversal,
    // only the exchange below.
    if (startFirst && endFirst) {
      sAIPath->ReversePathSegments(h1);
      startFirst = false;
    } else if (!startFirst && !endFirst) {
      sAIPath->ReversePathSegments(h2);
      endFirst = true;
    }
    if (startFirst) {
      // H1's first anchor meets the arc's start: run the arc from H2's last to H1's first.
      reverseSegments(arc);
      std::swap(h1, h2);
    }
    // Read after any reversal, which changes the order in the host's path.
    std::vector<HostPathSegment> s1 = readPath(h1), s2 = readPath(h2);
    if (s1.empty() || s2.empty()) return false;
    s1.back().out = arc.front().out;
    smoothOrCornerAnchor(s1.back(), true);
    s2.front().in = arc.back().in;
    smoothOrCornerAnchor(s2.front(), false);
    const std::vector<HostPathSegment> mid = inner();
    s1.insert(s1.end(), mid.begin(), mid.end());
    s1.insert(s1.end(), s2.begin(), s2.end());
    if (!writePath(h1, s1)) return false;
    // H2 goes only once H1 holds the anchors of both; a failed write returns earlier and leaves H2
    // in the document.
    sAIArt->DisposeArt(h2);
    joined = h1;
  }
  selectPath(joined);
  return true;
}

}  // namespace tracewise
