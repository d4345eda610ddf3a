// Paths too long to check: the host counts a path's anchors in 16 bits and answers an error
// for a path of more than 32,767, so the checks and operations that read anchors pass such
// a path by. Their results name how many they passed by.
#pragma once

#include <cstdint>
#include <string>

namespace pathmend {

// The operations (by number) that read paths anchor by anchor.
bool operationReadsAnchors(int32_t operation);

// The paths of the selection (or of the document) whose anchors the host cannot count.
int32_t countPathsTooLongToCheck(bool selection);

// "1 path too long to check", "n paths too long to check"; empty for n below 1.
std::string pathsTooLongText(int32_t count);

// `text` with the paths passed by named after it ("...; 2 paths too long to check"), or
// `text` as it is when there are none.
std::string withPathsTooLong(const std::string& text, int32_t count);

}  // namespace pathmend
