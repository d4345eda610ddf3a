// The Curvature Visualizer's panel on the dialog manager in the headless host, over real
// art with the effect's instances (rendered by the effect in this process): the slider's
// rounding, values the targets disagree about, the colour-scheme picker, and Apply,
// Shift-Apply, Shift-Alt-Apply, Detach All and Remove All.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "OffsetEffectProbe.h"
#include "OffsetPanelFixture.h"
#include "eve/Layout.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/TextHelpers.h"
#include "qxhost/LiveEffects.h"
#include "qxhost/Scenario.h"
#include "qxhost/UI.h"
#include "vestora/curvature/effect/CurvatureVisualizerEffect.h"
#include "vestora/curvature/effect/CurvatureVisualizerNames.h"
#include "vestora/curvature/panels/CurvatureVisualizerPanel.h"
#include "vestora/offset/effect/OffsetEffectState.h"

namespace vestora {
namespace {

namespace doc = qxhost::doc;
namespace fx = qxhost::fx;
using pluginbase::artChildren;

CurvatureVisualizerState gState;
HostErr render(HostLiveEffectGoMessage& m) { return runCurvatureVisualizerEffect(gState, m); }

ADMErr build(ADMDialogRef d) { return buildCurvatureVisualizerPanelLayout(d); }

class CurvaturePanel : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    gBasicSuite = host.basicSuite();
    ASSERT_EQ(qxtest::acquireOffsetEffectSuiteRows(), 0);
    ASSERT_EQ(acquireOffsetEffectSuites(), 0);  // the expansion of Detach
    getSuite(HostSwatchListSuite::kName, HostSwatchListSuite::kVersion, sAISwatchList);
    gState = CurvatureVisualizerState();
    fx::EffectInfo info;
    info.name = kCurvatureVisualizerEffect;
    info.flags = liveeffect::kPostEffect;
    info.inputMask =
        liveeffect::inputBit(hostart::kPath) | liveeffect::inputBit(hostart::kCompoundPath);
    ASSERT_EQ(fx::addHostEffect(info, render), 0);
    gState.effect = fx::findEffect(kCurvatureVisualizerEffect);
    doc::Model::current().clear();
    doc::Model::current().newDocument("panel", {0, 400, 400, 0});
    panel.effect = &gState;
    panel.documentOpen = true;
    panel.colorModel = 1;
    pluginbase::colorEnvironment().documentColorModel = 1;
    admDialogSuite->Create(plugin, "QX Curvature Visualizer", 16030, 3, build,
                           reinterpret_cast<intptr_t>(&panel), 0);
    ASSERT_NE(panel.dialog, nullptr);
    admDialogSuite->Show(panel.dialog, true);
    pump();
  }
  void TearDown() override {
    if (panel.dialog) admDialogSuite->Destroy(panel.dialog);
    panel.dialog = nullptr;
    fx::reset();
    doc::Model::current().clear();
    PanelTest::TearDown();
  }

