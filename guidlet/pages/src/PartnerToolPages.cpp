// The pages of the tool numbers that partner products announce through the same notifier.
// The panel only needs their counts to stay as listed; their texts are neutral ones of
// our own: a name and description, then one context line per state and no key rows.
#include <string>

#include "Pages_p.h"
#include "guidlet/pages/HelpPages.h"

namespace guidlet {

namespace {

constexpr int64_t kPartnerTools[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                                     18, 19, 20, 21, 34, 37, 38, 40, 41, 42, 45, 46};

std::vector<ToolText> build() {
  std::vector<ToolText> texts;
  for (int64_t tool : kPartnerTools) {
    const std::string number = std::to_string(tool);
    ToolText text{tool, "Partner Tool " + number, nullptr, {}};
    text.states.push_back(
        {"A tool of a partner plug-in. Its keyboard shortcuts are listed here "
         "while it is in use."});
    for (int64_t state = 1; state <= helpPageCounts[static_cast<size_t>(tool)]; ++state)
      text.states.push_back({"Situation " + std::to_string(state) + " of partner tool " + number});
    texts.push_back(std::move(text));
  }
  return texts;
}

}  // namespace

const std::vector<ToolText>& partnerToolTexts() {
  static const std::vector<ToolText> texts = build();
  return texts;
}

}  // namespace guidlet
