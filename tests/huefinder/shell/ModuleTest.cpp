// Huefinder.aip in the headless host: the first Reload only acquires, Startup allocates the
// state block, Unload releases in its order and a reload gives the handles back; the legacy
// effect only when no module has one; without the core plug-in the features withdrawn
// silently; the maker's shared menus beside another product; the companion's answer; the
// Output Preview items and their dialog.
#include <gtest/gtest.h>

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "EnvoyStandIn.h"
#include "HostLog.h"
#include "ModuleKit.h"
#include "OwnAppData.h"
#include "host/ArtSuites.h"
#include "host/EffectSuites.h"
#include "host/HostSuites.h"
#include "host/HostUISuites.h"
#include "huefinder/shell/Huefinder.h"
#include "qxhost/Actions.h"
#include "qxhost/App.h"
#include "qxhost/ColorResources.h"
#include "qxhost/Document.h"
#include "qxhost/DocumentCommands.h"
#include "qxhost/Filters.h"
#include "qxhost/Host.h"
#include "qxhost/LiveEffects.h"
#include "qxhost/PaintStyle.h"
#include "qxhost/Scenario.h"
#include "qxhost/Text.h"
#include "qxhost/UI.h"

namespace {

constexpr const char* kLegacy = "Tintwell CS Swap Channels";
constexpr const char* kSelectItem = "Huefinder Select Effects";

class HuefinderModule : public qxtest::ModuleKit {
 protected:
  HuefinderModule() : ModuleKit(HUEFINDER_MODULE, "Huefinder") {}
  void withCore() { offerCore(); }
  qxhost::Module& start() {
    ModuleKit::start();
    return *module();
  }
  const huefinder::PluginGlobals* globals(const qxhost::Module& m) const {
    return static_cast<const huefinder::PluginGlobals*>(m.globals);
  }
  // The log lines with the prefix, in order, with the prefix cut off.
  std::vector<std::string> linesAfter(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const std::string& l : host.log())
      if (l.rfind(prefix, 0) == 0) out.push_back(l.substr(prefix.size()));
    return out;
  }
  qxtest::OwnAppData appData;
};

TEST_F(HuefinderModule, TheKitsWalkFindsEveryHandlerBoundAndAnswered) { walkModule(); }

TEST_F(HuefinderModule, FirstReloadOnlyAcquiresAndStartupKeepsOneHandlePerCommandItem) {
  withCore();
  qxhost::Module& m = start();
  // Up to the first Reload's answer: the 70 rows and nothing else.
  std::vector<std::string> untilReload;
  for (const std::string& l : host.log()) {
    if (l.find("send Huefinder 'SP Access'/'Reload'") != std::string::npos) break;
    if (l.rfind("Huefinder: ", 0) == 0 && l.find("is equal") == std::string::npos)
      untilReload.push_back(l);
  }
  ASSERT_EQ(untilReload.size(), 70u) << logText();
  int rasterize = 0;
  for (const std::string& l : untilReload) {
    EXPECT_EQ(l.rfind("Huefinder: acquire '", 0), 0u) << l;
    rasterize += l == "Huefinder: acquire 'AI Rasterize Suite' v12 -> 0";
  }
  EXPECT_EQ(rasterize, 2);
  EXPECT_EQ(untilReload.front(), "Huefinder: acquire 'AI Block Suite' v4 -> 0");
  EXPECT_EQ(untilReload.back(), "Huefinder: acquire 'AI Limits Suite' v2 -> 0");
  // Start-up takes no held suite again.
  for (const char* suite : {"'AI Block Suite'", "'AI Filter Suite'", "'AI Menu Suite'",
                            "'AI Live Effect Suite'", "'AI Action Manager Suite'"})
    EXPECT_EQ(logCount(std::string("Huefinder: acquire ") + suite), 1) << suite;

  const huefinder::PluginGlobals* g = globals(m);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->commandItemCount, 5u);
  EXPECT_EQ(g->commandItems[0], qxhost::app::findMenuItem(kSelectItem));
  EXPECT_EQ(g->commandItems[1], qxhost::app::findMenuItem("Huefinder Quick Separations"));
  EXPECT_EQ(g->commandItems[3], qxhost::app::findMenuItem("Huefinder Ink Coverage"));
  EXPECT_EQ(g->commandItems[4], qxhost::app::findMenuItem("Huefinder Separations"));
  EXPECT_NE(g->filter, nullptr);
  EXPECT_NE(g->liveEffect, nullptr);
  EXPECT_EQ(g->preview, 1);
  EXPECT_EQ(g->dialogValues[2], 1);
  EXPECT_EQ(g->frameworkState, 1);
  EXPECT_EQ(logCount("block suite: allocate " +
                     std::to_string(offsetof(huefinder::PluginGlobals, commandItems) +
                                    5 * sizeof(HostMenuItemHandle)) +
                     " -> 0"),
            1);
  EXPECT_EQ(logCount("-> 'UNIM'"), 0);
}

