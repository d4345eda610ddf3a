// The SnapActs panel in TracewiseNeo.aip: its buttons run Guide Through Points, Center-
// Center, Set and Revert Bounding Box Angle and Scale Strokes on the headless host's
// document, "Pixels To Vector" turns an image into paths, and the recorded events play
// back. What changed is read back from the document's art and compared with values worked
// out by hand.
#include <gtest/gtest.h>
#include <windows.h>

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "HostLog.h"
#include "ToolFixture.h"
#include "host/DictionarySuites.h"
#include "host/CanvasSuites.h"
#include "host/EffectSuites.h"
#include "host/HostAppSuites.h"
#include "host/MeshSuites.h"
#include "host/PaintSuites.h"
#include "host/PlumbingSuites.h"
#include "host/RasterSuites.h"
#include "host/StyleSuites.h"
#include "host/TextEngineSuites.h"
#include "host/ToolSuites.h"

namespace {

class SnapActsPanel : public qxtest::TracewiseToolTest {
 protected:
  void SetUp() override { start(); }
  void TearDown() override {
    EXPECT_EQ(qxtest::logCount(host, "-> 'UNIM'"), 0) << "no operation the host lacks";
    TracewiseToolTest::TearDown();
  }
  bool panel(const std::string& steps) {
    const std::string show = shown_ ? "" : "menu SnapActs Menu Item\n";
    shown_ = true;
    return run("Orient Tool", show + steps);
  }
  bool shown_ = false;

  // Selected and targeted (this host keeps the two apart).
  void select(const std::vector<HostArtHandle>& list) {
    acquire<HostMatchingArtSuite>()->DeselectAll();
    for (HostArtHandle a : paths()) art()->SetArtUserAttr(a, hostart::kTargeted, 0);
    constexpr int32_t kBoth = hostart::kSelected | hostart::kTargeted | hostart::kFullySelected;
    for (HostArtHandle a : list) art()->SetArtUserAttr(a, kBoth, kBoth);
  }
  const HostPathStyleSuite* styles() { return acquire<HostPathStyleSuite>(); }
  void stroke(HostArtHandle a, double width, std::vector<double> dashes = {}) {
    HostPathStyle s{};
    HostBool advanced = 0;
    styles()->GetPathStyle(a, &s, &advanced);
    s.strokePaint = 1;
    s.stroke.color.kind = colorkind::kGray;
    s.stroke.color.c.gray = 1;
    s.stroke.width = width;
    s.stroke.dash.length = static_cast<int16_t>(dashes.size());
    for (size_t i = 0; i < dashes.size(); ++i) s.stroke.dash.array[i] = dashes[i];
    ASSERT_EQ(styles()->SetPathStyle(a, &s), 0);
  }
  HostPathStyle styleOf(HostArtHandle a) {
    HostPathStyle s{};
    HostBool advanced = 0;
    styles()->GetPathStyle(a, &s, &advanced);
    return s;
  }
  HostRealRect bounds(HostArtHandle a) {
    HostRealRect r{};
    art()->GetArtBounds(a, &r);
    return r;
  }
  // The text the art's dictionary keeps under `key`; "-" without one.
  std::string entry(HostArtHandle a, const char* key) {
    const auto* dicts = acquire<HostDictionarySuite>();
    const auto* strings =
        acquire<HostUnicodeStringSuite>(kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion);
    HostDictionaryRef d = nullptr;
    if (art()->GetDictionary(a, &d) != 0 || !d) return "-";
    std::string out = "-";
    if (dicts->IsKnown(d, dicts->Key(key))) {
      HostUnicodeString s = nullptr;
      strings->NewFromUTF8("", 0, &s);
      if (dicts->GetUnicodeStringEntry(d, dicts->Key(key), s) == 0) {
        const char16_t* text = nullptr;
        int32_t n = 0;
        strings->GetUTF16(s, &text, &n);
        out = std::string(text, text + n);
      }
      strings->Dispose(s);
    }
    acquire<HostCountedObjectSuite>()->Release(d);
    return out;
  }
  void setEntry(HostArtHandle a, const char* key, const char* text) {
    const auto* dicts = acquire<HostDictionarySuite>();
    const auto* strings =
        acquire<HostUnicodeStringSuite>(kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion);
    HostDictionaryRef d = nullptr;
    ASSERT_EQ(art()->GetDictionary(a, &d), 0);
    HostUnicodeString s = nullptr;
    strings->NewFromUTF8(text, static_cast<int32_t>(std::strlen(text)), &s);
    dicts->SetUnicodeStringEntry(d, dicts->Key(key), s);
    strings->Dispose(s);
    acquire<HostCountedObjectSuite>()->Release(d);
  }
  // A centred width profile on the path's stroke (widths relative to the weight).
  const HostBeautifulStrokesSuite* strokes() { return acquire<HostBeautifulStrokesSuite>(); }
  void widthProfile(HostArtHandle a, const std::vector<double>& positions,
                    const std::vector<double>& widths) {
    const auto* dict = acquire<HostDictionarySuite>();
    const auto* arrays = acquire<HostArraySuite>();
    const auto* effects = acquire<HostLiveEffectSuite>();
    const auto* styleSuite = acquire<HostArtStyleSuite>();
    const auto* parsers = acquire<HostArtStyleParserSuite>();
    const auto* counted = acquire<HostCountedObjectSuite>();
    HostLiveEffectHandle effect = nullptr;
    ASSERT_EQ(effects->GetNthLiveEffect(0, &effect), 0);
    HostDictionaryRef params = nullptr, stroke = nullptr;
    ASSERT_EQ(dict->CreateDictionary(&params), 0);
    ASSERT_EQ(dict->CreateDictionary(&stroke), 0);
    HostArrayRef pos = nullptr, w = nullptr;
    arrays->CreateArray(&pos);
    arrays->CreateArray(&w);
    for (size_t i = 0; i < positions.size(); ++i) {
      arrays->SetRealEntry(pos, static_cast<int32_t>(i), positions[i]);
      arrays->SetRealEntry(w, static_cast<int32_t>(i), widths[i]);
    }
    ASSERT_EQ(strokes()->SetWidthSource(stroke, hoststroke::kWidthProfile), 0);
    ASSERT_EQ(strokes()->SetCenteredWidthProfile(stroke, pos, w), 0);
    ASSERT_EQ(dict->SetDictionaryEntry(params, dict->Key(kHostStrokeParamsKey), stroke), 0);
    HostArtStyleHandle style = nullptr;
    ASSERT_EQ(styleSuite->GetArtStyle(a, &style), 0);
    HostStyleParser parser = nullptr;
    ASSERT_EQ(parsers->NewParser(&parser), 0);
    ASSERT_EQ(parsers->ParseStyle(parser, style), 0);
    HostParserPaintField field = nullptr;
    ASSERT_EQ(parsers->GetFocusStroke(parser, &field), 0);
    HostParserLiveEffect entry = nullptr;
    ASSERT_EQ(parsers->NewParserLiveEffect(effect, params, &entry), 0);
    ASSERT_EQ(parsers->InsertNthEffectOfPaintField(field, 0, entry), 0);
    HostArtStyleHandle made = nullptr;
    ASSERT_EQ(parsers->CreateNewStyle(parser, &made), 0);
    ASSERT_EQ(styleSuite->SetArtStyle(a, made), 0);
    parsers->DisposeParser(parser);
    for (void* r : {static_cast<void*>(pos), static_cast<void*>(w), static_cast<void*>(stroke),
                    static_cast<void*>(params)})
      counted->Release(r);
  }
  double widthAt(HostArtHandle a, double fraction) {
    double total = 0, left = 0, right = 0;
    EXPECT_EQ(strokes()->GetWidthsAtDistance(a, fraction, 0.001, &total, &left, &right), 0);
    return total;
  }
  std::vector<HostPathSegment> anchors(HostArtHandle a) {
    bool closed = false;
    return segments(a, closed);
  }

