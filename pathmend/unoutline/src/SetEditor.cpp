// The set editor's work on the sets and their files.
#include <algorithm>
#include <filesystem>
#include <system_error>

#include "pathmend/unoutline/SetEditor.h"
#include "plugin_base/TextHelpers.h"

namespace pathmend {

namespace fs = std::filesystem;

namespace {

// Compares the names byte by byte, so capitals come before small letters: "Zebra" sorts ahead of
// "apple".
void sortFonts(UnoutlineSet& set) {
  std::stable_sort(
      set.fonts.begin(), set.fonts.end(),
      [](const UnoutlineSetFont& a, const UnoutlineSetFont& b) { return a.fontName < b.fontName; });
}

// The view is built from the pointer, so a name ends at its first zero unit and the padding after
// it takes no part in the comparison.
void sortSets(std::vector<UnoutlineSet>& sets) {
  std::stable_sort(sets.begin(), sets.end(), [](const UnoutlineSet& a, const UnoutlineSet& b) {
    return std::u16string_view(a.name.data()) < std::u16string_view(b.name.data());
  });
}

// The flags are the selection in the set's font list. choose() clears them, so saveAs and rename
// take a copy here first and put it back with restoreFlags.
std::vector<int32_t> flagsOf(const UnoutlineSet& set) {
  std::vector<int32_t> flags;
  for (const UnoutlineSetFont& f : set.fonts) flags.push_back(f.flag);
  return flags;
}

// Flags are matched to fonts by position, so they are dropped when the number of fonts differs.
void restoreFlags(UnoutlineSet& set, const std::vector<int32_t>& flags) {
  if (flags.size() != set.fonts.size()) return;
  for (size_t i = 0; i < flags.size(); ++i) set.fonts[i].flag = flags[i];
}

}  // namespace

// A font that a set names but that is not among the usable ones is added once, so it can be listed
// again after it is removed from the set. Sorting happens inside the loop: with no sets, the names
// keep the order they came in.
std::vector<std::string> editorFontNamesFor(const std::vector<std::string>& usableFontNames,
                                            const std::vector<UnoutlineSet>& sets) {
  std::vector<std::string> names = usableFontNames;
  for (const UnoutlineSet& set : sets) {
    for (const UnoutlineSetFont& f : set.fonts)
      if (std::find(names.begin(), names.end(), f.fontName) == names.end())
        names.push_back(f.fontName);
    std::sort(names.begin(), names.end());
  }
  return names;
}

// Picks the row to select once the selected ones are gone: the row after the last selected one, or
// else the nearest unselected row above. Of four rows with 1 and 2 selected it gives 3; with 2 and
// 3 selected it gives 1. It gives -1 when no row or every row is selected.
int32_t nextSelectedRow(const std::vector<bool>& selected) {
  int32_t last = -1;
  for (size_t i = 0; i < selected.size(); ++i)
    if (selected[i]) last = static_cast<int32_t>(i);
  if (last < 0) return -1;
  if (static_cast<size_t>(last) + 1 < selected.size()) return last + 1;
  for (int32_t i = last; i >= 0; --i)
    if (!selected[static_cast<size_t>(i)]) return i;
  return -1;
}

// Keeps the order of fontNames. The dialog depends on that order to match list rows to names.
std::vector<std::string> SetEditor::available() const {
  std::vector<std::string> names;
  for (const std::string& name : fontNames)
    if (!working.contains(name)) names.push_back(name);
  return names;
}

// Old flags are cleared first, so that just the fonts added now end up selected. A name already in
// the set is skipped, as is a repeat within `names`.
void SetEditor::add(const std::vector<std::string>& names) {
  for (UnoutlineSetFont& f : working.fonts) f.flag = 0;
  for (const std::string& name : names)
    if (!working.contains(name)) working.fonts.push_back({name, 1});
  sortFonts(working);
}

std::vector<std::string> SetEditor::remove() {
  std::vector<bool> rows;
  for (const UnoutlineSetFont& f : working.fonts) rows.push_back(f.flag != 0);
  const int32_t next = nextSelectedRow(rows);
  // The row is remembered by name, because its index shifts as fonts before it are erased.
  const std::string nextName = next >= 0 ? working.fonts[static_cast<size_t>(next)].fontName : "";
  std::vector<std::string> removed;
  // Walking from the end keeps the indices still to be visited valid while erasing. Inserting at
  // the front then returns the removed names in list order.
  for (size_t i = working.fonts.size(); i-- > 0;)
    if (working.fonts[i].flag != 0) {
      removed.insert(removed.begin(), working.fonts[i].fontName);
      working.fonts.erase(working.fonts.begin() + static_cast<std::ptrdiff_t>(i));
    }
  for (UnoutlineSetFont& f : working.fonts) f.flag = next >= 0 && f.fontName == nextName;
  return removed;
}

// Fonts beyond the end of `rows` are deselected.
void SetEditor::select(const std::vector<bool>& rows) {
  for (size_t i = 0; i < working.fonts.size(); ++i)
    working.fonts[i].flag = i < rows.size() && rows[i] ? 1 : 0;
}

// Any index outside the sets, such as -1, means a new, empty set. Edits in `working` are replaced
// without asking, so the caller must confirm first.
void SetEditor::choose(int32_t index) {
  if (index >= 0 && static_cast<size_t>(index) < sets_.size()) {
    current = index;
    saved = sets_[static_cast<size_t>(index)];
  } else {
    current = -1;
    saved = UnoutlineSet{};
  }
  // Flags are cleared before the copy, so both start out equal and with nothing selected.
  for (UnoutlineSetFont& f : saved.fonts) f.flag = 0;
  working = saved;
}

StoredName SetEditor::proposedName() const {
  return named() ? working.name : defaultSetName(sets_);
}

bool SetEditor::save() {
  // Nothing in memory changes unless the write succeeds.
  if (current < 0 || !named() || !saveUnoutlineSetAs(working, working.name.data())) return false;
  UnoutlineSet& set = sets_[static_cast<size_t>(current)];
  // The entry keeps its own file path, whatever path the working copy carries.
  const fs::path file = set.file;
  set = working;
  set.file = file;
  saved = set;
  for (UnoutlineSetFont& f : saved.fonts) f.flag = 0;
  return true;
}

bool SetEditor::saveAs(const char16_t* name) {
  // The file system compares names without case: an existing set of that name is
  // overwritten under its own name.
  StoredName target{};
  const int32_t existing = setIndexNamed(sets_, name);
  pluginbase::copyWide64(existing >= 0 ? sets_[static_cast<size_t>(existing)].name.data() : name,
                         target.data());
  if (!saveUnoutlineSetAs(working, target.data())) return false;
  // Reloading can change the order and the indices, so the set is found again by name, and the
  // selection is carried across choose().
  const std::vector<int32_t> flags = flagsOf(working);
  sets_ = loadUnoutlineSets();
  choose(setIndexNamed(sets_, target.data()));
  restoreFlags(working, flags);
  return current >= 0;
}

// Also updates chosenSetName when it named this set, so the caller's choice follows the rename.
bool SetEditor::rename(const char16_t* name, StoredName& chosenSetName) {
  const char* refused = nullptr;
  if (current < 0 || !validateSetName(name, refused)) return false;
  UnoutlineSet& set = sets_[static_cast<size_t>(current)];
  // An unchanged name counts as success and leaves the disk alone.
  if (pluginbase::utf16Equal(set.name.data(), name)) return true;
  const int32_t other = setIndexNamed(sets_, name);
  // A match with the current set itself does not stand in the way; a match with another set does.
  if (other >= 0 && other != current) return false;
  // Copied now because the rename changes set.name, and the old name is still needed for the
  // comparison at the end.
  const std::u16string old(set.name.data());
  // The sets follow the disk: a file that did not move keeps its name everywhere.
  if (!renameUnoutlineSet(set, name)) return false;
  // `set` refers to a place in the vector, and after sorting another set may be there. The new
  // name is therefore copied before the sort and used to find the set again.
  const StoredName renamed = set.name;
  sortSets(sets_);
  const std::vector<int32_t> flags = flagsOf(working);
  choose(setIndexNamed(sets_, renamed.data()));
  restoreFlags(working, flags);
  if (old == chosenSetName.data()) chosenSetName = renamed;
  return true;
}

bool SetEditor::deleteCurrent() {
  if (current < 0) return false;
  const fs::path file = sets_[static_cast<size_t>(current)].file;
  std::error_code error;
  // A file that is already gone also counts as failure, and the set then stays in the list.
  if (file.empty() || !fs::remove(file, error) || error) return false;
  const int32_t at = current;
  sets_.erase(sets_.begin() + at);
  // The set that moves into the gap becomes current, or the new last one if the end was deleted:
  // of three sets, deleting index 2 chooses 1. Deleting the only set gives -1, the new set.
  choose(static_cast<size_t>(at) < sets_.size() ? at : static_cast<int32_t>(sets_.size()) - 1);
  return true;
}

}  // namespace pathmend
