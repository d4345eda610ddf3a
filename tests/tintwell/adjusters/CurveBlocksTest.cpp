// Curves' curve and map blocks against bytes written out by hand from their layout.
#include <gtest/gtest.h>

#include "BigEndianBytes.h"

#include <cstdint>
#include <vector>

#include "products/shared/adjust/AdjusterNames.h"
#include "products/shared/artkit/BinaryStream.h"
#include "tintwell/adjusters/CurveBlocks.h"

namespace {

using tintwell::CurveMap;
using tintwell::CurveRecord;

using adjusttest::be16;

// Points are given as input, output, the reverse of the order in the written block, so a test
// using this helper also checks the swap.
CurveRecord curveOf(std::initializer_list<std::array<int16_t, 2>> points) {
  CurveRecord c;
  c.count = static_cast<int16_t>(points.size());
  int i = 0;
  for (auto p : points) c.points[i++] = p;
  return c;
}

TEST(CurveBlocks, WrittenCurveBlockIsTheAcvLayout) {
  const CurveRecord curves[] = {CurveRecord::identity(),
                                curveOf({{0, 10}, {128, 140}, {255, 250}})};
  // The 0xEE filler differs from every byte expected below, so a byte the writer skipped cannot
  // pass for a written zero.
  std::vector<uint8_t> buffer(64, 0xEE);
  qxartkit::PMemory out;
  out.attach(buffer.data(), buffer.size());
  ASSERT_EQ(tintwell::writeCurvesACV(out, curves, 2), 0);
  // Version 4, two curves; each point output first.
  const std::vector<uint8_t> golden = be16({4, 2, 2, 0, 0, 255, 255, 3, 10, 0, 140, 128, 250, 255});
  // 28 bytes: 4 for version and curve count, 2 + 2 x 4 for the first curve, 2 + 3 x 4 for the
  // second.
  ASSERT_EQ(out.position(), golden.size());
  EXPECT_EQ(std::vector<uint8_t>(buffer.begin(), buffer.begin() + golden.size()), golden);
  // Too small a buffer: invalid.
  qxartkit::PMemory small;
  // Ten bytes hold the two header words, the first curve's count and one point, so the write runs
  // out at that curve's second point.
  small.attach(buffer.data(), 10);
  EXPECT_EQ(tintwell::writeCurvesACV(small, curves, 2), qxadjust::code::kInvalid);
}

TEST(CurveBlocks, ReadingSkipsPointsPastSixteenAndKeepsUncountedChannels) {
  // Version 1 (ignored), two curves: 20 points, then 3 points.
  std::vector<int> words = {1, 2, 20};
  for (int p = 0; p < 20; ++p) words.insert(words.end(), {p + 1, p * 10});
  // This curve is only found if the reader still consumes the 16 bytes of the four points it does
  // not store; otherwise it would take one of their words for the count 3.
  words.insert(words.end(), {3, 0, 0, 200, 100, 255, 255});
  std::vector<uint8_t> bytes;
  for (int w : words) {
    const auto b = be16({w});
    bytes.insert(bytes.end(), b.begin(), b.end());
  }
  // The third channel starts as something other than the identity, so that resetting it would show
  // as well as overwriting it.
  CurveRecord channels[3] = {CurveRecord::identity(), CurveRecord::identity(),
                             curveOf({{0, 5}, {255, 7}})};
  qxartkit::PMemory in;
  in.attach(bytes.data(), bytes.size());
  ASSERT_EQ(tintwell::readCurvesACV(in, channels, 3), 0);
  ASSERT_EQ(channels[0].count, 16);
  for (int p = 0; p < 16; ++p) {
    EXPECT_EQ(channels[0].points[p][0], p * 10);
    EXPECT_EQ(channels[0].points[p][1], p + 1);
  }
  EXPECT_EQ(channels[1], curveOf({{0, 0}, {100, 200}, {255, 255}}));
  EXPECT_EQ(channels[2], curveOf({{0, 5}, {255, 7}}));  // past the block's count

  struct Bad {
    std::vector<uint8_t> bytes;
    int32_t result;
  };
  const Bad cases[] = {
      {be16({4}), qxadjust::code::kInvalid},  // no count
      {be16({4, 1, 2, 0}), qxadjust::code::kInvalid},  // a short point
      {be16({4, -1}), 0},  // a negative count reads nothing
      {be16({4, 1, 0}), 0},  // an empty curve
  };
  // Only the result code is compared; what the curve holds after a failed or empty read is left
  // open here.
  for (const Bad& b : cases) {
    CurveRecord one = CurveRecord::identity();
    std::vector<uint8_t> data = b.bytes;
    qxartkit::PMemory s;
    s.attach(data.data(), data.size());
    EXPECT_EQ(tintwell::readCurvesACV(s, &one, 1), b.result);
  }
}

TEST(CurveBlocks, MapsRoundTripAndAShortBlockReadsWhatItHolds) {
  CurveMap maps[2];
  // The two maps differ from each other and from the identity, so swapped or untouched maps would
  // be noticed.
  for (int i = 0; i < 256; ++i) {
    maps[0][i] = static_cast<uint8_t>(255 - i);
    maps[1][i] = static_cast<uint8_t>(i / 2);
  }
  std::vector<uint8_t> buffer(600);
  qxartkit::PMemory out;
  out.attach(buffer.data(), buffer.size());
  ASSERT_EQ(tintwell::writeCurveMapsAMP(out, maps, 2), 0);
  // Two maps of 256 bytes each and no header.
  ASSERT_EQ(out.position(), 512u);
  EXPECT_EQ(buffer[0], 255);
  // The second map starts at byte 256, and its entry 100 is 100 / 2 = 50.
  EXPECT_EQ(buffer[256 + 100], 50);
  // Three asked, two there.
  CurveMap back[3] = {};
  int32_t read = 0;
  qxartkit::PMemory in;
  in.attach(buffer.data(), 512);
  ASSERT_EQ(tintwell::readCurveMapsAMP(in, back, 3, &read), 0);
  EXPECT_EQ(read, 2);
  EXPECT_EQ(back[0], maps[0]);
  EXPECT_EQ(back[1], maps[1]);
  qxartkit::PMemory none;
  // 100 bytes do not fill even one map of 256, which is an error, while finding fewer whole maps
  // than asked for is not.
  none.attach(buffer.data(), 100);
  EXPECT_EQ(tintwell::readCurveMapsAMP(none, back, 1), qxadjust::code::kInvalid);
}

}  // namespace
