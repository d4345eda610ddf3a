// The Live Effect Explorer's rows in the headless host, over selected art carrying the
// host's own effects: counts by location and by kind of art, the enabling of Hide and Show,
// and Remove, Hide and Show on the document (read back from the art's instances); the
// highlight as the Vestora tool's annotation draws it, checked by its pixels.
#include <gtest/gtest.h>

#include <cairo.h>

#include <string>
#include <vector>

#include "HostSuiteFixture.h"
#include "OffsetEffectProbe.h"
#include "qxhost/Annotation.h"
#include "qxhost/LiveEffects.h"
#include "qxhost/Views.h"
#include "vestora/explorer/dialog/InstallLiveEffectExplorer.h"
#include "vestora/explorer/dialog/LiveEffectExplorer.h"

namespace vestora {
namespace {

namespace doc = qxhost::doc;
namespace fx = qxhost::fx;

class Explorer : public qxtest::HostSuiteTest {
 protected:
  void SetUp() override {
    gBasicSuite = host.basicSuite();
    ASSERT_EQ(qxtest::acquireOffsetEffectSuiteRows(), 0);
    openDocument("explorer", 400, 400);
  }
  static doc::ArtRef ref(HostArtHandle a) {
    return doc::ArtRef::fromBits(reinterpret_cast<uint64_t>(a));
  }
  struct Effect {
    const char* name;
    int32_t field = -1;  // a paint field's effect, else a post-effect
    bool visible = true;
  };
  HostArtHandle carrying(std::vector<Effect> effects, HostArtHandle inside = nullptr) {
    HostArtHandle art = newSquare(10, 10, 10, inside);
    std::vector<fx::Instance> list;
    for (const Effect& e : effects) {
      fx::Instance i;
      i.name = e.name;
      i.params = doc::Model::current().newDictionary();
      i.field = e.field;
      i.visible = e.visible;
      list.push_back(i);
    }
    EXPECT_EQ(fx::setInstances(ref(art), list), 0);
    sAIArt->SetArtUserAttr(art, hostart::kSelected, hostart::kSelected);
    return art;
  }
  std::vector<std::pair<std::string, bool>> effectsOf(HostArtHandle art) {
    std::vector<std::pair<std::string, bool>> out;
    for (const fx::Instance& i : fx::instances(ref(art))) out.emplace_back(i.name, i.visible);
    return out;
  }
  const ExplorerEffectRow& row(const char* title) {
    for (const ExplorerEffectRow& r : explorer.rows)
      if (r.title == title) return r;
    ADD_FAILURE() << title;
    return explorer.rows.front();
  }
  void choose(std::vector<const char*> titles) {
    for (ExplorerEffectRow& r : explorer.rows) {
      r.selected = false;
      for (const char* t : titles) r.selected |= r.title == t;
    }
  }

