// The common options as typed action parameters: the keys every adjuster's action
// declares, records and replays before or after its own. Fractions travel as percent.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "host/ActionSuites.h"
#include "products/shared/adjust/AdjustContext.h"
#include "products/shared/adjust/CommonAdjustmentOptions.h"

namespace qxadjust {

// String list 11000: the shown names of the keys, and the Overprint choices' names at
// entries 26 to 29.
inline constexpr int32_t kCommonStringList = 11000;
inline constexpr int32_t kOverprintNameEntry = 26;
// Shown names are fetched with at most this many characters.
inline constexpr size_t kShownNameChars = 63;

// An entry of string list 11000 (1-based); the shell answers from the module's resources.
// Empty when the entry is missing.
using StringListEntry = std::function<std::string(int32_t entry)>;
// The built-in English texts of the entries the common keys use.
std::string commonStringEntry(int32_t entry);

// Declares the keys in their order; every key is shown but "cvBC".
void registerCommonActionParams(HostActionParamType type, const StringListEntry& text);
// Writes every key; host errors are ignored. Answers 0.
int32_t writeCommonActionParams(const CommonAdjustmentOptions& options, HostActionParamValue value,
                                const StringListEntry& text);
// Reads every key present; the rich-black target goes through scratch buffer 0. Answers
// the host's result of fetching its bytes, or 0 when it is absent, empty or no buffer
// could be had.
int32_t readCommonActionParams(CommonAdjustmentOptions& options, HostActionParamValue value,
                               AdjustContext& context);

}  // namespace qxadjust
