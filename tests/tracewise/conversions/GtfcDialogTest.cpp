// The Gradient to Flat Color dialog run from its layout: it opens with the preferences,
// keeps one affect box ticked, and writes the method, index, boxes and its position only on
// OK; reopened, it stands where OK left it.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "DialogFixture.h"
#include "QXDM/ADMSuites.h"
#include "RunSoon.h"
#include "eve/Layout.h"
#include "host/HostUISuites.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "tracewise/conversions/RampwrightMenu.h"
#include "tracewise/conversions/SettingsDialogs.h"
#include "tracewise/shell/Preferences.h"

namespace {

namespace fs = std::filesystem;
using namespace qxdmtest;

std::string layout(const char* file = "GRGradientToFlatColor.qxev") {
  std::ifstream in(fs::path(QX_SOURCE_DIR) / "tracewise" / "resources" / "layouts" / file);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class GtfcDialog : public DialogTest {
 protected:
  void SetUp() override {
    start(96);
    const void* p = nullptr;
    ASSERT_EQ(
        host.basicSuite()->AcquireSuite(kHostPreferenceSuite, kHostPreferenceSuiteVersion, &p), 0);
    sAIPreference = static_cast<const HostPreferenceSuite*>(p);
    ASSERT_EQ(host.basicSuite()->AcquireSuite(kHostUnicodeStringSuite,
                                              kHostUnicodeStringSuiteVersion, &p),
              0);
    sAIUnicodeString = static_cast<const HostUnicodeStringSuite*>(p);
  }
  void TearDown() override {
    sAIPreference = nullptr;
    sAIUnicodeString = nullptr;
    DialogTest::TearDown();
  }
  int32_t run(const std::function<void(ADMDialogRef)>& act) {
    runSoon([act] { act(QXDM::allDialogs().back()); });
    std::string error;
    const int32_t result = Eve::runModalLayoutText(plugin, "GRGradientToFlatColorDLOG", layout(),
                                                   tracewise::initGradientToFlatColorDialog,
                                                   reinterpret_cast<intptr_t>(&prefs), &error);
    EXPECT_TRUE(error.empty()) << error;
    return result;
  }
  static ADMItemRef item(ADMDialogRef d, int32_t id) { return admDialogSuite->GetItem(d, id); }
  static void click(ADMDialogRef d, int32_t id) {
    admItemSuite->SendNotify(item(d, id), "ADM User Changed Notifier");
  }
  tracewise::TracewisePreferences prefs;
};

TEST_F(GtfcDialog, OkWritesTheChoicesAndThePosition) {
  prefs.GRGTFCMode = 2, prefs.GRGTFCSingleStopIndex = 3;
  prefs.GRGTFCAffectFills = true, prefs.GRGTFCAffectStrokes = false;
  bool seven = false, five = true, strokesTicked = false;
  int32_t index = -1;
  ADMRect where{};
  const int32_t result = run([&](ADMDialogRef d) {
    seven = admItemSuite->GetBooleanValue(item(d, 7));
    five = admItemSuite->GetBooleanValue(item(d, 5));
    index = admItemSuite->GetIntValue(item(d, 8));
    // Unticking the only ticked box ticks the other.
    admItemSuite->SetBooleanValue(item(d, 9), false);
    click(d, 9);
    strokesTicked = admItemSuite->GetBooleanValue(item(d, 10));
    admItemSuite->SetBooleanValue(item(d, 7), false);
    admItemSuite->SetBooleanValue(item(d, 5), true);
    admItemSuite->SetIntValue(item(d, 8), 4);
    admDialogSuite->Move(d, 120, 80);
    admDialogSuite->GetBoundsRect(d, &where);
    click(d, 1);
  });
  ASSERT_EQ(result, 1);
  EXPECT_TRUE(seven);
  EXPECT_FALSE(five);
  EXPECT_EQ(index, 3);
  EXPECT_TRUE(strokesTicked);
  EXPECT_EQ(prefs.GRGTFCMode, 0);
  EXPECT_EQ(prefs.GRGTFCSingleStopIndex, 4);
  EXPECT_FALSE(prefs.GRGTFCAffectFills);
  EXPECT_TRUE(prefs.GRGTFCAffectStrokes);
  HostPrefPoint stored{};
  ASSERT_EQ(sAIPreference->GetPointPreference("Tracewise", "GRGTFCDlgPos", &stored), 0);
  EXPECT_EQ(stored.h, where.left);
  EXPECT_EQ(stored.v, where.top);

  // Moved and cancelled: nothing is stored; reopened, it stands where OK left it.
  ADMRect reopened{};
  EXPECT_EQ(run([&](ADMDialogRef d) {
              admDialogSuite->GetBoundsRect(d, &reopened);
              admItemSuite->SetIntValue(item(d, 8), 9);
              admDialogSuite->Move(d, 300, 300);
              click(d, 2);
            }),
            2);
  EXPECT_EQ(reopened.left, where.left);
  EXPECT_EQ(reopened.top, where.top);
  EXPECT_EQ(prefs.GRGTFCSingleStopIndex, 4);
  ASSERT_EQ(sAIPreference->GetPointPreference("Tracewise", "GRGTFCDlgPos", &stored), 0);
  EXPECT_EQ(stored.h, where.left);
}

TEST_F(GtfcDialog, ThePresetsDialogSavesAllEightOrNothing) {
  prefs.GRFCTGLightenVal = 40, prefs.GRFCTGDesaturateUseHSLuv = false;
  int32_t shown = 0;
  const auto edit = [&](int32_t button) {
    runSoon([&, button] {
      ADMDialogRef d = QXDM::allDialogs().back();
      shown = admItemSuite->GetIntValue(item(d, 4));
      admItemSuite->SetIntValue(item(d, 4), 55);
      admItemSuite->SetIntValue(item(d, 7), -15);
      admItemSuite->SetBooleanValue(item(d, 14), true);
      click(d, button);
    });
    std::string error;
    const int32_t result = Eve::runModalLayoutText(
        plugin, "GRFCTGEditPresetsDLOG", layout("GRFCTGEditPresets.qxev"),
        tracewise::initEditPresetsDialog, reinterpret_cast<intptr_t>(&prefs), &error);
    EXPECT_TRUE(error.empty()) << error;
    return result;
  };
  EXPECT_EQ(edit(2), 2);
  EXPECT_EQ(shown, 40);
  EXPECT_EQ(prefs.GRFCTGLightenVal, 40) << "Cancel keeps the presets";
  EXPECT_EQ(edit(1), 1);
  EXPECT_EQ(prefs.GRFCTGLightenVal, 55);
  EXPECT_EQ(prefs.GRFCTGDarkenVal, -15);
  EXPECT_TRUE(prefs.GRFCTGDesaturateUseHSLuv);
  EXPECT_EQ(prefs.GRFCTGSaturateVal, 25);
}

// Item 4 reads the tip of the item under the pointer, the default one before and after.
TEST_F(GtfcDialog, TheTipBoxFollowsThePointer) {
  std::vector<std::string> seen;
  const auto tip = [&](ADMDialogRef d) {
    char text[512] = {};
    admItemSuite->GetText(item(d, 4), text, sizeof text);
    seen.emplace_back(text);
  };
  run([&](ADMDialogRef d) {
    tip(d);
    for (int32_t id : {7, 10}) {
      HWND w = item(d, id)->hwnd;
      SendMessageW(w, WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
      tip(d);
      SendMessageW(w, WM_MOUSELEAVE, 0, 0);
    }
    tip(d);
    click(d, 2);
  });
  EXPECT_EQ(seen, (std::vector<std::string>{
                      "Hold the cursor over a preference for additional information.",
                      "The color will be calculated by averaging the colors actually visible in "
                      "the art object (i.e., hidden parts of the gradient are ignored).",
                      "Gradients in strokes will be replaced by flat colors.",
                      "Hold the cursor over a preference for additional information."}));
}

}  // namespace

namespace {

// Rename Settings for the entry "a" beside "b" and a deleted "gone": each typed name shows
// its problem (or none) at once with OK disabled while there is one; OK gives the prefixed
// name without its trailing blanks, Cancel and a refused name give nothing.
TEST_F(GtfcDialog, RenameSettingsChecksEachTypedName) {
  std::vector<qxshared::SettingsFileEntry> entries;
  entries.reserve(3);
  for (const char16_t* name : {u"FCTGa", u"FCTGb", u"FCTGgone"}) {
    qxshared::SettingsFileEntry& e = entries.emplace_back();
    std::u16string(name).copy(e.fileName, 64);
    std::u16string(name).copy(e.displayName, 64);
  }
  entries[2].deleted = 1;
  tracewise::RenameSettingsRequest request{u"FCTGa", &entries, {}};
  const auto dialog = [&](const std::function<void(ADMDialogRef)>& act) {
    runSoon([act] { act(QXDM::allDialogs().back()); });
    std::string error;
    const int32_t result = Eve::runModalLayoutText(
        plugin, "GRFCTGRenameSettingsDLOG", layout("GRFCTGRenameSettings.qxev"),
        tracewise::initRenameSettingsDialog, reinterpret_cast<intptr_t>(&request), &error);
    EXPECT_TRUE(error.empty()) << error;
    return result;
  };
  const auto text = [](ADMItemRef i) {
    char16_t t[128] = {};
    admItemSuite->GetTextW(i, t, 128);
    return std::u16string(t);
  };
  struct Typed {
    const char16_t* name;
    const char16_t* problem;  // null: none
  };
  const Typed cases[] = {
      {u"B", u"That settings name already exists."},  // another entry, in any case
      {u"gone", nullptr},  // its entry is deleted
      {u"a", nullptr},  // the name it has
      {u"lastused", u"The settings file name 'LastUsed' is reserved."},
      {u"[Default Settings]", u"The settings file name '[Default Settings]' is reserved."},
      {u"x?y", u"That settings file name contains an illegal character."},
      {u"   ", u"Settings file names must include at least one non-space character."},
  };
  std::u16string original, opened;
  bool hiddenAtFirst = false;
  EXPECT_EQ(dialog([&](ADMDialogRef d) {
              original = text(item(d, 3));
              opened = text(item(d, 5));
              hiddenAtFirst =
                  !admItemSuite->IsVisible(item(d, 6)) && !admItemSuite->IsVisible(item(d, 7));
              for (const Typed& c : cases) {
                SCOPED_TRACE(
                    std::string(c.name, c.name + std::char_traits<char16_t>::length(c.name)));
                admItemSuite->SetTextW(item(d, 5), c.name);
                click(d, 5);
                const bool problem = c.problem != nullptr;
                EXPECT_EQ(admItemSuite->IsVisible(item(d, 6)) != 0, problem);
                EXPECT_EQ(admItemSuite->IsVisible(item(d, 7)) != 0, problem);
                EXPECT_EQ(admItemSuite->IsEnabled(item(d, 1)) != 0, !problem);
                if (problem) {
                  EXPECT_EQ(text(item(d, 7)), c.problem);
                }
              }
              admItemSuite->SetTextW(item(d, 5), u"c  ");
              click(d, 5);
              click(d, 1);
            }),
            1);
  EXPECT_EQ(original, u"Original Name: a");
  EXPECT_EQ(opened, u"a");
  EXPECT_TRUE(hiddenAtFirst);
  EXPECT_EQ(request.enteredName, u"FCTGc");

  // A refused name does not close the dialog with OK; Cancel answers 2.
  bool stillOpen = false;
  EXPECT_EQ(dialog([&](ADMDialogRef d) {
              admItemSuite->SetTextW(item(d, 5), u"b");
              click(d, 1);
              stillOpen = admDialogSuite->IsVisible(d) != 0;
              click(d, 2);
            }),
            2);
  EXPECT_TRUE(stillOpen);
}


// Save Settings beside "a" and a deleted "gone": it opens with the proposed name, at most 60
// units; an entry's name, in any case, warns of the overwrite with Save still enabled; a
// refused name disables Save and never closes the dialog.
TEST_F(GtfcDialog, SaveSettingsWarnsOfOverwritesAndRefusals) {
  std::vector<qxshared::SettingsFileEntry> entries;
  entries.reserve(2);
  for (const char16_t* name : {u"FCTGa", u"FCTGgone"}) {
    qxshared::SettingsFileEntry& e = entries.emplace_back();
    std::u16string(name).copy(e.fileName, 64);
    std::u16string(name).copy(e.displayName, 64);
  }
  entries[1].deleted = 1;
  tracewise::SaveSettingsRequest request{&entries, u"Flat Color to Gradient Setting 1", {}};
  const auto dialog = [&](const std::function<void(ADMDialogRef)>& act) {
    runSoon([act] { act(QXDM::allDialogs().back()); });
    std::string error;
    const int32_t result = Eve::runModalLayoutText(
        plugin, "FCTGSaveSettingsDLOG", layout("GRFCTGSaveSettings.qxev"),
        tracewise::initSaveSettingsDialog, reinterpret_cast<intptr_t>(&request), &error);
    EXPECT_TRUE(error.empty()) << error;
    return result;
  };
  const auto text = [](ADMItemRef i) {
    char16_t t[128] = {};
    admItemSuite->GetTextW(i, t, 128);
    return std::u16string(t);
  };
  struct Typed {
    const char16_t* name;
    const char16_t* warning;  // null: none
    bool saveEnabled;
  };
  const Typed cases[] = {
      {u"A", u"That settings file name already exists; saving will overwrite it.", true},
      {u"gone", nullptr, true},
      {u"x:y", u"That settings file name contains an illegal character.", false},
      {u"LastUsed", u"The settings file name 'LastUsed' is reserved.", false},
  };
  std::u16string opened;
  int32_t limit = 0;
  bool hiddenAtFirst = false;
  EXPECT_EQ(dialog([&](ADMDialogRef d) {
              opened = text(item(d, 4));
              limit = admItemSuite->GetMaxTextLength(item(d, 4));
              hiddenAtFirst =
                  !admItemSuite->IsVisible(item(d, 5)) && !admItemSuite->IsVisible(item(d, 6));
              for (const Typed& c : cases) {
                SCOPED_TRACE(
                    std::string(c.name, c.name + std::char_traits<char16_t>::length(c.name)));
                admItemSuite->SetTextW(item(d, 4), c.name);
                click(d, 4);
                const bool warned = c.warning != nullptr;
                EXPECT_EQ(admItemSuite->IsVisible(item(d, 5)) != 0, warned);
                EXPECT_EQ(admItemSuite->IsVisible(item(d, 6)) != 0, warned);
                EXPECT_EQ(admItemSuite->IsEnabled(item(d, 1)) != 0, c.saveEnabled);
                if (warned) {
                  EXPECT_EQ(text(item(d, 6)), c.warning);
                }
              }
              admItemSuite->SetTextW(item(d, 4), u"Warm\t ");
              click(d, 4);
              click(d, 1);
            }),
            1);
  EXPECT_EQ(opened, u"Flat Color to Gradient Setting 1");
  EXPECT_EQ(limit, 60);
  EXPECT_TRUE(hiddenAtFirst);
  EXPECT_EQ(request.enteredName, u"Warm");

  bool stillOpen = false;
  EXPECT_EQ(dialog([&](ADMDialogRef d) {
              admItemSuite->SetTextW(item(d, 4), u"a/b");
              click(d, 1);
              stillOpen = admDialogSuite->IsVisible(d) != 0;
              click(d, 2);
            }),
            2);
  EXPECT_TRUE(stillOpen);
}

}  // namespace
