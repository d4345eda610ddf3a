// The state changes the host announces: each change made as a module or a scenario makes
// it, and what a listening module hears (notifiers and annotator messages, in order).
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ChangeProbe.h"
#include "TempFolder.h"
#include "host/ArtSuites.h"
#include "host/CanvasSuites.h"
#include "host/HostAppSuites.h"
#include "host/Notifiers.h"
#include "host/HostUISuites.h"
#include "host/PaintSuites.h"
#include "qxhost/App.h"
#include "qxhost/ColorResources.h"
#include "qxhost/Document.h"
#include "qxhost/Fonts.h"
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

// One record for each notifier or annotator message the probe module passes on, appended to gHeard
// in arrival order. The fixture starts the module, opens a document 800 wide and 600 high and
// fetches the suites and handles the tests use. A test then makes a change through hear, as one
// undo context, or through heardPlaying, as scenario lines. Both empty gHeard first and return
// only the types; data and rectangles are read from gHeard afterwards, before the next change is
// played.
struct Heard {
  std::string type;
  const void* data;
  std::vector<HostRealRect> rects;  // of an annotator message
};
std::vector<Heard> gHeard;

void heard(const char* type, const void* data) {
  Heard h{type, data, {}};
  // For these two messages the data is a message structure, so the view is taken out of it and
  // stored instead. The rectangles are copied, so they can be checked after the message has been
  // handled.
  if (h.type == kHostAnnotationDraw || h.type == kHostAnnotationInvalidate) {
    auto* m = static_cast<const HostAnnotatorMessage*>(data);
    h.data = m->view;
    h.rects.assign(m->invalidationRects, m->invalidationRects + m->invalidationRectCount);
  }
  gHeard.push_back(std::move(h));
}
HostArtHandle noTarget() { return nullptr; }
// The null entry ends the list, as the suite carries no count. The annotator messages and the
// document and properties notices reach the probe without being named here.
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

// The members are public because the case tables hold lambdas that take a HostNotifiers reference.
// A test body is a member of a derived class and could not reach protected members through a
// reference to the base.
class HostNotifiers : public ::testing::Test {
 public:
  // SetUp asks for the suite through this method, so a derived fixture can listen to other
  // notifiers without repeating the set-up. The call comes after construction, when the override
  // is already in effect.
  virtual const ChangeProbeSuite* probe() const { return &kProbe; }
  void SetUp() override {
    Model::current().clear();
    undo::reset();
    views::reset();
    qxhost::ui::setAppVersion(26, 0);
    host.addSuite(kChangeProbeSuite, kChangeProbeSuiteVersion, probe(), 3);
    ASSERT_NE(host.load(std::string(QX_VIEWS_PROBE_DIR) + "/ChangeProbe.aip"), nullptr);
    // Emptied between loading and starting, so that startUp holds only what startAll caused. The
    // document is made after that copy is taken, so its notices are not mixed in.
    gHeard.clear();
    ASSERT_EQ(host.startAll(), 0);
    for (const auto& h : gHeard) startUp.push_back(h.type);
    // The rectangle is left, top, right, bottom with y pointing up, so this page is 800 wide and
    // 600 high. The layer and view handles fetched below belong to this document.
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
    // Opening the document was announced too; a test starts with an empty list.
    gHeard.clear();
  }
  void TearDown() override {
    // The modules shut down first, while the model still holds its documents. The test that covers
    // shut-down has already called shutdownAll by then, so a second call has to be harmless.
    host.shutdownAll();
    undo::reset();
    Model::current().clear();
  }
  // What the probe hears while `change` runs as one context (as a module's message does).
  std::vector<std::string> hear(const std::function<void()>& change) {
    // The list is emptied before the context opens and read after it closes, so notices sent when
    // the context ends are counted as well. The records stay in gHeard for the caller to look at
    // their data.
    gHeard.clear();
    undo::beginContext();
    change();
    undo::endContext();
    std::vector<std::string> out;
    for (const auto& h : gHeard) out.push_back(h.type);
    return out;
  }
  void play(const std::string& lines) {
    // A new scenario for each call knows only the document commands. What the lines change lives
    // in the host and the model, so a later call carries on from there. A failed ASSERT ends this
    // method only, not the test that called it.
    qxhost::Scenario sc;
    qxhost::addDocumentCommands(sc);
    ASSERT_TRUE(sc.run(host, lines));
  }
  // Document notices carry the bits of the document's ref as a pointer-sized value, so the
  // expected data is built the same way.
  void* docData() const { return reinterpret_cast<void*>(static_cast<uintptr_t>(doc.bits())); }

