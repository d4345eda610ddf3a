// Raster art through the raster suites: rasterizing a set of art into new raster art,
// its record and matrix, and its pixels read and written by tiles.
#include <gtest/gtest.h>

#include "ColorFixture.h"

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "host/ArtSuites.h"
#include "host/HostAppSuites.h"
#include "host/ColorSuites.h"
#include "host/RasterSuites.h"
#include "qxhost/App.h"
#include "qxhost/ColorResources.h"
#include "qxhost/Document.h"
#include "qxhost/Host.h"
#include "qxhost/Raster.h"
#include "qxhost/RasterRecord.h"

namespace {

using namespace qxhost::doc;
using qxhost::color::handleOf;
using qxhost::color::refOf;
namespace hr = hostraster;

using qxtest::acquire;

class RasterSuites : public ::testing::Test {
 protected:
  void SetUp() override {
    m.clear();
    d = m.newDocument("raster", {0, 200, 200, 0});
  }
  void TearDown() override { m.clear(); }

  ArtRef rect(Rect r, Rgb fill) { return qxtest::rectArt(m, d, r, {Paint::Kind::Color, fill, -1}); }
  // A black-filled closed polygon through the points.
  ArtRef polygon(const std::vector<Point>& points) {
    ArtRef a;
    EXPECT_EQ(m.newArtIn(d, ArtType::Path, PaintOrder::AboveAll, {}, a), 0);
    std::vector<Segment> segs;
    for (const Point& p : points) segs.push_back({p, p, p});
    const int n = static_cast<int>(segs.size());
    EXPECT_EQ(m.setSegmentCount(a, n), 0);
    EXPECT_EQ(m.setSegments(a, 0, n, segs.data()), 0);
    EXPECT_EQ(m.setClosed(a, true), 0);
    Style st;
    st.fill = {Paint::Kind::Color, {0, 0, 0}, -1};
    EXPECT_EQ(m.setStyle(a, st), 0);
    return a;
  }
  HostArtHandle rasterizeAlone(ArtRef a, const HostRasterizeSettings& settings,
                               const HostRealRect& area) {
    SetRef set = m.newArtSet();
    *m.artSet(set) = {a};
    HostArtHandle r = nullptr;
    EXPECT_EQ(
        rasterize->Rasterize(handleOf<HostArtSet>(set), &settings, &area, 5, nullptr, &r, nullptr),
        0);
    m.disposeArtSet(set);
    return r;
  }
  std::vector<uint8_t> wholeTile(HostArtHandle r, int w, int h, int channels) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * channels);
    HostSlice s{0, 0, h, w, 0, channels};
    HostTile t{px.data(), s, w * channels, channels, {0, 1, 2, 3, 4, 5, 6, 7}};
    EXPECT_EQ(raster->GetRasterTile(r, &s, &t, &s), 0);
    return px;
  }

  Model& m = Model::current();
  qxhost::Host host;
  const HostRasterSuite* raster = acquire<HostRasterSuite>(host);
  const HostRasterizeSuite* rasterize = acquire<HostRasterizeSuite>(host);
  DocRef d;
};

TEST_F(RasterSuites, ASetRasterizesIntoRasterArtWithItsRecordAndMatrix) {
  ArtRef back = rect({10, 50, 40, 20}, {1, 0, 0});
  ArtRef front = rect({30, 50, 58, 20}, {0, 0, 1});  // made later: in front
  SetRef set = m.newArtSet();
  *m.artSet(set) = {front, back};  // the set's order is not the paint order
  const HostRasterizeSettings settings{hr::kRasterizeAlphaRGB, 72 * 2, 2, 0, 1};
  const HostRealRect area{10, 50, 58, 20};  // 48 x 30 points: 96 x 60 pixels
  HostArtHandle r = nullptr;
  ASSERT_EQ(
      rasterize->Rasterize(handleOf<HostArtSet>(set), &settings, &area, 5, nullptr, &r, nullptr),
      0);
  HostRasterRecord info{};
  ASSERT_EQ(raster->GetRasterInfo(r, &info), 0);
  EXPECT_EQ(info.bounds.right, 96);
  EXPECT_EQ(info.bounds.bottom, 60);
  EXPECT_EQ(info.colorSpace, hr::kRGB | hr::kAlpha);
  EXPECT_EQ(info.bitsPerPixel, 32);
  EXPECT_EQ(info.byteWidth, 96 * 4);

  const std::vector<uint8_t> px = wholeTile(r, 96, 60, 4);
  auto at = [&](int x, int y) {
    const uint8_t* p = &px[(static_cast<size_t>(y) * 96 + x) * 4];
    return std::array<int, 4>{p[0], p[1], p[2], p[3]};
  };
  EXPECT_EQ(at(5, 30), (std::array<int, 4>{255, 255, 0, 0}));  // red alone
  EXPECT_EQ(at(50, 30), (std::array<int, 4>{255, 0, 0, 255}));  // blue over red
  EXPECT_EQ(at(90, 5), (std::array<int, 4>{255, 0, 0, 255}));

  // The matrix takes pixel corners to the area; the art's bounds are the area.
  HostRealMatrix mx{};
  ASSERT_EQ(raster->GetRasterMatrix(r, &mx), 0);
  auto page = [&](double x, double y) {
    return std::array<double, 2>{mx.a * x - mx.c * y + mx.tx, mx.b * x - mx.d * y + mx.ty};
  };
  EXPECT_EQ(page(0, 0), (std::array<double, 2>{10, 50}));
  EXPECT_EQ(page(96, 60), (std::array<double, 2>{58, 20}));
  Rect b;
  ASSERT_EQ(m.artBounds(refOf<ArtRef>(r), 0, b), 0);
  EXPECT_EQ(b.left, 10);
  EXPECT_EQ(b.top, 50);
  EXPECT_EQ(b.right, 58);
  EXPECT_EQ(b.bottom, 20);
  // Moving the art moves its matrix.
  ASSERT_EQ(m.transformArt(refOf<ArtRef>(r), {1, 0, 0, 1, 5, -5}, 1, xform::kObjects), 0);
  ASSERT_EQ(raster->GetRasterMatrix(r, &mx), 0);
  EXPECT_EQ(page(0, 0), (std::array<double, 2>{15, 45}));

  const HostRasterizeSettings lab{3, 72, 2, 0, 0};
  EXPECT_EQ(rasterize->Rasterize(handleOf<HostArtSet>(set), &lab, &area, 5, nullptr, &r, nullptr),
            hosterr::kBadParameter);
  // An option the host does not carry out makes no raster that lacks it.
  for (const int32_t option : {0x2, 0x8, 0x100}) {
    SCOPED_TRACE(option);
    const HostRasterizeSettings asked{hr::kRasterizeAlphaRGB, 72, 2, option, 0};
    HostArtHandle none = nullptr;
    EXPECT_EQ(
        rasterize->Rasterize(handleOf<HostArtSet>(set), &asked, &area, 5, nullptr, &none, nullptr),
        hosterr::kUnimplemented);
    EXPECT_EQ(none, nullptr);
  }
  m.disposeArtSet(set);
}

