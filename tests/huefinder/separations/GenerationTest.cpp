// Generate Separations over a small CMYK drawing: the tree of the new document, each
// plate's art reduced to its ink (values by hand), what the source keeps, and what never
// reaches the plates (hidden, non-printing and template layers, hidden objects).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "SeparationsFixture.h"
#include "TempFolder.h"
#include "lodepng.h"
#include "host/StyleSuites.h"
#include "qxhost/Document.h"
#include "qxhost/LiveEffects.h"
#include "qxhost/Placed.h"
#include "qxhost/RasterRecord.h"
#include "huefinder/preview/OutputPreview.h"
#include "huefinder/separations/Generation.h"

namespace {

using namespace huefinder;

class GenerationTest : public huefindertest::GenerationFixture {
 protected:
  std::vector<HostArtHandle> pathsOf(HostLayerHandle l) {
    std::vector<HostArtHandle> out;
    pathsBelow(group(l), out);
    return out;
  }
};

TEST_F(GenerationTest, FourPlatesOfThePrintingArtworkInsideTheLockedTree) {
  HostLayerHandle source = nullptr;
  ASSERT_EQ(sHuefinderLayer->GetFirstLayer(&source), 0);
  const HostArtHandle shown = square(group(source), 10, 10, 50, cmyk(0.2, 0.4, 0.6, 0.8));
  ASSERT_EQ(sAIArt->SetArtUserAttr(shown, hostart::kSelected, hostart::kSelected), 0);
  const HostArtHandle hiddenArt = square(group(source), 70, 70, 10, cmyk(1, 0, 0, 0));
  ASSERT_EQ(sAIArt->SetArtUserAttr(hiddenArt, hostart::kHidden, hostart::kHidden), 0);
  // A visible sublayer that does not print: left out, and visible again afterwards.
  const HostLayerHandle notes = layerAt(source, hostart::kPlaceInsideOnTop, "Notes");
  ASSERT_EQ(sHuefinderLayer->SetLayerPrinted(notes, 0), 0);
  const HostArtHandle note = square(group(notes), 0, 0, 5, cmyk(0, 1, 0, 0));
  ASSERT_EQ(sAIArt->SetArtUserAttr(note, hostart::kSelected, hostart::kSelected), 0);
  const HostLayerHandle hidden = layerAt(source, hostart::kPlaceBelow, "Hidden");
  square(group(hidden), 0, 0, 5, cmyk(0, 1, 0, 0));
  ASSERT_EQ(sHuefinderLayer->SetLayerVisible(hidden, 0), 0);
  const HostLayerHandle templ = layerAt(source, hostart::kPlaceBelow, "Template");
  square(group(templ), 0, 0, 5, cmyk(0, 1, 0, 0));
  ASSERT_EQ(sHuefinderLayer->SetLayerIsTemplate(templ, 1), 0);
  HostDocumentHandle before = nullptr;
  ASSERT_EQ(sAIDocument->GetDocument(&before), 0);

  generateSeparations();
  HostDocumentHandle now = nullptr;
  ASSERT_EQ(sAIDocument->GetDocument(&now), 0);
  ASSERT_NE(now, before);
  int16_t model = -1;
  ASSERT_EQ(sAIDocument->GetDocumentColorModel(&model), 0);
  EXPECT_EQ(model, 2);
  EXPECT_EQ(separationsDocumentState(), 0);
  HostLayerHandle t = nullptr;
  ASSERT_EQ(sHuefinderLayer->GetFirstLayer(&t), 0);
  EXPECT_EQ(title(t), "DO NOT MODIFY");
  EXPECT_FALSE(editable(t));
  HostLayerHandle after = t;
  ASSERT_EQ(sHuefinderLayer->GetNextLayer(t, &after), 0);
  EXPECT_EQ(after, nullptr);  // the temporary layer is gone
  const auto inside = sublayers(t);
  ASSERT_EQ(inside.size(), 5u);
  EXPECT_EQ(title(inside[0]), "Printer's Marks");
  const char* names[] = {"Cyan", "Magenta", "Yellow", "Black"};
  const std::array<double, 4> full{0.2, 0.4, 0.6, 0.8};
  for (size_t d = 0; d < 4; ++d) {
    const HostLayerHandle plate = inside[d + 1];
    EXPECT_EQ(title(plate), names[d]);
    HostLayerColor c{};
    ASSERT_EQ(sHuefinderLayer->GetLayerColor(plate, &c), 0);
    EXPECT_EQ(c.red, kProcessPlateColors[d].red);
    EXPECT_EQ(c.green, kProcessPlateColors[d].green);
    EXPECT_EQ(c.blue, kProcessPlateColors[d].blue);
    const auto paths = pathsOf(plate);
    ASSERT_EQ(paths.size(), 1u) << names[d];  // hidden art and layers left out
    int32_t picked = -1;
    ASSERT_EQ(sAIArt->GetArtUserAttr(paths[0], hostart::kSelected, &picked), 0);
    EXPECT_EQ(picked, 0) << names[d];  // the copies come unselected
    const HostColor ink = fillOf(paths[0]);
    ASSERT_EQ(ink.kind, colorkind::kFour);
    const std::array<double, 4> got{ink.c.four.cyan, ink.c.four.magenta, ink.c.four.yellow,
                                    ink.c.four.black};
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(got[i], i == d ? full[i] : 0) << names[d] << i;
    HostDictionaryRef dict = dictionaryOf(plate);
    int32_t w = -1;
    ASSERT_EQ(sAIDictionary->GetIntegerEntry(dict, key(kSeparationColorKey), &w), 0);
    EXPECT_EQ(w, static_cast<int32_t>(d));
    sAICountedObject->Release(dict);
  }
  // Marks drawn around the plates: eight trim lines.
  const auto marksLayers = sublayers(inside[0]);
  ASSERT_EQ(marksLayers.size(), 3u);
  EXPECT_EQ(pathsOf(marksLayers[0]).size(), 8u);
  // The source as it was: its non-printing sublayer visible again, its selection back
  // (also inside the sublayer left out), the hidden square still unselected.
  EXPECT_TRUE(visible(notes));
  for (const HostArtHandle a : {shown, note, hiddenArt}) {
    int32_t picked = -1;
    ASSERT_EQ(sAIArt->GetArtUserAttr(a, hostart::kSelected, &picked), 0);
    EXPECT_EQ(picked != 0, a != hiddenArt);
  }
}

// The plates hold the artwork flattened: art with transparency as an image, art with an
// effect as its appearance, strokes outlined when the source's flattener settings say so;
// each reduced to its plate's ink.
TEST_F(GenerationTest, PlatesHoldTheFlattenedArtwork) {
  HostLayerHandle source = nullptr;
  ASSERT_EQ(sHuefinderLayer->GetFirstLayer(&source), 0);
  const HostArtHandle veil = square(group(source), 10, 10, 40, cmyk(0.2, 0.4, 0.6, 0.8));
  ASSERT_EQ(sHuefinderBlendStyle->SetOpacity(veil, 0.5), 0);
  const HostArtHandle grown = square(group(source), 100, 100, 20, cmyk(1, 0, 0, 0));
  qxhost::doc::Model& m = qxhost::doc::Model::current();
  const auto grownRef = qxhost::doc::ArtRef::fromBits(reinterpret_cast<uintptr_t>(grown));
  qxhost::doc::DictRef params = m.newDictionary();
  m.set(params, "ofst", 5.0);
  ASSERT_EQ(qxhost::fx::applyEffect(grownRef, "Adobe Offset Path", params, false), 0);
  const HostArtHandle line = newPath({{120, 20}, {180, 20}}, false, group(source));
  HostPathStyle style{};
  ASSERT_EQ(sAIPathStyle->GetPathStyle(line, &style, nullptr), 0);
  style.fillPaint = 0;
  style.strokePaint = 1;
  style.stroke.color = cmyk(0, 0, 0, 1);
  style.stroke.width = 8;
  style.stroke.cap = 0;
  ASSERT_EQ(sAIPathStyle->SetPathStyle(line, &style), 0);
  HostDictionaryRef docDict = nullptr;
  ASSERT_EQ(sAIDocument->GetDictionary(&docDict), 0);
  ASSERT_EQ(sAIDictionary->SetBooleanEntry(docDict, key("AI10 flattener outline strokes"), 1), 0);
  sAICountedObject->Release(docDict);

  generateSeparations();
  EXPECT_EQ(separationsDocumentState(), 0);
  HostLayerHandle t = nullptr;
  ASSERT_EQ(sHuefinderLayer->GetFirstLayer(&t), 0);
  const auto inside = sublayers(t);
  ASSERT_EQ(inside.size(), 5u);
  const std::array<double, 4> veilInk{0.2, 0.4, 0.6, 0.8};
  for (int d = 0; d < 4; ++d) {
    SCOPED_TRACE(d);
    std::vector<HostArtHandle> rasters, outlines, effects;
    std::vector<HostArtHandle> paths;
    std::function<void(HostArtHandle)> walk = [&](HostArtHandle a) {
      int16_t type = 0;
      sAIArt->GetArtType(a, &type);
      if (type == hostart::kRaster) rasters.push_back(a);
      if (type == hostart::kCompoundPath) outlines.push_back(a);
      if (type == hostart::kPath) paths.push_back(a);
      if (sAIArt->HasActiveStyle(a)) effects.push_back(a);
      if (type != hostart::kCompoundPath)
        for (HostArtHandle c : children(a)) walk(c);
    };
    walk(group(inside[d + 1]));
    EXPECT_TRUE(effects.empty());
    // The veil: one CMYK image with alpha, half covering, holding only this plate's ink.
    ASSERT_EQ(rasters.size(), 1u);
    const auto* image = qxhost::raster::rasterBitmap(
        m, qxhost::doc::ArtRef::fromBits(reinterpret_cast<uintptr_t>(rasters[0])));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width, 40 * 300 / 72 + 1);
    const uint8_t* px = image->pixel(image->width / 2, image->height / 2);
    EXPECT_NEAR(px[0], 128, 1);  // alpha
    for (int c = 0; c < 4; ++c)
      EXPECT_NEAR(px[1 + c], c == d ? std::lround(veilInk[c] * 255) : 0, 1) << c;
    // Strokes as filled outlines in their ink: the line's 8 wide, the effect's ring around
    // the grown square 5 out (both by hand).
    ASSERT_EQ(outlines.size(), 2u);
    std::sort(outlines.begin(), outlines.end(), [&](HostArtHandle x, HostArtHandle y) {
      HostRealRect bx{}, by{};
      sAIArt->GetArtBounds(x, &bx);
      sAIArt->GetArtBounds(y, &by);
      return bx.left < by.left;
    });
    HostRealRect ring{}, stroke{};
    ASSERT_EQ(sAIArt->GetArtBounds(outlines[0], &ring), 0);
    ASSERT_EQ(sAIArt->GetArtBounds(outlines[1], &stroke), 0);
    EXPECT_NEAR(ring.left, 95, 1e-6);
    EXPECT_NEAR(ring.right, 125, 1e-6);
    EXPECT_NEAR(stroke.left, 120, 1e-9);
    EXPECT_NEAR(stroke.right, 180, 1e-9);
    EXPECT_NEAR(stroke.top - stroke.bottom, 8, 1e-9);
    const HostColor ink = fillOf(outlines[1]);
    ASSERT_EQ(ink.kind, colorkind::kFour);
    EXPECT_EQ(ink.c.four.black, d == 3 ? 1 : 0);
    // The effect's output: the square itself and its ring's fill, no live effect left.
    EXPECT_EQ(paths.size(), 2u);
  }
}

