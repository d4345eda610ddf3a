// Generate Separations over a small CMYK drawing: the tree of the new document, each
// plate's art reduced to its ink (values by hand), what the source keeps, and what never
// reaches the plates (hidden, non-printing and template layers, hidden objects).
#include <gtest/gtest.h>

#include <cmath>

#include "SeparationsFixture.h"
#include "huefinder/preview/OutputPreview.h"
#include "huefinder/separations/Generation.h"

namespace {

using namespace huefinder;

class GenerationTest : public huefindertest::SeparationsTest {
 protected:
  void SetUp() override {
    SeparationsTest::SetUp();
    sHuefinderLimits = acquire<HostLimitsSuite>();
  }
  void TearDown() override {
    sHuefinderLimits = nullptr;
    SeparationsTest::TearDown();
  }
  std::vector<HostLayerHandle> sublayers(HostLayerHandle l) {
    std::vector<HostLayerHandle> out;
    HostLayerHandle c = nullptr;
    for (sHuefinderLayer->GetLayerFirstChild(l, &c); c != nullptr;
         sHuefinderLayer->GetNextLayer(c, &c))
      out.push_back(c);
    return out;
  }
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

TEST_F(GenerationTest, TheOffsetPreferenceIsReadSoundly) {
  EXPECT_EQ(sanitisedOffset(NAN), 0);
  EXPECT_EQ(sanitisedOffset(INFINITY), 0);
  EXPECT_EQ(sanitisedOffset(-3), 0);
  EXPECT_EQ(sanitisedOffset(90), 72);
  EXPECT_EQ(sanitisedOffset(12.5), 12.5);
}

}  // namespace
