// A colour a user picks as a setting (the rich-black target of the common options, the
// inks and targets of later adjusters): a host colour of kind grey, CMYK, RGB or none, the
// name of the custom colour it stands for, a flags word and an optional link to that
// custom colour in the open document (never stored).
//
// Its stream form is 148 big-endian bytes: the same bytes are the binary entries of
// live-effect dictionaries and actions and part of options files and parameter blocks.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/PaintRecords.h"
#include "products/shared/artkit/BinaryStream.h"

namespace qxadjust {

namespace colorflag {
inline constexpr uint16_t kSpot = 0x0001;
inline constexpr uint16_t kRegistration = 0x0002;
inline constexpr uint16_t kNamedCustom = 0x0010;  // stands for the custom colour in `name`
inline constexpr uint16_t kOwnerBits = 0xF000;  // the owner's; no operation here touches them
inline constexpr uint16_t kStoredBits = 0x0FFF;
}  // namespace colorflag

inline constexpr size_t kColorNameUnits = 65;  // 64 stored, and the terminating zero
inline constexpr size_t kColorRecordStreamBytes = 148;

struct AdjustmentColorRecord {
  HostColor color{colorkind::kNone, {}};
  uint16_t flags = 0;
  char16_t name[kColorNameUnits] = {};
  HostCustomColorHandle customColor = nullptr;

  // Linked to a custom colour, or of a kind other than none and neither spot nor
  // registration.
  bool isPaintable() const;
};

// All name units zero, kind none, flags 0, no link. Answers 0.
int32_t resetAdjustmentColorRecord(AdjustmentColorRecord& record);
// Pure black in CMYK (0, 0, 0, 1), no name, no link: the rich-black target's factory value.
void setPureBlackCmyk(AdjustmentColorRecord& record);

// Writes the stream form; the stream's status holds the outcome of the last write.
void writeAdjustmentColorRecord(const AdjustmentColorRecord& record,
                                qxartkit::QXTintwellFile& stream);
// Reads the stream form; false at the first short read (fields read before it keep their
// new contents). The link is cleared, the owner's flag bits are kept, and a spot or
// registration colour is marked as a named custom colour.
bool readAdjustmentColorRecord(AdjustmentColorRecord& record, qxartkit::QXTintwellFile& stream);

// Linked: equal exactly when b is linked to the same colour. Otherwise the kinds and their
// values, exactly (a NaN never matches); two of kind none are equal.
bool colorRecordsEqual(const AdjustmentColorRecord& a, const AdjustmentColorRecord& b);

}  // namespace qxadjust
