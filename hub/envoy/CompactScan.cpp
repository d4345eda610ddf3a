#include "envoy/CompactScan.h"

#include <algorithm>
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
// A number below 10^307 is below the largest double (about 1.8 * 10^308), which the parser
// reads; a larger one may be beyond it, which it refuses.
constexpr std::ptrdiff_t kMaxDecimalExponent = 307;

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
// 0xff in every byte that is '"', '\\', a control character or not ASCII. With the top
// bit and the second one flipped, the bytes beyond ASCII become 0x00 to 0x7f, the control
// characters 0x80 to 0x9f and the quote 0xa0, every other byte above: one unsigned
// comparison (a minimum and an equality) finds those three kinds.
[[gnu::always_inline]] inline __m128i specials(__m128i v) {
  const __m128i flipped = _mm_xor_si128(v, _mm_set1_epi8(static_cast<char>(0x82)));
  const __m128i low =
      _mm_cmpeq_epi8(_mm_min_epu8(flipped, _mm_set1_epi8(static_cast<char>(0xa0))), flipped);
  return _mm_or_si128(low, _mm_cmpeq_epi8(v, _mm_set1_epi8('\\')));
}

// Whether any of the 64 bytes at p is special, as anySpecial128 finds it.
[[gnu::always_inline]] inline bool anySpecial64(const Byte* p) {
  const __m128i flip = _mm_set1_epi8(static_cast<char>(0x82));
  const __m128i backslash = _mm_set1_epi8('\\');
  const __m128i* v = reinterpret_cast<const __m128i*>(p);
  const __m128i v0 = _mm_loadu_si128(v), v1 = _mm_loadu_si128(v + 1);
  const __m128i v2 = _mm_loadu_si128(v + 2), v3 = _mm_loadu_si128(v + 3);
  const __m128i low = _mm_min_epu8(_mm_min_epu8(_mm_xor_si128(v0, flip), _mm_xor_si128(v1, flip)),
                                   _mm_min_epu8(_mm_xor_si128(v2, flip), _mm_xor_si128(v3, flip)));
  const __m128i escapes =
      _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v0, backslash), _mm_cmpeq_epi8(v1, backslash)),
                   _mm_or_si128(_mm_cmpeq_epi8(v2, backslash), _mm_cmpeq_epi8(v3, backslash)));
  const __m128i any = _mm_or_si128(
      _mm_cmpeq_epi8(_mm_min_epu8(low, _mm_set1_epi8(static_cast<char>(0xa0))), low), escapes);
  return _mm_movemask_epi8(any) != 0;
}

// Bit i set when byte i of the 16 at p is special.
[[gnu::always_inline]] inline unsigned specialMask(const Byte* p) {
  return static_cast<unsigned>(
      _mm_movemask_epi8(specials(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)))));
}
#endif

#if defined(QX_SCAN_AVX2)
// The processor has 32-byte vectors (asked once).
bool hasAvx2() {
  static const bool has = (__builtin_cpu_init(), __builtin_cpu_supports("avx2"));
  return has;
}

[[gnu::target("avx2")]] inline __m256i specials32(const Byte* p) {
  const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
  const __m256i flipped = _mm256_xor_si256(v, _mm256_set1_epi8(static_cast<char>(0x82)));
  const __m256i low = _mm256_cmpeq_epi8(
      _mm256_min_epu8(flipped, _mm256_set1_epi8(static_cast<char>(0xa0))), flipped);
  return _mm256_or_si256(low, _mm256_cmpeq_epi8(v, _mm256_set1_epi8('\\')));
}

