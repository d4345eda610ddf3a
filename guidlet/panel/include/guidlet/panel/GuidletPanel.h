// The help panel: a floating panel 240 units wide that shows the help page of the tool
// and state last announced (guidlet/pages), or an introduction while no tool is, under
// an optional banner row with its help button.
//
// The panel's items draw through guidlet/panel/HelpPageDrawing.h with the plug-in
// object's state.
#pragma once

#include <cstdint>

#include "QXDM/ADMTypes.h"
#include "guidlet/helpers/GuidletState.h"
#include "guidlet/panel/HelpPageDrawing.h"
#include "guidlet/shell/GuidletPlugin.h"

namespace guidlet {

namespace panelitem {
inline constexpr int32_t kTitle = 1, kUserManual = 2, kPage = 3, kIntro = 4, kFlyout = -5;
}

inline constexpr int32_t kPanelWidth = 240;
// The panel's height without the banner row and the User Manual button.
inline constexpr int32_t kPanelBaseHeight = 368;
inline constexpr int32_t kUserManualHeight = 27;
// The page area's top below the title, with and without the User Manual button, and its
// height (all without the banner row).
inline constexpr int32_t kPageTopUnderButton = 58, kPageTopUnderTitle = 31, kPageHeight = 328;

// The panel's height for the banner setting and the User Manual button setting.
int32_t guidletPanelHeight(const GuidletState& state);
// Where the page area starts for the current tool (tool 45 never shows the button).
int32_t pageAreaTop(const GuidletState& state);
// The tool shows the User Manual button.
bool showsUserManual(const GuidletState& state);

// Shows and places the items for the current tool, then asks for the title and the page
// to be drawn again.
void updateGuidletPanelLayout();
// Resizes the panel for the settings and places the page area and the User Manual
// button as they say (after the preferences dialog changed the button setting).
void resizeGuidletPanel();
void repaintGuidletPanel();

// Adds the panel row (its Window-menu item and the builder) and the layout hook to the
// plug-in object.
void installGuidletPanel(GuidletPlugin& plugin);

}  // namespace guidlet
