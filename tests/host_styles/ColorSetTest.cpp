// The colour set of a fill painted by a smooth shading, through the style parser: read from
// the shading, edited, written back into the art by the style made from the parser, drawn,
// and kept through saving and opening.
#include <gtest/gtest.h>

#include "StyleTestSupport.h"

#include <cstdint>
#include <string>
#include <vector>

#include "host/ArtSuites.h"
#include "host/CanvasSuites.h"
#include "host/MeshSuites.h"
#include "host/StyleSuites.h"
#include "qxhost/ColorResources.h"
#include "qxhost/Document.h"
#include "suites/SuitesDoc.h"

namespace {

using namespace qxhost::doc;
using qxhost::color::handleOf;
using qxhost::color::refOf;
using qxtest::rgb;

class ColorSets : public qxtest::SuiteTest {
 protected:
  void SetUp() override {
    m.clear();
    qxhost::color::Resources::current().clear();
    d = m.newDocument("color sets", {0, 100, 100, 0});
  }
  void TearDown() override {
    qxhost::color::Resources::current().clear();
    m.clear();
  }
  HostArtHandle square(double x0, double y0, double x1, double y1) {
    HostArtHandle h = nullptr;
    EXPECT_EQ(
        art->NewArt(static_cast<int16_t>(ArtType::Path), hostart::kPlaceAboveAll, nullptr, &h), 0);
    ArtRef a = refOf<ArtRef>(h);
    std::vector<Segment> segs;
    for (Point p : {Point{x0, y0}, Point{x1, y0}, Point{x1, y1}, Point{x0, y1}})
      segs.push_back({p, p, p, true});
    m.setSegmentCount(a, 4);
    m.setSegments(a, 0, 4, segs.data());
    m.setClosed(a, true);
    Style s;
    s.fill = {Paint::Kind::Color, {0.5, 0.5, 0.5}, -1};
    s.stroke = {Paint::Kind::Color, {0, 0, 0}, -1};
    m.setStyle(a, s);
    return h;
  }
  // The parsed style of the art (the caller disposes of the parser).
  HostStyleParser parsed(HostArtHandle a) {
    HostArtStyleHandle style = nullptr;
    EXPECT_EQ(styles->GetArtStyle(a, &style), 0);
    HostStyleParser p = nullptr;
    EXPECT_EQ(parser->NewParser(&p), 0);
    EXPECT_EQ(parser->ParseStyle(p, style), 0);
    return p;
  }
  HostParserPaintField fillField(HostStyleParser p) {
    for (int32_t i = 0; i < parser->CountPaintFields(p); ++i) {
      HostParserPaintField f = nullptr;
      if (parser->GetNthPaintField(p, i, &f) == 0 && parser->IsFill(f)) return f;
    }
    return nullptr;
  }
  uint32_t pixel(DocRef of, double x, double y) {
    Pixels px = renderPixels(m, of, 1);
    return px.argb[static_cast<size_t>((100 - y) * px.width + x)];
  }

