// Scatterly.aip in the headless host: start-up with every suite of its import table, what
// it registers as the host records it (with another product of the suite started first),
// the stop rule of a failing registration, its preferences over two runs and its LastUsed
// files read back by the next run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "HostLog.h"
#include "ImportTables.h"
#include "ModuleKit.h"
#include "OwnAppData.h"
#include "ScenarioPlay.h"
#include "host/ActionSuites.h"
#include "host/HostSuites.h"
#include "host/HostUISuites.h"
#include "plugin_base/ParamColor.h"
#include "qxhost/Actions.h"
#include "qxhost/Annotation.h"
#include "qxhost/App.h"
#include "qxhost/Document.h"
#include "qxhost/Host.h"
#include "qxhost/LiveEffects.h"
#include "qxhost/UI.h"

namespace {

namespace fs = std::filesystem;
namespace fx = qxhost::fx;

// Fixture over the module kit that adds the host's preference suite and the application-data
// folder. Both live as long as the test, so a test can store values or files before start(), let
// quit() write them, and read the result or run the module again.
class ScatterlyModule : public qxtest::ModuleKit {
 protected:
  ScatterlyModule() : ModuleKit(SCATTERLY_MODULE, "Scatterly") {}
  // The test takes the preference suite straight from the host, so stored values can be set before
  // the module runs and read after it has shut down. The hold is not given back here, so a suite's
  // count need not be 0 before start(). A failed assertion in SetUp keeps the test body from
  // running, so the bodies can use preferences without checking it.
  void SetUp() override {
    const void* p = nullptr;
    ASSERT_EQ(
        host.basicSuite()->AcquireSuite(kHostPreferenceSuite, kHostPreferenceSuiteVersion, &p), 0);
    preferences = static_cast<const HostPreferenceSuite*>(p);
  }
  // start() loads the module on the first run; later runs start the loaded module again.
  // quit() is the application quitting: the module shuts down, the host forgets its
  // effects, the preference store and the files stay for the next run.
  fs::path lastUsed() const {
    return appData.path() / "Brivel Graphics" / "Scatterly" / "LastUsed";
  }
  // Opened in binary so that line ends come back as they were written. A file that cannot be
  // opened gives an empty string, which fails the comparisons made on it.
  static std::string read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  qxtest::OwnAppData appData;
  const HostPreferenceSuite* preferences = nullptr;
};

// Compares the text of the product names, not their pointers. A missing table throws instead of
// returning something empty, because an empty table would let the loops of the start-up test pass
// without checking a single suite.
const ImportTable& scatterlyImports() {
  for (const ImportTable& t : importTables())
    if (std::strcmp(t.product, "Scatterly") == 0) return t;
  throw std::runtime_error("no import table of Scatterly");
}

TEST_F(ScatterlyModule, StartsWithEveryImportSuiteAndShutsDownHoldingNothing) {
  const ImportTable& table = scatterlyImports();
  std::vector<int> heldByTheTest;
  // The counts are taken before start() because the test may itself hold some of these suites, the
  // preference suite for one. Shut-down is then measured against these numbers and not against 0.
  for (const auto& row : table.rows) heldByTheTest.push_back(host.acquireCount(row.first));
  start();
  for (const auto& [name, version] : table.rows) EXPECT_GE(host.acquireCount(name), 1) << name;
  EXPECT_EQ(logCount("-> 'UNIM'"), 0) << "start-up calls no operation the host lacks";
  // Start-up's lines have been checked by now. With the log emptied, the checks after quit() speak
  // of shut-down alone.
  host.clearLog();
  quit();
  // heldByTheTest was filled in the order of table.rows, so the same index names the same suite in
  // both. A count above the earlier one is a suite the module did not release.
  for (size_t i = 0; i < table.rows.size(); ++i)
    EXPECT_EQ(host.acquireCount(table.rows[i].first), heldByTheTest[i]) << table.rows[i].first;
  EXPECT_EQ(logCount("still holds"), 0) << logText();
  EXPECT_EQ(logCount("-> 'UNIM'"), 0) << logText();
  EXPECT_EQ(host.blockCount(), 0u);
}

// Vestora starts first: it makes the maker's groups, Scatterly adds its items to them.
TEST_F(ScatterlyModule, RegistersAsRecordedWithAnotherProductStartedFirst) {
  ASSERT_NE(host.load(VESTORA_MODULE), nullptr);
  start();
  // Two products are loaded, so the host's lists can hold entries of both. The module's ref is
  // what the annotator, action and panel checks below filter by.
  const qxhost::Module* module = host.find("Scatterly");
  ASSERT_NE(module, nullptr);

  struct Effect {
    const char *name, *title, *menuText;
    int32_t input, flags;
  };
  // Input masks and flags are compared as whole numbers, so one changed bit fails: 0xFFFF and
  // 0xFDFF differ only in 0x200.
  const Effect effects[] = {
      {"BRVGPerturb", "Perturb", "Perturb...", 6, 0x20002},
      {"BRVGOpacityRandomizer", "Opacity Randomizer", "Opacity Randomizer...", 0xFFFF, 0x2},
      {"BRVGColorRandomizer", "Color Randomizer", "Color Randomizer...", 0xFDFF, 0x40002},
  };
  for (const Effect& e : effects) {
    const fx::EffectInfo* info = fx::effectInfo(fx::findEffect(e.name));
    ASSERT_NE(info, nullptr) << e.name;
    EXPECT_EQ(info->title, e.title);
    EXPECT_EQ(info->major, 1);
    EXPECT_EQ(info->minor, 0);
    EXPECT_EQ(info->inputMask, e.input) << e.name;
    EXPECT_EQ(info->flags, e.flags) << e.name;
    // The menu is kept in a local because item is an iterator into it. The entry is looked up by
    // effect name, not by position, so items of other products do not matter, and the assertion
    // below guards the dereference.
    const auto menu = fx::effectMenu();
    auto item = std::find_if(menu.begin(), menu.end(), [&](auto& m) { return m.effect == e.name; });
    ASSERT_NE(item, menu.end());
    EXPECT_EQ(item->category, "Scatterly");
    EXPECT_EQ(item->text, e.menuText);
  }

  // The shared groups were Vestora's.
  expectGroupsOwnedBy(
      {"com.brivelgraphics.about", "com.brivelgraphics.window", "com.brivelgraphics.learn"},
      "Vestora");
  expectMenuItems(
      {
          {"com.brivelgraphics.about", "Scatterly About Item", "Scatterly...", 0},
          {"com.brivelgraphics.learn", "Scatterly Learn Item", "Learn Scatterly...", 0},
          {"com.brivelgraphics.window", "Scatterly Panel Menu Item", "Scatterly", 1},
          {"com.brivelgraphics.window", "Perturb Panel Menu Item", "Perturb", 1},
          {"SelectExternal", "Scatterly Select Perturb", "Perturb Effects", 0},
          {"Help Menu", "com.brivelgraphics.helpnew", "Brivel Graphics Support...", 0},
      },
      false);
  const qxhost::app::MenuItemState* select =
      qxhost::app::menuItem(qxhost::app::findMenuItem("Scatterly Select Perturb"));
  EXPECT_EQ(select->autoUpdate.action, kHostAutoEnable);
  EXPECT_EQ(select->autoUpdate.ifTrue, kHostIfDocumentOpen);

  // 26 notifiers in order under the owner "ScatterlyPlugin", and the base's own.
  const std::vector<std::string> types = notifierTypes("ScatterlyPlugin");
  // The size is asserted first because the fixed positions below are read without a bounds check.
  // They are samples of the order; the whole sequence is compared in
  // RegistersInTheOrderOfItsTables.
  ASSERT_EQ(types.size(), 26u);
  EXPECT_EQ(types.front(), "AI Preference Changed Notifier");
  EXPECT_EQ(types[6], "AI Art Selection Changed Notifier");
  EXPECT_EQ(types[19], "Brivel Show All Panels Notifier");
  EXPECT_EQ(types[21], "AI All Plug-ins Started Notifier");
  EXPECT_EQ(types.back(), "AI Document Scale Converted Notifier");
  EXPECT_EQ(logCount("add notifier 'Scatterly App Started Notifier' for "
                     "'AI Application Started Notifier'"),
            1);

  // Filtering keeps the host's order, so the two names below are checked in the order in which the
  // host lists them.
  std::vector<qxhost::annotation::Annotator> annotators;
  for (const auto& a : qxhost::annotation::annotators())
    if (a.owner == module->ref) annotators.push_back(a);
  ASSERT_EQ(annotators.size(), 2u);
  EXPECT_EQ(annotators[0].name, "BrivelRandomizeAnnotator");
  EXPECT_EQ(annotators[1].name, "Brivel SL Annotator");
  for (const auto& a : annotators) {
    EXPECT_FALSE(a.active) << a.name;
    EXPECT_EQ(a.options, 4) << a.name;
  }
  struct Tool {
    const char* name;
    int32_t options;
    const char* tooltip;
  };
  const Tool tools[] = {{"Reference Point Setter Tool", 0x81, "Reference Point Setter Tool"},
                        {"ScatterletTool", 0x21, "Scatterlet Tool"}};
  for (const auto& [name, options, tooltip] : tools) {
    HostToolHandle t = qxhost::app::findTool(name);
    ASSERT_NE(t, nullptr) << name;
    EXPECT_EQ(qxhost::app::toolOptions(t), options) << name;
    EXPECT_EQ(qxhost::app::toolTooltip(t), tooltip) << name;
    // Each opens a group and a toolset of its own in the toolbox.
    const qxhost::app::ToolPlacement placed = qxhost::app::toolPlacement(t);
    EXPECT_EQ(placed.sameGroupAs, kHostNewToolGroup) << name;
    EXPECT_EQ(placed.sameToolsetAs, kHostNewToolGroup) << name;
  }

  struct Key {
    const char* code;
    const char* label;
    uint32_t type;
    bool shown;
  };
  struct Action {
    const char* event;
    std::vector<Key> keys;
  };
  const uint32_t text = kHostActionString, integer = kHostActionInteger, flag = kHostActionBoolean;
  // The host lists an event's keys in the order of their codes.
  Action actions[] = {
      {"brivel_scatterly_selectperturbs",
       {{"cmnd", "Select Perturb Effects", text, true}, {"code", "", integer, false}}},
      {"brivel_scatterly_applysettings",
       {{"code", "", integer, false},
        {"kind", "", integer, false},
        {"knds", "Kind: ", text, true},
        {"sttg", "Setting: ", text, true},
        {"igrp", "Ignore Grouping: ", flag, true},
        {"tasc", "Text As Characters: ", flag, true}}},
  };
  // hostActionCode is handed an array of five characters, while the table holds plain pointers, so
  // the pointer is viewed as such an array. This holds only while a code in the table is a literal
  // of exactly four characters and its terminator, as "cmnd" is; a shorter one would be read past
  // its end.
  auto code = [](const Key& k) {
    return hostActionCode(*reinterpret_cast<const char(*)[5]>(k.code));
  };
  // Sorting by the same numeric code the host uses lets the tables above be written in any order.
  // "igrp", written after "sttg", is moved to wherever its code puts it before keys are compared
  // by position.
  for (Action& a : actions)
    std::sort(a.keys.begin(), a.keys.end(),
              [&](const Key& x, const Key& y) { return code(x) < code(y); });
  std::vector<qxhost::actions::RegisteredEvent> own;
  for (const auto& e : qxhost::actions::registeredEvents())
    if (e.owner == module->ref) own.push_back(e);
  // Events are matched with the table by position, so a new action has to be added to the table at
  // the place where the host lists it. Without the size assertion, the loop could index past the
  // end of actions.
  ASSERT_EQ(own.size(), std::size(actions));
  for (size_t i = 0; i < own.size(); ++i) {
    SCOPED_TRACE(actions[i].event);
    EXPECT_EQ(own[i].name, actions[i].event);
    EXPECT_EQ(own[i].localized, "Scatterly");
    ASSERT_EQ(own[i].keys.size(), actions[i].keys.size());
    for (size_t k = 0; k < own[i].keys.size(); ++k) {
      const Key& want = actions[i].keys[k];
      EXPECT_EQ(own[i].keys[k].key, code(want));
      EXPECT_EQ(own[i].keys[k].name, want.label);
      EXPECT_EQ(own[i].keys[k].type, want.type);
      EXPECT_EQ(own[i].keys[k].shown, want.shown);
    }
  }
  // The panels come with their builders: the main panel and Perturb.
  std::vector<std::u16string> ownPanels;
  for (HostPanelRef panel : qxhost::ui::panels())
    if (qxhost::ui::panelState(panel)->plugin == module->ref)
      ownPanels.push_back(qxhost::ui::panelState(panel)->title);
  EXPECT_EQ(ownPanels, (std::vector<std::u16string>{u"Scatterly", u"Perturb"}));
}

// Every registration the module makes, as the host hears it, in order: the suites'
// registering positions are wrapped to note their call.
std::vector<std::string> gRegistrations;
// The suites are tables of plain function pointers, which carry no state, so the recording
// functions reach what they need through globals. These seven are the altered copies. wrapSuite
// gives the host their addresses, so they need storage that outlasts the module's run.
HostLiveEffectSuite gEffects;
HostMenuSuite gMenus;
HostNotifierSuite gNotifiers;
HostAnnotatorSuite gAnnotators;
HostTimerSuite gTimers;
HostToolSuite gTools;
HostActionManagerSuite gActions;
// The host's own tables, copied before any position is replaced. The recorders must forward
// through these: gEffects.AddLiveEffect is recordEffect itself, so calling it from there would
// never end.
HostLiveEffectSuite gHostEffects;
HostMenuSuite gHostMenus;
HostNotifierSuite gHostNotifiers;
HostAnnotatorSuite gHostAnnotators;
HostTimerSuite gHostTimers;
HostToolSuite gHostTools;
HostActionManagerSuite gHostActions;

// The recorders note a call before they forward it. A registration the host refuses is therefore
// in the list too, and anything registered during a call comes after that call.
void noteRegistration(std::string what) { gRegistrations.push_back(std::move(what)); }

// Like the other recorders, this one has the exact signature of the position it replaces and
// passes the host's answer and handle back unchanged, so the module behaves as it would without
// the recording.
HostErr recordEffect(const HostLiveEffectData* data, HostLiveEffectHandle* out) {
  noteRegistration(std::string("effect ") + data->name);
  return gHostEffects.AddLiveEffect(data, out);
}
// Name, category and text go into one line, such as "effect item BRVGSYPerturb in Scatterly:
// Perturb...", so a change in one of the three shows up in the comparison.
HostErr recordEffectItem(HostLiveEffectHandle effect, const char* name, const char* category,
                         const char* text, HostMenuItemRec** out) {
  noteRegistration(std::string("effect item ") + name + " in " + category + ": " + text);
  return gHostEffects.AddLiveEffectMenuItem(effect, name, category, text, out);
}
HostErr recordItem(HostPluginRef self, const char* name, const char* group, HostUnicodeString text,
                   int32_t options, HostMenuItemHandle* out) {
  noteRegistration(std::string("item ") + name + " in " + group);
  return gHostMenus.AddMenuItem(self, name, group, text, options, out);
}
HostErr recordSubGroup(const char* name, int32_t options, HostMenuItemHandle item,
                       HostMenuGroup* out) {
  noteRegistration(std::string("group ") + name + " options " + std::to_string(options));
  return gHostMenus.AddMenuGroupAsSubMenu(name, options, item, out);
}
// The type is noted, not the notifier's name, so the expected list can be written as the plain
// sequence of types.
HostErr recordNotifier(HostPluginRef self, const char* name, const char* type,
                       HostNotifierHandle* out) {
  noteRegistration(std::string("notifier ") + type);
  return gHostNotifiers.AddNotifier(self, name, type, out);
}
HostErr recordAnnotator(HostPluginRef self, const char* name, HostAnnotatorHandle* out) {
  noteRegistration(std::string("annotator ") + name);
  return gHostAnnotators.AddAnnotator(self, name, out);
}
HostErr recordTimer(HostPluginRef self, const char* name, int32_t period, HostTimerHandle* out) {
  noteRegistration(std::string("timer ") + name + " every " + std::to_string(period));
  return gHostTimers.AddTimer(self, name, period, out);
}
HostErr recordTool(HostPluginRef self, const char* name, const HostAddToolData* data,
                   int32_t options, HostToolHandle* out) {
  noteRegistration(std::string("tool ") + name);
  return gHostTools.AddTool(self, name, data, options, out);
}
HostErr recordAction(const char* name, const char* localized, int32_t version, int32_t flags,
                     HostActionParamValue defaults, HostPluginRef self, void* userData,
                     HostActionParamType type) {
  noteRegistration(std::string("action ") + name);
  return gHostActions.RegisterActionEvent(name, localized, version, flags, defaults, self, userData,
                                          type);
}

// Replaces a suite under its own name and version, so a later acquire finds the altered table. It
// has to run before start(), because a module that had already acquired the suite would go on
// using the pointer it got. wrap is a plain function pointer: the lambdas passed to it can capture
// nothing, and the calls name Suite explicitly because it cannot be deduced from a lambda.
template <class Suite>
void wrapSuite(qxhost::Host& host, const char* name, int32_t version, Suite& hostCopy,
               Suite& wrapped, void (*wrap)(Suite&)) {
  const void* p = nullptr;
  ASSERT_EQ(host.basicSuite()->AcquireSuite(name, version, &p), 0) << name;
  // Copied by value twice: hostCopy stays as the host made it, and only wrapped is changed.
  // Positions that wrap does not touch still lead to the host's functions.
  hostCopy = *static_cast<const Suite*>(p);
  wrapped = hostCopy;
  wrap(wrapped);
  host.addSuite(name, version, &wrapped);
  // Balances the acquire above, so the wrapping leaves no hold of its own behind.
  host.basicSuite()->ReleaseSuite(name, version);
}

// Alone in the host, the module makes the maker's groups and its support item too.
TEST_F(ScatterlyModule, RegistersInTheOrderOfItsTables) {
  // The list is a global that outlives a test, so a repeated run in the same process would
  // otherwise find the earlier run's entries first.
  gRegistrations.clear();
  wrapSuite<HostLiveEffectSuite>(host, HostLiveEffectSuite::kName, HostLiveEffectSuite::kVersion,
                                 gHostEffects, gEffects, [](HostLiveEffectSuite& s) {
                                   s.AddLiveEffect = recordEffect;
                                   s.AddLiveEffectMenuItem = recordEffectItem;
                                 });
  wrapSuite<HostMenuSuite>(host, kHostMenuSuite, kHostMenuSuiteVersion, gHostMenus, gMenus,
                           [](HostMenuSuite& s) {
                             s.AddMenuItem = recordItem;
                             s.AddMenuGroupAsSubMenu = recordSubGroup;
                           });
  wrapSuite<HostNotifierSuite>(host, kHostNotifierSuite, kHostNotifierSuiteVersion, gHostNotifiers,
                               gNotifiers,
                               [](HostNotifierSuite& s) { s.AddNotifier = recordNotifier; });
  wrapSuite<HostAnnotatorSuite>(host, HostAnnotatorSuite::kName, HostAnnotatorSuite::kVersion,
                                gHostAnnotators, gAnnotators,
                                [](HostAnnotatorSuite& s) { s.AddAnnotator = recordAnnotator; });
  wrapSuite<HostTimerSuite>(host, kHostTimerSuite, kHostTimerSuiteVersion, gHostTimers, gTimers,
                            [](HostTimerSuite& s) { s.AddTimer = recordTimer; });
  wrapSuite<HostToolSuite>(host, kHostToolSuite, kHostToolSuiteVersion, gHostTools, gTools,
                           [](HostToolSuite& s) { s.AddTool = recordTool; });
  wrapSuite<HostActionManagerSuite>(
      host, HostActionManagerSuite::kName, HostActionManagerSuite::kVersion, gHostActions, gActions,
      [](HostActionManagerSuite& s) { s.RegisterActionEvent = recordAction; });
  start();

  // A shared group takes two steps, first the item that carries it and then the submenu group of
  // the same name; "com.brivelgraphics.helpnew" is an item without a group. With these 18 lines,
  // the 26 notifiers and the seven lines after them, 51 registrations are expected.
  std::vector<std::string> expected = {
      "effect BRVGPerturb",
      "effect item BRVGSYPerturb in Scatterly: Perturb...",
      "effect BRVGOpacityRandomizer",
      "effect item BRVGSYOpacityRandomizer in Scatterly: Opacity Randomizer...",
      "effect BRVGColorRandomizer",
      "effect item BRVGSYColorRandomizer in Scatterly: Color Randomizer...",
      "item com.brivelgraphics.about in About",
      "group com.brivelgraphics.about options 1",
      "item com.brivelgraphics.window in Tool Palettes",
      "group com.brivelgraphics.window options 1",
      "item com.brivelgraphics.helpnew in Help Menu",
      "item com.brivelgraphics.learn in Help Menu",
      "group com.brivelgraphics.learn options 1",
      "item Scatterly About Item in com.brivelgraphics.about",
      "item Scatterly Learn Item in com.brivelgraphics.learn",
      "item Scatterly Panel Menu Item in com.brivelgraphics.window",
      "item Perturb Panel Menu Item in com.brivelgraphics.window",
      "item Scatterly Select Perturb in SelectExternal",
  };
  for (const char* type : {"AI Preference Changed Notifier",
                           "AI Document Opened Notifier",
                           "AI Document Closed Notifier",
                           "AI Document Changed Notifier",
                           "AI Document View Changed Notifier",
                           "AI Document View Style Active View Changed Notifier",
                           "AI Art Selection Changed Notifier",
                           "AI Layer Options Notifier",
                           "AI Command Notifier: After Undo",
                           "AI Command Notifier: After Redo",
                           "AI Command Notifier: After Show/Hide Guides",
                           "AI Command Notifier: After Lock/Unlock Guides",
                           "AI Current Coordinate System Changed Notifier",
                           "AI Document Ruler Origin Changed Notifier",
                           "AI Document Color Model Changed Notifier",
                           "AI Art Custom Color Changed Notifier",
                           "AI Document Ruler Unit Changed Notifier",
                           "AI UI Brightness Changed Notifier",
                           "AI Art Symbol Set Changed Notifier",
                           "Brivel Show All Panels Notifier",
                           "Brivel NCVersionReply v2 Notifier",
                           "AI All Plug-ins Started Notifier",
                           "AI Doc Swatches Selection Changed Notifier",
                           "AI Effective Tool Changed Notifier",
                           "AI Application Shutdown Notifier",
                           "AI Document Scale Converted Notifier"})
    expected.push_back(std::string("notifier ") + type);
  for (const char* rest :
       {"annotator BrivelRandomizeAnnotator", "annotator Brivel SL Annotator",
        "timer QXSYMessageTimer every 6", "tool Reference Point Setter Tool", "tool ScatterletTool",
        "action brivel_scatterly_selectperturbs", "action brivel_scatterly_applysettings"})
    expected.push_back(rest);
  // The plug-in base's notifiers come first; start-up is over when the application has
  // started, and what comes after is not the tables'.
  const auto first = std::find(gRegistrations.begin(), gRegistrations.end(), expected.front());
  // Limits the comparison to what was recorded. If the first expected line was never noted, first
  // is the end of the list, count is 0 and an empty list is compared, which fails without reading
  // past the end. If 40 lines follow, those 40 are compared and the difference shows. Lines beyond
  // the 51st are not looked at.
  const auto count = std::min<size_t>(gRegistrations.end() - first, expected.size());
  EXPECT_EQ(std::vector<std::string>(first, first + static_cast<ptrdiff_t>(count)), expected);

  // The timer waits for the panel, which starts it: it is made inactive.
  HostTimerHandle timer = nullptr;
  // The host is asked for its timers one by one and the timer is found by its name. An entry whose
  // handle or name cannot be had is passed over, and the assertion after the loop catches a timer
  // that was not found.
  int32_t timers = 0;
  ASSERT_EQ(gHostTimers.CountTimers(&timers), 0);
  for (int32_t i = 0; i < timers; ++i) {
    HostTimerHandle t = nullptr;
    const char* name = nullptr;
    if (gHostTimers.GetNthTimer(i, &t) == 0 && gHostTimers.GetTimerName(t, &name) == 0 &&
        std::strcmp(name, "QXSYMessageTimer") == 0)
      timer = t;
  }
  ASSERT_NE(timer, nullptr);
  // Starts at 1, the opposite of the expected answer, so a call that succeeds without writing the
  // value cannot pass.
  HostBool active = 1;
  ASSERT_EQ(gHostTimers.GetTimerActive(timer, &active), 0);
  EXPECT_EQ(active, 0);
  quit();
}

// A notifier the host refuses ends the registrations there: the effects and menus made
// before stay, no annotator, tool, action or panel follows, and start-up still succeeds.
TEST_F(ScatterlyModule, AFailingNotifierLeavesNoActionsOrPanelsAndStartUpAnswers0) {
  // No start() stands in this test: the kit's helper brings the module up with this notifier
  // refused, and the checks below look at what that start-up left. The refused type is the seventh
  // of the 26, so the refusal comes in the middle of the notifier table.
  expectRefusedNotifierStopsTheRowsAfterIt("AI Art Selection Changed Notifier");
  const qxhost::Module* module = host.find("Scatterly");
  EXPECT_NE(fx::findEffect("BRVGPerturb"), nullptr);
  EXPECT_NE(qxhost::app::findMenuItem("Scatterly Select Perturb"), nullptr);
  // Tools come after the notifiers in the registration order, effects and menu items before them,
  // which is why this lookup finds nothing while the two above succeed.
  EXPECT_EQ(qxhost::app::findTool("ScatterletTool"), nullptr);
  for (HostPanelRef panel : qxhost::ui::panels())
    EXPECT_NE(qxhost::ui::panelState(panel)->plugin, module->ref);
  quit();
}

// Stored values are clamped as the module reads them and written back at shut-down; the
// rotation and the polar angle share one key, which the angle writes last.
TEST_F(ScatterlyModule, PreferencesAreClampedOnReadingAndWrittenBackAtShutDown) {
  struct Real {
    const char* key;
    double stored, after;
  };
  // The cases lie below, within and above the ranges. A rotation of -400 comes back as the bound
  // -180, not as the equal angle -40, so angles are cut off and not turned round. The offset of
  // 1e6 is kept as it is.
  const Real reals[] = {
      {"SYScalingHASV", 0, 0.01},     {"SYScalingVASV", 250, 100}, {"SYOpacityASV", 1.5, 1},
      {"SYRotationASV", 30, 30},      {"SL/rotation", -400, -180}, {"SYOffsetDASV", 1e6, 1e6},
      {"PERDistanceRelative", -1, 0},
  };
  struct Int {
    const char* key;
    int32_t stored, after;
  };
  // A 5 becomes 1 in the glow rows while the 2 of the roughen row stays, so these panel values do
  // not share one range. PERCrinkle is the case from below: 0 is raised to 1.
  const Int ints[] = {
      {"SYPanelRoughenLUI", 2, 2}, {"SYPanelInnerGlowLUI", 5, 1}, {"SYPanelOuterGlowLUI", 5, 1},
      {"PERDistanceMode", 7, 1},   {"PERCrinkle", 0, 1},          {"SLAnnotationColor", 9, 4},
  };
  for (const Real& r : reals)
    ASSERT_EQ(preferences->PutRealPreference("Scatterly", r.key, r.stored), 0);
  for (const Int& i : ints)
    ASSERT_EQ(preferences->PutIntegerPreference("Scatterly", i.key, i.stored), 0);
  start();
  quit();
  for (const Real& r : reals) {
    // A number that is no expected result, so a value the host did not write cannot pass for a
    // correct one.
    double value = -12345;
    EXPECT_EQ(preferences->GetRealPreference("Scatterly", r.key, &value), 0) << r.key;
    EXPECT_EQ(value, r.after) << r.key;
  }
  for (const Int& i : ints) {
    int32_t value = -12345;
    EXPECT_EQ(preferences->GetIntegerPreference("Scatterly", i.key, &value), 0) << i.key;
    EXPECT_EQ(value, i.after) << i.key;
  }
  // Keys never stored start at their defaults and are written with them.
  int32_t crinkle = 0;
  double distance = 0;
  // The run above wrote PERCrinkle back as 1. Without the removal the next run would read that 1
  // and the default of 3 would not be seen. PERDistance is not in the tables, so the 6 checked
  // below comes from the module's default.
  ASSERT_EQ(preferences->RemovePreference("Scatterly", "PERCrinkle"), 0);
  start();
  quit();
  EXPECT_EQ(preferences->GetIntegerPreference("Scatterly", "PERCrinkle", &crinkle), 0);
  EXPECT_EQ(crinkle, 3);
  EXPECT_EQ(preferences->GetRealPreference("Scatterly", "PERDistance", &distance), 0);
  EXPECT_EQ(distance, 6);
}

// The Perturb distance is kept in document units and stored at scale 1: after the
// document's scale became 10 (the module hears it), a distance of 6 is stored as 60; the
// next run in that document reads it back as 6.
TEST_F(ScatterlyModule, ThePerturbDistanceIsStoredAtDocumentScaleOne) {
  // The document model is shared by the whole process, so it is emptied first and the test's
  // document is the only one when the scale changes.
  qxhost::doc::Model::current().clear();
  qxhost::doc::Model::current().newDocument("scaled", {0, 100, 100, 0});
  ASSERT_EQ(preferences->PutRealPreference("Scatterly", "PERDistance", 6), 0);
  start();
  std::string failures;
  // The scale has to change while the module runs. The stored 6 was read at scale 1 and is held as
  // 6 document units; on shut-down it is written as 6 * 10 = 60. With the scale at 10 before
  // start(), the stored 6 would be read as 0.6.
  ASSERT_TRUE(qxtest::playScenario(host, "document-scale 10\n", failures)) << failures;
  quit();
  double stored = 0;
  ASSERT_EQ(preferences->GetRealPreference("Scatterly", "PERDistance", &stored), 0);
  EXPECT_EQ(stored, 60);
}

// A live-effect setting whose effect none of the targeted art carries tells the user so
// (the dialog manager's alert) and changes nothing; a setting that is not there is told
// with the host's error alert, the name as recorded.
TEST_F(ScatterlyModule, APlaybackThatFindsNothingToDoTellsTheUser) {
  const fs::path settings = appData.path() / "Brivel Graphics" / "Scatterly" / "UserSettings";
  fs::create_directories(settings);
  // The file name has the prefix "LIV_", while the recorded action below names the setting as
  // "Wider" only. The stream is a temporary, so the file is written out and closed at the end of
  // the statement, before the module can read it.
  std::ofstream(settings / "LIV_Wider", std::ios::binary)
      << "kind: le_param\nleparam_type: qxoffset_distance\n";
  start();
  // Drops alerts that start-up may have raised, because the list is compared as a whole at the
  // end.
  qxhost::ui::clearAlerts();
  const fs::path drawing = appData.path() / "square.svg";
  std::ofstream(drawing) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">)"
                         << R"(<rect id="s1" x="10" y="10" width="40" height="40"/></svg>)";
  // The rectangle's id "s1" is how the scenario targets it. The first action finds its file but a
  // plain square without the effect; the second names a setting with no file. "actions clear"
  // makes these two the only ones played, and their order gives the order of the alerts.
  const std::string play =
      "open " + drawing.string() +
      "\nset s1 targeted on\nactions clear\n"
      "actions add brivel_scatterly_applysettings | code=2 | kind=8 | sttg=Wider\n"
      "actions add brivel_scatterly_applysettings | code=2 | kind=8 | sttg=No such one\n"
      "actions play\n";
  std::string failures;
  EXPECT_TRUE(qxtest::playScenario(host, play, failures)) << failures;
  // Reduced to kind and text, the alerts compare in one step: a missing alert, an extra one or a
  // wrong order fails.
  std::vector<std::pair<std::string, std::string>> alerts;
  for (const auto& a : qxhost::ui::alerts()) alerts.emplace_back(a.kind, a.text);
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"message", "None of the selected artwork has the specified live effect applied."},
      {"error", "The settings file 'No such one' could not be read."}};
  EXPECT_EQ(alerts, expected) << logText();
  quit();
}

