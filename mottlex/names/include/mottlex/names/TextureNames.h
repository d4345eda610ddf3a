// The rules a texture or category name must pass: trailing blanks cut, the reserved names
// ("Noise" for textures; "All", "Favorites", "Recently Used" and, on renaming, "Noise" for
// categories), names taken by other rows, and, since a texture name becomes the name of
// its PNG and side files, the names no file may have. Also the categories' working list
// of the Manage Categories dialog and its edits applied to the Texture Manager's rows.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace mottlex {

inline constexpr size_t kNameUnitsMax = 64;

namespace namemessage {
inline constexpr const char* kTextureEmpty =
    "Texture names must include at least one non-space character.";
inline constexpr const char* kTextureNoise = "The texture name 'Noise' is reserved.";
inline constexpr const char* kTextureExists = "That texture name already exists.";
inline constexpr const char* kTextureIllegalCharacter =
    "That texture name contains an illegal character.";
inline constexpr const char* kTextureNotAFileName =
    "That texture name cannot be used as a file name.";
inline constexpr const char* kCategoryEmpty =
    "Category names must include at least one non-space character.";
inline constexpr const char* kCategoryReserved =
    "Sorry, that category name is reserved. Please enter another.";
inline constexpr const char* kCategoryExists = "That category name already exists.";
}  // namespace namemessage

// The text without the trailing units the host calls blank.
std::u16string withoutTrailingBlanks(std::u16string_view text);
// Caseless comparison of the host (Unicode, case ignored).
bool sameNameCaseless(std::u16string_view a, std::u16string_view b);
bool lessNameCaseless(std::u16string_view a, std::u16string_view b);

// Why `name` cannot be the name of a file in a folder: a unit of / ? < > \ : * | or the
// double quote, a control character (illegal character); ".", "..", a trailing dot or
// blank, a reserved device name (CON, PRN, AUX, NUL, COM1-COM9, LPT1-LPT9, with or
// without an extension, case ignored) (not a file name); null when it can be one.
const char* fileNameProblem(std::u16string_view name);

// Rename Texture's check of a typed name (trailing blanks already cut): null when it is
// accepted. `takenByOthers` answers whether a row other than the edited one, not marked
// deleted, carries the name (caseless).
template <class TakenByOthers>
const char* textureNameProblem(std::u16string_view name, TakenByOthers takenByOthers) {
  if (name.empty()) return namemessage::kTextureEmpty;
  if (name == u"Noise") return namemessage::kTextureNoise;
  if (takenByOthers(name)) return namemessage::kTextureExists;
  return fileNameProblem(name);
}

// New Texture Category: whether the name (blanks cut) is one of the filter's fixed entries.
bool isReservedNewCategory(std::u16string_view name);

// One category of the Manage Categories working list.
struct CategoryEditRow {
  bool deleted = false;
  bool nameChanged = false;
  std::u16string startingName, currentName;
};

// The working list: the distinct (exact) names of the created categories and of the rows'
// non-empty categories other than "Noise", sorted caselessly; both flags clear.
std::vector<CategoryEditRow> buildCategoryWorkingList(
    const std::vector<std::u16string>& created, const std::vector<std::u16string>& rowCategories);
// Rename Category's check of a typed name against the entry at `index`: null when accepted.
const char* categoryRenameProblem(const std::vector<CategoryEditRow>& list, size_t index,
                                  std::u16string_view name);
// The names after the category popup's fixed entries: the distinct (exact) names of the
// created categories, "Noise" and the rows' non-empty categories, sorted caselessly.
std::vector<std::u16string> categoryPopupNames(const std::vector<std::u16string>& created,
                                               const std::vector<std::u16string>& rowCategories);
// OK of Manage Categories: first every deletion (rows of the starting name, caseless, lose
// their category; the created list loses the exact name), then every name change (rows of
// the starting name, caseless, take the current name; a created category of exactly that
// name too).
void applyCategoryEdits(const std::vector<CategoryEditRow>& list,
                        std::vector<std::u16string*>& rowCategories,
                        std::vector<std::u16string>& created);

}  // namespace mottlex
