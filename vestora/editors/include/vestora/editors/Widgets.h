// The widgets the on-canvas editors draw over the art: sliders with a round knob (a
// logarithmic one for blurs, a linear one for opacities). A widget is anchored at an
// artwork point and laid out along an angle; its sizes are view pixels times the
// annotation scale, divided by the view zoom where they are laid out in artwork units, so
// that it keeps its size on screen at any zoom.
#pragma once

#include <cstdint>

#include "host/CanvasSuites.h"
#include "host/HostTypes.h"
#include "vestora/panels/EffectEditState.h"

namespace vestora {

// The slider track, in view pixels along the direction from the anchor.
inline constexpr double kTrackStartPixels = 24, kTrackEndPixels = 140;

// Results of a slider's hit test.
namespace sliderhit {
inline constexpr int32_t kNone = 0, kKnob = 1, kTrack = 2;
}

class ELEAnnoSlider {
 public:
  virtual ~ELEAnnoSlider() = default;
  // kNone, kKnob or kTrack; the knob's position or the point's projection on the track
  // becomes the edit state's hit point.
  virtual int32_t hitTest(const HostRealPoint& point, EffectEditState& edit) const;
  // The knob alone.
  virtual void draw(HostAnnotatorDrawer drawer, const EffectEditState& edit) const = 0;
  // The value's place on the track, 0..1, and back.
  virtual double valueToPosition(double value) const = 0;
  virtual double positionToValue(double fraction) const = 0;

  void drawWithTrack(HostAnnotatorDrawer drawer, const EffectEditState& edit) const;
  HostRealPoint knobPosition(const EffectEditState& edit) const;
  double valueFromPoint(const HostRealPoint& point, const EffectEditState& edit) const;

  void place(const HostRealPoint& anchor, double angle, double value, bool followsRotation) {
    anchor_ = anchor;
    angle_ = angle;
    value_ = value;
    followsRotation_ = followsRotation;
  }
  void setValue(double value) { value_ = value; }
  void setAngle(double angle) { angle_ = angle; }
  double value() const { return value_; }
  double angle() const { return angle_; }
  const HostRealPoint& anchor() const { return anchor_; }

 protected:
  // The point `pixels` along the direction (the view rotation added when the slider
  // follows it).
  HostRealPoint along(double pixels, const EffectEditState& edit) const;

  HostRealPoint anchor_{};
  double angle_ = 0;
  double value_ = 0;
  bool followsRotation_ = false;
};

// Logarithmic between a minimum and a maximum, so that small blurs get most of the track.
class ELEAnnoBlurSlider : public ELEAnnoSlider {
 public:
  ELEAnnoBlurSlider(double minimum = 0, double maximum = 100) : min_(minimum), max_(maximum) {}
  void draw(HostAnnotatorDrawer drawer, const EffectEditState& edit) const override;
  double valueToPosition(double value) const override;
  double positionToValue(double fraction) const override;

 private:
  double min_, max_;
};

// Linear over 0..1.
class ELEAnnoOpacitySlider : public ELEAnnoSlider {
 public:
  void draw(HostAnnotatorDrawer drawer, const EffectEditState& edit) const override;
  double valueToPosition(double value) const override;
  double positionToValue(double fraction) const override;
};

// Artwork to view through the current view.
HostViewPoint toView(const HostRealPoint& p);
// A filled or framed square of half-side `half` view pixels around a view point.
void drawSquare(HostAnnotatorDrawer drawer, const HostViewPoint& centre, double half, bool fill);

}  // namespace vestora
