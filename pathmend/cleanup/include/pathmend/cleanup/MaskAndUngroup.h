// Opacity masks removed from the selected art, and groups dissolved all the way down. Both
// fill the result text the panel shows.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "host/ArtSuites.h"

namespace pathmend {

// The selected art's opacity masks deleted with their art. The count of masks removed.
int32_t removeOpacityMasks(std::string& resultText);

// What the user answers when groups would lose their look: 1 skips those groups, 2 cancels,
// 3 ungroups them anyway.
using UngroupWarning = std::function<int32_t()>;
inline constexpr int32_t kSkipTheseGroups = 1;
inline constexpr int32_t kCancelUngroup = 2;
inline constexpr int32_t kUngroupAnyway = 3;

// The selected groups (else every unlocked, visible group) dissolved with every group inside
// them. With `warn`, `ask` decides about groups with a look of their own; without it they
// are dissolved. The count of groups removed; -1 when the warning was cancelled (nothing
// changed, the result text left alone). `groupsFound`, when given, says whether the scope held
// any group at all: with none the command is not recorded.
int32_t completelyUngroup(bool warn, bool includeClipGroups, bool removeClippingPaths,
                          const UngroupWarning& ask, std::string& resultText,
                          bool* groupsFound = nullptr);

// One group: the groups inside it first, then itself, unless it keeps its look
// (`skipWithAppearance`) or is a clip group left whole. Its opacity mask's art takes its
// place above it; with `removeClippingPaths` its clipping paths go.
void ungroupRecursive(HostArtHandle group, bool skipWithAppearance, bool includeClipGroups,
                      bool removeClippingPaths, int32_t& counter, int32_t depth);

}  // namespace pathmend
