// Code pages, string helpers and wsprintf.
#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <utility>
#include <vector>

#include "Utf16_p.h"
#include "WinInternal.h"

namespace qxwin {

namespace {

// Windows-1252 bytes 0x80..0x9F; the rest of the code page equals Latin-1.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Look-alikes of Latin Extended-A (U+0100..U+017F) in code page 1252: the base letter, or
// '?' where there is none.
constexpr char kBestFitLatinExtA[] =
    "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIi??JjKk?LlLlLlLlLlNnNnNn???OoOoOo??"
    "RrRrRrSsSsSsSsTtTtTtUuUuUuUuUuUuWwYyYZzZzZz?";
// 128 entries and the closing zero. The table is indexed by code point, so one missing character
// would shift all that follow.
static_assert(sizeof kBestFitLatinExtA == 0x80 + 1);

// The code page 1252 look-alike of c, or 0.
char bestFit1252(char16_t c) {
  // A '?' entry is answered as 0, so that callers can tell "no look-alike" from a character.
  if (c >= 0x100 && c < 0x180)
    return kBestFitLatinExtA[c - 0x100] == '?' ? 0 : kBestFitLatinExtA[c - 0x100];
  // U+FF21 minus 0xFEE0 is 0x41, 'A'.
  if (c >= 0xFF01 && c <= 0xFF5E) return char(c - 0xFEE0);  // fullwidth ASCII
  switch (c) {
    case 0x2212: return '-';  // minus sign
    case 0x221E: return '8';  // infinity
    case 0x2010:
    case 0x2011: return '-';
    case 0x2215: return '/';
    case 0x2236: return ':';
    case 0x223C: return '~';
    case 0x3000: return ' ';  // ideographic space
    default: return 0;
  }
}

// These code pages all share the 1252 conversion, CP_OEMCP included.
bool isAnsi(UINT cp) { return cp == CP_ACP || cp == CP_THREAD_ACP || cp == 1252 || cp == CP_OEMCP; }


}  // namespace

// Each lead byte says how many bytes follow; a bad sequence yields U+FFFD for its first byte only,
// and decoding resumes at the next byte. E2 82 41 gives U+FFFD, U+FFFD, 'A'.
std::u16string fromUtf8(std::string_view s) {
  std::u16string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    uint32_t cp = 0xFFFD;
    int extra = 0;
    if (c < 0x80) {
      cp = c;
    } else if ((c & 0xE0) == 0xC0) {
      cp = c & 0x1F;
      extra = 1;
    } else if ((c & 0xF0) == 0xE0) {
      cp = c & 0x0F;
      extra = 2;
    } else if ((c & 0xF8) == 0xF0) {
      cp = c & 0x07;
      extra = 3;
    } else {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      // The length test comes first, so a sequence cut off by the end of the text is never read
      // past it.
      if (i + k >= s.size() || (static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    }
    // Overlong forms, encoded surrogates and code points beyond U+10FFFF are invalid, as
    // the bytes of a cut-short sequence are.
    constexpr uint32_t kShortest[4] = {0, 0x80, 0x800, 0x10000};
    // C0 80 decodes to 0, which is below the 0x80 that two bytes must reach, so it is refused.
    if (ok && (cp < kShortest[extra] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF))
      ok = false;
    if (!ok) {
      out.push_back(0xFFFD);
      // Skipping just one byte keeps a valid character that follows a broken lead byte.
      ++i;
      continue;
    }
    appendUtf16(out, cp);
    i += extra + 1;
  }
  return out;
}

std::string toUtf8(std::u16string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    uint32_t cp = s[i];
    if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < s.size() && s[i + 1] >= 0xDC00 &&
        s[i + 1] < 0xE000) {
      // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600; the extra increment steps over the
      // second half.
      cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp < 0xE000) {
      // A surrogate without its partner becomes U+FFFD, which WideCharToMultiByte later detects by
      // counting.
      cp = 0xFFFD;
    }
    if (cp < 0x80) {
      out.push_back(char(cp));
    } else if (cp < 0x800) {
      out.push_back(char(0xC0 | (cp >> 6)));
      out.push_back(char(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      // U+20AC becomes E2 82 AC: the top 4 bits, then twice 6 bits.
      out.push_back(char(0xE0 | (cp >> 12)));
      out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(char(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(char(0xF0 | (cp >> 18)));
      out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(char(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

std::u16string toWide(std::string_view s, UINT codePage) {
  if (codePage == CP_UTF8) return fromUtf8(s);
  std::u16string out;
  out.reserve(s.size());
  for (char ch : s) {
    unsigned char c = static_cast<unsigned char>(ch);
    // Outside UTF-8 each byte gives exactly one character: 0x80 becomes U+20AC, 0xE9 stays U+00E9.
    // The unsigned copy keeps high bytes from turning negative.
    out.push_back(c >= 0x80 && c < 0xA0 ? kCp1252High[c - 0x80] : char16_t(c));
  }
  return out;
}

std::u16string toWide(const char* s, int len, UINT codePage) {
  if (!s) return {};
  // A negative length means that the text ends at its zero, which is not included.
  return toWide(std::string_view(s, len < 0 ? std::strlen(s) : size_t(len)), codePage);
}

// Outside UTF-8 each UTF-16 unit gives exactly one byte, a surrogate pair two. WideCharToMultiByte
// relies on this to compare both texts by index.
std::string toNarrow(std::u16string_view s, UINT codePage, bool bestFit) {
  if (codePage == CP_UTF8) return toUtf8(s);
  std::string out;
  out.reserve(s.size());
  for (char16_t c : s) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
      out.push_back(char(c));
      continue;
    }
    char mapped = '?';
    // The table lists bytes without a character of their own, such as 0x81, as the same code, so
    // these survive the way there and back.
    for (int k = 0; k < 32; ++k)
      if (kCp1252High[k] == c) mapped = char(0x80 + k);
    // A real question mark was copied above, so '?' here can only mean that nothing matched.
    if (mapped == '?' && bestFit)
      if (char fit = bestFit1252(c)) mapped = fit;
    out.push_back(mapped);
  }
  return out;
}

size_t wideLen(const WCHAR* s) {
  size_t n = 0;
  // Null counts as an empty text, which lstrlenW passes on to its callers.
  if (s)
    while (s[n]) ++n;
  return n;
}

char16_t foldCase(char16_t c) {
  if (c >= u'a' && c <= u'z') return char16_t(c - 32);
  // Covers Latin-1 besides ASCII: 0xE9 becomes 0xC9. The division sign 0xF7 is no letter, and 0xFF
  // stays as it is because its capital lies outside Latin-1.
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return char16_t(c - 32);
  return c;
}

bool equalNoCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (foldCase(a[i]) != foldCase(b[i])) return false;
  return true;
}

namespace {

// Shared formatter of wsprintfW/wsprintfA; `wideDefault` says what %s means.
template <typename Ch>
int formatWs(Ch* buffer, const Ch* format, va_list args, bool wideDefault) {
  // Both variants gather UTF-16 here and convert at the end, so width and precision count UTF-16
  // units.
  std::u16string out;
  const size_t kMax = 1024;  // wsprintf writes at most 1024 characters
  for (const Ch* p = format; *p; ++p) {
    if (*p != '%') {
      // Without the unsigned step a char of 0xE9 could be sign-extended to 0xFFE9.
      out.push_back(char16_t(static_cast<std::make_unsigned_t<Ch>>(*p)));
      continue;
    }
    ++p;
    if (*p == '%') {
      out.push_back(u'%');
      continue;
    }
    bool left = false, zero = false, hash = false;
    // Flags may come in any order and repeat. A leading 0 is taken here as a flag, so the width
    // starts at the first other digit.
    for (;; ++p) {
      if (*p == '-') left = true;
      else if (*p == '0') zero = true;
      else if (*p == '#') hash = true;
      else break;
    }
    int width = 0;
    while (*p >= '0' && *p <= '9') width = width * 10 + (*p++ - '0');
    // -1 stands for no precision given; "%.s" means 0 and yields an empty field.
    int precision = -1;
    if (*p == '.') {
      ++p;
      precision = 0;
      while (*p >= '0' && *p <= '9') precision = precision * 10 + (*p++ - '0');
    }
    int size = 0;  // 0 default, 1 long (l), 2 short (h), 3 64-bit (I64)
    if (*p == 'l') {
      size = 1;
      ++p;
    } else if (*p == 'h') {
      size = 2;
      ++p;
    } else if (p[0] == 'I' && p[1] == '6' && p[2] == '4') {
      size = 3;
      p += 3;
    }
    std::u16string field;
    bool numeric = false;
    switch (*p) {
      case 'd':
      case 'i': {
        // Only I64 takes 64 bits from the arguments; l and h still read an int. Reading another
        // size than the caller passed would misplace the arguments after it.
        long long v = size == 3 ? va_arg(args, long long) : (long long)va_arg(args, int);
        std::string s = std::to_string(v);
        field = toWide(s, CP_ACP);
        numeric = true;
        break;
      }
      case 'u': {
        unsigned long long v = size == 3 ? va_arg(args, unsigned long long)
                                         : (unsigned long long)va_arg(args, unsigned);
        field = toWide(std::to_string(v), CP_ACP);
        numeric = true;
        break;
      }
      case 'x':
      case 'X': {
        unsigned long long v = size == 3 ? va_arg(args, unsigned long long)
                                         : (unsigned long long)va_arg(args, unsigned);
        char tmp[32];
        std::snprintf(tmp, sizeof tmp, *p == 'x' ? "%llx" : "%llX", v);
        field = toWide(tmp, -1, CP_ACP);
        // The prefix is left out for zero: "%#x" gives 0xff for 255 but 0 for 0.
        if (hash && v) field = (*p == 'x' ? u"0x" : u"0X") + field;
        numeric = true;
        break;
      }
      case 'p': {
        void* v = va_arg(args, void*);
        char tmp[32];
        // Always 16 capital digits. The field is not marked numeric, so a wider one is filled with
        // spaces even with the 0 flag.
        std::snprintf(tmp, sizeof tmp, "%016llX", (unsigned long long)(uintptr_t)v);
        field = toWide(tmp, -1, CP_ACP);
        break;
      }
      case 'c':
      case 'C': {
        int v = va_arg(args, int);
        field.push_back(char16_t(v));
        break;
      }
      case 's':
      case 'S': {
        // %s means the function's own character type and %S the other one; l and h override both,
        // so %hs is narrow and %ls wide in either function.
        bool wide = (*p == 's') == wideDefault;
        if (size == 1) wide = true;
        if (size == 2) wide = false;
        if (wide) {
          const WCHAR* s = va_arg(args, const WCHAR*);
          field = s ? std::u16string(s) : u"(null)";
        } else {
          const char* s = va_arg(args, const char*);
          field = s ? toWide(s, -1, CP_ACP) : u"(null)";
        }
        // For text the precision is an upper limit: "%.3s" of "abcdef" gives "abc". It is applied
        // after the whole text was read, so the argument still needs its closing zero.
        if (precision >= 0 && field.size() > size_t(precision)) field.resize(precision);
        break;
      }
      default:
        // unknown conversion: copied as it stands
        out.push_back(char16_t(*p));
        continue;
    }
    // For numbers the precision is the least count of digits, sign not counted: "%.5d" of -42
    // gives -00042.
    if (numeric && precision > 0) {
      bool neg = !field.empty() && field[0] == u'-';
      size_t digits = field.size() - (neg ? 1 : 0);
      if (digits < size_t(precision)) field.insert(neg ? 1 : 0, size_t(precision) - digits, u'0');
    }
    // The width only widens, never cuts. Zeros go behind the sign, so "%05d" of -42 gives -0042,
    // and '-' wins over '0'.
    if (int(field.size()) < width) {
      size_t pad = width - field.size();
      if (left) field.append(pad, u' ');
      else if (zero && numeric) {
        size_t at = (!field.empty() && field[0] == u'-') ? 1 : 0;
        field.insert(at, pad, u'0');
      } else field.insert(0, pad, u' ');
    }
    out += field;
    if (!*p) break;
  }
  // One place of the 1024 is kept for the closing zero. The buffer's size is not known here, so
  // the caller has to provide enough room.
  if (out.size() > kMax - 1) out.resize(kMax - 1);
  if constexpr (sizeof(Ch) == 2) {
    for (size_t i = 0; i < out.size(); ++i) buffer[i] = Ch(out[i]);
    buffer[out.size()] = 0;
    return int(out.size());
  } else {
    // CP_ACP gives one byte for each unit, so the limit set above also holds for the narrow text.
    std::string n = toNarrow(out, CP_ACP);
    std::memcpy(buffer, n.data(), n.size());
    buffer[n.size()] = 0;
    return int(n.size());
  }
}

}  // namespace

}  // namespace qxwin

using namespace qxwin;

namespace {
// Occurrences of the replacement character in a text; one more in the converted text than
// in the source means a sequence that could not be converted.
template <typename View, typename Needle>
size_t countOf(View text, Needle needle) {
  size_t n = 0;
  // Going on one place after a find is enough for both needles, as neither can overlap itself.
  for (size_t at = text.find(needle); at != View::npos; at = text.find(needle, at + 1)) ++n;
  return n;
}
}  // namespace

namespace {
// The argument checks both conversions share.
bool validConversion(UINT codePage, const void* src, int srcLen, const void* dst, int dstLen) {
  // A length of 0 is an error while a negative one asks for the closing zero to be found. A null
  // dst is accepted only together with dstLen 0, the question for the length.
  if (!src || srcLen == 0 || dstLen < 0 || (dstLen > 0 && !dst) ||
      (!isAnsi(codePage) && codePage != CP_UTF8)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  return true;
}
// Copies a converted text out, or answers its length when dstLen is 0.
template <typename Text>
int copyOut(const Text& text, typename Text::value_type* dst, int dstLen) {
  if (dstLen == 0) return int(text.size());
  // All or nothing: a buffer that is too small is left untouched. No closing zero is added; it is
  // there only if the source text included it.
  if (text.size() > size_t(dstLen)) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::memcpy(dst, text.data(), text.size() * sizeof(typename Text::value_type));
  return int(text.size());
}
}  // namespace

QXWIN_FN int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR src, int srcLen, LPWSTR dst,
                                 int dstLen) {
  if (!validConversion(codePage, src, srcLen, dst, dstLen)) return 0;
  // UTF-8 takes no flag but the invalid-character one.
  if (codePage == CP_UTF8 && (flags & ~DWORD(MB_ERR_INVALID_CHARS))) {
    SetLastError(ERROR_INVALID_FLAGS);
    return 0;
  }
  // With a negative length the closing zero is converted and counted too: "abc" gives 4.
  size_t n = srcLen < 0 ? std::strlen(src) + 1 : size_t(srcLen);
  std::u16string w = toWide(std::string_view(src, n), codePage);
  // Counting both sides lets a genuine U+FFFD in the source pass: one real and one broken byte
  // give 2 against 1, and only that difference is an error.
  if ((flags & MB_ERR_INVALID_CHARS) && codePage == CP_UTF8 &&
      countOf(std::u16string_view(w), u'\uFFFD') !=
          countOf(std::string_view(src, n), "\xEF\xBF\xBD")) {
    SetLastError(ERROR_NO_UNICODE_TRANSLATION);
    return 0;
  }
  return copyOut(w, dst, dstLen);
}

QXWIN_FN int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR src, int srcLen, LPSTR dst,
                                 int dstLen, LPCSTR defaultChar, LPBOOL usedDefault) {
  if (!validConversion(codePage, src, srcLen, dst, dstLen)) return 0;
  if (codePage == CP_UTF8 && (flags & ~DWORD(WC_ERR_INVALID_CHARS))) {
    SetLastError(ERROR_INVALID_FLAGS);
    return 0;
  }
  // UTF-8 has no default character: asking for one is an error, as on Windows
  if (codePage == CP_UTF8 && (defaultChar || usedDefault)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  size_t n = srcLen < 0 ? wideLen(src) + 1 : size_t(srcLen);
  std::u16string_view in(src, n);
  // Look-alikes are used unless the caller forbids them; they don't count as use of the default
  // character.
  std::string s = toNarrow(in, codePage, !(flags & WC_NO_BEST_FIT_CHARS));
  if (codePage == CP_UTF8) {
    if ((flags & WC_ERR_INVALID_CHARS) &&
        countOf(std::string_view(s), "\xEF\xBF\xBD") != countOf(in, u'\uFFFD')) {
      SetLastError(ERROR_NO_UNICODE_TRANSLATION);
      return 0;
    }
  } else {
    // characters without a narrow form become the default character
    if (usedDefault) *usedDefault = FALSE;
    // The index fits both texts because this branch gets one byte for each unit. A '?' that was no
    // '?' in the source marks a character without a narrow form.
    for (size_t i = 0; i < in.size(); ++i)
      if (s[i] == '?' && in[i] != u'?') {
        if (defaultChar) s[i] = *defaultChar;
        if (usedDefault) *usedDefault = TRUE;
      }
  }
  return copyOut(s, dst, dstLen);
}

// Agrees with the conversions above, which treat CP_ACP as 1252.
QXWIN_FN UINT GetACP(void) { return 1252; }

QXWIN_FN int lstrlenW(LPCWSTR s) { return int(wideLen(s)); }
QXWIN_FN int lstrlenA(LPCSTR s) { return s ? int(std::strlen(s)) : 0; }
QXWIN_FN LPWSTR lstrcpyW(LPWSTR dst, LPCWSTR src) {
  if (!dst || !src) return nullptr;
  size_t n = wideLen(src);
  // memmove allows the two texts to overlap; the extra unit is the closing zero.
  std::memmove(dst, src, (n + 1) * sizeof(WCHAR));
  return dst;
}
QXWIN_FN LPWSTR lstrcpynW(LPWSTR dst, LPCWSTR src, int max) {
  if (!dst || !src || max <= 0) return nullptr;
  int i = 0;
  // max includes the closing zero: 4 with "abcdef" gives "abc".
  for (; i < max - 1 && src[i]; ++i) dst[i] = src[i];
  dst[i] = 0;
  return dst;
}
namespace {

// The word sort of the user's locale (English), which lstrcmpW and lstrcmpiW follow: letters
// compare by their base letter whatever their case or accent, symbols come before digits and
// digits before letters; then accents decide (plain first), then case (lower first), and the
// hyphen and the apostrophe count only last, so that "coop" and "co-op" stay together.
struct WordSortKey {
  // primary, accents and cases run in parallel, one entry for each weight; a character that
  // expands to two letters adds two entries to each.
  std::vector<uint32_t> primary;  // class in the high byte, weight below
  std::vector<char16_t> accents;  // 0 for a plain letter
  std::vector<uint8_t> cases;  // 1 for a capital
  // The place is the index in the source text, not in the other lists.
  std::vector<std::pair<size_t, char16_t>> ignored;  // hyphens and apostrophes, with their place
};

// The values give the order of the classes, so they must keep rising from symbols to letters.
enum WordClass : uint32_t { kSymbol = 1, kDigit = 2, kLetter = 3 };

// A UTF-16 unit fits in the low 24 bits, so the class decides first: '5' is 0x02000035 and stays
// below 'a', 0x03000061.
uint32_t weight(WordClass c, uint32_t w) { return (uint32_t(c) << 24) | w; }

// The base letters of U+00C0 to U+00FF, capitals and small letters alike ("ae" and "ss"
// expand; '*' is a symbol, '~' a letter of its own after z).
constexpr const char* kLatin1Bases[64] = {
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i",
    "d", "n", "o", "o", "o", "o", "o",  "*", "o", "u", "u", "u", "u", "y", "~", "ss",
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i",
    "d", "n", "o", "o", "o", "o", "o",  "*", "o", "u", "u", "u", "u", "y", "~", "y"};

WordSortKey wordSortKey(std::u16string_view text) {
  WordSortKey k;
  auto letter = [&](uint32_t base, char16_t accent, bool capital) {
    k.primary.push_back(weight(kLetter, base));
    k.accents.push_back(accent);
    k.cases.push_back(capital ? 1 : 0);
  };
  auto other = [&](WordClass c, char16_t ch) {
    k.primary.push_back(weight(c, ch));
    k.accents.push_back(0);
    k.cases.push_back(0);
  };
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    // Leaves no trace in the other lists, so "co-op" and "coop" get the same primary weights.
    if (c == u'-' || c == u'\'') k.ignored.push_back({i, c});
    else if (c >= u'a' && c <= u'z') letter(c, 0, false);
    else if (c >= u'A' && c <= u'Z') letter(c + 32, 0, true);
    else if (c >= u'0' && c <= u'9') other(kDigit, c);
    else if (c >= 0xC0 && c <= 0xFF && kLatin1Bases[c - 0xC0][0] != '*') {
      // 0xDF stands in the capital half of the range but is a small letter.
      const bool capital = c < 0xE0 && c != 0xDF;
      // The accent is stored as the small form, so U+00C9 and U+00E9 both keep 0xE9 and differ
      // only in cases.
      const char16_t accent = char16_t(capital ? c + 32 : c);
      // A ligature gives both of its letters the same accent mark, so it sorts next to the plain
      // pair and after it. '~' gets the weight after 'z'.
      for (const char* b = kLatin1Bases[c - 0xC0]; *b; ++b)
        letter(*b == '~' ? uint32_t('z') + 1 : uint32_t(*b), accent, capital);
    } else if (c >= 0x100 && !(c >= 0x2000 && c <= 0x2BFF)) {
      // The shift keeps these weights above that of every Latin-1 letter. Codes from U+2000 to
      // U+2BFF don't come here and sort as symbols.
      letter(uint32_t(c) + 0x100, 0, false);  // beyond Latin-1: by code, after z
    } else {
      other(kSymbol, c);
    }
  }
  return k;
}

template <typename T>
int compareSeq(const std::vector<T>& a, const std::vector<T>& b) {
  if (a == b) return 0;
  // A text that begins the other one comes first, so "co" is less than "coop".
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end()) ? -1 : 1;
}

// Compares level by level over the whole text, and a later level counts only if all earlier ones
// are equal. "co-op" against "coop" is equal down to the ignored characters and then gives 1. Null
// counts as empty.
int wordCompare(LPCWSTR a, LPCWSTR b, bool ignoreCase) {
  const WordSortKey x = wordSortKey(a ? a : u""), y = wordSortKey(b ? b : u"");
  if (int r = compareSeq(x.primary, y.primary)) return r;
  if (int r = compareSeq(x.accents, y.accents)) return r;
  if (!ignoreCase)
    if (int r = compareSeq(x.cases, y.cases)) return r;
  if (x.ignored.size() != y.ignored.size()) return x.ignored.size() < y.ignored.size() ? -1 : 1;
  // With equally many, the earlier place decides before the character does.
  return compareSeq(x.ignored, y.ignored);
}

}  // namespace

QXWIN_FN int lstrcmpW(LPCWSTR a, LPCWSTR b) { return wordCompare(a, b, false); }
// Leaves out only the case level: U+00C9 equals U+00E9 but still differs from "e".
QXWIN_FN int lstrcmpiW(LPCWSTR a, LPCWSTR b) { return wordCompare(a, b, true); }

QXWIN_FN int wsprintfW(LPWSTR buffer, LPCWSTR format, ...) {
  if (!buffer || !format) return 0;
  va_list args;
  va_start(args, format);
  int n = formatWs<char16_t>(buffer, format, args, true);
  va_end(args);
  return n;
}

QXWIN_FN int wsprintfA(LPSTR buffer, LPCSTR format, ...) {
  if (!buffer || !format) return 0;
  va_list args;
  va_start(args, format);
  int n = formatWs<char>(buffer, format, args, false);
  va_end(args);
  return n;
}
