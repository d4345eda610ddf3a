#include "envoy/Comms.h"

#include <fmt/core.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "envoy/Log.h"
#include "envoy/Registry.h"
#include "envoy/Routing.h"
#include "envoy/StreamingCopy.h"
#include "envoy/TaskQueue.h"
#include "uvcomms/Names.h"

namespace envoy {

LinkSettings LinkSettings::fromEnvironment() {
  LinkSettings s;
  if (const char* v = std::getenv("QX_HUB_CONNECT_ATTEMPTS"); v && std::atoi(v) > 0)
    s.connect.attempts = std::atoi(v);
  if (const char* v = std::getenv("QX_HUB_CONNECT_DELAY_MS"); v && std::atoi(v) >= 0)
    s.connect.delay = std::chrono::milliseconds(std::atoi(v));
  return s;
}

// --- SerialWorker -------------------------------------------------------------------

SerialWorker::SerialWorker() : thread_([this] { run(); }) {}

SerialWorker::~SerialWorker() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  cv_.notify_all();
  thread_.join();
}

void SerialWorker::post(std::move_only_function<void()> task) {
  {
    std::lock_guard lock(mutex_);
    if (stop_) return;
    tasks_.push_back(std::move(task));
  }
  cv_.notify_one();
}

void SerialWorker::run() {
  for (;;) {
    std::move_only_function<void()> task;
    {
      std::unique_lock lock(mutex_);
      cv_.wait(lock, [this] { return stop_ || !tasks_.empty(); });
      if (stop_) return;
      task = std::move(tasks_.front());
      tasks_.pop_front();
    }
    task();
  }
}

// --- CommsBase ----------------------------------------------------------------------

CommsBase::CommsBase(pluginbase::MessageWindow& window, LinkSettings settings,
                     std::shared_ptr<LinkTally> tally)
    : window_(window), settings_(std::move(settings)), tally_(std::move(tally)) {
  piper_ = std::make_shared<uvcomms::Piper>(*this, settings_.connect);
  giveRoom(reading_);
}

CommsBase::~CommsBase() { stopLink(); }

std::shared_ptr<uvcomms::Piper> CommsBase::piper() {
  std::lock_guard lock(piperMutex_);
  return piper_;
}

void CommsBase::tryConnect() {
  if (closed_) return;
  id_ = -1;
  worker_.post([this] { connectSeries(); });
}

void CommsBase::connectSeries() {
  if (closed_) return;
  if (const std::chrono::milliseconds delay(nextDelayMs_.exchange(0));
      delay.count() > 0 && !waitBackoff(delay))
    return;
  try {
    auto p = piper();
    if (!p) return;
    // Cleared before connecting: the pipe's thread may read the new link's first frame
    // before this thread returns from connect.
    frameSinceConnect_ = false;
    auto [error, id] = p->connect(uvcomms::pipePath(settings_.ns, socketName()));
    if (closed_) return;
    if (error) {
      hublog::err(
          fmt::format("[{}] Failed to connect, waiting for an opportunity...\n", socketName()));
      startEventWait();
      return;
    }
    id_ = id;
    tally_->reached = true;
    onNewConnection(id, id);
  } catch (const std::exception& e) {
    hublog::err(fmt::format("Exception in tryConnect: {}\n", e.what()));
  }
}

bool CommsBase::waitBackoff(std::chrono::milliseconds delay) {
  LinkClock& clock = *settings_.clock;
  std::unique_lock lock(backoffMutex_);
  clock.waitUntil(clock.now() + delay, lock, backoffCv_, [this] { return closed_.load(); });
  return !closed_;
}

