// Window pictures on Windows: the window prints itself into a bitmap, which GDI+ encodes.
#include "src/WindowPicture.h"

#include <windows.h>
#include <gdiplus.h>

#include <cwchar>
#include <filesystem>
#include <vector>


namespace QXDM {

namespace {

// Looks the encoder up by MIME type because Save needs its CLSID. Writes `clsid` only when it
// returns true. GDI+ must already be started, or the size query fails.
bool pngEncoder(CLSID* clsid) {
  UINT count = 0;
  UINT bytes = 0;
  if (Gdiplus::GetImageEncodersSize(&count, &bytes) != Gdiplus::Ok || bytes == 0) return false;
  // Sized by `bytes`, not by `count` records: the strings the records point to lie in the same
  // buffer.
  std::vector<unsigned char> buffer(bytes);
  auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
  if (Gdiplus::GetImageEncoders(count, bytes, codecs) != Gdiplus::Ok) return false;
  for (UINT i = 0; i < count; ++i) {
    if (std::wcscmp(codecs[i].MimeType, L"image/png") == 0) {
      *clsid = codecs[i].Clsid;
      return true;
    }
  }
  return false;
}

}  // namespace

bool saveWindowPicture(HWND window, const std::string& path) {
  RECT client{};
  if (!GetClientRect(window, &client) || client.right <= 0 || client.bottom <= 0) return false;
  HDC screen = GetDC(window);
  if (!screen) return false;
  HDC memory = CreateCompatibleDC(screen);
  // Made from the window's DC, since a new memory DC holds a monochrome bitmap and would yield
  // another one.
  HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
  ReleaseDC(window, screen);
  bool saved = false;
  if (memory && bitmap) {
    HGDIOBJ old = SelectObject(memory, bitmap);
    const bool printed = PrintWindow(window, memory, PW_CLIENTONLY) != FALSE;
    // The bitmap must leave the DC before GDI+ reads it; `picture` then ends with its block,
    // before DeleteObject.
    SelectObject(memory, old);
    CLSID png{};
    if (printed && pngEncoder(&png)) {
      Gdiplus::Bitmap picture(bitmap, nullptr);
      const std::wstring file = std::filesystem::path(path).wstring();
      saved = picture.Save(file.c_str(), &png, nullptr) == Gdiplus::Ok;
    }
  }
  if (bitmap) DeleteObject(bitmap);
  if (memory) DeleteDC(memory);
  return saved;
}

}  // namespace QXDM
