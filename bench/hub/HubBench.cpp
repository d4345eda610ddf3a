// Relay throughput of the core plug-in against raw libuv, both directions, at 64 B,
// 1 KiB and 64 KiB, measured side by side in one run:
//
//   out  product side: the envoy suite's Send on the host's main thread -> QXHub -> tray
//        pipe -> companion stand-in;
//        raw: a libuv writer (one write of header and payload per frame) -> libuv reader;
//   in   companion stand-in -> tray pipe -> QXHub -> a message handler on the main thread;
//        raw: a libuv writer (the companion's way: frames of a batch in one write) ->
//        libuv reader.
//
// Every receiver checks each frame against the expected text (sequence number and every
// payload byte), so loss, reordering, duplication and damage show as `errors`. Both
// paths keep at most the same number of messages in flight, and both run on the same
// three processors, chosen again before each round (see Seats).
#include <benchmark/benchmark.h>
#include <sched.h>
#include <stdlib.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <uv.h>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <future>
#include <iterator>
#include <memory>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>


#include "Companion.h"
#include "plugin_base/Envoy.h"
#include "qxhost/Host.h"
#include "qxwin/pipe_namespace.h"

using Clock = std::chrono::steady_clock;
using qxcompanion::Companion;
using qxcompanion::Pipe;

namespace {

std::size_t burstCount() {
  if (const char* v = std::getenv("QX_HUB_BENCH_COUNT"); v && std::atoi(v) > 0)
    return static_cast<std::size_t>(std::atoi(v));
  return 100000;
}

// Rounds of relay and raw in turn per row (QX_HUB_BENCH_ROUNDS, made odd, at least 3):
// single runs on this machine move a lot, and more rounds narrow that.
int roundCount() {
  if (const char* v = std::getenv("QX_HUB_BENCH_ROUNDS"); v && std::atoi(v) >= 3)
    return std::atoi(v) | 1;
  return 9;
}

// Messages that a sender may be ahead of its receiver, the same for every path.
std::size_t window(std::size_t size) {
  return std::clamp<std::size_t>((8u << 20) / size, 16, 4096);
}
// Frames per write of a batching writer (the companion and the raw "in" writer).
std::size_t batch(std::size_t size) { return std::max<std::size_t>(window(size) / 4, 1); }

// Seats for the threads: 0 the host's main thread, 1 the companion's loop thread, 2 the
// core plug-in's threads (its loop threads among them). Those three run on three
// processors chosen afresh before every round, the same for the relay's burst and the
// raw one: on this virtual machine a cache line passes between two processors in about
// 30 ns or about 165 ns (the host's dies), and which pairs are near changes every few
// seconds. The three nearest to one another are taken (QX_HUB_BENCH_SEATS=0 leaves every
// thread free).
struct Seats {
  std::vector<int> cpus;  // the processors the process may use
  int seat[3] = {-1, -1, -1};  // the chosen ones
  double farthestNs = 0;  // the slowest hand-over between two of them
  std::vector<pid_t> companion, hub;
  bool on() const { return cpus.size() >= 3; }
};
Seats gSeats;

void pinTo(pid_t tid, int cpu) {
  cpu_set_t set;
  CPU_ZERO(&set);
  CPU_SET(cpu, &set);
  sched_setaffinity(tid, sizeof set, &set);
}
void takeSeat(int seat) {
  if (gSeats.on() && gSeats.seat[seat] >= 0) pinTo(0, gSeats.seat[seat]);
}

// A thread's time on a processor so far, in nanoseconds.
double ranNs(pid_t tid) {
  const std::string path = "/proc/self/task/" + std::to_string(tid) + "/schedstat";
  std::FILE* f = std::fopen(path.c_str(), "r");
  if (!f) return 0;
  unsigned long long ns = 0;
  if (std::fscanf(f, "%llu", &ns) != 1) ns = 0;
  std::fclose(f);
  return static_cast<double>(ns);
}
pid_t selfId() { return static_cast<pid_t>(syscall(SYS_gettid)); }

std::vector<pid_t> threadIds() {
  std::vector<pid_t> ids;
  for (const auto& e : std::filesystem::directory_iterator("/proc/self/task"))
    ids.push_back(static_cast<pid_t>(std::atoi(e.path().filename().c_str())));
  std::sort(ids.begin(), ids.end());
  return ids;
}
std::vector<pid_t> newThreads(const std::vector<pid_t>& before) {
  std::vector<pid_t> now = threadIds(), added;
  std::set_difference(now.begin(), now.end(), before.begin(), before.end(),
                      std::back_inserter(added));
  return added;
}

// Nanoseconds for a cache line to go from processor a to b and back, halved; timed once
// both threads run where they were put.
double handOverNs(int a, int b) {
  constexpr int kWarm = 200, kTrips = 2000;
  alignas(64) static std::atomic<int> flag;
  flag.store(-1);
  pinTo(0, a);
  std::thread other([b] {
    pinTo(0, b);
    flag.store(0, std::memory_order_release);
    for (int i = 0; i < kWarm + kTrips; ++i) {
      while (flag.load(std::memory_order_acquire) != 2 * i + 1) {
      }
      flag.store(2 * i + 2, std::memory_order_release);
    }
  });
  while (flag.load(std::memory_order_acquire) != 0) {
  }
  Clock::time_point t0;
  for (int i = 0; i < kWarm + kTrips; ++i) {
    if (i == kWarm) t0 = Clock::now();
    flag.store(2 * i + 1, std::memory_order_release);
    while (flag.load(std::memory_order_acquire) != 2 * i + 2) {
    }
  }
  const double ns =
      std::chrono::duration<double, std::nano>(Clock::now() - t0).count() / (2.0 * kTrips);
  other.join();
  return ns;
}

void chooseSeats() {
  if (!gSeats.on()) return;
  const std::size_t n = std::min<std::size_t>(gSeats.cpus.size(), 16);
  std::vector<double> ns(n * n, 0);
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = i + 1; j < n; ++j)
      ns[i * n + j] = ns[j * n + i] = handOverNs(gSeats.cpus[i], gSeats.cpus[j]);
  double best = 1e300;
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = i + 1; j < n; ++j)
      for (std::size_t k = j + 1; k < n; ++k) {
        const double far = std::max({ns[i * n + j], ns[i * n + k], ns[j * n + k]});
        if (far < best) {
          best = far;
          gSeats.seat[0] = gSeats.cpus[i];
          gSeats.seat[1] = gSeats.cpus[j];
          gSeats.seat[2] = gSeats.cpus[k];
        }
      }
  gSeats.farthestNs = best;
  pinTo(0, gSeats.seat[0]);
  for (pid_t t : gSeats.companion) pinTo(t, gSeats.seat[1]);
  for (pid_t t : gSeats.hub) pinTo(t, gSeats.seat[2]);
}

