#include "mottlex/effect/TextureEffectDictionary.h"

#include <algorithm>
#include <cmath>

#include "mottlex/helpers/ModuleSuites.h"
#include "mottlex/shell/MottlexPlugin.h"
#include "plugin_base/ProductSuites.h"

namespace mottlex {

namespace {

constexpr int32_t kKnockoutMode = 16;
constexpr int32_t kMultiply = 1;

HostDictKey key(const char* name) { return sAIDictionary->Key(name); }
bool known(HostDictionaryRef d, const char* name) { return sAIDictionary->IsKnown(d, key(name)); }

double realOr(HostDictionaryRef d, const char* name, double fallback) {
  double v = 0;
  // A document's real that is no number would reach truncations and divisions.
  if (sAIDictionary->GetRealEntry(d, key(name), &v) != 0 || !std::isfinite(v)) return fallback;
  return v;
}
bool flagOr(HostDictionaryRef d, const char* name, bool fallback) {
  HostBool v = 0;
  return sAIDictionary->GetBooleanEntry(d, key(name), &v) == 0 ? v != 0 : fallback;
}

// The name entry cut to 64 units; false when there is none.
bool readName(HostDictionaryRef d, TextureName& out) {
  if (sAIUnicodeString == nullptr) return false;
  HostUnicodeString text = nullptr;
  if (sAIUnicodeString->NewFromUTF16(nullptr, 0, &text) != 0) return false;
  const char16_t* units = nullptr;
  int32_t length = 0;
  const bool ok = sAIDictionary->GetUnicodeStringEntry(d, key("name"), text) == 0 &&
                  sAIUnicodeString->GetUTF16(text, &units, &length) == 0;
  if (ok) {
    out.fill(0);
    const size_t n = (std::min)(static_cast<size_t>((std::max)(length, 0)), kTextureNameUnits - 1);
    for (size_t i = 0; i < n && units[i] != 0; ++i) out[i] = units[i];
  }
  sAIUnicodeString->Dispose(text);
  return ok;
}

TextureDigest readHash(HostDictionaryRef d) {
  TextureDigest digest{};
  HostArrayRef array = nullptr;
  if (sMXArray == nullptr || sAIDictionary->GetArrayEntry(d, key("hash"), &array) != 0 ||
      array == nullptr)
    return digest;
  bool ok = sMXArray->Size(array) == static_cast<int32_t>(digest.size());
  for (size_t i = 0; ok && i < digest.size(); ++i) {
    int32_t v = 0;
    ok = sMXArray->GetIntegerEntry(array, static_cast<int32_t>(i), &v) == 0;
    digest[i] = static_cast<uint8_t>(v & 0xFF);
  }
  if (sAICountedObject != nullptr) sAICountedObject->Release(array);
  return ok ? digest : TextureDigest{};
}

HostErr writeHash(HostDictionaryRef d, const TextureDigest& digest) {
  if (sMXArray == nullptr || sAIEntry == nullptr) return 0;
  HostArrayRef array = nullptr;
  if (HostErr e = sMXArray->CreateArray(&array)) return e;
  HostErr result = 0;
  for (uint8_t byte : digest) {
    HostEntryRef entry = sAIEntry->FromInteger(byte);
    if (entry == nullptr) continue;
    if (result == 0) result = sMXArray->AppendEntry(array, entry);
    sAIEntry->Release(entry);
  }
  if (result == 0) result = sAIDictionary->SetArrayEntry(d, key("hash"), array);
  if (sAICountedObject != nullptr) sAICountedObject->Release(array);
  return result;
}

}  // namespace

TextureScaleRange textureScaleRange(double documentScale) {
  const double S = documentScale > 0 && std::isfinite(documentScale) ? documentScale : 1;
  constexpr double kLeast = 0.01, kLargest = 100;
  return {(std::min)(kLeast, kLeast / S), (std::max)(kLargest, kLargest / S)};
}

double clampTextureScale(double scale, TextureScaleRange range, double fallback) {
  if (!(scale > 0) || !std::isfinite(scale)) return fallback;
  return std::clamp(scale, range.least, range.largest);
}

namespace {

double documentScaleOfPlugin() {
  const MottlexPlugin* p = plugin();
  return p != nullptr && p->documentScale > 0 ? p->documentScale : 1;
}

}  // namespace

TextureEffectDefaults currentTextureEffectDefaults() {
  TextureEffectDefaults defaults;
  const TextureLibraryState& library = textureLibrary();
  defaults.digest = library.currentDigest;
  defaults.name = library.currentName;
  if (const MottlexPlugin* p = plugin()) {
    const double documentScale = p->documentScale > 0 ? p->documentScale : 1;
    defaults.scale = p->prefs.defaultScale / documentScale;
    defaults.autocover = p->prefs.defaultAutoCover;
  }
  const TextureScaleRange range = textureScaleRange(documentScaleOfPlugin());
  defaults.minScale = range.least;
  defaults.maxScale = range.largest;
  defaults.scale = clampTextureScale(defaults.scale, range, 1);
  return defaults;
}

void readTextureEffectParams(HostDictionaryRef d, TextureEffectParams& r,
                             const TextureLibraryState& library,
                             const TextureEffectDefaults& defaults) {
  // Name and hash come together: a dictionary without a name (a new instance) takes the
  // panel's current texture.
  if (readName(d, r.name)) {
    r.hash = known(d, "hash") ? readHash(d) : TextureDigest{};
  } else {
    r.name = defaults.name;
    r.hash = defaults.digest;
  }
  r.centerX = realOr(d, "centerX", 0);
  r.centerY = realOr(d, "centerY", 0);
  r.abspos = flagOr(d, "abspos", false);
  r.scale = clampTextureScale(realOr(d, "scale", defaults.scale),
                              {defaults.minScale, defaults.maxScale}, defaults.scale);
  r.rotation = realOr(d, "rotation", 0);
  const int32_t bound = findLibraryTexture(library, r.hash, r.name.data());
  int32_t mode = bound >= 0 ? library.entries[static_cast<size_t>(bound)]->blendMode : kMultiply;
  int32_t stored = 0;
  if (sAIDictionary->GetIntegerEntry(d, key("mode"), &stored) == 0) mode = stored;
  if (flagOr(d, "knockout", false)) mode = kKnockoutMode;
  // The host's blend modes and knockout only: another number would reach the host as a mode.
  r.mode = mode >= 0 && mode <= kKnockoutMode ? mode : kMultiply;
  r.opacity = std::clamp(realOr(d, "opacity", 1.0), 0.0, 1.0);
  r.autocover = flagOr(d, "autocover", defaults.autocover);
  r.invert = flagOr(d, "invert", false);
}

HostErr writeTextureEffectParams(const TextureEffectParams& r, HostDictionaryRef d) {
  if (HostErr e = writeHash(d, r.hash)) return e;
  HostUnicodeString text = nullptr;
  size_t length = 0;
  while (length < kTextureNameUnits - 1 && r.name[length] != 0) ++length;
  if (HostErr e =
          sAIUnicodeString->NewFromUTF16(r.name.data(), static_cast<int32_t>(length), &text))
    return e;
  const HostErr named = sAIDictionary->SetUnicodeStringEntry(d, key("name"), text);
  sAIUnicodeString->Dispose(text);
  if (named != 0) return named;
  const bool knockout = r.mode == kKnockoutMode;
  sAIDictionary->SetRealEntry(d, key("centerX"), r.centerX);
  sAIDictionary->SetRealEntry(d, key("centerY"), r.centerY);
  sAIDictionary->SetBooleanEntry(d, key("abspos"), r.abspos);
  sAIDictionary->SetRealEntry(d, key("scale"), r.scale);
  sAIDictionary->SetRealEntry(d, key("rotation"), r.rotation);
  sAIDictionary->SetBooleanEntry(d, key("knockout"), knockout);
  sAIDictionary->SetIntegerEntry(d, key("mode"), knockout ? 0 : r.mode);
  sAIDictionary->SetRealEntry(d, key("opacity"), r.opacity);
  sAIDictionary->SetBooleanEntry(d, key("autocover"), r.autocover);
  sAIDictionary->SetBooleanEntry(d, key("invert"), r.invert);
  return 0;
}

bool scaleTextureEffectParams(HostDictionaryRef d, double factor) {
  if (!known(d, "scale")) return false;
  const TextureScaleRange range = textureScaleRange(documentScaleOfPlugin());
  const double before = clampTextureScale(realOr(d, "scale", 1), range, 1);
  sAIDictionary->SetRealEntry(d, key("scale"), clampTextureScale(before * factor, range, before));
  HostBool absolute = 1;
  if (known(d, "abspos") && sAIDictionary->GetBooleanEntry(d, key("abspos"), &absolute) == 0 &&
      !absolute && known(d, "centerX") && known(d, "centerY")) {
    sAIDictionary->SetRealEntry(d, key("centerX"), realOr(d, "centerX", 0) * factor);
    sAIDictionary->SetRealEntry(d, key("centerY"), realOr(d, "centerY", 0) * factor);
  }
  return true;
}

}  // namespace mottlex
