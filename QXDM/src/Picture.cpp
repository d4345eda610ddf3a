// Picture records of the Image and Icon suites and of items.
#include "QXDM/Picture.h"

#include <windows.h>
#include <gdiplus.h>

#include <cmath>

#include "QXDM/ImageTable.h"

namespace QXDM {

namespace {

Gdiplus::Bitmap* shownBitmap(const PictureRecord* p) {
  if (!p) return nullptr;
  return p->light ? p->light : p->dark;
}

int32_t layoutLength(UINT pixels, Gdiplus::REAL dpi) {
  const int32_t d = static_cast<int32_t>(std::lround(static_cast<double>(dpi)));
  if (d <= 0) return static_cast<int32_t>(pixels);
  return (static_cast<int32_t>(pixels) * 96 + 95) / d;
}

}  // namespace

void destroyPicture(PictureRecord* picture) {
  if (!picture) return;
  if (picture->resourceID == 0) {
    delete picture->light;
    delete picture->dark;
  }
  delete picture;
}

PictureRecord* pictureFromResource(HostPluginRef plugin, int32_t pictureID) {
  Gdiplus::Bitmap* light = getDialogImage(plugin, pictureID);
  if (!light) return nullptr;
  auto* record = new PictureRecord;
  record->resourceID = pictureID;
  record->light = light;
  record->dark = getDialogImage(plugin, pictureID + 1000);
  return record;
}

int32_t pictureLayoutWidth(const PictureRecord* picture) {
  Gdiplus::Bitmap* b = shownBitmap(picture);
  return b ? layoutLength(b->GetWidth(), b->GetHorizontalResolution()) : 0;
}

int32_t pictureLayoutHeight(const PictureRecord* picture) {
  Gdiplus::Bitmap* b = shownBitmap(picture);
  // Both dimensions use the horizontal resolution.
  return b ? layoutLength(b->GetHeight(), b->GetHorizontalResolution()) : 0;
}

}  // namespace QXDM
