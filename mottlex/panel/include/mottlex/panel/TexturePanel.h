// The Texture panel: its items, the library view in them (filters, categories, the list,
// stepping, the preview with its star, magnifier and panning, the status lines), the
// effect buttons, the "Current Texture" row of the Texture tool's targets and its menu.
// The commands behind the buttons and menu entries are other parts' (the plug-in object's
// hooks): a command that is not there keeps its button or entry disabled.
#pragma once

#include "QXDM/ADMTypes.h"
#include "mottlex/shell/MottlexPlugin.h"

namespace mottlex {

// Panel items by id.
namespace textureitem {
inline constexpr int32_t kAdd = 1, kReplace = 2, kReset = 3, kRemove = 4, kImport = 5, kGray = 7,
                         kColor = 8, kNonrepeating = 9, kCategory = 11, kMatched = 12,
                         kPreview = 13, kPrevious = 14, kNext = 15, kList = 16, kKind = 17,
                         kSize = 18, kRepetition = 19, kMismatch = 20, kCurrentLabel = 22,
                         kCurrent = 23, kMenu = -5;
}  // namespace textureitem

inline constexpr int32_t kTexturePanelWidth = 240;
inline constexpr int32_t kPanelMenu = 710, kCategoryMenu = 711;
inline constexpr int32_t kHandCursor = 16020, kFistCursor = 16022, kFingerCursor = 16024;

// The panel while it exists; null otherwise.
ADMDialogRef texturePanel();
// The panel's initialisation procedure.
ADMErr buildTexturePanel(ADMDialogRef panel);

// The library view (each does nothing while the panel does not exist).
void fillCategoryPopup();
void fillTextureList();
void selectCurrentTextureInList();
void selectCurrentCategory();
void enableTextureNavigation();
void updateCurrentTextureState();
void showTextureMismatchItems(bool mismatch);
// Redraws the preview and the status lines.
void refreshTexturePanelThumbnail();
// Everything above after the library or its filter changed; with `followCurrent` the
// filter also gives way to a current texture it hides.
void refreshTextureLibraryView(bool followCurrent);

// The effect buttons and the "Current Texture" row after a selection or tool change; the
// row's list; its selection.
void updateTexturePanelButtons();
void fillCurrentTexturePopup();
void selectCurrentEffectInPopup();
// Lets go of the decoded pixels of the textures the open document does not use (all but
// the current texture when none is open).
void releaseUnusedTexturePixels();
// Recomputes the placements of the Texture tool's autocover and repeating textures after
// the padding grew.
void refreshTexturePlacements();
// The Find/Replace dialog with the library held busy; a refresh asked for meanwhile runs
// after it.
void openTextureReplaceDialog();

void installTexturePanel(MottlexPlugin& plugin);

}  // namespace mottlex
