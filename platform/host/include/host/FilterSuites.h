// Filters: menu commands that ask for their parameters ("AI Filter"/"AI Get Parameters")
// and then run over the selection ("AI Filter"/"AI Go"). The host keeps each filter's
// parameter block (an "AI MdMemory Suite" handle the module makes or resizes) between runs
// and hands the same block to every later run.
//
// Positions are part of the interface: never reorder.
#pragma once

#include <cstddef>

#include "host/DocumentTypes.h"
#include "host/HostMessages.h"
#include "host/Notifiers.h"
#include "host/SuiteCommon.h"

struct HostFilterRec;
using HostFilter = HostFilterRec*;
struct HostMenuItemRec;

// Category and title of a filter's menu command, each a length byte and the characters.
struct HostPlatformFilterData {
  const unsigned char* category;
  const unsigned char* title;
};

namespace hostmsg {
inline constexpr const char* kFilter = "AI Filter";
inline constexpr const char* kGetFilterParameters = "AI Get Parameters";
inline constexpr const char* kGoFilter = "AI Go";
}  // namespace hostmsg

// Both filter messages: the module may replace `parameters` (null before the first dialog)
// with a block of its own; the host keeps what the message holds on return.
struct HostFilterMessage {
  HostMessageData d;
  HostFilter filter;
  HostMdMemoryHandle parameters;
};

// ---- "AI Filter Suite" 4
struct HostFilterSuite {
  static constexpr const char* kName = host::suite::kFilter;
  static constexpr int32_t kVersion = 4;
  HostErr (*AddFilter)(HostPluginRef self, const char* name, const HostPlatformFilterData* data,
                       int32_t options, HostFilter* filter);  // 0
  HostErr (*GetFilterName)(HostFilter filter, const char** name);  // 1
  HostErr (*GetFilterOptions)(HostFilter filter, int32_t* options);  // 2
  HostErr (*SetFilterOptions)(HostFilter filter, int32_t options);  // 3
  HostErr (*GetFilterParameters)(HostFilter filter, HostMdMemoryHandle* parameters);  // 4
  HostErr (*SetFilterParameters)(HostFilter filter, HostMdMemoryHandle parameters);  // 5
  HostErr (*CountFilters)(int32_t* count);  // 6
  HostErr (*GetNthFilter)(int32_t n, HostFilter* filter);  // 7
  HostErr (*GetFilterPlugin)(HostFilter filter, HostPluginRef* plugin);  // 8
  // The filter's command is the host's own (not an "AI Menu Suite" item): kNotFound.
  HostErr (*GetFilterMenuItem)(HostFilter filter, HostMenuItemRec** item);  // 9
  HostProc reserved10[22];  // 10-31
};
static_assert(sizeof(HostFilterSuite) == 32 * sizeof(HostProc));
static_assert(offsetof(HostFilterSuite, GetFilterMenuItem) == 9 * sizeof(HostProc));
