// The colour section's own drawing and clicks in the panel: the ramps (75, 84, 93) with
// their handle rows (76, 85, 94) and centre markers (74, 83, 92), the swatch (102) that
// opens the host's colour picker, the colour list's entries (100) and the preview strip
// (99); besides, the colours of the swatches selected in the host's swatch panel and the
// texts the value lists show.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "QXDM/ADMTypes.h"
#include "host/PaintSuites.h"
#include "scatterly/Scatterly.h"

namespace scatterly::panel {

// The colour picker and the selected swatches (the module's import table fills them).
extern const HostPaintStyleSuite* sAIPaintStyle;
extern const HostSwatchLibrariesSuite* sAISwatchLibraries;

// Sets the drawers and trackers of the section's items and makes its images.
void installColorSection(ADMDialogRef panel);
// Destroys the section's images (the panel is gone).
void releaseColorSection();

// Paints the saturation and brightness ramps again (each only while its range is on) and
// redraws their items.
void repaintDependentRamps(ADMDialogRef panel, bool saturation, bool brightness);
// Paints the preview strip for the record shown and redraws item 99.
void refreshColorPreview(ADMDialogRef panel);
// One tick of the preview strip's animation (the message timer's): nothing while the panel
// is hidden or the animation is off; otherwise the glyph moves on two columns and item 99
// is redrawn. True while the animation goes on (the timer is to fire again).
bool animatePreviewStrip(ADMDialogRef panel);
// Takes the preview's colours from the selection while the range method leaves a component
// off and the panel is shown; true when they came from the selection.
bool resampleColorPreview(ADMDialogRef panel);

// The colours of the swatches selected in the host's swatch panel, in the host's order,
// without patterns, gradients and none.
std::vector<HostColor> collectSelectedSwatchColors();

// The text of value `v` in a value list of the record's kind (list box 7, 13 or 20).
std::u16string valueEntryText(const KindSettings& settings, int32_t listBox, double v);

}  // namespace scatterly::panel
