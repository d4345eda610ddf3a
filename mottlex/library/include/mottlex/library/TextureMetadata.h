// The metadata side file of a library texture (".txmeta"): what a full decode of its PNG
// yields (digest, both thumbnails, the crop offsets) and the user's settings (repeating,
// favourite, category, blend mode), so that start-up need not decode every texture.
// Little-endian, no padding; version 3 files are 401,576 bytes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace mottlex {

inline constexpr int32_t kThumbnailSide = 224;
inline constexpr size_t kThumbnailBytes = 224 * 224 * 4;  // blue, green, red, alpha
inline constexpr size_t kCategoryUnits = 65;
inline constexpr int16_t kMetadataVersion = 3;
// The first layout; a file of a version outside kOldestMetadataVersion..kMetadataVersion
// does not read.
inline constexpr int16_t kOldestMetadataVersion = 1;
// The blend modes a side file may hold: the host's sixteen and knockout.
inline constexpr int32_t kLowestBlendMode = 0;
inline constexpr int32_t kHighestBlendMode = 16;
inline constexpr size_t kMetadataBytes = 401576;  // version 3
inline constexpr size_t kMetadataBytesVersion1 = 401574;  // without the blend mode
inline constexpr const char* kMetadataExtension = "txmeta";

// The fields a side file holds. The blend mode keeps its value when a file of version 1
// (which has none) is read.
struct TextureMetadata {
  bool repeating = false;
  bool favourite = false;
  int32_t cropX = 0, cropY = 0;
  std::vector<uint8_t> fitThumbnail = std::vector<uint8_t>(kThumbnailBytes, 0);
  std::vector<uint8_t> cropThumbnail = std::vector<uint8_t>(kThumbnailBytes, 0);
  std::array<uint8_t, 20> digest{};
  // UTF-16, zero-terminated within the 65 units.
  std::array<char16_t, kCategoryUnits> category{};
  int32_t blendMode = 1;
};

// The file's bytes, version 3.
std::vector<uint8_t> encodeTextureMetadata(const TextureMetadata& m);
// Fills `m` field by field; false when the bytes end early (the fields read before stay).
// Any non-zero flag reads as true; the category's last unit is always 0 after reading.
bool decodeTextureMetadata(const uint8_t* bytes, size_t size, TextureMetadata& m);

// Reads a side file; false when it is missing, not a regular file, unreadable or short.
bool readTextureMetadataFile(const std::filesystem::path& path, TextureMetadata& m);
// The same without the two thumbnails, which are neither read nor changed: the head of
// the file and what follows the thumbnails; false where a whole read would fail.
bool readTextureMetadataFileWithoutThumbnails(const std::filesystem::path& path,
                                              TextureMetadata& m);
// Writes the side file through a temporary file in the same folder moved over the old
// one, so that a failed write leaves the old file whole; false when it could not be
// written.
bool writeTextureMetadataFile(const std::filesystem::path& path, const TextureMetadata& m);

}  // namespace mottlex