void findCpus() {
  if (const char* v = std::getenv("QX_HUB_BENCH_SEATS"); v && std::atoi(v) == 0) return;
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) != 0) return;
  for (int c = 0; c < CPU_SETSIZE; ++c)
    if (CPU_ISSET(c, &set)) gSeats.cpus.push_back(c);
  if (!gSeats.on()) gSeats.cpus.clear();
}

// ---- messages --------------------------------------------------------------------

constexpr std::size_t kSeqDigits = 9;

// Kinds of payload a companion sends, each padded to the row's size by one string:
//   fixed     the sequence number as a fixed-width string (what the relay's shapes of
//             recent messages compare whole);
//   numbers   integers and reals that change from message to message (sequence numbers,
//             counts, versions, sizes, ratios);
//   strings   strings whose lengths change from message to message;
//   nested    numbers, literals and strings in objects and arrays inside the body;
//   reordered the same members in another order from message to message.
enum Family { kFixed = 0, kNumbers, kStrings, kNested, kReordered, kFamilies };
const char* const kFamilyNames[kFamilies] = {"fixed", "numbers", "strings", "nested", "reordered"};

// The texts of a burst: message `seq` is variant seq % variants, the sequence number
// written into it (as 9 digits in a string for "fixed", else as a plain number or string),
// padded by its "p" string to the row's size with the smallest sequence number. The relay
// passes these texts on as they are, both ways.
class Pattern {
 public:
  Pattern(Family family, std::size_t size) : padded_(family == kFixed) {
    std::mt19937 random(static_cast<unsigned>(family) * 7919u + static_cast<unsigned>(size));
    auto below = [&](unsigned n) { return static_cast<unsigned>(random() % n); };
    auto word = [&](std::size_t n) {
      std::string w;
      for (std::size_t i = 0; i < n; ++i) w += static_cast<char>('a' + below(26));
      return w;
    };
    // Reals the writer spells as they are written here.
    const char* const reals[] = {"0.25", "12.5", "-3.75", "1024.125", "0.5", "99.0625"};
    const std::size_t variants = family == kFixed ? 1 : 16;
    for (std::size_t v = 0; v < variants; ++v) {
      // Members of the body: name and text, kMarker standing for the sequence number and
      // kFill for the padding string; those after the first two only while the text fits
      // the row's size.
      std::vector<std::pair<std::string, std::string>> body;
      switch (family) {
        case kFixed: body = {{"n", "\"" + kMarker + "\""}, {"p", kFill}}; break;
        case kNumbers:
          body = {{"n", kMarker},
                  {"p", kFill},
                  {"v", std::to_string(below(1000))},
                  {"count", std::to_string(below(100000))},
                  {"ratio", reals[below(std::size(reals))]},
                  {"size", std::to_string(below(2) ? below(100) : below(1u << 30))},
                  {"version", std::to_string(below(1000))}};
          break;
        case kStrings:
          body = {{"n", "\"" + kMarker + "\""},
                  {"p", kFill},
                  {"id", "\"" + word(1 + below(5)) + "\""},
                  {"path", "\"/" + word(1 + below(40)) + "\""},
                  {"title", "\"" + word(1 + below(24)) + "\""}};
          break;
        case kNested:
          body = {{"a", "[{\"n\":" + kMarker + "}]"},
                  {"p", kFill},
                  {"items", "[{\"id\":" + std::to_string(below(100000)) +
                                ",\"ok\":" + (below(2) ? "true" : "false") + ",\"tags\":[\"" +
                                word(1 + below(6)) + "\"," + std::to_string(below(500)) +
                                "]},{\"id\":" + std::to_string(below(100000)) + ",\"w\":null}]"},
                  {"meta", "{\"level\":{\"depth\":" + std::to_string(below(64)) + ",\"name\":\"" +
                               word(1 + below(12)) + "\"},\"x\":" + reals[below(std::size(reals))] +
                               "}"}};
          break;
        default:
          body = {{"n", kMarker},
                  {"p", kFill},
                  {"t", "\"" + word(1 + below(3)) + "\""},
                  {"version", std::to_string(below(1000))}};
      }
      while (body.size() > 2 && minimalSize(textOf(body, false)) > size) body.pop_back();
      const bool headerFirst = family == kReordered && below(2) == 0;
      // The members in key order, as a writer that sorts its keys makes them, but in the
      // reordered family.
      if (family == kReordered) std::shuffle(body.begin(), body.end(), random);
      else std::sort(body.begin(), body.end());
      variants_.push_back(split(pad(textOf(body, headerFirst), size)));
    }
  }

