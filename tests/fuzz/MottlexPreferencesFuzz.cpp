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
#include "plugin_base/ProductSuites.h"

namespace {

const uint8_t* gData = nullptr;
size_t gLeft = 0;
std::vector<std::u16string> gTexts;

// The next bytes of the input, or a missing key once it is used up.
bool take(void* out, size_t count) {
  if (gLeft < count + 1) return false;
  const bool present = (gData[0] & 1) != 0;
  ++gData;
  --gLeft;
  if (!present) return false;
  std::memcpy(out, gData, count);
  gData += count;
  gLeft -= count;
  return true;
}

template <class T>
HostErr get(const char*, const char*, T* value) {
  T v{};
  if (!take(&v, sizeof v)) return hosterr::kNotFound;
  *value = v;
  return 0;
}
HostErr getText(const char*, const char*, const char16_t** value) {
  uint8_t length = 0;
  if (!take(&length, 1)) return hosterr::kNotFound;
  std::u16string text;
  for (uint8_t i = 0; i < length && gLeft > 0; ++i, ++gData, --gLeft)
    text.push_back(static_cast<char16_t>(*gData == 0 ? u'x' : *gData));
  gTexts.push_back(text);
  *value = gTexts.back().c_str();
  return 0;
}

HostPreferenceSuite makeSuite() {
  HostPreferenceSuite s{};
  s.GetBooleanPreference = get<HostBool>;
  s.GetIntegerPreference = get<int32_t>;
  s.GetRealPreference = get<double>;
  s.GetUnicodeStringPreference = getText;
  return s;
}
const HostPreferenceSuite kSuite = makeSuite();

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
  gData = data;
  gLeft = size;
  gTexts.clear();
  gTexts.reserve(size + 4);  // the texts handed out stay where they are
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
