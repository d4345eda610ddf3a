// The sampling line kept in the document's dictionary under "QXTracewiseGA_SL", an array of
// 2N reals (x0, y0, x1, y1, ...), so that it survives saving and undo.
#pragma once

#include <vector>

#include "host/DictionarySuites.h"
#include "tracewise/gradient_from_art/SampledGradient.h"

namespace tracewise {

inline constexpr const char* kSamplingLineKey = "QXTracewiseGA_SL";
inline constexpr size_t kSamplingLineMaxNodes = 256;

// Replaces `line` with the document's record: false, with the line empty, without a record of
// at least four entries, with an entry that is no finite real, or with fewer than two nodes.
// An odd last entry is ignored; nodes past the 256th are not read.
bool readSamplingLine(const HostArraySuite* arrays, std::vector<LinePoint>& line);
// Replaces the document's record with the line.
HostErr writeSamplingLine(const HostArraySuite* arrays, const std::vector<LinePoint>& line);
void removeSamplingLineRecord();

}  // namespace tracewise
