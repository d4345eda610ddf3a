// The "Seekswap Art" panel in the headless host beside the core module, worked through its
// windows as a user works it: its height and bottom section for rows of several heights
// with and without banners and the Replace section, the banner across a resized panel,
// the criteria rows built through their popups, the handlers and the flyout menu.
#include <gtest/gtest.h>
#include <lodepng.h>
#include <unistd.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "HostLog.h"
#include "PanelWindows.h"
#include "OwnAppData.h"
#include "host/HostSuites.h"
#include "host/HostUISuites.h"
#include "qxhost/Actions.h"
#include "qxhost/Document.h"
#include "qxhost/DocumentCommands.h"
#include "qxhost/Host.h"
#include "qxhost/Scenario.h"
#include "qxhost/UI.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kPanel = "Seekswap Art";

class SeekswapPanel : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() /
             ("seekswap_panel_" + std::to_string(getpid()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override {
    stop();
    fs::remove_all(folder);
  }
  void stop() {
    if (hostBox) hostBox->shutdownAll();
    hostBox.reset();
    qxhost::doc::Model::current().clear();
  }
  // A host of its own for each start: the settings are read at start-up.
  void start(bool banners = true, bool replace = true, bool help = true) {
    stop();
    hostBox = std::make_unique<qxhost::Host>();
    const void* p = nullptr;
    host().basicSuite()->AcquireSuite(kHostPreferenceSuite, kHostPreferenceSuiteVersion, &p);
    prefs = static_cast<const HostPreferenceSuite*>(p);
    prefs->PutBooleanPreference(nullptr, "BrivelPanelBanners", banners);
    prefs->PutBooleanPreference(nullptr, "BrivelHelpButtons", help);
    prefs->PutBooleanPreference("Seekswap", "PanelShowReplace", replace);
    ASSERT_NE(host().load(QXHUB_MODULE), nullptr);
    ASSERT_NE(host().load(SEEKSWAP_MODULE), nullptr);
    ASSERT_EQ(host().startAll(), 0);
    ASSERT_TRUE(play("open " + drawing() + "\nmenu Seekswap Art Panel Menu Item\n")) << failures;
  }
  std::string drawing() {
    const fs::path file = folder / "drawing.svg";
    std::ofstream(file) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" "
                           "height=\"300\"><rect id=\"r\" x=\"20\" y=\"20\" width=\"100\" "
                           "height=\"60\"/></svg>\n";
    return file.string();
  }
  bool play(const std::string& script) {
    qxhost::Scenario sc;
    qxhost::addDocumentCommands(sc);
    qxhost::ui::addUICommands(sc);
    qxhost::actions::addActionCommands(sc);
    const bool ok = sc.run(host(), script);
    failures.clear();
    for (const auto& f : sc.failures()) failures += f + "\n";
    return ok;
  }
  // The panel's dialog window inside the host's panel window.
  HWND dialog() const { return qxtest::panelDialogWindow(u"Seekswap Art"); }
  HWND item(int id) const { return qxtest::childItemWindow(dialog(), id); }
  int panelHeight() const {
    RECT r{};
    GetClientRect(dialog(), &r);
    return r.bottom - r.top;
  }
  int panelWidth() const {
    RECT r{};
    GetClientRect(dialog(), &r);
    return r.right - r.left;
  }
  // An item's rectangle in the dialog's coordinates.
  RECT rectOf(int id) const {
    RECT r{}, d{};
    GetWindowRect(item(id), &r);
    GetWindowRect(dialog(), &d);
    return {r.left - d.left, r.top - d.top, r.right - d.left, r.bottom - d.top};
  }
  bool shown(int id) const { return item(id) != nullptr && IsWindowVisible(item(id)); }
  bool enabled(int id) const { return item(id) != nullptr && IsWindowEnabled(item(id)); }
  std::string work(int id, const std::string& action) const {
    return "panel-item Seekswap Art | " + std::to_string(id) + " | " + action + "\n";
  }

  qxtest::OwnAppData appData;
  std::unique_ptr<qxhost::Host> hostBox;
  qxhost::Host& host() { return *hostBox; }
  const HostPreferenceSuite* prefs = nullptr;
  fs::path folder;
  std::string failures;
};

void keepHistory(const fs::path& appData, int count);

// Rows built through the popups, by their selectable entries: kind Path is entry 3 of the
// kind popup; in the "Add Attribute" popup of kind Path entry 2 is "Type", 8 "Shape",
// 9 "Geometry", 10 "Stroke" (the entries the earlier rows took are left out).
struct RowsCase {
  const char* name;
  std::vector<int> adds;  // entries of the "Add Attribute" popup, one row each
  int rowsHeight;  // added up by hand: rows, the 9 before each later top row, the add row
};
const RowsCase kRowsCases[] = {
    {"empty", {}, 0},
    {"one low row", {2}, 27 + 9 + 27},
    {"a double row", {8}, 54 + 9 + 27},
    // Shape, then Geometry (entry 8 once Shape is listed), then Stroke (entry 8 again):
    // three top rows, no "Add Attribute"; the stroke's "Add Stroke Attribute" below it.
    {"three rows", {8, 8, 8}, 54 + 9 + 54 + 9 + 27 + 27},
};

TEST_F(SeekswapPanel, HeightBottomSectionAndStatusLineFollowTheRows) {
  for (bool banners : {true, false})
    for (bool replace : {true, false})
      for (const RowsCase& c : kRowsCases) {
        SCOPED_TRACE(std::string(c.name) + (banners ? " banners" : "") +
                     (replace ? " replace" : ""));
        stop();
        fs::remove_all(appData.path());
        start(banners, replace);
        const int heightAtCreation = panelHeight();
        std::string script = work(2, "entry 3");
        int slot = 0;
        for (int entry : c.adds) script += work(20 + slot++, "entry " + std::to_string(entry));
        ASSERT_TRUE(play(script)) << failures;
        const int b = banners ? 16 : 0;
        const int low = std::max(c.rowsHeight, 70);
        const int h = low + (replace ? 331 : 168) - (banners ? 0 : 16);
        EXPECT_EQ(panelHeight(), h);
        EXPECT_EQ(rectOf(900).top, low + 42 + b + 6);
        EXPECT_EQ(rectOf(900).bottom, low + 42 + b + 33);
        EXPECT_EQ(rectOf(997).top, h - 25);
        EXPECT_EQ(rectOf(997).bottom, h - 13);
        EXPECT_EQ(shown(925), replace);
        EXPECT_EQ(shown(909), replace);
        EXPECT_TRUE(shown(906) && shown(907) && shown(908));
        EXPECT_EQ(item(999) != nullptr, banners);
        EXPECT_EQ(item(1000) != nullptr, banners);
        if (c.adds.empty()) EXPECT_EQ(heightAtCreation, h);
      }
}

// The twirl hides the Replace section: 163 units shorter, and back.
TEST_F(SeekswapPanel, TheTwirlShowsAndHidesTheReplaceSection) {
  start(true, true);
  const int open = panelHeight();
  ASSERT_TRUE(play(work(906, "click"))) << failures;
  EXPECT_EQ(panelHeight(), open - 163);
  EXPECT_FALSE(shown(927));
  ASSERT_TRUE(play(work(906, "click"))) << failures;
  EXPECT_EQ(panelHeight(), open);
  EXPECT_TRUE(shown(927));
}

// A wider panel stretches the banner and keeps the help button in its top-right corner.
TEST_F(SeekswapPanel, TheBannerFollowsThePanelsWidth) {
  start(true, true, true);
  // The user widens the host panel: the host reports its new size.
  for (HostPanelRef panel : qxhost::ui::panels())
    if (auto* state = qxhost::ui::panelState(panel);
        state != nullptr && state->title == u"Seekswap Art") {
      state->width = 500;
      state->height = panelHeight();
      ASSERT_NE(state->sizeProc, nullptr);
      state->sizeProc(panel);
    }
  const int w = panelWidth();
  ASSERT_EQ(w, 500);
  EXPECT_EQ(rectOf(999).left, 0);
  EXPECT_EQ(rectOf(999).right, w - 24);
  EXPECT_EQ(rectOf(1000).left, w - 24);
  EXPECT_EQ(rectOf(1000).right, w);
  EXPECT_EQ(rectOf(1000).top, 0);
  EXPECT_EQ(rectOf(1000).bottom, 16);
}

// The rows by their slots: the first line at 58 with banners (42 without), 9 before a later
// top row, the add popup under the last top row; a stroke in mode "Any" with its
// "Add Stroke Attribute" directly below it, indented into slot 3.
TEST_F(SeekswapPanel, RowsTakeTheirSlotsAndLines) {
  for (bool banners : {true, false}) {
    SCOPED_TRACE(banners ? "banners" : "plain");
    stop();
    fs::remove_all(appData.path());
    start(banners);
    const int y = banners ? 58 : 42;
    ASSERT_TRUE(play(work(2, "entry 3"))) << failures;
    // Empty: only the "Add Attribute" popup, in slot 0.
    EXPECT_TRUE(shown(20));
    EXPECT_EQ(rectOf(20).top, y);
    EXPECT_FALSE(shown(10));
    EXPECT_FALSE(shown(21));
    // Stroke (entry 10) in slot 0; its add-sub popup in slot 3 right under it; the
    // "Add Attribute" popup in slot 1 after the gap.
    ASSERT_TRUE(play(work(20, "entry 10"))) << failures;
    EXPECT_TRUE(shown(10));
    EXPECT_EQ(rectOf(10).top, y);
    EXPECT_TRUE(shown(23));
    EXPECT_EQ(rectOf(23).top, y + 27);
    EXPECT_EQ(rectOf(23).left, 56);
    EXPECT_EQ(rectOf(23).right - rectOf(23).left, 128);
    EXPECT_TRUE(shown(21));
    EXPECT_EQ(rectOf(21).top, y + 27 + 27 + 9);
    EXPECT_EQ(rectOf(21).right - rectOf(21).left, 100);
    EXPECT_FALSE(shown(11));
    // The stroke's editor (mode popup 111) on its line.
    EXPECT_TRUE(shown(111));
    EXPECT_EQ(rectOf(111).top, y);
    // Removing the stroke row brings back the empty search.
    ASSERT_TRUE(play(work(10, "click"))) << failures;
    EXPECT_FALSE(shown(111));
    EXPECT_FALSE(shown(23));
    EXPECT_EQ(rectOf(20).top, y);
  }
}

// The history arrows: Clear Search History disables both at once.
TEST_F(SeekswapPanel, HistoryArrowsAndClearingTheHistory) {
  keepHistory(appData.path(), 15);
  start();
  ASSERT_TRUE(play(work(6, "click"))) << failures;
  EXPECT_TRUE(enabled(5));
  EXPECT_TRUE(enabled(6));
  ASSERT_TRUE(play("flyout Seekswap Art | 3\n")) << failures;
  EXPECT_FALSE(enabled(5));
  EXPECT_FALSE(enabled(6));
}

// The Find buttons are linked; items whose operations come later stay disabled; the log
// has no call the host lacks.
TEST_F(SeekswapPanel, LaterOperationsStayDisabled) {
  start();
  for (int id : {900, 901, 902, 903, 904, 905}) EXPECT_TRUE(enabled(id)) << id;
  for (int id : {909, 925, 926, 927, 30}) {
    SCOPED_TRACE(id);
    EXPECT_FALSE(enabled(id));
  }
  EXPECT_EQ(qxtest::logCount(host(), "UNIM"), 0) << qxtest::logText(host());
}

}  // namespace

