// The replacement's document entries, the alignment markers, the descriptions and the
// measures of matching art, on the headless host's drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "MatchHostTest.h"
#include "host/RasterSuites.h"
#include "plugin_base/ArtQueries.h"
#include "host/TextEngineSuites.h"
#include "plugin_base/TextHelpers.h"
#include "products/shared/artkit/ArtRelations.h"
#include "products/shared/artkit/Outlines.h"
#include "qxhost/Document.h"
#include "seekswap/replace/ReplaceMeasures.h"
#include "seekswap/replace/Replacement.h"
#include "seekswap/replace/ReplacementPreview.h"

namespace seekswap {
namespace {

constexpr double kPi = 3.141592653589793;

class ReplacementTest : public MatchHostTest {
 protected:
  void SetUp() override {
    MatchHostTest::SetUp();
    const auto add = [this](const char* name, int32_t version, const void** slot) {
      *slot = acquireNamed(name, version);
      ASSERT_NE(*slot, nullptr) << name;
    };
    add(HostSymbolSuite::kName, HostSymbolSuite::kVersion,
        reinterpret_cast<const void**>(&qxartkit::sAISymbol));
    add(HostTextFrameSuite::kName, HostTextFrameSuite::kVersion,
        reinterpret_cast<const void**>(&qxartkit::sAITextFrame));
    add(HostUndoSuite::kName, HostUndoSuite::kVersion, reinterpret_cast<const void**>(&sAIUndo));
    add(HostHardSoftSuite::kName, HostHardSoftSuite::kVersion,
        reinterpret_cast<const void**>(&sAIHardSoft));
    add(HostRasterSuite::kName, HostRasterSuite::kVersion,
        reinterpret_cast<const void**>(&sAIRaster));
    add(HostRealMathSuite::kName, HostRealMathSuite::kVersion,
        reinterpret_cast<const void**>(&sAIRealMath));
    add(HostRasterizeSuite::kName, HostRasterizeSuite::kVersion,
        reinterpret_cast<const void**>(&sAIRasterize));
    add(HostLayerSuite::kName, HostLayerSuite::kVersion, reinterpret_cast<const void**>(&sAILayer));
  }
  void TearDown() override {
    qxartkit::sAISymbol = nullptr;
    qxartkit::sAITextFrame = nullptr;
    sAIUndo = nullptr;
    sAIHardSoft = nullptr;
    sAIRaster = nullptr;
    sAIRealMath = nullptr;
    sAIRasterize = nullptr;
    sAILayer = nullptr;
    MatchHostTest::TearDown();
  }
  static void name(HostArtHandle art, const char16_t* text) {
    pluginbase::HostString s = pluginbase::HostString::fromUTF16(text);
    ASSERT_EQ(sAIArt->SetArtName(art, s.get()), 0);
  }
  HostArtHandle point(double x, double y, HostArtHandle inside = nullptr) {
    return newPath({{x, y}}, false, inside, inside ? hostart::kPlaceInsideOnTop : 0);
  }
  HostArtHandle group() { return newArt(hostart::kGroup); }
  HostArtHandle guide(HostArtHandle inside = nullptr) {
    HostArtHandle g =
        newPath({{0, 0}, {10, 5}}, false, inside, inside ? hostart::kPlaceInsideOnTop : 0);
    EXPECT_EQ(sAIPath->SetPathGuide(g, 1), 0);
    return g;
  }
  HostArtHandle horizontalRulerGuide(double y) {
    HostRealPoint a{}, b{};
    const HostRealPoint ha{0, 0}, hb{16383, 0};
    sAIHardSoft->SoftenPoint(&ha, &a);
    sAIHardSoft->SoftenPoint(&hb, &b);
    HostArtHandle g = newPath({{a.h, y}, {b.h, y}}, false);
    EXPECT_EQ(sAIPath->SetPathGuide(g, 1), 0);
    return g;
  }
  int32_t dictionarySize() {
    HostDictionaryRef d = nullptr;
    EXPECT_EQ(sAIDocument->GetDictionary(&d), 0);
    int32_t n = -1;
    sAIDictionary->Size(d, &n);
    sAICountedObject->Release(d);
    return n;
  }
  HostPatternHandle symbolOf(HostArtHandle art, const char16_t* text) {
    pluginbase::HostString s = pluginbase::HostString::fromUTF16(text);
    HostPatternHandle symbol = nullptr;
    EXPECT_EQ(qxartkit::sAISymbol->NewSymbol(art, s.get(), &symbol), 0);
    return symbol;
  }
};

std::string narrow(const std::u16string& s) { return std::string(s.begin(), s.end()); }

// Art and symbol, each replacing the other; the art is a copy held by the dictionary.
TEST_F(ReplacementTest, TheEntriesHoldArtOrASymbolAndClearing) {
  const int32_t before = dictionarySize();
  clearReplacement();  // none of the entries: nothing changes
  EXPECT_EQ(dictionarySize(), before);
  EXPECT_EQ(replacementArt(), nullptr);
  EXPECT_FALSE(replacementIsSymbol());

  HostArtHandle square = newSquare(0, 0, 10);
  ASSERT_TRUE(storeReplacementArt(square));
  HostArtHandle held = replacementArt();
  ASSERT_NE(held, nullptr);
  EXPECT_NE(held, square);
  EXPECT_EQ(narrow(describeArt(held)), "Closed path with 4 points");
  EXPECT_FALSE(replacementIsSymbol());

  HostPatternHandle star = symbolOf(newSquare(20, 0, 5), u"Star");
  ASSERT_TRUE(storeReplacementSymbol(u"Star"));
  EXPECT_TRUE(replacementIsSymbol());
  EXPECT_EQ(replacementSymbol(), star);
  EXPECT_EQ(replacementArt(), nullptr);  // the art entry went with the pick of a symbol
  // A deleted symbol: the name finds nothing.
  ASSERT_EQ(qxartkit::sAISymbol->DeleteSymbol(star), 0);
  EXPECT_EQ(replacementSymbol(), nullptr);
  clearReplacement();
  EXPECT_EQ(dictionarySize(), before);
}

// The art entry comes from a document: an entry of another type is no art.
TEST_F(ReplacementTest, AnArtEntryOfAnotherTypeReadsAsNone) {
  HostDictionaryRef d = nullptr;
  ASSERT_EQ(sAIDocument->GetDictionary(&d), 0);
  ASSERT_EQ(sAIDictionary->SetIntegerEntry(d, sAIDictionary->Key(kReplacementArtKey), 7), 0);
  sAICountedObject->Release(d);
  EXPECT_EQ(replacementArt(), nullptr);
  HostArtHandle copy = nullptr;
  EXPECT_EQ(copyReplacementArt(hostart::kPlaceAboveAll, nullptr, copy), CopyOut::kNoEntry);
  EXPECT_EQ(copy, nullptr);
}

TEST_F(ReplacementTest, AlignmentMarkers) {
  HostArtHandle one = point(5, 5);
  name(one, u"align");
  EXPECT_TRUE(isAlignmentPoint(one));
  HostArtHandle two = newPath({{0, 0}, {1, 1}}, false);
  name(two, u"align");
  EXPECT_FALSE(isAlignmentPoint(two));  // two anchors
  EXPECT_FALSE(isAlignmentPoint(point(1, 1)));  // the default name
  HostArtHandle longer = point(2, 2);
  name(longer, u"aligned");
  EXPECT_FALSE(isAlignmentPoint(longer));

  HostArtHandle g = group();
  newSquare(0, 0, 10, g);
  name(point(3, 3, g), u"align");
  EXPECT_TRUE(isAlignmentGroup(g));
  name(point(4, 4, g), u"align");
  EXPECT_FALSE(isAlignmentGroup(g));  // two markers
  EXPECT_FALSE(isGroupNamedAlign(g));
  name(g, u"align");
  EXPECT_TRUE(isGroupNamedAlign(g));
}

TEST_F(ReplacementTest, DescriptionsOfArt) {
  const auto rotatedBy = [](HostArtHandle a, double radians) {
    qxartkit::writeAccumRotation(a, radians);
    return a;
  };
  HostArtHandle compound = newArt(hostart::kCompoundPath);
  newSquare(0, 0, 4, compound);
  HostArtHandle guides = group();
  guide(guides);
  guide(guides);
  HostArtHandle mixedGuides = group();
  guide(mixedGuides);
  newSquare(0, 0, 3, mixedGuides);
  HostArtHandle mixedTypes = group();
  newSquare(0, 0, 3, mixedTypes);
  newArt(hostart::kCompoundPath, mixedTypes, hostart::kPlaceInsideOnTop);
  HostArtHandle paths = group();
  newSquare(0, 0, 3, paths);
  newSquare(5, 0, 3, paths);
  HostArtHandle rotatedGuide = rotatedBy(guide(), kPi / 4);
  HostPatternHandle symbol = symbolOf(newSquare(50, 50, 5), u"Leaf");
  HostArtHandle instance = nullptr;
  const HostRealMatrix identity{1, 0, 0, 1, 0, 0};
  ASSERT_EQ(qxartkit::sAISymbol->PlaceSymbol(symbol, &identity, &instance), 0);
  rotatedBy(instance, 1);

  const struct {
    HostArtHandle art;
    const char* text;
  } cases[] = {
      {point(1, 1), "Open path with 1 point"},
      {newPath({{0, 0}, {5, 5}}, false), "Open path with 2 points"},
      {compound, "Compound path with 1 subpath"},
      {rotatedBy(newSquare(0, 0, 2), kPi / 2),
       "Closed path with 4 points (rotated 90.00000 degrees)"},
      {rotatedBy(newSquare(0, 0, 2), -kPi / 2),
       "Closed path with 4 points (rotated 270.00000 degrees)"},
      {rotatedBy(newSquare(0, 0, 2), 0), "Closed path with 4 points"},
      {guides, "Group of 2 guides"},
      {mixedGuides, "Group of 2 objects"},
      {mixedTypes, "Group of 2 objects"},
      {paths, "Group of 2 paths"},
      {group(), "Group of 0 objects"},
      {horizontalRulerGuide(30), "Horizontal Ruler Guide"},
      {rotatedGuide, "Guide (rotated 45.00000 degrees)"},
      {instance, "Symbol instance of Leaf"},
  };
  for (const auto& c : cases) EXPECT_EQ(narrow(describeArt(c.art)), c.text);
}

// Every kind of art and every group of one kind of member, by its own words.
TEST_F(ReplacementTest, EachKindOfArtAndGroupHasItsWords) {
  const auto groupOf = [this](int16_t type) {
    HostArtHandle g = group();
    for (int k = 0; k < 2; ++k) newArt(type, g, hostart::kPlaceInsideOnTop);
    return g;
  };
  HostArtHandle twoSubpaths = newArt(hostart::kCompoundPath);
  newSquare(0, 0, 4, twoSubpaths);
  newSquare(10, 0, 4, twoSubpaths);
  HostRealPoint a{}, b{};
  const HostRealPoint ha{0, 0}, hb{0, 16383};
  sAIHardSoft->SoftenPoint(&ha, &a);
  sAIHardSoft->SoftenPoint(&hb, &b);
  HostArtHandle vertical = newPath({{40, a.v}, {40, b.v}}, false);
  ASSERT_EQ(sAIPath->SetPathGuide(vertical, 1), 0);
  HostArtHandle clip = group();
  newSquare(0, 0, 3, clip);
  ASSERT_EQ(sAIGroup->SetGroupClipped(clip, 1), 0);
  qxartkit::writeAccumRotation(pluginbase::artFirstChild(clip), kPi);
  // Text frames of the three types, and a group of two of them.
  const auto pointText = [](HostArtHandle inside) {
    HostArtHandle frame = nullptr;
    EXPECT_EQ(qxartkit::sAITextFrame->NewPointText(inside ? hostart::kPlaceInsideOnTop
                                                          : hostart::kPlaceAboveAll,
                                                   inside, 0, {5, 5}, &frame),
              0);
    return frame;
  };
  HostArtHandle area = nullptr, along = nullptr;
  HostArtHandle box = newSquare(0, 0, 20), line = newPath({{0, 0}, {20, 0}}, false);
  ASSERT_EQ(qxartkit::sAITextFrame->NewInPathText(hostart::kPlaceAbove, box, 0, box, &area), 0);
  ASSERT_EQ(qxartkit::sAITextFrame->NewOnPathText(hostart::kPlaceAbove, line, 0, line, &along), 0);
  HostArtHandle texts = group();
  pointText(texts);
  pointText(texts);
  // Two instances moved into a group.
  HostPatternHandle symbol = symbolOf(newSquare(50, 50, 5), u"Leaf");
  HostArtHandle symbols = group();
  for (int k = 0; k < 2; ++k) {
    HostArtHandle instance = nullptr;
    const HostRealMatrix identity{1, 0, 0, 1, 0, 0};
    ASSERT_EQ(qxartkit::sAISymbol->PlaceSymbol(symbol, &identity, &instance), 0);
    ASSERT_EQ(sAIArt->ReorderArt(instance, hostart::kPlaceInsideOnTop, symbols), 0);
  }
  const struct {
    HostArtHandle art;
    const char* text;
  } cases[] = {
      {twoSubpaths, "Compound path with 2 subpaths"},
      {vertical, "Vertical Ruler Guide"},
      {newArt(hostart::kPlaced), "Linked art"},
      {newArt(hostart::kRaster), "Raster art"},
      {newArt(11), "Mesh"},
      {groupOf(hostart::kCompoundPath), "Group of 2 compound paths"},
      {groupOf(hostart::kPlaced), "Group of 2 linked objects"},
      {groupOf(hostart::kRaster), "Group of 2 raster objects"},
      {groupOf(11), "Group of 2 meshes"},
      {groupOf(hostart::kGroup), "Group of 2 objects"},
      {clip, "Clip Group (rotated 180.00000 degrees)"},
      {pointText(nullptr), "Point text"},
      {area, "Area text"},
      {along, "Text on a path"},
      {texts, "Group of 2 text objects"},
      {symbols, "Group of 2 symbols"},
  };
  for (const auto& c : cases) EXPECT_EQ(narrow(describeArt(c.art)), c.text);
}

// Rotated rectangles and straight lines by their own angle; instances and rasters by the
// angle of their matrix, which turns them as art is turned; other art by its recorded
// rotation. Oracle: an instance of an upright 10-point square measures 10 across.
TEST_F(ReplacementTest, MeasuresOfMatchingArt) {
  const double a = kPi / 6, c = std::cos(a), s = std::sin(a);
  const auto at = [&](double x, double y) {
    return HostRealPoint{100 + x * c - y * s, 50 + x * s + y * c};
  };
  HostArtHandle rectangle = newPath({at(-20, -10), at(20, -10), at(20, 10), at(-20, 10)}, true);
  MatchMeasure m;
  ASSERT_TRUE(measureMatch(rectangle, MatchContext{}, m));
  EXPECT_NEAR(m.rotation, a, 1e-12);
  EXPECT_NEAR(m.size, 40, 1e-9);

  HostArtHandle line = newPath({{10, 10}, {10, 40}}, false);
  ASSERT_TRUE(measureMatch(line, MatchContext{}, m));
  EXPECT_NEAR(m.rotation, kPi / 2, 1e-12);
  EXPECT_NEAR(m.size, 30, 1e-12);
  EXPECT_NEAR(m.centre.h, 10, 1e-9);
  EXPECT_NEAR(m.centre.v, 25, 1e-9);

  HostPatternHandle symbol = symbolOf(newSquare(0, 0, 10), u"Box");
  const HostRealMatrix turned{c, s, -s, c, 200, 200};
  HostArtHandle instance = nullptr;
  ASSERT_EQ(qxartkit::sAISymbol->PlaceSymbol(symbol, &turned, &instance), 0);
  ASSERT_TRUE(measureMatch(instance, MatchContext{}, m));
  EXPECT_NEAR(m.rotation, a, 1e-12);
  // The upright instance is 10 wide: its rotated bounds say so, its centre turned back.
  EXPECT_NEAR(m.size, 10, 1e-9);
  HostRealRect b{};
  ASSERT_EQ(sAIArt->GetArtBounds(instance, &b), 0);
  EXPECT_NEAR(m.centre.h, (b.left + b.right) / 2, 1e-9);
  EXPECT_NEAR(m.centre.v, (b.top + b.bottom) / 2, 1e-9);

  HostArtHandle raster = newArt(hostart::kRaster);
  HostRasterRecord info{};
  info.bounds = {0, 0, 8, 4};
  info.colorSpace = hostraster::kRGB;
  info.bitsPerPixel = 24;
  info.byteWidth = 24;
  ASSERT_EQ(sAIRaster->SetRasterInfo(raster, &info), 0);
  ASSERT_EQ(sAIRaster->SetRasterMatrix(raster, &turned), 0);
  ASSERT_TRUE(measureMatch(raster, MatchContext{}, m));
  EXPECT_NEAR(m.rotation, a, 1e-12);

  HostArtHandle recorded = newPath({{0, 0}, {30, 0}, {15, 20}}, true);
  qxartkit::writeAccumRotation(recorded, 0.25);
  ASSERT_TRUE(measureMatch(recorded, MatchContext{}, m));
  EXPECT_NEAR(m.rotation, 0.25, 1e-12);
}

// All anchors of an open path in its direction there (at the corner the mean of the
// arriving east and the leaving north); the ends alone; the handles.
TEST_F(ReplacementTest, PlacementsOnAPath) {
  HostArtHandle path = newPath({{0, 0}, {10, 0}, {10, 10}}, false);
  const std::vector<Placement> all = pathPlacements(path, 3);
  ASSERT_EQ(all.size(), 3u);
  const double angles[] = {0, kPi / 4, kPi / 2};
  const HostRealPoint points[] = {{0, 0}, {10, 0}, {10, 10}};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(all[i].at.h, points[i].h);
    EXPECT_EQ(all[i].at.v, points[i].v);
    EXPECT_NEAR(all[i].angle, angles[i], 1e-12) << i;
  }
  ASSERT_EQ(pathPlacements(path, 1).size(), 1u);
  const std::vector<Placement> last = pathPlacements(path, 2);
  ASSERT_EQ(last.size(), 1u);
  EXPECT_EQ(last[0].at.v, 10);
  EXPECT_TRUE(pathPlacements(path, 4).empty());  // no handles pulled out
  std::vector<HostPathSegment> curved = {{{0, 0}, {0, 0}, {5, 5}, 0},
                                         {{20, 0}, {20, 0}, {20, 0}, 0}};
  HostArtHandle bent = newPathOfSegments(curved, false);
  const std::vector<Placement> handles = pathPlacements(bent, 4);
  ASSERT_EQ(handles.size(), 1u);
  EXPECT_NEAR(handles[0].angle, kPi / 4, 1e-12);