  qxhost::Host host;
  DocRef doc;
  HostDocumentView view = nullptr;
  const HostDocumentViewSuite15* viewSuite = nullptr;
  const HostDocumentSuite* docSuite = nullptr;
  const HostLayerSuite* layerSuite = nullptr;
  HostLayerHandle layer = nullptr;
  std::vector<std::string> startUp;  // what the probe heard while the modules started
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
  // A change of how the view maps the document first marks the view for drawing and then announces
  // the change, in that order.
  const Types mapping{kInvalidate, kViewChanged};
  // The rows run in order on one document and each leaves its value behind. A row must therefore
  // set something that differs from what the rows before it left, as the zoom to 3 does after the
  // zoom to 2; setting the current value again is not announced.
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
  // Each row runs twice: the first run checks the types, data and rectangles, and the second runs
  // the same change on the state the first one left.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(hear([&] { c.change(*this); }), c.heard);
    // Guards the calls to front() below, which read the records the last hear left in gHeard.
    ASSERT_FALSE(gHeard.empty());
    // View notices carry the view, document notices the document.
    const bool viewNotice = gHeard.front().type == kInvalidate;
    // This notice carries the tool itself, so it is compared with the tool found by name and not
    // with the view or the document.
    if (gHeard.front().type == notifier::kToolChanged)
      EXPECT_EQ(gHeard.front().data, qxhost::app::findTool("Pen Tool"));
    else EXPECT_EQ(gHeard.front().data, viewNotice ? static_cast<const void*>(view) : docData());
    if (viewNotice) {
      ASSERT_EQ(gHeard.front().rects.size(), 1u);
      // The area is in the view's own coordinates, from 0,0 at the top left down to 800,600. It is
      // the same after zooming to 2 or turning by 30 degrees, because it covers the view and not
      // the scaled page.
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
  // A document just made becomes the current one, so its view becomes the active one. That notice
  // must come first; what follows it is left open. Below, making the first document current again
  // has to announce its view in the same way.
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
  // Record 0 is the invalidation and record 1 the draw. The draw has to carry the whole view as a
  // single rectangle, not a list of pieces.
  ASSERT_EQ(gHeard[1].rects.size(), 1u);
  EXPECT_EQ(gHeard[1].rects[0].right, 800);
  EXPECT_EQ(gHeard[1].rects[0].bottom, 600);
  // Nothing is left waiting for the next draw.
  EXPECT_TRUE(views::viewOf(doc)->invalid.empty());
  // With no document left there is nothing to redraw, and the call must report an error.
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
  // Only the one criterion is set, so the answer depends on the colour model of the current
  // document alone: false while it is RGB, true once it has been turned to CMYK.
  qxhost::app::MenuAutoUpdate cmyk;
  cmyk.ifTrue = kHostIfCMYKDocument;
  EXPECT_FALSE(qxhost::app::autoUpdateHolds(cmyk));
  for (int16_t bad : {-1, 3}) EXPECT_NE(docSuite->SetDocumentColorModel(bad), 0);
  // A scenario of its own, because play asserts success and these lines must fail: a scale of zero
  // and an unknown colour model name.
  qxhost::Scenario refused;
  qxhost::addDocumentCommands(refused);
  EXPECT_FALSE(refused.run(host, "document-scale 0\n"));
  EXPECT_FALSE(refused.run(host, "color-model lab\n"));

  play("color-model cmyk\ndocument-scale 10\n");
  EXPECT_TRUE(qxhost::app::autoUpdateHolds(cmyk));
  ASSERT_EQ(docSuite->GetDocumentScale(&scale), 0);
  EXPECT_EQ(scale, 10);

  // The process id and the test's name are part of the folder name, so test programs running side
  // by side do not write to the same file.
  const auto dir = std::filesystem::temp_directory_path() /
                   ("qx-host-notifiers-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::filesystem::create_directories(dir);
  const std::string file = (dir / "settings.svg").string();
  // The document is closed before the file is opened, so the values checked below can only have
  // come from the file. The ref has to be fetched again, because opening makes another document.
  play("save " + file + "\nclose\nopen " + file + "\n");
  DocRef reopened = Model::current().currentDocument();
  EXPECT_EQ(Model::current().colorModel(reopened), 2);
  EXPECT_EQ(Model::current().documentScale(reopened), 10);
  std::filesystem::remove_all(dir);

  // Each change was a step of its own: undoing the scale keeps the colour model.
  Model::current().clear();
  // The steps recorded for the cleared document must not be left for the undo line below to reach.
  // With a fresh document the scale goes from 1 to 4 and back to 1, while the colour model stays
  // at 2.
  undo::reset();
  doc = Model::current().newDocument("undo", {0, 10, 10, 0});
  play("color-model cmyk\ndocument-scale 4\nundo\n");
  EXPECT_EQ(Model::current().documentScale(doc), 1);
  EXPECT_EQ(Model::current().colorModel(doc), 2);
}

// Every notifier kind of host/Notifiers.h, which the modules' parts listen to.
const char* const kEveryKind[] = {notifier::kAlignmentKeyArtChanged,
                                  notifier::kAllPlugInsStarted,
                                  notifier::kApplicationShutdown,
                                  notifier::kApplicationStarted,
                                  notifier::kArtCustomColorChanged,
                                  notifier::kArtObjectsChanged,
                                  notifier::kArtPropertiesChanged,
                                  notifier::kArtSelectionChanged,
                                  notifier::kArtStyleFocusChanged,
                                  notifier::kArtSymbolSetChanged,
                                  notifier::kCurrentCoordinateSystemChanged,
                                  notifier::kCurrentLayer,
                                  notifier::kDocSwatchesSelectionChanged,
                                  notifier::kDocumentAboutToClose,
                                  notifier::kDocumentChanged,
                                  notifier::kDocumentClosed,
                                  notifier::kDocumentColorModelChanged,
                                  notifier::kDocumentNew,
                                  notifier::kDocumentOpened,
                                  notifier::kDocumentRulerOriginChanged,
                                  notifier::kDocumentRulerUnitChanged,
                                  notifier::kDocumentScaleConverted,
                                  notifier::kDocumentViewChanged,
                                  notifier::kDocumentViewStyleActiveViewChanged,
                                  notifier::kDocumentWritePreprocess,
                                  notifier::kEffectiveToolChanged,
                                  notifier::kFontListChanged,
                                  notifier::kLayerOptions,
                                  notifier::kLayerSet,
                                  notifier::kPaintStyleFillStrokeChanged,
                                  notifier::kPaintStyleGradientStopChanged,
                                  notifier::kPreferenceChanged,
                                  notifier::kSwatchListChanged,
                                  notifier::kSwatchListChangedInternally,
                                  notifier::kTabletPointerTypeChanged,
                                  notifier::kToolChanged,
                                  notifier::kToolResume,
                                  notifier::kToolResumedByCmdKey,
                                  notifier::kToolResumedBySpacebar,
                                  notifier::kToolSuspend,
                                  notifier::kToolSuspendedByCmdKey,
                                  notifier::kToolSuspendedBySpacebar,
                                  notifier::kUIBrightnessChanged,
                                  notifier::kCommandAfterColorModeCMYK,
                                  notifier::kCommandAfterColorModeRGB,
                                  notifier::kCommandAfterEnableDisableGridSnap,
                                  notifier::kCommandAfterExpandStyle,
                                  notifier::kCommandAfterLock,
                                  notifier::kCommandAfterLockUnlockGuides,
                                  notifier::kCommandAfterRedo,
                                  notifier::kCommandAfterSelectAll,
                                  notifier::kCommandAfterShowHideGrid,
                                  notifier::kCommandAfterShowHideGuides,
                                  notifier::kCommandAfterUndo,
                                  notifier::kCommandAfterUnlockAll,
                                  notifier::kCommandBeforeExpandStyle,
                                  notifier::kCommandBeforeSave,
                                  notifier::kCommandBeforeSaveAs,
                                  nullptr};
// A font file outside the folders fontconfig lists at start (Debian's fonts-wine).
constexpr const char* kUnlistedFontFile = "/usr/share/wine/fonts/tahoma.ttf";
// Fonts are looked up by PostScript name, so this is that name and not the file's.
constexpr const char* kUnlistedFontName = "WineTahoma";
// The same callbacks as in kProbe, with the full list of kinds; the records therefore still end up
// in gHeard.
constexpr ChangeProbeSuite kEveryKindProbe = {&heard, &noTarget, kEveryKind};

// Runs the same set-up with the probe listening to every kind in kEveryKind, so more types are
// heard for a change than in the base fixture. Tests here look for the kinds they need, or make
// changes whose complete list is known.
class HostNotifierKinds : public HostNotifiers {
 public:
  const ChangeProbeSuite* probe() const override { return &kEveryKindProbe; }
  // The defaults are used only when a call leaves them out, so a suite whose name and version are
  // separate constants can be fetched by passing both. The pointer starts as null, and a failed
  // call is recorded without ending the test.
  template <class T>
  const T* acquire(const char* name = T::kName, int32_t version = T::kVersion) {
    const void* p = nullptr;
    EXPECT_EQ(host.basicSuite()->AcquireSuite(name, version, &p), 0) << name;
    return static_cast<const T*>(p);
  }
  // Empty until a test makes the art; scenario lines then find it by the name box, so the test
  // must also name it.
  ArtRef box;
  // What the probe hears while a scenario plays, each line a context of its own.
  std::vector<std::string> heardPlaying(const std::string& lines) {
    // No context is opened here, since the scenario does that for each line. The interface
    // commands are added besides the document commands, which is why lines can be played here that
    // play does not know.
    gHeard.clear();
    qxhost::Scenario sc;
    qxhost::addDocumentCommands(sc);
    qxhost::ui::addUICommands(sc);
    EXPECT_TRUE(sc.run(host, lines)) << lines;
    std::vector<std::string> out;
    for (const auto& h : gHeard) out.push_back(h.type);
    return out;
  }
};

// The layer list's notice is sent exactly when the layers in preorder (read through the
// layer suite) differ after a change: layers made, moved or deleted at any depth, and not
// art edited, made or moved between layers.
TEST_F(HostNotifierKinds, TheLayerListNoticeFollowsTheLayersInPreorder) {
  Model& m = Model::current();
  // A layer handle holds the bits of a LayerRef, so the model's own calls can be used on layers
  // made through the suite.
  auto ref = [](HostLayerHandle h) { return LayerRef::fromBits(reinterpret_cast<uintptr_t>(h)); };
  // Walks from the first layer until the suite gives null. The handle is passed by value as well
  // as by address, so the same variable can be both the starting point and the result.
  auto layersInPreorder = [&] {
    std::vector<HostLayerHandle> out;
    HostLayerHandle l = nullptr;
    for (layerSuite->GetFirstLayer(&l); l; layerSuite->GetNextPreorderLayer(l, &l))
      out.push_back(l);
    return out;
  };
  // Filled in by the first changes and used by the later ones through capture by reference, so the
  // table has to run from top to bottom.
  HostLayerHandle other = nullptr, sub = nullptr;
  ArtRef a;
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"a layer made",
       [&] { ASSERT_EQ(layerSuite->InsertLayer(layer, hostart::kPlaceBelow, &other), 0); }},
      {"a sublayer made",
       [&] { ASSERT_EQ(layerSuite->InsertLayer(layer, hostart::kPlaceInsideOnTop, &sub), 0); }},
      {"art made on a layer",
       [&] {
         ASSERT_EQ(m.newArt(ArtType::Path, PaintOrder::InsideOnTop, m.layerGroup(ref(layer)), a),
                   0);
       }},
      {"the art's name changed", [&] { ASSERT_EQ(m.setArtName(a, "moved"), 0); }},
      {"the art moved to the other layer",
       [&] { ASSERT_EQ(m.reorderArt(a, PaintOrder::InsideOnTop, m.layerGroup(ref(other))), 0); }},
      {"the sublayer moved into the other layer",
       [&] { ASSERT_EQ(m.moveLayer(ref(sub), PaintOrder::InsideOnTop, ref(other)), 0); }},
      {"the layers' order turned",
       [&] { ASSERT_EQ(m.moveLayer(ref(other), PaintOrder::Above, ref(layer)), 0); }},
      {"the sublayer deleted", [&] { ASSERT_EQ(layerSuite->DeleteLayer(sub), 0); }},
  };
  for (const auto& [what, change] : changes) {
    // Taken before the change, so the expected count comes from comparing two readings of the list
    // and not from a flag in the table. With layer L, its sublayer S and the other layer O read
    // front to back, moving S into O turns L S O into L O S, so one notice is due; renaming art
    // leaves the list equal, so none is.
    const std::vector<HostLayerHandle> before = layersInPreorder();
    const Types heard = hear(change);
    const bool listChanged = layersInPreorder() != before;
    // The count has to be exactly 1 or 0: a notice sent twice for one change fails as well as a
    // missing one.
    EXPECT_EQ(std::count(heard.begin(), heard.end(), notifier::kLayerSet), listChanged ? 1 : 0)
        << what;
  }
}

