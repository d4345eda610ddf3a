// The output previews' colour rules: one ink kept (process or spot), overprinting paint
// highlighted, the rest dimmed towards paper; values worked out by hand.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "HuefinderFixture.h"
#include "huefinder/common/HuefinderRoutines.h"
#include "huefinder/preview/PreviewAdjusters.h"
#include "plugin_base/TextHelpers.h"
#include "products/shared/adjust/AdjustSuites.h"
#include "qxhost/Document.h"
#include "qxhost/PaintStyle.h"
#include "qxhost/RasterRecord.h"
#include "qxhost/Text.h"

namespace {

using huefinder::SIsolateChannelAdjuster;
using huefinder::SOverprintPreviewAdjuster;

// Ink amounts run from 0 (none) to 1 (full). The kind and the union member are set together,
// because the kind is what tells a reader of the colour which member holds the values.
HostColor cmyk(double c, double m, double y, double k) {
  HostColor out{colorkind::kFour, {}};
  out.c.four = {c, m, y, k};
  return out;
}
// Grey counts as an amount of black ink here: 0 is bare paper and 1 is full black, so it runs the
// other way from the RGB values, where 1 is paper.
HostColor grey(double g) {
  HostColor out{colorkind::kGray, {}};
  out.c.gray = g;
  return out;
}
// Light, not ink: 1/1/1 is paper, so dimming raises these values while it lowers CMYK and grey.
HostColor rgb(double r, double g, double b) {
  HostColor out{colorkind::kThree, {}};
  out.c.three = {r, g, b};
  return out;
}
HostColor custom(HostCustomColorHandle c, double tint) {
  HostColor out{colorkind::kCustom, {}};
  out.c.custom = {c, tint};
  return out;
}
void expectCmyk(const HostColor& c, double cy, double m, double y, double k) {
  ASSERT_EQ(c.kind, colorkind::kFour);
  EXPECT_EQ(c.c.four.cyan, cy);
  EXPECT_EQ(c.c.four.magenta, m);
  EXPECT_EQ(c.c.four.yellow, y);
  EXPECT_EQ(c.c.four.black, k);
}

class PreviewAdjustersTest : public huefindertest::HuefinderTest {
 protected:
  // Defines a custom colour as CMYK 0.5/m/0/0.25. The flags decide how the adjusters treat it: a
  // spot ink, a registration colour, or with 0 a global process colour. The check is an EXPECT
  // because ASSERT cannot be used in a function that returns a value; after a failed creation the
  // handle may still be null.
  HostCustomColorHandle newColour(const char16_t* name, uint32_t flags, double m) {
    const HostCustomColor def{hostpaint::kCustomFourColor, flags, {0.5, m, 0, 0.25}};
    HostCustomColorHandle c = nullptr;
    EXPECT_EQ(
        sAICustomColor->NewCustomColor(&def, pluginbase::HostString::fromUTF16(name).get(), &c), 0);
    return c;
  }
};

TEST_F(PreviewAdjustersTest, IsolatingAProcessInkKeepsOnlyItsValue) {
  const HostCustomColorHandle spot = newColour(u"Signal", hostpaint::kSpotColor, 1);
  const HostCustomColorHandle marks = newColour(u"Marks", hostpaint::kRegistrationColor, 1);
  const HostCustomColorHandle house = newColour(u"House", 0, 0.8);
  // Process inks are numbered in CMYK order from 0, so 1 is magenta and 3 is black.
  SIsolateChannelAdjuster magenta(1);
  HostColor c = cmyk(0.2, 0.4, 0.6, 0.8);
  EXPECT_TRUE(magenta.adjustColor(c));
  expectCmyk(c, 0, 0.4, 0, 0);
  // Grey is black ink only, so the magenta plate gets nothing from it. The colour stays of the
  // grey kind with the value 0 and is not turned into CMYK.
  c = grey(0.5);
  EXPECT_TRUE(magenta.adjustColor(c));
  EXPECT_EQ(c.c.gray, 0);
  // RGB has no ink values to pick from, so it is left as it is and the call returns false.
  c = rgb(0.1, 0.2, 0.3);
  EXPECT_FALSE(magenta.adjustColor(c));
  EXPECT_EQ(c.c.three.green, 0.2);
  // The spot prints on its own plate, so the magenta of 1 in its CMYK definition must not leak
  // onto the magenta plate. It becomes white CMYK.
  c = custom(spot, 0);
  EXPECT_TRUE(magenta.adjustColor(c));
  expectCmyk(c, 0, 0, 0, 0);
  // A registration colour prints on every plate, so it has to come through isolation unchanged and
  // still custom.
  c = custom(marks, 0);
  EXPECT_FALSE(magenta.adjustColor(c));
  EXPECT_EQ(c.kind, colorkind::kCustom);
  // A global process colour at tint 0.5 is its process values at half strength, isolated.
  c = custom(house, 0.5);
  // House is defined with magenta 0.8; a tint of 0.5 leaves 0.8 * (1 - 0.5) = 0.4 on the magenta
  // plate, and its cyan and black are dropped.
  EXPECT_TRUE(magenta.adjustColor(c));
  expectCmyk(c, 0, 0.4, 0, 0);

  // The counterpart of the grey case above: on the black plate the value is already what the plate
  // needs, so nothing changes and the result is false.
  SIsolateChannelAdjuster black(3);
  c = grey(0.5);
  EXPECT_FALSE(black.adjustColor(c));
  EXPECT_EQ(c.c.gray, 0.5);
}

TEST_F(PreviewAdjustersTest, AnEmptyOverprintingPaintBecomesNoneAndASpotInkKeepsItsColour) {
  SIsolateChannelAdjuster cyan(0);
  HostColor c = cmyk(0, 0.4, 0, 0);
  // With no cyan left, an overprinting paint would neither print nor clear what lies below it,
  // which is the same as having no paint. Hence the kind becomes none and not CMYK 0/0/0/0.
  HostBool overprint = 1;
  EXPECT_TRUE(cyan.adjustPaintColor(c, &overprint));
  EXPECT_EQ(c.kind, colorkind::kNone);
  // The colour is built again because the call above has overwritten it.
  c = cmyk(0, 0.4, 0, 0);
  overprint = 0;  // still knocks out: white, not none
  EXPECT_TRUE(cyan.adjustPaintColor(c, &overprint));
  expectCmyk(c, 0, 0, 0, 0);

  const HostCustomColorHandle a = newColour(u"A", hostpaint::kSpotColor, 1);
  const HostCustomColorHandle b = newColour(u"B", hostpaint::kSpotColor, 0.5);
  // The order of these two calls fixes the plate numbers: spot entry i is addressed as -(i + 1),
  // so A is -1 and B is -2. This holds only if the list is empty when the test starts.
  huefinder::addUniqueToList(a);
  huefinder::addUniqueToList(b);
  SIsolateChannelAdjuster second(-2);  // entry 1 of the spot inks: B
  // The plate's own spot colour stays custom, with its handle, and is not converted to its CMYK
  // definition.
  c = custom(b, 0.3);
  EXPECT_FALSE(second.adjustColor(c));
  EXPECT_EQ(c.c.custom.color, b);
  c = custom(a, 0.3);
  EXPECT_TRUE(second.adjustColor(c));
  expectCmyk(c, 0, 0, 0, 0);
  // A spot plate carries no process ink, so all four values go, black included.
  c = cmyk(0.2, 0.4, 0.6, 0.8);
  EXPECT_TRUE(second.adjustColor(c));
  expectCmyk(c, 0, 0, 0, 0);
}

TEST_F(PreviewAdjustersTest, NoInkIsPaperForEveryKind) {
  const HostCustomColorHandle spot = newColour(u"Signal", hostpaint::kSpotColor, 1);
  HostGradientHandle ramp = nullptr;
  // The colour below holds only the handle of this gradient, which is why a later change to its
  // stops shows through it without building it again.
  ASSERT_EQ(sAIGradient->NewGradient(&ramp), 0);  // white to black
  HostColor gradient{colorkind::kGradient, {}};
  gradient.c.gradient.gradient = ramp;
  struct Case {
    HostColor color;
    bool none;
  };
  // Each kind has its own value for paper: 0 for grey and CMYK, 1 in all three channels for RGB,
  // tint 1 for a spot. The near misses (0.01, 0.99, 0.9) make sure there is no tolerance that
  // swallows faint ink. A pattern counts as ink, and so does the gradient, because of its black
  // end.
  const Case cases[] = {{grey(0), true},
                        {grey(0.01), false},
                        {cmyk(0, 0, 0, 0), true},
                        {cmyk(0, 0, 0.1, 0), false},
                        {rgb(1, 1, 1), true},
                        {rgb(1, 0.99, 1), false},
                        {custom(spot, 1), true},
                        {custom(spot, 0.9), false},
                        {{colorkind::kNone, {}}, true},
                        {{colorkind::kPattern, {}}, false},
                        {gradient, false}};
  for (const Case& c : cases) EXPECT_EQ(huefinder::isNoInk(c.color), c.none) << c.color.kind;
  // A gradient of white stops puts no ink down.
  HostGradientStop stop{};
  // Stop 1 is the black end. The stop is read before it is written so that only its colour changes
  // and its other fields stay as the host set them.
  ASSERT_EQ(sAIGradient->GetNthGradientStop(ramp, 1, &stop), 0);
  stop.color = rgb(1, 1, 1);
  ASSERT_EQ(sAIGradient->SetNthGradientStop(ramp, 1, &stop), 0);
  EXPECT_TRUE(huefinder::isNoInk(gradient));
}

TEST_F(PreviewAdjustersTest, DimmingMovesEveryKindTowardsPaperByTheFactor) {
  const HostCustomColorHandle spot = newColour(u"Signal", hostpaint::kSpotColor, 1);
  SOverprintPreviewAdjuster preview;
  // The arguments are the highlight, the highlight for white paint, and the factor. The calls
  // below pass no overprint flag, so only the factor matters in this test.
  preview.setup(cmyk(0, 1, 0.5, 0), cmyk(0.25, 0, 0, 0), 0.5);
  // For RGB the distance from paper is scaled: 1 - (1 - v) * 0.5 takes 0.2 to 0.6 and 0.4 to 0.7,
  // and leaves 1 at 1. These sums can round, hence the DOUBLE_EQ checks.
  HostColor c = rgb(0.2, 0.4, 1.0);
  EXPECT_TRUE(preview.adjustColor(c));
  EXPECT_DOUBLE_EQ(c.c.three.red, 0.6);
  EXPECT_DOUBLE_EQ(c.c.three.green, 0.7);
  EXPECT_DOUBLE_EQ(c.c.three.blue, 1.0);
  // The tint follows the same rule as an RGB channel, since 1 is paper there too: full strength,
  // tint 0, becomes 1 - (1 - 0) * 0.5 = 0.5.
  c = custom(spot, 0);
  EXPECT_TRUE(preview.adjustColor(c));
  EXPECT_EQ(c.c.custom.tint, 0.5);
  // Grey and CMYK are ink amounts and are simply multiplied by the factor, so black at 1 comes out
  // as 0.5.
  c = grey(0.8);
  EXPECT_TRUE(preview.adjustColor(c));
  EXPECT_DOUBLE_EQ(c.c.gray, 0.4);
  c = cmyk(0.2, 0.4, 0.6, 1);
  EXPECT_TRUE(preview.adjustColor(c));
  expectCmyk(c, 0.1, 0.2, 0.3, 0.5);

  // A gradient is dimmed in a copy; the document's gradient stays.
  HostGradientHandle ramp = nullptr;
  ASSERT_EQ(sAIGradient->NewGradient(&ramp), 0);
  HostColor g{colorkind::kGradient, {}};
  g.c.gradient.gradient = ramp;
  EXPECT_TRUE(preview.adjustColor(g));
  // A different handle shows that the colour was pointed at a new gradient. Other art may share
  // the original, so changing its stops in place would alter paint that was not being adjusted.
  ASSERT_NE(g.c.gradient.gradient, ramp);
  HostGradientStop end{}, was{};
  ASSERT_EQ(sAIGradient->GetNthGradientStop(g.c.gradient.gradient, 1, &end), 0);
  ASSERT_EQ(sAIGradient->GetNthGradientStop(ramp, 1, &was), 0);
  // The expected value is worked out from the untouched original's own end stop: a red of 0 there
  // must read 0.5 in the copy. Reading the red channel relies on the stops being RGB.
  EXPECT_DOUBLE_EQ(end.color.c.three.red, 1 - (1 - was.color.c.three.red) * 0.5);
}

TEST_F(PreviewAdjustersTest, OverprintingPaintTakesTheHighlightWithItsOverprintOff) {
  SOverprintPreviewAdjuster preview;
  // The black of 1.5 is out of range on purpose, to show that values are clamped to 1 before they
  // are kept or turned into bytes.
  preview.setup(cmyk(0, 1, 0.5, 1.5), cmyk(0.25, 0, 0, 0), 0.5);
  expectCmyk(preview.highlight(), 0, 1, 0.5, 1);  // clamped
  // Bytes are cut, not rounded: 0.5 * 255 = 127.5 gives 127, and 0.25 * 255 = 63.75 gives 63.
  EXPECT_EQ(preview.highlightBytes(), (std::array<uint8_t, 4>{0, 255, 127, 255}));
  EXPECT_EQ(preview.whiteHighlightBytes(), (std::array<uint8_t, 4>{63, 0, 0, 0}));
  // D = 128: entry i is i / 2 rounded down, mirrored from 511.
  EXPECT_EQ(preview.dimTable()[0], 0);
  EXPECT_EQ(preview.dimTable()[255], 127);
  EXPECT_EQ(preview.dimTable()[256], 128);
  EXPECT_EQ(preview.dimTable()[511], 255);
  EXPECT_EQ(preview.dimTable()[100], 50);

  HostColor c = rgb(0.2, 0.3, 0.4);
  // The flag goes both ways: it tells the adjuster that the paint overprints, and comes back 0 so
  // that the highlight covers what lies below it. It therefore has to be set again before each
  // further call.
  HostBool overprint = 1;
  EXPECT_TRUE(preview.adjustPaintColor(c, &overprint));
  EXPECT_EQ(overprint, 0);
  expectCmyk(c, 0, 1, 0.5, 1);
  EXPECT_FALSE(preview.overprintSeen);
  // White that overprints would be invisible in the ordinary highlight's logic of inked paint, so
  // it takes the second colour given to setup.
  c = cmyk(0, 0, 0, 0);  // white paint that overprints
  overprint = 1;
  EXPECT_TRUE(preview.adjustPaintColor(c, &overprint));
  expectCmyk(c, 0.25, 0, 0, 0);

  // A highlight given as RGB is not taken: overprinting paint becomes CMYK 0/0/0/0.
  SOverprintPreviewAdjuster rgbGiven;
  // Only CMYK highlights are accepted. The factor of 1 means no dimming, which lets the last check
  // below look for an exact, unchanged grey.
  rgbGiven.setup(rgb(1, 0, 0), rgb(0, 1, 0), 1);
  c = grey(0.5);
  overprint = 1;
  EXPECT_TRUE(rgbGiven.adjustPaintColor(c, &overprint));
  expectCmyk(c, 0, 0, 0, 0);
  // Without overprint at factor 1 the colour keeps its values.
  c = grey(0.5);
  overprint = 0;
  rgbGiven.adjustPaintColor(c, &overprint);
  EXPECT_EQ(c.c.gray, 0.5);
}

// A path on top of `parent` painted with `fill` (overprinting or not) and no stroke.
HostArtHandle paintedPath(HostArtHandle parent, const HostColor& fill, bool overprint) {
  HostArtHandle path = nullptr;
  EXPECT_EQ(sAIArt->NewArt(hostart::kPath, hostart::kPlaceInsideOnTop, parent, &path), 0);
  // The style is read before it is written, so that the fields not set here keep the values the
  // host gave the new path.
  HostPathStyle style{};
  EXPECT_EQ(sAIPathStyle->GetPathStyle(path, &style, nullptr), 0);
  style.fillPaint = 1;
  style.strokePaint = 0;
  style.fill.color = fill;
  style.fill.overprint = overprint ? 1 : 0;
  EXPECT_EQ(sAIPathStyle->SetPathStyle(path, &style), 0);
  return path;
}

// Returns a copy of the style at the time of the call; read it again after each adjustment to see
// the new paint.
HostPathStyle styleOf(HostArtHandle path) {
  HostPathStyle style{};
  EXPECT_EQ(sAIPathStyle->GetPathStyle(path, &style, nullptr), 0);
  return style;
}

TEST_F(PreviewAdjustersTest, TheOverprintPreviewLeavesHiddenLayersAndArtAsTheyAre) {
  const HostLayerSuite* layers = huefinder::sHuefinderLayer;
  HostLayerHandle shown = nullptr, hiddenLayer = nullptr;
  ASSERT_EQ(layers->GetFirstLayer(&shown), 0);
  ASSERT_EQ(layers->AddLayer(shown, hostart::kPlaceBelow, &hiddenLayer), 0);
  HostArtHandle shownTop = nullptr, hiddenTop = nullptr;
  ASSERT_EQ(sAIArt->GetFirstArtOfLayer(shown, &shownTop), 0);
  ASSERT_EQ(sAIArt->GetFirstArtOfLayer(hiddenLayer, &hiddenTop), 0);
  HostArtHandle group = nullptr;
  // The overprinting path goes into a group while the others lie directly on the layer, so the
  // walk has to descend into groups to reach it.
  ASSERT_EQ(sAIArt->NewArt(hostart::kGroup, hostart::kPlaceInsideOnTop, shownTop, &group), 0);
  const HostArtHandle over = paintedPath(group, grey(0.5), true);
  const HostArtHandle plain = paintedPath(shownTop, cmyk(0.2, 0.4, 0.6, 0.8), false);
  // This path and the one on the hidden layer have grey 0.5 without overprint. If the preview did
  // reach them they would be dimmed to 0.25, so an unchanged 0.5 proves they were skipped.
  const HostArtHandle hiddenArt = paintedPath(shownTop, grey(0.5), false);
  // The first constant says which attribute to change, the second gives its new value; passing the
  // same bit twice turns it on.
  ASSERT_EQ(sAIArt->SetArtUserAttr(hiddenArt, hostart::kHidden, hostart::kHidden), 0);
  const HostArtHandle onHiddenLayer = paintedPath(hiddenTop, grey(0.5), false);
  ASSERT_EQ(layers->SetLayerVisible(hiddenLayer, 0), 0);

  // No art is passed: the preview walks the document's layers itself, which is what lets it skip a
  // hidden one.
  EXPECT_TRUE(huefinder::applyOverprintPreview(cmyk(0, 1, 0, 0), cmyk(0, 0, 1, 0), 0.5));
  const HostPathStyle o = styleOf(over);
  expectCmyk(o.fill.color, 0, 1, 0, 0);
  EXPECT_EQ(o.fill.overprint, 0);
  // The path without overprint is dimmed by 0.5 and keeps its kind; only the overprinting one
  // takes the highlight.
  expectCmyk(styleOf(plain).fill.color, 0.1, 0.2, 0.3, 0.4);
  for (HostArtHandle untouched : {hiddenArt, onHiddenLayer}) {
    const HostPathStyle u = styleOf(untouched);
    ASSERT_EQ(u.fill.color.kind, colorkind::kGray);
    EXPECT_EQ(u.fill.color.c.gray, 0.5);
  }
  // Isolating cyan over the same art: the magenta highlight overprints no more, so it
  // knocks out as white; the CMYK fill keeps its cyan.
  SIsolateChannelAdjuster cyan(0);
  // The order of the two passes matters. The preview has already cleared the overprint flag, so
  // the magenta highlight now becomes white; with the flag still on, it would have become no
  // paint. The second path's cyan is 0.1 because it was halved from 0.2 before.
  EXPECT_TRUE(huefinder::adjustArtPaint(cyan, shownTop));
  expectCmyk(styleOf(over).fill.color, 0, 0, 0, 0);
  expectCmyk(styleOf(plain).fill.color, 0.1, 0, 0, 0);
}

TEST_F(PreviewAdjustersTest, MeshVerticesGoThroughTheAdjusters) {
  HostArtHandle mesh = nullptr;
  ASSERT_EQ(sAIArt->NewArt(11, hostart::kPlaceAboveAll, nullptr, &mesh), 0);
  const HostRealRect area{0, 40, 40, 0};
  const HostColor start = cmyk(0.2, 0.4, 0.6, 0.8);
  // The mesh is 2 by 1 cells, so it has one more row and column of vertices than cells: 3 x 2. All
  // of them start from the same colour, so a single expected value serves for each vertex.
  ASSERT_EQ(sAIMesh->InitCartesian(mesh, 2, 1, &area, &start), 0);
  SIsolateChannelAdjuster yellow(2);
  EXPECT_TRUE(yellow.adjustMesh(mesh));
  SOverprintPreviewAdjuster preview;
  // Both highlights are magenta, so a vertex wrongly treated as overprinting would show up as
  // magenta in the checks below.
  preview.setup(cmyk(0, 1, 0, 0), cmyk(0, 1, 0, 0), 0.5);
  EXPECT_TRUE(preview.adjustMesh(mesh));
  // The vertices are counted because an iterator that ended at once would skip every check in the
  // loop and let the test pass.
  int count = 0;
  HostMeshIterator it = nullptr;
  ASSERT_EQ(sAIMesh->NewVertexIterator(mesh, &it), 0);
  for (; !sAIMesh->AtEnd(it); sAIMesh->Next(it), ++count) {
    HostMeshVertex v = nullptr;
    HostColor c{};
    ASSERT_EQ(sAIMesh->GetIteratorVertex(it, &v), 0);
    ASSERT_EQ(sAIMeshVertex->GetColor(v, &c), 0);
    expectCmyk(c, 0, 0, 0.3, 0);  // yellow kept, then halved
  }
  // The iterator belongs to the caller and has to be given back once the walk is over.
  sAIMesh->ReleaseIterator(it);
  EXPECT_EQ(count, 6);  // 3 x 2 vertices
}

// Text on a plate: every character's fill and stroke keep only the plate's ink.
TEST_F(PreviewAdjustersTest, IsolatingAnInkReachesTextCharacters) {
  // The text path of the adjusters works through these global suite pointers, so they are set
  // before adjustArtPaint is called and put back to null at the end of the test.
  sAdjustTextFrame = qxartkit::sAITextFrame;
  sAdjustTextRange = huefinder::sHuefinderTextRange;
  sAdjustTextRuns = huefinder::sHuefinderTextRuns;
  sAdjustCharFeatures = huefinder::sHuefinderCharFeatures;
  sAdjustTextPaint = huefinder::sHuefinderTextPaint;
  sAdjustApplicationPaint = huefinder::sHuefinderApplicationPaint;
  using namespace qxhost::doc;
  // The text is written and read back through the document model, while the adjuster works on it
  // through art handles; both refer to the same current document.
  Model& m = Model::current();
  const DocRef d = m.currentDocument();
  ArtRef frame;
  ASSERT_EQ(qxhost::text::newPointText(m, PaintOrder::AboveAll, {}, 0, {20, 50}, frame), 0);
  auto paint = [&](const HostColor& c) {
    Paint p;
    EXPECT_EQ(qxhost::paint::paintOf(d, c, true, p), 0);
    return p;
  };
  qxhost::text::Story s;
  s.chars = U"ab";
  // One entry per character. The first gets a fill only, the second a fill and a stroke of
  // different colours, so paint carried over from one character or one slot to another would be
  // noticed.
  s.features.resize(2);
  s.features[0].fill = paint(cmyk(0.2, 0.4, 0.6, 0.8));
  s.features[1].fill = paint(cmyk(0.1, 0.5, 0, 0));
  s.features[1].strokeOn = true;
  s.features[1].stroke = paint(cmyk(0.3, 0.7, 0, 0.2));
  ASSERT_EQ(qxhost::text::setStory(m, frame, s), 0);

  SIsolateChannelAdjuster magenta(1);
  HostArtHandle handle = nullptr;
  HostArtHandle top = nullptr;
  HostLayerHandle layer = nullptr;
  ASSERT_EQ(huefinder::sHuefinderLayer->GetFirstLayer(&layer), 0);
  ASSERT_EQ(sAIArt->GetFirstArtOfLayer(layer, &top), 0);
  // The frame was placed above everything, so it is the first child of the first layer's art. The
  // type is checked before adjusting, so that a different piece of art there fails the test early.
  ASSERT_EQ(sAIArt->GetArtFirstChild(top, &handle), 0);
  int16_t type = 0;
  ASSERT_EQ(sAIArt->GetArtType(handle, &type), 0);
  ASSERT_EQ(type, 12);
  EXPECT_TRUE(huefinder::adjustArtPaint(magenta, handle));
  qxhost::text::Story now;
  ASSERT_EQ(qxhost::text::story(m, frame, now), 0);
  ASSERT_EQ(now.features.size(), 2u);
  // Each result is the magenta its own paint started with: 0.4 and 0.5 for the fills, 0.7 for the
  // stroke. The stroke must also still be switched on.
  expectCmyk(qxhost::paint::colorOf(d, now.features[0].fill, {}), 0, 0.4, 0, 0);
  expectCmyk(qxhost::paint::colorOf(d, now.features[1].fill, {}), 0, 0.5, 0, 0);
  expectCmyk(qxhost::paint::colorOf(d, now.features[1].stroke, {}), 0, 0.7, 0, 0);
  EXPECT_TRUE(now.features[1].strokeOn);
  sAdjustTextFrame = nullptr;
  sAdjustTextRange = nullptr;
  sAdjustTextRuns = nullptr;
  sAdjustCharFeatures = nullptr;
  sAdjustTextPaint = nullptr;
  sAdjustApplicationPaint = nullptr;
}

// An N-channel image (magenta and a spot, with alpha) is split by ink: the plate of an ink
// in it keeps that ink's image alone, with the source's bytes (set by hand); a plate of
// neither keeps the last ink's image emptied, in its own process ink, still knocking out.
TEST_F(PreviewAdjustersTest, InkImagesAreSplitAndKeptByTheirInk) {
  huefinder::sHuefinderColorSpace = acquire<HostColorSpaceSuite>();
  // An ASSERT that fails returns from the test at once. The destructor runs on that way out too,
  // so the global suite pointer does not stay set for later tests.
  struct Release {
    ~Release() { huefinder::sHuefinderColorSpace = nullptr; }
  } release;
  const HostCustomColorHandle sky = newColour(u"Sky", hostpaint::kSpotColor, 0.5);
  huefinder::addUniqueToList(sky);
  // Each result pixel is an alpha byte followed by one ink byte. The source pixels are alpha 255,
  // magenta 10, Sky 20 and alpha 128, magenta 30, Sky 40, so the magenta plate takes 10 and 30,
  // Sky's plate 20 and 40, and the cyan plate zeros under the same alpha.
  struct Case {
    int32_t ink;
    const char16_t* kept;
    std::array<uint8_t, 4> bytes;
  } cases[] = {{1, u"Magenta", {255, 10, 128, 30}},
               {-1, u"Sky", {255, 20, 128, 40}},
               {0, u"Cyan", {255, 0, 128, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ink);
    HostArtHandle group = nullptr;
    ASSERT_EQ(sAIArt->NewArt(hostart::kGroup, hostart::kPlaceAboveAll, nullptr, &group), 0);
    HostArtHandle image = nullptr;
    ASSERT_EQ(sAIArt->NewArt(hostart::kRaster, hostart::kPlaceInsideOnTop, group, &image), 0);
    // 24 bits per pixel are one byte of alpha and one for each of the two inks; two pixels make
    // the 6 bytes of a row.
    const HostRasterRecord info{0, {0, 0, 2, 1}, 6, hostraster::kNChannel | hostraster::kAlpha, 24,
                                -1};
    ASSERT_EQ(sAIRaster->SetRasterInfo(image, &info), 0);
    // A process ink is named by its colour space and its index in it, 1 for magenta. A spot ink
    // has the index -1 and gives its custom colour instead. Their order here is the order of the
    // ink bytes after the alpha.
    const HostColorant inks[] = {{hostraster::kCMYK, 1, nullptr}, {0, -1, sky}};
    HostColorSpaceRef space = nullptr;
    ASSERT_EQ(huefinder::sHuefinderColorSpace->NewNChannelSpace(inks, 2, 1, &space), 0);
    ASSERT_EQ(sAIRaster->SetRasterColorSpace(image, space), 0);
    uint8_t bytes[6] = {255, 10, 20, 128, 30, 40};
    HostSlice all{0, 0, 1, 2, 0, 3};
    HostTile tile{bytes, all, 6, 3, {0, 1, 2, 3, 4, 5, 6, 7}};
    ASSERT_EQ(sAIRaster->SetRasterTile(image, &all, &tile, &all), 0);

    SIsolateChannelAdjuster isolate(c.ink);
    huefinder::adjustArtPaint(isolate, group);
    // The split can replace the image by new art, so the old handle is not used again; the result
    // is looked up as the group's child. Its lack of a sibling shows that the other ink's image
    // was not left behind.
    HostArtHandle only = nullptr, next = nullptr;
    ASSERT_EQ(sAIArt->GetArtFirstChild(group, &only), 0);
    ASSERT_NE(only, nullptr);
    sAIArt->GetArtSibling(only, &next);
    EXPECT_EQ(next, nullptr);
    // The bitmap is read from the model and not through the raster suite, because the ink names
    // are checked as well as the bytes.
    const auto* b = qxhost::raster::rasterBitmap(
        qxhost::doc::Model::current(),
        qxhost::doc::ArtRef::fromBits(reinterpret_cast<uintptr_t>(only)));
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(b->inks.size(), 1u);
    EXPECT_EQ(b->inks[0].name, c.kept);
    ASSERT_EQ(b->bytes.size(), 4u);
    for (size_t k = 0; k < 4; ++k) EXPECT_EQ(b->bytes[k], c.bytes[k]) << k;
    sAIArt->DisposeArt(group);
  }
}

// A CMYK image (magenta ink only, set by hand) on the cyan plate: emptied and kept when it
// knocks out, deleted when it overprints (it would put no ink there); on the magenta plate
// kept with its magenta either way.
TEST_F(PreviewAdjustersTest, OverprintingImagesWithoutThePlatesInkGo) {
  // The overprint flag matters only when the plate's ink is not in the image: the first two cases
  // differ in nothing else, and one image stays while the other goes.
  struct Case {
    int32_t ink;
    bool overprint, kept;
    uint8_t magenta;
  } cases[] = {{0, false, true, 0}, {0, true, false, 0}, {1, true, true, 200}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.ink) + (c.overprint ? " overprinting" : ""));
    HostArtHandle group = nullptr;
    ASSERT_EQ(sAIArt->NewArt(hostart::kGroup, hostart::kPlaceAboveAll, nullptr, &group), 0);
    HostArtHandle image = nullptr;
    ASSERT_EQ(sAIArt->NewArt(hostart::kRaster, hostart::kPlaceInsideOnTop, group, &image), 0);
    const HostRasterRecord info{0, {0, 0, 1, 1}, 4, hostraster::kCMYK, 32, -1};
    ASSERT_EQ(sAIRaster->SetRasterInfo(image, &info), 0);
    uint8_t bytes[4] = {0, 200, 0, 0};
    HostSlice all{0, 0, 1, 1, 0, 4};
    HostTile tile{bytes, all, 4, 4, {0, 1, 2, 3, 4, 5, 6, 7}};
    ASSERT_EQ(sAIRaster->SetRasterTile(image, &all, &tile, &all), 0);
    ASSERT_EQ(sAIRaster->SetOverprint(image, c.overprint ? 1 : 0), 0);
    SIsolateChannelAdjuster isolate(c.ink);
    huefinder::adjustArtPaint(isolate, group);
    // Starts as null so that an emptied group is seen as "no image"; that is how a deleted image
    // shows here.
    HostArtHandle first = nullptr;
    sAIArt->GetArtFirstChild(group, &first);
    ASSERT_EQ(first != nullptr, c.kept);
    if (c.kept) {
      // The buffer starts with 9s, so a read that wrote nothing cannot pass for an image emptied
      // to 0.
      uint8_t out[4] = {9, 9, 9, 9};
      HostTile back{out, all, 4, 4, {0, 1, 2, 3, 4, 5, 6, 7}};
      ASSERT_EQ(sAIRaster->GetRasterTile(first, &all, &back, &all), 0);
      EXPECT_EQ(out[1], c.magenta);
      EXPECT_EQ(out[0], 0);
    }
    sAIArt->DisposeArt(group);
  }
}