namespace {

// The panel's search as the next run reads it: "key: value" lines of "SQPanel".
std::string savedValue(const fs::path& appData, const std::string& key) {
  std::ifstream in(appData / "Brivel Graphics" / "Seekswap" / "LastUsed" / "SQPanel");
  for (std::string line; std::getline(in, line);)
    if (line.rfind(key + ": ", 0) == 0) return line.substr(key.size() + 2);
  return "(none)";
}

// Edited values reach the record as the items' kinds say, with their follow-ups: an is
// popup's second entry is false; the "No" radio reads its pair's first radio; Circle
// disables rounded corners and Star shows only its points; "is close to" turns the tint
// on, "Any spot" hides the swatch and its tint.
TEST_F(SeekswapPanel, EditedValuesReachTheSearch) {
  start();
  // Kind Path; Blend Mode (entry 13), Opacity Mask (13 once Blend Mode is listed), Shape (8).
  ASSERT_TRUE(play(work(2, "entry 3") + work(20, "entry 13") + work(44, "entry 2") +
                   work(21, "entry 13") + work(47, "click") + work(22, "entry 8") +
                   work(93, "entry 2")))
      << failures;
  EXPECT_FALSE(enabled(94));
  ASSERT_TRUE(play(work(93, "entry 6"))) << failures;
  EXPECT_TRUE(enabled(94));
  for (int id = 97; id <= 100; ++id) EXPECT_FALSE(shown(id)) << id;
  for (int id = 101; id <= 104; ++id) EXPECT_TRUE(shown(id)) << id;
  ASSERT_TRUE(play(work(102, "text 7"))) << failures;
  stop();
  struct Expect {
    const char* key;
    const char* value;
  };
  for (const Expect& e : {Expect{"any_blendmode_is", "0"}, Expect{"any_opacitymask", "0"},
                          Expect{"path_shape_type", "5"}, Expect{"path_shape_starpoints_min", "7"}})
    EXPECT_EQ(savedValue(appData.path(), e.key), e.value) << e.key;
}

// The six operation buttons work on a document: disabled while none is open, enabled once
// one is.
TEST_F(SeekswapPanel, TheOperationButtonsNeedAnOpenDocument) {
  start();
  for (int id = 900; id <= 905; ++id) EXPECT_TRUE(enabled(id)) << id;
  // The host tells of the closed document as of any change of the current one.
  ASSERT_TRUE(play("close\nbroadcast AI Document Changed Notifier\n")) << failures;
  for (int id = 900; id <= 905; ++id) EXPECT_FALSE(enabled(id)) << id;
  ASSERT_TRUE(play("open " + drawing() + "\n")) << failures;
  for (int id = 900; id <= 905; ++id) EXPECT_TRUE(enabled(id)) << id;
}

// Typed values as the record keeps them: a whole number is the floor of the field's value
// plus 0.01, a real is kept as typed; the Closed radio reads its pair's first radio.
TEST_F(SeekswapPanel, TypedValuesAsTheRecordKeepsThem) {
  start();
  // Kind Group; Depth (entry 3 of "Add Attribute"), then Opacity (entry 5 once Depth is
  // listed: Clipping, Size, Members, then the attributes of every kind).
  ASSERT_TRUE(play(work(2, "entry 2") + work(20, "entry 3") + work(66, "text 2.995") +
                   work(68, "text 9.98") + work(21, "entry 5") + work(41, "text 12.25")))
      << failures;
  stop();
  struct Expect {
    const char* key;
    const char* value;
  };
  for (const Expect& e : {Expect{"group_depth_min", "3"}, Expect{"group_depth_max", "9"}})
    EXPECT_EQ(savedValue(appData.path(), e.key), e.value) << e.key;
  EXPECT_EQ(savedValue(appData.path(), "any_opacity_min").substr(0, 5), "12.25");
}

TEST_F(SeekswapPanel, ColourModesSwitchTheTint) {
  start();
  // Kind Path; Fill (entry 11); its Color sub-row (entry 2 of "Add Fill Attribute").
  ASSERT_TRUE(play(work(2, "entry 3") + work(20, "entry 11") + work(23, "entry 2"))) << failures;
  EXPECT_TRUE(shown(149));
  EXPECT_TRUE(shown(150));
  ASSERT_TRUE(play(work(149, "entry 3"))) << failures;  // "is close to"
  EXPECT_TRUE(shown(150));
  ASSERT_TRUE(play(work(149, "entry 6"))) << failures;  // "Any spot"
  EXPECT_FALSE(shown(150));
  EXPECT_FALSE(shown(151));
  EXPECT_FALSE(shown(152));
  stop();
  EXPECT_EQ(savedValue(appData.path(), "path_fill_mode"), "2");
  EXPECT_EQ(savedValue(appData.path(), "path_fill_color_mode"), "5");
  EXPECT_EQ(savedValue(appData.path(), "path_fill_color_useTint"), "1");
}

}  // namespace

