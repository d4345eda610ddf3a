// A table from art to a position in a list, for the Parameter Editor's look-ups of an art
// among a row's instances and among a parameter's values. One refresh fills one table per
// row and per parameter with every target; a flat block probed linearly (no node per art)
// keeps the filling, the look-ups and the clearing cheap for thousands of targets.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "host/DocumentTypes.h"

namespace vestora {

class ArtIndex {
 public:
  // The art's position; -1 when the art is not in the table.
  int64_t find(HostArtHandle art) const;
  // Adds the art at `position` unless it is there already: answers the position the table
  // holds for the art and whether it was added.
  std::pair<size_t, bool> emplace(HostArtHandle art, size_t position);
  size_t size() const { return count_ + (hasNull_ ? 1 : 0); }
  void clear();

 private:
  struct Slot {
    HostArtHandle art = nullptr;  // null marks a free slot
    size_t position = 0;
  };
  size_t slotOf(HostArtHandle art) const;  // the art's slot, or the free slot that ends its run
  void grow();

  std::vector<Slot> slots_;  // a power of two long, at most half full
  size_t count_ = 0;  // slots in use
  // A null art cannot sit in a slot: its position is kept aside.
  bool hasNull_ = false;
  size_t nullPosition_ = 0;
};

}  // namespace vestora