  // Every guide path of the current layer.
  std::vector<HostArtHandle> guides() {
    std::vector<HostArtHandle> out;
    for (HostArtHandle a : paths()) {
      HostBool guide = 0;
      pathsOf()->GetPathGuide(a, &guide);
      if (guide) out.push_back(a);
    }
    return out;
  }
};

TEST_F(SnapActsPanel, GuidesThroughSelectedAnchorsAreMadeOnce) {
  // Three anchors on one path: three guides, 0-1, 1-2 and 2-0.
  HostArtHandle tri = newPath({{100, 100}, {200, 100}, {100, 200}}, true);
  select({tri});
  ASSERT_TRUE(panel("panel-item SnapActs | 2 | click\n")) << failures;
  std::vector<HostArtHandle> g = guides();
  ASSERT_EQ(g.size(), 3u);
  // Each runs across the canvas: the horizontal one from the left edge to the right edge
  // of the 400 x 400 artboard at y = 100.
  HostRealRect canvas{};
  acquire<HostDocumentSuite>()->GetDocumentMaxArtboardBounds(&canvas);
  bool horizontal = false;
  for (HostArtHandle a : g) {
    bool closed = true;
    const std::vector<HostPathSegment> s = segments(a, closed);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_FALSE(closed);
    if (std::fabs(s[0].p.v - 100) < 1e-9 && std::fabs(s[1].p.v - 100) < 1e-9) {
      horizontal = true;
      EXPECT_NEAR(std::min(s[0].p.h, s[1].p.h), canvas.left, 1e-9);
      EXPECT_NEAR(std::max(s[0].p.h, s[1].p.h), canvas.right, 1e-9);
    }
  }
  EXPECT_TRUE(horizontal);
  // Once more: every guide exists already.
  select({tri});
  ASSERT_TRUE(
      panel("panel-item SnapActs | 2 | click\nexpect-undo-text Undo Guide Through Two Points\n"))
      << failures;
  EXPECT_EQ(guides().size(), 3u);
}

TEST_F(SnapActsPanel, CenterCenterMovesOntoTheArtboardCentre) {
  HostRealRect board{};
  acquire<HostDocumentSuite>()->GetDocumentMaxArtboardBounds(&board);
  const double cx = (board.left + board.right) / 2, cy = (board.top + board.bottom) / 2;
  HostArtHandle a = newSquare(board.left, board.bottom, 20);
  HostArtHandle b = newSquare(board.right - 40, board.top - 40, 40);
  // With Shift the two move as one: their common bounds are centred, the gap stays.
  select({a, b});
  ASSERT_TRUE(panel("panel-item SnapActs | 8 | click shift\n")) << failures;
  HostRealRect ra = bounds(a), rb = bounds(b);
  EXPECT_NEAR((ra.left + rb.right) / 2, cx, 1e-9);
  EXPECT_NEAR((ra.bottom + rb.top) / 2, cy, 1e-9);
  EXPECT_NEAR(rb.left - ra.left, board.right - 40 - board.left, 1e-9);
  // A plain click centres each on its own: they overlap.
  select({a, b});
  ASSERT_TRUE(panel("panel-item SnapActs | 8 | click\n")) << failures;
  ra = bounds(a);
  rb = bounds(b);
  EXPECT_NEAR((ra.left + ra.right) / 2, cx, 1e-9);
  EXPECT_NEAR((rb.top + rb.bottom) / 2, cy, 1e-9);
}

TEST_F(SnapActsPanel, BoundingBoxAngleIsSetAndReverted) {
  HostArtHandle a = newSquare(50, 50, 40);
  HostArtHandle b = newSquare(150, 50, 40);
  setEntry(a, "BBAccumRotation", "0.500000000000000");
  setEntry(b, "QXOriginalBBAngle", "-0.5");
  select({a});
  ASSERT_TRUE(
      panel("dialog-answer Set Bounding Box Angle | 4 | text 30\n"
            "dialog-answer Set Bounding Box Angle | 1 | click\n"
            "panel-item SnapActs | 16 | click\n"))
      << failures;
  EXPECT_EQ(entry(a, "QXOriginalBBAngle"), "0.500000000000000");
  EXPECT_EQ(entry(a, "BBAccumRotation"), "0.523598775598299") << "30 / 180 x pi";
  // Cancel changes nothing.
  ASSERT_TRUE(
      panel("dialog-answer Set Bounding Box Angle | 4 | text 60\n"
            "dialog-answer Set Bounding Box Angle | 2 | click\n"
            "panel-item SnapActs | 16 | click\n"))
      << failures;
  EXPECT_EQ(entry(a, "BBAccumRotation"), "0.523598775598299");
  // Shift reverts: the stored angle comes back and is forgotten; -0.5 comes back in
  // [0, 2 pi).
  select({a, b});
  ASSERT_TRUE(
      panel("panel-item SnapActs | 16 | click shift\n"
            "expect-undo-text Undo Set Bounding Box Angle\n"))
      << failures;
  EXPECT_EQ(entry(a, "BBAccumRotation"), "0.500000000000000");
  EXPECT_EQ(entry(a, "QXOriginalBBAngle"), "-");
  EXPECT_EQ(entry(b, "BBAccumRotation"), "5.783185307179586");
}

TEST_F(SnapActsPanel, ScaleStrokesWithPreviewIsOneStepAndPlaysBack) {
  HostArtHandle dashed = newPath({{50, 50}, {150, 50}}, false);
  HostArtHandle plain = newPath({{50, 100}, {150, 100}}, false);
  stroke(dashed, 2, {4, 2});
  stroke(plain, 1);
  select({dashed, plain});
  // 150 % with the preview on: 2 pt with dashes 4, 2 becomes 3 pt with 6, 3.
  ASSERT_TRUE(
      panel("dialog-answer Scale Strokes | 7 | text 150\n"
            "dialog-answer Scale Strokes | 98 | click\n"
            "dialog-answer Scale Strokes | 98 | click\n"
            "dialog-answer Scale Strokes | 1 | click\n"
            "panel-item SnapActs | 17 | click\n"
            "expect-undo-text Undo Scale Strokes\n"))
      << failures;
  HostPathStyle s = styleOf(dashed);
  EXPECT_DOUBLE_EQ(s.stroke.width, 3) << "scaled once, not once per preview";
  ASSERT_EQ(s.stroke.dash.length, 2);
  EXPECT_DOUBLE_EQ(s.stroke.dash.array[0], 6);
  EXPECT_DOUBLE_EQ(s.stroke.dash.array[1], 3);
  EXPECT_DOUBLE_EQ(styleOf(plain).stroke.width, 1.5);
  // Cancelled: nothing changes, and the recording still gets its step.
  ASSERT_TRUE(
      panel("actions record\n"
            "dialog-answer Scale Strokes | 2 | click\n"
            "panel-item SnapActs | 17 | click\n"
            "actions stop\nexpect-actions 1\n"))
      << failures;
  EXPECT_DOUBLE_EQ(styleOf(plain).stroke.width, 1.5);
  // Played back: the stored 150 % once more, without the dialog.
  select({plain});
  ASSERT_TRUE(panel("actions play\n")) << failures;
  EXPECT_DOUBLE_EQ(styleOf(plain).stroke.width, 2.25);
  EXPECT_DOUBLE_EQ(styleOf(dashed).stroke.width, 3) << "not selected";
  // Absolute -2 without a minimum removes the stroke (its weight stays).
  select({plain});
  ASSERT_TRUE(
      panel("dialog-answer Scale Strokes | 4 | click\n"
            "dialog-answer Scale Strokes | 7 | text -3\n"
            "dialog-answer Scale Strokes | 1 | click\n"
            "panel-item SnapActs | 17 | click\n"))
      << failures;
  s = styleOf(plain);
  EXPECT_TRUE(!s.strokePaint || s.stroke.color.kind == colorkind::kNone);
}

// The Scale Strokes dialog opens where its last OK left it, and the view shows its edges
// as before the dialog however the preview set them.
TEST_F(SnapActsPanel, ScaleStrokesKeepsTheDialogsPlaceAndTheViewsEdges) {
  HostArtHandle line = newPath({{50, 50}, {150, 50}}, false);
  stroke(line, 1);
  const auto* prefs =
      acquire<HostPreferenceSuite>(kHostPreferenceSuite, kHostPreferenceSuiteVersion);
  const auto storedPlace = [&] {
    HostPrefPoint at{99999, 99999};
    prefs->GetPointPreference("Tracewise", "UTScaleStrokesDlgPos", &at);
    return at;
  };
  const auto* views = acquire<HostDocumentViewSuite>();
  HostDocumentView front = nullptr;
  ASSERT_EQ(views->GetNthDocumentView(0, &front), 0);
  ASSERT_EQ(views->SetShowEdges(front, 1), 0);
  const std::string ok =
      "dialog-answer Scale Strokes | 99 | click\n"
      "dialog-answer Scale Strokes | 1 | click\n"
      "panel-item SnapActs | 17 | click\n";
  select({line});
  ASSERT_TRUE(panel(ok)) << failures;
  const HostPrefPoint first = storedPlace();
  EXPECT_NE(first.h, 99999) << "OK keeps the dialog's place";
  HostBool edges = 0;
  ASSERT_EQ(views->GetShowEdges(front, &edges), 0);
  EXPECT_EQ(edges, 1) << "the view's own edges back after the dialog";
  ASSERT_EQ(prefs->PutPointPreference("Tracewise", "UTScaleStrokesDlgPos",
                                      HostPrefPoint{first.h + 41, first.v + 19}),
            0);
  select({line});
  ASSERT_TRUE(panel(ok)) << failures;
  const HostPrefPoint second = storedPlace();
  EXPECT_EQ(second.h, first.h + 41) << "opened where it was put";
  EXPECT_EQ(second.v, first.v + 19);
}

// Stroked characters: a selected frame's stroked runs take the new weight and their dashes
// follow it, unstroked characters stay; while text is edited only the characters of the
// text selection change (not the selected path); a weight of 0 switches a run's stroke off.
TEST_F(SnapActsPanel, ScaleStrokesReachesStrokedCharactersAndTheTextBeingEdited) {
  const auto* frames = acquire<HostTextFrameSuite>();
  const auto* ranges = acquire<HostATETextRangeSuite>();
  const auto* features = acquire<HostATECharFeaturesSuite>();
  const auto* reals = acquire<HostATEArrayRealSuite>();
  const auto* inspectors = acquire<HostATECharInspectorSuite>();
  const auto* bools = acquire<HostATEArrayBoolSuite>();
  const auto* realArrays = acquire<HostATEArrayArrayRealSuite>();
  HostArtHandle word = nullptr;
  ASSERT_EQ(frames->NewPointText(hostart::kPlaceAboveAll, nullptr, 0, {100, 300}, &word), 0);
  HostATETextRangeRef r = nullptr;
  ASSERT_EQ(frames->GetATETextRange(word, &r), 0);
  ASSERT_EQ(ranges->InsertAfter(r, u"abcdefgh", 8), 0);
  const auto strokeChars = [&](int32_t from, int32_t to, double width, std::vector<double> dashes) {
    ASSERT_EQ(ranges->SetRange(r, from, to), 0);
    HostATECharFeaturesRef f = nullptr;
    ASSERT_EQ(features->Initialize(&f), 0);
    ASSERT_EQ(features->SetStroke(f, 1), 0);
    ASSERT_EQ(features->SetLineWidth(f, width), 0);
    HostATEArrayRealRef a = nullptr;
    ASSERT_EQ(reals->Initialize(dashes.data(), static_cast<int32_t>(dashes.size()), &a), 0);
    ASSERT_EQ(features->SetLineDashArray(f, a), 0);
    ASSERT_EQ(ranges->ReplaceOrAddLocalCharFeatures(r, f), 0);
    reals->Release(a);
    features->Release(f);
  };
  strokeChars(0, 2, 2, {4, 2});
  strokeChars(4, 8, 1, {});
  struct Seen {
    bool on;
    double width;
    std::vector<double> dashes;
    bool operator==(const Seen&) const = default;
  };
  const auto seen = [&] {
    std::vector<Seen> out;
    EXPECT_EQ(ranges->SetRange(r, 0, 8), 0);
    HostATECharInspectorRef in = nullptr;
    EXPECT_EQ(ranges->GetCharInspector(r, &in), 0);
    HostATEArrayBoolRef on = nullptr;
    HostATEArrayRealRef widths = nullptr;
    HostATEArrayArrayRealRef dashes = nullptr;
    inspectors->GetStroke(in, &on);
    inspectors->GetLineWidth(in, &widths);
    inspectors->GetLineDashArray(in, &dashes);
    for (int32_t i = 0; i < 8; ++i) {
      Seen c{};
      HostBool b = 0;
      bools->Item(on, i, &b);
      c.on = b != 0;
      reals->Item(widths, i, &c.width);
      HostATEArrayRealRef d = nullptr;
      realArrays->Item(dashes, i, &d);
      int32_t n = 0;
      reals->GetSize(d, &n);
      for (int32_t k = 0; k < n; ++k) {
        double v = 0;
        reals->Item(d, k, &v);
        c.dashes.push_back(v);
      }
      reals->Release(d);
      out.push_back(c);
    }
    bools->Release(on);
    reals->Release(widths);
    realArrays->Release(dashes);
    inspectors->Release(in);
    return out;
  };
  HostArtHandle line = newPath({{50, 50}, {150, 50}}, false);
  stroke(line, 1);

  // 150 %: 2 pt with dashes 4, 2 becomes 3 pt with 6, 3; 1 pt becomes 1.5 pt.
  select({word, line});
  ASSERT_TRUE(
      panel("dialog-answer Scale Strokes | 7 | text 150\n"
            "dialog-answer Scale Strokes | 1 | click\n"
            "panel-item SnapActs | 17 | click\n"))
      << failures;
  const Seen wide{true, 3, {6, 3}}, plain{false, 1, {}}, thin{true, 1.5, {}};
  EXPECT_EQ(seen(), (std::vector<Seen>{wide, wide, plain, plain, thin, thin, thin, thin}));
  EXPECT_DOUBLE_EQ(styleOf(line).stroke.width, 1.5);

  // Editing the text with "fg" selected: +1 pt reaches those two characters only.
  ASSERT_EQ(ranges->SetRange(r, 5, 7), 0);
  ASSERT_EQ(ranges->Select(r, 0), 0);
  HostBool focus = 0;
  ASSERT_EQ(acquire<HostDocumentSuite>()->HasTextFocus(&focus), 0);
  ASSERT_TRUE(focus);
  ASSERT_TRUE(
      panel("dialog-answer Scale Strokes | 4 | click\n"
            "dialog-answer Scale Strokes | 7 | text 1\n"
            "dialog-answer Scale Strokes | 1 | click\n"
            "panel-item SnapActs | 17 | click\n"
            "expect-undo-text Undo Scale Strokes\n"))
      << failures;
  const Seen edited{true, 2.5, {}};
  EXPECT_EQ(seen(), (std::vector<Seen>{wide, wide, plain, plain, thin, edited, edited, thin}));
  EXPECT_DOUBLE_EQ(styleOf(line).stroke.width, 1.5) << "selected, but text is being edited";

  // -5 pt without a minimum: the two characters are no longer stroked, at width 0.
  ASSERT_TRUE(
      panel("dialog-answer Scale Strokes | 7 | text -5\n"
            "dialog-answer Scale Strokes | 1 | click\n"
            "panel-item SnapActs | 17 | click\n"))
      << failures;
  const Seen gone{false, 0, {}};
  EXPECT_EQ(seen(), (std::vector<Seen>{wide, wide, plain, plain, thin, gone, gone, thin}));
  ranges->Release(r);
}

TEST_F(SnapActsPanel, PixelsBecomeOnePathEach) {
  // A 2 x 2 RGB image with alpha, one point a pixel, turned by 90 degrees about its origin.
  const auto* rasters = acquire<HostRasterSuite>();
  HostArtHandle image = newArt(hostart::kRaster);
  HostRasterRecord r{};
  r.bounds = {0, 0, 2, 2};
  r.colorSpace = hostraster::kRGB | hostraster::kAlpha;
  r.bitsPerPixel = 32;
  r.byteWidth = 8;
  ASSERT_EQ(rasters->SetRasterInfo(image, &r), 0);
  // Row 0: red, green; row 1: blue, white at alpha 0.
  uint8_t px[16] = {255, 255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 0, 255, 255, 255};
  HostSlice slice{0, 0, 2, 2, 0, 4};
  HostTile tile{px, slice, 8, 4, {0, 1, 2, 3}};
  ASSERT_EQ(rasters->SetRasterTile(image, &slice, &tile, &slice), 0);
  const HostRealMatrix turn{0, 1, -1, 0, 100, 100};
  ASSERT_EQ(rasters->SetRasterMatrix(image, &turn), 0);
  select({image});
  ASSERT_TRUE(run("Orient Tool", "menu QXPixelsToVector\nexpect-undo-text Undo Pixels To Vector\n"))
      << failures;
  // The image is gone; a group of four paths took its place.
  HostArtHandle group = nullptr;
  for (HostArtHandle a = nullptr; !group;) {
    const auto* layers = acquire<HostLayerSuite>();
    HostLayerHandle layer = nullptr;
    HostArtHandle top = nullptr;
    layers->GetCurrentLayer(&layer);
    art()->GetFirstArtOfLayer(layer, &top);
    art()->GetArtFirstChild(top, &a);
    ASSERT_NE(a, nullptr);
    int16_t type = 0;
    art()->GetArtType(a, &type);
    ASSERT_EQ(type, hostart::kGroup);
    group = a;
  }
  std::vector<HostArtHandle> cells;
  for (HostArtHandle c = nullptr, k = (art()->GetArtFirstChild(group, &c), c); k;
       art()->GetArtSibling(k, &k))
    cells.push_back(k);
  ASSERT_EQ(cells.size(), 4u);
  // Later pixels lie above earlier ones: the last child is row 0, column 0 (red). Pixel
  // (x, y) spans (a x - c y + tx, b x - d y + ty) to the same at (x + 1, y + 1).
  const HostArtHandle red = cells.back(), clear = cells.front();
  HostPathStyle s = styleOf(red);
  EXPECT_EQ(s.fill.color.kind, colorkind::kThree);
  EXPECT_EQ(s.fill.color.c.three.red, 1);
  EXPECT_EQ(s.fill.color.c.three.green, 0);
  bool closed = false;
  const std::vector<HostPathSegment> seg = segments(red, closed);
  ASSERT_EQ(seg.size(), 4u);
  EXPECT_TRUE(closed);
  const auto at = [&](double x, double y) {
    return HostRealPoint{turn.a * x - turn.c * y + turn.tx, turn.b * x - turn.d * y + turn.ty};
  };
  const HostRealPoint expected[4] = {at(0, 0), at(1, 0), at(1, 1), at(0, 1)};
  for (int k = 0; k < 4; ++k) {
    EXPECT_NEAR(seg[k].p.h, expected[k].h, 1e-9) << k;
    EXPECT_NEAR(seg[k].p.v, expected[k].v, 1e-9) << k;
  }
  const auto* blends =
      static_cast<const HostBlendStyleSuite*>(acquireNamed("AI Blend Style Suite", 5));
  ASSERT_NE(blends, nullptr);
  EXPECT_EQ(blends->GetOpacity(clear), 0) << "alpha 0 still makes a path, at opacity 0";
  EXPECT_EQ(blends->GetOpacity(red), 1);
}

TEST_F(SnapActsPanel, LargeImagesAskFirstAndShiftKeepsTheImage) {
  const auto* rasters = acquire<HostRasterSuite>();
  const auto image = [&](int32_t w, int32_t h) {
    HostArtHandle a = newArt(hostart::kRaster);
    HostRasterRecord r{};
    r.bounds = {0, 0, w, h};
    r.colorSpace = hostraster::kGrey;
    r.bitsPerPixel = 8;
    r.byteWidth = w;
    EXPECT_EQ(rasters->SetRasterInfo(a, &r), 0);
    return a;
  };
  const auto rastersLeft = [&] {
    int n = 0;
    const auto* layers = acquire<HostLayerSuite>();
    HostLayerHandle layer = nullptr;
    HostArtHandle top = nullptr, a = nullptr;
    layers->GetCurrentLayer(&layer);
    art()->GetFirstArtOfLayer(layer, &top);
    for (art()->GetArtFirstChild(top, &a); a; art()->GetArtSibling(a, &a)) {
      int16_t type = 0;
      art()->GetArtType(a, &type);
      n += type == hostart::kRaster;
    }
    return n;
  };
  // 1,000 x 101 pixels are over the limit: Abort leaves everything as it was.
  HostArtHandle big = image(1000, 101);
  select({big});
  ASSERT_TRUE(run("Orient Tool",
                  "dialog-answer Pixels To Vector | 2 | click\n"
                  "menu QXPixelsToVector\n"))
      << failures;
  EXPECT_EQ(rastersLeft(), 1);
  EXPECT_EQ(paths().size(), 0u);
  // A small one with Shift held stays under its new group of paths.
  art()->DisposeArt(big);
  HostArtHandle small = image(3, 2);
  select({small});
  ASSERT_TRUE(run("Orient Tool", "key shift down\nmenu QXPixelsToVector\nkey shift up\n"))
      << failures;
  EXPECT_EQ(rastersLeft(), 1);
}

// A 1-bit image: set bits are black paths; a mask image makes none for its clear bits, an
// unmarked one white paths.
TEST_F(SnapActsPanel, BitmapImagesMakePathsForInk) {
  const auto* rasters = acquire<HostRasterSuite>();
  for (const uint16_t flags : {uint16_t{0x2}, uint16_t{0}}) {
    HostArtHandle image = newArt(hostart::kRaster);
    HostRasterRecord r{};
    r.flags = flags;
    r.bounds = {0, 0, 3, 2};
    r.colorSpace = hostraster::kGrey;
    r.bitsPerPixel = 1;
    r.byteWidth = 1;
    ASSERT_EQ(rasters->SetRasterInfo(image, &r), 0);
    uint8_t bits[2] = {0xA0, 0x00};  // row 0: columns 0 and 2 set
    HostSlice slice{0, 0, 2, 3, 0, 1};
    HostTile tile{bits, slice, 1, 1, {0}};
    ASSERT_EQ(rasters->SetRasterTile(image, &slice, &tile, &slice), 0);
    select({image});
    ASSERT_TRUE(run("Orient Tool", "menu QXPixelsToVector\n")) << failures;
    const auto* layers = acquire<HostLayerSuite>();
    HostLayerHandle layer = nullptr;
    HostArtHandle top = nullptr, group = nullptr;
    layers->GetCurrentLayer(&layer);
    art()->GetFirstArtOfLayer(layer, &top);
    art()->GetArtFirstChild(top, &group);
    int black = 0, white = 0;
    HostArtHandle c = nullptr;
    for (art()->GetArtFirstChild(group, &c); c; art()->GetArtSibling(c, &c)) {
      const HostPathStyle s = styleOf(c);
      EXPECT_EQ(s.fill.color.kind, colorkind::kGray);
      (s.fill.color.c.gray == 1 ? black : white) += 1;
    }
    EXPECT_EQ(black, 2) << flags;
    EXPECT_EQ(white, flags != 0 ? 0 : 4) << flags;
    art()->DisposeArt(group);
  }
}

// A grey image the page shows in its fill colour: a spot colour gives paths of that colour
// with more ink for darker pixels (tint 1 - ink), an RGB colour blends from white to it; the
// same image with alpha keeps its greys unless its colour is a spot colour.
TEST_F(SnapActsPanel, ColorizedGreyImagesMakePathsInTheirColour) {
  const auto* rasters = acquire<HostRasterSuite>();
  const auto* customs = acquire<HostCustomColorSuite>();
  const auto* strings =
      acquire<HostUnicodeStringSuite>(kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion);
  HostUnicodeString name = nullptr;
  ASSERT_EQ(strings->NewFromUTF8("Ink Blue", 8, &name), 0);
  const HostCustomColor blue{hostpaint::kCustomThreeColor, hostpaint::kSpotColor, {0, 0, 1, 0}};
  HostCustomColorHandle spot = nullptr;
  const HostErr made = customs->NewCustomColor(&blue, name, &spot);
  strings->Dispose(name);
  ASSERT_EQ(made, 0);
  HostColor spotColour{};
  spotColour.kind = colorkind::kCustom;
  spotColour.c.custom = {spot, 0};
  HostColor orange{};
  orange.kind = colorkind::kThree;
  orange.c.three = {1, 0.5, 0};

  const auto convert = [&](int16_t space, const HostColor& fill) {
    HostArtHandle image = newArt(hostart::kRaster);
    HostRasterRecord r{};
    r.bounds = {0, 0, 2, 1};
    r.colorSpace = space;
    const bool alpha = (space & hostraster::kAlpha) != 0;
    r.bitsPerPixel = alpha ? 16 : 8;
    r.byteWidth = alpha ? 4 : 2;
    EXPECT_EQ(rasters->SetRasterInfo(image, &r), 0);
    uint8_t bytes[4] = {64, 255, 0, 0};  // ink 64/255 and full ink
    if (alpha) {
      bytes[0] = 255;
      bytes[1] = 64;
      bytes[2] = 255;
      bytes[3] = 255;
    }
    HostSlice slice{0, 0, 1, 2, 0, alpha ? 2 : 1};
    HostTile tile{bytes, slice, r.byteWidth, alpha ? 2 : 1, {0, 1}};
    EXPECT_EQ(rasters->SetRasterTile(image, &slice, &tile, &slice), 0);
    HostPathStyle st = styleOf(image);
    st.fillPaint = 1;
    st.fill.color = fill;
    EXPECT_EQ(styles()->SetPathStyle(image, &st), 0);
    select({image});
    EXPECT_TRUE(run("Orient Tool", "menu QXPixelsToVector\n")) << failures;
    HostLayerHandle layer = nullptr;
    HostArtHandle top = nullptr, group = nullptr, c = nullptr;
    acquire<HostLayerSuite>()->GetCurrentLayer(&layer);
    art()->GetFirstArtOfLayer(layer, &top);
    art()->GetArtFirstChild(top, &group);
    std::vector<HostColor> out;
    for (art()->GetArtFirstChild(group, &c); c; art()->GetArtSibling(c, &c))
      out.insert(out.begin(), styleOf(c).fill.color);  // later pixels lie on top
    art()->DisposeArt(group);
    return out;
  };
  const double ink = 64 / 255.0;
  std::vector<HostColor> got = convert(hostraster::kGrey, spotColour);
  ASSERT_EQ(got.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(got[i].kind, colorkind::kCustom);
    EXPECT_EQ(got[i].c.custom.color, spot);
  }
  EXPECT_NEAR(got[0].c.custom.tint, 1 - ink, 1e-12);
  EXPECT_EQ(got[1].c.custom.tint, 0);

  got = convert(hostraster::kGrey, orange);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].kind, colorkind::kThree);
  EXPECT_DOUBLE_EQ(got[0].c.three.red, 1);
  EXPECT_NEAR(got[0].c.three.green, 1 - 0.5 * ink, 1e-12);
  EXPECT_NEAR(got[0].c.three.blue, 1 - ink, 1e-12);
  EXPECT_DOUBLE_EQ(got[1].c.three.green, 0.5);

  // With alpha this host shows the greys as they are (its colorized query says no).
  got = convert(hostraster::kGrey | hostraster::kAlpha, orange);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].kind, colorkind::kGray);
  EXPECT_NEAR(got[0].c.gray, ink, 1e-12);
}