// Whether any of the 128 bytes at p is special: the flipped bytes (see specials) of all
// four vectors are joined by their minimum and compared once, the backslashes by or.
[[gnu::target("avx2")]] inline bool anySpecial128(const Byte* p) {
  const __m256i flip = _mm256_set1_epi8(static_cast<char>(0x82));
  const __m256i backslash = _mm256_set1_epi8('\\');
  const __m256i v0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
  const __m256i v1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32));
  const __m256i v2 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 64));
  const __m256i v3 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 96));
  const __m256i low =
      _mm256_min_epu8(_mm256_min_epu8(_mm256_xor_si256(v0, flip), _mm256_xor_si256(v1, flip)),
                      _mm256_min_epu8(_mm256_xor_si256(v2, flip), _mm256_xor_si256(v3, flip)));
  const __m256i escapes = _mm256_or_si256(
      _mm256_or_si256(_mm256_cmpeq_epi8(v0, backslash), _mm256_cmpeq_epi8(v1, backslash)),
      _mm256_or_si256(_mm256_cmpeq_epi8(v2, backslash), _mm256_cmpeq_epi8(v3, backslash)));
  const __m256i any = _mm256_or_si256(
      _mm256_cmpeq_epi8(_mm256_min_epu8(low, _mm256_set1_epi8(static_cast<char>(0xa0))), low),
      escapes);
  return !_mm256_testz_si256(any, any);
}

// From p over plain bytes 64 at a time: the first special byte, or where fewer than 64
// bytes are left.
[[gnu::target("avx2")]] const Byte* skipPlainAvx2(const Byte* p, const Byte* end) {
  if (end - p >= 128) {
    const Byte* const lastPass = end - 128;
    while (p <= lastPass && !anySpecial128(p)) p += 128;
  }
  while (end - p >= 64) {
    const uint64_t mask = static_cast<uint32_t>(_mm256_movemask_epi8(specials32(p))) |
                          uint64_t{static_cast<uint32_t>(_mm256_movemask_epi8(specials32(p + 32)))}
                              << 32;
    if (mask != 0) return p + std::countr_zero(mask);
    p += 64;
  }
  return p;
}
#endif

// From p, the first byte of a string's contents or a later one, to the string's closing
// quote; null unless the string holds only what the writer leaves as it is (valid UTF-8,
// the escapes it makes), and also null at an escape unless `escapes`.
const Byte* restOfString(const Byte* p, const Byte* const end, bool escapes);

// The text's end and what the look for a string's end needs near it.
struct Bounds {
  const Byte* end;
  // The last byte from which 16 bytes of the text can be read (its first when it is
  // shorter), and which of the bytes from there to the end are special (bit i: the byte at
  // lastFull + i).
  const Byte* lastFull;
  unsigned tailMask;
};

// The bounds of the text from begin to end, with the special bytes of its last 16 for the
// strings that end there.
[[gnu::always_inline]] inline Bounds boundsOf(const Byte* begin, const Byte* end) {
  const std::size_t size = static_cast<std::size_t>(end - begin);
  Bounds text{end, size >= 16 ? end - 16 : begin, 0};
#if defined(__SSE2__)
  if (size >= 16) {
    text.tailMask = specialMask(text.lastFull);
    return text;
  }
#endif
  for (const Byte* q = text.lastFull; q != end; ++q)
    if (isSpecial(*q)) text.tailMask |= 1u << (q - text.lastFull);
  return text;
}

// The special bytes of the 16 from p, or of what is left of them when the text ends
// sooner (p is past the text's first byte).
[[gnu::always_inline]] inline unsigned specialsAt(const Byte* p, const Bounds& text) {
#if defined(__SSE2__)
  if (p <= text.lastFull) return specialMask(p);
#else
  if (p <= text.lastFull) return 0;  // the caller's general look
#endif
  return text.tailMask >> (p - text.lastFull);
}

// A string's closing quote from its first byte at p, or null. Inlined: every key and most
// values come here, and most are short and plain, their first special byte the closing
// quote. There is always a byte after p: the text ends with a closing brace.
[[gnu::always_inline]] inline const Byte* closingQuote(const Byte* p, const Bounds& text,
                                                       bool escapes) {
  if (const unsigned mask = specialsAt(p, text); mask != 0) {
    const Byte* const at = p + static_cast<std::size_t>(__builtin_ctz(mask));
    if (*at == '"') return at;
  }
  return restOfString(p, text.end, escapes);
}

// After the escape at p, or null when the writer does not make it.
const Byte* escape(const Byte* p, const Byte* end) {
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
  if (code == 0x08 || code == 0x09 || code == 0x0a || code == 0x0c || code == 0x0d) return nullptr;
  return p + 6;
}

