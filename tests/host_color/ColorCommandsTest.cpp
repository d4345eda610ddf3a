// The scenario commands on colour resources drive the same model the suites serve: a
// script makes colours, gradients and swatches, selects one, sets the picker's answer and
// paints art that the render then shows.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <cstring>
#include <fstream>

#include "host/CanvasSuites.h"
#include "host/PaintSuites.h"
#include "qxhost/ColorResources.h"
#include "qxhost/Document.h"
#include "qxhost/DocumentCommands.h"
#include "qxhost/Host.h"
#include "qxhost/Mesh.h"
#include "qxhost/Scenario.h"

namespace {

using namespace qxhost::doc;
using qxhost::color::Resources;

TEST(ColorCommands, AScriptMakesSwatchesSetsThePickerAndPaints) {
  Model& m = Model::current();
  // The model and the resources are shared through current(), so both are emptied first; the exact
  // counts below rely on it.
  m.clear();
  Resources::current().clear();
  // The process id in the name keeps test processes that run side by side out of each other's
  // files.
  const auto dir =
      std::filesystem::temp_directory_path() / ("qxcolor-sc-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  {
    // The stream lives in its own block so that it is closed, and the file complete, before the
    // script opens it.
    std::ofstream svg(dir / "box.svg");
    // The ids become the art names that the script's paint steps look for. Both squares start
    // black, so a paint step that did nothing would show.
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\" "
           "viewBox=\"0 0 100 100\"><rect id=\"box\" x=\"10\" y=\"10\" width=\"40\" "
           "height=\"40\" fill=\"#000000\"/><rect id=\"chip\" x=\"60\" y=\"60\" width=\"30\" "
           "height=\"30\" fill=\"#000000\"/></svg>\n";
  }
  qxhost::Host host;
  qxhost::Scenario sc;
  qxhost::addDocumentCommands(sc);
  // The order of the lines counts: Ink needs Signal, Ramp needs Dawn, and the later steps name
  // swatches made above them. The gradient's numbers are stops of an offset and three colour
  // values: red at 0, blue at 100.
  const std::string script = "open " + (dir / "box.svg").string() +
                             "\ncustom-color Signal cmyk 0 0.8 0.9 0 spot\n"
                             "gradient Dawn linear 0 1 0 0 100 0 0 1\n"
                             "swatch Flat rgb 0 0.5 1\n"
                             "swatch Ink custom Signal 0.5\n"
                             "swatch Ramp gradient Dawn\n"
                             "select-swatch Ink\n"
                             "picker Ramp\n"
                             "paint box with Flat\n"
                             "paint chip with Ink\n"
                             "swatch-group Plain color Flat Ink\n";
  // The message shows the first failed step; the check for an empty list is needed because front()
  // on an empty vector is undefined.
  ASSERT_TRUE(sc.run(host, script)) << (sc.failures().empty() ? "" : sc.failures().front());

  Resources& r = Resources::current();
  const DocRef d = m.currentDocument();
  // Flat, Ink and Ramp count; the custom colour and the gradient they draw on are no swatches
  // themselves.
  ASSERT_EQ(r.swatches(d).size(), 3u);
  ASSERT_EQ(r.selectedSwatches(d).size(), 1u);
  EXPECT_EQ(r.selectedSwatches(d)[0], r.swatchByName(d, "Ink"));
  qxhost::color::CustomColor signal;
  ASSERT_EQ(r.customColor(r.customColorByName(d, "Signal"), signal), 0);
  EXPECT_EQ(signal.flags, qxhost::color::CustomColor::kSpot);
  const Gradient* dawn = r.gradient(r.gradientByName(d, "Dawn"));
  ASSERT_NE(dawn, nullptr);
  ASSERT_EQ(dawn->stops.size(), 2u);
  EXPECT_EQ(dawn->stops[1].color, (Rgb{0, 0, 1}));
  // The answer is optional, so it is tested before its kind is read. Ramp was made from a
  // gradient, and the picker hands over that kind of colour.
  std::optional<HostColor> answer = r.takePickerAnswer();
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->kind, colorkind::kGradient);