TEST_F(SnapActsPanel, TrimOpenPathsCutsBackToCrossings) {
  // One crossing at x = 150 on a line from 0 to 200: the nearer end (the end) goes. A
  // hidden path and a locked one never cut.
  HostArtHandle line = newPath({{0, 100}, {200, 100}}, false);
  HostArtHandle cross = newPath({{150, 50}, {150, 150}}, false);
  HostArtHandle hidden = newPath({{50, 50}, {50, 150}}, false);
  HostArtHandle locked = newPath({{30, 50}, {30, 150}}, false);
  art()->SetArtUserAttr(hidden, hostart::kHidden, hostart::kHidden);
  art()->SetArtUserAttr(locked, hostart::kLocked, hostart::kLocked);
  select({line});
  ASSERT_TRUE(panel("panel-item SnapActs | 14 | click\nexpect-undo-text Undo Trim Open Paths\n"))
      << failures;
  std::vector<HostPathSegment> s = anchors(line);
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s[0].p.h, 0);
  EXPECT_NEAR(s[1].p.h, 150, 1e-5);
  EXPECT_EQ(anchors(cross)[0].p.v, 50) << "not selected, not cut";
  // Two selected paths crossing at 40 % of each: both lose their starts there.
  HostArtHandle a = newPath({{200, 200}, {300, 300}}, false);
  HostArtHandle b = newPath({{200, 280}, {300, 180}}, false);
  select({a, b});
  ASSERT_TRUE(panel("panel-item SnapActs | 14 | click\n")) << failures;
  for (HostArtHandle p : {a, b}) {
    s = anchors(p);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_NEAR(s[0].p.h, 240, 1e-5);
    EXPECT_NEAR(s[0].p.v, 240, 1e-5);
    EXPECT_EQ(s[1].p.h, 300);
  }
  // Shift with "End" chosen (the default): only the end goes, though the start overshoots
  // too; the crossing of two straight axis lines is taken exactly.
  HostArtHandle c = newPath({{0, 350}, {200, 350}}, false);
  newPath({{20, 300}, {20, 390}}, false);
  newPath({{180, 300}, {180, 390}}, false);
  select({c});
  ASSERT_TRUE(panel("panel-item SnapActs | 14 | click shift\n")) << failures;
  s = anchors(c);
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s[0].p.h, 0);
  EXPECT_EQ(s[1].p.h, 180);
  EXPECT_EQ(s[1].p.v, 350);
}

