// The pages of one tool as written in the sources: its name, its help topic and, for each
// state from 0, the strings that follow the name on that state's page.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace guidlet {

struct ToolText {
  int64_t tool;
  std::string name;
  const char* topic;  // null: the tool has no User Manual page
  std::vector<std::vector<std::string>> states;
};

// The 21 tools of the suite's own products, by tool number.
const std::vector<ToolText>& systemToolTexts();
// The tool numbers that partner products announce.
const std::vector<ToolText>& partnerToolTexts();

}  // namespace guidlet
