// Used when the platform layer offers no GDI+: GDI+ does not start (the token stays 0),
// nothing can be painted or loaded as a picture, and windows skip their paint as they do
// when the offscreen buffer cannot be had.
#include "QXDM/Paint.h"
#include "src/Internal.h"

namespace QXDM {

void startGdiplus() {}
void stopGdiplus() {}
void clearImageCache() {}
void paintWindowBuffered(HDC, const RECT&, HWNDBased*) {}
void printWindowBuffered(HDC, const RECT&, HWNDBased*) {}

}  // namespace QXDM
