/*
 * Works out what the Texture panel shows from the library and tool state alone, without touching a
 * panel item. updateTextureVisibility stores its verdict in the entries, and counting, lookup and
 * stepping read that stored flag, so it has to run again after a switch, the filter or an entry's
 * favourite or recently used mark changes. The current texture is an index together with copies of
 * its digest and name, which makeTextureCurrent sets as one. The remaining functions turn tool
 * state and sizes into button states, list texts and crop origins.
 */
#include "mottlex/panel/TextureBrowsing.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>

#include "QXDM/WideText.h"

namespace mottlex {

namespace {

bool sameText(const char16_t* a, const char16_t* b) { return std::u16string_view(a) == b; }

// lstrcmpiW compares by the user's locale, so matches and sort order can differ between systems.
bool sameTextIgnoringCase(const char16_t* a, const char16_t* b) {
  return lstrcmpiW(QXDM::wide(a), QXDM::wide(b)) == 0;
}

// Each switch can only hide. A grey texture that does not repeat needs both showGrey and
// showNonRepeating, whatever showColour says.
bool passesSwitches(const TextureLibraryState& l, const TextureLibraryEntry& e) {
  return (l.showGrey || !e.grey) && (l.showColour || e.grey) && (l.showNonRepeating || e.repeating);
}

// The special names are tried first, so a library category spelled like one of them cannot be
// filtered for by itself.
bool passesCategory(const TextureLibraryState& l, const TextureLibraryEntry& e) {
  const char16_t* filter = l.categoryFilter.data();
  if (sameText(filter, l.allName.data())) return true;
  if (sameText(filter, l.favouritesName.data())) return e.favourite;
  if (sameText(filter, l.recentlyUsedName.data())) return e.recentlyUsed;
  return sameText(e.category.data(), filter);
}

bool visibleAt(const TextureLibraryState& l, int32_t i) {
  return i >= 0 && static_cast<size_t>(i) < l.entries.size() &&
         l.entries[static_cast<size_t>(i)]->visible != 0;
}

// Adding n before the second remainder keeps the index from going negative: with 5 entries, a step
// back from 0 gives (-1 + 5) % 5 = 4. The n-th step returns to the start, so a sole visible
// texture is chosen again.
void step(TextureLibraryState& l, int32_t start, int32_t direction) {
  const int32_t n = static_cast<int32_t>(l.entries.size());
  if (visibleTextureCount(l) == 0) return;
  int32_t i = start;
  for (int32_t k = 0; k < n; ++k) {
    i = ((i + direction) % n + n) % n;
    if (visibleAt(l, i)) {
      makeTextureCurrent(l, i);
      return;
    }
  }
}

}  // namespace

void updateTextureVisibility(TextureLibraryState& library) {
  for (auto& e : library.entries)
    e->visible = passesSwitches(library, *e) && passesCategory(library, *e) ? 1 : 0;
}

size_t visibleTextureCount(const TextureLibraryState& library) {
  return static_cast<size_t>(std::count_if(library.entries.begin(), library.entries.end(),
                                           [](const auto& e) { return e->visible != 0; }));
}

int32_t nthVisibleTexture(const TextureLibraryState& library, size_t n) {
  size_t seen = 0;
  // `seen` advances on visible entries only. With entries 2, 5 and 7 visible, n = 1 gives 5. As 0
  // is also the answer for an n out of range, a caller that must tell them apart has to check the
  // count first.
  for (size_t i = 0; i < library.entries.size(); ++i)
    if (library.entries[i]->visible != 0 && seen++ == n) return static_cast<int32_t>(i);
  return 0;
}

int32_t visiblePositionOfName(const TextureLibraryState& library, const char16_t* name) {
  int32_t position = 0;
  for (const auto& e : library.entries) {
    if (e->visible == 0) continue;
    if (sameTextIgnoringCase(e->name.data(), name)) return position;
    ++position;
  }
  return -1;
}

std::vector<TextureName> libraryCategories(const TextureLibraryState& library) {
  std::vector<TextureName> categories;
  for (const auto& e : library.entries) {
    TextureName c{};
    // The last unit stays zero, so the copy is terminated whatever the category's length. The
    // parentheses around std::min keep the min macro of windows.h from expanding.
    std::copy_n(e->category.begin(), (std::min)(e->category.size(), c.size() - 1), c.begin());
    if (c[0] == 0) continue;
    if (std::none_of(categories.begin(), categories.end(),
                     [&](const TextureName& k) { return sameText(k.data(), c.data()); }))
      categories.push_back(c);
  }
  // "Art" and "art" both survive the exact comparison above; the stable sort leaves such equals in
  // library order.
  std::stable_sort(categories.begin(), categories.end(), [](const auto& a, const auto& b) {
    return lstrcmpiW(QXDM::wide(a.data()), QXDM::wide(b.data())) < 0;
  });
  return categories;
}

void validateCategoryFilter(TextureLibraryState& library) {
  const char16_t* filter = library.categoryFilter.data();
  for (const TextureName* special :
       {&library.allName, &library.favouritesName, &library.recentlyUsedName})
    if (sameText(filter, special->data())) return;
  for (const TextureName& c : libraryCategories(library))
    if (sameText(filter, c.data())) return;
  // Changes only the filter; the visible flags follow at the next updateTextureVisibility.
  library.categoryFilter = library.allName;
}

void makeTextureCurrent(TextureLibraryState& library, int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= library.entries.size()) return;
  library.currentIndex = index;
  const TextureLibraryEntry& e = *library.entries[static_cast<size_t>(index)];
  library.currentDigest = e.digest;
  library.currentName = e.name;
}

