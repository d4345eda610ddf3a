// The help-page table against its counts: the index of a tool's page for a state, the
// shape of every page, and the pages that must read word for word.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <numeric>
#include <optional>
#include <string_view>
#include <string>
#include <vector>

#include "Pages_p.h"
#include "guidlet/pages/HelpPages.h"

namespace guidlet {
namespace {

TEST(HelpPages, IndexOfToolAndState) {
  struct Case {
    int64_t tool, state;
    size_t index;
    const char* name;  // element 0 of the page
    const char* line;  // element 1, or null when not checked
  };
  const Case cases[] = {
      {1, 0, 0, nullptr, nullptr},
      {14, 16, 112, "Vestora Tool", "Hovering over center"},
      {15, 0, 113, "Texture Tool", nullptr},
      {22, 3, 139, "Arc by Points Tool", "Creating arc (dragging)"},
      {46, 3, 323, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "tool " << c.tool << " state " << c.state);
    ASSERT_EQ(helpPageIndex(c.tool, c.state), c.index);
    const HelpPage& page = helpPages().at(c.index);
    if (c.name != nullptr) {
      EXPECT_EQ(page[0], c.name);
    }
    if (c.line != nullptr) {
      EXPECT_EQ(page[1], c.line);
    }
  }
  // Past the table: no tool number above 46 (nor 0) reaches a page.
  for (int64_t tool : {0, 47, 255}) EXPECT_EQ(helpPageIndex(tool, 0), helpPages().size());
}

TEST(HelpPages, CountsAndShapeOfEveryPage) {
  // A second reckoning of the total, independent of the compile-time check.
  const int64_t sum = std::accumulate(helpPageCounts.begin() + 1, helpPageCounts.end(), int64_t{0},
                                      [](int64_t a, int64_t c) { return a + c + 1; });
  EXPECT_EQ(sum, 324);
  ASSERT_EQ(helpPages().size(), 324u);
  EXPECT_EQ(helpPageCounts[0], 0);
  size_t walked = 0;  // the pages counted by walking the tools one after another
  for (int64_t tool = 1; tool <= kHighestTool; ++tool) {
    SCOPED_TRACE(testing::Message() << "tool " << tool);
    ASSERT_EQ(helpPageIndex(tool, 0), walked);
    const std::string& name = helpPages()[walked][0];
    EXPECT_FALSE(name.empty());
    EXPECT_EQ(helpPages()[walked].size(), 2u) << "a first page holds the name and description";
    for (int64_t state = 0; state <= helpPageCounts[static_cast<size_t>(tool)]; ++state) {
      const HelpPage& page = helpPages()[walked++];
      EXPECT_GE(page.size(), 2u);
      EXPECT_EQ(page.size() % 2, 0u);
      EXPECT_EQ(page[0], name) << "state " << state << " belongs to another tool";
      for (const std::string& text : page)
        for (unsigned char ch : text) EXPECT_LT(ch, 0x80) << text;  // plain in every code page
    }
  }
  EXPECT_EQ(walked, 324u);
}

TEST(HelpPages, PagesQuotedInFull) {
  struct Quoted {
    int64_t tool, state;
    HelpPage page;
  };
  const Quoted quoted[] = {
      {31,
       0,
       {"Straighten Tool",
        "The Straighten tool straightens path segments (based on their endpoints) when "
        "clicking on them. Segment handles are removed by default, but can be retained."}},
      {39,
       0,
       {"Scatterlet Tool",
        "The Scatterlet tool allows you to randomly change artwork in four different ways "
        "simply by adjusting the on-screen controls and clicking Apply or pressing the "
        "Enter key. You can change the selected art's hue, rotation, size, and position."}},
      {22, 1, {"Arc by Points Tool", "Creating arc", "Increase radius", "Toggle third point mode"}},
      {16,
       1,
       {"Texture Brush Tool", "Brushing", "Shift", "Constrain brush motion", "l-r",
        "Change brush size", "0-9", "Directly set brush opacity", "D",
        "Change drawing annotation color", "E", "Change erasing annotation color"}},
      {16,
       2,
       {"Texture Brush Tool", "Adjusting brush size/hardness", "Release Shift-Alt",
        "Adjust hardness"}},
      {39,
       1,
       {"Scatterlet Tool", "Hovering over Apply button", "Click", "Randomize the art",
        "Shift-click", "Randomize and deselect the art"}},
      {44,
       2,
       {"QX Color Select Tool", "Sampling Color", "Shift", "Retain transparency", "Alt",
        "Save to swatch", "Shift-Alt", "Save to global swatch"}},
      {29,
       8,
       {"Perpendicular Line Tool",
        "Creating line from path (Multi-line: segment)",
        "Shift",
        "Constrain line length",
        "Alt",
        "Toggle add points",
        "Increase radius",
        "Toggle ignore start path",
        "u-d",
        "Change number of lines",
        "l-r",
        "Change random variation",
        "A",
        "Cycle multi-line mode",
        "C",
        "Toggle offset/centering mode",
        "G",
        "Toggle grouping mode",
        "O",
        "Toggle overlap mode",
        "R",
        "Cycle random mode",
        "S",
        "Shuffle random seed"}},
      {36,
       1,
       {"QX Block Shadow Tool",
        "Drag-creating/editing standard shadow",
        "Shift",
        "Constrain angle",
        "Alt",
        "Constrain length",
        "u-d",
        "Change scale",
        "l-r",
        "Change gap value",
        "1 / 2",
        "Set scale to 100 / 200%",
        "5 / 7",
        "Set scale to 50% / 75%",
        "0",
        "Set scale to 0%",
        "A",
        "Toggle annotation readout",
        "C",
        "Change wireframe color",
        "D",
        "Default parameters",
        "G",
        "Toggle gaps",
        "Q",
        "Switch preview type",
        "S",
        "Toggle shadow strokes",
        "U",
        "Temporarily disable Smart Guides",
        "X",
        "Detach shadow immediately"}},
  };
  for (const Quoted& q : quoted)
    EXPECT_EQ(helpPages().at(helpPageIndex(q.tool, q.state)), q.page)
        << "tool " << q.tool << " state " << q.state;
}

TEST(HelpPages, SystemToolsNamesAndTopics) {
  struct Tool {
    int64_t tool;
    const char* name;
    const char* topic;
  };
  // The system's tools with their names and topics; tool 45 (a partner's) has no topic.
  const Tool tools[] = {
      {14, "Vestora Tool", "gdlt:680d038c-318e-420c-90ab-b6abbbbeadac"},
      {22, "Arc by Points Tool", "gdlt:dee2a142-b04d-482b-b965-5177569ec08b"},
      {29, "Perpendicular Line Tool", "gdlt:d4b8e32e-b19a-4259-86ba-c1fd213fd8ca"},
      {35, "QX Offset Tool", "gdlt:e0d26671-8ec6-4195-8ef2-a96c47d00ee4"},
      {36, "QX Block Shadow Tool", "gdlt:b4810028-bbef-4476-9e90-63595b5d08e3"},
      {44, "QX Color Select Tool", "gdlt:ab0c535b-0aed-4e9d-8e62-263e8770cf9a"},
  };
  for (const Tool& t : tools) {
    EXPECT_EQ(helpPages().at(helpPageIndex(t.tool, 0))[0], t.name);
    EXPECT_STREQ(helpTopicOf(t.tool), t.topic);
  }
  for (int64_t tool : {0, 1, 45, 46, 47}) EXPECT_EQ(helpTopicOf(tool), nullptr) << tool;
  // The context lines of the tools whose later pages share one line.
  for (int64_t state = 3; state <= 6; ++state)
    EXPECT_EQ(helpPages()[helpPageIndex(35, state)][1], "Drag-creating offset");
  for (int64_t state = 1; state <= 3; ++state)
    EXPECT_EQ(helpPages()[helpPageIndex(44, state)][1], "Sampling Color");
}

// The keys alone (every second string after the context line) of pages whose tools react
// to more keys in a state than a quick read shows: the gestures' own key handling, written
// out here key by key.
std::vector<std::string> keysOf(const HelpPage& page) {
  std::vector<std::string> keys;
  for (size_t i = 2; i < page.size(); i += 2) keys.push_back(page[i]);
  return keys;
}

TEST(HelpPages, KeysOfEachStateAsTheToolsReactToThem) {
  struct Keys {
    int64_t tool, state;
    std::vector<std::string> keys;
  };
  const Keys table[] = {
      // Effect editing: a widget drag (Ctrl slows, C recolours, Esc undoes), U only where the
      // drag snaps; the sync gesture's own keys.
      {14, 1, {"Shift", "Alt", "Ctrl", "C", "Esc"}},
      {14, 2, {"Shift", "Ctrl", "C", "U", "Esc"}},
      {14, 3, {"Shift", "Ctrl", "C", "Esc"}},
      {14, 8, {"Shift", "A", "N", "Backspace", "Esc"}},
      // Inside the transform box the editor moves the art; its stepper counts by 1 or 10.
      {14, 11, {"Click-drag", "Shift-drag", "Alt-click", "Double-click"}},
      {14, 13, {"Click", "Shift-click", "Alt-click"}},
      // Arc by Points: a drag adds the slow drag, joining and the mode keys.
      {22, 4, {"Shift", "Alt", "Ctrl", "J", "[ / ]", "X", "Increase radius", "Esc"}},
      // Line tools: no Shift rounding without a start path; the tool switch between gestures;
      // overlap only along a segment; no multiple lines in the Tangent Line tool.
      {29, 1, {"Alt", "Ctrl", "Decrease radius", "Esc"}},
      {29, 3, {"Shift", "Alt", "Increase radius", "A", "Decrease radius", "Esc"}},
      {29, 6, {"Shift", "Alt", "Increase radius", "u-d", "A", "C", "G", "R"}},
      {29, 10, {"Shift", "Alt", "Increase radius", "l-r", "A", "C", "G", "R", "S"}},
      {33, 4, {"Shift", "Alt", "Ctrl", "Increase radius", "Esc"}},
      {33, 6, {"Alt", "Ctrl", "Increase radius", "Esc"}},
      // Orient Transform's second line: the five switch keys; Quick Orient's quarter turns.
      {28, 3, {"Shift", "Alt", "Space", "A", "D", "R", "S", "Esc"}},
      {30, 3, {"Space", "Esc"}},
      {32, 3, {"Shift", "Ctrl", "Alt", "Esc"}},
      // Dirodava Rido Vod: a node goes in with Alt-click on a segment.
      {43, 8, {"Click-drag", "Alt-click"}},
      {44, 1, {"Alt", "Shift-Alt", "D"}},
      // Texture tool: uniform scaling (Alt about the centre, no Shift); no effect cycling.
      {15, 3, {"Alt", "Ctrl", "C", "Esc"}},
      {15, 6, {"Click-drag", "Shift-drag", "Ctrl-drag", "Double-click"}},
      // Scatterlet: C and G act during a drag; Enter applies, Shift deselects only on Apply.
      {39, 3, {"Click-drag", "Double-click", "Enter/Return"}},
      {39, 5, {"Shift", "Ctrl", "C", "G"}},
  };
  for (const Keys& k : table)
    EXPECT_EQ(keysOf(helpPages().at(helpPageIndex(k.tool, k.state))), k.keys)
        << "tool " << k.tool << " state " << k.state;
}

}  // namespace
}  // namespace guidlet

