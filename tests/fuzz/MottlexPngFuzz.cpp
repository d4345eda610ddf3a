// Mottlex's texture PNG reading fed any bytes: a header that reads gives the size the
// decode gives, the decoded pixels fit that size and their digest, and a rewrite of the
// settings decodes again to the same pixels with the settings read back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "mottlex/library/TexturePng.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mottlex::TextureLibraryEntry header;
  const bool inspected = mottlex::inspectTexturePngBytes(data, size, header);
  mottlex::TextureLibraryEntry entry;
  std::vector<uint8_t> pixels;
  if (!mottlex::decodeTexturePng(data, size, entry, true, pixels)) return 0;
  if (!inspected || header.width != entry.width || header.height != entry.height ||
      header.grey != entry.grey)
    std::abort();
  if (pixels.size() != size_t{entry.width} * entry.height * (entry.grey ? 2 : 4)) std::abort();
  if (entry.digest != mottlex::sha1Digest(pixels.data(), pixels.size())) std::abort();
  if (entry.blendMode < 0 || entry.blendMode > mottlex::kLastBlendMode) std::abort();
  if (entry.category[mottlex::kCategoryUnits - 1] != 0) std::abort();
  entry.repeating = !entry.repeating;
  entry.blendMode = 16 - entry.blendMode;
  const std::vector<uint8_t> rewritten =
      mottlex::rewrittenTexturePng(std::vector<uint8_t>(data, data + size), entry);
  if (rewritten.empty()) return 0;
  mottlex::TextureLibraryEntry again;
  std::vector<uint8_t> pixelsAgain;
  if (!mottlex::decodeTexturePng(rewritten.data(), rewritten.size(), again, true, pixelsAgain) ||
      pixelsAgain != pixels || again.blendMode != entry.blendMode)
    std::abort();
  return 0;
}
