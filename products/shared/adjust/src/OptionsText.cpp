#include "products/shared/adjust/OptionsText.h"

#include <charconv>
#include <cstdio>
#include <string>
#include <vector>

#include "plugin_base/ProductSuites.h"
#include "products/shared/adjust/AdjustSuites.h"
#include "products/shared/adjust/AdjusterNames.h"

namespace qxadjust {

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";
constexpr size_t kReadChunk = 256;

bool printable(unsigned char c) { return c >= 32 && c <= 126; }

// "/", the key with spaces and backslashes escaped and other unprintable characters left
// out, and one space; empty when nothing but spaces and backslashes would remain.
std::string keyPart(const char* key) {
  std::string out = "/";
  bool meaningful = false;
  for (const char* p = key; *p; ++p) {
    const auto c = static_cast<unsigned char>(*p);
    if (!printable(c)) continue;
    if (c == ' ' || c == '\\') {
      out += '\\';
    } else {
      meaningful = true;
    }
    out += static_cast<char>(c);
  }
  if (!meaningful) return {};
  out += ' ';
  return out;
}

// The value of one line, or false when the entry is left out.
bool valueText(HostDictionaryRef dictionary, HostDictKey key, size_t keyChars, std::string& out) {
  int32_t type = hostentry::kUnknown;
  if (sAIDictionary->GetEntryType(dictionary, key, &type) != 0) return false;
  char number[64];
  switch (type) {
    case hostentry::kInteger: {
      int32_t v = 0;
      if (sAIDictionary->GetIntegerEntry(dictionary, key, &v) != 0) return false;
      std::snprintf(number, sizeof number, "%d", v);
      out = number;
      return true;
    }
    case hostentry::kBoolean: {
      HostBool v = 0;
      if (sAIDictionary->GetBooleanEntry(dictionary, key, &v) != 0) return false;
      out = v ? "1" : "0";
      return true;
    }
    case hostentry::kReal: {
      double v = 0;
      if (sAIDictionary->GetRealEntry(dictionary, key, &v) != 0) return false;
      std::snprintf(number, sizeof number, "%f", v);
      out = number;
      return true;
    }
    case hostentry::kBinary: {
      if (keyChars >= kOptionsLineChars) return false;
      const size_t room = std::min(kOptionsBinaryBytes, (kOptionsLineChars - keyChars) / 2);
      std::vector<uint8_t> bytes(room);
      size_t size = room;
      if (sAIDictionary->GetBinaryEntry(dictionary, key, bytes.data(), &size) != 0 || size > room)
        return false;
      out = "x";
      for (size_t i = 0; i < size; ++i) {
        out += kHexDigits[bytes[i] >> 4];
        out += kHexDigits[bytes[i] & 0xF];
      }
      return true;
    }
    default: return false;
  }
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 0;  // any other character counts as 0
}

// Turns one value into an entry: binary after an x, else a whole decimal integer, else a
// whole real; true when the host took it.
bool storeEntry(HostDictionaryRef dictionary, const std::string& key, const std::string& value) {
  const HostDictKey k = sAIDictionary->Key(key.c_str());
  if (value[0] == 'x') {
    std::vector<uint8_t> bytes;
    for (size_t i = 1; i < value.size(); i += 2) {
      const int high = hexValue(value[i]);
      const int low = i + 1 < value.size() ? hexValue(value[i + 1]) : 0;
      bytes.push_back(static_cast<uint8_t>(high << 4 | low));
    }
    return !bytes.empty() &&
           sAIDictionary->SetBinaryEntry(dictionary, k, bytes.data(), bytes.size()) == 0;
  }
  const char* first = value.data();
  const char* last = first + value.size();
  int32_t whole = 0;
  if (auto [p, ec] = std::from_chars(first, last, whole); ec == std::errc() && p == last)
    return sAIDictionary->SetIntegerEntry(dictionary, k, whole) == 0;
  double real = 0;
  if (auto [p, ec] = std::from_chars(first, last, real); ec == std::errc() && p == last)
    return sAIDictionary->SetRealEntry(dictionary, k, real) == 0;
  return false;
}

enum class State { LineStart, Skip, Key, BeforeValue, Value };

bool endsLine(unsigned char c) { return c == 13 || c == 10; }
bool isBlank(unsigned char c) { return c == 9 || c == 10 || c == 11 || c == 13 || c == ' '; }

}  // namespace