TEST_F(HostNotifierKinds, EveryKindThePartsListenToIsSentByTheChangeItAnnounces) {
  const qxtest::TempFolder dir("qx-host-notifier-kinds");
  const std::string file = (dir.path() / "kinds.svg").string();
  // Made and named before the table runs, because the select and key-art lines look the art up by
  // name and the symbol row uses it as its art.
  ASSERT_EQ(Model::current().newArtIn(doc, ArtType::Path, PaintOrder::AboveAll, {}, box), 0);
  ASSERT_EQ(Model::current().setArtName(box, "box"), 0);
  // The change returns the types it caused, so a row can play lines, run a context or hand over
  // what was recorded at start-up. Only the listed kinds are looked for; others may be heard too.
  struct Case {
    const char* what;
    std::function<std::vector<std::string>(HostNotifierKinds&)> change;
    Types kinds;  // each heard, in any order among the others
  };
  // The lines are copied into the returned lambda, because it runs long after the argument is
  // gone. The fixture is passed in when the row runs.
  auto playing = [](std::string lines) {
    return [lines](HostNotifierKinds& t) { return t.heardPlaying(lines); };
  };
  // Wraps a row that calls suites or the model directly, so that its calls count as one context.
  // The function is copied for the same reason as the lines above.
  auto inContext = [](std::function<void(HostNotifierKinds&)> f) {
    return [f](HostNotifierKinds& t) { return t.hear([&] { f(t); }); };
  };
  // The order matters. Undo and redo need a step left by earlier rows, the Save command needs the
  // file the save line before it has set, and shut-down comes last because the rows need running
  // modules to hear them.
  const std::vector<Case> cases = {
      {"start-up",
       [](HostNotifierKinds& t) { return t.startUp; },
       {notifier::kApplicationStarted, notifier::kAllPlugInsStarted}},
      {"new art",
       inContext([](HostNotifierKinds&) {
         ArtRef a;
         ASSERT_EQ(Model::current().newArtIn(Model::current().currentDocument(), ArtType::Path,
                                             PaintOrder::AboveAll, {}, a),
                   0);
       }),
       {notifier::kArtObjectsChanged, notifier::kArtPropertiesChanged, notifier::kDocumentChanged}},
      {"selection",
       playing("select box\n"),
       {notifier::kArtSelectionChanged, notifier::kArtStyleFocusChanged}},
      {"key object", playing("key-art box\n"), {notifier::kAlignmentKeyArtChanged}},
      {"swatches",
       playing("swatch red rgb 1 0 0\nselect-swatch red\n"),
       {notifier::kSwatchListChanged, notifier::kDocSwatchesSelectionChanged}},
      {"custom colour",
       playing("custom-color ink rgb 0 0.5 1 spot\n"),
       {notifier::kArtCustomColorChanged}},
      {"gradient stop",
       inContext([](HostNotifierKinds& t) {
         const HostGradientSuite* gradients = t.acquire<HostGradientSuite>();
         HostGradientHandle g = nullptr;
         ASSERT_EQ(gradients->NewGradient(&g), 0);
         HostGradientStop stop{};
         // The stop is read before it is written back, so that its midpoint is the only field the
         // test changes.
         ASSERT_EQ(gradients->GetNthGradientStop(g, 0, &stop), 0);
         stop.midPoint = 40;
         ASSERT_EQ(gradients->SetNthGradientStop(g, 0, &stop), 0);
       }),
       {notifier::kSwatchListChangedInternally, notifier::kPaintStyleGradientStopChanged}},
      {"symbol",
       inContext([](HostNotifierKinds& t) {
         const auto* strings = t.acquire<HostUnicodeStringSuite>(kHostUnicodeStringSuite,
                                                                 kHostUnicodeStringSuiteVersion);
         HostUnicodeString name = nullptr;
         ASSERT_EQ(strings->NewFromUTF8("mark", -1, &name), 0);
         HostPatternHandle symbol = nullptr;
         // EXPECT and not ASSERT, so that the name made above is still disposed of when the symbol
         // cannot be made.
         EXPECT_EQ(t.acquire<HostSymbolSuite>()->NewSymbol(
                       qxhost::color::handleOf<HostArtHandle>(t.box), name, &symbol),
                   0);
         strings->Dispose(name);
       }),
       {notifier::kArtSymbolSetChanged}},
      {"layers",
       inContext([](HostNotifierKinds& t) {
         // Each of the three calls stands for one expected kind: inserting changes the layer list,
         // the next call changes the current layer, and hiding the first layer changes its
         // options.
         HostLayerHandle added = nullptr;
         ASSERT_EQ(t.layerSuite->InsertLayer(t.layer, hostart::kPlaceAbove, &added), 0);
         ASSERT_EQ(t.layerSuite->SetCurrentLayer(added), 0);
         ASSERT_EQ(t.layerSuite->SetLayerVisible(t.layer, 0), 0);
       }),
       {notifier::kLayerSet, notifier::kCurrentLayer, notifier::kLayerOptions}},
      {"document settings",
       playing("color-model cmyk\ndocument-scale 2\n"),
       {notifier::kDocumentColorModelChanged, notifier::kDocumentScaleConverted}},
      {"ruler units",
       inContext([](HostNotifierKinds& t) { ASSERT_EQ(t.docSuite->SetDocumentRulerUnits(3), 0); }),
       {notifier::kDocumentRulerUnitChanged}},
      {"ruler origin",
       inContext([](HostNotifierKinds& t) {
         const HostRealPoint origin{100, 500};
         ASSERT_EQ(t.docSuite->SetDocumentRulerOrigin(&origin), 0);
       }),
       {notifier::kDocumentRulerOriginChanged}},
      {"view", playing("zoom 2\n"), {notifier::kDocumentViewChanged}},
      {"coordinate system",
       inContext([](HostNotifierKinds& t) {
         ASSERT_EQ(t.viewSuite->SetUsingArtboardRuler(t.view, 1), 0);
       }),
       {notifier::kCurrentCoordinateSystemChanged}},
      {"preference",
       playing("preference smartGuides/showToolGuides false\n"),
       {notifier::kPreferenceChanged}},
      {"theme", playing("theme dark\n"), {notifier::kUIBrightnessChanged}},
      {"font list",
       playing(std::string("font-add ") + kUnlistedFontFile + "\n"),
       {notifier::kFontListChanged}},
      {"paint focus",
       playing("paint-focus stroke\npaint-focus fill\n"),
       {notifier::kPaintStyleFillStrokeChanged}},
      {"tablet pointer", playing("tablet-pointer pen\n"), {notifier::kTabletPointerTypeChanged}},
      {"tool",
       playing("tool Pen Tool\n"),
       {notifier::kToolChanged, notifier::kEffectiveToolChanged}},
      {"suspended by the space bar",
       playing("tool-suspend spacebar\ntool-resume\n"),
       {notifier::kToolSuspend, notifier::kToolSuspendedBySpacebar,
        notifier::kToolResumedBySpacebar, notifier::kToolResume}},
      {"suspended by the Cmd key",
       playing("tool-suspend cmd\ntool-resume\n"),
       {notifier::kToolSuspendedByCmdKey, notifier::kToolResumedByCmdKey}},
      {"host commands",
       playing("command Select All\ncommand Lock\ncommand Unlock All\n"
               "command Show/Hide Grid\ncommand Show/Hide Guides\n"
               "command Enable/Disable Grid Snap\ncommand Lock/Unlock Guides\n"
               "command Color Mode RGB\ncommand Color Mode CMYK\n"
               "command Expand Style\n"),
       {notifier::kCommandAfterSelectAll, notifier::kCommandAfterLock,
        notifier::kCommandAfterUnlockAll, notifier::kCommandAfterShowHideGrid,
        notifier::kCommandAfterShowHideGuides, notifier::kCommandAfterEnableDisableGridSnap,
        notifier::kCommandAfterLockUnlockGuides, notifier::kCommandAfterColorModeRGB,
        notifier::kCommandAfterColorModeCMYK, notifier::kCommandBeforeExpandStyle,
        notifier::kCommandAfterExpandStyle}},
      {"undo and redo",
       playing("command Undo\ncommand Redo\n"),
       {notifier::kCommandAfterUndo, notifier::kCommandAfterRedo}},
      {"save as, save",
       playing(("save " + file + "\ncommand Save\n").c_str()),
       {notifier::kCommandBeforeSaveAs, notifier::kDocumentWritePreprocess,
        notifier::kCommandBeforeSave}},
      {"documents",
       playing("new\nclose\n"),
       {notifier::kDocumentNew, notifier::kDocumentOpened,
        notifier::kDocumentViewStyleActiveViewChanged, notifier::kDocumentAboutToClose,
        notifier::kDocumentClosed}},
      {"shut-down",
       [](HostNotifierKinds& t) { return t.hear([&] { t.host.shutdownAll(); }); },
       {notifier::kApplicationShutdown}},
  };
  // Collects the kinds that rows name, not all that were heard. A kind that only turns up by
  // chance in some row does not count, so a new entry in kEveryKind needs a row that names it.
  std::set<std::string> covered;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<std::string> types = c.change(*this);
    for (const std::string& kind : c.kinds) {
      // Looks for the kind anywhere in the list; neither its position nor the number of times it
      // was sent is checked here.
      EXPECT_NE(std::find(types.begin(), types.end(), kind), types.end()) << kind;
      // Added even if the kind was not heard, so a missing notifier is reported once, by its own
      // row, and not again as uncovered.
      covered.insert(kind);
    }
  }
  // The table covers every kind.
  for (const char* const* kind = kEveryKind; *kind; ++kind)
    EXPECT_EQ(covered.count(*kind), 1u) << *kind;
}

