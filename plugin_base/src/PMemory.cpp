/*
 * Moves a cursor through a caller-supplied block and checks each transfer against the limit before
 * a byte is copied. With no block attached, writes only advance the position, so the same writing
 * routine can measure first and fill later. A refused transfer clears good_, which makes later
 * transfers fail too; setBuffer rewinds but does not touch that state.
 */
#include "plugin_base/PMemory.h"

#include <cstring>

PMemory::~PMemory() = default;

void PMemory::setBuffer(void* buffer, size_t size) {
  start_ = static_cast<uint8_t*>(buffer);
  current_ = start_;
  position_ = 0;
  limit_ = size;
}

bool PMemory::put(const void* bytes, size_t count) {
  if (!good_) return false;
  if (start_ != nullptr) {
    // Subtracting avoids the overflow that position_ + count could have: at position 8 of 10, a
    // count of 3 is refused.
    if (count > limit_ - position_) {
      good_ = 0;
      return false;
    }
    if (count > 0) std::memcpy(current_, bytes, count);
    current_ += count;
  }
  position_ += count;
  return true;
}

bool PMemory::get(void* buffer, size_t count) {
  if (!good_) return false;
  // A counting pass has nothing to read.
  if (start_ == nullptr || count > limit_ - position_) {
    good_ = 0;
    return false;
  }
  if (count > 0) std::memcpy(buffer, current_, count);
  current_ += count;
  position_ += count;
  return true;
}

bool PMemory::writeInt16BE(int16_t value) {
  const auto u = static_cast<uint16_t>(value);
  // High byte first: 0x1234 goes out as 12 34, and -2 as FF FE.
  const uint8_t bytes[2] = {static_cast<uint8_t>(u >> 8), static_cast<uint8_t>(u & 0xFF)};
  return put(bytes, 2);
}

bool PMemory::readInt16BE(int16_t& value) {
  uint8_t bytes[2];
  if (!get(bytes, 2)) return false;
  value = static_cast<int16_t>(static_cast<uint16_t>((bytes[0] << 8) | bytes[1]));
  return true;
}

bool PMemory::writeBytes(const void* bytes, size_t count) { return put(bytes, count); }

bool PMemory::readBytes(void* buffer, size_t count) { return get(buffer, count); }
