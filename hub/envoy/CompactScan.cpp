#include "envoy/CompactScan.h"

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__SSE2__) && defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#include <immintrin.h>
#define QX_SCAN_AVX2 1
#endif

namespace envoy {

namespace {

// Deeper texts take the parse.
constexpr int kMaxDepth = 64;
// Integers with more digits may leave the 64-bit range, which the parser reads as a
// floating-point number.
constexpr std::size_t kMaxIntegerDigits = 18;

using Byte = unsigned char;

std::string_view view(const Byte* begin, const Byte* end) {
  return std::string_view(reinterpret_cast<const char*>(begin),
                          static_cast<std::size_t>(end - begin));
}

bool isSpecial(Byte c) { return c < 0x20 || c >= 0x80 || c == '"' || c == '\\'; }

// The high bit of every byte of the word that is '"', '\\', a control character or not
// ASCII, and perhaps of some after the first one (a borrow runs on upwards); the lowest
// bit set is exact.
uint64_t specialBits(uint64_t w) {
  constexpr uint64_t ones = 0x0101010101010101ull, highs = 0x8080808080808080ull;
  auto zeroByte = [](uint64_t x) { return (x - ones) & ~x & highs; };
  const uint64_t quote = zeroByte(w ^ (ones * '"'));
  const uint64_t backslash = zeroByte(w ^ (ones * '\\'));
  const uint64_t control = (w - ones * 0x20) & ~w & highs;  // some byte below 0x20
  return quote | backslash | control | (w & highs);
}

#if defined(__SSE2__)
// Bit i set when byte i of the 16 at p is '"', '\\', a control character or not ASCII (as
// signed bytes, the last two are the ones below 0x20).
unsigned specialMask(const Byte* p) {
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const __m128i any = _mm_or_si128(
      _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('"')), _mm_cmpeq_epi8(v, _mm_set1_epi8('\\'))),
      _mm_cmplt_epi8(v, _mm_set1_epi8(0x20)));
  return static_cast<unsigned>(_mm_movemask_epi8(any));
}
#endif

#if defined(QX_SCAN_AVX2)
// The processor has 32-byte vectors (asked once).
bool hasAvx2() {
  static const bool has = (__builtin_cpu_init(), __builtin_cpu_supports("avx2"));
  return has;
}

[[gnu::target("avx2")]] inline uint32_t specialMask32(const Byte* p) {
  const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
  const __m256i any = _mm256_or_si256(_mm256_or_si256(_mm256_cmpeq_epi8(v, _mm256_set1_epi8('"')),
                                                      _mm256_cmpeq_epi8(v, _mm256_set1_epi8('\\'))),
                                      _mm256_cmpgt_epi8(_mm256_set1_epi8(0x20), v));
  return static_cast<uint32_t>(_mm256_movemask_epi8(any));
}

// From p over plain bytes 64 at a time: the first special byte, or where fewer than 64
// bytes are left.
[[gnu::target("avx2")]] const Byte* skipPlainAvx2(const Byte* p, const Byte* end) {
  while (end - p >= 64) {
    const uint64_t mask = specialMask32(p) | uint64_t{specialMask32(p + 32)} << 32;
    if (mask != 0) return p + std::countr_zero(mask);
    p += 64;
  }
  return p;
}
#endif

// The text's bounds, for the string helpers.
struct Text {
  const Byte* begin;
  const Byte* end;

  // The first special byte of the 16 from p (or, near the end, of what is left); null
  // when those hold none.
  [[gnu::always_inline]] const Byte* firstSpecial(const Byte* p) const {
#if defined(__SSE2__)
    if (end - p >= 16) {
      const unsigned mask = specialMask(p);
      return mask != 0 ? p + std::countr_zero(mask) : nullptr;
    }
    // Near the end: the last 16 bytes of the text, less those before p.
    if (end - begin >= 16) {
      const unsigned mask = specialMask(end - 16) >> (16 - (end - p));
      return mask != 0 ? p + std::countr_zero(mask) : nullptr;
    }
#endif
    if constexpr (std::endian::native == std::endian::little) {
      if (end - p >= 8) {
        uint64_t w;
        std::memcpy(&w, p, 8);
        const uint64_t bits = specialBits(w);
        return bits != 0 ? p + std::countr_zero(bits) / 8 : nullptr;
      }
    }
    for (const Byte* q = p; q != end; ++q)
      if (isSpecial(*q)) return q;
    return nullptr;
  }

