// The page as ink planes: each plate's ink worked out by hand for knockout, overprint,
// spot tints and opacity, served as N-channel or CMYK raster art by the Rasterize suite.
#include <gtest/gtest.h>

#include <cairo.h>

#include "ColorFixture.h"

#include <array>
#include <string>
#include <vector>

#include "host/ArtSuites.h"
#include "host/RasterSuites.h"
#include "qxhost/Color.h"
#include "qxhost/ColorResources.h"
#include "qxhost/Document.h"
#include "qxhost/Host.h"
#include "qxhost/InkPlanes.h"
#include "qxhost/PaintStyle.h"
#include "qxhost/RasterRecord.h"
#include "qxhost/Scenario.h"
#include "qxhost/ViewPicture.h"
#include "qxhost/Views.h"

namespace {

using namespace qxhost::doc;
using qxhost::color::handleOf;
namespace hr = hostraster;
using qxtest::acquire;
using qxtest::rectArt;

class InkPlanes : public ::testing::Test {
 protected:
  void SetUp() override {
    m.clear();
    d = m.newDocument("plates", {0, 100, 100, 0});
    qxhost::color::CustomColor def;
    def.kind = qxhost::color::CustomColor::Kind::CMYK;
    def.c[0] = 1, def.c[1] = 0.5;
    def.flags = qxhost::color::CustomColor::kSpot;
    ASSERT_EQ(qxhost::color::Resources::current().newCustomColor(d, "Sky", def, sky), 0);
  }
  void TearDown() override { m.clear(); }

  Paint cmyk(double c, double mg, double y, double k, bool overprint = false) {
    HostColor h{};
    h.kind = colorkind::kFour;
    h.c.four = {c, mg, y, k};
    return paintOf(h, overprint);
  }
  // The host's tint: 0 is full ink.
  Paint spot(double tint, bool overprint = false) {
    HostColor h{};
    h.kind = colorkind::kCustom;
    h.c.custom = {handleOf<HostCustomColorHandle>(sky), tint};
    return paintOf(h, overprint);
  }
  Paint paintOf(const HostColor& h, bool overprint) {
    Paint p;
    EXPECT_EQ(qxhost::paint::paintOf(d, h, true, p), 0);
    p.overprint = overprint;
    return p;
  }
  // The document as plates at 72 ppi without antialiasing: one pixel a point.
  const qxhost::raster::Bitmap* planes(int32_t options, HostErr expected = 0) {
    HostRasterizeSettings s{hr::kRasterizeCMYK, 72, 0, options, 0};
    HostArtHandle art = nullptr;
    EXPECT_EQ(
        rasterize->RasterizeDocument(&s, nullptr, hostart::kPlaceAboveAll, nullptr, &art, nullptr),
        expected);
    if (expected != 0) return nullptr;
    return qxhost::raster::rasterBitmap(m, qxhost::color::refOf<ArtRef>(art));
  }
  // Ink of channel k at the point (x, y) of the page.
  static int inkAt(const qxhost::raster::Bitmap& b, double x, double y, int k) {
    return b.pixel(static_cast<int>(x), static_cast<int>(100 - y))[k];
  }

