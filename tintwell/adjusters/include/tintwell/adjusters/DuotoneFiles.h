// Duotone's parameters and the forms they travel in: the 846-byte "Duot" block of the
// dictionary, stream and actions, the 524-byte ADO settings file, and the two files whose
// curve Load puts into the selected ink (a curves file's first curve, a transfer-function
// file's 13 values). All big-endian.
#pragma once

#include <array>
#include <cstdint>

#include "products/shared/adjust/AdjustmentColorRecord.h"
#include "products/shared/artkit/BinaryStream.h"
#include "tintwell/adjusters/DuotoneCurve.h"

namespace tintwell {

using namespace qxadjust;

struct DuotoneInk {
  AdjustmentColorRecord color;  // its name is the ink's name
  int32_t enabled = 0;
  int32_t applyToText = 1;
  DuotoneCurve curve = neutralDuotoneCurve();
};

inline constexpr size_t kDuotoneInks = 4;
inline constexpr size_t kDuotoneBlockBytes = 846;
inline constexpr size_t kDuotoneFileBytes = 524;
// The ink flags of the block's colour records.
inline constexpr uint16_t kInkEnabled = 0x0100;
inline constexpr uint16_t kInkAppliesToText = 0x0200;

struct DuotoneParams {
  std::array<DuotoneInk, kDuotoneInks> inks{};
  int32_t undercoat = 0;
  AdjustmentColorRecord undercoatColor;
  // Four white inks, the first enabled as the orange "Default Tone"; a white undercoat.
  void reset(DocumentColorModel model);
};

int32_t writeDuotoneBlock(const DuotoneParams& p, qxartkit::QXTintwellFile& stream);
// 'INVD' on a short read (the values read before stay).
int32_t readDuotoneBlock(DuotoneParams& p, qxartkit::QXTintwellFile& stream);

// The ADO file: the enabled inks packed to the front.
int32_t writeDuotoneFile(const DuotoneParams& p, qxartkit::QXTintwellFile& stream);
// By extension (without regard to case): "ACV" puts a curves file's first curve into the
// selected ink at the 13 positions, "ATF" (version 4) a transfer function's 13 values,
// anything else reads an ADO file (version 1). 'VERS' or 'INVD'; values read before a
// failure stay.
int32_t readDuotoneSettings(DuotoneParams& p, qxartkit::QXTintwellFile& stream,
                            const char* extension, int32_t selectedInk, DocumentColorModel model);

}  // namespace tintwell
