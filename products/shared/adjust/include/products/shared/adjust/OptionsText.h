// The options text: the common options as lines of "/key value" (the dictionary keys;
// integers in decimal, booleans 0 or 1, reals with six decimals, binary entries as x and
// two upper-case hexadecimal digits per byte). Options files, the default options file and
// the built-in presets all hold it. Readers take the lines in any order.
#pragma once

#include <cstdint>

#include "products/shared/artkit/BinaryStream.h"
#include "products/shared/adjust/CommonAdjustmentOptions.h"

namespace qxadjust {

// Key characters stored (more are counted, and such a key is ignored), and value bytes.
inline constexpr size_t kOptionsKeyChars = 64;
inline constexpr size_t kOptionsValueBytes = 512;
// A line (key part and hex digits) stays within this many characters: a binary entry
// that would not fit is left out.
inline constexpr size_t kOptionsLineChars = 504;
inline constexpr size_t kOptionsBinaryBytes = 256;

// One line per entry of the options' dictionary form, in the dictionary's order. Answers
// 0, or the host's error making the dictionary.
int32_t writeOptionsText(const CommonAdjustmentOptions& options, qxartkit::QXTintwellFile& stream);
// Every well-formed line as an entry of a new dictionary (the key unescaped; the value a
// binary entry after an x, else an integer, else a real), which the caller releases; null
// when no line was taken. Answers 0, "S!Fd" without the dictionary suite, or the host's
// error making the dictionary.
int32_t readOptionsEntries(qxartkit::QXTintwellFile& stream, HostDictionaryRef& dictionary);
// Reads every well-formed line; when any was taken, the options read them over their
// current values and are validated, and `taken` (when given) is set. Answers 0, "S!Fd"
// without the dictionary suite, or the host's error making the dictionary.
int32_t readOptionsText(CommonAdjustmentOptions& options, qxartkit::QXTintwellFile& stream,
                        bool* taken = nullptr);

}  // namespace qxadjust
