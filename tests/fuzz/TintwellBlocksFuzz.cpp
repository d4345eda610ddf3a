// Curves' and Levels' block readers and Exposure's EAP file over any bytes, and the curve
// map over any points. The first byte picks the reader; what a reader took is written
// again and read back to the same values, and every curve read is turned into a map.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "products/shared/artkit/BinaryStream.h"
#include "tintwell/adjusters/CurveBlocks.h"
#include "tintwell/adjusters/CurveMap.h"
#include "tintwell/adjusters/Exposure.h"
#include "tintwell/adjusters/LevelsBlocks.h"

namespace {

using qxartkit::PMemory;

// Six channels and a spot channel, as the adjusters hold them.
constexpr int32_t kChannels = 7;

void checkCurves(const uint8_t* data, size_t size) {
  std::vector<uint8_t> input(data, data + size);
  PMemory in;
  in.attach(input.data(), input.size());
  tintwell::CurveRecord curves[kChannels];
  if (tintwell::readCurvesACV(in, curves, kChannels) != 0) return;
  for (const auto& c : curves) {
    tintwell::CurveMap map{};
    tintwell::buildCurveMap(c, map, false);
    tintwell::buildCurveMap(c, map, true);
    static_cast<void>(tintwell::curveFromMap(map));
  }
  std::vector<uint8_t> bytes(4 + kChannels * (2 + 4 * tintwell::CurveRecord::kMaxPoints));
  PMemory out;
  out.attach(bytes.data(), bytes.size());
  if (tintwell::writeCurvesACV(out, curves, kChannels) != 0) std::abort();
  tintwell::CurveRecord back[kChannels];
  PMemory again;
  again.attach(bytes.data(), out.position());
  if (tintwell::readCurvesACV(again, back, kChannels) != 0) std::abort();
  for (int32_t i = 0; i < kChannels; ++i) {
    if (back[i].count != curves[i].count) std::abort();
    for (int p = 0; p < curves[i].count; ++p)
      if (back[i].points[p] != curves[i].points[p]) std::abort();
  }
}

void checkMaps(const uint8_t* data, size_t size) {
  std::vector<uint8_t> input(data, data + size);
  PMemory in;
  in.attach(input.data(), input.size());
  tintwell::CurveMap maps[kChannels] = {};
  int32_t read = 0;
  if (tintwell::readCurveMapsAMP(in, maps, kChannels, &read) != 0) return;
  if (read < 1 || read > kChannels || std::memcmp(maps[0].data(), data, 256) != 0) std::abort();
  for (int32_t i = 0; i < read; ++i) static_cast<void>(tintwell::sampleMap(maps[i], 0.37));
}

void checkLevels(const uint8_t* data, size_t size) {
  std::vector<uint8_t> input(data, data + size);
  PMemory in;
  in.attach(input.data(), input.size());
  constexpr int32_t kMany = 31;
  tintwell::LevelsRecord records[kMany];
  if (tintwell::readLevelsALV(in, records, kMany) != 0) return;
  for (bool fileForm : {false, true}) {
    std::vector<uint8_t> bytes(8 + 10 * kMany + 10 * tintwell::kAlvRecords);
    PMemory out;
    out.attach(bytes.data(), bytes.size());
    if (tintwell::writeLevelsALV(out, records, kMany, fileForm) != 0) std::abort();
    tintwell::LevelsRecord back[kMany];
    PMemory again;
    again.attach(bytes.data(), out.position());
    if (tintwell::readLevelsALV(again, back, kMany) != 0) std::abort();
    for (int32_t i = 0; i < kMany; ++i)
      if (!(back[i] == records[i])) std::abort();
  }
  for (auto& r : records) {
    tintwell::validateLevelsRecord(r);
    const double v = tintwell::levelsTransfer(r, 0.5);
    if (!(v >= 0 && v <= 1)) std::abort();
  }
}

void checkExposureFile(const uint8_t* data, size_t size) {
  std::vector<uint8_t> input(data, data + size);
  PMemory in;
  in.attach(input.data(), input.size());
  qxadjust::AdjustContext context;
  tintwell::SExposure read(context);
  if (read.readSettingsFile(in, "EAP") != 0) return;
  // The file's floats come back as they were (a NaN as a NaN).
  uint8_t bytes[tintwell::kExposureFileBytes] = {};
  PMemory out;
  out.attach(bytes, sizeof bytes);
  if (read.writeSettingsFile(out, nullptr) != 0) std::abort();
  // Big-endian floats: a field may differ in its bits only when both are NaNs.
  const auto floatAt = [](const uint8_t* p) {
    const uint32_t bits = uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
    float f = 0;
    std::memcpy(&f, &bits, sizeof f);
    return f;
  };
  for (int i = 0; i < 3; ++i) {
    const uint8_t* mine = bytes + 2 + 4 * i;
    const uint8_t* theirs = input.data() + 2 + 4 * i;
    if (std::memcmp(mine, theirs, 4) != 0 &&
        !(std::isnan(floatAt(mine)) && std::isnan(floatAt(theirs))))
      std::abort();
  }
  read.validateParameters();
  const double v = tintwell::exposureTransfer(0.5, read.exposure, read.offset, read.gamma);
  if (!(v >= 0 && v <= 1)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  switch (data[0] % 4) {
    case 0: checkCurves(data + 1, size - 1); break;
    case 1: checkMaps(data + 1, size - 1); break;
    case 2: checkLevels(data + 1, size - 1); break;
    default: checkExposureFile(data + 1, size - 1); break;
  }
  return 0;
}
