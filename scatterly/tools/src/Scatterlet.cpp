// The Scatterlet tool's control, preview, apply and selection.
#include "scatterly/tools/Scatterlet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include <windows.h>

#include "QXDM/Units.h"
#include "host/PluginGroupSuites.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/HostUIHelpers.h"
#include "plugin_base/TextHelpers.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/AnnotationColors.h"
#include "products/shared/artkit/ArtRelations.h"
#include "products/shared/artkit/ArtWalks.h"
#include "products/shared/artkit/BezierGeometry.h"
#include "products/shared/artkit/Outlines.h"
#include "scatterly/engine/Randomize.h"

namespace scatterly::tools {

const HostHitTestSuite* sAIHitTest = nullptr;
const HostPluginGroupSuite* sAIPluginGroup = nullptr;

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr double k120 = 2.0943951023931953;
constexpr double k240 = 4.1887902047863905;
constexpr double k60 = 1.0471975511965976;
constexpr double k10 = 0.17453292519943295;

HostRealPoint dir(double a) { return {std::cos(a), std::sin(a)}; }
HostRealPoint along(HostRealPoint c, double length, double a) {
  const HostRealPoint u = dir(a);
  return {c.h + length * u.h, c.v + length * u.v};
}
double dist(HostRealPoint a, HostRealPoint b) { return std::hypot(a.h - b.h, a.v - b.v); }
double wrap(double a) {
  a = std::fmod(a, kTwoPi);
  return a < 0 ? a + kTwoPi : a;
}
bool samePoint(HostRealPoint a, HostRealPoint b) { return a.h == b.h && a.v == b.v; }

// The hit zones follow the UI scale as the drawing does, so every drawn part can be grabbed.
double hitRadius(const SLMetrics& m) { return 9 * m.s / m.z; }

bool insideFrame(const HostViewRect& r, HostViewPoint p) {
  return r.left < p.h && p.h < r.right && r.top < p.v && p.v < r.bottom;
}

// One object's transform: scaled by f and turned by `angle` about c, then moved.
HostRealMatrix objectMatrix(double f, double angle, HostRealPoint c, double mx, double my) {
  const double a = f * std::cos(angle), b = f * std::sin(angle);
  HostRealMatrix m{a, b, -b, a, 0, 0};
  m.tx = c.h - (m.a * c.h + m.c * c.v) + mx;
  m.ty = c.v - (m.b * c.h + m.d * c.v) + my;
  return m;
}

void setSelected(HostArtHandle art) {
  // The host keeps targeting apart from selecting; the tool's selection reads the target.
  sAIArt->SetArtUserAttr(art, hostart::kSelected | hostart::kTargeted,
                         hostart::kSelected | hostart::kTargeted);
}

void selectWithLeaves(HostArtHandle top) {
  qxartkit::ArtList leaves;
  qxartkit::collectLeafArt(top, leaves);
  for (HostArtHandle a : leaves) setSelected(a);
  setSelected(top);
}

HostArtHandle editArtOf(HostArtHandle art) {
  if (pluginbase::artType(art) == hostart::kPluginGroup && sAIPluginGroup) {
    HostArtHandle edit = nullptr;
    if (sAIPluginGroup->GetPluginArtEditArt(art, &edit) == 0 && edit) return edit;
  }
  return art;
}

std::string trimmed(double v, int precision) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", precision, v);
  std::string s = buffer;
  if (s.find('.') != std::string::npos) {
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
  }
  return s;
}

}  // namespace

HostViewPoint SLMetrics::view(HostRealPoint p) const {
  if (toView) return toView(p);
  return {int32_t(std::lround(p.h)), int32_t(std::lround(p.v))};
}

namespace {
int32_t imageSizeStep(double s) {
  if (s < 1.125) return 0;
  if (s < 1.375) return 1;
  if (s < 1.625) return 2;
  return 3;
}
}  // namespace

int32_t knobImageId(bool offset, int32_t colorIndex, double s, bool highDensity) {
  const int32_t base = (offset ? 1740 : 1700) + (highDensity ? 20 : 0);
  return base + 5 * imageSizeStep(s) + std::clamp(colorIndex, 0, 4);
}

int32_t hueImageId(double s, bool highDensity) {
  return (highDensity ? 1784 : 1780) + imageSizeStep(s);
}

HostRGBColor annotationColor(int32_t index) {
  const ADMRGBColor& c = qxshared::kAnnotationColors[std::clamp(index, 0, 4)];
  return {c.red, c.green, c.blue};
}

// ---- sliders and buttons

HostRealPoint SLAnnoSlider::knobPoint(const SLMetrics& m) const {
  const double t = valueToPosition(value);
  return along(centre, 24 * m.s / m.z + t * 116 * m.s / m.z, angle);
}

double SLAnnoSlider::pointToValue(HostRealPoint p, const SLMetrics& m) const {
  const HostRealPoint u = dir(angle);
  const double g = angle == 0 ? p.h - centre.h : (p.h - centre.h) * u.h + (p.v - centre.v) * u.v;
  const double inner = 24 * m.s / m.z, outer = 140 * m.s / m.z;
  double t = 0;
  if (g <= inner) t = 0;
  else if (g >= outer) t = 1;
  else t = (g - inner) / (116 * m.s / m.z);
  return positionToValue(t);
}

int SLAnnoSlider::hitTest(HostRealPoint p, const SLMetrics& m, HostRealPoint& hitPoint) const {
  const HostRealPoint k = knobPoint(m);
  if (dist(p, k) <= hitRadius(m)) {
    hitPoint = k;
    return 1;
  }
  const HostRealPoint a = along(centre, 24 * m.s / m.z, angle);
  const HostRealPoint b = along(centre, 140 * m.s / m.z, angle);
  const double dx = b.h - a.h, dy = b.v - a.v, len2 = dx * dx + dy * dy;
  double t = 0;
  if (len2 > 0) t = std::clamp(((p.h - a.h) * dx + (p.v - a.v) * dy) / len2, 0.0, 1.0);
  const HostRealPoint q{a.h + t * dx, a.v + t * dy};
  if (dist(p, q) <= 8 * m.s / m.z) {
    hitPoint = q;
    return 2;
  }
  return 0;
}