  const std::vector<qxhost::color::SwatchGroupRef> groups = r.swatchGroups(d);
  ASSERT_EQ(groups.size(), 1u);
  // The comparison also holds the order: members come back as the script listed them.
  EXPECT_EQ(r.groupSwatches(groups[0]), (std::vector<qxhost::color::SwatchRef>{
                                            r.swatchByName(d, "Flat"), r.swatchByName(d, "Ink")}));

  // The painted box shows the swatch's colour.
  const Pixels px = renderPixels(m, d, 1);
  const uint32_t centre = px.argb[static_cast<size_t>(30) * px.width + 30];
  // Flat is 0, 0.5, 1: the half is 127.5 of 255 and rounds up to 0x80, under a full alpha byte.
  EXPECT_EQ(centre, 0xff0080ffu);
  // The spot swatch paints its ink at the swatch's tint, not a copy of its look.
  ArtRef chip;
  // The art is found by walking the document and comparing names, the SVG id being the name.
  m.forEachArt(d, [&](ArtRef a, int) {
    std::string n;
    bool dflt = false;
    if (m.artName(a, n, &dflt) == 0 && n == "chip") chip = a;
  });
  Style chipStyle;
  ASSERT_EQ(m.style(chip, chipStyle), 0);
  ASSERT_EQ(chipStyle.fill.hostKind, colorkind::kCustom);
  HostColor ink{};
  // The fill keeps the host's colour as raw values, so they are copied into the union byte by
  // byte; hostKind, checked just before, tells that the custom member is the one to read.
  std::memcpy(&ink.c, chipStyle.fill.hostValues.data(), sizeof ink.c);
  EXPECT_EQ(ink.c.custom.tint, 0.5);
  double light[3];
  // The expected look is asked of the resource at the same tint, so it can be compared exactly
  // with the RGB the fill carries beside its ink.
  ASSERT_EQ(r.customColorRGB(r.customColorByName(d, "Signal"), 0.5, light), 0);
  EXPECT_EQ(chipStyle.fill.color, (Rgb{light[0], light[1], light[2]}));

  // A new scenario starts with no failures of its own, while the model still holds what the first
  // script made: Flat and Ramp exist here.
  qxhost::Scenario bad;
  qxhost::addDocumentCommands(bad);
  // Each line breaks one thing: an unknown custom colour, an unknown art, a gradient with a single
  // stop, two components for an RGB colour, an unknown swatch, a component of 2, and a gradient
  // swatch in a colour group.
  EXPECT_FALSE(bad.run(host,
                       "swatch Nope custom Missing\npaint nobody with Flat\n"
                       "gradient Short linear 0 1 1 1\ncustom-color X rgb 1 2\npicker Nothing\n"
                       "swatch Bad rgb 2 0 0\nswatch-group Colours color Ramp\n"));
  // Seven failures for seven lines: a failed step is noted and the script goes on to the next.
  EXPECT_EQ(bad.failures().size(), 7u);
  // Neither Nope nor Bad was left behind half made.
  EXPECT_EQ(r.swatches(d).size(), 3u);
  m.clear();
  r.clear();
  std::filesystem::remove_all(dir);
}

