// Halftone's dialog in TintwellNeo.aip, worked as a user would through scripted answers:
// the linked scales keeping their ratio, and the document's symbols offered as dot types
// (their variants left out), a chosen one becoming the effect's dot symbol.
#include <gtest/gtest.h>
#include <lodepng.h>
#include <qxwin_test.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

#include "EnvoyStandIn.h"
#include "HostLog.h"
#include "OwnAppData.h"
#include "plugin_base/Envoy.h"
#include "qxhost/ColorResources.h"
#include "qxhost/Document.h"
#include "qxhost/DocumentCommands.h"
#include "qxhost/Host.h"
#include "qxhost/LiveEffects.h"
#include "qxhost/Scenario.h"
#include "qxhost/UI.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kTitle = "Tintwell Halftone";

class HalftoneDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    qxtest::EnvoyStandIn::reset();
    host.addSuite(kEnvoySuiteName, kEnvoySuiteVersion, &qxtest::kEnvoyStandIn, 7);
    ASSERT_NE(host.load(TINTWELL_MODULE), nullptr);
    ASSERT_EQ(host.startAll(), 0) << qxtest::logText(host);
    drawing = appData.path() / "drawing.svg";
    std::ofstream(drawing)
        << R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">
<rect id="box" x="10" y="10" width="50" height="50" fill="rgb(51,102,153)"/>
<rect id="tile" x="70" y="70" width="4" height="4" fill="black"/>
<rect id="tile2" x="80" y="70" width="4" height="4" fill="black"/>
</svg>
)svg";
  }
  void TearDown() override {
    EXPECT_EQ(qxtest::logCount(host, "-> 'UNIM'"), 0) << qxtest::logText(host);
    host.shutdownAll();
    qxhost::doc::Model::current().clear();
    qxtest::EnvoyStandIn::reset();
  }
  // Opens the drawing, runs the commands, then the Halftone dialog on the box with the
  // answers.
  std::string play(const std::string& before, const std::string& answers,
                   const std::string& after = "") {
    qxhost::Scenario sc;
    qxhost::addDocumentCommands(sc);
    qxhost::ui::addUICommands(sc);
    qxhost::color::addColorCommands(sc);
    sc.run(host, "open " + drawing.string() + "\n" + before + answers +
                     "apply-effect Tintwell CS Halftone to box\n" + after);
    std::string failures;
    for (const std::string& f : sc.failures()) failures += f + "\n";
    for (const std::string& f : qxhost::ui::takeModalFailures()) failures += f + "\n";
    return failures;
  }
  static std::string answer(int item, const std::string& action,
                            const std::string& title = kTitle) {
    return "dialog-answer " + title + " | " + std::to_string(item) + " | " + action + "\n";
  }
  // Saves the drawing and answers the box's Halftone settings text (hex-encoded in the
  // drawing's effect record).
  std::string savedSettings() {
    const fs::path saved = appData.path() / "settings.svg";
    qxhost::Scenario sc;
    qxhost::addDocumentCommands(sc);
    sc.run(host, "save " + saved.string() + "\n");
    EXPECT_TRUE(sc.failures().empty()) << qxtest::logText(host);
    std::ifstream in(saved);
    const std::string svg((std::istreambuf_iterator<char>(in)), {});
    const std::string key = "k=\"HlfT\" t=\"binary\" n=\"";
    const size_t at = svg.find(key);
    if (at == std::string::npos) return "";
    const size_t v = svg.find("v=\"", at) + 3;
    std::string text;
    for (size_t i = v; i + 1 < svg.size() && svg[i] != '"'; i += 2)
      text += static_cast<char>(std::stoi(svg.substr(i, 2), nullptr, 16));
    return text;
  }
  // The separations of a settings text in order: name, then "+" when active or "-".
  static std::string separationsOf(const std::string& text) {
    std::string out;
    for (size_t at = text.find("separation: "); at != std::string::npos;
         at = text.find("separation: ", at + 1)) {
      const size_t name = at + 12, end = text.find('\n', name);
      const size_t active = text.find("\tactive: ", end);
      out +=
          text.substr(name, end - name) + (text.compare(active + 9, 1, "1") == 0 ? "+" : "-") + " ";
    }
    return out;
  }

  qxtest::OwnAppData appData;
  qxhost::Host host;
  fs::path drawing;
};

TEST_F(HalftoneDialog, LinkedScalesKeepTheirRatio) {
  // Width 100 % to 50 %: the height follows to 50 %; then the width to 200 %: the height
  // to 200 % (50 x 200 / 50).
  const std::string failures =
      play("", answer(36, "text 50") + answer(38, "log") + answer(36, "text 200") +
                   answer(38, "log") + answer(2, "click"));
  EXPECT_EQ(failures, "") << qxtest::logText(host);
  const std::string log = qxtest::logText(host);
  const size_t first = log.find("item 38: 50");
  ASSERT_NE(first, std::string::npos) << log;
  EXPECT_NE(log.find("item 38: 200", first), std::string::npos) << log;
}