double SLAnnoScaleSlider::valueToPosition(double v) const {
  if (!(v > 0)) return 0;
  return std::clamp((std::log10(v) + 2) / 4, 0.0, 1.0);
}
double SLAnnoScaleSlider::positionToValue(double t) const {
  t = std::clamp(t, 0.0, 1.0);
  return std::clamp(std::pow(10.0, 4 * t - 2), 0.01, 100.0);
}
double SLAnnoOffsetSlider::valueToPosition(double v) const {
  return std::clamp(std::log10(std::max(v, 0.0) + 1) / std::log10(1001.0), 0.0, 1.0);
}
double SLAnnoOffsetSlider::positionToValue(double t) const {
  t = std::clamp(t, 0.0, 1.0);
  return std::clamp(std::pow(10.0, t * std::log10(1001.0)) - 1, 0.0, 1000.0);
}

HostRealPoint SLAnnoHueButton::centrePoint(const SLMetrics& m) const {
  return along(centre, 54 * m.s / m.z, angle + k60);
}
HostViewRect SLAnnoHueButton::frameRect(const SLMetrics& m) const {
  const HostViewPoint v = m.view(centrePoint(m));
  HostViewRect r{};
  r.left = v.h - int32_t(10 * m.s);
  r.top = v.v - int32_t(10 * m.s);
  r.right = r.left + int32_t(20 * m.s) - 1;
  r.bottom = r.top + int32_t(20 * m.s) - 1;
  return r;
}
bool SLAnnoHueButton::contains(HostRealPoint p, const SLMetrics& m) const {
  return insideFrame(frameRect(m), m.view(p));
}
HostRealPoint SLAnnoApplyButton::centrePoint(const SLMetrics& m) const {
  return along(centre, 54 * m.s / m.z, angle - k60);
}
HostViewRect SLAnnoApplyButton::frameRect(const SLMetrics& m) const {
  const HostViewPoint v = m.view(centrePoint(m));
  HostViewRect r{};
  r.left = v.h - int32_t(19 * m.s);
  r.top = v.v - int32_t(8 * m.s);
  r.right = v.h + int32_t(19 * m.s);
  r.bottom = v.v + int32_t(8 * m.s);
  return r;
}
bool SLAnnoApplyButton::contains(HostRealPoint p, const SLMetrics& m) const {
  return insideFrame(frameRect(m), m.view(p));
}

// ---- the control

SLAnnotation::SLAnnotation() {
  setCentre({0, 0});
  sync();
}

void SLAnnotation::reset() {
  offset = 0;
  scale = 1;
  rotation = 0;
  sync();
}

void SLAnnotation::setCentre(HostRealPoint c) {
  centre = c;
  applyButton.centre = hueButton.centre = scaleSlider.centre = offsetSlider.centre = c;
}

void SLAnnotation::sync() {
  scale = std::clamp(scale, 0.01, 100.0);
  offset = std::clamp(offset, 0.0, 1000.0);
  scaleSlider.init(centre, wrap(rotation + k120), scale);
  offsetSlider.init(centre, wrap(rotation + k240), offset);
  applyButton.angle = hueButton.angle = rotation;
}

HostRealPoint SLAnnotation::rotationHandlePoint(const SLMetrics& m) const {
  return along(centre, 136 * m.s / m.z, rotation);
}

bool SLAnnotation::hitsCentre(HostRealPoint p, const SLMetrics& m) const {
  return dist(p, centre) <= hitRadius(m);
}

bool SLAnnotation::hitTest(HostRealPoint p, const SLMetrics& m, SLInteraction& in) const {
  in.hitPart = kNoPart;
  const HostRealPoint h = rotationHandlePoint(m);
  HostRealPoint q{};
  if (dist(p, h) <= hitRadius(m)) {
    in.hitPoint = h;
    in.hitPart = kRotationHandle;
  } else if (int r = offsetSlider.hitTest(p, m, q)) {
    in.hitPoint = q;
    in.hitPart = r == 1 ? kOffsetKnob : kOffsetTrack;
  } else if (int r2 = scaleSlider.hitTest(p, m, q)) {
    in.hitPoint = q;
    in.hitPart = r2 == 1 ? kScaleKnob : kScaleTrack;
  }
  if (in.hitPart != kNoPart) {
    in.cursorId = kMoveCursor;
    in.onHandle = true;
    return true;
  }
  if (hueButton.contains(p, m)) {
    in.hitPart = kHueButton;
    in.cursorId = kFingerCursor;
    in.overHue = true;
    return true;
  }
  if (applyButton.contains(p, m)) {
    in.hitPart = kApplyButton;
    in.cursorId = kFingerCursor;
    in.overApply = true;
    return true;
  }
  if (hitsCentre(p, m)) {
    in.hitPoint = centre;
    in.hitPart = kCentre;
    in.cursorId = kFingerCursor;
    in.overCentre = true;
    return true;
  }
  return false;
}

double roundOffsetStep(double points, int32_t unitCode) {
  double factor = 1;
  if (unitCode == 2) factor = 72;
  else if (unitCode == 3) factor = 2.834645669291339;
  else if (unitCode == 4) factor = 28.346456692913385;
  const double v = points / factor;
  double step = 0;
  if (unitCode == 2) step = v < 1 ? 0.05 : v < 10 ? 0.25 : 0.5;
  else if (unitCode == 4) step = v < 1 ? 0.01 : v < 10 ? 0.1 : 1;
  else if (unitCode >= 13 && unitCode <= 16) step = 0.01;
  else step = v < 10 ? 0.1 : 1;
  return std::floor(v / step + 0.5) * step * factor;
}

namespace {

// A button being pressed: while dragged it is `button` with the pointer inside and
// `button` + 1 outside (the hint goes); released inside it is pressed.
void trackButton(SLInteraction& in, bool inside, int32_t button, bool& pressed) {
  if (in.dragged && in.toolPhase != 2) {
    in.hitPart = inside ? button : button + 1;
    if (!inside) in.hintExpire = true;
  } else if (in.hitPart == button && in.toolPhase == 2) {
    pressed = true;
    in.hintExpire = true;
  }
}

}  // namespace

