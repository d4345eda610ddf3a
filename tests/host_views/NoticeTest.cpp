// The notifiers a module hears when the document changes: which ones, in what order, and
// the change stamp the selection and properties notices share.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ChangeProbe.h"
#include "host/CanvasSuites.h"
#include "qxhost/Annotation.h"
#include "qxhost/Document.h"
#include "qxhost/DocumentCommands.h"
#include "qxhost/Scenario.h"
#include "qxhost/Host.h"
#include "qxhost/Undo.h"
#include "qxhost/Views.h"

namespace qxtest {
namespace {

using namespace qxhost::doc;
namespace undo = qxhost::undo;

// Records the notices a probe module receives while the document is edited, then checks their
// order, their data pointers and the rectangles passed to annotators. Edits run inside an undo
// context through inContext, and the notices are examined once it has closed. The probe reaches
// the tests through two callbacks: heard fills gHeard, and target supplies the art to select. Both
// use globals, so SetUp empties the record again after building the document, leaving only what
// the test itself causes.
struct Heard {
  std::string type;
  const void* data;
  std::vector<HostRealRect> rects;  // of a draw
};
std::vector<Heard> gHeard;
HostArtHandle gTarget = nullptr;

void heard(const char* type, const void* data) {
  if (std::string(type) == kHostAnnotationInvalidate) return;  // these tests follow the draws
  Heard h{type, data, {}};
  if (h.type == kHostAnnotationDraw) {
    auto* m = static_cast<const HostAnnotatorMessage*>(data);
    // The rectangles are copied while the message is being handled, and data is switched from the
    // message to its view, so that nothing recorded points into the message afterwards.
    h.rects.assign(m->invalidationRects, m->invalidationRects + m->invalidationRectCount);
    h.data = m->view;
  }
  gHeard.push_back(std::move(h));
}
HostArtHandle target() { return gTarget; }
constexpr ChangeProbeSuite kProbe = {&heard, &target};

class Notices : public ::testing::Test {
 protected:
  void SetUp() override {
    Model::current().clear();
    undo::reset();
    qxhost::annotation::reset();
    qxhost::views::reset();
    gHeard.clear();
    host.addSuite(kChangeProbeSuite, kChangeProbeSuiteVersion, &kProbe, 2);
    module = host.load(std::string(QX_VIEWS_PROBE_DIR) + "/ChangeProbe.aip");
    ASSERT_NE(module, nullptr);
    ASSERT_EQ(host.startAll(), 0);
    doc = Model::current().newDocument("notices", {0, 100, 100, 0});
    Model& m = Model::current();
    ASSERT_EQ(m.newArtIn(doc, ArtType::Path, PaintOrder::AboveAll, {}, art), 0);
    Segment s[2] = {};
    s[1].p = s[1].in = s[1].out = {10, 10};
    ASSERT_EQ(m.setSegmentCount(art, 2), 0);
    ASSERT_EQ(m.setSegments(art, 0, 2, s), 0);
    // The handle a module sees is the art reference's bits widened to a pointer; it must be set
    // before the probe is told to select.
    gTarget = reinterpret_cast<HostArtHandle>(static_cast<uintptr_t>(art.bits()));
    gHeard.clear();
  }
  void TearDown() override {
    host.shutdownAll();
    undo::reset();
    Model::current().clear();
  }
  std::vector<std::string> types() const {
    std::vector<std::string> out;
    for (const auto& h : gHeard) out.push_back(h.type);
    return out;
  }
  template <class F>
  void inContext(F change) {
    // Clearing here limits the record to this one change. An ASSERT that fails inside the change
    // returns from the lambda only, so endContext still runs and the context is not left open.
    gHeard.clear();
    undo::beginContext();
    change(Model::current());
    undo::endContext();
  }