namespace {

// Fifteen kept searches, entry i an opacity row from i; the panel shows entry `at`.
void keepHistory(const fs::path& appData, int count) {
  const fs::path folder = appData / "Brivel Graphics" / "Seekswap" / "LastUsed";
  fs::create_directories(folder);
  for (int i = 0; i < count; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "SQHistory%03d", i);
    std::ofstream(folder / name) << "art_kind: path\nany_opacity_min: " << i << "\n";
  }
}

// The arrows step one entry, ten with Shift, stopping at the first and the last; each is
// enabled exactly while there is an entry its way.
TEST_F(SeekswapPanel, HistoryArrowsStepOneOrTenAndStopAtTheEnds) {
  keepHistory(appData.path(), 15);
  struct Step {
    int item;
    bool shift;
    int shown;  // the entry the panel shows after the click
  };
  const Step steps[] = {{6, false, 1}, {6, true, 11}, {6, true, 14}, {5, true, 4},
                        {5, false, 3}, {5, true, 0},  {6, false, 1}};
  start();
  EXPECT_FALSE(enabled(5));
  EXPECT_TRUE(enabled(6));
  for (const Step& s : steps) {
    SCOPED_TRACE(s.shown);
    ASSERT_TRUE(play(work(s.item, s.shift ? "click shift" : "click"))) << failures;
    EXPECT_EQ(enabled(5), s.shown != 0);
    EXPECT_EQ(enabled(6), s.shown != 14);
  }
  stop();
  EXPECT_EQ(std::stod(savedValue(appData.path(), "any_opacity_min")), 1.0);
}

