/*
 * Serves two local sockets from a libuv loop on a thread of its own, decodes the frames that
 * clients send and writes framed or raw bytes back to them. Public calls become commands in a
 * queue that the loop thread empties when the async handle wakes it; most wait for the result,
 * while postFrames and stream return at once. Sockets, clients and events belong to the loop
 * thread. Frames, counters and observers are mirrored under stateMutex, where the wait methods
 * sleep until a change is notified. Destruction sets a stop flag, lets the loop close its handles
 * and then joins the thread.
 */
#include "Companion.h"

#include <unistd.h>
#include <uv.h>
#include <windows.h>

#include <array>
#include <cstring>
#include <condition_variable>
#include <cstdlib>
#include <future>
#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>

#include "FrameCodec.h"
#include "qxwin/pipe_namespace.h"

namespace qxcompanion {

// Both the socket path and the name of the event that signal() sets are built from this name.
const char* socketName(Pipe pipe) { return pipe == Pipe::Tray ? "tray.socket" : "ui.socket"; }

namespace {

// On Unix libuv reports errors as negated errno values, so flipping the sign gives the generic
// code back: -13 becomes 13.
std::error_code uvError(int e) { return {-e, std::generic_category()}; }

}  // namespace

struct Companion::Impl {
  // Allocated on accept and freed only in the handle's close callback, since libuv uses the
  // embedded handle until then.
  struct Client {
    uv_pipe_t handle{};
    Impl* impl = nullptr;
    Pipe pipe = Pipe::Tray;
    std::string buffer;  // received bytes in [0, used), room after them
    std::size_t used = 0;
  };
  // Owns the request, and for copied sends the bytes too, until the write callback runs.
  struct WriteOp {
    uv_write_t req{};
    std::string data;
  };
  // State of one chunked send; pos counts the bytes already handed to writeAll, and the timer's
  // close callback frees it.
  struct RawSend {
    uv_timer_t timer{};
    Impl* impl = nullptr;
    Pipe pipe = Pipe::Tray;
    std::string bytes;
    std::size_t pos = 0;
    std::size_t chunk = 0;
    uint64_t gap = 0;
  };
  struct Stream {
    uv_idle_t idle{};
    Impl* impl = nullptr;
    Pipe pipe = Pipe::Tray;
    std::function<bool(const StreamWrite&)> step;
    StreamWrite write;
  };
  struct PipeState {
    uv_pipe_t* listener = nullptr;
    std::set<Client*> clients;
    bool reading = true;
    HANDLE event = nullptr;  // the pipe's named event, held from its first signal on
  };

  Options options;
  uv_loop_t loop{};
  uv_async_t async{};
  std::thread thread;
  std::mutex commandMutex;
  // Guarded by commandMutex, as is stopping.
  std::vector<std::function<void()>> commands;
  bool stopping = false;
  std::array<PipeState, 2> pipes;  // loop thread only

  // Observed state, shared with the test threads.
  mutable std::mutex stateMutex;
  mutable std::condition_variable stateCv;
  std::array<std::vector<std::string>, 2> frames;
  std::array<std::size_t, 2> clientCount{};
  std::array<std::size_t, 2> acceptedCount{};
  std::array<std::size_t, 2> damagedCount{};
  std::array<std::size_t, 2> frameCount{};
  std::function<void(Pipe, const std::string&)> observer;
  std::function<void(Pipe, std::string_view)> viewObserver;

  // The enum value indexes the two-element arrays directly, so the pipes have to keep the values 0
  // and 1.
  static std::size_t index(Pipe p) { return static_cast<std::size_t>(p); }
  std::string path(Pipe p) const {
    return qxwin::pipes::localPath(qxwin::pipes::pipeName(options.ns, socketName(p))).string();
  }

  // Several wake-ups may merge into one async callback, which is why onAsync takes the whole queue
  // rather than a single command.
  void run(std::function<void()> command) {
    {
      std::lock_guard lock(commandMutex);
      commands.push_back(std::move(command));
    }
    uv_async_send(&async);
  }

  // Runs f on the loop thread and blocks until it is done; an exception in f is rethrown here by
  // get(). Calling this on the loop thread, for example from a frame observer, would wait forever,
  // because the command can't start until that callback returns.
  template <class F>
  auto call(F f) -> decltype(f()) {
    std::packaged_task<decltype(f())()> task(std::move(f));
    auto result = task.get_future();
    // std::function needs a copyable target and a packaged_task can only be moved, so the command
    // refers to the task on the blocked caller's stack.
    run([&task] { task(); });
    return result.get();
  }