int32_t writeOptionsText(const CommonAdjustmentOptions& options, qxartkit::QXTintwellFile& stream) {
  HostDictionaryRef dictionary = nullptr;
  if (const HostErr err = sAIDictionary->CreateDictionary(&dictionary); err != 0) return err;
  writeCommonOptions(options, dictionary);
  HostDictIterator it = nullptr;
  if (sAIDictionary->Begin(dictionary, &it) == 0 && it) {
    for (; !sAIDictionaryIterator->AtEnd(it); sAIDictionaryIterator->Next(it)) {
      const HostDictKey key = sAIDictionaryIterator->GetKey(it);
      const char* keyText = key ? sAIDictionary->GetKeyString(key) : nullptr;
      if (!keyText || !*keyText) continue;
      std::string line = keyPart(keyText);
      std::string value;
      if (line.empty() || !valueText(dictionary, key, line.size(), value)) continue;
      line += value;
      line += '\n';
      stream.write(line.data(), line.size());
    }
    sAIDictionaryIterator->Release(it);
  }
  if (sAICountedObject != nullptr) sAICountedObject->Release(dictionary);
  return 0;
}

int32_t readOptionsEntries(qxartkit::QXTintwellFile& stream, HostDictionaryRef& dictionary) {
  dictionary = nullptr;
  if (!sAIDictionary) return code::kSuiteMissing;
  int32_t stored = 0;
  HostErr failure = 0;
  State state = State::LineStart;
  std::string key, value;
  size_t keyCount = 0, valueCount = 0;
  bool escape = false;

  auto endValue = [&] {
    if (keyCount >= 1 && keyCount <= 63 && valueCount >= 1 && valueCount < kOptionsValueBytes) {
      if (!dictionary) failure = sAIDictionary->CreateDictionary(&dictionary);
      if (failure == 0 && dictionary && storeEntry(dictionary, key, value)) ++stored;
    }
    state = State::LineStart;
  };
  auto take = [&](unsigned char c) {
    switch (state) {
      case State::LineStart:
        if (c == '/') {
          key.clear();
          keyCount = 0;
          escape = false;
          state = State::Key;
        } else if (!endsLine(c)) {
          state = State::Skip;
        }
        break;
      case State::Skip:
        if (endsLine(c)) state = State::LineStart;
        break;
      case State::Key:
        if (escape) {
          escape = false;
          if (c != ' ' && c != '\\') {
            state = State::Skip;
            break;
          }
        } else if (isBlank(c)) {
          state = State::BeforeValue;
          break;
        } else if (c == '\\') {
          escape = true;
          break;
        } else if (!printable(c)) {
          state = State::Skip;
          break;
        }
        if (key.size() < kOptionsKeyChars) key += static_cast<char>(c);
        ++keyCount;
        break;
      case State::BeforeValue:
        if (isBlank(c)) break;
        value.clear();
        valueCount = 0;
        state = State::Value;
        [[fallthrough]];
      case State::Value:
        if (endsLine(c)) {
          endValue();
          break;
        }
        if (value.size() < kOptionsValueBytes) value += static_cast<char>(c);
        ++valueCount;
        break;
    }
  };

  char chunk[kReadChunk];
  for (uint64_t n; failure == 0 && (n = stream.readSome(chunk, sizeof chunk)) > 0;)
    for (uint64_t i = 0; i < n && failure == 0; ++i) take(static_cast<unsigned char>(chunk[i]));
  if (failure == 0 && state == State::Value) endValue();

  if (dictionary && (failure != 0 || stored == 0)) {
    sAICountedObject->Release(dictionary);
    dictionary = nullptr;
  }
  return failure;
}

int32_t readOptionsText(CommonAdjustmentOptions& options, qxartkit::QXTintwellFile& stream,
                        bool* taken) {
  if (taken != nullptr) *taken = false;
  HostDictionaryRef dictionary = nullptr;
  const int32_t failure = readOptionsEntries(stream, dictionary);
  if (failure != 0 || !dictionary) return failure;
  if (taken != nullptr) *taken = true;
  readCommonOptions(options, dictionary, true);
  validateCommonOptions(options);
  sAICountedObject->Release(dictionary);
  return 0;
}

}  // namespace qxadjust
