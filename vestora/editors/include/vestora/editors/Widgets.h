// The widgets the on-canvas editors draw over the art: sliders with a round knob (a
// logarithmic one for blurs, a linear one for opacities), a colour button, a popup list
// of named choices, a plus/minus stepper, a three-by-three reference-point grid and a
// one-letter toggle. A widget is anchored at an
// artwork point and laid out along an angle; its sizes are view pixels times the
// annotation scale, divided by the view zoom where they are laid out in artwork units, so
// that it keeps its size on screen at any zoom.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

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

// Where a widget placed by a distance in view pixels along an angle from an anchor lies:
// the anchor moved by distance x scale / zoom artwork units (the view rotation added to the
// angle when the widget follows it).
HostRealPoint placedAt(const HostRealPoint& anchor, double pixels, double angle,
                       bool followsRotation, const EffectEditState& edit);

// A small square button placed by a distance along an angle.
class ELEAnnoButton {
 public:
  virtual ~ELEAnnoButton() = default;
  virtual void draw(HostAnnotatorDrawer drawer, bool highlighted,
                    const EffectEditState& edit) const = 0;
  // Strictly inside the button's square grown by 2 pixels (view coordinates).
  virtual bool contains(const HostRealPoint& point, const EffectEditState& edit) const;
  // What a click does of itself (the editors handle the clicks of theirs).
  virtual void click() {}

  void place(const HostRealPoint& anchor, double angle, double distance, bool followsRotation) {
    anchor_ = anchor;
    angle_ = angle;
    distance_ = distance;
    followsRotation_ = followsRotation;
  }
  HostRealPoint centre(const EffectEditState& edit) const {
    return placedAt(anchor_, distance_, angle_, followsRotation_, edit);
  }
  // Its square: 6 pixels (times the annotation scale) each way around the centre.
  HostViewRect rect(const EffectEditState& edit) const;
  double angle() const { return angle_; }

 protected:
  HostRealPoint anchor_{};
  double angle_ = 0, distance_ = 0;
  bool followsRotation_ = false;
};

// Shows the colour of a shadow or glow, or "D" while the shadow uses its darkness.
class ELEAnnoColorPickerButton : public ELEAnnoButton {
 public:
  void draw(HostAnnotatorDrawer drawer, bool highlighted,
            const EffectEditState& edit) const override;
  void setColor(const HostRGBColor& colour) { colour_ = colour; }
  // Kept as 0 or 1.
  void setShowsDarkness(int32_t darkness) {
    darkness_ = darkness < 0 ? 0 : darkness > 1 ? 1 : darkness;
  }
  const HostRGBColor& color() const { return colour_; }
  int32_t showsDarkness() const { return darkness_; }

 private:
  HostRGBColor colour_{0, 0, 0};
  int32_t darkness_ = 0;
};

// A list of named choices: a frame that shows the chosen row, and the rows hanging below
// it while they are shown. Rows are 12 pixels (times the annotation scale) high.
class ELEAnnoPopupList {
 public:
  void place(const HostRealPoint& anchor, double distance, double angle, bool followsRotation) {
    anchor_ = anchor;
    distance_ = distance;
    angle_ = angle;
    followsRotation_ = followsRotation;
  }
  void setRows(std::vector<std::string> labels, int32_t selected) {
    labels_ = std::move(labels);
    this->selected = selected;
  }
  HostViewRect frameRect(const EffectEditState& edit) const;
  HostViewRect listRect(const EffectEditState& edit) const;
  // The row under a view point, -1 for none or while the rows are not shown.
  int32_t rowAt(const HostViewPoint& point, const EffectEditState& edit) const;
  // Strictly inside the frame.
  bool contains(const HostViewPoint& point, const EffectEditState& edit) const;
  // Measures the width at the first drawing.
  void draw(HostAnnotatorDrawer drawer, const EffectEditState& edit);

  int32_t rowCount() const { return static_cast<int32_t>(labels_.size()); }
  const std::vector<std::string>& labels() const { return labels_; }
  int32_t selected = 0;
  int32_t hovered = -1;
  bool rowsShown = false;
  // In view pixels; -1 until the first drawing measures it.
  int32_t width = -1;

 private:
  // The measured width, or before the first drawing one the labels would about take.
  int32_t widthFor(const EffectEditState& edit) const;
  HostRealPoint anchor_{};
  double distance_ = 0, angle_ = 0;
  bool followsRotation_ = false;
  std::vector<std::string> labels_;
};

// The stepper, the grid and the toggle are placed by a distance in view pixels along an
// angle from an anchor, and always keep their screen direction when the view turns.
class ELEAnnoPlaced {
 public:
  void place(const HostRealPoint& anchor, double angle, double distance) {
    anchor_ = anchor;
    angle_ = angle;
    distance_ = distance;
  }
  HostRealPoint position(const EffectEditState& edit) const {
    return placedAt(anchor_, distance_, angle_, true, edit);
  }

 protected:
  HostRealPoint anchor_{};
  double angle_ = 0, distance_ = 0;
};

// A plus box above a minus box.
class ELEAnnoStepper : public ELEAnnoPlaced {
 public:
  // Both boxes and the gap between them, in view coordinates.
  HostViewRect rect(const EffectEditState& edit) const;
  // 1 plus, 0 minus, -1 neither (within 3 pixels of the boxes counts).
  int32_t hitTest(const HostRealPoint& point, const EffectEditState& edit) const;
  void draw(HostAnnotatorDrawer drawer, const EffectEditState& edit) const;
};

// Three by three reference points; a cell is row x 3 + column, 0 the top left.
class ELEAnnoPointGrid : public ELEAnnoPlaced {
 public:
  HostViewRect rect(const EffectEditState& edit) const;
  // The cell under the point, -1 off the grid.
  int32_t hitTest(const HostRealPoint& point, const EffectEditState& edit) const;
  void draw(HostAnnotatorDrawer drawer, const EffectEditState& edit) const;
  int32_t selected = 4;
};

// A round toggle showing "R" when on, "N" when off.
class ELEAnnoLetterToggle : public ELEAnnoPlaced {
 public:
  bool hitTest(const HostRealPoint& point, const EffectEditState& edit) const;
  void draw(HostAnnotatorDrawer drawer, const EffectEditState& edit) const;
  bool on = false;
};

// The stepper's box size and gap, its bars' thickness and inset, in view pixels, growing
// with the annotation scale by steps.
struct StepperMetrics {
  int32_t box, gap, bar, inset;
};
StepperMetrics stepperMetrics(double annotationScale);

// Artwork to view through the current view.
HostViewPoint toView(const HostRealPoint& p);
// A filled or framed square of half-side `half` view pixels around a view point.
void drawSquare(HostAnnotatorDrawer drawer, const HostViewPoint& centre, double half, bool fill);
// Turns the editors' dashed guides on (dash and gap of 5 annotation units) or off.
void setGuideDashes(HostAnnotatorDrawer drawer, double annotationScale, bool on);

}  // namespace vestora
