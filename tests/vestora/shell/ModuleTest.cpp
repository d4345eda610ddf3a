// Vestora.aip in the headless host: start-up with every suite of its import table, what it
// registers as the host records it, the warnings shown from timers, the live-effect
// messages the host sends for its effects, and a clean shut-down.
#include <gtest/gtest.h>
#include <unistd.h>

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "HostLog.h"
#include "HostTimers.h"
#include "ImportTables.h"
#include "ModuleKit.h"
#include "OwnAppData.h"
#include "RunSoon.h"
#include "TempFolder.h"
#include "ScenarioPlay.h"
#include "host/DictionarySuites.h"
#include "host/EffectSuites.h"
#include "host/HostAppSuites.h"
#include "host/PaintRecords.h"
#include "qxhost/Actions.h"
#include "qxhost/Annotation.h"
#include "qxhost/App.h"
#include "qxhost/Document.h"
#include "qxhost/Host.h"
#include "qxhost/LiveEffects.h"
#include "qxhost/UI.h"
#include "qxwin_test.h"

namespace {

namespace doc = qxhost::doc;
namespace fx = qxhost::fx;

// Loads the built module into the headless host and checks it from outside, through the host's
// log, registries, timers and messages. Tests call start() before they look at registrations, and
// some shut the host down themselves to see what is left behind. Warnings open modal dialogs from
// timers, so the clock is advanced through a helper that closes them. VestoraEffects adds
// parameter dictionaries and sends the live-effect messages the way the host does.
class VestoraModule : public qxtest::ModuleKit {
 protected:
  VestoraModule() : ModuleKit(VESTORA_MODULE, "Vestora") {}

  // Timers of the host with this name.
  int timersNamed(const char* name) { return testsupport::timersNamed(host, name); }

  // Advances the host clock with a helper armed to close the modal dialog that a timer
  // may open; answers the titles of the dialogs it closed.
  std::vector<std::string> advanceClosingDialogs(int64_t ticks) {
    struct Soon {
      bool ran = false;
      std::vector<std::string> titles;
    };
    // Shared with the queued helper because the wait below gives up after five seconds. A helper
    // that runs later than that still writes to a live object.
    auto soon = std::make_shared<Soon>();
    qxdmtest::runSoon([soon] {
      // Set before the early return, so the wait also ends when no dialog was open.
      soon->ran = true;
      // A modal dialog announces its window to the host as the modal parent.
      if (qxhost::ui::modalParents().empty()) return;
      auto* dialog = static_cast<HWND>(qxhost::ui::modalParents().back());
      char16_t title[128] = {};
      GetWindowTextW(dialog, reinterpret_cast<LPWSTR>(title), 128);
      // The length is counted up to the terminating zero, as the buffer is larger than most
      // titles.
      soon->titles.emplace_back(title, title + std::char_traits<char16_t>::length(title));
      // Return presses the default button. Without it the dialog would stay open and advanceClock
      // would not come back.
      qxwinInjectKey(VK_RETURN, TRUE);
    });
    // A due timer fires inside this call. If it opens a modal dialog, the call blocks until the
    // helper has closed it, so the helper has to be queued first.
    qxhost::app::advanceClock(ticks);
    // Without a dialog the helper runs in the host's idle time.
    host.idleUntil([&] { return soon->ran; }, std::chrono::seconds(5));
    return soon->titles;
  }

