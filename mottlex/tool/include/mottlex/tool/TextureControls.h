// The six small controls of a Texture tool editor, placed around the art's centre at
// angles relative to the texture's rotation: the opacity and scale sliders, the blend-mode
// and position-mode lists and the autocover and invert buttons. Positions are artwork
// points (y up); n display units are n x d / z artwork units (d the annotation scale, z the
// zoom); pixel sizes are view pixels times d.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "host/CanvasSuites.h"
#include "host/DocumentTypes.h"

namespace mottlex {

// The view the controls are measured and drawn in.
struct ControlScale {
  double d = 1;  // the annotation scale
  double z = 1;  // the view zoom (never 0)
  std::function<HostViewPoint(const HostRealPoint&)> toView;
  // n display units in artwork units.
  double units(double n) const { return n * d / z; }
};

// What the controls and editors draw with: the annotator drawer in the tool, a recorder in
// tests. The current colour is the caller's.
class ControlCanvas {
 public:
  virtual ~ControlCanvas() = default;
  virtual void setColor(const HostRGBColor& c) = 0;
  virtual void setLineWidth(double w) = 0;
  // A dash of `on` and `off` pixels; 0 and 0 draw solid.
  virtual void setDash(double on, double off) = 0;
  virtual void line(HostViewPoint a, HostViewPoint b) = 0;
  virtual void rect(const HostViewRect& r, bool fill) = 0;
  virtual void ellipse(const HostViewRect& r, bool fill) = 0;
  virtual void polygon(const std::vector<HostViewPoint>& points, bool fill) = 0;
  // A start point and cubic segments of three points each.
  virtual void beziers(const std::vector<HostViewPoint>& points, bool fill) = 0;
  virtual void text(const std::u16string& s, HostViewPoint origin, double size, bool bold) = 0;
  virtual int32_t textWidth(const std::u16string& s, double size, bool bold) = 0;
};

inline constexpr HostRGBColor kControlWhite{65535, 65535, 65535};
// Each component moved `part` of the way towards white: c + floor((65535 - c) x part).
HostRGBColor towardsWhite(const HostRGBColor& c, double part);

// A slider: its track runs from 24 to 140 display units from the centre along the angle.
class ELEAnnoSlider {
 public:
  HostRealPoint centre{0, 0};
  double angle = 0;
  double value = 0;

  virtual ~ELEAnnoSlider() = default;
  // 0 a miss, 1 the knob (within 9 display units), 2 the track (within 8 of the point's
  // projection on it); `handle` gets the knob point or the projection.
  virtual int hitTest(const HostRealPoint& p, const ControlScale& s, HostRealPoint* handle) const;
  // The track, its end ticks and the knob in the current colour.
  virtual void draw(ControlCanvas& canvas, const ControlScale& s, const HostRGBColor& colour) const;
  virtual double valueToPosition(double v) const = 0;  // a fraction 0 to 1
  virtual double positionToValue(double f) const = 0;

  HostRealPoint knobPoint(const ControlScale& s) const;
  // The value of the track's fraction under the point.
  double valueAt(const HostRealPoint& p, const ControlScale& s) const;

 protected:
  virtual void drawGlyph(ControlCanvas& canvas, HostViewPoint knob, double d) const = 0;
};

// Opacity 0 to 1 along the track.
class ELEAnnoOpacitySlider : public ELEAnnoSlider {
 public:
  double valueToPosition(double v) const override;
  double positionToValue(double f) const override;

 protected:
  void drawGlyph(ControlCanvas& canvas, HostViewPoint knob, double d) const override;
};

// The displayed scale from 0.01 to 100, logarithmically (1 in the middle).
class ELEAnnoScaleSlider : public ELEAnnoSlider {
 public:
  double valueToPosition(double v) const override;
  double positionToValue(double f) const override;

 protected:
  void drawGlyph(ControlCanvas& canvas, HostViewPoint knob, double d) const override;
};

// A drop-down list 54 display units from the centre: a frame in view pixels and, while
// open, its rows below it.
class TextureAnnoList {
 public:
  HostRealPoint centre{0, 0};
  double distance = 54;
  double angle = 0;
  std::vector<std::u16string> entries;
  int32_t selected = 0;
  int32_t hover = -1;
  bool open = false;
  int32_t width = -1;  // pixels, measured at the first drawing

  HostRealPoint anchor(const ControlScale& s) const;
  HostViewRect frame(const ControlScale& s) const;
  int32_t rowHeight(const ControlScale& s) const;
  // The rows' area below the frame, ending one pixel below the last row.
  HostViewRect listArea(const ControlScale& s) const;
  // The row under a view point while open (the frame's bottom line is row 0), else -1.
  int32_t rowAt(HostViewPoint v, const ControlScale& s) const;
  // Strictly inside the frame.
  bool contains(HostViewPoint v, const ControlScale& s) const;
  // The frame and, when open, the rows.
  HostViewRect invalidRect(const ControlScale& s) const;
  // The widest entry at 10 d plus floor(12 d) plus floor(7 d).
  void measure(ControlCanvas& canvas, const ControlScale& s);
  void draw(ControlCanvas& canvas, const ControlScale& s, const HostRGBColor& colour) const;
};

// A toggle button 60 display units from the centre.
class TextureAnnoButton {
 public:
  enum class Kind { Autocover, Invert };
  Kind kind = Kind::Autocover;
  HostRealPoint centre{0, 0};
  double angle = 0;
  double distance = 60;
  bool on = false;

  HostRealPoint position(const ControlScale& s) const;
  // Strictly within 12 display units of the position in x and in y.
  bool contains(const HostRealPoint& p, const ControlScale& s) const;
  // 9 d pixels around the position's view point.
  HostViewRect viewRect(const ControlScale& s) const;
  void draw(ControlCanvas& canvas, const ControlScale& s, const HostRGBColor& colour) const;
};

}  // namespace mottlex
