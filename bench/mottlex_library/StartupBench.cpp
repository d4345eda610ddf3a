// The library's start-up at 1,000 textures of 512 x 512 RGBA in an application-data folder of
// the run's own: cold (every texture decoded, its thumbnails made and its side file
// written), warm with the thumbnails read from the side files at once, and warm with them
// left there until first drawn (run twice: the noise floor). The counter "thumbnail_MB" is
// what the entries' thumbnails hold after the load.
#include <benchmark/benchmark.h>
#include <lodepng.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "mottlex/library/TextureLibrary.h"
#include "mottlex/library/TextureLibraryLoad.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "qxhost/Host.h"
#include "qxwin_test.h"

namespace {

namespace fs = std::filesystem;
using namespace mottlex;

// Each distinct image is written 1000 / 20 = 50 times, so set-up encodes only 20 PNGs, while a
// load still meets 1,000 separate files.
constexpr int kTextures = 1000, kDistinct = 20;
constexpr unsigned kSide = 512;

struct World {
  qxhost::Host host;
  fs::path appData, textures;
  World() {
    const void* p = nullptr;
    host.basicSuite()->AcquireSuite(kHostFilePathSuite, kHostFilePathSuiteVersion, &p);
    sAIFilePath = static_cast<const HostFilePathSuite*>(p);
    host.basicSuite()->AcquireSuite(kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion, &p);
    sAIUnicodeString = static_cast<const HostUnicodeStringSuite*>(p);
    host.basicSuite()->AcquireSuite(HostCharacterEncodingSuite::kName,
                                    HostCharacterEncodingSuite::kVersion, &p);
    sAICharacterEncoding = static_cast<const HostCharacterEncodingSuite*>(p);
    // The process id keeps two runs at the same time out of each other's folder. A folder left
    // under the same id is removed first, since its Metadata would turn the cold start into a warm
    // one.
    appData = fs::temp_directory_path() / ("qx_mottlex_startup_" + std::to_string(::getpid()));
    fs::remove_all(appData);
    textures = appData / "Brivel Graphics" / "Mottlex" / "Textures";
    fs::create_directories(textures);
    qxwinSetAppDataFolder(appData.u16string().c_str());
    // A few distinct images (smooth gradients with grain, as photographs of surfaces
    // compress), each copied under many names.
    for (int d = 0; d < kDistinct; ++d) {
      std::vector<unsigned char> rgba(kSide * kSide * 4);
      // The xorshift state must not be zero, or it would stay zero and the grain would vanish.
      // Adding d gives each image its own grain.
      uint32_t x = 2463534242u + static_cast<uint32_t>(d);
      for (unsigned y = 0; y < kSide; ++y)
        for (unsigned c = 0; c < kSide; ++c) {
          x ^= x << 13, x ^= x >> 17, x ^= x << 5;
          unsigned char* px = &rgba[(y * kSide + c) * 4];
          // The low byte is kept, so bright values wrap round: at c = y = 511 the blue gradient is
          // 1022 / 4 = 255, and a grain of 15 makes 270, stored as 14.
          px[0] = static_cast<unsigned char>((c + d * 11) / 2 + (x & 15));
          px[1] = static_cast<unsigned char>((y + d * 7) / 2 + ((x >> 4) & 15));
          px[2] = static_cast<unsigned char>((c + y) / 4 + ((x >> 8) & 15));
          px[3] = 255;
        }
      std::vector<unsigned char> png;
      lodepng::encode(png, rgba, kSide, kSide);
      // Image d takes every twentieth name: d = 3 gives Texture 1003, 1023 and so on up to 1983.
      // Starting at 1000 keeps all the numbers four digits long.
      for (int k = d; k < kTextures; k += kDistinct)
        std::ofstream(textures / ("Texture " + std::to_string(1000 + k) + ".png"), std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    }
  }
  ~World() {
    qxwinSetAppDataFolder(nullptr);
    fs::remove_all(appData);
  }
};

// Built on the first call, which each benchmark makes before its timed loop, so writing the
// textures is not in the figures. The one folder is shared by all the runs, and its Metadata
// carries over from one to the next.
World& world() {
  static World w;
  return w;
}

// Counts capacity, not size, so memory reserved but unused is included. A megabyte here is 10^6
// bytes.
double thumbnailMegabytes(const TextureLibraryState& l) {
  size_t bytes = 0;
  for (const auto& e : l.entries) bytes += e->fitThumbnail.capacity() + e->cropThumbnail.capacity();
  return static_cast<double>(bytes) / 1e6;
}

void BM_ColdStart(benchmark::State& state) {
  World& w = world();
  double megabytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Deleted before every iteration with the clock stopped, or a second iteration would find the
    // side files of the first. The library state is destroyed at the end of the loop body, with
    // the clock running.
    fs::remove_all(w.textures / "Metadata");
    state.ResumeTiming();
    TextureLibraryState l;
    loadTextureLibrary(l, false);
    megabytes = thumbnailMegabytes(l);
    benchmark::DoNotOptimize(l.entries.size());
  }
  state.counters["thumbnail_MB"] = megabytes;
}

void warmStart(benchmark::State& state, bool lazy) {
  World& w = world();
  // When a filter leaves out the cold start, no side files exist yet, so one untimed load writes
  // them.
  if (!fs::exists(w.textures / "Metadata")) {
    TextureLibraryState l;
    loadTextureLibrary(l, false);
  }
  double megabytes = 0;
  for (auto _ : state) {
    TextureLibraryState l;
    loadTextureLibrary(l, lazy);
    megabytes = thumbnailMegabytes(l);
    benchmark::DoNotOptimize(l.entries.size());
  }
  state.counters["thumbnail_MB"] = megabytes;
}

void BM_WarmStartThumbnailsRead(benchmark::State& state) { warmStart(state, false); }
void BM_WarmStartThumbnailsLazy(benchmark::State& state) { warmStart(state, true); }
void BM_WarmStartThumbnailsLazyAgain(benchmark::State& state) { warmStart(state, true); }

}  // namespace

// Registered first, so in the default order its side files are there for the warm runs.
BENCHMARK(BM_ColdStart)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_WarmStartThumbnailsRead)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_WarmStartThumbnailsLazy)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_WarmStartThumbnailsLazyAgain)->Unit(benchmark::kMillisecond)->Iterations(2);

BENCHMARK_MAIN();
