// Strict conversions between UTF-8 and UTF-16 (library names, side files): overlong
// forms, encoded surrogates, values above U+10FFFF and unpaired surrogates are illegal.
// On a partial result both ranges are advanced to where the conversion stopped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace mottlex {

enum class ConversionResult { Ok = 0, SourceExhausted = 1, TargetExhausted = 2, SourceIllegal = 3 };

ConversionResult convertUtf8ToUtf16(const uint8_t*& source, const uint8_t* sourceEnd,
                                    char16_t*& target, char16_t* targetEnd);
ConversionResult convertUtf16ToUtf8(const char16_t*& source, const char16_t* sourceEnd,
                                    uint8_t*& target, uint8_t* targetEnd);
// Whether the `length` bytes (1 to 4) are one legal UTF-8 sequence.
bool isLegalUtf8Sequence(const uint8_t* bytes, size_t length);
// UTF-8 text as UTF-16, up to where it stops being legal.
std::u16string utf16Of(const std::string& text);

}  // namespace mottlex