TEST_F(HalftoneDialog, DocumentSymbolsAreDotTypes) {
  // "Star" follows the five dot types and its variant is not offered: the keyboard runs
  // past the last entry onto nothing further, so the effect takes Star as its dot symbol.
  const fs::path saved = appData.path() / "saved.svg";
  const std::string failures = play("symbol Star from tile\nsymbol Star_var_big from tile2\n",
                                    answer(168, "entry 7") + answer(1, "click"));
  EXPECT_EQ(failures, "") << qxtest::logText(host);
  qxhost::Scenario sc;
  qxhost::addDocumentCommands(sc);
  sc.run(host, "save " + saved.string() + "\n");
  ASSERT_TRUE(sc.failures().empty()) << qxtest::logText(host);
  std::ifstream in(saved);
  const std::string svg((std::istreambuf_iterator<char>(in)), {});
  // The settings text of the effect, hex-encoded in the drawing.
  const std::string key = "k=\"HlfT\" t=\"binary\" n=\"";
  const size_t at = svg.find(key);
  ASSERT_NE(at, std::string::npos) << svg.substr(0, 2000);
  const size_t v = svg.find("v=\"", at) + 3;
  std::string text;
  for (size_t i = v; i + 1 < svg.size() && svg[i] != '"'; i += 2)
    text += static_cast<char>(std::stoi(svg.substr(i, 2), nullptr, 16));
  EXPECT_NE(text.find("dot type v2: 5\n"), std::string::npos) << text;
  const size_t symbol = svg.find("k=\"dotSymbol\"");
  ASSERT_NE(symbol, std::string::npos);
  const std::string entry = svg.substr(symbol, svg.find('>', symbol) - symbol);
  EXPECT_NE(entry.find("Star"), std::string::npos) << entry;
  EXPECT_EQ(entry.find("_var_"), std::string::npos) << entry;
}

// The shape and pattern rules over every item they govern, read while the dialog is up:
// "s" shown or "h" hidden, then "e" enabled or "d" disabled, for each item in turn.
TEST_F(HalftoneDialog, ShapeAndPatternRulesShowAndEnableTheirItems) {
  static constexpr int kItems[] = {58, 59, 60,  61,   56, 57, 401, 35, 36,
                                   37, 38, 181, 9903, 44, 55, 48,  54};
  struct Case {
    std::string answers;
    const char* states;  // one pair per item of kItems
  };
  // "Tint Adjusts" first set to None, so that "Except Edges" is left to the other rules.
  const std::string none = answer(44, "entry 1");
  const Case cases[] = {
      // Circle: roundness and detail in the row of the variant controls, which go away; at
      // the factory roundness of 100 the detail has nothing to shape.
      {none + answer(168, "entry 1"), "se se sd sd hd hd he se se se se se se se se se se"},
      {none + answer(168, "entry 1") + answer(59, "text 50"),
       "se se se se hd hd he se se se se se se se se se se"},
      // Square: the variant controls shown but idle, the roundness row's own items gone (the
      // detail idle as well at a roundness of 100).
      {none + answer(168, "entry 3"), "he he hd hd sd sd he se se se se se se se se se se"},
      // Pseudo-Euclidean dots have one size: scales, link, tint and edges are idle, labels too.
      {none + answer(168, "entry 2"), "he he hd hd sd sd he sd sd sd sd sd sd sd sd se se"},
      // FM places no grid: its angle and the legacy placement are idle, edges hidden.
      {none + answer(168, "entry 3") + answer(165, "entry 2"),
       "he he hd hd sd sd he se se se se se se se he sd sd"},
  };
  for (const Case& c : cases) {
    std::string states;
    qxhost::ui::setModalProbe("items", [&] {
      for (int id : kItems) {
        struct Search {
          int id;
          HWND found = nullptr;
        } search{id};
        EnumChildWindows(
            GetActiveWindow(),
            [](HWND w, LPARAM p) -> BOOL {
              auto* s = reinterpret_cast<Search*>(p);
              if (GetDlgCtrlID(w) != s->id) return TRUE;
              s->found = w;
              return FALSE;
            },
            reinterpret_cast<LPARAM>(&search));
        if (!states.empty()) states += ' ';
        if (search.found == nullptr) {
          states += "--";
          continue;
        }
        states += IsWindowVisible(search.found) ? 's' : 'h';
        states += IsWindowEnabled(search.found) ? 'e' : 'd';
      }
    });
    const std::string failures =
        play("", c.answers + answer(0, "probe items") + answer(2, "click"));
    qxhost::ui::setModalProbe("items", {});
    EXPECT_EQ(failures, "") << qxtest::logText(host);
    EXPECT_EQ(states, c.states) << c.answers;
    qxhost::doc::Model::current().clear();
  }
}

