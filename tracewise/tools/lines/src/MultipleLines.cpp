#include "MultipleLines.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "tracewise/tools/LineGeometry.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/KeyLatches.h"
#include "tracewise/geometry/Segment.h"
#include "tracewise/toolbase/Annotations.h"
#include "tracewise/toolbase/ArtUtilities.h"
#include "tracewise/toolbase/PathCreation.h"
#include "tracewise/toolbase/PathQueries.h"
#include "tracewise/toolbase/ToolCircle.h"

namespace tracewise {

namespace {

constexpr double kPi = std::numbers::pi;
// Arc-length sampling of the start segment and path.
constexpr double kLengthTolerance = 0.005;
constexpr int kLengthDepth = 11;
// Within this of a segment's end a path position is that end.
constexpr double kEndSnap = 0.002;
// The lines turn to the other side when the drag leaves the normal by more than this.
constexpr double kFlipTolerance = 0.1;
constexpr int32_t kMinCount = 2, kMaxCount = 8000;
// Repeating keys double their step every so many repeats.
constexpr int32_t kCountDoubling = 8, kVariationDoubling = 10;
constexpr double kInvalidMarginPixels = 6;

// The engine's next output as a fraction in [0, 1).
constexpr double kTwoToMinus32 = 1.0 / 4294967296.0;

double parameterAt(double s, const qxgeom::LengthTable& samples) {
  const double tau = qxgeom::parameterForLength((std::max)(s, 0.0), samples);
  return (std::min)(tau, 1.0);
}

HostRealPoint pointOf(const qxgeom::CubicBezier& c, double t) { return hostOf(c.pointAt(t)); }

}  // namespace

void MultipleLines::reset() {
  mode_ = multiline::kOff;
  lines_.clear();
  latchA_ = latchC_ = latchG_ = latchO_ = latchR_ = latchS_ = false;
  latchUp_ = latchDown_ = latchLeft_ = latchRight_ = false;
  segmentLength_ = pathLength_ = -1;
}

uint8_t MultipleLines::dragHintState() const {
  if (mode_ == multiline::kOff) return 4;
  return static_cast<uint8_t>(mode_ + (p_.preferences.PLTLMultiLineRandom != 0 ? 7 : 4));
}

void MultipleLines::newSeed() {
  // The absolute value of the draw as a signed word (2^31 for the one negative extreme).
  const int64_t v = static_cast<int32_t>(kissRandom(p_.kiss));
  seed_ = static_cast<uint32_t>(v < 0 ? -v : v);
}

double MultipleLines::draw() { return static_cast<double>(p_.twister()) * kTwoToMinus32; }

void MultipleLines::showTip(const std::string& text) { showCursorTip(p_, 1, text); }

bool MultipleLines::flipped(const MultiLineFrame& f) const {
  const double d = wrapAngle(f.startAngle + kPi / 2);
  const double dir =
      wrapAngle(std::atan2(f.lineEnd.v - f.lineStart.v, f.lineEnd.h - f.lineStart.h));
  const double diff = std::abs(dir - d);
  return diff > kFlipTolerance && diff < 2 * kPi - kFlipTolerance;
}

double MultipleLines::lineLength(double length, double u) const {
  const int32_t r = p_.preferences.PLTLMultiLineRandom;
  const int32_t v = p_.preferences.PLTLMultiLineRandomVariation;
  if ((r == 1 || r == 3) && v != 0) return (1 - v / 100.0 * u) * length;
  return length;
}

void MultipleLines::append(int16_t segment, double t, const HostRealPoint& q, double tangent,
                           double length, bool flip) {
  const double alpha = wrapAngle(tangent + kPi / 2 + (flip ? kPi : 0));
  const HostRealPoint d{length * std::cos(alpha), length * std::sin(alpha)};
  MultiLine line;
  line.segment = segment;
  line.t = t;
  line.end = {q.h + d.h, q.v + d.v};
  line.start = p_.preferences.PLTLMultiLineCentered ? HostRealPoint{q.h - d.h, q.v - d.v} : q;
  line.angle = alpha;
  lines_.push_back(line);
}

void MultipleLines::measureSegment(const MultiLineFrame& f) {
  if (segmentLength_ != -1) return;
  segment_ = segmentOf(f.startHit.path, f.startHit.segmentIndex);
  qxgeom::bezierBuildLengthTable(segment_, segmentSamples_, kLengthTolerance);
  segmentLength_ = segmentSamples_.empty() ? 0 : segmentSamples_.back().second;
}

void MultipleLines::measurePath(const MultiLineFrame& f) {
  if (pathLength_ != -1) return;
  HostArtHandle path = f.startHit.path;
  path_.clear();
  pathClosed_ = isClosedPath(path);
  pathAnchors_ = anchorCountOf(path);
  pathLength_ = 0;
  if (pathAnchors_ == 1) return;
  const int32_t n = segmentCountOf(path);
  for (int32_t i = 0; i < n; ++i) {
    PathEntry e;
    e.cubic = segmentOf(path, i);
    double total = 0;
    e.samples.emplace_back(0.0, 0.0);
    qxgeom::bezierAppendLengthSamples(e.cubic, 0, 1, kLengthDepth, total, e.samples,
                                      kLengthTolerance);
    e.length = e.samples.back().second;
    pathLength_ += e.length;
    path_.push_back(std::move(e));
  }
}

void MultipleLines::cycleMode(const MultiLineFrame& f) {
  if (!qxshared::keyDown('A')) {
    latchA_ = false;
    return;
  }
  if (latchA_) return;
  latchA_ = true;
  mode_ = mode_ == multiline::kAnchors ? multiline::kOff : mode_ + 1;
  lines_.clear();
  const bool random = p_.preferences.PLTLMultiLineRandom != 0;
  switch (mode_) {
    case multiline::kSegment:
      showTip("MultiLine: Segment");
      broadcastToolKeys(p_, 29, random ? 8 : 5);
      measureSegment(f);
      newSeed();
      buildSegmentLines(f);
      break;
    case multiline::kPath:
      showTip("MultiLine: Path");
      broadcastToolKeys(p_, 29, random ? 9 : 6);
      measurePath(f);
      newSeed();
      buildPathLines(f);
      break;
    case multiline::kAnchors:
      showTip("MultiLine: Anchors");
      broadcastToolKeys(p_, 29, random ? 10 : 7);
      newSeed();
      buildAnchorLines(f);
      break;
    default:
      showTip("MultiLine: Off");
      broadcastToolKeys(p_, 29, 4);
      break;
  }
  invalidateAnnotations(p_);
}

int32_t MultipleLines::repeatStep(bool& latch, int32_t& count, int32_t& step, int32_t every) {
  if (!latch) {
    latch = true;
    count = 0;
    step = 1;
  } else if (++count % every == 0) {
    step *= 2;
  }
  return step;
}

void MultipleLines::handleKeys() {
  TracewisePreferences& s = p_.preferences;
  if (mode_ != multiline::kAnchors) {
    if (qxshared::keyDown(VK_UP)) {
      const int32_t step = repeatStep(latchUp_, countRepeats_, countStep_, kCountDoubling);
      if (s.PLTLMultiLineCount <= kMaxCount - 1) {
        s.PLTLMultiLineCount = (std::min)(s.PLTLMultiLineCount + step, kMaxCount);
        showTip("Count: " + std::to_string(s.PLTLMultiLineCount));
      }
    } else {
      latchUp_ = false;
      if (qxshared::keyDown(VK_DOWN)) {
        const int32_t step = repeatStep(latchDown_, countRepeats_, countStep_, kCountDoubling);
        if (s.PLTLMultiLineCount >= kMinCount + 1) {
          s.PLTLMultiLineCount = (std::max)(s.PLTLMultiLineCount - step, kMinCount);
          showTip("Count: " + std::to_string(s.PLTLMultiLineCount));
        }
      } else {
        latchDown_ = false;
      }
    }
  }
  auto press = [](int key, bool& latch) {
    if (!qxshared::keyDown(key)) return latch = false;
    if (latch) return false;
    return latch = true;
  };
  if (press('C', latchC_)) {
    s.PLTLMultiLineCentered = !s.PLTLMultiLineCentered;
    showTip(s.PLTLMultiLineCentered ? "Centering: Enabled" : "Centering: Disabled");
  }
  if (press('G', latchG_)) {
    s.PLTLMultiLineGrouped = !s.PLTLMultiLineGrouped;
    showTip(s.PLTLMultiLineGrouped ? "Grouping: Enabled" : "Grouping: Disabled");
  }
  if (press('O', latchO_) && mode_ == multiline::kSegment) {
    s.PLTLMultiLineOverlap = !s.PLTLMultiLineOverlap;
    showTip(s.PLTLMultiLineOverlap ? "Overlap: Enabled" : "Overlap: Disabled");
  }
  if (press('R', latchR_)) {
    const int32_t r = s.PLTLMultiLineRandom == 3 ? 0 : s.PLTLMultiLineRandom + 1;
    s.PLTLMultiLineRandom = r;
    static constexpr const char* kNames[] = {"Randomization: Off", "Randomization: Length",
                                             "Randomization: Position",
                                             "Randomization: Length + Position"};
    const int32_t shown = mode_ == multiline::kAnchors ? r % 2 : r;
    broadcastToolKeys(p_, 29, static_cast<uint8_t>(mode_ + (r != 0 ? 7 : 4)));
    showTip(kNames[shown]);
  }
  if (press('S', latchS_)) newSeed();
  if (s.PLTLMultiLineRandom != 0) {
    int32_t& v = s.PLTLMultiLineRandomVariation;
    const int32_t before = v;
    if (qxshared::keyDown(VK_LEFT)) {
      const int32_t step =
          repeatStep(latchLeft_, variationRepeats_, variationStep_, kVariationDoubling);
      if (v >= 1) v = (std::max)(v - step, 0);
    } else if (qxshared::keyDown(VK_RIGHT)) {
      const int32_t step =
          repeatStep(latchRight_, variationRepeats_, variationStep_, kVariationDoubling);
      if (v <= 99) v = (std::min)(v + step, 100);
    } else {
      latchLeft_ = latchRight_ = false;
    }
    if (v != before) showTip("Random Variation: " + std::to_string(v) + "%");
  }
}

void MultipleLines::build(const MultiLineFrame& f) {
  if (mode_ == multiline::kSegment) {
    measureSegment(f);
    buildSegmentLines(f);
  } else if (mode_ == multiline::kPath) {
    measurePath(f);
    buildPathLines(f);
  } else if (mode_ == multiline::kAnchors) {
    buildAnchorLines(f);
  }
}

bool MultipleLines::startRadially(const MultiLineFrame& f) {
  lines_.clear();
  if (!pathIsDegenerate(f.startHit.path)) return false;
  buildRadialLines(f, wrapAngle(f.startAngle + kPi / 2),
                   std::hypot(f.snapped.h - f.lineStart.h, f.snapped.v - f.lineStart.v));
  return true;
}

void MultipleLines::buildRadialLines(const MultiLineFrame& f, double a, double g0) {
  const TracewisePreferences& s = p_.preferences;
  const int32_t n = s.PLTLMultiLineCount, r = s.PLTLMultiLineRandom;
  const double v = s.PLTLMultiLineRandomVariation;
  if (r != 0) p_.twister.seed(seed_);
  const HostRealPoint c = f.startHit.point;
  for (int32_t i = 0; i < n; ++i) {
    double angle = a + i * 2 * kPi / n;
    if (r >= 2) angle += (draw() - 0.5) * (2 * kPi / n) * v / 100;
    const double g = (r == 1 || r == 3) ? lineLength(g0, draw()) : g0;
    MultiLine line;
    line.segment = f.startHit.segmentIndex;
    line.t = 0;
    line.angle = wrapAngle(angle);
    line.end = {c.h + g * std::cos(angle), c.v + g * std::sin(angle)};
    line.start = s.PLTLMultiLineCentered
                     ? HostRealPoint{c.h - g * std::cos(angle), c.v - g * std::sin(angle)}
                     : c;
    lines_.push_back(line);
  }
}

void MultipleLines::buildSegmentLines(const MultiLineFrame& f) {
  HostArtHandle path = f.startHit.path;
  const double length = std::hypot(f.lineEnd.h - f.lineStart.h, f.lineEnd.v - f.lineStart.v);
  if (startRadially(f)) return;
  const TracewisePreferences& s = p_.preferences;
  const int32_t n = s.PLTLMultiLineCount, r = s.PLTLMultiLineRandom;
  const double v = s.PLTLMultiLineRandomVariation;
  const bool overlap = s.PLTLMultiLineOverlap, flip = flipped(f);
  const bool bisect = s.PLTLBisectCorners;
  if (r != 0) p_.twister.seed(seed_);
  const double ls = segmentLength_;
  const double h = ls / (n - (overlap ? 0 : 1)) * v / 100;
  const double spacing = ls / (n - (overlap ? 1 : 0));
  const int16_t k = f.startHit.segmentIndex;
  const int32_t anchors = anchorCountOf(path);
  for (int32_t i = 0; i < n; ++i) {
    double pos = i * spacing;
    if (r >= 2 && v != 0) {
      double b = draw() * h - h / 2;
      if (i == 0) b = std::abs(b);
      if (overlap && i == n - 1) b = -std::abs(b);
      pos += b;
    }
    const double tau = parameterAt((std::min)(pos, ls), segmentSamples_);
    double tangent = 0;
    if (tau == 0) tangent = anchorTangentAngle(path, k, bisect);
    else if (tau == 1) tangent = anchorTangentAngle(path, (k + 1) % anchors, bisect);
    else tangent = segment_.tangentAngleAt(tau);
    const double g = (r == 1 || r == 3) ? lineLength(length, draw()) : length;
    append(k, tau, pointOf(segment_, tau), tangent, g, flip);
  }
}

void MultipleLines::buildPathLines(const MultiLineFrame& f) {
  const double length = std::hypot(f.lineEnd.h - f.lineStart.h, f.lineEnd.v - f.lineStart.v);
  if (startRadially(f) || path_.empty()) return;
  const TracewisePreferences& s = p_.preferences;
  const int32_t n = s.PLTLMultiLineCount, r = s.PLTLMultiLineRandom;
  const double v = s.PLTLMultiLineRandomVariation;
  const bool flip = flipped(f), open = !pathClosed_;
  if (r != 0) p_.twister.seed(seed_);
  const int32_t segments = static_cast<int32_t>(path_.size());
  const double total = pathLength_;
  int32_t k = 0;
  double sigma = 0, offset = 0;
  if (!open) {
    k = f.startHit.segmentIndex;
    for (int32_t i = 0; i < k; ++i) sigma += path_[static_cast<size_t>(i)].length;
    const qxgeom::LengthTable& table = path_[static_cast<size_t>(k)].samples;
    std::vector<HostRealPoint> profile;
    profile.reserve(table.size());
    for (const auto& [t, l] : table) profile.push_back({t, l});
    offset = sigma + interpolatePiecewiseLinear(f.startHit.t, profile);
  }
  const double spacing = total / (n - (open ? 1 : 0));
  const double h = spacing * v / 100;
  const bool jitter = r >= 2 && v != 0;
  for (int32_t i = 0; i < n; ++i) {
    int32_t seg = 0;
    double tau = 0;
    if (open && i == n - 1 && !jitter) {
      seg = segments - 1;
      tau = 1;
    } else {
      double pos = i * spacing;
      if (jitter) {
        double b = draw() * h - h / 2;
        if (open && i == 0) b = std::abs(b);
        if (open && i == n - 1) b = -std::abs(b);
        pos += b;
      }
      pos += offset;
      if (pos < 0) {
        offset += total;
        pos += total;
      }
      // Walk on along the path (round again past the end of a closed one).
      int32_t guard = 0;
      while (pos >= sigma + path_[static_cast<size_t>(k)].length && guard++ < 4 * segments) {
        sigma += path_[static_cast<size_t>(k)].length;
        k = (k + 1) % segments;
      }
      const double rest = pos - sigma;
      const double segLength = path_[static_cast<size_t>(k)].length;
      if (rest <= kEndSnap) {
        seg = k, tau = 0;
      } else if (segLength - rest > kEndSnap) {
        seg = k, tau = parameterAt(rest, path_[static_cast<size_t>(k)].samples);
      } else if (!open || i != n - 1) {
        seg = k + 1, tau = 0;
        if (seg == segments) seg = open ? segments - 1 : 0, tau = open ? 1 : 0;
      } else {
        seg = segments - 1, tau = 1;
      }
    }
    const qxgeom::CubicBezier& c = path_[static_cast<size_t>(seg)].cubic;
    const double g = (r == 1 || r == 3) ? lineLength(length, draw()) : length;
    append(static_cast<int16_t>(seg), tau, pointOf(c, tau), c.tangentAngleAt(tau), g, flip);
  }
}

void MultipleLines::buildAnchorLines(const MultiLineFrame& f) {
  HostArtHandle path = f.startHit.path;
  const double length = std::hypot(f.lineEnd.h - f.lineStart.h, f.lineEnd.v - f.lineStart.v);
  if (startRadially(f)) return;
  const TracewisePreferences& s = p_.preferences;
  const int32_t r = s.PLTLMultiLineRandom;
  if (r == 1 || r == 3) p_.twister.seed(seed_);
  const bool flip = flipped(f), open = !isClosedPath(path);
  const int32_t anchors = anchorCountOf(path);
  for (int32_t i = 0; i < anchors; ++i) {
    HostPathSegment a{};
    sAIPath->GetPathSegments(path, static_cast<int16_t>(i), 1, &a);
    const bool last = open && i == anchors - 1;
    const double g = (r == 1 || r == 3) ? lineLength(length, draw()) : length;
    append(static_cast<int16_t>(last ? i - 1 : i), last ? 1 : 0, a.p,
           anchorTangentAngle(path, i, s.PLTLBisectCorners), g, flip);
  }
}

void MultipleLines::invalidateArea() const {
  if (lines_.empty() || sAIAnnotator == nullptr || p_.tool.currentView == nullptr) return;
  double x0 = lines_[0].start.h, x1 = x0, y0 = lines_[0].start.v, y1 = y0;
  for (const MultiLine& l : lines_)
    for (const HostRealPoint& q : {l.start, l.end}) {
      x0 = (std::min)(x0, q.h), x1 = (std::max)(x1, q.h);
      y0 = (std::min)(y0, q.v), y1 = (std::max)(y1, q.v);
    }
  const HostViewPoint tl = artworkToView(p_, {x0, y1}), br = artworkToView(p_, {x1, y0});
  const int32_t m = scaledPixels(kInvalidMarginPixels, p_.uiScale);
  const HostViewRect rect{tl.h - m, tl.v - m, br.h + m, br.v + m};
  sAIAnnotator->InvalAnnotationRect(nullptr, &rect);
}

void MultipleLines::addLineStartsToPath(HostArtHandle path) const {
  const int32_t anchors = anchorCountOf(path);
  if (anchors <= 1 || anchors + static_cast<int32_t>(lines_.size()) > kMaxPathSegments) return;
  std::vector<HostPathSegment> seg(static_cast<size_t>(anchors));
  sAIPath->GetPathSegments(path, 0, static_cast<int16_t>(anchors), seg.data());
  std::vector<double> xs;
  for (const MultiLine& l : lines_)
    if (l.t != 0 && l.t != 1) xs.push_back(l.segment + l.t);
  if (xs.empty()) return;
  std::sort(xs.begin(), xs.end());
  int32_t inserted = 0;
  size_t i = 0;
  while (i < xs.size()) {
    const double whole = std::floor(xs[i]);
    std::vector<double> fractions;
    for (; i < xs.size() && std::floor(xs[i]) == whole; ++i) {
      const double f = xs[i] - whole;
      if (fractions.empty() || f != fractions.back()) fractions.push_back(f);
    }
    const size_t j = static_cast<size_t>(whole) + static_cast<size_t>(inserted);
    const size_t next = (j + 1) % seg.size();
    const qxgeom::CubicBezier c(geomOf(seg[j].p), geomOf(seg[j].out), geomOf(seg[next].in),
                                geomOf(seg[next].p));
    std::vector<qxgeom::CubicBezier> pieces;
    twgeom::splitAtParameters(c, fractions, pieces);
    std::reverse(pieces.begin(), pieces.end());
    if (pieces.size() < 2) continue;
    seg[j].out = hostOf(pieces.front().p1);
    seg[next].in = hostOf(pieces.back().p2);
    std::vector<HostPathSegment> added;
    for (size_t k = 0; k + 1 < pieces.size(); ++k)
      added.push_back({hostOf(pieces[k].p3), hostOf(pieces[k].p2), hostOf(pieces[k + 1].p1), 0});
    seg.insert(seg.begin() + static_cast<std::ptrdiff_t>(j + 1), added.begin(), added.end());
    inserted += static_cast<int32_t>(added.size());
  }
  setPathSegmentsOrDispose(path, seg);
}

}  // namespace tracewise
