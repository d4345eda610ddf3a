// The PNG files the import and the conversion write: each row filtered by its left
// neighbour (Sub) and compressed by the system's zlib in runs (Z_RLE, level 1) rather than
// by the PNG coder's own deflate after trying five filters a row, which is five times slower
// on large textures for files about 2 % larger on photographic ones.
#pragma once

#include <lodepng.h>

namespace mottlex {

// The compression level used for the library's PNG files (zlib's 1 to 9).
inline constexpr int kPngDeflateLevel = 1;

// zlib's strategies: 0 default, 2 Huffman codes only, 3 runs only (Z_HUFFMAN_ONLY, Z_RLE).
inline constexpr int kPngDeflateStrategy = 3;

// The settings compress through zlib at `level` with `strategy`; the files stay ordinary
// PNGs.
void useSystemDeflate(LodePNGCompressSettings& settings, int level = kPngDeflateLevel,
                      int strategy = kPngDeflateStrategy);

// The encoder filters every row with Sub and compresses through useSystemDeflate.
void useFastTextureEncoding(LodePNGEncoderSettings& encoder);

}  // namespace mottlex
