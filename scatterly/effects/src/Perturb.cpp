#include "scatterly/effects/Perturb.h"

#include <algorithm>
#include <cmath>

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

// The field's values: full grids hold every value, lazy ones draw a value the first time an
// anchor needs it (0 standing for "not drawn") and remember which cells they wrote, so that
// starting again clears only those.
class Field {
 public:
  Field(int32_t n, double e, bool lazy, boost::random::mt19937& engine)
      : n_(n), e_(e), lazy_(lazy), engine_(engine) {
    const auto size = static_cast<size_t>(n + 1) * static_cast<size_t>(n + 1);
    x_.assign(size, 0.0);
    y_.assign(size, 0.0);
    if (lazy_) return;
    for (std::vector<double>* grid : {&x_, &y_})
      for (int32_t i = 0; i <= n; ++i)
        for (int32_t j = 0; j <= n; ++j) (*grid)[index(i, j)] = perturbDraw(e_, engine_);
  }
  void clearDrawn(bool whole) {
    if (whole) {
      std::fill(x_.begin(), x_.end(), 0.0);
      std::fill(y_.begin(), y_.end(), 0.0);
    } else {
      for (size_t k : written_) x_[k] = y_[k] = 0;
    }
    written_.clear();
  }
  // The move of the anchor at cell (i, j) with fractions fx, fy.
  void move(int32_t i, int32_t j, double fx, double fy, double& dx, double& dy) {
    if (lazy_) {
      for (std::vector<double>* grid : {&x_, &y_})
        for (size_t k : {index(i, j), index(i + 1, j), index(i, j + 1), index(i + 1, j + 1)})
          if ((*grid)[k] == 0) {
            double v = 0;
            // A zero limit never reaches here (the go returns first); a zero draw means
            // "not drawn", so it is drawn again.
            while (v == 0) v = perturbDraw(e_, engine_);
            (*grid)[k] = v;
            written_.push_back(k);
          }
    }
    dx = blend(x_, i, j, fx, fy);
    dy = blend(y_, i, j, fx, fy);
  }
  int32_t n() const { return n_; }

 private:
  size_t index(int32_t i, int32_t j) const {
    return static_cast<size_t>(n_ + 1) * static_cast<size_t>(i) + static_cast<size_t>(j);
  }
  double blend(const std::vector<double>& g, int32_t i, int32_t j, double fx, double fy) const {
    const double s = (g[index(i + 1, j)] - g[index(i, j)]) * fx + g[index(i, j)];
    const double t = (g[index(i + 1, j + 1)] - g[index(i, j + 1)]) * fx + g[index(i, j + 1)];
    return (t - s) * fy + s;
  }
  int32_t n_;
  double e_;
  bool lazy_;
  boost::random::mt19937& engine_;
  std::vector<double> x_, y_;
  std::vector<size_t> written_;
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
qxartkit::ArtList memberPaths(const qxartkit::ArtList& list) {
  qxartkit::ArtList paths;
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
  return paths;
}

void perturbList(const qxartkit::ArtList& list, const PerturbParams& p, Field& field,
                 bool clearPerPath, bool clearWhole = false) {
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
  std::vector<HostPathSegment> segments;
  for (HostArtHandle path : memberPaths(list)) {
    if (clearPerPath) field.clearDrawn(clearWhole);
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
  if (type == hostart::kPath || type == hostart::kCompoundPath) {
    Field field(n, e, lazy, engine);
    perturbList({art}, p, field, false);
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
    perturbList(paths, p, field, false);
    return;
  }
  if (lazy) {
    Field field(n, e, true, engine);
    for (HostArtHandle a : paths) perturbList({a}, p, field, true, clearWholeGrids);
    return;
  }
  for (HostArtHandle a : paths) {
    Field field(n, e, false, engine);
    perturbList({a}, p, field, false);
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