TEST_F(HostNotifierKinds, AFontFileAddsItsUnlistedFontsAfterTheListedOnes) {
  namespace text = qxhost::text;
  ASSERT_FALSE(text::fonts().empty());
  // The name is copied before the list grows, so it can be used afterwards to check that this font
  // is still at index 0.
  const std::string listed = text::fonts().front().postScriptName;
  const size_t before = text::fonts().size();
  // The font list outlives a single test, so both cases are allowed for: one notifier and one more
  // font if the name is new, no notifier and the same size if it is already there.
  const bool unlisted = text::fontIndex(kUnlistedFontName) < 0;  // another test may add it
  EXPECT_EQ(heardPlaying(std::string("font-add ") + kUnlistedFontFile + "\n"),
            unlisted ? std::vector<std::string>{notifier::kFontListChanged}
                     : std::vector<std::string>{});
  const int added = text::fontIndex(kUnlistedFontName);
  ASSERT_GE(added, 0);
  EXPECT_EQ(text::fonts()[static_cast<size_t>(added)].file, kUnlistedFontFile);
  EXPECT_EQ(text::fonts().size(), before + (unlisted ? 1 : 0));
  EXPECT_EQ(text::fontIndex(listed), 0);  // no index moved
  // Glyph 0 stands for a missing character in a font, so a value other than 0 shows that the face
  // was opened and has an A.
  uint32_t glyph = 0;
  ASSERT_EQ(text::glyphId(added, U'A', glyph), 0);
  EXPECT_NE(glyph, 0u);  // the face reads from its file
  // A second time the file brings nothing new: no notifier; a file without a font fails.
  EXPECT_EQ(heardPlaying(std::string("font-add ") + kUnlistedFontFile + "\n"),
            std::vector<std::string>{});
  // A scenario of its own, because heardPlaying expects success. The module file exists, so the
  // failure comes from its content and not from a wrong path.
  qxhost::Scenario sc;
  qxhost::addDocumentCommands(sc);
  EXPECT_FALSE(sc.run(host, "font-add " + std::string(QX_VIEWS_PROBE_DIR) + "/ChangeProbe.aip\n"));
}

