// The link to the companion application as the core plug-in runs it: the connection
// thread with both connections, routing of outgoing messages, handlers of incoming
// messages and connection changes, reconnection and shut-down, against the companion
// stand-in. The test thread plays the host's main thread.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "Companion.h"
#include "ManualLinkClock.h"
#include "TestSupport.h"
#include "envoy/Connector.h"
#include "envoy/Log.h"
#include "envoy/Registry.h"
#include "envoy/Routing.h"
#include "envoy/TaskQueue.h"
#include "plugin_base/Envoy.h"
#include "pluginbase/MessageWindow.h"
#include "qxwin/pipe_namespace.h"
#include "uvcomms/Frame.h"

using namespace std::chrono_literals;
using qxcompanion::Companion;
using qxcompanion::Pipe;

namespace {

// What the handlers saw (main thread only).
std::vector<std::string> gCalls;

int handlerA(const char* source, const char* message) {
  gCalls.push_back(std::string("A:") + source + ":" + message);
  return 0;
}
int handlerB(const char* source, const char* message) {
  gCalls.push_back(std::string("B:") + source + ":" + message);
  return 0;
}
int onConnect() {
  gCalls.push_back("connect");
  return 0;
}
int onDisconnect(const char* reason) {
  gCalls.push_back(std::string("disconnect:") + reason);
  return 0;
}

std::size_t countCalls(const std::string& call) {
  return std::count(gCalls.begin(), gCalls.end(), call);
}

// The host's message loop, once: dispatches what waits in this thread's queue.
std::size_t pumpMessages() {
  std::size_t n = 0;
  MSG msg{};
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    DispatchMessageW(&msg);
    ++n;
  }
  return n;
}

std::size_t threadCount() {
  std::size_t n = 0;
  for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator("/proc/self/task")) ++n;
  return n;
}

std::string trayMessage(const std::string& body) {
  return "{\"body\":" + body + ",\"header\":{\"recipient\":\"tray\"}}";
}
std::string uiMessage(const std::string& body) {
  return "{\"body\":" + body + ",\"header\":{\"recipient\":\"ui\"}}";
}
const std::string kLaunch =
    "{\"body\":{\"command\":\"uilaunch\"},\"header\":{\"recipient\":\"tray\"}}";

class Link : public ::testing::Test {
 protected:
  void SetUp() override {
    gCalls.clear();
    envoy::message_relay::createRegistry();
    envoy::message_relay::addMessageHandler(&handlerA);
    envoy::message_relay::addMessageHandler(&handlerB);
    envoy::message_relay::addConnectHandler(&onConnect);
    envoy::message_relay::addDisconnectHandler(&onDisconnect);
    hublog::setObserver([this](bool error, std::string_view text) {
      std::lock_guard lock(logMutex_);
      log_.push_back(std::string(error ? "E:" : "O:") + std::string(text));
    });
    settings_.connect.attempts = 3;
    settings_.connect.delay = 5ms;
  }

  void TearDown() override {
    stop();
    hublog::setObserver(nullptr);
    for (const void* f :
         {reinterpret_cast<const void*>(&handlerA), reinterpret_cast<const void*>(&handlerB),
          reinterpret_cast<const void*>(&onConnect), reinterpret_cast<const void*>(&onDisconnect)})
      envoy::message_relay::removeHandler(f);
    pumpMessages();
  }

  void start() {
    ctx_ = std::make_shared<envoy::connector::context>(window_, settings_);
    ctx_->thread = envoy::connector::run_background_connection_loop(ctx_);
    ASSERT_TRUE(pumpUntil([&] { return ctx_->connections() != nullptr; }));
  }

  // Both pipes of the companion open, the link started and connected to both, the calls
  // so far forgotten.
  void startLinkedTo(Companion& companion) {
    ASSERT_FALSE(companion.open(Pipe::Tray));
    ASSERT_FALSE(companion.open(Pipe::Ui));
    start();
    // The tray's connect call comes in a later pass than the connection itself.
    ASSERT_TRUE(pumpUntil([&] { return countCalls("connect") == 1 && uiUp(); }));
    ASSERT_TRUE(companion.waitClients(Pipe::Tray, 1));
    ASSERT_TRUE(companion.waitClients(Pipe::Ui, 1));
    gCalls.clear();
  }

