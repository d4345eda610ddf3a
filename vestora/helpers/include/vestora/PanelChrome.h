// What every product panel of Vestora shares: the banner row (item 99) with its help
// button (item 100), the panels' help topics, and the drawing of the warning dialogs.
#pragma once

#include <string>

#include "QXDM/ADMProcs.h"
#include "QXDM/ADMTypes.h"

namespace vestora {

inline constexpr int32_t kBannerItemID = 99;
inline constexpr int32_t kHelpButtonItemID = 100;
inline constexpr int32_t kBannerHeight = 16;
inline constexpr int32_t kHelpButtonWidth = 24;
inline constexpr const char* kHelpButtonTip = "Click for help (opens in Brivel Manager)";
// The product's identity in documentation requests.
inline constexpr const char* kVestoraIdentifier = "com.brivelgraphics.vestora";

// Draw procedures: the banner picture at the item's top left; the help button's picture
// (another while the item's user data says the pointer is over it); the default drawing
// of a warning dialog with the warning picture.
void drawPanelBanner(ADMItemRef item, ADMDrawerRef drawer);
void drawHelpButton(ADMItemRef item, ADMDrawerRef drawer);
void drawWarningDialog(ADMDialogRef dialog, ADMDrawerRef drawer);

// The help topic of each of the seven product panels by the name it is created under
// ("Vestora", "QX Architect", "QX Curvature Visualizer", "QX Block Shadow", "QX Offset",
// "QX Splatter", "Live Effect Parameter Editor"); null for any other name.
const char* helpTopicOfPanel(const char* panelName);

// The help topic of a product panel, found by its dialog; empty when it has none.
void setPanelHelpTopic(ADMDialogRef dialog, const std::string& topic);
void forgetPanelHelpTopic(ADMDialogRef dialog);
std::string panelHelpTopic(ADMDialogRef dialog);
// Sends a topic to the companion application's tray, then asks it for the page.
void showHelpPage(const std::string& topic);

// Creates the banner row of a panel of `width` units: item 99 across it and, with help
// buttons, item 100 at its right end. `bannerTrack` follows the default tracking of the
// banner (null: none of its own).
void createPanelBanner(ADMDialogRef dialog, int32_t width, bool helpButtons,
                       ADMItemTrackProc bannerTrack);
// The help button's tracker: hover state on entry and exit; a press sends the panel's
// topic and its page request.
ADMBoolean trackPanelHelpButton(ADMItemRef item, ADMTrackerRef tracker);
// Re-lays the banner row after the panel was resized.
void onPanelBoundsChanged(ADMDialogRef dialog, bool helpButtons);

}  // namespace vestora
