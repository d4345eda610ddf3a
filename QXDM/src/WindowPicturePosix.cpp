// Window pictures over the Windows stand-in, which renders a window tree to PNG itself.
#include "src/WindowPicture.h"

#include <qxwin_test.h>

namespace QXDM {

bool saveWindowPicture(HWND window, const std::string& path) {
  return qxwinSaveWindowPNG(window, path.c_str()) != 0;
}

}  // namespace QXDM
