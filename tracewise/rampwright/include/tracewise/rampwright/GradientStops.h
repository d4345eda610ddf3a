// The Rampwright's stop rearrangements: rotating the stop colours, shuffling them,
// spreading the stops (eased, with or without their midpoints) and reversing the ramp. A
// gradient is never edited: the paint gets a new gradient of the same type, and within one
// command every paint that shared an old gradient gets the same new one.
#pragma once

#include <array>
#include <cstdint>
#include <random>
#include <unordered_map>
#include <vector>

#include "host/PaintRecords.h"
#include "host/PaintSuites.h"

namespace tracewise {

// Rearranges a whole stop list by command 12 to 17 (other numbers leave it alone). The
// shuffle draws u in [0, 1) as one 32-bit output times 2^-32 and takes the pool's stop
// floor(u m) of its m stops, so that every stop is as likely.
void rearrangeStops(std::vector<HostGradientStop>& stops, int32_t command, double easing,
                    std::mt19937& random);

// The gradients one stop command has made so far: the pairs in the order they were made,
// found by old gradient and, for the shuffle's merge, by a hash of their stops.
class GradientMap {
 public:
  explicit GradientMap(std::vector<std::array<void*, 2>>& pairs) : pairs_(pairs) {}
  // Empties the pairs and both look-ups (before and after every command).
  void clear();
  HostGradientHandle newFor(HostGradientHandle old) const;
  // A gradient already made whose stops and type equal these (compared whole through the
  // host's gradients), or null.
  HostGradientHandle equalTo(HostGradientHandle made, int16_t type,
                             const std::vector<HostGradientStop>& stops) const;
  void add(HostGradientHandle old, HostGradientHandle made, int16_t type,
           const std::vector<HostGradientStop>& stops);
  size_t size() const { return pairs_.size(); }

 private:
  std::vector<std::array<void*, 2>>& pairs_;
  std::unordered_map<HostGradientHandle, HostGradientHandle> byOld_;
  std::unordered_multimap<uint64_t, size_t> byStops_;  // stops' hash -> pair index
};

// Gives the colour's gradient the command's arrangement through a new gradient (or the one
// this command already made for it). A gradient that cannot be made, read whole or written
// whole leaves the colour as it was, and a gradient made for it is deleted again. Answers
// whether the colour changed.
bool transformGradientStops(HostColor& colour, int32_t command, double easing, std::mt19937& random,
                            GradientMap& map);

// Both host gradients loaded as models and compared whole.
bool gradientsEqual(HostGradientHandle a, HostGradientHandle b);

}  // namespace tracewise
