// PNG pictures through the GDI+ stand-in, as modules load them from their resources.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <windows.h>
#include <gdiplus.h>
#include <shlwapi.h>

// Loads the input as a bitmap from a memory stream and, if that succeeds, requires a size above
// zero and reads the last pixel.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  IStream* stream = SHCreateMemStream(data, static_cast<UINT>(size));
  if (!stream) return 0;
  {
    // The inner block destroys the bitmap before its stream is released.
    Gdiplus::Bitmap bitmap(stream);
    if (bitmap.GetLastStatus() == Gdiplus::Ok) {
      const UINT w = bitmap.GetWidth();
      const UINT h = bitmap.GetHeight();
      if (w == 0 || h == 0) std::abort();
      Gdiplus::Color pixel;
      bitmap.GetPixel(static_cast<INT>(w - 1), static_cast<INT>(h - 1), &pixel);
    }
  }
  stream->Release();
  return 0;
}
