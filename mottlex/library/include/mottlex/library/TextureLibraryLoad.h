// The library filled from the Textures folder, its side files kept in step with it, and
// the pending settings written back at shut-down.
#pragma once

#include <cstddef>

#include "mottlex/library/TextureLibrary.h"

namespace mottlex {

inline constexpr const char* kUnreadableTexturesAlert =
    "At least one texture file could not be read and was skipped.";
inline constexpr const char* kFlushProgressText = "Updating Texture Metadata";

// The side file of the entry's name in the Metadata folder into the entry; false when it is
// missing, not a file or short (the fields read before stay). Without `withThumbnails` the
// thumbnails stay in the file and the entry holds none until ensureTextureThumbnails.
bool readTextureMetadata(TextureLibraryEntry& entry, bool withThumbnails = true);
// Gives an entry loaded without its thumbnails the ones of its side file, or, when that
// cannot be read, ones made from its decoded image (the side file then counts as
// changed); false when neither can be had.
bool ensureTextureThumbnails(TextureLibraryEntry& entry);
// The entry's current values into its side file; false when it could not be written.
bool writeTextureMetadata(const TextureLibraryEntry& entry);
// Appends every readable "*.png" of the Textures folder, in listing order, from its side
// file when that reads (never for the noise texture), else decoded with a new side file.
// Answers how many files could not be read (they stay in the folder). With
// `lazyThumbnails` an entry read from its side file leaves its thumbnails there until it is
// first drawn (start-up then reads a few hundred bytes a texture instead of 400 KB).
size_t loadTextureLibrary(TextureLibraryState& library, bool lazyThumbnails = true);
// Deletes the side files whose name is no entry's file name.
void removeOrphanTextureMetadata(const TextureLibraryState& library);
// Deletes the side files of entries whose PNG is gone or was written since it was loaded.
void removeStaleTextureMetadata(const TextureLibraryState& library);
// Reloads everything from disk: stale side files removed, the library emptied, the noise
// texture written again and the folder loaded; the current texture is found again by its
// name (the first texture when it is gone). Clears the refresh-pending flag and answers
// how many files could not be read.
size_t reloadTextureLibrary(TextureLibraryState& library);
// Writes the side files and PNG chunks of changed entries, with the host's progress. What
// could not be written keeps its stored values, so that a later flush tries again.
void flushTextureLibrary(TextureLibraryState& library);

}  // namespace mottlex
