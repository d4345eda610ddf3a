/*
 * Fills the library from the Textures folder and writes changed entries back. Each image has a
 * side file with its settings, digest and thumbnails; a current one spares decoding the pixels,
 * otherwise the image is decoded and the side file written again. Thumbnails may stay unloaded
 * until ensureTextureThumbnails fetches them. reloadTextureLibrary removes stale side files while
 * the old entries still hold their time stamps, then rebuilds the list and the selection.
 * flushTextureLibrary writes an entry's image before its side file, since loading refuses a side
 * file older than its image.
 */
#include "mottlex/library/TextureLibraryLoad.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "QXDM/WideText.h"
#include "host/AIError.h"
#include "mottlex/library/TextureImage.h"
#include "mottlex/library/TextureMetadata.h"
#include "mottlex/library/TextureThumbnails.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/QXFile.h"
#include "plugin_base/TextHelpers.h"
#include "mottlex/library/TextureFiles.h"

namespace mottlex {

namespace fs = std::filesystem;

namespace {

// The side file of `name` in the Metadata folder; empty when the folder cannot be had.
fs::path sideFilePath(const char16_t* name) {
  qxshared::OwnedFilePath folder;
  if (!textureMetadataFolder(folder.get())) return {};
  TextureName cut{};
  pluginbase::copyWide64(name, cut.data());
  return hostPathToFsPath(folder.get()) /
         fs::path(std::u16string(cut.data()) + u"." + fs::path(kMetadataExtension).u16string());
}

TextureMetadata metadataOf(const TextureLibraryEntry& e) {
  TextureMetadata m;
  m.repeating = e.repeating;
  m.favourite = e.favourite;
  m.cropX = e.cropX;
  m.cropY = e.cropY;
  m.fitThumbnail = e.fitThumbnail;
  m.cropThumbnail = e.cropThumbnail;
  m.digest = e.digest;
  m.category = e.category;
  // The file holds 16 bits of it.
  m.blendMode = static_cast<int16_t>(e.blendMode);
  return m;
}

// The "*.png" files of the folder in the order the file system lists them (names without
// regard to case), hidden files and folders passed over; `tooLarge` counts the files of
// 4 GiB or more, which are passed over too.
std::vector<fs::path> listTextureFiles(const fs::path& dir, size_t& tooLarge) {
  std::vector<fs::path> files;
  const std::u16string pattern = (dir / "*.png").u16string();
  WIN32_FIND_DATAW found{};
  HANDLE find = FindFirstFileW(QXDM::wide(pattern.c_str()), &found);
  if (find == INVALID_HANDLE_VALUE) return files;
  // A `continue` in this loop still runs FindNextFileW, so a skipped file does not stop the
  // listing.
  do {
    if (found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN)) continue;
    const std::u16string name(reinterpret_cast<const char16_t*>(found.cFileName));
    // The pattern also matches longer extensions that begin with ".png" on Windows.
    if (fs::path(name).extension() != ".png") continue;
    if (found.nFileSizeHigh != 0) {
      ++tooLarge;
      continue;
    }
    files.push_back(dir / name);
  } while (FindNextFileW(find, &found));
  FindClose(find);
  return files;
}

}  // namespace

// Takes the entry's settings from its side file, or returns false with the entry unchanged, which
// tells the loader to decode the image. The fields pass through a local TextureMetadata, since a
// read can fail halfway with some of them already set.
bool readTextureMetadata(TextureLibraryEntry& entry, bool withThumbnails) {
  const fs::path path = sideFilePath(entry.name.data());
  if (path.empty()) return false;
  // A side file older than its image describes an image that was replaced since.
  if (entry.file) {
    std::error_code ec, pngError;
    const auto side = fs::last_write_time(path, ec);
    const auto png = fs::last_write_time(hostPathToFsPath(entry.file->get()), pngError);
    // Equal times count as current. If either time cannot be had, the comparison is skipped and
    // the read below decides.
    if (!ec && !pngError && side < png) return false;
  }
  TextureMetadata m;
  // A version 1 file holds no blend mode, so the entry's present value is put in first and
  // survives the read.
  m.blendMode = entry.blendMode;
  // A side file that does not read whole leaves the entry as it was: the image is decoded
  // again and gives every field.
  if (!(withThumbnails ? readTextureMetadataFile(path, m)
                       : readTextureMetadataFileWithoutThumbnails(path, m)))
    return false;
  // Current and stored values are set together, so a setting just loaded does not count as
  // changed.
  entry.repeatingStored = entry.repeating = m.repeating;
  entry.favouriteStored = entry.favourite = m.favourite;
  entry.cropX = m.cropX;
  entry.cropY = m.cropY;
  if (withThumbnails) {
    entry.fitThumbnail = std::move(m.fitThumbnail);
    entry.cropThumbnail = std::move(m.cropThumbnail);
  } else {
    // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
    std::vector<uint8_t>().swap(entry.fitThumbnail);
    std::vector<uint8_t>().swap(entry.cropThumbnail);
  }
  entry.thumbnailsLoaded = withThumbnails;
  entry.digest = m.digest;
  entry.categoryStored = entry.category = m.category;
  entry.category[kCategoryUnits - 1] = 0;
  entry.blendModeStored = entry.blendMode = m.blendMode;
  return true;
}