TEST_F(HuefinderModule, UnloadReleasesInItsOrderAndAReloadGivesEveryHandleBack) {
  withCore();
  qxhost::Module& m = start();
  const huefinder::PluginGlobals* g = globals(m);
  ASSERT_NE(g, nullptr);
  const HostMenuItemHandle item = g->commandItems[0];
  const HostLiveEffectHandle effect = g->liveEffect;
  host.clearLog();
  ASSERT_EQ(host.send(m, "SP Access", "Unload"), 0);
  const std::vector<std::string> released = linesAfter("Huefinder: release '");
  ASSERT_EQ(released.size(), 70u) << logText();
  const std::vector<std::string> firstAndLast = {
      released[0], released[1], released[5], released[6], released[67], released[68], released[69]};
  EXPECT_EQ(firstAndLast,
            (std::vector<std::string>{"AI Live Effect Suite' v7 -> 0",
                                      "AI Dictionary Suite' v10 -> 0", "AI Menu Suite' v11 -> 0",
                                      "AI Filter Suite' v4 -> 0", "SP Blocks Suite' v2 -> 0",
                                      "AI Block Suite' v4 -> 0", "SP Access Suite' v3 -> 0"}));
  host.clearLog();
  ASSERT_EQ(host.send(m, "SP Access", "Reload"), 0);
  EXPECT_EQ(linesAfter("Huefinder: acquire '").size(), 70u);
  // The same block, the same handles, and the command still answers its item.
  EXPECT_EQ(globals(m), g);
  EXPECT_EQ(g->commandItems[0], item);
  EXPECT_EQ(g->liveEffect, effect);
  qxhost::doc::Model::current().newDocument("reloaded", {0, 200, 200, 0});
  EXPECT_EQ(qxhost::app::chooseMenuItem(item), 0) << logText();
  EXPECT_EQ(logCount("Huefinder: layer suite: GetFirstLayer"), 1);
}

// The legacy effect: registered by this module only when no module has one.
TEST_F(HuefinderModule, RegistersTheLegacyEffectOnlyWhenNoModuleHasIt) {
  for (const bool registeredFirst : {false, true}) {
    SCOPED_TRACE(registeredFirst);
    qxhost::Host fresh;
    qxtest::CallLog freshCallLog{fresh};
    fresh.addSuite(kEnvoySuiteName, kEnvoySuiteVersion, &qxtest::kEnvoyStandIn, 7);
    qxhost::Module* other = fresh.load(SEEKSWAP_MODULE);
    ASSERT_NE(other, nullptr);
    const void* p = nullptr;
    ASSERT_EQ(fresh.basicSuite()->AcquireSuite("AI Live Effect Suite", 7, &p), 0);
    const auto* fx = static_cast<const HostLiveEffectSuite*>(p);
    HostLiveEffectHandle theirs = nullptr;
    if (registeredFirst) {
      const HostLiveEffectData data{other->ref, kLegacy, kLegacy, 1, 0, 0xECFF, 0x40002};
      ASSERT_EQ(fx->AddLiveEffect(&data, &theirs), 0);
    }
    ASSERT_NE(fresh.load(HUEFINDER_MODULE), nullptr);
    ASSERT_EQ(fresh.startAll(), 0);
    int32_t n = 0, named = 0;
    fx->CountLiveEffects(&n);
    HostLiveEffectHandle found = nullptr;
    for (int32_t i = 0; i < n; ++i) {
      HostLiveEffectHandle e = nullptr;
      const char* name = nullptr;
      if (fx->GetNthLiveEffect(i, &e) == 0 && fx->GetLiveEffectName(e, &name) == 0 &&
          std::string(name) == kLegacy) {
        ++named;
        found = e;
      }
    }
    EXPECT_EQ(named, 1);
    const auto* g = static_cast<const huefinder::PluginGlobals*>(fresh.find("Huefinder")->globals);
    if (registeredFirst) {
      EXPECT_EQ(found, theirs);
      EXPECT_EQ(g->legacyEffect, nullptr);
    } else {
      EXPECT_EQ(g->legacyEffect, found);
    }
    fresh.basicSuite()->ReleaseSuite("AI Live Effect Suite", 7);
    fresh.shutdownAll();
    qxhost::fx::reset();
    qxtest::EnvoyStandIn::reset();
  }
}

TEST_F(HuefinderModule, ConvertColorSpaceAnswersZeroForAForeignEffect) {
  withCore();
  qxhost::Module& m = start();
  HostLiveEffectConvertColorMessage message{};
  message.effect = reinterpret_cast<HostLiveEffectHandle>(&message);  // nobody's
  EXPECT_EQ(host.send(m, "AI Live Effect", "AI Live Effect Convert Color Space", &message.d), 0);
  message.effect = globals(m)->liveEffect;  // ours: nothing to convert
  EXPECT_EQ(host.send(m, "AI Live Effect", "AI Live Effect Convert Color Space", &message.d), 0);
}