  Model& m = Model::current();
  qxhost::Host host;
  const HostRasterizeSuite* rasterize = acquire<HostRasterizeSuite>(host);
  DocRef d;
  qxhost::color::CustomColorRef sky;
};

// Expected ink bytes per plate (C, M, Y, K, Sky) as fractions of full ink.
struct Probe {
  const char* where;
  double x, y;
  double ink[5];
};

TEST_F(InkPlanes, ArtKnocksOutUnlessItsPaintOverprints) {
  rectArt(m, d, {0, 100, 100, 0}, cmyk(0.2, 0.4, 0.6, 0.8));  // the backdrop
  rectArt(m, d, {0, 100, 50, 0}, cmyk(0, 1, 0, 0));  // left half, knocking out
  rectArt(m, d, {50, 50, 100, 0}, cmyk(0, 0.5, 0, 0, true));  // bottom right, overprinting
  rectArt(m, d, {50, 100, 100, 50}, spot(0.25));  // top right: 75 % Sky, knocking out
  rectArt(m, d, {0, 25, 25, 0}, spot(0, true));  // corner of the left half, overprinting
  rectArt(m, d, {75, 25, 100, 0}, cmyk(0, 0, 0, 0, true));  // overprinting nothing: no trace
  const qxhost::raster::Bitmap* b = planes(hr::kRasterizeDocumentNChannel);
  ASSERT_NE(b, nullptr);
  ASSERT_EQ(b->width, 100);
  ASSERT_EQ(b->height, 100);
  ASSERT_EQ(b->inks.size(), 5u);
  const char16_t* names[] = {u"Cyan", u"Magenta", u"Yellow", u"Black", u"Sky"};
  for (int k = 0; k < 5; ++k) EXPECT_EQ(b->inks[k].name, names[k]);
  const Probe probes[] = {
      {"magenta over the backdrop", 25, 60, {0, 1, 0, 0, 0}},
      {"overprinting magenta keeps the other plates", 60, 30, {0.2, 0.5, 0.6, 0.8, 0}},
      {"overprinting empty paint leaves all below", 90, 10, {0.2, 0.5, 0.6, 0.8, 0}},
      {"spot knocks out the process plates", 60, 80, {0, 0, 0, 0, 0.75}},
      {"overprinting spot keeps the magenta", 10, 10, {0, 1, 0, 0, 1}},
  };
  for (const Probe& p : probes)
    for (int k = 0; k < 5; ++k)
      EXPECT_NEAR(inkAt(*b, p.x, p.y, k), p.ink[k] * 255, 1) << p.where << ", plate " << k;
}

TEST_F(InkPlanes, AnArtSetsPlatesHoldItsOwnSpotColoursAlone) {
  // Sky on the left half and a CMYK right half in the set; above them, outside the set, a
  // second spot colour over the whole page: neither its plate nor its knockout shows.
  qxhost::color::CustomColor def;
  def.kind = qxhost::color::CustomColor::Kind::CMYK;
  def.c[1] = 1;
  def.flags = qxhost::color::CustomColor::kSpot;
  qxhost::color::CustomColorRef leaf;
  ASSERT_EQ(qxhost::color::Resources::current().newCustomColor(d, "Leaf", def, leaf), 0);
  const ArtRef left = rectArt(m, d, {0, 100, 50, 0}, spot(0.25));
  const ArtRef right = rectArt(m, d, {50, 100, 100, 0}, cmyk(0.2, 0.4, 0.6, 0.8));
  HostColor h{};
  h.kind = colorkind::kCustom;
  h.c.custom = {handleOf<HostCustomColorHandle>(leaf), 0};
  rectArt(m, d, {0, 100, 100, 0}, paintOf(h, false));
  const auto* sets = acquire<HostArtSetSuite>(host);
  HostArtSet set = nullptr;
  ASSERT_EQ(sets->NewArtSet(&set), 0);
  ASSERT_EQ(sets->AddArtToArtSet(set, handleOf<HostArtHandle>(left)), 0);
  ASSERT_EQ(sets->AddArtToArtSet(set, handleOf<HostArtHandle>(right)), 0);
  HostRasterizeSettings s{hr::kRasterizeCMYK, 72, 0, hr::kRasterizeSpotPlates, 0};
  HostArtHandle art = nullptr;
  ASSERT_EQ(rasterize->Rasterize(set, &s, nullptr, hostart::kPlaceAboveAll, nullptr, &art, nullptr),
            0);
  const qxhost::raster::Bitmap* b =
      qxhost::raster::rasterBitmap(m, qxhost::color::refOf<ArtRef>(art));
  ASSERT_NE(b, nullptr);
  ASSERT_EQ(b->width, 100);
  ASSERT_EQ(b->inks.size(), 5u);
  const char16_t* names[] = {u"Cyan", u"Magenta", u"Yellow", u"Black", u"Sky"};
  for (int k = 0; k < 5; ++k) EXPECT_EQ(b->inks[k].name, names[k]);
  const Probe probes[] = {
      {"Sky at 75 % on the left", 25, 50, {0, 0, 0, 0, 0.75}},
      {"the CMYK half", 75, 50, {0.2, 0.4, 0.6, 0.8, 0}},
  };
  for (const Probe& p : probes)
    for (int k = 0; k < 5; ++k)
      EXPECT_NEAR(inkAt(*b, p.x, p.y, k), p.ink[k] * 255, 1) << p.where << ", plate " << k;
  // Plates are printing inks: an RGB raster cannot have them.
  HostRasterizeSettings rgb{hr::kRasterizeRGB, 72, 0, hr::kRasterizeSpotPlates, 0};
  EXPECT_EQ(
      rasterize->Rasterize(set, &rgb, nullptr, hostart::kPlaceAboveAll, nullptr, &art, nullptr),
      hosterr::kUnimplemented);
  sets->DisposeArtSet(&set);
}

TEST_F(InkPlanes, AnRgbRasterKeepsSpotColoursInChannelsOfTheirOwn) {
  // Sky at 75 % on the left half, an RGB top right quarter with a 100 % Sky square
  // overprinting it, nothing on the bottom right. As an RGB raster with spot plates: alpha,
  // Red, Green, Blue (light; the knocking-out Sky shows paper) and Sky's ink.
  Paint rgb;
  rgb.kind = Paint::Kind::Color;
  rgb.color = {0.2, 0.4, 0.6};
  const ArtRef left = rectArt(m, d, {0, 100, 50, 0}, spot(0.25));
  const ArtRef quarter = rectArt(m, d, {50, 100, 100, 50}, rgb);
  const ArtRef square = rectArt(m, d, {60, 90, 70, 80}, spot(0, true));
  const auto* sets = acquire<HostArtSetSuite>(host);
  HostArtSet set = nullptr;
  ASSERT_EQ(sets->NewArtSet(&set), 0);
  for (ArtRef a : {left, quarter, square})
    ASSERT_EQ(sets->AddArtToArtSet(set, handleOf<HostArtHandle>(a)), 0);
  HostRasterizeSettings s{hr::kRasterizeAlphaRGB, 72, 0, hr::kRasterizeSpotPlates, 0};
  const HostRealRect page{0, 100, 100, 0};
  HostArtHandle art = nullptr;
  ASSERT_EQ(rasterize->Rasterize(set, &s, &page, hostart::kPlaceAboveAll, nullptr, &art, nullptr),
            0);
  sets->DisposeArtSet(&set);
  const qxhost::raster::Bitmap* b =
      qxhost::raster::rasterBitmap(m, qxhost::color::refOf<ArtRef>(art));
  ASSERT_NE(b, nullptr);
  ASSERT_EQ(b->width, 100);
  ASSERT_EQ(b->channels, 5);
  ASSERT_EQ(b->inks.size(), 4u);
  const char16_t* names[] = {u"Red", u"Green", u"Blue", u"Sky"};
  for (int k = 0; k < 4; ++k) EXPECT_EQ(b->inks[k].name, names[k]);
  struct Bytes {
    const char* where;
    double x, y;
    int v[5];  // alpha, red, green, blue, Sky
  };
  const Bytes probes[] = {
      {"Sky at 75 % shows paper", 25, 50, {255, 255, 255, 255, 191}},
      {"the RGB quarter", 90, 60, {255, 51, 102, 153, 0}},
      {"overprinting Sky over the quarter", 65, 85, {255, 51, 102, 153, 255}},
      {"nothing", 75, 25, {0, 0, 0, 0, 0}},
  };
  for (const Bytes& p : probes)
    for (int k = 0; k < 5; ++k)
      EXPECT_NEAR(inkAt(*b, p.x, p.y, k), p.v[k], 1) << p.where << ", channel " << k;
  // Four more spot colours: alpha, three lights and five plates are one channel too many.
  ASSERT_EQ(sets->NewArtSet(&set), 0);
  for (int n = 0; n < 4; ++n) {
    qxhost::color::CustomColor def;
    def.kind = qxhost::color::CustomColor::Kind::CMYK;
    def.c[2] = 0.25 * (n + 1);
    def.flags = qxhost::color::CustomColor::kSpot;
    qxhost::color::CustomColorRef extra;
    ASSERT_EQ(qxhost::color::Resources::current().newCustomColor(d, "Extra " + std::to_string(n),
                                                                 def, extra),
              0);
    HostColor h{};
    h.kind = colorkind::kCustom;
    h.c.custom = {handleOf<HostCustomColorHandle>(extra), 0};
    const ArtRef a = rectArt(m, d, {20.0 * n, 20, 20.0 * n + 10, 10}, paintOf(h, false));
    ASSERT_EQ(sets->AddArtToArtSet(set, handleOf<HostArtHandle>(a)), 0);
  }
  ASSERT_EQ(sets->AddArtToArtSet(set, handleOf<HostArtHandle>(left)), 0);
  HostArtHandle refused = nullptr;
  EXPECT_EQ(
      rasterize->Rasterize(set, &s, &page, hostart::kPlaceAboveAll, nullptr, &refused, nullptr),
      hosterr::kBadParameter);
  EXPECT_EQ(refused, nullptr);
  sets->DisposeArtSet(&set);
}

TEST_F(InkPlanes, OpacityMixesInkAndRgbGoesThroughTheProfile) {
  rectArt(m, d, {0, 100, 100, 0}, cmyk(0, 0, 0, 1));
  const ArtRef half = rectArt(m, d, {0, 100, 50, 0}, cmyk(1, 0, 0, 0));
  Style s;
  ASSERT_EQ(m.style(half, s), 0);
  s.opacity = 0.5;
  ASSERT_EQ(m.setStyle(half, s), 0);
  Paint red;
  red.kind = Paint::Kind::Color;
  red.color = {1, 0, 0};
  rectArt(m, d, {50, 100, 100, 50}, red);
  const qxhost::raster::Bitmap* b = planes(0);  // no spot colour: a CMYK raster
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->space, hostcolor::kCMYK);
  const double half50[4] = {0.5, 0, 0, 0.5};
  for (int k = 0; k < 4; ++k) EXPECT_NEAR(inkAt(*b, 25, 50, k), half50[k] * 255, 1) << k;
  const float rgb[3] = {1, 0, 0};
  float ink[4];
  ASSERT_EQ(qxhost::color::convertSample(hostcolor::kRGB, rgb, hostcolor::kCMYK, ink), 0);
  for (int k = 0; k < 4; ++k) EXPECT_NEAR(inkAt(*b, 75, 75, k), ink[k] * 255, 1) << k;
}