TEST_F(HostNotifierKinds, TheColourAppliedFromAPanelPaintsThePartInFocus) {
  const auto* paint = acquire<HostPaintStyleSuite>();
  ASSERT_EQ(Model::current().newArtIn(doc, ArtType::Path, PaintOrder::AboveAll, {}, box), 0);
  ASSERT_EQ(Model::current().setArtName(box, "box"), 0);
  heardPlaying("select box\n");
  // A step moves the focus, applies a colour and then compares both paints, so a colour that lands
  // on the wrong part shows up at once.
  struct Step {
    const char* line;
    bool announced;
    double red;  // of the applied colour
    Rgb fill, stroke;  // the box's paints after it is applied
  };
  // The second step keeps the focus where it is: nothing is announced, yet the new red of 0.5
  // still goes to the stroke. The third moves to the fill, which takes 0.75 while the stroke keeps
  // 0.5. The first step can only be announced because the focus starts on the fill.
  const Step steps[] = {
      {"paint-focus stroke\n", true, 0.25, {}, {0.25, 0, 0}},
      {"paint-focus stroke\n", false, 0.5, {}, {0.5, 0, 0}},
      {"paint-focus fill\n", true, 0.75, {0.75, 0, 0}, {0.5, 0, 0}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.line);
    gHeard.clear();
    const std::vector<std::string> heard = heardPlaying(s.line);
    EXPECT_EQ(heard, s.announced ? std::vector<std::string>{notifier::kPaintStyleFillStrokeChanged}
                                 : std::vector<std::string>{});
    // The data is read only if something was announced, since gHeard is empty otherwise.
    if (s.announced) ASSERT_EQ(gHeard.front().data, docData());  // the current document
    HostColor c{};
    c.kind = colorkind::kThree;
    c.c.three = {s.red, 0, 0};
    ASSERT_EQ(paint->SetActiveColor(&c, 0), 0);
    Style st;
    // The paints are read from the model and not through the suite that set them, so the check
    // covers the art itself.
    ASSERT_EQ(Model::current().style(box, st), 0);
    EXPECT_EQ(st.fill.color, s.fill);
    EXPECT_EQ(st.stroke.color, s.stroke);
  }
}