TEST_F(RasterSuites, TilesWriteAndReadChannelsWhereTheyAreAsked) {
  ArtRef a;
  ASSERT_EQ(m.newArtIn(d, ArtType::Raster, PaintOrder::AboveAll, {}, a), 0);
  HostArtHandle r = handleOf<HostArtHandle>(a);
  HostRasterRecord info{0, {0, 0, 4, 3}, 0, hr::kRGB | hr::kAlpha, 32, 0};
  ASSERT_EQ(raster->SetRasterInfo(r, &info), 0);
  EXPECT_EQ(wholeTile(r, 4, 3, 4), std::vector<uint8_t>(48, 0));  // transparent

  // A 2 x 2 tile of red and green channels only, kept blue-green-red-x in the buffer, into
  // the art's columns 1-2 and rows 1-2.
  ArtRef copy;
  ASSERT_EQ(m.duplicateArt(a, PaintOrder::Above, a, copy), 0);
  std::vector<uint8_t> buf = {0, 10, 11, 0, 0, 20, 21, 0, 0, 30, 31, 0, 0, 40, 41, 0};
  HostSlice artSlice{1, 1, 3, 3, 1, 3};
  HostSlice work{0, 0, 2, 2, 0, 2};
  HostTile tile{buf.data(), work, 8, 4, {2, 1}};
  ASSERT_EQ(raster->SetRasterTile(r, &artSlice, &tile, &work), 0);
  std::vector<uint8_t> px = wholeTile(r, 4, 3, 4);
  auto at = [&](int x, int y) {
    const uint8_t* p = &px[(static_cast<size_t>(y) * 4 + x) * 4];
    return std::array<int, 4>{p[0], p[1], p[2], p[3]};
  };
  EXPECT_EQ(at(1, 1), (std::array<int, 4>{0, 11, 10, 0}));
  EXPECT_EQ(at(2, 1), (std::array<int, 4>{0, 21, 20, 0}));
  EXPECT_EQ(at(2, 2), (std::array<int, 4>{0, 41, 40, 0}));
  EXPECT_EQ(at(0, 0), (std::array<int, 4>{0, 0, 0, 0}));
  EXPECT_EQ(at(3, 2), (std::array<int, 4>{0, 0, 0, 0}));
  // The copy made before keeps its own pixels.
  EXPECT_EQ(wholeTile(handleOf<HostArtHandle>(copy), 4, 3, 4), std::vector<uint8_t>(48, 0));

  // Transfers that reach outside the art or the tile are refused, the pixels untouched.
  struct Bad {
    HostSlice art, work;
  };
  const Bad bad[] = {
      {{0, 0, 3, 5, 0, 4}, {0, 0, 3, 5, 0, 4}},  // past the right edge
      {{0, 0, 1, 1, 3, 5}, {0, 0, 1, 1, 0, 2}},  // past the last channel
      {{0, 0, 2, 2, 0, 1}, {0, 0, 2, 3, 0, 1}},  // sizes differ
      {{0, 0, 2, 2, 0, 1}, {1, 1, 3, 3, 0, 1}},  // outside the tile
      {{0, 0, 0, 2, 0, 1}, {0, 0, 0, 2, 0, 1}},  // empty
  };
  for (const Bad& b : bad) {
    HostTile t{buf.data(), {0, 0, 2, 2, 0, 4}, 8, 4, {0, 1, 2, 3}};
    EXPECT_EQ(raster->SetRasterTile(r, &b.art, &t, &b.work), hosterr::kBadParameter);
    EXPECT_EQ(raster->GetRasterTile(r, &b.art, &t, &b.work), hosterr::kBadParameter);
  }
  EXPECT_EQ(wholeTile(r, 4, 3, 4), px);

  // Its colour space: RGB with alpha, three named colorants.
  const HostColorSpaceSuite* cs = acquire<HostColorSpaceSuite>(host);
  const void* p = nullptr;
  ASSERT_EQ(
      host.basicSuite()->AcquireSuite(kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion, &p),
      0);
  const auto* us = static_cast<const HostUnicodeStringSuite*>(p);
  HostColorSpaceRef space = nullptr;
  ASSERT_EQ(raster->GetRasterColorSpace(r, &space), 0);
  int16_t family = -1;
  HostBool alpha = 0;
  int32_t count = 0;
  ASSERT_EQ(cs->GetFamily(space, &family), 0);
  ASSERT_EQ(cs->HasAlpha(space, &alpha), 0);
  ASSERT_EQ(cs->CountColorants(space, &count), 0);
  EXPECT_EQ(family, hr::kRGB);
  EXPECT_EQ(alpha, 1);
  ASSERT_EQ(count, 3);
  HostUnicodeString name = nullptr;
  ASSERT_EQ(us->NewFromUTF8("", 0, &name), 0);
  ASSERT_EQ(cs->GetNthColorantName(space, 2, name), 0);
  EXPECT_EQ(qxhost::app::unicodeText(name), u"Blue");
  EXPECT_EQ(cs->GetNthColorantName(space, 3, name), hosterr::kBadParameter);
  EXPECT_EQ(cs->GetFamily(nullptr, &family), hosterr::kBadParameter);
  us->Dispose(name);

  const HostRasterRecord wrongDepth{0, {0, 0, 4, 3}, 0, hr::kCMYK, 24, 0};
  EXPECT_EQ(raster->SetRasterInfo(r, &wrongDepth), hosterr::kBadParameter);
  HostArtHandle path = handleOf<HostArtHandle>(rect({0, 10, 10, 0}, {0, 0, 0}));
  EXPECT_EQ(raster->SetRasterInfo(path, &info), hosterr::kBadParameter);
}

