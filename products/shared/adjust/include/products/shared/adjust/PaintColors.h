// Tests on paint colours that the colour rules share: pure black, white, spot use, the
// distance of two colours, and the host's grey of a colour.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "host/PaintRecords.h"
#include "host/PaintSuites.h"
#include "products/shared/adjust/AdjustContext.h"
#include "products/shared/adjust/AdjustmentColorRecord.h"

namespace qxadjust {

// Grey at or above the threshold; CMYK without C, M, Y and K at or above it; a process
// custom colour at its strength likewise; a gradient when every readable stop is; none.
bool isPureBlackColor(const HostColor& color, double threshold);
// No ink: grey and CMYK at 0, RGB at 1, a custom colour at tint 1 (or a process one at
// its strength), a gradient of white stops, none.
bool isWhiteColor(const HostColor& color);
// A spot custom colour, or a gradient with a stop that uses one.
bool colorUsesSpot(const HostColor& color);
// Squared distance of two colours of one kind (grey against CMYK or RGB brought to the
// other kind); 0 when they cannot be compared.
double colorDistance(const HostColor& a, const HostColor& b);
// The ink of a process colour's grey (0 white, 1 black) by the host's conversion, a CMYK
// colour through RGB when asked; none when the conversion fails.
std::optional<double> grayInkOf(const HostColor& color, bool cmykThroughRgb);
// A process colour at a custom colour's strength (1 - tint); none for Lab and other kinds.
std::optional<HostColor> processColorAtStrength(const HostCustomColor& definition, double tint);
// The colour to paint a record with in a document of the context's colour model.
HostColor colorInDocumentModel(const AdjustmentColorRecord& record, DocumentColorModel model);
// A new gradient of the source's type given the source's `count` stops in their order,
// each colour through `adjust` (a stop that cannot be read is left out).
void rebuildGradientStops(HostGradientHandle source, int16_t count, HostGradientHandle rebuilt,
                          const std::function<void(HostColor&)>& adjust);
// The accurate gradient refinement: at most `passes` stops inserted into `rebuilt` where
// its colours stray furthest from the source's colours after `adjust`, until none strays
// by more than 0.0009. The engine and the colour functors share it.
void refineGradientStops(HostGradientHandle source, HostGradientHandle rebuilt, int32_t passes,
                         const std::function<void(HostColor&)>& adjust);

}  // namespace qxadjust
