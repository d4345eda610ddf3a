// Code page conversions: the 1252 table, UTF-8 length boundaries and what strict UTF-8
// decoding refuses.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

std::u16string decode(const std::string& bytes, DWORD flags, DWORD* error) {
  char16_t out[16] = {};
  SetLastError(0);
  const int n =
      MultiByteToWideChar(CP_UTF8, flags, bytes.data(), static_cast<int>(bytes.size()), out, 16);
  *error = GetLastError();
  return std::u16string(out, n > 0 ? static_cast<std::size_t>(n) : 0);
}

TEST(CodePage1252, BytesFrom0x80To0x9FAreTheWindowsCharacters) {
  const char16_t expected[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
  for (int b = 0x80; b <= 0x9F; ++b) {
    const char byte = static_cast<char>(b);
    char16_t wide = 0;
    ASSERT_EQ(MultiByteToWideChar(1252, 0, &byte, 1, &wide, 1), 1) << std::hex << b;
    EXPECT_EQ(wide, expected[b - 0x80]) << std::hex << b;
    char back = 0;
    ASSERT_EQ(WideCharToMultiByte(1252, 0, &wide, 1, &back, 1, nullptr, nullptr), 1);
    EXPECT_EQ(static_cast<unsigned char>(back), b) << "round trip of " << std::hex << b;
  }
}

TEST(CodePage1252, LookAlikesStandInUnlessBestFitIsRefused) {
  const char16_t text[] = u"\u0100\u221E\u2212\uFF11\u4E00";
  char narrow[8] = {};
  BOOL usedDefault = FALSE;
  ASSERT_EQ(WideCharToMultiByte(1252, 0, text, 5, narrow, 8, nullptr, &usedDefault), 5);
  EXPECT_EQ(std::string(narrow, 5), "A8-1?");
  EXPECT_TRUE(usedDefault) << "only the ideograph has no look-alike";

  usedDefault = FALSE;
  ASSERT_EQ(WideCharToMultiByte(1252, WC_NO_BEST_FIT_CHARS, text, 4, narrow, 8, "*", &usedDefault),
            4);
  EXPECT_EQ(std::string(narrow, 4), "****");
  EXPECT_TRUE(usedDefault);

  const char16_t plain[] = u"A\u00E9\u20AC";
  usedDefault = TRUE;
  ASSERT_EQ(WideCharToMultiByte(1252, 0, plain, 3, narrow, 8, nullptr, &usedDefault), 3);
  EXPECT_EQ(std::string(narrow, 3), "A\xE9\x80");
  EXPECT_FALSE(usedDefault);
}

TEST(Utf8, LengthBoundariesEncodeAndDecodeExactly) {
  const struct {
    char32_t code;
    std::string bytes;
  } cases[] = {
      {U'\u007F', "\x7F"},
      {U'\u0080', "\xC2\x80"},
      {U'\u07FF', "\xDF\xBF"},
      {U'\u0800', "\xE0\xA0\x80"},
      {U'\uD7FF', "\xED\x9F\xBF"},
      {U'\uE000', "\xEE\x80\x80"},
      {U'\uFFFF', "\xEF\xBF\xBF"},
      {U'\U00010000', "\xF0\x90\x80\x80"},
      {U'\U0010FFFF', "\xF4\x8F\xBF\xBF"},
  };
  for (const auto& c : cases) {
    std::u16string wide;
    if (c.code >= 0x10000) {
      wide.push_back(static_cast<char16_t>(0xD800 + ((c.code - 0x10000) >> 10)));
      wide.push_back(static_cast<char16_t>(0xDC00 + ((c.code - 0x10000) & 0x3FF)));
    } else {
      wide.push_back(static_cast<char16_t>(c.code));
    }
    DWORD error = 0;
    EXPECT_EQ(decode(c.bytes, MB_ERR_INVALID_CHARS, &error), wide)
        << std::hex << static_cast<uint32_t>(c.code);
    char narrow[8] = {};
    const int n = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide.data(),
                                      static_cast<int>(wide.size()), narrow, 8, nullptr, nullptr);
    EXPECT_EQ(std::string(narrow, n > 0 ? static_cast<std::size_t>(n) : 0), c.bytes)
        << std::hex << static_cast<uint32_t>(c.code);
  }
}

