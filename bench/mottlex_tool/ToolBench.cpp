// The Texture tool over 100 targeted objects with three texture effects each: the hit
// testing of one mouse move as the tool does it (the active editor with its body, then the
// others' current editors without), and one drawing of all 300 editors into a canvas that
// only counts. Goals: under 1 ms and under 16 ms. The same move is timed twice: the floor.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "mottlex/tool/TextureHandles.h"

namespace {

using namespace mottlex;

class CountingCanvas : public ControlCanvas {
 public:
  size_t calls = 0;
  void setColor(const HostRGBColor&) override { ++calls; }
  void setLineWidth(double) override { ++calls; }
  void setDash(double, double) override { ++calls; }
  void line(HostViewPoint, HostViewPoint) override { ++calls; }
  void rect(const HostViewRect&, bool) override { ++calls; }
  void ellipse(const HostViewRect&, bool) override { ++calls; }
  void polygon(const std::vector<HostViewPoint>& p, bool) override { calls += p.size(); }
  void beziers(const std::vector<HostViewPoint>& p, bool) override { calls += p.size(); }
  void text(const std::u16string& s, HostViewPoint, double, bool) override { calls += s.size(); }
  int32_t textWidth(const std::u16string& s, double size, bool) override {
    return static_cast<int32_t>(s.size() * size / 2);
  }
};

ControlScale view() {
  ControlScale s;
  s.toView = [](const HostRealPoint& p) {
    return HostViewPoint{static_cast<int32_t>(std::lround(p.h)),
                         static_cast<int32_t>(std::lround(-p.v))};
  };
  return s;
}

// 100 objects on a 10 x 10 grid 400 points apart, three effects each, turned differently.
std::vector<std::vector<TextureEditor>> targets() {
  std::vector<std::vector<TextureEditor>> out(100);
  for (int i = 0; i < 100; ++i)
    for (int k = 0; k < 3; ++k) {
      TextureEditor e;
      e.inLibrary = true;
      e.textureWidth = 256;
      e.textureHeight = 128;
      e.artCentre = {400.0 * (i % 10), 400.0 * (i / 10)};
      e.record.rotation = 0.3 * k + 0.01 * i;
      e.record.scale = 0.5 + 0.25 * k;
      refreshTextureHandleGeometry(e);
      out[static_cast<size_t>(i)].push_back(e);
    }
  return out;
}

void hover(benchmark::State& state) {
  const auto all = targets();
  const ControlScale s = view();
  std::vector<EditorControls> controls;
  for (const auto& t : all) controls.push_back(editorControls(t[0], 1, {}));
  size_t moves = 0;
  for (auto _ : state) {
    // A point away from every handle: each editor is tested to the end.
    const HostRealPoint p{200.0 + static_cast<double>(moves++ % 7), 200.0};
    bool hit = hitTestTextureEditor(all[0][0], controls[0], p, s, true, false).hit;
    for (size_t i = 1; i < all.size() && !hit; ++i)
      hit = hitTestTextureEditor(all[i][0], controls[i], p, s, false, false).hit;
    benchmark::DoNotOptimize(hit);
  }
}

void drawAll(benchmark::State& state) {
  const auto all = targets();
  const ControlScale s = view();
  CountingCanvas canvas;
  for (auto _ : state) {
    ListView lists{0, -1, 80, 60};
    for (size_t i = 0; i < all.size(); ++i)
      for (const TextureEditor& e : all[i])
        drawTextureEditorAnnotation(canvas, e, i == 0, kInactiveGrey, s, lists, 1);
    benchmark::DoNotOptimize(canvas.calls);
  }
}

BENCHMARK(hover)->Name("hover_hit_test_100_targets");
BENCHMARK(hover)->Name("hover_hit_test_100_targets_again");
BENCHMARK(drawAll)->Name("draw_300_editors")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
