// Cursors: the platform's standard cursors and custom cursors built from a picture and a
// cursor description.
#include "QXDM/Cursors.h"

#include <windows.h>
#include <gdiplus.h>
#include <tinyxml2.h>

#include <cctype>
#include <charconv>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "QXDM/ImageTable.h"

namespace QXDM {

namespace {

// Built custom cursors by id (null for a failed build). Never destroyed while the module
// runs.
std::map<int32_t, HCURSOR>& cursorCache() {
  // Keyed by cursor ID alone, so the first plugin to ask for an ID settles the cursor for later
  // callers.
  static std::map<int32_t, HCURSOR> cache;
  return cache;
}

// -8 has no entry and gives null like any other unlisted ID, which sends getCursor on to the
// custom cursors.
LPCWSTR standardCursorName(int32_t id) {
  switch (id) {
    case -1: return IDC_IBEAM;
    case -2: return IDC_CROSS;
    case -3: return IDC_WAIT;
    case -4: return IDC_ARROW;
    case -5: return IDC_NO;
    case -6: return IDC_HAND;
    case -7: return IDC_HAND;
    case -9: return IDC_ARROW;
    default: return nullptr;
  }
}

// The whole text of an element as a decimal integer.
bool readInt(const tinyxml2::XMLElement* element, int32_t* out) {
  // A missing element is an ordinary failure, which is how an array with only one number is turned
  // down.
  if (!element) return false;
  const char* text = element->GetText();
  if (!text) return false;
  const char* begin = text;
  const char* end = text + std::strlen(text);
  while (begin < end && std::isspace(static_cast<unsigned char>(*begin))) ++begin;
  while (end > begin && std::isspace(static_cast<unsigned char>(end[-1]))) --end;
  // from_chars does not accept a leading plus sign.
  if (begin < end && *begin == '+') ++begin;
  auto [ptr, ec] = std::from_chars(begin, end, *out);
  // The whole text must be used up and fit: "12px" and "99999999999" both fail. `*out` counts only
  // when this is true.
  return ec == std::errc() && ptr == end;
}

}  // namespace

bool isHotSpotPair(const tinyxml2::XMLElement* pair) {
  if (!pair) return false;
  const tinyxml2::XMLElement* key = pair->FirstChildElement("key");
  // The key's first child must itself be text, so a comment before the text makes the pair not
  // match.
  if (!key || !key->FirstChild() || !key->FirstChild()->ToText()) return false;
  const char* text = key->GetText();
  return text && std::strcmp(text, "kHotSpot") == 0;
}

int64_t readHotSpotArray(const tinyxml2::XMLElement* pair) {
  if (!pair) return -1;
  const tinyxml2::XMLElement* array = pair->FirstChildElement("array");
  if (!array) return -1;
  const tinyxml2::XMLElement* first = array->FirstChildElement("int");
  if (!first) return -1;
  const tinyxml2::XMLElement* second = first->NextSiblingElement("int");
  int32_t x = 0, y = 0;
  // The first number is x and the second y; further ones are ignored.
  if (!readInt(first, &x) || !readInt(second, &y)) return -1;
  // y goes in the high half and x in the low: x 3, y 5 gives 21474836483. Going through uint32_t
  // keeps a negative x from spreading its sign into y. A negative y makes the result negative,
  // like the failure value -1, while a negative x shows only after unpacking.
  return static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(y)) << 32) |
                              static_cast<uint32_t>(x));
}

int64_t readCursorHotSpot(const char* text, size_t length) {
  if (!text) return -1;
  std::string buffer(text, length);  // a copy of its own, terminated
  size_t start = 0;
  // Skips blanks and byte order marks in any mix. Text with nothing else leaves `start` at the
  // end, and the parse then fails.
  for (;;) {
    while (start < buffer.size() && std::isspace(static_cast<unsigned char>(buffer[start])))
      ++start;
    if (buffer.compare(start, 3, "\xEF\xBB\xBF") == 0) {
      start += 3;
      continue;
    }
    break;
  }
  tinyxml2::XMLDocument doc;
  if (doc.Parse(buffer.c_str() + start, buffer.size() - start) != tinyxml2::XML_SUCCESS) return -1;
  const tinyxml2::XMLElement* map = doc.FirstChildElement("prop.map");
  if (!map) return -1;
  const tinyxml2::XMLElement* list = map->FirstChildElement("prop.list");
  if (!list) return -1;
  // The first hot spot pair decides: if its array is bad the answer is -1, and later pairs are not
  // tried.
  for (const tinyxml2::XMLElement* pair = list->FirstChildElement("prop.pair"); pair;
       pair = pair->NextSiblingElement("prop.pair"))
    if (isHotSpotPair(pair)) return readHotSpotArray(pair);
  return -1;
}

