// Checkup profiles: which issue kinds a checkup looks for and with which parameters. The
// reserved profile "[Check All Issues]" looks for every kind with the current options.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace pathmend {

struct PathmendPreferences;

inline constexpr int32_t kCheckupKindCount = 22;  // internal operation numbers 0..21

struct CheckupEntry {
  int32_t operation = 0;
  std::array<double, 3> parameters{};
  bool flag = false;
};

struct CheckupProfile {
  std::array<char16_t, 65> name{};  // 64 units and a terminator
  std::vector<CheckupEntry> entries;
};

// Writes `operation` into `entry` and, for an operation with parameters, the option fields
// it runs with (flags as 1.0 or 0.0); the other fields keep what the caller put there.
void profileEntryFromOptions(const PathmendPreferences& options, int32_t operation,
                             CheckupEntry& entry);

// "[Check All Issues]": one entry per issue kind in number order, entry 0 without parameters.
CheckupProfile checkAllIssuesProfile(const PathmendPreferences& options);

}  // namespace pathmend
