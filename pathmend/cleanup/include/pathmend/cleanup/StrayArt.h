// The two clean-ups that Pathmend's replay runs itself: stray points (open single-anchor
// paths) and text frames holding no visible text. Each gathers its scope, tests every
// object, disposes of the ones that fail and answers how many went.
#pragma once

#include <cstdint>
#include <vector>

#include "host/ArtSuites.h"

namespace pathmend {

// The objects a clean-up works on: the selected ones that are not locked (nor in a locked
// layer or group) when the document has a selection, else the visible ones, locked ones
// only when the user lets clean-ups affect them.
struct CleanupScope {
  bool selection = false;
  bool affectLocked = false;
};

// Paths, or art of every kind, in the scope.
std::vector<HostArtHandle> collectScopePaths(const CleanupScope& scope);
std::vector<HostArtHandle> collectScopeArt(const CleanupScope& scope);

// An open path of exactly one anchor that is no clipping path, no guide and no transform
// art of the maker's tools: a guide of one anchor is the user's marker and stays.
bool isStrayPoint(HostArtHandle art);
// Text whose characters are all white space (or none).
bool textIsBlank(const char16_t* text, int32_t length);
// A point-text frame with blank text; an area or on-path frame with blank text whose path
// paints nothing.
bool isEmptyTextPath(HostArtHandle frame);

int32_t removeStrayPoints(const CleanupScope& scope);
int32_t removeEmptyTextPaths(const CleanupScope& scope);

}  // namespace pathmend
