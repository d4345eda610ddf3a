// The options text: hand-written files read line by line, and a written file read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "AdjustFixture.h"
#include "products/shared/adjust/AdjustSuites.h"
#include "products/shared/adjust/OptionsText.h"

namespace {

using qxadjust::CommonAdjustmentOptions;

class OptionsTextTest : public adjusttest::AdjustTest {
 protected:
  void SetUp() override {
    AdjustTest::SetUp();
    ASSERT_EQ(acquireSuiteRows(gBasicSuite, qxadjust::adjustSuiteRows()), 0);
  }
  void TearDown() override {
    releaseSuiteRows(gBasicSuite, qxadjust::adjustSuiteRows());
    AdjustTest::TearDown();
  }
  CommonAdjustmentOptions read(std::string text) {
    CommonAdjustmentOptions o;
    qxartkit::PMemory in;
    in.attach(text.data(), text.size());
    EXPECT_EQ(qxadjust::readOptionsText(o, in), 0);
    return o;
  }
  std::string written(const CommonAdjustmentOptions& o) {
    qxartkit::PMemory counting;
    qxadjust::writeOptionsText(o, counting);
    std::string text(counting.position(), '\0');
    qxartkit::PMemory out;
    out.attach(text.data(), text.size());
    EXPECT_EQ(qxadjust::writeOptionsText(o, out), 0);
    return text;
  }
};

TEST_F(OptionsTextTest, HandWrittenFiles) {
  struct Case {
    const char* text;
    std::function<bool(const CommonAdjustmentOptions&)> holds;
  };
  const Case cases[] = {
      {"/accurateGradientStops 12\n", [](auto& o) { return o.accurateGradientStops == 12; }},
      // Carriage returns end lines too; a line not starting with a slash is passed over.
      {"junk /adjustFill 0\r\n/adjustStroke 0\r\n",
       [](auto& o) { return o.adjustFill == 1 && o.adjustStroke == 0; }},
      // A key at the end of its line takes its value from the next.
      {"/Overprint\n3\n", [](auto& o) { return o.Overprint == 3; }},
      {"/Overprint \t 0", [](auto& o) { return o.Overprint == 0; }},  // no final line feed
      // A real where an integer is kept is truncated; an integer boolean is 0 or 1.
      {"/accurateGradientStops 49.9\n/adjustText 2\n",
       [](auto& o) { return o.accurateGradientStops == 49 && o.adjustText == 1; }},
      // Values out of range are validated.
      {"/ignoreWhiteValue 0.5\n/accurateGradientStops 1000\n",
       [](auto& o) { return o.ignoreWhiteValue == 0.1 && o.accurateGradientStops == 100; }},
      // Trailing text, an escape of another character, an unprintable key byte: ignored.
      {"/accurateGradientStops 12abc\n/accurate\\xGradientStops 13\n/adjust\x01Fill 0\n",
       [](auto& o) { return o.accurateGradientStops == 50 && o.adjustFill == 1; }},
      // An integer that overflows 32 bits is a real, truncated into range by validation.
      {"/accurateGradientStops 99999999999\n",
       [](auto& o) { return o.accurateGradientStops == 50; }},
      // A key of 64 characters is refused; the one after it is read.
      {"/aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa 1\n/ignoreBlack 1\n",
       [](auto& o) { return o.ignoreBlack == 1; }},
      // An odd count of hex digits leaves the last as a high half; a short record does not
      // replace the target.
      {"/convertRichBlackColor x0A0\n",
       [](auto& o) { return o.convertRichBlackColor.color.c.four.black == 1.0; }},
      {"", [](auto& o) { return qxadjust::sameCommonOptions(o, CommonAdjustmentOptions{}); }},
      // A space after the value makes it no number; a key alone takes the whole next line
      // as its value, and both are lost; an x without digits stores nothing.
      {"/accurateGradientStops 12 \n", [](auto& o) { return o.accurateGradientStops == 50; }},
      {"/adjustStroke\n/adjustFill 0\n",
       [](auto& o) { return o.adjustStroke == 1 && o.adjustFill == 1; }},
      {"/convertRichBlackColor x\n",
       [](auto& o) { return o.convertRichBlackColor.color.c.four.black == 1.0; }},
  };
  for (const Case& c : cases) EXPECT_TRUE(c.holds(read(c.text))) << c.text;
}

// The entries the reader makes, before the options take them: keys unescaped, binary
// values by hand (an odd last digit is the high half of a last byte).
TEST_F(OptionsTextTest, TheReadersEntries) {
  std::string text = "/my\\ key 5\n/back\\\\slash 0.25\n/blob xABC\n/odd x7\n";
  qxartkit::PMemory in;
  in.attach(text.data(), text.size());
  HostDictionaryRef d = nullptr;
  ASSERT_EQ(qxadjust::readOptionsEntries(in, d), 0);
  ASSERT_NE(d, nullptr);
  int32_t whole = 0;
  EXPECT_EQ(sAIDictionary->GetIntegerEntry(d, sAIDictionary->Key("my key"), &whole), 0);
  EXPECT_EQ(whole, 5);
  double real = 0;
  EXPECT_EQ(sAIDictionary->GetRealEntry(d, sAIDictionary->Key("back\\slash"), &real), 0);
  EXPECT_EQ(real, 0.25);
  struct Binary {
    const char* key;
    std::vector<uint8_t> bytes;
  };
  for (const Binary& b : {Binary{"blob", {0xAB, 0xC0}}, Binary{"odd", {0x70}}}) {
    uint8_t got[8] = {};
    size_t size = sizeof got;
    EXPECT_EQ(sAIDictionary->GetBinaryEntry(d, sAIDictionary->Key(b.key), got, &size), 0);
    EXPECT_EQ(std::vector<uint8_t>(got, got + std::min(size, sizeof got)), b.bytes) << b.key;
  }
  sAICountedObject->Release(d);

  // Nothing well formed: no dictionary.
  std::string none = "my key 5\n/ \n";
  qxartkit::PMemory empty;
  empty.attach(none.data(), none.size());
  d = reinterpret_cast<HostDictionaryRef>(&none);
  EXPECT_EQ(qxadjust::readOptionsEntries(empty, d), 0);
  EXPECT_EQ(d, nullptr);
}

TEST_F(OptionsTextTest, WrittenFileReadsBack) {
  CommonAdjustmentOptions o;
  o.adjustFill = 0;
  o.ignoreWhiteValue = 0.05;
  o.accurateGradientStops = 77;
  o.Overprint = 1;
  o.convertRichBlackColor.color.c.four = {0.25, 0.5, 0.75, 1.0};
  const std::string text = written(o);
  EXPECT_NE(text.find("/accurateGradientStops 77\n"), std::string::npos);
  EXPECT_NE(text.find("/adjustFill 0\n"), std::string::npos);
  EXPECT_NE(text.find("/ignoreWhiteValue 0.050000\n"), std::string::npos);
  EXPECT_NE(text.find("/removeOverprint 1\n"), std::string::npos);
  // 148 bytes: x and 296 digits; the singles of 0.25 and 0.5 stand after the name,
  // the flags and the CMYK code.
  const size_t at = text.find("/convertRichBlackColor x");
  ASSERT_NE(at, std::string::npos);
  const std::string hex = text.substr(at + 24, text.find('\n', at) - at - 24);
  EXPECT_EQ(hex.size(), 296u);
  EXPECT_EQ(hex.substr(256, 24), "000000023E8000003F000000");
  size_t lines = 0;
  for (char c : text) lines += c == '\n';
  EXPECT_EQ(lines, 30u);

  const CommonAdjustmentOptions back = read(text);
  EXPECT_TRUE(qxadjust::sameCommonOptions(back, o));
}

}  // namespace
