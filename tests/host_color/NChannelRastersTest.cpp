// N-channel raster art: its inks named by colour spaces made of process channels and custom
// colours, read back through the Color Space suite, drawn, and kept through a saved drawing.
#include <gtest/gtest.h>

#include "ColorFixture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "host/ArtSuites.h"
#include "host/HostAppSuites.h"
#include "host/MeshSuites.h"
#include "host/RasterSuites.h"
#include "host/SuiteCommon.h"
#include "qxhost/App.h"
#include "qxhost/Color.h"
#include "qxhost/ColorResources.h"
#include "qxhost/Document.h"
#include "qxhost/Host.h"
#include "qxhost/RasterRecord.h"

namespace {

using namespace qxhost::doc;
using qxhost::color::handleOf;
using qxhost::color::refOf;
namespace hr = hostraster;
using qxtest::acquire;

class NChannelRasters : public ::testing::Test {
 protected:
  void SetUp() override {
    m.clear();
    d = m.newDocument("inks", {0, 100, 100, 0});
    qxhost::color::CustomColor def;
    def.kind = qxhost::color::CustomColor::Kind::RGB;
    def.c[0] = 0.2, def.c[1] = 0.6, def.c[2] = 1.0;
    def.flags = qxhost::color::CustomColor::kSpot;
    qxhost::color::CustomColorRef ref;
    ASSERT_EQ(qxhost::color::Resources::current().newCustomColor(d, "Sky", def, ref), 0);
    spot = handleOf<HostCustomColorHandle>(ref);
  }
  void TearDown() override { m.clear(); }

  // Raster art of 2 x 1 pixels with alpha, magenta and the spot.
  HostArtHandle twoInkRaster() {
    ArtRef a;
    EXPECT_EQ(m.newArtIn(d, ArtType::Raster, PaintOrder::AboveAll, {}, a), 0);
    const HostArtHandle h = handleOf<HostArtHandle>(a);
    const HostRasterRecord info{0, {0, 0, 2, 1}, 6, hr::kNChannel | hr::kAlpha, 24, -1};
    EXPECT_EQ(raster->SetRasterInfo(h, &info), 0);
    const HostColorant inks[] = {{hr::kCMYK, 1, nullptr}, {0, -1, spot}};
    HostColorSpaceRef space = nullptr;
    EXPECT_EQ(spaces->NewNChannelSpace(inks, 2, 1, &space), 0);
    EXPECT_EQ(raster->SetRasterColorSpace(h, space), 0);
    return h;
  }
  std::u16string colorantName(HostColorSpaceRef s, int32_t n) {
    const void* p = nullptr;
    EXPECT_EQ(host.basicSuite()->AcquireSuite(kHostUnicodeStringSuite,
                                              kHostUnicodeStringSuiteVersion, &p),
              0);
    const auto* us = static_cast<const HostUnicodeStringSuite*>(p);
    HostUnicodeString text = nullptr;
    EXPECT_EQ(us->NewFromUTF8("", -1, &text), 0);
    EXPECT_EQ(spaces->GetNthColorantName(s, n, text), 0);
    std::u16string out = qxhost::app::unicodeText(text);
    us->Dispose(text);
    return out;
  }