// The set-value colour is stored as its record's bytes. A grey comes back as it was; a
// custom colour's reference is the earlier run's, so it comes back known by its name only;
// a gradient, known by reference alone, comes back as black.
TEST_F(ScatterlyModule, TheStoredColourComesBackWithoutAnEarlierRunsReferences) {
  using pluginbase::ParamColor;
  struct Case {
    const char* what;
    int32_t kind;
    uint64_t custom;
    int32_t kindAfter;
    uint64_t customAfter;
  };
  // The value 0x7f00dead plays a reference left over from an earlier run. It must not come back;
  // the marker for an unresolved colour takes its place while kind, component and name survive.
  // The gradient changes kind, from kGradient to kFour.
  const Case cases[] = {
      {"grey", colorkind::kGray, 0, colorkind::kGray, 0},
      {"custom colour of an earlier run", colorkind::kCustom, 0x7f00dead, colorkind::kCustom,
       pluginbase::kUnresolvedCustomColor},
      {"gradient", colorkind::kGradient, 0, colorkind::kFour, 0},
  };
  // Each case is a full run in the same host. The record put into the store replaces what the
  // previous case's shut-down wrote there, so the cases do not affect one another.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ParamColor stored;
    stored.kind = c.kind;
    stored.setComponent(0, 0.25);
    stored.customColor = c.custom;
    const std::u16string name = u"Leaf";
    // Copies the four characters without a terminator and relies on the rest of a new record's
    // label being zero; the name is later read back up to the first zero.
    std::copy(name.begin(), name.end(), stored.label);
    ASSERT_EQ(preferences->PutBlockPreference("Scatterly", "SYColorASV", &stored, sizeof stored),
              0);
    start();
    quit();
    ParamColor back;
    ASSERT_EQ(preferences->GetBlockPreference("Scatterly", "SYColorASV", &back, sizeof back), 0);
    EXPECT_EQ(back.kind, c.kindAfter);
    EXPECT_EQ(back.customColor, c.customAfter);
    // The component and the name are compared only where the kind survived. The gradient's record
    // is replaced altogether, so 0.25 and "Leaf" are not expected in it.
    if (c.kindAfter == c.kind) {
      EXPECT_EQ(back.component(0), 0.25);
      EXPECT_EQ(std::u16string(back.label), name);
    } else {
      EXPECT_TRUE(back.isBlack());
    }
  }
}