  qxhost::Host host;
  qxhost::Module* module = nullptr;
  DocRef doc;
  ArtRef art;
};

const std::string kSel = kSelectionNotice;
const std::string kProps = kPropertiesNotice;
const std::string kDoc = kDocumentNotice;

TEST_F(Notices, TheSenderHearsItsOwnSelectionAtOnceWithOneStampForBoth) {
  ASSERT_EQ(host.send(*module, kChangeProbeCaller, kChangeProbeSelect), 0);
  ASSERT_EQ(types(), (std::vector<std::string>{kSel, kProps, kDoc}));
  ASSERT_NE(gHeard[0].data, nullptr);
  EXPECT_EQ(gHeard[1].data, gHeard[0].data);  // the properties notice shares the stamp
  const void* selectionStamp = gHeard[0].data;

  // Move, restyle: properties only, each with a new stamp.
  inContext([&](Model& m) {
    Segment s{};
    s.p = s.in = s.out = {5, 5};
    ASSERT_EQ(m.setSegments(art, 0, 1, &s), 0);
  });
  // The art stays selected and only its shape changed, so no selection notice is expected.
  ASSERT_EQ(types(), (std::vector<std::string>{kProps, kDoc}));
  const void* moveStamp = gHeard[0].data;
  EXPECT_NE(moveStamp, nullptr);
  EXPECT_NE(moveStamp, selectionStamp);
  inContext([&](Model& m) {
    Style st;
    st.strokeWidth = 3;
    ASSERT_EQ(m.setStyle(art, st), 0);
  });
  ASSERT_EQ(types(), (std::vector<std::string>{kProps, kDoc}));
  EXPECT_NE(gHeard[0].data, moveStamp);
  // The older stamp is read through its saved pointer after a newer one was issued, so a stamp's
  // storage must stay intact; with one reused counter both reads would give the same number.
  EXPECT_GT(*static_cast<const uint64_t*>(gHeard[0].data),
            *static_cast<const uint64_t*>(moveStamp));

  // Deleting the selected art changes the selection too.
  inContext([&](Model& m) { ASSERT_EQ(m.disposeArt(art), 0); });
  ASSERT_EQ(types(), (std::vector<std::string>{kSel, kProps, kDoc}));
  EXPECT_EQ(gHeard[0].data, gHeard[1].data);

  // A context that changes nothing says nothing.
  inContext([](Model&) {});
  EXPECT_TRUE(gHeard.empty());

  // Undo brings the art back: the modules hear of it and then of the command.
  gHeard.clear();
  // The empty context above must not count as an undo step, or this would take back nothing
  // instead of the deletion.
  ASSERT_TRUE(undo::undo());
  ASSERT_EQ(types(),
            (std::vector<std::string>{kSel, kProps, kDoc, "AI Command Notifier: After Undo"}));
  // The old reference is valid again, so undo restores the same art rather than a copy under a new
  // reference.
  EXPECT_TRUE(Model::current().valid(art));
}

TEST_F(Notices, AnnotatorsDrawOnlyTheRectanglesInvalidatedSinceTheirLastDraw) {
  const void* p = nullptr;
  ASSERT_EQ(
      host.basicSuite()->AcquireSuite(HostAnnotatorSuite::kName, HostAnnotatorSuite::kVersion, &p),
      0);
  auto* annotator = static_cast<const HostAnnotatorSuite*>(p);
  int32_t n = 0;
  ASSERT_EQ(annotator->CountAnnotators(&n), 0);
  ASSERT_EQ(n, 1);
  gHeard.clear();
  EXPECT_EQ(qxhost::annotation::drawPending(host), 0);  // nothing invalidated: no draw
  // The second rectangle has left and right both 5, so it has no width: three go in and two are
  // drawn, which puts the third at index 1.
  const HostViewRect rects[] = {{10, 20, 30, 40}, {5, 5, 5, 9}, {100, 0, 120, 10}};
  ASSERT_EQ(annotator->InvalAnnotationRects(nullptr, rects, 3), 0);
  EXPECT_EQ(qxhost::annotation::drawPending(host), 1);
  ASSERT_EQ(gHeard.size(), 1u);
  // The rectangles were invalidated with a null view, which the host takes as the front view.
  EXPECT_EQ(gHeard[0].data, qxhost::views::handle(qxhost::views::frontView()));
  ASSERT_EQ(gHeard[0].rects.size(), 2u);  // the empty one draws nothing
  EXPECT_EQ(gHeard[0].rects[1].left, 100);
  EXPECT_EQ(gHeard[0].rects[1].bottom, 10);
  gHeard.clear();
  EXPECT_EQ(qxhost::annotation::drawPending(host), 0);  // drawn: forgotten
  HostAnnotatorHandle a = nullptr;
  ASSERT_EQ(annotator->GetNthAnnotator(0, &a), 0);
  ASSERT_EQ(annotator->SetAnnotatorActive(a, 0), 0);
  ASSERT_EQ(annotator->InvalAnnotationRect(nullptr, &rects[0]), 0);
  EXPECT_EQ(qxhost::annotation::drawPending(host), 0);  // inactive annotators are not asked
  // From a scenario: the view moves, the annotator draws what was invalidated.
  ASSERT_EQ(annotator->SetAnnotatorActive(a, 1), 0);
  ASSERT_EQ(annotator->InvalAnnotationRect(nullptr, &rects[2]), 0);
  gHeard.clear();
  qxhost::Scenario sc;
  qxhost::addDocumentCommands(sc);
  EXPECT_TRUE(sc.run(host, "zoom 2\ncenter 10 20\ndraw\n"));
  ASSERT_EQ(gHeard.size(), 1u);
  // Just rects[2]: rects[0], invalidated while the annotator was inactive, was dropped rather than
  // kept for later, and moving the view added no rectangle of its own.
  EXPECT_EQ(gHeard[0].rects.size(), 1u);
  EXPECT_EQ(qxhost::views::frontView()->zoom, 2);
  EXPECT_EQ(qxhost::views::frontView()->center.v, 20);
}

}  // namespace
}  // namespace qxtest