// Every channel in the bitmap's own order goes a row at a time: rows of a wider tile keep
// their padding, and the bytes land where the channel-by-channel transfer reads them.
TEST_F(RasterSuites, WholePixelTilesKeepTheTilesPaddingAndEveryChannelsPlace) {
  ArtRef a;
  ASSERT_EQ(m.newArtIn(d, ArtType::Raster, PaintOrder::AboveAll, {}, a), 0);
  HostArtHandle r = handleOf<HostArtHandle>(a);
  HostRasterRecord info{0, {0, 0, 4, 3}, 0, hr::kRGB | hr::kAlpha, 32, 0};
  ASSERT_EQ(raster->SetRasterInfo(r, &info), 0);
  // A tile of 3 x 3 pixels with 2 padding bytes a row; its pixels (1, 1)-(2, 2) go to the
  // art's columns 2-3 and rows 0-1.
  std::vector<uint8_t> buf(3 * 14, 0xEE);
  auto tileByte = [](int x, int y, int k) {
    return static_cast<uint8_t>(100 + 10 * y + 4 * x + k);
  };
  for (int y = 1; y < 3; ++y)
    for (int x = 1; x < 3; ++x)
      for (int k = 0; k < 4; ++k) buf[static_cast<size_t>(y * 14 + x * 4 + k)] = tileByte(x, y, k);
  const HostSlice artSlice{0, 2, 2, 4, 0, 4};
  const HostSlice work{1, 1, 3, 3, 0, 4};
  HostTile tile{buf.data(), {0, 0, 3, 3, 0, 4}, 14, 4, {0, 1, 2, 3}};
  ASSERT_EQ(raster->SetRasterTile(r, &artSlice, &tile, &work), 0);
  for (int k = 0; k < 4; ++k) {
    // Channel k alone, read one byte a pixel.
    std::vector<uint8_t> plane(12, 0xAA);
    const HostSlice all{0, 0, 3, 4, k, k + 1};
    const HostSlice into{0, 0, 3, 4, 0, 1};
    HostTile t{plane.data(), into, 4, 1, {0}};
    ASSERT_EQ(raster->GetRasterTile(r, &all, &t, &into), 0);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 4; ++x) {
        const bool inside = x >= 2 && y < 2;
        EXPECT_EQ(plane[static_cast<size_t>(y * 4 + x)], inside ? tileByte(x - 1, y + 1, k) : 0)
            << x << " " << y << " " << k;
      }
  }
  // Read back whole into another padded tile: the padding and the pixels outside `work`
  // stay as they were.
  std::vector<uint8_t> back(3 * 14, 0x55);
  HostTile again{back.data(), {0, 0, 3, 3, 0, 4}, 14, 4, {0, 1, 2, 3}};
  ASSERT_EQ(raster->GetRasterTile(r, &artSlice, &again, &work), 0);
  for (int i = 0; i < 3 * 14; ++i) {
    const int y = i / 14, x = (i % 14) / 4;
    const bool pixel = i % 14 < 12 && x >= 1 && y >= 1;
    EXPECT_EQ(back[static_cast<size_t>(i)], pixel ? buf[static_cast<size_t>(i)] : 0x55) << i;
  }
}

// A tile write changes the art's own pixels where they lie (no copy of the whole image a
// tile) unless an undo step shares them: that step keeps the pixels it saw.
// New rasters start blank whatever raster art came and went before them (large ones take
// the memory of those let go), and pixels an undo step still holds are never taken.
TEST_F(RasterSuites, NewRastersAreBlankAndTheirMemoryNeverAnotherRastersStillHeld) {
  const int side = 1024;  // 3 MiB in RGB, 4 MiB with alpha
  const auto made = [&](int w, int h, int16_t space, int16_t bits) {
    ArtRef a;
    EXPECT_EQ(m.newArtIn(d, ArtType::Raster, PaintOrder::AboveAll, {}, a), 0);
    const HostRasterRecord info{0, {0, 0, w, h}, 0, space, bits, 0};
    EXPECT_EQ(raster->SetRasterInfo(handleOf<HostArtHandle>(a), &info), 0);
    return handleOf<HostArtHandle>(a);
  };
  const auto fill = [&](HostArtHandle r, int w, int h, int channels, uint8_t v) {
    std::vector<uint8_t> px(size_t(w) * size_t(h) * size_t(channels), v);
    HostSlice s{0, 0, h, w, 0, channels};
    HostTile t{px.data(), s, w * channels, channels, {0, 1, 2, 3, 4, 5, 6, 7}};
    EXPECT_EQ(raster->SetRasterTile(r, &s, &t, &s), 0);
  };
  const auto dispose = [&](HostArtHandle r) { EXPECT_EQ(m.disposeArt(refOf<ArtRef>(r)), 0); };
  // Gone with no holder left: the next raster of its size, or a little smaller, and one in
  // another space are blank (paper white in RGB, transparent with alpha).
  HostArtHandle first = made(side, side, hr::kRGB, 24);
  fill(first, side, side, 3, 7);
  dispose(first);
  HostArtHandle second = made(side, side - 10, hr::kRGB, 24);
  EXPECT_EQ(wholeTile(second, side, side - 10, 3),
            std::vector<uint8_t>(size_t(side) * (side - 10) * 3, 255));
  fill(second, side, side - 10, 3, 9);
  dispose(second);
  HostArtHandle third = made(side, side - 300, hr::kRGB | hr::kAlpha, 32);
  EXPECT_EQ(wholeTile(third, side, side - 300, 4),
            std::vector<uint8_t>(size_t(side) * (side - 300) * 4, 0));
  // Held by an undo step: a new raster written all over leaves those pixels as they were.
  fill(third, side, side - 300, 4, 5);
  const auto step = m.snapshot();
  dispose(third);
  HostArtHandle fourth = made(side, side - 300, hr::kRGB | hr::kAlpha, 32);
  EXPECT_EQ(wholeTile(fourth, side, side - 300, 4),
            std::vector<uint8_t>(size_t(side) * (side - 300) * 4, 0));
  fill(fourth, side, side - 300, 4, 11);
  m.restore(*step);
  EXPECT_EQ(wholeTile(third, side, side - 300, 4),
            std::vector<uint8_t>(size_t(side) * (side - 300) * 4, 5));
}

