#include "mottlex/raster/PngDeflate.h"

#include <zlib.h>

#include <cstdint>
#include <cstdlib>

namespace mottlex {

namespace {

// A whole zlib stream (header, deflate data, Adler-32) into a buffer the PNG coder frees.
unsigned systemZlib(unsigned char** out, size_t* outSize, const unsigned char* in, size_t inSize,
                    const LodePNGCompressSettings* settings) {
  // The level and the strategy travel in the context pointer's value (level x 16 + strategy).
  const auto packed = static_cast<int>(reinterpret_cast<intptr_t>(settings->custom_context));
  if (static_cast<size_t>(static_cast<uInt>(inSize)) != inSize) return 1;
  z_stream z{};
  if (deflateInit2(&z, packed / 16, Z_DEFLATED, 15, 8, packed % 16) != Z_OK) return 1;
  const uLong bound = deflateBound(&z, static_cast<uLong>(inSize));
  auto* buffer = static_cast<unsigned char*>(std::malloc(bound));
  if (buffer == nullptr) {
    deflateEnd(&z);
    return 1;
  }
  z.next_in = const_cast<Bytef*>(in);
  z.avail_in = static_cast<uInt>(inSize);
  z.next_out = buffer;
  z.avail_out = static_cast<uInt>(bound);
  const int result = deflate(&z, Z_FINISH);
  const size_t written = z.total_out;
  deflateEnd(&z);
  if (result != Z_STREAM_END) {
    std::free(buffer);
    return 1;
  }
  std::free(*out);
  *out = buffer;
  *outSize = written;
  return 0;
}

}  // namespace

void useSystemDeflate(LodePNGCompressSettings& settings, int level, int strategy) {
  settings.custom_zlib = systemZlib;
  // Nothing is pointed at: the value itself is the setting.
  settings.custom_context =
      reinterpret_cast<const void*>(static_cast<intptr_t>(level * 16 + strategy));
}

void useFastTextureEncoding(LodePNGEncoderSettings& encoder) {
  encoder.filter_strategy = LFS_ONE;
  useSystemDeflate(encoder.zlibsettings);
}

}  // namespace mottlex
