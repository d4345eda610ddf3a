// The pipe transport: frame cutting, connecting, writing, closing, and its peer checks,
// against the companion stand-in.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <uv.h>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <span>
#include <string_view>
#include <thread>
#include <vector>

#include "Companion.h"
#include "TestSupport.h"
#include "qxwin/pipe_namespace.h"
#include "uvcomms/Collector.h"
#include "uvcomms/Frame.h"
#include "uvcomms/Names.h"
#include "uvcomms/Piper.h"

using namespace std::chrono_literals;
using qxcompanion::Companion;
using qxcompanion::Pipe;
using uvcomms::CollectorT;
using uvcomms::dt::ReadBuffer;

namespace {

// Checks the frame collector on bytes fed by hand, then Piper connections over local sockets and
// named events. Delegates such as Recorder and FrameTaker collect the Piper's callbacks under a
// mutex and wake the waiting test thread, so the tests wait for an outcome rather than for a time.
// A connection test sets up a PipeFolder first, because it sets the variable that names the pipe
// directory, then usually the server side, and then the Piper. The delegate is declared before its
// Piper and so outlives it, which matters since the Piper's teardown still reports closes and the
// stop.
const std::string kNs = "com.qx.core";

// Hands the collector a malloc block that it takes over, so there is no free here. An empty input
// still allocates one byte, because malloc(0) may return null and memcpy must not be given a null
// pointer; the cut test feeds empty halves at both ends.
void feed(CollectorT<ReadBuffer>& c, const std::string& bytes) {
  char* block = static_cast<char*>(std::malloc(bytes.size() ? bytes.size() : 1));
  std::memcpy(block, bytes.data(), bytes.size());
  c.append(block, bytes.size());
}

// A peer that sends a byte per read: the copies share blocks, so the memory held follows
// the bytes received (not a read area per byte), and every frame still comes out whole.
TEST(FrameCollector, SmallReadsShareBlocks) {
  std::string stream;
  std::vector<std::string> expected;
  // Each frame has an 8-byte header and a payload of 95 bytes plus the digits of i, so the stream
  // is 52,620 bytes long, well past the 20,000 appended below.
  for (int i = 0; i < 500; ++i) {
    expected.push_back("{\"n\":" + std::to_string(i) + ",\"pad\":\"" + std::string(80, 'p') +
                       "\"}");
    stream += uvcomms::encodeFrame(expected.back());
  }
  CollectorT<ReadBuffer> c;
  std::vector<std::string> got;
  size_t most = 0;
  // Nothing is extracted in this phase, so the blocks pile up; at one byte per append, the count
  // stays near 20000 / kCopyBlock only if the copies share blocks.
  for (size_t i = 0; i < 20000; ++i) c.appendCopy(&stream[i], 1);
  most = c.blockCount();
  EXPECT_LE(most, 20000 / ReadBuffer::kCopyBlock + 1);
  while (c.state() == 1) got.push_back(c.extract().first);
  // From here frames are taken out as they complete, so used blocks have to be released for the
  // count to stay within the first bound.
  for (size_t i = 20000; i < stream.size(); ++i) {
    c.appendCopy(&stream[i], 1);
    while (c.state() == 1) got.push_back(c.extract().first);
    most = std::max(most, c.blockCount());
  }
  EXPECT_EQ(got, expected);
  EXPECT_LE(most, 20000 / ReadBuffer::kCopyBlock + 1);
  EXPECT_EQ(c.available(), 0u);
  // Reads 3 * kCopyBlock bytes of the stream, so kCopyBlock must not exceed a third of its length.
  c.appendCopy(stream.data(), 3 * ReadBuffer::kCopyBlock);  // a large read is one block
  EXPECT_LE(c.blockCount(), 2u);
}

// Everything the transport reports, in order.
class Recorder : public uvcomms::PiperDelegate {
 public:
  void onPiperStarted(uvcomms::Piper&) override { add("started"); }
  void onPiperStopped() override { add("stopped"); }
  void onNewConnection(long long l, long long c) override {
    add("new:" + std::to_string(l) + ":" + std::to_string(c));
  }
  void onMessage(long long c, CollectorT<ReadBuffer>& collector) override {
    add("msg:" + std::to_string(c) + ":" + collector.extract().first);
  }
  void onPipeClosed(long long c, std::error_code e) override {
    add("closed:" + std::to_string(c) + ":" + std::to_string(e.value()));
  }

