// A file stream over bytes in memory, for the tests and fuzz targets of readers and writers
// that go through readExact and write: reads take the bytes in order and fail past the
// end, writes append.
#pragma once

#include <cstring>
#include <string>
#include <utility>

#include "plugin_base/QXFile.h"

namespace qxtest {

class MemoryStream : public QXFile {
 public:
  explicit MemoryStream(std::string bytes = {}) : bytes_(std::move(bytes)) {}
  bool readExact(void* buffer, size_t count) override {
    if (position_ + count > bytes_.size()) return false;
    std::memcpy(buffer, bytes_.data() + position_, count);
    position_ += count;
    return true;
  }
  void write(const void* bytes, size_t count) override {
    bytes_.append(static_cast<const char*>(bytes), count);
  }
  const std::string& bytes() const { return bytes_; }
  size_t position() const { return position_; }

 private:
  std::string bytes_;
  size_t position_ = 0;
};

}  // namespace qxtest
