// Small host-facing helpers of the product code: the annotation font, the undo and redo
// command names, the keyboard, artwork-to-view points and menu lookups.
#pragma once

#include "host/ArtSuites.h"
#include "host/CanvasSuites.h"

namespace pluginbase {

// Picks the first annotation font the host has (Tahoma, Verdana, Myriad Pro; bold or
// regular), else the drawer's preset 1; which one the host has is asked once a process
// for each weight (again when it no longer has it).
void setAnnotationFont(HostAnnotatorDrawer drawer, bool bold);
// Names the host's undo and redo commands "Undo <name>" and "Redo <name>".
void setUndoRedoNames(const char* actionName);
// Whether a key (platform virtual-key code) is held down.
bool isKeyDown(int virtualKey);
// An artwork point in the current view's pixels.
[[nodiscard]] HostErr artworkToViewPoint(const HostRealPoint& artwork, HostViewPoint& view);
// Whether the host has a menu group / menu item of that name.
[[nodiscard]] HostErr isMenuGroupRegistered(const char* name, bool& registered);
[[nodiscard]] HostErr isMenuItemRegistered(const char* name, bool& registered);

}  // namespace pluginbase
