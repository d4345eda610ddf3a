// The big-endian binary stream over a file and over memory.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "products/shared/artkit/BinaryStream.h"

namespace qxartkit {
namespace {

TEST(BinaryStream, SixteenBitValuesAreHighByteFirst) {
  // Three bytes hold one value and half of another, which makes the second read run short.
  uint8_t bytes[3] = {0x01, 0xFF, 0x7E};
  PMemory in;
  in.attach(bytes, 3);
  uint16_t v = 0;
  ASSERT_TRUE(in.readInt16(v));
  EXPECT_EQ(v, 0x01FF);
  // A read that cannot be completed takes nothing: the lone third byte is not consumed, the
  // position stays at 2 and the output keeps its value. The failure then shows in both isOk() and
  // status().
  EXPECT_FALSE(in.readInt16(v)) << "one byte left";
  EXPECT_EQ(v, 0x01FF) << "out unchanged";
  EXPECT_FALSE(in.isOk());
  EXPECT_FALSE(in.status());
  EXPECT_EQ(in.position(), 2u);

  uint8_t out[2] = {};
  PMemory w;
  w.attach(out, 2);
  ASSERT_TRUE(w.writeInt16(0x01FF));
  EXPECT_EQ(out[0], 0x01);
  EXPECT_EQ(out[1], 0xFF);
  int16_t negative = 0;
  PMemory back;
  const uint8_t minus[2] = {0xFF, 0xFE};
  // The cast drops const only because attach takes a writable pointer; this block is read and
  // never written.
  back.attach(const_cast<uint8_t*>(minus), 2);
  ASSERT_TRUE(back.readInt16(negative));
  EXPECT_EQ(negative, -2);
}

TEST(BinaryStream, MemoryBoundsFailWholeAndCountingPassesCount) {
  std::vector<uint8_t> block(100);
  const std::vector<uint8_t> ten(10, 0xAB);
  PMemory m;
  m.attach(block.data(), block.size());
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(m.write(ten.data(), ten.size()));
  EXPECT_EQ(m.position(), 100u);
  // The block is exactly full after ten writes of ten, so even one more byte is refused and the
  // position does not move.
  EXPECT_FALSE(m.write(ten.data(), 1)) << "past byte 100";
  EXPECT_EQ(m.position(), 100u);
  EXPECT_FALSE(m.isOk());

  std::vector<uint8_t> target(100);
  PMemory part;
  part.attach(target.data(), 100);
  ASSERT_TRUE(part.write(block.data(), 95));
  // 95 + 10 would end at 105. The position staying at 95, not 100, shows that the write is refused
  // as a whole and not cut to the five bytes that would fit.
  EXPECT_FALSE(part.write(ten.data(), 10)) << "fails whole";
  EXPECT_EQ(part.position(), 95u);

  PMemory counting;
  // Attaching a null block turns on counting: writes succeed and only the position advances, here
  // 25 * 10 + 2 = 252. A caller can measure its output this way before allocating the block.
  counting.attach(nullptr, 0);
  for (int i = 0; i < 25; ++i) ASSERT_TRUE(counting.write(ten.data(), ten.size()));
  ASSERT_TRUE(counting.writeInt16(7));
  EXPECT_EQ(counting.position(), 252u);
  EXPECT_TRUE(counting.isOk());

  uint8_t four[4] = {1, 2, 3, 4};
  PMemory r;
  r.attach(four, 4);
  uint8_t got[10] = {};
  // readSome may return fewer bytes than asked for, and neither 4 of 10 nor 0 at the end is a
  // failure, unlike readExact.
  EXPECT_EQ(r.readSome(got, 10), 4u);
  EXPECT_EQ(r.position(), 4u);
  EXPECT_EQ(r.readSome(got, 10), 0u);
  EXPECT_TRUE(r.isOk());
  // From 4 back to 1. The next step back by 2 would pass the start, so it is refused and the
  // position stays at 1; skip(3) then lands exactly on the end, which is still allowed.
  EXPECT_TRUE(r.stepBack(3));
  EXPECT_EQ(r.position(), 1u);
  EXPECT_FALSE(r.stepBack(2)) << "past the start";
  EXPECT_EQ(r.position(), 1u);
  EXPECT_TRUE(r.skip(3));
  EXPECT_FALSE(r.skip(1));
  EXPECT_FALSE(r.isOk());

  // A stream that was never attached differs from one attached to null: it refuses any real
  // transfer, while transfers of length 0 succeed.
  PMemory none;
  EXPECT_FALSE(none.readExact(got, 1)) << "nothing attached";
  EXPECT_TRUE(none.readExact(got, 0));
  EXPECT_TRUE(none.write(got, 0));
  EXPECT_TRUE(none.skip(0));
  EXPECT_EQ(none.readSome(got, 0), 0u);
  EXPECT_EQ(none.position(), 0u);
}

TEST(BinaryStream, FileSkipsStopAtTheEnd) {
  qxtest::TempFolder dir("artkit-stream");
  const std::filesystem::path file = dir.path() / "block.bin";
  { std::ofstream(file, std::ios::binary).write("\x12\x34\x56\x78", 4); }
  // Each scenario opens its own stream, since a failed skip leaves the status false and would
  // spoil the checks that follow.
  QXTintwellFile f;
  ASSERT_TRUE(f.open(file));
  EXPECT_FALSE(f.skip(5));
  EXPECT_FALSE(f.status());

  QXTintwellFile g;
  ASSERT_TRUE(g.open(file));
  uint16_t v = 0;
  ASSERT_TRUE(g.readInt16(v));
  EXPECT_EQ(v, 0x1234);
  // Skipping exactly to the end succeeds; only the read of a byte beyond it fails.
  ASSERT_TRUE(g.skip(2));
  uint8_t b = 0;
  EXPECT_FALSE(g.readExact(&b, 1));
  uint8_t rest[8] = {};
  QXTintwellFile h;
  ASSERT_TRUE(h.open(file));
  EXPECT_EQ(h.readSome(rest, 8), 4u);
  EXPECT_TRUE(h.status());
}

TEST(BinaryStream, ThirtyTwoBitValuesAndSingleRealsAreHighByteFirst) {
  // Bytes written out by hand; the reals' bits from the IEEE single-precision layout.
  struct Case {
    uint32_t value;
    uint8_t bytes[4];
  } cases[] = {{0x00000000u, {0, 0, 0, 0}},
               {0x12345678u, {0x12, 0x34, 0x56, 0x78}},
               {0xFFFFFFFEu, {0xFF, 0xFF, 0xFF, 0xFE}},
               {0x80000000u, {0x80, 0, 0, 0}}};
  for (const Case& c : cases) {
    uint8_t buffer[4] = {};
    PMemory out;
    out.attach(buffer, sizeof buffer);
    ASSERT_TRUE(out.writeInt32(c.value));
    EXPECT_EQ(std::vector<uint8_t>(buffer, buffer + 4), std::vector<uint8_t>(c.bytes, c.bytes + 4));
    PMemory in;
    in.attach(buffer, sizeof buffer);
    // Read back as signed, then compared as unsigned: 0xFFFFFFFE arrives as -2 and the cast
    // restores the same 32 bits.
    int32_t back = 0;
    ASSERT_TRUE(in.readInt32(back));
    EXPECT_EQ(static_cast<uint32_t>(back), c.value);
  }
  struct Real {
    float value;
    uint8_t bytes[4];
  } reals[] = {
      {1.0f, {0x3F, 0x80, 0, 0}}, {-2.5f, {0xC0, 0x20, 0, 0}}, {0.1f, {0x3D, 0xCC, 0xCC, 0xCD}}};
  // -2.5 is -1.25 * 2, giving sign 1, exponent 128 and fraction 0.25, that is 0xC0200000. The 0.1
  // row has no exact binary form, yet it must return equal because the bits are carried over
  // unchanged.
  for (const Real& r : reals) {
    uint8_t buffer[4] = {};
    PMemory out;
    out.attach(buffer, sizeof buffer);
    ASSERT_TRUE(out.writeFloat32(r.value));
    EXPECT_EQ(std::vector<uint8_t>(buffer, buffer + 4), std::vector<uint8_t>(r.bytes, r.bytes + 4));
    PMemory in;
    in.attach(buffer, sizeof buffer);
    float back = 0;
    ASSERT_TRUE(in.readFloat32(back));
    EXPECT_EQ(back, r.value);
  }
  // Three bytes are not a value.
  uint8_t three[3] = {1, 2, 3};
  PMemory shortBlock;
  shortBlock.attach(three, sizeof three);
  uint32_t none = 0;
  EXPECT_FALSE(shortBlock.readInt32(none));
}

TEST(BinaryStream, ReadingLeavesTheFileAndWritingReplacesItOnlyWhenComplete) {
  qxtest::TempFolder dir("artkit-stream");
  const std::filesystem::path file = dir.path() / "settings.bin";
  // The file is reopened on each call, so every check sees what is on disk at that moment.
  // Expected strings carry an explicit length, because a zero byte would otherwise end them.
  auto contents = [&] {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  { std::ofstream(file, std::ios::binary).write("\x00\x00\x00\x07", 4); }
  {
    // A stream opened for reading cannot change the file.
    QXTintwellFile r;
    ASSERT_TRUE(r.openForRead(file));
    int32_t v = 0;
    ASSERT_TRUE(r.readInt32(v));
    EXPECT_EQ(v, 7);
    // The return value is ignored on purpose: a refused write must also be visible afterwards
    // through good().
    r.writeInt32(99);
    EXPECT_FALSE(r.good());
  }
  EXPECT_EQ(contents(), std::string("\x00\x00\x00\x07", 4));
  {
    // Destroyed before its close: the old file stays, and no temporary file is left.
    QXTintwellFile w;
    // Opening for writing must not touch the target yet. The new bytes go to a temporary file
    // beside it, and leaving this block without close() discards them.
    ASSERT_TRUE(w.openForWrite(file));
    w.writeInt32(1);
  }
  EXPECT_EQ(contents(), std::string("\x00\x00\x00\x07", 4));
  // Counting the folder's entries catches a leftover temporary file whatever its name is:
  // settings.bin must be the only one.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
  {
    QXTintwellFile w;
    ASSERT_TRUE(w.openForWrite(file));
    w.writeInt32(0x0A0B0C0D);
    w.writeFloat32(1.0f);
    // The close is what puts the new content in place, so the status is asked for after it; asked
    // earlier, it could not cover that last step.
    w.close();
    EXPECT_TRUE(w.status());
  }
  EXPECT_EQ(contents(), std::string("\x0A\x0B\x0C\x0D\x3F\x80\x00\x00", 8));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
  // A folder that does not exist: nothing opens.
  QXTintwellFile missing;
  EXPECT_FALSE(missing.openForWrite(dir.path() / "none" / "settings.bin"));
}

}  // namespace
}  // namespace qxartkit
