// Width profiles: phantom end samples, normalised widths, samples inserted at
// the peaks of a smoothing curve, and quintic Hermite pieces with
// harmonic-mean slopes.
#include "qxgeom/WidthProfile.h"

#include <algorithm>
#include <cmath>

#include "qxgeom/Polynomial.h"

namespace qxgeom {
namespace {

// Turns width samples for a plus and a minus side into smooth curves that can be read at a
// parameter t from 0 to 1. fitWidthProfile runs the steps in a fixed order: scale, phantoms,
// normalising, extra samples, then pieces. The position, width and piece vectors of a side share
// indices, so piece k spans samples k to k+1, while the outermost samples only shape their
// neighbours. Evaluation finds the piece holding t, reads it in a local parameter u and multiplies
// by the stored scale.
void addPhantoms(std::vector<double>& p, std::vector<double>& w) {
  const std::size_t n = p.size();
  // Needs two samples or more. Positions are mirrored about 0 and 1, so 0, 0.5, 1 gains -0.5 and
  // 1.5. End widths 2 then 3 give a phantom width of 5*2 - 3.8*3 = -1.4.
  std::vector<double> np{-p[1]}, nw{5 * w[0] - 3.8 * w[1]};
  np.insert(np.end(), p.begin(), p.end());
  nw.insert(nw.end(), w.begin(), w.end());
  np.push_back(2 - p[n - 2]);
  nw.push_back(5 * w[n - 1] - 3.8 * w[n - 2]);
  p = std::move(np);
  w = std::move(nw);
}

void insertOvershootSamples(std::vector<double>& x, std::vector<double>& y) {
  for (std::size_t j = 0; j + 3 < x.size(); ++j) {
    const std::size_t n = x.size();
    // This skip and the next two leave out spans with no usable neighbour on either side;
    // buildProfilePieces makes the same kinds of span linear.
    if (std::fabs(x[j] - x[j + 1]) < kTiny && std::fabs(x[j + 2] - x[j + 3]) < kTiny) continue;
    if (j == 0 && std::fabs(x[2] - x[3]) < kTiny) continue;
    if (j == n - 4 && std::fabs(x[j] - x[j + 1]) < kTiny) continue;
    double roots[2];
    const int count = smoothingCurveExtrema(&x[j], &y[j], roots);
    for (int r = 0; r < count; ++r) {
      const double v = smoothingCurveValue(&x[j], &y[j], roots[r]);
      const bool peak = y[j + 1] > 0 && y[j + 2] > 0 && v > y[j + 1] && v > y[j + 2];
      const bool dip = y[j + 1] < 0 && y[j + 2] < 0 && v < y[j + 1] && v < y[j + 2];
      if (!peak && !dip) continue;
      x.insert(x.begin() + static_cast<std::ptrdiff_t>(j + 2),
               x[j + 1] + roots[r] * (x[j + 2] - x[j + 1]));
      y.insert(y.begin() + static_cast<std::ptrdiff_t>(j + 2), v);
      // Together with the loop's own step this passes over both halves of the split span, so a
      // span gains at most one sample and the next window starts at the next original span.
      ++j;
      break;
    }
  }
}

// Keeps span lengths usable as divisors: a zero span counts as 0.0001, and a two-span distance
// such as 1.6 counts as 1.
double clampWidth(double w) { return std::clamp(w, 0.0001, 1.0); }

// For slopes of one sign this equals 2ab/(a+b), which leans to the flatter one: 1 and 3 give 1 +
// 1/4 * 2 = 1.5. Opposite signs cancel to zero, apart from rounding.
double harmonicMean(double a, double b) {
  const double s = std::fabs(a) + std::fabs(b);
  if (!(s > kTiny)) return 0;
  return a + std::fabs(a) / s * (b - a);
}

int pieceIndex(const std::vector<double>& x, double t) {
  const int n = static_cast<int>(x.size());
  int lo = 0, hi = n - 1;
  while (hi - lo > 1) {
    const int mid = (lo + hi) / 2;
    // Equality moves right, so at a repeated position the later piece is used.
    if (t >= x[static_cast<std::size_t>(mid)]) lo = mid;
    else hi = mid;
  }
  // Keeps to pieces between real samples. With positions -0.5, 0, 0.5, 1, 1.5 and t = 1 the search
  // ends at 3, and the clamp gives piece 2, read at u = 1.
  return std::clamp(lo, 1, n - 3);
}

double widthAt(const std::vector<double>& x, const std::vector<double>& y,
               const std::vector<ProfilePiece>& pieces, double scale, double t) {
  // Fewer than four positions means no phantoms were added, so the side is a straight line between
  // its two widths.
  if (x.size() < 4) {
    if (y.size() < 2) return 0;
    return (y[0] + t * (y[1] - y[0])) * scale;
  }
  const std::size_t k = static_cast<std::size_t>(pieceIndex(x, t));
  const double dx = x[k + 1] - x[k];
  const double u = dx > kTiny ? (t - x[k]) / dx : 0;
  const ProfilePiece& p = pieces[k];
  const double w =
      p.linear ? p.startWidth + u * (p.endWidth - p.startWidth) : quinticHermiteValue(p, u);
  return w * scale;
}

double slopeAt(const std::vector<double>& x, const std::vector<double>& y,
               const std::vector<ProfilePiece>& pieces, double scale, double t, bool plusSide) {
  if (x.size() < 4) {
    if (y.size() < 2) return 0;
    return (y[1] - y[0]) * scale;
  }
  const std::size_t k = static_cast<std::size_t>(pieceIndex(x, t));
  double d = x[k + 1] - x[k];
  const double u = d > kTiny ? (t - x[k]) / d : 0;
  const ProfilePiece& p = pieces[k];
  // Piece slopes are per unit of u, hence the division by the span below. Linear pieces need no
  // case here: with equal end slopes and zero bends the quintic's derivative is constant.
  const double s = t == 0 ? p.startSlope : (t == 1 ? p.endSlope : quinticHermiteSlope(p, u));
  if (plusSide && d < kTiny) d = x[k + 2] - x[k];
  return s * scale / std::max(kTiny, d);
}

}  // namespace

// A cubic from y[1] to y[2] whose end slopes are y[2] - q0 and q3 - y[1], where q0 and q3 are the
// outer points pulled to the middle chord's length e. That stops a distant neighbour from
// dominating. For x 0, 1, 2, 3 and y 0, 1, 1, 0 the value at u = 0.5 is about 1.177.
double smoothingCurveValue(const double x[4], const double y[4], double u) {
  const double e = std::hypot(x[2] - x[1], y[2] - y[1]);
  if (e < kTiny) return y[1];
  GeomPoint d0{x[0] - x[1], y[0] - y[1]}, d3{x[3] - x[2], y[3] - y[2]};
  if (length(d0) > kTiny) d0 = d0 / length(d0);
  if (length(d3) > kTiny) d3 = d3 / length(d3);
  const double q0 = y[1] + e * d0.y, q3 = y[2] + e * d3.y;
  const double m = q3 - y[2] - q0 + y[1];
  return y[1] + (y[2] - q0) * u + (q0 - y[1] - m) * u * u + m * u * u * u;
}

// Solves for zeros of the derivative of the cubic in smoothingCurveValue, so both must build q0,
// q3 and m alike. Roots near 0 or 1 are dropped, which keeps an inserted sample apart from its
// neighbours.
int smoothingCurveExtrema(const double x[4], const double y[4], double roots[2]) {
  const double e = std::hypot(x[2] - x[1], y[2] - y[1]);
  if (e < kTiny) return 0;
  GeomPoint d0{x[0] - x[1], y[0] - y[1]}, d3{x[3] - x[2], y[3] - y[2]};
  if (length(d0) > kTiny) d0 = d0 / length(d0);
  if (length(d3) > kTiny) d3 = d3 / length(d3);
  const double q0 = y[1] + e * d0.y, q3 = y[2] + e * d3.y;
  const double m = q3 - y[2] - q0 + y[1];
  double r[2];
  const int n = solveQuadratic(3 * m, 2 * (q0 - y[1] - m), y[2] - q0, r);
  int count = 0;
  for (int i = 0; i < n; ++i)
    if (r[i] >= 0.001 && r[i] <= 0.999) roots[count++] = r[i];
  return count;
}

// Slopes and bends are first and second derivatives in u, not in t; at u = 0 and u = 1 the curve
// meets the given width, slope and bend exactly.
double quinticHermiteValue(const ProfilePiece& p, double u) {
  const double u2 = u * u, u3 = u2 * u, u4 = u3 * u, u5 = u4 * u;
  return p.startWidth * (1 - 10 * u3 + 15 * u4 - 6 * u5) +
         p.endWidth * (10 * u3 - 15 * u4 + 6 * u5) + p.startSlope * (u - 6 * u3 + 8 * u4 - 3 * u5) +
         p.endSlope * (-4 * u3 + 7 * u4 - 3 * u5) + p.startBend / 2 * (u2 - 3 * u3 + 3 * u4 - u5) +
         p.endBend / 2 * (u3 - 2 * u4 + u5);
}

double quinticHermiteSlope(const ProfilePiece& p, double u) {
  const double u2 = u * u, u3 = u2 * u, u4 = u3 * u;
  return p.startWidth * (-30 * u2 + 60 * u3 - 30 * u4) +
         p.endWidth * (30 * u2 - 60 * u3 + 30 * u4) +
         p.startSlope * (1 - 18 * u2 + 32 * u3 - 15 * u4) +
         p.endSlope * (-12 * u2 + 28 * u3 - 15 * u4) +
         p.startBend / 2 * (2 * u - 9 * u2 + 12 * u3 - 5 * u4) +
         p.endBend / 2 * (3 * u2 - 8 * u3 + 5 * u4);
}

void buildProfilePieces(const std::vector<double>& x, const std::vector<double>& y,
                        std::vector<ProfilePiece>& pc) {
  const std::size_t n = x.size();
  pc.assign(n, ProfilePiece{});
  if (n < 4) return;
  for (std::size_t k = 1; k + 3 <= n; ++k) {
    double X[4] = {x[k - 1], x[k], x[k + 1], x[k + 2]}, Y[4] = {y[k - 1], y[k], y[k + 1], y[k + 2]};
    // Two samples at one position are a jump. The sample across it is replaced by a phantom, so
    // the widths beyond the jump do not influence this piece.
    if (x[k - 1] == x[k]) {
      X[0] = 2 * x[k] - x[k + 1];
      Y[0] = 5 * y[k] - 3.8 * y[k + 1];
    }
    if (x[k + 1] == x[k + 2]) {
      X[3] = 2 * x[k + 1] - x[k];
      Y[3] = 5 * y[k + 1] - 3.8 * y[k];
    }
    ProfilePiece& p = pc[k];
    p.startWidth = Y[1];
    p.endWidth = Y[2];
    if ((x[k - 1] == x[k] && x[k + 1] == x[k + 2]) || (k == 1 && x[k + 1] == x[k + 2]) ||
        (k == n - 3 && x[k - 1] == x[k])) {
      p.startSlope = p.endSlope = Y[2] - Y[1];
      p.linear = 1;
      continue;
    }
    const double h = X[2] - X[1];
    const double s0 = (Y[1] - Y[0]) / clampWidth(X[1] - X[0]), s1 = (Y[2] - Y[1]) / clampWidth(h);
    const double s2 = (Y[3] - Y[2]) / clampWidth(X[3] - X[2]),
                 sc = (Y[2] - Y[0]) / clampWidth(X[2] - X[0]);
    p.startSlope = h * harmonicMean(s0, s1);
    p.endSlope = h * harmonicMean(s1, s2);
    // At a local peak or dip the slope must be exactly zero, since the tests of startSlope below
    // compare with 0 and harmonicMean may leave a rounding remainder.
    if ((Y[1] < Y[0] && Y[2] > Y[1]) || (Y[1] > Y[0] && Y[2] < Y[1])) p.startSlope = 0;
    if ((Y[2] < Y[1] && Y[2] < Y[3]) || (Y[2] > Y[1] && Y[2] > Y[3])) p.endSlope = 0;
    // The quadratic coefficient of a uniform Catmull-Rom curve through the four widths; it
    // vanishes when they rise evenly.
    const double r = (2 * Y[0] - 5 * Y[1] + 4 * Y[2] - Y[3]) / 2;
    if (p.startSlope != 0 && s0 > sc) {
      p.startBend = r;
    } else if (k == 1 || x[k + 1] == x[k + 2]) {
      p.startBend = 0;
    } else {
      // Reads the previous piece's slope, so pieces must be built in ascending order. g is the
      // change of slope per unit of t across both spans.
      const double a = pc[k - 1].startSlope / clampWidth(X[1] - X[0]);
      const double b = p.endSlope / clampWidth(h);
      const double g = (b - a) / clampWidth(X[2] - X[0]);
      double wt = 0;
      if (p.startSlope != 0) {
        const double tc = std::atan2(Y[2] - Y[0], X[2] - X[0]);
        const double ta =
            s0 > 0 ? std::atan2(Y[1] - Y[0], X[1] - X[0]) : std::atan2(Y[2] - Y[1], X[2] - X[1]);
        // Equals ta / tc, so angles of 0.2 and 0.4 give 0.5. tc is not zero here, because a
        // nonzero startSlope means the widths run strictly one way from Y[0] to Y[2].
        wt = 1 - (tc - ta) / tc;
      }
      p.startBend = g + wt * (r - g);
    }
    if (k == n - 3) pc[n - 2].startBend = 0;
  }
  // A second pass, because endBend copies the next piece's startBend, which makes the bends agree
  // at the shared sample. It must precede the scaling below, where each piece uses its own span.
  for (std::size_t k = 1; k + 3 <= n; ++k)
    if (!pc[k].linear) pc[k].endBend = x[k + 1] != x[k + 2] ? pc[k + 1].startBend : 0;
  for (std::size_t k = 1; k + 3 <= n; ++k) {
    // Converts bends from per t squared to per u squared, then limits them: 40 over a span of 0.5
    // becomes 10 and is cut to 3.
    const double f = (x[k + 1] - x[k]) * (x[k + 1] - x[k]);
    pc[k].startBend = std::clamp(pc[k].startBend * f, -3.0, 3.0);
    pc[k].endBend = std::clamp(pc[k].endBend * f, -3.0, 3.0);
  }
}

WidthProfile fitWidthProfile(const std::vector<double>& plusWidths,
                             const std::vector<double>& plusPositions,
                             const std::vector<double>& minusWidths,
                             const std::vector<double>& minusPositions) {
  WidthProfile p;
  p.plusWidths = plusWidths;
  p.plusPositions = plusPositions;
  p.minusWidths = minusWidths;
  p.minusPositions = minusPositions;
  // Callers pass at least two samples per side with equal counts; shorter
  // or unequal lists are cut to a common length and give a flat profile.
  auto tidy = [](std::vector<double>& pos, std::vector<double>& w) {
    const std::size_t n = std::min(pos.size(), w.size());
    pos.resize(n);
    w.resize(n);
    while (pos.size() < 2) {
      pos.push_back(pos.empty() ? 0.0 : 1.0);
      w.push_back(w.empty() ? 0.0 : w.back());
    }
  };
  tidy(p.plusPositions, p.plusWidths);
  tidy(p.minusPositions, p.minusWidths);
  // Taken before phantoms are added, since their extrapolated widths can be far larger: widths 1
  // then 0 give a phantom of 5.
  double scale = p.plusWidths[0];
  for (double w : p.plusWidths) scale = std::max({scale, w, std::fabs(w)});
  for (double w : p.minusWidths) scale = std::max(scale, w);
  p.scale = scale;
  // If either side has more than two samples both get phantoms, so a two-sample side then has four
  // positions and is evaluated through pieces too.
  if (!(p.plusPositions.size() == 2 && p.minusPositions.size() == 2)) {
    addPhantoms(p.plusPositions, p.plusWidths);
    addPhantoms(p.minusPositions, p.minusWidths);
  }
  // Must come before the insertion, whose smoothing curve measures distances that mix positions
  // with widths and so depends on their scale.
  for (double& w : p.plusWidths) w /= scale;
  for (double& w : p.minusWidths) w /= scale;
  insertOvershootSamples(p.plusPositions, p.plusWidths);
  insertOvershootSamples(p.minusPositions, p.minusWidths);
  buildProfilePieces(p.plusPositions, p.plusWidths, p.plusPieces);
  buildProfilePieces(p.minusPositions, p.minusWidths, p.minusPieces);
  return p;
}

double WidthProfile::plusWidthAt(double t) const {
  return widthAt(plusPositions, plusWidths, plusPieces, scale, t);
}
double WidthProfile::minusWidthAt(double t) const {
  return widthAt(minusPositions, minusWidths, minusPieces, scale, t);
}
double WidthProfile::plusWidthSlopeAt(double t) const {
  return slopeAt(plusPositions, plusWidths, plusPieces, scale, t, true);
}
double WidthProfile::minusWidthSlopeAt(double t) const {
  return slopeAt(minusPositions, minusWidths, minusPieces, scale, t, false);
}

// With phantoms the sample at 0 normally sits at index 1, without them at index 0. Returns -1 if
// neither position is exactly 0.
int WidthProfile::firstZeroPositionIndex() const {
  if (!plusPositions.empty() && plusPositions[0] == 0) return 0;
  if (plusPositions.size() >= 2 && plusPositions[1] == 0) return 1;
  return -1;
}

}  // namespace qxgeom