  // An in handle points into its anchor; the handles an open path's ends hold outside its
  // curve (the first anchor's in, the last one's out) place nothing.
  HostArtHandle arch =
      newPathOfSegments({{{0, 0}, {-4, -4}, {0, 6}, 0}, {{20, 0}, {20, 6}, {30, 3}, 0}}, false);
  const std::vector<Placement> two = pathPlacements(arch, 4);
  ASSERT_EQ(two.size(), 2u);
  EXPECT_EQ(two[0].at.v, 6);
  EXPECT_NEAR(two[0].angle, kPi / 2, 1e-12);  // up, out of (0, 0)
  EXPECT_EQ(two[1].at.h, 20);
  EXPECT_NEAR(two[1].angle, 3 * kPi / 2, 1e-12);  // down, into (20, 0)

  // A closed square's every corner: the mean of the two sides; at the first anchor the
  // arriving side (south, 3 pi / 2) and the leaving one (east, 0) lie more than half a turn
  // apart, so the mean is turned half a turn: 7 pi / 4.
  HostArtHandle square = newPath({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true);
  const std::vector<Placement> corners = pathPlacements(square, 3);
  ASSERT_EQ(corners.size(), 4u);
  const double cornerAngles[] = {7 * kPi / 4, kPi / 4, 3 * kPi / 4, 5 * kPi / 4};
  for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(corners[i].angle, cornerAngles[i], 1e-12) << i;
}

HostArtHandle painted(HostArtHandle art, const HostColor& fill) {
  HostPathStyle style{};
  style.fillPaint = 1;
  style.fill.color = fill;
  EXPECT_EQ(sAIPathStyle->SetPathStyle(art, &style), 0);
  return art;
}
HostColor rgbColor(double r, double g, double b) {
  HostColor c{};
  c.kind = colorkind::kThree;
  c.c.three = {r, g, b};
  return c;
}
uint32_t alphaAt(const PanelImage& image, int x, int y) {
  return image.pixels[static_cast<size_t>(y * image.width + x)] >> 24;
}

// Art 244 x 100 points is rasterised at 36 pixels an inch: 122 x 50 pixels, 3 columns from
// the left and 39 rows from the top of the 128 x 128 image; the document is as before.
TEST_F(ReplacementTest, ThePreviewCentresTheArtAtItsLongerSide) {
  HostArtHandle wide =
      painted(newPath({{0, 0}, {244, 0}, {244, 100}, {0, 100}}, true), rgbColor(0.2, 0.3, 0.4));
  HostBool modifiedBefore = 0;
  sAIDocument->GetDocumentModified(&modifiedBefore);
  int32_t layersBefore = 0;
  sAILayer->CountLayers(&layersBefore);
  const size_t artBefore =
      qxhost::doc::Model::current()
          .matching(qxhost::doc::Model::current().currentDocument(), {qxhost::doc::MatchSpec{}})
          .size();
  PanelImage image;
  EXPECT_FALSE(renderReplacementPreview(wide, image, false));
  ASSERT_EQ(image.width, kReplacementPreviewEdge);
  EXPECT_GT(alphaAt(image, 3, 39), 0u);
  EXPECT_GT(alphaAt(image, 124, 88), 0u);
  EXPECT_EQ(alphaAt(image, 2, 60), 0u);
  EXPECT_EQ(alphaAt(image, 125, 60), 0u);
  EXPECT_EQ(alphaAt(image, 60, 38), 0u);
  EXPECT_EQ(alphaAt(image, 60, 89), 0u);
  HostBool modifiedAfter = 0;
  sAIDocument->GetDocumentModified(&modifiedAfter);
  EXPECT_EQ(modifiedAfter, modifiedBefore);
  int32_t layersAfter = 0;
  sAILayer->CountLayers(&layersAfter);
  EXPECT_EQ(layersAfter, layersBefore);
  EXPECT_EQ(
      qxhost::doc::Model::current()
          .matching(qxhost::doc::Model::current().currentDocument(), {qxhost::doc::MatchSpec{}})
          .size(),
      artBefore);

  // The stored art renders from the dictionary, through a temporary layer that goes again.
  ASSERT_TRUE(storeReplacementArt(wide));
  PanelImage stored;
  EXPECT_FALSE(renderReplacementPreview(nullptr, stored, true));
  EXPECT_EQ(stored.pixels, image.pixels);
  sAILayer->CountLayers(&layersAfter);
  EXPECT_EQ(layersAfter, layersBefore);

  // White art answers near white; nothing drawn answers clear.
  HostArtHandle white = painted(newSquare(0, 0, 50), rgbColor(1, 1, 1));
  EXPECT_TRUE(renderReplacementPreview(white, image, false));
  EXPECT_FALSE(renderReplacementPreview(point(3, 3), image, false));
  EXPECT_EQ(std::count(image.pixels.begin(), image.pixels.end(), 0u),
            static_cast<long>(image.pixels.size()));
}

// Guides show as thin cyan lines in the preview while the art keeps its guides.
TEST_F(ReplacementTest, ThePreviewDrawsGuidesAsLinesOnACopy) {
  HostArtHandle g = group();
  HostArtHandle line = newPath({{0, 0}, {100, 100}}, false, g, hostart::kPlaceInsideOnTop);
  ASSERT_EQ(sAIPath->SetPathGuide(line, 1), 0);
  PanelImage image;
  renderReplacementPreview(g, image, false);
  HostBool stillGuide = 0;
  ASSERT_EQ(sAIPath->GetPathGuide(line, &stillGuide), 0);
  EXPECT_TRUE(stillGuide);
  EXPECT_EQ(pluginbase::artChildren(g).size(), 1u);
  size_t cyan = 0;
  for (uint32_t px : image.pixels) {
    const uint32_t r = (px >> 16) & 255, gr = (px >> 8) & 255, b = px & 255;
    if ((px >> 24) != 0 && gr > r + 100 && b > r + 100) ++cyan;
  }
  EXPECT_GT(cyan, 20u);
  // A guide's own dashes and weight are not drawn: the preview of a dashed, heavy guide is
  // that of a plain one.
  HostArtHandle dashed = newPath({{0, 0}, {100, 100}}, false);
  ASSERT_EQ(sAIPath->SetPathGuide(dashed, 1), 0);
  HostPathStyle style{};
  style.strokePaint = 1;
  style.stroke.color = rgbColor(1, 0, 0);
  style.stroke.width = 6;
  style.stroke.dash.length = 2;
  style.stroke.dash.array[0] = 3;
  style.stroke.dash.array[1] = 20;
  ASSERT_EQ(sAIPathStyle->SetPathStyle(dashed, &style), 0);
  HostArtHandle plain = newPath({{0, 0}, {100, 100}}, false);
  ASSERT_EQ(sAIPath->SetPathGuide(plain, 1), 0);
  PanelImage ofDashed, ofPlain;
  renderReplacementPreview(dashed, ofDashed, false);
  renderReplacementPreview(plain, ofPlain, false);
  EXPECT_TRUE(ofDashed.pixels == ofPlain.pixels);
}

}  // namespace
}  // namespace seekswap
