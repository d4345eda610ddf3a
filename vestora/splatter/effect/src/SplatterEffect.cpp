#include "vestora/splatter/effect/SplatterEffect.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

#include <boost/random/normal_distribution.hpp>
#include <boost/random/uniform_real_distribution.hpp>

#include "plugin_base/ArtQueries.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/TextHelpers.h"
#include "vestora/helpers/ArtCollection.h"
#include "vestora/helpers/ArtCreation.h"
#include "vestora/helpers/DictionaryReader.h"
#include "vestora/helpers/EffectOutput.h"
#include "vestora/helpers/EffectWorkList.h"
#include "vestora/helpers/PathConversion.h"
#include "vestora/shell/ShellSuites.h"
#include "vestora/splatter/effect/SplatterParameters.h"
#include "vestora/splatter/effect/SplatterShapes.h"

namespace vestora {

using namespace qxgeom;
using pluginbase::artChildren;
using pluginbase::artType;

namespace {

constexpr double kPi = std::numbers::pi;
// Bursts are tried every quarter unit, more often above density 1.
constexpr double kBaseStep = 0.25;
// The curvature is the turn of the tangent over a window of 6 units (half the path when
// it is shorter than 12), averaged over 43 directions 1/21 of the window apart.
constexpr double kHalfWindow = 6;
constexpr int kAveragingSide = 21;
// The curvature factor: the turn (capped at 2.5 radians) raised to 1.8, weighed by the
// square of the bias.
constexpr double kTurnCap = 2.5;
constexpr double kTurnExponent = 1.8;
constexpr double kBiasWeight = 10;
// Chance of a burst per position at curvature factor 1.
constexpr double kBurstChance = 0.025;
// Drop counts, spreads, distances and sizes as multiples of normal draws.
constexpr double kCountScale = 3;
constexpr double kSpreadScale = 0.4;
constexpr double kSizeScale = 0.67;
constexpr double kThrowFalloff = 1.5;
constexpr double kRotationScale = 1.0 / 20;
constexpr double kShapingScale = 0.25;
constexpr double kShapingMax = 0.999;
// Anchors of a drop move by up to 3 shape units either way.
constexpr double kJitter = 6;
// Shapes are drawn 100 units long for a size of 100.
constexpr double kShapeUnits = 100;
// The measure's tables: halving depth and flatness tolerance.
constexpr int kTableDepth = 11;
constexpr double kTableTolerance = 0.005;
// Path lengths of the time warning's estimate are the host's at this flatness.
constexpr double kEstimateFlatness = 0.1;
constexpr double kStyleResolution = 800;
constexpr int32_t kAbove = kOutputAbove;

using Uniform = boost::random::uniform_real_distribution<double>;
using Normal = boost::random::normal_distribution<double>;

struct Draws {
  SplatterEffectState& state;
  Uniform uniform{0.0, 1.0};
  Normal normal{0.0, 1.0};
  double u() { return uniform(state.random); }
  double n() { return normal(state.random); }
};

// The shapes of each shaping class, in shape order.
struct ShapeClasses {
  std::array<std::vector<int32_t>, kSplatterClassCount> members;
  ShapeClasses() {
    const auto table = splatterShapeTable();
    for (size_t i = 0; i < table.size(); ++i)
      members[static_cast<size_t>(10 * table[i].shaping)].push_back(static_cast<int32_t>(i));
  }
};
const ShapeClasses& shapeClasses() {
  static const ShapeClasses classes;
  return classes;
}

double averagedDirection(const SplatterPathMeasure& path, double d, double h) {
  double s = 0, c = 0;
  for (int k = -kAveragingSide; k <= kAveragingSide; ++k) {
    size_t segment = 0;
    double t = 0;
    path.locate(d + k * h, segment, t);
    const double theta = path.cubics[segment].tangentAngleAt(t);
    s += std::sin(theta);
    c += std::cos(theta);
  }
  constexpr double kDirections = 2 * kAveragingSide + 1;
  return std::atan2(s / kDirections, c / kDirections);
}

GeomPoint place(double x, double y, const SplatterDrop& drop, double jx, double jy) {
  const double px = (x + jx) * drop.scale, py = (y + jy) * drop.scale;
  const double cr = std::cos(drop.rotation), sr = std::sin(drop.rotation);
  return {px * cr - py * sr + drop.centre.x, px * sr + py * cr + drop.centre.y};
}

// One drop's anchors (point, in, out per anchor) with their jitter drawn.
void dropOutline(Draws& draws, const SplatterDrop& drop, std::vector<GeomPoint>& points) {
  points.clear();
  for (const SplatterAnchor& a : splatterShapeTable()[static_cast<size_t>(drop.shape)].anchors) {
    const double jx = (draws.u() - 0.5) * kJitter;
    const double jy = (draws.u() - 0.5) * kJitter;
    points.push_back(place(a.x, a.y, drop, jx, jy));
    points.push_back(place(a.inX, a.inY, drop, jx, jy));
    points.push_back(place(a.outX, a.outY, drop, jx, jy));
  }
}

void setProgressText(const std::string& text) {
  pluginbase::HostString s = pluginbase::HostString::fromPlatform(text.c_str());
  sAIUser->SetProgressText(s.get());
}

struct DropStyle {
  HostPathStyle path{};
  HostArtStyleHandle art = nullptr;
};

void drawDrop(HostArtHandle group, const std::vector<GeomPoint>& points, const SplatterParams& p,
              const DropStyle& style, int32_t shape) {
  const auto anchors = splatterShapeTable()[static_cast<size_t>(shape)].anchors;
  std::vector<HostPathSegment> segments;
  for (size_t i = 0; i < anchors.size(); ++i) {
    const GeomPoint &q = points[3 * i], &in = points[3 * i + 1], &out = points[3 * i + 2];
    segments.push_back(
        {{q.x, q.y}, {in.x, in.y}, {out.x, out.y}, static_cast<uint8_t>(anchors[i].corner)});
  }
  HostArtHandle path = nullptr;
  if (sAIArt->NewArt(hostart::kPath, hostart::kPlaceInsideOnTop, group, &path) != 0) return;
  const auto n = static_cast<int16_t>(segments.size());
  sAIPath->SetPathSegmentCount(path, n);
  sAIPath->SetPathSegments(path, 0, n, segments.data());
  sAIPath->SetPathClosed(path, 1);
  if (style.art == nullptr || sAIArtStyle->SetArtStyle(path, style.art) != 0)
    sAIPathStyle->SetPathStyle(path, &style.path);
  setEffectNote(path, kSplatterNote);
  if (p.fillOp == 2 || p.fillOp == 3) sAIBlendStyle->SetOpacity(path, p.fillOpacity);
}

// The drops of one path or compound path in a new group next to `prep`, or null.
HostArtHandle splatterArt(SplatterEffectState& state, const SplatterParams& p,
                          HostLiveEffectGoMessage& m, HostArtHandle art, HostArtHandle prep,
                          bool replace) {
  if (prep == nullptr || p.size == 0) return nullptr;
  HostArtHandle group = nullptr;
  if (sAIArt->NewArt(hostart::kGroup,
                     p.positioning != kAbove ? hostart::kPlaceBelow : hostart::kPlaceAbove, prep,
                     &group) != 0)
    return nullptr;
  HostPathStyle own{};
  HostBool advanced = 0;
  sAIPathStyle->GetPathStyle(art, &own, &advanced);
  HostColor colour = own.strokePaint ? own.stroke.color : own.fill.color;
  if (!own.strokePaint && !own.fillPaint) colour.kind = colorkind::kNone;
  if (p.fillOp == 1 || p.fillOp == 3) colour = documentColorOf(p.fillColor);
  if (colour.kind == colorkind::kNone) {
    if (p.fillOp == 0) return nullptr;
    colour = documentBlack();
  }
  DropStyle style;
  style.path.fillPaint = 1;
  style.path.fill.color = colour;
  style.path.stroke.color.kind = colorkind::kNone;
  style.path.resolution = kStyleResolution;
  sAIArtStyle->GetArtStyleByPaintAttributes(&style.path, nullptr, &style.art);

  ScratchArt scratch;
  art = clippedInput(art, group, scratch);
  if (art == nullptr) return nullptr;
  ArtList paths;
  if (artType(art) == hostart::kPath) paths = {art};
  else if (artType(art) == hostart::kCompoundPath) paths = artChildren(art);

  std::vector<SplatterDrop> drops;
  std::vector<std::vector<GeomPoint>> outlines;
  for (HostArtHandle path : paths) {
    sAIUser->UpdateProgress(++state.progress, state.progressTotal);
    std::vector<CubicBezier> cubics;
    getPathBeziers(path, cubics, true);
    HostBool closed = 0;
    sAIPath->GetPathClosed(path, &closed);
    SplatterPathMeasure measure;
    measure.build(std::move(cubics), closed != 0);
    drops.clear();
    outlines.clear();
    splatterPathDrops(state, p, measure, drops, &outlines);
    for (size_t i = 0; i < drops.size(); ++i)
      drawDrop(group, outlines[i], p, style, drops[i].shape);
    if (state.cancelled || sAIUser->Cancel()) {
      state.cancelled = true;
      break;
    }
  }

  if (replace)
    if (HostArtHandle outer = stackEffectOutput(prep, {group}, p.positioning, hostart::kPlaceBelow))
      m.art = outer;
  return group;
}

// The paths of a candidate: itself, or the member paths of a compound path.
ArtList pathsOf(HostArtHandle art) {
  if (artType(art) == hostart::kCompoundPath) return artChildren(art);
  return {art};
}

// Counts the paths for the progress and asks about long renders; false: do not render.
bool countAndConfirm(SplatterEffectState& state, const SplatterParams& p,
                     const ArtList& candidates) {
  state.progress = 0;
  state.progressTotal = 0;
  double length = 0;
  for (HostArtHandle candidate : candidates)
    for (HostArtHandle path : pathsOf(candidate)) {
      ++state.progressTotal;
      double l = 0;
      if (state.showTimeWarning && sAIPath->GetPathLength(path, &l, kEstimateFlatness) == 0)
        length += l;
    }
  if (!state.showTimeWarning) return true;
  const double limit = state.timeWarningThreshold * (p.densityProfile != 0 ? 2 : 1);
  if (splatterEstimate(p, length) <= limit) return true;
  return state.confirmLongRender && state.confirmLongRender(state);
}

bool preferFilled(HostArtHandle candidate, HostArtHandle listed) {
  return hasFill(candidate) && !hasFill(listed);
}

std::string densityText(double density) {
  char number[64];
  std::snprintf(number, sizeof number, "%.1f", density * 100);
  std::string d = number;
  pluginbase::trimTrailingZeros(d, pluginbase::colorEnvironment().decimalSeparator);
  return "QX Splatter (" + d + "% density)";
}

void splatterGroup(SplatterEffectState& state, const SplatterParams& p,
                   HostLiveEffectGoMessage& m) {
  HostArtHandle input = m.art;
  ArtList candidates;
  collectPathArt(input, candidates, false, false);
  if (!countAndConfirm(state, p, candidates)) return;

  setProgressText("QX Splatter (preprocessing)");
  state.cancelled = false;
  WorkListRules rules;
  rules.preferred = preferFilled;
  rules.step = [](size_t done, size_t total) {
    sAIUser->UpdateProgress(static_cast<int32_t>(done), static_cast<int32_t>(total));
    return !sAIUser->Cancel();
  };
  ArtList kept;
  const bool completed = buildEffectWorkList(candidates, rules, kept);
  sAIUser->CloseProgress();
  if (!completed) {
    state.cancelled = true;
    return;
  }
  addClippedForeignArtCase(input, kept);

  setProgressText(densityText(p.density));
  ArtList groups;
  for (HostArtHandle art : kept) {
    if (state.cancelled) break;
    if (HostArtHandle g = splatterArt(state, p, m, art, input, false)) groups.push_back(g);
  }
  sAIUser->CloseProgress();

  if (HostArtHandle outer =
          stackEffectOutput(input, groups, p.positioning,
                            p.positioning != kAbove ? hostart::kPlaceBelow : hostart::kPlaceAbove))
    m.art = outer;
}

}  // namespace

void SplatterPathMeasure::build(std::vector<CubicBezier> segments, bool closedPath) {
  closed = closedPath;
  cubics = std::move(segments);
  tables.assign(cubics.size(), {});
  ends.assign(cubics.size(), 0);
  total = 0;
  for (size_t i = 0; i < cubics.size(); ++i) {
    tables[i].emplace_back(0.0, 0.0);
    double length = 0;
    bezierAppendLengthSamples(cubics[i], 0, 1, kTableDepth, length, tables[i], kTableTolerance);
    total += tables[i].back().second;
    ends[i] = total;
  }
}

void SplatterPathMeasure::locate(double d, size_t& segment, double& t) const {
  const size_t last = cubics.size() - 1;
  if (closed && total > 0) {
    while (d < 0) d += total;
    while (d > total) d -= total;
  }
  if (d <= 0 && !closed) {
    segment = 0;
    t = 0;
    return;
  }
  if (d >= total) {
    segment = last;
    t = 1;
    return;
  }
  segment = static_cast<size_t>(std::lower_bound(ends.begin(), ends.end(), d) - ends.begin());
  segment = std::min(segment, last);
  const double start = segment == 0 ? 0 : ends[segment - 1];
  t = std::clamp(parameterForLength(d - start, tables[segment]), 0.0, 1.0);
}

double splatterEstimate(const SplatterParams& p, double totalLength) {
  return (kBiasWeight * p.curvatureBias * p.curvatureBias + 1) * (totalLength / 10 * p.density);
}

void splatterPathDrops(SplatterEffectState& state, const SplatterParams& p,
                       const SplatterPathMeasure& path, std::vector<SplatterDrop>& drops,
                       std::vector<std::vector<GeomPoint>>* outlines) {
  const double total = path.total;
  if (path.cubics.empty() || total == 0) return;
  Draws draws{state};
  const ShapeClasses& classes = shapeClasses();
  const double w = total < 2 * kHalfWindow ? total / 2 : kHalfWindow;
  const double h = w / kAveragingSide;
  const bool averaging = p.curvatureAveraging && p.curvatureBias > 0;
  double step = p.density > 1 ? kBaseStep / p.density : kBaseStep;
  std::vector<GeomPoint> points;
  int32_t sinceCancelCheck = 0;
  for (double d = 0; d < total; d += step) {
    // A walk of millions of positions (high densities on long paths) can be cancelled
    // (when there is a host to ask: the walk also runs on measures alone).
    if (++sinceCancelCheck == kSplatterCancelInterval) {
      sinceCancelCheck = 0;
      if (sAIUser != nullptr && sAIUser->Cancel()) {
        state.cancelled = true;
        return;
      }
    }
    const double x = std::clamp(d / total, 0.0, 1.0);
    const double densityK = splatterProfileFactor(x, p.densityProfile) * p.density;
    const double sizeK = splatterProfileFactor(x, p.sizeProfile) * p.size;
    const double throwK = splatterProfileFactor(x, p.throwProfile) * p.throwDistance;
    const double spreadK = splatterProfileFactor(x, p.spreadProfile) * p.spreadAngle * kPi / 2;
    const double angleK = splatterProfileFactor(x, p.angleProfile) * p.angleOffset;
    size_t segment = 0, ahead = 0;
    double t = 0, tAhead = 0;
    path.locate(d, segment, t);
    double theta0 = path.cubics[segment].tangentAngleAt(t);
    path.locate(d + w, ahead, tAhead);
    double theta1 = path.cubics[ahead].tangentAngleAt(tAhead);
    if (averaging) {
      theta0 = averagedDirection(path, d, h);
      theta1 = averagedDirection(path, d + w, h);
    }
    double turn = std::fabs(theta1 - theta0);
    if (turn > kPi) turn = 2 * kPi - turn;
    const double c = 1 + (std::pow(std::min(turn, kTurnCap) + 1, kTurnExponent) - 1) * kBiasWeight *
                             p.curvatureBias * p.curvatureBias;
    const GeomPoint position = path.cubics[segment].evaluate(t);
    const double v = theta0 + angleK * kPi / 180;
    double q = kBurstChance * c;
    if (densityK < 1) q *= densityK;
    if (draws.u() <= q) {
      const auto n = static_cast<int32_t>(std::fabs(kCountScale * draws.n()) * std::sqrt(c));
      for (int32_t i = 0; i < n; ++i) {
        const double s = std::clamp(kSpreadScale * draws.n() * spreadK, -kPi / 2, kPi / 2);
        const double r = std::fabs(draws.n() * throwK);
        const double g = r != 0 ? std::clamp(throwK / kThrowFalloff / r, 0.0, 1.0) : 1;
        const double z = std::fabs(std::cos(s)) * sizeK * (kSizeScale * draws.n()) * g;
        if (!(z > 0)) continue;
        SplatterDrop drop;
        drop.scale = z / kShapeUnits;
        const double direction = s + v;
        drop.centre = {position.x + r * std::cos(direction), position.y + r * std::sin(direction)};
        drop.rotation = direction + draws.n() * kRotationScale;
        const double shaping = std::clamp(kShapingScale * draws.n() + p.shaping, 0.0, kShapingMax);
        auto k = static_cast<size_t>(10 * shaping);
        while (classes.members[k].empty()) k = (k + 1) % kSplatterClassCount;
        const std::vector<int32_t>& members = classes.members[k];
        drop.shape = members.size() == 1 ? members[0]
                                         : members[static_cast<size_t>(draws.u() * members.size())];
        dropOutline(draws, drop, points);
        drops.push_back(drop);
        if (outlines) outlines->push_back(points);
      }
    }
    if (p.density > 1 && p.densityProfile != 0)
      step = densityK > 1 ? kBaseStep / densityK : kBaseStep;
  }
}

HostErr runSplatterEffect(SplatterEffectState& state, HostLiveEffectGoMessage& m) {
  SplatterParams p;
  readSplatterParameters(state, p, m.parameters);
  state.random.seed(static_cast<uint32_t>(p.seed));
  state.cancelled = false;
  HostArtHandle art = m.art;
  const int16_t type = artType(art);
  if (type == hostart::kPath || type == hostart::kCompoundPath) {
    if (type == hostart::kPath) {
      int16_t anchors = 0;
      HostBool closed = 0;
      sAIPath->GetPathSegmentCount(art, &anchors);
      sAIPath->GetPathClosed(art, &closed);
      if ((closed ? anchors : anchors - 1) < 2) return 0;
    } else if (isCompoundOfLines(art)) {
      return 0;
    }
    // Single art is estimated like a group's: one path at a high density is as long a
    // render as many.
    if (!countAndConfirm(state, p, {art})) return 0;
    splatterArt(state, p, m, art, art, true);
    sAIUser->CloseProgress();
    return 0;
  }
  if (type == hostart::kGroup) splatterGroup(state, p, m);
  return 0;
}

}  // namespace vestora
