// Outlines compared as translated copies, the nearest anchor not yet taken, and the closed
// members of compound paths.
#include <cmath>
#include <vector>

#include "pathmend/text/TextOperations.h"
#include "plugin_base/ProductSuites.h"

namespace pathmend {

namespace {

// Compares outlines point by point, picks the nearest unused anchor and gathers the closed paths
// of compound art. The shape test reads both arts into lists of contours, takes the shift from
// their first anchors and holds every other point to it. The other two functions work
// independently of it.
constexpr double kShiftTolerance = 0.006;

// A failed read and a path without segments both come back as an empty list.
std::vector<HostPathSegment> segmentsOf(HostArtHandle path) {
  int16_t n = 0;
  if (sAIPath == nullptr || sAIPath->GetPathSegmentCount(path, &n) != 0 || n <= 0) return {};
  std::vector<HostPathSegment> s(static_cast<size_t>(n));
  if (sAIPath->GetPathSegments(path, 0, n, s.data()) != 0) return {};
  return s;
}

int16_t typeOf(HostArtHandle art) {
  int16_t type = 0;
  if (sAIArt->GetArtType(art, &type) != 0) return 0;
  return type;
}

// The contours: a compound path's member paths, or the path itself.
std::vector<std::vector<HostPathSegment>> contoursOf(HostArtHandle art) {
  std::vector<std::vector<HostPathSegment>> out;
  if (typeOf(art) != hostart::kCompoundPath) {
    // A failed read still adds one empty contour here, which is why sameShapeShifted tests the
    // first contour as well as the count.
    out.push_back(segmentsOf(art));
    return out;
  }
  HostArtHandle child = nullptr;
  for (sAIArt->GetArtFirstChild(art, &child); child != nullptr;) {
    if (typeOf(child) == hostart::kPath) out.push_back(segmentsOf(child));
    HostArtHandle next = nullptr;
    if (sAIArt->GetArtSibling(child, &next) != 0) break;
    child = next;
  }
  return out;
}

// The shift is taken off b first, so a gap of up to 0.006 between the points passes.
bool within(HostRealPoint a, HostRealPoint b, HostRealPoint offset) {
  return std::hypot(b.h - offset.h - a.h, b.v - offset.v - a.v) <= kShiftTolerance;
}

}  // namespace

bool sameShapeShifted(HostArtHandle a, HostArtHandle b, HostRealPoint& offset) {
  if (a == nullptr || b == nullptr || sAIArt == nullptr) return false;
  if ((typeOf(a) == hostart::kCompoundPath) != (typeOf(b) == hostart::kCompoundPath)) return false;
  const auto ca = contoursOf(a), cb = contoursOf(b);
  if (ca.size() != cb.size() || ca.empty() || ca[0].empty() || cb[0].empty()) return false;
  // First anchors at (10, 20) and (110, 20) give an offset of (100, 0), so a point at (30, 40)
  // must reappear at (130, 40). The offset is already written when a later mismatch returns false.
  offset = {cb[0][0].p.h - ca[0][0].p.h, cb[0][0].p.v - ca[0][0].p.v};
  for (size_t k = 0; k < ca.size(); ++k) {
    if (ca[k].size() != cb[k].size()) return false;
    // Contours and segments are paired by index; the same outline begun at another anchor does not
    // match.
    for (size_t i = 0; i < ca[k].size(); ++i) {
      const HostPathSegment &s = ca[k][i], &t = cb[k][i];
      if (s.corner != t.corner || !within(s.p, t.p, offset) || !within(s.in, t.in, offset) ||
          !within(s.out, t.out, offset))
        return false;
    }
  }
  return true;
}

int32_t nearestFreeAnchor(HostRealPoint target, const HostPathSegment* segments, int32_t count,
                          const std::vector<int32_t>& taken) {
  int32_t best = 0;
  double bestDistance = INFINITY;
  for (int32_t i = 0; i < count; ++i) {
    const HostRealPoint p = segments[i].p;
    bool onTaken = false;
    // Positions are compared, not indices: if anchors 0 and 3 coincide and 0 is taken, 3 is passed
    // over too. Indices outside the array are ignored.
    for (int32_t t : taken)
      if (t >= 0 && t < count && segments[t].p.h == p.h && segments[t].p.v == p.v) onTaken = true;
    if (onTaken) continue;
    const double d = (p.h - target.h) * (p.h - target.h) + (p.v - target.v) * (p.v - target.v);
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  // Index 0 also comes back when there are no anchors or none is free.
  return best;
}

bool collectCompoundMembers(HostArtHandle art, std::vector<SubpathEntry>& out) {
  bool allClosed = true;
  std::vector<HostArtHandle> stack{art};
  while (!stack.empty()) {
    HostArtHandle a = stack.back();
    stack.pop_back();
    HostArtHandle child = nullptr;
    if (sAIArt->GetArtFirstChild(a, &child) == 0 && child != nullptr) {
      while (child != nullptr) {
        // The last child pushed is the first popped, so members reach `out` in reverse sibling
        // order.
        stack.push_back(child);
        HostArtHandle next = nullptr;
        if (sAIArt->GetArtSibling(child, &next) != 0) break;
        child = next;
      }
      continue;
    }
    int32_t attr = 0;
    if (typeOf(a) != hostart::kPath ||
        sAIArt->GetArtUserAttr(a, hostart::kPartOfCompound, &attr) != 0 || attr == 0)
      continue;
    // A query that leaves this at 0 makes the path count as open.
    HostBool closed = 0;
    sAIPath->GetPathClosed(a, &closed);
    if (!closed) {
      // An open member only turns the result false; the walk goes on collecting the closed ones.
      allClosed = false;
      continue;
    }
    int16_t n = 0;
    sAIPath->GetPathSegmentCount(a, &n);
    out.push_back({a, n, 0, false, {}});
  }
  return allClosed;
}

}  // namespace pathmend
