// Swap Channels on whole pictures of a CMYK drawing: flat fills, a gradient in page units
// and one laid across its shape, a clipped group and a CMYK image, rendered after the swap
// as a live effect and as a filter, against a second drawing the test makes itself with
// the inks already where the swap sends them (rendered by the same host: the swap's work
// is then the only difference).
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "PictureOracle.h"
#include "PaintedArt.h"
#include "SwapFixture.h"
#include "host/PaintSuites.h"
#include "host/RasterSuites.h"
#include "qxhost/Document.h"

namespace {

namespace doc = qxhost::doc;
using Inks = std::array<double, 4>;
constexpr int16_t kCmykDocument = 2;

class SwapPictures : public huefindertest::SwapTest {
 protected:
  void SetUp() override {
    SwapTest::SetUp();
    ASSERT_EQ(acquireSuiteRows(gBasicSuite, groupRows()), 0);
  }
  void TearDown() override {
    releaseSuiteRows(gBasicSuite, groupRows());
    SwapTest::TearDown();
  }
  static std::vector<HostSuiteRow> groupRows() {
    return {{HostGroupSuite::kName, HostGroupSuite::kVersion, hostSuiteSlot(&sAIGroup)}};
  }
  static HostColor cmyk(const Inks& k) {
    HostColor c{};
    c.kind = colorkind::kFour;
    c.c.four = {k[0], k[1], k[2], k[3]};
    return c;
  }
  HostArtHandle filled(double x, double y, double w, double h, const HostColor& fill,
                       HostArtHandle inside) {
    return qxtest::fillPath(newPath({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}, true, inside),
                            fill);
  }
  HostColor gradient(const Inks& from, const Inks& to, HostRealPoint origin, double length) {
    return qxtest::linearGradient(cmyk(from), cmyk(to), origin, length);
  }
  // The drawing with every ink put through `inks` (the identity for the drawing itself);
  // the group holding it. Every edge on a whole point.
  HostArtHandle drawing(const std::function<Inks(const Inks&)>& inks) {
    openDocument("swap-pictures", 120, 80);
    doc::Model& m = doc::Model::current();
    EXPECT_EQ(m.setColorModel(m.currentDocument(), kCmykDocument), 0);
    HostArtHandle group = newArt(hostart::kGroup);
    filled(4, 4, 20, 20, cmyk(inks({0.8, 0.1, 0.3, 0})), group);
    filled(28, 4, 20, 20, cmyk(inks({0.1, 0.7, 0.2, 0.1})), group);
    filled(52, 4, 20, 20, cmyk(inks({0, 0, 0.9, 0.4})), group);
    filled(4, 28, 68, 12, gradient(inks({1, 0, 0, 0}), inks({0, 0.6, 0.4, 0}), {4, 34}, 68), group);
    filled(4, 44, 68, 12, gradient(inks({0.2, 0.9, 0, 0}), inks({0.7, 0.2, 0.1, 0.2}), {0, 0}, -1),
           group);
    HostArtHandle clipped = newArt(hostart::kGroup, group);
    HostArtHandle clip = filled(80, 4, 16, 16, cmyk({0, 0, 0, 1}), clipped);
    filled(76, 0, 30, 30, cmyk(inks({0.6, 0.3, 0, 0})), clipped);
    EXPECT_EQ(sAIArt->ReorderArt(clip, hostart::kPlaceInsideOnTop, clipped), 0);
    EXPECT_EQ(sAIGroup->SetGroupClipped(clipped, 1), 0);
    EXPECT_EQ(sAIArt->SetArtUserAttr(clip, hostart::kClipMask, hostart::kClipMask), 0);
    // A CMYK image of 24 x 24 pixels whose top left corner is at (80, 76).
    HostArtHandle image = newArt(hostart::kRaster, group);
    const HostRasterRecord record{0,  {0, 0, 24, 24},   24 * 4, hostraster::kCMYK,
                                  32, hostraster::kCMYK};
    EXPECT_EQ(sAIRaster->SetRasterInfo(image, &record), 0);
    std::vector<uint8_t> bytes;
    for (int y = 0; y < 24; ++y)
      for (int x = 0; x < 24; ++x) {
        const Inks k = inks({x / 23.0, y / 23.0, (x + y) / 46.0, (x % 3) / 8.0});
        for (double v : k) bytes.push_back(static_cast<uint8_t>(v * 255 + 0.5));
      }
    const HostSlice all{0, 0, 24, 24, 0, 4};
    HostTile tile{bytes.data(), all, 24 * 4, 4, {0, 1, 2, 3, 4, 5, 6, 7}};
    EXPECT_EQ(sAIRaster->SetRasterTile(image, &all, &tile, &all), 0);
    const HostRealMatrix at{1, 0, 0, 1, 80, 76};
    EXPECT_EQ(sAIRaster->SetRasterMatrix(image, &at), 0);
    return group;
  }
};

TEST_F(SwapPictures, TheSwappedDrawingShowsAsTheDrawingWithItsInksMoved) {
  struct Case {
    const char* name;
    std::array<int16_t, 4> targets;
    std::function<Inks(const Inks&)> moved;  // where the swap sends each ink
  };
  const Case cases[] = {
      {"cyan-magenta",
       {1, 0, 2, 3},
       [](const Inks& k) {
         return Inks{k[1], k[0], k[2], k[3]};
       }},
      {"rotated",
       {1, 2, 0, 3},
       [](const Inks& k) {
         return Inks{k[2], k[0], k[1], k[3]};
       }},
      {"yellow-black",
       {0, 1, 3, 2},
       [](const Inks& k) {
         return Inks{k[0], k[1], k[3], k[2]};
       }},
  };
  doc::Model& m = doc::Model::current();
  for (const Case& c : cases)
    for (bool filter : {false, true}) {
      const std::string name = std::string(c.name) + (filter ? "-filter" : "-effect");
      HostArtHandle group = drawing([](const Inks& k) { return k; });
      const doc::Pixels before = doc::renderPixels(m, m.currentDocument(), 2);
      targets(c.targets[0], c.targets[1], c.targets[2], c.targets[3]);
      swap.validateParameters();
      swap.beginGo();
      if (filter) {
        ASSERT_TRUE(swap.adjustArt(group)) << name;
      } else {
        HostLiveEffectGoMessage message{};
        message.art = group;
        ASSERT_EQ(swap.adjustArtTree(&message), 1) << name;
      }
      const doc::Pixels after = doc::renderPixels(m, m.currentDocument(), 2);
      drawing(c.moved);
      const doc::Pixels expected = doc::renderPixels(m, m.currentDocument(), 2);
      EXPECT_TRUE(qxtest::picturesAgree(name, qxtest::overWhite(before), qxtest::overWhite(after),
                                        qxtest::overWhite(expected), 0.05, 1))
          << name;
    }
}

}  // namespace