void stepToPreviousVisibleTexture(TextureLibraryState& library) {
  step(library, library.currentIndex < 0 ? 0 : library.currentIndex, -1);
}

void stepToNextVisibleTexture(TextureLibraryState& library) {
  // Starting at -1 makes the first step land on 0, whereas Previous starts at 0 and so tries the
  // last entry first.
  step(library, library.currentIndex < 0 ? -1 : library.currentIndex, 1);
}

void keepCurrentTextureValid(TextureLibraryState& library) {
  if (library.entries.empty() || visibleAt(library, library.currentIndex)) return;
  makeTextureCurrent(library,
                     visibleTextureCount(library) == 0 ? 0 : nthVisibleTexture(library, 0));
}

void markCurrentTextureRecentlyUsed(TextureLibraryState& library) {
  const int32_t i = library.currentIndex;
  if (i < 0 || static_cast<size_t>(i) >= library.entries.size()) return;
  TextureLibraryEntry* e = library.entries[static_cast<size_t>(i)].get();
  // A texture already on the list keeps its place and is not moved to the front.
  if (e->recentlyUsed) return;
  e->recentlyUsed = true;
  // The list holds plain pointers to entries the library owns, so an entry has to leave this list
  // before it is destroyed.
  library.recentlyUsed.insert(library.recentlyUsed.begin(), e);
  if (library.recentlyUsed.size() > kRecentlyUsedLimit) {
    // The flag must go with the list place: left set, the texture would still pass the "Recently
    // Used" filter and could not be listed again.
    library.recentlyUsed.back()->recentlyUsed = false;
    library.recentlyUsed.pop_back();
  }
}

int32_t clampCropOrigin(int32_t origin, uint32_t size) {
  const int64_t s = size, side = kThumbnailSide;
  // A negative origin means a margin around the texture: 100 pixels give (100 - 224) / 2 = -62. At
  // 300 pixels the origin is held within 0 to 76.
  if (s < side) return static_cast<int32_t>((s - side) / 2);
  if (s == side) return 0;
  return static_cast<int32_t>(std::clamp<int64_t>(origin, 0, s - side));
}

std::string matchedTexturesText(size_t visible, size_t total) {
  char text[64];
  std::snprintf(text, sizeof text, "Matched %zu of %zu", visible, total);
  return text;
}

std::string textureSizeText(uint32_t width, uint32_t height) {
  char text[64];
  // The space after \xD7 also ends the escape, which would otherwise take in any hex digits that
  // followed.
  std::snprintf(text, sizeof text, "%u \xD7 %u", width, height);
  return text;
}

TexturePanelButtonStates texturePanelButtonStates(bool anyTargeted, bool textureToolCurrent,
                                                  const TextureToolState& tool) {
  TexturePanelButtonStates on;
  if (!anyTargeted) return on;
  on.add = true;
  on.replace = on.reset = on.remove = !tool.targets.empty();
  // With two targets and another tool current, Replace, Reset and Remove are on while the row
  // stays off.
  on.currentRow = tool.current() != nullptr && (textureToolCurrent || tool.targets.size() == 1);
  return on;
}

CurrentTextureEntries currentTextureEntries(const TextureToolState& tool) {
  CurrentTextureEntries out;
  const TextureToolTarget* target = tool.current();
  if (target == nullptr) return out;
  for (const TextureEditor& e : target->editors) {
    const TextureName& name = e.record.name;
    // The search stops short of the last unit, so a name without a terminator is still read within
    // its array.
    const size_t units = std::find(name.begin(), name.end() - 1, u'\0') - name.begin();
    std::u16string text(name.data(), (std::min)(units, kTextureNameUnits - 1));
    out.texts.push_back(e.visible ? text : u"[hidden] " + text);
  }
  // Every editor adds a text, hidden ones too, so the editor's index serves as the list position.
  out.selected = target->current() != nullptr ? target->currentEditor : -1;
  out.enabled = !target->editors.empty();
  return out;
}

std::vector<size_t> unusedTextureIndices(const TextureLibraryState& library,
                                         const std::vector<TextureDigest>* used) {
  std::vector<size_t> out;
  for (size_t i = 0; i < library.entries.size(); ++i) {
    // A current index of -1 matches no entry, so without a current texture only `used` holds
    // anything back.
    if (static_cast<int32_t>(i) == library.currentIndex) continue;
    const TextureDigest& d = library.entries[i]->digest;
    if (used != nullptr && std::find(used->begin(), used->end(), d) != used->end()) continue;
    out.push_back(i);
  }
  return out;
}

}  // namespace mottlex