TEST_F(RasterSuites, TileWritesChangePixelsInPlaceUnlessAnUndoStepSharesThem) {
  ArtRef a;
  ASSERT_EQ(m.newArtIn(d, ArtType::Raster, PaintOrder::AboveAll, {}, a), 0);
  HostArtHandle r = handleOf<HostArtHandle>(a);
  const HostRasterRecord info{0, {0, 0, 3, 2}, 0, hr::kGrey, 8, 0};
  ASSERT_EQ(raster->SetRasterInfo(r, &info), 0);
  auto write = [&](HostSlice s, std::vector<uint8_t> px) {
    HostTile t{px.data(), s, s.right - s.left, 1, {0}};
    return raster->SetRasterTile(r, &s, &t, &s);
  };
  auto stamp = [&] {
    uint64_t t = 0;
    EXPECT_EQ(m.timeStamp(a, 0, t), 0);
    return t;
  };
  const qxhost::raster::Bitmap* before = qxhost::raster::rasterBitmap(m, a);
  const uint64_t t0 = stamp();
  ASSERT_EQ(write({0, 0, 2, 3, 0, 1}, {1, 2, 3, 4, 5, 6}), 0);
  EXPECT_EQ(qxhost::raster::rasterBitmap(m, a), before);
  EXPECT_EQ(wholeTile(r, 3, 2, 1), (std::vector<uint8_t>{1, 2, 3, 4, 5, 6}));
  const uint64_t t1 = stamp();
  EXPECT_GT(t1, t0);  // the art changed

  const auto step = m.snapshot();
  ASSERT_EQ(write({1, 1, 2, 3, 0, 1}, {50, 60}), 0);  // row 1, columns 1-2
  ASSERT_EQ(write({0, 0, 1, 1, 0, 1}, {10}), 0);
  EXPECT_EQ(wholeTile(r, 3, 2, 1), (std::vector<uint8_t>{10, 2, 3, 4, 50, 60}));
  EXPECT_GT(stamp(), t1);
  m.restore(*step);
  EXPECT_EQ(wholeTile(r, 3, 2, 1), (std::vector<uint8_t>{1, 2, 3, 4, 5, 6}));

  // A refused write changes nothing, not even the art's time stamp.
  const uint64_t t2 = stamp();
  EXPECT_EQ(write({0, 0, 2, 4, 0, 1}, std::vector<uint8_t>(8, 9)), hosterr::kBadParameter);
  EXPECT_EQ(stamp(), t2);

  // One-bit rasters alike: the snapshot keeps its bits.
  const HostRasterRecord bits{0, {0, 0, 8, 1}, 0, hr::kGrey, 1, 0};
  ASSERT_EQ(raster->SetRasterInfo(r, &bits), 0);
  const auto blank = m.snapshot();
  std::vector<uint8_t> packed = {0x81};
  HostSlice s{0, 0, 1, 8, 0, 1};
  HostTile t{packed.data(), s, 1, 1, {0}};
  ASSERT_EQ(raster->SetRasterTile(r, &s, &t, &s), 0);
  EXPECT_EQ(qxhost::raster::rasterBitmap(m, a)->bytes,
            (std::vector<uint8_t>{255, 0, 0, 0, 0, 0, 0, 255}));
  const qxhost::raster::Bitmap* own = qxhost::raster::rasterBitmap(m, a);
  packed = {0x40};
  ASSERT_EQ(raster->SetRasterTile(r, &s, &t, &s), 0);
  EXPECT_EQ(qxhost::raster::rasterBitmap(m, a), own);  // no undo step between: in place
  EXPECT_EQ(own->bytes, (std::vector<uint8_t>{0, 255, 0, 0, 0, 0, 0, 0}));
  m.restore(*blank);
  EXPECT_EQ(qxhost::raster::rasterBitmap(m, a)->bytes, std::vector<uint8_t>(8, 0));
}

}  // namespace

