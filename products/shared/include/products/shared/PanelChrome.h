// What every product panel shares: the banner row (item 99, unless the panel names
// another) with its help button (item 100, likewise), the help topic each panel's button asks for,
// and the drawing of the warning dialogs. The pictures are the module's own resources, under the
// same numbers in every product.
#pragma once

#include <string>

#include "QXDM/ADMProcs.h"
#include "QXDM/ADMTypes.h"
#include "products/shared/CompanionMessages.h"

namespace qxshared {

inline constexpr int32_t kBannerItemID = 99;
inline constexpr int32_t kHelpButtonItemID = 100;
inline constexpr int32_t kBannerHeight = 16;
inline constexpr int32_t kHelpButtonWidth = 24;
inline constexpr const char* kHelpButtonTip = "Click for help (opens in Brivel Manager)";

// The pictures of a module's banner row: the banner, and the help button's picture with
// the pointer away and over it. A module that numbers them otherwise sets its own once,
// before its panels draw.
struct BannerPictures {
  int32_t banner, help, helpHover;
};
void setBannerPictures(const BannerPictures& pictures);

// Draw procedures: the banner picture at the item's top left; the help button's picture
// (another while the item's user data says the pointer is over it); the default drawing
// of a warning dialog with the warning picture.
void drawPanelBanner(ADMItemRef item, ADMDrawerRef drawer);
void drawHelpButton(ADMItemRef item, ADMDrawerRef drawer);
void drawWarningDialog(ADMDialogRef dialog, ADMDrawerRef drawer);

// The help topic of a product panel, found by its dialog, and the product's identity in
// the documentation request its help button sends (with its command in the product's
// form); empty when it has none.
void setPanelHelpTopic(ADMDialogRef dialog, const char* product, const std::string& topic,
                       CommandForm form = CommandForm::Object);
void forgetPanelHelpTopic(ADMDialogRef dialog);
std::string panelHelpTopic(ADMDialogRef dialog);
// Sends a topic to the companion application's tray, then asks it for the product's page.
void showHelpPage(const char* product, const std::string& topic,
                  CommandForm form = CommandForm::Object);

// The item IDs of a panel's banner and help button; a panel whose own items already use
// 99 or 100 gives others.
struct BannerItems {
  int32_t banner = kBannerItemID;
  int32_t help = kHelpButtonItemID;
};

// Creates the banner row of a panel of `width` units: the banner across it and, with help
// buttons, the help button at its right end. `bannerTrack` follows the default tracking
// of the banner (null: none of its own).
void createPanelBanner(ADMDialogRef dialog, int32_t width, bool helpButtons,
                       ADMItemTrackProc bannerTrack, BannerItems ids = {});
// The help button's tracker: hover state on entry and exit; a press sends the panel's
// topic and its page request.
ADMBoolean trackPanelHelpButton(ADMItemRef item, ADMTrackerRef tracker);
// Re-lays the banner row after the panel was resized.
void onPanelBoundsChanged(ADMDialogRef dialog, bool helpButtons, BannerItems ids = {});

}  // namespace qxshared
