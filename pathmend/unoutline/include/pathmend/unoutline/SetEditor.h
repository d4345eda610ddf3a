// The unoutline set editor: its work on the sets and their files apart from its window (the
// set being edited beside the one last loaded or saved, fonts added and removed by their
// selection, saving, renaming and deleting), and the window "Pathmend Unoutline Text Set
// Configuration" opened from the preferences' "Configure...".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/HostTypes.h"
#include "pathmend/shell/Pathmend.h"
#include "pathmend/unoutline/UnoutlineSets.h"

namespace pathmend {

inline constexpr int32_t kSetEditorDialog = 16033;

// Every name the available list can show: the usable fonts' names in the host's order,
// then each set's names the list lacks, the list sorted (byte order) after each set.
std::vector<std::string> editorFontNamesFor(const std::vector<std::string>& usableFontNames,
                                            const std::vector<UnoutlineSet>& sets);

// The row that a list's selection moves to when its selected rows go: the one after the
// last selected, or, when that was the last row, the last row not selected; -1 for none.
int32_t nextSelectedRow(const std::vector<bool>& selected);

class SetEditor {
 public:
  SetEditor(std::vector<UnoutlineSet>& sets, std::vector<std::string> fontNames)
      : fontNames(std::move(fontNames)), sets_(sets) {}

  // The font names not in the working set, in the list's order.
  std::vector<std::string> available() const;
  // Appends the fonts (selected, the others not), then sorts the set's fonts by name.
  void add(const std::vector<std::string>& names);
  // Removes the selected fonts; the font after the last of them (or the last one not
  // selected) becomes the selection. Answers the names removed.
  std::vector<std::string> remove();
  void select(const std::vector<bool>& rows);

  bool modified() const { return setsDiffer(working, saved); }
  bool named() const { return working.name[0] != 0; }
  bool canAdd() const { return working.fonts.size() < fontNames.size(); }
  bool canRemove() const { return !working.fonts.empty(); }
  bool canSave() const { return current >= 0 && named() && modified(); }
  bool canSaveAs() const { return !working.fonts.empty(); }
  bool canRenameOrDelete() const { return named() && !modified(); }

  // Edits the set at `index` (-1: a new, empty set).
  void choose(int32_t index);
  // The name Save As proposes: the working set's, else the first free default name.
  StoredName proposedName() const;
  // Writes the working set to its file; false (nothing changed) when it could not be.
  bool save();
  // Writes the working set under `name` (an existing set's name, compared without case,
  // is that set's file), reads the sets again and edits that set.
  bool saveAs(const char16_t* name);
  // Moves the set's file to `name`, then renames the set, keeps the sets sorted and edits
  // it; the chosen set's name follows when it named this set. False (nothing changed) when
  // the name is refused or another set's, or the file could not be moved.
  bool rename(const char16_t* name, StoredName& chosenSetName);
  // Deletes the set's file and then the set, and edits the one now at its place (the last
  // one, or a new set when none is left); false when the file stays.
  bool deleteCurrent();

  std::vector<UnoutlineSet>& sets() { return sets_; }

  UnoutlineSet working, saved;
  int32_t current = -1;
  std::vector<std::string> fontNames;

 private:
  std::vector<UnoutlineSet>& sets_;
};

// Runs the editor over `sets` (the preferences' chosen set follows a rename); the sets are
// read from their folder again when it closes.
void runSetEditor(HostPluginRef plugin, std::vector<UnoutlineSet>& sets,
                  const std::vector<std::string>& usableFontNames, StoredName& chosenSetName);

}  // namespace pathmend
