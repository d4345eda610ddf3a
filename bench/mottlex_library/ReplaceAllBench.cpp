// Find/Replace Textures' Replace All over drawings of 10^2, 10^3 and 10^4 textured rectangles, a
// hundredth of them inside symbols (each symbol placed twice), worked through the dialog of
// the loaded module in the headless host as a user would: the dialog opened from the
// Texture panel's menu, Replace All, Done. Every run replaces every use again (the
// replacement is the texture already used), so each repetition does the same work. The time
// per use should stay flat (linear growth). The same case runs twice under two names: their
// difference is the noise floor. A run fails unless every use names the replacement after it.
#include <benchmark/benchmark.h>
#include <lodepng.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "EnvoyStandIn.h"
#include "OwnAppData.h"
#include "TempFolder.h"
#include "host/HostUISuites.h"
#include "qxhost/App.h"
#include "qxhost/ColorResources.h"
#include "qxhost/Commands.h"
#include "qxhost/Document.h"
#include "qxhost/DocumentCommands.h"
#include "qxhost/Host.h"
#include "qxhost/LiveEffects.h"
#include "qxhost/Scenario.h"
#include "qxhost/UI.h"
#include "qxhost/Undo.h"

namespace {

namespace doc = qxhost::doc;
namespace fx = qxhost::fx;
namespace fs = std::filesystem;

bool writeTexture(const fs::path& file, unsigned seed) {
  std::vector<uint8_t> p;
  for (unsigned i = 0; i < 32 * 32; ++i)
    p.insert(p.end(), {static_cast<uint8_t>(i * seed), static_cast<uint8_t>(i >> 2), 9, 255});
  std::vector<uint8_t> png;
  return lodepng::encode(png, p.data(), 32, 32, LCT_RGBA) == 0 &&
         lodepng::save_file(png, file.string()) == 0;
}

struct Session {
  qxtest::OwnAppData appData;
  qxtest::TempFolder dir{"mottlex-replace-bench"};
  qxhost::Host host;
  Session() {
    const fs::path textures = appData.path() / "Brivel Graphics" / "Mottlex" / "Textures";
    fs::create_directories(textures);
    if (!writeTexture(textures / "Bark.png", 3) || !writeTexture(textures / "Moss.png", 5))
      std::abort();
    host.setCallLogging(false);
    qxtest::EnvoyStandIn::reset();
    host.addSuite(kEnvoySuiteName, kEnvoySuiteVersion, &qxtest::kEnvoyStandIn, 7);
    if (host.load(MOTTLEX_MODULE) == nullptr) std::abort();
    const void* p = nullptr;
    if (host.basicSuite()->AcquireSuite(kHostPreferenceSuite, kHostPreferenceSuiteVersion, &p) != 0)
      std::abort();
    static_cast<const HostPreferenceSuite*>(p)->PutBooleanPreference("Mottlex",
                                                                     "SampleTextures2Written", 1);
    if (host.startAll() != 0) std::abort();
  }
  bool play(const std::string& lines) {
    qxhost::Scenario sc;
    qxhost::ui::addUICommands(sc);
    qxhost::addDocumentCommands(sc);
    qxhost::commands::addCommandCommands(sc);
    fx::addEffectCommands(sc);
    sc.run(host, lines);
    return sc.failures().empty() && qxhost::ui::takeModalFailures().empty();
  }
};

Session& session() {
  static Session* s = new Session;
  return *s;
}

// n rectangles with the current texture's effect; every hundredth becomes a symbol placed
// twice.
struct Drawing {
  std::vector<doc::ArtRef> loose;
  explicit Drawing(int64_t n) {
    Session& s = session();
    const fs::path file = s.dir.path() / ("replace-" + std::to_string(n) + ".svg");
    std::ofstream svg(file);
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"2000\" height=\"2000\">";
    for (int64_t i = 0; i < n; ++i) {
      svg << "<rect id=\"r" << i << "\" x=\"" << (i % 100) * 20 << "\" y=\"" << (i / 100) * 20
          << "\" width=\"10\" height=\"10\" fill=\"#c04040\"/>";
    }
    svg << "</svg>\n";
    svg.close();
    if (!s.play("open " + file.string() + "\n")) {
      std::fprintf(stderr, "the drawing of %lld uses could not be made\n",
                   static_cast<long long>(n));
      std::abort();
    }
    doc::Model& m = doc::Model::current();
    qxhost::color::Resources& res = qxhost::color::Resources::current();
    std::map<std::string, doc::ArtRef> named;
    m.forEachArt(m.currentDocument(), [&](doc::ArtRef a, int) {
      std::string name;
      if (m.artName(a, name) == 0) named.emplace(name, a);
    });
    // The effects applied outside the scenario's steps, all in one undo context: each
    // step keeps the whole document for undo, which at 10^4 objects would hold gigabytes,
    // and each message a context of its own would look at the whole drawing again.
    qxhost::undo::beginContext();
    for (int64_t i = 0; i < n; ++i) {
      const auto it = named.find("r" + std::to_string(i));
      if (it == named.end() || fx::applyEffect(it->second, "BRVGTexture") != 0) std::abort();
    }
    for (int64_t i = 0; i < n; ++i) {
      const doc::ArtRef a = named.find("r" + std::to_string(i))->second;
      if (i % 100 != 99) {
        loose.push_back(a);
        continue;
      }
      qxhost::color::SymbolRef symbol{};
      if (res.newSymbol(m.currentDocument(), "S" + std::to_string(i), a, symbol) != 0 ||
          m.disposeArt(a) != 0)
        std::abort();
      for (double x : {100.0, 300.0}) {
        doc::ArtRef placed;
        if (res.placeSymbol(symbol, doc::Matrix{1, 0, 0, 1, x, -100}, placed,
                            doc::PaintOrder::AboveAll, {}) != 0)
          std::abort();
      }
    }
    qxhost::undo::endContext();
  }
  bool allNamed(std::u16string& name) const {
    for (doc::ArtRef a : loose) {
      const std::vector<fx::Instance> list = fx::instances(a);
      if (list.size() != 1) return false;
      const std::u16string here =
          std::get<std::u16string>(*doc::Model::current().get(list[0].params, "name"));
      if (name.empty()) name = here;
      if (here != name) return false;
    }
    return true;
  }
};

constexpr const char* kAnswers =
    "dialog-answer Mottlex Find/Replace Textures | 19 | click\n"
    "dialog-answer Mottlex Find/Replace Textures | 1 | click\n"
    "menu MX Panel Menu Item\nflyout Texture | 9\n";

void replaceAll(benchmark::State& state) {
  // One drawing open at a time.
  static std::unique_ptr<Drawing> d;
  static int64_t drawn = 0;
  const int64_t n = state.range(0);
  if (!d || drawn != n) {
    d.reset();
    doc::Model::current().clear();
    d = std::make_unique<Drawing>(n);
    drawn = n;
    if (!session().play(kAnswers)) return state.SkipWithError("the first replacement failed");
  }
  for (auto _ : state)
    if (!session().play(kAnswers)) state.SkipWithError("the dialog did not run");
  std::u16string name;
  if (!d->allNamed(name) || name.empty()) state.SkipWithError("a use was not replaced");
  state.counters["uses/s"] =
      benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_ReplaceAll(benchmark::State& s) { replaceAll(s); }
void BM_ReplaceAllAgain(benchmark::State& s) { replaceAll(s); }

}  // namespace

#define REPLACE_SIZES ->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)
BENCHMARK(BM_ReplaceAll) REPLACE_SIZES;
BENCHMARK(BM_ReplaceAllAgain) REPLACE_SIZES;

BENCHMARK_MAIN();