// Ten selected lines among forty visible paths: the command reads every visible path's
// bounds once, not once for every selected path, and each selected line still loses the
// ends past the two rails it crosses.
TEST_F(SnapActsPanel, TrimOpenPathsReadsTheVisiblePathsOnce) {
  std::vector<HostArtHandle> lines;
  for (int k = 0; k < 10; ++k)
    lines.push_back(newPath({{0, 10.0 + 10 * k}, {200, 10.0 + 10 * k}}, false));
  newPath({{40, 0}, {40, 120}}, false);
  newPath({{160, 0}, {160, 120}}, false);
  for (int k = 0; k < 28; ++k) newPath({{300.0 + 5 * k, 300}, {300.0 + 5 * k, 320}}, false);
  select(lines);
  const int before = qxtest::logCount(host, "GetArtTransformBounds");
  ASSERT_TRUE(panel("panel-item SnapActs | 14 | click\n")) << failures;
  const int reads = qxtest::logCount(host, "GetArtTransformBounds") - before;
  EXPECT_LE(reads, 40 + 2 * 10) << "each visible path's bounds read once";
  for (HostArtHandle line : lines) {
    const std::vector<HostPathSegment> s = anchors(line);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].p.h, 40);
    EXPECT_EQ(s[1].p.h, 160);
  }
}

TEST_F(SnapActsPanel, TrimOpenPathsKeepsWidthsAndPlaysBackItsSettings) {
  // Width 4 x (0.5, 1, 0.5) at (0, 0.5, 1) along a straight line from 0 to 200, cut at
  // 40 and 160: each kept place keeps the width it had (the old width at the same x).
  const auto oldWidth = [](double x) { return 4 * (0.5 + 0.5 * (1 - std::fabs(x / 100 - 1))); };
  const auto variable = [&](double y) {
    HostArtHandle p = newPath({{0, y}, {200, y}}, false);
    stroke(p, 4);
    widthProfile(p, {0, 0.5, 1}, {0.5, 1, 0.5});
    newPath({{40, y - 20}, {40, y + 20}}, false);
    newPath({{160, y - 20}, {160, y + 20}}, false);
    return p;
  };
  HostArtHandle p = variable(100);
  select({p});
  ASSERT_TRUE(panel("panel-item SnapActs | 14 | click\n")) << failures;
  std::vector<HostPathSegment> s = anchors(p);
  ASSERT_EQ(s.size(), 2u);
  const double x0 = s[0].p.h, x1 = s[1].p.h;
  EXPECT_NEAR(x0, 40, 1e-5);
  EXPECT_NEAR(x1, 160, 1e-5);
  for (double g : {0.0, 0.1, 0.25, 0.4, 0.5, 0.75, 0.9, 1.0})
    EXPECT_NEAR(widthAt(p, g), oldWidth(x0 + (x1 - x0) * g), 1e-4) << g;
  EXPECT_DOUBLE_EQ(styleOf(p).stroke.width, 4) << "the widest place";
  // Recorded with splitting off, played back with it on: not split, and the setting
  // stays on.
  ASSERT_TRUE(
      panel("dialog-answer Trim Open Paths Preferences | 6 | click\n"
            "dialog-answer Trim Open Paths Preferences | 1 | click\n"
            "panel-item SnapActs | 15 | click\n"))
      << failures;
  HostArtHandle q = variable(200);
  select({q});
  ASSERT_TRUE(
      panel("actions record\npanel-item SnapActs | 14 | click\nactions stop\n"
            "expect-actions 1\n"))
      << failures;
  EXPECT_NEAR(widthAt(q, 0), 2, 1e-9) << "the profile as it was: 0.5 x 4 at the new start";
  ASSERT_TRUE(
      panel("dialog-answer Trim Open Paths Preferences | 6 | click\n"
            "dialog-answer Trim Open Paths Preferences | 1 | click\n"
            "panel-item SnapActs | 15 | click\n"))
      << failures;
  HostArtHandle r = variable(300);
  select({r});
  ASSERT_TRUE(panel("actions play\n")) << failures;
  EXPECT_NEAR(anchors(r)[0].p.h, 40, 1e-5);
  EXPECT_NEAR(widthAt(r, 0), 2, 1e-9) << "played back without splitting";
  host.shutdownAll();
  HostBool split = 0;
  ASSERT_EQ(preferences()->GetBooleanPreference("Tracewise", "UTTOPSplitVSW", &split), 0);
  EXPECT_TRUE(split);
}

// The corners of a rectangle path in order; empty unless it is a closed four-anchor path.
std::vector<HostRealPoint> cornersOf(const std::vector<HostPathSegment>& s) {
  std::vector<HostRealPoint> out;
  for (const HostPathSegment& a : s) out.push_back(a.p);
  return out;
}

TEST_F(SnapActsPanel, RectanglesAtBoundsOfGroupsAndMembers) {
  // A group of two unstroked squares, 10 x 10 at (20, 20) and 20 x 20 at (60, 40).
  HostArtHandle group = newArt(hostart::kGroup);
  HostArtHandle a = newSquare(20, 20, 10, group), b = newSquare(60, 40, 20, group);
  for (HostArtHandle m : {a, b}) {
    HostPathStyle st{};
    st.fillPaint = 1;
    st.fill.color.kind = colorkind::kGray;
    st.stroke.color.kind = colorkind::kNone;
    ASSERT_EQ(styles()->SetPathStyle(m, &st), 0);
  }
  select({group});
  // Plain: one rectangle around the group, above it, stroked 1 pt and not filled.
  ASSERT_TRUE(panel("panel-item SnapActs | 3 | click\nexpect-undo-text Undo Rectangle At Bounds\n"))
      << failures;
  HostArtHandle above = nullptr;
  art()->GetArtPriorSibling(group, &above);
  ASSERT_NE(above, nullptr);
  std::vector<HostRealPoint> c = cornersOf(anchors(above));
  const std::vector<HostRealPoint> whole = {{20, 60}, {80, 60}, {80, 20}, {20, 20}};
  ASSERT_EQ(c.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(c[i].h, whole[i].h) << i;
    EXPECT_EQ(c[i].v, whole[i].v) << i;
  }
  const HostPathStyle st = styleOf(above);
  EXPECT_TRUE(st.strokePaint);
  EXPECT_FALSE(st.fillPaint);
  EXPECT_EQ(st.stroke.width, 1);
  art()->DisposeArt(above);
  // Shift: a group of one rectangle per member, above the group.
  select({group});
  ASSERT_TRUE(panel("panel-item SnapActs | 3 | click shift\n")) << failures;
  art()->GetArtPriorSibling(group, &above);
  int16_t type = 0;
  art()->GetArtType(above, &type);
  ASSERT_EQ(type, hostart::kGroup);
  std::vector<HostArtHandle> rects;
  for (HostArtHandle k = nullptr, f = (art()->GetArtFirstChild(above, &k), k); f;
       art()->GetArtSibling(f, &f))
    rects.push_back(f);
  ASSERT_EQ(rects.size(), 2u);
  // Inside on top: the second member's rectangle is the first child.
  EXPECT_EQ(cornersOf(anchors(rects[0]))[0].h, 60);
  EXPECT_EQ(cornersOf(anchors(rects[1]))[0].h, 20);
  art()->DisposeArt(above);
  // "Replace Original" with Shift: the group goes, the member rectangles stay.
  ASSERT_TRUE(
      panel("dialog-answer Rectangle At Bounds Preferences | 8 | entry 2\n"
            "dialog-answer Rectangle At Bounds Preferences | 1 | click\n"
            "panel-item SnapActs | 4 | click\n"))
      << failures;
  select({group});
  ASSERT_TRUE(panel("panel-item SnapActs | 3 | click shift\n")) << failures;
  EXPECT_FALSE(art()->ValidArt(group, 0));
  const auto* layers = acquire<HostLayerSuite>();
  HostLayerHandle layer = nullptr;
  HostArtHandle top = nullptr, only = nullptr, next = nullptr;
  layers->GetCurrentLayer(&layer);
  art()->GetFirstArtOfLayer(layer, &top);
  art()->GetArtFirstChild(top, &only);
  ASSERT_NE(only, nullptr);
  art()->GetArtSibling(only, &next);
  EXPECT_EQ(next, nullptr) << "the rectangles' group alone is left";
  int n = 0;
  for (HostArtHandle k = nullptr, f = (art()->GetArtFirstChild(only, &k), k); f;
       art()->GetArtSibling(f, &f))
    ++n;
  EXPECT_EQ(n, 2);
}

TEST_F(SnapActsPanel, RectangleAroundEverythingWithCtrlAndTurnedWithAlt) {
  HostArtHandle a = newSquare(10, 10, 10), b = newSquare(50, 30, 10), c = newSquare(30, 70, 5);
  for (HostArtHandle m : {a, b, c}) {
    HostPathStyle st{};
    st.fillPaint = 1;
    st.fill.color.kind = colorkind::kGray;
    st.stroke.color.kind = colorkind::kNone;
    ASSERT_EQ(styles()->SetPathStyle(m, &st), 0);
  }
  // Keep Selection off and "Below Original": one rectangle below the last, selected.
  select({a, b, c});
  ASSERT_TRUE(
      panel("dialog-answer Rectangle At Bounds Preferences | 8 | entry 3\n"
            "dialog-answer Rectangle At Bounds Preferences | 9 | click\n"
            "dialog-answer Rectangle At Bounds Preferences | 1 | click\n"
            "panel-item SnapActs | 4 | click\n"))
      << failures;
  select({a, b, c});
  ASSERT_TRUE(panel("key ctrl down\npanel-item SnapActs | 3 | click\nkey ctrl up\n")) << failures;
  const std::vector<HostArtHandle> before = paths();
  ASSERT_EQ(before.size(), 4u);
  HostArtHandle rect = nullptr;
  for (HostArtHandle p : before)
    if (p != a && p != b && p != c) rect = p;
  ASSERT_NE(rect, nullptr);
  HostArtHandle over = nullptr;
  art()->GetArtPriorSibling(rect, &over);
  EXPECT_TRUE(over == a || over == b || over == c) << "directly below a target";
  std::vector<HostRealPoint> k = cornersOf(anchors(rect));
  ASSERT_EQ(k.size(), 4u);
  EXPECT_EQ(k[0].h, 10);
  EXPECT_EQ(k[0].v, 75);
  EXPECT_EQ(k[2].h, 60);
  EXPECT_EQ(k[2].v, 10);
  int32_t attrs = 0;
  art()->GetArtUserAttr(rect, hostart::kSelected, &attrs);
  EXPECT_TRUE(attrs & hostart::kSelected);
  art()->GetArtUserAttr(a, hostart::kSelected, &attrs);
  EXPECT_FALSE(attrs & hostart::kSelected);
  art()->DisposeArt(rect);
  // Alt on a square turned by 30 degrees about (100, 100) whose stored rotation says so:
  // the rectangle lies on the square's own corners. With a stored 0, Alt is a plain click.
  const double t = 30 * M_PI / 180, cs = std::cos(t), sn = std::sin(t);
  const auto turn = [&](double x, double y) {
    return HostRealPoint{100 + (x - 100) * cs - (y - 100) * sn,
                         100 + (x - 100) * sn + (y - 100) * cs};
  };
  HostArtHandle sq = newPath({turn(90, 110), turn(110, 110), turn(110, 90), turn(90, 90)}, true);
  HostPathStyle st{};
  st.fillPaint = 1;
  st.fill.color.kind = colorkind::kGray;
  st.stroke.color.kind = colorkind::kNone;
  ASSERT_EQ(styles()->SetPathStyle(sq, &st), 0);
  setEntry(sq, "BBAccumRotation", "0.523598775598299");
  select({sq});
  ASSERT_TRUE(panel("panel-item SnapActs | 3 | click alt\n")) << failures;
  HostArtHandle below = nullptr;
  art()->GetArtSibling(sq, &below);
  ASSERT_NE(below, nullptr);
  k = cornersOf(anchors(below));
  ASSERT_EQ(k.size(), 4u);
  const HostRealPoint want[4] = {turn(90, 110), turn(110, 110), turn(110, 90), turn(90, 90)};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(k[i].h, want[i].h, 1e-9) << i;
    EXPECT_NEAR(k[i].v, want[i].v, 1e-9) << i;
  }
  art()->DisposeArt(below);
  setEntry(sq, "BBAccumRotation", "0");
  select({sq});
  ASSERT_TRUE(panel("panel-item SnapActs | 3 | click alt\n")) << failures;
  art()->GetArtSibling(sq, &below);
  HostRealRect r{};
  art()->GetArtBounds(sq, &r);
  k = cornersOf(anchors(below));
  ASSERT_EQ(k.size(), 4u);
  EXPECT_EQ(k[0].h, r.left);
  EXPECT_EQ(k[0].v, r.top);
}

