// A gradient stop's colour text as it may come from a pockets file, read through QXFile: no
// input may crash; a colour read whole is grey, four-colour or three-colour with components
// and tint in 0..1; the name always ends within the label.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "FuzzFileHost.h"
#include "plugin_base/QXFile.h"
#include "tracewise/gradients/GradientModel.h"

namespace {

struct Fixture {
  Fixture() { path = files.file("qx_fuzz_tracewise_color", file); }
  qxfuzz::FuzzFileHost files;
  std::filesystem::path file;
  HostFilePath path = nullptr;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Fixture fixture;
  qxfuzz::FuzzFileHost::write(fixture.file, data, size);
  QXFile f;
  if (!f.openForRead(fixture.path)) std::abort();
  tracewise::ColorRecord c;
  const bool ok = tracewise::readColorText(f, c);
  if (c.label[pluginbase::kLabelUnits - 1] != 0) std::abort();
  if (!(c.tint >= 0 && c.tint <= 1)) std::abort();
  if (ok) {
    int n = 0;
    if (c.kind == colorkind::kGray) n = 1;
    else if (c.kind == colorkind::kFour) n = 4;
    else if (c.kind == colorkind::kThree) n = 3;
    else std::abort();
    for (int i = 0; i < n; ++i)
      if (!(c.component(i) >= 0 && c.component(i) <= 1)) std::abort();
  }
  return 0;
}