  Model& m = Model::current();
  qxhost::Host host;
  const HostRasterSuite* raster = acquire<HostRasterSuite>(host);
  const HostColorSpaceSuite* spaces = acquire<HostColorSpaceSuite>(host);
  DocRef d;
  HostCustomColorHandle spot = nullptr;
};

TEST_F(NChannelRasters, InksAreNamedByTheirSpaceAndReadBack) {
  const HostArtHandle r = twoInkRaster();
  HostRasterRecord info{};
  ASSERT_EQ(raster->GetRasterInfo(r, &info), 0);
  EXPECT_EQ(info.colorSpace, hr::kNChannel | hr::kAlpha);
  EXPECT_EQ(info.bitsPerPixel, 24);
  EXPECT_EQ(info.byteWidth, 6);
  HostColorSpaceRef s = nullptr;
  ASSERT_EQ(raster->GetRasterColorSpace(r, &s), 0);
  int16_t family = -1;
  HostBool alpha = 0;
  int32_t count = 0;
  ASSERT_EQ(spaces->GetFamily(s, &family), 0);
  ASSERT_EQ(spaces->HasAlpha(s, &alpha), 0);
  ASSERT_EQ(spaces->CountColorants(s, &count), 0);
  EXPECT_EQ(family, hr::kNChannel);
  EXPECT_EQ(alpha, 1);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(colorantName(s, 0), u"Magenta");
  EXPECT_EQ(colorantName(s, 1), u"Sky");

  // A space of other size or alpha, a colorant of no family, a bad handle: refused.
  const HostColorant one[] = {{hr::kCMYK, 3, nullptr}};
  HostColorSpaceRef black = nullptr;
  ASSERT_EQ(spaces->NewNChannelSpace(one, 1, 1, &black), 0);
  EXPECT_EQ(raster->SetRasterColorSpace(r, black), hosterr::kBadParameter);
  const HostColorant wrong[] = {{hr::kGrey, 0, nullptr}, {hr::kRGB, 3, nullptr}};
  HostColorSpaceRef none = nullptr;
  EXPECT_EQ(spaces->NewNChannelSpace(wrong, 1, 0, &none), hosterr::kBadParameter);
  EXPECT_EQ(spaces->NewNChannelSpace(wrong + 1, 1, 0, &none), hosterr::kBadParameter);
  EXPECT_EQ(spaces->NewNChannelSpace(one, 8, 1, &none), hosterr::kBadParameter);
  int32_t n = 0;
  EXPECT_EQ(spaces->CountColorants(reinterpret_cast<HostColorSpaceRef>(&n), &n),
            hosterr::kBadParameter);
  // An equal list is the same space.
  const HostColorant again[] = {{hr::kCMYK, 1, nullptr}, {0, -1, spot}};
  HostColorSpaceRef same = nullptr;
  ASSERT_EQ(spaces->NewNChannelSpace(again, 2, 1, &same), 0);
  EXPECT_EQ(same, s);
}

TEST_F(NChannelRasters, InksAreDrawnOverPaperAndKeptThroughSaving) {
  const HostArtHandle r = twoInkRaster();
  // Pixel 0: opaque, full magenta, no spot. Pixel 1: opaque, no magenta, full spot.
  std::array<uint8_t, 6> px{255, 255, 0, 255, 0, 255};
  const HostSlice s{0, 0, 1, 2, 0, 3};
  HostTile t{px.data(), s, 6, 3, {0, 1, 2, 0, 0, 0, 0, 0}};
  ASSERT_EQ(raster->SetRasterTile(r, &s, &t, &s), 0);

  const Model::Record rec = [&] {
    Model::Record out;
    EXPECT_EQ(m.record(refOf<ArtRef>(r), out), 0);
    return out;
  }();
  ASSERT_TRUE(rec.bitmap);
  std::vector<uint8_t> argb;
  ASSERT_TRUE(qxhost::raster::nChannelArgb(*rec.bitmap, argb));
  // Magenta as the CMYK profile shows (0, 1, 0, 0); the spot as its RGB definition over
  // white paper.
  const uint8_t magenta[4] = {0, 255, 0, 0};
  uint8_t shown[3] = {0, 0, 0};
  ASSERT_EQ(qxhost::color::convertPixels(hostcolor::kCMYK, magenta, hostcolor::kRGB, shown, 1), 0);
  EXPECT_EQ((std::vector<uint8_t>(argb.begin(), argb.begin() + 4)),
            (std::vector<uint8_t>{255, shown[0], shown[1], shown[2]}));
  EXPECT_EQ((std::vector<uint8_t>(argb.begin() + 4, argb.end())),
            (std::vector<uint8_t>{255, 51, 153, 255}));

  std::vector<std::string> warnings;
  std::string error;
  const DocRef again = openSvgText(m, svgText(m, d), "again", warnings, error);
  ASSERT_TRUE(again) << error;
  EXPECT_TRUE(warnings.empty());
  const ArtRef b = m.firstChild(m.layerGroup(m.layers(again).front()));
  Model::Record back;
  ASSERT_EQ(m.record(b, back), 0);
  ASSERT_TRUE(back.bitmap);
  EXPECT_EQ(back.bitmap->bytes, rec.bitmap->bytes);
  EXPECT_EQ(back.bitmap->inks, rec.bitmap->inks);
  EXPECT_EQ(back.bitmap->space, qxhost::raster::kAlphaNChannel);
}

}  // namespace

