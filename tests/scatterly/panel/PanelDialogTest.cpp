// The main panel in the dialog manager over the headless host: for each kind and method,
// with the banner row, without its help button and without it, exactly the items of the
// layout are shown where it places them, the panel is as high as it says, and a picture is
// kept in pictures/ of the build folder; the fields show the record's values; the kind
// popup brings back a kind's remembered record.
#include <gtest/gtest.h>

#include <windows.h>

#include <gdiplus.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <tuple>
#include <functional>
#include <string>

#include "DialogFixture.h"
#include "QXDM/ImageTable.h"
#include "RgbEntry.h"
#include "TempFolder.h"
#include "plugin_base/Envoy.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "qxhost/Document.h"
#include "scatterly/panel/PanelLayout.h"
#include "scatterly/panel/ScatterlyPanel.h"

namespace scatterly::panel {
namespace {

class PanelDialog : public qxdmtest::DialogTest {
 protected:
  void SetUp() override {
    // The host's panel windows, in which the dialog manager puts the panel (a host panel:
    // it has the host's flyout menu).
    qxhost::ui::setPanelWindowFactory([](HostPanelRef) -> void* {
      return CreateWindowExW(0, u"STATIC", u"panel", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 600, 800,
                             nullptr, nullptr, qxwinThisModule(), nullptr);
    });
    DialogTest::SetUp();
    qxhost::Module* module = host.load(QX_SCATTERLY_TEST_RESOURCES);
    ASSERT_NE(module, nullptr);
    resources = module->ref;
    for (int32_t k = 0; k < kKindCount; ++k) remembered[size_t(k)].kind = k;
    model.current = &current;
    model.remembered = &remembered;
    model.ignoreGrouping = &ignoreGrouping;
    bindPanelModel(&model);
  }
  void TearDown() override {
    if (panel) admDialogSuite->Destroy(panel);
    bindPanelModel(nullptr);
    DialogTest::TearDown();
    qxhost::ui::setPanelWindowFactory(nullptr);
  }
  void open() {
    if (panel) admDialogSuite->Destroy(panel);
    constexpr int32_t kHostPanel = 3;  // a floating panel the host holds
    panel = admDialogSuite->Create(resources, "Scatterly", 1, kHostPanel, initScatterlyPanel, 0, 0);
    ASSERT_NE(panel, nullptr);
  }
  ADMItemRef item(int32_t id) const { return admDialogSuite->GetItem(panel, id); }
  // The colour entries convert through the host's colour conversion.
  void useHostColorConversion() {
    const void* conversion = nullptr;
    ASSERT_EQ(host.basicSuite()->AcquireSuite(HostColorConversionSuite::kName,
                                              HostColorConversionSuite::kVersion, &conversion),
              0);
    sAIColorConversion = static_cast<const HostColorConversionSuite*>(conversion);
  }
  ItemRect bounds(int32_t id) const {
    ADMRect r{};
    admItemSuite->GetBoundsRect(item(id), &r);
    return {r.left, r.top, r.right, r.bottom};
  }
  void picture(const std::string& name) {
    std::filesystem::create_directories(QX_PANEL_PICTURES_DIR);
    const std::string path = std::string(QX_PANEL_PICTURES_DIR) + "/" + name + ".png";
    EXPECT_TRUE(qxwinSaveWindowPNG(panel->hwnd, path.c_str())) << path;
  }

