// Real drawings that no one here wrote (tests/host_doc/data/corpus; SOURCES.md names each
// one's package, path and licence): each opens, saves and opens again to the same tree,
// and our picture of it is held against librsvg's.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "DocFixture.h"
#include "Librsvg.h"

namespace qxtest {
namespace {

// The pictures are compared at a fixed size: the artboard's longer side this many pixels.
constexpr double kSide = 256;
// Mean absolute difference per channel in [0, 1], colour premultiplied by alpha, over the
// whole artboard (Librsvg.h, meanDifference): anti-aliasing, glyph rasterizing and the
// rasterized pattern tiles stay well below it; a missing shape of any size does not.
constexpr double kHeldDifference = 0.01;
// Mean coverage under which a picture counts as blank.
constexpr double kBlank = 0.001;

// Whether the root element gives a size or a viewBox (without one librsvg draws at one
// pixel a unit from the user space's origin, and the artboard is the art's bounds).
bool sized(const std::string& svg) {
  const size_t at = svg.find("<svg");
  const std::string root = svg.substr(at, svg.find('>', at) - at);
  return root.find(" width=") != std::string::npos || root.find("viewBox=") != std::string::npos ||
         root.find("\twidth=") != std::string::npos || root.find("\nwidth=") != std::string::npos;
}

TEST(Corpus, RealDrawingsOpenSaveAndDrawAsLibrsvgDoes) {
  namespace fs = std::filesystem;
  Model& m = Model::current();  // patterns are the process model's
  m.clear();
  const fs::path dir = fs::path(QX_DOC_DATA) / "corpus";
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().extension() == ".svg") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  EXPECT_GE(files.size(), 49u);  // every file SOURCES.md lists
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.filename().string());
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const std::string svg = text.str();
    std::vector<std::string> warnings;
    std::string error;
    DocRef d = openSvgText(m, svg, file.filename().string(), warnings, error);
    ASSERT_TRUE(d) << error;
    DocRef again = openSvgText(m, svgText(m, d), "again.svg", warnings, error);
    ASSERT_TRUE(again) << error;
    EXPECT_EQ(dumpTree(m, again), dumpTree(m, d));
    const Rect board = (*m.artboards(d))[0].rect;
    const double scale = kSide / std::max(board.right - board.left, board.top - board.bottom);
    const Pixels ours = renderPixels(m, d, scale);
    const Point corner{board.left, -board.top};
    const Pixels theirs =
        rsvgPixels(svg, ours.width, ours.height, sized(svg) ? nullptr : &corner, scale);
    EXPECT_GT(coverage(theirs), kBlank) << "librsvg draws nothing: not a drawing to compare";
    EXPECT_GT(coverage(ours), kBlank) << "blank where librsvg draws";
    const double difference = meanDifference(ours, theirs);
    EXPECT_LT(difference, kHeldDifference);
    m.closeDocument(again);
    m.closeDocument(d);
  }
}

}  // namespace
}  // namespace qxtest
