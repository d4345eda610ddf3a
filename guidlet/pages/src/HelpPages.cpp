#include "guidlet/pages/HelpPages.h"

#include <stdexcept>

#include "Pages_p.h"

namespace guidlet {

namespace {

// Every tool's pages in table order, each page with the tool's name first. A tool whose
// written pages do not match its count would shift every later tool's pages: the module
// refuses to load rather than show wrong help.
std::vector<HelpPage> buildHelpPages() {
  std::vector<const ToolText*> byTool(kToolNumberCount, nullptr);
  for (const auto* texts : {&systemToolTexts(), &partnerToolTexts()})
    for (const ToolText& text : *texts) byTool.at(static_cast<size_t>(text.tool)) = &text;
  std::vector<HelpPage> pages;
  pages.reserve(kHelpPageTotal);
  for (size_t tool = 1; tool < kToolNumberCount; ++tool) {
    const ToolText* text = byTool[tool];
    if (text == nullptr || text->states.size() != static_cast<size_t>(helpPageCounts[tool]) + 1)
      throw std::logic_error("help pages of tool " + std::to_string(tool) +
                             " do not match the counts");
    for (const std::vector<std::string>& state : text->states) {
      HelpPage page{text->name};
      page.insert(page.end(), state.begin(), state.end());
      pages.push_back(std::move(page));
    }
  }
  return pages;
}

std::vector<HelpPage> initHelpPages() { return buildHelpPages(); }

// Built while the module loads; nothing writes it afterwards.
const std::vector<HelpPage> gHelpPages = initHelpPages();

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
