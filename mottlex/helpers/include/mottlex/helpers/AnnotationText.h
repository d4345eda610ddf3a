// The annotation label of the tools: a text in a filled capsule next to the cursor, drawn
// through the host's annotator drawer. Distances are multiplied by the annotation scale s;
// int(v) truncates each product separately.
#pragma once

#include <array>
#include <string>

#include "host/CanvasSuites.h"

namespace mottlex {

// The module's string list of the labels (entries from 1) and its entries.
inline constexpr int32_t kAnnotationLabelList = 17100;
enum class AnnotationLabel : int32_t {
  ClickToTarget = 1,
  ChangeAnnotationColor = 2,
  DragToSync = 3,
  SyncTexture = 4
};

// The capsule's outline from the anchor (px, py) for a text `textWidth` wide: the start
// point and six cubic segments (19 points), for DrawPolyBezier.
std::array<HostViewPoint, 19> annotationCapsule(HostViewPoint anchor, int32_t textWidth,
                                                double scale);
// Where the text is drawn for that anchor.
HostViewPoint annotationTextOrigin(HostViewPoint anchor, double scale);

struct AnnotationColors {
  HostRGBColor fill{0, 0, 0};  // the capsule, at opacity 0.5
  HostRGBColor text{65535, 65535, 65535};  // the text, at opacity 1
};

// Draws `text` at the anchor: font preset 0 of size 11 s, the capsule filled in the first
// colour at opacity 0.5, the text over it in the second. Answers the first host error.
HostErr drawAnnotationText(const HostAnnotatorDrawerSuite& drawer, HostAnnotatorDrawer d,
                           HostViewPoint anchor, const std::u16string& text, double scale,
                           const AnnotationColors& colors);

}  // namespace mottlex