  KindSettings current;
  std::array<KindSettings, kKindCount> remembered;
  bool ignoreGrouping = true;
  PanelModel model;
  ADMDialogRef panel = nullptr;
  HostPluginRef resources = nullptr;  // Scatterly's resources (its dialogs' layouts)
};

struct Variant {
  const char* name;
  std::function<void(KindSettings&)> set;
};
const Variant kVariants[] = {
    {"rotation-range", [](KindSettings& r) { r.kind = kRotation; }},
    {"rotation-list", [](KindSettings& r) { r.kind = kRotation, r.rotation_method = 1; }},
    {"scaling-range", [](KindSettings& r) { r.kind = kScaling; }},
    {"scaling-list", [](KindSettings& r) { r.kind = kScaling, r.scaling_method = 1; }},
    {"move-hv-range", [](KindSettings& r) { r.kind = kOffsetXY; }},
    {"move-hv-list", [](KindSettings& r) { r.kind = kOffsetXY, r.offsetXY_method = 1; }},
    {"move-da-range", [](KindSettings& r) { r.kind = kOffsetDA; }},
    {"move-da-relative", [](KindSettings& r) { r.kind = kOffsetDA, r.offsetA_relative = 1; }},
    {"move-da-list", [](KindSettings& r) { r.kind = kOffsetDA, r.offsetDA_method = 1; }},
    {"stroke-weight-range", [](KindSettings& r) { r.kind = kStrokeWeight; }},
    {"opacity-list", [](KindSettings& r) { r.kind = kOpacity, r.opacity_method = 1; }},
    {"color-range", [](KindSettings& r) { r.kind = kColor, r.color_distribution = 1; }},
    {"color-list", [](KindSettings& r) { r.kind = kColor, r.color_method = 1; }},
    {"stacking-order", [](KindSettings& r) { r.kind = kStackingOrder; }},
    {"live-effects-hue", [](KindSettings& r) { r.kind = kLiveEffect, r.leparam_type = 2; }},
    {"live-effects-position",
     [](KindSettings& r) { r.kind = kLiveEffect, r.leparam_type = kBlockShadowPositionType; }},
    {"live-effects-seed", [](KindSettings& r) { r.kind = kLiveEffect, r.leparam_type = 31; }},
};

TEST_F(PanelDialog, EveryKindShowsItsItemsWhereTheLayoutPlacesThem) {
  struct Banners {
    const char* name;
    bool banners, help;
  } const rows[] = {{"", true, true}, {"-no-help", true, false}, {"-no-banner", false, true}};
  for (const Banners& b : rows) {
    for (const Variant& v : kVariants) {
      SCOPED_TRACE(std::string(v.name) + b.name);
      model.banners = b.banners;
      model.helpButtons = b.help;
      current = KindSettings();
      v.set(current);
      open();
      const int32_t height = panelHeight(current, b.banners);
      ADMRect local{};
      admDialogSuite->GetLocalRect(panel, &local);
      EXPECT_EQ(local.bottom - local.top, height);
      EXPECT_EQ(local.right - local.left, kPanelWidth);
      std::vector<bool> expected(kLastItem + 1, false);
      for (const ShownItem& s : shownItems(current)) {
        expected[size_t(s.id)] = true;
        EXPECT_EQ(bounds(s.id), placedRect(s, height, b.banners)) << "item " << s.id;
      }
      for (int32_t id = kFirstItem; id <= kLastItem; ++id) {
        ASSERT_NE(item(id), nullptr) << "item " << id << " is built for every kind";
        EXPECT_EQ(admItemSuite->IsVisible(item(id)) != 0, bool(expected[size_t(id)]))
            << "item " << id;
      }
      EXPECT_EQ(item(kBannerItem) != nullptr, b.banners);
      EXPECT_EQ(item(kHelpItem) != nullptr, b.banners && b.help);
      if (b.banners) {
        EXPECT_EQ(bounds(kBannerItem), (ItemRect{0, 0, b.help ? 216 : 240, kBannerOffset}));
      }
      if (b.name[0] == 0 || std::string(v.name) == "rotation-range")
        picture(v.name + std::string(b.name));
    }
  }
}

TEST_F(PanelDialog, TheFieldsShowTheRecordAndTheKindPopupBringsBackTheRememberedOne) {
  current.kind = kOpacity;
  current.opacity_val_low = 0.2;
  current.opacity_val_high = 0.8;
  remembered[kRotation].rotation_val_low = -30;
  remembered[kRotation].rotation_val_high = 60;
  open();
  EXPECT_DOUBLE_EQ(admItemSuite->GetRealValue(item(25)), 20) << "opacity in percent";
  EXPECT_DOUBLE_EQ(admItemSuite->GetRealValue(item(27)), 80);
  EXPECT_TRUE(admItemSuite->GetBooleanValue(item(119))) << "the plug-in's Ignore Grouping";
  // The user edits the low end, then chooses Rotation, then Opacity again.
  current.opacity_val_low = 0.5;
  auto choose = [&](int32_t kind) {
    ADMListRef list = admItemSuite->GetList(item(1));
    admEntrySuite->Select(admListSuite->IndexEntry(list, kindMenuEntry(kind)), 1);
    admItemSuite->SendNotify(item(1), "ADM User Changed Notifier");
  };
  choose(kRotation);
  EXPECT_EQ(current.kind, kRotation);
  EXPECT_DOUBLE_EQ(admItemSuite->GetRealValue(item(25)), -30);
  EXPECT_DOUBLE_EQ(admItemSuite->GetRealValue(item(27)), 60);
  EXPECT_TRUE(admItemSuite->IsVisible(item(50))) << "rotation's affect boxes";
  choose(kOpacity);
  EXPECT_DOUBLE_EQ(current.opacity_val_low, 0) << "the remembered record, not the edit";
  ADMRect local{};
  admDialogSuite->GetLocalRect(panel, &local);
  EXPECT_EQ(local.bottom, panelHeight(current, true));
}

// What the user types or checks reaches the record by its rule and the panel shows the
// record again: ranges swap, recentre and collapse (logarithmically for scaling, around
// the circle for hue), groups of boxes keep one on, uniform scaling keeps its first range.
TEST_F(PanelDialog, TypedValuesAndBoxesFollowTheRangeRulesAndKeepGroupsOn) {
  struct Typed {
    const char* what;
    std::function<void(KindSettings&)> set;
    int32_t item;
    double shown;
    std::array<int32_t, 3> fields;
    std::array<double, 3> expected;  // as the fields show them
  } typed[] = {
      {"rotation low past high",
       [](KindSettings& r) { r.kind = kRotation; },
       25,
       60,
       {25, 26, 27},
       {45, 52.5, 60}},
      {"rotation centre",
       [](KindSettings& r) { r.kind = kRotation, r.rotation_distribution = 1; },
       26,
       15,
       {25, 26, 27},
       {-15, 15, 45}},
      {"scaling centre, logarithmic",
       [](KindSettings& r) {
         r.kind = kScaling, r.scalingH_distribution = 1;
         r.scalingH_val_low = 0.5, r.scalingH_val_centre = 1, r.scalingH_val_high = 2;
       },
       31,
       150,
       {30, 31, 32},
       {112.5, 150, 200}},
      {"hue centre through 0",
       [](KindSettings& r) {
         r.kind = kColor, r.color_distribution = 1;
         r.colorH_val_low = 20, r.colorH_val_centre = 40, r.colorH_val_high = 60;
       },
       72,
       10,
       {71, 72, 73},
       {350, 10, 30}},
      {"opacity centre outside",
       [](KindSettings& r) {
         r.kind = kOpacity, r.opacity_distribution = 1;
         r.opacity_val_low = 0.2, r.opacity_val_centre = 0.5, r.opacity_val_high = 0.8;
       },
       26,
       90,
       {25, 26, 27},
       {90, 90, 90}},
      {"drop shadow distance low past high",
       [](KindSettings& r) { r.kind = kLiveEffect, r.leparam_type = kDropShadowPositionType; },
       30,
       20,
       {30, 31, 32},
       {12, 16, 20}},
  };
  for (const Typed& t : typed) {
    SCOPED_TRACE(t.what);
    current = KindSettings();
    t.set(current);
    open();
    admItemSuite->SetRealValue(item(t.item), t.shown);
    admItemSuite->SendNotify(item(t.item), "ADM User Changed Notifier");
    for (size_t i = 0; i < 3; ++i)
      EXPECT_NEAR(admItemSuite->GetRealValue(item(t.fields[i])), t.expected[i], 1e-3)
          << "item " << t.fields[i];
  }
  struct Box {
    const char* what;
    std::function<void(KindSettings&)> set;
    int32_t item;
    std::vector<int32_t> checkedAfter;
  } boxes[] = {
      {"rotation: the last box keeps Objects",
       [](KindSettings& r) {
         r.kind = kRotation, r.rotation_affect_objects = 0, r.rotation_affect_gradients = 0;
       },
       51,
       {50}},
      {"rotation: one box of three off keeps the other two",
       [](KindSettings& r) { r.kind = kRotation; },
       51,
       {50, 52}},
      {"scaling: Objects off with Patterns off brings Patterns back",
       [](KindSettings& r) { r.kind = kScaling, r.scaling_affect_patterns = 0; },
       53,
       {28, 29, 54, 55, 56}},
      {"scaling: Patterns off beside Objects leaves Objects alone",
       [](KindSettings& r) { r.kind = kScaling; },
       54,
       {28, 29, 53, 55, 56}},
      {"move horizontal/vertical: Patterns off with Objects off brings Objects back",
       [](KindSettings& r) { r.kind = kOffsetXY, r.offsetXY_affect_objects = 0; },
       58,
       {28, 29, 57}},
      {"move distance/angle: Objects off with Patterns off brings Patterns back",
       [](KindSettings& r) { r.kind = kOffsetDA, r.offsetDA_affect_patterns = 0; },
       57,
       {58}},
      {"fills off with strokes off: strokes",
       [](KindSettings& r) { r.kind = kColor, r.color_affect_strokes = 0; },
       108,
       {70, 79, 88, 109, 110}},
      {"uniform scaling keeps its first range",
       [](KindSettings& r) { r.kind = kScaling, r.scalingV_rangeEnable = 0; },
       28,
       {28, 53, 54, 55, 56}},
      {"the last colour channel brings the next back",
       [](KindSettings& r) { r.kind = kColor, r.colorH_rangeEnable = 0, r.colorS_rangeEnable = 0; },
       88,
       {70, 108, 109, 110}},
      {"a position's last range switch brings the other back",
       [](KindSettings& r) {
         r.kind = kLiveEffect, r.leparam_type = kBlockShadowPositionType;
         r.leparam_qxblockshadowpositionA_rangeEnable = 0;
       },
       28,
       {29}},
  };
  for (const Box& b : boxes) {
    SCOPED_TRACE(b.what);
    current = KindSettings();
    b.set(current);
    open();
    admItemSuite->SetBooleanValue(item(b.item), 0);
    admItemSuite->SendNotify(item(b.item), "ADM User Changed Notifier");
    std::vector<int32_t> checked;
    for (const ShownItem& s : shownItems(current))
      if (std::string(admItemSuite->GetItemType(item(s.id))) == "ADM Text Check Box Type" &&
          s.id < 117 && admItemSuite->GetBooleanValue(item(s.id)))
        checked.push_back(s.id);
    EXPECT_EQ(checked, b.checkedAfter);
  }
  // Corners and Strokes and Effects follow scaling's Objects flag, both ways.
  for (const bool objects : {false, true}) {
    current = KindSettings();
    current.kind = kScaling;
    current.scaling_affect_objects = objects ? 0 : 1;
    open();
    admItemSuite->SetBooleanValue(item(53), objects);
    admItemSuite->SendNotify(item(53), "ADM User Changed Notifier");
    EXPECT_EQ(current.scaling_affect_objects, objects ? 1 : 0);
    EXPECT_EQ(admItemSuite->IsEnabled(item(55)) != 0, objects) << "Corners";
    EXPECT_EQ(admItemSuite->IsEnabled(item(56)) != 0, objects) << "Strokes and Effects";
  }
}

std::vector<std::string> gCompanionMessages;
HostErr recordCompanionMessage(const char* message) {
  gCompanionMessages.push_back(message);
  return 0;
}

// Randomize is made enabled by art selected on some layer; a click randomises with the
// record shown and Ignore Grouping as the box says, tells the companion the panel's topic,
// and remembers the record for its kind.
TEST_F(PanelDialog, RandomizeWaitsForASelectionAndRemembersTheRecordItUsed) {
  EnvoyCommunicationSuite companion{};
  companion.Send = recordCompanionMessage;
  envoy::setEnvoySuite(&companion);
  gCompanionMessages.clear();
  const void* p = nullptr;
  ASSERT_EQ(host.basicSuite()->AcquireSuite(HostLayerSuite::kName, HostLayerSuite::kVersion, &p),
            0);
  sAILayer = static_cast<const HostLayerSuite*>(p);
  ASSERT_EQ(host.basicSuite()->AcquireSuite(HostDocumentListSuite::kName,
                                            HostDocumentListSuite::kVersion, &p),
            0);
  sAIDocumentList = static_cast<const HostDocumentListSuite*>(p);
  ASSERT_EQ(host.basicSuite()->AcquireSuite(HostArtSuite::kName, HostArtSuite::kVersion, &p), 0);
  const auto* art = static_cast<const HostArtSuite*>(p);
  std::vector<std::pair<int32_t, bool>> runs;
  model.randomize = [&](const KindSettings& r, bool ignore) { runs.push_back({r.kind, ignore}); };
  current.kind = kScaling;
  current.scalingH_val_low = 0.5;
  ignoreGrouping = false;
  open();
  EXPECT_FALSE(admItemSuite->IsEnabled(item(118))) << "no document";
  qxhost::doc::Model::current().newDocument("randomize", {0, 100, 100, 0});
  HostArtHandle square = nullptr;
  ASSERT_EQ(art->NewArt(hostart::kPath, hostart::kPlaceAboveAll, nullptr, &square), 0);
  refreshPanelButtons(panel);
  EXPECT_FALSE(admItemSuite->IsEnabled(item(118))) << "nothing selected";
  art->SetArtUserAttr(square, hostart::kSelected, hostart::kSelected);
  refreshPanelButtons(panel);
  EXPECT_TRUE(admItemSuite->IsEnabled(item(118)));
  EXPECT_TRUE(admItemSuite->IsEnabled(item(106)));
  admItemSuite->SetBooleanValue(item(119), 1);
  admItemSuite->SendNotify(item(119), "ADM User Changed Notifier");
  EXPECT_TRUE(ignoreGrouping);
  admItemSuite->SendNotify(item(118), "ADM User Changed Notifier");
  EXPECT_EQ(runs, (std::vector<std::pair<int32_t, bool>>{{kScaling, true}}));
  ASSERT_EQ(gCompanionMessages.size(), 1u);
  EXPECT_EQ(
      gCompanionMessages[0],
      R"({"body":"scy1:74e27b62-e1a9-4d5d-99d2-4750002c86fb","header":{"recipient":"tray"}})");
  envoy::setEnvoySuite(nullptr);
  EXPECT_DOUBLE_EQ(remembered[kScaling].scalingH_val_low, 0.5) << "remembered for its kind";
  admItemSuite->SendNotify(item(118), "ADM Intermediate Changed Notifier");
  EXPECT_EQ(runs.size(), 1u) << "only a press randomises";
  sAILayer = nullptr;
  sAIDocumentList = nullptr;
  qxhost::doc::Model::current().clear();
}

// Without the host's file services (as here, where the fixture acquires none) the panel
// still builds whole: no exception reaches the window procedure, and the flyout has its six
// fixed entries and no saved settings.
TEST_F(PanelDialog, ThePanelBuildsWholeWithoutTheSettingsFolder) {
  testing::internal::CaptureStderr();
  open();
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(log.find("exception in window procedure"), std::string::npos) << log;
  const auto* items = qxhost::ui::flyoutItems(admDialogSuite->GetPanelFlyoutMenu(panel));
  ASSERT_NE(items, nullptr);
  EXPECT_EQ(items->size(), 6u);
}

// Every picture the panel names is shipped, light and dark (+ 1000), at the size of the
// item it fills (the items' rectangles; the handles, markers and badges at their own).
TEST_F(PanelDialog, EveryPictureIsShippedInBothThemesAtItsItemsSize) {
  struct Picture {
    int32_t first, count, step, width, height;
  } const pictures[] = {
      {2750, 5, 2, 195, 59},  // distributions 0..3 and off (items 4, 5, 6)
      {2020, 9, 1, 22, 22},  // orientation grid (item 43)
      {2014, 1, 1, 9, 9},  // item 44
      {2762, 1, 1, 13, 15},  // set-point (item 49)
      {2764, 2, 2, 18, 15},  // uniform, non-uniform (items 18, 36)
      {2768, 2, 2, 22, 19},  // add, dimmed (items 101 and the value lists')
      {2772, 2, 2, 15, 13},  // remove, dimmed
      {2776, 1, 1, 7, 7},  // centre marker
      {2778, 1, 1, 7, 12},  // range handle (the handle row is 12 high)
      {2780, 1, 1, 14, 7},  // preview overlay
      {2604, 2, 2, 20, 20},  // spot and global badges
      {8164, 1, 1, 23, 23},  // panel icons
      {8664, 1, 1, 23, 23},
  };
  for (const Picture& p : pictures)
    for (int32_t i = 0; i < p.count; ++i)
      for (int32_t theme : {0, 1000}) {
        const int32_t id = p.first + i * p.step + theme;
        Gdiplus::Bitmap* b = QXDM::loadImage(resources, id);
        ASSERT_NE(b, nullptr) << "picture " << id;
        EXPECT_EQ(int32_t(b->GetWidth()), p.width) << "picture " << id;
        EXPECT_EQ(int32_t(b->GetHeight()), p.height) << "picture " << id;
        delete b;
      }
  // And the built panel's pictures are among them.
  open();
  for (int32_t id : {4, 5, 6, 18, 36, 43, 44, 49}) {
    int32_t picture = 0;
    admItemSuite->GetPictureID(item(id), &picture, nullptr);
    Gdiplus::Bitmap* b = QXDM::loadImage(resources, picture);
    EXPECT_NE(b, nullptr) << "item " << id << " picture " << picture;
    delete b;
  }
}

// The flyout lists the saved settings by kind and loads them; the preference and the Shift
// key together decide whether a load also randomises; a file that cannot be read leaves the
// record; [Default Settings] gives the kind its factory values.
TEST_F(PanelDialog, TheFlyoutLoadsSavedSettingsAndTheShiftKeyInvertsThePreference) {
  qxtest::TempFolder appData{"scatterly-flyout"};
  qxwinSetAppDataFolder(appData.path().u16string().c_str());
  const void* p = nullptr;
  for (auto [slot, name, version] :
       {std::tuple{reinterpret_cast<const void**>(&sAIFilePath), kHostFilePathSuite,
                   kHostFilePathSuiteVersion},
        std::tuple{reinterpret_cast<const void**>(&sAIUnicodeString), kHostUnicodeStringSuite,
                   kHostUnicodeStringSuiteVersion},
        std::tuple{reinterpret_cast<const void**>(&sAICharacterEncoding),
                   HostCharacterEncodingSuite::kName, HostCharacterEncodingSuite::kVersion}}) {
    ASSERT_EQ(host.basicSuite()->AcquireSuite(name, version, &p), 0) << name;
    *slot = p;
  }
  const std::filesystem::path folder =
      appData.path() / "Brivel Graphics" / "Scatterly" / "UserSettings";
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "ROT_A") << "kind: rotation\nrotation_val_low: 7.000000000000000\n";
  std::ofstream(folder / "CLR_B") << "kind: color\n";
  std::ofstream(folder / "OPC_Broken") << "opacity_val_low: 0.5\n";  // no kind line
  // A colour list with a block missing.
  std::ofstream(folder / "CLR_Damaged") << "kind: color\ncolor_set_values:\n\tcount: 2\n"
                                           "\tcolor_type: gray\n\tgray: 0.5\n\tcolor_flags: 0\n";
  bool textAsCharacters = false, applyImmediately = false;
  model.textAsCharacters = &textAsCharacters;
  model.applyImmediately = &applyImmediately;
  int runs = 0;
  model.randomize = [&](const KindSettings&, bool) { ++runs; };
  open();
  const auto* items = qxhost::ui::flyoutItems(admDialogSuite->GetPanelFlyoutMenu(panel));
  ASSERT_NE(items, nullptr);
  ASSERT_GE(items->size(), 9u);
  EXPECT_EQ((*items)[0].text, u"Scatterly Preferences...");
  EXPECT_TRUE((*items)[1].separator);
  EXPECT_EQ((*items)[2].text, u"Save Settings...");
  EXPECT_EQ((*items)[3].text, u"Manage Settings...");
  EXPECT_TRUE((*items)[4].separator);
  EXPECT_EQ((*items)[5].text, u"[Default Settings]");
  // The kinds in the kind menu's order, each with its settings by name.
  std::vector<std::u16string> kinds;
  uint32_t a = 0, broken = 0, damaged = 0;
  for (size_t i = 6; i < items->size(); ++i) {
    kinds.push_back((*items)[i].text);
    for (const qxhost::ui::FlyoutItem& s : *qxhost::ui::flyoutItems((*items)[i].submenu)) {
      if (s.text == u"A") a = s.item;
      if (s.text == u"Broken") broken = s.item;
      if (s.text == u"Damaged") damaged = s.item;
    }
  }
  EXPECT_EQ(kinds, (std::vector<std::u16string>{u"Color", u"Opacity", u"Rotation"}));
  ASSERT_GE(a, kFirstSavedSettingID);
  struct Case {
    bool preference, shift;
    int randomised;  // runs after the load
  } cases[] = {{false, false, 0}, {false, true, 1}, {true, false, 2}, {true, true, 2}};
  for (const Case& c : cases) {
    current = KindSettings();
    current.kind = kOpacity;
    applyImmediately = c.preference;
    qxwinSetKeyState(VK_SHIFT, c.shift);
    onPanelFlyout(panel, int32_t(a));
    qxwinSetKeyState(VK_SHIFT, FALSE);
    EXPECT_EQ(current.kind, kRotation);
    EXPECT_EQ(current.rotation_val_low, 7);
    EXPECT_EQ(remembered[kRotation].rotation_val_low, 7);
    EXPECT_EQ(runs, c.randomised) << c.preference << c.shift;
  }
  EXPECT_DOUBLE_EQ(admItemSuite->GetRealValue(item(25)), 7) << "the panel shows it";
  const size_t alertsBefore = qxhost::ui::alerts().size();
  onPanelFlyout(panel, int32_t(broken));
  EXPECT_EQ(current.kind, kRotation) << "nothing half-read";
  ASSERT_EQ(qxhost::ui::alerts().size(), alertsBefore + 1);
  EXPECT_EQ(qxhost::ui::alerts().back().text, "Error reading settings file.");
  const std::vector<ColorEntry> colours = current.color_set_values;
  onPanelFlyout(panel, int32_t(damaged));
  EXPECT_EQ(current.kind, kRotation) << "a colour list that does not read whole";
  EXPECT_EQ(current.color_set_values.size(), colours.size());
  ASSERT_EQ(qxhost::ui::alerts().size(), alertsBefore + 2);
  EXPECT_EQ(qxhost::ui::alerts().back().text, "Error reading settings file.");
  current.rotation_val_low = 99;
  current.opacity_val_low = 0.3;
  onPanelFlyout(panel, 6);  // the sixth entry: [Default Settings]
  EXPECT_EQ(current.kind, kRotation);
  EXPECT_EQ(current.rotation_val_low, KindSettings().rotation_val_low);
  EXPECT_EQ(remembered[kRotation].rotation_val_low, KindSettings().rotation_val_low);

