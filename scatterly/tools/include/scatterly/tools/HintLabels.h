// The short texts the tools and the shell's annotator show beside the pointer on the
// canvas: a rounded box with one or two lines, drawn through the host's annotator drawer,
// gone again a while after it was stamped.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/CanvasSuites.h"
#include "host/DocumentTypes.h"

namespace scatterly::tools {

// How long a label stays after it was stamped, in milliseconds of the tick count.
inline constexpr double kHintLifetimeMs = 1250;
// Whether a label stamped at `stamp` has gone by `now` (both tick counts).
bool hintExpired(uint32_t stamp, uint32_t now);

// A label's text in its one or two lines: split at the first newline when a character
// other than a newline follows it; otherwise the whole text is one line.
struct HintLines {
  std::string first, second;
  bool twoLines = false;
};
HintLines splitHintLines(const std::string& text);

// The geometry of a label beside the view point `at` for lines `textWidth` pixels wide, at
// the interface scale `scale` (every length is a whole number of pixels after scaling):
// the closed outline as a start point and three points (control, control, end) per cubic
// segment, six segments for one line and eight for two, and the origins of the lines.
struct HintLabelGeometry {
  std::vector<HostViewPoint> outline;
  HostViewPoint firstLine, secondLine;
};
HintLabelGeometry hintLabelGeometry(HostViewPoint at, int32_t textWidth, bool twoLines,
                                    double scale);

// The view rectangle a label beside the view point `at` may cover (the area to invalidate).
HostViewRect hintLabelArea(HostViewPoint at, double scale);

// Refreshes a shown label around two artwork points (the previous and current pointer
// positions) in the current view, and hides it once it has expired by `now`.
void invalidateHintLabels(HostRealPoint a, HostRealPoint b, double scale, bool& shown,
                          uint32_t stamp, uint32_t now);

// The colours of a label.
struct HintColors {
  HostRGBColor box;
  double boxOpacity;
  HostRGBColor text;
};

// Draws a label with the label font (Tahoma, else Verdana, else Myriad Pro, else the
// drawer's preset 1) at 11 units of the interface scale.
void drawHintLabel(HostAnnotatorDrawer drawer, HostViewPoint at, const std::string& text,
                   const HintColors& colors, double scale);

}  // namespace scatterly::tools
