#include "UvError.h"

#include <uv.h>

namespace uvcomms {

const char* uv_error_category::name() const noexcept { return "libuv_error"; }

std::string uv_error_category::message(int value) const {
  if (value == 0) return "success";
  return uv_strerror(value);
}

std::error_condition uv_error_category::default_error_condition(int value) const noexcept {
  return {-value, std::generic_category()};
}

const std::error_category& uvErrorCategory() {
  static const uv_error_category category;
  return category;
}

}  // namespace uvcomms
