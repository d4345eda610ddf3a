// The state changes the host announces: each change made as a module or a scenario makes
// it, and what a listening module hears (notifiers and annotator messages, in order).
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ChangeProbe.h"
#include "host/ArtSuites.h"
#include "host/CanvasSuites.h"
#include "host/HostAppSuites.h"
#include "host/Notifiers.h"
#include "qxhost/App.h"
#include "qxhost/Document.h"
#include "qxhost/DocumentCommands.h"
#include "qxhost/Host.h"
#include "qxhost/Scenario.h"
#include "qxhost/UI.h"
#include "qxhost/Undo.h"
#include "qxhost/Views.h"

namespace qxtest {
namespace {

using namespace qxhost::doc;
namespace views = qxhost::views;
namespace undo = qxhost::undo;
namespace notifier = host::notifier;

struct Heard {
  std::string type;
  const void* data;
  std::vector<HostRealRect> rects;  // of an annotator message
};
std::vector<Heard> gHeard;

void heard(const char* type, const void* data) {
  Heard h{type, data, {}};
  if (h.type == kHostAnnotationDraw || h.type == kHostAnnotationInvalidate) {
    auto* m = static_cast<const HostAnnotatorMessage*>(data);
    h.data = m->view;
    h.rects.assign(m->invalidationRects, m->invalidationRects + m->invalidationRectCount);
  }
  gHeard.push_back(std::move(h));
}
HostArtHandle noTarget() { return nullptr; }
const char* const kExtra[] = {notifier::kDocumentViewChanged,
                              notifier::kDocumentViewStyleActiveViewChanged,
                              notifier::kDocumentRulerUnitChanged,
                              notifier::kDocumentColorModelChanged,
                              notifier::kDocumentScaleConverted,
                              notifier::kLayerOptions,
                              notifier::kToolChanged,
                              nullptr};
constexpr ChangeProbeSuite kProbe = {&heard, &noTarget, kExtra};

const std::string kDocChanged = kDocumentNotice;
const std::string kInvalidate = kHostAnnotationInvalidate;
const std::string kViewChanged = notifier::kDocumentViewChanged;

class HostNotifiers : public ::testing::Test {
 public:
  void SetUp() override {
    Model::current().clear();
    undo::reset();
    views::reset();
    qxhost::ui::setAppVersion(26, 0);
    host.addSuite(kChangeProbeSuite, kChangeProbeSuiteVersion, &kProbe, 3);
    ASSERT_NE(host.load(std::string(QX_VIEWS_PROBE_DIR) + "/ChangeProbe.aip"), nullptr);
    ASSERT_EQ(host.startAll(), 0);
    doc = Model::current().newDocument("notices", {0, 600, 800, 0});
    const void* p = nullptr;
    ASSERT_EQ(host.basicSuite()->AcquireSuite("AI Document View Suite", 15, &p), 0);
    viewSuite = static_cast<const HostDocumentViewSuite15*>(p);
    ASSERT_EQ(
        host.basicSuite()->AcquireSuite(HostDocumentSuite::kName, HostDocumentSuite::kVersion, &p),
        0);
    docSuite = static_cast<const HostDocumentSuite*>(p);
    ASSERT_EQ(host.basicSuite()->AcquireSuite(HostLayerSuite::kName, HostLayerSuite::kVersion, &p),
              0);
    layerSuite = static_cast<const HostLayerSuite*>(p);
    ASSERT_EQ(layerSuite->GetCurrentLayer(&layer), 0);
    ASSERT_EQ(viewSuite->GetNthDocumentView(0, &view), 0);
    gHeard.clear();
  }
  void TearDown() override {
    host.shutdownAll();
    undo::reset();
    Model::current().clear();
  }
  // What the probe hears while `change` runs as one context (as a module's message does).
  std::vector<std::string> hear(const std::function<void()>& change) {
    gHeard.clear();
    undo::beginContext();
    change();
    undo::endContext();
    std::vector<std::string> out;
    for (const auto& h : gHeard) out.push_back(h.type);
    return out;
  }
  void play(const std::string& lines) {
    qxhost::Scenario sc;
    qxhost::addDocumentCommands(sc);
    ASSERT_TRUE(sc.run(host, lines));
  }
  void* docData() const { return reinterpret_cast<void*>(static_cast<uintptr_t>(doc.bits())); }

