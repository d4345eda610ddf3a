// Small routines of the plug-in object kept apart from the host: the core product's
// version reply and the margin of the issue markers.
#pragma once

#include <cstdint>

namespace pathmend {

// The core product's version reply "M.m.p" (one digit each) as 100 M + 10 m + p; -1 for
// any other text: no pointer, fewer than five characters, or no digits where they belong.
int32_t parseVersionReply(const char* text);

// Annotation scale of a UI scale (a third from 3, half from 2) and the margin, in view
// pixels, that invalidated issue markers are grown by: trunc(16 x annotation scale).
double annotationScaleOf(double uiScale);
int32_t annotationMargin(double annotationScale);

}  // namespace pathmend
