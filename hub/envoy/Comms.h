// The two client connections to the companion application (tray and ui): connecting
// with retries, waiting for the companion's named event, writing, handing received
// messages to the main thread, and reconnecting after a close.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "envoy/EnvelopeLook.h"
#include "envoy/LinkClock.h"
#include "plugin_base/Envoy.h"
#include "pluginbase/MessageWindow.h"
#include "uvcomms/Names.h"
#include "uvcomms/Piper.h"

namespace envoy {

inline constexpr const char* kPipeNamespace = "com.qx.core";

struct LinkSettings {
  std::string ns = kPipeNamespace;
  uvcomms::ConnectSettings connect;
  // Past `inboxHigh` bytes of received messages waiting for the main thread the
  // connection stops reading (the peer's writes wait in the pipe) until the main thread
  // has taken them down to `inboxLow`. Far above what a burst of the link brings: a main
  // thread that catches up after a pause must not wait for the reading to start again.
  std::size_t inboxHigh = 32u * 1024u * 1024u;
  std::size_t inboxLow = 16u * 1024u * 1024u;
  // How long one main-thread pass hands received messages to the handlers, at most
  // (CommsBase::kSliceMessages).
  std::chrono::microseconds sliceTime{250};
  // What the reconnect back-off waits on (CommsBase::reconnect).
  std::shared_ptr<LinkClock> clock = steadyLinkClock();
  // Defaults, with QX_HUB_CONNECT_ATTEMPTS and QX_HUB_CONNECT_DELAY_MS applied.
  static LinkSettings fromEnvironment();
};

// What the link lost once the companion application had been reached: messages the
// tray refused while its pipe was gone, writes that failed, ui messages still queued
// when their connection went. Shared by every connection the link builds.
struct LinkTally {
  std::atomic<bool> reached{false};
  std::atomic<std::uint64_t> undelivered{0};
};

// One thread that runs the connection's background tasks one after the other.
class SerialWorker {
 public:
  SerialWorker();
  ~SerialWorker();  // finishes the running task, drops the others, joins
  void post(std::move_only_function<void()> task);

 private:
  void run();
  std::mutex mutex_;
  std::condition_variable cv_;
  std::deque<std::move_only_function<void()>> tasks_;
  bool stop_ = false;
  std::thread thread_;
};

class CommsBase : public uvcomms::PiperDelegate, public std::enable_shared_from_this<CommsBase> {
 public:
  CommsBase(pluginbase::MessageWindow& window, LinkSettings settings,
            std::shared_ptr<LinkTally> tally = std::make_shared<LinkTally>());
  ~CommsBase() override;

  // Starts a series of connection attempts in the background.
  void tryConnect();
  // Starts a write (never waits for the pipe); false when there is no pipe. A failed
  // write is reported to the message handlers later, on the main thread, and counted
  // in the link's tally.
  bool send(std::string text);
  // The same, taking the text only when the write was started.
  bool sendText(std::string& text);
  // A message was refused for want of a pipe: lost, once the companion had been reached.
  void noteRefused();
  // An empty text, with the room of a written message where one is spare: a steady
  // stream of large messages then allocates (and faults in) no new memory per write.
  std::string takeBuffer();
  bool isConnected() const { return id_.load() != -1; }
  // Base: leaves text and request alone and answers false.
  virtual bool sendOrQueue(std::string&& text, std::unique_ptr<detail::SendRequest>& request);
  // Lets the writes already started finish (at most kFinishWrites), then stops the pipe
  // loop and returns once it has stopped; nothing reaches the connection afterwards.
  void close();
  static constexpr std::chrono::milliseconds kFinishWrites{2000};
  virtual std::string socketName() const = 0;
  // Stops everything (close without the log line); answers whether a pipe loop ran.
  bool stopLink();

  // PiperDelegate
  void onPiperStarted(uvcomms::Piper& piper) override { loopPiper_ = &piper; }
  void onPiperStopped() override;
  void onMessage(long long connection,
                 uvcomms::CollectorT<uvcomms::dt::ReadBuffer>& collector) override;
  std::size_t onFrames(long long connection, std::string& area,
                       std::span<const uvcomms::FrameSpan> frames) override;
  void onReadDone(long long connection) override;

