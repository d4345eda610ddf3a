// The library's texture images: PNG files read through LodePNG (header only or decoded to
// 8-bit grey-and-alpha or RGBA), the digest of their pixels, the three text chunks that
// carry a texture's settings ("repeating", "blendmode", "category") and the noise texture.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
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
// of its name in the Textures folder. A failure (false) leaves the file as it was.
bool rewriteTexturePngMetadata(const TextureLibraryEntry& entry, bool toOwnPath);
// Writes the noise texture under its reserved name into the Textures folder.
void writeNoiseTexture(const TextureLibraryState& library);
// The sample textures written on first use: resource ids and file names.
struct SampleTexture {
  int32_t resource;
  const char16_t* name;
};
inline constexpr SampleTexture kSampleTextures[] = {
    {1300, u"Chip Board"},    {1301, u"Deep Scratches"}, {1302, u"Etch-a-Scratch"},
    {1303, u"Fine Speckles"}, {1304, u"Highlight"},      {1305, u"Shadow"},
    {1306, u"Weathered Wood"}};
// Gives the bytes of a resource of the module; false when it cannot be had.
using SampleResourceLoader = std::function<bool(int32_t id, const uint8_t*& bytes, uint32_t& size)>;
// Writes each sample whose file is not in the Textures folder, its resource's bytes
// unchanged; an existing file is never replaced and a resource that does not load is
// passed over. True only when all seven were handled (false without the folder, or when a
// file could not be written, which ends the run there).
bool writeSampleTextures(const SampleResourceLoader& load);
// The whole file when it holds at least `minimum` bytes and they all arrive, else empty.
std::vector<uint8_t> readTextureFile(HostFilePath file, size_t minimum);

}  // namespace mottlex