TEST_F(HalftoneDialog, OriginGridAndOriginFields) {
  // The 22-point grid in thirds: a press in the top-left cell anchors at (-1, -1), in the
  // bottom-right cell at (1, 1), in the middle at (0, 0); the X and Y fields give the origin
  // in points (the ruler's unit here).
  struct Case {
    int x, y;
    const char* alignment;
  };
  for (const Case& c : {Case{2, 3, "alignment h: -1\nalignment v: -1\n"},
                        Case{20, 19, "alignment h: 1\nalignment v: 1\n"},
                        Case{11, 11, "alignment h: 0\nalignment v: 0\n"}}) {
    const std::string at = std::to_string(c.x) + " " + std::to_string(c.y);
    const std::string failures =
        play("ruler-units 0\n", answer(45, "drag " + at + " " + at) + answer(46, "text 12.5") +
                                    answer(47, "text -30") + answer(1, "click"));
    EXPECT_EQ(failures, "") << qxtest::logText(host);
    const std::string text = savedSettings();
    EXPECT_NE(text.find(c.alignment), std::string::npos) << c.x << " " << c.y << "\n" << text;
    EXPECT_NE(text.find("global origin x: 12.500000\n"), std::string::npos) << text;
    EXPECT_NE(text.find("global origin y: -30.000000\n"), std::string::npos) << text;
  }
}

// The grid draws the anchor its user data holds: after a press in a cell, the item shows
// that cell's picture, compared pixel by pixel (where the picture is opaque) with the
// picture file itself; a press elsewhere shows the other picture.
TEST_F(HalftoneDialog, OriginGridShowsTheAnchorItHolds) {
  struct Picture {
    std::vector<unsigned char> rgba;
    unsigned width = 0, height = 0;
  };
  const auto load = [](const fs::path& file) {
    Picture p;
    EXPECT_EQ(lodepng::decode(p.rgba, p.width, p.height, file.string()), 0u) << file;
    return p;
  };
  const fs::path images = fs::path(TINTWELL_RESOURCES) / "images" / "halftone";
  // Opaque pixels of the picture the item does not match (0 when it shows the picture).
  const auto mismatches = [](const Picture& shown, const Picture& picture) {
    int wrong = 0;
    for (unsigned y = 0; y < picture.height && y < shown.height; ++y)
      for (unsigned x = 0; x < picture.width && x < shown.width; ++x) {
        const unsigned char* want = &picture.rgba[(y * picture.width + x) * 4];
        const unsigned char* got = &shown.rgba[(y * shown.width + x) * 4];
        if (want[3] == 255 && (want[0] != got[0] || want[1] != got[1] || want[2] != got[2]))
          ++wrong;
      }
    return wrong;
  };
  const Picture topLeft = load(images / "Origin00.png");
  const Picture bottomRight = load(images / "Origin22.png");
  ASSERT_GT(mismatches(topLeft, bottomRight), 0) << "the two pictures must differ";
  struct Case {
    int x, y;
    const Picture* expected;
    const Picture* other;
  };
  for (const Case& c : {Case{20, 19, &bottomRight, &topLeft}, Case{2, 3, &topLeft, &bottomRight}}) {
    const fs::path shot = appData.path() / "grid.png";
    fs::remove(shot);
    qxhost::ui::setModalProbe("grid", [&] {
      struct Search {
        HWND found = nullptr;
      } search;
      EnumChildWindows(
          GetActiveWindow(),
          [](HWND w, LPARAM p) -> BOOL {
            if (GetDlgCtrlID(w) != 45) return TRUE;
            reinterpret_cast<Search*>(p)->found = w;
            return FALSE;
          },
          reinterpret_cast<LPARAM>(&search));
      ASSERT_NE(search.found, nullptr);
      EXPECT_TRUE(qxwinSaveWindowPNG(search.found, shot.string().c_str()));
    });
    const std::string at = std::to_string(c.x) + " " + std::to_string(c.y);
    const std::string failures = play("", answer(45, "drag " + at + " " + at) +
                                              answer(0, "probe grid") + answer(2, "click"));
    qxhost::ui::setModalProbe("grid", {});
    EXPECT_EQ(failures, "") << qxtest::logText(host);
    const Picture shown = load(shot);
    EXPECT_EQ(mismatches(shown, *c.expected), 0) << at;
    EXPECT_GT(mismatches(shown, *c.other), 0) << at;
    qxhost::doc::Model::current().clear();
  }
}

// The pointer over the list's entries (544 wide, 20 a row, the values the rightmost 284):
// over an active box (x 4..19) the switch cursor 16005, over the values (x from 260) the
// edit cursor 16006, over the name or below the last entry the arrow 16000, each the
// plug-in's own picture shown by the host.
TEST_F(HalftoneDialog, SeparationListCursorsFollowThePointer) {
  const std::string list = "Halftone Separations";
  struct Case {
    int x, y;
    int32_t cursor;
  };
  const Case cases[] = {{12, 10, 16005},  {300, 30, 16006}, {259, 50, 16000},
                        {543, 70, 16006}, {20, 10, 16000},  {12, 150, 16000}};
  for (const Case& c : cases) {
    const std::string failures =
        play("color-model cmyk\n",
             answer(161, "entry 2") + answer(8, "click") +
                 answer(1159, "hover " + std::to_string(c.x) + " " + std::to_string(c.y), list) +
                 answer(2, "click", list) + answer(2, "click"));
    EXPECT_EQ(failures, "") << qxtest::logText(host);
    EXPECT_EQ(qxhost::ui::currentCursor().id, c.cursor) << c.x << " " << c.y;
    // The last cursor the log shows is the module's own picture for that place.
    std::string last;
    for (const std::string& l : host.log())
      if (l.find("set cursor ") != std::string::npos) last = l;
    EXPECT_EQ(last.rfind("host ui: set cursor " + std::to_string(c.cursor) + " of Tintwell (", 0),
              0u)
        << c.x << " " << c.y << ": " << last;
    EXPECT_EQ(qxtest::logCount(host, "no such cursor"), 0) << qxtest::logText(host);
    qxhost::doc::Model::current().clear();
  }
}

