#include "mottlex/raster/JpegDecode.h"

#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <new>

#include <jerror.h>
#include <jpeglib.h>

namespace mottlex {

namespace {

// The library's error manager with the wrapper's recovery point. The fatal-error routine
// jumps back to it; the function that sets it holds no object with a destructor, so the
// jump skips none.
struct SilentError {
  jpeg_error_mgr base;
  std::jmp_buf recovery;
};

void outputNothing(j_common_ptr) {}

[[noreturn]] void recover(j_common_ptr info) {
  (*info->err->output_message)(info);
  std::longjmp(reinterpret_cast<SilentError*>(info->err)->recovery, 1);
}

void release(DecodedImage* image) {
  if (image == nullptr) return;
  delete[] image->pixels;
  delete image;
}

// The decode itself; answers null on any fatal error of the library. Plain C state only
// between the recovery point and the jumps.
DecodedImage* decode(const uint8_t* bytes, uint32_t size) {
  jpeg_decompress_struct info;
  SilentError error;
  std::memset(&info, 0, sizeof info);
  info.err = jpeg_std_error(&error.base);
  error.base.output_message = outputNothing;
  error.base.error_exit = recover;
  DecodedImage* volatile result = nullptr;
  if (setjmp(error.recovery) != 0) {
    release(result);
    jpeg_destroy_decompress(&info);
    return nullptr;
  }
  jpeg_create_decompress(&info);
  if (bytes == nullptr || size == 0) ERREXIT(&info, JERR_INPUT_EMPTY);
  jpeg_mem_src(&info, bytes, size);
  jpeg_read_header(&info, TRUE);
  // Refused before anything is allocated: a small file may declare a huge frame.
  if (info.image_width > static_cast<JDIMENSION>(kMaxDecodedSide) ||
      info.image_height > static_cast<JDIMENSION>(kMaxDecodedSide))
    ERREXIT(&info, JERR_IMAGE_TOO_BIG);
  jpeg_start_decompress(&info);
  const size_t rowBytes =
      static_cast<size_t>(info.output_width) * static_cast<size_t>(info.output_components);
  const size_t total = rowBytes * static_cast<size_t>(info.output_height);
  DecodedImage* made = new (std::nothrow) DecodedImage{};
  if (made == nullptr) ERREXIT(&info, JERR_OUT_OF_MEMORY);
  result = made;
  made->width = static_cast<int32_t>(info.output_width);
  made->height = static_cast<int32_t>(info.output_height);
  made->components = static_cast<uint8_t>(info.output_components);
  made->pixels = new (std::nothrow) uint8_t[total == 0 ? 1 : total];
  if (made->pixels == nullptr) ERREXIT(&info, JERR_OUT_OF_MEMORY);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = made->pixels + static_cast<size_t>(info.output_scanline) * rowBytes;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return made;
}

}  // namespace

DecodedImage* decodeJpeg(DecodedImage** image, const uint8_t* bytes, uint32_t size) {
  if (image == nullptr) return nullptr;
  freeDecodedImage(image);
  *image = decode(bytes, size);
  return *image;
}

void freeDecodedImage(DecodedImage** image) {
  if (image == nullptr || *image == nullptr) return;
  release(*image);
  *image = nullptr;
}

}  // namespace mottlex
