/*
 * Turns selected rasters into library textures. The command filters the selection by size,
 * converts the candidates one by one, then sorts the library and opens the manager over the new
 * entries. Each conversion works on a duplicate: it is reset to unscaled, its effects are
 * refitted, it is rasterized and cropped, and the pixels are compared by digest with the library
 * before a file is written. Both levels share the state from textureLibrary(): a conversion
 * appends its entry at the end, which is how the command later tells the new ones apart. Temporary
 * art is held by owners that dispose of it on every return path.
 */
#include "mottlex/convert/ConvertRaster.h"

#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "QXDM/ADMSuites.h"
#include "QXDM/WideText.h"
#include "mottlex/convert/RasterTexture.h"
#include "mottlex/effect/DocumentTextures.h"
#include "mottlex/effect/TextureEffectStyle.h"
#include "mottlex/helpers/ArtHelpers.h"
#include "mottlex/helpers/ModuleSuites.h"
#include "mottlex/helpers/RasterTiles.h"
#include "mottlex/library/TexturePng.h"
#include "mottlex/library/TextureFiles.h"
#include "mottlex/library/TextureLibraryLoad.h"
#include "mottlex/library/TextureThumbnails.h"
#include "mottlex/panel/TexturePanel.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/HostUIHelpers.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/QXFile.h"
#include "plugin_base/TextHelpers.h"
#include "products/shared/ParsedStyle.h"
#include "products/shared/SettingsFolders.h"

namespace mottlex {

namespace fs = std::filesystem;

namespace {

// Art the command made, disposed of once when it goes out of scope.
class OwnedArt {
 public:
  OwnedArt() = default;
  ~OwnedArt() { reset(); }
  OwnedArt(const OwnedArt&) = delete;
  OwnedArt& operator=(const OwnedArt&) = delete;
  // For a suite call that fills in the handle. Call it on an empty owner: a handle already held
  // would be overwritten and never disposed of.
  HostArtHandle* out() { return &art_; }
  HostArtHandle get() const { return art_; }
  void reset() {
    if (art_ != nullptr && sAIArt != nullptr) sAIArt->DisposeArt(art_);
    // Cleared so that the destructor does not dispose of the same art again after an early
    // reset().
    art_ = nullptr;
  }

 private:
  HostArtHandle art_ = nullptr;
};

class OwnedSet {
 public:
  OwnedSet() {
    // A failed creation leaves get() null, which the user of the set has to check before adding
    // art.
    if (sAIArtSet != nullptr && sAIArtSet->NewArtSet(&set_) != 0) set_ = nullptr;
  }
  ~OwnedSet() {
    if (set_ != nullptr) sAIArtSet->DisposeArtSet(&set_);
  }
  OwnedSet(const OwnedSet&) = delete;
  OwnedSet& operator=(const OwnedSet&) = delete;
  HostArtSet get() const { return set_; }

