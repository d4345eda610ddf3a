// The effect panels on the dialog manager in the headless host: panel windows made for the
// host's panels, the product suites the panels call, effect instances of stand-in art
// kept in memory, and pictures of a panel saved into the test output.
#pragma once

#include <windows.h>
#include <qxwin_test.h>

#include <filesystem>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "WidgetFixture.h"
#include "host/HostUISuites.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "vestora/effect_panels/PanelServices.h"

namespace vestora {

// Effect instances of pretend art: each art is a key of `art`; writes of one key land in
// the record they name and are logged.
template <class P>
struct InstanceStore {
  std::map<HostArtHandle, std::vector<P>> art;
  std::vector<HostArtHandle> targeted;
  struct Write {
    HostArtHandle art;
    int32_t index;
    std::string key;
    EffectValue value;
  };
  std::vector<Write> writes;
  int toolRefreshes = 0;
  int previewClears = 0;

  static HostArtHandle handle(int n) { return reinterpret_cast<HostArtHandle>(uintptr_t(n) * 16); }

  EffectInstanceAccess<P> access() {
    EffectInstanceAccess<P> a;
    a.count = [this](HostArtHandle h) {
      auto it = art.find(h);
      return it == art.end() ? 0 : static_cast<int32_t>(it->second.size());
    };
    a.read = [this](HostArtHandle h, int32_t i, P& out) {
      auto it = art.find(h);
      if (it == art.end() || i >= static_cast<int32_t>(it->second.size())) return false;
      out = it->second[i];
      return true;
    };
    a.write = [this](HostArtHandle h, int32_t i, const char* key, const EffectValue& v) {
      writes.push_back({h, i, key, v});
      return true;
    };
    a.writeAll = [this](HostArtHandle h, int32_t i, const P& p) {
      auto it = art.find(h);
      if (it == art.end() || i >= static_cast<int32_t>(it->second.size())) return false;
      it->second[i] = p;
      return true;
    };
    a.refreshToolTarget = [this](HostArtHandle) { ++toolRefreshes; };
    a.clearToolPreviews = [this] { ++previewClears; };
    a.targetedArt = [this] { return targeted; };
    a.selectedArt = [this] { return targeted; };
    return a;
  }
  std::vector<HostArtHandle> writtenArt(const std::string& key) const {
    std::vector<HostArtHandle> out;
    for (const Write& w : writes)
      if (w.key == key) out.push_back(w.art);
    return out;
  }
};

class PanelTest : public qxdmtest::WidgetTest {
 protected:
  void SetUp() override {
    qxhost::ui::setPanelWindowFactory([](HostPanelRef) -> void* {
      return CreateWindowExW(0, u"STATIC", u"panel", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 300, 500,
                             nullptr, nullptr, qxwinThisModule(), nullptr);
    });
    WidgetTest::SetUp();
    getSuite(kHostFilePathSuite, kHostFilePathSuiteVersion, sAIFilePath);
    getSuite(kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion, sAIUnicodeString);
    getSuite(HostColorConversionSuite::kName, HostColorConversionSuite::kVersion,
             sAIColorConversion);
    getSuite(HostGradientSuite::kName, HostGradientSuite::kVersion, sAIGradient);
    getSuite(HostCustomColorSuite::kName, HostCustomColorSuite::kVersion, sAICustomColor);
    getSuite(kHostPreferenceSuite, kHostPreferenceSuiteVersion, sAIPreference);
    getSuite(HostDocumentListSuite::kName, HostDocumentListSuite::kVersion, sAIDocumentList);
  }
  void TearDown() override {
    WidgetTest::TearDown();
    qxhost::ui::setPanelWindowFactory(nullptr);
  }
  template <class T>
  void getSuite(const char* name, int32_t version, const T*& out) {
    const void* p = nullptr;
    ASSERT_EQ(host.basicSuite()->AcquireSuite(name, version, &p), 0) << name;
    out = static_cast<const T*>(p);
  }
  // The panel's picture, kept in the test output as <name>.png.
  qxdmtest::Picture picture(ADMDialogRef dialog, const std::string& name) {
    pump();
    HWND window = admDialogSuite->GetWindowRef(dialog);
    const std::filesystem::path folder = QX_PANEL_PICTURES;
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(qxwinSaveWindowPNG(window, (folder / (name + ".png")).string().c_str()));
    return snapshot(window);
  }
  static ADMRect rectOf(ADMItemRef item) {
    ADMRect r{};
    admItemSuite->GetBoundsRect(item, &r);
    return r;
  }
  // The user types a value into an item and leaves it.
  static void type(ADMItemRef item, double value) {
    admItemSuite->SetRealValue(item, value);
    admItemSuite->SendNotify(item, "ADM User Changed Notifier");
  }
  static void setCheck(ADMItemRef item, bool on) {
    admItemSuite->SetBooleanValue(item, on);
    admItemSuite->SendNotify(item, "ADM User Changed Notifier");
  }
};

// One effect panel `P` over a store of its parameters' instances: made with or without its
// banner row (a panel's own switches are set before), shown, and closed after the test.
template <class P, class Params>
class EffectPanelTest : public PanelTest {
 protected:
  void show(bool banners) {
    panel.banners = banners;
    panel.instances = store.access();
    ASSERT_NE(panel.create(plugin), nullptr);
    admDialogSuite->Show(panel.dialog, true);
    pump();
  }
  void TearDown() override {
    panel.close();
    PanelTest::TearDown();
  }
  ADMItemRef item(int32_t id) { return panel.item(id); }
  bool known(int32_t id) { return admItemSuite->IsKnown(item(id)); }

  InstanceStore<Params> store;
  P panel;
};

}  // namespace vestora
