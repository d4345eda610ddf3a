// Every generated family over a few seeds, each result checked by the
// oracles. A family of a fault class not yet mended is skipped with its
// failures counted; one that passes is an ordinary test.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "FamilyTable.h"

using namespace qxoracle;

namespace {

// Seeds per family here: a few seconds for the whole table in the sanitizer
// build; tools/geomcheck runs a thousand.
constexpr int kSeeds = 8;

class Family : public testing::TestWithParam<std::size_t> {};

TEST_P(Family, HoldsOnEverySeed) {
  const FamilyRow& row = familyTable()[GetParam()];
  const Tally t = runFamily(row, kSeeds);
  const std::string summary = std::to_string(t.failures) + " of " + std::to_string(t.cases) +
                              " seeds fail; first seed " + std::to_string(t.firstFailingSeed) +
                              ": " + t.firstFailure;
  if (row.expect == Expect::knownFailure) {
    if (t.failures == 0)
      GTEST_SKIP() << "class " << row.faultClass
                   << " holds on these seeds: set its state to pass once geomcheck agrees";
    GTEST_SKIP() << "known failure of class " << row.faultClass << ": " << summary;
  }
  EXPECT_EQ(t.failures, 0) << summary;
}

std::string testName(const testing::TestParamInfo<std::size_t>& info) {
  std::string name;
  for (char ch : std::string(familyTable()[info.param].name))
    name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Oracle, Family, testing::Range<std::size_t>(0, familyTable().size()),
                         testName);

}  // namespace
