// Unoutline Text over the machine's faces, sizes and turns: a line set by the host's text
// engine, outlined by the host and the frame removed, is turned back into text by Unoutline
// Text. Each glyph the engine set must come back as its own characters, in its font, at its
// place and turn (read from the host's layout of the text made), and nothing else may be
// made: a glyph that cannot be told stays an outline. Combined, the line is one text again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "AppDataFixture.h"
#include "UnoutlineSuites.h"
#include "pathmend/cleanup/DocumentHelpers.h"
#include "pathmend/unoutline/FontDataBuild.h"
#include "pathmend/unoutline/GlyphMatching.h"
#include "pathmend/unoutline/GlyphAssembly.h"
#include "pathmend/unoutline/UnoutlineText.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/TextEngineImports.h"
#include "products/shared/artkit/Outlines.h"
#include "qxhost/ColorResources.h"
#include "qxhost/Fonts.h"
#include "qxhost/Text.h"

namespace pathmend {
extern const HostTransformArtSuite* sAITransformArt;
namespace {

namespace text = qxhost::text;

// One inked glyph as the engine set it: the characters it shows, its font and its matrix
// to the page.
struct SetGlyph {
  std::u32string chars;
  int font = -1;
  double size = 0;
  qxhost::doc::Matrix toPage;
};

std::string utf8(const std::u32string& s) {
  std::string out;
  for (char32_t c : s) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      std::ostringstream hex;
      hex << "<U+" << std::hex << std::uppercase << static_cast<uint32_t>(c) << ">";
      out.append(hex.str());
    }
  }
  return out;
}

// The inked glyphs a frame sets, each with the characters of its cluster (a ligature shows
// all of its characters).
std::vector<SetGlyph> setGlyphs(qxhost::doc::ArtRef frame) {
  auto& m = qxhost::doc::Model::current();
  text::Story story;
  if (text::story(m, frame, story) != 0) return {};
  const std::vector<text::PlacedGlyph> placed = text::layout(m, frame);
  std::vector<SetGlyph> out;
  for (size_t i = 0; i < placed.size(); ++i) {
    const size_t from = static_cast<size_t>(placed[i].charIndex);
    size_t to = story.chars.size();
    for (const text::PlacedGlyph& p : placed)
      if (static_cast<size_t>(p.charIndex) > from)
        to = std::min(to, static_cast<size_t>(p.charIndex));
    std::u32string chars = story.chars.substr(from, to - from);
    while (!chars.empty() && (chars.back() == U' ' || chars.back() == U'\n')) chars.pop_back();
    if (chars.empty()) continue;
    out.push_back({chars, placed[i].font, placed[i].size, placed[i].toPage});
  }
  return out;
}

class UnoutlineFaces : public UnoutlineSuitesTest {
 protected:
  static constexpr const char* kFaces[] = {"DejaVuSans", "DejaVuSerif", "NimbusRoman-Regular",
                                           "NotoSans-Regular"};

  void SetUp() override {
    AppDataTest::SetUp();
    openDocument("faces", 4000, 4000);
    acquireUnoutlineSuites();
    UnoutlineSet set;
    for (const char* face : kFaces) {
      ASSERT_GE(text::fontIndex(face), 0) << face;
      set.fonts.push_back({face, 0});
    }
    sets = {set};
    bool complete = false;
    buildFontData(hostFontBuild(), store, sets, 0, complete);
    ASSERT_EQ(store.fontGlyphTables.size(), std::size(kFaces));
    state.store = &store;
    state.sets = &sets;
    state.boxOutlineFor = [this](HostFontKey f, uint16_t glyph, uint16_t ch) {
      return boxOutlineFor(store, f, glyph, ch,
                           [](HostFontKey k, uint16_t g, uint16_t c, GlyphOutline& o) {
                             return makeGlyphOutline(hostFontBuild(), k, g, c, o);
                           });
    };
  }
  void TearDown() override {
    sAIFont = nullptr;
    sAITransformArt = nullptr;
    AppDataTest::TearDown();
  }

