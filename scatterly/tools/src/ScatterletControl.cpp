// The Scatterlet tool's control: its metrics and pictures, the two sliders, the hue and
// apply buttons, the control's hit tests and drags, and the hint each part shows.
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

#include "Scatterlet_p.h"

namespace scatterly::tools {

using namespace detail;

HostViewPoint SLMetrics::view(HostRealPoint p) const {
  // Without a conversion callback, artwork coordinates are taken as view pixels and rounded to the
  // nearest.
  if (toView) return toView(p);
  return {int32_t(std::lround(p.h)), int32_t(std::lround(p.v))};
}

namespace {
int32_t imageSizeStep(double s) {
  // The limits lie halfway between quarter steps of scale, so 1.4 takes step 2, the one for 1.5;
  // anything from 1.625 up takes the last.
  if (s < 1.125) return 0;
  if (s < 1.375) return 1;
  if (s < 1.625) return 2;
  return 3;
}
}  // namespace

int32_t knobImageId(bool offset, int32_t colorIndex, double s, bool highDensity) {
  // Each block holds four size steps of five colours, 20 ids. The offset knob in colour 2 at scale
  // 1.5 and high density is 1740 + 20 + 10 + 2 = 1772. Clamping the colour keeps an id inside its
  // block.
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
  // The track runs from 24 to 140 units from the centre, so a knob at position 0.5 sits at 24 + 58
  // = 82. pointToValue must use the same numbers.
  return along(centre, 24 * m.s / m.z + t * 116 * m.s / m.z, angle);
}

double SLAnnoSlider::pointToValue(HostRealPoint p, const SLMetrics& m) const {
  const HostRealPoint u = dir(angle);
  // The point is projected on the slider's direction, so a pointer beside the track still moves
  // the knob. With s / z = 1 a projection of 82 gives t = (82 - 24) / 116 = 0.5; beyond either end
  // the value stays at that end.
  const double g = angle == 0 ? p.h - centre.h : (p.h - centre.h) * u.h + (p.v - centre.v) * u.v;
  const double inner = 24 * m.s / m.z, outer = 140 * m.s / m.z;
  double t = 0;
  if (g <= inner) t = 0;
  else if (g >= outer) t = 1;
  else t = (g - inner) / (116 * m.s / m.z);
  return positionToValue(t);
}

// Returns 1 for the knob, 2 for the track and 0 for a miss, which leaves hitPoint untouched. The
// knob is tried first because it lies on the track.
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
  // Finds the nearest point of the track segment; the length test avoids a division by zero.
  if (len2 > 0) t = std::clamp(((p.h - a.h) * dx + (p.v - a.v) * dy) / len2, 0.0, 1.0);
  const HostRealPoint q{a.h + t * dx, a.v + t * dy};
  if (dist(p, q) <= 8 * m.s / m.z) {
    hitPoint = q;
    return 2;
  }
  return 0;
}

double SLAnnoScaleSlider::valueToPosition(double v) const {
  // Written as a negated test so that NaN also goes to 0, along with zero and negative values
  // whose logarithm is no use.
  if (!(v > 0)) return 0;
  // Logarithmic over four decades: 0.01 is at 0, 1 in the middle and 10 at 0.75, so shrinking and
  // enlarging get equal room.
  return std::clamp((std::log10(v) + 2) / 4, 0.0, 1.0);
}
double SLAnnoScaleSlider::positionToValue(double t) const {
  t = std::clamp(t, 0.0, 1.0);
  // The inverse of valueToPosition; the clamp takes off rounding beyond the ends.
  return std::clamp(std::pow(10.0, 4 * t - 2), 0.01, 100.0);
}
double SLAnnoOffsetSlider::valueToPosition(double v) const {
  // Adding 1 before the logarithm gives offset 0 a place at the start of the track; 1000 is at 1,
  // and 99 already lies about two thirds along.
  return std::clamp(std::log10(std::max(v, 0.0) + 1) / std::log10(1001.0), 0.0, 1.0);
}
double SLAnnoOffsetSlider::positionToValue(double t) const {
  t = std::clamp(t, 0.0, 1.0);
  return std::clamp(std::pow(10.0, t * std::log10(1001.0)) - 1, 0.0, 1000.0);
}

HostRealPoint SLAnnoHueButton::centrePoint(const SLMetrics& m) const {
  // The hue button lies k60 to one side of the rotation handle and the apply button k60 to the
  // other, so both turn with the control.
  return along(centre, 54 * m.s / m.z, angle + k60);
}
HostViewRect SLAnnoHueButton::frameRect(const SLMetrics& m) const {
  const HostViewPoint v = m.view(centrePoint(m));
  HostViewRect r{};
  r.left = v.h - int32_t(10 * m.s);
  r.top = v.v - int32_t(10 * m.s);
  // The 1 is taken off so that the last pixel belongs to the frame: at m.s = 1 the frame runs from
  // left to left + 19.
  r.right = r.left + int32_t(20 * m.s) - 1;
  r.bottom = r.top + int32_t(20 * m.s) - 1;
  return r;
}
bool SLAnnoHueButton::contains(HostRealPoint p, const SLMetrics& m) const {
  // The test is made in view pixels, against the same rectangle as frameRect returns.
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
  // The centre is set first because sync passes it on to the sliders.
  setCentre({0, 0});
  sync();
}