  std::size_t variants() const { return variants_.size(); }
  std::size_t maxSize() const {
    std::size_t n = 0;
    for (const Variant& v : variants_) n = std::max(n, v.head.size() + v.tail.size());
    return n + kSeqDigits + 12;  // the widest sequence number a burst writes
  }
  // Appends the text of message `seq` to `out`.
  void append(std::string& out, std::size_t seq) const {
    const Variant& v = variants_[seq % variants_.size()];
    char digits[24];
    out += v.head;
    out.append(digits, writeSeq(digits, seq));
    out += v.tail;
  }
  bool matches(std::string_view got, std::size_t seq) const {
    const Variant& v = variants_[seq % variants_.size()];
    const std::string& head = v.head;  // the relay passes the text on as it is
    const std::string& tail = v.tail;
    char digits[24];
    const std::size_t n = writeSeq(digits, seq);
    return got.size() == head.size() + n + tail.size() &&
           std::memcmp(got.data(), head.data(), head.size()) == 0 &&
           std::memcmp(got.data() + head.size(), digits, n) == 0 &&
           std::memcmp(got.data() + head.size() + n, tail.data(), tail.size()) == 0;
  }

 private:
  // Stands for the sequence number until the text is split around it: no other number or
  // string of a text holds these digits.
  static inline const std::string kMarker = "987654321";
  static inline const std::string kFill = "\"#\"";
  struct Variant {
    std::string head, tail;
  };
  std::size_t writeSeq(char* out, std::size_t seq) const {
    if (padded_) {
      for (std::size_t i = 0; i < kSeqDigits; ++i) {
        out[kSeqDigits - 1 - i] = static_cast<char>('0' + seq % 10);
        seq /= 10;
      }
      return kSeqDigits;
    }
    return static_cast<std::size_t>(std::to_chars(out, out + 24, seq).ptr - out);
  }
  static std::string textOf(const std::vector<std::pair<std::string, std::string>>& body,
                            bool headerFirst) {
    std::string bodyText = "{";
    for (const auto& [name, value] : body) bodyText += "\"" + name + "\":" + value + ",";
    bodyText.back() = '}';
    const std::string header = R"("header":{"recipient":"tray"})";
    return headerFirst ? "{" + header + ",\"body\":" + bodyText + "}"
                       : "{\"body\":" + bodyText + "," + header + "}";
  }
  // The size of the text with sequence number 0 and an empty padding string.
  std::size_t minimalSize(const std::string& text) const {
    return text.size() - kFill.size() + 2 - kMarker.size() + (padded_ ? kSeqDigits : 1);
  }
  // The padding string filled so that the text with sequence number 0 has `size` bytes.
  std::string pad(std::string text, std::size_t size) const {
    const std::size_t at = text.find(kFill);
    const std::size_t fixed = minimalSize(text);
    if (size < fixed) throw std::runtime_error("message size too small");
    std::string fill(size - fixed, 'a');
    for (std::size_t i = 0; i < fill.size(); ++i) fill[i] = static_cast<char>('a' + i % 23);
    return text.replace(at, kFill.size(), "\"" + fill + "\"");
  }
  Variant split(const std::string& text) const {
    Variant v;
    const std::size_t at = text.find(kMarker);
    v.head = text.substr(0, at);
    v.tail = text.substr(at + kMarker.size());
    return v;
  }
  bool padded_;
  std::vector<Variant> variants_;
};

// One receiver's view of a burst: the next expected sequence number and the faults, and
// when the last message of the burst came (the clock is read for that one only: a clock
// read per message would cost either receiver about as much as its own check).
struct Checker {
  Checker(const Pattern& pattern, std::size_t count) : pattern(&pattern), count(count) {}
  const Pattern* pattern;
  std::size_t count;
  std::atomic<std::size_t> received{0};
  std::size_t errors = 0;
  Clock::time_point last{};