  std::vector<std::string> events() {
    std::lock_guard lock(mutex_);
    return events_;
  }
  // Searches the whole record, so an event that came before the call is found at once. Returns
  // false after kLongWait instead of hanging.
  bool waitFor(const std::string& event) {
    std::unique_lock lock(mutex_);
    return cv_.wait_for(lock, hubtest::kLongWait, [&] {
      return std::find(events_.begin(), events_.end(), event) != events_.end();
    });
  }
  std::size_t count(const std::string& prefix) {
    std::lock_guard lock(mutex_);
    return std::count_if(events_.begin(), events_.end(),
                         [&](const std::string& e) { return e.rfind(prefix, 0) == 0; });
  }

 private:
  void add(std::string e) {
    std::lock_guard lock(mutex_);
    events_.push_back(std::move(e));
    cv_.notify_all();
  }
  std::mutex mutex_;
  std::condition_variable cv_;
  std::vector<std::string> events_;
};

uvcomms::ConnectSettings quick(int attempts = 3) {
  uvcomms::ConnectSettings s;
  s.attempts = attempts;
  s.delay = 5ms;
  return s;
}

// Connects the piper to the companion's pipe and waits until the companion has the
// client; the connection's id (0 on failure).
long long connectTo(uvcomms::Piper& piper, Companion& companion, Pipe pipe) {
  auto [e, id] = piper.connect(uvcomms::pipePath(kNs, qxcompanion::socketName(pipe)));
  EXPECT_FALSE(e) << e.message();
  EXPECT_TRUE(companion.waitClients(pipe, 1));
  return e ? 0 : id;
}

}  // namespace

TEST(FrameCollector, DeliversFramesWhateverTheSplitOfTheStream) {
  // The payloads have 7, 0 and 6 bytes and each header 8, so the frames end at bytes 15, 23 and
  // 37. The empty frame shows that a header alone can complete a frame.
  const std::string stream =
      uvcomms::encodeFrame("{\"a\":1}") + uvcomms::encodeFrame("") + uvcomms::encodeFrame("second");
  const std::vector<std::string> expected = {"{\"a\":1}", "", "second"};
  // Every cut into two reads, and one read per byte.
  for (std::size_t cut = 0; cut <= stream.size(); ++cut) {
    // State 0 asks for more bytes, 1 means that a whole frame is ready and 2 that the stream is
    // damaged.
    CollectorT<ReadBuffer> c;
    std::vector<std::string> got;
    auto drain = [&] {
      while (c.state() == 1) got.push_back(c.extract().first);
    };
    feed(c, stream.substr(0, cut));
    drain();
    feed(c, stream.substr(cut));
    drain();
    EXPECT_EQ(got, expected) << "cut at " << cut;
    EXPECT_EQ(c.blockCount(), 0u) << "consumed blocks are freed";
  }
  CollectorT<ReadBuffer> c;
  std::vector<std::string> got;
  for (std::size_t i = 0; i < stream.size(); ++i) {
    feed(c, stream.substr(i, 1));
    if (c.state() == 1) got.push_back(c.extract().first);
    while (c.state() == 1) got.push_back(c.extract().first);
    // The positions 15, 23 and 37 from above. At any other byte the collector must ask for more,
    // with a partial header as well as with a partial payload.
    bool frameEnds = i + 1 == 8 + 7 || i + 1 == 8 + 7 + 8 || i + 1 == stream.size();
    if (!frameEnds) {
      EXPECT_EQ(c.state(), 0) << "byte " << i;
    }
  }
  EXPECT_EQ(got, expected);
}

TEST(FrameCollector, DamagedHeadersAreReportedAfterEarlierFrames) {
  struct Case {
    const char* name;
    uint32_t length;
    uint32_t check;
  };
  // The last two headers carry the right check word for their length, so the length alone is what
  // gets them refused.
  const Case cases[] = {
      {"check word off by one", 5, uvcomms::checkWord(5) + 1},
      {"length beyond the read limit", uvcomms::kMaxReadLength + 1,
       uvcomms::checkWord(uvcomms::kMaxReadLength + 1)},
      {"largest length a writer may use", 0xFFFFFFFEu, uvcomms::checkWord(0xFFFFFFFEu)},
  };
  for (const Case& k : cases) {
    unsigned char bad[8];
    // Written field by field, because encodeHeader works the check word out from the length and
    // could not produce the first case.
    uvcomms::putLE32(bad, k.length);
    uvcomms::putLE32(bad + 4, k.check);
    CollectorT<ReadBuffer> c;
    feed(c, uvcomms::encodeFrame("ok") + std::string(reinterpret_cast<char*>(bad), 8) + "tail");
    ASSERT_EQ(c.state(), 1) << k.name;
    EXPECT_EQ(c.extract().first, "ok");
    EXPECT_EQ(c.state(), 2) << k.name;
    // Damage is final: extract() gives an empty payload and reports state 2 again rather than
    // going on with the bytes that follow.
    auto [payload, state] = c.extract();
    EXPECT_EQ(payload, "");
    EXPECT_EQ(state, 2);
  }
  // The largest accepted length is not damaged, only incomplete.
  unsigned char edge[8];
  uvcomms::encodeHeader(uvcomms::kMaxReadLength, edge);
  CollectorT<ReadBuffer> c;
  feed(c, std::string(reinterpret_cast<char*>(edge), 8));
  EXPECT_EQ(c.state(), 0);
  EXPECT_EQ(c.header(false), uvcomms::kMaxReadLength);
}