 private:
  HostArtSet set_ = nullptr;
};

void alert(const std::string& text) {
  if (admBasicSuite != nullptr) admBasicSuite->MessageAlert(text.c_str());
}

bool isRaster(HostArtHandle art) {
  int16_t type = hostart::kUnknown;
  return sAIArt->GetArtType(art, &type) == 0 && type == hostart::kRaster;
}

bool rasterRecord(HostArtHandle art, HostRasterRecord& info) {
  info = HostRasterRecord{};
  return sAIRaster != nullptr && sAIRaster->GetRasterInfo(art, &info) == 0;
}

int32_t widthOf(const HostRasterRecord& r) { return r.bounds.right - r.bounds.left; }
int32_t heightOf(const HostRasterRecord& r) { return r.bounds.bottom - r.bounds.top; }

bool scaledOrTurned(HostArtHandle art) {
  HostRealMatrix m{1, 0, 0, 1, 0, 0};
  // An unreadable matrix counts as unscaled. The offset is ignored: a raster moved by 100 points
  // gives false, one with a = 0.5 gives true.
  if (sAIRaster->GetRasterMatrix(art, &m) != 0) return false;
  return m.a != 1 || m.b != 0 || m.c != 0 || m.d != 1;
}

// Rebuilds the duplicate's style and keeps the textures that cover their art or repeat over
// its new geometry; true when one of its textures is a colour texture.
bool refitEffects(HostArtHandle copy) {
  if (!artHasLiveEffects(copy)) return false;
  {
    qxshared::ParsedStyle style(copy, qxshared::ParsedStyle::Of::ArtOnly);
    if (style.hasEffects() && style.reparseCopy()) style.apply();
  }
  const TextureLibraryState& library = textureLibrary();
  bool colour = false;
  for (TextureEditor& editor : collectTextureEditors(copy)) {
    const int32_t index =
        findLibraryTexture(library, editor.record.hash, editor.record.name.data());
    // A texture the library does not hold has no entry: it is still refitted when it covers its
    // art, but it cannot make the result a colour one.
    const TextureLibraryEntry* entry =
        index >= 0 ? library.entries[static_cast<size_t>(index)].get() : nullptr;
    if (editor.record.autocover || (entry != nullptr && entry->repeating))
      recomputeTextureGeometry(copy, editor, true);
    if (entry != nullptr && !entry->grey) colour = true;
  }
  return colour;
}

// The interleaved pixels of the box: grey then alpha, or red, green, blue then alpha.
bool readBox(HostArtHandle raster, const VisibleBox& box, bool grey, std::vector<uint8_t>& out) {
  const int32_t channels = grey ? 2 : 4;
  // Two bytes a pixel for grey, four for colour: a grey box of 10 x 5 takes 100 bytes, in rows of
  // 20.
  out.assign(static_cast<size_t>(box.width()) * static_cast<size_t>(box.height()) *
                 static_cast<size_t>(channels),
             0);
  // The source slice is the box within the raster; the work slice has the same size but starts at
  // 0, so the buffer holds the box without its margins.
  HostSlice art{box.top, box.left, box.bottom, box.right, 0, channels};
  HostSlice work{0, 0, box.height(), box.width(), 0, channels};
  // The raster holds alpha first; the buffer puts it last.
  HostTile tile{out.data(), work, box.width() * channels, channels, {0, 0, 0, 0, 0, 0, 0, 0}};
  if (grey) {
    tile.channelInterleave[0] = 1;
    tile.channelInterleave[1] = 0;
  } else {
    // Entry k is the place in the buffer of raster channel k: alpha, channel 0, goes to byte 3,
    // and red, channel 1, to byte 0.
    const int16_t order[4] = {3, 0, 1, 2};
    for (int k = 0; k < 4; ++k) tile.channelInterleave[k] = order[k];
  }
  return sAIRaster->GetRasterTile(raster, &art, &tile, &work) == 0;
}

// A file of the name in the folder, in any letter case (the folder's names ignore it).
bool fileInFolder(const fs::path& folder, const std::u16string& name) {
  const std::u16string wanted = name + u".png";
  std::error_code ec;
  // The error code forms do not throw; a folder that cannot be read ends the loop and counts as
  // not holding the file.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::u16string n = it->path().filename().u16string();
    if (n.size() == wanted.size() &&
        lstrcmpiW(QXDM::wide(n.c_str()), QXDM::wide(wanted.c_str())) == 0)
      return true;
  }
  return false;
}

}  // namespace

bool selectionHasRasterArt() {
  if (sAIArt == nullptr) return false;
  for (HostArtHandle art : artListOf(pluginbase::getSelectedArtSet))
    if (isRaster(art)) return true;
  return false;
}