  void stop() {
    if (!ctx_) return;
    envoy::connector::stop(*ctx_);
    ctx_.reset();
  }

  // Runs the main thread's work until the condition holds.
  bool pumpUntil(const std::function<bool()>& cond,
                 std::chrono::milliseconds timeout = hubtest::kLongWait) {
    auto end = std::chrono::steady_clock::now() + timeout;
    for (;;) {
      pumpMessages();
      if (cond()) return true;
      if (std::chrono::steady_clock::now() > end) return false;
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
  }

  // Pumps for a while, for checks that something does not happen.
  void pumpFor(std::chrono::milliseconds span) {
    pumpUntil([] { return false; }, span);
  }

  bool logged(const std::string& line) {
    std::lock_guard lock(logMutex_);
    return std::find(log_.begin(), log_.end(), line) != log_.end();
  }
  std::size_t loggedCount(const std::string& line) {
    std::lock_guard lock(logMutex_);
    return std::count(log_.begin(), log_.end(), line);
  }

  HostErr route(const std::string& text) {
    auto request = std::make_unique<envoy::detail::SendRequestImpl>(
        nlohmann::json::parse(text),
        envoy::detail::promisingCallback(std::promise<std::error_code>()));
    return envoy::routeRequest(std::move(request), *ctx_).code();
  }

  bool trayUp() { return ctx_->connections()->tray->isConnected(); }
  bool uiUp() { return ctx_->connections()->ui->isConnected(); }

  hubtest::PipeFolder folder_;
  pluginbase::MessageWindow window_;
  envoy::LinkSettings settings_;
  std::shared_ptr<envoy::connector::context> ctx_;
  std::mutex logMutex_;
  std::vector<std::string> log_;
};

}  // namespace

TEST_F(Link, CompanionDownFirstThenUpConnectsOnItsSignal) {
  start();
  const std::string trayFailed =
      "E:[tray.socket] Failed to connect, waiting for an opportunity...\n";
  const std::string uiFailed = "E:[ui.socket] Failed to connect, waiting for an opportunity...\n";
  ASSERT_TRUE(pumpUntil([&] { return logged(trayFailed) && logged(uiFailed); }));
  EXPECT_FALSE(trayUp());
  EXPECT_EQ(route(uiMessage("1")), hosterr::kNoConnection) << "ui message with the tray down";
  EXPECT_EQ(route(trayMessage("2")), hosterr::kNoConnection)
      << "a tray message the tray cannot take is not reported as sent";

  Companion companion(hubtest::keepingFrames());
  ASSERT_FALSE(companion.open(Pipe::Tray));
  ASSERT_FALSE(companion.open(Pipe::Ui));
  // Nothing retries on its own: the connections wait for the companion's events.
  pumpFor(100ms);
  EXPECT_EQ(companion.accepted(Pipe::Tray), 0u);
  EXPECT_EQ(loggedCount(trayFailed), 1u);

  ASSERT_FALSE(companion.signal(Pipe::Tray));
  ASSERT_FALSE(companion.signal(Pipe::Ui));
  ASSERT_TRUE(pumpUntil([&] { return countCalls("connect") == 1 && uiUp(); }));
  EXPECT_TRUE(trayUp());
  pumpFor(50ms);
  EXPECT_EQ(countCalls("connect"), 1u) << "the ui pipe does not call connect handlers";
  EXPECT_TRUE(companion.frames(Pipe::Tray).empty()) << "nothing was queued for the tray";
  EXPECT_TRUE(companion.frames(Pipe::Ui).empty()) << "the refused ui message was dropped";
}

