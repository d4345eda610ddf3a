#include "plugin_base/TextHelpers.h"

#include <cstring>
#include <vector>

#include "host/AIError.h"
#include "host/PlumbingSuites.h"
#include "plugin_base/ProductSuites.h"

namespace pluginbase {

HostString HostString::fromPlatform(const char* text, int32_t length) {
  HostUnicodeString s = nullptr;
  ai::check(sAIUnicodeString->NewFromPlatform(text, length, &s));
  return HostString(s);
}

HostString HostString::fromUTF16(const char16_t* text, int32_t length) {
  HostUnicodeString s = nullptr;
  ai::check(sAIUnicodeString->NewFromUTF16(text, length, &s));
  return HostString(s);
}

HostString::~HostString() {
  if (str_) sAIUnicodeString->Dispose(str_);
}

namespace {
size_t unitCount(const char16_t* text) {
  size_t n = 0;
  while (text[n]) ++n;
  return n;
}
}  // namespace

void trimTrailingBlanks(char16_t* text) {
  size_t n = unitCount(text);
  while (n > 0 && sAICharacterEncoding->IsWhiteSpace(text[n - 1])) text[--n] = 0;
}

bool containsChar(const char16_t* text, char16_t unit) {
  for (; *text; ++text)
    if (*text == unit) return true;
  return false;
}

bool utf16Equal(const char16_t* a, const char16_t* b) {
  for (;; ++a, ++b) {
    if (*a != *b) return false;
    if (*a == 0) return true;
  }
}

bool equalUTF16Text(const char16_t* a, const char16_t* b) {
  HostString sa = HostString::fromUTF16(a);
  HostString sb = HostString::fromUTF16(b);
  int32_t result = 1;
  return sAIUnicodeString->Compare(sa.get(), 0, -1, sb.get(), 0, -1, &result) == 0 && result == 0;
}

size_t copyUTF16(const char16_t* source, char16_t* destination, size_t count) {
  size_t n = 0;
  while (n < count && source[n]) {
    destination[n] = source[n];
    ++n;
  }
  destination[n] = 0;
  return n;
}

size_t copyWide64(const char16_t* source, char16_t* destination) {
  return copyUTF16(source, destination, 64);
}

int32_t toPlatformText(const char16_t* text, char* buffer, size_t capacity) {
  if (capacity == 0) return -1;
  buffer[0] = 0;
  size_t units = unitCount(text);
  // Room for the terminator is kept back from what the conversion may write.
  size_t length = 0;
  HostErr err = sAICharacterEncoding->ConvertBuffer(text, units * sizeof(char16_t),
                                                    hostencoding::kUTF16, buffer, capacity - 1,
                                                    hostencoding::kPlatform, &length, 0);
  if (err != 0 || length >= capacity) {
    buffer[0] = 0;
    return -1;
  }
  buffer[length] = 0;
  return static_cast<int32_t>(length);
}

void trimTrailingZeros(std::string& number, char decimalSeparator) {
  if (number.find(decimalSeparator) == std::string::npos) return;
  while (!number.empty() && number.back() == '0') number.pop_back();
  if (!number.empty() && number.back() == decimalSeparator) number.pop_back();
}

bool findVarMarker(HostUnicodeString str, int32_t& index) {
  int32_t length = 0;
  if (sAIUnicodeString->Length(str, &length) != 0 || length < 6) return false;
  int hits = 0;
  int32_t last = -1;
  for (int32_t start = 0;;) {
    HostString marker = HostString::fromPlatform("_var_");
    int32_t at = -1;
    if (sAIUnicodeString->Find(str, marker.get(), start, &at) != 0 || at < 0) break;
    ++hits;
    last = at;
    start = at + 5;
  }
  if (hits != 1 || last == 0) return false;
  index = last + 5;
  return true;
}

}  // namespace pluginbase