  // From after a string's opening quote to its closing one; null unless the string holds
  // only what the writer leaves as it is (valid UTF-8, the escapes it makes). Inlined:
  // every key and most values come here, and most are short and plain, their first
  // special byte the closing quote.
  [[gnu::always_inline]] const Byte* stringEnd(const Byte* p, bool* escaped) const {
    if (const Byte* at = firstSpecial(p); at && *at == '"') return at;
    return restOfString(p, escaped);
  }

  const Byte* restOfString(const Byte* p, bool* escaped) const {
    for (;;) {
#if defined(QX_SCAN_AVX2)
      if (end - p >= 64 && hasAvx2()) p = skipPlainAvx2(p, end);
#endif
#if defined(__SSE2__)
      // Long runs of plain bytes 64 at a time, then 16 at a time to the first special one.
      while (end - p >= 64) {
        const __m128i* v = reinterpret_cast<const __m128i*>(p);
        auto specials = [](__m128i x) {
          return _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(x, _mm_set1_epi8('"')),
                                           _mm_cmpeq_epi8(x, _mm_set1_epi8('\\'))),
                              _mm_cmplt_epi8(x, _mm_set1_epi8(0x20)));
        };
        const __m128i any = _mm_or_si128(
            _mm_or_si128(specials(_mm_loadu_si128(v)), specials(_mm_loadu_si128(v + 1))),
            _mm_or_si128(specials(_mm_loadu_si128(v + 2)), specials(_mm_loadu_si128(v + 3))));
        if (_mm_movemask_epi8(any) != 0) break;
        p += 64;
      }
      while (end - p >= 16) {
        const unsigned mask = specialMask(p);
        if (mask != 0) {
          p += std::countr_zero(mask);
          break;
        }
        p += 16;
      }
      if (end - p < 16)
#endif
        while (end - p >= 8) {
          uint64_t w;
          std::memcpy(&w, p, 8);
          if (specialBits(w) != 0) break;
          p += 8;
        }
      if (p == end) return nullptr;
      const Byte c = *p;
      if (c == '"') return p;
      if (c < 0x20) return nullptr;
      if (c == '\\') {
        if (escaped) *escaped = true;
        p = escape(p);
      } else if (c < 0x80) {
        // The last few bytes, one at a time.
        ++p;
        while (p != end && !isSpecial(*p)) ++p;
      } else {
        p = utf8(p);
      }
      if (!p) return nullptr;
    }
  }

  // After the escape at p, or null when the writer does not make it.
  const Byte* escape(const Byte* p) const {
    if (end - p < 2) return nullptr;
    switch (p[1]) {
      case '"':
      case '\\':
      case 'b':
      case 'f':
      case 'n':
      case 'r':
      case 't': return p + 2;
      case 'u': break;
      default: return nullptr;  // includes "\/", which the writer does not make
    }
    // The writer escapes the other control characters as \u00xx in lower case.
    if (end - p < 6 || p[2] != '0' || p[3] != '0' || (p[4] != '0' && p[4] != '1')) return nullptr;
    const Byte h = p[5];
    int low;
    if (h >= '0' && h <= '9') low = h - '0';
    else if (h >= 'a' && h <= 'f') low = h - 'a' + 10;
    else return nullptr;
    const int code = (p[4] - '0') * 16 + low;
    if (code == 0x08 || code == 0x09 || code == 0x0a || code == 0x0c || code == 0x0d)
      return nullptr;
    return p + 6;
  }

  // After one well-formed UTF-8 sequence of two to four bytes at p (no overlong forms,
  // surrogates or code points beyond U+10FFFF), or null.
  const Byte* utf8(const Byte* p) const {
    const Byte c = *p;
    std::ptrdiff_t n;
    Byte lo = 0x80, hi = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) n = 2;
    else if (c >= 0xE0 && c <= 0xEF) {
      n = 3;
      if (c == 0xE0) lo = 0xA0;
      if (c == 0xED) hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      n = 4;
      if (c == 0xF0) lo = 0x90;
      if (c == 0xF4) hi = 0x8F;
    } else {
      return nullptr;
    }
    if (end - p < n) return nullptr;
    if (p[1] < lo || p[1] > hi) return nullptr;
    for (std::ptrdiff_t i = 2; i < n; ++i)
      if (p[i] < 0x80 || p[i] > 0xBF) return nullptr;
    return p + n;
  }

  // After the word at p, or null.
  const Byte* literal(const Byte* p, const char* word, std::size_t n) const {
    if (static_cast<std::size_t>(end - p) < n || std::memcmp(p, word, n) != 0) return nullptr;
    return p + n;
  }

  // After -?(0|[1-9][0-9]*) at p, but not -0, and no fraction or exponent; or null.
  const Byte* integer(const Byte* p) const {
    const Byte* begin = p;
    if (*p == '-') ++p;
    if (p == end || *p < '0' || *p > '9') return nullptr;
    if (*p == '0') {
      ++p;
      if (begin != p - 1) return nullptr;  // -0
    } else {
      const Byte* digits = p;
      while (p != end && *p >= '0' && *p <= '9') ++p;
      if (static_cast<std::size_t>(p - digits) > kMaxIntegerDigits) return nullptr;
    }
    if (p != end && (*p == '.' || *p == 'e' || *p == 'E' || (*p >= '0' && *p <= '9')))
      return nullptr;
    return p;
  }
};

