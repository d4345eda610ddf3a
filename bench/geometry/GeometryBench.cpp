// Crossing search of two cubic segments: this library against lib2geom on the
// same inputs, with a long-double subdivision reference for correctness.
//
// Sets: random pairs in a 100 x 100 box, hard pairs (touches, multiple
// crossings, reversal, near-coincident copies, loops) and all candidate pairs
// of overlaid glyph outlines of a DejaVu font.
#include <benchmark/benchmark.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <2geom/bezier-curve.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "qxgeom/Geometry.h"

using qxgeom::CubicBezier;
using qxgeom::GeomPoint;

namespace {

// One input of the searches. The label is only a name in the random and outline sets, but in the
// hard set it is the key under which scores are kept, so it must be unique there.
struct PairCase {
  std::string label;
  CubicBezier a, b;
};

// One meeting of two segments: the parameter on the first and on the second, each from 0 to 1.
struct Hit {
  double tA, tB;
};

// ---------------------------------------------------------------- inputs

std::vector<PairCase> randomPairs() {
  // The fixed seed gives the same pairs on each run of a build, so times and scores can be
  // compared between runs.
  std::mt19937 rng(20261217);
  std::uniform_real_distribution<double> u(0, 100);
  std::vector<PairCase> v;
  for (int i = 0; i < 2000; ++i) {
    CubicBezier a(u(rng), u(rng), u(rng), u(rng), u(rng), u(rng), u(rng), u(rng));
    CubicBezier b(u(rng), u(rng), u(rng), u(rng), u(rng), u(rng), u(rng), u(rng));
    v.push_back({"random", a, b});
  }
  return v;
}

CubicBezier translated(const CubicBezier& c, double dx, double dy) {
  GeomPoint d{dx, dy};
  return CubicBezier(c.p0 + d, c.p1 + d, c.p2 + d, c.p3 + d);
}

// Builds pairs whose answers are hard to find or to count: tangencies, coincident curves, many
// crossings and loops. Each gets its own line in the table.
std::vector<PairCase> hardPairs() {
  std::vector<PairCase> v;
  const CubicBezier arch(0, 0, 30, 40, 70, 40, 100, 0);
  const CubicBezier cap(0, 90, 30, 10, 70, 10, 100, 90);
  // Both curves have their extreme at t = 0.5: y is (0 + 3*40 + 3*40 + 0) / 8 = 30 for the arch
  // and (90 + 3*10 + 3*10 + 90) / 8 = 30 for the cap, so they touch at (50, 30) without crossing.
  v.push_back({"touch symmetric", arch, cap});
  // The same touch, but the cuts move it off the middle of both parameter ranges: to 0.5 / 0.8 =
  // 0.625 on the first and (0.5 - 0.1) / 0.9 = 0.444 on the second.
  v.push_back({"touch skewed", arch.subSegment(0, 0.8), cap.subSegment(0.1, 1)});
  v.push_back({"touch line", arch, CubicBezier(0, 30, 0, 30, 100, 30, 100, 30)});
  // The end of one is the start of the other, both with a horizontal tangent, so the answer lies
  // on the border of both ranges, at 1 and 0.
  v.push_back({"touch at ends", CubicBezier(0, 0, 10, 20, 40, 30, 50, 30),
               CubicBezier(50, 30, 60, 30, 90, 20, 100, 0)});
  v.push_back({"S-curves 3", CubicBezier(0, 0, 33, 100, 66, -100, 100, 0),
               CubicBezier(0, 5, 33, -5, 66, 5, 100, -5)});
  // A curve zigzagging in x against its mirror image zigzagging in y.
  const CubicBezier zig(0, 0, 250, 33, -150, 66, 100, 100);
  const CubicBezier zag(0, 0, 33, 250, 66, -150, 100, 100);
  // Unshifted, the two would share both end points, (0, 0) and (100, 100); the small shifts pull
  // those apart.
  v.push_back({"zigzag 8", translated(zig, 0, 0.5), translated(zag, 0.25, 0)});
  v.push_back(
      {"nine crossings",
       CubicBezier(57.870572190333405, 31.891689912117275, 88.484169115505154, 67.860506057277519,
                   62.592915440326294, -39.055373729508048, 63.922463241160123, 83.361931631451014),
       CubicBezier(87.860102690015466, 30.357843906764074, -72.837736983415496, 62.051146216811162,
                   167.09761809182754, 11.047782476449314, 45.067336630302457,
                   39.195628474498477)});
  const CubicBezier wavy(0, 0, 20, 90, 80, -40, 100, 50);
  // The same curve run backwards: each t meets 1 - t, so there is no finite list of crossings. The
  // reference search runs into its work limit here and the pair counts as having no reference.
  v.push_back({"reverse", wavy, wavy.reversed()});
  // A copy shifted by (d, d) crosses the original near the places where the tangent runs along the
  // diagonal, for this curve about t = 0.16 and t = 0.84. Between them the curves stay within
  // about d of each other, which gets harder to resolve as d shrinks.
  for (double d : {1e-3, 1e-5, 1e-7, 1e-9}) {
    char name[64];
    std::snprintf(name, sizeof name, "near copy %g", d);
    v.push_back({name, wavy, translated(wavy, d, d)});
  }
  // This curve crosses itself at (25, 30), at t = 0.113 and t = 0.887. The line below passes
  // through that very point at its middle, so one point of the line answers to two parameters of
  // the loop.
  const CubicBezier loop(0, 0, 100, 100, -50, 100, 50, 0);
  v.push_back({"loop vs line", loop, CubicBezier(-10, 40, -10, 40, 60, 20, 60, 20)});
  // The halves share the joint at (25, 75), parameters 1 and 0, and also cross at (25, 30),
  // parameters 0.225 and 0.775.
  v.push_back({"loop halves", loop.subSegment(0, 0.5), loop.subSegment(0.5, 1)});
  v.push_back({"loop vs loop", loop, translated(loop, 5, 3)});
  return v;
}

// The state FreeType's outline callbacks share through their `user` pointer. `cur` is the pen:
// each drawing callback starts its segment there and must leave it at the segment's end, or the
// next segment starts in the wrong place.
struct OutlineBuilder {
  std::vector<CubicBezier> segments;
  GeomPoint cur;
  double scale = 1;
  GeomPoint pt(const FT_Vector* v) const { return {v->x * scale, v->y * scale}; }
};

// Starts a contour without adding a segment; FreeType itself draws the closing piece back to the
// start. In all four callbacks a return of 0 means go on, anything else would stop the
// decomposition.
int moveTo(const FT_Vector* to, void* user) {
  auto* b = static_cast<OutlineBuilder*>(user);
  b->cur = b->pt(to);
  return 0;
}
int lineTo(const FT_Vector* to, void* user) {
  auto* b = static_cast<OutlineBuilder*>(user);
  GeomPoint p = b->pt(to);
  // A line as a cubic with doubled end points: the shape is exact, though the parameter no longer
  // runs evenly along it.
  b->segments.emplace_back(b->cur, b->cur, p, p);
  b->cur = p;
  return 0;
}
// TrueType curves are quadratic, and the cubic made here is the same curve, not an approximation.
// With the coordinates 0, 30, 60 for start, control and end, the inner controls become 20 and 40.
int conicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
  auto* b = static_cast<OutlineBuilder*>(user);
  GeomPoint c = b->pt(control), p = b->pt(to);
  // Degree elevation of the quadratic.
  b->segments.emplace_back(b->cur, b->cur + (c - b->cur) * (2.0 / 3), p + (c - p) * (2.0 / 3), p);
  b->cur = p;
  return 0;
}
int cubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
  auto* b = static_cast<OutlineBuilder*>(user);
  GeomPoint p = b->pt(to);
  b->segments.emplace_back(b->cur, b->pt(c1), b->pt(c2), p);
  b->cur = p;
  return 0;
}