bool convertRasterToTexture(HostArtHandle source, bool& duplicate) {
  if (sAIArt == nullptr || sAIRaster == nullptr || sMXRasterize == nullptr) return false;
  HostRasterRecord info{};
  if (!rasterRecord(source, info)) return false;
  HostBool colorized = false;
  // When the query fails the raster is taken as not colorized, so its colour space and textures
  // decide.
  if (sAIRaster->IsColorized(source, &colorized) != 0) colorized = false;
  OwnedArt copy;
  if (sAIArt->DuplicateArt(source, hostart::kPlaceAbove, source, copy.out()) != 0 ||
      copy.get() == nullptr)
    return false;
  // With the identity matrix a pixel spans one point, and 72 ppi gives one pixel per point, so the
  // raster is rendered at its own pixel size however it was scaled or turned in the document.
  const HostRealMatrix identity{1, 0, 0, 1, 0, 0};
  sAIRaster->SetRasterMatrix(copy.get(), &identity);
  // Has to follow the matrix change, since the textures are fitted to the geometry the duplicate
  // has now.
  const bool colourTexture = refitEffects(copy.get());

  const int16_t space = info.colorSpace;
  const bool greySpace =
      space == hostraster::kGrey || space == (hostraster::kGrey | hostraster::kAlpha);
  // One reason is enough for RGB: a grey raster that is colorized or carries a colour texture
  // would lose its colours in a grey rendering.
  const bool colour = colourTexture || colorized != 0 || !greySpace;
  OwnedArt rendered;
  {
    // The inner scope ends the set before the duplicate in it is disposed of; `rendered` is
    // declared outside because it is read afterwards.
    OwnedSet set;
    if (set.get() == nullptr || sAIArtSet->AddArtToArtSet(set.get(), copy.get()) != 0) return false;
    HostRealRect bounds{0, 0, 0, 0};
    const HostRasterizeSettings settings{
        colour ? hostraster::kRasterizeAlphaRGB : hostraster::kRasterizeAlphaGrey, 72, 0, 1, 1};
    if (sMXRasterize->ComputeArtBounds(set.get(), &bounds) != 0 ||
        sMXRasterize->Rasterize(set.get(), &settings, &bounds, hostart::kPlaceAbove, source,
                                rendered.out(), nullptr) != 0 ||
        rendered.get() == nullptr)
      return false;
  }
  copy.reset();

  HostRasterRecord made{};
  if (!rasterRecord(rendered.get(), made)) return false;
  const int32_t w = widthOf(made), h = heightOf(made);
  // Checked again on the result, because effects can make it larger than the source. The limit
  // also bounds the buffers: 16000 x 16000 needs 256,000,000 bytes of alpha and four times that
  // for RGB with alpha.
  if (w <= 0 || h <= 0 || w > kLargestConvertedSide || h > kLargestConvertedSide) return false;
  std::vector<uint8_t> alpha(static_cast<size_t>(w) * static_cast<size_t>(h));
  if (!readRasterTile(rendered.get(), made, alpha.data(), false)) return false;
  const std::optional<VisibleBox> box = visibleBox(alpha.data(), w, h);
  // A rendering with no visible pixel is an ordinary failure, so `duplicate` stays as it was.
  if (!box) return false;
  const bool opaque = boxOpaque(alpha.data(), w, *box);
  alpha = {};
  const bool grey = !colour;
  std::vector<uint8_t> pixels;
  if (!readBox(rendered.get(), *box, grey, pixels)) return false;
  rendered.reset();

  TextureLibraryState& library = textureLibrary();
  // Taken over the cropped pixels, so two rasters that differ only in their transparent margins
  // give the same digest.
  const TextureDigest digest = sha1Digest(pixels.data(), pixels.size());
  for (const auto& e : library.entries)
    if (e->digest == digest) {
      duplicate = true;
      return false;
    }
  qxshared::OwnedFilePath folderPath;
  if (!textureLibraryFolder(folderPath.get())) return false;
  const fs::path folder = hostPathToFsPath(folderPath.get());
  // The folder is asked as well as the library, so a file that has no entry is not overwritten by
  // the new one.
  const std::u16string name = convertedTextureName(
      library, [&](const std::u16string& n) { return fileInFolder(folder, n); });

  auto entry = std::make_unique<TextureLibraryEntry>();
  pluginbase::copyUTF16(name.c_str(), entry->name.data(), kTextureNameUnits - 1);
  entry->categoryStored.fill(0);
  pluginbase::copyUTF16(kConvertedCategory, entry->categoryStored.data(), kCategoryUnits - 1);
  entry->category = entry->categoryStored;
  entry->digest = digest;
  entry->width = static_cast<uint32_t>(box->width());
  entry->height = static_cast<uint32_t>(box->height());
  entry->grey = grey;
  const std::vector<uint8_t> png =
      convertedTexturePng(pixels, entry->width, entry->height, grey, opaque);
  const fs::path file = folder / fs::path(name + u".png");
  if (png.empty() || !writeLibraryFile(file, png)) return false;
  entry->file.emplace();
  const std::u8string text = file.u8string();
  if (sAIFilePath->SetFromString(entry->file->get(), reinterpret_cast<const char*>(text.c_str())) !=
      0) {
    // The file is already on disk here; without this it would stay behind with no entry for it.
    deleteLibraryFile(file);
    return false;
  }
  // Has to come before the pixels are moved into the cache below, which leaves `pixels` without
  // its data.
  TextureThumbnails t =
      computeTextureThumbnails(pixels.data(), box->width(), box->height(), grey ? 2 : 4);
  entry->cropX = t.cropX;
  entry->cropY = t.cropY;
  entry->cropThumbnail = std::move(t.crop);
  entry->fitThumbnail = std::move(t.fit);
  entry->thumbnailsLoaded = true;
  entry->pixelCache = std::move(pixels);
  textureFileTimeStamp(*entry);
  writeTextureMetadata(*entry);
  library.entries.push_back(std::move(entry));
  return true;
}