TEST_F(SeekswapPanel, OneKeptSearchLeavesBothArrowsDisabled) {
  keepHistory(appData.path(), 1);
  start();
  EXPECT_FALSE(enabled(5));
  EXPECT_FALSE(enabled(6));
}

}  // namespace

namespace {

// An RGB drawing: choosing another kind converts that kind's colours to RGB; choosing the
// current kind again changes nothing.
TEST_F(SeekswapPanel, AnotherKindTakesItsSearchInTheDocumentsColourModel) {
  start();
  const fs::path rgb = folder / "rgb.svg";
  std::ofstream(rgb) << "<svg xmlns=\"http://www.w3.org/2000/svg\" "
                        "xmlns:qx=\"urn:qx:host-document:1\" width=\"400\" height=\"300\">"
                        "<metadata><qx:document version=\"1\" name=\"rgb\" colorModel=\"1\"/>"
                        "</metadata></svg>\n";
  ASSERT_TRUE(play("open " + rgb.string() + "\n" + work(2, "entry 3") + work(20, "entry 11") +
                   work(23, "entry 2") + work(2, "entry 3")))
      << failures;
  stop();
  // The fill colour (four-colour black by default) is now RGB; the rows stayed.
  EXPECT_EQ(savedValue(appData.path(), "\tcolor_type"), "rgb");
  EXPECT_EQ(savedValue(appData.path(), "path_fill_mode"), "2");
  EXPECT_EQ(savedValue(appData.path(), "art_kind"), "path");
}

}  // namespace

