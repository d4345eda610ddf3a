// Drawings as other programs write them: without the SVG namespace, without a size, with
// text, with pattern fills and with clip paths and masks made of <use>. Each is held
// against librsvg's picture of the same file, and against itself once saved and opened.
#include <algorithm>
#include <string>
#include <vector>

#include "DocFixture.h"
#include "Librsvg.h"
#include "host/PaintRecords.h"
#include "qxhost/ColorResources.h"
#include "qxhost/Fonts.h"
#include "qxhost/Text.h"

// librsvg lays text out with Pango, whose fontconfig caches live until the process ends;
// the leak checker's quick stacks end inside fontconfig, so it is told to pass over
// fontconfig's blocks in this program (the host's own fontconfig objects are checked by
// the other test programs).
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions() {
  return "leak:libfontconfig\n";
}

namespace qxtest {
namespace {

namespace text = qxhost::text;
namespace color = qxhost::color;

const std::string kRoot =
    "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' ";

// Anti-aliasing of edges and glyphs differs between the two renderers; a missing or
// misplaced shape of these drawings costs several times this.
constexpr double kHeldDifference = 0.01;

DocRef openText(Model& m, const std::string& svg, std::vector<std::string>* warnings = nullptr) {
  std::vector<std::string> w;
  std::string error;
  DocRef d = openSvgText(m, svg, "drawing.svg", w, error);
  EXPECT_TRUE(d) << error;
  if (warnings) *warnings = w;
  return d;
}

// Our picture of the drawing at one pixel a unit against librsvg's of the same text; a
// drawing without a size is drawn by librsvg from the artboard's corner.
double againstLibrsvg(Model& m, DocRef d, const std::string& svg, bool sized = true) {
  Pixels ours = renderPixels(m, d, 1);
  EXPECT_GT(ours.width, 0);
  const Rect board = (*m.artboards(d))[0].rect;
  const Point corner{board.left, -board.top};
  Pixels theirs = rsvgPixels(svg, ours.width, ours.height, sized ? nullptr : &corner);
  EXPECT_GT(coverage(theirs), 0.01);  // the drawing shows something to compare
  return meanDifference(ours, theirs);
}

TEST_F(DocTest, DrawingsWithoutTheNamespaceOpenAsSvg) {
  const std::string body =
      " width='100' height='60'><rect x='10' y='10' width='30' height='20' fill='#c03020'/>"
      "<g transform='translate(5 5)'><circle id='c' cx='60' cy='30' r='10'/></g>"
      "<use xlink:href='#c' x='20'/></svg>";
  DocRef with = openText(m, kRoot + body);
  DocRef without = openText(m, "<svg xmlns:xlink='http://www.w3.org/1999/xlink'" + body);
  EXPECT_EQ(dumpTree(m, without), dumpTree(m, with));
  EXPECT_EQ(m.matching(without, {{static_cast<int16_t>(ArtType::Path), 0, 0}}).size(), 3u);
  EXPECT_EQ(renderPixels(m, without, 1).argb, renderPixels(m, with, 1).argb);

  // What is not SVG is refused with the reason, never opened empty.
  struct Refused {
    const char* svg;
    const char* says;
  };
  for (const Refused& r : {
           Refused{"<svg xmlns='http://example.com/drawing' width='10' height='10'/>",
                   "another namespace"},
           Refused{"<drawing width='10' height='10'/>", "root element is not svg"},
       }) {
    std::vector<std::string> w;
    std::string error;
    const size_t before = m.documents().size();
    EXPECT_FALSE(openSvgText(m, r.svg, "other.svg", w, error)) << r.svg;
    EXPECT_NE(error.find(r.says), std::string::npos) << error;
    EXPECT_EQ(m.documents().size(), before);
  }
}

TEST_F(DocTest, ARootWithoutASizeTakesTheDrawingsBounds) {
  // A circle of radius 10 at (30, 40) stroked 4 wide reaches from 18 to 42 and 28 to 52;
  // the rectangle, hidden, does not count.
  const std::string svg = kRoot +
                          "><circle cx='30' cy='40' r='10' fill='#2050c0' stroke='#000' "
                          "stroke-width='4'/><rect x='200' y='200' width='5' height='5' "
                          "display='none'/></svg>";
  DocRef d = openText(m, svg);
  EXPECT_EQ((*m.artboards(d))[0].rect, (Rect{18, -28, 42, -52}));
  EXPECT_LT(againstLibrsvg(m, d, svg, false), kHeldDifference);
  // The saved drawing says the size, and opens to the same page and picture.
  const std::string saved = svgText(m, d);
  EXPECT_EQ(saved.find("width=\"0\""), std::string::npos) << saved;
  DocRef again = reopen(m, d);
  EXPECT_EQ((*m.artboards(again))[0].rect, (*m.artboards(d))[0].rect);
  EXPECT_EQ(renderPixels(m, again, 1).argb, renderPixels(m, d, 1).argb);
  // With nothing to measure, the page is the 300 by 150 browsers give such a drawing.
  EXPECT_EQ((*m.artboards(openText(m, kRoot + "/>")))[0].rect, (Rect{0, 0, 300, -150}));
}

TEST_F(DocTest, ClipPathsAndMasksMadeOfUseResolveTheirTargets) {
  const std::string svg =
      kRoot +
      "width='120' height='80'><defs>"
      "<rect id='r' x='0' y='0' width='30' height='40' transform='translate(5 0)'/>"
      "<clipPath id='c'><use xlink:href='#r' x='20' y='10'/></clipPath>"
      "<rect id='white' width='60' height='30' fill='white'/>"
      "<mask id='m'><use xlink:href='#white' x='60' y='40'/></mask></defs>"
      "<circle cx='40' cy='30' r='30' fill='#c03020' clip-path='url(#c)'/>"
      "<rect x='50' y='10' width='60' height='60' fill='#2050c0' mask='url(#m)'/></svg>";
  std::vector<std::string> warnings;
  DocRef d = openText(m, svg, &warnings);
  for (const std::string& w : warnings) EXPECT_EQ(w.find("use"), std::string::npos) << w;
  // The clip path is the rectangle moved by its own transform and the use's x and y: 25
  // to 55 across, 10 to 50 down.
  std::vector<ArtRef> clips = m.matching(d, {{-1, attr::kClipMask, attr::kClipMask}});
  ASSERT_EQ(clips.size(), 1u);
  Rect r;
  m.artBounds(clips[0], 0, r);
  EXPECT_EQ(r, (Rect{25, -10, 55, -50}));
  EXPECT_LT(againstLibrsvg(m, d, svg), kHeldDifference);
  // What we save shows the same to a viewer, and to us once opened again.
  const std::string saved = svgText(m, d);
  EXPECT_LT(meanDifference(renderPixels(m, d, 1), rsvgPixels(saved, 120, 80)), kHeldDifference);
  EXPECT_EQ(renderPixels(m, reopen(m, d), 1).argb, renderPixels(m, d, 1).argb);
}

// Patterns belong to the process's model: these tests open into it.
class PatternTest : public ::testing::Test {
 protected:
  Model& m = Model::current();
  void SetUp() override { m.clear(); }
  void TearDown() override { m.clear(); }
};

TEST_F(PatternTest, PatternFillsBecomeTheHostsPatterns) {
  const std::string dots = "<circle cx='5' cy='5' r='3' fill='#c03020'/>";
  struct Case {
    const char* what;
    std::string defs;
  };
  const Case cases[] = {
      {"user space tile", "<pattern id='p' width='10' height='10' patternUnits='userSpaceOnUse'>" +
                              dots +
                              "<rect x='6' y='6' width='4' height='4' fill='#2050c0'/></pattern>"},
      {"box units, turned",
       "<pattern id='p' width='0.25' height='0.2' patternTransform='rotate(30)'>" + dots +
           "</pattern>"},
      {"box content units",
       "<pattern id='p' width='0.5' height='0.5' patternContentUnits='objectBoundingBox'>"
       "<rect width='0.25' height='0.25' fill='#30a040'/></pattern>"},
      {"viewBox, attributes through href",
       "<pattern id='base' viewBox='0 0 20 20' width='16' height='16' "
       "patternUnits='userSpaceOnUse'><circle cx='10' cy='10' r='8' fill='#30a040'/>"
       "</pattern><pattern id='p' xlink:href='#base' patternTransform='translate(3 2)'/>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string svg = kRoot + "width='120' height='90'><defs>" + c.defs +
                            "</defs><rect x='10' y='10' width='80' height='60' fill='url(#p)' "
                            "stroke='#000'/></svg>";
    std::vector<std::string> warnings;
    DocRef d = openText(m, svg, &warnings);
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    std::vector<ArtRef> paths = m.matching(d, {{static_cast<int16_t>(ArtType::Path), 0, 0}});
    ASSERT_EQ(paths.size(), 1u);
    Style s;
    m.style(paths[0], s);
    EXPECT_EQ(s.fill.hostKind, colorkind::kPattern);
    EXPECT_LT(againstLibrsvg(m, d, svg), kHeldDifference);
    // Saved, the pattern shows in viewers, and opens again as the one pattern it was.
    const std::string saved = svgText(m, d);
    EXPECT_LT(againstLibrsvg(m, d, saved), kHeldDifference);
    DocRef again = reopen(m, d);
    EXPECT_EQ(dumpTree(m, again), dumpTree(m, d));
    EXPECT_EQ(renderPixels(m, again, 1).argb, renderPixels(m, d, 1).argb);
    color::Resources& res = color::Resources::current();
    EXPECT_EQ(res.patterns(again).size(), res.patterns(d).size());
    m.closeDocument(again);
    m.closeDocument(d);
  }
}

TEST_F(PatternTest, TextIsReadAsPointText) {
  const std::string svg =
      kRoot +
      "width='200' height='120'>"
      "<text id='title' x='100' y='40' font-family='DejaVu Sans' font-size='20' "
      "fill='#2050c0' text-anchor='middle'>Hi <tspan font-weight='bold' fill='#c03020'>"
      "there</tspan></text>"
      "<text id='lines' x='10' y='80' style='font-family:DejaVu Serif;font-size:16px;"
      "font-style:italic'><tspan>line one</tspan><tspan x='10' dy='20'>line two</tspan>"
      "</text>"
      "<text id='shifted' x='120' y='80' font-family='DejaVu Sans' font-size='14' "
      "dx='0 4 4' dy='0 3 -6'>abcd</text></svg>";
  DocRef d = openText(m, svg);
  std::vector<ArtRef> frames = m.matching(d, {{static_cast<int16_t>(ArtType::TextFrame), 0, 0}});
  ASSERT_EQ(frames.size(), 4u);
  auto frameNamed = [&](const std::string& name) {
    for (ArtRef f : frames) {
      std::string n;
      m.artName(f, n);
      if (n == name) return f;
    }
    return ArtRef{};
  };
  ArtRef title = frameNamed("title");
  ASSERT_TRUE(title);
  text::Story story;
  ASSERT_EQ(text::story(m, title, story), 0);
  EXPECT_EQ(story.chars, U"Hi there");
  EXPECT_EQ(story.para.justification, 2);  // centred on x
  const auto& fonts = text::fonts();
  EXPECT_EQ(fonts[story.features[0].font].postScriptName, "DejaVuSans");
  EXPECT_EQ(fonts[story.features[3].font].postScriptName, "DejaVuSans-Bold");
  EXPECT_EQ(story.features[0].size, 20);
  EXPECT_EQ(story.features[0].fill.color, (Rgb{0x20 / 255.0, 0x50 / 255.0, 0xc0 / 255.0}));
  EXPECT_EQ(story.features[3].fill.color, (Rgb{0xc0 / 255.0, 0x30 / 255.0, 0x20 / 255.0}));
  Matrix mx;
  text::frameMatrix(m, title, mx);
  EXPECT_EQ(mx, (Matrix{1, 0, 0, 1, 100, -40}));
  // The second text is two runs, the second one 20 lower, both from x = 10.
  // Within a run, a dx widens the character before it (in thousandths of the size) and a
  // dy moves the baseline of the rest of the run.
  ArtRef shifted = frameNamed("shifted");
  ASSERT_TRUE(shifted);
  text::story(m, shifted, story);
  std::vector<int32_t> tracking;
  std::vector<double> shift;
  for (const text::CharFeatures& f : story.features) {
    tracking.push_back(f.tracking);
    shift.push_back(f.baselineShift);
  }
  EXPECT_EQ(tracking, (std::vector<int32_t>{286, 286, 0, 0}));  // 4 / 14 of an em
  EXPECT_EQ(shift, (std::vector<double>{0, -3, 3, 3}));
  std::vector<Matrix> lines;
  for (ArtRef f : frames)
    if (f != title && f != shifted) {
      text::frameMatrix(m, f, mx);
      lines.push_back(mx);
      text::story(m, f, story);
      EXPECT_EQ(fonts[story.features[0].font].postScriptName, "DejaVuSerif-Italic");
    }
  std::sort(lines.begin(), lines.end(), [](auto& a, auto& b) { return a.ty > b.ty; });
  EXPECT_EQ(lines, (std::vector<Matrix>{{1, 0, 0, 1, 10, -80}, {1, 0, 0, 1, 10, -100}}));

  EXPECT_LT(againstLibrsvg(m, d, svg), kHeldDifference);
  DocRef again = reopen(m, d);
  EXPECT_EQ(dumpTree(m, again), dumpTree(m, d));
  EXPECT_EQ(renderPixels(m, again, 1).argb, renderPixels(m, d, 1).argb);
  // The products' text operations take it: outlines, one compound path a glyph with ink.
  ArtRef outlines;
  ASSERT_EQ(text::createOutline(m, title, outlines), 0);
  EXPECT_EQ(m.children(outlines).size(), 7u);  // "Hi there" without its space
}

}  // namespace
}  // namespace qxtest
