// The pages of one tool as written in the sources: its name, its help topic and, for each
// state from 0, the strings that follow the name on that state's page. The suite's own
// tools are written out and checked against the counts while compiling; the partner tools'
// pages are made from the counts.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "guidlet/pages/HelpPages.h"

namespace guidlet {

struct ToolText {
  int64_t tool;
  std::string_view name;
  const char* topic;  // null: the tool has no User Manual page
  std::vector<std::vector<std::string_view>> states;
};

// The 21 tools of the suite's own products, by tool number.
const std::vector<ToolText>& systemToolTexts();

// The tool numbers that partner products announce.
inline constexpr int64_t kPartnerTools[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                                            18, 19, 20, 21, 34, 37, 38, 40, 41, 42, 45, 46};
// A partner tool's pages, one per state from 0 to its count.
std::vector<HelpPage> partnerToolPages(int64_t tool);

// The first tool number whose pages break the table: a tool of `texts` outside 1 to 46, one
// written with other than its count plus one pages, or a tool number that `texts` and the
// partner tools do not cover exactly once; none when every tool is at its count.
constexpr std::optional<int64_t> firstToolOffTheCounts(const std::vector<ToolText>& texts) {
  std::array<int, kToolNumberCount> owners{};
  for (const ToolText& text : texts) {
    if (text.tool < 1 || text.tool > kHighestTool) return text.tool;
    const auto tool = static_cast<size_t>(text.tool);
    if (text.states.size() != static_cast<size_t>(helpPageCounts[tool]) + 1) return text.tool;
    ++owners[tool];
  }
  for (const int64_t tool : kPartnerTools) ++owners[static_cast<size_t>(tool)];
  for (size_t tool = 1; tool < kToolNumberCount; ++tool)
    if (owners[tool] != 1) return static_cast<int64_t>(tool);
  return std::nullopt;
}

}  // namespace guidlet