namespace {

// Splitting by channel: one raster per ink, above the source in ink order, each holding the
// source's alpha and its own ink's bytes (set by hand), named as the source named it; the
// source stays. A list too short, a CMYK raster or other art is refused.
TEST_F(NChannelRasters, SplittingGivesOneRasterPerInk) {
  const HostArtHandle r = twoInkRaster();
  const uint8_t bytes[6] = {255, 10, 20, 128, 30, 40};  // alpha, magenta, spot per pixel
  HostSlice all{0, 0, 1, 2, 0, 3};
  HostTile tile{const_cast<uint8_t*>(bytes), all, 6, 3, {0, 1, 2, 3, 4, 5, 6, 7}};
  ASSERT_EQ(raster->SetRasterTile(r, &all, &tile, &all), 0);
  int32_t count = 0;
  ASSERT_EQ(raster->SplitChannels(r, nullptr, 0, &count), 0);
  EXPECT_EQ(count, 2);
  HostArtHandle one[1] = {nullptr};
  EXPECT_EQ(raster->SplitChannels(r, one, 1, &count), hosterr::kBadParameter);
  HostArtHandle parts[2] = {nullptr, nullptr};
  ASSERT_EQ(raster->SplitChannels(r, parts, 2, &count), 0);
  const ArtRef source = refOf<ArtRef>(r);
  EXPECT_TRUE(m.valid(source));
  // Order on the page: magenta's, the spot's, then the source.
  EXPECT_EQ(m.nextSibling(refOf<ArtRef>(parts[0])), refOf<ArtRef>(parts[1]));
  EXPECT_EQ(m.nextSibling(refOf<ArtRef>(parts[1])), source);
  const std::array<std::array<uint8_t, 4>, 2> expected{{{255, 10, 128, 30}, {255, 20, 128, 40}}};
  const char16_t* names[] = {u"Magenta", u"Sky"};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const auto* b = qxhost::raster::rasterBitmap(m, refOf<ArtRef>(parts[i]));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->space, qxhost::raster::kAlphaNChannel);
    ASSERT_EQ(b->inks.size(), 1u);
    EXPECT_EQ(b->inks[0].name, names[i]);
    ASSERT_EQ(b->bytes.size(), 4u);
    for (size_t k = 0; k < 4; ++k) EXPECT_EQ(b->bytes[k], expected[static_cast<size_t>(i)][k]);
    HostRealMatrix a{}, c{};
    ASSERT_EQ(raster->GetRasterMatrix(r, &a), 0);
    ASSERT_EQ(raster->GetRasterMatrix(parts[i], &c), 0);
    EXPECT_EQ(a.tx, c.tx);
    EXPECT_EQ(a.ty, c.ty);
  }

  ArtRef cmyk;
  ASSERT_EQ(m.newArtIn(d, ArtType::Raster, PaintOrder::AboveAll, {}, cmyk), 0);
  const HostRasterRecord info{0, {0, 0, 2, 1}, 8, hr::kCMYK, 32, -1};
  ASSERT_EQ(raster->SetRasterInfo(handleOf<HostArtHandle>(cmyk), &info), 0);
  EXPECT_EQ(raster->SplitChannels(handleOf<HostArtHandle>(cmyk), parts, 2, &count),
            hosterr::kBadParameter);
  ArtRef path;
  ASSERT_EQ(m.newArtIn(d, ArtType::Path, PaintOrder::AboveAll, {}, path), 0);
  EXPECT_EQ(raster->SplitChannels(handleOf<HostArtHandle>(path), parts, 2, &count),
            hosterr::kBadParameter);
}

}  // namespace