bool SLAnnotation::track(HostRealPoint p, const SLMetrics& m, SLInteraction& in) {
  const bool shift = in.shift;
  const bool secondClick = !in.dragged && in.clickFlag && in.toolPhase == 2;
  const auto announce = [&in] {
    if (in.firstDrag) in.announceDrag = true;
  };
  const auto dialog = [&](int32_t part, double editIn, double& target, double scaleBack) {
    double edit = editIn;
    if (!in.valueDialog || !in.valueDialog(part, edit)) return false;
    const double v = edit / scaleBack;
    if (v == target) return false;
    target = v;
    sync();
    return true;
  };
  switch (in.hitPart) {
    case kRotationHandle: {
      if (in.dragged) {
        announce();
        double a = std::atan2(p.v - centre.v, p.h - centre.h);
        if (shift) {
          const double e = wrap(a);
          const double g = in.constrainAngle * kPi / 180;
          const int k = int(wrap(e - g) / k10 + 0.5);
          a = k * k10 + g;
        }
        rotation = a;
        sync();
        return true;
      }
      if (secondClick) {
        double edit = rotation;
        if (!in.valueDialog || !in.valueDialog(kRotationHandle, edit)) return false;
        edit = wrap(edit);
        if (edit == rotation) return false;
        rotation = edit;
        sync();
        return true;
      }
      return false;
    }
    case kOffsetKnob:
    case kOffsetTrack:
    case kScaleKnob:
    case kScaleTrack: {
      const bool isOffset = in.hitPart == kOffsetKnob || in.hitPart == kOffsetTrack;
      const bool isTrack = in.hitPart == kOffsetTrack || in.hitPart == kScaleTrack;
      if (in.dragged || (isTrack && in.toolPhase == 0)) {
        announce();
        if (isOffset) {
          double v = offsetSlider.pointToValue(p, m);
          if (shift) v = std::clamp(roundOffsetStep(v, in.rulerUnits), 0.0, 1000.0);
          offset = v;
        } else {
          double v = scaleSlider.pointToValue(p, m);
          if (shift) v = std::clamp(int(v * 100 + 0.5) / 100.0, 0.01, 100.0);
          scale = v;
        }
        sync();
        return true;
      }
      if (isTrack) return in.toolPhase == 2;
      if (secondClick) {
        if (isOffset) return dialog(kOffsetKnob, offset, offset, 1);
        return dialog(kScaleKnob, scale * 100, scale, 100);
      }
      return false;
    }
    case kApplyButton:
    case kApplyOff:
      trackButton(in, applyButton.contains(p, m), kApplyButton, in.applyPressed);
      return false;
    case kHueButton:
    case kHueOff:
      trackButton(in, hueButton.contains(p, m), kHueButton, in.huePressed);
      return false;
    case kCentre:
    case kCentreDragged:
      if (in.dragged && in.toolPhase != 2) {
        in.hitPart = kCentreDragged;
        setCentre(p);
        sync();
        in.hintExpire = true;
        return true;
      }
      if (in.hitPart == kCentre && in.toolPhase == 2 && in.clickFlag) {
        in.resetPressed = true;
        in.hintExpire = true;
      }
      return false;
    default: return false;
  }
}

std::string SLAnnotation::hintText(const SLInteraction& in) const {
  switch (in.hitPart) {
    case kRotationHandle:
      return "Rotation: " + trimmed(std::fabs(rotation) * 180 / kPi, 3) + "\xC2\xB0";
    case kOffsetKnob:
    case kOffsetTrack: {
      // In the document's ruler unit: a third decimal for the large units.
      const int32_t u = in.rulerUnits;
      const bool fine = u == QXDM::kUnitsInches || u == QXDM::kUnitsCentimeters ||
                        (u >= QXDM::kUnitsFeetInches && u <= QXDM::kUnitsFeet);
      char text[128];
      QXDM::formatValueWithUnits(offset, text, sizeof text, u, fine ? 3 : 2, true);
      return std::string("Offset: ") + text;
    }
    case kScaleKnob:
    case kScaleTrack: return "Scale: " + trimmed(scale * 100, 2) + "%";
    case kHueButton: return "Click to randomize hues of art";
    case kCentre: return "Drag to move; doubleclick to reset to defaults";
    default: return {};
  }
}

HostRealPoint transformPoint(const HostRealMatrix& m, HostRealPoint p) {
  return {m.a * p.h + m.c * p.v + m.tx, m.b * p.h + m.d * p.v + m.ty};
}

// ---- selection, preview, apply

void ScatterletTool::clearToolPreview() {
  previewMatrices.clear();
  pathOutlines.clear();
  meshOutlines.clear();
  imageQuads.clear();
  symbolQuads.clear();
  textQuads.clear();
}

void ScatterletTool::refreshToolAnnotations() {
  selectedArt.clear();
  outlineCache.clear();
  clearToolPreview();
  if (!sAIArt || !sAIArtSet) return;
  HostArtSet set = nullptr;
  size_t count = 0;
  pluginbase::getTargetedArtSet(set, count);
  std::vector<HostArtHandle> taken;
  for (size_t i = 0; i < count; ++i) {
    HostArtHandle art = nullptr;
    if (sAIArtSet->IndexArtSet(set, i, &art) != 0 || !art) continue;
    HostBool layerGroup = false;
    if (sAIArt->IsArtLayerGroup(art, &layerGroup) == 0 && layerGroup) {
      qxartkit::ArtList children;
      qxartkit::collectChildArt(art, children);
      taken.insert(taken.end(), children.begin(), children.end());
    } else {
      taken.push_back(art);
    }
  }
  if (set) sAIArtSet->DisposeArtSet(&set);
  for (HostArtHandle art : taken) {
    const int16_t type = pluginbase::artType(art);
    if (type == 0) continue;
    if (ignoreGrouping && type == hostart::kGroup) {
      collectNonGroupDescendants(art, selectedArt, true);
    } else {
      selectedArt.push_back(art);
    }
  }
  if (selectedArt.empty()) {
    anchor = {kUnsetAnchor, kUnsetAnchor};
    return;
  }
  bool first = true;
  HostRealRect u{};
  for (HostArtHandle art : selectedArt) {
    HostRealRect b{};
    if (sAIArt->GetArtTransformBounds(art, nullptr, 6, &b) != 0) continue;
    if (first) u = b;
    else {
      u.left = (std::min)(u.left, b.left);
      u.right = (std::max)(u.right, b.right);
      u.top = (std::max)(u.top, b.top);
      u.bottom = (std::min)(u.bottom, b.bottom);
    }
    first = false;
  }
  if (anchor.h == kUnsetAnchor) {
    annotation.setCentre({(u.left + u.right) / 2, (u.top + u.bottom) / 2});
    annotation.sync();
  }
  buildToolPreview();
}

