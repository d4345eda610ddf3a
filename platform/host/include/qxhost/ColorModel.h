// Changing a document's colour model as the user does: the document's colours follow it.
#pragma once

#include <cstdint>

#include "qxhost/Document.h"

namespace qxhost::doc {

// Sets the colour model (0 grey, 1 RGB, 2 CMYK) and brings the document's process colours
// into it through the profiles: gradient stops, the fills and strokes of art, the vertices of
// meshes and the pixels of raster art. A CMYK document takes RGB colours as CMYK and an RGB
// document CMYK colours as RGB; grey stays grey in both, a grey document makes everything grey.
// Custom colours, patterns and one-bit images are left as they are. kBadParameter for a
// model out of range; nothing changes when the model is the document's already.
HostErr changeColorModel(Model& m, DocRef d, int16_t model);

}  // namespace qxhost::doc