TEST_F(InkPlanes, SpotPagesNeedChannelsOfTheirOwn) {
  rectArt(m, d, {0, 100, 100, 0}, spot(0));
  EXPECT_EQ(planes(0, hosterr::kUnimplemented), nullptr);
  HostRasterizeSettings rgb{hr::kRasterizeRGB, 72, 0, hr::kRasterizeDocumentNChannel, 0};
  HostArtHandle art = nullptr;
  EXPECT_EQ(
      rasterize->RasterizeDocument(&rgb, nullptr, hostart::kPlaceAboveAll, nullptr, &art, nullptr),
      hosterr::kUnimplemented);
  EXPECT_EQ(art, nullptr);
}

// The `overprint` scenario command marks a named art's fill, and a view in overprint
// preview (style bit 0x100) shows the plates: where the overprinting spot lies over the
// CMYK square, the square's colour through the profile multiplied by the spot's colour.
TEST_F(InkPlanes, OverprintPreviewMultipliesAnOverprintingSpotIntoTheView) {
  const ArtRef square = rectArt(m, d, {0, 100, 60, 0}, cmyk(0, 0, 1, 0));
  const ArtRef band = rectArt(m, d, {40, 100, 100, 0}, spot(0));
  ASSERT_EQ(m.setArtName(band, "band"), 0);
  (void)square;
  qxhost::Scenario sc;
  qxhost::color::addColorCommands(sc);
  ASSERT_TRUE(sc.run(host, "overprint band fill on\n"))
      << (sc.failures().empty() ? "" : sc.failures().front());
  Style st;
  ASSERT_EQ(m.style(band, st), 0);
  EXPECT_TRUE(st.fill.overprint);
  EXPECT_FALSE(st.stroke.overprint);

  qxhost::views::View* v = qxhost::views::viewOf(d);
  ASSERT_NE(v, nullptr);
  v->width = 100, v->height = 100, v->center = {50, 50}, v->zoom = 1;
  v->picture.reset();
  const auto rgbAt = [&](int x, int y) {
    const qxhost::doc::Pixels p = qxhost::views::pixels(*v);
    const uint32_t px = p.argb[static_cast<size_t>(100 - y) * p.width + x];
    return std::array<int, 3>{int(px >> 16 & 0xff), int(px >> 8 & 0xff), int(px & 0xff)};
  };
  const auto plain = rgbAt(50, 50);
  v->style = 0x100;
  v->picture.reset();
  const auto shown = rgbAt(50, 50);
  // The oracle: yellow through the profile, times the spot's RGB (1 0.5 0 0 as RGB).
  const float yellow[4] = {0, 0, 1, 0}, spotInk[4] = {1, 0.5f, 0, 0};
  float y[3], s[3];
  ASSERT_EQ(qxhost::color::convertSample(hostcolor::kCMYK, yellow, hostcolor::kRGB, y), 0);
  ASSERT_EQ(qxhost::color::convertSample(hostcolor::kCMYK, spotInk, hostcolor::kRGB, s), 0);
  for (int c = 0; c < 3; ++c) {
    EXPECT_NEAR(shown[c], y[c] * s[c] * 255, 2) << c;
    EXPECT_NEAR(plain[c], s[c] * 255, 2) << c;  // without the preview the band covers
  }
}

}  // namespace