  qxtest::OwnAppData appData;  // the module saves its files at shut-down
};

TEST_F(VestoraModule, TheKitsWalkFindsEveryHandlerBoundAndAnswered) { walkModule(); }

// Cuts each UTF-16 unit to one char, which is right for ASCII text such as the menu texts compared
// here and would garble anything else.
std::string narrow(const std::u16string& s) { return std::string(s.begin(), s.end()); }

TEST_F(VestoraModule, StartsWithEveryImportSuiteAndShutsDownHoldingNothing) {
  start();
  const ImportTable& table = importTables().front();
  ASSERT_STREQ(table.product, "Vestora");
  // Pins the size of the import table, so that the loops over its rows cannot pass on an empty or
  // shortened table.
  ASSERT_EQ(table.rows.size(), 148u);
  // A suite may be acquired more than once, hence at least 1. After shut-down the same counts must
  // be exactly 0, which shows that each acquisition was given back.
  for (const auto& [name, version] : table.rows) EXPECT_GE(host.acquireCount(name), 1) << name;
  EXPECT_EQ(logCount("-> 'UNIM'"), 0) << "start-up calls no operation the host lacks";

  // Start-up lines are dropped so that the "still holds" count below covers the shut-down alone.
  host.clearLog();
  ASSERT_EQ(host.shutdownAll(), 0);
  for (const auto& [name, version] : table.rows) EXPECT_EQ(host.acquireCount(name), 0) << name;
  EXPECT_EQ(logCount("still holds"), 0) << logText();
  // No memory block taken from the host may remain either.
  EXPECT_EQ(host.blockCount(), 0u);
}

// The art converter is taken when the application has started and may be missing: the
// module starts without it and Block Shadow outlines the stroke with its own geometry;
// with it, the stroke of the shadow-casting art is outlined by the host.
TEST_F(VestoraModule, TheArtConverterIsOptional) {
  for (bool offered : {false, true}) {
    SCOPED_TRACE(offered);
    // Each round has a host of its own, because the suite must be refused before the module loads
    // and asks for it.
    qxhost::Host h;
    qxtest::CallLog hCallLog{h};
    if (!offered) h.refuseSuite("AI Art Converter Suite");
    ASSERT_NE(h.load(VESTORA_MODULE), nullptr);
    ASSERT_EQ(h.startAll(), 0);
    EXPECT_EQ(h.acquireCount("AI Art Converter Suite"), offered ? 1 : 0);
    const std::string drawing =
        (std::filesystem::path(QX_SOURCE_DIR) / "scenarios/vestora/vestora.svg").string();
    std::string failures;
    // Applies Block Shadow to the art named "wave" in the drawing. This must succeed in both
    // rounds, with the converter or without it.
    EXPECT_TRUE(qxtest::playScenario(
        h, "open " + drawing + "\napply-effect BRVGQXLongShadow to wave\n", failures))
        << failures;
    // The host logs the calls it receives, so the converter was used exactly when its outline call
    // appears in the log.
    const auto converted = std::count_if(h.log().begin(), h.log().end(), [](const auto& l) {
      return l.find("ConvertToOutline") != std::string::npos;
    });
    EXPECT_EQ(converted > 0, offered);
    ASSERT_EQ(h.shutdownAll(), 0);
    EXPECT_EQ(h.acquireCount("AI Art Converter Suite"), 0);
    // The document model is reached through a static accessor and not through h, so it is emptied
    // by hand. Otherwise the drawing would still be there in the next round.
    doc::Model::current().clear();
  }
}

TEST_F(VestoraModule, RegistersItsEffectsMenusNotifiersAnnotatorsToolsAndActions) {
  start();
  struct Effect {
    const char *name, *title;
    int32_t input, flags;
  };
  // Block Shadow differs from the rest in its input mask, and the Curvature Visualizer in its
  // flags.
  const Effect effects[] = {
      {"BRVGQXOffset", "QX Offset", 6, 0x120002},
      {"BRVGQXLongShadow", "QX Block Shadow", 0x46, 0x120002},
      {"BRVGQXArchitect", "QX Architect", 6, 0x120002},
      {"BRVGQXSplatter", "QX Splatter", 6, 0x120002},
      {"BRVGQXCurvatureVisualizer", "QX Curvature Visualizer", 6, 2},
  };
  for (const Effect& e : effects) {
    const fx::EffectInfo* info = fx::effectInfo(fx::findEffect(e.name));
    ASSERT_NE(info, nullptr) << e.name;
    EXPECT_EQ(info->title, e.title);
    EXPECT_EQ(info->major, 1);
    EXPECT_EQ(info->minor, 0);
    EXPECT_EQ(info->inputMask, e.input) << e.name;
    EXPECT_EQ(info->flags, e.flags) << e.name;
    const auto menu = fx::effectMenu();
    // The menu is searched by effect name, so the order of its items does not matter.
    auto item = std::find_if(menu.begin(), menu.end(), [&](auto& m) { return m.effect == e.name; });
    ASSERT_NE(item, menu.end());
    EXPECT_EQ(item->category, "Vestora");
    EXPECT_EQ(item->text, std::string(e.title) + "...");
  }

  // Menu rows: group, key, text, options and the host's own enabling.
  struct Row {
    const char *group, *key, *text;
    int32_t options;
    int32_t autoSelected;  // -1: the host does not update it
  };
  // The last column is the selection state the host waits for before it enables the item. With -1
  // the item must have no automatic update at all.
  const Row rows[] = {
      {"About", "com.brivelgraphics.about", "About Brivel Graphics Plugins", 0, -1},
      {"Tool Palettes", "com.brivelgraphics.window", "Brivel Graphics", 0, -1},
      {"Help Menu", "com.brivelgraphics.learn", "Brivel Graphics Learn", 0, -1},
      {"com.brivelgraphics.about", "Vestora About Item", "Vestora...", 0, -1},
      {"com.brivelgraphics.learn", "Vestora Learn Item", "Learn Vestora...", 0, -1},
      {"com.brivelgraphics.window", "Vestora Panel Menu Item", "Vestora", 1, -1},
      {"com.brivelgraphics.window", "QX Offset Panel Menu Item", "QX Offset", 1, -1},
      {"com.brivelgraphics.window", "QX Block Shadow Panel Menu Item", "QX Block Shadow", 1, -1},
      {"com.brivelgraphics.window", "QX Architect Panel Menu Item", "QX Architect", 1, -1},
      {"com.brivelgraphics.window", "QX Splatter Panel Menu Item", "QX Splatter", 1, -1},
      {"com.brivelgraphics.window", "QX Curvature Visualizer Panel Menu Item",
       "QX Curvature Visualizer", 1, -1},
      {"com.brivelgraphics.window", "Live Effect Parameter Editor Panel Menu Item",
       "Live Effect Parameter Editor", 1, -1},
      {"SelectExternal", "Vestora Select Architect", "QX Architect Effects", 0, 0},
      {"SelectExternal", "Vestora Select BS", "QX Block Shadow Effects", 0, -1},
      {"Vestora Select BS", "QXBSAll Menu Item", "All", 0, 2},
      {"Vestora Select BS", "Vestora Select BS Separator", "", 4, -1},
      {"Vestora Select BS", "QXBSStandard Menu Item", "Standard", 0, 2},
      {"Vestora Select BS", "QXBSVP Menu Item", "Vanishing Point", 0, 2},
      {"SelectExternal", "Vestora Select Offset", "QX Offset Effects", 0, 0},
      {"SelectExternal", "Vestora Select Splatter", "QX Splatter Effects", 0, 0},
      {"Vestora LEExplorer Group", "Vestora LEExplorer", "Live Effect Explorer...", 0, 0},
      // Made when all plug-ins started, by the first product of the suite.
      {"com.brivelgraphics.window", "QX Window Menu Show All Item", "Show All", 0, -1},
      {"com.brivelgraphics.window", "QX Window Menu Hide All Item", "Hide All", 0, -1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.key);
    const qxhost::app::MenuItemState* item =
        qxhost::app::menuItem(qxhost::app::findMenuItem(r.key));
    ASSERT_NE(item, nullptr);
    // Groups are compared by handle, so a row also fails if its item was put into another group
    // than the one registered under that name.
    EXPECT_EQ(item->group, qxhost::app::findMenuGroup(r.group));
    EXPECT_EQ(narrow(item->text), r.text);
    EXPECT_EQ(item->options, r.options);
    if (r.autoSelected < 0) {
      EXPECT_EQ(item->autoUpdate.action, 0);
    } else {
      EXPECT_EQ(item->autoUpdate.action, kHostAutoEnable);
      EXPECT_EQ(item->autoUpdate.selected, r.autoSelected);
      // Automatically enabled items depend on an open document as well as on the selection.
      EXPECT_EQ(item->autoUpdate.ifTrue, kHostIfDocumentOpen);
    }
  }
  EXPECT_NE(qxhost::app::menuItem(qxhost::app::findMenuItem("Vestora Select BS"))->submenu,
            nullptr);

  // 36 notifiers in order, owned by "VestoraPlugin"; the application-started one apart.
  const std::vector<std::string> types = notifierTypes("VestoraPlugin");
  // Must hold before the list is indexed at 7 and 27. The positions are checked because the
  // notifiers are registered in a fixed order.
  ASSERT_EQ(types.size(), 36u);
  EXPECT_EQ(types.front(), "AI Preference Changed Notifier");
  EXPECT_EQ(types[7], "AI Art Selection Changed Notifier");
  EXPECT_EQ(types[27], "Brivel Show All Panels Notifier");
  EXPECT_EQ(types.back(), "AI Document Scale Converted Notifier");
  EXPECT_EQ(logCount("add notifier 'Vestora App Started Notifier' for "
                     "'AI Application Started Notifier'"),
            1);

  std::vector<qxhost::annotation::Annotator> annotators;
  // The host lists annotators of every owner, so the module's own are picked out first.
  for (const auto& a : qxhost::annotation::annotators())
    if (a.owner == module()->ref) annotators.push_back(a);
  // Stops the test before the loop below reads three elements.
  ASSERT_EQ(annotators.size(), 3u);
  // The second value tells whether the annotator is active after start-up: the first one is, the
  // other two wait.
  const std::pair<const char*, bool> expectedAnnotators[] = {{"Brivel RE Annotator", true},
                                                             {"Brivel LS Annotator", false},
                                                             {"Brivel LO Annotator", false}};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(annotators[i].name, expectedAnnotators[i].first);
    EXPECT_EQ(annotators[i].active, expectedAnnotators[i].second);
    EXPECT_EQ(annotators[i].options, 4);
  }