void CommsBase::startEventWait() {
  std::lock_guard lock(eventMutex_);
  if (closed_) return;
  if (eventWaiter_.joinable()) {
    eventStop_->raise();
    eventWaiter_.join();
  }
  eventStop_ = std::make_shared<uvcomms::StopEvent>();
  std::weak_ptr<CommsBase> weak = weak_from_this();
  eventWaiter_ = uvcomms::waitForNamedEvent(
      uvcomms::eventName(settings_.ns, socketName()), eventStop_, [weak](int result) {
        if (result == uvcomms::kWaitCancelled) return;  // stopped: the connection is closing
        postTask(rloop::makeTask([weak, result] {
          auto self = weak.lock();
          if (!self || self->closed_) return;
          if (result == 0) {
            self->tryConnect();
          } else {
            hublog::err(fmt::format("AWAIT ERROR: {}\n", result));
            postQuit();
          }
        }));
      });
}

bool CommsBase::send(std::string text) { return sendText(text); }

void CommsBase::noteRefused() {
  if (tally_->reached) ++tally_->undelivered;
}

bool CommsBase::sendText(std::string& text) {
  if (closed_ || !isConnected()) return false;
  if (text.empty() || text.size() > uvcomms::kMaxWriteLength) {
    hublog::err(fmt::format("Send error: {}\n",
                            text.empty() ? "Zero length messages are not allowed"
                                         : "Message length exceeds the 16 MiB frame limit"));
    return false;
  }
  auto p = piper();
  if (!p) return false;
  // The outcome arrives on the pipe's loop thread; only a failure goes on to the main
  // thread. Nothing waits for it but a closing connection.
  {
    std::lock_guard lock(writesMutex_);
    ++writesInFlight_;
  }
  p->write(id_.load(), std::move(text), [this](std::error_code e, std::string& payload) {
    if (e) {
      ++tally_->undelivered;
      reportWriteFailure(e);
    }
    keepBuffer(payload);
    std::lock_guard lock(writesMutex_);
    if (--writesInFlight_ == 0) writesCv_.notify_all();
  });
  return true;
}

std::string CommsBase::takeBuffer() {
  std::string text;
  std::lock_guard lock(spareMutex_);
  if (!spareTexts_.empty()) {
    text = std::move(spareTexts_.back());
    spareTexts_.pop_back();
    spareTextBytes_ -= text.capacity();
  }
  text.clear();
  return text;
}

void CommsBase::keepBuffer(std::string& payload) {
  const std::size_t room = payload.capacity();
  if (room > kLargestSpareText) return;
  std::lock_guard lock(spareMutex_);
  if (spareTextBytes_ + room > kSpareTextBytes) return;
  spareTextBytes_ += room;
  spareTexts_.push_back(std::move(payload));
}

void CommsBase::waitForWrites(std::chrono::milliseconds limit) {
  std::unique_lock lock(writesMutex_);
  if (!writesCv_.wait_for(lock, limit, [this] { return writesInFlight_ == 0; }))
    hublog::err(fmt::format("[{}] {} write(s) still unfinished after {} ms; stopping anyway.\n",
                            socketName(), writesInFlight_, limit.count()));
}

void CommsBase::reportWriteFailure(std::error_code e) {
  postMain([e](CommsBase&) {
    nlohmann::json report = {{"error", e.message()}};
    message_relay::dispatchMessage(detail::serializeCompact(report));
  });
}

bool CommsBase::sendOrQueue(std::string&&, std::unique_ptr<detail::SendRequest>&) { return false; }

void CommsBase::close() {
  // What the callers were told was sent gets its chance to leave before the pipe goes.
  if (!closed_) waitForWrites(kFinishWrites);
  if (stopLink()) hublog::out("Shutdown callback completed.\n");
}