namespace {

// A path through the segments with the style.
ArtRef segmentArt(Model& m, DocRef d, const std::vector<Segment>& s, bool closed, const Style& st) {
  ArtRef a;
  EXPECT_EQ(m.newArtIn(d, ArtType::Path, PaintOrder::AboveAll, {}, a), 0);
  EXPECT_EQ(m.setSegmentCount(a, static_cast<int16_t>(s.size())), 0);
  EXPECT_EQ(m.setSegments(a, 0, static_cast<int16_t>(s.size()), s.data()), 0);
  EXPECT_EQ(m.setClosed(a, closed), 0);
  EXPECT_EQ(m.setStyle(a, st), 0);
  return a;
}

// A closed path through the points, filled or stroked with the paints.
ArtRef polygonArt(Model& m, DocRef d, const std::vector<Point>& pts, const Style& st) {
  std::vector<Segment> s;
  for (const Point& p : pts) s.push_back({p, p, p});
  return segmentArt(m, d, s, true, st);
}

// Pixels of `p` that differ from `want` (as wide as p) inside [x0, x1) x [y0, y1).
int differingIn(const qxhost::doc::Pixels& p, const std::vector<uint32_t>& want, int x0, int y0,
                int x1, int y1) {
  int bad = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const size_t i = static_cast<size_t>(y) * p.width + x;
      bad += i >= want.size() || p.argb[i] != want[i];
    }
  return bad;
}

