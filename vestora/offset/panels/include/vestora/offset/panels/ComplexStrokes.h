// The strokes of an art's style that the Offset effect cannot follow from below them
// (aligned inside or outside, variable width, arrowheads, brushes, Nibwave): one record
// per visible stroke paint field, and the test that asks the user where to apply.
#pragma once

#include <cstdint>
#include <vector>

#include "host/DocumentTypes.h"
#include "host/MeshSuites.h"
#include "host/PaintRecords.h"

namespace vestora {

// Brush kinds of a stroke field, by the name of its brush effect.
namespace brushkind {
inline constexpr int32_t kPlain = 1, kCalligraphic = 2, kScatter = 3, kArtOnPath = 4, kBristle = 5,
                         kPatternOnPath = 6;
}

// Alignment of a stroke on its path (the field's stroke-offset effect).
namespace strokealign {
inline constexpr int32_t kCentred = 0, kInside = 1, kOutside = 2;
}

struct StrokeRecord {
  int32_t marker = 1;
  HostStrokeStyle style{};
  bool variableWidth = false;
  double opacity = 100;  // percent
  int32_t blendMode = 0;
  bool startArrowhead = false, endArrowhead = false;
  int32_t strokeSetting = 0;
  int32_t alignment = strokealign::kCentred;
  int32_t brushKind = brushkind::kPlain;
};

// Appends one record per stroke paint field of the art's style whose colour is not of kind
// none. `strokes` (may be null: no width or arrowhead is read) reads the stroke parameters
// that a field's effects carry.
void collectStrokeInfo(HostArtHandle art, std::vector<StrokeRecord>& out,
                       const HostBeautifulStrokesSuite* strokes);

// Whether the art is Nibwave art of any kind, or one of its strokes is variable in width,
// aligned off centre, set, tipped with an arrowhead or brushed.
bool hasComplexStroke(HostArtHandle art, const HostBeautifulStrokesSuite* strokes);

}  // namespace vestora