void CommsBase::reconnect(std::error_code status) {
  const bool failing = status && !frameSinceConnect_.exchange(false);
  if (!failing) {
    if (backoff_.count() != 0)
      hublog::out(fmt::format("[{}] The link works again: reconnecting at once.\n", socketName()));
    backoff_ = std::chrono::milliseconds(0);
  } else {
    if (backoff_.count() == 0)
      hublog::err(fmt::format(
          "[{}] The link keeps failing ({}): reconnecting after {} ms, "
          "doubling up to {} ms.\n",
          socketName(), status.message(), kFirstBackoff.count(), kLongestBackoff.count()));
    backoff_ = backoff_.count() == 0 ? kFirstBackoff : std::min(backoff_ * 2, kLongestBackoff);
  }
  nextDelayMs_ = backoff_.count();
  tryConnect();
}

bool CommsBase::stopLink() {
  closed_ = true;
  {
    std::lock_guard lock(backoffMutex_);  // a waiting connect series sees closed_
  }
  backoffCv_.notify_all();
  {
    std::lock_guard lock(eventMutex_);
    if (eventStop_) eventStop_->raise();
    if (eventWaiter_.joinable()) eventWaiter_.join();
  }
  std::shared_ptr<uvcomms::Piper> p;
  {
    std::lock_guard lock(piperMutex_);
    p.swap(piper_);
  }
  if (!p) return false;
  p->requestStop();
  p.reset();  // a running attempt may hold it a moment longer, never the loop thread
  std::unique_lock lock(stopMutex_);
  stopCv_.wait(lock, [this] { return piperStopped_; });
  return true;
}

void CommsBase::onPiperStopped() {
  {
    std::lock_guard lock(stopMutex_);
    piperStopped_ = true;
  }
  stopCv_.notify_all();
}

void CommsBase::onMessage(long long, uvcomms::CollectorT<uvcomms::dt::ReadBuffer>& collector) {
  const std::size_t at = reading_.bytes.size();
  if (collector.extractAppend(reading_.bytes) != 1) return;
  const std::size_t size = reading_.bytes.size() - at - 1;
  reading_.messages.push_back({at, size});
  reading_.plain.push_back(
      loopLook_.acceptedAndNoAssetChange(std::string_view(reading_.bytes).substr(at, size)));
  frameSinceConnect_ = true;
}

std::size_t CommsBase::onFrames(long long, std::string& area,
                                std::span<const uvcomms::FrameSpan> frames) {
  const bool look = !leaveLookToMain();
  const std::size_t end = frames.back().offset + frames.back().size + 1;
  const std::size_t average = (end - frames.front().offset) / frames.size();
  // Frames averaging kTakeAreaFrom or more (with their headers): the batch takes the area
  // over whole, and the pipe reads on into the room of the batch given back last (one of a
  // few that the two threads pass round while their lines stay in the caches); the main
  // thread then reads the texts from this core's caches instead of memory, and no copy is
  // made. Small frames, many to a read: the pipe keeps its read area, which only this
  // thread writes, and the frames go into the batch with one copy past the caches (the
  // batch's room was read by the main thread last); there the work on each frame sets the
  // pace, and the pipe's reads into lines this core holds measured faster.
  const bool take = reading_.messages.empty() && average >= kTakeAreaFrom;
  if (take) reading_.bytes.swap(area);
  std::string& texts = take ? reading_.bytes : area;
  const std::size_t base = take ? 0 : reading_.bytes.size();
  // Each payload's NUL goes over the next header's first byte (or the byte the area keeps
  // spare) and its look is done while its bytes are in this core's caches.
  for (const uvcomms::FrameSpan& f : frames) {
    texts[f.offset + f.size] = '\0';
    reading_.messages.push_back({base + f.offset, f.size});
    reading_.plain.push_back(
        look ? loopLook_.acceptedAndNoAssetChange(std::string_view(texts).substr(f.offset, f.size))
             : kNotLooked);
  }
  if (!take)
    reading_.bytes.resize_and_overwrite(base + end, [&](char* data, std::size_t) {
      copyPastCaches(data + base, area.data(), end);
      return base + end;
    });
  frameSinceConnect_ = true;
  return frames.size();
}

