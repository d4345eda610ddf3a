// The text seam between char16_t text and the wide Windows calls.
#include <gtest/gtest.h>
#include <windows.h>

#include <climits>
#include <cstdint>
#include <string>

#include "QXDM/WideText.h"

namespace {

// A count above INT_MAX has to be capped, because the wide calls take an int and a plain cast
// could turn it negative, and -1 means "up to the terminator" to them. The sum INT_MAX + 1 is
// formed in size_t, where it does not overflow.
TEST(WideText, CountsBeyondIntAreOfferedAsIntMax) {
  const struct {
    std::size_t units;
    int count;
  } cases[] = {
      {0, 0},
      {512, 512},
      {static_cast<std::size_t>(INT_MAX), INT_MAX},
      {static_cast<std::size_t>(INT_MAX) + 1, INT_MAX},
      {SIZE_MAX, INT_MAX},
  };
  for (const auto& c : cases) EXPECT_EQ(QXDM::wideCount(c.units), c.count) << c.units;
}

TEST(WideText, TextRoundTripsThroughWideCalls) {
  // These characters take two, three and four bytes in UTF-8, and the last is a surrogate pair in
  // UTF-16.
  const std::u16string text = u"Größe \u20AC \U0001F600";
  char narrow[64] = {};
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, QXDM::wide(text), -1, narrow,
                                        QXDM::wideCount(sizeof narrow), nullptr, nullptr);
  ASSERT_GT(bytes, 0);
  char16_t back[32] = {};
  const int units = MultiByteToWideChar(CP_UTF8, 0, narrow, -1, QXDM::wide(back),
                                        QXDM::wideCount(std::size(back)));
  // The length -1 makes both calls convert the terminator too: 10 units of text give 11.
  ASSERT_EQ(units, static_cast<int>(text.size()) + 1);
  EXPECT_EQ(std::u16string(QXDM::utf16(QXDM::wide(back))), text);
}

}  // namespace
