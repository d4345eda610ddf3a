/*
 * Converts between PNG bytes, 8-bit pixels and the settings kept in text chunks. Reading ranges
 * from a look at the header to a full decode, which can also give the digest and take the settings
 * from the same coder state. Rewriting decodes a PNG without colour conversion, replaces its texts
 * and encodes it again in its own colour mode. Plain text chunks carry repeating and the blend
 * mode, and an international one the category; the writers use the same keys that
 * applyTextureChunks looks for.
 */
#include "mottlex/library/TexturePng.h"

#include <windows.h>

#include <lodepng.h>
#include <openssl/evp.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "QXDM/WideText.h"
#include "mottlex/library/NoiseTexture.h"
#include "mottlex/raster/PngDeflate.h"
#include "plugin_base/TextHelpers.h"

namespace mottlex {

namespace {

// Pairs init with cleanup on every return path. Copying is ruled out because two copies would free
// the same lists.
struct PngState {
  LodePNGState s;
  PngState() { lodepng_state_init(&s); }
  ~PngState() { lodepng_state_cleanup(&s); }
  PngState(const PngState&) = delete;
  PngState& operator=(const PngState&) = delete;
};

// LodePNG allocates the encoded bytes with malloc by default, so free releases them; on null it
// does nothing.
struct PngBuffer {
  unsigned char* bytes = nullptr;
  size_t size = 0;
  ~PngBuffer() { std::free(bytes); }
};

// The length -1 makes the count include the terminator: "Moss" gives 5 units, and the last resize
// leaves 4.
std::u16string fromUTF8(const char* text) {
  const int units = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
  if (units <= 0) return {};
  std::u16string out(static_cast<size_t>(units), u'\0');
  MultiByteToWideChar(CP_UTF8, 0, text, -1, QXDM::wide(out.data()), units);
  out.resize(static_cast<size_t>(units - 1));
  return out;
}

std::string toUTF8(const char16_t* text) {
  const int bytes =
      WideCharToMultiByte(CP_UTF8, 0, QXDM::wide(text), -1, nullptr, 0, nullptr, nullptr);
  if (bytes <= 0) return {};
  std::string out(static_cast<size_t>(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, QXDM::wide(text), -1, out.data(), bytes, nullptr, nullptr);
  out.resize(static_cast<size_t>(bytes - 1));
  return out;
}

// "-3" and text without a number give 0, and a value past kLastBlendMode becomes kLastBlendMode.
// Numbers too long for strtol come back as its extremes and fall under the same limits.
int32_t blendModeOf(const char* text) {
  errno = 0;
  const long value = std::strtol(text, nullptr, 10);
  if (value < 0) return 0;
  return value > kLastBlendMode ? kLastBlendMode : static_cast<int32_t>(value);
}

// The settings of the text chunks the PNG coder read into `info`.
void applyTextureChunks(const LodePNGInfo& info, TextureLibraryEntry& entry) {
  // The first chunk with the key decides. A value other than "true", or no such chunk, leaves the
  // entry's setting as it was.
  for (size_t i = 0; i < info.text_num; ++i)
    if (std::strcmp(info.text_keys[i], "repeating") == 0) {
      if (std::strcmp(info.text_strings[i], "true") == 0)
        entry.repeatingStored = entry.repeating = true;
      break;
    }
  for (size_t i = 0; i < info.text_num; ++i)
    if (std::strcmp(info.text_keys[i], "blendmode") == 0) {
      entry.blendModeStored = entry.blendMode = blendModeOf(info.text_strings[i]);
      break;
    }
  for (size_t i = 0; i < info.itext_num; ++i)
    if (std::strcmp(info.itext_keys[i], "category") == 0) {
      // Cleared first, so a short name leaves no end of a longer one behind it.
      entry.categoryStored.fill(0);
      pluginbase::copyUTF16(fromUTF8(info.itext_strings[i]).c_str(), entry.categoryStored.data(),
                            kCategoryUnits - 1);
      break;
    }
  // This runs without a category chunk too: the current category then returns to the stored one.
  entry.category = entry.categoryStored;
  entry.category[kCategoryUnits - 1] = 0;
}

}  // namespace

TextureDigest sha1Digest(const uint8_t* bytes, size_t size) {
  TextureDigest digest{};
  unsigned int length = 0;
  EVP_Digest(bytes, size, digest.data(), &length, EVP_sha1(), nullptr);
  return digest;
}

void readTextureChunks(const uint8_t* png, size_t size, TextureLibraryEntry& entry) {
  // Only the chunks are walked; the pixels are left alone. A file the PNG coder would refuse
  // for its CRCs or its chunk structure gives no settings.
  PngState state;
  unsigned w = 0, h = 0;
  // The entry is touched only after all three steps succeed, so a refused file leaves its settings
  // unchanged.
  if (lodepng_inspect(&w, &h, &state.s, png, size) != 0 || !pngChunkCrcsMatch(png, size) ||
      readPngTextChunks(state.s, png, size) != 0)
    return;
  applyTextureChunks(state.s.info_png, entry);
}

// Looks at the header only, so a file that passes can still fail to decode. A palette image counts
// as colour, even if its colours are grey.
bool inspectTexturePngBytes(const uint8_t* png, size_t size, TextureLibraryEntry& entry) {
  if (size < kSmallestPng) return false;
  PngState state;
  unsigned w = 0, h = 0;
  if (lodepng_inspect(&w, &h, &state.s, png, size) != 0) return false;
  const LodePNGColorType type = state.s.info_png.color.colortype;
  entry.width = w;
  entry.height = h;
  entry.grey = type == LCT_GREY || type == LCT_GREY_ALPHA;
  return true;
}

bool decodeTexturePng(const uint8_t* png, size_t size, TextureLibraryEntry& entry,
                      bool readMetadata, std::vector<uint8_t>& pixels) {
  if (size < kSmallestPng) return false;
  PngState state;
  unsigned w = 0, h = 0;
  if (lodepng_inspect(&w, &h, &state.s, png, size) != 0) return false;
  const LodePNGColorType type = state.s.info_png.color.colortype;
  const bool grey = type == LCT_GREY || type == LCT_GREY_ALPHA;
  // Both grey types come out as grey and alpha, the others as RGBA: 64 x 64 pixels give 8192 or
  // 16384 bytes.
  state.s.info_raw.colortype = grey ? LCT_GREY_ALPHA : LCT_RGBA;
  state.s.info_raw.bitdepth = 8;
  unsigned char* decoded = nullptr;
  // The decoding reads the text chunks too: the settings come from its state.
  const unsigned error = decodePngFast(&decoded, &w, &h, png, size, state.s);
  // Owned before the error test, so the buffer is freed on the failure path too.
  std::unique_ptr<unsigned char, decltype(&std::free)> owned(decoded, &std::free);
  if (error || !decoded) return false;
  // size_t{w} makes the multiplication run in size_t: 40000 x 40000 x 4 is more than 32 bits hold.
  pixels.assign(decoded, decoded + size_t{w} * h * (grey ? 2 : 4));
  entry.width = w;
  entry.height = h;
  entry.grey = grey;
  if (readMetadata) {
    // Taken over the decoded pixels, not the file, so a change of text chunks alone does not
    // change the digest.
    entry.digest = sha1Digest(pixels.data(), pixels.size());
    applyTextureChunks(state.s.info_png, entry);
  }
  return true;
}

std::vector<uint8_t> rewrittenTexturePng(const std::vector<uint8_t>& png,
                                         const TextureLibraryEntry& entry) {
  PngState state;
  // Without conversion the pixels keep the file's own depth and colour type. Unknown chunks are
  // remembered so that the encoder can write them back.
  state.s.decoder.color_convert = 0;
  state.s.decoder.read_text_chunks = 1;
  state.s.decoder.remember_unknown_chunks = 1;
  unsigned w = 0, h = 0;
  unsigned char* decoded = nullptr;
  const unsigned error = lodepng_decode(&decoded, &w, &h, &state.s, png.data(), png.size());
  std::unique_ptr<unsigned char, decltype(&std::free)> image(decoded, &std::free);
  if (error || !decoded) return {};

  const std::string repeating = entry.repeating ? "true" : "false";
  char blend[16];
  std::snprintf(blend, sizeof blend, "%d", entry.blendMode);
  const std::string category = toUTF8(entry.category.data());

  LodePNGInfo& info = state.s.info_png;
  std::vector<std::pair<std::string, std::string>> texts;
  bool hasRepeating = false, hasBlend = false;
  // Texts with other keys pass through in their order. A key that occurs twice gets the new value
  // in both places.
  for (size_t i = 0; i < info.text_num; ++i) {
    std::string key = info.text_keys[i], value = info.text_strings[i];
    if (key == "repeating") hasRepeating = true, value = repeating;
    if (key == "blendmode") hasBlend = true, value = blend;
    texts.emplace_back(std::move(key), std::move(value));
  }
  // A missing "repeating" chunk is added only for true; false is written only over an existing
  // one.
  if (!hasRepeating && entry.repeating) texts.emplace_back("repeating", "true");
  if (!hasBlend) texts.emplace_back("blendmode", blend);
  struct IText {
    std::string key, lang, translated, text;
  };
  std::vector<IText> itexts;
  bool hasCategory = false;
  for (size_t i = 0; i < info.itext_num; ++i) {
    IText t{info.itext_keys[i], info.itext_langtags[i], info.itext_transkeys[i],
            info.itext_strings[i]};
    if (t.key == "category") hasCategory = true, t.text = category;
    itexts.push_back(std::move(t));
  }
  // An empty category adds no chunk, but it does blank an existing one.
  if (!hasCategory && !category.empty()) itexts.push_back({"category", "", "category", category});
  // This LodePNG frees the lists without forgetting them; forget them here, or the next
  // add would grow a freed list.
  lodepng_clear_text(&info);
  info.text_num = 0;
  info.text_keys = info.text_strings = nullptr;
  lodepng_clear_itext(&info);
  info.itext_num = 0;
  info.itext_keys = info.itext_langtags = info.itext_transkeys = info.itext_strings = nullptr;
  for (const auto& [key, value] : texts)
    if (lodepng_add_text(&info, key.c_str(), value.c_str())) return {};
  for (const IText& t : itexts)
    if (lodepng_add_itext(&info, t.key.c_str(), t.lang.c_str(), t.translated.c_str(),
                          t.text.c_str()))
      return {};

  // The pixels stay in the file's own colour mode.
  if (lodepng_color_mode_copy(&state.s.info_raw, &info.color)) return {};
  // Otherwise the encoder could pick another colour type for the output.
  state.s.encoder.auto_convert = 0;
  state.s.encoder.text_compression = 0;
  PngBuffer out;
  if (lodepng_encode(&out.bytes, &out.size, image.get(), w, h, &state.s) || out.size == 0)
    return {};
  return std::vector<uint8_t>(out.bytes, out.bytes + out.size);
}

std::vector<uint8_t> noiseTexturePng() {
  const std::vector<uint8_t> pixels = noiseTexturePixels();
  PngState state;
  // The raw and file modes are the same, one grey byte per pixel, so the noise bytes go in
  // unconverted.
  state.s.info_raw.colortype = LCT_GREY;
  state.s.info_raw.bitdepth = 8;
  state.s.info_png.color.colortype = LCT_GREY;
  state.s.info_png.color.bitdepth = 8;
  state.s.encoder.auto_convert = 0;
  state.s.encoder.text_compression = 0;
  if (lodepng_add_text(&state.s.info_png, "repeating", "true") ||
      lodepng_add_itext(&state.s.info_png, "category", "", "category", "Noise"))
    return {};
  PngBuffer out;
  if (lodepng_encode(&out.bytes, &out.size, pixels.data(), kNoiseSide, kNoiseSide, &state.s) ||
      out.size == 0)
    return {};
  return std::vector<uint8_t>(out.bytes, out.bytes + out.size);
}

}  // namespace mottlex