  void take(std::string_view text) {
    std::size_t seq = received.load(std::memory_order_relaxed);
    if (!pattern->matches(text, seq)) ++errors;
    if (seq + 1 == count) last = Clock::now();
    received.store(seq + 1, std::memory_order_release);
  }
};

void putLE32(char* out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}
uint32_t getLE32(const char* in) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(in[i]);
  return v;
}
constexpr uint32_t checkWord(uint32_t length) { return (length * 0x9E3779B1u) ^ 0x51584842u; }

void frameHeader(char out[8], std::size_t length) {
  putLE32(out, static_cast<uint32_t>(length));
  putLE32(out + 4, checkWord(static_cast<uint32_t>(length)));
}

// ---- raw libuv -------------------------------------------------------------------

// Reads frames from the one connection its listener accepts, until the peer closes.
class RawReader {
 public:
  RawReader(const std::string& path, Checker& check) : check_(check) {
    std::promise<void> ready;
    auto f = ready.get_future();
    thread_ = std::thread([this, path, &ready] { run(path, ready); });
    f.get();
  }
  ~RawReader() { thread_.join(); }

 private:
  void run(const std::string& path, std::promise<void>& ready) {
    uv_loop_init(&loop_);
    uv_pipe_init(&loop_, &server_, 0);
    server_.data = this;
    ::unlink(path.c_str());
    if (uv_pipe_bind(&server_, path.c_str()) != 0 ||
        uv_listen(reinterpret_cast<uv_stream_t*>(&server_), 4, &RawReader::onConnection) != 0) {
      ready.set_exception(std::make_exception_ptr(std::runtime_error("raw listen failed")));
      return;
    }
    ready.set_value();
    uv_run(&loop_, UV_RUN_DEFAULT);
    uv_loop_close(&loop_);
  }
  static void onConnection(uv_stream_t* server, int status) {
    auto* self = static_cast<RawReader*>(server->data);
    if (status < 0) return;
    uv_pipe_init(&self->loop_, &self->conn_, 0);
    self->conn_.data = self;
    uv_accept(server, reinterpret_cast<uv_stream_t*>(&self->conn_));
    uv_close(reinterpret_cast<uv_handle_t*>(&self->server_), nullptr);
    uv_read_start(
        reinterpret_cast<uv_stream_t*>(&self->conn_),
        [](uv_handle_t* h, std::size_t, uv_buf_t* buf) {
          auto* me = static_cast<RawReader*>(h->data);
          // Room after the unparsed bytes, grown when a frame needs more.
          if (me->buffer_.size() - me->end_ < 65536) me->buffer_.resize(me->end_ + 65536);
          *buf = uv_buf_init(me->buffer_.data() + me->end_,
                             static_cast<unsigned>(me->buffer_.size() - me->end_));
        },
        [](uv_stream_t* s, ssize_t n, const uv_buf_t*) {
          auto* me = static_cast<RawReader*>(s->data);
          if (n < 0) {
            uv_close(reinterpret_cast<uv_handle_t*>(s), nullptr);
            return;
          }
          me->end_ += static_cast<std::size_t>(n);
          me->parse();
        });
  }
  void parse() {
    std::size_t pos = 0;
    while (end_ - pos >= 8) {
      uint32_t length = getLE32(buffer_.data() + pos);
      if (getLE32(buffer_.data() + pos + 4) != checkWord(length)) {
        ++check_.errors;
        end_ = pos;
        return;
      }
      if (end_ - pos - 8 < length) break;
      check_.take(std::string_view(buffer_.data() + pos + 8, length));
      pos += 8 + length;
    }
    std::memmove(buffer_.data(), buffer_.data() + pos, end_ - pos);
    end_ -= pos;
  }

  Checker& check_;
  std::thread thread_;
  uv_loop_t loop_{};
  uv_pipe_t server_{};
  uv_pipe_t conn_{};
  std::string buffer_;
  std::size_t end_ = 0;
};

