// Pictures of a module's resources: the image-id table read at start-up, the scale
// variant chosen by the UI scale, the numbered fallback, the cache, the theme's twin, and
// a malformed table that must not stop start-up.
#include "PaintFixture.h"

#include <windows.h>
#include <gdiplus.h>

#include "QXDM/ADMSuites.h"
#include "QXDM/ImageTable.h"
#include "QXDM/Picture.h"

namespace {

using namespace qxdmtest;
using namespace QXDM;
namespace ui = qxhost::ui;

using Pictures = DialogManagerFixture;

uint32_t firstPixel(Gdiplus::Bitmap* b) {
  Gdiplus::Color c;
  b->GetPixel(0, 0, &c);
  return c.GetValue() & 0xFFFFFF;
}

TEST_F(Pictures, TableReadAtStartupKeepsFirstEntryPerKey) {
  start(96);
  const auto& table = IDToFileMap();
  auto swatch = table.find(IDToFileKey{2100, "png"});
  ASSERT_NE(swatch, table.end());
  EXPECT_EQ(swatch->second.name, "Swatch") << "a repeated id keeps its first file";
  EXPECT_NE(table.find(IDToFileKey{16021, "xml"}), table.end());
  EXPECT_NE(table.find(IDToFileKey{16021, "png"}), table.end());
  EXPECT_NE(table.find(IDToFileKey{2101, "png"}), table.end()) << "leading tab";
}

TEST_F(Pictures, VariantFollowsTheScale) {
  struct Case {
    int dpi;
    int32_t id;
    uint32_t color;
    unsigned pixels;
    float resolution;
  } cases[] = {
      {96, 2100, 0xFF0000, 4, 96},  // 1x first
      {144, 2100, 0x00FF00, 6, 144},  // 1.5x first
      {168, 2100, 0x0000FF, 8, 192},  // 175 percent: 2x first
      {96, 2101, 0xFFFF00, 8, 192},  // only 2x exists: the third choice
      {96, 2200, 0x00FFFF, 4, 96},  // not in the table: numbered fallback
      {144, 2300, 0x00FFFF, 4, 96},  // in the table but no picture: numbered fallback
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.dpi) + " dpi, id " + std::to_string(c.id));
    start(c.dpi);
    Gdiplus::Bitmap* b = loadImage(module->ref, c.id);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetWidth(), c.pixels);
    EXPECT_EQ(b->GetHorizontalResolution(), c.resolution);
    EXPECT_EQ(b->GetVerticalResolution(), c.resolution);
    EXPECT_EQ(firstPixel(b), c.color);
    int32_t w = 0, h = 0;
    bitmapLayoutSize(b, &w, &h);
    EXPECT_EQ(w, 4) << "every variant measures the same in layout units";
    EXPECT_EQ(h, 4);
    delete b;
  }
  EXPECT_EQ(loadImage(module->ref, 9999), nullptr);
  EXPECT_EQ(loadImage(nullptr, 2100), nullptr);
}

TEST_F(Pictures, CacheSharesBitmapsAndShutdownEmptiesIt) {
  start(96);
  Gdiplus::Bitmap* first = getDialogImage(module->ref, 2100);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(getDialogImage(module->ref, 2100), first);
  EXPECT_NE(getDialogImage(module->ref, 3100), first);
  EXPECT_EQ(getDialogImage(module->ref, 9999), nullptr);
  // A later start-up loads afresh (at its own scale).
  start(144);
  Gdiplus::Bitmap* again = getDialogImage(module->ref, 2100);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->GetWidth(), 6u);
}

TEST_F(Pictures, DarkThemeDrawsTheTwinOrFallsBackToTheLightPicture) {
  ui::setThemeColor(0, 0, {1, 0.5, 0.5, 0.5});
  ui::setDarkUI(true);
  start(96);
  ASSERT_TRUE(uiContext(0).isDarkUI);
  PictureRecord lightOnly;
  lightOnly.resourceID = 2100;
  lightOnly.light = getDialogImage(module->ref, 2100);
  auto* w = new PaintedWindow(60, 20);
  w->drawing = [&](CoADMDrawer* d) {
    admDrawerSuite->Clear(d);
    ADMPoint a{0, 0}, b{10, 0};
    admDrawerSuite->DrawResPicture(d, module->ref, 2100, &a);  // has a dark twin (3100)
    admDrawerSuite->DrawIcon(d, &lightOnly, &b);  // has none
    ADMRect box{20, 0, 40, 20};
    admDrawerSuite->DrawIconCentered(d, &lightOnly, &box);
    ADMPoint c{50, 0};
    admDrawerSuite->DrawADMImage(d, &lightOnly, &c);
  };
  Picture pic = savePicture(w->hwnd, "dark_pictures");
  EXPECT_EQ(pic.at(1, 1), 0xFF00FFu) << "the dark twin";
  EXPECT_EQ(pic.at(11, 1), 0xFF0000u) << "the light picture when there is no twin";
  EXPECT_EQ(pic.at(28, 8), 0xFF0000u);
  EXPECT_EQ(pic.at(27, 7), 0x7F7F7Fu);
  EXPECT_EQ(pic.at(53, 3), 0xFF0000u);
}

TEST(MalformedImageTable, StartupSucceedsWithAnEmptyTableAndFallbacks) {
  qxhost::Host host;
  qxhost::Module* module = host.load(QXDM_TEST_MALFORMED);
  ASSERT_NE(module, nullptr);
  HostMessageData message{};
  message.check = kHostMessageCheck;
  message.basic = host.basicSuite();
  message.self = module->ref;
  testing::internal::CaptureStderr();
  EXPECT_NO_THROW(QXDM::startup(&message));
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("image-id table"), std::string::npos);
  EXPECT_TRUE(QXDM::started);
  EXPECT_TRUE(IDToFileMap().empty()) << "the well-formed first entry is dropped too";
  Gdiplus::Bitmap* b = getDialogImage(module->ref, 2100);
  ASSERT_NE(b, nullptr) << "the numbered resource serves the id";
  EXPECT_EQ(b->GetHorizontalResolution(), 96.0f);
  EXPECT_EQ(firstPixel(b), 0x00FFFFu);
  QXDM::shutdown();
}

}  // namespace
