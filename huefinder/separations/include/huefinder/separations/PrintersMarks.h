// The printer's marks of a separations document: trim marks at the corners of a chosen
// rectangle, registration and star targets outside it, and colour bars (a tint ramp below
// it, columns of CMYK patches left and right of it), all in the document's registration
// colour so that they print on every plate. Lengths are points divided by the document
// scale, so that a large-canvas document gets marks of the same printed size.
#pragma once

#include <cstdint>

#include "host/ArtSuites.h"
#include "host/HostTypes.h"
#include "host/PaintRecords.h"

namespace huefinder {

inline constexpr const char* kPrinterOffsetKey = "-Huefinder Printer Offset";
inline constexpr const char* kPrinterBBoxKey = "-Huefinder Printer BBox";
// The constant of four-segment Bezier circles.
inline constexpr double kCircleHandle = 0.5522847498307935;
// Distances from the marks rectangle, in points.
inline constexpr double kTrimLength = 27;
inline constexpr double kTargetInset = static_cast<double>(18.11f);
inline constexpr double kTargetDistance = 13.5;
inline constexpr double kPatchPitch = 15;
inline constexpr double kLabelDrop = static_cast<double>(1.0925f);
inline constexpr double kLabelSize = static_cast<double>(3.5f);

// The rectangle the marks surround: the artwork of the first plate (bbox < 0) or artboard
// `bbox`, else the document's page.
void printersMarksBounds(HostLayerHandle marks, HostRealRect& rect, int32_t bbox);
// Draws (creating) or redraws the marks of the current separations document and stores
// offset and bbox in the marks layer's group.
void drawPrintersMarks(double offset, int32_t bbox, bool creating, double scale);
// A group on top inside `parent` holding the colour bars (none when it cannot be made).
HostArtHandle drawColorBars(HostArtHandle parent, const HostRealRect& rect, double offset,
                            bool exact, double scale);
void drawColorPatch(HostArtHandle group, double cx, double cy, const HostColor& color,
                    const char* label, double outlineTint, double scale);
void drawRegistrationTarget(HostArtHandle group, double x, double y, double scale);
void drawStarTarget(HostArtHandle group, double x, double y, double scale);
void drawMarkLine(HostArtHandle group, double from, double to, double at, bool vertical,
                  double tint, double scale);
// Disposes every art object of the layer's group.
void clearLayerArt(HostLayerHandle layer);
// The registration colour at a tint (0 full strength, 1 no ink); none when the document
// cannot give one.
HostColor registrationColor(double tint);

}  // namespace huefinder
