// One key of an Offset or Block Shadow instance at a time: the key constants carry the
// type of their value, and the setters write that one key into the instance the panels
// edit (the state's current instance) of an art, or of the host's current style when the
// art is null. Each answers true when the stored value changed; the art's style is then
// set again, which re-runs the effect.
#pragma once

#include <cstdint>
#include <type_traits>

#include "host/ArtSuites.h"
#include "plugin_base/ParamColor.h"
#include "vestora/offset/effect/OffsetEffectState.h"

namespace vestora {

template <class T>
struct EffectKey {
  const char* text;
};
using RealKey = EffectKey<double>;
using IntegerKey = EffectKey<int32_t>;
using FlagKey = EffectKey<bool>;
using ColorKey = EffectKey<pluginbase::ParamColor>;

namespace offsetkey {
inline constexpr RealKey kDistance{"distance"};
inline constexpr FlagKey kDistanceIsTotal{"distanceistotal"};
inline constexpr FlagKey kBothSides{"bothsides"};
inline constexpr IntegerKey kCornerType{"cornertype"};
inline constexpr IntegerKey kMiterLimit{"miterlimit"};
inline constexpr IntegerKey kPositioning{"positioning"};
inline constexpr IntegerKey kStepCount{"stepcount"};
inline constexpr FlagKey kLoopsInvert{"loopsinvert"};
inline constexpr FlagKey kUseEasing{"useeasing"};
inline constexpr RealKey kEasingValue{"easingvalue"};
inline constexpr FlagKey kUseRandomization{"userandomization"};
inline constexpr IntegerKey kRandomizationValue{"randomizationvalue"};
inline constexpr IntegerKey kRandomSeed{"randomseed"};
inline constexpr FlagKey kUseOpacity{"useopacity"};
inline constexpr RealKey kOpacityValue{"opacityvalue"};
inline constexpr FlagKey kKnockoutGroup{"knockoutgroup"};
inline constexpr IntegerKey kStrokeOp{"strokeop"};
inline constexpr FlagKey kStrokeColorFromGradient{"strokecolorfromgradient"};
inline constexpr ColorKey kStrokeColor{"strokecolor"};
inline constexpr ColorKey kStrokeGradient{"strokegradient"};
inline constexpr RealKey kStrokeWeight{"strokeweight"};
inline constexpr IntegerKey kFillOp{"fillop"};
inline constexpr FlagKey kFillColorFromGradient{"fillcolorfromgradient"};
inline constexpr ColorKey kFillColor{"fillcolor"};
inline constexpr ColorKey kFillGradient{"fillgradient"};
inline constexpr FlagKey kGroupsAsCompound{"groupsascompound"};
}  // namespace offsetkey

// Every Block Shadow key but "fixedVP", which only the panel's advanced section and the
// tool change, together with the point.
namespace shadowkey {
inline constexpr RealKey kLength{"length"};
inline constexpr RealKey kAngle{"angle"};
inline constexpr RealKey kScale{"scale"};
inline constexpr FlagKey kUseGap{"usegap"};
inline constexpr RealKey kGapValue{"gapvalue"};
inline constexpr FlagKey kShadowStrokes{"shadowstrokes"};
inline constexpr ColorKey kShadowColor{"shadowcolor"};
inline constexpr IntegerKey kBlendMode{"blendmode"};
inline constexpr RealKey kOpacity{"opacity"};
inline constexpr FlagKey kUseArtworkColor{"useartworkcolor"};
inline constexpr FlagKey kConsumeFill{"consumefill"};
inline constexpr RealKey kVPX{"VPX"};
inline constexpr RealKey kVPY{"VPY"};
}  // namespace shadowkey

// Colours are written as the shell writes them (a custom colour with the host's tint, a
// gradient as it is, any other colour in the document's colour model). Instantiated for
// the four value types of the keys above.
template <class T>
bool setOffsetParam(OffsetEffectState& state, HostArtHandle art, EffectKey<T> key,
                    const std::type_identity_t<T>& value);
template <class T>
bool setBlockShadowParam(OffsetEffectState& state, HostArtHandle art, EffectKey<T> key,
                         const std::type_identity_t<T>& value);

}  // namespace vestora
