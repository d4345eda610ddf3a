// Image files for placed art: a file of the input's bytes read as PNG, JPEG or TIFF (told
// apart by their first bytes), and the same bytes read from memory. An image read is
// within the host's pixel limit and holds exactly its pixels.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "FuzzFiles.h"
#include "qxhost/Placed.h"

namespace {

// 16384 pixels a side and 64 million in all, as the reader promises.
void checkRead(const qxhost::raster::Bitmap& b) {
  const uint64_t w = static_cast<uint64_t>(b.width), h = static_cast<uint64_t>(b.height);
  if (b.width < 1 || b.height < 1 || w > 16384 || h > 16384 || w * h > (uint64_t{1} << 26) ||
      b.channels != 4 || b.bytes.size() != w * h * 4)
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::filesystem::path file = qxfuzz::fuzzFile("qx_fuzz_image");
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  qxhost::raster::Bitmap fromFile;
  if (qxhost::raster::readImageFile(file, fromFile) == 0) checkRead(fromFile);
  qxhost::raster::Bitmap fromBytes;
  if (qxhost::raster::readImageBytes(std::vector<uint8_t>(data, data + size), fromBytes) == 0) {
    checkRead(fromBytes);
    // PNG and JPEG read the same from a file and from memory.
    if (fromBytes.bytes != fromFile.bytes) std::abort();
  }
  return 0;
}