  // Save Settings proposes the first free default name; the user types another, the
  // record is saved under the kind's prefix and the flyout lists it.
  std::u16string proposed;
  qxdmtest::runSoon([&] {
    ADMDialogRef save = QXDM::allDialogs().back();
    ADMItemRef name = admDialogSuite->GetItem(save, 4);
    char16_t text[65] = {};
    admItemSuite->GetTextW(name, text, 65);
    proposed = text;
    admItemSuite->SetTextW(name, u"Mine  ");
    admItemSuite->SendNotify(name, "ADM User Changed Notifier");
    qxwinInjectKey(VK_RETURN, TRUE);
  });
  onPanelFlyout(panel, 3);  // the third entry: Save Settings...
  EXPECT_EQ(proposed, u"Scatterly Setting 1");
  EXPECT_TRUE(std::filesystem::is_regular_file(folder / "ROT_Mine")) << "trailing blanks cut";
  auto listed = [&](const std::u16string& name) {
    bool found = false;
    for (const qxhost::ui::FlyoutItem& k :
         *qxhost::ui::flyoutItems(admDialogSuite->GetPanelFlyoutMenu(panel)))
      if (k.submenu)
        for (const qxhost::ui::FlyoutItem& s : *qxhost::ui::flyoutItems(k.submenu))
          found = found || s.text == name;
    return found;
  };
  EXPECT_TRUE(listed(u"Mine"));

  // Manage Settings deletes it on OK, and the flyout no longer lists it.
  qxdmtest::runSoon([&] {
    ADMDialogRef manage = QXDM::allDialogs().back();
    ADMListRef list = admItemSuite->GetList(admDialogSuite->GetItem(manage, 3));
    for (int32_t i = 0; i < admListSuite->NumberOfEntries(list); ++i) {
      char text[128] = {};
      admEntrySuite->GetText(admListSuite->IndexEntry(list, i), text, sizeof text);
      if (std::string(text) == "Rotation: Mine")
        admEntrySuite->Select(admListSuite->IndexEntry(list, i), 1);
    }
    admItemSuite->SendNotify(admDialogSuite->GetItem(manage, 5), "ADM User Changed Notifier");
    admItemSuite->SendNotify(admDialogSuite->GetItem(manage, 1), "ADM User Changed Notifier");
  });
  onPanelFlyout(panel, 4);  // the fourth entry: Manage Settings...
  EXPECT_FALSE(std::filesystem::exists(folder / "ROT_Mine"));
  EXPECT_TRUE(std::filesystem::is_regular_file(folder / "ROT_A"));
  EXPECT_FALSE(listed(u"Mine"));
  EXPECT_TRUE(listed(u"A"));
  qxwinSetAppDataFolder(nullptr);
  sAIFilePath = nullptr;
  sAIUnicodeString = nullptr;
  sAICharacterEncoding = nullptr;
}

}  // namespace
}  // namespace scatterly::panel

namespace scatterly::panel {
namespace {

// The reference point's controls: typed X and Y become document coordinates by the
// document's frame (inverted by hand: X + left + origin h, -Y + top - origin v, / scale),
// the radio pair makes the point absolute, the orientation grid takes the clicked ninth
// (its last pixel included), and the fields show the stored point in the frame again.
TEST_F(PanelDialog, TheReferencePointFollowsItsControls) {
  struct Frame {
    const char* what;
    PointFrame frame;
    double typedX, typedY, storedX, storedY;
  };
  const Frame frames[] = {
      {"plain", PointFrame{}, 50, 20, 50, 20},
      {"artboard rulers", PointFrame{1, false, true, 100, 200, 0, 0}, 10, 20, 110, 220},
      {"document scale 10", PointFrame{10}, 50, 20, 5, 2},
      {"fourth quadrant", PointFrame{1, true, true, 100, 200, 5, 7}, 10, 20, 115, 173},
  };
  for (const Frame& f : frames) {
    SCOPED_TRACE(f.what);
    current = KindSettings();
    current.kind = kRotation;
    model.pointFrame = [&f] { return f.frame; };
    open();
    admItemSuite->SetBooleanValue(item(41), 1);
    admItemSuite->SendNotify(item(41), "ADM User Changed Notifier");
    EXPECT_EQ(current.rotation_tpoint.relative, 0);
    EXPECT_TRUE(admItemSuite->IsVisible(item(46)));
    admItemSuite->SetRealValue(item(46), f.typedX);
    admItemSuite->SendNotify(item(46), "ADM User Changed Notifier");
    admItemSuite->SetRealValue(item(48), f.typedY);
    admItemSuite->SendNotify(item(48), "ADM User Changed Notifier");
    EXPECT_NEAR(current.rotation_tpoint.absolute_x, f.storedX, 1e-9);
    EXPECT_NEAR(current.rotation_tpoint.absolute_y, f.storedY, 1e-9);
    EXPECT_NEAR(admItemSuite->GetRealValue(item(46)), f.typedX, 1e-9) << "shown again as typed";
    EXPECT_NEAR(admItemSuite->GetRealValue(item(48)), f.typedY, 1e-9);
  }
  model.pointFrame = nullptr;

  // The orientation grid of scaling's point: the lower right corner's last pixel is 8.
  current = KindSettings();
  current.kind = kScaling;
  open();
  ADMRect local{};
  admItemSuite->GetLocalRect(item(43), &local);
  const struct {
    int32_t x, y, orientation;
  } clicks[] = {{0, 0, 0}, {local.right - 1, local.bottom - 1, 8}, {local.right / 2, 0, 1}};
  for (const auto& c : clicks) {
    HWND picture = admItemSuite->GetWindowRef(item(43));
    SendMessageW(picture, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(c.x, c.y));
    SendMessageW(picture, WM_LBUTTONUP, 0, MAKELPARAM(c.x, c.y));
    EXPECT_EQ(current.scaling_tpoint.orientation, c.orientation) << c.x << "," << c.y;
  }
  EXPECT_EQ(current.rotation_tpoint.orientation, 4) << "rotation's point is not scaling's";
}

}  // namespace
}  // namespace scatterly::panel

