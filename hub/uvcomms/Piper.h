// Client transport of the companion link: one libuv event loop on a thread of its own
// that connects to local pipes, writes frames and cuts the incoming bytes into frames.
#pragma once

#include <uv.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <future>
#include <list>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "uvcomms/Collector.h"
#include "uvcomms/Names.h"
#include "uvcomms/UvError.h"

namespace uvcomms {

class Piper;

// Where a whole frame's payload lies in a read area.
struct FrameSpan {
  std::size_t offset;
  std::size_t size;
};

class PiperDelegate {
 public:
  virtual ~PiperDelegate() = default;
  virtual void onPiperStarted(Piper& piper) = 0;
  virtual void onPiperStopped() = 0;
  // Loop thread: a listening pipe accepted a connection.
  virtual void onNewConnection(long long listener, long long connection) = 0;
  // Loop thread: the buffer holds at least one whole frame; take it out with extract.
  virtual void onMessage(long long connection, CollectorT<dt::ReadBuffer>& collector) = 0;
  // Loop thread: a whole frame's payload, straight from the read area (valid only during
  // the call); used by the default onFrames. A delegate that answers false here gets that
  // frame and every later one through onMessage instead.
  virtual bool onFrame(long long connection, std::string_view payload) {
    (void)connection;
    (void)payload;
    return false;
  }
  // Loop thread: the frames that a read (or the reads a pipe held back, see
  // Piper::onRead) completed while no earlier bytes waited in the collector, in place:
  // `area` holds them, each payload at its offset. A delegate that takes them all (copied
  // out, or the bytes taken over whole by swapping `area` for a buffer of its own of any
  // size and content) answers frames.size() and may write into the frames first, for
  // example a NUL after each payload: `area` always has a byte after the last payload, and
  // the bytes of a frame not yet whole are carried over apart.
  // Otherwise it leaves `area` as it is and answers how many it took, and the rest go
  // through onMessage.
  // The default hands each frame to onFrame.
  virtual std::size_t onFrames(long long connection, std::string& area,
                               std::span<const FrameSpan> frames) {
    std::size_t taken = 0;
    while (taken < frames.size() &&
           onFrame(connection,
                   std::string_view(area.data() + frames[taken].offset, frames[taken].size)))
      ++taken;
    return taken;
  }
  // Loop thread: the frames of one hand-over have been given to onFrames or onMessage.
  virtual void onReadDone(long long connection) { (void)connection; }
  // Loop thread: a connected pipe closed, with its close status.
  virtual void onPipeClosed(long long connection, std::error_code status) = 0;
};

// How connection attempts are made.
struct ConnectSettings {
  int attempts = 10;
  std::chrono::milliseconds delay{50};
  // The user that must run the process at the other end of a pipe (Names.h); empty: the
  // current user.
  UserId peerUser;
  // Room the system keeps for a connected pipe's unread bytes on the writing side, asked
  // for after connecting (0: the system's default; where the system has no such setting
  // for pipes, or allows less, the default or its largest). With more room a stream of
  // writes waits for the reader less often: each wait costs the loop thread a sleep and
  // a wake-up.
  int sendBufferBytes = 4 * 1024 * 1024;
};

namespace dt {

class RequestHandler;

// A job handed from another thread to the loop thread.
class Request {
 public:
  virtual ~Request() = default;
  // Hands itself (ownership included) to the handler's operation for its kind.
  virtual void dispatch(RequestHandler& handler) = 0;
  virtual void fail(std::error_code e) = 0;
  virtual class WriteRequest* asWrite() { return nullptr; }
};

class ConnectRequest;
class ListenRequest;
class WriteRequest;
class CloseRequest;
class ResumeRequest;

class RequestHandler {
 public:
  virtual ~RequestHandler() = default;
  virtual void handleListen(std::unique_ptr<ListenRequest> r) = 0;
  virtual void handleConnect(std::unique_ptr<ConnectRequest> r) = 0;
  virtual void handleWrite(std::unique_ptr<WriteRequest> r) = 0;
  virtual void handleClose(std::unique_ptr<CloseRequest> r) = 0;
  virtual void handleResume(std::unique_ptr<ResumeRequest> r) = 0;
};

using ConnectResult = std::tuple<long long, std::error_code>;

// Connect (and listen) requests complete with {connection id, outcome}.
class ConnectRequest : public Request {
 public:
  ConnectRequest(std::string path, std::promise<ConnectResult> promise)
      : path(std::move(path)), promise_(std::move(promise)) {}
  void dispatch(RequestHandler& h) override {
    h.handleConnect(std::unique_ptr<ConnectRequest>(this));
  }
  void fail(std::error_code e) override { complete(0, e); }
  void complete(long long id, std::error_code e) {
    if (!done_) {
      done_ = true;
      promise_.set_value({id, e});
    }
  }
  std::string path;
  uv_connect_t req{};