// Segments of each glyph outline, scaled to an em of 100.
std::vector<std::vector<CubicBezier>> glyphOutlines(const char* text) {
  std::vector<std::vector<CubicBezier>> out;
  FT_Library lib;
  // Without FreeType or the font the result is empty, which leaves the outline set without pairs
  // instead of ending the program.
  if (FT_Init_FreeType(&lib)) return out;
  FT_Face face;
  if (FT_New_Face(lib, QX_BENCH_FONT, 0, &face)) {
    FT_Done_FreeType(lib);
    return out;
  }
  FT_Outline_Funcs funcs{moveTo, lineTo, conicTo, cubicTo, 0, 0};
  for (const char* p = text; *p; ++p) {
    // FT_LOAD_NO_SCALE leaves the outline in font units, which the scale below relies on: at 2048
    // units an em, 1024 becomes 50. A character that fails to load is left out, so its neighbours
    // become adjacent in the list.
    if (FT_Load_Char(face, static_cast<FT_ULong>(*p), FT_LOAD_NO_SCALE)) continue;
    OutlineBuilder b;
    b.scale = 100.0 / face->units_per_EM;
    FT_Outline_Decompose(&face->glyph->outline, &funcs, &b);
    out.push_back(b.segments);
  }
  FT_Done_Face(face);
  FT_Done_FreeType(lib);
  return out;
}

