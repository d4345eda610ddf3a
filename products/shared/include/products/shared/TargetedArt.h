// The targeted art whose styles the products can work on.
#pragma once

#include <cstddef>

#include "host/ArtSuites.h"

namespace qxshared {

// A new art set of the targeted art of any type, less every object whose art style the
// host reports unusable; answers the count left (0 when nothing is targeted). The caller
// disposes of the set.
size_t collectTargetedStyledArt(HostArtSet& set, size_t& count);

}  // namespace qxshared