TEST_F(HalftoneDialog, SeparationListKeepsItsRecordsOnlyOnOK) {
  // A CMYK drawing whose box is painted with the spot colour "Sky": the list offers the
  // four process inks and Sky after them. Cyan switched off, then Magenta chosen and moved
  // up: OK keeps both changes; Cancel puts the list back as it was.
  const std::string before =
      "color-model cmyk\ncustom-color Sky cmyk 1 0.5 0 0 spot\nswatch SkyTint custom Sky 0\n"
      "paint box with SkyTint\n";
  const std::string list = "Halftone Separations";
  const std::string edits = answer(1159, "drag 10 10 10 10", list) +
                            answer(1159, "drag 100 30 100 30", list) + answer(1200, "click", list);
  struct Case {
    int ending;
    const char* order;
  };
  for (const Case& c : {Case{1, "Magenta+ Cyan- Yellow+ Black+ Sky+ "},
                        Case{2, "Cyan+ Magenta+ Yellow+ Black+ Sky+ "}}) {
    const std::string failures =
        play(before, answer(161, "entry 2") + answer(8, "click") + edits +
                         answer(c.ending, "click", list) + answer(1, "click"));
    EXPECT_EQ(failures, "") << qxtest::logText(host);
    EXPECT_EQ(separationsOf(savedSettings()), c.order) << "ended by " << c.ending;
    qxhost::doc::Model::current().clear();
  }
}

TEST_F(HalftoneDialog, EditSeparationValuesKeptOnOK) {
  // A press on the value columns of the fifth entry (the spot colour Sky, after the process
  // inks) opens its edit: angle 15 and origin X 7 on OK; the same typed and cancelled
  // leaves Sky's values at 0.
  const std::string list = "Halftone Separations", edit = "Edit Separation";
  for (const int ending : {1, 2}) {
    const std::string failures = play(
        "color-model cmyk\ncustom-color Sky cmyk 1 0.5 0 0 spot\nswatch SkyTint custom Sky 0\n"
        "paint box with SkyTint\n",
        answer(161, "entry 2") + answer(8, "click") + answer(1159, "click", list) +
            answer(3, "text 15", edit) + answer(4, "text 7", edit) + answer(ending, "click", edit) +
            answer(1, "click", list) + answer(1, "click"));
    EXPECT_EQ(failures, "") << qxtest::logText(host);
    const std::string text = savedSettings();
    const size_t sky = text.find("separation: Sky\n");
    ASSERT_NE(sky, std::string::npos) << text;
    const std::string block = text.substr(sky, text.find("dot type", sky) - sky);
    EXPECT_EQ(block.find("\tangle: 15.000000\n") != std::string::npos, ending == 1) << block;
    EXPECT_EQ(block.find("\torigin x: 7.000000\n") != std::string::npos, ending == 1) << block;
    qxhost::doc::Model::current().clear();
  }
}

// The edit's origin fields are in the document's ruler units and kept in points: 1.5 typed
// with inches as the unit is 108 points, 2.54 with centimetres 72, 3 with picas 36 (by hand).
TEST_F(HalftoneDialog, EditSeparationValuesAreInRulerUnits) {
  const std::string list = "Halftone Separations", edit = "Edit Separation";
  struct Case {
    const char* units;
    const char* typed;
    const char* stored;
  } cases[] = {{"1", "1.5", "\torigin x: 108.000000\n"},
               {"2", "2.54", "\torigin x: 72.000000\n"},
               {"4", "3", "\torigin x: 36.000000\n"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.units);
    const std::string failures =
        play(std::string("color-model cmyk\ncustom-color Sky cmyk 1 0.5 0 0 spot\n"
                         "swatch SkyTint custom Sky 0\npaint box with SkyTint\nruler-units ") +
                 c.units + "\n",
             answer(161, "entry 2") + answer(8, "click") + answer(1159, "click", list) +
                 answer(4, std::string("text ") + c.typed, edit) + answer(1, "click", edit) +
                 answer(1, "click", list) + answer(1, "click"));
    EXPECT_EQ(failures, "") << qxtest::logText(host);
    const std::string text = savedSettings();
    const size_t sky = text.find("separation: Sky\n");
    ASSERT_NE(sky, std::string::npos) << text;
    const std::string block = text.substr(sky, text.find("dot type", sky) - sky);
    EXPECT_NE(block.find(c.stored), std::string::npos) << block;
    qxhost::doc::Model::current().clear();
  }
}