namespace {

// The swatch's colour picker: a spot colour at 40 % (the host's tint 0.6) turns the tint on
// at 40 and shows it;
// a cancelled picker keeps the colour.
TEST_F(SeekswapPanel, TheSwatchPickerTakesASpotColourAtItsTint) {
  start();
  ASSERT_TRUE(play(work(2, "entry 3") + work(20, "entry 11") + work(23, "entry 2") +
                   "picker cancel\n" + work(150, "click")))
      << failures;
  EXPECT_FALSE(shown(151));
  ASSERT_TRUE(
      play("custom-color qxspot rgb 0 0.5 1 spot\nswatch qxspot40 custom qxspot 0.6\n"
           "picker qxspot40\n" +
           work(150, "click")))
      << failures;
  EXPECT_TRUE(shown(151));
  EXPECT_TRUE(shown(152));
  EXPECT_TRUE(enabled(152));
  stop();
  EXPECT_EQ(savedValue(appData.path(), "path_fill_color_useTint"), "1");
  EXPECT_DOUBLE_EQ(std::stod(savedValue(appData.path(), "path_fill_color_tintVal")), 40.0);
}

}  // namespace

namespace {

std::string historyEntry(const fs::path& appData, int i) {
  char name[32];
  std::snprintf(name, sizeof name, "SQHistory%03d", i);
  std::ifstream in(appData / "Brivel Graphics" / "Seekswap" / "LastUsed" / name);
  for (std::string line; std::getline(in, line);)
    if (line.rfind("any_opacity_min: ", 0) == 0) return std::to_string(std::stoi(line.substr(17)));
  return "(none)";
}

// Lowering the history size in the preferences dialog drops searches from the start but
// keeps the one shown: shown beyond the number to drop, it keeps its place among the last;
// shown before it, it becomes the first and the end is cut.
TEST_F(SeekswapPanel, ASmallerHistoryKeepsTheShownSearch) {
  struct Case {
    int shown;
    std::vector<int> kept;
    int pointer;
  };
  for (const Case& c : {Case{12, {10, 11, 12, 13, 14}, 2}, Case{3, {3, 4, 5, 6, 7}, 0}}) {
    SCOPED_TRACE(c.shown);
    stop();
    fs::remove_all(appData.path());
    keepHistory(appData.path(), 15);
    hostBox = std::make_unique<qxhost::Host>();
    const void* q = nullptr;
    host().basicSuite()->AcquireSuite(kHostPreferenceSuite, kHostPreferenceSuiteVersion, &q);
    static_cast<const HostPreferenceSuite*>(q)->PutIntegerPreference(
        "Seekswap", "ArtSearchHistoryPtr", c.shown);
    ASSERT_NE(host().load(QXHUB_MODULE), nullptr);
    ASSERT_NE(host().load(SEEKSWAP_MODULE), nullptr);
    ASSERT_EQ(host().startAll(), 0);
    ASSERT_TRUE(play("open " + drawing() +
                     "\nmenu Seekswap Art Panel Menu Item\n"
                     "dialog-answer Seekswap Art Preferences | 6 | text 5\n"
                     "dialog-answer Seekswap Art Preferences | 1 | click\n"
                     "flyout Seekswap Art | 1\n"))
        << failures;
    EXPECT_EQ(enabled(5), c.pointer != 0);
    EXPECT_TRUE(enabled(6));
    stop();
    for (int i = 0; i < 5; ++i)
      EXPECT_EQ(historyEntry(appData.path(), i), std::to_string(c.kept[static_cast<size_t>(i)]))
          << i;
    EXPECT_EQ(historyEntry(appData.path(), 5), "(none)");
  }
}

// Cancel keeps every preference; the help button leaves the dialog open (the later OK
// still closes it).
TEST_F(SeekswapPanel, PreferencesCancelAndHelp) {
  keepHistory(appData.path(), 15);
  start();
  ASSERT_TRUE(
      play("dialog-answer Seekswap Art Preferences | 6 | text 5\n"
           "dialog-answer Seekswap Art Preferences | 2 | click\n"
           "flyout Seekswap Art | 1\n"
           "dialog-answer Seekswap Art Preferences | 19 | click\n"
           "dialog-answer Seekswap Art Preferences | 1 | click\n"
           "flyout Seekswap Art | 1\n"))
      << failures;
  stop();
  EXPECT_EQ(historyEntry(appData.path(), 14), "14");
}

}  // namespace

