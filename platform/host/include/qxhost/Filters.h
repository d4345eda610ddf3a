// The filters modules added, and running them as the user would from their menu command.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/FilterSuites.h"
#include "host/HostAppSuites.h"

namespace qxhost {
class Host;
class Scenario;

namespace filters {

void installFilterSuite(Host& host);  // offers the suite and forgets every filter

struct FilterInfo {
  HostPluginRef owner = nullptr;
  std::string name, category, title;
  int32_t options = 0;
  HostMdMemoryHandle parameters = nullptr;  // the block kept between runs
  // Its item in the menu group of its category (made with the filter); choosing the item
  // runs the filter.
  HostMenuItemHandle menuItem = nullptr;
};
std::vector<HostFilter> filters();  // in the order added
const FilterInfo* filterInfo(HostFilter f);
HostFilter findFilter(std::string_view name);
HostFilter filterOfMenuItem(HostMenuItemHandle item);  // null: not a filter's item

// Runs the filter: "AI Get Parameters" (unless `again`, which repeats the last parameters
// without asking), then "AI Go" with the same block. A dialog answered with an error
// (the user cancelled) ends the run with that code and no "AI Go". While actions are
// recorded, a run is kept as a step of the host's own unless the filter's module recorded
// an action event during "AI Go" (it then replays the run through that event).
HostErr runFilter(HostFilter f, bool again = false);
// Scenario command run-filter <name> (run-filter-again <name> repeats without asking).
void addFilterCommands(Scenario& scenario);

}  // namespace filters
}  // namespace qxhost
