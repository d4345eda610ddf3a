#include "scatterly/effects/Perturb.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <span>
#include <vector>

#include "plugin_base/EffectInterpolation.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/artkit/ArtWalks.h"
#include "scatterly/effects/ArtFilter.h"
#include "scatterly/effects/EffectInterpolation.h"

namespace scatterly::effects {

namespace {

constexpr double kShownDistanceLimit = 500;
constexpr int32_t kFullGridLimit = 19;
constexpr int32_t kBoundsFlags = 6;

double distanceLimit(double documentScale) {
  return kShownDistanceLimit / (documentScale > 0 ? documentScale : 1);
}

// The values of a lazily drawn grid that are drawn, by their index in the grid; a value
// not drawn reads as 0. Anchors reach a few cells each, scattered over a grid of a million
// values (16 MiB for the two), so the drawn ones are kept in an open-addressed table that
// stays in the cache, and starting again empties only the slots in use.
class DrawnValues {
 public:
  DrawnValues() { rehash(64); }
  double operator[](size_t k) const {
    for (size_t s = home(k);; s = (s + 1) & mask_) {
      if (keys_[s] == k) return values_[s];
      if (keys_[s] == kEmpty) return 0.0;
    }
  }
  // Draws happen only for values not drawn yet, so a write always takes a new slot.
  void add(size_t k, double v) {
    if (2 * (used_.size() + 1) > keys_.size()) rehash(2 * keys_.size());
    size_t s = home(k);
    while (keys_[s] != kEmpty) s = (s + 1) & mask_;
    keys_[s] = k;
    values_[s] = v;
    used_.push_back(s);
  }
  void clear() {
    for (size_t s : used_) keys_[s] = kEmpty;
    used_.clear();
  }

 private:
  static constexpr size_t kEmpty = ~size_t{0};
  size_t home(size_t k) const { return (k * 0x9E3779B97F4A7C15ull >> 20) & mask_; }
  void rehash(size_t capacity) {
    std::vector<size_t> keys(capacity, kEmpty);
    std::vector<double> values(capacity, 0.0);
    std::vector<size_t> used;
    used.reserve(capacity / 2);
    mask_ = capacity - 1;
    for (size_t old : used_) {
      size_t s = home(keys_[old]);
      while (keys[s] != kEmpty) s = (s + 1) & mask_;
      keys[s] = keys_[old];
      values[s] = values_[old];
      used.push_back(s);
    }
    keys_.swap(keys);
    values_.swap(values);
    used_.swap(used);
  }
  std::vector<size_t> keys_;
  std::vector<double> values_;
  std::vector<size_t> used_;
  size_t mask_ = 0;
};

// The field's values: full grids hold every value; lazy ones draw a value the first time an
// anchor needs it (a value of 0 standing for "not drawn": such a draw is drawn again), and
// starting again forgets what was drawn.
class Field {
 public:
  // `wholeGrids`: a lazy field kept as the two whole flat grids, cleared whole when it
  // starts again (the literal form, the same moves).
  Field(int32_t n, double e, bool lazy, boost::random::mt19937& engine, bool wholeGrids = false)
      : n_(n), e_(e), lazy_(lazy), whole_(lazy && wholeGrids), engine_(engine) {
    if (lazy_ && !whole_) return;
    const auto size = static_cast<size_t>(n + 1) * static_cast<size_t>(n + 1);
    fullX_.assign(size, 0.0);
    fullY_.assign(size, 0.0);
    if (lazy_) return;
    for (std::vector<double>* grid : {&fullX_, &fullY_})
      for (int32_t i = 0; i <= n; ++i)
        for (int32_t j = 0; j <= n; ++j) (*grid)[index(i, j)] = perturbDraw(e_, engine_);
  }
  void clearDrawn() {
    if (whole_) {
      std::fill(fullX_.begin(), fullX_.end(), 0.0);
      std::fill(fullY_.begin(), fullY_.end(), 0.0);
    }
    drawnX_.clear();
    drawnY_.clear();
  }
  // The move of the anchor at cell (i, j) with fractions fx, fy.
  void move(int32_t i, int32_t j, double fx, double fy, double& dx, double& dy) {
    const size_t corners[] = {index(i, j), index(i + 1, j), index(i, j + 1), index(i + 1, j + 1)};
    if (!lazy_) {
      dx = blend(fullX_[corners[0]], fullX_[corners[1]], fullX_[corners[2]], fullX_[corners[3]], fx,
                 fy);
      dy = blend(fullY_[corners[0]], fullY_[corners[1]], fullY_[corners[2]], fullY_[corners[3]], fx,
                 fy);
      return;
    }
    double x[4], y[4];
    if (whole_) {
      draw(fullX_, corners, x);
      draw(fullY_, corners, y);
    } else {
      draw(drawnX_, corners, x);
      draw(drawnY_, corners, y);
    }
    dx = blend(x[0], x[1], x[2], x[3], fx, fy);
    dy = blend(y[0], y[1], y[2], y[3], fx, fy);
  }
  int32_t n() const { return n_; }

