// Generate Separations on the whole picture: each plate, shown alone, against a drawing made
// by hand with every colour already reduced to that plate's ink, rendered in the same
// document. Overlapping squares show the flattening's knockout: the upper colour alone.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "PictureOracle.h"
#include "SeparationsFixture.h"
#include "qxhost/Document.h"
#include "huefinder/preview/OutputPreview.h"
#include "huefinder/separations/Generation.h"

namespace {

using namespace huefinder;
namespace doc = qxhost::doc;

class SeparationPictures : public huefindertest::GenerationFixture {
 protected:
  struct Square {
    double left, bottom, side;
    std::array<double, 4> inks;
  };
  // Bottom to top; the second covers a corner of the first.
  static std::vector<Square> squares() {
    return {{10, 10, 60, {0.2, 0.5, 0, 0.1}},
            {40, 40, 60, {0.7, 0, 0.3, 0}},
            {120, 20, 50, {0, 0.8, 0.9, 0.4}},
            {120, 120, 40, {0.15, 0.25, 0.35, 0.45}}};
  }
  // Paints `s` into the group, reduced to ink `only` (every ink with -1).
  void paint(HostArtHandle into, const Square& s, int only) {
    std::array<double, 4> v = s.inks;
    for (int i = 0; i < 4; ++i)
      if (only >= 0 && i != only) v[i] = 0;
    // Each square on top of the ones before it.
    HostArtHandle a = square(into, s.left, s.bottom, s.side, cmyk(v[0], v[1], v[2], v[3]));
    EXPECT_EQ(sAIArt->ReorderArt(a, hostart::kPlaceInsideOnTop, into), 0);
  }
};

TEST_F(SeparationPictures, EachPlateAloneShowsTheDrawingInItsInkOnly) {
  HostLayerHandle source = nullptr;
  ASSERT_EQ(sHuefinderLayer->GetFirstLayer(&source), 0);
  for (const Square& s : squares()) paint(group(source), s, -1);

  generateSeparations();
  ASSERT_EQ(separationsDocumentState(), 0);
  HostLayerHandle top = nullptr;
  ASSERT_EQ(sHuefinderLayer->GetFirstLayer(&top), 0);
  const std::vector<HostLayerHandle> inside = sublayers(top);
  ASSERT_EQ(inside.size(), 5u);
  ASSERT_EQ(sHuefinderLayer->SetLayerVisible(inside[0], 0), 0);  // the printer's marks
  doc::Model& m = doc::Model::current();
  const char* names[] = {"cyan", "magenta", "yellow", "black"};
  for (int d = 0; d < 4; ++d) {
    for (int k = 0; k < 4; ++k)
      ASSERT_EQ(sHuefinderLayer->SetLayerVisible(inside[k + 1], k == d ? 1 : 0), 0);
    const doc::Pixels plate = doc::renderPixels(m, m.currentDocument(), 2);
    // The same squares in the plate's ink only, on a layer of their own, the plates hidden.
    ASSERT_EQ(sHuefinderLayer->SetLayerVisible(inside[d + 1], 0), 0);
    const HostLayerHandle reference = layerAt(top, hostart::kPlaceAbove, names[d]);
    for (const Square& s : squares()) paint(group(reference), s, d);
    const doc::Pixels expected = doc::renderPixels(m, m.currentDocument(), 2);
    ASSERT_EQ(sHuefinderLayer->SetLayerVisible(reference, 0), 0);
    const qxtest::RgbPicture shown = qxtest::overWhite(plate);
    EXPECT_TRUE(qxtest::picturesAgree(std::string("separation-") + names[d], shown, shown,
                                      qxtest::overWhite(expected), 0.02, 1.0));
  }
}

}  // namespace
