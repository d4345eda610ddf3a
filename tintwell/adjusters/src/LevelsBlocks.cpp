/*
 * Writes and reads runs of levels records in two big forms told apart by a leading version number.
 * Version 3 is compact: a count, then that many records. Version 2 is the settings file form:
 * kAlvRecords records, padded with identities, then a tagged version 3 run if there are more. The
 * reader accepts either and stores at most the n records the caller has room for.
 */
#include "tintwell/adjusters/LevelsBlocks.h"

#include <algorithm>
#include <cstring>

#include "products/shared/adjust/AdjusterNames.h"

namespace tintwell {

namespace {

constexpr int16_t kCompactVersion = 3, kFileVersion = 2;
constexpr char kMoreRecords[4] = {'L', 'v', 'l', 's'};

// Five 16-bit values in an order that readRecord has to match.
bool writeRecord(qxartkit::QXTintwellFile& s, const LevelsRecord& r) {
  for (int16_t v : {r.inputFloor, r.inputCeiling, r.outputFloor, r.outputCeiling, r.gammaTimes100})
    if (!s.writeInt16(static_cast<uint16_t>(v))) return false;
  return true;
}

// Reads into a local first, so a record cut short leaves the caller's one whole. Earlier records
// of the same run are already stored by then.
bool readRecord(qxartkit::QXTintwellFile& s, LevelsRecord& r) {
  LevelsRecord got;
  for (int16_t* v : {&got.inputFloor, &got.inputCeiling, &got.outputFloor, &got.outputCeiling,
                     &got.gammaTimes100})
    if (!s.readInt16(*v)) return false;
  r = got;
  return true;
}

// A count of records that follows a version 3: none for 0 or one with the top bit set.
int32_t readCounted(qxartkit::QXTintwellFile& s, LevelsRecord* first, int32_t n) {
  uint16_t count = 0;
  if (!s.readInt16(count)) return qxadjust::code::kInvalid;
  if (count == 0 || (count & 0x8000) != 0) return 0;
  // A count of 3 with room for 5 leaves the last two records unchanged; a count of 7 reads 5 and
  // leaves the rest in the stream.
  for (int32_t i = 0; i < (std::min)(n, static_cast<int32_t>(count)); ++i)
    if (!readRecord(s, first[i])) return qxadjust::code::kInvalid;
  return 0;
}

}  // namespace

int32_t writeLevelsALV(qxartkit::QXTintwellFile& s, const LevelsRecord* first, int32_t n,
                       bool fileForm) {
  bool ok = s.status();
  if (!fileForm) {
    ok = ok && s.writeInt16(kCompactVersion) && s.writeInt16(static_cast<uint16_t>(n));
    for (int32_t i = 0; ok && i < n; ++i) ok = writeRecord(s, first[i]);
    return ok && s.status() ? 0 : qxadjust::code::kInvalid;
  }
  ok = ok && s.writeInt16(kFileVersion);
  // The fixed part is filled up with identities: n = 2 writes two records and kAlvRecords - 2
  // neutral ones.
  for (int32_t i = 0; ok && i < kAlvRecords; ++i)
    ok = writeRecord(s, i < n ? first[i] : LevelsRecord::identity());
  if (ok && n > kAlvRecords && s.write(kMoreRecords, sizeof kMoreRecords)) {
    // The count covers the extra records only, so n = kAlvRecords + 2 stores 2.
    ok = s.writeInt16(kCompactVersion) && s.writeInt16(static_cast<uint16_t>(n - kAlvRecords));
    for (int32_t i = kAlvRecords; ok && i < n; ++i) ok = writeRecord(s, first[i]);
  }
  return ok && s.status() ? 0 : qxadjust::code::kInvalid;
}

// An unknown version is reported apart from a short read, and no record is touched in that case.
int32_t readLevelsALV(qxartkit::QXTintwellFile& s, LevelsRecord* first, int32_t n) {
  int16_t version = 0;
  if (!s.status() || !s.readInt16(version)) return qxadjust::code::kInvalid;
  if (version == kCompactVersion) return readCounted(s, first, n);
  if (version != kFileVersion) return qxadjust::code::kOtherVersion;
  for (int32_t i = 0; i < (std::min)(n, kAlvRecords); ++i)
    if (!readRecord(s, first[i])) return qxadjust::code::kInvalid;
  // Fewer channels than the file form holds: the rest of the file is not read.
  if (n <= kAlvRecords) return 0;
  char tag[4] = {};
  if (!s.readExact(tag, sizeof tag)) return qxadjust::code::kInvalid;
  // Without the tag the fixed part stands alone, which counts as success; the records past it keep
  // their values.
  if (std::memcmp(tag, kMoreRecords, sizeof tag) != 0) return 0;
  int16_t more = 0;
  if (!s.readInt16(more) || more != kCompactVersion) return 0;
  return readCounted(s, first + kAlvRecords, n - kAlvRecords);
}

}  // namespace tintwell
