// The library's texture images: PNG files read through LodePNG (header only or decoded to
// 8-bit grey-and-alpha or RGBA), the digest of their pixels, the three text chunks that
// carry a texture's settings ("repeating", "blendmode", "category") and the noise texture.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "host/HostTypes.h"
#include "mottlex/library/TextureLibrary.h"

namespace mottlex {

inline constexpr size_t kSmallestPng = 33;  // signature and header chunk
inline constexpr int32_t kLastBlendMode = 16;

// SHA-1 of the bytes.
TextureDigest sha1Digest(const uint8_t* bytes, size_t size);

// Reads the entry file's header: width, height and whether the pixels are grey.
bool inspectTexturePng(TextureLibraryEntry& entry);
// Decodes `file` into `pixels` (or the entry's pixel cache when `keepInEntry`), two bytes
// a pixel when grey, else four; sets the size and the grey flag. With `readMetadata` also
// the digest and the settings of the text chunks.
bool loadTextureImage(HostFilePath file, TextureLibraryEntry& entry, bool readMetadata,
                      bool keepInEntry, std::vector<uint8_t>& pixels);
// The settings of the text chunks of decoded PNG bytes into the entry (see loadTextureImage).
void readTextureChunks(const uint8_t* png, size_t size, TextureLibraryEntry& entry);
// Writes the entry's current repeating, blend mode and category into its PNG, keeping the
// colour type, bit depth and other chunks; to the entry's own file, or else to the file
// of its name in the Textures folder. A failure leaves the file as it was.
void rewriteTexturePngMetadata(const TextureLibraryEntry& entry, bool toOwnPath);
// The PNG bytes of that rewrite, empty when the input does not decode.
std::vector<uint8_t> rewrittenTexturePng(const std::vector<uint8_t>& png,
                                         const TextureLibraryEntry& entry);
// Writes the noise texture under its reserved name into the Textures folder.
void writeNoiseTexture(const TextureLibraryState& library);
// The whole file when it holds at least `minimum` bytes and they all arrive, else empty.
std::vector<uint8_t> readTextureFile(HostFilePath file, size_t minimum);

}  // namespace mottlex
