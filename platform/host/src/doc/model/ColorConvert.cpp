// Colour conversion through LittleCMS. The profiles are fixed so that a conversion gives
// the same numbers on every run and machine with the same packages: sRGB and Lab (D50)
// are LittleCMS's own, grey is the sRGB tone curve at the D65 white point, CMYK is read
// once from kCMYKProfilePath. Transforms are made on first use and kept.
#include <lcms2.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <tuple>

#include "qxhost/Color.h"

namespace qxhost::color {

namespace {

// The colour part of a space, without its alpha.
enum class Base { Grey, RGB, CMYK, Lab };

struct Space {
  Base base;
  bool alpha;
};

bool spaceOf(int32_t code, Space* out) {
  switch (code) {
    case hostcolor::kGrey: *out = {Base::Grey, false}; return true;
    case hostcolor::kRGB: *out = {Base::RGB, false}; return true;
    case hostcolor::kAlphaRGB: *out = {Base::RGB, true}; return true;
    case hostcolor::kCMYK: *out = {Base::CMYK, false}; return true;
    case hostcolor::kAlphaCMYK: *out = {Base::CMYK, true}; return true;
    case hostcolor::kAlphaGrey: *out = {Base::Grey, true}; return true;
    case hostcolor::kLab: *out = {Base::Lab, false}; return true;
    default: return false;
  }
}

int colourCount(Base b) {
  switch (b) {
    case Base::Grey: return 1;
    case Base::RGB: return 3;
    case Base::CMYK: return 4;
    case Base::Lab: return 3;
  }
  return 0;
}

class Profiles {
 public:
  static Profiles& get() {
    static Profiles p;
    return p;
  }
  // Null when the profile cannot be had (only CMYK can be missing).
  cmsHPROFILE profile(Base b) {
    switch (b) {
      case Base::Grey: return grey_;
      case Base::RGB: return rgb_;
      case Base::CMYK: return cmyk_;
      case Base::Lab: return lab_;
    }
    return nullptr;
  }

  // A transform between two bases; `bytes` 1 for 8-bit pixels (with the alpha layouts),
  // 0 for floats. Null when a profile is missing.
  cmsHTRANSFORM transform(Space from, Space to, int32_t purpose, bool bytes) {
    std::lock_guard lock(mutex_);
    auto key = std::make_tuple(int(from.base), from.alpha && bytes, int(to.base), to.alpha && bytes,
                               purpose, bytes);
    auto it = transforms_.find(key);
    if (it != transforms_.end()) return it->second;
    cmsHPROFILE a = profile(from.base), b = profile(to.base);
    cmsHTRANSFORM t = nullptr;
    if (a && b) {
      bool perceptual = purpose == hostcolor::kPurposeDisplay;
      cmsUInt32Number flags = cmsFLAGS_NOCACHE;
      if (!perceptual) flags |= cmsFLAGS_BLACKPOINTCOMPENSATION;
      if (bytes && from.alpha && to.alpha) flags |= cmsFLAGS_COPY_ALPHA;
      t = cmsCreateTransform(a, format(from, bytes), b, format(to, bytes),
                             perceptual ? INTENT_PERCEPTUAL : INTENT_RELATIVE_COLORIMETRIC, flags);
    }
    transforms_.emplace(key, t);
    return t;
  }

 private:
  Profiles() {
    rgb_ = cmsCreate_sRGBProfile();
    lab_ = cmsCreateLab4Profile(nullptr);
    cmsFloat64Number srgb[5] = {2.4, 1.0 / 1.055, 0.055 / 1.055, 1.0 / 12.92, 0.04045};
    cmsToneCurve* curve = cmsBuildParametricToneCurve(nullptr, 4, srgb);
    cmsCIExyY d65 = {0.3127, 0.3290, 1.0};
    grey_ = cmsCreateGrayProfile(&d65, curve);
    cmsFreeToneCurve(curve);
    cmyk_ = cmsOpenProfileFromFile(kCMYKProfilePath, "r");
  }
  ~Profiles() {
    for (auto& [k, t] : transforms_)
      if (t) cmsDeleteTransform(t);
    for (cmsHPROFILE p : {rgb_, lab_, grey_, cmyk_})
      if (p) cmsCloseProfile(p);
  }

  static cmsUInt32Number format(Space s, bool bytes) {
    if (!bytes) {
      switch (s.base) {
        case Base::Grey: return TYPE_GRAY_FLT;
        case Base::RGB: return TYPE_RGB_FLT;
        case Base::CMYK: return TYPE_CMYK_FLT;
        case Base::Lab: return TYPE_Lab_FLT;
      }
    }
    // Alpha comes first; grey pixels are ink (0 white), like CMYK.
    cmsUInt32Number extra = s.alpha ? (EXTRA_SH(1) | SWAPFIRST_SH(1)) : 0;
    switch (s.base) {
      case Base::Grey:
        return COLORSPACE_SH(PT_GRAY) | CHANNELS_SH(1) | BYTES_SH(1) | FLAVOR_SH(1) | extra;
      case Base::RGB: return COLORSPACE_SH(PT_RGB) | CHANNELS_SH(3) | BYTES_SH(1) | extra;
      case Base::CMYK: return COLORSPACE_SH(PT_CMYK) | CHANNELS_SH(4) | BYTES_SH(1) | extra;
      case Base::Lab: return TYPE_Lab_8;
    }
    return 0;
  }