TEST_F(HalftoneDialog, CharacterOptionsKeptOnOK) {
  // Character dots: "Repeat Text:" with "XY" on OK; the same cancelled leaves the alphabet
  // picked at random.
  const std::string options = "Halftone Character Options";
  struct Case {
    int ending;
    const char* characters;
    const char* selection;
  };
  for (const Case& c :
       {Case{1, "characters: XY\n", "character selection: 1\n"},
        Case{2, "characters: ABCDEFGHIJKLMNOPQRSTUVWXYZ\n", "character selection: 0\n"}}) {
    const std::string failures =
        play("", answer(168, "entry 5") + answer(182, "click") + answer(11, "click", options) +
                     answer(3, "text XY", options) + answer(c.ending, "click", options) +
                     answer(1, "click"));
    EXPECT_EQ(failures, "") << qxtest::logText(host);
    const std::string text = savedSettings();
    EXPECT_NE(text.find(c.characters), std::string::npos) << text;
    EXPECT_NE(text.find(c.selection), std::string::npos) << text;
    qxhost::doc::Model::current().clear();
  }
}

TEST_F(HalftoneDialog, DotGainGraphAddsAndMovesPoints) {
  // The graph counts ink: the 175-wide graph's inner square is 169 wide from 3 in, and a
  // pixel (x, y) lies at input 255 - ((x - 3) 256 + 84) / 169 and output ((y - 3) 256 + 84)
  // / 169, both levels (0 is full ink, at the right and at the top). A press at (87, 87)
  // lies at (255 - 127, 127) = (128, 127), on the identity, and adds a point there; dragged
  // up to y 40 its output becomes 56. A press at (140, 40) lies at (255 - 208, 56) = (47,
  // 56), within reach of the curve. The fields take ink percentages: 25 % is level 255 -
  // (25 x 255 + 50) / 100 = 191, 75 % is 64.
  struct Case {
    std::string gestures;
    const char* curve;
    const char* linear;  // the linear button joins the points by straight segments
  };
  const Case cases[] = {
      {answer(152, "drag 87 87 87 40 steps 4") + answer(171, "click"),
       "dot gain curve: 0003000000000080003800FF00FF\n", "dot gain curve linear: 1\n"},
      {answer(152, "drag 140 40 140 40 steps 1"), "dot gain curve: 000300000000002F003800FF00FF\n",
       "dot gain curve linear: 0\n"},
      {answer(152, "drag 87 87 87 87 steps 1") + answer(155, "text 25") + answer(159, "text 75"),
       "dot gain curve: 00030000000000BF004000FF00FF\n", "dot gain curve linear: 0\n"},
      // Delete removes the chosen inner point; an end point stays.
      {answer(152, "drag 87 87 87 40 steps 4") + answer(152, "key delete"),
       "dot gain curve: 00020000000000FF00FF\n", "dot gain curve linear: 0\n"},
      {answer(152, "drag 172 3 172 3 steps 1") + answer(152, "key delete"),
       "dot gain curve: 00020000000000FF00FF\n", "dot gain curve linear: 0\n"},
  };
  for (const Case& c : cases) {
    const std::string failures = play("", c.gestures + answer(1, "click"));
    EXPECT_EQ(failures, "") << qxtest::logText(host);
    const std::string text = savedSettings();
    EXPECT_NE(text.find(c.curve), std::string::npos) << c.gestures << text;
    EXPECT_NE(text.find(c.linear), std::string::npos) << c.gestures << text;
    qxhost::doc::Model::current().clear();
  }
}

TEST_F(HalftoneDialog, DotGainReadoutsShowThePointerInInkWhileNoPointIsChosen) {
  // With no point chosen the pointer's place shows in ink percentages where the fields
  // stand: (87, 40) is level (128, 56), that is 50 % and 78 %; off the inner square
  // nothing. A press on the curve chooses its new point: the fields show it, the readouts
  // are hidden.
  const std::string failures = play(
      "", answer(152, "hover 87 40") + answer(156, "log") + answer(160, "log") +
              answer(152, "hover 1 1") + answer(156, "log") +
              answer(152, "drag 87 87 87 87 steps 1") + answer(156, "log") + answer(2, "click"));
  std::vector<std::string> shown;
  for (const std::string& l : host.log())
    if (l.rfind(std::string("dialog '") + kTitle + "' item 1", 0) == 0)
      shown.push_back(l.substr(l.find(": ") + 2));
  EXPECT_EQ(shown, (std::vector<std::string>{"50%", "78%", ""})) << qxtest::logText(host);
  EXPECT_NE(failures.find("shows no item 156"), std::string::npos) << failures;
}

TEST_F(HalftoneDialog, TypeChoosesTheBlend) {
  // Separations blend their inks by transparency; going back to Monochrome paints normally
  // again, whatever the blend popup held.
  struct Case {
    std::string answers;
    const char* blend;
  };
  for (const Case& c : {Case{answer(161, "entry 2"), "dot blend: 1\n"},
                        Case{answer(161, "entry 2") + answer(161, "entry 1"), "dot blend: 0\n"},
                        Case{answer(49, "entry 2") + answer(161, "entry 3"), "dot blend: 0\n"}}) {
    const std::string failures = play("", c.answers + answer(1, "click"));
    EXPECT_EQ(failures, "") << qxtest::logText(host);
    const std::string text = savedSettings();
    EXPECT_NE(text.find(c.blend), std::string::npos) << c.answers << text;
    qxhost::doc::Model::current().clear();
  }
}