// The page's first eight plates drawn one at a time over the page at `zoom` view pixels a
// point (antialiased), turned into light pixel by pixel: what the preview must show.
std::vector<uint32_t> platesOneByOne(Model& m, DocRef d, double zoom) {
  qxhost::raster::InkPlanes planes;
  EXPECT_EQ(
      qxhost::raster::rasterizeInkPlanes(m, d, {0, 100, 100, 0}, 72 * zoom, true, true, planes), 0);
  if (planes.plates.size() > 8) {
    planes.plates.resize(8);
    planes.ink.resize(8);
  }
  qxhost::raster::Bitmap b;
  b.space = qxhost::raster::kNChannel;
  b.channels = static_cast<int>(planes.plates.size());
  b.width = planes.width, b.height = planes.height;
  for (size_t i = 0; i < static_cast<size_t>(b.width) * b.height; ++i)
    for (const std::vector<uint8_t>& ink : planes.ink) b.bytes.push_back(ink[i]);
  b.inks = qxhost::raster::planeInks(planes);
  std::vector<uint8_t> argb;
  EXPECT_TRUE(qxhost::raster::nChannelArgb(b, argb));
  std::vector<uint32_t> px;
  for (size_t i = 0; i + 3 < argb.size(); i += 4)
    px.push_back(0xff000000u | uint32_t{argb[i + 1]} << 16 | uint32_t{argb[i + 2]} << 8 |
                 argb[i + 3]);
  return px;
}

}  // namespace

