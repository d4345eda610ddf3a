// One render of a group of 1,000 textured paths through Mottlex.aip in the headless host of
// this process: the texture effect on the group, every filled box of it getting a texture
// raster clipped to its outline. The texture's file is overwritten with bytes that are no
// image after the first render: every later render must still give 1,000 rasters, or the
// run fails (the texture is decoded once, not once a path or a render). Every texture file
// of the folder is overwritten, since the new effect takes the library's first texture. Timed
// inside one host context (the host's undo snapshot of the document per message stays out).
// BM_GroupRenderAgain repeats it: the noise floor.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include <lodepng.h>

#include "qxhost/Document.h"
#include "qxhost/DocumentCommands.h"
#include "qxhost/Host.h"
#include "qxhost/LiveEffects.h"
#include "qxhost/Scenario.h"
#include "qxhost/UI.h"
#include "qxhost/Undo.h"

namespace {

namespace fs = std::filesystem;
namespace doc = qxhost::doc;
namespace fx = qxhost::fx;

constexpr int kPaths = 1000, kColumns = 40;

[[noreturn]] void fail(const std::string& why) {
  std::fprintf(stderr, "mottlex_effect_group_bench: %s\n", why.c_str());
  std::exit(1);
}

struct World {
  fs::path folder, texture;
  std::unique_ptr<qxhost::Host> host;
  doc::ArtRef group{};

  World() {
    folder = fs::temp_directory_path() / ("mottlex_group_" + std::to_string(getpid()));
    fs::remove_all(folder);
    const fs::path textures = folder / "Brivel Graphics" / "Mottlex" / "Textures";
    fs::create_directories(textures);
    setenv("APPDATA", folder.c_str(), 1);  // the module's settings: a private folder
    std::vector<uint8_t> pixels(64 * 64 * 2), png;
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(i * 7 + 3);
    if (lodepng::encode(png, pixels, 64, 64, LCT_GREY_ALPHA) != 0) fail("no texture");
    texture = textures / "Grain.png";
    std::ofstream(texture, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    const fs::path drawing = folder / "group.svg";
    {
      std::ofstream svg(drawing);
      svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1200\" height=\"750\">\n<g id=\"g\">\n";
      for (int k = 0; k < kPaths; ++k)
        svg << "<rect x=\"" << (k % kColumns) * 30 << "\" y=\"" << (k / kColumns) * 30
            << "\" width=\"20\" height=\"10\" fill=\"#6fa8dc\"/>\n";
      svg << "</g>\n</svg>\n";
    }
    host = std::make_unique<qxhost::Host>();
    host->setCallLogging(false);
    if (host->load(MOTTLEX_MODULE) == nullptr || host->startAll() != 0)
      fail("the module did not start");
    qxhost::Scenario sc;
    qxhost::ui::addUICommands(sc);
    qxhost::addDocumentCommands(sc);
    qxhost::fx::addEffectCommands(sc);
    const bool ok = sc.run(*host, "open " + drawing.string() + "\napply-effect BRVGTexture to g\n");
    for (const auto& f : sc.failures()) std::fprintf(stderr, "%s\n", f.c_str());
    if (!ok || !sc.failures().empty()) fail("the set-up scenario failed");
    doc::Model& m = doc::Model::current();
    m.forEachArt(m.currentDocument(), [&](doc::ArtRef a, int) {
      std::string s;
      if (m.artName(a, s) == 0 && s == "g") group = a;
    });
    if (!group || fx::instances(group).size() != 1) fail("no textured group");
  }
  ~World() {
    host->shutdownAll();
    host.reset();
    fx::reset();
    doc::Model::current().clear();
    fs::remove_all(folder);
  }
  // Texture rasters with pixels in the rendered appearance.
  int rasters() {
    doc::Model& m = doc::Model::current();
    int n = 0;
    std::function<void(doc::ArtRef)> walk = [&](doc::ArtRef a) {
      doc::Model::Record r;
      doc::ArtType t = doc::ArtType::Unknown;
      if (m.artType(a, t) == 0 && t == doc::ArtType::Raster && m.record(a, r) == 0 && r.width > 0 &&
          r.height > 0)
        ++n;
      for (doc::ArtRef c : m.children(a)) walk(c);
    };
    if (doc::ArtRef shown = fx::appearance(group)) walk(shown);
    return n;
  }
};

void groupRender(benchmark::State& state) {
  World w;
  qxhost::undo::beginContext();
  if (fx::render(w.group) != 0 || w.rasters() != kPaths) fail("the first render is not whole");
  // No image any more in the texture folder: a second decode would find nothing.
  int overwritten = 0;
  for (const auto& f : fs::recursive_directory_iterator(w.folder))
    if (f.is_regular_file() && f.path().extension() == ".png") {
      std::ofstream(f.path(), std::ios::binary | std::ios::trunc) << "not an image";
      ++overwritten;
    }
  std::fprintf(stderr, "%d texture files overwritten\n", overwritten);
  for (auto _ : state) benchmark::DoNotOptimize(fx::render(w.group));
  const int found = w.rasters();
  qxhost::undo::endContext();
  if (found != kPaths) fail("a render decoded the texture again: " + std::to_string(found));
  state.counters["per_path"] =
      benchmark::Counter(static_cast<double>(kPaths) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_GroupRender(benchmark::State& state) { groupRender(state); }
void BM_GroupRenderAgain(benchmark::State& state) { groupRender(state); }
BENCHMARK(BM_GroupRender)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GroupRenderAgain)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
