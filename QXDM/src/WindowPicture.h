// The picture of a window as shown, saved as a PNG file: the platform's part of dialog
// pictures (WindowPicturePosix.cpp over the Windows stand-in, WindowPictureWindows.cpp).
#pragma once

#include <windows.h>

#include <string>

namespace QXDM {

// Saves what `window` shows (its client area, children included) to `path` as PNG;
// false when the window cannot be drawn or the file cannot be written.
bool saveWindowPicture(HWND window, const std::string& path);

}  // namespace QXDM
