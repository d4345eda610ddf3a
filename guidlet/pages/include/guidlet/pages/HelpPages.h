// The help-page table: for every tool number that a tool of the suite (or of a partner
// product) announces through "Brivel ToolKeysShow Notifier", one page per hint state.
//
// A page is a list of 8-bit strings in the system code page: the tool's name, then on
// the tool's first page (state 0) its description, on every later page the context line
// naming the situation, then pairs of a key text and what the key does there.
//
// The table is built during the module's static initialisation and never changes; the
// page of a state is found only through the counts, so the counts and the pages must
// change together (checked at compile time for the total).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace guidlet {

using HelpPage = std::vector<std::string>;

// Tool numbers 0 (no tool announced) to 46.
inline constexpr size_t kToolNumberCount = 47;
inline constexpr int64_t kHighestTool = 46;

// Entry t: the highest state of tool t (tool t owns that count plus one pages); entry 0
// is 0, tool number 0 has no pages.
inline constexpr std::array<int64_t, kToolNumberCount> helpPageCounts = {
    0, 16, 5, 7, 11, 3,  4, 1, 3, 3, 3,  5, 15, 7, 16, 6, 2,  2, 1,  3, 1, 1, 4, 1,
    2, 2,  2, 2, 3,  12, 3, 2, 3, 6, 24, 6, 6,  2, 15, 5, 19, 3, 18, 8, 3, 9, 3};

inline constexpr size_t kHelpPageTotal = 324;

constexpr size_t pagesOfCounts() {
  size_t total = 0;
  for (size_t tool = 1; tool < kToolNumberCount; ++tool)
    total += static_cast<size_t>(helpPageCounts[tool]) + 1;
  return total;
}
static_assert(pagesOfCounts() == kHelpPageTotal,
              "every page of the table belongs to one state of one tool");

// The 324 pages in table order: tool 1 state 0, tool 1 state 1, ..., tool 46's last.
const std::vector<HelpPage>& helpPages();

// Position of the page of `tool` at `state`: the pages of the tools before it plus the
// state. The state is not checked (callers first bring a state above the tool's count
// back to 0); a tool outside 1 to 46 gives kHelpPageTotal, past the last page, so that no
// caller reads beyond the counts.
size_t helpPageIndex(int64_t tool, int64_t state);

// The help topic a tool's User Manual button requests; null for a tool without one.
const char* helpTopicOf(int64_t tool);

}  // namespace guidlet
