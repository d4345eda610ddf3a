// Text frames through the Text Frame suite and the text engine's suites: outlines are the
// font's own glyphs (FreeType as the oracle), character runs carry their colours and
// features, drawings keep text as text, and the page shows it.
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BBOX_H
#include FT_OUTLINE_H
#include FT_ADVANCES_H

#include <hb.h>

#include <cmath>
#include <set>
#include <string>

#include "ColorFixture.h"
#include "host/ArtSuites.h"
#include "host/DictionarySuites.h"
#include "host/TextEngineSuites.h"
#include "qxhost/ColorResources.h"
#include "qxhost/Document.h"
#include "qxhost/DocumentCommands.h"
#include "qxhost/Fonts.h"
#include "qxhost/HitTest.h"
#include "qxhost/Host.h"
#include "qxhost/Scenario.h"
#include "qxhost/Text.h"
#include "qxhost/Undo.h"

namespace {

using namespace qxhost::doc;
using qxhost::color::handleOf;
using qxhost::color::refOf;
using qxtest::acquire;

constexpr const char* kFont = "DejaVuSans";  // fonts-dejavu-core

HostArtHandle artH(ArtRef a) { return handleOf<HostArtHandle>(a); }

// FreeType's own measure of a glyph: exact bounds of its curves and its unhinted advance,
// in points at `size`.
struct FreeTypeGlyph {
  FT_BBox box{};
  double advance = 0;
};
class Oracle {
 public:
  explicit Oracle(const std::string& font) {
    const auto& info = qxhost::text::fonts()[qxhost::text::fontIndex(font)];
    FT_Init_FreeType(&lib_);
    FT_New_Face(lib_, info.file.c_str(), info.faceIndex, &face_);
  }
  ~Oracle() {
    FT_Done_Face(face_);
    FT_Done_FreeType(lib_);
  }
  FreeTypeGlyph glyph(char32_t c, double size) {
    FreeTypeGlyph g;
    FT_Set_Char_Size(face_, 0, static_cast<FT_F26Dot6>(size * 64), 72, 72);
    const FT_UInt id = FT_Get_Char_Index(face_, c);
    FT_Load_Glyph(face_, id, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP);
    FT_Outline_Get_BBox(&face_->glyph->outline, &g.box);
    FT_Fixed units = 0;
    FT_Get_Advance(face_, id, FT_LOAD_NO_SCALE, &units);
    g.advance = units * size / face_->units_per_EM;
    return g;
  }

 private:
  FT_Library lib_ = nullptr;
  FT_Face face_ = nullptr;
};

class TextFrames : public ::testing::Test {
 protected:
  void SetUp() override {
    m.clear();
    qxhost::color::Resources::current().clear();
    d = m.newDocument("text", {0, 400, 400, 0});
    frames = acquire<HostTextFrameSuite>(host);
    ranges = acquire<HostATETextRangeSuite>(host);
    features = acquire<HostATECharFeaturesSuite>(host);
    paint = acquire<HostTextEnginePaintSuite>(host);
    runs = acquire<HostATETextRunsIteratorSuite>(host);
  }
  // A point text frame at `at` holding `text` in DejaVu Sans at `size`.
  ArtRef pointText(const std::u32string& text, double size, Point at) {
    HostArtHandle f = nullptr;
    EXPECT_EQ(frames->NewPointText(static_cast<int16_t>(PaintOrder::AboveAll), nullptr, 0,
                                   {at.x, at.y}, &f),
              0);
    qxhost::text::Story s;
    s.chars = text;
    s.defaults.font = qxhost::text::fontIndex(kFont);
    s.defaults.size = size;
    EXPECT_EQ(qxhost::text::setStory(m, refOf<ArtRef>(f), s), 0);
    return refOf<ArtRef>(f);
  }
  HostATETextRangeRef rangeOf(ArtRef frame) {
    HostATETextRangeRef r = nullptr;
    EXPECT_EQ(frames->GetATETextRange(artH(frame), &r), 0);
    return r;
  }

