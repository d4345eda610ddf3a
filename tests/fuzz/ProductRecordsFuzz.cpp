// The product records that come from files and documents: a colour entry of a settings
// file, the contour's curves block, map and setting, a curves block in memory, and a
// colour ramp stored whole, repaired after reading. The first byte picks the reader; the rest is
// the stored form. Whatever is read must come out within the record's own limits.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "FakeHost.h"
#include "FuzzFiles.h"
#include "host/ColorSuites.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/PMemory.h"
#include "plugin_base/ParamColor.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/QXFile.h"
#include "qxhost/Host.h"
#include "vestora/helpers/Contour.h"
#include "vestora/helpers/GradientRamp.h"

namespace {

struct Fixture {
  Fixture() {
    const void* procs = nullptr;
    if (host.acquire(kHostFilePathSuite, kHostFilePathSuiteVersion, &procs) != 0) std::abort();
    sAIFilePath = static_cast<const HostFilePathSuite*>(procs);
    // Colours of other kinds go through the headless host's colour conversion.
    if (colourHost.basicSuite()->AcquireSuite(HostColorConversionSuite::kName,
                                              HostColorConversionSuite::kVersion, &procs) != 0)
      std::abort();
    sAIColorConversion = static_cast<const HostColorConversionSuite*>(procs);
    file = qxfuzz::fuzzFile("qx_fuzz_records");
    path = host.newPath(file);
  }
  FakeHost host;
  qxhost::Host colourHost;
  std::filesystem::path file;
  HostFilePath path = nullptr;
};

void checkCurve(const vestora::ContourCurve& curve) {
  if (curve.pointCount < 0 || curve.pointCount > vestora::ContourCurve::kMaxPoints) std::abort();
  uint8_t map[256];
  vestora::buildContourMap(curve, map);
}

void checkColor(const pluginbase::ParamColor& colour) {
  // The label always ends inside the record.
  bool ended = false;
  for (char16_t unit : colour.label) ended = ended || unit == u'\0';
  if (!ended) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Fixture fixture;
  if (size == 0) return 0;
  const uint8_t which = data[0] % 6;
  ++data;
  --size;

  if (which == 4) {  // a curves block in memory
    std::vector<uint8_t> bytes(data, data + size);
    PMemory memory;
    memory.setBuffer(bytes.data(), bytes.size());
    vestora::ContourCurve curve{};
    vestora::setDefaultCurve(curve);
    vestora::readContourCurveFromMemory(memory, curve);
    checkCurve(curve);
    return 0;
  }
  if (which == 5) {  // a ramp stored whole, repaired after reading
    vestora::GradientRamp ramp;
    std::memcpy(static_cast<void*>(&ramp), data, std::min(size, sizeof ramp));
    ramp.normalize();
    if (ramp.count < 2 || ramp.count > vestora::GradientRamp::kMaxStops) std::abort();
    for (int i = 0; i < ramp.count; ++i) {
      checkColor(ramp.stops[i]);
      if (!(ramp.positions[i] >= 0 && ramp.positions[i] <= 100)) std::abort();
    }
    for (double x : {0.0, 0.37, 1.0}) ramp.colorAt(x);
    return 0;
  }

  std::ofstream(fixture.file, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  QXFile f;
  if (!f.openForRead(fixture.path)) std::abort();
  switch (which) {
    case 0: {
      pluginbase::ParamColor colour;
      pluginbase::readColorSetting(f, colour);
      checkColor(colour);
      break;
    }
    case 1: {
      vestora::ContourCurve curve{};
      vestora::setDefaultCurve(curve);
      vestora::readContourCurve(f, curve);
      checkCurve(curve);
      break;
    }
    case 2: {
      uint8_t map[256];
      vestora::readContourMap(f, map);
      break;
    }
    case 3: {
      vestora::ContourSetting setting;
      vestora::readContourSetting(f, setting);
      checkCurve(setting.curve);
      break;
    }
  }
  return 0;
}
