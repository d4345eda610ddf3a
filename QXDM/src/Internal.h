// Pieces of the dialog manager shared between its sources.
#pragma once

#include <cstdint>

namespace QXDM {

// GDI+ start and stop (token into gdiplusToken; 0 when it failed).
void startGdiplus();
void stopGdiplus();

// Destroys every dialog-manager window that is still alive (top-level windows first).
void destroyAllWindows();

// Shared offscreen buffer and image cache (their own sources).
void releaseOffscreenBuffer();
void clearImageCache();

}  // namespace QXDM