bool CommsBase::leaveLookToMain() {
  if (!loopPiper_ || !loopPiper_->readFilled()) return false;
  std::lock_guard lock(inboxMutex_);
  return inboxBytes_ == 0;
}

std::size_t CommsBase::messageBytes(const Batch& batch) {
  if (batch.messages.empty()) return 0;
  const uvcomms::FrameSpan& last = batch.messages.back();
  return last.offset + last.size + 1 - batch.messages.front().offset;
}

void CommsBase::onReadDone(long long connection) {
  if (reading_.messages.empty()) return;
  const std::size_t bytes = messageBytes(reading_);
  bool post, pause = false;
  {
    std::lock_guard lock(inboxMutex_);
    inbox_.push_back(std::move(reading_));
    reading_ = Batch();
    if (!spare_.empty()) {
      reading_ = std::move(spare_.back());
      spare_.pop_back();
    }
    post = !deliveryPosted_;
    deliveryPosted_ = true;
    inboxBytes_ += bytes;
    if (inboxBytes_ > settings_.inboxHigh && pausedConnection_ != connection) {
      pausedConnection_ = connection;
      pause = true;
    }
  }
  // The main thread resumes it through the request queue, which the loop thread reads only
  // after this callback.
  if (pause && loopPiper_) loopPiper_->pauseReading(connection);
  giveRoom(reading_);
  // Never into a drain that is running: it would take slice after slice while the reads
  // keep coming.
  if (post) postMain([](CommsBase& self) { self.deliverReceived(); }, /*nextPass=*/true);
}

std::size_t CommsBase::queuedBytes() {
  std::lock_guard lock(inboxMutex_);
  return inboxBytes_;
}

void CommsBase::giveRoom(Batch& batch) {
  // Room for a whole read at once instead of growing by doubling; and the texts never lie
  // within the string itself, so they stay where they are when the batch moves.
  if (batch.bytes.capacity() < kBatchRoom) {
    batch.bytes.reserve(kBatchRoom);
    batch.messages.reserve(kBatchRoom / 64);
    batch.plain.reserve(kBatchRoom / 64);
  }
}

void CommsBase::giveBack(Batch&& batch) {
  // The empty batch that stands in between deliveries has no room to give: kept, it would
  // be the loop thread's next batch, and that would then take fresh room.
  if (!batch.messages.empty() && spare_.size() < kSpareBatches &&
      batch.bytes.capacity() <= kLargestSpareBatch) {
    batch.clear();
    spare_.push_back(std::move(batch));
  }
}

void CommsBase::heldHandlersDone(const char* room) {
  const auto held = std::find_if(held_.begin(), held_.end(),
                                 [room](const Batch& b) { return b.bytes.data() == room; });
  if (held == held_.end() || --held->handlers > 0) return;
  std::lock_guard lock(inboxMutex_);
  giveBack(std::move(*held));
  held_.erase(held);
}

