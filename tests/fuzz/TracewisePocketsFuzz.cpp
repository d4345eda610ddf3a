// TracewiseNeo's pockets file as it may come from the user's folder, read through QXFile: no
// input may crash, every pocket the reader fills holds two or more stops in order with their
// fields in range, and the filled pockets write out and read back the same.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "FuzzFileHost.h"
#include "plugin_base/QXFile.h"
#include "tracewise/gradients/Pockets.h"

namespace {

struct Fixture {
  Fixture() {
    in = files.file("qx_fuzz_tracewise_pockets", inFile);
    out = files.file("qx_fuzz_tracewise_pockets_out", outFile);
  }
  qxfuzz::FuzzFileHost files;
  std::filesystem::path inFile, outFile;
  HostFilePath in = nullptr, out = nullptr;
};

bool inRange(double v, double low, double high) { return v >= low && v <= high; }

void check(const tracewise::PocketArray& pockets) {
  for (const tracewise::GradientPocket& p : pockets) {
    if (p.filled != (p.model.stops.size() >= 2)) std::abort();
    double before = 0;
    for (const tracewise::GradientStop& s : p.model.stops) {
      if (!inRange(s.rampPoint, 0, 1000) || s.rampPoint < before) std::abort();
      if (!inRange(s.midPoint, 130, 870) && s.midPoint != 500) std::abort();
      if (!inRange(s.opacity, 0, 1)) std::abort();
      before = s.rampPoint;
    }
    if (p.model.type != 0 && p.model.type != 1) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Fixture fixture;
  qxfuzz::FuzzFileHost::write(fixture.inFile, data, size);
  tracewise::PocketArray pockets{};
  {
    QXFile f;
    if (!f.openForRead(fixture.in)) std::abort();
    static_cast<void>(tracewise::readPocketsText(f, pockets));
  }
  check(pockets);
  {
    QXFile f;
    if (!f.openForWrite(fixture.out)) std::abort();
    tracewise::writePocketsText(f, pockets);
    if (!f.commitWrite()) std::abort();
  }
  tracewise::PocketArray again{};
  QXFile f;
  if (!f.openForRead(fixture.out) || !tracewise::readPocketsText(f, again)) std::abort();
  for (size_t k = 0; k < pockets.size(); ++k)
    if (again[k].filled != pockets[k].filled ||
        (pockets[k].filled && !again[k].model.equals(pockets[k].model)))
      std::abort();
  return 0;
}
