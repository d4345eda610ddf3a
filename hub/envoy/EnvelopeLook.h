// The envelope check of incoming messages that spares the parse.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "envoy/CompactScan.h"

namespace envoy {

// True when a look at the text shows, without parsing it, that parseEnvelope accepts it
// and that it is no asset change; false when that takes the parse.
bool acceptedAndNoAssetChange(std::string_view text);

// acceptedAndNoAssetChange for a stream of messages, which are mostly of a few kinds: the
// shapes (CompactShape) of the last few texts it accepted answer for texts of the same
// shape without the scan. One per thread that looks.
class EnvelopeLook {
 public:
  bool acceptedAndNoAssetChange(std::string_view text);

 private:
  static constexpr std::size_t kShapes = 4;
  std::array<CompactShape, kShapes> shapes_;
  std::size_t lastMatched_ = 0;
  std::size_t nextLearnt_ = 0;  // the slot the next new shape takes
};

}  // namespace envoy