// Separation images (one named ink) by the plate: a custom colour named "Green" prints as
// magenta, so its image stays only on the magenta plate; on the others it is emptied into
// that plate's process ink (still knocking out), or deleted when it overprints.
TEST_F(PreviewAdjustersTest, ASeparationImageStaysOnlyOnThePlateItsInkNames) {
  huefinder::sHuefinderColorSpace = acquire<HostColorSpaceSuite>();
  struct Release {
    ~Release() { huefinder::sHuefinderColorSpace = nullptr; }
  } release;
  const HostCustomColorHandle green = newColour(u"Green", hostpaint::kSpotColor, 1);
  const HostCustomColorHandle sky = newColour(u"Sky", hostpaint::kSpotColor, 0.5);
  huefinder::addUniqueToList(sky);
  // ink0 is the first pixel's ink byte, 200 where the image keeps its ink and 0 where it is
  // emptied. A spot plate has no process ink of its own to hold the emptied image, so on plate -1
  // it ends up in black. The image's ink is called Green even on the magenta plate, where it keeps
  // that name.
  struct Case {
    int32_t ink;
    bool overprint, kept;
    const char16_t* name;
    uint8_t ink0;
  } cases[] = {{1, false, true, u"Green", 200}, {1, true, true, u"Green", 200},
               {0, false, true, u"Cyan", 0},    {2, false, true, u"Yellow", 0},
               {-1, false, true, u"Black", 0},  {0, true, false, nullptr, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.ink) + (c.overprint ? " overprinting" : ""));
    HostArtHandle group = nullptr, image = nullptr;
    ASSERT_EQ(sAIArt->NewArt(hostart::kGroup, hostart::kPlaceAboveAll, nullptr, &group), 0);
    ASSERT_EQ(sAIArt->NewArt(hostart::kRaster, hostart::kPlaceInsideOnTop, group, &image), 0);
    const HostRasterRecord info{
        0, {0, 0, 2, 1}, 4, hostraster::kSeparation | hostraster::kAlpha, 16, -1};
    ASSERT_EQ(sAIRaster->SetRasterInfo(image, &info), 0);
    const HostColorant ink{0, -1, green};
    HostColorSpaceRef space = nullptr;
    ASSERT_EQ(huefinder::sHuefinderColorSpace->NewNChannelSpace(&ink, 1, 1, &space), 0);
    ASSERT_EQ(sAIRaster->SetRasterColorSpace(image, space), 0);
    uint8_t bytes[4] = {255, 200, 128, 100};
    HostSlice all{0, 0, 1, 2, 0, 2};
    HostTile tile{bytes, all, 4, 2, {0, 1, 2, 3, 4, 5, 6, 7}};
    ASSERT_EQ(sAIRaster->SetRasterTile(image, &all, &tile, &all), 0);
    ASSERT_EQ(sAIRaster->SetOverprint(image, c.overprint ? 1 : 0), 0);

    SIsolateChannelAdjuster isolate(c.ink);
    huefinder::adjustArtPaint(isolate, group);
    HostArtHandle first = nullptr;
    sAIArt->GetArtFirstChild(group, &first);
    ASSERT_EQ(first != nullptr, c.kept);
    if (c.kept) {
      HostRasterRecord now{};
      ASSERT_EQ(sAIRaster->GetRasterInfo(first, &now), 0);
      // Emptying changes the ink's name and bytes but not the form of the image: it stays a
      // separation with alpha.
      EXPECT_EQ(now.colorSpace, hostraster::kSeparation | hostraster::kAlpha);
      const auto* b = qxhost::raster::rasterBitmap(
          qxhost::doc::Model::current(),
          qxhost::doc::ArtRef::fromBits(reinterpret_cast<uintptr_t>(first)));
      ASSERT_NE(b, nullptr);
      ASSERT_EQ(b->inks.size(), 1u);
      EXPECT_EQ(b->inks[0].name, c.name);
      // The alpha bytes 255 and 128 must survive in both outcomes, since they decide where the
      // image knocks out. The second pixel's ink is 100 if the image was kept and 0 if emptied.
      EXPECT_EQ(b->bytes,
                (std::vector<uint8_t>{255, c.ink0, 128, static_cast<uint8_t>(c.ink0 ? 100 : 0)}));
    }
    sAIArt->DisposeArt(group);
  }
}

