// Find and select in the headless host beside the core module: a search of kind Path with
// a red fill built through the panel, then the operation buttons clicked with their
// modifier keys, their reports read from the status line and the drawing read back from
// the saved file.
#include <gtest/gtest.h>
#include <lodepng.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <regex>
#include <sstream>
#include <string>

#include "HostLog.h"
#include "OwnAppData.h"
#include "host/HostSuites.h"
#include "qxhost/Actions.h"
#include "qxhost/Document.h"
#include "qxhost/DocumentCommands.h"
#include "qxhost/Host.h"
#include "qxhost/Scenario.h"
#include "qxhost/UI.h"
#include "qxhost/Views.h"

namespace {

namespace fs = std::filesystem;

struct ArtState {
  bool selected = false;
  bool hidden = false;
};

class SeekswapFind : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() /
             ("seekswap_find_" + std::to_string(getpid()) + "_" +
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
  // A fresh host on `svg`, the panel shown; `hidden` and `locked` art set so.
  void start(const std::string& svg, const std::vector<std::string>& setup = {},
             int highlight = 0) {
    stop();
    fs::remove_all(appData.path());
    hostBox = std::make_unique<qxhost::Host>();
    qxhost::ui::setUIScaleFactor(uiScale);
    const void* p = nullptr;
    hostBox->basicSuite()->AcquireSuite(kHostPreferenceSuite, kHostPreferenceSuiteVersion, &p);
    const auto* prefs = static_cast<const HostPreferenceSuite*>(p);
    prefs->PutBooleanPreference("Seekswap", "PanelShowReplace", true);
    prefs->PutIntegerPreference("Seekswap", "HighlightColor", highlight);
    prefs->PutBooleanPreference("Seekswap", "SelectionWarningDisabled", selectionWarningOff);
    ASSERT_NE(hostBox->load(QXHUB_MODULE), nullptr);
    ASSERT_NE(hostBox->load(SEEKSWAP_MODULE), nullptr);
    ASSERT_EQ(hostBox->startAll(), 0);
    const fs::path file = folder / "drawing.svg";
    std::ofstream(file) << svg;
    std::string script = "open " + file.string() + "\nmenu Seekswap Art Panel Menu Item\n";
    for (const std::string& line : setup) script += line + "\n";
    ASSERT_TRUE(play(script)) << failures;
  }
  bool play(const std::string& script) {
    qxhost::Scenario sc;
    qxhost::addDocumentCommands(sc);
    qxhost::ui::addUICommands(sc);
    qxhost::actions::addActionCommands(sc);
    const bool ok = sc.run(*hostBox, script);
    failures.clear();
    for (const auto& f : sc.failures()) failures += f + "\n";
    return ok;
  }
  static std::string work(int id, const std::string& action) {
    return "panel-item Seekswap Art | " + std::to_string(id) + " | " + action + "\n";
  }
  // The search "Path whose fill colour is red", built as a user builds it.
  static std::string redFillSearch() {
    return work(2, "entry 3") + work(20, "entry 11") + work(23, "entry 2") +
           "swatch qxred rgb 1 0 0\npicker qxred\n" + work(150, "click");
  }
  // Clicks an operation and answers the status line's text.
  std::string click(int id, const std::string& keys = "") {
    EXPECT_TRUE(play(work(id, keys.empty() ? "click" : "click " + keys))) << failures;
    std::string text;
    const std::string said = "reads '";
    play("expect-panel-text Seekswap Art | 997 | ?");
    for (const std::string& line : hostBox->log())
      if (line.rfind("host ui: item 997 of 'Seekswap Art' reads '", 0) == 0) {
        const size_t at = line.find(said) + said.size();
        text = line.substr(at, line.size() - at - 1);
      }
    return text;
  }
  // The art of the saved drawing by id: selected and hidden.
  std::map<std::string, ArtState> saved() {
    const fs::path out = folder / "out.svg";
    EXPECT_TRUE(play("save " + out.string() + "\n")) << failures;
    std::ifstream in(out);
    std::stringstream text;
    text << in.rdbuf();
    const std::string s = text.str();
    std::map<std::string, ArtState> states;
    const std::regex art(R"re(<qx:art ref="([^"]+)" type="\d+" attrs="([0-9a-f]+)")re");
    for (auto it = std::sregex_iterator(s.begin(), s.end(), art); it != std::sregex_iterator();
         ++it) {
      const unsigned long attrs = std::stoul((*it)[2].str(), nullptr, 16);
      states[(*it)[1].str()] = {(attrs & 1) != 0, (attrs & 4) != 0};
    }
    return states;
  }

  // The located art's marks (red at half opacity) along the row through the view's centre,
  // left of it: over white and over blue.
  struct Marks {
    int overWhite = 0, overBlue = 0;
  };
  Marks marksThroughCentre() {
    const fs::path picture = folder / "view.png";
    EXPECT_TRUE(play("save-view " + picture.string() + "\n")) << failures;
    std::vector<unsigned char> px;
    unsigned w = 0, h = 0;
    EXPECT_EQ(lodepng::decode(px, w, h, picture.string()), 0u);
    const unsigned y = h / 2;
    const auto near = [](int a, int b) { return std::abs(a - b) <= 2; };
    Marks m;
    for (unsigned x = 0; x < w / 2; ++x) {
      const unsigned char* q = &px[(static_cast<size_t>(y) * w + x) * 4];
      if (near(q[0], 255) && near(q[1], 128) && near(q[2], 128)) ++m.overWhite;
      if (near(q[0], 128) && near(q[1], 0) && near(q[2], 128)) ++m.overBlue;
    }
    return m;
  }

  qxtest::OwnAppData appData;
  std::unique_ptr<qxhost::Host> hostBox;
  fs::path folder;
  std::string failures;
  double uiScale = 1;  // the host's, read by the module at start-up
  bool selectionWarningOff = false;
};

std::string rect(const char* id, int x, const char* fill) {
  return std::string("<rect id=\"") + id + "\" x=\"" + std::to_string(x) +
         "\" y=\"20\" width=\"30\" height=\"30\" fill=\"" + fill + "\"/>";
}

// Four red squares of which one is hidden and one locked, a blue one, a red one inside a
// group of the user's.
std::string fixture() {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"300\">" +
         rect("red1", 10, "#ff0000") + rect("red2", 50, "#ff0000") + rect("blue", 90, "#0000ff") +
         rect("hiddenred", 130, "#ff0000") + rect("lockedred", 170, "#ff0000") + "<g id=\"box\">" +
         rect("innerred", 210, "#ff0000") + rect("innerblue", 250, "#0000ff") + "</g></svg>\n";
}
const std::vector<std::string> kHideAndLock = {"set hiddenred hidden on",
                                               "set lockedred locked on"};

// Select takes the visible, unlocked red paths only, also inside a group; the report
// counts them, and the art is selected in the drawing.
TEST_F(SeekswapFind, SelectTakesTheMatchingArt) {
  start(fixture(), kHideAndLock);
  ASSERT_TRUE(play(redFillSearch())) << failures;
  EXPECT_EQ(click(901), "3 objects selected");
  const auto art = saved();
  for (const char* id : {"red1", "red2", "innerred"}) EXPECT_TRUE(art.at(id).selected) << id;
  for (const char* id : {"blue", "hiddenred", "lockedred", "innerblue"})
    EXPECT_FALSE(art.at(id).selected) << id;
  EXPECT_EQ(qxtest::logCount(*hostBox, "UNIM"), 0) << qxtest::logText(*hostBox);
}

// Locate steps forward from the first match, Alt steps back and wraps at both ends, Shift
// frames them all.
TEST_F(SeekswapFind, LocateStepsAndWraps) {
  start(fixture(), kHideAndLock);
  ASSERT_TRUE(play(redFillSearch())) << failures;
  EXPECT_EQ(click(900), "Object 1 of 3 located");
  EXPECT_EQ(click(900), "Object 2 of 3 located");
  EXPECT_EQ(click(900), "Object 3 of 3 located");
  EXPECT_EQ(click(900), "Object 1 of 3 located");
  EXPECT_EQ(click(900, "alt"), "Object 3 of 3 located");
  EXPECT_EQ(click(900, "shift"), "3 objects located");
  // Another search (kind Any: the five shown, unlocked paths and their group): Alt starts
  // at the last match.
  ASSERT_TRUE(play(work(2, "entry 1"))) << failures;
  EXPECT_EQ(click(900, "alt"), "Object 6 of 6 located");
}

// Hide hides the matches; Shift-Hide hides everything else and reports the matches as
// revealed; Remove and Add change the selection by the matches.
TEST_F(SeekswapFind, HideAndShiftHide) {
  start(fixture(), kHideAndLock);
  ASSERT_TRUE(play(redFillSearch())) << failures;
  EXPECT_EQ(click(905, "shift"), "3 objects revealed");
  auto art = saved();
  for (const char* id : {"red1", "red2", "innerred"}) EXPECT_FALSE(art.at(id).hidden) << id;
  for (const char* id : {"blue", "innerblue"}) EXPECT_TRUE(art.at(id).hidden) << id;
  EXPECT_FALSE(art.at("box").hidden) << "the group holding a match stays shown";
  start(fixture());
  ASSERT_TRUE(play(redFillSearch())) << failures;
  EXPECT_EQ(click(905), "5 objects hidden");
  art = saved();
  for (const char* id : {"red1", "red2", "hiddenred", "lockedred", "innerred"})
    EXPECT_TRUE(art.at(id).hidden) << id;
  for (const char* id : {"blue", "innerblue", "box"}) EXPECT_FALSE(art.at(id).hidden) << id;
}

// No match: "No objects found"; Delete disposes the matches and the list forgets them.
TEST_F(SeekswapFind, DeleteAndNothingFound) {
  start(fixture(), kHideAndLock);
  ASSERT_TRUE(play(redFillSearch())) << failures;
  EXPECT_EQ(click(904), "3 objects deleted");
  const auto art = saved();
  for (const char* id : {"red1", "red2", "innerred"}) EXPECT_EQ(art.count(id), 0u) << id;
  EXPECT_EQ(art.count("blue"), 1u);
  EXPECT_EQ(click(900), "No objects found");
  EXPECT_EQ(qxtest::logCount(*hostBox, "UNIM"), 0) << qxtest::logText(*hostBox);
}

// Each operation's report, word for word, for one match (no plural "s") and for three.
TEST_F(SeekswapFind, EachOperationReportsItsCountInItsOwnWords) {
  const std::string one =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" "
      "height=\"300\">" +
      rect("red1", 10, "#ff0000") + rect("blue", 90, "#0000ff") + "</svg>\n";
  struct Step {
    int item;
    const char* keys;
    const char* one;
    const char* three;
  };
  const Step steps[] = {
      {900, "", "Object 1 of 1 located", "Object 1 of 3 located"},
      {900, "shift", "1 object located", "3 objects located"},
      {901, "", "1 object selected", "3 objects selected"},
      {903, "", "1 object removed from selection", "3 objects removed from selection"},
      {902, "", "1 object added to selection", "3 objects added to selection"},
      {905, "shift", "1 object revealed", "3 objects revealed"},
      {905, "", "1 object hidden", "3 objects hidden"},
  };
  for (bool single : {true, false}) {
    start(single ? one : fixture(), single ? std::vector<std::string>{} : kHideAndLock);
    ASSERT_TRUE(play(redFillSearch())) << failures;
    for (const Step& s : steps)
      EXPECT_EQ(click(s.item, s.keys), single ? s.one : s.three) << s.item << " " << s.keys;
  }
  start(one);
  ASSERT_TRUE(play(redFillSearch())) << failures;
  EXPECT_EQ(click(904), "1 object deleted");
}

// Alt-Select at the default fraction 0.5 keeps the objects whose draw from the Twister
// seeded with 5489 is at most 0.5: the same choice at every start. The host lists the
// topmost art first, so the draws go from r9 down to r0.
TEST_F(SeekswapFind, RandomSelectFollowsTheSeededTwister) {
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"300\">";
  for (int i = 0; i < 10; ++i)
    svg += rect(("r" + std::to_string(i)).c_str(), 5 + 35 * i, "#ff0000");
  svg += "</svg>\n";
  std::mt19937 twister(5489);
  std::vector<bool> want;
  size_t kept = 0;
  for (int i = 0; i < 10; ++i) {
    const double u = static_cast<double>(twister()) / 4294967296.0;
    want.push_back(u <= 0.5);
    kept += u <= 0.5 ? 1 : 0;
  }
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    start(svg);
    ASSERT_TRUE(play(redFillSearch())) << failures;
    EXPECT_EQ(click(901, "alt"),
              std::to_string(kept) + " object" + (kept >= 2 ? "s" : "") + " (of 10) selected");
    const auto art = saved();
    for (int i = 0; i < 10; ++i)
      EXPECT_EQ(art.at("r" + std::to_string(i)).selected, want[static_cast<size_t>(9 - i)]) << i;
  }
}

// A Select with a search of a kind alone is recorded; its fraction shows in the step only
// when it was made in random mode (Alt).
TEST_F(SeekswapFind, RecordedSelectShowsItsFractionOnlyInRandomMode) {
  start(fixture());
  ASSERT_TRUE(play(work(2, "entry 3") + "actions clear\nactions record\n")) << failures;
  click(901);
  click(901, "alt");
  ASSERT_TRUE(play("actions stop\nexpect-actions 2\n")) << failures;
  const auto rec = qxhost::actions::recorded();
  ASSERT_EQ(rec.size(), 2u);
  for (const auto& r : rec) EXPECT_EQ(r.event, "brivel_seekswap_select");
  EXPECT_EQ(rec[0].hiddenKeys, std::vector<uint32_t>{hostActionCode("rndf")});
  EXPECT_TRUE(rec[1].hiddenKeys.empty());
  EXPECT_EQ(qxtest::logCount(*hostBox, "UNIM"), 0) << qxtest::logText(*hostBox);
}

// The located square is marked in red at half opacity by a box 4 pixels wider on every
// side than the square at UI scales 1, 2 and 3, and 6 pixels at 1.5; the view's picture
// shows it: red over white beside the square, red over blue on it.
TEST_F(SeekswapFind, LocatedArtIsMarked) {
  const std::string svg =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"300\">" +
      rect("square", 100, "#0000ff") + "</svg>\n";
  struct Case {
    double uiScale;
    int margin;
  };
  for (const Case& c : {Case{1, 4}, Case{1.5, 6}, Case{2, 4}, Case{3, 4}}) {
    SCOPED_TRACE(c.uiScale);
    uiScale = c.uiScale;
    start(svg, {}, 3);
    ASSERT_TRUE(play(work(2, "entry 3"))) << failures;
    EXPECT_EQ(click(900), "Object 1 of 1 located");
    const Marks marks = marksThroughCentre();
    EXPECT_EQ(marks.overWhite, c.margin);
    EXPECT_GT(marks.overBlue, 10);
  }
}

// Any later change of the document drops the marks, though the selection stays as it was:
// here another object locked or painted.
TEST_F(SeekswapFind, AChangeOfTheDocumentDropsTheMarks) {
  // The topmost square is located first.
  const std::string svg =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"300\">" +
      rect("other", 300, "#00ff00") + rect("square", 100, "#0000ff") + "</svg>\n";
  for (const char* change :
       {"set other locked on", "swatch qxred rgb 1 0 0\npaint other with qxred"}) {
    SCOPED_TRACE(change);
    start(svg, {}, 3);
    ASSERT_TRUE(play(work(2, "entry 3"))) << failures;
    EXPECT_EQ(click(900), "Object 1 of 2 located");
    ASSERT_EQ(marksThroughCentre().overWhite, 4);
    ASSERT_TRUE(play(std::string(change) + "\n")) << failures;
    const Marks marks = marksThroughCentre();
    EXPECT_EQ(marks.overWhite, 0);
    EXPECT_EQ(marks.overBlue, 0);
  }
}

// Guides shown, hidden, locked or unlocked: matches of kind Any (which may be guides) no
// longer hold, so Locate searches again and starts at the first; matches of kind Path
// stay, and Locate goes on to the next.
TEST_F(SeekswapFind, ChangedGuidesForgetMatchesThatMayBeGuides) {
  const std::string svg =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"300\">" +
      rect("other", 300, "#00ff00") + rect("square", 100, "#0000ff") + "</svg>\n";
  struct Case {
    const char* name;
    const char* kindEntry;
    const char* notifier;
    bool searchedAgain;
  };
  const Case cases[] = {
      {"Any, shown or hidden", "entry 1", "AI Command Notifier: After Show/Hide Guides", true},
      {"Any, locked or unlocked", "entry 1", "AI Command Notifier: After Lock/Unlock Guides", true},
      {"Path, shown or hidden", "entry 3", "AI Command Notifier: After Show/Hide Guides", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    start(svg);
    ASSERT_TRUE(play(work(2, c.kindEntry))) << failures;
    const std::string first = click(900);
    ASSERT_EQ(first.rfind("Object 1 of ", 0), 0u) << first;
    ASSERT_TRUE(play(std::string("broadcast ") + c.notifier + "\n")) << failures;
    const std::string second = click(900);
    if (c.searchedAgain) EXPECT_EQ(second, first);
    else EXPECT_EQ(second.rfind("Object 2 of ", 0), 0u) << second;
  }
}

// In a view turned by a quarter turn a wide bar shows upright, and its mark covers it as
// shown: red over blue along the bar's upright middle, none beside it where the bar would
// lie unturned.
TEST_F(SeekswapFind, LocatedArtIsMarkedInATurnedView) {
  start(
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"300\">"
      "<rect id=\"bar\" x=\"100\" y=\"130\" width=\"200\" height=\"40\" "
      "fill=\"#0000ff\"/></svg>\n",
      {}, 3);
  ASSERT_TRUE(play(work(2, "entry 3"))) << failures;
  EXPECT_EQ(click(900), "Object 1 of 1 located");
  qxhost::views::View* view = qxhost::views::frontView();
  ASSERT_NE(view, nullptr);
  view->rotation = 90;
  qxhost::views::mappingChanged(*view);
  const fs::path picture = folder / "turned.png";
  ASSERT_TRUE(play("save-view " + picture.string() + "\n")) << failures;
  std::vector<unsigned char> px;
  unsigned w = 0, h = 0;
  ASSERT_EQ(lodepng::decode(px, w, h, picture.string()), 0u);
  // The bar's centre in the view, and the kind of pixel at a view point.
  const HostRealPoint centre = qxhost::views::artworkToView(*view, {200, -150}, true);
  const auto near = [](int a, int b) { return std::abs(a - b) <= 2; };
  const auto kind = [&](double x, double y) {
    const unsigned char* q = &px[(static_cast<size_t>(y) * w + static_cast<size_t>(x)) * 4];
    if (near(q[0], 128) && near(q[1], 0) && near(q[2], 128)) return 'M';  // marked blue
    if (near(q[0], 0) && near(q[1], 0) && near(q[2], 255)) return 'B';  // unmarked blue
    if (near(q[0], 255) && near(q[1], 128) && near(q[2], 128)) return 'm';  // marked white
    return 'w';
  };
  const double zoom = view->zoom;
  // Along the upright bar (80 of its 100 half-length up and down): marked blue.
  for (double dy : {-80.0, -40.0, 0.0, 40.0, 80.0})
    EXPECT_EQ(kind(centre.h, centre.v + dy * zoom), 'M') << dy;
  // Where the bar would lie unturned, beyond its turned width and the mark's margin: white.
  for (double dx : {-80.0, -40.0, 40.0, 80.0})
    EXPECT_EQ(kind(centre.h + dx * zoom, centre.v), 'w') << dx;
}

// A row's eyedropper follows the selection: disabled with nothing selected, enabled with
// a stroked path selected; Shift-clicking the Stroke row's eyedropper takes the stroke's
// paint and adds its Color row with the stroke's green, so that Select then finds the two
// green-stroked paths.
TEST_F(SeekswapFind, EyedroppersPickUpTheSelection) {
  const auto strokedRect = [](const char* id, int x, const char* colour) {
    return std::string("<rect id=\"") + id + "\" x=\"" + std::to_string(x) +
           "\" y=\"20\" width=\"30\" height=\"30\" fill=\"none\" stroke=\"" + colour +
           "\" stroke-width=\"2\"/>";
  };
  start("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"300\">" +
        strokedRect("green1", 10, "#00ff00") + strokedRect("green2", 60, "#00ff00") +
        strokedRect("blue", 110, "#0000ff") + rect("plain", 160, "#ff0000") + "</svg>\n");
  ASSERT_TRUE(play(work(2, "entry 3") + work(20, "entry 10"))) << failures;
  EXPECT_FALSE(play(work(30, "click"))) << "nothing is selected";
  ASSERT_TRUE(
      play("select green1\nset green1 fully-selected on\n"
           "broadcast AI Art Selection Changed Notifier\n"))
      << failures;
  ASSERT_TRUE(play(work(30, "click shift"))) << failures;
  EXPECT_EQ(click(901), "2 objects selected");
  const auto art = saved();
  EXPECT_TRUE(art.at("green1").selected && art.at("green2").selected);
  EXPECT_FALSE(art.at("blue").selected || art.at("plain").selected);
}

// The Geometry row's eyedropper says what it took in the status line.
TEST_F(SeekswapFind, TheGeometryEyedropperSaysItPickedUp) {
  start(fixture());
  ASSERT_TRUE(play(work(2, "entry 3") + work(20, "entry 9"))) << failures;
  ASSERT_TRUE(
      play("select red1\nset red1 fully-selected on\n"
           "broadcast AI Art Selection Changed Notifier\n"))
      << failures;
  EXPECT_EQ(click(30), "Geometry art picked up");
  EXPECT_EQ(click(901), "7 objects selected");  // the seven squares of one size
}

// A new search enters the history once: the same search again adds nothing (the previous
// arrow stays off), another one is appended (the arrow turns on).
TEST_F(SeekswapFind, EachDistinctSearchEntersTheHistoryOnce) {
  start(fixture());
  ASSERT_TRUE(play(redFillSearch())) << failures;
  EXPECT_EQ(click(901), "5 objects selected");
  EXPECT_EQ(click(901), "5 objects selected");
  EXPECT_FALSE(play(work(5, "click"))) << "one entry: nothing before it";
  ASSERT_TRUE(play(work(2, "entry 1"))) << failures;
  EXPECT_EQ(click(901), "8 objects selected");
  EXPECT_TRUE(play(work(5, "click"))) << failures;
}

// The Selection scope with the warning turned off and nothing selected finds nothing.
TEST_F(SeekswapFind, SelectionScopeWithNothingSelected) {
  selectionWarningOff = true;
  start(fixture());
  ASSERT_TRUE(play(work(2, "entry 3") + work(4, "entry 4"))) << failures;
  EXPECT_EQ(click(901), "No objects found");
}

// The warning over an empty selection, answered "Search Within the Document", searches the
// document and shows that scope in the panel, from the find and the replace buttons alike:
// one step down the scope popup then reaches "Current Artboard", which leaves out the
// square beyond the artboard.
TEST_F(SeekswapFind, TheSelectionWarningTurnsThePanelToTheDocument) {
  const std::string svg =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" "
      "height=\"300\">" +
      rect("red1", 10, "#ff0000") + rect("far", 1000, "#ff0000") + rect("blue", 90, "#0000ff") +
      "</svg>\n";
  for (int item : {901, 925}) {
    SCOPED_TRACE(item);
    start(svg);
    // The blue square is the replacement, so that Find Next is enabled.
    ASSERT_TRUE(play("select blue\nset blue targeted on\n" + work(909, "click") + "deselect\n" +
                     redFillSearch() + work(4, "entry 4")))
        << failures;
    ASSERT_TRUE(play("dialog-answer Seekswap Art | 2 | click\n" + work(item, "click"))) << failures;
    ASSERT_TRUE(play(work(4, "key down"))) << failures;
    EXPECT_EQ(click(901), "1 object selected");
  }
}

}  // namespace
