// The ADM Image suite.
#include "QXDM/ADMSuites.h"
#include "QXDM/QXDMExceptions.h"

#include <windows.h>
#include <gdiplus.h>

#include "QXDM/Picture.h"


namespace {

// ---- positions not offered
[[noreturn]] void GetWidth() { QXDM_NOT_IMPLEMENTED(GetWidth, "QXDM/ImplWin/ADMImagesuite"); }
[[noreturn]] void GetHeight() { QXDM_NOT_IMPLEMENTED(GetHeight, "QXDM/ImplWin/ADMImagesuite"); }
[[noreturn]] void GetByteWidth() {
  QXDM_NOT_IMPLEMENTED(GetByteWidth, "QXDM/ImplWin/ADMImagesuite");
}
[[noreturn]] void GetBitsPerPixel() {
  QXDM_NOT_IMPLEMENTED(GetBitsPerPixel, "QXDM/ImplWin/ADMImagesuite");
}
[[noreturn]] void BeginADMDrawer() {
  QXDM_NOT_IMPLEMENTED(BeginADMDrawer, "QXDM/ImplWin/ADMImagesuite");
}
[[noreturn]] void EndADMDrawer() {
  QXDM_NOT_IMPLEMENTED(EndADMDrawer, "QXDM/ImplWin/ADMImagesuite");
}
[[noreturn]] void BeginAGMImageAccess() {
  QXDM_NOT_IMPLEMENTED(BeginAGMImageAccess, "QXDM/ImplWin/ADMImagesuite");
}
[[noreturn]] void EndAGMImageAccess() {
  QXDM_NOT_IMPLEMENTED(EndAGMImageAccess, "QXDM/ImplWin/ADMImagesuite");
}
[[noreturn]] void GetPixel() { QXDM_NOT_IMPLEMENTED(GetPixel, "QXDM/ImplWin/ADMImagesuite"); }
[[noreturn]] void SetPixel() { QXDM_NOT_IMPLEMENTED(SetPixel, "QXDM/ImplWin/ADMImagesuite"); }
[[noreturn]] void CreateBitmap() {
  QXDM_NOT_IMPLEMENTED(CreateBitmap, "QXDM/ImplWin/ADMImagesuite");
}
[[noreturn]] void CreateOffscreen() {
  QXDM_NOT_IMPLEMENTED(CreateOffscreen, "QXDM/ImplWin/ADMImagesuite");
}


// ---- implemented positions

ADMImageRef Create(int32_t width, int32_t height, int32_t options) {
  // Bit 0x2 asks for twice the pixels in each direction, bit 0x1 for an alpha channel; other bits
  // are ignored.
  const bool doubled = (options & 0x2) != 0;
  const int32_t w = doubled ? 2 * width : width;
  const int32_t h = doubled ? 2 * height : height;
  auto* bitmap =
      new Gdiplus::Bitmap(w, h, (options & 0x1) ? PixelFormat32bppARGB : PixelFormat24bppRGB);
  // The resolution doubles with the pixels, so the nominal size stays: 16 pixels at 96 dpi and 32
  // at 192 dpi both measure a sixth of an inch.
  const Gdiplus::REAL dpi = doubled ? 192.0f : 96.0f;
  bitmap->SetResolution(dpi, dpi);
  auto* record = new QXDM::PictureRecord;
  record->resourceID = 0;
  // Only the light bitmap is assigned. The caller holds the record until it passes it to Destroy.
  record->light = bitmap;
  return record;
}
void Destroy(ADMImageRef image) { QXDM::destroyPicture(image); }

// Begin and End both choose their bitmap here, so the record's pictures must not change between
// them, or the wrong one would be unlocked.
Gdiplus::Bitmap* accessBitmap(ADMImageRef image) {
  if (!image) return nullptr;
  return image->light ? image->light : image->dark;
}
void* BeginPixelAccess(ADMImageRef image) {
  Gdiplus::Bitmap* b = accessBitmap(image);
  if (!b) return nullptr;
  Gdiplus::Rect whole(0, 0, static_cast<INT>(b->GetWidth()), static_cast<INT>(b->GetHeight()));
  // The lock data is kept in the record so that EndPixelAccess finds it again. The access field
  // therefore has to match the layout of BitmapData.
  auto* data = reinterpret_cast<Gdiplus::BitmapData*>(&image->access);
  // Locks in the bitmap's own format, so the caller sees 4 bytes per pixel with alpha and 3
  // without. A second lock before the first is released fails and returns null.
  if (b->LockBits(&whole, Gdiplus::ImageLockModeRead | Gdiplus::ImageLockModeWrite,
                  b->GetPixelFormat(), data) != Gdiplus::Ok)
    return nullptr;
  return image->access.scan0;
}
// Belongs after a successful BeginPixelAccess; the pointer from there is invalid from here on.
void EndPixelAccess(ADMImageRef image) {
  Gdiplus::Bitmap* b = accessBitmap(image);
  if (!b) return;
  b->UnlockBits(reinterpret_cast<Gdiplus::BitmapData*>(&image->access));
}

// Access by pointer is the one way to the pixels here, as GetPixel and SetPixel are not offered.
ADMImageSuite sTable = {
    Create,  // 0
    Destroy,  // 1
    GetWidth,  // 2
    GetHeight,  // 3
    GetByteWidth,  // 4
    GetBitsPerPixel,  // 5
    BeginPixelAccess,  // 6
    EndPixelAccess,  // 7
    BeginADMDrawer,  // 8
    EndADMDrawer,  // 9
    BeginAGMImageAccess,  // 10
    EndAGMImageAccess,  // 11
    GetPixel,  // 12
    SetPixel,  // 13
    CreateBitmap,  // 14
    CreateOffscreen,  // 15
};

}  // namespace

// Pointer and target are const, so the table cannot be altered through this name.
const ADMImageSuite* const admImageSuite = &sTable;
