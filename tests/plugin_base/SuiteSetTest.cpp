#include <gtest/gtest.h>

#include "FakeHost.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/SuiteSet.h"

namespace {

const void* sRequiredA = nullptr;
const void* sRequiredB = nullptr;
const void* sOptional1 = nullptr;
const void* sOptional2 = nullptr;

const char* const kBasicNames[] = {kHostAccessSuite, kHostPluginsSuite, kHostNotifierSuite,
                                   kHostContextSuite, kHostBlocksSuite};
int gProcs = 0;

class SuiteSetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gBasicSuite = host.basic();
    SuiteSet::setUseCount(0);
    sRequiredA = sRequiredB = sOptional1 = sOptional2 = nullptr;
    host.offer("Required A", &gProcs);
    host.offer("Required B", &gProcs);
  }
  std::vector<std::string> entries(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& line : host.log)
      if (line.rfind(prefix, 0) == 0) out.push_back(line.substr(prefix.size()));
    return out;
  }
  FakeHost host;
};

std::vector<std::string> basicNames(size_t n) {
  return std::vector<std::string>(std::begin(kBasicNames), std::begin(kBasicNames) + n);
}

TEST_F(SuiteSetTest, EmptyImportTableAcquiresOnlyTheBasicSuitesAndReleasesThemInOrder) {
  const ImportSuite imports[] = {QX_IMPORT_END};
  SuiteSet set(imports);
  EXPECT_EQ(set.error(), 0);
  EXPECT_EQ(set.requiredCount(), 0);
  EXPECT_EQ(set.optionalCount(), 0);
  EXPECT_EQ(entries("acquire "), basicNames(5));
  EXPECT_NE(sSPAccess, nullptr);
  EXPECT_NE(sSPBlocks, nullptr);
  EXPECT_EQ(SuiteSet::useCount(), 1);

  EXPECT_EQ(set.release(), 0);
  EXPECT_EQ(entries("release "), basicNames(5));  // same order as acquisition
  EXPECT_EQ(host.heldTotal(), 0);
  EXPECT_EQ(sSPAccess, nullptr);
  EXPECT_EQ(sAINotifier, nullptr);
}

TEST_F(SuiteSetTest, FailedBasicSuiteKeepsTheEarlierOnesUntilTheOwnersRelease) {
  host.refuse(kHostNotifierSuite);
  const ImportSuite imports[] = {QX_IMPORT_SUITE("Required A", 1, sRequiredA), QX_IMPORT_END};
  SuiteSet set(imports);
  EXPECT_EQ(set.error(), hosterr::kSuiteNotFound);
  EXPECT_EQ(entries("acquire "), basicNames(3));  // stops at the failure
  EXPECT_EQ(SuiteSet::useCount(), 0);
  EXPECT_EQ(host.heldTotal(), 2);

  SuiteSet::setUseCount(1);  // what the owner does right after construction
  EXPECT_EQ(set.release(), 0);
  EXPECT_EQ(entries("release "), basicNames(2));
  EXPECT_EQ(host.heldTotal(), 0);
}

TEST_F(SuiteSetTest, FailedRequiredRowStopsTheAcquisitionAndSkipsTheOptionalRows) {
  host.refuse("Required A");
  host.offer("Optional 1", &gProcs);
  const ImportSuite imports[] = {QX_IMPORT_SUITE("Required A", 1, sRequiredA),
                                 QX_IMPORT_SUITE("Required B", 1, sRequiredB), QX_IMPORT_OPTIONAL,
                                 QX_IMPORT_SUITE("Optional 1", 1, sOptional1), QX_IMPORT_END};
  SuiteSet set(imports);
  EXPECT_EQ(set.error(), hosterr::kSuiteNotFound);
  EXPECT_EQ(set.requiredCount(), 2);
  EXPECT_EQ(set.optionalCount(), 1);
  EXPECT_EQ(host.held("Required B"), 0);
  EXPECT_EQ(host.held("Optional 1"), 0);
  SuiteSet::setUseCount(1);
  EXPECT_EQ(set.release(), 0);
  EXPECT_EQ(host.heldTotal(), 0);
}

