// TracewiseNeo's geometry kernel beside its peers on the same inputs.
//
// - feet and tangent points of 100,000 random segment-point pairs beside lib2geom's
//   roots of (B - P)·B' and B' × (B - P) (Bezier products) and all_nearest_times;
// - crossings (random, hard and glyph-outline pairs) beside lib2geom and Vestora's
//   crossing search, each scored against the subdivision reference;
// - common normals beside lib2geom's find_collinear_normal;
// - common tangents against a dense-sampling oracle (time and residuals);
// - the fixed-radius tangent circle on two glyph outlines beside lib2geom intersecting
//   the two offset outlines.
//
// Google Benchmark runs every search alone; the tables after it time each search and
// its peer interleaved, five repetitions each, and give the median with the noise floor
// (the peer timed twice, the difference of its two medians).
#include <benchmark/benchmark.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <2geom/basic-intersection.h>
#include <2geom/bezier-curve.h>
#include <2geom/nearest-time.h>
#include <2geom/path.h>
#include <2geom/sbasis-geometric.h>
#include <2geom/sbasis-to-bezier.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "Oracle.h"
#include "qxgeom/SegmentIntersection.h"
#include "tracewise/geometry/PointQueries.h"
#include "tracewise/geometry/SegmentPairs.h"
#include "tracewise/geometry/TangentCircle.h"