namespace {

TEST_F(RasterSuites, RasterizingWithPaddingGrowsTheAreaOnEverySide) {
  ArtRef a = rect({10, 50, 40, 20}, {1, 0, 0});
  SetRef set = m.newArtSet();
  *m.artSet(set) = {a};
  const HostRasterizeSettings settings{hr::kRasterizeAlphaRGB, 144, 2, 0, 1};
  HostArtHandle r = nullptr;
  EXPECT_EQ(rasterize->RasterizeWithPadding(handleOf<HostArtSet>(set), &settings, nullptr, 5,
                                            nullptr, &r, nullptr, -1),
            hosterr::kBadParameter);
  ASSERT_EQ(rasterize->RasterizeWithPadding(handleOf<HostArtSet>(set), &settings, nullptr, 5,
                                            nullptr, &r, nullptr, 4),
            0);
  HostRasterRecord info{};
  ASSERT_EQ(raster->GetRasterInfo(r, &info), 0);
  EXPECT_EQ(info.bounds.right, 76);  // (30 + 2 x 4) points at 2 pixels a point
  EXPECT_EQ(info.bounds.bottom, 76);
  const std::vector<uint8_t> px = wholeTile(r, 76, 76, 4);
  EXPECT_EQ(px[(4 * 76 + 4) * 4], 0);  // the padding
  EXPECT_EQ(px[(10 * 76 + 10) * 4], 255);  // the art
  Rect b;
  ASSERT_EQ(m.artBounds(refOf<ArtRef>(r), 0, b), 0);
  EXPECT_EQ(b, (Rect{6, 54, 44, 16}));
  m.disposeArtSet(set);
}

// The bounds of a set are the union of its art's bounds; a set of nothing is refused.
TEST_F(RasterSuites, TheBoundsOfASetAreTheUnionOfItsArt) {
  SetRef set = m.newArtSet();
  *m.artSet(set) = {rect({10, 50, 40, 20}, {1, 0, 0}), rect({30, 80, 90, 60}, {0, 1, 0})};
  HostRealRect b{};
  ASSERT_EQ(rasterize->ComputeArtBounds(handleOf<HostArtSet>(set), &b), 0);
  EXPECT_EQ(b.left, 10);
  EXPECT_EQ(b.top, 80);
  EXPECT_EQ(b.right, 90);
  EXPECT_EQ(b.bottom, 20);
  // Rasterizing without bounds covers the same area: (80 x 60 points) at 72 ppi.
  const HostRasterizeSettings settings{hr::kRasterizeGrey, 72, 0, hr::kRasterizeOffGrid, 0};
  HostArtHandle r = nullptr;
  ASSERT_EQ(rasterize->Rasterize(handleOf<HostArtSet>(set), &settings, &b, 5, nullptr, &r, nullptr),
            0);
  HostRasterRecord info{};
  ASSERT_EQ(raster->GetRasterInfo(r, &info), 0);
  EXPECT_EQ(info.bounds.right, 80);
  EXPECT_EQ(info.bounds.bottom, 60);
  *m.artSet(set) = {};
  EXPECT_EQ(rasterize->ComputeArtBounds(handleOf<HostArtSet>(set), &b), hosterr::kBadParameter);
  EXPECT_EQ(rasterize->ComputeArtBounds(handleOf<HostArtSet>(set), nullptr),
            hosterr::kBadParameter);
  m.disposeArtSet(set);
}

// A 64-gon of radius 30.3 about an off-grid centre: aliased, each pixel is in when its
// centre is (the oracle counts the pixel centres inside the polygon by crossings, no
// renderer involved); smoothed, the coverage adds up to the polygon's area (shoelace).
TEST_F(RasterSuites, AntialiasingOffPaintsThePixelsWhoseCentresAreInsideOnAreSmoothed) {
  std::vector<Point> ring;
  const Point c{50.17, 49.61};
  for (int i = 0; i < 64; ++i) {
    const double t = 2 * std::numbers::pi * (i + 0.3) / 64;
    ring.push_back({c.x + 30.3 * std::cos(t), c.y + 30.3 * std::sin(t)});
  }
  auto inside = [&](double x, double y) {
    bool in = false;
    for (size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++)
      if ((ring[i].y > y) != (ring[j].y > y) &&
          x < ring[j].x + (y - ring[j].y) * (ring[i].x - ring[j].x) / (ring[i].y - ring[j].y))
        in = !in;
    return in;
  };
  double area = 0;
  for (size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++)
    area += ring[j].x * ring[i].y - ring[i].x * ring[j].y;
  area = std::abs(area) / 2;
  int centresInside = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) centresInside += inside(x + 0.5, 100 - (y + 0.5));

  const ArtRef a = polygon(ring);
  const HostRealRect page{0, 100, 100, 0};  // one pixel a point, rows from the top
  struct Case {
    int32_t antialiasing;
    bool smooth;
  };
  for (const Case k : {Case{0, false}, Case{1, false}, Case{2, true}, Case{4, true}}) {
    SCOPED_TRACE(k.antialiasing);
    const HostRasterizeSettings settings{hr::kRasterizeAlphaGrey, 72, k.antialiasing, 0, 1};
    HostArtHandle r = rasterizeAlone(a, settings, page);
    const std::vector<uint8_t> px = wholeTile(r, 100, 100, 2);
    int full = 0, partial = 0, mismatched = 0;
    double coverage = 0;
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 100; ++x) {
        const int alpha = px[(static_cast<size_t>(y) * 100 + x) * 2];
        full += alpha == 255;
        partial += alpha > 0 && alpha < 255;
        coverage += alpha / 255.0;
        mismatched += (alpha == 255) != inside(x + 0.5, 100 - (y + 0.5));
      }
    if (k.smooth) {
      EXPECT_GT(partial, 100);  // the outline's pixels, about its length
      EXPECT_NEAR(coverage, area, area * 0.002);
    } else {
      EXPECT_EQ(partial, 0);
      EXPECT_EQ(full, centresInside);
      EXPECT_EQ(mismatched, 0);
    }
  }
}

// On the grid, the raster covers the area grown to whole pixels of its resolution (edges
// at multiples of 72 / ppi points); off it, its top left pixel starts at the area's corner.
TEST_F(RasterSuites, TheRasterLiesOnThePixelGridUnlessAskedNotTo) {
  const ArtRef a = rect({0, 60, 60, 0}, {1, 0, 0});
  const HostRealRect area{0.3, 50.6, 20.2, 30.1};
  struct Case {
    double ppi;
    int32_t options;
    int width, height;
    double left, top;  // of the raster's pixel grid, in points
  };
  const Case cases[] = {
      {72, 0, 21, 21, 0, 51},  // 0 .. 21 by 30 .. 51
      {144, 0, 41, 42, 0, 51},  // half points: 0 .. 20.5 by 30 .. 51
      {72, hr::kRasterizeOffGrid, 20, 21, 0.3, 50.6},  // ceil(19.9), ceil(20.5)
      {144, hr::kRasterizeOffGrid, 40, 41, 0.3, 50.6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.ppi << " ppi, options " << c.options);
    const HostRasterizeSettings settings{hr::kRasterizeAlphaRGB, c.ppi, 2, c.options, 1};
    HostArtHandle r = rasterizeAlone(a, settings, area);
    HostRasterRecord info{};
    ASSERT_EQ(raster->GetRasterInfo(r, &info), 0);
    EXPECT_EQ(info.bounds.right, c.width);
    EXPECT_EQ(info.bounds.bottom, c.height);
    HostRealMatrix mx{};
    ASSERT_EQ(raster->GetRasterMatrix(r, &mx), 0);
    EXPECT_NEAR(mx.tx, c.left, 1e-9);
    EXPECT_NEAR(mx.ty, c.top, 1e-9);
  }
}