namespace {

// (Each step of a popup's keyboard choice is a change: the fill's mode goes to Gradient
// first, so that its "Add Fill Attribute" offers Gradient second.)
// The gradient picker lists the document's gradients (all of them with "Swatch gradients
// only" off) and OK stores the chosen one into the fill's Gradient row; Cancel after
// switching the check box keeps the setting.
TEST_F(SeekswapPanel, TheGradientPickerStoresTheChosenGradient) {
  start();
  ASSERT_TRUE(play("gradient qxramp linear 0 1 0 0 100 0 0 1\n" + work(2, "entry 3") +
                   work(20, "entry 11") + work(148, "entry 4") + work(23, "entry 2") +
                   work(153, "entry 1")))
      << failures;
  ASSERT_TRUE(shown(154));
  const std::string picture = (folder / "picker.png").string();
  ASSERT_TRUE(
      play("dialog-answer Gradient Picker | 5 | click\n"
           "dialog-answer Gradient Picker | 2 | click\n" +
           work(154, "click") + "dialog-answer Gradient Picker | 5 | click\n" +
           "dialog-answer Gradient Picker | 0 | save " + picture + "\n" +
           "dialog-answer Gradient Picker | 1 | click\n" + work(154, "click")))
      << failures;
  EXPECT_TRUE(fs::exists(picture));
  stop();
  // The name as the file keeps it: UTF-16 units in hexadecimal, low byte first.
  EXPECT_EQ(savedValue(appData.path(), "\tpath_fill_gradient_name").substr(0, 28),
            "71007800720061006D0070000000");
  EXPECT_EQ(savedValue(appData.path(), "path_fill_gradient_type"), "0");
}

}  // namespace