TEST_F(HuefinderModule, ConvertColorSpaceOfItsOwnEffectNeedsTheDictionarySuite) {
  withCore();
  host.refuseSuite("AI Dictionary Suite");
  qxhost::Module& m = start();
  HostLiveEffectConvertColorMessage message{};
  message.effect = globals(m)->liveEffect;
  ASSERT_NE(message.effect, nullptr);
  EXPECT_EQ(host.send(m, "AI Live Effect", "AI Live Effect Convert Color Space", &message.d),
            hostCode("S!Fd"));
  message.effect = reinterpret_cast<HostLiveEffectHandle>(&message);  // nobody's: still 0
  EXPECT_EQ(host.send(m, "AI Live Effect", "AI Live Effect Convert Color Space", &message.d), 0);
  host.allowSuite("AI Dictionary Suite");
}

TEST_F(HuefinderModule, WithoutTheCorePluginItsFeaturesAreWithdrawnSilently) {
  qxhost::Module& m = start();
  const huefinder::PluginGlobals* g = globals(m);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(qxhost::app::findMenuItem(kSelectItem), nullptr);
  EXPECT_EQ(g->filter, nullptr);
  EXPECT_EQ(g->liveEffect, nullptr);
  EXPECT_EQ(logCount("menu item '" + std::string(kSelectItem) + "' removed"), 1);
  EXPECT_EQ(logCount("alert '"), 0) << logText();
  EXPECT_EQ(logCount("-> 'UNIM'"), 0);
}

// Seekswap starts first: it makes the maker's groups and Help items; Huefinder adds its own
// About and Learn items beside them.
TEST_F(HuefinderModule, AddsOnlyItsOwnItemsWithAnotherProductStartedFirst) {
  withCore();
  ASSERT_NE(host.load(SEEKSWAP_MODULE), nullptr);
  start();
  const qxhost::Module* huefinder = host.find("Huefinder");
  expectGroupsOwnedBy({"com.brivelgraphics.about", "com.brivelgraphics.window",
                       "com.brivelgraphics.learn", "com.brivelgraphics.helpnew",
                       "com.brivelgraphics.myaccount"},
                      "Seekswap");
  expectMenuItems({
      {"com.brivelgraphics.about", "Huefinder About Menu Item", "Huefinder...", 0},
      {"com.brivelgraphics.learn", "Huefinder Learn Menu Item", "Learn Huefinder...", 1},
      {"SelectExternal", kSelectItem, "Huefinder Effects", 0},
  });
  const huefinder::PluginGlobals* g = globals(*huefinder);
  EXPECT_EQ(g->supportItem, nullptr);
  EXPECT_EQ(g->accountItem, nullptr);
}

TEST_F(HuefinderModule, AnswersTheCompanionExactlyAndDropsWhatIsNotForIt) {
  withCore();
  start();
  ASSERT_NE(qxtest::EnvoyStandIn::handler, nullptr);
  struct Case {
    const char* name;
    std::string text;
    bool answered;
  };
  const std::string reference = "\"reference\":\"uahx6:3458lzx8-10f5-36j8-hj45-833102y08q55\"";
  const Case cases[] = {
      {"ours",
       R"({"target":{"name":"com.brivelgraphics.huefinder"},"message_id":"m-1","command":[{"name":"activate_ui_element",)" +
           reference + "}]}",
       true},
      {"another reference",
       R"({"target":{"name":"com.brivelgraphics.huefinder"},"message_id":7,"command":[{"name":"activate_ui_element","reference":"x:y"}]})",
       true},
      {"another product",
       R"({"target":{"name":"com.brivelgraphics.vestora"},"message_id":"m-2","command":[{"name":"activate_ui_element",)" +
           reference + "}]}",
       false},
      {"malformed", R"({"target":{"name":"com.brivelgraphics.huefinder",)", false},
      {"command not a string",
       R"({"target":{"name":"com.brivelgraphics.huefinder"},"message_id":"m-3","command":[{"name":5}]})",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qxtest::EnvoyStandIn::sent.clear();
    EXPECT_EQ(qxtest::EnvoyStandIn::handler("com.brivelgraphics.brivelmanager", c.text.c_str()), 0);
    ASSERT_EQ(qxtest::EnvoyStandIn::sent.size(), c.answered ? 1u : 0u);
    if (!c.answered) continue;
    const nlohmann::json id = nlohmann::json::parse(c.text)["message_id"];
    const std::string expected =
        R"({"body":{"command":{"name":"activate_ui_element_result","success":true},"message_id":)" +
        id.dump() +
        R"(,"source":{"ai_version":"AICC28_1","name":"com.brivelgraphics.huefinder"},"target":{"name":"com.brivelgraphics.brivelmanager"}},"header":{"recipient":"ui"}})";
    EXPECT_EQ(qxtest::EnvoyStandIn::sent[0], expected);
  }
}

}  // namespace

