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

namespace {
// Windows-1252 bytes 0x80..0x9F; the five it leaves unassigned keep their own value.
constexpr char16_t kCodePageHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char16_t widenByte(char byte) {
  auto b = static_cast<unsigned char>(byte);
  return b >= 0x80 && b < 0xA0 ? kCodePageHigh[b - 0x80] : static_cast<char16_t>(b);
}

size_t widenBytes(const char* text, size_t count, char16_t* buffer) {
  size_t n = 0;
  for (; n < count && text[n]; ++n) buffer[n] = widenByte(text[n]);
  buffer[n] = 0;
  return n;
}

// Bytes of `units` UTF-16 units in `encoding`; throws on a host refusal.
std::vector<char> convertUnits(const char16_t* text, size_t units, int32_t encoding) {
  // Four bytes hold what one unit becomes in any of the host's encodings.
  std::vector<char> out(units * 4 + 4);
  size_t length = 0;
  ai::check(sAICharacterEncoding->ConvertBuffer(text, units * sizeof(char16_t),
                                                hostencoding::kUTF16, out.data(), out.size(),
                                                encoding, &length, 0));
  out.resize(length);
  return out;
}
}  // namespace

int32_t toWideString(const char* text, char16_t* buffer) {
  size_t bytes = std::strlen(text);
  size_t length = 0;
  HostErr err = sAICharacterEncoding->ConvertBuffer(text, bytes, hostencoding::kPlatform, buffer,
                                                    bytes * sizeof(char16_t), hostencoding::kUTF16,
                                                    &length, 1);
  if (err == 0) {
    size_t units = length / sizeof(char16_t);
    buffer[units] = 0;
    return static_cast<int32_t>(units);
  }
  return static_cast<int32_t>(widenBytes(text, bytes, buffer));
}

int32_t toWideString64(const char* text, char16_t* buffer) {
  return static_cast<int32_t>(widenBytes(text, 63, buffer));
}

int32_t copyUnicodeToUTF16(HostUnicodeString str, char16_t* buffer) {
  const char16_t* units = nullptr;
  int32_t length = 0;
  buffer[0] = 0;
  if (sAIUnicodeString->GetUTF16(str, &units, &length) != 0 || !units) return 0;
  size_t n = 0;
  for (; n < 71 && n < static_cast<size_t>(length); ++n) buffer[n] = units[n];
  buffer[n] = 0;
  return 0;
}

size_t wideStringLength(const char16_t* text) { return unitCount(text); }

char16_t* appendDotExtension(char16_t* text, const char* extension) {
  if (!extension || !*extension) return text;
  size_t n = unitCount(text);
  text[n++] = u'.';
  for (; *extension; ++extension) text[n++] = static_cast<unsigned char>(*extension);
  text[n] = 0;
  return text;
}

int32_t copyUnicodeStringToBuffer(HostUnicodeString str, char* buffer, size_t size,
                                  int32_t encoding) {
  const char16_t* units = nullptr;
  int32_t length = 0;
  ai::check(sAIUnicodeString->GetUTF16(str, &units, &length));
  size_t count = units ? static_cast<size_t>(length) : 0;
  if (!units) units = u"";
  std::vector<char> bytes = convertUnits(units, count, encoding);
  auto whole = static_cast<int32_t>(bytes.size() + 2);
  if (size < 2) {
    if (size == 1) buffer[0] = 0;
    return whole;
  }
  while (bytes.size() > size - 2) {
    // Drop the last character, both halves of a surrogate pair together.
    --count;
    if (count > 0 && units[count] >= 0xDC00 && units[count] <= 0xDFFF &&
        units[count - 1] >= 0xD800 && units[count - 1] <= 0xDBFF)
      --count;
    bytes = convertUnits(units, count, encoding);
  }
  std::memcpy(buffer, bytes.data(), bytes.size());
  buffer[bytes.size()] = 0;
  buffer[bytes.size() + 1] = 0;
  return whole;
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
