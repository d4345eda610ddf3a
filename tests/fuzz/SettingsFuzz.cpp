// The text settings lines and the binary readers of QXFile over a file of the input's
// bytes. The first byte picks the order of reads.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzFileHost.h"
#include "plugin_base/QXFile.h"

namespace {

struct Fixture {
  // One call yields both names of the same file: the filesystem path for writing and the
  // HostFilePath for opening.
  Fixture() { path = files.file("qx_fuzz_settings", file); }
  qxfuzz::FuzzFileHost files;
  std::filesystem::path file;
  HostFilePath path = nullptr;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Fixture fixture;
  // Without a first byte there is no plan, and size - 1 would wrap around.
  if (size == 0) return 0;
  qxfuzz::FuzzFileHost::write(fixture.file, data + 1, size - 1);

  QXFile f;
  if (!f.openForRead(fixture.path)) std::abort();
  unsigned plan = data[0];
  char line[QXFile::kLineCapacity];
  uint8_t bytes[256];
  // The step limit ends the loop even when reads consume nothing, as a skip of 0 and a read of 0
  // bytes.
  for (int step = 0; step < 64 && f.isGood(); ++step) {
    int32_t i = 0;
    double d = 0;
    int64_t i64 = 0;
    int16_t i16 = 0;
    switch ((plan + step) % 8) {
      case 0:
        // The length is taken only after a successful read, because line starts uninitialised.
        if (f.readKey(line) && std::char_traits<char>::length(line) >= QXFile::kLineCapacity)
          std::abort();
        break;
      case 1:
        if (f.readLine(line) >= QXFile::kLineCapacity) std::abort();
        break;
      case 2: f.readNumberLine(i, d); break;
      case 3:
        if (f.readHexLine(bytes, sizeof bytes) > sizeof bytes) std::abort();
        break;
      case 4: f.readHexLine128(bytes); break;
      case 5:
        // isGood is asked only between steps, so the second read also runs after a failed first.
        f.readInt64(i64);
        f.readInt32(i);
        break;
      case 6:
        f.readInt16(i16);
        f.readInt16BE(i16);
        break;
      case 7:
        f.skip(plan % 17);
        // At step 0, plan 199 skips 12 bytes and asks for 199; the remainder keeps requests at 255
        // or less.
        if (f.readSome(bytes, plan % sizeof bytes) > sizeof bytes) std::abort();
        break;
    }
    plan = plan * 33 + 7;
  }
  return 0;
}
