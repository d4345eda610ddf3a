// The image-id table ("IDToFile" resource of type "txt"): image and cursor ids mapped to
// the base names of the "png" resources that hold them, and the per-module image cache.
#pragma once

#include <windows.h>

#include <cstdint>
#include <map>
#include <string>

#include "host/HostTypes.h"

namespace Gdiplus {
class Bitmap;
}
struct IStream;

namespace QXDM {

struct IDToFileKey {
  int32_t id = 0;
  std::string type;  // "png", "xml" or "svg"
  // By type (byte-wise, the shorter first on a common prefix), then by id.
  bool operator<(const IDToFileKey& other) const {
    if (type != other.type) return type < other.type;
    return id < other.id;
  }
};
struct IDToFileName {
  std::string name;  // the resource base name
  std::string extension;  // as written; never used for look-ups
};
using IDToFileTable = std::map<IDToFileKey, IDToFileName>;
const IDToFileTable& IDToFileMap();

// The module handle of a plug-in reference through the SP Access suite; null on failure.
HMODULE pluginModule(HostPluginRef plugin);

// The bytes of the plug-in's "IDToFile" resource; length 0 when missing or empty.
struct ResourceBytes {
  const char* data = nullptr;
  size_t length = 0;
};
ResourceBytes loadIDToFileResource(HostPluginRef plugin);
// Reads the whole table; a malformed entry empties it and throws std::exception.
void readIDToFileTable(HostPluginRef plugin);
// Reads the table from text (what readIDToFileTable does with the resource's bytes).
void readIDToFileText(const char* data, size_t length);
// One entry at *cursor; inserts it and advances past its line break(s). False (cursor
// unmoved) when the text there is not a well-formed entry.
bool parseIDToFileLine(const char** cursor, const char* end);
void clearIDToFileMap();

// Images: a new bitmap for the id (caller owns it) or null; the cached bitmap (owned by the
// cache) or null.
Gdiplus::Bitmap* loadImage(HostPluginRef plugin, int32_t imageID);
Gdiplus::Bitmap* loadScaledImage(HostPluginRef plugin, const std::string& baseName,
                                 const char* suffix, int dpi);
Gdiplus::Bitmap* getDialogImage(HostPluginRef plugin, int32_t imageID);
void clearImageCache();
// The resource of that type whose numeric name is the low 16 bits of the id, as a memory
// stream (the caller releases it), or null.
IStream* loadImageById(HostPluginRef plugin, const char* type, int32_t id);

// Plain accessors over the plug-in's module; null, false or 0 when the module or the
// resource is missing.
HGLOBAL findPluginResource(HostPluginRef plugin, const char* type, const char* name, DWORD* size);
HGLOBAL findPluginResourceById(HostPluginRef plugin, const char* type, int32_t id, DWORD* size);
IStream* loadPngStreamByName(HostPluginRef plugin, const char* name);
HMENU loadPluginMenu(HostPluginRef plugin, int32_t id);  // the caller destroys the menu
bool loadPluginStringA(HostPluginRef plugin, int32_t id, char* buffer, int32_t capacity);
bool loadPluginStringW(HostPluginRef plugin, int32_t id, char16_t* buffer, int32_t capacity);

// The bitmap of a light/dark pair that suits the theme: the dark one in a dark theme, else
// the light one; the other one when the chosen one is missing; null when both are.
Gdiplus::Bitmap* chooseThemeBitmap(Gdiplus::Bitmap* light, Gdiplus::Bitmap* dark, bool darkUI);
// Size of a bitmap in layout units: per dimension (pixels * 96 + 95) / round(resolution).
void bitmapLayoutSize(Gdiplus::Bitmap* bitmap, int32_t* width, int32_t* height);

}  // namespace QXDM