TEST_F(Link, UiMessagesWaitForTheUiAndArriveInOrder) {
  Companion companion(hubtest::keepingFrames());
  ASSERT_FALSE(companion.open(Pipe::Tray));
  start();
  ASSERT_TRUE(pumpUntil([&] { return countCalls("connect") == 1; }));

  EXPECT_EQ(route("{\"header\":{\"recipient\":\"ui\"},\"body\":{\"n\":1}}"), hosterr::kPending);
  EXPECT_EQ(route(uiMessage("{\"n\":2}")), hosterr::kPending);
  EXPECT_EQ(route("{\"header\":{\"recipient\":\"UI\"},\"body\":3}"), 0)
      << "recipients are case-sensitive";
  ASSERT_TRUE(pumpUntil([&] { return companion.frames(Pipe::Tray).size() >= 5; }));
  EXPECT_EQ(companion.frames(Pipe::Tray),
            (std::vector<std::string>{uiMessage("{\"n\":1}"), kLaunch, uiMessage("{\"n\":2}"),
                                      kLaunch, "{\"body\":3,\"header\":{\"recipient\":\"UI\"}}"}));

  ASSERT_FALSE(companion.open(Pipe::Ui));
  ASSERT_FALSE(companion.signal(Pipe::Ui));
  ASSERT_TRUE(pumpUntil([&] { return companion.frames(Pipe::Ui).size() >= 2; }));
  EXPECT_EQ(companion.frames(Pipe::Ui),
            (std::vector<std::string>{uiMessage("{\"n\":1}"), uiMessage("{\"n\":2}")}));
  ASSERT_TRUE(pumpUntil([&] { return logged("O:Sent pending UI messages.\n"); }));

  // With both pipes up a ui message goes to both at once.
  EXPECT_EQ(route(uiMessage("4")), 0);
  ASSERT_TRUE(pumpUntil([&] { return companion.frames(Pipe::Ui).size() >= 3; }));
  ASSERT_TRUE(pumpUntil([&] { return companion.frames(Pipe::Tray).size() >= 6; }));
  EXPECT_EQ(companion.frames(Pipe::Tray).back(), uiMessage("4"));
}

TEST_F(Link, IncomingFramesReachEveryHandlerWhateverTheirSplit) {
  Companion companion;
  ASSERT_NO_FATAL_FAILURE(startLinkedTo(companion));

  companion.sendRaw(Pipe::Tray,
                    uvcomms::encodeFrame("{\"a\":1}") + uvcomms::encodeFrame("{\"b\":2}"));
  ASSERT_TRUE(pumpUntil([&] { return gCalls.size() == 4; }));
  companion.sendRaw(Pipe::Ui, uvcomms::encodeFrame("{\"split\":true}"), 1, 1ms);
  ASSERT_TRUE(pumpUntil([&] { return gCalls.size() == 6; }));
  EXPECT_EQ(gCalls, (std::vector<std::string>{
                        "B:envoy_module:{\"a\":1}", "A:envoy_module:{\"a\":1}",
                        "B:envoy_module:{\"b\":2}", "A:envoy_module:{\"b\":2}",
                        "B:envoy_module:{\"split\":true}", "A:envoy_module:{\"split\":true}"}));
}

// A frame nested past the link's depth limit (about 100 KB, 50,000 levels) is refused on
// either pipe with an error line before any handler sees it, and the link goes on.
TEST_F(Link, DeeplyNestedFramesAreRefusedAndTheLinkGoesOn) {
  Companion companion;
  ASSERT_NO_FATAL_FAILURE(startLinkedTo(companion));
  const std::string deep = trayMessage(std::string(50000, '[') + std::string(50000, ']'));
  // At the limit itself a frame still passes.
  const std::string atLimit = "{\"a\":" + std::string(envoy::kMaxJsonDepth - 1, '[') +
                              std::string(envoy::kMaxJsonDepth - 1, ']') + "}";
  for (Pipe pipe : {Pipe::Tray, Pipe::Ui}) {
    companion.sendRaw(pipe, uvcomms::encodeFrame(deep) + uvcomms::encodeFrame("{\"after\":1}"));
    ASSERT_TRUE(pumpUntil([&] { return gCalls.size() == 2; }));
    EXPECT_EQ(gCalls, (std::vector<std::string>{"B:envoy_module:{\"after\":1}",
                                                "A:envoy_module:{\"after\":1}"}));
    gCalls.clear();
    companion.sendRaw(pipe, uvcomms::encodeFrame(atLimit));
    ASSERT_TRUE(pumpUntil([&] { return gCalls.size() == 2; }));
    gCalls.clear();
  }
  const std::string refused = "E:Refused an incoming message nested deeper than 256 levels (" +
                              std::to_string(deep.size()) + " bytes)\n";
  EXPECT_EQ(loggedCount(refused), 2u);
  EXPECT_TRUE(trayUp());
  EXPECT_TRUE(uiUp());
  EXPECT_EQ(countCalls("disconnect:closed"), 0u);
}