  qxhost::Host host;
  DocRef doc;
  HostDocumentView view = nullptr;
  const HostDocumentViewSuite15* viewSuite = nullptr;
  const HostDocumentSuite* docSuite = nullptr;
  const HostLayerSuite* layerSuite = nullptr;
  HostLayerHandle layer = nullptr;
};

using Types = std::vector<std::string>;

TEST_F(HostNotifiers, EveryChangeIsHeardWithItsNotifier) {
  const HostRealPoint center{120, 80}, delta{5, -7};
  struct Case {
    const char* what;
    std::function<void(HostNotifiers&)> change;
    Types heard;
    const void* data;  // of the last notifier heard; null: the view
  };
  const Types mapping{kInvalidate, kViewChanged};
  const std::vector<Case> cases = {
      {"zoom", [](HostNotifiers& t) { ASSERT_EQ(t.viewSuite->SetDocumentViewZoom(t.view, 2), 0); },
       mapping, nullptr},
      {"centre",
       [&](HostNotifiers& t) { ASSERT_EQ(t.viewSuite->SetDocumentViewCenter(t.view, &center), 0); },
       mapping, nullptr},
      {"scroll",
       [&](HostNotifiers& t) {
         ASSERT_EQ(t.viewSuite->DocumentViewScrollDelta(t.view, &delta), 0);
       },
       mapping, nullptr},
      {"rotation",
       [](HostNotifiers& t) { ASSERT_EQ(t.viewSuite->SetDocumentViewRotation(t.view, 30), 0); },
       mapping, nullptr},
      {"scenario zoom", [](HostNotifiers& t) { t.play("zoom 3\n"); }, mapping, nullptr},
      {"scenario centre", [](HostNotifiers& t) { t.play("center 10 20\n"); }, mapping, nullptr},
      {"ruler units",
       [](HostNotifiers& t) { ASSERT_EQ(t.docSuite->SetDocumentRulerUnits(2), 0); },
       {notifier::kDocumentRulerUnitChanged},
       nullptr},
      {"colour model",
       [](HostNotifiers& t) { ASSERT_EQ(t.docSuite->SetDocumentColorModel(2), 0); },
       {notifier::kDocumentColorModelChanged, kDocChanged},
       nullptr},
      {"scenario colour model",
       [](HostNotifiers& t) { t.play("color-model gray\n"); },
       {notifier::kDocumentColorModelChanged, kDocChanged},
       nullptr},
      {"scenario scale",
       [](HostNotifiers& t) { t.play("document-scale 10\n"); },
       {notifier::kDocumentScaleConverted, kDocChanged},
       nullptr},
      {"layer hidden",
       [](HostNotifiers& t) { ASSERT_EQ(t.layerSuite->SetLayerVisible(t.layer, 0), 0); },
       {notifier::kLayerOptions, kPropertiesNotice, kDocChanged},
       nullptr},
      {"layer locked",
       [](HostNotifiers& t) { ASSERT_EQ(t.layerSuite->SetLayerEditable(t.layer, 0), 0); },
       {notifier::kLayerOptions, kPropertiesNotice, kDocChanged},
       nullptr},
      {"tool",
       [](HostNotifiers& t) { t.play("tool Pen Tool\n"); },
       {notifier::kToolChanged},
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(hear([&] { c.change(*this); }), c.heard);
    ASSERT_FALSE(gHeard.empty());
    // View notices carry the view, document notices the document.
    const bool viewNotice = gHeard.front().type == kInvalidate;
    if (gHeard.front().type == notifier::kToolChanged)
      EXPECT_EQ(gHeard.front().data, qxhost::app::findTool("Pen Tool"));
    else EXPECT_EQ(gHeard.front().data, viewNotice ? static_cast<const void*>(view) : docData());
    if (viewNotice) {
      ASSERT_EQ(gHeard.front().rects.size(), 1u);
      const HostRealRect r = gHeard.front().rects[0];
      EXPECT_EQ(r.left, 0);
      EXPECT_EQ(r.top, 0);
      EXPECT_EQ(r.right, 800);
      EXPECT_EQ(r.bottom, 600);
    }
    // The same value again is no change and is not announced (a scroll moves again).
    EXPECT_EQ(hear([&] { c.change(*this); }), c.what == std::string("scroll") ? c.heard : Types{});
  }
}

TEST_F(HostNotifiers, AnotherFrontDocumentIsAnotherActiveView) {
  DocRef second;
  const Types types = hear([&] { second = Model::current().newDocument("b", {0, 10, 10, 0}); });
  ASSERT_FALSE(types.empty());
  EXPECT_EQ(types[0], notifier::kDocumentViewStyleActiveViewChanged);
  EXPECT_EQ(gHeard[0].data, views::handle(views::viewOf(second)));
  EXPECT_EQ(hear([&] { ASSERT_EQ(Model::current().setCurrentDocument(doc), 0); }).front(),
            notifier::kDocumentViewStyleActiveViewChanged);
  EXPECT_EQ(gHeard[0].data, views::handle(views::viewOf(doc)));
}

TEST_F(HostNotifiers, RedrawDocumentDrawsTheWholeViewForTheAnnotators) {
  EXPECT_EQ(hear([&] { ASSERT_EQ(docSuite->RedrawDocument(), 0); }),
            (Types{kInvalidate, kHostAnnotationDraw}));
  ASSERT_EQ(gHeard[1].rects.size(), 1u);
  EXPECT_EQ(gHeard[1].rects[0].right, 800);
  EXPECT_EQ(gHeard[1].rects[0].bottom, 600);
  // Nothing is left waiting for the next draw.
  EXPECT_TRUE(views::viewOf(doc)->invalid.empty());
  Model::current().clear();
  EXPECT_NE(docSuite->RedrawDocument(), 0);
}

TEST_F(HostNotifiers, ColourModelAndScaleAreSavedUndoneAndSteerTheCmykMenuCriterion) {
  int16_t model = -1;
  double scale = 0;
  ASSERT_EQ(docSuite->GetDocumentColorModel(&model), 0);
  ASSERT_EQ(docSuite->GetDocumentScale(&scale), 0);
  EXPECT_EQ(model, 1);  // a new document is RGB at scale 1
  EXPECT_EQ(scale, 1);
  qxhost::app::MenuAutoUpdate cmyk;
  cmyk.ifTrue = kHostIfCMYKDocument;
  EXPECT_FALSE(qxhost::app::autoUpdateHolds(cmyk));
  for (int16_t bad : {-1, 3}) EXPECT_NE(docSuite->SetDocumentColorModel(bad), 0);
  qxhost::Scenario refused;
  qxhost::addDocumentCommands(refused);
  EXPECT_FALSE(refused.run(host, "document-scale 0\n"));
  EXPECT_FALSE(refused.run(host, "color-model lab\n"));

  play("color-model cmyk\ndocument-scale 10\n");
  EXPECT_TRUE(qxhost::app::autoUpdateHolds(cmyk));
  ASSERT_EQ(docSuite->GetDocumentScale(&scale), 0);
  EXPECT_EQ(scale, 10);

  const auto dir = std::filesystem::temp_directory_path() /
                   ("qx-host-notifiers-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::filesystem::create_directories(dir);
  const std::string file = (dir / "settings.svg").string();
  play("save " + file + "\nclose\nopen " + file + "\n");
  DocRef reopened = Model::current().currentDocument();
  EXPECT_EQ(Model::current().colorModel(reopened), 2);
  EXPECT_EQ(Model::current().documentScale(reopened), 10);
  std::filesystem::remove_all(dir);

  // Each change was a step of its own: undoing the scale keeps the colour model.
  Model::current().clear();
  undo::reset();
  doc = Model::current().newDocument("undo", {0, 10, 10, 0});
  play("color-model cmyk\ndocument-scale 4\nundo\n");
  EXPECT_EQ(Model::current().documentScale(doc), 1);
  EXPECT_EQ(Model::current().colorModel(doc), 2);
}

TEST_F(HostNotifiers, TheHostsOwnMenuGroupsExist) {
  for (const char* name : {"View Mode", "Type Utilities", "Objects Paths Popup"})
    EXPECT_NE(qxhost::app::findMenuGroup(name), nullptr) << name;
}

}  // namespace
}  // namespace qxtest