namespace {

// An image's overprinting is kept with it and reported as overprinting content, also from a
// group around it; other art has no image overprint.
TEST_F(NChannelRasters, AnImagesOverprintIsKeptAndReported) {
  const auto* fo = acquire<HostFOConversionSuite>(host);
  const HostArtHandle r = twoInkRaster();
  ArtRef group;
  ASSERT_EQ(m.newArtIn(d, ArtType::Group, PaintOrder::AboveAll, {}, group), 0);
  ASSERT_EQ(m.reorderArt(refOf<ArtRef>(r), PaintOrder::InsideOnTop, group), 0);
  const auto overprints = [&](HostArtHandle a) {
    int32_t found = 0;
    EXPECT_EQ(fo->ReportContents(
                  a,
                  [](int32_t kind, void*, void* user) {
                    if (kind == hostfo::kOverprint) *static_cast<int32_t*>(user) = 1;
                  },
                  &found),
              0);
    return found != 0;
  };
  HostBool on = 1;
  ASSERT_EQ(raster->GetOverprint(r, &on), 0);
  EXPECT_FALSE(on);
  EXPECT_FALSE(overprints(handleOf<HostArtHandle>(group)));
  ASSERT_EQ(raster->SetOverprint(r, 1), 0);
  ASSERT_EQ(raster->GetOverprint(r, &on), 0);
  EXPECT_TRUE(on);
  EXPECT_TRUE(overprints(r));
  EXPECT_TRUE(overprints(handleOf<HostArtHandle>(group)));
  ASSERT_EQ(raster->SetOverprint(r, 0), 0);
  EXPECT_FALSE(overprints(r));
  ArtRef path;
  ASSERT_EQ(m.newArtIn(d, ArtType::Path, PaintOrder::AboveAll, {}, path), 0);
  EXPECT_EQ(raster->SetOverprint(handleOf<HostArtHandle>(path), 1), hosterr::kBadParameter);
  EXPECT_EQ(raster->GetOverprint(handleOf<HostArtHandle>(path), &on), hosterr::kBadParameter);
}

}  // namespace