// The frames of a burst in batches, as both batching writers (the raw "in" writer and
// the companion's) make them on their loop threads: as many batches as the window
// allows, each handed to `write` whole. A batch is built in one of a few buffers that
// are used again once the reader has had every frame in them (its bytes have left the
// writer by then), so that neither writer allocates and faults in fresh memory per batch.
class BatchSender {
 public:
  BatchSender(const Pattern& pattern, std::size_t count, const Checker& reader)
      : pattern_(pattern),
        count_(count),
        reader_(reader),
        window_(window(pattern.maxSize())),
        batch_(batch(pattern.maxSize())),
        buffers_(window_ / batch_ + 2) {
    // Every buffer is written once here, before a burst's clock starts, so that no burst
    // pays for the first touch of the benchmark's own memory (the raw writer, the narrow
    // stage of its path, would pay more or less as the heap has memory to spare from
    // earlier rows; see the README).
    for (Buffer& b : buffers_) {
      b.bytes.resize(bytesFor(batch_), '\1');
      b.bytes.clear();
    }
  }
  // Answers whether frames are left.
  template <class Write>
  bool pump(Write&& write) {
    if (sent_ == 0) started_.store(Clock::now(), std::memory_order_release);
    const std::size_t done = reader_.received.load(std::memory_order_acquire);
    while (sent_ < count_ && sent_ - done < window_) {
      if (sent_ - done + batch_ > window_ && sent_ != done) break;
      std::size_t n = std::min(batch_, count_ - sent_);
      Buffer& b = buffers_[next_++ % buffers_.size()];
      // The window keeps the reader within the last few batches; should it not, a fresh
      // buffer keeps the bytes of the older batch as they are.
      if (b.end > done) b = Buffer();
      std::string& data = b.bytes;
      data.clear();
      data.reserve(bytesFor(n));
      for (std::size_t i = 0; i < n; ++i) {
        const std::size_t at = data.size();
        data.append(8, '\0');
        pattern_.append(data, sent_ + i);
        frameHeader(data.data() + at, data.size() - at - 8);
      }
      b.end = sent_ + n;
      write(std::string_view(data));
      sent_ += n;
    }
    return sent_ < count_;
  }
  // When the first batch was made: a burst's clock starts there on both paths, not when
  // it was asked for (the companion's loop thread may still have been asleep then).
  Clock::time_point started() const { return started_.load(std::memory_order_acquire); }

 private:
  struct Buffer {
    std::string bytes;
    std::size_t end = 0;  // one past the last frame's sequence number
  };
  // A batch of n frames: each an 8-byte header and the text.
  std::size_t bytesFor(std::size_t n) const { return n * (8 + pattern_.maxSize()); }
  const Pattern& pattern_;
  std::size_t count_;
  const Checker& reader_;
  std::size_t window_, batch_;
  std::vector<Buffer> buffers_;
  std::size_t next_ = 0;
  std::size_t sent_ = 0;
  std::atomic<Clock::time_point> started_{};  // written on the writer's thread
};

// Writes `count` frames of the pattern, at most window() ahead of the reader; with
// `batched` the frames of a batch leave in one write (as the companion writes), else
// each frame is one write of two buffers (as the core plug-in writes).
class RawWriter {
 public:
  RawWriter(const std::string& path, const Pattern& pattern, std::size_t count, bool batched,
            const Checker& reader)
      : pattern_(pattern),
        count_(count),
        batched_(batched),
        reader_(reader),
        window_(window(pattern.maxSize())),
        batches_(pattern, count, reader) {
    uv_loop_init(&loop_);
    uv_pipe_init(&loop_, &pipe_, 0);
    pipe_.data = this;
    connect_.data = this;
    uv_pipe_connect(&connect_, &pipe_, path.c_str(), [](uv_connect_t* req, int status) {
      auto* self = static_cast<RawWriter*>(req->data);
      if (status != 0) throw std::runtime_error("raw connect failed");
      self->start = Clock::now();
      uv_idle_init(&self->loop_, &self->idle_);
      self->idle_.data = self;
      uv_idle_start(&self->idle_, [](uv_idle_t* h) { static_cast<RawWriter*>(h->data)->pump(); });
    });
    uv_run(&loop_, UV_RUN_DEFAULT);
    uv_loop_close(&loop_);
    if (batched_) start = batches_.started();
  }
  Clock::time_point start{};

 private:
  struct Write {
    uv_write_t req{};
    char header[8];
    std::string data;
  };
  void pump() {
    if (batched_) {
      const bool more = batches_.pump([this](std::string_view data) {
        auto* w = new Write;
        uv_buf_t buf =
            uv_buf_init(const_cast<char*>(data.data()), static_cast<unsigned>(data.size()));
        submit(w, &buf, 1);
      });
      if (!more) sent_ = count_;
    }
    const std::size_t done = reader_.received.load(std::memory_order_acquire);
    while (!batched_ && sent_ < count_ && sent_ - done < window_) {
      auto* w = new Write;
      pattern_.append(w->data, sent_);
      frameHeader(w->header, w->data.size());
      uv_buf_t bufs[2] = {uv_buf_init(w->header, 8),
                          uv_buf_init(w->data.data(), static_cast<unsigned>(w->data.size()))};
      submit(w, bufs, 2);
      ++sent_;
    }
    if (sent_ == count_) {
      uv_idle_stop(&idle_);
      uv_close(reinterpret_cast<uv_handle_t*>(&idle_), nullptr);
      closeWhenDone();
    }
  }
  void submit(Write* w, uv_buf_t* bufs, unsigned n) {
    w->req.data = this;
    ++inFlight_;
    uv_write(&w->req, reinterpret_cast<uv_stream_t*>(&pipe_), bufs, n, [](uv_write_t* req, int) {
      auto* self = static_cast<RawWriter*>(req->data);
      delete reinterpret_cast<Write*>(req);
      --self->inFlight_;
      self->closeWhenDone();
    });
  }
  void closeWhenDone() {
    if (sent_ == count_ && inFlight_ == 0 && !closing_) {
      closing_ = true;
      uv_close(reinterpret_cast<uv_handle_t*>(&pipe_), nullptr);
    }
  }