  // Most messages that one main-thread pass hands to the handlers, and most bytes
  // (but always at least one message); the rest waits for the next pass. A pass also
  // ends once the handlers have had LinkSettings::sliceTime, as far as a look at the
  // clock after every kClockMessages messages or kClockBytes bytes tells (slow handlers
  // make short passes).
  static constexpr std::size_t kSliceMessages = 2048;
  static constexpr std::size_t kSliceBytes = 128u * 1024u;
  static constexpr std::size_t kClockMessages = 32;
  static constexpr std::size_t kClockBytes = 32u * 1024u;
  // Frames (with their headers) averaging this much or more are handed over in the read
  // area itself (CommsBase::onFrames); smaller ones are copied out.
  static constexpr std::size_t kTakeAreaFrom = 512;
  // Main thread: hands the next slice of received messages to the handlers; answers how
  // many. `all` empties the inbox (before a connection change is reported).
  std::size_t deliverReceived(bool all = false);
  // Bytes of the received messages that wait for the main thread (LinkSettings::inboxHigh).
  std::size_t queuedBytes();

 protected:
  // Main thread, after the pipe closed: connects again at once after an orderly close or
  // a link that carried a whole frame; a link that fails again and again (a damaged
  // stream) waits kFirstBackoff, then twice as long each time up to kLongestBackoff.
  // Only the changes between the two are logged.
  void reconnect(std::error_code status);
  static constexpr std::chrono::milliseconds kFirstBackoff{100};
  static constexpr std::chrono::milliseconds kLongestBackoff{5000};

  // Runs f on the main thread unless the connection has gone or closed by then.
  // With nextPass it runs in a later pass of the host's message loop, not in the one
  // that is running.
  template <class F>
  void postMain(F f, bool nextPass = false) {
    std::weak_ptr<CommsBase> weak = weak_from_this();
    auto callback = pluginbase::UniqueCallback::make([weak, f = std::move(f)]() mutable {
      auto self = weak.lock();
      if (self && !self->closed_.load()) f(*self);
    });
    if (nextPass) window_.postNextPass(std::move(callback));
    else window_.post(std::move(callback));
  }

 private:
  void connectSeries();
  void startEventWait();
  void reportWriteFailure(std::error_code e);
  void waitForWrites(std::chrono::milliseconds limit);
  void keepBuffer(std::string& payload);  // loop thread, after a write

  // Received messages: NUL-terminated texts in `bytes`, each at its offset. The loop
  // thread takes a read's area over whole, or copies small frames in (copyPastCaches),
  // and queues the batch whole; the main thread gives spent batches back, so their room
  // is used again (as the next batch, or as the pipe's next read area). Nothing is copied
  // while the lock is held.
  struct Batch {
    std::string bytes;
    std::vector<uvcomms::FrameSpan> messages;
    // Per message: kPlain when the envelope check passes and it is no asset change,
    // kNotPlain when not (looked at on the loop thread, so that the main thread need not),
    // kNotLooked when the loop thread left the look to the main thread.
    std::vector<unsigned char> plain;
    std::size_t next = 0;  // messages already delivered
    int handlers = 0;  // main thread: handler calls under way with a text of this batch
    void clear() {
      bytes.clear();
      messages.clear();
      plain.clear();
      next = 0;
      handlers = 0;
    }
  };
  static constexpr unsigned char kNotPlain = 0, kPlain = 1, kNotLooked = 2;
  static constexpr std::size_t kSpareBatches = 32;
  static constexpr std::size_t kBatchRoom = 128 * 1024;  // two reads of libuv's usual size
  static constexpr std::size_t kLargestSpareBatch = 4u * 1024u * 1024u;  // larger ones go
  Batch reading_;  // loop thread
  std::mutex inboxMutex_;
  std::deque<Batch> inbox_;  // handed over, not yet taken by the main thread
  // Emptied, for the loop thread to fill again, the one given back last first: the rooms
  // in use stay few, and their lines in the caches the two threads share.
  std::vector<Batch> spare_;
  bool deliveryPosted_ = false;  // a delivery is posted or running; under inboxMutex_
  // Bytes of the messages in inbox_ and the connection paused (0: none), under inboxMutex_.
  std::size_t inboxBytes_ = 0;
  long long pausedConnection_ = 0;
  uvcomms::Piper* loopPiper_ = nullptr;  // for the loop thread's own calls
  static std::size_t messageBytes(const Batch& batch);
  // Loop thread: the envelopes of a read are looked at here, so that the main thread need
  // not, except when this thread falls behind (the read filled all its room) while nothing
  // waits for the main thread: the main thread has time to spare then, and looks itself
  // before it hands each such message over (with its length known, which the core
  // plug-in's handler would have to measure). In a burst the two share the work that way.
  bool leaveLookToMain();
  Batch delivering_;  // main thread
  // Main thread: batches that a delivery within a handler (one that runs the host's message
  // loop) finished while that handler still reads its text; each goes back once its last
  // such handler returns.
  std::vector<Batch> held_;
  void heldHandlersDone(const char* room);
  static void giveRoom(Batch& batch);
  void giveBack(Batch&& batch);  // under inboxMutex_
  EnvelopeLook loopLook_;  // loop thread
  EnvelopeLook mainLook_;  // main thread
  std::shared_ptr<uvcomms::Piper> piper();

