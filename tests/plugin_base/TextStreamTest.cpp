#include <climits>
#include <cmath>
#include <cstring>

#include "StreamFixture.h"

namespace {

using TextStreamTest = StreamFixture;

TEST_F(TextStreamTest, WritersProduceTheTextFormat) {
  {
    QXFile f;
    ASSERT_TRUE(f.openForWrite(path("s.txt")));
    f.writeSection("Offset");
    f.writeKey("\tcount");
    f.writeIntLine(-12);
    f.writeKey("\tdistance");
    f.writeRealLine(0.5);
    f.writeKey("\tflag");
    f.writeBoolLine(true);
    f.writeBoolLine(false);
    const uint8_t bytes[] = {0x00, 0xAB, 0x7F};
    f.writeHexLine(bytes, 3);
    f.writeLine("text value");
  }
  EXPECT_EQ(readBytes("s.txt"),
            "Offset:\n\tcount: -12\n\tdistance: 0.500000000000000\n\tflag: 1\n0\n00AB7F\n"
            "text value\n");
}

TEST_F(TextStreamTest, KeysAndValuesReadBack) {
  QXFile f;
  openWith(f, "Offset:\n\n\n\tcolor_type: 3\n\tname: Blue sky\n\tratio: 0.500000000000000\n");
  char key[QXFile::kLineCapacity];
  ASSERT_TRUE(f.readKey(key));
  EXPECT_STREQ(key, "Offset");
  ASSERT_TRUE(f.readKey(key));
  EXPECT_STREQ(key, "color_type");  // blank lines and the indent are skipped
  int32_t i = -1;
  double d = -1;
  ASSERT_TRUE(f.readNumberLine(i, d));
  EXPECT_EQ(i, 3);
  EXPECT_EQ(d, 3.0);
  ASSERT_TRUE(f.readKey(key));
  char line[QXFile::kLineCapacity];
  EXPECT_EQ(f.readLine(line), 8u);
  EXPECT_STREQ(line, "Blue sky");  // the one space after the colon is removed
  ASSERT_TRUE(f.readKey(key));
  ASSERT_TRUE(f.readNumberLine(i, d));
  EXPECT_EQ(d, 0.5);
  EXPECT_EQ(i, 0);
  EXPECT_FALSE(f.readKey(key));  // end of the file
}

TEST_F(TextStreamTest, ReadNumberLineCases) {
  struct Case {
    const char* line;
    bool ok;
    int32_t i;
    double d;
  };
  const Case cases[] = {
      {"  -7\n", true, -7, -7.0},
      {"\n", true, 0, 0.0},
      {"\r\n", true, 0, 0.0},
      {"12abc\n", false, 0, 0.0},
      {"2.75\n", true, 2, 2.75},
      {"-2.75\n", true, -2, -2.75},
      {"1e3\n", true, 1000, 1000.0},
      {"3000000000\n", true, INT32_MAX, 3e9},  // clamped, not undefined
      {"-1e300\n", true, INT32_MIN, -1e300},
      {"2147483647\n", true, INT32_MAX, 2147483647.0},
      {"1e400\n", false, 0, 0.0},  // out of range for a real
      {"5", true, 5, 5.0},  // end of the file ends the token
      // A token longer than 63 characters is cut, never read as a different number.
      {"1000000000000000000000000000000000000000000000000000000000000000\n", false, 0, 0.0},
      {"0.0000000000000000000000000000000000000000000000000000000000000001\n", false, 0, 0.0},
  };
  for (const Case& c : cases) {
    QXFile f;
    openWith(f, c.line);
    int32_t i = 99;
    double d = 99;
    EXPECT_EQ(f.readNumberLine(i, d), c.ok) << c.line;
    if (c.ok) {
      EXPECT_EQ(i, c.i) << c.line;
      EXPECT_EQ(d, c.d) << c.line;
    }
  }
  QXFile f;
  openWith(f, "   ");
  int32_t i;
  double d;
  EXPECT_FALSE(f.readNumberLine(i, d));
}

TEST_F(TextStreamTest, RealsRoundTripWithFifteenDecimals) {
  {
    QXFile f;
    ASSERT_TRUE(f.openForWrite(path("r.txt")));
    for (double v : {0.5, -123.456789012345, 1e-15, 1e300}) f.writeRealLine(v);
    f.writeIntLine(7);
  }
  const std::string text = readBytes("r.txt");
  EXPECT_EQ(text.substr(0, 18), "0.500000000000000\n");
  QXFile f;
  ASSERT_TRUE(f.openForRead(path("r.txt")));
  int32_t i;
  double d;
  ASSERT_TRUE(f.readNumberLine(i, d));
  EXPECT_EQ(d, 0.5);
  ASSERT_TRUE(f.readNumberLine(i, d));
  EXPECT_DOUBLE_EQ(d, -123.456789012345);
  ASSERT_TRUE(f.readNumberLine(i, d));
  EXPECT_EQ(d, 1e-15);
  // A huge value does not fit fifteen decimals in a token: it is written in its shortest
  // exact form and reads back as itself.
  ASSERT_TRUE(f.readNumberLine(i, d));
  EXPECT_EQ(d, 1e300);
  EXPECT_EQ(i, INT32_MAX);
  ASSERT_TRUE(f.readNumberLine(i, d));
  EXPECT_EQ(i, 7);
}

TEST_F(TextStreamTest, LargeMagnitudesKeepTheLineLimitAndReadBackExactly) {
  const double values[] = {
      1e100, -1e100, 1.7976931348623157e308, 123456789012345678e30, -9.87654321e47, 1e47, 5e-324};
  {
    QXFile f;
    ASSERT_TRUE(f.openForWrite(path("big.txt")));
    for (double v : values) f.writeRealLine(v);
  }
  const std::string text = readBytes("big.txt");
  size_t begin = 0;
  for (size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', begin)) {
    EXPECT_LE(end - begin, 63u) << text.substr(begin, end - begin);
    begin = end + 1;
  }
  QXFile f;
  ASSERT_TRUE(f.openForRead(path("big.txt")));
  for (double v : values) {
    int32_t i;
    double d;
    ASSERT_TRUE(f.readNumberLine(i, d)) << v;
    if (std::abs(v) >= 1e-300) {
      EXPECT_EQ(d, v);  // fifteen decimals still write tiny values as 0
    }
  }
}

TEST_F(TextStreamTest, ReadLineSkipsOneBlankAndCutsLongLines) {
  QXFile f;
  openWith(f, "\t\tdouble tab\n" + std::string(350, 'x') + "\nlast");
  char line[QXFile::kLineCapacity];
  EXPECT_EQ(f.readLine(line), 11u);
  EXPECT_STREQ(line, "\tdouble tab");
  EXPECT_EQ(f.readLine(line), 299u);
  EXPECT_EQ(std::string(line), std::string(299, 'x'));
  EXPECT_EQ(f.readLine(line), 4u);
  EXPECT_STREQ(line, "last");
  EXPECT_EQ(f.readLine(line), 0u);
}

TEST_F(TextStreamTest, CarriageReturnLineEndsYieldAnEmptyLineAfterEachLine) {
  QXFile f;
  openWith(f, "one\r\ntwo\r\n");
  char line[QXFile::kLineCapacity];
  EXPECT_EQ(f.readLine(line), 3u);
  EXPECT_EQ(f.readLine(line), 0u);
  EXPECT_EQ(f.readLine(line), 3u);
  EXPECT_STREQ(line, "two");
  EXPECT_EQ(f.readLine(line), 0u);
}

TEST_F(TextStreamTest, OverlongKeyFailsWithinTheBuffer) {
  QXFile f;
  openWith(f, std::string(400, 'k') + ": 1\n");
  char key[QXFile::kLineCapacity];
  EXPECT_FALSE(f.readKey(key));
  EXPECT_EQ(std::strlen(key), 299u);
  QXFile g;
  openWith(g, std::string(299, 'k') + ": 1\n");
  EXPECT_TRUE(g.readKey(key));
  EXPECT_EQ(std::strlen(key), 299u);
  QXFile h;
  openWith(h, "no colon here");
  EXPECT_FALSE(h.readKey(key));
}

TEST_F(TextStreamTest, HexLines) {
  QXFile f;
  openWith(f, "0a1B ff\n  zz12x3\n\r\n" + std::string(300, 'A') + "\n");
  uint8_t buf[200] = {};
  EXPECT_EQ(f.readHexLine(buf, 128), 3u);
  EXPECT_EQ(buf[0], 0x0A);
  EXPECT_EQ(buf[1], 0x1B);
  EXPECT_EQ(buf[2], 0xFF);
  EXPECT_EQ(f.readHexLine(buf, 128), 2u);  // non-digits are ignored, a lone digit begins a byte
  EXPECT_EQ(buf[0], 0x12);
  EXPECT_EQ(buf[1], 0x30);
  EXPECT_EQ(f.readHexLine(buf, 128), 0u);  // a carriage return ends it at once
  std::memset(buf, 0, sizeof buf);
  char line[QXFile::kLineCapacity];
  EXPECT_EQ(f.readLine(line), 0u);  // the line feed after it
  EXPECT_EQ(f.readHexLine(buf, 4), 4u);  // the limit bounds the bytes, the line is consumed
  EXPECT_EQ(buf[3], 0xAA);
  EXPECT_EQ(buf[4], 0);
  EXPECT_EQ(f.readHexLine(buf, 4), 0u);
}

TEST_F(TextStreamTest, HexLine128RoundTripsAllBytes) {
  uint8_t data[128];
  for (int i = 0; i < 128; ++i) data[i] = static_cast<uint8_t>(255 - i * 2);
  {
    QXFile f;
    ASSERT_TRUE(f.openForWrite(path("h.txt")));
    f.writeKey("map");
    f.writeHexLine128(data);
    f.writeKey("next");
    f.writeIntLine(7);
  }
  QXFile f;
  ASSERT_TRUE(f.openForRead(path("h.txt")));
  char key[QXFile::kLineCapacity];
  ASSERT_TRUE(f.readKey(key));
  uint8_t back[128] = {};
  EXPECT_TRUE(f.readHexLine128(back));
  EXPECT_EQ(std::memcmp(back, data, 128), 0);
  ASSERT_TRUE(f.readKey(key));
  EXPECT_STREQ(key, "next");

  QXFile g;
  openWith(g, "7F\n");
  EXPECT_FALSE(g.readHexLine128(back));  // one byte is not enough
}

}  // namespace