// After one well-formed UTF-8 sequence of two to four bytes at p (no overlong forms,
// surrogates or code points beyond U+10FFFF), or null.
const Byte* utf8(const Byte* p, const Byte* end) {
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

const Byte* restOfString(const Byte* p, const Byte* const end, bool escapes) {
  for (;;) {
#if defined(QX_SCAN_AVX2)
    if (end - p >= 64 && hasAvx2()) p = skipPlainAvx2(p, end);
#endif
#if defined(__SSE2__)
    // Long runs of plain bytes 64 at a time, then 16 at a time to the first special one.
    if (end - p >= 64) {
      const Byte* const lastPass = end - 64;
      while (p <= lastPass && !anySpecial64(p)) p += 64;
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
      if (!escapes) return nullptr;
      p = escape(p, end);
    } else if (c < 0x80) {
      // The last few bytes, one at a time.
      ++p;
      while (p != end && !isSpecial(*p)) ++p;
    } else {
      p = utf8(p, end);
    }
    if (!p) return nullptr;
  }
}

// After the word at p, or null.
const Byte* literal(const Byte* p, const Byte* end, const char* word, std::size_t n) {
  if (static_cast<std::size_t>(end - p) < n || std::memcmp(p, word, n) != 0) return nullptr;
  return p + n;
}

// After the JSON number at p, or null; also null for a number that might lie beyond the
// range of a double, which the parser refuses. `loose` is set for a number the writer would
// write otherwise: with a fraction or an exponent, -0, or more digits than
// kMaxIntegerDigits.
const Byte* number(const Byte* p, const Byte* end, bool& loose) {
  const Byte* begin = p;
  if (*p == '-') ++p;
  if (p == end || *p < '0' || *p > '9') return nullptr;
  std::ptrdiff_t wholeDigits = 0;  // of the integer part, from its first non-zero one
  if (*p == '0') {
    ++p;
    if (begin != p - 1) loose = true;  // -0
  } else {
    const Byte* digits = p;
    while (p != end && *p >= '0' && *p <= '9') ++p;
    wholeDigits = p - digits;
    if (static_cast<std::size_t>(wholeDigits) > kMaxIntegerDigits) loose = true;
  }
  if (p == end) return wholeDigits > kMaxDecimalExponent ? nullptr : p;
  if (*p == '.') {
    loose = true;
    ++p;
    const Byte* digits = p;
    while (p != end && *p >= '0' && *p <= '9') ++p;
    if (p == digits) return nullptr;
  }
  std::ptrdiff_t exponent = 0;
  if (p != end && (*p == 'e' || *p == 'E')) {
    loose = true;
    ++p;
    bool negative = false;
    if (p != end && (*p == '+' || *p == '-')) negative = *p++ == '-';
    const Byte* digits = p;
    for (; p != end && *p >= '0' && *p <= '9'; ++p)
      if (exponent <= kMaxDecimalExponent) exponent = exponent * 10 + (*p - '0');
    if (p == digits) return nullptr;
    if (negative) exponent = -exponent;
  }
  if (p != end && *p >= '0' && *p <= '9') return nullptr;  // a zero with digits after it
  // Below 10^(wholeDigits + exponent): far enough from the largest double.
  if (wholeDigits + exponent > kMaxDecimalExponent) return nullptr;
  return p;
}

// After the number, true, false or null at p, or null.
const Byte* scalar(const Byte* p, const Byte* end, bool& loose) {
  switch (*p) {
    case 't': return literal(p, end, "true", 4);
    case 'f': return literal(p, end, "false", 5);
    case 'n': return literal(p, end, "null", 4);
    default: return number(p, end, loose);
  }
}

// Keys differ within their first few bytes as a rule: a loop beats a call to memcmp.
bool keyBefore(const Byte* a, std::size_t aSize, const Byte* b, std::size_t bSize) {
  const std::size_t n = aSize < bSize ? aSize : bSize;
  for (std::size_t i = 0; i < n; ++i)
    if (a[i] != b[i]) return a[i] < b[i];
  return aSize < bSize;
}

bool isAssetChange(const Byte* first, const Byte* last) {
  return last - first == 12 && std::memcmp(first, "asset_change", 12) == 0;
}

// What an open object or array keeps while a value inside it is looked at.
struct Frame {
  const Byte* lastKey;
  std::size_t lastSize;
  bool object;
};

// The key whose first byte is at p, after the one that came before it in its object (none
// when `lastKey` is null): its closing quote, or null when the text is no compact one;
// `loose` set when the key does not come after the one before. Escaped keys take the
// parse: their order is that of the decoded bytes.
[[gnu::always_inline]] inline const Byte* keyEnd(const Byte* p, const Bounds& text,
                                                 const Byte* lastKey, std::size_t lastSize,
                                                 bool& assetChange, bool& loose) {
  const Byte* const last = closingQuote(p, text, false);
  if (!last) return nullptr;
  const std::size_t size = static_cast<std::size_t>(last - p);
  if (size == 12 && isAssetChange(p, last)) assetChange = true;
  // Keys differ in their first byte as a rule. (Both first bytes are in the text: an empty
  // key's is its closing quote, so only a key of its own decides that.)
  if (lastKey && !(size != 0 && *lastKey < *p) && !keyBefore(lastKey, lastSize, p, size))
    loose = true;
  return last;
}

// After the string value at p (at its opening quote), or null.
[[gnu::always_inline]] inline const Byte* stringValue(const Byte* p, const Bounds& text,
                                                      bool& assetChange) {
  const Byte* const first = p + 1;
  const Byte* const last = closingQuote(first, text, true);
  if (!last) return nullptr;
  if (isAssetChange(first, last)) assetChange = true;
  return last + 1;
}

// The object or array at p (at its opening byte) inside `depth` open ones: after its
// closing byte, or null. One loop with a small stack instead of a call per value. Nothing
// nested closes at the text's end: the top object's brace follows.
[[gnu::noinline]] const Byte* nested(const Byte* p, const Bounds& text, int depth,
                                     bool& assetChange, bool& loose) {
  const Byte* const end = text.end;
  Frame stack[kMaxDepth];
  const int outer = depth;
  bool object = false;
  const Byte* lastKey = nullptr;
  std::size_t lastSize = 0;

open:
  if (depth == kMaxDepth) return nullptr;
  stack[depth++] = Frame{lastKey, lastSize, object};
  object = *p == '{';
  lastKey = nullptr;
  lastSize = 0;
  ++p;
  if (*p == (object ? '}' : ']')) goto close;
  if (!object) goto value;

key:
  if (*p != '"') return nullptr;
  {
    const Byte* const last = keyEnd(p + 1, text, lastKey, lastSize, assetChange, loose);
    if (!last) return nullptr;
    lastKey = p + 1;
    lastSize = static_cast<std::size_t>(last - lastKey);
    p = last + 1;
    if (*p != ':') return nullptr;
    ++p;
  }

value:
  switch (*p) {
    case '"': p = stringValue(p, text, assetChange); break;
    case '{':
    case '[': goto open;
    default: p = scalar(p, end, loose);
  }
  if (!p) return nullptr;

next:
  if (*p == ',') {
    ++p;
    if (object) goto key;
    goto value;
  }
  if (*p != (object ? '}' : ']')) return nullptr;

close:
  ++p;
  if (p == end) return nullptr;
  if (--depth == outer) return p;
  lastKey = stack[depth].lastKey;
  lastSize = stack[depth].lastSize;
  object = stack[depth].object;
  goto next;
}

// After the value at p inside `depth` open objects, which is no string, or null.
[[gnu::noinline]] const Byte* otherValue(const Byte* p, const Bounds& text, int depth,
                                         bool& assetChange, bool& loose) {
  if (*p == '{' || *p == '[') return nested(p, text, depth, assetChange, loose);
  return scalar(p, text.end, loose);
}

// A member's key from p (where its opening quote must be), after the one that came before
// it in its object (`lastKey`, null for the first), which it then becomes: p after the
// colon, or null.
[[gnu::always_inline]] inline const Byte* memberKey(const Byte* p, const Bounds& text,
                                                    const Byte*& lastKey, std::size_t& lastSize,
                                                    bool& assetChange, bool& loose) {
  if (*p != '"') return nullptr;
  const Byte* const last = keyEnd(p + 1, text, lastKey, lastSize, assetChange, loose);
  if (!last || last[1] != ':') return nullptr;
  lastKey = p + 1;
  lastSize = static_cast<std::size_t>(last - lastKey);
  return last + 2;
}

// The top object and the header object, whose members the envelope's facts come from, each
// in a loop of its own, and so any other object inside the top one (the body of most
// messages); anything deeper in `nested`.
CompactScan scan(const Byte* const begin, const Byte* const end) {
  CompactScan result;
  const std::size_t size = static_cast<std::size_t>(end - begin);
  // The last byte a closing brace: every opening brace or bracket, comma, colon and
  // string's closing quote stands before it, so the byte after each is in the text.
  if (size < 2 || *begin != '{' || end[-1] != '}') return result;
  const Bounds text = boundsOf(begin, end);
  // The facts go into the result as they are found; a text that is no compact one after
  // all clears them again.
  bool& assetChange = result.assetChangeString;
  bool loose = false;  // members out of key order, or numbers the writer writes otherwise
  const Byte* recipient = nullptr;  // the header's recipient: its first byte and after it
  const Byte* recipientEnd = nullptr;

  const Byte* p = begin + 1;
  if (*p != '}') {
    const Byte* topKey = nullptr;
    std::size_t topSize = 0;
    for (;;) {
      p = memberKey(p, text, topKey, topSize, assetChange, loose);
      if (!p) goto none;
      const bool isHeader = topSize == 6 && std::memcmp(topKey, "header", 6) == 0;
      // A second member of a name the facts come from (only where the keys are out of
      // order): the parse keeps the last one, the facts would be the first one's.
      if (isHeader) {
        if (result.header) goto none;
        result.header = true;
      } else if (topSize == 9 && std::memcmp(topKey, "recipient", 9) == 0) {
        if (result.topRecipient) goto none;
        result.topRecipient = true;
      }
      if (*p == '"') {
        p = stringValue(p, text, assetChange);
      } else if (*p == '{') {
        // An object inside the top one: its members' values at depth 2.
        if (isHeader) result.headerObject = true;
        ++p;
        if (*p != '}') {
          const Byte* lastKey = nullptr;
          std::size_t lastSize = 0;
          for (;;) {
            p = memberKey(p, text, lastKey, lastSize, assetChange, loose);
            if (!p) goto none;
            const Byte* const start = p;
            if (*p == '"') p = stringValue(p, text, assetChange);
            else p = otherValue(p, text, 2, assetChange, loose);
            if (!p) goto none;
            if (isHeader && lastSize == 9 && std::memcmp(lastKey, "recipient", 9) == 0) {
              if (recipient) goto none;
              recipient = start;
              recipientEnd = p;
            }
            if (*p == ',') {
              ++p;
              continue;
            }
            if (*p != '}') goto none;
            break;
          }
        }
        ++p;
        if (p == end) goto none;
      } else {
        p = otherValue(p, text, 1, assetChange, loose);
      }
      if (!p) goto none;
      if (*p == ',') {
        ++p;
        continue;
      }
      if (*p != '}') goto none;
      break;
    }
  }
  if (p + 1 != end) goto none;
  // The written form of a recipient that is no string is what the envelope check reads;
  // writing it again may move its members and spell its numbers otherwise.
  if (loose && recipient && *recipient != '"') goto none;

  result.readable = true;
  result.compact = !loose;
  if (recipient) {
    result.recipient = view(recipient, recipientEnd);
    if (*recipient == '"') {
      result.stringRecipient = true;
      result.ui = recipientEnd - recipient == 4 && recipient[1] == 'u' && recipient[2] == 'i';
    }
  }
  return result;

none:
  result = CompactScan();
  return result;
}

}  // namespace

