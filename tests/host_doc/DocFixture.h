// A fresh document model per test, with a document of one layer.
#pragma once

#include <gtest/gtest.h>

#include "qxhost/Document.h"

namespace qxtest {

using namespace qxhost::doc;

// The drawing saved and opened again, which must read without a warning.
inline DocRef reopen(Model& m, DocRef d) {
  std::vector<std::string> w;
  std::string error;
  DocRef again = openSvgText(m, svgText(m, d), "again.svg", w, error);
  EXPECT_TRUE(again) << error;
  EXPECT_TRUE(w.empty()) << w.front();
  return again;
}

class DocTest : public ::testing::Test {
 protected:
  Model m;
  DocRef doc = m.newDocument("test", {0, 100, 100, 0});

  ArtRef path(std::vector<Segment> segs, PaintOrder order = PaintOrder::AboveAll, ArtRef prep = {},
              bool closed = true) {
    ArtRef a;
    EXPECT_EQ(m.newArtIn(doc, ArtType::Path, order, prep, a), 0);
    m.setSegmentCount(a, static_cast<int>(segs.size()));
    m.setSegments(a, 0, static_cast<int>(segs.size()), segs.data());
    m.setClosed(a, closed);
    return a;
  }
  // A closed axis-aligned square with straight sides.
  ArtRef square(double x, double y, double side, PaintOrder order = PaintOrder::AboveAll,
                ArtRef prep = {}) {
    std::vector<Segment> s;
    for (Point p : {Point{x, y}, Point{x + side, y}, Point{x + side, y + side}, Point{x, y + side}})
      s.push_back({p, p, p, true});
    return path(s, order, prep);
  }
  ArtRef group(PaintOrder order = PaintOrder::AboveAll, ArtRef prep = {}) {
    ArtRef a;
    EXPECT_EQ(m.newArtIn(doc, ArtType::Group, order, prep, a), 0);
    return a;
  }
  std::string name(ArtRef a) {
    std::string n;
    m.artName(a, n);
    return n;
  }
  void named(ArtRef a, const char* n) { m.setArtName(a, n); }
  // Names of the art in document order.
  std::string walk() {
    std::string out;
    m.forEachArt(doc, [&](ArtRef a, int depth) { out += std::string(depth, '.') + name(a) + " "; });
    return out;
  }
};

}  // namespace qxtest