  Model& m = Model::current();
  qxhost::Host host;
  DocRef d;
  const HostTextFrameSuite* frames = nullptr;
  const HostATETextRangeSuite* ranges = nullptr;
  const HostATECharFeaturesSuite* features = nullptr;
  const HostTextEnginePaintSuite* paint = nullptr;
  const HostATETextRunsIteratorSuite* runs = nullptr;
};

TEST_F(TextFrames, AFrameHoldsItsWholeStoryWithNoNextFrame) {
  const ArtRef frame = pointText(U"all here", 12, {10, 10});
  HostArtHandle next = artH(frame);
  ASSERT_EQ(frames->GetNextFrame(artH(frame), &next), 0);
  EXPECT_EQ(next, nullptr);
  HostATETextRangeRef r = rangeOf(frame);
  int32_t size = 0;
  ASSERT_EQ(ranges->GetSize(r, &size), 0);
  EXPECT_EQ(size, 8);
  ranges->Release(r);
  // Art that is no text frame has no thread to follow.
  ArtRef path;
  ASSERT_EQ(m.newArtIn(d, ArtType::Path, PaintOrder::AboveAll, {}, path), 0);
  EXPECT_EQ(frames->GetNextFrame(artH(path), &next), hosterr::kBadParameter);
}

// Threaded area text: the first frame sets what an unthreaded frame would, the second
// sets the rest exactly as a frame of its own holding only that rest would (the second
// method), and the suites hand out the links and each frame's part of the story.
TEST_F(TextFrames, ThreadedFramesShareOneStoryThatFlowsOn) {
  using qxhost::text::FrameKind;
  using qxhost::text::PlacedGlyph;
  auto areaText = [&](Rect r, const std::u32string& chars) {
    ArtRef frame;
    EXPECT_EQ(qxhost::text::newPathText(m, FrameKind::Area, PaintOrder::AboveAll, {},
                                        qxtest::rectArt(m, d, r, {}), frame),
              0);
    qxhost::text::Story s;
    s.chars = chars;
    s.defaults.font = qxhost::text::fontIndex(kFont);
    s.defaults.size = 12;
    EXPECT_EQ(qxhost::text::setStory(m, frame, s), 0);
    return frame;
  };
  const std::u32string words = U"words that wrap inside a narrow box and run on into the next";
  const Rect firstBox{20, 380, 120, 350}, secondBox{200, 380, 380, 200};
  const ArtRef first = areaText(firstBox, words);
  const std::vector<PlacedGlyph> alone = qxhost::text::layout(m, first);
  ASSERT_FALSE(alone.empty());
  const ArtRef second = areaText(secondBox, U" end");
  ASSERT_EQ(qxhost::text::threadFrames(m, first, second), 0);

  qxhost::text::Story whole, seen;
  ASSERT_EQ(qxhost::text::story(m, first, whole), 0);
  EXPECT_EQ(whole.chars, words + U" end");  // the joining frame's text comes last
  ASSERT_EQ(qxhost::text::story(m, second, seen), 0);
  EXPECT_EQ(seen, whole);

  const std::vector<PlacedGlyph> head = qxhost::text::layout(m, first);
  ASSERT_EQ(head.size(), alone.size());
  for (size_t i = 0; i < head.size(); ++i) {
    EXPECT_EQ(head[i].charIndex, alone[i].charIndex);
    EXPECT_EQ(head[i].toPage.tx, alone[i].toPage.tx);
    EXPECT_EQ(head[i].toPage.ty, alone[i].toPage.ty);
  }
  const int cut = head.back().charIndex + 1;
  ASSERT_LT(cut, static_cast<int>(words.size()));
  const ArtRef rest = areaText(secondBox, whole.chars.substr(cut));
  const std::vector<PlacedGlyph> tail = qxhost::text::layout(m, second);
  const std::vector<PlacedGlyph> oracle = qxhost::text::layout(m, rest);
  ASSERT_EQ(tail.size(), oracle.size());
  ASSERT_FALSE(tail.empty());
  for (size_t i = 0; i < tail.size(); ++i) {
    EXPECT_EQ(tail[i].charIndex, oracle[i].charIndex + cut);
    EXPECT_EQ(tail[i].glyph, oracle[i].glyph);
    EXPECT_EQ(tail[i].toPage.tx, oracle[i].toPage.tx);
    EXPECT_EQ(tail[i].toPage.ty, oracle[i].toPage.ty);
  }

  // The links, both ways, and each frame's characters.
  HostArtHandle link = nullptr;
  ASSERT_EQ(frames->GetNextFrame(artH(first), &link), 0);
  EXPECT_EQ(link, artH(second));
  ASSERT_EQ(frames->GetNextFrame(artH(second), &link), 0);
  EXPECT_EQ(link, nullptr);
  ASSERT_EQ(frames->GetPrevFrame(artH(second), &link), 0);
  EXPECT_EQ(link, artH(first));
  ASSERT_EQ(frames->GetPrevFrame(artH(first), &link), 0);
  EXPECT_EQ(link, nullptr);
  ASSERT_EQ(frames->GetPrevFrame(artH(rest), &link), 0);
  EXPECT_EQ(link, nullptr);
  struct Part {
    ArtRef frame;
    int32_t start, end;
  };
  for (const Part& p : {Part{first, 0, cut}, Part{second, cut, int32_t(whole.chars.size())}}) {
    HostATETextRangeRef r = rangeOf(p.frame);
    int32_t start = -1, end = -1;
    ASSERT_EQ(ranges->GetStart(r, &start), 0);
    ASSERT_EQ(ranges->GetEnd(r, &end), 0);
    EXPECT_EQ(start, p.start);
    EXPECT_EQ(end, p.end);
    ranges->Release(r);
  }

  // An edit through either frame is the thread's.
  seen.chars += U"!";
  ASSERT_EQ(qxhost::text::setStory(m, second, seen), 0);
  ASSERT_EQ(qxhost::text::story(m, first, whole), 0);
  EXPECT_EQ(whole.chars.back(), U'!');

  // Point text, a frame already threaded, a frame before the thread's end, itself: refused.
  const ArtRef point = pointText(U"p", 12, {10, 10});
  const ArtRef spare = areaText({20, 150, 120, 100}, U"spare");
  for (auto [a, b] : {std::pair{point, spare}, std::pair{spare, point}, std::pair{spare, second},
                      std::pair{first, spare}, std::pair{spare, spare}})
    EXPECT_EQ(qxhost::text::threadFrames(m, a, b), hosterr::kBadParameter);
  EXPECT_EQ(frames->GetPrevFrame(artH(qxtest::rectArt(m, d, {0, 10, 10, 0}, {})), &link),
            hosterr::kBadParameter);
}

// A thread made by a scenario survives a drawing saved and opened again: the same links,
// the same text in each frame, the same pixels.
TEST_F(TextFrames, DrawingsKeepThreads) {
  qxhost::Scenario sc;
  qxhost::addDocumentCommands(sc);
  ASSERT_TRUE(sc.run(host,
                     "text Head area 20 380 120 350 size 12 : a story too long for its first "
                     "frame flows on\\ninto the second\n"
                     "text Tail area 200 380 380 200 size 12 : \n"
                     "thread-text Head Tail\n"))
      << (sc.failures().empty() ? "" : sc.failures().front());
  const std::string svg = svgText(m, d);
  const Pixels before = renderPixels(m, d, 1);
  std::vector<std::string> warnings;
  std::string error;
  const DocRef again = openSvgText(m, svg, "again", warnings, error);
  ASSERT_TRUE(again) << error;
  EXPECT_EQ(svgText(m, again), svg);
  EXPECT_EQ(renderPixels(m, again, 1).argb, before.argb);
  const auto texts = m.matching(again, {MatchSpec{static_cast<int16_t>(ArtType::TextFrame), 0, 0}});
  ASSERT_EQ(texts.size(), 2u);
  std::string name;
  m.artName(texts[0], name);
  const ArtRef head = name == "Head" ? texts[0] : texts[1];
  const ArtRef tail = name == "Head" ? texts[1] : texts[0];
  HostArtHandle link = nullptr;
  ASSERT_EQ(frames->GetNextFrame(artH(head), &link), 0);
  EXPECT_EQ(link, artH(tail));
  EXPECT_FALSE(qxhost::text::layout(m, tail).empty());

  qxhost::Scenario bad;
  qxhost::addDocumentCommands(bad);
  EXPECT_FALSE(bad.run(host, "thread-text Head Nobody\n"));
}

TEST_F(TextFrames, OutlinesAreTheFontsGlyphsAtTheTextsSizeAndPlace) {
  const double size = 36;
  const Point at{20, 100};
  const ArtRef frame = pointText(U"go", size, at);
  Oracle ft(kFont);
  const FreeTypeGlyph g = ft.glyph(U'g', size), o = ft.glyph(U'o', size);

  HostArtHandle outline = nullptr;
  ASSERT_EQ(frames->CreateOutline(artH(frame), &outline), 0);
  const std::vector<ArtRef> glyphs = m.children(refOf<ArtRef>(outline));
  ASSERT_EQ(glyphs.size(), 2u);  // one compound path a glyph, in text order
  Rect b;
  ASSERT_EQ(m.artBounds(glyphs[0], 0, b), 0);
  EXPECT_NEAR(b.left, at.x + g.box.xMin / 64.0, 1e-9);
  EXPECT_NEAR(b.right, at.x + g.box.xMax / 64.0, 1e-9);
  EXPECT_NEAR(b.bottom, at.y + g.box.yMin / 64.0, 1e-9);
  EXPECT_NEAR(b.top, at.y + g.box.yMax / 64.0, 1e-9);
  // The second glyph starts one advance further on; "o" is two contours, not a box.
  ASSERT_EQ(m.artBounds(glyphs[1], 0, b), 0);
  EXPECT_NEAR(b.left, at.x + g.advance + o.box.xMin / 64.0, 1e-9);
  EXPECT_NEAR(b.top, at.y + o.box.yMax / 64.0, 1e-9);
  EXPECT_EQ(m.children(glyphs[1]).size(), 2u);
  // A hit inside a glyph's ink is a hit on the frame; the hole of the "o" is not ink.
  m.disposeArt(refOf<ArtRef>(outline));
  const double oLeft = b.left, oMiddle = (b.top + b.bottom) / 2;
  const qxhost::hit::Hit onInk = qxhost::hit::hitTest(m, d, {oLeft + 1.5, oMiddle}, 0);
  EXPECT_EQ(onInk.art, frame);
  EXPECT_EQ(onInk.type, qxhost::hit::Type::Fill);
  EXPECT_EQ(qxhost::hit::hitTest(m, d, {(b.left + b.right) / 2, oMiddle}, 0).art, ArtRef{});
  ASSERT_EQ(frames->CreateOutline(artH(frame), &outline), 0);
  // The frame's own bounds are its glyphs', and the frame stays.
  Rect whole, outlined;
  ASSERT_EQ(m.artBounds(frame, 0, whole), 0);
  ASSERT_EQ(m.artBounds(refOf<ArtRef>(outline), 0, outlined), 0);
  EXPECT_EQ(whole, outlined);
  EXPECT_TRUE(m.valid(frame));

  // A frame turned by 90 degrees: the engine's matrix has b and c negated.
  ASSERT_EQ(m.transformArt(frame, {0, 1, -1, 0, 0, 0}, 1, xform::kObjects), 0);
  HostATETextFrameRef engine = nullptr;
  ASSERT_EQ(frames->GetATETextFrame(artH(frame), &engine), 0);
  const auto* ate = acquire<HostATETextFrameSuite>(host);
  HostATEMatrix mx{};
  ASSERT_EQ(ate->GetMatrix(engine, &mx), 0);
  EXPECT_EQ(mx.a, 0);
  EXPECT_EQ(mx.b, -1);
  EXPECT_EQ(mx.c, 1);
  EXPECT_EQ(mx.tx, -at.y);
  ASSERT_EQ(ate->Release(engine), 0);
  EXPECT_EQ(ate->GetMatrix(engine, &mx), hosterr::kBadParameter);  // released
  ASSERT_EQ(m.artBounds(frame, 0, b), 0);
  EXPECT_NEAR(b.right, -at.y - g.box.yMin / 64.0, 1e-9);  // the descender now points right
}

TEST_F(TextFrames, RunsCarryTheirFeaturesAndColours) {
  const ArtRef frame = pointText(U"Red\rBlue", 40, {20, 300});
  HostATETextRangeRef r = rangeOf(frame);
  int32_t size = 0;
  ASSERT_EQ(ranges->GetSize(r, &size), 0);
  EXPECT_EQ(size, 8);
  // The first three characters red, through a host colour made into an application paint.
  ASSERT_EQ(ranges->SetRange(r, 0, 3), 0);
  EXPECT_EQ(ranges->SetRange(r, 3, 2), hosterr::kBadParameter);
  EXPECT_EQ(ranges->SetRange(r, 0, 9), hosterr::kBadParameter);
  HostColor red{};
  red.kind = colorkind::kThree;
  red.c.three = {1, 0, 0};
  HostATEApplicationPaintRef redPaint = nullptr;
  ASSERT_EQ(paint->GetATEApplicationPaint(&red, &redPaint), 0);
  HostATECharFeaturesRef f = nullptr;
  ASSERT_EQ(features->Initialize(&f), 0);
  ASSERT_EQ(features->SetFillColor(f, redPaint), 0);
  ASSERT_EQ(features->SetFontSize(f, 20), 0);
  EXPECT_EQ(features->SetFontSize(f, -1), hosterr::kBadParameter);
  ASSERT_EQ(ranges->ReplaceOrAddLocalCharFeatures(r, f), 0);
  features->Release(f);

  // Runs of equal features: "Red", the paragraph end and "Blue".
  ASSERT_EQ(ranges->SetRange(r, 0, 8), 0);
  HostATETextRunsIteratorRef it = nullptr;
  ASSERT_EQ(ranges->GetTextRuns(r, &it), 0);
  std::vector<std::pair<int32_t, HostColor>> seen;
  for (HostBool done = 0; runs->IsDone(it, &done) == 0 && !done; runs->Next(it)) {
    HostATETextRangeRef run = nullptr;
    ASSERT_EQ(runs->Item(it, &run), 0);
    HostATECharFeaturesRef rf = nullptr;
    ASSERT_EQ(ranges->GetUniqueCharFeatures(run, &rf), 0);
    HostBool assigned = 0;
    HostATEApplicationPaintRef p = nullptr;
    ASSERT_EQ(features->GetFillColor(rf, &assigned, &p), 0);
    ASSERT_TRUE(assigned);
    HostColor c{};
    ASSERT_EQ(paint->GetAIColor(p, &c), 0);
    int32_t n = 0;
    ranges->GetSize(run, &n);
    seen.push_back({n, c});
    acquire<HostATEApplicationPaintSuite>(host)->Release(p);
    features->Release(rf);
    ranges->Release(run);
  }
  runs->Release(it);
  ASSERT_EQ(seen.size(), 2u);  // the size and colour change once
  EXPECT_EQ(seen[0].first, 3);
  EXPECT_EQ(seen[0].second.kind, colorkind::kThree);
  EXPECT_EQ(seen[0].second.c.three.red, 1);
  EXPECT_EQ(seen[1].first, 5);

  // A range over both runs shares the fill's on flag but not its colour.
  HostATECharFeaturesRef common = nullptr;
  ASSERT_EQ(ranges->GetUniqueCharFeatures(r, &common), 0);
  HostBool assigned = 1, on = 0;
  HostATEApplicationPaintRef p = nullptr;
  ASSERT_EQ(features->GetFillColor(common, &assigned, &p), 0);
  EXPECT_FALSE(assigned);
  ASSERT_EQ(features->GetFillVisible(common, &assigned, &on), 0);
  EXPECT_TRUE(assigned && on);

  // Transparency goes through a dictionary's "Opacity".
  const auto* dicts = acquire<HostDictionarySuite>(host);
  HostDictionaryRef dict = nullptr;
  ASSERT_EQ(dicts->CreateDictionary(&dict), 0);
  ASSERT_EQ(paint->GetTransparencyAttrs(common, dict), 0);
  double opacity = 0;
  ASSERT_EQ(dicts->GetRealEntry(dict, dicts->Key("Opacity"), &opacity), 0);
  EXPECT_EQ(opacity, 1);
  ASSERT_EQ(dicts->SetRealEntry(dict, dicts->Key("Opacity"), 0.5), 0);
  ASSERT_EQ(paint->SetTransparencyAttrs(dict, common), 0);
  ASSERT_EQ(ranges->ReplaceOrAddLocalCharFeatures(r, common), 0);
  qxhost::text::Story st;
  ASSERT_EQ(qxhost::text::story(m, frame, st), 0);
  EXPECT_EQ(st.features[7].opacity, 0.5);
  EXPECT_EQ(st.features[0].fill.color, (Rgb{1, 0, 0}));  // unassigned fields stayed

  // The page shows the red run in red, the rest in black, all at half opacity
  // (premultiplied pixels over nothing).
  const Pixels px = renderPixels(m, d, 1);
  int redInk = 0, blackInk = 0, opaque = 0;
  for (uint32_t v : px.argb) {
    const uint32_t a = v >> 24, rr = (v >> 16) & 0xff, gg = (v >> 8) & 0xff, bb = v & 0xff;
    if (a > 140) ++opaque;
    if (a < 100) continue;
    if (rr > 100 && gg == 0 && bb == 0) ++redInk;
    if (rr == 0 && gg == 0 && bb == 0) ++blackInk;
  }
  EXPECT_GT(redInk, 20);
  EXPECT_GT(blackInk, 20);
  EXPECT_EQ(opaque, 0);
}

TEST_F(TextFrames, TextEditsThroughRangesAndParagraphs) {
  const ArtRef frame = pointText(U"one\rtwo", 12, {10, 10});
  HostATETextRangeRef r = rangeOf(frame);
  ASSERT_EQ(ranges->SetRange(r, 3, 3), 0);
  ASSERT_EQ(ranges->InsertAfter(r, u" and a half", 11), 0);
  char16_t buf[32];
  int32_t n = 0;
  ASSERT_EQ(ranges->SetRange(r, 0, 18), 0);
  EXPECT_EQ(ranges->GetContents(r, buf, 4, &n), hosterr::kBadParameter);  // too small
  EXPECT_EQ(n, 18);
  ASSERT_EQ(ranges->GetContents(r, buf, 32, &n), 0);
  EXPECT_EQ(std::u16string(buf, n), u"one and a half\rtwo");

  // Two paragraphs; the second left aligned after a justification change.
  HostATEParagraphsIteratorRef ps = nullptr;
  ASSERT_EQ(ranges->GetParagraphs(r, &ps), 0);
  const auto* pit = acquire<HostATEParagraphsIteratorSuite>(host);
  int count = 0;
  for (HostBool done = 0; pit->IsDone(ps, &done) == 0 && !done; pit->Next(ps)) ++count;
  EXPECT_EQ(count, 2);
  pit->Release(ps);
  HostATEParaFeaturesRef pf = nullptr;
  ASSERT_EQ(ranges->GetUniqueParaFeatures(r, &pf), 0);
  const auto* paras = acquire<HostATEParaFeaturesSuite>(host);
  EXPECT_EQ(paras->SetJustification(pf, 7), hosterr::kBadParameter);
  ASSERT_EQ(paras->SetJustification(pf, 1), 0);
  ASSERT_EQ(ranges->SetLocalParaFeatures(r, pf), 0);
  Rect b;
  ASSERT_EQ(m.artBounds(frame, 0, b), 0);
  EXPECT_LT(b.right, 11);  // right aligned at the anchor (ink may pass the advance a little)
  EXPECT_LT(b.left, -50);

  // Undo gives back the text as it was.
  qxhost::undo::reset();
  ASSERT_EQ(ranges->SetRange(r, 3, 14), 0);
  qxhost::undo::beginContext();
  ASSERT_EQ(ranges->Remove(r), 0);
  qxhost::undo::endContext();
  ASSERT_EQ(ranges->SetRange(r, 0, 7), 0);
  ASSERT_EQ(ranges->GetContents(r, buf, 32, &n), 0);
  EXPECT_EQ(std::u16string(buf, n), u"one\rtwo");
  ASSERT_TRUE(qxhost::undo::undo());
  qxhost::text::Story st;
  ASSERT_EQ(qxhost::text::story(m, frame, st), 0);
  EXPECT_EQ(st.chars, U"one and a half\rtwo");
}

// Range edits change the story where the frame keeps it once nothing else holds it: the
// undo step, a copy of the frame and a thread's other frame still see what they should.
TEST_F(TextFrames, RangeEditsChangeTheStoryInPlaceWhenNothingElseHoldsIt) {
  const ArtRef frame = pointText(U"abcdef", 12, {10, 300});
  HostATETextRangeRef r = rangeOf(frame);
  const auto text = [&](ArtRef f) {
    qxhost::text::Story s;
    EXPECT_EQ(qxhost::text::story(m, f, s), 0);
    return s.chars;
  };
  const char16_t x[] = u"X";
  qxhost::undo::reset();
  qxhost::undo::beginContext();
  // The undo step holds the story as the context found it: the first edit takes a copy.
  const qxhost::text::Story* before = qxhost::text::storyOf(m, frame);
  ASSERT_EQ(ranges->SetRange(r, 1, 2), 0);
  ASSERT_EQ(ranges->Remove(r), 0);  // "acdef"
  const qxhost::text::Story* edited = qxhost::text::storyOf(m, frame);
  EXPECT_NE(edited, before);
  // Later edits of the same step change that copy, which only the frame holds.
  ASSERT_EQ(ranges->InsertAfter(r, x, 1), 0);  // "aXcdef"
  ASSERT_EQ(ranges->SetRange(r, 4, 6), 0);
  ASSERT_EQ(ranges->Remove(r), 0);  // "aXcd"
  EXPECT_EQ(qxhost::text::storyOf(m, frame), edited);
  EXPECT_EQ(text(frame), U"aXcd");
  qxhost::undo::endContext();
  ASSERT_TRUE(qxhost::undo::undo());
  EXPECT_EQ(text(frame), U"abcdef");
  ASSERT_TRUE(qxhost::undo::redo());
  EXPECT_EQ(text(frame), U"aXcd");

  // A copy of the frame shares the story until one of them changes.
  ArtRef copy;
  ASSERT_EQ(m.duplicateArt(frame, PaintOrder::AboveAll, {}, copy), 0);
  qxhost::undo::reset();
  ASSERT_EQ(ranges->SetRange(r, 0, 1), 0);
  ASSERT_EQ(ranges->InsertBefore(r, x, 1), 0);
  EXPECT_EQ(text(frame), U"XaXcd");
  EXPECT_EQ(text(copy), U"aXcd");
  ranges->Release(r);

  // A thread's frames hold one story, changed in place for both.
  const auto area = [&](const Rect& box, const std::u32string& chars) {
    ArtRef f;
    EXPECT_EQ(qxhost::text::newPathText(m, qxhost::text::FrameKind::Area, PaintOrder::AboveAll, {},
                                        qxtest::rectArt(m, d, box, {}), f),
              0);
    qxhost::text::Story s;
    s.chars = chars;
    s.defaults.font = qxhost::text::fontIndex(kFont);
    s.defaults.size = 12;
    EXPECT_EQ(qxhost::text::setStory(m, f, s), 0);
    return f;
  };
  const ArtRef first = area({20, 380, 120, 350}, U"one two");
  const ArtRef second = area({200, 380, 380, 200}, U" three");
  ASSERT_EQ(qxhost::text::threadFrames(m, first, second), 0);
  HostATETextRangeRef t = rangeOf(second);
  ASSERT_EQ(ranges->SetRange(t, 0, 3), 0);
  ASSERT_EQ(ranges->Remove(t), 0);
  const qxhost::text::Story* shared = qxhost::text::storyOf(m, first);
  ASSERT_EQ(ranges->SetRange(t, 0, 1), 0);
  ASSERT_EQ(ranges->Remove(t), 0);
  EXPECT_EQ(qxhost::text::storyOf(m, first), shared);
  EXPECT_EQ(qxhost::text::storyOf(m, second), shared);
  EXPECT_EQ(text(first), U"two three");
  EXPECT_EQ(text(second), U"two three");
  ranges->Release(t);
}

TEST_F(TextFrames, AreaAndPathTextFollowTheirPaths) {
  // Area text wraps inside its box; what does not fit is overflow.
  const ArtRef box = qxtest::rectArt(m, d, {50, 350, 150, 300}, {});
  HostArtHandle area = nullptr;
  ASSERT_EQ(frames->NewInPathText(static_cast<int16_t>(PaintOrder::AboveAll), nullptr, 0, artH(box),
                                  &area),
            0);
  qxhost::text::Story s;
  s.chars = U"words that wrap inside the box and then run out of room at the bottom";
  s.defaults.size = 12;
  ASSERT_EQ(qxhost::text::setStory(m, refOf<ArtRef>(area), s), 0);
  Rect b;
  ASSERT_EQ(m.artBounds(refOf<ArtRef>(area), 0, b), 0);
  EXPECT_GE(b.left, 50);
  EXPECT_LE(b.right, 150);
  EXPECT_LE(b.top, 350);
  EXPECT_GE(b.bottom, 300 - 12);  // the last line's descenders
  int32_t type = -1;
  ASSERT_EQ(frames->GetType(area, &type), 0);
  EXPECT_EQ(type, hosttextframe::kArea);
  HostArtHandle path = nullptr;
  ASSERT_EQ(frames->GetPathObject(area, &path), 0);
  ASSERT_NE(path, nullptr);
  ArtType t;
  ASSERT_EQ(m.artType(refOf<ArtRef>(path), t), 0);
  EXPECT_EQ(t, ArtType::Path);
  // The frame's path is part of the frame, not art of its own in walks.
  EXPECT_EQ(m.matching(d, {MatchSpec{static_cast<int16_t>(ArtType::Path), 0, 0}}).size(), 1u);
  HostATETextFrameRef engine = nullptr;
  ASSERT_EQ(frames->GetATETextFrame(area, &engine), 0);
  HostATETextRangeRef shown = nullptr;
  ASSERT_EQ(acquire<HostATETextFrameSuite>(host)->GetTextRange(engine, 0, &shown), 0);
  int32_t n = 0;
  ASSERT_EQ(ranges->GetSize(shown, &n), 0);
  EXPECT_GT(n, 10);
  EXPECT_LT(n, static_cast<int32_t>(s.chars.size()));

  // Path text along a vertical line: each glyph turned to run up the line.
  ArtRef line;
  ASSERT_EQ(m.newArtIn(d, ArtType::Path, PaintOrder::AboveAll, {}, line), 0);
  const Segment ends[2] = {{{300, 50}, {300, 50}, {300, 50}}, {{300, 350}, {300, 350}, {300, 350}}};
  ASSERT_EQ(m.setSegmentCount(line, 2), 0);
  ASSERT_EQ(m.setSegments(line, 0, 2, ends), 0);
  HostArtHandle onPath = nullptr;
  ASSERT_EQ(frames->NewOnPathText(static_cast<int16_t>(PaintOrder::AboveAll), nullptr, 0,
                                  artH(line), &onPath),
            0);
  s.chars = U"up";
  ASSERT_EQ(qxhost::text::setStory(m, refOf<ArtRef>(onPath), s), 0);
  const auto glyphs = qxhost::text::layout(m, refOf<ArtRef>(onPath));
  ASSERT_EQ(glyphs.size(), 2u);
  EXPECT_NEAR(glyphs[0].toPage.tx, 300, 1e-9);
  EXPECT_NEAR(glyphs[0].toPage.ty, 50, 1e-9);
  EXPECT_NEAR(glyphs[0].toPage.b, 1, 1e-9);  // baseline along +y
  EXPECT_GT(glyphs[1].toPage.ty, 50);
  EXPECT_EQ(
      frames->NewOnPathText(static_cast<int16_t>(PaintOrder::AboveAll), nullptr, 0, area, &onPath),
      hosterr::kBadParameter);  // not a path
}

// Characters XML cannot hold (every control below U+0020, U+FFFE, U+FFFF), other
// non-characters, and the private-use character that carries the former: a saved drawing
// opens again, holding the same story and name.
TEST_F(TextFrames, DrawingsKeepEveryCharacterOfTheirText) {
  std::u32string chars;
  for (char32_t c = 1; c < 0x20; ++c) chars += c;
  chars += U"\U0000FFFE\U0000FFFF\U0000FDD0\U0000FDEF\U0001FFFE\U0010FFFF\U000F0000\U000F0100";
  chars += U"\U000F0000\U000F0000\U000F0100";
  const ArtRef frame = pointText(chars, 12, {40, 200});
  const std::string name = "a\x01name\x1f\xef\xbf\xbf";
  ASSERT_EQ(m.setArtName(frame, name), 0);
  std::vector<std::string> warnings;
  std::string error;
  const DocRef again = openSvgText(m, svgText(m, d), "again", warnings, error);
  ASSERT_TRUE(again) << error;
  const auto texts = m.matching(again, {MatchSpec{static_cast<int16_t>(ArtType::TextFrame), 0, 0}});
  ASSERT_EQ(texts.size(), 1u);
  qxhost::text::Story read, original;
  ASSERT_EQ(qxhost::text::story(m, texts[0], read), 0);
  ASSERT_EQ(qxhost::text::story(m, frame, original), 0);
  EXPECT_EQ(read.chars, chars);
  EXPECT_EQ(read, original);
  std::string readName;
  m.artName(texts[0], readName);
  EXPECT_EQ(readName, name);
}

// The underline is a character feature like the others: shared by a range or not, and
// kept with the drawing.
TEST_F(TextFrames, UnderlineIsAFeatureOfTheCharactersAndIsSaved) {
  const ArtRef frame = pointText(U"\t\t\r", 12, {40, 200});
  HostATETextRangeRef r = rangeOf(frame);
  const auto underline = [&](HostBool& assigned) {
    HostATECharFeaturesRef f = nullptr;
    EXPECT_EQ(ranges->GetUniqueCharFeatures(r, &f), 0);
    HostBool on = 7;
    assigned = 7;
    EXPECT_EQ(features->GetUnderline(f, &assigned, &on), 0);
    features->Release(f);
    return on;
  };
  HostBool assigned = 0;
  EXPECT_EQ(underline(assigned), 0);
  EXPECT_TRUE(assigned);  // every character has it off
  ASSERT_EQ(ranges->SetRange(r, 0, 1), 0);
  HostATECharFeaturesRef f = nullptr;
  ASSERT_EQ(features->Initialize(&f), 0);
  ASSERT_EQ(features->SetUnderline(f, 1), 0);
  ASSERT_EQ(ranges->ReplaceOrAddLocalCharFeatures(r, f), 0);
  features->Release(f);
  EXPECT_EQ(underline(assigned), 1);
  ASSERT_EQ(ranges->SetRange(r, 0, 3), 0);
  underline(assigned);
  EXPECT_FALSE(assigned);  // mixed

  std::vector<std::string> warnings;
  std::string error;
  const DocRef again = openSvgText(m, svgText(m, d), "again", warnings, error);
  ASSERT_TRUE(again) << error;
  const auto texts = m.matching(again, {MatchSpec{static_cast<int16_t>(ArtType::TextFrame), 0, 0}});
  ASSERT_EQ(texts.size(), 1u);
  qxhost::text::Story read;
  ASSERT_EQ(qxhost::text::story(m, texts[0], read), 0);
  ASSERT_EQ(read.features.size(), 3u);
  EXPECT_TRUE(read.features[0].underline);
  EXPECT_FALSE(read.features[1].underline);
}

TEST_F(TextFrames, DrawingsKeepTextAsText) {
  const ArtRef frame = pointText(U"Saved\rtext", 24, {40, 200});
  qxhost::text::Story s;
  ASSERT_EQ(qxhost::text::story(m, frame, s), 0);
  s.features[0].fill.color = {0, 0.5, 1};
  s.features[1].strokeOn = true;
  s.features[1].lineWidth = 0.3;
  s.features[2].rotation = 12.5;
  s.features[3].baselineShift = -2.25;
  s.para.justification = 2;
  ASSERT_EQ(qxhost::text::setStory(m, frame, s), 0);
  ASSERT_EQ(m.transformArt(frame, {0.8, 0.3, -0.3, 0.8, 5, 7}, 1, xform::kObjects), 0);
  const ArtRef box = qxtest::rectArt(m, d, {200, 150, 300, 50}, {});
  ArtRef area;
  ASSERT_EQ(qxhost::text::newPathText(m, qxhost::text::FrameKind::Area, PaintOrder::AboveAll, {},
                                      box, area),
            0);
  s.chars = U"area text in a box";
  ASSERT_EQ(qxhost::text::setStory(m, area, s), 0);

  const std::string svg = svgText(m, d);
  EXPECT_NE(svg.find("<text "), std::string::npos);
  EXPECT_NE(svg.find(">S</text>"), std::string::npos);
  const Pixels before = renderPixels(m, d, 1);
  std::vector<std::string> warnings;
  std::string error;
  const DocRef again = openSvgText(m, svg, "again", warnings, error);
  ASSERT_TRUE(again) << error;
  EXPECT_TRUE(warnings.empty()) << warnings.front();
  EXPECT_EQ(svgText(m, again), svg);
  const Pixels after = renderPixels(m, again, 1);
  EXPECT_EQ(after.argb, before.argb);
  const auto texts = m.matching(again, {MatchSpec{static_cast<int16_t>(ArtType::TextFrame), 0, 0}});
  ASSERT_EQ(texts.size(), 2u);
  qxhost::text::Story read;
  ASSERT_EQ(qxhost::text::story(m, texts[1], read), 0);
  qxhost::text::Story original;
  ASSERT_EQ(qxhost::text::story(m, frame, original), 0);
  EXPECT_EQ(read, original);

  // Stories that are not one are refused.
  int32_t kind = 0;
  for (const char* bad : {"", "0 0 0 | 65 | x", "0 9 0 | 65 | ", "4 0 0 | 1114112 |"})
    EXPECT_FALSE(qxhost::text::readStory(bad, read, kind)) << bad;
}

TEST_F(TextFrames, ScenarioMakesAndOutlinesText) {
  qxhost::Scenario sc;
  qxhost::addDocumentCommands(sc);
  ASSERT_TRUE(sc.run(host,
                     "text Title point 20 300 font DejaVuSans size 30 rgb 1 0 0 : Hello\n"
                     "text Note area 20 200 200 100 size 10 : a note that wraps\\nand breaks\n"
                     "outline-text Title\n"))
      << (sc.failures().empty() ? "" : sc.failures().front());
  EXPECT_EQ(m.matching(d, {MatchSpec{static_cast<int16_t>(ArtType::TextFrame), 0, 0}}).size(), 2u);
  EXPECT_EQ(m.matching(d, {MatchSpec{static_cast<int16_t>(ArtType::CompoundPath), 0, 0}}).size(),
            5u);  // "Hello" outlined

  // Text being edited: the document has text focus and hands out its selection.
  const auto* document = acquire<HostDocumentSuite>(host);
  const auto* selection = acquire<HostATETextRangesSuite>(host);
  HostBool focus = 1;
  ASSERT_EQ(document->HasTextFocus(&focus), 0);
  EXPECT_FALSE(focus);
  ASSERT_TRUE(sc.run(host, "select-text Title 1 3\n"));
  ASSERT_EQ(document->HasTextFocus(&focus), 0);
  EXPECT_TRUE(focus);
  HostATETextRangesRef picked = nullptr;
  ASSERT_EQ(document->GetTextSelection(&picked), 0);
  int32_t n = 0;
  ASSERT_EQ(selection->GetSize(picked, &n), 0);
  ASSERT_EQ(n, 1);
  HostATETextRangeRef r = nullptr;
  ASSERT_EQ(selection->Item(picked, 0, &r), 0);
  int32_t start = 0, end = 0;
  ASSERT_EQ(ranges->GetStart(r, &start), 0);
  ASSERT_EQ(ranges->GetEnd(r, &end), 0);
  EXPECT_EQ(start, 1);
  EXPECT_EQ(end, 3);
  EXPECT_EQ(selection->Item(picked, 1, &r), hosterr::kBadParameter);
  selection->Release(picked);
  ASSERT_TRUE(sc.run(host, "select-text none\n"));
  ASSERT_EQ(document->HasTextFocus(&focus), 0);
  EXPECT_FALSE(focus);

  // Outlined in the frame's place: the frame gone, its name on the outline group, whose
  // bounds are the text's ink.
  const auto named = [&](const char* name, int16_t type) {
    for (ArtRef a : m.matching(d, {MatchSpec{type, 0, 0}})) {
      std::string n;
      if (m.artName(a, n) == 0 && n == name) return a;
    }
    return ArtRef{};
  };
  ASSERT_TRUE(sc.run(host, "text Word point 20 50 font DejaVuSans size 20 : Word\n"));
  const ArtRef word = named("Word", static_cast<int16_t>(ArtType::TextFrame));
  ASSERT_TRUE(word);
  Rect textBounds;
  ASSERT_EQ(m.artBounds(word, 0, textBounds), 0);
  ASSERT_TRUE(sc.run(host, "outline-text Word replace\n"));
  EXPECT_EQ(m.matching(d, {MatchSpec{static_cast<int16_t>(ArtType::TextFrame), 0, 0}}).size(), 2u);
  EXPECT_FALSE(named("Word", static_cast<int16_t>(ArtType::TextFrame)));
  const ArtRef replaced = named("Word", static_cast<int16_t>(ArtType::Group));
  ASSERT_TRUE(replaced);
  EXPECT_EQ(m.children(replaced).size(), 4u);
  Rect outlineBounds;
  ASSERT_EQ(m.artBounds(replaced, 0, outlineBounds), 0);
  EXPECT_NEAR(outlineBounds.left, textBounds.left, 1e-9);
  EXPECT_NEAR(outlineBounds.top, textBounds.top, 1e-9);
  EXPECT_NEAR(outlineBounds.right, textBounds.right, 1e-9);
  EXPECT_NEAR(outlineBounds.bottom, textBounds.bottom, 1e-9);

  qxhost::Scenario bad;
  qxhost::addDocumentCommands(bad);
  EXPECT_FALSE(bad.run(host,
                       "text X point 1 : missing y\noutline-text Nobody\n"
                       "select-text Title 2 99\n"));
  EXPECT_FALSE(bad.run(host, "outline-text Title everything\n"));
}

}  // namespace

