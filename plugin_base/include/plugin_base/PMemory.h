// A bounded in-memory byte stream for big-endian blocks. With no buffer it runs a
// counting pass: writes only add to the position, whose final value is the size that a
// second pass with a buffer will need.
#pragma once

#include <cstddef>
#include <cstdint>

class PMemory {
 public:
  PMemory() = default;
  virtual ~PMemory();

  // Start and current pointer at `buffer` (null for a counting pass), position 0,
  // limit `size`.
  void setBuffer(void* buffer, size_t size);

  // Every operation answers false at once when the stream has failed; a failing
  // operation writes or reads nothing and marks the stream failed.
  bool writeInt16BE(int16_t value);
  bool readInt16BE(int16_t& value);
  bool writeBytes(const void* bytes, size_t count);
  bool readBytes(void* buffer, size_t count);

  bool isGood() const { return good_ != 0; }
  size_t position() const { return position_; }
  uint8_t* data() const { return start_; }

 private:
  bool put(const void* bytes, size_t count);
  bool get(void* buffer, size_t count);

  uint8_t* start_ = nullptr;
  uint8_t* current_ = nullptr;
  size_t position_ = 0;
  size_t limit_ = 0;
  int32_t good_ = 1;
};