namespace scatterly::panel {
namespace {

using qxtest::rgbEntry;

// The colour list's rules, against colours compared by their components: Add with
// duplicates off refuses an equal colour (within 5e-5), on it keeps both; the selection's
// colours come once each and greys never; turning duplicates off keeps one of each run.
TEST_F(PanelDialog, TheColourListTakesEachColourOnceUnlessDuplicatesAreAllowed) {
  ASSERT_NO_FATAL_FAILURE(useHostColorConversion());
  const ColorEntry blue = rgbEntry(0.2, 0.4, 0.8), nearBlue = rgbEntry(0.2, 0.4, 0.80004),
                   green = rgbEntry(0.3, 0.6, 0.4);
  KindSettings r;
  r.kind = kColor;
  EXPECT_TRUE(addListColor(r, blue));
  EXPECT_FALSE(addListColor(r, nearBlue)) << "equal within the tolerance";
  EXPECT_EQ(r.color_set_values.size(), 1u);
  r.color_set_values_allowDups = 1;
  EXPECT_TRUE(addListColor(r, nearBlue));
  EXPECT_TRUE(addListColor(r, green));
  EXPECT_EQ(r.color_set_values.size(), 3u);
  EXPECT_TRUE(dropDuplicateColors(r)) << "the two blues sit side by side in the list's order";
  EXPECT_EQ(r.color_set_values.size(), 2u);
  EXPECT_FALSE(dropDuplicateColors(r));
  // The list grows to the 32,767 colours a settings file holds, and no further.
  KindSettings full;
  full.kind = kColor;
  full.color_set_values_allowDups = 1;
  full.color_set_values.assign(32766, blue);
  EXPECT_TRUE(addListColor(full, green));
  EXPECT_FALSE(addListColor(full, green));
  EXPECT_EQ(full.color_set_values.size(), 32767u);

  KindSettings fromArt;
  fromArt.kind = kColor;
  HostColor grey{};
  grey.kind = colorkind::kGray;
  grey.c.gray = 0.5;
  HostColor b{}, g{};
  blue.toAIColor(b, false);
  green.toAIColor(g, false);
  EXPECT_TRUE(addSelectionColors(fromArt, {b, grey, b, g, b}));
  ASSERT_EQ(fromArt.color_set_values.size(), 2u) << "each once, the grey never";
  EXPECT_FALSE(addSelectionColors(fromArt, {g})) << "already there";
  EXPECT_FALSE(addSelectionColors(fromArt, {grey}));
  sAIColorConversion = nullptr;
  host.basicSuite()->ReleaseSuite(HostColorConversionSuite::kName,
                                  HostColorConversionSuite::kVersion);
}

}  // namespace
}  // namespace scatterly::panel

namespace scatterly::panel {
namespace {

// The value lists through their buttons: Add takes the field beside it (percent shown,
// fractions stored), refuses a value already there while duplicates are off, keeps the
// list ascending; Remove erases the selected entries and selects the entry after them.
TEST_F(PanelDialog, ValueListsTakeTheirFieldsAndLoseTheSelectedEntries) {
  current = KindSettings();
  current.kind = kOpacity;
  current.opacity_method = 1;
  open();
  ADMListRef list = admItemSuite->GetList(item(7));
  const auto add = [&](double shown) {
    admItemSuite->SetRealValue(item(9), shown);
    admItemSuite->SendNotify(item(8), "ADM User Changed Notifier");
  };
  for (double shown : {80.0, 20.0, 80.0, 50.0, 10.0}) add(shown);
  EXPECT_EQ(current.opacity_set_values, (std::vector<double>{0.1, 0.2, 0.5, 0.8}));
  EXPECT_EQ(admListSuite->NumberOfEntries(list), 4);
  EXPECT_FALSE(admItemSuite->IsEnabled(item(10))) << "nothing selected";

  admEntrySuite->Select(admListSuite->IndexEntry(list, 1), 1);
  admEntrySuite->Select(admListSuite->IndexEntry(list, 2), 1);
  admItemSuite->SendNotify(item(7), "ADM User Changed Notifier");
  EXPECT_TRUE(admItemSuite->IsEnabled(item(10)));
  admItemSuite->SendNotify(item(10), "ADM User Changed Notifier");
  EXPECT_EQ(current.opacity_set_values, (std::vector<double>{0.1, 0.8}));
  ASSERT_EQ(admListSuite->NumberOfSelectedEntries(list), 1);
  EXPECT_EQ(admEntrySuite->GetIndex(admListSuite->IndexSelectedEntry(list, 0)), 1)
      << "the entry after the removed ones";

  // Duplicates on keep a second 0.1; turning them off again drops it.
  admItemSuite->SetBooleanValue(item(11), 1);
  admItemSuite->SendNotify(item(11), "ADM User Changed Notifier");
  add(10);
  EXPECT_EQ(current.opacity_set_values, (std::vector<double>{0.1, 0.1, 0.8}));
  admItemSuite->SetBooleanValue(item(11), 0);
  admItemSuite->SendNotify(item(11), "ADM User Changed Notifier");
  EXPECT_EQ(current.opacity_set_values, (std::vector<double>{0.1, 0.8}));
}

}  // namespace
}  // namespace scatterly::panel

namespace scatterly::panel {
namespace {

// A change to an RGB document: rich black becomes the RGB black beside it, so with
// duplicates off it goes; with duplicates on both stay, each now RGB.
TEST_F(PanelDialog, AColourModelChangeConvertsTheColoursAndDropsTheNewDuplicates) {
  ASSERT_NO_FATAL_FAILURE(useHostColorConversion());
  const auto cmyk = [](double c, double m, double y, double k) {
    ColorEntry e;
    e.kind = colorkind::kFour;
    for (int i = 0; i < 4; ++i) e.setComponent(i, std::array{c, m, y, k}[size_t(i)]);
    return e;
  };
  for (const bool duplicates : {false, true}) {
    KindSettings r;
    r.kind = kColor;
    r.color_set_values_allowDups = duplicates ? 1 : 0;
    r.color_set_values = {qxtest::rgbEntry(0, 0, 0), cmyk(1, 1, 1, 1), cmyk(0, 0, 0, 0)};
    ColorEntry swatch = cmyk(0, 1, 1, 0);
    EXPECT_EQ(convertPanelColors(r, swatch, 1), !duplicates);
    ASSERT_EQ(r.color_set_values.size(), duplicates ? 3u : 2u);
    for (const ColorEntry& e : r.color_set_values) EXPECT_TRUE(e.isRGB());
    EXPECT_NEAR(r.color_set_values.back().component(0), 1, 1e-6) << "white stays white";
    ASSERT_TRUE(swatch.isRGB());
    // Process red through the host's profile conversion: still a strong red.
    EXPECT_GT(swatch.component(0), 0.8);
    EXPECT_LT(swatch.component(1), 0.2);
    EXPECT_LT(swatch.component(2), 0.2);
  }
  sAIColorConversion = nullptr;
  host.basicSuite()->ReleaseSuite(HostColorConversionSuite::kName,
                                  HostColorConversionSuite::kVersion);
}

// A press, moves with the button down and a release on one of the colour rows.
void dragOn(ADMItemRef row, int32_t from, int32_t to, WPARAM keys = 0) {
  HWND w = admItemSuite->GetWindowRef(row);
  SendMessageW(w, WM_LBUTTONDOWN, MK_LBUTTON | keys, MAKELPARAM(from, 1));
  if (to != from) SendMessageW(w, WM_MOUSEMOVE, MK_LBUTTON | keys, MAKELPARAM(to, 1));
  SendMessageW(w, WM_LBUTTONUP, keys, MAKELPARAM(to, 1));
}

// The colour rows' handles and markers move the record's ranges and the fields follow;
// rows that are off, and markers outside the Gaussian distribution, take no drags.
TEST_F(PanelDialog, ColourRowsTakeDragsOnTheirHandlesAndMarkers) {
  current = KindSettings();
  current.kind = kColor;
  current.colorS_val_low = 0.2, current.colorS_val_centre = 0.4, current.colorS_val_high = 0.6;
  current.colorB_rangeEnable = 0;
  open();

  dragOn(item(76), 2, 52);  // hue's low handle to a quarter turn
  EXPECT_EQ(current.colorH_val_low, 90);
  EXPECT_EQ(current.colorH_val_centre, 225);
  EXPECT_EQ(admItemSuite->GetRealValue(item(71)), 90);
  EXPECT_EQ(admItemSuite->GetRealValue(item(72)), 225);
  dragOn(item(76), 100, 100, MK_SHIFT);  // a Shift click opens the whole circle again
  EXPECT_EQ(current.colorH_val_low, 0);
  EXPECT_EQ(current.colorH_val_high, 360);
  EXPECT_EQ(admItemSuite->GetRealValue(item(72)), 180);

  dragOn(item(83), 84, 10);  // uniform distribution: the marker is not shown
  EXPECT_EQ(current.colorS_val_centre, 0.4);
  current.color_distribution = 1;
  dragOn(item(83), 84, 10);  // pushed against 0
  EXPECT_NEAR(current.colorS_val_low, 0, 1e-12);
  EXPECT_NEAR(current.colorS_val_centre, 0.2, 1e-12);
  EXPECT_NEAR(current.colorS_val_high, 0.4, 1e-12);
  EXPECT_NEAR(admItemSuite->GetRealValue(item(82)), 40, 1e-9);

  const KindSettings before = current;
  dragOn(item(94), 2, 150);  // brightness is off
  EXPECT_EQ(current.colorB_val_low, before.colorB_val_low);
  EXPECT_EQ(current.colorB_val_high, before.colorB_val_high);
}

}  // namespace
}  // namespace scatterly::panel

#include "HsvOracle.h"
#include "host/PaintSuites.h"
#include "scatterly/engine/RandomEngine.h"
#include "qxhost/ColorResources.h"
#include "plugin_base/TextHelpers.h"
#include "scatterly/panel/ColorSection.h"
#include "scatterly/panel/PanelTexts.h"

