// TracewiseNeo's Flat Color to Gradient settings as they may come from the user's folder
// (the last-used file or a named setting), read through QXFile: no input may crash, every
// field the reader leaves is within its range (the two anchor indexes apart, fills or strokes
// affected), and the record writes out and reads back the same.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "FuzzFileHost.h"
#include "plugin_base/QXFile.h"
#include "tracewise/conversions/FctgSettings.h"

namespace {

struct Fixture {
  Fixture() {
    in = files.file("qx_fuzz_tracewise_fctg", inFile);
    out = files.file("qx_fuzz_tracewise_fctg_out", outFile);
  }
  qxfuzz::FuzzFileHost files;
  std::filesystem::path inFile, outFile;
  HostFilePath in = nullptr, out = nullptr;
};

bool within(double v, double low, double high) { return std::isfinite(v) && v >= low && v <= high; }

void check(const tracewise::FctgSettings& s) {
  for (int k = 0; k < 2; ++k) {
    if (!within(s.mode(k), 0, 6) || !within(s.hueChange(k), -100, 100) ||
        !within(s.saturationChange(k), -100, 100) || !within(s.lightnessChange(k), -100, 100) ||
        !within(s.alterBlackChange(k), -100, 100) || !within(s.opacity(k), 0, 1))
      std::abort();
  }
  if (!within(s.midPoint, 130, 870) || !within(s.angleMode, 0, 2) ||
      !within(s.angleAbsoluteVal, -360, 360) || !within(s.angleRelativeFromAnchorIndex, 0, 31999) ||
      !within(s.angleRelativeToAnchorIndex, 0, 31999) ||
      s.angleRelativeFromAnchorIndex == s.angleRelativeToAnchorIndex ||
      (!s.affectFills && !s.affectStrokes))
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Fixture fixture;
  qxfuzz::FuzzFileHost::write(fixture.inFile, data, size);
  tracewise::FctgSettings settings;
  {
    QXFile f;
    // Any text: the reader may answer that it did not read whole; what it read keeps the
    // ranges all the same.
    if (!f.openForRead(fixture.in)) std::abort();
    settings.read(f);
  }
  check(settings);
  {
    QXFile f;
    if (!f.openForWrite(fixture.out)) std::abort();
    settings.write(f);
    if (!f.commitWrite()) std::abort();
  }
  // What the writer writes reads whole; reals come back through fifteen decimals: the same
  // record up to that.
  tracewise::FctgSettings again;
  QXFile f;
  if (!f.openForRead(fixture.out) || !again.read(f)) std::abort();
  check(again);
  tracewise::FctgSettings rounded = settings;
  const auto near = [](double a, double b) {
    return std::fabs(a - b) <= 1e-12 * (1 + std::fabs(a));
  };
  if (!near(again.alterBlackChange0, rounded.alterBlackChange0) ||
      !near(again.alterBlackChange1, rounded.alterBlackChange1) ||
      !near(again.opacity0, rounded.opacity0) || !near(again.opacity1, rounded.opacity1) ||
      !near(again.midPoint, rounded.midPoint) ||
      !near(again.angleAbsoluteVal, rounded.angleAbsoluteVal))
    std::abort();
  rounded.alterBlackChange0 = again.alterBlackChange0;
  rounded.alterBlackChange1 = again.alterBlackChange1;
  rounded.opacity0 = again.opacity0, rounded.opacity1 = again.opacity1;
  rounded.midPoint = again.midPoint, rounded.angleAbsoluteVal = again.angleAbsoluteVal;
  if (!(again == rounded)) std::abort();
  return 0;
}
