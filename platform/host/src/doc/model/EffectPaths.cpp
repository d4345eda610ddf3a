// The outlines of the host's distorting live effects (see EffectPaths_p.h).
#include "doc/model/EffectPaths_p.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <boost/random/mersenne_twister.hpp>
#include <boost/random/uniform_real_distribution.hpp>

namespace qxhost::fx::paths {

namespace {

Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
Point operator*(double s, Point a) { return {s * a.x, s * a.y}; }
double norm(Point a) { return std::hypot(a.x, a.y); }
Point lerp(Point a, Point b, double t) { return a + t * (b - a); }

// The handle length of a quarter circle drawn as one cubic: 4 (sqrt 2 - 1) / 3.
constexpr double kQuarterArc = 4 * (std::numbers::sqrt2 - 1) / 3;
// A single piece is split at most this often (roughening a very long path at a high
// detail): enough for 60 anchors per inch along a path of a thousand inches.
constexpr int kMaxPiecesPerPiece = 4096;
// Scribble lines closer than this are drawn this far apart: the smallest spacing its
// editors offer (0.01 pt).
constexpr double kMinScribbleSpacing = 0.01;
// A scribble draws at most this many lines, however small the spacing against the art
// (each line crosses every edge of the fill): the largest art a shape effect makes
// (16383 pt) at a point apart. Past it the art keeps the lines drawn so far.
constexpr int kMaxScribbleLines = 16384;
// At full curviness a scribble's turn swings out twice the gap between its lines: a loop
// about as wide as the gap.
constexpr double kTurnReach = 2;

// One piece between two anchors as a cubic.
struct Cubic {
  Point p0, p1, p2, p3;
  bool straight() const { return p1 == p0 && p2 == p3; }
  // A straight piece is walked at an even pace (its cubic form slows at both ends).
  Point at(double t) const {
    if (straight()) return lerp(p0, p3, t);
    Point a = lerp(p0, p1, t), b = lerp(p1, p2, t), c = lerp(p2, p3, t);
    Point d = lerp(a, b, t), e = lerp(b, c, t);
    return lerp(d, e, t);
  }
  // The direction of travel at t, unit length; the chord's where the curve stands still.
  Point direction(double t) const {
    double u = 1 - t;
    Point d = 3 * u * u * (p1 - p0) + 6 * u * t * (p2 - p1) + 3 * t * t * (p3 - p2);
    if (norm(d) == 0) d = p3 - p0;
    double n = norm(d);
    return n > 0 ? (1 / n) * d : Point{};
  }
  // This piece cut at t: the part before into `left`, after into `right`.
  void split(double t, Cubic& left, Cubic& right) const {
    Point a = lerp(p0, p1, t), b = lerp(p1, p2, t), c = lerp(p2, p3, t);
    Point d = lerp(a, b, t), e = lerp(b, c, t), f = lerp(d, e, t);
    left = {p0, a, d, f};
    right = {f, e, c, p3};
  }
};

size_t pieceCount(const Outline& o) {
  const size_t n = o.segments.size();
  if (n < 2) return 0;
  return o.closed ? n : n - 1;
}
Cubic piece(const Outline& o, size_t i) {
  const Segment& a = o.segments[i];
  const Segment& b = o.segments[(i + 1) % o.segments.size()];
  return {a.p, a.out, b.in, b.p};
}

// The piece cut into k parts of equal parameter steps.
std::vector<Cubic> parts(const Cubic& c, int k) {
  std::vector<Cubic> out;
  Cubic rest = c, part;
  for (int j = 0; j < k - 1; ++j) {
    rest.split(1.0 / (k - j), part, rest);
    out.push_back(part);
  }
  out.push_back(rest);
  return out;
}

// The outline with piece i split into count(i, piece) parts; the new anchors of a straight
// piece stay straight (handles on the anchors), those of a curve keep the curve exactly.
template <class Count>
Outline subdivide(const Outline& in, Count count) {
  Outline out{{}, in.closed};
  const size_t n = in.segments.size(), pieces = pieceCount(in);
  std::vector<Point> inHandle(n);
  for (size_t i = 0; i < n; ++i) inHandle[i] = in.segments[i].in;
  for (size_t i = 0; i < n; ++i) {
    Segment s = in.segments[i];
    s.in = inHandle[i];
    if (i >= pieces) {
      out.segments.push_back(s);
      continue;
    }
    const Cubic c = piece(in, i);
    const int k = std::clamp(count(i, c), 1, kMaxPiecesPerPiece);
    if (c.straight()) {
      out.segments.push_back(s);
      for (int j = 1; j < k; ++j) {
        Point p = lerp(c.p0, c.p3, static_cast<double>(j) / k);
        out.segments.push_back({p, p, p, true});
      }
      continue;
    }
    const std::vector<Cubic> sub = parts(c, k);
    s.out = sub[0].p1;
    out.segments.push_back(s);
    for (int j = 1; j < k; ++j)
      out.segments.push_back({sub[j].p0, sub[j - 1].p2, sub[j].p1, false});
    inHandle[(i + 1) % n] = sub[k - 1].p2;
  }
  if (!out.segments.empty()) out.segments[0].in = inHandle[0];
  return out;
}

// Handles a third of the way to each neighbour along `direction` (smooth), or on the
// anchor (corner).
void setHandles(std::vector<Segment>& segs, bool closed, const std::vector<Point>& direction,
                bool smooth) {
  const size_t n = segs.size();
  for (size_t i = 0; i < n; ++i) {
    Segment& s = segs[i];
    s.in = s.out = s.p;
    s.corner = !smooth;
    if (!smooth) continue;
    const bool hasPrev = closed || i > 0, hasNext = closed || i + 1 < n;
    if (hasPrev) s.in = s.p - (norm(s.p - segs[(i + n - 1) % n].p) / 3) * direction[i];
    if (hasNext) s.out = s.p + (norm(segs[(i + 1) % n].p - s.p) / 3) * direction[i];
  }
}

Point rotate(Point p, double c, double s) { return {p.x * c - p.y * s, p.x * s + p.y * c}; }

}  // namespace

std::vector<Point> flatten(const Outline& in) {
  std::vector<Point> out;
  if (in.segments.empty()) return out;
  out.push_back(in.segments[0].p);
  const size_t pieces = pieceCount(in);
  for (size_t i = 0; i < pieces; ++i) {
    const Cubic c = piece(in, i);
    if (c.straight()) out.push_back(c.p3);
    else
      for (int j = 1; j <= kFlatPieces; ++j)
        out.push_back(c.at(static_cast<double>(j) / kFlatPieces));
  }
  // A closed outline ends where it began: the first point stands for the last.
  if (in.closed && out.size() > 1) out.pop_back();
  return out;
}

double length(const Outline& in) {
  const std::vector<Point> pts = flatten(in);
  double sum = 0;
  for (size_t i = 1; i < pts.size(); ++i) sum += norm(pts[i] - pts[i - 1]);
  if (in.closed && pts.size() > 1) sum += norm(pts.front() - pts.back());
  return sum;
}

Outline puckerBloat(const Outline& in, Point centre, double factor) {
  Outline out = in;
  const size_t pieces = pieceCount(in), n = in.segments.size();
  for (size_t i = 0; i < pieces; ++i) {
    const Cubic c = piece(in, i);
    if (!c.straight()) continue;
    out.segments[i].out = lerp(c.p0, c.p3, 1.0 / 3);
    out.segments[(i + 1) % n].in = lerp(c.p0, c.p3, 2.0 / 3);
  }
  const double share = factor / 2;
  for (Segment& s : out.segments) {
    s.p = s.p + share * (centre - s.p);
    s.in = s.in - share * (centre - s.in);
    s.out = s.out - share * (centre - s.out);
  }
  return out;
}

Outline twirl(const Outline& in, Point centre, double radius, double angle) {
  Outline out = subdivide(in, [](size_t, const Cubic&) { return kTwirlPieces; });
  auto turn = [&](Point p) {
    const Point d = p - centre;
    const double r = norm(d);
    const double a = radius > 0 ? angle * std::max(0.0, 1 - r / radius) : 0;
    return centre + rotate(d, std::cos(a), std::sin(a));
  };
  for (Segment& s : out.segments) s = {turn(s.p), turn(s.in), turn(s.out), s.corner};
  return out;
}

Outline zigzag(const Outline& in, double size, int ridges, bool smooth) {
  Outline out{{}, in.closed};
  std::vector<Point> direction;
  const size_t n = in.segments.size(), pieces = pieceCount(in);
  const int k = std::clamp(ridges, 0, kMaxPiecesPerPiece);
  for (size_t i = 0; i < n; ++i) {
    // At an anchor the path's own direction: the mean of its arriving and leaving ones.
    Point arrive{}, leave{};
    if (i < pieces) leave = piece(in, i).direction(0);
    if (in.closed || i > 0) arrive = piece(in, (i + n - 1) % n).direction(1);
    Point mean = arrive + leave;
    if (norm(mean) > 0) mean = (1 / norm(mean)) * mean;
    out.segments.push_back({in.segments[i].p, {}, {}, true});
    direction.push_back(mean);
    if (i >= pieces) continue;
    const Cubic c = piece(in, i);
    for (int j = 1; j <= k; ++j) {
      const double t = static_cast<double>(j) / (k + 1);
      const Point d = c.direction(t), left{-d.y, d.x};
      const double side = j % 2 ? size : -size;
      out.segments.push_back({c.at(t) + side * left, {}, {}, true});
      direction.push_back(d);
    }
  }
  setHandles(out.segments, out.closed, direction, smooth);
  return out;
}

Outline roughen(const Outline& in, double size, double perInch, bool smooth, uint32_t seed) {
  const double perPoint = std::max(0.0, perInch) / 72;
  Outline out = subdivide(in, [&](size_t, const Cubic& c) {
    const double len = length(Outline{{{c.p0, c.p0, c.p1, true}, {c.p3, c.p2, c.p3, true}}, false});
    return static_cast<int>(std::min<double>(kMaxPiecesPerPiece, std::ceil(len * perPoint)));
  });
  boost::random::mt19937 engine(seed);
  boost::random::uniform_real_distribution<double> unit(0, 1);
  for (Segment& s : out.segments) {
    const double turn = 2 * std::numbers::pi * unit(engine), reach = size * unit(engine);
    s.p = s.p + reach * Point{std::cos(turn), std::sin(turn)};
  }
  const size_t n = out.segments.size();
  std::vector<Point> direction(n);
  for (size_t i = 0; i < n; ++i) {
    const Point prev = out.closed || i > 0 ? out.segments[(i + n - 1) % n].p : out.segments[i].p;
    const Point next = out.closed || i + 1 < n ? out.segments[(i + 1) % n].p : out.segments[i].p;
    direction[i] = next - prev;
  }
  for (size_t i = 0; i < n; ++i) {
    Segment& s = out.segments[i];
    s.corner = !smooth;
    s.in = smooth ? s.p - (1.0 / 6) * direction[i] : s.p;
    s.out = smooth ? s.p + (1.0 / 6) * direction[i] : s.p;
  }
  return out;
}

Outline shape(int kind, const Rect& box, double radius) {
  const double l = box.left, r = box.right, t = box.top, b = box.bottom;
  const double w = r - l, h = t - b;
  Outline out{{}, true};
  const double round = kind == 1 ? std::clamp(radius, 0.0, std::min(w, h) / 2) : 0;
  if (kind == 2) {
    const Point c{(l + r) / 2, (t + b) / 2};
    const double kx = kQuarterArc * w / 2, ky = kQuarterArc * h / 2;
    out.segments = {{{r, c.y}, {r, c.y - ky}, {r, c.y + ky}, false},
                    {{c.x, t}, {c.x + kx, t}, {c.x - kx, t}, false},
                    {{l, c.y}, {l, c.y + ky}, {l, c.y - ky}, false},
                    {{c.x, b}, {c.x - kx, b}, {c.x + kx, b}, false}};
    return out;
  }
  // The corners in order of travel, each with the directions arriving and leaving.
  struct Corner {
    Point at, arrive, leave;
  };
  const Corner corners[] = {{{r, t}, {0, 1}, {-1, 0}},
                            {{l, t}, {-1, 0}, {0, -1}},
                            {{l, b}, {0, -1}, {1, 0}},
                            {{r, b}, {1, 0}, {0, 1}}};
  for (const Corner& c : corners) {
    if (round == 0) {
      out.segments.push_back({c.at, c.at, c.at, true});
      continue;
    }
    const Point start = c.at - round * c.arrive, end = c.at + round * c.leave;
    out.segments.push_back({start, start, start + kQuarterArc * round * c.arrive, true});
    out.segments.push_back({end, end - kQuarterArc * round * c.leave, end, true});
  }
  // Starting on the right side's lower end: the last corner's arc end comes first.
  std::rotate(out.segments.begin(), out.segments.end() - 1, out.segments.end());
  return out;
}

std::vector<Outline> scribble(const std::vector<Outline>& fills, const Scribble& s) {
  const double c = std::cos(s.angle), sn = std::sin(s.angle);
  // The fills' edges turned so that the lines run along x.
  std::vector<std::pair<Point, Point>> edges;
  double low = INFINITY, high = -INFINITY;
  for (const Outline& o : fills) {
    const std::vector<Point> pts = flatten(o);
    for (size_t i = 0; i < pts.size(); ++i) {
      const Point a = rotate(pts[i], c, -sn), b = rotate(pts[(i + 1) % pts.size()], c, -sn);
      edges.push_back({a, b});
      low = std::min(low, a.y);
      high = std::max(high, a.y);
    }
  }
  std::vector<Outline> out;
  if (edges.empty()) return out;
  boost::random::mt19937 engine(s.seed);
  boost::random::uniform_real_distribution<double> unit(-1, 1);
  Outline run{{}, false};
  auto finish = [&] {
    if (run.segments.size() >= 2) out.push_back(std::move(run));
    run = Outline{{}, false};
  };
  double y = low + s.spacing / 2, gap = s.spacing;
  bool previousSingle = false;
  for (int line = 0; y < high && line < kMaxScribbleLines; ++line) {
    std::vector<double> xs;
    for (const auto& [a, b] : edges)
      if ((a.y <= y) != (b.y <= y)) xs.push_back(a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y));
    std::sort(xs.begin(), xs.end());
    std::vector<std::pair<double, double>> spans;
    for (size_t i = 0; i + 1 < xs.size(); i += 2) {
      const double from = xs[i] - (s.overlap + s.overlapVariation * unit(engine));
      const double to = xs[i + 1] + (s.overlap + s.overlapVariation * unit(engine));
      if (to > from) spans.push_back({from, to});
    }
    const bool backwards = line % 2 == 1;
    if (backwards) {
      std::reverse(spans.begin(), spans.end());
      for (auto& sp : spans) std::swap(sp.first, sp.second);
    }
    const double curl = std::clamp(s.curviness + s.curvinessVariation * unit(engine), 0.0, 1.0);
    const bool single = spans.size() == 1;
    if (!(single && previousSingle)) finish();
    for (const auto& [from, to] : spans) {
      const Point a{from, y}, b{to, y};
      const Point dir{backwards ? -1.0 : 1.0, 0};
      // The turn swings out beyond both ends, along the line that arrives.
      const Point reach = curl * kTurnReach * gap * dir;
      if (!run.segments.empty()) run.segments.back().out = run.segments.back().p - reach;
      run.segments.push_back({a, run.segments.empty() ? a : a - reach, a, curl == 0});
      run.segments.push_back({b, b, b, curl == 0});
      if (!single) finish();
    }
    previousSingle = single;
    gap = std::max(kMinScribbleSpacing, s.spacing + s.spacingVariation * unit(engine));
    y += gap;
  }
  finish();
  // Back to the page's directions.
  for (Outline& o : out)
    for (Segment& seg : o.segments)
      seg = {rotate(seg.p, c, sn), rotate(seg.in, c, sn), rotate(seg.out, c, sn), seg.corner};
  return out;
}

}  // namespace qxhost::fx::paths