qxgeom::CompoundPath toPath(const std::vector<CubicBezier>& segs, double dx, double dy) {
  // One open subpath per segment keeps every segment as given (contours need
  // no closing here: only segment pairs matter).
  qxgeom::CompoundPath p;
  for (const CubicBezier& s : segs) {
    qxgeom::BezierSubpath sp;
    qxgeom::appendBezierToSubpath(qxgeom::SubpathBuilder(sp), translated(s, dx, dy));
    p.subpaths.push_back(sp);
  }
  return p;
}

std::vector<PairCase> outlinePairs() {
  auto glyphs =
      glyphOutlines("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789&@%$#?");
  std::vector<PairCase> v;
  // Each glyph is overlaid with the next one, shifted by (13.7, 9.1). Writing the test as g + 1 <
  // size keeps an empty list from wrapping around, as size() - 1 would.
  for (std::size_t g = 0; g + 1 < glyphs.size(); ++g) {
    qxgeom::CompoundPath a = toPath(glyphs[g], 0, 0), b = toPath(glyphs[g + 1], 13.7, 9.1);
    std::vector<qxgeom::SegmentPair> pairs;
    qxgeom::candidatePairsBetweenPaths(a, b, pairs);
    // Since toPath gives each segment its own subpath, the subpath numbers of a pair name the
    // segments, and segment 0 is the only one in each.
    for (const auto& pr : pairs)
      v.push_back({"outline", a.subpaths[static_cast<std::size_t>(pr.firstSubpath)].segment(0),
                   b.subpaths[static_cast<std::size_t>(pr.secondSubpath)].segment(0)});
  }
  return v;
}

// ---------------------------------------------------------------- the two searches

std::vector<Hit> projectCrossings(const PairCase& c) {
  // Kept between calls so that repeated timing rounds reuse the storage; they are emptied first so
  // that only this pair's answers are read below.
  thread_local std::vector<double> tA, tB;
  tA.clear();
  tB.clear();
  qxgeom::findSegmentCrossings(c.a, c.b, tA, tB);
  std::vector<Hit> h;
  for (std::size_t k = 0; k < tA.size(); ++k) h.push_back({tA[k], tB[k]});
  return h;
}

// The library's full answer at a segment pair, as its path-level code asks it:
// crossings, plus the near touches (common normals within 0.001) that the
// crossing search leaves to them; touches at a reported crossing are dropped.
std::vector<Hit> projectCrossingsAndTouches(const PairCase& c) {
  std::vector<Hit> h = projectCrossings(c);
  std::vector<double> la, lb;
  qxgeom::findNearTouches(c.a, c.b, 0.001, la, lb);
  // The distance is measured on the first segment only. As `h` grows in this loop, a touch is also
  // dropped when it lies within 1e-3 of a touch added before it.
  for (std::size_t k = 0; k < la.size(); ++k) {
    bool dup = false;
    for (const Hit& x : h)
      if (qxgeom::length(c.a.pointAt(x.tA) - c.a.pointAt(la[k])) < 1e-3) dup = true;
    if (!dup) h.push_back({la[k], lb[k]});
  }
  return h;
}

