// Path styles as modules see them (host/PaintRecords.h) over the art styles the renderer
// draws (doc::Style), and the colour visitor over an art's paints.
#pragma once

#include "host/PaintRecords.h"
#include "qxhost/Document.h"

namespace qxhost::paint {

// The record of a style: a colour set through a record reads back as it was given; a
// paint that came from a drawing reads as RGB or as a gradient of the document.
// A gradient from a drawing reads as drawn on the page (`a` the art it paints, for the
// gradients laid over the art's box).
HostErr toRecord(doc::DocRef d, const doc::Style& s, HostPathStyle& out, doc::ArtRef a = {});
// Applies a record to `s` (the fields a record has no place for stay). An unknown colour
// kind, a stale custom colour or gradient, a gradient of another document, a negative
// width, a dash of more than kHostDashCount entries or a cap or join out of range answer
// hosterr::kBadParameter and leave `s` alone.
HostErr fromRecord(doc::DocRef d, const HostPathStyle& in, doc::Style& s);
// A paint as a colour record (gradients in the space of `gm`), and a colour record as a
// paint (`painted` false: the paint is none). paintOf answers hosterr::kBadParameter for an
// unknown kind, a stale custom colour or gradient, or a gradient of another document.
HostColor colorOf(doc::DocRef d, const doc::Paint& p, const doc::Matrix& gm, doc::ArtRef a = {});
HostErr paintOf(doc::DocRef d, const HostColor& c, bool painted, doc::Paint& out);
// A drawing's gradient as it paints art `a` whose gradient space is `gm`: the map from
// the gradient's coordinates to the page (its gradientTransform, the art's box for a
// gradient in box units, then `gm`). False when the box is empty or `gm` flat.
bool gradientSpace(const doc::Model& m, doc::ArtRef a, const doc::Gradient& g,
                   const doc::Matrix& gm, doc::Matrix& out);
// The same gradient as the host's gradient style (all but its handle): origin, angle and
// length on the page, the highlight as angle and fraction of the radius, and the matrix
// the identity unless the space stretches or skews a radial gradient into an ellipse
// (then it holds that stretch about the origin).
void gradientOnPage(const doc::Gradient& g, const doc::Matrix& space, HostGradientStyle& out);
// The record new art starts with: the model's default style, resolution 800.
void initialPathStyle(HostPathStyle& out);

HostErr pathStyle(doc::ArtRef a, HostPathStyle& out, bool& advancedFill);
HostErr setPathStyle(doc::ArtRef a, const HostPathStyle& in);

// The RGB a plain paint shows now: grey, CMYK, RGB, a custom colour at its tint (as the
// custom colour is defined now, as it was set once the colour is gone). False for none,
// gradients and patterns.
bool paintRgb(const doc::Paint& p, doc::Rgb& out);
// The RGB a grey, CMYK or RGB colour shows (grey and CMYK through the colour profiles).
doc::Rgb colorRgb(const HostColor& c);
// Colours as dictionaries keep them (grey, RGB, CMYK, none; exact) and as records: false
// for custom colours, patterns and gradients, which name document objects.
bool plainColor(const HostColor& in, doc::Color& out);
HostColor hostColor(const doc::Color& c);

// Calls `visit` for each painted fill and stroke of the art and its members (flags of
// hostvisit::), and, with hostvisit::kEffects, for the colours of its live effects.
// Altered colours are written back unless kReadOnly. A code the visitor sets stops the
// walk and is answered.
HostErr adjustColors(doc::ArtRef a, HostAdjustColorProc visit, void* userData, int32_t flags,
                     bool& modified);

}  // namespace qxhost::paint
