// Pathmend.aip in the headless host: start-up and shut-down without a call the host lacks,
// its registrations with another product of the suite started first, the stop rule of a
// failing notifier, its preferences clamped over two runs, and the two clean-ups that the
// replay runs itself and the point and path clean-ups played back on drawings, a script's
// commands.
#include <gtest/gtest.h>

#include <windows.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BannerRow.h"
#include "HostLog.h"
#include "ModuleKit.h"
#include "OwnAppData.h"
#include "TempFolder.h"
#include "host/ActionSuites.h"
#include "host/HostSuites.h"
#include "host/HostUISuites.h"
#include "host/TextEngineSuites.h"
#include "pathmend/checkup/Dispatch.h"
#include "pathmend/ops/Replay.h"
#include "plugin_base/ProductSuites.h"
#include "qxhost/Actions.h"
#include "qxhost/Annotation.h"
#include "qxhost/App.h"
#include "qxhost/ColorResources.h"
#include "qxhost/Document.h"
#include "qxhost/Host.h"
#include "qxhost/LiveEffects.h"
#include "qxhost/Scenario.h"
#include "qxhost/Text.h"
#include "qxhost/UI.h"

namespace {

// Runs the built module inside the headless host, with application data in a folder of the test's
// own. Tests usually open a document, call start(), drive the module through host suites, played
// actions or scenario lines, and then read the drawing or the host's call log before quit().
class PathmendModule : public qxtest::ModuleKit {
 protected:
  PathmendModule() : ModuleKit(PATHMEND_MODULE, "Pathmend") {}
  void SetUp() override {
    // Acquired before start(), so a test can store preferences for the module to find when it
    // starts.
    preferences = acquire<HostPreferenceSuite>(kHostPreferenceSuite, kHostPreferenceSuiteVersion);
  }