// Placed art reaches the plates as its own pixels: every plate holds an image of the file's
// pixels where the source keeps its placed art.
TEST_F(GenerationTest, PlacedArtReachesThePlatesAsItsPixels) {
  sAIPlaced = acquire<HostPlacedSuite>();
  struct Release {
    ~Release() { sAIPlaced = nullptr; }
  } release;
  auto folder = std::make_unique<qxtest::TempFolder>("huefinder-placed");
  const std::filesystem::path file = folder->path() / "tile.png";
  const std::vector<unsigned char> rgba = {255, 0, 0,   255, 0,   255, 0,   255,
                                           0,   0, 255, 255, 255, 255, 255, 255};
  ASSERT_EQ(lodepng::encode(file.string(), rgba, 2, 2), 0u);
  HostLayerHandle source = nullptr;
  ASSERT_EQ(sHuefinderLayer->GetFirstLayer(&source), 0);
  qxhost::doc::Model& m = qxhost::doc::Model::current();
  HostArtHandle placed = nullptr;
  ASSERT_EQ(sAIArt->NewArt(hostart::kPlaced, hostart::kPlaceInsideOnTop, group(source), &placed),
            0);
  ASSERT_EQ(qxhost::raster::setPlacedFile(
                m, qxhost::doc::ArtRef::fromBits(reinterpret_cast<uintptr_t>(placed)), file),
            0);

  generateSeparations();
  folder.reset();
  EXPECT_EQ(separationsDocumentState(), 0);
  HostLayerHandle t = nullptr;
  ASSERT_EQ(sHuefinderLayer->GetFirstLayer(&t), 0);
  const auto inside = sublayers(t);
  ASSERT_EQ(inside.size(), 5u);
  for (int d = 0; d < 4; ++d) {
    SCOPED_TRACE(d);
    std::vector<HostArtHandle> rasters, placements;
    std::function<void(HostArtHandle)> walk = [&](HostArtHandle a) {
      int16_t type = 0;
      sAIArt->GetArtType(a, &type);
      if (type == hostart::kRaster) rasters.push_back(a);
      if (type == hostart::kPlaced) placements.push_back(a);
      for (HostArtHandle c : children(a)) walk(c);
    };
    walk(group(inside[d + 1]));
    EXPECT_TRUE(placements.empty());
    ASSERT_EQ(rasters.size(), 1u);
    const auto* image = qxhost::raster::rasterBitmap(
        m, qxhost::doc::ArtRef::fromBits(reinterpret_cast<uintptr_t>(rasters[0])));
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->width, 2);
    ASSERT_EQ(image->height, 2);
    // The file's pixels, alpha first: red, green, blue, white.
    const uint8_t* last = image->pixel(1, 1);
    EXPECT_EQ(std::vector<uint8_t>(image->pixel(0, 0), image->pixel(0, 0) + 4),
              (std::vector<uint8_t>{255, 255, 0, 0}));
    EXPECT_EQ(std::vector<uint8_t>(last, last + 4), (std::vector<uint8_t>{255, 255, 255, 255}));
  }
}

TEST_F(GenerationTest, TheOffsetPreferenceIsReadSoundly) {
  EXPECT_EQ(sanitisedOffset(NAN), 0);
  EXPECT_EQ(sanitisedOffset(INFINITY), 0);
  EXPECT_EQ(sanitisedOffset(-3), 0);
  EXPECT_EQ(sanitisedOffset(90), 72);
  EXPECT_EQ(sanitisedOffset(12.5), 12.5);
}

}  // namespace
