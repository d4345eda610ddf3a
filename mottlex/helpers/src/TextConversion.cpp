#include "mottlex/helpers/TextConversion.h"

namespace mottlex {

namespace {

constexpr char32_t kSurrogateHighStart = 0xD800, kSurrogateHighEnd = 0xDBFF;
constexpr char32_t kSurrogateLowStart = 0xDC00, kSurrogateLowEnd = 0xDFFF;
constexpr char32_t kMaxCodePoint = 0x10FFFF;

// The sequence length a lead byte announces; 0 for a byte that cannot lead.
size_t sequenceLength(uint8_t lead) {
  if (lead < 0x80) return 1;
  if (lead < 0xC2) return 0;  // continuation bytes and the overlong leads C0, C1
  if (lead < 0xE0) return 2;
  if (lead < 0xF0) return 3;
  if (lead < 0xF5) return 4;
  return 0;
}

}  // namespace

bool isLegalUtf8Sequence(const uint8_t* bytes, size_t length) {
  if (length < 1 || length > 4 || sequenceLength(bytes[0]) != length) return false;
  if (length == 1) return true;
  for (size_t i = 2; i < length; ++i)
    if ((bytes[i] & 0xC0) != 0x80) return false;
  const uint8_t lead = bytes[0], second = bytes[1];
  switch (lead) {
    case 0xE0: return second >= 0xA0 && second <= 0xBF;  // no overlong 3-byte forms
    case 0xED: return second >= 0x80 && second <= 0x9F;  // no encoded surrogates
    case 0xF0: return second >= 0x90 && second <= 0xBF;  // no overlong 4-byte forms
    case 0xF4: return second >= 0x80 && second <= 0x8F;  // nothing above U+10FFFF
    default: return (second & 0xC0) == 0x80;
  }
}

ConversionResult convertUtf8ToUtf16(const uint8_t*& source, const uint8_t* sourceEnd,
                                    char16_t*& target, char16_t* targetEnd) {
  const uint8_t* s = source;
  char16_t* t = target;
  ConversionResult result = ConversionResult::Ok;
  while (s < sourceEnd) {
    const size_t n = sequenceLength(*s);
    if (n == 0) {
      result = ConversionResult::SourceIllegal;
      break;
    }
    if (static_cast<size_t>(sourceEnd - s) < n) {
      result = ConversionResult::SourceExhausted;
      break;
    }
    if (!isLegalUtf8Sequence(s, n)) {
      result = ConversionResult::SourceIllegal;
      break;
    }
    char32_t c = n == 1 ? s[0] : (s[0] & (0x7F >> n));
    for (size_t i = 1; i < n; ++i) c = (c << 6) | (s[i] & 0x3F);
    const size_t units = c > 0xFFFF ? 2 : 1;
    if (static_cast<size_t>(targetEnd - t) < units) {
      result = ConversionResult::TargetExhausted;
      break;
    }
    if (units == 1) {
      *t++ = static_cast<char16_t>(c);
    } else {
      c -= 0x10000;
      *t++ = static_cast<char16_t>(kSurrogateHighStart + (c >> 10));
      *t++ = static_cast<char16_t>(kSurrogateLowStart + (c & 0x3FF));
    }
    s += n;
  }
  source = s;
  target = t;
  return result;
}

ConversionResult convertUtf16ToUtf8(const char16_t*& source, const char16_t* sourceEnd,
                                    uint8_t*& target, uint8_t* targetEnd) {
  const char16_t* s = source;
  uint8_t* t = target;
  ConversionResult result = ConversionResult::Ok;
  while (s < sourceEnd) {
    char32_t c = *s;
    size_t used = 1;
    if (c >= kSurrogateHighStart && c <= kSurrogateHighEnd) {
      if (sourceEnd - s < 2) {
        result = ConversionResult::SourceExhausted;
        break;
      }
      const char32_t low = s[1];
      if (low < kSurrogateLowStart || low > kSurrogateLowEnd) {
        result = ConversionResult::SourceIllegal;
        break;
      }
      c = ((c - kSurrogateHighStart) << 10) + (low - kSurrogateLowStart) + 0x10000;
      used = 2;
    } else if (c >= kSurrogateLowStart && c <= kSurrogateLowEnd) {
      result = ConversionResult::SourceIllegal;
      break;
    }
    const size_t n = c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : c <= kMaxCodePoint ? 4 : 0;
    if (n == 0) {
      result = ConversionResult::SourceIllegal;
      break;
    }
    if (static_cast<size_t>(targetEnd - t) < n) {
      result = ConversionResult::TargetExhausted;
      break;
    }
    static constexpr uint8_t kLeadMark[] = {0, 0, 0xC0, 0xE0, 0xF0};
    for (size_t i = n - 1; i > 0; --i) {
      t[i] = static_cast<uint8_t>(0x80 | (c & 0x3F));
      c >>= 6;
    }
    t[0] = static_cast<uint8_t>(n == 1 ? c : (kLeadMark[n] | c));
    t += n;
    s += used;
  }
  source = s;
  target = t;
  return result;
}

std::u16string utf16Of(const std::string& text) {
  std::u16string out(text.size() + 1, u'\0');
  const uint8_t* from = reinterpret_cast<const uint8_t*>(text.data());
  char16_t* to = out.data();
  convertUtf8ToUtf16(from, from + text.size(), to, out.data() + out.size() - 1);
  out.resize(static_cast<size_t>(to - out.data()));
  return out;
}

}  // namespace mottlex