TEST(Utf8, OverlongSurrogateAndOutOfRangeFormsAreInvalid) {
  const std::string invalid[] = {
      "\xC0\x80",  // overlong U+0000
      "\xC1\xBF",  // overlong U+007F
      "\xE0\x9F\xBF",  // overlong U+07FF
      "\xF0\x8F\xBF\xBF",  // overlong U+FFFF
      "\xED\xA0\x80",  // encoded high surrogate
      "\xED\xBF\xBF",  // encoded low surrogate
      "\xF4\x90\x80\x80",  // U+110000
      "\xF5\x80\x80\x80",  // lead byte beyond the range
      "\xE0\xA0",  // cut short
  };
  for (const auto& bytes : invalid) {
    DWORD error = 0;
    EXPECT_EQ(decode(bytes, MB_ERR_INVALID_CHARS, &error), u"") << bytes.size();
    EXPECT_EQ(error, static_cast<DWORD>(ERROR_NO_UNICODE_TRANSLATION));
    const std::u16string lenient = decode("a" + bytes, 0, &error);
    ASSERT_GE(lenient.size(), 2u);
    EXPECT_EQ(lenient[0], u'a');
    for (std::size_t i = 1; i < lenient.size(); ++i)
      EXPECT_EQ(lenient[i], u'\uFFFD') << "without the flag every unit is the replacement";
  }
}

}  // namespace

namespace {

// UTF-8 conversions take no flag but the invalid-character one (ERROR_INVALID_FLAGS).
TEST(CodePageUtf8, FlagsOtherThanTheInvalidCharacterOnesAreRefused) {
  const char text[] = "abc";
  char16_t wide[8];
  char narrow[8];
  struct Case {
    DWORD flags;
    bool toWide;
    bool accepted;
  } cases[] = {
      {0, true, true},  {MB_ERR_INVALID_CHARS, true, true},  {MB_PRECOMPOSED, true, false},
      {0, false, true}, {WC_ERR_INVALID_CHARS, false, true}, {WC_NO_BEST_FIT_CHARS, false, false},
  };
  for (const Case& c : cases) {
    SetLastError(0);
    const int n =
        c.toWide ? MultiByteToWideChar(CP_UTF8, c.flags, text, 3, wide, 8)
                 : WideCharToMultiByte(CP_UTF8, c.flags, u"abc", 3, narrow, 8, nullptr, nullptr);
    EXPECT_EQ(n, c.accepted ? 3 : 0) << c.flags << " " << c.toWide;
    if (!c.accepted) EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_FLAGS));
  }
  // The code page 1252 takes them.
  EXPECT_EQ(WideCharToMultiByte(1252, WC_NO_BEST_FIT_CHARS, u"abc", 3, narrow, 8, nullptr, nullptr),
            3);
}

int sign(int v) { return (v > 0) - (v < 0); }

// lstrcmpW and lstrcmpiW compare as the locale's word sort, not by code unit.
TEST(StringCompare, LstrcmpFollowsTheWordSort) {
  struct Case {
    const char16_t* a;
    const char16_t* b;
    int cmp;  // lstrcmpW's sign
    int cmpi;  // lstrcmpiW's sign
  } cases[] = {
      {u"a", u"B", -1, -1},  // letters whatever their case (code units say 'a' > 'B')
      {u"a", u"A", -1, 0},  // small before capital, a tie without case
      {u"Apple", u"apple", 1, 0},
      {u"~", u"a", -1, -1},  // symbols before letters ('~' is 0x7E)
      {u"_x", u"1", -1, -1},  // symbols before digits
      {u"9", u"a", -1, -1},  // digits before letters
      {u"e", u"\u00E9", -1, -1},  // plain before accented
      {u"\u00E9", u"f", -1, -1},  // an accent never outweighs the letter ('é' is 0xE9)
      {u"\u00C9", u"\u00E9", 1, 0},
      {u"co-op", u"coop", 1, 1},  // the hyphen counts only when all
                                  // else ties
      {u"co-op", u"cop", -1, -1},
      {u"can't", u"cant", 1, 1},
      {u"abc", u"abc", 0, 0},
      {u"ab", u"abc", -1, -1},
      {nullptr, u"", 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(sign(lstrcmpW(c.a, c.b)), c.cmp) << (c.a ? "" : "null");
    EXPECT_EQ(sign(lstrcmpW(c.b, c.a)), -c.cmp);
    EXPECT_EQ(sign(lstrcmpiW(c.a, c.b)), c.cmpi);
  }
  // A sorted list keeps "co-op" beside "coop"; by code units "co.op" would come between.
  std::vector<std::u16string> words{u"coop", u"co.op", u"cop", u"co-op"};
  std::sort(words.begin(), words.end(), [](const std::u16string& x, const std::u16string& y) {
    return lstrcmpW(x.c_str(), y.c_str()) < 0;
  });
  EXPECT_EQ(words, (std::vector<std::u16string>{u"co.op", u"coop", u"co-op", u"cop"}));
}

}  // namespace
