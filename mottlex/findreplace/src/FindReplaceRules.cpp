/*
 * Filters texture library entries by colour kind, repetition and category, and keeps the filter's
 * switches, stored category and list selection valid. The names gathered from the entries are what
 * a stored category is checked against, and the filter reads an entry's category through the same
 * bounded copy, so their exact comparisons agree. Nothing here keeps state between calls.
 */
#include "mottlex/findreplace/FindReplaceRules.h"

#include <algorithm>

#include "mottlex/names/TextureNames.h"

namespace mottlex {

namespace {

// A text that fills its whole array needs no terminator, since the scan stops at `most`.
std::u16string textOf(const char16_t* units, size_t most) {
  size_t n = 0;
  while (n < most && units[n] != 0) ++n;
  return std::u16string(units, n);
}

}  // namespace

bool passesReplacementFilter(const TextureLibraryState& library, const TextureLibraryEntry& entry,
                             const ReplacementFilter& filter) {
  if (!filter.grey && entry.grey) return false;
  if (!filter.colour && !entry.grey) return false;
  if (!filter.nonRepeating && !entry.repeating) return false;
  if (filter.category == kCategoryAll) return true;
  if (filter.category == kCategoryFavorites) return entry.favourite;
  // Matched by address, so `entry` must be the library's own object; an equal copy would not be
  // found.
  if (filter.category == kCategoryRecentlyUsed)
    return std::find(library.recentlyUsed.begin(), library.recentlyUsed.end(), &entry) !=
           library.recentlyUsed.end();
  return textOf(entry.category.data(), entry.category.size()) == filter.category;
}

void setGreySwitch(ReplacementFilter& filter, bool on) {
  filter.grey = on;
  // With both switches off every entry would be rejected, so turning off the last one turns the
  // other on.
  if (!on && !filter.colour) filter.colour = true;
}

void setColourSwitch(ReplacementFilter& filter, bool on) {
  filter.colour = on;
  if (!on && !filter.grey) filter.grey = true;
}

std::vector<std::u16string> replacementCategoryNames(const TextureLibraryState& library) {
  std::vector<std::u16string> names;
  for (const auto& e : library.entries) {
    std::u16string c = textOf(e->category.data(), e->category.size());
    // Duplicates are dropped by exact match: "Wood" and "wood" both stay, and the stable sort
    // below keeps such pairs in library order if it finds them equal.
    if (!c.empty() && std::find(names.begin(), names.end(), c) == names.end())
      names.push_back(std::move(c));
  }
  std::stable_sort(
      names.begin(), names.end(),
      [](const std::u16string& a, const std::u16string& b) { return lessNameCaseless(a, b); });
  return names;
}

std::u16string validReplacementCategory(const std::u16string& stored,
                                        const std::vector<std::u16string>& names) {
  if (stored == kCategoryAll || stored == kCategoryFavorites || stored == kCategoryRecentlyUsed)
    return stored;
  return std::find(names.begin(), names.end(), stored) != names.end() ? stored : kCategoryAll;
}

int32_t refilledSelection(const std::vector<std::u16string>& names, std::u16string_view keep,
                          int32_t index) {
  if (names.empty()) return -1;
  if (!keep.empty())
    for (size_t i = 0; i < names.size(); ++i)
      if (sameNameCaseless(names[i], keep)) return static_cast<int32_t>(i);
  const int32_t count = static_cast<int32_t>(names.size());
  // An index just past the end moves to the new last row: with 3 names, 3 gives 2, while 4 or -1
  // gives 0.
  if (index == count) return count - 1;
  return index < 0 || index > count ? 0 : index;
}

}  // namespace mottlex