  qxtest::OwnAppData appData;
  const HostPreferenceSuite* preferences = nullptr;
};

TEST_F(PathmendModule, TheKitsWalkFindsEveryHandlerBoundAndAnswered) { walkModule(); }

TEST_F(PathmendModule, RegistersAsRecordedWithAnotherProductStartedFirst) {
  // Loaded ahead of start(), so that Tweakdock is the one that creates the shared menu groups.
  // Pathmend must then add its items to groups it does not own.
  ASSERT_NE(host.load(TWEAKDOCK_MODULE), nullptr);
  start();
  const qxhost::Module* module = host.find("Pathmend");
  ASSERT_NE(module, nullptr);
  expectGroupsOwnedBy({"com.brivelgraphics.about", "com.brivelgraphics.window",
                       "com.brivelgraphics.learn", "com.brivelgraphics.helpnew"},
                      "Tweakdock");
  expectMenuItems({
      {"com.brivelgraphics.about", "Pathmend About Menu Item", "Pathmend...", 0},
      {"com.brivelgraphics.learn", "Pathmend Learn Menu Item", "Learn Pathmend...", 0},
      {"com.brivelgraphics.window", "Pathmend Panel Menu Item", "Pathmend", 1},
      {"Type Utilities", "QX PMD Remove Line Breaks", "Remove Line Breaks", 0},
      {"Type Utilities", "QX PMD Remove Paragraph Breaks", "Remove Paragraph Breaks", 0},
  });

  // The comparison is of whole lists, so the order of registration is checked along with the
  // names.
  const std::vector<std::string> expected = {
      "AI Preference Changed Notifier",
      "AI Font List Changed Notifier",
      "AI Document Opened Notifier",
      "AI Document Closed Notifier",
      "AI Document Changed Notifier",
      "AI Document View Changed Notifier",
      "AI Document View Style Active View Changed Notifier",
      "AI Document Write Preprocess Notifier",
      "AI Art Selection Changed Notifier",
      "AI Command Notifier: After Select All",
      "AI Command Notifier: After Undo",
      "AI Command Notifier: After Redo",
      "AI Document Ruler Unit Changed Notifier",
      "AI Tool Suspended by Cmd Key Notifier",
      "AI Tool Resumed by Cmd Key Notifier",
      "AI Tool Suspended by Spacebar Notifier",
      "AI Tool Resumed by Spacebar Notifier",
      "AI Document About To Close Notifier",
      "AI Current Coordinate System Changed Notifier",
      "AI Document Ruler Origin Changed Notifier",
      "AI UI Brightness Changed Notifier",
      "Brivel Show All Panels Notifier",
      "Brivel NCVersionReply v2 Notifier",
      "AI All Plug-ins Started Notifier",
      "AI Document Scale Converted Notifier",
      "Brivel Unified Plugin Warning Shown Notifier",
      // The plug-in base's own, under the product's owner name.
      "AI Application Shutdown Notifier",
  };
  const std::vector<std::string> types = notifierTypes("PathmendPlugin");
  EXPECT_EQ(types, expected);

  std::vector<qxhost::annotation::Annotator> annotators;
  // Tweakdock runs in the same host, so annotators, and events further down, are filtered by this
  // module's reference.
  for (const auto& a : qxhost::annotation::annotators())
    if (a.owner == module->ref) annotators.push_back(a);
  ASSERT_EQ(annotators.size(), 1u);
  EXPECT_EQ(annotators[0].name, "Pathmend Annotator");
  // One log line means that the timer was added once.
  EXPECT_EQ(logCount("QXPMDAutoCheckupTimer"), 1) << logText();

  // The 35 events in registration order, each with 'cmnd' labelled by its title and a
  // hidden 'code'; spot checks of the further keys.
  std::vector<qxhost::actions::RegisteredEvent> own;
  for (const auto& e : qxhost::actions::registeredEvents())
    if (e.owner == module->ref) own.push_back(e);
  // Stops here on a wrong count, because the checks below index up to own[34].
  ASSERT_EQ(own.size(), 35u);
  const char* order[] = {"brivel_pmd_removestraypoints", "brivel_pmd_removezeroopacities",
                         "brivel_pmd_breaktextatinsertionpoint"};
  EXPECT_EQ(own[0].name, order[0]);
  EXPECT_EQ(own[20].name, order[1]);
  EXPECT_EQ(own[34].name, order[2]);
  struct Keys {
    size_t index;
    size_t count;
  };
  // The counts include 'cmnd' and 'code': event 0 with 2 keys has nothing else, while event 15
  // with 6 has four of its own.
  for (const Keys& k : {Keys{0, 2}, Keys{1, 5}, Keys{15, 6}, Keys{27, 4}, Keys{34, 3}}) {
    EXPECT_EQ(own[k.index].keys.size(), k.count) << own[k.index].name;
    EXPECT_EQ(own[k.index].localized, "Pathmend");
  }
  for (const auto& e : own) {
    // Both keys are required of each event. The title must be shown and named, while the code must
    // be hidden and an integer.
    bool title = false, code = false;
    for (const auto& key : e.keys) {
      if (key.key == hostActionCode("cmnd")) title = key.shown && !key.name.empty();
      if (key.key == hostActionCode("code")) code = !key.shown && key.type == kHostActionInteger;
    }
    EXPECT_TRUE(title && code) << e.name;
  }
  quit();
}

TEST_F(PathmendModule, AFailingNotifierLeavesNoAnnotatorTimerOrActionAndStartUpAnswers0) {
  expectRefusedNotifierStopsTheRowsAfterIt("AI Art Selection Changed Notifier");
  // The menu item exists although start-up stopped part-way, so menu items are added before the
  // notifier that is refused; the timer comes after it and is missing.
  EXPECT_NE(qxhost::app::findMenuItem("Pathmend Panel Menu Item"), nullptr);
  EXPECT_EQ(logCount("QXPMDAutoCheckupTimer"), 0) << logText();
  quit();
}

TEST_F(PathmendModule, PreferencesAreClampedOnReadingAndWrittenBackAtShutDown) {
  // Each row is a key, the value stored beforehand and the value expected afterwards. The change
  // count has the range 10 to 5000, so 3 becomes 10 and 9000 becomes 5000, while a value in range,
  // such as 7 or 50, passes unchanged. The axis angle's upper limit is 5 degrees in radians. NaN
  // lies beyond neither end, so it gives 0.1 instead of a limit.
  expectClampedPreferences("Pathmend",
                           {{"AutoCheckupChangeCount", 3, 10},
                            {"AutoCheckupChangeCount", 9000, 5000},
                            {"RerunChecksRepeatLimit", -1, 0},
                            {"RerunChecksRepeatLimit", 7, 7}},
                           {{"AutoCheckupDelay", 0.1, 0.25},
                            {"AxisAlignTol", 0.1, 0.08726646259971647},
                            {"CoincidentPointTol", 10, 6},
                            {"SuperSmartRemoveTol", 1e9, 200},
                            {"OpenPathTol", NAN, 0.1},
                            {"SIPercent", 50, 50}});
}

TEST_F(PathmendModule, NamePreferencesAreCutDefaultedAndWrittenBackAsUnicodeText) {
  // One UTF-16 unit per letter but two bytes in UTF-8: a cut counted in bytes would not leave the
  // 63 letters expected below.
  const std::u16string longName(70, u'\u00e9');
  ASSERT_EQ(
      preferences->PutUnicodeStringPreference("Pathmend", "AutoCheckupProfile", longName.c_str()),
      0);
  ASSERT_EQ(preferences->PutUnicodeStringPreference("Pathmend", "ManualCheckupProfile", u""), 0);
  ASSERT_EQ(preferences->PutUnicodeStringPreference("Pathmend", "ReplacementFont", u"Ölfont"), 0);
  // The names are read at start-up and written at shut-down, so one run without any other action
  // is enough to see them cut and defaulted.
  start();
  quit();
  struct Case {
    const char* key;
    std::u16string after;
  };
  // UnoutlineSet was never stored by this test, so its default shows that absent names are written
  // back as well. The empty manual profile name falls back to the reserved profile.
  const Case cases[] = {{"AutoCheckupProfile", std::u16string(63, u'\u00e9')},
                        {"ManualCheckupProfile", u"[Check All Issues]"},
                        {"UnoutlineSet", u"[All]"},
                        {"ReplacementFont", u"Ölfont"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const char16_t* v = nullptr;
    ASSERT_EQ(preferences->GetUnicodeStringPreference("Pathmend", c.key, &v), 0);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(std::u16string(v), c.after);
  }
}

// The messy drawing in small: what the two played-back clean-ups remove and keep.
TEST_F(PathmendModule, PlayedBackCleanUpsRemoveStrayPointsAndEmptyTextAndKeepTheRest) {
  openDocument("messy", 400, 400);
  start();
  const auto* path = acquire<HostPathSuite>();
  const auto* art = acquire<HostArtSuite>();
  const auto* styles = acquire<HostPathStyleSuite>();
  const auto* frames = acquire<HostTextFrameSuite>();
  const auto* actions = acquire<HostActionManagerSuite>();
  ASSERT_TRUE(path && art && styles && frames && actions);

  // The only path the first clean-up may take: open, unlocked, not a guide and with a single
  // anchor. Each of the four after it differs in one respect, namely guide, locked, closed or a
  // second anchor.
  const HostArtHandle stray = newPath({{10, 10}}, false);
  const HostArtHandle guide = newPath({{20, 20}}, false);
  ASSERT_EQ(path->SetPathGuide(guide, true), 0);
  const HostArtHandle locked = newPath({{30, 30}}, false);
  ASSERT_EQ(art->SetArtUserAttr(locked, hostart::kLocked, hostart::kLocked), 0);
  const HostArtHandle closedDot = newPath({{40, 40}}, true);
  const HostArtHandle line = newPath({{50, 50}, {90, 50}}, false);

  auto& m = qxhost::doc::Model::current();
  // Puts the text straight into the host's document model, so nothing but size and underline is
  // set on it. The text frame's handle is turned into the model's own reference for this.
  const auto story = [&m](HostArtHandle frame, const std::u32string& chars,
                          bool underlined = false) {
    qxhost::text::Story s;
    s.chars = chars;
    s.defaults.size = 12;
    s.defaults.underline = underlined;
    EXPECT_EQ(qxhost::text::setStory(m, qxhost::color::refOf<qxhost::doc::ArtRef>(frame), s), 0);
  };
  HostArtHandle blankPoint = nullptr, wordPoint = nullptr, filledArea = nullptr, bareArea = nullptr;
  ASSERT_EQ(frames->NewPointText(hostart::kPlaceAboveAll, nullptr, 0, {100, 100}, &blankPoint), 0);
  // Spaces and a return only: nothing is drawn, so the text counts as empty although it has
  // characters.
  story(blankPoint, U"  \r ");
  // Underlined spaces draw a line: not empty.
  HostArtHandle underlinedPoint = nullptr;
  ASSERT_EQ(frames->NewPointText(hostart::kPlaceAboveAll, nullptr, 0, {100, 120}, &underlinedPoint),
            0);
  story(underlinedPoint, U"\t\t\r", true);
  ASSERT_EQ(frames->NewPointText(hostart::kPlaceAboveAll, nullptr, 0, {100, 150}, &wordPoint), 0);
  story(wordPoint, U"kept");
  const HostArtHandle filledBox = newSquare(200, 200, 50);
  HostPathStyle style{};
  HostBool advanced = false;
  ASSERT_EQ(styles->GetPathStyle(filledBox, &style, &advanced), 0);
  // The box becomes the text area's path. Its gray fill is visible without any text, which is why
  // this frame has to stay.
  style.fillPaint = true;
  style.strokePaint = false;
  style.fill.color = HostColor{};
  style.fill.color.kind = colorkind::kGray;
  style.fill.color.c.gray = 0.5;
  ASSERT_EQ(styles->SetPathStyle(filledBox, &style), 0);
  ASSERT_EQ(frames->NewInPathText(hostart::kPlaceAboveAll, nullptr, 0, filledBox, &filledArea), 0);
  story(filledArea, U"");
  const HostArtHandle bareBox = newSquare(300, 300, 50);
  // The same style with the fill switched off too: neither box nor text paints anything, so this
  // frame is removed.
  style.fillPaint = false;
  ASSERT_EQ(styles->SetPathStyle(bareBox, &style), 0);
  ASSERT_EQ(frames->NewInPathText(hostart::kPlaceAboveAll, nullptr, 0, bareBox, &bareArea), 0);
  story(bareArea, U" ");

  // Plays an action as the host's Actions panel would, with the command given in the hidden 'code'
  // key. The parameter block belongs to the test and is deleted after the play.
  const auto play = [&](const char* event, int32_t code) {
    HostActionParamValue params = nullptr;
    EXPECT_EQ(actions->NewActionParamValue(&params), 0);
    actions->SetInteger(params, hostActionCode("code"), code);
    EXPECT_EQ(actions->PlayActionEvent(event, 0, params), 0) << logText();
    actions->DeleteActionParamValue(params);
  };
  // The host answers with an error for art that no longer exists, so a handle can be asked about
  // after its object was removed.
  const auto alive = [&art](HostArtHandle a) {
    int16_t type = 0;
    return art->GetArtType(a, &type) == 0;
  };
  play("brivel_pmd_removestraypoints", 1);
  EXPECT_FALSE(alive(stray));
  // Checked before the second clean-up runs, so a loss here can only come from the first.
  for (HostArtHandle kept : {guide, locked, closedDot, line}) EXPECT_TRUE(alive(kept));
  play("brivel_pmd_removeemptytextpaths", 4);
  EXPECT_FALSE(alive(blankPoint));
  EXPECT_FALSE(alive(bareArea));
  EXPECT_TRUE(alive(wordPoint));
  EXPECT_TRUE(alive(underlinedPoint));
  // Holds no character at all, yet stays because of its painted box.
  EXPECT_TRUE(alive(filledArea));
  EXPECT_EQ(logCount("-> 'UNIM'"), 0) << logText();
  quit();
}

// The point and path clean-ups played back with their recorded tolerances, each on the
// path it is about and leaving the others alone.
// A command run through the dispatcher while the host records is played back by the
// module with the parameters it ran with: the recorded tolerance reaches the clean-up.
TEST_F(PathmendModule, ADispatchedCommandIsRecordedAndPlaysBackWithItsParameters) {
  openDocument("recorded", 400, 400);
  start();
  const auto* path = acquire<HostPathSuite>();
  // The dispatcher is called directly from the test here, not through the loaded module, so the
  // suite pointers it records with have to be filled by the test.
  acquire(sAIActionManager);
  acquire(sAIUndo);
  ASSERT_TRUE(path && sAIActionManager && sAIUndo);
  // Two anchors 0.2 apart: merged with a tolerance of 0.25, kept with the replay's default.
  const HostArtHandle close = newPath({{0, 0}, {50, 0}, {50.2, 0}, {90, 40}}, false);
  int32_t workerRuns = 0;
  // Stands in for the real clean-up: it changes no art and returns how often it has run. The
  // results below, 1 and later 3, therefore also prove that the checkup's fix in between ran the
  // worker once.
  const pathmend::OperationWorker stand =
      [&workerRuns](int32_t, const std::array<double, 3>&, bool, pathmend::IssueList&,
                    bool) -> std::optional<int32_t> { return ++workerRuns; };
  pathmend::CheckupState checkup;
  std::string text;
  bool ignore = false;
  // The host keeps the recording outside this fixture, so it is emptied before use.
  qxhost::actions::clearRecorded();
  qxhost::actions::setRecording(true);
  ASSERT_EQ(pathmend::runOperationFromAction(false, {2, {0.25, 0, 0}, false}, false,
                                             {checkup, text, ignore}, stand),
            1);
  // A fix from the checkup records nothing, nor does a panel command whose worker is not
  // linked; Super Smart Remove records its own event.
  pathmend::fixIssueKind({2, {0.25, 0, 0}, false}, false, {checkup, text, ignore}, stand);
  // An empty table means that no command has a worker: Rejoin Paths reports that it did not run
  // and leaves the text as it was.
  pathmend::WorkerTable workers;
  text = "kept";
  EXPECT_FALSE(pathmend::recordRejoinPaths(false, 1, false, true, true, workers, text).ran);
  EXPECT_EQ(text, "kept");
  // Only this one command gets a worker. The 7 it returns becomes the count in the text.
  workers[pathmend::kSuperSmartRemoveCode] = [](const pathmend::ReplayContext&) {
    return std::optional<int32_t>(7);
  };
  EXPECT_TRUE(pathmend::recordSuperSmartRemove(false, 20, true, workers, text).ran);
  EXPECT_EQ(text, "7 points removed");
  qxhost::actions::setRecording(false);
  std::vector<qxhost::actions::Recorded> recorded = qxhost::actions::recorded();
  // Four commands were given and two were recorded; the fix and the command without a worker left
  // no event.
  ASSERT_EQ(recorded.size(), 2u) << logText();
  EXPECT_EQ(recorded[0].event, "brivel_pmd_removeredundantpoints");
  EXPECT_EQ(recorded[0].dialogStatus, 0);
  EXPECT_EQ(recorded[1].event, "brivel_pmd_supersmartremove");
  // Played back alone: the redundant points' step.
  qxhost::actions::clearRecorded();
  // Recorded a second time with a single command, so that playing back does not run Super Smart
  // Remove over the path as well.
  qxhost::actions::setRecording(true);
  ASSERT_EQ(pathmend::runOperationFromAction(false, {2, {0.25, 0, 0}, false}, false,
                                             {checkup, text, ignore}, stand),
            3);
  qxhost::actions::setRecording(false);
  int16_t n = 0;
  ASSERT_EQ(path->GetPathSegmentCount(close, &n), 0);
  // The path must still have its four anchors here, otherwise the three below would not prove that
  // the playback did the work.
  ASSERT_EQ(n, 4) << "the stand-in worker changed nothing";
  // Now the module's own clean-up runs. The anchors at 50 and 50.2 are 0.2 apart, inside the
  // recorded 0.25, so they merge and three remain.
  ASSERT_EQ(qxhost::actions::playRecorded(), 0) << logText();
  ASSERT_EQ(path->GetPathSegmentCount(close, &n), 0);
  EXPECT_EQ(n, 3);
  qxhost::actions::clearRecorded();
  EXPECT_EQ(logCount("-> 'UNIM'"), 0) << logText();
  quit();
}

TEST_F(PathmendModule, PlayedBackPointAndPathCleanUps) {
  openDocument("paths", 400, 400);
  start();
  const auto* path = acquire<HostPathSuite>();
  const auto* art = acquire<HostArtSuite>();
  const auto* styles = acquire<HostPathStyleSuite>();
  const auto* actions = acquire<HostActionManagerSuite>();
  ASSERT_TRUE(path && art && styles && actions);
  // Gives a path a fill or nothing at all, never a stroke. The paint flag and the colour's kind
  // are set together so that they agree.
  const auto paint = [&](HostArtHandle a, bool fill) {
    HostPathStyle style{};
    HostBool advanced = false;
    ASSERT_EQ(styles->GetPathStyle(a, &style, &advanced), 0);
    style.fillPaint = fill;
    style.strokePaint = false;
    style.fill.color = HostColor{};
    style.fill.color.kind = fill ? colorkind::kGray : colorkind::kNone;
    style.stroke.color = HostColor{};
    style.stroke.color.kind = colorkind::kNone;
    ASSERT_EQ(styles->SetPathStyle(a, &style), 0);
  };
  // Adds a gray stroke of width 1 and leaves the fill as it is.
  const auto stroked = [&](HostArtHandle a) {
    HostPathStyle style{};
    HostBool advanced = false;
    ASSERT_EQ(styles->GetPathStyle(a, &style, &advanced), 0);
    style.strokePaint = true;
    style.stroke.color = HostColor{};
    style.stroke.color.kind = colorkind::kGray;
    style.stroke.width = 1;
    ASSERT_EQ(styles->SetPathStyle(a, &style), 0);
  };
  // Every path is made for one clean-up. The anchor at 50 lies on the straight line from 0 to 100;
  // doubled has two anchors 0.005 apart; the ends of gap are 0.5 apart; fillOpen is open with a
  // fill and no stroke; unpainted has neither.
  const HostArtHandle straight = newPath({{0, 0}, {50, 0}, {100, 0}, {100, 40}}, false);
  const HostArtHandle doubled = newPath({{0, 100}, {50, 100}, {50.005, 100}, {90, 140}}, false);
  const HostArtHandle gap = newPath({{0, 200}, {60, 200}, {60, 260}, {0.5, 200}}, false);
  const HostArtHandle fillOpen = newPath({{200, 0}, {260, 0}, {260, 60}}, false);
  const HostArtHandle unpainted = newSquare(200, 200, 30);
  // The stroke keeps these three out of the last two clean-ups, which look for paths without one.
  for (HostArtHandle a : {straight, doubled, gap}) stroked(a);
  paint(fillOpen, true);
  paint(unpainted, false);
  const auto count = [&](HostArtHandle a) {
    int16_t n = 0;
    EXPECT_EQ(path->GetPathSegmentCount(a, &n), 0);
    return n;
  };
  const auto closed = [&](HostArtHandle a) {
    HostBool c = 0;
    EXPECT_EQ(path->GetPathClosed(a, &c), 0);
    return c != 0;
  };
  // A negative tolerance means that the event takes none, and the 'tolr' key is then left out.
  const auto play = [&](const char* event, int32_t code, double tolerance) {
    HostActionParamValue params = nullptr;
    EXPECT_EQ(actions->NewActionParamValue(&params), 0);
    actions->SetInteger(params, hostActionCode("code"), code);
    if (tolerance >= 0) actions->SetReal(params, hostActionCode("tolr"), tolerance);
    EXPECT_EQ(actions->PlayActionEvent(event, 0, params), 0) << logText();
    actions->DeleteActionParamValue(params);
  };
  play("brivel_pmd_removeredundantpoints", 3, 0.01);
  // 0.005 is within 0.01, so the close pair becomes one anchor. The anchors of straight are 40 or
  // more apart and stay.
  EXPECT_EQ(count(doubled), 3);
  EXPECT_EQ(count(straight), 4);
  play("brivel_pmd_removeunneededpoints", 2, 0.01);
  // The middle anchor on the line goes. In doubled the remaining middle anchor is a corner, where
  // the path turns up towards (90, 140), so it is kept.
  EXPECT_EQ(count(straight), 3);
  EXPECT_EQ(count(doubled), 3);
  play("brivel_pmd_closeopenpaths", 17, 1);
  // The ends at (0, 200) and (0.5, 200) are within the tolerance of 1; those of straight, (0, 0)
  // and (100, 40), are more than 100 apart.
  EXPECT_TRUE(closed(gap));
  EXPECT_FALSE(closed(straight));
  play("brivel_pmd_closefilledunstrokedpaths", 18, -1);
  EXPECT_TRUE(closed(fillOpen));
  play("brivel_pmd_removeunpaintedpaths", 8, -1);
  // Zero means that the art is gone. The other four are checked after the whole sequence, so no
  // step may have removed one of them.
  EXPECT_EQ(art->ValidArt(unpainted, 1), 0);
  for (HostArtHandle a : {straight, doubled, gap, fillOpen}) EXPECT_NE(art->ValidArt(a, 1), 0);
  EXPECT_EQ(logCount("-> 'UNIM'"), 0) << logText();
  quit();
}

TEST_F(PathmendModule, ScriptCommandsAreAnsweredAndUnknownOnesSaySo) {
  openDocument("script");
  start();
  // A scenario line and the log line it must produce. Both the short and the full command name are
  // taken, and so is a negative tolerance. Case matters: SSPR is known and sspr is not. An unknown
  // command is reported in the output text, while the code stays 0.
  struct Case {
    const char* line;
    const char* logged;
  };
  // An empty drawing: the commands are taken and nothing changes.
  const std::vector<Case> cases = {
      {"script Pathmend | SSPR | tol=300&spc=t", "script Pathmend SSPR: output '', code 0"},
      {"script Pathmend | Super Smart Point Remove | tol=-5",
       "script Pathmend Super Smart Point Remove: output '', code 0"},
      {"script Pathmend | sspr | tol=300",
       "script Pathmend sspr: output 'Unknown command', code 0"},
      {"script Pathmend | Smart | x", "script Pathmend Smart: output 'Unknown command', code 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    qxhost::Scenario sc;
    EXPECT_TRUE(sc.run(host, c.line)) << logText();
    // The log runs on through all the cases, but the logged lines differ from each other, so each
    // is expected once.
    EXPECT_EQ(logCount(c.logged), 1) << logText();
  }
  EXPECT_EQ(logCount("-> 'UNIM'"), 0) << logText();
  quit();
}

// The script's command runs Super Smart Remove Points over the document's paths.
TEST_F(PathmendModule, TheScriptCommandRemovesAnchorsFromTheDrawing) {
  openDocument("sspr");
  start();
  std::vector<HostPathSegment> ring;
  // A circle of radius 100 around (300, 300) with an anchor every 4 degrees, far more than it
  // needs. The handle length is the usual 4/3 * tan(angle / 4) times the radius; a quarter of 4
  // degrees is 1 degree, hence pi / 180.
  for (int i = 0; i < 90; ++i) {
    const double a = 2 * 3.141592653589793 * i / 90,
                 k = 100 * 4.0 / 3 * std::tan(3.141592653589793 / 180);
    const HostRealPoint p{300 + 100 * std::cos(a), 300 + 100 * std::sin(a)};
    const HostRealPoint t{-std::sin(a) * k, std::cos(a) * k};
    // The handles lie on the tangent at equal distances before and behind the anchor, which makes
    // the joins smooth.
    ring.push_back({p, {p.h - t.h, p.v - t.v}, {p.h + t.h, p.v + t.v}, 0});
  }
  const HostArtHandle circle = newPathOfSegments(ring, true);
  qxhost::Scenario sc;
  EXPECT_TRUE(sc.run(host, "script Pathmend | SSPR | tol=10")) << logText();
  int16_t count = 0;
  ASSERT_EQ(acquire<HostPathSuite>()->GetPathSegmentCount(circle, &count), 0);
  // The exact number is left open: fewer than half of the 90 anchors, but still enough for a
  // closed curve.
  EXPECT_LT(count, 45);
  EXPECT_GE(count, 2);
  // The title repeats the tolerance from the script, which shows that tol=10 reached the command.
  EXPECT_EQ(logCount("progress 'Super Smart Remove (Tolerance 10.0)'"), 1) << logText();
  EXPECT_EQ(logCount("-> 'UNIM'"), 0) << logText();
  quit();
}

// "Pathmend..." opens the About box from the product's layout 16600 (its dialog picture
// is written, so the layout was found and built); Close ends it.
TEST_F(PathmendModule, TheAboutBoxComesFromItsLayout) {
  qxtest::TempFolder dir("pathmend-about");
  start();
  const std::filesystem::path shot = dir.path() / "about.png";
  qxhost::Scenario sc;
  qxhost::ui::addUICommands(sc);
  // The answers are queued ahead of the menu command because the box is modal: the command returns
  // only after the box has been closed. The picture is asked for before the click.
  EXPECT_TRUE(sc.run(host, "dialog-answer Pathmend About | 1 | save " + shot.string() +
                               "\ndialog-answer Pathmend About | 2 | click\n"
                               "menu Pathmend About Menu Item\n"))
      << logText();
  // Reports answers that could not be carried out; an empty list means that both found their
  // dialog.
  EXPECT_EQ(qxhost::ui::takeModalFailures(), std::vector<std::string>{});
  std::ifstream png(shot, std::ios::binary);
  // Zeroed first, so a picture that was never written gives three zero characters below and not
  // chance contents.
  char magic[8] = {};
  png.read(magic, 8);
  // A PNG file starts with one byte that is not text, followed by the letters PNG, so the
  // comparison begins at the second byte.
  EXPECT_EQ(std::string(magic + 1, 3), "PNG") << "the About box was shown and pictured";
  EXPECT_EQ(logCount("-> 'UNIM'"), 0) << logText();
  quit();
}

// The panel as the user sees it, with the core plug-in there: a resize lays the banner
// row again (the help button 24 by 16 in the top-right corner, the banner across the rest),
// and the panel shown again labels its check button for the selection made while it was
// hidden.
TEST_F(PathmendModule, ThePanelReLaysItsBannerOnResizeAndFollowsTheSelectionWhenShown) {
  openDocument("panel", 400, 400);
  // Loaded before start(), so it is there when the modules start and the panel is built.
  ASSERT_NE(host.load(QXHUB_MODULE), nullptr);
  start();
  qxhost::Scenario sc;
  qxhost::ui::addUICommands(sc);
  ASSERT_TRUE(sc.run(host, "menu Pathmend Panel Menu Item\n")) << logText();
  HostPanelRef panel = qxtest::panelTitled(u"Pathmend");
  ASSERT_NE(panel, nullptr);
  // Gives back the panel's dialog window after checking the banner row at the new size; the label
  // is read from that window below.
  HWND dialog = qxtest::resizeAndExpectBannerRow(panel, 320, 300);
  ASSERT_NE(dialog, nullptr);

  const auto checkLabel = [&] {
    char16_t text[64] = {};
    // Control 15 is the check button. A wide character on Windows is 16 bits like char16_t, so the
    // buffer can be handed over with a cast; 64 includes the terminator.
    GetWindowTextW(GetDlgItem(dialog, 15), reinterpret_cast<LPWSTR>(text), 64);
    return std::u16string(text);
  };
  EXPECT_EQ(checkLabel(), u"Check Document");
  // Hidden before the selection changes, so the new label can only come from showing the panel
  // again.
  qxhost::ui::setPanelShown(panel, false);
  // Selected while the panel is hidden and no notification reaches it.
  const HostArtHandle square = newSquare(10, 10, 50);
  const auto* art = acquire<HostArtSuite>();
  // The attribute is passed twice: once as the bit to change and once as its new value.
  ASSERT_EQ(art->SetArtUserAttr(square, hostart::kSelected, hostart::kSelected), 0);
  qxhost::ui::setPanelShown(panel, true);
  // No notification was sent in between, so the panel has to look at the selection itself when it
  // is shown.
  EXPECT_EQ(checkLabel(), u"Check Selection");
  quit();
}

}  // namespace
