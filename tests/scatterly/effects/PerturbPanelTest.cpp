// The Perturb panel over the headless host's drawing: two targeted paths, one holding two
// Perturb instances and one holding one, with distances that differ: the chooser lists
// "Copy 1" and "Copy 2", the distance is blank while the crinkle they share is shown; a
// crinkle typed while "Copy 2" is chosen reaches only the path that has a second instance;
// "Apply Perturb" is enabled only while the targeted art holds no Perturb, and gives it one
// with the panel's values.
#include <gtest/gtest.h>

#include <windows.h>

#include <cmath>
#include <string>
#include <vector>

#include "DialogFixture.h"
#include "qxwin_test.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/EffectInstances.h"
#include "products/shared/ParsedStyle.h"
#include "qxhost/Document.h"
#include "qxhost/LiveEffects.h"
#include "qxhost/UI.h"
#include "scatterly/effects/PerturbPanel.h"

namespace scatterly::effects {
namespace {

using namespace perturbitem;

class PerturbPanelTest : public qxdmtest::DialogTest {
 protected:
  void SetUp() override {
    qxhost::ui::setPanelWindowFactory([](HostPanelRef) -> void* {
      return CreateWindowExW(0, u"STATIC", u"panel", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 300, 200,
                             nullptr, nullptr, qxwinThisModule(), nullptr);
    });
    DialogTest::SetUp();
    module = host.load(QX_SCATTERLY_TEST_RESOURCES);
    ASSERT_NE(module, nullptr);
    acquire(sAIArt), acquire(sAIArtSet), acquire(sAIArtStyle), acquire(sAIArtStyleParser);
    acquire(sAILiveEffect), acquire(sAIPath), acquire(sAIDictionary), acquire(sAICountedObject);
    acquire(sAIMatchingArt), acquire(sAIUndo), acquire(sAIDocument), acquire(sAIDocumentList);
    const void* strings = nullptr;
    ASSERT_EQ(host.basicSuite()->AcquireSuite(kHostUnicodeStringSuite,
                                              kHostUnicodeStringSuiteVersion, &strings),
              0);
    sAIUnicodeString = static_cast<const HostUnicodeStringSuite*>(strings);
    qxhost::doc::Model::current().newDocument("perturb", {0, 400, 400, 0});
    // The effect renders in the host here: its output is its input.
    qxhost::fx::EffectInfo info;
    info.name = "BRVGPerturb", info.title = "Perturb", info.major = 1, info.inputMask = 6;
    info.flags = 0x20002;
    ASSERT_EQ(
        qxhost::fx::addHostEffect(info, [](HostLiveEffectGoMessage&) -> HostErr { return 0; }), 0);
    effect = qxhost::fx::findEffect("BRVGPerturb");
    ASSERT_NE(effect, nullptr);
    model.params = &values;
    model.documentScale = &scale;
    model.effect = &effect;
    model.nextSeed = [this] { return ++seeds; };
    bindPerturbPanelModel(&model);
    constexpr int32_t kHostPanel = 3;
    panel =
        admDialogSuite->Create(module->ref, "Perturb", 16101, kHostPanel, buildPerturbPanel, 0, 0);
    ASSERT_NE(panel, nullptr);
    admDialogSuite->Show(panel, 1);
  }
  void TearDown() override {
    if (panel) admDialogSuite->Destroy(panel);
    bindPerturbPanelModel(nullptr);
    qxhost::doc::Model::current().clear();
    DialogTest::TearDown();
    qxhost::ui::setPanelWindowFactory(nullptr);
  }
  template <class T>
  void acquire(const T*& pointer) {
    const void* p = nullptr;
    ASSERT_EQ(host.basicSuite()->AcquireSuite(T::kName, T::kVersion, &p), 0) << T::kName;
    pointer = static_cast<const T*>(p);
  }
  HostArtHandle targetedSquare(double x) {
    HostArtHandle a = nullptr;
    EXPECT_EQ(sAIArt->NewArt(hostart::kPath, hostart::kPlaceAboveAll, nullptr, &a), 0);
    const HostPathSegment s[4] = {{{x, 10}, {x, 10}, {x, 10}, 1},
                                  {{x + 50, 10}, {x + 50, 10}, {x + 50, 10}, 1},
                                  {{x + 50, 60}, {x + 50, 60}, {x + 50, 60}, 1},
                                  {{x, 60}, {x, 60}, {x, 60}, 1}};
    sAIPath->SetPathSegmentCount(a, 4);
    sAIPath->SetPathSegments(a, 0, 4, s);
    sAIPath->SetPathClosed(a, 1);
    sAIArt->SetArtUserAttr(a, hostart::kSelected | hostart::kTargeted,
                           hostart::kSelected | hostart::kTargeted);
    return a;
  }
  // The crinkle of the art's instance n; -1 when it has none.
  int32_t crinkleOf(HostArtHandle art, int32_t n) {
    qxshared::ParsedStyle style(art, qxshared::ParsedStyle::Of::ArtOnly);
    HostParserLiveEffect entry =
        style.hasEffects() ? qxshared::findEffectInstance(style.parser(), effect, n) : nullptr;
    HostDictionaryRef d = nullptr;
    if (!entry || sAIArtStyleParser->GetLiveEffectParams(entry, &d) != 0 || !d) return -1;
    int32_t v = -1;
    sAIDictionary->GetIntegerEntry(d, sAIDictionary->Key("crinkle"), &v);
    sAICountedObject->Release(d);
    return v;
  }
  ADMItemRef item(int32_t id) const { return admDialogSuite->GetItem(panel, id); }

