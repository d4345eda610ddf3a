// Errors of the companion link: std::error_code values holding libuv error numbers.
#pragma once

#include <system_error>

namespace uvcomms {

class uv_error_category : public std::error_category {
 public:
  const char* name() const noexcept override;
  std::string message(int value) const override;
  std::error_condition default_error_condition(int value) const noexcept override;
};

const std::error_category& uvErrorCategory();

inline std::error_code makeUvError(int value) { return {value, uvErrorCategory()}; }

}  // namespace uvcomms
