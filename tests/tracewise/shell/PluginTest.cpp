// The plug-in object in the test process: rows of owners not linked answer '!MSG' and
// change nothing, repeated error codes are reported once per window on the object's
// clock, and the reload re-seeds the Twister (checked against the standard's outputs)
// while keeping the KISS words.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "host/HostAppSuites.h"
#include "host/HostTypes.h"
#include "QXDM/Startup.h"
#include "plugin_base/HostNames.h"
#include "tracewise/shell/TracewiseNeoPlugin.h"

namespace {

using tracewise::TracewiseNeoPlugin;

// A handle the host would have given; never dereferenced.
template <class Handle>
Handle fakeHandle(int& storage) {
  return reinterpret_cast<Handle>(&storage);
}

TEST(TracewisePlugin, RowsOfUnlinkedOwnersAnswerNotHandledAndChangeNothing) {
  TracewiseNeoPlugin plugin{nullptr};
  int toolStorage = 0, itemStorage = 0, otherStorage = 0;
  plugin.tools.front().handle = fakeHandle<HostToolHandle>(toolStorage);
  HostToolMessage tool{};
  tool.tool = plugin.tools.front().handle;
  EXPECT_EQ(plugin.toolMouseDown(&tool.d), hosterr::kNotHandled);
  EXPECT_EQ(plugin.trackToolCursor(&tool.d), hosterr::kNotHandled);
  EXPECT_EQ(plugin.editTool(&tool.d), hosterr::kNotHandled);
  // A handle of no row is not the module's: 0.
  tool.tool = fakeHandle<HostToolHandle>(otherStorage);
  EXPECT_EQ(plugin.toolMouseDown(&tool.d), 0);

  // A panel item of an owner not linked: its panel is not made.
  plugin.panels.front().menuItem = fakeHandle<HostMenuItemHandle>(itemStorage);
  HostMenuItemMessage item{};
  item.menuItem = plugin.panels.front().menuItem;
  EXPECT_EQ(plugin.goMenuItem(&item.d), hosterr::kNotHandled);
  EXPECT_EQ(plugin.panels.front().dialog, nullptr);

  // Playback of one of its events without the operations' owner.
  HostDoActionMessage play{};
  play.eventName = plugin.actions.front().event;
  EXPECT_EQ(plugin.doAction(&play.d), hosterr::kNotHandled);
  EXPECT_EQ(plugin.constrainAngle, 0.0);
  EXPECT_EQ(plugin.documentScale, 1.0);
}

TEST(TracewisePlugin, OneCodeWithinFiveSecondsIsReportedOnce) {
  TracewiseNeoPlugin plugin{nullptr};
  int64_t now = 1000;
  plugin.clock = [&now] { return now; };
  const HostErr code = hostCode("ABCD"), other = hostCode("WXYZ");
  struct Step {
    int64_t at;
    HostErr code;
    int64_t reportedAt;  // lastErrorTime afterwards: moves only when reported
  };
  const Step steps[] = {
      {1000, code, 1000},  // first report
      {1004, code, 1000},  // same code inside the window: not again
      {1004, other, 1004},  // another code: at once
      {1005, other, 1004},  // its repeat, inside its window
      {1009, other, 1009},  // five seconds later: again
  };
  for (const Step& s : steps) {
    now = s.at;
    plugin.reportError(s.code, "AI Tool", "AI Mouse Down", nullptr);
    EXPECT_EQ(plugin.lastErrorTime, s.reportedAt) << s.at;
    EXPECT_EQ(plugin.lastErrorCode, s.code) << s.at;
  }
  // The host's silent codes are never reported.
  plugin.reportError(hostCode("MOOT"), "AI Tool", "AI Mouse Down", nullptr);
  EXPECT_EQ(plugin.lastErrorCode, other);
}

TEST(TracewisePlugin, ReloadReseedsTheTwisterAndKeepsTheKissWords) {
  TracewiseNeoPlugin plugin{nullptr};
  EXPECT_NE(plugin.kiss.y, 0u);
  // The standard's first output of MT19937 at its default seed 5489.
  EXPECT_EQ(plugin.twister(), 3499211612u);
  for (int i = 0; i < 100; ++i) plugin.twister();
  const tracewise::KissState kiss = plugin.kiss;
  plugin.reloadFixup();
  EXPECT_EQ(plugin.twister(), 3499211612u);
  EXPECT_EQ(plugin.kiss.x, kiss.x);
  EXPECT_EQ(plugin.kiss.c, kiss.c);
  // And the standard's 10000th output (C++ [rand.predef]).
  std::mt19937 reference;
  reference.discard(9999);
  plugin.reloadFixup();
  plugin.twister.discard(9999);
  EXPECT_EQ(plugin.twister(), 4123659995u);
  EXPECT_EQ(reference(), 4123659995u);
}

TEST(TracewisePlugin, PercentTableRoundsEachHundredthOf255) {
  TracewiseNeoPlugin plugin{nullptr};
  // k = 1: 2.55 -> 3; k = 50: 127.5 -> 128 (half away from zero); k = 99: 252.45 -> 252.
  const std::pair<int, int> cases[] = {{1, 3}, {2, 5}, {50, 128}, {99, 252}, {100, 255}};
  for (const auto& [k, value] : cases) EXPECT_EQ(plugin.percentTable[k - 1], value) << k;
  plugin.percentTable.fill(0);
  plugin.reloadFixup();
  EXPECT_EQ(plugin.percentTable[49], 128);
}

TEST(TracewisePlugin, KissSeedNeverHasAZeroY) {
  for (uint32_t seed : {0u, 1u, 12345u, 0xFFFFFFFFu})
    EXPECT_NE(tracewise::makeKissState(seed).y, 0u) << seed;
  // The same seed gives the same words.
  const tracewise::KissState a = tracewise::makeKissState(77), b = tracewise::makeKissState(77);
  EXPECT_EQ(a.x, b.x);
  EXPECT_EQ(a.z, b.z);
}

// Transform Again goes to the selected orient tool: answered by its owner once linked,
// '!MSG' before; with any other tool (or none) selected it is 0 and nothing runs.
TEST(TracewisePlugin, TransformAgainReachesTheSelectedOrientToolOnly) {
  static_assert(QX_PLUGIN_EXTRA_OP == QX_PLUGIN_EXTRA_TRANSFORM_AGAIN,
                "the module's class has \"AI Transform Again\" as its sixty-first operation");
  struct Case {
    const char* selectedTool;  // null: no tool of the module selected
    bool linked;
    HostErr answer;
    int orientRepeats, transformRepeats;
  };
  const HostErr kOrientAnswer = hostCode("ornt"), kTransformAnswer = hostCode("ortf");
  const Case cases[] = {
      {nullptr, true, 0, 0, 0},
      {"Circle by Points Tool", true, 0, 0, 0},
      {"Quick Orient Tool", true, 0, 0, 0},
      {"Orient Tool", false, hosterr::kNotHandled, 0, 0},
      {"Orient Transform Tool", false, hosterr::kNotHandled, 0, 0},
      {"Orient Tool", true, kOrientAnswer, 1, 0},
      {"Orient Transform Tool", true, kTransformAnswer, 0, 1},
  };
  for (const Case& c : cases) {
    TracewiseNeoPlugin plugin{nullptr};
    int orientRepeats = 0, transformRepeats = 0;
    if (c.linked) {
      plugin.owners.repeatOrient = [&] { return ++orientRepeats, kOrientAnswer; };
      plugin.owners.repeatOrientTransform = [&] { return ++transformRepeats, kTransformAnswer; };
    }
    int selectedRows = 0;
    for (pluginbase::ToolRow& row : plugin.tools) {
      row.isSelected = c.selectedTool != nullptr && std::string(row.name) == c.selectedTool;
      selectedRows += row.isSelected ? 1 : 0;
    }
    ASSERT_EQ(selectedRows, c.selectedTool != nullptr ? 1 : 0) << "no tool row " << c.selectedTool;
    const char* label = c.selectedTool != nullptr ? c.selectedTool : "none";
    EXPECT_EQ(plugin.transformAgain(nullptr), c.answer) << label << " linked " << c.linked;
    EXPECT_EQ(orientRepeats, c.orientRepeats) << label;
    EXPECT_EQ(transformRepeats, c.transformRepeats) << label;
  }
}

}  // namespace