namespace scatterly::panel {
namespace {

// The panel as the user sees it, painted afresh into a picture: what an item shows at a
// point of its own.
struct Snapshot {
  std::unique_ptr<Gdiplus::Bitmap> bitmap;
  ADMDialogRef dialog = nullptr;
  COLORREF at(int32_t id, int x, int y) const {
    ADMRect r{};
    admItemSuite->GetBoundsRect(admDialogSuite->GetItem(dialog, id), &r);
    Gdiplus::Color c;
    if (!bitmap || bitmap->GetPixel(r.left + x, r.top + y, &c) != Gdiplus::Ok) return CLR_INVALID;
    return RGB(c.GetR(), c.GetG(), c.GetB());
  }
};
Snapshot snapshot(ADMDialogRef dialog, const std::string& folder) {
  const std::string path = folder + "/panel.png";
  EXPECT_TRUE(qxwinSaveWindowPNG(dialog->hwnd, path.c_str()));
  const std::u16string wide(path.begin(), path.end());
  return {std::make_unique<Gdiplus::Bitmap>(reinterpret_cast<const WCHAR*>(wide.c_str())), dialog};
}

COLORREF hsvPixel(double h, double s, double v) {
  double rgb[3];
  qxtest::hsvToRgbOracle(h, s, v, rgb);
  const auto byte = [](double c) { return BYTE(std::clamp(c, 0.0, 1.0) * 255); };
  return RGB(byte(rgb[0]), byte(rgb[1]), byte(rgb[2]));
}

template <class Suite>
const Suite* acquire(qxhost::Host& host) {
  const void* p = nullptr;
  EXPECT_EQ(host.basicSuite()->AcquireSuite(Suite::kName, Suite::kVersion, &p), 0);
  return static_cast<const Suite*>(p);
}

// The ramps show their images inside a black outline (the saturation ramp at the hue
// centre), the handle rows a green band between the handles (two for a hue range through
// 0), a ramp whose range is off stays empty; the swatch and the preview draw the textbook
// colours; a press on the preview draws new colours below.
TEST_F(PanelDialog, TheColourSectionDrawsItsRampsBandsSwatchAndPreview) {
  current = KindSettings();
  current.kind = kColor;
  current.color_distribution = 1;
  current.colorH_val_low = 300, current.colorH_val_centre = 0, current.colorH_val_high = 60;
  current.colorS_val_low = 0.2, current.colorS_val_centre = 0.4, current.colorS_val_high = 0.6;
  current.colorB_rangeEnable = 0;
  model.currentColor = qxtest::rgbEntry(0, 0, 1);
  GaussianSource gaussian;
  RandomDraws draws{gaussian};
  model.previewDraws = &draws;
  open();
  picture("color-section");
  const qxtest::TempFolder folder("scatterly-colour-section");
  Snapshot snap = snapshot(panel, folder.path().string());
  for (int x : {0, 50, 120, 207}) {
    EXPECT_EQ(snap.at(75, 1 + x, 7), hsvPixel(x * 360.0 / 208, 1, 1)) << "hue " << x;
    EXPECT_EQ(snap.at(84, 1 + x, 7), hsvPixel(0, x / 208.0, 1)) << "saturation " << x;
  }
  EXPECT_EQ(snap.at(75, 0, 0), RGB(0, 0, 0)) << "the outline";
  const COLORREF offRamp = snap.at(93, 100, 7);
  EXPECT_EQ(offRamp, snap.at(93, 10, 7)) << "brightness is off: no ramp";

  const COLORREF green = RGB(0x75, 0xC8, 0x07);
  // 300 and 60 degrees sit at columns 173 and 35: bands 177..right-4 and 4..39.
  EXPECT_EQ(snap.at(76, 195, 1), green);
  EXPECT_EQ(snap.at(76, 20, 1), green);
  EXPECT_NE(snap.at(76, 100, 1), green) << "the part of the circle left out";
  for (int y : {0, 1, 2}) EXPECT_EQ(snap.at(76, 20, y), green) << "row " << y;
  EXPECT_NE(snap.at(76, 20, 3), green) << "the band is three units deep";
  // Either side of the handle images (at columns 35 and 173): the band up to the high
  // handle and on from the low one, nothing beyond them.
  EXPECT_EQ(snap.at(76, 34, 1), green);
  EXPECT_NE(snap.at(76, 45, 1), green);
  EXPECT_NE(snap.at(76, 172, 1), green);
  EXPECT_EQ(snap.at(76, 184, 1), green);
  // Saturation 0.2..0.6: columns 42..125, the band from 46 to 129.
  EXPECT_EQ(snap.at(85, 90, 1), green);
  EXPECT_NE(snap.at(85, 150, 1), green);

  // Hue and saturation on, brightness off, nothing selected: the placeholders above.
  constexpr double kHues[] = {0, 36, 60, 120, 180, 225, 270};
  for (int i = 0; i < 14; ++i)
    EXPECT_EQ(snap.at(99, 5 + 10 * i, 5), hsvPixel(kHues[i % 7], i < 7 ? 1 : 0.33, 1))
        << "cell " << i;
  std::vector<COLORREF> below;
  for (int i = 0; i < 22; ++i) below.push_back(snap.at(99, 5 + 10 * i, 25));
  HWND preview = admItemSuite->GetWindowRef(item(99));
  SendMessageW(preview, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, 5));
  SendMessageW(preview, WM_LBUTTONUP, 0, MAKELPARAM(50, 5));
  snap = snapshot(panel, folder.path().string());
  int changed = 0;
  for (int i = 0; i < 22; ++i) changed += snap.at(99, 5 + 10 * i, 25) != below[size_t(i)];
  EXPECT_GT(changed, 10) << "a click draws new colours";
  EXPECT_EQ(snap.at(99, 5, 5), hsvPixel(0, 1, 1)) << "the starting row stays";
  panel = (admDialogSuite->Destroy(panel), nullptr);
}

// The one orange as the whole colour list starts the preview strip's animation: the repaint
// asks for the message timer, and each tick moves the white glyph two columns on over the
// orange band (its bright middle row at the glyph's columns 15 to 17, seven rows down).
TEST_F(PanelDialog, TheOneOrangeMakesThePreviewStripAnimateOnItsTicks) {
  current = KindSettings();
  current.kind = kColor;
  current.color_method = 1;
  current.color_set_values = {qxtest::rgbEntry(1, 83 / 255.0, 0)};
  GaussianSource gaussian;
  RandomDraws draws{gaussian};
  model.previewDraws = &draws;
  int started = 0;
  model.startPreviewAnimation = [&started] { ++started; };
  open();
  refreshColorPreview(panel);
  EXPECT_GT(started, 0) << "the repaint asks for the timer";
  // Hidden, the panel's strip stays as it is; shown, it moves.
  EXPECT_TRUE(animatePreviewStrip(panel));
  admDialogSuite->Show(panel, true);
  const qxtest::TempFolder folder("scatterly-preview-animation");
  const COLORREF orange = RGB(255, 83, 0), white = RGB(255, 255, 255);
  // The first tick puts the glyph at column 2, twenty more at column 42.
  EXPECT_TRUE(animatePreviewStrip(panel));
  Snapshot snap = snapshot(panel, folder.path().string());
  EXPECT_EQ(snap.at(99, 2 + 16, 15), white);
  EXPECT_EQ(snap.at(99, 150, 15), orange);
  for (int tick = 0; tick < 20; ++tick) EXPECT_TRUE(animatePreviewStrip(panel));
  snap = snapshot(panel, folder.path().string());
  EXPECT_EQ(snap.at(99, 42 + 16, 15), white) << "the glyph moved on";
  EXPECT_EQ(snap.at(99, 2 + 16, 15), orange) << "and left the band behind it";
  // Another list ends the animation: the timer is not run again.
  current.color_set_values = {qxtest::rgbEntry(0, 0, 1)};
  refreshColorPreview(panel);
  EXPECT_FALSE(animatePreviewStrip(panel));
  // So does any popup: another kind, whose panel has no preview, stops the strip too.
  current.color_set_values = {qxtest::rgbEntry(1, 83 / 255.0, 0)};
  refreshColorPreview(panel);
  ASSERT_TRUE(animatePreviewStrip(panel));
  remembered[kRotation].kind = kRotation;
  ADMListRef kinds = admItemSuite->GetList(item(1));
  admEntrySuite->Select(admListSuite->IndexEntry(kinds, kindMenuEntry(kRotation)), 1);
  admItemSuite->SendNotify(item(1), "ADM User Changed Notifier");
  ASSERT_EQ(current.kind, kRotation);
  EXPECT_FALSE(animatePreviewStrip(panel)) << "a popup ends the animation";
  panel = (admDialogSuite->Destroy(panel), nullptr);
}

// Remove repaints the preview from the list that is left: with the blue gone, every cell of
// the strip is the one orange (before, the strip kept the removed blue).
TEST_F(PanelDialog, RemovingAColourRepaintsThePreviewFromTheListLeft) {
  current = KindSettings();
  current.kind = kColor;
  current.color_method = 1;
  current.color_set_values = {qxtest::rgbEntry(1, 83 / 255.0, 0), qxtest::rgbEntry(0, 0, 1)};
  GaussianSource gaussian;
  RandomDraws draws{gaussian};
  model.previewDraws = &draws;
  open();
  admDialogSuite->Show(panel, true);
  const qxtest::TempFolder folder("scatterly-remove-preview");
  const COLORREF orange = RGB(255, 83, 0), blue = RGB(0, 0, 255);
  Snapshot snap = snapshot(panel, folder.path().string());
  int blues = 0;
  for (int i = 4; i < 22; ++i) blues += snap.at(99, 5 + 10 * i, 25) == blue;
  ASSERT_GT(blues, 0) << "both colours in the strip to begin with";
  ADMListRef list = admItemSuite->GetList(item(100));
  ASSERT_EQ(admListSuite->NumberOfEntries(list), 2);
  ADMEntryRef second = admListSuite->IndexEntry(list, 1);
  ASSERT_NE(second, nullptr);
  admEntrySuite->Select(second, 1);
  admItemSuite->SendNotify(item(103), "ADM User Changed Notifier");
  ASSERT_EQ(current.color_set_values.size(), 1u);
  ASSERT_EQ(current.color_set_values[0].component(2), 0) << "the blue went";
  snap = snapshot(panel, folder.path().string());
  for (int row : {5, 25})
    for (int i = 4; i < 22; ++i)
      EXPECT_EQ(snap.at(99, 5 + 10 * i, row), orange) << "cell " << i << " row " << row;
  panel = (admDialogSuite->Destroy(panel), nullptr);
}

// "Always Affect Text Objects at Character Level" changes the colours a text object gives
// the preview: after OK with that box toggled the strip starts from the selection's colours
// as they are read now; Cancel, or only the other box toggled, leaves the strip as it was.
TEST_F(PanelDialog, ThePreferencesDialogResamplesThePreviewWhenTextAsCharactersChanges) {
  current = KindSettings();
  current.kind = kColor;
  current.colorB_rangeEnable = 0;  // a component off: the strip starts from the selection
  bool textAsCharacters = false, applyImmediately = false;
  model.textAsCharacters = &textAsCharacters;
  model.applyImmediately = &applyImmediately;
  int samples = 0;
  model.selectionColors = [&](const KindSettings&) {
    ++samples;
    HostColor c{};
    c.kind = colorkind::kThree;
    c.c.three.green = textAsCharacters ? 0 : 1;
    c.c.three.blue = textAsCharacters ? 1 : 0;
    return std::vector<HostColor>{c};
  };
  GaussianSource gaussian;
  RandomDraws draws{gaussian};
  model.previewDraws = &draws;
  open();
  admDialogSuite->Show(panel, 1);  // the preview samples only a shown panel's selection
  selectionChanged(panel);
  const qxtest::TempFolder folder("scatterly-preferences-preview");
  // Neither is the first placeholder (red): each shows that the selection was sampled.
  const COLORREF green = RGB(0, 255, 0), blue = RGB(0, 0, 255);
  ASSERT_EQ(snapshot(panel, folder.path().string()).at(99, 5, 5), green);
  struct Case {
    const char* what;
    int32_t toggled;  // the box toggled, 0 for none
    int key;  // the key that ends the dialog
    bool resampled;
    COLORREF shown;
  } cases[] = {
      {"cancelled", 5, VK_ESCAPE, false, green},
      {"only the loaded settings' box", 6, VK_RETURN, false, green},
      {"text as characters on", 5, VK_RETURN, true, blue},
      {"text as characters off again", 5, VK_RETURN, true, green},
  };
  for (const Case& c : cases) {
    const int before = samples;
    qxdmtest::runSoon([&] {
      ADMDialogRef preferences = QXDM::allDialogs().back();
      if (ADMItemRef box = admDialogSuite->GetItem(preferences, c.toggled))
        admItemSuite->SetBooleanValue(box, !admItemSuite->GetBooleanValue(box));
      qxwinInjectKey(c.key, TRUE);
    });
    const size_t dialogs = QXDM::allDialogs().size();
    onPanelFlyout(panel, 1);  // the first entry: Scatterly Preferences...
    EXPECT_EQ(QXDM::allDialogs().size(), dialogs) << c.what << ": the dialog has ended";
    EXPECT_EQ(samples > before, c.resampled) << c.what;
    EXPECT_EQ(snapshot(panel, folder.path().string()).at(99, 5, 5), c.shown) << c.what;
  }
  EXPECT_TRUE(applyImmediately) << "the other box was kept";
  panel = (admDialogSuite->Destroy(panel), nullptr);
}

// The swatch opens the host's picker on its colour; a confirmed RGB colour is rounded to
// whole bytes and becomes the swatch's (Add then adds it); a cancel keeps it. "Swatches"
// adds the colours of the selected swatches, each once.
TEST_F(PanelDialog, TheSwatchTakesThePickersColourAndSwatchesAddTheSelectedOnes) {
  ASSERT_NO_FATAL_FAILURE(useHostColorConversion());
  sAIPaintStyle = acquire<HostPaintStyleSuite>(host);
  sAISwatchLibraries = acquire<HostSwatchLibrariesSuite>(host);
  qxhost::doc::Model::current().newDocument("swatches", {0, 100, 100, 0});
  // An RGB document: the colours taken stay RGB.
  const int32_t model0 = pluginbase::colorEnvironment().documentColorModel;
  pluginbase::colorEnvironment().documentColorModel = 1;
  current = KindSettings();
  current.kind = kColor;
  current.color_method = 1;
  model.currentColor = qxtest::rgbEntry(0, 0, 1);
  open();
  const qxtest::TempFolder folder("scatterly-swatch");
  Snapshot snap = snapshot(panel, folder.path().string());
  const ItemRect square = bounds(102);
  const int side = (std::min)(square.right - square.left, square.bottom - square.top);
  // 16-bit 0x1B00 and 0xE200 are 26.9 and 225.9 in bytes.
  EXPECT_EQ(snap.at(102, 0, 0), RGB(26, 26, 26));
  EXPECT_EQ(snap.at(102, 1, side / 2), RGB(225, 225, 225));
  EXPECT_EQ(snap.at(102, side / 2, side / 2), RGB(0, 0, 255));
  auto& res = qxhost::color::Resources::current();
  HostColor picked{};
  picked.kind = colorkind::kThree;
  picked.c.three = {0.5, 0.25, 0.1};
  res.setPickerAnswers({picked});
  HWND swatch = admItemSuite->GetWindowRef(item(102));
  SendMessageW(swatch, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  SendMessageW(swatch, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  ASSERT_TRUE(model.currentColor.isRGB()) << model.currentColor.kind;
  EXPECT_EQ(model.currentColor.component(0), 128 / 255.0);
  EXPECT_EQ(model.currentColor.component(1), 64 / 255.0);
  EXPECT_EQ(model.currentColor.component(2), 26 / 255.0);
  snap = snapshot(panel, folder.path().string());
  EXPECT_EQ(snap.at(102, 8, 8), RGB(128, 64, 26));
  SendMessageW(swatch, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  SendMessageW(swatch, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));  // no answer: cancelled
  EXPECT_EQ(model.currentColor.component(0), 128 / 255.0);

  const qxhost::doc::DocRef d = qxhost::doc::Model::current().currentDocument();
  const auto swatchOf = [&](double r, double g, double b, bool selected) {
    qxhost::color::SwatchRef s;
    EXPECT_EQ(res.insertSwatch(d, -1, s), 0);
    HostColor c{};
    c.kind = colorkind::kThree;
    c.c.three = {r, g, b};
    EXPECT_EQ(res.setSwatchColor(s, c), 0);
    if (selected) {
      EXPECT_EQ(res.selectSwatch(s, true), 0);
    }
  };
  swatchOf(1, 0, 0, true);
  swatchOf(0, 1, 0, false);
  swatchOf(1, 0, 0, true);
  swatchOf(0, 0, 1, true);
  EXPECT_EQ(collectSelectedSwatchColors().size(), 3u);
  admItemSuite->SendNotify(item(107), "ADM User Changed Notifier");
  ASSERT_EQ(current.color_set_values.size(), 2u) << "red once, blue; green is not selected";
  for (const ColorEntry& e : current.color_set_values) EXPECT_EQ(e.component(1), 0);
  EXPECT_EQ(std::u16string(current.color_set_values[0].label), u"R=255 G=0 B=0");
  EXPECT_EQ(std::u16string(model.currentColor.label), u"R=128 G=64 B=26");
  snap = snapshot(panel, folder.path().string());
  EXPECT_EQ(snap.at(100, 9, 9), RGB(255, 0, 0)) << "the first entry's own swatch";
  panel = (admDialogSuite->Destroy(panel), nullptr);
  sAIPaintStyle = nullptr;
  sAISwatchLibraries = nullptr;
  sAIColorConversion = nullptr;
  pluginbase::colorEnvironment().documentColorModel = model0;
  qxhost::doc::Model::current().clear();
}

// The value lists write their values in the kind's units.
TEST_F(PanelDialog, ValueListEntriesShowTheirValuesInTheKindsUnits) {
  struct Case {
    int32_t kind, type, box;
    double value;
    std::u16string text;
  } const cases[] = {
      {kRotation, 0, 7, 12.5, u"12.500\u00B0"},
      {kOpacity, 0, 7, 0.25, u"25%"},
      {kScaling, 0, 13, 1.5, u"150.000%"},
      {kOffsetXY, 0, 20, 36, u"36 pt"},
      {kOffsetDA, 0, 20, 45, u"45.000\u00B0"},
      {kLiveEffect, 2, 7, 14.4, u"14"},
      {kLiveEffect, 8, 7, 0.5, u"50%"},
      {kLiveEffect, 10, 7, 3.25, u"3.25%"},
      {kLiveEffect, kDropShadowPositionType, 13, 4.5, u"4.5 pt"},
      {kLiveEffect, 31, 7, 1, u""},
  };
  for (const Case& c : cases) {
    KindSettings r;
    r.kind = c.kind;
    r.leparam_type = c.type;
    EXPECT_EQ(valueEntryText(r, c.box, c.value), c.text) << c.kind << "/" << c.type;
  }
  current = KindSettings();
  current.kind = kRotation;
  current.rotation_method = 1;
  current.rotation_set_values = {-30, 90};
  open();
  char16_t text[32] = {};
  admEntrySuite->GetTextW(admListSuite->IndexEntry(admItemSuite->GetList(item(7)), 0), text, 32);
  EXPECT_EQ(std::u16string(text), u"-30.000\u00B0");
}

}  // namespace
}  // namespace scatterly::panel

namespace scatterly::panel {
namespace {

const void* acquireNamed(qxhost::Host& host, const char* name, int32_t version) {
  const void* p = nullptr;
  EXPECT_EQ(host.basicSuite()->AcquireSuite(name, version, &p), 0) << name;
  return p;
}

// The buttons follow the document, the selection and the swatch panel; the length fields
// take the document's ruler units (stroke weights the stroke units) and keep them through a
// sync; a colour known by name links to the document's custom colour of that name.
TEST_F(PanelDialog, TheRefreshersFollowTheDocumentsUnitsSwatchesAndCustomColours) {
  ASSERT_NO_FATAL_FAILURE(useHostColorConversion());
  sAIDocumentList = acquire<HostDocumentListSuite>(host);
  sAIDocument = acquire<HostDocumentSuite>(host);
  sAILayer = acquire<HostLayerSuite>(host);
  sAICustomColor = acquire<HostCustomColorSuite>(host);
  sAISwatchLibraries = acquire<HostSwatchLibrariesSuite>(host);
  sAIPreference = static_cast<const HostPreferenceSuite*>(
      acquireNamed(host, kHostPreferenceSuite, kHostPreferenceSuiteVersion));
  sAIUnicodeString = static_cast<const HostUnicodeStringSuite*>(
      acquireNamed(host, kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion));
  current = KindSettings();
  current.kind = kOffsetXY;
  open();
  admDialogSuite->Show(panel, 1);  // the refreshers work on a shown panel
  for (int32_t id : {106, 107, 118})
    EXPECT_FALSE(admItemSuite->IsEnabled(item(id))) << "no document: item " << id;

  auto& docs = qxhost::doc::Model::current();
  docs.newDocument("refreshers", {0, 100, 100, 0});
  const qxhost::doc::DocRef d = docs.currentDocument();
  ASSERT_EQ(docs.setRulerUnits(d, 1), 0);  // inches
  refreshPanelUnitsAndButtons(panel);
  for (int32_t id : {30, 35, 38, 46, 48}) EXPECT_EQ(admItemSuite->GetUnits(item(id)), 2) << id;
  syncPanel(panel);
  EXPECT_EQ(admItemSuite->GetUnits(item(31)), 2) << "a sync keeps the document's units";
  // Every length field takes the document's units, the distance steps too.
  struct Lengths {
    int32_t kind, type;
    std::vector<int32_t> items;
  } const lengths[] = {{kOffsetDA, 0, {15, 30, 32, 64}},
                       {kLiveEffect, kDropShadowPositionType, {15, 30, 32, 64}},
                       {kLiveEffect, kBlockShadowPositionType, {15, 31, 64}},
                       {kLiveEffect, 14, {9, 25, 27, 38}}};
  for (const Lengths& l : lengths) {
    current = KindSettings();
    current.kind = l.kind;
    current.leparam_type = l.type;
    syncPanel(panel);
    for (int32_t id : l.items)
      EXPECT_EQ(admItemSuite->GetUnits(item(id)), 2) << "kind " << l.kind << ", item " << id;
  }
  current = KindSettings();
  current.kind = kOffsetXY;
  EXPECT_FALSE(admItemSuite->IsEnabled(item(107))) << "no swatch selected";

  auto& res = qxhost::color::Resources::current();
  qxhost::color::SwatchRef s;
  ASSERT_EQ(res.insertSwatch(d, -1, s), 0);
  HostColor red{};
  red.kind = colorkind::kThree;
  red.c.three = {1, 0, 0};
  ASSERT_EQ(res.setSwatchColor(s, red), 0);
  ASSERT_EQ(res.selectSwatch(s, false), 0);
  refreshPanelUnitsAndButtons(panel);
  EXPECT_TRUE(admItemSuite->IsEnabled(item(107)));

  ASSERT_EQ(sAIPreference->PutIntegerPreference(nullptr, kStrokeUnitsPreference, 1), 0);
  current.kind = kStrokeWeight;
  syncPanel(panel);
  EXPECT_EQ(admItemSuite->GetUnits(item(25)), 3) << "millimetres for strokes";
  EXPECT_EQ(admItemSuite->GetUnits(item(46)), 2);

  ColorEntry gold = qxtest::rgbEntry(0.5, 0.5, 0.5);
  gold.customColor = pluginbase::kUnresolvedCustomColor;
  gold.setLabel(u"Gold");
  current.kind = kColor;
  current.color_method = 1;
  current.color_set_values = {gold};
  model.currentColor = gold;
  EXPECT_FALSE(refreshPanelColors(panel, false, 1)) << "the document has no such colour yet";
  const HostCustomColor definition{hostpaint::kCustomThreeColor, 0, {0.9, 0.7, 0.1, 0}};
  HostCustomColorHandle handle = nullptr;
  {
    const pluginbase::HostString name = pluginbase::HostString::fromPlatform("Gold");
    ASSERT_EQ(sAICustomColor->NewCustomColor(&definition, name.get(), &handle), 0);
  }
  EXPECT_TRUE(refreshPanelColors(panel, false, 1));
  EXPECT_EQ(model.currentColor.customColor, reinterpret_cast<uintptr_t>(handle));
  EXPECT_EQ(current.color_set_values[0].component(0), 0.9);
  EXPECT_FALSE(refreshPanelColors(panel, false, 1)) << "linked already";

  panel = (admDialogSuite->Destroy(panel), nullptr);
  for (const void** p :
       {reinterpret_cast<const void**>(&sAIDocumentList),
        reinterpret_cast<const void**>(&sAIDocument), reinterpret_cast<const void**>(&sAILayer),
        reinterpret_cast<const void**>(&sAICustomColor),
        reinterpret_cast<const void**>(&sAISwatchLibraries),
        reinterpret_cast<const void**>(&sAIPreference),
        reinterpret_cast<const void**>(&sAIUnicodeString),
        reinterpret_cast<const void**>(&sAIColorConversion)})
    *p = nullptr;
  docs.clear();
}

}  // namespace
}  // namespace scatterly::panel

namespace scatterly::panel {
namespace {

// A switched-off range takes its fields and distribution picture with it, a step switch its
// value; for the positions the step boxes go with their range.
TEST_F(PanelDialog, RangeSwitchesAndStepsEnableWhatTheyGovern) {
  struct Case {
    const char* what;
    std::function<void(KindSettings&)> set;
    std::vector<int32_t> enabled, disabled;
  } const cases[] = {
      {"move: vertical off",
       [](KindSettings& r) { r.kind = kOffsetXY, r.offsetY_rangeEnable = 0; },
       {5, 30, 31, 32},
       {6, 33, 34, 35}},
      {"drop shadow: distance off, angle stepped",
       [](KindSettings& r) {
         r.kind = kLiveEffect, r.leparam_type = kDropShadowPositionType;
         r.leparam_dropshadowpositionD_rangeEnable = 0, r.leparam_dropshadowpositionA_step = 1;
       },
       {6, 33, 34, 35, 65, 66},
       {5, 30, 31, 32, 63, 64}},
      {"move by distance: the angle stepped",
       [](KindSettings& r) { r.kind = kOffsetDA, r.offsetA_step = 1; },
       {66},
       {64}},
      {"colour: saturation off, hue stepped",
       [](KindSettings& r) { r.kind = kColor, r.colorS_rangeEnable = 0, r.colorH_step = 1; },
       {71, 72, 73, 77, 78, 89, 90, 91, 95},
       {80, 81, 82, 86, 87, 96}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    current = KindSettings();
    c.set(current);
    open();
    for (int32_t id : c.enabled) EXPECT_TRUE(admItemSuite->IsEnabled(item(id))) << id;
    for (int32_t id : c.disabled) EXPECT_FALSE(admItemSuite->IsEnabled(item(id))) << id;
  }
  cases[1].set(current = KindSettings());
  open();
  int32_t picture = 0;
  admItemSuite->GetPictureID(item(5), &picture, nullptr);
  EXPECT_EQ(picture, 2758) << "the switched-off distance shows the disabled picture";
  admItemSuite->SetBooleanValue(item(65), 0);
  admItemSuite->SendNotify(item(65), "ADM User Changed Notifier");
  EXPECT_EQ(current.leparam_dropshadowpositionA_step, 0);
  EXPECT_FALSE(admItemSuite->IsEnabled(item(66))) << "the angle's step value goes with its box";
  admItemSuite->SetRealValue(item(64), 2.5);
  admItemSuite->SendNotify(item(64), "ADM User Changed Notifier");
  EXPECT_EQ(current.leparam_dropshadowpositionD_step_val, 2.5);
}

}  // namespace
}  // namespace scatterly::panel

namespace scatterly::panel {
namespace {

void clickOn(ADMItemRef item) {
  HWND w = admItemSuite->GetWindowRef(item);
  SendMessageW(w, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
  SendMessageW(w, WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
}

// A distribution picture steps through the four distributions (the centre field shows with
// the normal one only); the uniform switch turns uniform scaling on and off, the vertical
// range and list following it.
TEST_F(PanelDialog, DistributionPicturesAndTheUniformSwitchTakeClicks) {
  current = KindSettings();
  current.kind = kRotation;
  open();
  const auto shown = [&](int32_t id) { return admItemSuite->IsVisible(item(id)) != 0; };
  const int32_t before = current.rotation_distribution;
  std::vector<int32_t> seen;
  std::vector<bool> centre;
  for (int i = 0; i < 4; ++i) {
    clickOn(item(4));
    seen.push_back(current.rotation_distribution);
    centre.push_back(shown(26));
    int32_t picture = 0;
    admItemSuite->GetPictureID(item(4), &picture, nullptr);
    EXPECT_EQ(picture, 2750 + 2 * current.rotation_distribution);
  }
  EXPECT_EQ(seen, (std::vector<int32_t>{1, 2, 3, 0}));
  EXPECT_EQ(centre, (std::vector<bool>{true, false, false, false}));
  EXPECT_EQ(current.rotation_distribution, before);

  current = KindSettings();
  current.kind = kScaling;
  current.scaling_uniform = 0;
  open();
  clickOn(item(6));
  EXPECT_EQ(current.scalingV_distribution, 1) << "the second picture, the vertical range";
  EXPECT_EQ(current.scalingH_distribution, 0);
  clickOn(item(18));
  EXPECT_EQ(current.scaling_uniform, 1);
  for (int32_t id : {33, 34, 35}) EXPECT_FALSE(admItemSuite->IsEnabled(item(id))) << id;
  clickOn(item(18));
  EXPECT_EQ(current.scaling_uniform, 0);
  for (int32_t id : {33, 34, 35}) EXPECT_TRUE(admItemSuite->IsEnabled(item(id))) << id;
}


// Enter or Return in a list's field adds the field's value as the add button does; other
// keys only edit the field.
// The value lists and the colour list take several selected entries in the panel's small
// font, 19 units an entry, and their key presses.
TEST_F(PanelDialog, TheListsUseTheSmallFontAndNineteenUnitEntries) {
  open();
  for (int32_t id : {7, 13, 20, 100}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(admItemSuite->GetItemStyle(item(id)), 1);
    EXPECT_EQ(admItemSuite->GetFont(item(id)), 2);
    EXPECT_EQ(admListSuite->GetEntryHeight(admItemSuite->GetList(item(id))), 19);
    EXPECT_NE(admItemSuite->GetMask(item(id)) & 0x80000000u, 0u) << "key presses reach the list";
  }
}

// A live-effect parameter's fields follow its kind of value: percentages and opacities in
// percent (an opacity's step finer than its range), lengths as lengths, plain numbers with
// two places; a shadow position's distance and its step from 0 to 1,000 pt.
TEST_F(PanelDialog, LiveEffectFieldsFollowTheParametersKindOfValue) {
  struct Field {
    int32_t type, item, units, precision;
    float low, high;
  } const rows[] = {
      {2, 25, 0, 0, -180, 180},  {2, 38, 0, 0, -180, 180}, {8, 25, 6, 2, -200, 200},
      {8, 38, 6, 2, -200, 200},  {10, 9, 6, 2, 0, 100},    {11, 27, 0, 2, 0, 100},
      {14, 25, 1, 3, 0.2f, 250}, {16, 25, 6, 0, 0, 100},   {16, 9, 6, 0, 0, 100},
      {16, 38, 6, 2, 0, 100},    {20, 27, 6, 0, 0, 100},   {12, 30, 1, 3, 0, 1000},
      {12, 15, 1, 3, 0, 1000},   {12, 64, 1, 3, 0, 1000},  {12, 33, 7, 3, -360, 360},
      {12, 66, 7, 3, 0, 360},    {21, 32, 1, 3, 0, 1000},  {21, 64, 1, 3, 0, 1000},
  };
  for (const Field& f : rows) {
    SCOPED_TRACE(testing::Message() << "type " << f.type << ", item " << f.item);
    current = KindSettings();
    current.kind = kLiveEffect;
    current.leparam_type = f.type;
    open();
    EXPECT_EQ(admItemSuite->GetUnits(item(f.item)), f.units);
    EXPECT_EQ(admItemSuite->GetPrecision(item(f.item)), f.precision);
    EXPECT_EQ(admItemSuite->GetMinFloatValue(item(f.item)), f.low);
    EXPECT_EQ(admItemSuite->GetMaxFloatValue(item(f.item)), f.high);
  }
}

// Each list keeps the value beside it (what its Add adds) for its kind: the field shows the
// kind's own, a typed, added or picked value is kept, and a Tintwell parameter's is a whole
// number within its limits.
TEST_F(PanelDialog, EachListKeepsTheValueBesideIt) {
  ScatterlyPreferences setValues;
  setValues.rotation = 30;
  setValues.opacity = 0.4;
  setValues.scaleV = 2.5;
  setValues.tnHue = 500;  // beyond the hue's 180
  setValues.tnContrast = 2.5;
  model.setValues = &setValues;
  const auto real = [&](int32_t id) { return admItemSuite->GetRealValue(item(id)); };
  const auto changed = [&](int32_t id) {
    admItemSuite->SendNotify(item(id), "ADM User Changed Notifier");
  };
  current = KindSettings();
  current.kind = kRotation;
  current.rotation_method = 1;
  current.rotation_set_values = {10, 20};
  current.opacity_method = 1;
  open();
  EXPECT_EQ(real(9), 30);
  current.kind = kOpacity;
  syncPanel(panel);
  EXPECT_EQ(real(9), 40) << "the opacity's own, in percent";
  admItemSuite->SetRealValue(item(9), 55);
  changed(9);
  EXPECT_EQ(setValues.opacity, 0.55);
  current.kind = kRotation;
  syncPanel(panel);
  EXPECT_EQ(real(9), 30) << "the rotation's own again";

  admItemSuite->SetRealValue(item(9), 45);
  changed(8);
  EXPECT_EQ(current.rotation_set_values, (std::vector<double>{10, 20, 45}));
  EXPECT_EQ(setValues.rotation, 45) << "what Add added";
  ADMListRef list = admItemSuite->GetList(item(7));
  admEntrySuite->Select(admListSuite->IndexEntry(list, 1), 1);
  changed(7);
  EXPECT_EQ(real(9), 20) << "one picked entry";
  EXPECT_EQ(setValues.rotation, 20);
  admEntrySuite->Select(admListSuite->IndexEntry(list, 0), 1);
  changed(7);
  EXPECT_EQ(real(9), 20) << "two picked: the field stays";

  current.kind = kScaling;
  current.scaling_method = 1;
  current.scaling_uniform = 0;
  syncPanel(panel);
  EXPECT_EQ(real(22), 250) << "the vertical scale's, in percent";

  // Every list's own set-value in its field, for every kind with lists.
  setValues.scaleH = 0.5, setValues.offsetX = 11, setValues.offsetY = 12;
  setValues.distance = 13, setValues.angle = 14, setValues.strokeWeight = 15;
  setValues.blockShadowDistance = 16, setValues.blockShadowAngle = 17;
  setValues.dropShadowDistance = 18, setValues.dropShadowAngle = 19, setValues.featherRadius = 20;
  struct Shown {
    int32_t kind, type, field;
    double value;
  } const shownValues[] = {
      {kScaling, 0, 15, 50},     {kOffsetXY, 0, 15, 11},    {kOffsetXY, 0, 22, 12},
      {kOffsetDA, 0, 15, 13},    {kOffsetDA, 0, 22, 14},    {kStrokeWeight, 0, 9, 15},
      {kLiveEffect, 12, 15, 16}, {kLiveEffect, 12, 22, 17}, {kLiveEffect, 21, 15, 18},
      {kLiveEffect, 21, 22, 19}, {kLiveEffect, 14, 9, 20},
  };
  for (const Shown& v : shownValues) {
    current.kind = v.kind;
    current.leparam_type = v.type;
    syncPanel(panel);
    EXPECT_EQ(real(v.field), v.value) << "kind " << v.kind << ", type " << v.type;
  }

  current.kind = kLiveEffect;
  current.leparam_type = 2;
  syncPanel(panel);
  EXPECT_EQ(real(9), 180) << "held to the hue's limits";
  EXPECT_EQ(setValues.tnHue, 180);
  current.leparam_type = 1;
  syncPanel(panel);
  EXPECT_EQ(real(9), 3) << "2.5 shows as 3, halves away from zero";
  admItemSuite->SetRealValue(item(9), -7.5);
  changed(9);
  EXPECT_EQ(setValues.tnContrast, -7.5) << "typed, it is kept as typed";
  changed(8);
  EXPECT_EQ(setValues.tnContrast, -8) << "added as a whole number";
  EXPECT_EQ(current.leparam_entries[1].set_values.back(), -8);
}

// The swatch starts from the plug-in's stored colour, takes the one colour picked in the
// colour list (two picked leave it), and gives its colour and the effects' last parameters
// back to the preferences.
TEST_F(PanelDialog, TheSwatchTakesThePickedColourAndGoesBackToThePreferences) {
  ScatterlyPreferences stored;
  stored.color = qxtest::rgbEntry(0.1, 0.2, 0.3);
  stored.roughenChoice = 2;
  takePanelPreferences(model, stored);
  EXPECT_EQ(model.currentColor.component(2), 0.3);
  current = KindSettings();
  current.kind = kColor;
  current.color_method = 1;
  current.color_set_values = {qxtest::rgbEntry(1, 0, 0), qxtest::rgbEntry(0, 0, 1)};
  open();
  ADMListRef list = admItemSuite->GetList(item(100));
  admEntrySuite->Select(admListSuite->IndexEntry(list, 1), 1);
  admItemSuite->SendNotify(item(100), "ADM User Changed Notifier");
  EXPECT_EQ(model.currentColor.component(2), 1) << "the picked blue";
  EXPECT_EQ(model.currentColor.component(0), 0);
  admEntrySuite->Select(admListSuite->IndexEntry(list, 0), 1);
  admItemSuite->SendNotify(item(100), "ADM User Changed Notifier");
  EXPECT_EQ(model.currentColor.component(2), 1) << "two picked: the swatch stays";

  // Roughen comes back with its detail, chosen last in an earlier run.
  current.kind = kLiveEffect;
  current.leparam_type = 14;
  syncPanel(panel);
  ADMListRef effects = admItemSuite->GetList(item(113));
  admEntrySuite->Select(admListSuite->IndexEntry(effects, effectMenuEntry(9)), 1);
  admItemSuite->SendNotify(item(113), "ADM User Changed Notifier");
  EXPECT_EQ(current.leparam_type, 11);
  ADMListRef parameters = admItemSuite->GetList(item(115));
  admEntrySuite->Select(admListSuite->IndexEntry(parameters, 1), 1);
  admItemSuite->SendNotify(item(115), "ADM User Changed Notifier");
  ASSERT_EQ(current.leparam_type, 10);
  ScatterlyPreferences written;
  givePanelPreferences(model, written);
  EXPECT_EQ(written.color.component(2), 1);
  EXPECT_EQ(written.roughenChoice, 1);
}

TEST_F(PanelDialog, EnterInAListsFieldAddsItsValue) {
  current = KindSettings();
  current.kind = kScaling;
  current.scaling_uniform = 0;
  current.scaling_method = 1;
  current.scalingH_set_values.clear();
  current.scalingV_set_values.clear();
  open();
  HWND field = admItemSuite->GetWindowRef(item(15));
  HWND second = admItemSuite->GetWindowRef(item(22));
  ASSERT_NE(field, nullptr);
  admItemSuite->SetRealValue(item(15), 150);
  SendMessageW(field, WM_KEYDOWN, 'A', 1);
  EXPECT_TRUE(current.scalingH_set_values.empty()) << "a letter only edits the field";
  SendMessageW(field, WM_KEYDOWN, VK_RETURN, 1);
  EXPECT_EQ(current.scalingH_set_values, (std::vector<double>{1.5}));
  admItemSuite->SetRealValue(item(22), 40);
  SendMessageW(second, WM_KEYDOWN, VK_RETURN, 1);
  EXPECT_EQ(current.scalingV_set_values, (std::vector<double>{0.4}));
  EXPECT_EQ(current.scalingH_set_values, (std::vector<double>{1.5}));
  EXPECT_EQ(admListSuite->NumberOfEntries(admItemSuite->GetList(item(20))), 1);
}

// A switched-off list of the two draws its entries halfway between the host panels' face and
// text colours (uniform scaling switches the vertical list off).
TEST_F(PanelDialog, ASwitchedOffPairListDrawsItsEntriesInTheDimmedThemeColour) {
  const void* theme = nullptr;
  ASSERT_EQ(host.basicSuite()->AcquireSuite(kHostThemeSuite, kHostThemeSuiteVersion, &theme), 0);
  sAITheme = static_cast<const HostThemeSuite*>(theme);
  qxhost::ui::setThemeColor(1, 0, {1, 0.0, 0.5, 1.0});
  qxhost::ui::setThemeColor(1, 1, {1, 1.0, 0.5, 0.6});
  const ADMRGBColor dimmed = pairListDisabledTextColor();
  EXPECT_EQ(dimmed.red, 32768);  // 0.5 of 65535, rounded
  EXPECT_EQ(dimmed.green, 32768);
  EXPECT_EQ(dimmed.blue, 52428);  // 0.8
  qxhost::ui::setThemeColor(1, 0, {1, 0.0, 0.0, 0.0});
  qxhost::ui::setThemeColor(1, 1, {1, 0.0, 0.0, 0.0});
  EXPECT_EQ(pairListDisabledTextColor().red, 0);

  // A strong colour that no other part of the panel uses, to find in the picture.
  qxhost::ui::setThemeColor(1, 0, {1, 1.0, 0.0, 0.0});
  qxhost::ui::setThemeColor(1, 1, {1, 1.0, 0.0, 0.0});
  current = KindSettings();
  current.kind = kScaling;
  current.scaling_uniform = 1;
  current.scaling_method = 1;
  current.scalingH_set_values = {0.5};
  current.scalingV_set_values = {0.888};
  open();
  ASSERT_FALSE(admItemSuite->IsEnabled(item(20)));
  ASSERT_TRUE(admItemSuite->IsEnabled(item(13)));
  const qxtest::TempFolder folder("scatterly-pair-lists");
  const Snapshot snap = snapshot(panel, folder.path().string());
  const auto reddish = [&](int32_t id) {
    int found = 0;
    for (int y = 1; y < 17; ++y)
      for (int x = 1; x < 80; ++x) {
        const COLORREF c = snap.at(id, x, y);
        found += GetRValue(c) > 200 && GetGValue(c) < 60 && GetBValue(c) < 60;
      }
    return found;
  };
  EXPECT_GT(reddish(20), 10) << "the switched-off list's text";
  EXPECT_EQ(reddish(13), 0) << "the list that is on draws as usual";
  qxhost::ui::useTheme(qxhost::ui::Theme::Light);
  sAITheme = nullptr;
}

}  // namespace
}  // namespace scatterly::panel