namespace {

// A separation raster: one named ink, its own family in the record and in its colour space
// (a one-ink N-channel raster stays N-channel), named anew by a one-colorant space, drawn as
// its ink over paper and kept a separation through a saved drawing. A record of two inks in
// the separation family, or an N-channel space of two colorants, is refused.
TEST_F(NChannelRasters, ASeparationIsAFamilyOfItsOwn) {
  ArtRef a;
  ASSERT_EQ(m.newArtIn(d, ArtType::Raster, PaintOrder::AboveAll, {}, a), 0);
  const HostArtHandle r = handleOf<HostArtHandle>(a);
  const HostRasterRecord two{0, {0, 0, 2, 1}, 6, hr::kSeparation | hr::kAlpha, 24, -1};
  EXPECT_EQ(raster->SetRasterInfo(r, &two), hosterr::kBadParameter);
  const HostRasterRecord info{0, {0, 0, 2, 1}, 4, hr::kSeparation | hr::kAlpha, 16, -1};
  ASSERT_EQ(raster->SetRasterInfo(r, &info), 0);
  const HostColorant sky[] = {{0, -1, spot}}, inks[] = {{hr::kCMYK, 1, nullptr}, {0, -1, spot}};
  HostColorSpaceRef oneInk = nullptr, twoInks = nullptr;
  ASSERT_EQ(spaces->NewNChannelSpace(sky, 1, 1, &oneInk), 0);
  ASSERT_EQ(spaces->NewNChannelSpace(inks, 2, 1, &twoInks), 0);
  EXPECT_EQ(raster->SetRasterColorSpace(r, twoInks), hosterr::kBadParameter);
  ASSERT_EQ(raster->SetRasterColorSpace(r, oneInk), 0);

  HostRasterRecord got{};
  ASSERT_EQ(raster->GetRasterInfo(r, &got), 0);
  EXPECT_EQ(got.colorSpace, hr::kSeparation | hr::kAlpha);
  EXPECT_EQ(got.bitsPerPixel, 16);
  HostColorSpaceRef s = nullptr;
  ASSERT_EQ(raster->GetRasterColorSpace(r, &s), 0);
  int16_t family = -1, given = -1;
  int32_t count = 0;
  ASSERT_EQ(spaces->GetFamily(s, &family), 0);
  ASSERT_EQ(spaces->CountColorants(s, &count), 0);
  EXPECT_EQ(family, hr::kSeparation);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(colorantName(s, 0), u"Sky");
  ASSERT_EQ(spaces->GetFamily(oneInk, &given), 0);
  EXPECT_EQ(given, hr::kNChannel);  // the space as made: a one-colorant N-channel space

  // Pixel 0 full ink, pixel 1 none: the spot's RGB definition, then paper.
  std::array<uint8_t, 4> px{255, 255, 255, 0};
  const HostSlice all{0, 0, 1, 2, 0, 2};
  HostTile t{px.data(), all, 4, 2, {0, 1, 0, 0, 0, 0, 0, 0}};
  ASSERT_EQ(raster->SetRasterTile(r, &all, &t, &all), 0);
  const qxhost::raster::Bitmap* b = qxhost::raster::rasterBitmap(m, a);
  ASSERT_NE(b, nullptr);
  std::vector<uint8_t> argb;
  ASSERT_TRUE(qxhost::raster::nChannelArgb(*b, argb));
  EXPECT_EQ(argb, (std::vector<uint8_t>{255, 51, 153, 255, 255, 255, 255, 255}));

  std::vector<std::string> warnings;
  std::string error;
  const DocRef again = openSvgText(m, svgText(m, d), "again", warnings, error);
  ASSERT_TRUE(again) << error;
  const ArtRef back = m.firstChild(m.layerGroup(m.layers(again).front()));
  HostRasterRecord reread{};
  ASSERT_EQ(raster->GetRasterInfo(handleOf<HostArtHandle>(back), &reread), 0);
  EXPECT_EQ(reread.colorSpace, hr::kSeparation | hr::kAlpha);
  const qxhost::raster::Bitmap* kept = qxhost::raster::rasterBitmap(m, back);
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->bytes, b->bytes);
  EXPECT_EQ(kept->inks, b->inks);
}