namespace {

using twgeom::CubicBezier;
using twgeom::GeometryContext;
using twgeom::GeomPoint;

constexpr int kRepetitions = 5;

// ---------------------------------------------------------------- timing

struct Timing {
  double kernel = 0, peer = 0, noise = 0;  // medians in seconds; |peer - peer again|
};

// Takes a copy, since sorting reorders it. The list must not be empty; five values give the third
// smallest, and an even count gives the upper of the middle two.
double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

double seconds(const std::function<void()>& f) {
  const auto t0 = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Kernel, peer, peer again, five times over.
Timing interleaved(const std::function<void()>& kernel, const std::function<void()>& peer) {
  // Taking turns spreads a slow drift of the machine over all three lists instead of charging it
  // to one side. The second run of the peer measures nothing new: the gap between its median and
  // the first one shows how large a difference can be chance.
  std::vector<double> k, p, q;
  for (int i = 0; i < kRepetitions; ++i) {
    k.push_back(seconds(kernel));
    p.push_back(seconds(peer));
    q.push_back(seconds(peer));
  }
  return {median(k), median(p), std::fabs(median(p) - median(q))};
}

// The times in t are for a whole batch, and items brings them down to one: 0.05 s over 100,000
// pairs prints as 0.5 us. A ratio under 1 means the kernel is faster, and it says little when it
// differs from 1 by no more than the noise percentage.
void printTiming(const char* what, const char* peerName, const Timing& t, double items) {
  std::printf("  %-34s kernel %9.3f us  %-16s %9.3f us  ratio %.2f  noise %.1f %%\n", what,
              t.kernel / items * 1e6, peerName, t.peer / items * 1e6, t.kernel / t.peer,
              100 * t.noise / t.peer);
}

Geom::CubicBezier toGeom(const CubicBezier& c) {
  return Geom::CubicBezier(Geom::Point(c.p0.x, c.p0.y), Geom::Point(c.p1.x, c.p1.y),
                           Geom::Point(c.p2.x, c.p2.y), Geom::Point(c.p3.x, c.p3.y));
}

std::vector<Geom::Point> controlPoints(const CubicBezier& c) {
  return {{c.p0.x, c.p0.y}, {c.p1.x, c.p1.y}, {c.p2.x, c.p2.y}, {c.p3.x, c.p3.y}};
}

// ---------------------------------------------------------------- glyphs

struct Outline {
  std::vector<std::vector<CubicBezier>> contours;
};

// The state that FreeType hands back to each callback through its void pointer. `at` is the pen
// position, where the next cubic starts; add() moves it on to the cubic's end. add() needs a
// contour to append to, which move_to opens.
struct Decomposer {
  Outline* out;
  GeomPoint at;
  double scale;
  GeomPoint point(const FT_Vector* v) const { return {v->x * scale, v->y * scale}; }
  void add(const CubicBezier& c) {
    out->contours.back().push_back(c);
    at = c.p3;
  }
};

Outline glyph(FT_Face face, char ch, GeomPoint offset) {
  Outline o;
  // A nonzero result means the character did not load, and the outline stays empty.
  // FT_LOAD_NO_SCALE keeps the coordinates in font units, which the scale below depends on.
  if (FT_Load_Char(face, static_cast<FT_ULong>(ch), FT_LOAD_NO_SCALE)) return o;
  // Scales the em to 100 units, so with 2048 units per em the coordinate 1024 becomes 50. The
  // fixed tolerances in the tables are distances at this scale.
  Decomposer d{&o, {}, 100.0 / face->units_per_EM};
  FT_Outline_Funcs funcs{};
  // The callbacks capture nothing, so that they convert to the plain function pointers FreeType
  // takes; all they share comes through u. Returning 0 lets the decomposition go on, and any other
  // value would stop it.
  funcs.move_to = [](const FT_Vector* to, void* u) {
    auto* d = static_cast<Decomposer*>(u);
    d->out->contours.emplace_back();
    d->at = d->point(to);
    return 0;
  };
  funcs.line_to = [](const FT_Vector* to, void* u) {
    auto* d = static_cast<Decomposer*>(u);
    const GeomPoint p = d->point(to);
    // A line becomes a cubic whose handles lie on its ends. Its derivative is therefore zero at t
    // = 0 and t = 1, which residual() has to allow for.
    d->add(CubicBezier(d->at, d->at, p, p));
    return 0;
  };
  funcs.conic_to = [](const FT_Vector* c, const FT_Vector* to, void* u) {
    auto* d = static_cast<Decomposer*>(u);
    const GeomPoint q = d->point(c), p = d->point(to);
    // Raises the quadratic to the same curve as a cubic: each handle lies two thirds of the way
    // from its end to the single control point. With ends 0 and 60 and control 30, the handles are
    // 20 and 40.
    d->add(CubicBezier(d->at, d->at + (q - d->at) * (2.0 / 3), p + (q - p) * (2.0 / 3), p));
    return 0;
  };
  funcs.cubic_to = [](const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* u) {
    auto* d = static_cast<Decomposer*>(u);
    d->add(CubicBezier(d->at, d->point(c1), d->point(c2), d->point(to)));
    return 0;
  };
  FT_Outline_Decompose(&face->glyph->outline, &funcs, &d);
  for (auto& contour : o.contours) {
    // Closing lines the decomposition leaves implicit, and the offset.
    if (!contour.empty() && !(contour.back().p3 == contour.front().p0))
      contour.push_back(CubicBezier(contour.back().p3, contour.back().p3, contour.front().p0,
                                    contour.front().p0));
    // The shift comes after the closing line is added, so that line moves with the rest and the
    // contour stays closed.
    for (CubicBezier& c : contour)
      for (GeomPoint* p : {&c.p0, &c.p1, &c.p2, &c.p3}) *p = *p + offset;
  }
  return o;
}

// Gives one outline per character, in the order of the text, with an empty one for a character
// that did not load. Odd positions are shifted by step, so of two neighbours exactly one is moved.
// The result is empty when FreeType or the font does not open.
std::vector<Outline> glyphs(const char* text, GeomPoint step) {
  std::vector<Outline> v;
  FT_Library lib;
  FT_Face face;
  if (FT_Init_FreeType(&lib)) return v;
  if (FT_New_Face(lib, TW_BENCH_FONT, 0, &face) == 0) {
    int i = 0;
    for (const char* p = text; *p; ++p, ++i) v.push_back(glyph(face, *p, step * (i % 2)));
    // The face belongs to the library, so it is released first.
    FT_Done_Face(face);
  }
  FT_Done_FreeType(lib);
  return v;
}

// ---------------------------------------------------------------- inputs

struct PointCase {
  CubicBezier c;
  GeomPoint p;
};

// Built once, on the first call, from a fixed seed, so the inputs repeat from run to run and both
// sides of a timing see the same ones. The four families take turns, which gives 25,000 cases of
// each. The braces in the push_back also fix the order of the random draws, curve first and then
// the point, where the arguments of a plain function call could be evaluated in any order.
const std::vector<PointCase>& pointCases() {
  static const std::vector<PointCase> v = [] {
    std::mt19937 rng(52);
    std::uniform_real_distribution<double> u(-20, 120);
    const twtest::Family families[] = {twtest::Family::plain, twtest::Family::loop,
                                       twtest::Family::cusp, twtest::Family::nearStraight};
    std::vector<PointCase> out;
    for (int i = 0; i < 100000; ++i)
      out.push_back({twtest::randomCubic(rng, families[i % 4]), {u(rng), u(rng)}});
    return out;
  }();
  return v;
}

struct PairCase {
  CubicBezier a, b;
};

// A named group of curve pairs that crossingsTable() scores and times together.
struct PairSet {
  std::string name;
  std::vector<PairCase> pairs;
};

CubicBezier moved(CubicBezier c, GeomPoint d) {
  for (GeomPoint* p : {&c.p0, &c.p1, &c.p2, &c.p3}) *p = *p + d;
  return c;
}

// The tests are strict, so boxes that only touch count as meeting: a top of 10 against a bottom of
// 10 passes. A cubic stays inside the box of its control points, so a pair dropped here cannot
// cross.
bool boxesMeet(const CubicBezier& a, const CubicBezier& b) {
  const auto x = a.controlBounds(), y = b.controlBounds();  // min x, max x, max y, min y
  return !(x[1] < y[0] || y[1] < x[0] || x[2] < y[3] || y[2] < x[3]);
}

// The order of the three sets is relied on elsewhere: commonLinesTable() and BM_CommonNormals take
// index 0 as the random pairs, and main() registers indexes 0 to 2.
const std::vector<PairSet>& pairSets() {
  static const std::vector<PairSet> v = [] {
    std::vector<PairSet> out(3);
    out[0].name = "random";
    std::mt19937 rng(20261228);
    for (int i = 0; i < 2000; ++i)
      out[0].pairs.push_back({twtest::randomCubic(rng, twtest::Family::plain),
                              twtest::randomCubic(rng, twtest::Family::plain)});
    out[1].name = "hard";
    // Both curves reach y = 37.5 at t = 0.5: (0 + 150 + 150 + 0) / 8 for the hump and (75 + 75 +
    // 75 + 75) / 8 for the bowl. They touch at (50, 37.5) without crossing, and the line at 37.5
    // below touches the hump at the same point.
    const CubicBezier hump(0, 0, 25, 50, 75, 50, 100, 0), bowl(0, 75, 25, 25, 75, 25, 100, 75);
    const CubicBezier wave(0, 0, 30, 80, 70, -80, 100, 0);
    const CubicBezier loop(0, 0, 120, 90, -60, 90, 60, 0);
    std::vector<PairCase>& hard = out[1].pairs;
    hard.push_back({hump, bowl});  // a symmetric touch at the middle
    hard.push_back({hump, CubicBezier(0, 37.5, 0, 37.5, 100, 37.5, 100, 37.5)});  // touching line
    hard.push_back({CubicBezier(0, 0, 10, 30, 30, 40, 50, 40),
                    CubicBezier(50, 40, 70, 40, 90, 30, 100, 0)});  // shared end
    hard.push_back({wave, CubicBezier(0, 4, 30, -4, 70, 4, 100, -4)});  // three crossings
    // The same curve run backwards, so the two coincide along their whole length, t on one
    // matching 1 - t on the other.
    hard.push_back({wave, wave.reversed()});
    // Copies shifted by less and less, which come ever closer to coinciding.
    for (double d : {1e-2, 1e-4, 1e-6}) hard.push_back({wave, moved(wave, {d, -d})});
    hard.push_back({loop, CubicBezier(-10, 30, -10, 30, 80, 40, 80, 40)});
    hard.push_back({loop, moved(loop, {4, 2})});
    out[2].name = "outlines";
    const auto g =
        glyphs("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789&@%$#?", {13.7, 9.1});
    // Pairs segments of neighbouring glyphs only. The bound is written k + 1 < g.size() because
    // g.size() - 1 would wrap round to a huge number for an empty list.
    for (std::size_t k = 0; k + 1 < g.size(); ++k)
      for (const auto& ca : g[k].contours)
        for (const auto& cb : g[k + 1].contours)
          for (const CubicBezier& a : ca)
            for (const CubicBezier& b : cb)
              if (boxesMeet(a, b)) out[2].pairs.push_back({a, b});
    return out;
  }();
  return v;
}

// ---------------------------------------------------------------- the searches

using Hits = std::vector<std::pair<double, double>>;

// The answers are left in the context, which is used again for the next pair, so they are copied
// out as (parameter on a, parameter on b).
Hits kernelCrossings(const PairCase& c, GeometryContext& context) {
  twgeom::intersectWith(c.a, c.b, false, context);
  Hits h;
  for (int k = 0; k < context.intersections.count; ++k)
    h.push_back(
        {context.intersections.parametersFirst[k], context.intersections.parametersSecond[k]});
  return h;
}

// ta and tb run in parallel: entry k of each belongs to the same crossing.
Hits vestoraCrossings(const PairCase& c) {
  std::vector<double> ta, tb;
  qxgeom::findSegmentCrossings(c.a, c.b, ta, tb);
  Hits h;
  for (std::size_t k = 0; k < ta.size(); ++k) h.push_back({ta[k], tb[k]});
  return h;
}

// Takes curves already converted, so that the conversion stays out of lib2geom's timing.
Hits lib2geomCrossings(const Geom::CubicBezier& a, const Geom::CubicBezier& b) {
  Hits h;
  for (const auto& x : a.intersect(b)) h.push_back({x.first, x.second});
  return h;
}

// found counts the reference crossings hit at least once, so found + missed = reference. Further
// hits on the same crossing go to duplicated. unavailable counts pairs, not crossings.
struct Score {
  long reference = 0, found = 0, missed = 0, duplicated = 0, extra = 0, unavailable = 0;
};

// Found, missed and duplicated against the reference (parameters within 1e-4), extra
// answers whose two points lie apart.
void score(const PairCase& c, const Hits& got, const std::vector<twtest::RefCrossing>& ref,
           Score& s) {
  s.reference += long(ref.size());
  std::vector<int> uses(ref.size(), 0);
  // Each answer is credited to the first reference crossing it matches on both parameters. One
  // that matches none is extra only if its two points are more than 1e-3 apart; if they are
  // closer, it is a near meeting of the curves and enters no count.
  for (const auto& [ta, tb] : got) {
    int match = -1;
    for (std::size_t r = 0; r < ref.size() && match < 0; ++r)
      if (std::fabs(ref[r].tA - ta) < 1e-4 && std::fabs(ref[r].tB - tb) < 1e-4) match = int(r);
    if (match >= 0) {
      ++uses[std::size_t(match)];
      continue;
    }
    const GeomPoint pa = twtest::bernsteinPoint(c.a, ta), pb = twtest::bernsteinPoint(c.b, tb);
    if (std::hypot(pa.x - pb.x, pa.y - pb.y) > 1e-3) ++s.extra;
  }
  // With two reference crossings hit three times and not at all, this adds 1 to found, 2 to
  // duplicated and 1 to missed.
  for (int u : uses) {
    if (u == 0) ++s.missed;
    else ++s.found, s.duplicated += u - 1;
  }
}

// lib2geom's roots of the foot and tangent conditions as Bezier products.
int lib2geomConditionRoots(const Geom::CubicBezier& g, const GeomPoint& p, bool foot) {
  const Geom::D2<Geom::Bezier>& f = g.fragment();
  const Geom::Bezier dx = Geom::derivative(f[Geom::X]), dy = Geom::derivative(f[Geom::Y]);
  const Geom::Bezier qx = f[Geom::X] - p.x, qy = f[Geom::Y] - p.y;
  const Geom::Bezier condition = foot ? qx * dx + qy * dy : dx * qy - dy * qx;
  return int(condition.roots().size());
}

// ---------------------------------------------------------------- tables

void feetTable() {
  const auto& cases = pointCases();
  // Both peer forms of each curve are made beforehand, so that neither peer is charged for the
  // conversion.
  std::vector<Geom::CubicBezier> g;
  std::vector<Geom::D2<Geom::SBasis>> sb;
  for (const PointCase& c : cases) {
    g.push_back(toGeom(c.c));
    sb.push_back(g.back().toSBasis());
  }
  GeometryContext context;
  long kernelFeet = 0, peerFeet = 0, agree = 0;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    twgeom::perpendicularFeetFrom(cases[i].c, cases[i].p, context);
    const int peer = lib2geomConditionRoots(g[i], cases[i].p, true);
    kernelFeet += context.feet.count;
    peerFeet += peer;
    // Compares only how many roots each side found, not where they lie.
    agree += context.feet.count == peer;
  }
  std::printf("\nfeet and tangent points, %zu segment-point pairs\n", cases.size());
  std::printf("  feet: kernel %ld, lib2geom roots %ld, same count on %.2f %% of the pairs\n",
              kernelFeet, peerFeet, 100.0 * agree / cases.size());
  // Shared by the next two timings, so both peers are set against the same kernel work.
  const auto runKernelFeet = [&] {
    for (const PointCase& c : cases) twgeom::perpendicularFeetFrom(c.c, c.p, context);
  };
  printTiming("perpendicularFeetFrom", "roots (B-P).B'",
              interleaved(runKernelFeet,
                          [&] {
                            // DoNotOptimize keeps the compiler from dropping a search whose result
                            // nobody reads.
                            for (std::size_t i = 0; i < cases.size(); ++i)
                              benchmark::DoNotOptimize(
                                  lib2geomConditionRoots(g[i], cases[i].p, true));
                          }),
              double(cases.size()));
  printTiming("perpendicularFeetFrom", "all_nearest_times",
              interleaved(runKernelFeet,
                          [&] {
                            for (std::size_t i = 0; i < cases.size(); ++i)
                              benchmark::DoNotOptimize(Geom::all_nearest_times(
                                  Geom::Point(cases[i].p.x, cases[i].p.y), sb[i]));
                          }),
              double(cases.size()));
  long kernelTangents = 0, peerTangents = 0;
  agree = 0;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    // Tangent points come back in context.feet too, so this call replaces the feet of the last
    // pair.
    twgeom::tangentPointsFrom(cases[i].c, cases[i].p, context);
    const int peer = lib2geomConditionRoots(g[i], cases[i].p, false);
    kernelTangents += context.feet.count;
    peerTangents += peer;
    agree += context.feet.count == peer;
  }
  std::printf("  tangent points: kernel %ld, lib2geom roots %ld, same count on %.2f %%\n",
              kernelTangents, peerTangents, 100.0 * agree / cases.size());
  printTiming("tangentPointsFrom", "roots B'x(B-P)",
              interleaved(
                  [&] {
                    for (const PointCase& c : cases) twgeom::tangentPointsFrom(c.c, c.p, context);
                  },
                  [&] {
                    for (std::size_t i = 0; i < cases.size(); ++i)
                      benchmark::DoNotOptimize(lib2geomConditionRoots(g[i], cases[i].p, false));
                  }),
              double(cases.size()));
}

