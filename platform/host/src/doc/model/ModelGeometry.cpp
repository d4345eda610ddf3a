// The document model's geometry: matrices, the bounds of art (the exact curve extremes,
// strokes, clip groups, text) and transforms of art with its members.
#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#endif

#include "doc/model/ModelImpl.h"
#include "host/PaintRecords.h"
#include "doc/model/TextLayout_p.h"

namespace qxhost::doc {

// Composes and inverts matrices, measures art and transforms it in place. Measuring and
// transforming both walk the art's tree by recursion and pass the same matrix down, so a group
// adds no coordinate system of its own. accumulate gathers curves, text outlines and placed
// extents into a Box, which transformBounds returns as a Rect without changing the art;
// transformTree rewrites the stored points, matrices and paints that the flags select.
Matrix Matrix::then(const Matrix& m) const {
  // The receiver is applied first, then m. Moving by 10 and then scaling by 2 gives tx = 20; the
  // other order gives tx = 10.
  return {a * m.a + b * m.c, a * m.b + b * m.d,          c * m.a + d * m.c,
          c * m.b + d * m.d, tx * m.a + ty * m.c + m.tx, tx * m.b + ty * m.d + m.ty};
}

bool Matrix::inverse(Matrix& out) const {
  // Only a determinant of exactly 0 is turned down, leaving out untouched; a tiny one is still
  // divided by.
  double det = a * d - b * c;
  if (det == 0) return false;
  out = {d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
  return true;
}

namespace {

using Impl = Model::Impl;

ArtRec& art(Impl& m, uint32_t i) { return m.arts.slots[i]; }
const ArtRec& art(const Impl& m, uint32_t i) { return m.arts.slots[i]; }

// Bounds accumulation ------------------------------------------------------------------

struct Box {
  // Starts inside out, so the first point sets all four sides and adding an empty box changes
  // nothing. A single point gives l == r, which is not empty.
  double l = INFINITY, b = INFINITY, r = -INFINITY, t = -INFINITY;
  void add(Point p) {
    l = std::min(l, p.x);
    r = std::max(r, p.x);
    b = std::min(b, p.y);
    t = std::max(t, p.y);
  }
  void add(const Box& o) {
    l = std::min(l, o.l);
    r = std::max(r, o.r);
    b = std::min(b, o.b);
    t = std::max(t, o.t);
  }
  bool empty() const { return l > r; }
  void grow(double w) {
    if (empty()) return;
    l -= w;
    b -= w;
    r += w;
    t += w;
  }
};

Point cubicAt(const Point q[4], double t) {
  double u = 1 - t;
  double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
  return {a * q[0].x + b * q[1].x + c * q[2].x + d * q[3].x,
          a * q[0].y + b * q[1].y + c * q[2].y + d * q[3].y};
}

// Extremes of a cubic: the roots of each coordinate's derivative within (0, 1), found for x
// and y at once.
#if defined(__SSE2__) || defined(_M_X64)
// Two lanes wide, x in the low one: a lane's operations, in their order, are those of one
// coordinate at a time (below), so each gives the same roots bit for bit.
void cubicExtremesXY(const Point q[4], double tx[2], int& nx, double ty[2], int& ny) {
  // The lanes solve a * t^2 + b * t + c = 0, the derivative divided by 3. Coordinates 0, 10, 10, 0
  // give a = 0, b = -20 and c = 10, so the linear case finds t = 0.5.
  const __m128d p0 = _mm_setr_pd(q[0].x, q[0].y), p1 = _mm_setr_pd(q[1].x, q[1].y);
  const __m128d p2 = _mm_setr_pd(q[2].x, q[2].y), p3 = _mm_setr_pd(q[3].x, q[3].y);
  const __m128d two = _mm_set1_pd(2), three = _mm_set1_pd(3), sign = _mm_set1_pd(-0.0);
  const auto negated = [sign](__m128d v) { return _mm_xor_pd(v, sign); };
  const __m128d a = _mm_add_pd(
      _mm_sub_pd(_mm_add_pd(negated(p0), _mm_mul_pd(three, p1)), _mm_mul_pd(three, p2)), p3);
  const __m128d b = _mm_mul_pd(two, _mm_add_pd(_mm_sub_pd(p0, _mm_mul_pd(two, p1)), p2));
  const __m128d c = _mm_sub_pd(p1, p0);
  const __m128d disc = _mm_sub_pd(_mm_mul_pd(b, b), _mm_mul_pd(_mm_mul_pd(_mm_set1_pd(4), a), c));
  // All cases are computed for both lanes, so a negative discriminant gives NaN here and a zero
  // divisor infinity or NaN. The tests in the loop pick what is valid for each lane.
  const __m128d s = _mm_sqrt_pd(disc), minusB = negated(b);
  const __m128d twoA = _mm_mul_pd(two, a);
  alignas(16) double av[2], bv[2], dv[2], first[2], second[2], linear[2];
  _mm_store_pd(av, a);
  _mm_store_pd(bv, b);
  _mm_store_pd(dv, disc);
  _mm_store_pd(first, _mm_div_pd(_mm_add_pd(minusB, s), twoA));
  _mm_store_pd(second, _mm_div_pd(_mm_sub_pd(minusB, s), twoA));
  _mm_store_pd(linear, _mm_div_pd(negated(c), b));
  double* ts[2] = {tx, ty};
  int* ns[2] = {&nx, &ny};
  for (int lane = 0; lane < 2; ++lane) {
    double* t = ts[lane];
    int& n = *ns[lane];
    n = 0;
    auto keep = [&](double v) {
      // The ends are left out because addCubic adds them itself; the comparison also drops NaN. At
      // most two roots are kept, which fits the caller's arrays.
      if (v > 0 && v < 1) t[n++] = v;
    };
    // Dividing by a nearly zero a would spoil the roots, so the derivative is taken as linear. If
    // b is negligible too, there is no extreme to find.
    if (std::fabs(av[lane]) < 1e-12) {
      if (std::fabs(bv[lane]) > 1e-12) keep(linear[lane]);
    } else if (!(dv[lane] < 0)) {
      keep(first[lane]);
      keep(second[lane]);
    }
  }
}
#else
// Extremes of one coordinate of a cubic: the roots of its derivative within (0, 1).
void cubicExtremes(double p0, double p1, double p2, double p3, double ts[2], int& n) {
  // Keep the operations and their order in step with the two-lane form: regrouping a term in one
  // of them could change the roots' last bits.
  double a = -p0 + 3 * p1 - 3 * p2 + p3;
  double b = 2 * (p0 - 2 * p1 + p2);
  double c = p1 - p0;
  n = 0;
  auto keep = [&](double t) {
    if (t > 0 && t < 1) ts[n++] = t;
  };
  if (std::fabs(a) < 1e-12) {
    if (std::fabs(b) > 1e-12) keep(-c / b);
    return;
  }
  double disc = b * b - 4 * a * c;
  if (disc < 0) return;
  double s = std::sqrt(disc);
  keep((-b + s) / (2 * a));
  keep((-b - s) / (2 * a));
}

void cubicExtremesXY(const Point q[4], double tx[2], int& nx, double ty[2], int& ny) {
  cubicExtremes(q[0].x, q[1].x, q[2].x, q[3].x, tx, nx);
  cubicExtremes(q[0].y, q[1].y, q[2].y, q[3].y, ty, ny);
}
#endif

// With control set, the box covers the control points, which enclose the curve but may reach past
// it: coordinates 0, 10, 10, 0 give a maximum of 10, while the exact way finds 7.5 at t = 0.5.
void addCubic(Box& box, const Point q[4], bool control) {
  box.add(q[0]);
  box.add(q[3]);
  if (control) {
    box.add(q[1]);
    box.add(q[2]);
    return;
  }
  double tx[2], ty[2];
  int nx, ny;
  cubicExtremesXY(q, tx, nx, ty, ny);
  for (int k = 0; k < nx; ++k) box.add(cubicAt(q, tx[k]));
  for (int k = 0; k < ny; ++k) box.add(cubicAt(q, ty[k]));
}

void addPath(Box& box, const ArtRec& a, const Matrix& m, bool control) {
  size_t n = a.segs.size();
  // Also keeps the unsigned n - 1 below from wrapping round.
  if (n == 0) return;
  // An open path of one segment has no pieces, so its point must be added here.
  if (n == 1) box.add(m.apply(a.segs[0].p));
  // With 3 segments, a closed path has 3 pieces, the last running from segment 2 back to 0; an
  // open one has 2.
  size_t pieces = a.closed ? n : n - 1;
  for (size_t i = 0; i < pieces; ++i) {
    const Segment& s = a.segs[i];
    const Segment& e = a.segs[(i + 1) % n];
    // Transforming the points before seeking the extremes keeps the box tight; rotating a finished
    // box would loosen it.
    Point q[4] = {m.apply(s.p), m.apply(s.out), m.apply(e.in), m.apply(e.p)};
    addCubic(box, q, control);
  }
}

bool stroked(const ArtRec& a) {
  return a.style.stroke.kind != Paint::Kind::None && a.style.strokeWidth > 0;
}

// Adds one art and its descendants to box. Hidden art is skipped together with its descendants
// when kNoHidden is set.
void accumulate(const Impl& im, uint32_t i, const Matrix& m, uint32_t flags, bool strokes,
                Box& box) {
  const ArtRec& a = art(im, i);
  if ((flags & bounds::kNoHidden) && (a.attrs & attr::kHidden)) return;
  bool control = flags & bounds::kControl;
  switch (a.type) {
    case ArtType::Path: {
      // Kept apart so that the stroke widens this path alone, not what box already holds.
      Box own;
      addPath(own, a, m, control);
      if (strokes && stroked(a)) {
        // The stroke's half width, scaled like the geometry (the larger axis scale).
        double sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
        // A width of 4 under a matrix that doubles x and keeps y adds 4 / 2 * 2 = 4 on each side.
        own.grow(a.style.strokeWidth / 2 * std::max(sx, sy));
      }
      box.add(own);
      break;
    }
    case ArtType::CompoundPath: {
      Box own;
      // The children are measured without strokes, since the compound path's own style widens the
      // whole once.
      for (uint32_t c = a.first; c; c = art(im, c).next) accumulate(im, c, m, flags, false, own);
      if (strokes && stroked(a))
        own.grow(a.style.strokeWidth / 2 * std::max(std::hypot(m.a, m.b), std::hypot(m.c, m.d)));
      box.add(own);
      break;
    }
    case ArtType::Group:
    case ArtType::PluginGroup: {
      // Mask children alone set a clipped group's bounds. If no child is marked as a mask, the
      // group is measured like an unclipped one.
      if (a.clipped) {
        Box clip;
        bool any = false;
        for (uint32_t c = a.first; c; c = art(im, c).next)
          if (art(im, c).attrs & attr::kClipMask) {
            // kNoHidden is dropped so that a hidden mask still counts; its stroke does not.
            accumulate(im, c, m, flags & ~bounds::kNoHidden, false, clip);
            any = true;
          }
        if (any) {
          box.add(clip);
          break;
        }
      }
      for (uint32_t c = a.first; c; c = art(im, c).next) accumulate(im, c, m, flags, strokes, box);
      break;
    }
    case ArtType::TextFrame:
      if (a.rec.story) {
        // The glyphs' outlines (and their stroke's half width when stroked).
        for (const text::GlyphShape& g : text::frameOutlines(im, i)) {
          Box own;
          for (const std::vector<Segment>& c : g.contours)
            for (size_t k = 0; k < c.size(); ++k) {
              const Segment& s = c[k];
              const Segment& e = c[(k + 1) % c.size()];
              Point q[4] = {m.apply(s.p), m.apply(s.out), m.apply(e.in), m.apply(e.p)};
              addCubic(own, q, control);
            }
          if (strokes && g.stroke > 0)
            own.grow(g.stroke / 2 * std::max(std::hypot(m.a, m.b), std::hypot(m.c, m.d)));
          box.add(own);
        }
        break;
      }
      [[fallthrough]];
    case ArtType::Placed:
    case ArtType::Raster:
    case ArtType::Symbol:
    case ArtType::Mesh:
    case ArtType::Foreign: {
      if (a.rec.extent.empty()) break;
      Matrix full = a.rec.matrix.then(m);
      const Rect& e = a.rec.extent;
      // All four corners are needed, since a rotation or skew can make a different one outermost.
      for (Point p : {Point{e.left, e.top}, Point{e.right, e.top}, Point{e.left, e.bottom},
                      Point{e.right, e.bottom}})
        box.add(full.apply(p));
      break;
    }
    default: break;
  }
}

// A pattern paint's placement follows the art: its record's transform is composed with m.
void transformPattern(Paint& paint, const Matrix& m) {
  if (paint.hostKind != colorkind::kPattern) return;
  HostColorValues v;
  static_assert(sizeof v == sizeof paint.hostValues);
  // hostValues is raw storage, so the record is copied out, changed and copied back whole; the
  // assertion keeps both copies the right size.
  std::memcpy(&v, paint.hostValues.data(), sizeof v);
  HostRealMatrix& t = v.pattern.transform;
  const Matrix moved = Matrix{t.a, t.b, t.c, t.d, t.tx, t.ty}.then(m);
  t = {moved.a, moved.b, moved.c, moved.d, moved.tx, moved.ty};
  std::memcpy(paint.hostValues.data(), &v, sizeof v);
}

// A gradient set through a path style follows the art as its drawn gradient does: the
// record's matrix is composed with m.
void transformHostGradient(Paint& paint, const Matrix& m) {
  if (paint.hostKind != colorkind::kGradient) return;
  HostColorValues v;
  // Relies on the size assertion in transformPattern, which covers the same type and storage.
  std::memcpy(&v, paint.hostValues.data(), sizeof v);
  HostRealMatrix& t = v.gradient.matrix;
  const Matrix moved = Matrix{t.a, t.b, t.c, t.d, t.tx, t.ty}.then(m);
  t = {moved.a, moved.b, moved.c, moved.d, moved.tx, moved.ty};
  std::memcpy(paint.hostValues.data(), &v, sizeof v);
}

// Applies m to one art, then to its linked mask and its children as the flags ask. lineScale is
// not derived from m: stroke widths change by the number the caller gives.
void transformTree(Impl& im, uint32_t i, const Matrix& m, double lineScale, uint32_t flags) {
  ArtRec& a = art(im, i);
  if (flags & xform::kObjects) {
    for (Segment& s : a.segs) {
      s.p = m.apply(s.p);
      s.in = m.apply(s.in);
      s.out = m.apply(s.out);
    }
    // The extent stays in the art's own coordinates and only the matrix changes, so a mesh's grid
    // points need no rewriting. The types named here take the matrix even while their extent is
    // empty.
    if (!a.rec.extent.empty() || a.type == ArtType::Placed || a.type == ArtType::Raster ||
        a.type == ArtType::Symbol || a.type == ArtType::TextFrame)
      a.rec.matrix = a.rec.matrix.then(m);
  }
  if (flags & xform::kScaleLines) a.style.strokeWidth *= lineScale;
  if (flags & xform::kFillGradients) {
    a.style.fillGradientMatrix = a.style.fillGradientMatrix.then(m);
    transformHostGradient(a.style.fill, m);
  }
  if (flags & xform::kStrokeGradients) {
    a.style.strokeGradientMatrix = a.style.strokeGradientMatrix.then(m);
    transformHostGradient(a.style.stroke, m);
  }
  if (flags & xform::kFillPatterns) transformPattern(a.style.fill, m);
  if (flags & xform::kStrokePatterns) transformPattern(a.style.stroke, m);
  // kOwnArtOnly stops the walk into children, not into a linked mask.
  if ((flags & xform::kLinkedMasks) && a.mask && a.style.maskLinked)
    transformTree(im, a.mask, m, lineScale, flags);
  if (!(flags & xform::kOwnArtOnly))
    for (uint32_t c = a.first; c; c = art(im, c).next) transformTree(im, c, m, lineScale, flags);
  // Runs for each art visited, after its children, even when no flag applied.
  touchArt(im, i);
}

}  // namespace

// Bounds and transforms ------------------------------------------------------------------

HostErr Model::artBounds(ArtRef r, uint32_t flags, Rect& out) const {
  return transformBounds(r, nullptr, flags, out);
}

HostErr Model::transformBounds(ArtRef r, const Matrix* mx, uint32_t flags, Rect& out) const {
  const ArtRec* a = impl_->arts.find(r);
  if (!a) return err::kBadRef;
  // Strokes count only if the caller asks for the preference, doesn't rule strokes out, and the
  // art's document has strokeInBounds set.
  bool strokes = (flags & bounds::kStrokeByPreference) && !(flags & bounds::kNoStroke) &&
                 impl_->docs.slots[a->doc].strokeInBounds;
  Box box;
  accumulate(*impl_, r.index, mx ? *mx : Matrix{}, flags, strokes, box);
  // An empty result has right below left. A single point gives equal sides instead, so the two
  // stay distinct.
  out = box.empty() ? Rect{0, 0, -1, -1} : Rect{box.l, box.t, box.r, box.b};
  return hosterr::kNoError;
}

HostErr Model::transformArt(ArtRef r, const Matrix& mx, double lineScale, uint32_t flags) {
  ArtRec* a = impl_->arts.find(r);
  if (!a) return err::kBadRef;
  transformTree(*impl_, r.index, mx, lineScale, flags);
  return hosterr::kNoError;
}

}  // namespace qxhost::doc