TEST(PipeNames, EventNameJoinsNamespaceAndSocket) {
  EXPECT_EQ(uvcomms::eventName("com.qx.core", "ui.socket"), "com.qx.core-ui.socket");
  EXPECT_EQ(uvcomms::pipePath("com.qx.core", "ui.socket"), "\\\\.\\pipe\\com.qx.core\\ui.socket");
  hubtest::PipeFolder folder;
  EXPECT_EQ(qxwin::pipes::localPath(uvcomms::pipePath("com.qx.core", "tray.socket")),
            folder.path() / "com.qx.core" / "tray.socket");
}

// The module's codec against a frame's literal bytes (the companion's codec is pinned to
// the same bytes in tests/companion).
TEST(FrameFormat, ALiteralFrameHasTheseBytes) {
  // The length is given as 10, for 8 header bytes and 2 of payload, because the zero bytes would
  // otherwise end the literal. The header starts with the payload length 2, lowest byte first.
  const std::string expected("\x02\x00\x00\x00\x20\xbb\x36\x6d{}", 10);
  EXPECT_EQ(uvcomms::encodeFrame("{}"), expected);
  CollectorT<ReadBuffer> c;
  feed(c, expected);
  EXPECT_EQ(c.state(), 1);
  EXPECT_EQ(c.extract(), std::make_pair(std::string("{}"), 1));
}

