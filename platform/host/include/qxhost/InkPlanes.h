// The page as ink planes, for the host's own code and tests: each plate of a CMYK page
// (cyan, magenta, yellow, black, then one per spot colour the visible art paints with)
// drawn as 8-bit ink (255 full). Grey and CMYK paints put their values on the process
// plates, a spot paint its ink (1 - the host's tint) on its own plate, RGB paints and
// images go through the CMYK profile. Art knocks out the plates below it, except that an
// overprinting process paint leaves the plates where it has no ink and an overprinting spot
// paint every plate but its own; opacity and blending act on each plate's ink.
#pragma once

#include <string>
#include <vector>

#include "host/PaintRecords.h"
#include "qxhost/ColorResources.h"
#include "qxhost/Document.h"
#include "qxhost/RasterRecord.h"

namespace qxhost::doc {

// One plate: a process ink (`process` 0..3) or a spot colour (`process` -1, its custom
// colour and name).
struct Plate {
  int process = -1;
  color::CustomColorRef spot;
  std::u16string name;
};
// The ink a paint or colour puts on the plate (0..1): the registration colour is ink on
// every plate; a process custom colour gives its CMYK at its tint.
double plateInk(const Paint& p, const Plate& plate);
double plateInk(const HostColor& c, const Plate& plate);
// Whether an overprinting paint leaves the plate as it is.
bool leavesPlate(const Paint& p, const Plate& plate);

}  // namespace qxhost::doc

namespace qxhost::raster {

inline constexpr const char* kProcessInkNames[4] = {"Cyan", "Magenta", "Yellow", "Black"};

struct InkPlanes {
  std::vector<doc::Plate> plates;
  int width = 0, height = 0;
  std::vector<std::vector<uint8_t>> ink;  // per plate, rows from the top
  doc::Rect bounds;
  doc::Matrix matrix;  // (column, row) to the page, as Image::matrix
};

// The document's plates: the four process plates, then its visible art's spot colours in
// the order met from the top layer down.
std::vector<doc::Plate> documentPlates(doc::Model& m, doc::DocRef d);
// The plates of some arts: the four process plates, then the spot colours those arts (and
// everything inside them, hidden art left out) paint with, in the order met.
std::vector<doc::Plate> artPlates(doc::Model& m, const std::vector<doc::ArtRef>& arts);
// Those plates of those arts alone over `area`, as rasterizeInkPlanes draws the page's.
HostErr rasterizeArtInkPlanes(doc::Model& m, doc::DocRef d, const std::vector<doc::ArtRef>& arts,
                              const doc::Rect& area, double ppi, bool smooth, bool alignToGrid,
                              InkPlanes& out);
// Every plate over `area` at `ppi`; `smooth` antialiases, `alignToGrid` grows the area to
// the resolution's pixel grid (as rasterizing does). kBadParameter for a bad resolution,
// an empty area or one over 16384 pixels a side.
HostErr rasterizeInkPlanes(doc::Model& m, doc::DocRef d, const doc::Rect& area, double ppi,
                           bool smooth, bool alignToGrid, InkPlanes& out);
// The channels the plates become: process channels of the CMYK family named as the Color
// Space suite names them, spot channels by their colour's name and look.
std::vector<Ink> planeInks(const InkPlanes& planes);
// New N-channel raster art of the planes placed as NewArt places art; kBadParameter for
// more than 8 plates.
HostErr newInkPlanesArt(doc::Model& m, doc::DocRef d, const InkPlanes& planes,
                        doc::PaintOrder order, doc::ArtRef prep, doc::ArtRef& out);
// New N-channel raster art with alpha of an RGB picture (alpha first, light values; spot
// paints shown as paper) and the spot plates of the planes after its red, green and blue:
// the channels alpha, "Red", "Green", "Blue", then one per spot colour, its ink kept
// against the alpha as colour is. kBadParameter when the two differ in size or there are
// more than 4 spot plates.
HostErr newLightAndSpotArt(doc::Model& m, doc::DocRef d, const std::vector<uint8_t>& argb,
                           const InkPlanes& planes, doc::PaintOrder order, doc::ArtRef prep,
                           doc::ArtRef& out);

}  // namespace qxhost::raster