// The Output Preview submenu: three items under the View Mode group that the host enables
// by itself on a CMYK document only.
TEST_F(HuefinderModule, OutputPreviewItemsSitInTheirSubmenuAndNeedACmykDocument) {
  withCore();
  start();
  const HostMenuItemHandle submenu = qxhost::app::findMenuItem("Huefinder Output Preview");
  const qxhost::app::MenuItemState* s = qxhost::app::menuItem(submenu);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->group, qxhost::app::findMenuGroup("View Mode"));
  EXPECT_EQ(s->text, u"Huefinder Output Preview");
  const HostMenuGroup group = qxhost::app::findMenuGroup("Huefinder Output Preview");
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(s->submenu, group);
  const struct {
    const char* key;
    const char16_t* text;
  } kItems[] = {{"Huefinder Quick Separations", u"Quick Separations"},
                {"Huefinder Overprint Preview", u"Overprint Preview"},
                {"Huefinder Ink Coverage", u"Ink Coverage"}};
  auto& model = qxhost::doc::Model::current();
  const qxhost::doc::DocRef d = model.newDocument("rgb", {0, 200, 200, 0});
  qxhost::app::updateMenus();
  for (const auto& c : kItems) {
    const qxhost::app::MenuItemState* item =
        qxhost::app::menuItem(qxhost::app::findMenuItem(c.key));
    ASSERT_NE(item, nullptr) << c.key;
    EXPECT_EQ(item->group, group) << c.key;
    EXPECT_EQ(item->text, c.text);
    EXPECT_EQ(item->options, 1) << c.key;
    EXPECT_FALSE(item->enabled) << c.key;
  }
  ASSERT_EQ(model.setColorModel(d, 2), 0);
  qxhost::app::updateMenus();
  for (const auto& c : kItems)
    EXPECT_TRUE(qxhost::app::menuItem(qxhost::app::findMenuItem(c.key))->enabled) << c.key;
  EXPECT_EQ(logCount("-> 'UNIM'"), 0);
}

// Quick Separations turns overprint preview on before its dialog; the other items leave
// the view style alone. Edges and layers come back, and the settings reach the store.
TEST_F(HuefinderModule, OutputPreviewRunsItsDialogAndLeavesTheDocumentAsItWas) {
  withCore();
  start();
  auto& model = qxhost::doc::Model::current();
  const qxhost::doc::DocRef d = model.newDocument("cmyk", {0, 200, 200, 0});
  ASSERT_EQ(model.setColorModel(d, 2), 0);
  const HostBasicSuite* basic = host.basicSuite();
  const void* p = nullptr;
  ASSERT_EQ(basic->AcquireSuite("AI Document View Suite", 14, &p), 0);
  const auto* views = static_cast<const HostDocumentViewSuite*>(p);
  ASSERT_EQ(basic->AcquireSuite("AI Preference Suite", 7, &p), 0);
  const auto* prefs = static_cast<const HostPreferenceSuite*>(p);
  const struct {
    const char* key;
    int16_t style;
  } kCases[] = {{"Huefinder Overprint Preview", 0},
                {"Huefinder Ink Coverage", 0},
                {"Huefinder Quick Separations", 0x100}};
  for (const auto& c : kCases) {
    qxhost::Scenario sc;
    qxhost::ui::addUICommands(sc);
    EXPECT_TRUE(sc.run(host, std::string("dialog-answer Huefinder Output Preview | 2 | click\n"
                                         "menu ") +
                                 c.key + "\n"))
        << c.key << logText();
    for (const auto& f : sc.failures()) ADD_FAILURE() << f;
    int16_t style = -1;
    ASSERT_EQ(views->GetDocumentViewStyle(nullptr, &style), 0);
    EXPECT_EQ(style, c.style) << c.key;
    HostBool edges = 0;
    ASSERT_EQ(views->GetShowEdges(nullptr, &edges), 0);
    EXPECT_EQ(edges, 1) << c.key;
  }
  double dim = 0, level = 0;
  ASSERT_EQ(prefs->GetRealPreference("Huefinder Output Preview", "overprintDim", &dim), 0);
  EXPECT_EQ(dim, static_cast<double>(0.1f));
  ASSERT_EQ(prefs->GetRealPreference("Huefinder Output Preview", "inkLevel1", &level), 0);
  EXPECT_EQ(level, static_cast<double>(3.2f));
  EXPECT_EQ(logCount("-> 'UNIM'"), 0);
  basic->ReleaseSuite("AI Document View Suite", 14);
  basic->ReleaseSuite("AI Preference Suite", 7);
}

