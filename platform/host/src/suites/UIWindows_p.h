// The host's own windows of the Windows stand-in: the application window and the
// windows panels live in.
#pragma once

#include <string>

namespace qxhost::ui {

// A shown application window (not activated); null when it cannot be made.
void* makeAppWindow();
// A shown window for a panel, owned by the application window.
void* makePanelWindow(void* appWindow, const std::u16string& title);
// Destroys a window made here; a window of another thread, or one already gone, is left.
void destroyUIWindow(void* window);

}  // namespace qxhost::ui