CompactScan scanCompact(std::string_view text) {
  const Byte* begin = reinterpret_cast<const Byte*>(text.data());
  return scan(begin, begin + text.size());
}

#if defined(QX_SCAN_AVX2)
namespace {

// The whole compare with 32-byte vectors, for texts of 32 bytes or more.
[[gnu::target("avx2")]] bool sameWhole32(const char* t, const char* w, const char* o, const char*,
                                         const char*, std::size_t n) {
  for (std::size_t i = 0;; i += 32) {
    const std::size_t at = i + 32 <= n ? i : n - 32;
    const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(t + at));
    const __m256i open = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(o + at));
    const __m256i other = _mm256_andnot_si256(
        open, _mm256_xor_si256(v, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(w + at))));
    const __m256i special = specials32(reinterpret_cast<const Byte*>(t + at));
    const __m256i bad = _mm256_or_si256(other, _mm256_and_si256(open, special));
    if (!_mm256_testz_si256(bad, bad)) return false;
    if (at + 32 == n) return true;
  }
}

// sameWhole32 where some open bytes are digits: each byte must lie within [low, high]
// (0 and 0xff where any byte will do).
[[gnu::target("avx2")]] bool sameWholeDigits32(const char* t, const char* w, const char* o,
                                               const char* low, const char* high, std::size_t n) {
  for (std::size_t i = 0;; i += 32) {
    const std::size_t at = i + 32 <= n ? i : n - 32;
    const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(t + at));
    const __m256i open = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(o + at));
    const __m256i other = _mm256_andnot_si256(
        open, _mm256_xor_si256(v, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(w + at))));
    const __m256i special = specials32(reinterpret_cast<const Byte*>(t + at));
    const __m256i lo = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(low + at));
    const __m256i hi = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(high + at));
    const __m256i within = _mm256_and_si256(_mm256_cmpeq_epi8(_mm256_max_epu8(v, lo), v),
                                            _mm256_cmpeq_epi8(_mm256_min_epu8(v, hi), v));
    const __m256i bad = _mm256_or_si256(_mm256_or_si256(other, _mm256_and_si256(open, special)),
                                        _mm256_andnot_si256(within, _mm256_set1_epi8(-1)));
    if (!_mm256_testz_si256(bad, bad)) return false;
    if (at + 32 == n) return true;
  }
}

}  // namespace
#endif

