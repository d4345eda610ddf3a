// Levels' record blocks against bytes laid out by hand: the 292-byte ALV file, its
// continuation past 29 records, the compact form, and the versions refused.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "products/shared/adjust/AdjusterNames.h"
#include "products/shared/artkit/BinaryStream.h"
#include "tintwell/adjusters/LevelsBlocks.h"

namespace {

using tintwell::LevelsRecord;

void put16(std::vector<uint8_t>& out, int v) {
  out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
  out.push_back(static_cast<uint8_t>(v & 0xFF));
}
void putRecord(std::vector<uint8_t>& out, const LevelsRecord& r) {
  for (int v : {r.inputFloor, r.inputCeiling, r.outputFloor, r.outputCeiling, r.gammaTimes100})
    put16(out, v);
}

std::vector<uint8_t> written(const std::vector<LevelsRecord>& records, bool fileForm) {
  std::vector<uint8_t> buffer(1024);
  qxartkit::PMemory out;
  out.attach(buffer.data(), buffer.size());
  EXPECT_EQ(
      tintwell::writeLevelsALV(out, records.data(), static_cast<int32_t>(records.size()), fileForm),
      0);
  buffer.resize(out.position());
  return buffer;
}

int32_t readInto(std::vector<uint8_t> bytes, std::vector<LevelsRecord>& records) {
  qxartkit::PMemory in;
  in.attach(bytes.data(), bytes.size());
  return tintwell::readLevelsALV(in, records.data(), static_cast<int32_t>(records.size()));
}

const LevelsRecord kA{20, 230, 0, 255, 120}, kB{0, 255, 10, 240, 100};

TEST(LevelsBlocks, FileFormIsVersionTwoWithTwentyNineRecords) {
  std::vector<uint8_t> golden;
  put16(golden, 2);
  putRecord(golden, kA);
  putRecord(golden, kB);
  for (int i = 2; i < 29; ++i) putRecord(golden, LevelsRecord::identity());
  const std::vector<uint8_t> bytes = written({kA, kB}, true);
  EXPECT_EQ(bytes.size(), 292u);
  EXPECT_EQ(bytes, golden);
  std::vector<LevelsRecord> back(6, LevelsRecord{1, 2, 3, 4, 5});
  ASSERT_EQ(readInto(bytes, back), 0);
  EXPECT_EQ(back[0], kA);
  EXPECT_EQ(back[1], kB);
  EXPECT_EQ(back[5], LevelsRecord::identity());  // the file's filling records
}

TEST(LevelsBlocks, ThirtyOneRecordsContinueAfterLvls) {
  std::vector<LevelsRecord> records(31, LevelsRecord::identity());
  records[29] = kA;
  records[30] = kB;
  const std::vector<uint8_t> bytes = written(records, true);
  std::vector<uint8_t> tail(bytes.begin() + 292, bytes.end());
  std::vector<uint8_t> want = {'L', 'v', 'l', 's'};
  put16(want, 3);
  put16(want, 2);
  putRecord(want, kA);
  putRecord(want, kB);
  EXPECT_EQ(tail, want);
  std::vector<LevelsRecord> back(31);
  ASSERT_EQ(readInto(bytes, back), 0);
  EXPECT_EQ(back, records);
  // Read into 6 channels, the file stops after its first records.
  std::vector<LevelsRecord> six(6);
  EXPECT_EQ(readInto(bytes, six), 0);
}

TEST(LevelsBlocks, CompactFormAndRefusedData) {
  std::vector<uint8_t> golden;
  put16(golden, 3);
  put16(golden, 1);
  putRecord(golden, kA);
  EXPECT_EQ(written({kA}, false), golden);
  std::vector<LevelsRecord> one(1);
  ASSERT_EQ(readInto(golden, one), 0);
  EXPECT_EQ(one[0], kA);

  struct Bad {
    std::vector<uint8_t> bytes;
    int32_t result;
  };
  std::vector<uint8_t> version4, shortRecord = {0, 3, 0, 1, 0, 20}, topBit = {0, 3, 0x80, 1};
  put16(version4, 4);
  const Bad cases[] = {
      {version4, qxadjust::code::kOtherVersion},
      {shortRecord, qxadjust::code::kInvalid},
      {topBit, 0},
      {{}, qxadjust::code::kInvalid},
  };
  for (const Bad& b : cases) {
    std::vector<LevelsRecord> r(1, kB);
    EXPECT_EQ(readInto(b.bytes, r), b.result);
    if (b.result == 0) EXPECT_EQ(r[0], kB);
  }
}

// A version-2 file read into 31 channels, past its 29 records: ending there is short data;
// a tag other than "Lvls", or a continuation of another version, ends the read with
// success, the 30th and 31st channels as they were; "Lvls", version 3 and two records fill
// them.
TEST(LevelsBlocks, PastTheTwentyNinthRecordEveryBranch) {
  std::vector<uint8_t> head;
  put16(head, 2);
  for (int i = 0; i < 29; ++i) putRecord(head, kA);
  auto then = [&](std::vector<uint8_t> tail) {
    std::vector<uint8_t> bytes = head;
    bytes.insert(bytes.end(), tail.begin(), tail.end());
    return bytes;
  };
  std::vector<uint8_t> more = {'L', 'v', 'l', 's'};
  put16(more, 3);
  put16(more, 2);
  putRecord(more, kB);
  putRecord(more, kB);
  std::vector<uint8_t> version2 = {'L', 'v', 'l', 's'};
  put16(version2, 2);
  put16(version2, 2);
  putRecord(version2, kB);
  putRecord(version2, kB);
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    int32_t result;
    bool filled;  // the 30th and 31st channels took the continuation's records
  };
  const Case cases[] = {
      {"ends after 29", then({}), qxadjust::code::kInvalid, false},
      {"another tag", then({'A', 'l', 'p', 'h', 0, 3, 0, 2}), 0, false},
      {"continuation of version 2", then(version2), 0, false},
      {"Lvls, version 3", then(more), 0, true},
  };
  const LevelsRecord kept{1, 2, 3, 4, 5};
  for (const Case& c : cases) {
    std::vector<LevelsRecord> r(31, kept);
    EXPECT_EQ(readInto(c.bytes, r), c.result) << c.name;
    EXPECT_EQ(r[28], kA) << c.name;
    EXPECT_EQ(r[29], c.filled ? kB : kept) << c.name;
    EXPECT_EQ(r[30], c.filled ? kB : kept) << c.name;
  }
}

}  // namespace