// A pipe folder that others may open is refused: no link through it, one error line; once
// it is private again the link is made.
TEST_F(Link, APipeFolderOpenToOthersIsRefusedUntilMended) {
  const std::filesystem::path dir = folder_.path() / settings_.ns;
  Companion companion;
  ASSERT_FALSE(companion.open(Pipe::Tray));
  ASSERT_FALSE(companion.open(Pipe::Ui));
  ASSERT_EQ(::chmod(dir.c_str(), 0777), 0);  // opened to others after the companion listens
  ctx_ = std::make_shared<envoy::connector::context>(window_, settings_);
  ctx_->thread = envoy::connector::run_background_connection_loop(ctx_);
  // The refusal is logged once the loop has looked at the folder (later on a loaded
  // machine); it then stays refused, and says so only once.
  ASSERT_TRUE(pumpUntil([&] {
    return loggedCount("E:Cannot prepare the pipe folder, no link made: Permission denied\n") > 0;
  }));
  pumpFor(300ms);
  EXPECT_EQ(ctx_->connections(), nullptr);
  EXPECT_EQ(companion.accepted(Pipe::Tray), 0u);
  EXPECT_EQ(companion.accepted(Pipe::Ui), 0u);
  EXPECT_EQ(countCalls("connect"), 0u);
  EXPECT_EQ(loggedCount("E:Cannot prepare the pipe folder, no link made: Permission denied\n"), 1u);

  ASSERT_EQ(::chmod(dir.c_str(), 0700), 0);
  ASSERT_TRUE(pumpUntil([&] { return countCalls("connect") == 1 && uiUp(); }));
  EXPECT_TRUE(logged("O:The pipe folder is private again.\n"));
}

TEST_F(Link, DamagedStreamAndClosedTrayReconnect) {
  Companion companion(hubtest::keepingFrames());
  ASSERT_FALSE(companion.open(Pipe::Tray));
  start();
  ASSERT_TRUE(pumpUntil([&] { return countCalls("connect") == 1; }));
  ASSERT_TRUE(companion.waitClients(Pipe::Tray, 1));

  // A frame, then a header with a bad check word, then a frame that must not arrive.
  std::string bad = uvcomms::encodeFrame("{}");
  bad[4] ^= 0x20;
  companion.sendRaw(Pipe::Tray, uvcomms::encodeFrame("{\"first\":1}") + bad +
                                    uvcomms::encodeFrame("{\"late\":1}"));
  ASSERT_TRUE(
      pumpUntil([&] { return countCalls("disconnect:") == 1 && countCalls("connect") == 2; }));
  EXPECT_EQ(countCalls("A:envoy_module:{\"first\":1}"), 1u);
  EXPECT_EQ(countCalls("A:envoy_module:{\"late\":1}"), 0u);
  EXPECT_TRUE(logged("O:Disconnected. Waiting for re-connect...\n"));

  // The companion closes the tray pipe: one disconnect, then a reconnect.
  ASSERT_TRUE(companion.waitAccepted(Pipe::Tray, 2));
  ASSERT_TRUE(companion.waitClients(Pipe::Tray, 1)) << "the damaged connection is gone";
  companion.dropClients(Pipe::Tray);
  ASSERT_TRUE(
      pumpUntil([&] { return countCalls("disconnect:") == 2 && countCalls("connect") == 3; }));
  EXPECT_EQ(route(trayMessage("\"after\"")), 0);
  ASSERT_TRUE(pumpUntil([&] { return companion.frames(Pipe::Tray).size() >= 1; }));
  EXPECT_EQ(companion.frames(Pipe::Tray).back(), trayMessage("\"after\""));
}

// A peer that only ever sends damage: each reconnect waits longer than the one before,
// and the failing state is logged once, not per reconnect.
TEST_F(Link, ALinkThatKeepsFailingBacksOff) {
  Companion companion;
  ASSERT_FALSE(companion.open(Pipe::Tray));
  start();
  ASSERT_TRUE(pumpUntil([&] { return countCalls("connect") == 1; }));
  std::string bad = uvcomms::encodeFrame("{}");
  bad[4] ^= 0x20;
  for (size_t round = 1; round <= 3; ++round) {
    ASSERT_TRUE(companion.waitAccepted(Pipe::Tray, round));
    ASSERT_TRUE(companion.waitClients(Pipe::Tray, 1));
    companion.sendRaw(Pipe::Tray, bad);
    ASSERT_TRUE(pumpUntil([&] { return countCalls("connect") == round + 1; })) << round;
  }
  EXPECT_EQ(
      loggedCount("E:[tray.socket] The link keeps failing (software caused connection abort): "
                  "reconnecting after 100 ms, doubling up to 5000 ms.\n"),
      1u);
}

