// The host application's suites: Unicode strings, menus, timers, tools and the
// interface suite, driven directly and through the AppProbe modules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProbeHost.h"
#include "host/HostAppSuites.h"
#include "qxhost/Scenario.h"

namespace app = qxhost::app;

namespace {

class AppSuites : public ProbeHost {
 protected:
  void SetUp() override {
    ProbeHost::SetUp();
    strings = acquire<HostUnicodeStringSuite>(kHostUnicodeStringSuite,
                                              kHostUnicodeStringSuiteVersion);
  }

  HostUnicodeString str(const char* text) {
    HostUnicodeString s = nullptr;
    EXPECT_EQ(strings->NewFromPlatform(text, -1, &s), 0);
    made.push_back(s);
    return s;
  }
  void TearDown() override {
    for (HostUnicodeString s : made) strings->Dispose(s);
  }

  const HostUnicodeStringSuite* strings = nullptr;
  std::vector<HostUnicodeString> made;
};

// ---- Unicode strings

TEST_F(AppSuites, UnicodeStringsHoldUtf16FromPlatformTextAndUtf16) {
  HostUnicodeString s = nullptr;
  // Windows-1252: 0x80 is the euro sign, 0xE9 e acute.
  ASSERT_EQ(strings->NewFromPlatform("\x80 caf\xE9", -1, &s), 0);
  made.push_back(s);
  const char16_t* text = nullptr;
  int32_t len = -1;
  ASSERT_EQ(strings->GetUTF16(s, &text, &len), 0);
  EXPECT_EQ(std::u16string(text), u"\u20AC caf\u00E9");
  EXPECT_EQ(len, 6);
  ASSERT_EQ(strings->Length(s, &len), 0);
  EXPECT_EQ(len, 6);

  HostUnicodeString w = nullptr;
  ASSERT_EQ(strings->NewFromUTF16(u"abcdef", 3, &w), 0);
  made.push_back(w);
  EXPECT_EQ(app::unicodeText(w), u"abc");
  HostUnicodeString part = nullptr;
  ASSERT_EQ(strings->NewFromPlatform("xyz", 2, &part), 0);
  made.push_back(part);
  EXPECT_EQ(app::unicodeText(part), u"xy");
  HostUnicodeString empty = nullptr;
  ASSERT_EQ(strings->NewFromUTF16(nullptr, -1, &empty), 0);
  made.push_back(empty);
  ASSERT_EQ(strings->Length(empty, &len), 0);
  EXPECT_EQ(len, 0);
}

TEST_F(AppSuites, UnicodeStringCompareTakesPartsOfBothSides) {
  HostUnicodeString abc = str("abc"), abd = str("abd"), xabcx = str("xabcx"), ab = str("ab");
  struct Case {
    HostUnicodeString a;
    int32_t aPos, aCount;
    HostUnicodeString b;
    int32_t bPos, bCount;
    int32_t want;
  } cases[] = {
      {abc, 0, -1, abc, 0, -1, 0},   {abc, 0, -1, abd, 0, -1, -1}, {abd, 0, -1, abc, 0, -1, 1},
      {abc, 0, -1, xabcx, 1, 3, 0},  {abc, 0, -1, ab, 0, -1, 1},   {ab, 0, -1, abc, 0, -1, -1},
      {abc, 0, 2, ab, 0, 99, 0},     {abc, 3, -1, ab, 2, -1, 0},
  };
  for (const Case& c : cases) {
    int32_t r = 99;
    EXPECT_EQ(strings->Compare(c.a, c.aPos, c.aCount, c.b, c.bPos, c.bCount, &r), 0);
    EXPECT_EQ(r, c.want) << app::unicodeText(c.a).size() << " " << c.aPos << " " << c.bPos;
  }
  int32_t r = 0;
  EXPECT_EQ(strings->Compare(abc, 4, -1, abc, 0, -1, &r), hosterr::kBadParameter);
  EXPECT_EQ(strings->Compare(abc, 0, -1, abc, -1, -1, &r), hosterr::kBadParameter);
}

TEST_F(AppSuites, UnicodeStringFindWalksEveryOccurrence) {
  HostUnicodeString s = str("a_var_b_var_c"), marker = str("_var_");
  std::vector<int32_t> hits;
  int32_t at = 0;
  for (int32_t start = 0;; start = at + 5) {
    ASSERT_EQ(strings->Find(s, marker, start, &at), 0);
    if (at < 0) break;
    hits.push_back(at);
  }
  EXPECT_EQ(hits, (std::vector<int32_t>{1, 7}));
  ASSERT_EQ(strings->Find(s, marker, 100, &at), 0);
  EXPECT_EQ(at, -1);
  ASSERT_EQ(strings->Find(s, str("zz"), 0, &at), 0);
  EXPECT_EQ(at, -1);
  EXPECT_EQ(strings->Find(s, marker, -1, &at), hosterr::kBadParameter);
}

TEST_F(AppSuites, UnicodeStringHandlesAreCheckedAndDisposedOfOnce) {
  const int before = app::liveUnicodeStrings();
  HostUnicodeString s = nullptr;
  ASSERT_EQ(strings->NewFromPlatform("abc", -1, &s), 0);
  EXPECT_EQ(app::liveUnicodeStrings(), before + 1);
  EXPECT_EQ(strings->Dispose(s), 0);
  EXPECT_EQ(app::liveUnicodeStrings(), before);
  EXPECT_EQ(strings->Dispose(s), hosterr::kBadParameter) << "disposed of twice";
  EXPECT_EQ(strings->Dispose(nullptr), 0);
  int32_t len = 0;
  const char16_t* text = nullptr;
  auto* bogus = reinterpret_cast<HostUnicodeString>(&len);
  EXPECT_EQ(strings->Length(s, &len), hosterr::kBadParameter);
  EXPECT_EQ(strings->Length(bogus, &len), hosterr::kBadParameter);
  EXPECT_EQ(strings->GetUTF16(bogus, &text, &len), hosterr::kBadParameter);
  EXPECT_EQ(strings->Find(bogus, str("a"), 0, &len), hosterr::kBadParameter);
  EXPECT_EQ(strings->NewFromPlatform("abc", -1, nullptr), hosterr::kBadParameter);
  EXPECT_EQ(strings->NewFromUTF16(nullptr, 3, &s), hosterr::kBadParameter);
}

// ---- Interface suite

TEST_F(AppSuites, InterfaceSuiteIsThereToAcquireAndOffersNothingYet) {
  auto* itf = acquire<HostInterfaceSuite>(kHostInterfaceSuite, kHostInterfaceSuiteVersion);
  ASSERT_NE(itf, nullptr);
  EXPECT_EQ(itf->reserved0(), hosterr::kUnimplemented);
}

}  // namespace
