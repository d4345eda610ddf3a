// The colour record of the criteria: filled from host colours and custom colours,
// converted in place to the document's colour model, named from its components, and
// compared by the weighted red-mean distance.
#pragma once

#include <cstdint>

#include "host/ColorSuites.h"
#include "seekswap/Seekswap.h"

namespace seekswap {

// What the conversions and descriptions read of the plug-in's state: the host's decimal
// separator (taken at start-up) and the document's colour model.
struct ColorEnvironment {
  char decimalSeparator = '.';
  bool documentIsRgb = false;
};

void initSearchColor(SearchColor& r);
// A custom colour takes its definition, name and 1 - host tint; grey and process colours
// are converted into the document's model (none when that fails) and named when
// `describe`; pattern, gradient and none are copied and named.
void setSearchColorFromHost(SearchColor& r, const HostColor& c, bool describe,
                            const ColorEnvironment& env);
void setSearchColorFromCustom(SearchColor& r, HostCustomColorHandle h);
// A custom colour read from a file or kept from another document is bound again by its
// name to the current document's custom colour of that name (definition and flags, the
// record's tint kept); without one it stays unbound, so that it matches no art. Answers
// whether the handle changed.
bool rebindCustomColorByName(SearchColor& r);
// A pattern colour with no shift, 100 % scale, no rotation, reflection or shear and the
// identity transform.
void setPatternColor(SearchColor& r, HostPatternHandle h);
void convertSearchColorToCMYK(SearchColor& r, const ColorEnvironment& env);
void convertSearchColorToRGB(SearchColor& r, const ColorEnvironment& env);
// "K=50", "C=0 M=50 Y=25 K=100", "R=255 G=127 B=0", or a gradient's or pattern's name.
void describeSearchColor(SearchColor& r, const ColorEnvironment& env);
// Two RGB records, channels truncated to 0..255, in 32-bit integer arithmetic.
double colorDistance(const SearchColor& a, const SearchColor& b);

// The host sample space of a record's kind (grey 1, CMYK 4, RGB 2; otherwise 0).
int32_t sampleSpaceOfKind(int32_t kind);
int32_t sampleComponentCount(int32_t space);
// Components through single-precision floats and the host's colour-conversion suite; the
// destination is written only when the host answers 0, whose code is returned.
HostErr convertSampleColor(int32_t sourceSpace, const double* source, int32_t destinationSpace,
                           double* destination, int32_t purpose, HostBool* inGamut = nullptr);

// The components of a record's colour as an array (grey 1, CMYK 4, RGB 3).
void colorComponents(const HostColor& c, double out[4]);

}  // namespace seekswap