// Shut-down writes the panel's record and the nine remembered ones; the next run reads
// them, and each remembered record keeps its own kind whatever its file says.
TEST_F(ScatterlyModule, ARestartReadsTheLastUsedFilesBack) {
  start();
  quit();
  // Ten files in all: "SYPanel" and "SYLastUsed00" to "SYLastUsed08". The fixed "0" before the
  // number is right for one-digit indexes only.
  std::vector<std::string> names = {"SYPanel"};
  for (int i = 0; i < 9; ++i) names.push_back("SYLastUsed0" + std::to_string(i));
  for (const std::string& name : names) ASSERT_TRUE(fs::is_regular_file(lastUsed() / name)) << name;
  // rfind from position 0 can match only at the very start, so this asks whether the text begins
  // with the line; a match further on gives npos.
  EXPECT_EQ(read(lastUsed() / "SYLastUsed05").rfind("kind: opacity\n", 0), 0u);

  // A user's changes of the last run, as the files hold them.
  std::string rotation = read(lastUsed() / "SYLastUsed00");
  const std::string low = "rotation_val_low: -45.000000000000000\n";
  // The line must be there to the last decimal. Going on without it would call replace with npos,
  // which throws instead of reporting the file's text.
  ASSERT_NE(rotation.find(low), std::string::npos) << rotation;
  rotation.replace(rotation.find(low), low.size(), "rotation_val_low: -10.000000000000000\n");
  std::ofstream(lastUsed() / "SYLastUsed00", std::ios::binary) << rotation;
  // Puts the opacity record into slot 03, so that file now begins with "kind: opacity". The files
  // are edited between quit() and start() because a running module would write over them when it
  // shuts down.
  std::ofstream(lastUsed() / "SYLastUsed03", std::ios::binary) << read(lastUsed() / "SYLastUsed05");
  start();
  quit();
  // A run that ignored the file would have written the default of -45 again. That the run did
  // write its files is shown by the next check: slot 03 says offsetDA again, although its file
  // said opacity.
  EXPECT_NE(read(lastUsed() / "SYLastUsed00").find("rotation_val_low: -10.000000000000000\n"),
            std::string::npos);
  EXPECT_EQ(read(lastUsed() / "SYLastUsed03").rfind("kind: offsetDA\n", 0), 0u)
      << read(lastUsed() / "SYLastUsed03");
}

// The walk itself is the kit's; this test only runs it on the module and with the folders of this
// fixture.
TEST_F(ScatterlyModule, TheKitsWalkFindsEveryHandlerBoundAndAnswered) { walkModule(); }

}  // namespace