// The back-off on a clock the test moves, on either pipe: a peer that answers every
// connection with a damaged header makes the link wait 100 ms, then twice as long each
// time, never longer than 5 s; and each wait ends on the clock, not before.
namespace {

// The waits of a link that failed `count` times in a row, in closed form.
std::vector<std::chrono::milliseconds> failingWaits(std::size_t count) {
  std::vector<std::chrono::milliseconds> waits;
  long long ms = 100;
  for (std::size_t i = 0; i < count; ++i, ms *= 2)
    waits.push_back(std::chrono::milliseconds(std::min(ms, 5000LL)));
  return waits;
}

std::string damagedHeader() {
  std::string bad = uvcomms::encodeFrame("{}");
  bad[4] ^= 0x20;
  return bad;
}

const struct {
  Pipe pipe;
  const char* socket;
} kPipes[] = {{Pipe::Tray, "tray.socket"}, {Pipe::Ui, "ui.socket"}};

}  // namespace

class LinkOnTestClock : public Link {
 protected:
  // A fresh clock and log, and the link started against `companion` with `pipe` open only.
  void startOnFreshClock(Companion& companion, Pipe pipe) {
    clock_ = std::make_shared<hubtest::ManualLinkClock>();
    settings_.clock = clock_;
    {
      std::lock_guard lock(logMutex_);
      log_.clear();
    }
    ASSERT_FALSE(companion.open(pipe));
    start();
  }

  // The pipe's connection number `accepted` is up; the companion damages it and the link
  // asks for the wait `expected`, then tries again once the clock has moved that far.
  void failAndWait(Companion& companion, Pipe pipe, std::size_t accepted,
                   std::chrono::milliseconds expected) {
    const std::size_t asked = clock_->waits().size();
    ASSERT_TRUE(companion.waitAccepted(pipe, accepted));
    ASSERT_TRUE(companion.waitClients(pipe, 1));
    companion.sendRaw(pipe, damagedHeader());
    ASSERT_TRUE(pumpUntil([&] { return clock_->waiting() == 1; }));
    ASSERT_EQ(clock_->waits().size(), asked + 1);
    EXPECT_EQ(clock_->waits().back(), expected);
    clock_->advance(expected - 1ms);
    pumpFor(30ms);
    EXPECT_EQ(companion.accepted(pipe), accepted) << "tried again before its time";
    EXPECT_EQ(clock_->waiting(), 1u);
    clock_->advance(1ms);
    ASSERT_TRUE(companion.waitAccepted(pipe, accepted + 1));
  }

  std::shared_ptr<hubtest::ManualLinkClock> clock_;
};

TEST_F(LinkOnTestClock, ALinkThatKeepsFailingWaitsLongerUpToFiveSeconds) {
  // Past the doubling that would first exceed the cap (6.4 s), and once more at the cap.
  const std::vector<std::chrono::milliseconds> expected = failingWaits(8);
  for (const auto& p : kPipes) {
    SCOPED_TRACE(p.socket);
    Companion companion;
    startOnFreshClock(companion, p.pipe);
    for (std::size_t i = 0; i < expected.size(); ++i) {
      SCOPED_TRACE(i);
      failAndWait(companion, p.pipe, i + 1, expected[i]);
      if (HasFatalFailure()) return;  // the later rounds would only wait out their timeouts
    }
    EXPECT_EQ(clock_->waits(), expected);
    stop();
  }
}

