/*
 * Routes the PNG coder's compression and decompression through zlib by callbacks placed in its
 * settings, and walks a PNG's chunks directly to check CRCs or read texts. Each callback gets its
 * tuning value packed into the context pointer itself, so no memory has to outlive the settings.
 * Decoding keeps a fixed order: the header is inspected, the CRCs are checked, the inflated size
 * is worked out from the header, and then the coder decodes with its own CRC check off.
 */
#include "mottlex/raster/PngDeflate.h"

#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace mottlex {

namespace {

// A whole zlib stream (header, deflate data, Adler-32) into a buffer the PNG coder frees.
unsigned systemZlib(unsigned char** out, size_t* outSize, const unsigned char* in, size_t inSize,
                    const LodePNGCompressSettings* settings) {
  // The level and the strategy travel in the context pointer's value (level x 16 + strategy).
  const auto packed = static_cast<int>(reinterpret_cast<intptr_t>(settings->custom_context));
  if (static_cast<size_t>(static_cast<uInt>(inSize)) != inSize) return 1;
  z_stream z{};
  // Level 1 with strategy 3 arrives as 19: 19 / 16 gives 1 and 19 % 16 gives 3.
  if (deflateInit2(&z, packed / 16, Z_DEFLATED, 15, 8, packed % 16) != Z_OK) return 1;
  // The bound depends on the settings just made, so it is asked for after the init; with that much
  // room one Z_FINISH call can complete the stream.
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
  // Only a complete stream replaces the caller's buffer; on failure *out and *outSize stay as they
  // were.
  std::free(*out);
  *out = buffer;
  *outSize = written;
  return 0;
}

// A whole zlib stream inflated into a buffer the PNG coder frees; the context's value is the
// expected size (0: unknown).
unsigned systemInflate(unsigned char** out, size_t* outSize, const unsigned char* in, size_t inSize,
                       const LodePNGDecompressSettings* settings) {
  if (static_cast<size_t>(static_cast<uInt>(inSize)) != inSize) return 1;
  const size_t limit = settings->max_output_size;
  size_t capacity = static_cast<size_t>(reinterpret_cast<uintptr_t>(settings->custom_context));
  if (capacity == 0) capacity = inSize * 4 + 64;
  // One byte above the limit is enough to detect excess: with a limit of 100 and a guess of 400
  // the buffer gets 101 bytes, and filling it shows that the output is too large.
  if (limit != 0 && capacity > limit) capacity = limit + 1;
  z_stream z{};
  if (inflateInit(&z) != Z_OK) return 1;
  auto* buffer = static_cast<unsigned char*>(std::malloc(capacity));
  if (buffer == nullptr) {
    inflateEnd(&z);
    return 1;
  }
  z.next_in = const_cast<Bytef*>(in);
  z.avail_in = static_cast<uInt>(inSize);
  size_t written = 0;
  int result = Z_OK;
  while (true) {
    if (written == capacity) {
      if (limit != 0 && written > limit) break;
      // Exactly full may still be the end: one byte of room tells the two apart.
      const size_t grown = capacity < 65536 ? 131072 : capacity * 2;
      // A separate pointer keeps the old block reachable when realloc fails; result is then still
      // Z_OK, so the check after the loop frees it and reports failure.
      auto* larger = static_cast<unsigned char*>(std::realloc(buffer, grown));
      if (larger == nullptr) break;
      buffer = larger;
      capacity = grown;
    }
    const size_t room = capacity - written;
    // avail_out is a uInt, so a larger room is offered in steps of at most 1 GiB.
    const auto step = static_cast<uInt>(room > 0x40000000u ? 0x40000000u : room);
    z.next_out = buffer + written;
    z.avail_out = step;
    result = inflate(&z, Z_NO_FLUSH);
    written += step - z.avail_out;
    if (result != Z_OK) break;
    if (z.avail_out != 0 && z.avail_in == 0) break;  // the data ended before the stream did
  }
  inflateEnd(&z);
  if (result != Z_STREAM_END || (limit != 0 && written > limit)) {
    std::free(buffer);
    return 1;
  }
  std::free(*out);
  *out = buffer;
  *outSize = written;
  return 0;
}

uint32_t bigEndian32(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

}  // namespace

void useSystemInflate(LodePNGDecompressSettings& settings, size_t expectedSize) {
  settings.custom_zlib = systemInflate;
  settings.custom_context = reinterpret_cast<const void*>(static_cast<uintptr_t>(expectedSize));
}

bool pngChunkCrcsMatch(const uint8_t* png, size_t size) {
  size_t at = 8;
  while (at + 12 <= size) {
    const uint32_t length = bigEndian32(png + at);
    if (length > size - at - 12) return true;  // cut short: the decoder's own refusal
    // For a 13-byte IHDR at offset 8 the CRC covers 17 bytes from offset 12 and is stored at 29;
    // the next chunk starts at 33.
    const uLong crc = crc32(crc32(0, nullptr, 0), png + at + 4, static_cast<uInt>(length) + 4);
    if (crc != bigEndian32(png + at + 8 + length)) return false;
    const bool end = std::memcmp(png + at + 4, "IEND", 4) == 0;
    at += size_t{length} + 12;
    if (end) break;
  }
  return true;
}

unsigned decodePngFast(unsigned char** out, unsigned* width, unsigned* height, const uint8_t* png,
                       size_t size, LodePNGColorType type) {
  LodePNGState state;
  lodepng_state_init(&state);
  state.info_raw.colortype = type;
  state.info_raw.bitdepth = 8;
  const unsigned error = decodePngFast(out, width, height, png, size, state);
  lodepng_state_cleanup(&state);
  return error;
}

unsigned decodePngFast(unsigned char** out, unsigned* width, unsigned* height, const uint8_t* png,
                       size_t size, LodePNGState& state) {
  *out = nullptr;
  unsigned error = lodepng_inspect(width, height, &state, png, size);
  if (error == 0 && !pngChunkCrcsMatch(png, size)) error = 57;  // the decoder's CRC error
  if (error != 0) return error;
  // Non-interlaced scanlines: a filter byte and the packed samples of each row.
  const LodePNGColorMode& c = state.info_png.color;
  const size_t rowBytes = (size_t{*width} * lodepng_get_bpp(&c) + 7) / 8;
  // A 100 x 50 RGB image of 8 bits gives 50 x 301 = 15050. Interlaced files hold several passes
  // with their own filter bytes, so their size is left unknown (0).
  const size_t expected =
      state.info_png.interlace_method == 0 && *height < 0x40000000u && rowBytes < 0x40000000u
          ? size_t{*height} * (rowBytes + 1)
          : 0;
  useSystemInflate(state.decoder.zlibsettings, expected);
  // Relies on the CRC check above having passed; this and the inflate settings stay in the
  // caller's state afterwards.
  state.decoder.ignore_crc = 1;
  return lodepng_decode(out, width, height, &state, png, size);
}

unsigned readPngTextChunks(LodePNGState& state, const uint8_t* png, size_t size) {
  size_t at = 8;
  while (true) {
    // Testing at > size first keeps the subtraction from wrapping, as in a 5-byte file where at is
    // already 8.
    if (at > size || size - at < 12) return 30;
    const uint32_t length = bigEndian32(png + at);
    if (length > size - at - 12) return 30;
    const uint8_t* type = png + at + 4;
    if (std::memcmp(type, "IEND", 4) == 0) return 0;
    if (std::memcmp(type, "tEXt", 4) == 0 || std::memcmp(type, "zTXt", 4) == 0 ||
        std::memcmp(type, "iTXt", 4) == 0) {
      // Texts read before a refused chunk stay in the state.
      const unsigned error = lodepng_inspect_chunk(&state, at, png, size);
      if (error != 0) return error;
    }
    at += size_t{length} + 12;
  }
}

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