void crossingsTable() {
  std::printf("\ncrossings against the subdivision reference\n");
  std::printf("  %-9s %6s | %-9s %6s %6s %6s %6s %6s %7s\n", "set", "pairs", "search", "ref",
              "found", "missed", "dups", "extra", "ref n/a");
  GeometryContext context;
  for (const PairSet& set : pairSets()) {
    // Converted once per set, outside the timing; ga[i] and gb[i] belong to set.pairs[i].
    std::vector<Geom::CubicBezier> ga, gb;
    for (const PairCase& c : set.pairs) ga.push_back(toGeom(c.a)), gb.push_back(toGeom(c.b));
    Score k, v, l;
    for (std::size_t i = 0; i < set.pairs.size(); ++i) {
      // The reference clears this when it cannot list every crossing. The pair is then left out
      // for all three searches, so that their rows are scored over the same pairs.
      bool complete = true;
      const auto ref =
          twtest::subdivisionCrossings(set.pairs[i].a, set.pairs[i].b, 1e-5, &complete);
      if (!complete) {  // coinciding stretches: no reference to score against
        ++k.unavailable, ++v.unavailable, ++l.unavailable;
        continue;
      }
      score(set.pairs[i], kernelCrossings(set.pairs[i], context), ref, k);
      score(set.pairs[i], vestoraCrossings(set.pairs[i]), ref, v);
      score(set.pairs[i], lib2geomCrossings(ga[i], gb[i]), ref, l);
    }
    // The first element spells out the pair type, and the other two take it over.
    for (const auto& [name, s] : {std::pair{"kernel", k}, {"vestora", v}, {"lib2geom", l}})
      std::printf("  %-9s %6zu | %-9s %6ld %6ld %6ld %6ld %6ld %7ld\n", set.name.c_str(),
                  set.pairs.size(), name, s.reference, s.found, s.missed, s.duplicated, s.extra,
                  s.unavailable);
    // Counts all pairs, including those without a reference: they are left out of the scores but
    // still timed.
    const double n = double(set.pairs.size());
    const auto kernel = [&] {
      for (const PairCase& c : set.pairs) twgeom::intersectWith(c.a, c.b, false, context);
    };
    // The joined name is a temporary that lives until printTiming returns, so its c_str() stays
    // valid for the call.
    printTiming((set.name + ": intersectWith").c_str(), "lib2geom",
                interleaved(kernel,
                            [&] {
                              for (std::size_t i = 0; i < ga.size(); ++i)
                                benchmark::DoNotOptimize(ga[i].intersect(gb[i]));
                            }),
                n);
    printTiming((set.name + ": intersectWith").c_str(), "vestora",
                interleaved(kernel,
                            [&] {
                              for (const PairCase& c : set.pairs)
                                benchmark::DoNotOptimize(vestoraCrossings(c));
                            }),
                n);
  }
}