  const Pattern& pattern_;
  std::size_t count_;
  bool batched_;
  const Checker& reader_;
  std::size_t window_;
  BatchSender batches_;
  std::size_t sent_ = 0;
  std::size_t inFlight_ = 0;
  bool closing_ = false;
  uv_loop_t loop_{};
  uv_pipe_t pipe_{};
  uv_connect_t connect_{};
  uv_idle_t idle_{};
};

struct RawFigures {
  double perSecond = 0;
  std::size_t errors = 0;
};

RawFigures runRaw(const Pattern& pattern, std::size_t count, bool batched) {
  const std::string path = (qxwin::pipes::baseDir() / "raw-bench.socket").string();
  Checker check(pattern, count);
  Clock::time_point start;
  {
    // Each end sits where the same end of the relay's path does: "in" (batched) sends from
    // the companion's seat to the handler's, "out" from the product's to the companion's.
    takeSeat(batched ? 0 : 1);
    RawReader reader(path, check);
    takeSeat(batched ? 1 : 0);
    RawWriter writer(path, pattern, count, batched, check);
    takeSeat(0);
    start = writer.start;
  }
  RawFigures f;
  f.errors = check.errors + (check.received.load() != count ? 1 : 0);
  f.perSecond =
      static_cast<double>(count) / std::chrono::duration<double>(check.last - start).count();
  return f;
}

// ---- the relay -------------------------------------------------------------------

Checker* gHandlerCheck = nullptr;  // main thread only

int onBenchMessage(const char*, const char* message) {
  if (gHandlerCheck) gHandlerCheck->take(message);
  return 0;
}

// QXHub in the headless host, connected to the companion stand-in.
class Rig {
 public:
  Rig() {
    char pattern[] = "/tmp/qxhub-bench-XXXXXX";
    dir_ = ::mkdtemp(pattern);
    ::setenv("QX_PIPE_DIR", dir_.c_str(), 1);
    ::setenv("QX_HUB_CONNECT_ATTEMPTS", "3", 1);
    ::setenv("QX_HUB_CONNECT_DELAY_MS", "5", 1);
    qxcompanion::Options options;
    options.keepFrames = false;
    const std::vector<pid_t> beforeCompanion = threadIds();
    companion_ = std::make_unique<Companion>(options);
    companion_->open(Pipe::Tray);
    companion_->open(Pipe::Ui);
    gSeats.companion = newThreads(beforeCompanion);
    const std::vector<pid_t> beforeHub = threadIds();
    host_ = std::make_unique<qxhost::Host>();
    if (!host_->load(QXHUB_MODULE)) throw std::runtime_error("cannot load QXHub");
    if (host_->startAll() != 0) throw std::runtime_error("QXHub did not start");
    const void* p = nullptr;
    host_->basicSuite()->AcquireSuite(kEnvoySuiteName, kEnvoySuiteVersion, &p);
    suite_ = static_cast<const EnvoyCommunicationSuite*>(p);
    if (!suite_) throw std::runtime_error("no envoy suite");
    if (!host_->idleUntil([&] { return suite_->IsConnected() == 1; }, std::chrono::seconds(30)))
      throw std::runtime_error("QXHub did not connect");
    gSeats.hub = newThreads(beforeHub);
    suite_->AddMessageHandler(&onBenchMessage);
    companion_->setFrameViewObserver([this](Pipe, std::string_view text) {
      if (Checker* c = companionCheck_.load()) c->take(text);
    });
  }
  ~Rig() {
    suite_->RemoveHandler(reinterpret_cast<const void*>(&onBenchMessage));
    host_->basicSuite()->ReleaseSuite(kEnvoySuiteName, kEnvoySuiteVersion);
    host_->shutdownAll();
    host_.reset();
    companion_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  // How long the main thread was held, once per call: wall-clock and the thread's own
  // processor time (which leaves out the time it was preempted on a busy machine).
  struct Holds {
    std::vector<double> wallUs, cpuUs;
    void add(double wall, double cpu) {
      wallUs.push_back(wall);
      cpuUs.push_back(cpu);
    }
  };
  struct Figures {
    double perSecond = 0;
    std::size_t errors = 0;
    // With `timed`: every Send (out); every pass of the host's message loop, one
    // dispatched message; of those, the passes that delivered messages to the handler (in).
    Holds sends, passes, deliveries;
  };

  static double cpuNowUs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e6 + static_cast<double>(ts.tv_nsec) / 1e3;
  }

