// The picture of the whole drawing: the artboard grown to hold art that reaches past its
// edges, strokes included, so that nothing is cut. Checked against a render of an area far
// larger than the art: the same paint, and none of it on the picture's border.
#include <gtest/gtest.h>

#include <lodepng.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "qxhost/Document.h"
#include "qxhost/DocumentCommands.h"
#include "qxhost/Host.h"
#include "qxhost/Scenario.h"

namespace {

struct Picture {
  unsigned width = 0, height = 0;
  std::vector<unsigned char> rgba;
  unsigned alpha(unsigned x, unsigned y) const { return rgba[(y * width + x) * 4 + 3]; }
  // The paint's coverage in all: the sum of the alpha values.
  uint64_t coverage() const {
    uint64_t sum = 0;
    for (size_t i = 3; i < rgba.size(); i += 4) sum += rgba[i];
    return sum;
  }
  bool paintOnBorder() const {
    for (unsigned x = 0; x < width; ++x)
      if (alpha(x, 0) || alpha(x, height - 1)) return true;
    for (unsigned y = 0; y < height; ++y)
      if (alpha(0, y) || alpha(width - 1, y)) return true;
    return false;
  }
};

Picture load(const std::filesystem::path& file) {
  Picture p;
  EXPECT_EQ(lodepng::decode(p.rgba, p.width, p.height, file.string()), 0u) << file;
  return p;
}

// A 100 x 80 artboard: a stroked circle past its right edge, a rectangle past its top left.
constexpr const char* kDrawing = R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="80">
<circle cx="95" cy="40" r="30" fill="#d02030" stroke="#203080" stroke-width="8"/>
<rect x="-20" y="-15" width="40" height="30" fill="#30a040"/>
</svg>)";

TEST(RenderWhole, HoldsAllTheArtTheArtboardCuts) {
  qxtest::TempFolder folder("qxdoc-whole");
  const std::filesystem::path svg = folder.path() / "over.svg", board = folder.path() / "b.png",
                              whole = folder.path() / "w.png", wide = folder.path() / "x.png";
  { std::ofstream(svg) << kDrawing; }
  qxhost::doc::Model::current().clear();
  qxhost::Host host;
  qxhost::Scenario sc;
  qxhost::addDocumentCommands(sc);
  // The far larger area: 400 points about the artboard every way (document coordinates,
  // y up: the artboard runs from 0 to -80).
  const std::string script = "open " + svg.string() + "\nrender " + board.string() +
                             "\nrender-whole " + whole.string() + "\nrender-view " + wide.string() +
                             " -400 400 500 -480\nclose\n";
  ASSERT_TRUE(sc.run(host, script)) << (sc.failures().empty() ? "" : sc.failures().front());

  const Picture b = load(board), w = load(whole), x = load(wide);
  EXPECT_EQ(b.width, 100u);
  EXPECT_TRUE(b.paintOnBorder()) << "the artboard alone cuts the art";
  EXPECT_FALSE(w.paintOnBorder()) << "the whole picture holds it";
  EXPECT_GT(w.width, b.width);
  EXPECT_GT(w.height, b.height);
  // Same scale, so the same paint; the pixel grids may sit apart by a fraction of a pixel,
  // which moves coverage between edge pixels: within one edge pixel's worth per 100.
  const double tolerance = 0.01;
  EXPECT_NEAR(static_cast<double>(w.coverage()), static_cast<double>(x.coverage()),
              tolerance * static_cast<double>(x.coverage()));

  qxhost::Scenario bad;
  qxhost::addDocumentCommands(bad);
  EXPECT_FALSE(bad.run(host, "render-whole " + whole.string() + "\n")) << "no document";
  qxhost::doc::Model::current().clear();
}

}  // namespace
