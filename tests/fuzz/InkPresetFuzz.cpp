// Ink-level preset files as they come from a preset folder, read through QXFile: no input
// may crash, and whatever is read leaves finite colours in 0..1 and levels that rise.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "FuzzFileHost.h"
#include "huefinder/preview/InkLevels.h"
#include "plugin_base/QXFile.h"

namespace {

struct Fixture {
  Fixture() { path = files.file("qx_fuzz_ink_preset", file); }
  qxfuzz::FuzzFileHost files;
  std::filesystem::path file;
  HostFilePath path = nullptr;
};

void check(const huefinder::InkLevelSet& set) {
  for (const auto& colour : set.colours)
    for (double v : colour)
      if (!(v >= 0 && v <= 1)) std::abort();
  double below = 0;
  for (double level : set.levels) {
    if (!std::isfinite(level) || !(level > below)) std::abort();
    below = level;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Fixture fixture;
  qxfuzz::FuzzFileHost::write(fixture.file, data, size);
  QXFile f;
  if (!f.openForRead(fixture.path)) std::abort();
  huefinder::InkLevelSettings settings = huefinder::defaultInkLevels();
  static_cast<void>(huefinder::readInkLevels(settings, f));
  if (settings.blend != 0 && settings.blend != 1) std::abort();
  check(settings.composite);
  check(settings.perInk);
  return 0;
}