namespace {

void allCommands(qxhost::Scenario& sc) {
  qxhost::ui::addUICommands(sc);
  qxhost::addDocumentCommands(sc);
  qxhost::actions::addActionCommands(sc);
  qxhost::filters::addFilterCommands(sc);
  qxhost::fx::addEffectCommands(sc);
  qxhost::color::addColorCommands(sc);
}

// The fill of the one selected path.
HostColor selectedFill(const HostBasicSuite* basic) {
  const void* p = nullptr;
  HostColor out{colorkind::kNone, {}};
  if (basic->AcquireSuite(HostArtSetSuite::kName, HostArtSetSuite::kVersion, &p) != 0) return out;
  const auto* sets = static_cast<const HostArtSetSuite*>(p);
  basic->AcquireSuite(HostPathStyleSuite::kName, HostPathStyleSuite::kVersion, &p);
  const auto* styles = static_cast<const HostPathStyleSuite*>(p);
  HostArtSet set = nullptr;
  sets->NewArtSet(&set);
  sets->SelectedArtSet(set);
  size_t n = 0;
  sets->CountArtSet(set, &n);
  HostArtHandle art = nullptr;
  HostPathStyle style{};
  if (n == 1 && sets->IndexArtSet(set, 0, &art) == 0 &&
      styles->GetPathStyle(art, &style, nullptr) == 0)
    out = style.fill.color;
  sets->DisposeArtSet(&set);
  basic->ReleaseSuite(HostArtSetSuite::kName, HostArtSetSuite::kVersion);
  basic->ReleaseSuite(HostPathStyleSuite::kName, HostPathStyleSuite::kVersion);
  return out;
}

// The "Swap" block of cyan and magenta exchanged: version 1, targets 1 0 2 3, no colours, no
// rows, the alpha as it is.
constexpr const char* kSwapCyanMagenta = "0001000100000002000300000000000a";

// Huefinder beside the core plug-in, the drawing open as CMYK and its cyan square selected.
class SwapModule : public HuefinderModule {
 protected:
  HostColor openCyan() {
    withCore();
    start();
    allCommands(sc);
    EXPECT_TRUE(sc.run(host, std::string("open ") + HUEFINDER_DRAWING + " cmyk\nselect cyan\n"))
        << logText();
    return fill();
  }
  void play(const std::string& lines) {
    EXPECT_TRUE(sc.run(host, lines)) << logText();
    for (const auto& f : sc.failures()) ADD_FAILURE() << f;
  }
  void playSavedSwap() {
    play(std::string("actions clear\nactions add Huefinder Swap Channels | "
                     "ovrp=0 | ivAl=0 | eLnk=0 | Swap=") +
         kSwapCyanMagenta + "\nactions play\nexpect-result 0\n");
  }
  HostColor fill() { return selectedFill(host.basicSuite()); }
  static void expectSwapped(const HostColor& before, const HostColor& after) {
    ASSERT_EQ(after.kind, colorkind::kFour);
    EXPECT_EQ(after.c.four.cyan, before.c.four.magenta);
    EXPECT_EQ(after.c.four.magenta, before.c.four.cyan);
    EXPECT_EQ(after.c.four.yellow, before.c.four.yellow);
    EXPECT_EQ(after.c.four.black, before.c.four.black);
  }

  qxhost::Scenario sc;
};

}  // namespace

TEST_F(SwapModule, AReplayedFilterStepAppliesItsRecordedParametersWithoutTheDialog) {
  const HostColor before = openCyan();
  ASSERT_EQ(before.kind, colorkind::kFour);
  ASSERT_NE(before.c.four.cyan, before.c.four.magenta);
  playSavedSwap();
  const HostColor after = fill();
  expectSwapped(before, after);
  // The filter with its dialog, OK on the reset parameters, changes nothing.
  play(
      "dialog-answer Huefinder Swap Channels | 1 | click\n"
      "run-filter Huefinder Swap Channels Filter\n");
  EXPECT_EQ(fill().c.four.cyan, after.c.four.cyan);
  EXPECT_EQ(logCount("-> 'UNIM'"), 0);
}

TEST_F(SwapModule, AReplayedStepWithMalformedSwapDataAnswersAnErrorAndChangesNothing) {
  // Blocks cut short: after the version and two targets, and before the row count. The
  // replay answers 'INVD' and the square keeps its colour.
  const HostColor before = openCyan();
  for (const char* block : {"000100010000", "00010001000000020003"}) {
    play(std::string("actions clear\nactions add Huefinder Swap Channels | "
                     "ovrp=0 | ivAl=0 | eLnk=0 | Swap=") +
         block + "\nactions play\nexpect-result INVD\n");
    const HostColor after = fill();
    EXPECT_EQ(after.c.four.cyan, before.c.four.cyan) << block;
    EXPECT_EQ(after.c.four.magenta, before.c.four.magenta) << block;
  }
}

TEST_F(SwapModule, TheLiveEffectRendersTheSwapOfItsParameters) {
  const HostColor before = openCyan();
  // The effect's dialog answered with OK on the reset targets: the art looks the same.
  play(
      "dialog-answer Huefinder Swap Channels | 1 | click\n"
      "choose-effect-menu Huefinder Swap Channels\nlist-effects cyan\n");
  EXPECT_EQ(fill().c.four.cyan, before.c.four.cyan);
  EXPECT_EQ(logCount("-> 'UNIM'"), 0);
}

TEST_F(SwapModule, TheDialogsPopupSwapsCyanAndMagentaBeforeTheFilterRuns) {
  const HostColor before = openCyan();
  // The Process Cyan row (the second entry, 24 high) pressed in its target half; entry 2 of
  // its popup is Process Magenta.
  play(
      "popup-choice 2\n"
      "dialog-answer Huefinder Swap Channels | 152 | drag 400 36 400 36 steps 1\n"
      "dialog-answer Huefinder Swap Channels | 1 | click\n"
      "run-filter Huefinder Swap Channels Filter\n");
  expectSwapped(before, fill());
  EXPECT_EQ(logCount("-> 'UNIM'"), 0);
}