  ADMItemRef item(int32_t id) { return panel.item(id); }
  static doc::ArtRef ref(HostArtHandle a) {
    return doc::ArtRef::fromBits(reinterpret_cast<uint64_t>(a));
  }
  HostArtHandle newArc(double x) {
    const double h = 0.5522847498 * 50;
    HostArtHandle a = nullptr;
    sAIArt->NewArt(hostart::kPath, hostart::kPlaceAboveAll, nullptr, &a);
    HostPathSegment s[2] = {{{x + 50, 100}, {x + 50, 100}, {x + 50, 100 + h}, 0},
                            {{x, 150}, {x + h, 150}, {x, 150}, 0}};
    sAIPath->SetPathSegmentCount(a, 2);
    sAIPath->SetPathSegments(a, 0, 2, s);
    return a;
  }
  // Instances with these scales on the art.
  void carry(HostArtHandle art, std::vector<double> scales) {
    std::vector<fx::Instance> list;
    for (double scale : scales) {
      fx::Instance i;
      i.name = kCurvatureVisualizerEffect;
      i.params = doc::Model::current().newDictionary();
      doc::Model::current().set(i.params, "scale", scale);
      list.push_back(i);
    }
    ASSERT_EQ(fx::setInstances(ref(art), list), 0);
  }
  void target(std::vector<HostArtHandle> art) {
    ASSERT_EQ(sAIArt->ModifyTargetedArtSet(art.data(), static_cast<int32_t>(art.size()),
                                           hostart::kTargetReplace),
              0);
  }
  double param(HostArtHandle art, int n, const char* key) {
    const std::vector<fx::Instance> list = fx::instances(ref(art));
    const doc::Value* v = doc::Model::current().get(list.at(static_cast<size_t>(n)).params, key);
    return v && std::holds_alternative<double>(*v) ? std::get<double>(*v) : -1;
  }
  size_t instanceCount(HostArtHandle art) { return fx::instances(ref(art)).size(); }
  static bool selected(HostArtHandle art) {
    int32_t attrs = 0;
    sAIArt->GetArtUserAttr(art, hostart::kSelected, &attrs);
    return attrs == hostart::kSelected;
  }
  static HostArtHandle below(HostArtHandle art) {
    HostArtHandle sibling = nullptr;
    sAIArt->GetArtSibling(art, &sibling);
    return sibling;
  }
  static size_t layerArtCount(HostArtHandle art) {
    HostArtHandle layer = nullptr;
    sAIArt->GetArtParent(art, &layer);
    return artChildren(layer).size();
  }
  // A detached comb: a plain group of filled polygons without notes.
  static void expectPlainComb(HostArtHandle group) {
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(pluginbase::artType(group), hostart::kGroup);
    EXPECT_FALSE(sAIArt->HasNote(group));
    size_t polygons = 0;
    for (HostArtHandle p : artChildren(group)) {
      EXPECT_FALSE(sAIArt->HasNote(p));
      ++polygons;
    }
    EXPECT_GT(polygons, 100u);
  }
  // The picker, run from the layout's text as the module runs it from its resource, with
  // the user's answers scripted.
  void answerPicker(const std::string& answers) {
    std::ifstream file(std::string(QX_SOURCE_DIR) +
                       "/vestora/resources/layouts/CVChooseColorScheme.qxev");
    std::stringstream text;
    text << file.rdbuf();
    const std::string layout = text.str();
    panel.runPicker = [this, layout](CurvatureVisualizerPanel& p) {
      return Eve::runModalLayoutText(plugin, "CVGradientPickerDLOG", layout, initColorSchemePicker,
                                     reinterpret_cast<intptr_t>(&p));
    };
    qxhost::Scenario sc;
    qxhost::ui::addUICommands(sc);
    ASSERT_TRUE(sc.run(host, answers));
  }

  CurvatureVisualizerPanel panel;
};

TEST_F(CurvaturePanel, SliderSnapsToTens) {
  struct Case {
    double slid, shown;
  };
  for (const Case& c : {Case{1234, 1230}, Case{3, 1}, Case{1235, 1240}, Case{9999, 10000}}) {
    admItemSuite->SetRealValue(item(2), c.slid);
    panel.sliderMoved(false);
    EXPECT_EQ(admItemSuite->GetRealValue(item(3)), c.shown) << c.slid;
    EXPECT_EQ(gState.panel.scale, c.shown);
  }
}

TEST_F(CurvaturePanel, DisagreeingTargetsShowBlankAndEditsLeaveThemAlone) {
  HostArtHandle a = newArc(50), b = newArc(200);
  carry(a, {500});
  carry(b, {700});
  target({a, b});
  panel.updateFromSelection();
  EXPECT_FALSE(admItemSuite->IsKnown(item(3)));
  EXPECT_FALSE(admItemSuite->IsKnown(item(2)));
  EXPECT_TRUE(admItemSuite->IsKnown(item(12)));
  EXPECT_EQ(admItemSuite->GetRealValue(item(12)), 100);
  EXPECT_TRUE(panel.valuesMixed);
  EXPECT_FALSE(admItemSuite->IsEnabled(item(18)));  // both carry the effect

  type(item(12), 40);
  EXPECT_DOUBLE_EQ(param(a, 0, "opacity"), 0.4);
  EXPECT_DOUBLE_EQ(param(b, 0, "opacity"), 0.4);
  EXPECT_EQ(param(a, 0, "scale"), 500);
  EXPECT_EQ(param(b, 0, "scale"), 700);

  // Art without the effect: Apply is enabled, and the items show the panel state again.
  HostArtHandle plain = newArc(300);
  target({plain});
  panel.updateFromSelection();
  EXPECT_TRUE(admItemSuite->IsEnabled(item(18)));
  EXPECT_TRUE(admItemSuite->IsKnown(item(3)));
}