void ScatterletTool::previewPathOutline(HostArtHandle path, const HostRealMatrix& m,
                                        std::vector<SLOutline>& into) {
  int16_t n = 0;
  if (!sAIPath || sAIPath->GetPathSegmentCount(path, &n) != 0 || n <= 0) return;
  std::vector<HostPathSegment> segments(static_cast<size_t>(n));
  if (sAIPath->GetPathSegments(path, 0, n, segments.data()) != 0) return;
  HostBool closed = false;
  sAIPath->GetPathClosed(path, &closed);
  if (closed) segments.push_back(segments.front());
  SLOutline outline;
  outline.reserve(segments.size());
  for (const HostPathSegment& s : segments)
    outline.push_back(
        {transformPoint(m, s.p), transformPoint(m, s.in), transformPoint(m, s.out), s.corner != 0});
  into.push_back(std::move(outline));
}

void ScatterletTool::collectPreviewOutline(HostArtHandle art, const HostRealMatrix& m,
                                           std::vector<HostArtHandle>& visited) {
  const auto seen = [&visited](HostArtHandle a) {
    return std::find(visited.begin(), visited.end(), a) != visited.end();
  };
  const auto quad = [&m](const qxartkit::Quad& q) {
    SLQuad out{};
    for (size_t k = 0; k < 4; ++k) out[k] = transformPoint(m, q[k]);
    return out;
  };
  switch (pluginbase::artType(art)) {
    case hostart::kGroup: {
      qxartkit::ArtList leaves;
      qxartkit::collectLeafArt(art, leaves);
      for (HostArtHandle leaf : leaves)
        if (pluginbase::artType(leaf) != hostart::kGroup) collectPreviewOutline(leaf, m, visited);
      return;
    }
    case hostart::kCompoundPath: {
      qxartkit::ArtList members;
      qxartkit::collectLeafArtWithAttribute(art, members, hostart::kPartOfCompound);
      for (HostArtHandle p : members)
        if (!seen(p)) {
          previewPathOutline(p, m, pathOutlines);
          visited.push_back(p);
        }
      return;
    }
    case hostart::kPath:
      if (seen(art)) return;
      previewPathOutline(art, m, pathOutlines);
      visited.push_back(art);
      return;
    case hostart::kPlaced:
    case hostart::kRaster: {
      if (seen(art)) return;
      HostRealPoint corners[4]{};
      if (pluginbase::getPlacedOrRasterCorners(art, corners)) {
        SLQuad q{};
        for (size_t k = 0; k < 4; ++k) q[k] = transformPoint(m, corners[k]);
        imageQuads.push_back(q);
      }
      visited.push_back(art);
      return;
    }
    case hostart::kSymbol: {
      if (seen(art)) return;
      qxartkit::Quad q{};
      if (qxartkit::symbolQuad(art, q)) symbolQuads.push_back(quad(q));
      visited.push_back(art);
      return;
    }
    case qxartkit::arttype::kMesh: {
      if (seen(art)) return;
      std::vector<HostRealBezier> chain;
      qxartkit::meshBoundary(art, chain);
      if (!chain.empty()) {
        SLOutline outline;
        const size_t n = chain.size();
        for (size_t k = 0; k <= n; ++k) {
          const HostRealBezier& curve = chain[k % n];
          const HostRealBezier& before = chain[(k + n - 1) % n];
          outline.push_back({transformPoint(m, curve.p0), transformPoint(m, before.p2),
                             transformPoint(m, curve.p1), false});
        }
        meshOutlines.push_back(std::move(outline));
      }
      visited.push_back(art);
      return;
    }
    case qxartkit::arttype::kTextFrame: {
      if (seen(art) || !qxartkit::sAITextFrame) return;
      int32_t frameType = -1;
      qxartkit::sAITextFrame->GetType(art, &frameType);
      if (frameType == 0) {
        qxartkit::Quad q{};
        if (qxartkit::textFrameQuad(art, q)) {
          textQuads.push_back(quad(q));
          visited.push_back(art);
        }
      } else if (frameType == 1 || frameType == 2) {
        HostArtHandle path = nullptr;
        if (qxartkit::sAITextFrame->GetPathObject(art, &path) == 0 && path) {
          previewPathOutline(path, m, pathOutlines);
          visited.push_back(art);
        }
      }
      return;
    }
    default: return;
  }
}

void ScatterletTool::cacheOutlines() {
  outlineCache.clear();
  std::vector<HostArtHandle> visited;
  const HostRealMatrix identity{1, 0, 0, 1, 0, 0};
  for (HostArtHandle art : selectedArt) {
    clearToolPreview();
    collectPreviewOutline(art, identity, visited);
    const HostRealRect b = referenceBounds(art);
    outlineCache.push_back({{(b.left + b.right) / 2, (b.top + b.bottom) / 2},
                            std::move(pathOutlines),
                            std::move(meshOutlines),
                            std::move(imageQuads),
                            std::move(symbolQuads),
                            std::move(textQuads)});
  }
  clearToolPreview();
}

void ScatterletTool::buildToolPreview() {
  if (!draws) {
    clearToolPreview();
    return;
  }
  if (outlineCache.size() != selectedArt.size()) cacheOutlines();
  // A drag rebuilds the preview at every message: the last outlines are written over in
  // place rather than freed and made again.
  previewMatrices.clear();
  imageQuads.clear();
  symbolQuads.clear();
  textQuads.clear();
  size_t paths = 0, meshes = 0;
  const double r = std::fabs(annotation.rotation);
  const auto outlines = [](const std::vector<SLOutline>& from, const HostRealMatrix& m,
                           std::vector<SLOutline>& to, size_t& used) {
    for (const SLOutline& path : from) {
      if (used == to.size()) to.emplace_back();
      SLOutline& out = to[used++];
      out.resize(path.size());
      for (size_t k = 0; k < path.size(); ++k) {
        const SLOutlineSegment& s = path[k];
        out[k] = {transformPoint(m, s.p), transformPoint(m, s.in), transformPoint(m, s.out),
                  s.corner};
      }
    }
  };
  const auto quads = [](const std::vector<SLQuad>& from, const HostRealMatrix& m,
                        std::vector<SLQuad>& to) {
    for (const SLQuad& q : from)
      to.push_back({transformPoint(m, q[0]), transformPoint(m, q[1]), transformPoint(m, q[2]),
                    transformPoint(m, q[3])});
  };
  for (const SLCachedArt& art : outlineCache) {
    const double u1 = draws->uniform();
    double f = 1;
    if (annotation.scale != 1) f = (annotation.scale - 1) * draws->uniform() + 1;
    double h = 0;
    if (annotation.offset != 0) h = draws->uniform() * annotation.offset;
    double mx = 0, my = 0;
    if (h != 0) {
      const double a = kTwoPi * draws->uniform();
      h /= documentScale;
      mx = h * std::cos(a);
      my = h * std::sin(a);
    }
    const HostRealMatrix m = objectMatrix(f, 2 * r * u1 - r, art.centre, mx, my);
    outlines(art.paths, m, pathOutlines, paths);
    outlines(art.meshes, m, meshOutlines, meshes);
    quads(art.images, m, imageQuads);
    quads(art.symbols, m, symbolQuads);
    quads(art.texts, m, textQuads);
    previewMatrices.push_back(m);
  }
  pathOutlines.resize(paths);
  meshOutlines.resize(meshes);
}

