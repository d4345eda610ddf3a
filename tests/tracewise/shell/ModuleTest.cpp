// TracewiseNeo.aip in the headless host, on the suite's module kit: its walk, start-up
// with its 162 required suites, what it registers as the host records it (with another
// product of the suite started first), a missing required suite, and the unlinked owners'
// rows that answer nothing.
#include <gtest/gtest.h>
#include <lodepng.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "EnvoyStandIn.h"
#include "HostLog.h"
#include "HostTimers.h"
#include "ImportTables.h"
#include "ModuleKit.h"
#include "OwnAppData.h"
#include "host/ActionSuites.h"
#include "host/HostAppSuites.h"
#include "host/HostSuites.h"
#include "host/HostUISuites.h"
#include "plugin_base/ParamColor.h"
#include "qxhost/Actions.h"
#include "qxhost/Annotation.h"
#include "qxhost/App.h"
#include "qxhost/Document.h"
#include "qxhost/Host.h"
#include "qxhost/Scenario.h"
#include "qxhost/UI.h"

namespace {

// Finds the product's row by comparing the text of the name, not the pointer. It throws when there
// is no such row, so a renamed or dropped table fails the test with this message instead of
// leaving the loops over the rows with nothing to check.
const ImportTable& tracewiseImports() {
  for (const ImportTable& t : importTables())
    if (std::strcmp(t.product, "TracewiseNeo") == 0) return t;
  throw std::runtime_error("no import table of TracewiseNeo");
}

// The module (it names itself Tracewise) on the suite's module kit: `start` loads it on
// the first run and starts it again later; `quit` shuts it down, the preference store stays.
class TracewiseModule : public qxtest::ModuleKit {
 protected:
  // The second argument is the name the module gives itself, the same one the tests pass to
  // host.find. The import table and the log lines use "TracewiseNeo" instead, so the two names are
  // not interchangeable.
  TracewiseModule() : ModuleKit(TRACEWISE_MODULE, "Tracewise") {}
  // Runs before the test body and before the module is loaded, so a test can put values into the
  // store first and have the first start() read them.
  void SetUp() override { preferences = preferenceSuite(); }
  // Returns the host's timer suite for the test's own queries, or null when the host does not give
  // it; the caller has to check for that.
  const HostTimerSuite* timerSuite() {
    const void* p = nullptr;
    if (host.basicSuite()->AcquireSuite(kHostTimerSuite, kHostTimerSuiteVersion, &p) != 0)
      return nullptr;
    // Balances the acquire at once, so the query leaves no hold of the test's own in the host's
    // counts, which other checks here compare before and after a run.
    host.basicSuite()->ReleaseSuite(kHostTimerSuite, kHostTimerSuiteVersion);
    return static_cast<const HostTimerSuite*>(p);
  }