TEST_F(SwapModule, AMemberOfASelectedGroupIsSwappedOnce) {
  const HostColor before = openCyan();
  const HostBasicSuite* basic = host.basicSuite();
  const void* p = nullptr;
  ASSERT_EQ(basic->AcquireSuite(HostArtSetSuite::kName, HostArtSetSuite::kVersion, &p), 0);
  const auto* sets = static_cast<const HostArtSetSuite*>(p);
  ASSERT_EQ(basic->AcquireSuite(HostArtSuite::kName, HostArtSuite::kVersion, &p), 0);
  const auto* arts = static_cast<const HostArtSuite*>(p);
  HostArtSet set = nullptr;
  sets->NewArtSet(&set);
  sets->SelectedArtSet(set);
  HostArtHandle cyan = nullptr, group = nullptr;
  sets->IndexArtSet(set, 0, &cyan);
  sets->DisposeArtSet(&set);
  ASSERT_EQ(arts->GetArtParent(cyan, &group), 0);
  // The group and its member both selected, as a selected group's members are.
  ASSERT_EQ(arts->SetArtUserAttr(group, hostart::kSelected, hostart::kSelected), 0);
  playSavedSwap();
  ASSERT_EQ(arts->SetArtUserAttr(group, hostart::kSelected, 0), 0);
  expectSwapped(before, fill());
  basic->ReleaseSuite(HostArtSetSuite::kName, HostArtSetSuite::kVersion);
  basic->ReleaseSuite(HostArtSuite::kName, HostArtSuite::kVersion);
}

// Text in the loaded module: the characters being edited change alone; a frame selected as
// an object keeps its characters' colours unless it is fully selected.
TEST_F(SwapModule, ReplayedOnTextChangesTheEditedCharactersOrTheFullySelectedFrame) {
  withCore();
  start();
  allCommands(sc);
  ASSERT_TRUE(sc.run(host, std::string("open ") + HUEFINDER_DRAWING +
                               "\ntext words point 20 160 rgb 0 0.68 0.94 : Swap\n"
                               "color-model cmyk\n"))
      << logText();
  using namespace qxhost::doc;
  Model& m = Model::current();
  const DocRef d = m.currentDocument();
  ArtRef frame;
  m.forEachArt(d, [&](ArtRef a, int) {
    ArtType t = ArtType::Unknown;
    if (m.artType(a, t) == 0 && t == ArtType::TextFrame) frame = a;
  });
  ASSERT_TRUE(frame);
  auto inks = [&] {
    qxhost::text::Story s;
    EXPECT_EQ(qxhost::text::story(m, frame, s), 0);
    std::vector<HostColor> out;
    for (const auto& f : s.features) out.push_back(qxhost::paint::colorOf(d, f.fill, {}));
    return out;
  };
  const std::vector<HostColor> before = inks();
  ASSERT_EQ(before.size(), 4u);
  ASSERT_EQ(before[0].kind, colorkind::kFour);
  ASSERT_NE(before[0].c.four.cyan, before[0].c.four.magenta);

  play("select words\n");
  playSavedSwap();
  for (const HostColor& c : inks()) EXPECT_EQ(c.c.four.cyan, before[0].c.four.cyan);

  play("deselect\nselect-text words 0 2\n");
  playSavedSwap();
  const std::vector<HostColor> edited = inks();
  ASSERT_EQ(edited.size(), 4u);
  for (size_t i = 0; i < 4; ++i)
    if (i < 2) expectSwapped(before[i], edited[i]);
    else EXPECT_EQ(edited[i].c.four.cyan, before[i].c.four.cyan) << i;

  play("select-text none\nselect words\nset words fully-selected on\n");
  playSavedSwap();
  const std::vector<HostColor> whole = inks();
  ASSERT_EQ(whole.size(), 4u);
  for (size_t i = 0; i < 4; ++i) expectSwapped(edited[i], whole[i]);
  EXPECT_EQ(logCount("-> 'UNIM'"), 0);
}

TEST_F(SwapModule, ARecordedRunPlaysOnceWithItsDialogOpenOnTheRecordedTargets) {
  openCyan();
  play(
      "actions clear\nactions record\npopup-choice 2\n"
      "dialog-answer Huefinder Swap Channels | 152 | drag 400 36 400 36 steps 1\n"
      "dialog-answer Huefinder Swap Channels | 1 | click\n"
      "run-filter Huefinder Swap Channels Filter\nactions stop\nexpect-actions 1\n"
      "select magenta\n");
  const HostColor before = fill();
  // Played with its dialog: OK on the targets it opens with.
  play("dialog-answer Huefinder Swap Channels | 1 | click\nactions play\nexpect-result 0\n");
  expectSwapped(before, fill());
  EXPECT_EQ(logCount("-> 'UNIM'"), 0);
}

