// The gradient ramp widget that the Gradient Foundry and the gradient-from-art panels carry:
// a colour bar 500 pixels wide, stop markers in a row below it and midpoint markers above
// it. Its coordinates have their origin at the left end of the bar's top edge, x to the
// right and y downward; the panels' picture item stands 20 pixels left of and 23 above
// them. What lives here is what every owner of a ramp uses: the markers' rectangles and hit
// tests, the marquee lists, the help texts, and the images the panels put into their
// picture items (the bar, the markers, the snap indicator, the snap ticks and the marquee).
// Images are four bytes a pixel, blue, green, red, alpha (`ImagePixels`).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tracewise/gradients/GradientModel.h"
#include "tracewise/gradients/PocketImages.h"

namespace tracewise::ramp {

struct Point {
  int32_t x = 0, y = 0;
};
// Edges inclusive.
struct Rect {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
};

constexpr int32_t kBarColumns = 500;
constexpr int32_t kMarkerWidth = 13, kMarkerHeight = 21;
constexpr int32_t kSnapIndicatorWidth = 501, kSnapIndicatorHeight = 5;
constexpr int32_t kSnapTicksWidth = 501, kSnapTicksHeight = 10;
constexpr int32_t kMarqueeWidth = 540, kMarqueeHeight = 158;
// Widget coordinates are the picture item's minus this offset.
constexpr int32_t kItemOffsetX = 20, kItemOffsetY = 23;

// The column of a position on the 0..1000 scale, halves rounded away from zero.
int32_t rampColumn(double rampPoint);

Rect stopMarkerRect(const GradientModel& model, size_t index);
// All zeros for the last stop (it has no midpoint) and for an index past it.
Rect midPointMarkerRect(const GradientModel& model, size_t index);
Rect stopRowRect();
// Where a click adds a stop: the stop row, and with Alt the bar above it as well.
bool isAddStopZone(Point point, bool altDown);
// The last stop whose hit box (the marker and one pixel around it) holds the point; -1.
int hitStop(const GradientModel& model, Point point);
// The last midpoint whose marker holds the point; -1.
int hitMidPoint(const GradientModel& model, Point point);
// The stops (or the midpoints) whose markers meet the marquee given in picture-item
// coordinates, in ascending order; touching edges count.
void stopsInMarquee(const GradientModel& model, Point topLeft, Point bottomRight,
                    std::vector<size_t>& list);
void midPointsInMarquee(const GradientModel& model, Point topLeft, Point bottomRight,
                        std::vector<size_t>& list);

// The help text of a tip state 0..11; null for any other state.
const char* rampTipText(int state);

// The tip the mouse over a ramp shows: the state last shown (none at first) and its text.
struct RampTipState {
  static constexpr int kNone = -2;
  int state = kNone;
  std::u16string text;  // at most 511 units
};
// State -1 hides the tip; any other state takes its text when it differs from the one
// remembered (a state without text keeps the previous text) and shows the tip with it.
// `show` is the panel's tip line: (visible, text).
void showRampTip(RampTipState& tip, int state,
                 const std::function<void(bool, const std::u16string&)>& show);

// The panel switches that decide whether the bar may show its little sunrise instead.
struct RampBarSwitches {
  bool snapLocations = false;
  bool livePreview = false;
};

// The colour bar: 500 columns of the gradient (at most the image's width) and every row of
// the image, each pixel dithered by three draws of `random` (reals in 0..1). A model of
// fewer than two stops leaves the image as it is.
void renderRampImage(const GradientModel& model, const ImagePixels& image,
                     const std::function<double()>& random, const RampBarSwitches& switches);
// The same with the draws a block at a time (a row of the bar a block): the same reals in the
// same order give the same pixels.
void renderRampImage(const GradientModel& model, const ImagePixels& image, const DrawBlock& draws,
                     const RampBarSwitches& switches);

// The frame of a 13 x 21 stop marker (the image cleared first).
void drawStopMarkerFrame(const ImagePixels& pixels, bool selected);
// A stop's marker: the frame filled with its colour, a checker under a stop that is not
// opaque, a corner for a custom colour (with a dot for a spot colour).
void renderStopMarker(const GradientStop& stop, const ImagePixels& image, bool darkUI);
// Grows `images` (through `createImage`, a 13 x 21 image each) until it covers every stop,
// and draws each stop's marker into the image of its index.
void renderStopMarkers(const GradientModel& model, std::vector<ImagePixels>& images,
                       const std::function<ImagePixels()>& createImage, bool darkUI);

// A gap between two neighbouring stops: their positions and the centre between them.
struct SnapGap {
  double left = 0, centre = 0, right = 0;
};
// The Gradient Foundry's snap state: its two gap lists and the gap of each that the drag
// has snapped to (-1 for none).
struct SnapState {
  std::vector<SnapGap> allGaps, unselectedGaps;
  int allSnapped = -1, unselectedSnapped = -1;
};
// The 501 x 5 indicator: an arrow across each half of the snapped gap.
void drawSnapIndicator(const ImagePixels& image, const SnapState& snap);
// The 501 x 10 ruler for a snap step in percent (below 1 counts as 1).
void drawSnapTicks(const ImagePixels& image, int32_t step, bool darkUI);
// The 540 x 158 dotted marquee rectangle (in marquee-image pixels).
void drawMarqueeImage(const ImagePixels& image, Rect marquee, bool darkUI);

// The sprite of the bar's sunrise: 33 x 17 intensities, row after row.
constexpr int32_t kSunWidth = 33, kSunHeight = 17;
uint8_t sunIntensity(int32_t column, int32_t row);

}  // namespace tracewise::ramp
