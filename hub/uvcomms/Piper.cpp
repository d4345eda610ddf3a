#include "uvcomms/Piper.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "uvcomms/Frame.h"

namespace uvcomms {

namespace dt {

WriteRequest::WriteRequest(long long connection, std::string payload,
                           std::promise<std::error_code> promise)
    : WriteRequest(
          connection, std::move(payload),
          [p = std::move(promise)](std::error_code e, std::string&) mutable { p.set_value(e); }) {}

WriteRequest::WriteRequest(long long connection, std::string payload, WriteDone done)
    : connection(connection), payload_(std::move(payload)), done_(std::move(done)) {
  encodeHeader(static_cast<uint32_t>(payload_.size()), header);
}

template <>
UVPipeT<Piper>::~UVPipeT() {
  owner.pipeClosed(*this);
}

}  // namespace dt

Piper::Piper(PiperDelegate& delegate, ConnectSettings settings)
    : delegate_(delegate), settings_(settings) {
  if (settings_.peerUser.empty()) settings_.peerUser = currentUser();
  std::promise<void> started;
  auto ready = started.get_future();
  thread_ = std::thread([this, p = std::move(started)]() mutable { run(p); });
  try {
    ready.get();
  } catch (...) {
    thread_.join();
    throw;
  }
  try {
    delegate_.onPiperStarted(*this);
  } catch (...) {
    requestStop();
    thread_.join();
    throw;
  }
}

Piper::~Piper() {
  requestStop();
  if (thread_.joinable()) thread_.join();
  delegate_.onPiperStopped();
  connections_.clear();
  incoming_.clear();
  processing_.clear();
  if (asyncOpen_ || loopInitialised_) teardownLoop();
}

void Piper::run(std::promise<void>& started) {
  try {
    if (loopInitialised_) {
      teardownLoop();
    }
    if (int e = uv_loop_init(&loop_); e != 0)
      throw std::system_error(makeUvError(e), "Cannot initialize the loop object");
    loopInitialised_ = true;
    loop_.data = this;
    if (int e = uv_async_init(&loop_, &async_, &Piper::onAsync); e != 0)
      throw std::system_error(makeUvError(e), "Cannot initialize an Async handle");
    asyncOpen_ = true;
    if (int e = uv_check_init(&loop_, &passEnd_); e != 0)
      throw std::system_error(makeUvError(e), "Cannot initialize a Check handle");
    passEndOpen_ = true;
    uv_check_start(&passEnd_, &Piper::onPassEnd);
  } catch (...) {
    teardownLoop();
    started.set_exception(std::current_exception());
    return;
  }
  started.set_value();
  uv_run(&loop_, UV_RUN_DEFAULT);
  teardownLoop();
}

void Piper::teardownLoop() {
  if (asyncOpen_) {
    uv_close(reinterpret_cast<uv_handle_t*>(&async_), nullptr);
    asyncOpen_ = false;
  }
  if (passEndOpen_) {
    uv_close(reinterpret_cast<uv_handle_t*>(&passEnd_), nullptr);
    passEndOpen_ = false;
  }
  if (!loopInitialised_) return;
  uv_walk(
      &loop_,
      [](uv_handle_t* h, void*) {
        if (h->data && !uv_is_closing(h)) {
          auto* p = static_cast<Pipe*>(h->data);
          p->closeStatus = 0;
          uv_close(h, &Piper::onHandleClosed);
        }
      },
      nullptr);
  for (int i = 0; i < 10 && uv_run(&loop_, UV_RUN_NOWAIT) != 0; ++i) {
  }
  uv_loop_close(&loop_);
  loopInitialised_ = false;
}

void Piper::requestStop() {
  {
    std::lock_guard lock(queueMutex_);
    if (!stop_.exchange(true) && asyncOpen_) uv_async_send(&async_);
  }
  pauseCv_.notify_all();
}

void Piper::post(std::unique_ptr<dt::Request> r) {
  std::lock_guard lock(queueMutex_);
  if (stop_) {
    r->fail(makeUvError(UV_ECONNABORTED));
    return;
  }
  try {
    incoming_.push_back(std::move(r));
  } catch (const std::bad_alloc&) {
    r->fail(makeUvError(UV_ENOMEM));
    return;
  }
  uv_async_send(&async_);
}

void Piper::onAsync(uv_async_t* handle) { static_cast<Piper*>(handle->loop->data)->onWake(); }

void Piper::onPassEnd(uv_check_t* handle) {
  Piper& self = *static_cast<Piper*>(handle->loop->data);
  // A hand-over may close its pipe, but the pipe leaves the list only in its handle's close
  // callback, which runs later; no hand-over adds to the list.
  for (Pipe* p : self.held_) self.handOverHeld(p);
  self.held_.clear();
}

void Piper::onWake() {
  if (stop_) {
    processQueue(true);
    uv_stop(&loop_);
  } else {
    processQueue(false);
  }
}

void Piper::processQueue(bool stopping) {
  processing_.clear();
  {
    std::lock_guard lock(queueMutex_);
    std::swap(incoming_, processing_);
  }
  for (std::size_t i = 0; i < processing_.size(); ++i) {
    auto& r = processing_[i];
    if (stopping) {
      r->fail(makeUvError(UV_ECONNABORTED));
      continue;
    }
    // A run of writes to the same connection leaves in one system call.
    dt::WriteRequest* w = r->asWrite();
    std::size_t j = i + 1;
    while (w && j < processing_.size() && j - i < kMaxWritesPerBatch) {
      dt::WriteRequest* next = processing_[j]->asWrite();
      if (!next || next->connection != w->connection) break;
      ++j;
    }
    if (j - i < 2) {
      r.release()->dispatch(*this);
      continue;
    }
    std::vector<std::unique_ptr<dt::WriteRequest>> writes;
    writes.reserve(j - i);
    for (std::size_t k = i; k < j; ++k)
      writes.emplace_back(static_cast<dt::WriteRequest*>(processing_[k].release()));
    handleWrites(std::move(writes));
    i = j - 1;
  }
  processing_.clear();
}

std::tuple<std::error_code, long long> Piper::connect(const std::string& name) {
  const std::string path = pipeEndpoint(name);
  std::error_code last = makeUvError(UV_ECONNABORTED);
  for (int i = 0; i < settings_.attempts; ++i) {
    if (stop_) return {makeUvError(UV_ECONNABORTED), 0};
    std::promise<dt::ConnectResult> promise;
    auto result = promise.get_future();
    post(std::make_unique<dt::ConnectRequest>(path, std::move(promise)));
    try {
      auto [id, e] = result.get();
      if (!e) return {e, id};
      last = e;
    } catch (const std::future_error&) {
      last = makeUvError(UV_ECONNABORTED);
    }
    std::unique_lock lock(pauseMutex_);
    pauseCv_.wait_for(lock, settings_.delay, [this] { return stop_.load(); });
  }
  return {last, 0};
}

std::tuple<std::error_code, long long> Piper::listen(const std::string& name) {
  const std::string path = pipeEndpoint(name);
  std::promise<dt::ConnectResult> promise;
  auto result = promise.get_future();
  post(std::make_unique<dt::ListenRequest>(path, std::move(promise)));
  try {
    auto [id, e] = result.get();
    return {e, id};
  } catch (const std::future_error&) {
    return {makeUvError(UV_ECONNABORTED), 0};
  }
}

std::future<std::error_code> Piper::write(long long connection, std::string message) {
  if (message.empty()) throw std::runtime_error("Zero length messages are not allowed");
  if (message.size() > kMaxWriteLength)
    throw std::runtime_error("Message length exceeds the 16 MiB frame limit");
  std::promise<std::error_code> promise;
  auto result = promise.get_future();
  post(std::make_unique<dt::WriteRequest>(connection, std::move(message), std::move(promise)));
  return result;
}

void Piper::write(long long connection, std::string message, dt::WriteDone done) {
  if (message.empty()) throw std::runtime_error("Zero length messages are not allowed");
  if (message.size() > kMaxWriteLength)
    throw std::runtime_error("Message length exceeds the 16 MiB frame limit");
  post(std::make_unique<dt::WriteRequest>(connection, std::move(message), std::move(done)));
}

std::future<std::error_code> Piper::close(long long connection, int status) {
  std::promise<std::error_code> promise;
  auto result = promise.get_future();
  post(std::make_unique<dt::CloseRequest>(connection, status, std::move(promise)));
  return result;
}

// --- loop thread ---------------------------------------------------------------

void Piper::closePipe(Pipe* p, int status) {
  handOverHeld(p);  // what was read goes first
  auto* h = reinterpret_cast<uv_handle_t*>(&p->pipe);
  if (uv_is_closing(h)) return;
  p->closeStatus = status;
  uv_close(h, &Piper::onHandleClosed);
}

void Piper::onHandleClosed(uv_handle_t* handle) {
  auto* p = static_cast<Pipe*>(handle->data);
  std::erase(p->owner.held_, p);
  delete p;
}

void Piper::pipeClosed(Pipe& p) {
  if (p.closeRequest) p.closeRequest->complete(makeUvError(p.closeStatus));
  if (p.registered) {
    connections_.erase(p.id);
    try {
      delegate_.onPipeClosed(p.id, makeUvError(p.closeStatus));
    } catch (...) {
    }
  }
  p.closeRequest.reset();
}

namespace {

// Reads at the usual size take at most this much more room to hold a whole frame of the
// size the last one had; an area larger than twice that goes once it holds nothing.
constexpr std::size_t kLargestUsualRead = 1024 * 1024;
constexpr std::size_t kKeptReadArea = 2 * kLargestUsualRead;
// Reads that fill their room hold their frames back until the area holds this much, when
// the frames are at least kHeldFramesFrom bytes (see Piper::onRead).
constexpr std::size_t kHeldBytes = 256 * 1024;
constexpr std::size_t kHeldFramesFrom = 512;

// Makes `area` at least `size` bytes long, keeping its first `keep` bytes; the bytes added
// are left for a read to fill.
void ensureSize(std::string& area, std::size_t keep, std::size_t size) {
  if (area.size() >= size) return;
  // (The size handed to the operations can be the grown capacity: not used.)
  if (area.capacity() >= size) {
    area.resize_and_overwrite(size, [size](char*, std::size_t) { return size; });
    return;
  }
  std::string larger;
  larger.resize_and_overwrite(size, [&](char* data, std::size_t) {
    if (keep > 0) std::memcpy(data, area.data(), keep);
    return size;
  });
  area.swap(larger);
}

}  // namespace

std::size_t Piper::nextReadSize(Pipe* p, std::size_t suggested) {
  if (p->readSizeOverride) return p->readSizeOverride;
  if (p->buffer.available() > 0) return suggested;
  // Large frames are read one at a time, so that a read ends where a frame does and the
  // delegate can take the area without a partial frame to carry over.
  const std::size_t usual = std::max(suggested, std::min(p->lastFrame, kLargestUsualRead));
  const std::size_t started = p->filled - p->partial;
  if (started < kHeaderSize) return usual;
  uint32_t length = 0;
  if (!readHeader(reinterpret_cast<const unsigned char*>(p->readArea.data() + p->partial), length))
    return usual;
  const std::size_t rest = kHeaderSize + length - started;  // a whole frame is never left
  return rest >= suggested || p->lastFrame >= suggested ? rest : usual;
}

// Every read of a pipe lands in the pipe's read area, after what earlier reads left: the
// frames held back and the start of a frame.
void Piper::onAlloc(uv_handle_t* handle, std::size_t suggested, uv_buf_t* buf) {
  auto* p = static_cast<Pipe*>(handle->data);
  const std::size_t room = nextReadSize(p, suggested);
  // One byte more than a read may fill: the delegate may end the last payload with a NUL.
  ensureSize(p->readArea, p->filled, p->filled + room + 1);
  buf->base = p->readArea.data() + p->filled;
  buf->len = room;
}

void Piper::onRead(uv_stream_t* stream, ssize_t nread, const uv_buf_t* buf) {
  auto* p = static_cast<Pipe*>(stream->data);
  Piper& self = p->owner;
  if (nread < 0) {
    self.closePipe(p, nread == UV_EOF ? 0 : static_cast<int>(nread));
    return;
  }
  if (nread == 0) {  // the pipe is empty for now
    self.readFilled_ = false;
    self.handOverHeld(p);
    return;
  }
  const auto size = static_cast<std::size_t>(nread);
  self.readFilled_ = size == buf->len;
  if (p->buffer.available() > 0) {
    p->buffer.appendCopy(buf->base, size);
    self.finishRead(p, true);
  } else {
    p->filled += size;
    // A read that filled its room leaves more in the pipe, and libuv reads again at once:
    // its frames wait in the area until the pipe is empty, the loop's pass ends or the
    // area holds kHeldBytes. The pipe is emptied by the kernel's copies alone while the
    // writer's bytes keep coming, and the delegate's work on the frames and its hand-over
    // to another thread come once for all of them, when the loop would wait. Small
    // frames, many to a read, are handed over at once: there the delegate's work on each
    // frame, not the kernel's copy, sets the pace, and holding them back only starts it
    // later.
    if (self.readFilled_ && p->lastFrame >= kHeldFramesFrom && p->filled < kHeldBytes &&
        passWholeFrames(p)) {
      if (!p->held) {
        p->held = true;
        self.held_.push_back(p);
      }
      return;
    }
    p->held = false;
    self.finishRead(p, self.handOverWholeFrames(p));
  }
}

void Piper::finishRead(Pipe* p, bool whole) {
  if (!whole) {
    delegate_.onReadDone(p->id);
    closePipe(p, UV_ECONNABORTED);
    return;
  }
  while (p->buffer.state() == 1) {
    std::size_t before = p->buffer.available();
    delegate_.onMessage(p->id, p->buffer);
    if (p->buffer.available() == before) break;  // the delegate took nothing out
  }
  delegate_.onReadDone(p->id);
  if (p->buffer.state() == 2) {
    closePipe(p, UV_ECONNABORTED);
    return;
  }
  if (p->filled == 0 && p->readArea.capacity() > kKeptReadArea) std::string().swap(p->readArea);
}

bool Piper::passWholeFrames(Pipe* p) {
  while (p->filled - p->partial >= kHeaderSize) {
    uint32_t length = 0;
    if (!readHeader(reinterpret_cast<const unsigned char*>(p->readArea.data() + p->partial),
                    length))
      return false;
    if (p->filled - p->partial - kHeaderSize < length) break;
    p->frames.push_back({p->partial + kHeaderSize, length});
    p->partial += kHeaderSize + length;
    p->lastFrame = kHeaderSize + length;
  }
  return true;
}

void Piper::handOverHeld(Pipe* p) {
  if (!p->held) return;
  p->held = false;
  finishRead(p, handOverWholeFrames(p));
}

bool Piper::handOverWholeFrames(Pipe* p) {
  // The frames held back are listed already; the walk goes on after them.
  const bool damaged = !passWholeFrames(p);
  const std::size_t pos = p->partial, size = p->filled;
  p->partial = 0;  // the area keeps only the start of a frame from here on
  if (p->frames.empty()) return !damaged;
  // The start of the next frame, kept while the area may change hands.
  p->carry.assign(p->readArea.data() + pos, size - pos);
  const std::size_t taken = delegate_.onFrames(p->id, p->readArea, p->frames);
  if (taken < p->frames.size()) {
    // The delegate left the area as it was; it takes the rest from the collector.
    const std::size_t from = p->frames[taken].offset - kHeaderSize;
    p->frames.clear();
    p->buffer.appendCopy(p->readArea.data() + from, pos - from);
    p->buffer.appendCopy(p->carry.data(), p->carry.size());
    p->filled = 0;
    return true;  // a damaged header now waits in the collector
  }
  p->frames.clear();
  ensureSize(p->readArea, 0, p->carry.size() + 1);
  if (!p->carry.empty()) std::memcpy(p->readArea.data(), p->carry.data(), p->carry.size());
  p->filled = p->carry.size();
  return !damaged;
}

bool Piper::peerAllowed(Pipe* p) {
  uv_os_fd_t fd{};
  if (uv_fileno(reinterpret_cast<uv_handle_t*>(&p->pipe), &fd) != 0) return false;
  const UserId peer = pipePeerUser(fd);
  if (!peer.empty() && peer == settings_.peerUser) return true;
  std::fprintf(stderr, "[uvcomms] refusing a pipe whose peer runs as user %s\n",
               peer.empty() ? "(unknown)" : peer.c_str());
  return false;
}

Piper::Pipe* Piper::newPipe(dt::ConnectRequest& r) {
  if (r.path.empty()) {  // a name the platform cannot address
    r.complete(0, makeUvError(UV_ENAMETOOLONG));
    return nullptr;
  }
  auto* p = new Pipe(*this, nextId_.fetch_add(1));
  if (int e = uv_pipe_init(&loop_, &p->pipe, 0); e != 0) {
    delete p;
    r.complete(0, makeUvError(e));
    return nullptr;
  }
  p->pipe.data = p;
  return p;
}

void Piper::handleConnect(std::unique_ptr<dt::ConnectRequest> r) {
  Pipe* p = newPipe(*r);
  if (!p) return;
  r->req.data = r.get();
  dt::ConnectRequest* raw = r.release();
  uv_pipe_connect(&raw->req, &p->pipe, raw->path.c_str(), [](uv_connect_t* req, int status) {
    std::unique_ptr<dt::ConnectRequest> request(static_cast<dt::ConnectRequest*>(req->data));
    auto* pipe = static_cast<Pipe*>(req->handle->data);
    Piper& self = pipe->owner;
    if (status == 0 && uv_is_closing(reinterpret_cast<uv_handle_t*>(&pipe->pipe)))
      status = UV_ECANCELED;
    if (status == 0 && !self.peerAllowed(pipe)) status = UV_EACCES;
    if (status == 0 && self.settings_.sendBufferBytes > 0) {
      // Best effort: a system that refuses keeps its default.
      int room = self.settings_.sendBufferBytes;
      (void)uv_send_buffer_size(reinterpret_cast<uv_handle_t*>(&pipe->pipe), &room);
    }
    if (status == 0)
      status = uv_read_start(reinterpret_cast<uv_stream_t*>(&pipe->pipe), &Piper::onAlloc,
                             &Piper::onRead);
    if (status != 0) {
      self.closePipe(pipe, 0);
      request->complete(0, makeUvError(status));
      return;
    }
    self.connections_[pipe->id] = pipe;
    pipe->registered = true;
    request->complete(pipe->id, {});
  });
}

void Piper::handleListen(std::unique_ptr<dt::ListenRequest> r) {
  Pipe* p = newPipe(*r);
  if (!p) return;
  int e = uv_pipe_bind(&p->pipe, r->path.c_str());
  if (e == 0)
    e = uv_listen(reinterpret_cast<uv_stream_t*>(&p->pipe), 128,
                  [](uv_stream_t* server, int status) {
                    if (status < 0) return;
                    auto* listener = static_cast<Pipe*>(server->data);
                    Piper& self = listener->owner;
                    auto* c = new Pipe(self, self.nextId_.fetch_add(1));
                    if (uv_pipe_init(&self.loop_, &c->pipe, 0) != 0) {
                      delete c;
                      return;
                    }
                    c->pipe.data = c;
                    if (uv_accept(server, reinterpret_cast<uv_stream_t*>(&c->pipe)) != 0 ||
                        uv_read_start(reinterpret_cast<uv_stream_t*>(&c->pipe), &Piper::onAlloc,
                                      &Piper::onRead) != 0) {
                      self.closePipe(c, 0);
                      return;
                    }
                    self.connections_[c->id] = c;
                    c->registered = true;
                    try {
                      self.delegate_.onNewConnection(listener->id, c->id);
                    } catch (...) {
                    }
                  });
  if (e != 0) {
    closePipe(p, 0);
    r->complete(0, makeUvError(e));
    return;
  }
  r->complete(p->id, {});
}

void Piper::handleWrite(std::unique_ptr<dt::WriteRequest> r) {
  auto it = connections_.find(r->connection);
  if (it == connections_.end()) {
    r->complete(makeUvError(UV_ENOTCONN));
    return;
  }
  uv_buf_t bufs[2] = {
      uv_buf_init(reinterpret_cast<char*>(r->header), static_cast<unsigned>(kHeaderSize)),
      uv_buf_init(const_cast<char*>(r->data()), static_cast<unsigned>(r->size()))};
  r->req.data = r.get();
  int e = uv_write(&r->req, reinterpret_cast<uv_stream_t*>(&it->second->pipe), bufs, 2,
                   [](uv_write_t* req, int status) {
                     std::unique_ptr<dt::WriteRequest> request(
                         static_cast<dt::WriteRequest*>(req->data));
                     request->complete(makeUvError(status));
                   });
  if (e != 0) {
    r->complete(makeUvError(e));
    return;
  }
  r.release();
}

namespace {

struct WriteBatch {
  uv_write_t req{};
  std::vector<std::unique_ptr<dt::WriteRequest>> writes;
  std::vector<uv_buf_t> bufs;
  void complete(std::error_code e) {
    for (auto& w : writes) w->complete(e);
  }
};

}  // namespace

void Piper::handleWrites(std::vector<std::unique_ptr<dt::WriteRequest>> writes) {
  auto batch = std::make_unique<WriteBatch>();
  batch->writes = std::move(writes);
  auto it = connections_.find(batch->writes.front()->connection);
  if (it == connections_.end()) {
    batch->complete(makeUvError(UV_ENOTCONN));
    return;
  }
  batch->bufs.reserve(2 * batch->writes.size());
  for (auto& w : batch->writes) {
    batch->bufs.push_back(
        uv_buf_init(reinterpret_cast<char*>(w->header), static_cast<unsigned>(kHeaderSize)));
    batch->bufs.push_back(
        uv_buf_init(const_cast<char*>(w->data()), static_cast<unsigned>(w->size())));
  }
  batch->req.data = batch.get();
  int e =
      uv_write(&batch->req, reinterpret_cast<uv_stream_t*>(&it->second->pipe), batch->bufs.data(),
               static_cast<unsigned>(batch->bufs.size()), [](uv_write_t* req, int status) {
                 std::unique_ptr<WriteBatch> done(static_cast<WriteBatch*>(req->data));
                 done->complete(makeUvError(status));
               });
  if (e != 0) {
    batch->complete(makeUvError(e));
    return;
  }
  batch.release();
}

void Piper::pauseReading(long long connection) {
  auto it = connections_.find(connection);
  if (it == connections_.end() || it->second->paused) return;
  uv_read_stop(reinterpret_cast<uv_stream_t*>(&it->second->pipe));
  it->second->paused = true;
}

void Piper::resumeReading(long long connection) {
  post(std::make_unique<dt::ResumeRequest>(connection));
}

void Piper::handleResume(std::unique_ptr<dt::ResumeRequest> r) {
  auto it = connections_.find(r->connection);
  if (it == connections_.end() || !it->second->paused) return;
  Pipe* p = it->second;
  if (uv_is_closing(reinterpret_cast<uv_handle_t*>(&p->pipe))) return;
  p->paused = false;
  if (int e =
          uv_read_start(reinterpret_cast<uv_stream_t*>(&p->pipe), &Piper::onAlloc, &Piper::onRead);
      e != 0)
    closePipe(p, e);
}

void Piper::handleClose(std::unique_ptr<dt::CloseRequest> r) {
  auto it = connections_.find(r->connection);
  if (it == connections_.end() || it->second->closeRequest ||
      uv_is_closing(reinterpret_cast<uv_handle_t*>(&it->second->pipe))) {
    r->complete(makeUvError(UV_ENOTCONN));
    return;
  }
  Pipe* p = it->second;
  int status = r->status;
  p->closeRequest = std::move(r);
  closePipe(p, status);
}

}  // namespace uvcomms
