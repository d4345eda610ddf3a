// The edits of the Manage Textures dialog applied to the library and its files: deletions,
// settings and renames, then the library sorted by name.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "mottlex/library/TextureLibrary.h"

namespace mottlex {

// One row of the dialog's pending edits.
struct LibraryEditRecord {
  TextureLibraryEntry* entry = nullptr;
  bool remove = false;
  TextureName newName{};
  std::array<char16_t, kCategoryUnits> category{};
  bool repeating = false;
  bool favourite = false;
  int32_t blendMode = 1;
};

// What the edits ask of the open document's texture effects.
struct DocumentTextureEffects {
  // The effects that name `from` (the texture with that digest) name `to` now.
  std::function<void(const TextureDigest& digest, const char16_t* from, const char16_t* to)> rename;
  // After deletions: effects whose texture the library has under another name follow it.
  std::function<void(const TextureLibraryState& library)> rebind;
};

// Applies the edits in order and empties the list: a deleted texture loses its PNG and its
// side file; the others take the row's settings, and a new name (other than by case alone)
// moves the PNG and then the side file, renames the current texture and the document's
// effects. A rename whose new name would leave the folder, or whose PNG or side file
// cannot be moved, leaves the name and files as they were (a PNG already moved goes back)
// and is counted in the answer. The library is then sorted by name without case, and the
// current texture found again. Nothing happens without the Metadata folder.
size_t applyManagedTextureEdits(TextureLibraryState& library, std::vector<LibraryEditRecord>& edits,
                                const DocumentTextureEffects& document);

}  // namespace mottlex
