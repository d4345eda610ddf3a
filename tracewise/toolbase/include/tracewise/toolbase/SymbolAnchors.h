// The anchors inside placed symbol instances, which tools that snap to anchors also snap
// to: the host keeps a symbol's art in its definition, not in the document, so they are
// worked out here in document coordinates.
#pragma once

#include <vector>

#include "host/ArtSuites.h"
#include "host/DocumentTypes.h"

namespace tracewise {

// Appends the anchor points of every path of the instance's symbol definition, carried
// through the instance's matrix and then `matrix` (the identity for an instance of the
// document): first, depth first, those of the symbol instances nested in the definition
// (through their own matrices as well), then this definition's paths in their order. An
// instance whose matrix, symbol or definition the host cannot give appends nothing of its
// own; nothing already in `points` is removed.
void collectSymbolInstanceArt(HostArtHandle instance, std::vector<HostRealPoint>& points,
                              const HostRealMatrix& matrix);

}  // namespace tracewise