  pluginbase::MessageWindow& window_;
  LinkSettings settings_;
  std::atomic<long long> id_{-1};
  std::atomic<bool> closed_{false};

 protected:
  std::shared_ptr<LinkTally> tally_;

 private:
  // Writes started and not yet finished; the loop thread signals writesCv_ when the last
  // one ends.
  std::mutex writesMutex_;
  std::condition_variable writesCv_;
  std::size_t writesInFlight_ = 0;

  // Payloads of finished writes, for takeBuffer: at most kSpareTextBytes of room in all,
  // none larger than kLargestSpareText.
  static constexpr std::size_t kSpareTextBytes = 8u * 1024u * 1024u;
  static constexpr std::size_t kLargestSpareText = 1024u * 1024u;
  std::mutex spareMutex_;
  std::vector<std::string> spareTexts_;
  std::size_t spareTextBytes_ = 0;

  std::mutex piperMutex_;
  std::shared_ptr<uvcomms::Piper> piper_;

  std::mutex stopMutex_;
  std::condition_variable stopCv_;
  bool piperStopped_ = false;

  std::mutex eventMutex_;
  std::shared_ptr<uvcomms::StopEvent> eventStop_;
  std::thread eventWaiter_;

  std::chrono::milliseconds backoff_{0};  // main thread; 0 while the link is healthy
  std::atomic<long long> nextDelayMs_{0};  // the wait before the next connect series
  std::atomic<bool> frameSinceConnect_{false};
  std::mutex backoffMutex_;
  std::condition_variable backoffCv_;  // ends the wait when the link stops
  bool waitBackoff(std::chrono::milliseconds delay);  // false: the link stopped meanwhile

  SerialWorker worker_;  // last: joined first
};

class TrayComms : public CommsBase {
 public:
  using CommsBase::CommsBase;
  ~TrayComms() override { stopLink(); }
  std::string socketName() const override { return "tray.socket"; }
  void onNewConnection(long long listener, long long connection) override;
  void onPipeClosed(long long connection, std::error_code status) override;
};

class UIComms : public CommsBase {
 public:
  using CommsBase::CommsBase;
  // Messages still queued are lost with the connection.
  ~UIComms() override {
    stopLink();
    tally_->undelivered += pending_.size();
  }
  std::string socketName() const override { return "ui.socket"; }
  void onNewConnection(long long listener, long long connection) override;
  void onPipeClosed(long long connection, std::error_code status) override;
  bool sendOrQueue(std::string&& text, std::unique_ptr<detail::SendRequest>& request) override;
  // Main thread: writes the queued messages in order.
  void flushPending();
  std::size_t pendingCount() const { return pending_.size(); }

 private:
  struct Pending {
    std::string text;
    std::unique_ptr<detail::SendRequest> request;  // may be empty
  };
  std::deque<Pending> pending_;  // main thread only
};

}  // namespace envoy