  const std::pair<const char*, int32_t> tools[] = {
      {"Vestora Tool", 33}, {"QX Offset Tool", 33}, {"QX Block Shadow Tool", 1}};
  for (const auto& [name, options] : tools) {
    HostToolHandle t = qxhost::app::findTool(name);
    ASSERT_NE(t, nullptr) << name;
    EXPECT_EQ(qxhost::app::toolOptions(t), options) << name;
  }

  // Actions with their parameter types.
  struct Key {
    uint32_t key;
    const char* label;
    uint32_t type;
    bool shown;
  };
  struct Action {
    const char *event, *localized;
    std::vector<Key> keys;
  };
  const uint32_t text = kHostActionString, integer = kHostActionInteger;
  // The hidden integer "code" key is the same in all the actions, so it is written once.
  const Key code{hostActionCode("code"), "", integer, false};
  const Action actions[] = {
      {"brivel_vestora_selectoffsets",
       "Vestora",
       {{hostActionCode("cmnd"), "Select QX Offset Effects", text, true}, code}},
      {"brivel_vestora_selectblockshadows",
       "Vestora",
       {{hostActionCode("cmnd"), "Select QX Block Shadow Effects", text, true},
        code,
        {hostActionCode("type"), "Type: ", text, true},
        {hostActionCode("typc"), "", integer, false}}},
      {"brivel_vestora_selectarchitects",
       "Vestora",
       {{hostActionCode("cmnd"), "Select QX Architect Effects", text, true}, code}},
      {"brivel_vestora_selectsplatters",
       "Vestora",
       {{hostActionCode("cmnd"), "Select QX Splatter Effects", text, true}, code}},
      {"brivel_vestora_applyudf",
       "Vestora Apply User-Defined Favorite",
       {{hostActionCode("cmnd"), "Apply User-Defined Favorite", text, true},
        code,
        {hostActionCode("indx"), "Number: ", integer, true}}},
  };
  const auto events = qxhost::actions::registeredEvents();
  for (const Action& a : actions) {
    SCOPED_TRACE(a.event);
    auto e = std::find_if(events.begin(), events.end(), [&](auto& r) { return r.name == a.event; });
    ASSERT_NE(e, events.end());
    EXPECT_EQ(e->localized, a.localized);
    // Equal counts together with the search below mean that the event has the expected keys and no
    // further ones, in whatever order they were registered.
    ASSERT_EQ(e->keys.size(), a.keys.size());
    for (const Key& k : a.keys) {
      auto found =
          std::find_if(e->keys.begin(), e->keys.end(), [&](auto& x) { return x.key == k.key; });
      ASSERT_NE(found, e->keys.end());
      EXPECT_EQ(found->name, k.label);
      EXPECT_EQ(found->type, k.type);
      EXPECT_EQ(found->shown, k.shown);
    }
  }
}

