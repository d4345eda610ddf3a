/*
 * Works through the dialog's rows against the live library: a row either deletes its entry and
 * files or sets the entry's values in memory and perhaps renames it on disk. Sorting, rebinding
 * the document and finding the current index wait until all rows are done, because they depend on
 * the final names and positions.
 */
#include "mottlex/library/LibraryEdits.h"

#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "QXDM/WideText.h"
#include "mottlex/library/TextureFiles.h"
#include "mottlex/library/TextureMetadata.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/QXFile.h"

namespace mottlex {

namespace {

namespace fs = std::filesystem;

bool sameNameIgnoringCase(const char16_t* a, const char16_t* b) {
  return lstrcmpiW(QXDM::wide(a), QXDM::wide(b)) == 0;
}

// A name that stays a file name inside its folder.
bool plainFileName(const char16_t* name) {
  const std::u16string text(name);
  return !text.empty() && text != u"." && text != u".." &&
         text.find_first_of(u"/\\:") == std::u16string::npos;
}

// The extension is appended, not replaced, so a name with a dot keeps all of it: "Oak.v2" gives
// "Oak.v2.txmeta".
fs::path sideFileOf(const fs::path& metadata, const char16_t* name) {
  return metadata / (std::u16string(name) + u"." + fs::path(kMetadataExtension).u16string());
}

bool renameEntry(TextureLibraryState& library, TextureLibraryEntry& e, const fs::path& metadata,
                 const TextureName& newName, const DocumentTextureEffects& document) {
  if (!e.file || !plainFileName(newName.data())) return false;
  const fs::path png = hostPathToFsPath(e.file->get());
  const fs::path movedPng = png.parent_path() / (std::u16string(newName.data()) + u".png");
  const fs::path side = sideFileOf(metadata, e.name.data());
  const fs::path movedSide = sideFileOf(metadata, newName.data());
  // The move never replaces a file, so a name already taken in the folder stops the rename here,
  // before anything has changed.
  if (!moveLibraryFile(png, movedPng)) return false;
  std::error_code ec;
  // A missing side file is no failure; one that exists but cannot move sends the PNG back, so the
  // pair keeps one name.
  if (fs::exists(side, ec) && !moveLibraryFile(side, movedSide)) {
    moveLibraryFile(movedPng, png);
    return false;
  }
  const std::u8string text = movedPng.u8string();
  if (sAIFilePath->SetFromString(e.file->get(), reinterpret_cast<const char*>(text.c_str())) != 0)
    return false;
  // This comparison and the document's rename both need the old name, so the entry's own name
  // changes last.
  if (sameNameIgnoringCase(library.currentName.data(), e.name.data()))
    library.currentName = newName;
  if (document.rename) document.rename(e.digest, e.name.data(), newName.data());
  e.name = newName;
  return true;
}

}  // namespace

size_t applyManagedTextureEdits(TextureLibraryState& library, std::vector<LibraryEditRecord>& edits,
                                const DocumentTextureEffects& document) {
  qxshared::OwnedFilePath folder;
  // Leaves the edits in the list, and the 0 does not tell this from a run without refusals.
  if (!textureMetadataFolder(folder.get())) return 0;
  const fs::path metadata = hostPathToFsPath(folder.get());
  size_t refused = 0;
  bool deleted = false;
  for (LibraryEditRecord& edit : edits) {
    // Compares addresses only, so a second row for an entry already deleted is skipped without
    // touching freed memory.
    auto at = std::find_if(library.entries.begin(), library.entries.end(),
                           [&](const auto& e) { return e.get() == edit.entry; });
    if (at == library.entries.end()) continue;
    TextureLibraryEntry& e = **at;
    if (edit.remove) {
      if (e.file) deleteLibraryFile(hostPathToFsPath(e.file->get()));
      deleteLibraryFile(sideFileOf(metadata, e.name.data()));
      // The recently used list holds plain pointers, so it must let go before the entry is
      // destroyed.
      std::erase(library.recentlyUsed, &e);
      library.entries.erase(at);
      deleted = true;
      continue;
    }
    e.favourite = edit.favourite;
    e.category = edit.category;
    e.category[kCategoryUnits - 1] = 0;
    e.repeating = edit.repeating;
    e.blendMode = edit.blendMode;
    edit.newName.back() = 0;
    // "oak" for "Oak" counts as the same name: the settings above are kept and the old spelling
    // stays.
    if (sameNameIgnoringCase(edit.newName.data(), e.name.data())) continue;
    if (!renameEntry(library, e, metadata, edit.newName, document)) ++refused;
  }
  edits.clear();
  // Only the owning pointers move, so pointers to entries stay valid while indexes do not; hence
  // the new lookup of the current one below.
  std::stable_sort(library.entries.begin(), library.entries.end(),
                   [](const auto& a, const auto& b) {
                     return lstrcmpiW(QXDM::wide(a->name.data()), QXDM::wide(b->name.data())) < 0;
                   });
  if (deleted && document.rebind) document.rebind(library);
  library.currentIndex =
      findLibraryTexture(library, library.currentDigest, library.currentName.data());
  return refused;
}

}  // namespace mottlex
