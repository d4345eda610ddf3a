// The swatch grid's entries read from the document: the colour swatches the grid lists, in
// the order of the document's swatch list.
#pragma once

#include <cstdint>
#include <vector>

#include "tracewise/gradients/GradientModel.h"

namespace tracewise {

struct GridSwatches {
  std::vector<ColorRecord> colors;  // the entries' colour records, built once per read
  std::vector<int32_t> indices;  // each entry's place in the document's swatch list
};

// Grey, four-colour, three-colour and custom colours other than the registration colour (a
// custom colour whose definition cannot be read counts as one); nothing without the host's
// swatch list.
GridSwatches readGridSwatches();

}  // namespace tracewise
