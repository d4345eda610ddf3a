// "Scatterly Preferences" from its layout resource in the dialog manager over the headless
// host: OK keeps what the boxes say and tells whether text-as-characters changed, Cancel
// keeps nothing, the help area follows the pointer over the preferences, the help button
// sends the dialog's topic. A picture of the dialog goes to pictures/ in the build folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "DialogFixture.h"
#include "scatterly/settings/PreferencesDialog.h"

namespace scatterly {
namespace {

using namespace preferenceitem;
using qxdmtest::runSoon;

class PreferencesDialogTest : public qxdmtest::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    qxhost::Module* module = host.load(QX_SCATTERLY_TEST_RESOURCES);
    ASSERT_NE(module, nullptr);
    resources = module->ref;
  }
  static ADMDialogRef modal() { return QXDM::allDialogs().back(); }
  static ADMItemRef item(int32_t id) { return admDialogSuite->GetItem(modal(), id); }
  static bool checked(int32_t id) { return admItemSuite->GetBooleanValue(item(id)) != 0; }
  static void toggle(int32_t id) { admItemSuite->SetBooleanValue(item(id), !checked(id)); }
  PreferencesDialogRun run(std::function<void()> user) {
    runSoon(std::move(user));
    return runPreferencesDialog(resources,
                                {&preferences.textAsCharacters, &preferences.applyImmediately},
                                [&](const std::string& topic) { helpTopics.push_back(topic); });
  }
  // Moves the pointer onto the middle of an item (or off every item, for none).
  static void pointAt(ADMItemRef target) {
    POINT p{2, 2};
    if (target) {
      RECT r{};
      GetClientRect(target->hwnd, &r);
      p = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
      ClientToScreen(target->hwnd, &p);
    } else {
      ClientToScreen(modal()->hwnd, &p);
    }
    qxwinInjectMouse(WM_MOUSEMOVE, p.x, p.y, 0);
  }

  HostPluginRef resources = nullptr;
  struct {
    bool textAsCharacters = false, applyImmediately = false;
  } preferences;
  std::vector<std::string> helpTopics;
};

TEST_F(PreferencesDialogTest, OKKeepsTheBoxesAndSaysWhenTextAsCharactersChanged) {
  struct Case {
    bool text, apply;  // the preferences before
    bool toggleText, toggleApply;
    bool textChanged;
  } cases[] = {
      {false, false, true, false, true},
      {true, false, false, true, false},  // only the loaded settings' box
      {true, true, true, true, true},
  };
  for (const Case& c : cases) {
    preferences.textAsCharacters = c.text;
    preferences.applyImmediately = c.apply;
    bool shownText = !c.text, shownApply = !c.apply;
    const PreferencesDialogRun r = run([&] {
      shownText = checked(kTextAsCharacters);
      shownApply = checked(kApplyImmediately);
      if (c.toggleText) toggle(kTextAsCharacters);
      if (c.toggleApply) toggle(kApplyImmediately);
      qxwinInjectKey(VK_RETURN, TRUE);
    });
    EXPECT_EQ(r.endedBy, kOK);
    EXPECT_EQ(shownText, c.text);
    EXPECT_EQ(shownApply, c.apply);
    EXPECT_EQ(preferences.textAsCharacters, c.text != c.toggleText);
    EXPECT_EQ(preferences.applyImmediately, c.apply != c.toggleApply);
    EXPECT_EQ(r.textAsCharactersChanged, c.textChanged);
  }
}

TEST_F(PreferencesDialogTest, CancelKeepsNothing) {
  const PreferencesDialogRun r = run([&] {
    std::filesystem::create_directories(QX_DIALOG_PICTURES_DIR);
    EXPECT_TRUE(qxwinSaveWindowPNG(modal()->hwnd, QX_DIALOG_PICTURES_DIR "/preferences.png"));
    toggle(kTextAsCharacters);
    toggle(kApplyImmediately);
    qxwinInjectKey(VK_ESCAPE, TRUE);
  });
  EXPECT_EQ(r.endedBy, kCancel);
  EXPECT_FALSE(preferences.textAsCharacters);
  EXPECT_FALSE(preferences.applyImmediately);
  EXPECT_FALSE(r.textAsCharactersChanged);
}

TEST_F(PreferencesDialogTest, TheHelpAreaFollowsThePointerAndHelpSendsTheTopic) {
  std::vector<std::u16string> seen;
  const PreferencesDialogRun r = run([&] {
    seen.push_back(preferencesHelpText());
    pointAt(item(kTextAsCharacters));
    runSoon([&] {
      seen.push_back(preferencesHelpText());
      pointAt(item(kApplyImmediately));
      runSoon([&] {
        seen.push_back(preferencesHelpText());
        pointAt(nullptr);
        runSoon([&] {
          seen.push_back(preferencesHelpText());
          admItemSuite->SendNotify(item(kHelp), "ADM User Changed Notifier");
          qxwinInjectKey(VK_ESCAPE, TRUE);
        });
      });
    });
  });
  EXPECT_EQ(r.endedBy, kCancel);
  // The texts whole, the idle one with its full stop.
  const std::u16string idle = u"Hold the cursor over a preference for additional information.";
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[0], idle);
  EXPECT_EQ(seen[1],
            u"When enabled, all selected text objects will be treated as if their contents were "
            u"highlighted with the Text Tool, affecting their contents at the character level "
            u"(except when randomizing Live Effects or Stacking Order)");
  EXPECT_EQ(seen[2],
            u"When enabled, loading a saved setting through the panel flyout menu will "
            u"immediately apply that setting to any selected art (holding down the Shift key "
            u"when selecting the setting inverts this behaviour)");
  EXPECT_EQ(seen[3], idle);
  EXPECT_EQ(helpTopics, (std::vector<std::string>{kPreferencesHelpTopic}));
}

}  // namespace
}  // namespace scatterly
