// What the plug-in object keeps of Vestora's preferences and files, and the install
// function that fills the file entries of its hooks:
//   - readPreferences: every preference key, at the current document scale;
//   - writePreferences: the keys of the section (shut-down, first);
//   - loadFavoritesAndContourPresets / reloadFavoritesAndContourPresets: "UDF" and "CP",
//     with an alert for each that is not a regular file (and so was not read);
//   - saveFavoritesAndContourPresets: both files, with the two shut-down alerts; false when
//     either could not be saved.
//
// The main panel reaches the favourites and presets through the returned object (set a
// favourite, markChanged, export and import), the effect panels the preference records.
#pragma once

#include <functional>

#include "vestora/settings/Favorites.h"
#include "vestora/settings/VestoraPreferences.h"

namespace vestora {

struct EffectHooks;

struct VestoraFiles {
  VestoraPreferences preferences;
  FavoritesFile favorites;
  ContourPresetsFile contourPresets;
  // Makes the on-canvas editors of favourites; set by the editing subsystem. Without it a
  // favourite holding editors does not read (and its file is then kept as it is).
  FavoriteEditorFactory editorFactory;
  // The plug-in object's current document scale.
  std::function<double()> documentScale;
  // Shows a loading or shut-down error (the dialog manager's error alert when empty).
  std::function<void(const char*)> alert;
  // Runs after the favourites and presets were read again (the panel redraws its
  // buttons, items 15 to 18 and 24 to 27).
  std::function<void()> reloaded;

  void readPreferences();
  void writePreferences() const;
  void loadFiles();
  void reloadFiles();
  // Writes "UDF" and "CP"; a failure shows its alert and does not stop the other. False
  // when either could not be saved.
  bool saveFiles();
};

// Makes the object, keeps it with the hooks' owned state and fills `hooks.files`.
VestoraFiles* installSettingsFiles(EffectHooks& hooks, std::function<double()> documentScale);

}  // namespace vestora