// Every process name a separation image's ink may carry, on every process plate: "Cyan" and
// "Red" stay on the cyan plate, "Magenta" and "Green" on magenta, "Yellow" and "Blue" on
// yellow, "Black" and "Gray" on black; on the other plates the image is emptied.
TEST_F(PreviewAdjustersTest, EveryProcessNameOfASeparationImageStaysOnItsOwnPlate) {
  huefinder::sHuefinderColorSpace = acquire<HostColorSpaceSuite>();
  struct Release {
    ~Release() { huefinder::sHuefinderColorSpace = nullptr; }
  } release;
  // Besides the four inks, the names of their complements count: red belongs to cyan, green to
  // magenta, blue to yellow, and gray goes with black.
  const struct {
    const char16_t* name;
    int32_t plate;
  } names[] = {{u"Cyan", 0},   {u"Red", 0},  {u"Magenta", 1}, {u"Green", 1},
               {u"Yellow", 2}, {u"Blue", 2}, {u"Black", 3},   {u"Gray", 3}};
  for (const auto& n : names) {
    const HostCustomColorHandle named = newColour(n.name, hostpaint::kSpotColor, 1);
    // Each name is tried on all four plates, so a name must match its own plate and also fail to
    // match the other three.
    for (int32_t ink = 0; ink < 4; ++ink) {
      SCOPED_TRACE(std::string(n.name, n.name + std::char_traits<char16_t>::length(n.name)) +
                   " on plate " + std::to_string(ink));
      HostArtHandle group = nullptr, image = nullptr;
      ASSERT_EQ(sAIArt->NewArt(hostart::kGroup, hostart::kPlaceAboveAll, nullptr, &group), 0);
      ASSERT_EQ(sAIArt->NewArt(hostart::kRaster, hostart::kPlaceInsideOnTop, group, &image), 0);
      // Without alpha a pixel is a single ink byte, so the two pixels are checked as two plain
      // bytes below.
      const HostRasterRecord info{0, {0, 0, 2, 1}, 2, hostraster::kSeparation, 8, -1};
      ASSERT_EQ(sAIRaster->SetRasterInfo(image, &info), 0);
      const HostColorant colorant{0, -1, named};
      HostColorSpaceRef space = nullptr;
      ASSERT_EQ(huefinder::sHuefinderColorSpace->NewNChannelSpace(&colorant, 1, 0, &space), 0);
      ASSERT_EQ(sAIRaster->SetRasterColorSpace(image, space), 0);
      uint8_t bytes[2] = {200, 90};
      HostSlice all{0, 0, 1, 2, 0, 1};
      HostTile tile{bytes, all, 2, 1, {0, 1, 2, 3, 4, 5, 6, 7}};
      ASSERT_EQ(sAIRaster->SetRasterTile(image, &all, &tile, &all), 0);
      SIsolateChannelAdjuster isolate(ink);
      huefinder::adjustArtPaint(isolate, group);
      HostArtHandle first = nullptr;
      sAIArt->GetArtFirstChild(group, &first);
      ASSERT_NE(first, nullptr);
      const auto* b = qxhost::raster::rasterBitmap(
          qxhost::doc::Model::current(),
          qxhost::doc::ArtRef::fromBits(reinterpret_cast<uintptr_t>(first)));
      ASSERT_NE(b, nullptr);
      const bool stays = ink == n.plate;
      EXPECT_EQ(b->bytes, stays ? (std::vector<uint8_t>{200, 90}) : (std::vector<uint8_t>{0, 0}));
      sAIArt->DisposeArt(group);
    }
  }
}

