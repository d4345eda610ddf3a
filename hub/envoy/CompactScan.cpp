#include "envoy/CompactScan.h"

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace envoy {

namespace {

// Deeper texts take the parse; the scan recurses once per level.
constexpr int kMaxDepth = 64;
// Integers with more digits may leave the 64-bit range, which the parser reads as a
// floating-point number.
constexpr std::size_t kMaxIntegerDigits = 18;

class Scanner {
 public:
  explicit Scanner(std::string_view text)
      : p_(reinterpret_cast<const unsigned char*>(text.data())), end_(p_ + text.size()) {}

  CompactScan run() {
    CompactScan result;
    if (p_ == end_ || *p_ != '{') return result;
    if (!object(1) || p_ != end_) return result;
    result.compact = true;
    result.stringRecipient = recipient_ != nullptr;
    result.ui = recipient_ && recipientSize_ == 2 && recipient_[0] == 'u' && recipient_[1] == 'i';
    result.header = header_;
    result.headerObject = headerObject_;
    result.recipient = recipientValue_;
    result.topRecipient = topRecipient_;
    result.assetChangeString = assetChange_;
    return result;
  }

 private:
  enum class Member { Other, Header, Recipient, StringRecipient };

  bool value(int depth, Member member) {
    if (p_ == end_) return false;
    if (member == Member::Recipient) {
      const unsigned char* begin = p_;
      if (!value(depth, Member::StringRecipient)) return false;
      recipientValue_ = std::string_view(reinterpret_cast<const char*>(begin),
                                         static_cast<std::size_t>(p_ - begin));
      return true;
    }
    switch (*p_) {
      case '{':
        if (member == Member::Header) headerObject_ = true;
        return object(depth + 1, member == Member::Header);
      case '[': return array(depth + 1);
      case '"': {
        const unsigned char* begin = p_ + 1;
        if (!string(nullptr)) return false;
        if (member == Member::StringRecipient) {
          recipient_ = begin;
          recipientSize_ = static_cast<std::size_t>(p_ - 1 - begin);
        }
        return true;
      }
      case 't': return literal("true");
      case 'f': return literal("false");
      case 'n': return literal("null");
      default: return integer();
    }
  }

  // `header`: this is the top-level object's "header", whose "recipient" counts.
  bool object(int depth, bool header = false) {
    if (depth > kMaxDepth) return false;
    ++p_;  // '{'
    if (p_ != end_ && *p_ == '}') {
      ++p_;
      return true;
    }
    const unsigned char* lastKey = nullptr;
    std::size_t lastSize = 0;
    for (;;) {
      if (p_ == end_ || *p_ != '"') return false;
      const unsigned char* key = p_ + 1;
      bool escaped = false;
      if (!string(&escaped) || escaped) return false;  // escaped keys: order by decoded bytes
      const std::size_t size = static_cast<std::size_t>(p_ - 1 - key);
      if (lastKey && !keyBefore(lastKey, lastSize, key, size))
        return false;  // out of order or repeated
      lastKey = key;
      lastSize = size;
      if (p_ == end_ || *p_ != ':') return false;
      ++p_;
      Member member = Member::Other;
      if (depth == 1 && size == 6 && std::memcmp(key, "header", 6) == 0) {
        member = Member::Header;
        header_ = true;
      }
      if (depth == 1 && size == 9 && std::memcmp(key, "recipient", 9) == 0) topRecipient_ = true;
      if (header && size == 9 && std::memcmp(key, "recipient", 9) == 0) member = Member::Recipient;
      // Plain string members, the most common, without the general value step.
      if (member == Member::Other && p_ != end_ && *p_ == '"') {
        if (!string(nullptr)) return false;
      } else if (!value(depth, member)) {
        return false;
      }
      if (p_ == end_) return false;
      if (*p_ == '}') {
        ++p_;
        return true;
      }
      if (*p_ != ',') return false;
      ++p_;
    }
  }

  bool array(int depth) {
    if (depth > kMaxDepth) return false;
    ++p_;  // '['
    if (p_ != end_ && *p_ == ']') {
      ++p_;
      return true;
    }
    for (;;) {
      if (!value(depth, Member::Other)) return false;
      if (p_ == end_) return false;
      if (*p_ == ']') {
        ++p_;
        return true;
      }
      if (*p_ != ',') return false;
      ++p_;
    }
  }

  // Keys differ within their first few bytes as a rule: a loop beats a call to memcmp.
  static bool keyBefore(const unsigned char* a, std::size_t aSize, const unsigned char* b,
                        std::size_t bSize) {
    const std::size_t n = aSize < bSize ? aSize : bSize;
    for (std::size_t i = 0; i < n; ++i)
      if (a[i] != b[i]) return a[i] < b[i];
    return aSize < bSize;
  }

  bool literal(const char* word) {
    const std::size_t n = std::strlen(word);
    if (static_cast<std::size_t>(end_ - p_) < n || std::memcmp(p_, word, n) != 0) return false;
    p_ += n;
    return true;
  }

  // -?(0|[1-9][0-9]*), but not -0, and no fraction or exponent.
  bool integer() {
    const unsigned char* begin = p_;
    if (*p_ == '-') ++p_;
    if (p_ == end_ || *p_ < '0' || *p_ > '9') return false;
    if (*p_ == '0') {
      ++p_;
      if (begin != p_ - 1) return false;  // -0
    } else {
      const unsigned char* digits = p_;
      while (p_ != end_ && *p_ >= '0' && *p_ <= '9') ++p_;
      if (static_cast<std::size_t>(p_ - digits) > kMaxIntegerDigits) return false;
    }
    return p_ == end_ || (*p_ != '.' && *p_ != 'e' && *p_ != 'E' && !(*p_ >= '0' && *p_ <= '9'));
  }

  // True when any byte of the word is '"', '\\', a control character or not ASCII.
  static bool special(uint64_t w) { return specialBits(w) != 0; }
  // The high bit of every byte that is special, and perhaps of some after the first one (a
  // borrow runs on upwards); the lowest bit set is exact.
  static uint64_t specialBits(uint64_t w) {
    constexpr uint64_t ones = 0x0101010101010101ull, highs = 0x8080808080808080ull;
    auto zeroByte = [](uint64_t x) { return (x - ones) & ~x & highs; };
    const uint64_t quote = zeroByte(w ^ (ones * '"'));
    const uint64_t backslash = zeroByte(w ^ (ones * '\\'));
    const uint64_t control = (w - ones * 0x20) & ~w & highs;  // some byte below 0x20
    return quote | backslash | control | (w & highs);
  }

  // The first special byte of the next 16 (or, near the end, 8 or what is left) from p_;
  // null when those hold none.
  const unsigned char* firstSpecial() const {
#if defined(__SSE2__)
    if (end_ - p_ >= 16) {
      const int mask = _mm_movemask_epi8(specials(p_));
      return mask != 0 ? p_ + std::countr_zero(static_cast<unsigned>(mask)) : nullptr;
    }
#endif
    if constexpr (std::endian::native == std::endian::little) {
      if (end_ - p_ >= 8) {
        uint64_t w;
        std::memcpy(&w, p_, 8);
        const uint64_t bits = specialBits(w);
        return bits != 0 ? p_ + std::countr_zero(bits) / 8 : nullptr;
      }
    }
    for (const unsigned char* q = p_; q != end_; ++q)
      if (*q < 0x20 || *q >= 0x80 || *q == '"' || *q == '\\') return q;
    return nullptr;
  }

#if defined(__SSE2__)
  // 0xFF for each of the 16 bytes at p that is '"', '\\', a control character or not ASCII
  // (as signed bytes, the last two are the ones below 0x20).
  static __m128i specials(const unsigned char* p) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    return _mm_or_si128(
        _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('"')), _mm_cmpeq_epi8(v, _mm_set1_epi8('\\'))),
        _mm_cmplt_epi8(v, _mm_set1_epi8(0x20)));
  }