TEST_F(HalftoneDialog, SeparationSwitchRefreshesTheLivePreview) {
  // While the list is up, switching a separation off renders the live effect once with its
  // new parameters when Preview is on, and not at all when it is off (the renders counted
  // by the host between two looks taken inside the list).
  const std::string list = "Halftone Separations";
  const std::string go = "'AI Live Effect Go Live'";
  for (const bool preview : {true, false}) {
    int before = -1, after = -1;
    qxhost::ui::setModalProbe("before", [&] { before = qxtest::logCount(host, go); });
    qxhost::ui::setModalProbe("after", [&] { after = qxtest::logCount(host, go); });
    const std::string failures =
        play("color-model cmyk\n",
             (preview ? "" : answer(3, "click")) + answer(161, "entry 2") + answer(8, "click") +
                 answer(0, "probe before", list) + answer(1159, "drag 10 10 10 10", list) +
                 answer(0, "probe after", list) + answer(2, "click", list) + answer(2, "click"));
    qxhost::ui::setModalProbe("before", {});
    qxhost::ui::setModalProbe("after", {});
    EXPECT_EQ(failures, "") << qxtest::logText(host);
    ASSERT_GE(before, 0);
    EXPECT_EQ(after - before, preview ? 1 : 0) << "preview " << preview;
    qxhost::doc::Model::current().clear();
  }
}

TEST_F(HalftoneDialog, ComplexityQuestionTellsWhereWarningsAreReset) {
  // The "Don't show again" box tells where the warning comes back, read while the question
  // is up (the module's hidden panel shares the question's title).
  bool read = false;
  std::string why;
  // Made before the dialog's answers are queued (making one drops the queued answers).
  qxhost::Scenario sc;
  qxhost::ui::addUICommands(sc);
  qxhost::ui::setModalProbe("tip", [&] {
    read = sc.run(host,
                  "expect-panel-tip Tintwell | 3 | Reset warnings using the button on the "
                  "parameters dialog\n");
    for (const std::string& f : sc.failures()) why += f + "\n";
  });
  const std::string failures =
      play("", answer(32, "text 500") + answer(0, "probe tip", "Tintwell") +
                   answer(2, "click", "Tintwell") + answer(2, "click"));
  qxhost::ui::setModalProbe("tip", {});
  EXPECT_EQ(failures, "") << qxtest::logText(host);
  EXPECT_TRUE(read) << why;
}

TEST_F(HalftoneDialog, AbortedComplexityQuestionIsNotAskedAgainForTheSameSettings) {
  // 500 dpi over the 50 pt box, Monochrome: 50 x 50 x (500 / 72)^2 = 120563 cells, over the
  // 100000 of the new algorithm, so the preview asks. Abort ends that run; the effect's
  // later renders with the same settings (OK, two pictures of the drawing, its saving) go
  // without asking. Changed dpis (550 and 600: 145882 and 173611 cells) ask once each.
  const std::string question = "Tintwell";
  int asked = 0;
  qxhost::ui::setModalProbe("asked", [&] { ++asked; });
  const auto ask = [&](int button) {
    return answer(0, "probe asked", question) + answer(button, "click", question);
  };
  const std::string renders = "render " + (appData.path() / "a.png").string() + "\nrender " +
                              (appData.path() / "b.png").string() + "\n";
  for (const bool changed : {false, true}) {
    asked = 0;
    const std::string failures =
        play("",
             answer(32, changed ? "text 550" : "text 500") + ask(2) +
                 (changed ? answer(32, "text 600") + ask(2) : std::string()) + answer(1, "click"),
             renders);
    EXPECT_EQ(failures, "") << qxtest::logText(host);
    savedSettings();
    EXPECT_EQ(asked, changed ? 2 : 1) << qxtest::logText(host);
    qxhost::doc::Model::current().clear();
  }
  qxhost::ui::setModalProbe("asked", {});
}


