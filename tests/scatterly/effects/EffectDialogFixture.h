// The seeded effects' dialogs from Scatterly's layout resources in the dialog manager over
// the headless host, editing an instance's dictionary, with their own folder for the custom
// defaults files.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "DialogFixture.h"
#include "QXDM/PopupItems.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "qxwin_test.h"

namespace scatterly::effects {

class EffectDialogTest : public qxdmtest::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    module = host.load(QX_SCATTERLY_TEST_RESOURCES);
    ASSERT_NE(module, nullptr);
    acquireSuite(sAIDictionary);
    acquireSuite(sAICountedObject);
    acquireSuite(sAIFilePath, kHostFilePathSuite, kHostFilePathSuiteVersion);
    acquireSuite(sAIUnicodeString, kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion);
    acquireSuite(sAICharacterEncoding);
    acquireSuite(sAIPreference, kHostPreferenceSuite, kHostPreferenceSuiteVersion);
    appData = std::filesystem::temp_directory_path() /
              ("qx_effectdialog_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(appData);
    qxwinSetAppDataFolder(appData.u16string().c_str());
    ASSERT_EQ(sAIDictionary->CreateDictionary(&dictionary), 0);
    message.parameters = dictionary;
  }
  void TearDown() override {
    if (sAICountedObject && dictionary) sAICountedObject->Release(dictionary);
    qxwinSetAppDataFolder(nullptr);
    std::filesystem::remove_all(appData);
    DialogTest::TearDown();
  }
  template <class T>
  void acquireSuite(const T*& pointer, const char* name = T::kName, int32_t version = T::kVersion) {
    const void* p = nullptr;
    ASSERT_EQ(host.basicSuite()->AcquireSuite(name, version, &p), 0) << name;
    pointer = static_cast<const T*>(p);
  }
  static ADMDialogRef modal() { return QXDM::allDialogs().back(); }
  static ADMItemRef item(int32_t id) { return admDialogSuite->GetItem(modal(), id); }
  // The user types a value into a field (or sets a box) and the item is told so.
  static void userSets(int32_t id, int32_t value) {
    admItemSuite->SetIntValue(item(id), value);
    admItemSuite->SendNotify(item(id), "ADM User Changed Notifier");
  }
  static void userChooses(int32_t id, int32_t index) {
    ADMListRef list = admItemSuite->GetList(item(id));
    admEntrySuite->Select(admListSuite->IndexEntry(list, index), 1);
    admItemSuite->SendNotify(item(id), "ADM User Changed Notifier");
  }
  // The user picks an entry of a popup menu (the menu keeps the picked entry active).
  static void userPicks(int32_t menu, int32_t index) {
    static_cast<QXDM::QXDMPopupMenu*>(item(menu))->menu.activeIndex = index;
    admItemSuite->SendNotify(item(menu), "ADM User Changed Notifier");
  }
  // Moves the pointer onto the middle of an item, or off every item.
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
  static bool visible(int32_t id) { return admItemSuite->IsVisible(item(id)) != 0; }
  int32_t entry(const char* key) const {
    int32_t v = -1;
    sAIDictionary->GetIntegerEntry(dictionary, sAIDictionary->Key(key), &v);
    return v;
  }
  int32_t entries() const {
    int32_t n = 0;
    sAIDictionary->Size(dictionary, &n);
    return n;
  }

  qxhost::Module* module = nullptr;
  std::filesystem::path appData;
  HostDictionaryRef dictionary = nullptr;
  HostLiveEffectEditParamMessage message{};
  bool previewOn = false, showEdges = false, goInProgress = false;
  int32_t seedCalls = 0;
  std::vector<std::string> topics;
};

}  // namespace scatterly::effects
