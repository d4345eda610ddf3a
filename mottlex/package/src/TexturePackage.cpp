/*
 * Does the packaging itself without any dialog, handing the message and the dialog's fate back in
 * a PackageOutcome. packageTextures checks the location, the entries, the folder name and the
 * folder in that order, and writes to disk only once the earlier checks have passed. Textures are
 * matched to the library by digest, so a copy bears the library's name even where the document
 * uses another.
 */
#include "mottlex/package/TexturePackage.h"

#include <system_error>

#include "mottlex/names/TextureNames.h"
#include "plugin_base/QXFile.h"

namespace mottlex {

namespace fs = std::filesystem;

namespace {

// A high surrogate left at the end is dropped too, so a cut through a pair gives one unit less
// rather than half a character.
std::u16string cut(std::u16string s, size_t units) {
  if (s.size() > units) s.resize(units);
  if (!s.empty() && s.back() >= 0xD800 && s.back() <= 0xDBFF) s.pop_back();
  return s;
}

}  // namespace

std::u16string packageFolderName(const std::u16string& documentFileName) {
  // The first cut makes room for the suffix: 245 units and the 9 of "_Textures" make 254, within
  // the limit of 255.
  return cut(cut(documentFileName, 245) + u"_Textures", kPackageNameUnits);
}

bool packageHasUnavailableTextures(const TextureLibraryState& library,
                                   const std::vector<PackageEntry>& entries) {
  for (const PackageEntry& e : entries)
    if (findLibraryTexture(library, e.hash, nullptr) < 0) return true;
  return false;
}

PackageOutcome packageTextures(const TextureLibraryState& library,
                               const std::vector<PackageEntry>& entries,
                               const std::u16string& location, const std::u16string& folderName) {
  PackageOutcome out;
  std::error_code ec;
  const fs::path where(cut(location, kPackageLocationUnits));
  if (location.empty() || !fs::is_directory(where, ec)) {
    out.alert = packagemessage::kInvalidLocation;
    out.keepDialogOpen = true;
    return out;
  }
  // The dialog is let close here, as no other location or name would change the answer.
  if (entries.empty()) {
    out.alert = packagemessage::kNoTextures;
    return out;
  }
  // The typed name is one folder inside the location, never a way out of it.
  const std::u16string name = withoutTrailingBlanks(cut(folderName, kPackageNameUnits));
  if (fileNameProblem(name) != nullptr) {
    out.alert = packagemessage::kBadFolderName;
    out.keepDialogOpen = true;
    return out;
  }
  const fs::path folder = where / fs::path(name);
  if (fs::exists(folder, ec) && !fs::is_directory(folder, ec)) {
    out.alert = packagemessage::kFolderIsFile;
    out.keepDialogOpen = true;
    return out;
  }
  // An existing folder is used again. Only the last level is created, its parent having been
  // checked above.
  if (!fs::is_directory(folder, ec) && (!fs::create_directory(folder, ec) || ec)) {
    out.alert = packagemessage::kFolderNotCreated;
    out.keepDialogOpen = true;
    return out;
  }
  for (const PackageEntry& e : entries) {
    if (std::u16string(e.name.data()) == u"Noise") continue;
    const int32_t found = findLibraryTexture(library, e.hash, nullptr);
    if (found < 0) continue;
    const TextureLibraryEntry& texture = *library.entries[static_cast<size_t>(found)];
    if (!texture.file) continue;
    ++out.pairs;
    const fs::path source = hostPathToFsPath(texture.file->get());
    const fs::path destination = folder / fs::path(std::u16string(texture.name.data()) + u".png");
    // Copied over what is there, so that a failed copy leaves the earlier file.
    if (fs::copy_file(source, destination, fs::copy_options::overwrite_existing, ec) && !ec)
      ++out.copied;
    ec.clear();
  }
  // Only entries with a library file count as pairs. Of five entries, one "Noise" and one
  // unmatched, three copies out of three pairs still read as complete.
  out.alert = out.copied == out.pairs ? packagemessage::kComplete : packagemessage::kIncomplete;
  return out;
}

}  // namespace mottlex