// The one selected path filled with the document's only custom colour at full strength.
void fillSelectedWithTheCustomColour(const HostBasicSuite* basic) {
  const void* p = nullptr;
  ASSERT_EQ(basic->AcquireSuite(HostArtSetSuite::kName, HostArtSetSuite::kVersion, &p), 0);
  const auto* sets = static_cast<const HostArtSetSuite*>(p);
  ASSERT_EQ(basic->AcquireSuite(HostPathStyleSuite::kName, HostPathStyleSuite::kVersion, &p), 0);
  const auto* styles = static_cast<const HostPathStyleSuite*>(p);
  ASSERT_EQ(basic->AcquireSuite(HostCustomColorSuite::kName, HostCustomColorSuite::kVersion, &p),
            0);
  const auto* customs = static_cast<const HostCustomColorSuite*>(p);
  HostCustomColorHandle spot = nullptr;
  ASSERT_EQ(customs->GetNthCustomColor(0, &spot), 0);
  HostArtSet set = nullptr;
  sets->NewArtSet(&set);
  sets->SelectedArtSet(set);
  HostArtHandle art = nullptr;
  HostPathStyle style{};
  ASSERT_EQ(sets->IndexArtSet(set, 0, &art), 0);
  sets->DisposeArtSet(&set);
  ASSERT_EQ(styles->GetPathStyle(art, &style, nullptr), 0);
  style.fill.color.kind = colorkind::kCustom;
  style.fill.color.c.custom = {spot, 0};
  ASSERT_EQ(styles->SetPathStyle(art, &style), 0);
  basic->ReleaseSuite(HostArtSetSuite::kName, HostArtSetSuite::kVersion);
  basic->ReleaseSuite(HostPathStyleSuite::kName, HostPathStyleSuite::kVersion);
  basic->ReleaseSuite(HostCustomColorSuite::kName, HostCustomColorSuite::kVersion);
}

TEST_F(SwapModule, NewColorAddsAProcessColourUnderTheNameTheUserConfirms) {
  openCyan();
  // The selected square painted with a spot colour; its row (the seventh entry) sends it to
  // a new colour picked as process teal and named in the colour options.
  play(
      "custom-color Signal cmyk 0 1 1 0 spot\n"
      "swatch Teal cmyk 0.8 0 0.4 0\n");
  fillSelectedWithTheCustomColour(host.basicSuite());
  ASSERT_EQ(fill().kind, colorkind::kCustom);
  play(
      "picker Teal\n"
      "popup-choice 14\n"
      "dialog-answer Huefinder Color Options | 3 | text Sea\n"
      "dialog-answer Huefinder Color Options | 1 | click\n"
      "dialog-answer Huefinder Swap Channels | 152 | drag 400 156 400 156 steps 1\n"
      "dialog-answer Huefinder Swap Channels | 1 | click\n"
      "run-filter Huefinder Swap Channels Filter\n");
  const HostColor after = fill();
  ASSERT_EQ(after.kind, colorkind::kFour);
  // The swatch holds single-precision values.
  EXPECT_NEAR(after.c.four.cyan, 0.8, 1e-6);
  EXPECT_EQ(after.c.four.magenta, 0);
  EXPECT_NEAR(after.c.four.yellow, 0.4, 1e-6);
  EXPECT_EQ(after.c.four.black, 0);
  EXPECT_EQ(logCount("-> 'UNIM'"), 0);
  // Cancelled in the picker: the row keeps its target (no colour options asked for).
  fillSelectedWithTheCustomColour(host.basicSuite());
  play(
      "picker cancel\npopup-choice 14\n"
      "dialog-answer Huefinder Swap Channels | 152 | drag 400 156 400 156 steps 1\n"
      "dialog-answer Huefinder Swap Channels | 1 | click\n"
      "run-filter Huefinder Swap Channels Filter\n");
  EXPECT_EQ(fill().kind, colorkind::kFour);
  EXPECT_NEAR(fill().c.four.cyan, 0.8, 1e-6);
}

// With the alpha row sent to Remove the dialog's "Invert Image Alpha" box is off limits; on
// the alpha left as it is the same box takes a click.
TEST_F(SwapModule, InvertImageAlphaIsDisabledWhileTheAlphaIsRemoved) {
  openCyan();
  play(
      "dialog-answer Huefinder Swap Channels | 154 | click\n"
      "dialog-answer Huefinder Swap Channels | 2 | click\n"
      "run-filter Huefinder Swap Channels Filter\n");
  // The Image Alpha row is the seventh entry; entry 9 of its popup is Remove (after the
  // alpha itself, a separator, four process copies, the alpha's own copy and a separator).
  // The scenario fails on purpose: the click finds the box disabled.
  static_cast<void>(
      sc.run(host,
             "popup-choice 9\n"
             "dialog-answer Huefinder Swap Channels | 152 | drag 400 156 400 156 steps 1\n"
             "dialog-answer Huefinder Swap Channels | 154 | click\n"
             "run-filter Huefinder Swap Channels Filter\n"));
  bool refused = false;
  for (const auto& f : sc.failures())
    if (f.find("shows no enabled item 154") != std::string::npos) refused = true;
  EXPECT_TRUE(refused) << logText();
  EXPECT_EQ(logCount("-> 'UNIM'"), 0);
}

