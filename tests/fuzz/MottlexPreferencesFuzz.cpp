// Mottlex's preference section read from a store whose every value (flags, integers,
// reals, texts) comes from the input. Every number read must be inside its range, the
// angles in [0, 2 pi), the texts terminated, and one include flag on.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "mottlex/helpers/Preferences.h"
#include "PreferenceInput.h"
#include "plugin_base/ProductSuites.h"

namespace {

const HostPreferenceSuite kSuite = qxfuzz::PreferenceInput::suite();

void check(bool ok) {
  if (!ok) std::abort();
}

void checkRange(double v, double low, double high) { check(v >= low && v <= high); }

void checkBrush(const mottlex::BrushSettings& b) {
  checkRange(b.resolution, 1, 2400);
  checkRange(b.baseOpacity, 0, 1);
  checkRange(b.size, 1, 1000);
  checkRange(b.hardness, 0, 100);
  checkRange(b.opacity, 0, 1);
  checkRange(b.noise, 0, 100);
  checkRange(b.roundness, 0.1, 1);
  check(b.angle >= 0 && b.angle < 6.283185307179586);
  checkRange(b.previewQuality, 0, 4);
  checkRange(b.targetTextureIndex, 0, 64);
  check(b.targetTextureName.back() == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  sAIPreference = &kSuite;
  qxfuzz::PreferenceInput::start(data, size);
  mottlex::MottlexPreferences p;
  mottlex::readMottlexPreferences(p);
  checkBrush(p.opacityBrush);
  checkBrush(p.textureBrush);
  check(p.includeGray || p.includeColor);
  checkRange(p.downsampleValue, 1, 1200);
  checkRange(p.slowDragDivider, 1, 500);
  checkRange(p.defaultScale, 0.1, 10);
  checkRange(p.paddingValue, 1, 1000);
  checkRange(p.blendingMode, 0, 15);
  check((p.managedSort >= 0 && p.managedSort <= 6) || (p.managedSort >= 16 && p.managedSort <= 22));
  check(p.currentTexture.back() == 0 && p.currentCategory.back() == 0);
  check(std::isfinite(p.backgroundRed) && std::isfinite(p.opacity));
  sAIPreference = nullptr;
  return 0;
}
