// The plug-in object's routing of notifications and of messages whose part is missing.
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "ShellFixture.h"
#include "vestora/shell/EffectRows.h"

namespace {

namespace notifier = host::notifier;

// The document's scale factor and colour model as the tests set them (the headless
// host's document suite does not serve them).
double gScale = 1;
int16_t gColorModel = 2;
HostErr documentScale(double* scale) {
  *scale = gScale;
  return 0;
}
HostErr documentColorModel(int16_t* model) {
  *model = gColorModel;
  return 0;
}

class Routing : public vestoratest::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    document = *sAIDocument;
    document.GetDocumentScale = documentScale;
    document.GetDocumentColorModel = documentColorModel;
    sAIDocument = &document;
    gScale = 1;
    gColorModel = 2;

    // The module's effect panels and tools as their parts register them: the panels in
    // creation order, Block Shadow's lengths rescaled before Offset's.
    auto& h = plugin.hooks;
    std::vector<std::pair<vestora::EffectPanelHooks*, std::string>> panels;
    for (const char* name : {"offset", "shadow", "architect", "splatter", "visualizer", "editor"})
      panels.emplace_back(&h.panel(h.addPanel({.names = {name, 0, 0, 0, 0, name, name}})), name);
    for (vestora::PanelId scaled : {1, 0, 2, 3}) h.scaledPanels.push_back(scaled);
    offsetTool = h.addTool({.names = {"offset tool", 0, 0, 0}});
    shadowTool = h.addTool({.names = {"shadow tool", 0, 0, 0}});
    plugin.addEntryRows();
    for (auto& [panel, name] : panels) {
      panel->updateFromSelection = record(name + " loads");
      panel->collectTargets = [this, n = name] {
        calls.push_back(n + " targets");
        return n == targeted;
      };
      panel->rescaleLengths = [this, n = name](double ratio, double scale) {
        calls.push_back(n + " rescales " + std::to_string(ratio) + " " + std::to_string(scale));
      };
    }
    h.tool(offsetTool).clearTargets = record("offset tool forgets");
    h.tool(shadowTool).clearTargets = record("shadow tool forgets");
    h.mainPanel.refreshOnNotification = [this](const char* type) {
      calls.push_back(std::string("refresh ") + type);
    };
  }
  void TearDown() override {
    sAIDocument = nullptr;
    ShellTest::TearDown();
  }

  std::vector<std::string> rescaling() const {
    std::vector<std::string> out;
    for (const auto& c : calls)
      if (c.find("rescales") != std::string::npos || c.find("loads") != std::string::npos)
        out.push_back(c);
    return out;
  }

  HostDocumentSuite document{};
  vestora::ToolId offsetTool = vestora::kNoEntry, shadowTool = vestora::kNoEntry;
  std::string targeted;  // the panel whose selection holds targets
};

TEST_F(Routing, SelectionChangesLoadThePanelsUnlessThePreviewCausedThem) {
  ASSERT_EQ(notify(notifier::kArtSelectionChanged), 0);
  EXPECT_EQ(calls, (std::vector<std::string>{"offset loads", "shadow loads", "architect loads",
                                             "splatter loads", "visualizer loads", "editor loads",
                                             "refresh AI Art Selection Changed Notifier"}));

  // The gradient preview made and removed art: the undo right after it is not the user's.
  calls.clear();
  plugin.state.skipNextSelectionChange = true;
  notify(notifier::kCommandAfterUndo);
  EXPECT_FALSE(plugin.state.skipNextSelectionChange) << "the flag is used once";
  EXPECT_EQ(calls, std::vector<std::string>{"refresh AI Command Notifier: After Undo"});

  calls.clear();
  notify(notifier::kCommandAfterRedo);
  ASSERT_EQ(calls.size(), 9u);
  EXPECT_EQ(calls[6], "offset tool forgets") << "undo and redo drop the tools' targets";
  EXPECT_EQ(calls[7], "shadow tool forgets");
}

