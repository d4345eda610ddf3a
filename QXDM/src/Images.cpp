// Pictures of a plug-in's resources: the scale variants named by the image-id table, the
// numbered "PNGI" fallback, the per-module image cache, and plain resource accessors.
#include <windows.h>
#include <gdiplus.h>
#include <objidl.h>

#include <cmath>
#include <cstring>
#include <map>
#include <utility>

#include "QXDM/ImageTable.h"
#include "QXDM/Startup.h"
#include "src/Internal.h"
#include "QXDM/WideText.h"

namespace QXDM {

namespace {

using ImageCache = std::map<std::pair<HostPluginRef, int32_t>, Gdiplus::Bitmap*>;
ImageCache gCache;

// A stream over a movable copy of the bytes; the block goes with the stream.
IStream* streamOverCopy(const void* bytes, DWORD size) {
  if (!bytes || size == 0) return nullptr;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
  if (!block) return nullptr;
  void* p = GlobalLock(block);
  if (!p) {
    GlobalFree(block);
    return nullptr;
  }
  std::memcpy(p, bytes, size);
  GlobalUnlock(block);
  IStream* stream = nullptr;
  if (CreateStreamOnHGlobal(block, TRUE, &stream) != S_OK || !stream) {
    GlobalFree(block);
    return nullptr;
  }
  return stream;
}

// A bitmap decoded from the stream (the caller's reference is released), or null.
Gdiplus::Bitmap* bitmapFromStream(IStream* stream, Gdiplus::REAL dpi) {
  if (!stream) return nullptr;
  auto* bitmap = new Gdiplus::Bitmap(stream);
  stream->Release();
  if (bitmap->GetLastStatus() != Gdiplus::Ok) {
    delete bitmap;
    return nullptr;
  }
  bitmap->SetResolution(dpi, dpi);
  return bitmap;
}

}  // namespace

// ---------------------------------------------------------------- resource accessors

HGLOBAL findPluginResource(HostPluginRef plugin, const char* type, const char* name, DWORD* size) {
  if (size) *size = 0;
  HMODULE module = pluginModule(plugin);
  if (!module || !type || !name) return nullptr;
  HRSRC res = FindResourceA(module, name, type);
  if (!res) return nullptr;
  HGLOBAL loaded = LoadResource(module, res);
  if (loaded && size) *size = SizeofResource(module, res);
  return loaded;
}

HGLOBAL findPluginResourceById(HostPluginRef plugin, const char* type, int32_t id, DWORD* size) {
  return findPluginResource(plugin, type, MAKEINTRESOURCEA(id), size);
}

IStream* loadPngStreamByName(HostPluginRef plugin, const char* name) {
  DWORD size = 0;
  HGLOBAL loaded = findPluginResource(plugin, "png", name, &size);
  return loaded ? streamOverCopy(LockResource(loaded), size) : nullptr;
}

IStream* loadImageById(HostPluginRef plugin, const char* type, int32_t id) {
  DWORD size = 0;
  HGLOBAL loaded = findPluginResourceById(plugin, type, id & 0xFFFF, &size);
  return loaded ? streamOverCopy(LockResource(loaded), size) : nullptr;
}

HMENU loadPluginMenu(HostPluginRef plugin, int32_t id) {
  HMODULE module = pluginModule(plugin);
  return module ? LoadMenuW(module, MAKEINTRESOURCEW(id)) : nullptr;
}

bool loadPluginStringA(HostPluginRef plugin, int32_t id, char* buffer, int32_t capacity) {
  HMODULE module = pluginModule(plugin);
  if (!module || !buffer || capacity <= 0) return false;
  return LoadStringA(module, static_cast<UINT>(id), buffer, capacity) > 0;
}

bool loadPluginStringW(HostPluginRef plugin, int32_t id, char16_t* buffer, int32_t capacity) {
  HMODULE module = pluginModule(plugin);
  if (!module || !buffer || capacity <= 0) return false;
  return LoadStringW(module, static_cast<UINT>(id), wide(buffer), capacity) > 0;
}

// ---------------------------------------------------------------- loading

Gdiplus::Bitmap* loadScaledImage(HostPluginRef plugin, const std::string& baseName,
                                 const char* suffix, int dpi) {
  const std::string name = baseName + (suffix ? suffix : "");
  return bitmapFromStream(loadPngStreamByName(plugin, name.c_str()),
                          static_cast<Gdiplus::REAL>(dpi));
}

Gdiplus::Bitmap* loadImage(HostPluginRef plugin, int32_t imageID) {
  const auto& table = IDToFileMap();
  auto it = table.find(IDToFileKey{imageID, "png"});
  if (it != table.end()) {
    struct Variant {
      const char* suffix;
      int dpi;
    };
    const Variant x1{"", 96}, x15{"_at_3to2x", 144}, x2{"_at_2x", 192};
    const int32_t m = (10 * uiScalePercent() + 50) / 100;
    Variant order[3] = {x1, x15, x2};
    if (m >= 17) {
      order[0] = x2;
      order[1] = x15;
      order[2] = x1;
    } else if (m >= 12) {
      order[0] = x15;
      order[1] = x2;
      order[2] = x1;
    }
    for (const Variant& v : order)
      if (Gdiplus::Bitmap* b = loadScaledImage(plugin, it->second.name, v.suffix, v.dpi)) return b;
  }
  return bitmapFromStream(loadImageById(plugin, "PNGI", imageID), 96);
}

Gdiplus::Bitmap* getDialogImage(HostPluginRef plugin, int32_t imageID) {
  const auto key = std::make_pair(plugin, imageID);
  if (auto it = gCache.find(key); it != gCache.end()) return it->second;
  Gdiplus::Bitmap* bitmap = loadImage(plugin, imageID);
  if (bitmap) gCache.emplace(key, bitmap);  // failed loads are not kept: the next call retries
  return bitmap;
}

void clearImageCache() {
  for (auto& [key, bitmap] : gCache) delete bitmap;
  gCache.clear();
}

// ---------------------------------------------------------------- picture arithmetic

Gdiplus::Bitmap* chooseThemeBitmap(Gdiplus::Bitmap* light, Gdiplus::Bitmap* dark, bool darkUI) {
  Gdiplus::Bitmap* chosen = darkUI ? dark : light;
  return chosen ? chosen : (darkUI ? light : dark);
}

void bitmapLayoutSize(Gdiplus::Bitmap* bitmap, int32_t* width, int32_t* height) {
  int32_t w = 0, h = 0;
  if (bitmap) {
    auto dpi = static_cast<int32_t>(std::lround(bitmap->GetHorizontalResolution()));
    if (dpi <= 0) dpi = 96;  // a bitmap without a resolution counts as 96 dpi
    w = static_cast<int32_t>((static_cast<int64_t>(bitmap->GetWidth()) * 96 + 95) / dpi);
    h = static_cast<int32_t>((static_cast<int64_t>(bitmap->GetHeight()) * 96 + 95) / dpi);
  }
  if (width) *width = w;
  if (height) *height = h;
}

}  // namespace QXDM