 private:
  size_t index(int32_t i, int32_t j) const {
    return static_cast<size_t>(n_ + 1) * static_cast<size_t>(i) + static_cast<size_t>(j);
  }
  // The four corners in their order, each drawn when it is not yet (a corner met twice, as
  // on the last cell's edge, is drawn once).
  void draw(DrawnValues& grid, const size_t (&corners)[4], double (&out)[4]) {
    for (int c = 0; c < 4; ++c) {
      out[c] = grid[corners[c]];
      if (out[c] == 0) grid.add(corners[c], out[c] = drawNonZero());
    }
  }
  void draw(std::vector<double>& grid, const size_t (&corners)[4], double (&out)[4]) {
    for (int c = 0; c < 4; ++c) {
      double& v = grid[corners[c]];
      if (v == 0) v = drawNonZero();
      out[c] = v;
    }
  }
  // A zero limit never reaches here (the go returns first).
  double drawNonZero() {
    double v = 0;
    while (v == 0) v = perturbDraw(e_, engine_);
    return v;
  }
  static double blend(double c00, double c10, double c01, double c11, double fx, double fy) {
    const double s = (c10 - c00) * fx + c00;
    const double t = (c11 - c01) * fx + c01;
    return (t - s) * fy + s;
  }
  int32_t n_;
  double e_;
  bool lazy_, whole_;
  boost::random::mt19937& engine_;
  std::vector<double> fullX_, fullY_;  // full grids, and lazy ones in the literal form
  DrawnValues drawnX_, drawnY_;
};

void cellOf(double a, int32_t n, int32_t& i, double& f) {
  if (a < 1) {
    i = static_cast<int32_t>(std::floor(a * n));
    f = a * n - i;
  } else {
    i = n - 1;
    f = 1;
  }
}

int32_t userAttr(HostArtHandle art, int32_t which) {
  int32_t attr = 0;
  if (!sAIArt || sAIArt->GetArtUserAttr(art, which, &attr) != 0) return 0;
  return attr & which;
}

// The paths a list stands for: paths themselves, compound paths their member paths (depth
// first, the last child first).
void memberPaths(std::span<const HostArtHandle> list, qxartkit::ArtList& paths) {
  paths.clear();
  for (HostArtHandle art : list) {
    if (artTypeOf(art) != hostart::kCompoundPath) {
      paths.push_back(art);
      continue;
    }
    std::vector<HostArtHandle> stack;
    qxartkit::ArtList children;
    qxartkit::collectChildArt(art, children);
    stack.assign(children.begin(), children.end());
    while (!stack.empty()) {
      HostArtHandle a = stack.back();
      stack.pop_back();
      qxartkit::collectChildArt(a, children);
      if (children.empty()) {
        if (userAttr(a, hostart::kPartOfCompound)) paths.push_back(a);
      } else {
        stack.insert(stack.end(), children.begin(), children.end());
      }
    }
  }
}

// What the lists of one go reuse: the member paths and the segments of one path.
struct Scratch {
  qxartkit::ArtList paths;
  std::vector<HostPathSegment> segments;
};

void perturbList(std::span<const HostArtHandle> list, const PerturbParams& p, Field& field,
                 bool clearPerPath, Scratch& scratch) {
  HostRealRect box{0, 0, 0, 0};
  bool first = true;
  for (HostArtHandle art : list) {
    HostRealRect r{};
    if (sAIArt->GetArtTransformBounds(art, nullptr, kBoundsFlags, &r) != 0) continue;
    if (first) box = r;
    box.left = (std::min)(box.left, r.left);
    box.right = (std::max)(box.right, r.right);
    box.top = (std::max)(box.top, r.top);
    box.bottom = (std::min)(box.bottom, r.bottom);
    first = false;
  }
  const double w = box.right - box.left, h = std::fabs(box.top - box.bottom);
  const double s = (std::max)(w, h), diagonal = std::sqrt(w * w + h * h);
  const int32_t n = field.n();
  std::vector<HostPathSegment>& segments = scratch.segments;
  memberPaths(list, scratch.paths);
  for (HostArtHandle path : scratch.paths) {
    if (clearPerPath) field.clearDrawn();
    int16_t count = 0;
    if (sAIPath->GetPathSegmentCount(path, &count) != 0 || count <= 0) continue;
    segments.resize(static_cast<size_t>(count));
    if (sAIPath->GetPathSegments(path, 0, count, segments.data()) != 0) continue;
    for (HostPathSegment& seg : segments) {
      double a = 0, b = 0;
      if (s > 0) {
        a = (seg.p.h - box.left) / s;
        b = std::fabs(seg.p.v - box.top) / s;
      }
      int32_t i = 0, j = 0;
      double fx = 0, fy = 0, dx = 0, dy = 0;
      cellOf(a, n, i, fx);
      cellOf(b, n, j, fy);
      field.move(i, j, fx, fy, dx, dy);
      if (p.distancemode == 0) dx *= diagonal, dy *= diagonal;
      for (HostRealPoint* q : {&seg.p, &seg.in, &seg.out}) q->h += dx, q->v += dy;
    }
    sAIPath->SetPathSegments(path, 0, count, segments.data());
  }
}

}  // namespace

int32_t perturbResolution(int32_t crinkle) {
  return crinkle <= 10 ? crinkle : crinkle * crinkle / 10;
}

PerturbParams readPerturbParams(HostDictionaryRef d, const PerturbParams& panel,
                                double documentScale) {
  PerturbParams p = panel;
  if (!sAIDictionary || !d) return p;
  const auto has = [&](const char* key) {
    return sAIDictionary->IsKnown(d, sAIDictionary->Key(key));
  };
  const auto real = [&](const char* key, double& v) {
    sAIDictionary->GetRealEntry(d, sAIDictionary->Key(key), &v);
  };
  const auto integer = [&](const char* key, int32_t& v) {
    sAIDictionary->GetIntegerEntry(d, sAIDictionary->Key(key), &v);
  };
  // A stored length that is not finite is the panel's value (the default); a finite one is
  // clamped.
  const auto length = [&](const char* key, double& v, double limit) {
    double stored = v;
    real(key, stored);
    v = std::clamp(std::isfinite(stored) ? stored : v, 0.0, limit);
  };
  const bool withDistance = has("distance");
  if (withDistance) length("distance", p.distance, distanceLimit(documentScale));
  if (has("distancemode")) integer("distancemode", p.distancemode);
  else if (withDistance) p.distancemode = 1;
  // Only the two modes exist; any other value is taken as the nearer one, so that a zero
  // limit is always seen as one.
  p.distancemode = std::clamp(p.distancemode, 0, 1);
  if (has("distancerelative")) {
    length("distancerelative", p.distancerelative, 100.0);
  } else if (withDistance) {
    p.distancerelative = 3.0;
  }
  if (has("crinkle")) {
    integer("crinkle", p.crinkle);
    p.crinkle = std::clamp(p.crinkle, 1, 100);
  }
  if (has("seed")) integer("seed", p.seed);
  if (has("ignoregrouping")) {
    HostBool v = 0;
    sAIDictionary->GetBooleanEntry(d, sAIDictionary->Key("ignoregrouping"), &v);
    p.ignoregrouping = v != 0;
  } else if (withDistance) {
    p.ignoregrouping = false;
  }
  return p;
}

void writePerturbParams(const PerturbParams& p, HostDictionaryRef d) {
  if (!sAIDictionary || !d) return;
  sAIDictionary->SetRealEntry(d, sAIDictionary->Key("distance"), p.distance);
  sAIDictionary->SetIntegerEntry(d, sAIDictionary->Key("distancemode"), p.distancemode);
  sAIDictionary->SetRealEntry(d, sAIDictionary->Key("distancerelative"), p.distancerelative);
  sAIDictionary->SetIntegerEntry(d, sAIDictionary->Key("crinkle"), p.crinkle);
  sAIDictionary->SetIntegerEntry(d, sAIDictionary->Key("seed"), p.seed);
  sAIDictionary->SetBooleanEntry(d, sAIDictionary->Key("ignoregrouping"), p.ignoregrouping);
}

double perturbDraw(double e, boost::random::mt19937& engine) {
  return (uniformDraw(engine) * 2) * e - e;
}

void perturbGo(HostArtHandle art, const PerturbParams& p, boost::random::mt19937& engine,
               bool clearWholeGrids) {
  const double e = p.distancemode != 0 ? p.distance : p.distancerelative / 100;
  if (!(e != 0) || !std::isfinite(e) || !sAIArt || !sAIPath) return;
  engine.seed(static_cast<uint32_t>(p.seed));
  const int32_t n = perturbResolution(std::clamp(p.crinkle, 1, 100));
  const bool lazy = n > kFullGridLimit;
  const int16_t type = artTypeOf(art);
  Scratch scratch;
  if (type == hostart::kPath || type == hostart::kCompoundPath) {
    Field field(n, e, lazy, engine);
    perturbList({&art, 1}, p, field, false, scratch);
    return;
  }
  if (type != hostart::kGroup) return;
  qxartkit::ArtList all, paths;
  qxartkit::collectPathArt(art, all, false);
  for (HostArtHandle a : all)
    if (!userAttr(a, hostart::kClipMask)) paths.push_back(a);
  if (paths.empty()) return;
  if (!p.ignoregrouping) {
    Field field(n, e, lazy, engine);
    perturbList(paths, p, field, false, scratch);
    return;
  }
  if (lazy) {
    Field field(n, e, true, engine, clearWholeGrids);
    for (const HostArtHandle& a : paths) perturbList({&a, 1}, p, field, true, scratch);
    return;
  }
  for (const HostArtHandle& a : paths) {
    Field field(n, e, false, engine);
    perturbList({&a, 1}, p, field, false, scratch);
  }
}

HostErr interpolatePerturbParams(const HostLiveEffectInterpParamMessage& message,
                                 const std::function<int32_t()>& nextSeed) {
  static constexpr BlendedKey kKeys[] = {
      {"distance", BlendRule::kReal}, {"crinkle", BlendRule::kInteger}, {"seed", BlendRule::kSeed}};
  sAIDictionary->Copy(message.outputParameters, message.startParameters);
  interpolateEffectKeys(message, kKeys, nextSeed);
  return 0;
}

HostErr scalePerturbParams(HostLiveEffectScaleParamMessage& message, double documentScale) {
  if (!sAIDictionary || !message.parameters) return 0;
  const HostDictKey key = sAIDictionary->Key("distance");
  if (!sAIDictionary->IsKnown(message.parameters, key)) return 0;
  double distance = 0;
  sAIDictionary->GetRealEntry(message.parameters, key, &distance);
  // A distance that is not finite reads as the panel's: there is nothing to scale.
  if (!std::isfinite(distance)) return 0;
  distance = std::clamp(distance * message.scaleFactor, 0.0, distanceLimit(documentScale));
  if (std::isnan(distance)) distance = 0;
  sAIDictionary->SetRealEntry(message.parameters, key, distance);
  message.scaledParams = 1;
  return 0;
}

}  // namespace scatterly::effects
