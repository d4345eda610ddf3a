/*
 * Brings chosen image files into the texture library. Each file becomes a candidate that is
 * decoded once for its digest and thumbnails, then compared with the library by pixels and by
 * name. Unreadable files, duplicates and name conflicts are settled in that order, with a question
 * where one is needed, and the remaining candidates are written to the library folder and appended
 * to its entries. The sameContent and sameName fields are indexes into those entries, so they hold
 * only until entries are removed or sorted. The work lists in the library state carry names to the
 * dialogs and are cleared between steps.
 */
#include "mottlex/import/TextureImport.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>
#include <system_error>

#include "QXDM/WideText.h"
#include "host/AIError.h"
#include "lodepng.h"
#include "mottlex/helpers/FileCopy.h"
#include "mottlex/import/ImportDecode.h"
#include "mottlex/library/TextureFiles.h"
#include "mottlex/library/TextureImage.h"
#include "mottlex/library/TextureLibraryLoad.h"
#include "mottlex/library/TextureMetadata.h"
#include "mottlex/library/TextureThumbnails.h"
#include "mottlex/names/TextureNames.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/QXFile.h"
#include "plugin_base/TextHelpers.h"

namespace mottlex {

namespace fs = std::filesystem;

namespace {

// Only A to Z change; accented capitals stay as they are.
std::u16string lowered(std::u16string s) {
  for (char16_t& c : s)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
  return s;
}

// The last dot counts: "a.b.PNG" gives "png". A name without a dot, or ending in one, gives an
// empty string.
std::u16string extensionOf(const fs::path& file) {
  const std::u16string name = file.filename().u16string();
  const size_t dot = name.rfind(u'.');
  return dot == std::u16string::npos ? std::u16string() : lowered(name.substr(dot + 1));
}

// A file called ".png" gives an empty stem here, where fs::path::stem would give ".png"; safeStem
// then supplies a name.
std::u16string stemOf(const fs::path& file) {
  const std::u16string name = file.filename().u16string();
  const size_t dot = name.rfind(u'.');
  return dot == std::u16string::npos ? name : name.substr(0, dot);
}

// The result can be one unit shorter than asked: if a cut to 64 leaves the first half of a pair at
// the end, 63 remain.
std::u16string cut(std::u16string s, size_t units) {
  if (s.size() > units) s.resize(units);
  // A surrogate pair is not split.
  if (!s.empty() && s.back() >= 0xD800 && s.back() <= 0xDBFF) s.pop_back();
  return s;
}

std::u16string nameText(const TextureName& n) { return std::u16string(n.data()); }

// Filling with zeros first and copying at most one unit less than the array holds keeps the name
// terminated, which nameText relies on.
void setName(TextureName& n, const std::u16string& text) {
  n.fill(0);
  pluginbase::copyUTF16(text.c_str(), n.data(), kTextureNameUnits - 1);
}

qxshared::OwnedFilePath hostPath(const fs::path& path) {
  qxshared::OwnedFilePath host;
  const std::u8string text = path.u8string();
  ai::check(sAIFilePath->SetFromString(host.get(), reinterpret_cast<const char*>(text.c_str())));
  return host;
}

// What the words of one summary sentence are for a count.
const char* plural(size_t n) { return n == 1 ? "" : "s"; }
const char* verb(size_t n) { return n == 1 ? "was" : "were"; }

// The stem of a file name made one a file in the Textures folder may have.
std::u16string safeStem(std::u16string stem) {
  // An unpaired surrogate cannot be a file name's unit on every file system.
  for (size_t i = 0; i < stem.size(); ++i) {
    const bool high = stem[i] >= 0xD800 && stem[i] <= 0xDBFF;
    if (high && i + 1 < stem.size() && stem[i + 1] >= 0xDC00 && stem[i + 1] <= 0xDFFF) ++i;
    else if (high || (stem[i] >= 0xDC00 && stem[i] <= 0xDFFF)) stem[i] = u'_';
  }
  for (char16_t& c : stem)
    if (c < 0x20 || c == 0x7F ||
        std::u16string_view(u"/?<>\\:*|\"").find(c) != std::u16string_view::npos)
      c = u'_';
  // Cut to the longest name, then without trailing dots and blanks (a cut can leave one).
  const auto cutAndTrim = [](std::u16string s) {
    s = cut(std::move(s), kNameUnitsMax);
    while (!s.empty() && (s.back() == u'.' || s.back() == u' ')) s.pop_back();
    return s;
  };
  stem = cutAndTrim(std::move(stem));
  // Reached by names made only of dots and blanks, and by an empty stem.
  if (stem.empty()) stem = u"Texture";
  // A device name (with or without an extension) takes a '_' after its first part.
  if (fileNameProblem(stem) != nullptr) {
    // "aux.old" becomes "aux_.old", and "aux" becomes "aux_". The added unit can pass the limit,
    // so the name is cut and trimmed again.
    const size_t dot = stem.find(u'.');
    stem = cutAndTrim(stem.insert(dot == std::u16string::npos ? stem.size() : dot, u"_"));
  }
  return stem;
}

// The names of the files in the folder, lowered (the library's folder finds names without
// regard to case).
std::set<std::u16string> filesIn(const fs::path& folder) {
  // A folder that can't be opened gives an empty set, and an error on the way ends the listing
  // with what was found so far.
  std::set<std::u16string> names;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    names.insert(lowered(it->path().filename().u16string()));
  return names;
}

void releaseAll(std::vector<TextureImportCandidate>& candidates) { candidates.clear(); }

template <class Drop>
size_t dropIf(std::vector<TextureImportCandidate>& candidates, Drop drop) {
  // The number removed goes straight into the import's counters.
  const size_t before = candidates.size();
  std::erase_if(candidates, drop);
  return before - candidates.size();
}

bool encodeAndWrite(const TextureLibraryEntry& entry, const std::vector<uint8_t>& pixels,
                    const fs::path& destination) {
  // The product is taken in size_t so that large sides do not wrap at 32 bits. A grey image of 100
  // by 50 needs 10000 bytes; a shorter buffer is refused, since the encoder is given only a
  // pointer and the sides.
  const size_t bytes = size_t{entry.width} * entry.height * (entry.grey ? 2 : 4);
  if (entry.width == 0 || entry.height == 0 || pixels.size() < bytes) return false;
  const std::vector<uint8_t> png =
      encodeImportPng(pixels.data(), entry.width, entry.height, entry.grey);
  // An empty result means the encoding failed, and then no file is written.
  return !png.empty() && writeLibraryFile(destination, png);
}

}  // namespace

// With 2 added and 1 unreadable, the text is "2 textures were added to your library.", an empty
// line, then "1 texture could not be read and was ignored." With nothing skipped or failed, the
// first sentence stands alone.
std::string importSummary(const ImportCounters& c) {
  char line[160];
  std::string text;
  if (c.added > 0) {
    std::snprintf(line, sizeof line, "%zu texture%s %s added to your library. ", c.added,
                  plural(c.added), verb(c.added));
    text = line;
  } else {
    text = "No textures were added to your library.";
  }
  if (c.alreadyInLibrary + c.unreadable + c.duplicatesSkipped + c.conflictsSkipped +
          c.copyFailures ==
      0)
    return text;
  text += "\n\n";
  // withVerb must match the format: true for a count and two words, false for a count and one. A
  // mismatch would make snprintf read arguments that were not passed.
  auto add = [&](size_t n, const char* format, bool withVerb) {
    if (n == 0) return;
    if (withVerb) std::snprintf(line, sizeof line, format, n, plural(n), verb(n));
    else std::snprintf(line, sizeof line, format, n, plural(n));
    text += line;
  };
  add(c.alreadyInLibrary, "%zu texture%s %s already in your library. ", true);
  add(c.unreadable, "%zu texture%s could not be read and %s ignored. ", true);
  add(c.duplicatesSkipped, "%zu duplicate texture%s %s skipped at your request. ", true);
  add(c.conflictsSkipped, "%zu conflicting texture%s %s skipped at your request. ", true);
  add(c.copyFailures, "There was a problem copying %zu texture%s to the library.", false);
  return text;
}

// Whatever is not PNG or JPEG by extension counts as TIFF, so files have to pass isImportableFile
// first.
ImportFormat importFormatOf(const fs::path& file) {
  const std::u16string e = extensionOf(file);
  if (e == u"png") return ImportFormat::Png;
  if (e == u"jpg" || e == u"jpeg") return ImportFormat::Jpeg;
  return ImportFormat::Tiff;
}

// Judged by extension alone; a file with the wrong content shows up later, when it fails to load.
bool isImportableFile(const fs::path& file) {
  const std::u16string e = extensionOf(file);
  return e == u"png" || e == u"jpg" || e == u"jpeg" || e == u"tif" || e == u"tiff";
}

// The extension is replaced for every format, so "Oak.jpg" and "Oak.tif" both lead to "Oak.png".
// importTextures separates such pairs before it copies.
fs::path importDestination(const fs::path& folder, const fs::path& source) {
  return folder / fs::path(safeStem(stemOf(source)) + u".png");
}

// Tries "Oak [1]", "Oak [2]" and so on, and returns the first name that taken refuses to claim.
// The loop has no other end, so taken must answer false at some point.
std::u16string renamedImportName(const std::u16string& stem,
                                 const std::function<bool(const std::u16string&)>& taken) {
  for (uint32_t n = 1;; ++n) {
    // Up to " [100]" the stem keeps at most 58 units; " [1000]" has 7 units, so the stem is cut to
    // 57.
    const std::u16string suffix = fs::path(" [" + std::to_string(n) + "]").u16string();
    // The whole name stays within 64 units, however large n grows.
    const std::u16string name =
        cut(stem, std::min<size_t>(58, kNameUnitsMax - suffix.size())) + suffix;
    if (!taken(name)) return name;
  }
}

// Needs the candidate's entry, format, source and name to be set. On failure it returns before the
// comparison, leaving sameContent and sameName as they were.
bool loadImportCandidate(const TextureLibraryState& library, TextureImportCandidate& c,
                         const ImportUi& ui) {
  std::vector<uint8_t> pixels;
  TextureLibraryEntry& e = *c.entry;
  switch (c.format) {
    case ImportFormat::Png: {
      qxshared::OwnedFilePath source = hostPath(c.source);
      c.loaded = loadTextureImage(source.get(), e, true, false, pixels);
      break;
    }
    case ImportFormat::Jpeg:
      c.loaded = loadJpegTexture(c.source, e, true, pixels, ui.cmykToArgb);
      break;
    case ImportFormat::Tiff:
      c.loaded = loadTiffTexture(c.source, e, true, pixels, ui.cmykToArgb);
      break;
  }
  if (!c.loaded) return false;
  // Computed while the full pixels are at hand; they are dropped on return, and only the
  // thumbnails and digest stay with the entry.
  TextureThumbnails t = computeTextureThumbnails(pixels.data(), static_cast<int32_t>(e.width),
                                                 static_cast<int32_t>(e.height), e.grey ? 2 : 4);
  e.cropX = t.cropX;
  e.cropY = t.cropY;
  e.cropThumbnail = std::move(t.crop);
  e.fitThumbnail = std::move(t.fit);
  e.thumbnailsLoaded = true;
  // Becomes the index of the first library entry with the same digest, or stays -1 if there is
  // none.
  c.sameContent = -1;
  for (size_t i = 0; i < library.entries.size(); ++i)
    if (library.entries[i]->digest == e.digest) {
      c.sameContent = static_cast<int32_t>(i);
      break;
    }
  c.sameName = findLibraryTextureByName(library, c.name.data());
  return true;
}

// Gives each candidate that shares a library texture's name a free one. Names are stored as the
// loop goes, so a later candidate sees those already given to earlier ones.
void renameConflictingImports(const TextureLibraryState& library,
                              std::vector<TextureImportCandidate>& candidates) {
  for (size_t i = 0; i < candidates.size(); ++i) {
    TextureImportCandidate& c = candidates[i];
    if (c.sameName < 0) continue;
    const std::set<std::u16string> files = filesIn(c.destination.parent_path());
    const std::u16string name =
        renamedImportName(c.destination.stem().u16string(), [&](const std::u16string& n) {
          // A name has to be free in three places: the folder's files, the library's entries and
          // the other candidates. Files are compared with ".png" because imports are stored under
          // that extension.
          if (files.contains(lowered(n) + u".png")) return true;
          if (findLibraryTextureByName(library, n.c_str()) >= 0) return true;
          for (size_t j = 0; j < candidates.size(); ++j)
            if (j != i && sameNameCaseless(nameText(candidates[j].name), n)) return true;
          return false;
        });
    // Destination and name change together, since the copy step writes to one and records the
    // other.
    c.destination = c.destination.parent_path() / fs::path(name + u".png");
    setName(c.name, name);
  }
}

ImportCounters importTextures(TextureLibraryState& library, const ImportUi& ui) {
  ImportCounters count;
  // Set before the chooser opens, so that the import hook turns down a second run from the start.
  library.importRunning = library.libraryBusy = true;
  // Each way out after this point has to call it, or the library stays marked busy. The flags drop
  // first, then a refresh that was held back may run.
  auto finish = [&] {
    library.importRunning = library.libraryBusy = false;
    if (ui.runPendingRefresh) ui.runPendingRefresh();
  };
  std::vector<fs::path> files = ui.chooseFiles ? ui.chooseFiles() : std::vector<fs::path>();
  // The chooser's filter is no guarantee, and importFormatOf would take any other file for a TIFF.
  std::erase_if(files, [](const fs::path& f) { return !isImportableFile(f); });
  qxshared::OwnedFilePath folderPath;
  // Nothing chosen, or no library folder: the counters go back at zero and no summary is shown.
  if (files.empty() || !textureLibraryFolder(folderPath.get())) {
    finish();
    return count;
  }
  const fs::path folder = hostPathToFsPath(folderPath.get());
  if (ui.helpTopic) ui.helpTopic(kImportHelpTopic);
  if (ui.progressBegin) ui.progressBegin(kImportProgressText);
  // Each file counts twice, once for loading and once for copying, so 5 files make 10 steps.
  // Candidates dropped in between leave the bar short of its total until it is closed.
  const auto total = static_cast<int32_t>(files.size() * 2);
  int32_t done = 0;
  auto advance = [&] {
    if (ui.progress) ui.progress(++done, total);
  };
  // The flag lets closeProgress be called again: the path without a metadata folder closes the bar
  // before its alert, and the common path closes it once more.
  bool progressOpen = true;
  auto closeProgress = [&] {
    if (progressOpen && ui.progressEnd) ui.progressEnd();
    progressOpen = false;
  };

  std::vector<TextureImportCandidate> candidates(files.size());
  for (size_t i = 0; i < files.size(); ++i) {
    TextureImportCandidate& c = candidates[i];
    c.source = files[i];
    c.destination = importDestination(folder, files[i]);
    c.format = importFormatOf(files[i]);
    // Taken from the destination, so the library name is the cleaned stem that the file will
    // really have.
    setName(c.name, c.destination.stem().u16string());
  }
  for (TextureImportCandidate& c : candidates) {
    // The result is not needed here, because the candidate's loaded flag keeps it for the steps
    // below.
    loadImportCandidate(library, c, ui);
    advance();
  }
  // Already in the library: the same name and the same pixels.
  for (size_t i = candidates.size(); i-- > 0;) {
    // Both indexes must point at the same entry; the test for 0 or more keeps two values of -1
    // from counting as a match. Going backwards, an erase moves only candidates already visited.
    if (candidates[i].loaded && candidates[i].sameContent >= 0 &&
        candidates[i].sameContent == candidates[i].sameName) {
      candidates.erase(candidates.begin() + static_cast<ptrdiff_t>(i));
      ++count.alreadyInLibrary;
    }
  }
  // Unreadable.
  library.workNames.clear();
  for (const TextureImportCandidate& c : candidates) {
    if (c.loaded) continue;
    TextureName n{};
    // The full file name with its extension is shown here, so that the user can tell which file
    // failed.
    setName(n, c.source.filename().u16string());
    library.workNames.push_back(n);
  }
  if (!library.workNames.empty()) {
    if (ui.warn) ui.warn(ImportWarning::Unreadable);
    library.workNames.clear();
    // Dropped whatever the dialog answered. From here on the remaining candidates are loaded and
    // their two indexes are set.
    count.unreadable += dropIf(candidates, [](const auto& c) { return !c.loaded; });
  }
  // Duplicates: the pixels of a library texture under another name.
  library.workNamePairs.clear();
  for (const TextureImportCandidate& c : candidates) {
    if (c.sameContent < 0) continue;
    TextureName mine{};
    setName(mine, stemOf(c.source));
    library.workNamePairs.emplace_back(mine,
                                       library.entries[static_cast<size_t>(c.sameContent)]->name);
  }
  if (!library.workNamePairs.empty()) {
    // Without a warning callback duplicates are imported, and any answer other than Skip does the
    // same.
    const int32_t answer =
        ui.warn ? ui.warn(ImportWarning::Duplicate) : importanswer::kImportDuplicates;
    library.workNamePairs.clear();
    if (answer == importanswer::kSkipDuplicates)
      count.duplicatesSkipped +=
          dropIf(candidates, [](const auto& c) { return c.sameContent >= 0; });
  }
  // Conflicts: the name of a library texture with other pixels.
  for (const TextureImportCandidate& c : candidates) {
    if (c.sameName < 0) continue;
    TextureName n{};
    setName(n, stemOf(c.source));
    library.workNames.push_back(n);
  }
  if (!library.workNames.empty()) {
    // Without a callback to ask, a conflict cancels the import, so nothing is overwritten unasked.
    const int32_t answer = ui.warn ? ui.warn(ImportWarning::Conflict) : importanswer::kCancel;
    library.workNames.clear();
    if (answer == importanswer::kRename) {
      renameConflictingImports(library, candidates);
    } else if (answer == importanswer::kSkipConflicts) {
      count.conflictsSkipped += dropIf(candidates, [](const auto& c) { return c.sameName >= 0; });
    } else if (answer == importanswer::kOverwrite) {
      // Two candidates can conflict with the same texture, so indexes are made unique. They are
      // erased from the highest down: 2, 5, 2 becomes 5, 2, and removing 5 leaves index 2 valid.
      std::vector<int32_t> doomed;
      for (const TextureImportCandidate& c : candidates)
        if (c.sameName >= 0) doomed.push_back(c.sameName);
      std::sort(doomed.begin(), doomed.end(), std::greater<>());
      doomed.erase(std::unique(doomed.begin(), doomed.end()), doomed.end());
      for (int32_t i : doomed) {
        TextureLibraryEntry* gone = library.entries[static_cast<size_t>(i)].get();
        // The recently used list holds plain pointers, so the entry has to leave it before the
        // erase below destroys it.
        std::erase(library.recentlyUsed, gone);
        library.entries.erase(library.entries.begin() + i);
      }
    } else {
      // Cancel (or the dialog's close box): nothing changes and nothing is said.
      releaseAll(candidates);
      closeProgress();
      // The current texture is looked up again by digest and name before the run ends.
      library.currentIndex =
          findLibraryTexture(library, library.currentDigest, library.currentName.data());
      finish();
      return count;
    }
  }
  // Two chosen files of one name would share one file: the later ones take the rename
  // rule's name too.
  for (size_t i = 1; i < candidates.size(); ++i) {
    // Only earlier candidates are compared, so the first of a name keeps it: "Oak.jpg" stays
    // "Oak", and "Oak.tif" becomes "Oak [1]" if that is free.
    bool clash = false;
    for (size_t j = 0; j < i && !clash; ++j)
      clash = sameNameCaseless(nameText(candidates[j].name), nameText(candidates[i].name));
    if (!clash) continue;
    const std::set<std::u16string> files = filesIn(folder);
    const std::u16string name =
        renamedImportName(nameText(candidates[i].name), [&](const std::u16string& n) {
          if (files.contains(lowered(n) + u".png")) return true;
          if (findLibraryTextureByName(library, n.c_str()) >= 0) return true;
          for (size_t j = 0; j < candidates.size(); ++j)
            if (j != i && sameNameCaseless(nameText(candidates[j].name), n)) return true;
          return false;
        });
    candidates[i].destination = folder / fs::path(name + u".png");
    setName(candidates[i].name, name);
  }

  // Copy.
  if (!candidates.empty()) {
    qxshared::OwnedFilePath metadata;
    // Without the metadata folder nothing is copied. Clearing the candidates empties the loop
    // below, and the run still goes on to its summary and cleanup.
    if (!textureMetadataFolder(metadata.get())) {
      releaseAll(candidates);
      closeProgress();
      if (ui.alert) ui.alert(kNoMetadataFolderAlert);
    }
    const fs::path metadataDir = candidates.empty() ? fs::path() : hostPathToFsPath(metadata.get());
    for (TextureImportCandidate& c : candidates) {
      bool copied = false;
      // With an error code, fs::equivalent returns false instead of throwing when the destination
      // does not exist yet, and the copy goes ahead.
      std::error_code ec;
      if (c.format == ImportFormat::Png) {
        // A library file chosen again is already where it goes.
        copied = fs::equivalent(c.source, c.destination, ec) ||
                 copyFileOver(hostPath(c.source).get(), hostPath(c.destination).get());
      } else {
        // The pixels were not kept after the first load, so the file is decoded again, into a
        // temporary entry. This holds one image's pixels at a time instead of all of them, and
        // skips the digest, which the candidate's entry already has.
        TextureLibraryEntry again;
        std::vector<uint8_t> pixels;
        const bool decoded = c.format == ImportFormat::Jpeg
                                 ? loadJpegTexture(c.source, again, false, pixels, ui.cmykToArgb)
                                 : loadTiffTexture(c.source, again, false, pixels, ui.cmykToArgb);
        copied = decoded && encodeAndWrite(again, pixels, c.destination);
      }
      if (!copied) {
        ++count.copyFailures;
        // A failed copy gives up the entry, so the library never lists a texture whose file was
        // not written.
        c.entry.reset();
      } else {
        TextureLibraryEntry& e = *c.entry;
        e.name = c.name;
        e.file.emplace(hostPath(c.destination));
        // These names stay in the work list while the view is refreshed and the manager opens; the
        // list is cleared at the very end.
        library.workNames.push_back(c.name);
        textureFileTimeStamp(e);
        // A metadata file left under this name belongs to an earlier texture, so it is removed
        // before the new one is written.
        deleteLibraryFile(metadataDir / fs::path(nameText(c.name) + u"." +
                                                 fs::path(kMetadataExtension).u16string()));
        writeTextureMetadata(e);
        // The library takes ownership here and the candidate's pointer becomes null, so the entry
        // is completed first.
        library.entries.push_back(std::move(c.entry));
        ++count.added;
      }
      advance();
    }
  }
  closeProgress();
  // New entries were appended at the end, so the list is sorted again by name without regard to
  // case. Earlier indexes no longer hold after this.
  std::stable_sort(library.entries.begin(), library.entries.end(),
                   [](const auto& a, const auto& b) {
                     return lstrcmpiW(QXDM::wide(a->name.data()), QXDM::wide(b->name.data())) < 0;
                   });
  int32_t current = findLibraryTexture(library, library.currentDigest, library.currentName.data());
  // If the current texture was overwritten, its old digest is gone; the name alone then finds the
  // replacement, and the stored digest follows it.
  if (current < 0) {
    current = findLibraryTextureByName(library, library.currentName.data());
    if (current >= 0) library.currentDigest = library.entries[static_cast<size_t>(current)]->digest;
  }
  library.currentIndex = current;
  if (ui.libraryChanged) ui.libraryChanged();
  if (ui.alert) ui.alert(importSummary(count));
  finish();
  // The manager opens only if something was added. The library is marked busy again meanwhile, but
  // importRunning is already false, so the import hook works while the manager is open. A refresh
  // held back during that time runs afterwards.
  if (count.added > 0 && ui.openManager) {
    library.libraryBusy = true;
    ui.openManager();
    library.libraryBusy = false;
    if (ui.runPendingRefresh) ui.runPendingRefresh();
  }
  library.workNames.clear();
  return count;
}

}  // namespace mottlex
