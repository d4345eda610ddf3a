// The adjuster dialogs' colour swatch: its display colour by the closed forms of grey and
// tints, its picture (sunken frame, black and white rings, the colour), and a click that
// picks a colour through the host's picker under the owner's process-only and spot-only
// rules.
#include <gtest/gtest.h>

#include <windows.h>
#include <gdiplus.h>
#include <qxwin_test.h>

#include <array>
#include <cmath>
#include <filesystem>

#include "DialogItemsFixture.h"
#include "HostColors.h"
#include "TempFolder.h"
#include "host/ColorSuites.h"
#include "host/PaintSuites.h"
#include "plugin_base/TextHelpers.h"
#include "products/shared/adjust/AdjustSuites.h"
#include "qxhost/ColorResources.h"

namespace {

using qxadjust::AdjustmentColorRecord;
namespace flag = qxadjust::colorflag;

constexpr int32_t kSwatch = 160;
constexpr HostCustomColor kSpotGold{
    hostpaint::kCustomFourColor, hostpaint::kSpotColor, {0, 0.2, 0.8, 0.1}};
constexpr HostCustomColor kProcessSky{hostpaint::kCustomThreeColor, 0, {0.2, 0.4, 1.0, 0}};

uint16_t unit16(double c) { return static_cast<uint16_t>(c * 65535); }

class ColorSwatch : public adjusttest::DialogItemsTest {
 protected:
  void SetUp() override {
    DialogItemsTest::SetUp();
    ASSERT_EQ(acquireSuiteRows(gBasicSuite, rows()), 0);
    swatch = makeItem(kSwatch, "ADM User Type", {20, 20, 60, 50});
    ASSERT_NE(swatch, nullptr);
    admItemSuite->SetNotifyProc(swatch, [](ADMItemRef, ADMNotifierRef) { ++notified; });
    notified = 0;
  }
  void TearDown() override {
    qxhost::color::Resources::current().setPickerAnswers({});
    releaseSuiteRows(gBasicSuite, rows());
    DialogItemsTest::TearDown();
  }
  static std::vector<HostSuiteRow> rows() {
    return {
        {HostCustomColorSuite::kName, HostCustomColorSuite::kVersion,
         hostSuiteSlot(&sAICustomColor)},
        {HostColorConversionSuite::kName, HostColorConversionSuite::kVersion,
         hostSuiteSlot(&sAIColorConversion)},
        {HostPaintStyleSuite::kName, HostPaintStyleSuite::kVersion,
         hostSuiteSlot(&sAdjustPaintStyle)},
    };
  }
  static HostColor custom(const char16_t* name, HostCustomColor d) {
    HostCustomColorHandle h = nullptr;
    pluginbase::HostString n = pluginbase::HostString::fromUTF16(name);
    EXPECT_EQ(sAICustomColor->NewCustomColor(&d, n.get(), &h), 0);
    HostColor c{colorkind::kCustom, {}};
    c.c.custom = {h, 0};
    return c;
  }
  // A press and release on the swatch, delivered as a dialog's loop delivers them.
  void click() {
    HWND w = admItemSuite->GetWindowRef(swatch);
    qxwinSetKeyState(VK_LBUTTON, TRUE);
    SendMessageW(w, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    qxwinSetKeyState(VK_LBUTTON, FALSE);
    PostMessageW(w, WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
    pump();
  }

  ADMItemRef swatch = nullptr;
  static inline int notified = 0;
};

TEST_F(ColorSwatch, DisplayColoursByTheirClosedForms) {
  const double y = std::pow((50.0 + 16.0) / 116.0, 3.0);  // Lab L* 50, a = b = 0, in sRGB
  const double grey50 = 1.055 * std::pow(y, 1 / 2.4) - 0.055;
  HostColor tintedSky = custom(u"Sky", kProcessSky);
  tintedSky.c.custom.tint = 0.5;
  HostColor lab = custom(u"Lab grey", {hostpaint::kCustomLab, 0, {50, 0, 0, 0}});
  struct Case {
    HostColor color;
    std::array<double, 3> light;
    int tolerance;
  } cases[] = {
      {adjusttest::rgb(0.2, 0.4, 0.6), {0.2, 0.4, 0.6}, 0},
      {adjusttest::gray(0.25), {0.75, 0.75, 0.75}, 0},
      {tintedSky, {1 - 0.8 * 0.5, 1 - 0.6 * 0.5, 1.0}, 0},
      {lab, {grey50, grey50, grey50}, 200},
      {adjusttest::cmyk(0, 0, 0, 0), {1, 1, 1}, 200},
  };
  for (const Case& c : cases) {
    ADMRGBColor got{};
    ASSERT_TRUE(qxadjust::resolveCustomColorToProcess(c.color, &got)) << c.color.kind;
    EXPECT_NEAR(got.red, unit16(c.light[0]), c.tolerance) << c.color.kind;
    EXPECT_NEAR(got.green, unit16(c.light[1]), c.tolerance) << c.color.kind;
    EXPECT_NEAR(got.blue, unit16(c.light[2]), c.tolerance) << c.color.kind;
  }
  EXPECT_FALSE(qxadjust::resolveCustomColorToProcess(HostColor{colorkind::kNone, {}}, nullptr));
}

TEST_F(ColorSwatch, DrawnInFramesWhenEnabledAndEmptyOtherwise) {
  AdjustmentColorRecord red;
  red.color = adjusttest::rgb(1, 0, 0);
  dlg.installCustomItem(kSwatch, red);
  EXPECT_EQ(admItemSuite->GetMask(swatch) & qxadjust::kButtonUpAction, qxadjust::kButtonUpAction);
  const ADMRect bounds{0, 0, 100, 80};
  admDialogSuite->SetBoundsRect(dialog, &bounds);
  admDialogSuite->Show(dialog, 1);
  qxtest::TempFolder folder{"adjust-swatch"};
  auto pixels = [&](const char* name) {
    const std::filesystem::path file = folder.path() / name;
    EXPECT_TRUE(qxwinSaveWindowPNG(admDialogSuite->GetWindowRef(dialog), file.string().c_str()));
    auto picture =
        std::make_unique<Gdiplus::Bitmap>(reinterpret_cast<const WCHAR*>(file.u16string().c_str()));
    EXPECT_EQ(picture->GetLastStatus(), Gdiplus::Ok);
    return picture;
  };
  // Points in the dialog's client coordinates: the picture holds its frame too.
  const HWND window = admDialogSuite->GetWindowRef(dialog);
  RECT frame{};
  POINT corner{0, 0};
  GetWindowRect(window, &frame);
  ClientToScreen(window, &corner);
  auto rgb = [&](Gdiplus::Bitmap& b, int x, int yy) {
    Gdiplus::Color c;
    b.GetPixel(x + corner.x - frame.left, yy + corner.y - frame.top, &c);
    return std::array<int, 3>{c.GetR(), c.GetG(), c.GetB()};
  };
  auto shown = pixels("enabled.png");
  const std::array<int, 3> black{0, 0, 0}, white{255, 255, 255}, pure{255, 0, 0};
  EXPECT_EQ(rgb(*shown, 21, 35), black);  // inside the sunken frame
  EXPECT_EQ(rgb(*shown, 22, 35), white);
  EXPECT_EQ(rgb(*shown, 23, 35), pure);
  EXPECT_EQ(rgb(*shown, 40, 35), pure);
  const std::array<int, 3> outside = rgb(*shown, 10, 10);

  admItemSuite->Enable(swatch, 0);
  auto disabled = pixels("disabled.png");
  EXPECT_EQ(rgb(*disabled, 40, 35), outside) << "a disabled swatch is empty";
  admItemSuite->Enable(swatch, 1);
  red.color = HostColor{colorkind::kNone, {}};
  admItemSuite->Invalidate(swatch);
  auto empty = pixels("none.png");
  EXPECT_EQ(rgb(*empty, 40, 35), outside) << "a record of kind none is empty";
}

TEST_F(ColorSwatch, AClickPicksAColourUnderTheOwnersRules) {
  // A cancelled picker changes nothing and sends nothing beyond the item's own notices.
  AdjustmentColorRecord record;
  record.color = adjusttest::cmyk(0, 0, 0, 1);
  dlg.installCustomItem(kSwatch, record);
  click();
  const int ownNotices = notified;
  EXPECT_EQ(record.color.kind, colorkind::kFour);
  EXPECT_EQ(record.color.c.four.black, 1.0);
  const HostColor gold = custom(u"Gold", kSpotGold);
  const HostColor sky = custom(u"Sky", kProcessSky);
  struct Case {
    uint16_t ownerBits;
    HostColor picked;
    uint16_t flags;
    bool linked;
    int32_t kind;
  } cases[] = {
      // A process colour: its values, owner bits only, no link.
      {0x1000, adjusttest::rgb(0, 0, 1), 0x1000, false, colorkind::kThree},
      // A spot colour where process colours are asked for: its process values only.
      {qxadjust::kSwatchProcessOnly, gold, qxadjust::kSwatchProcessOnly, false, colorkind::kFour},
      {0, gold, flag::kNamedCustom | flag::kSpot, true, colorkind::kFour},
      // A process custom colour where spot colours are asked for: taken as its values.
      {qxadjust::kSwatchSpotOnly, sky, qxadjust::kSwatchSpotOnly, false, colorkind::kThree},
      {qxadjust::kSwatchSpotOnly, gold,
       qxadjust::kSwatchSpotOnly | flag::kNamedCustom | flag::kSpot, true, colorkind::kFour},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    AdjustmentColorRecord record;
    record.color = adjusttest::cmyk(0, 0, 0, 1);
    record.flags = c.ownerBits | flag::kSpot;
    dlg.installCustomItem(kSwatch, record);
    qxhost::color::Resources::current().setPickerAnswers({c.picked});
    notified = 0;
    click();
    EXPECT_EQ(notified, ownNotices + 1);
    EXPECT_EQ(record.flags, c.flags);
    EXPECT_EQ(record.color.kind, c.kind);
    EXPECT_EQ(record.customColor != nullptr, c.linked);
    if (c.picked.kind == colorkind::kCustom) {
      EXPECT_EQ(std::u16string(record.name),
                c.picked.c.custom.color == gold.c.custom.color ? u"Gold" : u"Sky");
    }
  }
  // A disabled swatch does not open the picker.
  record.color = adjusttest::cmyk(0, 0, 0, 1);
  dlg.installCustomItem(kSwatch, record);
  admItemSuite->Enable(swatch, 0);
  qxhost::color::Resources::current().setPickerAnswers({adjusttest::rgb(0, 1, 0)});
  click();
  EXPECT_EQ(record.color.kind, colorkind::kFour);
}

}  // namespace
