// The rules of the Find/Replace Textures dialog that need no host: which library textures
// may replace (the switches and the category), the coupling of the Gray and Color switches,
// the names after the category popup's fixed entries, the entry a refilled list selects and
// the number of textures that are missing or mismatched.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "mottlex/library/TextureLibrary.h"

namespace mottlex {

inline constexpr const char16_t* kCategoryAll = u"All";
inline constexpr const char16_t* kCategoryFavorites = u"Favorites";
inline constexpr const char16_t* kCategoryRecentlyUsed = u"Recently Used";

struct ReplacementFilter {
  bool grey = true, colour = true, nonRepeating = true;
  std::u16string category = kCategoryAll;
};

// Whether the library texture may be chosen as a replacement under the filter. "All"
// matches every texture, "Favorites" a favourite, "Recently Used" one on the library's
// recently used list; another category matches its exact text.
bool passesReplacementFilter(const TextureLibraryState& library, const TextureLibraryEntry& entry,
                             const ReplacementFilter& filter);

// One of Gray and Color is always on: turning one off while the other is off turns the
// other on.
void setGreySwitch(ReplacementFilter& filter, bool on);
void setColourSwitch(ReplacementFilter& filter, bool on);

// The popup's names after "All", "Favorites", "Recently Used" and the separator.
std::vector<std::u16string> replacementCategoryNames(const TextureLibraryState& library);
// The category kept: the stored one when it is a fixed entry or among `names`, else "All".
std::u16string validReplacementCategory(const std::u16string& stored,
                                        const std::vector<std::u16string>& names);

// The entry a refilled list selects: the one named `keep` (case ignored) when there is
// one; else `index`, moved back by one when it equals the count and 0 when out of range;
// -1 for an empty list.
int32_t refilledSelection(const std::vector<std::u16string>& names, std::u16string_view keep,
                          int32_t index);

// How many entries are missing or mismatched, whatever the list shows.
template <class Entries>
size_t problemTextureCount(const Entries& entries) {
  size_t n = 0;
  for (const auto& e : entries) n += e.missing || e.mismatched ? 1 : 0;
  return n;
}

}  // namespace mottlex
