// The Options folder on a test's own application-data folder: names refused and proposed,
// saving and loading by name, the listing, and the default options file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "AppDataFixture.h"
#include "SharedTierSuiteRows.h"
#include "host/SuiteRow.h"
#include "products/shared/adjust/AdjustSuites.h"
#include "products/shared/adjust/OptionsFiles.h"

namespace {

namespace fs = std::filesystem;
using qxadjust::CommonAdjustmentOptions;

// Every test runs against the real file system, below the appData folder that the base fixture
// supplies. SetUp must point gBasicSuite at the host before it acquires any suite rows, since both
// acquisitions go through that pointer.
class OptionsFilesTest : public qxtest::AppDataTest {
 protected:
  void SetUp() override {
    AppDataTest::SetUp();
    gBasicSuite = host.basicSuite();
    ASSERT_EQ(acquireSuiteRows(gBasicSuite, qxtest::sharedTierSuiteRows()), 0);
    ASSERT_EQ(acquireSuiteRows(gBasicSuite, qxadjust::adjustSuiteRows()), 0);
  }
  void TearDown() override {
    // Rows are given back in the reverse of the order SetUp took them, and before the base fixture
    // tears down.
    releaseSuiteRows(gBasicSuite, qxadjust::adjustSuiteRows());
    releaseSuiteRows(gBasicSuite, qxtest::sharedTierSuiteRows());
    AppDataTest::TearDown();
  }
  // The path is spelled out here instead of being asked from the tested code, so a change of the
  // place where options are kept makes these tests fail.
  fs::path folder() const { return appData / "Brivel Graphics" / "Tintwell" / "Options"; }
  // Writes a file without going through saveOptionsFile, so names it refuses, such as [Default],
  // can still be put on disk. Binary mode keeps line feeds as given, and the temporary stream
  // closes at the end of its statement, so the text is complete on return.
  void writeRaw(const std::string& name, const std::string& text) {
    fs::create_directories(folder());
    std::ofstream(folder() / name, std::ios::binary) << text;
  }
};

TEST_F(OptionsFilesTest, TypedNames) {
  struct Case {
    const char16_t* name;
    const char* message;  // null: accepted
  };
  // A trailing dot is illegal, yet "." and ".." get the system-name message, so those two must be
  // recognised ahead of the trailing-dot rule. Leading spaces are accepted.
  const Case cases[] = {
      {u"", qxadjust::optionsmessage::kEmpty},
      {u"a/b", qxadjust::optionsmessage::kIllegal},
      {u"a:b", qxadjust::optionsmessage::kIllegal},
      {u"tab\tname", qxadjust::optionsmessage::kIllegal},
      {u"ends.", qxadjust::optionsmessage::kIllegal},
      {u".", qxadjust::optionsmessage::kSystemName},
      {u"..", qxadjust::optionsmessage::kSystemName},
      {u"CON", qxadjust::optionsmessage::kSystemName},
      {u"[Default]", qxadjust::optionsmessage::kReservedDefault},
      {u"[Last Used]", qxadjust::optionsmessage::kReservedLastUsed},
      {u"  Warm print", nullptr},
      {u"Untitled Options 2", nullptr},
  };
  for (const Case& c : cases) {
    const char* message = nullptr;
    const std::string shown(c.name, c.name + std::char_traits<char16_t>::length(c.name));
    // The result is true when the name is refused. EXPECT_STREQ takes two null pointers as equal,
    // so the accepted rows also check that message stays null.
    EXPECT_EQ(qxadjust::validateOptionsFileName(c.name, message), c.message != nullptr) << shown;
    EXPECT_STREQ(message, c.message) << shown;
    // Saving refuses what the dialog refuses.
    if (c.message) {
      EXPECT_FALSE(qxadjust::saveOptionsFile(CommonAdjustmentOptions{}, c.name)) << shown;
    }
  }
}

TEST_F(OptionsFilesTest, SavedByNameListedAndLoaded) {
  char16_t proposal[65] = {};
  // With nothing saved yet the numbering starts at 2, and once that name is listed the next
  // proposal is 3.
  qxadjust::proposeOptionsName(qxadjust::listOptionsFiles(), proposal);
  EXPECT_EQ(std::u16string(proposal), u"Untitled Options 2");

  CommonAdjustmentOptions o;
  o.ignoreWhite = 1;
  o.ignoreWhiteValue = 0.04;
  o.accurateGradientStops = 7;
  ASSERT_TRUE(qxadjust::saveOptionsFile(o, proposal));
  ASSERT_TRUE(fs::exists(folder() / "Untitled Options 2"));
  // No temporary file stays beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder()), fs::directory_iterator()), 1);

  // Hand-placed files named like the manager's entries are not listed, and stay.
  writeRaw("[Default]", "/adjustFill 0\n");
  writeRaw("[Last Used]", "/adjustFill 0\n");
  // This is the name the default options are read from, so it must not appear among the user's
  // saved files.
  writeRaw("TNSLastUsed", "/adjustFill 0\n");
  const auto entries = qxadjust::listOptionsFiles();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(std::u16string(entries[0].fileName), u"Untitled Options 2");
  EXPECT_TRUE(fs::exists(folder() / "[Default]"));
  qxadjust::proposeOptionsName(entries, proposal);
  EXPECT_EQ(std::u16string(proposal), u"Untitled Options 3");

  CommonAdjustmentOptions back;
  ASSERT_TRUE(qxadjust::loadOptionsFile(back, u"Untitled Options 2"));
  EXPECT_TRUE(qxadjust::sameCommonOptions(back, o));
  EXPECT_FALSE(qxadjust::loadOptionsFile(back, u"Missing"));
  // The path leads back to the file just loaded, so the failure comes from the form of the name
  // and not from a missing file.
  EXPECT_FALSE(qxadjust::loadOptionsFile(back, u"../Options/Untitled Options 2"));
}

TEST_F(OptionsFilesTest, DefaultOptionsFile) {
  qxadjust::AdjustContext context;
  // No file: the factory values.
  context.defaultOptions.adjustFill = 0;
  // adjustFill was set to 0 beforehand, so the comparison fails if loading without a file merely
  // leaves the old values alone.
  qxadjust::loadDefaultCommonOptions(context);
  EXPECT_TRUE(qxadjust::sameCommonOptions(context.defaultOptions, CommonAdjustmentOptions{}));

  // A hand-written file is laid over the factory values.
  writeRaw("TNSLastUsed", "/adjustStroke 0\n/ignoreBlackValue 0.950000\n");
  qxadjust::loadDefaultCommonOptions(context);
  EXPECT_EQ(context.defaultOptions.adjustStroke, 0);
  EXPECT_EQ(context.defaultOptions.ignoreBlackValue, 0.95);
  EXPECT_EQ(context.defaultOptions.adjustFill, 1);

  // Saved without autoRasterize unless it is sticky.
  context.defaultOptions.autoRasterize = 1;
  // The context still has adjustStroke 0 from the hand-written file. Reading that 0 back into a
  // fresh context proves the save took place, so autoRasterize 0 there means the value was left
  // out.
  qxadjust::saveDefaultOptionsFile(context);
  qxadjust::AdjustContext fresh;
  qxadjust::loadDefaultCommonOptions(fresh);
  EXPECT_EQ(fresh.defaultOptions.autoRasterize, 0);
  EXPECT_EQ(fresh.defaultOptions.adjustStroke, 0);
  context.stickyAutoRasterize = true;
  qxadjust::saveDefaultOptionsFile(context);
  qxadjust::loadDefaultCommonOptions(fresh);
  EXPECT_EQ(fresh.defaultOptions.autoRasterize, 1);

  // An adjuster's first ask for defaults reads the file once.
  qxadjust::AdjustContext started;
  qxadjust::useDefaultOptionsFile(started);
  CommonAdjustmentOptions asked;
  // The file on disk still holds autoRasterize 1 from the sticky save above, yet the options
  // handed out have 0.
  started.loadDefaultsIfAsked(true, asked);
  EXPECT_FALSE(started.defaultOptionsStale);
  EXPECT_EQ(asked.adjustStroke, 0);
  EXPECT_EQ(asked.autoRasterize, 0);  // not sticky in this context
}

}  // namespace