Geom::CubicBezier toGeom(const CubicBezier& c) {
  return Geom::CubicBezier(Geom::Point(c.p0.x, c.p0.y), Geom::Point(c.p1.x, c.p1.y),
                           Geom::Point(c.p2.x, c.p2.y), Geom::Point(c.p3.x, c.p3.y));
}

std::vector<Hit> lib2geomCrossings(const Geom::CubicBezier& a, const Geom::CubicBezier& b) {
  std::vector<Hit> h;
  for (const auto& x : a.intersect(b)) h.push_back({x.first, x.second});
  return h;
}

// ---------------------------------------------------------------- reference

struct LPoint {
  long double x, y;
};
struct LCubic {
  LPoint p[4];
};

LCubic toL(const CubicBezier& c) {
  return {{{c.p0.x, c.p0.y}, {c.p1.x, c.p1.y}, {c.p2.x, c.p2.y}, {c.p3.x, c.p3.y}}};
}

// De Casteljau's construction at t = 1/2. Both halves get the same point `m`, so no gap opens
// between them through which a crossing could slip.
void splitL(const LCubic& c, LCubic& l, LCubic& r) {
  auto mid = [](LPoint a, LPoint b) { return LPoint{(a.x + b.x) / 2, (a.y + b.y) / 2}; };
  LPoint q01 = mid(c.p[0], c.p[1]), q12 = mid(c.p[1], c.p[2]), q23 = mid(c.p[2], c.p[3]);
  LPoint r0 = mid(q01, q12), r1 = mid(q12, q23), m = mid(r0, r1);
  l = {{c.p[0], q01, r0, m}};
  r = {{m, r1, q23, c.p[3]}};
}

// What the recursion gathers: `leaves` are the tiny box pairs still overlapping at the end, `work`
// counts calls, and `complete` turns false at the work limit, after which the leaves are only a
// part of the answer.
struct RefSearch {
  std::vector<Hit> leaves;
  long work = 0;
  bool complete = true;
};

// Finds meetings by bisection: drops a pair whose boxes are apart, otherwise halves one segment
// and tries both parts. [a0, a1] and [b0, b1] are the parameter ranges in the original segments
// that `a` and `b` cover.
void refSubdivide(const LCubic& a, long double a0, long double a1, const LCubic& b, long double b0,
                  long double b1, RefSearch& s) {
  // Overlapping curves would give leaves along their whole length. Past the limit every pending
  // call returns here at once, so the recursion unwinds quickly.
  if (++s.work > 60000000) {
    s.complete = false;
    return;
  }
  auto box = [](const LCubic& c, long double* r) {
    r[0] = r[2] = c.p[0].x;
    r[1] = r[3] = c.p[0].y;
    for (int i = 1; i < 4; ++i) {
      r[0] = std::min(r[0], c.p[i].x), r[2] = std::max(r[2], c.p[i].x);
      r[1] = std::min(r[1], c.p[i].y), r[3] = std::max(r[3], c.p[i].y);
    }
  };
  long double ba[4], bb[4];
  box(a, ba);
  box(b, bb);
  // A cubic lies within the box of its control points, so separate boxes prove that there is no
  // meeting. The comparisons are strict because boxes that just touch may hold one, as with a
  // horizontal line, whose box has no height.
  if (ba[0] > bb[2] || bb[0] > ba[2] || ba[1] > bb[3] || bb[1] > ba[3]) return;
  long double sa = std::max(ba[2] - ba[0], ba[3] - ba[1]),
              sb = std::max(bb[2] - bb[0], bb[3] - bb[1]);
  // From a size of 100 this takes about 44 halvings of each segment. A leaf means that the two
  // come this close, so a touch counts like a crossing.
  if (sa < 1e-11L && sb < 1e-11L) {
    s.leaves.push_back({static_cast<double>((a0 + a1) / 2), static_cast<double>((b0 + b1) / 2)});
    return;
  }
  LCubic l, r;
  // Halving the larger one keeps the boxes of similar size, so that they separate early. It also
  // ensures that a segment already below the limit is not split while the other is still above it.
  if (sa >= sb) {
    splitL(a, l, r);
    long double m = (a0 + a1) / 2;
    refSubdivide(l, a0, m, b, b0, b1, s);
    refSubdivide(r, m, a1, b, b0, b1, s);
  } else {
    splitL(b, l, r);
    long double m = (b0 + b1) / 2;
    refSubdivide(a, a0, a1, l, b0, m, s);
    refSubdivide(a, a0, a1, r, m, b1, s);
  }
}

