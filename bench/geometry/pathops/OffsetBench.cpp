// Offsetting benchmark: qx_geometry_ops' offsetPath on single cubics (with
// inflection, cusp, near-cusp and loop) and DejaVu glyph outlines, side by
// side with Clipper's ClipperOffset on the same input flattened at the
// tolerance that gives the same offset error (flattening included in its
// time). Counters: ns_per_seg (time per input segment), err (largest
// |distance of dense output samples to the source| - |d|), tol (Clipper's
// flattening and arc tolerance), rings (output subpaths), status.
#include <benchmark/benchmark.h>

#include <clipper.hpp>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "BenchInputs.h"
#include "FamilyInputs.h"
#include "qxgeom/Boolean.h"
#include "qxgeom/Offset.h"
#include "qxgeom/Plane.h"
#include "qxgeom/SharedRandom.h"
#include "qxgeom/Subpath.h"

using namespace qxgeom;

namespace {

struct Input {
  std::string name;
  CompoundPath path;
  int segments = 0;
};

CompoundPath cubicPath(const CubicBezier& c) {
  CompoundPath p;
  BezierSubpath s;
  appendBezierToSubpath(SubpathBuilder(s), c);
  p.subpaths.push_back(s);
  return p;
}

std::vector<Input> inputs() {
  std::vector<Input> in = {
      {"inflection", cubicPath({0, 0, 100, 150, 200, -150, 300, 0}), 1},
      {"cusp", cubicPath({0, 0, 300, 200, 0, 200, 300, 0}), 1},
      {"near-cusp", cubicPath({0, 0, 300, 200, 0, 199, 300, 0.5}), 1},
      {"loop", cubicPath({0, 0, 400, 300, -100, 300, 300, 0}), 1},
  };
  for (char32_t g : {U'a', U'g', U'&', U'8'}) {
    // United first, as the Offset effect does: outer rings counter-clockwise, holes clockwise.
    CompoundPath united;
    static_cast<void>(unionClosedSubpaths(united, qxbench::glyphOutline(g)));
    Input i{std::string("glyph-") + static_cast<char>(g), united, 0};
    for (const BezierSubpath& s : i.path.subpaths) i.segments += static_cast<int>(s.segmentCount());
    in.push_back(std::move(i));
  }
  // The oracle harness's shapes: a cusp, a star, glyphs of other fonts.
  for (const qxbench::OffsetFamilyInput& f : qxbench::offsetFamilyInputs()) {
    Input i{f.name, f.path, 0};
    for (const BezierSubpath& s : i.path.subpaths) i.segments += static_cast<int>(s.segmentCount());
    in.push_back(std::move(i));
  }
  return in;
}

// Distance from a point to the source path.
double distanceToSource(const CompoundPath& src, const GeomPoint& p) {
  double best = 1e300;
  for (const BezierSubpath& s : src.subpaths)
    for (std::size_t i = 0; i < s.segmentCount(); ++i)
      best = std::min(best, s.segment(i).distanceTo(p));
  return best;
}

double errorOfPoints(const CompoundPath& src, const std::vector<GeomPoint>& pts, double d) {
  double worst = 0;
  for (const GeomPoint& p : pts)
    worst = std::max(worst, std::fabs(distanceToSource(src, p) - std::fabs(d)));
  return worst;
}

std::vector<GeomPoint> densePoints(const CompoundPath& p) {
  std::vector<GeomPoint> out;
  for (const BezierSubpath& s : p.subpaths)
    for (std::size_t i = 0; i < s.segmentCount(); ++i)
      for (int k = 0; k < 16; ++k) out.push_back(s.segment(i).evaluate(k / 16.0));
  return out;
}

// ---- Clipper side ----

constexpr double kScale = 1000.0;  // integer units per point

void flattenInto(const CubicBezier& c, double tol, ClipperLib::Path& out, int depth = 0) {
  const double chord =
      distancePointToSegment(c.p1, c.p0, c.p3) + distancePointToSegment(c.p2, c.p0, c.p3);
  if (depth >= 18 || chord * 0.75 <= tol) {
    out.push_back({static_cast<ClipperLib::cInt>(std::llround(c.p3.x * kScale)),
                   static_cast<ClipperLib::cInt>(std::llround(c.p3.y * kScale))});
    return;
  }
  const auto [f, g] = c.splitInTwo(0.5);
  flattenInto(f, tol, out, depth + 1);
  flattenInto(g, tol, out, depth + 1);
}

ClipperLib::Paths clipperOffset(const CompoundPath& src, double d, OffsetJoin join, double tol) {
  ClipperLib::ClipperOffset co(4.0, tol * kScale);
  const ClipperLib::JoinType jt =
      join == OffsetJoin::round
          ? ClipperLib::jtRound
          : (join == OffsetJoin::miter ? ClipperLib::jtMiter : ClipperLib::jtSquare);
  bool open = false;
  for (const BezierSubpath& s : src.subpaths) {
    if (s.anchors.empty()) continue;
    ClipperLib::Path path{{static_cast<ClipperLib::cInt>(std::llround(s.firstPoint().x * kScale)),
                           static_cast<ClipperLib::cInt>(std::llround(s.firstPoint().y * kScale))}};
    for (std::size_t i = 0; i < s.segmentCount(); ++i) flattenInto(s.segment(i), tol, path);
    open = open || !s.closed;
    co.AddPath(path, jt, s.closed ? ClipperLib::etClosedPolygon : ClipperLib::etOpenRound);
  }
  ClipperLib::Paths out;
  // Clipper grows counter-clockwise regions by a positive delta; the
  // library's positive distances move inward on them. Open paths take |d|.
  co.Execute(out, open ? std::fabs(d) * kScale : -d * kScale);
  return out;
}

double clipperError(const CompoundPath& src, const ClipperLib::Paths& out, double d) {
  std::vector<GeomPoint> pts;
  for (const ClipperLib::Path& p : out)
    for (std::size_t i = 0; i < p.size(); ++i) {
      const GeomPoint a{p[i].X / kScale, p[i].Y / kScale};
      const GeomPoint b{p[(i + 1) % p.size()].X / kScale, p[(i + 1) % p.size()].Y / kScale};
      for (int k = 0; k < 4; ++k) pts.push_back(a + (b - a) * (k / 4.0));
    }
  return errorOfPoints(src, pts, d);
}

// Tolerance at which Clipper's error comes closest to the target (geometric bisection).
double matchTolerance(const CompoundPath& src, double d, OffsetJoin join, double target) {
  double lo = 1e-4, hi = 10;
  for (int i = 0; i < 14; ++i) {
    const double mid = std::sqrt(lo * hi);
    if (clipperError(src, clipperOffset(src, d, join, mid), d) > target) hi = mid;
    else lo = mid;
  }
  return lo;
}

const char* joinName(OffsetJoin j) {
  return j == OffsetJoin::round ? "round" : (j == OffsetJoin::miter ? "miter" : "bevel");
}

void runQx(benchmark::State& st, const Input& in, double d, OffsetJoin join) {
  const OffsetFlags flags = join == OffsetJoin::bevel
                                ? OffsetFlags::combineRings
                                : OffsetFlags::fillBuilder | OffsetFlags::combineRings;
  CompoundPath out;
  int status = 0;
  for (auto _ : st) {
    status = static_cast<int>(offsetPath(out, in.path, d, join, 4.0, flags, LoopMode::cut));
    benchmark::DoNotOptimize(out);
  }
  // The counters from one more call with the shared random source at its start: root
  // restarts draw from it, so the result must not depend on how many timed calls ran first.
  resetSharedRandom();
  status = static_cast<int>(offsetPath(out, in.path, d, join, 4.0, flags, LoopMode::cut));
  st.counters["ns_per_seg"] = benchmark::Counter(static_cast<double>(in.segments) * 1e-9,
                                                 benchmark::Counter::kIsIterationInvariantRate |
                                                     benchmark::Counter::kInvert);
  st.counters["err"] = errorOfPoints(in.path, densePoints(out), d);
  st.counters["rings"] = static_cast<double>(out.subpaths.size());
  st.counters["status"] = status;
  st.counters["hash"] = static_cast<double>(qxbench::hashPath(out));
}

void runClipper(benchmark::State& st, const Input& in, double d, OffsetJoin join) {
  const OffsetFlags flags = join == OffsetJoin::bevel
                                ? OffsetFlags::combineRings
                                : OffsetFlags::fillBuilder | OffsetFlags::combineRings;
  CompoundPath qx;
  static_cast<void>(offsetPath(qx, in.path, d, join, 4.0, flags, LoopMode::cut));
  const double target = std::max(1e-6, errorOfPoints(in.path, densePoints(qx), d));
  const double tol = matchTolerance(in.path, d, join, target);
  ClipperLib::Paths out;
  for (auto _ : st) {
    out = clipperOffset(in.path, d, join, tol);
    benchmark::DoNotOptimize(out);
  }
  st.counters["ns_per_seg"] = benchmark::Counter(static_cast<double>(in.segments) * 1e-9,
                                                 benchmark::Counter::kIsIterationInvariantRate |
                                                     benchmark::Counter::kInvert);
  st.counters["err"] = clipperError(in.path, out, d);
  st.counters["tol"] = tol;
  st.counters["rings"] = static_cast<double>(out.size());
}

}  // namespace

int main(int argc, char** argv) {
  static const std::vector<Input> all = inputs();
  for (const Input& in : all)
    for (double mag : {0.1, 1.0, 10.0, 100.0})
      for (double sign : {1.0, -1.0})
        for (OffsetJoin j : {OffsetJoin::round, OffsetJoin::miter, OffsetJoin::bevel}) {
          const double d = sign * mag;
          char name[128];
          std::snprintf(name, sizeof name, "%s/d=%g/%s", in.name.c_str(), d, joinName(j));
          benchmark::RegisterBenchmark((std::string("BM_OffsetQx/") + name).c_str(),
                                       [&in, d, j](benchmark::State& st) { runQx(st, in, d, j); })
              ->Unit(benchmark::kMicrosecond);
          // Twice: the second is the noise floor (the peer against itself).
          for (const char* row : {"BM_OffsetClipper/", "BM_OffsetClipperAgain/"})
            benchmark::RegisterBenchmark(
                (std::string(row) + name).c_str(),
                [&in, d, j](benchmark::State& st) { runClipper(st, in, d, j); })
                ->Unit(benchmark::kMicrosecond);
        }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