namespace guidlet {
namespace {

// The check the table is compiled with: it names the first tool whose written pages break
// the counts, for every way they can (evaluated while compiling, as the table's is).
constexpr std::vector<ToolText> writtenPages(int64_t tool, size_t states) {
  std::vector<ToolText> texts;
  for (int64_t t = 1; t <= kHighestTool; ++t) {
    const bool partner =
        std::find(std::begin(kPartnerTools), std::end(kPartnerTools), t) != std::end(kPartnerTools);
    if (partner && t != tool) continue;
    const size_t count =
        t == tool ? states : static_cast<size_t>(helpPageCounts[static_cast<size_t>(t)]) + 1;
    texts.push_back({t, "Tool", nullptr, std::vector<std::vector<std::string_view>>(count)});
  }
  return texts;
}
constexpr int64_t kVestoraTool = 14;  // 17 pages
static_assert(firstToolOffTheCounts(writtenPages(0, 0)) == std::nullopt, "the counts as they are");
static_assert(firstToolOffTheCounts(writtenPages(kVestoraTool, 16)) == kVestoraTool,
              "one page short");
static_assert(firstToolOffTheCounts(writtenPages(kVestoraTool, 18)) == kVestoraTool,
              "one page too many");
static_assert(firstToolOffTheCounts(writtenPages(3, 8)) == 3, "a partner tool written too");
constexpr std::vector<ToolText> withoutTool(int64_t tool) {
  std::vector<ToolText> texts = writtenPages(0, 0);
  std::erase_if(texts, [&](const ToolText& t) { return t.tool == tool; });
  return texts;
}
static_assert(firstToolOffTheCounts(withoutTool(kVestoraTool)) == kVestoraTool, "a tool left out");
constexpr std::vector<ToolText> withTool(int64_t tool) {
  std::vector<ToolText> texts = writtenPages(0, 0);
  texts.push_back({tool, "Tool", nullptr, {}});
  return texts;
}
static_assert(firstToolOffTheCounts(withTool(47)) == 47, "a tool number past the last");
static_assert(firstToolOffTheCounts(withTool(0)) == 0, "tool number 0, which has no pages");

TEST(HelpPages, TheCompiledTableHasEveryToolOnceAtItsCount) {
  EXPECT_EQ(firstToolOffTheCounts(systemToolTexts()), std::nullopt);
  EXPECT_EQ(firstToolOffTheCounts(writtenPages(kVestoraTool, 16)), kVestoraTool);
}

}  // namespace
}  // namespace guidlet
