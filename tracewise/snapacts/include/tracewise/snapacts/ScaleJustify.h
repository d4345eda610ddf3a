// Scale Justify: the lines of the selected point and area text become point-text objects
// of their own, straightened, scaled to one block width, centred on one vertical axis and
// stacked top to bottom a fixed distance apart.
#pragma once

#include <vector>

#include "host/ArtSuites.h"

namespace tracewise::snapacts {

struct ScaleJustifyValues {
  double blockWidth = 200;  // points
  double lineSpacing = 5;  // points between the glyph bounds of neighbouring lines
};

// What one split and apply produced: the one-line frames in production order and the
// sources they came from, hidden until the run ends.
struct ScaleJustifyLines {
  std::vector<HostArtHandle> lines;
  std::vector<HostArtHandle> hidden;
};

// The largest font size before the host refuses it; larger lines shrink their characters
// and widen their scales instead.
inline constexpr double kLargestFontSize = 1296;

// The selected point and area text (text on a path left out), in the selection's order.
std::vector<HostArtHandle> collectScaleJustifyText();

// The visible width of a text object: its outlines' bounds, else its own when it has none
// or they are empty.
HostRealRect measureText(HostArtHandle art);

// The largest width of the texts' outlines turned upright (1.0 at least); texts without
// outlines are passed over.
double largestStraightenedWidth(const std::vector<HostArtHandle>& texts);

// The factor a line's sizes are divided by (and its scales multiplied by) so that no size
// exceeds the limit: the smallest with two decimals; 1 when none is needed.
double fontSizeReduction(double scaledLargestSize);

// Splits one text object into point-text lines (appended to `out.lines`) and hides it
// (appended to `out.hidden`); a single line of point text is used as it is. A failing
// text engine call throws its code (ai::Error).
void splitTextIntoLines(HostArtHandle text, ScaleJustifyLines& out);

// Splits, straightens, scales and stacks the lines of `texts`; `out` is refilled. Lines
// narrower than 0.005 points stay where the split put them and are not stacked.
void applyScaleJustify(const std::vector<HostArtHandle>& texts, const ScaleJustifyValues& values,
                       ScaleJustifyLines& out);

// The end of a run: the hidden sources deleted, the lines selected.
void finishScaleJustify(const ScaleJustifyLines& made);

}  // namespace tracewise::snapacts
