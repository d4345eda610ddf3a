// Matching art against a search on the headless host's drawing: the appearance entries,
// the entry filters of the stroke and fill rows, the colour closeness and the rows of
// every kind that these paths exercise.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "MatchHostTest.h"
#include "host/MeshSuites.h"
#include "host/PaintSuites.h"
#include "host/PluginGroupSuites.h"
#include "host/StyleSuites.h"
#include "plugin_base/HostSuitePointers.h"
#include "qxhost/Document.h"
#include "qxhost/LiveEffects.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/TextHelpers.h"
#include "seekswap/Seekswap.h"
#include "seekswap/SeekswapSuites.h"
#include "seekswap/criteria/CriteriaRows.h"
#include "seekswap/match/ArtMatching.h"
#include "seekswap/match/StyleEntries.h"

namespace seekswap {
namespace {

class MatchTest : public MatchHostTest {
 protected:
  static HostColor rgb(double r, double g, double b) {
    HostColor c{};
    c.kind = colorkind::kThree;
    c.c.three = {r, g, b};
    return c;
  }
  // A closed square painted with a fill and a stroke (either may be absent).
  HostArtHandle painted(double x, const HostColor* fill, const HostColor* stroke,
                        double width = 1) {
    HostArtHandle a = newSquare(x, 0, 10);
    HostPathStyle s{};
    s.fillPaint = fill != nullptr;
    if (fill) s.fill.color = *fill;
    s.strokePaint = stroke != nullptr;
    if (stroke) s.stroke.color = *stroke;
    s.stroke.width = width;
    s.stroke.miterLimit = 4;
    EXPECT_EQ(sAIPathStyle->SetPathStyle(a, &s), 0);
    return a;
  }
  static SearchCriteria pathSearch(std::vector<int32_t> ids) {
    SearchCriteria c;
    c.art_kind = kPathKind;
    c.attribute_ids = std::move(ids);
    computeRowSlots(c);
    return c;
  }
  MatchContext rgbContext() const {
    MatchContext m;
    m.colors.documentIsRgb = true;
    return m;
  }
};

StrokeEntry stroke(const HostColor& c, double width) {
  StrokeEntry e;
  e.style.color = c;
  e.style.width = width;
  return e;
}

// A path with no stroke and a red fill gives one fill entry and no stroke; text-like art
// without paint fields gives none, so "None" passes and "Any" fails for it.
TEST_F(MatchTest, TheAppearanceBecomesEntries) {
  const HostColor red = rgb(1, 0, 0);
  HostArtHandle a = painted(0, &red, nullptr);
  std::vector<StrokeEntry> strokes;
  std::vector<FillEntry> fills;
  parseStrokes(a, strokes);
  parseFills(a, fills);
  EXPECT_TRUE(strokes.empty());
  ASSERT_EQ(fills.size(), 1u);
  EXPECT_EQ(fills[0].style.color.kind, colorkind::kThree);
  EXPECT_EQ(fills[0].opacity, 100.0);
  EXPECT_EQ(fillModeOfEntries(fills), kPaintColor);
  EXPECT_EQ(strokeModeOfEntries(strokes), kPaintNone);
  HostArtHandle group = newArt(hostart::kGroup);
  parseFills(group, fills);
  EXPECT_TRUE(fills.empty());
  parseStrokes(nullptr, strokes);
  EXPECT_TRUE(strokes.empty());
}

// The stroke's effect and parameters, and a free-form fill: an offset effect whose
// "StrokeOffsetInside" is 0 lies outside, 1 inside; a brush names its kind; the stroke's
// parameters give the width profile, the gradient application and the arrowheads; a
// smooth shading is a fill of paint mode "Gradient" at opacity 100.
TEST_F(MatchTest, StrokeEffectsAndFreeformFills) {
  const HostColor red = rgb(1, 0, 0);
  qxhost::doc::Model& m = qxhost::doc::Model::current();
  // One effect on the stroke field, its parameters as given (the stroke's own under the
  // parameters key when `stroke` holds entries).
  auto withEffect = [&](const char* name, std::vector<std::pair<const char*, int32_t>> own,
                        std::vector<std::pair<const char*, qxhost::doc::Value>> stroke) {
    HostArtHandle a = painted(0, &red, &red, 2);
    qxhost::doc::DictRef params = m.newDictionary();
    for (const auto& [k, v] : own) m.set(params, k, qxhost::doc::Value(v));
    if (!stroke.empty()) {
      qxhost::doc::DictRef bs = m.newDictionary();
      for (const auto& [k, v] : stroke) m.set(bs, k, v);
      m.set(params, kHostStrokeParamsKey, bs);
    }
    std::vector<qxhost::fx::Instance> list(1);
    list[0].name = name;
    list[0].kind = liveeffect::kStrokeEffect;
    list[0].params = params;
    list[0].field = 0;
    EXPECT_EQ(qxhost::fx::setInstances(qxhost::doc::ArtRef::fromBits(reinterpret_cast<uint64_t>(a)),
                                       list),
              0);
    m.release(params);
    return a;
  };
  struct Case {
    const char* what;
    HostArtHandle art;
    int32_t alignment, brush, gradient;
    bool variable, start, end;
  };
  const Case cases[] = {
      {"no effect", painted(0, &red, &red), 0, 1, 0, false, false, false},
      {"offset outside", withEffect("Adobe Stroke Offset", {{"StrokeOffsetInside", 0}}, {}), 2, 1,
       0, false, false, false},
      {"offset inside", withEffect("Adobe Stroke Offset", {{"StrokeOffsetInside", 1}}, {}), 1, 1, 0,
       false, false, false},
      {"scatter brush", withEffect("Adobe Scatter Brush Tool", {}, {}), 0, 3, 0, false, false,
       false},
      {"art brush", withEffect("Adobe ArtOnPath Brush Tool", {}, {}), 0, 4, 0, false, false, false},
      {"bristle brush", withEffect("Adobe dBrush Brush Tool", {}, {}), 0, 5, 0, false, false,
       false},
      {"pattern brush", withEffect("Adobe PatternOnPath Brush Tool", {}, {}), 0, 6, 0, false, false,
       false},
      {"profile, along, end arrow",
       withEffect("Adobe Stroke Offset", {},
                  {{"WidthSource", qxhost::doc::Value(int32_t{2})},
                   {"GradientApplication", qxhost::doc::Value(int32_t{1})},
                   {"EndArrowhead", qxhost::doc::Value(std::u16string(u"Arrow 2"))}}),
       2, 1, 1, true, false, true},
      {"across, both arrows",
       withEffect("Adobe Calligraphic Brush Tool", {},
                  {{"GradientApplication", qxhost::doc::Value(int32_t{2})},
                   {"StartArrowhead", qxhost::doc::Value(std::u16string(u"Arrow 1"))},
                   {"EndArrowhead", qxhost::doc::Value(std::u16string(u"Arrow 1"))}}),
       0, 2, 2, false, true, true},
  };
  std::vector<StrokeEntry> strokes;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    parseStrokes(c.art, strokes);
    ASSERT_EQ(strokes.size(), 1u);
    const StrokeEntry& e = strokes[0];
    EXPECT_EQ(e.alignment, c.alignment);
    EXPECT_EQ(e.brushKind, c.brush);
    EXPECT_EQ(e.gradientMode, c.gradient);
    EXPECT_EQ(e.variableWidth, c.variable);
    EXPECT_EQ(e.arrowheadStart, c.start);
    EXPECT_EQ(e.arrowheadEnd, c.end);
  }
  // The Arrowheads and Brush rows over the same strokes, every mode: what passes, read off
  // the stroke's own ends and brush.
  ArtMatcher matcher(rgbContext());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const bool passes[] = {c.start || c.end, !c.start && !c.end, c.start != c.end,
                           c.start && c.end};
    for (int32_t mode = 0; mode < 4; ++mode) {
      SearchCriteria arrows = pathSearch({20, 30});
      arrows.path_stroke_arrowheads_type = mode;
      EXPECT_EQ(matcher.matches(arrows, c.art), passes[mode]) << "arrowheads " << mode;
    }
    for (int32_t mode = 0; mode <= 6; ++mode) {
      SearchCriteria brush = pathSearch({20, 32});
      brush.path_stroke_brush_type = mode;
      EXPECT_EQ(matcher.matches(brush, c.art), mode == 0 ? c.brush != 1 : c.brush == mode)
          << "brush " << mode;
    }
  }