 private:
  std::promise<ConnectResult> promise_;
  bool done_ = false;
};

class ListenRequest : public ConnectRequest {
 public:
  using ConnectRequest::ConnectRequest;
  void dispatch(RequestHandler& h) override {
    h.handleListen(std::unique_ptr<ListenRequest>(this));
  }
};

// What learns the outcome of a write, on the loop thread (or on the thread that
// stops the Piper, for a write that never started). The payload is done with by then:
// the callee may take it over, to fill it again for a later write.
using WriteDone = std::move_only_function<void(std::error_code, std::string& payload)>;

class WriteRequest : public Request {
 public:
  WriteRequest(long long connection, std::string payload, std::promise<std::error_code> promise);
  WriteRequest(long long connection, std::string payload, WriteDone done);
  void dispatch(RequestHandler& h) override { h.handleWrite(std::unique_ptr<WriteRequest>(this)); }
  void fail(std::error_code e) override { complete(e); }
  WriteRequest* asWrite() override { return this; }
  void complete(std::error_code e) {
    if (!completed_) {
      completed_ = true;
      if (done_) done_(e, payload_);
    }
  }
  const char* data() const { return payload_.data(); }
  std::size_t size() const { return payload_.size(); }

  long long connection;
  unsigned char header[kHeaderSize];
  uv_write_t req{};

 private:
  std::string payload_;
  WriteDone done_;
  bool completed_ = false;
};

class CloseRequest : public Request {
 public:
  CloseRequest(long long connection, int status, std::promise<std::error_code> promise)
      : connection(connection), status(status), promise_(std::move(promise)) {}
  void dispatch(RequestHandler& h) override { h.handleClose(std::unique_ptr<CloseRequest>(this)); }
  void fail(std::error_code e) override { complete(e); }
  void complete(std::error_code e) {
    if (!done_) {
      done_ = true;
      promise_.set_value(e);
    }
  }
  long long connection;
  int status;

 private:
  std::promise<std::error_code> promise_;
  bool done_ = false;
};

// Reads from a connection whose reading was paused start again.
class ResumeRequest : public Request {
 public:
  explicit ResumeRequest(long long connection) : connection(connection) {}
  void dispatch(RequestHandler& h) override {
    h.handleResume(std::unique_ptr<ResumeRequest>(this));
  }
  void fail(std::error_code) override {}
  long long connection;
};

class BaseHandle {
 public:
  virtual ~BaseHandle() = default;
};

// One libuv pipe handle and what belongs to it; deleted by its close callback.
template <class Owner>
class UVPipeT : public BaseHandle {
 public:
  UVPipeT(Owner& owner, long long id) : owner(owner), id(id) { pipe.data = this; }
  ~UVPipeT() override;

  Owner& owner;
  // Received bytes once a delegate has declined a frame; from then on every read goes
  // there and the frames through onMessage.
  CollectorT<ReadBuffer> buffer;
  // Where the reads land: `filled` bytes from the start, whole frames held back for the
  // end of the loop's pass (see Piper::onRead), then the start of the next frame from
  // `partial` on. A delegate may take it over with the frames in it.
  std::string readArea;
  std::size_t filled = 0;
  std::size_t partial = 0;
  bool held = false;  // whole frames wait in the area (the pipe is in Piper::held_)
  std::size_t lastFrame = 0;  // header and payload of the last whole frame read
  std::vector<FrameSpan> frames;  // the whole frames before `partial`, reused
  std::string carry;  // the bytes of a partial frame while the area changes hands
  std::size_t readSizeOverride = 0;
  bool paused = false;
  int closeStatus = 0;
  bool registered = false;
  std::unique_ptr<CloseRequest> closeRequest;
  uv_pipe_t pipe{};
  long long id;
};

}  // namespace dt

class Piper : public dt::RequestHandler {
 public:
  explicit Piper(PiperDelegate& delegate, ConnectSettings settings = {});
  ~Piper() override;
  Piper(const Piper&) = delete;
  Piper& operator=(const Piper&) = delete;

  // Blocking: connects with retries; {success, id > 0} or {last error, 0}. The name is a
  // Windows pipe name ("\\.\pipe\...", see uvcomms::pipePath) or a local socket path.
  std::tuple<std::error_code, long long> connect(const std::string& name);
  // Blocking: binds and listens; {success, listener id} or {error, 0}.
  std::tuple<std::error_code, long long> listen(const std::string& name);
  // Queues one frame; the future yields the outcome. Throws std::runtime_error for an
  // empty or over-long message.
  std::future<std::error_code> write(long long connection, std::string message);
  // The same, with the outcome given to `done` instead of a future.
  void write(long long connection, std::string message, dt::WriteDone done);
  // Queues the closing of a connection with the given close status.
  std::future<std::error_code> close(long long connection, int status = 0);

