// The Block Shadow settings reader: any input loads without fault and leaves every number
// in its range.
#include <cmath>

#include "EffectSettingsFuzz.h"
#include "vestora/offset/panels/EffectSettingsFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static qxfuzz::EffectSettingsFixture fixture("qx_fuzz_block_shadow_settings");
  vestora::BlockShadowParams p;
  const double scale = size > 0 && data[0] % 2 ? 10 : 1;
  fixture.read(data, size, [&](QXFile& f) { vestora::readBlockShadowSettingsFile(f, p, scale); });
  if (!(p.length >= 0 && p.length <= 16000 / scale) || !(std::fabs(p.angle) <= 360) ||
      !(p.scale >= 0 && p.scale <= 100) || p.blendMode < 0 || p.blendMode > 15 ||
      !(std::fabs(p.vpX) <= 999999) || !(p.opacity >= 0 && p.opacity <= 1))
    std::abort();
  return 0;
}
