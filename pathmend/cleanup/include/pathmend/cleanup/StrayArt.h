// The test for text frames that hold no visible text, and the two clean-ups that Pathmend's
// replay runs itself over a scope (stray points and empty text paths): each gathers its
// scope's art set, removes what it finds and answers how many went.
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

// Text of spaces (plain, en, em, thin), tabs, paragraph breaks and end-of-text marks only
// (or none).
bool textIsBlank(const char16_t* text, int32_t length);
// A frame with no text, or with blank text none of which is underlined.
bool textFrameIsBlank(HostArtHandle frame);
// A point-text frame with blank text; an area or on-path frame with blank text whose path
// paints nothing.
bool isEmptyTextPath(HostArtHandle frame);

int32_t removeStrayPoints(const CleanupScope& scope);
int32_t removeEmptyTextPaths(const CleanupScope& scope);

}  // namespace pathmend