// The bitmap stays the caller's, and so does the cursor returned.
HCURSOR bitmapToCursor(Gdiplus::Bitmap* bitmap, int32_t hotSpotX, int32_t hotSpotY) {
  if (!bitmap) return nullptr;
  const UINT w = bitmap->GetWidth();
  const UINT h = bitmap->GetHeight();
  if (w == 0 || h == 0) return nullptr;
  Gdiplus::Rect all(0, 0, static_cast<INT>(w), static_cast<INT>(h));
  Gdiplus::BitmapData data{};
  // GDI+ converts to 32-bit ARGB here whatever the bitmap's own format, so the copy below can
  // count on 4 bytes a pixel.
  if (bitmap->LockBits(&all, Gdiplus::ImageLockModeRead, PixelFormat32bppARGB, &data) !=
      Gdiplus::Ok)
    return nullptr;

  BITMAPV5HEADER header{};
  header.bV5Size = sizeof header;
  header.bV5Width = static_cast<LONG>(w);
  // A negative height makes the bitmap top-down, so row 0 of the copy is the top row.
  header.bV5Height = -static_cast<LONG>(h);
  header.bV5Planes = 1;
  header.bV5BitCount = 32;
  header.bV5Compression = BI_BITFIELDS;
  header.bV5RedMask = 0x00FF0000;
  header.bV5GreenMask = 0x0000FF00;
  header.bV5BlueMask = 0x000000FF;
  header.bV5AlphaMask = 0xFF000000;
  HDC screen = GetDC(nullptr);
  void* bits = nullptr;
  HBITMAP color = CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS,
                                   &bits, nullptr, 0);
  // Copied row by row: the locked rows need not be packed.
  if (color && bits) {
    for (UINT y = 0; y < h; ++y)
      std::memcpy(static_cast<char*>(bits) + size_t(y) * w * 4,
                  static_cast<const char*>(data.Scan0) + ptrdiff_t(y) * data.Stride, size_t(w) * 4);
  }
  ReleaseDC(nullptr, screen);

  HCURSOR cursor = nullptr;
  if (color) {
    // CreateIconIndirect wants a mask bitmap even though the colour bitmap has an alpha channel.
    HBITMAP mask = CreateBitmap(static_cast<int>(w), static_cast<int>(h), 1, 1, nullptr);
    ICONINFO info{};
    // FALSE asks for a cursor; for an icon the hot spot would be ignored.
    info.fIcon = FALSE;
    info.xHotspot = static_cast<DWORD>(hotSpotX);
    info.yHotspot = static_cast<DWORD>(hotSpotY);
    info.hbmMask = mask;
    info.hbmColor = color;
    cursor = CreateIconIndirect(&info);
    // CreateIconIndirect copies both bitmaps, so they are freed whether or not it succeeded.
    if (mask) DeleteObject(mask);
    DeleteObject(color);
  }
  bitmap->UnlockBits(&data);
  return cursor;
}

HCURSOR buildCursor(HostPluginRef plugin, int32_t cursorID) {
  const auto& table = IDToFileMap();
  auto entry = table.find(IDToFileKey{cursorID, "png"});
  if (entry == table.end()) return nullptr;
  // The picture's table entry also names its XML description; a picture without a description
  // makes no cursor.
  const std::string& base = entry->second.name;

  DWORD size = 0;
  HGLOBAL description = findPluginResource(plugin, "xml", base.c_str(), &size);
  if (!description || size == 0) return nullptr;
  const void* bytes = LockResource(description);
  if (!bytes) return nullptr;
  const int64_t hotSpot = readCursorHotSpot(static_cast<const char*>(bytes), size);
  if (hotSpot < 0) return nullptr;
  const auto x = static_cast<int32_t>(static_cast<uint32_t>(hotSpot));
  const auto y = static_cast<int32_t>(static_cast<uint64_t>(hotSpot) >> 32);
  // Catches a negative x, which the test on the packed value lets through.
  if (x < 0 || y < 0) return nullptr;

  std::unique_ptr<Gdiplus::Bitmap> picture(loadImage(plugin, cursorID));
  if (!picture || picture->GetLastStatus() != Gdiplus::Ok) return nullptr;
  const float resolution = picture->GetHorizontalResolution();
  // The description counts in 96 dpi units, so the spot is scaled to the picture's resolution: x 8
  // at 192 dpi gives 16.5, cut to pixel 16.
  const float spotX = static_cast<float>(x) * resolution / 96.0f + 0.5f;
  const float spotY = static_cast<float>(y) * resolution / 96.0f + 0.5f;
  // The hot spot must fall on the picture; checked before the conversion, which a huge
  // description value would overflow.
  if (!(spotX < static_cast<float>(picture->GetWidth())) ||
      !(spotY < static_cast<float>(picture->GetHeight())))
    return nullptr;
  return bitmapToCursor(picture.get(), static_cast<int32_t>(spotX), static_cast<int32_t>(spotY));
}

HCURSOR getCursor(HostPluginRef plugin, int32_t cursorID) {
  // System cursors are shared by Windows, so they need neither the cache nor destroying.
  if (LPCWSTR name = standardCursorName(cursorID)) return LoadCursorW(nullptr, name);
  auto& cache = cursorCache();
  if (auto it = cache.find(cursorID); it != cache.end()) return it->second;
  HCURSOR cursor = buildCursor(plugin, cursorID);
  // A failure is stored as null too, so a missing picture is looked up once and not on each
  // request.
  cache.emplace(cursorID, cursor);
  return cursor;
}

}  // namespace QXDM
