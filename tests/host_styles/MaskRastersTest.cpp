// Raster art inside an opacity mask: its pixels are read and written through the raster
// suite like any raster art's, the mask shows through what was written, and the drawing
// keeps them.
#include <gtest/gtest.h>

#include "StyleTestSupport.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "host/ArtSuites.h"
#include "host/RasterSuites.h"
#include "host/StyleSuites.h"
#include "qxhost/ColorResources.h"
#include "qxhost/Document.h"
#include "qxhost/Host.h"

namespace {

using namespace qxhost::doc;
using qxhost::color::handleOf;
namespace hr = hostraster;

class MaskRasters : public qxtest::SuiteTest {
 protected:
  void SetUp() override {
    m.clear();
    d = m.newDocument("masks", {0, 100, 100, 0});
    ASSERT_EQ(m.newArtIn(d, ArtType::Path, PaintOrder::AboveAll, {}, square), 0);
    std::vector<Segment> s;
    for (Point p : {Point{0, 0}, Point{100, 0}, Point{100, 100}, Point{0, 100}})
      s.push_back({p, p, p, true});
    m.setSegmentCount(square, 4);
    m.setSegments(square, 0, 4, s.data());
    m.setClosed(square, true);
    Style st;
    st.fill = {Paint::Kind::Color, {0, 0, 1}, -1};
    m.setStyle(square, st);
  }
  void TearDown() override { m.clear(); }
  // Four RGB pixels in a row over the whole mask: two for the left half, two for the
  // right.
  void write(HostArtHandle r, uint8_t left, uint8_t right) {
    std::vector<uint8_t> px(12, left);
    std::fill(px.begin() + 6, px.end(), right);
    HostSlice s{0, 0, 1, 4, 0, 3};
    HostTile t{px.data(), s, 12, 3, {0, 1, 2}};
    ASSERT_EQ(raster->SetRasterTile(r, &s, &t, &s), 0);
  }
  std::vector<uint8_t> read(HostArtHandle r) {
    std::vector<uint8_t> px(12, 7);
    HostSlice s{0, 0, 1, 4, 0, 3};
    HostTile t{px.data(), s, 12, 3, {0, 1, 2}};
    EXPECT_EQ(raster->GetRasterTile(r, &s, &t, &s), 0);
    return px;
  }
  static std::vector<uint8_t> halves(uint8_t left, uint8_t right) {
    std::vector<uint8_t> px(12, left);
    std::fill(px.begin() + 6, px.end(), right);
    return px;
  }
  // The document saved and opened again, and its art of the type (the last in document
  // order).
  std::pair<DocRef, ArtRef> reopened(bool (*wanted)(Model&, ArtRef)) {
    std::vector<std::string> warnings;
    std::string error;
    DocRef again = openSvgText(m, svgText(m, d), "again", warnings, error);
    EXPECT_TRUE(again) << error;
    ArtRef found;
    if (again)
      m.forEachArt(again, [&](ArtRef a, int) {
        if (wanted(m, a)) found = a;
      });
    return {again, found};
  }
  // The pixel at document point (x, y) as 0xAARRGGBB (premultiplied).
  static uint32_t pixel(Model& m, DocRef of, double x, double y) {
    Pixels p = renderPixels(m, of, 1);
    return p.argb[static_cast<size_t>((100 - y) * p.width + x)];
  }

