// A panel on StyleInstancePanelBase (Architect, Splatter) on the dialog manager in the
// headless host, over real art: its effect registered with the host and rendered by the
// effect's go on the test's state, a fresh document and settings folder, paths that carry
// instances with given keys, targeting and selection, and the keys read back.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "OffsetEffectProbe.h"
#include "OffsetPanelFixture.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/ParamColor.h"
#include "qxhost/LiveEffects.h"
#include "qxhost/UI.h"
#include "vestora/offset/effect/OffsetEffectState.h"

namespace vestora {

// `Go` renders the effect named `Name` on the fixture's state.
template <class Panel, class State, HostErr (*Go)(State&, HostLiveEffectGoMessage&),
          const char* Name>
class StyleInstancePanelTest : public PanelTest {
 public:
  inline static State state;

 protected:
  void SetUp() override {
    PanelTest::SetUp();
    gBasicSuite = host.basicSuite();
    ASSERT_EQ(qxtest::acquireOffsetEffectSuiteRows(), 0);
    ASSERT_EQ(acquireOffsetEffectSuites(), 0);  // the expansion of Detach
    appData = std::filesystem::temp_directory_path() /
              (std::string("qx_panel_") + Name + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(appData);
    std::filesystem::create_directories(appData);
    qxwinSetAppDataFolder(appData.u16string().c_str());
    state = State();
    qxhost::fx::EffectInfo info;
    info.name = Name;
    info.flags = liveeffect::kPostEffect;
    info.inputMask = liveeffect::inputBit(hostart::kPath);
    ASSERT_EQ(qxhost::fx::addHostEffect(info, render), 0);
    state.effect = qxhost::fx::findEffect(Name);
    qxhost::doc::Model::current().clear();
    qxhost::doc::Model::current().newDocument("panel", {0, 400, 400, 0});
    panel.effect = &state;
    panel.colorModel = 2;
  }
  void open(double scale = 1) {
    panel.documentScale = state.documentScale = scale;
    admDialogSuite->Create(plugin, Panel::kTraits.name, Panel::kTraits.dialogId, 3,
                           Panel::kTraits.build, reinterpret_cast<intptr_t>(&panel), 0);
    ASSERT_NE(panel.dialog, nullptr);
    admDialogSuite->Show(panel.dialog, true);
    pump();
  }
  void TearDown() override {
    if (panel.dialog) admDialogSuite->Destroy(panel.dialog);
    panel.dialog = nullptr;
    qxwinSetKeyState(VK_MENU, FALSE);
    qxwinSetAppDataFolder(nullptr);
    std::filesystem::remove_all(appData);
    qxhost::fx::reset();
    qxhost::doc::Model::current().clear();
    PanelTest::TearDown();
  }

  ADMItemRef item(int32_t id) { return panel.item(id); }
  bool known(int32_t id) { return admItemSuite->IsKnown(item(id)); }
  static qxhost::doc::ArtRef ref(HostArtHandle a) {
    return qxhost::doc::ArtRef::fromBits(reinterpret_cast<uint64_t>(a));
  }
  static HostArtHandle newLine(double y) {
    HostArtHandle a = nullptr;
    sAIArt->NewArt(hostart::kPath, hostart::kPlaceAboveAll, nullptr, &a);
    HostPathSegment s[2] = {{{10, y}, {10, y}, {10, y}, 0}, {{200, y}, {200, y}, {200, y}, 0}};
    sAIPath->SetPathSegmentCount(a, 2);
    sAIPath->SetPathSegments(a, 0, 2, s);
    return a;
  }
  static HostArtHandle newSquare() {
    HostArtHandle a = nullptr;
    sAIArt->NewArt(hostart::kPath, hostart::kPlaceAboveAll, nullptr, &a);
    HostPathSegment s[4] = {{{100, 100}, {100, 100}, {100, 100}, 0},
                            {{200, 100}, {200, 100}, {200, 100}, 0},
                            {{200, 200}, {200, 200}, {200, 200}, 0},
                            {{100, 200}, {100, 200}, {100, 200}, 0}};
    sAIPath->SetPathSegmentCount(a, 4);
    sAIPath->SetPathSegments(a, 0, 4, s);
    sAIPath->SetPathClosed(a, true);
    return a;
  }
  // Instances on the art, each with the given keys.
  using Keys = std::vector<std::pair<std::string, qxhost::doc::Value>>;
  void carry(HostArtHandle art, const std::vector<Keys>& instances) {
    std::vector<qxhost::fx::Instance> list;
    for (const Keys& keys : instances) {
      qxhost::fx::Instance i;
      i.name = Name;
      i.params = qxhost::doc::Model::current().newDictionary();
      for (const auto& [key, value] : keys) qxhost::doc::Model::current().set(i.params, key, value);
      list.push_back(i);
    }
    ASSERT_EQ(qxhost::fx::setInstances(ref(art), list), 0);
  }
  void target(std::vector<HostArtHandle> art) {
    ASSERT_EQ(sAIArt->ModifyTargetedArtSet(art.data(), static_cast<int32_t>(art.size()),
                                           hostart::kTargetReplace),
              0);
  }
  const qxhost::doc::Value* value(HostArtHandle art, int n, const char* key) {
    const std::vector<qxhost::fx::Instance> list = qxhost::fx::instances(ref(art));
    return qxhost::doc::Model::current().get(list.at(static_cast<size_t>(n)).params, key);
  }
  double real(HostArtHandle art, int n, const char* key) {
    const qxhost::doc::Value* v = value(art, n, key);
    return v && std::holds_alternative<double>(*v) ? std::get<double>(*v) : -1;
  }
  int32_t whole(HostArtHandle art, int n, const char* key) {
    const qxhost::doc::Value* v = value(art, n, key);
    return v && std::holds_alternative<int32_t>(*v) ? std::get<int32_t>(*v) : -1;
  }
  bool has(HostArtHandle art, int n, const char* key) { return value(art, n, key) != nullptr; }
  std::string text(ADMItemRef it) {
    char t[64] = {};
    admItemSuite->GetText(it, t, sizeof t);
    return t;
  }
  void choose(ADMItemRef popup, int32_t index) {
    ADMListRef list = admItemSuite->GetList(popup);
    admEntrySuite->Select(admListSuite->IndexEntry(list, index), true);
    admItemSuite->SendNotify(popup, "ADM User Changed Notifier");
  }
  size_t instanceCount(HostArtHandle art) { return qxhost::fx::instances(ref(art)).size(); }
  static bool selected(HostArtHandle art) {
    int32_t attrs = 0;
    sAIArt->GetArtUserAttr(art, hostart::kSelected, &attrs);
    return attrs == hostart::kSelected;
  }
  static void selectOnly(HostArtHandle art) {
    sAIMatchingArt->DeselectAll();
    sAIArt->SetArtUserAttr(art, hostart::kSelected, hostart::kSelected);
  }
  // The art next to `art` on one side, until art that is not a plain path.
  static std::vector<HostArtHandle> pathsBeside(HostArtHandle art, bool above) {
    std::vector<HostArtHandle> out;
    for (HostArtHandle at = art;;) {
      HostArtHandle next = nullptr;
      (above ? sAIArt->GetArtPriorSibling(at, &next) : sAIArt->GetArtSibling(at, &next));
      if (!next || pluginbase::artType(next) != hostart::kPath) return out;
      out.push_back(next);
      at = next;
    }
  }

  // The seed dialog (`init` its initialisation) with its items as the layout makes them:
  // the user types `typed` and presses OK; the field must be blank exactly while the seeds
  // are mixed.
  void answerSeedDialog(const std::string& typed, ADMDialogInitProc init) {
    panel.runSeedDialog = [this, &typed, init](Panel& p) {
      ADMDialogRef d = makeDialog(2, 240, 80);
      admDialogSuite->SetUserData(d, reinterpret_cast<intptr_t>(&p));
      ADMItemRef ok =
          WidgetTest::make(d, "ADM Text Push Button Type", ADMRect{150, 40, 230, 60}, 1);
      ADMItemRef field = WidgetTest::make(d, "ADM Text Edit Type", ADMRect{10, 10, 118, 30}, 4);
      init(d);
      EXPECT_EQ(admItemSuite->IsKnown(field), !p.seedMixed);
      admItemSuite->SetText(field, typed.c_str());
      admItemSuite->SendNotify(ok, "ADM User Changed Notifier");
      admDialogSuite->Destroy(d);
      return 1;
    };
  }

  Panel panel;
  std::filesystem::path appData;

 private:
  static HostErr render(HostLiveEffectGoMessage& m) { return Go(state, m); }
};

// Alt on a colour's swatch picks black of the document's model, RGB (1) or CMYK (2), and
// writes it into the targets: `pick` picks with Alt, `shown` is the panel's colour and
// `written` answers the colour the first target's instance holds.
inline void expectAltPicksDocumentBlack(const std::function<void()>& pick,
                                        const pluginbase::ParamColor& shown,
                                        const std::function<pluginbase::ParamColor()>& written) {
  const int32_t model = pluginbase::colorEnvironment().documentColorModel;
  for (const int32_t m : {1, 2}) {
    SCOPED_TRACE(m);
    pluginbase::colorEnvironment().documentColorModel = m;
    pick();
    EXPECT_EQ(shown.isRGB(), m == 1);
    EXPECT_EQ(shown.isCMYK(), m == 2);
    const int components = m == 1 ? 3 : 4;
    for (int i = 0; i < components; ++i)
      EXPECT_EQ(shown.component(i), m == 2 && i == 3 ? 1 : 0) << i;
    EXPECT_FALSE(colorsDiffer(written(), shown));
  }
  pluginbase::colorEnvironment().documentColorModel = model;
}

}  // namespace vestora
