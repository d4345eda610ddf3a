/*
 * Connects the preferences, the favourites and the contour presets to the shell's file hooks.
 * installSettingsFiles creates the one shared object and fills the hooks with calls into it; the
 * shell then drives reading, loading, reloading and saving through them. Problems with a file are
 * shown as alerts.
 */
#include "vestora/settings/VestoraFiles.h"

#include <memory>
#include <utility>

#include "QXDM/ADMSuites.h"
#include "vestora/shell/EffectHooks.h"

namespace vestora {

namespace {

double scaleOf(const VestoraFiles& files) {
  return files.documentScale ? files.documentScale() : 1.0;
}

void showAlert(const VestoraFiles& files, const char* text) {
  if (files.alert) files.alert(text);
  else if (admBasicSuite && admBasicSuite->ErrorAlert) admBasicSuite->ErrorAlert(text);
}

}  // namespace

// The scale is asked for at each call, so reading and writing each use the factor current at that
// moment; without a callback it is 1.0.
void VestoraFiles::readPreferences() { preferences.read(scaleOf(*this)); }

void VestoraFiles::writePreferences() const { preferences.write(scaleOf(*this)); }

void VestoraFiles::loadFiles() {
  favorites.load(editorFactory);
  if (favorites.notRegular()) showAlert(*this, kFavoritesNotRegularError);
  contourPresets.load();
  if (contourPresets.notRegular()) showAlert(*this, kContourPresetsNotRegularError);
}

void VestoraFiles::reloadFiles() {
  // The callback comes after both files are loaded, so its receiver sees the new contents of both.
  loadFiles();
  if (reloaded) reloaded();
}

bool VestoraFiles::saveFiles() {
  const bool favoritesSaved = favorites.save() != SaveOutcome::Failed;
  if (!favoritesSaved) showAlert(*this, kFavoritesSaveError);
  // Previews are dropped after the save has run, and also when it failed. The presets are still
  // saved after a failed favourites save.
  for (UserFavorite& favorite : favorites.favorites) favorite.clearPreview();
  const bool presetsSaved = contourPresets.save() != SaveOutcome::Failed;
  if (!presetsSaved) showAlert(*this, kContourPresetsSaveError);
  return favoritesSaved && presetsSaved;
}

VestoraFiles* installSettingsFiles(EffectHooks& hooks, std::function<double()> documentScale) {
  // The hooks share ownership through `owned`, so the raw pointer captured below stays valid as
  // long as that list keeps the object.
  VestoraFiles* files = hooks.own(std::make_shared<VestoraFiles>());
  files->documentScale = std::move(documentScale);
  hooks.files.readPreferences = [files] { files->readPreferences(); };
  hooks.files.writePreferences = [files] { files->writePreferences(); };
  hooks.files.loadFavoritesAndContourPresets = [files] { files->loadFiles(); };
  hooks.files.saveFavoritesAndContourPresets = [files] { return files->saveFiles(); };
  hooks.files.reloadFavoritesAndContourPresets = [files] { files->reloadFiles(); };
  return files;
}

}  // namespace vestora