TEST_F(VestoraModule, TwoProductsOfTheSuiteShareTheMakersMenuGroups) {
  // A second product module: a copy of Vestora under another file name.
  qxtest::TempFolder dir("vestora-two");
  // The file name differs, so the host sees two modules although their code is the same.
  const std::filesystem::path second = dir.path() / "VestoraSecond.aip";
  std::filesystem::copy_file(VESTORA_MODULE, second,
                             std::filesystem::copy_options::overwrite_existing);
  ASSERT_NE(load(), nullptr);
  ASSERT_NE(host.load(second), nullptr);
  host.startAll();
  for (const char* group :
       {"com.brivelgraphics.about", "com.brivelgraphics.window", "com.brivelgraphics.learn"}) {
    // The first module to start makes the group and the second finds it. A count of 2 would mean
    // that each had made its own.
    EXPECT_EQ(logCount("menu item '" + std::string(group) + "' in"), 1) << group;
    EXPECT_NE(qxhost::app::findMenuGroup(group), nullptr);
  }
  // The common Show All item follows the same rule and appears once for both products.
  EXPECT_EQ(logCount("menu item 'QX Window Menu Show All Item' in"), 1);
  host.shutdownAll();
}

// The clock stands at 10 ticks after the first check and at 110 after the second, so the timer
// must become due between the two. The later 1000 ticks show that it does not repeat.
TEST_F(VestoraModule, WithoutTheCorePlugInTheWarningIsShownOnceFromItsTimer) {
  start();
  EXPECT_EQ(timersNamed("QXHubWarningTimer"), 1);
  EXPECT_TRUE(advanceClosingDialogs(10).empty()) << "not before the timer is due";
  EXPECT_EQ(advanceClosingDialogs(100), std::vector<std::string>{"QX core plug-in missing"});
  EXPECT_TRUE(advanceClosingDialogs(1000).empty()) << "the timer is off after it fired";
  // The application-started step again: the warning stays shown once.
  host.broadcast("AI Application Started Notifier");
  // Still one timer: starting again must not add a second one beside the one that already fired.
  EXPECT_EQ(timersNamed("QXHubWarningTimer"), 1);
  EXPECT_TRUE(advanceClosingDialogs(1000).empty());
}

