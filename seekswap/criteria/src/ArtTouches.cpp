// The touch test of art against a rectangle: boxes first, curves flattened only where a
// piece's box straddles the rectangle.
#include "seekswap/criteria/ArtTouches.h"

#include <algorithm>
#include <cmath>

#include "host/PaintSuites.h"
#include "host/TextEngineSuites.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/artkit/ArtWalks.h"
#include "products/shared/artkit/BezierGeometry.h"
#include "products/shared/artkit/Outlines.h"
#include "seekswap/SeekswapSuites.h"

namespace seekswap {

namespace {

// The flattening of the touch test: 0.01 points of flatness is far below a pixel at any
// zoom that shows a whole artboard, and ten halvings bound the work of a long curve.
constexpr double kTouchFlatness = 0.01;
// Each level halves the range, so one segment yields at most 1024 chords (2 to the tenth).
constexpr int kTouchDepth = 10;
// A chord narrower than this is taken as vertical: its own two y values are used.
constexpr double kVerticalChord = 1e-8;

// The vertical axis grows upwards, so top is the larger value. Points on the border count as
// inside.
bool inside(HostRealPoint p, const HostRealRect& r) {
  return r.left <= p.h && p.h <= r.right && r.bottom <= p.v && p.v <= r.top;
}
// The comparisons are inclusive, so a box equal to the rectangle is within it.
bool rectInside(const HostRealRect& a, const HostRealRect& b) {  // a within b
  return b.left <= a.left && a.right <= b.right && b.bottom <= a.bottom && a.top <= b.top;
}
// Sharing an edge or a single corner counts as overlap, in step with the inclusive border of
// inside().
bool overlaps(const HostRealRect& a, const HostRealRect& b) {
  return !(a.left > b.right || b.left > a.right || a.top < b.bottom || a.bottom > b.top);
}
// A cubic stays within the hull of its four control points, so this box contains the curve but may
// be larger than it. A box clear of the rectangle rules the piece out and a box within the
// rectangle proves a touch, while mere overlap proves nothing.
HostRealRect boxOf(const HostRealBezier& c) {
  return {std::min({c.p0.h, c.p1.h, c.p2.h, c.p3.h}), std::max({c.p0.v, c.p1.v, c.p2.v, c.p3.v}),
          std::max({c.p0.h, c.p1.h, c.p2.h, c.p3.h}), std::min({c.p0.v, c.p1.v, c.p2.v, c.p3.v})};
}
HostRealPoint at(const HostRealBezier& c, double t) {
  const double u = 1 - t;
  const double a = u * u * u, b = 3 * u * u * t, d = 3 * u * t * t, e = t * t * t;
  return {a * c.p0.h + b * c.p1.h + d * c.p2.h + e * c.p3.h,
          a * c.p0.v + b * c.p1.v + d * c.p2.v + e * c.p3.v};
}
bool samePoint(HostRealPoint a, HostRealPoint b) { return a.h == b.h && a.v == b.v; }

// Null art and a failed query both give -1, which sends callers down their branch for other types.
int16_t typeOf(HostArtHandle art) {
  int16_t t = -1;
  if (!art || sAIArt->GetArtType(art, &t) != 0) return -1;
  return t;
}

// The corner test of placed, raster and point-text art: a corner inside, or an edge that
// touches.
bool cornersTouch(const HostRealPoint* c, const HostRealRect& rect) {
  for (int i = 0; i < 4; ++i) {
    if (inside(c[i], rect)) return true;
  }
  // The edges catch a rectangle that cuts across the quad between two corners. A rectangle lying
  // inside the quad, clear of its edges, gives false here, but artTouchesRect has already answered
  // true for a rectangle within the art's bounds.
  for (int i = 0; i < 4; ++i) {
    if (segmentTouchesRect(c[i], c[(i + 1) % 4], rect)) return true;
  }
  return false;
}

HostRealPoint apply(const HostRealMatrix& m, HostRealPoint p) {
  return {m.a * p.h + m.c * p.v + m.tx, m.b * p.h + m.d * p.v + m.ty};
}
// First `first`, then `second`.
HostRealMatrix concat(const HostRealMatrix& first, const HostRealMatrix& second) {
  // The order matters: with a first matrix that moves by 10 and a second that doubles, tx becomes
  // 10 * 2 = 20, so the origin goes to 10 and then to 20. Swapped, it would end at 10.
  return {first.a * second.a + first.b * second.c,
          first.a * second.b + first.b * second.d,
          first.c * second.a + first.d * second.c,
          first.c * second.b + first.d * second.d,
          first.tx * second.a + first.ty * second.c + second.tx,
          first.tx * second.b + first.ty * second.d + second.ty};
}

// The definition art of an instance and the matrix that maps it; false when the host
// cannot give either.
bool definitionOf(HostArtHandle instance, const HostRealMatrix& matrix, HostArtHandle& definition,
                  HostRealMatrix& combined) {
  if (!qxartkit::sAISymbol) return false;
  HostPatternHandle symbol = nullptr;
  HostRealMatrix own{};
  // The calls run in this order because the definition is looked up from the symbol fetched just
  // before. On failure the definition argument may already have been written, so callers must go
  // by the result.
  if (qxartkit::sAISymbol->GetInstanceMatrix(instance, &own) != 0 ||
      qxartkit::sAISymbol->GetSymbolOfInstance(instance, &symbol) != 0 ||
      qxartkit::sAISymbol->GetSymbolDefinition(symbol, &definition) != 0 || !definition) {
    return false;
  }
  // The instance's own matrix comes first: it carries the definition into the space around the
  // instance, and the passed matrix carries that space outwards. This is what lets nested symbols
  // accumulate their matrices.
  combined = concat(own, matrix);
  return true;
}

bool symbolTouches(HostArtHandle art, const HostRealRect& rect) {
  const HostRealMatrix identity{1, 0, 0, 1, 0, 0};
  std::vector<HostRealPoint> points;
  collectSymbolBoxCorners(art, points, identity);
  for (HostRealPoint p : points) {
    if (inside(p, rect)) return true;
  }
  // The corners arrive in runs of four, one run per box, so edges are formed within a run and
  // never between two boxes.
  for (size_t q = 0; q + 4 <= points.size(); q += 4) {
    for (size_t i = 0; i < 4; ++i) {
      if (segmentTouchesRect(points[q + i], points[q + (i + 1) % 4], rect)) return true;
    }
  }
  std::vector<HostRealBezier> pieces;
  // Curves are gathered only after the boxes have missed. Nothing has tested their boxes yet,
  // hence the prefilter.
  collectSymbolPathSegments(art, pieces, identity);
  return !pieces.empty() && beziersTouchRect(pieces, rect, true);
}

bool textTouches(HostArtHandle art, const HostRealRect& rect) {
  int32_t kind = hosttextframe::kPoint;
  if (!qxartkit::sAITextFrame || qxartkit::sAITextFrame->GetType(art, &kind) != 0) return false;
  // Text on a path gets no finer test: art that came this far has bounds that overlap the
  // rectangle, and that is taken as a touch.
  if (kind == hosttextframe::kOnPath) return true;
  // Area text is judged by its frame path, which goes through the whole test again with its own
  // bounds. Without a path the answer is no touch.
  if (kind == hosttextframe::kArea) {
    HostArtHandle path = nullptr;
    return qxartkit::sAITextFrame->GetPathObject(art, &path) == 0 && path &&
           artTouchesRect(path, rect);
  }
  qxartkit::Quad quad;
  return qxartkit::textFrameQuad(art, quad) && cornersTouch(quad.data(), rect);
}

}  // namespace

// The segment is clipped to the rectangle's horizontal span, and the heights at the two clipped
// ends are compared with its vertical span. For (0,0) to (10,10) and a rectangle from 4 to 6
// across, the heights run from 4 to 6: a bottom of 5 is touched, a bottom of 7 is not.
bool segmentTouchesRect(HostRealPoint a, HostRealPoint b, const HostRealRect& rect) {
  const double x0 = std::max(std::min(a.h, b.h), rect.left);
  const double x1 = std::min(std::max(a.h, b.h), rect.right);
  if (x0 > x1) return false;
  double y0 = a.v, y1 = b.v;
  const double dx = b.h - a.h;
  // A near-vertical chord would divide by almost zero, so the heights of its own ends stand.
  if (std::fabs(dx) > kVerticalChord) {
    y0 = a.v + (x0 - a.h) * (b.v - a.v) / dx;
    y1 = a.v + (x1 - a.h) * (b.v - a.v) / dx;
  }
  // A falling segment gives its heights in reverse, and the test below needs the lower one first.
  if (y0 > y1) std::swap(y0, y1);
  return y0 <= rect.top && y1 >= rect.bottom;
}

// Appends the end parameter of each flat piece in ascending order. The start is never appended, so
// the caller must seed the list with it. The range t0 to t1 refers to the original curve while c
// is the current part of it, so the results can be evaluated on the original.
void flatParameters(const HostRealBezier& c, double t0, double t1, int depth,
                    std::vector<double>& out, double tolerance) {
  // Sums how far the inner control points lie from the points at one and two thirds of the chord
  // (dividing by 1.5 gives two thirds). The sum is zero for a straight, evenly paced segment; a
  // straight one with uneven handles is still split.
  const double flatness = std::fabs(c.p1.h - (c.p0.h + (c.p3.h - c.p0.h) / 3)) +
                          std::fabs(c.p1.v - (c.p0.v + (c.p3.v - c.p0.v) / 3)) +
                          std::fabs(c.p2.h - (c.p0.h + (c.p3.h - c.p0.h) / 1.5)) +
                          std::fabs(c.p2.v - (c.p0.v + (c.p3.v - c.p0.v) / 1.5));
  if (flatness < tolerance || depth == 0) {
    out.push_back(t1);
    return;
  }
  const auto mid = [](HostRealPoint a, HostRealPoint b) {
    return HostRealPoint{(a.h + b.h) / 2, (a.v + b.v) / 2};
  };
  // Repeated midpoints split the cubic at its middle: m lies on the curve and is shared by both
  // halves, so no gap opens between them. The left half goes first to keep the parameters
  // ascending.
  const HostRealPoint a = mid(c.p0, c.p1), b = mid(c.p1, c.p2), d = mid(c.p2, c.p3);
  const HostRealPoint e = mid(a, b), f = mid(b, d), m = mid(e, f);
  const double tm = (t0 + t1) / 2;
  flatParameters({c.p0, a, e, m}, t0, tm, depth - 1, out, tolerance);
  flatParameters({m, f, d, c.p3}, tm, t1, depth - 1, out, tolerance);
}

// Pass prefilter as false only when the pieces' boxes have already been compared with the
// rectangle, as pathMeetsRect does; the result is the same, only the work differs.
bool beziersTouchRect(const std::vector<HostRealBezier>& pieces, const HostRealRect& rect,
                      bool prefilter) {
  std::vector<double> ts;
  for (const HostRealBezier& c : pieces) {
    if (prefilter) {
      const HostRealRect box = boxOf(c);
      if (rectInside(box, rect)) return true;
      if (!overlaps(box, rect)) continue;
    }
    ts.assign(1, 0.0);
    if (samePoint(c.p1, c.p0) && samePoint(c.p2, c.p3)) {
      ts.push_back(1.0);
    } else {
      flatParameters(c, 0.0, 1.0, kTouchDepth, ts, kTouchFlatness);
    }
    HostRealPoint previous = at(c, ts[0]);
    if (inside(previous, rect)) return true;
    for (size_t i = 1; i < ts.size(); ++i) {
      const HostRealPoint p = at(c, ts[i]);
      // The chord test finds a crossing whose two ends both lie outside the rectangle.
      if (inside(p, rect) || segmentTouchesRect(previous, p, rect)) return true;
      previous = p;
    }
  }
  return false;
}

bool pathMeetsRect(HostArtHandle path, const HostRealRect& rect) {
  int16_t count = 0;
  // Leaving on an empty path also protects the size minus one and the front and back accesses
  // below.
  if (sAIPath->GetPathSegmentCount(path, &count) != 0 || count <= 0) return false;
  std::vector<HostPathSegment> s(static_cast<size_t>(count));
  if (sAIPath->GetPathSegments(path, 0, count, s.data()) != 0) return false;
  for (const HostPathSegment& g : s) {
    if (inside(g.p, rect)) return true;
  }
  // Starts as open, so the path counts as open if the host does not fill the flag in.
  HostBool closed = 0;
  sAIPath->GetPathClosed(path, &closed);
  std::vector<HostRealBezier> kept;
  // Four anchors make four pieces when closed, the last running back to the first anchor, and
  // three when open. A single open anchor makes none.
  const size_t pieces = closed ? s.size() : s.size() - 1;
  for (size_t i = 0; i < pieces; ++i) {
    const HostPathSegment& a = s[i];
    const HostPathSegment& b = s[(i + 1) % s.size()];
    const HostRealBezier c{a.p, a.out, b.in, b.p};
    const HostRealRect box = boxOf(c);
    if (rectInside(box, rect)) return true;
    if (overlaps(box, rect)) kept.push_back(c);
  }
  // The loop above has dropped the pieces whose boxes miss, so no second box test is needed.
  if (beziersTouchRect(kept, rect, false)) return true;
  // The fill of an open path is bounded by the straight line between its ends, which is no piece
  // of the path. It counts only when the path is filled.
  if (!closed) {
    HostPathStyle style{};
    HostBool advancedFill = 0;
    if (sAIPathStyle && sAIPathStyle->GetPathStyle(path, &style, &advancedFill) == 0 &&
        (style.fillPaint || advancedFill)) {
      return segmentTouchesRect(s.front().p, s.back().p, rect);
    }
  }
  return false;
}

bool artTouchesRect(HostArtHandle art, const HostRealRect& rect) {
  HostRealRect b{};
  if (sAIArt->GetArtBounds(art, &b) != 0) return false;
  // A rectangle within the art's bounds counts as a touch without a look at the outline.
  if (rectInside(b, rect) || rectInside(rect, b)) return true;
  if (!overlaps(b, rect)) return false;
  // From here the rectangle reaches beyond the art's bounds, so it cannot lie wholly within the
  // shape, and testing outlines is enough.
  switch (typeOf(art)) {
    case hostart::kPath: return pathMeetsRect(art, rect);
    case hostart::kCompoundPath:
      for (HostArtHandle child : pluginbase::artChildren(art)) {
        if (pathMeetsRect(child, rect)) return true;
      }
      return false;
    case hostart::kPlaced:
    case hostart::kRaster: {
      HostRealPoint corners[4];
      return pluginbase::getPlacedOrRasterCorners(art, corners) && cornersTouch(corners, rect);
    }
    case qxartkit::arttype::kMesh: {
      std::vector<HostRealBezier> chain;
      qxartkit::meshBoundary(art, chain);
      return beziersTouchRect(chain, rect, true);
    }
    case qxartkit::arttype::kTextFrame: return textTouches(art, rect);
    case hostart::kSymbol: return symbolTouches(art, rect);
    // Groups, other types and art whose type cannot be read give no touch when their bounds merely
    // straddle the rectangle; children of a group are not visited.
    default: return false;
  }
}

// Walks down through groups with an explicit stack. Any child that is neither a group nor a path
// is added as a leaf and not descended into, even if it has children of its own. The root itself
// is never added.
void collectNonPathLeaves(HostArtHandle root, std::vector<HostArtHandle>& out) {
  const auto add = [&](HostArtHandle a) {
    // Keeps each handle once, so calling again with the same list adds no duplicates.
    if (std::find(out.begin(), out.end(), a) == out.end()) out.push_back(a);
  };
  std::vector<HostArtHandle> stack{root};
  while (!stack.empty()) {
    HostArtHandle a = stack.back();
    stack.pop_back();
    const int16_t t = typeOf(a);
    // Compound paths are leaves here: their member paths are not walked.
    const std::vector<HostArtHandle> children =
        t == hostart::kCompoundPath ? std::vector<HostArtHandle>{} : pluginbase::artChildren(a);
    if (children.empty()) {
      if (a != root && t != hostart::kGroup && t != hostart::kPath) add(a);
      continue;
    }
    for (HostArtHandle child : children) {
      const int16_t ct = typeOf(child);
      if (ct == hostart::kGroup || ct == hostart::kPath) {
        stack.push_back(child);
      } else {
        add(child);
      }
    }
  }
}

// Each corner is hardened, mapped and softened again, so the matrix must be in the hardened form
// too. Without the suite the corners are mapped as they stand.
void transformRectCorners(const HostRealMatrix& matrix, HostRealPoint corners[4]) {
  for (int i = 0; i < 4; ++i) {
    HostRealPoint hard = corners[i];
    if (sAIHardSoft) sAIHardSoft->HardenPoint(&corners[i], &hard);
    HostRealPoint moved = apply(matrix, hard);
    if (sAIHardSoft) sAIHardSoft->SoftenPoint(&moved, &corners[i]);
    else corners[i] = moved;
  }
}

void collectSymbolBoxCorners(HostArtHandle instance, std::vector<HostRealPoint>& points,
                             const HostRealMatrix& matrix) {
  HostArtHandle definition = nullptr;
  HostRealMatrix combined{};
  if (!definitionOf(instance, matrix, definition, combined)) return;
  qxartkit::ArtList below;
  qxartkit::collectLeafArt(definition, below);
  // Nested instances are followed with the combined matrix, so their corners come out in the same
  // space as those of this level.
  for (HostArtHandle a : below) {
    if (typeOf(a) == hostart::kSymbol) collectSymbolBoxCorners(a, points, combined);
  }
  // The instance matrices map art coordinates, while the corners are moved in canvas
  // coordinates: they get the matrix's canvas form, so that the boxes land where the host
  // draws the instance, as the path pieces do (under a ruler whose origin is not the
  // canvas's, the art-coordinate matrix would move them elsewhere).
  HostRealMatrix canvas = combined;
  if (sAIHardSoft) sAIHardSoft->HardenMatrix(&combined, &canvas);
  std::vector<HostArtHandle> leaves;
  collectNonPathLeaves(definition, leaves);
  for (HostArtHandle a : leaves) {
    if (typeOf(a) == hostart::kSymbol) continue;  // its own art was collected above
    HostRealRect r{};
    // A leaf without bounds is skipped whole, which keeps the list a multiple of four.
    if (sAIArt->GetArtBounds(a, &r) != 0) continue;
    // The corners go round the box in order, because symbolTouches joins neighbours within each
    // four as edges.
    HostRealPoint c[4] = {
        {r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}};
    transformRectCorners(canvas, c);
    points.insert(points.end(), c, c + 4);
  }
}

void collectSymbolPathSegments(HostArtHandle instance, std::vector<HostRealBezier>& pieces,
                               const HostRealMatrix& matrix) {
  HostArtHandle definition = nullptr;
  HostRealMatrix combined{};
  if (!definitionOf(instance, matrix, definition, combined)) return;
  qxartkit::ArtList below;
  qxartkit::collectLeafArt(definition, below);
  // A definition that is itself a path joins the list, so that its own curves are collected as
  // well.
  if (typeOf(definition) == hostart::kPath) below.insert(below.begin(), definition);
  for (HostArtHandle a : below) {
    const int16_t t = typeOf(a);
    if (t == hostart::kSymbol) {
      collectSymbolPathSegments(a, pieces, combined);
      continue;
    }
    // Art of other types is covered by its box in collectSymbolBoxCorners.
    if (t != hostart::kPath) continue;
    std::vector<HostRealBezier> own;
    qxartkit::pathBeziers(a, own);
    for (HostRealBezier& c : own) {
      // Mapping the control points of a cubic by an affine matrix maps the curve exactly, so
      // nothing needs flattening first.
      c = {apply(combined, c.p0), apply(combined, c.p1), apply(combined, c.p2),
           apply(combined, c.p3)};
      pieces.push_back(c);
    }
  }
}

}  // namespace seekswap