// The chord's worst sine against both tangents (common tangents) or cosine (normals).
double residual(const CubicBezier& a, double ta, const CubicBezier& b, double tb, bool normal) {
  const GeomPoint pa = twtest::bernsteinPoint(a, ta), pb = twtest::bernsteinPoint(b, tb);
  GeomPoint chord = pb - pa;
  const double n = std::hypot(chord.x, chord.y);
  // The direction of a very short chord means little, and a zero length would divide by zero
  // below.
  if (n < 0.5) return 0;  // a touch
  chord = chord / n;
  double worst = 0;
  for (const GeomPoint& d :
       {twtest::bernsteinDerivative(a, ta), twtest::bernsteinDerivative(b, tb)}) {
    const double s = std::hypot(d.x, d.y);
    // Where the curve almost stops, as at the end of a line with its handles on its ends, the
    // tangent has no reliable direction, so that end is not judged.
    if (s < 0.1) continue;
    // The chord has length 1, so dividing by s leaves the cosine or sine of the angle. For the
    // chord (1, 0) and the derivative (3, 4) the cosine is 0.6 and the sine 0.8. A common normal
    // needs a cosine of 0, a common tangent a sine of 0.
    const double v =
        normal ? (chord.x * d.x + chord.y * d.y) / s : (chord.x * d.y - chord.y * d.x) / s;
    worst = std::max(worst, std::fabs(v));
  }
  return worst;
}