TEST_F(VestoraModule, TheToolWarningTimerIsUsedAgainWhileItIsPending) {
  start();
  // Gets the other warning out of the way, so that the dialog counted later can only be the tool
  // warning.
  advanceClosingDialogs(200);  // the core plug-in warning
  doc::Model::current().newDocument("a", {0, 100, 100, 0});
  host.broadcast("AI Document Opened Notifier");
  doc::Model::current().newDocument("b", {0, 100, 100, 0});
  host.broadcast("AI Document Opened Notifier");
  host.broadcast("AI Document View Style Active View Changed Notifier");
  // Two opened documents and a view change each reach the module while the timer is pending, and
  // they must share that one timer.
  EXPECT_EQ(timersNamed("QXToolWarningTimer"), 1) << "one timer, not one per document";
  EXPECT_EQ(advanceClosingDialogs(200).size(), 1u);
  EXPECT_TRUE(advanceClosingDialogs(1000).empty()) << "shown once";
  HostBool shown = 0;
  const void* procs = nullptr;
  host.basicSuite()->AcquireSuite(kHostPreferenceSuite, kHostPreferenceSuiteVersion, &procs);
  // The module notes in the host's preferences that the warning was shown. The variable starts as
  // 0, so a value that was never written fails the check.
  static_cast<const HostPreferenceSuite*>(procs)->GetBooleanPreference(
      nullptr, "BrivelToolWarningShown", &shown);
  // Balances the acquisition above, which would otherwise stay counted against the suite.
  host.basicSuite()->ReleaseSuite(kHostPreferenceSuite, kHostPreferenceSuiteVersion);
  EXPECT_TRUE(shown);
}