// Reference crossings: leaves whose parameters lie within 1e-5 of a place's
// last leaf on both segments join that place (a point where one segment meets
// the other twice stays two places).
std::vector<Hit> referenceCrossings(const PairCase& c, bool& complete) {
  RefSearch s;
  refSubdivide(toL(c.a), 0, 1, toL(c.b), 0, 1, s);
  complete = s.complete;
  std::sort(s.leaves.begin(), s.leaves.end(),
            [](const Hit& x, const Hit& y) { return x.tA < y.tA; });
  std::vector<std::vector<Hit>> places;
  for (const Hit& h : s.leaves) {
    bool joined = false;
    for (auto& pl : places) {
      // Being near any leaf of the place is enough, so a chain of close leaves, as at a touch,
      // becomes one place even when its ends are farther apart than 1e-5.
      for (const Hit& q : pl)
        if (std::fabs(q.tA - h.tA) < 1e-5 && std::fabs(q.tB - h.tB) < 1e-5) {
          joined = true;
          break;
        }
      if (joined) {
        pl.push_back(h);
        break;
      }
    }
    if (!joined) places.push_back({h});
  }
  std::vector<Hit> out;
  // The leaves were added in order of tA, so this is the median one, near the centre of the
  // cluster.
  for (const auto& pl : places) out.push_back(pl[pl.size() / 2]);
  return out;
}

// ---------------------------------------------------------------- scoring

struct Score {
  long pairs = 0, refPlaces = 0, found = 0, missed = 0, duplicates = 0, extra = 0,
       refUnavailable = 0, reported = 0;
  double maxResidual = 0;
};

// Matches each reported hit to a reference place and adds the outcome to `s`. The residual, the
// gap between the two curve points of a hit, needs no reference and is therefore taken before the
// early return.
void scorePair(const PairCase& c, const std::vector<Hit>& got, const std::vector<Hit>& ref,
               bool refComplete, Score& s) {
  ++s.pairs;
  s.reported += static_cast<long>(got.size());
  for (const Hit& h : got)
    s.maxResidual = std::max(s.maxResidual, qxgeom::length(c.a.pointAt(h.tA) - c.b.pointAt(h.tB)));
  if (!refComplete) {
    ++s.refUnavailable;
    return;
  }
  s.refPlaces += static_cast<long>(ref.size());
  std::vector<int> uses(ref.size(), 0);
  for (const Hit& h : got) {
    GeomPoint pa = c.a.pointAt(h.tA), pb = c.b.pointAt(h.tB);
    int match = -1;
    // Position alone would not do: where a loop passes a point twice, only the parameters tell the
    // two places apart. The first place that fits takes the hit.
    for (std::size_t r = 0; r < ref.size(); ++r)
      if (std::fabs(h.tA - ref[r].tA) < 1e-4 && std::fabs(h.tB - ref[r].tB) < 1e-4 &&
          qxgeom::length(pa - c.a.pointAt(ref[r].tA)) < 1e-4 &&
          qxgeom::length(pb - c.b.pointAt(ref[r].tB)) < 1e-4) {
        match = static_cast<int>(r);
        break;
      }
    if (match < 0) ++s.extra;
    else ++uses[static_cast<std::size_t>(match)];
  }
  // A place hit three times counts as one found and two duplicates; one never hit is missed.
  for (int u : uses) {
    if (u == 0) ++s.missed;
    else {
      ++s.found;
      s.duplicates += u - 1;
    }
  }
}