  // The main thread's message loop, one message; answers false when the queue is empty.
  // With `timed` each dispatch is timed (four clock reads, two of them system calls), and
  // one in which `handled` (the handler's receiver, if any) moved counts as a delivery.
  bool pumpOne(Figures& f, bool timed, const Checker* handled = nullptr) {
    MSG msg{};
    if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) return false;
    if (!timed) {
      DispatchMessageW(&msg);
      return true;
    }
    const std::size_t before = handled ? handled->received.load(std::memory_order_relaxed) : 0;
    const double c0 = cpuNowUs();
    auto t0 = Clock::now();
    DispatchMessageW(&msg);
    const double wall = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
    const double cpu = cpuNowUs() - c0;
    f.passes.add(wall, cpu);
    if (handled && handled->received.load(std::memory_order_relaxed) != before)
      f.deliveries.add(wall, cpu);
    return true;
  }

  // A burst out. With `timed` every Send is timed as well, which costs the main thread
  // two system calls per message (a thread's processor time is no cheap clock); the
  // rate is taken from bursts without it, as the raw writer times nothing per write.
  Figures runOut(const Pattern& pattern, std::size_t count, bool timed) {
    Checker check(pattern, count);
    companionCheck_.store(&check);
    Figures f;
    const std::size_t w = window(pattern.maxSize());
    std::string text;
    text.reserve(pattern.maxSize());
    auto start = Clock::now();
    for (std::size_t seq = 0; seq < count; ++seq) {
      while (seq - check.received.load(std::memory_order_acquire) >= w)
        if (!pumpOne(f, timed)) std::this_thread::yield();
      text.clear();
      pattern.append(text, seq);
      if (!timed) {
        if (suite_->Send(text.c_str()) != 0) ++f.errors;
        continue;
      }
      const double c0 = cpuNowUs();
      auto t0 = Clock::now();
      HostErr e = suite_->Send(text.c_str());
      const double wall = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
      f.sends.add(wall, cpuNowUs() - c0);
      if (e != 0) ++f.errors;
    }
    while (check.received.load(std::memory_order_acquire) < count)
      if (!pumpOne(f, timed)) std::this_thread::yield();
    f.perSecond =
        static_cast<double>(count) / std::chrono::duration<double>(check.last - start).count();
    companionCheck_.store(nullptr);
    f.errors += check.errors;
    return f;
  }

  // A burst in; with `timed` every pump is timed (see runOut).
  Figures runIn(const Pattern& pattern, std::size_t count, bool timed) {
    Checker check(pattern, count);
    gHandlerCheck = &check;
    Figures f;
    // The companion builds and writes the batches on its loop thread, as the raw writer
    // does on its own: the window alone holds it back.
    auto sender = std::make_shared<BatchSender>(pattern, count, check);
    companion_->stream(
        Pipe::Tray, [sender](const Companion::StreamWrite& write) { return sender->pump(write); });
    while (check.received.load(std::memory_order_relaxed) < count)
      if (!pumpOne(f, timed, &check)) MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
    f.perSecond = static_cast<double>(count) /
                  std::chrono::duration<double>(check.last - sender->started()).count();
    gHandlerCheck = nullptr;
    f.errors += check.errors;
    return f;
  }

 private:
  std::string dir_;
  std::unique_ptr<Companion> companion_;
  std::unique_ptr<qxhost::Host> host_;
  const EnvoyCommunicationSuite* suite_ = nullptr;
  std::atomic<Checker*> companionCheck_{nullptr};
};

std::unique_ptr<Rig> gRig;  // made by the first benchmark, ended in main

Rig& rig() {
  if (!gRig) gRig = std::make_unique<Rig>();
  return *gRig;
}

enum Direction { kOut = 0, kIn = 1 };

// On this shared virtual machine a thread's processor time also takes in interrupts and
// the host's own pauses, up to about a millisecond now and then even for a few
// microseconds of copying; the high quantile and the count of long ones show how rare
// those are next to the maximum.
double quantile(std::vector<double> values, double q) {
  if (values.empty()) return 0;
  const auto at = static_cast<std::size_t>(q * static_cast<double>(values.size() - 1));
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at), values.end());
  return values[at];
}

double overOneMs(const std::vector<double>& values) {
  return static_cast<double>(
      std::count_if(values.begin(), values.end(), [](double v) { return v > 1000; }));
}

// With QX_HUB_BENCH_VERBOSE: how busy each thread of the relay was during a burst (the
// share of the burst's time it ran), printed with each round's figures.
class BusyMeter {
 public:
  BusyMeter() : start_(Clock::now()) {
    for (pid_t t : threads()) before_.push_back(ranNs(t));
  }
  void print() const {
    const double wall = std::chrono::duration<double, std::nano>(Clock::now() - start_).count();
    const std::vector<pid_t> ids = threads();
    std::fprintf(stderr, "busy:");
    for (std::size_t i = 0; i < ids.size(); ++i) {
      const double share = (ranNs(ids[i]) - before_[i]) / wall;
      const char* who = i + 1 == ids.size()           ? "main"
                        : i < gSeats.companion.size() ? "companion"
                                                      : "hub";
      if (share > 0.05 || i + 1 == ids.size())
        std::fprintf(stderr, " %s/%d %.2f", who, ids[i], share);
    }
    std::fprintf(stderr, "\n");
  }