bool ensureTextureThumbnails(TextureLibraryEntry& entry) {
  if (entry.thumbnailsLoaded) return true;
  const fs::path path = sideFilePath(entry.name.data());
  TextureMetadata m;
  // Only the thumbnails are taken over, so settings changed since the load are not overwritten.
  if (!path.empty() && readTextureMetadataFile(path, m)) {
    entry.fitThumbnail = std::move(m.fitThumbnail);
    entry.cropThumbnail = std::move(m.cropThumbnail);
    entry.thumbnailsLoaded = true;
    return true;
  }
  // The side file went or was damaged since the load: the image gives them again, at the
  // entry's own crop origin.
  std::vector<uint8_t> pixels;
  TextureLibraryEntry decoded;
  // Decoding into a separate entry leaves this one's settings alone. A different size means that
  // the image was replaced since the load, and the crop origin kept here belongs to the former
  // one.
  if (!entry.file || !loadTextureImage(entry.file->get(), decoded, false, false, pixels) ||
      decoded.width != entry.width || decoded.height != entry.height)
    return false;
  const int32_t w = static_cast<int32_t>(entry.width), h = static_cast<int32_t>(entry.height);
  const int32_t channels = entry.grey ? 2 : 4;
  TextureThumbnails t = computeTextureThumbnails(pixels.data(), w, h, channels);
  entry.fitThumbnail = std::move(t.fit);
  entry.cropThumbnail.assign(kThumbnailBytes, 0);
  // computeTextureThumbnails picks a crop origin of its own, so only its fit is used and the crop
  // is built here from the entry's.
  buildTextureThumbnail(pixels.data(), w, h, channels, entry.cropX, entry.cropY,
                        entry.cropThumbnail.data());
  entry.thumbnailsLoaded = true;
  // Marks the side file for the next flush, which then stores the thumbnails again.
  entry.metadataChanged = true;
  return true;
}

bool writeTextureMetadata(const TextureLibraryEntry& entry) {
  const fs::path path = sideFilePath(entry.name.data());
  return !path.empty() && writeTextureMetadataFile(path, metadataOf(entry));
}

// Appends to the entries without clearing them; reloadTextureLibrary does that first. The result
// counts the PNG files passed over as too large, empty or undecodable, and is also 0 when the
// folder cannot be had.
size_t loadTextureLibrary(TextureLibraryState& library, bool lazyThumbnails) {
  qxshared::OwnedFilePath folder;
  if (!textureLibraryFolder(folder.get())) return 0;
  const fs::path dir = hostPathToFsPath(folder.get());
  size_t unreadable = 0;
  for (const fs::path& path : listTextureFiles(dir, unreadable)) {
    auto entry = std::make_unique<TextureLibraryEntry>();
    entry->file.emplace();
    const std::u8string text = path.u8string();
    ai::check(sAIFilePath->SetFromString(entry->file->get(),
                                         reinterpret_cast<const char*>(text.c_str())));
    if (textureFileSize(entry->file->get()) == 0) {
      ++unreadable;
      continue;
    }
    pluginbase::copyWide64(path.stem().u16string().c_str(), entry->name.data());
    textureFileTimeStamp(*entry);
    if (!inspectTexturePng(*entry)) {
      ++unreadable;
      continue;
    }
    // The noise image is decoded on each load, whatever its side file holds, so its settings come
    // from its own chunks.
    const bool noise = pluginbase::utf16Equal(entry->name.data(), library.noiseName.data());
    if (noise || !readTextureMetadata(*entry, !lazyThumbnails)) {
      std::vector<uint8_t> pixels;
      if (!loadTextureImage(entry->file->get(), *entry, true, false, pixels)) {
        ++unreadable;
        continue;
      }
      TextureThumbnails t =
          computeTextureThumbnails(pixels.data(), static_cast<int32_t>(entry->width),
                                   static_cast<int32_t>(entry->height), entry->grey ? 2 : 4);
      entry->cropX = t.cropX;
      entry->cropY = t.cropY;
      entry->cropThumbnail = std::move(t.crop);
      entry->fitThumbnail = std::move(t.fit);
      entry->thumbnailsLoaded = true;
      // A failed write is not counted: the entry is already complete, and without a usable side
      // file the next load decodes the image again.
      writeTextureMetadata(*entry);
    }
    library.entries.push_back(std::move(entry));
  }
  return unreadable;
}

