// The Opacity Randomizer's custom defaults in "ORCustomDefaults" of the product's folder:
// saved as the defaults text, read back over a record, and a missing file changes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "AppDataFixture.h"
#include "scatterly/effects/OpacityRandomizer.h"

namespace scatterly::effects {
namespace {

namespace fs = std::filesystem;

class OpacityDefaultsFile : public qxtest::AppDataTest {
 protected:
  fs::path file() const { return appData / "Brivel Graphics" / "Scatterly" / "ORCustomDefaults"; }
};

TEST_F(OpacityDefaultsFile, SavedFileReadsBackAndAMissingOneChangesNothing) {
  OpacityRandomizerParams kept;
  kept.variation = 45;
  EXPECT_FALSE(loadOpacityRandomizerCustomDefaults(kept));
  EXPECT_EQ(kept.variation, 45);

  OpacityRandomizerParams p;
  p.variation = 30, p.distribution = 1, p.stepval = 20, p.filterindexmode = 5;
  p.filterindexpatternseed = -9;
  ASSERT_TRUE(saveOpacityRandomizerCustomDefaults(p));
  std::ifstream in(file());
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str().rfind("variation: 30\ndistribution: 1\n", 0), 0u) << text.str();
  EXPECT_NE(text.str().find("filterindexseed: -9\n"), std::string::npos);

  OpacityRandomizerParams back;
  ASSERT_TRUE(loadOpacityRandomizerCustomDefaults(back));
  EXPECT_EQ(back, p);

  // A hand-edited file: only what it holds changes the record.
  std::ofstream(file()) << "groupinglevel: 2\n";
  OpacityRandomizerParams partial = p;
  ASSERT_TRUE(loadOpacityRandomizerCustomDefaults(partial));
  EXPECT_EQ(partial.groupinglevel, 2);
  EXPECT_EQ(partial.variation, 30);
}

// A file far longer than a defaults text is not read at all (its size bounds the work and
// memory of the start-up); one of 64 KiB still is.
TEST_F(OpacityDefaultsFile, AFileLongerThan64KiBIsNotRead) {
  fs::create_directories(file().parent_path());
  for (const auto& [size, read] :
       {std::pair{size_t{64 * 1024}, true}, std::pair{size_t{64 * 1024 + 1}, false},
        std::pair{size_t{8 * 1024 * 1024}, false}}) {
    std::string text = "variation: 10\n";
    text.resize(size, ' ');
    std::ofstream(file(), std::ios::binary) << text;
    OpacityRandomizerParams p;
    p.variation = 45;
    EXPECT_EQ(loadOpacityRandomizerCustomDefaults(p), read) << size;
    EXPECT_EQ(p.variation, read ? 10 : 45) << size;
  }
}

}  // namespace
}  // namespace scatterly::effects
