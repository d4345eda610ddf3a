// The application's own windows on the Windows stand-in: the application window and the
// panels' windows.
#pragma once

#include <string>

namespace qxhost::app {

// A shown application window (not activated); null when it cannot be made.
void* makeAppWindow();
// A panel's platform window, as the application's panel dock gives one: shown, owned by
// the application window, of the panel's size (layout units, see sizePanelWindow).
void* makePanelWindow(void* appWindow, const std::u16string& title, double width, double height);
// Gives a panel's window the panel's size: layout units at the host's UI scale on this
// screen, so that the whole dialog the panel holds shows.
void sizePanelWindow(void* window, double width, double height);
// Destroys a window made here; a window of another thread, or one already gone, is left.
void destroyUIWindow(void* window);

}  // namespace qxhost::app