// Deletes the side files whose stem matches no loaded image. The library must be loaded first:
// with no entries, each .txmeta file counts as an orphan.
void removeOrphanTextureMetadata(const TextureLibraryState& library) {
  qxshared::OwnedFilePath folder;
  if (!textureMetadataFolder(folder.get())) return;
  std::vector<std::u16string> stems;
  for (const auto& e : library.entries)
    if (e->file) stems.push_back(hostPathToFsPath(e->file->get()).stem().u16string());
  std::error_code ec;
  // Collected first and deleted after the walk, because changes to a folder during its iteration
  // may or may not show up in it.
  std::vector<fs::path> orphans;
  for (fs::directory_iterator it(hostPathToFsPath(folder.get()), ec), end; !ec && it != end;
       it.increment(ec)) {
    std::error_code kind;
    if (!it->is_regular_file(kind) || it->path().extension() != ".txmeta") continue;
    if (std::find(stems.begin(), stems.end(), it->path().stem().u16string()) == stems.end())
      orphans.push_back(it->path());
  }
  for (const fs::path& p : orphans) deleteLibraryFile(p);
}

// Compares each image's present stamp with the one taken at load. A changed or missing image loses
// its side file, so the next load cannot take old settings from it.
void removeStaleTextureMetadata(const TextureLibraryState& library) {
  for (const auto& e : library.entries) {
    if (!e->file) continue;
    const fs::path png = hostPathToFsPath(e->file->get());
    TextureLibraryEntry now;
    now.file.emplace();
    sAIFilePath->CopyFilePath(now.file->get(), e->file->get());
    textureFileTimeStamp(now);
    std::error_code ec;
    if (fs::exists(png, ec) && now.timeStamp == e->timeStamp) continue;
    const fs::path side = sideFilePath(png.stem().u16string().c_str());
    if (!side.empty()) deleteLibraryFile(side);
  }
}

// The order matters: stale side files are judged by the old entries' stamps, and the noise image
// is written before the folder is listed. Edits not flushed before the call go with the old
// entries.
size_t reloadTextureLibrary(TextureLibraryState& library) {
  library.refreshPending = false;
  removeStaleTextureMetadata(library);
  library.recentlyUsed.clear();  // it points into the entries let go here
  library.entries.clear();
  writeNoiseTexture(library);
  const size_t unreadable = loadTextureLibrary(library);
  const int32_t found = findLibraryTextureByName(library, library.currentName.data());
  // With 3 entries, a name found at 2 gives 2 and a name not found gives 0. An empty library gives
  // -1 and keeps the current name and digest, so a later reload can find the texture again.
  library.currentIndex = library.entries.empty() ? -1 : (found < 0 ? 0 : found);
  if (library.currentIndex >= 0) {
    const TextureLibraryEntry& e = *library.entries[static_cast<size_t>(library.currentIndex)];
    library.currentDigest = e.digest;
    library.currentName = e.name;
  }
  return unreadable;
}

void flushTextureLibrary(TextureLibraryState& library) {
  const auto count = std::count_if(library.entries.begin(), library.entries.end(),
                                   [](const auto& e) { return e->imageOutdated(); });
  const bool progress = sAIUser && count > 0;
  if (progress) {
    pluginbase::HostString s = pluginbase::HostString::fromPlatform(kFlushProgressText);
    sAIUser->SetProgressText(s.get());
  }
  int32_t done = 0;
  for (auto& e : library.entries) {
    // Both checks are made before any write: a successful image write makes the stored values
    // equal, and sideFileOutdated would then miss the change.
    const bool image = e->imageOutdated();
    // What is on disk now; a second flush finds nothing to do, unless a write failed. The
    // image first: a side file written before its image would be older and so stale.
    const bool side = e->sideFileOutdated();
    // A side file is written whole: its thumbnails first come back from the old one.
    const bool thumbnails = !side || ensureTextureThumbnails(*e);
    if (image && rewriteTexturePngMetadata(*e, false)) {
      e->repeatingStored = e->repeating;
      e->blendModeStored = e->blendMode;
      e->categoryStored = e->category;
    }
    if (side && thumbnails && writeTextureMetadata(*e)) {
      e->metadataChanged = false;
      e->favouriteStored = e->favourite;
    }
    if (image && progress) sAIUser->UpdateProgress(++done, static_cast<int32_t>(count));
  }
  if (progress) sAIUser->CloseProgress();
}

}  // namespace mottlex