  // No test touches this member; it works through its lifetime alone. As a member of the derived
  // fixture it is built after the ModuleKit base and destroyed before it, anew for each test.
  qxtest::OwnAppData appData;
  // Null until SetUp has run. The tests read and write the store through it even after quit(),
  // when the module itself is shut down.
  const HostPreferenceSuite* preferences = nullptr;
};

// Every row it registers bound at a strict start-up, each menu item, action and notifier
// answered without a call the host lacks, and nothing held after the shut-down.
TEST_F(TracewiseModule, TheKitsWalkFindsEveryHandlerBoundAndAnswered) { walkModule(); }

TEST_F(TracewiseModule, StartsWithItsRequiredSuitesAndShutsDownHoldingNothing) {
  const ImportRows& rows = tracewiseImports().rows;
  // Pins the size of the table, because the loops below check just the rows they are given: a
  // table that lost rows would otherwise pass with fewer checks.
  EXPECT_EQ(rows.size(), 163u) << "162 required suites and the optional one";
  // The holds that exist before the module starts, in the order of the rows. The shut-down is
  // measured against these and not against zero, since the fixture may hold suites itself.
  // Example: a suite at 1 here may rise during the run but has to be back at 1 at the end.
  std::vector<int> heldByTheTest;
  for (const auto& row : rows) heldByTheTest.push_back(host.acquireCount(row.first));
  start();
  // A count of 1 may come from a hold older than the module, so this loop alone does not show who
  // asked. The loop after it does, by looking for the module's own log line: a row {name, 2} must
  // have left "TracewiseNeo: acquire 'name' v2 -> 0". The optional suite is among the rows and is
  // expected here too.
  for (const auto& [name, version] : rows) EXPECT_GE(host.acquireCount(name), 1) << name;
  // The module asks for each at its version.
  for (const auto& [name, version] : rows)
    EXPECT_GE(logCount(std::string("TracewiseNeo: acquire '") + name + "' v" +
                       std::to_string(version) + " -> 0"),
              1)
        << name;
  EXPECT_EQ(logCount("-> 'UNIM'"), 0) << "start-up calls no operation the host lacks";
  // Emptied after the start-up checks and before the shut-down, so that the two log counts at the
  // end speak of the shut-down alone.
  host.clearLog();
  ASSERT_EQ(host.shutdownAll(), 0) << logText();
  // Compares by index, so heldByTheTest must have been filled from the same rows in the same
  // order. Equality catches a release too many as well as one too few.
  for (size_t i = 0; i < rows.size(); ++i)
    EXPECT_EQ(host.acquireCount(rows[i].first), heldByTheTest[i]) << rows[i].first;
  EXPECT_EQ(logCount("still holds"), 0) << logText();
  EXPECT_EQ(logCount("-> 'UNIM'"), 0) << logText();
}

// A required suite the host lacks fails start-up with the host's code and the module
// registers nothing; the optional one is not needed.
TEST_F(TracewiseModule, AMissingRequiredSuiteFailsStartUpAndTheOptionalOneDoesNot) {
  // Both suites are refused for the first attempt, the required one and the optional one. Just the
  // first is allowed again further down, so the second attempt succeeds with the optional suite
  // still refused.
  host.refuseSuite("ATE ArrayComposerEngine Suite");
  host.refuseSuite("AI Assertion Suite");
  ASSERT_NE(host.load(TRACEWISE_MODULE), nullptr);
  // The host is started directly here because the result code itself is under test: it must be the
  // host's own code for a suite not found.
  EXPECT_EQ(host.startAll(), hosterr::kSuiteNotFound);
  EXPECT_EQ(qxhost::app::findTool("Circle by Points Tool"), nullptr);
  EXPECT_EQ(qxhost::app::findMenuItem("Tracewise About Item"), nullptr);
  // Together with the tool and the menu item above, this covers three kinds of registration: a
  // failed start-up must not leave a part of the module's rows behind in the host.
  for (const auto& n : host.notifiers()) EXPECT_NE(n->name, "TracewiseNeoPlugin");
  host.allowSuite("ATE ArrayComposerEngine Suite");
  // The same loaded module is started a second time without a new load, so the failed attempt must
  // also leave it in a state from which it can start.
  ASSERT_EQ(host.startAll(), 0) << logText();
  EXPECT_NE(qxhost::app::findTool("Circle by Points Tool"), nullptr);
}

// Scatterly starts first: it makes the maker's groups and the Support item, TracewiseNeo
// adds its items to them and makes only the My Account item.
TEST_F(TracewiseModule, RegistersAsRecordedWithAnotherProductStartedFirst) {
  // Has to come before start(), because the product that starts first is the one that makes the
  // shared groups. With the order turned round the owners expected below would be wrong.
  ASSERT_NE(host.load(SCATTERLY_MODULE), nullptr);
  start();
  const qxhost::Module* module = host.find("Tracewise");
  ASSERT_NE(module, nullptr) << "the module names itself Tracewise";
  const qxhost::Module* scatterly = host.find("Scatterly");
  ASSERT_NE(scatterly, nullptr);

  expectGroupsOwnedBy({"com.brivelgraphics.about", "com.brivelgraphics.window",
                       "com.brivelgraphics.learn", "com.brivelgraphics.helpnew"},
                      "Scatterly");
  // The contrast to the groups above: this item belongs to TracewiseNeo although Scatterly ran
  // first. Ownership is compared by the module's reference in the host, not by name.
  EXPECT_EQ(qxhost::app::menuItem(qxhost::app::findMenuItem("com.brivelgraphics.myaccount"))->owner,
            module->ref);
  const std::vector<qxtest::MenuItemRow> rows = {
      {"com.brivelgraphics.about", "Tracewise About Item", "Tracewise...", 0},
      {"com.brivelgraphics.learn", "Tracewise Learn Item", "Learn Tracewise...", 0},
      {"com.brivelgraphics.window", "Vav Arudivad Panel Menu Item", "Vav Arudivad", 1},
      {"com.brivelgraphics.window", "Rampwright Panel Menu Item", "Rampwright", 1},
      {"com.brivelgraphics.window", "Gradient Foundry Panel Menu Item", "Gradient Foundry", 1},
      {"com.brivelgraphics.window", "QX Layer Comps Panel Menu Item", "QX Layer Comps", 1},
      {"com.brivelgraphics.window", "Dirodava Rido Vod Panel Menu Item", "Dirodava Rido Vod", 1},
      {"com.brivelgraphics.window", "SnapActs Menu Item", "SnapActs", 1},
      {"Object Utilities", "QXCreateColorStamp", "Create Color Stamp", 0},
      {"Object Utilities", "QXPixelsToVector", "Pixels To Vector", 0},
  };
  expectMenuItems(rows);
  for (const qxtest::MenuItemRow& r : rows)
    EXPECT_FALSE(qxhost::app::menuItem(qxhost::app::findMenuItem(r.key))->checked) << r.key;
  // Enabled by the host from the selection alone: any object, or raster art.
  const std::pair<const char*, uint32_t> automatic[] = {
      {"QXCreateColorStamp", 0xFFFFFFFFu}, {"QXPixelsToVector", 1u << hostart::kRaster}};
  // The mask is a set of bits over art types. All bits set accepts any selected object, while 1u
  // << kRaster sets a single bit. The stored value is cast to unsigned before the comparison, so
  // that a signed field holding -1 still equals 0xFFFFFFFF.
  for (const auto& [key, mask] : automatic) {
    const qxhost::app::MenuAutoUpdate& u =
        qxhost::app::menuItem(qxhost::app::findMenuItem(key))->autoUpdate;
    EXPECT_EQ(u.action, kHostAutoEnable) << key;
    EXPECT_EQ(static_cast<uint32_t>(u.selected), mask) << key;
    // The OR of the remaining conditions is zero exactly when each of them is zero, so one check
    // shows that nothing but the selection decides.
    EXPECT_EQ(u.inArtwork | u.notInArtwork | u.notSelected | u.ifTrue | u.ifNotTrue, 0) << key;
  }

  const char* const notifiers[] = {
      "AI Preference Changed Notifier",
      "AI Document Opened Notifier",
      "AI Document Closed Notifier",
      "AI Document Changed Notifier",
      "AI Document View Changed Notifier",
      "AI Document View Style Active View Changed Notifier",
      "AI Command Notifier: Before Save",
      "AI Command Notifier: Before Save As",
      "AI Art Selection Changed Notifier",
      "AI Art Properties Changed Notifier",
      "AI Layer Options Notifier",
      "AI Layer Set Notifier",
      "AI Command Notifier: After Undo",
      "AI Command Notifier: After Redo",
      "AI Tool Suspended by Cmd Key Notifier",
      "AI Tool Resumed by Cmd Key Notifier",
      "AI Tool Suspended by Spacebar Notifier",
      "AI Tool Resumed by Spacebar Notifier",
      "AI Current Coordinate System Changed Notifier",
      "AI Document Color Model Changed Notifier",
      "AI Art Custom Color Changed Notifier",
      "AI Document Ruler Unit Changed Notifier",
      "AI UI Brightness Changed Notifier",
      "Brivel Show All Panels Notifier",
      "Brivel NCVersionReply v2 Notifier",
      "AI All Plug-ins Started Notifier",
      "AI Swatch List Changed Notifier",
      "AI Swatch List Changed Internally Notifier",
      "AI Art Style Focus Changed Notifier",
      "AI Paint Style Fill Stroke Changed Notifier",
      "AI Paint Style Gradient Stop Changed Notifier",
      "AI Doc Swatches Selection Changed Notifier",
      "AI Application Shutdown Notifier",
      "AI Document Scale Converted Notifier",
      "Brivel Unified Plugin Warning Shown Notifier",
  };
  // Compares whole lists, so order and repetitions count as well as the names. A notifier added to
  // the module needs its row at the same position in the list above.
  EXPECT_EQ(notifierTypes("TracewiseNeoPlugin"),
            std::vector<std::string>(std::begin(notifiers), std::end(notifiers)));
  // This notifier is registered under a name of its own, so it is missing from the list fetched by
  // "TracewiseNeoPlugin" and is looked for in the host's log instead.
  EXPECT_EQ(logCount("add notifier 'Tracewise App Started Notifier' for "
                     "'AI Application Started Notifier'"),
            1);

  const char* const annotatorNames[] = {
      "BrivelTracewiseCBPAnnotator", "BrivelTracewiseTCAnnotator", "BrivelTracewiseCCAnnotator",
      "BrivelTracewiseABPAnnotator", "BrivelTracewisePLAnnotator", "BrivelTracewiseTLAnnotator",
      "BrivelTracewiseCOAnnotator",  "BrivelTracewiseSTAnnotator", "BrivelTracewiseLUAnnotator",
      "BrivelTracewiseORAnnotator",  "BrivelTracewiseQOAnnotator", "BrivelTracewiseOTAnnotator",
      "BrivelTracewiseGRAnnotator",  "BrivelTracewiseGAAnnotator", "BrivelTracewiseCSAnnotator",
      "BrivelTracewiseUTAnnotator"};
  // Collected by owner, because the host's list is shared by all the modules in it and Scatterly
  // is loaded here too. The order of registration is kept and compared.
  std::vector<std::string> annotators;
  for (const auto& a : qxhost::annotation::annotators())
    if (a.owner == module->ref) {
      annotators.push_back(a.name);
      EXPECT_FALSE(a.active) << a.name;
      EXPECT_EQ(a.options, 4) << a.name;
    }
  EXPECT_EQ(annotators,
            std::vector<std::string>(std::begin(annotatorNames), std::end(annotatorNames)));

  // Timers: the gradient recalculation inactive at 3 ticks, the fifth-second one running.
  const HostTimerSuite* timers = timerSuite();
  ASSERT_NE(timers, nullptr);
  const std::pair<const char*, std::pair<int32_t, HostBool>> timerRows[] = {
      {"QX TW GARecalculate Timer", {3, 0}}, {"QX TW OneFifthSecond Timer", {12, 1}}};
  int32_t timerCount = 0;
  timers->CountTimers(&timerCount);
  for (const auto& [name, want] : timerRows) {
    // Exactly one timer may carry each name; the loop below then finds it among all the host's
    // timers, whose positions depend on what else has been started.
    EXPECT_EQ(testsupport::timersNamed(host, name), 1) << name;
    for (int32_t i = 0; i < timerCount; ++i) {
      HostTimerHandle t = nullptr;
      const char* n = nullptr;
      // Passes over a timer whose handle or name cannot be read as well as one with another name.
      // The order of the three conditions matters: the name is compared only after both calls have
      // succeeded.
      if (timers->GetNthTimer(i, &t) != 0 || timers->GetTimerName(t, &n) != 0 ||
          std::strcmp(n, name) != 0)
        continue;
      int32_t period = 0;
      HostBool active = 0;
      timers->GetTimerPeriod(t, &period);
      timers->GetTimerActive(t, &active);
      EXPECT_EQ(period, want.first) << name;
      EXPECT_EQ(active, want.second) << name;
    }
  }

  // Tools: options, icons, the toolbox places (by the number of the tool joined) and the
  // Info variables. One group with four toolsets, a hidden tool, a group of two.
  constexpr int32_t kNew = kHostNewToolGroup;
  // Named lists, because the rows of the table keep pointers to them: they have to live as long as
  // the table. The order of the numbers counts, since the lists are compared as whole vectors.
  const std::vector<int32_t> measure{15, 16, 2, 3, 5, 4}, position{15, 16}, none{};
  struct Tool {
    const char* name;
    int32_t options;
    int group, toolset;  // row of the tool joined (from 0), or -1 for a new one
    const std::vector<int32_t>* info;
  };
  // Example of reading a row: Perpendicular Line Tool has group 0 and toolset 4, so it joins the
  // group of Circle by Points Tool (row 0) and the toolset of Tangent Line Tool (row 4). Connect
  // Tool has group 0 and toolset -1: the same group, but a new toolset. Gradient Origin Setter
  // Tool has -1 twice and opens both.
  const Tool tools[] = {
      {"Circle by Points Tool", 1, -1, -1, &measure},
      {"Tangent Circle Tool", 1, 0, 0, &measure},
      {"Curvature Circle Tool", 1, 0, 0, &position},
      {"Arc by Points Tool", 33, 0, 0, &measure},
      {"Tangent Line Tool", 33, 0, -1, &measure},
      {"Perpendicular Line Tool", 33, 0, 4, &measure},
      {"Connect Tool", 1, 0, -1, &measure},
      {"Straighten Tool", 1, 6, 6, &measure},
      {"Lock Unlock Tool", 1, 6, 6, &none},
      {"Orient Tool", 1, 0, -1, &measure},
      {"Quick Orient Tool", 1, 9, 9, &none},
      {"Orient Transform Tool", 1, 9, 9, &measure},
      {"Gradient Origin Setter Tool", 129, -1, -1, &none},
      {"QX Color Select Tool", 3, -1, -1, &position},
      {"Dirodava Rido Vod Tool", 1, 13, 13, &measure},
  };
  // The host's number of each tool, indexed by row. It turns the row numbers of the table into the
  // numbers the host reports, which are not known beforehand.
  std::vector<int32_t> numbers;
  for (const Tool& t : tools) {
    SCOPED_TRACE(t.name);
    HostToolHandle handle = qxhost::app::findTool(t.name);
    ASSERT_NE(handle, nullptr);
    int32_t number = -1;
    ASSERT_EQ(qxhost::app::toolSuite().GetToolNumberFromHandle(handle, &number), 0);
    // Pushed before the placement is checked and once for each row, so that the index stays equal
    // to the row. A row can therefore refer only to rows already visited; a reference further down
    // would make numbers.at throw.
    numbers.push_back(number);
    EXPECT_EQ(qxhost::app::toolOptions(handle), t.options);
    const qxhost::app::ToolPlacement placed = qxhost::app::toolPlacement(handle);
    // A negative row number stands for a new group and is expected as kNew. Otherwise the number
    // of the tool joined is looked up: for Straighten Tool, group 6 gives the host's number of
    // Connect Tool.
    EXPECT_EQ(placed.sameGroupAs, t.group < 0 ? kNew : numbers.at(static_cast<size_t>(t.group)));
    EXPECT_EQ(placed.sameToolsetAs,
              t.toolset < 0 ? kNew : numbers.at(static_cast<size_t>(t.toolset)));
    EXPECT_EQ(placed.infoVars, *t.info);
  }

  // Actions: every one begins with the hidden 'code'; the keys as the table writes them
  // ("'mthd' strn \"Method: \"" shown, "'mthc' long (hidden)"). The host lists an event's
  // keys in the order of their codes.
  struct Action {
    const char *event, *localized, *keys;
  };
  // The rows stand in the order in which the module registers its events, because they are matched
  // by index further down. A new action has to be inserted at its place, not just appended.
  const Action actions[] =
      {
          {"brivel_tracewise_gtfc", "Gradient to Flat Color",
           "'mthd' strn \"Method: \"; 'mthc' long (hidden); 'stpi' long \"Stop Index: \"; 'afct' strn \"Affect: \"; 'afff' bool (hidden); 'affs' bool (hidden)"},
          {"brivel_tracewise_fctg", "Flat Color to Gradient",
           "'fsme' strn \"Stop 1: \"; 'fsmc' long (hidden); 'fsch' long (hidden); 'fscl' long (hidden); 'fscs' long (hidden); 'fsab' real (hidden); 'fsop' utrl \"Stop 1 Opacity: \"; 'ssme' strn \"Stop 2: \"; 'ssmc' long (hidden); 'ssch' long (hidden); 'sscl' long (hidden); 'sscs' long (hidden); 'ssab' real (hidden); 'ssuv' bool (hidden); 'ssop' utrl \"Stop 2 Opacity: \"; 'sluv' bool (hidden); 'midp' utrl \"Midpoint: \"; 'angl' strn \"Angle: \"; 'angc' long (hidden); 'aang' utrl (hidden); 'pfri' long (hidden); 'ptoi' long (hidden); 'afct' strn \"Affect: \"; 'afff' bool (hidden); 'affs' bool (hidden); 'cnvs' bool \"Convert Spot Colors: \""},
          {"brivel_tracewise_grdistribute", "Distribute Gradient Stops",
           "'afct' strn \"Affect: \"; 'afff' bool (hidden); 'affs' bool (hidden); 'ease' utrl \"Easing: \"; 'rtmp' bool \"Retain Midpoints: \""},
          {"brivel_tracewise_grreverse", "Reverse Gradient",
           "'afct' strn \"Affect: \"; 'afff' bool (hidden); 'affs' bool (hidden)"},
          {"brivel_tracewise_grrotateleft", "Rotate Gradient Stop Colors Left",
           "'afct' strn \"Affect: \"; 'afff' bool (hidden); 'affs' bool (hidden)"},
          {"brivel_tracewise_grrotateright", "Rotate Gradient Stop Colors Right",
           "'afct' strn \"Affect: \"; 'afff' bool (hidden); 'affs' bool (hidden)"},
          {"brivel_tracewise_grrandomize", "Randomize Gradient Stop Color Order",
           "'afct' strn \"Affect: \"; 'afff' bool (hidden); 'affs' bool (hidden)"},
          {"brivel_tracewise_grfittoart", "Fit Gradient to Path",
           "'afct' strn \"Affect: \"; 'afff' bool (hidden); 'affs' bool (hidden)"},
          {"brivel_tracewise_grchangeangle", "Change Gradient Angle",
           "'afct' strn \"Affect: \"; 'afff' bool (hidden); 'affs' bool (hidden); 'angr' utrl \"Amount: \""},
          {"brivel_tracewise_lcapplycomp", "QX Layer Comps",
           "'indx' long (hidden); 'poss' strn \"\""},
          {"brivel_tracewise_switchart", "Switch Art",
           "'mode' strn \"Mode: \"; 'modv' long (hidden); 'refc' strn \"Reference: \"; 'refv' long (hidden); 'ornt' strn \"Orientation: \"; 'ortv' long (hidden); 'uebb' bool \"Use Existing Bounding Boxes: \"; 'kara' bool \"Keep Aspect Ratio: \"; 'ksog' bool \"Keep Stacking Order and Groups: \""},
          {"brivel_tracewise_utguidethroughpoints", "Guide Through Points", "none"},
          {"brivel_tracewise_utrectangleatbounds", "Rectangle At Bounds",
           "'igng' bool \"Ignore Groups: \"; 'hbbx' bool \"Honor BB Rotation: \"; 'vgrp' bool \"Virtual Group: \"; 'colr' strn \"Color: \"; 'scol' rwdt (hidden); 'wght' utrl \"Weight: \"; 'poss' strn \"Positioning: \"; 'posv' long (hidden); 'kpsl' bool \"Keep Selection: \"; 'grup' bool \"Group Bounds: \""},
          {"brivel_tracewise_utrectangleatboundstext", "Rectangle At Bounds (Text)",
           "'glyf' bool \"Use Glyphs: \"; 'colr' strn \"Color: \"; 'scol' rwdt (hidden); 'wght' utrl \"Weight: \"; 'poss' strn \"Positioning: \"; 'posv' long (hidden); 'kpsl' bool \"Keep Selection: \"; 'grup' bool \"Group Bounds: \""},
          {"brivel_tracewise_utcentercenter", "Center-Center Objects",
           "'trtg' bool \"Treat As Group: \""},
          {"brivel_tracewise_utexpandexpand", "Expand-Expand Appearance",
           "'kstr' bool \"Retain Strokes: \""},
          {"brivel_tracewise_utdistributetogrid",
           "Distribute To Grid", "'fxsp' bool \"Fixed Spacing: \"; 'pbds' bool \"Use Preview Bounds: \"; 'cols' long \"Columns: \"; 'rows' long \"Rows: \"; 'spac' utrl \"Spacing: \"; 'ornt' strn \"Orientation: \"; 'ortv' long (hidden); 'stck' strn \"Stacking Order: \"; 'stkv' long (hidden); 'gdln' bool \"Grid Lines: \"; 'colr' strn \"Color: \"; 'scol' rwdt (hidden); 'wght' utrl \"Weight: \"; 'occo' bool \"Occupied Cells Only: \"; 'grup' bool \"Group: \""},
          {"brivel_tracewise_uttextawarereflect", "Text-Aware Reflect",
           "'axis' strn \"Axis: \"; 'raxa' bool (hidden)"},
          {"brivel_tracewise_utscalejustify", "Scale Justify",
           "'wdth' utrl \"Block Width: \"; 'spac' utrl \"Line Spacing: \""},
          {"brivel_tracewise_uttrimopenpaths", "Trim Open Paths",
           "'send' bool \"Single End Only: \"; 'tend' strn \"Trimmed Section: \"; 'sest' bool (hidden); 'svsw' bool \"Split Variable Width Profiles: \""},
          {"brivel_tracewise_lcsetzoomcenter", "QX Layer Comps",
           "'indx' long (hidden); 'poss' strn \"\""},
          {"brivel_tracewise_utsetboundingboxangle", "Set Bounding Box Angle",
           "'angl' utrl \"Angle: \"; 'idcr' bool \"Invert Document Rotation: \""},
          {"brivel_tracewise_utrevertboundingboxangle", "Revert Bounding Box Angle", "none"},
          {"brivel_tracewise_utscalestrokes", "Scale Strokes",
           "'mthc' long (hidden); 'mthd' strn \"Method: \"; 'aamt' utrl \"Amount: \"; 'ramt' utrl \"Amount: \"; 'minm' bool (hidden); 'minv' utrl \"Don't Reduce Below: \"; 'rndw' bool (hidden); 'rndc' long (hidden); 'rnds' strn \"Round To Nearest: \"; 'sdsh' bool \"Scale Dashes: \"; 'ibrs' bool \"Include Brushed: \"; 'ivsw' bool \"Include Variable Width: \""},
      };
  // hostActionCode takes an array of exactly five characters, a literal of four letters and its
  // terminator. Here the letters come from a string at run time, so its buffer is passed as such
  // an array. The string must hold exactly four characters for the terminator to be the fifth.
  auto code = [](const std::string& four) {
    return hostActionCode(*reinterpret_cast<const char(*)[5]>(four.c_str()));
  };
  // Maps the four-letter type names of the table to the host's types. A name missing here leaves
  // the type of the parsed key at 0, which the loop reports together with the text of the key.
  const std::pair<const char*, uint32_t> typeNames[] = {
      {"strn", kHostActionString},   {"long", kHostActionInteger}, {"bool", kHostActionBoolean},
      {"utrl", kHostActionUnitReal}, {"real", kHostActionReal},    {"rwdt", kHostActionRawData}};
  std::vector<qxhost::actions::RegisteredEvent> own;
  for (const auto& e : qxhost::actions::registeredEvents())
    if (e.owner == module->ref) own.push_back(e);
  // Must stop the test on a mismatch: the loop runs over the module's events and indexes the table
  // with the same number, so one event too many would read past the table's end.
  ASSERT_EQ(own.size(), std::size(actions));
  for (size_t i = 0; i < own.size(); ++i) {
    SCOPED_TRACE(actions[i].event);
    EXPECT_EQ(own[i].name, actions[i].event);
    EXPECT_EQ(own[i].localized, actions[i].localized);
    struct Key {
      uint32_t key, type;
      std::string name;
      bool shown;
    };
    // The expected list starts with the hidden 'code' key, which the table leaves out. An action
    // written as "none" is thus expected to have one key, not zero.
    std::vector<Key> want{{code("code"), kHostActionInteger, "", false}};
    const std::string keyList = actions[i].keys;
    // Cuts the text at "; ". In "'mthd' strn \"Method: \"; 'mthc' long (hidden)" the first key
    // ends at 22 and the next begins at 24. For the last key find gives npos, min turns that into
    // the size, and the step of 2 ends the loop. A label must not contain "; " itself.
    for (size_t at = 0; keyList != "none" && at < keyList.size();) {
      const size_t end = std::min(keyList.find("; ", at), keyList.size());
      const std::string k = keyList.substr(at, end - at);
      // The columns are fixed: a quote at 0, the code at 1 to 4, a quote at 5, a space at 6 and
      // the type from 7. A key counts as shown unless it carries the word "(hidden)".
      Key key{code(k.substr(1, 4)), 0, "", k.find("(hidden)") == std::string::npos};
      for (const auto& [name, type] : typeNames)
        if (k.compare(7, 4, name) == 0) key.type = type;
      EXPECT_NE(key.type, 0u) << k;
      // Takes what lies between the first and the last double quote, trailing space included. For
      // 'poss' strn "" the length is 0: the key is shown but its name is empty, which differs from
      // a hidden key only in the shown flag.
      if (key.shown) key.name = k.substr(k.find('"') + 1, k.rfind('"') - k.find('"') - 1);
      want.push_back(key);
      at = end + 2;
    }
    // The table is written in the order that reads best against the action, so it has to be sorted
    // by code before it can be matched with the host's list. The added 'code' key moves to its
    // place in the same step.
    std::sort(want.begin(), want.end(), [](const Key& a, const Key& b) { return a.key < b.key; });
    // Again a check that ends the test, since the loop below reads the host's keys with the index
    // of the expected ones.
    ASSERT_EQ(own[i].keys.size(), want.size());
    for (size_t k = 0; k < want.size(); ++k) {
      EXPECT_EQ(own[i].keys[k].key, want[k].key) << k;
      EXPECT_EQ(own[i].keys[k].name, want[k].name) << k;
      EXPECT_EQ(own[i].keys[k].type, want[k].type) << k;
      EXPECT_EQ(own[i].keys[k].shown, want[k].shown) << k;
    }
  }
  // Every panel row has its owner linked: only the six panels are made.
  for (HostPanelRef panel : qxhost::ui::panels())
    if (qxhost::ui::panelState(panel)->plugin == module->ref) {
      const std::u16string& title = qxhost::ui::panelState(panel)->title;
      EXPECT_TRUE(title == u"Vav Arudivad" || title == u"QX Layer Comps" || title == u"SnapActs" ||
                  title == u"Gradient Foundry" || title == u"Rampwright" ||
                  title == u"Dirodava Rido Vod");
    }
}

// Started first, the module makes the maker's groups and both Help items itself.
TEST_F(TracewiseModule, StartedAloneItMakesTheMakersGroupsAndHelpItems) {
  // No other module is loaded first, which is the whole difference from the test before: the
  // shared entries that belonged to Scatterly there must belong to this module here.
  start();
  const qxhost::Module* module = host.find("Tracewise");
  for (const char* shared :
       {"com.brivelgraphics.about", "com.brivelgraphics.window", "com.brivelgraphics.learn",
        "com.brivelgraphics.helpnew", "com.brivelgraphics.myaccount"}) {
    // Four of these five keys are also names of the groups that the products' items join. They are
    // looked up here as menu items, so both the item and its owner are checked.
    const qxhost::app::MenuItemState* item =
        qxhost::app::menuItem(qxhost::app::findMenuItem(shared));
    ASSERT_NE(item, nullptr) << shared;
    EXPECT_EQ(item->owner, module->ref) << shared;
  }
  const qxhost::app::MenuItemState* account =
      qxhost::app::menuItem(qxhost::app::findMenuItem("com.brivelgraphics.myaccount"));
  EXPECT_EQ(account->group, qxhost::app::findMenuGroup("Help Menu"));
  // Copies the text one unit at a time into a narrow string, which is enough for a label of plain
  // ASCII letters.
  EXPECT_EQ(std::string(account->text.begin(), account->text.end()),
            "Brivel Graphics My Account...");
}

// Every tool and panel row has its owner now: selecting the last tool linked answers 0 and
// turns its own annotator on, and only that one; the last panel linked is made.
TEST_F(TracewiseModule, RowsOfUnlinkedOwnersDoNothing) {
  start();
  const qxhost::Module* module = host.find("Tracewise");
  // Clears what start-up logged, so that the count of 1 below belongs to this one selection.
  host.clearLog();
  ASSERT_EQ(qxhost::app::selectTool(qxhost::app::findTool("QX Color Select Tool")), 0);
  EXPECT_EQ(logCount("'AI Tool'/'AI Select' -> 0"), 1) << logText();
  for (const auto& a : qxhost::annotation::annotators())
    if (a.owner == module->ref)
      EXPECT_EQ(a.active, a.name == "BrivelTracewiseCSAnnotator") << a.name;
  // The script uses just the menu and result commands, so the scenario runs without addUICommands,
  // which the tests that answer dialogs add.
  qxhost::Scenario scenario;
  ASSERT_TRUE(scenario.run(host, "menu Dirodava Rido Vod Panel Menu Item\nexpect-result 0\n"))
      << logText();
  // Owner and title must both match on the same panel, since the host's list may hold panels of
  // other modules.
  bool made = false;
  for (HostPanelRef panel : qxhost::ui::panels())
    made = made || (qxhost::ui::panelState(panel)->plugin == module->ref &&
                    qxhost::ui::panelState(panel)->title == u"Dirodava Rido Vod");
  EXPECT_TRUE(made);
}

// The companion application brings a panel to the front: the linked Vav Arudivad panel is
// shown, an unmade one is not, and both are answered with success; messages for another
// product, or that do not read, change and send nothing.
TEST_F(TracewiseModule, TheCompanionShowsALinkedPanelAndAlwaysAnswers) {
  using qxtest::EnvoyStandIn;
  offerCore();
  // The version must be set before the module starts and is seen again in the reply: 26 and 0
  // appear there as "AICC26_0".
  qxhost::ui::setAppVersion(26, 0);
  start();
  host.broadcast("AI Application Started Notifier");
  host.broadcast("AI All Plug-ins Started Notifier");
  ASSERT_NE(EnvoyStandIn::handler, nullptr);
  const qxhost::Module* module = host.find("Tracewise");
  // Searches the host's list anew at each call instead of keeping a pointer, so each check sees
  // the panel's present state. It returns null while the panel is not made.
  auto vav = [&]() -> const qxhost::ui::PanelState* {
    for (HostPanelRef panel : qxhost::ui::panels())
      if (qxhost::ui::panelState(panel)->plugin == module->ref &&
          qxhost::ui::panelState(panel)->title == u"Vav Arudivad")
        return qxhost::ui::panelState(panel);
    return nullptr;
  };
  ASSERT_NE(vav(), nullptr);
  // The panel is made but hidden at this point. Without this check a panel that was visible from
  // the start would make the later test of `shown` pass without any message.
  ASSERT_FALSE(vav()->shown);
  // Builds an activation message with the fixed id "m-7", which has to come back as message_id in
  // the reply; only the product addressed and the reference vary.
  auto request = [](const char* target, const char* reference) {
    return EnvoyStandIn::activation("m-7", target, reference,
                                    {{{"name", "docs_request"}, {"reference", "first"}}});
  };
  const char* kVav = "twcd3:ce7dd656-7419-42c3-84d4-d6533e2f9671";
  // Compared as a whole string, so the order of the keys and the lack of spaces are part of what
  // is expected. Each level has its keys in alphabetical order, for example command, message_id,
  // source, target.
  const std::string answer =
      "{\"body\":{\"command\":[{\"name\":\"activate_ui_element_result\",\"success\":true}],"
      "\"message_id\":\"m-7\",\"source\":{\"ai_version\":\"AICC26_0\",\"name\":"
      "\"com.brivelgraphics.tracewise\"},\"target\":{\"name\":"
      "\"com.brivelgraphics.brivelmanager\"}},\"header\":{\"recipient\":\"ui\"}}";
  // Drops whatever was sent during start-up, so that the counts below cover the requests made
  // here.
  EnvoyStandIn::sent.clear();
  // The request for another product comes first, while the panel is still hidden, so that a module
  // ignoring the address would be caught by the panel appearing.
  EXPECT_EQ(EnvoyStandIn::handler("ui", request("com.brivelgraphics.vestora", kVav).c_str()), 0);
  EXPECT_TRUE(EnvoyStandIn::sent.empty()) << "another product's name";
  EXPECT_FALSE(vav()->shown);
  EXPECT_EQ(EnvoyStandIn::handler("ui", request("com.brivelgraphics.tracewise", kVav).c_str()), 0);
  EXPECT_TRUE(vav()->shown);
  // Rampwright's panel is not made while its owner is not in the module; a reference of no
  // panel at all shows nothing either.
  for (const char* other : {"twcd3:dcf2817c-f9e7-4e57-92b6-979534c8af9e", "twcd3:none"})
    EXPECT_EQ(EnvoyStandIn::handler("ui", request("com.brivelgraphics.tracewise", other).c_str()),
              0);
  // One reply for the Vav Arudivad request and one for each of the two references in the loop; the
  // message to the other product adds none. All three are the same text, success included,
  // although the last two showed nothing.
  ASSERT_EQ(EnvoyStandIn::sent.size(), 3u);
  for (const std::string& sent : EnvoyStandIn::sent) EXPECT_EQ(sent, answer);
  EnvoyStandIn::sent.clear();
  for (const char* broken :
       {"", "{", "[]", "{\"target\": 5}",
        "{\"target\": {\"name\": \"com.brivelgraphics.tracewise\"}, \"command\": [{\"name\": 3}]}",
        "{\"targets\": {\"names\": [4]}, \"target\": {\"name\": \"com.brivelgraphics.tracewise\"}, "
        "\"command\": [{\"name\": \"activate_ui_element\", \"reference\": \"x\"}]}",
        // Names the module among the changed products: no pockets in the module, nothing read.
        "{\"targets\": {\"names\": null, \"plugin_names\": [\"com.brivelgraphics.tracewise\"]}}"})
    EXPECT_EQ(EnvoyStandIn::handler("ui", broken), 0) << broken;
  // Checked once after all the malformed messages, which works because the list was cleared just
  // before them. They range from empty and cut-off text to well-formed JSON with a value of the
  // wrong type, such as a number where a name belongs.
  EXPECT_TRUE(EnvoyStandIn::sent.empty());
  EXPECT_EQ(logCount("-> 'UNIM'"), 0) << logText();
}

// ---- preferences

constexpr const char* kSection = "Tracewise";

// An empty store: the first run writes every key of the section at its default, those of
// owners not linked yet included, and none of the keys the module only reads.
TEST_F(TracewiseModule, AnEmptyStoreGivesTheDefaultsWrittenBackAtShutDown) {
  // The defaults reach the store when the module shuts down, so quit() has to come before the
  // reads. The keys below are a sample from the section, grouped by the type of their getter.
  start();
  quit();
  const std::pair<const char*, int32_t> ints[] = {
      {"CBPAnnoColor", 0},      {"TCSnapTolerance", 12}, {"PLTLMultiLineCount", 32},
      {"GRFCTGDarkenVal", -40}, {"GRGTFCMode", 2},       {"SWReferenceOrient", 4},
      {"GAFidelity", 3},        {"UTDTGRowCount", 5},    {"UTSSRoundWeightPrecision", 2}};
  for (const auto& [key, want] : ints) {
    // A value that none of the rows expects, so a getter that reports success without filling it
    // in is noticed.
    int32_t value = -12345;
    EXPECT_EQ(preferences->GetIntegerPreference(kSection, key, &value), 0) << key;
    EXPECT_EQ(value, want) << key;
  }
  const std::pair<const char*, double> reals[] = {{"TCDefaultRadius", 200.0},
                                                  {"GFSnapLocationValue", 10.0},
                                                  {"GFDistributeEasingValue", 50.0},
                                                  {"UTDTGFixedDistance", 144.0},
                                                  {"UTSSRRelativeAmount", 200.0},
                                                  {"UTSSMinimumVal", 0.25},
                                                  {"GRAngleChange", 45.0}};
  for (const auto& [key, want] : reals) {
    double value = -12345;
    EXPECT_EQ(preferences->GetRealPreference(kSection, key, &value), 0) << key;
    // Exact comparison of doubles is sound here: each expected value, 0.25 included, has an exact
    // binary form and passes through no arithmetic in the test.
    EXPECT_EQ(value, want) << key;
  }
  const std::pair<const char*, bool> flags[] = {
      {"CBPAnnotateCenter", true},   {"CBPMakeDynamic", false}, {"CBPThirdPtMustBeDragged", true},
      {"GRGTFCAffectStrokes", true}, {"UTSSShowEdges", false},  {"CSDisplayTips", true}};
  for (const auto& [key, want] : flags) {
    HostBool value = 7;
    EXPECT_EQ(preferences->GetBooleanPreference(kSection, key, &value), 0) << key;
    EXPECT_EQ(value != 0, want) << key;
  }
  const char16_t* config = nullptr;
  ASSERT_EQ(preferences->GetUnicodeStringPreference(kSection, "UTButtonConfig", &config), 0);
  EXPECT_EQ(std::u16string(config), u"ABCDEFGHIJKLM");
  // A colour record as its 344 bytes: four-colour black.
  pluginbase::ParamColor colour;
  // The block is read straight into the structure, so its size has to agree with the stored record
  // first; the test stops here if it does not.
  ASSERT_EQ(sizeof colour, 344u);
  ASSERT_EQ(preferences->GetBlockPreference(kSection, "UTRABCStrokeColor", &colour, sizeof colour),
            0);
  EXPECT_EQ(colour.kind, colorkind::kFour);
  // Component 0 empty and component 3 full make the black, and the tint of 1.0 leaves it at full
  // strength.
  EXPECT_EQ(colour.component(0), 0.0);
  EXPECT_EQ(colour.component(3), 1.0);
  EXPECT_EQ(colour.tint, 1.0);
  // Read-only keys never reach the store.
  for (const char* key : {"ABPSlowDragDivider", "LUSnapTolerance", "LUIgnoreTemplateLayers"}) {
    double real = 0;
    int32_t integer = 0;
    HostBool flag = 0;
    // The test does not rely on the type under which a key might have been stored, so it asks
    // through all three getters. One success is enough to show that the key was written, and the
    // expected answer is that all of them fail.
    EXPECT_NE(preferences->GetRealPreference(kSection, key, &real) == 0 ||
                  preferences->GetIntegerPreference(kSection, key, &integer) == 0 ||
                  preferences->GetBooleanPreference(kSection, key, &flag) == 0,
              true)
        << key;
  }
}

// Stored values are clamped as they are read and written back clamped; the keys the
// module only reads keep what the user stored; later owners' keys round-trip.
TEST_F(TracewiseModule, PreferencesAreClampedOnReadingAndLaterOwnersKeysRoundTrip) {
  // `stored` is put into the section before a run and `after` is what must be there when it has
  // ended. Equal values mean either a number within its range or a key that the module leaves
  // alone. A key may have several rows, one for each end of its range: PLTLMultiLineCount goes
  // from 9000 to 8000 and from 1 to 2.
  struct Int {
    const char* key;
    int32_t stored, after;
  };
  const Int ints[] = {
      {"CCSnapTolerance", 50, 36},
      {"TCSnapTolerance", 1, 2},
      {"PLTLMultiLineCount", 9000, 8000},
      {"PLTLMultiLineCount", 1, 2},
      {"CBPAnnoColor", 9, 5},
      {"GRFCTGDarkenVal", 10, 0},
      {"GFAdjustHueValue", -200, -180},
      {"SWReferenceType", 7, 2},
      {"SWReferenceOrient", 9, 8},
      {"UTDTGRowCount", 0, 1},
      {"LUSnapTolerance", 50, 50},  // read only: never written
      {"GAFidelity", 7, 7},
      {"GASmoothness", 50, 50},  // the Gaussian's radius runs to 100, 0 turns it off
      {"GASmoothness", 150, 100},
  };
  struct Real {
    const char* key;
    double stored, after;
  };
  // (A Scale Strokes minimum below its range would make strokes of negative weight.)
  const Real reals[] = {
      {"TCDefaultRadius", 0, 0.001},      {"TCDefaultRadius", 20000, 16384},
      {"GFSnapLocationValue", 25, 10},    {"GFSnapLocationValue", 50, 50},
      {"GFDistributeEasingValue", 5, 13}, {"UTSSAbsoluteAmount", -2000, -1000},
      {"ABPSlowDragDivider", 900, 900},  // read only
      {"UTDTGGapDistance", 36.5, 36.5},   {"GRAngleChange", -400, -360},
      {"GRAngleChange", 30, 30},          {"UTSSMinimumVal", -5, 0.001},
      {"UTSSMinimumVal", 900, 500},
  };
  // Each row is a full cycle of put, start, quit and read, because clamping happens on reading and
  // the result is written at shut-down. The store is not emptied between rows, so a later run also
  // reads what the earlier ones left, and a later row for the same key overwrites it.
  for (const Int& i : ints) {
    SCOPED_TRACE(i.key);
    ASSERT_EQ(preferences->PutIntegerPreference(kSection, i.key, i.stored), 0);
    start();
    quit();
    int32_t value = -12345;
    EXPECT_EQ(preferences->GetIntegerPreference(kSection, i.key, &value), 0);
    // Prints the stored value on failure, since the trace gives just the key and several rows may
    // share one.
    EXPECT_EQ(value, i.after) << i.stored;
  }
  // Most rows pull a value to the nearer end, as 20000 to 16384. GFSnapLocationValue is not such a
  // clamp: 50 stays, yet 25, which lies between 10 and 50, comes back as 10, the value an empty
  // store gives it.
  for (const Real& r : reals) {
    SCOPED_TRACE(r.key);
    ASSERT_EQ(preferences->PutRealPreference(kSection, r.key, r.stored), 0);
    start();
    quit();
    double value = -12345;
    EXPECT_EQ(preferences->GetRealPreference(kSection, r.key, &value), 0);
    EXPECT_EQ(value, r.after) << r.stored;
  }
  // Affecting neither fills nor strokes reads as fills.
  ASSERT_EQ(preferences->PutBooleanPreference(kSection, "GRGTFCAffectFills", 0), 0);
  ASSERT_EQ(preferences->PutBooleanPreference(kSection, "GRGTFCAffectStrokes", 0), 0);
  // A button configuration with empty slots stays as the user's store had it.
  ASSERT_EQ(preferences->PutUnicodeStringPreference(kSection, "UTButtonConfig", u"CBA@"), 0);
  // A single run serves both cases stored above, the pair of flags and the button configuration,
  // since they are separate keys.
  start();
  quit();
  // Each variable starts at the opposite of the expected result, so a getter that leaves it
  // unchanged fails the check.
  HostBool fills = 0, strokes = 1;
  EXPECT_EQ(preferences->GetBooleanPreference(kSection, "GRGTFCAffectFills", &fills), 0);
  EXPECT_EQ(preferences->GetBooleanPreference(kSection, "GRGTFCAffectStrokes", &strokes), 0);
  EXPECT_EQ(fills, 1);
  EXPECT_EQ(strokes, 0);
  const char16_t* config = nullptr;
  ASSERT_EQ(preferences->GetUnicodeStringPreference(kSection, "UTButtonConfig", &config), 0);
  // The four characters must come back unaltered: neither replaced by the default of thirteen
  // letters nor filled up to that length.
  EXPECT_EQ(std::u16string(config), u"CBA@");
}

// Two documents opened before the timer fires: one timer, one toolbar warning with the
// maker's picture beside its text, and the suite's shared key remembers it, so that
// neither a later document nor a later run shows it again.
TEST_F(TracewiseModule, TheToolbarWarningIsShownOnce) {
  qxtest::TempFolder dir("tracewise-toolwarning");
  offerCore();
  start();
  host.broadcast("AI Application Started Notifier");
  // The test makes the document and then broadcasts the notification itself. The second document
  // is announced by a different notifier, the one for a changed view, so both ways of hearing of a
  // document have to share one timer.
  qxhost::doc::Model::current().newDocument("one", {0, 400, 600, 0});
  host.broadcast("AI Document Opened Notifier");
  qxhost::doc::Model::current().newDocument("two", {0, 400, 600, 0});
  host.broadcast("AI Document View Style Active View Changed Notifier");
  const std::filesystem::path shot = dir.path() / "warning.png";
  // Builds a fresh scenario for each script and adds the commands for dialogs. The result is false
  // when the script fails, which is how an unexpected outcome reaches the checks below.
  auto play = [&](const std::string& script) {
    qxhost::Scenario scenario;
    qxhost::ui::addUICommands(scenario);
    return scenario.run(host, script);
  };
  // Two answers are queued for the same box: the first saves its picture, the second clicks item
  // 1. They have to be in this order, as the picture can be taken only while the box is open. The
  // 300 ticks leave room for the timer's period of 100 to pass more than once.
  ASSERT_TRUE(play("dialog-answer Brivel Graphics | 1 | save " + shot.string() +
                   "\ndialog-answer Brivel Graphics | 1 | click\nticks 300\n"))
      << logText();
  EXPECT_EQ(logCount("timer 'QXToolWarningTimer' every 100"), 1) << logText();
  // The picture holds the maker's mark: its light blue bars.
  std::vector<unsigned char> pixels;
  unsigned w = 0, h = 0;
  ASSERT_EQ(lodepng::decode(pixels, w, h, shot.string()), 0u);
  size_t blue = 0;
  // Steps through the decoded RGBA bytes four at a time and adds 1 for each pixel of exactly this
  // colour. Blended edge pixels do not count, so the threshold of 100 needs solid areas of the
  // mark.
  for (size_t i = 0; i + 3 < pixels.size(); i += 4)
    blue += pixels[i] == 96 && pixels[i + 1] == 168 && pixels[i + 2] == 232;
  EXPECT_GT(blue, 100u);
  HostBool shown = 0;
  // The null section is what makes the key shared: it is stored outside the section "Tracewise",
  // where another product can find it.
  EXPECT_EQ(preferences->GetBooleanPreference(nullptr, "BrivelToolWarningShown", &shown), 0);
  EXPECT_EQ(shown, 1);
  host.broadcast("AI Document Opened Notifier");
  // No answer to a dialog is queued this time, so the script is meant to run through without the
  // box coming up.
  EXPECT_TRUE(play("ticks 300\n")) << "no second warning";
  quit();
  // The first run's log holds the line of its timer, so it has to be cleared before the second
  // start for the count of 0 at the end to be about the later run.
  host.clearLog();
  start();
  host.broadcast("AI Document Opened Notifier");
  EXPECT_TRUE(play("ticks 300\n")) << "nor in a later run";
  EXPECT_EQ(logCount("QXToolWarningTimer"), 0) << logText();
}

// Another product of the suite showed the warning after this one started: no timer.
TEST_F(TracewiseModule, TheToolbarWarningShownByAnotherProductIsNotShownAgain) {
  start();
  // Stored after start() on purpose of the case: a module that read the key just once at start-up
  // would still believe the warning was due. It has to look again when a document opens.
  ASSERT_EQ(preferences->PutBooleanPreference(nullptr, "BrivelToolWarningShown", 1), 0);
  qxhost::doc::Model::current().newDocument("one", {0, 400, 600, 0});
  host.broadcast("AI Document Opened Notifier");
  // Looks for the timer itself and not for the box, so no ticks need to run: with the key set,
  // opening a document must not even create the timer.
  EXPECT_EQ(logCount("QXToolWarningTimer"), 0) << logText();
}

}  // namespace