#if defined(__SSE2__)
namespace {

// The whole compare with 16-byte vectors, for texts of 16 bytes or more.
bool sameWhole16(const char* t, const char* w, const char* o, const char*, const char*,
                 std::size_t n) {
  // The last 16 perhaps over bytes already looked at.
  for (std::size_t i = 0;; i += 16) {
    const std::size_t at = i + 16 <= n ? i : n - 16;
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + at));
    const __m128i open = _mm_loadu_si128(reinterpret_cast<const __m128i*>(o + at));
    const __m128i other = _mm_andnot_si128(
        open, _mm_xor_si128(v, _mm_loadu_si128(reinterpret_cast<const __m128i*>(w + at))));
    const __m128i bad = _mm_or_si128(other, _mm_and_si128(open, specials(v)));
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(bad, _mm_setzero_si128())) != 0xffff) return false;
    if (at + 16 == n) return true;
  }
}

// sameWhole16 with digits (see sameWholeDigits32).
bool sameWholeDigits16(const char* t, const char* w, const char* o, const char* low,
                       const char* high, std::size_t n) {
  for (std::size_t i = 0;; i += 16) {
    const std::size_t at = i + 16 <= n ? i : n - 16;
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + at));
    const __m128i open = _mm_loadu_si128(reinterpret_cast<const __m128i*>(o + at));
    const __m128i other = _mm_andnot_si128(
        open, _mm_xor_si128(v, _mm_loadu_si128(reinterpret_cast<const __m128i*>(w + at))));
    const __m128i lo = _mm_loadu_si128(reinterpret_cast<const __m128i*>(low + at));
    const __m128i hi = _mm_loadu_si128(reinterpret_cast<const __m128i*>(high + at));
    const __m128i within = _mm_and_si128(_mm_cmpeq_epi8(_mm_max_epu8(v, lo), v),
                                         _mm_cmpeq_epi8(_mm_min_epu8(v, hi), v));
    const __m128i bad = _mm_or_si128(_mm_or_si128(other, _mm_and_si128(open, specials(v))),
                                     _mm_andnot_si128(within, _mm_set1_epi8(-1)));
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(bad, _mm_setzero_si128())) != 0xffff) return false;
    if (at + 16 == n) return true;
  }
}

}  // namespace
#endif

