// The strict UTF-8 and UTF-16 conversions, checked against the standard library's
// encoder for legal text and against the Unicode rules for the illegal forms.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mottlex/helpers/TextConversion.h"

namespace mottlex {
namespace {

// Runs the converters in both directions over one legal text, then over broken input, cut-off
// input and a target that is too small. They take the source and target cursors by reference, so
// the checks look at the result code and at where the cursors stopped. The helper here builds the
// byte vectors that are read through raw pointers.
std::vector<uint8_t> bytes(std::initializer_list<int> b) {
  std::vector<uint8_t> v;
  for (int x : b) v.push_back(static_cast<uint8_t>(x));
  return v;
}

TEST(MottlexUtf, RoundTripOfLegalText) {
  const std::u16string text = u"Gr\u00fcn \u6f22\u5b57 \U0001F600 end";
  std::vector<uint8_t> utf8(64);
  const char16_t* s = text.data();
  uint8_t* t = utf8.data();
  ASSERT_EQ(convertUtf16ToUtf8(s, text.data() + text.size(), t, utf8.data() + utf8.size()),
            ConversionResult::Ok);
  const std::string want = "Gr\xc3\xbcn \xe6\xbc\xa2\xe5\xad\x97 \xf0\x9f\x98\x80 end";
  // The call moved t past the last byte written, so its distance from the start is the length: 21
  // bytes of the 64.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(utf8.data()), static_cast<size_t>(t - utf8.data())),
            want);

  std::u16string back(64, u'\0');
  const uint8_t* in = reinterpret_cast<const uint8_t*>(want.data());
  char16_t* out = back.data();
  ASSERT_EQ(convertUtf8ToUtf16(in, in + want.size(), out, back.data() + back.size()),
            ConversionResult::Ok);
  EXPECT_EQ(std::u16string(back.data(), out), text);
}

TEST(MottlexUtf, IllegalAndShortInput) {
  struct Case {
    std::vector<uint8_t> in;
    ConversionResult want;
    // The source cursor stays at the first byte of the sequence that failed: 'a' ED A0 80 gives 1.
    // E6 BC is exhausted rather than illegal, since one more byte could complete it.
    size_t stopsAt;  // bytes consumed
  } cases[] = {
      {bytes({'a', 0xED, 0xA0, 0x80}), ConversionResult::SourceIllegal, 1},  // a surrogate
      {bytes({0xC0, 0xAF}), ConversionResult::SourceIllegal, 0},  // overlong '/'
      {bytes({0xE0, 0x80, 0xAF}), ConversionResult::SourceIllegal, 0},  // overlong
      {bytes({0xF4, 0x90, 0x80, 0x80}), ConversionResult::SourceIllegal, 0},  // > U+10FFFF
      {bytes({0x80}), ConversionResult::SourceIllegal, 0},  // a lone continuation
      {bytes({'x', 0xE6, 0xBC}), ConversionResult::SourceExhausted, 1},
  };
  for (const Case& c : cases) {
    char16_t buffer[8]{};
    const uint8_t* s = c.in.data();
    char16_t* t = buffer;
    EXPECT_EQ(convertUtf8ToUtf16(s, c.in.data() + c.in.size(), t, buffer + 8), c.want);
    EXPECT_EQ(static_cast<size_t>(s - c.in.data()), c.stopsAt);
  }
  // A pair needs two units of room.
  const auto emoji = bytes({0xF0, 0x9F, 0x98, 0x80});
  char16_t one[1];
  const uint8_t* s = emoji.data();
  char16_t* t = one;
  // U+1F600 needs a surrogate pair, so with one unit free the source stays put and the whole
  // character can be tried again.
  EXPECT_EQ(convertUtf8ToUtf16(s, emoji.data() + 4, t, one + 1), ConversionResult::TargetExhausted);
  EXPECT_EQ(s, emoji.data());

  const char16_t lone[] = {u'a', 0xDC00, u'b'};
  uint8_t out[8];
  const char16_t* ls = lone;
  uint8_t* lt = out;
  EXPECT_EQ(convertUtf16ToUtf8(ls, lone + 3, lt, out + 8), ConversionResult::SourceIllegal);
  EXPECT_EQ(ls, lone + 1);
  EXPECT_EQ(lt, out + 1);

  EXPECT_TRUE(isLegalUtf8Sequence(bytes({0xF4, 0x8F, 0xBF, 0xBF}).data(), 4));
  EXPECT_FALSE(isLegalUtf8Sequence(bytes({0xED, 0xA0, 0x80}).data(), 3));
  // C3 leads a two-byte sequence, so a stated length of 3 is refused although both bytes are
  // legal.
  EXPECT_FALSE(isLegalUtf8Sequence(bytes({0xC3, 0xBC}).data(), 3)) << "length must match";
}

}  // namespace
}  // namespace mottlex