  // A smooth shading over a half-transparent fill: the free-form fill at opacity 100.
  HostArtHandle shaded = painted(40, &red, nullptr);
  HostPathStyle st{};
  HostBool advanced = 0;
  ASSERT_EQ(sAIPathStyle->GetPathStyle(shaded, &st, &advanced), 0);
  qxhost::doc::Style model;
  const qxhost::doc::ArtRef ref = qxhost::doc::ArtRef::fromBits(reinterpret_cast<uint64_t>(shaded));
  ASSERT_EQ(m.style(ref, model), 0);
  model.fillOpacity = 0.5;
  ASSERT_EQ(m.setStyle(ref, model), 0);
  const HostSmoothShadingPoint points[2] = {{{40, 0}, red}, {{50, 10}, rgb(0, 0, 1)}};
  const auto* shading = acquire<HostSmoothShadingStyleSuite>();
  ASSERT_EQ(shading->SetSmoothShading(shaded, points, 2), 0);
  std::vector<FillEntry> fills;
  parseFills(shaded, fills);
  ASSERT_EQ(fills.size(), 1u);
  EXPECT_TRUE(fills[0].freeform);
  EXPECT_EQ(fills[0].opacity, 100.0);
  EXPECT_EQ(fills[0].blendMode, 0);
  EXPECT_EQ(fillModeOfEntries(fills), kPaintGradient);
  parseFills(painted(80, &red, nullptr), fills);
  ASSERT_EQ(fills.size(), 1u);
  EXPECT_FALSE(fills[0].freeform);
}

