// The one offscreen device context and bitmap of the module.
#include <cstdio>

#include "QXDM/Fonts.h"

namespace QXDM {

namespace {
HDC gMemoryDC = nullptr;
HBITMAP gBitmap = nullptr;
int32_t gWidth = 0, gHeight = 0;
bool gReleased = false;
}  // namespace

HDC offscreenDC() { return gMemoryDC; }
HBITMAP offscreenBitmap() { return gBitmap; }

bool ensureOffscreenBuffer(HDC reference, int32_t width, int32_t height) {
  if (!gMemoryDC) {
    gMemoryDC = CreateCompatibleDC(reference);
    if (!gMemoryDC) {
      std::printf("QXDM: failed to allocate device context\n");
      return false;
    }
    gReleased = false;
  }
  if (gBitmap && gWidth >= width && gHeight >= height) return true;
  HBITMAP bitmap = CreateCompatibleBitmap(reference, width, height);
  if (!bitmap) {
    std::printf("QXDM: failed to create bitmap\n");
    return false;
  }
  HGDIOBJ old = SelectObject(gMemoryDC, bitmap);
  if (gBitmap && old == gBitmap) DeleteObject(gBitmap);
  gBitmap = bitmap;
  gWidth = width;
  gHeight = height;
  return true;
}

void releaseOffscreenBuffer() {
  if (gReleased) return;
  if (gMemoryDC) DeleteDC(gMemoryDC);
  if (gBitmap) DeleteObject(gBitmap);
  gMemoryDC = nullptr;
  gBitmap = nullptr;
  gWidth = gHeight = 0;
  gReleased = true;
}

}  // namespace QXDM
