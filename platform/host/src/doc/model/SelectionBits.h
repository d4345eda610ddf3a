// The selection attributes of the art slots, kept apart from the art records. Model
// sources only.
//
// Selecting or deselecting art changes none of its content: its record, its time stamps
// and the snapshots' copies of it stay as they were. The bits are kept in chunks of
// kChunk slots shared between the model and its snapshots; a write to a chunk a snapshot
// also holds copies that chunk first, so a snapshot after Select All costs a byte a slot.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "qxhost/Document.h"

namespace qxhost::doc {

class SelectionBits {
 public:
  static constexpr size_t kChunk = 1024;
  static constexpr uint32_t kBits = attr::kSelected | attr::kFullySelected | attr::kTargeted;

  // The selection attributes of slot i (attr bits; none for a slot never selected).
  uint32_t get(size_t i) const {
    const size_t k = i / kChunk;
    if (k >= chunks_.size() || !chunks_[k]) return 0;
    return decode((*chunks_[k])[i % kChunk]);
  }
  // Gives slot i the selection attributes of `bits` (other bits are left out).
  void set(size_t i, uint32_t bits) {
    const uint8_t code = encode(bits);
    const size_t k = i / kChunk;
    if (k >= chunks_.size()) {
      if (!code) return;
      chunks_.resize(k + 1);
    }
    std::shared_ptr<Chunk>& c = chunks_[k];
    if (!c) {
      if (!code) return;
      c = std::make_shared<Chunk>();
    } else if ((*c)[i % kChunk] == code) {
      return;
    } else if (c.use_count() > 1) {
      c = std::make_shared<Chunk>(*c);  // a snapshot holds this chunk as it was
    }
    (*c)[i % kChunk] = code;
  }
  // Whether both hold the very same chunks (a copy nobody wrote to since).
  bool sameChunks(const SelectionBits& o) const { return chunks_ == o.chunks_; }
  // Calls f with every slot whose attributes differ between this and `o`, in increasing
  // order, passing over the chunks they share; f answers false to stop.
  template <class F>
  void forDiffering(const SelectionBits& o, F f) const {
    const size_t n = std::max(chunks_.size(), o.chunks_.size());
    for (size_t k = 0; k < n; ++k) {
      const Chunk* a = k < chunks_.size() ? chunks_[k].get() : nullptr;
      const Chunk* b = k < o.chunks_.size() ? o.chunks_[k].get() : nullptr;
      if (a == b) continue;
      for (size_t s = 0; s < kChunk; ++s)
        if ((a ? (*a)[s] : 0) != (b ? (*b)[s] : 0) && !f(k * kChunk + s)) return;
    }
  }
  // The bytes of the chunks this holds that `base` does not share, and of its list.
  size_t ownBytes(const SelectionBits* base) const {
    size_t bytes = chunks_.size() * sizeof(chunks_[0]);
    for (size_t k = 0; k < chunks_.size(); ++k)
      if (chunks_[k] && !(base && k < base->chunks_.size() && base->chunks_[k] == chunks_[k]))
        bytes += sizeof(Chunk);
    return bytes;
  }

 private:
  using Chunk = std::array<uint8_t, kChunk>;
  static uint8_t encode(uint32_t bits) {
    return static_cast<uint8_t>(((bits & attr::kSelected) ? 1 : 0) |
                                ((bits & attr::kFullySelected) ? 2 : 0) |
                                ((bits & attr::kTargeted) ? 4 : 0));
  }
  static uint32_t decode(uint8_t code) {
    return ((code & 1) ? attr::kSelected : 0) | ((code & 2) ? attr::kFullySelected : 0) |
           ((code & 4) ? attr::kTargeted : 0);
  }
  std::vector<std::shared_ptr<Chunk>> chunks_;
};

}  // namespace qxhost::doc
