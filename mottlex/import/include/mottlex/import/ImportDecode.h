// JPEG and TIFF files decoded into the pixels of a texture (grey and alpha, or RGBA, alpha
// 255), CMYK through the host's conversion, and decoded pixels encoded as the 8-bit PNG the
// library stores.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

#include "mottlex/library/TextureLibrary.h"

namespace mottlex {

// CMYK pixels (4 bytes each) into alpha-RGB (4 bytes each); false when it fails.
using CmykToArgb = std::function<bool(const uint8_t* cmyk, uint8_t* argb, int32_t count)>;

// The whole file through the JPEG decoder; JPEG CMYK bytes are inverted before the
// conversion. With `readMetadata` also the digest (these files carry no settings). False
// when the file is empty or unreadable, the decoder fails or the conversion does.
bool loadJpegTexture(const std::filesystem::path& file, TextureLibraryEntry& entry,
                     bool readMetadata, std::vector<uint8_t>& pixels, const CmykToArgb& cmyk);
// The same for the first image of a TIFF file (its CMYK bytes are converted as stored).
bool loadTiffTexture(const std::filesystem::path& file, TextureLibraryEntry& entry,
                     bool readMetadata, std::vector<uint8_t>& pixels, const CmykToArgb& cmyk);

// The pixels as an 8-bit PNG, grey and alpha or RGBA, no text chunks; empty when the
// encoder fails.
std::vector<uint8_t> encodeImportPng(const uint8_t* pixels, uint32_t width, uint32_t height,
                                     bool grey);

}  // namespace mottlex