  void onAsync() {
    std::vector<std::function<void()>> batch;
    bool stop;
    {
      std::lock_guard lock(commandMutex);
      batch.swap(commands);
      stop = stopping;
    }
    // Run without the lock, so a command may queue another one. Commands that were queued before
    // the stop flag was set still run before the handles close.
    for (auto& c : batch) c();
    if (stop) {
      for (auto p : {Pipe::Tray, Pipe::Ui}) closePipe(p);
      // uv_run returns once no active or closing handles are left, so what remains is closed here:
      // the async handle, timers of chunked sends and idle handles of streams. The last two sit
      // inside heap objects that their close callbacks must free.
      uv_walk(
          &loop,
          [](uv_handle_t* h, void*) {
            // Listeners and clients are already closing through closePipe, and closing a handle
            // twice is an error in libuv.
            if (uv_is_closing(h)) return;
            uv_close_cb cb = nullptr;
            if (h->type == UV_TIMER)
              cb = [](uv_handle_t* t) { delete static_cast<RawSend*>(t->data); };
            else if (h->type == UV_IDLE)
              cb = [](uv_handle_t* t) { delete static_cast<Stream*>(t->data); };
            uv_close(h, cb);
          },
          nullptr);
    }
  }

  // Copies the size of the loop thread's client set to where other threads may read it. The
  // notification also serves changes made just before the call, such as a new acceptedCount.
  void updateCounts(Pipe p) {
    std::lock_guard lock(stateMutex);
    clientCount[index(p)] = pipes[index(p)].clients.size();
    stateCv.notify_all();
  }

  // Leaves the set first, so later writes skip this client. The memory stays valid until the close
  // callback, but callers must stop working on the client after this.
  void closeClient(Client* c) {
    auto& state = pipes[index(c->pipe)];
    state.clients.erase(c);
    updateCounts(c->pipe);
    uv_close(reinterpret_cast<uv_handle_t*>(&c->handle),
             [](uv_handle_t* h) { delete static_cast<Client*>(h->data); });
  }

  void dropClients(Pipe p) {
    // A copy, because closeClient erases from the original set and would invalidate the iterator
    // of this loop.
    auto clients = pipes[index(p)].clients;
    for (Client* c : clients) closeClient(c);
  }

  // Closing the listener ends only new connections; accepted clients have handles of their own and
  // are dropped separately. With no listener open, just the clients are dropped.
  void closePipe(Pipe p) {
    auto& state = pipes[index(p)];
    if (state.listener) {
      uv_close(reinterpret_cast<uv_handle_t*>(state.listener),
               [](uv_handle_t* h) { delete reinterpret_cast<uv_pipe_t*>(h); });
      state.listener = nullptr;
      ::unlink(path(p).c_str());
    }
    dropClients(p);
  }

  // Opening a pipe that is already open succeeds and changes nothing. Otherwise a leftover socket
  // file is removed before the bind, which would fail on an existing path.
  std::error_code openPipe(Pipe p) {
    auto& state = pipes[index(p)];
    if (state.listener) return {};
    if (auto ec = qxwin::pipes::preparePrivateDir(qxwin::pipes::namespaceDir(options.ns)))
      return ec;
    ::unlink(path(p).c_str());
    auto* listener = new uv_pipe_t{};
    uv_pipe_init(&loop, listener, 0);
    listener->data = this;
    int e = uv_pipe_bind(listener, path(p).c_str());
    if (e == 0)
      e = uv_listen(reinterpret_cast<uv_stream_t*>(listener), 128,
                    p == Pipe::Tray ? &onConnectionTray : &onConnectionUi);
    if (e != 0) {
      // Once initialised, the handle is known to the loop, so even on failure it has to go through
      // uv_close before it is deleted.
      uv_close(reinterpret_cast<uv_handle_t*>(listener),
               [](uv_handle_t* h) { delete reinterpret_cast<uv_pipe_t*>(h); });
      return uvError(e);
    }
    state.listener = listener;
    return {};
  }