void ScatterletTool::randomizeToolArt() {
  if (!sAITransformArt) return;
  const size_t n = (std::min)(previewMatrices.size(), selectedArt.size());
  for (size_t i = 0; i < n; ++i) {
    const bool lineWeight = boolPreference && boolPreference("scaleLineWeight");
    const bool patterns = boolPreference && boolPreference("transformPatterns");
    const HostRealMatrix& m = previewMatrices[i];
    const double sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
    const double lineScale = lineWeight ? (sx + sy) / 2 : 1;
    HostArtHandle art = selectedArt[i];
    sAITransformArt->TransformArt(art, &m, lineScale, patterns ? 0x47F : 0x473);
    const int16_t type = pluginbase::artType(art);
    if (type != hostart::kGroup && type != hostart::kPath && type != hostart::kCompoundPath)
      continue;
    const double angle = std::atan2(m.b, m.a);
    std::vector<HostArtHandle> targets;
    if (type == hostart::kGroup) collectPathsBelow(art, targets);
    else targets.push_back(art);
    for (HostArtHandle t : targets) {
      double before = 0;
      qxartkit::readAccumRotation(t, before);
      qxartkit::writeAccumRotation(t, before + angle);
    }
  }
  if (sAIUndo) pluginbase::setUndoRedoNames("Scatterlet Art");
  // The art moved: its outlines are read again (the anchor keeps the control in place).
  refreshToolAnnotations();
}

void ScatterletTool::randomizeToolArtHues() {
  hueApplied = true;
  if (randomizeHue)
    for (HostArtHandle art : selectedArt) randomizeHue(art);
  if (sAIUndo) pluginbase::setUndoRedoNames("Scatterlet Art Hues");
}

// ---- hint label

void ScatterletTool::showHint() {
  hintText = annotation.hintText(in);
  if (hintText.empty()) return;
  hintShown = true;
  hintStamp = now ? now() : 0;
}

void ScatterletTool::expireHint() { hintStamp -= 1250; }

// ---- handlers

HostErr ScatterletTool::toolSelect() {
  broadcast(0);
  toolActive = true;
  suppressAnnotation = false;
  in.toolPhase = 3;
  in.dragged = in.clickFlag = in.onHandle = false;
  in.overCentre = in.overHue = in.overApply = false;
  hintShown = false;
  in.applyPressed = in.huePressed = in.resetPressed = false;
  hueApplied = false;
  anchor = {kUnsetAnchor, kUnsetAnchor};
  if (refreshZoom) refreshZoom();
  refreshToolAnnotations();
  if (refreshView) refreshView();
  return 0;
}

HostErr ScatterletTool::toolDeselect() {
  if (refreshView) refreshView();
  toolActive = false;
  if (broadcastKeys) broadcastKeys(0, 0);
  return 0;
}

void ScatterletTool::effectiveToolChanged(bool ours) {
  if (!toolActive) return;
  if (ours) {
    suppressAnnotation = false;
    if (refreshView) refreshView();
    broadcast(0);
    return;
  }
  suppressAnnotation = true;
  in.dragged = in.firstDrag = in.onHandle = false;
  in.overCentre = in.overHue = in.overApply = false;
  in.hitPart = kNoPart;
  anchor = {kUnsetAnchor, kUnsetAnchor};
  if (refreshView) refreshView();
  if (broadcastKeys) broadcastKeys(0, kSuspendedKeyState);
}

HostErr ScatterletTool::toolEditOptions() {
  if (keyDown && keyDown(VK_RETURN) && !selectedArt.empty()) {
    if (!annotation.isIdentity()) {
      anchor = annotation.centre;
      randomizeToolArt();
    }
    return 0;
  }
  const bool before = ignoreGrouping;
  if (optionsDialog) optionsDialog();
  if (ignoreGrouping != before) refreshToolAnnotations();
  return 0;
}

HostErr ScatterletTool::toolTrackCursor(const HostToolMessage& m) {
  prevCursorPoint = cursorPoint;
  cursorPoint = m.cursor;
  suppressAnnotation = false;
  if (dist(prevCursorPoint, cursorPoint) > 0) in.clickFlag = false;
  if (refreshZoom) refreshZoom();
  const bool wasCentre = in.overCentre, wasHue = in.overHue, wasApply = in.overApply,
             wasHandle = in.onHandle;
  in.overCentre = in.overHue = in.overApply = in.onHandle = false;
  in.cursorId = kFirstIdleCursor;
  if (!selectedArt.empty()) {
    if (annotation.hitTest(cursorPoint, metrics, in)) showHint();
    else expireHint();
  }
  if (in.overCentre != wasCentre) broadcast(in.overCentre ? 3 : 0);
  else if (in.overHue != wasHue) broadcast(in.overHue ? 2 : 0);
  else if (in.overApply != wasApply) broadcast(in.overApply ? 1 : 0);
  else if (in.onHandle != wasHandle) broadcast(in.onHandle ? 4 : 0);
  if (!in.overCentre && !in.overHue && !in.overApply && !in.onHandle) {
    if (++trackCount > 7) {
      trackCount = 0;
      if (draws) {
        int32_t next = cursorVariant;
        while (next == cursorVariant) next = int32_t(6 * draws->uniform());
        cursorVariant = next;
      }
    }
    in.cursorId = kFirstIdleCursor + cursorVariant;
  }
  if (setCursor) setCursor(in.cursorId);
  if (invalidateHint) invalidateHint(prevCursorPoint, cursorPoint);
  return 0;
}

