// What the parts of the module share inside the composition: the module's generators,
// and the installers the composition root (Module.cpp) lists.
#pragma once

#include <boost/random/mersenne_twister.hpp>

#include "scatterly/Scatterly.h"
#include "scatterly/effects/ColorRandomizer.h"
#include "scatterly/engine/RandomEngine.h"
#include "scatterly/engine/StackingShuffle.h"

namespace scatterly {

// The module's generators: the plug-in's Twister (seeded from the plug-in's first JKISS
// step), the Gaussian Twister at its default seed and the shuffle's own Twister.
struct Generators {
  GaussianSource gaussian;
  RandomDraws draws{gaussian};
  SeedGenerator seeds;
  ShuffleGenerator shuffle{kDefaultEngineSeed};
  // The Opacity Randomizer's own two and the Color Randomizer's four, reseeded by every go.
  boost::random::mt19937 opacity, opacityFilter;
  effects::ColorGenerators color;
};

Generators& generators();

// The main panel and the Reference Point Setter (PanelLink.cpp).
void installReferencePointSetter(ScatterlyPlugin& p);
void installMainPanel(ScatterlyPlugin& p);
// The three seeded live effects (EffectLinks.cpp).
void installOpacityRandomizer(ScatterlyPlugin& p);
void installColorRandomizer(ScatterlyPlugin& p);
void installPerturb(ScatterlyPlugin& p);
// The Scatterlet tool (ScatterletLink.cpp).
void installScatterletTool(ScatterlyPlugin& p);

}  // namespace scatterly