// The overprint preview against the page's plates drawn one at a time (the rasterized ink
// planes, antialiased, at the view's pixels) turned into light the same way: every pixel
// the same, whether plates can share a drawing (overprints straight on the page, in a
// group, along a stroke's antialiased edge; a radial gradient of CMYK stops, some plates
// flat) or a channel-mixing blend keeps them apart, and in a repaint of part of the view.
TEST_F(InkPlanes, OverprintPreviewShowsThePlatesAsEachDrawnAlone) {
  qxhost::color::CustomColor def;
  def.kind = qxhost::color::CustomColor::Kind::CMYK;
  def.c[1] = 0.6, def.c[2] = 1;
  def.flags = qxhost::color::CustomColor::kSpot;
  qxhost::color::CustomColorRef leaf;
  ASSERT_EQ(qxhost::color::Resources::current().newCustomColor(d, "Leaf", def, leaf), 0);
  HostColor h{};
  h.kind = colorkind::kCustom;
  h.c.custom = {handleOf<HostCustomColorHandle>(leaf), 0.3};
  const Paint leafInk = paintOf(h, false);

  rectArt(m, d, {0, 100, 100, 0}, cmyk(0.2, 0.4, 0.6, 0.8));
  Gradient g;
  g.id = "ring";
  g.radial = true;
  g.r = 0.05, g.spread = 2;  // rings repeated: a run every pixel or two
  for (const double at : {0.0, 1.0}) {
    GradientStop s;
    s.offset = at;
    s.inkKind = colorkind::kFour;
    s.ink[0] = 0.1 + 0.8 * at, s.ink[1] = 0.3, s.ink[2] = 0.7 * at, s.ink[3] = 0.2;
    g.stops.push_back(s);
  }
  m.gradients(d)->push_back(g);
  rectArt(m, d, {0, 100, 100, 50}, Paint{Paint::Kind::Gradient, {}, 0});
  rectArt(m, d, {10, 90, 45, 55}, leafInk);
  // RGB paints through the profile, one colour twice.
  HostColor rgb{};
  rgb.kind = colorkind::kThree;
  rgb.c.three = {0.9, 0.35, 0.05};
  rectArt(m, d, {62, 48, 98, 36}, paintOf(rgb, false));
  rectArt(m, d, {4, 30, 20, 2}, paintOf(rgb, false));
  rgb.c.three = {0.2, 0.6, 0.45};
  rectArt(m, d, {70, 30, 90, 4}, paintOf(rgb, false));
  Style st;
  st.fill = cmyk(0, 0.7, 0, 0.3, true);  // leaves cyan and yellow
  polygonArt(m, d, {{5, 5}, {95, 20.5}, {40.3, 97}}, st);
  Style line;
  line.fill = Paint{};
  line.stroke = spot(0, true);  // leaves every plate but its own
  line.strokeWidth = 3.3;
  polygonArt(m, d, {{3, 60}, {97, 8}, {70, 95.5}}, line);
  // Inside a half-opaque group an overprint cannot be drawn for the plates together.
  ArtRef group;
  ASSERT_EQ(m.newArtIn(d, ArtType::Group, PaintOrder::AboveAll, {}, group), 0);
  const ArtRef inner = rectArt(m, d, {30, 70, 80, 30}, cmyk(0.5, 0, 0, 0, true));
  ASSERT_EQ(m.reorderArt(inner, PaintOrder::InsideOnTop, group), 0);
  const ArtRef under = rectArt(m, d, {50, 40, 90, 10}, spot(0.5));
  ASSERT_EQ(m.reorderArt(under, PaintOrder::InsideOnBottom, group), 0);
  Style gs;
  ASSERT_EQ(m.style(group, gs), 0);
  gs.opacity = 0.5;
  ASSERT_EQ(m.setStyle(group, gs), 0);

  qxhost::views::View* v = qxhost::views::viewOf(d);
  ASSERT_NE(v, nullptr);
  // Two pixels a point: the gradient's runs fill more than one batch of the preview's.
  v->width = 200, v->height = 200, v->center = {50, 50}, v->zoom = 2;
  const auto expected = [&] { return platesOneByOne(m, d, 2); };
  for (const bool mixing : {false, true}) {
    SCOPED_TRACE(mixing ? "a hue blend inside" : "plates shared");
    if (mixing) {
      const ArtRef hue = rectArt(m, d, {60, 95, 95, 60}, cmyk(0.1, 0.9, 0.3, 0));
      Style hs;
      ASSERT_EQ(m.style(hue, hs), 0);
      hs.blendMode = 12;
      ASSERT_EQ(m.setStyle(hue, hs), 0);
    }
    ASSERT_EQ(qxhost::raster::documentPlates(m, d).size(), 6u);
    const std::vector<uint32_t> want = expected();
    ASSERT_EQ(want.size(), 40000u);
    v->style = 0x100;
    v->picture.reset();
    const qxhost::doc::Pixels shown = qxhost::views::pixels(*v);
    ASSERT_EQ(shown.width, 200);
    EXPECT_EQ(differingIn(shown, want, 0, 0, 200, 200), 0);
    // The normal picture, then a repaint of part of it in the preview: the preview inside,
    // the normal picture outside.
    v->style = 0;
    v->picture.reset();
    const qxhost::doc::Pixels plain = qxhost::views::pixels(*v);
    v->style = 0x100;
    cairo_destroy(qxhost::views::beginRepaint(*v, {HostRealRect{20, 40, 120, 140}}));
    const qxhost::doc::Pixels part = qxhost::views::pixels(*v);
    EXPECT_EQ(differingIn(part, want, 20, 40, 120, 140), 0);
    std::vector<uint32_t> before(plain.argb.begin(), plain.argb.end());
    EXPECT_EQ(differingIn(part, before, 0, 0, 200, 40) +
                  differingIn(part, before, 0, 140, 200, 200) +
                  differingIn(part, before, 0, 40, 20, 140) +
                  differingIn(part, before, 120, 40, 200, 140),
              0);
  }  // The surfaces the view keeps for the plates: another size drops them; a picture painted
  // on those left by a picture elsewhere on the page is the one painted on fresh surfaces;
  // the normal picture frees them.
  ASSERT_FALSE(v->plateSurfaces.empty());
  v->width = 120, v->height = 80;
  const auto shownAt = [&](HostRealPoint centre, bool fresh) {
    v->center = centre;
    if (fresh) v->plateSurfaces.clear();
    v->picture.reset();
    return qxhost::views::pixels(*v).argb;
  };
  shownAt({20, 30}, true);
  ASSERT_FALSE(v->plateSurfaces.empty());
  for (const auto& s : v->plateSurfaces) {
    EXPECT_EQ(cairo_image_surface_get_width(s.get()), 120);
    EXPECT_EQ(cairo_image_surface_get_height(s.get()), 80);
  }
  const std::vector<uint32_t> onKept = shownAt({60, 55}, false);
  EXPECT_EQ(onKept, shownAt({60, 55}, true));
  v->style = 0;
  v->picture.reset();
  qxhost::views::pixels(*v);
  EXPECT_TRUE(v->plateSurfaces.empty());
}

namespace {


// Whether the view keeps a plate's own surface (ARGB) from its last preview: only plates
// painted apart, a painting each, need one.
bool keepsPlateSurfaces(const qxhost::views::View& v) {
  for (const auto& s : v.plateSurfaces)
    if (cairo_image_surface_get_format(s.get()) == CAIRO_FORMAT_ARGB32) return true;
  return false;
}

}  // namespace

