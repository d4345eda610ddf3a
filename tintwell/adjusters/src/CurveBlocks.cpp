/*
 * Reads and writes curves in two binary forms: point lists with a version and counts, and bare
 * 256-entry maps. The functions work on the caller's arrays of n elements and report failure
 * through their return code, so a failed read may leave earlier elements already replaced.
 */
#include "tintwell/adjusters/CurveBlocks.h"

#include <algorithm>

#include "products/shared/adjust/AdjusterNames.h"

namespace tintwell {

namespace {
// Each point past the sixteenth is two 16-bit values in the block.
constexpr size_t kPointBytes = 4;
}  // namespace

int32_t writeCurvesACV(qxartkit::QXTintwellFile& stream, const CurveRecord* first, int32_t n) {
  bool ok = stream.status() && stream.writeInt16(static_cast<uint16_t>(kCurveBlockVersion)) &&
            stream.writeInt16(static_cast<uint16_t>(n));
  for (int32_t c = 0; ok && c < n; ++c) {
    const CurveRecord& curve = first[c];
    // The count is clamped before it is written, so that it agrees with the number of points that
    // follow.
    const int16_t count = std::clamp<int16_t>(curve.count, 0, CurveRecord::kMaxPoints);
    ok = stream.writeInt16(static_cast<uint16_t>(count));
    for (int16_t p = 0; ok && p < count; ++p)
      ok = stream.writeInt16(static_cast<uint16_t>(curve.points[p][1])) &&
           stream.writeInt16(static_cast<uint16_t>(curve.points[p][0]));
  }
  return ok && stream.status() ? 0 : qxadjust::code::kInvalid;
}

// Fills at most n curves and leaves those the block does not supply as they were. A negative count
// is accepted as no curves.
int32_t readCurvesACV(qxartkit::QXTintwellFile& stream, CurveRecord* first, int32_t n) {
  int16_t version = 0, count = 0;
  if (!stream.status() || !stream.readInt16(version) || !stream.readInt16(count))
    return qxadjust::code::kInvalid;
  if (count < 0) return 0;
  for (int32_t c = 0; c < (std::min)(n, static_cast<int32_t>(count)); ++c) {
    int16_t points = 0;
    if (!stream.readInt16(points)) return qxadjust::code::kInvalid;
    CurveRecord& curve = first[c];
    // The count stays 0 until the points have been read, so a failure midway leaves an empty curve
    // rather than a half-filled one.
    curve.count = 0;
    if (points <= 0) continue;
    const int16_t kept = (std::min)(points, static_cast<int16_t>(CurveRecord::kMaxPoints));
    // Output comes before input in the block, the reverse of their order in the record.
    for (int16_t p = 0; p < kept; ++p)
      if (!stream.readInt16(curve.points[p][1]) || !stream.readInt16(curve.points[p][0]))
        return qxadjust::code::kInvalid;
    curve.count = kept;
    // Surplus points must still be consumed, or the next curve would start in the wrong place.
    // With 19 points and 16 kept, 3 * 4 = 12 bytes are skipped.
    if (points > kept && !stream.skip(static_cast<size_t>(points - kept) * kPointBytes))
      return qxadjust::code::kInvalid;
  }
  return 0;
}

// No count or header is written, so a reader learns the number of maps from the length.
int32_t writeCurveMapsAMP(qxartkit::QXTintwellFile& stream, const CurveMap* first, int32_t n) {
  bool ok = stream.status();
  for (int32_t m = 0; ok && m < n; ++m) ok = stream.write(first[m].data(), first[m].size());
  return ok && stream.status() ? 0 : qxadjust::code::kInvalid;
}

int32_t readCurveMapsAMP(qxartkit::QXTintwellFile& stream, CurveMap* first, int32_t n,
                         int32_t* read) {
  int32_t got = 0;
  while (got < n && stream.status()) {
    // Reading into a local map keeps an incomplete last one out of the caller's array; the
    // complete maps before it still count as success.
    CurveMap map{};
    if (!stream.readExact(map.data(), map.size())) break;
    first[got++] = map;
  }
  if (read != nullptr) *read = got;
  return got > 0 ? 0 : qxadjust::code::kInvalid;
}

}  // namespace tintwell