  // Loop thread (from a delegate's callback): no more reads from the connection until
  // resumeReading; what the peer writes meanwhile waits in the pipe.
  void pauseReading(long long connection);
  // Any thread: reads from a paused connection start again (nothing for one that closed).
  void resumeReading(long long connection);
  // Loop thread, in a delegate's callback for a read: whether the last read filled all the
  // room it had, so that more bytes are likely waiting in the pipe.
  bool readFilled() const { return readFilled_; }

  // Makes the loop stop soon (queued and later requests fail); the destructor still
  // joins. Callable from any thread but the loop thread's callbacks.
  void requestStop();
  bool stopping() const { return stop_.load(); }

  // RequestHandler (loop thread).
  void handleListen(std::unique_ptr<dt::ListenRequest> r) override;
  void handleConnect(std::unique_ptr<dt::ConnectRequest> r) override;
  void handleWrite(std::unique_ptr<dt::WriteRequest> r) override;
  void handleClose(std::unique_ptr<dt::CloseRequest> r) override;
  void handleResume(std::unique_ptr<dt::ResumeRequest> r) override;
  // Several writes to one connection, queued one after the other, as one libuv write
  // (each request keeps its own header and payload buffers and learns the outcome).
  void handleWrites(std::vector<std::unique_ptr<dt::WriteRequest>> writes);

  // Used by the pipe handles (loop thread).
  void pipeClosed(dt::UVPipeT<Piper>& pipe);

 private:
  using Pipe = dt::UVPipeT<Piper>;
  // Writes joined into one libuv write at most (two buffers each).
  static constexpr std::size_t kMaxWritesPerBatch = 256;

  void post(std::unique_ptr<dt::Request> r);
  void run(std::promise<void>& started);
  void onWake();
  void processQueue(bool stopping);
  void teardownLoop();
  void closePipe(Pipe* p, int status);
  // A pipe handle for a connect or listen request; null (and the request completed with
  // the error) when there is none.
  Pipe* newPipe(dt::ConnectRequest& r);
  bool peerAllowed(Pipe* p);
  // The whole frames of the pipe's read area to the delegate; what the delegate leaves
  // goes to the collector. Answers false for a header that cannot be a frame's.
  bool handOverWholeFrames(Pipe* p);
  // Lists the whole frames after the pipe's `partial` in its `frames` and moves `partial`
  // past them; false for a header that cannot be a frame's.
  static bool passWholeFrames(Pipe* p);
  // The frames a pipe holds back to the delegate, then finishRead.
  void handOverHeld(Pipe* p);
  // After a read (or a hand-over of held frames; `whole`: handOverWholeFrames found no
  // damaged header): the frames the delegate left in the collector go through onMessage,
  // then onReadDone; the pipe closes for a damaged header.
  void finishRead(Pipe* p, bool whole);
  // Room for the next read: enough for the rest of a partial frame whose length is known.
  static std::size_t nextReadSize(Pipe* p, std::size_t suggested);

  static void onAsync(uv_async_t* handle);
  static void onPassEnd(uv_check_t* handle);
  static void onAlloc(uv_handle_t* handle, std::size_t suggested, uv_buf_t* buf);
  static void onRead(uv_stream_t* stream, ssize_t nread, const uv_buf_t* buf);
  static void onHandleClosed(uv_handle_t* handle);

  PiperDelegate& delegate_;
  ConnectSettings settings_;
  std::thread thread_;
  uv_loop_t loop_{};
  bool loopInitialised_ = false;
  uv_async_t async_{};
  bool asyncOpen_ = false;
  uv_check_t passEnd_{};  // runs after each pass's reads
  bool passEndOpen_ = false;
  std::atomic<bool> stop_{false};
  std::atomic<long long> nextId_{1};
  std::mutex pauseMutex_;
  std::condition_variable pauseCv_;
  std::mutex queueMutex_;
  // Taken over whole by swapping; both keep their room, so queuing allocates nothing.
  std::vector<std::unique_ptr<dt::Request>> incoming_;
  std::vector<std::unique_ptr<dt::Request>> processing_;
  std::unordered_map<long long, Pipe*> connections_;
  bool readFilled_ = false;  // loop thread
  std::vector<Pipe*> held_;  // loop thread: pipes whose areas hold whole frames back
};

}  // namespace uvcomms
