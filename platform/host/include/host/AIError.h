// The host SDK's error exception: carries a host error code from a failed host call.
#pragma once

#include <exception>

#include "host/HostTypes.h"

namespace ai {

class Error : public std::exception {
 public:
  explicit Error(HostErr code) noexcept : code_(code) {}
  HostErr code() const noexcept { return code_; }
  operator HostErr() const noexcept { return code_; }
  const char* what() const noexcept override { return "host error"; }

 private:
  HostErr code_;
};

// Throws ai::Error when the code is not 0.
inline void check(HostErr code) {
  if (code != 0) throw Error(code);
}

}  // namespace ai
