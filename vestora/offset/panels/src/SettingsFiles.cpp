// The Offset and Block Shadow settings files: one table per effect drives the writer and
// the reader, so the two cannot disagree about a key, its order or its range.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <span>

#include "plugin_base/ProductSuites.h"
#include "plugin_base/QXFile.h"
#include "plugin_base/TextHelpers.h"
#include "vestora/offset/panels/EffectSettingsFiles.h"

namespace vestora {

using pluginbase::ParamColor;

namespace {

enum class FieldKind { kReal, kInt, kBool, kColor, kGradient };

// One line (or block) of a settings file and the field it carries.
template <class P>
struct Field {
  const char* key;
  FieldKind kind;
  double P::*real = nullptr;
  int32_t P::*integer = nullptr;  // also the from-gradient flag of a gradient block
  ParamColor P::*color = nullptr;
  double low = 0, high = 0;  // clamp of numbers read
  bool scaled = false;  // a length: written times the document scale, limits divided by it
  const char* subKey = nullptr;  // gradient blocks: "<subKey>_handle", "<subKey>_name"
};

template <class P>
constexpr Field<P> real(const char* key, double P::*m, double low, double high,
                        bool scaled = false) {
  return {key, FieldKind::kReal, m, nullptr, nullptr, low, high, scaled};
}
template <class P>
constexpr Field<P> integer(const char* key, int32_t P::*m, double low, double high) {
  return {key, FieldKind::kInt, nullptr, m, nullptr, low, high};
}
template <class P>
constexpr Field<P> flag(const char* key, int32_t P::*m) {
  return {key, FieldKind::kBool, nullptr, m};
}
template <class P>
constexpr Field<P> colour(const char* key, ParamColor P::*m) {
  return {key, FieldKind::kColor, nullptr, nullptr, m};
}
template <class P>
constexpr Field<P> gradient(const char* key, int32_t P::*fromGradient, ParamColor P::*slot,
                            const char* subKey) {
  return {key, FieldKind::kGradient, nullptr, fromGradient, slot, 0, 0, false, subKey};
}

using O = OffsetParams;
constexpr Field<O> kOffsetFields[] = {
    real<O>("distance", &O::distance, -16000, 16000, true),
    flag<O>("distance_is_total", &O::distanceIsTotal),
    flag<O>("both_sides", &O::bothSides),
    integer<O>("corner_type", &O::cornerType, 0, 2),
    integer<O>("miter_limit", &O::miterLimit, 1, 500),
    integer<O>("positioning", &O::positioning, 0, 2),
    integer<O>("step_count", &O::stepCount, 1, 999),
    flag<O>("loops_invert", &O::loopsInvert),
    flag<O>("use_easing", &O::useEasing),
    real<O>("easing_value", &O::easingValue, 0.01, 0.99),
    flag<O>("use_randomization", &O::useRandomization),
    integer<O>("randomization_value", &O::randomizationValue, 1, 100),
    integer<O>("random_seed", &O::randomSeed, INT32_MIN, INT32_MAX),
    flag<O>("use_opacity", &O::useOpacity),
    real<O>("opacity_value", &O::opacityValue, 0, 1),
    flag<O>("knockout_group", &O::knockoutGroup),
    integer<O>("stroke_op", &O::strokeOp, 0, 5),
    flag<O>("stroke_color_from_gradient", &O::strokeColorFromGradient),
    colour<O>("stroke_color", &O::strokeColor),
    gradient<O>("stroke_gradient_def", &O::strokeColorFromGradient, &O::strokeGradient,
                "stroke_gradient"),
    real<O>("stroke_weight", &O::strokeWeight, 0, 1000, true),
    integer<O>("fill_op", &O::fillOp, 0, 3),
    flag<O>("fill_color_from_gradient", &O::fillColorFromGradient),
    colour<O>("fill_color", &O::fillColor),
    gradient<O>("fill_gradient_def", &O::fillColorFromGradient, &O::fillGradient, "fill_gradient"),
    flag<O>("groups_as_compound", &O::groupsAsCompound),
};

using B = BlockShadowParams;
constexpr Field<B> kBlockShadowFields[] = {
    flag<B>("fixed_vanishing_point", &B::fixedVP),
    real<B>("vp_x", &B::vpX, -999999, 999999),
    real<B>("vp_y", &B::vpY, -999999, 999999),
    real<B>("length", &B::length, 0, 16000, true),
    real<B>("angle", &B::angle, -360, 360),
    real<B>("scale", &B::scale, 0, 100),
    flag<B>("use_gap", &B::useGap),
    real<B>("gap_value", &B::gapValue, 0, 1),
    flag<B>("shadow_strokes", &B::shadowStrokes),
    colour<B>("shadow_color", &B::shadowColor),
    integer<B>("blend_mode", &B::blendMode, 0, 15),
    real<B>("opacity", &B::opacity, 0, 1),
    flag<B>("use_artwork_color", &B::useArtworkColor),
    flag<B>("consume_fill", &B::consumeFill),
};

// Gradient block sizes: the host's handle and the name of 64 UTF-16 units.
constexpr size_t kHandleBytes = 8;
constexpr size_t kNameBytes = 128;

template <class P>
bool writeFields(QXFile& s, const P& p, double scale, std::span<const Field<P>> fields) {
  for (const Field<P>& f : fields) {
    switch (f.kind) {
      case FieldKind::kReal:
        s.writeKey(f.key);
        s.writeRealLine(f.scaled ? p.*f.real * scale : p.*f.real);
        break;
      case FieldKind::kInt:
        s.writeKey(f.key);
        s.writeIntLine(p.*f.integer);
        break;
      case FieldKind::kBool:
        s.writeKey(f.key);
        s.writeBoolLine(p.*f.integer != 0);
        break;
      case FieldKind::kColor:
        s.writeSection(f.key);
        writeColorSetting(s, p.*f.color);
        break;
      case FieldKind::kGradient: {
        if (p.*f.integer == 0) break;
        const ParamColor& slot = p.*f.color;
        const uint64_t handle = slot.reference();
        s.writeSection(f.key);
        std::string sub = std::string("\t") + f.subKey;
        s.writeKey((sub + "_handle").c_str());
        s.writeHexLine(&handle, kHandleBytes);
        if (handle != 0) {
          s.writeKey((sub + "_name").c_str());
          s.writeHexLine(slot.label, kNameBytes);
        }
        break;
      }
    }
  }
  return s.isGood();
}

// A colour block read into a copy, taken only when the block was whole: a damaged
// block keeps the colour the record had.
void readColour(QXFile& s, ParamColor& slot) {
  ParamColor read = slot;
  if (!readColorSetting(s, read)) return;
  if (read.hasCustomColor()) read.findMatchingSwatch();
  else read.updateLabel();
  slot = read;
}

template <class P>
const Field<P>* findField(std::span<const Field<P>> fields, const char* key) {
  for (const Field<P>& f : fields)
    if (std::strcmp(f.key, key) == 0) return &f;
  return nullptr;
}

// A number line into its field; a line that holds no finite number changes nothing.
template <class P>
void readNumber(QXFile& s, P& p, double scale, const Field<P>& f) {
  int32_t iv = 0;
  double rv = 0;
  if (!s.readNumberLine(iv, rv) || !std::isfinite(rv)) return;
  const double k = f.scaled ? scale : 1;
  switch (f.kind) {
    case FieldKind::kReal: p.*f.real = std::clamp(rv / k, f.low / k, f.high / k); break;
    case FieldKind::kInt:
      p.*f.integer = static_cast<int32_t>(std::clamp<double>(iv, f.low, f.high));
      break;
    case FieldKind::kBool: p.*f.integer = iv; break;  // truncated, not clamped
    default: break;
  }
}

// Reads "key: value" lines until the stream ends or a key runs too long. `gradientBlock`
// reads the lines of a gradient block and may hand back a key that follows it.
template <class P, class GradientBlock>
void readFields(QXFile& s, P& p, double scale, std::span<const Field<P>> fields,
                GradientBlock gradientBlock) {
  char key[QXFile::kLineCapacity];
  char rest[QXFile::kLineCapacity];
  bool pending = false;  // `key` holds a key read ahead by a gradient block
  for (;;) {
    if (!pending && !s.readKey(key)) return;
    pending = false;
    const Field<P>* f = findField(fields, key);
    if (!f) {
      // Another version's key, or a hand edit: its value goes with it.
      s.readLine(rest);
      continue;
    }
    switch (f->kind) {
      case FieldKind::kColor: readColour(s, p.*f->color); break;
      case FieldKind::kGradient: pending = gradientBlock(*f, key); break;
      default: readNumber(s, p, scale, *f); break;
    }
  }
}

}  // namespace

uint64_t findDocumentGradient(const char16_t* name) {
  if (!sAIGradient || !name || name[0] == 0) return 0;
  HostGradientHandle found = nullptr;
  pluginbase::HostString text = pluginbase::HostString::fromUTF16(name);
  if (sAIGradient->GetGradientByName(text.get(), &found) != 0) return 0;
  return reinterpret_cast<uintptr_t>(found);
}

bool writeOffsetSettingsFile(QXFile& stream, const OffsetParams& params, double documentScale) {
  return writeFields<O>(stream, params, documentScale, kOffsetFields);
}

MissingGradients readOffsetSettingsFile(QXFile& stream, OffsetParams& params, double documentScale,
                                        const GradientByName& lookup) {
  MissingGradients missing;
  auto block = [&](const Field<O>& f, char* key) -> bool {
    const std::string sub = f.subKey;
    if (!stream.readKey(key)) return false;
    if (sub + "_handle" != key) return true;  // not this block's line: read it as a key
    uint8_t handle[kHandleBytes] = {};
    stream.readHexLine(handle, kHandleBytes);
    uint64_t stored = 0;
    std::memcpy(&stored, handle, kHandleBytes);

    char16_t name[65] = {};
    bool readAhead = false;
    if (stream.readKey(key)) {
      if (sub + "_name" == key) stream.readHexLine(reinterpret_cast<uint8_t*>(name), kNameBytes);
      else readAhead = true;
    }
    name[64] = 0;

    // The stored handle belonged to the host run that wrote the file: only its name
    // finds the gradient again.
    ParamColor& slot = params.*f.color;
    slot.kind = colorkind::kGradient;
    slot.customColor = 0;
    const uint64_t found = stored != 0 && lookup ? lookup(name) : 0;
    slot.setReference(found);
    std::fill(slot.label, slot.label + pluginbase::kLabelUnits, u'\0');
    std::copy(name, name + 64, slot.label);
    if (stored != 0 && found == 0) {
      const bool stroke = f.color == &O::strokeGradient;
      (stroke ? missing.stroke : missing.fill) = true;
      std::copy(name, name + 65, stroke ? missing.strokeName : missing.fillName);
    }
    return readAhead;
  };
  readFields<O>(stream, params, documentScale, kOffsetFields, block);
  return missing;
}

bool writeBlockShadowSettingsFile(QXFile& stream, const BlockShadowParams& params,
                                  double documentScale) {
  return writeFields<B>(stream, params, documentScale, kBlockShadowFields);
}

void readBlockShadowSettingsFile(QXFile& stream, BlockShadowParams& params, double documentScale) {
  readFields<B>(stream, params, documentScale, kBlockShadowFields,
                [](const Field<B>&, char*) { return false; });
}

}  // namespace vestora