TEST_F(RasterSuites, OneBitGreyRastersTakeAndGivePackedBitsMostSignificantFirst) {
  ArtRef a;
  ASSERT_EQ(m.newArtIn(d, ArtType::Raster, PaintOrder::AboveAll, {}, a), 0);
  HostArtHandle r = handleOf<HostArtHandle>(a);
  const HostRasterRecord info{2, {0, 0, 10, 3}, 2, hr::kGrey, 1, 0};
  ASSERT_EQ(raster->SetRasterInfo(r, &info), 0);
  HostRasterRecord back{};
  ASSERT_EQ(raster->GetRasterInfo(r, &back), 0);
  EXPECT_EQ(back.bitsPerPixel, 1);
  EXPECT_EQ(back.byteWidth, 2);
  EXPECT_EQ(back.flags, 2);
  EXPECT_EQ(back.colorSpace, hr::kGrey);

  // Rows of 10 pixels packed in two bytes each, the last 6 bits of a row unused.
  const std::vector<uint8_t> rows = {0xA5, 0xC0, 0x0F, 0x40, 0xFF, 0x80};
  std::vector<uint8_t> in = rows;
  HostSlice s{0, 0, 3, 10, 0, 1};
  HostTile t{in.data(), s, 2, 1, {0, 0, 0, 0, 0, 0, 0, 0}};
  ASSERT_EQ(raster->SetRasterTile(r, &s, &t, &s), 0);
  // The model's pixels, bit by bit from the packed bytes written.
  const qxhost::raster::Bitmap* b = qxhost::raster::rasterBitmap(m, a);
  ASSERT_NE(b, nullptr);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 10; ++x)
      EXPECT_EQ(b->bytes[static_cast<size_t>(y) * 10 + x],
                (rows[y * 2 + x / 8] >> (7 - x % 8) & 1) ? 255 : 0)
          << x << "," << y;

  // Columns 3-9 of row 1 read into a tile of their own start at its first bit.
  std::vector<uint8_t> part(1 + 1, 0);
  HostSlice artPart{1, 3, 2, 10, 0, 1}, work{0, 0, 1, 7, 0, 1};
  HostTile pt{part.data(), work, 1, 1, {0, 0, 0, 0, 0, 0, 0, 0}};
  ASSERT_EQ(raster->GetRasterTile(r, &artPart, &pt, &work), 0);
  // Row 1 is 0000 1111 01: columns 3-9 are 0 1111 01, packed 0111 101x.
  EXPECT_EQ(part[0] & 0xFE, 0x7A);

  // A tile too narrow for its packed row is refused.
  HostTile narrow{in.data(), s, 1, 1, {0, 0, 0, 0, 0, 0, 0, 0}};
  EXPECT_NE(raster->SetRasterTile(r, &s, &narrow, &s), 0);
}

TEST_F(RasterSuites, AFlaggedOneBitRasterShowsWhatLiesBelowItsClearPixels) {
  // A red square under a 2 x 1 one-bit raster whose left pixel is set (ink), its right clear;
  // one pixel a point, the raster over (10, 20) to (12, 19).
  ArtRef below = rect({0, 40, 40, 0}, {1, 0, 0});
  for (const uint16_t flags : {uint16_t{0}, hr::kClearBitsTransparent}) {
    ArtRef a;
    ASSERT_EQ(m.newArtIn(d, ArtType::Raster, PaintOrder::AboveAll, {}, a), 0);
    HostArtHandle r = handleOf<HostArtHandle>(a);
    const HostRasterRecord info{flags, {0, 0, 2, 1}, 1, hr::kGrey, 1, 0};
    ASSERT_EQ(raster->SetRasterInfo(r, &info), 0);
    uint8_t bits = 0x80;
    HostSlice s{0, 0, 1, 2, 0, 1};
    HostTile t{&bits, s, 1, 1, {0, 0, 0, 0, 0, 0, 0, 0}};
    ASSERT_EQ(raster->SetRasterTile(r, &s, &t, &s), 0);
    const HostRealMatrix at{1, 0, 0, 1, 10, 20};
    ASSERT_EQ(raster->SetRasterMatrix(r, &at), 0);

    qxhost::raster::Image img;
    ASSERT_EQ(qxhost::raster::rasterize(m, {below, a}, {10, 20, 12, 19}, 72, hostcolor::kRGB, img,
                                        {false, true}),
              0);
    ASSERT_EQ(img.width, 2);
    ASSERT_EQ(img.height, 1);
    // The set pixel is black either way; the clear one paper white unless flagged.
    const std::array<uint8_t, 3> black{0, 0, 0}, white{255, 255, 255}, red{255, 0, 0};
    auto rgb = [&img](int x) {
      const uint8_t* p = img.pixel(x, 0);
      return std::array<uint8_t, 3>{p[0], p[1], p[2]};
    };
    EXPECT_EQ(rgb(0), black) << flags;
    EXPECT_EQ(rgb(1), flags ? red : white) << flags;
    ASSERT_EQ(m.disposeArt(a), 0);
  }
}

}  // namespace