TEST_F(SnapActsPanel, RectangleAtBoundsPlaysBackItsRecordedWeight) {
  HostArtHandle a = newSquare(10, 10, 10);
  select({a});
  ASSERT_TRUE(
      panel("actions record\npanel-item SnapActs | 3 | click\nactions stop\n"
            "expect-actions 1\n"))
      << failures;
  // The weight set to 3 afterwards; the played-back rectangle keeps the recorded 1.
  ASSERT_TRUE(
      panel("dialog-answer Rectangle At Bounds Preferences | 6 | text 3\n"
            "dialog-answer Rectangle At Bounds Preferences | 1 | click\n"
            "panel-item SnapActs | 4 | click\n"))
      << failures;
  select({a});
  ASSERT_TRUE(panel("actions play\n")) << failures;
  HostArtHandle played = nullptr;
  art()->GetArtPriorSibling(a, &played);
  ASSERT_NE(played, nullptr);
  EXPECT_EQ(styleOf(played).stroke.width, 1);
  select({a});
  ASSERT_TRUE(panel("panel-item SnapActs | 3 | click\n")) << failures;
  art()->GetArtPriorSibling(a, &played);
  EXPECT_EQ(styleOf(played).stroke.width, 3) << "the setting itself is unchanged";
}

// The stroke colour swatch of the Rectangle At Bounds preferences: a click offers the colour
// to the host's picker and the picked one draws the next rectangles; a cancelled picker, or
// a dialog closed with Cancel, keeps the colour.
TEST_F(SnapActsPanel, TheColourSwatchTakesThePickersColour) {
  HostArtHandle a = newSquare(10, 10, 10);
  const auto strokeOfNewRectangle = [&] {
    select({a});
    EXPECT_TRUE(panel("panel-item SnapActs | 3 | click\n")) << failures;
    HostArtHandle made = nullptr;
    art()->GetArtPriorSibling(a, &made);
    EXPECT_NE(made, nullptr);
    const HostColor c = made ? styleOf(made).stroke.color : HostColor{};
    if (made) art()->DisposeArt(made);
    return c;
  };
  const HostColor black = strokeOfNewRectangle();
  ASSERT_EQ(black.kind, colorkind::kFour);
  EXPECT_EQ(black.c.four.black, 1);
  ASSERT_TRUE(
      panel("swatch Teal rgb 0 0.5 0.5\npicker Teal\n"
            "dialog-answer Rectangle At Bounds Preferences | 4 | click\n"
            "dialog-answer Rectangle At Bounds Preferences | 1 | click\n"
            "panel-item SnapActs | 4 | click\n"
            "expect-log color picker accepted\n"))
      << failures;
  const HostColor teal = strokeOfNewRectangle();
  EXPECT_FALSE(teal.kind == colorkind::kFour && teal.c.four.black == 1) << "no longer black";
  if (teal.kind == colorkind::kThree) {
    EXPECT_DOUBLE_EQ(teal.c.three.red, 0);
    EXPECT_DOUBLE_EQ(teal.c.three.green, 0.5);
    EXPECT_DOUBLE_EQ(teal.c.three.blue, 0.5);
  } else {
    ASSERT_EQ(teal.kind, colorkind::kFour);
    EXPECT_GT(teal.c.four.cyan, teal.c.four.magenta) << "a blue-green in four colours";
  }
  ASSERT_TRUE(
      panel("picker cancel\n"
            "dialog-answer Rectangle At Bounds Preferences | 4 | click\n"
            "dialog-answer Rectangle At Bounds Preferences | 1 | click\n"
            "panel-item SnapActs | 4 | click\n"
            "swatch Red rgb 1 0 0\npicker Red\n"
            "dialog-answer Rectangle At Bounds Preferences | 4 | click\n"
            "dialog-answer Rectangle At Bounds Preferences | 2 | click\n"
            "panel-item SnapActs | 4 | click\n"))
      << failures;
  const HostColor kept = strokeOfNewRectangle();
  EXPECT_EQ(kept.kind, teal.kind);
  EXPECT_EQ(std::memcmp(&kept.c, &teal.c, sizeof(double) * 4), 0);
}

// The grid dialog's swatch takes the picker's colour for the grid lines, and the dialog
// opens where it was last confirmed.
TEST_F(SnapActsPanel, TheGridLinesTakeTheSwatchsColourAndTheDialogItsPlace) {
  std::vector<HostArtHandle> squares;
  for (int i = 0; i < 4; ++i) squares.push_back(newSquare(20 + 30 * i, 30, 10));
  const auto gridLines = [&] {
    const auto* layers = acquire<HostLayerSuite>();
    HostLayerHandle layer = nullptr;
    HostArtHandle top = nullptr, a = nullptr, group = nullptr;
    layers->GetCurrentLayer(&layer);
    art()->GetFirstArtOfLayer(layer, &top);
    for (art()->GetArtFirstChild(top, &a); a; art()->GetArtSibling(a, &a)) {
      int16_t type = 0;
      art()->GetArtType(a, &type);
      if (type == hostart::kGroup) group = a;
    }
    std::vector<HostColor> colours;
    HostArtHandle f = nullptr;
    if (group != nullptr)
      for (art()->GetArtFirstChild(group, &f); f; art()->GetArtSibling(f, &f))
        colours.push_back(styleOf(f).stroke.color);
    if (group != nullptr) art()->DisposeArt(group);
    return colours;
  };
  const std::string grid =
      "dialog-answer Distribute to Grid | 8 | text 2\n"
      "dialog-answer Distribute to Grid | 10 | text 2\n"
      "dialog-answer Distribute to Grid | 13 | text 50\n"
      "dialog-answer Distribute to Grid | 19 | entry 3\n";
  const auto* prefs =
      acquire<HostPreferenceSuite>(kHostPreferenceSuite, kHostPreferenceSuiteVersion);
  const auto storedPlace = [&] {
    HostPrefPoint at{99999, 99999};
    prefs->GetPointPreference("Tracewise", "UTDistributeToGridDlgPos", &at);
    return at;
  };
  // First run: the lines in the default black; OK keeps the dialog's place.
  select(squares);
  ASSERT_TRUE(panel(grid + "dialog-answer Distribute to Grid | 1 | click\n" +
                    "panel-item SnapActs | 10 | click\n"))
      << failures;
  std::vector<HostColor> lines = gridLines();
  ASSERT_FALSE(lines.empty());
  for (const HostColor& c : lines) {
    ASSERT_EQ(c.kind, colorkind::kFour);
    EXPECT_EQ(c.c.four.black, 1);
  }
  const HostPrefPoint first = storedPlace();
  EXPECT_NE(first.h, 99999) << "OK keeps the dialog's place";
  // Moved elsewhere since: the dialog opens there, so OK stores that place again; the
  // swatch clicked takes the picker's teal.
  ASSERT_EQ(prefs->PutPointPreference("Tracewise", "UTDistributeToGridDlgPos",
                                      HostPrefPoint{first.h + 37, first.v + 23}),
            0);
  select(squares);
  ASSERT_TRUE(panel("swatch Teal rgb 0 0.5 0.5\npicker Teal\n" + grid +
                    "dialog-answer Distribute to Grid | 21 | click\n"
                    "dialog-answer Distribute to Grid | 1 | click\n"
                    "panel-item SnapActs | 10 | click\n"
                    "expect-log color picker accepted\n"))
      << failures;
  lines = gridLines();
  ASSERT_FALSE(lines.empty());
  for (const HostColor& c : lines) {
    if (c.kind == colorkind::kThree) {
      EXPECT_DOUBLE_EQ(c.c.three.red, 0);
      EXPECT_DOUBLE_EQ(c.c.three.green, 0.5);
      EXPECT_DOUBLE_EQ(c.c.three.blue, 0.5);
    } else {
      ASSERT_EQ(c.kind, colorkind::kFour);
      EXPECT_GT(c.c.four.cyan, c.c.four.magenta) << "a blue-green in four colours";
      EXPECT_LT(c.c.four.black, 1);
    }
  }
  const HostPrefPoint second = storedPlace();
  EXPECT_EQ(second.h, first.h + 37) << "opened where it was put";
  EXPECT_EQ(second.v, first.v + 23);
}