  LiveEffectExplorer explorer;
};

TEST_F(Explorer, RowsCountLocationsInstancesAndArt) {
  HostArtHandle a = carrying({{"Adobe Drop Shadow"}, {"Adobe Drop Shadow", -1, false}});
  HostArtHandle group = newArt(hostart::kGroup);
  sAIArt->SetArtUserAttr(group, hostart::kSelected, hostart::kSelected);
  std::vector<fx::Instance> onGroup(1);
  onGroup[0].name = "Adobe Drop Shadow";
  onGroup[0].params = doc::Model::current().newDictionary();
  ASSERT_EQ(fx::setInstances(ref(group), onGroup), 0);
  carrying({{"Adobe Fuzzy Mask"}});
  static_cast<void>(a);
  EXPECT_FALSE(explorer.populate());
  EXPECT_EQ(explorer.objectCount, 2);
  EXPECT_EQ(explorer.groupCount, 1);
  ASSERT_EQ(explorer.rows.size(), 2u);
  EXPECT_EQ(explorer.rows[0].title, "Drop Shadow");  // sorted by title
  const ExplorerEffectRow& shadow = row("Drop Shadow");
  EXPECT_EQ(shadow.postCount, 3);
  EXPECT_EQ(shadow.hiddenCount, 1);
  EXPECT_EQ(shadow.arts.size(), 2u);  // the square once, for its two shadows
  EXPECT_EQ(shadow.objectCount, 1);
  EXPECT_EQ(shadow.groupCount, 1);
  EXPECT_EQ(shadow.locations(), "Post");

  ExplorerEffectRow both;
  both.fillCount = 1;
  both.postCount = 2;
  EXPECT_EQ(both.locations(), "Fill, Post");
}

TEST_F(Explorer, HideAndShowFollowTheChosenRows) {
  HostArtHandle a = carrying({{"Adobe Drop Shadow", -1, false}});
  HostArtHandle b = carrying({{"Adobe Fuzzy Mask"}});
  explorer.populate();
  choose({"Drop Shadow"});  // all hidden
  EXPECT_FALSE(explorer.canHide());
  EXPECT_TRUE(explorer.canShow());
  choose({"Feather"});  // none hidden
  EXPECT_TRUE(explorer.canHide());
  EXPECT_FALSE(explorer.canShow());
  choose({"Drop Shadow", "Feather"});
  EXPECT_TRUE(explorer.canHide());
  EXPECT_TRUE(explorer.canShow());
  choose({});
  EXPECT_FALSE(explorer.anySelected());

  choose({"Feather"});
  explorer.setSelectedVisible(false);
  EXPECT_EQ(effectsOf(b), (std::vector<std::pair<std::string, bool>>{{"Adobe Fuzzy Mask", false}}));
  EXPECT_EQ(row("Feather").hiddenCount, 1);
  choose({"Drop Shadow"});
  explorer.setSelectedVisible(true);
  EXPECT_EQ(effectsOf(a), (std::vector<std::pair<std::string, bool>>{{"Adobe Drop Shadow", true}}));
}

TEST_F(Explorer, RemoveTakesEveryInstanceOfTheKinds) {
  HostArtHandle a = carrying({{"Adobe Drop Shadow"}, {"Adobe Fuzzy Mask"}, {"Adobe Drop Shadow"}});
  HostArtHandle b = carrying({{"Adobe Fuzzy Mask"}});
  explorer.populate();
  choose({"Drop Shadow"});
  explorer.removeSelected();
  EXPECT_TRUE(row("Drop Shadow").removed);
  EXPECT_FALSE(row("Drop Shadow").selected);
  EXPECT_EQ(effectsOf(a), (std::vector<std::pair<std::string, bool>>{{"Adobe Fuzzy Mask", true}}));
  choose({"Feather"});
  explorer.removeSelected();
  EXPECT_TRUE(effectsOf(a).empty());
  EXPECT_TRUE(effectsOf(b).empty());
}

TEST_F(Explorer, HighlightHoldsTheChosenArtsBounds) {
  carrying({{"Adobe Drop Shadow"}});
  explorer.populate();
  choose({"Drop Shadow"});
  int invalidated = 0;
  explorer.invalidateView = [&] { ++invalidated; };
  explorer.highlight(false);
  ASSERT_EQ(explorer.highlightRects.size(), 1u);
  EXPECT_EQ(explorer.highlightRects[0].left, 10);
  EXPECT_EQ(explorer.highlightRects[0].right, 20);
  explorer.clearHighlight();
  EXPECT_TRUE(explorer.highlightRects.empty());
  EXPECT_EQ(invalidated, 2);
}

// A picture of black pixels that one "AI Draw" of the Vestora tool's annotation paints
// into through the host's drawer, as the view's picture would be painted.
class AnnotationPicture {
 public:
  static constexpr int kSize = 600;
  AnnotationPicture()
      : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSize, kSize)),
        cr_(cairo_create(surface_)) {
    cairo_set_source_rgb(cr_, 0, 0, 0);
    cairo_paint(cr_);
  }
  ~AnnotationPicture() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
  }
  HostErr draw(const AnnotateHook& annotate, HostDocumentView view) {
    qxhost::views::View* v = qxhost::views::frontView();
    const HostRealRect all{0, 0, kSize, kSize};
    HostAnnotatorMessage m{};
    m.view = view;
    m.drawer = qxhost::annotation::beginDrawer(*v, cr_);
    m.invalidationRectCount = 1;
    m.invalidationRects = &all;
    const HostErr err = annotate(m);
    qxhost::annotation::endDrawer(m.drawer);
    cairo_surface_flush(surface_);
    return err;
  }
  // The red channel of a pixel (the picture stays grey).
  int at(double x, double y) const {
    const auto* row = cairo_image_surface_get_data(surface_) +
                      static_cast<int>(y) * cairo_image_surface_get_stride(surface_);
    return static_cast<int>((reinterpret_cast<const uint32_t*>(row)[static_cast<int>(x)] >> 16) &
                            0xFF);
  }

 private:
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