void SLAnnotation::reset() {
  // The centre is left where the user put it.
  offset = 0;
  scale = 1;
  rotation = 0;
  sync();
}

void SLAnnotation::setCentre(HostRealPoint c) {
  centre = c;
  // The parts hold copies of the centre, so moving the control must go through here.
  applyButton.centre = hueButton.centre = scaleSlider.centre = offsetSlider.centre = c;
}

// Must follow every direct change of scale, offset or rotation: it brings the values into range
// and passes them to the sliders and buttons, which would otherwise be drawn and hit at their old
// places.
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

// The order decides overlaps: handle, offset slider, scale slider, hue, apply, then centre. Only
// hitPart is reset; the caller clears the hover flags, and hitPoint keeps its old value on the
// buttons.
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
  // The step grows with the value in the ruler's unit. With unit 2, 100 points are 1.389; a step
  // of 0.25 rounds that to 1.5, returned as 108 points.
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
  // Moving off the button and back switches the part between the two ids, so each button's off id
  // must be the next number. A release trusts the part left by the last drag message and does not
  // test the position again.
  if (in.dragged && in.toolPhase != 2) {
    in.hitPart = inside ? button : button + 1;
    if (!inside) in.hintExpire = true;
  } else if (in.hitPart == button && in.toolPhase == 2) {
    pressed = true;
    in.hintExpire = true;
  }
}

}  // namespace

// Acts on the part found by an earlier hitTest. True means that the control may have changed, so
// callers compare the values themselves; the buttons only set their pressed flags and return
// false.
bool SLAnnotation::track(HostRealPoint p, const SLMetrics& m, SLInteraction& in) {
  const bool shift = in.shift;
  // The flag is still set from the click before; the mouse up handler renews it only after this
  // call.
  const bool secondClick = !in.dragged && in.clickFlag && in.toolPhase == 2;
  const auto announce = [&in] {
    if (in.firstDrag) in.announceDrag = true;
  };
  const auto dialog = [&](int32_t part, double editIn, double& target, double scaleBack) {
    double edit = editIn;
    if (!in.valueDialog || !in.valueDialog(part, edit)) return false;
    // scaleBack turns the edited figure into the stored one: 250 percent with 100 becomes 2.5.
    // Cancelling or an unchanged value returns false.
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
          // Shift snaps to steps of k10 counted from the constrain angle. With that angle 0, 47
          // degrees gives 4.7 + 0.5, cut to 5, hence 50.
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
      // Pressing the track moves the knob there at once, while the knob itself waits for a drag so
      // that it can also take a second click.
      if (in.dragged || (isTrack && in.toolPhase == 0)) {
        announce();
        if (isOffset) {
          double v = offsetSlider.pointToValue(p, m);
          // Rounding may pass the end of the range, so the clamp comes after it.
          if (shift) v = std::clamp(roundOffsetStep(v, in.rulerUnits), 0.0, 1000.0);
          offset = v;
        } else {
          double v = scaleSlider.pointToValue(p, m);
          // Shift rounds to whole percents: 1.237 becomes 1.24.
          if (shift) v = std::clamp(int(v * 100 + 0.5) / 100.0, 0.01, 100.0);
          scale = v;
        }
        sync();
        return true;
      }
      // Releasing on the track changes nothing here; true only lets the caller refresh the hint.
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
        // Once moved, the part is no longer kCentre, so the release cannot be taken for a double
        // click that resets the values.
        in.hitPart = kCentreDragged;
        setCentre(p);
        sync();
        in.hintExpire = true;
        return true;
      }
      if (in.hitPart == kCentre && in.toolPhase == 2 && in.clickFlag) {
        // Only a request: the mouse up handler carries out the reset.
        in.resetPressed = true;
        in.hintExpire = true;
      }
      return false;
    default: return false;
  }
}

std::string SLAnnotation::hintText(const SLInteraction& in) const {
  // Parts without a case here give an empty text, which showHint takes as nothing to show.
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
  // Points are row vectors, so b feeds the vertical result and c the horizontal one: with a = d =
  // 0, b = 1, c = -1 and no shift, (1, 0) goes to (0, 1).
  return {m.a * p.h + m.c * p.v + m.tx, m.b * p.h + m.d * p.v + m.ty};
}

}  // namespace scatterly::tools
