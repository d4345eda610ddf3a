// The panel's drawing procedures through a recording drawer: what they draw, where and
// in which colour and font, for pages of the table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "QXDM/ADMSuites.h"
#include "guidlet/pages/HelpPages.h"
#include "guidlet/panel/HelpPageDrawing.h"

#undef DrawText  // the drawer's member, not the system's wide-text macro

namespace guidlet {
namespace {

// Every call the procedures make, one line each; texts measure 5 units a character
// unless the test gives a width of their own.
struct Recording {
  static inline std::vector<std::string> calls;
  static inline std::map<std::string, int32_t> widths;
  static inline ADMRect bounds{7, 47, 233, 375};

  static std::string rect(const ADMRect* r) {
    return std::to_string(r->left) + "," + std::to_string(r->top) + "," + std::to_string(r->right) +
           "," + std::to_string(r->bottom);
  }
  static void getBounds(ADMDrawerRef, ADMRect* r) { *r = bounds; }
  static void clearRect(ADMDrawerRef, const ADMRect* r) { calls.push_back("clear " + rect(r)); }
  static void colour(ADMDrawerRef, int32_t c) {
    char text[32];
    std::snprintf(text, sizeof text, "colour %X", static_cast<uint32_t>(c));
    calls.push_back(text);
  }
  static void font(ADMDrawerRef, int32_t f) { calls.push_back("font " + std::to_string(f)); }
  static void line(ADMDrawerRef, const ADMPoint* a, const ADMPoint* b) {
    calls.push_back("line " + std::to_string(a->h) + "," + std::to_string(a->v) + " " +
                    std::to_string(b->h) + "," + std::to_string(b->v));
  }
  static int32_t width(ADMDrawerRef, const char* text) {
    auto it = widths.find(text);
    return it != widths.end() ? it->second : static_cast<int32_t>(5 * std::strlen(text));
  }
  static void text(ADMDrawerRef, const char* t, const ADMPoint* p) {
    calls.push_back("text '" + std::string(t) + "' " + std::to_string(p->h) + "," +
                    std::to_string(p->v));
  }
  static void left(ADMDrawerRef, const char* t, const ADMRect* r) {
    calls.push_back("left '" + std::string(t) + "' " + rect(r));
  }
  static void right(ADMDrawerRef, const char* t, const ADMRect* r) {
    calls.push_back("right '" + std::string(t) + "' " + rect(r));
  }
  static void box(ADMDrawerRef, const ADMRect* r, const char* t) {
    calls.push_back("box '" + std::string(t) + "' " + rect(r));
  }
};

class HelpPageDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    saved = admDrawerSuite;
    suite = {};
    suite.GetBoundsRect = Recording::getBounds;
    suite.ClearRect = Recording::clearRect;
    suite.SetADMColor = Recording::colour;
    suite.SetFont = Recording::font;
    suite.DrawLine = Recording::line;
    suite.GetTextWidth = Recording::width;
    suite.DrawText = Recording::text;
    suite.DrawTextLeft = Recording::left;
    suite.DrawTextRight = Recording::right;
    suite.DrawTextInABox = Recording::box;
    admDrawerSuite = &suite;
    Recording::calls.clear();
    Recording::widths.clear();
  }
  void TearDown() override { admDrawerSuite = saved; }

  std::vector<std::string> page(int32_t tool, int32_t state, int32_t layout = keyboard::kQwerty,
                                uint32_t colour = kLightKeyColour) {
    view.tool = tool;
    view.state = state;
    view.prefs.keyboardLayout = layout;
    Recording::calls.clear();
    drawHelpPage(nullptr, view, colour);
    return Recording::calls;
  }
  static bool has(const std::vector<std::string>& calls, const std::string& call) {
    return std::find(calls.begin(), calls.end(), call) != calls.end();
  }

  ADMDrawerSuite* saved = nullptr;
  ADMDrawerSuite suite{};
  GuidletState view;
};

// Bounds 7, 47, 233, 375: rows from y = 69, 16 apart.
TEST_F(HelpPageDrawing, KeyColumnIsThirtyOrTheWidestKeyPlusOne) {
  // "Arc by Points Tool", "Creating arc": one key, "Increase radius", 75 units.
  EXPECT_EQ(page(22, 1),
            (std::vector<std::string>{"clear 7,47,233,375", "colour F", "font 4",
                                      "box 'Creating arc' 7,47,233,375", "font 2", "colour 46CCCFF",
                                      "right 'Increase radius' 7,69,83,84", "colour F",
                                      "left 'Toggle third point mode' 91,69,233,84"}));
  // The widest key of "Hovering to straighten" measures 29: the column stays 30.
  Recording::widths["Shift"] = 29;
  const auto calls = page(31, 1);
  EXPECT_TRUE(has(calls, "right 'Shift' 7,69,37,84"));
  EXPECT_TRUE(has(calls, "left 'Retain handles' 45,69,233,84"));
  EXPECT_TRUE(has(calls, "right 'Alt' 7,85,37,100"));
  EXPECT_TRUE(has(calls, "left 'Use perpendicular' 45,85,233,100"));
}

