// What the Texture panel shows of the library, apart from its items: which textures pass
// its filters, the categories of its popup, the steps through the visible textures, the
// recently used list, the detail view's crop origin and the status texts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "mottlex/library/TextureEffectParams.h"
#include "mottlex/library/TextureLibrary.h"

namespace mottlex {

// Sets every entry's visible flag from the switches and the category filter (compared
// exactly; "All", "Favorites" and "Recently Used" are the special filters).
void updateTextureVisibility(TextureLibraryState& library);
size_t visibleTextureCount(const TextureLibraryState& library);
// The library index of the n-th visible texture (from 0); 0 when n is out of range.
int32_t nthVisibleTexture(const TextureLibraryState& library, size_t n);
// The position among the visible textures of the one named `name` (case ignored); -1.
int32_t visiblePositionOfName(const TextureLibraryState& library, const char16_t* name);

// The distinct non-empty categories of the library (exact comparison), sorted without
// regard to case.
std::vector<TextureName> libraryCategories(const TextureLibraryState& library);
// Resets the category filter to "All" when it is neither special nor a library category.
void validateCategoryFilter(TextureLibraryState& library);

// Makes `index` the current texture: its digest and name become the current record's.
void makeTextureCurrent(TextureLibraryState& library, int32_t index);
// The nearest visible texture before (after) the current one, wrapping around the ends,
// becomes current; without a current texture Previous starts at the first position and
// Next before it. Nothing happens while no texture is visible.
void stepToPreviousVisibleTexture(TextureLibraryState& library);
void stepToNextVisibleTexture(TextureLibraryState& library);
// A current texture that is gone or hidden gives way to the first visible one (texture 0
// when none is visible); nothing happens with an empty library.
void keepCurrentTextureValid(TextureLibraryState& library);
// Puts the current texture at the front of the recently used list, unless it is on it;
// the sixth falls off.
void markCurrentTextureRecentlyUsed(TextureLibraryState& library);

// The detail view's crop origin on one axis of a texture of `size` pixels: centred below
// 224, 0 at 224, held within 0 .. size - 224 above.
int32_t clampCropOrigin(int32_t origin, uint32_t size);

// The status texts (narrow text in the ANSI code page): "Matched 3 of 9" and the size
// "300 × 200" with the multiplication sign of Windows-1252.
std::string matchedTexturesText(size_t visible, size_t total);
std::string textureSizeText(uint32_t width, uint32_t height);

// Which effect buttons and whether the "Current Texture" row are on: nothing without a
// targeted object; Add with one; Replace, Reset and Remove when the Texture tool has a
// target; the row when there is a current target and the tool is current or has exactly
// one target.
struct TexturePanelButtonStates {
  bool add = false, replace = false, reset = false, remove = false, currentRow = false;
};
TexturePanelButtonStates texturePanelButtonStates(bool anyTargeted, bool textureToolCurrent,
                                                  const TextureToolState& tool);

// The "Current Texture" list: one text per texture effect of the current target (its
// name, "[hidden] " before it when hidden), the current effect's position, and whether
// the list is enabled (a current target with at least one effect).
struct CurrentTextureEntries {
  std::vector<std::u16string> texts;
  int32_t selected = -1;
  bool enabled = false;
};
CurrentTextureEntries currentTextureEntries(const TextureToolState& tool);

// The library textures whose decoded pixels may be let go: every one but the current
// texture whose digest the open document does not use (`used`; null when no document is
// open, and then every one but the current).
std::vector<size_t> unusedTextureIndices(const TextureLibraryState& library,
                                         const std::vector<TextureDigest>* used);

}  // namespace mottlex