  // A point text of `chars` in the face at the size, turned about its anchor; its glyphs as
  // set, then its outlines in place of it (one compound path a glyph).
  std::vector<HostArtHandle> outlineLine(const std::u32string& chars, const char* face, double size,
                                         double turn, HostRealPoint at,
                                         std::vector<SetGlyph>& glyphs) {
    auto& m = qxhost::doc::Model::current();
    HostArtHandle frame = nullptr;
    EXPECT_EQ(qxartkit::sAITextFrame->NewPointText(hostart::kPlaceAboveAll, nullptr, 0, at, &frame),
              0);
    const auto ref = qxhost::color::refOf<qxhost::doc::ArtRef>(frame);
    text::Story story;
    story.chars = chars;
    story.defaults.font = text::fontIndex(face);
    story.defaults.size = size;
    story.features.assign(chars.size(), story.defaults);
    EXPECT_EQ(text::setStory(m, ref, story), 0);
    if (turn != 0) {
      const double c = std::cos(turn), s = std::sin(turn);
      const HostRealMatrix t{c, s, -s, c, at.h - c * at.h + s * at.v, at.v - s * at.h - c * at.v};
      EXPECT_EQ(sAITransformArt->TransformArt(frame, &t, 1.0, 0x41), 0);
    }
    glyphs = setGlyphs(ref);
    HostArtHandle group = nullptr;
    EXPECT_EQ(qxartkit::sAITextFrame->CreateOutline(frame, &group), 0);
    EXPECT_EQ(sAIArt->DisposeArt(frame), 0);
    std::vector<HostArtHandle> arts;
    for (HostArtHandle child = nullptr; sAIArt->GetArtFirstChild(group, &child) == 0 && child;
         child = nullptr) {
      EXPECT_EQ(sAIArt->ReorderArt(child, hostart::kPlaceAbove, group), 0);
      arts.push_back(child);
    }
    sAIArt->DisposeArt(group);
    return arts;
  }

  // The texts of the last run still in the document, each once.
  std::vector<HostArtHandle> madeTexts() const {
    std::vector<HostArtHandle> texts;
    for (const PlacedGlyph& g : state.placed)
      if (g.text != nullptr && sAIArt->ValidArt(g.text, 1) &&
          std::find(texts.begin(), texts.end(), g.text) == texts.end())
        texts.push_back(g.text);
    return texts;
  }

  // Where the n-th line starts: a grid over the page (each line is gone before the next).
  static HostRealPoint placeOf(int n) {
    return {200.0 + 900 * (n % 4), 3800.0 - 40 * ((n / 4) % 90)};
  }
  // The run's texts and what it left, gone, and the run's lists emptied as the command does.
  void clearRun(const std::vector<HostArtHandle>& texts, const std::vector<HostArtHandle>& arts) {
    for (HostArtHandle t : texts) sAIArt->DisposeArt(t);
    for (HostArtHandle a : arts)
      if (sAIArt->ValidArt(a, 1)) sAIArt->DisposeArt(a);
    state.convertedSourceArts.clear();
    state.glyphTemplates.clear();
    state.convertedTexts.clear();
    state.templateIndex = GlyphTemplateIndex{};
  }

  std::vector<UnoutlineSet> sets;
  FontDataStore store;
  UnoutlineState state;
};

struct LineCase {
  const char* face;
  double size;
  double turnDegrees;
  std::u32string chars;
};

std::vector<LineCase> lineCases() {
  const std::vector<std::u32string> lines = {U"here", U".,:;!?'\"-", U"Unoutline, fi: 3!",
                                             U"Jackdaws love my big sphinx of quartz 0123456789"};
  std::vector<LineCase> cases;
  for (const char* face : {"DejaVuSans", "DejaVuSerif", "NimbusRoman-Regular", "NotoSans-Regular"})
    for (double size : {6.0, 9.0, 12.0, 24.0, 31.0, 36.0, 72.0})
      for (double turn : {0.0, 30.0, 180.0})
        for (const std::u32string& chars : lines) cases.push_back({face, size, turn, chars});
  return cases;
}

std::string describe(const LineCase& c) {
  std::ostringstream s;
  s << c.face << " " << c.size << " pt, turned " << c.turnDegrees << "°, \"" << utf8(c.chars)
    << "\"";
  return s.str();
}

// Every glyph comes back as the characters it showed, in its font, size and place, one text
// a glyph, and no text shows anything the line did not.
TEST_F(UnoutlineFaces, EveryGlyphComesBackAsItsCharactersInPlace) {
  int failures = 0, line = 0;
  for (const LineCase& c : lineCases()) {
    SCOPED_TRACE(describe(c));
    const HostRealPoint at = placeOf(line++);
    std::vector<SetGlyph> source;
    std::vector<HostArtHandle> arts =
        outlineLine(c.chars, c.face, c.size, c.turnDegrees * std::numbers::pi / 180, at, source);
    ASSERT_EQ(arts.size(), source.size());
    UnoutlineHooks hooks;
    unoutlineArt(state, arts, false, true, 0, hooks);
    const std::vector<HostArtHandle> texts = madeTexts();
    std::vector<SetGlyph> back;
    for (HostArtHandle t : texts) {
      const std::vector<SetGlyph> g = setGlyphs(qxhost::color::refOf<qxhost::doc::ArtRef>(t));
      back.insert(back.end(), g.begin(), g.end());
    }
    bool ok = texts.size() == source.size() && back.size() == source.size();
    std::string found;
    for (const SetGlyph& b : back) found.append(utf8(b.chars)).append(" ");
    EXPECT_EQ(texts.size(), source.size()) << found;
    for (const SetGlyph& s : source) {
      const auto same = std::find_if(back.begin(), back.end(), [&](const SetGlyph& b) {
        return std::hypot(b.toPage.tx - s.toPage.tx, b.toPage.ty - s.toPage.ty) < 0.02;
      });
      if (same == back.end()) {
        ok = false;
        ADD_FAILURE() << "\"" << utf8(s.chars) << "\" not back in place; made: " << found;
        continue;
      }
      const bool right = same->chars == s.chars && same->font == s.font &&
                         std::fabs(same->size - s.size) < 1e-9 &&
                         std::fabs(same->toPage.a - s.toPage.a) < 1e-3 &&
                         std::fabs(same->toPage.b - s.toPage.b) < 1e-3 &&
                         std::fabs(same->toPage.c - s.toPage.c) < 1e-3 &&
                         std::fabs(same->toPage.d - s.toPage.d) < 1e-3;
      if (!right) ok = false;
      EXPECT_TRUE(right) << "\"" << utf8(s.chars) << "\" came back as \"" << utf8(same->chars)
                         << "\" font " << same->font << " (" << s.font << ") size " << same->size
                         << " matrix " << same->toPage.a << " " << same->toPage.b << " "
                         << same->toPage.c << " " << same->toPage.d;
    }
    clearRun(texts, arts);
    if (!ok && ++failures > 40) FAIL() << "more than 40 lines fail";
  }
}