// Keys differ within their first few bytes as a rule: a loop beats a call to memcmp.
bool keyBefore(const Byte* a, std::size_t aSize, const Byte* b, std::size_t bSize) {
  const std::size_t n = aSize < bSize ? aSize : bSize;
  for (std::size_t i = 0; i < n; ++i)
    if (a[i] != b[i]) return a[i] < b[i];
  return aSize < bSize;
}

enum class Member { Other, Header, Recipient };

// What an open object or array keeps while a value inside it is looked at.
struct Frame {
  const Byte* lastKey;
  std::size_t lastSize;
  bool object;
};

// One loop with a small stack of the open objects and arrays instead of a call per value,
// all its state in locals: the envelopes are short, and calls and stores were most of the
// work.
CompactScan scan(const Text text) {
  CompactScan result;
  const Byte* p = text.begin;
  const Byte* const end = text.end;
  // The last byte a closing brace: every opening brace or bracket, comma, colon and
  // string's closing quote stands before it, so the byte after each is in the text.
  if (end - p < 2 || *p != '{' || end[-1] != '}') return result;

  Frame stack[kMaxDepth];
  int depth = 0;  // open objects and arrays
  bool object = true;
  const Byte* lastKey = nullptr;
  std::size_t lastSize = 0;
  bool headerOpen = false;  // the top-level "header" object is open
  Member member = Member::Other;
  const Byte* begin = nullptr;
  // A recipient that is an object or array: where it starts and its depth, until it closes.
  const Byte* recipientStart = nullptr;
  int recipientDepth = 0;
  const Byte* recipient = nullptr;  // a string recipient's bytes
  std::size_t recipientSize = 0;
  std::string_view recipientValue;
  bool header = false, headerObject = false, topRecipient = false, assetChange = false;

  // The string at p (at its opening quote): p after it, false when it is none the writer
  // makes.
  auto string = [&](bool* escaped) {
    const Byte* const first = p + 1;
    const Byte* const last = text.stringEnd(first, escaped);
    if (!last) return false;
    if (last - first == 12 && std::memcmp(first, "asset_change", 12) == 0) assetChange = true;
    p = last + 1;
    return true;
  };

openObject:
  if (depth == kMaxDepth) return result;
  stack[depth++] = Frame{lastKey, lastSize, object};
  object = true;
  lastKey = nullptr;
  lastSize = 0;
  ++p;  // '{'
  if (*p == '}') goto close;

key:
  if (*p != '"') return result;
  {
    const Byte* const key = p + 1;
    bool escaped = false;
    if (!string(&escaped) || escaped) return result;  // escaped keys: order by decoded bytes
    const std::size_t size = static_cast<std::size_t>(p - 1 - key);
    if (lastKey && !keyBefore(lastKey, lastSize, key, size))
      return result;  // out of order or repeated
    lastKey = key;
    lastSize = size;
    if (*p != ':') return result;
    ++p;
    member = Member::Other;
    if (size == 6) {
      if (depth == 1 && std::memcmp(key, "header", 6) == 0) {
        member = Member::Header;
        header = true;
      }
    } else if (size == 9 && std::memcmp(key, "recipient", 9) == 0) {
      if (depth == 1) topRecipient = true;
      else if (headerOpen && depth == 2) member = Member::Recipient;
    }
    // Plain string members, the most common, without the general value step.
    if (member == Member::Other && *p == '"') {
      if (!string(nullptr)) return result;
      goto nextInText;
    }
  }

value:
  begin = p;
  // Objects first: the envelope's own members hold them.
  if (*p == '{') {
    if (member == Member::Header) {
      headerObject = true;
      headerOpen = true;
    }
    if (member == Member::Recipient) {
      recipientStart = begin;
      recipientDepth = depth + 1;
    }
    goto openObject;
  }
  switch (*p) {
    case '[':
      if (depth == kMaxDepth) return result;
      if (member == Member::Recipient) {
        recipientStart = begin;
        recipientDepth = depth + 1;
      }
      stack[depth++] = Frame{lastKey, lastSize, object};
      object = false;
      ++p;  // '['
      if (*p == ']') goto close;
      member = Member::Other;
      goto value;
    case '"':
      if (!string(nullptr)) return result;
      if (member == Member::Recipient) {
        recipient = begin + 1;
        recipientSize = static_cast<std::size_t>(p - 2 - begin);
      }
      break;
    case 't': p = text.literal(p, "true", 4); break;
    case 'f': p = text.literal(p, "false", 5); break;
    case 'n': p = text.literal(p, "null", 4); break;
    default: p = text.integer(p);
  }
  if (!p) return result;
  if (member == Member::Recipient) recipientValue = view(begin, p);

next:
  if (p == end) return result;
nextInText:
  if (*p == ',') {
    ++p;
    if (object) goto key;
    member = Member::Other;
    goto value;
  }
  if (*p != (object ? '}' : ']')) return result;

close:
  ++p;
  if (depth == recipientDepth) {
    recipientValue = view(recipientStart, p);
    recipientDepth = 0;
  }
  if (--depth != 0) {
    if (depth == 1) headerOpen = false;
    lastKey = stack[depth].lastKey;
    lastSize = stack[depth].lastSize;
    object = stack[depth].object;
    goto next;
  }

  if (p != end) return result;
  result.compact = true;
  result.stringRecipient = recipient != nullptr;
  result.ui = recipient && recipientSize == 2 && recipient[0] == 'u' && recipient[1] == 'i';
  result.header = header;
  result.headerObject = headerObject;
  result.recipient = recipientValue;
  result.topRecipient = topRecipient;
  result.assetChangeString = assetChange;
  return result;
}

}  // namespace

CompactScan scanCompact(std::string_view text) {
  const Byte* begin = reinterpret_cast<const Byte*>(text.data());
  return scan(Text{begin, begin + text.size()});
}

}  // namespace envoy
