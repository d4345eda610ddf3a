// The drawing of the help panel's title, introduction and page through the dialog
// manager's drawer. The procedures take what they show as arguments, so that they draw
// the same through any drawer.
#pragma once

#include <cstdint>

#include "QXDM/ADMTypes.h"
#include "guidlet/helpers/GuidletState.h"

namespace guidlet {

// Drawing, each into the drawer's bounds after clearing them.
// The tool's name from its first page; nothing for tool 0 or a tool without pages.
void drawGuidletTitle(ADMDrawerRef drawer, const GuidletState& state);
// The introduction, only while no tool is announced.
void drawGuidletIntro(ADMDrawerRef drawer, const GuidletState& state);
// The page of the current tool and state: a state above the tool's count becomes 0 (and
// stays so in `state`); keys in `keyColour`, remapped for the keyboard layout.
void drawHelpPage(ADMDrawerRef drawer, GuidletState& state, uint32_t keyColour);
// The arrow glyphs of the keys "u-d" and "l-r" at the right edge `right` of a key row at `y`.
void drawUpDownGlyph(ADMDrawerRef drawer, int32_t right, int32_t y);
void drawLeftRightGlyph(ADMDrawerRef drawer, int32_t right, int32_t y);
// The key text as the user's keyboard layout names it.
const char* shownKey(const char* key, int32_t keyboardLayout);

}  // namespace guidlet