  Model& m = Model::current();
  const HostMaskSuite* masks = acquire<HostMaskSuite>();
  const HostArtSuite* art = acquire<HostArtSuite>();
  const HostRasterSuite* raster = acquire<HostRasterSuite>();
  DocRef d;
  ArtRef square;
};

TEST_F(MaskRasters, PixelsWrittenIntoAMasksRasterShowAndReadBack) {
  ASSERT_EQ(masks->CreateMask(handleOf<HostArtHandle>(square)), 0);
  HostMaskRef mask = nullptr;
  ASSERT_EQ(masks->GetMask(handleOf<HostArtHandle>(square), &mask), 0);
  HostArtHandle group = masks->GetArt(mask), r = nullptr;
  ASSERT_NE(group, nullptr);
  ASSERT_EQ(
      art->NewArt(static_cast<int16_t>(ArtType::Raster), hostart::kPlaceInsideOnTop, group, &r), 0);
  HostRasterRecord info{0, {0, 0, 4, 1}, 0, hr::kRGB, 24, 0};
  ASSERT_EQ(raster->SetRasterInfo(r, &info), 0);
  const HostRealMatrix cover{25, 0, 0, 100, 0, 100};  // a pixel is 25 x 100 points
  ASSERT_EQ(raster->SetRasterMatrix(r, &cover), 0);

  write(r, 255, 0);
  EXPECT_EQ(read(r), halves(255, 0));
  EXPECT_EQ(pixel(m, d, 25, 50), 0xff0000ffu);
  EXPECT_EQ(pixel(m, d, 75, 50), 0u);
  write(r, 0, 255);
  EXPECT_EQ(pixel(m, d, 25, 50), 0u);
  EXPECT_EQ(pixel(m, d, 75, 50), 0xff0000ffu);

  // Saved and opened: the mask's raster has the same pixels and the page looks the same.
  auto [again, opened] = reopened([](Model& model, ArtRef a) { return bool(model.maskOf(a)); });
  ASSERT_TRUE(opened);
  std::vector<ArtRef> inside = m.children(m.maskOf(opened));
  ASSERT_EQ(inside.size(), 1u);
  HostRasterRecord kept{};
  ASSERT_EQ(raster->GetRasterInfo(handleOf<HostArtHandle>(inside[0]), &kept), 0);
  EXPECT_EQ(kept.colorSpace, hr::kRGB);  // not widened to alpha RGB by the saved PNG
  EXPECT_EQ(read(handleOf<HostArtHandle>(inside[0])), halves(0, 255));
  EXPECT_EQ(pixel(m, again, 25, 50), 0u);
  EXPECT_EQ(pixel(m, again, 75, 50), 0xff0000ffu);
}

TEST_F(MaskRasters, SavedRastersKeepTheirSpaceAndBytes) {
  for (int16_t space : {hr::kGrey, hr::kCMYK, static_cast<int16_t>(hr::kCMYK | hr::kAlpha)}) {
    SCOPED_TRACE(space);
    const int channels = (space & 0xf) == hr::kGrey ? 1 : 4 + ((space & hr::kAlpha) ? 1 : 0);
    HostArtHandle r = nullptr;
    ASSERT_EQ(
        art->NewArt(static_cast<int16_t>(ArtType::Raster), hostart::kPlaceAboveAll, nullptr, &r),
        0);
    HostRasterRecord info{0, {0, 0, 3, 2}, 0, space, static_cast<int16_t>(8 * channels), 0};
    ASSERT_EQ(raster->SetRasterInfo(r, &info), 0);
    std::vector<uint8_t> px(static_cast<size_t>(6 * channels));
    for (size_t i = 0; i < px.size(); ++i) px[i] = static_cast<uint8_t>(37 * i + 11);
    HostSlice s{0, 0, 2, 3, 0, channels};
    HostTile t{px.data(), s, 3 * channels, channels, {0, 1, 2, 3, 4}};
    ASSERT_EQ(raster->SetRasterTile(r, &s, &t, &s), 0);

    auto [again, opened] = reopened([](Model& model, ArtRef a) {
      ArtType type;
      return model.artType(a, type) == 0 && type == ArtType::Raster;
    });
    ASSERT_TRUE(opened);
    HostRasterRecord kept{};
    ASSERT_EQ(raster->GetRasterInfo(handleOf<HostArtHandle>(opened), &kept), 0);
    EXPECT_EQ(kept.colorSpace, space);
    std::vector<uint8_t> back(px.size());
    t.data = back.data();
    ASSERT_EQ(raster->GetRasterTile(handleOf<HostArtHandle>(opened), &s, &t, &s), 0);
    EXPECT_EQ(back, px);
    ASSERT_EQ(m.closeDocument(again), 0);
    ASSERT_EQ(art->DisposeArt(r), 0);
  }
}

}  // namespace
