/*
 * Exercises PMemory as a bounded big-endian cursor over memory the caller supplies. One helper
 * writes a fixed block, which the tests send through a null buffer, an exact one and one a byte
 * short. setBuffer comes before the first transfer, and one failed transfer makes the stream
 * refuse those after it.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "plugin_base/PMemory.h"

namespace {

// Three 16-bit values and five bytes: 11 bytes.
bool writeBlock(PMemory& m) {
  bool ok = m.writeInt16BE(0x0102);
  // The call stands left of `&& ok`, so it is made even after an earlier failure; swapped,
  // short-circuiting would skip it.
  ok = m.writeInt16BE(-1) && ok;
  ok = m.writeBytes("abcde", 5) && ok;
  return m.writeInt16BE(0x7F00) && ok;
}

TEST(PMemoryTest, CountingPassGivesTheSizeOfTheBlock) {
  PMemory counter;
  counter.setBuffer(nullptr, 0);
  EXPECT_TRUE(writeBlock(counter));
  EXPECT_EQ(counter.position(), 11u);

  uint8_t buffer[11];
  PMemory writer;
  writer.setBuffer(buffer, sizeof buffer);
  EXPECT_TRUE(writeBlock(writer));
  EXPECT_TRUE(writer.isGood());
  EXPECT_EQ(std::memcmp(buffer,
                        "\x01\x02\xFF\xFF"
                        "abcde\x7F\x00",
                        11),
            0);
  EXPECT_EQ(writer.data(), buffer);

  PMemory reader;
  reader.setBuffer(buffer, sizeof buffer);
  int16_t a = 0, b = 0, c = 0;
  char bytes[5];
  EXPECT_TRUE(reader.readInt16BE(a));
  EXPECT_TRUE(reader.readInt16BE(b));
  EXPECT_TRUE(reader.readBytes(bytes, 5));
  EXPECT_TRUE(reader.readInt16BE(c));
  EXPECT_EQ(a, 0x0102);
  EXPECT_EQ(b, -1);
  EXPECT_EQ(std::string(bytes, 5), "abcde");
  EXPECT_EQ(c, 0x7F00);
}

TEST(PMemoryTest, WriteBeyondTheLimitFailsWritesNothingAndFailsTheStream) {
  uint8_t buffer[11] = {};
  std::memset(buffer, 0xEE, sizeof buffer);
  PMemory m;
  m.setBuffer(buffer, 10);
  EXPECT_FALSE(writeBlock(m));
  EXPECT_FALSE(m.isGood());
  // 2 + 2 + 5 = 9 bytes fit; the last value would end at 11, past the limit of 10, so not even its
  // first byte is stored.
  EXPECT_EQ(m.position(), 9u);
  EXPECT_EQ(buffer[9], 0xEE);
  EXPECT_FALSE(m.writeBytes("z", 1));  // nothing after a failure
  EXPECT_EQ(buffer[9], 0xEE);

  PMemory bytes;
  bytes.setBuffer(buffer, 2);
  EXPECT_FALSE(bytes.writeBytes("abc", 3));
  EXPECT_FALSE(bytes.isGood());
}

TEST(PMemoryTest, FailedReadsFailTheStream) {
  const uint8_t data[3] = {0x12, 0x34, 0x56};
  PMemory m;
  m.setBuffer(const_cast<uint8_t*>(data), sizeof data);
  int16_t v = 0;
  EXPECT_TRUE(m.readInt16BE(v));
  EXPECT_EQ(v, 0x1234);
  // A marker value, to show that a failed read leaves its output alone.
  v = 7;
  EXPECT_FALSE(m.readInt16BE(v));
  EXPECT_EQ(v, 7);
  EXPECT_FALSE(m.isGood());
  uint8_t byte = 0;
  EXPECT_FALSE(m.readBytes(&byte, 1));  // the byte left is not read after a failure

  PMemory shortBytes;
  shortBytes.setBuffer(const_cast<uint8_t*>(data), sizeof data);
  uint8_t four[4];
  EXPECT_FALSE(shortBytes.readBytes(four, 4));
  EXPECT_FALSE(shortBytes.isGood());

  PMemory counting;  // nothing to read in a counting pass
  // The limit of 100 leaves room, so it is the null buffer that makes the read fail.
  counting.setBuffer(nullptr, 100);
  EXPECT_FALSE(counting.readInt16BE(v));
  EXPECT_FALSE(counting.isGood());
  PMemory countingBytes;
  countingBytes.setBuffer(nullptr, 100);
  EXPECT_FALSE(countingBytes.readBytes(four, 1));
}

}  // namespace
