// Text frames in the headless host for the text operations' tests: point and area text in
// DejaVu Sans, every text-engine table acquired, and the host's own layout of a frame (the
// glyphs' page positions) to compare with.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "CleanupFixture.h"
#include "pathmend/cleanup/ArtSets.h"
#include "pathmend/text/TextOperations.h"
#include "plugin_base/TextEngineImports.h"
#include "qxhost/ColorResources.h"
#include "qxhost/Fonts.h"
#include "qxhost/Text.h"

namespace pathmend {

// The page position of a set glyph's origin, and its character.
struct Origin {
  // Index into the frame's text, so a test can look up the character with textOf(frame)[ch].
  int ch;
  double x, y;
};

class PathmendTextTest : public PathmendCleanupTest {
 protected:
  // The base SetUp runs first because it opens the document and acquires the art suites; the
  // text-engine tables and three more suites follow.
  void SetUp() override {
    PathmendCleanupTest::SetUp();
// Expanded once for each suite in the list, filling that suite's global table by its own name and
// version.
#define QX_ACQUIRE_ENGINE(Suite) \
  gTextEngineSuite<Suite> = acquireNamed(Suite::kName, Suite::kVersion);
    QX_TEXT_ENGINE_SUITES(QX_ACQUIRE_ENGINE)
#undef QX_ACQUIRE_ENGINE
    acquire(sAITransformArt);
    acquire(sAIHardSoft);
    acquire(sAIDocument);
  }
  // Bridges the two views of a frame: suites take the handle, the qxhost calls take this
  // reference.
  qxhost::doc::ArtRef ref(HostArtHandle a) { return qxhost::color::refOf<qxhost::doc::ArtRef>(a); }
  // Sets a fresh story, not an edit of the old one, so a test that wants justification, tab stops
  // or spacing must set them after this call.
  void setText(HostArtHandle frame, const std::u32string& text, double size = 20) {
    qxhost::text::Story s;
    s.chars = text;
    s.defaults.font = qxhost::text::fontIndex("DejaVuSans");
    s.defaults.size = size;
    ASSERT_EQ(qxhost::text::setStory(m, ref(frame), s), 0);
  }
  HostArtHandle pointText(const std::u32string& text, HostRealPoint at, double size = 20) {
    HostArtHandle f = nullptr;
    EXPECT_EQ(qxartkit::sAITextFrame->NewPointText(hostart::kPlaceAboveAll, nullptr, 0, at, &f), 0);
    setText(f, text, size);
    return f;
  }
  HostArtHandle areaText(const std::u32string& text, HostRealRect box, double size = 20) {
    HostArtHandle path = newPath({{box.left, box.bottom},
                                  {box.right, box.bottom},
                                  {box.right, box.top},
                                  {box.left, box.top}},
                                 true);
    HostArtHandle f = nullptr;
    EXPECT_EQ(qxartkit::sAITextFrame->NewInPathText(hostart::kPlaceAboveAll, nullptr, 0, path, &f),
              0);
    EXPECT_EQ(sAIArt->DisposeArt(path), 0);
    setText(f, text, size);
    return f;
  }
  std::u32string textOf(HostArtHandle frame) {
    qxhost::text::Story s;
    EXPECT_EQ(qxhost::text::story(m, ref(frame), s), 0);
    return s.chars;
  }
  // Only the translation of each glyph's matrix is kept, so a glyph turned or mirrored about its
  // own origin compares equal.
  std::vector<Origin> origins(HostArtHandle frame) {
    std::vector<Origin> out;
    for (const qxhost::text::PlacedGlyph& g : qxhost::text::layout(m, ref(frame)))
      out.push_back({g.charIndex, g.toPage.tx, g.toPage.ty});
    return out;
  }
  bool selected(HostArtHandle a) {
    int32_t attr = 0;
    EXPECT_EQ(sAIArt->GetArtUserAttr(a, hostart::kSelected, &attr), 0);
    return attr != 0;
  }
  // The first kSelected is the mask and the second the value, so the other attributes stay as they
  // are.
  void select(HostArtHandle a) {
    ASSERT_EQ(sAIArt->SetArtUserAttr(a, hostart::kSelected, hostart::kSelected), 0);
  }
  bool alive(HostArtHandle a) { return sAIArt->ValidArt(a, 1) != 0; }
  // Positive degrees turn counter-clockwise with y up, and the translation keeps `about` fixed.
  // For 90 degrees about (10, 300), c = 0 and s = 1 give a translation of (310, 290), which takes
  // (10, 300) to (-300 + 310, 10 + 290), itself again.
  void turn(HostArtHandle a, double degrees, HostRealPoint about) {
    const double r = degrees * std::acos(-1.0) / 180, c = std::cos(r), s = std::sin(r);
    const HostRealMatrix mx{
        c, s, -s, c, about.h - c * about.h + s * about.v, about.v - s * about.h - c * about.v};
    ASSERT_EQ(sAITransformArt->TransformArt(a, &mx, 1, 0x41), 0);
  }
  qxhost::doc::Matrix frameMatrix(HostArtHandle a) {
    qxhost::doc::Matrix mx;
    EXPECT_EQ(qxhost::text::frameMatrix(m, ref(a), mx), 0);
    return mx;
  }

  // Bound when the fixture is constructed, before SetUp opens the document, and a reference cannot
  // be rebound later.
  qxhost::doc::Model& m = qxhost::doc::Model::current();
};

}  // namespace pathmend