namespace {

// The baselines of every line a frame sets, through the text engine's line suites, hardened
// back into artwork coordinates as a module does.
std::vector<std::vector<HostATELine>> engineBaselines(qxhost::Host& host, HostArtHandle frame) {
  const auto* frames = acquire<HostTextFrameSuite>(host);
  const auto* engine = acquire<HostATETextFrameSuite>(host);
  const auto* iterators = acquire<HostATETextLinesIteratorSuite>(host);
  const auto* lines = acquire<HostATETextLineSuite>(host);
  const auto* arrays = acquire<HostATEArrayLineSuite>(host);
  const auto* hardSoft = acquire<HostHardSoftSuite>(host);
  std::vector<std::vector<HostATELine>> out;
  HostATETextFrameRef f = nullptr;
  HostATETextLinesIteratorRef it = nullptr;
  EXPECT_EQ(frames->GetATETextFrame(frame, &f), 0);
  EXPECT_EQ(engine->GetTextLinesIterator(f, &it), 0);
  for (HostBool done = 0; iterators->IsDone(it, &done) == 0 && !done; iterators->Next(it)) {
    HostATETextLineRef line = nullptr;
    HostATEArrayLineRef array = nullptr;
    EXPECT_EQ(iterators->Item(it, &line), 0);
    EXPECT_EQ(lines->GetBaselines(line, &array), 0);
    int32_t n = -1;
    EXPECT_EQ(arrays->GetSize(array, &n), 0);
    out.emplace_back();
    for (int32_t i = 0; i < n; ++i) {
      HostATELine soft{}, hard{};
      EXPECT_EQ(arrays->Item(array, i, &soft), 0);
      hardSoft->HardenPoint(&soft.start, &hard.start);
      hardSoft->HardenPoint(&soft.end, &hard.end);
      out.back().push_back(hard);
    }
    HostATELine past{};
    EXPECT_EQ(arrays->Item(array, n, &past), hosterr::kBadParameter);
    arrays->Release(array);
    lines->Release(line);
    EXPECT_EQ(lines->GetBaselines(line, &array), hosterr::kBadParameter);  // released
  }
  HostATETextLineRef beyond = nullptr;
  EXPECT_EQ(iterators->Item(it, &beyond), hosterr::kBadParameter);
  iterators->Release(it);
  engine->Release(f);
  return out;
}

}  // namespace

// Each set line's baseline: point text from the anchor along x by the glyphs' FreeType
// advances, one leading (1.2 x the size) lower for each next line, an empty paragraph with no
// segment; vertical text turned to run down; path text one segment a glyph along the path.
TEST_F(TextFrames, TextLinesGiveEachLinesBaseline) {
  Oracle ft(kFont);
  const double l = ft.glyph(U'l', 20).advance, i = ft.glyph(U'i', 20).advance;
  const ArtRef frame = pointText(U"ll\n\niii", 20, {10, 300});
  const auto lines = engineBaselines(host, artH(frame));
  ASSERT_EQ(lines.size(), 3u);
  ASSERT_EQ(lines[0].size(), 1u);
  EXPECT_TRUE(lines[1].empty());
  ASSERT_EQ(lines[2].size(), 1u);
  auto expectLine = [](const HostATELine& got, Point start, Point end) {
    EXPECT_NEAR(got.start.h, start.x, 1e-9);
    EXPECT_NEAR(got.start.v, start.y, 1e-9);
    EXPECT_NEAR(got.end.h, end.x, 1e-9);
    EXPECT_NEAR(got.end.v, end.y, 1e-9);
  };
  expectLine(lines[0][0], {10, 300}, {10 + 2 * l, 300});
  expectLine(lines[2][0], {10, 300 - 48}, {10 + 3 * i, 300 - 48});

  // Vertical point text: the frame turned by -90 degrees, its baseline running down.
  HostArtHandle vertical = nullptr;
  ASSERT_EQ(frames->NewPointText(static_cast<int16_t>(PaintOrder::AboveAll), nullptr, 1, {50, 200},
                                 &vertical),
            0);
  qxhost::text::Story s;
  s.chars = U"ll";
  s.defaults.font = qxhost::text::fontIndex(kFont);
  s.defaults.size = 20;
  ASSERT_EQ(qxhost::text::setStory(m, refOf<ArtRef>(vertical), s), 0);
  const auto down = engineBaselines(host, vertical);
  ASSERT_EQ(down.size(), 1u);
  ASSERT_EQ(down[0].size(), 1u);
  expectLine(down[0][0], {50, 200}, {50, 200 - 2 * l});

  // Path text up a vertical line: a segment a glyph.
  ArtRef up;
  ASSERT_EQ(m.newArtIn(d, ArtType::Path, PaintOrder::AboveAll, {}, up), 0);
  const Segment ends[2] = {{{300, 50}, {300, 50}, {300, 50}}, {{300, 350}, {300, 350}, {300, 350}}};
  ASSERT_EQ(m.setSegmentCount(up, 2), 0);
  ASSERT_EQ(m.setSegments(up, 0, 2, ends), 0);
  HostArtHandle onPath = nullptr;
  ASSERT_EQ(frames->NewOnPathText(static_cast<int16_t>(PaintOrder::AboveAll), nullptr, 0, artH(up),
                                  &onPath),
            0);
  ASSERT_EQ(qxhost::text::setStory(m, refOf<ArtRef>(onPath), s), 0);
  const auto along = engineBaselines(host, onPath);
  ASSERT_EQ(along.size(), 1u);
  ASSERT_EQ(along[0].size(), 2u);
  expectLine(along[0][0], {300, 50}, {300, 50 + l});
  expectLine(along[0][1], {300, 50 + l}, {300, 50 + 2 * l});
}

namespace {

// Each line's characters and its runs' glyph counts, character counts and origins, through
// the line, glyph-run and range tables.
struct EngineRun {
  int32_t glyphs = 0, chars = 0;
  std::vector<uint32_t> ids;
  std::vector<HostRealPoint> origins;
  HostATEMatrix matrix{};
};
struct EngineLine {
  int32_t start = 0, end = 0;
  std::vector<EngineRun> runs;
};
std::vector<EngineLine> engineLines(qxhost::Host& host, HostArtHandle frame) {
  const auto* frames = acquire<HostTextFrameSuite>(host);
  const auto* engine = acquire<HostATETextFrameSuite>(host);
  const auto* iterators = acquire<HostATETextLinesIteratorSuite>(host);
  const auto* lines = acquire<HostATETextLineSuite>(host);
  const auto* runIterators = acquire<HostATEGlyphRunsIteratorSuite>(host);
  const auto* runs = acquire<HostATEGlyphRunSuite>(host);
  const auto* ranges = acquire<HostATETextRangeSuite>(host);
  std::vector<EngineLine> out;
  HostATETextFrameRef f = nullptr;
  HostATETextLinesIteratorRef it = nullptr;
  EXPECT_EQ(frames->GetATETextFrame(frame, &f), 0);
  EXPECT_EQ(engine->GetTextLinesIterator(f, &it), 0);
  for (HostBool done = 0; iterators->IsDone(it, &done) == 0 && !done; iterators->Next(it)) {
    HostATETextLineRef line = nullptr;
    EXPECT_EQ(iterators->Item(it, &line), 0);
    EngineLine l;
    HostATETextRangeRef r = nullptr;
    EXPECT_EQ(lines->GetTextRange(line, &r), 0);
    ranges->GetStart(r, &l.start);
    ranges->GetEnd(r, &l.end);
    ranges->Release(r);
    HostATEGlyphRunsIteratorRef ri = nullptr;
    EXPECT_EQ(lines->GetGlyphRunsIterator(line, &ri), 0);
    for (HostBool end = 0; runIterators->IsDone(ri, &end) == 0 && !end; runIterators->Next(ri)) {
      HostATEGlyphRunRef run = nullptr;
      EXPECT_EQ(runIterators->Item(ri, &run), 0);
      EngineRun e;
      EXPECT_EQ(runs->GetSize(run, &e.glyphs), 0);
      EXPECT_EQ(runs->GetCharacterCount(run, &e.chars), 0);
      int32_t n = 0;
      EXPECT_EQ(runs->GetGlyphIDs(run, nullptr, 0, &n), 0);
      e.ids.resize(static_cast<size_t>(n));
      e.origins.resize(static_cast<size_t>(n));
      if (n > 1) {
        EXPECT_EQ(runs->GetOrigins(run, e.origins.data(), n - 1, &n), hosterr::kBadParameter);
      }
      EXPECT_EQ(runs->GetGlyphIDs(run, e.ids.data(), n, &n), 0);
      EXPECT_EQ(runs->GetOrigins(run, e.origins.data(), n, &n), 0);
      EXPECT_EQ(runs->GetMatrix(run, &e.matrix), 0);
      l.runs.push_back(e);
      runs->Release(run);
    }
    runIterators->Release(ri);
    lines->Release(line);
    out.push_back(l);
  }
  iterators->Release(it);
  engine->Release(f);
  return out;
}

}  // namespace