// All stroke rows must hold for one stroke: red 1 pt and blue 3 pt fail "red, 3 to 4 pt";
// "Multiple" passes with two strokes, "None" without any.
TEST_F(MatchTest, StrokeRowsHoldForOneStroke) {
  const MatchContext m = rgbContext();
  SearchCriteria c = pathSearch({20, 21, 25});
  c.path_stroke_mode = kPaintColor;
  c.path_stroke_color_mode = 0;
  c.path_stroke_color_def.color = rgb(1, 0, 0);
  c.path_stroke_weight_min = 3, c.path_stroke_weight_max = 4;
  struct Case {
    const char* what;
    double redWidth;
    bool passes;
  };
  for (const Case& k : {Case{"red 1 pt, blue 3 pt", 1, false}, Case{"red 3.5 pt", 3.5, true}}) {
    std::vector<StrokeEntry> e = {stroke(rgb(1, 0, 0), k.redWidth), stroke(rgb(0, 0, 1), 3)};
    bool all = true;
    for (int32_t id : c.attribute_ids) all = all && filterStrokeEntries(c, id, e, m);
    EXPECT_EQ(all, k.passes) << k.what;
  }
  std::vector<StrokeEntry> two = {stroke(rgb(1, 0, 0), 1), stroke(rgb(0, 1, 0), 1)};
  std::vector<StrokeEntry> none;
  c.path_stroke_mode = kPaintMultiple;
  EXPECT_TRUE(filterStrokeEntries(c, 20, two, m));
  c.path_stroke_mode = kPaintNone;
  EXPECT_FALSE(filterStrokeEntries(c, 20, two, m));
  EXPECT_TRUE(filterStrokeEntries(c, 20, none, m));
  // Weights follow the document's scale factor.
  MatchContext scaled = m;
  scaled.unitScale = 10;
  c.path_stroke_weight_min = 7, c.path_stroke_weight_max = 8;
  std::vector<StrokeEntry> thin = {stroke(rgb(1, 0, 0), 0.72)};
  EXPECT_TRUE(filterStrokeEntries(c, 25, thin, scaled));
  thin[0].matching = true;
  EXPECT_FALSE(filterStrokeEntries(c, 25, thin, m));
}