TEST_F(Routing, ADocumentScaleChangeRescalesOnlyByFiniteFactors) {
  openDocument("scaled");
  targeted = "architect";
  notify(notifier::kDocumentChanged);  // the first reading: 1, nothing to do
  EXPECT_TRUE(rescaling().empty());

  gScale = 10;
  notify(notifier::kDocumentChanged);
  EXPECT_EQ(rescaling(),
            (std::vector<std::string>{"shadow rescales 10.000000 10.000000",
                                      "offset rescales 10.000000 10.000000", "architect loads",
                                      "splatter rescales 10.000000 10.000000"}));
  EXPECT_EQ(plugin.state.documentScale, 10);

  // A factor that is not a finite positive number changes nothing.
  for (double bad : {std::numeric_limits<double>::quiet_NaN(),
                     std::numeric_limits<double>::infinity(), 0.0, -2.0}) {
    SCOPED_TRACE(bad);
    calls.clear();
    gScale = bad;
    notify(notifier::kDocumentChanged);
    EXPECT_TRUE(rescaling().empty());
    EXPECT_EQ(plugin.state.documentScale, 10);
  }
  // Back to a sound factor: rescaled from the last sound one.
  calls.clear();
  gScale = 5;
  notify(notifier::kDocumentChanged);
  EXPECT_EQ(rescaling().front(), "shadow rescales 0.500000 5.000000");
}

// The host announces a new key object (its "key-art", or a module's); the main panel's
// sync button follows it.
TEST_F(Routing, ANewKeyObjectRefreshesTheSyncButton) {
  plugin.hooks.mainPanel.refreshSyncButton = record("sync button");
  ASSERT_EQ(notify(notifier::kAlignmentKeyArtChanged), 0);
  EXPECT_NE(std::find(calls.begin(), calls.end(), "sync button"), calls.end());
}

TEST_F(Routing, AKeySuspensionHoldsTheAnnotationUntilTheMatchingResume) {
  struct Step {
    const char* type;
    bool held;
  };
  // Either key holds it; only a resume by key lets it go (the plain suspend and resume
  // of a tool do not touch it).
  const Step steps[] = {
      {notifier::kToolSuspendedBySpacebar, true}, {notifier::kToolResume, true},
      {notifier::kToolResumedBySpacebar, false},  {notifier::kToolSuspend, false},
      {notifier::kToolSuspendedByCmdKey, true},   {notifier::kToolResumedByCmdKey, false}};
  EXPECT_FALSE(plugin.state.annotationHold);
  for (const Step& s : steps) {
    notify(s.type);
    EXPECT_EQ(plugin.state.annotationHold, s.held) << s.type;
  }
}

TEST_F(Routing, AHandleThatMatchesNothingAndAnEmptyHookAnswerNotDone) {
  HostNotifierMessage stranger{};
  stranger.notifier = reinterpret_cast<HostNotifierHandle>(uintptr_t{0x9999});
  stranger.type = "AI Art Selection Changed Notifier";
  EXPECT_EQ(plugin.notify(&stranger.d), 0);
  EXPECT_TRUE(calls.empty());

  // Effects, tools and menu items whose part is not in the module.
  auto effect = reinterpret_cast<HostLiveEffectHandle>(uintptr_t{0x2000});
  vestora::installPlannedEffects(plugin.context);
  ASSERT_STREQ(plugin.liveEffects.front().name, "BRVGQXArchitect");
  plugin.liveEffects.front().handle = effect;
  HostLiveEffectGoMessage go{};
  go.effect = effect;
  EXPECT_EQ(plugin.goLiveEffect(&go.d), hosterr::kNotHandled);
  HostLiveEffectEditParamMessage edit{};
  edit.effect = effect;
  EXPECT_EQ(plugin.editLiveEffectParameters(&edit.d), hosterr::kNotHandled);
  HostLiveEffectScaleParamMessage scale{};
  scale.effect = effect;
  EXPECT_EQ(plugin.scaleLiveEffectParameters(&scale.d), hosterr::kNotHandled);

  auto tool = reinterpret_cast<HostToolHandle>(uintptr_t{0x3000});
  plugin.tool(offsetTool).handle = tool;
  HostToolMessage down{};
  down.tool = tool;
  EXPECT_EQ(plugin.toolMouseDown(&down.d), hosterr::kNotHandled);
  EXPECT_EQ(plugin.increaseDiameter(&down.d), hosterr::kNotHandled);

  // With the hook filled the same message is the part's.
  plugin.hooks.tool(offsetTool).mouseDown = [](HostToolMessage&) { return HostErr{0}; };
  EXPECT_EQ(plugin.toolMouseDown(&down.d), 0);
}

}  // namespace
