// The pages of the tool numbers that partner products announce through the same notifier.
// The panel only needs their counts to stay as listed; their texts are neutral ones of
// our own: a name and description, then one context line per state and no key rows.
#include <string>

#include "Pages_p.h"
#include "guidlet/pages/HelpPages.h"

namespace guidlet {

std::vector<HelpPage> partnerToolPages(int64_t tool) {
  const std::string number = std::to_string(tool);
  const std::string name = "Partner Tool " + number;
  std::vector<HelpPage> pages;
  pages.push_back({name,
                   "A tool of a partner plug-in. Its keyboard shortcuts are listed here "
                   "while it is in use."});
  for (int64_t state = 1; state <= helpPageCounts[static_cast<size_t>(tool)]; ++state)
    pages.push_back({name, "Situation " + std::to_string(state) + " of partner tool " + number});
  return pages;
}

}  // namespace guidlet