// Closeness: spot tints within tolerance / 100, RGB by the weighted distance against
// 4 x tolerance (pure red against 20 more green: distance sqrt(4 x 20^2) = 40).
TEST_F(MatchTest, CloseColours) {
  SearchColor spot40, spot45, other;
  const auto handle = reinterpret_cast<HostCustomColorHandle>(static_cast<uintptr_t>(0x100));
  for (SearchColor* s : {&spot40, &spot45}) {
    s->customColor = handle;
    s->flags = colorflag::kSpot;
  }
  other = spot40;
  other.customColor = reinterpret_cast<HostCustomColorHandle>(static_cast<uintptr_t>(0x200));
  spot40.tint = 0.40, spot45.tint = 0.45;
  EXPECT_TRUE(isCloseColor(spot45, spot40, 10, false, 0.40));
  EXPECT_FALSE(isCloseColor(spot45, spot40, 4, false, 0.40));
  EXPECT_TRUE(isCloseColor(spot45, spot40, 4, true, 0.40));
  EXPECT_FALSE(isCloseColor(other, spot40, 100, true, 0.40));
  SearchColor red, green20, green21;
  red.color = rgb(1, 0, 0);
  green20.color = rgb(1, 20 / 255.0 + 1e-9, 0);
  green21.color = rgb(1, 21 / 255.0 + 1e-9, 0);
  EXPECT_TRUE(isCloseColor(green20, red, 10, true, 1));
  EXPECT_FALSE(isCloseColor(green21, red, 10, true, 1));
  EXPECT_FALSE(isCloseColor(spot40, red, 100, true, 1)) << "spot against process";
}

// The effects code of an effect list.
TEST_F(MatchTest, EffectsCodes) {
  const auto list = [](std::vector<const char*> names) {
    std::vector<qxartkit::StyleEffectEntry> out;
    for (const char* n : names) {
      qxartkit::StyleEffectEntry e{};
      std::snprintf(e.name, sizeof e.name, "%s", n);
      out.push_back(e);
    }
    return out;
  };
  EXPECT_EQ(effectsCodeOfList(list({})), kEffectsNone);
  EXPECT_EQ(effectsCodeOfList(list({"Adobe Drop Shadow", "Adobe Drop Shadow"})), 8);
  EXPECT_EQ(effectsCodeOfList(list({"Adobe Drop Shadow", "Adobe Roughen"})), kEffectsMultiple);
  EXPECT_EQ(effectsCodeOfList(list({"M"})), kEffectsMissing);
  EXPECT_EQ(effectsCodeOfList(list({"Some Stranger"})), kEffectsAny);
}

// Whole searches on the drawing: the kind first, the rows joined by AND.
TEST_F(MatchTest, SearchesOnTheDrawing) {
  const HostColor red = rgb(1, 0, 0), blue = rgb(0, 0, 1);
  HostArtHandle redFill = painted(0, &red, nullptr);
  HostArtHandle blueFill = painted(20, &blue, &red, 2);
  HostArtHandle group = newArt(hostart::kGroup);
  HostArtHandle inner = newSquare(50, 0, 10, group);
  ArtMatcher matcher(rgbContext());

  SearchCriteria fillRed = pathSearch({35, 36});
  fillRed.path_fill_mode = kPaintColor;
  fillRed.path_fill_color_def.color = red;
  EXPECT_TRUE(matcher.matches(fillRed, redFill));
  EXPECT_FALSE(matcher.matches(fillRed, blueFill));
  EXPECT_FALSE(matcher.matches(fillRed, group)) << "a group is no path";

  SearchCriteria strokeAny = pathSearch({20});
  EXPECT_FALSE(matcher.matches(strokeAny, redFill));
  EXPECT_TRUE(matcher.matches(strokeAny, blueFill));

  SearchCriteria grouped = pathSearch({4});
  grouped.any_grouped = true;
  EXPECT_TRUE(matcher.matches(grouped, inner));
  EXPECT_FALSE(matcher.matches(grouped, redFill));

  SearchCriteria any;
  EXPECT_TRUE(matcher.matches(any, group)) << "kind Any without rows matches every art";

  // Point count of every subpath of a compound path.
  HostArtHandle compound = newArt(hostart::kCompoundPath);
  newSquare(100, 0, 10, compound);
  newPath({{130, 0}, {140, 0}, {135, 8}}, true, compound);
  SearchCriteria points = pathSearch({15});
  points.path_pointcount_min = 3, points.path_pointcount_max = 4;
  EXPECT_TRUE(matcher.matches(points, compound));
  points.path_pointcount_min = 4;
  EXPECT_FALSE(matcher.matches(points, compound));

  // Length with the document's scale factor: a path 7.2 long is 72 at factor 10.
  HostArtHandle line = newPath({{0, 100}, {7.2, 100}}, false);
  SearchCriteria length = pathSearch({17});
  length.path_length_min = 0, length.path_length_max = 72;
  MatchContext scaled = rgbContext();
  scaled.unitScale = 10;
  EXPECT_TRUE(ArtMatcher(scaled).matches(length, line));
  length.path_length_max = 71.9;
  EXPECT_FALSE(ArtMatcher(scaled).matches(length, line));
}

