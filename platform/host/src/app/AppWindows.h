// The application's own windows on the Windows stand-in: the application window and the
// panels' windows.
#pragma once

#include <string>

namespace qxhost::app {

// A shown application window (not activated); null when it cannot be made.
void* makeAppWindow();
// A panel's platform window, as the application's panel dock gives one: shown, owned by
// the application window.
void* makePanelWindow(void* appWindow, const std::u16string& title, int width, int height);
// Destroys a window made here; a window of another thread, or one already gone, is left.
void destroyUIWindow(void* window);

}  // namespace qxhost::app
