// Scripted answers to modal dialogs: a scenario's dialog-answer lines are worked while the
// dialog manager's modal loop waits for the user, and a dialog left without an answer ends
// as Cancel would and fails the scenario command that opened it, instead of hanging.
#include <qxwin_test.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "DialogFixture.h"
#include "HostLog.h"
#include "QXDM/DialogPictures.h"
#include "TempFolder.h"
#include "qxhost/Scenario.h"

namespace {

using namespace qxdmtest;
namespace ui = qxhost::ui;

std::string gFieldCommitted;  // the text item 3 last told of
int32_t gResult = 0;

// OK (1), Cancel (2) and a text field (3) whose committed text is kept.
ADMErr buildOptions(ADMDialogRef dialog) {
  const ADMRect ok{10, 10, 90, 32}, cancel{100, 10, 180, 32}, field{10, 40, 180, 62};
  if (!admDialogSuite->CreateItem(dialog, 1, kPushButton, &ok, nullptr, 0, 0)) return 1;
  if (!admDialogSuite->CreateItem(dialog, 2, kPushButton, &cancel, nullptr, 0, 0)) return 1;
  ADMItemRef text =
      admDialogSuite->CreateItem(dialog, 3, "ADM Text Edit Type", &field, nullptr, 0, 0);
  if (!text) return 1;
  admItemSuite->SetNotifyProc(text, [](ADMItemRef item, ADMNotifierRef) {
    char value[64] = {};
    admItemSuite->GetText(item, value, sizeof value);
    gFieldCommitted = value;
  });
  return 0;
}

// OK (1) and a popup list (4) of three entries, the second chosen.
ADMErr buildChoices(ADMDialogRef dialog) {
  const ADMRect ok{10, 10, 90, 32}, popup{10, 40, 180, 62};
  if (!admDialogSuite->CreateItem(dialog, 1, kPushButton, &ok, nullptr, 0, 0)) return 1;
  ADMItemRef list =
      admDialogSuite->CreateItem(dialog, 4, "ADM Popup List Type", &popup, nullptr, 0, 0);
  if (!list) return 1;
  ADMListRef entries = admItemSuite->GetList(list);
  const char16_t* const names[] = {u"[All]", u"Job Fonts \u00e9", u"Other"};
  for (int32_t i = 0; i < 3; ++i)
    admEntrySuite->SetTextW(admListSuite->InsertEntry(entries, i), names[i]);
  admEntrySuite->Select(admListSuite->IndexEntry(entries, 1), true);
  return 0;
}

class ModalAnswer : public DialogTest {
 protected:
  // A scenario whose "options" command runs the dialog, as a module's menu handler would.
  qxhost::Scenario scenario() {
    qxhost::Scenario sc;
    ui::addUICommands(sc);
    sc.addCommand("options", [this](qxhost::Scenario&, qxhost::Host&,
                                    const qxhost::ScenarioCommand&, std::string&) {
      gResult = admDialogSuite->Modal(plugin, "Options", 16000, 0, buildOptions, 0, 0);
      return true;
    });
    sc.addCommand("choices", [this](qxhost::Scenario&, qxhost::Host&,
                                    const qxhost::ScenarioCommand&, std::string&) {
      gResult = admDialogSuite->Modal(plugin, "Choices", 16000, 0, buildChoices, 0, 0);
      return true;
    });
    return sc;
  }
};

TEST_F(ModalAnswer, AnswersAreWorkedInOrderAndAMissingOneFailsNamingTheDialog) {
  qxwinSetManualClock(TRUE);  // no timer would ever wake a loop: only the answers can
  struct Case {
    const char* script;
    bool passes;
    int32_t result;
    const char* field;
    const char* failure;  // in the scenario's failure, when it fails
  };
  const Case cases[] = {
      {"dialog-answer Options | 3 | text 12 pt\ndialog-answer Options | 1 | click\noptions", true,
       1, "12 pt", ""},
      {"dialog-answer Options | 2 | click\noptions", true, 2, "", ""},
      {"options", false, 2, "", "modal dialog 'Options' got no scripted answer"},
      {"dialog-answer Other | 1 | click\noptions", false, 2, "",
       "modal dialog 'Options' got no scripted answer"},
      {"dialog-answer Options | 3 | text 5\noptions", false, 2, "5",
       "modal dialog 'Options' got no scripted answer"},
      {"dialog-answer Options | 9 | click\noptions", false, 2, "", "shows no enabled item 9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    gFieldCommitted.clear();
    gResult = 0;
    qxhost::Scenario sc = scenario();
    EXPECT_EQ(sc.run(host, c.script), c.passes);
    EXPECT_EQ(gResult, c.result);
    EXPECT_EQ(gFieldCommitted, c.field);
    if (!c.passes) {
      ASSERT_EQ(sc.failures().size(), 1u);
      EXPECT_NE(sc.failures()[0].find(c.failure), std::string::npos) << sc.failures()[0];
    }
    EXPECT_TRUE(ui::modalParents().empty());
    EXPECT_TRUE(QXDM::allDialogs().empty());
  }
  qxwinSetManualClock(FALSE);
}

TEST_F(ModalAnswer, ADialogWhoseTimersRunIsGivenUpAfterAGraceTime) {
  // A repeating timer keeps the loop waking, as the modules' timers do in the host.
  const UINT_PTR ticking = SetTimer(nullptr, 0, 20, [](HWND, UINT, UINT_PTR, DWORD) {});
  qxhost::Scenario sc = scenario();
  const DWORD start = GetTickCount();
  EXPECT_FALSE(sc.run(host, "dialog-answer Options | 3 | text 7\noptions"));
  const DWORD waited = GetTickCount() - start;
  KillTimer(nullptr, ticking);
  EXPECT_EQ(gResult, 2);
  EXPECT_EQ(gFieldCommitted, "7") << "the answer was worked at once, timers or not";
  EXPECT_GE(waited, 3000u) << "the grace time for a dialog that may be busy";
  EXPECT_LT(waited, 30000u);
}

// A dialog's picture is saved while it waits, between the answers that work its items.
TEST_F(ModalAnswer, AnAnswerSavesTheDialogsPicture) {
  qxwinSetManualClock(TRUE);
  const std::string file = testing::TempDir() + "modal_answer_" +
                           std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                           std::to_string(reinterpret_cast<uintptr_t>(this)) + ".png";
  std::remove(file.c_str());
  qxhost::Scenario sc = scenario();
  EXPECT_TRUE(sc.run(host,
                     "dialog-answer Options | 3 | text 7\n"
                     "dialog-answer Options | 0 | save " +
                         file +
                         "\n"
                         "dialog-answer Options | 1 | click\noptions"));
  EXPECT_EQ(gResult, 1);
  FILE* saved = std::fopen(file.c_str(), "rb");
  ASSERT_NE(saved, nullptr);
  unsigned char signature[8] = {};
  EXPECT_EQ(std::fread(signature, 1, 8, saved), 8u);
  std::fclose(saved);
  EXPECT_EQ(signature[1], 'P');
  EXPECT_EQ(signature[2], 'N');
  EXPECT_EQ(signature[3], 'G');
  std::remove(file.c_str());

  qxhost::Scenario failing = scenario();
  EXPECT_FALSE(
      failing.run(host, "dialog-answer Options | 0 | save /no/such/folder/x.png\noptions"));
  ASSERT_EQ(failing.failures().size(), 1u);
  EXPECT_NE(failing.failures()[0].find("cannot save its picture"), std::string::npos)
      << failing.failures()[0];
}

// A picture asked of a modal dialog before it shows (as the layouts ask of theirs) is saved
// once it shows, also when an answer queued beforehand ends the dialog at the loop's first
// message: no timer has to come round first (here none ever would).
TEST_F(ModalAnswer, APictureAskedBeforeTheLoopIsSavedEvenWhenAnAnswerEndsTheDialogAtOnce) {
  qxwinSetManualClock(TRUE);
  qxtest::TempFolder folder("modal-picture");
  ASSERT_EQ(setenv("QX_PICTURE_DIR", folder.path().c_str(), 1), 0);
  qxhost::Scenario sc;
  ui::addUICommands(sc);
  sc.addCommand("options", [this](qxhost::Scenario&, qxhost::Host&, const qxhost::ScenarioCommand&,
                                  std::string&) {
    gResult = admDialogSuite->Modal(
        plugin, "Options", 16000, 0,
        [](ADMDialogRef dialog) {
          const ADMErr err = buildOptions(dialog);
          QXDM::saveDialogPictureSoon(dialog, "Options");
          return err;
        },
        0, 0);
    return true;
  });
  EXPECT_TRUE(sc.run(host, "dialog-answer Options | 1 | click\noptions"));
  unsetenv("QX_PICTURE_DIR");
  qxwinSetManualClock(FALSE);
  EXPECT_EQ(gResult, 1);
  EXPECT_TRUE(std::filesystem::is_regular_file(folder.path() / "Options-01.png"));
  EXPECT_GT(std::filesystem::file_size(folder.path() / "Options-01.png"), 0u);
}

}  // namespace

// A probe answer runs the test's own check while the dialog is up, after the answers
// before it; a probe of an unknown name gives the dialog up.
TEST_F(ModalAnswer, AProbeAnswerRunsItsCheckWhileTheDialogIsUp) {
  qxwinSetManualClock(TRUE);
  std::vector<std::string> seen;
  gFieldCommitted.clear();
  ui::setModalProbe("field", [&] {
    seen.push_back(ui::modalParents().empty() ? "no dialog" : "dialog up");
    seen.push_back(gFieldCommitted);
  });
  qxhost::Scenario sc = scenario();
  EXPECT_TRUE(sc.run(host,
                     "dialog-answer Options | 3 | text 42\n"
                     "dialog-answer Options | 0 | probe field\n"
                     "dialog-answer Options | 1 | click\noptions"));
  EXPECT_EQ(gResult, 1);
  EXPECT_EQ(seen, (std::vector<std::string>{"dialog up", "42"}));

  ui::setModalProbe("field", {});
  qxhost::Scenario failing = scenario();
  EXPECT_FALSE(failing.run(host, "dialog-answer Options | 0 | probe field\noptions"));
  EXPECT_EQ(gResult, 2);
  ASSERT_EQ(failing.failures().size(), 1u);
  EXPECT_NE(failing.failures()[0].find("no probe named field"), std::string::npos)
      << failing.failures()[0];
  qxwinSetManualClock(FALSE);
}

// "rows" logs a popup list's entries in order, whichever is chosen; an item with no list
// fails the answer, naming it.
TEST_F(ModalAnswer, ARowsAnswerLogsEveryEntryOfAPopupList) {
  qxwinSetManualClock(TRUE);
  qxhost::Scenario sc = scenario();
  EXPECT_TRUE(sc.run(host,
                     "dialog-answer Choices | 4 | rows\n"
                     "dialog-answer Choices | 1 | click\nchoices"))
      << qxtest::logText(host);
  EXPECT_EQ(gResult, 1);
  for (const char* row :
       {"dialog 'Choices' item 4 row 1: [All]", "dialog 'Choices' item 4 row 2: Job Fonts \xc3\xa9",
        "dialog 'Choices' item 4 row 3: Other"})
    EXPECT_EQ(qxtest::logCount(host, row), 1) << row << "\n" << qxtest::logText(host);
  EXPECT_EQ(qxtest::logCount(host, "item 4 row 4"), 0);

  qxhost::Scenario failing = scenario();
  EXPECT_FALSE(failing.run(host, "dialog-answer Choices | 1 | rows\nchoices"));
  EXPECT_EQ(gResult, 2);
  ASSERT_EQ(failing.failures().size(), 1u);
  EXPECT_NE(failing.failures()[0].find("no item 1 holding a list"), std::string::npos)
      << failing.failures()[0];
  qxwinSetManualClock(FALSE);
}