// Name modes: "ends with" an empty text matches every object, "does not end with" an
// empty text none; the default name by its flag.
TEST_F(MatchTest, NameModes) {
  HostArtHandle named = newSquare(0, 0, 10);
  pluginbase::HostString s = pluginbase::HostString::fromUTF16(u"Big star");
  ASSERT_EQ(sAIArt->SetArtName(named, s.get()), 0);
  HostArtHandle plain = newSquare(20, 0, 10);
  struct Case {
    int32_t mode;
    const char16_t* text;
    bool named, plain;
  };
  const Case cases[] = {
      {0, u"", false, true},
      {1, u"", true, false},
      {2, u"Big star", true, false},
      {3, u"Big star", false, true},
      {4, u"star", true, false},
      {5, u"star", false, true},
      {6, u"Big", true, false},
      {7, u"Big", false, true},
      {8, u"", true, true},
      {9, u"", false, false},
      {8, u"star", true, false},
      {9, u"star", false, true},
      // Found elsewhere than at the start or the end, and the empty text of each search.
      {6, u"star", false, false},
      {7, u"star", true, true},
      {8, u"Big", false, false},
      {9, u"Big", true, true},
      {4, u"", true, true},
      {5, u"", false, false},
      {6, u"", true, true},
      {7, u"", false, false},
      {4, u"Big star!", false, false},
  };
  ArtMatcher matcher(rgbContext());
  for (const Case& k : cases) {
    SearchCriteria c = pathSearch({7});
    c.any_name_mode = k.mode;
    std::u16string t(k.text);
    std::copy(t.begin(), t.end(), c.any_name_string.begin());
    EXPECT_EQ(matcher.matches(c, named), k.named) << "mode " << k.mode;
    EXPECT_EQ(matcher.matches(c, plain), k.plain) << "mode " << k.mode;
  }
}

// A custom colour read from a file is bound by its name to the document's colour of that
// name (a spot colour, so that "is" compares it by identity); an unknown name stays
// unbound and matches no art.
TEST_F(MatchTest, CustomColoursAreBoundByName) {
  const HostCustomColor red{hostpaint::kCustomThreeColor, hostpaint::kSpotColor, {1, 0, 0, 0}};
  pluginbase::HostString name = pluginbase::HostString::fromUTF16(u"Brand Red");
  HostCustomColorHandle brand = nullptr;
  ASSERT_EQ(sAICustomColor->NewCustomColor(&red, name.get(), &brand), 0);
  SearchColor fromFile;
  fromFile.customColor = placeholderHandle<HostCustomColorHandle>();
  const std::u16string text = u"Brand Red";
  fromFile.name.fill(0);
  std::copy(text.begin(), text.end(), fromFile.name.begin());
  EXPECT_TRUE(rebindCustomColorByName(fromFile));
  EXPECT_EQ(fromFile.customColor, brand);
  EXPECT_TRUE(isSpotSearchColor(fromFile));
  EXPECT_FALSE(rebindCustomColorByName(fromFile)) << "bound already";
  SearchColor stranger = fromFile;
  stranger.customColor = placeholderHandle<HostCustomColorHandle>();
  stranger.name.fill(0);
  const std::u16string other = u"Nobody";
  std::copy(other.begin(), other.end(), stranger.name.begin());
  rebindCustomColorByName(stranger);
  EXPECT_TRUE(isPlaceholder(stranger.customColor));
}