  qxhost::Module* module = nullptr;
  HostLiveEffectHandle effect = nullptr;
  PerturbParams values;
  double scale = 1;
  int32_t seeds = 0;
  PerturbPanelModel model;
  ADMDialogRef panel = nullptr;
};

// Every item at its place, of its type and with its text, with and without the banner row
// (16 lower with it), and the panel's size: the panel's own table written out.
TEST_F(PerturbPanelTest, EveryItemLiesAtItsPlaceWithAndWithoutTheBannerRow) {
  struct Item {
    int32_t id;
    const char* type;
    ADMRect rect;
    const char* text;
  } const items[] = {
      {2, "ADM Text Static Type", {9, 15, 58, 27}, "Distance:"},
      {3, "ADM Slider Type", {58, 14, 158, 26}, nullptr},
      {4, "ADM Spin Edit Type", {164, 11, 231, 30}, nullptr},
      {5, "ADM Text Radio Button Type", {30, 35, 92, 51}, "Relative"},
      {6, "ADM Text Radio Button Type", {98, 35, 162, 51}, "Absolute"},
      {7, "ADM Text Static Type", {9, 65, 58, 77}, "Crinkle:"},
      {8, "ADM Slider Type", {58, 64, 158, 76}, nullptr},
      {9, "ADM Spin Edit Type", {164, 61, 231, 80}, nullptr},
      {10, "ADM Text Push Button Type", {9, 88, 48, 107}, "Seed"},
      {11, "ADM Text Check Box Type", {68, 90, 168, 104}, "Ignore Grouping"},
      {12, "ADM Text Push Button Type", {9, 119, 117, 138}, "Apply Perturb"},
      {13, "ADM Popup List Type", {152, 118, 232, 139}, nullptr},
  };
  for (const bool banners : {false, true}) {
    SCOPED_TRACE(banners ? "banner row" : "no banner row");
    admDialogSuite->Destroy(panel);
    model.banners = model.helpButtons = banners;
    panel = admDialogSuite->Create(module->ref, "Perturb", 16101, 3, buildPerturbPanel, 0, 0);
    ASSERT_NE(panel, nullptr);
    const int32_t b = banners ? 16 : 0;
    for (const Item& i : items) {
      SCOPED_TRACE(i.id);
      ASSERT_NE(item(i.id), nullptr);
      EXPECT_STREQ(admItemSuite->GetItemType(item(i.id)), i.type);
      ADMRect r{};
      admItemSuite->GetBoundsRect(item(i.id), &r);
      EXPECT_EQ(r.left, i.rect.left);
      EXPECT_EQ(r.right, i.rect.right);
      EXPECT_EQ(r.top, i.rect.top + b);
      EXPECT_EQ(r.bottom, i.rect.bottom + b);
      if (i.text) {
        char text[64] = {};
        admItemSuite->GetText(item(i.id), text, sizeof text);
        EXPECT_STREQ(text, i.text);
      }
    }
    ADMRect local{};
    admDialogSuite->GetLocalRect(panel, &local);
    EXPECT_EQ(local.right - local.left, 240);
    EXPECT_EQ(local.bottom - local.top, 147 + b);
    EXPECT_EQ(item(999) != nullptr, banners);
    EXPECT_EQ(item(1000) != nullptr, banners);
  }
  // Resized, the banner spans the panel less the help button, which takes the last 24.
  const ADMRect wider{0, 0, 300, 163};
  admDialogSuite->SetLocalRect(panel, &wider);
  admDialogSuite->SendNotify(panel, "ADM Bounds Changed Notifier");
  ADMRect banner{}, help{};
  admItemSuite->GetBoundsRect(item(999), &banner);
  admItemSuite->GetBoundsRect(item(1000), &help);
  EXPECT_EQ(banner.right, 276);
  EXPECT_EQ(help.left, 276);
  EXPECT_EQ(help.right, 300);
}

// A hidden panel keeps what it showed; shown again it shows the targeted art's Perturb.
TEST_F(PerturbPanelTest, ShowingThePanelAgainShowsTheTargetedArtsValues) {
  const std::vector<HostPanelRef> panels = qxhost::ui::panels();
  ASSERT_EQ(panels.size(), 1u);
  qxhost::ui::setPanelShown(panels.front(), false);
  PerturbParams p;
  p.crinkle = 42;
  ASSERT_TRUE(applyPerturbToArt(targetedSquare(10), p, effect));
  refreshPerturbPanel(panel);
  EXPECT_NE(admItemSuite->GetIntValue(item(kCrinkle)), 42) << "hidden: nothing is read";
  qxhost::ui::setPanelShown(panels.front(), true);
  EXPECT_EQ(admItemSuite->GetIntValue(item(kCrinkle)), 42);
  EXPECT_EQ(values.crinkle, 42);
}

// In relative mode the distance edit steps by 0.1 up to 1 %, by 0.25 up to 5 %, else by 1,
// ten steps at a time with the large increment.
TEST_F(PerturbPanelTest, TheRelativeDistanceStepsFollowTheValue) {
  struct Step {
    double shown, small;
  } const steps[] = {{0.5, 0.1}, {1, 0.1}, {3, 0.25}, {5, 0.25}, {7, 1}};
  values.distancemode = 0;
  for (const Step& st : steps) {
    SCOPED_TRACE(st.shown);
    values.distancerelative = st.shown;
    admDialogSuite->Destroy(panel);
    panel = admDialogSuite->Create(module->ref, "Perturb", 16101, 3, buildPerturbPanel, 0, 0);
    ASSERT_NE(panel, nullptr);
    EXPECT_FLOAT_EQ(admItemSuite->GetSmallIncrement(item(kDistance)), float(st.small));
    EXPECT_FLOAT_EQ(admItemSuite->GetLargeIncrement(item(kDistance)), float(10 * st.small));
  }
}

TEST_F(PerturbPanelTest, TheChooserListsCopiesAndDisagreeingValuesAreBlank) {
  HostArtHandle twice = targetedSquare(10), once = targetedSquare(200);
  refreshPerturbPanel(panel);
  EXPECT_TRUE(admItemSuite->IsEnabled(item(kApply))) << "targeted art without Perturb";
  PerturbParams a;
  a.distance = 5, a.crinkle = 7;
  PerturbParams b = a;
  b.distance = 9;
  ASSERT_TRUE(applyPerturbToArt(twice, a, effect));
  ASSERT_TRUE(applyPerturbToArt(twice, a, effect));
  ASSERT_TRUE(applyPerturbToArt(once, b, effect));
  refreshPerturbPanel(panel);
  EXPECT_FALSE(admItemSuite->IsEnabled(item(kApply)));
  ASSERT_TRUE(admItemSuite->IsVisible(item(kInstances)));
  ADMListRef copies = admItemSuite->GetList(item(kInstances));
  ASSERT_EQ(admListSuite->NumberOfEntries(copies), 2);
  char text[16] = {};
  admEntrySuite->GetText(admListSuite->IndexEntry(copies, 1), text, 16);
  EXPECT_STREQ(text, "Copy 2");
  EXPECT_FALSE(admItemSuite->IsKnown(item(kDistance))) << "5 and 9: blank";
  EXPECT_TRUE(admItemSuite->IsKnown(item(kCrinkle)));
  EXPECT_EQ(admItemSuite->GetIntValue(item(kCrinkle)), 7);

  admEntrySuite->Select(admListSuite->IndexEntry(copies, 1), 1);
  admItemSuite->SendNotify(item(kInstances), "ADM User Changed Notifier");
  int changes = 0;
  model.changed = [&] { ++changes; };
  admItemSuite->SetIntValue(item(kCrinkle), 12);
  admItemSuite->SendNotify(item(kCrinkle), "ADM User Changed Notifier");
  EXPECT_EQ(crinkleOf(twice, 1), 12) << "the second copy";
  EXPECT_EQ(crinkleOf(twice, 0), 7);
  EXPECT_EQ(crinkleOf(once, 0), 7) << "no second copy there";
  EXPECT_EQ(values.crinkle, 12);
  EXPECT_EQ(changes, 1) << "the plug-in is told the panel's values changed";
  // Both ends of the crinkle's range reach the instance as typed, and as the slider sets
  // them.
  for (const int32_t id : {kCrinkle, kCrinkleSlider})
    for (const int32_t end : {100, 1}) {
      admItemSuite->SetIntValue(item(id), end);
      admItemSuite->SendNotify(item(id), "ADM User Changed Notifier");
      EXPECT_EQ(crinkleOf(twice, 1), end) << id;
    }
}

}  // namespace
}  // namespace scatterly::effects

