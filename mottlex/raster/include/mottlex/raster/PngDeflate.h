// The PNG files the conversion writes through the PNG coder: each row filtered by its left
// neighbour (Sub) and compressed by the system's zlib in runs (Z_RLE, level 1) rather than
// by the PNG coder's own deflate after trying five filters a row, which is five times slower
// on large textures for files about 2 % larger on photographic ones (the import writes its
// files with PngEncode.h, faster still). And PNG files decoded through the system's zlib.
#pragma once

#include <lodepng.h>

#include <cstddef>
#include <cstdint>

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

// The settings inflate through the system's zlib (Adler-32 checked as before) instead of the
// PNG coder's own inflate; the output is the same bytes. `expectedSize`, when known, is the
// size of the inflated data and saves the buffer's regrowth; the settings' max_output_size
// still bounds the output.
void useSystemInflate(LodePNGDecompressSettings& settings, size_t expectedSize = 0);

// True when every chunk up to and including IEND of the PNG file carries a CRC that matches
// its type and data, computed by the system's zlib; a chunk cut short by the end of the data
// is left to the PNG decoder to refuse. With this checked, the decoder may skip its own CRCs.
bool pngChunkCrcsMatch(const uint8_t* png, size_t size);

// Decodes a PNG file into 8-bit `type` pixels as lodepng_decode_memory does, through the
// system's zlib for the inflate and the CRCs; the same pixels and the same refusals.
unsigned decodePngFast(unsigned char** out, unsigned* width, unsigned* height, const uint8_t* png,
                       size_t size, LodePNGColorType type);
// The same into the pixel form of `state.info_raw`, leaving in `state.info_png` what the
// decoding read: the header and the text chunks among others.
unsigned decodePngFast(unsigned char** out, unsigned* width, unsigned* height, const uint8_t* png,
                       size_t size, LodePNGState& state);

// The text chunks of a PNG file (tEXt, zTXt, iTXt, in the file's order) into `state.info_png`
// as the PNG coder's decoding reads them, without decoding the pixels; `state` has read the
// header (lodepng_inspect) and holds no text yet. The chunks are walked up to IEND; a chunk
// that runs past the end, or a missing IEND, gives the coder's error 30, a text chunk it
// refuses its own error. The CRCs are not looked at (pngChunkCrcsMatch).
unsigned readPngTextChunks(LodePNGState& state, const uint8_t* png, size_t size);

}  // namespace mottlex
