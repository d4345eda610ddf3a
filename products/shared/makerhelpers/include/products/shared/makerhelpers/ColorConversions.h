// Host colours between colour spaces, through the host's colour conversion suite, and any
// host colour as a 16-bit RGB triple for drawing on screen (annotation colours, preview
// backgrounds). No conversion throws: a failure answers false or the host's code, and the
// caller keeps the colour it had.
#pragma once

#include <cstdint>

#include "host/PaintRecords.h"
#include "host/SuiteCommon.h"

namespace qxmaker {

// The conversion space of a colour kind: grey 1, four-colour 4, three-colour 2, any other
// kind 0.
int32_t conversionSpaceOf(int32_t colorKind);
// Values of a conversion space: none 0, grey 1, RGB and Lab 3, alpha-CMYK 5, alpha-grey
// 2, every other code 4.
int32_t spaceValueCount(int32_t space);

// Copies the source space's values into single-precision samples (none for a space code
// above 7), converts them with the host and copies back the destination space's values.
// The host's code; 0 on success.
HostErr convertColorComponents(int32_t sourceSpace, const double* source, int32_t targetSpace,
                               double* target, int32_t purpose);

// Converts `color` into a record of `target`'s kind (target.kind says which). A grey
// source needs no host: four-colour (0, 0, 0, grey), three-colour 1 - grey in each value,
// grey itself, other kinds nothing written. Without the conversion suite 'S!Fd' and nothing
// written.
HostErr convertColorToSpace(const HostColor& color, HostColor& target);

struct Rgb16 {
  uint16_t red, green, blue;
};
// The colour as RGB for the screen: trunc(value x 65535) per component. False, with `out`
// untouched, for the none colour and for what cannot be turned into RGB. `out` may be null.
bool colorToRgb16(const HostColor& color, Rgb16* out);

}  // namespace qxmaker