namespace scatterly::effects {
namespace {

// "Select Perturb Effects": the visible, unlocked art holding Perturb, a group with all it
// holds; a locked one, art without Perturb and what was selected before end unselected.
TEST_F(PerturbPanelTest, SelectPerturbEffectsTakesTheVisibleUnlockedArtHoldingIt) {
  HostArtHandle plain = targetedSquare(10), held = targetedSquare(80), locked = targetedSquare(150);
  HostArtHandle group = nullptr;
  ASSERT_EQ(sAIArt->NewArt(hostart::kGroup, hostart::kPlaceAboveAll, nullptr, &group), 0);
  HostArtHandle inner = nullptr;
  ASSERT_EQ(sAIArt->NewArt(hostart::kPath, hostart::kPlaceInsideOnTop, group, &inner), 0);
  for (HostArtHandle a : {held, locked, group}) ASSERT_TRUE(applyPerturbToArt(a, values, effect));
  sAIArt->SetArtUserAttr(locked, hostart::kLocked, hostart::kLocked);
  ASSERT_TRUE(selectPerturbEffects(effect));
  const auto selected = [&](HostArtHandle a) {
    int32_t attr = 0;
    sAIArt->GetArtUserAttr(a, hostart::kSelected, &attr);
    return attr != 0;
  };
  EXPECT_TRUE(selected(held));
  EXPECT_TRUE(selected(group));
  EXPECT_TRUE(selected(inner)) << "what the group holds";
  EXPECT_FALSE(selected(locked));
  EXPECT_FALSE(selected(plain)) << "deselected first";
}

}  // namespace
}  // namespace scatterly::effects

