// The Tweakdock panel: one floating panel 240 units wide, built in code, with up to three
// rows (the constrain angle with its dial, display, Zero button, lock and three presets;
// the keyboard increment with its display and three presets; the guide and grid
// buttons) under an optional banner with its help button.
#pragma once

#include <cstdint>

#include "tweakdock/shell/TweakdockPlugin.h"

namespace tweakdock {

// The panel's row and lock switches and the shared banner switches.
struct PanelRows {
  bool banners = true;
  bool constrain = true;
  bool keyboard = true;
  bool guides = true;
};

inline constexpr int32_t kPanelWidth = 240;

// The panel's height for its rows.
int32_t tweakdockPanelHeight(const PanelRows& rows);

// Adds the panel row (its Window-menu item and the builder) and the hooks the shell
// calls to the plug-in object.
void installTweakdockPanel(TweakdockPlugin& plugin);

}  // namespace tweakdock
