// Line helpers of the text settings format on QXFile.
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "plugin_base/QXFile.h"

namespace {

constexpr size_t kNumberTokenMax = 63;

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\v'; }

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A real as a 32-bit integer: truncated toward zero and clamped to the range.
int32_t clampToInt32(double value) {
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(INT32_MAX)) return INT32_MAX;
  if (value <= static_cast<double>(INT32_MIN)) return INT32_MIN;
  return static_cast<int32_t>(value);
}

}  // namespace

bool QXFile::readChar(char& c) { return readExact(&c, 1); }

// Writers.

void QXFile::writeLine(const char* text) {
  write(text, std::strlen(text));
  write("\n", 1);
}

void QXFile::writeKey(const char* key) {
  write(key, std::strlen(key));
  write(": ", 2);
}

void QXFile::writeSection(const char* name) {
  write(name, std::strlen(name));
  write(":\n", 2);
}

void QXFile::writeIntLine(int32_t value) {
  char text[16];
  const int n = std::snprintf(text, sizeof text, "%d\n", static_cast<int>(value));
  write(text, static_cast<size_t>(n));
}

void QXFile::writeRealLine(double value) {
  // Fifteen decimals with '.' whatever the process locale, as stored files have them.
  // A magnitude whose fixed form would not fit the reader's token is written in the
  // shortest form that reads back exactly (with an exponent) instead of being cut.
  char text[352];
  const auto [end, ec] =
      std::to_chars(text, text + sizeof text - 1, value, std::chars_format::fixed, 15);
  size_t n = ec == std::errc() ? static_cast<size_t>(end - text) : 0;
  if (n > kNumberTokenMax) {
    const auto [shortEnd, shortEc] = std::to_chars(text, text + kNumberTokenMax, value);
    n = shortEc == std::errc() ? static_cast<size_t>(shortEnd - text) : 0;
  }
  text[n++] = '\n';
  write(text, n);
}

void QXFile::writeBoolLine(bool flag) { write(flag ? "1\n" : "0\n", 2); }

void QXFile::writeHexLine(const void* bytes, size_t count) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  const auto* p = static_cast<const unsigned char*>(bytes);
  std::string text;
  text.reserve(count * 2 + 1);
  for (size_t i = 0; i < count; ++i) {
    text.push_back(kDigits[p[i] >> 4]);
    text.push_back(kDigits[p[i] & 0x0F]);
  }
  text.push_back('\n');
  write(text.data(), text.size());
}

void QXFile::writeHexLine128(const void* bytes) { writeHexLine(bytes, 128); }

// Readers.

bool QXFile::readKey(char* buffer) {
  buffer[0] = '\0';
  char c;
  do {
    if (!readChar(c)) return false;
  } while (isBlank(c) || c == '\r' || c == '\n');

  size_t n = 0;
  for (;;) {
    if (c == ':') {
      buffer[n] = '\0';
      return true;
    }
    if (n == kLineCapacity - 1) break;  // no room left for the colon's terminator
    buffer[n++] = c;
    if (!readChar(c)) break;
  }
  buffer[n] = '\0';
  return false;
}

size_t QXFile::readLine(char* buffer) {
  buffer[0] = '\0';
  char c;
  if (!readChar(c)) return 0;
  if (isBlank(c) && !readChar(c)) return 0;  // one leading blank is skipped
  size_t n = 0;
  while (c != '\r' && c != '\n') {
    if (n < kLineCapacity - 1) buffer[n++] = c;
    if (!readChar(c)) break;
  }
  buffer[n] = '\0';
  return n;
}

bool QXFile::readNumberLine(int32_t& intValue, double& realValue) {
  char c;
  do {
    if (!readChar(c)) return false;
  } while (isBlank(c));

  char token[kNumberTokenMax + 1];
  size_t n = 0;
  bool more = true;
  bool cut = false;  // the line held more than a token's worth: no number is read
  while (more && c != '\n' && c != '\r') {
    if (n < kNumberTokenMax) token[n++] = c;
    else cut = true;
    more = readChar(c);
  }
  token[n] = '\0';
  if (cut) return false;

  // An integer in the 32-bit range first (an empty token reads as 0).
  char* end = nullptr;
  errno = 0;
  const long long integer = std::strtoll(token, &end, 10);
  if (errno == 0 && *end == '\0' && integer >= INT32_MIN && integer <= INT32_MAX) {
    intValue = static_cast<int32_t>(integer);
    realValue = static_cast<double>(integer);
    return true;
  }

  errno = 0;
  const double real = std::strtod(token, &end);
  if (errno != 0 || *end != '\0' || end == token) return false;
  realValue = real;
  intValue = clampToInt32(real);
  return true;
}

size_t QXFile::readHexLine(uint8_t* buffer, size_t limit) {
  char c;
  do {
    if (!readChar(c)) return 0;
  } while (isBlank(c));
  if (c == '\r') return 0;

  size_t begun = 0;
  bool highHalf = true;  // the next digit begins a new byte
  bool more = true;
  while (more && c != '\n' && c != '\r') {
    const int v = hexValue(c);
    if (v >= 0) {
      if (highHalf) {
        if (begun < limit) {
          buffer[begun++] = static_cast<uint8_t>(v << 4);
          highHalf = false;
        }
      } else {
        buffer[begun - 1] = static_cast<uint8_t>(buffer[begun - 1] | v);
        highHalf = true;
      }
    }
    more = readChar(c);
  }
  return begun;
}

bool QXFile::readHexLine128(uint8_t* buffer) { return readHexLine(buffer, 128) > 1; }
