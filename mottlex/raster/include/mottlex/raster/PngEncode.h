// The library's PNG writer for imported and converted textures: 8-bit samples, every row
// filtered by its left neighbour (Sub), the filtered bytes of each block of rows coded by
// Huffman codes of that block's own byte counts (no matches searched: textures are noisy and
// barely repeat) or stored where that is no larger, Adler-32 and the chunks' CRCs by
// libdeflate's checksums (several times zlib's speed). The files are ordinary PNGs any
// decoder reads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace mottlex {

// A text chunk written after the image data: tEXt, or iTXt (text not compressed, no
// language, the keyword as the translated keyword) when `international` is set.
struct PngTextChunk {
  std::string keyword;
  std::string text;  // Latin-1 for tEXt, UTF-8 for iTXt
  bool international = false;
};

// The PNG file of `pixels`: `channels` bytes a pixel (1 grey, 2 grey and alpha, 3 RGB,
// 4 RGBA), rows from the top without padding. Empty for a zero or too large size, a channel
// count out of range, or a keyword the format refuses (empty, over 79 bytes, holding a
// zero byte) or a tEXt text holding a zero byte.
std::vector<uint8_t> encodePngFast(const uint8_t* pixels, uint32_t width, uint32_t height,
                                   unsigned channels, const std::vector<PngTextChunk>& texts = {});

}  // namespace mottlex
