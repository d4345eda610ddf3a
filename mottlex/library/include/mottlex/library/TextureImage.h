// The library's texture images: PNG files read through LodePNG (header only or decoded to
// 8-bit grey-and-alpha or RGBA), the digest of their pixels, the three text chunks that
// carry a texture's settings ("repeating", "blendmode", "category") and the noise texture.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "host/HostTypes.h"
#include "mottlex/library/TextureLibrary.h"
#include "mottlex/library/TexturePng.h"

namespace mottlex {

// Reads the entry file's header: width, height and whether the pixels are grey.
bool inspectTexturePng(TextureLibraryEntry& entry);
// Decodes `file` into `pixels` (or the entry's pixel cache when `keepInEntry`), two bytes
// a pixel when grey, else four; sets the size and the grey flag. With `readMetadata` also
// the digest and the settings of the text chunks.
bool loadTextureImage(HostFilePath file, TextureLibraryEntry& entry, bool readMetadata,
                      bool keepInEntry, std::vector<uint8_t>& pixels);
// Writes the entry's current repeating, blend mode and category into its PNG, keeping the
// colour type, bit depth and other chunks; to the entry's own file, or else to the file
// of its name in the Textures folder. A failure leaves the file as it was.
void rewriteTexturePngMetadata(const TextureLibraryEntry& entry, bool toOwnPath);
// Writes the noise texture under its reserved name into the Textures folder.
void writeNoiseTexture(const TextureLibraryState& library);
// The whole file when it holds at least `minimum` bytes and they all arrive, else empty.
std::vector<uint8_t> readTextureFile(HostFilePath file, size_t minimum);

}  // namespace mottlex
