/*
 * Turns a texture's settings, digest and two thumbnails into the bytes of a side file and back.
 * The layout is a 14-byte head, two thumbnails of kThumbnailBytes each, then a tail with the
 * digest, category and blend mode. Because the tail starts at a fixed offset, the settings can be
 * had without the thumbnails by reading head and tail alone. The decoders fill their output as
 * they go, so after false it may be partly changed and must not be used.
 */
#include "mottlex/library/TextureMetadata.h"

#include "mottlex/library/TextureFiles.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <system_error>

namespace mottlex {

namespace {

void put16(std::vector<uint8_t>& out, int32_t v) {
  out.push_back(static_cast<uint8_t>(v & 0xFF));
  out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}
// Lowest byte first: 0x01020304 is written as 04 03 02 01.
void put32(std::vector<uint8_t>& out, int32_t v) {
  const uint32_t u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>((u >> (8 * i)) & 0xFF));
}

// Reads little-endian fields from the bytes while they last.
struct Reader {
  const uint8_t* p;
  size_t left;
  // Takes all n bytes or none, so a failed read leaves the position where it was.
  bool take(void* out, size_t n) {
    if (left < n) return false;
    std::memcpy(out, p, n);
    p += n;
    left -= n;
    return true;
  }
  bool int16(int16_t& v) {
    uint8_t b[2];
    if (!take(b, 2)) return false;
    // The bytes FF FF give 65535 and, as a signed value, -1.
    v = static_cast<int16_t>(static_cast<uint16_t>(b[0] | (b[1] << 8)));
    return true;
  }
  bool int32(int32_t& v) {
    uint8_t b[4];
    if (!take(b, 4)) return false;
    v = static_cast<int32_t>(static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) |
                             (static_cast<uint32_t>(b[2]) << 16) |
                             (static_cast<uint32_t>(b[3]) << 24));
    return true;
  }
};

}  // namespace

std::vector<uint8_t> encodeTextureMetadata(const TextureMetadata& m) {
  std::vector<uint8_t> out;
  out.reserve(kMetadataBytes);
  put16(out, kMetadataVersion);
  put16(out, m.repeating ? 1 : 0);
  put16(out, m.favourite ? 1 : 0);
  put32(out, m.cropX);
  put32(out, m.cropY);
  out.insert(out.end(), m.fitThumbnail.begin(), m.fitThumbnail.end());
  // The resize pads a short or absent thumbnail with zeros and cuts a long one, so what follows
  // starts where the decoder expects it. 14 is the head: three 16-bit fields and two 32-bit ones.
  out.resize(14 + kThumbnailBytes, 0);
  out.insert(out.end(), m.cropThumbnail.begin(), m.cropThumbnail.end());
  out.resize(14 + 2 * kThumbnailBytes, 0);
  out.insert(out.end(), m.digest.begin(), m.digest.end());
  // decodeTail reads this field and drops it, yet it has to stay, or the category would shift by
  // two bytes.
  put16(out, 1);
  for (size_t i = 0; i < kCategoryUnits; ++i)
    put16(out, i + 1 < kCategoryUnits ? m.category[i] : 0);
  put16(out, static_cast<int16_t>(m.blendMode));
  return out;
}

namespace {

// The fields before the thumbnails; answers the file's version through `version`.
bool decodeHead(Reader& r, TextureMetadata& m, int16_t& version) {
  int16_t flag = 0;
  if (!r.int16(version)) return false;
  // Only the layouts this module wrote (1 to 3): any other number is damage, and the
  // image gives the fields again.
  if (version < kOldestMetadataVersion || version > kMetadataVersion) return false;
  if (!r.int16(flag)) return false;
  m.repeating = flag != 0;
  if (!r.int16(flag)) return false;
  m.favourite = flag != 0;
  return r.int32(m.cropX) && r.int32(m.cropY);
}

// The fields after the thumbnails.
bool decodeTail(Reader& r, TextureMetadata& m, int16_t version) {
  if (!r.take(m.digest.data(), m.digest.size())) return false;
  int16_t unused = 0;
  if (!r.int16(unused)) return false;
  for (char16_t& unit : m.category) {
    int16_t u = 0;
    if (!r.int16(u)) return false;
    unit = static_cast<char16_t>(static_cast<uint16_t>(u));
  }
  // The stored units need no terminator: the last one is forced to 0.
  m.category[kCategoryUnits - 1] = 0;
  // Version 1 ends before the blend mode, and the caller's value stays. A stored value beyond the
  // limits moves to the nearer one.
  if (version > 1) {
    int16_t blend = 0;
    if (!r.int16(blend)) return false;
    m.blendMode = std::clamp<int32_t>(blend, kLowestBlendMode, kHighestBlendMode);
  }
  return true;
}

// Both offsets must agree with what encodeTextureMetadata writes, or the partial read would take
// thumbnail bytes for settings.
constexpr size_t kHeadBytes = 14;
constexpr size_t kTailOffset = kHeadBytes + 2 * kThumbnailBytes;

}  // namespace

bool decodeTextureMetadata(const uint8_t* bytes, size_t size, TextureMetadata& m) {
  // A null pointer becomes an empty reader, so the first field fails to read.
  Reader r{bytes, bytes == nullptr ? 0 : size};
  int16_t version = 0;
  if (!decodeHead(r, m, version)) return false;
  m.fitThumbnail.resize(kThumbnailBytes);
  m.cropThumbnail.resize(kThumbnailBytes);
  if (!r.take(m.fitThumbnail.data(), kThumbnailBytes)) return false;
  if (!r.take(m.cropThumbnail.data(), kThumbnailBytes)) return false;
  return decodeTail(r, m, version);
}

bool readTextureMetadataFileWithoutThumbnails(const std::filesystem::path& path,
                                              TextureMetadata& m) {
  std::vector<uint8_t> head, tail;
  if (!readLibraryFileParts(path, kHeadBytes, kTailOffset, head, tail)) return false;
  Reader h{head.data(), head.size()};
  int16_t version = 0;
  if (!decodeHead(h, m, version)) return false;
  Reader t{tail.data(), tail.size()};
  return decodeTail(t, m, version);
}

bool readTextureMetadataFile(const std::filesystem::path& path, TextureMetadata& m) {
  const std::vector<uint8_t> bytes = readLibraryFile(path);
  return !bytes.empty() && decodeTextureMetadata(bytes.data(), bytes.size(), m);
}

bool writeTextureMetadataFile(const std::filesystem::path& path, const TextureMetadata& m) {
  return writeLibraryFile(path, encodeTextureMetadata(m));
}

}  // namespace mottlex