// One-bit images off the black plate: without the mask flag every bit ends as paper (all
// clear, or all set when the bits read inverted); an overprinting one goes; black keeps it.
// With the mask flag and a fill the fill takes the plate's ink (none left and overprinting:
// the image goes); a mask without a fill becomes a grey copy with the mask as alpha and
// paper as grey.
TEST_F(PreviewAdjustersTest, OneBitImagesBecomePaperOrTakeThePlatesInk) {
  // The fill column matters for masks, which are painted with the fill colour: their bits only say
  // where the paint goes. That is why the mask with a fill expects its bits untouched while the
  // fill itself changes.
  struct Case {
    const char* what;
    uint16_t flags;
    int32_t ink;
    bool overprint, fill;
    int expectBits;  // 0x00 / 0xFF the whole image, -1 untouched, -2 gone, -3 grey copy
  } cases[] = {{"plain", 0, 0, false, false, 0x00},
               {"inverted", 0x4, 1, false, false, 0xFF},
               {"overprinting", 0, 2, true, false, -2},
               {"on black", 0, 3, false, false, -1},
               {"mask with fill", 0x2, 0, false, true, -1},
               {"mask, fill without ink, overprinting", 0x2, 2, true, true, -2},
               {"mask without fill", 0x2, 1, false, false, -3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HostArtHandle group = nullptr, image = nullptr;
    ASSERT_EQ(sAIArt->NewArt(hostart::kGroup, hostart::kPlaceAboveAll, nullptr, &group), 0);
    ASSERT_EQ(sAIArt->NewArt(hostart::kRaster, hostart::kPlaceInsideOnTop, group, &image), 0);
    const HostRasterRecord info{c.flags, {0, 0, 10, 2}, 2, hostraster::kGrey, 1, -1};
    ASSERT_EQ(sAIRaster->SetRasterInfo(image, &info), 0);
    // Ten pixels need two bytes per row, with the leftmost pixel in the highest bit. In the first
    // row 0x40 holds pixels 8 and 9: 8 is clear and 9 is set.
    uint8_t bits[4] = {0xA5, 0x40, 0x0F, 0xC0};  // rows of 10 pixels in two bytes
    HostSlice all{0, 0, 2, 10, 0, 1};
    HostTile tile{bits, all, 2, 1, {0, 0, 0, 0, 0, 0, 0, 0}};
    ASSERT_EQ(sAIRaster->SetRasterTile(image, &all, &tile, &all), 0);
    HostPathStyle style{};
    HostBool advanced = 0;
    ASSERT_EQ(sAIPathStyle->GetPathStyle(image, &style, &advanced), 0);
    style.fillPaint = c.fill ? 1 : 0;
    // The fill has cyan and magenta but no yellow. On the cyan plate 0.2 remains; on the yellow
    // plate nothing does, and with overprint on, the paint becomes none and the image goes with
    // it.
    style.fill.color = cmyk(0.2, 0.4, 0, 0);
    style.fill.overprint = c.overprint ? 1 : 0;
    ASSERT_EQ(sAIPathStyle->SetPathStyle(image, &style), 0);
    ASSERT_EQ(sAIRaster->SetOverprint(image, c.overprint ? 1 : 0), 0);

    SIsolateChannelAdjuster isolate(c.ink);
    huefinder::adjustArtPaint(isolate, group);
    HostArtHandle first = nullptr, next = nullptr;
    sAIArt->GetArtFirstChild(group, &first);
    // Handled first, because everything below reads from the image. The group is disposed of on
    // each way out of the loop body that is not a failed assertion.
    if (c.expectBits == -2) {
      EXPECT_EQ(first, nullptr);
      sAIArt->DisposeArt(group);
      continue;
    }
    ASSERT_NE(first, nullptr);
    sAIArt->GetArtSibling(first, &next);
    EXPECT_EQ(next, nullptr);
    HostRasterRecord now{};
    ASSERT_EQ(sAIRaster->GetRasterInfo(first, &now), 0);
    if (c.expectBits == -3) {
      ASSERT_EQ(now.colorSpace, hostraster::kGrey | hostraster::kAlpha);
      const auto* b = qxhost::raster::rasterBitmap(
          qxhost::doc::Model::current(),
          qxhost::doc::ArtRef::fromBits(reinterpret_cast<uintptr_t>(first)));
      ASSERT_NE(b, nullptr);
      // 10 x 2 pixels with one byte of alpha and one of grey each make 40 bytes, alpha first.
      ASSERT_EQ(b->bytes.size(), 40u);
      for (int p = 0; p < 20; ++p) {
        const int x = p % 10, y = p / 10;
        // Picks out the source bit of pixel p. For p = 9, x is 9 and y is 0, so byte 1 (0x40) is
        // tested with 0x80 >> 1 = 0x40: set, and the alpha must be non-zero.
        const bool set = (bits[y * 2 + x / 8] & (0x80 >> (x % 8))) != 0;
        EXPECT_EQ(b->bytes[static_cast<size_t>(2 * p)] != 0, set) << p;  // the mask as alpha
        // In image bytes grey is light, so 255 is paper, unlike the grey colour value used
        // elsewhere in these tests, where paper is 0.
        EXPECT_EQ(b->bytes[static_cast<size_t>(2 * p + 1)], 255) << p;  // paper
      }
      sAIArt->DisposeArt(group);
      continue;
    }
    EXPECT_EQ(now.bitsPerPixel, 1);
    // 0x11 is not an expected value of any full byte here, so a read that left the buffer alone
    // would fail.
    uint8_t out[4] = {0x11, 0x11, 0x11, 0x11};
    HostTile back{out, all, 2, 1, {0, 0, 0, 0, 0, 0, 0, 0}};
    ASSERT_EQ(sAIRaster->GetRasterTile(first, &all, &back, &all), 0);
    // The lower six bits of that byte are padding beyond the tenth pixel. Their content does not
    // matter, so they are masked off before comparing.
    const uint8_t last = 0xC0;  // the two pixels of each row's second byte
    if (c.expectBits == -1) {
      EXPECT_EQ((std::vector<uint8_t>{out[0], static_cast<uint8_t>(out[1] & last), out[2],
                                      static_cast<uint8_t>(out[3] & last)}),
                (std::vector<uint8_t>{0xA5, 0x40, 0x0F, 0xC0}));
    } else {
      // The whole image has one value, so the same byte is expected in both rows, with the padding
      // masked: 0xFF becomes 0xFF, 0xC0 per row, and 0x00 stays 0.
      const uint8_t v = static_cast<uint8_t>(c.expectBits);
      EXPECT_EQ((std::vector<uint8_t>{out[0], static_cast<uint8_t>(out[1] & last), out[2],
                                      static_cast<uint8_t>(out[3] & last)}),
                (std::vector<uint8_t>{v, static_cast<uint8_t>(v & last), v,
                                      static_cast<uint8_t>(v & last)}));
    }
    // Only the cyan case gets this far with a fill, since the other filled mask is gone and left
    // the loop body above; that is why one fixed colour can be expected.
    if (c.fill) {
      ASSERT_EQ(sAIPathStyle->GetPathStyle(first, &style, &advanced), 0);
      expectCmyk(style.fill.color, 0.2, 0, 0, 0);  // the cyan plate keeps its cyan
    }
    sAIArt->DisposeArt(group);
  }
}

}  // namespace