// A script shades a square with a red point on the middle of its left edge and a blue one
// on the right: the points sit there, pixels render their colours weighed by the inverse
// square of the distance (worked out here per pixel centre); a missing art, a colour out of range
// or a point short of its colour fail the step.
TEST(ColorCommands, AScriptShadesArtWithColourPoints) {
  Model& m = Model::current();
  m.clear();
  const auto dir =
      std::filesystem::temp_directory_path() / ("qxcolor-shade-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  {
    std::ofstream svg(dir / "box.svg");
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\" "
           "viewBox=\"0 0 100 100\"><rect id=\"box\" x=\"10\" y=\"10\" width=\"40\" "
           "height=\"40\" fill=\"#000000\"/></svg>\n";
  }
  qxhost::Host host;
  qxhost::Scenario sc;
  qxhost::addDocumentCommands(sc);
  // Each point takes five numbers, x, y and a colour. The position is a fraction of the art's
  // bounds: 0 0.5 is the middle of the left edge, 1 0.5 that of the right.
  ASSERT_TRUE(
      sc.run(host, "open " + (dir / "box.svg").string() + "\nshade box 0 0.5 1 0 0 1 0.5 0 0 1\n"))
      << (sc.failures().empty() ? "" : sc.failures().front());
  const DocRef d = m.currentDocument();
  ArtRef box;
  m.forEachArt(d, [&](ArtRef a, int) {
    std::string n;
    bool dflt = false;
    if (m.artName(a, n, &dflt) == 0 && n == "box") box = a;
  });
  Rect r;
  // The bounds leave out the stroke, so the edges compared with the points are those of the path
  // itself.
  ASSERT_EQ(m.artBounds(box, bounds::kNoStroke, r), 0);
  std::vector<qxhost::mesh::ShadingPoint> points;
  ASSERT_EQ(qxhost::mesh::shading(m, box, points), 0);
  ASSERT_EQ(points.size(), 2u);
  EXPECT_NEAR(points[0].at.x, r.left, 1e-9);
  EXPECT_NEAR(points[1].at.x, r.right, 1e-9);
  EXPECT_NEAR(points[0].at.y, (r.top + r.bottom) / 2, 1e-9);
  EXPECT_EQ(points[0].color, (Color{1, {1, 0, 0, 0}}));
  EXPECT_EQ(points[1].color, (Color{1, {0, 0, 1, 0}}));

  const Pixels px = renderPixels(m, d, 1);
  // Shifts of 16, 8 and 0 pick red, green and blue. The shift binds tighter than the mask, so the
  // byte is moved down before it is cut out.
  const auto channel = [&](int x, int y, int shift) {
    return int(px.argb[size_t(y) * px.width + size_t(x)] >> shift & 0xff);
  };
  // Each pixel's centre weighs the two points by the inverse square of its distance.
  for (const auto& [x, y] : {std::pair{30, 30}, std::pair{11, 30}, std::pair{45, 12}}) {
    const double cx = x + 0.5, cy = y + 0.5;
    // The points sit at (10, 30) and (50, 30). For pixel (30, 30) the centre is (30.5, 30.5), the
    // squared distances are 420.5 and 380.5, and red gets 380.5 / 801 of 255, about 121. Centres
    // lie on halves and the points on whole numbers, so no distance is zero.
    const double red = 1 / ((cx - 10) * (cx - 10) + (cy - 30) * (cy - 30));
    const double blue = 1 / ((cx - 50) * (cx - 50) + (cy - 30) * (cy - 30));
    EXPECT_NEAR(channel(x, y, 16), 255 * red / (red + blue), 1) << x << " " << y;
    EXPECT_NEAR(channel(x, y, 0), 255 * blue / (red + blue), 1) << x << " " << y;
    // Neither point has green, so no weighting can bring any in and the test needs no tolerance.
    EXPECT_EQ(channel(x, y, 8), 0);
  }

  qxhost::Scenario bad;
  qxhost::addDocumentCommands(bad);
  // The steps fail for an art that does not exist, a red of 2, and four numbers where a point
  // needs five.
  EXPECT_FALSE(bad.run(host, "shade nobody 0 0 1 0 0\nshade box 0 0 2 0 0\nshade box 0 0 1 0\n"));
  EXPECT_EQ(bad.failures().size(), 3u);
  // Emptied first, so that the points counted are the ones this call reads back.
  points.clear();
  ASSERT_EQ(qxhost::mesh::shading(m, box, points), 0);
  EXPECT_EQ(points.size(), 2u) << "a failed step leaves the shading";
  m.clear();
  std::filesystem::remove_all(dir);
}