// Without the core plug-in the filter's handle is withdrawn: choosing the filter shows the
// About box, answers "STOP" and leaves the art as it was.
TEST_F(SwapModule, AWithdrawnFilterShowsAboutAndStops) {
  start();
  allCommands(sc);
  ASSERT_TRUE(sc.run(host, std::string("open ") + HUEFINDER_DRAWING + " cmyk\nselect cyan\n"))
      << logText();
  const HostColor before = fill();
  ASSERT_EQ(globals(*host.find("Huefinder"))->filter, nullptr);
  bool aboutShown = false;
  qxhost::ui::setModalProbe("about", [&] { aboutShown = true; });
  play(
      "dialog-answer Huefinder About | 1 | probe about\n"
      "dialog-answer Huefinder About | 1 | click\n"
      "run-filter Huefinder Swap Channels Filter\n");
  qxhost::ui::setModalProbe("about", {});
  EXPECT_TRUE(aboutShown);
  const std::string stopped = "filters: ran 'Huefinder Swap Channels Filter': " +
                              std::to_string(static_cast<int32_t>(hostCode("STOP")));
  EXPECT_EQ(logCount(stopped), 1) << logText();
  const HostColor after = fill();
  ASSERT_EQ(after.kind, colorkind::kFour);
  EXPECT_EQ(after.c.four.cyan, before.c.four.cyan);
  EXPECT_EQ(after.c.four.magenta, before.c.four.magenta);
  EXPECT_EQ(logCount("-> 'UNIM'"), 0);
}

namespace {

// The host's memory handles, with new handles refused while `gRefuseNewHandles` is set.
HostMdMemorySuite gMemory{};
bool gRefuseNewHandles = false;
bool gRefuseResizes = false;
HostErr refusingNewHandle(size_t size, HostMdMemoryHandle* handle) {
  if (!gRefuseNewHandles) return gMemory.MdMemoryNewHandle(size, handle);
  if (handle != nullptr) *handle = nullptr;
  return hosterr::kOutOfMemory;
}
HostErr refusingResize(HostMdMemoryHandle handle, size_t size) {
  return gRefuseResizes ? hosterr::kOutOfMemory : gMemory.MdMemoryResize(handle, size);
}

}  // namespace

// A parameter handle that cannot be had answers '!MEM': the dialog's OK stores nothing and
// a replayed step does not run on the reset parameters; the art keeps its colours.
TEST_F(SwapModule, AParameterHandleThatCannotBeHadAnswersOutOfMemory) {
  const void* p = nullptr;
  ASSERT_EQ(
      host.basicSuite()->AcquireSuite(HostMdMemorySuite::kName, HostMdMemorySuite::kVersion, &p),
      0);
  gMemory = *static_cast<const HostMdMemorySuite*>(p);
  host.basicSuite()->ReleaseSuite(HostMdMemorySuite::kName, HostMdMemorySuite::kVersion);
  HostMdMemorySuite refusing = gMemory;
  refusing.MdMemoryNewHandle = refusingNewHandle;
  refusing.MdMemoryResize = refusingResize;
  host.addSuite(HostMdMemorySuite::kName, HostMdMemorySuite::kVersion, &refusing);
  const HostColor before = openCyan();
  gRefuseNewHandles = true;
  play(
      "popup-choice 2\n"
      "dialog-answer Huefinder Swap Channels | 152 | drag 400 36 400 36 steps 1\n"
      "dialog-answer Huefinder Swap Channels | 1 | click\n"
      "run-filter Huefinder Swap Channels Filter\n");
  EXPECT_EQ(logCount("host: send Huefinder 'AI Filter'/'AI Get Parameters' -> '!MEM'"), 1)
      << logText();
  play(std::string("actions clear\nactions add Huefinder Swap Channels | "
                   "ovrp=0 | ivAl=0 | eLnk=0 | Swap=") +
       kSwapCyanMagenta + "\nactions play\nexpect-result !MEM\n");
  gRefuseNewHandles = false;
  const HostColor after = fill();
  ASSERT_EQ(after.kind, colorkind::kFour);
  EXPECT_EQ(after.c.four.cyan, before.c.four.cyan);
  EXPECT_EQ(after.c.four.magenta, before.c.four.magenta);
  // Handles given again: the same step swaps.
  playSavedSwap();
  expectSwapped(before, fill());
  // The dialog's OK stores its parameters in a handle of their size; a spot colour the
  // document gains gives the next run a row more, and a handle that cannot grow to it
  // answers '!MEM' again rather than running on what it held.
  play(
      "dialog-answer Huefinder Swap Channels | 1 | click\n"
      "run-filter Huefinder Swap Channels Filter\n"
      "custom-color Signal cmyk 0 1 1 0 spot\n");
  const HostColor kept = fill();
  gRefuseResizes = true;
  play(
      "dialog-answer Huefinder Swap Channels | 1 | click\n"
      "run-filter Huefinder Swap Channels Filter\n");
  gRefuseResizes = false;
  EXPECT_EQ(logCount("host: send Huefinder 'AI Filter'/'AI Get Parameters' -> '!MEM'"), 2)
      << logText();
  EXPECT_EQ(fill().c.four.cyan, kept.c.four.cyan);
}
