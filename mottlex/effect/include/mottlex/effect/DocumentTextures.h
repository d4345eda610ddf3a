// The textures a document's effects use: the walk over the art that can carry texture
// effects, each art's effects with their records, the write-back of one effect, the
// document's list of distinct textures with its missing and mismatched flags, the renaming
// of a texture in every effect and the check when a document is opened.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "host/ArtSuites.h"
#include "mottlex/library/TextureEffectParams.h"
#include "mottlex/library/TextureLibrary.h"

namespace mottlex {

struct DocumentTextureEntry {
  TextureDigest hash{};
  TextureName name{};
  bool missing = false;  // neither the hash nor the name is in the library
  bool mismatched = false;  // the name is, the hash is not
  std::vector<HostArtHandle> instances;  // an art twice when two of its effects use it
};

// Gathers the uses of textures into distinct entries by digest and exact name, in the order
// each first appears; a map finds the equal entry, so the gathering stays linear in the uses.
class DocumentTextureGrouping {
 public:
  void add(HostArtHandle art, const TextureEffectParams& record);
  std::vector<DocumentTextureEntry> take() {
    index_.clear();
    return std::move(entries_);
  }

 private:
  struct Key {
    TextureDigest hash;
    std::u16string name;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };
  std::vector<DocumentTextureEntry> entries_;
  std::unordered_map<Key, size_t, KeyHash> index_;
};

// Every art object of the document that can carry texture effects, in document order,
// followed by the art of their opacity masks, then each symbol's definition art with
// everything inside it.
std::vector<HostArtHandle> collectTexturableArt();
// The art's texture effects in appearance order: place, visibility and record.
std::vector<TextureEditor> collectTextureEditors(HostArtHandle art);
// Writes `record` into the texture effect at `location` and gives the art the new style (a
// style parsed anew, so the one in use never changes); the plug-in then ignores the art
// notifications the write causes (1 for group art, 2 otherwise). False, with nothing
// changed, when no texture effect stands there.
bool commitTextureEffectInstance(HostArtHandle art, TextureEffectLocation location,
                                 const TextureEffectParams& record);

// Keeps the editor's texture covering its art when it covers automatically or repeats (the
// caller decides); true when the placement changed, written back into the art when asked.
bool recomputeTextureGeometry(HostArtHandle art, TextureEditor& editor, bool writeBack);

// The document's distinct textures (by digest and exact name), sorted by name without case,
// each classified against the library. Hidden art and art inside it left out unless asked.
std::vector<DocumentTextureEntry> buildDocumentTextureList(const TextureLibraryState& library,
                                                           bool withHidden);
// The distinct names (compared exactly) the texture effects of the document's art use, in
// the order each first appears: all art of any kind, hidden or not, in opacity masks and
// in symbol definitions too.
std::vector<TextureName> collectDocumentTextureNames();
// Renames the texture in every effect of the document that names `from` (case ignored);
// the undo step becomes silent when something changed. Answers how many changed.
size_t renameTextureInDocument(const char16_t* from, const TextureName& to);

// The Texture Mismatch dialog over the Texture panel's current effect. Replace gives the
// current effect, or with "Apply to all instances" every effect of the document of its
// name, the library texture of that name (the panel's record takes it too); Ignore changes
// nothing. True when the library had a texture of that name and Replace was chosen (the
// caller then refreshes the tool's targets and the panel).
bool showMismatchOptions();

// The check when a document is opened: effects whose pixels the library holds under another
// name take that name; the missing and the mismatched textures are reported, the latter
// repaired on "Replace All".
void checkOpenedDocumentTextures();

}  // namespace mottlex