namespace {

// On a dark theme the picker's names are drawn in the theme's text colour, not in the
// dark grey (32, 32, 32) that would vanish on the dark list.
TEST_F(SeekswapPanel, ThePickersNamesFollowTheTheme) {
  start();
  ASSERT_TRUE(play("theme dark\ngradient qxramp linear 0 1 0 0 100 0 0 1\n" + work(2, "entry 3") +
                   work(20, "entry 11") + work(148, "entry 4") + work(23, "entry 2") +
                   work(153, "entry 1")))
      << failures;
  const std::string picture = (folder / "picker.png").string();
  ASSERT_TRUE(
      play("dialog-answer Gradient Picker | 5 | click\n"
           "dialog-answer Gradient Picker | 0 | save " +
           picture + "\ndialog-answer Gradient Picker | 2 | click\n" + work(154, "click")))
      << failures;
  std::vector<unsigned char> px;
  unsigned w = 0, h = 0;
  ASSERT_EQ(lodepng::decode(px, w, h, picture), 0u);
  const auto at = [&](unsigned x, unsigned y) { return &px[(static_cast<size_t>(y) * w + x) * 4]; };
  const auto light = [&](unsigned x, unsigned y) {
    const unsigned char* q = at(x, y);
    return (q[0] * 299 + q[1] * 587 + q[2] * 114) / 1000;
  };
  // The entry's line: where its swatch shows the gradient's red end.
  unsigned top = h, bottom = 0, right = 0;
  for (unsigned y = 0; y < h; ++y)
    for (unsigned x = 0; x < w; ++x) {
      const unsigned char* q = at(x, y);
      if (q[0] > 200 && q[1] < 40 && q[2] < 80)
        top = std::min(top, y), bottom = std::max(bottom, y), right = std::max(right, x);
    }
  ASSERT_LT(top, bottom) << "no swatch found";
  // Right of the swatch: the line's own shade is the commonest; the name is lighter.
  std::vector<int> count(256, 0);
  int brightest = 0;
  for (unsigned y = top; y <= bottom; ++y)
    for (unsigned x = right + 8; x < right + 150 && x < w; ++x) {
      ++count[static_cast<size_t>(light(x, y))];
      brightest = std::max(brightest, static_cast<int>(light(x, y)));
    }
  const int shade = static_cast<int>(std::max_element(count.begin(), count.end()) - count.begin());
  EXPECT_GT(brightest, shade + 64) << "the name is no lighter than its line (" << shade << ")";
}

// A saved search whose file went away alerts "Error reading file." and changes nothing;
// Manage Searches with a deletion marked and then Cancel deletes no file.
TEST_F(SeekswapPanel, SavedSearchesThatGoAwayAndManagingWithCancel) {
  start();
  const fs::path saved = appData.path() / "Brivel Graphics" / "Seekswap" / "UserSettings";
  ASSERT_TRUE(play(work(2, "entry 3") + work(20, "entry 2") +
                   "dialog-answer Save Search | 4 | text Kept\n"
                   "dialog-answer Save Search | 1 | click\n"
                   "flyout Seekswap Art | 5\n"
                   "dialog-answer Save Search | 4 | text Gone\n"
                   "dialog-answer Save Search | 1 | click\n"
                   "flyout Seekswap Art | 5\n"
                   "dialog-answer Manage Searches | 3 | entry 1\n"
                   "dialog-answer Manage Searches | 5 | click\n"
                   "dialog-answer Manage Searches | 2 | click\n"
                   "flyout Seekswap Art | 6\n"))
      << failures;
  EXPECT_TRUE(fs::exists(saved / "Kept"));
  EXPECT_TRUE(fs::exists(saved / "Gone"));
  fs::remove(saved / "Gone");
  ASSERT_TRUE(play(work(10, "click") + "flyout-entries Seekswap Art\n")) << failures;
  // The entries after the seventh, in the listing's order.
  const std::string log = qxtest::logText(host());
  const bool goneFirst = log.find("8 'Gone'") != std::string::npos;
  ASSERT_TRUE(play(std::string("flyout Seekswap Art | ") + (goneFirst ? "8" : "9") + "\n"))
      << failures;
  EXPECT_EQ(qxtest::logCount(host(), "error alert 'Error reading file.'"), 1);
  EXPECT_FALSE(shown(10));  // the row removed before stays removed
}

}  // namespace