  Model& m = Model::current();
  const HostArtSuite* art = acquire<HostArtSuite>();
  const HostArtStyleSuite* styles = acquire<HostArtStyleSuite>();
  const HostArtStyleParserSuite* parser = acquire<HostArtStyleParserSuite>();
  const HostSmoothShadingStyleSuite* shading = acquire<HostSmoothShadingStyleSuite>();
  DocRef d;
};

TEST_F(ColorSets, AShadedFillHoldsItsPointsColoursAndOtherFieldsHoldNone) {
  HostArtHandle shaded = square(10, 10, 50, 50), plain = square(60, 10, 90, 40);
  HostSmoothShadingPoint pts[3] = {
      {{10, 10}, rgb(1, 0, 0)}, {{50, 10}, rgb(0, 0.25, 0)}, {{30, 50}, rgb(0, 0, 1)}};
  ASSERT_EQ(shading->SetSmoothShading(shaded, pts, 3), 0);

  HostStyleParser p = parsed(shaded);
  ASSERT_EQ(parser->CountPaintFields(p), 2);
  for (int32_t i = 0; i < 2; ++i) {
    HostParserPaintField f = nullptr;
    ASSERT_EQ(parser->GetNthPaintField(p, i, &f), 0);
    HostBool present = 2;
    HostColorSet set = reinterpret_cast<HostColorSet>(1);
    ASSERT_EQ(parser->GetColorSet(f, &present, &set), 0);
    if (parser->IsStroke(f)) {
      EXPECT_EQ(present, 0);
      EXPECT_EQ(set, nullptr);
      continue;
    }
    ASSERT_EQ(present, 1);
    ASSERT_EQ(parser->CountColorSetEntries(set), 3);
    EXPECT_EQ(parser->CountColorGroups(set), 0);  // a shading has points only
    for (int32_t n = 0; n < 3; ++n) {
      HostFillStyle fill{};
      int32_t flags = 0;
      ASSERT_EQ(parser->GetColorSetEntry(set, n, &fill, &flags), 0);
      EXPECT_EQ(flags, 1);
      EXPECT_EQ(fill.overprint, 0);
      EXPECT_EQ(fill.color.kind, colorkind::kThree);
      EXPECT_EQ(fill.color.c.three.red, pts[n].color.c.three.red);
      EXPECT_EQ(fill.color.c.three.green, pts[n].color.c.three.green);
      EXPECT_EQ(fill.color.c.three.blue, pts[n].color.c.three.blue);
    }
    HostFillStyle none{};
    EXPECT_EQ(parser->GetColorSetEntry(set, 3, &none, nullptr), hosterr::kBadParameter);
    EXPECT_EQ(parser->CountColorGroupEntries(set, 0), 0);
    EXPECT_EQ(parser->GetColorGroupEntry(set, 0, 0, &none), hosterr::kBadParameter);
    ASSERT_EQ(parser->ReleaseColorSet(set), 0);
    EXPECT_EQ(parser->ReleaseColorSet(set), hosterr::kBadParameter);
    EXPECT_EQ(parser->CountColorSetEntries(set), 0);
  }
  parser->DisposeParser(p);

  p = parsed(plain);
  HostBool present = 2;
  HostColorSet set = nullptr;
  ASSERT_EQ(parser->GetColorSet(fillField(p), &present, &set), 0);
  EXPECT_EQ(present, 0);
  EXPECT_EQ(parser->GetColorSet(nullptr, &present, &set), hosterr::kBadParameter);
  parser->DisposeParser(p);
}

// An edited set written into the field paints the art once the new style is set on it: the
// shading's points take the colours where they were, the drawing shows them, and a saved
// drawing opens with them.
TEST_F(ColorSets, AWrittenSetRepaintsTheShadingAndIsKept) {
  HostArtHandle a = square(10, 10, 90, 90), other = square(0, 0, 5, 5);
  HostSmoothShadingPoint pts[2] = {{{10, 10}, rgb(1, 0, 0)}, {{90, 90}, rgb(0, 0, 1)}};
  ASSERT_EQ(shading->SetSmoothShading(a, pts, 2), 0);
  HostSmoothShadingPoint one[1] = {{{0, 0}, rgb(1, 1, 1)}};
  ASSERT_EQ(shading->SetSmoothShading(other, one, 1), 0);
  HostArtStyleHandle before = nullptr;
  ASSERT_EQ(styles->GetArtStyle(a, &before), 0);

  HostStyleParser p = parsed(a);
  HostParserPaintField field = fillField(p);
  HostBool present = 0;
  HostColorSet set = nullptr;
  ASSERT_EQ(parser->GetColorSet(field, &present, &set), 0);
  ASSERT_EQ(present, 1);
  // Refused writes leave the entry as it was.
  HostFillStyle bad{rgb(0, 1, 0), 1};
  EXPECT_EQ(parser->SetColorSetEntry(set, 0, &bad), hosterr::kBadParameter);  // overprint
  bad = {};
  bad.color.kind = colorkind::kGradient;
  EXPECT_EQ(parser->SetColorSetEntry(set, 0, &bad), hosterr::kBadParameter);
  HostFillStyle cyan{rgb(0, 1, 1), 0};
  EXPECT_EQ(parser->SetColorSetEntry(set, 2, &cyan), hosterr::kBadParameter);
  HostFillStyle got{};
  ASSERT_EQ(parser->GetColorSetEntry(set, 0, &got, nullptr), 0);
  EXPECT_EQ(got.color.c.three.red, 1);
  // Red becomes cyan, blue becomes a CMYK yellow.
  ASSERT_EQ(parser->SetColorSetEntry(set, 0, &cyan), 0);
  HostFillStyle yellow{};
  yellow.color.kind = colorkind::kFour;
  yellow.color.c.four.yellow = 1;
  ASSERT_EQ(parser->SetColorSetEntry(set, 1, &yellow), 0);

  // A set of another layout does not go into this field.
  HostStyleParser q = parsed(other);
  HostColorSet small = nullptr;
  ASSERT_EQ(parser->GetColorSet(fillField(q), &present, &small), 0);
  EXPECT_EQ(parser->SetColorSet(field, small), hosterr::kBadParameter);
  parser->ReleaseColorSet(small);
  parser->DisposeParser(q);

  ASSERT_EQ(parser->SetColorSet(field, set), 0);
  ASSERT_EQ(parser->ReleaseColorSet(set), 0);
  HostArtStyleHandle rebuilt = nullptr;
  ASSERT_EQ(parser->CreateNewStyle(p, &rebuilt), 0);
  EXPECT_NE(rebuilt, before);  // another value than the shading's old colours
  parser->DisposeParser(p);
  // Parsing the old style still gives its own colours.
  HostStyleParser old = nullptr;
  ASSERT_EQ(parser->NewParser(&old), 0);
  ASSERT_EQ(parser->ParseStyle(old, before), 0);
  ASSERT_EQ(parser->GetColorSet(fillField(old), &present, &set), 0);
  ASSERT_EQ(parser->GetColorSetEntry(set, 0, &got, nullptr), 0);
  EXPECT_EQ(got.color.c.three.red, 1);
  parser->ReleaseColorSet(set);
  parser->DisposeParser(old);

  ASSERT_EQ(styles->SetArtStyle(a, rebuilt), 0);
  HostSmoothShadingPoint now{};
  ASSERT_EQ(shading->GetSmoothShadingPoint(a, 0, &now), 0);
  EXPECT_EQ(now.at.h, 10);
  EXPECT_EQ(now.at.v, 10);
  EXPECT_EQ(now.color.kind, colorkind::kThree);
  EXPECT_EQ(now.color.c.three.red, 0);
  EXPECT_EQ(now.color.c.three.green, 1);
  ASSERT_EQ(shading->GetSmoothShadingPoint(a, 1, &now), 0);
  EXPECT_EQ(now.at.h, 90);
  EXPECT_EQ(now.color.kind, colorkind::kFour);
  EXPECT_EQ(now.color.c.four.yellow, 1);

  // By each point the drawing shows its colour: cyan (no red, full green and blue), and
  // yellow through the CMYK profile (red and green high, blue low).
  auto check = [&](DocRef of) {
    const uint32_t nearCyan = pixel(of, 14, 14), nearYellow = pixel(of, 86, 86);
    EXPECT_LT(nearCyan >> 16 & 0xff, 0x20u);
    EXPECT_GT(nearCyan >> 8 & 0xff, 0xe0u);
    EXPECT_GT(nearCyan & 0xff, 0xe0u);
    EXPECT_GT(nearYellow >> 16 & 0xff, 0xc0u);
    EXPECT_GT(nearYellow >> 8 & 0xff, 0xc0u);
    EXPECT_LT(nearYellow & 0xff, 0x40u);
  };
  check(d);
  // The art's style now reads the new colours.
  p = parsed(a);
  ASSERT_EQ(parser->GetColorSet(fillField(p), &present, &set), 0);
  ASSERT_EQ(parser->GetColorSetEntry(set, 0, &got, nullptr), 0);
  EXPECT_EQ(got.color.c.three.green, 1);
  parser->ReleaseColorSet(set);
  parser->DisposeParser(p);

  // Viewers of the saved drawing see the shaded art as a picture over its bounds; opening
  // drops the picture again (no raster art comes back).
  const std::string text = svgText(m, d);
  const size_t group = text.find("<g id=\"qx-appearance\"");
  ASSERT_NE(group, std::string::npos);
  // The bounds with the stroke (1 wide) on the page, y downward.
  const std::string picture =
      "<image x=\"9.5\" y=\"-90.5\" width=\"81\" height=\"81\" preserveAspectRatio";
  EXPECT_EQ(text.substr(text.find('<', group + 1), picture.size()), picture)
      << text.substr(group, 200);
  std::vector<std::string> warnings;
  std::string error;
  DocRef again = openSvgText(m, text, "again", warnings, error);
  ASSERT_TRUE(again) << error;
  HostArtHandle opened = nullptr;
  int32_t count = 0;
  m.forEachArt(again, [&](ArtRef r, int) {
    int32_t n = 0;
    if (shading->CountSmoothShadingPoints(handleOf<HostArtHandle>(r), &n) == 0 && n == 2)
      opened = handleOf<HostArtHandle>(r);
  });
  ASSERT_NE(opened, nullptr);
  int rasters = 0;
  m.forEachArt(again, [&](ArtRef r, int) {
    ArtType t{};
    rasters += m.artType(r, t) == 0 && t == ArtType::Raster;
  });
  EXPECT_EQ(rasters, 0);
  ASSERT_EQ(shading->CountSmoothShadingPoints(opened, &count), 0);
  ASSERT_EQ(shading->GetSmoothShadingPoint(opened, 0, &now), 0);
  EXPECT_EQ(now.color.c.three.green, 1);
  EXPECT_EQ(now.color.c.three.red, 0);
  check(again);
}

}  // namespace