TEST_F(HelpPageDrawing, ArrowKeysAreDrawnAsGlyphLines) {
  // "Drag-creating/editing standard shadow": "u-d" is the third key (y = 101), "l-r" the
  // fourth (y = 117); its widest keys ("Shift", "1 / 2", "5 / 7") measure 25, so the
  // column is 30 and R = 37.
  const auto calls = page(36, 1);
  const char* upDown[] = {"line 22,106 22,113", "line 22,106 20,108", "line 22,106 24,108",
                          "line 32,106 32,113", "line 32,113 30,111", "line 32,113 34,111"};
  const char* leftRight[] = {"line 19,126 25,126", "line 19,126 21,124", "line 19,126 21,128",
                             "line 29,126 35,126", "line 35,126 33,124", "line 35,126 33,128"};
  for (const char* l : upDown) EXPECT_TRUE(has(calls, l)) << l;
  for (const char* l : leftRight) EXPECT_TRUE(has(calls, l)) << l;
  EXPECT_EQ(
      std::count_if(calls.begin(), calls.end(), [](auto& c) { return c.starts_with("line"); }), 12);
  for (const char* token : {"'u-d'", "'l-r'"})
    EXPECT_TRUE(
        std::none_of(calls.begin(), calls.end(),
                     [&](auto& c) { return c.starts_with("right") && c.find(token) != c.npos; }))
        << token << " drawn as text";
  // Measured as text all the same: a wide "u-d" widens the column.
  Recording::widths["u-d"] = 40;
  EXPECT_TRUE(has(page(36, 1), "line 33,106 33,113"));  // R = 7 + 41
}

TEST_F(HelpPageDrawing, LettersFollowTheKeyboardLayoutAndKeysTakeTheKeyColour) {
  struct Case {
    const char* key;
    int32_t layout;
    const char* shown;
  };
  const Case cases[] = {
      {"Z", keyboard::kQwertz, "Y"},
      {"Y", keyboard::kQwertz, "Z"},
      {"A", keyboard::kQwertz, "A"},
      {"Q", keyboard::kAzerty, "A"},
      {"W", keyboard::kAzerty, "Z"},
      {"A", keyboard::kAzerty, "Q"},
      {"Z", keyboard::kAzerty, "W"},
      {"M", keyboard::kAzerty, ","},
      {"M", keyboard::kQwerty, "M"},
      {"Shift-Z", keyboard::kAzerty, "Shift-Z"},
      {"Shift-Z", keyboard::kQwertz, "Shift-Z"},
      {"u-d", keyboard::kAzerty, "u-d"},
  };
  for (const Case& c : cases)
    EXPECT_STREQ(shownKey(c.key, c.layout), c.shown) << c.key << " in layout " << c.layout;

  // On the page: AZERTY shows "Q" (Switch preview type) as "A" and "A" as "Q", in the
  // dark interface's yellow; the actions stay in the theme's text colour.
  const auto calls = page(36, 1, keyboard::kAzerty, kDarkKeyColour);
  const auto at = [&](const std::string& prefix) {
    return std::find_if(calls.begin(), calls.end(), [&](auto& c) { return c.starts_with(prefix); });
  };
  const auto q = at("right 'A' ");  // the ninth key, "Q"
  const auto a = at("right 'Q' ");  // the sixth key, "A"
  ASSERT_NE(q, calls.end());
  ASSERT_NE(a, calls.end());
  EXPECT_LT(a, q) << "the A key comes before the Q key on the page";
  EXPECT_EQ(*(q - 1), "colour FFDB00FF");
  EXPECT_EQ(*(q + 1), "colour F");
  EXPECT_TRUE((q + 2)->starts_with("left 'Switch preview type'"));
}

TEST_F(HelpPageDrawing, StatesAboveTheCountAndToolsWithoutPages) {
  // Tool 22 counts 4 states: state 9 shows the description and stays 0.
  const auto calls = page(22, 9);
  EXPECT_EQ(view.state, 0);
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[2], "box '" + helpPages()[helpPageIndex(22, 0)][1] + "' 7,47,233,375");
  // A tool above the table draws nothing but the background, and keeps its state.
  EXPECT_EQ(page(47, 3), (std::vector<std::string>{"clear 7,47,233,375", "colour F"}));
  EXPECT_EQ(view.state, 3);
  EXPECT_EQ(page(255, 0).size(), 2u);

  // The title: the tool's name in the bold font, 3 units above the bottom.
  Recording::bounds = {8, 23, 232, 38};
  view.tool = 22;
  Recording::calls.clear();
  drawGuidletTitle(nullptr, view);
  EXPECT_EQ(Recording::calls, (std::vector<std::string>{"clear 8,23,232,38", "colour F", "font 6",
                                                        "text 'Arc by Points Tool' 8,35"}));
  for (int32_t tool : {0, 47}) {
    view.tool = tool;
    Recording::calls.clear();
    drawGuidletTitle(nullptr, view);
    EXPECT_EQ(Recording::calls.size(), 2u) << tool;
  }
  // The introduction only while no tool is announced.
  view.tool = 0;
  Recording::calls.clear();
  drawGuidletIntro(nullptr, view);
  ASSERT_EQ(Recording::calls.size(), 3u);
  EXPECT_NE(Recording::calls[2].find("following Brivel Graphics plugins:\n\n      Bumpline\n"),
            std::string::npos);
  EXPECT_NE(Recording::calls[2].find("\n      Stroketon\n\nKeypresses"), std::string::npos);
  view.tool = 14;
  Recording::calls.clear();
  drawGuidletIntro(nullptr, view);
  EXPECT_EQ(Recording::calls.size(), 2u);
  Recording::bounds = {7, 47, 233, 375};
}

}  // namespace
}  // namespace guidlet
