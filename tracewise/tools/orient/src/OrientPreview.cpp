/*
 * Turns art into a flat list of Bezier curves, already moved by a matrix, so a tool can show where
 * a turn or transformation would put the art without touching it. addArtPreview builds a rotation
 * and hands it to addTransformedPreview, which chooses an outline by art type: path segments, a
 * mesh's boundary, or four corners with marks. Curves are only appended here, so whoever rebuilds
 * a preview has to clear it first. orientationCentre gives the midpoint of an item's bounds.
 */
#include "tracewise/tools/OrientPreview.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "plugin_base/ArtQueries.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/artkit/ArtWalks.h"
#include "host/TextEngineSuites.h"
#include "products/shared/artkit/Outlines.h"
#include "tracewise/toolbase/PathQueries.h"
#include "tracewise/tools/Orient.h"

namespace tracewise {

namespace {

// Art types the host's table does not name.
constexpr int16_t kMeshArt = 11, kTextFrameArt = 12;

// A straight line is stored as a Bezier with its handles on its ends, so the preview holds one
// kind of element.
void addLine(OrientPreview& preview, const HostRealPoint& a, const HostRealPoint& b) {
  preview.curves.push_back({a, a, b, b});
}

void addPathCurves(OrientPreview& preview, HostArtHandle path, const HostRealMatrix& m) {
  std::vector<HostPathSegment> s;
  appendPathSegments(path, s);
  HostBool closed = 0;
  sAIPath->GetPathClosed(path, &closed);
  // A closed path has one curve per segment, the last leading back to segment 0; an open one has
  // one less. Four segments give 4 curves or 3. The test for n > 0 keeps an empty open path from
  // wrapping the unsigned n - 1 to a huge count.
  const size_t n = s.size(), count = closed ? n : (n > 0 ? n - 1 : 0);
  for (size_t i = 0; i < count; ++i) {
    const HostPathSegment &p = s[i], &q = s[(i + 1) % n];
    preview.curves.push_back(
        {mapPoint(m, p.p), mapPoint(m, p.out), mapPoint(m, q.in), mapPoint(m, q.p)});
  }
}

}  // namespace

HostRealPoint orientationCentre(HostArtHandle art) {
  const int16_t type = pluginbase::artType(art);
  HostRealRect b{};
  if (type == hostart::kPath || type == hostart::kCompoundPath || type == hostart::kGroup) {
    b = pathGeometricBounds(art);
    // For a group the union of its leaves replaces the bounds read above, which stay only when no
    // leaf can be measured.
    if (type == hostart::kGroup) {
      qxartkit::ArtList leaves;
      qxartkit::collectLeafArt(art, leaves);
      bool first = true;
      for (HostArtHandle l : leaves) {
        const int16_t t = pluginbase::artType(l);
        if (t == hostart::kGroup) continue;
        HostRealRect r{};
        if (t == hostart::kPath || t == hostart::kCompoundPath) r = pathGeometricBounds(l);
        else if (sAIArt->GetArtBounds(l, &r) != 0) continue;
        if (first) {
          b = r;
          first = false;
        } else {
          // Vertical values grow upwards, so top takes the larger and bottom the smaller. Left 0,
          // top 10, right 4, bottom 0 joined with 2, 6, 12, -2 gives 0, 10, 12, -2 and the centre
          // (6, 4).
          b = {(std::min)(b.left, r.left), (std::max)(b.top, r.top), (std::max)(b.right, r.right),
               (std::min)(b.bottom, r.bottom)};
        }
      }
    }
  } else {
    sAIArt->GetArtBounds(art, &b);
  }
  return {(b.left + b.right) / 2, (b.top + b.bottom) / 2};
}

void addArtPreview(OrientPreview& preview, HostArtHandle art, const HostRealPoint& centre,
                   double radians) {
  addTransformedPreview(preview, art, rotationAbout(centre, radians));
}

HostRealPoint mapPoint(const HostRealMatrix& m, const HostRealPoint& p) {
  // With a quarter turn and a shift, {0, 1, -1, 0, 10, 0}, the point (2, 3) goes to (7, 2).
  return {m.a * p.h + m.c * p.v + m.tx, m.b * p.h + m.d * p.v + m.ty};
}

void addTransformedPreview(OrientPreview& preview, HostArtHandle art, const HostRealMatrix& m) {
  const int16_t type = pluginbase::artType(art);
  if (type == hostart::kPath) {
    addPathCurves(preview, art, m);
    return;
  }
  if (type == hostart::kGroup || type == hostart::kCompoundPath) {
    qxartkit::ArtList leaves;
    qxartkit::collectLeafArt(art, leaves);
    // Containers in the list are passed over, so the recursion goes one level deep and no member
    // is added twice.
    for (HostArtHandle l : leaves)
      if (pluginbase::artType(l) != hostart::kGroup &&
          pluginbase::artType(l) != hostart::kCompoundPath)
        addTransformedPreview(preview, l, m);
    return;
  }
  if (type == kMeshArt) {
    std::vector<HostRealBezier> boundary;
    qxartkit::meshBoundary(art, boundary);
    for (const HostRealBezier& c : boundary)
      preview.curves.push_back(
          {mapPoint(m, c.p0), mapPoint(m, c.p1), mapPoint(m, c.p2), mapPoint(m, c.p3)});
    // A mesh without a boundary goes on to the box drawn from its bounds.
    if (!boundary.empty()) return;
  }
  HostRealPoint q[4] = {};
  bool have = false;
  // The marks that tell the quads apart: an image's two diagonals, a text frame's bar three
  // quarters of the way down (from corners 1 and 2 towards corners 0 and 3).
  bool crossed = false, barred = false;
  if (type == kTextFrameArt) {
    // Starting as point text means that a missing suite or a failed read leads to the frame's
    // quad.
    int32_t kind = hosttextframe::kPoint;
    HostArtHandle path = nullptr;
    if (qxartkit::sAITextFrame != nullptr && qxartkit::sAITextFrame->GetType(art, &kind) == 0 &&
        kind != hosttextframe::kPoint) {
      // Text in or along a path shows the path it follows.
      if (qxartkit::sAITextFrame->GetPathObject(art, &path) == 0 && path != nullptr)
        addPathCurves(preview, path, m);
      return;
    }
    qxartkit::Quad quad{};
    // A frame whose matrix has no inverse shows nothing.
    if (!qxartkit::textFrameQuad(art, quad)) return;
    std::copy(quad.begin(), quad.end(), q);
    have = barred = true;
  } else if (type == hostart::kPlaced || type == hostart::kRaster) {
    have = crossed = pluginbase::getPlacedOrRasterCorners(art, q);
  } else if (type == hostart::kSymbol) {
    qxartkit::Quad quad{};
    have = qxartkit::symbolQuad(art, quad);
    if (have) std::copy(quad.begin(), quad.end(), q);
  }
  if (!have) {
    HostRealRect b{};
    if (sAIArt->GetArtBounds(art, &b) != 0) return;
    q[0] = {b.left, b.top};
    q[1] = {b.right, b.top};
    q[2] = {b.right, b.bottom};
    q[3] = {b.left, b.bottom};
  }
  // Corners must run around the outline, since each is joined to the next and the last to the
  // first.
  for (int i = 0; i < 4; ++i) addLine(preview, mapPoint(m, q[i]), mapPoint(m, q[(i + 1) % 4]));
  if (crossed) {
    addLine(preview, mapPoint(m, q[0]), mapPoint(m, q[2]));
    addLine(preview, mapPoint(m, q[1]), mapPoint(m, q[3]));
  }
  if (barred) {
    auto down = [&](const HostRealPoint& top, const HostRealPoint& bottom) {
      return mapPoint(m, {top.h + 0.75 * (bottom.h - top.h), top.v + 0.75 * (bottom.v - top.v)});
    };
    // With corner 1 at height 100 and corner 0 at height 0, the bar starts at height 25.
    addLine(preview, down(q[1], q[0]), down(q[2], q[3]));
  }
}

}  // namespace tracewise
