// The Gradient Foundry's swatch grid: the document's colour swatches as chips, 14 to a row
// and three rows shown; which chip a point falls on, the chip matching the selected stops,
// scrolling, the label of a chip, and what a click or a drop of a chip does to the edited
// gradient.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tracewise/gradients/GradientModel.h"

namespace tracewise {

inline constexpr int32_t kSwatchChip = 14, kSwatchColumns = 14, kSwatchRows = 3;

// Grey, four-colour, three-colour and custom colours other than the registration colour.
bool listedSwatchKind(int32_t hostColorKind, bool registration);

// The largest first row: 0 up to 42 entries, else ceil(n / 14) - 3.
uint64_t maxScrollRow(size_t entries);
// Scrolls so that `highlighted` shows; true when `scrollRow` changed.
bool scrollToHighlightedSwatch(int32_t highlighted, uint64_t& scrollRow);
// The entry under a point of the grid item; -1 past the last entry or the last column.
int32_t swatchAtPoint(int32_t x, int32_t y, uint64_t scrollRow, size_t entries);

// The first entry equal to the colour every selected stop shares; -1 for none. The entries'
// colour records are built once, when the grid is read.
int32_t findSwatchForSelection(const std::vector<ColorRecord>& entries, const GradientModel& g);

// A chip without a swatch name: a custom colour by its name, else "K=50", "R=255 G=0 B=0" or
// "C=12.5 M=0 Y=100 K=0" (the numbers without trailing zeros).
std::string describeSwatchColor(const ColorRecord& colour);

// The swatch's colour given to a stop: a custom colour keeps the stop's own tint when
// `keepTint` (no mixed selection) and the stop holds a custom colour too.
void giveStopSwatchColor(GradientStop& stop, const ColorRecord& swatch, bool keepTint);

// Where a chip dropped below the ramp at ramp x (0..500) places its stop, 0..1000: the
// nearest gap centre within 20 with Snap to Centers, else the increment; Ctrl gives the
// increment only. `markedGap` is the gap the location lands on, or -1.
double swatchDropLocation(int32_t rampX, const GradientModel& g, bool snapToCenters,
                          bool snapLocations, double increment, bool ctrl, int& markedGap);
// Appends the dropped stop, selected alone, and sorts the stops; answers its index.
size_t addDroppedStop(GradientModel& g, const ColorRecord& colour, double location);

// Alt-click: each selected index moves one on (Shift: one back), wrapping; nothing when
// every stop is selected. True when the selection moved.
bool stepStopSelection(GradientModel& g, bool backwards);

// "Modify (Global) Gradient", the step of a drop onto the ramp.
std::string swatchDropUndoText(bool globalEditing);

}  // namespace tracewise

namespace tracewise {

// The stop whose marker is under a point of the ramp item (the last drawn, the topmost,
// first); -1 for none. Markers are 13 x 21 pixels from (13 + position / 2, 44 + row offset).
int hitStopMarker(const GradientModel& g, int32_t x, int32_t y);

}  // namespace tracewise

namespace tracewise {

// The grid's scroll arrows: hidden in Adjust Colors or up to 42 entries; disabled without
// stops; up while rows lie above, down while rows lie below.
struct SwatchScrollButtons {
  bool shown = false, upEnabled = false, downEnabled = false;
};
SwatchScrollButtons swatchScrollButtons(size_t entries, uint64_t scrollRow, bool adjustMode,
                                        bool hasStops);
// A press on an arrow: one row up or down within 0..maxScrollRow; true when it moved.
bool scrollSwatchGrid(bool down, size_t entries, uint64_t& scrollRow);

}  // namespace tracewise
