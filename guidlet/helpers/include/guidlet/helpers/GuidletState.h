// What the help panel shows and how: the tool and hint state last announced through
// "Brivel ToolKeysShow Notifier", the product's four preferences and the suite's two
// shared switches, and the colours of the key texts.
#pragma once

#include <cstdint>

namespace guidlet {

inline constexpr const char* kPreferenceSection = "Guidlet";

// "GDPanelKeyboardLayout": the keys of these layouts that differ from QWERTY are shown
// as the user's keyboard names them.
namespace keyboard {
inline constexpr int32_t kQwerty = 0, kQwertz = 1, kAzerty = 2;
}

struct GuidletPreferences {
  int32_t panelBanners = 1;  // "BrivelPanelBanners", shared, read only
  int32_t helpButtons = 1;  // "BrivelHelpButtons", shared, read only
  int32_t autoShow = 1;  // "GDPanelAutoShow"
  int32_t autoHide = 1;  // "GDPanelAutoHide"
  int32_t keyboardLayout = keyboard::kQwerty;  // "GDPanelKeyboardLayout", 0 to 2
  int32_t showHelpButton = 1;  // "GDPanelShowHelpButton": the User Manual button
};

// Packed 0xRRGGBBFF colours of the key texts: yellow stands out on the dark interface,
// blue on the light one.
inline constexpr uint32_t kDarkKeyColour = 0xFFDB00FF;
inline constexpr uint32_t kLightKeyColour = 0x046CCCFF;

struct GuidletState {
  GuidletPreferences prefs;
  int32_t tool = 0;  // 0: no tool announced
  int32_t state = 0;
  uint32_t darkKeyColour = kDarkKeyColour;
  uint32_t lightKeyColour = kLightKeyColour;

  // The banner row's height in the panel (0 without banners).
  int32_t bannerHeight() const;
};

// Reads the six keys (a key the store does not hold keeps its default) and brings the
// keyboard layout into 0 to 2.
void readPreferences(GuidletPreferences& prefs);
// Writes the four product keys; the two shared ones are never written.
void writePreferences(const GuidletPreferences& prefs);

}  // namespace guidlet