// A link that worked (closed in order, or carried a whole frame before it broke) tries again
// at once, whatever it waited before; a later failure starts the back-off from its first
// step again.
TEST_F(LinkOnTestClock, ALinkThatWorkedAndDroppedTriesAgainAtOnce) {
  const struct {
    const char* name;
    std::function<void(Companion&, Pipe)> drop;
  } drops[] = {
      {"closed in order", [](Companion& c, Pipe p) { c.dropClients(p); }},
      {"a frame, then damage",
       [](Companion& c, Pipe p) { c.sendRaw(p, uvcomms::encodeFrame("{}") + damagedHeader()); }},
  };
  for (const auto& p : kPipes)
    for (const auto& d : drops) {
      SCOPED_TRACE(std::string(p.socket) + ", " + d.name);
      Companion companion;
      startOnFreshClock(companion, p.pipe);
      const std::vector<std::chrono::milliseconds> failing = failingWaits(3);
      for (std::size_t i = 0; i < failing.size(); ++i)
        failAndWait(companion, p.pipe, i + 1, failing[i]);
      if (HasFatalFailure()) return;

      const std::size_t accepted = failing.size() + 1;
      ASSERT_TRUE(companion.waitAccepted(p.pipe, accepted));
      ASSERT_TRUE(companion.waitClients(p.pipe, 1));
      d.drop(companion, p.pipe);
      ASSERT_TRUE(pumpUntil(
          [&] { return companion.accepted(p.pipe) > accepted || clock_->waiting() > 0; }));
      ASSERT_EQ(companion.accepted(p.pipe), accepted + 1);
      EXPECT_EQ(clock_->waits().size(), failing.size()) << "waited after a link that worked";
      EXPECT_TRUE(pumpUntil([&] {
        return logged(std::string("O:[") + p.socket +
                      "] The link works again: reconnecting at once.\n");
      }));

      failAndWait(companion, p.pipe, accepted + 1, failingWaits(1)[0]);
      stop();
    }
}

// Stopping the link in the middle of a back-off ends the wait then and there (the clock
// never reaches its end), and the stopped link never tries again.
TEST_F(LinkOnTestClock, StoppingDuringABackOffEndsTheWaitAndTriesNoMore) {
  Companion companion;
  startOnFreshClock(companion, Pipe::Tray);
  ASSERT_TRUE(companion.waitAccepted(Pipe::Tray, 1));
  ASSERT_TRUE(companion.waitClients(Pipe::Tray, 1));
  companion.sendRaw(Pipe::Tray, damagedHeader());
  ASSERT_TRUE(pumpUntil([&] { return clock_->waiting() == 1; }));
  stop();
  EXPECT_EQ(clock_->waiting(), 0u);
  clock_->advance(1min);
  pumpFor(30ms);
  EXPECT_EQ(companion.accepted(Pipe::Tray), 1u);
  EXPECT_EQ(clock_->waits().size(), 1u);
}

TEST_F(Link, UiClosingCallsNoHandlerAndQueuesAgain) {
  Companion companion(hubtest::keepingFrames());
  ASSERT_FALSE(companion.open(Pipe::Tray));
  ASSERT_FALSE(companion.open(Pipe::Ui));
  start();
  ASSERT_TRUE(pumpUntil([&] { return trayUp() && uiUp(); }));
  ASSERT_TRUE(companion.waitClients(Pipe::Ui, 1));
  companion.close(Pipe::Ui);
  ASSERT_TRUE(pumpUntil(
      [&] { return logged("E:[ui.socket] Failed to connect, waiting for an opportunity...\n"); }));
  EXPECT_EQ(countCalls("disconnect:"), 0u);
  EXPECT_EQ(route(uiMessage("\"again\"")), hosterr::kPending);
  ASSERT_FALSE(companion.open(Pipe::Ui));
  ASSERT_FALSE(companion.signal(Pipe::Ui));
  ASSERT_TRUE(pumpUntil([&] { return companion.frames(Pipe::Ui).size() >= 1; }));
  EXPECT_EQ(companion.frames(Pipe::Ui)[0], uiMessage("\"again\""));
}

TEST_F(Link, ACompanionThatStopsReadingNeverBlocksTheMainThread) {
  Companion companion(hubtest::keepingFrames());
  ASSERT_FALSE(companion.open(Pipe::Tray));
  start();
  ASSERT_TRUE(pumpUntil([&] { return countCalls("connect") == 1; }));
  ASSERT_TRUE(companion.waitClients(Pipe::Tray, 1));
  companion.setReading(Pipe::Tray, false);

  // Far more than the socket buffers hold: with a blocking send this loop never ends.
  const std::string body = "\"" + std::string(1 << 20, 'x') + "\"";
  auto begin = std::chrono::steady_clock::now();
  for (int i = 0; i < 24; ++i) ASSERT_EQ(route(trayMessage(body)), 0);
  EXPECT_LT(std::chrono::steady_clock::now() - begin, 20s);

  companion.setReading(Pipe::Tray, true);
  ASSERT_TRUE(pumpUntil([&] { return companion.frames(Pipe::Tray).size() >= 24; }, 60s));
  EXPECT_EQ(companion.frames(Pipe::Tray)[23], trayMessage(body));
}