 private:
  static std::vector<pid_t> threads() {
    std::vector<pid_t> ids = gSeats.companion;
    ids.insert(ids.end(), gSeats.hub.begin(), gSeats.hub.end());
    ids.push_back(selfId());
    return ids;
  }
  Clock::time_point start_;
  std::vector<double> before_;
};

// The holds of one kind in counters: the 99.9th percentile and the longest, wall-clock and
// processor time, and how many went over 1 ms of processor time.
void holdCounters(benchmark::State& state, const std::string& kind, const Rig::Holds& holds) {
  state.counters["p999_" + kind + "_us"] = quantile(holds.wallUs, 0.999);
  state.counters["max_" + kind + "_us"] =
      holds.wallUs.empty() ? 0 : *std::max_element(holds.wallUs.begin(), holds.wallUs.end());
  state.counters["p999_" + kind + "_cpu_us"] = quantile(holds.cpuUs, 0.999);
  state.counters["max_" + kind + "_cpu_us"] =
      holds.cpuUs.empty() ? 0 : *std::max_element(holds.cpuUs.begin(), holds.cpuUs.end());
  state.counters[kind + "_over_1ms_cpu"] = overOneMs(holds.cpuUs);
}

void BM_Relay(benchmark::State& state) {
  const auto size = static_cast<std::size_t>(state.range(0));
  const auto direction = static_cast<Direction>(state.range(1));
  const auto family = static_cast<Family>(state.range(2));
  const std::size_t count = burstCount();
  Pattern pattern(family, size);
  Rig& r = rig();
  for (auto _ : state) {
    // Relay and raw take turns for roundCount() rounds; the rates are the medians. A second
    // raw burst each round is the control: raw against raw, the noise floor of the row. Then
    // one more burst through the relay with every Send and pass timed gives the holds.
    std::vector<double> relayRates, rawRates, controlRates, roundRatios;
    std::size_t errors = 0;
    auto relayBurst = [&](bool timed) {
      return direction == kOut ? r.runOut(pattern, count, timed) : r.runIn(pattern, count, timed);
    };
    auto rawBurst = [&] { return runRaw(pattern, count, direction == kIn); };
    const int rounds = roundCount();
    std::vector<double> farthest;
    const bool verbose = std::getenv("QX_HUB_BENCH_VERBOSE") != nullptr;
    for (int round = 0; round < rounds; ++round) {
      chooseSeats();
      farthest.push_back(gSeats.farthestNs);
      // The first burst after the seats change runs slower (so does raw libuv put in both
      // places), so the paths take turns going first; the relay has the extra turn. The
      // control goes after raw in the rounds the relay leads, before it in the others.
      const bool relayFirst = round % 2 == 0;
      RawFigures raw, control;
      if (!relayFirst) {
        control = rawBurst();
        raw = rawBurst();
      }
      std::optional<BusyMeter> busy;
      if (verbose) busy.emplace();
      Rig::Figures real = relayBurst(false);
      if (busy) busy->print();
      if (relayFirst) {
        raw = rawBurst();
        control = rawBurst();
      }
      relayRates.push_back(real.perSecond);
      rawRates.push_back(raw.perSecond);
      controlRates.push_back(control.perSecond);
      roundRatios.push_back(real.perSecond / raw.perSecond);
      if (verbose)
        std::fprintf(
            stderr, "round %d seats %d %d %d far %.0f relay %.2fM raw %.2fM control %.2fM q %.2f\n",
            round, gSeats.seat[0], gSeats.seat[1], gSeats.seat[2], gSeats.farthestNs,
            real.perSecond / 1e6, raw.perSecond / 1e6, control.perSecond / 1e6,
            real.perSecond / raw.perSecond);
      errors += real.errors + raw.errors + control.errors;
    }
    Rig::Figures worst = relayBurst(true);
    errors += worst.errors;
    const double relay = quantile(relayRates, 0.5), raw = quantile(rawRates, 0.5);
    state.counters["relay_msg/s"] = relay;
    state.counters["raw_msg/s"] = raw;
    state.counters["ratio"] = relay / raw;
    state.counters["control"] = quantile(controlRates, 0.5) / raw;
    state.counters["round_ratio"] = quantile(roundRatios, 0.5);
    state.counters["seat_far_ns"] = quantile(farthest, 0.5);
    state.counters["errors"] = static_cast<double>(errors);
    if (direction == kOut) holdCounters(state, "send", worst.sends);
    else holdCounters(state, "delivery", worst.deliveries);
    holdCounters(state, "pass", worst.passes);
    state.counters["passes"] = static_cast<double>(worst.passes.cpuUs.size());
  }
  state.SetLabel(std::string(kFamilyNames[family]) +
                 (direction == kOut ? " out: Send -> companion" : " in: companion -> handler"));
}

BENCHMARK(BM_Relay)
    ->ArgNames({"bytes", "dir", "family"})
    ->ArgsProduct({{64, 1024, 65536},
                   {kOut, kIn},
                   {kFixed, kNumbers, kStrings, kNested, kReordered}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  findCpus();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  gRig.reset();
  benchmark::Shutdown();
  return 0;
}
