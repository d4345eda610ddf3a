// A settings stream over a string, for the tests of the settings files: the file helpers
// read and write through readExact and write, so no file is needed.
#pragma once

#include <cstring>
#include <string>

#include "plugin_base/QXFile.h"

namespace scatterly {

class TextStream : public QXFile {
 public:
  explicit TextStream(std::string text = {}) : text_(std::move(text)) {}
  bool readExact(void* buffer, size_t count) override {
    if (position_ + count > text_.size()) return false;
    std::memcpy(buffer, text_.data() + position_, count);
    position_ += count;
    return true;
  }
  void write(const void* bytes, size_t count) override {
    text_.append(static_cast<const char*>(bytes), count);
  }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
  size_t position_ = 0;
};

}  // namespace scatterly