HostErr ScatterletTool::toolMouseDown(const HostToolMessage& m) {
  in.toolPhase = 0;
  in.dragged = colorKeyLatch = groupKeyLatch = false;
  in.overCentre = in.overHue = false;
  downPoint = prevDragPoint = dragPoint = marqueeStart = marqueePrevEnd = cursorPoint =
      prevCursorPoint = effectiveDragPoint = m.cursor;
  in.applyPressed = in.huePressed = in.resetPressed = hueApplied = false;
  if (nextSeed) toolSeed = nextSeed();
  if (draws) draws->reseed(toolSeed);
  in.cursorId = kFirstIdleCursor + cursorVariant;
  if (refreshZoom) refreshZoom();
  if (selectedArt.empty()) {
    clickSelect(m);
  } else {
    if (annotation.hitTest(cursorPoint, metrics, in)) {
      showHint();
      if (in.onHandle) broadcast(5);
    } else {
      expireHint();
    }
    const double offset = annotation.offset, scale = annotation.scale;
    in.shift = keyDown && keyDown(VK_SHIFT);
    if (annotation.track(dragPoint, metrics, in) &&
        (annotation.offset != offset || annotation.scale != scale))
      buildToolPreview();
  }
  if (setCursor) setCursor(in.cursorId);
  if (refreshView) refreshView();
  return 0;
}

HostErr ScatterletTool::toolMouseDrag(const HostToolMessage& m) {
  const bool ctrl = keyDown && keyDown(VK_CONTROL);
  if (!selectedArt.empty() && keyDown) {
    if (keyDown('C')) {
      if (!colorKeyLatch) {
        colorKeyLatch = true;
        colorIndex = colorIndex >= 4 ? 0 : colorIndex + 1;
        tempMessage = 1;
        tempStamp = now ? now() : 0;
        if (refreshView) refreshView();
      }
    } else {
      colorKeyLatch = false;
    }
    if (keyDown('G')) {
      if (!groupKeyLatch) {
        groupKeyLatch = true;
        tempMessage = ignoreGrouping ? 3 : 2;
        ignoreGrouping = !ignoreGrouping;
        tempStamp = now ? now() : 0;
        refreshToolAnnotations();
        if (refreshView) refreshView();
      }
    } else {
      groupKeyLatch = false;
    }
  }
  if (!in.dragged && samePoint(m.cursor, downPoint)) {
    if (invalidateHint) invalidateHint(prevDragPoint, dragPoint);
    return 0;
  }
  if (in.dragged) {
    in.firstDrag = false;
  } else {
    in.dragged = in.firstDrag = true;
    in.toolPhase = 1;
    if (ctrl) effectiveDragPoint = in.hitPoint;
  }
  prevDragPoint = dragPoint;
  prevCursorPoint = cursorPoint;
  cursorPoint = dragPoint = m.cursor;
  double dx = dragPoint.h - prevDragPoint.h, dy = dragPoint.v - prevDragPoint.v;
  if (ctrl) {
    dx /= 10;
    dy /= 10;
  }
  effectiveDragPoint.h += dx;
  effectiveDragPoint.v += dy;
  if (!selectedArt.empty()) {
    const double rotation = annotation.rotation, offset = annotation.offset,
                 scale = annotation.scale;
    in.shift = keyDown && keyDown(VK_SHIFT);
    in.announceDrag = in.hintExpire = false;
    if (annotation.track(effectiveDragPoint, metrics, in)) {
      showHint();
      if (std::fabs(annotation.rotation - rotation) > 1e-7 || annotation.offset != offset ||
          annotation.scale != scale)
        buildToolPreview();
    }
    if (in.announceDrag) broadcast(5);
    if (in.hintExpire) expireHint();
    if (refreshView) refreshView();
  } else if (marqueeMode == 1) {
    marqueeDrag(m.cursor);
  }
  if (invalidateHint) invalidateHint(prevDragPoint, dragPoint);
  return 0;
}

HostErr ScatterletTool::toolMouseUp(const HostToolMessage&) {
  hintShown = false;
  in.toolPhase = 2;
  in.cursorId = kFirstIdleCursor + cursorVariant;
  if (!selectedArt.empty()) {
    const double rotation = annotation.rotation, offset = annotation.offset,
                 scale = annotation.scale;
    in.shift = keyDown && keyDown(VK_SHIFT);
    in.announceDrag = in.hintExpire = false;
    if (annotation.track(effectiveDragPoint, metrics, in) &&
        (std::fabs(annotation.rotation - rotation) > 1e-7 || annotation.offset != offset ||
         annotation.scale != scale))
      buildToolPreview();
    if (in.applyPressed) {
      if (!annotation.isIdentity()) {
        anchor = annotation.centre;
        randomizeToolArt();
      }
      in.applyPressed = false;
      if (keyDown && keyDown(VK_SHIFT) && sAIMatchingArt) {
        sAIMatchingArt->DeselectAll();
        selectedArt.clear();
        clearToolPreview();
      }
    } else if (in.resetPressed) {
      annotation.reset();
      buildToolPreview();
    } else if (in.huePressed) {
      randomizeToolArtHues();
    }
    SLInteraction probe = in;
    if (!selectedArt.empty() && annotation.hitTest(cursorPoint, metrics, probe)) {
      in.hitPart = probe.hitPart;
      if (probe.onHandle) broadcast(4);
      else if (!probe.overCentre && !probe.overHue && !probe.overApply) broadcast(0);
    } else {
      broadcast(0);
      expireHint();
    }
  } else if (marqueeMode == 1 && !samePoint(marqueeStart, marqueeEnd)) {
    marqueeSelectArt();
  }
  in.clickFlag = in.dragged ? false : !in.clickFlag ? true : in.clickFlag;
  in.dragged = false;
  in.toolPhase = 3;
  if (setCursor) setCursor(in.cursorId);
  if (refreshView) refreshView();
  return 0;
}

// ---- selection without a selection

