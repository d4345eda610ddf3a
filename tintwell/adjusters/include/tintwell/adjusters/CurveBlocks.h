// The byte layouts of Curves' parameters (big-endian): the curve block of ACV files and of
// the "Crvs"/"CrvA" entries (a version, a count, then per curve its point count and its
// points output first), and the map block of AMP files and "Maps"/"MapA" (256 bytes a map,
// no header). Curves belong to consecutive channels from the first one given.
#pragma once

#include <cstdint>

#include "products/shared/artkit/BinaryStream.h"
#include "tintwell/adjusters/CurveMap.h"

namespace tintwell {

// The version written into curve blocks (any version is read).
inline constexpr int16_t kCurveBlockVersion = 4;

// Writes the version, n and the n curves; 'INVD' when the stream failed, else 0.
int32_t writeCurvesACV(qxartkit::QXTintwellFile& stream, const CurveRecord* first, int32_t n);
// Reads up to n curves of a block into first..: a negative count reads nothing, a curve of
// no points (or a negative count of them) is left empty, points beyond 16 are skipped;
// records past the block's count keep their values. 'INVD' on a failed stream or a short
// read, else 0.
int32_t readCurvesACV(qxartkit::QXTintwellFile& stream, CurveRecord* first, int32_t n);

// Writes n maps; 'INVD' when the stream failed.
int32_t writeCurveMapsAMP(qxartkit::QXTintwellFile& stream, const CurveMap* first, int32_t n);
// Reads up to n maps, stopping at the first that cannot be read; 'INVD' when none could be
// read. `read` (may be null) receives how many were.
int32_t readCurveMapsAMP(qxartkit::QXTintwellFile& stream, CurveMap* first, int32_t n,
                         int32_t* read = nullptr);

}  // namespace tintwell
