// What a raster art object becomes as a library texture, apart from the host: the box of
// its visible pixels, whether they are opaque, the PNG stored for it, the name it takes
// and the summary of a conversion.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "mottlex/library/TextureLibrary.h"

namespace mottlex {

inline constexpr int32_t kLargestConvertedSide = 16000;
inline constexpr const char16_t* kConvertedCategory = u"Converted Raster Art";

// The columns left..right and rows top..bottom (end exclusive) where alpha is not 0.
struct VisibleBox {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  int32_t width() const { return right - left; }
  int32_t height() const { return bottom - top; }
};

// The box of an alpha plane of width x height bytes, rows top to bottom; nothing when every
// byte is 0.
std::optional<VisibleBox> visibleBox(const uint8_t* alpha, int32_t width, int32_t height);
// Every alpha byte inside the box is 255.
bool boxOpaque(const uint8_t* alpha, int32_t width, const VisibleBox& box);

// The PNG of interleaved pixels (grey and alpha, or red, green, blue and alpha): stored grey
// or RGB when opaque, else with alpha, 8 bits, with the "category" text "Converted Raster
// Art". Empty when it cannot be encoded.
std::vector<uint8_t> convertedTexturePng(const std::vector<uint8_t>& pixels, uint32_t width,
                                         uint32_t height, bool grey, bool opaque);

// The name of a new converted texture: "Converted", else the first of "Converted [1]",
// "Converted [2]", ... that no library texture has and `fileTaken` does not refuse (a file
// of that name already in the Textures folder, readable or not).
std::u16string convertedTextureName(const TextureLibraryState& library,
                                    const std::function<bool(const std::u16string&)>& fileTaken);

// The counts of one run of the command.
struct ConversionCounts {
  size_t candidates = 0, failures = 0, duplicates = 0;
};
// The alert after the run: when every candidate failed, the one that says so (the run ends
// there); otherwise the note of duplicates or of other failures, or nothing.
std::optional<std::string> conversionSummary(const ConversionCounts& c);
// The alert before the run when rasters were too large: nothing when none was, the "all"
// text when every selected raster was.
std::optional<std::string> tooLargeAlert(size_t rasters, size_t tooLarge);
inline constexpr const char* kLiveEffectsWarning =
    "When creating a texture from a raster art object that has one or more Live Effects "
    "applied to it (such as Texture), the raster art object should be 72dpi, and not scaled, "
    "rotated or sheared; otherwise the rendered texture will render the Live Effect(s) with "
    "different parameters.";
inline constexpr const char* kConvertProgressText = "Convert Raster Art to Texture";

}  // namespace mottlex
