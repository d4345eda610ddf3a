// Picture records: the object behind ADM image and icon references. A record holds up to
// two GDI+ bitmaps, the light one and the dark-theme one. A record with resource id 0
// owns its bitmaps; any other record refers to bitmaps of the image cache.
#pragma once

#include <windows.h>

#include <cstdint>

#include "host/HostTypes.h"

namespace Gdiplus {
class Bitmap;
}

namespace QXDM {

// The pixel block of an open pixel access (GDI+ BitmapData layout).
struct PixelAccessBlock {
  UINT width = 0;
  UINT height = 0;
  INT stride = 0;
  INT pixelFormat = 0;
  void* scan0 = nullptr;
  UINT_PTR reserved = 0;
};

struct PictureRecord {
  PixelAccessBlock access;
  int32_t resourceID = 0;
  Gdiplus::Bitmap* light = nullptr;
  Gdiplus::Bitmap* dark = nullptr;
};

// Frees a record; its bitmaps go with it only when it owns them (resource id 0).
void destroyPicture(PictureRecord* picture);
// A resource record for the picture id: light = the cached image of the id, dark = the
// cached image of id + 1000 (may be null). Null when the light image cannot be had.
PictureRecord* pictureFromResource(HostPluginRef plugin, int32_t pictureID);
// Size of a bitmap in layout units: pixels * 96 + 95 over the rounded resolution.
int32_t pictureLayoutWidth(const PictureRecord* picture);
int32_t pictureLayoutHeight(const PictureRecord* picture);

}  // namespace QXDM
