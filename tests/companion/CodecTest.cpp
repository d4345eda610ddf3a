// The companion stand-in's own frame codec against literal bytes of the frame format:
// the core plug-in's codec is pinned to the same bytes in
// tests/hub, so a fault shared by both codecs cannot pass.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>

#include "Companion.h"
#include "FrameCodec.h"
#include "qxwin/pipe_namespace.h"
#include "TempFolder.h"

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

// The peer keeps the frames it receives only when asked (tests that read them): the
// program watches them through its observer, and a long run would otherwise keep them all.
TEST(CompanionPeer, KeepsReceivedFramesOnlyWhenAsked) {
  const qxtest::TempFolder dir("qxcompanion-test");
  ::setenv("QX_PIPE_DIR", dir.path().c_str(), 1);
  constexpr int kFrames = 300;
  for (const bool keep : {false, true}) {
    SCOPED_TRACE(keep ? "kept" : "not kept");
    qxcompanion::Options options;
    EXPECT_FALSE(options.keepFrames) << "off unless asked";
    options.keepFrames = keep;
    qxcompanion::Companion companion(options);
    std::atomic<int> seen{0};
    companion.setFrameObserver([&](qxcompanion::Pipe, const std::string&) { ++seen; });
    ASSERT_FALSE(companion.open(qxcompanion::Pipe::Tray));
    const std::string path = qxwin::pipes::localPath(
        qxwin::pipes::pipeName(options.ns, qxcompanion::socketName(qxcompanion::Pipe::Tray)));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    std::string bytes;
    for (int i = 0; i < kFrames; ++i) bytes += frame::encode("{\"n\":" + std::to_string(i) + "}");
    ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (seen.load() < kFrames && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_EQ(seen.load(), kFrames);
    if (keep) {
      ASSERT_TRUE(companion.waitFrames(qxcompanion::Pipe::Tray, kFrames));
      const std::vector<std::string> frames = companion.frames(qxcompanion::Pipe::Tray);
      ASSERT_EQ(frames.size(), static_cast<std::size_t>(kFrames));
      EXPECT_EQ(frames.back(), "{\"n\":" + std::to_string(kFrames - 1) + "}");
    } else {
      EXPECT_THROW(companion.frames(qxcompanion::Pipe::Tray), std::logic_error);
      EXPECT_THROW(companion.waitFrames(qxcompanion::Pipe::Tray, 1), std::logic_error);
    }
    ::close(fd);
  }
  ::unsetenv("QX_PIPE_DIR");
}