namespace scatterly::effects {
namespace {

int32_t seedOf(HostArtHandle art, HostLiveEffectHandle effect) {
  qxshared::ParsedStyle style(art, qxshared::ParsedStyle::Of::ArtOnly);
  HostParserLiveEffect entry =
      style.hasEffects() ? qxshared::findEffectInstance(style.parser(), effect, 0) : nullptr;
  HostDictionaryRef d = nullptr;
  if (!entry || sAIArtStyleParser->GetLiveEffectParams(entry, &d) != 0 || !d) return -1;
  int32_t v = -1;
  sAIDictionary->GetIntegerEntry(d, sAIDictionary->Key("seed"), &v);
  sAICountedObject->Release(d);
  return v;
}

// Instances that differ only in seed show every value; Alt-click on "Seed" opens the seed
// dialog empty, and a typed seed goes to both. A plain click gives each its own new seed.
TEST_F(PerturbPanelTest, SeedsThatDisagreeAreTypedAfreshForAll) {
  HostArtHandle a = targetedSquare(10), b = targetedSquare(200);
  PerturbParams first;
  first.seed = 3;
  PerturbParams second = first;
  second.seed = 8;
  ASSERT_TRUE(applyPerturbToArt(a, first, effect));
  ASSERT_TRUE(applyPerturbToArt(b, second, effect));
  refreshPerturbPanel(panel);
  EXPECT_TRUE(admItemSuite->IsKnown(item(kDistance)));
  std::u16string shown = u"unset";
  std::string title;
  qxdmtest::runSoon([&] {
    ADMDialogRef seedDialog = QXDM::allDialogs().back();
    char name[64] = {};
    admDialogSuite->GetText(seedDialog, name, sizeof name);
    title = name;
    ADMItemRef field = admDialogSuite->GetItem(seedDialog, 4);
    char16_t text[32] = {};
    admItemSuite->GetTextW(field, text, 32);
    shown = text;
    admItemSuite->SetTextW(field, u"123");
    admItemSuite->SendNotify(admDialogSuite->GetItem(seedDialog, 1), "ADM User Changed Notifier");
  });
  qxwinSetKeyState(VK_MENU, TRUE);
  admItemSuite->SendNotify(item(kSeed), "ADM User Changed Notifier");
  qxwinSetKeyState(VK_MENU, FALSE);
  EXPECT_EQ(shown, u"");
  EXPECT_EQ(title, "Perturb Random Seed");
  EXPECT_EQ(seedOf(a, effect), 123);
  EXPECT_EQ(seedOf(b, effect), 123);

  admItemSuite->SendNotify(item(kSeed), "ADM User Changed Notifier");
  // The seed source's next two numbers, one each in the targeted set's order.
  EXPECT_EQ(seedOf(a, effect) + seedOf(b, effect), 1 + 2);
  EXPECT_NE(seedOf(a, effect), seedOf(b, effect)) << "each its own";
  EXPECT_EQ(values.seed, 123) << "the panel's seed stays";
}

}  // namespace
}  // namespace scatterly::effects

