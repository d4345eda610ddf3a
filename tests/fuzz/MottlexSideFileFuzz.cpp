// Mottlex's texture side-file reader fed any bytes: a read that succeeds gives a
// terminated category, and writing what was read gives a version 3 file that reads back
// to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "mottlex/library/TextureMetadata.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mottlex::TextureMetadata m;
  if (!mottlex::decodeTextureMetadata(data, size, m)) return 0;
  if (m.category[mottlex::kCategoryUnits - 1] != 0) std::abort();
  const std::vector<uint8_t> written = mottlex::encodeTextureMetadata(m);
  if (written.size() != mottlex::kMetadataBytes) std::abort();
  mottlex::TextureMetadata again;
  if (!mottlex::decodeTextureMetadata(written.data(), written.size(), again)) std::abort();
  if (mottlex::encodeTextureMetadata(again) != written) std::abort();
  return 0;
}
