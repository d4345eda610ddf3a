// The Color Randomizer's go: one hue, saturation and lightness change drawn per art unit
// from the effect's own seeded generators, applied to every colour the unit shows (HSL, or
// HSLuv), through art styles, path styles, mesh vertices, plug-in art, spot tints and
// gradients made anew.
#pragma once

#include <cstdint>

#include <boost/random/mersenne_twister.hpp>

#include "host/ArtSuites.h"
#include "host/MeshSuites.h"
#include "host/TextEngineSuites.h"
#include "host/PaintRecords.h"
#include "host/PluginGroupSuites.h"
#include "scatterly/effects/ColorRandomizerParams.h"
#include "scatterly/engine/RandomEngine.h"

namespace scatterly::effects {

// The smooth shadings (free-form gradients) of paths: their colour points are a fill's
// extended paint data. Null where the host has none; such fills then keep their points.
extern const HostSmoothShadingStyleSuite* sScatterlySmoothShading;
// Plug-in art's result art, which the walk recolours as any art. Null where the host has
// none; plug-in art then keeps its colours.
extern const HostPluginGroupSuite* sScatterlyPluginGroup;

struct ColorChange {
  int32_t hue = 0, saturation = 0, lightness = 0;  // degrees, percent, percent
  int32_t affectFills = 1, affectStrokes = 1, useHsluv = 0;
};

struct ColorGenerators {
  boost::random::mt19937 hue, saturation, lightness, filter;
};

// The module's one range draw (scatterly/engine/RandomEngine.h).
using scatterly::randomInRange;

// The unit's three changes (each generator drawn from only when its variation is not 0).
ColorChange drawColorChange(const ColorRandomizerParams& p, ColorGenerators& g);

// Red, green and blue 0..1 changed in place; false when nothing changed.
bool changeRGB(double& red, double& green, double& blue, const ColorChange& change);
// Gray, CMYK (black kept) and RGB host colours.
bool changeProcessColor(HostColor& colour, const ColorChange& change);
// Any host colour: process colours, custom colours (a spot keeps its ink at a new tint, a
// global colour becomes plain), gradients (a new one with the changed stops in order).
bool changeColor(HostColor& colour, const ColorChange& change);

// Every run's fill and stroke colour (as the change's switches ask), each run whose colour
// changed stored with its local features; true when a run was stored.
bool changeTextColors(HostATETextRunsIteratorRef runs, const ColorChange& change);
// The colour points of the art's smooth shading, each through `changeColor`, written back
// when one changed; true then.
bool changePaintDataColors(HostArtHandle art, const ColorChange& change);
// The colour walk over one art object; true when it changed something.
bool walkColorRandomizerArt(HostArtHandle art, const ColorChange& change);

// Draws the unit's changes, and unless `skip` recolours what the filter by type hands over.
void applyColorChangeToUnit(const ColorRandomizerParams& p, HostArtHandle unit, bool skip,
                            ColorGenerators& g);

// A go on the effect's art: the generators reseeded from the record's seeds (hue + 5,
// saturation + 1000001, lightness + 2000000, the filter's + 3000000 for "randomly"), the
// units built, each changed in place.
void colorRandomizerGo(HostArtHandle art, const ColorRandomizerParams& p, ColorGenerators& g);

}  // namespace scatterly::effects
