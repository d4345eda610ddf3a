// Segment lists and the path comparisons built on them.
#include "pathmend/cleanup/PathSegments.h"

#include <algorithm>
#include <cmath>

#include "pathmend/cleanup/ArtTests.h"
#include "pathmend/helpers/Routines.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/ProductSuites.h"

namespace pathmend {

namespace {

// Reads and writes path segments as flat records and tells whether two paths have the same shape.
// The comparisons build on readPathSegments, except checkRejoinEndpoint, which reads the host's
// segments one at a time. Handles are absolute positions, so a point without handles has both of
// them exactly on its anchor. The host counts segments in an int16_t, which limits what can be
// written back.
constexpr double kSamePointDistance = 1e-6;
// Compared with squared distances, so points less than 0.001 apart count as one position.
constexpr double kSamePositionSquared = 1e-6;

double distance(double ax, double ay, double bx, double by) { return std::hypot(ax - bx, ay - by); }

double squaredDistance(HostRealPoint a, HostRealPoint b) {
  const double dx = a.h - b.h, dy = a.v - b.v;
  return dx * dx + dy * dy;
}

// Zero stands for an empty path, a failed read and a missing suite alike. A count above zero
// therefore proves that sAIPath is set, and callers use it without a check of their own.
int16_t segmentCount(HostArtHandle path) {
  int16_t n = 0;
  if (sAIPath == nullptr || sAIPath->GetPathSegmentCount(path, &n) != 0) return 0;
  return n;
}

}  // namespace

SegmentRecord toSegmentRecord(const HostPathSegment& s) {
  return {s.p.h, s.p.v, s.in.h, s.in.v, s.out.h, s.out.v, s.corner != 0};
}

// The corner flag comes back as 1 or 0, whatever non-zero value the host first gave.
HostPathSegment toHostSegment(const SegmentRecord& r) {
  return {{r.x, r.y}, {r.inX, r.inY}, {r.outX, r.outY}, static_cast<uint8_t>(r.corner ? 1 : 0)};
}

// Appends to list without clearing it, and adds nothing when the read fails. Reversing happens on
// the host's segments, before they are converted.
void readPathSegments(HostArtHandle path, std::vector<SegmentRecord>& list, bool reverse) {
  const int16_t n = segmentCount(path);
  if (n <= 0) return;
  std::vector<HostPathSegment> buffer(static_cast<size_t>(n));
  if (sAIPath->GetPathSegments(path, 0, n, buffer.data()) != 0) return;
  if (reverse) reverseSegments(buffer);
  for (const HostPathSegment& s : buffer) list.push_back(toSegmentRecord(s));
}

// An empty list disposes the path, so after Disposed the caller must not use the handle again.
WriteResult writePathSegments(HostArtHandle path, const std::vector<SegmentRecord>& list) {
  if (list.empty()) {
    return sAIArt != nullptr && sAIArt->DisposeArt(path) == 0 ? WriteResult::Disposed
                                                              : WriteResult::HostFailed;
  }
  // A longer list cannot be counted by the host: cutting the count would drop segments.
  if (list.size() > static_cast<size_t>(kMaxPathSegments)) return WriteResult::TooManySegments;
  if (sAIPath == nullptr) return WriteResult::HostFailed;
  std::vector<HostPathSegment> buffer;
  buffer.reserve(list.size());
  for (const SegmentRecord& r : list) buffer.push_back(toHostSegment(r));
  const auto n = static_cast<int16_t>(buffer.size());
  // The count is set first so that the path has room for the n segments written next.
  if (sAIPath->SetPathSegmentCount(path, n) != 0 ||
      sAIPath->SetPathSegments(path, 0, n, buffer.data()) != 0)
    return WriteResult::HostFailed;
  return WriteResult::Written;
}

// Reads b backwards and compares it with a point by point: a through 1, 2, 3 matches b through 3,
// 2, 1. Anchors and both handles must agree; corner flags are not compared.
bool isReversedPathCopy(HostArtHandle a, HostArtHandle b) {
  if (segmentCount(a) != segmentCount(b)) return false;
  std::vector<SegmentRecord> forwards, backwards;
  readPathSegments(a, forwards, false);
  readPathSegments(b, backwards, true);
  // The counts agreed above, but a read that failed leaves its list empty, so the sizes are
  // compared again before indexing.
  if (forwards.size() != backwards.size()) return false;
  for (size_t i = 0; i < forwards.size(); ++i) {
    const SegmentRecord& p = forwards[i];
    const SegmentRecord& q = backwards[i];
    if (distance(p.x, p.y, q.x, q.y) > kSamePointDistance ||
        distance(p.inX, p.inY, q.inX, q.inY) > kSamePointDistance ||
        distance(p.outX, p.outY, q.outX, q.outY) > kSamePointDistance)
      return false;
  }
  return true;
}

// The host's own comparison covers paths running the same way; what follows looks for copies drawn
// in the opposite direction.
bool artsHaveSameGeometry(HostArtHandle a, HostArtHandle b) {
  if (sAIArt != nullptr && sAIArt->ArtsHaveEqualPaths(a, b) != 0) return true;
  const int16_t type = pluginbase::artType(a);
  if (type != pluginbase::artType(b)) return false;
  if (type == hostart::kPath) return isReversedPathCopy(a, b);
  std::vector<HostArtHandle> membersA, membersB;
  collectCompoundMemberPaths(a, membersA);
  collectCompoundMemberPaths(b, membersB);
  if (membersA.size() != membersB.size()) return false;
  // Members are paired by position, and every pair must be a reversed copy.
  for (size_t i = 0; i < membersA.size(); ++i)
    if (!isReversedPathCopy(membersA[i], membersB[i])) return false;
  return true;
}

// True when the path has no handles and its points lie at exactly two positions, returned in first
// and second. Points (0,0), (10,0), (0,0) give true: the second point becomes second, the third
// falls back onto first. openTwoPoint is then false because there are three segments. It is left
// unset when the function gives up early.
bool checkRejoinEndpoint(HostArtHandle path, HostRealPoint& first, HostRealPoint& second,
                         bool& openTwoPoint) {
  const int16_t n = segmentCount(path);
  if (n <= 1) return false;
  HostPathSegment s{};
  if (sAIPath->GetPathSegments(path, 0, 1, &s) != 0 || !segmentHasNoHandles(s)) return false;
  first = s.p;
  bool haveSecond = false, third = false;
  for (int16_t i = 1; i < n && !third; ++i) {
    if (sAIPath->GetPathSegments(path, i, 1, &s) != 0 || !segmentHasNoHandles(s)) return false;
    // A point on the first position adds nothing new, however often the path returns to it.
    if (squaredDistance(s.p, first) < kSamePositionSquared) continue;
    if (!haveSecond) {
      second = s.p;
      haveSecond = true;
    } else if (squaredDistance(s.p, second) >= kSamePositionSquared) {
      third = true;
    }
  }
  HostBool closed = 0;
  sAIPath->GetPathClosed(path, &closed);
  openTwoPoint = n == 2 && closed == 0;
  return haveSecond && !third;
}

// Paths must agree in segment count and in being open or closed, then in every coordinate within
// the tolerance. Both are read in their own direction, so a reversed copy does not match here.
bool pathsMatchWithin(HostArtHandle a, HostArtHandle b) {
  constexpr double kTolerance = 0.002;
  HostBool closedA = 0, closedB = 0;
  if (sAIPath == nullptr || segmentCount(a) != segmentCount(b) ||
      sAIPath->GetPathClosed(a, &closedA) != 0 || sAIPath->GetPathClosed(b, &closedB) != 0 ||
      (closedA != 0) != (closedB != 0))
    return false;
  std::vector<SegmentRecord> listA, listB;
  readPathSegments(a, listA, false);
  readPathSegments(b, listB, false);
  if (segmentListsMatch(listA, listB, kTolerance)) return true;
  // Only a closed path may start at any of its points; an open one has a fixed start, so its first
  // comparison decides.
  if (closedA == 0 || listA.size() < 2) return false;
  for (size_t turn = 1; turn < listA.size(); ++turn) {
    // Moves the start on by one point: A, B, C becomes B, C, A, then C, A, B. One turn fewer than
    // there are points is enough, as the next would bring back the order already tried.
    std::rotate(listA.begin(), listA.begin() + 1, listA.end());
    if (segmentListsMatch(listA, listB, kTolerance)) return true;
  }
  return false;
}

// Compares exactly, without a tolerance, so even a tiny handle counts as one.
bool segmentHasNoHandles(const HostPathSegment& s) {
  return s.in.h == s.p.h && s.in.v == s.p.v && s.out.h == s.p.h && s.out.v == s.p.v;
}

// The tolerance applies to each coordinate by itself and includes the limit, so with 0.002 a point
// may be off by that much in both x and y. Corner flags are not compared.
bool segmentListsMatch(const std::vector<SegmentRecord>& a, const std::vector<SegmentRecord>& b,
                       double tolerance) {
  if (a.size() != b.size()) return false;
  auto within = [tolerance](double u, double v) { return std::fabs(u - v) <= tolerance; };
  for (size_t i = 0; i < a.size(); ++i) {
    const SegmentRecord& p = a[i];
    const SegmentRecord& q = b[i];
    if (!within(p.x, q.x) || !within(p.y, q.y) || !within(p.inX, q.inX) || !within(p.inY, q.inY) ||
        !within(p.outX, q.outX) || !within(p.outY, q.outY))
      return false;
  }
  return true;
}

// The vertical axis grows upwards, so top is the largest v. A curve never leaves the hull of its
// control points, so the box encloses it but can be larger than the curve itself.
void bezierControlBounds(const HostRealBezier& c, HostRealRect& bounds) {
  bounds.left = (std::min)({c.p0.h, c.p1.h, c.p2.h, c.p3.h});
  bounds.right = (std::max)({c.p0.h, c.p1.h, c.p2.h, c.p3.h});
  bounds.top = (std::max)({c.p0.v, c.p1.v, c.p2.v, c.p3.v});
  bounds.bottom = (std::min)({c.p0.v, c.p1.v, c.p2.v, c.p3.v});
}

// Only an open guide path of two segments is measured from its control points. All other art, and
// such a guide when a read fails, gets the host's bounds, so a true result means that bounds is
// filled, not that the art is a line.
bool readStraightLinePath(HostArtHandle art, HostRealRect& bounds) {
  if (sAIPath != nullptr && pluginbase::artType(art) == hostart::kPath && isGuideArt(art)) {
    HostBool closed = 0;
    int16_t count = 0;
    HostPathSegment s[2]{};
    if (sAIPath->GetPathClosed(art, &closed) == 0 && closed == 0 &&
        sAIPath->GetPathSegmentCount(art, &count) == 0 && count == 2 &&
        sAIPath->GetPathSegments(art, 0, 2, s) == 0) {
      // Anchor, outgoing handle, incoming handle and anchor, in this order, are the four control
      // points of the single curve between the two segments.
      bezierControlBounds(HostRealBezier{s[0].p, s[0].out, s[1].in, s[1].p}, bounds);
      return true;
    }
  }
  return sAIArt != nullptr && sAIArt->GetArtBounds(art, &bounds) == 0;
}

}  // namespace pathmend