// Combined, each line is one text again, reading as it was set.
TEST_F(UnoutlineFaces, CombinedEachLineIsOneTextAgain) {
  int line = 0;
  for (const LineCase& c : lineCases()) {
    SCOPED_TRACE(describe(c));
    const HostRealPoint at = placeOf(line++);
    std::vector<SetGlyph> source;
    std::vector<HostArtHandle> arts =
        outlineLine(c.chars, c.face, c.size, c.turnDegrees * std::numbers::pi / 180, at, source);
    UnoutlineHooks hooks;
    hooks.combine = [](std::vector<PlacedGlyph>& placed) { assembleGlyphs(placed); };
    unoutlineArt(state, arts, true, true, 0, hooks);
    const std::vector<HostArtHandle> texts = madeTexts();
    std::string found;
    for (HostArtHandle t : texts) {
      text::Story s;
      text::story(qxhost::doc::Model::current(), qxhost::color::refOf<qxhost::doc::ArtRef>(t), s);
      found.append("[").append(utf8(s.chars)).append("] ");
    }
    std::string expected = "[";
    expected.append(utf8(c.chars)).append("] ");
    EXPECT_EQ(found, expected);
    clearRun(texts, arts);
  }
}

}  // namespace
}  // namespace pathmend

namespace pathmend {
namespace {

// An outline edited past the tolerance stays an outline at every size, small ones included
// (where the tolerance is a larger part of the glyph): no other glyph is made of it, and the
// letters beside it still come back.
TEST_F(UnoutlineFaces, AnEditedOutlineStaysAnOutline) {
  int line = 0;
  for (const char* face : {"DejaVuSans", "DejaVuSerif"})
    for (double size : {6.0, 9.0, 36.0, 72.0})
      for (double moved : {0.04, 0.08}) {
        std::ostringstream what;
        what << face << " " << size << " pt, an anchor of \"r\" moved by " << moved;
        SCOPED_TRACE(what.str());
        std::vector<SetGlyph> source;
        std::vector<HostArtHandle> arts =
            outlineLine(U"here", face, size, 0, placeOf(line++), source);
        ASSERT_EQ(arts.size(), 4u);
        // The first anchor of the "r"'s first contour, moved up.
        HostArtHandle contour = nullptr;
        ASSERT_EQ(sAIArt->GetArtFirstChild(arts[2], &contour), 0);
        HostPathSegment s{};
        ASSERT_EQ(sAIPath->GetPathSegments(contour, 0, 1, &s), 0);
        for (HostRealPoint* p : {&s.p, &s.in, &s.out}) p->v += moved;
        ASSERT_EQ(sAIPath->SetPathSegments(contour, 0, 1, &s), 0);
        UnoutlineHooks hooks;
        unoutlineArt(state, arts, false, true, 0, hooks);
        const std::vector<HostArtHandle> texts = madeTexts();
        std::u32string made;
        for (HostArtHandle t : texts)
          for (const SetGlyph& g : setGlyphs(qxhost::color::refOf<qxhost::doc::ArtRef>(t)))
            made += g.chars;
        std::sort(made.begin(), made.end());
        if (moved < 0.05) {
          EXPECT_EQ(utf8(made), "eehr");
          EXPECT_FALSE(sAIArt->ValidArt(arts[2], 1));
        } else {
          EXPECT_EQ(utf8(made), "eeh");
          EXPECT_TRUE(sAIArt->ValidArt(arts[2], 1));
        }
        clearRun(texts, arts);
      }
}

}  // namespace
}  // namespace pathmend
