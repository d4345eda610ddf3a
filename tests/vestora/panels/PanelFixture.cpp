/*
 * Builds the environment each panel test runs in. SetUp installs a window factory, brings up the
 * base dialog fixture, opens an empty document, fills the global suite pointers from the host,
 * loads the resource module and finally makes the fixture's own panel state current. TearDown
 * closes leftover dialogs while that state is still current, then takes the pieces down. The
 * helpers between them create targetable art in the document and swap real editors for recording
 * fakes.
 */
#include "PanelFixture.h"

#include "plugin_base/ProductSuites.h"
#include "qxhost/LiveEffects.h"
#include "vestora/shell/ShellSuites.h"

namespace vestora::paneltest {

namespace {

// A failed acquisition is reported under the suite's name but does not stop SetUp, so one run
// lists every suite that could not be had. The defaults suit suite types that carry their own name
// and version; others pass both.
template <class T>
void acquire(qxhost::Host& host, const T*& pointer, const char* name = T::kName,
             int32_t version = T::kVersion) {
  const void* p = nullptr;
  EXPECT_EQ(host.basicSuite()->AcquireSuite(name, version, &p), 0) << name;
  pointer = static_cast<const T*>(p);
}

}  // namespace

void PanelTest::SetUp() {
  qxhost::ui::setPanelWindowFactory([](HostPanelRef) -> void* {
    return CreateWindowExW(0, u"STATIC", u"panel", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 600, 600,
                           nullptr, nullptr, qxwinThisModule(), nullptr);
  });
  DialogTest::SetUp();
  qxhost::doc::Model::current().clear();
  qxhost::doc::Model::current().newDocument("panel", {0, 200, 200, 0});
  acquire(host, sAIArt);
  acquire(host, sAIArtSet);
  acquire(host, sAIArtStyle);
  acquire(host, sAIArtStyleParser);
  acquire(host, sAICountedObject);
  acquire(host, sAIDictionary);
  acquire(host, sAIMatchingArt);
  acquire(host, sAIPath);
  acquire(host, sAIDocument);
  acquire(host, sAIDocumentList);
  acquire(host, sAIDocumentView);
  acquire(host, sAIAnnotator);
  acquire(host, sAICustomColor);
  acquire(host, sAISwatchList);
  acquire(host, sAIUndo);
  acquire(host, sAIUnicodeString, kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion);
  acquire(host, sAIPreference, kHostPreferenceSuite, kHostPreferenceSuiteVersion);
  acquire(host, sAILiveEffect);
  acquire(host, sAITool, kHostToolSuite, kHostToolSuiteVersion);
  acquire(host, sAITheme, kHostThemeSuite, kHostThemeSuiteVersion);
  qxhost::Module* module = host.load(QX_VESTORA_TEST_RESOURCES);
  ASSERT_NE(module, nullptr);
  resources = module->ref;
  panels.plugin = resources;
  panels.view = &view;
  // Runs after the suites are acquired and the plugin reference is set.
  findEditorEffectHandles(panels);
  setCurrentPanels(&panels);
}

void PanelTest::TearDown() {
  // Iterates over a copy, because destroying dialogs may change the manager's own list during the
  // loop.
  for (ADMDialogRef d :
       std::vector<ADMDialogRef>(QXDM::allDialogs().begin(), QXDM::allDialogs().end()))
    admDialogSuite->Destroy(d);
  // The panel state is a fixture member, so the global pointer must not outlive it.
  setCurrentPanels(nullptr);
  sAILiveEffect = nullptr;
  sAITool = nullptr;
  sAITheme = nullptr;
  DialogTest::TearDown();
  qxhost::ui::setPanelWindowFactory(nullptr);
  qxhost::doc::Model::current().clear();
}

HostArtHandle PanelTest::squareWith(double x, const std::vector<std::string>& effects,
                                    int32_t firstKind) {
  HostArtHandle a = nullptr;
  EXPECT_EQ(sAIArt->NewArt(hostart::kPath, hostart::kPlaceAboveAll, nullptr, &a), 0);
  std::vector<HostPathSegment> s;
  // Each segment's three points coincide, which makes the sides straight: x = 20 gives corners
  // (20,0), (30,0), (30,10) and (20,10).
  for (HostRealPoint p : {HostRealPoint{x, 0}, {x + 10, 0}, {x + 10, 10}, {x, 10}})
    s.push_back({p, p, p, 1});
  EXPECT_EQ(sAIPath->SetPathSegmentCount(a, 4), 0);
  EXPECT_EQ(sAIPath->SetPathSegments(a, 0, 4, s.data()), 0);
  EXPECT_EQ(sAIPath->SetPathClosed(a, 1), 0);
  std::vector<qxhost::fx::Instance> list;
  for (size_t i = 0; i < effects.size(); ++i) {
    qxhost::fx::Instance in;
    in.name = effects[i];
    // A nonzero firstKind affects only the first effect; the rest are post effects.
    in.kind = i == 0 && firstKind ? firstKind : liveeffect::kPostEffect;
    list.push_back(in);
  }
  const auto ref = qxhost::doc::ArtRef::fromBits(reinterpret_cast<uintptr_t>(a));
  if (!list.empty()) {
    EXPECT_EQ(qxhost::fx::setInstances(ref, list), 0);
  }
  return a;
}

void PanelTest::setTargeted(HostArtHandle art, bool on) {
  // The second argument is the mask, so only the targeted bit changes.
  ASSERT_EQ(sAIArt->SetArtUserAttr(art, hostart::kTargeted, on ? hostart::kTargeted : 0), 0);
}

void PanelTest::useFakeEditors() {
  for (int k = 0; k < editorkind::kCount; ++k)
    panels.editorPrototypes[static_cast<size_t>(k)] =
        std::make_shared<FakeEditor>(k, effectpos::kPost);
  panels.services.collectEditableEffects = [](HostArtHandle art, TargetEditors& record) {
    // One editor per recognised instance, in kind order (enough for the panels).
    const EditorKindCounts kinds = editorKindsOf(art);
    // Appends without clearing the record; counts of two for one kind and one for another yield
    // three editors.
    for (int k = 0; k < editorkind::kCount; ++k)
      for (int32_t n = 0; n < kinds.counts[static_cast<size_t>(k)]; ++n)
        record.editors.push_back(
            std::make_shared<FakeEditor>(k, kinds.positions[static_cast<size_t>(k)]));
  };
}

}  // namespace vestora::paneltest