TEST_F(HalftoneDialog, ComplexityQuestionComesOncePerApplyAndNeverOnOpening) {
  // 500 dpi over the 50 pt box (120563 cells): Proceed in the preview, then OK. The
  // question comes once for the apply and its later renders; the saved drawing opens and
  // renders its dots without asking.
  int asked = 0;
  qxhost::ui::setModalProbe("asked", [&] { ++asked; });
  const std::string question =
      answer(0, "probe asked", "Tintwell") + answer(1, "click", "Tintwell");
  const std::string failures =
      play("", answer(32, "text 500") + question + question + answer(1, "click"),
           "render " + (appData.path() / "a.png").string() + "\n");
  // The second queued answer is left: the scenario gives no modal failure for it.
  EXPECT_EQ(failures, "") << qxtest::logText(host);
  EXPECT_EQ(asked, 1) << qxtest::logText(host);
  const fs::path saved = appData.path() / "saved.svg";
  qxhost::Scenario save;
  qxhost::addDocumentCommands(save);
  ASSERT_TRUE(save.run(host, "save " + saved.string() + "\nclose\n")) << qxtest::logText(host);
  qxhost::doc::Model::current().clear();
  asked = 0;
  qxhost::Scenario reopen;
  qxhost::addDocumentCommands(reopen);
  qxhost::ui::addUICommands(reopen);
  const fs::path picture = appData.path() / "reopened.png";
  EXPECT_TRUE(reopen.run(host, "open " + saved.string() + "\nrender " + picture.string() + "\n"))
      << qxtest::logText(host);
  EXPECT_TRUE(qxhost::ui::takeModalFailures().empty()) << qxtest::logText(host);
  EXPECT_EQ(asked, 0) << qxtest::logText(host);
  // The dots show: the box's middle is no longer its flat colour throughout.
  std::vector<unsigned char> rgba;
  unsigned w = 0, h = 0;
  ASSERT_EQ(lodepng::decode(rgba, w, h, picture.string()), 0u);
  int flat = 0, inside = 0;
  for (unsigned y = 20; y < 50; ++y)
    for (unsigned x = 20; x < 50; ++x, ++inside) {
      const unsigned char* p = &rgba[(y * w + x) * 4];
      flat += p[0] == 51 && p[1] == 102 && p[2] == 153;
    }
  EXPECT_LT(flat, inside / 2);
  qxhost::ui::setModalProbe("asked", {});
}

// A document scale conversion renders Halftone art again: its cells are sized in the
// converted document's units, so the shown dots are those a fresh render of the art makes
// (and not the ones made before, which are four times fewer at a scale of 2).
TEST_F(HalftoneDialog, AScaleConversionRendersHalftoneArtAgain) {
  namespace doc = qxhost::doc;
  auto shownDots = [](doc::ArtRef art) {
    doc::Model& m = doc::Model::current();
    std::vector<doc::ArtRef> todo{qxhost::fx::appearance(art)};
    int paths = 0;
    while (!todo.empty()) {
      const doc::ArtRef a = todo.back();
      todo.pop_back();
      if (!a) continue;
      doc::ArtType t{};
      if (m.artType(a, t) == 0 && t == doc::ArtType::Path) ++paths;
      for (doc::ArtRef c : m.children(a)) todo.push_back(c);
    }
    return paths;
  };
  doc::ArtRef box{};
  int before = 0;
  const std::string failures = play("", answer(1, "click"));
  ASSERT_EQ(failures, "") << qxtest::logText(host);
  doc::Model& m = doc::Model::current();
  m.forEachArt(m.currentDocument(), [&](doc::ArtRef a, int) {
    std::string n;
    if (!box && m.artName(a, n) == 0 && n == "box") box = a;
  });
  ASSERT_TRUE(box);
  before = shownDots(box);
  // The picture shown after the conversion, whole, against the one a fresh render shows.
  const fs::path converted = appData.path() / "converted.png", fresh = appData.path() / "fresh.png";
  qxhost::Scenario sc;
  qxhost::addDocumentCommands(sc);
  ASSERT_TRUE(sc.run(host, "document-scale 2\nrender " + converted.string() + "\n"))
      << qxtest::logText(host);
  const int convertedDots = shownDots(box);
  ASSERT_EQ(qxhost::fx::render(box), 0);
  ASSERT_TRUE(sc.run(host, "render " + fresh.string() + "\n")) << qxtest::logText(host);
  const int freshDots = shownDots(box);
  EXPECT_GT(freshDots, 3 * before);
  EXPECT_EQ(convertedDots, freshDots);
  std::vector<unsigned char> a, b;
  unsigned wa = 0, ha = 0, wb = 0, hb = 0;
  ASSERT_EQ(lodepng::decode(a, wa, ha, converted.string()), 0u);
  ASSERT_EQ(lodepng::decode(b, wb, hb, fresh.string()), 0u);
  EXPECT_EQ(std::tie(wa, ha), std::tie(wb, hb));
  EXPECT_TRUE(a == b) << "the converted drawing shows other dots than a fresh render";
}

