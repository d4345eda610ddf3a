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

// One walk over the points, taken from the first pair's first points (so that the sums stay
// of the glyph's size, not of its place on the page), then centred.
Moments momentsOf(const std::vector<ContourPair>& pairs) {
  Moments m;
  if (pairs.empty() || pairs.front().count == 0) return m;
  const HostRealPoint f0 = pairs.front().font[0].p, a0 = pairs.front().art[0].p;
  double sfx = 0, sfy = 0, sax = 0, say = 0;
  for (const ContourPair& p : pairs)
    eachPoint(p, [&](HostRealPoint f, HostRealPoint a) {
      const double fx = f.h - f0.h, fy = f.v - f0.v, ax = a.h - a0.h, ay = a.v - a0.v;
      m.n += 1;
      sfx += fx;
      sfy += fy;
      sax += ax;
      say += ay;
      m.fxx += fx * fx;
      m.fxy += fx * fy;
      m.fyy += fy * fy;
      m.axfx += ax * fx;
      m.axfy += ax * fy;
      m.ayfx += ay * fx;
      m.ayfy += ay * fy;
    });
  const double mfx = sfx / m.n, mfy = sfy / m.n, artX = sax / m.n, artY = say / m.n;
  m.fxx -= m.n * mfx * mfx;
  m.fxy -= m.n * mfx * mfy;
  m.fyy -= m.n * mfy * mfy;
  m.axfx -= m.n * artX * mfx;
  m.axfy -= m.n * artX * mfy;
  m.ayfx -= m.n * artY * mfx;
  m.ayfy -= m.n * artY * mfy;
  m.fontMean = {f0.h + mfx, f0.v + mfy};
  m.artMean = {a0.h + artX, a0.v + artY};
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
    if (!within(p, fontOrigin, m, tolerance)) return false;
  return true;
}

// The free fit from the sums; none when the font points do not span the plane.
std::optional<FittedMap> freeFit(const Moments& m, HostRealPoint fontOrigin) {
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

}  // namespace

// Calls `visit(squared distance)` for each point; false from it ends the walk (and the
// answer is false). A font handle on its anchor with the art's off its anchor gives infinity.
template <class Visit>
bool eachDistance(const ContourPair& pair, HostRealPoint fontOrigin, const FittedMap& m,
                  Visit visit) {
  const HostRealMatrix& l = m.map;
  const double ox = m.artOrigin.h - (l.a * fontOrigin.h + l.c * fontOrigin.v);
  const double oy = m.artOrigin.v - (l.b * fontOrigin.h + l.d * fontOrigin.v);
  const auto squaredTo = [&](HostRealPoint f, HostRealPoint s) {
    const double dx = l.a * f.h + l.c * f.v + ox - s.h, dy = l.b * f.h + l.d * f.v + oy - s.v;
    return dx * dx + dy * dy;
  };
  constexpr double kNever = std::numeric_limits<double>::infinity();
  for (size_t i = 0; i < pair.count; ++i) {
    const HostPathSegment &f = pair.font[i], &s = pair.art[i];
    if (!visit(squaredTo(f.p, s.p))) return false;
    if (samePoint(f.in, f.p) ? !samePoint(s.in, s.p) && !visit(kNever)
                             : !visit(squaredTo(f.in, s.in)))
      return false;
    if (samePoint(f.out, f.p) ? !samePoint(s.out, s.p) && !visit(kNever)
                              : !visit(squaredTo(f.out, s.out)))
      return false;
  }
  return true;
}

double worstDistance(const ContourPair& pair, HostRealPoint fontOrigin, const FittedMap& m) {
  double worst = 0;
  eachDistance(pair, fontOrigin, m, [&](double d) {
    worst = std::max(worst, d);
    return true;
  });
  return std::sqrt(worst);
}

bool within(const ContourPair& pair, HostRealPoint fontOrigin, const FittedMap& m,
            double tolerance) {
  const double limit = tolerance * tolerance;
  return eachDistance(pair, fontOrigin, m, [&](double d) { return d <= limit; });
}

std::optional<FittedMap> fitLinear(const std::vector<ContourPair>& pairs,
                                   HostRealPoint fontOrigin) {
  return freeFit(momentsOf(pairs), fontOrigin);
}

std::optional<FittedMap> simplestMap(const std::vector<ContourPair>& pairs,
                                     HostRealPoint fontOrigin, const HostRealMatrix* previous,
                                     double tolerance) {
  const Moments m = momentsOf(pairs);
  const std::optional<FittedMap> free = freeFit(m, fontOrigin);
  if (!free) return std::nullopt;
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