// A symbol renamed by a script: its instances follow, a name in use or a missing symbol
// fails the step.
TEST(ColorCommands, AScriptRenamesSymbols) {
  Model& m = Model::current();
  m.clear();
  Resources::current().clear();
  Resources& r = Resources::current();
  const DocRef d = m.newDocument("symbols", {0, 100, 100, 0});
  ArtRef square, other, instance;
  ASSERT_EQ(m.newArtIn(d, ArtType::Path, PaintOrder::AboveAll, {}, square), 0);
  ASSERT_EQ(m.newArtIn(d, ArtType::Path, PaintOrder::AboveAll, {}, other), 0);
  qxhost::color::SymbolRef leaf, taken;
  ASSERT_EQ(r.newSymbol(d, "Leaf", square, leaf), 0);
  // The second symbol is there to hold a name that the failing rename below asks for.
  ASSERT_EQ(r.newSymbol(d, "Leaf two", other, taken), 0);
  // The matrix only shifts the instance by 10 in both directions, without scaling or turning it.
  ASSERT_EQ(r.placeSymbol(leaf, {1, 0, 0, 1, 10, 10}, instance), 0);
  qxhost::Host host;
  qxhost::Scenario sc;
  qxhost::addDocumentCommands(sc);
  // The colon parts the old name from the new one; a space could not, since names such as "Leaf
  // two" contain spaces.
  ASSERT_TRUE(sc.run(host, "rename-symbol Leaf : Leaf_var_001=30\n"))
      << (sc.failures().empty() ? "" : sc.failures().front());
  std::string name;
  ASSERT_EQ(r.symbolName(leaf, name), 0);
  EXPECT_EQ(name, "Leaf_var_001=30");
  // The instance is followed back to its symbol, so the new name is reached without touching the
  // instance.
  ASSERT_EQ(r.symbolName(r.symbolOf(instance), name), 0);
  EXPECT_EQ(name, "Leaf_var_001=30");
  qxhost::Scenario bad;
  qxhost::addDocumentCommands(bad);
  // The first line asks for a name in use, the second for a symbol that does not exist, and the
  // third has no colon.
  EXPECT_FALSE(bad.run(host,
                       "rename-symbol Leaf_var_001=30 : Leaf two\nrename-symbol Nobody : X\n"
                       "rename-symbol Leaf two\n"));
  EXPECT_EQ(bad.failures().size(), 3u);
  // The refused rename was aimed at this very symbol, which must keep the name from the first
  // script.
  ASSERT_EQ(r.symbolName(leaf, name), 0);
  EXPECT_EQ(name, "Leaf_var_001=30");
  m.clear();
  r.clear();
}