TEST_F(TextFrames, LinesHoldTheirCharactersAndGlyphRunsTheirOrigins) {
  Oracle ft(kFont);
  const double l = ft.glyph(U'l', 20).advance;
  // A paragraph end, a forced line break within the next paragraph, an empty line.
  const ArtRef frame = pointText(U"ll\rl\u0003ll\r", 20, {10, 300});
  const std::vector<EngineLine> lines = engineLines(host, artH(frame));
  ASSERT_EQ(lines.size(), 4u);
  const std::pair<int32_t, int32_t> expected[] = {{0, 2}, {3, 4}, {5, 7}, {8, 8}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(lines[i].start, expected[i].first) << i;
    EXPECT_EQ(lines[i].end, expected[i].second) << i;
  }
  EXPECT_TRUE(lines[3].runs.empty());
  ASSERT_EQ(lines[2].runs.size(), 1u);
  const EngineRun& run = lines[2].runs[0];
  EXPECT_EQ(run.glyphs, 2);
  EXPECT_EQ(run.chars, 2);
  // Text space with the engine's y down: the third line two leadings (1.2 x 20) below.
  EXPECT_NEAR(run.origins[0].h, 0, 1e-9);
  EXPECT_NEAR(run.origins[0].v, 48, 1e-9);
  EXPECT_NEAR(run.origins[1].h, l, 1e-9);
  uint32_t id = 0;
  ASSERT_EQ(qxhost::text::glyphId(qxhost::text::fontIndex(kFont), U'l', id), 0);
  EXPECT_EQ(run.ids[0], id);
  EXPECT_EQ(run.matrix.a, 1.0f);
  EXPECT_EQ(run.matrix.b, 0.0f);

  // Runs part where the rotation changes; the run matrix is the engine's form of the turn.
  const ArtRef turned = pointText(U"llll", 20, {10, 100});
  qxhost::text::Story s;
  ASSERT_EQ(qxhost::text::story(m, turned, s), 0);
  s.features[2].rotation = s.features[3].rotation = 90;
  ASSERT_EQ(qxhost::text::setStory(m, turned, s), 0);
  const std::vector<EngineLine> two = engineLines(host, artH(turned));
  ASSERT_EQ(two.size(), 1u);
  ASSERT_EQ(two[0].runs.size(), 2u);
  EXPECT_EQ(two[0].runs[1].glyphs, 2);
  EXPECT_NEAR(two[0].runs[1].matrix.a, 0, 1e-7);
  EXPECT_NEAR(two[0].runs[1].matrix.b, -1, 1e-7);
  EXPECT_NEAR(two[0].runs[1].matrix.c, 1, 1e-7);
  EXPECT_NEAR(two[0].runs[1].origins[0].h, 2 * l, 1e-9);
}

TEST_F(TextFrames, RangesTellSingleGlyphsAndBecomeTheTextSelection) {
  const ArtRef frame = pointText(U"fia b", 20, {10, 300});
  HostATETextRangeRef r = rangeOf(frame);
  // Whether the font joins "fi" is its own business: the layout's glyph count tells.
  const size_t glyphs = qxhost::text::layout(m, frame).size();
  const bool ligature = glyphs == 4;
  ASSERT_TRUE(ligature || glyphs == 5);
  const auto single = [&](int32_t s, int32_t e) {
    HostBool one = 0;
    EXPECT_EQ(ranges->SetRange(r, s, e), 0);
    EXPECT_EQ(ranges->MapsToSingleGlyph(r, &one), 0);
    return one != 0;
  };
  EXPECT_EQ(single(0, 1), !ligature);
  EXPECT_EQ(single(0, 2), ligature);
  EXPECT_TRUE(single(2, 3));
  EXPECT_TRUE(single(3, 4)) << "a space is set as a glyph";
  EXPECT_FALSE(single(2, 4));
  EXPECT_FALSE(single(2, 2));

  ASSERT_EQ(ranges->SetRange(r, 1, 3), 0);
  ASSERT_EQ(ranges->Select(r, 0), 0);
  auto now = qxhost::text::textSelection(m, d);
  ASSERT_EQ(now.size(), 1u);
  EXPECT_EQ(now[0].start, 1);
  EXPECT_EQ(now[0].end, 3);
  ASSERT_EQ(ranges->SetRange(r, 4, 5), 0);
  ASSERT_EQ(ranges->Select(r, 1), 0);
  now = qxhost::text::textSelection(m, d);
  ASSERT_EQ(now.size(), 2u);
  EXPECT_EQ(now[1].start, 4);
  ranges->Release(r);
  EXPECT_EQ(ranges->Select(r, 0), hosterr::kBadParameter) << "a released range";
}

TEST_F(TextFrames, ScenarioTurnsScalesAndLogsText) {
  Oracle ft(kFont);
  qxhost::Scenario sc;
  qxhost::addDocumentCommands(sc);
  ASSERT_TRUE(sc.run(host,
                     "text T point 10 20 font DejaVuSans size 10 : ab\\bc\n"
                     "scale-text T 0 1 50\n"
                     "transform-text T 0 1 -1 0 0 0\n"
                     "text-glyphs\n"))
      << (sc.failures().empty() ? "" : sc.failures().front());
  const ArtRef t = m.matching(d, {MatchSpec{static_cast<int16_t>(ArtType::TextFrame), 0, 0}})[0];
  qxhost::text::Story s;
  ASSERT_EQ(qxhost::text::story(m, t, s), 0);
  EXPECT_EQ(s.chars, U"ab\u0003c");
  EXPECT_EQ(s.features[0].horizontalScale, 0.5);
  EXPECT_EQ(s.features[1].horizontalScale, 1);
  Matrix mx;
  ASSERT_EQ(qxhost::text::frameMatrix(m, t, mx), 0);
  EXPECT_NEAR(mx.b, 1, 1e-12);  // a quarter turn: (10, 20) goes to (-20, 10)
  EXPECT_NEAR(mx.tx, -20, 1e-12);
  EXPECT_NEAR(mx.ty, 10, 1e-12);
  // The log line: the characters, the matrix, each glyph's page origin and the scales used.
  std::string line;
  for (const std::string& l : host.log())
    if (l.rfind("text: glyphs", 0) == 0) line = l;
  EXPECT_NE(line.find("[ab<U+0003>c] matrix 0.000000 1.000000 -1.000000 0.000000 -20.0000 10.0000"),
            std::string::npos)
      << line;
  char b[64];
  std::snprintf(b, sizeof b, " 1@-20.0000,%.4f", 10 + 0.5 * ft.glyph(U'a', 10).advance);
  EXPECT_NE(line.find(b), std::string::npos) << line;
  EXPECT_NE(line.find("scales 0.500000 1.000000"), std::string::npos) << line;
  qxhost::Scenario bad;
  qxhost::addDocumentCommands(bad);
  EXPECT_FALSE(bad.run(host, "transform-text Nobody 1 0 0 1 0 0\nscale-text T 0 9 50\n"));
}

TEST_F(TextFrames, StoryKerningWidensTheGapBeforeItsCharacter) {
  const ArtRef frame = pointText(U"abc", 20, {10, 300});
  const auto origins = [&] {
    std::vector<double> x;
    for (const auto& g : qxhost::text::layout(m, frame)) x.push_back(g.toPage.tx);
    return x;
  };
  const std::vector<double> before = origins();
  ASSERT_EQ(before.size(), 3u);
  HostATETextRangeRef r = rangeOf(frame);
  const auto* stories = acquire<HostATEStorySuite>(host);
  HostATEStoryRef story = nullptr;
  ASSERT_EQ(ranges->GetStory(r, &story), 0);
  ASSERT_EQ(stories->SetKern(story, 1, 250), 0);
  int32_t kern = 0;
  ASSERT_EQ(stories->GetKern(story, 1, &kern), 0);
  EXPECT_EQ(kern, 250);
  // 250/1000 of the 20 pt "a" before it: 5 pt, for "b" and everything after it.
  std::vector<double> after = origins();
  EXPECT_DOUBLE_EQ(after[0], before[0]);
  EXPECT_NEAR(after[1] - before[1], 5, 1e-9);
  EXPECT_NEAR(after[2] - before[2], 5, 1e-9);
  // Measured with the size and horizontal scale of the character before: "a" at 50 %.
  qxhost::text::Story s;
  ASSERT_EQ(qxhost::text::story(m, frame, s), 0);
  s.features[0].horizontalScale = 0.5;
  ASSERT_EQ(qxhost::text::setStory(m, frame, s), 0);
  const double half = origins()[1] - origins()[0];
  s.features[1].kerning = 0;
  ASSERT_EQ(qxhost::text::setStory(m, frame, s), 0);
  EXPECT_NEAR(half - (origins()[1] - origins()[0]), 2.5, 1e-9);
  s.features[1].kerning = -40;
  // Written and read back with the story; new text next to kerned text has none.
  qxhost::text::Story back;
  int32_t kind = -1;
  ASSERT_TRUE(qxhost::text::readStory(qxhost::text::storyText(s, 0), back, kind));
  EXPECT_EQ(back.features[1].kerning, -40);
  EXPECT_EQ(back.features[2].kerning, 0);
  ASSERT_EQ(stories->SetKern(story, 1, 100), 0);
  ASSERT_EQ(ranges->SetRange(r, 1, 2), 0);
  ASSERT_EQ(ranges->InsertAfter(r, u"x", 1), 0);
  ASSERT_EQ(stories->GetKern(story, 2, &kern), 0);
  EXPECT_EQ(kern, 0);
  EXPECT_EQ(stories->SetKern(story, 4, 1), hosterr::kBadParameter) << "past the story's end";
  EXPECT_EQ(stories->GetKern(story, -1, &kern), hosterr::kBadParameter);
  stories->Release(story);
  ranges->Release(r);
}

TEST_F(TextFrames, CharacterLeadingSetsALineBelowTheOneBefore) {
  const ArtRef frame = pointText(U"a\rb\rc", 20, {10, 300});
  const auto baselines = [&] {
    std::vector<double> y;
    for (const auto& g : qxhost::text::layout(m, frame)) y.push_back(g.toPage.ty);
    return y;
  };
  // Automatic: 1.2 x 20 pt a line.
  std::vector<double> y = baselines();
  ASSERT_EQ(y.size(), 3u);
  EXPECT_NEAR(y[0] - y[1], 24, 1e-9);
  EXPECT_NEAR(y[1] - y[2], 24, 1e-9);
  HostATETextRangeRef r = rangeOf(frame);
  HostATECharFeaturesRef f = nullptr;
  ASSERT_EQ(features->Initialize(&f), 0);
  ASSERT_EQ(features->SetAutoLeading(f, 0), 0);
  ASSERT_EQ(features->SetLeading(f, 30), 0);
  ASSERT_EQ(ranges->SetRange(r, 2, 3), 0);  // "b"
  ASSERT_EQ(ranges->ReplaceOrAddLocalCharFeatures(r, f), 0);
  y = baselines();
  EXPECT_NEAR(y[0] - y[1], 30, 1e-9) << "the line of b, 30 pt below a";
  EXPECT_NEAR(y[1] - y[2], 24, 1e-9) << "c keeps its automatic leading";
  HostATECharFeaturesRef back = nullptr;
  ASSERT_EQ(ranges->GetUniqueCharFeatures(r, &back), 0);
  HostBool assigned = 0, autoLeading = 1;
  double leading = 0;
  ASSERT_EQ(features->GetLeading(back, &assigned, &leading), 0);
  EXPECT_TRUE(assigned);
  EXPECT_EQ(leading, 30);
  ASSERT_EQ(features->GetAutoLeading(back, &assigned, &autoLeading), 0);
  EXPECT_FALSE(autoLeading);
  EXPECT_EQ(features->SetLeading(f, -1), hosterr::kBadParameter);
  // Kept by the drawing's story.
  qxhost::text::Story s, again;
  ASSERT_EQ(qxhost::text::story(m, frame, s), 0);
  int32_t kind = -1;
  ASSERT_TRUE(qxhost::text::readStory(qxhost::text::storyText(s, 0), again, kind));
  EXPECT_FALSE(again.features[2].autoLeading);
  EXPECT_EQ(again.features[2].leading, 30);
  EXPECT_TRUE(again.features[4].autoLeading);
  features->Release(back);
  features->Release(f);
  ranges->Release(r);
}

TEST_F(TextFrames, FirstLineIndentsBelongToParagraphs) {
  const ArtRef frame = pointText(U"ab\rcd\u0003ef\rgh", 20, {10, 300});
  const auto firstXs = [&] {
    std::vector<double> x;
    const auto glyphs = qxhost::text::layout(m, frame);
    for (const auto& line : qxhost::text::lineLayouts(m, frame))
      x.push_back(glyphs[line.firstGlyph].toPage.tx);
    return x;
  };
  ASSERT_EQ(firstXs(), (std::vector<double>{10, 10, 10, 10}));
  const auto* paras = acquire<HostATEParaFeaturesSuite>(host);
  HostATETextRangeRef r = rangeOf(frame);
  HostATEParaFeaturesRef f = nullptr;
  ASSERT_EQ(paras->Initialize(&f), 0);
  ASSERT_EQ(paras->SetFirstLineIndent(f, 12), 0);
  ASSERT_EQ(ranges->SetRange(r, 4, 5), 0);  // inside the second paragraph
  ASSERT_EQ(ranges->SetLocalParaFeatures(r, f), 0);
  // Its first line moves by 12 pt; the line after the forced break and the others stay.
  EXPECT_EQ(firstXs(), (std::vector<double>{10, 22, 10, 10}));
  HostATEParaFeaturesRef back = nullptr;
  HostBool assigned = 0;
  double indent = 0;
  ASSERT_EQ(ranges->SetRange(r, 3, 4), 0);
  ASSERT_EQ(ranges->GetUniqueParaFeatures(r, &back), 0);
  ASSERT_EQ(paras->GetFirstLineIndent(back, &assigned, &indent), 0);
  EXPECT_TRUE(assigned);
  EXPECT_EQ(indent, 12);
  paras->Release(back);
  ASSERT_EQ(ranges->SetRange(r, 0, 4), 0);  // two paragraphs, two indents
  ASSERT_EQ(ranges->GetUniqueParaFeatures(r, &back), 0);
  ASSERT_EQ(paras->GetFirstLineIndent(back, &assigned, &indent), 0);
  EXPECT_FALSE(assigned);
  paras->Release(back);
  // Right-aligned text sets no indent; the drawing's story keeps it.
  qxhost::text::Story s, again;
  ASSERT_EQ(qxhost::text::story(m, frame, s), 0);
  int32_t kind = -1;
  ASSERT_TRUE(qxhost::text::readStory(qxhost::text::storyText(s, 0), again, kind));
  EXPECT_EQ(again.features[4].firstLineIndent, 12);
  EXPECT_EQ(again.features[0].firstLineIndent, 0);
  s.para.justification = 1;
  ASSERT_EQ(qxhost::text::setStory(m, frame, s), 0);
  const std::vector<double> right = firstXs();
  s.features[4].firstLineIndent = 0;
  ASSERT_EQ(qxhost::text::setStory(m, frame, s), 0);
  EXPECT_EQ(firstXs(), right);
  paras->Release(f);
  ranges->Release(r);
}