namespace scatterly::effects {
namespace {

// Editing an existing instance: the chooser picks the copy whose values the instance has.
TEST_F(PerturbPanelTest, EditingAnInstanceChoosesItsCopy) {
  HostArtHandle art = targetedSquare(10);
  PerturbParams first, second;
  first.crinkle = 7;
  second.crinkle = 9;
  ASSERT_TRUE(applyPerturbToArt(art, first, effect));
  ASSERT_TRUE(applyPerturbToArt(art, second, effect));
  values = second;
  showPerturbInstance(panel, false);
  EXPECT_EQ(model.instanceIndex, 1);
  EXPECT_EQ(admItemSuite->GetIntValue(item(kCrinkle)), 9);
  values = first;
  showPerturbInstance(panel, true);
  EXPECT_EQ(model.instanceIndex, 1) << "a new instance leaves the chooser alone";
}

}  // namespace
}  // namespace scatterly::effects

namespace scatterly::effects {
namespace {

int32_t instances(HostArtHandle art, HostLiveEffectHandle effect) {
  int32_t total = 0, pre = 0;
  qxshared::countEffectInstances(art, effect, total, pre);
  return total;
}

// The flyout's one entry is there to choose while targeted art holds Perturb; it takes
// every instance from the selected art only.
TEST_F(PerturbPanelTest, RemoveAllTakesEveryInstanceFromTheSelectedArt) {
  HostArtHandle a = targetedSquare(10), b = targetedSquare(200);
  const auto* entries = qxhost::ui::flyoutItems(admDialogSuite->GetPanelFlyoutMenu(panel));
  ASSERT_NE(entries, nullptr);
  ASSERT_EQ(entries->size(), 1u);
  EXPECT_EQ(entries->front().text, u"Remove All Selected Perturb Effects");
  refreshPerturbPanel(panel);
  EXPECT_FALSE(entries->front().enabled) << "no targeted art holds Perturb";
  PerturbParams p;
  ASSERT_TRUE(applyPerturbToArt(a, p, effect));
  ASSERT_TRUE(applyPerturbToArt(a, p, effect));
  ASSERT_TRUE(applyPerturbToArt(b, p, effect));
  refreshPerturbPanel(panel);
  EXPECT_TRUE(entries->front().enabled);
  sAIArt->SetArtUserAttr(b, hostart::kSelected, 0);
  removeAllSelectedPerturbs();
  EXPECT_EQ(instances(a, effect), 0);
  EXPECT_EQ(instances(b, effect), 1) << "not selected";
}

// An absolute distance in the ruler's unit: the field shows inches, and the slider's value
// is rounded in inches (100 points are 1.39 inches: 1 inch, 72 points).
TEST_F(PerturbPanelTest, AbsoluteDistanceFollowsTheRulerUnit) {
  values.distancemode = 1;
  values.distance = 6;
  ASSERT_EQ(sAIDocument->SetDocumentRulerUnits(1), 0);  // the document's code for inches
  updatePerturbDistanceUnits(panel);
  EXPECT_EQ(admItemSuite->GetUnits(item(kDistance)), 2);
  admItemSuite->SetRealValue(item(kDistanceSlider), std::log10(100.0 + 1));
  admItemSuite->SendNotify(item(kDistanceSlider), "ADM User Changed Notifier");
  EXPECT_NEAR(values.distance, 72, 1e-9);
  ASSERT_EQ(sAIDocument->SetDocumentRulerUnits(0), 0);  // points
  admItemSuite->SetRealValue(item(kDistanceSlider), std::log10(100.0 + 1));
  admItemSuite->SendNotify(item(kDistanceSlider), "ADM User Changed Notifier");
  EXPECT_NEAR(values.distance, 100, 1e-9) << "in points";
}

}  // namespace
}  // namespace scatterly::effects
