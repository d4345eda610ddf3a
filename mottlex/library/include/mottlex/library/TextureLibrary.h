// The texture library in memory: one entry per texture image of the Textures folder, the
// state the panel, the tools and the dialogs share, the two folders and the lookups.
// Effects name a library texture by the SHA-1 digest of its decoded pixels and by name.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/HostTypes.h"
#include "mottlex/library/TextureMetadata.h"
#include "products/shared/SettingsFolders.h"

namespace mottlex {

inline constexpr size_t kTextureNameUnits = 65;  // 64 units and a terminator
inline constexpr size_t kTimeStampChars = 128;
inline constexpr size_t kRecentlyUsedLimit = 5;
inline constexpr size_t kWindowsPathLimit = 260;  // units, terminator included
using TextureName = std::array<char16_t, kTextureNameUnits>;
using TextureDigest = std::array<uint8_t, 20>;

struct TextureLibraryEntry {
  // The PNG file in the Textures folder; empty until the loader gives it one.
  std::optional<qxshared::OwnedFilePath> file;
  // Last-write time "%d%02d%02d-%02d%02d%02d" (local time); empty until taken.
  std::array<char, kTimeStampChars> timeStamp{};
  TextureDigest digest{};
  TextureName name{};
  uint32_t width = 0, height = 0;
  bool grey = false;  // grey plus alpha, else RGBA
  // Each pair: the value last read from or written to disk, then the current value.
  bool repeatingStored = false, repeating = false;
  int32_t cropX = 0, cropY = 0;
  std::vector<uint8_t> cropThumbnail = std::vector<uint8_t>(kThumbnailBytes, 0);
  std::vector<uint8_t> fitThumbnail = std::vector<uint8_t>(kThumbnailBytes, 0);
  // False while the thumbnails wait in the side file (ensureTextureThumbnails reads them).
  bool thumbnailsLoaded = true;
  bool metadataChanged = false;  // a thumbnail or the crop offset changed
  bool recentlyUsed = false;
  bool favouriteStored = false, favourite = false;
  std::array<char16_t, kCategoryUnits> categoryStored{}, category{};
  int32_t blendModeStored = 1, blendMode = 1;
  uint32_t visible = 1;  // passes the Texture panel's filters
  std::vector<uint8_t> pixelCache;  // decoded pixels, when a caller asked to keep them

  // The side file must be rewritten.
  bool sideFileOutdated() const;
  // The PNG must be rewritten (its chunks carry these settings).
  bool imageOutdated() const;
};

// The library and what goes with it; one instance per process (see textureLibrary()).
struct TextureLibraryState {
  std::vector<std::unique_ptr<TextureLibraryEntry>> entries;
  // The current texture of the Texture panel and its index (-1 when not in the library).
  TextureDigest currentDigest{};
  TextureName currentName{};
  int32_t currentIndex = -1;
  bool importRunning = false;
  bool folderPickerOpen = false;
  bool libraryBusy = false;  // an import, a library dialog or a conversion runs
  bool refreshPending = false;  // asked for while busy; every refresh clears it
  TextureName noiseName{}, allName{}, favouritesName{}, recentlyUsedName{};
  // The Texture panel's filter.
  TextureName categoryFilter{};
  bool showGrey = true, showColour = true, showNonRepeating = true;
  std::vector<TextureLibraryEntry*> recentlyUsed;  // most recent first, at most five
  // Work lists of the import and management dialogs.
  std::vector<TextureName> workNames;
  std::vector<std::pair<TextureName, TextureName>> workNamePairs;
  double viewZoom = 1.0;

  TextureLibraryState();
};

TextureLibraryState& textureLibrary();

// The Textures folder ("Brivel Graphics/Mottlex/Textures" of the roaming application data),
// each missing level created; false when the application-data folder is not available, a
// level cannot be made or the path reaches the Windows path limit. Host errors throw.
bool textureLibraryFolder(HostFilePath folder);
// The "Metadata" folder inside the Textures folder, the same way.
bool textureMetadataFolder(HostFilePath folder);

// The entry whose pixels have the digest; among several, the first named `name` (case
// ignored), else the first of them. -1 when no entry has the digest.
int32_t findLibraryTexture(const TextureLibraryState& library, const TextureDigest& digest,
                           const char16_t* name);
// The first entry named `name`, case ignored; -1 when none is.
int32_t findLibraryTextureByName(const TextureLibraryState& library, const char16_t* name);
// True when no entry carries exactly `name` (unit by unit, case kept).
bool isTextureNameFree(const TextureLibraryState& library, const char16_t* name);
// The name a texture made from raster art gets: "Converted" when free, else the first free
// of "Converted [1]", "Converted [2]" and so on.
std::u16string freeConvertedTextureName(const TextureLibraryState& library);

// Takes the entry file's last-write time into its time stamp; leaves the stamp as it was
// when the file cannot be opened or its time read.
void textureFileTimeStamp(TextureLibraryEntry& entry);
// The file's size in bytes; 0 when it cannot be opened or holds 4 GiB or more.
uint32_t textureFileSize(HostFilePath file);

}  // namespace mottlex