#endif

  // From the opening quote to after the closing one; the string must hold only what the
  // writer leaves as it is (valid UTF-8, the escapes it makes). Inlined: every key and
  // most values come here.
  [[gnu::always_inline]] bool string(bool* escaped) {
    ++p_;  // '"'
    const unsigned char* begin = p_;
    // Most strings are short and plain: the first special byte is the closing quote.
    if (const unsigned char* at = firstSpecial(); at && *at == '"') {
      p_ = at;
      return closeString(begin);
    }
    return restOfString(begin, escaped);
  }

  // At the closing quote of the string that starts at `begin`.
  bool closeString(const unsigned char* begin) {
    if (p_ - begin == 12 && std::memcmp(begin, "asset_change", 12) == 0) assetChange_ = true;
    ++p_;
    return true;
  }

  // The string from p_ on, after its plain bytes from `begin`.
  bool restOfString(const unsigned char* begin, bool* escaped) {
    for (;;) {
#if defined(__SSE2__)
      // Long runs of plain bytes 64 at a time, then 16 at a time to the first special one.
      while (end_ - p_ >= 64) {
        const __m128i any = _mm_or_si128(_mm_or_si128(specials(p_), specials(p_ + 16)),
                                         _mm_or_si128(specials(p_ + 32), specials(p_ + 48)));
        if (_mm_movemask_epi8(any) != 0) break;
        p_ += 64;
      }
      while (end_ - p_ >= 16) {
        const int mask = _mm_movemask_epi8(specials(p_));
        if (mask != 0) {
          p_ += std::countr_zero(static_cast<unsigned>(mask));
          break;
        }
        p_ += 16;
      }
      if (end_ - p_ < 16)
#endif
        while (end_ - p_ >= 8) {
          uint64_t w;
          std::memcpy(&w, p_, 8);
          if (special(w)) break;
          p_ += 8;
        }
      if (p_ == end_) return false;
      const unsigned char c = *p_;
      if (c == '"') return closeString(begin);
      if (c < 0x20) return false;
      if (c == '\\') {
        if (escaped) *escaped = true;
        if (!escape()) return false;
        continue;
      }
      if (c < 0x80) {
        // The last few bytes, one at a time.
        ++p_;
        while (p_ != end_ && *p_ >= 0x20 && *p_ < 0x80 && *p_ != '"' && *p_ != '\\') ++p_;
        continue;
      }
      if (!utf8()) return false;
    }
  }

  bool escape() {
    if (end_ - p_ < 2) return false;
    switch (p_[1]) {
      case '"':
      case '\\':
      case 'b':
      case 'f':
      case 'n':
      case 'r':
      case 't': p_ += 2; return true;
      case 'u': break;
      default: return false;  // includes "\/", which the writer does not make
    }
    // The writer escapes the other control characters as \u00xx in lower case.
    if (end_ - p_ < 6 || p_[2] != '0' || p_[3] != '0' || (p_[4] != '0' && p_[4] != '1'))
      return false;
    const unsigned char h = p_[5];
    int low;
    if (h >= '0' && h <= '9') low = h - '0';
    else if (h >= 'a' && h <= 'f') low = h - 'a' + 10;
    else return false;
    const int code = (p_[4] - '0') * 16 + low;
    if (code == 0x08 || code == 0x09 || code == 0x0a || code == 0x0c || code == 0x0d) return false;
    p_ += 6;
    return true;
  }

  // One well-formed UTF-8 sequence of two to four bytes (no overlong forms, surrogates or
  // code points beyond U+10FFFF).
  bool utf8() {
    const unsigned char c = *p_;
    std::size_t n;
    unsigned char lo = 0x80, hi = 0xBF;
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
      return false;
    }
    if (static_cast<std::size_t>(end_ - p_) < n) return false;
    if (p_[1] < lo || p_[1] > hi) return false;
    for (std::size_t i = 2; i < n; ++i)
      if (p_[i] < 0x80 || p_[i] > 0xBF) return false;
    p_ += n;
    return true;
  }

  const unsigned char* p_;
  const unsigned char* end_;
  const unsigned char* recipient_ = nullptr;
  std::size_t recipientSize_ = 0;
  std::string_view recipientValue_;
  bool header_ = false;
  bool headerObject_ = false;
  bool topRecipient_ = false;
  bool assetChange_ = false;
};

}  // namespace

CompactScan scanCompact(std::string_view text) { return Scanner(text).run(); }

}  // namespace envoy
