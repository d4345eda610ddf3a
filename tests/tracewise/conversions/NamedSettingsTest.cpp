// The Flat Color to Gradient named settings in an application-data folder of the test's
// own: which files are entries, the proposed name, the names refused (the shared table and
// the reserved names in any case), saving over a name, loading, and the Manage dialog's
// deletions and renames applied on OK (files on disk checked by name and content).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "AppDataFixture.h"
#include "SettingsNameCases.h"
#include "tracewise/conversions/NamedSettings.h"
#include "tracewise/conversions/RampwrightMenu.h"
#include "tracewise/shell/Preferences.h"

namespace {

namespace fs = std::filesystem;
using namespace tracewise;

class NamedSettings : public qxtest::AppDataTest {
 protected:
  fs::path folder() const { return appData / "Brivel Graphics" / "Rampwright"; }
  void place(const std::string& name, const std::string& content = "mode0: 0\n") {
    fs::create_directories(folder());
    std::ofstream(folder() / name, std::ios::binary) << content;
  }
  std::string content(const std::string& name) const {
    std::ifstream in(folder() / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  static std::u16string u(const std::string& s) { return {s.begin(), s.end()}; }
};

TEST_F(NamedSettings, OnlyPrefixedNamesLongerThanThePrefixAreEntries) {
  for (const char* name : {"FCTGLastUsed", "FCTG", "FCTGa", "Other", "fctglastused"}) place(name);
  const auto entries = reloadFctgSettingsEntries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(settingsManagerMenuTexts(entries), std::vector<std::u16string>{u"a"});
}

TEST_F(NamedSettings, TheProposedNameIsTheFirstFreeNumber) {
  place("FCTGFlat Color to Gradient Setting 1");
  place("FCTGFlat Color to Gradient Setting 2");
  place("FCTGFlat Color to Gradient Setting 4");
  EXPECT_EQ(proposeFctgSettingsName(reloadFctgSettingsEntries()),
            u"Flat Color to Gradient Setting 3");
}

TEST_F(NamedSettings, NamesRefusedWithTheirMessages) {
  const char* message = nullptr;
  for (const qxtest::SettingsNameCase& c : qxtest::kSettingsNameCases) {
    EXPECT_EQ(validateFctgSettingsName(c.name, message), c.message != nullptr)
        << std::string(c.name, c.name + std::char_traits<char16_t>::length(c.name));
    if (c.message) EXPECT_STREQ(message, c.message);
  }
  struct Case {
    std::u16string typed;
    const char* message;
  };
  const Case cases[] = {
      {u"LastUsed", fctgmessage::kLastUsedReserved},
      {u"lastused", fctgmessage::kLastUsedReserved},
      {u"LastUsed ", fctgmessage::kLastUsedReserved},
      {u"[default settings]", qxshared::settingsmessage::kReserved},
      {u"a/b", qxshared::settingsmessage::kIllegal},
      {u"x:", qxshared::settingsmessage::kIllegal},
      {u"   ", qxshared::settingsmessage::kEmpty},
      {u" x", nullptr},
      {std::u16string(60, u'n'), nullptr},
  };
  for (const Case& c : cases) {
    const bool refused = validateFctgSettingsName(trimTrailingBlanks(c.typed), message);
    EXPECT_EQ(refused, c.message != nullptr);
    if (c.message) EXPECT_STREQ(message, c.message);
  }
}

TEST_F(NamedSettings, SavingOverANameWarnsAndReplacesTheFile) {
  FctgSettings first;
  first.mode0 = fctgmode::kCustom;
  ASSERT_TRUE(saveFctgSettings(u"Warm", first));
  auto entries = reloadFctgSettingsEntries();
  bool enabled = false;
  EXPECT_STREQ(saveNameWarning(u"warm", entries, enabled),
               qxshared::settingsmessage::kWillOverwrite);
  EXPECT_TRUE(enabled);
  EXPECT_EQ(saveNameWarning(u"Cool", entries, enabled), nullptr);
  EXPECT_STREQ(saveNameWarning(u"LastUsed", entries, enabled), fctgmessage::kLastUsedReserved);
  EXPECT_FALSE(enabled);
  FctgSettings second;
  second.angleMode = fctgangle::kRandom;
  ASSERT_TRUE(saveFctgSettings(u"Warm", second));
  entries = reloadFctgSettingsEntries();
  ASSERT_EQ(entries.size(), 1u);
  FctgSettings loaded;
  ASSERT_TRUE(loadFctgSettings(entries[0], loaded));
  second.convertSpotColors = true;
  EXPECT_EQ(loaded, second);
  EXPECT_FALSE(saveFctgSettings(u"..", second)) << "no name leads out of the folder";
  const std::u16string sixty(60, u'z');
  ASSERT_TRUE(saveFctgSettings(sixty, second));
  EXPECT_TRUE(fs::exists(folder() / ("FCTG" + std::string(60, 'z'))));
}

TEST_F(NamedSettings, DeleteBThenRenameAToBTakesTheNameOnOk) {
  place("FCTGa", "mode0: 4\n");
  place("FCTGb", "mode0: 5\n");
  auto entries = reloadFctgSettingsEntries();
  ASSERT_EQ(entries.size(), 2u);
  const size_t a = fctgEntryName(entries[0]) == u"a" ? 0 : 1, b = 1 - a;
  // While b stays, renaming a to b is refused.
  EXPECT_STREQ(renameNameWarning(u"b", entries[a].displayName, entries),
               fctgmessage::kRenameExists);
  entries[b].deleted = 1;
  EXPECT_EQ(renameNameWarning(u"b", entries[a].displayName, entries), nullptr);
  renameFctgEntry(entries, a, u"b");
  // Cancel: nothing on disk changes.
  EXPECT_EQ(content("FCTGa"), "mode0: 4\n");
  EXPECT_EQ(content("FCTGb"), "mode0: 5\n");
  ASSERT_TRUE(qxshared::applySettingsChanges(entries));
  EXPECT_FALSE(fs::exists(folder() / "FCTGa"));
  EXPECT_EQ(content("FCTGb"), "mode0: 4\n");
  EXPECT_EQ(settingsManagerMenuTexts(reloadFctgSettingsEntries()),
            std::vector<std::u16string>{u"b"});
}

TEST_F(NamedSettings, TheLastUsedFileIsWrittenOnlyAfterAChange) {
  TracewisePreferences prefs;
  int16_t model = 1;
  RampwrightConversions conversions(prefs, model, [] { return 0.5; });
  conversions.current.mode0 = fctgmode::kSaturate;
  conversions.writeLastUsed();
  EXPECT_FALSE(fs::exists(folder() / "FCTGLastUsed")) << "nothing changed";
  conversions.changed = true;
  conversions.writeLastUsed();
  ASSERT_TRUE(fs::exists(folder() / "FCTGLastUsed"));
  EXPECT_EQ(content("FCTGLastUsed").substr(0, 9), "mode0: 4\n");
  RampwrightConversions next(prefs, model, [] { return 0.5; });
  EXPECT_TRUE(next.current.convertSpotColors);
  next.readLastUsed();
  EXPECT_EQ(next.current, conversions.current);
  // A missing file leaves the defaults (spot conversion on).
  fs::remove(folder() / "FCTGLastUsed");
  RampwrightConversions fresh(prefs, model, [] { return 0.5; });
  fresh.readLastUsed();
  EXPECT_EQ(fresh.current, FctgSettings{});
}

}  // namespace

namespace {

// A last-used file with a value that is no number: the reading says so, and the shut-down's
// write first keeps the file as it was under a name of its own; a second damaged file
// takes the next name. A named file with such a value still loads what it can.
TEST_F(NamedSettings, ALastUsedFileThatDoesNotReadWholeIsKeptBesideTheNextWrite) {
  TracewisePreferences prefs;
  int16_t model = 1;
  const std::string damaged = "mode0: 4\nmode1: x\n";
  for (const char* kept : {"FCTGLastUsed (damaged)", "FCTGLastUsed (damaged 2)"}) {
    SCOPED_TRACE(kept);
    place("FCTGLastUsed", damaged);
    RampwrightConversions conversions(prefs, model, [] { return 0.5; });
    std::vector<std::string> alerts;
    conversions.alert = [&alerts](const char* text) { alerts.push_back(text); };
    conversions.readLastUsed();
    EXPECT_EQ(conversions.current.mode0, fctgmode::kSaturate) << "what did read is used";
    EXPECT_EQ(alerts, std::vector<std::string>{kDamagedLastUsedAlert});
    conversions.changed = true;
    conversions.writeLastUsed();
    EXPECT_EQ(content(kept), damaged) << "kept as it was";
    EXPECT_EQ(content("FCTGLastUsed").substr(0, 18), "mode0: 4\nmode1: 2\n");
  }
  place("FCTGnamed", damaged);
  const auto entries = reloadFctgSettingsEntries();
  for (const auto& entry : entries) {
    if (fctgEntryName(entry) != u"named") continue;
    FctgSettings loaded;
    EXPECT_TRUE(loadFctgSettings(entry, loaded));
    EXPECT_EQ(loaded.mode0, fctgmode::kSaturate);
  }
  EXPECT_EQ(content("FCTGnamed"), damaged) << "loading writes nothing";
}

}  // namespace
