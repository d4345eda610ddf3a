// Received bytes of one pipe and the frame operations over them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <new>
#include <string>
#include <utility>

#include "uvcomms/Frame.h"

namespace uvcomms {
namespace dt {

// The blocks as they were read, in arrival order; `pos` is the read position inside
// the first block. A block is freed once all of its bytes have been consumed.
class ReadBuffer {
 public:
  struct Block {
    char* data;
    std::size_t size;  // bytes held
    std::size_t capacity = 0;  // room of a block that copies fill; 0: as given
  };

  // Smallest block that appendCopy allocates: reads of a few bytes share one.
  static constexpr std::size_t kCopyBlock = 4096;

  ReadBuffer() = default;
  ReadBuffer(const ReadBuffer&) = delete;
  ReadBuffer& operator=(const ReadBuffer&) = delete;
  ~ReadBuffer() { clear(); }

  // Takes over a block allocated with malloc.
  void append(char* data, std::size_t size) {
    if (size == 0) {
      std::free(data);
      return;
    }
    blocks_.push_back({data, size});
    total_ += size;
  }

  // Copies the bytes in, into the room left in the last block when there is some, so
  // that memory follows the bytes received however small the reads are.
  void appendCopy(const char* data, std::size_t size) {
    if (size == 0) return;
    if (!blocks_.empty()) {
      Block& last = blocks_.back();
      const std::size_t room = last.capacity > last.size ? last.capacity - last.size : 0;
      const std::size_t take = std::min(room, size);
      if (take > 0) {
        std::memcpy(last.data + last.size, data, take);
        last.size += take;
        total_ += take;
        data += take;
        size -= take;
      }
    }
    if (size == 0) return;
    std::size_t capacity = std::max(size, kCopyBlock);
    char* block = nullptr;
    if (spare_.data && spare_.capacity >= capacity) {
      block = spare_.data;
      capacity = spare_.capacity;
      spare_ = {};
    } else {
      block = static_cast<char*>(std::malloc(capacity));
      if (!block) throw std::bad_alloc();
    }
    std::memcpy(block, data, size);
    blocks_.push_back({block, size, capacity});
    total_ += size;
  }

  void clear() {
    for (auto& b : blocks_) std::free(b.data);
    blocks_.clear();
    std::free(spare_.data);
    spare_ = {};
    pos_ = 0;
    total_ = 0;
  }

  std::size_t blockCount() const { return blocks_.size(); }

  // Bytes after the read position.
  std::size_t available() const { return total_ - pos_; }

 protected:
  // Copies up to n bytes from the read position; answers how many were there.
  std::size_t peek(char* out, std::size_t n) const {
    std::size_t copied = 0;
    std::size_t offset = pos_;
    for (auto& b : blocks_) {
      if (copied == n) break;
      std::size_t take = std::min(n - copied, b.size - offset);
      std::memcpy(out + copied, b.data + offset, take);
      copied += take;
      offset = 0;
    }
    return copied;
  }

  // Consumes n bytes (which must be there), copying them to out when given.
  void consume(std::size_t n, char* out) {
    while (n > 0) {
      Block& b = blocks_.front();
      std::size_t take = std::min(n, b.size - pos_);
      if (out) {
        std::memcpy(out, b.data + pos_, take);
        out += take;
      }
      pos_ += take;
      n -= take;
      if (pos_ == b.size) {
        total_ -= b.size;
        release(b);
        blocks_.pop_front();
        pos_ = 0;
      }
    }
  }

  // A consumed block of copies is kept as the spare when it is the largest so far (up to
  // kLargestSpare), so that a stream of large reads reuses one block instead of
  // allocating and faulting in a fresh one per read.
  static constexpr std::size_t kLargestSpare = 1024 * 1024;
  void release(Block& b) {
    if (b.capacity > spare_.capacity && b.capacity <= kLargestSpare) {
      std::free(spare_.data);
      spare_ = b;
      spare_.size = 0;
    } else {
      std::free(b.data);
    }
  }

  std::deque<Block> blocks_;
  Block spare_{nullptr, 0, 0};  // none, or a block of copies with no bytes in it
  std::size_t pos_ = 0;
  std::size_t total_ = 0;  // bytes of all blocks, read or not
};

}  // namespace dt

// Frame operations over a received-bytes buffer.
template <class Buffer>
class CollectorT : public Buffer {
 public:
  // -1: fewer than 8 bytes after the read position; -2: the check word does not fit
  // the length, or the length exceeds what a reader accepts; else the payload length.
  // With consume set, the header bytes are taken out before the check.
  int64_t header(bool consume) {
    unsigned char h[kHeaderSize];
    if (this->peek(reinterpret_cast<char*>(h), kHeaderSize) < kHeaderSize) return -1;
    if (consume) this->consume(kHeaderSize, nullptr);
    uint32_t length = 0;
    if (!readHeader(h, length)) return -2;
    return length;
  }

  // 0: incomplete; 1: a whole frame is there; 2: the header is damaged.
  int state() {
    int64_t length = header(false);
    if (length == -2) return 2;
    if (length < 0) return 0;
    return this->available() >= kHeaderSize + static_cast<std::size_t>(length) ? 1 : 0;
  }

  // Appends the payload of the first frame and a NUL to `out` and answers 1, or
  // answers the state and leaves `out` alone. Copies each byte once, and into the room
  // `out` has already when it is reused.
  int extractAppend(std::string& out) {
    int s = state();
    if (s != 1) return s;
    auto length = static_cast<std::size_t>(header(true));
    const std::size_t at = out.size();
    out.resize_and_overwrite(at + length + 1, [&](char* data, std::size_t) {
      if (length > 0) this->consume(length, data + at);
      data[at + length] = '\0';
      return at + length + 1;
    });
    return 1;
  }

  // The payload of the first frame and 1, or an empty string and the state.
  std::pair<std::string, int> extract() {
    int s = state();
    if (s != 1) return {std::string(), s};
    auto length = static_cast<std::size_t>(header(true));
    std::string payload;
    payload.resize_and_overwrite(length, [&](char* data, std::size_t) {
      if (length > 0) this->consume(length, data);
      return length;
    });
    return {std::move(payload), 1};
  }
};

}  // namespace uvcomms