// Beside the limit value the panel says "No limit" while the targets' limit is off, and
// nothing while it is on or the targets disagree; a click on the check box says it at once.
TEST_F(CurvaturePanel, TheLimitsStateIsShownBesideItsValue) {
  auto stateText = [&] {
    char text[64] = {};
    admItemSuite->GetText(item(20), text, sizeof text);
    return std::string(text);
  };
  EXPECT_EQ(stateText(), "No limit");  // the panel state's default: off
  auto withLimit = [&](double x, bool on) {
    HostArtHandle a = newArc(x);
    carry(a, {100});
    std::vector<fx::Instance> list = fx::instances(ref(a));
    doc::Model::current().set(list[0].params, "limitlength", on);
    EXPECT_EQ(fx::setInstances(ref(a), list), 0);
    return a;
  };
  HostArtHandle off = withLimit(50, false), on = withLimit(150, true), off2 = withLimit(250, false);
  struct Case {
    const char* name;
    std::vector<HostArtHandle> targets;
    const char* shown;
  };
  const Case cases[] = {
      {"off", {off}, "No limit"},
      {"on", {on}, ""},
      {"both off", {off, off2}, "No limit"},
      {"disagreeing", {off, on}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    target(c.targets);
    panel.updateFromSelection();
    EXPECT_EQ(stateText(), c.shown);
  }
  target({off});
  panel.updateFromSelection();
  setCheck(item(4), true);
  EXPECT_EQ(stateText(), "");
  const doc::Value* stored =
      doc::Model::current().get(fx::instances(ref(off)).at(0).params, "limitlength");
  ASSERT_TRUE(stored && std::holds_alternative<bool>(*stored));
  EXPECT_TRUE(std::get<bool>(*stored));
  setCheck(item(4), false);
  EXPECT_EQ(stateText(), "No limit");
}

TEST_F(CurvaturePanel, InstanceChooserFollowsTheCopies) {
  HostArtHandle a = newArc(50), one = newArc(200);
  carry(a, {100, 200, 300});
  carry(one, {900});
  target({a});
  panel.updateFromSelection();
  EXPECT_TRUE(admItemSuite->IsVisible(item(19)));
  ADMListRef list = admItemSuite->GetList(item(19));
  ASSERT_EQ(admListSuite->NumberOfEntries(list), 3);
  for (int32_t i = 0; i < 3; ++i) {
    char text[32] = {};
    admEntrySuite->GetText(admListSuite->IndexEntry(list, i), text, sizeof text);
    EXPECT_EQ(std::string(text), "Copy " + std::to_string(i + 1));
  }
  gState.instanceIndex = 2;
  panel.updateFromSelection();
  EXPECT_EQ(admItemSuite->GetRealValue(item(3)), 300);
  target({one});
  panel.updateFromSelection();
  EXPECT_EQ(gState.instanceIndex, 0);
  EXPECT_FALSE(admItemSuite->IsVisible(item(19)));
}

TEST_F(CurvaturePanel, PickerOkUseDefaultAndCancel) {
  // A gradient swatch of three stops: blue, white, orange.
  HostGradientHandle g = nullptr;
  ASSERT_EQ(sAIGradient->NewGradient(&g), 0);
  const pluginbase::HostString name = pluginbase::HostString::fromPlatform("Sea");
  sAIGradient->SetGradientName(g, name.get());
  HostColor colour{};
  colour.kind = colorkind::kGradient;
  colour.c.gradient.gradient = g;
  HostSwatchListRef swatches = nullptr;
  ASSERT_EQ(sAISwatchList->GetSwatchList(nullptr, &swatches), 0);
  HostSwatchRef swatch = nullptr;
  ASSERT_EQ(sAISwatchList->InsertNthSwatch(swatches, -1, &swatch), 0);
  ASSERT_EQ(sAISwatchList->SetAIColor(swatch, &colour), 0);

  const GradientRamp standard;
  answerPicker(
      "dialog-answer Curvature Visualizer Color Scheme | 5 | entry 1\n"
      "dialog-answer Curvature Visualizer Color Scheme | 1 | click\n");
  panel.pickScheme();
  EXPECT_FALSE(panel.pickerCancelled);
  GradientRamp fromSea;
  fromSea.setFromGradient(g, 1);
  EXPECT_FALSE(gState.panel.colorScheme.differs(fromSea));
  EXPECT_TRUE(gState.panel.colorScheme.differs(standard));
  EXPECT_TRUE(panel.pickerImages.empty());  // released with the picker

  answerPicker("dialog-answer Curvature Visualizer Color Scheme | 2 | click\n");
  panel.pickScheme();
  EXPECT_TRUE(panel.pickerCancelled);
  EXPECT_FALSE(gState.panel.colorScheme.differs(fromSea));

  answerPicker(
      "dialog-answer Curvature Visualizer Color Scheme | 3 | click\n"
      "dialog-answer Curvature Visualizer Color Scheme | 1 | click\n");
  panel.pickScheme();
  EXPECT_FALSE(panel.pickerCancelled);
  EXPECT_FALSE(gState.panel.colorScheme.differs(standard));
}

TEST_F(CurvaturePanel, ApplyDetachAndRemove) {
  HostArtHandle a = newArc(50), b = newArc(200);
  target({a, b});
  panel.updateFromSelection();
  ASSERT_TRUE(admItemSuite->IsEnabled(item(18)));
  panel.apply(false, false);
  EXPECT_EQ(instanceCount(a), 1u);
  EXPECT_EQ(instanceCount(b), 1u);
  EXPECT_FALSE(admItemSuite->IsEnabled(item(18)));

  // Shift: a plain group of filled polygons below the path, without notes, selected.
  HostArtHandle c = newArc(300);
  target({c});
  panel.apply(true, false);
  EXPECT_EQ(instanceCount(c), 0u);
  expectPlainComb(below(c));
  EXPECT_TRUE(selected(below(c)));

  // Remove All: every instance of the selected art goes.
  carry(a, {10, 20, 30});
  sAIMatchingArt->DeselectAll();
  sAIArt->SetArtUserAttr(a, hostart::kSelected, hostart::kSelected);
  panel.menuChosen(1);
  EXPECT_EQ(instanceCount(a), 0u);
  EXPECT_EQ(instanceCount(b), 1u);
}

// When the host makes no new instance (here: no effect to make one of), Apply and
// Shift-Apply leave the art as it was: no copy expanded beside it, no instance.
TEST_F(CurvaturePanel, ApplyLeavesTheArtAloneWhenNoInstanceIsMade) {
  HostArtHandle c = newArc(300);
  target({c});
  const size_t before = layerArtCount(c);
  const HostLiveEffectHandle effect = gState.effect;
  gState.effect = nullptr;
  for (bool shift : {true, false}) {
    SCOPED_TRACE(shift);
    panel.apply(shift, false);
    EXPECT_EQ(layerArtCount(c), before);
    EXPECT_EQ(instanceCount(c), 0u);
  }
  gState.effect = effect;
}

// Shift with Alt: the comb is detached as with Shift alone, but, with the document brought
// up to date, the art the effect acted on is what stays selected, not the detached group.
TEST_F(CurvaturePanel, ShiftAltApplySelectsTheArtInsteadOfItsComb) {
  HostArtHandle c = newArc(300);
  target({c});
  const size_t before = layerArtCount(c);
  host.setCallLogging(true);  // counted below
  auto synced = [&] {
    return std::count_if(host.log().begin(), host.log().end(), [](const std::string& line) {
      return line.find("SyncDocument -> 0") != std::string::npos;
    });
  };
  const auto syncsBefore = synced();
  panel.apply(true, true);
  EXPECT_EQ(synced(), syncsBefore + 1);  // the document brought up to date first
  EXPECT_EQ(instanceCount(c), 0u);
  expectPlainComb(below(c));
  EXPECT_EQ(layerArtCount(c), before + 1);
  EXPECT_TRUE(selected(c));
  EXPECT_FALSE(selected(below(c)));
}

// Detach All over a path with the effect and one without: only the first changes, its
// comb a plain selected group just below it; the other stays as it was and unselected.
TEST_F(CurvaturePanel, DetachAllTurnsOnlyTheEffectsIntoPlainGroups) {
  HostArtHandle a = newArc(50), b = newArc(200);
  carry(a, {100});
  sAIMatchingArt->DeselectAll();
  for (HostArtHandle art : {a, b})
    sAIArt->SetArtUserAttr(art, hostart::kSelected, hostart::kSelected);
  const size_t before = layerArtCount(a);
  HostArtHandle belowB = below(b);
  panel.menuChosen(0);
  EXPECT_EQ(instanceCount(a), 0u);
  expectPlainComb(below(a));
  EXPECT_TRUE(selected(below(a)));
  EXPECT_FALSE(selected(a));
  EXPECT_EQ(instanceCount(b), 0u);
  EXPECT_FALSE(selected(b));
  EXPECT_EQ(below(b), belowB);
  EXPECT_EQ(layerArtCount(a), before + 1);
}

}  // namespace
}  // namespace vestora