// The live-effect messages, sent as the host sends them, with parameter dictionaries made
// through the host's dictionary suite.
class VestoraEffects : public VestoraModule {
 protected:
  void SetUp() override {
    start();
    dict = acquire<HostDictionarySuite>();
    entries = acquire<HostEntrySuite>();
  }
  // The test's dictionaries are released while the host is still up, since releasing them goes
  // through one of its suites.
  void TearDown() override {
    for (HostDictionaryRef d : made) release(d);
    VestoraModule::TearDown();
  }
  // Dictionaries are counted objects, so they are given back through the counted-object suite and
  // not through the dictionary suite. The suite itself is acquired and released around the call.
  void release(HostDictionaryRef d) {
    const void* p = nullptr;
    host.basicSuite()->AcquireSuite(HostCountedObjectSuite::kName, HostCountedObjectSuite::kVersion,
                                    &p);
    static_cast<const HostCountedObjectSuite*>(p)->Release(d);
    host.basicSuite()->ReleaseSuite(HostCountedObjectSuite::kName,
                                    HostCountedObjectSuite::kVersion);
  }
  // The fixture owns the new dictionary and releases it in TearDown, so a test must not release it
  // itself.
  HostDictionaryRef newDict() {
    HostDictionaryRef d = nullptr;
    dict->CreateDictionary(&d);
    made.push_back(d);
    return d;
  }
  HostDictKey key(const char* k) { return dict->Key(k); }
  double real(HostDictionaryRef d, const char* k) {
    // No test expects -12345, so an entry that is missing or has another type shows up as a failed
    // comparison.
    double v = -12345;
    dict->GetRealEntry(d, key(k), &v);
    return v;
  }
  int32_t integer(HostDictionaryRef d, const char* k) {
    int32_t v = -12345;
    dict->GetIntegerEntry(d, key(k), &v);
    return v;
  }
  void setColor(HostDictionaryRef d, const char* k, const HostColor& c) {
    // FromAIColor hands over an entry that the caller must release. That is done after Set, once
    // the dictionary has taken it.
    HostEntryRef e = entries->FromAIColor(&c);
    dict->Set(d, key(k), e);
    entries->Release(e);
  }
  // Answers a zeroed colour when the key is missing, so a test that expects 0 in a component
  // cannot tell the two apart by that component alone.
  HostColor color(HostDictionaryRef d, const char* k) {
    HostColor c{};
    HostEntryRef e = nullptr;
    if (dict->Get(d, key(k), &e) == 0) {
      entries->ToAIColor(e, &c);
      entries->Release(e);
    }
    return c;
  }
  HostLiveEffectHandle effect(const char* name) { return fx::findEffect(name); }

  // Sends one blend step to the module. The result goes into `out`, which the caller provides, and
  // the return value is the module's error code.
  HostErr interpolate(const char* effectName, HostDictionaryRef start, HostDictionaryRef end,
                      HostDictionaryRef out, double percent) {
    HostLiveEffectInterpParamMessage m{};
    m.effect = effect(effectName);
    m.startParameters = start;
    m.endParameters = end;
    m.outputParameters = out;
    m.percent = percent;
    // Messages are sent through their common first part, d, from which the module reaches the
    // fields of the full message.
    return host.send(*module(), hostmsg::kLiveEffect, hostmsg::kInterpolateParameters, &m.d);
  }
  // Returns the module's flag that something was scaled. The error code is checked here and must
  // be 0 even if nothing was.
  bool scale(const char* effectName, HostDictionaryRef params, double factor) {
    HostLiveEffectScaleParamMessage m{};
    m.effect = effect(effectName);
    m.parameters = params;
    m.scaleFactor = factor;
    EXPECT_EQ(host.send(*module(), hostmsg::kLiveEffect, hostmsg::kScaleParameters, &m.d), 0);
    return m.scaledParams != 0;
  }

  const HostDictionarySuite* dict = nullptr;
  const HostEntrySuite* entries = nullptr;
  std::vector<HostDictionaryRef> made;
};

TEST_F(VestoraEffects, InterpolationWeighsTheEndValueByOneMinusPercent) {
  HostDictionaryRef start = newDict(), end = newDict();
  dict->SetRealEntry(start, key("distance"), 10);
  dict->SetRealEntry(end, key("distance"), 30);
  dict->SetIntegerEntry(start, key("stepcount"), 3);
  dict->SetIntegerEntry(end, key("stepcount"), 6);
  dict->SetRealEntry(start, key("strokeweight"), 2);  // not in the end: kept from the start
  dict->SetIntegerEntry(start, key("cornertype"), 7);  // not blended: kept from the start
  HostColor red{colorkind::kThree, {}}, blue{colorkind::kThree, {}};
  red.c.three = {1, 0, 0};
  blue.c.three = {0, 0, 1};
  setColor(start, "fillcolor", red);
  setColor(end, "fillcolor", blue);
  struct Case {
    double percent, distance;
    int32_t steps;
  };
  // With 0.25 the distance is 10 * 0.25 + 30 * 0.75 = 25, and the step count is 3 * 0.25 + 6 *
  // 0.75 = 5.25, cut to 5. A percent of 0 therefore gives the end values and 1 the start values.
  const Case cases[] = {{0.25, 25, 5}, {0, 30, 6}, {1, 10, 3}, {0.5, 20, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.percent);
    // A new dictionary for each case, so no value can be left over from the case before.
    HostDictionaryRef out = newDict();
    ASSERT_EQ(interpolate("BRVGQXOffset", start, end, out, c.percent), 0);
    EXPECT_EQ(real(out, "distance"), c.distance);
    EXPECT_EQ(integer(out, "stepcount"), c.steps) << "4.5 truncates to 4";
    EXPECT_EQ(real(out, "strokeweight"), 2);
    EXPECT_EQ(integer(out, "cornertype"), 7);
    // Red is 1 at the start and 0 at the end, so it equals percent, and blue runs the other way.
    // The fractions used are exact in binary, which allows a comparison without tolerance.
    EXPECT_EQ(color(out, "fillcolor").c.three.red, c.percent);
    EXPECT_EQ(color(out, "fillcolor").c.three.blue, 1 - c.percent);
  }
}

