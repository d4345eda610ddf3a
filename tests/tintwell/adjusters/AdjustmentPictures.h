// The drawing the colour adjusters are shown on whole: flat fills, a gradient in page units
// and one laid across its shape, a clipped group, a square under a luminance mask, an RGB
// image, a line of text and a linked (placed) image, all in one group. The fixture renders
// it, runs an adjuster over it as a live effect or as a filter, and checks the after
// picture against a light transfer applied pixel by pixel to the before picture; the
// placed image is never adjusted, so its pixels are expected as they were.
#pragma once

#include <gtest/gtest.h>
#include <lodepng.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AdjustFixture.h"
#include "PaintedArt.h"
#include "HostColors.h"
#include "HostLog.h"
#include "PictureOracle.h"
#include "RasterImages.h"
#include "TempFolder.h"
#include "host/PaintSuites.h"
#include "host/RasterSuites.h"
#include "products/shared/adjust/AdjustContext.h"
#include "products/shared/adjust/AdjustSuites.h"
#include "products/shared/adjust/SAdjustment.h"
#include "qxhost/ColorResources.h"
#include "qxhost/Document.h"
#include "qxhost/Placed.h"
#include "qxhost/Text.h"

namespace adjusttest {

namespace doc = qxhost::doc;
using Light = std::array<double, 3>;

class AdjustmentPictures : public AdjustTest {
 protected:
  static constexpr double kPageWidth = 160, kPageHeight = 80, kScale = 2;
  // The RGB image's square on the page, one point a pixel: left, top, side.
  static constexpr int kImageLeft = 80, kImageTop = 76, kImageSide = 24;
  // The placed image's square on the page: left, top, side.
  static constexpr double kPlacedLeft = 132, kPlacedTop = 70, kPlacedSide = 20;

