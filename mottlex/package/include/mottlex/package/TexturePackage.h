// Package Textures: the library PNGs of every texture the document uses copied into one
// folder beside it, so that the document travels with its textures. The document and the
// side files are left alone.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "mottlex/library/TextureLibrary.h"

namespace mottlex {

namespace packagemessage {
inline constexpr const char* kInvalidLocation =
    "That location is invalid. Please choose another location.";
inline constexpr const char* kNoTextures = "This document does not contain any textures.";
inline constexpr const char* kFolderIsFile =
    "That folder already exists in the chosen location as a file. Please choose another "
    "location or folder name.";
inline constexpr const char* kFolderNotCreated =
    "The package folder could not be created. Please choose another location or folder name.";
inline constexpr const char* kBadFolderName =
    "That folder name cannot be used. Please enter another.";
inline constexpr const char* kComplete = "Texture packaging complete.";
inline constexpr const char* kIncomplete = "One or more textures could not be packaged.";
}  // namespace packagemessage

inline constexpr size_t kPackageNameUnits = 255, kPackageLocationUnits = 280;

// One texture of the document's list: its pixels' digest and the name its effects use.
struct PackageEntry {
  TextureDigest hash{};
  TextureName name{};
};

// The folder name the dialog proposes: the document's file name cut to 245 units,
// "_Textures", cut to 255.
std::u16string packageFolderName(const std::u16string& documentFileName);

// Whether any entry's texture has pixels no library texture has (the warning before the
// dialog).
bool packageHasUnavailableTextures(const TextureLibraryState& library,
                                   const std::vector<PackageEntry>& entries);

struct PackageOutcome {
  const char* alert = nullptr;  // what to say (null: nothing)
  bool keepDialogOpen = false;
  size_t copied = 0, pairs = 0;
};

// The Package button: checks the location and the folder name, makes the folder, copies
// the PNG of the library texture with each entry's pixels ("Noise" left out) under that
// texture's name, replacing what is there.
PackageOutcome packageTextures(const TextureLibraryState& library,
                               const std::vector<PackageEntry>& entries,
                               const std::u16string& location, const std::u16string& folderName);

}  // namespace mottlex