namespace {

std::string windowText(HWND w) {
  char text[128] = {};
  GetWindowTextA(w, text, sizeof text);
  return text;
}

// The length fields follow the document's ruler units as they change; the stroke weights
// keep the stroke units preference.
TEST_F(SeekswapPanel, LengthFieldsFollowTheRulerUnits) {
  start();
  struct Case {
    int16_t ruler;
    const char* length;  // the unit the length fields show
    const char* inch;  // item 52's default maximum, 72 points
  };
  for (const Case c : {Case{5, "mm", "25.4 mm"}, Case{1, "in", "1 in"}, Case{2, "cm", "2.54 cm"},
                       Case{3, "pt", "72 pt"}}) {
    ASSERT_TRUE(play("ruler-units " + std::to_string(c.ruler) + "\n")) << failures;
    for (int id : {50, 52, 90, 92, 110})
      EXPECT_NE(windowText(item(id)).find(c.length), std::string::npos)
          << c.ruler << " " << id << " '" << windowText(item(id)) << "'";
    EXPECT_EQ(windowText(item(52)), c.inch);
    for (int id : {125, 127})
      EXPECT_NE(windowText(item(id)).find("pt"), std::string::npos)
          << c.ruler << " " << id << " '" << windowText(item(id)) << "'";
  }
  EXPECT_EQ(qxtest::logCount(host(), "UNIM"), 0) << qxtest::logText(host());
}

}  // namespace