TEST_F(TextFrames, StartIndentsMoveEveryLineOfTheirParagraph) {
  const ArtRef frame = pointText(U"ab\rcd\u0003ef\rgh", 20, {10, 300});
  const auto firstXs = [&] {
    std::vector<double> x;
    const auto glyphs = qxhost::text::layout(m, frame);
    for (const auto& line : qxhost::text::lineLayouts(m, frame))
      x.push_back(glyphs[line.firstGlyph].toPage.tx);
    return x;
  };
  const auto* paras = acquire<HostATEParaFeaturesSuite>(host);
  HostATETextRangeRef r = rangeOf(frame);
  HostATEParaFeaturesRef f = nullptr;
  ASSERT_EQ(paras->Initialize(&f), 0);
  EXPECT_EQ(paras->SetStartIndent(f, 10001), hosterr::kBadParameter);
  ASSERT_EQ(paras->SetStartIndent(f, 30), 0);
  ASSERT_EQ(paras->SetFirstLineIndent(f, 5), 0);
  ASSERT_EQ(ranges->SetRange(r, 4, 5), 0);  // inside the second paragraph
  ASSERT_EQ(ranges->SetLocalParaFeatures(r, f), 0);
  // Both of its lines start 30 pt in, the first 5 pt further; the others stay.
  EXPECT_EQ(firstXs(), (std::vector<double>{10, 45, 40, 10}));
  HostATEParaFeaturesRef back = nullptr;
  HostBool assigned = 0;
  double indent = 0;
  ASSERT_EQ(ranges->SetRange(r, 3, 9), 0);  // the whole second paragraph
  ASSERT_EQ(ranges->GetUniqueParaFeatures(r, &back), 0);
  ASSERT_EQ(paras->GetStartIndent(back, &assigned, &indent), 0);
  EXPECT_TRUE(assigned);
  EXPECT_EQ(indent, 30);
  paras->Release(back);
  ASSERT_EQ(ranges->SetRange(r, 0, 4), 0);  // two paragraphs, two indents
  ASSERT_EQ(ranges->GetUniqueParaFeatures(r, &back), 0);
  ASSERT_EQ(paras->GetStartIndent(back, &assigned, &indent), 0);
  EXPECT_FALSE(assigned);
  paras->Release(back);
  // The drawing's story keeps it; centred text sets none.
  qxhost::text::Story st, again;
  ASSERT_EQ(qxhost::text::story(m, frame, st), 0);
  int32_t kind = -1;
  ASSERT_TRUE(qxhost::text::readStory(qxhost::text::storyText(st, 0), again, kind));
  EXPECT_EQ(again, st);
  EXPECT_EQ(again.features[6].startIndent, 30);
  st.para.justification = 2;
  ASSERT_EQ(qxhost::text::setStory(m, frame, st), 0);
  const std::vector<double> centred = firstXs();
  for (auto& c : st.features) c.startIndent = c.firstLineIndent = 0;
  ASSERT_EQ(qxhost::text::setStory(m, frame, st), 0);
  EXPECT_EQ(firstXs(), centred);
  paras->Release(f);
  ranges->Release(r);
}

// Automatic kerning off sets the pairs without the font's kerning: "AV" then advances as
// HarfBuzz gives it with the 'kern' feature off, and as before with the metrics again.
TEST_F(TextFrames, AutomaticKerningOffLeavesThePairsUnkerned) {
  const ArtRef frame = pointText(U"AVAV", 100, {0, 300});
  const auto xs = [&] {
    std::vector<double> x;
    for (const auto& g : qxhost::text::layout(m, frame)) x.push_back(g.toPage.tx);
    return x;
  };
  const auto& info = qxhost::text::fonts()[static_cast<size_t>(qxhost::text::fontIndex(kFont))];
  hb_blob_t* blob = hb_blob_create_from_file(info.file.c_str());
  hb_face_t* hface = hb_face_create(blob, static_cast<unsigned>(info.faceIndex));
  hb_font_t* hfont = hb_font_create(hface);
  const auto peer = [&](bool kern) {
    hb_buffer_t* buf = hb_buffer_create();
    hb_buffer_add_utf8(buf, "AVAV", 4, 0, 4);
    hb_buffer_guess_segment_properties(buf);
    const hb_feature_t off{HB_TAG('k', 'e', 'r', 'n'), 0, 0, static_cast<unsigned>(-1)};
    hb_shape(hfont, buf, kern ? nullptr : &off, kern ? 0 : 1);
    unsigned n = 0;
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf, &n);
    std::vector<double> x;
    double pen = 0;
    for (unsigned i = 0; i < n; ++i) {
      x.push_back(pen + pos[i].x_offset * 100.0 / hb_face_get_upem(hface));
      pen += pos[i].x_advance * 100.0 / hb_face_get_upem(hface);
    }
    hb_buffer_destroy(buf);
    return x;
  };
  const std::vector<double> kerned = peer(true), plain = peer(false);
  ASSERT_EQ(kerned.size(), 4u);
  ASSERT_GT(plain[1] - kerned[1], 1) << "the font kerns A and V";
  const auto alike = [](const std::vector<double>& a, const std::vector<double>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (std::abs(a[i] - b[i]) > 1e-6) return false;
    return true;
  };
  EXPECT_TRUE(alike(xs(), kerned));
  HostATETextRangeRef r = rangeOf(frame);
  HostATECharFeaturesRef f = nullptr;
  ASSERT_EQ(features->Initialize(&f), 0);
  EXPECT_EQ(features->SetAutoKernType(f, 3), hosterr::kBadParameter);
  ASSERT_EQ(features->SetAutoKernType(f, 0), 0);
  ASSERT_EQ(ranges->SetLocalCharFeatures(r, f), 0);
  EXPECT_TRUE(alike(xs(), plain));
  HostATECharFeaturesRef back = nullptr;
  ASSERT_EQ(ranges->GetUniqueCharFeatures(r, &back), 0);
  HostBool assigned = 0;
  int32_t type = -1;
  ASSERT_EQ(features->GetAutoKernType(back, &assigned, &type), 0);
  EXPECT_TRUE(assigned);
  EXPECT_EQ(type, 0);
  features->Release(back);
  // The drawing's story keeps the type.
  qxhost::text::Story st, again;
  ASSERT_EQ(qxhost::text::story(m, frame, st), 0);
  int32_t kind = -1;
  ASSERT_TRUE(qxhost::text::readStory(qxhost::text::storyText(st, 0), again, kind));
  EXPECT_EQ(again, st);
  // The metrics again: kerned as before.
  ASSERT_EQ(features->SetAutoKernType(f, 1), 0);
  ASSERT_EQ(ranges->SetLocalCharFeatures(r, f), 0);
  EXPECT_TRUE(alike(xs(), kerned));
  features->Release(f);
  ranges->Release(r);
  hb_font_destroy(hfont);
  hb_face_destroy(hface);
  hb_blob_destroy(blob);
}

TEST_F(TextFrames, ParagraphSpacingAddsToTheLeadingBetweenParagraphs) {
  // Automatic leading at 20 pt: 24 pt a line.
  const ArtRef frame = pointText(U"ab\rcd\u0003ef\rgh", 20, {10, 300});
  const auto baselines = [&] {
    std::vector<double> y;
    const auto glyphs = qxhost::text::layout(m, frame);
    for (const auto& line : qxhost::text::lineLayouts(m, frame))
      y.push_back(glyphs[line.firstGlyph].toPage.ty);
    return y;
  };
  ASSERT_EQ(baselines(), (std::vector<double>{300, 276, 252, 228}));
  const auto* paras = acquire<HostATEParaFeaturesSuite>(host);
  HostATETextRangeRef r = rangeOf(frame);
  HostATEParaFeaturesRef after = nullptr, before = nullptr;
  ASSERT_EQ(paras->Initialize(&after), 0);
  ASSERT_EQ(paras->SetSpaceAfter(after, 6), 0);
  ASSERT_EQ(ranges->SetRange(r, 0, 1), 0);
  ASSERT_EQ(ranges->SetLocalParaFeatures(r, after), 0);
  ASSERT_EQ(paras->Initialize(&before), 0);
  ASSERT_EQ(paras->SetSpaceBefore(before, 4), 0);
  ASSERT_EQ(ranges->SetRange(r, 4, 5), 0);
  ASSERT_EQ(ranges->SetLocalParaFeatures(r, before), 0);
  // 6 + 4 between the first two paragraphs; none at the forced break or below.
  EXPECT_EQ(baselines(), (std::vector<double>{300, 266, 242, 218}));
  const auto read = [&](int32_t start, int32_t end, bool spaceBefore, HostBool& assigned) {
    HostATEParaFeaturesRef back = nullptr;
    EXPECT_EQ(ranges->SetRange(r, start, end), 0);
    EXPECT_EQ(ranges->GetUniqueParaFeatures(r, &back), 0);
    double v = -1;
    EXPECT_EQ(spaceBefore ? paras->GetSpaceBefore(back, &assigned, &v)
                          : paras->GetSpaceAfter(back, &assigned, &v),
              0);
    paras->Release(back);
    return v;
  };
  HostBool assigned = 0;
  EXPECT_EQ(read(0, 2, false, assigned), 6);
  EXPECT_TRUE(assigned);
  EXPECT_EQ(read(3, 8, true, assigned), 4);
  EXPECT_TRUE(assigned);
  read(0, 4, true, assigned);  // two paragraphs, 0 and 4
  EXPECT_FALSE(assigned);
  EXPECT_EQ(paras->SetSpaceBefore(before, 20000), hosterr::kBadParameter);
  // The drawing's story keeps both.
  qxhost::text::Story s, again;
  ASSERT_EQ(qxhost::text::story(m, frame, s), 0);
  int32_t kind = -1;
  ASSERT_TRUE(qxhost::text::readStory(qxhost::text::storyText(s, 0), again, kind));
  EXPECT_EQ(again, s);
  EXPECT_EQ(again.features[1].spaceAfter, 6);
  EXPECT_EQ(again.features[7].spaceBefore, 4);
  paras->Release(after);
  paras->Release(before);
  ranges->Release(r);
}

// Stops at 50 (left), 120 (right), 200 (centre) and 300 (on the point), then the default
// interval; positions from FreeType's advances of DejaVu Sans at 20 pt.
TEST_F(TextFrames, TabStopsSetTheTextAfterATabAtTheirPositions) {
  const ArtRef frame = pointText(U"a\tb\tc\td\t12.5\te", 20, {10, 300});
  const auto* paras = acquire<HostATEParaFeaturesSuite>(host);
  const auto* stop = acquire<HostATETabStopSuite>(host);
  const auto* stops = acquire<HostATETabStopsSuite>(host);
  const auto* walk = acquire<HostATETabStopsIteratorSuite>(host);
  HostATETabStopsRef list = nullptr;
  ASSERT_EQ(stops->Initialize(&list), 0);
  // Given out of order, and the first twice: the second replaces it.
  const std::tuple<double, int32_t, std::u16string> given[] = {
      {200, 1, u""}, {50, 2, u"."}, {120, 2, u""}, {300, 3, u"-"}, {50, 0, u"._"}};
  for (const auto& [position, alignment, leader] : given) {
    HostATETabStopRef t = nullptr;
    ASSERT_EQ(stop->Initialize(&t), 0);
    ASSERT_EQ(stop->SetPosition(t, position), 0);
    ASSERT_EQ(stop->SetAlignment(t, alignment), 0);
    ASSERT_EQ(stop->SetLeader(t, leader.data(), static_cast<int32_t>(leader.size())), 0);
    ASSERT_EQ(stops->ReplaceOrAdd(list, t), 0);
    stop->Release(t);
  }
  int32_t size = 0;
  ASSERT_EQ(stops->GetSize(list, &size), 0);
  EXPECT_EQ(size, 4);
  HostATEParaFeaturesRef f = nullptr;
  ASSERT_EQ(paras->Initialize(&f), 0);
  ASSERT_EQ(paras->SetTabStops(f, list), 0);
  HostATETextRangeRef r = rangeOf(frame);
  ASSERT_EQ(ranges->SetLocalParaFeatures(r, f), 0);
  Oracle ft(kFont);
  const auto adv = [&](char32_t c) { return ft.glyph(c, 20).advance; };
  std::vector<double> x;
  for (const auto& g : qxhost::text::layout(m, frame)) x.push_back(g.toPage.tx);
  ASSERT_EQ(x.size(), 14u);
  EXPECT_NEAR(x[0], 10, 1e-9);
  EXPECT_NEAR(x[2], 60, 1e-9) << "b at the left stop 50";
  EXPECT_NEAR(x[4], 130 - adv(U'c'), 1e-6) << "c ends at 120";
  EXPECT_NEAR(x[6], 210 - adv(U'd') / 2, 1e-6) << "d centred on 200";
  EXPECT_NEAR(x[8], 310 - adv(U'1') - adv(U'2'), 1e-6) << "12.5 on its point at 300";
  EXPECT_NEAR(x[13], 346, 1e-9) << "the next 36 pt after the last stop";
  // The stops read back by position, with their leaders.
  HostATEParaFeaturesRef back = nullptr;
  ASSERT_EQ(ranges->GetUniqueParaFeatures(r, &back), 0);
  HostATETabStopsRef got = nullptr;
  HostBool assigned = 0;
  ASSERT_EQ(paras->GetTabStops(back, &assigned, &got), 0);
  EXPECT_TRUE(assigned);
  HostATETabStopsIteratorRef it = nullptr;
  ASSERT_EQ(stops->GetIterator(got, &it), 0);
  std::vector<std::tuple<double, int32_t, std::u16string>> seen;
  for (HostBool done = 0; walk->IsDone(it, &done) == 0 && !done; walk->Next(it)) {
    HostATETabStopRef t = nullptr;
    ASSERT_EQ(walk->Item(it, &t), 0);
    double position = 0;
    int32_t alignment = 0, length = 0;
    char16_t leader[8] = {};
    ASSERT_EQ(stop->GetPosition(t, &position), 0);
    ASSERT_EQ(stop->GetAlignment(t, &alignment), 0);
    ASSERT_EQ(stop->GetLeader(t, leader, 8, &length), 0);
    seen.emplace_back(position, alignment, std::u16string(leader, length));
    stop->Release(t);
  }
  const std::vector<std::tuple<double, int32_t, std::u16string>> expected = {
      {50, 0, u"._"}, {120, 2, u""}, {200, 1, u""}, {300, 3, u"-"}};
  EXPECT_EQ(seen, expected);
  // Emptied and set again: the text falls back to every 36 pt.
  ASSERT_EQ(stops->Remove(got, 0), 0);
  ASSERT_EQ(stops->GetSize(got, &size), 0);
  EXPECT_EQ(size, 3);
  ASSERT_EQ(stops->RemoveAll(got), 0);
  ASSERT_EQ(paras->SetTabStops(f, got), 0);
  ASSERT_EQ(ranges->SetLocalParaFeatures(r, f), 0);
  x.clear();
  for (const auto& g : qxhost::text::layout(m, frame)) x.push_back(g.toPage.tx);
  EXPECT_NEAR(x[2], 46, 1e-9);
  // A stored story keeps the stops and their leaders.
  qxhost::text::Story s, again;
  ASSERT_EQ(paras->SetTabStops(f, list), 0);
  ASSERT_EQ(ranges->SetLocalParaFeatures(r, f), 0);
  ASSERT_EQ(qxhost::text::story(m, frame, s), 0);
  int32_t kind = -1;
  ASSERT_TRUE(qxhost::text::readStory(qxhost::text::storyText(s, 0), again, kind));
  EXPECT_EQ(again, s);
  ASSERT_EQ(again.features[0].tabStops.size(), 4u);
  EXPECT_EQ(again.features[0].tabStops[0].leader, U"._");
  // Out of range.
  HostATETabStopRef t = nullptr;
  ASSERT_EQ(stop->Initialize(&t), 0);
  EXPECT_EQ(stop->SetAlignment(t, 4), hosterr::kBadParameter);
  EXPECT_EQ(stop->SetPosition(t, 1e6), hosterr::kBadParameter);
  EXPECT_EQ(stops->Item(list, 4, &t), hosterr::kBadParameter);
  stop->Release(t);
  walk->Release(it);
  stops->Release(got);
  stops->Release(list);
  paras->Release(back);
  paras->Release(f);
  ranges->Release(r);
}

// A character past U+FFFF is two UTF-16 units in every position the engine hands out or takes,
// as in the contents: counted here by hand from the text ("a", a surrogate pair, "b", "c").
TEST_F(TextFrames, PositionsCountUtf16UnitsPastTheBasicPlane) {
  const ArtRef frame = pointText(U"a\U0001D400bc", 20, {10, 300});
  HostATETextRangeRef r = rangeOf(frame);
  int32_t size = 0, start = -1, end = -1;
  ASSERT_EQ(ranges->GetSize(r, &size), 0);
  EXPECT_EQ(size, 5);
  // A buffer of the range's size holds its contents.
  std::u16string buf(static_cast<size_t>(size), u'\0');
  int32_t n = 0;
  ASSERT_EQ(ranges->GetContents(r, buf.data(), size, &n), 0);
  EXPECT_EQ(buf, u"a\U0001D400bc");

  struct Case {
    int32_t start, end;  // asked for
    int32_t gotStart, gotEnd;  // the whole characters taken
    std::u16string text;
  };
  for (const Case& c :
       {Case{1, 3, 1, 3, u"\U0001D400"}, Case{2, 2, 1, 3, u"\U0001D400"},
        Case{2, 4, 1, 4, u"\U0001D400b"}, Case{3, 5, 3, 5, u"bc"}, Case{0, 1, 0, 1, u"a"}}) {
    SCOPED_TRACE(c.start);
    ASSERT_EQ(ranges->SetRange(r, c.start, c.end), 0);
    ASSERT_EQ(ranges->GetStart(r, &start), 0);
    ASSERT_EQ(ranges->GetEnd(r, &end), 0);
    EXPECT_EQ(start, c.gotStart);
    EXPECT_EQ(end, c.gotEnd);
    char16_t out[8];
    ASSERT_EQ(ranges->GetContents(r, out, 8, &n), 0);
    EXPECT_EQ(std::u16string(out, static_cast<size_t>(n)), c.text);
  }
  EXPECT_EQ(ranges->SetRange(r, 0, 6), hosterr::kBadParameter) << "past the story's end";

  // Text inserted after the pair lands after it, and kerning indices count units too.
  ASSERT_EQ(ranges->SetRange(r, 3, 3), 0);
  ASSERT_EQ(ranges->InsertAfter(r, u"x", 1), 0);
  qxhost::text::Story s;
  ASSERT_EQ(qxhost::text::story(m, frame, s), 0);
  EXPECT_EQ(s.chars, U"a\U0001D400xbc");
  const auto* stories = acquire<HostATEStorySuite>(host);
  HostATEStoryRef story = nullptr;
  ASSERT_EQ(ranges->GetStory(r, &story), 0);
  ASSERT_EQ(stories->SetKern(story, 3, 120), 0);
  ASSERT_EQ(qxhost::text::story(m, frame, s), 0);
  EXPECT_EQ(s.features[2].kerning, 120) << "unit 3 is the third character, the x";
  EXPECT_EQ(stories->SetKern(story, 2, 1), hosterr::kBadParameter) << "inside the pair";
  int32_t kern = 0;
  EXPECT_EQ(stories->GetKern(story, 5, &kern), 0);
  EXPECT_EQ(stories->GetKern(story, 6, &kern), hosterr::kBadParameter);
  stories->Release(story);

  // The lines' ranges and the glyph runs' character counts add up to the units.
  const std::vector<EngineLine> lines = engineLines(host, artH(frame));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].end - lines[0].start, 6);
  int32_t chars = 0;
  for (const EngineRun& run : lines[0].runs) chars += run.chars;
  EXPECT_EQ(chars, 6);
  ranges->Release(r);
}

