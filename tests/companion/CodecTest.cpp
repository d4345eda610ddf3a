// The companion stand-in's own frame codec against literal bytes of the frame format:
// the core plug-in's codec is pinned to the same bytes in
// tests/hub, so a fault shared by both codecs cannot pass.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "Companion.h"
#include "FrameCodec.h"

using qxcompanion::frame::Decoded;
namespace frame = qxcompanion::frame;

namespace {

// "{}": length 2 (02 00 00 00), check word 0x6D36BB20 (20 BB 36 6D), then the payload.
const std::string kLiteral("\x02\x00\x00\x00\x20\xbb\x36\x6d{}", 10);

}  // namespace

TEST(CompanionCodec, EncodesALiteralFrameByteForByte) {
  EXPECT_EQ(frame::encode("{}"), kLiteral);
  EXPECT_EQ(frame::checkWord(2), 0x6D36BB20u);
  // Length 7: 07 00 00 00, check word 0x02DC1B95.
  EXPECT_EQ(frame::encode("\"abcde\""),
            std::string("\x07\x00\x00\x00\x95\x1b\xdc\x02\"abcde\"", 15));
  EXPECT_EQ(frame::encode(""), std::string("\x00\x00\x00\x00\x42\x48\x58\x51", 8));
}

TEST(CompanionCodec, DecodesTheLiteralFrameAndWaitsForMissingBytes) {
  for (std::size_t n = 0; n < kLiteral.size(); ++n)
    EXPECT_EQ(frame::decode(kLiteral.substr(0, n)).status, Decoded::Status::Incomplete) << n;
  Decoded d = frame::decode(kLiteral + "\x01");
  ASSERT_EQ(d.status, Decoded::Status::Frame);
  EXPECT_EQ(d.payload, "{}");
  EXPECT_EQ(d.consumed, 10u);
}

TEST(CompanionCodec, ABadCheckWordOrAnOverlongFrameIsDamage) {
  std::string bad = kLiteral;
  bad[4] ^= 0x01;
  EXPECT_EQ(frame::decode(bad).status, Decoded::Status::Damaged);
  std::string huge = frame::encode("");
  const uint32_t length = frame::kMaxPayload + 1, check = frame::checkWord(length);
  for (int i = 0; i < 4; ++i) {
    huge[i] = static_cast<char>(length >> (8 * i));
    huge[4 + i] = static_cast<char>(check >> (8 * i));
  }
  EXPECT_EQ(frame::decode(huge).status, Decoded::Status::Damaged);
  EXPECT_EQ(frame::decode("garbage!garbage!").status, Decoded::Status::Damaged);
}

// The peer refuses a payload above the frame limit before encoding it: its length would
// otherwise be written and the core plug-in would read a damaged stream.
TEST(CompanionCodec, PayloadsAboveTheLimitAreRefusedBeforeEncoding) {
  qxcompanion::Companion companion;
  const std::string big(qxcompanion::frame::kMaxPayload + 1u, 'x');
  EXPECT_THROW(companion.send(qxcompanion::Pipe::Tray, big), std::length_error);
  EXPECT_THROW(companion.sendFrames(qxcompanion::Pipe::Tray, {"{}", big}), std::length_error);
}