std::size_t CommsBase::deliverReceived(bool all) {
  using Clock = std::chrono::steady_clock;
  // One copy of the handler list for the slice (taken again if the registry changes).
  message_relay::MessageRun run;
  const Clock::time_point start = Clock::now();
  std::size_t count = 0, bytes = 0;
  std::size_t clockAtCount = kClockMessages, clockAtBytes = kClockBytes;
  for (;;) {
    if (delivering_.next == delivering_.messages.size()) {
      long long resume = 0;
      {
        std::lock_guard lock(inboxMutex_);
        if (delivering_.handlers > 0) held_.push_back(std::move(delivering_));
        else giveBack(std::move(delivering_));
        delivering_ = Batch();
        if (inbox_.empty()) {
          deliveryPosted_ = false;
          return count;
        }
        delivering_ = std::move(inbox_.front());
        inbox_.pop_front();
        inboxBytes_ -= messageBytes(delivering_);
        if (pausedConnection_ != 0 && inboxBytes_ <= settings_.inboxLow) {
          resume = pausedConnection_;
          pausedConnection_ = 0;
        }
      }
      if (resume != 0)
        if (auto p = piper()) p->resumeReading(resume);
    }
    if (!all) {
      if (count >= kSliceMessages || bytes >= kSliceBytes) break;
      if (count >= clockAtCount || bytes >= clockAtBytes) {
        if (Clock::now() - start >= settings_.sliceTime) break;
        clockAtCount = count + kClockMessages;
        clockAtBytes = bytes + kClockBytes;
      }
    }
    // delivering_ is read again for every message: a handler may run the host's message
    // loop, and a delivery within it moves on to later messages and batches.
    const uvcomms::FrameSpan message = delivering_.messages[delivering_.next];
    const unsigned char look = delivering_.plain[delivering_.next++];
    const char* text = delivering_.bytes.data() + message.offset;
    const bool plain =
        look == kNotLooked
            ? mainLook_.acceptedAndNoAssetChange(std::string_view(text, message.size))
            : look == kPlain;
    bytes += message.size + 1;
    ++count;
    // Every handler would parse (and most walk) a text nested this deep by recursion: it is
    // refused here, on either pipe, and the link goes on. (A plain text is far shallower.)
    if (!plain && !depthWithinLimit(std::string_view(text, message.size))) {
      hublog::err(
          fmt::format("Refused an incoming message nested deeper than {} levels ({} bytes)\n",
                      kMaxJsonDepth, message.size));
      continue;
    }
    ++delivering_.handlers;
    struct Done {
      CommsBase& self;
      const char* room;
      ~Done() {
        if (self.delivering_.bytes.data() == room) --self.delivering_.handlers;
        else  // a delivery within the handlers finished the batch meanwhile
          self.heldHandlersDone(room);
      }
    } done{*this, delivering_.bytes.data()};
    try {
      run.deliver(text, plain);
    } catch (const std::exception& e) {
      hublog::err(fmt::format("A message handler failed: {}\n", e.what()));
    }
  }
  // The rest waits for the host's next pass through its message loop.
  postMain([](CommsBase& self) { self.deliverReceived(); }, /*nextPass=*/true);
  return count;
}

// --- TrayComms ----------------------------------------------------------------------

void TrayComms::onNewConnection(long long, long long) {
  postMain([](CommsBase& self) {
    self.deliverReceived(true);  // what came before goes first
    message_relay::dispatchConnect();
  });
}

void TrayComms::onPipeClosed(long long, std::error_code status) {
  postMain([status](CommsBase& self) {
    self.deliverReceived(true);
    hublog::out("Disconnected. Waiting for re-connect...\n");
    message_relay::dispatchDisconnect();
    static_cast<TrayComms&>(self).reconnect(status);
  });
}

// --- UIComms ------------------------------------------------------------------------

void UIComms::onNewConnection(long long, long long) {
  postMain([](CommsBase& self) {
    self.deliverReceived(true);
    static_cast<UIComms&>(self).flushPending();
  });
}

void UIComms::onPipeClosed(long long, std::error_code status) {
  postMain([status](CommsBase& self) {
    self.deliverReceived(true);
    hublog::out("Disconnected. Waiting for re-connect...\n");
    static_cast<UIComms&>(self).reconnect(status);
  });
}

bool UIComms::sendOrQueue(std::string&& text, std::unique_ptr<detail::SendRequest>& request) {
  if (sendText(text)) {
    if (request) request->complete(std::error_code(0, std::generic_category()));
    request.reset();
    return true;
  }
  pending_.push_back({std::move(text), std::move(request)});
  return false;
}

void UIComms::flushPending() {
  while (!pending_.empty()) {
    if (!sendText(pending_.front().text)) break;
    if (pending_.front().request)
      pending_.front().request->complete(std::error_code(0, std::system_category()));
    pending_.pop_front();
  }
  hublog::out("Sent pending UI messages.\n");
}

}  // namespace envoy