TEST_F(Link, ShutdownWithTheCompanionAbsentIsPromptAndLeavesNoThread) {
  const std::size_t before = threadCount();
  settings_.connect = {};  // the real attempt series: ten attempts, 50 ms apart
  start();
  auto begin = std::chrono::steady_clock::now();
  stop();
  EXPECT_LT(std::chrono::steady_clock::now() - begin, 10s);
  EXPECT_TRUE(hubtest::eventually([&] { return threadCount() == before; }))
      << threadCount() << " threads, " << before << " before";

  // Also once the connections wait for the companion's events.
  settings_.connect.attempts = 2;
  settings_.connect.delay = 1ms;
  start();
  ASSERT_TRUE(pumpUntil([&] {
    return loggedCount("E:[ui.socket] Failed to connect, waiting for an opportunity...\n") == 1;
  }));
  stop();
  EXPECT_TRUE(hubtest::eventually([&] { return threadCount() == before; }));
}

TEST_F(Link, AFailedEventWaitRebuildsBothConnections) {
  // Something that is not an event (a FIFO) stands where the tray's named event belongs.
  ASSERT_EQ(qxwin::pipes::namedObjectDir(), folder_.path() / "BaseNamedObjects");
  ASSERT_FALSE(qxwin::pipes::preparePrivateDir(qxwin::pipes::namedObjectDir()));
  const auto event = qxwin::pipes::namedObjectDir() / "com.qx.core-tray.socket.event";
  { std::ofstream(event) << "x"; }
  Companion companion;
  ASSERT_FALSE(companion.open(Pipe::Ui));
  start();
  ASSERT_TRUE(pumpUntil([&] {
    std::lock_guard lock(logMutex_);
    return std::any_of(log_.begin(), log_.end(),
                       [](auto& l) { return l.rfind("E:AWAIT ERROR: ", 0) == 0; });
  }));
  // Each new cycle connects the ui again.
  ASSERT_TRUE(companion.waitAccepted(Pipe::Ui, 2));
  std::filesystem::remove(event);
  ASSERT_FALSE(companion.open(Pipe::Tray));
  ASSERT_FALSE(companion.signal(Pipe::Tray));
  ASSERT_TRUE(pumpUntil([&] {
    auto c = ctx_->connections();
    return c && c->tray->isConnected();
  }));
}

TEST(EnvoyClient, WrapsTheBodyAndMapsTheSuitesAnswer) {
  static std::string sent;
  static HostErr answer = 0;
  static EnvoyCommunicationSuite suite{};
  suite.Send = [](const char* text) {
    sent = text;
    return answer;
  };
  envoy::setEnvoySuite(&suite);
  struct Case {
    HostErr answer;
    std::error_code expected;
  };
  const Case cases[] = {
      {0, {}},
      {hosterr::kPending, {}},
      {hosterr::kNoConnection, std::make_error_code(std::errc::io_error)},
      {hosterr::kSuiteNotFound, std::make_error_code(std::errc::invalid_argument)}};
  for (const Case& c : cases) {
    answer = c.answer;
    auto f = envoy::send("tray", 7);
    ASSERT_EQ(f.wait_for(0s), std::future_status::ready);
    EXPECT_EQ(f.get(), c.expected) << c.answer;
    EXPECT_EQ(sent, "{\"body\":7,\"header\":{\"recipient\":\"tray\"}}");
  }
  envoy::sendToUi(nlohmann::json{{"z", "\xc3\xa9"}, {"a", nullptr}});
  EXPECT_EQ(sent, "{\"body\":{\"a\":null,\"z\":\"\xc3\xa9\"},\"header\":{\"recipient\":\"ui\"}}");
  EXPECT_THROW(envoy::send("tray", "\xff\xfe"), nlohmann::json::type_error) << "invalid UTF-8";

  // Without the suite (core plug-in missing) nothing is called.
  envoy::setEnvoySuite(nullptr);
  sent.clear();
  std::error_code seen;
  envoy::send("tray", 1, [&](std::error_code e) { seen = e; });
  EXPECT_EQ(seen, std::make_error_code(std::errc::io_error));
  EXPECT_TRUE(sent.empty());
}