// A blend of random seeds would have no meaning, so a seed is either kept or drawn anew. Equal
// seeds of 42 stay 42, while 42 and 7 give a different seed at each step.
TEST_F(VestoraEffects, SeedsAreKeptWhenEqualAndFreshForEveryStepOtherwise) {
  HostDictionaryRef start = newDict(), same = newDict(), other = newDict();
  dict->SetIntegerEntry(start, key("seed"), 42);
  dict->SetIntegerEntry(same, key("seed"), 42);
  dict->SetIntegerEntry(other, key("seed"), 7);
  HostDictionaryRef a = newDict(), b = newDict(), c = newDict();
  interpolate("BRVGQXSplatter", start, same, a, 0.5);
  EXPECT_EQ(integer(a, "seed"), 42);
  interpolate("BRVGQXSplatter", start, other, b, 0.3);
  interpolate("BRVGQXSplatter", start, other, c, 0.6);
  EXPECT_NE(integer(b, "seed"), integer(c, "seed")) << "each step draws its own seed";
}

TEST_F(VestoraEffects, ScalingClampsToTheLimitsAndSetsTheFlagOnlyForWhatItScaled) {
  HostDictionaryRef offset = newDict();
  dict->SetRealEntry(offset, key("distance"), 9000);
  dict->SetRealEntry(offset, key("strokeweight"), 600);
  // 9000 * 2 = 18000 is held at 16000, and 600 * 2 = 1200 at 1000: each parameter has a limit of
  // its own.
  EXPECT_TRUE(scale("BRVGQXOffset", offset, 2));
  EXPECT_EQ(real(offset, "distance"), 16000);
  EXPECT_EQ(real(offset, "strokeweight"), 1000);

  HostDictionaryRef negative = newDict();
  dict->SetRealEntry(negative, key("distance"), -12000);
  // The limit works on both sides of zero: -12000 * 2 = -24000 stops at -16000.
  EXPECT_TRUE(scale("BRVGQXOffset", negative, 2));
  EXPECT_EQ(real(negative, "distance"), -16000);

  HostDictionaryRef splatter = newDict();
  dict->SetRealEntry(splatter, key("throwDistance"), 30);
  EXPECT_TRUE(scale("BRVGQXSplatter", splatter, 1.5));
  EXPECT_EQ(real(splatter, "throwDistance"), 45);
  EXPECT_FALSE(dict->IsKnown(splatter, key("size"))) << "a missing key is not made";

  HostDictionaryRef shadow = newDict();  // no "length"
  // With no parameter to scale the flag stays off, although the message itself succeeds. Once
  // "length" is there, the same effect reports a change.
  EXPECT_FALSE(scale("BRVGQXLongShadow", shadow, 2));
  dict->SetRealEntry(shadow, key("length"), 100);
  EXPECT_TRUE(scale("BRVGQXLongShadow", shadow, 0.5));
  EXPECT_EQ(real(shadow, "length"), 50);

  // A factor that is not a finite number scales nothing.
  HostDictionaryRef unscaled = newDict();
  dict->SetRealEntry(unscaled, key("distance"), 50);
  EXPECT_FALSE(scale("BRVGQXOffset", unscaled, std::numeric_limits<double>::quiet_NaN()));
  EXPECT_FALSE(scale("BRVGQXOffset", unscaled, std::numeric_limits<double>::infinity()));
  EXPECT_EQ(real(unscaled, "distance"), 50);

  HostDictionaryRef visualizer = newDict();
  dict->SetRealEntry(visualizer, key("scale"), 3);
  // The key called "scale" belongs to the visualizer's own settings and must not follow the size
  // of the art.
  EXPECT_FALSE(scale("BRVGQXCurvatureVisualizer", visualizer, 2));
  EXPECT_EQ(real(visualizer, "scale"), 3);
}

