// Fitting the font outline's map over every matched point.
#include "pathmend/unoutline/MapFit.h"

#include <array>
#include <cmath>
#include <limits>

namespace pathmend::mapfit {

namespace {

constexpr double kHalfPi = 1.5707963267948966;
constexpr double kDegree = 0.017453292519943295;

bool samePoint(HostRealPoint a, HostRealPoint b) { return a.h == b.h && a.v == b.v; }

HostRealPoint apply(const HostRealMatrix& m, HostRealPoint p) {
  return {m.a * p.h + m.c * p.v, m.b * p.h + m.d * p.v};
}

// Calls `visit(font, art)` for each point the fit and the test weigh.
template <class Visit>
void eachPoint(const ContourPair& pair, Visit visit) {
  for (size_t i = 0; i < pair.count; ++i) {
    const HostPathSegment &f = pair.font[i], &s = pair.art[i];
    visit(f.p, s.p);
    if (!samePoint(f.in, f.p)) visit(f.in, s.in);
    if (!samePoint(f.out, f.p)) visit(f.out, s.out);
  }
}

struct Moments {
  double n = 0;
  HostRealPoint fontMean{}, artMean{};
  // Sums over centred points: font x font, art x font.
  double fxx = 0, fxy = 0, fyy = 0, axfx = 0, axfy = 0, ayfx = 0, ayfy = 0;
};

Moments momentsOf(const std::vector<ContourPair>& pairs) {
  Moments m;
  for (const ContourPair& p : pairs)
    eachPoint(p, [&](HostRealPoint f, HostRealPoint a) {
      m.n += 1;
      m.fontMean.h += f.h;
      m.fontMean.v += f.v;
      m.artMean.h += a.h;
      m.artMean.v += a.v;
    });
  if (m.n == 0) return m;
  m.fontMean = {m.fontMean.h / m.n, m.fontMean.v / m.n};
  m.artMean = {m.artMean.h / m.n, m.artMean.v / m.n};
  for (const ContourPair& p : pairs)
    eachPoint(p, [&](HostRealPoint f, HostRealPoint a) {
      const double fx = f.h - m.fontMean.h, fy = f.v - m.fontMean.v;
      const double ax = a.h - m.artMean.h, ay = a.v - m.artMean.v;
      m.fxx += fx * fx;
      m.fxy += fx * fy;
      m.fyy += fy * fy;
      m.axfx += ax * fx;
      m.axfy += ax * fy;
      m.ayfx += ay * fx;
      m.ayfy += ay * fy;
    });
  return m;
}

// The map with the translation that fits it best over the points.
FittedMap placed(const Moments& m, const HostRealMatrix& linear, HostRealPoint fontOrigin) {
  FittedMap out;
  out.map = {linear.a, linear.b, linear.c, linear.d, 0, 0};
  const HostRealPoint d =
      apply(out.map, {m.fontMean.h - fontOrigin.h, m.fontMean.v - fontOrigin.v});
  out.artOrigin = {m.artMean.h - d.h, m.artMean.v - d.v};
  return out;
}

bool holds(const std::vector<ContourPair>& pairs, HostRealPoint fontOrigin, const FittedMap& m,
           double tolerance) {
  for (const ContourPair& p : pairs)
    if (!(worstDistance(p, fontOrigin, m) <= tolerance)) return false;
  return true;
}

}  // namespace

double worstDistance(const ContourPair& pair, HostRealPoint fontOrigin, const FittedMap& m) {
  double worst = 0;
  const auto at = [&](HostRealPoint f) {
    const HostRealPoint o = apply(m.map, {f.h - fontOrigin.h, f.v - fontOrigin.v});
    return HostRealPoint{o.h + m.artOrigin.h, o.v + m.artOrigin.v};
  };
  for (size_t i = 0; i < pair.count; ++i) {
    const HostPathSegment &f = pair.font[i], &s = pair.art[i];
    const auto near = [&](HostRealPoint fp, HostRealPoint sp) {
      const HostRealPoint q = at(fp);
      worst = std::max(worst, std::hypot(q.h - sp.h, q.v - sp.v));
    };
    near(f.p, s.p);
    for (const auto& [fh, sh] : {std::pair{f.in, s.in}, std::pair{f.out, s.out}}) {
      if (samePoint(fh, f.p)) {
        if (!samePoint(sh, s.p)) return std::numeric_limits<double>::infinity();
      } else {
        near(fh, sh);
      }
    }
  }
  return worst;
}

std::optional<FittedMap> fitLinear(const std::vector<ContourPair>& pairs,
                                   HostRealPoint fontOrigin) {
  const Moments m = momentsOf(pairs);
  const double det = m.fxx * m.fyy - m.fxy * m.fxy;
  if (m.n < 3 || !(std::fabs(det) > 1e-12 * (m.fxx + m.fyy) * (m.fxx + m.fyy))) return std::nullopt;
  // Art = L font: L = (sum a f^T) (sum f f^T)^-1.
  const double ixx = m.fyy / det, ixy = -m.fxy / det, iyy = m.fxx / det;
  const HostRealMatrix l{m.axfx * ixx + m.axfy * ixy,
                         m.ayfx * ixx + m.ayfy * ixy,
                         m.axfx * ixy + m.axfy * iyy,
                         m.ayfx * ixy + m.ayfy * iyy,
                         0,
                         0};
  return placed(m, l, fontOrigin);
}

std::optional<FittedMap> simplestMap(const std::vector<ContourPair>& pairs,
                                     HostRealPoint fontOrigin, const HostRealMatrix* previous,
                                     double tolerance) {
  const std::optional<FittedMap> free = fitLinear(pairs, fontOrigin);
  if (!free) return std::nullopt;
  const Moments m = momentsOf(pairs);
  const auto tryLinear = [&](const HostRealMatrix& l) -> std::optional<FittedMap> {
    const FittedMap f = placed(m, l, fontOrigin);
    if (holds(pairs, fontOrigin, f, tolerance)) return f;
    return std::nullopt;
  };
  if (previous != nullptr)
    if (auto f = tryLinear(*previous)) return f;
  // A turn and a scale (mirrored when the free fit is): art = k font, or k conj(font), with
  // points as complex numbers.
  const bool mirrored = free->map.a * free->map.d - free->map.b * free->map.c < 0;
  const double sum = m.fxx + m.fyy;
  if (sum > 0) {
    const double kr = mirrored ? (m.axfx - m.ayfy) / sum : (m.axfx + m.ayfy) / sum;
    const double ki = mirrored ? (m.ayfx + m.axfy) / sum : (m.ayfx - m.axfy) / sum;
    const double scale = std::hypot(kr, ki), turn = std::atan2(ki, kr);
    const auto similarity = [&](double s, double cosine, double sine) {
      const double r = s * cosine, i = s * sine;
      return mirrored ? HostRealMatrix{r, i, i, -r, 0, 0} : HostRealMatrix{r, i, -i, r, 0, 0};
    };
    // Quarter turns exactly, as the host's own turns of text give them.
    static constexpr std::array<std::array<double, 2>, 4> kQuarters{
        {{1, 0}, {0, 1}, {-1, 0}, {0, -1}}};
    const long q = std::lround(turn / kHalfPi);
    const auto& quarter = kQuarters[static_cast<size_t>(((q % 4) + 4) % 4)];
    // A small glyph holds its turn only to a few thousandths: a whole degree is more likely
    // what the text was turned by than the turn read.
    const double degree = std::round(turn / kDegree) * kDegree;
    const double whole = std::round(scale * 36) / 36;
    for (double s : {whole, scale}) {
      if (!(s > 0)) continue;
      if (auto f = tryLinear(similarity(s, quarter[0], quarter[1]))) return f;
      if (auto f = tryLinear(similarity(s, std::cos(degree), std::sin(degree)))) return f;
      if (auto f = tryLinear(similarity(s, std::cos(turn), std::sin(turn)))) return f;
    }
  }
  if (holds(pairs, fontOrigin, *free, tolerance)) return free;
  return std::nullopt;
}

}  // namespace pathmend::mapfit
