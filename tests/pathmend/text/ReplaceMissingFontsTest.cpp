// Replace All Missing Fonts on frames whose stories name fonts the machine lacks (the
// headless host keeps them by name): the fonts each character ends with, read from the
// host's story, against the fonts set by hand.
#include <gtest/gtest.h>

#include <vector>

#include "TextFixture.h"
#include "pathmend/cleanup/DocumentHelpers.h"
#include "pathmend/text/ReplaceMissingFonts.h"

namespace pathmend {
namespace {

class ReplaceMissingFonts : public PathmendTextTest {
 protected:
  void SetUp() override {
    PathmendTextTest::SetUp();
    acquire(sAIFont);
  }
  // A point text whose characters take the fonts given, one a character.
  HostArtHandle textIn(const std::vector<int>& fonts, HostRealPoint at) {
    HostArtHandle f = pointText(std::u32string(fonts.size(), U'x'), at);
    qxhost::text::Story s;
    EXPECT_EQ(qxhost::text::story(m, ref(f), s), 0);
    for (size_t i = 0; i < fonts.size(); ++i) s.features[i].font = fonts[i];
    EXPECT_EQ(qxhost::text::setStory(m, ref(f), s), 0);
    return f;
  }
  std::vector<int> fontsOf(HostArtHandle f) {
    qxhost::text::Story s;
    EXPECT_EQ(qxhost::text::story(m, ref(f), s), 0);
    std::vector<int> out;
    for (const auto& c : s.features) out.push_back(c.font);
    return out;
  }
  HostArtSet setOf(const std::vector<HostArtHandle>& art) {
    HostArtSet set = nullptr;
    EXPECT_EQ(sAIArtSet->NewArtSet(&set), 0);
    for (HostArtHandle a : art) EXPECT_EQ(sAIArtSet->AddArtToArtSet(set, a), 0);
    return set;
  }
  int run(const std::u16string& font, const std::vector<HostArtHandle>& art) {
    HostArtSet set = setOf(art);
    const int n = replaceMissingFonts(font, set);
    sAIArtSet->DisposeArtSet(&set);
    return n;
  }
};

TEST_F(ReplaceMissingFonts, EveryRunInAMissingFontTakesTheReplacement) {
  const int sans = qxhost::text::fontIndex("DejaVuSans");
  const int bold = qxhost::text::fontIndex("DejaVuSans-Bold");
  ASSERT_GE(sans, 0);
  ASSERT_GE(bold, 0);
  const int lost = qxhost::text::missingFont("Quillmark Grotesk");
  const int gone = qxhost::text::missingFont("Tallow Serif");
  // Two frames share one missing font; a third mixes two missing fonts with an installed one.
  HostArtHandle a = textIn({lost, lost}, {10, 100});
  HostArtHandle b = textIn({sans, lost}, {10, 150});
  HostArtHandle c = textIn({gone, sans, lost, gone}, {10, 200});
  HostArtHandle box = newPath({{0, 0}, {5, 0}, {5, 5}}, true);

  // Not installed, so nothing changes.
  EXPECT_EQ(run(u"Quillmark Grotesk", {a, b, c}), 0);
  EXPECT_EQ(run(u"No Such Face", {a, b, c}), 0);
  EXPECT_EQ(fontsOf(c), (std::vector<int>{gone, sans, lost, gone}));
  // No text frames.
  EXPECT_EQ(run(u"DejaVu Sans Bold", {box}), 0);

  EXPECT_EQ(run(u"DejaVu Sans Bold", {a, b}), 1);
  EXPECT_EQ(fontsOf(a), (std::vector<int>{bold, bold}));
  EXPECT_EQ(fontsOf(b), (std::vector<int>{sans, bold}));
  EXPECT_EQ(fontsOf(c), (std::vector<int>{gone, sans, lost, gone}));

  EXPECT_EQ(run(u"DejaVu Sans Bold", {c}), 2);
  EXPECT_EQ(fontsOf(c), (std::vector<int>{bold, sans, bold, bold}));
  // Nothing missing is left.
  EXPECT_EQ(run(u"DejaVu Sans Bold", {a, b, c}), 0);
}

}  // namespace
}  // namespace pathmend