// Point text keeps the orientation it was made with, also in copies and drawings; its
// anchor is where its first glyph's baseline starts (the laid-out glyph's origin as the
// second measure), wherever the frame was moved or turned to.
TEST_F(TextFrames, PointTextKeepsItsOrientationAndAnchor) {
  HostArtHandle upright = nullptr, vertical = nullptr;
  ASSERT_EQ(frames->NewPointText(static_cast<int16_t>(PaintOrder::AboveAll), nullptr, 0, {30, 40},
                                 &upright),
            0);
  ASSERT_EQ(frames->NewPointText(static_cast<int16_t>(PaintOrder::AboveAll), nullptr, 1, {70, 300},
                                 &vertical),
            0);
  HostArtHandle bad = nullptr;
  EXPECT_EQ(
      frames->NewPointText(static_cast<int16_t>(PaintOrder::AboveAll), nullptr, 2, {0, 0}, &bad),
      hosterr::kBadParameter);
  int32_t o = -1;
  ASSERT_EQ(frames->GetOrientation(upright, &o), 0);
  EXPECT_EQ(o, 0);
  ASSERT_EQ(frames->GetOrientation(vertical, &o), 0);
  EXPECT_EQ(o, 1);
  ArtRef copy;
  ASSERT_EQ(m.duplicateArt(refOf<ArtRef>(vertical), PaintOrder::AboveAll, {}, copy), 0);
  ASSERT_EQ(frames->GetOrientation(artH(copy), &o), 0);
  EXPECT_EQ(o, 1);

  HostRealPoint at{};
  ASSERT_EQ(frames->GetPointTextAnchor(upright, &at), 0);
  EXPECT_EQ(at.h, 30);
  EXPECT_EQ(at.v, 40);
  // Turned by 90 degrees about (100, 100) and moved: the anchor goes with the frame.
  qxhost::text::Story s;
  s.chars = U"Hi";
  s.defaults.font = qxhost::text::fontIndex(kFont);
  s.defaults.size = 20;
  ASSERT_EQ(qxhost::text::setStory(m, refOf<ArtRef>(upright), s), 0);
  ASSERT_EQ(m.transformArt(refOf<ArtRef>(upright), Matrix{0, 1, -1, 0, 200, 0}, 1, 1), 0);
  ASSERT_EQ(frames->GetPointTextAnchor(upright, &at), 0);
  EXPECT_NEAR(at.h, 200 - 40, 1e-12);
  EXPECT_NEAR(at.v, 30, 1e-12);
  const auto glyphs = qxhost::text::layout(m, refOf<ArtRef>(upright));
  ASSERT_FALSE(glyphs.empty());
  EXPECT_NEAR(glyphs.front().toPage.tx, at.h, 1e-9);
  EXPECT_NEAR(glyphs.front().toPage.ty, at.v, 1e-9);

  // Area text has no anchor; art that is no text has neither.
  ArtRef path, area;
  ASSERT_EQ(m.newArtIn(d, ArtType::Path, PaintOrder::AboveAll, {}, path), 0);
  EXPECT_EQ(frames->GetPointTextAnchor(artH(path), &at), hosterr::kBadParameter);
  EXPECT_EQ(frames->GetOrientation(artH(path), &o), hosterr::kBadParameter);
  ASSERT_EQ(qxhost::text::newPathText(m, qxhost::text::FrameKind::Area, PaintOrder::AboveAll, {},
                                      path, area),
            0);
  EXPECT_EQ(frames->GetPointTextAnchor(artH(area), &at), hosterr::kBadParameter);

  // A drawing keeps the vertical frame vertical.
  const std::string svg = svgText(m, d);
  std::vector<std::string> warnings;
  std::string error;
  const DocRef again = openSvgText(m, svg, "again", warnings, error);
  ASSERT_TRUE(again) << error;
  int verticals = 0;
  for (ArtRef t : m.matching(again, {MatchSpec{static_cast<int16_t>(ArtType::TextFrame), 0, 0}}))
    if (frames->GetOrientation(artH(t), &o) == 0 && o == 1) ++verticals;
  EXPECT_EQ(verticals, 2);
}

// Dashed strokes per character: set through character features as a number array, read
// back character by character through the inspector, kept by drawings, and drawn
// with their gaps (half the ink of the solid stroke for equal dashes and gaps).
// The inspector lists each character's horizontal scale and rotation as they were when it
// was made, in text order.
TEST_F(TextFrames, TheInspectorListsScalesAndRotationsByCharacter) {
  const auto* inspectors = acquire<HostATECharInspectorSuite>(host);
  const auto* reals = acquire<HostATEArrayRealSuite>(host);
  const ArtRef frame = pointText(U"abcd", 20, {10, 300});
  qxhost::text::Story s;
  ASSERT_EQ(qxhost::text::story(m, frame, s), 0);
  const double scales[] = {1, 0.8, 1.2, 1}, turns[] = {0, 15, -30, 90};
  for (size_t i = 0; i < 4; ++i) {
    s.features[i].horizontalScale = scales[i];
    s.features[i].rotation = turns[i];
  }
  ASSERT_EQ(qxhost::text::setStory(m, frame, s), 0);
  HostATETextRangeRef r = rangeOf(frame);
  ASSERT_EQ(ranges->SetRange(r, 1, 4), 0);
  HostATECharInspectorRef in = nullptr;
  ASSERT_EQ(ranges->GetCharInspector(r, &in), 0);
  // Later changes leave the inspector as it was.
  s.features[2].horizontalScale = 3;
  ASSERT_EQ(qxhost::text::setStory(m, frame, s), 0);
  const auto values = [&](auto get) {
    HostATEArrayRealRef a = nullptr;
    EXPECT_EQ((inspectors->*get)(in, &a), 0);
    int32_t n = 0;
    EXPECT_EQ(reals->GetSize(a, &n), 0);
    std::vector<double> out(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) EXPECT_EQ(reals->Item(a, i, &out[static_cast<size_t>(i)]), 0);
    reals->Release(a);
    return out;
  };
  EXPECT_EQ(values(&HostATECharInspectorSuite::GetHorizontalScale),
            (std::vector<double>{0.8, 1.2, 1}));
  EXPECT_EQ(values(&HostATECharInspectorSuite::GetCharacterRotation),
            (std::vector<double>{15, -30, 90}));
  inspectors->Release(in);
  HostATEArrayRealRef gone = nullptr;
  EXPECT_EQ(inspectors->GetHorizontalScale(in, &gone), hosterr::kBadParameter);
  ranges->Release(r);
}

// The inspector's fonts, one a character, against each character's own font features.
TEST_F(TextFrames, TheInspectorListsTheFontOfEachCharacter) {
  const auto* inspectors = acquire<HostATECharInspectorSuite>(host);
  const auto* fontLists = acquire<HostATEArrayFontRefSuite>(host);
  ASSERT_TRUE(inspectors && fontLists);
  const int serif = qxhost::text::fontIndex("DejaVuSerif");
  ASSERT_GE(serif, 0);
  const ArtRef frame = pointText(U"abcd", 20, {10, 300});
  qxhost::text::Story s;
  ASSERT_EQ(qxhost::text::story(m, frame, s), 0);
  s.features[2].font = serif;
  s.features[3].font = -1;  // none of its own: the default font
  ASSERT_EQ(qxhost::text::setStory(m, frame, s), 0);
  HostATETextRangeRef r = rangeOf(frame);
  std::vector<HostFontKey> own;
  for (int32_t i = 1; i < 4; ++i) {
    ASSERT_EQ(ranges->SetRange(r, i, i + 1), 0);
    HostATECharFeaturesRef f = nullptr;
    ASSERT_EQ(ranges->GetUniqueCharFeatures(r, &f), 0);
    HostBool assigned = 0;
    HostFontKey key = nullptr;
    ASSERT_EQ(features->GetFont(f, &assigned, &key), 0);
    EXPECT_TRUE(assigned);
    own.push_back(key);
    features->Release(f);
  }
  EXPECT_NE(own[0], own[1]);
  ASSERT_EQ(ranges->SetRange(r, 1, 4), 0);
  HostATECharInspectorRef in = nullptr;
  ASSERT_EQ(ranges->GetCharInspector(r, &in), 0);
  HostATEArrayFontRef list = nullptr;
  ASSERT_EQ(inspectors->GetFont(in, &list), 0);
  int32_t n = 0;
  ASSERT_EQ(fontLists->GetSize(list, &n), 0);
  std::vector<HostFontKey> listed(static_cast<size_t>(n));
  for (int32_t i = 0; i < n; ++i)
    EXPECT_EQ(fontLists->Item(list, i, &listed[static_cast<size_t>(i)]), 0);
  EXPECT_EQ(listed, own);
  HostFontKey past = nullptr;
  EXPECT_EQ(fontLists->Item(list, n, &past), hosterr::kBadParameter);
  fontLists->Release(list);
  inspectors->Release(in);
  ranges->Release(r);
}

TEST_F(TextFrames, CharactersCarryDashedStrokesTheInspectorReads) {
  const auto* inspectors = acquire<HostATECharInspectorSuite>(host);
  const auto* reals = acquire<HostATEArrayRealSuite>(host);
  const auto* bools = acquire<HostATEArrayBoolSuite>(host);
  const auto* realArrays = acquire<HostATEArrayArrayRealSuite>(host);
  const ArtRef frame = pointText(U"OOOO", 100, {20, 200});
  HostATETextRangeRef r = rangeOf(frame);
  ASSERT_EQ(ranges->SetRange(r, 1, 3), 0);
  HostATECharFeaturesRef f = nullptr;
  ASSERT_EQ(features->Initialize(&f), 0);
  ASSERT_EQ(features->SetStroke(f, 1), 0);
  ASSERT_EQ(features->SetFill(f, 0), 0);
  ASSERT_EQ(features->SetLineWidth(f, 6), 0);
  const double dashes[] = {4, 4};
  HostATEArrayRealRef dashArray = nullptr;
  ASSERT_EQ(reals->Initialize(dashes, 2, &dashArray), 0);
  ASSERT_EQ(features->SetLineDashArray(f, dashArray), 0);
  ASSERT_EQ(ranges->ReplaceOrAddLocalCharFeatures(r, f), 0);
  // Lengths below 0 are no dashes; a released array is gone.
  const double negative[] = {3, -1};
  HostATEArrayRealRef bad = nullptr;
  ASSERT_EQ(reals->Initialize(negative, 2, &bad), 0);
  EXPECT_EQ(features->SetLineDashArray(f, bad), hosterr::kBadParameter);
  reals->Release(bad);
  EXPECT_EQ(features->SetLineDashArray(f, bad), hosterr::kBadParameter);
  HostBool assigned = 0;
  HostATEArrayRealRef got = nullptr;
  ASSERT_EQ(features->GetLineDashArray(f, &assigned, &got), 0);
  ASSERT_TRUE(assigned);
  int32_t n = 0;
  ASSERT_EQ(reals->GetSize(got, &n), 0);
  EXPECT_EQ(n, 2);
  double v = 0;
  EXPECT_EQ(reals->Item(got, 2, &v), hosterr::kBadParameter);
  reals->Release(got);
  features->Release(f);
  reals->Release(dashArray);

  // The inspector over the whole text: one entry a character.
  ASSERT_EQ(ranges->SetRange(r, 0, 4), 0);
  HostATECharInspectorRef in = nullptr;
  ASSERT_EQ(ranges->GetCharInspector(r, &in), 0);
  HostATEArrayBoolRef strokes = nullptr;
  HostATEArrayRealRef widths = nullptr;
  HostATEArrayArrayRealRef dashLists = nullptr;
  ASSERT_EQ(inspectors->GetStroke(in, &strokes), 0);
  ASSERT_EQ(inspectors->GetLineWidth(in, &widths), 0);
  ASSERT_EQ(inspectors->GetLineDashArray(in, &dashLists), 0);
  const std::vector<std::vector<double>> wantDashes = {{}, {4, 4}, {4, 4}, {}};
  ASSERT_EQ(bools->GetSize(strokes, &n), 0);
  EXPECT_EQ(n, 4);
  ASSERT_EQ(realArrays->GetSize(dashLists, &n), 0);
  EXPECT_EQ(n, 4);
  for (int32_t i = 0; i < 4; ++i) {
    HostBool on = 0;
    ASSERT_EQ(bools->Item(strokes, i, &on), 0);
    EXPECT_EQ(on != 0, i == 1 || i == 2) << i;
    ASSERT_EQ(reals->Item(widths, i, &v), 0);
    EXPECT_EQ(v, i == 1 || i == 2 ? 6 : 1) << i;
    HostATEArrayRealRef one = nullptr;
    ASSERT_EQ(realArrays->Item(dashLists, i, &one), 0);
    std::vector<double> seen;
    ASSERT_EQ(reals->GetSize(one, &n), 0);
    for (int32_t k = 0; k < n; ++k) {
      ASSERT_EQ(reals->Item(one, k, &v), 0);
      seen.push_back(v);
    }
    EXPECT_EQ(seen, wantDashes[static_cast<size_t>(i)]) << i;
    reals->Release(one);
  }
  EXPECT_EQ(realArrays->Item(dashLists, 4, &got), hosterr::kBadParameter);
  HostBool on = 0;
  EXPECT_EQ(bools->Item(strokes, -1, &on), hosterr::kBadParameter);
  bools->Release(strokes);
  reals->Release(widths);
  realArrays->Release(dashLists);
  inspectors->Release(in);
  EXPECT_EQ(inspectors->GetStroke(in, &strokes), hosterr::kBadParameter);  // released
  // The runs split where the dashes start and end.
  HostATETextRunsIteratorRef it = nullptr;
  ASSERT_EQ(ranges->GetTextRuns(r, &it), 0);
  int count = 0;
  for (HostBool done = 0; runs->IsDone(it, &done) == 0 && !done; runs->Next(it)) ++count;
  EXPECT_EQ(count, 3);
  runs->Release(it);
  ranges->Release(r);

  // A drawing keeps the dashes.
  std::vector<std::string> warnings;
  std::string error;
  const DocRef again = openSvgText(m, svgText(m, d), "again", warnings, error);
  ASSERT_TRUE(again) << error;
  const auto texts = m.matching(again, {MatchSpec{static_cast<int16_t>(ArtType::TextFrame), 0, 0}});
  ASSERT_EQ(texts.size(), 1u);
  qxhost::text::Story read, original;
  ASSERT_EQ(qxhost::text::story(m, texts[0], read), 0);
  ASSERT_EQ(qxhost::text::story(m, frame, original), 0);
  EXPECT_EQ(read, original);
  EXPECT_EQ(read.features[1].lineDashes, (std::vector<double>{4, 4}));

  // Equal dashes and gaps leave about half the solid stroke's ink.
  const auto ink = [&] {
    size_t inked = 0;
    for (uint32_t px : renderPixels(m, d, 1).argb) inked += (px >> 24) > 128 ? 1 : 0;
    return inked;
  };
  qxhost::text::Story strokedOnly = original;  // the plain characters drawn as nothing
  for (auto& c : strokedOnly.features) c.fillOn = false;
  ASSERT_EQ(qxhost::text::setStory(m, frame, strokedOnly), 0);
  const size_t dashed = ink();
  qxhost::text::Story solid = strokedOnly;
  for (auto& c : solid.features) c.lineDashes.clear();
  ASSERT_EQ(qxhost::text::setStory(m, frame, solid), 0);
  const size_t full = ink();
  ASSERT_GT(full, 1000u);
  EXPECT_GT(dashed, full * 35 / 100);
  EXPECT_LT(dashed, full * 65 / 100);
}