  // The handle's data field already carries the Impl, so a callback per pipe tells onConnection
  // which one was hit.
  static void onConnectionTray(uv_stream_t* s, int status) { onConnection(s, status, Pipe::Tray); }
  static void onConnectionUi(uv_stream_t* s, int status) { onConnection(s, status, Pipe::Ui); }

  static void onConnection(uv_stream_t* server, int status, Pipe p) {
    if (status < 0) return;
    auto* self = static_cast<Impl*>(server->data);
    auto* c = new Client;
    c->impl = self;
    c->pipe = p;
    uv_pipe_init(&self->loop, &c->handle, 0);
    c->handle.data = c;
    if (uv_accept(server, reinterpret_cast<uv_stream_t*>(&c->handle)) != 0) {
      uv_close(reinterpret_cast<uv_handle_t*>(&c->handle),
               [](uv_handle_t* h) { delete static_cast<Client*>(h->data); });
      return;
    }
    self->pipes[index(p)].clients.insert(c);
    // With reading switched off, the client is accepted and counted but its data stays in the
    // socket until setReading turns reading on.
    if (self->pipes[index(p)].reading) self->startReading(c);
    {
      std::lock_guard lock(self->stateMutex);
      ++self->acceptedCount[index(p)];
    }
    self->updateCounts(p);
  }

  // Reads straight into the end of the client's buffer; parse() takes the whole frames
  // out of its front.
  void startReading(Client* c) {
    uv_read_start(
        reinterpret_cast<uv_stream_t*>(&c->handle),
        [](uv_handle_t* h, std::size_t suggested, uv_buf_t* buf) {
          auto* c = static_cast<Client*>(h->data);
          // Makes room for the suggested size behind the unparsed bytes: with 10 used and 65536
          // suggested, the buffer grows to 65546. Growing may move the storage, so views into it
          // don't outlive the parse that produced them.
          if (c->buffer.size() - c->used < suggested) c->buffer.resize(c->used + suggested);
          *buf = uv_buf_init(c->buffer.data() + c->used,
                             static_cast<unsigned>(c->buffer.size() - c->used));
        },
        [](uv_stream_t* s, ssize_t nread, const uv_buf_t*) {
          auto* c = static_cast<Client*>(s->data);
          // End of stream arrives as a negative count too, so an orderly disconnect and a read
          // error both end here.
          if (nread < 0) {
            c->impl->closeClient(c);
            return;
          }
          c->used += static_cast<std::size_t>(nread);
          c->impl->parse(c);
        });
  }

  // Takes frames off the front until the rest is incomplete, then moves that rest to the start of
  // the buffer. With 100 bytes used and frames consuming 40 and 30, offset reaches 70 and the last
  // 30 bytes wait for the next read. Frames ahead of a damaged one have already been recorded and
  // observed when the client is closed.
  void parse(Client* c) {
    std::size_t offset = 0;
    for (;;) {
      frame::DecodedView d =
          frame::decodeView(std::string_view(c->buffer.data() + offset, c->used - offset));
      if (d.status == frame::Decoded::Status::Incomplete) break;
      if (d.status == frame::Decoded::Status::Damaged) {
        {
          std::lock_guard lock(stateMutex);
          ++damagedCount[index(c->pipe)];
        }
        closeClient(c);
        return;
      }
      offset += d.consumed;
      // The observers are copied under the lock and called after it is released, so they may use
      // accessors that take stateMutex. Waiters are notified first, so a thread in waitFrames can
      // wake before the observer has seen the frame.
      std::function<void(Pipe, const std::string&)> obs;
      std::function<void(Pipe, std::string_view)> viewObs;
      {
        std::lock_guard lock(stateMutex);
        if (options.keepFrames) frames[index(c->pipe)].emplace_back(d.payload);
        ++frameCount[index(c->pipe)];
        if (observer) obs = observer;
        if (viewObserver) viewObs = viewObserver;
        stateCv.notify_all();
      }
      // The view points into the client's buffer and is valid only during the call; the other
      // observer gets a string of its own.
      if (viewObs) viewObs(c->pipe, d.payload);
      if (obs) obs(c->pipe, std::string(d.payload));
    }
    // Once per read, not per frame: a read of many small frames stays linear.
    std::memmove(c->buffer.data(), c->buffer.data() + offset, c->used - offset);
    c->used -= offset;
  }