// Whole rasters turn into view pixels as each pixel would on its own: the process channels
// through the profile one pixel a call, each spot a multiplying film. Long runs of equal
// pixels, runs broken by one channel or by alpha alone, and single odd pixels.
TEST(NChannelArgb, EveryPixelAsItWouldLookAlone) {
  qxhost::Host host;
  namespace r = qxhost::raster;
  const auto ink = [](int16_t family, int16_t process, float red, float green, float blue) {
    r::Ink k;
    k.family = family, k.process = process;
    k.rgb[0] = red, k.rgb[1] = green, k.rgb[2] = blue;
    return k;
  };
  struct Case {
    const char* what;
    int32_t space;
    std::vector<r::Ink> inks;
  };
  const std::vector<Case> cases = {
      {"CMYK, alpha and two spots",
       r::kAlphaNChannel,
       {ink(hr::kCMYK, 0, 0, 0, 0), ink(hr::kCMYK, 1, 0, 0, 0), ink(hr::kCMYK, 2, 0, 0, 0),
        ink(hr::kCMYK, 3, 0, 0, 0), ink(-1, -1, 0.2f, 0.6f, 1.0f), ink(-1, -1, 0.9f, 0.1f, 0.4f)}},
      {"black and one spot", r::kNChannel, {ink(hr::kCMYK, 3, 0, 0, 0), ink(-1, -1, 1, 0.5f, 0)}},
      {"spots alone", r::kNChannel, {ink(-1, -1, 0.3f, 0.3f, 0.7f), ink(-1, -1, 0, 1, 0.25f)}},
      {"RGB light and a spot",
       r::kAlphaNChannel,
       {ink(hr::kRGB, 0, 0, 0, 0), ink(hr::kRGB, 2, 0, 0, 0), ink(-1, -1, 0.5f, 0.5f, 0.5f)}},
  };
  for (const Case& c : cases) {
    r::Bitmap b;
    b.space = c.space;
    b.inks = c.inks;
    b.channels = static_cast<int>(c.inks.size()) + (b.inkAlpha() ? 1 : 0);
    b.width = 701, b.height = 100;  // more pixels than the conversion takes at once
    const size_t count = size_t{701} * 100, n = static_cast<size_t>(b.channels);
    b.bytes.resize(count * n);
    // Runs of lengths 1 to 97 of one value, now and then one channel (or alpha) changed.
    uint32_t seed = 12345;
    const auto next = [&] { return seed = seed * 1103515245u + 12345u, seed >> 16; };
    std::vector<uint8_t> value(n);
    for (size_t i = 0; i < count;) {
      if (next() % 3 == 0) value[next() % n] = static_cast<uint8_t>(next());
      else
        for (uint8_t& v : value) v = static_cast<uint8_t>(next() % 5 == 0 ? 0 : next());
      for (size_t run = 1 + next() % 97; run > 0 && i < count; --run, ++i)
        std::copy(value.begin(), value.end(), b.bytes.begin() + static_cast<long>(i * n));
    }
    std::vector<uint8_t> argb;
    ASSERT_TRUE(r::nChannelArgb(b, argb)) << c.what;
    ASSERT_EQ(argb.size(), count * 4) << c.what;
    const int a = b.inkAlpha() ? 1 : 0;
    size_t wrong = 0;
    for (size_t i = 0; i < count && wrong < 5; ++i) {
      const uint8_t* px = &b.bytes[i * n];
      uint8_t process[4] = {0, 0, 0, 0}, light[3] = {255, 255, 255};
      bool cmyk = false;
      for (size_t k = 0; k < c.inks.size(); ++k) {
        const r::Ink& e = c.inks[k];
        if (e.family == hr::kCMYK) process[e.process] = px[a + k], cmyk = true;
        if (e.family == hr::kRGB) light[e.process] = px[a + k];
      }
      if (cmyk)
        ASSERT_EQ(
            qxhost::color::convertPixels(hostcolor::kCMYK, process, hostcolor::kRGB, light, 1), 0);
      uint8_t want[4] = {static_cast<uint8_t>(a ? px[0] : 255), 0, 0, 0};
      for (int ch = 0; ch < 3; ++ch) {
        double v = light[ch] / 255.0;
        for (size_t k = 0; k < c.inks.size(); ++k)
          if (c.inks[k].process < 0) {
            const double t = px[a + k] / 255.0;
            v *= 1 - t + t * static_cast<double>(c.inks[k].rgb[ch]);
          }
        want[1 + ch] = static_cast<uint8_t>(std::lround(v * 255));
      }
      for (int ch = 0; ch < 4; ++ch)
        if (argb[i * 4 + ch] != want[ch]) {
          ADD_FAILURE() << c.what << ": pixel " << i << " byte " << ch << " is "
                        << int(argb[i * 4 + ch]) << ", alone " << int(want[ch]);
          ++wrong;
          break;
        }
    }
  }
}

}  // namespace