// Glyph runs hand out the features their characters share; one character's size and scale
// changed while the story's reflow is held split the line's runs, and once the reflow goes
// on the glyphs stand where FreeType's advances put them.
TEST_F(TextFrames, GlyphRunsCarryTheirCharactersFeaturesAcrossAHeldReflow) {
  const auto* engine = acquire<HostATETextFrameSuite>(host);
  const auto* lineWalks = acquire<HostATETextLinesIteratorSuite>(host);
  const auto* lineSuite = acquire<HostATETextLineSuite>(host);
  const auto* runWalks = acquire<HostATEGlyphRunsIteratorSuite>(host);
  const auto* glyphRuns = acquire<HostATEGlyphRunSuite>(host);
  const auto* stories = acquire<HostATEStorySuite>(host);
  const ArtRef frame = pointText(U"nnn", 10, {0, 0});
  const auto runSizes = [&] {
    std::vector<double> sizes;
    HostATETextFrameRef f = nullptr;
    EXPECT_EQ(frames->GetATETextFrame(artH(frame), &f), 0);
    HostATETextLinesIteratorRef lines = nullptr;
    EXPECT_EQ(engine->GetTextLinesIterator(f, &lines), 0);
    HostATETextLineRef line = nullptr;
    EXPECT_EQ(lineWalks->Item(lines, &line), 0);
    HostATEGlyphRunsIteratorRef runs = nullptr;
    EXPECT_EQ(lineSuite->GetGlyphRunsIterator(line, &runs), 0);
    for (HostBool done = 0; runWalks->IsDone(runs, &done) == 0 && !done; runWalks->Next(runs)) {
      HostATEGlyphRunRef run = nullptr;
      EXPECT_EQ(runWalks->Item(runs, &run), 0);
      HostATECharFeaturesRef cf = nullptr;
      EXPECT_EQ(glyphRuns->GetCharFeatures(run, &cf), 0);
      HostBool assigned = 0;
      double size = 0;
      EXPECT_EQ(features->GetFontSize(cf, &assigned, &size), 0);
      sizes.push_back(assigned ? size : -1);
      features->Release(cf);
      glyphRuns->Release(run);
    }
    runWalks->Release(runs);
    lineSuite->Release(line);
    lineWalks->Release(lines);
    engine->Release(f);
    return sizes;
  };
  EXPECT_EQ(runSizes(), (std::vector<double>{10}));

  HostATETextFrameRef f = nullptr;
  ASSERT_EQ(frames->GetATETextFrame(artH(frame), &f), 0);
  HostATEStoryRef story = nullptr;
  ASSERT_EQ(engine->GetStory(f, &story), 0);
  engine->Release(f);
  ASSERT_EQ(stories->SuspendReflow(story), 0);
  HostATETextRangeRef middle = rangeOf(frame);
  ASSERT_EQ(ranges->SetRange(middle, 1, 2), 0);
  HostATECharFeaturesRef cf = nullptr;
  ASSERT_EQ(features->Initialize(&cf), 0);
  ASSERT_EQ(features->SetFontSize(cf, 20), 0);
  ASSERT_EQ(features->SetHorizontalScale(cf, 0.5), 0);
  ASSERT_EQ(ranges->ReplaceOrAddLocalCharFeatures(middle, cf), 0);
  features->Release(cf);
  ranges->Release(middle);
  ASSERT_EQ(stories->ResumeReflow(story), 0);
  stories->Release(story);

  EXPECT_EQ(runSizes(), (std::vector<double>{10, 20, 10}));
  Oracle ft(kFont);
  const auto placed = qxhost::text::layout(m, frame);
  ASSERT_EQ(placed.size(), 3u);
  const double tenPoint = ft.glyph(U'n', 10).advance, twentyPoint = ft.glyph(U'n', 20).advance;
  EXPECT_NEAR(placed[1].toPage.tx, tenPoint, 1e-6);
  EXPECT_NEAR(placed[2].toPage.tx, tenPoint + twentyPoint * 0.5, 1e-6);
  EXPECT_EQ(placed[1].size, 20);
}

// A glyph by its ID: the Font suite reports the characters and the substitution feature
// that set it, and the text range sets it after the range. Checked against FreeType (the
// character map, the glyph count) and against HarfBuzz shaping the reported text itself.
TEST_F(TextFrames, GlyphsComeBackByTheirIdsWithTheirTextAndFeatures) {
  const auto* fonts = acquire<HostFontSuite>(host);
  const int font = qxhost::text::fontIndex(kFont);
  ASSERT_GE(font, 0);
  const auto key = reinterpret_cast<HostFontKey>(static_cast<uintptr_t>(font + 1));
  const auto& info = qxhost::text::fonts()[static_cast<size_t>(font)];
  FT_Library lib = nullptr;
  FT_Face face = nullptr;
  ASSERT_EQ(FT_Init_FreeType(&lib), 0);
  ASSERT_EQ(FT_New_Face(lib, info.file.c_str(), info.faceIndex, &face), 0);
  std::vector<bool> mapped(static_cast<size_t>(face->num_glyphs), false);
  FT_UInt index = 0;
  for (FT_ULong c = FT_Get_First_Char(face, &index); index != 0;
       c = FT_Get_Next_Char(face, c, &index))
    mapped[index] = true;
  hb_blob_t* blob = hb_blob_create_from_file(info.file.c_str());
  hb_face_t* hface = hb_face_create(blob, static_cast<unsigned>(info.faceIndex));
  hb_font_t* hfont = hb_font_create(hface);
  const auto shaped = [&](const std::u16string& t, const std::vector<uint32_t>& tags) {
    hb_buffer_t* buf = hb_buffer_create();
    hb_buffer_add_utf16(buf, reinterpret_cast<const uint16_t*>(t.data()),
                        static_cast<int>(t.size()), 0, static_cast<int>(t.size()));
    hb_buffer_guess_segment_properties(buf);
    std::vector<hb_feature_t> on;
    for (uint32_t tag : tags) on.push_back({tag, 1, 0, static_cast<unsigned>(-1)});
    hb_shape(hfont, buf, on.data(), static_cast<unsigned>(on.size()));
    unsigned n = 0;
    const hb_glyph_info_t* g = hb_buffer_get_glyph_infos(buf, &n);
    std::vector<uint32_t> out;
    for (unsigned i = 0; i < n; ++i) out.push_back(g[i].codepoint);
    hb_buffer_destroy(buf);
    return out;
  };
  struct Found {
    HostErr err = 0;
    std::u16string text;
    std::vector<uint32_t> tags;
  };
  const auto ask = [&](uint32_t glyph) {
    Found f;
    char16_t text[16];
    uint32_t tags[4];
    int32_t length = 0, count = 0;
    f.err = fonts->GetGlyphTextAndFeatures(key, glyph, text, 16, &length, tags, 4, &count);
    if (f.err == 0) {
      f.text.assign(text, static_cast<size_t>(length));
      f.tags.assign(tags, tags + count);
    }
    return f;
  };

  // A mapped glyph: its character, no feature.
  const uint32_t capitalA = FT_Get_Char_Index(face, 'A');
  const Found a = ask(capitalA);
  ASSERT_EQ(a.err, 0);
  EXPECT_EQ(a.text, u"A");
  EXPECT_TRUE(a.tags.empty());
  EXPECT_EQ(ask(0).err, hosterr::kBadParameter);
  EXPECT_EQ(ask(static_cast<uint32_t>(face->num_glyphs)).err, hosterr::kBadParameter);
  // Too small a buffer tells the length and writes nothing.
  int32_t length = 0, count = 0;
  EXPECT_EQ(fonts->GetGlyphTextAndFeatures(key, capitalA, nullptr, 0, &length, nullptr, 0, &count),
            hosterr::kBadParameter);
  EXPECT_EQ(length, 1);

  // Glyphs no character maps to: each one reported sets exactly that glyph when HarfBuzz
  // shapes its text with its feature.
  uint32_t unmapped = 0;
  Found first;
  int reported = 0;
  for (uint32_t g = 1; g < static_cast<uint32_t>(face->num_glyphs); ++g) {
    if (mapped[g]) continue;
    const Found f = ask(g);
    if (f.err != 0) {
      EXPECT_EQ(f.err, hosterr::kNotFound) << g;
      continue;
    }
    ++reported;
    EXPECT_EQ(f.tags.size(), 1u) << g;
    EXPECT_EQ(shaped(f.text, f.tags), std::vector<uint32_t>{g}) << g;
    EXPECT_NE(shaped(f.text, {}), std::vector<uint32_t>{g}) << g << ": needs its feature";
    if (unmapped == 0) unmapped = g, first = f;
  }
  ASSERT_GT(reported, 0) << "the font sets some glyph only through a feature";

  // Set by ID after "x": with the reported text and feature, and with no text (the host
  // finds it); the glyph shows, the story holds the text. A text that sets another glyph
  // is refused and the story stays.
  for (bool givenText : {true, false}) {
    SCOPED_TRACE(givenText);
    const ArtRef frame = pointText(U"x", 20, {10, 200});
    HostATETextRangeRef r = rangeOf(frame);
    const char16_t* text = givenText ? first.text.data() : nullptr;
    const int32_t n = givenText ? static_cast<int32_t>(first.text.size()) : 0;
    ASSERT_EQ(ranges->InsertGlyphAfter(r, key, unmapped, text, n, first.tags.data(),
                                       givenText ? static_cast<int32_t>(first.tags.size()) : 0),
              0);
    int32_t end = 0;
    ASSERT_EQ(ranges->GetEnd(r, &end), 0);
    EXPECT_EQ(end, 1 + static_cast<int32_t>(first.text.size()));
    std::vector<uint32_t> shown;
    for (const qxhost::text::PlacedGlyph& g : qxhost::text::layout(m, frame))
      shown.push_back(g.glyph);
    EXPECT_EQ(shown, (std::vector<uint32_t>{FT_Get_Char_Index(face, 'x'), unmapped}));
    qxhost::text::Story s;
    ASSERT_EQ(qxhost::text::story(m, frame, s), 0);
    // A drawing keeps the features: opened again, the frame sets the same glyphs.
    {
      std::vector<std::string> warnings;
      std::string error;
      const DocRef again = openSvgText(m, svgText(m, d), "again", warnings, error);
      ASSERT_TRUE(again) << error;
      const auto texts =
          m.matching(again, {MatchSpec{static_cast<int16_t>(ArtType::TextFrame), 0, 0}});
      ArtRef same;  // the drawing holds this loop's frame beside the earlier one's
      for (const ArtRef t : texts) {
        qxhost::text::Story read;
        ASSERT_EQ(qxhost::text::story(m, t, read), 0);
        if (read == s) same = t;
      }
      ASSERT_TRUE(same);
      qxhost::text::Story read;
      ASSERT_EQ(qxhost::text::story(m, same, read), 0);
      EXPECT_EQ(read.features.back().otFeatures, first.tags);
      std::vector<uint32_t> reread;
      for (const qxhost::text::PlacedGlyph& g : qxhost::text::layout(m, same))
        reread.push_back(g.glyph);
      EXPECT_EQ(reread, shown);
      m.closeDocument(again);
    }
    const std::u16string b(1, u'b');
    EXPECT_EQ(ranges->InsertGlyphAfter(r, key, capitalA, b.data(), 1, nullptr, 0),
              hosterr::kBadParameter);
    qxhost::text::Story after;
    ASSERT_EQ(qxhost::text::story(m, frame, after), 0);
    EXPECT_EQ(after, s);
    ranges->Release(r);
  }
  hb_font_destroy(hfont);
  hb_face_destroy(hface);
  hb_blob_destroy(blob);
  FT_Done_Face(face);
  FT_Done_FreeType(lib);
}

// The scenario's select-text counts UTF-16 units, as the engine's ranges do: a boundary
// inside the pair of U+1D400 takes the whole character, and the document's selection hands
// back the same units.
TEST_F(TextFrames, SelectTextCountsUtf16Units) {
  qxhost::Scenario sc;
  qxhost::text::addTextCommands(sc);
  ASSERT_TRUE(sc.run(host,
                     "text Pair point 20 300 size 20 : a\xF0\x9D\x90\x80"
                     "bc\n"))
      << (sc.failures().empty() ? "" : sc.failures().front());
  const auto* document = acquire<HostDocumentSuite>(host);
  const auto* selection = acquire<HostATETextRangesSuite>(host);
  struct Case {
    int start, end;  // asked, in units
    int charStart, charEnd;  // the characters selected
    int32_t unitStart, unitEnd;  // what the engine's range reports
  };
  for (const Case& c : {Case{1, 3, 1, 2, 1, 3}, Case{2, 2, 1, 2, 1, 3}, Case{2, 4, 1, 3, 1, 4},
                        Case{3, 5, 2, 4, 3, 5}, Case{0, 1, 0, 1, 0, 1}}) {
    SCOPED_TRACE(c.start);
    ASSERT_TRUE(sc.run(host, "select-text Pair " + std::to_string(c.start) + " " +
                                 std::to_string(c.end) + "\n"));
    const auto now = qxhost::text::textSelection(m, m.currentDocument());
    ASSERT_EQ(now.size(), 1u);
    EXPECT_EQ(now[0].start, c.charStart);
    EXPECT_EQ(now[0].end, c.charEnd);
    HostATETextRangesRef picked = nullptr;
    ASSERT_EQ(document->GetTextSelection(&picked), 0);
    HostATETextRangeRef r = nullptr;
    ASSERT_EQ(selection->Item(picked, 0, &r), 0);
    int32_t start = -1, end = -1;
    ASSERT_EQ(ranges->GetStart(r, &start), 0);
    ASSERT_EQ(ranges->GetEnd(r, &end), 0);
    EXPECT_EQ(start, c.unitStart);
    EXPECT_EQ(end, c.unitEnd);
    ranges->Release(r);
    selection->Release(picked);
  }
  qxhost::Scenario strict;
  qxhost::text::addTextCommands(strict);
  EXPECT_FALSE(strict.run(host, "select-text Pair 0 6\n")) << "past the story's five units";
}

namespace {

// The font of a range's first character through the text engine and the Font suite.
HostFontKey firstFont(const HostATETextRangeSuite* ranges, const HostATECharFeaturesSuite* features,
                      HostATETextRangeRef r) {
  int32_t start = 0;
  ranges->GetStart(r, &start);
  ranges->SetRange(r, start, start + 1);
  HostATECharFeaturesRef f = nullptr;
  HostFontKey key = nullptr;
  HostBool assigned = 0;
  if (ranges->GetUniqueCharFeatures(r, &f) == 0) {
    if (features->GetFont(f, &assigned, &key) != 0 || !assigned) key = nullptr;
    features->Release(f);
  }
  return key;
}

}  // namespace

TEST_F(TextFrames, AFontTheMachineLacksIsKeptByNameAndDrawnInTheDefaultFace) {
  // "Quillmark Grotesk" is no font of any machine: the drawing names it alone.
  const std::string drawing =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"400\">"
      "<text x=\"20\" y=\"100\" font-family=\"'Quillmark Grotesk'\" font-size=\"30\">Wave</text>"
      "</svg>";
  std::vector<std::string> warnings;
  std::string error;
  const DocRef doc = openSvgText(m, drawing, "missing", warnings, error);
  ASSERT_TRUE(doc) << error;
  auto texts = m.matching(doc, {MatchSpec{static_cast<int16_t>(ArtType::TextFrame), 0, 0}});
  ASSERT_EQ(texts.size(), 1u);
  const HostFontSuite* fonts = acquire<HostFontSuite>(host);
  const HostFontKey lacking = firstFont(ranges, features, rangeOf(texts[0]));
  HostFontKey present = nullptr;
  ASSERT_EQ(fonts->FindFont(kFont, &present), 0);
  ASSERT_NE(lacking, nullptr);
  ASSERT_NE(present, nullptr);
  HostBool missing = 0;
  ASSERT_EQ(fonts->IsFontMissing(lacking, &missing), 0);
  EXPECT_EQ(missing, 1);
  ASSERT_EQ(fonts->IsFontMissing(present, &missing), 0);
  EXPECT_EQ(missing, 0);
  char name[64];
  ASSERT_EQ(fonts->GetPostScriptName(lacking, name, sizeof name), 0);
  EXPECT_STREQ(name, "Quillmark Grotesk");
  ASSERT_EQ(fonts->GetFamilyName(lacking, name, sizeof name), 0);
  EXPECT_STREQ(name, "Quillmark Grotesk");
  ASSERT_EQ(fonts->GetPostScriptName(present, name, sizeof name), 0);
  EXPECT_STREQ(name, kFont);
  // The font list stays the machine's: no key it hands out is the missing one.
  int32_t count = 0;
  ASSERT_EQ(fonts->CountFonts(&count), 0);
  for (int32_t i = 0; i < count; ++i) {
    HostFontKey k = nullptr;
    ASSERT_EQ(fonts->GetNthFont(i, &k), 0);
    EXPECT_NE(k, lacking);
  }

  // Drawn in the default face: the same glyphs at the same advances as DejaVu Sans.
  const auto a = qxhost::text::layout(m, texts[0]);
  const auto b = qxhost::text::layout(m, pointText(U"Wave", 30, {0, 0}));
  ASSERT_EQ(a.size(), 4u);
  ASSERT_EQ(b.size(), 4u);
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].glyph, b[i].glyph);
    EXPECT_NEAR(a[i].toPage.tx - a[0].toPage.tx, b[i].toPage.tx - b[0].toPage.tx, 1e-9);
  }

  // Saved, the drawing names the font as it did; opened again, it is still that missing font.
  const std::string svg = svgText(m, doc);
  EXPECT_NE(svg.find("font-family=\"Quillmark Grotesk\""), std::string::npos);
  const DocRef again = openSvgText(m, svg, "again", warnings, error);
  ASSERT_TRUE(again) << error;
  EXPECT_EQ(svgText(m, again), svg);
  texts = m.matching(again, {MatchSpec{static_cast<int16_t>(ArtType::TextFrame), 0, 0}});
  ASSERT_EQ(texts.size(), 2u);  // with the comparison text, on top
  texts.erase(texts.begin());
  EXPECT_EQ(firstFont(ranges, features, rangeOf(texts[0])), lacking);

  // Setting an installed font on the characters makes them that font's.
  HostATETextRangeRef r = rangeOf(texts[0]);
  HostATECharFeaturesRef f = nullptr;
  ASSERT_EQ(features->Initialize(&f), 0);
  ASSERT_EQ(features->SetFont(f, present), 0);
  ASSERT_EQ(ranges->SetLocalCharFeatures(r, f), 0);
  features->Release(f);
  EXPECT_EQ(firstFont(ranges, features, rangeOf(texts[0])), present);
  EXPECT_EQ(svgText(m, again).find("font-family=\"Quillmark"), std::string::npos);
}