  void writeAll(Pipe p, const std::string& bytes) { writeAll(p, std::string(bytes)); }
  // The last client takes the bytes over; the others get copies.
  void writeAll(Pipe p, std::string&& bytes) {
    auto& clients = pipes[index(p)].clients;
    std::size_t left = clients.size();
    for (Client* c : clients) {
      auto* op = new WriteOp;
      // With three clients left goes 2, 1, 0, so the move happens only after the earlier copies
      // were made. With no clients the bytes are dropped.
      if (--left == 0) op->data = std::move(bytes);
      else op->data = bytes;
      submitWrite(c, op, op->data);
    }
  }

  // The same without a copy: the bytes stay the caller's.
  void writeView(Pipe p, std::string_view bytes) {
    // libuv doesn't copy the buffer, so the bytes must stay unchanged and alive until the write to
    // each client has ended.
    for (Client* c : pipes[index(p)].clients) submitWrite(c, new WriteOp, bytes);
  }

  // One write of bytes to a client; op, which holds the request, goes when it ends.
  static void submitWrite(Client* c, WriteOp* op, std::string_view bytes) {
    op->req.data = op;
    uv_buf_t buf =
        uv_buf_init(const_cast<char*>(bytes.data()), static_cast<unsigned>(bytes.size()));
    // When uv_write fails at once its callback doesn't run, so op is freed here instead.
    if (uv_write(&op->req, reinterpret_cast<uv_stream_t*>(&c->handle), &buf, 1,
                 [](uv_write_t* req, int) { delete static_cast<WriteOp*>(req->data); }) != 0)
      delete op;
  }

  void sendRaw(Pipe p, std::string bytes, std::size_t chunk, uint64_t gap) {
    // A chunk of 0, or one that covers everything, means a single write. Past this point there are
    // at least two pieces.
    if (chunk == 0 || chunk >= bytes.size()) {
      writeAll(p, bytes);
      return;
    }
    auto* r = new RawSend;
    r->impl = this;
    r->pipe = p;
    r->bytes = std::move(bytes);
    r->chunk = chunk;
    r->gap = gap;
    uv_timer_init(&loop, &r->timer);
    r->timer.data = r;
    // The first piece goes out on a timer without delay, so the command returns before anything is
    // written.
    uv_timer_start(&r->timer, &Impl::onRawTick, 0, 0);
  }

  // Sends one piece and rearms the one-shot timer: 10 bytes in chunks of 4 go out as 4, 4 and 2.
  // The client set is looked up on each tick, so a client that connects midway gets only the later
  // pieces, and other sends may fall between them.
  static void onRawTick(uv_timer_t* t) {
    auto* r = static_cast<RawSend*>(t->data);
    std::size_t n = std::min(r->chunk, r->bytes.size() - r->pos);
    r->impl->writeAll(r->pipe, r->bytes.substr(r->pos, n));
    r->pos += n;
    if (r->pos < r->bytes.size()) {
      uv_timer_start(&r->timer, &Impl::onRawTick, r->gap, 0);
    } else {
      uv_close(reinterpret_cast<uv_handle_t*>(&r->timer),
               [](uv_handle_t* h) { delete static_cast<RawSend*>(h->data); });
    }
  }

  // Calls step once per loop iteration until it returns false; the active idle handle keeps the
  // loop from blocking in between. Bytes passed to write must outlive the queued writes, not just
  // step: after the last step the Stream and whatever step captured are destroyed, possibly while
  // writes are still pending.
  void startStream(Pipe p, std::function<bool(const StreamWrite&)> step) {
    auto* st = new Stream;
    st->impl = this;
    st->pipe = p;
    st->step = std::move(step);
    st->write = [st](std::string_view bytes) { st->impl->writeView(st->pipe, bytes); };
    uv_idle_init(&loop, &st->idle);
    st->idle.data = st;
    uv_idle_start(&st->idle, [](uv_idle_t* h) {
      auto* st = static_cast<Stream*>(h->data);
      if (st->step(st->write)) return;
      uv_idle_stop(h);
      uv_close(reinterpret_cast<uv_handle_t*>(h),
               [](uv_handle_t* c) { delete static_cast<Stream*>(c->data); });
    });
  }

