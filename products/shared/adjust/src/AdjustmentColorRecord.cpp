/*
 * Resets, tests, compares, writes and reads the colour record that the adjustment options use.
 * Writer and reader share one fixed layout: 64 name units, a flag word, a colour-space code and
 * four single-precision values, 148 bytes in all, so a change to one side must be made to the
 * other. The custom colour handle is not part of the stream, and the reader clears it.
 */
#include "products/shared/adjust/AdjustmentColorRecord.h"

#include <bit>
#include <cstring>

namespace qxadjust {

namespace {

// The stream's colour-space codes.
constexpr uint16_t kStreamRgb = 0;
// The reader takes a code other than the RGB and CMYK ones as colour none, so a new colour space
// needs a branch on both sides.
constexpr uint16_t kStreamCmyk = 2;
constexpr uint16_t kStreamOther = 0xFFFF;  // grey and none: no values kept
// Name units in the stream; the 65th (the terminator) is not stored.
constexpr size_t kStoredNameUnits = 64;

bool failed(const qxartkit::QXTintwellFile& stream) { return !stream.good() || !stream.status(); }

// Puts the high byte first whatever the machine's own order: bytes 0x01 0x02 give 0x0102. On a
// short read the output is left as it was.
bool readBigEndian16(qxartkit::QXTintwellFile& stream, uint16_t& out) {
  uint8_t pair[2];
  if (!stream.readExact(pair, 2)) return false;
  out = static_cast<uint16_t>(pair[0] << 8 | pair[1]);
  return true;
}

// Narrows to single precision and sends the high half first, which matches the byte order the
// reader rebuilds: 1.0 has the bits 0x3F800000 and goes out as 0x3F80, then 0x0000.
void writeSingle(qxartkit::QXTintwellFile& stream, double value) {
  const auto bits = std::bit_cast<uint32_t>(static_cast<float>(value));
  stream.writeInt16(static_cast<uint16_t>(bits >> 16));
  stream.writeInt16(static_cast<uint16_t>(bits & 0xFFFF));
}

}  // namespace

// A custom colour handle is enough by itself. Without one, a record flagged as spot or
// registration cannot be painted from its values alone, which is the state of such a record just
// after reading.
bool AdjustmentColorRecord::isPaintable() const {
  if (customColor) return true;
  return color.kind != colorkind::kNone &&
         (flags & (colorflag::kSpot | colorflag::kRegistration)) == 0;
}

int32_t resetAdjustmentColorRecord(AdjustmentColorRecord& record) {
  record = AdjustmentColorRecord{};
  return 0;
}

// The reset comes first so that no handle, name or flag of the former colour outlives the change;
// a leftover handle would win over the values in isPaintable and colorRecordsEqual.
void setPureBlackCmyk(AdjustmentColorRecord& record) {
  resetAdjustmentColorRecord(record);
  record.color.kind = colorkind::kFour;
  record.color.c.four = {0.0, 0.0, 0.0, 1.0};
}

void writeAdjustmentColorRecord(const AdjustmentColorRecord& record,
                                qxartkit::QXTintwellFile& stream) {
  for (size_t i = 0; i < kStoredNameUnits; ++i)
    stream.writeInt16(static_cast<uint16_t>(record.name[i]));
  // The mask keeps the flags that belong to the record's owner out of the stream.
  stream.writeInt16(record.flags & colorflag::kStoredBits);
  // Kinds other than RGB and CMYK are written as four zeros, and RGB leaves the fourth at zero, so
  // the length never depends on the kind.
  double values[4] = {0.0, 0.0, 0.0, 0.0};
  uint16_t space = kStreamOther;
  if (record.color.kind == colorkind::kThree) {
    space = kStreamRgb;
    values[0] = record.color.c.three.red;
    values[1] = record.color.c.three.green;
    values[2] = record.color.c.three.blue;
  } else if (record.color.kind == colorkind::kFour) {
    space = kStreamCmyk;
    values[0] = record.color.c.four.cyan;
    values[1] = record.color.c.four.magenta;
    values[2] = record.color.c.four.yellow;
    values[3] = record.color.c.four.black;
  }
  stream.writeInt16(space);
  for (double v : values) writeSingle(stream, v);
}

// Returns false as soon as the stream runs short. The name and flags may have been replaced by
// then, so a caller must not use the record after a failure.
bool readAdjustmentColorRecord(AdjustmentColorRecord& record, qxartkit::QXTintwellFile& stream) {
  for (size_t i = 0; i < kStoredNameUnits; ++i) {
    uint16_t unit = 0;
    if (!stream.readInt16(unit)) return false;
    record.name[i] = static_cast<char16_t>(unit);
  }
  if (failed(stream)) return false;
  uint16_t stored = 0;
  if (!readBigEndian16(stream, stored)) return false;
  record.customColor = nullptr;
  // The owner bits come from the record being filled and the rest from the stream, so reading does
  // not disturb what the owner has set.
  record.flags = static_cast<uint16_t>(stored | (record.flags & colorflag::kOwnerBits));
  if (record.flags & (colorflag::kSpot | colorflag::kRegistration))
    record.flags |= colorflag::kNamedCustom;
  if (failed(stream)) return false;
  uint16_t space = 0;
  if (!readBigEndian16(stream, space)) return false;
  // All four values are read before the colour is touched, whatever the space, so the stream ends
  // up past the record and a short read leaves the old colour whole.
  float words[4];
  for (float& w : words) {
    uint8_t b[4];
    if (!stream.readExact(b, 4)) return false;
    w = std::bit_cast<float>(static_cast<uint32_t>(b[0]) << 24 | static_cast<uint32_t>(b[1]) << 16 |
                             static_cast<uint32_t>(b[2]) << 8 | static_cast<uint32_t>(b[3]));
  }
  if (space == kStreamRgb) {
    // RGB shares the first three places of CMYK; the fourth value stays as it was.
    record.color.kind = colorkind::kThree;
    record.color.c.three.red = words[0];
    record.color.c.three.green = words[1];
    record.color.c.three.blue = words[2];
  } else if (space == kStreamCmyk) {
    record.color.kind = colorkind::kFour;
    record.color.c.four = {words[0], words[1], words[2], words[3]};
  } else {
    record.color.kind = colorkind::kNone;
  }
  return true;
}

// With a handle in the first record only the handles count. Otherwise kinds and values must match
// exactly, with no tolerance; names and flags are not compared.
bool colorRecordsEqual(const AdjustmentColorRecord& a, const AdjustmentColorRecord& b) {
  if (a.customColor) return b.customColor == a.customColor;
  if (a.color.kind != b.color.kind) return false;
  const HostColorValues& x = a.color.c;
  const HostColorValues& y = b.color.c;
  switch (a.color.kind) {
    case colorkind::kFour:
      return x.four.cyan == y.four.cyan && x.four.magenta == y.four.magenta &&
             x.four.yellow == y.four.yellow && x.four.black == y.four.black;
    case colorkind::kThree:
      return x.three.red == y.three.red && x.three.green == y.three.green &&
             x.three.blue == y.three.blue;
    case colorkind::kGray: return x.gray == y.gray;
    case colorkind::kNone: return true;
    // Kinds without a value comparison here, such as patterns, count as different even when both
    // sides are the same.
    default: return false;
  }
}

}  // namespace qxadjust