void CompactShape::clear() {
  fixed_.clear();
  runs_.clear();
  whole_.clear();
  open_.clear();
  low_.clear();
  high_.clear();
  wholeScalars_.clear();
  wholeCompare_ = nullptr;
}

bool CompactShape::learn(std::string_view text) {
  clear();
  const Byte* const begin = reinterpret_cast<const Byte*>(text.data());
  const Byte* const end = begin + text.size();
  const Byte* run = begin;  // where the fixed run being read began
  const Byte* key = nullptr;  // the last key and its size
  std::size_t keySize = 0;
  // The open values as they lie in the learnt text, for the whole compare.
  struct Open {
    std::size_t at, length;
    bool scalar;
  };
  std::vector<Open> opens;
  auto endRun = [&](const Byte* at, bool scalar) {
    runs_.push_back({static_cast<std::uint32_t>(fixed_.size()),
                     static_cast<std::uint32_t>(at - run), 0, scalar});
    fixed_.append(reinterpret_cast<const char*>(run), static_cast<std::size_t>(at - run));
  };
  auto recipientValue = [&](const Byte* p) {
    return p[-1] == ':' && keySize == 9 && std::memcmp(key, "recipient", 9) == 0;
  };
  for (const Byte* p = begin; p != end;) {
    if (fixed_.size() + static_cast<std::size_t>(p - run) > kMaxFixedBytes) {
      clear();
      return false;
    }
    if (*p != '"') {
      // Outside strings a digit, a minus or a letter can only begin a value.
      const bool scalarStart =
          (*p >= '0' && *p <= '9') || *p == '-' || *p == 't' || *p == 'f' || *p == 'n';
      if (!scalarStart) {
        ++p;
        continue;
      }
      bool loose = false;
      const Byte* const last = scalar(p, end, loose);
      if (!last) {  // no readable text after all
        clear();
        return false;
      }
      if (recipientValue(p)) {
        p = last;
        continue;
      }
      endRun(p, true);
      opens.push_back(
          {static_cast<std::size_t>(p - begin), static_cast<std::size_t>(last - p), true});
      run = last;
      p = last;
      continue;
    }
    const Byte* const first = p + 1;
    const Byte* const last = restOfString(first, end, true);
    if (!last) {
      clear();
      return false;
    }
    if (last + 1 != end && last[1] == ':') {
      key = first;
      keySize = static_cast<std::size_t>(last - first);
    } else if (p[-1] == ':' && !recipientValue(p) && !isAssetChange(first, last)) {
      endRun(first, false);
      opens.push_back(
          {static_cast<std::size_t>(first - begin), static_cast<std::size_t>(last - first), false});
      run = last;
    }
    p = last + 1;
  }
  if (fixed_.size() + static_cast<std::size_t>(end - run) > kMaxFixedBytes) {
    clear();
    return false;
  }
  endRun(end, false);
  std::uint32_t after = 0;
  for (std::size_t i = runs_.size(); i-- > 0;) {
    runs_[i].after = after;
    after += runs_[i].length;
  }
  fixed_.append(kRunPadding, '\0');  // a run's compare may read this far past it
#if defined(__SSE2__)
  if (text.size() >= 16 && text.size() <= kMaxWholeBytes) {
    // The open bytes lie between the runs, as they were in the learnt text (open_ keeps
    // its room from one shape to the next). A string's contents of the length of
    // "asset_change" would need a look of their own.
    open_.assign(text.size(), '\0');
    low_.assign(text.size(), '\0');
    high_.assign(text.size(), '\xff');
    bool twelve = false, digits = false;
    for (const Open& o : opens) {
      twelve = twelve || (!o.scalar && o.length == 12);
      std::size_t at = o.at, length = o.length;
      if (o.scalar) {
        // An integer as the writer writes it (no more digits than it keeps exact): its
        // sign stays fixed and its digits are open, the first of several from 1 on, so
        // that any text with digits there holds an integer as wide. Other numbers and the
        // literals are read by the scalar check after the compare.
        const bool negative = text[at] == '-';
        const std::size_t first = at + (negative ? 1 : 0), width = at + length - first;
        const bool integer = width >= 1 && width <= kMaxIntegerDigits &&
                             (width == 1 || text[first] != '0') &&
                             std::all_of(text.begin() + static_cast<std::ptrdiff_t>(first),
                                         text.begin() + static_cast<std::ptrdiff_t>(at + length),
                                         [](char c) { return c >= '0' && c <= '9'; });
        if (integer) {
          digits = true;
          for (std::size_t i = first; i < at + length; ++i) {
            low_[i] = i == first && width > 1 ? '1' : '0';
            high_[i] = '9';
          }
          at = first;
          length = width;
        } else {
          wholeScalars_.push_back(
              {static_cast<std::uint32_t>(at), static_cast<std::uint32_t>(length)});
        }
      }
      std::fill_n(open_.begin() + static_cast<std::ptrdiff_t>(at), length, '\xff');
    }
    if (twelve) {
      open_.clear();
      low_.clear();
      high_.clear();
      wholeScalars_.clear();
    } else {
      whole_.assign(text);
      wholeCompare_ = digits ? sameWholeDigits16 : sameWhole16;
#if defined(QX_SCAN_AVX2)
      if (text.size() >= 32 && hasAvx2()) wholeCompare_ = digits ? sameWholeDigits32 : sameWhole32;
#endif
    }
  }
#endif
  return true;
}

