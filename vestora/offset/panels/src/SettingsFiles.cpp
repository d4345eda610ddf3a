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
#include "vestora/helpers/SettingsFields.h"

namespace vestora {

using pluginbase::ParamColor;

namespace {

using namespace settingsfields;

using O = OffsetParams;
// The two gradient rows each name the flag above them, the colour slot and a sub-key. The block
// handler in readOffsetSettingsFile depends on them: it builds its line keys from the sub-key and
// tells stroke from fill by the colour member.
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
// No gradient row here, which is why readBlockShadowSettingsFile can pass a block handler that
// does nothing.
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

}  // namespace

// Answers the host's handle as an integer. Zero stands for every failure alike: no gradient suite,
// a null or empty name, or a host error.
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

// Overwrites params in place and answers which gradients the file named but the lookup could not
// find, so the caller can report them by name.
MissingGradients readOffsetSettingsFile(QXFile& stream, OffsetParams& params, double documentScale,
                                        const GradientByName& lookup) {
  MissingGradients missing;
  // The result tells the field reader about `key`: true when it holds a line that was read but not
  // used here, false when both lines were consumed or no further key came.
  auto block = [&](const Field<O>& f, char* key) -> bool {
    const std::string sub = f.subKey;
    if (!stream.readKey(key)) return false;
    if (sub + "_handle" != key) return true;  // not this block's line: read it as a key
    // Zeroed first, so a line that yields no bytes counts as a stored handle of 0, meaning no
    // gradient. The copy below needs kHandleBytes to be at most 8.
    uint8_t handle[kHandleBytes] = {};
    stream.readHexLine(handle, kHandleBytes);
    uint64_t stored = 0;
    std::memcpy(&stored, handle, kHandleBytes);

    char16_t name[65] = {};
    bool readAhead = false;
    // The name line is optional. After "stroke_gradient_handle", a "stroke_gradient_name" line is
    // consumed; if "stroke_weight" follows instead, the name stays empty and that key goes back to
    // the reader, which would otherwise lose the field.
    if (stream.readKey(key)) {
      if (sub + "_name" == key) stream.readHexLine(reinterpret_cast<uint8_t*>(name), kNameBytes);
      else readAhead = true;
    }
    // The lookup gets a bare pointer, so the name must end here even if the line filled all 64
    // units before.
    name[64] = 0;

    // The stored handle belonged to the host run that wrote the file: only its name
    // finds the gradient again.
    ParamColor& slot = params.*f.color;
    slot.kind = colorkind::kGradient;
    slot.customColor = 0;
    // An empty lookup finds nothing, so a nonzero stored handle is then reported missing. A stored
    // 0 never reaches the lookup.
    const uint64_t found = stored != 0 && lookup ? lookup(name) : 0;
    slot.setReference(found);
    // Clears the old label before 64 units are copied over it without the terminator; kLabelUnits
    // must therefore be at least 64.
    std::fill(slot.label, slot.label + pluginbase::kLabelUnits, u'\0');
    std::copy(name, name + 64, slot.label);
    // The slot stays of gradient kind with reference 0 and keeps the name; only a handle that was
    // nonzero in the file counts as missing.
    if (stored != 0 && found == 0) {
      // Anything but the stroke slot is taken for the fill, so a third gradient row would need its
      // own case.
      const bool stroke = f.color == &O::strokeGradient;
      (stroke ? missing.stroke : missing.fill) = true;
      // Copies 65 units, terminator included, so both name buffers must hold that many.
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