void commonLinesTable() {
  const auto& pairs = pairSets()[0].pairs;
  GeometryContext context;
  long kernel = 0, peer = 0;
  double worstKernel = 0, worstPeer = 0;
  for (const PairCase& c : pairs) {
    twgeom::commonNormalsWith(c.a, c.b, context);
    kernel += context.pairs.count;
    for (int k = 0; k < context.pairs.count; ++k)
      worstKernel = std::max(worstKernel, residual(c.a, context.pairs.parametersFirst[k], c.b,
                                                   context.pairs.parametersSecond[k], true));
    std::vector<std::pair<double, double>> xs;
    Geom::find_collinear_normal(xs, controlPoints(c.a), controlPoints(c.b), 1e-8);
    peer += long(xs.size());
    // The peer's answers go through the same residual, so the two worst values printed can be
    // compared directly.
    for (const auto& [ta, tb] : xs)
      worstPeer = std::max(worstPeer, residual(c.a, ta, c.b, tb, true));
  }
  std::printf("\ncommon normals, %zu random pairs\n", pairs.size());
  std::printf("  normals: kernel %ld (worst cosine %.2g), find_collinear_normal %ld (worst %.2g)\n",
              kernel, worstKernel, peer, worstPeer);
  printTiming("commonNormalsWith", "find_collinear_nm",
              interleaved(
                  [&] {
                    for (const PairCase& c : pairs) twgeom::commonNormalsWith(c.a, c.b, context);
                  },
                  [&] {
                    std::vector<std::pair<double, double>> xs;
                    for (const PairCase& c : pairs) {
                      xs.clear();
                      Geom::find_collinear_normal(xs, controlPoints(c.a), controlPoints(c.b), 1e-8);
                    }
                  }),
              double(pairs.size()));

  // Common tangents against dense sampling: for 400 values of a, the b whose tangent
  // line is A's (the chord parallel to both), refined on the sample grid.
  const std::size_t n = 300;
  // Splits the parameter square of the two curves into 400 x 400 cells and keeps the centres of
  // those that may hold a common tangent. Each cell takes 8 evaluations of f, so one pair costs
  // 1,280,000 of them.
  auto dense = [&](const PairCase& c, std::vector<std::pair<double, double>>& out) {
    constexpr int kGrid = 400;
    out.clear();
    // The cross product of the chord from a(s) to b(t) with the tangent at one of its ends. It is
    // zero when the chord runs along that tangent, so a common tangent makes it zero for both ends
    // at once.
    auto f = [&](double s, double t, bool onA) {
      const GeomPoint q = twtest::bernsteinPoint(c.b, t) - twtest::bernsteinPoint(c.a, s);
      const GeomPoint d =
          onA ? twtest::bernsteinDerivative(c.a, s) : twtest::bernsteinDerivative(c.b, t);
      return q.x * d.y - q.y * d.x;
    };
    for (int x = 0; x < kGrid; ++x)
      for (int y = 0; y < kGrid; ++y) {
        const double s0 = double(x) / kGrid, s1 = double(x + 1) / kGrid;
        const double t0 = double(y) / kGrid, t1 = double(y + 1) / kGrid;
        bool ok = true;
        for (bool onA : {true, false}) {
          // A cell is kept when each of the two functions takes both signs among its four corners,
          // so that each has a zero inside. The two zeros need not coincide, so a kept cell is a
          // candidate and not a proof.
          bool pos = false, neg = false;
          for (double s : {s0, s1})
            for (double t : {t0, t1}) {
              const double v = f(s, t, onA);
              pos = pos || v > 0, neg = neg || v < 0;
            }
          ok = ok && pos && neg;
        }
        if (ok) out.push_back({(s0 + s1) / 2, (t0 + t1) / 2});
      }
  };
  long found = 0, oracle = 0, reported = 0;
  double worst = 0;
  std::vector<std::pair<double, double>> sampled;
  for (std::size_t i = 0; i < n; ++i) {
    const PairCase& c = pairs[i];
    twgeom::commonTangentsWith(c.a, c.b, context);
    reported += context.pairs.count;
    // The context must still hold this pair's tangents when the sampled places are looked up
    // below; dense() does not touch it.
    for (int k = 0; k < context.pairs.count; ++k)
      worst = std::max(worst, residual(c.a, context.pairs.parametersFirst[k], c.b,
                                       context.pairs.parametersSecond[k], false));
    dense(c, sampled);
    // One oracle answer per cluster of grid cells.
    std::vector<std::pair<double, double>> places;
    // Cells are 0.0025 wide, so 0.01 spans four of them. Neighbouring cells kept for the same
    // tangent fall together, and the first one stands for the cluster.
    for (const auto& s : sampled) {
      bool known = false;
      for (const auto& p : places)
        known =
            known || (std::fabs(p.first - s.first) < 0.01 && std::fabs(p.second - s.second) < 0.01);
      if (!known) places.push_back(s);
    }
    for (const auto& p : places) {
      const GeomPoint pa = twtest::bernsteinPoint(c.a, p.first),
                      pb = twtest::bernsteinPoint(c.b, p.second);
      // Where the curves cross, the chord shrinks to nothing and both functions change sign as
      // well. Such places are crossings, not tangents, so they are left out of the count.
      if (std::hypot(pa.x - pb.x, pa.y - pb.y) < 0.5) continue;
      ++oracle;
      bool hit = false;
      for (int k = 0; k < context.pairs.count; ++k)
        hit = hit || (std::fabs(context.pairs.parametersFirst[k] - p.first) < 0.01 &&
                      std::fabs(context.pairs.parametersSecond[k] - p.second) < 0.01);
      // Counts an oracle place once, however many kernel answers lie near it.
      found += hit;
    }
  }
  std::printf("\ncommon tangents, %zu random pairs against dense sampling (400 x 400 cells)\n", n);
  std::printf(
      "  kernel reported %ld (worst sine %.2g); sampling found %ld, kernel has %ld of them\n",
      reported, worst, oracle, found);
  printTiming("commonTangentsWith", "dense sampling",
              interleaved(
                  [&] {
                    for (std::size_t i = 0; i < n; ++i)
                      twgeom::commonTangentsWith(pairs[i].a, pairs[i].b, context);
                  },
                  [&] {
                    for (std::size_t i = 0; i < n; ++i) dense(pairs[i], sampled);
                  }),
              double(n));
}

