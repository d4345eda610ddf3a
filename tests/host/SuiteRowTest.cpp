// The suite-row primitive over a basic suite that counts what it hands out.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "host/SuiteRow.h"

namespace {

// A basic suite that refuses the names in `refused`, answers 0 without a table for the
// names in `empty`, and counts acquisitions per name.
struct CountingHost {
  std::set<std::string> refused, empty;
  std::map<std::string, int> held;
  HostErr releaseAnswer = 0;
};
CountingHost* gHost = nullptr;
const int kTable = 0;

HostErr acquire(const char* name, int32_t, const void** suite) {
  if (gHost->refused.count(name)) return hosterr::kSuiteNotFound;
  ++gHost->held[name];
  *suite = gHost->empty.count(name) ? nullptr : &kTable;
  return 0;
}
HostErr release(const char* name, int32_t) {
  --gHost->held[name];
  return gHost->releaseAnswer;
}
const HostBasicSuite kBasic = {acquire, release, nullptr, nullptr, nullptr, nullptr, nullptr};

class SuiteRowTest : public testing::Test {
 protected:
  void SetUp() override { gHost = &host; }
  void TearDown() override { gHost = nullptr; }
  CountingHost host;
  const void* a = nullptr;
  const void* b = nullptr;
  const void* c = nullptr;
};

TEST_F(SuiteRowTest, RequiredFailureStopsOptionalFailureDoesNot) {
  struct Case {
    const char* refused;
    bool bOptional;
    HostErr expected;
    bool aHeld, cHeld;
  };
  const Case cases[] = {
      {"none", false, 0, true, true},
      {"B", false, hosterr::kSuiteNotFound, true, false},  // stops at B, A stays held
      {"B", true, 0, true, true},  // B may be missing
      {"A", false, hosterr::kSuiteNotFound, false, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.refused) + (k.bOptional ? " optional" : " required"));
    host = CountingHost{};
    host.refused = {k.refused};
    const HostSuiteRow rows[] = {
        {"A", 1, &a}, {"B", 1, &b, k.bOptional}, {"C", 1, &c}, {"skipped", 1, nullptr}};
    EXPECT_EQ(acquireSuiteRows(&kBasic, rows), k.expected);
    EXPECT_EQ(a != nullptr, k.aHeld);
    EXPECT_EQ(c != nullptr, k.cHeld);
    EXPECT_EQ(b != nullptr, std::string(k.refused) != "B" && k.aHeld);
    EXPECT_EQ(releaseSuiteRows(&kBasic, rows), 0);
    EXPECT_EQ(a, nullptr);
    EXPECT_EQ(b, nullptr);
    EXPECT_EQ(c, nullptr);
    for (const auto& [name, count] : host.held) EXPECT_EQ(count, 0) << name;
    EXPECT_EQ(host.held.count("skipped"), 0u);
  }
}

// A host that answers 0 without a table gives nothing to use: the row fails and the
// acquisition it counted is given back.
TEST_F(SuiteRowTest, AnAnswerWithoutATableIsAFailure) {
  host.empty = {"A"};
  EXPECT_EQ(acquireSuiteRow(&kBasic, {"A", 1, &a}), hosterr::kSuiteNotFound);
  EXPECT_EQ(a, nullptr);
  EXPECT_EQ(host.held["A"], 0);
}

TEST_F(SuiteRowTest, WithoutABasicSuiteNothingIsCalled) {
  a = &kTable;  // a stale pointer is cleared, not kept
  EXPECT_EQ(acquireSuiteRow(nullptr, {"A", 1, &a}), hosterr::kBadParameter);
  EXPECT_EQ(a, nullptr);
  a = &kTable;
  EXPECT_EQ(releaseSuiteRow(nullptr, {"A", 1, &a}), hosterr::kBadParameter);
  EXPECT_EQ(a, nullptr);
  EXPECT_EQ(releaseSuiteRow(nullptr, {"A", 1, &a}), 0);  // nothing held
}

TEST_F(SuiteRowTest, ReleaseFailuresClearTheSlotAndAreAnswered) {
  const HostSuiteRow rows[] = {{"A", 1, &a}, {"B", 1, &b}};
  ASSERT_EQ(acquireSuiteRows(&kBasic, rows), 0);
  host.releaseAnswer = hosterr::kCantHappen;
  // Stopping at the failure leaves the later rows held.
  EXPECT_EQ(releaseSuiteRows(&kBasic, rows, /*stopAtFailure=*/true), hosterr::kCantHappen);
  EXPECT_EQ(a, nullptr);
  EXPECT_NE(b, nullptr);
  EXPECT_EQ(releaseSuiteRows(&kBasic, rows), hosterr::kCantHappen);
  EXPECT_EQ(b, nullptr);
  EXPECT_EQ(host.held["A"] + host.held["B"], 0);
}

}  // namespace
