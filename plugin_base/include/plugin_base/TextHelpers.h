// UTF-16 text helpers of the product code (NUL-terminated arrays of 16-bit units, handled
// unit by unit) and host Unicode strings that dispose of themselves.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "host/HostAppSuites.h"

namespace pluginbase {

// A host Unicode string owned for one scope; making one that the host refuses throws
// ai::Error with the host's code.
class HostString {
 public:
  static HostString fromPlatform(const char* text, int32_t length = -1);
  static HostString fromUTF16(const char16_t* text, int32_t length = -1);
  HostString(HostString&& other) noexcept : str_(other.str_) { other.str_ = nullptr; }
  HostString& operator=(HostString&&) = delete;
  ~HostString();
  HostUnicodeString get() const { return str_; }

 private:
  explicit HostString(HostUnicodeString str) : str_(str) {}
  HostUnicodeString str_ = nullptr;
};

// Removes trailing units that the host calls white space.
void trimTrailingBlanks(char16_t* text);
// Whether `unit` occurs before the terminator.
bool containsChar(const char16_t* text, char16_t unit);
// Same units up to and including the terminator.
bool utf16Equal(const char16_t* a, const char16_t* b);
// Compared as host strings; a null text is an empty one.
bool equalUTF16Text(const char16_t* a, const char16_t* b);
// Copies at most `count` units and a terminator (the destination holds count + 1).
size_t copyUTF16(const char16_t* source, char16_t* destination, size_t count);
// Copies a name of at most 64 units into a field of 65.
size_t copyWide64(const char16_t* source, char16_t* destination);
// The text in the platform code page into `buffer` of `capacity` bytes with a
// terminator; answers the length, or -1 when the text does not fit or cannot be converted
// (the buffer then holds an empty text).
int32_t toPlatformText(const char16_t* text, char* buffer, size_t capacity);
// Removes the trailing zeros of a decimal number text, then the decimal separator when
// it is left last ("12.50" gives "12.5", "100.00" gives "100"). A text without the
// separator is left alone.
void trimTrailingZeros(std::string& number, char decimalSeparator);
// The platform-encoded text as UTF-16 into `buffer` (room for the text's byte length + 1
// units), a character the host cannot map becoming a replacement; answers the units
// written before the terminator. Should the host refuse, each byte is widened by the
// platform code page instead.
int32_t toWideString(const char* text, char16_t* buffer);
// The platform-encoded text widened byte by byte by the platform code page into a field of
// 64 units (at most 63 and a terminator); answers the units written.
int32_t toWideString64(const char* text, char16_t* buffer);
// The units of a host string, at most 71, and a terminator into a field of 72.
int32_t copyUnicodeToUTF16(HostUnicodeString str, char16_t* buffer);
// Units before the terminator.
size_t wideStringLength(const char16_t* text);
// Appends "." and the widened bytes of `extension` (nothing when it is empty); answers
// `text`, which must have the room.
char16_t* appendDotExtension(char16_t* text, const char* extension);
// The host string in the host encoding `encoding` into `buffer` of `size` bytes (at least
// 2) and two zero bytes, whole characters only, dropping the last ones until it fits.
// Answers the size the whole text needs with its two zero bytes. A host refusal throws
// ai::Error.
int32_t copyUnicodeStringToBuffer(HostUnicodeString str, char* buffer, size_t size,
                                  int32_t encoding);
// Finds the one "_var_" marker of a name (not at its start); `index` receives the first
// position after it.
bool findVarMarker(HostUnicodeString str, int32_t& index);

}  // namespace pluginbase
