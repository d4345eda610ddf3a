// The Offset settings reader: any input loads without fault and leaves every field in
// its range.
#include <cmath>

#include "EffectSettingsFuzz.h"
#include "vestora/offset/panels/EffectSettingsFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static qxfuzz::EffectSettingsFixture fixture("qx_fuzz_offset_settings");
  vestora::OffsetParams p;
  const double scale = size > 0 && data[0] % 2 ? 10 : 1;
  fixture.read(data, size, [&](QXFile& f) {
    vestora::readOffsetSettingsFile(f, p, scale, vestora::findDocumentGradient);
  });
  if (!(std::fabs(p.distance) <= 16000 / scale) || p.stepCount < 1 || p.stepCount > 999 ||
      !(p.easingValue >= 0.01 && p.easingValue <= 0.99) || p.strokeOp < 0 || p.strokeOp > 5 ||
      p.fillOp < 0 || p.fillOp > 3 || !(p.strokeWeight >= 0 && p.strokeWeight <= 1000 / scale))
    std::abort();
  return 0;
}