namespace {
TEST_F(RasterSuites, NewRasterArtHasNoFillUntilOneIsGiven) {
  // A grey image is colourised only by a fill a module gives it; new raster art has none,
  // while a new path keeps its black fill.
  const HostPathStyleSuite* styles = acquire<HostPathStyleSuite>(host);
  ArtRef a, p;
  ASSERT_EQ(m.newArtIn(d, ArtType::Raster, PaintOrder::AboveAll, {}, a), 0);
  ASSERT_EQ(m.newArtIn(d, ArtType::Path, PaintOrder::AboveAll, {}, p), 0);
  HostPathStyle style{};
  ASSERT_EQ(styles->GetPathStyle(handleOf<HostArtHandle>(a), &style, nullptr), 0);
  EXPECT_FALSE(style.fillPaint);
  ASSERT_EQ(styles->GetPathStyle(handleOf<HostArtHandle>(p), &style, nullptr), 0);
  EXPECT_TRUE(style.fillPaint);
  style.fill.color = {colorkind::kGray, {}};
  style.fill.color.c.gray = 0.25;
  ASSERT_EQ(styles->SetPathStyle(handleOf<HostArtHandle>(a), &style), 0);
  HostPathStyle back{};
  ASSERT_EQ(styles->GetPathStyle(handleOf<HostArtHandle>(a), &back, nullptr), 0);
  EXPECT_TRUE(back.fillPaint);
  EXPECT_EQ(back.fill.color.kind, colorkind::kGray);
  EXPECT_DOUBLE_EQ(back.fill.color.c.gray, 0.25);
}
}  // namespace

namespace {
TEST_F(RasterSuites, OptionsForTransparencyAndStrokeBounds) {
  // A 10 x 10 square stroked 4 wide; the document leaves strokes out of bounds.
  ArtRef a = rect({20, 40, 30, 30}, {0, 0, 0});
  Style st;
  ASSERT_EQ(m.style(a, st), 0);
  st.stroke = {Paint::Kind::Color, {0, 0, 0}, -1};
  st.strokeWidth = 4;
  ASSERT_EQ(m.setStyle(a, st), 0);
  auto rasterOf = [&](int32_t options, HostRasterRecord& info) {
    SetRef set = m.newArtSet();
    *m.artSet(set) = {a};
    const HostRasterizeSettings settings{hr::kRasterizeGrey, 72, 0, options, 0};
    HostArtHandle r = nullptr;
    const HostErr e =
        rasterize->Rasterize(handleOf<HostArtSet>(set), &settings, nullptr, hostart::kPlaceAbove,
                             handleOf<HostArtHandle>(a), &r, nullptr);
    if (!e) EXPECT_EQ(raster->GetRasterInfo(r, &info), 0);
    return e;
  };
  HostRasterRecord plain{}, clear{}, stroked{};
  ASSERT_EQ(rasterOf(0, plain), 0);
  EXPECT_EQ(plain.colorSpace, hr::kGrey);
  EXPECT_EQ(plain.bounds.right, 10);
  ASSERT_EQ(rasterOf(hr::kRasterizeTransparent, clear), 0);
  EXPECT_EQ(clear.colorSpace, hr::kGrey | hr::kAlpha);
  ASSERT_EQ(rasterOf(hr::kRasterizeStrokeBounds, stroked), 0);
  EXPECT_EQ(stroked.bounds.right, 14);
  EXPECT_EQ(stroked.bounds.bottom, 14);
  // Options this host does not carry out are refused.
  HostRasterRecord none{};
  EXPECT_EQ(rasterOf(0x40, none), hosterr::kUnimplemented);
}
}  // namespace

namespace {
TEST_F(RasterSuites, AMaskClipsARasterByTheSetsPathsInAGroupOfItsOwn) {
  // A red 40 x 40 square rasterized at 72 ppi, masked by the triangle (0, 0), (40, 0),
  // (0, 40): rendered again, the pixels below the diagonal stay red, those above it show
  // the paper.
  const ArtRef square = rect({0, 40, 40, 0}, {1, 0, 0});
  const HostRasterizeSettings settings{hr::kRasterizeRGB, 72, 0, 0, 0};
  HostArtHandle r = rasterizeAlone(square, settings, {0, 40, 40, 0});
  ASSERT_EQ(m.disposeArt(square), 0);
  for (const int32_t move : {1, 0}) {
    SCOPED_TRACE(move);
    const ArtRef triangle = polygon({{0, 0}, {40, 0}, {0, 40}});
    SetRef set = m.newArtSet();
    *m.artSet(set) = {triangle};
    HostArtHandle group = nullptr;
    ASSERT_EQ(rasterize->CreateMask(handleOf<HostArtSet>(set), move, r, &group), 0);
    m.disposeArtSet(set);
    const ArtRef g = refOf<ArtRef>(group);
    bool clipped = false;
    ASSERT_EQ(m.clipped(g, clipped), 0);
    EXPECT_TRUE(clipped);
    EXPECT_EQ(m.parent(refOf<ArtRef>(r)), g);
    uint32_t attrs = 0;
    if (move == 1) {
      EXPECT_EQ(m.parent(triangle), g);  // the path itself clips
      ASSERT_EQ(m.userAttrs(triangle, attr::kClipMask, attrs), 0);
      EXPECT_EQ(attrs, attr::kClipMask);
    } else {
      EXPECT_NE(m.parent(triangle), g);  // a copy clips; the path stays where it was
      ASSERT_EQ(m.userAttrs(triangle, attr::kClipMask, attrs), 0);
      EXPECT_EQ(attrs, 0u);
      ASSERT_EQ(m.disposeArt(triangle), 0);
    }
    qxhost::raster::Image img;
    ASSERT_EQ(
        qxhost::raster::rasterize(m, {g}, {0, 40, 40, 0}, 72, hostcolor::kRGB, img, {false, true}),
        0);
    ASSERT_EQ(img.width, 40);
    // Pixel (x, y) from the top has its centre at (x + 0.5, 39.5 - y): inside when x < y.
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 40; ++x) {
        if (x == y) continue;  // the diagonal's pixels are split
        const uint8_t* p = img.pixel(x, y);
        const std::array<uint8_t, 3> got{p[0], p[1], p[2]};
        const std::array<uint8_t, 3> want =
            x < y ? std::array<uint8_t, 3>{255, 0, 0} : std::array<uint8_t, 3>{255, 255, 255};
        ASSERT_EQ(got, want) << x << "," << y;
      }
    // The group is taken apart for the next round: the raster back on the layer.
    ASSERT_EQ(m.reorderArt(refOf<ArtRef>(r), PaintOrder::Above, g), 0);
    ASSERT_EQ(m.disposeArt(g), 0);
  }