// A page of flat opaque paths, compound paths and plain groups is previewed with every plate
// at once; the oracle is each plate drawn alone: curves and their antialiased edges, a dashed
// stroke with round caps and joins, tilted spot quads (every second overprinting), an
// overprinting CMYK curve, an RGB rectangle, an even-odd compound path, rectangles on and off
// the pixel grid, for 4, 6, 8 and 10 plates (the preview shows eight), at one and one and a
// half pixels a point, whole and in a repaint of part of the view. Opacity, blending and a
// mask take the page to the plates painted apart, which show it the same.
TEST_F(InkPlanes, OverprintPreviewOfPlainPagesIsThePlatesDrawnAlone) {
  struct Case {
    int spots;
    double zoom;
  };
  for (const Case& c : {Case{0, 1}, Case{2, 1.5}, Case{4, 1}, Case{6, 1.5}, Case{6, 1}}) {
    SCOPED_TRACE(testing::Message() << c.spots << " spots at " << c.zoom);
    m.clear();
    d = m.newDocument("plain", {0, 100, 100, 0});
    std::vector<qxhost::color::CustomColorRef> inks(static_cast<size_t>(c.spots));
    for (int k = 0; k < c.spots; ++k) {
      qxhost::color::CustomColor def;
      def.kind = qxhost::color::CustomColor::Kind::CMYK;
      def.c[k % 4] = 0.4 + 0.1 * k, def.c[(k + 1) % 4] = 0.3;
      def.flags = qxhost::color::CustomColor::kSpot;
      ASSERT_EQ(qxhost::color::Resources::current().newCustomColor(
                    d, "Ink " + std::to_string(k), def, inks[static_cast<size_t>(k)]),
                0);
    }
    auto inkPaint = [&](int k, double tint, bool overprint) {
      HostColor h{};
      h.kind = colorkind::kCustom;
      h.c.custom = {handleOf<HostCustomColorHandle>(inks[static_cast<size_t>(k)]), tint};
      return paintOf(h, overprint);
    };
    // Paper-aligned ground and rectangles on and off the grid.
    rectArt(m, d, {0, 100, 100, 0}, cmyk(0.1, 0.2, 0.3, 0.05));
    rectArt(m, d, {10, 90, 40, 60}, cmyk(0.7, 0.1, 0, 0));
    rectArt(m, d, {12.3, 57.7, 47.6, 33.2}, cmyk(0, 0.5, 0.9, 0.1));
    HostColor rgb{};
    rgb.kind = colorkind::kThree;
    rgb.c.three = {0.9, 0.35, 0.05};
    rectArt(m, d, {52, 96, 92, 70}, paintOf(rgb, false));
    // Tilted spot quads, every second overprinting, two of them in a plain group.
    ArtRef group;
    ASSERT_EQ(m.newArtIn(d, ArtType::Group, PaintOrder::AboveAll, {}, group), 0);
    for (int k = 0; k < c.spots; ++k) {
      const double x = 8 + 13 * k, y = 20 + 9 * (k % 3);
      Style st;
      st.fill = inkPaint(k, 0.15 * k, k % 2 == 1);
      st.strokeWidth = 0;
      const ArtRef q =
          polygonArt(m, d, {{x, y}, {x + 20, y + 6.5}, {x + 14.2, y + 27}, {x - 5.5, y + 19}}, st);
      if (k < 2) ASSERT_EQ(m.reorderArt(q, PaintOrder::InsideOnTop, group), 0);
    }
    // An overprinting CMYK curve (leaves cyan and yellow), inside the group too.
    Style curve;
    curve.fill = cmyk(0, 0.6, 0, 0.25, true);
    curve.strokeWidth = 0;
    const ArtRef bean = segmentArt(m, d,
                                   {{{30, 40}, {18, 52}, {45, 30}},
                                    {{80, 45}, {70, 20}, {92, 70}},
                                    {{55, 85}, {75, 90}, {30, 80}}},
                                   true, curve);
    ASSERT_EQ(m.reorderArt(bean, PaintOrder::InsideOnBottom, group), 0);
    // A dashed stroke with round caps and joins over the lot.
    Style dashed;
    dashed.fill = Paint{};
    dashed.stroke = c.spots ? inkPaint(0, 0, true) : cmyk(0, 0, 0, 1);
    dashed.strokeWidth = 2.6;
    dashed.cap = 1, dashed.join = 1;
    dashed.dash = {7, 3.5};
    segmentArt(m, d,
               {{{5, 10}, {5, 10}, {25, 40}},
                {{60, 12}, {40, 0}, {95, 30}},
                {{90, 55}, {90, 55}, {90, 55}}},
               false, dashed);
    // An even-odd compound path: a square with a hole.
    ArtRef ring;
    ASSERT_EQ(m.newArtIn(d, ArtType::CompoundPath, PaintOrder::AboveAll, {}, ring), 0);
    for (const Rect& r : {Rect{60, 60, 95, 25}, Rect{68.5, 52, 86, 33.5}}) {
      const ArtRef side = rectArt(m, d, r, cmyk(0, 0, 0, 0));
      ASSERT_EQ(m.reorderArt(side, PaintOrder::InsideOnTop, ring), 0);
    }
    Style rs;
    rs.fill = cmyk(0.2, 0.9, 0.4, 0);
    rs.strokeWidth = 0;
    rs.evenOdd = true;
    ASSERT_EQ(m.setStyle(ring, rs), 0);
    ASSERT_EQ(qxhost::raster::documentPlates(m, d).size(), static_cast<size_t>(4 + c.spots));

    qxhost::views::View* v = qxhost::views::viewOf(d);
    ASSERT_NE(v, nullptr);
    const int side = static_cast<int>(100 * c.zoom);
    v->width = v->height = side, v->center = {50, 50}, v->zoom = c.zoom;
    const std::vector<uint32_t> want = platesOneByOne(m, d, c.zoom);
    ASSERT_EQ(want.size(), static_cast<size_t>(side) * side);
    v->style = 0x100;
    v->picture.reset();
    const qxhost::doc::Pixels shown = qxhost::views::pixels(*v);
    ASSERT_EQ(shown.width, side);
    EXPECT_EQ(differingIn(shown, want, 0, 0, side, side), 0);
    EXPECT_FALSE(keepsPlateSurfaces(*v));
    // Again on what the view kept, then with the fills laid on the picture after nearly
    // every one (a small record), then a repaint of part of the normal picture.
    v->picture.reset();
    EXPECT_EQ(differingIn(qxhost::views::pixels(*v), want, 0, 0, side, side), 0);
    qxhost::views::setPreviewRecordLimit(256);
    v->picture.reset();
    EXPECT_EQ(differingIn(qxhost::views::pixels(*v), want, 0, 0, side, side), 0);
    qxhost::views::setPreviewRecordLimit(size_t{64} << 20);
    v->style = 0;
    v->picture.reset();
    const qxhost::doc::Pixels plain = qxhost::views::pixels(*v);
    v->style = 0x100;
    const int x0 = side / 5, y0 = side / 3, x1 = side - 7, y1 = side - side / 4;
    cairo_destroy(qxhost::views::beginRepaint(
        *v, {HostRealRect{double(x0), double(y0), double(x1), double(y1)}}));
    const qxhost::doc::Pixels part = qxhost::views::pixels(*v);
    EXPECT_EQ(differingIn(part, want, x0, y0, x1, y1), 0);
    EXPECT_EQ(differingIn(part, plain.argb, 0, 0, side, y0) +
                  differingIn(part, plain.argb, 0, y1, side, side) +
                  differingIn(part, plain.argb, 0, y0, x0, y1) +
                  differingIn(part, plain.argb, x1, y0, side, y1),
              0);

    if (c.spots != 6 || c.zoom != 1) continue;
    // What the one walk does not take: the plates painted apart, the same oracle.
    const ArtRef lid = rectArt(m, d, {20.5, 80, 70, 45.5}, cmyk(0.3, 0.1, 0.8, 0));
    const ArtRef shade = rectArt(m, d, {5, 30, 50, 3}, cmyk(0, 0.4, 0.2, 0.6));
    ArtRef mask;
    ASSERT_EQ(m.newDetachedArt(d, ArtType::Group, mask), 0);
    for (int step = 0; step < 3; ++step) {
      SCOPED_TRACE(step == 0 ? "opacity" : step == 1 ? "blend" : "mask");
      Style st;
      ASSERT_EQ(m.style(step == 1 ? shade : lid, st), 0);
      if (step == 0) st.opacity = 0.5;
      if (step == 1) st.blendMode = 1;
      ASSERT_EQ(m.setStyle(step == 1 ? shade : lid, st), 0);
      if (step == 2) {
        ASSERT_EQ(m.style(lid, st), 0);
        st.opacity = 1;
        ASSERT_EQ(m.setStyle(lid, st), 0);
        ASSERT_EQ(m.style(shade, st), 0);
        st.blendMode = 0;
        ASSERT_EQ(m.setStyle(shade, st), 0);
        ASSERT_EQ(m.setMask(lid, mask), 0);
      }
      const std::vector<uint32_t> apart = platesOneByOne(m, d, c.zoom);
      v->picture.reset();
      EXPECT_EQ(differingIn(qxhost::views::pixels(*v), apart, 0, 0, side, side), 0);
      EXPECT_TRUE(keepsPlateSurfaces(*v));
    }
  }
}