// The other product's version text: one character each at 0, 2 and 4 as decimal digits.
TEST(TracewisePlugin, VersionRepliesReadTheirThreeDigits) {
  struct Case {
    const char* text;
    int32_t version;
    bool dynamic;
  };
  const Case cases[] = {{"3.0.0", 300, true},   {"2.9.9", 299, false}, {"0.0.0", 0, true},
                        {"12.3.4", 100, false}, {"4.x.1", 401, true},  {"3.1.", 310, true},
                        {"3.1", -1, false},     {"", -1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const int32_t v = tracewise::readVersionReply(c.text);
    EXPECT_EQ(v, c.version);
    EXPECT_EQ(v >= 0 && tracewise::versionMakesCirclesDynamic(v), c.dynamic);
  }
  EXPECT_EQ(tracewise::readVersionReply(nullptr), -1);
}

namespace {

// The tools' on-canvas scale for the dialog manager's UI scale: the ratio below 2, half of
// it from 2, a third of it from 3; a ratio that is not a positive number gives 1.
TEST(TracewisePlugin, TheToolsScaleFollowsTheUIScaleInThreeBands) {
  struct Case {
    double ratio, scale;
  };
  const Case cases[] = {{1, 1},        {1.5, 1.5}, {1.99, 1.99}, {2, 1},       {2.5, 1.25},
                        {2.99, 1.495}, {3, 1},     {3.75, 1.25}, {4, 4.0 / 3}, {0, 1},
                        {-2, 1},       {NAN, 1},   {INFINITY, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ratio);
    EXPECT_DOUBLE_EQ(tracewise::toolUIScale(c.ratio), c.scale);
  }
}

// When all plug-ins have started, the tools take the dialog manager's scale.
TEST(TracewisePlugin, AllPluginsStartedTakesTheUIScale) {
  TracewiseNeoPlugin plugin{nullptr};
  QXDM::setUIScalePercent(250);
  for (pluginbase::NotifierRow& row : plugin.notifierRows)
    if (pluginbase::sameName(row.type, "AI All Plug-ins Started Notifier") && row.react)
      row.react(HostNotifierMessage{});
  QXDM::setUIScalePercent(100);
  EXPECT_DOUBLE_EQ(plugin.uiScale, 1.25);
}

}  // namespace
