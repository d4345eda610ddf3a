// Randomising live-effect parameters: every instance of the effect of the record's
// "leparam_type" gets a drawn value in its parameter (or a new seed), written straight into
// its dictionary; the hue/saturation block "HStr" is decoded and encoded through the
// toolkit's big-endian memory stream.
#pragma once

#include <array>
#include <cstdint>

#include "host/ArtSuites.h"
#include "products/shared/artkit/BinaryStream.h"
#include "scatterly/engine/Randomize.h"

namespace scatterly {

// The registered name of a type's effect; null for the types this module offers none.
const char* liveEffectNameOf(int32_t type);
// The undo text's suffix of a type (empty for types without an effect).
const char* liveEffectUndoSuffix(int32_t type);

// False when the art carries no instance of the type's effect; true otherwise, also when
// nothing was drawn.
bool randomizeLiveEffectParams(HostArtHandle art, const KindSettings& settings,
                               RandomizeContext& context);

// The hue/saturation block of the Tintwell effect (100 bytes, big-endian).
struct HueSaturationBlock {
  bool colorize = false;
  int16_t colorizeHue = 0, colorizeSaturation = 0, colorizeLightness = 0;
  int16_t masterHue = 0, masterSaturation = 0, masterLightness = 0;
  std::array<int16_t, 42> ranges{};  // six colour ranges of seven values, carried over
};
inline constexpr size_t kHueSaturationBlockBytes = 100;
inline constexpr uint16_t kHueSaturationVersion = 2;
// Status codes of the block's reader and writer: 0, or a four-character code.
constexpr int32_t fourCharCode(const char (&c)[5]) {
  return static_cast<int32_t>((static_cast<uint32_t>(c[0]) << 24) |
                              (static_cast<uint32_t>(c[1]) << 16) |
                              (static_cast<uint32_t>(c[2]) << 8) | static_cast<uint32_t>(c[3]));
}
inline constexpr int32_t kBlockVersionError = fourCharCode("VERS");
inline constexpr int32_t kBlockInvalid = fourCharCode("INVD");
int32_t readHueSaturationBlock(HueSaturationBlock& block, qxartkit::QXTintwellFile& stream);
int32_t writeHueSaturationBlock(const HueSaturationBlock& block, qxartkit::QXTintwellFile& stream);

// The "keep this field" value of setTintwellHueSaturation.
inline constexpr int16_t kKeepField = 999;
bool setTintwellHueSaturation(HostArtHandle art, int32_t instance, int16_t masterHue,
                              int16_t colorizeHue, int16_t masterSaturation,
                              int16_t colorizeSaturation, int16_t lightness);

}  // namespace scatterly
