// Texture PNGs in memory: decoded through LodePNG to 8-bit grey-and-alpha or RGBA, the
// digest of their pixels, their settings chunks read and rewritten, the noise texture.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "mottlex/library/TextureLibrary.h"

namespace mottlex {

inline constexpr size_t kSmallestPng = 33;  // signature and header chunk
inline constexpr int32_t kLastBlendMode = 16;

// SHA-1 of the bytes.
TextureDigest sha1Digest(const uint8_t* bytes, size_t size);

// The header of PNG bytes: width, height and whether the pixels are grey.
bool inspectTexturePngBytes(const uint8_t* png, size_t size, TextureLibraryEntry& entry);
// Decodes PNG bytes into `pixels`, two bytes a pixel when grey, else four; sets the size
// and the grey flag, with `readMetadata` also the digest and the chunks' settings.
bool decodeTexturePng(const uint8_t* png, size_t size, TextureLibraryEntry& entry,
                      bool readMetadata, std::vector<uint8_t>& pixels);
// The settings of the text chunks of PNG bytes into the entry (see loadTextureImage), read
// without decoding the pixels; none from a file whose CRCs or chunks the PNG coder refuses.
void readTextureChunks(const uint8_t* png, size_t size, TextureLibraryEntry& entry);
// The PNG bytes rewritten with the entry's current settings (see rewriteTexturePngMetadata), empty
// when the input does not decode.
std::vector<uint8_t> rewrittenTexturePng(const std::vector<uint8_t>& png,
                                         const TextureLibraryEntry& entry);
// The noise texture's PNG: 8-bit grey, repeating, in the category "Noise"; empty when it
// could not be encoded.
std::vector<uint8_t> noiseTexturePng();

}  // namespace mottlex
