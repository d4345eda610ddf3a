// Vestora.aip in the headless host over two runs that share the host's preference store:
// the Block Shadow's long-render warning with its "Don't show again" box. The user's
// answers are worked in the dialog's window by the host's scripted answers; a warning
// that waits with no answer left is given up and named by the host, which is how the
// second run tells whether it was shown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ModuleInHost.h"
#include "host/HostUISuites.h"
#include "qxhost/Scenario.h"
#include "qxhost/UI.h"

namespace {

namespace doc = qxhost::doc;
namespace fx = qxhost::fx;
using vestoratest::kShadowNote;

// The warning's title and items: the box and the button that goes on.
constexpr const char* kWarningTitle = "QX Block Shadow";
constexpr int kDontShowAgainItem = 3, kProceedItem = 1;
// The stored threshold, the lowest the module takes: a group of more paths asks first.
constexpr int32_t kThreshold = 10;

class WarningOverRuns : public vestoratest::ModuleInHost {
 protected:
  void SetUp() override {
    ModuleInHost::SetUp();
    acquire(preferences, kHostPreferenceSuite, kHostPreferenceSuiteVersion);
    ASSERT_EQ(preferences->PutIntegerPreference("Vestora", "LLSTimeWarningThreshold", kThreshold),
              0);
  }

  // The user's answers to the warning queued, then a Block Shadow applied to a group of
  // more paths than the threshold. Answers the dialogs the host gave up for want of an
  // answer (a warning shown with no answer left), and whether the shadow was made.
  std::vector<std::string> applyAnswering(const std::vector<int>& clicks, bool& made) {
    qxhost::Scenario sc;
    qxhost::ui::addUICommands(sc);
    std::string script;
    for (int item : clicks)
      script += "dialog-answer " + std::string(kWarningTitle) + " | " + std::to_string(item) +
                " | click\n";
    EXPECT_TRUE(sc.run(host, script));
    (void)qxhost::ui::takeModalFailures();
    HostArtHandle group = newArt(hostart::kGroup);
    for (int i = 0; i <= kThreshold; ++i)
      painted(newSquare(10 + i * 20, 10 + applied * 30, 10, group));
    ++applied;
    EXPECT_EQ(fx::applyEffect(ref(group), "BRVGQXLongShadow"), 0);
    const doc::ArtRef shown = fx::appearance(ref(group));
    made = shown && hasShadow(shown);
    return qxhost::ui::takeModalFailures();
  }
  bool hasShadow(doc::ArtRef a) {
    std::string note;
    doc::Model::current().note(a, note);
    if (note == kShadowNote) return true;
    for (doc::ArtRef c : doc::Model::current().children(a))
      if (hasShadow(c)) return true;
    return false;
  }
  // The application quits: the module shuts down and the host forgets the effects it
  // registered; the preference store stays for the next run.
  void quit() {
    ASSERT_EQ(host.shutdownAll(), 0);
    fx::reset();
  }
  bool storedShowWarning() {
    HostBool show = 1;
    preferences->GetBooleanPreference("Vestora", "LLSShowTimeWarning", &show);
    return show != 0;
  }

  int applied = 0;  // groups made so far: each lies above the one before
  const HostPreferenceSuite* preferences = nullptr;
};

std::string joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& l : lines) all += l + "\n";
  return all;
}

// The first run shows the warning; ticked there, it is not shown in the next run, not
// ticked, it is shown again.
TEST_F(WarningOverRuns, DontShowAgainHoldsIntoTheNextRunOnlyWhenTicked) {
  struct Row {
    const char* what;
    bool tick;
  };
  for (const Row row : {Row{"ticked", true}, Row{"not ticked", false}}) {
    SCOPED_TRACE(row.what);
    ASSERT_EQ(preferences->PutBooleanPreference("Vestora", "LLSShowTimeWarning", 1), 0);
    bool made = true;
    // First run: unanswered, the warning waits and is given up (the render aborts) ...
    ASSERT_EQ(host.startAll(), 0);
    EXPECT_EQ(applyAnswering({}, made).size(), 1u);
    EXPECT_FALSE(made);
    // ... answered, the shadow is made.
    std::vector<int> answers;
    if (row.tick) answers.push_back(kDontShowAgainItem);
    answers.push_back(kProceedItem);
    EXPECT_TRUE(applyAnswering(answers, made).empty());
    EXPECT_TRUE(made);
    quit();
    EXPECT_EQ(storedShowWarning(), !row.tick);

    // Second run, no answer: only a warning not dismissed waits.
    ASSERT_EQ(host.startAll(), 0);
    const std::vector<std::string> givenUp = applyAnswering({}, made);
    EXPECT_EQ(givenUp.size(), row.tick ? 0u : 1u) << joined(givenUp);
    EXPECT_EQ(made, row.tick);
    quit();
  }
}

}  // namespace