void convertRasterArtToTextures(MottlexPlugin& plugin) {
  if (sAIArt == nullptr || sAIRaster == nullptr) return;
  size_t rasters = 0, tooLarge = 0;
  std::vector<HostArtHandle> candidates;
  for (HostArtHandle art : artListOf(pluginbase::getSelectedArtSet)) {
    if (!isRaster(art)) continue;
    // Counted before the record is read: an unreadable raster is neither a candidate nor too
    // large. Of three rasters, one unreadable and one too large, one candidate remains, and the
    // run goes on after the alert.
    ++rasters;
    HostRasterRecord info{};
    if (!rasterRecord(art, info)) continue;
    if (widthOf(info) > kLargestConvertedSide || heightOf(info) > kLargestConvertedSide) {
      ++tooLarge;
      continue;
    }
    candidates.push_back(art);
  }
  if (const std::optional<std::string> text = tooLargeAlert(rasters, tooLarge)) {
    alert(*text);
    if (tooLarge == rasters) return;
  }
  if (candidates.empty()) return;
  for (HostArtHandle art : candidates)
    if (artHasLiveEffects(art) && scaledOrTurned(art)) {
      alert(kLiveEffectsWarning);
      // One warning serves the whole run, which then continues with all candidates.
      break;
    }

  TextureLibraryState& library = textureLibrary();
  // Entries from this index on are the ones this run adds.
  const size_t before = library.entries.size();
  ConversionCounts counts;
  counts.candidates = candidates.size();
  if (sAIUser != nullptr) {
    pluginbase::HostString s = pluginbase::HostString::fromPlatform(kConvertProgressText);
    sAIUser->SetProgressText(s.get());
  }
  for (size_t i = 0; i < candidates.size(); ++i) {
    // Set afresh for each raster, because the conversion sets it to true but never back to false.
    bool duplicate = false;
    if (!convertRasterToTexture(candidates[i], duplicate)) {
      ++counts.failures;
      // Duplicates are counted among the failures too: with two duplicates and one other failure
      // the counts are 3 and 2.
      if (duplicate) ++counts.duplicates;
    }
    if (sAIUser != nullptr)
      sAIUser->UpdateProgress(static_cast<int32_t>(i + 1), static_cast<int32_t>(candidates.size()));
  }
  if (sAIUser != nullptr) sAIUser->CloseProgress();
  const std::optional<std::string> summary = conversionSummary(counts);
  if (summary) alert(*summary);
  if (counts.failures == counts.candidates) return;

  // Must precede the sort, after which the new entries no longer stand together at the end. Names
  // are kept because indices would not survive it.
  for (size_t i = before; i < library.entries.size(); ++i)
    library.workNames.push_back(library.entries[i]->name);
  std::stable_sort(library.entries.begin(), library.entries.end(),
                   [](const auto& a, const auto& b) {
                     return lstrcmpiW(QXDM::wide(a->name.data()), QXDM::wide(b->name.data())) < 0;
                   });
  // The sort has moved the entries, so the current texture is looked up again by digest and name.
  library.currentIndex =
      findLibraryTexture(library, library.currentDigest, library.currentName.data());
  refreshTextureLibraryView(true);
  // While this is set, the conversion hook installed below does nothing, so the command cannot
  // start again from within the manager.
  library.libraryBusy = true;
  if (plugin.hooks.openTextureManager) plugin.hooks.openTextureManager();
  library.libraryBusy = false;
  library.workNames.clear();
  // A refresh left pending under either flag is run now that the library is no longer busy.
  if ((plugin.libraryRefreshPending || library.refreshPending) &&
      plugin.hooks.refreshTextureLibrary)
    plugin.hooks.refreshTextureLibrary();
}

void installRasterConversion(MottlexPlugin& plugin) {
  plugin.hooks.selectionHasRaster = selectionHasRasterArt;
  // The hook holds the plugin by reference, so the plugin must outlive it.
  plugin.hooks.convertRasterArt = [&plugin] {
    if (!textureLibrary().libraryBusy) convertRasterArtToTextures(plugin);
  };
}

}  // namespace mottlex