TEST_F(HalftoneDialog, StoredInstanceOverTheHostsLimitShowsItsSourceWithTheWarning) {
  // A 280 x 140 pt group given the effect at 12 dpi, saved, its stored DPI changed to 1e300
  // (read as the largest, 600: 2.7 million cells, far more dots than the host keeps of one
  // appearance): the drawing opens without a question, the group shows as it was and the
  // warning says why.
  const fs::path band = appData.path() / "band.svg";
  std::ofstream(band) << R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="300" height="160">
<g id="band"><rect x="10" y="10" width="140" height="140" fill="rgb(51,102,153)"/>
<rect x="150" y="10" width="140" height="140" fill="rgb(200,40,40)"/></g>
</svg>
)svg";
  drawing = band;
  qxhost::Scenario first;
  qxhost::addDocumentCommands(first);
  qxhost::ui::addUICommands(first);
  const fs::path saved = appData.path() / "stored.svg";
  ASSERT_TRUE(first.run(host, "open " + band.string() + "\n" + answer(1, "click") +
                                  "apply-effect Tintwell CS Halftone to band\nsave " +
                                  saved.string() + "\nclose\n"))
      << qxtest::logText(host);
  qxhost::doc::Model::current().clear();
  // The settings text is hex in the drawing, its byte count beside it.
  std::ifstream in(saved);
  std::string svg((std::istreambuf_iterator<char>(in)), {});
  in.close();
  const size_t key = svg.find("k=\"HlfT\" t=\"binary\" n=\"");
  ASSERT_NE(key, std::string::npos);
  const size_t n = svg.find("n=\"", key) + 3, v = svg.find("v=\"", key) + 3;
  const size_t end = svg.find('"', v);
  std::string text;
  for (size_t i = v; i + 1 < end; i += 2)
    text += static_cast<char>(std::stoi(svg.substr(i, 2), nullptr, 16));
  const size_t dpi = text.find("DPI: ");
  ASSERT_NE(dpi, std::string::npos) << text;
  text.replace(dpi, text.find('\n', dpi) - dpi, "DPI: 1e300");
  std::string hex;
  for (const unsigned char c : text) {
    char two[3];
    std::snprintf(two, sizeof two, "%02x", c);
    hex += two;
  }
  svg.replace(v, end - v, hex);
  svg.replace(n, svg.find('"', n) - n, std::to_string(text.size()));
  std::ofstream(saved, std::ios::trunc) << svg;

  qxhost::ui::clearAlerts();
  qxhost::Scenario reopen;
  qxhost::addDocumentCommands(reopen);
  qxhost::ui::addUICommands(reopen);
  const fs::path picture = appData.path() / "stored.png";
  EXPECT_TRUE(reopen.run(host, "open " + saved.string() + "\nrender " + picture.string() + "\n"))
      << qxtest::logText(host);
  EXPECT_TRUE(qxhost::ui::takeModalFailures().empty()) << qxtest::logText(host);
  int warned = 0;
  for (const auto& a : qxhost::ui::alerts())
    warned += a.text ==
              "At the current DPI, this Halftone Effect may take a long time to process and may "
              "slow Illustrator.";
  EXPECT_EQ(warned, 1) << qxtest::logText(host);
  // The source shows whole: both halves in their own colours.
  std::vector<unsigned char> rgba;
  unsigned w = 0, h = 0;
  ASSERT_EQ(lodepng::decode(rgba, w, h, picture.string()), 0u);
  for (const auto& [x, r, g, b] : {std::tuple{80u, 51, 102, 153}, std::tuple{220u, 200, 40, 40}}) {
    const unsigned char* p = &rgba[(80 * w + x) * 4];
    EXPECT_EQ(std::tuple(int{p[0]}, int{p[1]}, int{p[2]}), std::tuple(r, g, b)) << x;
  }
}


TEST_F(HalftoneDialog, RgbSeparationsShowAsFilterAsTheyDoAsEffect) {
  // An RGB document: the box, over a white sheet, as red, green and blue separations at
  // 12 dpi, once as a live effect and once run as a filter. The two pictures agree.
  const fs::path sheet = appData.path() / "sheet.svg";
  std::ofstream(sheet) << R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">
<rect id="paper" x="0" y="0" width="100" height="100" fill="white"/>
<rect id="box" x="10" y="10" width="50" height="50" fill="rgb(51,102,153)"/>
</svg>
)svg";
  drawing = sheet;
  const auto run = [&](bool filter) {
    qxhost::Scenario sc;
    qxhost::addDocumentCommands(sc);
    qxhost::ui::addUICommands(sc);
    const fs::path picture = appData.path() / (filter ? "filter.png" : "effect.png");
    const std::string steps = "open " + drawing.string() + "\ncolor-model rgb\n" +
                              answer(161, "entry 2") + answer(1, "click") +
                              (filter ? "select box\nrun-filter Tintwell CS Halftone Filter\n"
                                      : "apply-effect Tintwell CS Halftone to box\n") +
                              "render " + picture.string() + "\n";
    EXPECT_TRUE(sc.run(host, steps)) << qxtest::logText(host);
    EXPECT_TRUE(qxhost::ui::takeModalFailures().empty());
    qxhost::doc::Model::current().clear();
    std::vector<unsigned char> rgba;
    unsigned w = 0, h = 0;
    EXPECT_EQ(lodepng::decode(rgba, w, h, picture.string()), 0u);
    return rgba;
  };
  const std::vector<unsigned char> effect = run(false), filter = run(true);
  ASSERT_EQ(effect.size(), filter.size());
  ASSERT_FALSE(effect.empty());
  // Coloured pixels in the box: the dots show.
  size_t coloured = 0, differing = 0;
  for (size_t i = 0; i < effect.size(); i += 4) {
    coloured += effect[i] != effect[i + 1] || effect[i + 1] != effect[i + 2];
    for (size_t c = 0; c < 3; ++c) differing += std::abs(effect[i + c] - filter[i + c]) > 2;
  }
  EXPECT_GT(coloured, 500u);
  EXPECT_EQ(differing, 0u);
}

}  // namespace
