// Isolated art (opacity, blending, masks, clipping, groups of these) is painted in a group
// as large as its ink. The picture must be the one painted through groups of the whole
// view, byte for byte, over art whose ink reaches past its path: miters, caps, text, blurs.
#include <gtest/gtest.h>

#include <string>
#include <functional>
#include <vector>

#include "qxhost/Document.h"

namespace {

using namespace qxhost::doc;

struct Case {
  const char* what;
  const char* body;  // SVG content on a 120 x 120 page with a grey band under it
};

const Case kCases[] = {
    {"a long miter at half opacity",
     "<g opacity='0.5'><path d='M10 60 L70 62 L10 64' stroke='#0000ff' stroke-width='8' "
     "stroke-miterlimit='30' fill='none'/></g>"},
    {"square caps multiplied",
     "<path d='M20 20 L100 20' stroke='#00aa00' stroke-width='16' stroke-linecap='square' "
     "style='mix-blend-mode:multiply'/>"},
    {"round caps and joins screened, reaching past the page",
     "<path d='M-5 100 L60 90 L125 100' stroke='#ff0000' stroke-width='20' "
     "stroke-linecap='round' stroke-linejoin='round' fill='none' style='mix-blend-mode:screen'/>"},
    {"text at part opacity", "<text x='8' y='70' font-size='44' opacity='0.6'>Ag</text>"},
    {"stroked text difference",
     "<text x='8' y='70' font-size='44' fill='#ffcc00' stroke='#000080' stroke-width='3' "
     "style='mix-blend-mode:difference'>W</text>"},
    {"a luminance mask",
     "<defs><mask id='m'><rect x='0' y='0' width='70' height='120' fill='#ffffff'/>"
     "<circle cx='90' cy='60' r='20' fill='#808080'/></mask></defs>"
     "<rect x='10' y='10' width='100' height='100' fill='#aa00aa' mask='url(#m)'/>"},
    {"a clipping group",
     "<defs><clipPath id='c'><circle cx='60' cy='60' r='30'/></clipPath></defs>"
     "<g clip-path='url(#c)'><rect x='0' y='0' width='120' height='120' fill='#00aaaa'/>"
     "<path d='M0 0 L120 120' stroke='#000000' stroke-width='9'/></g>"},
    {"isolated groups nested, blends inside",
     "<g opacity='0.7'><rect x='30' y='30' width='50' height='50' fill='#3366ff'/>"
     "<g style='mix-blend-mode:hard-light' opacity='0.8'><path d='M20 90 L60 20 L100 90' "
     "stroke='#ff6600' stroke-width='12' stroke-miterlimit='10' fill='none'/></g></g>"},
    {"a blur",
     "<defs><filter id='f'><feGaussianBlur stdDeviation='6'/></filter></defs>"
     "<rect x='40' y='40' width='30' height='30' fill='#ff0000' opacity='0.9' "
     "filter='url(#f)'/>"},
    {"a knockout group",
     "<g id='knockout'><rect x='10' y='10' width='60' height='60' fill='#ffff00'/>"
     "<rect x='30' y='30' width='60' height='60' fill='#00ffff' opacity='0.5'/></g>"},
    {"a knockout group inside a blended one",
     "<g style='mix-blend-mode:multiply' opacity='0.9'><g id='knockout'><rect x='10' y='10' "
     "width='60' height='60' fill='#ffff00'/><rect x='30' y='30' width='60' height='60' "
     "fill='#00ffff' opacity='0.5'/></g></g>"},
    {"nothing painted but isolated",
     "<g opacity='0.5'><rect x='10' y='10' width='20' height='20' fill='none'/></g>"},
};

Pixels paint(const std::string& body, bool wholeView, double scale) {
  Model& m = Model::current();
  m.clear();
  const std::string svg =
      "<svg xmlns='http://www.w3.org/2000/svg' width='120' height='120'>"
      "<rect x='0' y='50' width='120' height='30' fill='#999999'/>" +
      body + "</svg>";
  std::vector<std::string> warnings;
  std::string error;
  const DocRef d = openSvgText(m, svg, "isolated", warnings, error);
  EXPECT_TRUE(d) << error;
  // The group named knockout is made one (the drawing cannot say so).
  m.forEachArt(d, [&](ArtRef a, int) {
    std::string name;
    if (m.artName(a, name) == 0 && name == "knockout") {
      Style st;
      EXPECT_EQ(m.style(a, st), 0);
      st.knockout = true;
      EXPECT_EQ(m.setStyle(a, st), 0);
    }
  });
  setWholeViewGroups(wholeView);
  Pixels p = renderPixels(m, d, scale);
  setWholeViewGroups(false);
  return p;
}

TEST(IsolatedPaint, InkSizedGroupsPaintTheWholeViewsPicture) {
  for (const Case& c : kCases) {
    for (double scale : {1.0, 2.5}) {
      const Pixels whole = paint(c.body, true, scale), ink = paint(c.body, false, scale);
      ASSERT_GT(whole.argb.size(), 0u) << c.what;
      EXPECT_EQ(whole.width, ink.width) << c.what;
      EXPECT_EQ(whole.height, ink.height) << c.what;
      size_t differ = 0;
      for (size_t i = 0; i < whole.argb.size() && i < ink.argb.size(); ++i)
        differ += whole.argb[i] != ink.argb[i];
      EXPECT_EQ(differ, 0u) << c.what << " at " << scale;
      // The art is in the picture: it differs from the band and page alone.
      const Pixels bare = paint("", true, scale);
      if (std::string(c.what) != "nothing painted but isolated")
        EXPECT_NE(whole.argb, bare.argb) << c.what << " painted nothing";
    }
  }
  Model::current().clear();
}

}  // namespace