// Glyph contours as paths for the tangent-circle searches.
class GlyphPaths : public twgeom::PathGeometry {
 public:
  std::vector<std::vector<CubicBezier>> contours;
  // Path ids start at 1, hence the p - 1 here and in bezier(). The contours are closed, so there
  // are as many anchors as segments.
  int anchorCount(twgeom::PathId p) const override { return int(contours[p - 1].size()); }
  bool isClosed(twgeom::PathId) const override { return true; }
  CubicBezier bezier(twgeom::PathId p, int s) const override {
    return contours[p - 1][std::size_t(s)];
  }
};

// Both offsets of a contour at r as paths (lib2geom's unit normal, then back to cubics).
Geom::PathVector offsets(const std::vector<CubicBezier>& contour, double r) {
  // The centre of a circle of radius r that touches a smooth stretch of outline lies on one of
  // that stretch's two offsets at r. Crossing the offsets of two outlines therefore gives the
  // centres of circles touching both. Each segment is offset on its own, with no joins at the
  // corners.
  Geom::PathVector out;
  for (const CubicBezier& c : contour) {
    // A segment shrunk to a point has no direction, so no normal to offset along.
    if (c.isPoint()) continue;
    const Geom::D2<Geom::SBasis> s = toGeom(c).toSBasis();
    const Geom::Piecewise<Geom::D2<Geom::SBasis>> normal =
        Geom::rot90(Geom::unitVector(Geom::derivative(s), 1e-4));
    for (double side : {r, -r}) {
      const Geom::Piecewise<Geom::D2<Geom::SBasis>> curve =
          Geom::Piecewise<Geom::D2<Geom::SBasis>>(s) + normal * side;
      // The conversion to cubics is held to 1e-3, so the peer's centres are approximate, which
      // bears on how small the printed gap can get.
      for (const Geom::Path& p : Geom::path_from_piecewise(curve, 1e-3)) out.push_back(p);
    }
  }
  return out;
}