void ScatterletTool::clickSelect(const HostToolMessage& m) {
  snappedPoint = m.cursor;
  if (sAICursorSnap) {
    HostRealPoint snapped = m.cursor;
    if (sAICursorSnap->Track(nullptr, &m.cursor, &m.event, "AP v i o", &snapped) == 0)
      snappedPoint = snapped;
  }
  if (!sAIHitTest) return;
  HostHitRef hit = nullptr;
  if (sAIHitTest->HitTest(nullptr, &snappedPoint, 0, &hit) != 0) return;
  HostBool isHit = false;
  sAIHitTest->IsHit(hit, &isHit);
  if (isHit) {
    HostArtHandle art = nullptr;
    sAIHitTest->GetPoint(hit, &snappedPoint);
    sAIHitTest->GetArt(hit, &art);
    marqueeMode = 0;
    if (art) {
      selectWithLeaves(editArtOf(qxartkit::findTopLevelAncestor(art)));
      if (sAIDocument) sAIDocument->RedrawDocument();
    }
  } else {
    marqueeMode = 1;
    marqueeEnd = marqueeStart;
    in.cursorId = kMarqueeCursor;
    marqueePrevEnd = {0, 0};
  }
  sAIHitTest->Release(hit);
}

void ScatterletTool::marqueeDrag(HostRealPoint p) {
  if (sAIUndo) sAIUndo->SetSilent(true);
  in.cursorId = kMarqueeCursor;
  marqueePrevEnd = marqueeEnd;
  marqueeEnd = p;
  const HostViewPoint prev = metrics.view(marqueePrevEnd), start = metrics.view(marqueeStart),
                      end = metrics.view(marqueeEnd);
  if (sAIAnnotator) {
    HostViewRect old{(std::min)(prev.h, start.h) - 4, (std::min)(prev.v, start.v) - 4,
                     (std::max)(prev.h, start.h) + 4, (std::max)(prev.v, start.v) + 4};
    sAIAnnotator->InvalAnnotationRect(nullptr, &old);
  }
  marqueeViewRect = {(std::min)(start.h, end.h), (std::min)(start.v, end.v),
                     (std::max)(start.h, end.h) + 1, (std::max)(start.v, end.v) + 1};
  if (sAIAnnotator) {
    HostViewRect grown{marqueeViewRect.left - 4, marqueeViewRect.top - 4, marqueeViewRect.right + 4,
                       marqueeViewRect.bottom + 4};
    sAIAnnotator->InvalAnnotationRect(nullptr, &grown);
  }
}

void ScatterletTool::marqueeSelectArt() {
  HostRealRect r{};
  r.left = (std::min)(marqueeStart.h, marqueeEnd.h);
  r.right = (std::max)(marqueeStart.h, marqueeEnd.h);
  r.top = (std::max)(marqueeStart.v, marqueeEnd.v);
  r.bottom = (std::min)(marqueeStart.v, marqueeEnd.v);
  const double zoom = metrics.z;
  if (!sAIArt || !sAIArtSet) return;
  HostArtSet set = nullptr;
  size_t count = 0;
  pluginbase::collectMatchingArt(set, count, {{hostart::kAny, hostart::kLocked, 0}});
  std::vector<HostArtHandle> chosen;
  for (size_t i = 0; i < count; ++i) {
    HostArtHandle art = nullptr;
    if (sAIArtSet->IndexArtSet(set, i, &art) != 0 || !art) continue;
    const int16_t type = pluginbase::artType(art);
    if (type == hostart::kGroup || type == hostart::kCompoundPath) continue;
    if (pluginbase::isArtOrAncestorHidden(art) || pluginbase::isArtOrAncestorLocked(art)) continue;
    bool touches = false;
    HostRealRect test = r;
    if (type == hostart::kPath) {
      touches = qxartkit::pathTouchesRect(art, test, zoom);
    } else {
      HostRealRect b{};
      if (sAIArt->GetArtBounds(art, &b) == 0)
        touches = b.left <= r.right && r.left <= b.right && b.bottom <= r.top && r.bottom <= b.top;
      if (touches && type == qxartkit::arttype::kTextFrame && qxartkit::sAITextFrame) {
        int32_t frameType = -1;
        qxartkit::sAITextFrame->GetType(art, &frameType);
        if (frameType == 1 || frameType == 2) {
          HostArtHandle path = nullptr;
          bool pathTouch = qxartkit::sAITextFrame->GetPathObject(art, &path) == 0 && path &&
                           qxartkit::pathTouchesRect(path, test, zoom);
          if (!pathTouch && frameType == 2) {
            HostRealRect t2 = r;
            pathTouch = qxartkit::outlineTouchesRect(art, t2, zoom);
          }
          touches = pathTouch;
        } else {
          touches = qxartkit::outlineTouchesRect(art, test, zoom);
        }
      }
    }
    if (!touches) continue;
    HostArtHandle top = editArtOf(qxartkit::findTopLevelAncestor(art));
    if (std::find(chosen.begin(), chosen.end(), top) == chosen.end()) chosen.push_back(top);
  }
  for (HostArtHandle top : chosen) selectWithLeaves(top);
  if (set) sAIArtSet->DisposeArtSet(&set);
}

// ---- drawing

namespace {

void drawOutlines(HostAnnotatorDrawer d, const std::vector<SLOutline>& list, const SLMetrics& m) {
  for (const SLOutline& path : list) {
    if (path.empty()) continue;
    if (path.size() == 1) {
      const HostViewPoint v = m.view(path.front().p);
      const HostViewPoint a{v.h - 1, v.v - 1}, b{v.h + 1, v.v + 1}, c{v.h - 1, v.v + 1},
          e{v.h + 1, v.v - 1};
      sAIAnnotatorDrawer->DrawLine(d, &a, &b);
      sAIAnnotatorDrawer->DrawLine(d, &c, &e);
      continue;
    }
    std::vector<HostViewPoint> points{m.view(path.front().p)};
    for (size_t k = 1; k < path.size(); ++k) {
      points.push_back(m.view(path[k - 1].out));
      points.push_back(m.view(path[k].in));
      points.push_back(m.view(path[k].p));
    }
    sAIAnnotatorDrawer->DrawPolyBezier(d, points.data(), int32_t(path.size() - 1), false);
  }
}

void drawQuads(HostAnnotatorDrawer d, const std::vector<SLQuad>& list, const SLMetrics& m,
               int kind) {
  for (const SLQuad& q : list) {
    const HostViewPoint a = m.view(q[0]), b = m.view(q[1]), c = m.view(q[2]), e = m.view(q[3]);
    if (kind == 0) {
      const HostViewPoint poly[] = {a, b, c, e, a, c};
      sAIAnnotatorDrawer->DrawPolygon(d, poly, 6, false);
      sAIAnnotatorDrawer->DrawLine(d, &b, &e);
    } else {
      const HostViewPoint poly[] = {a, b, c, e, a};
      sAIAnnotatorDrawer->DrawPolygon(d, poly, 5, false);
      if (kind == 2) {
        const HostViewPoint x = m.view({q[0].h + 0.75 * (q[1].h - q[0].h),
                                        q[0].v + 0.75 * (q[1].v - q[0].v)}),
                            y = m.view({q[3].h + 0.75 * (q[2].h - q[3].h),
                                        q[3].v + 0.75 * (q[2].v - q[3].v)});
        sAIAnnotatorDrawer->DrawLine(d, &x, &y);
      }
    }
  }
}

HostViewRect around(HostViewPoint v, int32_t r) { return {v.h - r, v.v - r, v.h + r, v.v + r}; }

}  // namespace