bool CompactShape::wholeScalarsHold(std::string_view text) const {
  const Byte* const begin = reinterpret_cast<const Byte*>(text.data());
  const Byte* const end = begin + text.size();
  for (const WholeScalar& s : wholeScalars_) {
    bool loose = false;
    if (scalar(begin + s.at, end, loose) != begin + s.at + s.length) return false;
  }
  return true;
}

namespace {

#if defined(__SSE2__)
// Bit i set when byte i of the 16 at a and at b are equal.
[[gnu::always_inline]] inline unsigned equal16(const void* a, const void* b) {
  return static_cast<unsigned>(
      _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(static_cast<const __m128i*>(a)),
                                       _mm_loadu_si128(static_cast<const __m128i*>(b)))));
}
#endif

// Whether the n bytes at p are those at f, which may be read 16 bytes past them; p may be
// read 16 bytes on when `room` (at least n bytes of the text from p) is 16 or more.
[[gnu::always_inline]] inline bool sameRun(const Byte* p, std::size_t room, const char* f,
                                           std::size_t n) {
#if defined(__SSE2__)
  if (n <= 16 && room >= 16) return (~equal16(p, f) & ((1u << n) - 1)) == 0;
  if (n >= 16) {
    // 16 at a time, the last 16 perhaps over bytes already compared.
    for (std::size_t i = 0; i + 16 < n; i += 16)
      if (equal16(p + i, f + i) != 0xffff) return false;
    return equal16(p + n - 16, f + n - 16) == 0xffff;
  }
#else
  (void)room;
#endif
  return std::memcmp(p, f, n) == 0;
}

}  // namespace