TEST_F(HostNotifiers, ThePageIsTheFirstArtboardAndSyncingDrawsWhatWaits) {
  HostDocumentSetup setup{};
  ASSERT_EQ(docSuite->GetDocumentSetup(&setup), 0);
  EXPECT_EQ(setup.width, 800);
  EXPECT_EQ(setup.height, 600);
  const HostDocumentSetup smaller{300, 200};
  EXPECT_EQ(hear([&] { ASSERT_EQ(docSuite->SetDocumentSetup(&smaller), 0); }), Types{kDocChanged});
  // The new height is taken off at the bottom: the top stays at 600, so a height of 200 puts the
  // bottom at 600 - 200 = 400.
  const Rect page = Model::current().artboards(doc)->front().rect;
  EXPECT_EQ(page, (Rect{0, 600, 300, 400}));  // the top-left corner stays
  for (HostDocumentSetup bad : {HostDocumentSetup{0, 10}, HostDocumentSetup{10, -1}})
    EXPECT_NE(docSuite->SetDocumentSetup(&bad), 0);
  // One undo goes straight back to the width of 800, so the two refused sizes must not have left
  // steps of their own.
  ASSERT_TRUE(undo::undo());
  ASSERT_EQ(docSuite->GetDocumentSetup(&setup), 0);
  EXPECT_EQ(setup.width, 800);

  // Displayed coordinates count from the document's ruler origin (y down the page).
  const HostRealPoint origin{100, 500};
  ASSERT_EQ(docSuite->SetDocumentRulerOrigin(&origin), 0);
  // With the origin at 100,500 the point 110,490 becomes 110 - 100 = 10 across and 500 - 490 = 10
  // down. Hardening it turns the 10 down back into 500 - 10 = 490.
  const HostRealPoint soft = views::soften({110, 490});
  EXPECT_EQ(soft.h, 10);
  EXPECT_EQ(soft.v, 10);
  EXPECT_EQ(views::harden(soft).v, 490);

  // What waits to be drawn is drawn at once, inside the module's own message.
  const HostRealRect waiting{10, 20, 110, 70};
  // Set outside hear, so the invalidation is not in the list and the draw is the only message
  // expected. The draw must carry this rectangle alone, and nothing may be left waiting
  // afterwards.
  ASSERT_EQ(viewSuite->SetDocumentViewInvalidRect(view, &waiting), 0);
  EXPECT_EQ(hear([&] { ASSERT_EQ(docSuite->SyncDocument(), 0); }), Types{kHostAnnotationDraw});
  ASSERT_EQ(gHeard[0].rects.size(), 1u);
  EXPECT_EQ(gHeard[0].rects[0].right, 110);
  EXPECT_TRUE(views::viewOf(doc)->invalid.empty());
}

// Neither the fixture nor this test adds the groups, so the lookup by name has to find what is
// there after start-up.
TEST_F(HostNotifiers, TheHostsOwnMenuGroupsExist) {
  for (const char* name : {"View Mode", "Type Utilities", "Objects Paths Popup"})
    EXPECT_NE(qxhost::app::findMenuGroup(name), nullptr) << name;
}

}  // namespace
}  // namespace qxtest
