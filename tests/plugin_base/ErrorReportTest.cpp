/*
 * Drives reportHostError, lookupErrorMessage, formatErrorCode and Plugin::reportError against a
 * fake host's string list and alert box. The fixture's hooks answer string lookups from entries
 * and append shown texts to alerts. A test fills entries, reports a code, and compares the alerts
 * with the text it expects. The Plugin tests call reportError directly, so their alerts pile up
 * across calls instead of being cleared by report().
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "FakeDialogManager.h"
#include "FakeHost.h"
#include "plugin_base/ErrorReport.h"
#include "plugin_base/Plugin.h"

namespace {

// String list 16050 of the fake module, and the alerts it showed.
class ErrorReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hooks.getIndexString = [this](HostPluginRef, int32_t list, int32_t index, char* buffer,
                                  int32_t capacity) -> HostErr {
      // Counted before the range check, so even a failed lookup shows up in lookups.
      ++lookups;
      // Indexes start at 1: index 1 reads entries[0]. The error past the end is how the reader
      // learns that the list is over.
      if (list != kErrorStringList || index < 1 || index > static_cast<int32_t>(entries.size()))
        return hosterr::kBadParameter;
      const std::string& text = entries[index - 1];
      if (text.empty()) return hosterr::kBadParameter;  // the loader copied nothing
      std::strncpy(buffer, text.c_str(), capacity - 1);
      // strncpy writes no terminator when the text fills capacity - 1 characters, so one is set
      // here.
      buffer[capacity - 1] = '\0';
      return 0;
    };
    hooks.errorAlert = [this](const char* text) { alerts.push_back(text); };
    fakedm::setHooks(&hooks);
  }
  // The fake host holds a pointer to a member of this fixture, so it must be dropped before the
  // fixture is destroyed.
  void TearDown() override { fakedm::setHooks(nullptr); }

  std::vector<std::string> report(HostErr code) {
    alerts.clear();
    reportHostError(nullptr, code);
    return alerts;
  }

  fakedm::Hooks hooks;
  // Keys and messages alternate: entries[0] is a key, entries[1] its message, and so on.
  std::vector<std::string> entries;
  std::vector<std::string> alerts;
  int lookups = 0;
};

using Alerts = std::vector<std::string>;

TEST_F(ErrorReportTest, SilentCodesAreNeverShown) {
  // The last message would serve an unmatched code, so an empty result below comes from the silent
  // check and not from a missing text.
  entries = {"-1", "Error %s"};
  for (HostErr code : {hostCode("FMT?"), hostCode("RFSE"), hostCode("AFTR"), hostCode("VALD"),
                       hostCode("MOOT"), hostCode("TRSH"), hostCode("CHEK"), hostCode("CHIT"),
                       hostCode("TLTK"), hostCode("pFls"), hostCode("S!Fd"), hostCode("!Acq"),
                       hostCode("dsRP"), hostCode("skpE"), hostCode("DONE"), hostCode("STOP")}) {
    EXPECT_TRUE(isSilentError(code)) << code;
    EXPECT_EQ(report(code), Alerts{}) << code;
  }
  EXPECT_TRUE(isSilentError(361));
  // Silent codes are turned away before the string list is read. This must stay ahead of the
  // kCantHappen report, which does read it.
  EXPECT_EQ(lookups, 0);
  EXPECT_FALSE(isSilentError(0));
  EXPECT_FALSE(isSilentError(hosterr::kCantHappen));
  EXPECT_EQ(report(hosterr::kCantHappen), Alerts{"Error CANT"});
}

TEST_F(ErrorReportTest, KeysSelectTheirMessageAndTheLastMessageServesTheRest) {
  entries = {"-1", "minus one: %s", "PARM", "other: %s"};
  EXPECT_EQ(report(-1), Alerts{"minus one: -1"});
  EXPECT_EQ(report(hosterr::kBadParameter), Alerts{"other: PARM"});
  EXPECT_EQ(report(hostCode("!Fnd")), Alerts{"other: !Fnd"});
  EXPECT_EQ(report(7), Alerts{"other: 7"});
  char buffer[kErrorMessageCapacity];
  ASSERT_NE(lookupErrorMessage(nullptr, -1, buffer), nullptr);
  EXPECT_STREQ(buffer, "minus one: %s");  // unformatted
}

TEST_F(ErrorReportTest, CodesUpTo0x4000AreDecimalAndAboveAreFourCharacters) {
  entries = {"0", "code <%s>"};
  EXPECT_EQ(report(16384), Alerts{"code <16384>"});
  // 16385 = 0x00004001: its four characters begin with a terminator, so the text is empty.
  EXPECT_EQ(report(16385), Alerts{"code <>"});
  EXPECT_EQ(report(hostCode("AbCd")), Alerts{"code <AbCd>"});
  EXPECT_EQ(report(-42), Alerts{"code <-42>"});
  // Room for the longest decimal code, "-2147483648": 11 characters and the terminator.
  char text[12];
  formatErrorCode(0x41424344, text);
  EXPECT_STREQ(text, "ABCD");
  formatErrorCode(0x4000, text);
  EXPECT_STREQ(text, "16384");
}

TEST_F(ErrorReportTest, LongMessagesAreShownUnformattedAndOutputIsCutTo127) {
  // 117 letters and "%s" make 119 characters, the longest message still formatted; m120 is one
  // longer and appears with its "%s" intact.
  const std::string m119 = std::string(117, 'a') + "%s";
  const std::string m120 = std::string(118, 'b') + "%s";
  entries = {"1", m119, "2", m120};
  EXPECT_EQ(report(1), Alerts{std::string(117, 'a') + "1"});
  EXPECT_EQ(report(2), Alerts{m120});
  // 119 characters and the longest code text: the formatted text is cut to 127.
  entries = {"0", m119};
  // 117 letters and the 11 characters of "-2147483648" make 128, one over the limit, so the final
  // 8 is lost.
  EXPECT_EQ(report(INT32_MIN), Alerts{std::string(117, 'a') + "-214748364"});
}

TEST_F(ErrorReportTest, MessageTextIsNeverUsedAsAFormat) {
  entries = {"5", "%d %n %x 100%% %s %s"};
  // Only "%%" and the first "%s" are replaced. A real printf would look for arguments that were
  // not passed, and "%n" would write through one.
  EXPECT_EQ(report(5), Alerts{"%d %n %x 100% 5 %s"});
}

TEST_F(ErrorReportTest, AnEmptyKeyEndsTheList) {
  entries = {"-1", "first %s", "", "never"};
  // An empty key reads as a missing entry; the message before it serves.
  EXPECT_EQ(report(99), Alerts{"first 99"});
  // With the empty key first there is no earlier message to fall back on.
  entries = {"", "unused"};
  EXPECT_EQ(report(99), Alerts{});
  entries = {};
  EXPECT_EQ(report(99), Alerts{});
  char buffer[kErrorMessageCapacity];
  EXPECT_EQ(lookupErrorMessage(nullptr, 99, buffer), nullptr);
  entries = {"99", ""};  // an empty message shows nothing
  EXPECT_EQ(report(99), Alerts{});
}

TEST_F(ErrorReportTest, KeyDigitsAndFourCharacterKeys) {
  // The closing pair makes a failed match visible: it would show "last" instead of the expected
  // text.
  entries = {"12abc", "twelve %s", "AB", "two letters %s", "LONGKEY", "long %s", "x", "last"};
  EXPECT_EQ(report(12), Alerts{"twelve 12"});  // decimal prefix
  // The bytes are 'A', 'B', 0, 0, so a two-letter key matches as if padded with zeros.
  EXPECT_EQ(report(static_cast<HostErr>(0x41420000)), Alerts{"two letters AB"});
  EXPECT_EQ(report(hostCode("LONG")), Alerts{"long LONG"});  // first four characters
}

TEST_F(ErrorReportTest, RepeatWindowOfPluginReportError) {
  entries = {"0", "E %s"};
  Plugin plugin(nullptr);
  const HostErr a = hostCode("AAAA"), b = hostCode("BBBB");
  plugin.reportError(a, "c", "s", nullptr);
  plugin.reportError(a, "c", "s", nullptr);
  EXPECT_EQ(alerts, (Alerts{"E AAAA"}));
  plugin.reportError(b, "c", "s", nullptr);
  plugin.reportError(a, "c", "s", nullptr);  // a different code in between
  EXPECT_EQ(alerts, (Alerts{"E AAAA", "E BBBB", "E AAAA"}));

  // Moves the recorded time back instead of waiting. The alert that follows renews it, so the next
  // repeat is held back again.
  plugin.lastErrorTime -= 5;  // the window has passed
  plugin.reportError(a, "c", "s", nullptr);
  EXPECT_EQ(alerts.size(), 4u);
  plugin.reportError(a, "c", "s", nullptr);
  EXPECT_EQ(alerts.size(), 4u);

  // Zero turns the suppression off: both repeats show, taking the count from 4 to 6.
  plugin.throttleRepeats = 0;
  plugin.reportError(a, "c", "s", nullptr);
  plugin.reportError(a, "c", "s", nullptr);
  EXPECT_EQ(alerts.size(), 6u);

  plugin.reportError(hosterr::kCacheFreed, "c", "s", nullptr);  // silent: state untouched
  EXPECT_EQ(plugin.lastErrorCode, a);
}

TEST_F(ErrorReportTest, RepeatStateIsKeptWhenNoMessageExists) {
  Plugin plugin(nullptr);
  plugin.reportError(hosterr::kCantHappen, "c", "s", nullptr);
  EXPECT_TRUE(alerts.empty());
  // The code and time are recorded even though the empty list gave nothing to show.
  EXPECT_EQ(plugin.lastErrorCode, hosterr::kCantHappen);
  EXPECT_GT(plugin.lastErrorTime, 0);
}

}  // namespace
