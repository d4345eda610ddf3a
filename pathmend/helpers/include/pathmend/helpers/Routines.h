// Small routines kept apart from the host: the core product's version reply, the margin
// of the issue markers, distances as texts in the document's ruler units, and segment
// lists reversed or bounded.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "host/DocumentTypes.h"
#include "products/shared/AnnotationScale.h"

namespace pathmend {

// The core product's version reply "M.m.p" (one digit each) as 100 M + 10 m + p; -1 for
// any other text: no pointer, fewer than five characters, or no digits where they belong.
int32_t parseVersionReply(const char* text);

// Annotation scale of a UI scale (a third from 3, half from 2) and the margin, in view
// pixels, that invalidated issue markers are grown by: trunc(16 x annotation scale).
using qxshared::annotationScaleOf;
int32_t annotationMargin(double annotationScale);

// Ruler-unit codes of the document (any other code reads as points).
namespace rulerunit {
inline constexpr int32_t kInches = 2, kMillimeters = 3, kCentimeters = 4, kPicas = 5, kPixels = 10;
}

// The distance (points) in the unit, trailing zeros and a bare decimal point dropped, the
// point replaced by `separator`: 150 pt in picas "12p6", 72 pt in millimetres "25.4 mm".
std::string formatDistanceText(double points, int32_t unitCode, char separator);

// Reverses the segments' order and swaps each one's in and out handles.
void reverseSegments(std::span<HostPathSegment> segments);
// The anchors' bounds (handles ignored), y up; all zero for no segment.
HostRealRect boundsOfPoints(std::span<const HostPathSegment> segments);

// A font name of at most 64 units copied from a terminated `source` into a 65-unit
// `destination`, which always ends terminated; a longer name is cut.
void copyFontName(const char16_t* source, std::array<char16_t, 65>& destination);

}  // namespace pathmend
