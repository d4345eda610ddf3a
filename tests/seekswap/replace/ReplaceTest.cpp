// Replace in the headless host beside the core module, worked through the panel: a symbol
// or art picked as replacement, Find Next, Replace and Replace All, the drawing read back
// through the host's suites and from the saved file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "HostLog.h"
#include "OwnAppData.h"
#include "host/ArtSuites.h"
#include "host/DictionarySuites.h"
#include "host/HostAppSuites.h"
#include "host/HostSuites.h"
#include "host/PlumbingSuites.h"
#include "host/PaintSuites.h"
#include "host/StyleSuites.h"
#include "qxhost/Actions.h"
#include "qxhost/Document.h"
#include "qxhost/DocumentCommands.h"
#include "qxhost/Host.h"
#include "qxhost/Scenario.h"
#include "qxhost/UI.h"

namespace {

namespace fs = std::filesystem;
constexpr double kPi = 3.141592653589793;

class SeekswapReplace : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() /
             ("seekswap_replace_" + std::to_string(getpid()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override {
    if (hostBox) hostBox->shutdownAll();
    hostBox.reset();
    qxhost::doc::Model::current().clear();
    fs::remove_all(folder);
  }
  template <typename T>
  const T* suite() {
    const void* p = nullptr;
    hostBox->basicSuite()->AcquireSuite(T::kName, T::kVersion, &p);
    return static_cast<const T*>(p);
  }
  // A host on `file` with the panel shown and the replace preferences given.
  void start(const fs::path& file, const std::vector<std::pair<const char*, int>>& prefs) {
    // The searches of an earlier host are not read back.
    fs::remove_all(appData.path());
    hostBox = std::make_unique<qxhost::Host>();
    const void* p = nullptr;
    hostBox->basicSuite()->AcquireSuite(kHostPreferenceSuite, kHostPreferenceSuiteVersion, &p);
    const auto* preferences = static_cast<const HostPreferenceSuite*>(p);
    preferences->PutBooleanPreference("Seekswap", "PanelShowReplace", true);
    // Switches go in as booleans, choices as numbers.
    for (const auto& [key, value] : prefs)
      if (std::string(key).rfind("Retain", 0) == 0 || std::string(key) == "PickFromGroup")
        preferences->PutBooleanPreference("Seekswap", key, value != 0);
      else preferences->PutIntegerPreference("Seekswap", key, value);
    ASSERT_NE(hostBox->load(QXHUB_MODULE), nullptr);
    ASSERT_NE(hostBox->load(SEEKSWAP_MODULE), nullptr);
    ASSERT_EQ(hostBox->startAll(), 0);
    ASSERT_TRUE(play("open " + file.string() + "\nmenu Seekswap Art Panel Menu Item\n"))
        << failures;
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
  // The search "Path whose fill is this colour".
  static std::string fillSearch(const std::string& rgb) {
    return work(2, "entry 3") + work(20, "entry 11") + work(23, "entry 2") + "swatch qxfill rgb " +
           rgb + "\npicker qxfill\n" + work(150, "click");
  }
  bool status(const std::string& text) {
    return play("expect-panel-text Seekswap Art | 997 | " + text + "\n");
  }
  std::string savedText(const std::string& name) {
    const fs::path out = folder / name;
    EXPECT_TRUE(play("save " + out.string() + "\n")) << failures;
    std::ifstream in(out);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::vector<HostArtHandle> artOfType(int16_t type) {
    const auto* matching = suite<HostMatchingArtSuite>();
    HostArtHandle* found = nullptr;
    int32_t n = 0;
    const HostMatchingArtSpec spec{type, 0, 0};
    std::vector<HostArtHandle> out;
    if (matching->GetMatchingArt(&spec, 1, &found, &n) == 0 && found != nullptr) {
      out.assign(found, found + n);
      suite<HostBlockSuite>()->DisposeBlock(found);
    }
    return out;
  }
  void writeRotation(HostArtHandle art, double radians) {
    HostDictionaryRef d = nullptr;
    ASSERT_EQ(suite<HostArtSuite>()->GetDictionary(art, &d), 0);
    char text[64];
    std::snprintf(text, sizeof text, "%.15f", radians);
    const void* sp = nullptr;
    hostBox->basicSuite()->AcquireSuite(kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion,
                                        &sp);
    const auto* strings = static_cast<const HostUnicodeStringSuite*>(sp);
    HostUnicodeString s = nullptr;
    ASSERT_EQ(strings->NewFromPlatform(text, -1, &s), 0);
    const auto* dict = suite<HostDictionarySuite>();
    ASSERT_EQ(dict->SetUnicodeStringEntry(d, dict->Key("BBAccumRotation"), s), 0);
    strings->Dispose(s);
    suite<HostCountedObjectSuite>()->Release(d);
  }
  // The art of that name (the drawing's ids), or null.
  HostArtHandle byName(const std::string& name) {
    qxhost::doc::Model& m = qxhost::doc::Model::current();
    qxhost::doc::ArtRef found;
    m.forEachArt(m.currentDocument(), [&](qxhost::doc::ArtRef a, int) {
      std::string n;
      bool isDefault = false;
      if (!found && m.artName(a, n, &isDefault) == 0 && !isDefault && n == name) found = a;
    });
    return found ? reinterpret_cast<HostArtHandle>(static_cast<uintptr_t>(found.bits())) : nullptr;
  }

  qxtest::OwnAppData appData;
  std::unique_ptr<qxhost::Host> hostBox;
  fs::path folder;
  std::string failures;
};

const fs::path kDrawing = fs::path(SEEKSWAP_SOURCE_DIR) / "scenarios/seekswap/seekswap.svg";
const std::string kStarSearch =
    "panel-item Seekswap Art | 21 | entry 8\n"
    "panel-item Seekswap Art | 93 | entry 6\n"
    "panel-item Seekswap Art | 102 | text 5\n"
    "panel-item Seekswap Art | 104 | text 5\n"
    "panel-item Seekswap Art | 96 | text 100\n";

// The points of a star of the drawing (straight segments, so the extent of its corners is
// the extent of the path) turned by -r: the larger side is what a copy scales to.
double largerSideTurnedBack(const std::vector<std::pair<double, double>>& corners, double r) {
  double lo[2] = {1e9, 1e9}, hi[2] = {-1e9, -1e9};
  for (const auto& [x, y] : corners) {
    const double u = x * std::cos(-r) - y * std::sin(-r), v = x * std::sin(-r) + y * std::cos(-r);
    lo[0] = std::min(lo[0], u), hi[0] = std::max(hi[0], u);
    lo[1] = std::min(lo[1], v), hi[1] = std::max(hi[1], v);
  }
  return std::max(hi[0] - lo[0], hi[1] - lo[1]);
}

// Replace All of the three stars with the symbol Leaf (20 points high), scaled and turned
// to match: each instance as large as its star's larger side measured in the star's own
// rotation and turned by it; the stars gone; after saving, closing and reopening the
// replacement is still the document's.
TEST_F(SeekswapReplace, ReplaceAllWithASymbolScaledAndTurnedToMatch) {
  start(kDrawing, {{"RetainSize", 1}, {"RetainRotation", 1}});
  const double turn = kPi / 6;
  writeRotation(byName("star2"), turn);
  ASSERT_TRUE(play(fillSearch("0.9098039215686274 0.7254901960784313 0.13725490196078433") +
                   kStarSearch + work(910, "choose 1")))
      << failures;
  const size_t leavesBefore = artOfType(hostart::kSymbol).size();
  ASSERT_TRUE(play(work(927, "click"))) << failures;
  EXPECT_TRUE(status("3 objects replaced")) << failures;

  const std::vector<std::pair<double, double>> star1 = {{60, -20}, {70, -45}, {97, -45}, {75, -61},
                                                        {83, -87}, {60, -71}, {37, -87}, {45, -61},
                                                        {23, -45}, {50, -45}};
  std::vector<double> expectedScales = {largerSideTurnedBack(star1, 0) / 20,
                                        largerSideTurnedBack(star1, turn) / 20,
                                        largerSideTurnedBack(star1, 0) / 20};
  std::vector<double> scales, angles;
  const auto* symbols = suite<HostSymbolSuite>();
  for (HostArtHandle a : artOfType(hostart::kSymbol)) {
    HostRealMatrix m{};
    ASSERT_EQ(symbols->GetInstanceMatrix(a, &m), 0);
    if (m.a == 1 && m.b == 0 && m.d == 1) continue;  // the drawing's own leaves
    scales.push_back(std::hypot(m.a, m.b));
    angles.push_back(std::atan2(m.b, m.a));
  }
  ASSERT_EQ(artOfType(hostart::kSymbol).size(), leavesBefore + 3);
  ASSERT_EQ(scales.size(), 3u);
  std::sort(scales.begin(), scales.end());
  std::sort(expectedScales.begin(), expectedScales.end());
  for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(scales[i], expectedScales[i], 1e-9) << i;
  std::sort(angles.begin(), angles.end());
  EXPECT_NEAR(angles[0], 0, 1e-12);
  EXPECT_NEAR(angles[1], 0, 1e-12);
  EXPECT_NEAR(angles[2], turn, 1e-12);

  const std::string saved = savedText("replaced.svg");
  for (const char* gone : {"ref=\"star1\"", "ref=\"star2\"", "ref=\"farstar\""})
    EXPECT_EQ(saved.find(gone), std::string::npos) << gone;
  EXPECT_NE(saved.find("ref=\"lockedstar\""), std::string::npos);
  EXPECT_NE(saved.find("QXSQ_ReplaceWithSymbolName"), std::string::npos);
  // Closed and reopened: Find Next works at once, so the replacement was read back.
  ASSERT_TRUE(play("close\nopen " + (folder / "replaced.svg").string() + "\n")) << failures;
  ASSERT_TRUE(play(work(925, "click"))) << failures;
  EXPECT_EQ(qxtest::logCount(*hostBox, "UNIM"), 0) << qxtest::logText(*hostBox);
}

// Art picked up from the selection replaces one match after Find Next: the sun becomes a
// copy of the moon (40 points across) at the sun's centre; Shift keeps the match.
TEST_F(SeekswapReplace, FindNextAndReplaceOnceWithArtPickedUp) {
  start(kDrawing, {});
  ASSERT_TRUE(
      play("select moon\nset moon targeted on\nset moon fully-selected on\n" + work(909, "click")))
      << failures;
  EXPECT_TRUE(status("Replacement art picked up")) << failures;
  ASSERT_TRUE(play("deselect\n" +
                   fillSearch("0.9490196078431372 0.5490196078431373 "
                              "0.1568627450980392") +
                   work(925, "click") + work(926, "click")))
      << failures;
  EXPECT_TRUE(status("1 object replaced")) << failures;
  EXPECT_EQ(byName("sun"), nullptr);
  // The copy: a closed path of the moon's size centred where the sun was.
  const auto* art = suite<HostArtSuite>();
  int copies = 0;
  for (HostArtHandle a : artOfType(hostart::kPath)) {
    HostRealRect b{};
    art->GetArtBounds(a, &b);
    if (std::fabs((b.left + b.right) / 2 - 260) < 1e-6 &&
        std::fabs((b.top + b.bottom) / 2 + 50) < 1e-6) {
      EXPECT_NEAR(b.right - b.left, 40, 1e-6);
      ++copies;
    }
  }
  EXPECT_EQ(copies, 1);
  EXPECT_NE(byName("moon"), nullptr);
  EXPECT_EQ(qxtest::logCount(*hostBox, "UNIM"), 0) << qxtest::logText(*hostBox);
}

// "All Anchor Points" on an open path of three anchors: three upright copies, one centred
// on each anchor; Shift keeps the path.
TEST_F(SeekswapReplace, AllAnchorPointsOfAnOpenPath) {
  const fs::path file = folder / "line.svg";
  std::ofstream(file) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"300\" height=\"200\">"
                         "<path id=\"line\" d=\"M20 100 L120 40 L220 100\" fill=\"#ff0000\"/>"
                         "<rect id=\"dot\" x=\"250\" y=\"150\" width=\"10\" height=\"10\" "
                         "fill=\"#0000ff\"/></svg>\n";
  start(file, {{"ReplacePositioning", 3}});
  ASSERT_TRUE(play("select dot\nset dot targeted on\n" + work(909, "click") + "deselect\n" +
                   fillSearch("1 0 0") + work(927, "click shift")))
      << failures;
  EXPECT_TRUE(status("1 object replaced")) << failures;
  EXPECT_NE(byName("line"), nullptr);
  const auto* art = suite<HostArtSuite>();
  std::vector<std::pair<double, double>> centres;
  for (HostArtHandle a : artOfType(hostart::kPath)) {
    HostRealRect b{};
    art->GetArtBounds(a, &b);
    if (std::fabs(b.right - b.left - 10) < 1e-9 && std::fabs(b.top - b.bottom - 10) < 1e-9)
      centres.push_back({(b.left + b.right) / 2, (b.top + b.bottom) / 2});
  }
  std::sort(centres.begin(), centres.end());
  const std::vector<std::pair<double, double>> anchors = {
      {20, -100}, {120, -40}, {220, -100}, {255, -155}};
  ASSERT_EQ(centres.size(), anchors.size());
  for (size_t i = 0; i < anchors.size(); ++i) {
    EXPECT_NEAR(centres[i].first, anchors[i].first, 1e-9) << i;
    EXPECT_NEAR(centres[i].second, anchors[i].second, 1e-9) << i;
  }
}


std::string square(const char* id, double x, double y, double side, const char* fill) {
  return std::string("<rect id=\"") + id + "\" x=\"" + std::to_string(x) + "\" y=\"" +
         std::to_string(y) + "\" width=\"" + std::to_string(side) + "\" height=\"" +
         std::to_string(side) + "\" fill=\"" + fill + "\"/>";
}

// Five red squares 30 wide and a group of three blue squares 10, 14 and 18 wide.
std::string membersDrawing() {
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"300\">";
  for (int i = 0; i < 5; ++i)
    svg += square(("r" + std::to_string(i)).c_str(), 10 + 60 * i, 20, 30, "#ff0000");
  svg += "<g id=\"members\">" + square("m10", 20, 200, 10, "#0000ff") +
         square("m14", 60, 200, 14, "#0000ff") + square("m18", 100, 200, 18, "#0000ff") +
         "</g></svg>\n";
  return svg;
}

// A replacement group of a square and a one-point path named "align" at the square's top
// left corner: each copy of the square has that corner on a match's centre; neither the
// group nor the marker is placed.
TEST_F(SeekswapReplace, AnAlignMarkerPutsItsPointOnTheTarget) {
  const fs::path file = folder / "align.svg";
  std::ofstream(file) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"300\">" +
                             square("a", 10, 20, 30, "#ff0000") +
                             square("b", 110, 20, 30, "#ff0000") + "<g id=\"marked\">" +
                             square("blue", 200, 200, 10, "#0000ff") + "</g></svg>\n";
  start(file, {});
  const auto* art = suite<HostArtSuite>();
  const auto* path = suite<HostPathSuite>();
  HostArtHandle marker = nullptr;
  ASSERT_EQ(art->NewArt(hostart::kPath, hostart::kPlaceInsideOnTop, byName("marked"), &marker), 0);
  const HostPathSegment corner{{200, -200}, {200, -200}, {200, -200}, 1};
  ASSERT_EQ(path->SetPathSegmentCount(marker, 1), 0);
  ASSERT_EQ(path->SetPathSegments(marker, 0, 1, &corner), 0);
  const void* sp = nullptr;
  hostBox->basicSuite()->AcquireSuite(kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion, &sp);
  const auto* strings = static_cast<const HostUnicodeStringSuite*>(sp);
  HostUnicodeString align = nullptr;
  ASSERT_EQ(strings->NewFromPlatform("align", -1, &align), 0);
  ASSERT_EQ(art->SetArtName(marker, align), 0);
  strings->Dispose(align);
  ASSERT_TRUE(play("select marked\nset marked targeted on\n" + work(909, "click") + "deselect\n" +
                   fillSearch("1 0 0") + work(927, "click")))
      << failures;
  EXPECT_TRUE(status("2 objects replaced")) << failures;
  std::vector<std::pair<double, double>> corners;
  int points = 0;
  for (HostArtHandle a : artOfType(hostart::kPath)) {
    int16_t n = 0;
    path->GetPathSegmentCount(a, &n);
    if (n == 1) ++points;
    HostRealRect b{};
    art->GetArtBounds(a, &b);
    if (b.right - b.left == 10) corners.push_back({b.left, b.top});
  }
  std::sort(corners.begin(), corners.end());
  const std::vector<std::pair<double, double>> want = {{25, -35}, {125, -35}, {200, -200}};
  EXPECT_EQ(corners, want);
  EXPECT_EQ(points, 1);  // the picked group's own marker
  EXPECT_EQ(artOfType(hostart::kGroup).size(), 1u);  // the picked group alone
}

// Deleting the replacement symbol from the document clears the entries and disables Find
// Next, Replace and Replace All.
TEST_F(SeekswapReplace, ADeletedSymbolClearsTheReplacement) {
  start(kDrawing, {});
  ASSERT_TRUE(play(work(910, "choose 1") + work(925, "click"))) << failures;
  const auto* art = suite<HostArtSuite>();
  for (HostArtHandle a : artOfType(hostart::kSymbol)) ASSERT_EQ(art->DisposeArt(a), 0);
  const auto* symbols = suite<HostSymbolSuite>();
  HostPatternHandle leaf = nullptr;
  ASSERT_EQ(symbols->GetNthSymbol(0, &leaf), 0);
  ASSERT_EQ(symbols->DeleteSymbol(leaf), 0);
  ASSERT_TRUE(play("idle\n")) << failures;
  for (int id : {925, 926, 927}) EXPECT_FALSE(play(work(id, "click"))) << id;
  EXPECT_NE(failures.find("is disabled"), std::string::npos) << failures;
  const std::string saved = savedText("cleared.svg");
  EXPECT_EQ(saved.find("QXSQ_"), std::string::npos);
}

// A replacement entry of the wrong type, found when the document becomes the active one
// again, is cleared with a note on the error stream, and the buttons go off.
TEST_F(SeekswapReplace, AnUnreadableEntryIsClearedAndTold) {
  start(kDrawing, {});
  HostDictionaryRef d = nullptr;
  ASSERT_EQ(suite<HostDocumentSuite>()->GetDictionary(&d), 0);
  const auto* dict = suite<HostDictionarySuite>();
  ASSERT_EQ(dict->SetIntegerEntry(d, dict->Key("QXSQ_ReplacementArt"), 7), 0);
  suite<HostCountedObjectSuite>()->Release(d);
  const fs::path other = folder / "other.svg";
  std::ofstream(other) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" "
                          "height=\"100\">" +
                              square("dot", 20, 20, 10, "#3a7bd5") + "</svg>\n";
  testing::internal::CaptureStderr();
  const bool played = play("open " + other.string() + "\nclose\nidle\n");
  const std::string told = testing::internal::GetCapturedStderr();
  ASSERT_TRUE(played) << failures;
  EXPECT_NE(told.find("replacement art could not be read"), std::string::npos) << told;
  for (int id : {925, 926, 927}) EXPECT_FALSE(play(work(id, "click"))) << id;
  EXPECT_EQ(savedText("cleared.svg").find("QXSQ_"), std::string::npos);
}

// The search's fill colour follows the document's colour model there and back: the red
// squares are found after each change.
TEST_F(SeekswapReplace, TheSearchColourFollowsTheColourModel) {
  const fs::path file = folder / "model.svg";
  std::ofstream(file) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"300\">" +
                             square("a", 10, 20, 30, "#ff0000") +
                             square("b", 110, 20, 30, "#ff0000") +
                             square("c", 210, 20, 30, "#0000ff") + "</svg>\n";
  start(file, {});
  ASSERT_TRUE(play(fillSearch("1 0 0"))) << failures;
  for (const char* model : {"cmyk", "rgb"}) {
    SCOPED_TRACE(model);
    ASSERT_TRUE(play(std::string("color-model ") + model + "\n" + work(901, "click"))) << failures;
    EXPECT_TRUE(status("2 objects selected")) << failures;
  }
}

// "Retain All But Geometry (Paths)": each copy of the blue square takes the appearance of
// the path it replaces (its red fill and its opacity); "Retain Transparency" alone takes
// the opacity and keeps the copy's own blue.
TEST_F(SeekswapReplace, RetainedAttributesComeFromTheMatch) {
  for (const char* option : {"RetainAllButGeometry", "RetainTransparency"}) {
    SCOPED_TRACE(option);
    const fs::path file = folder / "retain.svg";
    std::ofstream(file) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"300\">"
                           "<rect id=\"a\" x=\"10\" y=\"20\" width=\"30\" height=\"30\" "
                           "fill=\"#ff0000\" opacity=\"0.5\"/>" +
                               square("blue", 200, 200, 10, "#0000ff") + "</svg>\n";
    start(file, {{option, 1}});
    ASSERT_TRUE(play("select blue\nset blue targeted on\n" + work(909, "click") + "deselect\n" +
                     fillSearch("1 0 0") + work(927, "click")))
        << failures;
    EXPECT_TRUE(status("1 object replaced")) << failures;
    const auto* art = suite<HostArtSuite>();
    const auto* styles = suite<HostPathStyleSuite>();
    const auto* blend = suite<HostBlendStyleSuite>();
    int copies = 0;
    for (HostArtHandle a : artOfType(hostart::kPath)) {
      HostRealRect b{};
      art->GetArtBounds(a, &b);
      if (std::fabs((b.left + b.right) / 2 - 25) > 1e-9) continue;
      ++copies;
      EXPECT_NEAR(b.right - b.left, 10, 1e-9);  // the copy's own geometry
      HostPathStyle style{};
      HostBool advanced = 0;
      ASSERT_EQ(styles->GetPathStyle(a, &style, &advanced), 0);
      const bool all = std::string(option) == "RetainAllButGeometry";
      EXPECT_EQ(style.fill.color.c.three.red, all ? 1 : 0);
      EXPECT_EQ(style.fill.color.c.three.blue, all ? 0 : 1);
      EXPECT_NEAR(blend->GetOpacity(a), 0.5, 1e-9);
    }
    EXPECT_EQ(copies, 1);
    hostBox->shutdownAll();
    hostBox.reset();
    qxhost::doc::Model::current().clear();
  }
}

// Shift keeps the matching art and leaves it deselected; Shift-Alt keeps it and its
// selection as it was. The copies of selected art are selected.
TEST_F(SeekswapReplace, ShiftAndShiftAltKeepTheMatches) {
  for (const char* keys : {"shift", "shift alt"}) {
    SCOPED_TRACE(keys);
    const fs::path file = folder / "keep.svg";
    std::ofstream(file)
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"300\">" +
               square("a", 10, 20, 30, "#ff0000") + square("b", 110, 20, 30, "#ff0000") +
               square("blue", 200, 200, 10, "#0000ff") + "</svg>\n";
    start(file, {});
    ASSERT_TRUE(play("select blue\nset blue targeted on\n" + work(909, "click") + "select a\n" +
                     fillSearch("1 0 0") + work(927, std::string("click ") + keys)))
        << failures;
    EXPECT_TRUE(status("2 objects replaced")) << failures;
    const auto* art = suite<HostArtSuite>();
    const auto selected = [art](HostArtHandle a) {
      int32_t attrs = 0;
      art->GetArtUserAttr(a, hostart::kSelected, &attrs);
      return (attrs & hostart::kSelected) != 0;
    };
    ASSERT_NE(byName("a"), nullptr);
    ASSERT_NE(byName("b"), nullptr);
    EXPECT_EQ(selected(byName("a")), std::string(keys) == "shift alt");
    EXPECT_FALSE(selected(byName("b")));
    int selectedCopies = 0, copies = 0;
    for (HostArtHandle a : artOfType(hostart::kPath)) {
      HostRealRect b{};
      art->GetArtBounds(a, &b);
      if (b.right - b.left != 10 || b.left == 200) continue;
      ++copies;
      if (selected(a)) ++selectedCopies;
    }
    EXPECT_EQ(copies, 2);
    EXPECT_EQ(selectedCopies, 1);  // the copy on "a"
    hostBox->shutdownAll();
    hostBox.reset();
    qxhost::doc::Model::current().clear();
  }
}

// Ruler guides replaced by a ruler guide with Shift (the guides kept): every copy lands on
// a guide already there, so no two guides end up within 1e-4 of each other.
TEST_F(SeekswapReplace, RulerGuidesAreNotDoubled) {
  const fs::path file = folder / "guides.svg";
  std::ofstream(file) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"300\">" +
                             square("a", 10, 20, 30, "#ff0000") + "</svg>\n";
  start(file, {});
  const auto* art = suite<HostArtSuite>();
  const auto* path = suite<HostPathSuite>();
  const auto* hardSoft = suite<HostHardSoftSuite>();
  const void* sp = nullptr;
  hostBox->basicSuite()->AcquireSuite(kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion, &sp);
  const auto* strings = static_cast<const HostUnicodeStringSuite*>(sp);
  for (int i = 0; i < 3; ++i) {
    HostRealPoint from{}, to{};
    const HostRealPoint hardFrom{0, 0}, hardTo{16383, 0};
    hardSoft->SoftenPoint(&hardFrom, &from);
    hardSoft->SoftenPoint(&hardTo, &to);
    const double y = -20.0 - 30 * i;
    const HostPathSegment ends[2] = {{{from.h, y}, {from.h, y}, {from.h, y}, 1},
                                     {{to.h, y}, {to.h, y}, {to.h, y}, 1}};
    HostArtHandle g = nullptr;
    ASSERT_EQ(art->NewArt(hostart::kPath, hostart::kPlaceAboveAll, nullptr, &g), 0);
    ASSERT_EQ(path->SetPathSegmentCount(g, 2), 0);
    ASSERT_EQ(path->SetPathSegments(g, 0, 2, ends), 0);
    ASSERT_EQ(path->SetPathGuide(g, 1), 0);
    HostUnicodeString name = nullptr;
    strings->NewFromPlatform(("g" + std::to_string(i)).c_str(), -1, &name);
    art->SetArtName(g, name);
    strings->Dispose(name);
  }
  ASSERT_TRUE(play("select g1\nset g1 targeted on\n" + work(909, "click") + "deselect\n" +
                   work(2, "entry 4") + work(927, "click shift")))
      << failures;
  EXPECT_TRUE(status("3 objects replaced")) << failures;
  std::vector<double> ys;
  for (HostArtHandle a : artOfType(hostart::kPath)) {
    HostBool guide = 0;
    path->GetPathGuide(a, &guide);
    HostPathSegment first{};
    if (guide && path->GetPathSegments(a, 0, 1, &first) == 0) ys.push_back(first.p.v);
  }
  std::sort(ys.begin(), ys.end());
  EXPECT_EQ(ys, (std::vector<double>{-80, -50, -20}));
}

// Kind Any replaces the art inside a group, not the group: the group keeps the copies.
TEST_F(SeekswapReplace, KindAnyReplacesInsideGroupsNotGroups) {
  const fs::path file = folder / "any.svg";
  std::ofstream(file) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"300\">"
                         "<g id=\"g\">" +
                             square("a", 10, 20, 30, "#ff0000") +
                             square("b", 110, 20, 30, "#ff0000") + "</g>" +
                             square("blue", 200, 200, 10, "#0000ff") + "</svg>\n";
  start(file, {});
  ASSERT_TRUE(play("select blue\nset blue targeted on\n" + work(909, "click") + "deselect\n" +
                   work(927, "click")))
      << failures;
  EXPECT_TRUE(status("3 objects replaced")) << failures;
  HostArtHandle g = byName("g");
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(byName("a"), nullptr);
  const auto* art = suite<HostArtSuite>();
  int inside = 0;
  HostArtHandle child = nullptr;
  for (art->GetArtFirstChild(g, &child); child != nullptr; art->GetArtSibling(child, &child)) {
    HostRealRect b{};
    art->GetArtBounds(child, &b);
    EXPECT_EQ(b.right - b.left, 10);
    ++inside;
  }
  EXPECT_EQ(inside, 2);
}

// Find Next arms Replace; each Replace replaces the located match and locates the next, the
// selection changes it makes leaving the list alone; Replace All then takes the rest of the
// list without searching again.
TEST_F(SeekswapReplace, ReplaceWalksTheLocatedList) {
  const fs::path file = folder / "walk.svg";
  std::ofstream(file) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"300\">" +
                             square("a", 10, 20, 30, "#ff0000") +
                             square("b", 110, 20, 30, "#ff0000") +
                             square("c", 210, 20, 30, "#ff0000") +
                             square("blue", 200, 200, 10, "#0000ff") + "</svg>\n";
  start(file, {});
  ASSERT_TRUE(play("select blue\nset blue targeted on\n" + work(909, "click") + "deselect\n" +
                   fillSearch("1 0 0") + work(925, "click") + work(926, "click")))
      << failures;
  EXPECT_TRUE(status("1 object replaced")) << failures;
  ASSERT_TRUE(play(work(926, "click"))) << failures;  // still armed: the list was kept
  EXPECT_TRUE(status("1 object replaced")) << failures;
  int left = 0;
  for (const char* id : {"a", "b", "c"}) left += byName(id) != nullptr ? 1 : 0;
  EXPECT_EQ(left, 1);
  ASSERT_TRUE(play(work(927, "click"))) << failures;
  EXPECT_TRUE(status("1 object replaced")) << failures;
  for (const char* id : {"a", "b", "c"}) EXPECT_EQ(byName(id), nullptr) << id;
  EXPECT_NE(byName("blue"), nullptr);
  // Replace All ends with the list forgotten: Replace is disarmed.
  EXPECT_FALSE(play(work(926, "click")));
}

// A change of the user's after Find Next (another object locked) drops the located match:
// Replace is disarmed and nothing is replaced.
TEST_F(SeekswapReplace, AChangeAfterFindNextDisarmsReplace) {
  const fs::path file = folder / "change.svg";
  std::ofstream(file) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"300\">" +
                             square("a", 10, 20, 30, "#ff0000") +
                             square("b", 110, 20, 30, "#ff0000") +
                             square("blue", 200, 200, 10, "#0000ff") + "</svg>\n";
  start(file, {});
  ASSERT_TRUE(play("select blue\nset blue targeted on\n" + work(909, "click") + "deselect\n" +
                   fillSearch("1 0 0") + work(925, "click")))
      << failures;
  ASSERT_TRUE(play("set b locked on\n")) << failures;
  EXPECT_FALSE(play(work(926, "click")));
  for (const char* id : {"a", "b"}) EXPECT_NE(byName(id), nullptr) << id;
}

// Each document has its own replacement: a second document starts without one and keeps
// the art picked in it; back in the first, its symbol is the replacement again.
TEST_F(SeekswapReplace, EachDocumentKeepsItsOwnReplacement) {
  start(kDrawing, {});
  ASSERT_TRUE(play(work(910, "choose 1"))) << failures;
  const fs::path second = folder / "second.svg";
  std::ofstream(second)
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"300\" height=\"200\">" +
             square("dot", 20, 20, 10, "#3a7bd5") + "</svg>\n";
  ASSERT_TRUE(play("open " + second.string() + "\n")) << failures;
  EXPECT_FALSE(play(work(927, "click")));  // nothing to replace with here
  ASSERT_TRUE(play("select dot\n" + work(909, "click") + "deselect\n")) << failures;
  const std::string secondSaved = savedText("second-saved.svg");
  EXPECT_NE(secondSaved.find("k=\"QXSQ_ReplacementArt\" t=\"art\""), std::string::npos);
  EXPECT_EQ(secondSaved.find("QXSQ_ReplaceWithSymbolName"), std::string::npos);
  ASSERT_TRUE(play("close\n")) << failures;
  ASSERT_TRUE(play(work(925, "click"))) << failures;  // the first document's symbol
  const std::string firstSaved = savedText("first-saved.svg");
  EXPECT_NE(firstSaved.find("QXSQ_ReplaceWithSymbolName"), std::string::npos);
  EXPECT_EQ(firstSaved.find("QXSQ_ReplacementArt"), std::string::npos);
}

class SeekswapReplaceMembers : public SeekswapReplace {
 protected:
  // The widths of the copies on the five red squares, in the order the search lists them
  // (the host's order of paths), after Replace All with the group's members in `order`.
  std::vector<double> widthsOnTheMatches(int order, std::string& report) {
    const fs::path file = folder / "members.svg";
    std::ofstream(file) << membersDrawing();
    start(file, {{"PickFromGroup", 1}, {"PickFromGroupOrder", order}});
    const auto* art = suite<HostArtSuite>();
    std::vector<std::pair<double, double>> matches;
    for (HostArtHandle a : artOfType(hostart::kPath)) {
      HostRealRect b{};
      art->GetArtBounds(a, &b);
      if (b.right - b.left == 30)
        matches.push_back({(b.left + b.right) / 2, (b.top + b.bottom) / 2});
    }
    EXPECT_TRUE(play("select members\nset members targeted on\n" + work(909, "click") +
                     "deselect\n" + fillSearch("1 0 0") + work(927, "click")))
        << failures;
    play("expect-panel-text Seekswap Art | 997 | ?");
    for (const std::string& line : hostBox->log())
      if (line.rfind("host ui: item 997 of 'Seekswap Art' reads '", 0) == 0)
        report = line.substr(line.find("reads '") + 7, line.size() - line.find("reads '") - 8);
    std::vector<double> widths;
    for (const auto& [x, y] : matches) {
      double width = 0;
      for (HostArtHandle a : artOfType(hostart::kPath)) {
        HostRealRect b{};
        art->GetArtBounds(a, &b);
        if (std::fabs((b.left + b.right) / 2 - x) < 1e-9 &&
            std::fabs((b.top + b.bottom) / 2 - y) < 1e-9)
          width = b.right - b.left;
      }
      widths.push_back(width);
    }
    return widths;
  }
  // The members' widths in the group's order.
  std::vector<double> memberWidths() {
    const auto* art = suite<HostArtSuite>();
    std::vector<double> widths;
    HostArtHandle child = nullptr;
    for (art->GetArtFirstChild(byName("members"), &child); child != nullptr;
         art->GetArtSibling(child, &child)) {
      HostRealRect b{};
      art->GetArtBounds(child, &b);
      widths.push_back(b.right - b.left);
    }
    return widths;
  }
};

// In turn the five matches take members 1, 2, 3, 1, 2; backwards 3, 2, 1, 3, 2; once
// through only three are replaced, the other two stay as they are (30 wide).
TEST_F(SeekswapReplaceMembers, GroupMembersInTurnBackwardsAndOnceThrough) {
  std::string report;
  std::vector<double> got = widthsOnTheMatches(0, report);
  std::vector<double> m = memberWidths();
  ASSERT_EQ(m.size(), 3u);
  EXPECT_EQ(got, (std::vector<double>{m[0], m[1], m[2], m[0], m[1]}));
  EXPECT_EQ(report, "5 objects replaced");
  TearDown();
  SetUp();
  got = widthsOnTheMatches(1, report);
  m = memberWidths();
  EXPECT_EQ(got, (std::vector<double>{m[2], m[1], m[0], m[2], m[1]}));
  TearDown();
  SetUp();
  got = widthsOnTheMatches(3, report);
  EXPECT_EQ(report, "3 objects replaced");
  EXPECT_EQ(std::count(got.begin(), got.end(), 30.0), 2);
  std::vector<double> placed;
  for (double w : got)
    if (w != 30) placed.push_back(w);
  std::sort(placed.begin(), placed.end());
  EXPECT_EQ(placed, (std::vector<double>{10, 14, 18}));
  EXPECT_NE(byName("members"), nullptr);  // the picked art stays where it is
}

// A copy the host refuses: a group's copy beside a square nested as deep as groups go
// ("NEST"). The match stays, is not counted, and the refusal is told once.
class SeekswapRefusedCopies : public SeekswapReplaceMembers {
 protected:
  // The members' drawing with a red square nested as deep as the host allows; that square.
  HostArtHandle startRefusing() {
    const fs::path file = folder / "refused.svg";
    std::ofstream(file) << membersDrawing();
    start(file, {});
    const auto* art = suite<HostArtSuite>();
    HostArtHandle inner = nullptr, next = nullptr;
    // At the bottom of the layer: the copy is made beside the first match, a plain one.
    HostArtHandle layer = nullptr;
    EXPECT_EQ(art->GetArtParent(byName("r0"), &layer), 0);
    EXPECT_EQ(art->NewArt(hostart::kGroup, hostart::kPlaceInsideOnBottom, layer, &inner), 0);
    // Groups inside groups until the host refuses one more; the square takes the last place.
    for (int depth = 1; depth < 10000; ++depth) {
      if (art->NewArt(hostart::kGroup, hostart::kPlaceInsideOnTop, inner, &next) != 0) break;
      inner = next;
    }
    HostArtHandle parent = nullptr, deep = nullptr;
    EXPECT_EQ(art->GetArtParent(inner, &parent), 0);
    EXPECT_EQ(art->DisposeArt(inner), 0);
    EXPECT_EQ(art->NewArt(hostart::kPath, hostart::kPlaceInsideOnTop, parent, &deep), 0);
    const auto* paths = suite<HostPathSuite>();
    std::vector<HostPathSegment> corners;
    for (HostRealPoint q : std::vector<HostRealPoint>{{300, -250}, {330, -250}, {330, -280}})
      corners.push_back({q, q, q, 1});
    EXPECT_EQ(paths->SetPathSegmentCount(deep, 3), 0);
    EXPECT_EQ(paths->SetPathSegments(deep, 0, 3, corners.data()), 0);
    EXPECT_EQ(paths->SetPathClosed(deep, 1), 0);
    const auto* styles = suite<HostPathStyleSuite>();
    HostPathStyle st{};
    HostBool advanced = 0;
    EXPECT_EQ(styles->GetPathStyle(deep, &st, &advanced), 0);
    st.fillPaint = 1;
    st.fill.color.kind = colorkind::kThree;
    st.fill.color.c.three = {1, 0, 0};
    st.strokePaint = 0;
    EXPECT_EQ(styles->SetPathStyle(deep, &st), 0);
    return deep;
  }
};

TEST_F(SeekswapRefusedCopies, AGroupCopyTooDeep) {
  const HostArtHandle deep = startRefusing();
  ASSERT_TRUE(play("select members\nset members targeted on\n" + work(909, "click") + "deselect\n" +
                   fillSearch("1 0 0") + work(927, "click")))
      << failures;
  EXPECT_EQ(qxtest::logCount(*hostBox, "because it would cause the nesting limit to be exceeded"),
            1)
      << qxtest::logText(*hostBox);
  EXPECT_TRUE(status("5 objects replaced")) << failures;
  EXPECT_TRUE(suite<HostArtSuite>()->ValidArt(deep, 1));
  EXPECT_EQ(qxtest::logCount(*hostBox, "UNIM"), 0);
}

}  // namespace
