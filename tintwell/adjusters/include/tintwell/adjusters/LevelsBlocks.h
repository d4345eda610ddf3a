// The record block of Levels' parameters (big-endian), in its compact form (version 3, a
// count, the records: dictionaries, actions, streams) and its file form (ALV files: version
// 2 and 29 records, then "Lvls", version 3 and the count of the records past 29).
#pragma once

#include <cstdint>

#include "products/shared/artkit/BinaryStream.h"
#include "tintwell/adjusters/LevelsRecord.h"

namespace tintwell {

// The file form always holds this many records (identity records fill it up).
inline constexpr int32_t kAlvRecords = 29;

// 'INVD' when the stream failed, else 0.
int32_t writeLevelsALV(qxartkit::QXTintwellFile& stream, const LevelsRecord* first, int32_t n,
                       bool fileForm);
// Reads either form into up to n records from first: 'VERS' for a version other than 2 or 3,
// 'INVD' for a failed stream or a short read (the records read stay); records past the data
// keep their values, nothing is clamped.
int32_t readLevelsALV(qxartkit::QXTintwellFile& stream, LevelsRecord* first, int32_t n);

}  // namespace tintwell
