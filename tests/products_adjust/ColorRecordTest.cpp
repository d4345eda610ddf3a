// The colour record's 148-byte stream form against bytes written out by hand, and its
// reader's and equality's edge cases.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "products/shared/adjust/AdjustmentColorRecord.h"

namespace {

using qxadjust::AdjustmentColorRecord;
namespace colorflag = qxadjust::colorflag;

std::vector<uint8_t> streamOf(const AdjustmentColorRecord& r) {
  std::vector<uint8_t> bytes(256, 0xAA);
  qxartkit::PMemory out;
  out.attach(bytes.data(), bytes.size());
  qxadjust::writeAdjustmentColorRecord(r, out);
  EXPECT_TRUE(out.isOk());
  bytes.resize(out.position());
  return bytes;
}

bool readBack(AdjustmentColorRecord& r, std::vector<uint8_t> bytes) {
  qxartkit::PMemory in;
  in.attach(bytes.data(), bytes.size());
  return qxadjust::readAdjustmentColorRecord(r, in);
}

AdjustmentColorRecord namedCmyk() {
  AdjustmentColorRecord r;
  r.name[0] = u'I';
  r.name[1] = u'n';
  r.name[2] = u'k';
  r.flags = colorflag::kSpot | colorflag::kNamedCustom | 0x1000;
  r.color.kind = colorkind::kFour;
  r.color.c.four = {0.25, 0.5, 0.75, 1.0};
  return r;
}

TEST(ColorRecordStream, NamedCmykMatchesTheHandWrittenBytes) {
  std::vector<uint8_t> golden(148, 0);
  golden[1] = 'I';
  golden[3] = 'n';
  golden[5] = 'k';
  // Flags without the owner's 0x1000, then the CMYK code, then four IEEE singles:
  // 0.25 = 0x3E800000, 0.5 = 0x3F000000, 0.75 = 0x3F400000, 1 = 0x3F800000.
  const std::array<uint8_t, 20> tail = {0x00, 0x11, 0x00, 0x02, 0x3E, 0x80, 0x00, 0x00, 0x3F, 0x00,
                                        0x00, 0x00, 0x3F, 0x40, 0x00, 0x00, 0x3F, 0x80, 0x00, 0x00};
  std::copy(tail.begin(), tail.end(), golden.begin() + 128);
  EXPECT_EQ(streamOf(namedCmyk()), golden);

  AdjustmentColorRecord back;
  back.flags = 0x2000;  // the owner's bits survive a read
  ASSERT_TRUE(readBack(back, golden));
  EXPECT_EQ(back.flags, 0x2011);
  EXPECT_EQ(back.name[2], u'k');
  EXPECT_EQ(back.color.kind, colorkind::kFour);
  EXPECT_EQ(back.color.c.four.yellow, 0.75);
}

TEST(ColorRecordStream, KindsWithoutStoredValues) {
  struct Case {
    int32_t kind;
  };
  for (Case c : {Case{colorkind::kGray}, Case{colorkind::kNone}}) {
    AdjustmentColorRecord r;
    r.color.kind = c.kind;
    r.color.c.gray = 0.4;
    const std::vector<uint8_t> bytes = streamOf(r);
    ASSERT_EQ(bytes.size(), qxadjust::kColorRecordStreamBytes);
    EXPECT_EQ(bytes[130], 0xFF);
    EXPECT_EQ(bytes[131], 0xFF);
    for (size_t i = 132; i < 148; ++i) EXPECT_EQ(bytes[i], 0) << i;
    AdjustmentColorRecord back;
    back.color.kind = colorkind::kFour;
    ASSERT_TRUE(readBack(back, bytes));
    EXPECT_EQ(back.color.kind, colorkind::kNone);
  }
}

TEST(ColorRecordStream, ReaderKeepsAndMarks) {
  // A stored spot bit without the named mark reads back marked.
  AdjustmentColorRecord spot;
  spot.color.kind = colorkind::kFour;
  std::vector<uint8_t> bytes = streamOf(spot);
  bytes[129] = colorflag::kSpot;
  AdjustmentColorRecord back;
  ASSERT_TRUE(readBack(back, bytes));
  EXPECT_EQ(back.flags, colorflag::kSpot | colorflag::kNamedCustom);

  // An RGB read keeps the previous fourth value; a read clears the link.
  AdjustmentColorRecord rgb;
  rgb.color.kind = colorkind::kThree;
  rgb.color.c.three = {0.5, 0.25, 1.0};
  AdjustmentColorRecord old;
  old.color.kind = colorkind::kFour;
  old.color.c.four = {0.1, 0.1, 0.1, 0.625};
  old.customColor = reinterpret_cast<HostCustomColorHandle>(0x10);
  ASSERT_TRUE(readBack(old, streamOf(rgb)));
  EXPECT_EQ(old.color.kind, colorkind::kThree);
  EXPECT_EQ(old.color.c.three.green, 0.25);
  EXPECT_EQ(old.color.c.four.black, 0.625);
  EXPECT_EQ(old.customColor, nullptr);

  // Values are narrowed to single precision on the way out.
  AdjustmentColorRecord third;
  third.color.kind = colorkind::kFour;
  third.color.c.four = {1.0 / 3.0, 0, 0, 0};
  AdjustmentColorRecord narrowed;
  ASSERT_TRUE(readBack(narrowed, streamOf(third)));
  EXPECT_EQ(narrowed.color.c.four.cyan, static_cast<double>(1.0f / 3.0f));
}

TEST(ColorRecordStream, ShortStreamsFail) {
  const std::vector<uint8_t> whole = streamOf(namedCmyk());
  for (size_t cut : {size_t{0}, size_t{1}, size_t{100}, size_t{129}, size_t{131}, size_t{147}}) {
    AdjustmentColorRecord r;
    EXPECT_FALSE(readBack(r, std::vector<uint8_t>(whole.begin(), whole.begin() + cut))) << cut;
  }
}

TEST(ColorRecord, EqualityAndPaintability) {
  AdjustmentColorRecord a = namedCmyk(), b = namedCmyk();
  a.flags = b.flags = 0;
  EXPECT_TRUE(qxadjust::colorRecordsEqual(a, b));
  b.color.c.four.magenta += 1e-12;
  EXPECT_FALSE(qxadjust::colorRecordsEqual(a, b));

  // An unlinked record against a linked one compares kinds and values; a linked one
  // against anything but the same link is unequal.
  AdjustmentColorRecord linked = namedCmyk();
  linked.customColor = reinterpret_cast<HostCustomColorHandle>(0x20);
  a = namedCmyk();
  EXPECT_TRUE(qxadjust::colorRecordsEqual(a, linked));
  EXPECT_FALSE(qxadjust::colorRecordsEqual(linked, a));

  AdjustmentColorRecord none, none2, nan = namedCmyk();
  EXPECT_TRUE(qxadjust::colorRecordsEqual(none, none2));
  nan.color.c.four.cyan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_FALSE(qxadjust::colorRecordsEqual(nan, nan));

  EXPECT_FALSE(a.isPaintable());  // spot-flagged, not linked
  EXPECT_TRUE(linked.isPaintable());
  a.flags = 0;
  EXPECT_TRUE(a.isPaintable());
  EXPECT_FALSE(none.isPaintable());
}

// Unlinked records are equal only when every value their kind holds is equal: each of
// CMYK's four, RGB's three (its fourth slot is not a value of RGB), grey's one, moved by
// 1e-12 in turn, makes them unequal; kinds that differ, and patterns, are never equal.
TEST(ColorRecord, EqualityLooksAtEveryValueOfTheKind) {
  struct Case {
    int32_t kind;
    int values;  // how many of the four slots the kind holds
  };
  for (const Case& c :
       {Case{colorkind::kFour, 4}, Case{colorkind::kThree, 3}, Case{colorkind::kGray, 1}}) {
    AdjustmentColorRecord a;
    a.color.kind = c.kind;
    a.color.c.four = {0.1, 0.2, 0.3, 0.4};
    for (int i = 0; i < 4; ++i) {
      AdjustmentColorRecord b = a;
      double* slot[] = {&b.color.c.four.cyan, &b.color.c.four.magenta, &b.color.c.four.yellow,
                        &b.color.c.four.black};
      *slot[i] += 1e-12;
      EXPECT_EQ(qxadjust::colorRecordsEqual(a, b), i >= c.values) << c.kind << " " << i;
    }
    AdjustmentColorRecord other = a;
    other.color.kind = c.kind == colorkind::kFour ? colorkind::kThree : colorkind::kFour;
    EXPECT_FALSE(qxadjust::colorRecordsEqual(a, other)) << c.kind;
  }
  AdjustmentColorRecord pattern;
  pattern.color.kind = colorkind::kPattern;
  EXPECT_FALSE(qxadjust::colorRecordsEqual(pattern, pattern));
}

}  // namespace
