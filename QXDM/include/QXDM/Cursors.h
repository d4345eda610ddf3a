// Mouse cursors by ADM cursor id. Negative ids in the table of standard cursors are the
// platform's shared cursors; every other id is a custom cursor that the plug-in ships as a
// picture and an "xml" cursor description (its hot spot) sharing one base name in the
// image-id table. Custom cursors are built once per id and kept while the module runs; a
// failed build is kept as null and not retried.
#pragma once

#include <windows.h>

#include <cstdint>

#include "host/HostTypes.h"

namespace Gdiplus {
class Bitmap;
}
namespace tinyxml2 {
class XMLElement;
}

namespace QXDM {

// The native cursor for the id (standard, cached or newly built); may be null.
HCURSOR getCursor(HostPluginRef plugin, int32_t cursorID);
// Builds one custom cursor; null on any failure.
HCURSOR buildCursor(HostPluginRef plugin, int32_t cursorID);
// The hot spot of a cursor description packed as x in the low and y in the high 32 bits,
// or -1 when the text cannot be read or has no usable "kHotSpot" pair.
int64_t readCursorHotSpot(const char* text, size_t length);
int64_t readHotSpotArray(const tinyxml2::XMLElement* pair);
bool isHotSpotPair(const tinyxml2::XMLElement* pair);
// A cursor made from a 32-bit ARGB bitmap with that hot spot, or null.
HCURSOR bitmapToCursor(Gdiplus::Bitmap* bitmap, int32_t hotSpotX, int32_t hotSpotY);

}  // namespace QXDM