TEST(Envelope, ParseEnvelopeAcceptsKnownRecipientsOnly) {
  struct Case {
    const char* text;
    const char* error;  // null: accepted
  };
  const Case cases[] = {
      {"{\"recipient\": 5}", nullptr},
      {"{\"header\": {\"recipient\": \"TRAY\"}}", nullptr},
      {"{\"header\": {\"recipient\": \"core\"}}", "Recipient not recognised"},
      {"{\"header\": {}}", "Invalid JSON, no recipient in header"},
      {"{\"header\": 3}", "Invalid JSON, no recipient in header"},
      {"{\"body\": {}}", "Invalid JSON, recipient missing."},
      {"[1]", "Invalid JSON, recipient missing."},
      {"abc", "Invalid JSON"},
  };
  for (const Case& c : cases) {
    if (!c.error) {
      EXPECT_NO_THROW(envoy::parseEnvelope(c.text)) << c.text;
      continue;
    }
    try {
      envoy::parseEnvelope(c.text);
      ADD_FAILURE() << c.text << " was accepted";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), c.error) << c.text;
    }
  }
  using nlohmann::json;
  EXPECT_TRUE(envoy::isAssetChangeMessage(json::parse("{\"body\": {\"type\": \"asset_change\"}}")));
  EXPECT_FALSE(envoy::isAssetChangeMessage(json::parse("{\"body\": {\"type\": \"reset\"}}")));
  EXPECT_FALSE(envoy::isAssetChangeMessage(json::parse("{\"body\": 1}")));
  EXPECT_FALSE(envoy::isAssetChangeMessage(json::parse("{\"recipient\": \"x\"}")));
  EXPECT_EQ(envoy::extractRecipient("nope").error().message, "Invalid json message = nope");
}

TEST(TaskQueue, BatchesRunInPostingOrder) {
  auto& q = envoy::TaskQueue::instance();
  std::vector<int> ran;
  envoy::ThreadId saved = q.thread();
  q.setThread(0);
  for (int i = 1; i <= 3; ++i)
    EXPECT_FALSE(envoy::postTask(envoy::rloop::makeTask([&ran, i] { ran.push_back(i); })));
  // A task that posts another: the second waits for the next batch.
  envoy::postTask(envoy::rloop::makeTask([&] {
    envoy::postTask(envoy::rloop::makeTask([&] { ran.push_back(5); }));
    ran.push_back(4);
  }));
  q.runBatch();
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3, 4}));
  q.runBatch();
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3, 4, 5}));
  q.setThread(saved);
}

TEST(MessageWindow, RunsCallbacksInOrderOnTheDrainingThreadOnly) {
  std::vector<int> ran;
  {
    pluginbase::MessageWindow window;
    std::thread([&] {
      for (int i = 1; i <= 3; ++i) window.post([&ran, i] { ran.push_back(i); });
    }).join();
    window.post([&] {
      ran.push_back(4);
      window.post([&] { ran.push_back(5); });  // runs in the same drain, after this one
    });
    window.post([] { throw std::runtime_error("callback failure"); });
    window.post([&] { ran.push_back(6); });
    EXPECT_TRUE(ran.empty()) << "nothing runs before the main thread takes its messages";
    // One WM_USER per callback; the first runs all of them, the others find the queue empty.
    MSG msg{};
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, static_cast<HWND>(window.window()));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER));
    DispatchMessageW(&msg);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3, 4, 6, 5}));
    EXPECT_EQ(pumpMessages(), 6u);
    EXPECT_EQ(ran.size(), 6u);
    // Other messages are answered 0.
    EXPECT_EQ(SendMessageW(static_cast<HWND>(window.window()), WM_APP, 1, 2), 0);
    window.post([&] { ran.push_back(7); });
    window.post([&] { ran.push_back(8); });
  }
  pumpMessages();
  EXPECT_EQ(ran.size(), 6u) << "a destroyed window runs nothing";
  // A second window uses the class the first one registered.
  pluginbase::MessageWindow again;
  again.post([&] { ran.push_back(9); });
  pumpMessages();
  EXPECT_EQ(ran.back(), 9);
}