// Held with a square chosen: the annotation of the Vestora tool draws the highlight first
// (the tool's own annotation after it), white at half opacity over the square's bounds,
// reaching 4 view pixels past them at an annotation scale of 1 and 8 at 2; nothing for
// another view, nor once released. The oracle is the host's own artwork-to-view mapping.
TEST_F(Explorer, HighlightIsDrawnGrownByTheAnnotationScale) {
  acquire(sAIAnnotatorDrawer);
  acquire(sAIAnnotator);
  acquire(sAIDocumentView);
  acquire(sAIDocumentList);
  OwnedPartContext owned;
  installLiveEffectExplorer(owned.context);
  LiveEffectExplorer& part = *liveEffectExplorer();
  carrying({{"Adobe Drop Shadow"}});
  part.populate();
  ASSERT_EQ(part.rows.size(), 1u);
  part.rows[0].selected = true;
  part.highlight(false);
  ASSERT_EQ(part.highlightRects.size(), 1u);

  qxhost::views::View* v = qxhost::views::frontView();
  ASSERT_NE(v, nullptr);
  const HostDocumentView view = qxhost::views::handle(v);
  // The square spans 10..20 both ways in artwork coordinates.
  const HostRealPoint a = qxhost::views::artworkToView(*v, {10, 20}, false);
  const HostRealPoint b = qxhost::views::artworkToView(*v, {20, 10}, false);
  const double middleX = (a.h + b.h) / 2, middleY = (a.v + b.v) / 2;
  ASSERT_GT(a.h, 20);
  ASSERT_LT(b.v, AnnotationPicture::kSize - 20);

  constexpr int kHalfWhite = 128, kTolerance = 2;  // 255 x 0.5 over black, rounded
  int toolDrew = 0;
  const AnnotateHook annotate = withExplorerHighlight(owned.state.view, [&](HostAnnotatorMessage&) {
    ++toolDrew;
    return HostErr{0};
  });
  for (double scale : {1.0, 2.0}) {
    owned.state.view.imageScaleFactor = scale;
    owned.state.view.currentView = view;
    const double margin = kHighlightMarginPixels * scale;
    AnnotationPicture picture;
    EXPECT_EQ(picture.draw(annotate, view), 0);
    // Two pixels inside and outside each grown edge, across the middle of the square.
    struct Probe {
      double x, y;
      bool lit;
    };
    const Probe probes[] = {{middleX, middleY, true},           {a.h - margin + 2, middleY, true},
                            {a.h - margin - 2, middleY, false}, {b.h + margin - 2, middleY, true},
                            {b.h + margin + 2, middleY, false}, {middleX, a.v - margin + 2, true},
                            {middleX, a.v - margin - 2, false}, {middleX, b.v + margin - 2, true},
                            {middleX, b.v + margin + 2, false}};
    for (const Probe& p : probes)
      if (p.lit)
        EXPECT_NEAR(picture.at(p.x, p.y), kHalfWhite, kTolerance)
            << scale << " " << p.x << "," << p.y;
      else EXPECT_EQ(picture.at(p.x, p.y), 0) << scale << " " << p.x << "," << p.y;
  }
  EXPECT_EQ(toolDrew, 2);

  // Another view than the current one, and a released button: nothing drawn.
  for (bool released : {false, true}) {
    AnnotationPicture picture;
    owned.state.view.currentView = released ? view : nullptr;
    if (released) part.clearHighlight();
    picture.draw(annotate, view);
    EXPECT_EQ(picture.at(middleX, middleY), 0) << released;
  }
  EXPECT_EQ(toolDrew, 4);
}

}  // namespace
}  // namespace vestora