  // Only paths and compound paths clip; an empty set, a non-raster or a bad mode make nothing.
  const ArtRef group = [&] {
    ArtRef a;
    EXPECT_EQ(m.newArtIn(d, ArtType::Group, PaintOrder::AboveAll, {}, a), 0);
    return a;
  }();
  const ArtRef path = polygon({{0, 0}, {10, 0}, {0, 10}});
  SetRef set = m.newArtSet();
  HostArtHandle out = nullptr;
  *m.artSet(set) = {group};
  EXPECT_EQ(rasterize->CreateMask(handleOf<HostArtSet>(set), 1, r, &out), err::kWrongType);
  *m.artSet(set) = {};
  EXPECT_EQ(rasterize->CreateMask(handleOf<HostArtSet>(set), 1, r, &out), hosterr::kBadParameter);
  *m.artSet(set) = {path};
  EXPECT_EQ(
      rasterize->CreateMask(handleOf<HostArtSet>(set), 1, handleOf<HostArtHandle>(path), &out),
      hosterr::kBadParameter);
  EXPECT_EQ(rasterize->CreateMask(handleOf<HostArtSet>(set), 2, r, &out), hosterr::kBadParameter);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(m.parent(refOf<ArtRef>(r)), m.parent(path));  // nothing moved
  m.disposeArtSet(set);
}
}  // namespace

namespace {
TEST_F(RasterSuites, OnlyAGreyRasterWithoutAlphaAndWithAFillIsColorized) {
  const HostPathStyleSuite* styles = acquire<HostPathStyleSuite>(host);
  struct Case {
    int16_t space, bits;
    uint16_t flags;
    bool filled, colorized;
  } cases[] = {
      {hr::kGrey, 8, 0, false, false},  // new raster art has no fill
      {hr::kGrey, 8, 0, true, true},
      {hr::kGrey | hr::kAlpha, 16, 0, true, false},
      {hr::kRGB, 24, 0, true, false},
      {hr::kCMYK, 32, 0, true, false},
      {hr::kGrey, 1, 0, true, false},  // clear bits paint white: the fill shows nowhere
      {hr::kGrey, 1, hr::kClearBitsTransparent, true, true},
  };
  for (const Case& c : cases) {
    ArtRef a;
    ASSERT_EQ(m.newArtIn(d, ArtType::Raster, PaintOrder::AboveAll, {}, a), 0);
    HostArtHandle r = handleOf<HostArtHandle>(a);
    const HostRasterRecord info{c.flags, {0, 0, 4, 2}, 4, c.space, c.bits, c.space};
    ASSERT_EQ(raster->SetRasterInfo(r, &info), 0);
    if (c.filled) {
      HostPathStyle style{};
      ASSERT_EQ(styles->GetPathStyle(r, &style, nullptr), 0);
      style.fillPaint = true;
      style.fill.color = {colorkind::kThree, {}};
      style.fill.color.c.three = {0.5, 0.25, 0};
      ASSERT_EQ(styles->SetPathStyle(r, &style), 0);
    }
    HostBool colorized = !c.colorized;
    ASSERT_EQ(raster->IsColorized(r, &colorized), 0);
    EXPECT_EQ(colorized != 0, c.colorized) << c.space << " " << c.bits << " " << c.flags;
  }
  // Art that is not raster art, or no answer to fill, is refused.
  ArtRef path;
  ASSERT_EQ(m.newArtIn(d, ArtType::Path, PaintOrder::AboveAll, {}, path), 0);
  HostBool colorized = false;
  EXPECT_NE(raster->IsColorized(handleOf<HostArtHandle>(path), &colorized), 0);
  ArtRef a;
  ASSERT_EQ(m.newArtIn(d, ArtType::Raster, PaintOrder::AboveAll, {}, a), 0);
  EXPECT_NE(raster->IsColorized(handleOf<HostArtHandle>(a), nullptr), 0);
}
}  // namespace

namespace {
TEST_F(RasterSuites, LayeredRasterizingStacksTheSetsArtOverNothingOfThePage) {
  // Green page art behind, not in the set; blue below red, both in the set.
  rect({0, 100, 100, 0}, {0, 1, 0});
  ArtRef blue = rect({10, 30, 30, 10}, {0, 0, 1});
  ArtRef red = rect({20, 40, 40, 20}, {1, 0, 0});
  auto pixels = [&](int32_t options) {
    SetRef set = m.newArtSet();
    *m.artSet(set) = {blue, red};
    const HostRasterizeSettings settings{hr::kRasterizeAlphaRGB, 72, 0, options, 1};
    HostArtHandle r = nullptr;
    EXPECT_EQ(rasterize->Rasterize(handleOf<HostArtSet>(set), &settings, nullptr,
                                   hostart::kPlaceAboveAll, nullptr, &r, nullptr),
              0);
    m.disposeArtSet(set);
    HostRasterRecord info{};
    EXPECT_EQ(raster->GetRasterInfo(r, &info), 0);
    EXPECT_EQ(info.bounds.right, 30);
    EXPECT_EQ(info.bounds.bottom, 30);
    return wholeTile(r, 30, 30, 4);
  };
  const std::vector<uint8_t> layered = pixels(hr::kRasterizeLayers);
  // Rows run down from the top (40): pixel (x, y) shows the page at (10 + x, 39.5 - y).
  auto at = [&](int x, int y) {
    const uint8_t* p = &layered[(static_cast<size_t>(y) * 30 + x) * 4];
    return std::vector<int>{p[0], p[1], p[2], p[3]};
  };
  EXPECT_EQ(at(15, 15), (std::vector<int>{255, 255, 0, 0}));  // red over blue
  EXPECT_EQ(at(2, 25), (std::vector<int>{255, 0, 0, 255}));  // blue alone
  EXPECT_EQ(at(2, 2), (std::vector<int>{0, 0, 0, 0}));  // neither: the green page not drawn
  EXPECT_EQ(layered, pixels(0));
}
}  // namespace