bool CompactShape::matchesRuns(std::string_view text) const {
  if (runs_.empty()) return false;
  const Byte* p = reinterpret_cast<const Byte*>(text.data());
  const Byte* const end = p + text.size();
  const char* const fixed = fixed_.data();
  // The text holds the fixed bytes from each run on (checked once, and again after every
  // open string, whose length is the text's).
  if (text.size() < runs_.front().length + runs_.front().after) return false;
  for (const Run& run : runs_) {
    const std::size_t room = run.length + run.after;
    if (!sameRun(p, room, fixed + run.offset, run.length)) return false;
    p += run.length;
    if (&run == &runs_.back()) return p == end;
    if (run.scalar) {
      // A number, true, false or null; the next run's first byte ends it.
      bool loose = false;
      const Byte* const last = scalar(p, end, loose);
      if (!last || static_cast<std::size_t>(end - last) < run.after) return false;
      p = last;
      continue;
    }
    // An open string's contents up to the first special byte, which must be its closing
    // quote; past the opening quote, so never at the text's first byte.
    const Byte* last = nullptr;
#if defined(__SSE2__)
    if (run.after >= 16) {  // the closing quote and the runs after it follow
      if (const unsigned mask = specialMask(p); mask != 0) {
        const Byte* const at = p + static_cast<std::size_t>(__builtin_ctz(mask));
        if (*at == '"') last = at;
      }
    }
#endif
    if (!last) last = restOfString(p, end, false);
    if (!last || isAssetChange(p, last) || static_cast<std::size_t>(end - last) < run.after)
      return false;
    p = last;
  }
  return false;  // never here: the last run has no open value after it
}

}  // namespace envoy