// The host's colour procedure of the tests: every colour becomes grey 0.5.
void toGrey(HostColor* colour, void*, HostErr* result, HostBool* altered) {
  // The module must take over both the new kind and the new value. Grey 0.5 differs from the 1 the
  // tests start with, so a changed colour can be told from a kept one.
  colour->kind = colorkind::kGray;
  colour->c.gray = 0.5;
  *result = 0;
  *altered = 1;
}

TEST_F(VestoraEffects, AdjustColoursFollowsTheControlBitsOfEachEffect) {
  HostColor black{colorkind::kGray, {}};
  black.c.gray = 1;
  struct Case {
    const char* effect;
    int32_t flags;
    std::vector<const char*> changed, kept;
  };
  // The same bit does not mean the same for every effect: 0x10 changes the fill of Offset but
  // leaves Splatter's fillColor alone, which answers to 0x20. Block Shadow changes with no bit set
  // and is kept by 0x20.
  const Case cases[] = {
      {"BRVGQXOffset", 0x10, {"fillcolor"}, {"strokecolor"}},
      {"BRVGQXOffset", 0x20, {"strokecolor"}, {"fillcolor"}},
      {"BRVGQXSplatter", 0x10, {}, {"fillColor"}},
      {"BRVGQXSplatter", 0x20, {"fillColor"}, {}},
      {"BRVGQXLongShadow", 0x20, {}, {"shadowcolor"}},
      {"BRVGQXLongShadow", 0, {"shadowcolor"}, {}},
      {"BRVGQXArchitect", 0x20, {}, {"strokeColor"}},
      {"BRVGQXArchitect", 0x10, {"strokeColor"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.effect) + " " + std::to_string(c.flags));
    HostDictionaryRef params = newDict();
    for (const char* k : c.changed) setColor(params, k, black);
    // The kept colours are stored as well, so that reading 1 afterwards proves they were left
    // alone.
    for (const char* k : c.kept) setColor(params, k, black);
    HostLiveEffectAdjustColorsMessage m{};
    m.effect = effect(c.effect);
    m.parameters = params;
    m.adjust = toGrey;
    m.visitFlags = c.flags;
    ASSERT_EQ(host.send(*module(), hostmsg::kLiveEffect, hostmsg::kAdjustColors, &m.d), 0);
    for (const char* k : c.changed) EXPECT_EQ(color(params, k).c.gray, 0.5) << k;
    for (const char* k : c.kept) EXPECT_EQ(color(params, k).c.gray, 1) << k;
    // The flag must be off when no colour was changed, as for Splatter with 0x10.
    EXPECT_EQ(m.modifiedSomething != 0, !c.changed.empty());
  }
  // A block shadow that takes the artwork's colour keeps its own.
  HostDictionaryRef artwork = newDict();
  setColor(artwork, "shadowcolor", black);
  // The visit flags stay 0 in this message. The table above shows that shadowcolor changes with 0,
  // so it is this entry alone that keeps the colour here.
  dict->SetBooleanEntry(artwork, key("useartworkcolor"), 1);
  HostLiveEffectAdjustColorsMessage m{};
  m.effect = effect("BRVGQXLongShadow");
  m.parameters = artwork;
  m.adjust = toGrey;
  host.send(*module(), hostmsg::kLiveEffect, hostmsg::kAdjustColors, &m.d);
  EXPECT_EQ(color(artwork, "shadowcolor").c.gray, 1);
}

TEST_F(VestoraModule, KeepsItsRegistrationsOverAnUnloadAndReload) {
  start();
  qxhost::Module& m = *module();
  // The dialog manager holds the module's access: the host keeps it loaded and "Reload"
  // reaches the running object.
  host.unload(m);
  // Must return 0, as the object has been there all along and is asked to carry on rather than to
  // start afresh.
  ASSERT_EQ(host.reload(m), 0);
  // The notifiers registered before the unload still reach their reactions.
  doc::Model::current().newDocument("a", {0, 100, 100, 0});
  host.broadcast("AI Document Opened Notifier");
  // The timer is made by the module's reaction to an opened document, so finding it proves that
  // the notifier arrived.
  EXPECT_EQ(timersNamed("QXToolWarningTimer"), 1);
}

}  // namespace
