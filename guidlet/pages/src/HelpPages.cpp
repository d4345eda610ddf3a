#include "guidlet/pages/HelpPages.h"

#include <string>
#include <string_view>
#include <utility>

#include "Pages_p.h"

namespace guidlet {

namespace {

// Every tool's pages in table order, each page with the tool's name first. That the written
// pages match the counts is checked while compiling (SystemToolPages.cpp).
std::vector<HelpPage> buildHelpPages() {
  std::vector<const ToolText*> byTool(kToolNumberCount, nullptr);
  for (const ToolText& text : systemToolTexts()) byTool[static_cast<size_t>(text.tool)] = &text;
  std::vector<HelpPage> pages;
  pages.reserve(kHelpPageTotal);
  for (size_t tool = 1; tool < kToolNumberCount; ++tool) {
    const ToolText* text = byTool[tool];
    if (text == nullptr) {
      for (HelpPage& page : partnerToolPages(static_cast<int64_t>(tool)))
        pages.push_back(std::move(page));
      continue;
    }
    for (const std::vector<std::string_view>& state : text->states) {
      HelpPage page{std::string(text->name)};
      page.insert(page.end(), state.begin(), state.end());
      pages.push_back(std::move(page));
    }
  }
  return pages;
}

// Built while the module loads; nothing writes it afterwards.
const std::vector<HelpPage> gHelpPages = buildHelpPages();

}  // namespace

const std::vector<HelpPage>& helpPages() { return gHelpPages; }

size_t helpPageIndex(int64_t tool, int64_t state) {
  if (tool < 1 || tool > kHighestTool) return kHelpPageTotal;
  int64_t index = 0;
  for (int64_t t = 1; t < tool; ++t) index += helpPageCounts[static_cast<size_t>(t)] + 1;
  return static_cast<size_t>(index + state);
}

const char* helpTopicOf(int64_t tool) {
  if (tool < 1 || tool > kHighestTool) return nullptr;
  for (const ToolText& text : systemToolTexts())
    if (text.tool == tool) return text.topic;
  return nullptr;
}

}  // namespace guidlet
