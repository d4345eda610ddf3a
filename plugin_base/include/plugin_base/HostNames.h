// The names the host passes to a module (callers, selectors, notifier types) and the
// notifiers the maker's products send to each other.
#pragma once

#include <cstring>

namespace pluginbase {

// True when both names are present and equal. The host passes its names as C strings that
// may be null (a message without a selector); a null name equals nothing, itself included.
[[nodiscard]] inline bool sameName(const char* a, const char* b) noexcept {
  return a != nullptr && b != nullptr && std::strcmp(a, b) == 0;
}

// Notifiers of the maker's suite: every product registers and sends them under these
// names, so that one product's broadcast reaches the others.
namespace suitenotifier {
// "Show All" (data: an int32_t 1) and "Hide All" (no data) of the Window menu.
inline constexpr const char* kShowAllPanels = "Brivel Show All Panels Notifier";
// A product's panel graphs are out of date (a shared setting changed).
inline constexpr const char* kRefreshPanelGraphs = "Brivel Refresh Panel Graphs Notifier";
// The key hints of the current tool (a tool number and a state byte).
inline constexpr const char* kToolKeysShow = "Brivel ToolKeysShow Notifier";
// A product is about to warn that the core plug-in is missing (no data): the others stay
// silent, so that the user sees the warning once.
inline constexpr const char* kWarningShown = "Brivel Unified Plugin Warning Shown Notifier";
}  // namespace suitenotifier

}  // namespace pluginbase