// `ga` and `gb` hold the pairs in lib2geom's type under the same index as `pairs`, converted
// beforehand so that the conversion stays out of the timings.
struct Set {
  std::string name;
  std::vector<PairCase> pairs;
  std::vector<Geom::CubicBezier> ga, gb;
};

// Built once, on first use. The order matters: the benchmarks receive a set by its index, and main
// registers exactly the indices 0 to 2.
std::vector<Set>& sets() {
  static std::vector<Set> all = [] {
    std::vector<Set> v{{"random", randomPairs(), {}, {}},
                       {"hard", hardPairs(), {}, {}},
                       {"outlines", outlinePairs(), {}, {}}};
    for (Set& s : v)
      for (const PairCase& c : s.pairs) {
        s.ga.push_back(toGeom(c.a));
        s.gb.push_back(toGeom(c.b));
      }
    return v;
  }();
  return all;
}

template <typename F>
double secondsPerRound(F&& round) {
  // The smallest of seven rounds is kept, since other load on the machine can only make a round
  // longer.
  double best = 1e300;
  for (int rep = 0; rep < 7; ++rep) {
    auto t0 = std::chrono::steady_clock::now();
    round();
    best = std::min(best,
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
  }
  return best;
}

void BM_Project(benchmark::State& state, int which) {
  Set& s = sets()[static_cast<std::size_t>(which)];
  long crossings = 0;
  std::vector<double> tA, tB;
  for (auto _ : state) {
    // Reset each time so that the counter shows the crossings of one pass over the set, not a sum
    // over iterations.
    crossings = 0;
    for (const PairCase& c : s.pairs) {
      tA.clear();
      tB.clear();
      crossings += qxgeom::findSegmentCrossings(c.a, c.b, tA, tB);
    }
    benchmark::DoNotOptimize(crossings);
  }
  state.counters["pairs"] = static_cast<double>(s.pairs.size());
  state.counters["crossings"] = static_cast<double>(crossings);
}

void BM_Lib2geom(benchmark::State& state, int which) {
  Set& s = sets()[static_cast<std::size_t>(which)];
  long crossings = 0;
  for (auto _ : state) {
    crossings = 0;
    for (std::size_t i = 0; i < s.ga.size(); ++i)
      crossings += static_cast<long>(s.ga[i].intersect(s.gb[i]).size());
    benchmark::DoNotOptimize(crossings);
  }
  state.counters["pairs"] = static_cast<double>(s.pairs.size());
  state.counters["crossings"] = static_cast<double>(crossings);
}

// For each set, times both libraries over all pairs, scores them against the reference outside the
// timed parts, and prints a row for each search. The ratio is time over lib2geom's: 0.500 means
// half its time.
void printTable() {
  std::printf("\n%-9s %6s | %9s | %-8s %6s %6s %6s %6s %6s %7s %10s\n", "set", "pairs", "time p/l",
              "library", "ref", "found", "missed", "dups", "extra", "ref n/a", "max resid");
  for (Set& s : sets()) {
    double tp = secondsPerRound([&] {
      for (const PairCase& c : s.pairs) benchmark::DoNotOptimize(projectCrossings(c));
    });
    double tl = secondsPerRound([&] {
      for (std::size_t i = 0; i < s.ga.size(); ++i)
        benchmark::DoNotOptimize(s.ga[i].intersect(s.gb[i]));
    });
    double tt = secondsPerRound([&] {
      for (const PairCase& c : s.pairs) benchmark::DoNotOptimize(projectCrossingsAndTouches(c));
    });
    Score sp, sl, st;
    std::map<std::string, std::pair<Score, Score>> perCase;
    std::map<std::string, Score> perCaseTouch;
    for (std::size_t i = 0; i < s.pairs.size(); ++i) {
      const PairCase& c = s.pairs[i];
      bool complete = true;
      // Worked out once for each pair and shared by the three scores, since it is by far the
      // slowest step.
      auto ref = referenceCrossings(c, complete);
      auto gp = projectCrossings(c);
      auto gl = lib2geomCrossings(s.ga[i], s.gb[i]);
      scorePair(c, gp, ref, complete, sp);
      scorePair(c, gl, ref, complete, sl);
      auto gt = projectCrossingsAndTouches(c);
      scorePair(c, gt, ref, complete, st);
      if (s.name == "hard") {
        scorePair(c, gp, ref, complete, perCase[c.label].first);
        scorePair(c, gl, ref, complete, perCase[c.label].second);
        scorePair(c, gt, ref, complete, perCaseTouch[c.label]);
      }
    }
    auto row = [&](const char* lib, const Score& sc, const char* ratio) {
      std::printf("%-9s %6ld | %9s | %-8s %6ld %6ld %6ld %6ld %6ld %7ld %10.3g\n", s.name.c_str(),
                  sc.pairs, ratio, lib, sc.refPlaces, sc.found, sc.missed, sc.duplicates, sc.extra,
                  sc.refUnavailable, sc.maxResidual);
    };
    char ratio[32];
    std::snprintf(ratio, sizeof ratio, "%.3f", tp / tl);
    row("project", sp, ratio);
    row("lib2geom", sl, "");
    std::snprintf(ratio, sizeof ratio, "%.3f", tt / tl);
    row("proj+tch", st, ratio);
    if (s.name == "hard") {
      std::printf(
          "  hard cases (project | lib2geom | project with touches): reported/ref, missed, dups, extra; "
          "time project / lib2geom in us\n");
      // Walks the pairs, not the map, to print the cases in the order they were built, not
      // alphabetically.
      for (const PairCase& c : s.pairs) {
        auto it = perCase.find(c.label);
        if (it == perCase.end()) continue;
        const Score &p = it->second.first, &l = it->second.second, &t = perCaseTouch[c.label];
        const char* na = p.refUnavailable ? " (ref n/a)" : "";
        Geom::CubicBezier ga = toGeom(c.a), gb = toGeom(c.b);
        double cp = secondsPerRound([&] { benchmark::DoNotOptimize(projectCrossings(c)); });
        double cl = secondsPerRound([&] { benchmark::DoNotOptimize(ga.intersect(gb)); });
        std::printf(
            "  %-16s %2ld/%ld m%ld d%ld x%ld | %2ld/%ld m%ld d%ld x%ld | %2ld/%ld m%ld d%ld x%ld | %8.1f %8.1f%s\n",
            c.label.c_str(), p.reported, p.refPlaces, p.missed, p.duplicates, p.extra, l.reported,
            l.refPlaces, l.missed, l.duplicates, l.extra, t.reported, t.refPlaces, t.missed,
            t.duplicates, t.extra, cp * 1e6, cl * 1e6, na);
        // Must come after the printing, because `p` and `l` refer into this entry. Removing it
        // makes a repeated label print only once.
        perCase.erase(it);
      }
    }
    std::printf("  times per round: project %.3g ms, lib2geom %.3g ms\n", tp * 1e3, tl * 1e3);
  }
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 0; i < 3; ++i) {
    // The first call builds all the sets, so this cost falls before any timing starts.
    const std::string& name = sets()[static_cast<std::size_t>(i)].name;
    benchmark::RegisterBenchmark(("project/" + name).c_str(), BM_Project, i);
    benchmark::RegisterBenchmark(("lib2geom/" + name).c_str(), BM_Lib2geom, i);
    // The same work again: its ratio to the row above is the run's noise floor.
    benchmark::RegisterBenchmark(("lib2geom-again/" + name).c_str(), BM_Lib2geom, i);
  }
  // --no_table: the timings only, without the scored table (whose reference
  // takes some 20 seconds).
  bool table = true;
  // The option is taken out before the library sees the arguments, which would otherwise be
  // reported as unrecognized and end the run. `kept` never passes `i`, so shifting in place loses
  // nothing: of three arguments with --no_table second, the first and third remain and argc
  // becomes 2.
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--no_table") table = false;
    else argv[kept++] = argv[i];
  }
  argc = kept;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (table) printTable();
  return 0;
}