// The document's find object: matches only within its search range, replacements move the
// range's end with them and the search on past them, and the replace-all state comes back.
TEST_F(TextFrames, TheFindObjectReplacesWithinItsRangeAndKeepsItsState) {
  const auto* resources = acquire<HostATEDocumentTextResourcesSuite>(host);
  const auto* finds = acquire<HostATEFindSuite>(host);
  ASSERT_TRUE(resources && finds);
  const auto text = [&](ArtRef f) {
    qxhost::text::Story s;
    EXPECT_EQ(qxhost::text::story(m, f, s), 0);
    return s.chars;
  };
  HostATEDocumentTextResourcesRef docText = nullptr;
  ASSERT_EQ(resources->GetCurrent(&docText), 0);
  // Replaces every "\r\r" by "\r" in [0, 11) of the frame's text, the search range set anew
  // after each replacement when `fromStart`; answers the number of replacements.
  const auto replaceAll = [&](ArtRef frame, bool fromStart) {
    HostATEFindRef f = nullptr;
    EXPECT_EQ(resources->GetFind(docText, &f), 0);
    HostBool found = 1;
    HostATETextRangeRef none = nullptr;
    EXPECT_NE(finds->FindMatch(f, &none, &found), 0);  // no search range yet
    EXPECT_EQ(finds->SetSearchChars(f, u"\r\r"), 0);
    EXPECT_EQ(finds->SetReplaceChars(f, u"\r"), 0);
    HostATETextRangeRef r = rangeOf(frame);
    EXPECT_EQ(ranges->SetRange(r, 0, 11), 0);
    EXPECT_EQ(finds->SetSearchRange(f, r), 0);
    int count = 0, end = 11;
    for (;;) {
      HostATETextRangeRef match = nullptr;
      EXPECT_EQ(finds->FindMatch(f, &match, &found), 0);
      if (!found) break;
      EXPECT_EQ(finds->ReplaceMatch(f, match), 0);
      int32_t size = -1;
      EXPECT_EQ(ranges->GetSize(match, &size), 0);
      EXPECT_EQ(size, 1);
      ranges->Release(match);
      ++count;
      --end;
      if (fromStart) {
        EXPECT_EQ(ranges->SetRange(r, 0, end), 0);
        EXPECT_EQ(finds->SetSearchRange(f, r), 0);
      }
    }
    ranges->Release(r);
    finds->Release(f);
    return count;
  };
  // The trailing pair lies beyond the range and stays.
  const ArtRef again = pointText(U"ab\r\r\rcd\r\ref\r\r", 12, {10, 300});
  EXPECT_EQ(replaceAll(again, true), 3);
  EXPECT_EQ(text(again), U"ab\rcd\ref\r\r");
  // Going on past each replacement, the break left of a triple pair is not met again.
  const ArtRef onward = pointText(U"ab\r\r\rcd\r\ref\r\r", 12, {10, 200});
  EXPECT_EQ(replaceAll(onward, false), 2);
  EXPECT_EQ(text(onward), U"ab\r\rcd\ref\r\r");

  // The replace-all state: the position and the range's start, given back as they were.
  HostATEFindRef f = nullptr;
  ASSERT_EQ(resources->GetFind(docText, &f), 0);
  ASSERT_EQ(finds->SetSearchChars(f, u"c"), 0);
  HostATETextRangeRef r = rangeOf(onward);
  ASSERT_EQ(ranges->SetRange(r, 1, 9), 0);
  ASSERT_EQ(finds->SetSearchRange(f, r), 0);
  int32_t position = -1, start = -1;
  ASSERT_EQ(finds->GetPreReplaceAllSettings(f, &position, &start), 0);
  EXPECT_EQ(position, 1);
  EXPECT_EQ(start, 1);
  HostATETextRangeRef match = nullptr;
  HostBool found = 0;
  ASSERT_EQ(finds->FindMatch(f, &match, &found), 0);
  ASSERT_TRUE(found);
  int32_t at = -1;
  EXPECT_EQ(ranges->GetStart(match, &at), 0);
  EXPECT_EQ(at, 4);
  ranges->Release(match);
  ASSERT_EQ(finds->FindMatch(f, &match, &found), 0);
  EXPECT_FALSE(found);
  EXPECT_EQ(match, nullptr);
  ASSERT_EQ(finds->RestorePreReplaceAllSettings(f, position, start), 0);
  ASSERT_EQ(finds->FindMatch(f, &match, &found), 0);
  EXPECT_TRUE(found);
  ranges->Release(match);
  ranges->Release(r);
  finds->Release(f);
  resources->Release(docText);
}

namespace {

// Two layouts set the same glyphs at the same places.
bool sameGlyphs(const std::vector<qxhost::text::PlacedGlyph>& a,
                const std::vector<qxhost::text::PlacedGlyph>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const Matrix &x = a[i].toPage, &y = b[i].toPage;
    if (a[i].glyph != b[i].glyph || a[i].charIndex != b[i].charIndex || a[i].font != b[i].font ||
        x.a != y.a || x.b != y.b || x.c != y.c || x.d != y.d || x.tx != y.tx || x.ty != y.ty)
      return false;
  }
  return true;
}

}  // namespace

// The layout the host keeps for a frame is the one a fresh copy of the frame sets (a new art
// has none kept), after each kind of change: the story edited in place, the story replaced,
// the frame moved, its area reshaped, an undo.
TEST_F(TextFrames, KeptLayoutFollowsEveryChangeOfTheFrame) {
  const ArtRef box = qxtest::rectArt(m, d, {50, 350, 200, 250}, {});
  HostArtHandle area = nullptr;
  ASSERT_EQ(frames->NewInPathText(static_cast<int16_t>(PaintOrder::AboveAll), nullptr, 0, artH(box),
                                  &area),
            0);
  const ArtRef frame = refOf<ArtRef>(area);
  qxhost::text::Story s;
  s.chars = U"words that wrap inside the box";
  s.defaults.font = qxhost::text::fontIndex(kFont);
  s.defaults.size = 12;
  ASSERT_EQ(qxhost::text::setStory(m, frame, s), 0);
  auto freshly = [&] {
    ArtRef copy;
    EXPECT_EQ(m.duplicateArt(frame, PaintOrder::Above, frame, copy), 0);
    std::vector<qxhost::text::PlacedGlyph> g = qxhost::text::layout(m, copy);
    EXPECT_EQ(m.disposeArt(copy), 0);
    return g;
  };
  const auto first = qxhost::text::frameLayout(m, frame);
  EXPECT_EQ(qxhost::text::frameLayout(m, frame), first);  // kept while nothing changes
  ASSERT_FALSE(first->glyphs.empty());
  const auto undoTo = m.snapshot();
  std::vector<qxhost::text::PlacedGlyph> was = first->glyphs;
  auto expectChanged = [&](const char* what) {
    const std::vector<qxhost::text::PlacedGlyph> now = qxhost::text::layout(m, frame);
    EXPECT_FALSE(sameGlyphs(now, was)) << what;
    EXPECT_TRUE(sameGlyphs(now, freshly())) << what;
    was = now;
  };
  // In place, through the range suite (nothing else holds the story).
  HostATETextRangeRef r = nullptr;
  ASSERT_EQ(frames->GetATETextRange(area, &r), 0);
  ASSERT_EQ(ranges->SetRange(r, 0, 0), 0);
  ASSERT_EQ(ranges->InsertAfter(r, u"more ", 5), 0);
  ranges->Release(r);
  expectChanged("in place");
  s.chars = U"another text altogether, longer than the first one was";
  ASSERT_EQ(qxhost::text::setStory(m, frame, s), 0);
  expectChanged("replaced");
  ASSERT_EQ(m.transformArt(frame, {1, 0, 0, 1, 10, -20}, 1, xform::kObjects), 0);
  expectChanged("moved");
  ArtRef path;
  ASSERT_EQ(qxhost::text::framePath(m, frame, path), 0);
  int count = 0;
  ASSERT_EQ(m.segmentCount(path, count), 0);
  std::vector<Segment> segs(static_cast<size_t>(count));
  ASSERT_EQ(m.segments(path, 0, count, segs.data()), 0);
  for (Segment& sg : segs)
    if (sg.p.x > 100) sg.p.x = sg.in.x = sg.out.x = sg.p.x + 60;  // a wider area
  ASSERT_EQ(m.setSegments(path, 0, static_cast<int>(segs.size()), segs.data()), 0);
  expectChanged("reshaped");
  m.restore(*undoTo);
  expectChanged("undone");
  EXPECT_TRUE(sameGlyphs(was, first->glyphs));
}

// The paragraphs a range touches, for every range of a story with an empty paragraph and
// both kinds of break, before and after an edit that adds a paragraph: the first-line indent
// is told exactly when every character of those paragraphs has the same one.
TEST_F(TextFrames, ParagraphFeaturesCoverExactlyTheTouchedParagraphs) {
  const ArtRef frame = pointText(U"ab\rcd\n\refg", 20, {10, 300});
  qxhost::text::Story s;
  ASSERT_EQ(qxhost::text::story(m, frame, s), 0);
  const double byPara[] = {1, 2, 2, 3};
  for (size_t i = 0, p = 0; i < s.chars.size(); ++i) {
    s.features[i].firstLineIndent = byPara[p];
    if (s.chars[i] == U'\r' || s.chars[i] == U'\n') ++p;
  }
  ASSERT_EQ(qxhost::text::setStory(m, frame, s), 0);
  const auto* paras = acquire<HostATEParaFeaturesSuite>(host);
  const auto indentOf = [&](int from, int to) {
    HostATETextRangeRef r = rangeOf(frame);
    EXPECT_EQ(ranges->SetRange(r, from, to), 0);
    HostATEParaFeaturesRef back = nullptr;
    EXPECT_EQ(ranges->GetUniqueParaFeatures(r, &back), 0);
    HostBool assigned = 0;
    double indent = -1;
    EXPECT_EQ(paras->GetFirstLineIndent(back, &assigned, &indent), 0);
    paras->Release(back);
    ranges->Release(r);
    return assigned ? indent : -1;
  };
  // The oracle: each character's paragraph number, and the indents of the numbers touched.
  const auto checkAll = [&] {
    qxhost::text::Story now;
    ASSERT_EQ(qxhost::text::story(m, frame, now), 0);
    const int n = static_cast<int>(now.chars.size());
    std::vector<int> para(static_cast<size_t>(n));
    for (int i = 0, p = 0; i < n; ++i) {
      para[static_cast<size_t>(i)] = p;
      if (now.chars[static_cast<size_t>(i)] == U'\r' || now.chars[static_cast<size_t>(i)] == U'\n')
        ++p;
    }
    for (int from = 0; from < n; ++from)
      for (int to = from + 1; to <= n; ++to) {
        std::set<double> seen;
        for (int i = 0; i < n; ++i)
          if (para[static_cast<size_t>(i)] >= para[static_cast<size_t>(from)] &&
              para[static_cast<size_t>(i)] <= para[static_cast<size_t>(to - 1)])
            seen.insert(now.features[static_cast<size_t>(i)].firstLineIndent);
        const double want = seen.size() == 1 ? *seen.begin() : -1;
        EXPECT_EQ(indentOf(from, to), want) << from << ".." << to << " of " << n;
      }
  };
  checkAll();
  HostATETextRangeRef r = rangeOf(frame);
  ASSERT_EQ(ranges->SetRange(r, 0, 1), 0);
  const char16_t cut = u'\r';
  ASSERT_EQ(ranges->InsertAfter(r, &cut, 1), 0);
  ranges->Release(r);
  ASSERT_EQ(indentOf(0, 1), indentOf(0, 1));  // asked twice: the kept answer
  checkAll();
}

// A character's glyph asked again after an edit is the edited layout's.
TEST_F(TextFrames, SingleGlyphsAskedAgainFollowEdits) {
  const ArtRef frame = pointText(U"ab cd", 20, {10, 300});
  HostATETextRangeRef r = rangeOf(frame);
  const auto single = [&](int32_t s, int32_t e) {
    HostBool one = 0;
    EXPECT_EQ(ranges->SetRange(r, s, e), 0);
    EXPECT_EQ(ranges->MapsToSingleGlyph(r, &one), 0);
    return one != 0;
  };
  EXPECT_TRUE(single(4, 5));
  EXPECT_FALSE(single(3, 5));
  ASSERT_EQ(ranges->SetRange(r, 4, 5), 0);
  const char16_t more[] = {u'e', u'f'};
  ASSERT_EQ(ranges->InsertAfter(r, more, 2), 0);
  EXPECT_TRUE(single(5, 6));
  EXPECT_TRUE(single(6, 7));
  ASSERT_EQ(ranges->SetRange(r, 0, 3), 0);
  ASSERT_EQ(ranges->Remove(r), 0);
  EXPECT_TRUE(single(3, 4));  // "cdef": the last glyph, where "d" stood before
  EXPECT_FALSE(single(2, 4));
  ranges->Release(r);
}

// The paragraph features asked again for the same paragraph follow every change of it: an
// edit in place through the range suite, a story set anew, and another frame's paragraph.
TEST_F(TextFrames, ParagraphFeaturesAskedAgainFollowEdits) {
  const ArtRef frame = pointText(U"one paragraph\rtwo", 20, {10, 300});
  const ArtRef other = pointText(U"one paragraph\rtwo", 20, {10, 200});
  const auto* paras = acquire<HostATEParaFeaturesSuite>(host);
  const auto indentOf = [&](ArtRef a, int from, int to) {
    HostATETextRangeRef r = rangeOf(a);
    EXPECT_EQ(ranges->SetRange(r, from, to), 0);
    HostATEParaFeaturesRef back = nullptr;
    EXPECT_EQ(ranges->GetUniqueParaFeatures(r, &back), 0);
    HostBool assigned = 0;
    double indent = -1;
    EXPECT_EQ(paras->GetFirstLineIndent(back, &assigned, &indent), 0);
    paras->Release(back);
    ranges->Release(r);
    return assigned ? indent : -1;
  };
  EXPECT_EQ(indentOf(frame, 2, 3), 0);
  EXPECT_EQ(indentOf(frame, 2, 3), 0);
  HostATEParaFeaturesRef f = nullptr;
  ASSERT_EQ(paras->Initialize(&f), 0);
  ASSERT_EQ(paras->SetFirstLineIndent(f, 9), 0);
  HostATETextRangeRef r = rangeOf(frame);
  ASSERT_EQ(ranges->SetRange(r, 0, 1), 0);
  ASSERT_EQ(ranges->SetLocalParaFeatures(r, f), 0);
  ranges->Release(r);
  paras->Release(f);
  EXPECT_EQ(indentOf(frame, 2, 3), 9);
  EXPECT_EQ(indentOf(other, 2, 3), 0);  // the same span of another frame
  qxhost::text::Story s;
  ASSERT_EQ(qxhost::text::story(m, frame, s), 0);
  for (size_t i = 0; i < 14; ++i) s.features[i].firstLineIndent = 4;
  ASSERT_EQ(qxhost::text::setStory(m, frame, s), 0);
  EXPECT_EQ(indentOf(frame, 2, 3), 4);
  EXPECT_EQ(indentOf(frame, 15, 16), 0);  // the second paragraph
}
