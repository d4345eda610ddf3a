// The texture effect's parameter dictionary: the twelve keys of an instance read into and
// written from its record, and the scaling of the parameters with the art.
#pragma once

#include "host/DictionarySuites.h"
#include "mottlex/library/TextureEffectParams.h"
#include "mottlex/library/TextureLibrary.h"

namespace mottlex {

// What an absent key reads as besides the fixed defaults.
struct TextureEffectDefaults {
  TextureDigest digest{};  // the Texture panel's current texture
  TextureName name{};
  double scale = 1;  // the default scale in document units
  bool autocover = true;
  // A stored scale is held to what the scale dialog (1 % to 10000 % of the shown scale) and
  // the tool's drags (0.01 to 100 document units a pixel) can give.
  double minScale = 0.01, maxScale = 100;
};

struct TextureScaleRange {
  double least, largest;
};
// The scales a document keeps at document scale factor `documentScale` (not above 0: 1).
TextureScaleRange textureScaleRange(double documentScale);
// `scale` held to `range`; one that is no finite number, or not above 0, becomes `fallback`.
double clampTextureScale(double scale, TextureScaleRange range, double fallback);

// The defaults of the running module: the panel's current texture, "MXDefaultScale" over
// the document scale factor and "MXDefaultAC" (the fixed values without the module).
TextureEffectDefaults currentTextureEffectDefaults();

// Reads every field; a key that is absent or of another type takes its default. The mode's
// default is the blend mode of the library texture the name and hash just read bind to,
// else Multiply. A real that is no finite number reads as its default, a scale not above
// 0 as the default scale, a scale outside minScale..maxScale as the nearer end, the opacity
// is held to 0..1.
void readTextureEffectParams(HostDictionaryRef dictionary, TextureEffectParams& record,
                             const TextureLibraryState& library,
                             const TextureEffectDefaults& defaults);
// Stores the twelve keys (hash first), replacing earlier values; the brush mask's keys and
// any other key stay. A host code when the name cannot be made.
HostErr writeTextureEffectParams(const TextureEffectParams& record, HostDictionaryRef dictionary);

// The parameters follow a scaling of the art by `factor`: "scale" always, the centre only
// for a relative position, the scale held to the document's range. False (nothing changed)
// when the dictionary has no "scale".
bool scaleTextureEffectParams(HostDictionaryRef dictionary, double factor);

}  // namespace mottlex