  void setReading(Pipe p, bool reading) {
    auto& state = pipes[index(p)];
    // Remembered for clients that connect later. While reading is off a disconnect isn't noticed
    // either, so such a client stays in the counts.
    state.reading = reading;
    for (Client* c : state.clients) {
      if (reading) startReading(c);
      else uv_read_stop(reinterpret_cast<uv_stream_t*>(&c->handle));
    }
  }

  // pred runs with stateMutex held, so it must read the fields directly and not call an accessor
  // that locks. The result is false if pred still fails when the timeout ends.
  template <class Pred>
  bool waitFor(std::chrono::milliseconds timeout, Pred pred) const {
    std::unique_lock lock(stateMutex);
    return stateCv.wait_for(lock, timeout, pred);
  }
};

// The loop and its async handle are set up before the thread starts, as libuv loops aren't
// thread-safe. The open async handle keeps uv_run going while no pipe is open.
Companion::Companion(Options options) : impl_(std::make_unique<Impl>()) {
  impl_->options = std::move(options);
  uv_loop_init(&impl_->loop);
  uv_async_init(&impl_->loop, &impl_->async,
                [](uv_async_t* a) { static_cast<Impl*>(a->data)->onAsync(); });
  impl_->async.data = impl_.get();
  impl_->thread = std::thread([impl = impl_.get()] { uv_run(&impl->loop, UV_RUN_DEFAULT); });
}

Companion::~Companion() {
  {
    std::lock_guard lock(impl_->commandMutex);
    impl_->stopping = true;
  }
  uv_async_send(&impl_->async);
  // The join comes before the rest because the loop can be closed only after uv_run has returned,
  // and the events belong to the loop thread until then.
  impl_->thread.join();
  uv_loop_close(&impl_->loop);
  for (auto& state : impl_->pipes)
    if (state.event) CloseHandle(state.event);
}

std::error_code Companion::open(Pipe pipe) {
  return impl_->call([&] { return impl_->openPipe(pipe); });
}

void Companion::close(Pipe pipe) {
  impl_->call([&] { impl_->closePipe(pipe); });
}

void Companion::dropClients(Pipe pipe) {
  impl_->call([&] { impl_->dropClients(pipe); });
}

// A failed creation leaves the handle null, so the next call tries again. Two signals before a
// wait count as one, since the event is either set or not.
std::error_code Companion::signal(Pipe pipe) {
  return impl_->call([&]() -> std::error_code {
    auto& state = impl_->pipes[Impl::index(pipe)];
    if (!state.event) {
      // Auto-reset, as the core plug-in's wait takes the signal; the handle is kept, so a
      // signal given before anybody waits is kept too.
      std::string name = impl_->options.ns + "-" + socketName(pipe);
      state.event = CreateEventA(nullptr, FALSE, FALSE, name.c_str());
      if (!state.event) return {static_cast<int>(GetLastError()), std::system_category()};
    }
    if (!SetEvent(state.event)) return {static_cast<int>(GetLastError()), std::system_category()};
    return {};
  });
}

void Companion::send(Pipe pipe, const std::string& payload) {
  // Checked before encoding: the length word would wrap past 4 GiB, and the core plug-in
  // refuses anything above the limit as a damaged stream.
  if (payload.size() > frame::kMaxPayload)
    throw std::length_error("companion: a payload of " + std::to_string(payload.size()) +
                            " bytes is above the frame limit");
  // Encoded on the caller's thread. The call below returns once the writes are handed to libuv,
  // not when clients have received them.
  std::string bytes = frame::encode(payload);
  impl_->call([&] { impl_->writeAll(pipe, bytes); });
}

void Companion::sendRaw(Pipe pipe, const std::string& bytes, std::size_t chunk,
                        std::chrono::milliseconds gap) {
  impl_->call([&] { impl_->sendRaw(pipe, bytes, chunk, static_cast<uint64_t>(gap.count())); });
}

namespace {

// Checks all sizes before encoding, so one oversized payload means that nothing is sent. The sum
// allows a single reservation: payloads of 10 and 20 bytes need 30 plus two headers. All frames
// share one buffer and go to a client in one write.
std::string encodeFrames(const std::vector<std::string>& payloads) {
  std::string bytes;
  std::size_t total = 0;
  for (const auto& p : payloads) {
    if (p.size() > frame::kMaxPayload)
      throw std::length_error("companion: a payload of " + std::to_string(p.size()) +
                              " bytes is above the frame limit");
    total += frame::kHeaderBytes + p.size();
  }
  bytes.reserve(total);
  for (const auto& p : payloads) frame::encodeAppend(bytes, p);
  return bytes;
}

}  // namespace

void Companion::sendFrames(Pipe pipe, const std::vector<std::string>& payloads) {
  std::string bytes = encodeFrames(payloads);
  impl_->call([&] { impl_->writeAll(pipe, std::move(bytes)); });
}

// Doesn't wait, so unlike sendFrames it can be used on the loop thread, for instance to answer
// from an observer.
void Companion::postFrames(Pipe pipe, const std::vector<std::string>& payloads) {
  // Shared because a std::function must be copyable; the command runs once and may therefore move
  // the string out.
  auto bytes = std::make_shared<std::string>(encodeFrames(payloads));
  impl_->run([impl = impl_.get(), pipe, bytes] { impl->writeAll(pipe, std::move(*bytes)); });
}

// Returns before the first step. As step runs on the loop thread, it must not use the methods that
// wait for a command.
void Companion::stream(Pipe pipe, std::function<bool(const StreamWrite&)> step) {
  impl_->run([impl = impl_.get(), pipe, step = std::move(step)]() mutable {
    impl->startStream(pipe, std::move(step));
  });
}

void Companion::setReading(Pipe pipe, bool reading) {
  impl_->call([&] { impl_->setReading(pipe, reading); });
}

namespace {
// Without kept frames the list stays empty, so waitFrames would run into its timeout; throwing
// shows the wrong setup at once.
void requireKeptFrames(const Options& options) {
  if (!options.keepFrames)
    throw std::logic_error("the companion keeps no frames: set Options::keepFrames");
}
}  // namespace

// A copy of the frames so far in the order they were decoded, with those of different clients on
// the pipe mixed together.
std::vector<std::string> Companion::frames(Pipe pipe) const {
  requireKeptFrames(impl_->options);
  std::lock_guard lock(impl_->stateMutex);
  return impl_->frames[Impl::index(pipe)];
}

std::size_t Companion::clients(Pipe pipe) const {
  std::lock_guard lock(impl_->stateMutex);
  return impl_->clientCount[Impl::index(pipe)];
}

std::size_t Companion::accepted(Pipe pipe) const {
  std::lock_guard lock(impl_->stateMutex);
  return impl_->acceptedCount[Impl::index(pipe)];
}

// Damage closes the connection, so a client adds at most one to this count.
std::size_t Companion::damaged(Pipe pipe) const {
  std::lock_guard lock(impl_->stateMutex);
  return impl_->damagedCount[Impl::index(pipe)];
}

bool Companion::waitFrames(Pipe pipe, std::size_t count, std::chrono::milliseconds timeout) const {
  requireKeptFrames(impl_->options);
  auto i = Impl::index(pipe);
  return impl_->waitFor(timeout, [&] { return impl_->frames[i].size() >= count; });
}

// Waits for the exact number, as clients come and go; accepted connections and kept frames only
// grow, so their waits use at least.
bool Companion::waitClients(Pipe pipe, std::size_t count, std::chrono::milliseconds timeout) const {
  auto i = Impl::index(pipe);
  return impl_->waitFor(timeout, [&] { return impl_->clientCount[i] == count; });
}

bool Companion::waitAccepted(Pipe pipe, std::size_t count,
                             std::chrono::milliseconds timeout) const {
  auto i = Impl::index(pipe);
  return impl_->waitFor(timeout, [&] { return impl_->acceptedCount[i] >= count; });
}

// Replaces the observer for later frames; a call already under way on the loop thread finishes
// with the old one.
void Companion::setFrameObserver(std::function<void(Pipe, const std::string&)> observer) {
  std::lock_guard lock(impl_->stateMutex);
  impl_->observer = std::move(observer);
}

void Companion::setFrameViewObserver(std::function<void(Pipe, std::string_view)> observer) {
  std::lock_guard lock(impl_->stateMutex);
  impl_->viewObserver = std::move(observer);
}

// Counts decoded frames even when keepFrames is off, so it also works where frames() throws.
std::size_t Companion::frameCount(Pipe pipe) const {
  std::lock_guard lock(impl_->stateMutex);
  return impl_->frameCount[Impl::index(pipe)];
}

}  // namespace qxcompanion
