// What the profile editor does to the profile list, apart from its window: the profile
// being edited beside the one last loaded or saved, the operations added, removed and moved
// by their selection, and saving, renaming and deleting profile files. The list's first
// member is "[Check All Issues]", which the editor never shows or changes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "pathmend/profiles/ProfileFiles.h"
#include "pathmend/shell/Pathmend.h"

namespace pathmend {

class ProfileEditor {
 public:
  ProfileEditor(std::vector<CheckupProfile>& list, const PathmendPreferences& options)
      : list_(list), options_(options) {}

  // The operations 0-21 the edited profile does not hold, in number order.
  std::vector<int32_t> available() const;
  // Inserts entries of `operations` (with their default parameters, selected) after the last
  // selected entry, or at the end; the other entries lose their selection.
  void add(const std::vector<int32_t>& operations);
  // Removes the selected entries; the entry after the last of them (or the last one left)
  // becomes the selection. The operations removed, for the available list's selection.
  std::vector<int32_t> remove();
  void moveUp();
  void moveDown();
  void select(const std::vector<bool>& rows);

  bool modified() const { return profilesDiffer(edited, saved); }
  bool named() const { return current >= 1; }
  bool canAdd() const { return edited.entries.size() < static_cast<size_t>(kCheckupKindCount); }
  bool canSave() const { return named() && modified(); }
  bool canSaveAs() const { return !edited.entries.empty(); }
  bool canRenameOrDelete() const { return named() && !modified(); }

  // Edits the list's profile at `index` (-1: a new, empty profile).
  void choose(int32_t index);
  // The name Save As proposes: the edited profile's, else the first free default name.
  StoredName proposedName() const;
  // Writes the edited profile to its file; false (nothing changed) when it could not be.
  bool save();
  // Writes the edited profile under `name`, reads the list again and edits that profile.
  bool saveAs(const char16_t* name);
  // Moves the edited profile's file to `name`, then renames it in the list, keeps the list
  // sorted and has the checkups' profile names follow; false (list and names as they were)
  // when the name is refused or held by another profile, or the file could not be moved.
  bool rename(const char16_t* name, StoredName& manual, StoredName& automatic);
  // Deletes the edited profile's file and then the profile, and edits the one now at its
  // place (the last one, or a new profile when none is left); false when the file stays.
  bool deleteCurrent();

  CheckupProfile edited, saved;
  int32_t current = -1;

 private:
  std::vector<CheckupProfile>& list_;
  const PathmendPreferences& options_;
};

// The list's profile named `name` from index 1 on (host comparison without case); -1.
int32_t profileIndexNamed(const std::vector<CheckupProfile>& list, const char16_t* name);

}  // namespace pathmend

namespace pathmend {

// "Pathmend Profile Configuration" on the plug-in's profile list; `profilesChanged` runs
// whenever the list changed (the panel's popups follow).
void runProfileEditor(PathmendPlugin& plugin, const std::function<void()>& profilesChanged);

// The summary a row of the profile list shows after the operation's name: its flags as
// "True" or "False", plain numbers, angles in degrees, lengths in the ruler units of
// `unitCode` written with `separator`; empty for operations without parameters to show.
std::string profileEntrySummary(const CheckupEntry& entry, int32_t unitCode, char separator);

}  // namespace pathmend
