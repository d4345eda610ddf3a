// Questions and edits on how art is painted: whether a fill or stroke is a flat colour or a
// gradient (the path style), whether the parsed art style paints at all, the opacity of the
// focus fill and stroke, the orient tools' bounding-box rotation key and number texts
// without trailing zeros.
#pragma once

#include <string>

#include "host/ArtSuites.h"
#include "products/shared/artkit/ArtRelations.h"

namespace tracewise {

// Path-style tests; a style that cannot be read answers false. Flat colours are grey,
// four-colour, custom (spot) and three-colour.
bool fillIsGradient(HostArtHandle art);
bool fillOrStrokeIsGradient(HostArtHandle art);
bool fillOrStrokeIsFlatColor(HostArtHandle art);
bool fillIsFlatColor(HostArtHandle art);
bool strokeIsFlatColor(HostArtHandle art);
// A painted flat fill, or a gradient fill colour whether painted or not.
bool hasGradientCapableFill(HostArtHandle art);

// Parsed art-style tests: a stroke paint field, or any fill or stroke paint field, whose
// colour is not none.
bool artStyleHasStroke(HostArtHandle art);
bool artStyleHasPaint(HostArtHandle art);

// The "Opacity" of the focus fill and stroke; 1 when the style cannot be parsed or holds
// none.
double getFillOpacity(HostArtHandle art);
double getStrokeOpacity(HostArtHandle art);
// Writes the focus fill's (stroke's) "Opacity" and gives the art the new style; nothing
// when the style cannot be parsed or the field has no transparency.
void setArtStyleOpacity(HostArtHandle art, double opacity);
void setStrokeOpacity(HostArtHandle art, double opacity);

// Writes the angle as "%.15f" under "BBAccumRotation" in the art's dictionary (an art
// without a dictionary gets nothing): the products' shared writer.
inline void setBBAccumRotation(HostArtHandle art, double angle) {
  qxartkit::writeAccumRotation(art, angle);
}

// Drops a number text's trailing zeros, then the separator if it ends the text ("12.500"
// -> "12.5", "3.000" -> "3"); a text without the separator stays ("100").
void trimTrailingZeros(std::string& text, char separator);

}  // namespace tracewise
