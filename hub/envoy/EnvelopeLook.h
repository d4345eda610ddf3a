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
// shape without the scan. A text that a shape answers for only run by run (of another
// length) is learnt too, so that its length gets a whole compare of its own. A stream of
// more kinds or lengths than it keeps (members in another order each time) would have
// every shape learnt for nothing: once kShapes shapes in a row have given way unused, the
// next kUnlearntMisses texts that would be learnt are not. One per thread that looks.
class EnvelopeLook {
 public:
  bool acceptedAndNoAssetChange(std::string_view text);

  static constexpr std::size_t kShapes = 16;
  // Learning a shape costs about what a scan does: a pause this long keeps the waste of a
  // stream of many kinds small, and a stream that settles on a few kinds again is learnt
  // again soon.
  static constexpr unsigned kUnlearntMisses = 256;

 private:
  std::array<CompactShape, kShapes> shapes_;
  // A text matched the shape since it was learnt (see acceptedAndNoAssetChange).
  std::array<bool, kShapes> used_{};
  std::size_t lastMatched_ = 0;
  // Per shape, the last two others (the latest first) that answered for the text after it.
  std::array<std::array<unsigned char, 2>, kShapes> followed_{};
  void follows(std::size_t shape, std::size_t next);
  std::size_t nextLearnt_ = 0;  // the slot the next new shape takes
  unsigned unusedInARow_ = 0;  // shapes that gave way unused, one after the other
  unsigned unlearnt_ = 0;  // texts left that are not learnt
};

}  // namespace envoy