void ScatterletTool::drawToolAnnotation(HostAnnotatorDrawer d,
                                        const std::function<void(HostAnnotatorDrawer)>& drawLabel) {
  if (!sAIAnnotatorDrawer || suppressAnnotation) return;
  if (in.dragged && keyDown && keyDown(VK_SPACE)) return;
  const SLMetrics& m = metrics;
  const double s = m.s;
  const HostRGBColor control = annotationColor(colorIndex);
  const HostRGBColor white{65535, 65535, 65535};
  const auto& D = *sAIAnnotatorDrawer;
  const auto drawImage = [this, d, &D](int32_t id, HostViewPoint topLeft) {
    const uint8_t* bytes = nullptr;
    uint32_t size = 0;
    if (!loadImage || !loadImage(id, bytes, size)) return;
    if (highDensity) D.DrawHighResolutionPNGImage(d, bytes, size, &topLeft);
    else D.DrawPNGImage(d, bytes, size, &topLeft);
  };
  if (!selectedArt.empty()) {
    D.SetColor(d, &control);
    D.SetLineWidth(d, 1.333 * s);
    drawOutlines(d, pathOutlines, m);
    drawQuads(d, imageQuads, m, 0);
    drawQuads(d, symbolQuads, m, 1);
    drawQuads(d, textQuads, m, 2);
    drawOutlines(d, meshOutlines, m);
    D.SetMode(d, 1, 1);
    const HostViewPoint c = m.view(annotation.centre);
    const HostViewPoint h = m.view(annotation.rotationHandlePoint(m));
    D.SetLineWidth(d, 2.5 * s);
    D.DrawLine(d, &c, &h);
    for (const SLAnnoSlider* slider : {static_cast<const SLAnnoSlider*>(&annotation.offsetSlider),
                                       static_cast<const SLAnnoSlider*>(&annotation.scaleSlider)}) {
      const HostViewPoint end = m.view(along(slider->centre, 140 * s / m.z, slider->angle));
      D.SetLineWidth(d, 2.5 * s);
      D.DrawLine(d, &c, &end);
      D.SetLineWidth(d, 4 * s);
      for (double at : {24.0, 140.0}) {
        const HostRealPoint p = along(slider->centre, at * s / m.z, slider->angle);
        const HostViewPoint t1 = m.view(along(p, 6 * s / m.z, slider->angle + kPi / 2)),
                            t2 = m.view(along(p, 6 * s / m.z, slider->angle - kPi / 2));
        D.DrawLine(d, &t1, &t2);
      }
      const HostViewPoint k = m.view(slider->knobPoint(m));
      drawImage(knobImageId(slider == &annotation.offsetSlider, colorIndex, s, highDensity),
                {k.h - int32_t(8 * s), k.v - int32_t(8 * s)});
    }
    const HostViewRect centre = around(c, int32_t(8 * s));
    D.SetColor(d, &white);
    D.DrawEllipse(d, &centre, true);
    D.SetColor(d, &control);
    D.SetLineWidth(d, 3 * s);
    D.DrawEllipse(d, &centre, false);
    const HostViewRect dot = around(h, int32_t(4 * s));
    D.DrawEllipse(d, &dot, true);
    // The turning glyph at the handle, in a frame along the spoke, in UI units.
    const HostRealPoint handle = annotation.rotationHandlePoint(m);
    const double unit = s / m.z, rot = annotation.rotation;
    const auto glyph = [&](double x, double y) {
      const HostRealPoint a = along(handle, x * unit, rot);
      return m.view(along(a, y * unit, rot + kPi / 2));
    };
    D.SetLineWidth(d, 1.333 * s);
    const HostViewPoint arc[] = {glyph(7.373, 5.1626), glyph(9.5468, 2.0638),
                                 glyph(9.5468, -2.0638), glyph(7.373, -5.1626)};
    D.DrawBezier(d, &arc[0], &arc[1], &arc[2], &arc[3]);
    for (double flip : {1.0, -1.0}) {
      const HostViewPoint head[] = {glyph(5.7511, 7.4747 * flip), glyph(9.3675, 5.1507 * flip),
                                    glyph(7.4942, 4.9898 * flip), glyph(6.75053, 3.2828 * flip)};
      D.DrawPolygon(d, head, 4, true);
    }
    D.SetMode(d, 1, 0);
    for (const HostViewRect frame :
         {annotation.hueButton.frameRect(m), annotation.applyButton.frameRect(m)}) {
      D.SetLineWidth(d, s);
      D.SetColor(d, &white);
      D.DrawRect(d, &frame, true);
      D.SetColor(d, &control);
      D.DrawRect(d, &frame, false);
    }
    const HostViewRect hue = annotation.hueButton.frameRect(m);
    drawImage(hueImageId(s, highDensity), {hue.left + int32_t(2 * s), hue.top + int32_t(2 * s)});
    const HostViewRect f = annotation.applyButton.frameRect(m);
    const HostViewRect textRect{f.left - 1, f.top - 3, f.right + 2, f.bottom + 1};
    D.SetMode(d, 1, 1);
    pluginbase::setAnnotationFont(d, false);
    D.SetFontSize(d, 12 * s);
    const pluginbase::HostString apply = pluginbase::HostString::fromPlatform("Apply");
    D.DrawTextAligned(d, apply.get(), 1, 1, &textRect);
  } else if (marqueeMode == 1 && in.dragged) {
    const HostRGBColor blue{20303, 32768, 65535};
    D.SetColor(d, &blue);
    D.SetLineWidth(d, 1);
    D.DrawRect(d, &marqueeViewRect, false);
  }
  if (drawLabel) drawLabel(d);
  D.SetMode(d, 1, 0);
  D.SetLineWidth(d, 1);
}

}  // namespace scatterly::tools