// The blend rows read the blend's plug-in data: spacing type at byte 0, steps at byte 12,
// the spline flag at byte 32; data of fewer than 34 bytes meets neither row.
TEST_F(MatchTest, BlendRowsReadThePluginData) {
  HostPluginGroupHandle entry = nullptr;
  ASSERT_EQ(sAIPluginGroup->AddAIPluginGroup(nullptr, "Adobe Path Blends", nullptr, 0, &entry), 0);
  HostArtHandle blend = newArt(hostart::kPluginGroup);
  ASSERT_EQ(sAIPluginGroup->UseAIPluginGroup(blend, entry), 0);
  SearchCriteria c;
  c.art_kind = kBlendKind;
  c.attribute_ids = {53, 54};
  computeRowSlots(c);
  c.blend_spacing_type = 1, c.blend_spacing_stepmode = 1, c.blend_spacing_stepcount = 20;
  c.blend_spline_yes = true;
  ArtMatcher matcher(rgbContext());
  struct Case {
    uint32_t size;
    uint16_t spacing, steps, spline;
    bool matches;
  };
  const Case cases[] = {
      {34, 1, 20, 1, true},  {34, 1, 19, 1, false}, {34, 1, 20, 0, false}, {34, 2, 20, 1, false},
      {33, 1, 20, 0, false}, {0, 0, 0, 0, false},   {200, 1, 20, 7, true},
  };
  for (const Case& k : cases) {
    std::vector<uint8_t> data(k.size, 0);
    const auto put = [&](size_t at, uint16_t v) {
      if (at + 2 <= data.size()) std::memcpy(data.data() + at, &v, 2);
    };
    put(0, k.spacing), put(12, k.steps), put(32, k.spline);
    ASSERT_EQ(sAIPluginGroup->SetPluginArtDataCount(blend, k.size), 0);
    if (k.size) ASSERT_EQ(sAIPluginGroup->SetPluginArtDataRange(blend, data.data(), 0, k.size), 0);
    EXPECT_EQ(matcher.matches(c, blend), k.matches) << k.size << " bytes, steps " << k.steps;
  }
  // Steps fewer or more than the count.
  std::vector<uint8_t> data(34, 0);
  data[0] = 1, data[12] = 5;
  c.blend_spacing_stepmode = 0;
  EXPECT_TRUE(blendRowPasses(c, 53, data.data(), data.size()));
  c.blend_spacing_stepmode = 2;
  EXPECT_FALSE(blendRowPasses(c, 53, data.data(), data.size()));
}

// The envelope row reads "AIDeformStyle" of the edit art's dictionary, clamped to 1..3;
// without the entry no envelope meets the row.
TEST_F(MatchTest, EnvelopeStyleFromTheEditArt) {
  HostPluginGroupHandle entry = nullptr;
  ASSERT_EQ(sAIPluginGroup->AddAIPluginGroup(nullptr, "Adobe Deform Plugin", nullptr, 0, &entry),
            0);
  HostArtHandle envelope = newArt(hostart::kPluginGroup);
  ASSERT_EQ(sAIPluginGroup->UseAIPluginGroup(envelope, entry), 0);
  HostArtHandle edit = nullptr;
  ASSERT_EQ(sAIPluginGroup->GetPluginArtEditArt(envelope, &edit), 0);
  SearchCriteria c;
  c.art_kind = kEnvelopeKind;
  c.attribute_ids = {56};
  computeRowSlots(c);
  ArtMatcher matcher(rgbContext());
  EXPECT_FALSE(matcher.matches(c, envelope)) << "no style";
  HostDictionaryRef d = nullptr;
  ASSERT_EQ(sAIArt->GetDictionary(edit, &d), 0);
  struct Case {
    int32_t stored;
    bool is;
    int32_t type;
    bool matches;
  };
  for (const Case& k : {Case{2, true, 1, true}, Case{2, true, 0, false}, Case{2, false, 0, true},
                        Case{7, true, 2, true}, Case{-4, true, 0, true}}) {
    ASSERT_EQ(sAIDictionary->SetIntegerEntry(d, sAIDictionary->Key("AIDeformStyle"), k.stored), 0);
    c.envelope_type_is = k.is;
    c.envelope_type_type = k.type;
    EXPECT_EQ(matcher.matches(c, envelope), k.matches) << k.stored << " " << k.type;
  }
  sAICountedObject->Release(d);
}

}  // namespace
}  // namespace seekswap