TEST(PipeNames, NamespaceFolderIsPrivateAndRefusedWhenOpen) {
  hubtest::PipeFolder folder;
  ASSERT_FALSE(uvcomms::preparePipeNamespace(kNs));
  struct stat st {};
  ASSERT_EQ(::stat((folder.path() / kNs).c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  ::chmod((folder.path() / kNs).c_str(), 0755);
  // The folder exists by now, yet its mode is checked again: group and others can read it at 0755,
  // so the call fails instead of using it.
  EXPECT_EQ(uvcomms::preparePipeNamespace(kNs), std::make_error_code(std::errc::permission_denied));
}

TEST(Piper, ConnectWithoutServerFailsAfterTheAttemptsAndUsesUpIds) {
  hubtest::PipeFolder folder;
  ASSERT_FALSE(uvcomms::preparePipeNamespace(kNs));
  Recorder r;
  uvcomms::Piper piper(r, quick(3));
  auto [e, id] = piper.connect(uvcomms::pipePath(kNs, "tray.socket"));
  EXPECT_TRUE(e);
  EXPECT_EQ(e.category().name(), std::string("libuv_error"));
  EXPECT_EQ(id, 0);

  Companion companion;
  ASSERT_FALSE(companion.open(Pipe::Tray));
  auto [e2, id2] = piper.connect(uvcomms::pipePath(kNs, "tray.socket"));
  EXPECT_FALSE(e2);
  EXPECT_EQ(id2, 4) << "three failed attempts used ids 1 to 3";
}

TEST(Piper, WritesFramesAndReceivesWhateverTheReadBoundaries) {
  hubtest::PipeFolder folder;
  Companion companion(hubtest::keepingFrames());
  ASSERT_FALSE(companion.open(Pipe::Tray));
  Recorder r;
  uvcomms::Piper piper(r, quick());
  const long long id = connectTo(piper, companion, Pipe::Tray);
  ASSERT_EQ(id, 1);

  // An empty payload is a caller's mistake and throws at once; a missing connection, tested below,
  // is reported through the future.
  EXPECT_THROW(piper.write(id, ""), std::runtime_error);
  EXPECT_FALSE(piper.write(id, "{\"one\":1}").get());
  EXPECT_FALSE(piper.write(id, std::string(200000, 'x')).get());
  ASSERT_TRUE(companion.waitFrames(Pipe::Tray, 2));
  EXPECT_EQ(companion.frames(Pipe::Tray)[0], "{\"one\":1}");
  EXPECT_EQ(companion.frames(Pipe::Tray)[1].size(), 200000u);

  EXPECT_EQ(piper.write(999, "x").get(), uvcomms::makeUvError(UV_ENOTCONN));
  EXPECT_EQ(piper.write(0, "x").get().message(), "socket is not connected");

  // Two frames in one write, then one frame written a byte at a time.
  companion.sendRaw(Pipe::Tray, uvcomms::encodeFrame("a") + uvcomms::encodeFrame("b"));
  companion.sendRaw(Pipe::Tray, uvcomms::encodeFrame("split"), 1, 1ms);
  ASSERT_TRUE(r.waitFor("msg:1:split"));
  std::vector<std::string> msgs;
  for (auto& ev : r.events())
    if (ev.rfind("msg:", 0) == 0) msgs.push_back(ev);
  EXPECT_EQ(msgs, (std::vector<std::string>{"msg:1:a", "msg:1:b", "msg:1:split"}));
}

// The companion's writer on its own loop thread (the relay benchmark's): the bytes of every
// step leave as they are and in order, a frame cut between two steps included, a step may
// write nothing, and the steps end with the first that answers false.
TEST(Piper, ACompanionStreamWritesEveryStepInOrder) {
  hubtest::PipeFolder folder;
  Companion companion;
  ASSERT_FALSE(companion.open(Pipe::Tray));
  Recorder r;
  uvcomms::Piper piper(r, quick());
  ASSERT_EQ(connectTo(piper, companion, Pipe::Tray), 1);

  std::string stream;
  std::vector<std::string> expected;
  for (int i = 0; i < 40; ++i) {
    // The entry is spelled as Recorder writes it for connection 1, and substr(6) cuts off the six
    // characters of msg:1: to get the payload. For i = 2 that is a 2 followed by 194 x.
    expected.push_back("msg:1:" + std::to_string(i) + std::string(i * 97, 'x'));
    stream += uvcomms::encodeFrame(expected.back().substr(6));
  }
  // Cut anywhere, mid-header and mid-payload too; the steps' bytes stay theirs meanwhile.
  auto pieces = std::make_shared<std::vector<std::string>>();
  // The piece lengths run 0, 5, 15, 35 and so on: the first step has nothing to write, the second
  // stops inside the 8-byte first header, and substr shortens the last piece to what is left.
  for (std::size_t at = 0, n = 0; at < stream.size(); at += n, n = n * 2 + 5)
    pieces->push_back(stream.substr(at, n));
  // The steps run on the companion's thread and the test reads the count, hence the atomic; shared
  // ownership keeps it and the pieces alive for the callback.
  auto steps = std::make_shared<std::atomic<std::size_t>>(0);
  companion.stream(Pipe::Tray, [pieces, steps](const Companion::StreamWrite& write) {
    const std::size_t step = (*steps)++;
    if (!(*pieces)[step].empty()) write((*pieces)[step]);
    // False on the last piece ends the stream. With one more call step would run past the end of
    // pieces, and the count checked below would differ.
    return step + 1 < pieces->size();
  });
  ASSERT_TRUE(r.waitFor(expected.back()));
  std::vector<std::string> got;
  for (auto& ev : r.events())
    if (ev.rfind("msg:", 0) == 0) got.push_back(ev);
  EXPECT_EQ(got, expected);
  EXPECT_EQ(steps->load(), pieces->size());
}

// A delegate that takes the frames of a read in place (swapping in a buffer of its own,
// as the relay does), or copies the first few and then declines, so that the rest comes
// through the collector.
class FrameTaker : public uvcomms::PiperDelegate {
 public:
  enum class Mode { Take, CopyThenDecline };
  explicit FrameTaker(Mode mode) : mode_(mode) {}

  void onPiperStarted(uvcomms::Piper&) override {}
  void onPiperStopped() override {}
  void onNewConnection(long long, long long) override {}
  void onPipeClosed(long long, std::error_code) override {}
  void onMessage(long long, CollectorT<ReadBuffer>& collector) override {
    add(collector.extract().first);
  }
  bool onFrame(long long, std::string_view payload) override {
    // The sixth frame is refused. copied_ stays at 5 from then on, so later frames offered here
    // are refused too and reach onMessage.
    if (mode_ == Mode::CopyThenDecline && copied_ == 5) return false;
    ++copied_;
    add(std::string(payload));
    return true;
  }
  std::size_t onFrames(long long c, std::string& area,
                       std::span<const uvcomms::FrameSpan> frames) override {
    if (mode_ != Mode::Take) return PiperDelegate::onFrames(c, area, frames);
    // Buffers of every kind come back: empty, tiny, or one taken earlier.
    std::string mine;
    // By swaps_ modulo 3 the Piper gets back an empty string, a one-byte one or the buffer kept
    // from the swap before; it has to make room in whichever it gets.
    if (swaps_ % 3 == 1) mine = "x";
    if (swaps_ % 3 == 2) mine = std::move(spent_);
    ++swaps_;
    // After the swap mine holds the bytes that were read, so the offsets in frames now apply to
    // mine, not to area.
    mine.swap(area);
    for (const auto& f : frames) {
      mine[f.offset + f.size] = '\0';  // the byte after each payload is ours to write
      add(mine.substr(f.offset, f.size));
    }
    spent_ = std::move(mine);
    return frames.size();
  }

  std::vector<std::string> got() {
    std::lock_guard lock(mutex_);
    return got_;
  }
  bool waitCount(std::size_t n) {
    std::unique_lock lock(mutex_);
    return cv_.wait_for(lock, hubtest::kLongWait, [&] { return got_.size() >= n; });
  }

 private:
  void add(std::string payload) {
    std::lock_guard lock(mutex_);
    got_.push_back(std::move(payload));
    cv_.notify_all();
  }
  Mode mode_;
  std::size_t copied_ = 0, swaps_ = 0;
  std::string spent_;
  std::mutex mutex_;
  std::condition_variable cv_;
  std::vector<std::string> got_;
};

TEST(Piper, FramesTakenInPlaceOrCopiedComeOutWholeWhateverTheWrites) {
  // Sizes around the usual read and a large frame's single read, and empty payloads.
  const std::size_t sizes[] = {5, 0, 65536, 65528, 70000, 1, 300000, 65529, 1000, 0, 131072, 7};
  std::vector<std::string> sent;
  std::string stream;
  for (std::size_t round = 0; round < 3; ++round)
    for (std::size_t size : sizes) {
      // The letters depend on the position and on the frame's number: frame 0 starts a, h, o and
      // frame 2 starts c, j, q, so that a shift or a mix-up of frames shows.
      std::string payload(size, '\0');
      for (std::size_t i = 0; i < size; ++i)
        payload[i] = static_cast<char>('a' + (i * 7 + sent.size()) % 26);
      sent.push_back(payload);
      stream += uvcomms::encodeFrame(payload);
    }
  // 65544 is a payload of 65536 with its 8-byte header. 4093 fits none of the frame sizes, so the
  // ends of the writes wander through headers and payloads.
  const std::size_t chunks[] = {0, 4093, 65544};  // 0: one write
  for (auto mode : {FrameTaker::Mode::Take, FrameTaker::Mode::CopyThenDecline})
    for (std::size_t chunk : chunks) {
      hubtest::PipeFolder folder;
      Companion companion;
      ASSERT_FALSE(companion.open(Pipe::Tray));
      FrameTaker taker(mode);
      uvcomms::Piper piper(taker, quick());
      ASSERT_NE(connectTo(piper, companion, Pipe::Tray), 0);
      companion.sendRaw(Pipe::Tray, stream, chunk);
      ASSERT_TRUE(taker.waitCount(sent.size())) << "chunk " << chunk;
      // Compared inside EXPECT_TRUE, so a failure does not print the payloads, which come to about
      // two megabytes.
      EXPECT_TRUE(taker.got() == sent) << "chunk " << chunk << ": in order, whole, once";
    }
}

TEST(Piper, DamagedStreamClosesThePipeAfterEarlierFrames) {
  struct Case {
    const char* name;
    std::string bad;
  };
  unsigned char huge[8];
  uvcomms::encodeHeader(uvcomms::kMaxReadLength + 1, huge);
  std::string badCheck = uvcomms::encodeFrame("zz");
  // Byte 4 is the lowest byte of the check word, after the 4-byte length; flipping a bit there
  // leaves the length of 2 as it was.
  badCheck[4] ^= 0x01;
  const Case cases[] = {{"bad check word", badCheck},
                        {"length above 16 MiB", std::string(reinterpret_cast<char*>(huge), 8)},
                        {"garbage", "garbage!garbage!"}};
  for (const Case& k : cases) {
    hubtest::PipeFolder folder;
    Companion companion;
    ASSERT_FALSE(companion.open(Pipe::Ui));
    Recorder r;
    uvcomms::Piper piper(r, quick());
    const long long id = connectTo(piper, companion, Pipe::Ui);
    ASSERT_NE(id, 0);
    // The frame before the damage has to be delivered and the one after it must not be, although
    // it is intact.
    companion.sendRaw(Pipe::Ui,
                      uvcomms::encodeFrame("before") + k.bad + uvcomms::encodeFrame("after"));
    ASSERT_TRUE(r.waitFor("closed:1:" + std::to_string(UV_ECONNABORTED))) << k.name;
    EXPECT_EQ(r.events(), (std::vector<std::string>{"started", "msg:1:before",
                                                    "closed:1:" + std::to_string(UV_ECONNABORTED)}))
        << k.name;
    EXPECT_EQ(piper.write(id, "late").get(), uvcomms::makeUvError(UV_ENOTCONN));
  }
}

// Takes the frames in place, as the relay does, up to the `declineFrom`-th (the rest then
// come through the collector), and notes each close with how many frames had come before
// it. Its first call waits (at most a few seconds) until `release`, so that everything
// the peer writes is in the pipe before the reads go on.
class GatedTaker : public uvcomms::PiperDelegate {
 public:
  explicit GatedTaker(std::size_t declineFrom) : declineFrom_(declineFrom) {}
  void onPiperStarted(uvcomms::Piper&) override {}
  void onPiperStopped() override {}
  void onNewConnection(long long, long long) override {}
  void onMessage(long long, CollectorT<ReadBuffer>& collector) override {
    {
      std::lock_guard lock(mutex_);
      got_.push_back(collector.extract().first);
    }
    cv_.notify_all();
  }
  std::size_t onFrames(long long, std::string& area,
                       std::span<const uvcomms::FrameSpan> frames) override {
    std::size_t taken = 0;
    {
      std::unique_lock lock(mutex_);
      // The wait has a limit because the two sides could otherwise hold each other up: if the
      // peer's send buffer fills, it cannot finish writing and release() until the reads go on.
      // Once released_ is set, later calls pass straight through.
      cv_.wait_for(lock, 5s, [&] { return released_; });
      // got_ also counts the frames that came through onMessage, so after the limit is reached
      // later calls take nothing. With a limit of 14 and 16 frames, the last two go through the
      // collector.
      for (; taken < frames.size() && got_.size() < declineFrom_; ++taken)
        got_.push_back(area.substr(frames[taken].offset, frames[taken].size));
    }
    cv_.notify_all();
    return taken;
  }
  void onPipeClosed(long long, std::error_code e) override {
    std::lock_guard lock(mutex_);
    // The number of frames at this moment is kept so that the test can tell a close after the last
    // frame from one that overtook it.
    closes_.push_back({e.value(), got_.size()});
    cv_.notify_all();
  }
  void release() {
    std::lock_guard lock(mutex_);
    released_ = true;
    cv_.notify_all();
  }
  bool waitCount(std::size_t n) {
    std::unique_lock lock(mutex_);
    return cv_.wait_for(lock, hubtest::kLongWait, [&] { return got_.size() >= n; });
  }
  bool waitClosed() {
    std::unique_lock lock(mutex_);
    return cv_.wait_for(lock, hubtest::kLongWait, [&] { return !closes_.empty(); });
  }
  std::vector<std::string> got() {
    std::lock_guard lock(mutex_);
    return got_;
  }
  std::vector<std::pair<int, std::size_t>> closes() {
    std::lock_guard lock(mutex_);
    return closes_;
  }

 private:
  const std::size_t declineFrom_;
  std::mutex mutex_;
  std::condition_variable cv_;
  bool released_ = false;
  std::vector<std::string> got_;
  std::vector<std::pair<int, std::size_t>> closes_;
};

// Reads that fill their room keep their frames back until the pipe is empty; neither a
// pause of the peer nor the end of the stream (the peer closing, a damaged header) may
// keep them there or lose them, nor a delegate that declines some of them. The last frame is large,
// so its read ends where it does, fills its room and is kept back (and so does the one before it).
TEST(Piper, FramesKeptBackFromFullReadsComeOutBeforeTheClose) {
  std::vector<std::string> sent;
  std::string stream;
  // Frames 2, 7 and 12 have 300 bytes and the other thirteen 65536 + i, so small frames sit
  // between large ones; with headers the stream is 853,095 bytes.
  for (std::size_t i = 0; i < 16; ++i) {
    std::string payload(i % 5 == 2 ? 300 : 65536 + i, static_cast<char>('a' + i));
    payload[0] = static_cast<char>('0' + i % 10);
    sent.push_back(payload);
    stream += uvcomms::encodeFrame(payload);
  }
  std::string badCheck = uvcomms::encodeFrame("zz");
  badCheck[4] ^= 0x01;
  struct Case {
    const char* name;
    std::string tail;
    bool waitBeforeClosing;  // until every frame has come
    int status;
    std::size_t declineFrom = SIZE_MAX;
  };
  const Case cases[] = {
      {"the peer pauses, then closes", "", true, 0},
      {"the peer closes", "", false, 0},
      {"a damaged header follows", badCheck, false, UV_ECONNABORTED},
      {"the delegate declines the last two, the peer pauses", "", true, 0, sent.size() - 2}};
  for (const Case& k : cases) {
    hubtest::PipeFolder folder;
    // No Companion is used here, so the namespace folder has to be made before bind can create the
    // socket in it.
    ASSERT_FALSE(uvcomms::preparePipeNamespace(kNs));
    const std::string path = uvcomms::pipePath(kNs, "tray.socket");
    const std::string endpoint = uvcomms::pipeEndpoint(path);
    const int server = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Strictly less, so that the terminating zero copied below still fits.
    ASSERT_LT(endpoint.size(), sizeof(address.sun_path));
    std::memcpy(address.sun_path, endpoint.c_str(), endpoint.size() + 1);
    ASSERT_EQ(::bind(server, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    // Listening starts before the thread and the connect, so the connect does not depend on when
    // accept is reached.
    ASSERT_EQ(::listen(server, 1), 0);
    GatedTaker taker(k.declineFrom);
    // A plain blocking peer: writes everything, then closes its end.
    std::thread peer([&] {
      const int c = ::accept(server, nullptr, nullptr);
      if (c < 0) return;
      // 8 MiB is asked for, against a stream of about 853 KB, so that the peer can write it all
      // while the delegate holds back the reads.
      const int room = 8 << 20;
      ::setsockopt(c, SOL_SOCKET, SO_SNDBUF, &room, sizeof(room));
      const std::string bytes = stream + k.tail;
      for (std::size_t at = 0; at < bytes.size();) {
        const ssize_t n = ::write(c, bytes.data() + at, bytes.size() - at);
        if (n <= 0) break;
        at += static_cast<std::size_t>(n);
      }
      taker.release();
      // With the pipe still open, the frames cannot be brought out by the close, so they have to
      // come once the reads find the pipe empty.
      if (k.waitBeforeClosing) taker.waitCount(sent.size());
      ::close(c);
    });
    {
      uvcomms::Piper piper(taker, quick());
      auto [e, id] = piper.connect(path);
      // A joinable thread must not be destroyed, and FAIL returns from the test, so the peer is
      // let out of accept and joined first.
      if (e) {
        ::shutdown(server, SHUT_RDWR);  // the peer stops waiting
        peer.join();
        ::close(server);
        FAIL() << k.name << ": " << e.message();
      }
      EXPECT_TRUE(taker.waitClosed()) << k.name;
      EXPECT_TRUE(taker.got() == sent) << k.name << ": every frame, whole and in order";
      EXPECT_EQ(taker.closes(), (std::vector<std::pair<int, std::size_t>>{{k.status, sent.size()}}))
          << k.name << ": the close after the frames";
    }
    peer.join();
    ::close(server);
  }
}

TEST(Piper, PeerClosingAndPiperTeardownAreReported) {
  hubtest::PipeFolder folder;
  Companion companion;
  ASSERT_FALSE(companion.open(Pipe::Tray));
  Recorder r;
  {
    // The inner scope destroys the Piper while its second connection is open, and the record is
    // read after that.
    uvcomms::Piper piper(r, quick());
    ASSERT_EQ(connectTo(piper, companion, Pipe::Tray), 1);
    companion.dropClients(Pipe::Tray);
    ASSERT_TRUE(r.waitFor("closed:1:0")) << "end of file is a normal close";

    auto [e2, id2] = piper.connect(uvcomms::pipePath(kNs, "tray.socket"));
    ASSERT_FALSE(e2);
    EXPECT_EQ(id2, 2);
  }
  auto ev = r.events();
  ASSERT_GE(ev.size(), 2u);
  EXPECT_EQ(ev[ev.size() - 2], "closed:2:0");
  EXPECT_EQ(ev.back(), "stopped");
}

TEST(Piper, RefusesAPeerOfAnotherUser) {
  hubtest::PipeFolder folder;
  Companion companion;
  ASSERT_FALSE(companion.open(Pipe::Tray));
  Recorder r;
  auto settings = quick(2);
  // The server runs as the test's own user, so expecting the next user id makes the check fail
  // without a second account.
  settings.peerUser = std::to_string(::geteuid() + 1);
  uvcomms::Piper piper(r, settings);
  auto [e, id] = piper.connect(uvcomms::pipePath(kNs, "tray.socket"));
  EXPECT_EQ(e, uvcomms::makeUvError(UV_EACCES));
  EXPECT_EQ(id, 0);
  EXPECT_EQ(r.count("closed:"), 0u) << "a refused pipe was never registered";
}

TEST(Piper, ListensAndAccepts) {
  hubtest::PipeFolder folder;
  ASSERT_FALSE(uvcomms::preparePipeNamespace(kNs));
  Recorder server, client;
  uvcomms::Piper s(server, quick()), c(client, quick());
  // Listeners and connections draw their ids from one counter, so the first accepted client gets
  // lid + 1.
  auto [le, lid] = s.listen(uvcomms::pipePath(kNs, "tray.socket"));
  ASSERT_FALSE(le);
  auto [ce, cid] = c.connect(uvcomms::pipePath(kNs, "tray.socket"));
  ASSERT_FALSE(ce);
  ASSERT_TRUE(server.waitFor("new:" + std::to_string(lid) + ":" + std::to_string(lid + 1)));
  EXPECT_FALSE(c.write(cid, "hello").get());
  ASSERT_TRUE(server.waitFor("msg:" + std::to_string(lid + 1) + ":hello"));
  EXPECT_FALSE(s.close(lid + 1).get());
  ASSERT_TRUE(client.waitFor("closed:" + std::to_string(cid) + ":0"));
}

TEST(Piper, NamesTooLongForALocalSocketAreRefusedNotTruncated) {
  hubtest::PipeFolder folder;
  ASSERT_FALSE(uvcomms::preparePipeNamespace(kNs));
  // The 207 characters of the socket name alone are more than sun_path holds (108 bytes on Linux),
  // so a cut name would stand for a different path.
  const std::string name = uvcomms::pipePath(kNs, std::string(200, 'x') + ".socket");
  EXPECT_EQ(uvcomms::pipeEndpoint(name), "");
  Recorder server, client;
  uvcomms::Piper s(server, quick()), c(client, quick(1));
  auto [le, lid] = s.listen(name);
  EXPECT_EQ(le, uvcomms::makeUvError(UV_ENAMETOOLONG));
  EXPECT_EQ(lid, 0);
  auto [ce, cid] = c.connect(name);
  EXPECT_EQ(ce, uvcomms::makeUvError(UV_ENAMETOOLONG));
  EXPECT_EQ(cid, 0);
}

TEST(PipeNames, PeerOfAConnectedPipeIsTheCurrentUser) {
  int fds[2];
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
  EXPECT_EQ(uvcomms::pipePeerUser(fds[0]), std::to_string(::geteuid()));
  EXPECT_EQ(uvcomms::currentUser(), std::to_string(::geteuid()));
  ::close(fds[0]);
  ::close(fds[1]);
  EXPECT_EQ(uvcomms::pipePeerUser(fds[0]), "") << "a closed descriptor has no peer";
}

TEST(NamedEvent, SignalWakesTheWaiterAndStopEndsTheWait) {
  hubtest::PipeFolder folder;
  auto stop = std::make_shared<uvcomms::StopEvent>();
  std::promise<int> result;
  auto waiter = uvcomms::waitForNamedEvent(uvcomms::eventName(kNs, "tray.socket"), stop,
                                           [&](int r) { result.set_value(r); });
  Companion companion;
  // Works whether or not the waiter has begun to wait, since a signal is kept until it is taken.
  ASSERT_FALSE(companion.signal(Pipe::Tray));
  auto f = result.get_future();
  ASSERT_EQ(f.wait_for(hubtest::kLongWait), std::future_status::ready);
  EXPECT_EQ(f.get(), 0);
  waiter.join();

  // A signal given before anybody waits is kept, and the wait takes it.
  ASSERT_FALSE(companion.signal(Pipe::Ui));
  // Opens the event that is there already, with its signal; the two FALSE arguments ask for
  // auto-reset and not signalled. Auto-reset is why the first wait below succeeds and the second
  // times out.
  HANDLE ui = CreateEventA(nullptr, FALSE, FALSE, uvcomms::eventName(kNs, "ui.socket").c_str());
  ASSERT_NE(ui, nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS)) << "the companion holds it";
  EXPECT_EQ(WaitForSingleObject(ui, 0), static_cast<DWORD>(WAIT_OBJECT_0));
  EXPECT_EQ(WaitForSingleObject(ui, 0), static_cast<DWORD>(WAIT_TIMEOUT));
  CloseHandle(ui);

  std::promise<int> stopped;
  // The same stop event, not raised so far. The first wait used up the tray signal, otherwise this
  // one would end with 0 instead of being cancelled.
  auto waiter2 = uvcomms::waitForNamedEvent(uvcomms::eventName(kNs, "tray.socket"), stop,
                                            [&](int r) { stopped.set_value(r); });
  stop->raise();
  EXPECT_EQ(stopped.get_future().get(), uvcomms::kWaitCancelled);
  waiter2.join();

  // A name that something other than an event holds: the Windows error reaches the callback.
  std::filesystem::remove(qxwin::pipes::namedObjectDir() / "com.qx.core-x.event");
  { std::ofstream(qxwin::pipes::namedObjectDir() / "com.qx.core-x.event") << "x"; }
  std::promise<int> failed;
  // Takes a StopEvent of its own, because stop is raised by now and could end the wait as
  // cancelled.
  auto waiter3 = uvcomms::waitForNamedEvent("com.qx.core-x", std::make_shared<uvcomms::StopEvent>(),
                                            [&](int r) { failed.set_value(r); });
  EXPECT_EQ(failed.get_future().get(), ERROR_INVALID_HANDLE);
  waiter3.join();
}
