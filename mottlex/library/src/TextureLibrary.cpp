/*
 * Holds the one library state and answers questions about it: where its folders are, which entry
 * matches a digest or a name, which names are free and which entries differ from their files. An
 * entry keeps a setting beside its stored value, and comparing the two tells what has to be
 * written. The searches go through the entries in order and give an index, or -1 for no match.
 * Such an index holds only until the entries change.
 */
#include "mottlex/library/TextureLibrary.h"

#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "QXDM/WideText.h"
#include "host/AIError.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/QXFile.h"
#include "plugin_base/TextHelpers.h"
#include "mottlex/library/TextureFiles.h"

namespace mottlex {

namespace fs = std::filesystem;

namespace {

constexpr qxshared::SettingsFolder kTexturesFolder{"Mottlex", "Textures"};

template <size_t N>
void setName(std::array<char16_t, N>& field, const char16_t* text) {
  pluginbase::copyUTF16(text, field.data(), N - 1);
}

bool withinPathLimit(HostFilePath folder) {
  return hostPathToFsPath(folder).u16string().size() < kWindowsPathLimit;
}

bool sameNameIgnoringCase(const TextureName& a, const char16_t* b) {
  return lstrcmpiW(QXDM::wide(a.data()), QXDM::wide(b ? b : u"")) == 0;
}

}  // namespace

// favourite and metadataChanged count here but not in imageOutdated, because they go to the side
// file alone. Whatever outdates the image outdates the side file too.
bool TextureLibraryEntry::sideFileOutdated() const {
  return metadataChanged || favourite != favouriteStored || repeating != repeatingStored ||
         blendMode != blendModeStored || category != categoryStored;
}

bool TextureLibraryEntry::imageOutdated() const {
  return repeating != repeatingStored || blendMode != blendModeStored || category != categoryStored;
}

TextureLibraryState::TextureLibraryState() {
  setName(noiseName, u"Noise");
  setName(allName, u"All");
  setName(favouritesName, u"Favorites");
  setName(recentlyUsedName, u"Recently Used");
}

TextureLibraryState& textureLibrary() {
  static TextureLibraryState library;
  return library;
}

bool textureLibraryFolder(HostFilePath folder) {
  return qxshared::getSettingsFolder(kTexturesFolder, folder) && withinPathLimit(folder);
}

bool textureMetadataFolder(HostFilePath folder) {
  if (!qxshared::getSettingsFolder(kTexturesFolder, folder)) return false;
  if (!sAIFilePath) throw ai::Error(hosterr::kSuiteNotFound);
  if (sAIFilePath->AddComponent(folder, "Metadata") != 0) return false;
  // A folder that does not resolve is created and resolved again; only a second failure is final.
  if (!resolveFolderPath(folder) &&
      (sAIFilePath->CreateFolder(folder, 0) != 0 || !resolveFolderPath(folder)))
    return false;
  return withinPathLimit(folder);
}

// The digest must match, and the name only chooses among equal digests. If entries 2 and 5 share
// the digest, a name matching 5 gives 5, and a name matching neither gives 2.
int32_t findLibraryTexture(const TextureLibraryState& library, const TextureDigest& digest,
                           const char16_t* name) {
  int32_t first = -1;
  for (size_t i = 0; i < library.entries.size(); ++i) {
    const TextureLibraryEntry& e = *library.entries[i];
    if (e.digest != digest) continue;
    if (sameNameIgnoringCase(e.name, name)) return static_cast<int32_t>(i);
    if (first < 0) first = static_cast<int32_t>(i);
  }
  return first;
}

int32_t findLibraryTextureByName(const TextureLibraryState& library, const char16_t* name) {
  for (size_t i = 0; i < library.entries.size(); ++i)
    if (sameNameIgnoringCase(library.entries[i]->name, name)) return static_cast<int32_t>(i);
  return -1;
}

// Case counts here, so "noise" is free beside "Noise"; the searches above ignore case. A null name
// is taken as empty.
bool isTextureNameFree(const TextureLibraryState& library, const char16_t* name) {
  const std::u16string wanted = name != nullptr ? name : u"";
  for (const auto& e : library.entries)
    if (std::u16string(e->name.data()) == wanted) return false;
  return true;
}

std::u16string freeConvertedTextureName(const TextureLibraryState& library) {
  std::u16string name = u"Converted";
  // Each name taken rules out one number, so one past the library's size is always free.
  for (uint32_t n = 1; !isTextureNameFree(library, name.c_str()); ++n) {
    // The longest text, " [4294967295]", takes 13 characters and the final 0.
    char number[16] = {};
    std::snprintf(number, sizeof number, " [%u]", n);
    name = u"Converted";
    for (const char* c = number; *c != 0; ++c) name += static_cast<char16_t>(*c);
  }
  return name;
}

// A failed read keeps the former stamp.
void textureFileTimeStamp(TextureLibraryEntry& entry) {
  if (!entry.file) return;
  std::array<char, kTimeStampChars> text{};
  if (libraryFileTimeStamp(hostPathToFsPath(entry.file->get()), text.data(), text.size()))
    entry.timeStamp = text;
}

uint32_t textureFileSize(HostFilePath file) { return libraryFileSize(hostPathToFsPath(file)); }

}  // namespace mottlex
