// Handing bytes to another thread through recycled buffers: an ordinary copy against the
// relay's copy past the caches (envoy::copyPastCaches), side by side in one run.
//
// A producer copies a message from a buffer it alone uses into the next of 32 slots; a
// consumer thread reads every byte of the slot (as the main thread checks a received
// message) and gives the slot back. The slots are the relay's spare batches: each one the
// producer writes over was read by the other core last. Counters: `copy_us`, the
// producer's time per copy; items per second of the whole hand-off. The two threads are
// kept on two different processors of those the process may use.
#include <benchmark/benchmark.h>
#include <pthread.h>
#include <sched.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "envoy/StreamingCopy.h"

namespace {

constexpr std::size_t kSlots = 32;

// The n-th processor the process may use, or -1.
int allowedCpu(int n) {
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) != 0) return -1;
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
    if (CPU_ISSET(cpu, &set) && n-- == 0) return cpu;
  return -1;
}

void pinTo(int cpu) {
  if (cpu < 0) return;
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(cpu, &one);
  pthread_setaffinity_np(pthread_self(), sizeof one, &one);
}

struct Slot {
  std::unique_ptr<char[]> bytes;
  std::atomic<bool> full{false};
};

void BM_HandOff(benchmark::State& state) {
  const auto size = static_cast<std::size_t>(state.range(0));
  const bool streaming = state.range(1) != 0;
  std::vector<Slot> slots(kSlots);
  for (Slot& s : slots) {
    s.bytes = std::make_unique<char[]>(size);
    std::memset(s.bytes.get(), 1, size);
  }
  std::vector<char> source(size, 2);
  std::atomic<bool> done{false};
  std::atomic<std::uint64_t> checksum{0};
  cpu_set_t allowed;
  const bool restore = pthread_getaffinity_np(pthread_self(), sizeof allowed, &allowed) == 0;
  const int producerCpu = allowedCpu(0), consumerCpu = allowedCpu(1);
  pinTo(producerCpu);
  std::thread consumer([&] {
    pinTo(consumerCpu);
    std::uint64_t sum = 0;
    for (std::size_t k = 0;; k = (k + 1) % kSlots) {
      while (!slots[k].full.load(std::memory_order_acquire))
        if (done.load(std::memory_order_acquire)) {
          checksum = sum;
          return;
        }
      const char* p = slots[k].bytes.get();
      for (std::size_t i = 0; i + 8 <= size; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, p + i, 8);
        sum += word;
      }
      slots[k].full.store(false, std::memory_order_release);
    }
  });
  double copySeconds = 0;
  std::size_t k = 0;
  for (auto _ : state) {
    Slot& s = slots[k];
    k = (k + 1) % kSlots;
    while (s.full.load(std::memory_order_acquire)) {
    }
    const auto start = std::chrono::steady_clock::now();
    if (streaming) envoy::copyPastCaches(s.bytes.get(), source.data(), size);
    else std::memcpy(s.bytes.get(), source.data(), size);
    copySeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    s.full.store(true, std::memory_order_release);
  }
  done = true;
  consumer.join();
  if (restore) pthread_setaffinity_np(pthread_self(), sizeof allowed, &allowed);
  benchmark::DoNotOptimize(checksum.load());
  state.counters["copy_us"] =
      benchmark::Counter(copySeconds * 1e6 / static_cast<double>(state.iterations()));
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
  state.SetLabel(streaming ? "past the caches" : "memcpy");
}

BENCHMARK(BM_HandOff)
    ->ArgNames({"bytes", "streaming"})
    ->ArgsProduct({{4096, 65536, 1 << 20}, {0, 1}})
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