TEST_F(SnapActsPanel, DistributeToGridPlacesInCellsAndKeepsTheCentre) {
  std::vector<HostArtHandle> squares;
  for (int i = 0; i < 5; ++i) {
    HostArtHandle q = newSquare(20 + 37 * i, 30 + 11 * i, 10 + 2 * i);
    HostPathStyle st{};
    st.fillPaint = 1;
    st.fill.color.kind = colorkind::kGray;
    st.stroke.color.kind = colorkind::kNone;
    ASSERT_EQ(styles()->SetPathStyle(q, &st), 0);
    squares.push_back(q);
  }
  std::vector<HostRealRect> before;
  for (HostArtHandle q : squares) before.push_back(bounds(q));
  // The run measures with strokes ("Use Preview Bounds") and puts the preference back.
  ASSERT_EQ(preferences()->PutBooleanPreference(nullptr, "includeStrokeInBounds", 0), 0);
  select(squares);
  // Cancel with the preview on: nothing moves, and a recording still gets its step.
  ASSERT_TRUE(
      panel("actions record\n"
            "dialog-answer Distribute to Grid | 8 | text 2\n"
            "dialog-answer Distribute to Grid | 2 | click\n"
            "panel-item SnapActs | 10 | click\n"
            "actions stop\nexpect-actions 1\n"))
      << failures;
  for (size_t i = 0; i < squares.size(); ++i) EXPECT_EQ(bounds(squares[i]).left, before[i].left);
  // 2 x 2 cells of 50 points, "Downwards by Row", centred in the cells, grid lines "Yes"
  // for occupied cells, grouped: the first four collected fill the cells, the fifth stays.
  ASSERT_TRUE(
      panel("dialog-answer Distribute to Grid | 8 | text 2\n"
            "dialog-answer Distribute to Grid | 10 | text 2\n"
            "dialog-answer Distribute to Grid | 13 | text 50\n"
            "dialog-answer Distribute to Grid | 17 | entry 3\n"
            "dialog-answer Distribute to Grid | 19 | entry 3\n"
            "dialog-answer Distribute to Grid | 24 | click\n"
            "dialog-answer Distribute to Grid | 1 | click\n"
            "panel-item SnapActs | 10 | click\n"
            "expect-undo-text Undo Distribute to Grid\n"))
      << failures;
  // The collection order is the targeted set's: find it back from which square stayed.
  std::vector<size_t> moved;
  size_t stayed = 99;
  for (size_t i = 0; i < squares.size(); ++i) {
    const HostRealRect r = bounds(squares[i]);
    if (r.left == before[i].left && r.top == before[i].top) stayed = i;
    else moved.push_back(i);
  }
  ASSERT_EQ(moved.size(), 4u);
  ASSERT_NE(stayed, 99u);
  // Centred: the moved squares' centres are the cells' centres, 50 apart.
  std::vector<std::pair<double, double>> corners;
  HostRealRect after = bounds(squares[moved[0]]), was = before[moved[0]];
  for (size_t i : moved) {
    const HostRealRect r = bounds(squares[i]);
    corners.emplace_back((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    after = {std::min(after.left, r.left), std::max(after.top, r.top),
             std::max(after.right, r.right), std::min(after.bottom, r.bottom)};
    was = {std::min(was.left, before[i].left), std::max(was.top, before[i].top),
           std::max(was.right, before[i].right), std::min(was.bottom, before[i].bottom)};
  }
  std::sort(corners.begin(), corners.end());
  EXPECT_NEAR(corners[2].first - corners[0].first, 50, 1e-9);
  EXPECT_NEAR(corners[1].second - corners[0].second, 50, 1e-9);
  // The union of the placed squares keeps its centre.
  EXPECT_NEAR((after.left + after.right) / 2, (was.left + was.right) / 2, 1e-9);
  EXPECT_NEAR((after.top + after.bottom) / 2, (was.top + was.bottom) / 2, 1e-9);
  // Four grid-line rectangles (occupied cells only), grouped, 50 x 50, 1 pt.
  const auto* layers = acquire<HostLayerSuite>();
  HostLayerHandle layer = nullptr;
  HostArtHandle top = nullptr, a = nullptr, group = nullptr;
  layers->GetCurrentLayer(&layer);
  art()->GetFirstArtOfLayer(layer, &top);
  for (art()->GetArtFirstChild(top, &a); a; art()->GetArtSibling(a, &a)) {
    int16_t type = 0;
    art()->GetArtType(a, &type);
    if (type == hostart::kGroup) group = a;
  }
  ASSERT_NE(group, nullptr);
  int lines = 0;
  for (HostArtHandle k = nullptr, f = (art()->GetArtFirstChild(group, &k), k); f;
       art()->GetArtSibling(f, &f), ++lines) {
    const HostRealRect r = bounds(f);
    EXPECT_NEAR(r.right - r.left, 50, 1e-9);
    EXPECT_EQ(styleOf(f).stroke.width, 1);
  }
  EXPECT_EQ(lines, 4);
  // The step recorded after Cancel plays with its own settings (5 x 5 cells of 144, no
  // lines): the stored 2 x 2 stays.
  select(squares);
  ASSERT_TRUE(panel("actions play\n")) << failures;
  int groups = 0;
  for (art()->GetArtFirstChild(top, &a); a; art()->GetArtSibling(a, &a)) {
    int16_t type = 0;
    art()->GetArtType(a, &type);
    groups += type == hostart::kGroup;
  }
  EXPECT_EQ(groups, 1) << "no grid lines in the played step";
  HostBool strokes = 1;
  ASSERT_EQ(preferences()->GetBooleanPreference(nullptr, "includeStrokeInBounds", &strokes), 0);
  EXPECT_FALSE(strokes);
  host.shutdownAll();
  int32_t columns = 0;
  ASSERT_EQ(preferences()->GetIntegerPreference("Tracewise", "UTDTGColumnCount", &columns), 0);
  EXPECT_EQ(columns, 2);
}

TEST_F(SnapActsPanel, AlignPatternPutsTheOriginOnTheClick) {
  // A 10 x 10 tile turned by 30 degrees on a square's fill; a solid square beside it.
  HostArtHandle tile = newSquare(0, 0, 10);
  const auto* patterns = acquire<HostPatternSuite>();
  const auto* strings =
      acquire<HostUnicodeStringSuite>(kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion);
  HostUnicodeString name = nullptr;
  strings->NewFromUTF8("dots", 4, &name);
  HostPatternHandle pattern = nullptr;
  ASSERT_EQ(patterns->NewPattern(tile, name, &pattern), 0);
  strings->Dispose(name);
  art()->DisposeArt(tile);
  const double t = 30 * M_PI / 180;
  const HostRealMatrix turned{std::cos(t), std::sin(t), -std::sin(t), std::cos(t), 3, 4};
  HostArtHandle filled = newSquare(100, 100, 80), solid = newSquare(200, 100, 50);
  HostPathStyle st = styleOf(filled);
  st.fillPaint = 1;
  st.fill.color.kind = colorkind::kPattern;
  st.fill.color.c.pattern = {};
  st.fill.color.c.pattern.pattern = pattern;
  st.fill.color.c.pattern.transform = turned;
  ASSERT_EQ(styles()->SetPathStyle(filled, &st), 0);
  stroke(solid, 1);
  const HostPathStyle solidBefore = styleOf(solid);
  select({filled, solid});
  // The button selects the setter; a click at (140, 130) aligns the pattern there.
  ASSERT_TRUE(panel("panel-item SnapActs | 11 | click\n" + click(140, 130) +
                    "expect-undo-text Undo Align Pattern\n"))
      << failures;
  HostRealMatrix m = styleOf(filled).fill.color.c.pattern.transform;
  EXPECT_NEAR(m.a, turned.a, 1e-12) << "the turn stays";
  EXPECT_NEAR(m.b, turned.b, 1e-12);
  // The moved matrix carries a lattice corner (a whole number of tiles from the hard origin)
  // onto the click.
  const auto* hardSoft = acquire<HostHardSoftSuite>();
  HostRealPoint zero{0, 0}, origin{};
  hardSoft->HardenPoint(&zero, &origin);
  const double det = m.a * m.d - m.b * m.c;
  const double qx = 140 - m.tx, qy = 130 - m.ty;
  const double x = (m.d * qx - m.c * qy) / det - origin.h,
               y = (-m.b * qx + m.a * qy) / det - origin.v;
  EXPECT_NEAR(x / 10, std::round(x / 10), 1e-9);
  EXPECT_NEAR(std::fabs(y / 10), std::round(std::fabs(y / 10)), 1e-9);
  // The same point again: the same matrix.
  select({filled});
  ASSERT_TRUE(panel("panel-item SnapActs | 11 | click\n" + click(140, 130))) << failures;
  const HostRealMatrix same = styleOf(filled).fill.color.c.pattern.transform;
  EXPECT_EQ(same.tx, m.tx);
  EXPECT_EQ(same.ty, m.ty);
  // Shift at the click resets the turn and puts the origin on the point.
  select({filled});
  ASSERT_TRUE(panel("panel-item SnapActs | 11 | click\n" + click(150, 120, "shift"))) << failures;
  m = styleOf(filled).fill.color.c.pattern.transform;
  EXPECT_EQ(m.a, 1);
  EXPECT_EQ(m.b, 0);
  EXPECT_EQ(m.tx, 150);
  EXPECT_EQ(m.ty, 120);
  const HostPathStyle solidAfter = styleOf(solid);
  EXPECT_EQ(solidAfter.fill.color.kind, solidBefore.fill.color.kind) << "no pattern: unchanged";
  EXPECT_EQ(solidAfter.stroke.width, solidBefore.stroke.width);
}

TEST_F(SnapActsPanel, ShiftArtMovesTheReferenceAnchorToTheTypedPoint) {
  HostArtHandle a = newSquare(100, 100, 40), b = newSquare(200, 100, 10);
  select({a, b});
  const auto* again = acquire<HostTransformAgainSuite>();
  HostPluginRef repeater = nullptr;
  ASSERT_EQ(again->GetTransformAgain(&repeater), 0);
  EXPECT_EQ(repeater, nullptr);
  // Near (140, 140), a's corner (3 points off, within 12 view pixels): typed ruler (10, 20).
  ASSERT_TRUE(
      panel("dialog-answer Shift Art | 5 | text 10\n"
            "dialog-answer Shift Art | 7 | text 20\n"
            "dialog-answer Shift Art | 1 | click\n"
            "panel-item SnapActs | 7 | click\n" +
            click(142, 138) + "expect-undo-text Undo Shift Art\n"))
      << failures;
  const auto* hardSoft = acquire<HostHardSoftSuite>();
  const HostRealPoint soft{10, 20};
  HostRealPoint want{};
  hardSoft->HardenPoint(&soft, &want);
  std::vector<HostPathSegment> s = anchors(a);
  ASSERT_EQ(s.size(), 4u);
  EXPECT_NEAR(s[2].p.h, want.h, 1e-9) << "the corner at (140, 140) is where the rulers say";
  EXPECT_NEAR(s[2].p.v, want.v, 1e-9);
  EXPECT_NEAR(anchors(b)[0].p.h - s[0].p.h, 100, 1e-9) << "the selection moves as one";
  ASSERT_EQ(again->GetTransformAgain(&repeater), 0);
  EXPECT_NE(repeater, nullptr) << "Transform Again now goes to the module";
  // OK on the shown values moves nothing; Cancel neither.
  const HostRealPoint before = anchors(a)[0].p;
  select({a});
  ASSERT_TRUE(panel("dialog-answer Shift Art | 1 | click\npanel-item SnapActs | 7 | click\n" +
                    click(before.h + 1, before.v + 1)))
      << failures;
  EXPECT_NEAR(anchors(a)[0].p.h, before.h, 1e-9);
  EXPECT_NEAR(anchors(a)[0].p.v, before.v, 1e-9);
  ASSERT_TRUE(
      panel("dialog-answer Shift Art | 5 | text 500\n"
            "dialog-answer Shift Art | 2 | click\npanel-item SnapActs | 7 | click\n" +
            click(before.h, before.v)))
      << failures;
  EXPECT_EQ(anchors(a)[0].p.h, before.h);
}

// Shift Art chosen while the shared tool sets gradient origins: the tool picked before comes
// back first, then the reference setter takes the shared tool, so the click shifts the art
// (not a gradient origin) and the tool picked before is current afterwards.
TEST_F(SnapActsPanel, ShiftArtTakesTheSharedToolOverFromTheGradientOriginSetter) {
  HostArtHandle a = newSquare(100, 100, 40);
  // A gradient fill lets the origin setter start.
  HostGradientHandle g = nullptr;
  ASSERT_EQ(acquire<HostGradientSuite>()->NewGradient(&g), 0);
  HostPathStyle st = styleOf(a);
  st.fillPaint = 1;
  st.fill.color = HostColor{};
  st.fill.color.kind = colorkind::kGradient;
  st.fill.color.c.gradient.gradient = g;
  st.fill.color.c.gradient.length = 50;
  st.fill.color.c.gradient.matrix = {1, 0, 0, 1, 0, 0};
  ASSERT_EQ(styles()->SetPathStyle(a, &st), 0);
  select({a});
  ASSERT_TRUE(
      panel("menu Rampwright Panel Menu Item\n"
            "broadcast AI Art Selection Changed Notifier\n"
            "panel-item Rampwright | 7 | click\n"
            "dialog-answer Shift Art | 5 | text 10\n"
            "dialog-answer Shift Art | 7 | text 20\n"
            "dialog-answer Shift Art | 1 | click\n"
            "panel-item SnapActs | 7 | click\n" +
            click(142, 138) + "expect-undo-text Undo Shift Art\n"))
      << failures;
  const HostRealPoint soft{10, 20};
  HostRealPoint want{};
  acquire<HostHardSoftSuite>()->HardenPoint(&soft, &want);
  const std::vector<HostPathSegment> s = anchors(a);
  ASSERT_EQ(s.size(), 4u);
  EXPECT_NEAR(s[2].p.h, want.h, 1e-9);
  EXPECT_NEAR(s[2].p.v, want.v, 1e-9);
  const auto* tools = acquire<HostToolSuite>(kHostToolSuite, kHostToolSuiteVersion);
  HostToolHandle t = nullptr;
  const char* name = nullptr;
  ASSERT_EQ(tools->GetSelectedTool(&t), 0);
  ASSERT_NE(t, nullptr);
  tools->GetToolName(t, &name);
  EXPECT_STREQ(name, "Orient Tool");
}

TEST_F(SnapActsPanel, RectanglesAtTextHugTurnedGlyphs) {
  const auto* frames = acquire<HostTextFrameSuite>();
  const auto* ranges = acquire<HostATETextRangeSuite>();
  const auto* math = acquire<HostRealMathSuite>();
  const auto text = [&](HostRealPoint at) {
    HostArtHandle f = nullptr;
    EXPECT_EQ(frames->NewPointText(hostart::kPlaceAboveAll, nullptr, 0, at, &f), 0);
    HostATETextRangeRef r = nullptr;
    EXPECT_EQ(frames->GetATETextRange(f, &r), 0);
    EXPECT_EQ(ranges->InsertAfter(r, u"Hello", 5), 0);
    ranges->Release(r);
    return f;
  };
  // The second method: the same word upright at the same place, outlined, measured.
  HostArtHandle upright = text({100, 100});
  HostArtHandle outline = nullptr;
  ASSERT_EQ(frames->CreateOutline(upright, &outline), 0);
  const HostRealRect want = bounds(outline);
  art()->DisposeArt(outline);
  art()->DisposeArt(upright);
  // The word turned by 30 degrees about its anchor.
  HostArtHandle word = text({100, 100});
  HostRealMatrix turn{};
  math->MatrixSetTranslate(&turn, -100, -100);
  math->MatrixConcatRotate(&turn, 30 * M_PI / 180);
  math->MatrixConcatTranslate(&turn, 100, 100);
  ASSERT_EQ(acquire<HostTransformArtSuite>()->TransformArt(word, &turn, 1, 1), 0);
  select({word});
  ASSERT_TRUE(
      panel("panel-item SnapActs | 5 | click\n"
            "expect-undo-text Undo Rectangle At Bounds (Text)\n"))
      << failures;
  HostArtHandle rect = nullptr;
  art()->GetArtPriorSibling(word, &rect);
  ASSERT_NE(rect, nullptr);
  // Turned back, the rectangle's corners are the upright word's bounds.
  HostRealMatrix back{};
  ASSERT_EQ(math->MatrixInvert(&turn, &back), 0);
  const std::vector<HostRealPoint> c = cornersOf(anchors(rect));
  ASSERT_EQ(c.size(), 4u);
  const HostRealPoint expected[4] = {{want.left, want.top},
                                     {want.right, want.top},
                                     {want.right, want.bottom},
                                     {want.left, want.bottom}};
  for (int i = 0; i < 4; ++i) {
    const HostRealPoint p{back.a * c[i].h + back.c * c[i].v + back.tx,
                          back.b * c[i].h + back.d * c[i].v + back.ty};
    EXPECT_NEAR(p.h, expected[i].h, 1e-4) << i;
    EXPECT_NEAR(p.v, expected[i].v, 1e-4) << i;
  }
  EXPECT_EQ(paths().size(), 1u) << "the measuring duplicate and outline are gone";
  // With Shift: one rectangle per glyph, grouped, above the word.
  art()->DisposeArt(rect);
  select({word});
  ASSERT_TRUE(panel("panel-item SnapActs | 5 | click shift\n")) << failures;
  HostArtHandle group = nullptr;
  art()->GetArtPriorSibling(word, &group);
  ASSERT_NE(group, nullptr);
  int n = 0;
  for (HostArtHandle k = nullptr, f = (art()->GetArtFirstChild(group, &k), k); f;
       art()->GetArtSibling(f, &f))
    ++n;
  EXPECT_EQ(n, 5);
}

TEST_F(SnapActsPanel, TextAwareReflectMirrorsPlacesButKeepsTextReadable) {
  const auto* frames = acquire<HostTextFrameSuite>();
  const auto* ranges = acquire<HostATETextRangeSuite>();
  const auto* math = acquire<HostRealMathSuite>();
  const auto* engine = acquire<HostATETextFrameSuite>();
  HostArtHandle word = nullptr;
  ASSERT_EQ(frames->NewPointText(hostart::kPlaceAboveAll, nullptr, 0, {100, 100}, &word), 0);
  HostATETextRangeRef r = nullptr;
  ASSERT_EQ(frames->GetATETextRange(word, &r), 0);
  ASSERT_EQ(ranges->InsertAfter(r, u"Hello", 5), 0);
  ranges->Release(r);
  HostRealMatrix turn{};
  math->MatrixSetTranslate(&turn, -100, -100);
  math->MatrixConcatRotate(&turn, 30 * M_PI / 180);
  math->MatrixConcatTranslate(&turn, 100, 100);
  ASSERT_EQ(acquire<HostTransformArtSuite>()->TransformArt(word, &turn, 1, 1), 0);
  // The glyphs' box, measured by an outline of our own.
  const auto glyphBox = [&] {
    HostArtHandle o = nullptr;
    EXPECT_EQ(frames->CreateOutline(word, &o), 0);
    const HostRealRect b = bounds(o);
    art()->DisposeArt(o);
    return b;
  };
  const auto frameMatrix = [&] {
    HostATETextFrameRef f = nullptr;
    EXPECT_EQ(frames->GetATETextFrame(word, &f), 0);
    HostATEMatrix m{};
    EXPECT_EQ(engine->GetMatrix(f, &m), 0);
    engine->Release(f);
    return m;
  };
  const HostRealRect g0 = glyphBox();
  HostArtHandle square = newSquare(300, 40, 50);
  const HostRealRect s0 = bounds(square);
  // The axis runs through the middle of the glyphs' box and the square's together.
  const double cx = (std::min(g0.left, s0.left) + std::max(g0.right, s0.right)) / 2;

  select({word, square});
  ASSERT_TRUE(panel("panel-item SnapActs | 12 | click\nexpect-undo-text Undo Text-Aware Reflect\n"))
      << failures;
  const HostRealRect s1 = bounds(square), g1 = glyphBox();
  EXPECT_NEAR(s1.left, 2 * cx - s0.right, 1e-6) << "the square swapped sides";
  EXPECT_NEAR(s1.right, 2 * cx - s0.left, 1e-6);
  EXPECT_NEAR(s1.top, s0.top, 1e-9);
  EXPECT_NEAR((g1.left + g1.right) / 2, 2 * cx - (g0.left + g0.right) / 2, 1e-4);
  EXPECT_NEAR((g1.top + g1.bottom) / 2, (g0.top + g0.bottom) / 2, 1e-4);
  const HostATEMatrix m = frameMatrix();
  EXPECT_GT(m.a * m.d - m.b * m.c, 0) << "the glyphs are not mirrored";
  // Turned by 30 degrees before, by -30 now: cos 30 along x, sin -30 upwards.
  EXPECT_NEAR(m.a, std::cos(M_PI / 6), 1e-6);
  EXPECT_NEAR(-m.b, -0.5, 1e-6);

  // With Shift across the horizontal axis, recorded, then played back: each time the
  // square's top lands where its bottom was mirrored through the middle of the box around
  // it and the glyphs.
  const auto middleHeight = [&] {
    const HostRealRect g = glyphBox(), q = bounds(square);
    return (std::max(g.top, q.top) + std::min(g.bottom, q.bottom)) / 2;
  };
  double cy = middleHeight();
  HostRealRect before = bounds(square);
  select({word, square});
  ASSERT_TRUE(
      panel("actions record\npanel-item SnapActs | 12 | click shift\nactions stop\n"
            "expect-actions 1\n"))
      << failures;
  EXPECT_NEAR(bounds(square).top, 2 * cy - before.bottom, 1e-6);
  EXPECT_NEAR(-frameMatrix().b, 0.5, 1e-6) << "-30 degrees mirrored upwards is 30";
  cy = middleHeight();
  before = bounds(square);
  select({word, square});
  ASSERT_TRUE(panel("actions play\n")) << failures;
  EXPECT_NEAR(bounds(square).top, 2 * cy - before.bottom, 1e-6);
  EXPECT_NEAR(bounds(square).left, s1.left, 1e-9);
  EXPECT_NEAR(-frameMatrix().b, -0.5, 1e-6);
  EXPECT_EQ(paths().size(), 1u) << "no measuring outline left behind";
}

TEST_F(SnapActsPanel, ExpandExpandLeavesPlainArtAndKeepsStrokesWithShift) {
  const auto* frames = acquire<HostTextFrameSuite>();
  const auto* ranges = acquire<HostATETextRangeSuite>();
  // A group of a stroked line and a word; the word's outline made here to compare with.
  HostArtHandle group = nullptr;
  ASSERT_EQ(art()->NewArt(hostart::kGroup, hostart::kPlaceAboveAll, nullptr, &group), 0);
  HostArtHandle line = newPath({{20, 20}, {120, 20}}, false);
  stroke(line, 3);
  ASSERT_EQ(art()->ReorderArt(line, hostart::kPlaceInsideOnTop, group), 0);
  HostArtHandle word = nullptr;
  ASSERT_EQ(frames->NewPointText(hostart::kPlaceInsideOnTop, group, 0, {40, 60}, &word), 0);
  HostATETextRangeRef r = nullptr;
  ASSERT_EQ(frames->GetATETextRange(word, &r), 0);
  ASSERT_EQ(ranges->InsertAfter(r, u"Ok", 2), 0);
  ranges->Release(r);
  HostArtHandle outline = nullptr;
  ASSERT_EQ(frames->CreateOutline(word, &outline), 0);
  const HostRealRect glyphs = bounds(outline);
  art()->DisposeArt(outline);
  const auto refusals = [&] { return qxtest::logCount(host, "Expand -> '!MSG'"); };

  // Shift keeps strokes (0x14B): the word becomes its outlines, the line stays a stroke, and
  // nothing was asked that the host refuses. Recorded, so that it plays back below.
  select({group});
  ASSERT_TRUE(
      panel("actions record\npanel-item SnapActs | 9 | click shift\nactions stop\n"
            "expect-actions 1\nexpect-undo-text Undo Expand-Expand Objects\n"))
      << failures;
  EXPECT_EQ(refusals(), 0);
  std::vector<int16_t> kinds;
  HostArtHandle outlines = nullptr;
  for (HostArtHandle k = nullptr, c = (art()->GetArtFirstChild(group, &k), k); c;
       art()->GetArtSibling(c, &c)) {
    int16_t t = 0;
    art()->GetArtType(c, &t);
    kinds.push_back(t);
    if (t == hostart::kGroup) outlines = c;
  }
  EXPECT_EQ(kinds, (std::vector<int16_t>{hostart::kGroup, hostart::kPath}));
  ASSERT_NE(outlines, nullptr);
  const HostRealRect got = bounds(outlines);
  EXPECT_NEAR(got.left, glyphs.left, 1e-9);
  EXPECT_NEAR(got.top, glyphs.top, 1e-9);
  EXPECT_NEAR(got.right, glyphs.right, 1e-9);
  EXPECT_NEAR(got.bottom, glyphs.bottom, 1e-9);
  EXPECT_DOUBLE_EQ(styleOf(line).stroke.width, 3);

  // The recorded Shift run plays back with strokes kept: the line is still a stroke.
  art()->SetArtUserAttr(group, hostart::kTargeted, 0);
  select({line});
  ASSERT_TRUE(panel("actions play\n")) << failures;
  EXPECT_EQ(refusals(), 0);
  ASSERT_TRUE(art()->ValidArt(line, 0));
  EXPECT_DOUBLE_EQ(styleOf(line).stroke.width, 3);
  // A plain click asks for strokes too (0x14F): the line's stroke becomes its area, 100 x 3
  // with butt ends, filled in the stroke's grey.
  select({line});
  ASSERT_TRUE(panel("panel-item SnapActs | 9 | click\n")) << failures;
  EXPECT_EQ(refusals(), 0);
  HostArtHandle area = nullptr;
  std::vector<HostArtHandle> open{group};
  while (!open.empty() && area == nullptr) {
    HostArtHandle at = open.back();
    open.pop_back();
    for (HostArtHandle k = nullptr, c = (art()->GetArtFirstChild(at, &k), k); c;
         art()->GetArtSibling(c, &c)) {
      int16_t t = 0;
      art()->GetArtType(c, &t);
      if (t == hostart::kCompoundPath) area = c;
      else if (t == hostart::kGroup && c != outlines) open.push_back(c);
    }
  }
  ASSERT_NE(area, nullptr);
  const HostRealRect band = bounds(area);
  EXPECT_NEAR(band.left, 20, 1e-9);
  EXPECT_NEAR(band.right, 120, 1e-9);
  EXPECT_NEAR(band.top, 21.5, 1e-9);
  EXPECT_NEAR(band.bottom, 18.5, 1e-9);
  const HostPathStyle painted = styleOf(area);
  EXPECT_TRUE(painted.fillPaint);
  EXPECT_FALSE(painted.strokePaint);
  EXPECT_EQ(painted.fill.color.kind, colorkind::kGray);
  EXPECT_EQ(painted.fill.color.c.gray, 1);
  if (art()->ValidArt(line, 0)) EXPECT_FALSE(styleOf(line).strokePaint) << "its fill alone";

  // A square filled with a 10-point tile pattern, strokes kept (Shift): its fill becomes
  // the 3 x 3 tiles over it in a group clipped by its shape, nothing refused.
  HostArtHandle tile = newSquare(0, 0, 10);
  const auto* patterns = acquire<HostPatternSuite>();
  const auto* strings =
      acquire<HostUnicodeStringSuite>(kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion);
  HostUnicodeString name = nullptr;
  strings->NewFromUTF8("tiles", 5, &name);
  HostPatternHandle pattern = nullptr;
  ASSERT_EQ(patterns->NewPattern(tile, name, &pattern), 0);
  strings->Dispose(name);
  art()->DisposeArt(tile);
  HostArtHandle filled = newSquare(200, 200, 30);
  HostPathStyle st = styleOf(filled);
  st.fillPaint = 1;
  st.fill.color.kind = colorkind::kPattern;
  st.fill.color.c.pattern = {};
  st.fill.color.c.pattern.pattern = pattern;
  st.fill.color.c.pattern.transform = {1, 0, 0, 1, 0, 0};
  st.strokePaint = 0;
  ASSERT_EQ(styles()->SetPathStyle(filled, &st), 0);
  HostArtHandle above = nullptr;
  art()->GetArtPriorSibling(filled, &above);
  select({filled});
  ASSERT_TRUE(panel("panel-item SnapActs | 9 | click shift\n")) << failures;
  EXPECT_EQ(refusals(), 0);
  EXPECT_FALSE(art()->ValidArt(filled, 0)) << "unstroked: only its tiles are left";
  HostArtHandle cut = nullptr;
  if (above != nullptr) art()->GetArtSibling(above, &cut);
  else {
    const auto* layers = acquire<HostLayerSuite>();
    HostLayerHandle layer = nullptr;
    HostArtHandle top = nullptr;
    layers->GetCurrentLayer(&layer);
    art()->GetFirstArtOfLayer(layer, &top);
    art()->GetArtFirstChild(top, &cut);
  }
  ASSERT_NE(cut, nullptr);
  int16_t type = 0;
  art()->GetArtType(cut, &type);
  ASSERT_EQ(type, hostart::kGroup);
  int children = 0;
  for (HostArtHandle k = nullptr, c = (art()->GetArtFirstChild(cut, &k), k); c;
       art()->GetArtSibling(c, &c))
    ++children;
  EXPECT_EQ(children, 3 * 3 + 1) << "nine tiles and the clipping shape";
  const HostRealRect b = bounds(cut);
  EXPECT_NEAR(b.left, 200, 1e-9);
  EXPECT_NEAR(b.right, 230, 1e-9);
}

TEST_F(SnapActsPanel, ShiftArtTakesAPointTextAnchor) {
  const auto* frames = acquire<HostTextFrameSuite>();
  const auto* ranges = acquire<HostATETextRangeSuite>();
  HostArtHandle word = nullptr;
  ASSERT_EQ(frames->NewPointText(hostart::kPlaceAboveAll, nullptr, 0, {200, 200}, &word), 0);
  HostATETextRangeRef r = nullptr;
  ASSERT_EQ(frames->GetATETextRange(word, &r), 0);
  ASSERT_EQ(ranges->InsertAfter(r, u"Hi", 2), 0);
  ranges->Release(r);
  select({word});
  // 4 points right of the anchor: the anchor is the reference and lands on ruler (30, 40).
  ASSERT_TRUE(
      panel("dialog-answer Shift Art | 5 | text 30\n"
            "dialog-answer Shift Art | 7 | text 40\n"
            "dialog-answer Shift Art | 1 | click\n"
            "panel-item SnapActs | 7 | click\n" +
            click(204, 200) + "expect-undo-text Undo Shift Art\n"))
      << failures;
  const auto* hardSoft = acquire<HostHardSoftSuite>();
  const HostRealPoint soft{30, 40};
  HostRealPoint want{};
  hardSoft->HardenPoint(&soft, &want);
  const auto* engine = acquire<HostATETextFrameSuite>();
  HostATETextFrameRef f = nullptr;
  ASSERT_EQ(frames->GetATETextFrame(word, &f), 0);
  HostATEMatrix m{};
  ASSERT_EQ(engine->GetMatrix(f, &m), 0);
  engine->Release(f);
  EXPECT_NEAR(m.tx, want.h, 1e-3);
  EXPECT_NEAR(m.ty, want.v, 1e-3);
}

TEST_F(SnapActsPanel, TheConfigurationMovesButtonsAndHiddenOnesStayInTheFlyout) {
  HostArtHandle a = newSquare(50, 50, 40);
  select({a});
  // Remove the first panel entry (Guide Through Points) and raise the last (Scale
  // Strokes) twice, then cancel: nothing changes.
  const std::string steps =
      "dialog-answer SnapActs Panel Configuration | 13 | entry 1\n"
      "dialog-answer SnapActs Panel Configuration | 8 | click\n"
      "dialog-answer SnapActs Panel Configuration | 13 | from-end 0\n"
      "dialog-answer SnapActs Panel Configuration | 11 | click\n"
      "dialog-answer SnapActs Panel Configuration | 11 | click\n";
  ASSERT_TRUE(panel(steps + "dialog-answer SnapActs Panel Configuration | 2 | click\n"
                            "flyout SnapActs | 3\n"))
      << failures;
  // Now with OK.
  ASSERT_TRUE(panel(steps + "dialog-answer SnapActs Panel Configuration | 1 | click\n"
                            "flyout SnapActs | 3\n"))
      << failures;
  // The flyout entry of the hidden Guide Through Points still works, as does Set Bounding
  // Box Angle's.
  setEntry(a, "BBAccumRotation", "1.000000000000000");
  ASSERT_TRUE(
      panel("dialog-answer Set Bounding Box Angle | 4 | text 0\n"
            "dialog-answer Set Bounding Box Angle | 1 | click\n"
            "flyout SnapActs | 1 | 12\n"
            "flyout SnapActs | 1 | 5\n"))
      << failures;
  EXPECT_EQ(entry(a, "BBAccumRotation"), "0.000000000000000");
  EXPECT_EQ(guides().size(), 4u) << "the square's four sides";
  // The rows reach the preferences at shut-down: A hidden, B to K one up, M above L.
  host.shutdownAll();
  const char16_t* text = nullptr;
  ASSERT_EQ(preferences()->GetUnicodeStringPreference("Tracewise", "UTButtonConfig", &text), 0);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(std::u16string(text), u"@ABCDEFGHIKLJ");
}

}  // namespace

namespace {

// Scale Justify through its button: the dialog's width with the preview on and off gives
// one undo step whose lines are that wide (the host's own outlines measure them); Cancel
// leaves the text as it was; the recorded step plays back at its recorded width.
TEST_F(SnapActsPanel, ScaleJustifyIsOneStepAtTheDialogsWidthAndPlaysBack) {
  const auto* frames = acquire<HostTextFrameSuite>();
  const auto* ranges = acquire<HostATETextRangeSuite>();
  const auto make = [&](double x, double y, const std::u16string& text) {
    HostArtHandle word = nullptr;
    EXPECT_EQ(frames->NewPointText(hostart::kPlaceAboveAll, nullptr, 0, {x, y}, &word), 0);
    HostATETextRangeRef r = nullptr;
    EXPECT_EQ(frames->GetATETextRange(word, &r), 0);
    EXPECT_EQ(ranges->InsertAfter(r, text.data(), static_cast<int32_t>(text.size())), 0);
    ranges->Release(r);
    return word;
  };
  const auto inkWidth = [&](HostArtHandle t) {
    HostArtHandle o = nullptr;
    EXPECT_EQ(frames->CreateOutline(t, &o), 0);
    const HostRealRect b = bounds(o);
    art()->DisposeArt(o);
    return b.right - b.left;
  };
  HostArtHandle first = make(100, 300, u"First line");
  HostArtHandle second = make(120, 200, u"Second");
  const double before = inkWidth(second);
  // Cancelled with the preview on: nothing changes.
  select({first, second});
  ASSERT_TRUE(
      panel("dialog-answer Scale Justify | 4 | text 250\n"
            "dialog-answer Scale Justify | 2 | click\n"
            "panel-item SnapActs | 13 | click\n"))
      << failures;
  EXPECT_DOUBLE_EQ(inkWidth(second), before);
  // OK after the preview was shown and turned off and on again: one step, made once.
  select({first, second});
  ASSERT_TRUE(
      panel("dialog-answer Scale Justify | 4 | text 250\n"
            "dialog-answer Scale Justify | 6 | text 8\n"
            "dialog-answer Scale Justify | 98 | click\n"
            "dialog-answer Scale Justify | 98 | click\n"
            "dialog-answer Scale Justify | 1 | click\n"
            "panel-item SnapActs | 13 | click\n"
            "expect-undo-text Undo Scale Justify\n"))
      << failures;
  EXPECT_NEAR(inkWidth(first), 250, 1e-6);
  EXPECT_NEAR(inkWidth(second), 250, 1e-6);
  HostPrefPoint at{99999, 99999};
  ASSERT_EQ(acquire<HostPreferenceSuite>(kHostPreferenceSuite, kHostPreferenceSuiteVersion)
                ->GetPointPreference("Tracewise", "UTScaleJustifyDlgPos", &at),
            0);
  EXPECT_NE(at.h, 99999) << "OK keeps the dialog's place";
  ASSERT_TRUE(panel("undo\n")) << failures;
  EXPECT_DOUBLE_EQ(inkWidth(second), before) << "undone in one step";
  // Recorded at 180 points, played back without the dialog at that width.
  select({first, second});
  ASSERT_TRUE(
      panel("actions record\n"
            "dialog-answer Scale Justify | 4 | text 180\n"
            "dialog-answer Scale Justify | 1 | click\n"
            "panel-item SnapActs | 13 | click\n"
            "actions stop\nexpect-actions 1\nundo\n"))
      << failures;
  EXPECT_DOUBLE_EQ(inkWidth(second), before);
  const double firstBefore = inkWidth(first);
  select({second});
  ASSERT_TRUE(panel("actions play\n")) << failures;
  EXPECT_NEAR(inkWidth(second), 180, 1e-6);
  EXPECT_DOUBLE_EQ(inkWidth(first), firstBefore) << "not selected: left alone";
}

}  // namespace

namespace {

// A text frame inside a selected group is reflected like one at the top: its glyphs move
// to the mirrored place and still read (upright text stays upright) while the group's
// square is mirrored. Afterwards an empty selection changes nothing and makes no step: an
// undo takes back the reflection itself.
TEST_F(SnapActsPanel, TextAwareReflectTreatsGroupedTextAloneAndSkipsAnEmptySelection) {
  const auto* frames = acquire<HostTextFrameSuite>();
  const auto* ranges = acquire<HostATETextRangeSuite>();
  const auto* engine = acquire<HostATETextFrameSuite>();
  HostArtHandle group = nullptr;
  ASSERT_EQ(art()->NewArt(hostart::kGroup, hostart::kPlaceAboveAll, nullptr, &group), 0);
  HostArtHandle square = newSquare(200, 50, 40, group);
  HostArtHandle word = nullptr;
  ASSERT_EQ(frames->NewPointText(hostart::kPlaceInsideOnTop, group, 0, {60, 80}, &word), 0);
  HostATETextRangeRef r = nullptr;
  ASSERT_EQ(frames->GetATETextRange(word, &r), 0);
  ASSERT_EQ(ranges->InsertAfter(r, u"Text", 4), 0);
  ranges->Release(r);
  const auto glyphBox = [&] {
    HostArtHandle o = nullptr;
    EXPECT_EQ(frames->CreateOutline(word, &o), 0);
    const HostRealRect b = bounds(o);
    art()->DisposeArt(o);
    return b;
  };
  const HostRealRect g0 = glyphBox(), s0 = bounds(square);
  const double cx = (std::min(g0.left, s0.left) + std::max(g0.right, s0.right)) / 2;
  select({group, square, word});
  ASSERT_TRUE(panel("panel-item SnapActs | 12 | click\nexpect-undo-text Undo Text-Aware Reflect\n"))
      << failures;
  const HostRealRect s1 = bounds(square), g1 = glyphBox();
  EXPECT_NEAR(s1.left, 2 * cx - s0.right, 1e-6) << "the group's square is mirrored";
  EXPECT_NEAR(s1.top, s0.top, 1e-9);
  EXPECT_NEAR((g1.left + g1.right) / 2, 2 * cx - (g0.left + g0.right) / 2, 1e-4);
  EXPECT_NEAR((g1.top + g1.bottom) / 2, (g0.top + g0.bottom) / 2, 1e-4);
  EXPECT_NEAR(g1.right - g1.left, g0.right - g0.left, 1e-6);
  HostATETextFrameRef f = nullptr;
  ASSERT_EQ(frames->GetATETextFrame(word, &f), 0);
  HostATEMatrix m{};
  ASSERT_EQ(engine->GetMatrix(f, &m), 0);
  engine->Release(f);
  EXPECT_NEAR(m.a, 1, 1e-6) << "upright and not mirrored";
  EXPECT_NEAR(m.b, 0, 1e-6);
  EXPECT_NEAR(m.d, 1, 1e-6);

  select({});
  ASSERT_TRUE(panel("panel-item SnapActs | 12 | click\nundo\n")) << failures;
  EXPECT_NEAR(bounds(square).left, s0.left, 1e-9) << "the undo took back the reflection";
  EXPECT_NEAR(glyphBox().left, g0.left, 1e-6);
}

}  // namespace