TEST_F(SuiteSetTest, MissingOptionalSuiteIsRetriedUntilTheHostOffersIt) {
  const ImportSuite imports[] = {QX_IMPORT_SUITE("Required A", 1, sRequiredA), QX_IMPORT_OPTIONAL,
                                 QX_IMPORT_SUITE("Optional 1", 1, sOptional1), QX_IMPORT_END};
  SuiteSet set(imports);
  EXPECT_EQ(set.error(), 0);
  EXPECT_EQ(set.optionalCount(), 1);
  EXPECT_EQ(set.optionalAcquired(), 0);
  EXPECT_EQ(sOptional1, nullptr);

  set.acquireOptional();
  set.acquireOptional();
  EXPECT_EQ(entries("acquire Optional").size(), 3u);  // constructor and both retries
  host.offer("Optional 1", &gProcs);
  set.acquireOptional();
  EXPECT_EQ(set.optionalAcquired(), 1);
  EXPECT_EQ(sOptional1, &gProcs);
  set.acquireOptional();  // all there: nothing more is asked
  EXPECT_EQ(entries("acquire Optional").size(), 4u);

  EXPECT_EQ(set.release(), 0);
  EXPECT_EQ(host.heldTotal(), 0);
  EXPECT_EQ(sOptional1, nullptr);
  EXPECT_EQ(sRequiredA, nullptr);
}

TEST_F(SuiteSetTest, ReleasesTheOneOptionalSuiteThatWasAcquired) {
  host.offer("Optional 2", &gProcs);
  const ImportSuite imports[] = {QX_IMPORT_OPTIONAL, QX_IMPORT_SUITE("Optional 1", 1, sOptional1),
                                 QX_IMPORT_SUITE("Optional 2", 1, sOptional2), QX_IMPORT_END};
  SuiteSet set(imports);
  EXPECT_EQ(set.requiredCount(), 0);
  EXPECT_EQ(set.optionalCount(), 2);
  EXPECT_EQ(set.optionalAcquired(), 1);
  EXPECT_EQ(set.release(), 0);
  EXPECT_EQ(host.held("Optional 2"), 0);
  EXPECT_EQ(sOptional2, nullptr);
  EXPECT_EQ(entries("release Optional"), std::vector<std::string>{" 2"});
}

TEST_F(SuiteSetTest, TerminatorWithoutMarkerEndsTheTable) {
  host.offer("Optional 1", &gProcs);
  const ImportSuite imports[] = {QX_IMPORT_SUITE("Required A", 1, sRequiredA), QX_IMPORT_END,
                                 QX_IMPORT_SUITE("Optional 1", 1, sOptional1), QX_IMPORT_END};
  SuiteSet set(imports);
  EXPECT_EQ(set.optionalCount(), 0);
  EXPECT_EQ(sOptional1, nullptr);
  static_cast<void>(set.release());
}

TEST_F(SuiteSetTest, LaterUsersShareTheSuitesAndTheLastOneReleasesThem) {
  const ImportSuite imports[] = {
      QX_IMPORT_SUITE("Required A", 1, sRequiredA), {"Skipped", 1, nullptr}, QX_IMPORT_END};
  SuiteSet first(imports);
  SuiteSet second(imports);
  EXPECT_EQ(second.error(), 0);
  EXPECT_EQ(SuiteSet::useCount(), 2);
  EXPECT_EQ(host.held("Required A"), 1);
  EXPECT_TRUE(entries("acquire Skipped").empty());

  EXPECT_EQ(second.release(), 0);
  EXPECT_EQ(host.held("Required A"), 1);
  EXPECT_EQ(first.release(), 0);
  EXPECT_EQ(host.heldTotal(), 0);
  // A release without a user does not wrap the count.
  EXPECT_EQ(first.release(), 0);
  EXPECT_EQ(SuiteSet::useCount(), 0);
}

TEST_F(SuiteSetTest, ReleaseFailureStopsAtThatRow) {
  host.failRelease(kHostPluginsSuite);
  const ImportSuite imports[] = {QX_IMPORT_SUITE("Required A", 1, sRequiredA), QX_IMPORT_END};
  SuiteSet set(imports);
  EXPECT_EQ(set.release(), hosterr::kCantHappen);
  EXPECT_EQ(sSPAccess, nullptr);
  EXPECT_EQ(sSPPlugins, nullptr);  // cleared although the host answered an error
  EXPECT_NE(sAINotifier, nullptr);
  EXPECT_NE(sRequiredA, nullptr);
  // Clean up for the following tests.
  for (const ImportSuite* row = gBasicSuites; row->name; ++row)
    static_cast<void>(SuiteSet::releaseRow(*row));
  static_cast<void>(SuiteSet::releaseRow(imports[0]));
}

}  // namespace
