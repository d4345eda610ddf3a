// Seekswap.aip in the headless host: start-up and shut-down without a call the host lacks,
// its registrations with another product of the suite started first, the stop rule of a
// failing notifier, its preferences clamped over two runs, and its searches written at
// shut-down and read back by the next run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "HostLog.h"
#include "ModuleKit.h"
#include "OwnAppData.h"
#include "host/ActionSuites.h"
#include "host/HostSuites.h"
#include "host/HostUISuites.h"
#include "qxhost/Actions.h"
#include "qxhost/Annotation.h"
#include "qxhost/App.h"
#include "qxhost/Document.h"
#include "qxhost/Host.h"
#include "qxhost/LiveEffects.h"
#include "qxhost/UI.h"

namespace {

namespace fs = std::filesystem;

// Runs the Seekswap module on the headless host through whole start() and quit() cycles. A test
// puts its state in place first, as preferences or as files below lastUsed(), then starts the
// module and checks the host's registrations, or the preferences and files that shut-down leaves.
// Preferences and the data folder outlast a quit(), so a second start() in the same test sees what
// the first run wrote.
class SeekswapModule : public qxtest::ModuleKit {
 protected:
  SeekswapModule() : ModuleKit(SEEKSWAP_MODULE, "Seekswap") {}
  void SetUp() override {
    const void* p = nullptr;
    // A failed ASSERT in SetUp keeps the test body from running, so the tests use the pointer
    // without a null check.
    ASSERT_EQ(
        host.basicSuite()->AcquireSuite(kHostPreferenceSuite, kHostPreferenceSuiteVersion, &p), 0);
    preferences = static_cast<const HostPreferenceSuite*>(p);
  }
  // Builds the path only and creates nothing. A test that writes here before the first run has to
  // make the folder itself.
  fs::path lastUsed() const { return appData.path() / "Brivel Graphics" / "Seekswap" / "LastUsed"; }
  // Reads the bytes as they are, line ends included. A file that cannot be opened gives an empty
  // string, so comparing it with expected text fails instead of throwing.
  static std::string read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  // Belongs to the fixture object, so a test's runs share one data folder while another test gets
  // its own.
  qxtest::OwnAppData appData;
  const HostPreferenceSuite* preferences = nullptr;
};

TEST_F(SeekswapModule, TheKitsWalkFindsEveryHandlerBoundAndAnswered) { walkModule(); }

// Tweakdock starts first: it makes the maker's groups and Help items, Seekswap adds its
// own items beside them and keeps no row of theirs.
TEST_F(SeekswapModule, RegistersAsRecordedWithAnotherProductStartedFirst) {
  ASSERT_NE(host.load(TWEAKDOCK_MODULE), nullptr);
  start();
  const qxhost::Module* module = host.find("Seekswap");
  // Must hold before going on, since module->ref below picks out this module's registrations.
  ASSERT_NE(module, nullptr);
  expectGroupsOwnedBy({"com.brivelgraphics.about", "com.brivelgraphics.window",
                       "com.brivelgraphics.learn", "com.brivelgraphics.helpnew",
                       "com.brivelgraphics.myaccount"},
                      "Tweakdock");
  expectMenuItems({
      {"com.brivelgraphics.about", "Seekswap About Menu Item", "Seekswap...", 0},
      {"com.brivelgraphics.learn", "Seekswap Learn Menu Item", "Learn Seekswap...", 0},
      {"com.brivelgraphics.window", "Seekswap Art Panel Menu Item", "Seekswap Art", 1},
  });

  // Compared as a whole vector, so order and number count too: a notifier added, dropped or moved
  // in the module needs the same change here.
  const std::vector<std::string> expected = {
      "AI Preference Changed Notifier",
      "AI Document Opened Notifier",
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
      "AI Document Color Model Changed Notifier",
      "AI Art Custom Color Changed Notifier",
      "AI Document Ruler Unit Changed Notifier",
      "AI UI Brightness Changed Notifier",
      "AI Art Symbol Set Changed Notifier",
      "Brivel Show All Panels Notifier",
      "Brivel NCVersionReply v2 Notifier",
      "AI All Plug-ins Started Notifier",
      "AI Application Shutdown Notifier",
      "AI Document Scale Converted Notifier",
  };
  const std::vector<std::string> types = notifierTypes("SeekswapPlugin");
  EXPECT_EQ(types, expected);
  // The application-started notifier is not in the list above, so its single registration is
  // counted in the log.
  EXPECT_EQ(
      logCount(
          "add notifier 'Seekswap App Started Notifier' for 'AI Application Started Notifier'"),
      1);

  // Two products run in this host, so the annotators, action events and panels are each filtered
  // by owner before they are counted.
  std::vector<qxhost::annotation::Annotator> annotators;
  for (const auto& a : qxhost::annotation::annotators())
    if (a.owner == module->ref) annotators.push_back(a);
  ASSERT_EQ(annotators.size(), 1u);
  EXPECT_EQ(annotators[0].name, "BrivelSeekswapAnnotator");
  EXPECT_TRUE(annotators[0].active);

  // The action's keys; the host lists them in the order of their codes.
  struct Key {
    const char* code;
    const char* label;
    uint32_t type;
    bool shown;
  };
  std::vector<Key> keys = {{"cmnd", "Select Art", kHostActionString, true},
                           {"code", "", kHostActionInteger, false},
                           {"kind", "Kind: ", kHostActionString, true},
                           {"kndc", "", kHostActionInteger, false},
                           {"schs", "Within: ", kHostActionString, true},
                           {"scha", "", kHostActionInteger, false},
                           {"rndf", "Random Fraction: ", kHostActionUnitReal, true}};
  // The table holds each code as a plain pointer, which has lost the array length. The cast
  // restores an array of five characters, four letters and the closing nul, so a shorter code in
  // the table would be read past its end.
  const auto code = [](const Key& k) {
    return hostActionCode(*reinterpret_cast<const char(*)[5]>(k.code));
  };
  // The loop below pairs the two lists by index, so this table needs the host's order first. New
  // keys can therefore be added to it at any place.
  std::sort(keys.begin(), keys.end(),
            [&](const Key& a, const Key& b) { return code(a) < code(b); });
  std::vector<qxhost::actions::RegisteredEvent> own;
  for (const auto& e : qxhost::actions::registeredEvents())
    if (e.owner == module->ref) own.push_back(e);
  ASSERT_EQ(own.size(), 1u);
  EXPECT_EQ(own[0].name, "brivel_seekswap_select");
  EXPECT_EQ(own[0].localized, "Seekswap");
  // Stops the test on a different count, because the loop indexes the host's keys with this
  // table's size.
  ASSERT_EQ(own[0].keys.size(), keys.size());
  for (size_t k = 0; k < keys.size(); ++k) {
    EXPECT_EQ(own[0].keys[k].key, code(keys[k]));
    EXPECT_EQ(own[0].keys[k].name, keys[k].label);
    EXPECT_EQ(own[0].keys[k].type, keys[k].type);
    EXPECT_EQ(own[0].keys[k].shown, keys[k].shown);
  }
  // One panel of its own, "Seekswap Art".
  int panels = 0;
  for (HostPanelRef panel : qxhost::ui::panels())
    if (qxhost::ui::panelState(panel)->plugin == module->ref) {
      ++panels;
      EXPECT_EQ(qxhost::ui::panelState(panel)->title, u"Seekswap Art");
    }
  EXPECT_EQ(panels, 1);
}

TEST_F(SeekswapModule, AFailingNotifierLeavesNoAnnotatorTimerOrActionAndStartUpAnswers0) {
  expectRefusedNotifierStopsTheRowsAfterIt("AI Art Selection Changed Notifier");
  // The refused notifier does not take back the menu item, which is still found afterwards.
  EXPECT_NE(qxhost::app::findMenuItem("Seekswap Art Panel Menu Item"), nullptr);
  EXPECT_EQ(logCount("QXSQMessageTimer"), 0) << logText();
  quit();
}

TEST_F(SeekswapModule, PreferencesAreClampedOnReadingAndWrittenBackAtShutDown) {
  struct Int {
    const char* key;
    int32_t stored, after;
  };
  // Four values lie outside their range and come back as the nearest limit, such as 9 becoming 3
  // and -2 becoming 0. PickFromGroupOrder is stored as 3 and stays 3, which shows that an accepted
  // value is left alone.
  const Int ints[] = {{"ArtSearchHistorySize", 0, 1},
                      {"PanelSearchWithin", 9, 3},
                      {"CloseColorTolerance", 0, 1},
                      {"HighlightColor", -2, 0},
                      {"PickFromGroupOrder", 3, 3}};
  struct Real {
    const char* key;
    double stored, after;
  };
  // The rotation is clamped, not wrapped: 720 gives 360, where a remainder by 360 would give 0.
  const Real reals[] = {{"MasterScale", 0, 0.01}, {"MasterRotation", 720, 360}};
  for (const Int& i : ints)
    ASSERT_EQ(preferences->PutIntegerPreference("Seekswap", i.key, i.stored), 0);
  for (const Real& r : reals)
    ASSERT_EQ(preferences->PutRealPreference("Seekswap", r.key, r.stored), 0);
  ASSERT_EQ(preferences->PutRealPreference("Seekswap", "AddRemoveRandomValue", 5), 0);
  start();
  quit();
  for (const Int& i : ints) {
    // Matches no expected value, so a getter that answers 0 without filling in v still fails the
    // next check.
    int32_t v = -12345;
    EXPECT_EQ(preferences->GetIntegerPreference("Seekswap", i.key, &v), 0) << i.key;
    EXPECT_EQ(v, i.after) << i.key;
  }
  for (const Real& r : reals) {
    double v = -12345;
    EXPECT_EQ(preferences->GetRealPreference("Seekswap", r.key, &v), 0) << r.key;
    EXPECT_EQ(v, r.after) << r.key;
  }
  double random = 0;
  ASSERT_EQ(preferences->GetRealPreference("Seekswap", "AddRemoveRandomValue", &random), 0);
  EXPECT_EQ(random, 5) << "read, never written";
  // The first run showed the lower limit, 0 becoming 1. This second run shows the upper one, 5000
  // becoming 999.
  ASSERT_EQ(preferences->PutIntegerPreference("Seekswap", "ArtSearchHistorySize", 5000), 0);
  start();
  quit();
  int32_t size = 0;
  EXPECT_EQ(preferences->GetIntegerPreference("Seekswap", "ArtSearchHistorySize", &size), 0);
  EXPECT_EQ(size, 999);
}

TEST_F(SeekswapModule, ARestartReadsTheSearchesBack) {
  // The first run starts with no saved searches and writes its defaults. It also creates the
  // LastUsed folder, which the streams further down need because std::ofstream makes no folders.
  start();
  quit();
  std::vector<std::string> names = {"SQPanel"};
  // Numbers are padded to two digits: 5 gives SQLastUsed05 and 12 gives SQLastUsed12.
  for (int i = 0; i < 16; ++i)
    names.push_back((i < 10 ? "SQLastUsed0" : "SQLastUsed") + std::to_string(i));
  for (const std::string& name : names) ASSERT_TRUE(fs::is_regular_file(lastUsed() / name)) << name;
  EXPECT_EQ(read(lastUsed() / "SQLastUsed05"), "art_kind: linked\n");

  // The user's search of the last run, a history of two, and a last-used file of another
  // kind.
  std::ofstream(lastUsed() / "SQPanel", std::ios::binary) << "art_kind: path\npath_type_open: 0\n";
  // Each stream is a temporary, destroyed at the end of its statement, so the text is flushed and
  // the file closed before start() reads it.
  std::ofstream(lastUsed() / "SQHistory000", std::ios::binary) << "art_kind: group\n";
  std::ofstream(lastUsed() / "SQHistory001", std::ios::binary) << "art_kind: text\n";
  std::ofstream(lastUsed() / "SQLastUsed03", std::ios::binary)
      << "art_kind: group\nany_grouped: 0\n";
  ASSERT_EQ(preferences->PutIntegerPreference("Seekswap", "ArtSearchHistoryPtr", 1200), 0);
  start();
  quit();
  EXPECT_EQ(read(lastUsed() / "SQPanel"), "art_kind: path\npath_type_open: 0\n");
  EXPECT_EQ(read(lastUsed() / "SQHistory000"), "art_kind: group\n");
  EXPECT_EQ(read(lastUsed() / "SQHistory001"), "art_kind: text\n");
  // The kind belongs to the slot and not to the file: the stored "group" comes back as "guide",
  // while the any_grouped line from the file is kept.
  EXPECT_EQ(read(lastUsed() / "SQLastUsed03"), "art_kind: guide\nany_grouped: 0\n");
  int32_t pointer = -1;
  EXPECT_EQ(preferences->GetIntegerPreference("Seekswap", "ArtSearchHistoryPtr", &pointer), 0);
  EXPECT_EQ(pointer, 1) << "998 after the clamp, then the last of two entries";
}

// A panel search that does not read whole (cut in a line or in its colour, a colour
// component that is no number, a folder in its place) is said not to be read at start
// and is kept as it was at shut-down, which says the search could not be saved. The
// sound search of the same text is read and written back as it was.
TEST_F(SeekswapModule, APanelSearchThatDoesNotReadWholeIsReportedAndKept) {
  // Has to match what the module writes byte for byte, with its tabs, line order and fifteen
  // decimals, because the sound case compares the file after shut-down with this same text.
  const std::string red =
      "art_kind: path\npath_fill_mode: 0\npath_fill_color_mode: 0\npath_fill_color_def:\n"
      "\tcolor_type: rgb\n\tred: 1.000000000000000\n\tgreen: 0.000000000000000\n"
      "\tblue: 0.000000000000000\n\tcolor_flags: 0\npath_fill_color_useTint: 0\n"
      "path_fill_color_tintVal: 100.000000000000000\n";
  struct Case {
    const char* what;
    std::string text;  // empty: a folder named "SQPanel"
    bool whole;
  };
  // The first cut ends in "green: 0.000", still a number but with no line end. The second ends
  // cleanly after the red line, so only the missing components give it away. The replacement puts
  // "nan" over the first 17-character zero, which is green's, as red is 1.
  const Case cases[] = {
      {"sound", red, true},
      {"cut in a line", red.substr(0, red.find("green") + 12), false},
      {"cut in its colour", red.substr(0, red.find("\tgreen")), false},
      {"a component that is no number",
       std::string(red).replace(red.find("0.000000000000000"), 17, "nan"), false},
      {"a folder", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears what the case before left, including its SQPanel and the files its shut-down wrote.
    // The folder is made again because no run has created it yet at this point.
    fs::remove_all(lastUsed());
    fs::create_directories(lastUsed());
    // The inner folder keeps SQPanel from being empty, so a plain remove cannot delete it, and its
    // survival is checked at the end of the case.
    if (c.text.empty()) fs::create_directories(lastUsed() / "SQPanel" / "inside");
    else std::ofstream(lastUsed() / "SQPanel", std::ios::binary) << c.text;
    // The alert list lives in the host and carries over between cases, so old messages would be
    // counted again.
    qxhost::ui::clearAlerts();
    start();
    // Counts the alerts that hold both the quoted file name and the given words, so a message
    // about another file does not count. It reads the list anew on each call, so the later call
    // also sees alerts raised during shut-down.
    const auto said = [](const char* words) {
      return std::count_if(qxhost::ui::alerts().begin(), qxhost::ui::alerts().end(),
                           [&](const qxhost::ui::Alert& a) {
                             return a.text.find("\"SQPanel\"") != std::string::npos &&
                                    a.text.find(words) != std::string::npos;
                           });
    };
    EXPECT_EQ(said("could not be read whole"), c.whole ? 0 : 1);
    // Shut-down is called directly because its answer is checked too: a search that was not read
    // whole turns it into a file error.
    EXPECT_EQ(host.shutdownAll(), c.whole ? 0 : hosterr::kFileError);
    qxhost::fx::reset();
    EXPECT_EQ(said("could not be saved"), c.whole ? 0 : 1);
    // The damaged text must come back unchanged, so that shut-down never replaces a user's
    // unreadable search with a default one.
    if (c.text.empty()) EXPECT_TRUE(fs::is_directory(lastUsed() / "SQPanel" / "inside"));
    else EXPECT_EQ(read(lastUsed() / "SQPanel"), c.text);
  }
}

}  // namespace