void tangentCircleTable() {
  const auto g = glyphs("Og", {0, 0});
  GlyphPaths paths;
  paths.contours.push_back(g[0].contours[0]);  // the O's outer contour
  paths.contours.push_back(g[1].contours[0]);
  for (CubicBezier& c : paths.contours[1]) c = moved(c, {44, 4});
  const double r = 6;
  std::mt19937 rng(3);
  struct Query {
    twgeom::PathHit first, second;
    GeomPoint reference;
  };
  std::vector<Query> queries;
  // Ids 1 and 2 are the contours in the order they were pushed above.
  const int na = paths.segmentCount(1), nb = paths.segmentCount(2);
  std::uniform_real_distribution<double> u(0, 1);
  for (int i = 0; i < 50; ++i) {
    // u stays below 1, so the index stays below the count: 0.99 of 8 segments gives 7.
    const int sa = int(u(rng) * na), sb = int(u(rng) * nb);
    // Each query starts from the middles of two random segments and gives the point halfway
    // between them as the reference.
    const GeomPoint pa = paths.bezier(1, sa).pointAt(0.5), pb = paths.bezier(2, sb).pointAt(0.5);
    queries.push_back({{1, sa, 0.5, pa}, {2, sb, 0.5, pb}, (pa + pb) * 0.5});
  }
  long kernelFound = 0;
  double worstOff = 0, worstGap = 0;
  const Geom::PathVector offA = offsets(paths.contours[0], r), offB = offsets(paths.contours[1], r);
  auto peerCentres = [&] {
    std::vector<Geom::Point> centres;
    for (const Geom::Path& a : offA)
      for (const Geom::Path& b : offB)
        for (const auto& x : a.intersect(b)) centres.push_back(x.point());
    return centres;
  };
  // All the peer's centres, found once for the accuracy check. The timing below builds its own.
  const auto centres = peerCentres();
  for (const Query& q : queries) {
    twgeom::TangentCircleResult result;
    // A query without a circle is left out of both accuracy figures.
    if (!twgeom::findCircleOfRadius(paths, q.first, q.second, r, q.reference, result)) continue;
    ++kernelFound;
    // Distance of the centre from both outlines, by dense sampling.
    for (const auto& contour : paths.contours) {
      // The nearest of 401 samples per segment, which should be r away from the centre. Taking the
      // absolute difference also catches an outline that cuts into the circle: a nearest sample at
      // 4 with r = 6 counts as 2 off. Samples can only overstate the true distance, so part of a
      // small value may come from the sampling.
      double best = 1e300;
      for (const CubicBezier& c : contour)
        for (int s = 0; s <= 400; ++s) {
          const GeomPoint p = twtest::bernsteinPoint(c, s / 400.0);
          best = std::min(best, std::hypot(p.x - result.centre.x, p.y - result.centre.y));
        }
      worstOff = std::max(worstOff, std::fabs(best - r));
    }
    // Stays at 1e300 when the peer found no centres at all, and that figure is then what gets
    // printed.
    double gap = 1e300;
    for (const Geom::Point& c : centres)
      gap = std::min(gap, std::hypot(c[Geom::X] - result.centre.x, c[Geom::Y] - result.centre.y));
    worstGap = std::max(worstGap, gap);
  }
  std::printf("\ntangent circle of radius %g on two glyph outlines ('O' and 'g'), %zu queries\n", r,
              queries.size());
  std::printf(
      "  kernel found %ld; worst | distance to an outline - r | %.2g (sampled); "
      "lib2geom offset crossings %zu, worst kernel centre off the nearest %.2g\n",
      kernelFound, worstOff, centres.size(), worstGap);
  GeometryContext context;
  printTiming(
      "findCircleOfRadius (per query)", "offset crossings",
      interleaved(
          [&] {
            twgeom::TangentCircleResult result;
            for (const Query& q : queries)
              twgeom::findCircleOfRadius(paths, q.first, q.second, r, q.reference, result);
          },
          [&] {
            // Per query: offsets of both outlines, their crossings, the nearest.
            for (const Query& q : queries) {
              // The offsets are built again for each query, so the peer's time includes making
              // them as well as crossing them.
              const Geom::PathVector a = offsets(paths.contours[0], r),
                                     b = offsets(paths.contours[1], r);
              double best = 1e300;
              for (const Geom::Path& x : a)
                for (const Geom::Path& y : b)
                  for (const auto& c : x.intersect(y))
                    best = std::min(
                        best, Geom::distance(c.point(), Geom::Point(q.reference.x, q.reference.y)));
              benchmark::DoNotOptimize(best);
            }
          }),
      double(queries.size()));
}

