// The host's own windows of the Windows stand-in: the application window.
#pragma once

namespace qxhost::ui {

// A shown application window (not activated); null when it cannot be made.
void* makeAppWindow();
// Destroys a window made here; a window of another thread, or one already gone, is left.
void destroyUIWindow(void* window);

}  // namespace qxhost::ui