  void SetUp() override {
    AdjustTest::SetUp();
    ASSERT_EQ(acquireSuiteRows(gBasicSuite, paintRows()), 0);
    ASSERT_EQ(acquireSuiteRows(gBasicSuite, qxadjust::adjustSuiteRows()), 0);
    context.documentColorModel = qxadjust::DocumentColorModel::Rgb;
    // A 4 x 4 picture of strong colours for the placed image.
    std::vector<unsigned char> rgba;
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x)
        rgba.insert(rgba.end(), {static_cast<unsigned char>(60 * x + 40),
                                 static_cast<unsigned char>(200 - 50 * y),
                                 static_cast<unsigned char>(30 + 40 * (x ^ y)), 255});
    placedFile = folder.path() / "linked.png";
    ASSERT_EQ(lodepng::encode(placedFile.string(), rgba, 4, 4), 0u);
  }
  void TearDown() override {
    EXPECT_EQ(qxtest::logCount(host, "-> 'UNIM'"), 0) << qxtest::logText(host);
    releaseSuiteRows(gBasicSuite, qxadjust::adjustSuiteRows());
    releaseSuiteRows(gBasicSuite, paintRows());
    AdjustTest::TearDown();
  }
  static std::vector<HostSuiteRow> paintRows() {
    std::vector<HostSuiteRow> rows = paintSuiteRows();
    rows.push_back({HostPathSuite::kName, HostPathSuite::kVersion, hostSuiteSlot(&sAIPath)});
    rows.push_back({HostGroupSuite::kName, HostGroupSuite::kVersion, hostSuiteSlot(&sAIGroup)});
    return rows;
  }
  HostArtHandle filled(double x, double y, double w, double h, const HostColor& fill,
                       HostArtHandle inside) {
    return qxtest::fillPath(newPath({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}, true, inside),
                            fill);
  }
  HostColor gradient(const Light& from, const Light& to, HostRealPoint origin, double length) {
    return qxtest::linearGradient(rgb(from[0], from[1], from[2]), rgb(to[0], to[1], to[2]), origin,
                                  length);
  }
  void shapes(HostArtHandle group) {
    filled(4, 4, 20, 20, rgb(0.8, 0.3, 0.2), group);
    filled(28, 4, 20, 20, rgb(0.1, 0.6, 0.9), group);
    filled(52, 4, 20, 20, rgb(0.5, 0.5, 0.5), group);
    // A gradient along the page and one across its own shape.
    filled(4, 28, 68, 12, gradient({0.9, 0.9, 0.2}, {0.2, 0.1, 0.5}, {4, 34}, 68), group);
    filled(4, 44, 68, 12, gradient({0.1, 0.8, 0.4}, {0.95, 0.3, 0.7}, {0, 0}, -1), group);
    // A clipped group: a large square seen through a smaller one.
    HostArtHandle clipped = newArt(hostart::kGroup, group);
    HostArtHandle clip = filled(80, 4, 16, 16, rgb(0, 0, 0), clipped);
    filled(76, 0, 30, 30, rgb(0.3, 0.7, 0.3), clipped);
    EXPECT_EQ(sAIArt->ReorderArt(clip, hostart::kPlaceInsideOnTop, clipped), 0);
    EXPECT_EQ(sAIGroup->SetGroupClipped(clipped, 1), 0);
    EXPECT_EQ(sAIArt->SetArtUserAttr(clip, hostart::kClipMask, hostart::kClipMask), 0);
    // A square under a white luminance mask over its left half (the right half hidden).
    HostArtHandle masked = filled(80, 28, 20, 20, rgb(0.9, 0.6, 0.1), group);
    HostMaskRef mask = nullptr;
    EXPECT_EQ(sAdjustMask->CreateMask(masked), 0);
    EXPECT_EQ(sAdjustMask->GetMask(masked, &mask), 0);
    if (mask != nullptr) {
      filled(80, 28, 10, 20, rgb(1, 1, 1), sAdjustMask->GetArt(mask));
      sAdjustMask->Release(mask);
    }
  }
  void images(HostArtHandle group) {
    HostArtHandle image = newArt(hostart::kRaster, group);
    fillRaster(image, kImageSide, kImageSide, hostraster::kRGB, 3,
               [](int32_t x, int32_t y, uint8_t* p) {
                 p[0] = static_cast<uint8_t>(x * 10);
                 p[1] = static_cast<uint8_t>(y * 10);
                 p[2] = static_cast<uint8_t>(255 - (x + y) * 5);
               });
    const HostRealMatrix at{1, 0, 0, 1, kImageLeft, kImageTop};
    EXPECT_EQ(sAIRaster->SetRasterMatrix(image, &at), 0);
    // The linked image, its four pixels a side drawn over the placed square.
    HostArtHandle placed = newArt(hostart::kPlaced, group);
    doc::Model& m = doc::Model::current();
    EXPECT_EQ(qxhost::raster::setPlacedFile(
                  m, doc::ArtRef::fromBits(reinterpret_cast<uintptr_t>(placed)), placedFile),
              0);
    const double k = kPlacedSide / 4;
    const HostRealMatrix placedAt{k, 0, 0, k, kPlacedLeft, kPlacedTop};
    EXPECT_EQ(acquire<HostPlacedSuite>()->SetPlacedMatrix(placed, &placedAt), 0);
  }
  void words(HostArtHandle group) {
    // Two large letters in a saturated orange.
    HostArtHandle frame = nullptr;
    EXPECT_EQ(
        sAdjustTextFrame->NewPointText(hostart::kPlaceInsideOnTop, group, 0, {108, 20}, &frame), 0);
    doc::Model& m = doc::Model::current();
    qxhost::text::Story story;
    story.chars = U"Mo";
    story.features.resize(2);
    for (auto& f : story.features) {
      f.size = 18;
      f.fill = doc::Paint{doc::Paint::Kind::Color, {0.95, 0.45, 0.15}, -1};
    }
    EXPECT_EQ(qxhost::text::setStory(m, qxhost::color::refOf<doc::ArtRef>(frame), story), 0);
  }
  // The drawing, all on whole points so that no edge is shared by two colours; the group
  // that holds it.
  HostArtHandle drawing() {
    openDocument("pictures", kPageWidth, kPageHeight);
    HostArtHandle group = newArt(hostart::kGroup);
    shapes(group);
    images(group);
    words(group);
    return group;
  }
  // The group's members as a filter's set, or the group as a live effect's input; whether
  // the adjuster reports a change is `changes`.
  void run(qxadjust::SAdjustment& adjuster, HostArtHandle group, bool filter, bool changes) {
    adjuster.beginGo();
    if (filter) {
      HostArtSet set = nullptr;
      ASSERT_EQ(sAIArtSet->NewArtSet(&set), 0);
      HostArtHandle c = nullptr;
      for (sAIArt->GetArtFirstChild(group, &c); c != nullptr; sAIArt->GetArtSibling(c, &c))
        sAIArtSet->AddArtToArtSet(set, c);
      EXPECT_EQ(adjuster.adjustArtSet(set), changes);
      sAIArtSet->DisposeArtSet(&set);
    } else {
      HostLiveEffectGoMessage message{};
      message.art = group;
      EXPECT_EQ(adjuster.adjustArtTree(&message), changes ? 1 : 0);
    }
  }
  // Whether (x, y), a pixel of the rendered picture, lies within the placed image (with a
  // pixel of its edge's smoothing).
  static bool inPlaced(int x, int y) {
    const double left = kPlacedLeft * kScale, right = (kPlacedLeft + kPlacedSide) * kScale;
    const double top = (kPageHeight - kPlacedTop) * kScale;
    const double bottom = top + kPlacedSide * kScale;
    return x >= left - 1 && x < right + 1 && y >= top - 1 && y < bottom + 1;
  }
  // The drawing adjusted by `adjuster` shows `transfer` of its before picture, the placed
  // image as it was; `changes`: the adjuster reports that it changed the art. The RGB
  // image alone is held to `imageMean` and `imageMax`, a level of the byte arithmetic's
  // rounding, where the whole picture's limits make room for the refinement of gradients.
  ::testing::AssertionResult showsTransfer(const std::string& name, qxadjust::SAdjustment& adjuster,
                                           bool filter,
                                           const std::function<Light(const Light&)>& transfer,
                                           double meanLimit, double maxLimit, bool changes = true,
                                           double imageMean = 0.5, double imageMax = 1.5) {
    doc::Model& m = doc::Model::current();
    HostArtHandle group = drawing();
    const doc::Pixels before = doc::renderPixels(m, m.currentDocument(), kScale);
    const doc::Pixels beforeAtOne = doc::renderPixels(m, m.currentDocument(), 1);
    adjuster.validateParameters();
    run(adjuster, group, filter, changes);
    const doc::Pixels after = doc::renderPixels(m, m.currentDocument(), kScale);
    qxtest::RgbPicture expected{before.width, before.height, {}};
    const qxtest::RgbPicture beforeShown = qxtest::overWhite(before);
    for (int y = 0; y < before.height; ++y)
      for (int x = 0; x < before.width; ++x) {
        if (inPlaced(x, y)) {
          expected.rgb.push_back(beforeShown.at(x, y));
          continue;
        }
        const qxtest::Coverage c = qxtest::coverageAt(before, x, y);
        const Light out = c.alpha > 0 ? transfer(c.color) : Light{1, 1, 1};
        Light shown{};
        for (int i = 0; i < 3; ++i)
          shown[i] = 255 * (c.alpha * std::clamp(out[i], 0.0, 1.0) + (1 - c.alpha));
        expected.rgb.push_back(shown);
      }
    const qxtest::RgbPicture afterShown = qxtest::overWhite(after);
    ::testing::AssertionResult whole =
        qxtest::picturesAgree(name, beforeShown, afterShown, expected, meanLimit, maxLimit);
    if (!whole) return whole;
    // The RGB image at one pixel a point, so that each rendered pixel is one of its own,
    // within a level of rounding.
    const qxtest::RgbPicture beforeImage = imagePixels(beforeAtOne),
                             afterImage = imagePixels(doc::renderPixels(m, m.currentDocument(), 1));
    qxtest::RgbPicture expectedImage{beforeImage.width, beforeImage.height, {}};
    for (const Light& v : beforeImage.rgb) {
      const Light out = transfer({v[0] / 255, v[1] / 255, v[2] / 255});
      expectedImage.rgb.push_back({255 * std::clamp(out[0], 0.0, 1.0),
                                   255 * std::clamp(out[1], 0.0, 1.0),
                                   255 * std::clamp(out[2], 0.0, 1.0)});
    }
    return qxtest::picturesAgree(name + "-image", beforeImage, afterImage, expectedImage, imageMean,
                                 imageMax);
  }
  // The RGB image's own pixels in a picture rendered at one pixel a point.
  static qxtest::RgbPicture imagePixels(const doc::Pixels& atOne) {
    const qxtest::RgbPicture shown = qxtest::overWhite(atOne);
    qxtest::RgbPicture out{kImageSide, kImageSide, {}};
    for (int y = 0; y < kImageSide; ++y)
      for (int x = 0; x < kImageSide; ++x)
        out.rgb.push_back(shown.at(kImageLeft + x, static_cast<int>(kPageHeight) - kImageTop + y));
    return out;
  }

  qxtest::TempFolder folder{"adjustment-pictures"};
  std::filesystem::path placedFile;
  qxadjust::AdjustContext context;
};

}  // namespace adjusttest