// ---------------------------------------------------------------- Google Benchmark

void BM_Feet(benchmark::State& state) {
  GeometryContext context;
  // Fetched before the loop, so that building the cases on a first call is not timed.
  const auto& cases = pointCases();
  for (auto _ : state)
    for (const PointCase& c : cases) twgeom::perpendicularFeetFrom(c.c, c.p, context);
  state.SetItemsProcessed(state.iterations() * long(cases.size()));
}

// set is an index into pairSets(), bound when main() registers the benchmark.
void BM_Crossings(benchmark::State& state, int set) {
  GeometryContext context;
  const auto& pairs = pairSets()[std::size_t(set)].pairs;
  for (auto _ : state)
    for (const PairCase& c : pairs) twgeom::intersectWith(c.a, c.b, false, context);
  state.SetItemsProcessed(state.iterations() * long(pairs.size()));
}

void BM_CommonNormals(benchmark::State& state) {
  GeometryContext context;
  const auto& pairs = pairSets()[0].pairs;
  for (auto _ : state)
    for (const PairCase& c : pairs) twgeom::commonNormalsWith(c.a, c.b, context);
  state.SetItemsProcessed(state.iterations() * long(pairs.size()));
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::RegisterBenchmark("kernel/feet", BM_Feet);
  // Asking for the names builds all three pair sets here, before any benchmark runs.
  for (int i = 0; i < 3; ++i)
    benchmark::RegisterBenchmark(("kernel/crossings/" + pairSets()[std::size_t(i)].name).c_str(),
                                 BM_Crossings, i);
  benchmark::RegisterBenchmark("kernel/commonNormals", BM_CommonNormals);
  benchmark::Initialize(&argc, argv);
  // An unknown flag ends the program before anything is timed.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // The tables follow whatever benchmark filter was given, since they do not go through the
  // library's registration.
  feetTable();
  crossingsTable();
  commonLinesTable();
  tangentCircleTable();
  return 0;
}
