// Pictures of dialogs as shown, for a person to look at: when QX_PICTURE_DIR names a
// folder, the main job saves a PNG of every panel and dialog it opens there.
#pragma once

#include <string>

#include "QXDM/ADMTypes.h"

namespace QXDM {

// The folder that QX_PICTURE_DIR names, or "" when pictures are not wanted.
std::string pictureFolder();
// Saves the shown dialog as "<stem>-NN.png" (NN counts the pictures of that stem); false
// when pictures are not wanted or the dialog is not shown.
bool saveDialogPicture(ADMDialogRef dialog, const std::string& stem);
// Saves the dialog once the message loop that runs next has shown it (a modal dialog
// appears only inside its loop).
void saveDialogPictureSoon(ADMDialogRef dialog, const std::string& stem);
// Saves at once the pictures asked of the dialog with saveDialogPictureSoon: its modal loop
// calls it once the dialog is shown, before any message is dispatched, so that a scripted
// answer queued before the loop cannot close the dialog before the timer comes round.
void savePendingDialogPictures(ADMDialogRef dialog);

}  // namespace QXDM