  std::mutex mutex_;
  cmsHPROFILE rgb_ = nullptr, lab_ = nullptr, grey_ = nullptr, cmyk_ = nullptr;
  std::map<std::tuple<int, bool, int, bool, int32_t, bool>, cmsHTRANSFORM> transforms_;
};

bool purposeKnown(int32_t purpose) {
  return purpose == 0 || purpose == hostcolor::kPurposeDisplay ||
         purpose == hostcolor::kPurposeExport;
}

// Host float components (without alpha) to LittleCMS's float encoding and back.
void toLcms(Base b, const float* in, float* out) {
  int n = colourCount(b);
  for (int i = 0; i < n; ++i) out[i] = in[i];
  if (b == Base::Grey) out[0] = 1.0f - in[0];
  if (b == Base::CMYK)
    for (int i = 0; i < 4; ++i) out[i] = in[i] * 100.0f;
}

// Back to host components; false when a component had to be clipped.
bool fromLcms(Base b, const float* in, float* out) {
  constexpr float kSlack = 1e-4f;
  int n = colourCount(b);
  bool fits = true;
  for (int i = 0; i < n; ++i) {
    float v = in[i];
    if (b == Base::CMYK) v /= 100.0f;
    if (b == Base::Lab) {
      out[i] = v;
      continue;
    }
    if (std::isnan(v) || v < -kSlack || v > 1.0f + kSlack) fits = false;
    v = std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
    out[i] = b == Base::Grey ? 1.0f - v : v;
  }
  return fits;
}

float deltaE(const float* a, const float* b) {
  cmsCIELab la{a[0], a[1], a[2]}, lb{b[0], b[1], b[2]};
  return static_cast<float>(cmsDeltaE(&la, &lb));
}

}  // namespace

HostErr convertSample(int32_t sourceSpace, const float* source, int32_t targetSpace, float* target,
                      int32_t purpose, bool* inGamut) {
  Space from, to;
  if (!source || !target || !spaceOf(sourceSpace, &from) || !spaceOf(targetSpace, &to) ||
      !purposeKnown(purpose))
    return hosterr::kBadParameter;
  const float* colour = source + (from.alpha ? 1 : 0);
  float alpha = from.alpha ? source[0] : 1.0f;
  float result[4] = {};
  bool fits = true;
  if (from.base == to.base) {
    std::copy_n(colour, colourCount(from.base), result);
  } else {
    Profiles& p = Profiles::get();
    cmsHTRANSFORM t = p.transform({from.base, false}, {to.base, false}, purpose, false);
    if (!t) return hosterr::kFileError;  // the CMYK profile is missing
    float in[4], out[4];
    toLcms(from.base, colour, in);
    cmsDoTransform(t, in, out, 1);
    fits = fromLcms(to.base, out, result);
    // A table-based target clips silently: measure how far the colour moved, only for a
    // caller that reads the answer (two more transforms a colour).
    if (inGamut && fits && to.base == Base::CMYK) {
      cmsHTRANSFORM toLab = p.transform({from.base, false}, {Base::Lab, false}, purpose, false);
      cmsHTRANSFORM back = p.transform({Base::CMYK, false}, {Base::Lab, false}, purpose, false);
      if (toLab && back) {
        float wanted[3], got[3], cmyk[4];
        cmsDoTransform(toLab, in, wanted, 1);
        toLcms(Base::CMYK, result, cmyk);
        cmsDoTransform(back, cmyk, got, 1);
        fits = deltaE(wanted, got) <= 3.0f;
      }
    }
  }
  float* dst = target;
  if (to.alpha) *dst++ = alpha;
  std::copy_n(result, colourCount(to.base), dst);
  if (inGamut) *inGamut = fits;
  return hosterr::kNoError;
}

HostErr convertPixels(int32_t sourceSpace, const uint8_t* source, int32_t targetSpace,
                      uint8_t* target, int64_t count, int32_t purpose) {
  Space from, to;
  if (!spaceOf(sourceSpace, &from) || !spaceOf(targetSpace, &to) || !purposeKnown(purpose) ||
      count < 0 || (count > 0 && (!source || !target)))
    return hosterr::kBadParameter;
  if (count == 0) return hosterr::kNoError;
  const int inSize = hostcolor::componentCount(sourceSpace);
  const int outSize = hostcolor::componentCount(targetSpace);
  if (inSize != outSize && source != target &&
      std::max(source, static_cast<const uint8_t*>(target)) <
          std::min(source + count * inSize, static_cast<const uint8_t*>(target) + count * outSize))
    return hosterr::kBadParameter;  // overlapping runs of different pixel sizes
  if (source == target && inSize != outSize) return hosterr::kBadParameter;
  if (from.base == to.base) {
    const int n = colourCount(from.base);
    for (int64_t i = 0; i < count; ++i) {
      const uint8_t* s = source + i * inSize;
      uint8_t* d = target + i * outSize;
      uint8_t a = from.alpha ? s[0] : 255;
      uint8_t c[4];
      std::memcpy(c, s + (from.alpha ? 1 : 0), n);
      if (to.alpha) *d++ = a;
      std::memcpy(d, c, n);
    }
    return hosterr::kNoError;
  }
  cmsHTRANSFORM t = Profiles::get().transform(from, to, purpose, true);
  if (!t) return hosterr::kFileError;
  // LittleCMS takes the pixel count as 32 bits.
  constexpr int64_t kChunk = int64_t(1) << 30;
  for (int64_t done = 0; done < count; done += kChunk) {
    auto n = static_cast<cmsUInt32Number>(std::min(kChunk, count - done));
    cmsDoTransform(t, source + done * inSize, target + done * outSize, n);
  }
  if (to.alpha && !from.alpha)
    for (int64_t i = 0; i < count; ++i) target[i * outSize] = 255;
  return hosterr::kNoError;
}

}  // namespace qxhost::color