// Symbols and graphic styles made from named art by a script, through the suites a module
// calls: the art stays, the symbol holds a copy of it, the graphic style the art's style; a
// taken name, missing art or a missing "from" fails the step.
TEST(ColorCommands, AScriptMakesSymbolsAndGraphicStylesFromArt) {
  Model& m = Model::current();
  m.clear();
  Resources::current().clear();
  const auto dir =
      std::filesystem::temp_directory_path() / ("qxcolor-sym-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  {
    std::ofstream svg(dir / "two.svg");
    // One square has only a red fill, the other only a blue stroke, so the styles taken from them
    // cannot be confused.
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\" "
           "viewBox=\"0 0 100 100\"><rect id=\"box\" x=\"10\" y=\"10\" width=\"40\" "
           "height=\"40\" fill=\"#ff0000\"/><rect id=\"chip\" x=\"60\" y=\"60\" "
           "width=\"30\" height=\"30\" fill=\"none\" stroke=\"#0000ff\"/></svg>\n";
  }
  qxhost::Host host;
  qxhost::Scenario sc;
  qxhost::addDocumentCommands(sc);
  // The word "from" ends the new name, which may hold spaces, and the name of the art follows it.
  ASSERT_TRUE(sc.run(host, "open " + (dir / "two.svg").string() +
                               "\nsymbol Red Box from box\ngraphic-style Blue Line from chip\n"))
      << (sc.failures().empty() ? "" : sc.failures().front());
  Resources& r = Resources::current();
  const DocRef d = m.currentDocument();
  const qxhost::color::SymbolRef made = r.symbolByName(d, "Red Box");
  ASSERT_TRUE(made);
  const ArtRef definition = r.symbolDefinition(made);
  ArtRef box;
  // Keeps the first art called box and passes over names reported as defaults, so a later art of
  // that name cannot replace it.
  m.forEachArt(d, [&](ArtRef a, int) {
    std::string n;
    bool dflt = false;
    if (!box && m.artName(a, n, &dflt) == 0 && !dflt && n == "box") box = a;
  });
  ASSERT_TRUE(box);
  // The symbol must own a separate art; the style checks below then show that the copy kept the
  // red fill.
  EXPECT_NE(definition, box);
  Style boxStyle, definitionStyle;
  ASSERT_EQ(m.style(box, boxStyle), 0);
  ASSERT_EQ(m.style(definition, definitionStyle), 0);
  EXPECT_EQ(definitionStyle.fill.color, boxStyle.fill.color);
  EXPECT_EQ(definitionStyle.fill.color.r, 1.0);

  // The named style as a module finds it.
  const void* procs = nullptr;
  // The suite comes back as an untyped table, cast below to the type that belongs to this name and
  // version. It is held until the matching ReleaseSuite at the end.
  ASSERT_EQ(host.basicSuite()->AcquireSuite(HostArtStyleSuite::kName, HostArtStyleSuite::kVersion,
                                            &procs),
            0);
  const auto* styles = static_cast<const HostArtStyleSuite*>(procs);
  int32_t named = 0;
  // Only the graphic-style step adds a named style; making the symbol adds none. With a count of
  // one, index 0 is the style to fetch.
  ASSERT_EQ(styles->CountNamedArtStyles(&named), 0);
  EXPECT_EQ(named, 1);
  HostArtStyleHandle blue = nullptr;
  ASSERT_EQ(styles->GetNthNamedArtStyle(0, &blue), 0);
  HostPathStyle ps{};
  ASSERT_EQ(styles->GetPaintAttributes(blue, &ps, nullptr, nullptr), 0);
  // These are the paints of chip: no fill, and a stroke in full blue.
  EXPECT_FALSE(ps.fillPaint);
  EXPECT_TRUE(ps.strokePaint);
  EXPECT_EQ(ps.stroke.color.c.three.blue, 1.0);

  qxhost::Scenario bad;
  qxhost::addDocumentCommands(bad);
  // Two lines reuse a taken name, two name an art that does not exist, and "symbol Alone" lacks
  // its "from".
  EXPECT_FALSE(bad.run(host,
                       "symbol Red Box from chip\nsymbol Other from nobody\nsymbol Alone\n"
                       "graphic-style Blue Line from box\ngraphic-style Again from nobody\n"));
  EXPECT_EQ(bad.failures().size(), 5u);
  // The failed steps added nothing: still one named style and one symbol.
  ASSERT_EQ(styles->CountNamedArtStyles(&named), 0);
  EXPECT_EQ(named, 1);
  EXPECT_EQ(r.symbols(d).size(), 1u);
  // Gives back the suite acquired above; styles is not used after this.
  host.basicSuite()->ReleaseSuite(HostArtStyleSuite::kName, HostArtStyleSuite::kVersion);
  m.clear();
  r.clear();
  std::filesystem::remove_all(dir);
}

}  // namespace
