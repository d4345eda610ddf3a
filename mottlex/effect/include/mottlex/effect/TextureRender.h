// The texture effect's rendering: for each paintable element of the input a raster of the
// library texture above it, clipped to its outline, with the effect's blend mode, opacity
// and inversion and the brush's stored mask; in Knockout mode the texture goes into the
// element's own opacity mask instead.
#pragma once

#include <cstdint>
#include <vector>

#include "host/EffectSuites.h"
#include "mottlex/library/TextureEffectParams.h"

namespace mottlex {

inline constexpr const char* kTextureGroupNote = "QXMX1TextureGroup";
inline constexpr const char* kTextureRasterNote = "QXMX1TextureRaster";

// The Texture Brush's mask stored in an instance's dictionary.
struct TextureBrushMask {
  double resolution = 0;  // mask pixels per inch
  int32_t width = 0, height = 0;
  std::vector<uint8_t> pixels;  // width x height, rows from the top
};
// The mask resolutions the brush's preferences allow (ppi); a stored one is held to them.
inline constexpr double kLeastMaskResolution = 1;
inline constexpr double kMostMaskResolution = 2400;

// The stored mask when its four keys are there and its size is whole: a width or height
// outside 1..16000 or data of another size is no mask. Its resolution is held to
// kLeastMaskResolution..kMostMaskResolution (0 when it is no number: the preference's).
bool readTextureBrushMask(HostDictionaryRef dictionary, TextureBrushMask& mask);

// What one render needs beside the message.
struct TextureRenderSettings {
  double documentScale = 1;
  double padding = 1;  // "MXPaddingValue" (points)
  bool crop = true;  // "MXCropTextures"
  double maskResolution = 72;  // "TBResolution", when the dictionary has none
};

// Builds the effect's output into the message's art; 0, or the host's code of a failed
// name or note.
HostErr goTextureEffect(HostLiveEffectGoMessage& message, const TextureEffectParams& record,
                        const TextureRenderSettings& settings);

// An expanded texture raster rasterised again at `ppi` when its own resolution (72 over the
// length of its matrix's first column) is higher: the new raster, above it and named with
// " (downsampled)" after its name, takes its place. False when nothing was replaced.
bool downsampleRasterArt(HostArtHandle raster, int32_t ppi);

// The pieces of a texture effect's output that the user expanded into plain art: every
// selected texture group and texture raster loses its note, and each such raster is
// downsampled to `ppi` when `downsample` is on.
void cleanUpExpandedTextureArt(bool downsample, int32_t ppi);

}  // namespace mottlex
